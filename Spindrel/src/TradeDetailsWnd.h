// The Spindrel window's Trade Details: the host pane (14417) that follows the underlying's
// option series, and the pane (14418) in which the trader picks an expiration, a strike, call or
// put and an amount and adds the option as a leg with one of the four Buy and Sell buttons.
// Dependency rule: this library's headers, toolkit and feed headers.
#ifndef KD_SPINDREL_TRADEDETAILSWND_H
#define KD_SPINDREL_TRADEDETAILSWND_H

#include "StrategyRec.h"
#include "TicketPane.h"
#include "toolkit/DrawButtons.h"
#include "toolkit/DrawCtrl.h"
#include "toolkit/DrawLabel.h"

struct ChainSeries;
struct tdRouteEntry;

enum { PANE_TRADE_DETAILS = 14418, PM_ADD_EXPIRATION = 1975, PM_ADD_STRIKE = 1976, TE_STRIKES_WANTED = 1829 };

class CTradeDetailsPane : public CTicketPane {
public:
    CTradeDetailsPane();
    ~CTradeDetailsPane() override;
    bool OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser) override;
    void Reset(int nUnderlying);
    void AddExpiration(const char* pszDate);
    void AddStrike(float fStrike, int nSymbol);
    // A Buy or Sell button (1057 to 1060): the leg sent with 1732; false when none was built.
    bool AddLegFor(int nButton);
    void UpdateButtons();
    int Underlying() const { return m_nUnderlying; }
    // A trade mode chosen in the Type list: with a stock leg the mode is set (1762), else the
    // underlying's stock leg goes out with the mode (1732).
    void ChooseTradeMode(const char* pszText);

private:
    static LRESULT OnTicketEvent(HWND hTarget, UINT nCode, WPARAM, LPARAM lParam);
    void OnInitDialog(HWND hWnd);
    void Paint(HDC hdc);
    void FillModeList();
    // The Type list after the legs or the sending mode changed; bLegs: the legs changed.
    void JudgeModeList(bool bLegs);
    void OnStrategyLoaded(const StrategyRec* p);
    bool ModeListLocked();
    // An option pressed in the chain (1731): its expiration, call or put and strike chosen here;
    // null disables the choices and the buttons.
    void OnOptionPicked(const ChainSeries* p);
    // The route chosen (1754): its hedging flag and the Type list for "Delta Adj. Hedged".
    void OnRouteChosen(int nFlags, const tdRouteEntry* pEntry);
    int m_nUnderlying = 0;
    bool m_bAccountHedging = false; // a route of the account allows delta-adjusted hedging
    bool m_bEquityDeltaAdj = false; // the chosen route delta-adjusts the equity legs
    CDrawPanel m_Panel;
    CDrawLabel m_aLabels[6];
    CDrawButton m_aButtons[4], m_Join;
};

class CDetailsHostPane : public CTicketPane {
public:
    explicit CDetailsHostPane(CSpreadTicket* pOwner);
    ~CDetailsHostPane() override;
    bool OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser) override;
    CTradeDetailsPane& Details() { return m_Details; }
    // Fills the pane from the underlying's series (all expirations; the strikes of the first, or
    // of nExpiration, for calls or puts).
    void FillFromSeries(int nExpiration, int nCallPut);
    void Watch(int nUnderlying);

private:
    static LRESULT OnTicketEvent(HWND hTarget, UINT nCode, WPARAM, LPARAM lParam);
    CTradeDetailsPane m_Details;
    int m_nWatched = 0;
};

// The series entry of an option in the quoted chains (its underlying's index too); false when no
// chain holds it.
struct ChainSeries;
bool FindOptionInChains(int nOption, ChainSeries* pOut, int* pnUnderlying);
// The call or put of an underlying's chain with that expiration and strike; 0 when none.
int FindChainOption(int nUnderlying, int nExpiration, float fStrike, bool bPut);

// The month text of a leg: "JAN" to "DEC" and the last digit of the year; false for another month.
bool LegMonthText(int nYyyymmdd, char* pszOut, int cch);
// "Jan-15-2027" of "20270115"; an unknown month keeps its two digits.
void ExpirationItemText(const char* pszDate, char* pszOut, int cch);

#endif
