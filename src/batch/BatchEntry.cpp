// The Batch Entry screen (view 5932): a batch of orders in one table, with the column-wide
// commands above it. View type 201 is the normal window; 202 a one-shot window that a
// symbol-list request of the command link opens, sends and closes.
#include "batch/BatchEntry.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include <algorithm>
#include <vector>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "batch/Batch.h"
#include "batch/BatchDialogs.h"
#include "batch/BatchFiles.h"
#include "batch/BatchSend.h"
#include "defaults/ProfileSetup.h"
#include "defaults/TdLookups.h"
#include "feed/Feed.h"
#include "links/LinkNeighbours.h"
#include "links/AccountDb.h"
#include "links/Kdf.h"
#include "links/OrderHost.h"
#include "orders/OrderConfirm.h"
#include "orders/ScaleOrderDlg.h"
#include "portfolio/PageViews.h"
#include "portfolio/PortfolioCommands.h"
#include "toolkit/GwTrade.h"
#include "toolkit/RowNumberCell.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"
#include "../../resources/batch_ids.h"

int g_nBatchPacing = -1;
int g_nBatchTemplateType = 201;
char g_szBatchTemplateName[BATCH_NAME_CHARS + 1] = "";

// The row-number cells' colours: white on the button face.
extern COLORREF g_aBatchRowNumberColors[2];

namespace {

const char kProp[] = "KdBatchWindow";
const char kTableSettings[] = "BatchOrder.def";
const UINT UM_VIEWREFRESH = 5007, UM_PRINTVIEW = 5856;
std::vector<HWND> s_windows;   // the open Batch Entry windows, oldest first
HWND s_hDefaultParent = nullptr;   // the frame's client window

bool IsFirmType(int n) { return n == 3 || n == 99 || n == 120 || n == 125 || n == 137 || n == 140; }

LRESULT DefProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return g_Host.bFreeWindows ? DefViewProc(hWnd, uMsg, wParam, lParam) : DefMDIChildViewProc(hWnd, uMsg, wParam, lParam);
}

struct Placement {
    int nId, x, y, cx, cy;
};
const Placement kPlacements[] = {
    {104, 8, 4, 112, 21},      {5118, 8, 29, 56, 16},     {5117, 64, 29, 56, 16},    {5115, 8, 45, 56, 16},
    {5116, 64, 45, 56, 16},    {8307, 8, 69, 112, 16},    {163, 131, 8, 8, 89},      {6741, 154, 68, 399, 8},
    {124, 145, 9, 78, 19},     {8300, 227, 6, 127, 21},   {8301, 360, 6, 115, 21},   {8302, 481, 6, 98, 22},
    {103, 145, 39, 78, 19},    {8305, 227, 35, 87, 21},   {8303, 320, 35, 85, 21},   {8304, 411, 35, 61, 19},
    {8306, 481, 35, 98, 22},   {5990, 206, 78, 35, 22},   {5992, 245, 78, 35, 22},   {5991, 288, 78, 24, 22},
    {5993, 316, 78, 24, 22},   {8308, 350, 78, 26, 22},   {5989, 386, 78, 112, 22},  {5773, 588, 8, 8, 89},
    {6022, 605, 6, 131, 19},   {8313, 736, 6, 131, 19},   {8309, 605, 26, 131, 19},  {8312, 736, 26, 131, 19},
    {8344, 605, 45, 131, 19},  {8314, 736, 45, 131, 19},  {8342, 605, 73, 262, 32},  {8345, 892, 6, 113, 48},
    {9027, 901, 24, 87, 19},   {144, 486, 26, 1, 1},
};

