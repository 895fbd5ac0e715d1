// The commands an outside program sends to its external ticket: the trade settings pane takes the
// account, route, net price, quantity, order type, expiration and side (events 2004 to 2010),
// the legs pane a leg's new symbol (event 2016).
#include "PaneEvent.h"
#include "SpreadTicketWnd.h"
#include "TradeSettingWnd.h"
#include "TradeStrategyWnd.h"

#include <stdio.h>
#include <string.h>

#include "defaults/TdLookups.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "orders/OrderGuard.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "spindrel_ids.h"

namespace {

// Turns ticket events into the same control changes and notifications a trader's own input would
// cause. Each pane subscribes its window with a static handler, and the handler finds its pane
// again through the window's user data, stored as a CDialogWnd pointer. The text arrives as an
// address in the event record's nData. Settings commands then work through the pane's controls,
// while a leg symbol edits m_aRows directly and tells the ticket by NotifyTicket. The settings
// handler answers 1 for carried out, -1 for refused and 0 for a code it does not handle.
template <class T> T* FromTarget(HWND h)
{
    return static_cast<T*>(reinterpret_cast<CDialogWnd*>(GetWindowLongPtrA(h, GWLP_USERDATA)));
}

// A combo's entry chosen by its text, carried out as the trader's choice; -1 when not offered.
LRESULT ChooseByName(HWND hPane, int nId, const char* pszName)
{
    HWND hCombo = GetDlgItem(hPane, nId);
    // Start index -1 makes the search cover the whole list; the match ignores case but must be the
    // full entry.
    LRESULT i = hCombo ? SendMessageA(hCombo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)pszName) : CB_ERR;
    if (i == CB_ERR) {
        LogEvent("Spindrel: External ticket: \"%s\" is not offered (%d)", pszName, nId);
        return -1;
    }
    SendMessageA(hCombo, CB_SETCURSEL, (WPARAM)i, 0);
    // CB_SETCURSEL sends no CBN_SELCHANGE to the parent, so without this message the pane would
    // show the choice but not act on it.
    SendMessageA(hPane, WM_COMMAND, MAKEWPARAM(nId, CBN_SELCHANGE), (LPARAM)hCombo);
    return 1;
}

} // namespace

void CTradeSettingsPane::SubscribeExternalCommands(HWND hWnd)
{
    for (int nCode = 2004; nCode <= 2010; ++nCode)
        m_pOwner->SubscribeTicketEventWrap(nCode, hWnd, OnExternalCommand, 0, 0);
}

LRESULT CTradeSettingsPane::OnExternalCommand(HWND hTarget, UINT nCode, WPARAM, LPARAM lParam)
{
    CTradeSettingsPane* p = FromTarget<CTradeSettingsPane>(hTarget);
    const PaneEventRec* e = reinterpret_cast<const PaneEventRec*>(lParam);
    const char* psz = e ? reinterpret_cast<const char*>(e->nData) : nullptr;
    // Both the pane pointer and its window must match the target before any control is touched.
    if (!p || p->Window() != hTarget || !psz)
        return -1;
    switch ((int)nCode) {
    case 2004: return ChooseByName(hTarget, IDC_TS_ACCOUNT, psz);
    case 2005: return ChooseByName(hTarget, IDC_TS_ROUTE, psz);
    case 2008: return ChooseByName(hTarget, IDC_TS_ORDERTYPE, psz);
    case 2009: return ChooseByName(hTarget, IDC_TS_EXPIRATION, psz);
    case 2006: {
        // The edit's change carries the price through as typed; the box then shows it as the
        // pane writes prices. A text that is no price leaves the ticket's own.
        double dPrice = 0;
        if (!ReadOrderPriceText(psz, true, &dPrice)) {
            LogEvent("Spindrel: External ticket: \"%s\" is no net price", psz);
            return -1;
        }
        SetDlgItemTextA(hTarget, IDC_TS_NET_PRICE, psz);
        char sz[32];
        // fNet is read after the text is set: the edit sends its change notice before
        // SetDlgItemTextA returns.
        FormatPriceText(p->m_State.fNet, p->m_pTradeDefaults && TdShowNegativeSign(p->m_pTradeDefaults), sz, sizeof sz);
        p->SetEditText(IDC_TS_NET_PRICE, sz);
        return 1;
    }
    case 2007: {
        int32_t nQty = 0;
        if (ReadOrderQuantity(psz, &nQty) != ORDER_QTY_OK) {
            LogEvent("Spindrel: External ticket: \"%s\" is no quantity", psz);
            return -1;
        }
        SetDlgItemTextA(hTarget, IDC_TS_QUANTITY, psz);
        return 1;
    }
    case 2010: {
        // "1" means debit; any other text selects credit.
        const bool bDebit = strcmp(psz, "1") == 0;
        CDrawRadio& r = bDebit ? p->m_Debit : p->m_Credit;
        if (!r.IsSelected()) {
            r.SetCheck(TRUE);
            // SetCheck alone runs no command handler, so the button's command is sent too.
            // Repeating the current side does nothing.
            SendMessageA(hTarget, WM_COMMAND, bDebit ? 1079 : 1080, 0);
        }
        return 1;
    }
    default: return 0;
    }
}

