// Window menus and window commands: which of the shared menus a view shows and how they are
// trimmed for the account, the numbered Window list, and the arrangement commands every view
// hands over before its own WM_COMMAND handling.
//
// The 28 menus are shared by every window that shows them: an item removed or grayed here is
// removed or grayed for all of them.
#include <math.h>
#include <string.h>

#include <vector>

#include "charts/FormulaDialogs.h"
#include "frame/Frame.h"
#include "frame/FrameMsgs.h"
#include "frame/PlaceholderViews.h"
#include "frame/TabFrame.h"
#include "frame/ViewHooks.h"
#include "frame/ZOrder.h"
#include "links/LinkNeighbours.h"
#include "portfolio/Portfolio.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "toolkit/Wrappers.h"
#include "../../resources/resource_ids.h"
#include "../../resources/frame_ids.h"
#include "../../resources/about_ids.h"

// Starts false, so AdjustNewWindowPopup grays command 14416 until the flag is set; a change shows
// the next time GetViewMenus runs for a view.
bool g_bSpreadTicketAllowed = false;

namespace {

// The view menu of each view type; a type without a row uses the default menu.
struct TypeMenu {
    ViewType nType;
    const char* pszMenu;
};
// Types may share a menu, as 41 to 47 share "tcp", so an edit to that menu shows in all of them.
// MenuOfType takes the first matching row. AdjustMenus tests menus by these same names, so a
// renamed menu has to be renamed there too.
const TypeMenu kTypeMenus[] = {
    {0, "CQuoteMenu"}, {1, "CQuoteMenu"}, {10, "chart"}, {20, "option"}, {30, "accsum"},
    {31, "accsumdet"}, {40, "equity"}, {41, "tcp"}, {42, "tcp"}, {43, "tcp"}, {44, "tcp"},
    {45, "tcp"}, {46, "tcp"}, {47, "tcp"}, {50, "qquote"}, {51, "fquote"}, {60, "mmid"},
    {70, "tsales"}, {100, "tcp"}, {105, "aggagg"}, {110, "tcp"}, {120, "NewsMenu"},
    {130, "altmnu"}, {150, "dow"}, {160, "topten"}, {170, "hpos"}, {180, "mlog"},
    {190, "batmon"}, {200, "tcp"}, {201, "batord"}, {220, "ZedadiDivirMenu"},
    {270, "NewsStoryMenu"}, {280, "PairsMenu"}, {300, "waterf"}, {400, "OActiveMenu"},
    {401, "OStageMenu"}, {450, "equity"}, {460, "SpreadTicketMenu"}, {470, "SpreadTicketMenu"},
    {490, "SpreadTicketMenu"}, {500, "TabFrameMenu"},
};

// A type without a row and a row whose menu is not found both end at g_hBaseMenu, so the result is
// null only when the base menu itself is.
HMENU MenuOfType(ViewType nType) {
    for (const TypeMenu& t : kTypeMenus) {
        if (t.nType == nType) {
            HMENU h = ViewMenuByName(t.pszMenu);
            return h ? h : g_hBaseMenu;
        }
    }
    return g_hBaseMenu;
}

// Looks at one level only: GetMenuItemID gives -1 for an item that opens a pop-up, so commands in
// nested pop-ups are not found.
bool MenuHasCommand(HMENU hMenu, UINT uCmd) {
    int n = GetMenuItemCount(hMenu);
    for (int i = 0; i < n; ++i) {
        if (GetMenuItemID(hMenu, i) == uCmd) return true;
    }
    return false;
}

// The "&New Window" pop-up of a menu bar, found by its first 11 characters.
HMENU NewWindowPopup(HMENU hBar) {
    if (!hBar) return nullptr;
    int n = GetMenuItemCount(hBar);
    for (int i = 0; i < n; ++i) {
        char sz[64] = "";
        GetMenuStringA(hBar, i, sz, sizeof sz, MF_BYPOSITION);
        // Text after the 11 characters, such as a shortcut, does not spoil the match. GetSubMenu
        // gives null if the item opens no pop-up, so callers need one null test for both cases.
        if (strncmp(sz, "&New Window", 11) == 0) return GetSubMenu(hBar, i);
    }
    return nullptr;
}

void EnableCommand(HMENU hMenu, UINT uCmd, bool bOn) {
    EnableMenuItem(hMenu, uCmd, MF_BYCOMMAND | (bOn ? MF_ENABLED : MF_GRAYED));
}

// Removes a command wherever it stands in the menu bar's pop-ups.
void RemoveCommand(HMENU hBar, UINT uCmd) {
    int n = GetMenuItemCount(hBar);
    for (int i = 0; i < n; ++i) {
        // DeleteMenu just fails where the command is missing, so running this again on a menu
        // already trimmed changes nothing.
        if (HMENU hSub = GetSubMenu(hBar, i)) DeleteMenu(hSub, uCmd, MF_BYCOMMAND);
    }
}

// Grays instead of removing, and works the states out afresh at each call, so a command comes back
// when its switch changes.
void AdjustNewWindowPopup(HMENU hBar) {
    HMENU h = NewWindowPopup(hBar);
    if (!h) return;
    const AccountFeatureSwitches& f = g_AccountFeatures;
    // Mode 1 enables 10319 and grays 9604 and 9600; mode 2 does the reverse; any other value grays
    // all three.
    EnableCommand(h, 10319, f.nOmsMode == 1);
    EnableCommand(h, 9604, f.nOmsMode == 2);
    EnableCommand(h, 9600, f.nOmsMode == 2);
    EnableCommand(h, 8103, f.abBit[20]);
    EnableCommand(h, 14300, f.abBit[31]);
    EnableCommand(h, 14416, g_bSpreadTicketAllowed);
    int t = g_Settings.nInstallType;
    // The menus are adjusted each time they are fetched, so without the MenuHasCommand test the
    // item would be appended again and again.
    if ((t == 125 || t == 137 || t == 140) && !MenuHasCommand(h, 14210) &&
        IsExistingFile("downloads\\FenlowURL.txt")) {
        AppendMenuA(h, MF_STRING, 14210, "RVN/Fenlow");
    }
}

// Turns a handle back into its name by position, which relies on g_ahViewMenus and kViewMenuNames
// having the same order. An unknown handle gives "", which is on none of the lists in AdjustMenus:
// such a menu loses 9007 and 6020 and keeps 5574.
const char* NameOfMenu(HMENU hMenu) {
    for (int i = 0; i < kViewMenuCount; ++i) {
        if (g_ahViewMenus[i] == hMenu) return kViewMenuNames[i];
    }
    return "";
}

bool NameIn(const char* pszName, std::initializer_list<const char*> names) {
    for (const char* p : names) {
        if (strcmp(p, pszName) == 0) return true;
    }
    return false;
}

// Trims the menu in place. What RemoveCommand takes out is not put back here, so removals depend
// on the menu's name or the window mode, while anything that depends on the login, the account or
// the view type is grayed and set again at each call.
void AdjustMenus(HWND hWnd, ViewType nType, HMENU hView, HMENU hDefault) {
    if (!g_Settings.bFreeWindows) {
        RemoveCommand(hView, 14483);
        RemoveCommand(hView, 14484);
    }
    AdjustNewWindowPopup(hView);
    // The base menu is kept in step as well, because with free windows it is the one the frame
    // shows. If the view uses it itself, one pass is enough.
    if (hDefault != hView) AdjustNewWindowPopup(hDefault);
    (void)hWnd;
    bool bSettings = g_bLoggedIn && nType != VT_SPREADCXLREP;
    // Views of different types can share this menu, so the state is set both ways at each call.
    // For a tab frame nType is the frame's own type, not that of the page it shows.
    if (HMENU hFile = GetSubMenu(hView, 0)) EnableCommand(hFile, 14481, bSettings);
    const char* pszName = NameOfMenu(hView);
    if (NameIn(pszName, {"equity"})) AddPortfolioMenuItems(hView);
    // Worked through: "equity" and "accsum" keep all three commands, "chart" keeps 6020 but loses
    // 9007 and 5574, and "mlog" keeps 5574 alone.
    if (!NameIn(pszName, {"equity", "accsum"})) RemoveCommand(hView, 9007);
    if (!NameIn(pszName, {"equity", "accsum", "chart"})) RemoveCommand(hView, 6020);
    if (NameIn(pszName, {"waterf", "topten", "tcp", "TabFrameMenu", "qquote", "fquote", "dow", "accsumdet",
                         "aggagg", "chart", "mmid", "ZedadiDivirMenu", "NewsStoryMenu", "PairsMenu"})) {
        RemoveCommand(hView, 5574);
    }
}

// The window a view's menus hang on: a tab-hosted view's tab frame (its parent page holder).
HWND MenuWindowOf(HWND hWnd) {
    // A child window cannot carry a menu bar, so a hosted view has to borrow its parent's.
    if (IsViewTabHosted(hWnd) && GetParent(hWnd)) return GetParent(hWnd);
    return hWnd;
}

// A null menu is ignored, so this cannot strip the frame of its menu. The current menu is compared
// first, and moving between views with the same menu costs no redraw.
void PutFrameMenu(HMENU hMenu) {
    if (!g_hFrameWnd || !hMenu) return;
    if (!g_Settings.bFreeWindows && g_hMDIClient) {
        if (GetMenu(g_hFrameWnd) != hMenu) {
            // The zero lParam leaves the client's own Window menu setting unchanged; the numbered
            // list comes from UpdateWindowMenu. Windows needs DrawMenuBar after this message.
            SendMessageA(g_hMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(hMenu), 0);
            DrawMenuBar(g_hFrameWnd);
        }
    } else if (GetMenu(g_hFrameWnd) != hMenu) {
        SetMenu(g_hFrameWnd, hMenu);
        DrawMenuBar(g_hFrameWnd);
    }
}

// GetActiveWindow can return null or a window that is not a view, so callers must check what they
// get, as RefreshActiveViewMenus does.
HWND ActiveViewWindow() {
    if (g_Settings.bFreeWindows || !g_hMDIClient) return GetActiveWindow();
    return reinterpret_cast<HWND>(SendMessageA(g_hMDIClient, WM_MDIGETACTIVE, 0, 0));
}

ViewType DataTypeOf(HWND hWnd) { return GetViewDataType(hWnd); }

// The lock itself is the test, and a lock that was granted has to be given back.
bool HasDataBlock(HWND hWnd) {
    tdViewDataRec* p = LockViewData(hWnd);
    if (!p) return false;
    UnlockViewData(hWnd);
    return true;
}

void RestoreIfIconic(HWND hWnd) {
    if (!IsIconic(hWnd)) return;
    // The MDI client keeps track of its children's state, so they are restored through it and not
    // by ShowWindow.
    if (g_hMDIClient && GetParent(hWnd) == g_hMDIClient) {
        SendMessageA(g_hMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(hWnd), 0);
    } else {
        ShowWindow(hWnd, SW_RESTORE);
    }
}

// The windows of the z-order list, oldest activation first (a copy: closing changes the list).
std::vector<HWND> ZOrderWindows(int nMax) {
    std::vector<HWND> v;
    // The copied handles can be dead by the time a caller reaches them, so CloseAllViews,
    // MinimizeAllWindows and BringAllToFront test IsWindow first.
    for (int i = 0; i < ZOrderCount() && static_cast<int>(v.size()) < nMax; ++i) v.push_back(ZOrderEntry(i)->hWnd);
    return v;
}

// ---- "More Windows" ----

// The list of every window with a window-list line, the chosen one's registry index kept.
class CMoreWindowsDlg : public CDialogWnd {
public:
    CMoreWindowsDlg() : CDialogWnd(IDD_MORE_WINDOWS) {}
    // Zero means no choice; the registry loops in this code count from 1.
    int m_nChosen = 0;
    // This and m_bFreeWindows have to be set before DoModal, because Fill reads them during
    // WM_INITDIALOG.
    HWND m_hMdiClient = nullptr;
    bool m_bFreeWindows = false;

