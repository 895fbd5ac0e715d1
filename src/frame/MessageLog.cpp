// The Message Log window: one table over the whole client area, rows added at the top.
#include "frame/MessageLog.h"

#include <stdio.h>
#include <string.h>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "charts/PrintDialog.h"
#include "frame/ControlBar.h"
#include "frame/Frame.h"
#include "frame/ViewHooks.h"
#include "frame/ViewParams.h"
#include "frame/WindowPrint.h"
#include "frame/ZOrder.h"
#include "links/AccountDb.h"
#include "links/ConPort.h"
#include "links/LinkNeighbours.h"
#include "links/LogMonitor.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"
#include "../../resources/msglog_ids.h"

namespace {

// The table's own pop-up commands of this window.
enum {
    CMD_SHOW_HIDE_MENU = 6861, CMD_PRINT_TABLE = 9017, CMD_DELETE_ROW = 2010, CMD_CLEAR_TABLE = 9020,
    CMD_PRINT_TABLES = 5574, CMD_PRINT_BITMAP = 5303
};
const COLORREF kHeaderTop = 14398636;
const COLORREF kFocusGrey = 0x7D7D7D;

HWND TableOf(HWND hWnd) { return GetDlgItem(hWnd, IDC_MSGLOG_TABLE); }
tdWinTableRec* TableRecOf(HWND hWnd) { return hWnd ? WtFromWindow(TableOf(hWnd)) : nullptr; }

tdViewParamsRec* ParamsOf(HWND hWnd) {
    tdViewDataRec* p = LockViewData(hWnd);
    tdViewParamsRec* r = p ? static_cast<tdViewParamsRec*>(p->pParams) : nullptr;
    UnlockViewData(hWnd);
    return r;
}

void TakePendingParams(HWND hWnd) {
    tdViewParamsRec* p = ParamsOf(hWnd);
    if (p && MsgLogParams) *p = *MsgLogParams;
}

void StringBox(HWND hWnd, int nText, int nCaption) {
    char szText[128] = "", szCaption[64] = "";
    HINSTANCE h = GetModuleHandleA(nullptr);
    LoadStringA(h, nText, szText, sizeof szText);
    LoadStringA(h, nCaption, szCaption, sizeof szCaption);
    ShowMessageBox(hWnd, szText, szCaption, MB_OK | MB_ICONEXCLAMATION);
}

void SetCaption(HWND hWnd) {
    char sz[64];
    snprintf(sz, sizeof sz, "Message Log - %s", GetLoginAccount());
    SetWindowTextA(hWnd, sz);
}

void OnViewRefresh(HWND hWnd) {
    TakePendingParams(hWnd);
    tdWinTableRec* t = TableRecOf(hWnd);
    const tdViewParamsRec* p = ParamsOf(hWnd);
    if (!t || !p) return;
    LOGFONTA lf;
    memset(&lf, 0, sizeof lf);
    lf.lfHeight = p->nFontHeight;
    lf.lfWeight = FW_BOLD;
    memcpy(lf.lfFaceName, p->szFace, strnlen(p->szFace, sizeof p->szFace));
    SendFontToToolBar(&lf);
    SetTableFont(t, &lf);
    for (int i = 0; i < 4; ++i) WtSetColorIndexColors(t, i, p->aText[i], p->aBack[i]);
    InvalidateRect(t->hwnd, nullptr, TRUE);
}

void AddTableMenu(tdWinTableRec* t) {
    if (g_Settings.bFreeWindows) {
        WtAddMenuItem(t, 0, MF_STRING, CMD_SHOW_HIDE_MENU, "Show/Hide Menu");
        WtAddMenuItem(t, 0, MF_SEPARATOR, 0, "");
    }
    WtAddMenuItem(t, 0, MF_STRING, CMD_PRINT_TABLE, "Print Table");
    WtAddMenuItem(t, 0, MF_STRING, CMD_DELETE_ROW, "Delete Row");
    WtAddMenuItem(t, 0, MF_STRING, CMD_CLEAR_TABLE, "Clear Table");
}

void OnInitDialog(HWND hWnd) {
    TakePendingParams(hWnd);
    if (tdViewSettingsRec* s = ViewSettingsOf(hWnd)) lstrcpynA(s->szName, GetLoginAccount(), sizeof s->szName);
    UnlockViewData(hWnd);
    HINSTANCE hInst = GetModuleHandleA(nullptr);
    if (HICON h = LoadIconA(hInst, "IDI_NEWSB")) SendMessageA(hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(h));
    if (HICON h = LoadIconA(hInst, "IDI_NEWSS")) SendMessageA(hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(h));
    if (tdWinTableRec* t = TableRecOf(hWnd)) {
        WtSetColorPair(t, WT_COLOR_HEADERGRAD, 2, kHeaderTop, RGB(255, 255, 255));
        WtSetColorPair(t, WT_COLOR_GRID, 1, 0, 0);
        WtSetColorPair(t, WT_COLOR_FOCUSRECT, 1, kFocusGrey, 0);
        WtSet(t, WT_TBL_CLEAROPTIONS, 0, WT_OPT_MULTISEL, 0);
        if (uint8_t* pOptions = WtGetOptionBlock(t)) pOptions[1] = pOptions[3] = 0;
        SendMessageA(hWnd, UM_VIEWREFRESH, 0, 0);
        AddTableMenu(t);
    }
    ResetFirmViewFlag(hWnd);
    SendMessageA(hWnd, UM_MSGLOG_RESET, 0, 0);
    RECT rc;
    GetClientRect(hWnd, &rc);
    SendMessageA(hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.right, rc.bottom));
    InvalidateRect(hWnd, nullptr, TRUE);
}

