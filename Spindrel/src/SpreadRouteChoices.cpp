// The choices that follow the chosen route of the trade settings pane: the sub-routes of an
// algorithm route with the minimum trigger, the display quantity controls, the chamber-code
// combos from the account's route records, the default route of the trade defaults' spread
// entry and the delta adjusted equity hedging route of trade mode 5.
#include "TradeSettingWnd.h"

#include <stdio.h>
#include <string.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "SpreadChoices.h"
#include "SpreadRoutes.h"
#include "SpreadTicketWnd.h"
#include "TradeStrategy.h"
#include "TradeStrategyWnd.h"
#include "defaults/TdLookups.h"
#include "links/AccountDb.h"
#include "links/Kdf.h"
#include "links/LinkDispatch.h"
#include "links/LinkNeighbours.h"
#include "orders/Level2Accounts.h"
#include "toolkit/GwTrade.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "spindrel_ids.h"

namespace {

// The label ids are matched against m_aLabels by ShowChoiceLabel, while the other ids name child
// controls reached through GetDlgItem. ID_FIRST_CHAMBER starts a run of six consecutive ids, which
// FillChamberCodes relies on.
enum { ID_STRATEGY_LABEL = 1128, ID_TRIGGER_LABEL = 1129, ID_DISPLAY_LABEL = 1131, ID_TRIGGER = IDC_TS_TRIGGER,
       ID_SUBROUTE = IDC_TS_SUBROUTE, ID_DISPLAY = IDC_TS_DISPLAY, ID_DISPLAY_SPIN = IDC_TS_DISPLAY_SPIN, ID_FIRST_CHAMBER = IDC_TS_CHAMCODE_FIRST };

std::string ItemText(HWND h, int nId)
{
    // The text is cut at 63 characters, and the empty start value is what a missing control gives
    // back.
    char sz[64] = "";
    GetDlgItemTextA(h, nId, sz, sizeof sz);
    return sz;
}

void Show(HWND h, int nId, bool bShow)
{
    if (HWND c = GetDlgItem(h, nId))
        ShowWindow(c, bShow ? SW_SHOW : SW_HIDE);
}

// CB_SETCURSEL sends no selection notice to the parent, so callers must run the follow-up steps
// themselves. A null, empty or unlisted text leaves the present selection alone and returns false,
// which lets callers chain fallbacks. The match covers the whole item and ignores case.
bool SelectText(HWND hCombo, const char* psz)
{
    const LRESULT i = psz && *psz ? SendMessageA(hCombo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)psz) : CB_ERR;
    if (i == CB_ERR)
        return false;
    SendMessageA(hCombo, CB_SETCURSEL, (WPARAM)i, 0);
    return true;
}

// The chamber ids of an order type: decimal numbers separated by ';' or '|'.
std::vector<int> ChamberIds(const char* pszList, size_t n)
{
    std::vector<int> out;
    // -1 means that no digit is pending. This keeps a real id of 0 apart from the nothing between
    // two separators.
    int v = -1;
    // The loop runs one step past the text, so the closing zero flushes the last number. "12;7"
    // collects 1, then 12, stores 12 at the separator, then stores 7 at the end.
    for (size_t i = 0; i <= n; ++i) {
        const char c = i < n ? pszList[i] : 0;
        if (c >= '0' && c <= '9') {
            v = (v < 0 ? 0 : v * 10) + (c - '0');
            continue;
        }
        if (v >= 0)
            out.push_back(v);
        v = -1;
        if (!c)
            break;
    }
    return out;
}

} // namespace

// Controls are looked up in the request window while there is one, otherwise in the pane. Lookups
// that used Window() directly would miss the controls of the request window.
HWND CTradeSettingsPane::ChoiceWnd() { return m_hRequestWnd ? m_hRequestWnd : Window(); }