void Layout(HWND hWnd)
{
    for (const Placement& p : kPlacements)
        if (HWND h = GetDlgItem(hWnd, p.nId)) SetWindowPos(h, nullptr, p.x, p.y, p.cx, p.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT rc;
    GetClientRect(hWnd, &rc);
    // The table starts 12 pixels below the "Bid" button.
    int y = 78 + 22 + 12;
    if (HWND h = GetDlgItem(hWnd, IDC_BE_TABLE))
        SetWindowPos(h, nullptr, 0, y, std::max(0, (int)rc.right - 10), std::max(0, (int)rc.bottom - y),
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

tdViewSettingsRec* SettingsOf(HWND hWnd)
{
    PageBlock b(hWnd);
    return b.params();
}

void SetTableShown(HWND hWnd, bool bShow) { ShowWindow(GetDlgItem(hWnd, IDC_BE_TABLE), bShow ? SW_SHOW : SW_HIDE); }

void SetBatchName(HWND hWnd, const char* pszName)
{
    BatchWindow* w = BatchWindowOf(hWnd);
    if (!w) return;
    snprintf(w->szBatchName, sizeof w->szBatchName, "%s", pszName ? pszName : "");
    if (tdViewSettingsRec* set = SettingsOf(hWnd)) snprintf(set->szName, sizeof set->szName, "%s", w->szBatchName);
}

void EmptyTable(HWND hWnd)
{
    tdWinTableRec* t = BatchTableOf(hWnd);
    if (!t) return;
    FreeBatchRowAttachments(t);
    UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(hWnd));
    WtClearRows(t, 0);
}

bool OnCreate(HWND hWnd)
{
    BatchWindow* w = new BatchWindow;
    w->hWnd = hWnd;
    w->nViewType = g_nBatchTemplateType == VT_BATCHORDER_ONESHOT ? VT_BATCHORDER_ONESHOT : 201;
    SetPropA(hWnd, kProp, w);
    if (!InitViewKindRecords(hWnd, w->nViewType, g_szBatchTemplateName)) return false;
    SetViewIcons(hWnd, ViewResourceModule(), "IDI_BATORDERB", "IDI_BATORDERS");
    s_windows.push_back(hWnd);
    return true;
}

void SetupTable(tdWinTableRec* t)
{
    if (WtLoadSettings(t, kTableSettings, 2) < 0) {
        int n = WtGet(t, WT_COL_COUNT, 0, nullptr);
        for (int c = 0; c < n; ++c) WtSetColumnAttr(t, WT_COL_SETFLAGS, c, 0x4 | 0x8);
        WtSet(t, WT_TBL_CLEAROPTIONS, 0, 0x10000, 0);
        WtSet(t, WT_TBL_SETOPTIONS, 0, 0x1000 | 0x100 | 0x4, 0);
    }
    WtSetStyle(t, WtGet(t, WT_TBL_STYLE, 0, nullptr) | 0x20);
    // The row-number cells are painted by the window once the table has drawn them.
    uint8_t flags[64] = {};
    if (WtGetDrawFlags(t, flags)) {
        flags[0] |= 0x01 | 0x08;
        WtSetDrawFlags(t, flags);
    }
    WtSetColorIndexColors(t, 0, RGB(0, 0, 0), RGB(255, 255, 255));
    WtSetColorPair(t, WT_COLOR_GRID, 1, RGB(132, 132, 132), 0);
    WtSetColorPair(t, WT_COLOR_HEADERGRAD, 2, RGB(255, 255, 255), GetSysColor(COLOR_BTNFACE));
    t->behaviour[10] = 1;   // a row dragged out of the table reports it (the symbol's drag)
    int c = WtFindColumn(t, BF_TRADEIN, 0);
    if (c >= 0) {
        if (LoginMayTradeSeveralAccounts()) WtSetColumnAttr(t, WT_COL_CLEARFLAGS, c, WT_CF_HIDDEN);
        else WtSetColumnAttr(t, WT_COL_SETFLAGS, c, 0x400 | WT_CF_PRIVATE);
    }
    SetWindowTextA(t->hwnd, "Batch Order");
    WtLayout(t);
}

void OnInitDialog(HWND hWnd)
{
    BatchWindow* w = BatchWindowOf(hWnd);
    tdWinTableRec* t = BatchTableOf(hWnd);
    if (!w || !t) return;
    SetupTable(t);
    bool bLoaded = false;
    if (SettingsOf(hWnd)) {
        ListBatchFiles(GetDlgItem(hWnd, IDC_BE_FILES), w->szBatchName);
        char sz[64] = "";
        int i = (int)SendDlgItemMessageA(hWnd, IDC_BE_FILES, CB_GETCURSEL, 0, 0);
        if (i >= 0) SendDlgItemMessageA(hWnd, IDC_BE_FILES, CB_GETLBTEXT, (WPARAM)i, reinterpret_cast<LPARAM>(sz));
        SetBatchName(hWnd, i >= 0 ? sz : g_szBatchTemplateName);
        if (i >= 0) bLoaded = LoadBatchFile(hWnd, w->szBatchName);
        if (!bLoaded) {
            EmptyTable(hWnd);
            SetTableShown(hWnd, false);
        }
    }
    SendMessageA(hWnd, UM_VIEWREFRESH, 0, 0);
    if (!bLoaded) LoadBatchCamLists();
    NotifyBatchWindows(hWnd, HasAccountFlag8(GetLoginAccount()));
    g_nBatchPacing = LoadBatchProfiles(hWnd, false);
    SetBatchCaption(hWnd, true);
    FillSetColumnCombo(hWnd);
    FillScaleDirectionCombo(hWnd);
    UpdateBatchSummary(hWnd);
    int nType = g_Host.nInstallType;
    bool bShortCode = nType == 2 || nType == 4 || nType == 5 || nType == 6;
    ShowWindow(GetDlgItem(hWnd, IDC_BE_SHORTFRAME), bShortCode ? SW_SHOW : SW_HIDE);
    ShowWindow(GetDlgItem(hWnd, IDC_BE_SHORTCODE), bShortCode ? SW_SHOW : SW_HIDE);
    if (bShortCode) SetDlgItemTextA(hWnd, IDC_BE_SHORTCODE, "");
    if (IsFirmType(nType)) {
        int c = WtFindColumn(t, BF_RESERVE, 0);
        if (c >= 0) WtSet(t, WT_COL_HEADER, c, reinterpret_cast<INT_PTR>("Display Amt"), 0);
    }
    Layout(hWnd);
}

void OnViewRefresh(HWND hWnd)
{
    tdWinTableRec* t = BatchTableOf(hWnd);
    PageBlock b(hWnd);
    tdViewParamsRec* p = b.colors();
    if (!t || !p) return;
    // A scheme whose first entry has equal colours (an empty block) leaves the table's own.
    if (p->aText[0] != p->aBack[0]) WtSetColorIndexColors(t, 0, p->aText[0], p->aBack[0]);
    WtSet(t, WT_TBL_SETOPTIONS, 0, 0x4 | 0x40 | 0x80, 0);
    LOGFONTA lf = {};
    lf.lfHeight = p->nFontHeight;
    lf.lfWeight = FW_NORMAL;
    memcpy(lf.lfFaceName, p->szFace, strnlen(p->szFace, std::min(sizeof p->szFace, sizeof lf.lfFaceName - 1)));
    if (lf.lfFaceName[0]) WtSet(t, WT_TBL_LOGFONT, 0, reinterpret_cast<INT_PTR>(&lf), 0);
    InvalidateRect(t->hwnd, nullptr, TRUE);
}

void OnDestroy(HWND hWnd)
{
    BatchWindow* w = BatchWindowOf(hWnd);
    tdWinTableRec* t = BatchTableOf(hWnd);
    if (w && w->nViewType == 201 && SettingsOf(hWnd)) {
        if (!w->bLoadRefused && SendDlgItemMessageA(hWnd, IDC_BE_FILES, CB_GETCURSEL, 0, 0) >= 0)
            SaveBatchFile(hWnd, w->szBatchName);
        if (t) FreeBatchRowAttachments(t);
        SaveBatchProfiles(hWnd);
    }
    EmptyTable(hWnd);
    FreeViewKindRecords(hWnd);
    s_windows.erase(std::remove(s_windows.begin(), s_windows.end(), hWnd), s_windows.end());
    RemovePropA(hWnd, kProp);
    if (w) TradeDefaultsClear(&w->Defaults);
    delete w;
    if (g_Host.pfnFocusLastWindow) g_Host.pfnFocusLastWindow(hWnd);
}

// ---- the batch-file commands ----

void SaveBatchUnderName(int nCommand, HWND hWnd, const char* pszName)
{
    BatchWindow* w = BatchWindowOf(hWnd);
    tdWinTableRec* t = BatchTableOf(hWnd);
    if (!w || !t || !pszName) return;
    if (nCommand == IDC_BE_SAVE && !w->szBatchName[0]) return;
    if (nCommand == IDC_BE_NEW) {
        SetTableShown(hWnd, true);
        EmptyTable(hWnd);
        AddBatchRows(hWnd, 10, false);
        tdWtPaneRec* p = WtGetPane(t, 0);
        for (int i = 0, n = p ? p->rowCount : 0; i < n; ++i) {
            ApplyBatchRowDefaults(hWnd, t, i);
            MarkBatchRows(t, false, i);
        }
        LoadBatchCamLists();
        UpdateBatchAccountColumn(hWnd);
    }
    if (nCommand == IDC_BE_NEW || nCommand == IDC_BE_SAVEAS) SetBatchName(hWnd, pszName);
    // A refused file is not written over by a switch: only the trader's own save replaces it.
    if (nCommand == IDC_BE_FILES && w->bLoadRefused) return;
    w->bLoadRefused = false;
    SaveBatchFile(hWnd, w->szBatchName);
    SetBatchCaption(hWnd, false);
    UpdateBatchSummary(hWnd);
}

void NewOrSaveAs(HWND hWnd, int nCommand)
{
    BatchWindow* w = BatchWindowOf(hWnd);
    if (!w) return;
    if (!w->bLoadRefused && SendDlgItemMessageA(hWnd, IDC_BE_FILES, CB_GETCURSEL, 0, 0) >= 0)
        SaveBatchFile(hWnd, w->szBatchName);
    if (nCommand == IDC_BE_SAVEAS && !HasBatchName(hWnd)) return;
    char szName[BATCH_NAME_CHARS + 1] = "";
    if (!AskBatchFileName(hWnd, szName, BATCH_NEW_NAME_CHARS + 1)) return;
    szName[BATCH_NEW_NAME_CHARS] = 0;   // the name dialog yields at most 9 characters
    if (!szName[0]) return;
    if (!IsBareFileName(szName)) {
        ShowMessageBox(hWnd, "Invalid batch file name", "ERROR", MB_OK | MB_ICONERROR);
        return;
    }
    if (BatchFileExists(szName) &&
        ShowMessageBox(hWnd, "This file already exists, would you like to overwrite it?", "ERROR", MB_YESNO) != IDYES)
        return;
    SaveBatchUnderName(nCommand, hWnd, szName);
}

void DeleteSelectedBatch(HWND hWnd)
{
    HWND hCombo = GetDlgItem(hWnd, IDC_BE_FILES);
    int i = (int)SendMessageA(hCombo, CB_GETCURSEL, 0, 0);
    if (i < 0) {
        ShowMessageBox(hWnd, "Sorry No Batch File Name is selected", "Error!!!", MB_OK);
        return;
    }
    char sz[64] = "";
    SendMessageA(hCombo, CB_GETLBTEXT, (WPARAM)i, reinterpret_cast<LPARAM>(sz));
    DeleteBatchFile(sz);
    ListBatchFiles(hCombo, nullptr);
    EmptyTable(hWnd);
    SetTableShown(hWnd, false);
    SetBatchName(hWnd, "");
    SetBatchCaption(hWnd, false);
    UpdateBatchSummary(hWnd);
}

void SwitchBatch(HWND hWnd)
{
    BatchWindow* w = BatchWindowOf(hWnd);
    if (!w) return;
    // The chosen name first: saving the shown batch lists the files again.
    char sz[64] = "";
    int i = (int)SendDlgItemMessageA(hWnd, IDC_BE_FILES, CB_GETCURSEL, 0, 0);
    if (i < 0 || SendDlgItemMessageA(hWnd, IDC_BE_FILES, CB_GETLBTEXTLEN, (WPARAM)i, 0) >= (LRESULT)sizeof sz) return;
    SendDlgItemMessageA(hWnd, IDC_BE_FILES, CB_GETLBTEXT, (WPARAM)i, reinterpret_cast<LPARAM>(sz));
    if (w->szBatchName[0]) SaveBatchUnderName(IDC_BE_FILES, hWnd, w->szBatchName);
    EmptyTable(hWnd);
    SetBatchName(hWnd, sz);
    LoadBatchFile(hWnd, w->szBatchName);
    SetBatchCaption(hWnd, false);
    UpdateBatchSummary(hWnd);
}

// ---- the other buttons ----

int SelectedData(HWND hWnd, int nId, char* pszText, int cch)
{
    HWND h = GetDlgItem(hWnd, nId);
    int i = (int)SendMessageA(h, CB_GETCURSEL, 0, 0);
    if (pszText) pszText[0] = 0;
    if (i < 0) return -1;
    if (pszText && SendMessageA(h, CB_GETLBTEXTLEN, (WPARAM)i, 0) < cch)
        SendMessageA(h, CB_GETLBTEXT, (WPARAM)i, reinterpret_cast<LPARAM>(pszText));
    return i;
}

void OnApplyChange(HWND hWnd)
{
    HWND hCol = GetDlgItem(hWnd, IDC_BE_SETCOL);
    int i = (int)SendMessageA(hCol, CB_GETCURSEL, 0, 0);
    if (i < 0) {
        ShowMessageBox(hWnd, "Please Select a Column", "Batch Global Apply Error", MB_OK);
        return;
    }
    char sz[64];
    if (SelectedData(hWnd, IDC_BE_SETVALUE, sz, sizeof sz) < 0) {
        ShowMessageBox(hWnd, "Please Select a Type", "Batch Global Apply Error", MB_OK);
        return;
    }
    ApplyColumnValue(hWnd, (int)SendMessageA(hCol, CB_GETITEMDATA, (WPARAM)i, 0), sz);
    MarkBatchRows(BatchTableOf(hWnd), false, -1);
}

void OnApplyScale(HWND hWnd)
{
    int nDir = SelectedData(hWnd, IDC_BE_SCALEDIR, nullptr, 0);
    if (nDir < 0) {
        ShowMessageBox(hWnd, "Please Select a Scale Type", "Batch Scale Error", MB_OK);
        return;
    }
    int nKind = SelectedData(hWnd, IDC_BE_SCALEKIND, nullptr, 0);
    if (nKind < 0) {
        ShowMessageBox(hWnd, "Please Select a Type", "Batch Scale Error", MB_OK);
        return;
    }
    char sz[10] = "";
    GetDlgItemTextA(hWnd, IDC_BE_SCALEAMOUNT, sz, sizeof sz);
    if (!sz[0]) {
        ShowMessageBox(hWnd, "Please Enter a Scale Amount", "Batch Scale Error", MB_OK);
        return;
    }
    ScaleBatchShares(hWnd, nDir, nKind, sz);
    MarkBatchRows(BatchTableOf(hWnd), false, -1);
}

// Digits, one '.' and a leading '-'.
void FilterScaleAmount(HWND hWnd)
{
    char sz[32] = "", out[32];
    GetDlgItemTextA(hWnd, IDC_BE_SCALEAMOUNT, sz, sizeof sz);
    size_t k = 0;
    bool bDot = false;
    for (size_t i = 0; sz[i]; ++i) {
        char c = sz[i];
        if ((c >= '0' && c <= '9') || (c == '.' && !bDot) || (c == '-' && k == 0)) {
            bDot |= c == '.';
            out[k++] = c;
        }
    }
    out[k] = 0;
    if (strcmp(out, sz) != 0) SetDlgItemTextA(hWnd, IDC_BE_SCALEAMOUNT, out);
}

void OnScaledBatch(HWND hWnd)
{
    BatchWindow* w = BatchWindowOf(hWnd);
    if (!w) return;
    tdScaleOrderRec rec = {};
    if (ShowScaleOrderDlg(hWnd, 0, &rec) != 1) return;
    char szRoute[16] = "ARCA";
    char sz[32];
    snprintf(sz, sizeof sz, "%s", rec.szSymbol);
    int n = SubscribeSymbol(sz);
    if (!IsSymbolIndex(n)) return;
    if (const char* pszRoute = BatchSymbolRoute(&w->Defaults, n)) snprintf(szRoute, sizeof szRoute, "%s", pszRoute);
    BatchScaleParams p = {};
    snprintf(p.szSymbol, sizeof p.szSymbol, "%s", rec.szSymbol);
    snprintf(p.szSide, sizeof p.szSide, "%s", rec.szAction);
    p.nTotal = rec.nTotalShares;
    p.nClip = rec.nIncrementShares;
    p.dStart = rec.fBeginPrice;
    p.dIncrement = rec.fIncrementPrice;
    CreateScaledBatch(hWnd, p, szRoute);
    SetBatchName(hWnd, "SCALEBAT");
    SaveBatchFile(hWnd, w->szBatchName);
    SetBatchCaption(hWnd, false);
    UpdateBatchSummary(hWnd);
}

void OnTradeDefaults(HWND hWnd)
{
    BatchWindow* w = BatchWindowOf(hWnd);
    if (!w) return;
    w->nProfileKind = 4;
    ProfileManager m;
    m.ProfileManagerInit(hWnd, 4, 0, nullptr, nullptr);
    m.ShowProfileSetup();
    w->fSizeIncrement = (float)SymbolSizeIncrement(&w->Defaults, w->szSymbol, 0, 0, 0);
}

void OnToggleConfirmation()
{
    if (OrderConfirmMode == kOrderConfirmOff) {
        OrderConfirmMode = 0;
        LogEvent("Enable Confirmation ");
    } else {
        OrderConfirmMode = kOrderConfirmOff;
        LogEvent("Disable Confirmation ");
    }
}

bool OnCommand(HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    if (g_Host.pfnHandleWindowCommand && g_Host.pfnHandleWindowCommand(hWnd, wParam, lParam)) return true;
    const int nId = LOWORD(wParam), nCode = HIWORD(wParam);
    if (nId >= kProfileMenuFirstId && !lParam) {
        auto it = ProfileMenuMap.find(nId);
        if (it != ProfileMenuMap.end()) ApplyBatchProfileChoice(hWnd, it->second.c_str());
        return true;
    }
    // A menu command: the table's print commands first.
    if (!lParam && PrintTableContents(hWnd, IDC_BE_TABLE, nId)) return true;
    switch (nId) {
    case IDC_BE_FILES: if (nCode == CBN_SELCHANGE) SwitchBatch(hWnd); return true;
    case IDC_BE_NEW: case IDC_BE_SAVEAS: NewOrSaveAs(hWnd, nId); return true;
    case IDC_BE_SAVE: {
        BatchWindow* w = BatchWindowOf(hWnd);
        if (w) SaveBatchUnderName(IDC_BE_SAVE, hWnd, w->szBatchName);
        return true;
    }
    case IDC_BE_DELETE: DeleteSelectedBatch(hWnd); return true;
    case IDC_BE_SENDSINGLE: SendSingleBatchRow(hWnd); return true;
    case IDC_BE_BID: case IDC_BE_ASK: SetRowPriceFromQuote(hWnd, nId); return true;
    case IDC_BE_UP: case IDC_BE_DOWN: StepRowPrice(hWnd, nId); return true;
    case 6008:
        if (g_Host.hFrame && SendMessageA(g_Host.hFrame, 3024, 0, reinterpret_cast<LPARAM>(hWnd)) != -1) {
            SendMessageA(g_Host.hFrame, 5604, 0, 0);
            PostMessageA(hWnd, WM_CLOSE, 0, 0);
        }
        return true;
    case IDC_BE_SENDBATCH: SendBatch(hWnd); return true;
    case IDM_BATCH_CONTEXT_TRADEDEFAULTS: OnTradeDefaults(hWnd); return true;
    case IDM_BATCH_CONTEXT_SHOWMENU:
        if (g_Host.pfnOnViewActivate) g_Host.pfnOnViewActivate(hWnd, WM_COMMAND, 6861, 0);
        return true;
    case IDM_BATCH_CONTEXT_CONFIRM: OnToggleConfirmation(); return true;
    case IDC_BE_SETCOL:
        if (nCode == CBN_SELCHANGE) {
            HWND h = GetDlgItem(hWnd, IDC_BE_SETCOL);
            int i = (int)SendMessageA(h, CB_GETCURSEL, 0, 0);
            if (i >= 0) FillColumnValueCombo(hWnd, (int)SendMessageA(h, CB_GETITEMDATA, (WPARAM)i, 0));
        }
        return true;
    case IDC_BE_APPLYCHANGE: OnApplyChange(hWnd); return true;
    case IDC_BE_SCALEAMOUNT: if (nCode == EN_CHANGE) FilterScaleAmount(hWnd); return true;
    case IDC_BE_SCALEDIR:
        if (nCode == CBN_SELCHANGE) {
            char sz[32];
            SelectedData(hWnd, IDC_BE_SCALEDIR, sz, sizeof sz);
            FillScaleAmountCombo(hWnd, strncmp(sz, "Set", 3) == 0);
        }
        return true;
    case IDC_BE_APPLYSCALE: OnApplyScale(hWnd); return true;
    case IDC_BE_LOADPORTFOLIO: LoadBatchFromPositions(hWnd); return true;
    case IDC_BE_POSITION: SetRowSharesFromPosition(hWnd); return true;
    case IDC_BE_CANCELLAST: CancelLastBatch(hWnd); return true;
    case IDC_BE_COVERMKT: case IDC_BE_COVERBEST: CoverBatch(hWnd, nId); return true;
    case IDC_BE_MONITOR: if (g_Host.hFrame) SendMessageA(g_Host.hFrame, WM_COMMAND, 8502, 0); return true;
    case IDM_BATCH_CONTEXT_PREFS: EditBatchPreferences(hWnd); return true;
    case IDC_BE_SCALEDBATCH: OnScaledBatch(hWnd); return true;
    case IDC_BE_TABLE: {
        LRESULT r = OnBatchTableCommand(hWnd, nCode, BatchTableOf(hWnd));
        SetWindowLongPtrA(hWnd, DWLP_MSGRESULT, r);
        return true;
    }
    default: return false;
    }
}

LRESULT OnNotify(LPARAM lParam)
{
    tdWtNotifyRec* n = reinterpret_cast<tdWtNotifyRec*>(lParam);
    if (!n || n->idFrom != IDC_BE_TABLE || n->code != WTN_CELLDRAW) return 0;
    return DrawRowNumberCell(n->table, reinterpret_cast<const WtCellDrawRec*>(n), g_aBatchRowNumberColors, ROWNUMBER_FRAME);
}

LRESULT CALLBACK BatchEntryProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg != WM_CREATE) TrackViewZOrder(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_CREATE:
        if (!OnCreate(hWnd)) return -1;
        TrackViewZOrder(hWnd, uMsg, wParam, lParam);
        break;
    case WM_INITDIALOG:
        DefProc(hWnd, uMsg, wParam, lParam);
        OnInitDialog(hWnd);
        return TRUE;
    case WM_SIZE: Layout(hWnd); break;
    case WM_ACTIVATE:
    case WM_MDIACTIVATE:
        if (uMsg == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE) break;
        if (g_Host.pfnOnViewActivate && g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam) && g_Host.pfnSwitchToolBarToWindow)
            g_Host.pfnSwitchToolBarToWindow(hWnd, 201, BatchTableOf(hWnd), 0);
        break;
    case WM_NCACTIVATE: if (g_Host.pfnOnViewActivate) g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam); break;
    case WM_NOTIFY: return OnNotify(lParam);
    case WM_RBUTTONDOWN: {
        POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
        ShowBatchContextMenu(hWnd, pt);
        return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (g_Host.pfnHandleHotKey) g_Host.pfnHandleHotKey(hWnd, (UINT)wParam);
        break;
    case WM_COMMAND:
        if (OnCommand(hWnd, wParam, lParam)) return 0;
        break;
    case UM_VIEWREFRESH: OnViewRefresh(hWnd); return 0;
    case UM_PRINTVIEW:
        if (g_Host.pfnPrintViewCommand) g_Host.pfnPrintViewCommand(hWnd, (int)wParam, (int)lParam);
        return 0;
    case WM_DESTROY: OnDestroy(hWnd); break;
    default: break;
    }
    return DefProc(hWnd, uMsg, wParam, lParam);
}

} // namespace

