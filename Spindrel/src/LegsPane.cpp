// The trade settings pane's first form: the legs list.
#include "LegsPane.h"

#include <stdio.h>
#include <string.h>

#include "SpreadTicketWnd.h"
#include "TradeStrategy.h"
#include "defaults/TdLookups.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "../../resources/spindrel_ids.h"

// Keeps the pane's own copy of the strategy legs in m_Strategy and shows it in a list box created
// when the dialog starts. Ticket events reach OnTicketEvent, which replaces the legs, appends one,
// or answers a question by writing into memory the sender supplies. TakeStrategy, AddLeg and Clear
// first change m_Strategy, then redraw through RefreshLegs and only then notify the ticket, so a
// listener that asks back gets the new legs. Row i of the list stands for legs[i], which the
// selection handling relies on.
LegsPane::LegsPane(CSpreadTicket* pOwner) : CTicketPane(PANE_TRADE_SETTINGS, pOwner) { InitStrategyRec(&m_Strategy); }

LegsPane::~LegsPane() { FreeStrategyLegs(&m_Strategy); }

bool LegsPane::OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser)
{
    switch (uMsg) {
    case WM_INITDIALOG: OnInitDialog(hWnd); *pResult = TRUE; return true;
    // The bottom 24 pixels are kept for the button: at a height of 200 the list gets 176 and the
    // button runs from 178 to 198. The tests against 24 and 22 keep a very low pane from producing
    // negative values.
    case WM_SIZE: {
        int w = LOWORD(lParam), h = HIWORD(lParam);
        MoveWindow(GetDlgItem(hWnd, IDC_LEGS_LIST), 0, 0, w, h > 24 ? h - 24 : 0, TRUE);
        MoveWindow(GetDlgItem(hWnd, IDC_LEGS_CLEAR), 2, h > 22 ? h - 22 : 0, 60, 20, TRUE);
        return false;
    }
    case WM_CONTEXTMENU: ShowMenu(lParam); return true;
    case WM_COMMAND:
        // Menu choices come back here from ShowMenu as WM_COMMAND. Ids the menu handler does not
        // know go on to the two controls and then to the base class.
        if (OnMenuCommand(LOWORD(wParam)))
            return true;
        if (LOWORD(wParam) == IDC_LEGS_CLEAR && HIWORD(wParam) == BN_CLICKED) {
            Clear();
            return true;
        }
        if (LOWORD(wParam) == IDC_LEGS_LIST && HIWORD(wParam) == LBN_SELCHANGE) {
            int i = (int)SendDlgItemMessageA(hWnd, IDC_LEGS_LIST, LB_GETCURSEL, 0, 0);
            // LB_GETCURSEL answers -1 without a selection. The event carries a pointer into the
            // pane's own array, so a receiver must not keep it beyond the next change of the legs.
            if (i >= 0 && i < m_Strategy.legCount)
                NotifyTicket(this, TE_CURRENT_LEG, reinterpret_cast<intptr_t>(&m_Strategy.legs[i]), 0);
            return true;
        }
        break;
    default: break;
    }
    return CTicketPane::OnMessage(hWnd, uMsg, wParam, lParam, pResult, lUser);
}

// The ticket context menu at the mouse (or the pane's corner from the keyboard).
void LegsPane::ShowMenu(LPARAM lParam)
{
    HMENU h = CreatePopupMenu();
    if (!h)
        return;
    BuildTicketContextMenu(h, m_nOwnerType);
    // The casts to short keep the sign: on a monitor left of the primary one x can be -100, which
    // LOWORD alone would turn into 65436.
    POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
    // From the keyboard lParam is -1 and holds no position.
    if (lParam == -1) {
        pt = {0, 0};
        ClientToScreen(Window(), &pt);
    }
    // With TPM_RETURNCMD the choice is returned rather than sent, so the menu can be destroyed
    // before the command runs. 0 means that nothing was chosen.
    int nCmd = (int)TrackPopupMenu(h, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, pt.x, pt.y, 0, Window(), nullptr);
    DestroyMenu(h);
    if (nCmd)
        SendMessageA(Window(), WM_COMMAND, (WPARAM)nCmd, 0);
}

// True means the id belongs to the menu and ends the handling in OnMessage, even when there is no
// owner window to send to.
bool LegsPane::OnMenuCommand(int nId)
{
    switch (nId) {
    case 2007: ToggleConfirmation(m_nOwnerType); return true;
    // "Save Layout and Strategies": what saving the desktop layout does for the window.
    case 5080: if (m_hOwnerWnd) SendMessageA(m_hOwnerWnd, 5096, 0, 0); return true;
    default: return false;
    }
}

