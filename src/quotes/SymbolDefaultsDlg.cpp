// "Symbol Defaults" (view 8750): one record of the per-symbol order defaults at a time. The list
// holds a blank first entry and then every live symbol in table order; the fields show the
// selected record, "Add/Update" stores what they hold and OK writes the table back.
#include "quotes/SymbolDefaultsDlg.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "links/Routes.h"
#include "quotes/SymbolDefaults.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace {

// Moves order defaults between the in-memory table and the controls of a modal dialog.
// Initialization fills the combos and the list; after that each command goes by control and
// notification code to a handler that shows a record, switches the buttons or changes the table.
// Text the code writes into the fields raises the same notifications as typing, so filling runs
// under a shared flag that makes the dispatcher drop them. Additions and deletions take effect in
// memory at once, and nothing here undoes them if the dialog closes without OK, which alone writes
// the file.
const int kSymbolChars = 31;
const int kRouteChars = 15;
const int kMnemonicChars = 19;

// Set while the dialog fills its own fields, so that their change notifications do not count
// as the user's edits. One modal dialog runs at a time.
bool s_bFilling = false;

// Restores the earlier value instead of plain false, so that fills can nest: when
// FillRouteOrderTypes returns inside ShowRecord the flag is still true, and the rest of ShowRecord
// stays guarded. bWas is initialized before the constructor body sets the flag.
struct Filling {
    bool bWas = s_bFilling;
    Filling() { s_bFilling = true; }
    ~Filling() { s_bFilling = bWas; }
};

std::string ItemText(HWND hDlg, int nId, int nMax)
{
    char sz[256] = "";
    // The size given to Windows counts the end byte, hence nMax + 1: a symbol limit of 31 asks for
    // 32.
    GetDlgItemTextA(hDlg, nId, sz, nMax + 1 < static_cast<int>(sizeof sz) ? nMax + 1 : static_cast<int>(sizeof sz));
    return sz;
}
std::string Upper(std::string s)
{
    for (char& c : s) {
        // Only a to z change, whatever the locale; other bytes pass through.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return s;
}
void Enable(HWND hDlg, int nId, bool bOn) { EnableWindow(GetDlgItem(hDlg, nId), bOn ? TRUE : FALSE); }
LRESULT Send(HWND hDlg, int nId, UINT uMsg, WPARAM wParam, const char* psz)
{
    return SendDlgItemMessageA(hDlg, nId, uMsg, wParam, reinterpret_cast<LPARAM>(psz));
}
// The combo entry shown, "" when none.
std::string ComboText(HWND hDlg, int nId, int nMax)
{
    LRESULT i = SendDlgItemMessageA(hDlg, nId, CB_GETCURSEL, 0, 0);
    if (i == CB_ERR) return "";
    char sz[256] = "";
    // CB_GETLBTEXT takes no buffer size, so the length has to be checked first; 255 characters are
    // the most that fit with the end byte.
    if (SendDlgItemMessageA(hDlg, nId, CB_GETLBTEXTLEN, i, 0) >= static_cast<LRESULT>(sizeof sz)) return "";
    SendDlgItemMessageA(hDlg, nId, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(sz));
    sz[nMax < static_cast<int>(sizeof sz) ? nMax : static_cast<int>(sizeof sz) - 1] = 0;
    return sz;
}
// Selects the entry that is the text exactly, else the first.
void SelectExact(HWND hDlg, int nId, const char* psz)
{
    // Starting at -1 searches from the top. Windows ignores case in this comparison, though the
    // whole text must match.
    LRESULT i = Send(hDlg, nId, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), psz);
    SendDlgItemMessageA(hDlg, nId, CB_SETCURSEL, i == CB_ERR ? 0 : i, 0);
}