COLORREF g_aBatchRowNumberColors[2] = {RGB(255, 255, 255), RGB(192, 192, 192)};

bool BatchFreeWindows() { return g_Host.bFreeWindows; }

void ForEachBatchWindow(void (*pfn)(HWND))
{
    std::vector<HWND> copy = s_windows;
    for (HWND h : copy)
        if (IsWindow(h)) pfn(h);
}

BatchWindow* BatchWindowOf(HWND hWnd) { return hWnd ? static_cast<BatchWindow*>(GetPropA(hWnd, kProp)) : nullptr; }
tdWinTableRec* BatchTableOf(HWND hWnd) { return hWnd ? WtFromWindow(GetDlgItem(hWnd, IDC_BE_TABLE)) : nullptr; }
BatchPrefs* BatchPrefsOf(HWND hWnd)
{
    BatchWindow* w = BatchWindowOf(hWnd);
    return w ? &w->Prefs : nullptr;
}

void SetBatchCaption(HWND hWnd, bool bCreation)
{
    BatchWindow* w = BatchWindowOf(hWnd);
    char sz[64];
    snprintf(sz, sizeof sz, bCreation ? "Batch Order:  %s" : "Batch Order: %s", w ? w->szBatchName : "");
    SetWindowTextA(hWnd, sz);
}

