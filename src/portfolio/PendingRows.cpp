// The Pending Orders page's rows: built from order records, kept by the record store's order
// events, priced by quote subscriptions and coloured by state. Every table holding the page's
// rows (the page's own window, the Portfolio window's pending table) is served here.
// A row stays at the physical row it was inserted at for its whole life: the order's store
// subscription carries that row, so later events update it in place.
#include "portfolio/PendingOrders.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "links/AccountDb.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "monitor/OrderTasks.h"
#include "links/OrderHost.h"
#include "portfolio/ComplexOrders.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioOptions.h"
#include "portfolio/PortfolioRows.h"
#include "portfolio/PortfolioWindowRec.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"
#include "toolkit/ToolkitHost.h"

namespace {

const char kSource[] = "EQPending";

void LogTask(int nLine, const char* pszText, int nCode = KDF_ERR_FAIL)
{
    LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", kSource, nLine, pszText, nCode);
}

bool HasText(const char* p) { return p && *p; }

std::string OrderNoText(const PENDINGREC1& r)
{
    return std::string(r.Common.szOrderNo, strnlen(r.Common.szOrderNo, sizeof r.Common.szOrderNo));
}

// A price as the order's format shows it, without trailing zeros ("0.5", "12.25").
void FormatTrimmed(char* pszOut, size_t cch, float fValue, int nFormat)
{
    char sz[64] = "";
    WtFormatFloat(sz, fValue, nFormat);
    if (!sz[0] || strchr(sz, '/') == nullptr) {
        // A decimal text: trim the zeros after the point, and the point itself.
        if (!strchr(sz, '.')) snprintf(sz, sizeof sz, "%.6f", (double)fValue);
        if (strchr(sz, '.')) {
            size_t n = strlen(sz);
            while (n > 0 && sz[n - 1] == '0') sz[--n] = 0;
            if (n > 0 && sz[n - 1] == '.') sz[--n] = 0;
        }
    }
    snprintf(pszOut, cch, "%s", sz);
}

// Last, Last Reg. Trade, Post MKT Change, Bid and Ask of a row from its symbol's quote record.
void ApplyQuote(PENDINGREC1& r, int nSymbol)
{
    if (!IsSymbolIndex(nSymbol)) return;
    const tdQBufRec& q = QBuf[nSymbol];
    r.fLast = q.fLast;
    r.fLastRegular = q.fLastRegular;
    r.fPostChange = q.fLast - q.fLastRegular;
    r.Common.fBid = GetEffectiveBid(nSymbol);
    r.Common.fAsk = GetEffectiveAsk(nSymbol);
}

tdWinTableRec* TableOfWindow(intptr_t hTable) { return WtFromWindow(reinterpret_cast<HWND>(hTable)); }

// Reads a row and sets its quote columns and company name. False when the row is gone.
bool RefreshRowQuote(tdWinTableRec* t, int nRow, int nSymbol, PENDINGREC1* pRow)
{
    if (WtDo(t, WT_ROW_READ, nRow, pRow) < 0) return false;
    ApplyQuote(*pRow, nSymbol);
    if (IsSymbolIndex(nSymbol) && QExt) {
        char szName[sizeof QExt[0].szCompanyName + 1];
        size_t n = strnlen(QExt[nSymbol].szCompanyName, sizeof QExt[nSymbol].szCompanyName);
        memcpy(szName, QExt[nSymbol].szCompanyName, n);
        szName[n] = 0;
        if (szName[0]) g_Kdf.AddString(IDF_P_SYMBOL_DESC, szName, &pRow->Common.pszFullName);
    }
    return true;
}

HWND TableWindowOf(tdWinTableRec* t)
{
    return t ? reinterpret_cast<HWND>(static_cast<INT_PTR>(WtGet(t, WT_TBL_HWND, 0, nullptr))) : nullptr;
}

// The leg subscription of a complex order's row (the single-line spread set-up is the
// Portfolio window's: rows of that form are only priced by their own symbol here).
void LegSubscription(HWND hTable, const PENDINGREC1& r, int nRow, bool bAdd)
{
    const bool bSingleLine = g_PortfolioOptions.bSingleLineSpreads;
    if (bSingleLine || IsComplexPendingRow(r)) return;
    if (bAdd) AddQuoteTask(r.Common.iSymId, PendingLegQuoteUpdate, reinterpret_cast<intptr_t>(hTable), 0, nRow);
    else RemoveQuoteTask(r.Common.iSymId, PendingLegQuoteUpdate, reinterpret_cast<intptr_t>(hTable), 0, nRow);
}

// The column index of Exp Time/Dur, looked up once per process (-2 until then).
int s_nExpTimeColumn = -2;

void MarkDuration(tdWinTableRec* t, const PENDINGREC1& r, int nRow)
{
    if (!HasText(r.Common.pszStrategy)) return;
    if (s_nExpTimeColumn == -2) s_nExpTimeColumn = WtFindColumn(t, PENDING_FIELD_EXPTIME, 0);
    // Below 09:30 the value is a duration, not an end time.
    if (s_nExpTimeColumn >= 0 && r.Common.nExpTime < 930) WtSetCellMark(t, 0, nRow, s_nExpTimeColumn, 1);
}

void FocusFirstRow(tdWinTableRec* t)
{
    tdWtCellPos pos = {0, 0, 0};
    WtSetFocusCell(t, &pos);
}

} // namespace

