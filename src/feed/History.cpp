// The quote record's ties to the chart history store: the seed of a newly requested symbol
// from its daily series, the day's close into that series, and the intraday bars. The store is
// reached through the host.
#include "feed/Feed.h"
#include "feed/FeedText.h"
#include "feed/QuoteKeys.h"

#include <stdio.h>
#include <string.h>

char DailyHistoryExtension[16] = ".US1";
static int s_nRegSequence = 0x7FFFFFFF;

// The history information record's packing layout: the 220 bytes after its kind and length
// words, as four 2-byte and twenty-four 4-byte fields and eight texts.
static const int kHistoryInfoLayout[] = {
    36, 2, 2, 2, 2, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4,
    -20, -16, -16, -4, -6, -6, -8, -40};
static_assert(sizeof(kHistoryInfoLayout) / sizeof(int) == 37, "count and 36 widths");

enum { HISTORY_LOG = 100 };

static void CopyBits(void* pTo, const void* pFrom) { memcpy(pTo, pFrom, 4); }

// Step 6 of the seed: the record takes the last bar of the loaded series.
static void SeedFromSeries(int nIndex, const tdSeriesRequest& r)
{
    tdSeriesHead h;
    memcpy(&h, &r.pBars[0], sizeof(h));
    int n = h.nCount < 0 ? 0 : h.nCount;
    // A series without bars has no last bar: the record stays unseeded.
    if (n == 0) return;
    tdQBufRec* q = &QBuf[nIndex];
    QExt[nIndex].nSeeded = 1;
    q->nRegSequence = --s_nRegSequence;
    const tdHistoryBar& b = r.pBars[n];
    q->fLast = b.fClose;
    q->fPrev = n >= 2 ? r.pBars[n - 1].fClose : 0;
    snprintf(q->XChange, sizeof(q->XChange), "%s", r.szExchange);
    FeedHost()->FreeHistoryBars((tdHistoryBar*)q->pIntradayBars);
    q->pIntradayBars = nullptr;
    q->uiFormat = (uint32_t)(int32_t)h.fFormat;
    q->iType = (int32_t)h.fType;
    CopyBits(&q->fMultiplier, &h.nScale);
    tdDayDate d;
    memset(&d, 0, sizeof(d));
    d.nDayNumber = (int32_t)b.nDay;
    DayNumberToDate(&d);
    // Kept as the program has it: the weekday lands in the day-of-year slot; tm_wday is left.
    q->t1.tm_year = d.nYear;
    q->t1.tm_mon = d.nMonth - 1;
    q->t1.tm_mday = d.nDay;
    q->t1.tm_yday = d.nWeekday;
    q->t1.tm_isdst = 0;
    q->t1.tm_hour = 16;
    q->t1.tm_min = 0;
    q->t1.tm_sec = 0;
    q->fLow = b.fLow;
    q->fHigh = b.fHigh;
    q->fOpen = b.fOpen;
    q->dCvol = q->dSnapVol = b.fVolume;
    CopyBits(&q->fCoi, &b.nExtra);
    CopyBits(&q->fToi, &b.nExtra);
}

int InitSymbolSlot(int nIndex, const char* pszText)
{
    if (!IsSymbolIndex(nIndex)) return nIndex;
    // A registration that enlarged the record table has already bound every symbol again
    // (GrowSymbolTable does it, whoever grew the table).
    tdQBufRec* q = &QBuf[nIndex];
    q->nRegSequence = --s_nRegSequence;
    q->bPrevCloseCross = 1;
    q->bLastChanged = 1;
    QExt[nIndex].nSeeded = 1;
    g_FeedEvent.nState = FEV_NONE;
    if (g_bFormulaSupport) BindSymbolVariables(nIndex);
    char szSeries[64];
    const char* pszText2 = pszText ? pszText : "";
    bool bExtend = !strchr(pszText2, '.') && pszText2[0] != '.';
    snprintf(szSeries, sizeof(szSeries), "%s%s", pszText2, bExtend ? DailyHistoryExtension : "");
    tdSeriesRequest r;
    memset(&r, 0, sizeof(r));
    if (FeedHost()->LoadSymbolHistory(&r, 0, szSeries) != 0) return nIndex;
    if (r.pBars) SeedFromSeries(nIndex, r);
    FeedHost()->FreeHistoryBars(r.pBars);
    return nIndex;
}

