// The price pane of a spread ticket (14419): the frame of the trade settings pane and the
// ticket's send path (Execute, the cancel of the order, the checks, the route texts).
// Dependency rule: this library's headers, toolkit and defaults headers.
#ifndef KD_SPINDREL_TRADEPRICEPANE_H
#define KD_SPINDREL_TRADEPRICEPANE_H

#include "SpreadSend.h"
#include "TradeSettingWnd.h"

#include <string>

class CTradePricePane : public CTicketPane {
public:
    explicit CTradePricePane(CSpreadTicket* pOwner);
    ~CTradePricePane() override;
    bool OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser) override;
    CTradeSettingsPane& Settings() { return m_Settings; }

    // The send path (SpreadExecute.cpp, see SpreadSend.h): 0 every trade processed, -1 stopped
    // (the ticket stays). Each trade is validated, planned, confirmed, then sent.
    int OnExecuteTrade();
    // The ticket may send at all: connected, the replaced order still pending, a route that is
    // not both facilitated and delta adjusted (false: refused, shown and logged).
    bool ValidateTicket(const std::string& orderNo, bool bFacilitated, bool bDeltaAdj);
    // One trade loaded from the screen (the leg nLeg, -1 the whole spread) and checked: 1 go on,
    // 0 the trade is skipped (an individual leg without a price), -1 stop.
    int ValidateTrade(StrategyRec* p, int nLeg, bool bIndividual);
    // What one trade sends, without sending: the record, the texts and the messages in order.
    // False: stop (shown and logged, the strategy's legs freed).
    bool BuildSendPlan(StrategyRec* p, const SpreadPlanInputs& in, SpreadSendPlan* pPlan);
    // The confirmation when the ticket kind asks for one: false the trade does not go.
    bool ConfirmSend(StrategyRec* p, const SpreadSendPlan& plan, bool bIndividual, const std::string& orderNo);
    // Sends the plan's messages in order and writes the order template before the record; false
    // at the first refusal (earlier trades stay sent).
    bool SendPlan(StrategyRec* p, const SpreadSendPlan& plan);
    int OnCancelOrder();
    // After a replace that did not go: Mkt/Lmt back to the order type of the order being replaced.
    void RestoreOrderType();
    // The trade settings into the strategy (event 1760).
    void FillStrategy(StrategyRec* p, int nLeg);
    // The checks before an order leaves: true lets it go (a refusal was shown and logged).
    bool ValidateSpreadOrder(const StrategyRec* p);
    bool CheckSpreadPriceLimits(const StrategyRec* p);
    int GetTicketAccount(char* pszOut16);
    // The route questions and texts of the send path (SpreadRoutes.cpp).
    bool IsFacilitatedRoute();
    bool IsDeltaAdjRoute();
    int CheckDisplayQty(int nQty, bool bAsk);
    int CreateAlgoString(StrategyRec* p, char* pszOut1024, const char* pszOrderNo);
    bool RouteLegsAllowed(const StrategyRec* p);
    // The algorithm text of a facilitated or delta-adjusted order from its dialog (true: go on).
    bool OrderExtension(StrategyRec* p, const tdBigTradeRec* pRec, bool bFacilitated, bool bDeltaAdj, std::string* pAlgoText);

private:
    bool TicketRouteEntry(tdRouteEntry* pOut, const char* pszSubRoute);
    bool DialogAnswer(int rc, const tdAlgoOrderRec& x, std::string* pAlgoText, const char* pszWhat, const char* pszCaption);
    static LRESULT OnTicketEvent(HWND hTarget, UINT nCode, WPARAM, LPARAM lParam);
    std::string SettingText(int nId, int nMax);
    // The trades of one execution: 1, or the leg count when the legs go one by one.
    int TradeCount(bool bIndividually);
    // The legs' delta to the settings pane (1858, with the smallest amount) and the log; answers
    // the delta shares, the legs' delta times their quantities.
    float CalcTicketDeltas();
    CTradeSettingsPane m_Settings;
    int m_nUnderlying = 0;
    int m_nOriginalQty = 0;
    int m_nMinAmount = 0; // smallest leg amount of the last delta calculation
    bool m_bKeepOpen = false;
};

#endif
