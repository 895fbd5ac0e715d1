/*
 * Keeps an order ticket's controls in step with its symbol, route, sub-route and order type.
 * SetupTicketFieldsForOrderType finds the window's data and symbol and passes a set of mode bits
 * to RunSteps, where a route step leads on to the sub-route and order-type steps, and an
 * order-type step to the display and price steps. Each step picks from the route entry by the
 * order type's bit, fills lists, and enables or relabels fields; the entry comes from the route
 * table or from the window's trade-in copy. The window's tdLevel2Data carries the price, type and
 * caption flags between calls, and two static maps keyed by window handle spare refills and
 * repeated steps that would change nothing. Other functions read the option lists into an order
 * form, take clicks on quote rows, and restore the choices of a spawned order.
 */
#include "level2/TicketFields.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "WinTbl.h"
#include "defaults/TdLookups.h"
#include "defaults/TradeDefaults.h"
#include "feed/Feed.h"
#include "level2/Level2Data.h"
#include "level2/Level2QuoteFields.h"
#include "level2/Level2Ticket.h"
#include "level2/Level2Utils.h"
#include "level2/Level2Window.h"
#include "level2/OrderTypes.h"
#include "level2/TicketState.h"
#include "links/AccountDb.h"
#include "links/Kdf.h"
#include "orders/StoreRouteRecs.h"
#include "orders/TradeRecords.h"
#include "toolkit/ChildItems.h"
#include "toolkit/EventLog.h"
#include "toolkit/ToolkitHost.h"
#include "../../resources/level2_ids.h"

namespace {

int InstallType() { return g_Host.nInstallType; }

void FormatSymbolPrice(int nSymbol, double dValue, char* pszOut, size_t cb) { FormatTicketPrice(nSymbol, dValue, pszOut, cb); }

bool InSet(int n, std::initializer_list<int> set)
{
    for (int v : set)
        if (n == v)
            return true;
    return false;
}

HWND Item(HWND hWnd, int nId) { return FindChildItem(hWnd, nId); }
// A control enabled or shown only when it is not so already; Show answers whether it changed.
void Enable(HWND hWnd, int nId, bool b)
{
    HWND h = Item(hWnd, nId);
    // IsWindowEnabled answers any nonzero value for true, so it is brought to a bool before it is
    // compared with b.
    if (h && (IsWindowEnabled(h) != FALSE) != b)
        EnableWindow(h, b);
}
bool Show(HWND hWnd, int nId, bool b)
{
    HWND h = Item(hWnd, nId);
    // The control's own style bit is read because IsWindowVisible also answers false while a
    // parent is hidden, which would make a control that is set to show look hidden.
    if (!h || ((GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE) != 0) == b)
        return false;
    ShowWindow(h, b ? SW_SHOW : SW_HIDE);
    return true;
}
bool Checked(HWND hWnd, int nId) { return IsChildItemChecked(hWnd, nId) == BST_CHECKED; }
void Check(HWND hWnd, int nId, bool b) { CheckChildItem(hWnd, nId, b ? BST_CHECKED : BST_UNCHECKED); }

// ---- combo boxes ----
void ComboReset(HWND hWnd, int nId) { SendChildItemMessage(hWnd, nId, CB_RESETCONTENT, 0, 0); }
int ComboAdd(HWND hWnd, int nId, const char* psz, LPARAM lData = 0)
{
    int n = (int)SendChildItemMessage(hWnd, nId, CB_ADDSTRING, 0, (LPARAM)psz);
    // A failed add answers a negative code, which must not be used as an item index.
    if (n >= 0)
        SendChildItemMessage(hWnd, nId, CB_SETITEMDATA, n, lData);
    return n;
}
int ComboCount(HWND hWnd, int nId) { return (int)SendChildItemMessage(hWnd, nId, CB_GETCOUNT, 0, 0); }
// The selection set, or left alone where it already is.
void ComboSelect(HWND hWnd, int nId, int n)
{
    HWND h = FindChildItem(hWnd, nId);
    // An n of -1 clears the selection, as CB_SETCURSEL does; a missing control is passed over.
    if (h && SendComboReadMessage(h, CB_GETCURSEL, 0, 0) != n)
        SendMessageA(h, CB_SETCURSEL, n, 0);
}

// The items a list box of the ticket is to hold, put in at Done only when they differ from
// those it was last given: refilling a list with what it holds empties it, draws it and fills
// it again for nothing. Add answers the index the item has in the list (the lists are unsorted;
// a sorted one is filled as it goes).
class ListFill {
public:
    ListFill(HWND hWnd, int nId) : m_h(FindChildItem(hWnd, nId))
    {
        // A sorted box chooses each item's place itself, so an index is known only once the item
        // is really in it. That is why such a box is emptied here and filled by Add, with no
        // comparison against its last fill.
        m_bSorted = m_h && (GetWindowLongA(m_h, GWL_STYLE) & CBS_SORT);
        if (m_bSorted)
            SendMessageA(m_h, CB_RESETCONTENT, 0, 0);
    }
    // The destructor writes to the control, so a copy would put its own items into the same box a
    // second time.
    ListFill(const ListFill&) = delete;
    ListFill& operator=(const ListFill&) = delete;
    // A caller that needs no answer can let the scope end. Any selection has to be set after Done
    // or after that scope, because a refill empties the box and drops the selection with it.
    ~ListFill() { Done(); }
    int Add(const char* psz, LPARAM lData = 0)
    {
        if (!m_h)
            return -1;
        if (m_bSorted) {
            int n = (int)SendMessageA(m_h, CB_ADDSTRING, 0, (LPARAM)psz);
            if (n >= 0)
                SendMessageA(m_h, CB_SETITEMDATA, n, lData);
            return n;
        }
        m_items.push_back({psz, lData});
        return (int)m_items.size() - 1;
    }
    // True when the list was filled again.
    bool Done()
    {
        // A sorted box counts as refilled on every call, a missing control as unchanged. For an
        // unsorted box a second call, such as the destructor's after an explicit Done, does
        // nothing and answers false.
        if (!m_h || m_bSorted || m_bDone)
            return m_bSorted;
        m_bDone = true;
        // One 64-bit number stands for the whole list, built by an XOR and a multiplication for
        // each character, so the map need not keep the texts themselves.
        uint64_t uSig = 1469598103934665603ull;
        for (const Item& i : m_items) {
            for (char c : i.text)
                uSig = (uSig ^ (unsigned char)c) * 1099511628211ull;
            // 0x100 lies above any character value and so marks the end of a text: the items "AB",
            // "C" give another sequence than "A", "BC".
            uSig = (uSig ^ 0x100u) * 1099511628211ull;
            uSig = (uSig ^ (uint64_t)(uint32_t)i.lData) * 1099511628211ull;
        }
        auto it = Filled().find(m_h);
        // The count is asked of the control itself, so a box that was emptied elsewhere is filled
        // again although its number still matches. The same test covers a new control that
        // received the handle of a destroyed one, since its list starts empty.
        if (it != Filled().end() && it->second == uSig && ComboCountOf(m_h) == (int)m_items.size())
            return false;
        SendMessageA(m_h, CB_RESETCONTENT, 0, 0);
        for (const Item& i : m_items) {
            int n = (int)SendMessageA(m_h, CB_ADDSTRING, 0, (LPARAM)i.text.c_str());
            if (n >= 0)
                SendMessageA(m_h, CB_SETITEMDATA, n, i.lData);
        }
        Filled()[m_h] = uSig;
        return true;
    }

private:
    struct Item {
        std::string text;
        LPARAM lData;
    };
    static int ComboCountOf(HWND h) { return (int)SendComboReadMessage(h, CB_GETCOUNT, 0, 0); }
    // What each list was last given (a list another hand empties or fills reads its count apart).
    static std::unordered_map<HWND, uint64_t>& Filled()
    {
        // Shared by every ListFill, since each object lives for one fill only. An entry stays
        // after its window is gone; the count test in Done guards its later use.
        static std::unordered_map<HWND, uint64_t> s_filled;
        return s_filled;
    }
    HWND m_h;
    bool m_bSorted = false, m_bDone = false;
    std::vector<Item> m_items;
};
std::string ComboItem(HWND hWnd, int nId, int n)
{
    LRESULT cch = SendChildItemMessage(hWnd, nId, CB_GETLBTEXTLEN, n, 0);
    // CB_GETLBTEXT takes no buffer size, so the length has to be checked first: 255 characters and
    // the terminator just fill sz. A longer text, or an index outside the list, reads as empty.
    if (cch < 0 || cch > 255)
        return "";
    char sz[256] = "";
    SendChildItemMessage(hWnd, nId, CB_GETLBTEXT, n, (LPARAM)sz);
    return sz;
}
// The selected item's text; pnSel takes the selection as CB_GETCURSEL answered it.
std::string ComboSelText(HWND hWnd, int nId, int* pnSel = nullptr)
{
    int n = (int)SendChildItemMessage(hWnd, nId, CB_GETCURSEL, 0, 0);
    if (pnSel)
        *pnSel = n;
    return n < 0 ? "" : ComboItem(hWnd, nId, n);
}
// The entry equal to the text, letter case ignored; -1 when none.
int ComboFindNoCase(HWND hWnd, int nId, const char* psz)
{
    int n = ComboCount(hWnd, nId);
    for (int i = 0; i < n; ++i)
        if (lstrcmpiA(ComboItem(hWnd, nId, i).c_str(), psz) == 0)
            return i;
    return -1;
}

// Stops at ROUTE_TEXT characters, so a route name that fills its field with no terminator does not
// run on into the next field.
std::string Name(const char* psz) { return std::string(psz, strnlen(psz, ROUTE_TEXT)); }

void SetItemText(HWND hWnd, int nId, const char* psz) { SetTicketFieldText(hWnd, nId, psz); }

std::string ItemText(HWND hWnd, int nId)
{
    char sz[256] = "";
    GetChildItemText(hWnd, nId, sz, sizeof sz);
    return sz;
}

// Re-lays the window out at its present size.
void Relayout(HWND hWnd)
{
    RECT rc;
    GetClientRect(hWnd, &rc);
    // The message is sent, not posted, so the controls have been placed by the time this returns
    // and the steps after it see the new layout.
    SendMessageA(hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.right, rc.bottom));
}

int SymbolOfWindow(HWND hWnd, tdLevel2Data* d)
{
    // The symbol box decides, not the stored data: its trimmed text is compared with the stored
    // symbol, and another text is subscribed in capitals. An empty box or a failed subscription
    // answers 0, which the callers treat as no symbol.
    char sz[40] = "";
    GetChildItemText(hWnd, IDC_L2_SYMBOL, sz, 32);
    TrimLeft(sz);
    TrimRight(sz);
    if (!sz[0])
        return 0;
    // The stored index is reused when the text still names the same symbol, so an ordinary step
    // makes no subscription call.
    if (d && d->nSymbolIndex > 0 && lstrcmpiA(sz, d->szSymbol) == 0)
        return d->nSymbolIndex;
    CharUpperA(sz);
    int n = SubscribeSymbol(sz);
    return n > 0 ? n : 0;
}

// Answers 0 for an index outside the symbol range and while QExt is null, so callers can compare
// the kind without testing the index first.
int ProductKind(int nSymbol) { return IsSymbolIndex(nSymbol) && QExt ? QExt[nSymbol].eProductType : 0; }
bool IsOptionKind(int nKind) { return nKind == PRODUCTTYPE_OPTION || nKind == PRODUCTTYPE_OPTIONSPREAD; }