// The intraday key of the current symbol: its text (up to its zero or the end of the text) and
// ".USI". Copied a word at a time, the symbol's end found in the words as they are copied: this
// runs for every trade.
static void IntradayKey(char* pszKey)
{
    size_t n = CopyFieldByWords(pszKey, g_szCurrentSymbol, sizeof(g_szCurrentSymbol) - 1);
    // A text without a zero in its whole words: the byte after them.
    while (n < sizeof(g_szCurrentSymbol) && g_szCurrentSymbol[n]) {
        pszKey[n] = g_szCurrentSymbol[n];
        n++;
    }
    memcpy(pszKey + n, ".USI", 5);
}

int AppendIntradayBar(tdQBufRec* q, int nSummary)
{
    char szKey[sizeof(g_szCurrentSymbol) + 8];
    IntradayKey(szKey);
    IFeedHost* h = FeedHost();
    intptr_t hFile = h->OpenHistoryDb(szKey);
    if (!hFile || h->VfmOpenRecord(hFile, szKey, 0x4000) == -1) return 1;
    tdHistoryBar bar;
    memset(&bar, 0, sizeof(bar));
    bar.nDay = (uint32_t)q->cDate;
    bar.nTime = ((uint32_t)(uint8_t)q->t1.tm_hour << 24) | ((uint32_t)(uint8_t)q->t1.tm_min << 16);
    // A summary's open, high and low are not the record's: they stay 0.
    if (nSummary == 0) {
        bar.fOpen = q->fOpen;
        bar.fHigh = q->fHigh;
        bar.fLow = q->fLow;
    }
    bar.fClose = q->fLast;
    bar.fVolume = q->fLastsize;
    if (h->IsDownloadingHistory(szKey, g_szCurrentSymbol))
        return 0;
    q->pIntradayBars = h->VfmMergeBars(hFile, szKey, &bar, 1, (tdHistoryBar*)q->pIntradayBars);
    return 1;
}

static void CloseNotify(int nIndex)
{
    tdQBufRec* q = &QBuf[nIndex];
    memcpy(g_szCurrentSymbol, q->szSymbol, sizeof(q->szSymbol));
    g_nCurrentSymbol = nIndex;
    snprintf(q->Name1, sizeof(q->Name1), "%s", "<Close>");
    NotifySymbolUpdate(nIndex);
}

