// The strategy legs: the host pane (14404) that carries out the leg operations, values the
// legs from their quotes and prices the strategy, and the legs pane (14405) inside it with the
// legs table ("OP_TradeStrategyWinTbl"), its buttons and the trade mode combo.
// Dependency rule: this library's headers, toolkit, defaults, feed and table headers.
#ifndef KD_SPINDREL_TRADESTRATEGYWND_H
#define KD_SPINDREL_TRADESTRATEGYWND_H

#include <string>
#include <vector>

#include "StrategyRec.h"
#include "TicketPane.h"
#include "TradeStrategy.h"
#include "toolkit/DrawButtons.h"
#include "toolkit/DrawCtrl.h"
#include "toolkit/DrawLabel.h"

struct tdWinTableRec;
struct tdRouteEntry;
class CTradeStrategyHost;

// Ticket events and pane messages of the legs.
enum {
    TE_ADD_LEG = 1885, TE_ADD_CASH_LEG = 1762, TE_RECALC_DELTA = 1857, TE_SELECT_LEG = 1855,
    TE_LEG_PRICE = 1868, TE_EQUITY_PRICE = 1867, TE_NET_PRICE = 1871, TE_QTY_REFRESH = 1860,
    TE_LEG_SUMMARY = 1869, TE_READ_ROW = 1865, TE_SELECTED_LEG = 1877, TE_FLIPPED = 1874,
    TE_RECALC_QTY = 1870, TE_REPRICE = 1862, TE_NEW_UNDERLYING = 1884, TE_LEG_VALUED = 1883,
    TE_SUBSCRIBE_LEG = 2014, TE_UNSUBSCRIBE_LEG = 2015, TE_TOTAL_COST = 1875, TE_NBBO = 1904,
    TE_SET_ROW = 1873, TE_ROUTE_CHANGED = 1754, TE_ACCOUNT_CHANGED = 1765,
    TE_STRATEGY_QTY = 1872, TE_SAVED_STRATEGY = 1876,
    TE_FEED_UNDERLYING = 2011,
    PM_SET_LEG = 1995, PM_APPEND_LEG = 1996, PM_INSERT_LEG = 1999, PM_NEW_UNDERLYING = 1925,
    PM_WRITE_ROW = 1873, PM_SIGNED_PRICE = 1878, PM_TOTAL_COST = 1998,
    UM_LEG_QUOTE = 0x7FFF,
};
enum { IDC_LEGS_TABLE = 1077, PANE_TRADE_STRATEGY = 14405 };

class CTradeStrategyPane : public CTicketPane {
public:
    // The pane's drawn buttons, labels and check boxes.
    const CDrawPanel& Panel() const { return m_Panel; }
    explicit CTradeStrategyPane(CTradeStrategyHost* pHost);
    ~CTradeStrategyPane() override;
    bool OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser) override;

    tdWinTableRec* Table() const { return m_pTable; }
    std::vector<TradeStrategyRec>& Rows() { return m_aRows; }
    int SelectedRow() const { return m_nSelected; }
    // Rows and table: set (replace or insert at), append, insert before; the row index.
    int SetLeg(int nRow, const TradeStrategyRec& r, bool bInsert);
    int AppendLeg(const TradeStrategyRec& r);
    void WriteRow(int nRow);
    void WriteAll();
    void ClearLegs(bool bNotify);
    void DeleteLeg(int nRow);
    void FlipAll();
    void SetCostText(const char* pszText, COLORREF clr);
    // The total order cost as the pane shows it.
    std::string CostText();
    void SetCloseText(bool bClosed);
    void SelectTradeModeText(const char* pszText);
    // Applies the cell-edit rules to row nRow after a typed edit of the column fieldId.
    void EditedCell(int nRow, int nFieldId);
    // The table's spinners on a cell of the Amount (1024) or Ratio (1289) column: false when
    // refused (nothing changed).
    bool SpinCell(int nRow, int nFieldId, int nDir);
    bool MainWindow() const { return m_nOwnerType == 460; }
    void UpdateButtons();
    // Whether the button can be pressed: 1070 Delete Leg, 1071 Clear, 1073 Flip All, 1136 Ticket.
    bool ButtonEnabled(int nId) const;
    void ChooseTradeMode(const char* pszText);
    // The trade defaults (re)loaded: the Amount column is locked in quantity mode (the strategy
    // quantity drives the legs), editable again for every leg with a symbol without it.
    void ApplyQuantityMode();

