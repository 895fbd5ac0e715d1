// The "Order Ticket Menu Setup" view (10301): the item list with an editor of one item. The
// list is edited in place; OK and closing save it, and closing reads it back (deleted items go).
#include "orders/OtMenus.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "../../resources/orders_ids.h"
#include "level2/OrderTypes.h"
#include "links/LinkNeighbours.h"
#include "links/Routes.h"
#include "orders/TradeRecords.h"
#include "portfolio/PortfolioExports.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace {

// The index in this list is the action number an item stores in nAction and the form passes in
// bAction, so the order must stay as it is: a selection of 3 is saved as 3 and shown again as
// "SHORT". Entry 0 stands for no action.
const char* const kActions[] = {"<None>", "BUY", "SELL", "SHORT", "COVER"};
const char* const kPrices[] = {"BID", "ASK", "LAST", "ORDER"};
// Entry 0 is stored in an item as an empty text, not as "<None>"; OnAddUpdate and ShowOtMenuItem
// translate between the two. A new entry also needs the count passed to Fill in FillOtMenuCombos
// raised.
const char* const kExchTypes[] = {"<None>", "AMEX", "NASDAQ", "NYSE", "OPRA", "OTCBB"};
const char kNone[] = "<None>";

// What the caller asked for, kept at file scope because the view procedure gets no pointer to it.
// There is a single copy, so it serves one setup view at a time.
struct SetupState {
    int nFlags;
    int nFixedAction;   // the form's action with OT_TICKET_STAGED
};
SetupState s_state;
bool s_bFilling = false;   // the dialog's own changes do not enable Add/Update

// Reads a control's text into a buffer sized for an item name; a longer text is cut to
// OT_NAME_CHARS - 1 characters. The share, reserve, price and offset fields go through the same
// buffer.
std::string Text(HWND hDlg, int nId)
{
    char sz[OT_NAME_CHARS] = "";
    GetDlgItemTextA(hDlg, nId, sz, sizeof sz);
    return sz;
}

// Returns the selected list entry, not what may be typed in the edit part. The result is empty
// with no selection and for an entry of 64 characters or more, since CB_GETLBTEXT takes no buffer
// size and the length has to be checked first.
std::string ComboText(HWND hDlg, int nId)
{
    HWND h = GetDlgItem(hDlg, nId);
    int n = static_cast<int>(SendMessageA(h, CB_GETCURSEL, 0, 0));
    if (n < 0) return "";
    char sz[64] = "";
    if (SendMessageA(h, CB_GETLBTEXTLEN, n, 0) >= static_cast<LRESULT>(sizeof sz)) return "";
    SendMessageA(h, CB_GETLBTEXT, n, reinterpret_cast<LPARAM>(sz));
    return sz;
}

// The search starts at -1 so that it covers the list from its first entry, and it ignores case. A
// text the list lacks selects entry 0, which is "<None>" in the exchange and order type lists.
void SelectText(HWND hDlg, int nId, const char* psz)
{
    HWND h = GetDlgItem(hDlg, nId);
    int n = static_cast<int>(SendMessageA(h, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(psz)));
    SendMessageA(h, CB_SETCURSEL, n >= 0 ? n : 0, 0);
}

void Enable(HWND hDlg, int nId, bool b) { EnableWindow(GetDlgItem(hDlg, nId), b); }

void Fill(HWND hDlg, int nId, const char* const* ppsz, size_t n)
{
    HWND h = GetDlgItem(hDlg, nId);
    SendMessageA(h, CB_RESETCONTENT, 0, 0);
    for (size_t i = 0; i < n; ++i) SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ppsz[i]));
    SendMessageA(h, CB_SETCURSEL, 0, 0);
}

// Routes offered: no sub-route, no stage route (0x80 of the first flag byte), none kept from
// the trader (0x02 of the second).
bool Offered(const tdRouteEntry& e)
{
    return e.szName[0] && !e.szSubRoute[0] && !(RouteFlagByte(e) & 0x80) && !(RouteSecondFlagByte(e) & 0x02);
}