// The route table entry offered under that name (hidden entries are not).
const tdRouteEntry* ListedRoute(const char* pszName)
{
    for (int i = 0; i < CountRoutes(); ++i) {
        if (!RouteNotListed(g_aRoutes[i]) && strcmp(g_aRoutes[i].szName, pszName) == 0) return &g_aRoutes[i];
    }
    return nullptr;
}

void ClearFields(HWND hDlg)
{
    Filling f;
    SetDlgItemTextA(hDlg, IDC_SD_SYMBOL, "");
    for (int nId : {IDC_SD_SHARES, IDC_SD_SHARE_INC, IDC_SD_RESERVE}) SetDlgItemTextA(hDlg, nId, "0");
    for (int nId : {IDC_SD_DISCRETION, IDC_SD_PRICE_INC}) SetDlgItemTextA(hDlg, nId, "0.000");
    // Entry 0 is the blank one in these combos. The order type list keeps its entries here and
    // only goes back to its first.
    for (int nId : {IDC_SD_ROUTE, IDC_SD_ORDER_TYPE, IDC_SD_ACCOUNT, IDC_SD_VOLUME})
        SendDlgItemMessageA(hDlg, nId, CB_SETCURSEL, 0, 0);
    SetDlgItemTextA(hDlg, IDC_SD_MNEMONIC, "");
    CheckDlgButton(hDlg, IDC_SD_RESTRICTED, BST_UNCHECKED);
    CheckDlgButton(hDlg, IDC_SD_UNTRADEABLE, BST_UNCHECKED);
    Enable(hDlg, IDC_SD_UNTRADEABLE, false);
}

void FillList(HWND hDlg)
{
    Filling f;
    SendDlgItemMessageA(hDlg, IDC_SD_LIST, LB_RESETCONTENT, 0, 0);
    // The blank entry holds position 0, so elsewhere an index above 0 means a symbol. Deleted
    // records are skipped, so list positions don't match table indexes and a selection has to be
    // looked up by its text.
    Send(hDlg, IDC_SD_LIST, LB_ADDSTRING, 0, "");
    for (int i = 0; i < SymbolDefaultsCount(); ++i) {
        const SymbolDefaultsRec* r = SymbolDefaultsAt(i);
        if (!IsDeletedSymbolDefaults(*r)) Send(hDlg, IDC_SD_LIST, LB_ADDSTRING, 0, r->szSymbol);
    }
}

void ShowRecord(HWND hDlg, const SymbolDefaultsRec& r)
{
    Filling f;
    char sz[64];
    SetDlgItemTextA(hDlg, IDC_SD_SYMBOL, r.szSymbol);
    const struct { int nId; long n; } whole[] = {
        {IDC_SD_SHARES, static_cast<long>(r.nShares)},
        {IDC_SD_SHARE_INC, static_cast<long>(r.nShareIncrement)},
        {IDC_SD_RESERVE, static_cast<long>(r.nReserve)}};
    for (const auto& w : whole) {
        snprintf(sz, sizeof sz, "%ld", w.n);
        SetDlgItemTextA(hDlg, w.nId, sz);
    }
    snprintf(sz, sizeof sz, "%0.3f", r.fDiscretion);
    SetDlgItemTextA(hDlg, IDC_SD_DISCRETION, sz);
    snprintf(sz, sizeof sz, "%0.3f", r.fPriceIncrement);
    SetDlgItemTextA(hDlg, IDC_SD_PRICE_INC, sz);
    SetDlgItemTextA(hDlg, IDC_SD_MNEMONIC, r.szMnemonic);
    SelectExact(hDlg, IDC_SD_ROUTE, r.szRoute);
    // The order types depend on the route, so the route is selected first, then the list is
    // rebuilt, and only then can the record's type be found in it. Selecting by code sends no
    // CBN_SELCHANGE, so OnCommand would not do this rebuild.
    FillRouteOrderTypes(hDlg, ComboText(hDlg, IDC_SD_ROUTE, kRouteChars).c_str());
    SelectExact(hDlg, IDC_SD_ORDER_TYPE, r.szOrderType);
    // The stored byte serves as the entry index, so the order in which OnInit adds the entries
    // must match it: 2 shows "Margin".
    SendDlgItemMessageA(hDlg, IDC_SD_ACCOUNT, CB_SETCURSEL, r.bAccountType, 0);
    SendDlgItemMessageA(hDlg, IDC_SD_VOLUME, CB_SETCURSEL, r.bVolumeType, 0);
    bool bRestricted = (r.bFlags & SYMDEF_RESTRICTED) != 0;
    CheckDlgButton(hDlg, IDC_SD_RESTRICTED, bRestricted ? BST_CHECKED : BST_UNCHECKED);
    // The second flag shows only together with the first: flags 0x03 tick both boxes, 0x02 alone
    // ticks neither.
    CheckDlgButton(hDlg, IDC_SD_UNTRADEABLE,
                   bRestricted && (r.bFlags & SYMDEF_UNTRADEABLE) ? BST_CHECKED : BST_UNCHECKED);
    Enable(hDlg, IDC_SD_UNTRADEABLE, bRestricted);
}

