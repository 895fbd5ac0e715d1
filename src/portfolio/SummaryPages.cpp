// The Portfolio window's summary pages (Buying Power, Profit/Loss, Account Statistics): their
// labelled value fields at fixed pixels, and the values of the account's details block (message
// 556) written into them and published as pseudo-symbols.
#include "portfolio/SummaryPages.h"
#include "portfolio/PortfolioExports.h"

#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "WinTbl.h"
#include "links/LinkNeighbours.h"
#include "links/StatusLineMark.h"
#include "links/OrderHost.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioOptions.h"
#include "portfolio/PortfolioPages.h"

namespace {

// One field of a summary page: a group box, a label or a value (an empty text).
struct Field {
    int nId;
    const char* pszText;   // null: a value field
    int x, dy, cx, cy;
    bool bGroup;
};

const Field kProfitLoss[] = {
    {6334, "Profit/Loss", 17, 142, 822, 56, true},
    {6335, "Intraday Open", 26, 158, 78, 16, false},   {6344, nullptr, 114, 158, 131, 16, false},
    {6337, "Prev Open", 254, 158, 70, 16, false},      {6346, nullptr, 341, 158, 131, 16, false},
    {6339, "Total Open", 481, 158, 78, 16, false},     {6348, nullptr, 560, 158, 131, 16, false},
    {6341, "Total", 700, 158, 70, 16, false},
    {6336, "Intraday Closed", 26, 174, 78, 16, false}, {6345, nullptr, 114, 174, 131, 16, false},
    {6338, "Prev Closed", 254, 174, 78, 16, false},    {6347, nullptr, 341, 174, 131, 16, false},
    {6340, "Total Closed", 481, 174, 70, 16, false},   {6349, nullptr, 560, 174, 131, 16, false},
    {6350, nullptr, 700, 174, 131, 16, false},
    {6353, "Mark to the Market", 17, 207, 822, 56, true},
    {6354, "Starting Equity", 26, 223, 78, 16, false}, {6361, nullptr, 114, 223, 131, 16, false},
    {6356, "Closed Positions", 254, 223, 78, 16, false}, {6363, nullptr, 341, 223, 131, 16, false},
    {6358, "Total P/L", 481, 223, 70, 16, false},      {6365, nullptr, 560, 223, 131, 16, false},
    {6360, "Est Total", 700, 223, 70, 16, false},
    {6355, "Current Equity", 26, 239, 78, 16, false},  {6362, nullptr, 114, 239, 131, 16, false},
    {6357, "Open Positions", 254, 239, 78, 16, false}, {6364, nullptr, 341, 239, 131, 16, false},
    {6359, "Est Comm", 481, 239, 70, 16, false},       {6366, nullptr, 560, 239, 131, 16, false},
    {6367, nullptr, 700, 239, 131, 16, false},
};

const Field kBuyingPower[] = {
    {6311, "Buying Power", 17, 142, 700, 56, true},
    {6312, "Buy Stocks:", 26, 158, 70, 16, false},       {6322, nullptr, 105, 158, 131, 16, false},
    {6314, "Buy Options:", 254, 158, 87, 16, false},     {6324, nullptr, 341, 158, 131, 16, false},
    {6316, "Total Exposure:", 481, 158, 87, 16, false},  {6326, nullptr, 577, 158, 131, 16, false},
    {6313, "Short Stocks:", 26, 174, 70, 16, false},     {6323, nullptr, 105, 174, 131, 16, false},
    {6315, "Sell Naked Opt:", 254, 174, 87, 16, false},  {6325, nullptr, 341, 174, 131, 16, false},
    {6317, "Reg-T vs Equity:", 481, 174, 87, 16, false}, {6327, nullptr, 577, 174, 131, 16, false},
    {6318, "Day Trading Buy Stocks:", 26, 198, 140, 16, false},   {6328, nullptr, 175, 198, 131, 16, false},
    {6319, "Day Trading Short Stocks:", 341, 198, 140, 16, false}, {6329, nullptr, 490, 198, 131, 16, false},
};

const Field kAccountStats[] = {
    {6375, "Margin Account", 17, 142, 183, 105, true},
    {6376, "Market Value", 26, 158, 70, 16, false},    {6381, nullptr, 105, 158, 87, 16, false},
    {6377, "Margin Debt", 26, 174, 70, 16, false},     {6382, nullptr, 105, 174, 87, 16, false},
    {6378, "Margin Equity", 26, 190, 70, 16, false},   {6383, nullptr, 105, 190, 87, 16, false},
    {6379, "Long Positions", 26, 207, 70, 16, false},  {6384, nullptr, 105, 207, 87, 16, false},
    {6380, "Short Positions", 26, 223, 70, 16, false}, {6385, nullptr, 105, 223, 87, 16, false},
    {6386, "Cash Account", 219, 142, 183, 73, true},
    {6387, "Cash Positions", 227, 158, 70, 16, false}, {6393, nullptr, 306, 158, 87, 16, false},
    {6388, "Money Market", 227, 174, 70, 16, false},   {6394, nullptr, 306, 174, 87, 16, false},
    {6389, "Cash", 227, 190, 70, 16, false},           {6395, nullptr, 306, 190, 87, 16, false},
    {6391, "Equity", 411, 158, 87, 16, false},         {6397, nullptr, 507, 158, 87, 16, false},
    {6392, "Percent Equity", 411, 174, 87, 16, false}, {6398, nullptr, 507, 174, 87, 16, false},
    {6390, "Total Cash Available for Withdraw", 219, 223, 201, 16, false}, {6396, nullptr, 437, 223, 87, 16, false},
};

template <size_t N> void CreateFields(HWND hWnd, const Field (&fields)[N])
{
    for (const Field& f : fields) {
        if (GetDlgItem(hWnd, f.nId)) continue;
        DWORD dwStyle = WS_CHILD | (f.bGroup ? BS_GROUPBOX : f.pszText ? SS_LEFT : SS_RIGHT | SS_SUNKEN);
        HWND h = CreateWindowExA(0, f.bGroup ? "BUTTON" : "STATIC", f.pszText ? f.pszText : "", dwStyle, f.x, f.dy, f.cx,
                                 f.cy, hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(f.nId)),
                                 GetModuleHandleA(nullptr), nullptr);
        if (h) SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    }
}

