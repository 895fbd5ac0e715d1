// The tab frame window: its tabs, the views it hosts and its context menu. The files and
// prompts are in TabFrameFiles.cpp.
//
// The busy flag is set whenever the frame itself hides, closes or switches views: the
// notifications those cause (WM_PARENTNOTIFY, UM_TABCAPTION) must not act on the tabs again.
#include "frame/TabFrame.h"

#include <stdio.h>
#include <string.h>

#include "frame/Frame.h"
#include "frame/FrameStubs.h"
#include "frame/Layouts.h"
#include "frame/PlaceholderViews.h"
#include "frame/ViewIcons.h"
#include "frame/ZOrder.h"
#include "toolkit/EventLog.h"
#include "toolkit/GdiCache.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace {

struct HostedKind {
    ViewType nType;
    const char* pszLabel;
    bool bSuffix;
};
const HostedKind kHostedKinds[] = {
    {0, "CQW", true}, {1, "DQW", true}, {10, "Chart", true}, {20, "OAW", true},
    {41, "Pending", false}, {43, "Closed", false}, {44, "Orders", false}, {45, "Details", false},
    {46, "APrice", false}, {47, "Open", false}, {50, "QQuote", true}, {51, "FQuote", true},
    {70, "T&S", true}, {100, "TSum", false}, {105, "P&L", false}, {120, "News", true},
    {130, "Alerts", true}, {150, "M Watch", false}, {160, "T10", false}, {180, "Mlog", false},
    {300, "Ticker", true},
};

const HostedKind* HostedKindOf(ViewType nType) {
    for (const HostedKind& k : kHostedKinds) {
        if (k.nType == nType) return &k;
    }
    return nullptr;
}

// A window that must stay single is activated where it is, and no tab is made for it.
bool ActivateExistingView(ViewType nKind) {
    HWND h = nullptr;
    switch (nKind) {
    case 0: h = FindViewWindowByTypeAndSymbol(0, "CQUOTE"); break;
    case 1: h = FindViewWindowByTypeAndSymbol(1, "DQUOTE"); break;
    case 130: {
        HWND ah[kRegistryCapacity];
        int n = GetViewsOfType(ah, VT_ALERT, kRegistryCapacity);
        for (int i = 0; i < n && !h; ++i) {
            tdViewSettingsRec* s = ViewSettingsOf(ah[i]);
            if (s && lstrcmpiA(s->szName, "untitled") == 0) h = ah[i];
            UnlockViewData(ah[i]);
        }
        break;
    }
    case 41: case 43: case 44: case 46: case 47: case 100: case 105: case 110: case 170: case 180:
        h = FindViewOfType(nKind);
        break;
    default: break;
    }
    if (!h) return false;
    ActivateWindow(h);
    return true;
}

// The opener argument of each kind, as the kinds' openers take it.
int OpenerKindArg(ViewType nKind, int nOption, bool bNew) {
    switch (nKind) {
    case 0: case 1: return nKind | nOption | 0x10000;
    case 10: return bNew ? 1 : 0;
    default: return nOption;
    }
}

void SetSmallIcon(HWND hWnd, ViewType nType) {
    if (HICON h = GetViewTypeIcon(nType)) SendMessageA(hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(h));
}

} // namespace

// ---- the object ----

CTabFrame::CTabFrame(HWND hParent) : CViewDlg(VT_TABBED, IDD_TAB_FRAME, hParent) { SetDeleteWithWindow(true); }

CTabFrame::~CTabFrame() {
    if (m_hStripFont) ReleaseGdiObject(m_hStripFont);
    m_hStripFont = nullptr;
}

CTabFrame* CTabFrame::FromWindow(HWND hWnd) {
    CViewDlg* p = CViewDlg::FromWindow(hWnd);
    return p && p->Type() == VT_TABBED ? static_cast<CTabFrame*>(p) : nullptr;
}

