// The frame window: the MDI client, menu commands, the private messages that open views, the
// work timer and its part in shutdown.
#include <windows.h>

#include <shellapi.h>
#include <stdio.h>
#include <string.h>

#include "../../resources/resource_ids.h"
#include "../../resources/defaults_ids.h"
#include "../../resources/about_ids.h"
#include "../../resources/orders_ids.h"
#include "defaults/HotButtons.h"
#include "defaults/HotKeyDefs.h"
#include "defaults/DefaultsOpeners.h"
#include "frame/FrameAllocations.h"
#include "frame/FrameWorkOrders.h"
#include "frame/AboutBox.h"
#include "frame/Crash.h"
#include "frame/FrameQuoteHost.h"
#include "frame/DevTools.h"
#include "frame/Frame.h"
#include "frame/TabFrame.h"
#include "frame/Utilities.h"
#include "frame/WorkTimer.h"
#include "frame/WindowPrint.h"
#include "links/LinkNeighbours.h"
#include "links/LoginSequence.h"
#include "orders/SubmitOrder.h"
#include "orders/ExecConfirm.h"
#include "orders/OtMenus.h"
#include "batch/BatchDialogs.h"
#include "../../resources/batch_ids.h"
#include "frame/FrameStubs.h"
#include "links/AccountDb.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LoginDialogs.h"
#include "links/LinkDispatch.h"
#include "monitor/AccountMonitorWindow.h"
#include "frame/HotKeys.h"
#include "frame/Layouts.h"
#include "frame/NameDialogs.h"
#include "frame/ZOrder.h"
#include "portfolio/Portfolio.h"
#include "quotes/Quotes.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/TickerStyle.h"
#include "viewkit.h"

HINSTANCE g_hInst = nullptr;
HWND g_hFrameWnd = nullptr;
HWND g_hMDIClient = nullptr;
HMENU g_hBaseMenu = nullptr;
HPALETTE g_hPalette = nullptr;
bool g_bClosing = false;
bool g_bLinkExitFlag = false;
HWND g_hWorkOrderWnd = nullptr;
// Read by commands 2006, 5639 to 5641 and 5643, which get no symbol of their own: whoever sends
// one of them fills this first. It holds 31 characters and the terminator.
char g_szCommandSymbol[32] = "";

// Menu resource names, parallel to g_ahViewMenus: the handle at index i was loaded from the name
// at index i, and ViewMenuByName relies on that.
const char* const kViewMenuNames[kViewMenuCount] = {
    "waterf", "aggagg", "chart", "option", "equity", "mmid", "qquote", "altmnu", "tcp", "tsales",
    "dow", "topten", "accsum", "accsumdet", "hpos", "mlog", "batmon", "batord", "OActiveMenu",
    "OStageMenu", "CQuoteMenu", "fquote", "ZedadiDivirMenu", "NewsMenu", "NewsStoryMenu",
    "TabFrameMenu", "PairsMenu", "SpreadTicketMenu",
};
// Filled by LoadViewMenus. An entry stays null when its resource could not be loaded, so loops
// over the array test each handle.
HMENU g_ahViewMenus[kViewMenuCount];