template <size_t N> void PlaceFields(HWND hWnd, const Field (&fields)[N], int y)
{
    CreateFields(hWnd, fields);
    for (const Field& f : fields) {
        HWND h = GetDlgItem(hWnd, f.nId);
        if (!h) continue;
        MoveWindow(h, f.x, y + f.dy, f.cx, f.cy, TRUE);
        ShowWindow(h, SW_SHOWNA);
    }
}

// The account's details block (296 bytes of message 556) that the summary shows.
std::vector<unsigned char> s_details;
std::string s_detailsAccount;

double DetailValue(size_t nAt)
{
    double d = 0;
    if (s_details.size() >= nAt + sizeof d) memcpy(&d, s_details.data() + nAt, sizeof d);
    return d;
}

// The program's own open P&L (the Open Positions rows' changes, when the P&L preference is not
// the server's): intraday, previous-day and total open, the day-change sum and a second open sum.
struct OpenPnlValues {
    double dIntraOpen, dPrevOpen, dTotalOpen, dDayChange, dSecondOpen;
    bool bChanged;
};
OpenPnlValues s_open = {};

// The Profit/Loss values as their fields show them, each with its change bit (in this order:
// intraday open, intraday closed, previous open, previous closed, total open, total closed,
// total, then the status line's mark-to-the-market values: starting equity, current equity,
// closed positions, open positions, total P/L, estimated commission, estimated total); bits 0
// to 7 are the first change byte, bits 8 to 13 the second, whose 0x40 asks for every shown
// field of the list to be written again.
const int kChangedControls[] = {6344, 6345, 6346, 6347, 6348, 6349, 6350,
                                6361, 6362, 6363, 6364, 6365, 6366, 6367};
const int kChangedCount = sizeof kChangedControls / sizeof kChangedControls[0];
const unsigned char kRefreshAll = 0x40;
double s_adShown[kChangedCount] = {};
unsigned char s_bChanged = 0, s_bChanged2 = kRefreshAll;

