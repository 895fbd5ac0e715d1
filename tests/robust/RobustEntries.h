// The entry points of the harness, one adder per group.
#ifndef KD_TESTS_ROBUST_ROBUSTENTRIES_H
#define KD_TESTS_ROBUST_ROBUSTENTRIES_H

#include <vector>

#include "robust/Robust.h"

namespace robust {

// Received bytes on the server slots (plain, compressed, triple-DES), and through them the
// feed records, the order server's messages, the login replies and the directory's lists.
void AddWireEntries(std::vector<Entry>& v);
// The files the program reads: settings, directory lists, keyed record files, layouts.
void AddFileEntries(std::vector<Entry>& v);
// The files whose readers need only the C runtime: the keyed record file store, the feed's
// installation files (CoreFileEntries.cpp).
void AddCoreFileEntries(std::vector<Entry>& v);
// The link settings, the triple-DES key file, the login digest settings and the login record
// (LinkFileEntries.cpp).
void AddLinkFileEntries(std::vector<Entry>& v);
// The files the frame and its windows read: table settings and layouts, start-up files, text
// and hot key tables, trade defaults, the keyed control file; every file name a server sends.
void AddFrameFileEntries(std::vector<Entry>& v);
// The desktop's layout files and Tabbed View files, read into a real frame (LayoutFileEntries.cpp).
void AddLayoutFileEntries(std::vector<Entry>& v);
// The harness's never-shown MDI frame (g_hFrameWnd, g_hMDIClient), made on first use; false
// when it cannot be made.
bool MakeDeskFrame();
// The control bar's window button files.
void AddControlBarFileEntries(std::vector<Entry>& v);
// The record store's command function.
void AddStoreEntries(std::vector<Entry>& v);
// The DDE server's item texts and the XLTABLE blocks of its pokes (DdeEntries.cpp).
void AddDdeEntries(std::vector<Entry>& v);

// The Symbol Input dialog's market list (SymbolInputEntries.cpp).
void AddSymbolInputEntries(std::vector<Entry>& v);
// The order and position pages' page files, page records and colour names (PageFileEntries.cpp).
void AddPageFileEntries(std::vector<Entry>& v);
// The quote pages' settings sections and colour names (QuotePageFileEntries.cpp).
void AddQuotePageFileEntries(std::vector<Entry>& v);
// The Market Watch's table, position and colour files (MarketWatchFileEntries.cpp).
void AddMarketWatchFileEntries(std::vector<Entry>& v);

// The colour item files of the colours and fonts setup (ColorItemEntries.cpp).
void AddColorItemEntries(std::vector<Entry>& v);
// The order server's log lines into the Message Log and its operator messages (MsgLogEntries.cpp).
void AddMsgLogEntries(std::vector<Entry>& v);

// The command link's line reader on a text row.
void AddLinkRowEntries(std::vector<Entry>& v);
// A Detailed quote page's command-link commands (QuoteEntries.cpp).
void AddQuoteEntries(std::vector<Entry>& v);
// The colour scheme file of the option windows' tables (ColorSchemeEntries.cpp).
void AddColorSchemeEntries(std::vector<Entry>& v);

// The browser view's address list and the research page's address file (AboutFileEntries.cpp).
void AddAboutFileEntries(std::vector<Entry>& v);
// The developer and support settings files (DevToolFileEntries.cpp).
void AddDevToolFileEntries(std::vector<Entry>& v);

// The algorithm parameter texts of orders (TagOrderTextEntries.cpp).
void AddTagOrderTextEntries(std::vector<Entry>& v);
// The order records made from the order server's trade records (TradeReportEntries.cpp).
void AddTradeReportEntries(std::vector<Entry>& v);
// An order server's trade record as an Order Details row and its detail feed line, and a spread
// template file read for its name (OrderTextEntries.cpp).
void AddOrderTextEntries(std::vector<Entry>& v);
// A spread order's template file read into a strategy (SpreadStrategyEntries.cpp).
void AddSpreadStrategyEntries(std::vector<Entry>& v);
// The older spread ticket's template read, sent as text and written back, and "SpreadOrder.dat"
// (SpreadTicketFileEntries.cpp, no window).
void AddSpreadTicketFileEntries(std::vector<Entry>& v);
// The option strategy windows' "Strategies.cfg" and the spread key file (SpindrelEntries.cpp).
void AddSpindrelEntries(std::vector<Entry>& v);
// Layout texts and "SpindrelLayout.cfg", no window needed (SpindrelLayoutEntries.cpp).
void AddSpindrelLayoutEntries(std::vector<Entry>& v);
// The request-for-quote desk's "RFQ.cfg" and "RFQtemp.bin" (RfqFileEntries.cpp).
void AddRfqFileEntries(std::vector<Entry>& v);
// The option chain's table files (OptionChainEntries.cpp).
void AddOptionChainEntries(std::vector<Entry>& v);
// An order server's trade record and position record as the Portfolio window's Order Details,
// Order Summary and Open Positions rows (PortfolioRowEntries.cpp).
void AddPortfolioRowEntries(std::vector<Entry>& v);
// An order server's closed-trade record (564) as a Position Tracker row and an account's second
// block (586) as its totals and trade counters (PositionRowEntries.cpp).
void AddPositionRowEntries(std::vector<Entry>& v);
// The algorithm layout files, loaded onto a real view with their control windows (DlxFileEntries.cpp).
void AddDlxFileEntries(std::vector<Entry>& v);
// The algorithm defaults files, order parameter texts and layout value look-ups, read into a real
// view's layout controls (AlgoDefaultsEntries.cpp).
void AddAlgoDefaultsEntries(std::vector<Entry>& v);
void AddBatchEntries(std::vector<Entry>& v);
// The batch day file (no window: the native fuzz build has it too).
void AddBatchDayFileEntries(std::vector<Entry>& v);
// The short sale notice's firm list, read into a real combo box and written back
// (ShortSellFirmsEntries.cpp).
void AddShortSellFirmsEntries(std::vector<Entry>& v);
// An order's algorithm text and a strategy order's complex-order text as confirmation rows
// (ConfirmTextEntries.cpp).
void AddConfirmTextEntries(std::vector<Entry>& v);
// The confirmation window's layout file "Confirm.dat", read, saved and read again into hidden
// tables (ConfirmFileEntries.cpp).
void AddConfirmFileEntries(std::vector<Entry>& v);
// The montage settings files (".L2"), read into four hidden pane tables (MontageFileEntries.cpp).
void AddMontageFileEntries(std::vector<Entry>& v);
// The feed's Level 2 messages into a watching montage's panes (MontageBookEntries.cpp).
void AddMontageBookEntries(std::vector<Entry>& v);
// The book pane's depth and exchange rows over the legs' ladders (BookDepthEntries.cpp).
void AddBookDepthEntries(std::vector<Entry>& v);
// Order forms mutated before the send's last guard (OrderGuardEntries.cpp).
void AddOrderGuardEntries(std::vector<Entry>& v);
// An outside program's tag=value spread orders for an external ticket (ExternalTicketFixEntries.cpp).
void AddExternalTicketFixEntries(std::vector<Entry>& v);
// An outside program's link commands into a real Level II window (Level2LinkEntries.cpp).
void AddLevel2LinkEntries(std::vector<Entry>& v);
// An outside program's symbol for a real Chart window (ChartLinkEntries.cpp).
void AddChartLinkEntries(std::vector<Entry>& v);
// The Portfolio window's options file "FillAlert.dat", read, written back and read again
// (FillAlertFileEntries.cpp).
void AddFillAlertFileEntries(std::vector<Entry>& v);
// The per-symbol order defaults file "Symbols.def" in both forms (SymbolDefaultsFileEntries.cpp).
void AddSymbolDefaultsFileEntries(std::vector<Entry>& v);
// The Dynamic Quote layouts (".dyq") and default field list (DynQuoteFileEntries.cpp).
void AddDynQuoteFileEntries(std::vector<Entry>& v);
// The Fundamental Quote layouts (".fnq", FundQuoteFileEntries.cpp).
void AddFundQuoteFileEntries(std::vector<Entry>& v);
// The account table's "Accounts.dat" (AccountsFileEntries.cpp).
void AddAccountsFileEntries(std::vector<Entry>& v);
// "sloan.slr", the locate import file and the 1421 and 1423 records (StockLoanEntries.cpp).
void AddStockLoanEntries(std::vector<Entry>& v);
// The work-order store's messages, the window's clipboard block, route list and settings
// (WorkOrderEntries.cpp).
void AddWorkOrderEntries(std::vector<Entry>& v);
// The allocation library: the allocation server's messages, "AllocTool.def" and "setup.ini"
// (AllocationEntries.cpp).
void AddAllocationEntries(std::vector<Entry>& v);
void AddStatusItemFileEntries(std::vector<Entry>& v);
// The P&L Summary's "aggagg.cfg" (PnLSettingsFileEntries.cpp).
void AddPnLSettingsFileEntries(std::vector<Entry>& v);
// The Account Monitor's "AccSum.cfg" (AccMonFileEntries.cpp).
void AddAccMonFileEntries(std::vector<Entry>& v);
// The Level II layout window files, read into a window's blocks (Level2LayoutFileEntries.cpp).
void AddLevel2LayoutFileEntries(std::vector<Entry>& v);
// The user's bump increment in "TradeDefaults.def", read, saved and read again
// (BumpIncrementFileEntries.cpp).
void AddBumpIncrementFileEntries(std::vector<Entry>& v);
// "Chart.def" (ChartDefFileEntries.cpp).
void AddChartDefFileEntries(std::vector<Entry>& v);
// The chart drawings' layout file ".WDO", read, saved and read again (WdoFileEntries.cpp).
void AddWdoFileEntries(std::vector<Entry>& v);
// The sweep keys' route lists "ecndir.tab", "ecnlist.tab" and "ecnopt.tab"
// (RouteListFileEntries.cpp).
void AddRouteListFileEntries(std::vector<Entry>& v);
// The Level II modes' defaults files, forms A and B (Level2DefaultsFileEntries.cpp).
void AddLevel2DefaultsFileEntries(std::vector<Entry>& v);

// The order-ticket menu file "OTMenus.def" (OtMenuFileEntries.cpp).
void AddOtMenuFileEntries(std::vector<Entry>& v);
// The chart hot-key store "charts.ctl" (ChartHotKeyFileEntries.cpp).
void AddChartHotKeyFileEntries(std::vector<Entry>& v);
// The pairs window's default file, the PairOrder text and a working pair's algorithm text.
void AddPairsEntries(std::vector<Entry>& v);
// Message 48's mini-chart reply (MiniChartEntries.cpp).
void AddMiniChartEntries(std::vector<Entry>& v);
// The user formulas "Formula.txt" and the indicator lines of "ffindics.csv" (FormulaEntries.cpp).
void AddFormulaEntries(std::vector<Entry>& v);
void AddKdOptionTextEntries(std::vector<Entry>& v);
// The Option Analysis window's "optcolor.tab", the command link's window commands and a layout's
// table settings file of a window (OptionPageEntries.cpp).
void AddOptionPageEntries(std::vector<Entry>& v);
// The Option Analysis page file (OptionPageFileEntries.cpp; its reader needs no window).
void AddOptionPageFileEntries(std::vector<Entry>& v);
// A basket file NAME.bsk (BasketFileEntries.cpp).
void AddBasketFileEntries(std::vector<Entry>& v);

// The news feed's messages through the News window's checks into the story store, and a
// story file as the window reads it (NewsEntries.cpp).
void AddNewsEntries(std::vector<Entry>& v);
// The Time and Sales answers, message 120 (TimeSalesEntries.cpp).
void AddTimeSalesEntries(std::vector<Entry>& v);

// The pop-up message windows' settings file NAME.alw (AlertWndFileEntries.cpp).
void AddAlertWndFileEntries(std::vector<Entry>& v);
void AddScanEntries(std::vector<Entry>& v);

// The OMS session's slot-8 messages and its book files' walk (OmsEntries.cpp).
void AddOmsEntries(std::vector<Entry>& v);

} // namespace robust

#endif