bool IsComplexPendingRow(const PENDINGREC1& r)
{
    const tdOrderRowCommon& c = r.Common;
    if (HasText(c.pszComplexParentId) && strncmp(c.szOrderNo, c.pszComplexParentId, sizeof c.szOrderNo) == 0)
        return true;
    if (c.pszSymbol && c.pszSymbol[0] == '~') return true;
    return HasText(c.apszLegInfo[0]);
}

bool IsComplexMemberRow(const PENDINGREC1& r)
{
    return HasText(r.Common.pszComplexOrderId) || HasText(r.Common.pszComplexParentId);
}

int BuildPendingRec(const KDF_ORDER_REC* pOrder, PENDINGREC1* pRow)
{
    if (!pOrder || !pRow) return 0;
    const KDF_ORDER_REC& o = *pOrder;
    // The common builder clears only its own bytes: the whole row is cleared first.
    memset(pRow, 0, sizeof *pRow);
    BuildPendingCommon(pOrder, pRow);
    PENDINGREC1& r = *pRow;
    // The key of the row is the order number as the server gives it (and as cancels send it
    // back), not the two numbers it is made of.
    if (o.szOrderNo[0]) snprintf(r.Common.szOrderNo, sizeof r.Common.szOrderNo, "%.19s", o.szOrderNo);
    // An order whose complex ids came as the order's own id texts (not the leg's complex order
    // number and parent) keeps them.
    if (!HasText(r.Common.pszComplexOrderId) && HasText(o.pszOrderComplexId)) r.Common.pszComplexOrderId = o.pszOrderComplexId;
    if (!HasText(r.Common.pszComplexParentId) && HasText(o.pszOrderParentId)) r.Common.pszComplexParentId = o.pszOrderParentId;
    // The route is where the order was sent, as on the Orders page; the executing market stands
    // in only for a record without one.
    if (HasText(o.pszPrefEcn)) r.Common.pszRoute = o.pszPrefEcn;

    // Trail/Stp: an offset above 20 carries a trail amount; a stop of -1 is shown masked.
    if (o.fOffset >= 20.0f) FormatTrimmed(r.szTrailStop, sizeof r.szTrailStop, o.fOffset - 20.0f, o.nPriceFormat);
    else if (o.fStopPrice == -1.0f) snprintf(r.szTrailStop, sizeof r.szTrailStop, "****");
    else if (o.fStopPrice != 0.0f) FormatTrimmed(r.szTrailStop, sizeof r.szTrailStop, o.fStopPrice, o.nPriceFormat);

    if (o.bRouteFlags & KDF_RF_ALGO_TIME_8) r.nOrderFlag |= PENDING_FLAG_ALGO_TIME;
    if (o.bRouteFlags & KDF_RF_TORV) r.nOrderFlag |= PENDING_FLAG_TORV;
    r.pszAlgoText = o.pszAlgoData;

    ApplyQuote(r, o.nSymbolIndex);

    // Details: "BUY 1,000 IBM @ Day LMT 12.50"; a market order ends with its type text. The
    // text is cut to fit its 48 bytes.
    char szQty[32];
    snprintf(szQty, sizeof szQty, "%ld", (long)o.nShares);
    InsertThousandsSeparators(szQty);
    const tdOrderRowCommon& c = r.Common;
    const char* pszAction = c.pszAction ? c.pszAction : "";
    const char* pszSymbol = c.pszSymbol ? c.pszSymbol : "";
    const char* pszType = c.pszType ? c.pszType : "";
    if (o.nType == 1)
        snprintf(r.szDetails, sizeof r.szDetails, "%s %s %s @ %s", pszAction, szQty, pszSymbol, pszType);
    else
        snprintf(r.szDetails, sizeof r.szDetails, "%s %s %s @ %s %s", pszAction, szQty, pszSymbol, pszType, c.szPrice);

    snprintf(r.szTradeAcct, sizeof r.szTradeAcct, "%s", OrderIsAccountTradable(c.pszAccount) ? "Yes" : "No");
    r.iParentRow = -1;
    return 0;
}