void OnListSelection(HWND hDlg)
{
    LRESULT i = SendDlgItemMessageA(hDlg, IDC_SD_LIST, LB_GETCURSEL, 0, 0);
    char sz[64] = "";
    // No selection (-1) and the blank entry (0) both fall through to clearing the fields.
    // LB_GETTEXT takes no buffer size, so the length is tested before the copy.
    if (i > 0 && SendDlgItemMessageA(hDlg, IDC_SD_LIST, LB_GETTEXTLEN, i, 0) < static_cast<LRESULT>(sizeof sz)) {
        Send(hDlg, IDC_SD_LIST, LB_GETTEXT, i, sz);
        Enable(hDlg, IDC_SD_DELETE, true);
        if (const SymbolDefaultsRec* r = FindSymbolDefaults(sz, false)) ShowRecord(hDlg, *r);
        return;
    }
    Enable(hDlg, IDC_SD_DELETE, false);
    Enable(hDlg, IDC_SD_ADD, false);
    ClearFields(hDlg);
}

void OnSymbolChanged(HWND hDlg)
{
    std::string s = Upper(ItemText(hDlg, IDC_SD_SYMBOL, kSymbolChars));
    // Runs at each change of the text and highlights the first symbol that starts with it: "XY"
    // finds "XYZ". Setting the selection by code sends no LBN_SELCHANGE, so the other fields keep
    // what the user has entered.
    bool bFound = SelectSymbolDefaultsEntry(hDlg, s.c_str());
    if (bFound) Enable(hDlg, IDC_SD_DELETE, true);
    Enable(hDlg, IDC_SD_ADD, !s.empty());
}

void OnSymbolLeft(HWND hDlg)
{
    std::string s = ItemText(hDlg, IDC_SD_SYMBOL, kSymbolChars);
    std::string u = Upper(s);
    // This write is not under Filling, so the change notification runs OnSymbolChanged again; that
    // function uppercases the text itself and therefore finds the same entry.
    if (u != s) SetDlgItemTextA(hDlg, IDC_SD_SYMBOL, u.c_str());
}

void OnDelete(HWND hDlg)
{
    // The symbol comes from the edit, not from the highlighted list entry, so a typed prefix that
    // merely highlights a longer symbol does not delete it.
    DeleteSymbolDefaults(Upper(ItemText(hDlg, IDC_SD_SYMBOL, kSymbolChars)).c_str());
    ClearFields(hDlg);
    FillList(hDlg);
}