std::string CTradeSettingsPane::RouteAccount()
{
    const char* pszLogin = GetLoginAccount() ? GetLoginAccount() : "";
    HWND h = ChoiceWnd();
    std::string a = h ? ItemText(h, IDC_TS_ACCOUNT) : std::string();
    // A missing box, an empty one and one holding just blanks all mean the login account. Other
    // text is returned as typed, with its blanks.
    return a.empty() || a.find_first_not_of(' ') == std::string::npos ? std::string(pszLogin) : a;
}

void CTradeSettingsPane::ShowChoiceLabel(int nId, bool bShow, const char* pszText)
{
    // The loop goes on after a match, so labels sharing an id change together. A null text keeps
    // the caption.
    for (CDrawLabel& l : m_aLabels)
        if (l.m_nId == nId) {
            if (pszText)
                l.SetText(pszText);
            l.Show(bShow ? SW_SHOW : SW_HIDE);
        }
}

namespace {

// The market's after-hours phase, as the server's session state gives it.
bool AfterHoursPhase() { return g_SessionState.nState == 2; }

} // namespace

// Gives the after-hours route during that phase if the defaults name one, otherwise the regular
// route. The key is 's' for a spread sent whole and 0 for legs sent individually. Without an owner
// there are no defaults and the result is null.
const char* CTradeSettingsPane::DefaultSpreadRoute(bool bIndividually)
{
    const TradeDefaults* d = m_pOwner ? &m_pOwner->m_TradeDefaults : nullptr;
    if (!d)
        return nullptr;
    const char cKey = bIndividually ? 0 : 's';
    const char* pszAfter = AfterHoursPhase() ? GetExchangeAfterHours(d, 12, 0, cKey) : nullptr;
    return pszAfter && *pszAfter ? pszAfter : GetExchangeRoute(d, 12, 0, cKey);
}

void CTradeSettingsPane::SelectDefaultRoute(bool bIndividually)
{
    HWND hRoute = GetDlgItem(ChoiceWnd(), IDC_TS_ROUTE);
    const char* pszDefault = DefaultSpreadRoute(bIndividually);
    tdRouteEntry e;
    bool bUsable = pszDefault && *pszDefault;
    // A hedging default is refused unless the trade mode is 0 or 5 and the strategy has at most
    // one option. A default whose entry cannot be found stays usable here, and the combo's list
    // then decides whether it can be selected.
    if (bUsable && SpreadRouteEntry(&e, pszDefault, RouteAccount().c_str(), nullptr) && IsHedgingRoute(e)) {
        const int nMode = GetTicketTradeMode(this);
        bUsable = (nMode == 0 || nMode == 5) && Summary().nOptions <= 1;
    }
    // Falls back in steps: the default route, then "OSOR" or "OSORS", then the first item. An
    // empty list is left without a selection.
    if (!(bUsable && SelectText(hRoute, pszDefault)) && !SelectText(hRoute, bIndividually ? "OSOR" : "OSORS") &&
        SendMessageA(hRoute, CB_GETCOUNT, 0, 0) > 0)
        SendMessageA(hRoute, CB_SETCURSEL, 0, 0);
}

int CTradeSettingsPane::RouteAccountId()
{
    return g_Kdf.GetAccountId(RouteAccount().c_str(), nullptr, false);
}

