// The Spindrel window (type 460, one at a time): the spread-ticket window with the underlying
// symbol, option chain and order details panes, three splitters on a draw panel, the strategy
// tab strip, and its arrangement kept in "SpindrelLayout.cfg".
// Dependency rule: this library's headers, toolkit and defaults headers; never frame headers.
#ifndef KD_SPINDREL_SPINDRELWND_H
#define KD_SPINDREL_SPINDRELWND_H

#include <windows.h>

#include "LayoutFile.h"
#include "OptionChainPane.h"
#include "SpreadTicketWnd.h"
#include "StrategyTabs.h"
#include "UnderlyingPanes.h"
#include "TradeDetailsWnd.h"
#include "toolkit/DrawCtrl.h"
#include "toolkit/DrawLabel.h"

class CSpindrelWnd : public CSpreadTicket {
public:
    explicit CSpindrelWnd(HWND hParent);
    ~CSpindrelWnd() override;

    bool OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser) override;

    void FirstShow() override;
    void TakeScreenIntoStrategy() override;
    void SetStrategy(const char* pszName, StrategyRec* pRec) override;
    void RestoreLayout(void* pBuf, const char* pszFile) override;
    void SaveLayout(void* pBuf, const char* pszFile) override;
    void RefreshMarkets() override;
    void MinimumSize(MINMAXINFO* p) override;
    void Arrange(int nType, int nWidth, int nHeight) override;
    LRESULT SaveState() override;
    LRESULT LoadSettings() override;

    static CSpindrelWnd* FromWindow(HWND hWnd);
    CStrategyTabs& Tabs() { return m_Tabs; }
    CDrawSplitter& Splitter(int i) { return m_aSplitters[i]; }
    CTradeStrategyHost* Legs() { return m_pLegsPane; }
    bool DisplayTheoreticals() { return m_ChainPane.Window() ? m_ChainPane.GetChainDisplayTheoreticals() : m_bDispTheor; }
    bool StOn() { return m_ChainPane.Window() ? m_ChainPane.GetChainStOn() : m_bStOn; }
    // The chain's Display Theoreticals and ST states (from the layout file).
    void SetChainStates(bool bDispTheor, bool bStOn)
    {
        m_bDispTheor = bDispTheor;
        m_bStOn = bStOn;
        if (m_ChainPane.Window()) {
            m_ChainPane.SetChainDisplayTheoreticals(bDispTheor, true);
            m_ChainPane.SetChainStOn(bStOn);
        }
    }
    COptionChainPane& ChainPane() { return m_ChainPane; }
    CUnderlyingSymbolPane& SymbolPane() { return m_SymbolPane; }

private:
    void OnInitDialog(HWND hWnd);
    void ArrangeClient();

    CUnderlyingSymbolPane m_SymbolPane; // 14413
    COptionChainPane m_ChainPane;       // 14406
    CDetailsHostPane m_DetailsPane; // 14417, the Trade Details 14418 inside
    CDrawPanel m_Panel;
    CDrawSplitter m_aSplitters[3]; // 1046, 1047, 1048
    CStrategyTabs m_Tabs;
    bool m_bDispTheor = false;   // the chain's Display Theoreticals state
    bool m_bStOn = false;        // the chain's ST state
    bool m_bShownOnce = false;
};

// The opener of type 460: refused past 60 views ("Resource Error") and when one is open already
// ("Too many Spindrel windows Open", the open one shown); the new window or none.
HWND OpenSpindrelWnd(HWND hParent);
// The selected strategy tab's trimmed name.
void GetCurrentTabName(char* pszOut, int cchOut);
void RestoreSpindrelLayout(CSpindrelWnd* p, const char* pszFile);
void SaveSpindrelLayout(CSpindrelWnd* p, const char* pszFile);
// The links' periodic work for a ticket window: its markets refreshed.
void SpindrelTimer(HWND hWnd, int n16, bool b64);

#endif
