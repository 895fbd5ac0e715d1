// The Spindrel window: its panes and splitters, their arrangement, the first show, and the
// layout file "SpindrelLayout.cfg" with both its readers.
#include "SpindrelWnd.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <initializer_list>

#include "TradeStrategyWnd.h"
#include "SpindrelLayout.h"
#include "TradePricePane.h"
#include "defaults/TdLookups.h"
#include "toolkit/DragDrop.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "../../resources/spindrel_ids.h"

namespace {

const char kLayoutFile[] = "SpindrelLayout.cfg";
const COLORREF kSplitterFace = RGB(239, 238, 238);
const int kSplitterIds[3] = {IDC_SPLITTER_LEFT, IDC_SPLITTER_SETTINGS, IDC_SPLITTER_BOOK};

// The open window (one at a time).
CSpindrelWnd* s_pOpen = nullptr;

RECT ItemRect(const CDrawSplitter& s) { return s.m_rc; }

void Place(HWND h, int x, int y, int w, int cy)
{
    if (h)
        SetWindowPos(h, nullptr, x, y, w > 0 ? w : 0, cy > 0 ? cy : 0, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The layout file of the installation folder: a given name (at most 259 characters) must be a
// bare file name; another is refused (none, which loads and writes nothing).
const char* LayoutPath(const char* pszFile, char* pszBuf, size_t nBuf)
{
    if (!pszFile || !pszFile[0])
        return kLayoutFile;
    snprintf(pszBuf, nBuf, "%.259s", pszFile);
    return IsBareFileName(pszBuf) ? pszBuf : nullptr;
}

} // namespace

CSpindrelWnd::CSpindrelWnd(HWND hParent)
    : CSpreadTicket(460, IDD_SPINDREL, hParent), m_SymbolPane(this),
      m_ChainPane(this), m_DetailsPane(this)
{
    SetDeleteWithWindow(true);
    // The underlying quote pane of this window shows the quote row.
    delete m_pQuotePane;
    m_pQuotePane = new CUnderlyingQuotePane(this);
}

CSpindrelWnd::~CSpindrelWnd()
{
    if (s_pOpen == this)
        s_pOpen = nullptr;
}

CSpindrelWnd* CSpindrelWnd::FromWindow(HWND hWnd)
{
    CSpreadTicket* p = CSpreadTicket::FromTicketWindow(hWnd);
    return p && p->WindowType() == 460 ? static_cast<CSpindrelWnd*>(p) : nullptr;
}

bool CSpindrelWnd::OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser)
{
    RECT rcUpdate = {0, 0, 0, 0};
    if (uMsg == WM_PAINT) {
        GetUpdateRect(hWnd, &rcUpdate, FALSE);
        CallDefault(hWnd, uMsg, wParam, lParam);
    }
    if (m_Panel.m_hHost) {
        int bHandled = 0;
        LRESULT lr = m_Panel.WndProc(uMsg, wParam, lParam, DPW_ALL, &rcUpdate, &bHandled);
        if (bHandled) {
            *pResult = lr;
            return true;
        }
    }
    switch (uMsg) {
    case WM_PAINT: *pResult = 0; return true;
    case WM_INITDIALOG: OnInitDialog(hWnd); *pResult = TRUE; return true;
    case WM_SIZE: Arrange((int)wParam, LOWORD(lParam), HIWORD(lParam)); *pResult = 0; return true;
    case WM_GETMINMAXINFO: MinimumSize(reinterpret_cast<MINMAXINFO*>(lParam)); *pResult = 0; return true;
    case UM_DRAGDROP: // chain rows dropped on the window become legs
        *pResult = m_pLegsPane && m_pLegsPane->Window() ? SendMessageA(m_pLegsPane->Window(), uMsg, wParam, lParam) : -1;
        return true;
    case WM_DRAWITEM:
        if (wParam == IDC_SPINDREL_TABS) {
            m_Tabs.DrawTab(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            *pResult = TRUE;
            return true;
        }
        return CSpreadTicket::OnMessage(hWnd, uMsg, wParam, lParam, pResult, lUser);
    case WM_NOTIFY:
        if (m_Tabs.OnNotify(reinterpret_cast<const NMHDR*>(lParam))) {
            *pResult = 0;
            return true;
        }
        return CSpreadTicket::OnMessage(hWnd, uMsg, wParam, lParam, pResult, lUser);
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            if (m_Tabs.SaveAllTabs(true) == 2) {
                *pResult = 0;
                return true;
            }
            // The arrangement is kept for the next open as well.
            SaveSpindrelLayout(this, nullptr);
        }
        return false;
    default: return CSpreadTicket::OnMessage(hWnd, uMsg, wParam, lParam, pResult, lUser);
    }
}

void CSpindrelWnd::OnInitDialog(HWND hWnd)
{
    ShowWindow(hWnd, SW_HIDE);
    struct { CTicketPane* p; int x, y, w, h; } aPanes[] = {
        {&m_SymbolPane, 5, 5, 50, 50}, {&m_ChainPane, 5, 65, 50, 50}, {&m_DetailsPane, 0, 0, 500, 500},
    };
    for (auto& a : aPanes)
        if (a.p->CreatePaneDialog(a.p->m_nPaneId, this))
            SetWindowPos(a.p->Window(), nullptr, a.x, a.y, a.w, a.h, SWP_NOZORDER | SWP_SHOWWINDOW);
    m_ChainPane.SetChainDisplayTheoreticals(m_bDispTheor, true);
    m_ChainPane.SetChainStOn(m_bStOn);
    m_Panel.AddSplitter(&m_aSplitters[0], hWnd, IDC_SPLITTER_LEFT, 400, 100, 5, 800,
                        DCF_VISIBLE | DCF_CURSOR | DCS_VERTICAL, kSplitterFace, RGB(128, 128, 128), kSplitterFace,
                        nullptr, 20, nullptr, 5);
    m_Panel.AddSplitter(&m_aSplitters[1], hWnd, IDC_SPLITTER_SETTINGS, 405, 200, 400, 5, DCF_VISIBLE | DCF_CURSOR,
                        kSplitterFace, RGB(128, 128, 128), kSplitterFace, nullptr, 5, nullptr, 35);
    m_Panel.AddSplitter(&m_aSplitters[2], hWnd, IDC_SPLITTER_BOOK, 800, 205, 5, 400,
                        DCF_VISIBLE | DCF_CURSOR | DCS_VERTICAL, kSplitterFace, RGB(128, 128, 128), kSplitterFace,
                        nullptr, 5, nullptr, 10);
    m_Tabs.Attach(this, &m_TradeDefaults);
    m_Tabs.SetSymbolSource(GetDlgItem(m_SymbolPane.Window(), IDC_UNDERLYING_COMBO));
    RECT rc;
    GetClientRect(hWnd, &rc);
    Arrange(5, rc.right, rc.bottom);
    InitSpreadTicketDialog();
    if (m_Tabs.Window())
        for (int nCode : std::initializer_list<int>{TE_LEGS_CHANGED, 1846, 1862, TE_TRADE_DEFAULTS})
            m_TicketEventList.SubscribeTicketEvent(nCode, m_Tabs.Window(), CStrategyTabs::OnTicketEvent, 0, 0);
    // The drag limits: 1046 between the window's left edge and the book pane, 1047 between the
    // underlying quote pane and the bottom, 1048 between the option chain pane and the right.
    m_aSplitters[0].SetLimits(nullptr, 20, m_pBookPane->Window(), 5);
    m_aSplitters[1].SetLimits(m_pQuotePane->Window(), 5, nullptr, 35);
    m_aSplitters[2].SetLimits(m_ChainPane.Window(), 5, nullptr, 10);
    BroadcastPaneEvent(TE_WINDOW_COMPLETE, 0, 0);
}

void CSpindrelWnd::Arrange(int nType, int W, int H)
{
    if (nType >= 0 && nType <= 4)
        DefaultSize(nType, W, H);
    if (!m_Tabs.Window())
        return;
    const bool B = TdShowBidAskData(&m_TradeDefaults) != 0;
    const int D = B ? H : H + 11;
    Place(m_SymbolPane.Window(), 5, 5, 196, 54);
    Place(m_pQuotePane->Window(), 201, 5, W - 204, 54);
    RECT s1 = ItemRect(m_aSplitters[0]), s2 = ItemRect(m_aSplitters[1]), s3 = ItemRect(m_aSplitters[2]);
    if (nType == SIZE_RESTORED || nType == SIZE_MAXIMIZED) {
        m_aSplitters[0].SetPos(s1.left, B ? 64 : 68, 5, B ? H - 97 : H - 91, 0);
        s1 = ItemRect(m_aSplitters[0]);
        m_aSplitters[1].SetPos(s1.right, s2.top, W - s1.right - 2, 5, 0);
        s2 = ItemRect(m_aSplitters[1]);
        m_aSplitters[2].SetPos(s3.left, s3.top, 5, D - s2.bottom - 32, 0);
    } else if (nType == IDC_SPLITTER_LEFT) {
        m_aSplitters[1].SetPos(s1.right, s2.top, W - s1.right - 2, 5, 0);
    } else if (nType == IDC_SPLITTER_SETTINGS) {
        m_aSplitters[2].SetPos(s3.left, s2.bottom, 5, D - s2.bottom - 32, 0);
    }
    s1 = ItemRect(m_aSplitters[0]);
    s2 = ItemRect(m_aSplitters[1]);
    s3 = ItemRect(m_aSplitters[2]);
    Place(m_ChainPane.Window(), 2, 64, s1.left, D - 216);
    Place(m_DetailsPane.Window(), 2, D - 152, s1.left, 120);
    Place(m_pLegsPane->Window(), s1.right, 64, W - s1.right - 2, s2.top - 64);
    Place(m_pPricePane->Window(), s1.right, s2.bottom, s3.left - s1.right, D - s2.bottom - 32);
    Place(m_pBookPane->Window(), s3.right, s2.bottom, W - s3.right - 2, D - s2.bottom - 32);
    Place(m_Tabs.Window(), 0, D - 32, W, B ? 32 : 21);
    if (nType != IDC_SPLITTER_LEFT && nType != IDC_SPLITTER_SETTINGS && nType != IDC_SPLITTER_BOOK)
        InvalidateRect(m_Tabs.Window(), nullptr, TRUE);
}

void CSpindrelWnd::ArrangeClient()
{
    RECT rc;
    GetClientRect(Wnd(), &rc);
    Arrange(SIZE_RESTORED, rc.right, rc.bottom);
}

void CSpindrelWnd::MinimumSize(MINMAXINFO* p)
{
    if (!p)
        return;
    p->ptMinTrackSize.x = 200;
    p->ptMinTrackSize.y = 200;
    HWND hWnd = Wnd();
    if (hWnd && IsWindowVisible(hWnd) && m_aSplitters[1].IsVisible()) {
        RECT w, r;
        GetWindowRect(hWnd, &w);
        m_aSplitters[1].GetScreenRect(&r);
        const bool B = TdShowBidAskData(&m_TradeDefaults) != 0;
        if (B && r.bottom >= w.bottom - 52)
            p->ptMinTrackSize.y = r.bottom - w.top + 52;
        else if (r.bottom >= w.bottom - 26)
            p->ptMinTrackSize.y = r.bottom - w.top + 26;
    }
    CallDefault(hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(p));
}

void CSpindrelWnd::FirstShow()
{
    HWND hWnd = Wnd();
    SetWindowPos(hWnd, nullptr, 5, 5, 1028, 600, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowSpreadTicket();
    if (!(g_Host.pfnRestoringLayout && g_Host.pfnRestoringLayout())) {
        for (int i = 0; i < 3; ++i) {
            const RECT& r = m_ViewState.arcSplitters[i];
            if (r.right - r.left <= 0 || r.bottom - r.top <= 0)
                break;
            m_aSplitters[i].SetPos(r.left, r.top, r.right - r.left, r.bottom - r.top, 0);
        }
    }
    m_Tabs.RestoreTabStrategies();
    ArrangeClient();
    ShowWindow(hWnd, SW_SHOW);
    m_bShownOnce = true;
}

void CSpindrelWnd::TakeScreenIntoStrategy()
{
    if (StrategyRec* p = m_Tabs.TabStrategy(-1)) {
        LoadFromScreen(p, Wnd(), -2);
        UpdateStrategyDescription(p);
    }
}

void CSpindrelWnd::SetStrategy(const char* pszName, StrategyRec* pRec) { m_Tabs.OpenStrategy(pszName, pRec); }

void CSpindrelWnd::RestoreLayout(void*, const char* pszFile) { RestoreSpindrelLayout(this, pszFile); }

void CSpindrelWnd::SaveLayout(void*, const char* pszFile) { SaveSpindrelLayout(this, pszFile); }

void CSpindrelWnd::RefreshMarkets()
{
    m_Tabs.UpdateMarkets(false);
    if (m_pLegsPane)
        m_pLegsPane->RefreshLegs();
}

LRESULT CSpindrelWnd::SaveState()
{
    for (int i = 0; i < 3; ++i)
        m_ViewState.arcSplitters[i] = ItemRect(m_aSplitters[i]);
    m_ViewState.bMarked = true;
    SaveLayout(nullptr, nullptr);
    m_Tabs.SaveAllTabs(false);
    return 1;
}

LRESULT CSpindrelWnd::LoadSettings()
{
    FirstShow();
    return 1;
}

// ---- the layout file ----

void SaveSpindrelLayout(CSpindrelWnd* p, const char* pszFile)
{
    if (!p || !p->Wnd())
        return;
    HWND hWnd = p->Wnd();
    WINDOWPLACEMENT wp = {sizeof wp};
    GetWindowPlacement(hWnd, &wp);
    LayoutFileBuf b;
    b.InitLayoutBuf();
    b.WriteLayoutVersion();
    b.WriteLayoutOpenTag(LE_WINDOW, (int)(intptr_t)hWnd, 460, -1, true);
    b.WriteLayoutOpenTag(LE_FIELDS, -1, -1, -1, true);
    b.WriteLayoutNumber(LA_SHOW, (int)wp.showCmd, false);
    const RECT& n = wp.rcNormalPosition;
    b.WriteLayoutRect(LA_POS, n.left, n.top, n.right, n.bottom, 0x0004);
    b.WriteLayoutBool(LA_DISPTHEOR, p->DisplayTheoreticals());
    b.WriteLayoutBool(LA_STDON, p->StOn());
    b.WriteLayoutNumber(LA_EXPCHECKS, p->m_nExpChecks, false);
    b.WriteLayoutCloseTag(LE_FIELDS, false);
    for (int i = 0; i < 3; ++i) {
        const RECT r = p->Splitter(i).m_rc;
        b.WriteLayoutOpenTag(LE_SPLITTER, kSplitterIds[i], -1, -1, true);
        b.WriteLayoutRect(LA_POS, r.left, r.top, r.right, r.bottom, 0x000C);
        b.WriteLayoutCloseTag(LE_SPLITTER, false);
    }
    b.WriteLayoutOpenTag(LE_BOTTOMTAB, IDC_SPINDREL_TABS, -1, -1, true);
    b.WriteLayoutOpenTag(LE_SZLIST, -1, -1, -1, false);
    for (int i = 0; i < p->Tabs().TabCount(); ++i) {
        char sz[64];
        p->Tabs().GetTabName(i, sz, sizeof sz);
        b.WriteLayoutString(sz);
    }
    b.WriteLayoutCloseTag(LE_SZLIST, false);
    b.WriteLayoutCrcMark(false);
    b.WriteLayoutNumber(LA_SEL, p->Tabs().Selected(), false);
    b.WriteLayoutCloseTag(LE_BOTTOMTAB, false);
    b.WriteLayoutOpenTag(LE_BOTTOMTAB, 1140, -1, -1, true);
    b.WriteLayoutCrcMark(false);
    b.WriteLayoutNumber(LA_SEL, (int)SendPaneMsg(p->m_pBookPane, TE_GET_MARKET_TAB, 0, 0), false);
    b.WriteLayoutCloseTag(LE_BOTTOMTAB, false);
    b.WriteLayoutCloseTag(LE_WINDOW, true);
    char szPath[264];
    if (const char* pszPath = LayoutPath(pszFile, szPath, sizeof szPath))
        b.SaveLayoutBuf(pszPath);
    b.FreeLayoutBuf();
    p->Tabs().SaveAllTabs(false);
    p->BroadcastPaneEvent(TE_SAVE_SETTINGS, 460, 0);
}

void RestoreSpindrelLayout(CSpindrelWnd* p, const char* pszFile)
{
    if (!p || !p->Wnd())
        return;
    HWND hWnd = p->Wnd();
    char szPath[264];
    LayoutFileBuf b;
    b.InitLayoutBuf();
    if (b.LoadLayoutFile(LayoutPath(pszFile, szPath, sizeof szPath)) != 0)
        return; // a missing or unreadable file restores nothing
    SpindrelLayoutState st;
    bool bRead = ReadSpindrelLayout(b, &st);
    b.FreeLayoutBuf();
    if (!bRead)
        return;
    if (st.bPos)
        SetWindowPos(hWnd, nullptr, st.anPos[0], st.anPos[1], st.anPos[2], st.anPos[3],
                     st.bOlder ? SWP_NOZORDER | SWP_NOACTIVATE : (UINT)st.anPos[4]);
    if (st.nShow >= 0)
        EnableWindow(hWnd, st.nShow != 0);
    if (st.nExpChecks >= 0)
        p->m_nExpChecks = st.nExpChecks;
    p->SetChainStates(st.nDispTheor >= 0 ? st.nDispTheor != 0 : p->DisplayTheoreticals(),
                      st.nStOn >= 0 ? st.nStOn != 0 : p->StOn());
    for (int i = 0; i < 3; ++i)
        if (st.abSplitter[i])
            p->Splitter(i).SetPos(st.aanSplitter[i][0], st.aanSplitter[i][1], st.aanSplitter[i][2],
                                  st.aanSplitter[i][3], 0);
    for (const std::string& sTab : st.tabs)
        p->Tabs().AppendTab(sTab.c_str());
    if (st.nTabSel >= 0)
        p->Tabs().Select(st.nTabSel);
    if (st.nMarketSel >= 0)
        SendPaneMsg(p->m_pBookPane, TE_SELECT_MARKET_TAB, st.nMarketSel, 0);
    if (st.bOlder)
        return; // the older form raises no event
    p->BroadcastPaneEvent(TE_LAYOUT_RESTORED, 460, 0);
    RECT rc;
    GetClientRect(hWnd, &rc);
    p->Arrange(SIZE_RESTORED, rc.right, rc.bottom);
    ShowWindow(hWnd, SW_SHOW);
}

// ---- opening ----

HWND OpenSpindrelWnd(HWND hParent)
{
    if (!OpenerMayOpenView())
        return nullptr;
    if (s_pOpen && s_pOpen->Wnd()) {
        ShowMessageBox(hParent, "Too many Spindrel windows Open", "Unable to open Spindrel window", MB_OK);
        ShowWindow(s_pOpen->Wnd(), SW_SHOW);
        return nullptr;
    }
    CSpindrelWnd* p = new CSpindrelWnd(hParent);
    bool bBound = false;
    HWND hWnd = p->Open(IDD_SPINDREL, nullptr, hParent, 0, &bBound);
    if (!hWnd) {
        if (!bBound)
            delete p;
        return nullptr;
    }
    s_pOpen = p;
    SendMessageA(hWnd, 5010, 0, 0); // load settings: the first show
    return hWnd;
}

void GetCurrentTabName(char* pszOut, int cchOut)
{
    if (!pszOut || cchOut < 1)
        return;
    pszOut[0] = 0;
    if (s_pOpen)
        s_pOpen->Tabs().GetTabName(-1, pszOut, cchOut);
}

void SpindrelTimer(HWND hWnd, int, bool)
{
    if (CSpreadTicket* p = CSpreadTicket::FromTicketWindow(hWnd))
        p->RefreshMarkets();
}
