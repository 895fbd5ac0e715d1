// The trade settings block of a ticket: the frame pane (14419) and the trade settings pane
// (14420) inside it with the order choices, the equity, option and net prices and their locks
// and spinners, the delta of the cash leg, the side and the Execute, Refresh, Keep Ticket Open
// and Ticket on Top controls (the bump group in the cancel/replace ticket).
// Dependency rule: this library's headers, toolkit and defaults headers.
#ifndef KD_SPINDREL_TRADESETTINGWND_H
#define KD_SPINDREL_TRADESETTINGWND_H

#include "TicketPane.h"
#include "TradeSettingProc.h"
#include "TradeStrategy.h"
#include "toolkit/DrawButtons.h"
#include "toolkit/DrawCtrl.h"
#include "toolkit/DrawDateEdit.h"
#include "toolkit/DrawLabel.h"

#include <string>

struct StrategyRec;
struct tdRouteEntry;
struct tdBigTradeRec;
struct tdAlgoOrderRec;

enum {
    PANE_TRADE_SETTINGS_INNER = 14420,
    TE_EXECUTE = 1753, TE_CANCEL_ORDER = 1764, TE_KEEP_OPEN = 1859, TE_QTY_CHANGED = 1863,
    TE_PRICES_EDITED = 1977, PM_TICKET_ON_TOP = 1979, PM_IS_ON_TOP = 1980, PM_MARKET_NET = 1978,
    PM_LEGS_DELTA = 1856, PM_DELTA_MULTIPLIER = 1858, TE_QTY_MODE_QTY = 1872, TE_SELECTED_PRICE = 1852,
    // The order type's state for legs sent one by one: value 2 holds 8 for a market order type.
    TE_ORDER_TYPE_STATE = 1853,
    // The account list changed; an account chosen; an account whose route is to be checked again.
    TE_ACCOUNT_LIST = 1825, TE_ACCOUNT_SET = 1826, TE_ACCOUNT_RECHECK = 1827,
};

class CTradeSettingsPane : public CTicketPane {
public:
    // The pane's drawn buttons, labels and check boxes.
    const CDrawPanel& Panel() const { return m_Panel; }
    CTradeSettingsPane();
    ~CTradeSettingsPane() override;
    bool OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser) override;

    TradePriceState& Prices() { return m_State; }
    // The three price edits written from the state.
    void ShowPrices();
    bool KeepOpen() const { return m_KeepOpen.m_nValue != 0; }
    bool OnTop() const { return m_OnTop.m_nValue != 0; }
    void SetKeepOpen(bool b) { m_KeepOpen.SetValue(b ? 1 : 0); }
    void SetOnTop(bool b);
    void GetExpDate(SYSTEMTIME* p) const { m_Date.GetDate(p); }
    // The route, order-type and expiration combos for the sending mode.
    void FillChoices(bool bIndividually);
    void Layout();
    // Font modes (commands 2014 compact, 2015 large): the fonts, kept in the ticket, and the
    // layout again.
    void SetFontMode(bool bLarge);
    bool LargeFont() const { return m_bLargeFont; }
    // The taller arrangement (chamber codes 4 to 6 or the minimum trigger shown, set by the route
    // choices) and the quantity mode (the trade defaults' "Quantity Mode"): the layout follows.
    void SetAlternativeLayout(bool b);
    bool AlternativeLayout() const { return m_bAltLayout; }
    bool QuantityMode() const { return m_bQuantityMode; }
    // The RFQ button (470, firm type 140): the strategy's request for quote (SpreadRfq.cpp).
    void SendRfqRequest();
    // The choices that follow the route (SpreadRouteChoices.cpp): the routes for the sending
    // mode with the default and the hedging route, then for the chosen route its sub-routes,
    // order types, expirations, display quantity and chamber codes. False: no route entry.
    void FillAccounts();
    // Flags 0x80: the legs are not told the account (event 1765).
    void FillRouteChoices(bool bIndividually, int nFlags = 0);
    bool OnRouteChoice(int nFlags);
    // The route chosen again (the combo, or a re-check of the pane's account, 1827).
    void RouteComboChanged();
    // The route check of a trade mode (1762): a hedging route only in "Delta Adj. Hedged".
    void OnRouteCheck(int nMode);
    // Events 1825 (account list), 1826 (an account chosen) and 1827 (its route checked again).
    void OnAccountEvent(int nCode, int nAccountId);
    // The record store's index of the pane's account, -1 when unknown.
    int RouteAccountId();
    void OnSubRouteChoice();
    void OnOrderTypeChoice();
    void FillChamberCodes(const tdRouteEntry* e);
    void ShowDisplayQty(const tdRouteEntry* e);
    // A drawn control of the pane by id, or null.
    CDrawCtrl* DrawnControl(int nId) { return m_Panel.GetItem(m_Panel.IndexOf(nId)); }

    // The cancel/replace bump group and a saved strategy's load (SpreadBumps.cpp).
    void OnBumpButtons(int nId);
    void EnableBumpGroup(bool bOn);
    void JudgeBumpButtons();
    // The bump group off for a market order type, else on.
    void BumpsFollowOrderType();
    // After a replace sent by a bump failed: the price before the bump back on the pane.
    void RestoreBumpPrice();
    // The strategy's NBBO {bid, ask} (event 1904): -1 without data.
    int OnNbbo(const float* pfBidAsk, bool bInverted);
    // Event 1737: -1 without a record.
    int StrategyToSettingsPane(const StrategyRec* p);