// The route entries the ticket reads: the window's trade-in copy or the route table.
struct RouteSource {
    const tdRouteEntry* p = g_aRoutes;
    int n = MAX_ROUTES;
    bool bTradeIn = false;
    // An empty name marks an unused entry, so such an index answers null just as one outside the
    // range does.
    const tdRouteEntry* At(int i) const { return i >= 0 && i < n && p[i].szName[0] ? &p[i] : nullptr; }
};

RouteSource SourceOf(HWND hWnd)
{
    RouteSource s;
    const tdLevel2Data* d = Level2DataOf(hWnd);
    if (d && d->szTradeInAccount[0]) {
        s.p = d->pTradeInRoutes;
        // A trade-in account without its route copy gets a length of 0. Nothing is then found for
        // it, where a fall back to g_aRoutes would show the login account's routes.
        s.n = d->pTradeInRoutes ? d->nTradeInRoutes : 0;
        s.bTradeIn = true;
    }
    return s;
}

int FindIn(const RouteSource& s, const char* pszRoute, const char* pszSub)
{
    if (!pszRoute || !*pszRoute)
        return -1;
    // The search ends at the first empty name. With no sub-route given, the first entry of the
    // route is the answer: if entries 3 and 4 are both "R" with sub-routes "x" and "y", "R" alone
    // gives 3 and "R" with "y" gives 4.
    for (int i = 0; i < s.n && s.p[i].szName[0]; ++i) {
        if (strncmp(s.p[i].szName, pszRoute, ROUTE_TEXT) != 0)
            continue;
        if (pszSub && *pszSub && strncmp(RouteSubRouteName(s.p[i]), pszSub, ROUTE_TEXT) != 0)
            continue;
        return i;
    }
    return -1;
}

int OrderTypeIndex(const tdRouteEntry& e, const std::string& text) { return TicketOrderTypeIndex(e, text); }

// The hidden "set-up" state of one call.
struct Setup {
    HWND hWnd;
    tdLevel2Data* d;
    int nSymbol;
    // Grows while RunSteps works: a finished step adds the bits of the steps that must follow it.
    unsigned uMode;
    RouteSource src;
};

// Offers the routes that suit the symbol's product kind and exchange. Each list item carries the
// route's index in g_aRoutes, because the filters make list positions differ from table positions.
void FillRouteList(HWND hWnd, int nSymbol)
{
    ComboReset(hWnd, IDC_L2_ROUTE);
    int nKind = ProductKind(nSymbol);
    const tdQBufRec* q = IsSymbolIndex(nSymbol) ? &QBuf[nSymbol] : nullptr;
    for (int i = 0; i < MAX_ROUTES && g_aRoutes[i].szName[0]; ++i) {
        const tdRouteEntry& e = g_aRoutes[i];
        // RunSteps leaves out entries with the same bit when it lists a route's further
        // sub-routes.
        if (RouteSecondFlagByte(e) & 0x02)
            continue;
        std::string name = Name(e.szName);
        // A route with sub-routes has several entries under one name, and the name is offered
        // once. The test looks at names already in the list, so when a route's first entry was
        // filtered out, a later one can still bring the name in.
        if ((RouteSubRouteName(e)[0] || RouteSubRouteLayout(e)[0]) && ComboFindNoCase(hWnd, IDC_L2_ROUTE, name.c_str()) >= 0)
            continue;
        uint8_t f = RouteFlagByte(e);
        bool bList;
        if (IsOptionKind(nKind)) {
            bList = (f & 0x01) != 0;
        } else if (nKind == PRODUCTTYPE_EQUITY) {
            bList = TestRouteFlags(i, nullptr);
        } else {
            // Without a quote record the exchange counts as 0, which is none of the values tested
            // below, so the route is listed.
            int t = q ? (uint8_t)q->cExchange : 0;
            if (t == 16 || t == 19 || t == 28)
                bList = (f & 0x10) != 0;
            else if (t == 17)
                bList = (f & 0x08) && q && (q->cRegion == 't' || q->cRegion == 'k');
            else
                bList = true;
        }
        if (bList)
            ComboAdd(hWnd, IDC_L2_ROUTE, name.c_str(), i);
    }
    if (IsOptionKind(nKind)) {
        ComboReset(hWnd, IDC_L2_OPTION_EXCHANGE);
        ComboSelect(hWnd, IDC_L2_OPTION_EXCHANGE, 0);
    }
    // CB_SETCURSEL sends no selection-change notice to the parent, so the caller adds the
    // TICKET_ROUTE bit itself to have the fields built for the new route.
    ComboSelect(hWnd, IDC_L2_ROUTE, 0);
}

// Whether the selective boxes go hidden (rather than the layout's region 7).
bool HidesSelectiveBoxes(HWND hWnd, const tdLevel2Data* d)
{
    int t = InstallType();
    bool bFirm = InSet(t, {125, 137, 140});
    // For the three installation types above, the window's style alone decides and a strategy box
    // plays no part; for the others it is the other way round. Without window data those three
    // types answer false.
    return (bFirm && d && d->Options.wStyle == 10) || (!bFirm && TicketOffersSubRoutes(hWnd));
}

void HideSelectiveBoxes(HWND hWnd)
{
    for (int j = 0; j < kSelectiveRouteBoxes; ++j) {
        Enable(hWnd, kSelectiveRouteFirst + j, false);
        Show(hWnd, kSelectiveRouteFirst + j, false);
    }
}

// The stop and trigger fields take turns, so one call switches both groups. The choice is also
// kept in bTriggerShown, because PlaceTicketFieldsByRoute must know later which pair belongs in
// the shared place.
void ShowStopOrTrigger(HWND hWnd, bool bTrigger)
{
    if (tdLevel2Data* d = Level2DataOf(hWnd))
        d->bTriggerShown = bTrigger;
    Show(hWnd, IDC_L2_TRIGGER, bTrigger);
    Show(hWnd, IDC_L2_TRIGGER_LABEL, bTrigger);
    Show(hWnd, IDC_L2_STOP_PRICE, !bTrigger);
    Show(hWnd, IDC_L2_STOP_LABEL, !bTrigger);
    Show(hWnd, IDC_L2_STOP_SPIN, !bTrigger);
}

// The type kept in the hidden value "OrdType" wins when the route offers it, then the route's
// default, then the first item. The name is looked up in this route's own entry, since the same
// type may have another index in another route.
void FillOrderTypeList(HWND hWnd, tdLevel2Data* d, const tdRouteEntry& e)
{
    char szRemembered[64] = "";
    GetHiddenValue(hWnd, "OrdType", szRemembered, sizeof szRemembered);
    int nChoice = 0;
    {
        // The inner block ends the ListFill, and so fills the box, before SetTicketOrderType
        // selects in it. No type is skipped here, so in an unsorted box the entry index is also
        // the list index.
        ListFill list(hWnd, IDC_L2_ORDER_TYPE);
        for (int i = 0; i < ROUTE_LIST_ITEMS && e.aszOrderTypes[i][0]; ++i) {
            list.Add(Name(e.aszOrderTypes[i]).c_str(), i);
            if (i == RouteDefaultOrderType(e))
                nChoice = i;
        }
    }
    if (szRemembered[0]) {
        int n = OrderTypeIndex(e, szRemembered);
        if (n >= 0)
            nChoice = n;
    }
    SetTicketOrderType(hWnd, d, nullptr, nChoice, false);
}

// Lists the volume types whose mask holds the order type's bit and chooses the remembered one,
// else the route's default, else the first.
void FillVolumeTypes(HWND hWnd, const tdRouteEntry& e, unsigned uBit)
{
    ListFill list(hWnd, IDC_L2_VOLUME_TYPE);
    // Bid/Offer is enabled for every type here; OrderTypeChanged must therefore run this first and
    // disable it afterwards for a market or no-limit order.
    Enable(hWnd, IDC_L2_BIDOFFER, true);
    char szRemembered[64] = "";
    GetHiddenValue(hWnd, "VolType", szRemembered, sizeof szRemembered);
    int nChoice = -1, nRemembered = -1;
    for (int i = 0; i < ROUTE_LIST_ITEMS && e.aszVolumeTypes[i][0]; ++i) {
        if (!((uint32_t)e.anVolumeTypeMasks[i] & uBit))
            continue;
        std::string name = Name(e.aszVolumeTypes[i]);
        // The list index n falls behind the entry index i as soon as a type is skipped: if the
        // second of three types lacks the bit, the third has i = 2 and n = 1. The selection needs
        // n, while the item value keeps i.
        int n = list.Add(name.c_str(), i);
        if (i == RouteDefaultVolumeType(e))
            nChoice = n;
        if (szRemembered[0] && name == szRemembered)
            nRemembered = n;
    }
    if (nRemembered >= 0)
        nChoice = nRemembered;
    // The box has to be filled before the selection is set, because a refill would drop it.
    list.Done();
    ComboSelect(hWnd, IDC_L2_VOLUME_TYPE, nChoice >= 0 ? nChoice : 0);
}

// Lists the expirations allowed for the order type and chooses one from four sources: the hidden
// value "Exp", the trade default for the symbol's exchange, "Day+", and the route's default.
void FillTimeInForce(HWND hWnd, tdLevel2Data* d, int nSymbol, const tdRouteEntry& e, unsigned uBit)
{
    char szWanted[64] = "";
    GetHiddenValue(hWnd, "Exp", szWanted, sizeof szWanted);
    // The exchange default is looked up only when the ticket remembers no expiration. The flag
    // keeps the two apart, since both end up in szWanted but rank differently below.
    bool bRemembered = szWanted[0] != 0;
    if (!bRemembered && IsSymbolIndex(nSymbol)) {
        const tdQBufRec& q = QBuf[nSymbol];
        const char* psz = GetExchangeExpiration(&d->Defaults, (uint8_t)q.cExchange, q.cRegion, q.ListingEx);
        if (psz && strcmp(psz, "No Selection") != 0)
            lstrcpynA(szWanted, psz, sizeof szWanted);
    }
    bool bDayPlusWanted = (d->Defaults.Flat.bOrderOptions & 0x04) && g_nMarketHoursState != 0;
    ListFill list(hWnd, IDC_L2_TIF);
    int nDefault = -1, nMatched = -1, nDayPlus = -1, nListed = 0;
    for (int i = 0; i < ROUTE_LIST_ITEMS && e.aszExpirations[i][0] && nListed < 32; ++i) {
        if (!((uint32_t)e.anExpirationMasks[i] & uBit))
            continue;
        std::string name = Name(e.aszExpirations[i]);
        int n = list.Add(name.c_str(), i);
        ++nListed;
        if (i == RouteDefaultExpiration(e))
            nDefault = n;
        // The first match is kept, so a name listed twice selects its earlier item.
        if (szWanted[0] && name == szWanted && nMatched < 0)
            nMatched = n;
        if (bDayPlusWanted && name == "Day+")
            nDayPlus = n;
    }
    int nChoice;
    // A remembered choice outranks "Day+" except after a symbol reset, and an exchange default
    // ranks below it. With "Day" remembered, "Day" and "Day+" listed and "Day+" wanted, the choice
    // is index 0; with bSymbolReset set it is index 1.
    if (bRemembered && nMatched >= 0 && !d->bSymbolReset)
        nChoice = nMatched;
    else if (nDayPlus >= 0)
        nChoice = nDayPlus;
    else if (nMatched >= 0)
        nChoice = nMatched;
    else
        nChoice = nDefault >= 0 ? nDefault : 0;
    list.Done();
    ComboSelect(hWnd, IDC_L2_TIF, nChoice);
    // After a symbol reset the new choice replaces the remembered one, so the next fill starts
    // from what the box now shows and not from the previous symbol's value.
    if (d->bSymbolReset) {
        std::string chosen = ComboSelText(hWnd, IDC_L2_TIF);
        SetHiddenValue(hWnd, "Exp", chosen.c_str());
        LogEvent("%s Change Expiration (From RESET) %ld", chosen.c_str(), (long)(intptr_t)hWnd);
    }
}