HWND OpenBatchEntry(HWND hParent, int nDefaultPlacement)
{
    g_aBatchRowNumberColors[1] = GetSysColor(COLOR_BTNFACE);
    if (!OpenerMayOpenView()) return nullptr;
    HVIEW v = static_cast<HVIEW>(OpenTopView(ViewResourceModule(), IDD_BATCH_ENTRY, hParent, BatchEntryProc, nullptr));
    if (!v) return nullptr;
    HWND hWnd = vwGetViewWindow(v);
    tdViewSettingsRec* set = SettingsOf(hWnd);
    if (set && set->nWidth > 0 && set->nHeight > 0) vwSetViewPosition(v, set->nLeft, set->nTop, set->nWidth, set->nHeight, 33);
    else if (nDefaultPlacement == 1) vwSetViewPosition(v, 32, 37, 890, 473, VWP_SIZE | VWP_PIXELS);
    if (g_Host.pfnKeepWindowInView) g_Host.pfnKeepWindowInView(hWnd, g_Host.bFreeWindows ? nullptr : hParent);
    int n = g_Host.bFreeWindows ? vwShowView(v) : vwShowMDIChildView(v);
    if (n != 1) return nullptr;
    Layout(hWnd);
    return hWnd;
}

HWND FindBatchWindowOfType(int nType)
{
    for (HWND h : s_windows)
        if (BatchWindow* w = BatchWindowOf(h))
            if (w->nViewType == nType) return h;
    return nullptr;
}