int PendingRowColorIndex(const PENDINGREC1& r, int nStatus, bool bPartFillColor)
{
    switch (nStatus) {
    case 0: case 1: case 2: {
        int n = 0;
        switch (r.Common.nActionCode) {
        case 1: n = 3; break;
        case 2: n = 6; break;
        case 3: n = 7; break;
        default: break;
        }
        if (r.Common.pszStatus && strncmp(r.Common.pszStatus, "(CR", 3) == 0) n = 4;
        if (nStatus == 1 && bPartFillColor) n = 8;
        return n;
    }
    case -2: {
        const char* t = r.Common.pszType ? r.Common.pszType : "";
        return strstr(t, "Stop") || strstr(t, "Trail") ? 5 : 1;
    }
    case -1: return 2;
    default: return 0;
    }
}

void SetPendingRowColor(tdWinTableRec* t, int nRow, const PENDINGREC1* pRow, int nStatus, bool bPartFillColor)
{
    if (!t || !pRow || nRow < 0) return;
    WtSet(t, WT_ROW_COLOR, nRow, PendingRowColorIndex(*pRow, nStatus, bPartFillColor), 0);
}

int FindPendingRowByOrderNo(tdWinTableRec* t, const char* pszOrderNo)
{
    if (!t || !pszOrderNo) return -1;
    char key[20] = {};
    snprintf(key, sizeof key, "%s", pszOrderNo);
    int n = WtFindRowByField(t, 0, -1, key, PENDING_FIELD_ORDERNO);
    return n >= 0 ? n : -1;
}