// The change byte and bit of value i of the list.
unsigned char& ChangeByte(int i) { return i < 8 ? s_bChanged : s_bChanged2; }
unsigned char ChangeBit(int i) { return static_cast<unsigned char>(1u << (i < 8 ? i : i - 8)); }

// The summary controls' top-left corners ((y << 16) | x, client coordinates) once saved.
const int kFirstSummaryControl = 6311, kLastSummaryControl = 6439;
int s_anControlCorner[kLastSummaryControl - kFirstSummaryControl + 1] = {};
bool s_bCornersSaved = false;

void OnDetails(const char* pszAccount, const void* pBlock, int)
{
    if (!pBlock) return;
    const unsigned char* p = static_cast<const unsigned char*>(pBlock);
    s_details.assign(p, p + SUMMARY_DETAILS_BYTES);
    s_detailsAccount = pszAccount ? pszAccount : "";
    s_bChanged2 |= kRefreshAll;
    if (HWND h = FindPortfolioWindow()) PublishPnLSummary(h);
}

// A value into its field, untouched when the field shows that text already.
void ShowValue(HWND hWnd, int nControl, double dValue)
{
    HWND h = GetDlgItem(hWnd, nControl);
    if (!h) return;
    const std::string text = FormatSummaryValue(dValue);
    char szOld[64] = "";
    GetWindowTextA(h, szOld, sizeof szOld);
    if (text != szOld) SetWindowTextA(h, text.c_str());
}

// One entry of the summary: its pseudo-symbol (or none), control, value and whether the
// control shows it.
struct SummaryEntry {
    const char* pszSymbol;
    int nControl;
    double dValue;
    bool bShown;
};

} // namespace

void LayoutProfitLossPage(HWND hWnd, int, int y) { PlaceFields(hWnd, kProfitLoss, y); }
void LayoutBuyingPowerPage(HWND hWnd, int, int y) { PlaceFields(hWnd, kBuyingPower, y); }
void LayoutAccountStatsPage(HWND hWnd, int, int y) { PlaceFields(hWnd, kAccountStats, y); }

int SaveSummaryControlPositions(HWND hWnd)
{
    if (!hWnd) return 0;
    const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    for (int id = kFirstSummaryControl; id <= kLastSummaryControl; ++id) {
        HWND h = GetDlgItem(hWnd, id);
        // An id the window has no field for keeps no corner.
        if (!h) continue;
        RECT rc;
        GetWindowRect(h, &rc);
        POINT pt = {rc.left, rc.top};
        ScreenToClient(hWnd, &pt);
        if (pt.x < 0 || pt.y < 0 || pt.x > cx || pt.y > cy) return 0;
        s_anControlCorner[id - kFirstSummaryControl] = (pt.y << 16) | (pt.x & 0xFFFF);
    }
    return 1;
}

int SummaryControlCorner(int nId)
{
    return nId >= kFirstSummaryControl && nId <= kLastSummaryControl ? s_anControlCorner[nId - kFirstSummaryControl] : 0;
}

void LayoutSummaryPage(HWND hWnd, int nPage, int y0)
{
    // Every page's fields at their own pixels once; their corners are kept until saved.
    if (!s_bCornersSaved) {
        CreateFields(hWnd, kBuyingPower);
        CreateFields(hWnd, kProfitLoss);
        CreateFields(hWnd, kAccountStats);
        s_bCornersSaved = SaveSummaryControlPositions(hWnd) == 1;
    }
    for (int id = 6310; id <= 6439; ++id)
        if (HWND h = GetDlgItem(hWnd, id)) ShowWindow(h, SW_HIDE);
    // The page's fields from its origin (the group boxes' offset of 142 taken off).
    switch (nPage) {
    case PORT_PAGE_BUYING_POWER: LayoutBuyingPowerPage(hWnd, 5, y0 + 5 - 142); break;
    case PORT_PAGE_PROFIT_LOSS: LayoutProfitLossPage(hWnd, 5, y0 + 5 - 142); break;
    case PORT_PAGE_ACCOUNT_STATS: LayoutAccountStatsPage(hWnd, 5, y0 + 5 - 142); break;
    default: return;
    }
    RefreshAllSummaryFields(hWnd);
}

