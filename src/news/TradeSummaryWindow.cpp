// The Trade Summary window: four totals, written only when they change.
#include "news/TradeSummaryWindow.h"

#include <stdio.h>
#include <string.h>

#include <vector>

#include "links/LoginRecord.h"
#include "news/TimeSalesWindow.h"
#include "toolkit/EventLog.h"
#include "toolkit/FileReplace.h"
#include "toolkit/GwUtil.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace {

// Shows the buy, sell and short totals with their sum in a small view, taken from g_NetCalcBlock.
// The open windows stand in one list, and FillTradeSummary writes to its last entry alone, so an
// older window keeps its figures until it takes over. A fill consumes the block's changed bits,
// which is why opening a window and handing over to another both force all the fields. The
// parameter block is loaded when the dialog starts and saved through UM_TSUMSAVESTATE while the
// view records still exist.
const int kViewType = 100;
const UINT UM_TSUMSAVESTATE = 5096;
const char kParamsFile[] = "TradeSum.cfg";

// The open windows, oldest first; the last is the one that takes the updates.
std::vector<HWND> s_Windows;
tdViewParamsRec s_OwnGlobal;
tdViewParamsRec* s_pGlobal = &s_OwnGlobal;

struct Placement {
    int nId, x, y, cx, cy;
};
const Placement kPlaces[] = {
    {115, 22, 13, 63, 14},   {121, 89, 13, 120, 14},  {124, 22, 30, 63, 14},  {103, 22, 45, 63, 14},
    {105, 22, 61, 63, 14},   {153, 14, 79, 189, 14},  {107, 22, 91, 63, 14},  {IDC_TSUM_BUY, 89, 30, 98, 14},
    {IDC_TSUM_SELL, 89, 45, 98, 14}, {IDC_TSUM_SHORT, 89, 61, 98, 14}, {IDC_TSUM_NET, 89, 91, 98, 14}};

// Rounds to two decimals before the commas go into the same buffer: 1234.5 is first printed as
// 1234.50.
void SetTotal(HWND hWnd, int nId, double d) {
    char sz[64];
    snprintf(sz, sizeof sz, "%0.2f", d);
    FormatNumberWithCommas(sz, sizeof sz);
    SetDlgItemTextA(hWnd, nId, sz);
}

// The block from "TradeSum.cfg"; a missing file is made empty and the global block serves.
void LoadParams(HWND hWnd) {
    ViewRecords v(hWnd);
    tdViewParamsRec* p = v.params();
    if (!p) return;
    *p = *s_pGlobal;
    FILE* f = fopen(kParamsFile, "rb");
    if (!f) {
        if (FILE* n = fopen(kParamsFile, "ab")) fclose(n);
        return;
    }
    tdViewParamsRec b;
    // A short or empty file leaves the global block's values already in *p. A full one also
    // becomes the global block below, so later windows start from it.
    if (fread(&b, 1, sizeof b, f) == sizeof b) *p = b;
    fclose(f);
    *s_pGlobal = *p;
}

void SaveParams(HWND hWnd) {
    ViewRecords v(hWnd);
    const tdViewParamsRec* p = v.params();
    if (!p) return;
    // The file is the raw image of the record, so a new layout of tdViewParamsRec changes what
    // LoadParams reads back.
    if (!WriteFileReplacing(kParamsFile, std::string(reinterpret_cast<const char*>(p), sizeof *p)))
        LogEvent("Trade Summary: %s not written", kParamsFile);
}

void OnInit(HWND hWnd) {
    // Listed before the fill below, which writes to the last window of the list.
    s_Windows.push_back(hWnd);
    {
        // The view is known by the account it sums.
        ViewRecords v(hWnd);
        if (tdViewSettingsRec* s = v.settings()) {
            char sz[sizeof g_LoginRec.Account + 1];
            // The account field may be full without a terminator, hence the extra byte.
            memcpy(sz, g_LoginRec.Account, sizeof g_LoginRec.Account);
            sz[sizeof g_LoginRec.Account] = 0;
            lstrcpynA(s->szName, sz, sizeof s->szName);
        }
    }
    LoadParams(hWnd);
    for (const Placement& p : kPlaces) MoveWindow(GetDlgItem(hWnd, p.nId), p.x, p.y, p.cx, p.cy, FALSE);
    FillTradeSummary(&g_NetCalcBlock, true);
    InvalidateRect(hWnd, nullptr, TRUE);
}

