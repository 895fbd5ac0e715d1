// The alert tests of one row on one quote.
#include "monitor/AlertTriggers.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "toolkit/GwUtil.h"

namespace {

// The row's texts fill their fields and may lack the terminator: compared and read within them.
template <size_t N> std::string Field(const char (&a)[N]) { return std::string(a, strnlen(a, N)); }
template <size_t N> void Put(char (&a)[N], const char* psz) { snprintf(a, N, "%s", psz); }
template <size_t N> bool Is(const char (&a)[N], const char* psz)
{
    size_t n = strlen(psz);
    return n <= N && strncmp(a, psz, N) == 0 && (n == N || a[n] == 0);
}
// Text that is not a number counts as 0.
template <size_t N> double Number(const char (&a)[N])
{
    char sz[N + 1];
    memcpy(sz, a, N);
    sz[N] = 0;
    return atof(sz);
}

// Sets the mark and reports the firing when the mark was 0.
void Fire(uint8_t* pMarks, int nColumn, uint8_t bMark, std::string text, std::vector<AlertFiring>* pOut)
{
    if (pMarks[nColumn] != 0) return;
    pMarks[nColumn] = bMark;
    if (pOut) pOut->push_back({nColumn, std::move(text)});
}

} // namespace

void DefaultAlertRow(AlertTableRow* r)
{
    memset(r, 0, sizeof *r);
    Put(r->szActivated, "On");
    Put(r->szListNewHigh, "No");
    Put(r->szListNewLow, "No");
    Put(r->szListNews, "No");
    r->fLastb = -1.0f;
    r->fvolumeb = -1.0f;
}

bool RunAlertRow(AlertTableRow* r, uint8_t* pMarks, const AlertQuote& q, const AlertRunInput& in,
                 std::vector<AlertFiring>* pFirings)
{
    bool bChanged = false;
    // News comes first, whatever the status; it fires on every headline, its mark is set once.
    if (in.bNewsNotice && Is(r->szListNews, "Yes")) {
        if (pMarks[ALC_NEWS] == 0) pMarks[ALC_NEWS] = ALM_NEWS;
        bChanged = true;
        if (pFirings) pFirings->push_back({ALC_NEWS, "News -update"});
    }
    // The market cells.
    char szExch[sizeof r->szExch];
    Put(szExch, q.pszExch ? q.pszExch : "");
    if (!Is(r->szExch, szExch)) {
        Put(r->szExch, szExch);
        bChanged = true;
    }
    if (q.fLast != r->fLast) {
        r->fLast = q.fLast;
        bChanged = true;
    }
    if (q.dVolume >= 0) {
        char sz[64];
        snprintf(sz, sizeof sz, "%f", q.dVolume);
        if (char* p = strchr(sz, '.')) *p = 0;
        FormatNumberWithCommas(sz, sizeof sz);
        if (!Is(r->szVolume, sz)) {
            Put(r->szVolume, sz);
            bChanged = true;
        }
    }
    if (q.fHigh != r->fhigh) {
        r->fhigh = q.fHigh;
        bChanged = true;
    }
    if (q.fLow != r->flow) {
        r->flow = q.fLow;
        bChanged = true;
    }
    if (!Is(r->szActivated, "On") || !in.bHaveOptions) return bChanged;

    char sz[160];
    if (Is(r->szListNewHigh, "Yes") && q.fLast >= r->fhigh && r->fLast > 0 && r->fhigh > 0) {
        Put(r->szListNewHigh, "Activated");
        bChanged = true;
        snprintf(sz, sizeof sz, "New High %f Server Time %ld", r->fLast, static_cast<long>(in.nServerTime));
        Fire(pMarks, ALC_NEW_HIGH, ALM_NEW_HIGH, sz, pFirings);
    }
    if (Is(r->szListNewLow, "Yes") && q.fLast <= r->flow && r->fLast > 0 && r->flow != 0) {
        Put(r->szListNewLow, "Activated");
        bChanged = true;
        snprintf(sz, sizeof sz, "New Low %f Server Time %ld", r->fLast, static_cast<long>(in.nServerTime));
        Fire(pMarks, ALC_NEW_LOW, ALM_NEW_LOW, sz, pFirings);
    }
    double dVolumeAt = Number(r->szVolumeGreater);
    if (dVolumeAt > 0 && dVolumeAt <= q.dVolume && r->fLast > 0) {
        r->fvolumeb = -1.0f;
        bChanged = true;
        // Its own text, with the cell's threshold.
        snprintf(sz, sizeof sz, "Volume >= %s Server Time %ld", Field(r->szVolumeGreater).c_str(),
                 static_cast<long>(in.nServerTime));
        Fire(pMarks, ALC_VOLUME_GREATER, ALM_VOLUME, sz, pFirings);
    }
    double dLastAt = Number(r->szLastGreater);
    if (dLastAt > 0 && r->fLast >= dLastAt && r->fLast > 0) {
        float fWas = r->fLastb;
        r->fLastb = -1.0f;
        snprintf(sz, sizeof sz, "Last >= %0.2f (%f) Server Time %ld", fWas, r->fLast, static_cast<long>(in.nServerTime));
        Fire(pMarks, ALC_LAST_GREATER, ALM_LAST_GREATER, sz, pFirings);
        bChanged = true;
    }
    double dLessAt = Number(r->szLastLess);
    if (dLessAt > 0 && r->fLast <= dLessAt && r->fLast > 0) {
        float fWas = r->flasts;
        r->flasts = -1.0f;
        snprintf(sz, sizeof sz, "Last <= %0.2f (%f) Server Time %ld", fWas, r->fLast, static_cast<long>(in.nServerTime));
        Fire(pMarks, ALC_LAST_LESS, ALM_LAST_LESS, sz, pFirings);
        bChanged = true;
    }
    return bChanged;
}