std::string FormatSummaryValue(double d)
{
    char sz[64] = "";
    WtFormatFloat(sz, static_cast<float>(d), 512);
    if (sz[0]) WtInsertThousands(sz);
    return sz;
}

void PublishPnLSummary(HWND hWnd)
{
    if (!hWnd) return;
    const char* pszLogin = GetLoginAccount();
    if (s_details.empty() || !pszLogin || _stricmp(s_detailsAccount.c_str(), pszLogin) != 0) return;
    const double dIntraClosed = DetailValue(240), dPrevClosed = DetailValue(232);
    // The open P&L: the server's, or the program's own under another P&L preference.
    const bool bServer = g_PortfolioOptions.nPnlPrice == 0;
    const double dPrevOpen = bServer ? DetailValue(248) : s_open.dPrevOpen;
    const double dIntraOpen = bServer ? DetailValue(256) : s_open.dIntraOpen;
    const double dTotalOpen = bServer ? dPrevOpen + dIntraOpen : s_open.dTotalOpen;
    const double dTotal = dTotalOpen + dIntraClosed + dPrevClosed;
    // The value at 168 goes to "Market Value" (6381), which nothing else fills: written into
    // "Cash Positions" (6393) after STATCP it would hide the cash positions.
    const SummaryEntry entries[] = {
        {"BPDTBP", 6328, DetailValue(128), true},        {"BPBUYSTOCKS", 6322, DetailValue(184), true},
        {"BPBUYOPTIONS", 6324, DetailValue(192), true},  {"BPSELLNAKEDOPT", 6325, DetailValue(208), true},
        {"PLPREVCLOSE", 6347, dPrevClosed, false},       {"INTRACLOSE", 6345, dIntraClosed, false},
        {"PLPREVOPEN", 6346, dPrevOpen, false},          {"PLINTRAOPEN", 6344, dIntraOpen, false},
        {"STATCP", 6393, DetailValue(104), true},        {nullptr, 6326, DetailValue(264), true},
        {nullptr, 6395, DetailValue(112), true},         {nullptr, 6384, DetailValue(136), true},
        {nullptr, 6385, DetailValue(144), true},         {nullptr, 6382, DetailValue(152), true},
        {nullptr, 6383, DetailValue(160), true},         {nullptr, 6381, DetailValue(168), true},
        {nullptr, 6398, DetailValue(176), true},         {"PLTOTALCLOSE", 6349, dIntraClosed + dPrevClosed, false},
        {"PLTOTALOPEN", 6348, dTotalOpen, false},        {"BPSHORTSTOCKS", 6323, DetailValue(200), true},
        {"PLTODAY", 6350, dTotal, false},
    };
    // The Profit/Loss and mark-to-the-market values: each one that differs from the shown one
    // is kept and marked.
    const StatusLineMarkToMarketRec mm = StatusLineMarkToMarket();
    const double adNow[kChangedCount] = {dIntraOpen, dIntraClosed, dPrevOpen, dPrevClosed, dTotalOpen,
                                         dIntraClosed + dPrevClosed, dTotal,
                                         mm.dStartingEquity, mm.dCurrentEquity, mm.dClosedPositions,
                                         mm.dOpenPositions, mm.dTotalPnl, mm.dEstCommission, mm.dEstTotal};
    for (int i = 0; i < kChangedCount; ++i)
        if (adNow[i] != s_adShown[i]) {
            s_adShown[i] = adNow[i];
            ChangeByte(i) |= ChangeBit(i);
        }
    // The program's own totals under their pseudo-symbols.
    const PortfolioAccountTotals& totals = AccountTotals();
    PublishValueAsSymbol("MMTOTALPL", totals.dTotal);
    PublishValueAsSymbol("MMCLOSED", totals.dRealised);
    PublishValueAsSymbol("MMOPEN", totals.dUnrealised);
    const bool bAll = (s_bChanged2 & kRefreshAll) != 0;
    for (const SummaryEntry& e : entries) {
        if (bAll && e.bShown) ShowValue(hWnd, e.nControl, e.dValue);
        if (e.pszSymbol) PublishValueAsSymbol(e.pszSymbol, e.dValue + 0.005);
    }
    s_bChanged2 &= static_cast<unsigned char>(~kRefreshAll);
    ShowChangedSummaryFields(hWnd);
}

