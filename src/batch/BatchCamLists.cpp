// The three cam lists of the batch screens, built from the login account's batch records, and
// the column choices and account column that follow them.
#include "batch/BatchEntry.h"

#include <stdio.h>
#include <string.h>
#include <strings.h>

#include <string>
#include <vector>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "links/Routes.h"
#include "links/LinkNeighbours.h"
#include "links/AccountDb.h"
#include "links/Kdf.h"
#include "monitor/AccountTable.h"
#include "orders/StoreRouteRecs.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwTrade.h"
#include "toolkit/ToolkitHost.h"

// Builds up to three code lists from the login account's batch records and feeds them to the batch
// table as column headers and drop-down choices. LoadBatchCamLists clears and refills these slots,
// then shows or hides the matching columns in the batch windows. A slot with nKind 0 is free;
// otherwise nKind is the bCodeType of its records, the record numbered 0 gives the header and the
// others give the choices. The later functions read the slots when a cell needs choices for its
// own row's account, or turn a chosen text back into a numeric key.
BatchCamList g_aBatchCamLists[3];

void ForEachBatchWindow(void (*pfn)(HWND));

namespace {

// Installation types whose code types 1 and 2 claim slots ahead of the remaining types.
bool IsFirmType(int n) { return n == 3 || n == 99 || n == 120 || n == 125 || n == 137 || n == 140; }

// Ask with a non-zero kind: 0 would match the first free slot instead of a list.
BatchCamList* ListOfKind(int nKind)
{
    for (BatchCamList& l : g_aBatchCamLists)
        if (l.nKind == nKind) return &l;
    return nullptr;
}

// Takes the first free slot, so slots fill from the front in the order the types are met. Null
// means all three are taken, and the caller then leaves that type out.
BatchCamList* OpenList(int nKind)
{
    for (BatchCamList& l : g_aBatchCamLists)
        if (l.nKind == 0) {
            l.nKind = nKind;
            return &l;
        }
    return nullptr;
}

int ListsInUse()
{
    int n = 0;
    for (const BatchCamList& l : g_aBatchCamLists) n += l.nKind != 0;
    return n;
}

void SetHeader(BatchCamList& l, const char* psz) { snprintf(l.szHeader, sizeof l.szHeader, "%s", psz); }

// Bounded by the field: a choice that would not fit is left out and logged.
void AppendChoice(BatchCamList& l, const char* psz)
{
    size_t n = strlen(l.szChoices), m = strlen(psz);
    // The 2 covers the tab and the terminator: 10 characters present and a name of 5 need 17
    // bytes.
    if (n + m + 2 > sizeof l.szChoices) {
        LogEvent("Batch cam list %d: choices full, \"%s\" left out", l.nKind, psz);
        return;
    }
    memcpy(l.szChoices + n, psz, m);
    // A tab follows each choice, the last one included, so the next call can append without
    // looking at what is there.
    l.szChoices[n + m] = '\t';
    l.szChoices[n + m + 1] = 0;
}

void ShowCamColumns(HWND hWnd)
{
    SetBatchColumnChoices(hWnd, GetAccountFlag(GetLoginAccount(), 7) != 0, BF_SHORTLOCATE, "", nullptr);
    for (int i = 0; i < 3; ++i) {
        // Slot i belongs to field BF_CAM1 + i, so the three field ids must stay consecutive. A
        // free slot hides its column; its empty header still counts as a header, because
        // SetBatchColumnChoices turns away only a null one.
        const BatchCamList& l = g_aBatchCamLists[i];
        SetBatchColumnChoices(hWnd, l.nKind != 0, BF_CAM1 + i, l.szChoices, l.szHeader);
    }
}

void NotifyOne(HWND hWnd) { SetBatchColumnChoices(hWnd, HasAccountFlag8(GetLoginAccount()), BF_MANUAL, "", nullptr); }

} // namespace

// Positions 0 to 2 answer the kind loaded there, 0 for a free slot; position 3 stands for the
// fixed kind 3. Callers read 0 as no list.
int BatchCamListId(int nList)
{
    if (nList == 3) return 3;
    if (nList < 0 || nList > 2) return 0;
    return g_aBatchCamLists[nList].nKind;
}

