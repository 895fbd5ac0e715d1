/*
 * Gives each test windows for the row code to write to and destroys them afterwards. SetUp lists
 * the Order Details and batch windows in s_views, where the hook ViewsOfType finds them for code
 * that asks by view type. Rows sent to the batch window end up in s_batchRows through BatchProc.
 * Both containers are emptied before the windows are made, so nothing carries over from an earlier
 * test.
 */
#include "portfolio/PortfolioRowsFixture.h"

namespace kdtest {

std::vector<DETAILREC> s_batchRows;

namespace {
// The standalone windows by view type, as the frame's registry answers for them.
std::map<int, std::vector<HWND>> s_views;
// Windows beyond nMax are left out, and the result counts only those written to ph.
int ViewsOfType(HWND* ph, int nType, int nMax)
{
    int n = 0;
    for (HWND h : s_views[nType])
        if (n < nMax) ph[n++] = h;
    return n;
}

LRESULT CALLBACK BatchProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == UM_BATCHDETAILROW && l) s_batchRows.push_back(*reinterpret_cast<const DETAILREC*>(l));
    return DefWindowProcA(h, m, w, l);
}

} // namespace

void PortfolioRowsTest::SetUp()
{
    OrdersTest::SetUp();
    // The static runs this once per process; later tests check the same stored result, so one
    // failure stops every later SetUp.
    static const int s_nInit = InitSymbolTable();
    ASSERT_EQ(0, s_nInit);
    g_Host.hInstance = GetModuleHandleA(nullptr);
    WtRegisterClasses(GetModuleHandleA(nullptr));
    static bool s_bClass = false;
    if (!s_bClass) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = BatchProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "KdTestBatchMon";
        // A failed registration leaves the flag false, so the next test tries again.
        s_bClass = RegisterClassA(&wc) != 0;
    }
    s_views.clear();
    s_batchRows.clear();
    g_Host.pfnGetViewsOfType = ViewsOfType;
    PortRowOptions() = tdPortRowOptions();
    // Copied before the Portfolio window opens, so TearDown can undo what opening it changes.
    m_netCalc = g_NetCalcBlock;
    m_nClassicColors = UseClassicColorDialog;
    m_hPortfolio = OpenPortfolioWindow(nullptr);
    ASSERT_TRUE(m_hPortfolio);
    // The Order Details window (45) with its table of whole report rows, the batch monitor.
    m_hDetails = CreateWindowExA(0, "STATIC", "Order Details", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
    HWND hTable = CreateWindowExA(0, "WinTbl", "OrdDetWinTbl", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, m_hDetails,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(PORT_TABLE_ORDER_DETAILS)),
                                  GetModuleHandleA(nullptr), nullptr);
    ASSERT_GE(WtLoadConfigResource(WtFromWindow(hTable), "OrdDetWinTbl"), 0);
    s_views[VT_ORDERDETAILS].push_back(m_hDetails);
    m_hBatch = CreateWindowExA(0, "KdTestBatchMon", "Batch", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    s_views[VT_BATCHMON].push_back(m_hBatch);
}
void PortfolioRowsTest::TearDown()
{
    // A handle is null when SetUp stopped early or a test cleared it after destroying the window.
    for (HWND h : {m_hPortfolio, m_hDetails, m_hBatch})
        if (h && IsWindow(h)) DestroyWindow(h);
    g_Host.pfnGetViewsOfType = nullptr;
    g_bAccountReloading = false;
    PortRowOptions() = tdPortRowOptions();
    g_PortfolioOptions = PortfolioOptionGlobals();
    TradeReportSettings() = TradeReportOptions();
    g_NetCalcBlock = m_netCalc;
    UseClassicColorDialog = m_nClassicColors;
    OrdersTest::TearDown();
}

} // namespace kdtest
