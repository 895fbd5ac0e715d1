// Feed requests: the 132-byte request packet and the routines that build and send each kind.
#include "feed/Feed.h"
#include "feed/FeedText.h"

#include <stdio.h>
#include <string.h>

// Fills request records and byte messages and hands them to the feed slot. Most routines clear a
// record with NewPacket, add their fields and pass it to Send, which fails with -1 until
// SetFeedRequestSender has installed a function. RequestPseudoSymbol and RequestOptionRoot lay out
// their own bytes and use FeedHost()->SendRaw instead. Routines given a symbol index take the text
// from QBuf, and some also record there that the request was made.
static FeedSendFn s_pfnSend;
int g_nHistoryLength = 1000;
bool g_bChainSetting;

void SetFeedRequestSender(FeedSendFn pfn) { s_pfnSend = pfn; }

static void NewPacket(tdRequestRec* r, int nType)
{
    memset(r, 0, sizeof(*r));
    r->nType = (uint16_t)nType;
    // Counts the bytes after the 4-byte type and length header: 132 - 4 = 128.
    r->nLength = 128;
}

static int Send(tdRequestRec* r)
{
    if (!s_pfnSend) return -1;
    return s_pfnSend(r, FEED_SLOT);
}

// The symbol's market bytes at offsets 84 and 85; false for a symbol not in the table.
static bool PutMarketBytes(tdRequestRec* r, const char* pszText)
{
    int nIndex = LookupSymbolIndex(pszText, 0);
    if (nIndex <= 0) return false;
    r->szText2[0] = QBuf[nIndex].cExchange;
    r->szText2[1] = QBuf[nIndex].cRegion;
    return true;
}

int BuildFeedRequest(int nIndex, int nType, const void* pSource, const void* pArgument, int nValue)
{
    switch (nType) {
    case 1: case 5: case 12: case 13: case 23: case 37: case 38: case 39: case 44: case 49:
    case 62: case 72: case 78: case 14: case 50: case 73: case 28: case 40: case 41: case 42:
    case 35: case 75: case 79: break;
    default: return -1;
    }
    if (!s_pfnSend) return -1;
    tdRequestRec r;
    NewPacket(&r, nType);
    const char* pszArg = (const char*)pArgument;
    // Type 39 carries no symbol text, so only it may come with a null pSource.
    if (nType != 39) {
        if (!pSource) return -1;
        if (nType == 13) {
            // Copies a fixed 32 bytes, not a string, so pSource must have that many readable.
            memcpy(r.szSymbol, pSource, 32);
        } else if (nType == 38) {
            if (nValue < 1 || nValue > 100) return -1;
            memcpy(r.szSymbol, pSource, nValue);
            r.nValueD = nValue;
        } else {
            CopyText(r.szSymbol, sizeof(r.szSymbol), (const char*)pSource);
        }
    }
    bool bNeedsIndex = nType == 12 || nType == 13 || nType == 28 || nType == 49 || nType == 50 ||
                       nType == 72 || nType == 73;
    // Listed types must have a nonzero index and the rest must have zero: type 12 with index 0
    // fails, and so does type 1 with index 5.
    if (bNeedsIndex ? nIndex == 0 : nIndex != 0) return -1;
    r.nIndex = r.nIndex2 = nIndex;
    switch (nType) {
    case 14:
        if (nValue == 0 || !pszArg) return -1;
        r.nValueA = nValue;
        CopyText(r.szText2, sizeof(r.szText2), pszArg);
        break;
    case 50: case 73:
        if (!pszArg) return -1;
        CopyText(r.szText2, sizeof(r.szText2), pszArg);
        break;
    case 28: r.nValueA = 80; break;
    case 40: case 41: case 42:
        if (nValue == 0 || !pszArg) return -1;
        r.nValueE = nValue;
        CopyText(r.szText2, sizeof(r.szText2), pszArg);
        // Must follow the text copy, since the market bytes replace the first two characters of
        // szText2.
        if (!PutMarketBytes(&r, r.szSymbol)) return -1;
        break;
    case 35: case 75:
        if (!PutMarketBytes(&r, r.szSymbol)) return -1;
        break;
    case 79:
        // Type 79 exists only for callers; the packet goes out as type 1, told apart by these
        // values.
        r.nType = 1;
        r.nValueA = 98;
        r.nValueE |= 0xFF;
        break;
    default: break;
    }
    return Send(&r);
}