    bool DoDataExchange(FieldBinding* pRec, int nDirection, int, int) override {
        return ExchangeChosenLine(pRec, nDirection, IDC_MORE_WINDOWS_LIST, &m_nChosen);
    }

    bool OnMessage(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM) override {
        switch (uMsg) {
        case WM_INITDIALOG: {
            Fill(hDlg);
            RECT rc;
            GetClientRect(hDlg, &rc);
            LayOut(hDlg, rc.right, rc.bottom);
            CenterWindow(nullptr, 0, 0);
            *pResult = TRUE;
            return true;
        }
        case WM_SIZE:
            LayOut(hDlg, LOWORD(lParam), HIWORD(lParam));
            return true;
        case WM_GETMINMAXINFO:
            // Keeps the w - 16 and h - 50 of LayOut well above zero.
            reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = POINT{200, 200};
            return true;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDC_MORE_WINDOWS_LIST && HIWORD(wParam) == LBN_DBLCLK) {
                // A double click is turned into a press of OK, so both ways pass the same
                // selection test.
                SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                return true;
            }
            if (LOWORD(wParam) == IDOK) {
                // A selection is required: without one the dialog stays.
                if (UpdateData(1, -1, 0)) EndDialog(hDlg, IDOK);
                return true;
            }
            return false;
        default: return false;
        }
    }

private:
    // Both buttons get the measured size of OK. In a client area of 300 by 200 the list is 284 by
    // 150 at (8, 4), and the buttons stand at y 168, OK at x 60 and Cancel at x 162.
    static void LayOut(HWND hDlg, int w, int h) {
        MoveWindow(GetDlgItem(hDlg, IDC_MORE_WINDOWS_LIST), 8, 4, w - 16, h - 50, TRUE);
        RECT rc;
        GetWindowRect(GetDlgItem(hDlg, IDOK), &rc);
        int bw = rc.right - rc.left, bh = rc.bottom - rc.top;
        MoveWindow(GetDlgItem(hDlg, IDOK), w / 2 - 90, h - 32, bw, bh, TRUE);
        MoveWindow(GetDlgItem(hDlg, IDCANCEL), w / 2 + 12, h - 32, bw, bh, TRUE);
    }
    void Fill(HWND hDlg) {
        HWND hList = GetDlgItem(hDlg, IDC_MORE_WINDOWS_LIST);
        int nUnit = LOWORD(GetDialogBaseUnits());
        int anStops[2] = {10 * nUnit, 10 * nUnit + 50};
        SendMessageA(hList, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(anStops));
        HWND hActive = m_bFreeWindows || !m_hMdiClient
                           ? GetActiveWindow()
                           : reinterpret_cast<HWND>(SendMessageA(m_hMdiClient, WM_MDIGETACTIVE, 0, 0));
        // The same walk as in UpdateWindowMenu, from the active window down through its siblings,
        // but without the limit of nine.
        for (HWND h = hActive; h; h = GetWindow(h, GW_HWNDNEXT)) {
            char szLine[96];
            int nIndex = GetViewTypeTitle(szLine, h);
            if (!nIndex) continue;
            // A menu draws "&&" as one ampersand and a list box draws both, so the doubling is
            // undone here and left alone in UpdateWindowMenu.
            ReduceDoubleAmpersands(szLine);
            int nItem = static_cast<int>(SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(szLine)));
            // The registry index travels as item data, since a line's position in the list says
            // nothing about it.
            if (nItem >= 0) SendMessageA(hList, LB_SETITEMDATA, nItem, nIndex);
        }
        SendMessageA(hList, LB_SETCURSEL, 0, 0);
    }
};

