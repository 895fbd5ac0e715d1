/*
 * Turns each incoming trade report into the stored order record for its order number and keeps the
 * day's trade totals in step with it. UpdatePortfolioFromTrade is the entry: it has _BuildKdfOrder
 * load the stored record, compare it with the report, overwrite and write it, then adds commission
 * and fee, fills the rows the caller asked for and publishes an order event. Because stored values
 * are the base for every difference, old fields must be read before new ones replace them. Totals
 * gather in the shared g_NetCalcBlock, while file-level variables remember whether live reports
 * have begun and what the last one looked like.
 */
#include "portfolio/TradeReports.h"

#include "portfolio/PortfolioCommands.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "feed/Feed.h"
#include "links/AccountDb.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/OrderHost.h"
#include "level2/OrderTypes.h"
#include "links/Routes.h"
#include "links/StatusLine.h"
#include "orders/TagOrderMsg.h"
#include "portfolio/ComplexOrders.h"
#include "portfolio/FillReports.h"
#include "portfolio/OrderDetailRows.h"
#include "portfolio/OrderTexts.h"
#include "portfolio/OrdersPage.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioRows.h"
#include "portfolio/RecordText.h"
#include "portfolio/SpreadOrders.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwTrade.h"

namespace {

const char kSource[] = "src\\TradeReports";
// Record text fields are pointed straight at this array, so it has to keep static storage; a local
// empty string would leave them dangling.
const char kEmpty[] = "";

void KdfLog(int nLine, const char* pszText, int nCode) { LogKdfFailure(kSource, nLine, pszText, nCode); }

// Interns a text into a string field; a failure is logged and the field keeps its value.
void Intern(int nPool, const char* pszText, const char** ppField, int nLine, const char* pszFail)
{
    int rc = g_Kdf.AddString(nPool, pszText, ppField);
    if (rc < 0)
        KdfLog(nLine, pszFail, rc);
}

TradeReportOptions s_options;
// Set by the first report that is neither replay nor history; from then on a replayed report of
// another account can be promoted to live in UpdatePortfolioFromTrade.
bool s_bLiveBegun = false;
// Holds the state code less 100 of the last live report handled with a window; -1000 means there
// has been none yet.
int s_nLastState = -1000;
// Row of the last live report, rebuilt in place each time. LastReportRow hands out its address, so
// a caller that keeps the pointer sees the contents change with the next live report.
PENDINGREC1 s_scratch;
// The route of the last report that carried a strategy code.
char s_szStrategyRoute[9];

// A trailing '#' settles it from the text alone, even for an invalid index. Otherwise the product
// type in QExt decides, and without a valid index or that table the answer is no.
bool IsOptionSymbol(int nIndex, const char* pszSymbol)
{
    size_t n = strlen(pszSymbol);
    if (n && pszSymbol[n - 1] == '#')
        return true;
    if (!IsSymbolIndex(nIndex) || !QExt)
        return false;
    int k = QExt[nIndex].eProductType;
    return k == PRODUCTTYPE_OPTION || k == PRODUCTTYPE_OPTIONSPREAD;
}

// A side of the symbol's Level II book is watched: the side's book is kept, or a Level II
// watcher follows the symbol.
bool BookSideWatched(int nIndex, int nSide)
{
    if (!IsSymbolIndex(nIndex))
        return false;
    const tdQBufRec& q = QBuf[nIndex];
    // The watcher list belongs to the symbol, not to a side, so one watcher makes both sides count
    // as watched.
    return (nSide == L2SIDE_BID ? q.pBidBook : q.pAskBook) || q.nWatchHead != 0;
}

// The order's display class for the caller of a row: 0 working, 1 filled, 2 expired, cancelled
// or rejected.
int OrderDisplayClass(int nStatus)
{
    switch (nStatus) {
    case 2: return 1;
    case 3: case 4: case 8: return 2;
    default: return 0;
    }
}

// The day's totals and the commission step both take their multiplier from here, so the two value
// an execution on the same scale.
double ContractMultiplier(int nIndex) { return GetPriceMultiplier(nIndex, 1.0, 100.0, true, 0.01, false); }

// The strategy label of a record that the server marks as labelled (553 bit 0x20): "UNKNOWN"
// becomes the algorithm text's "LABEL" tag; an empty one comes from the executing route's entry.
void ApplyServerLabel(char (&szLabel)[32], const tdBigTradeRec& big, const char* pszAlgo, const char* pszEcn)
{
    // The label is changed only when the server's bit is set; otherwise the one chosen by the
    // caller stands.
    if (!(big.bStrategyFlags & 0x20))
        return;
    if (strcmp(szLabel, "UNKNOWN") == 0) {
        char szTag[32] = "";
        // szTag starts zeroed and has the same 32 bytes as szLabel, so copying the whole array
        // stays in bounds. Without a LABEL tag the text remains "UNKNOWN", as the route lookup
        // below is skipped either way.
        if (GetTagValue(pszAlgo, '|', "LABEL", szTag, '=', (int)sizeof szTag) && szTag[0])
            memcpy(szLabel, szTag, sizeof szLabel);
        szLabel[sizeof szLabel - 1] = 0;
        return;
    }
    if (szLabel[0])
        return;
    int nRoute = FindRoute(pszEcn, "");
    // Both ends are checked because the result directly indexes g_aRoutes.
    if (nRoute < 0 || nRoute >= MAX_ROUTES)
        return;
    // The entry's two label flag bytes close its last order-type line.
    const char* pFlags = g_aRoutes[nRoute].aszList21[ROUTE_LIST_ITEMS - 1];
    uint8_t b1 = (uint8_t)pFlags[0], b2 = (uint8_t)pFlags[1];
    // "Desk" wins whenever its bit is set. "Spread" needs bit 7 of the first byte clear, bits 6
    // and 5 both set, and the order's own 0x20 bit: 0x60 or 0x7F passes, while 0x20 and 0xE0 do
    // not.
    if (b2 & 0x01)
        strcpy(szLabel, "Desk");
    else if (!(b1 & 0x80) && (b1 & 0x60) == 0x60 && (big.bBigOrderFlags & 0x20))
        strcpy(szLabel, "Spread");
}

} // namespace