// Refills the route combo and picks a route, but does not update the sub-route, order type or
// chamber controls. The callers here run OnRouteChoice afterwards for that. Flag 0x80 leaves out
// the account notice to the legs.
void CTradeSettingsPane::FillRouteChoices(bool bIndividually, int nFlags)
{
    HWND h = ChoiceWnd();
    HWND hRoute = GetDlgItem(h, IDC_TS_ROUTE);
    // Read before the refill, because the chosen text is needed afterwards to restore the
    // selection.
    const std::string kept = ItemText(h, IDC_TS_ROUTE);
    // The legs learn the account, whose routes decide whether "Delta Adj. Hedged" is offered.
    if (!(nFlags & 0x80)) {
        const int nAccount = RouteAccountId();
        if (nAccount < 0) {
            char sz[64];
            snprintf(sz, sizeof sz, "Getting Account ID for Account %.31s", RouteAccount().c_str());
            LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", "TradeSettingWnd", 2590, sz, nAccount);
        } else {
            NotifyTicket(this, TE_ACCOUNT_CHANGED, nAccount, 0);
        }
    }
    if (FillSpreadRoutes(hRoute, bIndividually, DefaultSpreadRoute(bIndividually)) <= 0)
        return;
    // The hedging route among those offered.
    std::string hedge;
    const int n = (int)SendMessageA(hRoute, CB_GETCOUNT, 0, 0);
    // Stops at the first hedging route, so a later one in the list is not considered.
    for (int i = 0; i < n && hedge.empty(); ++i) {
        char sz[ROUTE_TEXT + 1] = "";
        SendMessageA(hRoute, CB_GETLBTEXT, (WPARAM)i, (LPARAM)sz);
        tdRouteEntry e;
        if (SpreadRouteEntry(&e, sz, RouteAccount().c_str(), nullptr) && IsHedgingRoute(e))
            hedge = sz;
    }
    // Trade mode 5 forces the hedging route. In other modes the earlier choice comes back unless
    // it was empty, is no longer listed or was the hedging route itself, and then the default is
    // taken.
    if (GetTicketTradeMode(this) == 5 && !hedge.empty())
        SelectText(hRoute, hedge.c_str());
    else if ((!hedge.empty() && kept == hedge) || kept.empty() || !SelectText(hRoute, kept.c_str()))
        SelectDefaultRoute(bIndividually);
}