void OnSize(HWND hWnd, int cx, int cy) {
    MoveWindow(TableOf(hWnd), 0, 0, cx, cy, TRUE);
    tdWinTableRec* t = TableRecOf(hWnd);
    if (!t) return;
    int nFirst = WtGetColumnAttr(t, WT_COL_WIDTH, 0, nullptr);
    if (nFirst >= 0 && cx - nFirst - 5 >= 412) WtSetColumnAttr(t, WT_COL_WIDTH, 1, cx - nFirst - 5);
}

void PrintTable(HWND hWnd, tdWinTableRec* t) {
    char szHeader[80];
    int d = g_nWsDate;
    if (d <= 0) {
        SYSTEMTIME st;
        GetLocalTime(&st);
        d = st.wYear * 10000 + st.wMonth * 100 + st.wDay;
    }
    snprintf(szHeader, sizeof szHeader, "%s - %02d/%02d/%04d", GetLoginDomain(), d / 100 % 100, d % 100, d / 10000);
    tdWtPrintOptions opt;
    memset(&opt, 0, sizeof opt);
    opt.size = sizeof opt;
    opt.docName = "Data Table Contents";
    opt.title = szHeader;
    (void)hWnd;
    WtPrintTable(t, nullptr, &opt);
}

void DeleteFocusRow(HWND hWnd, tdWinTableRec* t) {
    if (t->focus.row < 0 || WtDeleteFocusRow(t, 0) < 0) {
        StringBox(hWnd, IDS_ALL_ROWS_DELETED, IDS_DELETE_ERROR);
        return;
    }
    InvalidateRect(t->hwnd, nullptr, TRUE);
}

void EmptyTable(HWND hWnd) {
    if (tdWinTableRec* t = TableRecOf(hWnd)) {
        WtClearRows(t, 0);
        InvalidateRect(t->hwnd, nullptr, TRUE);
    }
}

void RunTableCommand(HWND hWnd, tdWinTableRec* t, int nCmd) {
    switch (nCmd) {
    case CMD_DELETE_ROW: DeleteFocusRow(hWnd, t); break;
    case CMD_SHOW_HIDE_MENU: OnViewActivate(hWnd, WM_COMMAND, CMD_SHOW_HIDE_MENU, 0); break;
    case CMD_PRINT_TABLE: PrintTable(hWnd, t); break;
    case CMD_CLEAR_TABLE: EmptyTable(hWnd); break;
    default: break;
    }
}