// The stop test comes first, so a type beginning with "Trail" gets "Trail Amt" only when
// IsStopOrderType accepts it; the other stop types get "Stop Amt". A type that matches no case
// keeps "Price Offset".
void SetOtOffsetCaption(HWND hDlg, const std::string& type)
{
    const char* psz = "Price Offset";
    if (IsStopOrderType(type.c_str())) psz = type.compare(0, 5, "Trail") == 0 ? "Trail Amt" : "Stop Amt";
    else if (type == "Disc-Lmt") psz = "Disc Amt";
    else if (type.compare(0, 4, "Peg-") == 0) psz = "Peg Offset";
    SetDlgItemTextA(hDlg, IDC_OT_OFFSET_LABEL, psz);
}

// Rebuilds the order types from the route named in the exchange list, which takes precedence over
// nRoute. With "<None>" or nothing selected nRoute is used, and the callers' -1 then leaves
// "<None>" as the sole entry. The previous selection is lost, so a caller that wants a type
// selected must do so afterwards.
void FillOtOrderTypes(HWND hDlg, int nRoute)
{
    HWND h = GetDlgItem(hDlg, IDC_OT_ORDER_TYPE);
    SendMessageA(h, CB_RESETCONTENT, 0, 0);
    SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kNone));
    std::string exchange = ComboText(hDlg, IDC_OT_EXCHANGE);
    if (exchange != kNone && !exchange.empty()) nRoute = FindRoute(exchange.c_str(), "");
    if (nRoute >= 0 && nRoute < MAX_ROUTES) {
        const tdRouteEntry& e = g_aRoutes[nRoute];
        // The route's list ends at its first empty text or at ROUTE_LIST_ITEMS, whichever comes
        // first. The "%.*s" precision stops the read after ROUTE_TEXT characters, so a text that
        // fills its field needs no terminator.
        for (int k = 0; k < ROUTE_LIST_ITEMS && e.aszOrderTypes[k][0]; ++k) {
            char sz[ROUTE_TEXT + 1];
            snprintf(sz, sizeof sz, "%.*s", ROUTE_TEXT, e.aszOrderTypes[k]);
            SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sz));
        }
    }
    SendMessageA(h, CB_SETCURSEL, 0, 0);
}

// Fills the lists once per OnInit. The exchange list has to be filled and set to "<None>" before
// FillOtOrderTypes runs, because that function reads its selection.
void FillOtMenuCombos(HWND hDlg)
{
    Fill(hDlg, IDC_OT_ACTION, kActions, 5);
    HWND hPrice = GetDlgItem(hDlg, IDC_OT_PRICE);
    SendMessageA(hPrice, CB_RESETCONTENT, 0, 0);
    for (const char* p : kPrices) SendMessageA(hPrice, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(p));
    HWND hEx = GetDlgItem(hDlg, IDC_OT_EXCHANGE);
    SendMessageA(hEx, CB_RESETCONTENT, 0, 0);
    SendMessageA(hEx, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kNone));
    for (int i = 0; i < MAX_ROUTES; ++i) {
        if (!Offered(g_aRoutes[i])) continue;
        char sz[ROUTE_TEXT + 1];
        snprintf(sz, sizeof sz, "%.*s", ROUTE_TEXT, g_aRoutes[i].szName);
        // Table entries may share a name, so a name goes into the list only when the search does
        // not find it there yet.
        if (SendMessageA(hEx, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(sz)) < 0)
            SendMessageA(hEx, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sz));
    }
    SendMessageA(hEx, CB_SETCURSEL, 0, 0);
    FillOtOrderTypes(hDlg, -1);
    // The account list of "Vfm.acc"; the field stays hidden and items are saved with the login
    // account, which is added when the list lacks it.
    HWND hAcct = GetDlgItem(hDlg, IDC_OT_ACCOUNT);
    LoadAccountList(hAcct, false);
    const char* pszLogin = GetLoginAccount() ? GetLoginAccount() : "";
    // The login account is searched before it is added, so it appears once. With no login account,
    // entry 0 of the loaded list is selected instead.
    int nLogin = static_cast<int>(SendMessageA(hAcct, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(pszLogin)));
    if (nLogin < 0 && *pszLogin) nLogin = static_cast<int>(SendMessageA(hAcct, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszLogin)));
    SendMessageA(hAcct, CB_SETCURSEL, nLogin >= 0 ? nLogin : 0, 0);
    SetOtOffsetCaption(hDlg, "MKT");
    Fill(hDlg, IDC_OT_EXCH_DEFAULT, kExchTypes, 6);
}

