// The feed layer's pre-dispatch of queued server messages, the feed messages the pump hands
// on, and the feed client's start and stop.
#include "feed/Feed.h"
#include "feed/Sis.h"
#include "feed/FeedText.h"

#include <string.h>

static bool s_bStarted;

static inline uint16_t Get16(const char* p) { return (uint16_t)((uint8_t)p[0] | ((uint8_t)p[1] << 8)); }

void FreeBasketDefinitions();

static RecordArray* CreateList(RecordArray* pArray, int nSize)
{
    RecordArrayInit(pArray);
    RecordArraySetup(pArray, nSize, 16);
    RecordArrayAppend(pArray, 0); // slot 0 reserved: 0 ends a list
    return pArray;
}

// Creates the objects that live for the whole run: the symbol tables, the two watcher lists
// and the basket definitions.
static int CreateFeedObjects()
{
    if (!QBuf && InitSymbolTable() < 0) return -1;
    static RecordArray s_Watchers, s_SeriesWatchers, s_Baskets;
    if (!g_pFeedWatchers) g_pFeedWatchers = CreateList(&s_Watchers, sizeof(FeedWatcher));
    if (!g_pSeriesWatchers) g_pSeriesWatchers = CreateList(&s_SeriesWatchers, sizeof(FeedWatcher));
    if (!g_pBasketDefinitions) g_pBasketDefinitions = CreateList(&s_Baskets, sizeof(BasketDefinition*));
    return 0;
}

// The objects exist before the program's entry runs, as registrations may precede CspInit.
static struct FeedObjects {
    FeedObjects() { CreateFeedObjects(); }
} s_FeedObjects;

int CspInit(FeedSendFn pfnSend)
{
    CreateFeedObjects();
    LoadFeedTab();
    SetFeedRequestSender(pfnSend);
    CspBuildFieldTable();
    CspBuildFundamentalTable();
    s_bStarted = true;
    return 0;
}

bool CspStarted() { return s_bStarted; }

int CspShutdown()
{
    CspFreeFieldTable();
    CspFreeFundamentalTable();
    CspCloseReplay();
    // Option data first: its release walks the symbols while the feed still counts as started.
    ReleaseAllKdOptionData();
    FreeOptionRequests();
    FreeBasketDefinitions();
    g_pBasketDefinitions = 0;
    if (g_pFeedWatchers) {
        RecordArrayFree(g_pFeedWatchers);
        g_pFeedWatchers = 0;
    }
    if (g_pSeriesWatchers) {
        RecordArrayFree(g_pSeriesWatchers);
        g_pSeriesWatchers = 0;
    }
    g_nLevel2Watchers = 0;
    SetFeedRequestSender(0);
    FreeSymbolLists();
    FreeSymbolTable();
    g_nCompleteBooks = 0;
    g_nActiveHead = -1;
    nCspSnapshots = 0;
    s_bStarted = false;
    // The next start (tests start the client more than once) finds its objects again.
    CreateFeedObjects();
    return 0;
}

int CspFirstDispatch(const char* pConstMsg)
{
    if (!pConstMsg) return -1;
    char* pMsg = const_cast<char*>(pConstMsg);
    int nType = Get16(pMsg) & 0x7FFF;
    int nLen = Get16(pMsg + 2);
    // A feed record, nearly every message, ahead of the search of the others' numbers.
    if (nType == 100) {
        CspProcessRecord(pMsg + 4, nLen);
        return 0;
    }
    switch (nType) {
    case 101: case 88: case 5436: case 5437: return 0;
    case 44: BeginLevel2Book(pMsg); return 0;
    case 45: CompleteLevel2Book(pMsg); return 0;
    case 85: ApplyLevel2Row(pMsg); return 0;
    case 129: CheckLevel2State(pMsg); return 0;
    case 130: VerifyLevel2Row(pMsg); return 0;
    case 131: EndLevel2Audit(pMsg); return 0;
    case 50: HandleQuoteSnapshot(pMsg); return 0;
    case 116: CheckQuoteSnapshot(pMsg); return 0;
    case 124: HandleAddRecord(pMsg); return 0;
    case 125: CheckAddRecord(pMsg); return 0;
    case 82: case 126: HandleSymbolDescription(pMsg); return 0;
    case 86: HandleFundamentals(pMsg); return 0;
    case 127: HandleContractDetails(pMsg); return 0;
    case 451: HandleOptionDataBlocks(pMsg); return 0;
    case 453: HandleGlobalOptionData(pMsg); return 0;
    case 5438: HandleSymbolPair(pMsg); return 0;
    default: return -1;
    }
}

enum { REFRESH_SYMBOL_OFFSET = 6 };

void HandleSymbolRefresh(char* pBody, int nLen)
{
    if (nLen <= REFRESH_SYMBOL_OFFSET) {
        nCspRefused++;
        CspFeedLog(910, 0, "symbol refresh shorter than its layout", true);
        return;
    }
    HandleChainRefresh(pBody, nLen);
    char szSymbol[SYMBOL_NAME_CHARS + 1];
    int nText = nLen - REFRESH_SYMBOL_OFFSET;
    CopyField(szSymbol, pBody + REFRESH_SYMBOL_OFFSET, nText < SYMBOL_NAME_CHARS ? nText : SYMBOL_NAME_CHARS);
    int nIndex = LookupSymbolIndex(szSymbol, 0);
    if (nIndex <= 0) {
        CspReportError(-9);
        return;
    }
    if ((uint8_t)pBody[1] & 0x10) {
        QBuf[nIndex].cSymFlags &= (uint8_t)~SYMF_BUYER_BEWARE;
        NotifyQuoteSubscribers(szSymbol, 0);
        SendSymbolIndexRequest(62, nIndex);
    }
}

int FeedPumpDispatch(char* pMsg)
{
    if (!pMsg) return -1;
    int nType = Get16(pMsg) & 0x7FF;
    int nLen = Get16(pMsg + 2);
    bool bStartedOnly = (nType >= 51 && nType <= 59) || nType == 71 || (nType >= 335 && nType <= 337);
    if (bStartedOnly && !s_bStarted) return -1;
    switch (nType) {
    case 910: HandleSymbolRefresh(pMsg + 4, nLen); return 0;
    case 54: case 335: case 336: case 337: return 0;
    case 58: FeedHost()->Beep(1000, 100); return 0;
    case 59:
        FeedHost()->Beep(1000, 100);
        FeedHost()->Beep(1000, 100);
        return 0;
    case 51: HandleChainStart(pMsg); return 0;
    case 52: HandleChainGroup(pMsg); return 0;
    case 53: HandleChainSeriesRequest(pMsg); return 0;
    case 55: HandleChainSeries(pMsg); return 0;
    case 56: HandleChainValue(pMsg); return 0;
    case 57: HandleChainParam(pMsg); return 0;
    case 67: HandleSpreadLeg(pMsg); return 0;
    case 68: HandleSpreadLegEvent(pMsg); return 0;
    case 71: HandleOptionRoot(pMsg); return 0;
    case MSG_SIS_REPLY: HandleSisReply(pMsg); return 0;
    case MSG_SIS_SAVE: SaveSisMasterList(); return 0;
    case MSG_SIS_LOAD: LoadSisMasterList(); return 0;
    default: return -1;
    }
}