// A window that goes gives the updates to the last other one still open, which shows the totals
// as they are now.
void OnDestroy(HWND hWnd) {
    // Sent, not posted: the save must finish before WM_DESTROY goes on to free the view records.
    SendMessageA(hWnd, UM_TSUMSAVESTATE, 0, 0);
    // Asked before the erase, after which the answer would be another window.
    const bool bWasCurrent = TradeSummaryWindow() == hWnd;
    for (auto it = s_Windows.begin(); it != s_Windows.end();)
        it = *it == hWnd ? s_Windows.erase(it) : it + 1;
    if (bWasCurrent && !s_Windows.empty()) {
        // The changed bits were consumed for the window going: the one taking over shows all four.
        FillTradeSummary(&g_NetCalcBlock, true);
    }
}

LRESULT CALLBACK TradeSummaryProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    TrackViewZOrder(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_CREATE:
        if (g_Host.pfnInitViewRecords) g_Host.pfnInitViewRecords(hWnd, vwGetView(hWnd), kViewType, nullptr);
        break;
    case WM_INITDIALOG: OnInit(hWnd); return TRUE;
    case WM_DESTROY:
        OnDestroy(hWnd);
        if (g_Host.pfnFreeViewRecords) g_Host.pfnFreeViewRecords(hWnd, vwGetView(hWnd));
        if (g_Host.pfnFocusLastWindow) g_Host.pfnFocusLastWindow(hWnd);
        break;
    case WM_ACTIVATE: case WM_MDIACTIVATE: case WM_NCACTIVATE:
        ActivateNewsView(hWnd, uMsg, wParam, lParam, kViewType, nullptr);
        break;
    case WM_COMMAND:
        if (g_Host.pfnHandleWindowCommand && g_Host.pfnHandleWindowCommand(hWnd, wParam, lParam)) return 0;
        break;
    case UM_TSUMSAVESTATE: SaveParams(hWnd); return 0;
    default: break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

} // namespace

HWND TradeSummaryWindow() { return s_Windows.empty() ? nullptr : s_Windows.back(); }

// With only the sell bit set and totals 100, 50 and 25, this writes 50 and then the net 175.
// Without an open window nothing is written, but the bits are still cleared.
void FillTradeSummary(tdTradeTotalsRec* t, bool bForce) {
    if (!t) return;
    HWND hWnd = TradeSummaryWindow();
    const bool bToday = t->bTodayOnly != 0;
    const double* a = bToday ? t->adToday : t->adOvernight;
    const unsigned kBits[3] = {bToday ? TT_TODAY_BUY : TT_OVERNIGHT_BUY, bToday ? TT_TODAY_SELL : TT_OVERNIGHT_SELL,
                               bToday ? TT_TODAY_SHORT : TT_OVERNIGHT_SHORT};
    const int kIds[3] = {IDC_TSUM_BUY, IDC_TSUM_SELL, IDC_TSUM_SHORT};
    bool bWritten = false;
    for (int i = 0; i < 3; ++i) {
        if (!bForce && !(t->dwChanged & kBits[i])) continue;
        if (hWnd) SetTotal(hWnd, kIds[i], a[i]);
        bWritten = true;
    }
    if (bWritten && hWnd) SetTotal(hWnd, IDC_TSUM_NET, a[2] + a[1] + a[0]);
    t->dwChanged = 0;
}

// The argument is unused: the update goes to the window TradeSummaryWindow names.
void RefreshTradeSummary(HWND) {
    if (g_NetCalcBlock.dwChanged) FillTradeSummary(&g_NetCalcBlock, false);
}

// The totals and their bits stay as they are, so a field remains empty until its next change or a
// forced fill.
void ClearTradeSummary(HWND hWnd) {
    for (int nId : {IDC_TSUM_BUY, IDC_TSUM_SELL, IDC_TSUM_SHORT, IDC_TSUM_NET}) SetDlgItemTextA(hWnd, nId, "");
}

// The pointer is kept and LoadParams writes through it, so the block must outlive the windows.
// Null returns to the file's own block.
void SetTradeSummaryParamBlock(tdViewParamsRec* p) { s_pGlobal = p ? p : &s_OwnGlobal; }

HWND OpenTradeSummary(HWND hOwner) { return OpenNewsView(IDD_TRADE_SUMMARY, hOwner, TradeSummaryProc); }