// Returns the live settings by reference, so a change made by the caller takes effect from the
// next report.
TradeReportOptions& TradeReportSettings() { return s_options; }
bool LiveExecutionsBegun() { return s_bLiveBegun; }
void SetLiveExecutionsBegun(bool b) { s_bLiveBegun = b; }
int LastReportedState() { return s_nLastState; }
const PENDINGREC1* LastReportRow() { return &s_scratch; }

// The code arrives sign-extended from one byte, so negative values are possible; they fall to the
// default with every other unlisted code.
const char* ShortExemptText(int nCode)
{
    switch (nCode) {
    case 0: return kEmpty;
    case 1: return "EXEMPT";
    case 2: return "EXEMPT 4:15 to 4am";
    case 3: return "EXEMPT 8pm to 4am";
    default: return "EXEMPT UNKNOWN";
    }
}

// The return value is 0 on every path, so success has to be read from pOrder->nOrderId, which is
// above 0 only when the order was found or added. With a null argument nothing is touched at all.
// The fourth parameter is not used.
int _BuildKdfOrder(KDF_ORDER_REC* pOrder, const tdBigTradeRec* pTrade, int bHistory, int, int bRebuild)
{
    if (!pOrder || !pTrade)
        return 0;
    const tdBigTradeRec& big = *pTrade;
    const tdTradeRec& t = big.Trade;
    KDF_ORDER_REC& o = *pOrder;

    // 1. Get or add the order by its number.
    memset(&o, 0, sizeof o);
    // The order number is the lookup key, since GetOrderRec is given 0 for the id; it must be in
    // the cleared record before the call.
    CutField(o.szOrderNo, t.szOrderNo, sizeof t.szOrderNo);
    int nId = g_Kdf.GetOrderRec(0, &o);
    if (nId <= 0 || nId == KDF_ERR_FAIL) {
        KdfLog(__LINE__, "KDF_ORDER_REC ERROR*** ", nId);
        o.nOrderId = 0;
        return 0;
    }
    o.nOrderId = nId;
    // What the record held of the order's executions before this report: the report, the
    // monitor's rows and the account base hand the same execution over more than once, and only
    // shares executed since the record last held count in the day's totals.
    const int32_t nWasExecuted = o.anTrade244[1];
    // Taken now because step 3 overwrites both factors. With 300 shares at 10.00 stored, this is
    // 3000, the part of an overnight order that step 14 must not count again.
    const double dWasValue = o.anTrade244[1] * o.adTrade272[0];

    // 2. The store's new bit; the symbol, its contract size, kind and master-leg text.
    o.nNewFlag = (o.bStoreFlags & KDF_ORDER_NEW) ? 1 : 0;
    // The bit is cleared in the record that gets written back, while nNewFlag carries the news
    // through this pass, where the order event at the end needs it.
    o.bStoreFlags &= (uint8_t)~KDF_ORDER_NEW;
    char szSymbol[20];
    CutField(szSymbol, t.szSymbol, sizeof t.szSymbol);
    int nSym = szSymbol[0] ? SubscribeSymbol(szSymbol) : 0;
    o.nSymbolIndex = nSym;
    // An empty symbol gives index 0, which is refused here so that the shared symbol tables are
    // not changed for it.
    if (nSym > 0 && IsSymbolIndex(nSym)) {
        // The contract size travels in fUpdatePrice, whatever that name suggests, and is cut to a
        // whole number. The commission step reads it back from QExt for options.
        if (QExt)
            QExt[nSym].nContractSize = (int32_t)t.fUpdatePrice;
        SetSymbolProductKind(nSym, szSymbol, t.bFeedType, (char)t.bClass);
        char szLeg[9];
        CutField(szLeg, t.szUnderlying, sizeof t.szUnderlying);
        SetSymbolNote(nSym, szLeg, t.bUnderKind, t.bUnderKind2);
    }

    // 3. The numbers, the changes first.
    o.nDelta260 = t.nTrade260 - o.nTrade260;
    // These subtractions need the stored values; placed after the assignments below, each change
    // would come out as 0.
    o.nDelta268 = t.nTrade268 - o.nTrade268;
    o.dDelta296 = t.dTrade296 - o.dTrade296;
    o.dDelta328 = t.dTrade328 - o.adTrade272[3];
    o.nParentId = (int32_t)t.nParentId;
    // The cast keeps the sign: a status byte of 0x80 or more becomes negative and so cannot pass
    // the ">= 2" test for a finished order in step 12.
    o.nStatusCode = (int8_t)t.bStatus;
    o.nShares = (int32_t)t.nShares;
    // A negative count is stored as 0, which loses the special value -1; step 12 therefore tests
    // the report's field, not this one.
    o.nDisplayShares = t.nDisplayShares < 0 ? 0 : t.nDisplayShares;
    o.nPriceFormat = t.wPriceFormat;
    o.fPrice = t.fPrice;
    o.fStopPrice = t.fStopPrice;
    o.fOffset = t.fOffset;
    o.nAccountTypeCode = t.bAccountType;
    o.nAction = t.bAction;
    o.nType = t.bOrderKind;
    o.nTrade160 = t.bStopKind;
    o.nTrade162 = t.bReplaceCount;
    o.anTrade244[0] = (int32_t)t.nPendingShares;
    o.anTrade244[1] = (int32_t)t.nExecutedShares;
    o.anTrade244[2] = (int32_t)t.nLastShares;
    o.anTrade244[3] = (int32_t)t.nCanceledShares;
    o.anTrade244[4] = t.nTrade264;
    o.nTrade260 = t.nTrade260;
    o.dTrade296 = t.dTrade296;
    o.dTrade312 = t.dTrade312;
    o.nTrade308 = t.nTrade308;
    o.nTrade268 = t.nTrade268;
    o.adTrade272[0] = t.dAvgPrice;
    o.adTrade272[1] = t.dLastExecPrice;
    o.adTrade272[2] = t.dAdjustedPrice;
    o.adTrade272[3] = t.dTrade328;
    o.adTrade272[4] = t.dTrade344;
    o.adTrade272[5] = t.dTrade376;
    o.fTrade352 = t.fTrade352;
    // Updated only when the report says liquidity is given; otherwise the stored mark survives,
    // and step 5 derives its 'A' or 'R' from that.
    if (t.bAwayFlags & TRADE_UPD_LIQUIDITY_GIVEN)
        o.nTrade359Bit7 = (t.bAwayFlags & TRADE_UPD_LIQUIDITY_ADDED) ? 1 : 2;
    o.nTrade360 = t.nGtcDate;
    o.nTrade404 = t.nExtInt;

    // 4. The texts.
    const char* pszAction = ActionCodeText(t.bAction);
    Intern(IDF_P_ACTION, pszAction ? pszAction : kEmpty, &o.pszAction, __LINE__, "Kdf.AddString failed IDF_P_ACTION");
    const char* pszAcct = t.bAccountType == 0 ? "Margin" : t.bAccountType == 1 ? "Cash" : kEmpty;
    Intern(IDF_P_ACCT_TYPE, pszAcct, &o.pszAcctType, __LINE__, "Kdf.AddString failed IDF_P_ACCT_TYPE");
    char szUser[17], szAccount[17], szDomain[17], szRoute[9], szSub[9], szEcn[9];
    CutField(szUser, t.szUser, sizeof t.szUser);
    CutField(szAccount, t.szAccount, sizeof t.szAccount);
    CutField(szDomain, t.szDomain, sizeof t.szDomain);
    CutField(szRoute, t.szRoute, sizeof t.szRoute);
    CutField(szSub, t.szSubRoute, sizeof t.szSubRoute);
    CutField(szEcn, t.szExecMarket, sizeof t.szExecMarket);
    Intern(IDF_P_USER, szUser, &o.pszUser, __LINE__, "Kdf.AddString failed to add IDF_P_USER");
    Intern(IDF_P_ACCOUNT, szAccount, &o.pszAccount, __LINE__, "Kdf.AddString failed to add IDF_P_ACCOUNT");
    Intern(IDF_P_DOMAIN, szDomain, &o.pszDomain, __LINE__, "Kdf.AddString failed to add IDF_P_DOMAIN");
    Intern(IDF_P_PREF_ECN, szRoute, &o.pszPrefEcn, __LINE__, "Kdf.AddString failed to add IDF_P_PREF_ECN");
    Intern(IDF_P_PREF_MMID, szSub, &o.pszPrefMmid, __LINE__, "Kdf.AddString failed to add IDF_P_PREF_MMID");
    Intern(IDF_P_ECN_ID, szEcn, &o.pszEcnId, __LINE__, "Kdf.AddString failed to add IDF_P_ECN_ID");
    char szExec[10];
    CutField(szExec, (const char*)t.abExec163, sizeof t.abExec163);
    // The field is text, so it is cut and terminated before parsing; text that does not begin with
    // a number gives 0.
    o.nTrade163 = atoi(szExec);
    CutField(o.szTrade172, t.szTimeText, sizeof t.szTimeText);
    char szStatus[16], szStatusText[32];
    StatusCodeToText((int8_t)t.bStatus, szStatus);
    // A replaced order shows its count ahead of the status, so a count of 2 gives "(CR2)" followed
    // by the status text.
    if (t.bReplaceCount > 0)
        snprintf(szStatusText, sizeof szStatusText, "(CR%d)%s", t.bReplaceCount, szStatus);
    else
        snprintf(szStatusText, sizeof szStatusText, "%s", szStatus);
    Intern(IDF_P_ORDER_STATUS, szStatusText, &o.pszOrderStatus, __LINE__, "Kdf.AddString failed to add IDF_P_ORDER_STATUS");

    // 5. Liquidity, closing and override marks; route bits; market-maker id; carried values.
    o.cRoutedFlag = o.nTrade359Bit7 == 1 ? 'A' : o.nTrade359Bit7 == 2 ? 'R' : 0;
    o.cCancelFlag = (t.bAccountFlags & TRADE_ACCT_CLOSES) ? 'C' : 0;
    o.cYesFlag = (t.bAccountFlags & TRADE_ACCT_SHORT_ALLOWED) ? 'Y' : 0;
    bool bVask = strcmp(szRoute, "VASK") == 0, bTorv = strcmp(szRoute, "TORV") == 0;
    o.bRouteFlags = (uint8_t)((bVask ? KDF_RF_VASK : 0) | (bTorv ? KDF_RF_TORV : 0) |
                              ((big.bAlgoTimeFlags & 0x08) ? KDF_RF_ALGO_TIME_8 : 0));
    // Cleared for each report that gets this far, so a route remains afterwards only if this same
    // report has a strategy code and a route.
    s_szStrategyRoute[0] = 0;
    char szMm[24];
    CutField(szMm, big.szMmOrderId, sizeof big.szMmOrderId);
    // An empty id leaves the stored one in place, so a later report without it does not erase what
    // an earlier one supplied. The linked order number below follows the same rule.
    if (szMm[0])
        Intern(IDF_P_MMORDER_ID, szMm, &o.pszMmOrderId, __LINE__, "Kdf.AddString failed to add IDF_P_MMORDER_ID");
    // Stops the build if the two arrays ever differ in size, since the copy below takes its length
    // from the destination only.
    static_assert(sizeof o.abSelectiveRoutes == sizeof big.abCodeSlots, "selective routes");
    memcpy(o.abSelectiveRoutes, big.abCodeSlots, sizeof o.abSelectiveRoutes);
    o.nTrade792 = big.anTailInt[0];
    o.nTrade796 = big.anTailInt[1];
    o.anTrade536[0] = big.nAlgoStart;
    o.anTrade536[1] = big.nAlgoEnd;
    o.anTrade536[2] = big.nAlgoInt;
    o.nTrade549 = big.bAlgoMode;
    o.bTrade158 = t.bOrderFlags;
    o.bTrade241 = t.bAlgoFlags;
    o.bTrade388 = t.bPegFlags;
    o.bTrade391 = t.bCodeFlags & 0x01;
    o.bTrade402 = t.bAccountFlags;

    // 6. Pair and complex marks; the linked order number.
    bool bComplex = (big.bBigOrderFlags & BIG_ORDER_COMPLEX) != 0;
    // Without the report's bit the stored marks stay. With it they are replaced outright, so an
    // order is marked as complex or as pair, not both.
    if (big.bPairFlags & 0x01)
        o.bPairMarks = (uint8_t)(KDF_PM_MARKED | (bComplex ? KDF_PM_COMPLEX : KDF_PM_PAIR));
    char szLink[24];
    CutField(szLink, big.szLinkOrderNo, sizeof big.szLinkOrderNo);
    if (szLink[0])
        Intern(IDF_P_LINK_ORDERNO, szLink, &o.pszLinkOrderNo, __LINE__, "Kdf.AddString failed to add IDF_P_LINK_ORDERNO");

    // 7. The execution service's mode and start time.
    if (bVask || bTorv) {
        // Modes other than these three leave the stored mode text as it was.
        switch (big.bAlgoMode) {
        case 0: Intern(IDF_P_VASK_MODE, "Norm", &o.pszVaskMode, __LINE__, "Kdf.AddString failed to add IDF_P_VASK_MODE-Norm"); break;
        case 5: Intern(IDF_P_VASK_MODE, "Pass", &o.pszVaskMode, __LINE__, "Kdf.AddString failed to add IDF_P_VASK_MODE-Pass"); break;
        case 10: Intern(IDF_P_VASK_MODE, "Aggr", &o.pszVaskMode, __LINE__, "Kdf.AddString failed to add IDF_P_VASK_MODE-Aggr"); break;
        default: break;
        }
    }
    // The time is hours times 100 plus minutes: 930 splits into 9 and 30 and gives "09:30". A
    // start of 0 keeps the stored text.
    if (bVask && big.nAlgoStart) {
        char szStart[16];
        snprintf(szStart, sizeof szStart, "%02ld:%02ld", (long)(big.nAlgoStart / 100), (long)(big.nAlgoStart % 100));
        Intern(IDF_P_VASK_START_TIME, szStart, &o.pszVaskStartTime, __LINE__, "Kdf.AddString failed to add IDF_P_VASK_START_TIME");
    }

    // 8. Short-exempt code and text; the e-order kind; the strategy route.
    o.nTrade660 = (int8_t)big.bShortExempt;
    Intern(IDF_P_SHORT_EXEMPT_TEXT, ShortExemptText(o.nTrade660), &o.pszShortExemptText, __LINE__,
           "Kdf.AddString failed to add IDF_P_SHORT_EXEMPT_TEXT");
    o.nTrade701 = (int8_t)big.bEOrderKind;
    if (big.bStrategy && szRoute[0])
        memcpy(s_szStrategyRoute, szRoute, sizeof s_szStrategyRoute);

    // 9. The order's algorithm text: the one the account base holds for the login's account
    // (its 537 or 2012 text) is stored with the order first.
    const char* pszLoginAccount = GetLoginAccount();
    // This has to precede the GetAlgoData call below, which reads back what is stored here and
    // supplies the text the strategy label is worked out from.
    if (const tdDbTextRec* pText = FindAccountTextRec(pszLoginAccount ? pszLoginAccount : "", o.szOrderNo)) {
        const char* pszText = AccountTextOf(pText);
        if (pszText && *pszText && g_Kdf.SetAlgoData(o.szOrderNo, pszText) <= 0)
            KdfLog(__LINE__, "Setting AlgoData", -1);
    }
    const char* pszAlgo = g_Kdf.GetAlgoData(o.szOrderNo);
    o.pszAlgoData = pszAlgo ? pszAlgo : kEmpty;

    // 10. The strategy label.
    char szLabel[32] = "";
    // Tests the record's marks rather than the report's, so a pair mark kept from an earlier
    // report still selects the spread's name. A pair takes precedence over a complex order.
    if (o.bPairMarks & KDF_PM_PAIR) {
        char szKind[16] = "";
        SpreadKindName(szKind, o.szOrderNo);
        CutField(szLabel, szKind, sizeof szKind);
    } else if (bComplex) {
        if (big.bBigOrderFlags & 0x20)
            strcpy(szLabel, "Delta Adjusted");
    } else {
        GetAlgoStrategyText(&big, szLabel, (int)sizeof szLabel, pszAlgo);
        szLabel[sizeof szLabel - 1] = 0;
    }
    // Runs last so that it can replace "UNKNOWN" or fill a label that the branches above left
    // empty.
    ApplyServerLabel(szLabel, big, pszAlgo, szEcn);
    if (szLabel[0]) {
        // szLabel is a local buffer, so the label is stored and the record is pointed at the text
        // read back, which does not end with this function.
        if (g_Kdf.SetStrategy(o.szOrderNo, szLabel) > 0) {
            const char* p = g_Kdf.ReadStrategy(o.szOrderNo);
            o.pszText316 = p ? p : kEmpty;
        } else {
            KdfLog(__LINE__, "Setting Strategy", -1);
        }
        pszAlgo = g_Kdf.GetAlgoData(o.szOrderNo);
        o.pszAlgoData = pszAlgo ? pszAlgo : kEmpty;
    } else {
        // Without a label the record shows no algorithm text either, even if one was stored in
        // step 9.
        o.pszText316 = kEmpty;
        o.pszAlgoData = kEmpty;
    }

    // 11. A complex record: the spread list, the family links, the master-leg text.
    if (bComplex)
        BuildPosiComplex(pTrade, 0, &o);

    // 12. The flag bytes and the order-type text.
    char szFirst[9];
    // An order is overnight when the first 8 characters of its number differ from those of its
    // first order number. An empty first number means not overnight.
    CutField(szFirst, t.szFirstOrderNo, sizeof t.szFirstOrderNo);
    // A report without the session's date value is taken as today's.
    bool bOvernight = szFirst[0] && strncmp(o.szOrderNo, szFirst, 8) != 0;
    bool bReplaced = t.bReplaceCount > 0;
    // Both flag bytes are rebuilt whole from this report and the fields set above; no bit is
    // carried over from the stored record.
    o.bOrderFlags = (uint8_t)((bOvernight ? KDF_OF_OVERNIGHT : 0) | (t.bTimeInForce == 1 ? KDF_OF_TIF_1 : 0) |
                              (t.bExtended ? KDF_OF_EXTENDED : 0) | (t.bTimeInForce == 2 ? KDF_OF_TIF_2 : 0) |
                              (t.nDisplayShares == -1 ? KDF_OF_DISPLAY_ALL : 0) | KDF_OF_FORMAT_ARGS |
                              (bReplaced ? KDF_OF_REPLACED : 0) | (o.nTrade160 == 1 ? KDF_OF_STOP_1 : 0));
    o.bOrderFlags2 = (uint8_t)((o.nTrade160 == 2 ? KDF_OF2_STOP_2 : 0) |
                               (o.nStatusCode >= 2 && !bReplaced ? KDF_OF2_DONE : 0) |
                               ((t.bAwayFlags & 0x08) ? KDF_OF2_REAL_COMMISSION : 0));
    char szType[48];
    // The call gets the record as filled so far, so it belongs after the flags and kinds. An
    // overnight order keeps this code although its text is replaced by "Overnight".
    o.nComputed76 = (int32_t)GetOrderTypeCode(&o);
    if (bOvernight)
        strcpy(szType, "Overnight");
    else
        TypeCodeToText((uint32_t)o.nComputed76, szType, sizeof szType);
    Intern(IDF_P_ORDER_TYPE, szType, &o.pszOrderType, __LINE__, "Kdf.AddString failed to add IDF_P_ORDER_TYPE");

    // 13. A history report is not written.
    if (bHistory)
        return 0;

    // 14. The trade totals. A bulk reload totals each order's whole execution afresh; any other
    // report adds only what was executed since the record last held (a repeat of a report, or
    // the same execution reaching here again by another path, adds nothing).
    int nSide = o.nAction - 1;
    // Action codes 1 to 3 become indexes 0 to 2 of the totals arrays; an order with any other
    // action is not totalled.
    if (nSide >= 0 && nSide < 3 && (bRebuild || o.anTrade244[1] > nWasExecuted)) {
        double dMult = ContractMultiplier(nSym);
        tdTradeTotalsRec& tt = g_NetCalcBlock;
        if (bOvernight) {
            // Adds the growth in executed value. Going from 300 shares at 10.00 to 500 at 10.20
            // gives 5100 - 3000 = 2100, times the multiplier.
            double d = dMult * (o.anTrade244[1] * o.adTrade272[0] - (bRebuild ? 0.0 : dWasValue));
            if (d != 0) {
                tt.adOvernight[nSide] += d;
                // The shift relies on the change bits of the three sides being adjacent, starting
                // with the buy bit; today's bits below work the same way.
                tt.dwChanged |= (unsigned)(TT_OVERNIGHT_BUY << nSide);
            }
        } else {
            // Outside a reload only the report's last execution counts: 100 shares at 10.50 add
            // 1050 times the multiplier. A reload takes all executed shares at the average price
            // instead.
            double d = bRebuild ? dMult * o.anTrade244[1] * o.adTrade272[0] : dMult * o.anTrade244[2] * o.adTrade272[1];
            if (d != 0) {
                tt.adToday[nSide] += d;
                tt.dwChanged |= (unsigned)(TT_TODAY_BUY << nSide);
            }
        }
    }

    // 15. Write. A report's record (not one of an account's bulk reload) is the status line's
    // last order.
    int rc = g_Kdf.WriteOrderRec(nId, &o);
    // A failed write is only logged, and the status line then keeps its previous last order.
    if (rc < 0)
        KdfLog(__LINE__, "_BuildKdfOrder writing orderid.", rc);
    else if (!bRebuild)
        SetLastOrder(nId);
    return 0;
}