void OnRestricted(HWND hDlg)
{
    bool bOn = IsDlgButtonChecked(hDlg, IDC_SD_RESTRICTED) == BST_CHECKED;
    // Untradeable has no meaning here without Restricted, so it is unticked before its box is
    // disabled; otherwise OnAddUpdate would still read it as checked.
    if (!bOn) CheckDlgButton(hDlg, IDC_SD_UNTRADEABLE, BST_UNCHECKED);
    Enable(hDlg, IDC_SD_UNTRADEABLE, bOn);
    Enable(hDlg, IDC_SD_ADD, true);
}

void OnAddUpdate(HWND hDlg)
{
    std::string symbol = Upper(ItemText(hDlg, IDC_SD_SYMBOL, kSymbolChars));
    // A symbol has to begin with a letter; anything else returns with the fields and the table
    // unchanged. This also keeps out a typed "!!", which the table would take for a deleted
    // record.
    if (symbol.empty() || symbol[0] < 'A' || symbol[0] > 'Z') return;
    std::string route = ComboText(hDlg, IDC_SD_ROUTE, kRouteChars);
    std::string type = ComboText(hDlg, IDC_SD_ORDER_TYPE, kRouteChars);
    std::string account = ComboText(hDlg, IDC_SD_ACCOUNT, 31);
    std::string volume = ComboText(hDlg, IDC_SD_VOLUME, 31);
    // atol and atof read the leading number and ignore the rest: "100x" gives 100, and an empty or
    // wordy field gives 0.
    auto whole = [&](int nId) { return static_cast<int32_t>(atol(ItemText(hDlg, nId, 31).c_str())); };
    auto number = [&](int nId) { return static_cast<float>(atof(ItemText(hDlg, nId, 31).c_str())); };
    std::string mnemonic = Upper(ItemText(hDlg, IDC_SD_MNEMONIC, kMnemonicChars));
    // The shown texts are turned into the record's codes, and a text that matches none, such as
    // the blank entry, gives 0.
    int nAccount = account == "Cash" ? 1 : account == "Margin" ? 2 : 0;
    int nVolume = volume == "Part" ? 1 : volume == "AON" ? 2 : volume == "DNR" ? 3 : 0;
    SetSymbolDefaults(symbol.c_str(), whole(IDC_SD_SHARES), whole(IDC_SD_SHARE_INC), whole(IDC_SD_RESERVE),
                      number(IDC_SD_DISCRETION), number(IDC_SD_PRICE_INC), route.c_str(), type.c_str(),
                      IsDlgButtonChecked(hDlg, IDC_SD_RESTRICTED) == BST_CHECKED,
                      IsDlgButtonChecked(hDlg, IDC_SD_UNTRADEABLE) == BST_CHECKED, nAccount, nVolume,
                      mnemonic.c_str());
    Enable(hDlg, IDC_SD_DELETE, true);
    Enable(hDlg, IDC_SD_ADD, false);
    ClearFields(hDlg);
    FillList(hDlg);
}

void OnInit(HWND hDlg)
{
    Filling f;
    // The blank entry goes in first, so that index 0 means no route.
    Send(hDlg, IDC_SD_ROUTE, CB_ADDSTRING, 0, "");
    for (int i = 0; i < CountRoutes(); ++i) {
        if (!RouteNotListed(g_aRoutes[i])) Send(hDlg, IDC_SD_ROUTE, CB_ADDSTRING, 0, g_aRoutes[i].szName);
    }
    for (const char* p : {"", "Cash", "Margin"}) Send(hDlg, IDC_SD_ACCOUNT, CB_ADDSTRING, 0, p);
    for (const char* p : {"", "Part", "AON"}) Send(hDlg, IDC_SD_VOLUME, CB_ADDSTRING, 0, p);
    ClearFields(hDlg);
    FillList(hDlg);
    Enable(hDlg, IDC_SD_DELETE, false);
    Enable(hDlg, IDC_SD_ADD, false);
    if (g_Host.nInstallType != 1) {
        SetDlgItemTextA(hDlg, IDC_SD_RESERVE_LABEL, "Default Reserve Show Amt");
        SetDlgItemTextA(hDlg, IDC_SD_ROUTE_LABEL, "Route");
    }
}