// Puts the editor back to an empty item. bName is false while the trader is typing in the name
// edit, whose text must then stay. The order type list is left without entries until an exchange
// is chosen or an item is shown; ComboText reads that as an empty type.
void ClearOtMenuFields(HWND hDlg, bool bName)
{
    // Setting the text of an edit sends EN_CHANGE before the call returns, so raising the flag
    // around these calls is enough to keep OnCommand from taking them for the trader's input. The
    // flag is not counted: this function lowers it on leaving, so it must not be called from a
    // stretch that still needs it raised.
    s_bFilling = true;
    SetDlgItemTextA(hDlg, IDC_OT_SHARES, "0");
    SetDlgItemTextA(hDlg, IDC_OT_RESERVE, "0");
    SetDlgItemTextA(hDlg, IDC_OT_PRICE, "0.000");
    SetDlgItemTextA(hDlg, IDC_OT_OFFSET, "0.000");
    SendDlgItemMessageA(hDlg, IDC_OT_EXCHANGE, CB_SETCURSEL, 0, 0);
    // The hidden account goes back to the login account, so that items are saved with it.
    SelectText(hDlg, IDC_OT_ACCOUNT, GetLoginAccount() ? GetLoginAccount() : "");
    // For a staged ticket the action belongs to the form and is set by OnInit; clearing or showing
    // an item leaves it alone.
    if (!(s_state.nFlags & OT_TICKET_STAGED)) SendDlgItemMessageA(hDlg, IDC_OT_ACTION, CB_SETCURSEL, 0, 0);
    SendDlgItemMessageA(hDlg, IDC_OT_ORDER_TYPE, CB_RESETCONTENT, 0, 0);
    CheckDlgButton(hDlg, IDC_OT_LAUNCH, BST_UNCHECKED);
    CheckDlgButton(hDlg, IDC_OT_CONFIRM, BST_UNCHECKED);
    CheckRadioButton(hDlg, IDC_OT_SHARES_NUMBER, IDC_OT_SHARES_PERCENT, IDC_OT_SHARES_NUMBER);
    SetOtOffsetCaption(hDlg, "MKT");
    SendDlgItemMessageA(hDlg, IDC_OT_EXCH_DEFAULT, CB_SETCURSEL, 0, 0);
    if (bName) SetDlgItemTextA(hDlg, IDC_OT_NAME, "");
    s_bFilling = false;
}

// Gives an empty text for an index outside the list, where LB_GETTEXTLEN returns -1. The buffer
// has one character more than the length for the terminator LB_GETTEXT writes, and the resize
// drops it again. The list is owner-drawn, so it needs the LBS_HASSTRINGS style for these messages
// to return text.
std::string ListText(HWND hList, int n)
{
    int cch = static_cast<int>(SendMessageA(hList, LB_GETTEXTLEN, n, 0));
    if (cch < 0) return "";
    std::string s(static_cast<size_t>(cch) + 1, '\0');
    SendMessageA(hList, LB_GETTEXT, n, reinterpret_cast<LPARAM>(&s[0]));
    s.resize(strlen(s.c_str()));
    return s;
}

