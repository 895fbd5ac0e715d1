// The Portfolio window's summary pages (Buying Power 4, Profit/Loss 5, Account Statistics 6):
// their labelled value fields (controls 6311 to 6398) at fixed pixels and the values of the
// login account's details block (message 556) in them and under their pseudo-symbols.
// Dependency rule: includes <windows.h> and the C++ library; never frame headers.
#ifndef KD_PORTFOLIO_SUMMARYPAGES_H
#define KD_PORTFOLIO_SUMMARYPAGES_H

#include <windows.h>

#include <string>

enum {
    PORT_PAGE_BUYING_POWER = 4, PORT_PAGE_PROFIT_LOSS = 5, PORT_PAGE_ACCOUNT_STATS = 6,
    SUMMARY_DETAILS_BYTES = 296,
};

// The page's fields (created on first use) placed at their pixels below the top y and shown.
void LayoutProfitLossPage(HWND hWnd, int nIgnored, int y);
void LayoutBuyingPowerPage(HWND hWnd, int nIgnored, int y);
void LayoutAccountStatsPage(HWND hWnd, int nIgnored, int y);
// The top-left corners of the summary controls 6311 to 6439 (client coordinates) kept as
// (y << 16) | x: 1 when every control the window has lies on the screen, else 0 (the first one
// off the screen ends the walk). SummaryControlCorner gives a kept corner (0 when none).
int SaveSummaryControlPositions(HWND hWnd);
int SummaryControlCorner(int nId);
// Every summary field hidden, then the fields of a summary page laid out with its origin at
// (5, y0 + 5) and filled; other pages show none.
void LayoutSummaryPage(HWND hWnd, int nPage, int y0);
// A summary value as its field shows it: the number formatting of code 512 with thousands
// separators; 0 gives the empty text.
std::string FormatSummaryValue(double d);
// The login account's details block into the window's summary fields (a field keeps its text
// when the value did not change) and the named values, plus 0.005, published as pseudo-symbols.
// Nothing before the account's block arrived.
void PublishPnLSummary(HWND hWnd);
// The Profit/Loss fields whose values changed since they were last shown, written; the marks
// cleared. RefreshAllSummaryFields writes every field again from the account's block.
void ShowChangedSummaryFields(HWND hWnd);
void RefreshAllSummaryFields(HWND hWnd);
// The program's own open P&L (used when the P&L preference is not the server's): an Open
// Positions row's gain change added to the previous-day (bEarlierDay) or intraday open and to the
// total, its day change to the day-change sum; the window is asked to refresh its summary
// (UM_PORT_SUMMARY_REFRESH). ClearOpenPnLValues starts them from 0 again.
enum { UM_PORT_SUMMARY_REFRESH = 6101 };
void AddOpenPnLDelta(HWND hWnd, double dDelta, bool bEarlierDay, double dDayChangeDelta);
void ClearOpenPnLValues();
// The account's totals from its second block (586): the two leading totals (doubles at 80 and
// 88), unrealised (96) and realised (104) values, their sum, the running total raised by each
// change of the realised value and the total's difference from the base total.
struct PortfolioAccountTotals {
    double dLead1, dLead2, dUnrealised, dRealised, dPrevRealised;
    double dTotal, dRunning, dBaseTotal, dFromBase;
    bool bPresent;
};
const PortfolioAccountTotals& AccountTotals();
void SetAccountTotals(int nIgnored, const void* pBlock);
// The trade counters of the block (trades: ints at 60 plus 64, shares 68, options 72) as
// "Trades=%ld", "Shares=%ld" and "Opt=%ld" in the status panes 6796, 6795 and 6797; 0 without
// the Portfolio window. ShowTradeCounterTexts shows given counters.
int ShowTradeCounters(HWND hWnd, const void* pBlock);
void ShowTradeCounterTexts(long long nTrades, long long nShares, long long nOptions);
// Registers the handlers of the account's details block (556) and second block (586);
// ForgetSummaryDetails drops the details.
void InstallSummaryHandlers();
void ForgetSummaryDetails();


#endif