// Enter in the symbol edit takes the selected list entry's text; it never ends the dialog
// (OK writes the file), so a trader typing a symbol and pressing Enter stays in it.
BOOL CALLBACK SymbolDefaultsKeys(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM)
{
    if ((uMsg != WM_KEYDOWN && uMsg != WM_CHAR) || GetDlgCtrlID(hWnd) != IDC_SD_SYMBOL) return FALSE;
    if (uMsg == WM_KEYDOWN ? wParam != VK_RETURN : wParam != '\r') return FALSE;
    // One press of Enter brings WM_KEYDOWN and then WM_CHAR. The work is done on the first, and
    // the second is only answered, so the text is not set twice.
    if (uMsg == WM_CHAR) return TRUE;
    HWND hDlg = GetParent(hWnd);
    LRESULT i = SendDlgItemMessageA(hDlg, IDC_SD_LIST, LB_GETCURSEL, 0, 0);
    char sz[64] = "";
    if (i > 0 && SendDlgItemMessageA(hDlg, IDC_SD_LIST, LB_GETTEXTLEN, i, 0) < static_cast<LRESULT>(sizeof sz)) {
        Send(hDlg, IDC_SD_LIST, LB_GETTEXT, i, sz);
        SetWindowTextA(hWnd, sz);
    }
    return TRUE;
}

void OnCommand(HWND hDlg, WORD wId, WORD wCode)
{
    // Without this test, filling the fields would enable Add/Update and move the list selection as
    // if the user had typed.
    if (s_bFilling) return;
    switch (wId) {
    case IDC_SD_SYMBOL:
        if (wCode == EN_KILLFOCUS) OnSymbolLeft(hDlg);
        else if (wCode == EN_CHANGE) OnSymbolChanged(hDlg);
        break;
    case IDC_SD_LIST:
        // Taking the focus counts as well: typing a symbol may have highlighted an entry without
        // loading it, and moving into the list then shows its record.
        if (wCode == LBN_SELCHANGE || wCode == LBN_SETFOCUS) OnListSelection(hDlg);
        break;
    case IDC_SD_SHARES: case IDC_SD_SHARE_INC: case IDC_SD_RESERVE: case IDC_SD_DISCRETION: case IDC_SD_PRICE_INC:
        if (wCode == EN_CHANGE) Enable(hDlg, IDC_SD_ADD, true);
        break;
    case IDC_SD_ORDER_TYPE:
        if (wCode == CBN_SELCHANGE) Enable(hDlg, IDC_SD_ADD, true);
        break;
    case IDC_SD_ROUTE:
        if (wCode == CBN_SELCHANGE) {
            Enable(hDlg, IDC_SD_ADD, true);
            // Another route offers other order types, so the list follows the user's choice at
            // once.
            FillRouteOrderTypes(hDlg, ComboText(hDlg, IDC_SD_ROUTE, kRouteChars).c_str());
        }
        break;
    case IDC_SD_UNTRADEABLE:
        if (wCode == BN_CLICKED) Enable(hDlg, IDC_SD_ADD, true);
        break;
    case IDC_SD_RESTRICTED:
        if (wCode == BN_CLICKED) OnRestricted(hDlg);
        break;
    case IDC_SD_DELETE:
        if (wCode == BN_CLICKED) OnDelete(hDlg);
        break;
    case IDC_SD_ADD:
        if (wCode == BN_CLICKED) OnAddUpdate(hDlg);
        break;
    default: break;
    }
}

} // namespace