// Window commands run here (not forwarded).
bool RunArrangeCommand(WPARAM wParam) {
    switch (LOWORD(wParam)) {
    case 2018: CascadeWindows(); return true;
    case 2019:
        // The flag true goes with MDITILE_HORIZONTAL: for two windows TileWindows(true) makes one
        // column of two rows.
        if (g_Settings.bFreeWindows) TileWindows(true);
        else if (g_hMDIClient) SendMessageA(g_hMDIClient, WM_MDITILE, MDITILE_HORIZONTAL, 0);
        return true;
    case 5092:
        if (g_Settings.bFreeWindows) TileWindows(false);
        else if (g_hMDIClient) SendMessageA(g_hMDIClient, WM_MDITILE, MDITILE_VERTICAL, 0);
        return true;
    case 2020:
        if (g_hMDIClient) SendMessageA(g_hMDIClient, WM_MDIICONARRANGE, 0, 0);
        return true;
    case 2021: CloseAllViews(); return true;
    case 2026: ActivateRegistryIndex(HIWORD(wParam)); return true;
    case 2027:
        RestoreAllViews();
        // Calling DefFrameProcA directly restores the frame without sending the command through
        // the frame's own window procedure.
        if (g_hFrameWnd) DefFrameProcA(g_hFrameWnd, g_hMDIClient, WM_SYSCOMMAND, SC_RESTORE, 0);
        return true;
    case 2028: ShowMoreWindows(); return true;
    case 14483: BringAllToFront(0); return true;
    case 14484: MinimizeAllWindows(); return true;
    // "Formulas...": the Formula Select dialog (the Alerts window opens it too).
    case 8908: OpenFormulaSelect(g_hFrameWnd); return true;
    default: return false;
    }
}