namespace {

HWND g_hMenuFocus = nullptr; // the window that had the focus when a menu opened

// Frame messages that open one view type: message, view type, opener kind.
struct OpenViewMsg {
    UINT uMsg;
    ViewType nType;
    int nKind;
};
// Searched from the top by OnOpenViewMessage, the sender's lParam going to the opener as its data.
// Several messages may share a view type and differ in kind: 5183 and 9015 both open VT_LEVEL2,
// with kinds 0 and 3. Numbers must be at least WM_USER, because FrameWndProc does not look up
// lower ones here.
const OpenViewMsg kOpenViewMsgs[] = {
    {5014, VT_DQUOTE, 1}, {5069, VT_PORTFOLIO, 0}, {5182, VT_QQUOTE, 0}, {5183, VT_LEVEL2, 0},
    {5967, VT_LEVEL2, 0}, {9015, VT_LEVEL2, 3}, {5184, VT_TIMESALES, 0}, {5351, VT_ALERT, 0},
    {5352, VT_NEWS, 0}, {5756, VT_MARKETWATCH, 0}, {5757, VT_TOPTEN, 0}, {5913, VT_OPTION, 1},
    {5914, VT_CHART, 0}, {6832, VT_TICKER, 0}, {6880, VT_PENDING, 0}, {6882, VT_CLOSEDPOS, 0},
    {6883, VT_ORDERS, 0}, {6884, VT_ORDERDETAILS, 0}, {7291, VT_SPREADTRADE, 0},
    {8102, VT_STOCKLOAN, 0}, {8121, VT_STOCKLOAN, 1}, {8123, VT_STOCKLOAN, 2},
    {8203, VT_MSGLOG, 0}, {8503, VT_BATCHMON, 0}, {8806, VT_TRADESUMMARY, 0},
    {8825, VT_ACCMON, 0}, {8837, VT_ACCMONDET, 0}, {9303, VT_PNL, 0}, {9553, VT_FQUOTE, 0},
    {9601, VT_OMSSTAGING, 0}, {9605, VT_OMSACTIVE, 0}, {14207, VT_OPENPOS, 0},
    {14208, VT_ORDERSUMMARY, 0}, {14301, VT_PAIRS, 0},
};

// Menu commands that call one opener directly (menus of the portfolio, quotes, news ...).
struct CommandOpener {
    WORD wCmd;
    ViewType nType;
    int nKind;
};
// These openers get a null data pointer, so nothing is preselected: 6532, for example, calls the
// VT_BATCHORDER opener with kind 1 and no symbol.
const CommandOpener kCommandOpeners[] = {
    {5406, VT_MARKETWATCH, 0}, {5407, VT_TOPTEN, 0}, {6532, VT_BATCHORDER, 1},
    {6909, VT_PENDING, 0}, {6910, VT_CLOSEDPOS, 0}, {6911, VT_ORDERS, 0},
    {6912, VT_ORDERDETAILS, 0}, {14201, VT_OPENPOS, 0}, {14202, VT_ORDERSUMMARY, 0},
    {14400, VT_SPINDREL, 0}, {14416, VT_SPREADTICKET, 0}, {5152, VT_NEWS, 0},
};

// Commands that go through ShowViewOfType.
struct CommandShow {
    WORD wCmd;
    ViewType nType;
};
// ShowViewOfType brings an open view of the type to the front. With none open it sends the frame
// an open message, which comes back through kOpenViewMsgs, so a type listed here needs an entry in
// both tables.
const CommandShow kCommandShows[] = {
    {8103, VT_STOCKLOAN}, {8200, VT_MSGLOG}, {8502, VT_BATCHMON}, {8801, VT_TRADESUMMARY},
    {8821, VT_ACCMON}, {8836, VT_ACCMONDET},
};

// Commands that activate an open view of a type, else send an open message.
struct CommandActivate {
    WORD wCmd;
    ViewType nType;
    UINT uMsg;
};
const CommandActivate kCommandActivates[] = {
    {9302, VT_PNL, 9303}, {9600, VT_OMSSTAGING, 9601}, {9604, VT_OMSACTIVE, 9605},
};

// Commands that ask for a symbol, then open: command, view type, opener kind, open message.
struct CommandSymbol {
    WORD wCmd;
    ViewType nType;
    int nKind;
};
const CommandSymbol kCommandSymbols[] = {
    {3004, VT_CHART, 0}, {3007, VT_TIMESALES, 0}, {5172, VT_LEVEL2, 0},
    {6531, VT_LEVEL2, 1}, {5173, VT_QQUOTE, 0}, {5917, VT_FQUOTE, 0},
};

// Without the quote pages' command hook (which runs the chooser of open windows for them), these
// open a new window of the kind.
struct CommandNewView {
    WORD wCmd;
    ViewType nType;
};
const CommandNewView kCommandNewViews[] = {
    {5093, VT_DQUOTE}, {5095, VT_CQUOTE}, {8651, VT_ALERT},
};

// "O&pen Existing Layout...": the chosen layout replayed; a Stock Loan record last read opens
// the Stock Loan window when none is open.
void OpenExistingLayout(HWND hWnd) {
    // Cancelling the chooser changes no layout; the frame is just made visible.
    if (!ShowOpenLayout()) {
        ShowWindow(hWnd, SW_SHOW);
        return;
    }
    RestoreScheme(g_szLayoutName, 1);
    ShowAllWindows();
    ShowWindow(hWnd, SW_SHOW);
    // SW_SHOW leaves a minimised frame minimised; SW_RESTORE brings it back to its normal size.
    ShowWindow(hWnd, SW_RESTORE);
    // Sent after the views exist: the handler ends the replay state and picks the window to focus
    // from those now open.
    SendMessageA(hWnd, UM_FOCUSLASTWINDOW, 0, 0);
    if (g_LayoutRecord.settings.nViewType == VT_STOCKLOAN && !FindViewOfType(VT_STOCKLOAN)) SendMessageA(hWnd, 8102, 0, 0);
}

void RestoreOemLayout(HWND hWnd) {
    // -1 is OnCloseLayout's answer to Cancel, given before any view is closed, so stopping here
    // leaves the current layout on screen.
    if (SendMessageA(hWnd, UM_CLOSELAYOUT, 0, 0) == -1) return;
    // FALSE lets the copy overwrite an existing Oem.lay, so changes saved under that name are
    // replaced by the contents of Oem.oem. A failed copy is logged and does not stop the replay.
    if (!CopyFileA("Oem.oem", "Oem.lay", FALSE)) LogEvent("Restore OEM Layout: Oem.oem could not be copied");
    RestoreScheme("Oem.lay", 1);
    SendMessageA(hWnd, UM_FOCUSLASTWINDOW, 0, 0);
}

void ChangePassword(HWND hWnd) {
    // A port of 0 is taken as an account that is not logged on; the dialog is not offered then.
    if (GetDbAccountPort(g_szLoginAccount) != 0) {
        ShowChangePasswordDialog(hWnd, false);
        return;
    }
    ShowMessageBox(hWnd, "Account is not currently logged on.\r\nPlease log in with an account to change password.",
                   "Change Password", MB_ICONERROR);
}

void OnCreate(HWND hWnd) {
    if (g_Settings.bFreeWindows) {
        // Free-floating mode gets three entries at the top of the system menu, "Restore All" among
        // them; MDI mode gets that one alone. Their ids come back as WM_SYSCOMMAND and are handled
        // in OnSysCommand.
        AddFreeModeSysMenu(hWnd);
    } else if (HMENU hSys = GetSystemMenu(hWnd, FALSE)) {
        InsertMenuA(hSys, 1, MF_BYPOSITION | MF_STRING, 2027, "Restore All");
    }
    // The null window menu means the MDI client adds no list of open windows to a menu by itself;
    // child window ids count up from 3.
    CLIENTCREATESTRUCT ccs = {nullptr, 3};
    // Created with no size: the client stays invisible in practice until OnSize lays it out.
    g_hMDIClient = CreateWindowExA(0, "MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                   0, 0, 0, 0, hWnd, reinterpret_cast<HMENU>(1), g_hInst, &ccs);
}

// Handles WM_SIZE completely. FrameWndProc must not pass the message on afterwards, since
// DefFrameProcA would stretch the MDI client over the whole client area, under the tool bars.
void OnSize(HWND hWnd) {
    vwSizeToolBars(hWnd);
    vwSizeMDIClient(hWnd, g_hMDIClient);
    SizeMessageListWindow(0, nullptr);
}

LRESULT OnQueryEndSession(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // Windows is ending the session: the links and the account files are put away as the close
    // path does, silently, before the views go (message 5604's sender has already asked).
    if (uMsg == WM_QUERYENDSESSION) CloseLinksAndSaveAccounts();
    DestroyAllMdiChildren();
    // A child that survived keeps the program running: 0 refuses the end of the session.
    // CountMdiChildren leaves out the icon titles of minimised children, so those do not block it.
    if (CountMdiChildren() > 0) return 0;
    PostQuitMessage(0);
    // For WM_QUERYENDSESSION the default answer is TRUE, which lets Windows go on. The quit
    // message is only posted, so this reply still reaches the sender first.
    return DefFrameProcA(hWnd, g_hMDIClient, uMsg, wParam, lParam);
}

void OpenHelpUrl() {
    char sz[1025] = "";
    if (FILE* f = fopen("help.url", "rb")) {
        // At most 1024 bytes go into the 1025-byte buffer, so the terminator written at index n
        // always fits. An empty file leaves an empty string and ends at the message box below.
        size_t n = fread(sz, 1, 1024, f);
        sz[n] = 0;
        fclose(f);
    }
    // Only the first line, trimmed, and only a web address is handed to the shell.
    sz[strcspn(sz, "\r\n")] = 0;
    if (sz[0] && IsWebAddress(sz)) {
        ShellExecuteA(g_hFrameWnd, "open", sz, nullptr, nullptr, SW_SHOWNORMAL);
        return;
    }
    if (sz[0]) LogEvent("help.url ignored: not an http or https address");
    ShowMessageBox(g_hFrameWnd, "Help not available.  Please contact Support.", "No Help URL Available",
                   MB_ICONERROR);
}

// The high word of wParam chooses the size: 0 gives 535 by 490, anything else 860 by 138.
// OnFocusLastWindow sends it as command 6307 with g_bConnectActive there. A plain menu command has
// a high word of 0 and so gets the first size.
void OnFreeModeResize(WPARAM wParam) {
    if (!g_Settings.bFreeWindows) return;
    ShowWindow(g_hFrameWnd, SW_SHOWNORMAL);
    bool bSmall = HIWORD(wParam) == 0;
    SetWindowPos(g_hFrameWnd, nullptr, 0, 0, bSmall ? 535 : 860, bSmall ? 490 : 138,
                 SWP_NOMOVE | SWP_NOZORDER);
}

void NewsForCommandSymbol() {
    HWND ah[kRegistryCapacity];
    int n = GetViewsOfType(ah, VT_NEWS, kRegistryCapacity);
    if (n > 0) {
        ActivateWindow(ah[0]);
        SetFocus(ah[0]);
        if (tdViewSettingsRec* p = ViewSettingsOf(ah[0])) {
            // Copies at most 29 characters and a terminator, although the source can hold 31.
            lstrcpynA(p->szName, g_szCommandSymbol, 30);
        }
        // The settings are released before the command below is sent, so the News window does not
        // handle it while this code still holds them.
        UnlockViewData(ah[0]);
        SendMessageA(ah[0], WM_COMMAND, 5629, 0);
        return;
    }
    SendMessageA(g_hFrameWnd, 5352, 0, 0);
    // The new window takes the symbol as the open one would.
    if (GetViewsOfType(ah, VT_NEWS, kRegistryCapacity) > 0) SendMessageA(ah[0], WM_COMMAND, 5629, 0);
}

// Last stop for commands the frame does not know: the active MDI child gets them with the same
// wParam. With no active child the command is dropped.
void ForwardToActiveChild(WPARAM wParam) {
    HWND hChild = g_hMDIClient ? reinterpret_cast<HWND>(SendMessageA(g_hMDIClient, WM_MDIGETACTIVE, 0, 0)) : nullptr;
    if (hChild) SendMessageA(hChild, WM_COMMAND, wParam, 0);
}

// Handlers are tried in a fixed order and the first match ends the search: the window commands,
// the quote page hook, the tables, the switch, then the active child. An id added to an early
// table therefore hides a later case of the same number.
LRESULT OnCommand(HWND hWnd, WPARAM wParam, LPARAM lParam) {
    // Menu and accelerator commands arrive with lParam 0. A nonzero lParam is the handle of a
    // control that sent a notification, which is not matched against the command ids.
    if (lParam != 0) return DefFrameProcA(hWnd, g_hMDIClient, WM_COMMAND, wParam, lParam);
    if (RunWindowCommand(wParam)) return 0;
    WORD wCmd = LOWORD(wParam);
    // The hook may be null, and it may decline by returning false; in both cases the id goes on to
    // the tables below.
    if (g_pfnQuotePageCommand && g_pfnQuotePageCommand(hWnd, wCmd)) return 0;
    for (const CommandNewView& c : kCommandNewViews) {
        if (c.wCmd == wCmd) {
            OpenViewOfType(g_hMDIClient, c.nType);
            return 0;
        }
    }
    for (const CommandOpener& c : kCommandOpeners) {
        if (c.wCmd == wCmd) {
            CallViewOpener(c.nType, g_hMDIClient, c.nKind, nullptr);
            return 0;
        }
    }
    for (const CommandShow& c : kCommandShows) {
        if (c.wCmd == wCmd) {
            ShowViewOfType(c.nType, nullptr);
            return 0;
        }
    }
    for (const CommandActivate& c : kCommandActivates) {
        if (c.wCmd == wCmd) {
            // A nonzero result means no view was activated. For 9302 the frame then sends itself
            // 9303, which kOpenViewMsgs turns into the VT_PNL opener.
            if (ActivateViewOfType(c.nType) != 0) SendMessageA(hWnd, c.uMsg, 0, 0);
            return 0;
        }
    }
    // Option Analysis: 2005 asks for the symbol, 2006 takes the one a table handed over.
    if (wCmd == 2005) {
        char szSymbol[32];
        if (RunSymbolInput(g_hMDIClient, szSymbol, sizeof szSymbol)) OpenOptionAnalysisForSymbol(szSymbol);
        return 0;
    }
    if (wCmd == 2006) {
        OpenOptionAnalysisForSymbol(g_szCommandSymbol);
        return 0;
    }
    for (const CommandSymbol& c : kCommandSymbols) {
        if (c.wCmd == wCmd) {
            char szSymbol[32];
            // Leaving the dialog without a symbol opens nothing, but the command still counts as
            // handled and is not forwarded to a child.
            if (RunSymbolInput(g_hMDIClient, szSymbol, sizeof szSymbol)) {
                CallViewOpener(c.nType, g_hMDIClient, c.nKind, szSymbol);
            }
            return 0;
        }
    }
    switch (wCmd) {
    case 3544: ShowExistingPortfolioDlg(hWnd); return 0;
    case 8751: OpenSymbolDefaults(hWnd); return 0;
    // Swallowed on purpose of the dispatch: without this case the id would fall to the default and
    // reach the active child.
    case 1006: return 0;
    // Ends the message loop directly, while 6008 goes through WM_CLOSE and so through
    // OnFrameClose.
    case 1008: PostQuitMessage(0); return 0;
    case 10319: OpenWorkOrderWindow(); return 0;
    case 9033: OpenAllocations(); return 0;
    case 2022: OpenHelpUrl(); return 0;
    case 6913: case 6914: ShowTickerStyleDialog(hWnd); return 0; // 6914: the hook's chooser of open Tickers first
    case 2017: OpenExistingLayout(hWnd); return 0;
    case 4022: ShowNewLayout(); return 0;
    case 5080:
        g_bSaveLayoutAs = false;
        SendMessageA(hWnd, UM_SAVELAYOUT, reinterpret_cast<WPARAM>(hWnd), 0);
        return 0;
    case 5081:
        // The flag is up just while the dialog runs. Clearing it again keeps a later plain save
        // (5080) from being taken for a "Save As".
        g_bSaveLayoutAs = true;
        ShowSaveLayoutAs();
        g_bSaveLayoutAs = false;
        return 0;
    case 5414: RestoreOemLayout(hWnd); return 0;
    case 5469: SaveTopWindowImage(hWnd); return 0;
    case 5472: ShowAboutBox(hWnd); return 0;
    case 5567: ShowUtilitiesView(hWnd); return 0;
    case 14210: OpenResearchUrl(); return 0;
    case IDM_AWAY_ORDER: RunAwayOrderSample(hWnd); return 0;
    case 14481: OpenKdSettings(hWnd); return 0;
    case IDM_LEVEL2_SETUP: OpenLevel2Setup(hWnd); return 0;
    case IDM_HOTBUTTON_SETUP: OpenHotButtonSetup(hWnd); return 0;
    case IDM_OT_MENU_SETUP: ShowOrderTicketDlg(hWnd, 0, nullptr); return 0;
    case 14214: { // "Change Account": the switch dialog at the cursor, over the active window
        POINT pt;
        GetCursorPos(&pt);
        // GetActiveWindow returns null when no window of this thread is active; the frame is the
        // owner then.
        HWND hOwner = GetActiveWindow();
        ShowSwitchAccountDialog(hOwner ? hOwner : hWnd, pt.x, pt.y);
        return 0;
    }
    case 5292: ToggleViewOfType(VT_CONNECTION, hWnd); return 0;
    // The name dialogs of new windows. Until the chooser of open windows exists, "Tabbed
    // View" (2036) asks for a new Tabbed View's name too.
    case 2035:
    case 2036: NewQuotePage(g_hMDIClient ? g_hMDIClient : hWnd, VT_TABBED); return 0;
    case 3001: ShowNewPortfolioDialog(g_hMDIClient ? g_hMDIClient : hWnd); return 0;
    case 5094: NewQuotePage(g_hMDIClient ? g_hMDIClient : hWnd, VT_CQUOTE); return 0;
    case 5096: NewQuotePage(g_hMDIClient ? g_hMDIClient : hWnd, VT_DQUOTE); return 0;
    case 8650: NewQuotePage(g_hMDIClient ? g_hMDIClient : hWnd, VT_ALERT); return 0;
    // The cast is there because the opener takes a void pointer. The text is a string literal, so
    // the opener must not write through it.
    case 5344: CallViewOpener(VT_ALERT, g_hMDIClient, 0, const_cast<char*>("alerts")); return 0;
    case 5639: ShowViewOfType(VT_QQUOTE, g_szCommandSymbol); return 0;
    case 5640: NewsForCommandSymbol(); return 0;
    case 5641: ShowViewOfType(VT_CHART, g_szCommandSymbol); return 0;
    case 5642: ShowLevel2ForCommand(); return 0;
    case 5643: ShowViewOfType(VT_TIMESALES, g_szCommandSymbol); return 0;
    case 6007: ChangePassword(hWnd); return 0;
    case 6008: SendMessageA(hWnd, WM_CLOSE, 0, 0); return 0;
    // Gets the whole wParam, not wCmd, because the size choice sits in the high word.
    case 6307: OnFreeModeResize(wParam); return 0;
    // Unlike the kCommandActivates entries, 14301 is sent whether or not an open window was
    // activated.
    case 14300:
        ActivateViewOfType(VT_PAIRS);
        SendMessageA(hWnd, 14301, 0, 0);
        return 0;
    default: ForwardToActiveChild(wParam); return 0;
    }
}

LRESULT OnSysCommand(HWND hWnd, WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case 2027:
        // The views come first, then SC_RESTORE for the frame itself. It returns here, so id 2027
        // is not passed on, while the two entries below also run through the default handling, as
        // do ordinary commands such as SC_CLOSE.
        RestoreAllViews();
        DefFrameProcA(hWnd, g_hMDIClient, WM_SYSCOMMAND, SC_RESTORE, lParam);
        return 0;
    case 14483:
        BringAllToFront(0);
        SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        break;
    case 14484: MinimizeAllWindows(); break;
    }
    return DefFrameProcA(hWnd, g_hMDIClient, WM_SYSCOMMAND, wParam, lParam);
}

void OnWorkTimer() {
    OnFrameWorkTimer();
}

void OnPaletteChanged(HWND hWnd, WPARAM wParam) {
    // wParam is the window whose palette change caused the message. Reacting to the frame's own
    // change would realize the palette again, raise the message again and never settle.
    if (reinterpret_cast<HWND>(wParam) == hWnd || !g_hPalette) return;
    HDC hdc = GetDC(hWnd);
    HPALETTE hOld = SelectPalette(hdc, g_hPalette, FALSE);
    RealizePalette(hdc);
    // Registry entries are numbered from 1 to the count, not from 0.
    for (int i = 1; i <= RegisteredViewCount(); ++i) InvalidateRect(RegistryEntry(i)->hWnd, nullptr, TRUE);
    // A null window handle makes Windows repaint all windows, not just the frame's.
    InvalidateRect(nullptr, nullptr, TRUE);
    SelectPalette(hdc, hOld, FALSE);
    ReleaseDC(hWnd, hdc);
}

void OnFocusLastWindow(HWND hWnd) {
    // Cleared before any window is activated, so the activation below already runs with the replay
    // over.
    g_bLayoutReplay = false;
    HWND hTarget = KDZOrder(nullptr, ZO_TOP, 0, 0);
    if (!hTarget) hTarget = KDZOrder(nullptr, ZO_NEXT, 0, 0);
    if (hTarget) {
        // A minimised window is restored first; otherwise the focus would land on an icon.
        if (IsIconic(hTarget)) ShowWindow(hTarget, SW_RESTORE);
        ActivateWindow(hTarget);
        SetFocus(hTarget);
    }
    // The connection window's connect flag: set while the user's Connect is in force.
    SendMessageA(hWnd, WM_COMMAND, MAKEWPARAM(6307, g_bConnectActive ? 1 : 0), 0);
}

// Destroys registered views from the last registered to the first, by a rule.
void CloseRegisteredViews(bool (*pfnSkip)(const tdViewRegRec&), bool bSendClose) {
    // Counting down keeps the indexes still to be visited valid when a closed view's entry leaves
    // the registry.
    for (int i = RegisteredViewCount(); i >= 1; --i) {
        const tdViewRegRec* e = RegistryEntry(i);
        if (!e || pfnSkip(*e)) continue;
        // The handle is copied out because the entry may no longer describe this view once
        // WM_CLOSE or the destruction has run.
        HWND h = e->hWnd;
        if (bSendClose) SendMessageA(h, WM_CLOSE, 0, 0);
        // WM_CLOSE may already have destroyed the window. One that ignored it is still there and
        // is destroyed below, so a view cannot refuse.
        if (!IsWindow(h)) continue;
        // An MDI child has to go through WM_MDIDESTROY, which keeps the client's own list and
        // active child right. Free-floating views have another parent and take DestroyWindow.
        if (g_hMDIClient && GetParent(h) == g_hMDIClient) {
            SendMessageA(g_hMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(h), 0);
        } else {
            DestroyWindow(h);
        }
    }
}

// The connection window and the Portfolio stay open when one layout gives way to another.
bool SkipForCloseLayout(const tdViewRegRec& e) {
    return e.nViewType == VT_CONNECTION || e.nViewType == VT_PORTFOLIO;
}

// The rule for UM_CLOSEVIEWS: besides the connection window it spares views without a data record
// and views hosted in a tab. The Portfolio is not spared by type here, unlike in
// SkipForCloseLayout. The flags are read between lock and unlock, and a failed lock needs no
// unlock.
bool SkipForCloseViews(const tdViewRegRec& e) {
    if (e.nViewType == VT_CONNECTION) return true;
    tdViewDataRec* p = LockViewData(e.hWnd);
    if (!p) return true;
    bool bSkip = !p->pSettings || (p->bFlags & kViewTabHosted); // views without settings stay too
    UnlockViewData(e.hWnd);
    return bSkip;
}

// Returns -1 on Cancel with all views still open, else 0. Saving has to come before closing,
// because the layout is made from the open views.
LRESULT OnCloseLayout(HWND hWnd) {
    // The OEM layout's file is overwritten by "Restore OEM Layout", so the user is first offered
    // another name through command 5081.
    if (lstrcmpiA(g_szLayoutName, "Oem.lay") == 0) SendMessageA(hWnd, WM_COMMAND, 5081, 0);
    int n = ShowMessageBox(GetFocus(), "Save Layout", "Layout", MB_YESNOCANCEL);
    if (n == IDCANCEL) return -1;
    if (n == IDYES) SendMessageA(hWnd, UM_SAVELAYOUT, reinterpret_cast<WPARAM>(hWnd), 0);
    // With false no WM_CLOSE is sent: the views are destroyed without being asked.
    CloseRegisteredViews(SkipForCloseLayout, false);
    MarkLayoutRecordEmpty();
    return 0;
}

bool OnOpenViewMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == 5511) {
        // The kind is wParam plus 65536: wParam 1 opens VT_DQUOTE with kind 65537, wParam 0 opens
        // VT_CQUOTE with kind 65536. The added bit sets these kinds apart from the small ones in
        // the tables.
        CallViewOpener(wParam == 1 ? VT_DQUOTE : VT_CQUOTE, g_hMDIClient, static_cast<int>(wParam) + 65536, nullptr);
        return true;
    }
    for (const OpenViewMsg& m : kOpenViewMsgs) {
        if (m.uMsg == uMsg) {
            // lParam is used as a pointer while the opener runs. ShowViewOfType passes a buffer on
            // its own stack, which works because SendMessageA returns only after the opener has
            // finished; a posted message could not do that.
            CallViewOpener(m.nType, g_hMDIClient, m.nKind, reinterpret_cast<void*>(lParam));
            return true;
        }
    }
    return false;
}

} // namespace