HWND OpenTabbedView(HWND hOwner) {
    if (!OpenerMayOpenView()) return nullptr;
    if (CountViewsOfType(VT_TABBED) >= kMaxTabbedViews) {
        ShowMessageBox(hOwner, "Too many Tabbed View windows Open", "Unable to open Tabbed View window", MB_OK);
        HWND hLast = nullptr;
        for (int i = 1; i <= RegisteredViewCount(); ++i) {
            if (RegistryEntry(i)->nViewType == VT_TABBED) hLast = RegistryEntry(i)->hWnd;
        }
        if (hLast) ShowWindow(hLast, SW_SHOW);
        return nullptr;
    }
    HWND hParent = g_Settings.bFreeWindows || !g_hMDIClient ? g_hFrameWnd : g_hMDIClient;
    CTabFrame* p = new CTabFrame(hParent);
    bool bBound = false;
    HWND hWnd = p->Open(IDD_TAB_FRAME, nullptr, hParent, 0, &bBound);
    if (!hWnd) {
        // A window that was made took the object with it; one that never was leaves it here.
        if (!bBound) delete p;
        return nullptr;
    }
    ShowWindow(hWnd, SW_SHOW);
    return hWnd;
}

namespace {
HWND TabbedViewOpener(HWND, int, void*) { return OpenTabbedView(g_hFrameWnd); }
} // namespace

void InstallTabFrameOpener() { SetViewOpener(VT_TABBED, TabbedViewOpener); }

// ---- messages ----

bool CTabFrame::OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM) {
    switch (uMsg) {
    case WM_INITDIALOG:
        OnInitDialog(hWnd);
        *pResult = TRUE;
        return true;
    case WM_SIZE:
        Layout(static_cast<int>(wParam), LOWORD(lParam), HIWORD(lParam));
        *pResult = 0;
        return true;
    case WM_GETMINMAXINFO: {
        MINMAXINFO* p = reinterpret_cast<MINMAXINFO*>(lParam);
        p->ptMinTrackSize.x = m_nMinTrackWidth;
        p->ptMinTrackSize.y = m_nMinTrackHeight;
        *pResult = 0;
        return true;
    }
    case WM_ERASEBKGND: {
        if (m_hHosted && IsWindow(m_hHosted)) {
            RECT rc;
            GetWindowRect(m_hHosted, &rc);
            MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&rc), 2);
            ExcludeClipRect(reinterpret_cast<HDC>(wParam), rc.left, rc.top, rc.right, rc.bottom);
            *pResult = 0;
            return true;
        }
        CallDefault(hWnd, uMsg, wParam, lParam);
        *pResult = 1;
        return true;
    }
    case WM_NCACTIVATE:
        if (m_hHosted) SendMessageA(m_hHosted, WM_NCACTIVATE, wParam, 0);
        *pResult = CallDefault(hWnd, uMsg, wParam, 0);
        return true;
    case WM_ACTIVATE:
    case WM_MDIACTIVATE: {
        *pResult = CallDefault(hWnd, uMsg, wParam, lParam);
        bool bOn = uMsg == WM_ACTIVATE ? LOWORD(wParam) != WA_INACTIVE : reinterpret_cast<HWND>(lParam) == hWnd;
        if (m_hHosted) {
            SendMessageA(m_hHosted, WM_ACTIVATE, bOn ? WA_ACTIVE : WA_INACTIVE,
                         bOn ? reinterpret_cast<LPARAM>(m_hHosted) : 0);
        } else if (bOn && IsEmptyDefault()) {
            SwitchToolBarToWindow(hWnd, VT_TABBED, nullptr, 0);
            RefreshTabbedViewCombo(hWnd);
        }
        return true;
    }
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE && m_bModified && AskSaveTabbedView() == IDCANCEL) {
            *pResult = 0;
            return true;
        }
        return false;
    case WM_PARENTNOTIFY:
        if (m_bBusy) {
            *pResult = 0;
            return true;
        }
        if (LOWORD(wParam) == WM_DESTROY) OnHostedViewDestroyed(reinterpret_cast<HWND>(lParam));
        else if (LOWORD(wParam) == WM_INITMENU && lParam) SetMenu(hWnd, reinterpret_cast<HMENU>(lParam));
        return false;
    case WM_NOTIFY: {
        const NMHDR* p = reinterpret_cast<const NMHDR*>(lParam);
        if (!p || p->idFrom != IDC_TAB_STRIP) return false;
        if (p->code == TCN_SELCHANGE) SelectTab(m_Strip.GetCurSel());
        else if (p->code == NM_RCLICK) OnContextMenu(false);
        else return false;
        *pResult = 0;
        return true;
    }
    case WM_CONTEXTMENU:
        // The menu key (or Shift+F10) opens the strip's menu for the selected tab; right
        // clicks come as the strip's NM_RCLICK.
        if (lParam != -1) return false;
        OnContextMenu(true);
        *pResult = 0;
        return true;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDM_SAVE_TABBED_VIEW && !lParam) {
            Save();
        } else if (LOWORD(wParam) == IDM_TAB_SET_DEFAULT && !lParam) {
            SavePlacementDefault();
        } else if (m_hHosted) {
            *pResult = SendMessageA(m_hHosted, WM_COMMAND, wParam, lParam);
            return true;
        } else {
            return false;
        }
        *pResult = 0;
        return true;
    case UM_VIEWSAVESTATE: *pResult = Save() ? 1 : 0; return true;
    case UM_TABCAPTION:
        OnTabCaption(reinterpret_cast<HWND>(wParam), reinterpret_cast<const char*>(lParam));
        *pResult = 0;
        return true;
    case UM_LOADTABVIEW: *pResult = OnLoadTabView(reinterpret_cast<const char*>(lParam)); return true;
    case UM_ADDLINE:
    case UM_VIEWLOADSETTINGS:
    case UM_VIEWFREE:
        *pResult = 1;
        return true;
    case WM_DESTROY:
        // The hosted views go with the frame: their notifications find nothing to do.
        m_bBusy = 1;
        m_hHosted = nullptr;
        return false;
    default: return false;
    }
}