// Commands of the shared menus that the frame carries out for every view.
const WORD kForwardedCommands[] = {
    1006, 1008, 2005, 2017, 2022, 2035, 2036, 3001, 3004, 3007, 3544, 4022, 5080, 5081, 5093,
    5094, 5095, 5096, 5152, 5172, 5173, 5292, 5344, 5406, 5407, 5414, 5469, 5472, 5917, 6007,
    6008, 6531, 6532, 6909, 6910, 6911, 6912, 6913, 6914, 8103, 8200, 8502, 8650, 8651, 8751,
    8801, 8821, 9033, 9302, 9600, 9604, 14201, 14202, 14210, 14300, 14481,
    5567, IDM_AWAY_ORDER,
};

} // namespace

// Works in place, as the output is never longer than the input. "A && B" becomes "A & B", "&&&&"
// becomes "&&", and a single "&" stays.
void ReduceDoubleAmpersands(char* psz) {
    char* pOut = psz;
    for (const char* p = psz; *p; ++p) {
        *pOut++ = *p;
        if (p[0] == '&' && p[1] == '&') ++p;
    }
    *pOut = 0;
}

// Returns 1 for a view and 0 otherwise, but fills both handles either way, so SetViewMenus can
// ignore the result. The handles are shared menus and must not be destroyed by the caller.
int GetViewMenus(HWND hWnd, HMENU* phFrameMenu, HMENU* phViewMenu) {
    *phFrameMenu = *phViewMenu = g_hBaseMenu;
    ViewType nType = hWnd ? GetViewType(hWnd) : -1;
    if (nType == -1) return 0;
    HMENU hView = MenuOfType(nType);
    // A Tabbed View shows the menu of the page it shows. A placeholder page has no menu of its
    // own kind yet: it keeps the tab frame's, whose Setup popup saves the tabs.
    if (nType == VT_TABBED) {
        HWND hShown = GetTabFrameShownView(hWnd);
        if (hShown && !IsPlaceholderView(hShown)) hView = MenuOfType(GetViewType(hShown));
        else hView = ViewMenuByName("TabFrameMenu");
    } else if (IsViewTabHosted(hWnd) && IsPlaceholderView(hWnd)) {
        hView = ViewMenuByName("TabFrameMenu");
    }
    if (!hView) hView = g_hBaseMenu;
    *phViewMenu = hView;
    if (hView) AdjustMenus(hWnd, nType, hView, g_hBaseMenu);
    return 1;
}