// The away-order adjustment view of the submit path's "AWAY" route: its values into the extension.
static int SubmitAwayDialog(HWND hWnd, long nShares, tdOrderExtRec* pExt) {
    tdAwayOrderRec away;
    memset(&away, 0, sizeof away);
    int r = ShowCommissionDialog(hWnd, nShares, &away);
    // Any result but 1 leaves the order extension untouched, and the caller sees 0.
    if (r != 1) return 0;
    pExt->dAdjustedPrice = away.dCommission;
    // The away bit is cleared first, then bit 0 of the dialog's flags is merged in, so an earlier
    // choice does not linger and the dialog's other flags stay out.
    pExt->bOptionBits = static_cast<uint8_t>((pExt->bOptionBits & ~ORDER_EXT_OPT_AWAY) | (away.bFlags & 0x01));
    // At most seven characters of the broker-dealer are kept. An empty one becomes "<NONE>", which
    // fits in that limit.
    snprintf(pExt->szAwayText, sizeof pExt->szAwayText, "%.7s", away.szBrokerDealer[0] ? away.szBrokerDealer : "<NONE>");
    return 1;
}

// A missing menu is logged and left null, and loading goes on. The result is false just when
// "tcp", the base menu, is missing.
bool LoadViewMenus(HINSTANCE hInst) {
    for (int i = 0; i < kViewMenuCount; ++i) {
        g_ahViewMenus[i] = LoadMenuA(hInst, kViewMenuNames[i]);
        if (!g_ahViewMenus[i]) LogEvent("Menu %s missing", kViewMenuNames[i]);
    }
    if (HMENU hPos = ViewMenuByName("hpos")) {
        if (HMENU hSub = GetSubMenu(hPos, 0)) {
            // The positions 6 to 11 build on one another: each insertion moves the older entries
            // down by one, so adding or removing a line here means renumbering those after it.
            InsertMenuA(hSub, 6, MF_BYPOSITION | MF_STRING, 8120, "&Import Symbols");
            InsertMenuA(hSub, 7, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
            // The Stock Loan window's three tables, shown or hidden (checked while shown).
            InsertMenuA(hSub, 8, MF_BYPOSITION | MF_STRING | MF_CHECKED, 8117, "&StockLoan Position Table");
            InsertMenuA(hSub, 9, MF_BYPOSITION | MF_STRING | MF_CHECKED, 8118, "&Pending StockLoan Table");
            InsertMenuA(hSub, 10, MF_BYPOSITION | MF_STRING | MF_CHECKED, 8119, "&Detail StockLoan Table");
            InsertMenuA(hSub, 11, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
        }
    }
    // Temporary: until the Level II window and the Pending Orders page open them, "&Trading"
    // holds their setup entries.
    for (HMENU hMenu : g_ahViewMenus) {
        if (!hMenu) continue;
        // Each menu needs a popup of its own: DestroyMenu also destroys submenus, so a shared one
        // would be gone after the first menu in DestroyViewMenus.
        HMENU hTrading = CreatePopupMenu();
        AppendMenuA(hTrading, MF_STRING, IDM_LEVEL2_SETUP, "Level II Setup...");
        AppendMenuA(hTrading, MF_STRING, IDM_HOTBUTTON_SETUP, "Hot Button Setup...");
        // Temporary: until the account monitor's, OMS or work-order menus list the items.
        AppendMenuA(hTrading, MF_STRING, IDM_OT_MENU_SETUP, "OT Menu Setup");
        AppendMenuA(hTrading, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(hTrading, MF_STRING, 8821, "Account Monitor");
        // Temporary: until the Level II window's menu carries it.
        AppendMenuA(hTrading, MF_STRING, 14214, "Change Account");
        AppendMenuA(hTrading, MF_STRING, 8751, "Symbol Defaults");
        InsertMenuA(hMenu, 2, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(hTrading), "&Trading");
    }
    g_pfnSubmitAwayDialog = SubmitAwayDialog;
    g_hBaseMenu = ViewMenuByName("tcp");
    return g_hBaseMenu != nullptr;
}

void DestroyViewMenus() {
    for (HMENU& h : g_ahViewMenus) {
        if (h) DestroyMenu(h);
        // Nulling each handle makes a second call harmless and lets ViewMenuByName return null
        // instead of a dead menu.
        h = nullptr;
    }
    // This is the same handle as the "tcp" entry, destroyed in the loop above, so it is cleared
    // and not destroyed again.
    g_hBaseMenu = nullptr;
}

// The comparison is case-sensitive. Null means an unknown name, a menu that failed to load, or a
// call before LoadViewMenus.
HMENU ViewMenuByName(const char* pszName) {
    for (int i = 0; i < kViewMenuCount; ++i) {
        if (strcmp(kViewMenuNames[i], pszName) == 0) return g_ahViewMenus[i];
    }
    return nullptr;
}

// Cases that return have dealt with the message completely; cases that break also let
// DefFrameProcA see it, which the MDI frame needs for menus, activation and focus.
LRESULT CALLBACK FrameWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == UM_MSGTAP) return MsgTapFilter(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_CREATE: OnCreate(hWnd); return 0;
    case WM_SIZE: OnSize(hWnd); return 0;
    case WM_CLOSE: return OnFrameClose(hWnd);
    case WM_QUERYENDSESSION:
    case UM_CLOSEALLQUIT: return OnQueryEndSession(hWnd, uMsg, wParam, lParam);
    // 1 reports the background as already erased, so the class brush is not painted over the
    // frame.
    case WM_ERASEBKGND: return 1;
    case WM_ACTIVATEAPP:
        if (g_Settings.bFreeWindows && wParam && IsBringToFrontOnActivate()) BringAllToFront(1);
        break;
    case WM_KEYDOWN: return HandleHotKey(hWnd, static_cast<UINT>(wParam));
    case WM_COMMAND: return OnCommand(hWnd, wParam, lParam);
    case WM_SYSCOMMAND: return OnSysCommand(hWnd, wParam, lParam);
    case WM_TIMER: OnWorkTimer(); break;
    case WM_INITMENUPOPUP:
        OnWindowMenuPopup(reinterpret_cast<HMENU>(wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_ENTERMENULOOP: g_hMenuFocus = GetFocus(); break;
    case WM_EXITMENULOOP:
        // The command chosen from the menu may have destroyed the window that had the focus, hence
        // the IsWindow test.
        if (g_hMenuFocus && IsWindow(g_hMenuFocus)) SetFocus(g_hMenuFocus);
        g_hMenuFocus = nullptr;
        break;
    case WM_PALETTECHANGED: OnPaletteChanged(hWnd, wParam); break;
    case WM_SYSCOLORCHANGE: ForwardSysColorChange(); break;
    case UM_FOCUSLASTWINDOW: OnFocusLastWindow(hWnd); return 0;
    case UM_CLOSELAYOUT: return OnCloseLayout(hWnd);
    // This destroys the MDI children without exception, the connection window included, while
    // UM_CLOSEVIEWS below goes through the registry, spares some views and sends WM_CLOSE first.
    case UM_CLOSEALLVIEWS:
        DestroyAllMdiChildren();
        MarkLayoutRecordEmpty();
        return 0;
    case UM_CLOSEVIEWS:
        CloseRegisteredViews(SkipForCloseViews, true);
        MarkLayoutRecordEmpty();
        return 0;
    case UM_SAVELAYOUT: SaveLayout(); return 0;
    case UM_LOGINSTATE: OnLoginStateMessage(lParam); return 0;
    case UM_AFTERLOGIN: OnAfterLogin(); return 0;
    default:
        // Messages below WM_USER belong to Windows and are kept away from the table of open
        // messages.
        if (uMsg >= WM_USER && OnOpenViewMessage(uMsg, wParam, lParam)) return 0;
        break;
    }
    return DefFrameProcA(hWnd, g_hMDIClient, uMsg, wParam, lParam);
}

bool RegisterFrameClass(HINSTANCE hInst) {
    WNDCLASSA wc;
    memset(&wc, 0, sizeof wc);
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = FrameWndProc;
    wc.hInstance = hInst;
    // Loaded from a file in the current directory. If it is missing the icon is null, Windows
    // shows its default one and registration still goes through.
    wc.hIcon = static_cast<HICON>(LoadImageA(nullptr, "kd32.ico", IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
    // A class brush may be a system colour index plus one instead of a real brush handle; 12
    // stands for index 11.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(12);
    wc.lpszClassName = "kalder";
    return RegisterClassA(&wc) != 0;
}
