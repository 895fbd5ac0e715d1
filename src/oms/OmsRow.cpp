/*
 * Turns orders and details of the OMS book into flat OMSREC rows, and works out the texts,
 * colours, bitmaps and action tests that go with a row. The two Format functions clear the row,
 * copy fields cut to size, then derive texts from what is already in the row, so the order of
 * their steps matters: the route comes before the time in force and the algo name, and the algo
 * name before the algo fields. Order rows hold status as a character code, detail rows as a byte
 * code, hence two status tables. The row tests and row colours read character codes.
 */
#include "oms/OmsRow.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "portfolio/RecordText.h"

namespace {

// A record's text field into a row field, cut to the row field and NUL-terminated.
template <size_t D, size_t S> void Put(char (&dst)[D], const char (&src)[S]) { CutField(dst, src, S); }

// Takes a plain C string: null becomes empty text, and a long one is cut to fit with its NUL kept.
template <size_t D> void PutZ(char (&dst)[D], const char* psz) { snprintf(dst, D, "%s", psz ? psz : ""); }

struct StatusEntry {
    char c;
    const char* pszText;
    int nColor;
    const char* pszBitmap;
};
// Keyed by the character code. The same table serves an order's status and its cancel status, and
// a code that is not listed has no entry.
const StatusEntry kOrderStatus[] = {
    {'0', "Confirmed", 1, "CONFIRMED_ICON"},        {'1', "Part Fill", 2, "PARTFILL_ICON"},
    {'2', "Filled", 3, "FILLED_ICON"},              {'3', "Done For Day", 4, "DONEFORDAY_ICON"},
    {'4', "Canceled", 5, "CANCELED_ICON"},          {'5', "Replaced", 6, "REPLACED_ICON"},
    {'6', "Cxl Pending", 7, "CANCELPENDING_ICON"},  {'7', "Stopped", 8, "STOPPED_ICON"},
    {'8', "Rejected", 9, "REJECTED_ICON"},          {'9', "Suspended", 10, "SUSPENDED_ICON"},
    {'A', "Pending New", 11, "PENDINGNEW_ICON"},    {'B', "Calculated", 12, "CALCULATED_ICON"},
    {'C', "Expired", 13, "EXPIRED_ICON"},           {'D', "Accept Bid", 14, "ACCEPTBID_ICON"},
    {'E', "Pending Replace", 15, "PENDINGREPLACE_ICON"},
};

const StatusEntry* FindOrderStatus(int c) {
    for (const StatusEntry& e : kOrderStatus)
        if (e.c == c) return &e;
    return nullptr;
}

struct DetailEntry {
    int nCode;
    const char* pszText;
    int nColor;
};
// Codes 0 to 14 carry the same texts and colours as the order codes '0' to 'E', so 10 here matches
// 'A' there. Keep the two tables in step. Codes from 128 up exist only for details.
const DetailEntry kDetailStatus[] = {
    {0, "Confirmed", 1},        {1, "Part Fill", 2},         {2, "Filled", 3},
    {3, "Done For Day", 4},     {4, "Canceled", 5},          {5, "Replaced", 6},
    {6, "Cxl Pending", 7},      {7, "Stopped", 8},           {8, "Rejected", 9},
    {9, "Suspended", 10},       {10, "Pending New", 11},     {11, "Calculated", 12},
    {12, "Expired", 13},        {13, "Accept Bid", 14},      {14, "Pending Replace", 15},
    {15, "Phone In", 0},        {128, "Recv'd New", 21},     {129, "Replace Recv'd", 22},
    {130, "Cxl Recv'd", 23},    {131, "Cxl Rej-ECN", 24},    {132, "Cxl Rej-TooMany", 26},
    {133, "Cxl Rej-UnConf", 27}, {134, "Cxl Rej-NotFnd", 25},
};

// The side is accepted as a small number or as its digit character, so 1 and '1' both mean a buy.
// A buy with restriction '2' shows as "Cover", and only then is iActionRestriction non-zero.
void ActionText(OMSREC* r, char cSide, char cShortRestriction) {
    r->iAction = (unsigned char)cSide;
    r->iActionRestriction = 0;
    if (cSide == 1 || cSide == '1') {
        if (cShortRestriction == '2') {
            PutZ(r->szAction, "Cover");
            r->iActionRestriction = '2';
        } else {
            PutZ(r->szAction, "Buy");
        }
    } else if (cSide == 2 || cSide == '2') {
        PutZ(r->szAction, "Sell");
    } else if (cSide == 5 || cSide == '5') {
        PutZ(r->szAction, "Short");
    } else {
        PutZ(r->szAction, "N/A");
    }
}

void AlgoFields(OMSREC* r, int32_t nDuration, int32_t nRate, int32_t nMode, const std::string& start,
                const std::string& end, int nUtcOffset) {
    // Relies on GetOmsAlgoName having filled Strategy first. Without an algo the fields keep the
    // zeros of the cleared row; an unrecognised code still gives "UNKNOWN" and so passes.
    if (!r->Strategy[0]) return;
    PutZ(r->StartTime, UtcToLocalTimestamp(start.c_str(), nUtcOffset));
    // A non-zero duration takes the place of the end time: 30 is shown as "30", while 0 shows the
    // local end time.
    if (nDuration) snprintf(r->ExpirationTime, sizeof r->ExpirationTime, "%i", (int)nDuration);
    else PutZ(r->ExpirationTime, UtcToLocalTimestamp(end.c_str(), nUtcOffset));
    r->RateLimit = nRate;
    PutZ(r->Mode, nMode == 0 ? "Norm" : nMode == 5 ? "Pass" : nMode == 10 ? "Aggr" : "");
}

// Climbs the parent links to the root, since the offset is kept on the session. A node whose root
// is not a session, or a null one, gets 0.
int UtcOffsetOf(const COmsNode* n) {
    while (n && n->pParent) n = n->pParent;
    return n && n->nKind == OMS_KIND_SESSION ? static_cast<const COmsSession*>(n)->nUtcOffset : 0;
}

} // namespace