int __cdecl EQ_PendingSvcTask(KDF_TASK* pTask)
{
    const KDF_ORDER_REC* o = pTask ? static_cast<const KDF_ORDER_REC*>(pTask->pData) : nullptr;
    if (!o) {
        LogTask(2360, "EQ_PendingSvcTask: invalid pKdfOrder");
        return KDF_ERR_FAIL;
    }
    if (!HasText(o->pszAccount)) {
        LogTask(2374, "EQ_PendingSvcTask: invalid pAccount");
        return KDF_ERR_FAIL;
    }
    const char* pszLogin = GetLoginAccount();
    if (_stricmp(o->pszAccount, pszLogin ? pszLogin : "") != 0) return 0;
    int nRow = pTask->nUser2;
    if (nRow < 0 && o->nStatusCode >= 2) return 0;
    tdWinTableRec* t = reinterpret_cast<tdWinTableRec*>(static_cast<intptr_t>(pTask->nUser1));
    if (!t) {
        LogTask(2388, "EQ_PendingSvcTask: invalid pTask->pUser");
        return KDF_ERR_FAIL;
    }
    HWND hTable = TableWindowOf(t);
    HWND hWnd = pTask->hWnd;
    PENDINGREC1 r;
    BuildPendingRec(o, &r);
    const bool bMember = IsComplexMemberRow(r);
    const bool bPartFill = g_PortfolioOptions.nPartFillColor != 0;

    if (o->nStatusCode < 2) {
        if (g_PortfolioOptions.bSingleLineSpreads && o->nFamilyLink1 > 0 && IsSymbolIndex(o->nSymbolIndex) && QExt &&
            (QExt[o->nSymbolIndex].eProductType == 1 || QExt[o->nSymbolIndex].eProductType == 2) &&
            IsComplexPendingRow(r))
            return 0;
        if (nRow < 0) {
            nRow = WtDo(t, WT_ROW_INSERT, -3, &r);
            if (nRow < 0) {
                LogTask(2449, "EQ_PendingSvcTask: Do failed");
                return KDF_ERR_FAIL;
            }
            // An order without an id would subscribe to every order.
            if (o->nOrderId <= 0 || InsertOrdersTask(o->nOrderId, EQ_PendingSvcTask, hWnd, pTask->nUser1, nRow, false) <= 0) {
                LogTask(2449, "EQ_PendingSvcTask: Do failed");
                return KDF_ERR_FAIL;
            }
            AddQuoteTask(r.Common.iSymId, PendingQuoteUpdate, reinterpret_cast<intptr_t>(hTable), 0, nRow);
            if (bMember) LegSubscription(hTable, r, nRow, true);
            MarkDuration(t, r, nRow);
            if (HasText(r.Common.pszStrategy)) EQ1_UpdateVASKPendingRec(hTable, OrderNoText(r).c_str(), o->pszAccount, nRow);
            WtSet(t, WT_ROW_STATE, nRow, 0, 0);
            FocusFirstRow(t);
        } else {
            if (bMember) {
                r.Common.fBid = GetEffectiveBid(r.Common.iSymId);
                r.Common.fAsk = GetEffectiveAsk(r.Common.iSymId);
            }
            if (WtDo(t, WT_ROW_WRITE, nRow, &r) < 0) {
                LogTask(2526, "EQ_PendingSvcTask: WriteRow failed");
                return KDF_ERR_FAIL;
            }
        }
        SetPendingRowColor(t, nRow, &r, o->nStatusCode, bPartFill);
        return 0;
    }

    // Done: the row, its order subscription and its quotes go.
    bool bFailed = false;
    if (bMember) {
        r.Common.fBid = r.Common.fAsk = 0;
        bFailed |= WtDo(t, WT_ROW_WRITE, nRow, &r) < 0;
        LegSubscription(hTable, r, nRow, false);
    }
    bFailed |= DeleteOrdersTask(o->nOrderId, EQ_PendingSvcTask, hWnd, pTask->nUser1, nRow) != 0;
    RemoveQuoteTask(r.Common.iSymId, PendingQuoteUpdate, reinterpret_cast<intptr_t>(hTable), 0, nRow);
    bFailed |= WtDo(t, WT_ROW_DELETE, nRow, nullptr) < 0;
    if (bFailed) {
        LogTask(2577, "EQ_PendingSvcTask: Deletes/Do failed");
        return KDF_ERR_FAIL;
    }
    return 0;
}