// With free windows the frame shows the base menu and the view's window carries its own menu while
// bMenuShown is set. Otherwise the frame shows the view's menu, and a toggle changes the stored
// flag without changing the display. A null window puts the base menu back.
void SetViewMenus(HWND hWnd, bool bToggle) {
    if (!hWnd) {
        PutFrameMenu(g_hBaseMenu);
        return;
    }
    HWND hMenuWnd = MenuWindowOf(hWnd);
    HMENU hFrameMenu, hViewMenu;
    GetViewMenus(hWnd, &hFrameMenu, &hViewMenu);
    if (bToggle) {
        if (tdViewDataRec* p = LockViewData(hWnd)) {
            p->bMenuShown = p->bMenuShown ? 0 : 1;
            UnlockViewData(hWnd);
        }
    }
    if (g_Settings.bFreeWindows) {
        PutFrameMenu(hFrameMenu);
        bool bShown = false;
        if (tdViewDataRec* p = LockViewData(hWnd)) {
            bShown = p->bMenuShown != 0;
            UnlockViewData(hWnd);
        }
        HMENU hWant = bShown ? hViewMenu : nullptr;
        if (GetMenu(hMenuWnd) != hWant) {
            // SetMenu does not destroy the menu it takes off, so the shared menu stays usable for
            // other views.
            SetMenu(hMenuWnd, hWant);
            DrawMenuBar(hMenuWnd);
        }
    } else {
        PutFrameMenu(hViewMenu);
    }
    if (hViewMenu) BuildPortfolioSubmenu(hViewMenu);
}