// Enables the reserve fields when the entry's reserve mask holds the order type's bit, and gives
// the size labels their wording. With a reserve ticked, the volume box holds the part that is
// shown, which is why its label can read "Show".
void SetReserveFields(HWND hWnd, const tdRouteEntry& e, unsigned uBit, const std::string& orderType)
{
    int t = InstallType();
    bool bWide = KeepsVolumeInstallType(t);
    if (RouteReserveMask(e) & uBit) {
        // Installation type 6 ticks the reserve whenever the order type permits it; elsewhere the
        // user's tick is kept and decides whether the amount can be edited.
        if (t == 6) {
            Enable(hWnd, IDC_L2_RESERVE_CHECK, true);
            Check(hWnd, IDC_L2_RESERVE_CHECK, true);
            Enable(hWnd, IDC_L2_RESERVE, true);
        } else {
            Enable(hWnd, IDC_L2_RESERVE_CHECK, true);
            bool b = Checked(hWnd, IDC_L2_RESERVE_CHECK);
            Enable(hWnd, IDC_L2_RESERVE, b);
            if (!bWide)
                SetItemText(hWnd, IDC_L2_VOLUME_LABEL, b ? "Show" : "Volume");
        }
        // This type is a reserve order by itself, so the tick is set whatever stood there before.
        if (orderType == "RESERVE") {
            Enable(hWnd, IDC_L2_RESERVE_CHECK, true);
            Check(hWnd, IDC_L2_RESERVE_CHECK, true);
            Enable(hWnd, IDC_L2_RESERVE, true);
        }
        Enable(hWnd, IDC_L2_RANDOM_RESERVE, (RouteRandomReserveMask(e) & uBit) != 0);
    } else {
        // The tick and the amount are left as they are, only out of reach. Unless a reset clears
        // them, a later type that permits a reserve finds them again.
        Enable(hWnd, IDC_L2_RESERVE_CHECK, false);
        Enable(hWnd, IDC_L2_RESERVE, false);
        Enable(hWnd, IDC_L2_RANDOM_RESERVE, false);
        if (t == 3) {
            SetItemText(hWnd, IDC_L2_RESERVE_LABEL, "Display Qty");
            SetItemText(hWnd, IDC_L2_VOLUME_LABEL, "Size");
        }
        if (!bWide)
            SetItemText(hWnd, IDC_L2_VOLUME_LABEL, "Volume");
    }
    // Comes last because these installation types replace whichever labels the branches above have
    // set.
    if (IsDisplaySizeInstallType(t)) {
        SetItemText(hWnd, IDC_L2_RESERVE_LABEL, "Display Qty");
        SetItemText(hWnd, IDC_L2_VOLUME_LABEL, "Size");
    }
}

// Step 1 of an order-type change with the reset bit: the fields go back to the trade defaults.
void ResetToDefaults(HWND hWnd, tdLevel2Data* d)
{
    const tdTradeDefaultsFlat& f = d->Defaults.Flat;
    int t = InstallType();
    // The trade defaults decide between two states: a ticked reserve with the default shown size,
    // or an empty and unticked one. Fields set here may be changed again by the rest of
    // OrderTypeChanged, which runs after this.
    if (f.wReserve) {
        Check(hWnd, IDC_L2_RESERVE_CHECK, true);
        char szShow[20] = "";
        lstrcpynA(szShow, f.szSizeShow, sizeof szShow);
        if (t == 1 || t == 6) {
            SetItemText(hWnd, IDC_L2_RESERVE, szShow);
        } else if (IsDisplaySizeInstallType(t)) {
            // atol answers 0 for an empty text as for "0", so both are shown as "Full".
            SetItemText(hWnd, IDC_L2_RESERVE, atol(szShow) == 0 ? "Full" : szShow);
        } else {
            // The order matters: the whole volume moves to the reserve box before the shown size
            // overwrites it. A volume of 1000 and a shown size of 100 end as reserve 1000 and
            // volume 100; the other way round, both boxes would hold 100.
            SetItemText(hWnd, IDC_L2_RESERVE, ItemText(hWnd, IDC_L2_VOLUME).c_str());
            SetItemText(hWnd, IDC_L2_VOLUME, szShow);
        }
    } else {
        SetItemText(hWnd, IDC_L2_RESERVE, "");
        Check(hWnd, IDC_L2_RESERVE_CHECK, false);
    }
    if (f.wPrefMmid && AccountAllowsMMIDPref(g_szLoginAccount)) {
        Check(hWnd, IDC_L2_PREF_CHECK, true);
    } else {
        SetItemText(hWnd, IDC_L2_PREF_MMID, "");
        Check(hWnd, IDC_L2_PREF_CHECK, false);
    }
    SetItemText(hWnd, IDC_L2_STOP_PRICE, "");
    if (t != 1)
        SetItemText(hWnd, IDC_L2_PRICE_LABEL, "Price");
    SetTicketPrice(hWnd, d, "", d->nSymbolIndex, 0);
    // Switched off together with the price; OrderTypeChanged sets it once more from wBidOffer
    // after the lists are filled.
    SetBidOfferOption(hWnd, d, false);
}

// When the default mode is not allowed for this order type, it is never met in the loop and the
// first listed mode is selected.
void FillDisplayModes(HWND hWnd, const tdRouteEntry& e, unsigned uBit)
{
    ListFill list(hWnd, IDC_L2_DISP_LIST);
    int nChoice = 0;
    for (int i = 0; i < ROUTE_LIST_ITEMS && RouteDisplayMode(e, i)[0]; ++i) {
        if (!(RouteDisplayModeMask(e, i) & uBit))
            continue;
        int n = list.Add(Name(RouteDisplayMode(e, i)).c_str(), i);
        if (i == RouteDefaultDisplayMode(e))
            nChoice = n;
    }
    list.Done();
    ComboSelect(hWnd, IDC_L2_DISP_LIST, nChoice);
}

// Rebuilds all that depends on the order type, for a route entry that RunSteps has already
// settled. The order-type box must hold its final selection, since the type is read from it. The
// order of the calls counts: FillVolumeTypes enables Bid/Offer before it may be disabled, and the
// ticks set here are what the price step in RunSteps reads.
void OrderTypeChanged(const Setup& s, int nRoute, const tdRouteEntry& e)
{
    HWND hWnd = s.hWnd;
    tdLevel2Data* d = s.d;
    std::string type = ComboSelText(hWnd, IDC_L2_ORDER_TYPE);
    int nType = OrderTypeIndex(e, type);
    if (nType < 0)
        nType = 0;
    // OrderTypeMemoryEffects repeats the writes to the window's data made in this function, in the
    // same order. A new one added here has to be added there too, or a skipped step would leave it
    // out.
    lstrcpynA(d->Quote.szOrderType, type.c_str(), 32);
    d->Quote.bOrderTypeFlag = 0;
    d->wOrderTypeIndex = d->wCaptionClass = 0xFFFF;
    d->bBuyCaptionDirty = d->bSellCaptionDirty = 1;
    // One bit stands for the order type in every mask of the route entry; a type the route does
    // not know falls back to the bit of its first type.
    unsigned uBit = RouteBit(nType);
    if (s.uMode & TICKET_RESET)
        ResetToDefaults(hWnd, d);
    FillVolumeTypes(hWnd, e, uBit);
    FillTimeInForce(hWnd, d, s.nSymbol, e, uBit);
    SetReserveFields(hWnd, e, uBit, type);
    // The route must permit it for this type and so must the account, which is the trade-in
    // account when the window has one.
    bool bPref = (RoutePrefMmidMask(e) & uBit) && AccountAllowsForOrder(g_szLoginAccount, hWnd, ACCOUNT_ALLOWS_MMID_PREF);
    Enable(hWnd, IDC_L2_PREF_CHECK, bPref);
    Enable(hWnd, IDC_L2_PREF_MMID, bPref && Checked(hWnd, IDC_L2_PREF_CHECK));
    SetStopFieldLabel(hWnd, nRoute);
    if (RouteNoLimitMask(e) & uBit) {
        Enable(hWnd, IDC_L2_NO_LIMIT, true);
    } else {
        // The tick is cleared as well as disabled, because the test below and the price step read
        // the tick alone and would otherwise take the order as one without a limit.
        Check(hWnd, IDC_L2_NO_LIMIT, false);
        Enable(hWnd, IDC_L2_NO_LIMIT, false);
    }
    // Only the disabling is done here. The price box is enabled again by the price step, and
    // Bid/Offer by FillVolumeTypes on the next change of type.
    if (IsMarketOrderType(type.c_str()) || Checked(hWnd, IDC_L2_NO_LIMIT)) {
        Enable(hWnd, IDC_L2_PRICE, false);
        Enable(hWnd, IDC_L2_BIDOFFER, false);
    }
    if (InstallType() != 1)
        SetItemText(hWnd, IDC_L2_PRICE_LABEL,
                        type == "Stop-Lmt" || type == "E-Stop-Lmt" ? "Limit Price" : "Price");
    SetBidOfferOption(hWnd, d, d->Defaults.Flat.wBidOffer != 0);
    SetShortOption(hWnd, d, d->Defaults.Flat.wShort != 0);
    FillDisplayModes(hWnd, e, uBit);
    // With the reset bit the fourth argument is true, and FillCodeLists then does not note the old
    // selections, so the option lists return to their defaults.
    FillRouteOptionLists(hWnd, nRoute, nType, (s.uMode & TICKET_RESET) != 0, true);
}

// ---- an order-type step whose result is in place ----
//
// Everything an order-type step (no route change) reads or writes, as it stands: the memory it
// reads (the symbol's quote fields, the trade defaults, the route entry, the account's option
// codes, the installation, the market hours, the login) and the ticket's controls (lists'
// selections and counts, texts, ticks, enabled and shown states). A step that left this state
// as it found it is a fixed point: run again from the same state it changes no control, so only
// its memory effects are made.
struct StepState {
    // Values are told apart by position alone, so ReadStepState has to push the same number of
    // them in the same order on each call; an absent control gets a placeholder for this reason.
    std::vector<int32_t> numbers;
    std::string texts, bytes;
    bool operator==(const StepState& o) const { return numbers == o.numbers && texts == o.texts && bytes == o.bytes; }
};

// A record's bytes as they are (compared whole).
void AddBytes(StepState& st, const void* p, size_t n)
{
    // Padding between fields is compared too. A difference there costs no more than a full step,
    // since unequal states are simply worked through again.
    st.bytes.append(static_cast<const char*>(p), n);
}