// Brings the controls that depend on the route into line with the combo's text, and returns false
// when the route has no entry. Flag 0x20 turns on the check of the option count.
bool CTradeSettingsPane::OnRouteChoice(int nFlags)
{
    HWND h = ChoiceWnd();
    const std::string route = ItemText(h, IDC_TS_ROUTE);
    tdRouteEntry e;
    // Without an entry the dependent lists are emptied and hidden, so nothing from an earlier
    // route stays on offer. m_lastRoute is left as it was.
    if (route.empty() || !SpreadRouteEntry(&e, route.c_str(), RouteAccount().c_str(), nullptr)) {
        for (int nId : {IDC_TS_ORDERTYPE, IDC_TS_EXPIRATION, (int)ID_SUBROUTE})
            SendDlgItemMessageA(h, nId, CB_RESETCONTENT, 0, 0);
        for (int nId : {(int)ID_SUBROUTE, (int)ID_TRIGGER})
            Show(h, nId, false);
        ShowChoiceLabel(ID_STRATEGY_LABEL, false, nullptr);
        ShowChoiceLabel(ID_TRIGGER_LABEL, false, nullptr);
        ShowDisplayQty(nullptr);
        FillChamberCodes(nullptr);
        return false;
    }
    if (IsHedgingRoute(e) && (nFlags & 0x20) && Summary().nOptions > 1) {
        ShowMessageBox(h, "This is a Delta Adj. Equity Hedging Route. Only one Option and one Equity leg are allowed",
                       "Route Error", MB_OK | MB_ICONWARNING);
        // m_lastRoute still names the route before this choice, since it is updated at the end of
        // a successful run.
        if (m_lastRoute.empty() || !SelectText(GetDlgItem(h, IDC_TS_ROUTE), m_lastRoute.c_str()))
            SelectDefaultRoute(GetSendIndividually(this) != 0);
        // The second run passes 0, so the option check is off and the message cannot come up
        // again.
        return OnRouteChoice(0);
    }
    HWND hSub = GetDlgItem(h, ID_SUBROUTE);
    if (RouteHasSubRoutes(e)) {
        // Taken before CB_RESETCONTENT, which also clears the chosen text.
        const std::string keptSub = ItemText(h, ID_SUBROUTE);
        SendMessageA(hSub, CB_RESETCONTENT, 0, 0);
        for (int i = 0; i < MAX_ROUTES && g_aRoutes[i].szName[0]; ++i)
            if (strcmp(g_aRoutes[i].szName, route.c_str()) == 0 && g_aRoutes[i].szSubRoute[0]) {
                const LRESULT k = SendMessageA(hSub, CB_ADDSTRING, 0, (LPARAM)g_aRoutes[i].szSubRoute);
                // The item data is the index into g_aRoutes. It is set at the position
                // CB_ADDSTRING returned, which also holds if the combo sorts its items.
                SendMessageA(hSub, CB_SETITEMDATA, (WPARAM)k, (LPARAM)i);
            }
        const TradeDefaults* d = m_pOwner ? &m_pOwner->m_TradeDefaults : nullptr;
        const char* pszAfterSub = d && AfterHoursPhase() ? GetExchangeAHrsSubRoute(d, 12, 0, 's') : nullptr;
        const char* pszDefaultSub = pszAfterSub && *pszAfterSub ? pszAfterSub : d ? GetExchangeSubRoute(d, 12, 0, 's') : nullptr;
        // The earlier sub-route is kept if the new route has it, then comes the default
        // (after-hours first), then the first item.
        if (!SelectText(hSub, keptSub.c_str()) && !SelectText(hSub, pszDefaultSub) &&
            SendMessageA(hSub, CB_GETCOUNT, 0, 0) > 0)
            SendMessageA(hSub, CB_SETCURSEL, 0, 0);
        char szCaption[ROUTE_TEXT + 1];
        // The precision limits how much of the label is read to ROUTE_TEXT characters. An empty
        // label leaves the caption unchanged.
        snprintf(szCaption, sizeof szCaption, "%.*s", ROUTE_TEXT, RouteStrategyLabel(e));
        ShowChoiceLabel(ID_STRATEGY_LABEL, true, szCaption[0] ? szCaption : nullptr);
        Show(h, ID_SUBROUTE, true);
        // OnSubRouteChoice ends in OnOrderTypeChoice, so both branches refill the order types, the
        // display quantity and the chamber codes.
        OnSubRouteChoice();
    } else {
        SendMessageA(hSub, CB_RESETCONTENT, 0, 0);
        for (int nId : {(int)ID_SUBROUTE, (int)ID_TRIGGER})
            Show(h, nId, false);
        ShowChoiceLabel(ID_STRATEGY_LABEL, false, nullptr);
        ShowChoiceLabel(ID_TRIGGER_LABEL, false, nullptr);
        OnOrderTypeChoice();
    }
    // The owner is told just when the route differs from the last one, not on each refresh.
    // SendMessage returns after the handler has finished, so ev and the entry it points to may
    // live on the stack, but the receiver must not keep the pointers.
    if (route != m_lastRoute) {
        PaneEventRec ev = {ChoiceWnd(), 0, 1754, nFlags, reinterpret_cast<intptr_t>(&e)};
        if (m_hOwnerWnd)
            SendMessageA(m_hOwnerWnd, UM_SPREADCMD, 1754, reinterpret_cast<LPARAM>(&ev));
        m_lastRoute = route;
    }
    return true;
}

void CTradeSettingsPane::RouteComboChanged()
{
    // The layout is reset first because OnRouteChoice may switch it on again for a minimum trigger
    // or for a fourth chamber combo. Layout comes last, when it is settled which controls show.
    SetAlternativeLayout(false);
    OnRouteChoice(0x20);
    if (GetTicketTradeMode(this) == 5)
        NotifyTicket(this, TE_ADD_CASH_LEG, 5, 0);
    OnLegsChanged(0);
    Layout();
}

void CTradeSettingsPane::OnRouteCheck(int nMode)
{
    HWND h = ChoiceWnd();
    tdRouteEntry e;
    const std::string route = ItemText(h, IDC_TS_ROUTE);
    // A hedging route left selected outside trade mode 5 is replaced by the default, and the delta
    // is then worked out again.
    if (GetTicketTradeMode(this) != 5 && !route.empty() &&
        SpreadRouteEntry(&e, route.c_str(), RouteAccount().c_str(), nullptr) && IsHedgingRoute(e)) {
        SelectDefaultRoute(GetSendIndividually(this) != 0);
        OnRouteChoice(0x20);
        NotifyTicket(this, TE_RECALC_DELTA, 0, 0);
    }
    if (nMode == 5) {
        for (int nId : {IDC_TS_EQUITY_PRICE, IDC_TS_EQUITY_PRICE_SPIN, IDC_TS_NET_PRICE, IDC_TS_NET_PRICE_SPIN, IDC_TS_DELTA, IDC_TS_DELTA_SPIN})
            EnableWindow(GetDlgItem(h, nId), FALSE);
        // 0x80 refills the routes without another account notice. It does not contain 0x20, so the
        // OnRouteChoice below skips the option check.
        FillRouteChoices(GetSendIndividually(this) != 0, 0x80);
        OnRouteChoice(0x80);
    }
}

