/*
 * Turns a filled order ticket into the messages that go out for it. SendOrder builds the trade
 * record in a global, places it inside a larger order record, settles from the route's flags and
 * the algorithm text which kind of message is needed, and only then starts to send. The smaller
 * senders check their arguments, measure the text, build a zeroed buffer and queue it on the
 * account's slot. Symbol facts come through a replaceable source, with the quote table as the
 * default. The global record and a static route entry are shared between calls, so orders must be
 * built one at a time.
 */
#include "orders/OrderSend.h"

#include <ctype.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "level2/Level2Ticket.h"
#include "level2/OrderTypes.h"
#include "links/AccountDb.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkDispatch.h"
#include "links/LinkNeighbours.h"
#include "links/OrderServerMsg.h"
#include "links/Routes.h"
#include "orders/OmsChildCheck.h"
#include "orders/OrderGuard.h"
#include "orders/OrderRecords.h"
#include "orders/TagOrderMsg.h"
#include "toolkit/ChildItems.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwTrade.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"

// SendOrder fills this record in place, so after a call it still holds the last order as built,
// even when a later step refused it.
tdTradeRec g_OrderTradeRec;
int g_nOrderSymbolIndex = 0;
// Written only after an algorithm text message was queued. Its text pointer is the record store's,
// so it stays usable when the caller frees the ticket's text.
tdOrderExtRec g_LastAlgoExt;
bool g_bAlgoFileChecked = false;
// While this is empty, the broker's place in the list of CheckAlgoFileOnce is passed over.
char g_szBrokerAlgoRoute[8] = "";

namespace {

const char kSource[] = "MMID";
const int kSymbolBox = 5157;              // the ticket's symbol box
const uint32_t kAlgoOrderGrant = 1u << 30; // the login reply's algorithm-order permission
const int kRouteFlagAlgoText = 0x02;       // the route takes algorithm text orders
const int kRouteFlagAlgoRecord = 0x40;     // the route takes algorithm order records
const int kRouteFlagStage = 0x80;          // stage routes
const int kRouteFlagAlgoRecordFree = 0x100; // the next byte's 0x01: no login grant needed

// Null means that DefaultFacts answers.
OrderSymbolFactsFn s_pfnFacts = nullptr;

void KdfApiLog(int nLine, const char* pszText, int nCode)
{
    LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", kSource, nLine, pszText, nCode);
}

// Copies at most cch - 1 characters and zero-fills the rest of the field.
void CopyText(char* pDst, size_t cchDst, const char* pszSrc, size_t cchMax)
{
    // The field is cleared before the source is read, so source and destination must not overlap.
    // A null source leaves an empty field.
    memset(pDst, 0, cchDst);
    if (!pszSrc)
        return;
    // cchMax bounds the read, so a fixed-size record field that is full and has no terminator can
    // be passed with its own size.
    size_t n = strnlen(pszSrc, cchMax);
    if (n > cchDst - 1)
        n = cchDst - 1;
    memcpy(pDst, pszSrc, n);
}

void UpperCase(char* psz, size_t cch)
{
    // The cast matters: toupper is undefined for a negative char, which a byte above 127 would be
    // where char is signed.
    for (size_t i = 0; i < cch && psz[i]; ++i)
        psz[i] = (char)toupper((unsigned char)psz[i]);
}

bool IsSwapInstallType(int n)
{
    // Every type not listed here swaps the form's two quantities on a new order, so a newly
    // introduced install type swaps unless it is added to the list.
    switch (n) {
    case 1: case 3: case 6: case 99: case 120: case 125: case 137: case 140:
        return false;
    default:
        return true;
    }
}

bool IsLocateInstallType(int n)
{
    // Each of these types is also in the list of IsSwapInstallType that does not swap, so a locate
    // request carries the form's first quantity.
    return n == 3 || n == 120 || n == 125 || n == 137 || n == 140;
}

bool IsAlgoTextRoute(const char* pszRoute)
{
    static const char* const kRoutes[] = {"VASK", "VASKSB", "TORV", "ALGO", "DSA", "QLAB"};
    for (const char* r : kRoutes)
        if (strcmp(pszRoute, r) == 0)
            return true;
    return false;
}

// Step 1's routes whose layout file is checked once per run.
void CheckAlgoFileOnce(const char* pszRoute)
{
    if (g_bAlgoFileChecked || !*pszRoute)
        return;
    // The null entry stands for the route in g_szBrokerAlgoRoute, which is known only at run time.
    static const char* const kRoutes[] = {"VASK", "TORV", "VASKF", "ISEF", "CBOF", "BSEF", nullptr,
                                          "HOUSE", "BROKER"};
    for (const char* r : kRoutes) {
        const char* pszName = r ? r : g_szBrokerAlgoRoute;
        if (!*pszName || strcmp(pszRoute, pszName) != 0)
            continue;
        // One flag serves the whole list: once a VASK order has set it, a later TORV order checks
        // nothing. Routes outside the list leave it unset, so they do not use up the check.
        g_bAlgoFileChecked = true;
        char szFile[32];
        snprintf(szFile, sizeof szFile, "%s.dlx", pszRoute);
        if (IsBareFileName(szFile))
            CheckDlxFile(szFile, true, 0);
        return;
    }
}

bool DefaultFacts(int nIndex, OrderSymbolFacts* pOut)
{
    if (!IsSymbolIndex(nIndex))
        return false;
    const tdQBufRec& q = QBuf[nIndex];
    pOut->fLast = q.fLast;
    const char* p = q.XChange;
    size_t n = strnlen(p, sizeof q.XChange);
    // The market number is the first run of digits in the exchange text: "AB12" gives 12, and a
    // text without digits gives 0.
    size_t i = 0;
    while (i < n && !isdigit((unsigned char)p[i]))
        ++i;
    pOut->nMarket = i < n ? atoi(p + i) : 0;
    // The class letter "a" goes out as "A". An option's underlying is the symbol its chain
    // belongs to. The feed's records carry no invalid-symbol mark and no underlying kind bytes:
    // those facts stay empty.
    pOut->bClassA = q.cRegion == 'a';
    if (QExt) {
        int nUnder = QExt[nIndex].nUnderlyingIndex;
        // An index that points to the symbol itself means there is no separate underlying, so the
        // name stays empty and SendOrder looks up no underlying price.
        if (nUnder != nIndex && IsSymbolIndex(nUnder))
            snprintf(pOut->szUnderlying, sizeof pOut->szUnderlying, "%.7s", QBuf[nUnder].szSymbol);
    }
    return true;
}

// Sends one prepared message on the account's slot: 1 queued; -1 refused (logged with the type,
// the length and the slot).
int SendOnAccountSlot(int nType, int nLength, const void* pBody, const char* pszAccount)
{
    int nSlot = g_Kdf.FindAccountId(pszAccount);
    if (SendConPortMsg(nType, nLength, pBody, nSlot) == 1)
        return 1;
    LogEvent("SendOrder: message %d of %d bytes refused on slot %d", nType, nLength, nSlot);
    return -1;
}

// Shared body of the new and the replace message. The order record comes first, then the text with
// its terminator, then four zero bytes. Gives 1 when queued and -1 for a missing argument, a
// refused record, an oversized text, lack of memory or a refused send. An empty text is allowed, a
// null one is not.
int SendAlgoOrder(int nType, const tdBigTradeRec* pRecord, const char* pszText, const char* pszAccount)
{
    if (!pRecord || !pszText || !pszAccount || !*pszAccount) {
        LogEvent("SendOrder: message %d not built: an argument is missing", nType);
        return -1;
    }
    char szPath[24];
    snprintf(szPath, sizeof szPath, "message %d", nType);
    if (!OrderRecordSendAllowed(szPath, &pRecord->Trade))
        return -1;
    // The terminator counts as text: "A=1" gives nText 4 and a message of ALGO_ORDER_TEXT_OFFSET +
    // 8 bytes.
    size_t nText = strlen(pszText) + 1;
    size_t nLength = ALGO_ORDER_TEXT_OFFSET + nText + 4;
    // The bound on the whole message also keeps nText within the 16-bit wTextLen, so the cast
    // below cannot cut it.
    if (nLength > 0xFFFF) {
        LogEvent("SendOrder: message %d of %u bytes not built: the text is too long", nType, (unsigned)nLength);
        return -1;
    }
    // calloc also supplies the zero bytes after the text and in any header field that is not set
    // below.
    unsigned char* p = static_cast<unsigned char*>(calloc(1, nLength));
    if (!p) {
        LogEvent("SendOrder: message %d of %u bytes not built: out of memory", nType, (unsigned)nLength);
        return -1;
    }
    tdAlgoOrderMsg* m = reinterpret_cast<tdAlgoOrderMsg*>(p);
    m->n2 = 2;
    m->n9 = 9;
    m->n3 = 3;
    m->wRecLen = BIG_TRADE_REC_BYTES;
    m->wTextLen = (uint16_t)nText;
    memcpy(&m->Big, pRecord, sizeof m->Big);
    memcpy(p + ALGO_ORDER_TEXT_OFFSET, pszText, nText);
    int r = SendOnAccountSlot(nType, (int)nLength, p, pszAccount);
    free(p);
    return r;
}

// HHMM from a text of hours, a colon and minutes (characters 1-2 and 4-5).
int ClockValue(const char* psz)
{
    // A text too short for hours, colon and minutes is taken as whole hours, so "9" gives 900. The
    // full form "09:30" gives 9 * 100 + 30 = 930.
    if (strlen(psz) < 5)
        return atoi(psz) * 100;
    char h[3] = {psz[0], psz[1], 0}, m[3] = {psz[3], psz[4], 0};
    return atoi(h) * 100 + atoi(m);
}

bool RefuseOnSymbol(HWND hWnd, const char* pszSymbol)
{
    char szText[64];
    snprintf(szText, sizeof szText, "%s is not a valid symbol.", pszSymbol);
    ShowMessageBox(hWnd, szText, "Error", MB_OK | MB_ICONEXCLAMATION);
    return true;
}

} // namespace