void CTabFrame::OnInitDialog(HWND hWnd) {
    SetViewTypeIcons(hWnd, VT_TABBED);
    m_Strip.Attach(GetDlgItem(hWnd, IDC_TAB_STRIP));
    m_Strip.SetColors(TSS_SELECTED_COLORS | TSS_GRADIENT, (COLORREF)-1, (COLORREF)-1, (COLORREF)-1, (COLORREF)-1,
                      (COLORREF)-1, (COLORREF)-1, (COLORREF)-1, (COLORREF)-1, (COLORREF)-1, (COLORREF)-1, TSB_BOTTOM);
    LOGFONTA lf;
    memset(&lf, 0, sizeof lf);
    lf.lfHeight = -11;
    lf.lfWeight = FW_BOLD;
    lstrcpynA(lf.lfFaceName, "Tahoma", LF_FACESIZE);
    m_hStripFont = GetCachedFont(&lf);
    m_Strip.SetFont(m_hStripFont, TRUE);
    m_Strip.SetItemSize(50, 18);
    m_Strip.SetTextOffset(2);
    int nByName = 0;
    memcpy(&nByName, reinterpret_cast<const BYTE*>(&Settings()) + kOpenByNameOffset, sizeof nByName);
    if (nByName == 1) {
        char szName[sizeof Settings().szName];
        memcpy(szName, Settings().szName, sizeof szName);
        szName[sizeof szName - 1] = 0;
        lstrcpynA(m_szName, szName, sizeof m_szName);
    } else {
        m_szName[0] = 0;
    }
    if (!LoadNamed(nullptr, true)) {
        AddDefaultTab();
        SizeAndCentre(500, 300);
    }
    SetCaptionFromName();
    ShowWindow(hWnd, SW_SHOW);
    Layout(0, -1, -1);
}

void CTabFrame::Layout(int nState, int nWidth, int nHeight) {
    HWND hWnd = Window();
    if (!hWnd) return;
    if (nWidth < 0) {
        RECT rc;
        GetClientRect(hWnd, &rc);
        nWidth = rc.right;
        nHeight = rc.bottom;
    }
    if (m_Strip.Window()) MoveWindow(m_Strip.Window(), 0, nHeight - 21, nWidth, 21, TRUE);
    if (m_hHosted && IsWindow(m_hHosted)) MoveWindow(m_hHosted, -3, -3, nWidth + 6, nHeight - 15, TRUE);
    DefaultSize(nState, nWidth, nHeight);
}