void CTradeSettingsPane::OnAccountEvent(int nCode, int nAccountId)
{
    const bool bIndiv = GetSendIndividually(this) != 0;
    if (nCode == TE_ACCOUNT_LIST) {
        FillAccounts();
        // Being static, the entry is shared by all calls. Here it just receives the probe for
        // route 0 and is not read afterwards.
        static tdRouteEntry s_Entry; // 4,292 bytes: kept off the stack
        const int nAccount = RouteAccountId();
        // The combos are refilled only if the account has an id above 0 and its first route can be
        // read. Otherwise the present choices stay.
        if (nAccount > 0 && g_Kdf.GetRoute(nAccount, &s_Entry, 0) >= 0) {
            FillRouteChoices(bIndiv);
            OnRouteChoice(0);
        }
        return;
    }
    // Only the pane's own account.
    if (nAccountId != RouteAccountId())
        return;
    // TE_ACCOUNT_SET refills the route list. Other codes keep the list and run the same steps as a
    // change made in the combo.
    if (nCode == TE_ACCOUNT_SET) {
        FillRouteChoices(bIndiv);
        OnRouteChoice(0x20);
    } else {
        RouteComboChanged();
    }
}

void CTradeSettingsPane::OnSubRouteChoice()
{
    HWND h = ChoiceWnd();
    tdRouteEntry e;
    const std::string route = ItemText(h, IDC_TS_ROUTE), sub = ItemText(h, ID_SUBROUTE);
    // An empty sub-route is passed as null, which asks for the route whatever its sub-route.
    const bool bEntry = SpreadRouteEntry(&e, route.c_str(), RouteAccount().c_str(), sub.empty() ? nullptr : sub.c_str());
    const bool bTrigger = bEntry && RouteAsksMinTrigger(e);
    Show(h, ID_TRIGGER, bTrigger);
    ShowChoiceLabel(ID_TRIGGER_LABEL, bTrigger, nullptr);
    // The layout is switched on here but not off. RouteComboChanged resets it before a new route
    // is examined.
    if (bTrigger)
        SetAlternativeLayout(true);
    OnOrderTypeChoice();
}

void CTradeSettingsPane::OnOrderTypeChoice()
{
    HWND h = ChoiceWnd();
    // The order types must be filled first, because ShowDisplayQty and FillChamberCodes below both
    // read the chosen one.
    FillSpreadOrderTypes(GetDlgItem(h, IDC_TS_ROUTE), GetDlgItem(h, IDC_TS_ORDERTYPE), GetDlgItem(h, IDC_TS_EXPIRATION), nullptr);
    tdRouteEntry e;
    const std::string route = ItemText(h, IDC_TS_ROUTE), sub = ItemText(h, ID_SUBROUTE);
    // Text in a hidden sub-route combo does not count.
    const bool bSub = IsWindowVisible(GetDlgItem(h, ID_SUBROUTE)) && !sub.empty();
    // The entry of the exact sub-route is preferred, as its masks and codes may differ. The route
    // alone is the second try.
    const bool bEntry = SpreadRouteEntry(&e, route.c_str(), RouteAccount().c_str(), bSub ? sub.c_str() : nullptr) ||
                        SpreadRouteEntry(&e, route.c_str(), RouteAccount().c_str(), nullptr);
    ShowDisplayQty(bEntry ? &e : nullptr);
    FillChamberCodes(bEntry ? &e : nullptr);
    // The legs follow the order type: at market they carry no prices of their own.
    NotifyTicket(this, TE_ORDER_TYPE_STATE, 0, ItemText(h, IDC_TS_ORDERTYPE).find("MKT") != std::string::npos ? 8 : 0);
}