// The ticket's controls a step's state is read from, each with what is read of it: a list's
// count and selection, a text, a tick, the enabled and shown state.
enum : uint8_t { kReadList = 1, kReadText = 2, kReadTick = 4, kReadState = 8 };
struct StepControl {
    int nId;
    uint8_t uRead;
};
// A control that the order-type step comes to read or write must be listed here with what is read
// of it. If it is left out, a change to it goes unnoticed and the step is skipped although it has
// work to do.
const StepControl kStepControls[] = {
    {IDC_L2_ROUTE, kReadList}, {IDC_L2_ORDER_TYPE, kReadList}, {IDC_L2_VOLUME_TYPE, kReadList},
    {IDC_L2_TIF, kReadList}, {IDC_L2_DISP_LIST, kReadList},
    {IDC_L2_OPTION_LIST1, kReadList | kReadState}, {IDC_L2_OPTION_LIST2, kReadList | kReadState},
    {IDC_L2_OPTION_LIST3, kReadList | kReadState}, {IDC_L2_OPTION_LIST4, kReadList | kReadState},
    {IDC_L2_OPTION_LIST5, kReadList | kReadState}, {IDC_L2_OPTION_LIST6, kReadList | kReadState},
    {IDC_L2_HIDDEN_VALUES, kReadText}, {IDC_L2_STOP_PRICE, kReadText | kReadState},
    {IDC_L2_VOLUME_LABEL, kReadText}, {IDC_L2_RESERVE_LABEL, kReadText}, {IDC_L2_STOP_LABEL, kReadText | kReadState},
    {IDC_L2_PRICE_LABEL, kReadText}, {IDC_L2_DISP_LABEL, kReadText},
    {IDC_L2_OPTION_LABEL1, kReadText | kReadState}, {IDC_L2_OPTION_LABEL2, kReadText | kReadState},
    {IDC_L2_OPTION_LABEL3, kReadText | kReadState}, {IDC_L2_OPTION_LABEL4, kReadText | kReadState},
    {IDC_L2_OPTION_LABEL5, kReadText | kReadState}, {IDC_L2_OPTION_LABEL6, kReadText | kReadState},
    {IDC_L2_MORE, kReadText | kReadState},
    {IDC_L2_RESERVE_CHECK, kReadTick | kReadState}, {IDC_L2_PREF_CHECK, kReadTick | kReadState},
    {IDC_L2_NO_LIMIT, kReadTick | kReadState}, {IDC_L2_BIDOFFER, kReadTick | kReadState},
    {IDC_L2_SHORT, kReadTick},
    {IDC_L2_RESERVE, kReadState}, {IDC_L2_RANDOM_RESERVE, kReadState}, {IDC_L2_PREF_MMID, kReadState},
    {IDC_L2_PRICE, kReadState}, {IDC_L2_DISP_FIELD, kReadState},
};

// The selections of the route and order-type lists as the step read them for its route and type
// (nothing is written between that read and this one).
struct StepSelections {
    int nRoute, nType;
};

// Collects the state twice in one step, before and after, for RunSteps to compare. nSymbol must be
// a valid symbol index, because QBuf is read with no test here; RunSteps checks it before it
// calls.
StepState ReadStepState(HWND hWnd, tdLevel2Data* d, int nSymbol, const RouteSource& src, int nRoute,
                        const tdRouteEntry& e, const std::string& type, const StepSelections& sel)
{
    StepState st;
    st.numbers.reserve(96);
    st.bytes.reserve(sizeof d->Defaults + sizeof e);
    st.numbers.push_back(nSymbol);
    st.numbers.push_back(nRoute);
    st.numbers.push_back(InstallType());
    st.numbers.push_back(g_nMarketHoursState);
    st.numbers.push_back(AccountAllowsMMIDPref(g_szLoginAccount) ? 1 : 0);
    st.numbers.push_back(src.bTradeIn ? 1 : 0);
    const tdQBufRec& q = QBuf[nSymbol];
    st.numbers.push_back((uint8_t)q.cExchange);
    st.numbers.push_back(q.cRegion);
    st.numbers.push_back(q.ListingEx);
    AddBytes(st, &d->Defaults, sizeof d->Defaults);
    AddBytes(st, &e, sizeof e);
    st.texts = g_szLoginAccount;
    st.texts += '\n';
    st.texts += type;
    // The account's option codes, when this order type lists any.
    int nType = OrderTypeIndex(e, type);
    // These records supply the items of the option lists, so a changed record must make the states
    // differ. A type without codes does not depend on them and is spared the walk.
    if (nType >= 0 && nType < ROUTE_LIST_ITEMS && RouteOptionCodes(e, nType)[0]) {
        for (tdDbCodeRec* r = FirstAccountBatchRec(g_szLoginAccount); r; r = NextAccountBatchRec(g_szLoginAccount))
            AddBytes(st, r, sizeof *r);
    }
    // Each control found once and read for all that is read of it.
    bool bNoLimit = false, bBidOffer = false;
    for (const StepControl& c : kStepControls) {
        HWND h = Item(hWnd, c.nId);
        if (c.uRead & kReadList) {
            // -2 stands for an absent control and differs from the -1 that CB_GETCURSEL gives for
            // no selection.
            st.numbers.push_back(h ? (int32_t)SendComboReadMessage(h, CB_GETCOUNT, 0, 0) : -2);
            int32_t nSel = -2;
            if (c.nId == IDC_L2_ROUTE)
                nSel = sel.nRoute;
            else if (c.nId == IDC_L2_ORDER_TYPE)
                nSel = sel.nType;
            else if (h)
                nSel = (int32_t)SendComboReadMessage(h, CB_GETCURSEL, 0, 0);
            st.numbers.push_back(h ? nSel : -2);
        }
        if (c.uRead & kReadText) {
            // Sized for the hidden values text, the longest one read here, so that a change near
            // its end is not cut off and missed.
            char sz[kHiddenValueChars + 2] = "";
            if (ChildItemTextHeld(hWnd, c.nId))
                GetChildItemText(hWnd, c.nId, sz, sizeof sz);
            else
                GetControlText(h, sz, sizeof sz);
            st.texts += '\n';
            st.texts += sz;
        }
        if (c.uRead & kReadTick) {
            UINT uTick = h ? (UINT)SendMessageA(h, BM_GETCHECK, 0, 0) : 0;
            st.numbers.push_back((int32_t)uTick);
            if (c.nId == IDC_L2_NO_LIMIT)
                bNoLimit = uTick == BST_CHECKED;
            else if (c.nId == IDC_L2_BIDOFFER)
                bBidOffer = uTick == BST_CHECKED;
        }
        // The shift turns the two style bits into small positive numbers: visible gives 0x1000,
        // disabled 0x0800, both 0x1800. None of them can be taken for the -2 of an absent control.
        if (c.uRead & kReadState)
            st.numbers.push_back(h ? (int32_t)((GetWindowLongA(h, GWL_STYLE) & (WS_VISIBLE | WS_DISABLED)) >> 16) : -2);
    }
    // The price only where the step empties it (a market order, no limit, Bid/Offer).
    if (IsMarketOrderType(type.c_str()) || bNoLimit || bBidOffer) {
        char sz[64] = "";
        GetChildItemText(hWnd, IDC_L2_PRICE, sz, sizeof sz);
        st.texts += "\nprice ";
        st.texts += sz;
    }
    return st;
}

// The state each window's last order-type step left as it found it.
std::unordered_map<HWND, StepState>& FixedPoints()
{
    // One state for each window. RunSteps drops it before a full step and stores it again only
    // when that step changed nothing.
    static std::unordered_map<HWND, StepState> s_points;
    return s_points;
}

// The memory effects of an order-type step whose controls are in place.
// nTypeSel: the order-type box's selection type was read at, with nothing written since.
void OrderTypeMemoryEffects(HWND hWnd, tdLevel2Data* d, const std::string& type, int nTypeSel)
{
    // In the step's order: the type, the Bid/Offer and Short choices (each working out the
    // captions), then the price a market order does without.
    lstrcpynA(d->Quote.szOrderType, type.c_str(), 32);
    // The same values OrderTypeChanged writes; the two places have to stay alike.
    d->Quote.bOrderTypeFlag = 0;
    d->wOrderTypeIndex = d->wCaptionClass = 0xFFFF;
    // The captions worked out next read the selected item's text when it is shorter than 32
    // characters (the box's window text otherwise): that text is the type just read. Where they
    // are not worked out, the type is left to be read when they are.
    if (nTypeSel >= 0 && !type.empty() && type.size() < 32 && d->szSymbol[0] && d->nSymbolIndex >= 0)
        SetLevel2OrderTypeRead(d, type.c_str());
    // Stands for SetBidOfferOption without its tick, and the lines after it for SetShortOption;
    // the ticks are already right because the whole state matched.
    d->nBidOffer = d->Defaults.Flat.wBidOffer != 0;
    d->bBuyCaptionDirty = d->bSellCaptionDirty = 1;
    UpdateOrderButtonCaptions(hWnd, d);
    d->nShort = d->Defaults.Flat.wShort != 0;
    d->bBuyCaptionDirty = d->bSellCaptionDirty = 1;
    UpdateOrderButtonCaptions(hWnd, d);
    if (IsMarketOrderType(type.c_str()) || Checked(hWnd, IDC_L2_NO_LIMIT) || Checked(hWnd, IDC_L2_BIDOFFER)) {
        // Stands for SetTicketPrice with an empty text. The box is not written, since the matched
        // state includes its text and was taken after a step that had emptied it.
        lstrcpynA(d->szPrice, "", 20);
        d->bBuyCaptionDirty = d->bSellCaptionDirty = 1;
    }
}