void OnTableNotify(HWND hWnd, int nCode) {
    tdWinTableRec* t = TableRecOf(hWnd);
    if (!t) return;
    switch (nCode) {
    case WTN_MENUCOMMAND: RunTableCommand(hWnd, t, WtTakeMenuCommand(t)); break;
    case WTN_RBUTTONDOWN:
        BringWindowToTop(hWnd);
        ActivateWindow(hWnd);
        SetFocus(hWnd);
        break;
    default: break;
    }
}

bool OnCommand(HWND hWnd, WPARAM wParam, LPARAM lParam) {
    if (lParam && reinterpret_cast<HWND>(lParam) == TableOf(hWnd)) {
        OnTableNotify(hWnd, HIWORD(wParam));
        return true;
    }
    if (lParam) return false;
    switch (LOWORD(wParam)) {
    case CMD_PRINT_TABLES:
        if (tdWinTableRec* t = TableRecOf(hWnd)) PrintTable(hWnd, t);
        return true;
    case CMD_DELETE_ROW: case CMD_PRINT_TABLE: case CMD_CLEAR_TABLE:
        if (tdWinTableRec* t = TableRecOf(hWnd)) RunTableCommand(hWnd, t, LOWORD(wParam));
        return true;
    case CMD_PRINT_BITMAP: PrintDialog(hWnd, GetModuleHandleA(nullptr)); return true;
    default: return false;
    }
}

void OnActivate(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (OnViewActivate(hWnd, uMsg, wParam, lParam))
        SwitchToolBarToWindow(hWnd, VT_MSGLOG, TableRecOf(hWnd), IsViewTabHosted(hWnd));
}

void OnEraseBackground(HWND hWnd, HDC hDC) {
    RECT rc;
    HWND hTable = TableOf(hWnd);
    if (hTable && IsWindowVisible(hTable)) {
        GetWindowRect(hTable, &rc);
        MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&rc), 2);
        ExcludeClipRect(hDC, rc.left, rc.top, rc.right, rc.bottom);
    }
}

void OnDestroy(HWND hWnd) {
    SendMessageA(hWnd, UM_VIEWSAVESTATE, 0, 0);
    FreeViewRecords(hWnd, vwGetView(hWnd));
    SendLogMonitorRequest(hWnd, 0);
    FocusLastWindow(hWnd, nullptr);
}

LRESULT CALLBACK MessageLogProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    LRESULT lr = 0;
    switch (uMsg) {
    case WM_CREATE:
        if (!InitViewRecords(hWnd, vwGetView(hWnd), VT_MSGLOG, nullptr)) return -1;
        break;
    case WM_ACTIVATE:
        KDZOrder(hWnd, uMsg, wParam, lParam);
        if (RefocusModalWindow(hWnd, LOWORD(wParam))) return 0;
        if (LOWORD(wParam) != WA_INACTIVE) OnActivate(hWnd, uMsg, wParam, lParam);
        break;
    case WM_MDIACTIVATE:
        KDZOrder(hWnd, uMsg, wParam, lParam);
        OnActivate(hWnd, uMsg, wParam, lParam);
        break;
    case WM_DESTROY:
        KDZOrder(hWnd, uMsg, wParam, lParam);
        OnDestroy(hWnd);
        break;
    case WM_INITDIALOG: OnInitDialog(hWnd); return TRUE;
    case UM_MSGLOG_RESET:
        EmptyTable(hWnd);
        SendLogMonitorRequest(hWnd, 1);
        SetCaption(hWnd);
        return 0;
    case UM_MSGLOG_EMPTY: EmptyTable(hWnd); return 0;
    case UM_VIEWREFRESH: OnViewRefresh(hWnd); return 0;
    case WM_SIZE: OnSize(hWnd, LOWORD(lParam), HIWORD(lParam)); break;
    case WM_NCLBUTTONDBLCLK:
        if (IsViewTabHosted(hWnd)) return 0;
        break;
    case WM_ERASEBKGND: OnEraseBackground(hWnd, reinterpret_cast<HDC>(wParam)); break;
    case UM_PRINTVIEW: PrintViewCommand(hWnd, static_cast<int>(wParam), static_cast<int>(lParam)); return 0;
    case UM_SETFONT:
        if (tdWinTableRec* t = TableRecOf(hWnd)) SetTableFont(t, reinterpret_cast<const LOGFONTA*>(lParam));
        return 0;
    case WM_COMMAND:
        if (RunViewHooks(hWnd, uMsg, wParam, lParam, &lr)) return lr;
        if (OnCommand(hWnd, wParam, lParam)) return 0;
        break;
    default:
        if (RunViewHooks(hWnd, uMsg, wParam, lParam, &lr)) return lr;
        break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

void CopyText(char* pszOut, size_t cbOut, const char* pField, size_t cchField) {
    CopyFieldText(pszOut, cbOut, pField, cchField);
}

} // namespace

