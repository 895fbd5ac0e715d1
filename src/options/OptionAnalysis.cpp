// The Option Analysis window's dialog around its order entry pane: the pane is configured as it
// announces itself (background colour, the "<default>" option trade defaults), its orders are
// confirmed in the order confirmation window and then sent by the pane, and the window's own
// commands reach the pane.
#include "options/OptionAnalysis.h"

#include <stdio.h>
#include <string.h>

#include "defaults/TradeDefaults.h"
#include "defaults/WindowPrefs.h"
#include "feed/Feed.h"
#include "orders/ConfirmKinds.h"
#include "orders/OrderEntryPane.h"
#include "orders/OrderTickets.h"
#include "orders/SubmitOrder.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"

namespace {

const char kDialogProp[] = "KdOptionAnalysis";
const int kOptionWindowType = 3;

struct OptionAnalysisState {
    HWND hHost = nullptr;
    HWND hDialog = nullptr;
    COrderEntry* pPane = nullptr;
    RECT rcPane = {0, 0, 0, 0};
    WNDPROC pfnHostProc = nullptr;
    char szSymbol[32] = "";
};

OptionAnalysisState* StateOf(HWND hDialog)
{
    return reinterpret_cast<OptionAnalysisState*>(GetWindowLongPtrA(hDialog, DWLP_USER));
}

// The order confirmation window of the pane's prepared order: Send sends it.
void ConfirmOrder(OptionAnalysisState* s)
{
    if (!s->pPane)
        return;
    // The window only reads the order: it gets copies, so the pane's own stay untouched.
    tdOrderFormRec form = s->pPane->OrderForm();
    tdOrderExtRec ext = s->pPane->OrderExt();
    COrderConfirmDlg dlg(s->hDialog, &form, &ext, LookupSymbolIndex(form.szSymbol, 0));
    int r = dlg.DoModal();
    if (r == 1)
        s->pPane->OnTicketCommand(OE_CMD_SEND, 0, 0);
    else if (r == 0)
        ShowConfirmationBlockedBox(s->hDialog);
}

void ConfigurePane(OptionAnalysisState* s, COrderEntry* pPane)
{
    s->pPane = pPane;
    pPane->SetParentObject(s);
    pPane->OnTicketCommand(OE_CMD_COLOR, 0, static_cast<intptr_t>(GetSysColor(COLOR_BTNFACE)));
    TradeDefaults rec;
    TradeDefaultsInit(&rec);
    if (!LoadProfile("<default>", kOptionWindowType, &rec))
        TradeDefaultsCopy(&rec, &DefaultTradeDefaults);
    pPane->OnTicketCommand(OE_CMD_DEFAULTS, kOptionWindowType, reinterpret_cast<intptr_t>(&rec));
}

void Fit(OptionAnalysisState* s)
{
    RECT rc;
    GetClientRect(s->hHost, &rc);
    SetWindowPos(s->hDialog, nullptr, 0, 0, rc.right, rc.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK OptionAnalysisDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    OptionAnalysisState* s = StateOf(hDlg);
    switch (uMsg) {
    case WM_INITDIALOG:
        s = reinterpret_cast<OptionAnalysisState*>(lParam);
        SetWindowLongPtrA(hDlg, DWLP_USER, reinterpret_cast<LONG_PTR>(s));
        s->hDialog = hDlg;
        return TRUE;
    case WM_COMMAND: {
        int nId = LOWORD(wParam);
        if (nId == OE_NOTIFY_CREATED && lParam) {
            // Sent while the dialog is being made: the state is not bound to it yet.
            if (!s) {
                HWND hHost = GetParent(hDlg);
                s = hHost ? static_cast<OptionAnalysisState*>(GetPropA(hHost, kDialogProp)) : nullptr;
            }
            if (s)
                ConfigurePane(s, reinterpret_cast<COrderEntry*>(lParam));
            return TRUE;
        }
        if (!s)
            break;
        if (nId == OE_NOTIFY_MOVED && lParam) {
            s->rcPane = *reinterpret_cast<const RECT*>(lParam);
            return TRUE;
        }
        if (nId == OE_NOTIFY_CONFIRM) {
            ConfirmOrder(s);
            return TRUE;
        }
        if ((nId == OE_FORGET_SYMBOL || nId == OE_CLEAR_PANE) && s->pPane) {
            SendMessageA(s->pPane->Window(), WM_COMMAND, nId, 0);
            return TRUE;
        }
        break;
    }
    case UM_TRADE_DEFAULTS_CHANGED:
        if (s && s->pPane)
            SendMessageA(s->pPane->Window(), UM_TRADE_DEFAULTS_CHANGED, wParam, lParam);
        return TRUE;
    case WM_SIZE:
        if (s && s->pPane)
            s->pPane->OnTicketCommand(OE_CMD_DOCK, 0, 0);
        return TRUE;
    case WM_DESTROY:
        if (s && s->pPane) {
            s->pPane->OnTicketCommand(OE_CMD_TEARDOWN, 0, 0);
            delete s->pPane;
            s->pPane = nullptr;
        }
        return TRUE;
    default:
        break;
    }
    return FALSE;
}

LRESULT CALLBACK HostProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    OptionAnalysisState* s = static_cast<OptionAnalysisState*>(GetPropA(hWnd, kDialogProp));
    WNDPROC pfn = s ? s->pfnHostProc : DefWindowProcA;
    if (s && uMsg == WM_SIZE && s->hDialog)
        Fit(s);
    // A profile's trade defaults changed: the view's own message, for its pane.
    if (s && uMsg == UM_TRADE_DEFAULTS_CHANGED && s->hDialog)
        SendMessageA(s->hDialog, uMsg, wParam, lParam);
    if (s && uMsg == WM_NCDESTROY) {
        RemovePropA(hWnd, kDialogProp);
        SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfn));
        delete s;
    }
    return CallWindowProcA(pfn, hWnd, uMsg, wParam, lParam);
}

} // namespace