int __cdecl PendingQuoteUpdate(intptr_t hTable, int, int nSymbol, int nRow)
{
    tdWinTableRec* t = TableOfWindow(hTable);
    if (!t || nRow < 0) return -1;
    PENDINGREC1 r;
    if (!RefreshRowQuote(t, nRow, nSymbol, &r)) return -1;
    WtDo(t, WT_ROW_WRITE, nRow, &r);
    return 0;
}

int __cdecl PendingLegQuoteUpdate(intptr_t hTable, int, int, int nRow)
{
    tdWinTableRec* t = TableOfWindow(hTable);
    if (!t || nRow < 0) return -1;
    PENDINGREC1 r;
    if (WtDo(t, WT_ROW_READ, nRow, &r) < 0) return -1;
    if (IsComplexPendingRow(r)) return 0;
    // A leg finds its parent row once and keeps it.
    if (r.iParentRow < 0) {
        int nParent = FindPendingRowByOrderNo(t, r.Common.pszComplexParentId);
        if (nParent < 0) return -1;
        r.iParentRow = nParent;
        WtDo(t, WT_ROW_WRITE, nRow, &r);
    }
    PENDINGREC1 parent;
    if (WtDo(t, WT_ROW_READ, r.iParentRow, &parent) < 0) return -1;
    return 0;
}

void ClearPendingTable(HWND hWnd, int nViewType)
{
    if (!hWnd && (nViewType == 40 || nViewType == PENDING_VIEW_TYPE) && g_Host.pfnGetViewsOfType) {
        HWND ah[1];
        if (g_Host.pfnGetViewsOfType(ah, nViewType, 1) > 0) hWnd = ah[0];
    }
    HWND hTable = hWnd ? GetDlgItem(hWnd, PENDING_TABLE_ID) : nullptr;
    tdWinTableRec* t = WtFromWindow(hTable);
    if (!t) return;
    UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(hTable));
    WtClearRows(t, 0);
}

int SumPendingShares(const char* pszSymbol, bool bSigned)
{
    if (!HasText(pszSymbol)) return 0;
    HWND ah[16];
    int nWindows = g_Host.pfnGetViewsOfType ? g_Host.pfnGetViewsOfType(ah, 40, 16) : 0;
    int nSum = 0;
    for (int w = 0; w < nWindows; ++w) {
        tdWinTableRec* t = WtFromWindow(GetDlgItem(ah[w], PENDING_TABLE_ID));
        if (!t) continue;
        // Every row of the symbol counts, not only the one shown first.
        for (int i = 0, n = WtGet(t, WT_ROW_COUNT, 0, nullptr); i < n; ++i) {
            PENDINGREC1 r;
            if (WtDo(t, WT_ROW_READAT, i, &r) < 0 || !r.Common.pszSymbol) continue;
            if (strcmp(r.Common.pszSymbol, pszSymbol) != 0) continue;
            const int nAction = r.Common.nActionCode;
            if (!bSigned || nAction == 1) nSum += r.Common.nPending;
            else if (nAction == 2 || nAction == 3) nSum -= r.Common.nPending;
        }
    }
    return nSum;
}

// ---- rows kept by other windows ----

namespace {

HWND s_hRemovalWindow = nullptr;

// A stage parent's leaves not yet working: its shares less what executed, what works and what
// its child orders hold. False when the order is not in the store (logged).
bool StageParentLeaves(const PENDINGREC1& r, int* pnLeaves)
{
    int nId = g_Kdf.FindOrderId(r.Common.szOrderNo);
    if (nId < 1 && r.Common.iOrderId > 0) nId = r.Common.iOrderId;
    if (nId < 1) {
        LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", "EQPortFolio", 7339, "EQ_PendingUpdate looking for orderid.", nId);
        return false;
    }
    KDF_ORDER_REC o;
    memset(&o, 0, sizeof o);
    const int rc = g_Kdf.GetOrderRec(nId, &o);
    if (rc < 0) {
        LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", "EQPortFolio", 7334, "KDF_ORDER_REC ERROR*** ", rc);
        *pnLeaves = 0;
        return true;
    }
    *pnLeaves = NonWorkingLeaves(o);
    return true;
}

tdWinTableRec* TableIn(HWND hWnd, int nTableId, HWND* phTable)
{
    *phTable = hWnd ? GetDlgItem(hWnd, nTableId) : nullptr;
    return WtFromWindow(*phTable);
}

} // namespace