// Runs the steps asked for by s.uMode in a fixed order: route, sub-route, order type, price field,
// display mode. Each step adds the bits of those that depend on it, so a route change alone
// rebuilds the whole ticket. Answers 0 when done or when there is no route entry to work from, and
// -1 when the chosen sub-route cannot be found.
int RunSteps(Setup& s)
{
    HWND hWnd = s.hWnd;
    tdLevel2Data* d = s.d;
    StepSelections sel;
    std::string route = ComboSelText(hWnd, IDC_L2_ROUTE, &sel.nRoute);
    bool bChosen = !route.empty();
    // Without a selected route the first entry serves, so the fields still get a state; bChosen
    // then keeps the sub-route list closed.
    int nRoute = bChosen ? FindIn(s.src, route.c_str(), nullptr) : 0;
    const tdRouteEntry* e = s.src.At(nRoute);
    bool bRebuild = false;
    if (s.uMode & TICKET_ROUTE) {
        LogEvent("Set Route too %s %ld", route.c_str(), (long)(intptr_t)hWnd);
        // A strategy list is opened when the window has the box and the route has a sub-route
        // layout, unless its 0x80 flag is set. GetTicketSubRouteIndex treats an entry with that
        // flag as its own sub-route.
        bool bSubMode = TicketOffersSubRoutes(hWnd) && e && RouteSubRouteLayout(*e)[0] && bChosen &&
                        !(RouteFlagByte(*e) & 0x80);
        if (bSubMode) {
            ComboReset(hWnd, IDC_L2_SUBROUTE);
            Show(hWnd, IDC_L2_SUBROUTE, true);
            Show(hWnd, IDC_L2_SUBROUTE_LABEL, true);
            ShowStopOrTrigger(hWnd, (RouteLastFlagByte(*e) & 0x01) != 0);
            SetItemText(hWnd, IDC_L2_SUBROUTE_LABEL, Name(RouteStrategyLabel(*e)).c_str());
            ComboAdd(hWnd, IDC_L2_SUBROUTE, Name(RouteSubRouteName(*e)).c_str(), nRoute);
            // FindIn gave the first entry of this name, so its fellows can only come later and the
            // search starts behind it. Each item carries its own index in the source.
            for (int i = nRoute + 1; i < s.src.n && s.src.p[i].szName[0]; ++i) {
                const tdRouteEntry& o = s.src.p[i];
                if (strncmp(o.szName, e->szName, ROUTE_TEXT) == 0 && !(RouteSecondFlagByte(o) & 0x02))
                    ComboAdd(hWnd, IDC_L2_SUBROUTE, Name(RouteSubRouteName(o)).c_str(), i);
            }
            ComboSelect(hWnd, IDC_L2_SUBROUTE, 0);
            // The first sub-route has just been selected without a notice to the window, so its
            // step is asked for here and follows at once.
            s.uMode |= TICKET_SUB_ROUTE;
        } else {
            Show(hWnd, IDC_L2_SUBROUTE_LABEL, false);
            Show(hWnd, IDC_L2_SUBROUTE, false);
            ShowStopOrTrigger(hWnd, false);
            if (HidesSelectiveBoxes(hWnd, d))
                HideSelectiveBoxes(hWnd);
        }
        Relayout(hWnd);
        s.uMode |= TICKET_ORDER_TYPE;
        bRebuild = true;
    }
    if (s.uMode & TICKET_SUB_ROUTE) {
        std::string sub = ComboSelText(hWnd, IDC_L2_SUBROUTE);
        // From here on the exact entry of the route and sub-route pair is used, because masks,
        // types and option codes belong to the entry and not to the shared route name.
        int n = FindIn(s.src, route.c_str(), sub.c_str());
        if (n < 0)
            return -1;
        nRoute = n;
        e = s.src.At(n);
        // A trigger field is enabled and shown where the entry's flag asks for it. Otherwise it is
        // only disabled, since the route step has already settled which pair is shown.
        if (RouteLastFlagByte(*e) & 0x01) {
            Enable(hWnd, IDC_L2_TRIGGER, true);
            Enable(hWnd, IDC_L2_TRIGGER_LABEL, true);
            ShowStopOrTrigger(hWnd, true);
        } else {
            Enable(hWnd, IDC_L2_TRIGGER, false);
            Enable(hWnd, IDC_L2_TRIGGER_LABEL, false);
        }
        // The boxes are hidden when the entry names none of them and this window hides unused
        // ones; it runs before the layout so that the layout finds their final state.
        if (FillSelectiveRouteBoxes(hWnd, nRoute, s.nSymbol, &d->Defaults) == 0 && HidesSelectiveBoxes(hWnd, d))
            HideSelectiveBoxes(hWnd);
        Relayout(hWnd);
        LogEvent("Set SubRoute too %s %ld", sub.c_str(), (long)(intptr_t)hWnd);
        s.uMode |= TICKET_ORDER_TYPE;
        bRebuild = true;
    } else if (!(s.uMode & TICKET_ROUTE) && e && RouteSubRouteLayout(*e)[0]) {
        // A later order-type or price step must use the entry of the selected sub-route too; the
        // first entry of the route could have other masks.
        int n = GetTicketSubRouteIndex(hWnd, nRoute);
        if (n < 0)
            return -1;
        nRoute = n;
        e = s.src.At(n);
    }
    if (!e)
        return 0;
    // An order-type step alone, from the state the last one left as it found it: in place.
    bool bFixedPointCase = s.uMode == TICKET_ORDER_TYPE && !RouteSubRouteLayout(*e)[0] && !d->bSymbolReset &&
                           IsSymbolIndex(s.nSymbol);
    // The short way is open to a plain order-type step only. Further mode bits mean more work, a
    // sub-route layout brings controls that the state does not cover, and a symbol reset makes
    // FillTimeInForce write the hidden values.
    StepState before;
    if (bFixedPointCase) {
        // Nothing is written from the route's read to here: its selection still holds.
        std::string type = ComboSelText(hWnd, IDC_L2_ORDER_TYPE, &sel.nType);
        before = ReadStepState(hWnd, d, s.nSymbol, s.src, nRoute, *e, type, sel);
        // Equal to the state the last full step left unchanged: the controls would come out the
        // same, so the window's data is brought up to date and the control writes are spared.
        auto it = FixedPoints().find(hWnd);
        if (it != FixedPoints().end() && it->second == before) {
            OrderTypeMemoryEffects(hWnd, d, type, sel.nType);
            return 0;
        }
        // Dropped before the full step, so that an outdated state cannot remain if this step turns
        // out to change something.
        FixedPoints().erase(hWnd);
    }
    // The types must be listed and one selected before OrderTypeChanged, which takes the type from
    // the box.
    if (bRebuild)
        FillOrderTypeList(hWnd, d, *e);
    if (s.uMode & TICKET_ORDER_TYPE) {
        OrderTypeChanged(s, nRoute, *e);
        // The price and display steps read ticks and lists that the order-type step has just set,
        // so they have to follow it.
        s.uMode |= 0x08 | 0x10 | TICKET_DISPLAY | TICKET_PRICE_FIELD;
    }
    if (s.uMode & TICKET_PRICE_FIELD) {
        std::string type = ComboSelText(hWnd, IDC_L2_ORDER_TYPE);
        // Either a market type or one of the two ticks takes the typed price away: the box is
        // emptied as well as disabled, so that no old price stays in the window's data.
        if (IsMarketOrderType(type.c_str()) || Checked(hWnd, IDC_L2_NO_LIMIT) || Checked(hWnd, IDC_L2_BIDOFFER)) {
            SetTicketPrice(hWnd, d, "", s.nSymbol, 0);
            Enable(hWnd, IDC_L2_PRICE, false);
        } else {
            Enable(hWnd, IDC_L2_PRICE, true);
        }
    }
    if (s.uMode & TICKET_DISPLAY) {
        std::string mode = ComboSelText(hWnd, IDC_L2_DISP_LIST);
        int nState;
        // A null label and a state other than the two tested below each leave the control as it
        // stands.
        const char* pszLabel = DisplayModeLabel(mode.c_str(), &nState);
        if (pszLabel)
            SetItemText(hWnd, IDC_L2_DISP_LABEL, pszLabel);
        if (nState == DISPLAY_FIELD_DISABLED)
            Enable(hWnd, IDC_L2_DISP_FIELD, false);
        else if (nState == DISPLAY_FIELD_ENABLED)
            Enable(hWnd, IDC_L2_DISP_FIELD, true);
        // Comes after SetStopFieldLabel has run within the order-type step, so this wording
        // replaces the one chosen there.
        if (InstallType() == 2 && mode == "Prime")
            SetItemText(hWnd, IDC_L2_STOP_LABEL, "Disc Amt");
    }
    // The messages sent during the step can run other window code, so d is read again only if the
    // window still has the same data.
    if (bFixedPointCase && Level2DataOf(hWnd) == d) {
        StepSelections now;
        now.nRoute = (int)SendChildItemMessage(hWnd, IDC_L2_ROUTE, CB_GETCURSEL, 0, 0);
        std::string type = ComboSelText(hWnd, IDC_L2_ORDER_TYPE, &now.nType);
        StepState after = ReadStepState(hWnd, d, s.nSymbol, s.src, nRoute, *e, type, now);
        // After a change the first step alters controls and the states differ, so nothing is
        // stored. A second identical step finds all in place and is stored, and a third is
        // skipped.
        if (after == before)
            FixedPoints()[hWnd] = std::move(after);
    }
    return 0;
}

} // namespace

bool TicketOffersSubRoutes(HWND hWnd) { return HasStrategyBox(hWnd); }

std::string TicketListText(HWND hWnd, int nId) { return ComboSelText(hWnd, nId); }

// Letter case counts here, unlike in ComboFindNoCase. The answer is the index in the route entry,
// which is what RouteBit and the option codes take, and -1 when the route lacks the type.
int TicketOrderTypeIndex(const tdRouteEntry& e, const std::string& name)
{
    for (int i = 0; i < ROUTE_LIST_ITEMS && e.aszOrderTypes[i][0]; ++i)
        if (Name(e.aszOrderTypes[i]) == name)
            return i;
    return -1;
}

// Puts the trigger pair where the stop pair lies when the trigger is in use, and in an open region
// hides the option lists that have nothing to offer.
void PlaceTicketFieldsByRoute(HWND hWnd, bool bRegionOpen)
{
    const tdLevel2Data* d = Level2DataOf(hWnd);
    if (d && d->bTriggerShown) {
        HWND hStop = Item(hWnd, IDC_L2_STOP_PRICE), hLabel = Item(hWnd, IDC_L2_STOP_LABEL);
        RECT rc;
        if (hStop && hLabel) {
            GetWindowRect(hLabel, &rc);
            // GetWindowRect gives screen coordinates, while SetWindowPos wants a child's place in
            // its parent's client area. The count of 2 converts both corners of the rectangle.
            MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&rc), 2);
            SetWindowPos(Item(hWnd, IDC_L2_TRIGGER_LABEL), nullptr, rc.left, rc.top, 0, 0,
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
            GetWindowRect(hStop, &rc);
            MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&rc), 2);
            SetWindowPos(Item(hWnd, IDC_L2_TRIGGER), nullptr, rc.left, rc.top, 0, 0,
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
        }
        // The stop pair is hidden after its place has been read, so the two pairs do not lie over
        // each other.
        Show(hWnd, IDC_L2_STOP_PRICE, false);
        Show(hWnd, IDC_L2_STOP_LABEL, false);
    }
    if (bRegionOpen) {
        static const int kLists[6][2] = {{IDC_L2_OPTION_LIST1, IDC_L2_OPTION_LABEL1}, {IDC_L2_OPTION_LIST2, IDC_L2_OPTION_LABEL2},
                                         {IDC_L2_OPTION_LIST3, IDC_L2_OPTION_LABEL3}, {IDC_L2_OPTION_LIST4, IDC_L2_OPTION_LABEL4},
                                         {IDC_L2_OPTION_LIST5, IDC_L2_OPTION_LABEL5}, {IDC_L2_OPTION_LIST6, IDC_L2_OPTION_LABEL6}};
        for (const auto& l : kLists) {
            // The enabled state serves as the mark of a list with content: FillCodeLists enables a
            // list when its codes gave it something and disables it otherwise.
            if (!IsWindowEnabled(Item(hWnd, l[0]))) {
                Show(hWnd, l[0], false);
                Show(hWnd, l[1], false);
            }
        }
    }
}

void FormatTicketPrice(int nSymbol, double dValue, char* pszOut, size_t cb)
{
    char sz[64] = "";
    WtFormatPrice(sz, dValue, (int)SymbolPriceFormat(nSymbol), 0, 0);
    // Cuts the text to cb - 1 characters and ends it, so a small buffer gets a shortened price and
    // no overrun.
    lstrcpynA(pszOut, sz, (int)cb);
}

int FindTicketRoute(HWND hWnd, const char* pszRoute, const char* pszSubRoute)
{
    return FindIn(SourceOf(hWnd), pszRoute, pszSubRoute);
}

// The pointer leads into g_aRoutes or the window's trade-in copy, so it holds only as long as that
// table does; null for an unused or outside index.
const tdRouteEntry* TicketRouteEntry(HWND hWnd, int nIndex) { return SourceOf(hWnd).At(nIndex); }

int SetupTicketFieldsForOrderType(HWND hWnd, HVIEW, unsigned uMode)
{
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d)
        return 0;
    int nSymbol = SymbolOfWindow(hWnd, d);
    if (nSymbol < 1)
        return 0;
    if (uMode & TICKET_RESET) {
        // Refilling the route list selects its first route, so the reset has to go on as a route
        // step too.
        FillRouteList(hWnd, nSymbol);
        uMode |= TICKET_ROUTE;
    }
    char szAccount[16] = "";
    // A window with a trade-in account works from its own route copy, which
    // SetupTradeInTicketFields fetches; other windows use the default source, the route table.
    if (GetTradeInAccount(hWnd, szAccount))
        return SetupTradeInTicketFields(hWnd, uMode, d, nSymbol, szAccount);
    Setup s{hWnd, d, nSymbol, uMode, RouteSource()};
    return RunSteps(s);
}

int SetupTradeInTicketFields(HWND hWnd, unsigned uMode, tdLevel2Data* d, int nSymbolIndex, const char*)
{
    // Without trade-in routes the ticket is left as it stands and the answer is 0, the same as
    // after a finished set-up.
    if (!d || !d->pTradeInRoutes || d->nTradeInRoutes <= 0)
        return 0;
    Setup s{hWnd, d, nSymbolIndex, uMode, SourceOf(hWnd)};
    return RunSteps(s);
}

