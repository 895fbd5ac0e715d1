// The spread-ticket window class: its handler, its dialog initialisation and first show, the
// broadcasts it raises itself and the setters that announce their changes.
#include "SpreadTicketWnd.h"

#include <string.h>

#include "MarketBookPane.h"
#include "TradePricePane.h"
#include "TradeStrategyWnd.h"
#include "UnderlyingPanes.h"
#include "SpreadTicket.h"
#include "frame/ViewRegistry.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

int g_nTicketSessionState = 0;

namespace {
// The view messages the class hands to its operations.
enum : UINT {
    UM_VIEWSAVESTATE_MSG = 5096, UM_VIEWLOADSETTINGS_MSG = 5010, UM_SESSIONSTATE_MSG = 5063,
};
} // namespace

CSpreadTicket::CSpreadTicket(int nWindowType, int nPaneId, HWND hParent)
    : CViewDlg(nWindowType, nPaneId, hParent), m_nWindowType(nWindowType), m_nPaneId(nPaneId)
{
    m_TicketEventList.InitTicketEventList();
    m_pQuotePane = new CUnderlyingQuotePane(this);
    m_pLegsPane = new CTradeStrategyHost(this);
    m_pPricePane = new CTradePricePane(this);
    if (nWindowType != 460)
        ConstructTicket();
    m_pBookPane = new CMarketBookPane(this);
}

CSpreadTicket::~CSpreadTicket()
{
    // The panes go in the reverse order of their making, then the list.
    delete m_pBookPane;
    delete m_pPricePane;
    delete m_pLegsPane;
    delete m_pQuotePane;
    m_TicketEventList.FreeTicketEventList();
    if (m_hBackBrush)
        DeleteObject(m_hBackBrush);
}

CSpreadTicket* CSpreadTicket::FromTicketWindow(HWND hWnd)
{
    CViewDlg* p = CViewDlg::FromWindow(hWnd);
    if (!p || (p->Type() != 460 && p->Type() != 470 && p->Type() != 490))
        return nullptr;
    return static_cast<CSpreadTicket*>(p);
}

bool CSpreadTicket::OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM)
{
    if (m_nWindowType != 460 && OnTicketMessage(hWnd, uMsg, wParam, lParam, pResult))
        return true;
    switch (uMsg) {
    case UM_SPREADCMD: *pResult = m_TicketEventList.BroadcastTicketEvent((int)wParam, lParam); return true;
    case UM_APPLYPROFILE:
        if (lParam)
            TradeDefaultsCopy(&m_TradeDefaults, reinterpret_cast<const TradeDefaults*>(lParam));
        BroadcastPaneEvent(TE_TRADE_DEFAULTS, 0, 0);
        *pResult = 1;
        return true;
    case UM_VIEWSAVESTATE_MSG: *pResult = SaveState(); return true;
    case UM_VIEWLOADSETTINGS_MSG: *pResult = LoadSettings(); return true;
    case UM_VIEWFREE: *pResult = Free(); return true;
    case UM_LOADSTRATEGY:
        *pResult = LoadStrategy(reinterpret_cast<const char*>(wParam), reinterpret_cast<StrategyRec*>(lParam));
        return true;
    case UM_SESSIONSTATE_MSG: *pResult = SessionState(lParam); return true;
    default: return false;
    }
}

LRESULT CSpreadTicket::LoadStrategy(const char* pszName, StrategyRec* pRec)
{
    if (m_nWindowType == 460)
        SetStrategy(pszName, pRec);
    else
        BroadcastPaneEvent(TE_STRATEGY_SET, reinterpret_cast<intptr_t>(pszName), reinterpret_cast<intptr_t>(pRec));
    // The quote row follows the underlying the legs took (the record may name it by its legs only).
    if (m_nWindowType != 460 && m_pLegsPane && m_pLegsPane->Underlying() > 0)
        static_cast<CUnderlyingQuotePane*>(m_pQuotePane)->SetUnderlyingSymbol(m_pLegsPane->Underlying(), nullptr);
    return 1;
}

LRESULT CSpreadTicket::SessionState(LPARAM lState)
{
    BroadcastPaneEvent(TE_SESSION_STATE, lState, 0);
    return 1;
}

void CSpreadTicket::FirstShow()
{
    if (m_nWindowType == 460) ShowSpreadTicket();
    else ShowTicket();
}

void CSpreadTicket::InitSpreadTicketDialog()
{
    HWND hWnd = Wnd();
    if (m_pQuotePane->CreatePaneDialog(PANE_UNDERLYING_QUOTE, this))
        ShowWindow(m_pQuotePane->Window(), SW_SHOW);
    if (m_pLegsPane->CreatePaneDialog(PANE_TRADE_SETTINGS, this))
        ShowWindow(m_pLegsPane->Window(), SW_SHOW);
    if (m_pPricePane->CreatePaneDialog(PANE_PRICE, this))
        ShowWindow(m_pPricePane->Window(), SW_SHOW);
    if (m_pBookPane->CreatePaneDialog(PANE_BOOK, this))
        ShowWindow(m_pBookPane->Window(), SW_SHOW);
    (void)hWnd;
    BroadcastPaneEvent(TE_TRADE_DEFAULTS, 0, 0);
    BroadcastPaneEvent(TE_SESSION_STATE, g_nTicketSessionState, 0);
}

void CSpreadTicket::ShowSpreadTicket()
{
    HWND hWnd = Wnd();
    RestoreLayout(nullptr, nullptr);
    if (g_Host.pfnRestoringLayout && g_Host.pfnRestoringLayout()) {
        ShowWindow(hWnd, SW_SHOWNORMAL);
        return;
    }
    const RECT& r = m_ViewState.rcWindow;
    if (r.right > r.left && r.bottom > r.top)
        SetWindowPos(hWnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(hWnd, SW_SHOW);
}

LRESULT CSpreadTicket::BroadcastPaneEvent(int nCode, intptr_t nValue, intptr_t nData)
{
    PaneEventRec r = {Wnd(), PANE_TICKET_BROADCAST, nCode, nValue, nData};
    return m_TicketEventList.BroadcastTicketEvent(nCode, reinterpret_cast<LPARAM>(&r));
}

void CSpreadTicket::SubscribeTicketEventWrap(int nCode, HWND hTarget, TicketEventFn pfn, intptr_t nValue,
                                             intptr_t nValue2)
{
    m_TicketEventList.SubscribeTicketEvent(nCode, hTarget, pfn, nValue, nValue2);
}

void CSpreadTicket::SetSendIndividually(uint8_t b)
{
    if (b == m_bSendIndividually)
        return;
    m_bSendIndividually = b;
    PaneEventRec r = {Wnd(), PANE_SPINDREL, TE_SEND_INDIVIDUALLY, 0, b};
    m_TicketEventList.BroadcastTicketEvent(TE_SEND_INDIVIDUALLY, reinterpret_cast<LPARAM>(&r));
}

void CSpreadTicket::SetTradeMode(int32_t n)
{
    if (n == m_nTradeMode)
        return;
    int32_t nOld = m_nTradeMode;
    m_nTradeMode = n;
    PaneEventRec r = {Wnd(), PANE_SPINDREL, TE_TRADE_MODE, nOld, n};
    m_TicketEventList.BroadcastTicketEvent(TE_TRADE_MODE, reinterpret_cast<LPARAM>(&r));
}
