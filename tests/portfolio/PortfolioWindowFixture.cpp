/*
 * Drives a real Portfolio window in tests while a timer plays the trader. Each tick lists the
 * thread's top-level windows and answers the dialogs among them from the shared desk record.
 * Because the timer fires wherever the thread dispatches messages, it also runs inside a modal
 * dialog's own loop, while the test call that raised the dialog is still waiting. SetUp resets the
 * desk before starting the timer, so tests fill it in afterwards.
 */
#include "PortfolioWindowFixture.h"

#include <string.h>

#include "feed/Feed.h"

namespace kdtest {

namespace {

PortfolioDesk s_desk;

BOOL CALLBACK AnswerOne(HWND hWnd, LPARAM)
{
    // The disabled owner of a modal dialog is passed over; TRUE keeps the enumeration going.
    if (!IsWindowVisible(hWnd) || !IsWindowEnabled(hWnd))
        return TRUE;
    char szCaption[128] = "";
    GetWindowTextA(hWnd, szCaption, sizeof szCaption);
    if (strcmp(szCaption, "Existing Portfolio Analysis Window") == 0) {
        // Once per showing: the handler is taken before it runs.
        if (s_desk.onExisting) {
            auto fn = s_desk.onExisting;
            // A handler that pumps messages lets the timer re-enter here, so the slot must already
            // be empty; the handler may also fill it for the next showing.
            s_desk.onExisting = nullptr;
            fn(hWnd);
        }
        return TRUE;
    }
    // A window with this caption but no control 7781 falls through to the general answer below.
    if (strcmp(szCaption, "Exercise Options") == 0 && GetDlgItem(hWnd, 7781)) {
        // The exercise dialog itself: what it was given is logged; it is cancelled here.
        PostMessageA(hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)GetDlgItem(hWnd, IDCANCEL));
        return TRUE;
    }
    AnswerShownDialog(hWnd, s_desk.answers, s_desk.boxes);
    return TRUE;
}

VOID CALLBACK WatchDesk(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), AnswerOne, 0); }

} // namespace

PortfolioDesk& Desk() { return s_desk; }

void EnsureSymbolTable()
{
    static const int s_nInit = InitSymbolTable();
    (void)s_nInit;
}

void PortfolioWndTest::SetUpTestSuite()
{
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_TAB_CLASSES};
    InitCommonControlsEx(&icc);
    WtRegisterClasses(GetModuleHandleA(nullptr));
    vwInitViews(GetModuleHandleA(nullptr));
}

void PortfolioWndTest::SetUp()
{
    OrdersTest::SetUp();
    s_desk = PortfolioDesk();
    g_Host.hInstance = GetModuleHandleA(nullptr);
    g_Host.bFreeWindows = true;
    g_Host.nInstallType = 0;
    g_Host.pfnInitViewRecords = [](HWND h, void* v, int nType, const tdViewSettingsRec* p) {
        return InitViewRecords(h, v, nType, p);
    };
    g_Host.pfnFreeViewRecords = FreeViewRecords;
    g_Host.pfnGetViewsOfType = [](HWND* ph, int nType, int nMax) { return GetViewsOfType(ph, nType, nMax); };
    g_nPortfolioWindowStyle = 0;
    g_PortfolioOptions = PortfolioOptionGlobals();
    // Without a window the id passed is ignored, so the returned one must be kept for KillTimer.
    m_uDesk = SetTimer(nullptr, 0, 25, WatchDesk);
}

void PortfolioWndTest::TearDown()
{
    // The window goes first, while the host hooks and the desk timer still serve its destruction.
    Close();
    KillTimer(nullptr, m_uDesk);
    ResetFillAlerts();
    g_Host.pfnInitViewRecords = nullptr;
    g_Host.pfnFreeViewRecords = nullptr;
    g_Host.pfnGetViewsOfType = nullptr;
    g_Host.nInstallType = 0;
    g_Host.hFrame = nullptr;
    g_nPortfolioWindowStyle = 0;
    OrdersTest::TearDown();
}

HWND PortfolioWndTest::Open()
{
    m_hWnd = OpenPortfolioAnalysis(nullptr);
    return m_hWnd;
}

void PortfolioWndTest::Close()
{
    if (HWND h = FindPortfolioAnalysis()) DestroyWindow(h);
    m_hWnd = nullptr;
}

void PortfolioWndTest::ChooseTab(int nTab)
{
    HWND hTabs = GetDlgItem(m_hWnd, IDC_PORT_TABS);
    NMHDR nm = {hTabs, IDC_PORT_TABS, static_cast<UINT>(TCN_SELCHANGING)};
    SendMessageA(m_hWnd, WM_NOTIFY, IDC_PORT_TABS, reinterpret_cast<LPARAM>(&nm));
    // TCM_SETCURSEL sends no notifications itself, hence the two sent by hand around it.
    SendMessageA(hTabs, TCM_SETCURSEL, static_cast<WPARAM>(nTab), 0);
    nm.code = static_cast<UINT>(TCN_SELCHANGE);
    SendMessageA(m_hWnd, WM_NOTIFY, IDC_PORT_TABS, reinterpret_cast<LPARAM>(&nm));
}

std::vector<std::pair<int, std::string>> PortfolioWndTest::Tabs()
{
    std::vector<std::pair<int, std::string>> v;
    HWND hTabs = GetDlgItem(m_hWnd, IDC_PORT_TABS);
    int n = static_cast<int>(SendMessageA(hTabs, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char sz[128] = "";
        TCITEMA item = {};
        item.mask = TCIF_TEXT | TCIF_PARAM;
        item.pszText = sz;
        item.cchTextMax = sizeof sz;
        SendMessageA(hTabs, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        v.push_back({static_cast<int>(item.lParam), sz});
    }
    return v;
}

int PortfolioWndTest::TabOfPage(int nPage)
{
    auto v = Tabs();
    // With tabs holding pages 3, 0, 5, page 0 gives index 1 and page 4 gives -1.
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i].first == nPage) return static_cast<int>(i);
    return -1;
}

} // namespace kdtest