// An unknown code, including the 0 of an unset cancel status, gives empty text rather than null,
// so the result can be copied directly.
const char* GetOmsStatusName(int nCode) {
    const StatusEntry* e = FindOrderStatus(nCode);
    return e ? e->pszText : "";
}

int OmsStatusColor(int nCode, bool bCancelStatus) {
    const StatusEntry* e = FindOrderStatus(nCode);
    if (!e) return 0;
    // The two pending codes count only when read from the cancel status. Found in the order status
    // they give no colour, as an unknown code does.
    if ((nCode == '6' || nCode == 'E') && !bCancelStatus) return 0;
    return e->nColor;
}

const char* OmsStatusBitmap(int nCode, bool bCancelStatus) {
    const StatusEntry* e = FindOrderStatus(nCode);
    if (!e) return nullptr;
    if ((nCode == '6' || nCode == 'E') && !bCancelStatus) return nullptr;
    return e->pszBitmap;
}

// An unknown code is written into the caller's buffer, so the result must not be used after buf is
// gone. Code 200 gives "New Status: C8", 14 characters, which fits the row's 16-byte status.
const char* GetOmsDetailStatusName(int nCode, char (&buf)[24]) {
    for (const DetailEntry& e : kDetailStatus)
        if (e.nCode == nCode) return e.pszText;
    snprintf(buf, sizeof buf, "New Status: %02X", nCode & 0xff);
    return buf;
}

int OmsDetailStatusColor(int nCode) {
    for (const DetailEntry& e : kDetailStatus)
        if (e.nCode == nCode) return e.nColor;
    return 0;
}

int OmsOrderRowColor(const OMSREC& r) {
    // Pending New wins over a pending cancel or replace, and those win over the plain status.
    // OmsOrderRowBitmap keeps the same order so that icon and colour agree.
    if (r.iStatus == 'A') return OmsStatusColor('A', false);
    if (r.iCancelStatus == '6' || r.iCancelStatus == 'E') return OmsStatusColor(r.iCancelStatus, true);
    return OmsStatusColor(r.iStatus, false);
}

const char* OmsOrderRowBitmap(const OMSREC& r) {
    if (r.iStatus == 'A') return OmsStatusBitmap('A', false);
    if (r.iCancelStatus == '6' || r.iCancelStatus == 'E') return OmsStatusBitmap(r.iCancelStatus, true);
    return OmsStatusBitmap(r.iStatus, false);
}

// The codes are characters, not numbers. The route matters only for '3', which reads "Now" on ARCA
// and OMS and "IOC" elsewhere or with a null route.
const char* OmsTimeInForceName(int nTif, int nExpirationType, const char* pszRoute) {
    switch (nTif) {
    case '0': return nExpirationType == '1' ? "Day+" : "Day";
    case '1': return "GTC";
    case '2': return "OPG";
    case '3': return pszRoute && (!strcmp(pszRoute, "ARCA") || !strcmp(pszRoute, "OMS")) ? "Now" : "IOC";
    case '4': return "FOK";
    case '5': return "GTX";
    case '6': return "GTD";
    default: return "";
    }
}

