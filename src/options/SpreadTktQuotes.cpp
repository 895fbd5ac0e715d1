// The older spread ticket's quotes: the underlying's fields as they change, each leg's composite
// bid and ask, and the net price they give.
#include "options/SpreadTktWnd.h"

#include <commctrl.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "defaults/TdLookups.h"
#include "defaults/TradeDefaults.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "level2/OrderTypes.h"
#include "links/AccountDb.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/OrderHost.h"
#include "links/LinkNeighbours.h"
#include "links/Routes.h"
#include "options/SpreadTicketOld.h"
#include "options/SpreadTktHooks.h"
#include "orders/ConfirmKinds.h"
#include "orders/OrderConfirm.h"
#include "orders/OrderSend.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"
#include "../../resources/spreadtktold_ids.h"
#include "options/SpreadTktParts.h"

using namespace spreadtkt;

namespace {

// Carries quotes from QBuf into the ticket's controls and, by comparing with the values cached in
// ZedadiDivirData, rewrites what has changed. One callback serves the underlying's fields. The
// other serves a leg: it goes through ShowLegQuote and, when the bid or ask moved, on to
// RecalcNetPrice, which reads the leg texts just written. Leg prices that are negative or above
// 99990 become 0 here and show as blank.
float QuotePrice(float f) { return f > 99990.0f || f < 0 ? 0.0f : f; }

} // namespace

// With bFromRecord both boxes are written even if the cache agrees; without it only a changed side
// is. A leg without a symbol, or one not found, counts as 0 and so clears its boxes.
void spreadtkt::ShowLegQuote(HWND hWnd, int nLeg, bool bFromRecord)
{
    ZedadiDivirData* d = SpreadTktDataOf(hWnd);
    if (!d || nLeg < 0 || nLeg >= SPREAD_MAX_LEGS)
        return;
    char szSym[32];
    snprintf(szSym, sizeof szSym, "%s", d->aszLegSymbols[nLeg]);
    int n = szSym[0] ? LookupSymbolIndex(szSym, 0) : 0;
    float fBid = 0, fAsk = 0;
    if (n > 0) {
        fBid = QuotePrice(QBuf[n].fBid);
        fAsk = QuotePrice(QBuf[n].fAsk);
    }
    if (!bFromRecord && fBid == d->afLegBid[nLeg] && fAsk == d->afLegAsk[nLeg])
        return;
    char sz[32];
    if (bFromRecord || fBid != d->afLegBid[nLeg]) {
        d->afLegBid[nLeg] = fBid;
        snprintf(sz, sizeof sz, "%0.2f", fBid);
        SetDlgItemTextA(hWnd, LegId(nLeg, LEG_BID), fBid ? sz : "");
    }
    if (bFromRecord || fAsk != d->afLegAsk[nLeg]) {
        d->afLegAsk[nLeg] = fAsk;
        snprintf(sz, sizeof sz, "%0.2f", fAsk);
        SetDlgItemTextA(hWnd, LegId(nLeg, LEG_ASK), fAsk ? sz : "");
    }
}

namespace {

// The cache keeps the raw value even when the text is blanked, so an unset price is not written
// again on each update.
void UnderlyingStatic(HWND hWnd, int nId, float* pfCache, float fValue, const char* pszFormat = "%0.2f")
{
    if (*pfCache == fValue)
        return;
    *pfCache = fValue;
    char sz[32];
    snprintf(sz, sizeof sz, pszFormat, fValue);
    SetDlgItemTextA(hWnd, nId, fValue > 99990.0f ? "" : sz);
}

} // namespace