// Slots are handed out by priority: type 5 first, then types 1 and 2 on firm installations, then
// whatever other types still find room.
void LoadBatchCamLists()
{
    // OpenList recognises free slots by their zero kind and AppendChoice adds to existing text, so
    // a reload must start from cleared slots.
    memset(g_aBatchCamLists, 0, sizeof g_aBatchCamLists);
    const bool bFirm = IsFirmType(g_Host.nInstallType);
    bool bKind5 = false;
    for (tdDbCodeRec* r = FirstAccountBatchRec(GetLoginAccount()); r; r = NextAccountBatchRec(GetLoginAccount())) {
        if (r->bCodeType != 5) continue;
        BatchCamList* l = ListOfKind(5);
        if (!l) l = OpenList(5);
        if (!l) break;
        bKind5 = true;
        // Type 5 needs one pass because any of its records opens the list, even before the header
        // has been met.
        if (r->wCodeNumber == 0) SetHeader(*l, r->szName);
        else AppendChoice(*l, r->szName);
    }
    if (bFirm) {
        // The first pass opens lists from the header records and the second adds the choices, so a
        // choice stored ahead of its header is still kept. A type without a header record gets no
        // list here.
        for (int nPass = 0; nPass < 2; ++nPass)
            for (tdDbCodeRec* r = FirstAccountBatchRec(GetLoginAccount()); r; r = NextAccountBatchRec(GetLoginAccount())) {
                if (r->bCodeType != 1 && r->bCodeType != 2) continue;
                BatchCamList* l = ListOfKind(r->bCodeType);
                if (nPass == 0 && r->wCodeNumber == 0) {
                    if (!l) l = OpenList(r->bCodeType);
                    if (l) SetHeader(*l, r->szName);
                } else if (nPass == 1 && r->wCodeNumber != 0 && l) {
                    AppendChoice(*l, r->szName);
                }
            }
    }
    if (ListsInUse() < 3) {
        for (int nPass = 0; nPass < 2; ++nPass)
            for (tdDbCodeRec* r = FirstAccountBatchRec(GetLoginAccount()); r; r = NextAccountBatchRec(GetLoginAccount())) {
                int k = r->bCodeType;
                // Type 0 would match a free slot in ListOfKind, and types handled above would have
                // their choices appended twice.
                if (k == 0 || (k == 5 && bKind5) || (bFirm && (k == 1 || k == 2))) continue;
                BatchCamList* l = ListOfKind(k);
                if (nPass == 0 && r->wCodeNumber == 0) {
                    // The first non-empty header of a type stays; a further record numbered 0 does
                    // not replace it.
                    if (l && !l->szHeader[0]) SetHeader(*l, r->szName);
                    else if (!l && (l = OpenList(k))) SetHeader(*l, r->szName);
                } else if (nPass == 1 && r->wCodeNumber != 0 && l) {
                    AppendChoice(*l, r->szName);
                }
            }
    }
    ForEachBatchWindow(ShowCamColumns);
}

void NotifyBatchWindows(HWND hWnd, bool)
{
    if (hWnd) NotifyOne(hWnd);
    else ForEachBatchWindow(NotifyOne);
}

// Shows a column with its header and choices, or hides it. Choices and header must both be
// non-null, even for hiding.
void SetBatchColumnChoices(HWND hWnd, bool bShow, int nFieldId, const char* pszChoices, const char* pszHeader)
{
    tdWinTableRec* t = BatchTableOf(hWnd);
    // Without a header nothing changes: the column keeps what the settings and the batch give it.
    if (!t || !pszChoices || !pszHeader) return;
    int c = WtFindColumn(t, nFieldId, 0);
    if (c < 0) return;
    // Hiding touches just the flag and the layout; header and choices stay as they were.
    if (!bShow) {
        WtSetColumnAttr(t, WT_COL_SETFLAGS, c, WT_CF_HIDDEN);
        WtLayout(t);
        return;
    }
    WtSetColumnAttr(t, WT_COL_CLEARFLAGS, c, WT_CF_HIDDEN);
    WtSetColumnAttr(t, WT_COL_SETFLAGS, c, WT_CF_EDIT);
    tdWtColumnRec* rec = WtGetColumnRec(t, 0, c);
    if (rec) {
        // The two low bits of flags2 follow the list: set when there are choices, cleared when the
        // text is empty.
        if (pszChoices[0]) rec->flags2 |= 3;
        else rec->flags2 &= ~3u;
    }
    char sz[4096];
    size_t k = 0;
    // One round can write two characters, and the terminator needs a third, hence k + 3. A longer
    // list is cut at the buffer's end.
    for (const char* p = pszChoices; *p && k + 3 < sizeof sz; ++p) {
        sz[k++] = *p;
        // A blank between two tabs keeps an empty choice as an item of its own: A, tab, tab, B
        // becomes A, tab, blank, tab, B.
        if (p[0] == '\t' && p[1] == '\t') sz[k++] = ' ';
    }
    sz[k] = 0;
    WtSetColumnChoices(t, 0, c, sz);
    WtSet(t, WT_COL_HEADER, c, reinterpret_cast<INT_PTR>(pszHeader), 0);
    WtLayout(t);
}