int SendSymbolRequest(int nType, const char* pszText)
{
    tdRequestRec r;
    NewPacket(&r, nType);
    CopyText(r.szSymbol, sizeof(r.szSymbol), pszText ? pszText : "");
    return Send(&r);
}

// Only type and length are set here, in the caller's own record; everything else must already be
// filled in or zeroed.
int SendPreparedRequest(int nType, tdRequestRec* r)
{
    r->nType = (uint16_t)nType;
    r->nLength = 128;
    return Send(r);
}

// On false the record is left untouched, so callers must return without sending it.
static bool IndexPacket(tdRequestRec* r, int nType, int nIndex)
{
    if (!IsSymbolIndex(nIndex)) return false;
    NewPacket(r, nType);
    CopyText(r->szSymbol, sizeof(r->szSymbol), QBuf[nIndex].szSymbol);
    r->nIndex = r->nIndex2 = nIndex;
    return true;
}

int SendSymbolIndexRequest(int nType, int nIndex)
{
    tdRequestRec r;
    if (!IndexPacket(&r, nType, nIndex)) return -1;
    return Send(&r);
}

int SendSymbolValueRequest(int nType, int nIndex, int nNumber)
{
    tdRequestRec r;
    if (!IndexPacket(&r, nType, nIndex)) return -1;
    snprintf(r.szText2, sizeof(r.szText2), "%d", nNumber);
    return Send(&r);
}

enum { HISTORY_FROM = 731402, HISTORY_TO = 732854 };

// Works once per symbol: the flag is set before the send and whatever its result, so later calls
// return -1 while it stays set.
int RequestUnderlyingHistory(int nType, int nIndex)
{
    if (!IsSymbolIndex(nIndex) || QBuf[nIndex].bHistoryRequested) return -1;
    tdRequestRec r;
    NewPacket(&r, nType);
    CopyText(r.szSymbol, sizeof(r.szSymbol), QBuf[nIndex].szSymbol);
    r.nValueA = HISTORY_FROM;
    r.nValueB = g_nHistoryLength ? g_nHistoryLength : 1000;
    r.nValueE = 100;
    CopyText(r.szText2, sizeof(r.szText2), ".US1");
    // The history store's own record of the request is kept by the store once it exists.
    QBuf[nIndex].bHistoryRequested = 1;
    return Send(&r);
}

// nIndex only picks the symbol text; nValue is what travels in both index fields.
// bHistoryRequested is neither read nor set, so repeats go out.
int RequestFeedHistory(int nValue, int nIndex)
{
    if (nIndex < 1 || !IsSymbolIndex(nIndex)) return -1;
    tdRequestRec r;
    NewPacket(&r, 64);
    CopyText(r.szSymbol, sizeof(r.szSymbol), QBuf[nIndex].szSymbol);
    CopyText(r.szText2, sizeof(r.szText2), ".US1");
    r.nValueA = HISTORY_FROM;
    r.nValueB = HISTORY_TO;
    r.nValueE = 100;
    r.nIndex = r.nIndex2 = nValue;
    return Send(&r);
}

int RequestOptionChain(int nIndex)
{
    if (!IsSymbolIndex(nIndex) || QBuf[nIndex].cChainState != 0) return 0;
    // The result is ignored, so history that was already requested does not hold back the chain
    // request.
    RequestUnderlyingHistory(11, nIndex);
    SendSymbolIndexRequest(g_bChainSetting ? 72 : 49, nIndex);
    QBuf[nIndex].cChainState = 1;
    return 0;
}