void SetPendingRemovalWindow(HWND hWnd) { s_hRemovalWindow = hWnd; }
HWND PendingRemovalWindow() { return s_hRemovalWindow && IsWindow(s_hRemovalWindow) ? s_hRemovalWindow : nullptr; }

int __cdecl EQ_PendingUpdate(intptr_t hTable, int, int nSymbol, int nRow)
{
    tdWinTableRec* t = TableOfWindow(hTable);
    if (!t || nRow < 0) return -1;
    PENDINGREC1 r;
    if (!RefreshRowQuote(t, nRow, nSymbol, &r)) return -1;
    const size_t nKey = strnlen(r.Common.szOrderNo, sizeof r.Common.szOrderNo);
    if (r.Common.szParentOrderId[0] && nKey &&
        strnlen(r.Common.szParentOrderId, sizeof r.Common.szParentOrderId) == nKey &&
        memcmp(r.Common.szParentOrderId, r.Common.szOrderNo, nKey) == 0) {
        int nLeaves = 0;
        if (!StageParentLeaves(r, &nLeaves)) return -1;
        r.Common.nNonWorkingLeaves = nLeaves;
    }
    return WtDo(t, WT_ROW_WRITE, nRow, &r);
}

void EQ1_UpdateVASKPendingRec(HWND hTable, const char* pszOrderNo, const char* pszAccount, int nRow)
{
    tdWinTableRec* t = WtFromWindow(hTable);
    if (!t || !HasText(pszOrderNo) || !HasText(pszAccount)) return;
    const tdDbTextRec* pEntry = FindAccountTextRec(pszAccount, pszOrderNo);
    if (!pEntry || WtFindColumn(t, PENDING_FIELD_VASK, 0) < 0) return;
    if (nRow < 0) nRow = FindPendingRowByOrderNo(t, pszOrderNo);
    PENDINGREC1 r;
    if (nRow < 0 || WtDo(t, WT_ROW_READ, nRow, &r) < 0) return;
    const char* pszText = AccountTextOf(pEntry);
    if (!HasText(pszText)) return;
    char szKey[20] = {};
    snprintf(szKey, sizeof szKey, "%s", pszOrderNo);
    if (g_Kdf.SetAlgoData(szKey, pszText) <= 0) {
        LogTask(817, "Setting Algo Data");
    } else {
        const char* pszStored = g_Kdf.GetAlgoData(szKey);
        r.pszAlgoText = pszStored ? pszStored : "";
    }
    const int nId = g_Kdf.FindOrderId(szKey);
    if (nId <= 0 || nId == KDF_ERR_FAIL) {
        LogTask(872, "EQ1_UpdateVASKPendingRec looking for orderid.", nId);
        return;
    }
    KDF_ORDER_REC o;
    memset(&o, 0, sizeof o);
    const int rc = g_Kdf.GetOrderRec(nId, &o);
    if (rc <= 0)
        LogTask(867, "KDF_ORDER_REC ERROR*** ", rc);
    else if (o.bPairMarks & KDF_PM_PAIR)
        ApplyPairAlgoFields(pszText, &r.Common);
    WtDo(t, WT_ROW_WRITE, nRow, &r);
}