bool ReadOrderSymbolFacts(int nIndex, OrderSymbolFacts* pOut)
{
    if (!pOut)
        return false;
    // Cleared before either source runs, so a source has to fill only the facts it knows. A source
    // that returns false may still have written some of them.
    memset(pOut, 0, sizeof *pOut);
    return s_pfnFacts ? s_pfnFacts(nIndex, pOut) : DefaultFacts(nIndex, pOut);
}

// The new source replaces the default entirely; null brings the default back.
void SetOrderSymbolFactsSource(OrderSymbolFactsFn pfn) { s_pfnFacts = pfn; }

// Tells whether an algorithm text is to go out as a tag order. It walks the pairs between bars,
// looks only at keys that start with an underscore, and counts those with a filled TYPE or a
// VERSION equal to 100. Two hits are needed.
bool HasAlgoTypeVersion(const char* pszText)
{
    if (!pszText || !*pszText || (!strstr(pszText, "_TYPE") && !strstr(pszText, "_VERSION")))
        return false;
    // SplitToken works on the text it is given and shortens it, so it gets a private copy and the
    // caller's text stays whole.
    std::string buffer(pszText);
    int nHits = 0;
    char szPair[256];
    while (SplitToken(&buffer[0], szPair, '|', sizeof szPair) == 0) {
        // Brings the string's length back in step with the shorter text left in its buffer.
        buffer.resize(strlen(buffer.c_str()));
        const char* pEq = strchr(szPair, '=');
        if (szPair[0] != '_' || !pEq)
            continue;
        std::string key(szPair, (size_t)(pEq - szPair));
        const char* pszValue = pEq + 1;
        if (key.find("TYPE") != std::string::npos && *pszValue)
            ++nHits;
        else if (key.find("VERSION") != std::string::npos) {
            char* pEnd = nullptr;
            double d = strtod(pszValue, &pEnd);
            // The whole value must be a number: "100" and "100.0" count, while "100a" and an empty
            // value do not.
            if (pEnd != pszValue && *pEnd == 0 && d == 100.0)
                ++nHits;
        }
    }
    return nHits >= 2;
}