// Writes the day's bar into the daily series: the series is built again whole under a
// temporary key and swapped in one step, so a failure on the way keeps the old series. 0 when
// written, 1 when there is nothing to write, -1 on a failure (logged).
static int WriteDayBar(int nIndex, const char* pszKey)
{
    IFeedHost* h = FeedHost();
    intptr_t hFile = h->OpenHistoryDb(pszKey);
    // A symbol without a daily series gets none here: the history download creates it.
    if (!hFile || h->VfmOpenRecord(hFile, pszKey, 0x4000) == -1) return 1;
    uint8_t abHeader[HISTORY_INFO_BYTES];
    memset(abHeader, 0, sizeof(abHeader));
    tdHistoryBar* pSeries = h->LoadHistorySeries(pszKey, abHeader, 0);
    if (!pSeries) return 1;
    tdQBufRec* q = &QBuf[nIndex];
    int n = (int)pSeries[0].nDay;
    tdHistoryBar day;
    memset(&day, 0, sizeof(day));
    day.nDay = (uint32_t)q->cDate;
    day.fOpen = q->fOpen;
    day.fHigh = q->fHigh;
    day.fLow = q->fLow;
    day.fClose = q->fLast;
    day.fVolume = (float)q->dCvol;
    CopyBits(&day.nExtra, &q->fCoi);
    if (n < 0) n = 0;
    // A second close of the same day replaces the last bar; a later day is appended.
    bool bReplace = n > 0 && pSeries[n].nDay == day.nDay;
    if (bReplace) {
        pSeries[n] = day;
    } else if (n > 0 && (int32_t)day.nDay < (int32_t)pSeries[n].nDay) {
        h->FreeHistoryBars(pSeries);
        return 1; // a close older than the series' last bar changes nothing
    }
    int nCount = n;
    bool bAppendDay = !bReplace;
    uint16_t wKind = 0, wLength = HISTORY_INFO_LENGTH;
    memcpy(abHeader, &wKind, 2);
    memcpy(abHeader + 2, &wLength, 2);
    uint8_t abPacked[HISTORY_INFO_BYTES * 2];
    memset(abPacked, 0, sizeof(abPacked));
    int nResult = -1;
    const char* pszWhy = "the packed header could not be made";
    char szTemp[80], szOld[80];
    // The temporary keys keep the key's extension, so they live in its file; no symbol
    // starts with "~".
    snprintf(szTemp, sizeof(szTemp), "~%s", pszKey);
    snprintf(szOld, sizeof(szOld), "~~%s", pszKey);
    if (h->VfmPackRecord(abPacked, abHeader, kHistoryInfoLayout) >= 0) {
        // Temporary keys left by an earlier failure go first.
        h->VfmOpenRecord(hFile, szTemp, 0x200);
        h->VfmOpenRecord(hFile, szOld, 0x200);
        // The new series is complete under its own key before the old one moves: the swap is
        // two renames, and a failed second one puts the old series back.
        if (h->VfmCreateSeries(hFile, szTemp, abPacked) != 0) {
            pszWhy = "the new series could not be created";
        } else if (nCount > 0 && h->VfmAppendBars(hFile, szTemp, &pSeries[1], nCount) != 0) {
            pszWhy = "the bars could not be written";
        } else if (bAppendDay && h->VfmAppendBars(hFile, szTemp, &day, 1) != 0) {
            pszWhy = "the day's bar could not be written";
        } else if (h->VfmRenameRecord(hFile, pszKey, szOld) != 0) {
            pszWhy = "the old series could not be set aside";
        } else if (h->VfmRenameRecord(hFile, szTemp, pszKey) != 0) {
            pszWhy = "the new series could not take the old one's name";
            h->VfmRenameRecord(hFile, szOld, pszKey);
        } else {
            nResult = 0;
            if (h->VfmOpenRecord(hFile, szOld, 0x200) != 0)
                CspFeedLog(HISTORY_LOG, nIndex, "the old daily series could not be removed", true);
        }
        if (nResult != 0) h->VfmOpenRecord(hFile, szTemp, 0x200);
    }
    h->FreeHistoryBars(pSeries);
    if (nResult != 0) {
        char szLine[160];
        snprintf(szLine, sizeof(szLine), "daily close of %s not written: %s", pszKey, pszWhy);
        CspFeedLog(HISTORY_LOG, nIndex, szLine, true);
    }
    return nResult;
}

int CloseSymbolDay(tdQBufRec* pRec)
{
    int nIndex = (int)(pRec - QBuf);
    if (!IsSymbolIndex(nIndex)) return 1;
    tdQBufRec* q = pRec;
    if (q->cDate == 0) {
        ResetDayValues(q);
        q->Expressbid = q->Expressask = 0;
        q->IIndication = 1;
        q->fVwapSizexLast = q->fVwapSizeTotal = 0;
        CloseNotify(nIndex);
        q = &QBuf[nIndex];
    }
    if (q->fLast != 0) {
        char szName[64], szKey[72];
        snprintf(szName, sizeof(szName), "%s.%d%c", q->szSymbol, g_FeedParse.nType,
                 g_FeedParse.cRegion ? g_FeedParse.cRegion : ' ');
        if (!g_FeedParse.cRegion) szName[strlen(szName) - 1] = 0;
        char szSubscribe[64];
        snprintf(szSubscribe, sizeof(szSubscribe), "%s", LookupSymbolIndex(szName, 0) ? szName : q->szSymbol);
        // A symbol named by a record registers without a request of its own.
        bool bMuted = g_bMuteRegistration;
        g_bMuteRegistration = true;
        SubscribeSymbol(szSubscribe);
        g_bMuteRegistration = bMuted;
        // The series is the one of the name registered, so that the seed of the plain symbol
        // finds its closes. Kept as the program has it: the close always writes ".US1",
        // whatever the daily extension setting says.
        snprintf(szKey, sizeof(szKey), "%s.US1", szSubscribe);
        WriteDayBar(nIndex, szKey);
        q = &QBuf[nIndex];
        q->fPrev = q->fCloseCopy = q->fLast;
        if (q->dCvol != 0) q->dPrevVol = q->dCvol;
        ResetDayValues(q);
        memset(&q->t1, 0, sizeof(q->t1));
    }
    CloseNotify(nIndex);
    return 1;
}
