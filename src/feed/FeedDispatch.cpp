// The feed layer's pre-dispatch of queued server messages, the feed messages the pump hands
// on, and the feed client's start and stop.
#include "feed/Feed.h"
#include "feed/FeedText.h"

#include <string.h>

static bool s_bStarted;

static inline uint16_t Get16(const char* p) { return (uint16_t)((uint8_t)p[0] | ((uint8_t)p[1] << 8)); }

// Creates the objects that live for the whole run: the symbol tables and the watcher list.
static int CreateFeedObjects()
{
    if (!QBuf && InitSymbolTable() < 0) return -1;
    if (!g_pFeedWatchers) {
        static RecordArray s_Watchers;
        RecordArrayInit(&s_Watchers);
        RecordArraySetup(&s_Watchers, sizeof(FeedWatcher), 16);
        RecordArrayAppend(&s_Watchers, 0); // slot 0 reserved: 0 ends a list
        g_pFeedWatchers = &s_Watchers;
    }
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
    s_bStarted = true;
    return 0;
}

bool CspStarted() { return s_bStarted; }

int CspShutdown()
{
    CspFreeFieldTable();
    CspCloseReplay();
    if (g_pFeedWatchers) {
        RecordArrayFree(g_pFeedWatchers);
        g_pFeedWatchers = 0;
    }
    g_nLevel2Watchers = 0;
    SetFeedRequestSender(0);
    FreeSymbolTable();
    g_nCompleteBooks = 0;
    g_nActiveHead = -1;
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
    switch (nType) {
    case 100: CspProcessRecord(pMsg + 4, nLen); return 0;
    case 101: case 88: case 5436: case 5437: return 0;
    case 44: BeginLevel2Book(pMsg); return 0;
    case 45: CompleteLevel2Book(pMsg); return 0;
    case 85: ApplyLevel2Row(pMsg); return 0;
    case 129: CheckLevel2State(pMsg); return 0;
    case 130: VerifyLevel2Row(pMsg); return 0;
    case 131: EndLevel2Audit(pMsg); return 0;
    // Snapshots, descriptions, fundamentals, contract details, option data and linked pairs
    // are the feed's own messages; their handlers are not built yet, so they are consumed.
    case 50: case 82: case 126: case 86: case 116: case 124: case 125: case 127: case 451:
    case 453: case 5438:
        return 0;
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
    char szSymbol[SYMBOL_NAME_CHARS + 1];
    int nText = nLen - REFRESH_SYMBOL_OFFSET;
    CopyField(szSymbol, pBody + REFRESH_SYMBOL_OFFSET, nText < SYMBOL_NAME_CHARS ? nText : SYMBOL_NAME_CHARS);
    int nIndex = LookupSymbolIndex(szSymbol, 0);
    if (nIndex <= 0) {
        CspReportError(-9);
        return;
    }
    if ((uint8_t)pBody[1] & 0x10) {
        QBuf[nIndex].cSymFlags &= (uint8_t)~SYMF_DESCRIPTION;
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
    // Option chain messages: their handlers are not built yet; consumed.
    case 51: case 52: case 53: case 55: case 56: case 57: case 67: case 68: case 71: return 0;
    default: return -1;
    }
}