// Builds a temporary row through BuildPendingCommon so that the texts match those of the order
// rows. When it returns false, pOut has not been touched.
bool BuildLastOrderRowTexts(const KDF_ORDER_REC* pOrder, LastOrderRowTexts* pOut)
{
    if (!pOrder || !pOut)
        return false;
    PENDINGREC1 row;
    if (BuildPendingCommon(pOrder, &row) < 0)
        return false;
    const tdOrderRowCommon& c = row.Common;
    pOut->pszAction = c.pszAction;
    pOut->nShares = c.nShares;
    pOut->pszSymbol = c.pszSymbol;
    pOut->pszType = c.pszType;
    pOut->pszStatus = c.pszStatus;
    return true;
}

// Returns 1 only when the event was posted; every refusal and every failure gives 0. The order is
// loaded again by its id because the pair marks, strategy text and order number tested here come
// from the stored record, not from the row.
int PostOwnOrderToBook(int nSymbolIndex, const PENDINGREC1* pRow)
{
    if (!pRow)
        return 0;
    if (pRow->Common.iOrderId <= 0) {
        LogEvent("%s (%d) PendingRec iOrderId <=0", kSource, __LINE__);
        return 0;
    }
    KDF_ORDER_REC o;
    memset(&o, 0, sizeof o);
    int rc = g_Kdf.GetOrderRec(pRow->Common.iOrderId, &o);
    if (rc < 0 || rc == KDF_ERR_FAIL) {
        KdfLog(__LINE__, "KDF_ORDER_REC ERROR*** ", rc);
        return 0;
    }
    // Pair, complex and delta adjusted orders are kept out of the book, as are symbols beginning
    // with '~' and orders found in the spread list below.
    if (o.bPairMarks & (KDF_PM_PAIR | KDF_PM_COMPLEX))
        return 0;
    if (o.pszText316 && strcmp(o.pszText316, "Delta Adjusted") == 0)
        return 0;
    if (!IsSymbolIndex(nSymbolIndex) || QBuf[nSymbolIndex].szSymbol[0] == '~')
        return 0;
    SpreadOrderEntry e;
    memset(&e, 0, sizeof e);
    CutField(e.szLegOrderNo, o.szOrderNo, sizeof o.szOrderNo);
    if (FindSpreadOrderEntry2(&e))
        return 0;
    // The number was first looked up as a leg; now it is put in the parent field too, so that an
    // order found under either role is held back.
    memcpy(e.szParentOrderNo, e.szLegOrderNo, sizeof e.szParentOrderNo);
    if (FindSpreadOrderEntry(&e))
        return 0;
    // Anything that is not a buy goes to the ask side.
    int nSide = pRow->Common.nActionCode == ACTION_BUY ? L2SIDE_BID : L2SIDE_ASK;
    if (!BookSideWatched(nSymbolIndex, nSide))
        return 0;
    Level2Entry entry;
    memset(&entry, 0, sizeof entry);
    entry.side = (uint8_t)nSide;
    // "MKT" is not a number and atof would turn it into a price of 0, so a market order takes the
    // largest finite float instead.
    entry.price = strcmp(pRow->Common.szPrice, "MKT") == 0 ? 3.4028235e38f : (float)atof(pRow->Common.szPrice);
    entry.size = pRow->Common.nPending;
    char szLabel[16];
    const char* pszAction = pRow->Common.pszAction ? pRow->Common.pszAction : "";
    size_t n = strnlen(pszAction, 5);
    memcpy(szLabel, pszAction, n);
    size_t nNo = strnlen(o.szOrderNo, sizeof o.szOrderNo);
    // The label is at most 5 characters of the action plus 7 of the order number from its tenth
    // character, 13 bytes with the terminator in a buffer of 16. "BUY" with "ABCDEFGHI0012345"
    // gives "BUY0012345"; a number of 9 characters or fewer adds nothing.
    size_t k = nNo > 9 ? strnlen(o.szOrderNo + 9, 7) : 0;
    memcpy(szLabel + n, o.szOrderNo + 9, k);
    szLabel[n + k] = 0;
    CutField(entry.mmid, szLabel, sizeof szLabel);
    CutField(entry.venue, szLabel, sizeof szLabel);
    entry.flags = 0x10;
    return PostLevel2Event(nSymbolIndex, &entry) >= 0 ? 1 : 0;
}

