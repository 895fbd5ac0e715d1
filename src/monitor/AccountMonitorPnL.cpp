// The Account Monitor's P&L trees: executions into the accounts' position rows, the rows placed
// under their account (table 8811) and under their underlying and instrument kind (table 8819),
// and their quote task with the roll-up into the parent rows.
#include "monitor/AccountMonitorWindow.h"

#include <string.h>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "feed/Feed.h"
#include "links/Kdf.h"
#include "links/LoginAccount.h"
#include "monitor/AccountMonitorTotals.h"
#include "monitor/AccountTable.h"
#include "monitor/PositionPnL.h"
#include "toolkit/GwTrade.h"

namespace {

// Turns a fill into a recalculated detail row of its account and shows that row in two trees, by
// account and by underlying and kind. AddExecutionToPositions updates the stored detail row first
// and hands a copy to AddPositionRow, which places it in the position tree and then in the account
// tree. From there a quote task revalues the stored row and passes the difference from what the
// table still shows up to the parent rows. iRecId links a shown row to its stored row, so it must
// be set before the row is placed. Tasks are registered with table, row number and symbol index,
// and are removed with the same values.
const int kAccountField = 1000, kPseudoSymbolField = 17124, kPnLField = 1161, kSharesField = 1099;
const char kUnknown[] = "$UNKNOWN$";

// Copies at most N - 1 characters and zeroes the rest, so the result is terminated even when the
// source field is not. Callers pass a smaller cch to cut further: with cch 15 into char[17], at
// least the last two bytes are zero.
template <size_t N> void PutText(char (&out)[N], const char* p, size_t cch)
{
    const size_t n = strnlen(p, cch < N - 1 ? cch : N - 1);
    memcpy(out, p, n);
    memset(out + n, 0, N - n);
}

tdWinTableRec* TableOf(HWND hWnd, int nId) { return hWnd ? WtFromWindow(GetDlgItem(hWnd, nId)) : nullptr; }

// The account text of a position row: "Account" without its trailing '-'.
void PlainAccount(const ACCMONAGGREC& r, char (&out)[17])
{
    // "ABC-" gives "ABC". Just one '-' is taken off, the one AddExecutionToPositions appends to
    // account names shorter than 15 characters.
    PutText(out, r.Account, 15);
    const size_t n = strlen(out);
    if (n && out[n - 1] == '-')
        out[n - 1] = 0;
}

// Colours follow the sign alone: shares take 3 when long, 4 when short; P&L takes 1 when positive,
// 2 when negative; zero resets either cell to 0.
void SetCellColors(tdWinTableRec* t, int nRow, const ACCMONAGGREC& r)
{
    WtSetCellColor(t, 0, nRow, kSharesField, r.Shares < 0 ? 4 : r.Shares > 0 ? 3 : 0);
    WtSetCellColor(t, 0, nRow, kPnLField, r.PL < 0 ? 2 : r.PL > 0 ? 1 : 0);
}

// A group row at the top level (or under a parent): zeroed but for its texts, coloured.
int AddGroupRow(tdWinTableRec* t, int nParent, const char* pszAccount, const char* pszSymbol, const char* pszLabel,
                int nColor)
{
    ACCMONAGGREC g;
    // The figures start at zero because the roll-ups add the positions' changes to whatever the
    // group row holds.
    memset(&g, 0, sizeof g);
    if (pszAccount)
        PutText(g.Account, pszAccount, 15);
    if (pszSymbol) {
        PutText(g.Symbol, pszSymbol, 31);
        PutText(g.szPseudoSymbol, pszSymbol, 31);
    }
    // Copies the terminator too. Position rows carry "No" in the same field.
    memcpy(g.szParentLine, "Yes", 4);
    const int nRow = WtAddTreeRow(t, nParent, &g);
    if (nRow < 0)
        return -1;
    WtSetRowLabel(t, nRow, pszLabel);
    WtSet(t, WT_ROW_COLOR, nRow, nColor, 0);
    WtSet(t, WT_ROW_STATE, nRow, 0, 0);
    // The group mark: a sorted tree shows its positions without the group rows.
    WtSetRowFiltered(t, nRow, 1);
    return nRow;
}

// Whether the record store knows the account and is not dropping it (a deferred drop leaves the
// record marked): positions of other accounts make no rows.
bool AccountKeptInStore(const char* pszAccount)
{
    KDF_ACCOUNT_REC rec;
    memset(&rec, 0, sizeof rec);
    return g_Kdf.GetAccountRecByName(pszAccount, &rec) > 0 && !(rec.bAccountFlags & ACCT_FORCEDMONITOR);
}

// Searches the direct children in one of two ways. With pszLabel it compares row labels, which is
// how a kind row is found; without it, it compares the symbol and, if pszAccount is given, the
// account without its '-'. Rows that cannot be read are passed over, and -1 means no match.
int FindChild(tdWinTableRec* t, int nParent, const char* pszSymbol, const char* pszLabel, const char* pszAccount)
{
    for (int c = WtGet(t, WT_GRP_FIRSTCHILD, nParent, nullptr); c >= 0;) {
        ACCMONAGGREC r;
        if (WtDo(t, WT_ROW_READ, c, &r) >= 0) {
            if (pszLabel) {
                char sz[32] = "";
                WtGetRowLabel(t, c, sz, sizeof sz);
                if (strcmp(sz, pszLabel) == 0)
                    return c;
            } else {
                char szAccount[17];
                PlainAccount(r, szAccount);
                if (strncmp(r.Symbol, pszSymbol, sizeof r.Symbol) == 0 &&
                    (!pszAccount || strcmp(szAccount, pszAccount) == 0))
                    return c;
            }
        }
        // A row that names itself as its next sibling ends the walk; without this test the loop
        // would not terminate.
        const int n = WtGet(t, WT_GRP_NEXTSIBLING, c, nullptr);
        if (n == c)
            break;
        c = n;
    }
    return -1;
}

// The instrument kind of a position (its row colour) and the underlying that groups it:
// an equity groups under itself, an option under its quote's underlying, a future under its
// caption; a symbol ending in '#' counts as an option. "$UNKNOWN$" while none is known.
const char* KindText(int nSymbol, const char* pszSymbol, int* pnColor, char (&szUnder)[32])
{
    // An invalid index or an absent QExt counts as kind 0. Such a symbol is labelled "Equity" with
    // colour 9 but still grouped under "$UNKNOWN$", unless its '#' makes it an option.
    const int nKind = IsSymbolIndex(nSymbol) && QExt ? QExt[nSymbol].eProductType : 0;
    const char* pszNote = IsSymbolIndex(nSymbol) ? QBuf[nSymbol].szNote : "";
    const char* pszKind = "Equity";
    *pnColor = 9;
    szUnder[0] = 0;
    const size_t n = strlen(pszSymbol);
    if (nKind == 1) {
        PutText(szUnder, pszSymbol, 31);
    } else if (nKind == 3) {
        pszKind = "Future";
        *pnColor = 11;
        char sz[96] = "";
        // Without a caption szUnder stays empty, and the future falls to "$UNKNOWN$" below while
        // keeping its kind "Future".
        if (FormatOptionCaption(sz, nSymbol, true))
            PutText(szUnder, sz, 31);
    } else if (nKind == 2 || (n >= 2 && pszSymbol[n - 1] == '#')) {
        pszKind = "Option";
        *pnColor = 10;
        // An option whose quote has no underlying yet leaves szUnder empty, so it is an "Option"
        // under "$UNKNOWN$" until RegroupPositionRow moves it.
        PutText(szUnder, pszNote, sizeof QBuf[0].szNote);
    }
    if (!szUnder[0])
        PutText(szUnder, kUnknown, 31);
    return pszKind;
}

// The underlying row of the position summary: a top-level row of that "PseudoSymbol".
int FindUnderlyingRow(tdWinTableRec* t, const char* pszUnder)
{
    const int nCol = WtFindColumn(t, kPseudoSymbolField, 0);
    if (nCol < 0)
        return -1;
    // The key is cut to 31 characters just as AddGroupRow cuts the stored text, so a long name
    // still matches its own row.
    char szKey[32];
    PutText(szKey, pszUnder, 31);
    for (int u = WtGet(t, WT_GRP_ROOT, 0, nullptr); u >= 0;) {
        ACCMONAGGREC r;
        if (WtDo(t, WT_ROW_READ, u, &r) >= 0 && strncmp(r.szPseudoSymbol, szKey, sizeof r.szPseudoSymbol) == 0)
            return u;
        const int nNext = WtGet(t, WT_GRP_NEXTSIBLING, u, nullptr);
        if (nNext == u)
            break;
        u = nNext;
    }
    return -1;
}

// Declared ahead because the two functions need each other: AddPositionToGroupTree registers this
// task, and the task calls AddPositionToGroupTree to move the row.
int __cdecl RegroupPositionRow(intptr_t nTableWnd, int nOldGroup, int nRow, int nSymbol);

// A row rewritten by a fill: the difference between its previous contents (old) and what the
// table now holds rolled into its parents. In the position summary (a parent with a parent of
// its own) the underlying row takes it first, then the kind row; in the account summary the
// account row and the position totals.
void RollUpRowChange(tdWinTableRec* t, const ACCMONAGGREC& old, int nRow, int nSymbol)
{
    ACCMONAGGREC now, parent;
    const int nParent = t ? WtGet(t, WT_GRP_PARENT, nRow, nullptr) : -1;
    // A top-level row has no parent to roll into. All reads come before the first write, so a
    // failed read here leaves the parents as they were.
    if (nParent < 0 || WtDo(t, WT_ROW_READ, nRow, &now) < 0 || WtDo(t, WT_ROW_READ, nParent, &parent) < 0)
        return;
    const int nGrand = WtGet(t, WT_GRP_PARENT, nParent, nullptr);
    bool bChanged;
    ACCMONAGGREC grand;
    if (nGrand >= 0 && WtDo(t, WT_ROW_READ, nGrand, &grand) >= 0) {
        if (RollUpUnderlyerRow(old, now, &parent, &grand, nSymbol))
            WtDo(t, WT_ROW_WRITE, nGrand, &grand);
        bChanged = RollUpPositionParent(old, now, &parent);
    } else {
        bChanged = RollUpAccountRow(old, now, &parent);
    }
    if (bChanged)
        WtDo(t, WT_ROW_WRITE, nParent, &parent);
}

// Tells whether the value changed, so that a quote which alters nothing causes no table write.
template <class T> bool Put(T& field, T value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

// The quote task of an underlying row: its quote fields from the underlying symbol.
int __cdecl UpdateGroupRowQuote(intptr_t nTableWnd, int, int nRow, int nSymbol)
{
    tdWinTableRec* t = WtFromWindow(reinterpret_cast<HWND>(nTableWnd));
    ACCMONAGGREC r;
    if (!t || !IsSymbolIndex(nSymbol) || WtDo(t, WT_ROW_READ, nRow, &r) < 0)
        return 0;
    const tdQBufRec& q = QBuf[nSymbol];
    // The results are gathered with |=, which evaluates every Put; a short-circuiting || would
    // skip the later fields once one had changed.
    bool b = Put(r.Bid, GetEffectiveBid(nSymbol));
    b |= Put(r.Ask, GetEffectiveAsk(nSymbol));
    b |= Put(r.PrevClose, q.fPrev);
    if (!r.FullName[0] && QExt && QExt[nSymbol].szCompanyName[0]) {
        PutText(r.FullName, QExt[nSymbol].szCompanyName, sizeof QExt[0].szCompanyName);
        b = true;
    }
    // The change is last minus previous close, with the feed's net change as the fallback when
    // that is zero. If both are zero, the row keeps the MktChange it had.
    float fChange = q.fLast - q.fPrev;
    if (fChange == 0)
        fChange = q.fNetChange;
    if (fChange != 0)
        b |= Put(r.MktChange, fChange);
    // The percentage prefers the feed's net change and divides by r.PrevClose, which must already
    // be refreshed above. With last 51, previous close 50 and no net change, fNet is 1 and PerChg
    // is 2. A zero close gives 0 instead of a division by zero.
    float fNet = q.fNetChange != 0 ? q.fNetChange : q.fLast - r.PrevClose;
    b |= Put(r.PerChg, r.PrevClose == 0 ? 0.0f : fNet / r.PrevClose * 100);
    b |= Put(r.TheoClose, PnLTheoClose(nSymbol));
    // Looked up on each quote only until a currency is found; after that the row keeps it.
    if (!r.cTradedCurrency[0]) {
        char sz[8] = "";
        char szSymbol[32];
        PutText(szSymbol, r.Symbol, 31);
        GetSymbolCurrency(szSymbol, sz, nSymbol);
        if (sz[0]) {
            PutText(r.cTradedCurrency, sz, sizeof sz - 1);
            b = true;
        }
    }
    if (b)
        WtDo(t, WT_ROW_WRITE, nRow, &r);
    return 0;
}

// The position in the position summary: underlying row, kind row (equities first), the row;
// nMoveRow (>= 0) is a row of the table moved there instead of a new one.
void AddPositionToGroupTree(HWND hWnd, const ACCMONAGGREC& row, int nSymbol, int nMoveRow)
{
    tdWinTableRec* t = TableOf(hWnd, ACCMON_TABLE_PL_POSITION);
    if (!t || nSymbol < 1)
        return;
    {
        char szAccount[17];
        PlainAccount(row, szAccount);
        if (!AccountKeptInStore(szAccount))
            return;
    }
    char szSymbol[32];
    PutText(szSymbol, row.Symbol, 31);
    int nColor = 9;
    char szUnder[32];
    const char* pszKind = KindText(nSymbol, szSymbol, &nColor, szUnder);
    const bool bKnown = strcmp(szUnder, kUnknown) != 0;
    const bool bFuture = strcmp(pszKind, "Future") == 0;
    int nUnderSymbol = 0;
    // A future is grouped under a caption, not a symbol, so there is no underlying to subscribe
    // to, and its top row gets no quote task.
    if (bKnown && !bFuture) {
        char sz[32];
        PutText(sz, szUnder, 31);
        nUnderSymbol = SubscribeSymbol(sz);
    }
    // Works on a copy: the grouping texts belong to this tree only, and the caller goes on to put
    // its own row into the account tree.
    ACCMONAGGREC r = row;
    PutText(r.szPseudoSymbol, szUnder, 31);
    PutText(r.szProdType, pszKind, 15);
    r.tmp = nSymbol;
    memcpy(r.szParentLine, "No", 3);
    HWND hTable = GetDlgItem(hWnd, ACCMON_TABLE_PL_POSITION);
    int nUnder = FindUnderlyingRow(t, szUnder);
    if (nUnder < 0) {
        nUnder = AddGroupRow(t, -1, nullptr, szUnder, szUnder, 8);
        if (nUnder >= 0 && nUnderSymbol > 0) {
            // Registered only when the underlying row is created, so further positions under it
            // add no second task. The direct call fills the row at once instead of at the next
            // quote.
            SubscribeQuote(szUnder, 0, UpdateGroupRowQuote, reinterpret_cast<intptr_t>(hTable), 0, nUnder, nUnderSymbol);
            UpdateGroupRowQuote(reinterpret_cast<intptr_t>(hTable), 0, nUnder, nUnderSymbol);
        }
    }
    if (nUnder < 0)
        return;
    int nKindRow = FindChild(t, nUnder, nullptr, pszKind, nullptr);
    if (nKindRow < 0) {
        // Equities come first, so a new equity row goes before the first existing kind row.
        // AddGroupRow cannot place a row before a sibling, which is why its texts, label, colour,
        // state and filter mark are set by hand here.
        const int nFirst = WtGet(t, WT_GRP_FIRSTCHILD, nUnder, nullptr);
        if (strcmp(pszKind, "Equity") == 0 && nFirst >= 0) {
            ACCMONAGGREC g;
            memset(&g, 0, sizeof g);
            PutText(g.Symbol, szUnder, 31);
            PutText(g.szPseudoSymbol, szUnder, 31);
            memcpy(g.szParentLine, "Yes", 4);
            nKindRow = WtInsertTreeRowBefore(t, nFirst, &g);
            if (nKindRow >= 0) {
                WtSetRowLabel(t, nKindRow, pszKind);
                WtSet(t, WT_ROW_COLOR, nKindRow, nColor, 0);
                WtSet(t, WT_ROW_STATE, nKindRow, 0, 0);
                WtSetRowFiltered(t, nKindRow, 1);
            }
        } else {
            nKindRow = AddGroupRow(t, nUnder, nullptr, szUnder, pszKind, nColor);
        }
    }
    if (nKindRow < 0)
        return;
    char szAccount[17];
    PlainAccount(r, szAccount);
    // Several accounts can hold the same symbol under one kind row, so the account is part of the
    // match. A moved row skips the search, since it already exists and has to change its parent.
    const int nRow = nMoveRow >= 0 ? -1 : FindChild(t, nKindRow, r.Symbol, nullptr, szAccount);
    if (nRow >= 0) {
        // The old contents must be read before the write; they are what RollUpRowChange subtracts,
        // so that a repeated fill does not count the whole position again.
        ACCMONAGGREC before;
        if (WtDo(t, WT_ROW_READ, nRow, &before) < 0)
            return;
        WtDo(t, WT_ROW_WRITE, nRow, &r);
        RollUpRowChange(t, before, nRow, nSymbol);
        FillPnLSummaryRows(reinterpret_cast<intptr_t>(hTable), 0, nRow, nSymbol);
        // Read again because FillPnLSummaryRows may have rewritten the row with revalued figures.
        if (WtDo(t, WT_ROW_READ, nRow, &r) >= 0)
            SetCellColors(t, nRow, r);
        WtSet(t, WT_ROW_STATE, nRow, 0, 0);
        return;
    }
    int nNew = nMoveRow;
    if (nMoveRow >= 0) {
        // The row keeps its number through the move, and the steps below go on using nMoveRow.
        if (WtMoveTreeRow(t, nKindRow, nMoveRow) < 0)
            return;
        WtDo(t, WT_ROW_WRITE, nMoveRow, &r);
    } else {
        nNew = WtAddTreeRow(t, nKindRow, &r);
        if (nNew < 0)
            return;
    }
    // The new groups have seen nothing of this position, so it is rolled up against a zeroed row:
    // 300 shares count as a change from 0 to 300.
    ACCMONAGGREC zero;
    memset(&zero, 0, sizeof zero);
    RollUpRowChange(t, zero, nNew, nSymbol);
    FillPnLSummaryRows(reinterpret_cast<intptr_t>(hTable), 0, nNew, nSymbol);
    if (WtDo(t, WT_ROW_READ, nNew, &r) >= 0)
        SetCellColors(t, nNew, r);
    WtSet(t, WT_ROW_STATE, nNew, 0, 0);
    // Reached only for a new or moved row; the branch for a known row returned earlier, so its
    // task is not registered twice. RegroupPositionRow removes a moved row's former task
    // beforehand.
    SubscribeQuote(r.Symbol, 0, FillPnLSummaryRows, reinterpret_cast<intptr_t>(hTable), 0, nNew, nSymbol);
    // The group row travels along as nOldGroup, so the task knows which group to check for removal
    // after the move.
    if (!bKnown)
        SubscribeQuote(r.Symbol, 0, RegroupPositionRow, reinterpret_cast<intptr_t>(hTable), nUnder, nNew, nSymbol);
}

// The regrouping task of a position filed under "$UNKNOWN$": once the quote names the symbol's
// kind (and an option's underlying), the row moves under its own groups and an emptied
// "$UNKNOWN$" group goes.
int __cdecl RegroupPositionRow(intptr_t nTableWnd, int nOldGroup, int nRow, int nSymbol)
{
    HWND hTable = reinterpret_cast<HWND>(nTableWnd);
    tdWinTableRec* t = WtFromWindow(hTable);
    if (!t || !IsSymbolIndex(nSymbol) || !QExt)
        return 0;
    const int nKind = QExt[nSymbol].eProductType;
    // Still unknown, or an option whose underlying has not arrived: the task stays registered and
    // tries again at the next quote.
    if (nKind == 0 || (nKind == 2 && !QBuf[nSymbol].szNote[0]))
        return 0;
    // A row with children is a group, not a position, and must not be moved as one.
    if (WtGet(t, WT_GRP_FIRSTCHILD, nRow, nullptr) >= 0)
        return 0;
    ACCMONAGGREC r;
    if (WtDo(t, WT_ROW_READ, nRow, &r) < 0)
        return 0;
    char szSymbol[32];
    PutText(szSymbol, r.Symbol, 31);
    // Both tasks go before the move, with exactly the values they were registered with, including
    // nOldGroup. AddPositionToGroupTree registers the valuation task again for the moved row.
    UnsubscribeQuote(szSymbol, 0, RegroupPositionRow, nTableWnd, nOldGroup, nRow, nSymbol);
    UnsubscribeQuote(szSymbol, 0, FillPnLSummaryRows, nTableWnd, 0, nRow, nSymbol);
    // Sets the row's own underlyer text only; the group is chosen afresh by KindText. For kinds
    // other than futures the quote's note wins, and an equity without one names itself.
    if (nKind == 3) {
        char sz[96] = "";
        FormatOptionCaption(sz, nSymbol, false);
        PutText(r.szUnderlyer, sz, 31);
    } else if (QBuf[nSymbol].szNote[0]) {
        PutText(r.szUnderlyer, QBuf[nSymbol].szNote, sizeof QBuf[0].szNote);
    } else if (nKind == 1) {
        PutText(r.szUnderlyer, szSymbol, 31);
    }
    AddPositionToGroupTree(GetParent(hTable), r, nSymbol, nRow);
    if (nOldGroup >= 0) {
        // The old group is kept while at least one of its kind rows still has a position below it.
        // Kind rows left empty do not count, so a group holding only those is deleted.
        bool bNested = false;
        for (int c = WtGet(t, WT_GRP_FIRSTCHILD, nOldGroup, nullptr); c >= 0 && !bNested;) {
            bNested = WtGet(t, WT_GRP_FIRSTCHILD, c, nullptr) >= 0;
            const int nNext = WtGet(t, WT_GRP_NEXTSIBLING, c, nullptr);
            if (nNext == c)
                break;
            c = nNext;
        }
        if (!bNested)
            WtDeleteTreeRow(t, nOldGroup, 1);
    }
    return 0;
}

} // namespace

// Serves as quote task for both trees and is also called directly after a row is placed. Both
// trees show the same stored detail row, but each compares it with its own shown copy. So when one
// tree has already revalued the stored row, the other still finds the difference and rolls it into
// its own parents.
int __cdecl FillPnLSummaryRows(intptr_t nTableWnd, int, int nRow, int nSymbol)
{
    HWND hTable = reinterpret_cast<HWND>(nTableWnd);
    tdWinTableRec* t = WtFromWindow(hTable);
    if (!t || nSymbol <= 0)
        return 0;
    ACCMONAGGREC shown;
    if (WtDo(t, WT_ROW_READ, nRow, &shown) < 0)
        return 0;
    ACCMONAGGREC* pDetail = AccountDetailRow(shown.iRecId);
    if (shown.iRecId == -1 || !pDetail)
        return 0;
    const int nParent = WtGet(t, WT_GRP_PARENT, nRow, nullptr);
    const int nGrand = nParent >= 0 ? WtGet(t, WT_GRP_PARENT, nParent, nullptr) : -1;
    ACCMONAGGREC parent, grand;
    memset(&parent, 0, sizeof parent);
    memset(&grand, 0, sizeof grand);
    // An unreadable parent stops everything before the revaluation, so no change is shown in a row
    // without reaching its parents.
    if ((nParent >= 0 && WtDo(t, WT_ROW_READ, nParent, &parent) < 0) || (nGrand >= 0 && WtDo(t, WT_ROW_READ, nGrand, &grand) < 0))
        return 0;
    const int nKey = shown.iRecId;
    RevaluePnLRow(pDetail, nSymbol);
    shown.iRecId = nKey;
    // The control id tells the trees apart: the account tree has one parent level to update, the
    // position tree a kind row and an underlying row.
    const bool bAccountTree = GetDlgCtrlID(hTable) == ACCMON_TABLE_PL_ACCOUNT;
    if (bAccountTree) {
        RollUpAccountRow(shown, *pDetail, nParent >= 0 ? &parent : nullptr);
    } else if (nParent >= 0) {
        RollUpPositionParent(shown, *pDetail, &parent);
        if (nGrand >= 0)
            RollUpUnderlyerRow(shown, *pDetail, &parent, &grand, nSymbol);
    }
    // Must follow the roll-ups: it brings the shown row up to the stored one, after which no
    // difference would be left to pass on. If nothing changed, the parents are not written either.
    if (!CopyRowUpdates(&shown, *pDetail))
        return 0;
    // In the account tree the parent is written only when its value, closed shares or traded
    // shares are not all zero; in the position tree it is written whenever it exists.
    if (nParent >= 0 && (!bAccountTree || parent.Value != 0 || parent.lClosedShares != 0 || parent.TradeShares != 0))
        WtDo(t, WT_ROW_WRITE, nParent, &parent);
    if (!bAccountTree && nGrand >= 0)
        WtDo(t, WT_ROW_WRITE, nGrand, &grand);
    WtDo(t, WT_ROW_WRITE, nRow, &shown);
    SetCellColors(t, nRow, shown);
    return 0;
}

// Places one position in both trees and returns 0, or -1 when it is refused or a needed row cannot
// be made. The caller's row is modified: szParentLine becomes "No".
int AddPositionRow(HWND hWnd, ACCMONAGGREC* pRow)
{
    tdWinTableRec* t = TableOf(hWnd, ACCMON_TABLE_PL_ACCOUNT);
    if (!t || !pRow)
        return -1;
    char szSymbol[32];
    PutText(szSymbol, pRow->Symbol, 31);
    const int nSymbol = SubscribeSymbol(szSymbol);
    if (nSymbol <= 0)
        return -1;
    memcpy(pRow->szParentLine, "No", 3);
    char szAccount[17];
    PlainAccount(*pRow, szAccount);
    if (FindViewableAccount(szAccount) < 0 || !AccountKeptInStore(szAccount)) // viewed accounts only
        return -1;
    const int nCol = WtFindColumn(t, kAccountField, 0);
    // Cut to 15 characters like the account text in the group row, so the search compares equal
    // texts.
    char szKey[16];
    PutText(szKey, szAccount, 15);
    int nAccountRow = nCol >= 0 ? WtFindTreeRow(t, nCol, szKey) : -1;
    if (nAccountRow < 0)
        nAccountRow = AddGroupRow(t, -1, szAccount, nullptr, szAccount, 8);
    if (nAccountRow < 0)
        return -1;
    // The result is not checked; the account tree is filled even if the position tree takes no
    // row.
    AddPositionToGroupTree(hWnd, *pRow, nSymbol, -1);
    HWND hTable = GetDlgItem(hWnd, ACCMON_TABLE_PL_ACCOUNT);
    // Stays zero for a new row, which then rolls up in full. For a known row the previous contents
    // replace it, and just the difference counts.
    ACCMONAGGREC old;
    memset(&old, 0, sizeof old);
    // No account is needed for the match, because the parent row already stands for one account.
    int nRow = FindChild(t, nAccountRow, szSymbol, nullptr, nullptr);
    if (nRow >= 0) {
        WtDo(t, WT_ROW_READ, nRow, &old);
        WtDo(t, WT_ROW_WRITE, nRow, pRow);
    } else {
        nRow = WtAddTreeRow(t, nAccountRow, pRow);
        if (nRow < 0)
            return -1;
        SubscribeQuote(szSymbol, 0, FillPnLSummaryRows, reinterpret_cast<intptr_t>(hTable), 0, nRow, nSymbol);
    }
    RollUpRowChange(t, old, nRow, nSymbol);
    FillPnLSummaryRows(reinterpret_cast<intptr_t>(hTable), 0, nRow, nSymbol);
    SetCellColors(t, nRow, *pRow);
    WtSet(t, WT_ROW_STATE, nRow, 0, 0);
    return 0;
}

int AddExecutionToPositions(const tdBigTradeRec* pTrade)
{
    if (!pTrade)
        return -1;
    // Taken as a copy, so the calculation does not depend on the caller's record staying unchanged
    // during the calls below.
    const tdBigTradeRec trade = *pTrade;
    char szSymbol[32], szAccount[17], szOrderNo[21];
    PutText(szSymbol, trade.Trade.szSymbol, sizeof trade.Trade.szSymbol);
    if (!szSymbol[0] || trade.Trade.nTrade260 == 0)
        return -1;
    PutText(szAccount, trade.Trade.szAccount, 15);
    char szKey[17];
    PutText(szKey, szAccount, 15);
    // "ABC" is stored as "ABC-", while a name of 15 characters gets no mark. PlainAccount takes
    // the mark off again wherever the account is compared.
    if (strlen(szKey) < 15)
        strcat(szKey, "-");
    PutText(szOrderNo, trade.Trade.szOrderNo, 20);
    const tdBigTradeRec* pSummary = FindAccountTrade(SUMMARY_ACCOUNT, szOrderNo);
    const int nKey = FindAccountDetailRow(szAccount, szSymbol);
    ACCMONAGGREC row;
    ACCMONAGGREC* pStored = nKey >= 0 ? AccountDetailRow(nKey) : nullptr;
    // A known position continues from its stored figures; a new one starts at zero with only its
    // account and symbol texts.
    if (pStored) {
        row = *pStored;
    } else {
        memset(&row, 0, sizeof row);
        PutText(row.Account, szKey, 15);
        PutText(row.AccountReversed, szAccount, 15);
        PutText(row.Symbol, szSymbol, 31);
    }
    const int nSymbol = SubscribeSymbol(szSymbol);
    if (nSymbol <= 0)
        return -1;
    CalcPositionPnL(&row, nSymbol, &trade, pSummary, nullptr, false);
    if (pStored) {
        // The row is fetched again by its key rather than through pStored, which was obtained
        // before the subscription and the calculation.
        if (ACCMONAGGREC* p = AccountDetailRow(nKey)) // the table did not move meanwhile
            *p = row;
        row.iRecId = nKey;
    } else {
        row.iRecId = AddAccountDetailRow(szAccount, &row);
        // The stored row needs its own key as well: FillPnLSummaryRows copies from it and finds it
        // through iRecId.
        if (ACCMONAGGREC* p = AccountDetailRow(row.iRecId))
            p->iRecId = row.iRecId;
    }
    // The stored row is updated even when the window is closed; AddViewedAccountRows builds the
    // rows from the store later.
    if (HWND hWnd = AccountMonitorWindow())
        AddPositionRow(hWnd, &row);
    return 0;
}

void UpdateAccountSummaryRow(int nIndex)
{
    AccountEntry* e = AccountAt(nIndex);
    if (!e)
        return;
    // ACCF_VIEWABLE is compared as a whole mask, so an account with only some of its bits is not
    // viewable. Its pending mark is cleared, as there is no row to update.
    if ((e->flags & ACCF_VIEWABLE) != ACCF_VIEWABLE) {
        e->flags &= ~ACCF_MONITOR_PENDING;
        return;
    }
    HWND hWnd = AccountMonitorWindow();
    // With no window there is nothing to show, and the summary is rebuilt only under price
    // preference 0.
    if (!hWnd) {
        if (GetPnLPricePreference() == 0)
            RebuildAccountSummaryRow(nIndex);
        return;
    }
    RebuildAccountSummaryRow(nIndex);
    // The entry is looked up again after the rebuild instead of relying on the earlier pointer.
    if ((e = AccountAt(nIndex)) == nullptr)
        return;
    tdWinTableRec* t = TableOf(hWnd, ACCMON_TABLE_PL_ACCOUNT);
    if (!t)
        return;
    char szName[17];
    PutText(szName, e->name, 15);
    const int32_t nIntraday = e->summaryRow.TradeShares;
    const int nCol = WtFindColumn(t, kAccountField, 0);
    int nRow = nCol >= 0 ? WtFindTreeRow(t, nCol, szName) : -1;
    if (nRow < 0) {
        nRow = AddGroupRow(t, -1, szName, nullptr, szName, 8);
        if (nRow < 0)
            return;
        WtSet(t, WT_GRP_COLLAPSED, nRow, 0, 0);
    }
    ACCMONAGGREC r;
    // Only the traded shares are taken from the rebuilt summary; the row's other figures come from
    // the position roll-ups. An equal value causes no write.
    if (WtDo(t, WT_ROW_READ, nRow, &r) >= 0 && r.TradeShares != nIntraday) {
        r.TradeShares = nIntraday;
        WtDo(t, WT_ROW_WRITE, nRow, &r);
    }
    WtSet(t, WT_ROW_STATE, nRow, 0, 0);
}

// Gives each listed account a group row, even without positions, and then adds its stored
// positions. Returns the number of list lines, skipped ones included, not the number of rows
// added.
int AddViewedAccountRows(HWND hWnd)
{
    HWND hList = GetDlgItem(hWnd, ACCMON_LIST_VIEWED);
    const int n = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0));
    tdWinTableRec* t = TableOf(hWnd, ACCMON_TABLE_PL_ACCOUNT);
    for (int i = 0; i < n && t; ++i) {
        char sz[64];
        // LB_GETTEXT takes no buffer size, so a text of 64 characters or more, which would not fit
        // with its terminator, is skipped.
        if (SendMessageA(hList, LB_GETTEXTLEN, i, 0) >= (LRESULT)sizeof sz)
            continue;
        SendMessageA(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(sz));
        char szName[17];
        PutText(szName, UnformatDottedName(sz), 15);
        const int nCol = WtFindColumn(t, kAccountField, 0);
        char szKey[16];
        PutText(szKey, szName, 15);
        if (nCol >= 0 && WtFindTreeRow(t, nCol, szKey) < 0)
            AddGroupRow(t, -1, szName, nullptr, szName, 8);
        const AccountEntry* e = AccountAt(FindAccount(szName, 0));
        const int nRows = e ? e->detailCount : 0;
        for (int k = 0; k < nRows; ++k) {
            // AddPositionRow runs between the steps, so the entry and its count are checked afresh
            // each time and the loop stops if the rows have become fewer.
            e = AccountAt(FindAccount(szName, 0));
            if (!e || k >= e->detailCount)
                break;
            // A copy is passed because AddPositionRow writes into the row it is given.
            ACCMONAGGREC r = e->detailRows[k];
            AddPositionRow(hWnd, &r);
        }
    }
    return n;
}