private:
    const char* OriginalOrderNo() const;
    bool BumpBlocked();
    float CurrentBumpPrice();
    void PutBumpPrice(float f);
    float m_fBumpPrice = 0;
    bool m_bBumpPending = false;
    float m_fNbboBid = FLT_MAX, m_fNbboAsk = FLT_MAX;
    bool m_bNbboInverted = false;
    float m_fStoredOption = 0;

    static LRESULT OnTicketEvent(HWND hTarget, UINT nCode, WPARAM, LPARAM lParam);
    // An outside program's commands (events 2004 to 2010, ExternalCommands.cpp).
    void SubscribeExternalCommands(HWND hWnd);
    static LRESULT OnExternalCommand(HWND hTarget, UINT nCode, WPARAM, LPARAM lParam);
    void OnInitDialog(HWND hWnd);
    void OnLegsChanged(int nValue);
    void FetchQuantityModeQuantity();
    void OnTyped(int nId);
    // The legs' delta (1856): the delta and shares fields by trade mode.
    void OnLegsDelta(float fDelta);
    LRESULT OnSpin(int nId, int nDelta);
    void OnLock(int nId);
    void EnablePrices(bool bOn);
    void SideFaces(float fNet);
    LegSummary Summary();
    void SetEditText(int nId, const char* psz);

    void LayoutLarge();
    void CompactLayout();
    void ApplyFontMode();
    // The trade defaults changed (1750): the quantity controls, the net price row, the layout.
    void OnTradeDefaults();

    HWND ChoiceWnd();
    std::string RouteAccount();
    const char* DefaultSpreadRoute(bool bIndividually);
    void SelectDefaultRoute(bool bIndividually);
    void ShowChoiceLabel(int nId, bool bShow, const char* pszText);
    int ChosenOrderType();
    std::string m_lastRoute;

    TradePriceState m_State;
    HBRUSH m_hBrush = nullptr;
    HFONT m_hDialogFont = nullptr;
    bool m_bLargeFont = true;
    bool m_bAltLayout = false;
    bool m_bQuantityMode = false;
    CDrawLabel m_aChamberLabels[6];
    bool m_bWriting = false;
    int m_nSideGroup = 0;
    CDrawPanel m_Panel;
    CDrawLabel m_aLabels[20];
    CDrawCheckBox m_EqLock, m_OpLock, m_NetLock, m_DeltaLock, m_KeepOpen, m_OnTop;
    CDrawRadio m_Debit, m_Credit;
    CDrawButton m_Execute, m_Refresh, m_aBump[6], m_NbboBid, m_NbboAsk, m_CancelOrder, m_LmtMkt;
    CDrawLabel m_aStepLabels[3];
    CDrawDateEdit m_Date;
    CDrawButton m_Rfq;
    bool m_bRfq = false; // the RFQ button was made: it follows Execute's state and face
};


#endif