bool SelectSymbolDefaultsEntry(HWND hDlg, const char* pszText)
{
    HWND hList = GetDlgItem(hDlg, IDC_SD_LIST);
    size_t n = pszText ? strlen(pszText) : 0;
    int nCount = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0));
    // The search starts after the blank entry. An empty or null text skips the loop, selects the
    // blank entry and answers false, as does a text that starts no symbol. The comparison is
    // case-sensitive, so callers pass upper case.
    for (int i = 1; n && i < nCount; ++i) {
        char sz[64] = "";
        if (SendMessageA(hList, LB_GETTEXTLEN, i, 0) >= static_cast<LRESULT>(sizeof sz)) continue;
        SendMessageA(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(sz));
        if (strncmp(sz, pszText, n) == 0) {
            SendMessageA(hList, LB_SETCURSEL, i, 0);
            return true;
        }
    }
    SendMessageA(hList, LB_SETCURSEL, 0, 0);
    return false;
}

void FillRouteOrderTypes(HWND hDlg, const char* pszRoute)
{
    Filling f;
    // The shown type is read before the reset empties the list, so that it can be selected again
    // below.
    std::string shown = ComboText(hDlg, IDC_SD_ORDER_TYPE, kRouteChars);
    SendDlgItemMessageA(hDlg, IDC_SD_ORDER_TYPE, CB_RESETCONTENT, 0, 0);
    // Without a route the list stays empty, without even a blank entry, and ComboText then gives
    // "".
    if (!pszRoute || !*pszRoute) return;
    Send(hDlg, IDC_SD_ORDER_TYPE, CB_ADDSTRING, 0, "");
    if (const tdRouteEntry* e = ListedRoute(pszRoute)) {
        for (int i = 0; i < ROUTE_LIST_ITEMS && e->aszOrderTypes[i][0]; ++i) {
            // A type may fill all ROUTE_TEXT bytes without an end mark; the extra zeroed byte ends
            // it.
            char sz[ROUTE_TEXT + 1] = "";
            memcpy(sz, e->aszOrderTypes[i], ROUTE_TEXT);
            Send(hDlg, IDC_SD_ORDER_TYPE, CB_ADDSTRING, 0, sz);
        }
    }
    // This matches by beginning and ignores case. The earlier choice survives a change of route
    // when the new list has an entry that starts with it; otherwise the blank first entry is
    // selected.
    LRESULT i = Send(hDlg, IDC_SD_ORDER_TYPE, CB_FINDSTRING, static_cast<WPARAM>(-1), shown.c_str());
    SendDlgItemMessageA(hDlg, IDC_SD_ORDER_TYPE, CB_SETCURSEL, i == CB_ERR ? 0 : i, 0);
}

LRESULT CALLBACK SymbolDefaultsProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_INITDIALOG: {
        // The default handling of the message comes first, and its answer is what the dialog
        // returns after its own set-up.
        LRESULT lr = DefViewProc(hDlg, uMsg, wParam, lParam);
        vwSetSpecialKey(vwGetView(hDlg), SymbolDefaultsKeys);
        OnInit(hDlg);
        return lr;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDM_SYMBOL_DEFAULTS_OK) {
            // A null name writes to the file the table was loaded from.
            SaveSymbolDefaults(nullptr);
            vwEndView(vwGetView(hDlg), 1);
            return 0;
        }
        // After the handler the message still goes on to DefViewProc; only initialization and OK
        // return before that point.
        OnCommand(hDlg, LOWORD(wParam), HIWORD(wParam));
        break;
    default: break;
    }
    return DefViewProc(hDlg, uMsg, wParam, lParam);
}

int OpenSymbolDefaults(HWND hOwner)
{
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    KdView v = OpenModalView(hInst, IDD_SYMBOL_DEFAULTS, hOwner, SymbolDefaultsProc, nullptr);
    // A view that could not be created is given -1, so it shares the message and the 0 answer with
    // a modal run that ends in a negative result.
    int n = v ? RunViewModal(v, 1) : -1;
    if (n < 0) {
        ShowMessageBox(hOwner, "Unable to display view", "System Error", MB_SYSTEMMODAL | MB_ICONERROR);
        return 0;
    }
    return n;
}