// Low byte first whatever the host's byte order: 5435 (0x153B) is stored as 3B 15.
static void Put16(uint8_t* p, int v)
{
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
}

static void Put32(uint8_t* p, int v)
{
    Put16(p, v);
    Put16(p + 2, v >> 16);
}

int RequestPseudoSymbol(int nIndex)
{
    if (!IsSymbolIndex(nIndex)) return -1;
    tdQBufRec* q = &QBuf[nIndex];
    int nLen = (int)strnlen(q->szSymbol, sizeof(q->szSymbol) - 1);
    uint8_t msg[4 + 17 + sizeof(q->szSymbol)] = {};
    Put16(msg, 5435);
    // The body is 16 fixed bytes, the text and its zero. "ABC" gives length 20, text size 4 and 24
    // bytes sent; the zeroed buffer supplies the terminator.
    Put16(msg + 2, nLen + 17);
    Put32(msg + 4, nIndex);
    Put32(msg + 8, 0);
    Put32(msg + 12, 1);
    Put16(msg + 16, 1);
    Put16(msg + 18, nLen + 1);
    memcpy(msg + 20, q->szSymbol, nLen);
    int r = FeedHost()->SendRaw(FEED_SLOT, msg, 4 + nLen + 17);
    q = &QBuf[nIndex];
    q->nRequestState = 3;
    q->nSweepMark = 0;
    return r;
}

int RequestOptionRoot(int nIndex)
{
    if (!IsSymbolIndex(nIndex)) return -1;
    uint8_t msg[36] = {};
    Put16(msg, 338);
    Put16(msg + 2, 32);
    // Keeps at most 19 characters; the message is 36 bytes however short the symbol is.
    snprintf((char*)msg + 6, 20, "%.19s", QBuf[nIndex].szSymbol);
    int r = FeedHost()->SendRaw(FEED_SLOT, msg, sizeof(msg));
    QBuf[nIndex].cChainState2 = 1;
    return r;
}

int RequestSpreadLegSymbol(const char* pszRoot, int nExpiration, float fStrike, char cPutCall, uintptr_t hWindow, int nEntry)
{
    tdRequestRec r;
    NewPacket(&r, 65);
    snprintf(r.szSymbol, 8, "%.7s", pszRoot ? pszRoot : "");
    r.szText2[0] = cPutCall;
    r.nValueA = nExpiration;
    // Copies the float's bits, as a plain assignment would convert 50.5 to 50.
    memcpy(&r.nValueB, &fStrike, sizeof fStrike);
    r.nValueE = 128;
    r.nIndex = (int32_t)hWindow;
    r.nIndex2 = nEntry;
    return Send(&r);
}

int RequestCurrencyValue(int nValue)
{
    tdRequestRec r;
    NewPacket(&r, 452);
    uint8_t* b = (uint8_t*)&r + 4;
    Put32(b, nValue);
    memcpy(b + 8, "USD", 4);
    return Send(&r);
}

int SendSymbolFlagBits(int nValue, int nIndex, int b, int c, int d)
{
    if (!IsSymbolIndex(nIndex)) return -1;
    tdRequestRec r;
    NewPacket(&r, 450);
    uint8_t* p = (uint8_t*)&r + 4;
    Put32(p, nValue);
    snprintf((char*)p + 8, 20, "%.19s", QBuf[nIndex].szSymbol);
    // Shares the last byte of the 20-byte text field, so it must be written after snprintf, whose
    // terminator lands here for a 19-character symbol. With b and d set and c zero the byte is 3.
    p[8 + 19] = (uint8_t)((d ? 1 : 0) | (b ? 2 : 0) | (c ? 4 : 0));
    return Send(&r);
}

// Passes index 0 and no argument, so kinds that need either, such as 12 or 14, return -1.
int RequestFeedData(int nKind, const char* pszText, int nExtra)
{
    return BuildFeedRequest(0, nKind, pszText, 0, nExtra);
}