// Loads the selected item into the editor. Entry 0 is the blank line and -1 means no selection;
// both clear the editor and disable Delete and Add. bName is false when the selection follows from
// typing, because writing the full name would replace what the trader has typed so far.
void ShowOtMenuItem(HWND hDlg, bool bName)
{
    HWND hList = GetDlgItem(hDlg, IDC_OT_LIST);
    int nSel = static_cast<int>(SendMessageA(hList, LB_GETCURSEL, 0, 0));
    if (nSel <= 0) {
        Enable(hDlg, IDC_OT_DELETE, false);
        Enable(hDlg, IDC_OT_ADD, false);
        ClearOtMenuFields(hDlg, bName);
        return;
    }
    Enable(hDlg, IDC_OT_DELETE, true);
    // The list holds names only, so the item is looked up again by its text. When the lookup gives
    // null, the fields keep what they showed.
    const OtMenuItem* m = FindOtMenuItem(ListText(hList, nSel).c_str());
    if (!m) return;
    s_bFilling = true;
    if (bName) SetDlgItemTextA(hDlg, IDC_OT_NAME, m->szName);
    char sz[64];
    snprintf(sz, sizeof sz, "%d", m->nShares);
    SetDlgItemTextA(hDlg, IDC_OT_SHARES, sz);
    snprintf(sz, sizeof sz, "%d", m->nReserve);
    SetDlgItemTextA(hDlg, IDC_OT_RESERVE, sz);
    snprintf(sz, sizeof sz, "%0.3f", m->fOffset);
    SetDlgItemTextA(hDlg, IDC_OT_OFFSET, sz);
    SetDlgItemTextA(hDlg, IDC_OT_PRICE, m->szPrice);
    if (!(s_state.nFlags & OT_TICKET_STAGED))
        SendDlgItemMessageA(hDlg, IDC_OT_ACTION, CB_SETCURSEL, m->nAction >= 0 && m->nAction <= 4 ? m->nAction : 0, 0);
    SelectText(hDlg, IDC_OT_ACCOUNT, m->szAccount);
    // The next three steps depend on each other: the order types are built from the selected
    // exchange, and the item's type can be selected only once they are in the list. In another
    // order the type would fall back to "<None>".
    SelectText(hDlg, IDC_OT_EXCHANGE, m->szExchange);
    FillOtOrderTypes(hDlg, -1);
    SelectText(hDlg, IDC_OT_ORDER_TYPE, m->szOrderType);
    SetOtOffsetCaption(hDlg, ComboText(hDlg, IDC_OT_ORDER_TYPE));
    CheckDlgButton(hDlg, IDC_OT_LAUNCH, (m->bFlags & OT_FLAG_LAUNCH) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hDlg, IDC_OT_CONFIRM, (m->bFlags & OT_FLAG_CONFIRM) ? BST_CHECKED : BST_UNCHECKED);
    SelectText(hDlg, IDC_OT_EXCH_DEFAULT, m->szExchTypeDefault[0] ? m->szExchTypeDefault : kNone);
    CheckRadioButton(hDlg, IDC_OT_SHARES_NUMBER, IDC_OT_SHARES_PERCENT,
                     (m->bFlags & OT_FLAG_PERCENT) ? IDC_OT_SHARES_PERCENT : IDC_OT_SHARES_NUMBER);
    s_bFilling = false;
}

// The blank line at index 0 stands for "no item", which is why the other functions treat index 0
// like no selection and search from 1. Items whose name begins with "!!" are marked deleted and
// stay in memory without being listed.
void FillList(HWND hDlg)
{
    HWND hList = GetDlgItem(hDlg, IDC_OT_LIST);
    SendMessageA(hList, LB_RESETCONTENT, 0, 0);
    SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(" "));
    for (int i = 0; i < OtMenuItemCount(); ++i) {
        const OtMenuItem* m = OtMenuItemAt(i);
        if (m->szName[0] == '!' && m->szName[1] == '!') continue;
        SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m->szName));
    }
}

// Runs when the view opens and again after a deletion, so its steps must be repeatable. The
// clearing comes after the combos are filled because it selects the login account in the account
// list.
void OnInit(HWND hDlg)
{
    FillList(hDlg);
    FillOtMenuCombos(hDlg);
    ClearOtMenuFields(hDlg, true);
    Enable(hDlg, IDC_OT_DELETE, false);
    Enable(hDlg, IDC_OT_ADD, false);
    ShowWindow(GetDlgItem(hDlg, IDC_OT_ACCOUNT), SW_HIDE);
    ShowWindow(GetDlgItem(hDlg, IDC_OT_ACCOUNT_LABEL), SW_HIDE);
    // One character less than the name field, leaving room for the terminator that Text and the
    // item need.
    SendDlgItemMessageA(hDlg, IDC_OT_NAME, EM_LIMITTEXT, OT_NAME_CHARS - 1, 0);
    // The disabled action list still holds its selection, and OnAddUpdate reads it, so items saved
    // from a staged ticket carry the form's action.
    if (s_state.nFlags & OT_TICKET_STAGED) {
        Enable(hDlg, IDC_OT_ACTION_LABEL, false);
        Enable(hDlg, IDC_OT_ACTION, false);
        SendDlgItemMessageA(hDlg, IDC_OT_ACTION, CB_SETCURSEL, s_state.nFixedAction, 0);
    }
}

// Writes the edit only when a letter changes, since setting the text moves the caret. After a
// change the caret goes to the end: "buy 1" becomes "BUY 1" with the caret behind the 1.
void UpperCaseName(HWND hDlg)
{
    std::string s = Text(hDlg, IDC_OT_NAME);
    std::string u = s;
    for (char& c : u) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    if (u != s) {
        s_bFilling = true;
        SetDlgItemTextA(hDlg, IDC_OT_NAME, u.c_str());
        SendDlgItemMessageA(hDlg, IDC_OT_NAME, EM_SETSEL, u.size(), u.size());
        s_bFilling = false;
    }
}