// Reads start, end, duration and strategy from the algorithm text into the order record. Each of
// the three time flags is set or cleared outright, so values SendOrder put there earlier from the
// extension do not linger; the other bits of the flag byte are kept. A null text acts like an
// empty one and resets the times.
void ApplyAlgoTimesToTradeRec(tdBigTradeRec* pRecord, const char* pszText)
{
    if (!pRecord)
        return;
    char szStart[8] = "", szEnd[8] = "", szDuration[8] = "", szStrategy[8] = "";
    const char* t = pszText ? pszText : "";
    // The short tag name wins; the long one is tried only when the short one gave nothing. The
    // same holds for the end time.
    GetTagValue(t, '|', "EFFTIME", szStart, '=', sizeof szStart);
    if (!*szStart)
        GetTagValue(t, '|', "EFFECTIVETIME", szStart, '=', sizeof szStart);
    GetTagValue(t, '|', "EXPTIME", szEnd, '=', sizeof szEnd);
    if (!*szEnd)
        GetTagValue(t, '|', "EXPIRETIME", szEnd, '=', sizeof szEnd);
    GetTagValue(t, '|', "DURATION", szDuration, '=', sizeof szDuration);
    GetTagValue(t, '|', "STRATEGY", szStrategy, '=', sizeof szStrategy);
    if (*szStrategy)
        pRecord->bStrategy = (uint8_t)szStrategy[0];
    uint8_t& f = pRecord->bAlgoTimeFlags;
    // Tests the lowest bit of the first character's code: "1" (0x31) and "Y" (0x59) set the flag,
    // "0" (0x30) and "N" (0x4E) clear it. This must be settled before the end time is read, which
    // depends on it.
    if (*szDuration && (szDuration[0] & 1))
        f |= BIG_ALGO_DURATION;
    else
        f &= (uint8_t)~BIG_ALGO_DURATION;
    pRecord->nAlgoStart = 0;
    pRecord->nAlgoEnd = 0;
    if (strcmp(szStart, "Now") == 0) {
        f |= BIG_ALGO_STARTS_NOW;
        // Dropping the last two digits brings the session time to the form ClockValue gives: 93015
        // becomes 930.
        pRecord->nAlgoStart = g_SessionState.nSessionTime / 100;
    } else {
        f &= (uint8_t)~BIG_ALGO_STARTS_NOW;
        if (*szStart)
            pRecord->nAlgoStart = ClockValue(szStart);
    }
    if (strcmp(szEnd, "Close") == 0) {
        f |= BIG_ALGO_ENDS_AT_CLOSE;
        pRecord->nAlgoEnd = 1600;
    } else {
        f &= (uint8_t)~BIG_ALGO_ENDS_AT_CLOSE;
        // With the duration flag set the end is a plain number, so "45" stays 45. Without it the
        // end is a clock time, so "15:45" becomes 1545.
        if (*szEnd)
            pRecord->nAlgoEnd = (f & BIG_ALGO_DURATION) ? atoi(szEnd) : ClockValue(szEnd);
    }
    pRecord->nAlgoInt = 0;
    pRecord->bAlgoMode = 0;
}

// Sends algorithm text as a message of its own, apart from the order record. Gives 1 when queued,
// -1 when refused, and 0 when the text, symbol or account is missing, which SendOrder does not
// treat as a failure.
int SendAlgoTextMsg(const char* pszText, const char* pszSymbol, int nShares, const char* pszAccount)
{
    if (!pszText || !*pszText || !pszSymbol || !*pszSymbol || !pszAccount || !*pszAccount)
        return 0;
    if (!OrderSendAllowed("message 536", nShares, 0, 0))
        return -1;
    size_t nText = strlen(pszText);
    size_t nLength = ALGO_TEXT_TEXT_OFFSET + 1 + nText;
    if (nLength > 0xFFFF) {
        LogEvent("SendOrder: message %d of %u bytes not built: the text is too long", MSG_ALGO_TEXT, (unsigned)nLength);
        return -1;
    }
    // The buffer must start zeroed: unset header bytes, the symbol's terminator and the end of the
    // text are not written separately.
    unsigned char* p = static_cast<unsigned char*>(calloc(1, nLength));
    if (!p) {
        LogEvent("SendOrder: message %d of %u bytes not built: out of memory", MSG_ALGO_TEXT, (unsigned)nLength);
        return -1;
    }
    tdAlgoTextMsg* m = reinterpret_cast<tdAlgoTextMsg*>(p);
    CopyText(m->szDomain, sizeof m->szDomain, GetLoginDomain(), 15);
    CopyText(m->szAccount, sizeof m->szAccount, pszAccount, 15);
    CopyText(m->szUser, sizeof m->szUser, GetLoginUser(), 15);
    // 19 characters fill the symbol field; its terminator is byte 101.
    memcpy(m->szSymbol, pszSymbol, strnlen(pszSymbol, sizeof m->szSymbol));
    m->nShares = nShares;
    // This is the length before colons are dropped. "T=09:30" gives 7, though six characters are
    // written and the seventh byte stays zero.
    m->nTextLen = (int32_t)nText;
    char* pOut = reinterpret_cast<char*>(p + ALGO_TEXT_TEXT_OFFSET);
    for (size_t i = 0; i < nText; ++i)
        if (pszText[i] != ':')
            *pOut++ = pszText[i];
    char szSymbol[20];
    CopyText(szSymbol, sizeof szSymbol, pszSymbol, 19);
    LogEvent("536 VASK MSG %s", szSymbol);
    LogEvent("%s", pszText);
    int r = SendOnAccountSlot(MSG_ALGO_TEXT, (int)nLength, p, pszAccount);
    free(p);
    return r;
}