void CTradeStrategyPane::SubscribeLegSymbolCommand(HWND hWnd)
{
    m_pOwner->SubscribeTicketEventWrap(2016, hWnd, OnLegSymbolCommand, 0, 0);
}

LRESULT CTradeStrategyPane::OnLegSymbolCommand(HWND hTarget, UINT, WPARAM, LPARAM lParam)
{
    CTradeStrategyPane* p = FromTarget<CTradeStrategyPane>(hTarget);
    if (!p || p->Window() != hTarget)
        return 0;
    const PaneEventRec* e = reinterpret_cast<const PaneEventRec*>(lParam);
    const char* psz = e ? reinterpret_cast<const char*>(e->nData) : nullptr;
    if (!e || !psz) {
        ShowMessageBox(hTarget, "Error occurred", "Trade Strategy Error", MB_OK);
        return -1;
    }
    const int nRow = (int)e->nValue;
    char sz[32];
    // The lookup gets at most 19 characters of the symbol, while the row's text keeps up to 31.
    snprintf(sz, sizeof sz, "%.19s", psz);
    const int nSymbol = QBuf ? SubscribeSymbol(sz) : 0;
    // A row outside the list, or one without a symbol, falls through to the new-leg path below.
    if (nRow >= 0 && nRow < (int)p->m_aRows.size() && p->m_aRows[(size_t)nRow].szSymbol[0]) {
        TradeStrategyRec& r = p->m_aRows[(size_t)nRow];
        // Saved before the overwrite, because the unsubscribe notice further down still needs the
        // previous id; 0 means there is nothing to release.
        const int nOld = r.iTaskSymId;
        snprintf(r.szSymbol, sizeof r.szSymbol, "%.31s", psz);
        r.iTaskSymId = nSymbol;
        p->WriteRow(nRow);
        NotifyTicket(p, TE_LEGS_CHANGED, 3, 0);
        if (nOld > 0) NotifyTicket(p, TE_UNSUBSCRIBE_LEG, nRow, nOld);
        NotifyTicket(p, TE_SUBSCRIBE_LEG, nRow, nSymbol);
        if (r.iOptionType != 2) NotifyTicket(p, TE_RECALC_DELTA, 0, 0);
        p->UpdateButtons();
        return 1;
    }
    // An empty row: a new leg of that symbol.
    TradeStrategyRec r;
    // Zeroing leaves the fields not set below at 0. The record lives on this stack frame, so its
    // address is good only until the handler returns.
    memset(&r, 0, sizeof r);
    snprintf(r.szSymbol, sizeof r.szSymbol, "%.31s", psz);
    r.iTaskSymId = nSymbol;
    // The index is checked before QBuf is read; otherwise the root stays empty.
    if (IsSymbolIndex(nSymbol))
        snprintf(r.szRoot, sizeof r.szRoot, "%.7s", QBuf[nSymbol].szRootText111);
    NotifyTicket(p, TE_ADD_LEG, 0, reinterpret_cast<intptr_t>(&r));
    return 1;
}