void CTabFrame::SizeAndCentre(int nWidth, int nHeight) {
    HWND hWnd = Window();
    HWND hParent = GetParent(hWnd);
    RECT rcArea;
    if (hParent && (GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD)) GetClientRect(hParent, &rcArea);
    else SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcArea, 0);
    int x = rcArea.left + (rcArea.right - rcArea.left - nWidth) / 2;
    int y = rcArea.top + (rcArea.bottom - rcArea.top - nHeight) / 2;
    SetWindowPos(hWnd, nullptr, x, y, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CTabFrame::SetCaptionFromName() {
    char sz[300];
    snprintf(sz, sizeof sz, "Tab View [%s]", m_szName);
    if (Window()) SetWindowTextA(Window(), sz);
}

// ---- tabs ----

void CTabFrame::TabLabel(ViewType nKind, const char* pszText, char* pszOut, int cchOut) {
    const HostedKind* k = HostedKindOf(nKind);
    if (!k) {
        lstrcpynA(pszOut, "Tab1", cchOut);
        return;
    }
    char szText[64] = "";
    if (pszText) {
        lstrcpynA(szText, pszText, sizeof szText);
    } else if (const tdViewSettingsRec* s = PendingSettingsOf(nKind)) {
        const char* pszField = nKind == VT_NEWS ? s->szCaption : s->szName;
        memcpy(szText, pszField, sizeof s->szName);
        szText[sizeof s->szName - 1] = 0;
    }
    if (k->bSuffix && szText[0]) snprintf(pszOut, static_cast<size_t>(cchOut), "%s (%s)", k->pszLabel, szText);
    else lstrcpynA(pszOut, k->pszLabel, cchOut);
}

HWND CTabFrame::CreateTabView(ViewType nKind, int nOption, bool bNew) {
    if (bNew) ResetViewTemplate(nKind);
    if (ActivateExistingView(nKind)) return nullptr;
    g_PendingViewData.bFlags |= kViewTabHosted;
    g_bTabViewCreation = true;
    m_bBusy = 1;
    HWND hView = CallViewOpener(nKind, Window(), OpenerKindArg(nKind, nOption, bNew), nullptr);
    g_PendingViewData.bFlags &= static_cast<BYTE>(~kViewTabHosted);
    g_bTabViewCreation = false;
    m_bBusy = 0;
    return hView && IsWindow(hView) ? hView : nullptr;
}

int CTabFrame::AddTab(HWND hView, ViewType nKind, int nIndex) {
    int n = m_Strip.GetItemCount();
    if (nIndex < 0 || nIndex > n) nIndex = n;
    char szLabel[128];
    TabLabel(nKind, nullptr, szLabel, sizeof szLabel);
    return m_Strip.InsertItem(TCIF_TEXT | TCIF_PARAM, nIndex, szLabel, -1, reinterpret_cast<LPARAM>(hView), 64);
}

void CTabFrame::AddDefaultTab() {
    m_Strip.InsertItem(TCIF_TEXT | TCIF_PARAM, m_Strip.GetItemCount(), "Tab1", -1, 0, 64);
    m_Strip.SetCurSel(m_Strip.GetItemCount() - 1);
}

HWND CTabFrame::GetViewOfTab(int nIndex) {
    if (nIndex == -1) nIndex = m_Strip.GetCurSel();
    if (nIndex < 0 || nIndex >= m_Strip.GetItemCount()) return nullptr;
    return reinterpret_cast<HWND>(m_Strip.GetItemData(nIndex));
}

bool CTabFrame::IsEmptyDefault() {
    return m_Strip.GetItemCount() == 1 && m_Strip.GetItemData(0) == 0;
}

int CTabFrame::FindTabOfView(HWND hView) {
    if (!hView) return -1;
    int n = m_Strip.GetItemCount();
    for (int i = 0; i < n; ++i) {
        if (reinterpret_cast<HWND>(m_Strip.GetItemData(i)) == hView) return i;
    }
    return -1;
}

void CTabFrame::SelectTabOfView(HWND hView) {
    int i = FindTabOfView(hView);
    if (i >= 0) SelectTab(i);
}

int CTabFrame::SelectTab(int nIndex) {
    int n = m_Strip.GetItemCount();
    if (n <= 0) return -1;
    if (nIndex < 0) nIndex = 0;
    if (nIndex >= n) nIndex = n - 1;
    HWND hView = reinterpret_cast<HWND>(m_Strip.GetItemData(nIndex));
    if (!hView) return -1;
    m_bBusy = 1;
    if (hView != m_hHosted) {
        if (m_hHosted && IsWindow(m_hHosted)) {
            ShowWindow(m_hHosted, SW_HIDE);
            SendMessageA(m_hHosted, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(m_hHosted));
        }
        m_hHosted = hView;
    }
    if (IsActive()) {
        SendMessageA(hView, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(hView));
        SendMessageA(hView, WM_NCACTIVATE, 1, 0);
    }
    SetSmallIcon(Window(), GetViewType(hView));
    ShowWindow(hView, SW_SHOWMAXIMIZED);
    m_Strip.SetCurSel(nIndex);
    Layout(0, -1, -1);
    m_bBusy = 0;
    return nIndex;
}

void CTabFrame::ShowOnlySelected() {
    int nSel = m_Strip.GetCurSel();
    if (nSel < 0) nSel = 0;
    int n = m_Strip.GetItemCount();
    m_bBusy = 1;
    for (int i = 0; i < n; ++i) {
        if (i == nSel) continue;
        HWND h = reinterpret_cast<HWND>(m_Strip.GetItemData(i));
        if (h && IsWindow(h)) {
            ShowWindow(h, SW_HIDE);
            SendMessageA(h, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(h));
        }
    }
    m_bBusy = 0;
    SelectTab(nSel);
    UpdateMinTrackSize();
}

void CTabFrame::UpdateMinTrackSize() {
    int w = 100, h = 40;
    int n = m_Strip.GetItemCount();
    for (int i = 0; i < n; ++i) {
        HWND hv = reinterpret_cast<HWND>(m_Strip.GetItemData(i));
        if (!hv) continue;
        int vw, vh;
        GetHostedViewMinSize(hv, &vw, &vh);
        if (vw > w) w = vw;
        if (vh > h) h = vh;
    }
    m_nMinTrackWidth = w;
    m_nMinTrackHeight = h;
}

int CTabFrame::SetTabText(int nIndex, const char* pszText, HWND hView) {
    if (nIndex < 0 || nIndex >= m_Strip.GetItemCount()) return -1;
    char sz[600] = "";
    UINT uMask = 0;
    if (pszText) {
        char szTrim[512];
        lstrcpynA(szTrim, pszText, sizeof szTrim);
        snprintf(sz, sizeof sz, "%s%s ", nIndex == 0 ? "   " : " ", szTrim);
        uMask |= TCIF_TEXT;
    }
    if (hView) uMask |= TCIF_PARAM;
    m_Strip.SetItem(nIndex, uMask, sz, 0, 0, -1, reinterpret_cast<LPARAM>(hView), 64);
    return nIndex;
}

void CTabFrame::GetTabText(int nIndex, char* pszOut, int cchOut) {
    if (cchOut <= 0) return;
    pszOut[0] = 0;
    if (nIndex == -1) nIndex = m_Strip.GetCurSel();
    if (nIndex < 0 || nIndex >= m_Strip.GetItemCount()) return;
    m_Strip.GetItemText(nIndex, pszOut, cchOut);
    TrimWhite(pszOut);
}

void CTabFrame::UpdateTabCaption(const char* pszText, int nIndex) {
    if (nIndex == -1) nIndex = m_Strip.GetCurSel();
    if (nIndex < 0 || nIndex >= m_Strip.GetItemCount()) return;
    char sz[512];
    GetTabText(nIndex, sz, sizeof sz);
    // The old suffix goes: the text is cut before its last "(" and the blank in front of it,
    // as long as two characters stay.
    if (char* p = strrchr(sz, '(')) {
        char* pCut = p > sz && p[-1] == ' ' ? p - 1 : p;
        if (pCut - sz >= 2) *pCut = 0;
    }
    if (pszText && pszText[0]) {
        size_t n = strlen(sz);
        snprintf(sz + n, sizeof sz - n, " (%s)", pszText);
    }
    m_bModified = 1;
    SetTabText(nIndex, sz, nullptr);
}

void CTabFrame::OnTabCaption(HWND hView, const char* pszText) {
    if (m_bBusy) return;
    int nIndex;
    if (hView && hView == m_hHosted) nIndex = -1;
    else if ((nIndex = FindTabOfView(hView)) < 0) return;
    UpdateTabCaption(pszText, nIndex);
}

void CTabFrame::CloseHostedView(HWND hView) {
    if (!hView || !IsWindow(hView)) return;
    m_bBusy = 1;
    if (m_Strip.Window()) SetFocus(m_Strip.Window());
    ShowWindow(hView, SW_HIDE);
    SendMessageA(hView, WM_CLOSE, 0, 0);
    m_bBusy = 0;
}

bool CTabFrame::RemoveTabItem(int nIndex) {
    if (nIndex == -1) nIndex = m_Strip.GetCurSel();
    if (nIndex < 0 || nIndex >= m_Strip.GetItemCount()) return false;
    m_Strip.DeleteItem(nIndex);
    if (m_Strip.GetItemCount() == 0) {
        AddDefaultTab();
        if (g_Settings.bFreeWindows) OnViewActivate(Window(), WM_ACTIVATE, 1, 0);
        else OnViewActivate(Window(), WM_MDIACTIVATE, 0, reinterpret_cast<LPARAM>(Window()));
        SwitchToolBarToWindow(Window(), VT_TABBED, nullptr, 0);
        RefreshTabbedViewCombo(Window());
        SetSmallIcon(Window(), VT_TABBED);
    }
    if (nIndex == 0) m_Strip.RepadAll();
    m_hHosted = nullptr;
    return true;
}

int CTabFrame::RemoveTab(int nIndex) {
    if (nIndex == -1) nIndex = m_Strip.GetCurSel();
    if (nIndex < 0 || nIndex >= m_Strip.GetItemCount()) return -1;
    HWND hView = GetViewOfTab(nIndex);
    RemoveTabItem(nIndex);
    CloseHostedView(hView);
    m_bModified = 1;
    return SelectTab(nIndex);
}

void CTabFrame::CloseAllTabs() {
    for (int i = m_Strip.GetItemCount() - 1; i >= 0; --i) {
        HWND hView = GetViewOfTab(i);
        RemoveTabItem(i);
        CloseHostedView(hView);
    }
}

void CTabFrame::OnHostedViewDestroyed(HWND hView) {
    int nIndex = FindTabOfView(hView);
    if (nIndex < 0) return;
    if (hView == m_hHosted) {
        RemoveTabItem(nIndex);
        SelectTab(nIndex);
    } else {
        // A hidden tab's view went (Close All reaches hidden views too): only its tab goes; the
        // view shown and the selected tab stay.
        int nSel = m_Strip.GetCurSel();
        HWND hShown = m_hHosted;
        RemoveTabItem(nIndex);
        m_hHosted = hShown;
        if (nSel > nIndex) --nSel;
        if (nSel >= 0 && nSel < m_Strip.GetItemCount()) m_Strip.SetCurSel(nSel);
    }
    m_bModified = 1;
    UpdateMinTrackSize();
}

int CTabFrame::ChangeWindowInTab(ViewType nKind, int nOption) {
    int nSel = m_Strip.GetCurSel();
    HWND hView = CreateTabView(nKind, nOption, true);
    if (!hView) return -1;
    char szLabel[128];
    TabLabel(nKind, nullptr, szLabel, sizeof szLabel);
    int nResult;
    if (nSel >= 0 && nSel < m_Strip.GetItemCount()) {
        HWND hOld = GetViewOfTab(nSel);
        if (hOld == m_hHosted) m_hHosted = nullptr;
        CloseHostedView(hOld);
        SetTabText(nSel, szLabel, hView);
        nResult = SelectTab(nSel);
    } else {
        nResult = SelectTab(AddTab(hView, nKind, -1));
    }
    m_bModified = 1;
    return nResult;
}

HMENU CTabFrame::BuildViewMenu(UINT uBase) {
    HMENU h = CreatePopupMenu();
    auto add = [&](UINT uCode, const char* pszText) { AppendMenuA(h, MF_STRING, uBase | uCode, pszText); };
    add(41, "Pending Orders Window");
    add(43, "Closed Positions");
    add(44, "Orders");
    add(45, "Order Details");
    add(47, "Open Positions");
    int t = g_Settings.nInstallType;
    bool bAvg = t == 3 || t == 99 || t == 120 || t == 125 || t == 137 || t == 140;
    add(46, bAvg ? "Avg. Price" : "Order Summary");
    add(0, "Condensed Quote Window");
    add(1, "Detailed Quote Window");
    add(150, "Market Watch");
    add(160, "Top Ten");
    HMENU hTicker = CreatePopupMenu();
    AppendMenuA(hTicker, MF_STRING, uBase | 300 | 0x10000, "Traditional");
    AppendMenuA(hTicker, MF_STRING, uBase | 300 | 0x20000, "NYSE Tape");
    AppendMenuA(h, MF_POPUP, reinterpret_cast<UINT_PTR>(hTicker), "Ticker");
    add(70, "Time && Sales");
    add(50, "Quick Quote");
    add(51, "Fundamental Quote");
    add(120, "News");
    add(180, "Message Log");
    add(100, "Trade Summary");
    add(105, "P&&L Summary");
    add(130, "Alerts");
    add(10, "Chart");
    add(20, "Option Analysis");
    return h;
}

void CTabFrame::OnContextMenu(bool bKeyboard) {
    POINT pt;
    int nTab;
    if (bKeyboard) {
        // At the selected tab, which the commands then act on.
        nTab = m_Strip.GetCurSel();
        RECT rc = {0, 0, 0, 0};
        m_Strip.GetItemRect(nTab < 0 ? 0 : nTab, &rc);
        pt = POINT{rc.left + 4, rc.top + 4};
        ClientToScreen(m_Strip.Window(), &pt);
    } else {
        GetCursorPos(&pt);
        TCHITTESTINFO hit = {};
        hit.pt = pt;
        ScreenToClient(m_Strip.Window(), &hit.pt);
        nTab = m_Strip.HitTest(&hit);
        if (nTab >= 0 && nTab != m_Strip.GetCurSel()) SelectTab(nTab);
    }
    HMENU hMenu = BuildContextMenu();
    BringWindowToTop(Window());
    UINT uCmd = static_cast<UINT>(TrackPopupMenu(hMenu, TPM_RETURNCMD, pt.x, pt.y, 0, Window(), nullptr));
    DestroyMenu(hMenu);
    if (uCmd) RunContextCommand(uCmd, nTab);
}

HMENU CTabFrame::BuildContextMenu() {
    HMENU hMenu = CreatePopupMenu();
    bool bOnlyDefault = IsEmptyDefault();
    UINT uAdd = MF_POPUP | ((m_Strip.GetItemCount() >= kMaxMenuTabs || bOnlyDefault) ? (MF_GRAYED | MF_DISABLED) : 0);
    AppendMenuA(hMenu, uAdd, reinterpret_cast<UINT_PTR>(BuildViewMenu(0x1000000)), "Add New Tab");
    AppendMenuA(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(BuildViewMenu(0x2000000)), "Change Window in Tab");
    AppendMenuA(hMenu, MF_STRING | (bOnlyDefault ? (MF_GRAYED | MF_DISABLED) : 0), IDM_REMOVE_TAB, "Remove Tab");
    return hMenu;
}

void CTabFrame::RunContextCommand(UINT uCmd, int nTab) {
    UINT uHigh = uCmd >> 24;
    ViewType nKind = static_cast<ViewType>(uCmd & 0xFFFF);
    int nStyle = static_cast<int>(uCmd & 0xFF0000);
    if (uCmd == IDM_REMOVE_TAB) {
        RemoveTab(nTab);
    } else if (uHigh == 1) {
        PrepareTickerTemplate(nKind, nStyle);
        if (HWND hView = CreateTabView(nKind, 0, true)) {
            SelectTab(AddTab(hView, nKind, -1));
            m_bModified = 1;
        }
    } else if (uHigh == 2) {
        PrepareTickerTemplate(nKind, nStyle);
        ChangeWindowInTab(nKind, 0);
    } else {
        return;
    }
    UpdateMinTrackSize();
}

// ---- free functions ----

int IsViewInTabFrame(HWND hView) { return IsViewTabHosted(hView) ? 1 : 0; }

HWND GetTabFrameShownView(HWND hFrame) {
    CTabFrame* p = CTabFrame::FromWindow(hFrame);
    return p ? p->GetViewOfTab(-1) : nullptr;
}

int ActivateHostedView(HWND hView) {
    HWND hParent = hView ? GetParent(hView) : nullptr;
    CTabFrame* p = CTabFrame::FromWindow(hParent);
    if (!p) return 0;
    SetFocus(hParent);
    p->SelectTabOfView(hView);
    if (IsIconic(hParent)) OpenIcon(hParent);
    else if (g_hMDIClient && GetParent(hParent) == g_hMDIClient) SendMessageA(g_hMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hParent), 0);
    else SetActiveWindow(hParent);
    BringWindowToTop(hParent);
    return 1;
}