void SetTicketPrice(HWND hWnd, tdLevel2Data* d, const char* pszText, int nSymbolIndex, double dValue)
{
    if (!d)
        return;
    // A given text wins over dValue, and an empty one clears the price. Only a null text has
    // dValue formatted in the symbol's price format.
    if (pszText) {
        lstrcpynA(d->szPrice, pszText, 20);
    } else {
        // A missing index is looked up from the symbol box, but only when the window already has a
        // symbol. If that fails as well, neither box nor stored price changes.
        if (nSymbolIndex < 1)
            nSymbolIndex = d->szSymbol[0] ? SymbolOfWindow(hWnd, d) : 0;
        if (nSymbolIndex < 1)
            return;
        char sz[32];
        FormatSymbolPrice(nSymbolIndex, dValue, sz, sizeof sz);
        lstrcpynA(d->szPrice, sz, 20);
    }
    // The box gets the stored text, already cut to 19 characters, so that the two agree.
    SetItemText(hWnd, IDC_L2_PRICE, d->szPrice);
    d->bBuyCaptionDirty = d->bSellCaptionDirty = 1;
}

int SetTicketOrderType(HWND hWnd, tdLevel2Data* d, const char* pszText, int nIndex, bool bFallBack)
{
    if (!d)
        return -1;
    // Cleared first, so that a text which is not listed, with no fall back, leaves the stored type
    // empty while the box keeps its selection.
    d->Quote.szOrderType[0] = 0;
    d->Quote.bOrderTypeFlag = 0;
    int nResult;
    if (pszText) {
        int n = ComboFindNoCase(hWnd, IDC_L2_ORDER_TYPE, pszText);
        if (n >= 0) {
            ComboSelect(hWnd, IDC_L2_ORDER_TYPE, n);
            lstrcpynA(d->Quote.szOrderType, pszText, 32);
            nResult = 0;
        } else if (bFallBack) {
            ComboSelect(hWnd, IDC_L2_ORDER_TYPE, 0);
            lstrcpynA(d->Quote.szOrderType, ComboSelText(hWnd, IDC_L2_ORDER_TYPE).c_str(), 32);
            nResult = 0;
        } else {
            // Choosing by text answers 0 when something was selected and 1 when it was not listed.
            // Choosing by index answers the index itself, so a 0 there means the first item.
            nResult = 1;
        }
    } else {
        ComboSelect(hWnd, IDC_L2_ORDER_TYPE, nIndex);
        lstrcpynA(d->Quote.szOrderType, ComboSelText(hWnd, IDC_L2_ORDER_TYPE).c_str(), 32);
        nResult = nIndex < 0 ? -1 : nIndex;
    }
    d->bBuyCaptionDirty = d->bSellCaptionDirty = 1;
    return nResult;
}

// Sets the tick and the stored flag together. The price box is not touched; emptying and disabling
// it is left to the price step in RunSteps, which reads this tick.
void SetBidOfferOption(HWND hWnd, tdLevel2Data* d, bool bOn)
{
    Check(hWnd, IDC_L2_BIDOFFER, bOn);
    if (d) {
        d->nBidOffer = bOn;
        d->bBuyCaptionDirty = d->bSellCaptionDirty = 1;
        // The Buy caption is the price an order takes: it follows at once.
        UpdateOrderButtonCaptions(hWnd, d);
    }
}

void SetShortOption(HWND hWnd, tdLevel2Data* d, bool bOn)
{
    Check(hWnd, IDC_L2_SHORT, bOn);
    if (d) {
        d->nShort = bOn;
        d->bBuyCaptionDirty = d->bSellCaptionDirty = 1;
        UpdateOrderButtonCaptions(hWnd, d);
    }
}

// Works the other way from the setters above: the controls are right and the window's data is
// brought up to them. The four values are read before the captions are worked out, since the
// captions depend on them.
void ReadTicketCaptionState(HWND hWnd)
{
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d)
        return;
    GetChildItemText(hWnd, IDC_L2_PRICE, d->szPrice, 20);
    lstrcpynA(d->Quote.szOrderType, ComboSelText(hWnd, IDC_L2_ORDER_TYPE).c_str(), 32);
    d->nShort = Checked(hWnd, IDC_L2_SHORT);
    d->nBidOffer = Checked(hWnd, IDC_L2_BIDOFFER);
    d->bBuyCaptionDirty = d->bSellCaptionDirty = 1;
    UpdateOrderButtonCaptions(hWnd, d);
}

// Gives the one stop field its use for the order type, tested in this order: a stop type, a
// discretion amount, a peg difference, or no use at all. In the first three cases whatever was
// typed is replaced by a default or emptied.
void SetStopFieldLabel(HWND hWnd, int nRoute)
{
    const tdLevel2Data* d = Level2DataOf(hWnd);
    const tdRouteEntry* e = TicketRouteEntry(hWnd, nRoute);
    if (!d || !e || !e->szName[0])
        return;
    std::string type = ComboSelText(hWnd, IDC_L2_ORDER_TYPE);
    int nType = OrderTypeIndex(*e, type);
    unsigned uBit = RouteBit(nType < 0 ? 0 : nType);
    int t = InstallType();
    const char* pszStop = t == 6 ? "Stop Loss" : "Stop Price";
    char sz[32];
    if (IsStopOrderType(type.c_str())) {
        Enable(hWnd, IDC_L2_STOP_PRICE, true);
        Enable(hWnd, IDC_L2_STOP_LABEL, true);
        if (type == "Trail-Stop" || type == "E-Trail-Stop") {
            SetItemText(hWnd, IDC_L2_STOP_LABEL, t == 6 ? "Trailing Stop" : "Trail Amt");
            // A trailing stop starts from its trade default with four decimals: 0.25 is written as
            // "0.2500".
            snprintf(sz, sizeof sz, "%.4f", d->Defaults.Flat.f48);
            SetItemText(hWnd, IDC_L2_STOP_PRICE, sz);
        } else {
            SetItemText(hWnd, IDC_L2_STOP_LABEL, pszStop);
            SetItemText(hWnd, IDC_L2_STOP_PRICE, "");
        }
    } else if (RouteDiscretionMask(*e) & uBit) {
        Enable(hWnd, IDC_L2_STOP_PRICE, true);
        Enable(hWnd, IDC_L2_STOP_LABEL, true);
        // The discretion default has three decimals, so 0.05 is written as "0.050".
        snprintf(sz, sizeof sz, "%0.3f", d->Defaults.Flat.f464);
        SetItemText(hWnd, IDC_L2_STOP_PRICE, sz);
        bool bPrice = InSet(t, {3, 120, 125, 137, 140}) && (d->Defaults.Flat.bOrderOptions & 0x20);
        SetItemText(hWnd, IDC_L2_STOP_LABEL, bPrice ? "Disc Price" : "Disc Amt");
    } else if (RoutePegMask(*e) & uBit) {
        Enable(hWnd, IDC_L2_STOP_PRICE, true);
        Enable(hWnd, IDC_L2_STOP_LABEL, true);
        SetItemText(hWnd, IDC_L2_STOP_PRICE, "");
        SetItemText(hWnd, IDC_L2_STOP_LABEL, "Peg Diff");
    } else {
        SetItemText(hWnd, IDC_L2_STOP_LABEL, pszStop);
        // The field is disabled but its text stays, so a reader of the stop price has to go by the
        // order type and not by whether the box is empty.
        Enable(hWnd, IDC_L2_STOP_LABEL, false);
        Enable(hWnd, IDC_L2_STOP_PRICE, false);
    }
}

namespace {

// Position i links a list here with its label below and with anCodeSlots[i] in ReadCodeBoxes, so
// the two tables must keep the same order.
const int kCodeLists[6] = {IDC_L2_OPTION_LIST1, IDC_L2_OPTION_LIST2, IDC_L2_OPTION_LIST3,
                           IDC_L2_OPTION_LIST4, IDC_L2_OPTION_LIST5, IDC_L2_OPTION_LIST6};
const int kCodeLabels[6] = {IDC_L2_OPTION_LABEL1, IDC_L2_OPTION_LABEL2, IDC_L2_OPTION_LABEL3,
                            IDC_L2_OPTION_LABEL4, IDC_L2_OPTION_LABEL5, IDC_L2_OPTION_LABEL6};

// Calls pfn with each code record of the given code kind, in the order its source keeps them.
using CodeRecWalk = std::function<void(int nCode, const std::function<void(const tdDbCodeRec&)>& pfn)>;

// The login account's own code records, as the server sent them (message 810).
void WalkLoginCodeRecs(int nCode, const std::function<void(const tdDbCodeRec&)>& pfn)
{
    for (tdDbCodeRec* r = FirstAccountBatchRec(g_szLoginAccount); r; r = NextAccountBatchRec(g_szLoginAccount))
        if (r->bCodeType == nCode)
            pfn(*r);
}

// The account's store route records of one code kind, their names ended inside the field.
void WalkStoreRouteRecs(int nAccountId, int nCode, const std::function<void(const tdDbCodeRec&)>& pfn)
{
    ForEachStoreRouteRec(nAccountId, [&](const tdDbCodeRec& r) {
        if (r.bCodeType != nCode)
            return;
        // The record belongs to the store walk and is const, so the terminator goes into a copy.
        // That copy lasts for one call of pfn, which must take what it needs from it.
        tdDbCodeRec c = r;
        c.szName[sizeof c.szName - 1] = 0;
        pfn(c);
    });
}

// The six route option lists filled from a route's option text ("group;group", each group
// "code|code"): every record of a code adds its text with the item value code x 65536 + value
// (a later record of an equal value replaces the earlier), the first with flag 0x10 is the list's
// default, and a record of value 0 names the list. A group that gave a list nothing leaves it to
// the next group.
void FillCodeLists(HWND hWnd, const std::string& codes, bool bKeepSelection, const CodeRecWalk& walk)
{
    std::string remembered[6];
    std::string labels[6];
    struct CodeItem {
        std::string text;
        LPARAM lValue;
    };
    std::vector<CodeItem> items[6];
    int nDefault[6] = {-1, -1, -1, -1, -1, -1};
    bool bContent[6] = {};
    // Noted before the lists are refilled, as the texts are gone afterwards. With bKeepSelection
    // true nothing is noted, and each list goes to its default.
    for (int i = 0; i < 6; ++i)
        if (!bKeepSelection)
            remembered[i] = ComboSelText(hWnd, kCodeLists[i]);
    int nList = 0;
    size_t at = 0;
    // With codes "5|7;9" the records of codes 5 and 7 go into the first list and those of 9 into
    // the second. If 5 and 7 have no records, 9 gets the first list; groups beyond the sixth
    // filled list are dropped.
    while (nList < 6 && at <= codes.size() && !codes.empty()) {
        size_t end = codes.find(';', at);
        std::string group = codes.substr(at, end == std::string::npos ? std::string::npos : end - at);
        size_t c = 0;
        while (c <= group.size() && !group.empty()) {
            size_t bar = group.find('|', c);
            int nCode = atoi(group.substr(c, bar == std::string::npos ? std::string::npos : bar - c).c_str());
            walk(nCode, [&](const tdDbCodeRec& r) {
                if (r.wCodeNumber != 0) {
                    // Code 5 with value 3 becomes 5 x 65536 + 3 = 327683. ReadCodeBoxes puts such
                    // a number into the order form and gets the code back with a shift by 16.
                    LPARAM lValue = (LPARAM)nCode * 65536 + r.wCodeNumber;
                    std::vector<CodeItem>& v = items[nList];
                    for (size_t k = 0; k < v.size(); ++k) {
                        if (v[k].lValue != lValue)
                            continue;
                        v.erase(v.begin() + (long)k);
                        // nDefault counts list positions, one more than the index in v because of
                        // the blank first item. Erasing the default forgets it, and erasing an
                        // earlier item moves it up: with a default of 3, removing k = 0 leaves 2.
                        if (nDefault[nList] == (int)k + 1)
                            nDefault[nList] = -1;
                        else if (nDefault[nList] > (int)k + 1)
                            --nDefault[nList];
                        break;
                    }
                    v.push_back({r.szName, lValue});
                    // The size after the push is the item's list position, since the blank holds
                    // position 0. The test for a negative value keeps the first flagged record as
                    // the default.
                    if ((r.bFlags & DBCODE_DEFAULT) && nDefault[nList] < 0)
                        nDefault[nList] = (int)v.size();
                } else {
                    labels[nList] = r.szName;
                }
                // A record that only names the list counts too, so a group with nothing but a name
                // still takes up a slot.
                bContent[nList] = true;
            });
            if (bar == std::string::npos)
                break;
            c = bar + 1;
        }
        // A list that got nothing keeps no slot: the next group fills it.
        if (bContent[nList])
            ++nList;
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    bool bRegionOpen = IsMontageRegionOpen(hWnd);
    // The layout places the region's lists whether shown or not, and shows and hides them as
    // below: it runs again only when a list changed.
    bool bChanged = false;
    for (int i = 0; i < 6; ++i) {
        {
            ListFill list(hWnd, kCodeLists[i]);
            // The blank item carries the value 0, which ReadCodeBoxes passes over, so a user can
            // choose no code at all.
            list.Add("", 0);
            for (const CodeItem& it : items[i])
                list.Add(it.text.c_str(), it.lValue);
            bChanged |= list.Done();
        }
        SetItemText(hWnd, kCodeLabels[i], labels[i].c_str());
        ComboSelect(hWnd, kCodeLists[i], 0);
        if (!bContent[i]) {
            Enable(hWnd, kCodeLists[i], false);
            // |= always evaluates its right side, so the control is hidden even when bChanged is
            // already true; a short-circuit || would skip the call.
            bChanged |= Show(hWnd, kCodeLists[i], false);
            bChanged |= Show(hWnd, kCodeLabels[i], false);
            continue;
        }
        // The lists live in the extended region: shown only while it is open.
        Enable(hWnd, kCodeLists[i], true);
        bChanged |= Show(hWnd, kCodeLists[i], bRegionOpen);
        bChanged |= Show(hWnd, kCodeLabels[i], bRegionOpen);
        // The old text is looked for in the list that now has the same slot, whatever code fills
        // it. If it is not there, the default is selected, and without a default the blank.
        int n = -1;
        if (!remembered[i].empty())
            n = (int)SendChildItemMessage(hWnd, kCodeLists[i], CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)remembered[i].c_str());
        if (n < 0)
            n = nDefault[i] >= 0 ? nDefault[i] : 0;
        ComboSelect(hWnd, kCodeLists[i], n);
    }
    // One layout after the loop serves all six lists.
    if (bChanged)
        Relayout(hWnd);
}

std::string RouteCodeText(const tdRouteEntry* e, int nOrderType)
{
    if (!e || nOrderType < 0 || nOrderType >= ROUTE_LIST_ITEMS)
        return "";
    return Name(RouteOptionCodes(*e, nOrderType));
}

} // namespace