int CTradeSettingsPane::ChosenOrderType()
{
    // The order type is the item's data, not its position in the list. With no selection it is 0.
    const LRESULT sel = SendDlgItemMessageA(ChoiceWnd(), IDC_TS_ORDERTYPE, CB_GETCURSEL, 0, 0);
    return sel == CB_ERR ? 0 : (int)SendDlgItemMessageA(ChoiceWnd(), IDC_TS_ORDERTYPE, CB_GETITEMDATA, (WPARAM)sel, 0);
}

void CTradeSettingsPane::ShowDisplayQty(const tdRouteEntry* e)
{
    HWND h = ChoiceWnd();
    // The display quantity is offered when the route's reserve mask has the bit of the chosen
    // order type. A null entry hides the controls.
    const bool bShow = e && (RouteReserveMask(*e) & RouteBit(ChosenOrderType()));
    for (int nId : {(int)ID_DISPLAY, (int)ID_DISPLAY_SPIN})
        Show(h, nId, bShow);
    ShowChoiceLabel(ID_DISPLAY_LABEL, bShow, nullptr);
    if (!bShow)
        return;
    const TradeDefaults* d = m_pOwner ? &m_pOwner->m_TradeDefaults : nullptr;
    const int n = d ? GetMarketShowSize(d, GetSendIndividually(this) ? 1 : 3) : 0;
    char sz[16];
    // A size of 0 or less shows as "0". The field is rewritten on each call, so choosing an order
    // type replaces a typed quantity.
    snprintf(sz, sizeof sz, n > 0 ? "%i" : "0", n);
    SetDlgItemTextA(h, ID_DISPLAY, sz);
}

void CTradeSettingsPane::FillChamberCodes(const tdRouteEntry* e)
{
    HWND h = ChoiceWnd();
    std::string kept[6];
    for (int k = 0; k < 6; ++k) {
        // The selections are remembered by position, 0 to 5, not by chamber id, before the combos
        // are emptied.
        kept[k] = ItemText(h, ID_FIRST_CHAMBER + k);
        SendDlgItemMessageA(h, ID_FIRST_CHAMBER + k, CB_RESETCONTENT, 0, 0);
    }
    int nUsed = 0;
    bool abDefault[6] = {};
    if (e) {
        const int nType = ChosenOrderType();
        // The type is checked against ROUTE_LIST_ITEMS before it is used as an index. A type
        // outside the range gives no chamber ids.
        const char* pszList = nType >= 0 && nType < ROUTE_LIST_ITEMS ? RouteOptionCodes(*e, nType) : "";
        const int nAccount = g_Kdf.GetAccountId(RouteAccount().c_str(), nullptr, false);
        for (int id : ChamberIds(pszList, strnlen(pszList, ROUTE_TEXT))) {
            int nOpen = -1;
            // The account's records are numbered from 1 and read until a negative result. The walk
            // starts again for each chamber id, and an account id of 0 or less reads nothing.
            for (int i = 1; nAccount > 0; ++i) {
                KDF_ROUTE_REC r;
                memset(&r, 0, sizeof r);
                if (g_Kdf.GetRouteRec(nAccount, &r, i) < 0)
                    break;
                tdDbCodeRec c;
                memcpy(&c, r.abPayload, sizeof c);
                if (c.bCodeType != id)
                    continue;
                char szText[sizeof c.szName + 1];
                snprintf(szText, sizeof szText, "%.*s", (int)sizeof c.szName, c.szName);
                // A record with code number 0 is a heading: it opens the next combo and names its
                // label. The numbered records after it become that combo's items, and numbered
                // ones met before a heading are skipped because nOpen is still -1.
                if (c.wCodeNumber == 0) {
                    // There are six combos, so a heading beyond the sixth ends the walk for this
                    // id.
                    if (nUsed >= 6)
                        break;
                    nOpen = nUsed++;
                    m_aChamberLabels[nOpen].SetText(szText);
                    HWND hc = GetDlgItem(h, ID_FIRST_CHAMBER + nOpen);
                    // The blank first item with data 0 lets the trader choose no code.
                    SendMessageA(hc, CB_SETITEMDATA, (WPARAM)SendMessageA(hc, CB_ADDSTRING, 0, (LPARAM)""), 0);
                    if (nOpen >= 3 && szText[0] && (m_nOwnerType == 470 || m_nOwnerType == 490))
                        SetAlternativeLayout(true);
                } else if (nOpen >= 0) {
                    HWND hc = GetDlgItem(h, ID_FIRST_CHAMBER + nOpen);
                    const LRESULT k = SendMessageA(hc, CB_ADDSTRING, 0, (LPARAM)szText);
                    // The chamber id goes in the high word and the code number in the low word: id
                    // 3 with code 5 is stored as 196613 (0x30005).
                    SendMessageA(hc, CB_SETITEMDATA, (WPARAM)k, (LPARAM)((id << 16) | c.wCodeNumber));
                    if (c.bFlags & DBCODE_DEFAULT) {
                        SendMessageA(hc, CB_SETCURSEL, (WPARAM)k, 0);
                        // Marks the combo so that the loop below does not put the earlier text
                        // over the default.
                        abDefault[nOpen] = true;
                    }
                }
            }
        }
    }
    // Unused combos are hidden and lose their label text. A used one without a default gets back
    // its earlier text if that is still listed.
    for (int k = 0; k < 6; ++k) {
        const bool bUsed = k < nUsed;
        Show(h, ID_FIRST_CHAMBER + k, bUsed);
        m_aChamberLabels[k].Show(bUsed ? SW_SHOW : SW_HIDE);
        if (!bUsed)
            m_aChamberLabels[k].SetText("");
        else if (!abDefault[k])
            SelectText(GetDlgItem(h, ID_FIRST_CHAMBER + k), kept[k].c_str());
    }
}