void UpdateBatchAccountColumn(HWND hWnd)
{
    tdWinTableRec* t = BatchTableOf(hWnd);
    if (!t || GetDbAccountPort(GetLoginAccount()) == 0) return;
    int c = WtFindColumn(t, BF_TRADEIN, 0);
    if (c < 0) return;
    if (LoginMayTradeSeveralAccounts()) {
        WtSetColumnAttr(t, WT_COL_CLEARFLAGS, c, WT_CF_PRIVATE | WT_CF_HIDDEN);
    } else {
        BatchRow r;
        tdWtPaneRec* p = WtGetPane(t, 0);
        // With a single account the rows must not go on naming another one. Emptying the field
        // makes RowAccount fall back to the login account; rows already empty are not rewritten.
        for (int i = 0, n = p ? p->rowCount : 0; i < n; ++i)
            if (WtReadRow(t, 0, i, &r) >= 0 && r.szTradeInAcct[0]) {
                r.szTradeInAcct[0] = 0;
                WtWriteRow(t, 0, i, &r);
            }
        WtSetColumnAttr(t, WT_COL_SETFLAGS, c, WT_CF_PRIVATE | 0x400);
    }
    WtLayout(t);
}

void MarkAllBatchWindows()
{
    ForEachBatchWindow([](HWND h) { MarkBatchRows(BatchTableOf(h), false, -1); });
}

// ---- cam-list keys and cell choices ----

namespace {

// The text of a code record's name, ended inside its field.
std::string CodeName(const tdDbCodeRec& c) { return std::string(c.szName, strnlen(c.szName, sizeof c.szName)); }

// Calls fn for each of the account's record-store route records until fn answers false; false
// when the account is not in the store (logged).
template <typename Fn> bool ForEachStoreCodeRec(const char* pszAccount, Fn fn)
{
    int nId = g_Kdf.GetAccountId(pszAccount, nullptr, false);
    // Without a positive id fn is never called, and false tells the caller that the account is
    // unknown, which differs from an account without records.
    if (nId <= 0) {
        char sz[96];
        snprintf(sz, sizeof sz, "Getting Account ID for Account %s", pszAccount);
        LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", __FILE__, __LINE__, sz, nId);
        return false;
    }
    // The store's callback returns nothing and so cannot end the walk; once fn answers false the
    // flag keeps it from being called for the remaining records.
    bool bMore = true;
    ForEachStoreRouteRec(nId, [&](const tdDbCodeRec& c) {
        if (bMore) bMore = fn(c);
    });
    return true;
}

// An empty field or a single blank means the login account. The result may point into r, so the
// row must outlive its use.
const char* RowAccount(const BatchRow& r)
{
    return !r.szTradeInAcct[0] || !strcmp(r.szTradeInAcct, " ") ? GetLoginAccount() : r.szTradeInAcct;
}

// Tabs go between the choices, with none after the last, unlike AppendChoice.
void JoinChoice(std::string& s, const char* psz)
{
    if (!s.empty()) s += '\t';
    s += psz;
}

} // namespace

// The key holds the list id above the low 16 bits and the code number in them: list 5, code 12
// gives 327692. Number 0 is the header and never matches, so 0 is free to mean not found. The
// comparison is case-sensitive.
int FindBatchRecCamListKey(const char* pszText, int nListId)
{
    if (!pszText || !*pszText || !nListId) return 0;
    for (tdDbCodeRec* c = FirstAccountBatchRec(GetLoginAccount()); c; c = NextAccountBatchRec(GetLoginAccount()))
        if (c->bCodeType == nListId && c->wCodeNumber != 0 && CodeName(*c) == pszText)
            return (nListId << 16) + c->wCodeNumber;
    return 0;
}

int FindAccountCamListKey(const char* pszText, int nListId, const char* pszAccount)
{
    if (!pszText || !*pszText || !nListId || !pszAccount || !*pszAccount) return 0;
    int nKey = 0;
    ForEachStoreCodeRec(pszAccount, [&](const tdDbCodeRec& c) {
        if (c.bCodeType == nListId && c.wCodeNumber != 0 && CodeName(c) == pszText) nKey = (nListId << 16) + c.wCodeNumber;
        // Answering false after the first match keeps a later record of the same name from
        // replacing the key.
        return nKey == 0;
    });
    return nKey;
}