// Takes the codes from the window's trade-in routes when the index lies in them, else from the
// route entry and the login account's records. bKeepSelection works as FillCodeLists uses it:
// false looks for the old texts again, true goes to the defaults.
int FillRouteOptionLists(HWND hWnd, int nRoute, int nOrderType, bool bKeepSelection, bool bShow)
{
    (void)bShow;
    // A trade-in account's codes are its own route records in the store.
    if (const tdLevel2Data* d = Level2DataOf(hWnd))
        if (d->szTradeInAccount[0] && d->pTradeInRoutes && nRoute >= 0 && nRoute < d->nTradeInRoutes)
            return FillTradeInCodeBoxes(hWnd, nRoute, nOrderType, bKeepSelection, false, 0, d->szTradeInAccount);
    FillCodeLists(hWnd, RouteCodeText(TicketRouteEntry(hWnd, nRoute), nOrderType), bKeepSelection, WalkLoginCodeRecs);
    return 0;
}

// Answers 1 when the lists were filled. It answers 0, with the lists left as they were, for a
// route outside the trade-in copy, an empty account, or an account whose id cannot be found.
int FillTradeInCodeBoxes(HWND hWnd, int nRoute, int nSubRoute, bool bKeepSelection, bool bHide, LPARAM lSize,
                         const char* pszAccount)
{
    (void)bHide;
    const tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d || !d->pTradeInRoutes || nRoute < 0 || nRoute >= d->nTradeInRoutes)
        return 0;
    if (!pszAccount || !*pszAccount)
        return 0;
    int nId = g_Kdf.GetAccountId(pszAccount, nullptr, false);
    if (nId <= 0) {
        char sz[96];
        snprintf(sz, sizeof sz, "Getting Account ID for Account %s", pszAccount);
        LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", "MMID", 20286, sz, nId);
        return 0;
    }
    // The walk reads the store under the account's id, captured by value, where the login
    // account's walk reads the batch held in memory.
    FillCodeLists(hWnd, RouteCodeText(&d->pTradeInRoutes[nRoute], nSubRoute), bKeepSelection,
                  [nId](int nCode, const std::function<void(const tdDbCodeRec&)>& pfn) { WalkStoreRouteRecs(nId, nCode, pfn); });
    if (lSize)
        SendMessageA(hWnd, WM_SIZE, 0, lSize);
    return 1;
}

int FindAccountDefaultRouteRec(const char* pszAccount, int nCode, tdDbCodeRec* pOut)
{
    int nId = g_Kdf.GetAccountId(pszAccount, nullptr, false);
    if (nId <= 0 || !pOut)
        return 0;
    bool bFound = false;
    WalkStoreRouteRecs(nId, nCode, [&](const tdDbCodeRec& r) {
        // ForEachStoreRouteRec is given no way to stop, so the flag keeps the first default and
        // passes over later ones. Records of value 0 only name a list and cannot be a default;
        // *pOut stays untouched when none is found.
        if (!bFound && (r.bFlags & DBCODE_DEFAULT) && r.wCodeNumber != 0) {
            *pOut = r;
            bFound = true;
        }
    });
    return bFound ? 1 : 0;
}

bool AccountAllowsForOrder(const char* pszAccount, HWND hWnd, int nPermission)
{
    const tdLevel2Data* d = hWnd ? Level2DataOf(hWnd) : nullptr;
    // The window's trade-in account takes the place of the one passed in, because the order would
    // go out under it. A permission other than the two below is refused.
    const char* pszAsked = d && d->szTradeInAccount[0] ? d->szTradeInAccount : pszAccount;
    if (nPermission == ACCOUNT_ALLOWS_SHORT)
        return AccountAllowsShort(pszAsked);
    if (nPermission == ACCOUNT_ALLOWS_MMID_PREF)
        return AccountAllowsMMIDPref(pszAsked);
    return false;
}

// Writes a slot only where a code was found, so the caller has to clear the form beforehand if
// unused slots are to be 0. Answers -1 for a null form or window, else 0.
int ReadCodeBoxes(tdOrderFormRec* pForm, HWND hWnd)
{
    if (!pForm || !hWnd)
        return -1;
    char szTradeIn[16] = "";
    const tdLevel2Data* d = Level2DataOf(hWnd);
    if (d && d->szTradeInAccount[0])
        lstrcpynA(szTradeIn, d->szTradeInAccount, sizeof szTradeIn);
    for (int i = 0; i < 6; ++i) {
        HWND h = Item(hWnd, kCodeLists[i]);
        if (!h)
            continue;
        std::string label = ItemText(hWnd, kCodeLabels[i]);
        if (GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE) {
            int nSel = (int)SendComboReadMessage(h, CB_GETCURSEL, 0, 0);
            if (nSel < 0)
                continue;
            long nValue = (long)SendMessageA(h, CB_GETITEMDATA, nSel, 0);
            // A 0 here is the blank item: the user left this list without a code and its slot
            // stays as it was.
            if (nValue == CB_ERR || nValue == 0)
                continue;
            pForm->anCodeSlots[i] = (uint32_t)nValue;
            LogEvent("Cam Code Chosen: %s - %s", label.c_str(), ComboSelText(hWnd, kCodeLists[i]).c_str());
            LogEvent("Code: %ld", nValue);
            continue;
        }
        // A hidden list sends its code's default record.
        if (SendMessageA(h, CB_GETCOUNT, 0, 0) < 2)
            continue;
        // Item 0 is the blank, so item 1 is the first real record and tells which code the list
        // stands for. A list holding just the blank has been passed over by the count test above.
        long nItem = (long)SendMessageA(h, CB_GETITEMDATA, 1, 0);
        if (nItem == -1 || nItem == CB_ERR)
            continue;
        int nCode = (int)((unsigned long)nItem >> 16);
        tdDbCodeRec rec;
        const tdDbCodeRec* p = nullptr;
        // A trade-in account other than the login account is looked up in the store; the login
        // account's default comes from its own records. rec has to outlive the lines below, since
        // p may point to it.
        if (szTradeIn[0] && strcmp(szTradeIn, g_szLoginAccount) != 0) {
            if (FindAccountDefaultRouteRec(szTradeIn, nCode, &rec))
                p = &rec;
        } else {
            p = FindAccountRouteCode(g_szLoginAccount, nCode);
        }
        if (!p)
            continue;
        long nValue = (long)nCode * 65536 + p->wCodeNumber;
        pForm->anCodeSlots[i] = (uint32_t)nValue;
        // The precision bounds the name to its field, since a record taken straight from the login
        // account may fill it with no terminator.
        LogEvent("Cham Code Chosen: %s - %.*s", label.c_str(), (int)sizeof p->szName, p->szName);
        LogEvent("Code: %ld", nValue);
    }
    return 0;
}

// Names, shows and ticks one box for each selective route of the entry and answers how many were
// named; RunSteps hides the boxes on a 0. The ticks come from the trade defaults of the symbol's
// exchange.
int FillSelectiveRouteBoxes(HWND hWnd, int nRoute, int nSymbolIndex, const TradeDefaults* pDefaults)
{
    const tdLevel2Data* d = Level2DataOf(hWnd);
    if (HidesSelectiveBoxes(hWnd, d) && !IsMontageRegionOpen(hWnd))
        HideSelectiveBoxes(hWnd);
    const tdRouteEntry* e = TicketRouteEntry(hWnd, nRoute);
    std::string selective;
    if (pDefaults && IsSymbolIndex(nSymbolIndex)) {
        const tdQBufRec& q = QBuf[nSymbolIndex];
        if (const tdExchangeDefaultsRec* x = FindExchangeDefaults(pDefaults, (uint8_t)q.cExchange, q.cRegion, q.ListingEx))
            selective = std::string(x->SelectiveRoute, strnlen(x->SelectiveRoute, sizeof x->SelectiveRoute));
    }
    int nNamed = 0;
    for (int i = 0; i < kSelectiveRouteBoxes; ++i) {
        int nId = kSelectiveRouteFirst + i;
        std::string name = e ? Name(RouteSelectiveName(*e, i)) : "";
        // A box without a name is also emptied and unticked, so nothing of the previous route
        // stays behind in it.
        if (name.empty()) {
            SetItemText(hWnd, nId, "");
            Enable(hWnd, nId, false);
            Show(hWnd, nId, false);
            Check(hWnd, nId, false);
            continue;
        }
        ++nNamed;
        SetItemText(hWnd, nId, name.c_str());
        Enable(hWnd, nId, true);
        Show(hWnd, nId, true);
        // The commas around the name make it match whole entries: in ",ABC,DEF," the name "AB" is
        // not found. The list therefore needs a comma at both ends. An empty list leaves each
        // named box ticked.
        bool bOff = !selective.empty() && selective.find("," + name + ",") == std::string::npos;
        Check(hWnd, nId, !bOff);
    }
    return nNamed;
}