void RefreshActiveViewMenus() {
    HWND hActive = ActiveViewWindow();
    if (hActive && GetViewType(hActive) != -1) SetViewMenus(hActive, false);
}

void UpdateWindowMenu(HMENU hMenu) {
    if (!hMenu) return;
    // Everything after the last separator goes (the first item never does).
    for (int i = GetMenuItemCount(hMenu) - 1; i > 0; --i) {
        MENUITEMINFOA mi = {};
        mi.cbSize = sizeof mi;
        mi.fMask = MIIM_FTYPE;
        if (!GetMenuItemInfoA(hMenu, static_cast<UINT>(i), TRUE, &mi)) break;
        if (mi.fType & MFT_SEPARATOR) break;
        // Deleting from the end keeps the lower positions valid. With seven items and a separator
        // at position 4, items 6 and 5 go and the loop stops at 4.
        DeleteMenu(hMenu, static_cast<UINT>(i), MF_BYPOSITION);
    }
    HWND hActive = ActiveViewWindow();
    int n = 0;
    for (HWND h = hActive; h; h = GetWindow(h, GW_HWNDNEXT)) {
        char szLine[96];
        int nIndex = GetViewTypeTitle(szLine, h);
        if (!nIndex) continue;
        // Nine windows get a one-digit access key; the tenth one found is not listed and gives way
        // to the dialog's command.
        if (++n == 10) {
            AppendMenuA(hMenu, MF_STRING, 2028, "&More Windows...");
            break;
        }
        char szItem[112];
        snprintf(szItem, sizeof szItem, "&%d  %s", n, szLine);
        // The index goes in the high word and 2026 in the low word, the split RunArrangeCommand
        // reads back: index 3 gives 3 * 65536 + 2026 = 198634.
        UINT uId = static_cast<UINT>(nIndex) * 65536u + 2026u;
        AppendMenuA(hMenu, MF_STRING | (h == hActive ? MF_CHECKED : 0), uId, szItem);
    }
}

void OnWindowMenuPopup(HMENU hMenu, int, BOOL bSystem) {
    if (bSystem || !hMenu) return;
    // The Window menu is recognised by its first item, command 2018. UpdateWindowMenu spares that
    // item, so the menu is recognised the next time too.
    if (GetMenuItemCount(hMenu) > 0 && GetMenuItemID(hMenu, 0) == 2018) UpdateWindowMenu(hMenu);
}

