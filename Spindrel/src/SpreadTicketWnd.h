// The spread-ticket window class: a view dialog that owns its trade defaults, its ticket event
// list and its panes, broadcasts UM_SPREADCMD to the subscribers of each code, applies profiles
// and hands the view messages to its virtual operations. The Spindrel window derives from it;
// the spread ticket window itself is built on it as well.
// Dependency rule: <windows.h>, toolkit and defaults headers, this library's headers.
#ifndef KD_SPINDREL_SPREADTICKETWND_H
#define KD_SPINDREL_SPREADTICKETWND_H

#include <windows.h>

#include "StrategyRec.h"
#include "TicketPane.h"
#include "defaults/TradeDefaults.h"
#include "defaults/ViewDlg.h"

class LegsPane;

// The view state: the saved window rectangle and the three saved splitter rectangles.
struct SpreadViewState {
    RECT rcWindow;
    RECT arcSplitters[3];
    bool bMarked;
};

class CSpreadTicket : public CViewDlg {
public:
    CSpreadTicket(int nWindowType, int nPaneId, HWND hParent);
    ~CSpreadTicket() override;

    bool OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser) override;

    // The operations after those of the dialog wrapper, in order.
    virtual void FirstShow();
    virtual void TakeScreenIntoStrategy() {}
    virtual void SetStrategy(const char*, StrategyRec*) {}
    virtual void RestoreLayout(void*, const char*) {}
    virtual void SaveLayout(void*, const char*) {}
    virtual void RefreshMarkets() {}
    virtual void MinimumSize(MINMAXINFO*) {}
    virtual void Arrange(int, int, int) {}
    virtual LRESULT SaveState() { return 1; }
    virtual LRESULT LoadSettings() { return 1; }
    virtual LRESULT Free() { return 1; }
    virtual LRESULT LoadStrategy(const char* pszName, StrategyRec* pRec);
    virtual LRESULT SessionState(LPARAM lState);

    // The ticket's own dialog initialisation: creates its panes and ends with events 1750 and 1761.
    void InitSpreadTicketDialog();
    // The first-show step: restores the layout, then places and shows the window.
    void ShowSpreadTicket();
    // An event raised by the window itself (pane id 14415).
    LRESULT BroadcastPaneEvent(int nCode, intptr_t nValue, intptr_t nData);
    void SubscribeTicketEventWrap(int nCode, HWND hTarget, TicketEventFn pfn, intptr_t nValue, intptr_t nValue2);
    void SetSendIndividually(uint8_t b);
    void SetTradeMode(int32_t n);

    HWND Wnd() const { return Window(); }
    int WindowType() const { return m_nWindowType; }
    static CSpreadTicket* FromTicketWindow(HWND hWnd);

    TradeDefaults m_TradeDefaults;
    TicketEventList m_TicketEventList;
    uint8_t m_bSendIndividually = 0;
    int32_t m_nTradeMode = 0;
    SpreadViewState m_ViewState = {};
    int32_t m_nExpChecks = 15;
    CTicketPane* m_pQuotePane = nullptr;       // 14414
    LegsPane* m_pLegsPane = nullptr;           // 14404
    CTicketPane* m_pPricePane = nullptr;       // 14419
    CTicketPane* m_pBookPane = nullptr;        // 14422

protected:
    int m_nWindowType;
    int m_nPaneId;
};

// The session state the ticket windows take at their dialog initialisation (the program-wide one).
extern int g_nTicketSessionState;

#endif