// Selects the first entry beginning with the name's text (entry 0 when none); true when found.
bool SelectOtMenuItemByPrefix(HWND hDlg, const std::string& prefix)
{
    HWND hList = GetDlgItem(hDlg, IDC_OT_LIST);
    int n = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0));
    // Starts behind the blank line. The comparison is case-sensitive and works because both the
    // typed prefix and the names saved here are in upper case. For "BU" the first entry beginning
    // with those letters is selected, even if later ones do too.
    for (int i = 1; i < n; ++i) {
        if (ListText(hList, i).compare(0, prefix.size(), prefix) == 0) {
            SendMessageA(hList, LB_SETCURSEL, i, 0);
            ShowOtMenuItem(hDlg, false);
            return true;
        }
    }
    SendMessageA(hList, LB_SETCURSEL, 0, 0);
    return false;
}

// Typing a name doubles as a search. A match loads that item without touching the name; without
// one the other fields keep their values, so they can serve as the start of a new item. Add is
// enabled last because ShowOtMenuItem and the clearing may have changed the buttons.
void OnNameChange(HWND hDlg)
{
    UpperCaseName(hDlg);
    std::string name = Text(hDlg, IDC_OT_NAME);
    if (name.empty()) {
        SendDlgItemMessageA(hDlg, IDC_OT_LIST, LB_SETCURSEL, 0, 0);
        ClearOtMenuFields(hDlg, false);
        Enable(hDlg, IDC_OT_DELETE, false);
        Enable(hDlg, IDC_OT_ADD, false);
        return;
    }
    bool bFound = SelectOtMenuItemByPrefix(hDlg, name);
    Enable(hDlg, IDC_OT_DELETE, bFound);
    Enable(hDlg, IDC_OT_ADD, true);
}

// Marks the item and leaves it in memory; FillList hides it from then on. The item is looked up by
// the text of the name edit, not by the list selection, and when none is found the dialog is
// merely reset.
void OnDelete(HWND hDlg)
{
    UpperCaseName(hDlg);
    OtMenuItem* m = FindOtMenuItem(Text(hDlg, IDC_OT_NAME).c_str());
    // The shift moves all but three bytes of the field, two for the marks and one for the
    // terminator: in a field of 10 bytes, 7 would move to positions 2 to 8 and position 9 would
    // become zero. The ranges overlap, which is why memmove is needed.
    if (m) {
        // "!!" goes before the name; the name keeps what fits.
        memmove(m->szName + 2, m->szName, sizeof m->szName - 3);
        m->szName[0] = m->szName[1] = '!';
        m->szName[sizeof m->szName - 1] = 0;
    }
    OnInit(hDlg);
}