void SetCamListChoices(tdWinTableRec* t, int nCol, int nRow)
{
    tdWtColumnRec* col = t ? WtGetColumnRec(t, 0, nCol) : nullptr;
    BatchRow r;
    if (!col || WtReadRow(t, 0, nRow, &r) < 0) return;
    const BatchCamList* def = nullptr;
    // The list is found by the column's current header text, not by its field id, so a column
    // whose header matches no slot keeps its choices. With equal headers the last slot wins.
    for (const BatchCamList& l : g_aBatchCamLists)
        if (l.nKind && l.szHeader[0] && !strncmp(l.szHeader, col->header, sizeof l.szHeader)) def = &l;
    if (!def) return;
    std::vector<std::string> seen;
    std::string list;
    const bool bKnown = ForEachStoreCodeRec(RowAccount(r), [&](const tdDbCodeRec& c) {
        if ((int)c.bCodeType != def->nKind || c.wCodeNumber == 0) return true;
        std::string name = CodeName(c);
        // Repeated names are dropped by comparing with the first 100 distinct ones.
        for (size_t i = 0; i < seen.size() && i < 100; ++i)
            if (seen[i] == name) return true;
        seen.push_back(name);
        JoinChoice(list, name.c_str());
        return true;
    });
    // A known account without matching codes gets an empty list; an unknown account leaves the
    // column's choices alone.
    if (bKnown) WtSetColumnChoices(t, 0, nCol, list.c_str());
}

void SetTradeInAccountChoices(tdWinTableRec* t)
{
    int nCol = t ? WtFindColumn(t, BF_TRADEIN, 0) : -1;
    if (nCol < 0) return;
    std::string list;
    // Without the right to trade several accounts the list stays empty and is still set, which
    // clears earlier choices.
    if (LoginMayTradeSeveralAccounts()) {
        const char* pszName = nullptr;
        unsigned char bTrade = 0, bFlags = 0;
        for (int i = 0; AccountListEntry(i, &pszName, &bTrade, &bFlags); ++i)
            if (pszName && *pszName && bTrade && (bFlags & 0x01)) JoinChoice(list, pszName);
    }
    WtSetColumnChoices(t, 0, nCol, list.c_str());
}

void SetRouteChoices(tdWinTableRec* t, int nCol, int nRow)
{
    BatchRow r;
    if (!t || nCol < 0 || WtReadRow(t, 0, nRow, &r) < 0) return;
    std::string list;
    // A row with its own trade-in account is offered that account's copies of the routes; other
    // rows get the general offered list.
    if (RowUsesTradeInAccount(r)) {
        int n = 0;
        const tdRouteEntry* p = AccountRouteCopies(r.szTradeInAcct, &n);
        for (int i = 0; p && i < n; ++i)
            if (IsRouteOffered(p[i])) JoinChoice(list, p[i].szName);
    } else {
        char sz[1024];
        BuildOfferedRoutes(sz, sizeof sz);
        list = sz;
    }
    WtSetColumnChoices(t, 0, nCol, list.c_str());
}

// Route and trade-in cells get their lists built here. For another column, a row with its own
// trade-in account has its route looked up among that account's copies, ignoring case, and the
// entry found is applied to the row. Without a match nothing changes.
void PrepareBatchCellChoices(tdWinTableRec* t, int nCol, int nRow)
{
    tdWtColumnRec* col = t ? WtGetColumnRec(t, 0, nCol) : nullptr;
    if (!col) return;
    if ((int)col->fieldId == BF_ROUTE) return SetRouteChoices(t, nCol, nRow);
    if ((int)col->fieldId == BF_TRADEIN) return SetTradeInAccountChoices(t);
    BatchRow r;
    if (WtReadRow(t, 0, nRow, &r) < 0 || !RowUsesTradeInAccount(r)) return;
    int n = 0;
    const tdRouteEntry* p = AccountRouteCopies(r.szTradeInAcct, &n);
    for (int i = 0; p && i < n; ++i)
        if (!strcasecmp(p[i].szName, r.szRoute)) {
            ApplyRouteEntryToBatchRow(t, nRow, p[i], AccountAllowsShort(r.szTradeInAcct));
            return;
        }
}