// Returns 0 when the report could not be handled and 1 otherwise, except that with pOrdersOut the
// result is the display class. In that case 0 can also mean a working order, so it is no sure sign
// of failure.
int UpdatePortfolioFromTrade(HWND hWnd, int nStateCode, int bReplay, int bHistory, int bRebuild,
                             PENDINGREC1* pPendingOut, const tdBigTradeRec* pTrade, ORDERSREC1* pOrdersOut)
{
    if (!pTrade)
        return 0;
    // 1. The window.
    if (!hWnd)
        hWnd = FindPortfolioWindow();
    // Without a window the work goes on only for a caller that wants an orders row; asking for a
    // pending row alone is not enough.
    if (!hWnd && !pOrdersOut)
        return 0;
    const tdTradeRec& t = pTrade->Trade;

    // 2. Another account's report, while the monitor's fill alerts are on, counts as live.
    if (s_options.bMonitorFillAlerts && s_bLiveBegun && !bRebuild && (!bReplay || pOrdersOut)) {
        char szAccount[17], szDomain[17];
        CutField(szAccount, t.szAccount, sizeof t.szAccount);
        CutField(szDomain, t.szDomain, sizeof t.szDomain);
        const char* pA = GetLoginAccount();
        const char* pD = GetLoginDomain();
        // A difference in either account or domain is enough. Clearing bReplay matters for a
        // replay asked for with an orders row: it then raises alerts and changes the commission
        // totals like a live report.
        if (strcmp(szAccount, pA ? pA : "") != 0 || strcmp(szDomain, pD ? pD : "") != 0)
            bReplay = 0;
    }
    if (!bReplay && !bHistory)
        s_bLiveBegun = true;

    // 3. The record.
    KDF_ORDER_REC o;
    _BuildKdfOrder(&o, pTrade, bHistory, pPendingOut || pOrdersOut, bRebuild);
    // The builder's return value says nothing, so the id is the test; it is 0 when the order could
    // not be found or added.
    if (o.nOrderId <= 0)
        return 0;
    int nId = o.nOrderId;
    bool bOvernight = (o.bOrderFlags & KDF_OF_OVERNIGHT) != 0;

    // 4. Overnight orders go to the account's overnight list.
    if (bOvernight && s_options.bOvernightPositions)
        AddOvernightOrder(&o);

    // 5. The live report's side effects.
    int s = nStateCode - 100;
    // From here on s is the state code less 100, so the reject test for 8 answers to code 108 and
    // the fill test for 1 and 2 to codes 101 and 102.
    if (!bReplay && !bHistory && hWnd) {
        bool bComplex = (pTrade->bBigOrderFlags & BIG_ORDER_COMPLEX) != 0;
        bool bDelta = (pTrade->bBigOrderFlags & 0x20) != 0;
        char szUser[17];
        CutField(szUser, t.szUser, sizeof t.szUser);
        const char* pLoginUser = GetLoginUser();
        // Only the login user's own rejects raise the notice, and a complex order's reject only
        // when its 0x20 bit is set.
        if (s == 8 && s_options.bRejectNotice && strcmp(szUser, pLoginUser ? pLoginUser : "") == 0 &&
            (!bComplex || bDelta))
            RaiseRejectAlert(hWnd, &o);
        if (o.anTrade244[2] > 0 && (s == 1 || s == 2))
            ReportFill(hWnd, &o, false);
        int nSym = o.nSymbolIndex;
        // Looks at both sides just to avoid building a row nobody watches; PostOwnOrderToBook then
        // checks the side the order is really on.
        if (BookSideWatched(nSym, L2SIDE_BID) || BookSideWatched(nSym, L2SIDE_ASK)) {
            PENDINGREC1 row;
            BuildPendingRec(&o, &row);
            PostOwnOrderToBook(nSym, &row);
        }
        BuildPendingCommon(&o, &s_scratch);
        s_nLastState = s;
    }

    // 6. Traded value, commission and fee of the executions.
    if (o.anTrade244[1] > 0) {
        int nSym = o.nSymbolIndex;
        double dMult = ContractMultiplier(nSym);
        double dValue = o.anTrade244[1] * o.adTrade272[0] * dMult;
        o.dTradedValue = dValue;
        tdTradeTotalsRec& tt = g_NetCalcBlock;
        double dCommission;
        if (tt.bNetCalc) {
            // In this mode a commission counts only if the report flagged it as real; it arrives
            // in the field filled from dAdjustedPrice. Without the flag it is 0.
            dCommission = (o.bOrderFlags2 & KDF_OF2_REAL_COMMISSION) ? o.adTrade272[2] : 0;
        } else {
            char szSymbol[20];
            CutField(szSymbol, t.szSymbol, sizeof t.szSymbol);
            double dSize = 1;
            // For an option the rate applies to each unit of the contract: 5 contracts at 0.01
            // with size 100 give 5.00. A size that is unknown or below 1 is taken as 100.
            if (IsOptionSymbol(nSym, szSymbol)) {
                dSize = IsSymbolIndex(nSym) && QExt ? QExt[nSym].nContractSize : 0;
                if (dSize < 1)
                    dSize = 100;
            }
            dCommission = o.anTrade244[1] * (double)tt.fCommissionPerShare * dSize;
        }
        // Only the difference from the stored commission reaches the totals: 2.00 growing to 5.00
        // adds 3.00, and a repeat of the report adds nothing. A replay updates the record but not
        // the totals; an overnight order changes neither.
        if (dCommission != o.dCommission && !bOvernight) {
            if (!bReplay) {
                tt.dCommissionTotal += dCommission - o.dCommission;
                tt.dCommissionRunning += dCommission - o.dCommission;
                tt.bCommissionChanged = 1;
            }
            o.dCommission = dCommission;
        }
        // The rate is per million of traded value, so 50000 at a rate of 20 gives 1.00. A buy
        // leaves the stored fee alone.
        if (o.nAction != ACTION_BUY)
            o.dFee = dValue * 0.000001 * tt.fFeePerMillion;
        // Traded value, commission and fee are worked out after the builder's own write, so the
        // record has to be written again to keep them. If this fails, the caller gets no rows and
        // no event is published.
        int rc = g_Kdf.WriteOrderRec(nId, &o);
        if (rc < 0) {
            KdfLog(__LINE__, "BuildPosiComplex writing orderid.", rc);
            return 0;
        }
    }

    // 7. The caller's rows.
    int nResult = 1;
    if (pPendingOut)
        BuildPendingRec(&o, pPendingOut);
    if (pOrdersOut) {
        BuildOrdersRec(&o, pOrdersOut);
        nResult = OrderDisplayClass(o.nStatusCode);
    }

    // 8. The order context and the order event (the one publisher of an order's first event).
    g_NetCalcBlock.nLastOrderId = nId;
    // The batch order moves on only for a new order with a nonzero nTrade404; later reports of the
    // same order leave it alone.
    if (o.nNewFlag && o.nTrade404)
        g_NetCalcBlock.nLastBatchOrderId = nId;
    KDF_TASK ev;
    memset(&ev, 0, sizeof ev);
    ev.nKind = 1;
    // A key of 0 announces a new order, so a receiver has to take its id from the record in pData.
    ev.nKey = o.nNewFlag ? 0 : nId;
    // The record is a local variable, so pData is valid only until this function returns; a
    // receiver that needs it longer must copy it.
    ev.pData = &o;
    g_Kdf.PublishKdfEvent(&ev);
    return nResult;
}