int SendAlgoOrderNew(const tdBigTradeRec* pRecord, const char* pszText, const char* pszAccount)
{
    return SendAlgoOrder(MSG_ALGO_ORDER_NEW, pRecord, pszText, pszAccount);
}

int SendAlgoOrderReplace(const tdBigTradeRec* pRecord, const char* pszText, const char* pszAccount)
{
    return SendAlgoOrder(MSG_ALGO_ORDER_REPLACE, pRecord, pszText, pszAccount);
}

// Builds and sends one order, or a replacement when bReplace is set. Gives -1 as soon as a check
// or a send fails, otherwise 0. The form is not read-only: a marked buy becomes a plain buy, empty
// domain and user fields are filled, and a trade-in account overwrites the form's account. The
// extension's flags are recomputed in place. pExt may be null, and so may hWnd, in which case
// neither the trade-in lookup nor the focus step is made.
int SendOrder(tdOrderFormRec* pForm, const char* pszReplaceOrderNo, int nReplaceLeaves,
              tdOrderExtRec* pExt, HWND hWnd, bool bReplace)
{
    if (!pForm)
        return -1;
    // The last guard under every ticket's own checks: a quantity not above 0 (as the order server
    // reads the 32-bit field) or a price that is not a number never goes out.
    if (!OrderSendAllowed("SendOrder", pForm->nShares, pForm->fPrice, pForm->fStopPrice))
        return -1;
    // On these install types the second quantity becomes the order quantity further down, so it
    // has to pass the same guard as the first.
    if (IsSwapInstallType(g_Host.nInstallType) && pForm->nShares2 != 0 && !bReplace &&
        !OrderSendAllowed("SendOrder", pForm->nShares2, pForm->fPrice, pForm->fStopPrice))
        return -1;
    tdTradeRec& t = g_OrderTradeRec;
    // Cleared only after the guards, so an order they refuse leaves the previous record in the
    // global.
    memset(&t, 0, sizeof t);
    g_nOrderSymbolIndex = 0;
    tdBigTradeRec big;
    memset(&big, 0, sizeof big);
    static tdRouteEntry s_entry; // one call at a time (UI thread)
    tdRouteEntry& entry = s_entry;
    memset(&entry, 0, sizeof entry);
    const int nInstall = g_Host.nInstallType;

    char szRoute[9];
    CopyText(szRoute, sizeof szRoute, pForm->szRoute, sizeof pForm->szRoute);

    // The algorithm layout file, once per run.
    CheckAlgoFileOnce(szRoute);

    // The symbol.
    char szSymbol[32];
    CopyText(szSymbol, 20, pForm->szSymbol, sizeof pForm->szSymbol);
    int nIndex = SubscribeSymbol(szSymbol);
    g_nOrderSymbolIndex = nIndex;
    OrderSymbolFacts facts;
    // A symbol without an index or facts does not stop the order: the facts are zeroed again
    // below, as a failed read may have filled some, and only a symbol marked invalid is refused.
    bool bFacts = nIndex > 0 && ReadOrderSymbolFacts(nIndex, &facts);
    if (!bFacts)
        memset(&facts, 0, sizeof facts);
    if (nIndex > 0 && facts.bInvalid) {
        RefuseOnSymbol(hWnd, szSymbol);
        return -1;
    }
    t.bUnderKind = facts.bUnderKind;
    t.bUnderKind2 = facts.bUnderKind2;
    CopyText(t.szUnderlying, sizeof t.szUnderlying, facts.szUnderlying, 7);
    if (t.szUnderlying[0]) {
        int nUnder = LookupSymbolIndex(t.szUnderlying, 0);
        OrderSymbolFacts under;
        if (nUnder > 0 && ReadOrderSymbolFacts(nUnder, &under))
            t.fUnderlyingLast = under.fLast;
    }

    // Quantities.
    t.nShares = (uint32_t)pForm->nShares;
    t.nDisplayShares = pForm->nShares2;
    // With nShares 100 and nShares2 500, a new order on a swapping install type goes out as 500
    // shares with 100 in the display field. A replacement keeps the form's order.
    if (IsSwapInstallType(nInstall) && pForm->nShares2 != 0 && !bReplace) {
        t.nShares = (uint32_t)pForm->nShares2;
        t.nDisplayShares = pForm->nShares;
    }

    // Prices and marks.
    if (pForm->nRandomShares) {
        t.nReserveShares = (uint32_t)pForm->nRandomShares;
        t.bRouteFlags |= TRADE_ROUTE_RANDOM_RESERVE;
    }
    t.fPrice = pForm->fPrice;
    t.fStopPrice = pForm->fStopPrice;
    t.fOffset = pForm->fOffset;
    // The mark moves to an account flag and the form gets the plain action, so the tests on
    // ACTION_BUY below also cover marked buys.
    if (pForm->bAction == ACTION_BUY_MARKED) {
        pForm->bAction = ACTION_BUY;
        t.bAccountFlags |= TRADE_ACCT_BUY_MARKED;
    }

    // Account type and action.
    char szFormAccount[16];
    CopyText(szFormAccount, sizeof szFormAccount, pForm->szAccount, sizeof pForm->szAccount);
    // Asked for the form's own account, since a trade-in account takes its place only later.
    if (AccountAllowsShort(szFormAccount)) {
        // On such accounts every type but cash goes out as margin. The short type is then visible
        // only in the form, which is why the tests that follow read pForm and not t.
        t.bAccountType = pForm->bAccountType == ACCT_TYPE_CASH ? ACCT_TYPE_CASH : ACCT_TYPE_MARGIN;
        t.bAccountFlags |= TRADE_ACCT_SHORT_ALLOWED;
        if ((pForm->bAction == ACTION_BUY && pForm->bAccountType == ACCT_TYPE_SHORT) ||
            (pForm->bAction == ACTION_SELL && pForm->bAccountType <= ACCT_TYPE_CASH))
            t.bAccountFlags |= TRADE_ACCT_CLOSES;
    } else {
        t.bAccountType = pForm->bAccountType;
    }
    t.bAction = pForm->bAction;
    // A sell with the short account type becomes a short sale in the record, while the form keeps
    // the plain sell.
    if (pForm->bAction == ACTION_SELL && pForm->bAccountType == ACCT_TYPE_SHORT)
        t.bAction = ACTION_SHORT;

    // Order type.
    t.bTimeInForce = pForm->bTimeInForce;
    t.bExtended = pForm->bExtended;
    if (pForm->bTypeFlags)
        t.bOrderFlags = pForm->bTypeFlags;
    if (pForm->bTimeInForce == TIF_IOC || pForm->bTimeInForce == TIF_NOW)
        t.bOrderFlags |= TRADE_ORDER_IMMEDIATE;
    // No value above TIF_GTC reaches the record; such orders go out as day orders. The immediate
    // bit was taken from the form's value, so it is not lost here.
    if (t.bTimeInForce > TIF_GTC)
        t.bTimeInForce = TIF_DAY;
    t.bPrefFlag = pForm->bPrefFlag;
    t.nGtcDate = pForm->nGtcDate;
    t.wPriceFormat = (uint16_t)OrderPriceFormat(nIndex);
    // These two lines are the fallback for the switch: a type with no case goes out under its own
    // number and without a stop kind.
    t.bStopKind = STOP_KIND_NONE;
    t.bOrderKind = pForm->bOrderType;
    switch (pForm->bOrderType) {
    case ORDER_TYPE_STOP_MKT:
        t.bOrderKind = ORDER_KIND_MARKET;
        // A market order has no limit, so the price field repeats the stop price.
        t.fPrice = t.fStopPrice;
        t.bStopKind = STOP_KIND_STOP;
        break;
    case ORDER_TYPE_STOP_LMT:
        t.bOrderKind = ORDER_KIND_LIMIT;
        t.bStopKind = STOP_KIND_STOP;
        break;
    case ORDER_TYPE_TRAIL:
        t.bOrderKind = ORDER_KIND_MARKET;
        // The sign of a trail amount is dropped: -0.25 and 0.25 both give 0.25 in the stop and the
        // price field.
        t.fStopPrice = fabsf(t.fStopPrice);
        t.fPrice = t.fStopPrice;
        t.bStopKind = STOP_KIND_TRAIL;
        break;
    case ORDER_TYPE_LMT_INV:
        t.bOrderKind = ORDER_KIND_LIMIT;
        // Replaces the display quantity set above, including one that came from the swap.
        t.nDisplayShares = -1;
        break;
    case ORDER_TYPE_KIND3: t.bOrderKind = ORDER_KIND_3; break;
    case ORDER_TYPE_KIND4: t.bOrderKind = ORDER_KIND_4; break;
    case ORDER_TYPE_XPRESS:
        t.bOrderKind = ORDER_KIND_LIMIT;
        t.bAccountFlags |= TRADE_ACCT_XPRESS;
        break;
    case ORDER_TYPE_HUNT_LMT: t.bOrderKind = ORDER_KIND_LIMIT; t.bAlgoFlags = TRADE_ALGO_HUNT; break;
    case ORDER_TYPE_HUNT_MKT: t.bOrderKind = ORDER_KIND_MARKET; t.bAlgoFlags = TRADE_ALGO_HUNT; break;
    case ORDER_TYPE_VWAP_LMT: t.bOrderKind = ORDER_KIND_LIMIT; t.bAlgoFlags = TRADE_ALGO_VWAP; break;
    case ORDER_TYPE_TWAP_LMT: t.bOrderKind = ORDER_KIND_LIMIT; t.bAlgoFlags = TRADE_ALGO_TWAP; break;
    case ORDER_TYPE_INLINE_LMT: t.bOrderKind = ORDER_KIND_LIMIT; t.bAlgoFlags = TRADE_ALGO_INLINE; break;
    case ORDER_TYPE_EOD_CROSS_LMT: t.bOrderKind = ORDER_KIND_LIMIT; t.bAlgoFlags = TRADE_ALGO_EOD_CROSS; break;
    case ORDER_TYPE_EOD_CROSS_MKT: t.bOrderKind = ORDER_KIND_MARKET; t.bAlgoFlags = TRADE_ALGO_EOD_CROSS; break;
    case ORDER_TYPE_PREOPEN_CROSS_MKT:
        t.bOrderKind = ORDER_KIND_MARKET;
        t.bAlgoFlags = TRADE_ALGO_PREOPEN_CROSS;
        break;
    // For the E types the stop or trail is recorded in the order record's bEOrderKind, and the
    // trade record's stop kind stays at none.
    case ORDER_TYPE_E_STOP_LMT: t.bOrderKind = ORDER_KIND_LIMIT; big.bEOrderKind = BIG_E_STOP; break;
    case ORDER_TYPE_E_STOP_MKT:
        t.bOrderKind = ORDER_KIND_MARKET;
        t.fPrice = t.fStopPrice;
        big.bEOrderKind = BIG_E_STOP;
        break;
    case ORDER_TYPE_E_TRAIL:
        t.bOrderKind = ORDER_KIND_MARKET;
        t.fStopPrice = fabsf(t.fStopPrice);
        t.fPrice = t.fStopPrice;
        big.bEOrderKind = BIG_E_TRAIL;
        break;
    case ORDER_TYPE_PEG_WIN: t.bOrderKind = ORDER_KIND_LIMIT; break;
    default: break;
    }

    // Route and preference.
    char szTradeIn[16] = "";
    // Without a window there is no trade-in account. The permission for a preference is then asked
    // for the login's account, not the form's; without that permission the sub-route stays empty.
    bool bTradeIn = hWnd && GetTradeInAccount(hWnd, szTradeIn);
    const char* pszWindowAccount = bTradeIn ? szTradeIn : GetLoginAccount();
    if (AccountAllowsMMIDPref(pszWindowAccount))
        CopyText(t.szSubRoute, sizeof t.szSubRoute, pForm->szPref, sizeof pForm->szPref);
    CopyText(t.szRoute, sizeof t.szRoute, szRoute, sizeof t.szRoute);
    // Recomputed here rather than taken from the caller, as the away, algorithm and message
    // choices below all rest on these bits.
    uint32_t uExtFlags = pExt ? SetOrderExtFlags(pExt) : 0;
    if (pExt && pExt->szExtText[0])
        CopyText(t.szExtText, sizeof t.szExtText, pExt->szExtText, sizeof pExt->szExtText);

    // User and domain.
    if (!pForm->szDomain[0] || !pForm->szUser[0]) {
        KDF_ACCOUNT_REC rec = {};
        int rc = g_Kdf.GetAccountRecByName(szFormAccount, &rec);
        if (rc <= 0) {
            KdfApiLog(__LINE__, "GetAccountRec", rc);
            return -1;
        }
        // The store's record names the domain; the user is the login's.
        if (!pForm->szDomain[0])
            CopyText(pForm->szDomain, sizeof pForm->szDomain, rec.pszDomain, 15);
        if (!pForm->szUser[0])
            CopyText(pForm->szUser, sizeof pForm->szUser, GetLoginUser(), 15);
    }

    // Trade-in account.
    if (bTradeIn)
        CopyText(pForm->szAccount, sizeof pForm->szAccount, szTradeIn, 15);
    // Taken from the form only now, after the gaps are filled and the trade-in account is in
    // place. Upper-casing touches the record and leaves the form as it was.
    CopyText(t.szUser, sizeof t.szUser, pForm->szUser, sizeof pForm->szUser);
    CopyText(t.szDomain, sizeof t.szDomain, pForm->szDomain, sizeof pForm->szDomain);
    CopyText(t.szAccount, sizeof t.szAccount, pForm->szAccount, sizeof pForm->szAccount);
    UpperCase(t.szUser, sizeof t.szUser);
    UpperCase(t.szAccount, sizeof t.szAccount);

    // Copies.
    t.nPendingShares = t.nShares;
    t.bPegFlags = pForm->bPegFlags;
    t.nOptionInt = pForm->nOptionInt;
    t.bRouteFlags |= (uint8_t)(pForm->bRouteFlags & FORM_ROUTE_SENT_BITS);
    t.bFeedType = pForm->bFeedType;
    t.bClass = pForm->bClass;
    memcpy(t.szSymbol, pForm->szSymbol, sizeof t.szSymbol);
    // The copy may fill the field to its last byte, so that byte is given up for the terminator.
    t.szSymbol[sizeof t.szSymbol - 1] = 0;
    t.bMarket = (uint8_t)facts.nMarket;
    t.b71 = pForm->b71;
    if (pszReplaceOrderNo && *pszReplaceOrderNo) {
        CopyText(t.szOrderNo, sizeof t.szOrderNo, pszReplaceOrderNo, sizeof t.szOrderNo);
        t.nPendingShares = (uint32_t)nReplaceLeaves;
    }

    // Away values.
    if (strcmp(szRoute, "AWAY") == 0 && pExt && !(uExtFlags & ORDER_EXT_ALGO)) {
        // The bit is set even when the adjusted price is 0 and the text is "<NONE>"; those two
        // values are then simply left out.
        t.bAwayFlags |= TRADE_AWAY_VALUES;
        if (pExt->dAdjustedPrice != 0)
            t.dAdjustedPrice = pExt->dAdjustedPrice;
        if (pExt->bOptionBits & ORDER_EXT_OPT_AWAY)
            t.bAwayFlags |= TRADE_AWAY_FLAG;
        if (strncmp(pExt->szAwayText, "<NONE>", sizeof pExt->szAwayText) != 0)
            CopyText(t.szAwayText, sizeof t.szAwayText, pExt->szAwayText, sizeof pExt->szAwayText);
    }
    if ((pForm->bRouteFlags & FORM_ROUTE_AWAY_EXT) && pExt) {
        t.bAwayFlags |= TRADE_AWAY_VALUES;
        if (pExt->dAdjustedPrice != 0)
            t.dAdjustedPrice = pExt->dAdjustedPrice;
        // The two low bits of the code land in bits 2 and 3, so code 3 sets 0x0C.
        t.bCodeFlags |= (uint8_t)((pExt->bAwayCode & 0x03) << 2);
    }

    // Code slots.
    int nPacked = 0;
    // Filled slots move up over empty ones, so the packed list has no gaps. The byte order changes
    // too: 0x00112233 is stored as 0x11, 0x33, 0x22.
    for (int i = 0; i < BIG_CODE_SLOTS; ++i) {
        uint32_t c = pForm->anCodeSlots[i];
        if (!c)
            continue;
        big.abCodeSlots[nPacked][0] = (uint8_t)(c >> 16);
        big.abCodeSlots[nPacked][1] = (uint8_t)c;
        big.abCodeSlots[nPacked][2] = (uint8_t)(c >> 8);
        ++nPacked;
    }
    if (big.abCodeSlots[0][0])
        t.bCodeFlags |= TRADE_CODE_SLOTS;
    if (pForm->bTicketFlags & FORM_TICKET_LOCATE_OK)
        t.bCodeFlags |= TRADE_CODE_LOCATE_OK;

    // The route entry.
    int nRoute = FindRoute(szRoute, nullptr);
    if (hWnd && !bReplace && bTradeIn) {
        // A window without a list of its own is not an error: the entry stays zeroed and the order
        // goes on.
        if (HasTradeInRouteList(hWnd) && !FindTradeInRoute(hWnd, szRoute, &entry)) {
            LogEvent("SendOrder: Invalid route for TradeinAcct");
            return -1;
        }
    } else if (hWnd && !bReplace) {
        if (nRoute < 0) {
            LogEvent("SendOrder: Invalid route.");
            return -1;
        }
        entry = g_aRoutes[nRoute];
    } else if (strncmp(t.szAccount, GetLoginAccount(), 15) == 0) {
        if (nRoute >= 0)
            entry = g_aRoutes[nRoute];
    } else if (szRoute[0]) {
        int nId = g_Kdf.GetAccountId(t.szAccount, nullptr, false);
        if (nId <= 0) {
            char szText[64];
            snprintf(szText, sizeof szText, "Getting Account ID for Account %s", t.szAccount);
            KdfApiLog(__LINE__, szText, nId);
            ShowWarningMessage(hWnd, "Error with Account", "Send Order error");
            return -1;
        }
        bool bFound = false;
        // The search ends at the first match, at a store error or after 100 entries.
        for (int i = 0; i < 100 && !bFound; ++i) {
            int rc = g_Kdf.GetRoute(nId, &entry, i);
            if (rc < 0) {
                KdfApiLog(__LINE__, "Kdf.GetRoute failed", rc);
                break;
            }
            bFound = strncmp(entry.szName, szRoute, sizeof entry.szName) == 0;
        }
        if (!bFound) {
            // Each read overwrote the entry, so after a failed search it may describe some other
            // route. It is cleared so that a replacement, which goes on, does not act on foreign
            // flags.
            memset(&entry, 0, sizeof entry);
            if (!bReplace) {
                ShowWarningMessage(hWnd, "Invalid route!", "Send Order error");
                return -1;
            }
        }
    }

    // Staged orders.
    if (pForm->bStageFlags & FORM_STAGE_STAGED) {
        big.bBigOrderFlags |= BIG_ORDER_STAGED;
        CopyText(big.szLinkOrderNo, sizeof big.szLinkOrderNo, pForm->szStageText, 19);
        if (entry.nFlags & kRouteFlagStage) {
            ShowWarningMessage(hWnd, "Cannot use a stage  route for this order", "Stage Order error");
            return -1;
        }
    }

    // Algorithm values.
    if (pExt && (uExtFlags & ORDER_EXT_ALGO) && (IsAlgoTextRoute(szRoute) || (entry.nFlags & kRouteFlagAlgoText)) &&
        pExt->bStrategy) {
        big.bStrategy = pExt->bStrategy;
        big.bAlgoMode = pExt->bMode;
        big.nAlgoStart = pExt->nStartTime;
        big.nAlgoInt = pExt->nAlgoInt;
        // Codes 0 and 1 take the end time; any other code is itself the end value, so a code of 30
        // gives nAlgoEnd 30.
        big.nAlgoEnd = (pExt->nDurationCode == 0 || pExt->nDurationCode == 1) ? pExt->nEndTime : pExt->nDurationCode;
        uint8_t f = 0;
        if (pExt->nDurationCode)
            f |= BIG_ALGO_DURATION;
        // Bits 2 to 7 of the option byte move to bits 1 to 6: 0x0C becomes 3 after the first shift
        // and 0x06 after the second.
        f |= (uint8_t)(((pExt->bOptionBits >> 2) & 0x3f) << 1);
        if (pExt->bPrepared & ORDER_EXT_PREP_TIME_FLAG)
            f |= BIG_ALGO_PREPARED;
        big.bAlgoTimeFlags = f;
        if (strcmp(szRoute, "TORV") == 0)
            big.nTorv = 1;
    }

    // Parent and manual time.
    t.nParentId = pForm->nWorkOrderId;
    if (pForm->bTicketFlags & FORM_TICKET_MANUAL_TIME) {
        big.bManualTimeFlags |= BIG_MANUAL_TIME;
        if (!(pForm->bTicketFlags & FORM_TICKET_MANUAL_TIME2))
            big.bManualTimeFlags |= BIG_MANUAL_TIME2_UNTICKED;
        big.nManualTime = pForm->nManualTime;
    }

    // The child order check of the order-management link.
    if (pForm->nWorkOrderId && g_nOmsMode == 2) {
        char szText[128];
        // Runs after the form's account has its final value, and before anything is sent, so a
        // refusal or an answer other than 1 ends the order with no message out.
        int nBits = CheckOmsChildOrder(pForm, facts.fLast, szText, sizeof szText);
        if (nBits & OMS_CHILD_REFUSE) {
            ShowWarningMessage(hWnd, "ORDER CANCELLED - OMS Child Error:", szText);
            return -1;
        }
        if ((nBits & OMS_CHILD_ASK) && AskSystemQuestion(hWnd, szText, "Continue with order?") != 1)
            return -1;
    }
    if (pForm->szLinkedText[0])
        CopyText(big.szLinkedText, sizeof big.szLinkedText, pForm->szLinkedText, sizeof pForm->szLinkedText);

    // Extension int and tail ints.
    if (pForm->nExtInt) {
        t.nExtInt = pForm->nExtInt;
        big.nExtInt2 = pForm->nExtInt;
    }
    big.anTailInt[0] = pForm->anTailInt[0];
    big.anTailInt[1] = pForm->anTailInt[1];

    // Market-maker order id, class letter, account of the slot.
    if (pExt && pExt->szCodeText[0])
        CopyText(big.szMmOrderId, sizeof big.szMmOrderId, pExt->szCodeText, sizeof pExt->szCodeText - 1);
    else if (bReplace)
        CopyText(big.szMmOrderId, sizeof big.szMmOrderId, pForm->szCodeText, 23);
    else if (!pForm->bStageFlags && hWnd && *GetLevel2CodeText(hWnd))
        CopyText(big.szMmOrderId, sizeof big.szMmOrderId, GetLevel2CodeText(hWnd), 23);
    if (facts.bClassA)
        t.bClass = 'A';
    // Brings back the window's own spelling, which the upper-casing above had changed. The senders
    // below get the account from this field.
    if (bTradeIn)
        CopyText(t.szAccount, sizeof t.szAccount, szTradeIn, 15);
    LogEvent("Trade being placed from %s", (t.bPlaceFlags & TRADE_PLACED_SPINDREL) ? "Spindrel" : "FrontEnd");

    // The trade record, complete, opens the order record.
    memcpy(&big.Trade, &t, sizeof t);

    // The message choice, settled before anything goes out.
    const char* pszAlgoText = pExt && (uExtFlags & ORDER_EXT_ALGO) ? pExt->pszAlgoText : nullptr;
    bool bHasText = pszAlgoText && *pszAlgoText;
    bool bRecordRoute = (entry.nFlags & kRouteFlagAlgoRecord) != 0;
    bool bTagText = pExt && pExt->pszAlgoText && *pExt->pszAlgoText &&
                    (bReplace || (entry.nFlags & kRouteFlagAlgoText)) && HasAlgoTypeVersion(pExt->pszAlgoText);
    bool bTagOrder = bTagText && !bRecordRoute;
    if (bTagOrder) {
        char szError[160];
        if (!CheckTagOrderText(pExt->pszAlgoText, szError, sizeof szError)) {
            LogEvent("SendOrder: tag order text refused: %s", szError);
            ShowWarningMessage(hWnd, szError, "Please correct and resubmit order.");
            return -1;
        }
    }

    // Short-sale locate.
    if (IsLocateInstallType(nInstall) && (pForm->bTicketFlags & FORM_TICKET_LOCATE_OK)) {
        tdShortLocateRec loc;
        memset(&loc, 0, sizeof loc);
        loc.nType = MSG_SHORT_LOCATE;
        memcpy(loc.szDomain, t.szDomain, sizeof loc.szDomain);
        memcpy(loc.szAccount, t.szAccount, sizeof loc.szAccount);
        memcpy(loc.szUser, t.szUser, sizeof loc.szUser);
        // The copy starts at bFeedType and takes as many bytes as the locate's symbol block holds,
        // so it depends on the field order of both records.
        memcpy(loc.abSymbolBlock, &t.bFeedType, sizeof loc.abSymbolBlock);
        loc.nShares = t.nShares;
        CopyText(loc.szFirm, sizeof loc.szFirm, pForm->szLocateFirm, sizeof pForm->szLocateFirm);
        CopyText(loc.szContact, sizeof loc.szContact, pForm->szLocateContact, sizeof pForm->szLocateContact);
        CopyText(loc.szPhone, sizeof loc.szPhone, pForm->szLocatePhone, sizeof pForm->szLocatePhone);
        if (SendOnAccountSlot(MSG_SHORT_LOCATE, (int)sizeof loc, &loc, t.szAccount) != 1)
            return -1;
    }

    // Algorithm text beside the order record.
    if (bHasText && !bRecordRoute && !bTagText) {
        if (SendAlgoTextMsg(pszAlgoText, t.szSymbol, (int)t.nShares, t.szAccount) < 0)
            return -1;
        CopyOrderExtRec(&g_LastAlgoExt, pExt);
    }

    // The order message.
    bool bAlgoNew = false;
    if (bTagOrder) {
        // Times and strategy from the text replace those taken from the extension above, so the
        // order record agrees with the text sent with it.
        ApplyAlgoTimesToTradeRec(&big, pExt->pszAlgoText);
        if (SendOrderTagMessage(&big, pExt->pszAlgoText, t.szAccount) != 1)
            return -1;
    } else if (!bRecordRoute) {
        if (SendOnAccountSlot(MSG_TRADE_REC, (int)sizeof big, &big, t.szAccount) != 1)
            return -1;
    } else if (((entry.nFlags & kRouteFlagAlgoRecordFree) || (g_uLoginKeptBits & kAlgoOrderGrant)) && pExt) {
        const char* pszText = pExt->pszAlgoText ? pExt->pszAlgoText : "";
        int r = bReplace ? SendAlgoOrderReplace(&big, pszText, t.szAccount)
                         : SendAlgoOrderNew(&big, pszText, t.szAccount);
        if (r != 1)
            return -1;
        bAlgoNew = !bReplace;
    } else {
        LogEvent("SendOrder: route %s takes algorithm order records only; nothing sent", szRoute);
    }

    // After sending.
    if (bReplace && !bAlgoNew) {
        int nId = g_Kdf.FindOrderId(t.szOrderNo);
        if (nId <= 0) {
            KdfApiLog(__LINE__, "SendOrder looking for orderid.", nId);
            return -1;
        }
        KDF_ORDER_REC rec = {};
        int rc = g_Kdf.GetOrderRec(nId, &rec);
        if (rc <= 0) {
            KdfApiLog(__LINE__, "KDF_ORDER_REC ERROR*** ", rc);
        } else {
            // The index comes from the store, so it is checked before it is used on the quote
            // table; otherwise the log shows an empty symbol.
            const char* pszStoreSymbol = IsSymbolIndex(rec.nSymbolIndex) ? QBuf[rec.nSymbolIndex].szSymbol : "";
            LogEvent("Current Order: Order#= %s, Symbol=%s, Shares=%ld, PendingShares=%ld, Route=%s, Type=%ld",
                     rec.szOrderNo, pszStoreSymbol, (long)rec.nShares, (long)rec.anTrade244[0],
                     rec.pszPrefEcn ? rec.pszPrefEcn : "", (long)rec.nType);
        }
        LogEvent("CanRep Order:  Order#= %s, Symbol=%s, Shares=%ld, PendingShares=%ld, Route=%s, Type=%ld",
                 t.szOrderNo, t.szSymbol, (long)t.nShares, (long)t.nPendingShares, szRoute, (long)t.bOrderKind);
    }
    if (hWnd && !g_bLevel2FocusFlag) {
        HWND hBox = FindChildItem(hWnd, kSymbolBox);
        // A sweep's every order ends here: set once for them all.
        if (hBox)
            SetFocusKept(hBox);
    }
    return 0;
}