private:
    static LRESULT OnTicketEvent(HWND hTarget, UINT nCode, WPARAM, LPARAM lParam);
    // A leg's symbol replaced by an outside program (event 2016, ExternalCommands.cpp).
    void SubscribeLegSymbolCommand(HWND hWnd);
    static LRESULT OnLegSymbolCommand(HWND hTarget, UINT, WPARAM, LPARAM lParam);
    void OnInitDialog(HWND hWnd);
    void Layout(int w, int h);
    void SetupTable();
    void RowColours(int nRow);
    void FillModeList();
    void ReadTable();
    void OnSendIndividually(int bOn);
    void OnRouteChosen(int nFlags, const tdRouteEntry* pEntry);
    void OnAccountChosen(int nAccountId);
    // The underlying the feed found for an outside program's ticket (2011): every row's Root;
    // null closes the ticket with a message.
    void OnFeedUnderlying(const char* pszSymbol);
    // The saved-strategy list of the main window (1068): the names of "Strategies.cfg" on its
    // drop-down; at its close-up the shown name (or "Load Strategy...") stays chosen; a name the
    // strategy tabs announce (1876) chosen, the list filled first when it holds one entry at most.
    void FillSavedStrategies();
    void KeepSavedChoice();
    void SelectSavedStrategy(const char* pszName);
    // The cells of row nRow that a mode keeps from editing: a delta-adjusted stock leg's Ratio
    // and Amount; every Amount in quantity mode; Lmt/Mkt unless the legs go one by one at a
    // limit order type.
    void LockModeCells(int nRow);
    bool QuantityModeOn() const;

    CTradeStrategyHost* m_pHost;
    tdWinTableRec* m_pTable = nullptr;
    std::vector<TradeStrategyRec> m_aRows;
    int m_nSelected = -1;
    int m_nRatioBase = 0;
    char m_cLastSide = 0;
    bool m_bAccountHedging = false; // a route of the account allows delta-adjusted hedging
    bool m_bEquityDeltaAdj = false; // the chosen route delta-adjusts the equity legs
    bool m_bMarketLocked = false;   // legs sent one by one at a market order type: no leg prices
    HBRUSH m_hBrush = nullptr;
    CDrawPanel m_Panel;
    CDrawLabel m_Title, m_CostLabel, m_CostValue, m_TypeLabel;
    CDrawButton m_Delete, m_Clear, m_Flip, m_Ticket, m_Save;
    CDrawCheckBox m_Individually;
};

class CTradeStrategyHost : public CTicketPane {
public:
    explicit CTradeStrategyHost(CSpreadTicket* pOwner);
    ~CTradeStrategyHost() override;
    bool OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser) override;

    CTradeStrategyPane& Legs() { return m_Legs; }
    LegSummary Summary() const;
    // Adding a leg (1885 when bActive, else 1732): false when refused.
    bool AddLeg(const TradeStrategyRec& rIn, const char* pszMode, bool bActive);
    void AddCashLegForMode(int nMode);
    void LoadStrategy(const StrategyRec* p);
    void ReadIntoStrategy(StrategyRec* p, int nLeg);
    // Values a leg from its quote and the model; re-prices when asked.
    void RefreshLeg(int nRow, bool bReprice);
    void RecalcAllLegs();
    // Every leg again from its quote, then the strategy prices.
    void RefreshLegs();
    void Reprice();
    void ShowTotalCost(float fTotal);
    void Normalise();
    LegModelSettings& Model() { return m_Model; }
    LegPricing Pricing() const;
    int Underlying() const { return m_nUnderlying; }
    void SetUnderlying(int nIndex);
    void SubscribeLeg(int nRow);
    void DropSubscriptions();
    float LastNet() const { return m_fLastNet; }
    // The route chosen in the settings (1754): its name, maximum legs, hedging flag and
    // exchange class; the ratios normalised again unless the flags say otherwise.
    void RouteChanged(int nFlags, const tdRouteEntry* pEntry);
    // "Dynamic Send as Individual Leg": the sending mode from the leg counts.
    void JudgeSending();
    // A drop of options from the chain (the ticket window hands it on): each option item becomes
    // a leg added as the option windows add one; -1 in a cancel/replace ticket.
    LRESULT OnDrop();
    int MaxLegs() const { return m_nMaxLegs; }
    int ExchangeClass() const { return m_nExchangeClass; }
    // The firm's own exchange-selection route (class 3): a setting, none by default.
    char m_szSelectionRoute[20] = "";

private:
    static LRESULT OnTicketEvent(HWND hTarget, UINT nCode, WPARAM, LPARAM lParam);
    void OnInitDialog(HWND hWnd);
    LegMarket MarketOf(const TradeStrategyRec& r) const;

    CTradeStrategyPane m_Legs;
    LegModelSettings m_Model;
    int m_nUnderlying = 0;
    int m_nMaxLegs = 5;
    int m_nExchangeClass = 4;
    bool m_bHedgingRoute = false;
    char m_szRoute[20] = "";
    float m_fLastNet = FLT_MAX;
    bool m_bCostFrozen = false;
    bool m_bMarketOrder = false; // legs sent one by one at a market order type
    float m_fFrozenNet = 0;          // the net price a frozen cost is shown for
};

// The legs pane of a ticket window (none when it has none).
CTradeStrategyHost* TicketStrategyHost(HWND hTicket);

#endif