int OpenBatchForSymbolList(const char* pszBatch, const char* pszAction, int nKeepOpen)
{
    // The link's batch name becomes NAME.bch: a name that is no bare file name is refused.
    if (!pszBatch || !pszAction || !IsBareFileName(pszBatch)) return 0;
    snprintf(g_szBatchTemplateName, sizeof g_szBatchTemplateName, "%s", pszBatch);
    const int nType = nKeepOpen ? 201 : VT_BATCHORDER_ONESHOT;
    g_nBatchTemplateType = nType;
    OpenBatchEntry(s_hDefaultParent, 1);
    g_nBatchTemplateType = 201;
    g_szBatchTemplateName[0] = 0;
    HWND hWnd = FindBatchWindowOfType(nType);
    BatchWindow* w = BatchWindowOf(hWnd);
    if (!w) return 0;
    if (strcmp(w->szBatchName, pszBatch) != 0) {
        SendMessageA(hWnd, WM_CLOSE, 0, 0);
        return 0;
    }
    if (!strcasecmp(pszAction, "BUY")) ApplyColumnValue(hWnd, BF_ACTION, "Buy");
    else if (!strcasecmp(pszAction, "SELL")) ApplyColumnValue(hWnd, BF_ACTION, "Sell");
    else if (!strcasecmp(pszAction, "SHORT")) ApplyColumnValue(hWnd, BF_ACTION, "Short");
    else if (!strcasecmp(pszAction, "COVER")) {
        ApplyColumnValue(hWnd, BF_ACTION, "Buy To Cover");
        ApplyColumnValue(hWnd, BF_ACCOUNT, AccountAllowsShort(GetLoginAccount()) ? "Short" : "Margin");
    }
    if (!nKeepOpen) {
        int nMode = OrderConfirmMode;
        uint8_t bFlags = w->Prefs.bFlags;
        OrderConfirmMode = kOrderConfirmOff;
        w->Prefs.bFlags |= BATCH_PREF_NO_CONFIRM;
        SendMessageA(hWnd, WM_COMMAND, IDC_BE_SENDBATCH, 0);
        OrderConfirmMode = nMode;
        if ((w = BatchWindowOf(hWnd))) w->Prefs.bFlags = bFlags;
        SendMessageA(hWnd, WM_CLOSE, 0, 0);
    }
    return 1;
}

HWND OpenBatchEntryView(HWND hParent, int, void*)
{
    return OpenBatchEntry(hParent ? hParent : s_hDefaultParent, 1);
}

namespace {

void OnBatchAccounts(const char*, const void*, int)
{
    LoadBatchCamLists();
    NotifyBatchWindows(nullptr, HasAccountFlag8(GetLoginAccount()));
}

void OnBatchRoutesChanged(const char*, const void*, int)
{
    ForEachBatchWindow([](HWND h) {
        UpdateBatchAccountColumn(h);
        MarkBatchRows(BatchTableOf(h), false, -1);
    });
}

} // namespace

void InstallBatchEntry(HWND hDefaultParent)
{
    s_hDefaultParent = hDefaultParent;
    SetOrderEventHandler(OE_BATCH_ACCOUNTS, OnBatchAccounts);
    SetOrderEventHandler(OE_ROUTES_CHANGED, OnBatchRoutesChanged);
}

void OnBatchLoginReply() { OnBatchAccounts(nullptr, nullptr, 0); }