// Codes have names only on route VASK; on another route a non-zero code gives "UNKNOWN", and code
// 0 gives empty text on any route.
void GetOmsAlgoName(int nCode, const char* pszRoute, char* pszOut, size_t cchOut) {
    if (!pszOut || !cchOut) return;
    const char* psz = "UNKNOWN";
    if (nCode == 0) psz = "";
    else if (pszRoute && !strcmp(pszRoute, "VASK")) {
        switch (nCode) {
        case 1: psz = "VWAP"; break;
        case 2: psz = "TVOL"; break;
        case 3: psz = "APB"; break;
        case 1003: psz = "INST"; break;
        case 1004: psz = "MC"; break;
        case 1005: psz = "TWAP"; break;
        case 1006: psz = "AP"; break;
        case 1099: psz = "CUST"; break;
        default: break;
        }
    }
    // At most 7 characters are kept however large the buffer is, and fewer in a smaller one: a
    // 4-byte buffer holds 3 and the NUL.
    size_t nMax = cchOut < 9 ? cchOut - 1 : 7;
    size_t n = strlen(psz);
    if (n > nMax) n = nMax;
    memcpy(pszOut, psz, n);
    pszOut[n] = 0;
}

// A null order leaves an all-zero row, but pRow itself must be valid.
void FormatOmsOrderRow(const COmsOrder* o, uint32_t hListener, OMSREC* r) {
    memset(r, 0, sizeof *r);
    if (!o) return;
    const OmsTermsRec& t = o->Terms;
    r->iOrderNo = (int32_t)o->Id.nOrderNo;
    r->iParentOrderNo = (int32_t)o->Id.nParentOrderNo;
    Put(r->szUser, o->Names.szUser);
    Put(r->szAccount, o->Names.szAccount);
    Put(r->szDomain, o->Names.szDomain);
    Put(r->szTrader, o->Handling.szTrader);
    Put(r->szCLOrderNo, o->Names.szClOrdId);
    Put(r->szKDOrderNo, o->Names.szClOrdId);
    PutZ(r->szAccType, t.cAccountType == '1' ? "Cash" : "Margin");
    r->fAvgPriceReported = (float)o->Reported.dAverage;
    r->iSharesReported = o->Reported.nExecuted;
    // Tests the parent number set above: a child order shows its own route and an AUTO or MANUAL
    // type, a top order its main route and an empty type.
    if (r->iParentOrderNo) {
        Put(r->szRoute, t.szChildRoute);
        PutZ(r->szType, t.cAuto == 'Y' ? "AUTO" : "MANUAL");
    } else {
        Put(r->szRoute, t.szRoute);
    }
    GetOmsAlgoName(t.nAlgoCode, r->szRoute, r->Strategy, sizeof r->Strategy);
    r->iQuantity = t.nQuantity;
    r->iCommissionType = t.nCommissionType;
    r->iOrderType = (unsigned char)t.cOrderType;
    PutZ(r->szOrderType, t.cOrderType == '1' ? "MKT" : "LMT");
    r->iTimeInForce = (unsigned char)t.cTimeInForce;
    r->iExpirationType = (unsigned char)t.cExpirationType;
    PutZ(r->szTimeInForce, OmsTimeInForceName(r->iTimeInForce, r->iExpirationType, r->szRoute));
    Put(r->szShortSellCode, t.szShortSaleCode);
    Put(r->szCommission, t.szCommission);
    switch (t.nCommissionType) {
    case 0: PutZ(r->szCommissionType, "Fixed"); break;
    case 1: PutZ(r->szCommissionType, "Per Share"); break;
    case 2: PutZ(r->szCommissionType, "Percent"); break;
    default: break;
    }
    // Only top orders get a total, based on executed shares. With 500 executed at 20.00, a
    // per-share 0.01 gives 5.00 and a percent value of 2 gives 500 * 20 * 2 * 0.01 = 200. A fixed
    // value is taken as it stands.
    if (!r->iParentOrderNo && t.nCommissionType >= 0 && t.nCommissionType <= 2) {
        double c = atof(r->szCommission);
        if (t.nCommissionType == 1) c *= o->Executed.nExecuted;
        else if (t.nCommissionType == 2) c *= o->Executed.nExecuted * o->Executed.dAverage * 0.01;
        r->fTotComm = (float)c;
    }
    ActionText(r, t.cSide, t.cShortRestriction);
    r->fPrice = (float)atof(OmsFieldText(t.szPrice).c_str());
    std::string sym = OmsFieldText(t.szSymbol), suffix = OmsFieldText(t.szSuffix);
    if (!suffix.empty()) sym += "." + suffix;
    PutZ(r->szSymbol, sym.c_str());
    Put(r->szOrigin, t.szOrigin);
    const OmsStatusRec& s = o->Executed;
    r->iStatus = (unsigned char)s.cStatus;
    r->iCancelStatus = (unsigned char)s.cCancelStatus;
    r->iOpenShares = r->iTotalPending = s.nOpenQty;
    r->iRemainingShares = s.RemainingQty;
    r->iSharesExecuted = s.nExecuted;
    r->iLeaves = s.nLeaves;
    r->fAvgPriceExecuted = (float)s.dAverage;
    PutZ(r->szStatus, GetOmsStatusName(r->iStatus));
    PutZ(r->szCancelStatus, GetOmsStatusName(r->iCancelStatus));
    // While a replace is pending, the row also shows what was asked for. A replace field left at 0
    // means that value is unchanged; prices are compared as text, not as numbers.
    if (r->iCancelStatus == 'E') {
        if (const COmsDetail* p = FindPendingReplaceDetail(o)) {
            if (p->Msg.nOrderQty != r->iQuantity) r->iReplaceQuantity = p->Msg.nOrderQty;
            if (OmsFieldText(p->Msg.u169.szOrderPrice) != OmsFieldText(t.szPrice))
                r->fReplacePrice = (float)atof(OmsFieldText(p->Msg.u169.szOrderPrice).c_str());
        }
    }
    // Must follow GetOmsAlgoName, whose result in Strategy decides whether these fields are
    // filled.
    AlgoFields(r, t.nAlgoDuration, t.nAlgoRate, t.nAlgoMode, OmsFieldText(t.szAlgoStart), OmsFieldText(t.szAlgoEnd), UtcOffsetOf(o));
    r->ipcOrderPtr = o->hHandle;
    r->iOMSLockPtr = (int32_t)o->Handling.dwLock;
    r->iKdUpdatePtr = hListener;
}

