// The Batch Order Preferences dialog (view 8401). It edits a copy of the caller's block and
// writes it back whole only on an OK that passes its checks.
#include "orders/ExecConfirm.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "../../resources/orders_ids.h"
#include "batch/BatchPrefs.h"
#include "links/Routes.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace {

// Runs a modal preferences form over a block the caller owns. ShowBatchOrderPrefsDlg passes the
// block's pointer to the view, where OnInit keeps it in the view data and fills the controls from
// it. OnOk builds a fresh block from the controls and checks it against the chosen route; a
// refusal stops the OK command before DefViewProc sees it, so the dialog stays open. The view data
// is released on WM_DESTROY.
const char kInvalid[] = "Invalid Value(s)";

// Holds the caller's pointer, not a copy of the block, so the block must live until the dialog
// ends.
struct PrefsState {
    BatchPrefs* pCaller;
};

PrefsState* State(HWND hDlg) { return static_cast<PrefsState*>(GetViewData(vwGetView(hDlg))); }

int Selection(HWND hDlg, int nId)
{
    int n = (int)SendDlgItemMessageA(hDlg, nId, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives a negative value when nothing is selected. It becomes 0, the value OnOk
    // treats as "no choice" and does not check against the route.
    return n < 0 ? 0 : n;
}

std::string SelectedText(HWND hDlg, int nId)
{
    int n = (int)SendDlgItemMessageA(hDlg, nId, CB_GETCURSEL, 0, 0);
    if (n < 0)
        return "";
    char sz[128] = "";
    // CB_GETLBTEXT takes no buffer size, so the length is asked for first. The length excludes the
    // terminator, hence 127 characters still fit and a longer entry gives an empty text.
    if (SendDlgItemMessageA(hDlg, nId, CB_GETLBTEXTLEN, (WPARAM)n, 0) < (LRESULT)sizeof sz)
        SendDlgItemMessageA(hDlg, nId, CB_GETLBTEXT, (WPARAM)n, reinterpret_cast<LPARAM>(sz));
    return sz;
}

// The routes a batch may name: those offered in route lists, without the strategy entries of
// the algorithm routes (an entry with both parameters and a sub-route).
void FillRoutes(HWND hDlg, const BatchPrefs& p)
{
    HWND h = GetDlgItem(hDlg, IDC_BPREF_ROUTE);
    SendMessageA(h, CB_RESETCONTENT, 0, 0);
    SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("<None>"));
    int nSelect = -1, nItem = 0;
    // The precision bounds the read of szRoute, so a block whose name field lacks a terminator is
    // not read past its end.
    char szWanted[sizeof p.szRoute + 1];
    snprintf(szWanted, sizeof szWanted, "%.*s", (int)sizeof p.szRoute - 1, p.szRoute);
    for (int i = 0; i < MAX_ROUTES && g_aRoutes[i].szName[0]; ++i) {
        const tdRouteEntry& e = g_aRoutes[i];
        if (RouteNotListed(e) || (e.szText23[0] && e.szSubRoute[0]))
            continue;
        SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.szName));
        // nItem is the entry's combo index, with "<None>" at 0. This holds as long as the combo
        // keeps the order of adding and does not sort.
        ++nItem;
        // The name compares exactly (the combo's own search ignores case).
        if (nSelect < 0 && szWanted[0] && strcmp(e.szName, szWanted) == 0)
            nSelect = nItem;
    }
    // A stored name outranks the stored index, since an index may point at another route once the
    // table changes. A name no longer listed selects "<None>"; without a name, an index past the
    // end does too, such as 7 in a list of 5 routes.
    if (szWanted[0])
        nSelect = nSelect < 0 ? 0 : nSelect;
    else
        nSelect = p.bRoute <= nItem ? p.bRoute : 0;
    SendMessageA(h, CB_SETCURSEL, (WPARAM)nSelect, 0);
}

void OnInit(HWND hDlg, BatchPrefs* pPrefs)
{
    PrefsState* s = static_cast<PrefsState*>(AllocViewData(vwGetView(hDlg), sizeof(PrefsState)));
    if (s)
        s->pCaller = pPrefs;
    const BatchPrefs& p = *pPrefs;
    ShowBatchOrderPrefs(hDlg, p.bAction, p.bOrderType, p.bTimeInForce, p.bFill, p.bAccount);
    FillRoutes(hDlg, p);
    CheckDlgButton(hDlg, IDC_BPREF_NO_CONFIRM, (p.bFlags & BATCH_PREF_NO_CONFIRM) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hDlg, IDC_BPREF_NO_COLUMNS, (p.bFlags & BATCH_PREF_NO_COLUMNS) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hDlg, IDC_BPREF_BASKET, (p.bFlags & BATCH_PREF_BASKET) ? BST_CHECKED : BST_UNCHECKED);
    char sz[32];
    snprintf(sz, sizeof sz, "%0.2f", (double)p.fPriceOffset);
    SetDlgItemTextA(hDlg, IDC_BPREF_OFFSET, sz);
    // A slice flag with a negative count is shown as "all", and the count field is then left
    // untouched.
    bool bSlices = (p.bFlags & BATCH_PREF_SLICES) && p.nSliceOrders >= 0;
    CheckRadioButton(hDlg, IDC_BPREF_ALL, IDC_BPREF_ORDERS, bSlices ? IDC_BPREF_ORDERS : IDC_BPREF_ALL);
    if (bSlices) {
        snprintf(sz, sizeof sz, "%d", (int)p.nSliceOrders);
        SetDlgItemTextA(hDlg, IDC_BPREF_ORDERS_COUNT, sz);
    }
}