// Builds a whole item from the controls and hands it over, so an update replaces the values with
// what the editor shows. A field that holds no number is read as 0 by atoi and atof.
void OnAddUpdate(HWND hDlg)
{
    OtMenuItem m;
    // The flags below are only ever added with |=, so they must start from zero.
    memset(&m, 0, sizeof m);
    // The price is read as text from the edit part, because it may be a typed number as well as
    // one of the listed words; ComboText would see a listed entry only.
    snprintf(m.szPrice, sizeof m.szPrice, "%s", Text(hDlg, IDC_OT_PRICE).c_str());
    snprintf(m.szName, sizeof m.szName, "%s", Text(hDlg, IDC_OT_NAME).c_str());
    std::string exchange = ComboText(hDlg, IDC_OT_EXCHANGE), type = ComboText(hDlg, IDC_OT_ORDER_TYPE);
    snprintf(m.szExchange, sizeof m.szExchange, "%s", exchange == kNone ? "" : exchange.c_str());
    snprintf(m.szOrderType, sizeof m.szOrderType, "%s", type == kNone ? "" : type.c_str());
    snprintf(m.szAccount, sizeof m.szAccount, "%s", ComboText(hDlg, IDC_OT_ACCOUNT).c_str());
    m.nShares = atoi(Text(hDlg, IDC_OT_SHARES).c_str());
    m.nReserve = atoi(Text(hDlg, IDC_OT_RESERVE).c_str());
    m.fOffset = static_cast<float>(atof(Text(hDlg, IDC_OT_OFFSET).c_str()));
    int nAction = static_cast<int>(SendDlgItemMessageA(hDlg, IDC_OT_ACTION, CB_GETCURSEL, 0, 0));
    // CB_GETCURSEL returns -1 without a selection, which is stored as 0 like "<None>".
    m.nAction = nAction > 0 ? nAction : 0;
    if (IsDlgButtonChecked(hDlg, IDC_OT_LAUNCH) == BST_CHECKED) m.bFlags |= OT_FLAG_LAUNCH;
    if (IsDlgButtonChecked(hDlg, IDC_OT_CONFIRM) == BST_CHECKED) m.bFlags |= OT_FLAG_CONFIRM;
    if (IsDlgButtonChecked(hDlg, IDC_OT_SHARES_PERCENT) == BST_CHECKED) m.bFlags |= OT_FLAG_PERCENT;
    std::string def = ComboText(hDlg, IDC_OT_EXCH_DEFAULT);
    snprintf(m.szExchTypeDefault, sizeof m.szExchTypeDefault, "%s", def == kNone ? "" : def.c_str());
    for (char* p = m.szName; *p; ++p) *p = static_cast<char>(toupper(static_cast<unsigned char>(*p)));
    // Must be asked before the call that adds the item; afterwards the name would be found in
    // either case and a new item would never reach the list.
    bool bNew = !FindOtMenuItem(m.szName);
    OtMenuItem* p = AddOrUpdateOtMenuItem(m);
    if (!p) return;
    HWND hList = GetDlgItem(hDlg, IDC_OT_LIST);
    if (bNew) SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(p->szName));
    // An update may change the exchange type drawn beside the name while the list's own text stays
    // the same, so the list has to be told to repaint.
    InvalidateRect(hList, nullptr, TRUE);
    int n = static_cast<int>(SendMessageA(hList, LB_FINDSTRINGEXACT, 0, reinterpret_cast<LPARAM>(p->szName)));
    if (n > 0) SendMessageA(hList, LB_SETCURSEL, n, 0);
    Enable(hDlg, IDC_OT_DELETE, true);
    Enable(hDlg, IDC_OT_ADD, false);
}