void FormatOmsDetailRow(const COmsDetail* d, OMSREC* r) {
    memset(r, 0, sizeof *r);
    if (!d) return;
    const OmsMessageRec& m = d->Msg;
    const COmsOrder* owner = d->Order();
    r->iOrderNo = (int32_t)d->Id.nOrderNo;
    r->iParentOrderNo = (int32_t)d->Id.nParentOrderNo;
    Put(r->szAccount, d->Id.szAccount);
    Put(r->szDomain, d->Id.szDomain);
    // User, trader and KD order number come from the parent order when there is one, so a child's
    // details show the parent's names.
    const COmsOrder* who = owner->pParentOrder ? owner->pParentOrder : owner;
    Put(r->szUser, who->Names.szUser);
    Put(r->szTrader, who->Handling.szTrader);
    Put(r->szKDOrderNo, who->Aux.szKdOrderNo);
    Put(r->szShortSellCode, m.szShortSaleCode);
    ActionText(r, m.cSide, m.cShortRestriction);
    Put(r->szCLOrderNo, m.Names.szClOrdId);
    Put(r->szOrigin, m.szOrigin);
    PutZ(r->szEntryDT, UtcToLocalTimestamp(OmsFieldText(m.szTime).c_str(), UtcOffsetOf(d)));
    r->iOrderType = (unsigned char)m.cOrderType;
    PutZ(r->szOrderType, m.cOrderType == '1' ? "MKT" : "LMT");
    r->iTimeInForce = (unsigned char)m.cTimeInForce;
    r->iExpirationType = (unsigned char)m.cExpirationType;
    r->iStatus = m.bStatus;
    char buf[24];
    PutZ(r->szStatus, GetOmsDetailStatusName(m.bStatus, buf));
    r->iSharesExecuted = m.nFillQty;
    r->fAvgPriceExecuted = (float)m.Status.dAverage;
    r->iLeaves = m.Status.nLeaves;
    r->iOpenShares = m.Status.nOpenQty;
    r->iRemainingShares = m.Status.RemainingQty;
    // When the detail has a counterpart, the counterpart's flags and fill quantity decide between
    // Held and Report; otherwise the detail's own do. A held fill counts as 0 shares reported.
    const COmsDetail* c = FindCounterpartDetail(d);
    const OmsMessageRec& decides = c ? c->Msg : m;
    if (decides.dwFlags & OMS_MSG_HELD) {
        PutZ(r->szType, "Held");
        r->iType = 1024;
        r->iSharesReported = 0;
    } else {
        PutZ(r->szType, "Report");
        r->iType = 0;
        r->iSharesReported = decides.nFillQty;
    }
    // The exec type splits three ways: 0 marks a request, 1 to 127 a character code, and 128 up
    // matches neither test and so reaches the last branch below. The cast keeps high codes from
    // turning negative where char is signed.
    bool bAscii = m.cExecType != 0 && (unsigned char)m.cExecType < 128;
    bool bRequest = m.cExecType == 0;
    if (((m.cKind == 'D' || m.cKind == 'G') && bRequest) || (m.cKind == '8' && bAscii)) {
        r->fPrice = (float)atof(OmsFieldText(m.u169.szOrderPrice).c_str());
        r->iQuantity = m.nOrderQty;
        Put(r->szSymbol, m.szSymbol);
        if (r->iParentOrderNo) Put(r->szRoute, m.szChildRoute);
        else Put(r->szRoute, m.szRoute);
    } else if ((m.cKind == 'F' && bRequest) || (m.cKind == '9' && bAscii)) {
        // A cancel and its reject carry no price, quantity, symbol or route.
    } else {
        r->fPrice = (float)atof(OmsFieldText(m.szFillPrice).c_str());
        r->iQuantity = m.nOrderQty;
        std::string sym = OmsFieldText(m.szSymbol), suffix = OmsFieldText(m.szSuffix);
        // The limit of 30 leaves room for the dot and the NUL in the 32-byte symbol: 28 + 2 + 1 +
        // 1 = 32. If it does not fit, the suffix is dropped whole instead of being cut.
        if (!suffix.empty() && sym.size() + suffix.size() <= 30) sym += "." + suffix;
        PutZ(r->szSymbol, sym.c_str());
    }
    // Waits until the route is set, because code '3' is named by route.
    PutZ(r->szTimeInForce, OmsTimeInForceName(r->iTimeInForce, r->iExpirationType, r->szRoute));
    GetOmsAlgoName(m.nAlgoCode, r->szRoute, r->Strategy, sizeof r->Strategy);
    AlgoFields(r, m.nAlgoDuration, m.nAlgoRate, m.nAlgoMode, OmsFieldText(m.szAlgoStart), OmsFieldText(m.szAlgoEnd), UtcOffsetOf(d));
    r->ipcOrderPtr = d->hHandle;
    r->iOMSLockPtr = m.wSeq;
}

