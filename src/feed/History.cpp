// The quote record's ties to the chart history store: the seed of a newly requested symbol,
// the day's close and the intraday bars. The store is reached through the host; until it
// exists its defaults find no series, so a symbol starts unseeded and trades notify at once.
#include "feed/Feed.h"

#include <stdio.h>
#include <string.h>

char DailyHistoryExtension[16] = ".US1";
static int s_nRegSequence = 0x7FFFFFFF;

int InitSymbolSlot(int nIndex, const char* pszText)
{
    if (!IsSymbolIndex(nIndex)) return nIndex;
    tdQBufRec* q = &QBuf[nIndex];
    q->nRegSequence = --s_nRegSequence;
    q->bPrevCloseCross = 1;
    q->bLastChanged = 1;
    QExt[nIndex].nSeeded = 1;
    g_FeedEvent.nState = FEV_NONE;
    char szSeries[64];
    const char* pszText2 = pszText ? pszText : "";
    bool bExtend = !strchr(pszText2, '.') && pszText2[0] != '.';
    snprintf(szSeries, sizeof(szSeries), "%s%s", pszText2, bExtend ? DailyHistoryExtension : "");
    if (FeedHost()->LoadDailySeed(nIndex, szSeries)) {
        QExt[nIndex].nSeeded = 1;
        QBuf[nIndex].nRegSequence = --s_nRegSequence;
    }
    return nIndex;
}

int AppendIntradayBar(tdQBufRec* q, int nSummary)
{
    char szKey[64];
    snprintf(szKey, sizeof(szKey), "%s.USI", g_szCurrentSymbol);
    return FeedHost()->MergeIntradayBar(q, szKey, nSummary);
}

static void CloseNotify(int nIndex)
{
    tdQBufRec* q = &QBuf[nIndex];
    memcpy(g_szCurrentSymbol, q->szSymbol, sizeof(q->szSymbol));
    g_nCurrentSymbol = nIndex;
    snprintf(q->Name1, sizeof(q->Name1), "%s", "<Close>");
    NotifySymbolUpdate(nIndex);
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
        q = &QBuf[nIndex];
        snprintf(szKey, sizeof(szKey), "%s.US1", szName);
        FeedHost()->WriteDailyBar(q, szKey);
        q = &QBuf[nIndex];
        q->fPrev = q->fCloseCopy = q->fLast;
        if (q->dCvol != 0) q->dPrevVol = q->dCvol;
        ResetDayValues(q);
        memset(&q->t1, 0, sizeof(q->t1));
    }
    CloseNotify(nIndex);
    return 1;
}
