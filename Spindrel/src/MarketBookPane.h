// The market book pane of a ticket window (the Spindrel window and the spread tickets): the
// computing pane 14422 that prices the strategy at each option exchange, "Smart", the implied
// national market and an implied depth from its legs' books, and the view 14421 inside it that
// shows them in the Depth of Market and Top of Book tables (or a leg's montage), with the leg
// montage window 14424 ("Show Components") holding the option montages of up to four legs.
//
// Hosting: a ticket window creates the pane as its book pane (CSpreadTicket::m_pBookPane) with
// the ticket as owner; the pane finds the legs, the quantity and the trade defaults through the
// owner's ticket events and needs nothing else of its host.
// Dependency rule: this library's headers, toolkit, defaults, feed and table headers.
#ifndef KD_SPINDREL_MARKETBOOKPANE_H
#define KD_SPINDREL_MARKETBOOKPANE_H

#include <stdint.h>

#include "BookTables.h"
#include "OptionMontage.h"
#include "TicketPane.h"

struct tdWinTableRec;
struct TradeStrategyRec;
class CBookView;

enum {
    PANE_BOOK_VIEW = 14421, PANE_LEG_MONTAGE = 14424,
    IDC_BOOK_TABS = 1140, IDC_BOOK_DEPTH = 1141, IDC_BOOK_TOP = 1142, IDC_BOOK_COMPONENTS = 1143,
    IDC_BOOK_LABEL = 1144, IDC_BOOK_LABEL2 = 1145, IDC_BOOK_DISCLAIMER = 1146, IDC_LEG_COMPOSITE = 1152,
    PM_BOOK_RESET = 1925, PM_BOOK_DEPTH_ROW = 1927, PM_BOOK_TOP_ROW = 1929, PM_BOOK_FLAGS = 1930,
    TE_BOOK_EXCHANGE = 1754, TE_LEG_DEST_CHANGED = 1870, TE_BOOK_PRICE = 1871, TE_BOOK_FLAGS_RESET = 14425,
    BOOK_ROWS = 5, BOOK_DEPTH_ROWS = 10, LEG_MONTAGE_SLOTS = 4,
};

// The window with the option montages of up to four legs side by side.
class CLegMontageWnd : public CTicketPane {
public:
    explicit CLegMontageWnd(CBookView* pView);
    ~CLegMontageWnd() override;
    bool OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser) override;
    // The legs read again from the owner: a montage per option leg (slots 0 to 3).
    void RefreshLegs(bool bInit);
    COptionMontage* Montage(int i) const { return i >= 0 && i < LEG_MONTAGE_SLOTS ? m_apMontages[i] : nullptr; }

private:
    static LRESULT OnTicketEvent(HWND hTarget, UINT nCode, WPARAM, LPARAM lParam);
    COptionMontage* m_apMontages[LEG_MONTAGE_SLOTS] = {};
    CBookView* m_pView;
};

class CBookView : public CTicketPane {
public:
    CBookView();
    ~CBookView() override;
    bool OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser) override;

    tdWinTableRec* DepthTable() const { return m_pDepth; }
    tdWinTableRec* TopTable() const { return m_pTop; }
    COptionMontage& Montage() { return m_Montage; }
    CLegMontageWnd* Legs() const { return m_pLegWnd; }
    int SelectedTab() const;
    void SelectTab(int nTab);
    void ShowComponents(bool bOn);
    bool ComponentsShown() const { return m_bShowComponents; }
    uint32_t ViewFlags() const { return m_uViewFlags; }
    // Pane message 1929: a computed row formatted and written (the identical row skipped).
    void WriteTopRow(int nRow, const TOPBOOKWINTBL& r);
    int ResetTopRows();
    int SaveTables();

private:
    void OnInitDialog(HWND hWnd);
    void Layout(int W, int H);
    void ApplyTab(int nTab, bool bTextsOnly);
    void SetupBookTable(tdWinTableRec* t, bool bTop, bool bColoursOnly);
    void PriceClick(bool bTop);
    static LRESULT OnTicketEvent(HWND hTarget, UINT nCode, WPARAM, LPARAM lParam);

public:
    // A command of a book table's popup menu (the table's own commands first).
    void OnTableMenuCommand(tdWinTableRec* t, int nCmd);

private:
    tdWinTableRec* m_pDepth = nullptr;
    tdWinTableRec* m_pTop = nullptr;
    COptionMontage m_Montage;
    CLegMontageWnd* m_pLegWnd = nullptr;
    bool m_bShowComponents = false;
    uint32_t m_uViewFlags = 0;
    int32_t m_nUnderlying = 0;
    HBRUSH m_hBack = nullptr;
};

class CMarketBookPane : public CTicketPane {
public:
    explicit CMarketBookPane(CSpreadTicket* pOwner = nullptr);
    ~CMarketBookPane() override;
    bool OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser) override;

    CBookView& View() { return m_View; }
    uint32_t BookFlags() const { return m_uBookFlags; }
    int Exchange() const { return m_nExchange; }
    // Recomputes one exchange row (0 to 4); -1 when it cannot be read.
    int ExchangeRow(int nRow, bool bNoSmart);
    void AllExchangeRows();
    void Refresh();
    void PriceUpdate();
    void ImpliedDepthOfMarket();
    void ChooseExchange(const char* pszText);

private:
    static LRESULT OnTicketEvent(HWND hTarget, UINT nCode, WPARAM, LPARAM lParam);
    int LegCount();
    bool GetLeg(int i, TradeStrategyRec* pOut);
    int Quantity();
    void SendFlags() { SendPaneMsg(this, PM_BOOK_FLAGS, (intptr_t)m_uBookFlags, 0); }
    void SmartRow();

    CBookView m_View;
    int32_t m_nUnderlying = 0;
    int32_t m_nExchange = 4;
    int32_t m_nBestBidRow = 0, m_nBestAskRow = 0;
    uint32_t m_uBookFlags = 0;
    int32_t m_nQuantity = 0;
    bool m_bExchangeChanged = false;
};

// The exchange choice of a ticket's route text: "ISES" 0, "CBOS" 1, "PHSS" 2, the firm's
// smart-routing code 3, anything else 4.
int BookExchangeOfRoute(const char* pszText);
void SetFirmSmartRouteCode(const char* pszCode);

#endif