// The underlying's quote: only the fields that changed are written.
int __cdecl UpdateSpreadTktQuote(intptr_t nUser, int, int, int nSymbol)
{
    HWND hWnd = (HWND)nUser;
    ZedadiDivirData* d = SpreadTktDataOf(hWnd);
    if (!d || nSymbol <= 0 || !QBuf || nSymbol >= g_nSymbolCapacity)
        return 0;
    const tdQBufRec& q = QBuf[nSymbol];
    // Kept before the calls below overwrite d->fLast; the change and percent test further down
    // compares against these old values.
    const float fPrevLast = d->fLast, fPrevPrev = d->fShownPrev;
    UnderlyingStatic(hWnd, IDC_ST_OPEN, &d->fOpen, q.fOpen);
    UnderlyingStatic(hWnd, IDC_ST_HIGH, &d->fHigh, q.fHigh);
    UnderlyingStatic(hWnd, IDC_ST_LOW, &d->fLow, q.fLow);
    UnderlyingStatic(hWnd, IDC_ST_ASK, &d->fAsk, q.fAsk);
    if (q.fLast != d->fLast) {
        // Worked out before UnderlyingStatic replaces the cached price. From 50.00 to 50.25 the
        // tick is 0.25; from an unset price (99990 or more) it is 0, so the first real price is no
        // jump.
        d->fLastTick = d->fLast < 99990.0f ? q.fLast - d->fLast : 0;
        UnderlyingStatic(hWnd, IDC_ST_LAST, &d->fLast, q.fLast);
    }
    if (q.fBid != d->fBid) {
        d->fBidTick = d->fBid < 99990.0f ? q.fBid - d->fBid : 0;
        UnderlyingStatic(hWnd, IDC_ST_BID, &d->fBid, q.fBid);
    }
    if (q.fLast != fPrevLast || q.fPrev != fPrevPrev) {
        d->fShownPrev = q.fPrev;
        float fChange = q.fLast - q.fPrev;
        // A last of 51 over a previous close of 50 gives +1.00 and +2.00%. A zero previous close
        // would divide by zero, so the percent stays 0.
        float fPct = q.fPrev != 0 ? fChange / q.fPrev * 100.0f : 0.0f;
        char sz[32];
        snprintf(sz, sizeof sz, "%+0.2f", fChange);
        SetDlgItemTextA(hWnd, IDC_ST_CHANGE, sz);
        snprintf(sz, sizeof sz, "%+0.2f%%", fPct);
        SetDlgItemTextA(hWnd, IDC_ST_PCTCHANGE, sz);
        UnderlyingStatic(hWnd, IDC_ST_CLOSE, &d->fClose, q.fPrev);
    }
    // The price-times-size sum is divided by the total size; until that total is above zero the
    // box reads N/A.
    if (q.fVwapSizexLast != d->fVwapSizexLast || q.fVwapSizeTotal != d->fVwapSize) {
        d->fVwapSizexLast = q.fVwapSizexLast;
        d->fVwapSize = q.fVwapSizeTotal;
        char sz[32] = "N/A";
        if (q.fVwapSizeTotal > 0)
            snprintf(sz, sizeof sz, "%0.4f", q.fVwapSizexLast / q.fVwapSizeTotal);
        SetDlgItemTextA(hWnd, IDC_ST_VWAP, sz);
    }
    if (q.dCvol != d->dVolume) {
        d->dVolume = q.dCvol;
        char sz[32];
        snprintf(sz, sizeof sz, "%.0f", q.dCvol);
        SetDlgItemTextA(hWnd, IDC_ST_VOLUME, sz);
    }
    if (q.fLastsize != d->fLastSize) {
        d->fLastSize = q.fLastsize;
        char sz[32];
        snprintf(sz, sizeof sz, "%ld", (long)q.fLastsize);
        SetDlgItemTextA(hWnd, IDC_ST_LASTSIZE, sz);
    }
    if (strncmp(d->szExchange, q.XChange, sizeof d->szExchange - 1) != 0) {
        // The precision stops the copy at the size of XChange, which therefore needs no
        // terminator.
        snprintf(d->szExchange, sizeof d->szExchange, "%.*s", (int)sizeof q.XChange, q.XChange);
        SetDlgItemTextA(hWnd, IDC_ST_EXCHANGE, d->szExchange);
    }
    return 0;
}

// A leg's quote (nKey1: the leg): its composite bid and ask; a change recomputes the net price.
int __cdecl UpdateLegQuote(intptr_t nUser, int nLeg, int, int)
{
    HWND hWnd = (HWND)nUser;
    ZedadiDivirData* d = SpreadTktDataOf(hWnd);
    if (!d || nLeg < 0 || nLeg >= SPREAD_MAX_LEGS)
        return 0;
    // Remembered first because ShowLegQuote updates the cache; the comparison after it tells
    // whether this leg moved.
    const float fBid = d->afLegBid[nLeg], fAsk = d->afLegAsk[nLeg];
    ShowLegQuote(hWnd, nLeg, false);
    // A cancel/replace ticket shows the new leg quotes but keeps its net price.
    if ((fBid != d->afLegBid[nLeg] || fAsk != d->afLegAsk[nLeg]) && d->nKind != SPREAD_TKT_CXLREP)
        RecalcNetPrice(hWnd);
    return 0;
}