void LegsPane::OnInitDialog(HWND hWnd)
{
    m_hRequestWnd = hWnd;
    // The size is only a placeholder until WM_SIZE arrives. LBS_NOTIFY is needed for
    // LBN_SELCHANGE, and LBS_NOINTEGRALHEIGHT keeps the list at the height given instead of
    // shrinking it to whole rows.
    CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                    0, 0, 10, 10, hWnd, (HMENU)(intptr_t)IDC_LEGS_LIST, nullptr, nullptr);
    CreateWindowExA(0, "BUTTON", "Clear", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 60, 20, hWnd,
                    (HMENU)(intptr_t)IDC_LEGS_CLEAR, nullptr, nullptr);
    // A stock font belongs to the system, so the pane does not delete it.
    HFONT hFont = (HFONT)GetStockObject(DEFAULT_GUI_FONT);
    SendDlgItemMessageA(hWnd, IDC_LEGS_LIST, WM_SETFONT, (WPARAM)hFont, 0);
    SendDlgItemMessageA(hWnd, IDC_LEGS_CLEAR, WM_SETFONT, (WPARAM)hFont, 0);
    // The subscriptions name this window as the target, and OnTicketEvent finds the pane through
    // it. Without an owner the pane works but gets no events.
    if (m_pOwner)
        for (int nCode : {TE_STRATEGY_SET, TE_LOAD_FROM_SCREEN, TE_LEG_COUNT, TE_QUANTITY, TE_LEG_FROM_CHAIN})
            m_pOwner->SubscribeTicketEventWrap(nCode, hWnd, OnTicketEvent, 0, 0);
    if (m_pOwner)
        m_pOwner->SubscribeTicketEventWrap(TICKET_EVENT_NEW_LEG, hWnd, OnTicketEvent, 0, 0);
}

LRESULT LegsPane::OnTicketEvent(HWND hTarget, UINT nCode, WPARAM, LPARAM lParam)
{
    // The window's user data is read as a CDialogWnd pointer and then cast down, so the compiler
    // can adjust the address if the base does not lie at the start of the object.
    LegsPane* p = static_cast<LegsPane*>(reinterpret_cast<CDialogWnd*>(GetWindowLongPtrA(hTarget, GWLP_USERDATA)));
    const PaneEventRec* r = reinterpret_cast<const PaneEventRec*>(lParam);
    // Also turns away a pane object that is no longer attached to the window the event was sent
    // to.
    if (!p || p->Window() != hTarget || !r)
        return 0;
    // nData holds a pointer whose type depends on the code: a record to read, a record to fill or
    // a number to set. Answers travel through that pointer; the return value is 0 in every case.
    switch (nCode) {
    case TE_STRATEGY_SET: p->TakeStrategy(reinterpret_cast<const StrategyRec*>(r->nData)); break;
    case TE_LOAD_FROM_SCREEN: p->FillRecord(reinterpret_cast<StrategyRec*>(r->nData), (int)r->nValue); break;
    case TE_LEG_COUNT:
        if (int32_t* pn = reinterpret_cast<int32_t*>(r->nData))
            *pn = p->m_Strategy.legCount;
        break;
    case TE_LEG_FROM_CHAIN:
    case TICKET_EVENT_NEW_LEG: p->AddLeg(reinterpret_cast<const TradeStrategyRec*>(r->nData)); break;
    case TE_QUANTITY:
        // The Options default size in the reply's first word.
        if (int32_t* pn = reinterpret_cast<int32_t*>(r->nData))
            *pn = p->m_pTradeDefaults ? p->m_pTradeDefaults->Flat.nOptSizeDef : 0;
        break;
    default: break;
    }
    return 0;
}

void LegsPane::TakeStrategy(const StrategyRec* p)
{
    // The old legs go first, so p must not be the record that Strategy() returns. A null or empty
    // p leaves the list empty.
    FreeStrategyLegs(&m_Strategy);
    if (p && p->legs && p->legCount > 0 && SetStrategyLegCount(&m_Strategy, p->legCount))
        memcpy(m_Strategy.legs, p->legs, (size_t)p->legCount * sizeof(StrategyLeg));
    if (p)
        memcpy(m_Strategy.UnderlySym, p->UnderlySym, sizeof m_Strategy.UnderlySym);
    for (int i = 0; i < m_Strategy.legCount; ++i) {
        StrategyLeg& l = m_Strategy.legs[i];
        char sz[32];
        snprintf(sz, sizeof sz, "%.31s", l.Symbol);
        // The sender's index is replaced by this pane's own subscription, which RefreshLegs uses
        // to find the quote. A leg without a symbol gets 0 and is shown without one.
        l.symbolIndex = sz[0] ? SubscribeSymbol(sz) : 0;
    }
    RefreshLegs();
    // Announces a whole set as loaded; AddLeg and Clear send TE_LEGS_CHANGED instead.
    NotifyTicket(this, TE_LEGS_LOADED, 0, 0);
}