void CTradeSettingsPane::FillAccounts()
{
    HWND h = ChoiceWnd();
    HWND hBox = GetDlgItem(h, IDC_TS_ACCOUNT);
    const bool bSeveral = LoginMayTradeSeveralAccounts();
    Show(h, IDC_TS_ACCOUNT, bSeveral);
    ShowChoiceLabel(1127, bSeveral, nullptr);
    // A login with one account keeps the box hidden and unfilled.
    if (!bSeveral || !hBox)
        return;
    const std::string kept = ItemText(h, IDC_TS_ACCOUNT);
    SendMessageA(hBox, CB_RESETCONTENT, 0, 0);
    // Both host functions may be absent, and the list then counts as empty. The first entry that
    // cannot be read ends the walk.
    for (int i = 0, n = g_Host.pfnAccountCount ? g_Host.pfnAccountCount() : 0; i < n && g_Host.pfnAccountEntry; ++i) {
        const char* psz = nullptr;
        unsigned char bActive = 0, bFlags = 0;
        if (!g_Host.pfnAccountEntry(i, &psz, &bActive, &bFlags))
            break;
        char sz[16];
        snprintf(sz, sizeof sz, "%.15s", psz ? psz : "");
        // Accounts that are not tradable and names already listed are left out.
        if (sz[0] && IsAccountTradable(sz, false) && SendMessageA(hBox, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)sz) == CB_ERR)
            SendMessageA(hBox, CB_ADDSTRING, 0, (LPARAM)sz);
    }
    const char* pszLogin = GetLoginAccount() ? GetLoginAccount() : "";
    // The login account is added even if the host did not list it or it failed the test above, so
    // the fallback below finds it.
    if (*pszLogin && SendMessageA(hBox, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)pszLogin) == CB_ERR)
        SendMessageA(hBox, CB_ADDSTRING, 0, (LPARAM)pszLogin);
    if (!SelectText(hBox, kept.c_str()))
        SelectText(hBox, pszLogin);
}