// These tests expect an order row. In a detail row iStatus is a byte code, where Pending New is 10
// and not 'A'. An empty trader rules out confirm, reject, release and report alike.
bool OmsRowCanConfirm(const OMSREC& r) {
    return r.szTrader[0] && (r.iStatus == 'A' || r.iCancelStatus == 'E' || r.iCancelStatus == '6');
}
bool OmsRowCanReject(const OMSREC& r) {
    return r.szTrader[0] && (r.iStatus == '0' || r.iStatus == '1' || r.iCancelStatus == '6' || r.iCancelStatus == 'E');
}
bool OmsRowCanRelease(const OMSREC& r) { return r.szTrader[0] != 0; }
// True only while some executed shares are still unreported: 300 of 500 passes, 500 of 500 does
// not.
bool OmsRowCanReport(const OMSREC& r) { return r.szTrader[0] && r.iSharesReported < r.iSharesExecuted; }
bool OmsRowCanTakeLinks(const OMSREC& r) {
    // strchr also finds the terminating NUL, so a status of 0 would count as listed; 'x' stands in
    // for it and lets such a row pass.
    return r.iParentOrderNo == 0 && !strchr("3489C", r.iStatus ? r.iStatus : 'x');
}

// Looks the order up by handle, so a handle that finds no order gives false.
bool IsOmsOrderKind8(uint32_t hOrder) {
    const COmsOrder* o = static_cast<const COmsOrder*>(FindOmsNode(hOrder, OMS_KIND_ORDER));
    return o && o->Terms.wKind == 8;
}

// Only adds flags, never clears them. A mask of 3 hides the column in both tables, a mask of 2 in
// the detail table alone.
uint32_t OmsColumnFlags(int nMask, int nTableBit, uint32_t dwFlags) {
    if (nMask & nTableBit) dwFlags |= 0x800 | 0x1000;
    return dwFlags;
}