void ActivateRegistryIndex(int nIndex) {
    // This index is set aside for the frame window, so no view can be reached under it.
    if (nIndex == 65535) {
        if (g_hFrameWnd) {
            SetWindowPos(g_hFrameWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
            SetForegroundWindow(g_hFrameWnd);
        }
        return;
    }
    const tdViewRegRec* e = RegistryEntry(nIndex);
    // The index may come from a menu or list built a while ago, so the entry is looked up again
    // and its window tested.
    if (!e || !IsWindow(e->hWnd)) return;
    HWND h = e->hWnd;
    if (!IsWindowVisible(h)) {
        if (e->nViewType == VT_CONNECTION && g_hFrameWnd) SendMessageA(g_hFrameWnd, WM_COMMAND, 5292, 0);
        ShowWindow(h, SW_SHOW);
    }
    RestoreIfIconic(h);
    SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    if (g_hMDIClient && GetParent(h) == g_hMDIClient) {
        SendMessageA(g_hMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(h), 0);
    } else {
        SetActiveWindow(h);
    }
}

bool RunWindowCommand(WPARAM wParam) { return RunArrangeCommand(wParam); }

// True tells the view to do nothing more. A forwarded command reaches the frame with a zero
// lParam. The frame does not send to itself, since the message could come straight back here.
bool HandleWindowCommand(HWND hWnd, WPARAM wParam, LPARAM) {
    if (RunArrangeCommand(wParam)) return true;
    WORD w = LOWORD(wParam);
    for (WORD c : kForwardedCommands) {
        if (c == w) {
            if (g_hFrameWnd && hWnd != g_hFrameWnd) SendMessageA(g_hFrameWnd, WM_COMMAND, wParam, 0);
            return true;
        }
    }
    return false;
}

void EnsureWindowVisible(HWND hWnd) {
    if (!hWnd || IsViewTabHosted(hWnd)) return;
    RECT w;
    GetWindowRect(hWnd, &w);
    int width = w.right - w.left, height = w.bottom - w.top;
    RECT a;
    if (g_Settings.bFreeWindows || !g_hMDIClient) {
        a.left = GetSystemMetrics(SM_XVIRTUALSCREEN);
        a.top = GetSystemMetrics(SM_YVIRTUALSCREEN);
        a.right = a.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
        a.bottom = a.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    } else {
        // The MDI client's area in screen coordinates: what the trader can see of the desktop.
        GetClientRect(g_hMDIClient, &a);
        MapWindowPoints(g_hMDIClient, nullptr, reinterpret_cast<POINT*>(&a), 2);
    }
    bool bMoved = false;
    int x = w.left, y = w.top;
    // A window whose top is far above the area has its title bar out of reach. With a.top at 0, a
    // top of -5 is accepted and -6 is moved to 24.
    if (w.bottom - 12 < a.top || w.top + 5 < a.top) {
        bMoved = true;
        y = a.top + 24;
    }
    // With a.bottom at 1080, a window 300 high whose top is at 1070 gives 1086 and is moved to
    // 1080 - 300 - 24 = 756.
    if (w.top + 16 > a.bottom) {
        bMoved = true;
        y = a.bottom - height - 24;
    }
    // Sideways the test is looser: a window still partly inside the area stays where it is.
    if (w.left > a.right) {
        bMoved = true;
        x = a.right - width - 24;
    }
    if (w.right < a.left) {
        bMoved = true;
        x = a.left + 24;
    }
    if (!bMoved) return;
    int n = ShowMessageBox(g_hFrameWnd, "Would you like to make it visible", "One or your windows are not visible",
                           MB_YESNO | MB_TOPMOST | MB_TASKMODAL);
    if (n != IDYES) return;
    POINT pt = {x, y};
    // The new position is in screen coordinates, but SetWindowPos reads a child's position
    // relative to its parent's client area.
    if (HWND hParent = (GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) ? GetParent(hWnd) : nullptr) {
        ScreenToClient(hParent, &pt);
    }
    SetWindowPos(hWnd, HWND_TOP, pt.x, pt.y, 0, 0, SWP_NOSIZE);
}

void CascadeWindows() {
    int x = 20;
    HWND h = KDZOrder(nullptr, ZO_NEXT, 0, 0);
    // The walk reads the z-order while the loop is raising windows, so the guard makes sure it
    // ends.
    for (int nGuard = 0; h && nGuard <= kZOrderSlots; ++nGuard) {
        if (!IsViewTabHosted(h)) {
            RestoreIfIconic(h);
            SetWindowPos(h, HWND_TOP, x, x, 0, 0, SWP_NOSIZE);
            // Grows only for a window that was placed, so hosted views leave no gaps in the 20,
            // 40, 60 steps.
            x += 20;
        }
        h = KDZOrder(h, ZO_NEXT, 0, 0);
    }
}

void TileWindows(bool bVertical) {
    // Only the windows that are tiled are counted: the Connection window and tab-hosted views
    // are left where they are, whether or not they are open.
    std::vector<HWND> tiles;
    for (int i = 1; i <= RegisteredViewCount(); ++i) {
        const tdViewRegRec* e = RegistryEntry(i);
        if (e->nViewType == VT_CONNECTION || IsViewTabHosted(e->hWnd) || !IsWindow(e->hWnd)) continue;
        tiles.push_back(e->hWnd);
    }
    int n = static_cast<int>(tiles.size());
    if (n == 0) return;
    RECT rcWork;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0);
    // For seven windows the root is 2. With true that gives two columns of three rows, filled with
    // 3 and 4 windows; with false three columns of two rows, filled with 2, 2 and 3. As s is at
    // most n, neither division by it gives zero.
    int s = static_cast<int>(sqrt(static_cast<double>(n)));
    if (s < 1) s = 1;
    int r = bVertical ? n / s : s;
    int c = bVertical ? s : n / s;
    int cx = rcWork.right / c;
    int cy = rcWork.bottom / r;
    int nPlaced = 0;
    int x = 0;
    for (int col = 1; col <= c && nPlaced < n; ++col, x += cx) {
        if (col == c) {
            // The last column takes whatever is left, with its height divided anew. The loop
            // condition guarantees at least one window here, so r is not zero.
            r = n - nPlaced;
            cy = rcWork.bottom / r;
        }
        int y = 0;
        for (int row = 0; row < r && nPlaced < n; ++row, y += cy) {
            HWND h = tiles[nPlaced++];
            RestoreIfIconic(h);
            SetWindowPos(h, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
}

int CloseAllViews() {
    // Each view is asked once: a view that refuses (a modified Tabbed View answered Cancel)
    // stays open and is not asked again. Portfolio Analysis windows are never asked.
    std::vector<HWND> asked;
    int nAsked = 0;
    for (int nPass = 0; nPass < 301; ++nPass) {
        bool bSent = false;
        // Each pass takes a fresh copy, since closing changes the list, and the loop ends when a
        // pass finds nobody new to ask. The count returned is of views asked, not of views closed.
        for (HWND h : ZOrderWindows(kZOrderSlots)) {
            if (!IsWindow(h) || !HasDataBlock(h) || DataTypeOf(h) == VT_PORTFOLIO) continue;
            bool bDone = false;
            for (HWND a : asked) bDone |= a == h;
            if (bDone) continue;
            asked.push_back(h);
            ++nAsked;
            bSent = true;
            SendMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        if (!bSent) break;
    }
    return nAsked;
}

int RestoreAllViews() {
    int n = 0;
    for (int i = 1; i <= RegisteredViewCount(); ++i) {
        const tdViewRegRec* e = RegistryEntry(i);
        if (e->nViewType == VT_CONNECTION) continue;
        if (IsViewTabHosted(e->hWnd)) continue;
        if (g_hMDIClient) SendMessageA(g_hMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(e->hWnd), 0);
        ++n;
    }
    return n;
}

void MinimizeAllWindows() {
    for (HWND h : ZOrderWindows(128)) {
        if (IsWindow(h) && !IsIconic(h)) ShowWindow(h, SW_MINIMIZE);
    }
    if (g_hFrameWnd) ShowWindow(g_hFrameWnd, SW_MINIMIZE);
}

// Nonzero leaves minimized windows alone; command 14483 passes 0. The list runs from the oldest
// activation, so the latest window is activated last and ends in front.
void BringAllToFront(int nRestoredOnly) {
    if (!(nRestoredOnly && g_hFrameWnd && IsIconic(g_hFrameWnd))) ActivateWindow(g_hFrameWnd);
    for (HWND h : ZOrderWindows(128)) {
        if (!IsWindow(h)) continue;
        if (nRestoredOnly && IsIconic(h)) continue;
        ActivateWindow(h);
    }
}

int ShowMoreWindows() {
    CMoreWindowsDlg dlg;
    dlg.m_hMdiClient = g_hMDIClient;
    dlg.m_bFreeWindows = g_Settings.bFreeWindows;
    HWND hOwner = ActiveViewWindow();
    INT_PTR n = dlg.DoModal(hOwner ? hOwner : g_hFrameWnd, 0, 0);
    // Waits until DoModal has returned, so the closing dialog cannot take the activation back from
    // the chosen window.
    if (n == IDOK && dlg.m_nChosen) ActivateRegistryIndex(dlg.m_nChosen);
    return n == IDOK ? dlg.m_nChosen : 0;
}

// The tab frame shows a hosted view's page; until it exists the view is simply shown.
