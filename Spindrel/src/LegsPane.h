// The trade settings pane (14404) in its first form: the strategy's legs in a list (side, ratio,
// description and the legs' live quotes) with Clear. It takes a strategy's legs on event 1737,
// answers the ticket's questions about them (1760, 1864, 1869) and tells of changes (1735, 1757,
// 1894). A right click shows the ticket context menu.
// Dependency rule: this library's headers.
#ifndef KD_SPINDREL_LEGSPANE_H
#define KD_SPINDREL_LEGSPANE_H

#include "StrategyRec.h"
#include "TicketPane.h"

class LegsPane : public CTicketPane {
public:
    explicit LegsPane(CSpreadTicket* pOwner);
    ~LegsPane() override;

    bool OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser) override;
    // The list's texts again, with the legs' quotes as they are now.
    void RefreshLegs();
    const StrategyRec& Strategy() const { return m_Strategy; }

private:
    static LRESULT OnTicketEvent(HWND hTarget, UINT nCode, WPARAM, LPARAM lParam);
    void OnInitDialog(HWND hWnd);
    void ShowMenu(LPARAM lParam);
    bool OnMenuCommand(int nId);
    void TakeStrategy(const StrategyRec* p);
    void Clear();
    void AddLeg(const struct TradeStrategyRec* r);
    void FillRecord(StrategyRec* p, int nLeg);

    StrategyRec m_Strategy;
};

#endif