int GetTicketSubRouteIndex(HWND hWnd, int nRoute)
{
    RouteSource s = SourceOf(hWnd);
    const tdRouteEntry* e = s.At(nRoute);
    // An entry with this flag stands for itself, so the sub-route box is not asked.
    if (e && (RouteFlagByte(*e) & 0x80))
        return nRoute;
    std::string sub = ComboSelText(hWnd, IDC_L2_SUBROUTE);
    // The given entry supplies the route name when it has sub-routes; otherwise the name is taken
    // from the route box. Either way -1 means that no entry fits the pair.
    if (e && RouteSubRouteLayout(*e)[0])
        return FindIn(s, Name(e->szName).c_str(), sub.c_str());
    std::string route = ComboSelText(hWnd, IDC_L2_ROUTE);
    return FindIn(s, route.c_str(), sub.c_str());
}

// Turns a maker's name from a quote row into the form the ticket uses. At most 15 characters are
// kept, so pszOut needs room for 16; a null name gives an empty text.
void MontageMakerText(const char* pszMaker, bool bOptionWindow, char* pszOut)
{
    char sz[16] = "";
    lstrcpynA(sz, pszMaker ? pszMaker : "", sizeof sz);
    // A small fourth letter is replaced according to the first letter: "ABCx" becomes "ABCA" and
    // "IBCx" becomes "IBCD". This has to come before CharUpperA, which would remove the sign it
    // goes by.
    if (strlen(sz) >= 4 && islower((unsigned char)sz[3])) {
        if (sz[0] == 'A')
            sz[3] = 'A';
        else if (sz[0] == 'I')
            sz[3] = 'D';
        else if (sz[0] == 'R')
            sz[3] = 'I';
    }
    CharUpperA(sz);
    // Compared after the change to capitals, so the table needs one spelling of each name.
    if (bOptionWindow) {
        if (strcmp(sz, "CBOE") == 0)
            lstrcpyA(sz, "CBO");
        else if (strcmp(sz, "AMEX") == 0)
            lstrcpyA(sz, "ASE");
        else if (strcmp(sz, "PHLX") == 0)
            lstrcpyA(sz, "PHS");
    }
    lstrcpyA(pszOut, sz);
}

// Copies what was clicked into the ticket: a price column fills price fields, a size column the
// volume, and the maker's name may go to the preference box. Other notice codes, a negative row
// and a window without a symbol are ignored.
void OnMontageRowClick(HWND hWnd, int nCode, int nRow, int nColumnId, double dPrice1, double dPrice2,
                       long nSize1, long nSize2, const char* pszMaker)
{
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (nCode != 513 || !d || d->nSymbolIndex < 1 || nRow < 0)
        return;
    char sz[32];
    switch (nColumnId) {
    case 17114:
    case 17115:
        // A price click goes back to the first order type of the list before the price is set. The
        // same text goes to the stop box, so it is ready if the user then picks a stop type.
        SetTicketOrderType(hWnd, d, nullptr, 0, false);
        FormatSymbolPrice(d->nSymbolIndex, nColumnId == 17114 ? dPrice1 : dPrice2, sz, sizeof sz);
        SetTicketPrice(hWnd, d, sz, d->nSymbolIndex, 0);
        SetItemText(hWnd, IDC_L2_STOP_PRICE, sz);
        break;
    case 1406:
        SetTicketOrderType(hWnd, d, nullptr, 0, false);
        FormatSymbolPrice(d->nSymbolIndex, dPrice1, sz, sizeof sz);
        SetItemText(hWnd, IDC_L2_STOP_PRICE, sz);
        break;
    case 17116:
    case 17117: {
        long n = nColumnId == 17116 ? nSize1 : nSize2;
        // A size of 0 leaves the volume that was typed.
        if (n) {
            snprintf(sz, sizeof sz, "%ld", n);
            SetItemText(hWnd, IDC_L2_VOLUME, sz);
        }
        break;
    }
    default: break;
    }
    char szMaker[16];
    MontageMakerText(pszMaker, IsLevel2OptionWindow(hWnd), szMaker);
    HWND hPref = FindChildItem(hWnd, IDC_L2_PREF_MMID);
    // Row 0 does not change the preference, and neither does a click while the box is disabled,
    // which is how OrderTypeChanged leaves it when the preference is not allowed or not ticked.
    if (hPref && IsWindowEnabled(hPref) && nRow != 0) {
        SetWindowTextA(hPref, szMaker);
        // CB_FINDSTRING matches by the beginning of an item, so a longer entry that starts with
        // the maker's name is selected too. When nothing matches, the exchange stays as it was.
        LRESULT n = SendChildItemMessage(hWnd, IDC_L2_OPTION_EXCHANGE, CB_FINDSTRING, (WPARAM)-1, (LPARAM)szMaker);
        if (n >= 0)
            ComboSelect(hWnd, IDC_L2_OPTION_EXCHANGE, (int)n);
    }
    d->bBuyCaptionDirty = d->bSellCaptionDirty = 1;
    FocusSymbolBox(hWnd);
}

namespace {

// The value of a tag of a bar-separated "KEY=VALUE|" text ("" when absent).
std::string TagValue(const std::string& text, const std::string& tag)
{
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('|', at);
        std::string item = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        size_t eq = item.find('=');
        // The whole key has to equal the tag: in "MYLABEL=A|LABEL=B" the tag "LABEL" gives "B".
        // Splitting at the first equals sign lets a value contain further ones.
        if (eq != std::string::npos && item.compare(0, eq, tag) == 0)
            return item.substr(eq + 1);
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return "";
}

} // namespace

void RestoreTicketAlgoSelections(HWND hWnd, const char* pszKey)
{
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d || g_Spawn.nSpawnedOrder <= 0)
        return;
    d->nSpawnedOrder = g_Spawn.nSpawnedOrder;
    // The order number is taken over once and cleared at the source, so a later call or another
    // window does not restore the same order. This holds even when reading the record fails below.
    g_Spawn.nSpawnedOrder = 0;
    KDF_ORDER_REC r;
    // Cleared before the call, so a text pointer that the store does not set is null, as the test
    // of pszPrefEcn further down expects.
    memset(&r, 0, sizeof r);
    int rc = g_Kdf.GetOrderRec(d->nSpawnedOrder, &r);
    if (rc <= 0) {
        LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", "MMID", 18457, "KDF_ORDER_REC ERROR*** ", rc);
        return;
    }
    // The order's algorithm text as the store keeps it under its number.
    const char* pszAlgo = g_Kdf.GetAlgoData(r.szOrderNo);
    std::string text = pszAlgo ? pszAlgo : "";
    // The selective routes: the names after the key and one more character, up to the next bar.
    if (pszKey && *pszKey) {
        size_t at = text.find(pszKey);
        std::vector<std::string> names;
        if (at != std::string::npos) {
            // With the key "KEY" in "KEY=A,B|X=1" the list starts after the equals sign and reads
            // "A,B". A key at the very end of the text puts from beyond it, hence the range tests
            // that follow.
            size_t from = at + strlen(pszKey) + 1;
            size_t end = from <= text.size() ? text.find('|', from) : std::string::npos;
            std::string list = from <= text.size() ? text.substr(from, end == std::string::npos ? std::string::npos : end - from) : "";
            size_t c = 0;
            // Stops after as many names as there are boxes; an empty list yields no names, so the
            // loop below unticks each box.
            while (names.size() < kSelectiveRouteBoxes && c <= list.size() && !list.empty()) {
                size_t comma = list.find(',', c);
                names.push_back(list.substr(c, comma == std::string::npos ? std::string::npos : comma - c));
                if (comma == std::string::npos)
                    break;
                c = comma + 1;
            }
        }
        for (int j = 0; j < kSelectiveRouteBoxes; ++j) {
            // Names are matched with the boxes' texts and not by position, so the boxes must
            // already carry the route's names when this runs. Boxes not in the order are unticked.
            std::string box = ItemText(hWnd, kSelectiveRouteFirst + j);
            bool bOn = false;
            for (const std::string& n : names)
                bOn = bOn || (!box.empty() && box == n);
            Check(hWnd, kSelectiveRouteFirst + j, bOn);
        }
    }
    // The strategy box takes the first entry that starts with the LABEL value.
    std::string label = TagValue(text, "LABEL").substr(0, 60);
    if (!label.empty()) {
        int n = ComboCount(hWnd, IDC_L2_SUBROUTE);
        for (int i = 0; i < n; ++i) {
            // Compared over the label's own length only: the label was cut to 60 characters and
            // the list text may go on after it.
            if (ComboItem(hWnd, IDC_L2_SUBROUTE, i).compare(0, label.size(), label) == 0) {
                ComboSelect(hWnd, IDC_L2_SUBROUTE, i);
                break;
            }
        }
    }
    // The trigger quantity of the strategy's entry.
    size_t at = text.find("STRATEGY");
    std::string strategy;
    if (at != std::string::npos) {
        size_t end = text.find('|', at);
        // Keeps the tag together with its value, up to the next bar, because this whole piece is
        // looked for in the sub-route layouts below.
        strategy = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    }
    std::string route = r.pszPrefEcn ? r.pszPrefEcn : "";
    const tdRouteEntry* e = nullptr;
    // An empty strategy ends the loop at once; find would otherwise report an empty text in any
    // layout and settle on the first entry of the route.
    for (int i = 0; i < MAX_ROUTES && g_aRoutes[i].szName[0] && !strategy.empty(); ++i) {
        if (Name(g_aRoutes[i].szName) == route && std::string(RouteSubRouteLayout(g_aRoutes[i])).find(strategy) != std::string::npos) {
            e = &g_aRoutes[i];
            break;
        }
    }
    if (e && ((RouteLastFlagByte(*e) & 0x01) || (RouteFlagByte(*e) & 0x02))) {
        // An entry may name its own trigger tag; without one, "TRIGGERQTY" is read from the
        // order's text. If the tag is absent there, the trigger field is emptied.
        std::string tag = Name(RouteTriggerTag(*e));
        SetItemText(hWnd, IDC_L2_TRIGGER, TagValue(text, tag.empty() ? "TRIGGERQTY" : tag).c_str());
    } else {
        Enable(hWnd, IDC_L2_TRIGGER, false);
        Enable(hWnd, IDC_L2_TRIGGER_LABEL, false);
    }
    std::string sel = ComboSelText(hWnd, IDC_L2_ROUTE);
    // Done last, with the route that is selected now; the stop field's label and starting text
    // follow from it and the order type.
    SetStopFieldLabel(hWnd, FindTicketRoute(hWnd, sel.c_str(), nullptr));
}

void SetTicketFieldText(HWND hWnd, int nId, const char* pszText)
{
    // The price box may be given its text after an order leaves (ChildItemTextsHeld).
    if (nId == IDC_L2_PRICE) {
        SetChildItemTextSoon(hWnd, nId, pszText);
        return;
    }
    HWND h = FindChildItem(hWnd, nId);
    if (!h)
        return;
    const char* psz = pszText ? pszText : "";
    char sz[256] = "";
    int n = (int)GetControlText(h, sz, sizeof sz);
    // Writing an equal text would redraw the control and make an edit box report a change. A text
    // that fills the buffer may have been cut, so it counts as different and is written.
    if (n < (int)sizeof sz - 1 && strcmp(sz, psz) == 0)
        return;
    SetWindowTextA(h, psz);
}
