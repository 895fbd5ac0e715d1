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

class CTradeStrategyHost;
class CTradePricePane;
struct tdWinTableRec;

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
    virtual void RestoreLayout(void*, const char* pszFile) { RestoreTicketLayout(pszFile); }
    virtual void SaveLayout(void*, const char* pszFile) { SaveTicketLayout(pszFile); }
    virtual void RefreshMarkets() {}
    virtual void MinimumSize(MINMAXINFO* p);
    virtual void Arrange(int nType, int w, int h);
    virtual LRESULT SaveState();
    virtual LRESULT LoadSettings();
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
    CTradeStrategyHost* m_pLegsPane = nullptr; // 14404, the legs pane 14405 inside
    CTradePricePane* m_pPricePane = nullptr;   // 14419, the trade settings 14420 inside
    CTicketPane* m_pBookPane = nullptr;        // 14422
    int32_t m_nUnderlying = 0;                 // symbol index of the strategy's underlying
    char m_szOrderNo[28] = "";                 // the order a cancel/replace ticket replaces
    tdWinTableRec* m_pOrgTable = nullptr;      // its original order table
    int32_t m_nPendingQty = 0;
    uint8_t m_bCompact = 1;                    // the original order table has its short rows only
    uint8_t m_bExternal = 0;                   // opened by an outside program
    HBRUSH m_hBackBrush = nullptr;
    bool m_bLargeFont = true;

    // The spread ticket kinds' own steps (470 and 490).
    void SetTicketCaption();
    void LayoutTicketPanes(int w, int h);
    void InitTicketDialog(HWND hWnd);
    void ShowTicket();
    void PaintFrame(HWND hWnd);
    void RedrawFrame();
    void SaveTicketDefaultStrategy();
    bool RestoreTicketLayout(const char* pszFile);
    bool SaveTicketLayout(const char* pszFile);
    void SetTradeModeByName(const char* pszName);
    void ConstructTicket();
    bool OnTicketMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    static LRESULT OnOwnEvent(HWND hTarget, UINT nCode, WPARAM, LPARAM lParam);

protected:
    int m_nWindowType;
    int m_nPaneId;
};

// The session state the ticket windows take at their dialog initialisation (the program-wide one).
extern int g_nTicketSessionState;

#endif