void ShowChangedSummaryFields(HWND hWnd)
{
    for (int i = 0; i < kChangedCount; ++i)
        if (ChangeByte(i) & ChangeBit(i)) ShowValue(hWnd, kChangedControls[i], s_adShown[i]);
    s_bChanged = 0;
    s_bChanged2 = 0;
}

void RefreshAllSummaryFields(HWND hWnd)
{
    // The Profit/Loss fields too: their shown values are taken again from the block.
    s_bChanged2 |= kRefreshAll;
    for (double& d : s_adShown) d = NAN;
    PublishPnLSummary(hWnd);
}

void AddOpenPnLDelta(HWND hWnd, double dDelta, bool bEarlierDay, double dDayChangeDelta)
{
    if (bEarlierDay) s_open.dPrevOpen += dDelta;
    else s_open.dIntraOpen += dDelta;
    s_open.dTotalOpen += dDelta;
    s_open.dSecondOpen += dDelta;
    if (dDayChangeDelta != 0) s_open.dDayChange += dDayChangeDelta;
    s_open.bChanged = true;
    if (hWnd) SendMessageA(hWnd, UM_PORT_SUMMARY_REFRESH, 0, 0);
}


namespace {

PortfolioAccountTotals s_totals = {};

template <typename T> T BlockValue(const void* pBlock, size_t nAt)
{
    T v;
    memcpy(&v, static_cast<const unsigned char*>(pBlock) + nAt, sizeof v);
    return v;
}

// The account's second block (586): the totals and the trade counters.
void OnBlock2(const char*, const void* pBlock, int)
{
    if (!pBlock) return;
    SetAccountTotals(0, pBlock);
    ShowTradeCounters(FindPortfolioWindow(), pBlock);
    // The mark-to-the-market fields follow the block.
    if (HWND h = FindPortfolioWindow()) PublishPnLSummary(h);
}

} // namespace

const PortfolioAccountTotals& AccountTotals() { return s_totals; }

void ClearOpenPnLValues()
{
    s_open = OpenPnlValues{};
    s_totals = PortfolioAccountTotals{};
}

void SetAccountTotals(int, const void* pBlock)
{
    if (!pBlock) return;
    PortfolioAccountTotals& t = s_totals;
    t.dPrevRealised = t.dRealised;
    t.dLead1 = BlockValue<double>(pBlock, 80);
    t.dLead2 = BlockValue<double>(pBlock, 88);
    t.dUnrealised = BlockValue<double>(pBlock, 96);
    t.dRealised = BlockValue<double>(pBlock, 104);
    t.bPresent = true;
    t.dTotal = t.dRealised + t.dUnrealised;
    t.dRunning += t.dRealised - t.dPrevRealised;
    t.dFromBase = t.dTotal - t.dBaseTotal;
}

void ShowTradeCounterTexts(long long nTrades, long long nShares, long long nOptions)
{
    char sz[32];
    // "Trades=%ld" ...: the sum of two counters is formed and written wide, never overflowing.
    snprintf(sz, sizeof sz, "Trades=%lld", nTrades);
    SetStatusPaneText(6796, sz, 0);
    snprintf(sz, sizeof sz, "Shares=%lld", nShares);
    SetStatusPaneText(6795, sz, 0);
    snprintf(sz, sizeof sz, "Opt=%lld", nOptions);
    SetStatusPaneText(6797, sz, 0);
}

int ShowTradeCounters(HWND hWnd, const void* pBlock)
{
    if (!hWnd || !pBlock) return 0;
    const long long nTrades = static_cast<long long>(BlockValue<int32_t>(pBlock, 60)) + BlockValue<int32_t>(pBlock, 64);
    ShowTradeCounterTexts(nTrades, BlockValue<int32_t>(pBlock, 68), BlockValue<int32_t>(pBlock, 72));
    return 1;
}

void InstallSummaryHandlers()
{
    SetOrderEventHandler(OE_PORTFOLIO_DETAILS, OnDetails);
    SetOrderEventHandler(OE_PORTFOLIO_BLOCK2, OnBlock2);
}

void ForgetSummaryDetails()
{
    s_details.clear();
    s_detailsAccount.clear();
}