// Draws one row: the name 5 pixels from the left and, when the item has an exchange type, that
// text in a frame 55 pixels wide at the right edge, starting 5 pixels inside it.
void DrawOtMenuListItem(const DRAWITEMSTRUCT* d)
{
    // An empty list asks for its focus to be drawn with an item number of -1, for which there is
    // no text to fetch.
    if (static_cast<int>(d->itemID) < 0) return;
    bool bSel = (d->itemState & ODS_SELECTED) != 0;
    HBRUSH hBrush = CreateSolidBrush(bSel ? RGB(0xC8, 0xC8, 0xC8) : RGB(0xFF, 0xFF, 0xFF));
    FillRect(d->hDC, &d->rcItem, hBrush);
    DeleteObject(hBrush);
    std::string name = ListText(d->hwndItem, static_cast<int>(d->itemID));
    SetBkMode(d->hDC, TRANSPARENT);
    SetTextColor(d->hDC, RGB(0, 0, 0));
    RECT rc = d->rcItem;
    rc.left += 5;
    DrawTextA(d->hDC, name.c_str(), -1, &rc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    const OtMenuItem* m = FindOtMenuItem(name.c_str());
    if (m && m->szExchTypeDefault[0]) {
        RECT box = d->rcItem;
        box.left = box.right - 55;
        FrameRect(d->hDC, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        RECT t = d->rcItem;
        t.left = t.right - 50;
        DrawTextA(d->hDC, m->szExchTypeDefault, -1, &t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
}

// Enables Add/Update after an edit by the trader. The fields that ShowOtMenuItem and
// ClearOtMenuFields write arrive here too, and the flag filters them out.
void Changed(HWND hDlg)
{
    if (!s_bFilling) Enable(hDlg, IDC_OT_ADD, true);
}

LRESULT OnCommand(HWND hDlg, WPARAM wParam, LPARAM lParam)
{
    int nId = LOWORD(wParam), nCode = HIWORD(wParam);
    switch (nId) {
    case IDC_OT_NAME:
        if (nCode == EN_KILLFOCUS) UpperCaseName(hDlg);
        else if (nCode == EN_CHANGE && !s_bFilling) OnNameChange(hDlg);
        return 0;
    case IDC_OT_LIST:
        // Taking the focus also shows the selected item, which replaces edits not yet added with
        // the stored values.
        if (nCode == LBN_SELCHANGE || nCode == LBN_SETFOCUS) ShowOtMenuItem(hDlg, true);
        return 0;
    case IDC_OT_SHARES: case IDC_OT_RESERVE: case IDC_OT_OFFSET:
        if (nCode == EN_CHANGE) Changed(hDlg);
        return 0;
    case IDC_OT_ACTION: case IDC_OT_ACCOUNT: case IDC_OT_PRICE: case IDC_OT_EXCH_DEFAULT:
        if (nCode == CBN_SELCHANGE || nCode == CBN_EDITCHANGE) Changed(hDlg);
        return 0;
    case IDC_OT_EXCHANGE:
        if (nCode == CBN_SELCHANGE) {
            // The order types belong to the exchange, so a new choice rebuilds them and puts the
            // type back to "<None>".
            FillOtOrderTypes(hDlg, -1);
            Changed(hDlg);
        }
        return 0;
    case IDC_OT_ORDER_TYPE:
        if (nCode == CBN_SELCHANGE) {
            SetOtOffsetCaption(hDlg, ComboText(hDlg, IDC_OT_ORDER_TYPE));
            Changed(hDlg);
        }
        return 0;
    case IDC_OT_LAUNCH: case IDC_OT_CONFIRM: case IDC_OT_SHARES_NUMBER: case IDC_OT_SHARES_PERCENT:
        if (nCode == BN_CLICKED) Changed(hDlg);
        return 0;
    case IDC_OT_DELETE:
        if (nCode == BN_CLICKED) OnDelete(hDlg);
        return 0;
    case IDC_OT_ADD:
        if (nCode == BN_CLICKED) OnAddUpdate(hDlg);
        return 0;
    case IDC_OT_OK:
        if (nCode == BN_CLICKED) {
            SaveOtMenus();
            vwEndView(vwGetView(hDlg), 1);
        }
        return 0;
    case IDOK:
        // Enter in the name edit copies the selected entry's name into it.
        if (GetFocus() == GetDlgItem(hDlg, IDC_OT_NAME)) {
            HWND hList = GetDlgItem(hDlg, IDC_OT_LIST);
            int n = static_cast<int>(SendMessageA(hList, LB_GETCURSEL, 0, 0));
            // The filling flag is not raised here, so the change notification runs OnNameChange,
            // which searches the list for the copied name and enables Add.
            if (n > 0) SetDlgItemTextA(hDlg, IDC_OT_NAME, ListText(hList, n).c_str());
            return 0;
        }
        break;
    default: break;
    }
    return DefViewProc(hDlg, WM_COMMAND, wParam, lParam);
}

LRESULT CALLBACK OtMenuSetupDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_INITDIALOG: OnInit(hDlg); return TRUE;
    case WM_COMMAND: return OnCommand(hDlg, wParam, lParam);
    case WM_DRAWITEM:
        if (wParam == IDC_OT_LIST) {
            DrawOtMenuListItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        break;
    case WM_DESTROY:
        // The save must come before the load, or the load would replace the edits in memory with
        // the stored list. This runs however the view is closed, so there is no way to leave
        // without saving.
        SaveOtMenus();
        LoadOtMenus();
        break;
    default: break;
    }
    return DefViewProc(hDlg, uMsg, wParam, lParam);
}

} // namespace

// Runs the setup view and returns its end code, 1 after OK, or 0 when the view could not be opened
// or run. pForm may be null; a missing form or an action above 4 gives the fixed action 0, so the
// value is a valid index into the action list.
int ShowOrderTicketDlg(HWND hParent, int nFlags, const tdOrderFormRec* pForm)
{
    // The state is filled in before the view is opened because OnInit reads it.
    s_state.nFlags = nFlags;
    s_state.nFixedAction = pForm && pForm->bAction <= 4 ? pForm->bAction : 0;
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    KdView hView = OpenModalView(hInst, IDD_OT_MENU_SETUP, hParent, OtMenuSetupDlgProc, nullptr);
    if (!hView) return 0;
    int nCode = RunViewModal(hView, 1);
    if (nCode == -1) {
        ShowMessageBox(nullptr, "Unable to display view", "System Error", MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
        return 0;
    }
    return nCode;
}