HWND AttachOptionAnalysisPage(HWND hHost, const char* pszSymbol)
{
    if (!hHost || GetPropA(hHost, kDialogProp))
        return nullptr;
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    RegisterOrderEntryPaneClass(hInst);
    auto* s = new OptionAnalysisState;
    s->hHost = hHost;
    snprintf(s->szSymbol, sizeof s->szSymbol, "%s", pszSymbol ? pszSymbol : "");
    SetPropA(hHost, kDialogProp, s);
    // What the host showed before (a placeholder's note) goes out of sight.
    for (HWND h = GetWindow(hHost, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        ShowWindow(h, SW_HIDE);
    HWND hDlg = CreateDialogParamA(hInst, MAKEINTRESOURCEA(IDD_OPTION_ANALYSIS), hHost, OptionAnalysisDlgProc,
                                   reinterpret_cast<LPARAM>(s));
    if (!hDlg) {
        RemovePropA(hHost, kDialogProp);
        delete s;
        return nullptr;
    }
    s->pfnHostProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hHost, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(HostProc)));
    RECT rc;
    GetWindowRect(hHost, &rc);
    if (rc.right - rc.left < 840 || rc.bottom - rc.top < 260)
        SetWindowPos(hHost, nullptr, 0, 0, 840, 260, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Fit(s);
    if (s->pPane)
        s->pPane->OnTicketCommand(OE_CMD_DOCK, 0, 0);
    if (s->szSymbol[0]) {
        char szTitle[64];
        snprintf(szTitle, sizeof szTitle, "Option Analysis %s", s->szSymbol);
        SetWindowTextA(hHost, szTitle);
        SetDlgItemTextA(hDlg, IDC_OA_SYMBOL, s->szSymbol);
        char sz[32];
        snprintf(sz, sizeof sz, "%s", s->szSymbol);
        int nIndex = SubscribeSymbol(sz);
        if (nIndex > 0 && s->pPane)
            s->pPane->OnTicketCommand(OE_CMD_SYMBOL, 0, nIndex);
    }
    return hDlg;
}

HWND OptionAnalysisDialog(HWND hHost)
{
    OptionAnalysisState* s = hHost ? static_cast<OptionAnalysisState*>(GetPropA(hHost, kDialogProp)) : nullptr;
    return s ? s->hDialog : nullptr;
}

COrderEntry* OptionAnalysisPane(HWND hDialog)
{
    OptionAnalysisState* s = hDialog ? StateOf(hDialog) : nullptr;
    return s ? s->pPane : nullptr;
}