void UpdateVASKPendingRows(const char* pszOrderNo, const char* pszAccount)
{
    for (HWND hWnd : {FindPendingOrdersWindow(), FindPortfolioWindow()})
        if (hWnd) EQ1_UpdateVASKPendingRec(GetDlgItem(hWnd, 5957), pszOrderNo, pszAccount, -1);
}

void AddPendingRow(HWND hWnd, const PENDINGREC1* pRow, int nTableId, int nSymbol, int nStatus, bool bPartFillColor)
{
    HWND hTable;
    tdWinTableRec* t = TableIn(hWnd, nTableId, &hTable);
    if (!t || !pRow) return;
    PENDINGREC1 r = *pRow;
    if (g_PortfolioOptions.bSingleLineSpreads && HasText(r.Common.pszComplexParentId) && !IsComplexPendingRow(r)) return;
    snprintf(r.szTradeAcct, sizeof r.szTradeAcct, "%s", OrderIsAccountTradable(r.Common.pszAccount) ? "Yes" : "No");
    const int nRow = WtDo(t, WT_ROW_INSERT, -3, &r);
    if (nRow < 0) return;
    AddQuoteTask(nSymbol, EQ_PendingUpdate, reinterpret_cast<intptr_t>(hTable), 0, nRow);
    EQ_PendingUpdate(reinterpret_cast<intptr_t>(hTable), 0, nSymbol, nRow);
    if (IsComplexMemberRow(r)) LegSubscription(hTable, r, nRow, true);
    MarkDuration(t, r, nRow);
    if (HasText(r.Common.pszStrategy)) EQ1_UpdateVASKPendingRec(hTable, OrderNoText(r).c_str(), r.Common.pszAccount, nRow);
    WtSet(t, WT_ROW_STATE, nRow, 0, 0);
    SetPendingRowColor(t, nRow, &r, nStatus, bPartFillColor);
    FocusFirstRow(t);
}

void UpsertPendingRow(HWND hWnd, const PENDINGREC1* pRow, int nTableId, int, int nSymbol, int nStatus)
{
    HWND hTable;
    tdWinTableRec* t = TableIn(hWnd, nTableId, &hTable);
    if (!t || !pRow) return;
    const int nRow = FindPendingRowByOrderNo(t, pRow->Common.szOrderNo);
    if (nRow < 0) {
        AddPendingRow(hWnd, pRow, nTableId, nSymbol, nStatus, false);
        return;
    }
    PENDINGREC1 old, r = *pRow;
    if (WtDo(t, WT_ROW_READ, nRow, &old) >= 0 && HasText(old.pszAlgoText)) {
        r.pszAlgoText = old.pszAlgoText;
        r.Common.pszStrategy = old.Common.pszStrategy;
    }
    if (WtDo(t, WT_ROW_WRITE, nRow, &r) < 0) return;
    SetPendingRowColor(t, nRow, &r, nStatus, false);
}

void RemovePendingRow(HWND hWnd, int nKeyField, const char* pszOrderNo, int nTableId, int nSymbol)
{
    HWND hTable;
    tdWinTableRec* t = TableIn(hWnd, nTableId, &hTable);
    if (!t || !HasText(pszOrderNo)) return;
    char key[20] = {};
    snprintf(key, sizeof key, "%s", pszOrderNo);
    const int nRow = WtFindRowByField(t, 0, -1, key, nKeyField);
    PENDINGREC1 r;
    if (nRow < 0 || WtDo(t, WT_ROW_READ, nRow, &r) < 0) return;
    WtDo(t, WT_ROW_DELETE, nRow, nullptr);
    if (HWND h = PendingRemovalWindow()) SendMessageA(h, WM_COMMAND, MAKEWPARAM(6991, 1), reinterpret_cast<LPARAM>(key));
    RemoveQuoteTask(nSymbol, EQ_PendingUpdate, reinterpret_cast<intptr_t>(hTable), 0, nRow);
    if (IsComplexMemberRow(r)) LegSubscription(hTable, r, nRow, false);
}