HWND OpenMessageLog(HWND hParent, int, void*) {
    return OpenDocumentView(hParent ? hParent : g_hMDIClient, IDD_MESSAGE_LOG, reinterpret_cast<WNDPROC>(MessageLogProc));
}

void InstallMessageLogOpener() { SetViewOpener(VT_MSGLOG, OpenMessageLog); }

HWND FindMessageLog() { return FindViewOfType(VT_MSGLOG); }

void AppendMessageLogLine(const char* pszText, int nColor) {
    tdWinTableRec* t = TableRecOf(FindMessageLog());
    if (!t) return;
    MessageLogRow row;
    memset(&row, 0, sizeof row);
    SYSTEMTIME st;
    GetLocalTime(&st);
    FormatHhmmss(st.wHour * 10000 + st.wMinute * 100 + st.wSecond, row.szTime, true);
    size_t n = pszText ? strnlen(pszText, MSGLOG_MAX_TEXT) : 0;
    if (n) memcpy(row.szText, pszText, n);
    int nRow = WtAddRow(t, 0, &row, WT_POS_TOP);
    if (nRow < 0) return;
    if (tdWtRowStateRec* rs = WtGetRowState(t, WtGetPane(t, 0), nRow)) rs->colorIndex = static_cast<int8_t>(nColor);
    InvalidateRect(t->hwnd, nullptr, FALSE);
}

void AddMessageLogLine(const tdMsgLogRec* pRec) {
    if (!pRec) return;
    char szUser[17], szAccount[17], szSource[33], szText[257], szDetail[57];
    CopyText(szUser, sizeof szUser, pRec->szUser, sizeof pRec->szUser);
    CopyText(szAccount, sizeof szAccount, pRec->szAccount, sizeof pRec->szAccount);
    bool bMine = (szAccount[0] && lstrcmpiA(szAccount, GetLoginAccount()) == 0) ||
                 (szUser[0] && lstrcmpiA(szUser, GetLoginUser()) == 0);
    if (!bMine) return;
    CopyText(szSource, sizeof szSource, pRec->szSource, sizeof pRec->szSource);
    CopyText(szText, sizeof szText, pRec->szText, sizeof pRec->szText);
    CopyText(szDetail, sizeof szDetail, pRec->szDetail, sizeof pRec->szDetail);
    char sz[400];
    snprintf(sz, sizeof sz, "%s: %s (%s)", szSource, szText, szDetail);
    AppendMessageLogLine(sz, MSGLOG_COLOR_PLAIN);
}

void AddAlertLine(const char* pszTag, const char* pszText, const char* pszDetail) {
    char sz[MSGLOG_MAX_TEXT + 1];
    snprintf(sz, sizeof sz, "ALERT [%s] : (%s) %s", pszTag ? pszTag : "", pszText ? pszText : "",
             pszDetail ? pszDetail : "");
    AppendMessageLogLine(sz, MSGLOG_COLOR_ALERT);
}

void AddPlainLine(const char* pszText) { AppendMessageLogLine(pszText, MSGLOG_COLOR_PLAIN); }

int SendLogMonitorRequest(HWND, int nOn) { return SendLoginMsg594(nOn, MSG594_FLAG_MESSAGE_LOG); }
