// The strategy tabs in their first form: the tab strip (control 1041 of the window) with one
// strategy per tab, the tab names, the opening of a strategy into the selected tab, and the
// tabs' strategies saved to and restored from "Strategies.cfg" under their names.
// Dependency rule: this library's headers.
#ifndef KD_SPINDREL_STRATEGYTABS_H
#define KD_SPINDREL_STRATEGYTABS_H

#include <windows.h>

#include <vector>

#include "StrategyRec.h"

class CSpreadTicket;
struct TradeDefaults;

class CStrategyTabs {
public:
    CStrategyTabs() = default;
    ~CStrategyTabs();
    CStrategyTabs(const CStrategyTabs&) = delete;
    CStrategyTabs& operator=(const CStrategyTabs&) = delete;

    void Attach(CSpreadTicket* pOwner, TradeDefaults* pTradeDefaults);
    HWND Window() const { return m_hTabs; }
    int AppendTab(const char* pszName);
    int TabCount() const { return (int)m_Strategies.size(); }
    int Selected() const;
    void Select(int nTab);
    // The trimmed name of a tab (-1 the selected one); empty for none.
    void GetTabName(int nTab, char* pszOut, int cchOut) const;
    // The strategy into the selected tab (renamed when a name is given), then event 1737.
    void OpenStrategy(const char* pszName, const StrategyRec* pRec);
    // Every tab's strategy written under its name; 6 (the strategies are saved).
    int SaveAllTabs(bool bPrompt);
    // Each tab's strategy read by its name; a strip without tabs gets "Tab1".
    void RestoreTabStrategies();
    StrategyRec* TabStrategy(int nTab);
    // Event 1735: the tab's strategy taken from the screen again and its name renewed.
    static LRESULT OnTicketEvent(HWND hTarget, UINT nCode, WPARAM, LPARAM lParam);

private:
    void SetTabText(int nTab, const char* pszName);

    CSpreadTicket* m_pOwner = nullptr;
    TradeDefaults* m_pTradeDefaults = nullptr;
    HWND m_hTabs = nullptr;
    std::vector<StrategyRec*> m_Strategies;
};

#endif
