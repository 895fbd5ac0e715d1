/*
 * Links the legs of a multi-leg spread order to their parent and builds the parent's one-line leg
 * text. BuildPosiComplex takes each complex trade update, keeps the spread order list and joins
 * the order records. Once every leg counted in the parent's symbol is present, BuildMaserLeg
 * writes the text, refreshes the open order tables and publishes an event. When a leg's option
 * data is late, OnChildOrderRec finishes the parent from a watcher. BuildPendingCommon turns a
 * record into a table row. The paths share the g_Kdf order and string store and the QBuf and QExt
 * symbol arrays.
 */
#include "portfolio/ComplexOrders.h"

#include <ctype.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/OrderHost.h"
#include "options/SpreadTemplates.h"
#include "orders/ConfirmKinds.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioOptions.h"
#include "portfolio/PortfolioRows.h"
#include "portfolio/PortfolioRowsBuild.h"
#include "portfolio/RecordText.h"
#include "portfolio/SpreadOrders.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"

namespace {

const char kSource[] = "src\\ComplexOrders";
// Shared fallback for null text pointers. It has static storage, so a table row may hold the
// pointer after the function that filled it has returned.
const char kEmpty[] = "";

void KdfLog(int nLine, const char* pszText, int nCode) { LogKdfFailure(kSource, nLine, pszText, nCode); }

const char* Text(const char* p) { return p ? p : kEmpty; }

// The symbol text of a quote record, ended.
std::string SymbolOf(int nIndex)
{
    if (!IsSymbolIndex(nIndex))
        return std::string();
    // The symbol field has a fixed width and may be full with no terminator, so the length is
    // bounded by the field size rather than taken with strlen.
    const tdQBufRec& q = QBuf[nIndex];
    return std::string(q.szSymbol, strnlen(q.szSymbol, sizeof q.szSymbol));
}

// An index out of range or an absent QExt gives 0 instead of reading the array, so callers can
// pass an order's symbol index unchecked.
int ProductKind(int nIndex) { return IsSymbolIndex(nIndex) && QExt ? QExt[nIndex].eProductType : 0; }
bool IsOptionLeg(int nIndex) { return ProductKind(nIndex) == PRODUCTTYPE_OPTION; }
bool OptionDataArrived(int nIndex)
{
    // Both data blocks must have arrived: the mask is compared with both bits, because a plain
    // non-zero test would accept a leg with only one of them.
    return IsSymbolIndex(nIndex) && (QBuf[nIndex].cOptionDataDone & (OPTD_DATA1 | OPTD_DATA2)) == (OPTD_DATA1 | OPTD_DATA2);
}

// The complex orders' own requester of option data (the feed numbers its requesters).
intptr_t OptionDataRequester()
{
    // Only the address matters. A function static keeps one address for the life of the process
    // and shares it with no other object, which makes it a unique requester id.
    static const char s_cRequester = 0;
    return reinterpret_cast<intptr_t>(&s_cRequester);
}

// Clears the record before reading, so after a failure the caller holds no stale links. A negative
// code and KDF_ERR_FAIL both count as failure and are logged here, so callers just return.
bool ReadOrder(int nId, KDF_ORDER_REC* p)
{
    memset(p, 0, sizeof *p);
    int rc = g_Kdf.GetOrderRec(nId, p);
    if (rc < 0 || rc == KDF_ERR_FAIL) {
        KdfLog(__LINE__, "KDF_ORDER_REC ERROR*** ", rc);
        return false;
    }
    return true;
}

std::string Upper(const char* p)
{
    // Text() turns null into an empty string here, as std::string must not be built from null. The
    // cast to unsigned char below is needed because toupper is undefined for negative char values.
    std::string s(Text(p));
    for (char& c : s)
        c = (char)toupper((unsigned char)c);
    return s;
}

// The spread is the user's own: the record's user, account and domain are the login's (in
// capitals), or the account is one the login may trade.
bool IsOwnSpread(const char* pszUser, const char* pszAccount, const char* pszDomain)
{
    // User, account and domain must all match for this test to pass; if one differs, the spread
    // can still count as own through its account alone.
    if (Upper(pszUser) == Upper(GetLoginUser()) && Upper(pszAccount) == Upper(GetLoginAccount()) &&
        Upper(pszDomain) == Upper(GetLoginDomain()))
        return true;
    return OrderIsAccountTradable(pszAccount);
}

// Copies the user's complex template "<symbol>.dat" to "~<parent>-<domain>.dat" unless that
// copy exists. Both names come from the order server: only bare file names of the current
// folder are used; any other copies nothing.
void CopySpreadTemplate(const char* pszSymbol, const char* pszParent, const char* pszDomain)
{
    char szFrom[64], szTo[160];
    // snprintf returns the length the full text would have had, so a result of at least the buffer
    // size means the name was cut. A cut name could point at a different file, so nothing is
    // copied. Parent 123 in domain DOM gives "~123-DOM.dat".
    if (snprintf(szFrom, sizeof szFrom, "%s.dat", pszSymbol) >= (int)sizeof szFrom ||
        snprintf(szTo, sizeof szTo, "~%s-%s.dat", pszParent, pszDomain) >= (int)sizeof szTo)
        return;
    if (!IsBareFileName(szFrom) || !IsBareFileName(szTo)) {
        LogEvent("Spread template copy refused: %s to %s", szFrom, szTo);
        return;
    }
    // TRUE makes the call fail when the target exists, so a copy made earlier is kept and repeated
    // updates of the same parent do no harm.
    CopyFileA(szFrom, szTo, TRUE);
}

// Counts the parent's legs from its first leg along the next-leg links; stops past nMax, at a
// failed read and (bStopAtMissingData) at an option leg whose data has not arrived. -1 when
// stopped early.
int CountLegs(const KDF_ORDER_REC& parent, int nMax, bool bStopAtMissingData)
{
    // Callers compare the result with the expected leg count. With nMax 2 and a third leg linked,
    // the walk stops and returns 3, so that test fails just as it does for -1.
    int nCount = 0;
    // The guard bounds the walk by the number of orders in the store, so links that form a ring
    // cannot loop forever. It is at least 1, so that a first leg is still looked at.
    int nGuard = g_Kdf.GetOrderCount();
    if (nGuard < 1)
        nGuard = 1;
    // The link fields depend on the record's role: in a parent nFamilyLink1 is the first leg, in a
    // leg nFamilyLink1 is the parent and nFamilyLink2 the next leg. Zero or less ends the chain.
    for (int nLeg = parent.nFamilyLink1; nLeg > 0 && nGuard-- > 0;) {
        KDF_ORDER_REC leg;
        if (!ReadOrder(nLeg, &leg))
            return -1;
        if (bStopAtMissingData && IsOptionLeg(leg.nSymbolIndex) && !OptionDataArrived(leg.nSymbolIndex))
            return -1;
        if (++nCount > nMax)
            return nCount;
        nLeg = leg.nFamilyLink2;
    }
    return nCount;
}

// Gives the parent's symbol the note text and both note marks of one of its legs. Either index
// being invalid makes it a no-op.
void CopyMasterLegToSymbol(int nFromIndex, int nToIndex)
{
    if (!IsSymbolIndex(nFromIndex) || !IsSymbolIndex(nToIndex))
        return;
    const tdQBufRec& from = QBuf[nFromIndex];
    // One byte more than the field, leaving room for a terminator when the note fills its whole
    // width.
    char szNote[sizeof from.szNote + 1];
    CutField(szNote, from.szNote, sizeof from.szNote);
    SetSymbolNote(nToIndex, szNote, from.cNoteA, from.cNoteB);
    // Comes after SetSymbolNote, so that subscribers who look at the symbol on this notice find
    // the new note.
    NotifyQuoteSubscribers(SymbolOf(nToIndex).c_str(), 0);
}

// The parent's row in one order table: its leg information and underlyer refreshed from the
// first leg, the legs gathered under it while single-line spreads are on, the row written back.
// pszMissing is the line a failed read of the first leg logs for this place. False when the
// parent has no first leg (the caller's view is left then).
bool RefreshParentRowIn(HWND hTable, int nTableId, const KDF_ORDER_REC& parent, const char* pszMissing)
{
    tdWinTableRec* t = WtFromWindow(hTable);
    // The row length tells which of the two record layouts the table holds. A window without a
    // table gives 0 and ends here with true, which lets the caller go on to its other views.
    const int cbRow = t ? WtGet(t, WT_ROW_LENGTH, 0, nullptr) : 0;
    if (cbRow != (int)sizeof(PENDINGREC1) && cbRow != (int)sizeof(ORDERSREC1))
        return true;
    std::vector<unsigned char> buf((size_t)cbRow);
    for (int nPos = 0, n = WtGet(t, WT_ROW_DISPLAYED, 0, nullptr); nPos < n; ++nPos) {
        if (WtDo(t, WT_ROW_READAT, nPos, buf.data()) < 0)
            continue;
        // Both row layouts are handled through this common head, which the code takes to lie at
        // the start of each. It is copied out, changed and copied back, so the rest of the row's
        // bytes go back as they were read.
        tdOrderRowCommon c;
        memcpy(&c, buf.data(), sizeof c);
        if (c.iOrderId != parent.nOrderId)
            continue;
        InternMasterLegTexts(&parent, c.apszLegInfo, 6);
        if (parent.nFamilyLink1 <= 0) {
            KdfLog(__LINE__, "KDF_ORDER_REC  iFirstChild <= 0  ERROR*** ", parent.nFamilyLink1);
            return false;
        }
        KDF_ORDER_REC leg;
        memset(&leg, 0, sizeof leg);
        int rc = g_Kdf.GetOrderRec(parent.nFamilyLink1, &leg);
        if (rc < 0 || rc == KDF_ERR_FAIL) {
            LogEvent(pszMissing, parent.nFamilyLink1);
            KdfLog(__LINE__, "KDF_ORDER_REC ERROR*** ", rc);
        } else {
            // Set only after a good read; when the first leg cannot be read, the row keeps the
            // underlyer it already had.
            c.pszUnderlyer = InternMasterLeg(leg.nSymbolIndex);
        }
        const std::string symbol = c.pszSymbol ? c.pszSymbol : SymbolOf(parent.nSymbolIndex);
        // A parent order names itself as its parent, so equal numbers identify it. The symbol
        // prefix and the presence of leg texts are the other two signs accepted below.
        const bool bParentRow = strncmp(Text(parent.pszParentOrderNo), parent.szOrderNo, sizeof parent.szOrderNo) == 0;
        int32_t nParentRow = 0;
        // iParentRow lies outside the common head and at a different offset in each layout, so the
        // offset is picked by row length. memcpy avoids reading an int from a byte buffer through
        // a cast pointer.
        memcpy(&nParentRow, buf.data() + (cbRow == (int)sizeof(PENDINGREC1) ? offsetof(PENDINGREC1, iParentRow) : offsetof(ORDERSREC1, iParentRow)),
               sizeof nParentRow);
        // Legs are gathered only if one of the three parent signs holds, single-line spreads are
        // on, the status code is below 2 and the row's own iParentRow is negative.
        const bool bHasLegs = c.apszLegInfo[0] && *c.apszLegInfo[0];
        if ((bParentRow || symbol[0] == '~' || bHasLegs) && g_PortfolioOptions.bSingleLineSpreads && c.nStatusCode < 2 &&
            nParentRow < 0)
            GroupLegRowsUnderParent(parent.nOrderId, nPos, nTableId, symbol.c_str());
        memcpy(buf.data(), &c, sizeof c);
        WtDo(t, WT_ROW_WRITEAT, nPos, buf.data());
        return true;
    }
    return true;
}

// Every open view that shows the parent's row: the Portfolio window's Pending Orders and Orders
// pages, the Pending Orders and Orders windows and the account monitor's two tables.
void RefreshParentRows(const KDF_ORDER_REC& parent)
{
    struct Place {
        int nViewType, nTableId;
        // Used as a printf format by RefreshParentRowIn, so each text must hold exactly one %d,
        // for the first leg's order id.
        const char* pszMissing;
    };
    static const Place kPlaces[] = {
        {VT_PORTFOLIO, PORT_TABLE_PENDING, "Error BuildMaserLeg child not loaded %d"},
        {VT_PORTFOLIO, PORT_TABLE_ORDERS, "Error BuildMaserLeg 1st child not loaded %d"},
        {VT_PENDING, PORT_TABLE_PENDING, "Error BuildMaserLeg 1st child(2) not loaded %d"},
        {VT_ORDERS, PORT_TABLE_ORDERS, "Error BuildMaserLeg 1st child(3) not loaded %d"},
        {VT_ACCMON, PORT_TABLE_ORDERS, "Error BuildMaserLeg 1st child(4) not loaded %d"},
        {VT_ACCMON, PORT_TABLE_PENDING, "Error BuildMaserLeg 1st child(5) not loaded %d"},
    };
    for (const Place& p : kPlaces) {
        std::vector<HWND> views;
        HWND ah[64];
        // The host callback may be unset, which counts as no views. The loop is also capped at 64,
        // so a larger returned count cannot run past the array.
        int n = g_Host.pfnGetViewsOfType ? g_Host.pfnGetViewsOfType(ah, p.nViewType, 64) : 0;
        for (int i = 0; i < n && i < 64; ++i)
            views.push_back(ah[i]);
        // The Portfolio window is found without a registry too.
        if (p.nViewType == VT_PORTFOLIO)
            for (HWND h : {FindPortfolioAnalysis(), FindPortfolioWindow()})
                if (h && std::find(views.begin(), views.end(), h) == views.end())
                    views.push_back(h);
        // A false result ends only the loop over this place's views; the remaining entries of
        // kPlaces are still visited.
        for (HWND h : views)
            if (h && IsWindow(h))
                if (HWND hTable = FindPageTable(h, p.nTableId))
                    if (!RefreshParentRowIn(hTable, p.nTableId, parent, p.pszMissing))
                        break;
    }
}

void AppendF(std::string& s, const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
void AppendF(std::string& s, const char* pszFormat, ...)
{
    // The limit is 127 characters per call, not for the whole text; a longer piece is cut. Text of
    // unknown length is better added with += directly.
    char sz[128];
    va_list ap;
    va_start(ap, pszFormat);
    vsnprintf(sz, sizeof sz, pszFormat, ap);
    va_end(ap);
    s += sz;
}

// The value after "name=" up to the next '|', cut to the buffer.
void TagAfter(const char* pszText, const char* pszName, char* pszOut, size_t cch)
{
    // The output is emptied first, so a missing tag and an empty value look the same to the
    // caller: an empty string.
    pszOut[0] = 0;
    const char* p = strstr(pszText, pszName);
    if (!p)
        return;
    p += strlen(pszName);
    // The value ends at the bar or at the end of the text. From "PairID=77|StartTime=0930" the
    // name "PairID=" yields "77". A value too long for the buffer is cut to cch - 1 characters, so
    // cch must be at least 1.
    size_t n = strcspn(p, "|");
    if (n > cch - 1)
        n = cch - 1;
    memcpy(pszOut, p, n);
    pszOut[n] = 0;
}

} // namespace

// Returns the symbol's note as a string held by the store. A bad index or a failed add gives the
// shared empty string, so the result is never null and can go straight into a row.
const char* InternMasterLeg(int nIndex)
{
    if (!IsSymbolIndex(nIndex))
        return kEmpty;
    char szNote[sizeof QBuf[0].szNote + 1];
    CutField(szNote, QBuf[nIndex].szNote, sizeof QBuf[nIndex].szNote);
    const char* p = kEmpty;
    int rc = g_Kdf.AddString(IDF_P_MASTER_LEG, szNote, &p);
    if (rc < 0) {
        KdfLog(__LINE__, "Kdf.AddString failed to add IDF_P_MASTER_LEG", rc);
        return kEmpty;
    }
    return p ? p : kEmpty;
}

// Slot 0 gets the whole text and the following slots one leg each; the return value is the number
// of slots used. "A | B" fills slots 0 to 2 with "A | B", "A" and "B" and returns 3. With the six
// slots the rows have, a sixth leg appears only in slot 0.
int InternMasterLegTexts(const KDF_ORDER_REC* pOrder, const char** apszSlots, int nSlots)
{
    if (!apszSlots || nSlots <= 0)
        return 0;
    // All slots are set before any early return for a missing text, so old leg texts do not linger
    // in a reused row and no slot is null.
    for (int i = 0; i < nSlots; ++i)
        apszSlots[i] = kEmpty;
    if (!pOrder || !pOrder->pszMasterLeg || !*pOrder->pszMasterLeg)
        return 0;
    const std::string whole = pOrder->pszMasterLeg;
    auto intern = [&](int nSlot, const std::string& text) {
        const char* p = kEmpty;
        int rc = g_Kdf.AddString(IDF_P_MASTER_LEG, text.c_str(), &p);
        if (rc < 0)
            KdfLog(__LINE__, "Kdf.AddString failed to add IDF_P_MASTER_LEG", rc);
        else if (p)
            apszSlots[nSlot] = p;
    };
    intern(0, whole);
    int nSlot = 1;
    for (size_t nFrom = 0; nSlot < nSlots; ++nSlot) {
        size_t nBar = whole.find(" | ", nFrom);
        intern(nSlot, whole.substr(nFrom, nBar == std::string::npos ? std::string::npos : nBar - nFrom));
        if (nBar == std::string::npos) {
            ++nSlot;
            break;
        }
        // Skips the three characters of the " | " separator, which must stay the same as the one
        // BuildMaserLeg writes between legs.
        nFrom = nBar + 3;
    }
    return nSlot;
}

// Reads the leg count from behind the last underscore: "AB_C_4" gives 4. No underscore or a null
// symbol gives -1, which callers take as not a complex symbol; a suffix that does not start with a
// number gives 0.
int ComplexLegCount(const char* pszSymbol)
{
    const char* p = pszSymbol ? strrchr(pszSymbol, '_') : nullptr;
    if (!p)
        return -1;
    return atoi(p + 1);
}

const char* LegCodeText(int nAction, char cClosing)
{
    bool bClose = cClosing == 'C';
    if (nAction == 1)
        return bClose ? "BC " : "BO ";
    if (nAction == 3 && !bClose)
        return "SO ";
    if (nAction == 2 && bClose)
        return "SC ";
    return "?? ";
}

// Handles one update of a parent or leg and returns 0 on every path, so the result says nothing
// about success. The order record is changed in place, and for a leg it is also written back to
// the store. Updates without the complex flag are ignored.
int BuildPosiComplex(const tdBigTradeRec* pTrade, int, KDF_ORDER_REC* pOrder)
{
    if (!pTrade || !pOrder || !(pTrade->bBigOrderFlags & BIG_ORDER_COMPLEX))
        return 0;
    const tdTradeRec& t = pTrade->Trade;
    KDF_ORDER_REC& o = *pOrder;
    bool bParent = (pTrade->bBigOrderFlags & 0x20) != 0;
    char szSymbol[20], szParentNo[25], szLegNo[20], szUser[17], szAccount[17], szDomain[17];
    CutField(szSymbol, t.szSymbol, sizeof t.szSymbol);
    CutField(szParentNo, pTrade->szLinkOrderNo, sizeof pTrade->szLinkOrderNo);
    CutField(szLegNo, t.szOrderNo, sizeof t.szOrderNo);
    CutField(szUser, t.szUser, sizeof t.szUser);
    CutField(szAccount, t.szAccount, sizeof t.szAccount);
    CutField(szDomain, t.szDomain, sizeof t.szDomain);
    size_t nSymLen = strlen(szSymbol);
    bool bSpecial = szSymbol[0] == '~' || (nSymLen && szSymbol[nSymLen - 1] == '#');
    // The cast makes the status signed, so that a byte of 0xFE reads as -2, the value tested
    // below.
    int nState = (int8_t)t.bStatus;

    // 1. Ownership: a spread the list does not know names only its parent.
    SpreadOrderEntry e;
    memset(&e, 0, sizeof e);
    CutField(e.szParentOrderNo, szParentNo, sizeof szParentNo);
    bool bKnown = !bSpecial && FindSpreadOrderEntry(&e);
    if (!bSpecial && !bKnown) {
        // Even for an unknown spread the parent number goes into the record, since the linking
        // step further down relies on it. The spread order list is left unchanged.
        if (szParentNo[0]) {
            int rc = g_Kdf.AddString(IDF_P_PARENT_ORDERNO, szParentNo, &o.pszParentOrderNo);
            if (rc < 0)
                KdfLog(__LINE__, "Kdf.AddString failed IDF_P_PARENT_ORDERNO", rc);
        }
    } else {
        // 2. The spread order list.
        bool bCancelPending = (t.bAlgoFlags & TRADE_UPD_CANCEL_REQUESTED) != 0;
        // The key joins parent number and domain, as in "123-DOM", so equal order numbers from
        // different domains stay separate entries.
        char szKey[128];
        snprintf(szKey, sizeof szKey, "%s-%s", szParentNo, szDomain);
        bool bTradable = OrderIsAccountTradable(szAccount);
        // State -2 enters here for any account, states 0 and 1 only for a tradable one. State 1 on
        // an account that is not tradable falls through to the second branch, which takes 0 to 4
        // and 8. Other states leave the list alone.
        if (nState == -2 || (bTradable && (nState == 0 || nState == 1))) {
            if (!bCancelPending) {
                bool bAdd = true;
                bool bOwn = IsOwnSpread(szUser, szAccount, szDomain);
                if (bParent) {
                    if (bOwn && IsOwnSpreadTemplate(szSymbol)) {
                        CutField(e.szComplexOrderId, szSymbol, sizeof szSymbol);
                        CopySpreadTemplate(szSymbol, szParentNo, szDomain);
                    }
                    // A parent already listed is not added twice, but e keeps the complex id set
                    // above, so the order record still receives it below.
                    if (FindSpreadOrderKey(szKey))
                        bAdd = false;
                } else {
                    SpreadOrderEntry probe = e;
                    FindSpreadOrderEntry(&probe);
                    CutField(e.szLegOrderNo, szLegNo, sizeof szLegNo);
                }
                CutField(e.szKey, szKey, sizeof szKey);
                e.bOwner = bOwn ? 1 : 0;
                if (bAdd)
                    AddSpreadOrderEntry(&e);
            }
        } else if (nState >= 0 && (nState <= 4 || nState == 8)) {
            CutField(e.szKey, szKey, sizeof szKey);
            SpreadOrderEntry byLeg;
            memset(&byLeg, 0, sizeof byLeg);
            CutField(byLeg.szLegOrderNo, szLegNo, sizeof szLegNo);
            // A parent is looked up by its key, a leg by its own order number, because all legs of
            // one spread share the same key. A pending cancel holds back only a parent here.
            bool bSkip = bParent ? (bCancelPending || FindSpreadOrderKey(szKey)) : FindSpreadOrderEntry2(&byLeg);
            if (!bSkip) {
                if (!bParent)
                    CutField(e.szLegOrderNo, szLegNo, sizeof szLegNo);
                if (!e.szComplexOrderId[0])
                    e.bOwner = IsOwnSpread(szUser, szAccount, szDomain) ? 1 : 0;
                AddSpreadOrderEntry(&e);
            }
        }
        if (e.szComplexOrderId[0]) {
            int rc = g_Kdf.AddString(IDF_P_COMPLEX_ORDERNO, e.szComplexOrderId, &o.pszComplexOrderNo);
            if (rc < 0)
                KdfLog(__LINE__, "Kdf.AddString failed IDF_P_COMPLEX_ORDERNO", rc);
        }
        if (szParentNo[0]) {
            int rc = g_Kdf.AddString(IDF_P_PARENT_ORDERNO, szParentNo, &o.pszParentOrderNo);
            if (rc < 0)
                KdfLog(__LINE__, "Kdf.AddString failed IDF_P_PARENT_ORDERNO", rc);
        }
    }

    // 4. The family links and the master-leg text.
    if (o.nOrderId <= 0)
        return 0;
    // The parent's text is built once: a record that already has one is left alone. Otherwise the
    // child links are resolved before CountLegs, which walks them from the first leg. If legs are
    // still missing, the last leg to arrive completes the text instead.
    if (bParent) {
        if (o.pszMasterLeg && *o.pszMasterLeg)
            return 0;
        int rc = g_Kdf.ResolveChildLinks(o.nOrderId, &o);
        if (rc < 0)
            KdfLog(__LINE__, "BuildPosiComplex looking for parent order.", rc);
        int nLegs = ComplexLegCount(szSymbol);
        if (nLegs >= 0 && CountLegs(o, nLegs, false) == nLegs)
            BuildMaserLeg(&o);
        return 0;
    }
    if (!o.pszParentOrderNo || !*o.pszParentOrderNo) {
        int rc = g_Kdf.AddString(IDF_P_PARENT_ORDERNO, szParentNo, &o.pszParentOrderNo);
        if (rc < 0)
            KdfLog(__LINE__, "Kdf.AddString failed IDF_P_PARENT_ORDERNO", rc);
    }
    // The leg is linked before its record is written, and both come before the parent is read, so
    // that the count below can include this leg.
    g_Kdf.NewChildOrder(o.nOrderId, &o);
    int rc = g_Kdf.WriteOrderRec(o.nOrderId, &o);
    if (rc < 0) {
        KdfLog(__LINE__, "BuildPosiComplex writing orderid.", rc);
        return 0;
    }
    if (o.nFamilyLink1 <= 0)
        return 0; // the parent has not arrived: it links its legs when it does
    KDF_ORDER_REC parent;
    if (!ReadOrder(o.nFamilyLink1, &parent))
        return 0;
    CopyMasterLegToSymbol(o.nSymbolIndex, parent.nSymbolIndex);
    int nSym = o.nSymbolIndex;
    // A leg that is not an option needs no further data. For an option leg the text needs
    // expiration, strike and put or call, so the parent is completed only when the data of all its
    // option legs is there.
    if (!IsOptionLeg(nSym) || OptionDataArrived(nSym)) {
        int nLegs = ComplexLegCount(SymbolOf(parent.nSymbolIndex).c_str());
        if (nLegs >= 0 && !(parent.pszMasterLeg && *parent.pszMasterLeg) && CountLegs(parent, nLegs, true) == nLegs)
            BuildMaserLeg(&parent);
    } else {
        // The leg's option data is asked for once (the feed keeps which blocks were asked for);
        // the watcher finishes the parent when it arrives.
        RequestKdOptionSymbolData(OptionDataRequester(), nSym);
        RequestKdOptionSymbolData2(OptionDataRequester(), nSym);
        // A leg can be updated several times while its data is pending; the lookup prevents a
        // second registration. The arguments must match those OnChildOrderRec removes by: 1, the
        // leg's order id and the symbol index.
        if (FindLevel2Watcher(nSym, OnChildOrderRec, (intptr_t)OnChildOrderRec, 1, o.nOrderId, nSym) < 0)
            AddLevel2Watcher(nSym, OnChildOrderRec, (intptr_t)OnChildOrderRec, 1, o.nOrderId, nSym);
    }
    return 0;
}

int __cdecl OnChildOrderRec(intptr_t, int, int nLegId, int nSymbolIndex)
{
    // Until the expiration is known the watcher stays registered, so a later notice tries again.
    if (!IsSymbolIndex(nSymbolIndex) || !QExt || QExt[nSymbolIndex].nExpiration == 0)
        return 0;
    if (nLegId <= 0) {
        KdfLog(__LINE__, "KDF_ORDER_REC  stChildRec <= 0  ERROR*** ", nLegId);
        return 0;
    }
    KDF_ORDER_REC leg, parent;
    if (!ReadOrder(nLegId, &leg))
        return 0;
    if (leg.nFamilyLink1 <= 0) {
        KdfLog(__LINE__, "KDF_ORDER_REC  stChildRec.iParentRec <= 0  ERROR*** ", leg.nFamilyLink1);
        return 0;
    }
    if (!ReadOrder(leg.nFamilyLink1, &parent))
        return 0;
    // Removed only after leg and parent were both read, so a failed read leaves the watcher in
    // place. From here on it is no longer needed: if another leg still lacks data, that leg's own
    // watcher finishes the parent.
    RemoveLevel2Watcher(nSymbolIndex, OnChildOrderRec, (intptr_t)OnChildOrderRec, 1, nLegId, nSymbolIndex);
    int nLegs = ComplexLegCount(SymbolOf(parent.nSymbolIndex).c_str());
    if (nLegs < 0 || (parent.pszMasterLeg && *parent.pszMasterLeg))
        return 0;
    if (CountLegs(parent, nLegs, true) == nLegs)
        BuildMaserLeg(&parent);
    return 0;
}

// Builds the text leg by leg in link order, stores it in the parent and announces the change.
// Callers first check that all legs are linked. A bought leg of 10 under a parent of 5, expiring
// 20250117 with strike 150, reads "BO 10 R:2 Jan5 150.00 C" when the symbol has no price format.
void BuildMaserLeg(KDF_ORDER_REC* pParent)
{
    if (!pParent)
        return;
    KDF_ORDER_REC& parent = *pParent;
    int nLegs = ComplexLegCount(SymbolOf(parent.nSymbolIndex).c_str());
    if (nLegs < 0)
        return;
    static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The text grows with its legs: a stock leg's symbol alone may take most of a line.
    std::string text;
    int nLeg = parent.nFamilyLink1;
    for (int i = 0; i < nLegs; ++i) {
        if (nLeg <= 0) {
            KdfLog(__LINE__, "KDF_ORDER_REC  iChildRecID <= 0  ERROR*** ", nLeg);
            break;
        }
        KDF_ORDER_REC leg;
        memset(&leg, 0, sizeof leg);
        int rc = g_Kdf.GetOrderRec(nLeg, &leg);
        if (rc < 0 || rc == KDF_ERR_FAIL) {
            LogEvent("Error BuildMaserLeg child not loaded %d", nLeg);
            KdfLog(__LINE__, "KDF_ORDER_REC ERROR*** ", rc);
        }
        if (i > 0)
            text += " | ";
        text += LegCodeText(leg.nAction, leg.cCancelFlag);
        AppendF(text, "%d R:", leg.nShares);
        // The ratio is leg shares per parent share in whole numbers, so 10 over 4 gives 2. A
        // parent with zero shares shows 0 instead of dividing by it.
        AppendF(text, "%d ", parent.nShares ? leg.nShares / parent.nShares : 0);
        if (!IsOptionLeg(leg.nSymbolIndex)) {
            AppendF(text, " %s (Cash)", SymbolOf(leg.nSymbolIndex).c_str());
        } else {
            ConfirmOptionFacts f;
            memset(&f, 0, sizeof f);
            ReadConfirmOptionFacts(leg.nSymbolIndex, &f);
            // The expiration is read as yyyymmdd: 20250117 / 100 is 202501, and % 100 leaves month
            // 1. The year keeps only its last digit, 5. A month outside 1 to 12 adds no name and
            // does not index the table.
            int nMonth = (f.nExpiration / 100) % 100;
            text += nMonth >= 1 && nMonth <= 12 ? kMonths[nMonth - 1] : "";
            AppendF(text, "%d ", (f.nExpiration / 10000) % 10);
            // The strike snapped to the symbol's price step and written in its price format.
            const int nFormat = static_cast<int>(SymbolPriceFormat(leg.nSymbolIndex));
            const double dStrike = RoundPriceToFormat(f.dStrike, nFormat);
            char szStrike[32];
            if (nFormat) WtFormatPrice(szStrike, dStrike, nFormat, 0, 0);
            else snprintf(szStrike, sizeof szStrike, "%.2f", dStrike);
            text += szStrike;
            AppendF(text, " %c", f.cPutCall ? f.cPutCall : ' ');
        }
        nLeg = leg.nFamilyLink2;
    }
    // The record must point at the store's string, because text is destroyed on return.
    int rc = g_Kdf.AddString(IDF_P_MASTER_LEG, text.c_str(), &parent.pszMasterLeg);
    if (rc < 0)
        KdfLog(__LINE__, "Kdf.AddString failed to add IDF_P_MASTER_LEG", rc);
    // The record is written before anything is refreshed, since RefreshSpreadOrderEntry gets only
    // the order id. If the write fails, neither the refreshes nor the event take place.
    rc = g_Kdf.WriteOrderRec(parent.nOrderId, &parent);
    if (rc < 0) {
        KdfLog(__LINE__, "BuildPosiComplex writing orderid.", rc);
        return;
    }
    RefreshSpreadOrderEntry(parent.nOrderId);
    RefreshParentRows(parent);
    KDF_TASK ev;
    memset(&ev, 0, sizeof ev);
    ev.nKind = 1;
    ev.nKey = parent.nOrderId;
    // Points at the caller's record, which on the leg paths is a local variable, so a receiver
    // must not keep the pointer after the publish call.
    ev.pData = &parent;
    g_Kdf.PublishKdfEvent(&ev);
}

// Takes three share counts off the order size; entries 0 and 1 are those the row shows as pending
// and executed. For 100 shares with 30, 40 and 10 in entries 0, 1 and 3 the result is 20.
int NonWorkingLeaves(const KDF_ORDER_REC& o) { return o.nShares - o.anTrade244[3] - o.anTrade244[0] - o.anTrade244[1]; }

// Overwrites only the fields whose tag is present with a value, so start and end times already
// taken from the order record stay otherwise.
void ApplyPairAlgoFields(const char* pszAlgo, tdOrderRowCommon* c)
{
    if (!pszAlgo || !c)
        return;
    char sz[28] = "";
    TagAfter(pszAlgo, "PairID=", sz, sizeof sz);
    // Copies all 28 bytes; sz was cleared at its declaration, so the bytes after the text are
    // zeros.
    if (sz[0])
        memcpy(c->szParentOrderId, sz, sizeof sz);
    // Holds four digits and the terminator: "StartTime=0930" is stored as the number 930.
    char szTime[5] = "";
    TagAfter(pszAlgo, "StartTime=", szTime, sizeof szTime);
    if (szTime[0])
        c->nStartTime = atoi(szTime);
    szTime[0] = 0;
    TagAfter(pszAlgo, "EndTime=", szTime, sizeof szTime);
    if (szTime[0])
        c->nExpTime = atoi(szTime);
}

// Returns 0 when the row is complete and -1 for null arguments or when a linked parent or first
// leg is missing or unreadable. In the latter case most fields are already filled. Text fields
// borrow the pointers of the order record, so those strings must outlive the row.
int BuildPendingCommon(const KDF_ORDER_REC* pOrder, PENDINGREC1* pRow)
{
    if (!pOrder || !pRow)
        return -1;
    const KDF_ORDER_REC& o = *pOrder;
    tdOrderRowCommon& c = pRow->Common;
    // Clears only the common part; the row's other fields, iParentRow among them, remain the
    // caller's business.
    memset(&c, 0, sizeof c);
    static const char kCancel[] = "Cancel";
    c.pszCancel = kCancel;
    c.iOrderId = o.nOrderId;
    c.anOrderNo[0] = o.nKeyHigh;
    c.anOrderNo[1] = o.nKeyLow;
    // The display order is low part first: low 123 and high 5 give "123-5", while anOrderNo holds
    // the high part first.
    snprintf(c.szOrderNo, sizeof c.szOrderNo, "%d-%d", o.nKeyLow, o.nKeyHigh);
    std::string symbol = SymbolOf(o.nSymbolIndex);
    c.pszSymbol = kEmpty;
    if (!symbol.empty())
        g_Kdf.AddString(IDF_P_SYMBOL, symbol.c_str(), &c.pszSymbol);
    c.pszAction = Text(o.pszAction);
    c.pszType = Text(o.pszOrderType);
    c.pszStatus = Text(o.pszOrderStatus);
    if (o.nType == 1)
        snprintf(c.szPrice, sizeof c.szPrice, "MKT");
    else
        snprintf(c.szPrice, sizeof c.szPrice, "%.2f", (double)o.fPrice);
    c.nShares = o.nShares;
    c.nPending = o.anTrade244[0];
    c.nExecuted = o.anTrade244[1];
    c.dAvgPrice = o.adTrade272[0];
    CutField(c.szLastTime, o.szTrade172, sizeof o.szTrade172);
    c.nStatusCode = o.nStatusCode;
    c.nActionCode = o.nAction;
    c.iSymId = o.nSymbolIndex;
    c.pszFullName = kEmpty;
    c.pszCurrency = kEmpty;
    if (IsSymbolIndex(o.nSymbolIndex) && QExt) {
        char szName[sizeof QExt[0].szCompanyName + 1];
        CutField(szName, QExt[o.nSymbolIndex].szCompanyName, sizeof QExt[o.nSymbolIndex].szCompanyName);
        if (szName[0])
            g_Kdf.AddString(IDF_P_SYMBOL_DESC, szName, &c.pszFullName);
    }
    c.nReservedShares = o.nDisplayShares;
    c.pszRoute = Text(o.pszEcnId);
    c.pszPref = Text(o.pszPrefMmid);
    c.pszUser = Text(o.pszUser);
    c.pszAccount = Text(o.pszAccount);
    c.pszAcctType = Text(o.pszAcctType);
    c.nBatch = o.nTrade404;
    // Only the first character is assigned in these flag texts; what follows it is zero from the
    // memset above.
    c.szAddLiquidity[0] = o.cRoutedFlag;
    c.szOverride[0] = o.cYesFlag;
    c.szClosingTrade[0] = o.cCancelFlag;
    c.nWorkOrderNo = o.nParentId;
    c.pszShortExempt = Text(o.pszShortExemptText);
    c.pszMmOrderId = Text(o.pszMmOrderId);
    c.pszStrategy = Text(o.pszText316);
    c.pszMode = Text(o.pszVaskMode);
    c.nStartTime = o.anTrade536[0];
    c.nExpTime = o.anTrade536[1];
    c.nRateLimit = o.anTrade536[2];
    c.pszComplexOrderId = Text(o.pszComplexOrderNo);
    c.pszComplexParentId = Text(o.pszParentOrderNo);
    c.nNonWorkingLeaves = NonWorkingLeaves(o);
    c.pszUnderlyer = kEmpty;
    for (const char*& p : c.apszLegInfo)
        p = kEmpty;

    // Pair orders take their parent id and times from the algo text and return before the spread
    // handling, so their leg texts and underlyer stay empty.
    if (o.bPairMarks & KDF_PM_PAIR) {
        ApplyPairAlgoFields(Text(o.pszAlgoData), &c);
        return 0;
    }
    const char* pszParentNo = Text(o.pszParentOrderNo);
    // Without an order number or a parent number the order belongs to no spread, and the underlyer
    // comes from its own symbol.
    if (!o.szOrderNo[0] || !*pszParentNo) {
        c.pszUnderlyer = InternMasterLeg(o.nSymbolIndex);
        return 0;
    }
    bool bIsParent = strncmp(o.szOrderNo, pszParentNo, sizeof o.szOrderNo) == 0 || symbol[0] == '~';
    if (bIsParent) {
        // A parent whose legs are not all there yet is a normal state, not an error. Its row stays
        // without leg texts until BuildMaserLeg refreshes the open tables.
        if (!o.pszMasterLeg || !*o.pszMasterLeg)
            return 0;
        InternMasterLegTexts(&o, c.apszLegInfo, 6);
        if (o.nFamilyLink1 <= 0) {
            KdfLog(__LINE__, "KDF_ORDER_REC  iFirstChild <= 0  ERROR*** ", o.nFamilyLink1);
            return -1;
        }
        KDF_ORDER_REC first;
        if (!ReadOrder(o.nFamilyLink1, &first))
            return -1;
        c.pszUnderlyer = InternMasterLeg(first.nSymbolIndex);
        CopyMasterLegToSymbol(first.nSymbolIndex, o.nSymbolIndex);
        return 0;
    }
    // For a leg the link now means the parent. The leg's note is passed on to the parent's symbol,
    // the same direction as in the parent branch above, so either row can bring the parent's note
    // up to date.
    c.pszUnderlyer = InternMasterLeg(o.nSymbolIndex);
    if (o.nFamilyLink1 <= 0) {
        KdfLog(__LINE__, "KDF_ORDER_REC  iParentRec <= 0  ERROR*** ", o.nFamilyLink1);
        return -1;
    }
    KDF_ORDER_REC parent;
    if (!ReadOrder(o.nFamilyLink1, &parent))
        return -1;
    CopyMasterLegToSymbol(o.nSymbolIndex, parent.nSymbolIndex);
    return 0;
}