bool Refuse(HWND hDlg, const std::string& text)
{
    ShowMessageBox(hDlg, text.c_str(), kInvalid, MB_OK | MB_ICONWARNING);
    return false;
}

// OK: true when the block went back to the caller and the dialog may end.
bool OnOk(HWND hDlg)
{
    BatchPrefs p;
    // The block is later copied whole over the caller's, so anything no control sets must be zero
    // and not stack contents.
    memset(&p, 0, sizeof p);
    p.bAction = (uint8_t)Selection(hDlg, IDC_BPREF_ACTION);
    p.bOrderType = (uint8_t)Selection(hDlg, IDC_BPREF_TYPE);
    p.bTimeInForce = (uint8_t)Selection(hDlg, IDC_BPREF_TIF);
    p.bAccount = (uint8_t)Selection(hDlg, IDC_BPREF_ACCOUNT);
    p.bRoute = (uint8_t)Selection(hDlg, IDC_BPREF_ROUTE);
    p.bFill = (uint8_t)Selection(hDlg, IDC_BPREF_FILL);
    std::string route = p.bRoute > 0 ? SelectedText(hDlg, IDC_BPREF_ROUTE) : "";
    snprintf(p.szRoute, sizeof p.szRoute, "%.19s", route.c_str());
    // Without a chosen route the values are tested against the name "Default", so a type, TIF or
    // fill is still checked.
    const std::string tested = route.empty() ? "Default" : route;
    const std::string type = p.bOrderType > 0 ? SelectedText(hDlg, IDC_BPREF_TYPE) : "";
    std::string invalid;
    // Failures are collected so that one message names them all, for example "Type TIF ". The
    // type's text also goes into the TIF and fill tests, empty when no type is chosen.
    if (p.bOrderType > 0 && !IsRouteValueAllowed(tested.c_str(), BATCH_FIELD_TYPE, type.c_str(), nullptr))
        invalid += "Type ";
    if (p.bTimeInForce > 0 &&
        !IsRouteValueAllowed(tested.c_str(), BATCH_FIELD_TIF, SelectedText(hDlg, IDC_BPREF_TIF).c_str(), type.c_str()))
        invalid += "TIF ";
    if (p.bFill > 0 && !IsRouteValueAllowed(tested.c_str(), BATCH_FIELD_FILL, SelectedText(hDlg, IDC_BPREF_FILL).c_str(), type.c_str()))
        invalid += "Fill ";
    if (IsDlgButtonChecked(hDlg, IDC_BPREF_NO_CONFIRM) == BST_CHECKED)
        p.bFlags |= BATCH_PREF_NO_CONFIRM;
    if (IsDlgButtonChecked(hDlg, IDC_BPREF_NO_COLUMNS) == BST_CHECKED)
        p.bFlags |= BATCH_PREF_NO_COLUMNS;
    if (IsDlgButtonChecked(hDlg, IDC_BPREF_BASKET) == BST_CHECKED)
        p.bFlags |= BATCH_PREF_BASKET;
    char sz[64] = "";
    GetDlgItemTextA(hDlg, IDC_BPREF_OFFSET, sz, sizeof sz);
    p.fPriceOffset = (float)atof(sz);
    if (IsDlgButtonChecked(hDlg, IDC_BPREF_ORDERS) == BST_CHECKED) {
        p.bFlags |= BATCH_PREF_SLICES;
        sz[0] = 0;
        GetDlgItemTextA(hDlg, IDC_BPREF_ORDERS_COUNT, sz, sizeof sz);
        p.nSliceOrders = atoi(sz);
        // atoi gives 0 for a text without a number, so an empty or wordy count is refused here as
        // well. This refusal comes before the one for route values, so the trader sees the count
        // message first.
        if (p.nSliceOrders < 1)
            return Refuse(hDlg, "Number of Orders Must be a Positive Integer");
    }
    if (!invalid.empty())
        return Refuse(hDlg, "Not Valid For the Chosen (Default) Route: " + invalid);
    PrefsState* s = State(hDlg);
    // This is the one write to the caller's block. It stands after both refusals, so a refused OK
    // leaves the block as it was.
    if (s && s->pCaller)
        memcpy(s->pCaller, &p, sizeof p);
    return true;
}

LRESULT CALLBACK BatchOrderPrefsProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_INITDIALOG: OnInit(hDlg, reinterpret_cast<BatchPrefs*>(lParam)); return TRUE;
    case WM_COMMAND:
        // Returning here keeps a refused OK from DefViewProc, which gets the accepted OK and all
        // other commands.
        if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED && !OnOk(hDlg))
            return 0;
        return DefViewProc(hDlg, uMsg, wParam, lParam);
    case WM_DESTROY:
        FreeViewData(vwGetView(hDlg));
        return DefViewProc(hDlg, uMsg, wParam, lParam);
    default: return DefViewProc(hDlg, uMsg, wParam, lParam);
    }
}

} // namespace

int ShowBatchOrderPrefsDlg(HWND hOwner, int, BatchPrefs* pPrefs)
{
    // A null block is turned away because OnInit dereferences it without a test.
    return pPrefs ? RunOrderDialogView(hOwner, IDV_BATCH_PREFS, BatchOrderPrefsProc, pPrefs) : 0;
}