// A leg from the option chain (a double-clicked row, or one sent to the ticket) appended.
void LegsPane::AddLeg(const TradeStrategyRec* r)
{
    // The count grows only once the record is known to have a symbol, so a refused leg leaves no
    // blank row. The new leg is then the last one.
    if (!r || !r->szSymbol[0] || !SetStrategyLegCount(&m_Strategy, m_Strategy.legCount + 1))
        return;
    StrategyLeg& l = m_Strategy.legs[m_Strategy.legCount - 1];
    snprintf(l.Symbol, sizeof l.Symbol, "%.31s", r->szSymbol);
    snprintf(l.Root, sizeof l.Root, "%.31s", r->szRoot);
    snprintf(l.Side, sizeof l.Side, "%.31s", r->szSide);
    snprintf(l.Description, sizeof l.Description, "%.39s", r->szDescription);
    snprintf(l.OptionType, sizeof l.OptionType, "%s",
             r->iOptionType == TRADE_LEG_STOCK ? "CASH" : r->Row.nSide == OPTION_ROW_PUT ? "PUT" : "CALL");
    // Anything that does not begin with "S", including an empty side, counts as a buy.
    l.side = r->szSide[0] == 'S' ? 'S' : 'B';
    l.Ratio = r->iRatio;
    l.Amount = r->iAmount;
    l.Strike = r->fStrike;
    l.ExpDate = r->iExpDate;
    // The index comes with the record here, unlike in TakeStrategy, where the symbol is
    // subscribed.
    l.symbolIndex = r->iTaskSymId;
    // Only the first leg to arrive while no underlying is set decides it; later legs leave it as
    // it is.
    if (!m_Strategy.UnderlySym[0])
        snprintf(m_Strategy.UnderlySym, sizeof m_Strategy.UnderlySym, "%.19s", r->szRoot);
    RefreshLegs();
    NotifyTicket(this, TE_LEGS_CHANGED, 1, 0);
}

void LegsPane::Clear()
{
    FreeStrategyLegs(&m_Strategy);
    RefreshLegs();
    NotifyTicket(this, TE_LEGS_CHANGED, 5, 0);
    // A leg announced earlier as current pointed into the array just freed, so receivers are told
    // that there is none now. The list box sends no LBN_SELCHANGE when it is emptied by message.
    NotifyTicket(this, TE_CURRENT_LEG, 0, 0);
}

// A negative nLeg asks for the whole strategy, otherwise for a single leg, which becomes the first
// in p. With three legs, -1 copies three, 1 copies legs[1] to p->legs[0], and 3 leaves the legs of
// p as they were.
void LegsPane::FillRecord(StrategyRec* p, int nLeg)
{
    if (!p)
        return;
    if (nLeg < 0) {
        // The underlying symbol is handed over only when no legs were copied, and only if p does
        // not already have one.
        if (m_Strategy.legCount > 0 && SetStrategyLegCount(p, m_Strategy.legCount))
            memcpy(p->legs, m_Strategy.legs, (size_t)m_Strategy.legCount * sizeof(StrategyLeg));
        else if (!p->UnderlySym[0])
            memcpy(p->UnderlySym, m_Strategy.UnderlySym, sizeof p->UnderlySym);
    } else if (nLeg < m_Strategy.legCount) {
        if (SetStrategyLegCount(p, 1))
            p->legs[0] = m_Strategy.legs[nLeg];
    }
    // Set whichever branch ran, even when no leg was copied.
    p->ExpChecks = m_pOwner ? m_pOwner->m_nExpChecks : 15;
}

void LegsPane::RefreshLegs()
{
    // Events can change the legs while there is no list to show them in; the record is then kept
    // and nothing is drawn.
    HWND hList = Window() ? GetDlgItem(Window(), IDC_LEGS_LIST) : nullptr;
    if (!hList)
        return;
    // Resetting the content loses the selection, so the row number is remembered and set again
    // below. It is the row that is kept, not the leg.
    int nSel = (int)SendMessageA(hList, LB_GETCURSEL, 0, 0);
    SendMessageA(hList, WM_SETREDRAW, FALSE, 0);
    SendMessageA(hList, LB_RESETCONTENT, 0, 0);
    for (int i = 0; i < m_Strategy.legCount; ++i) {
        const StrategyLeg& l = m_Strategy.legs[i];
        char szQuote[64] = "";
        // The index is checked before it is used on QBuf; a leg without a valid one gets a row
        // without prices.
        if (l.symbolIndex > 0 && IsSymbolIndex(l.symbolIndex)) {
            const tdQBufRec& q = QBuf[l.symbolIndex];
            snprintf(szQuote, sizeof szQuote, "   %.2f x %.2f  last %.2f", (double)q.fBid, (double)q.fAsk,
                     (double)q.fLast);
        }
        char sz[200];
        // The symbol stands in when the description is empty, so a row always has one of the two
        // places filled from the leg.
        snprintf(sz, sizeof sz, "%.31s   %d   %.39s %.31s%s", l.Side, l.Ratio, l.Description[0] ? l.Description : "",
                 l.Description[0] ? "" : l.Symbol, szQuote);
        SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sz));
    }
    // If the list has become shorter than the old row number, LB_SETCURSEL fails and no row is
    // selected.
    if (nSel >= 0)
        SendMessageA(hList, LB_SETCURSEL, (WPARAM)nSel, 0);
    // Turning redraw on again does not paint what changed in the meantime, hence the
    // InvalidateRect after it.
    SendMessageA(hList, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(hList, nullptr, TRUE);
}
