// The order entry pane's window: its class, its controls and their layout, the parent's commands
// and the control notifications. Loading symbols, accounts and routes is OrderEntryLoad.cpp,
// placing the order OrderEntryPlace.cpp.
#include "orders/OrderEntryPane.h"

#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "feed/Feed.h"
#include "links/Routes.h"
#include "orders/OrderSend.h"
#include "orders/OrderTickets.h"
#include "toolkit/EventLog.h"
#include "toolkit/ToolkitHost.h"

// Non-zero shows the account selector. SetUpControls and OE_CMD_ACCOUNTS read it, so a change
// takes effect only at one of those points.
int g_nAccountSelectorRight = 0;
// At 2, LoadSymbolRoutes prefers the after-hours route and sub-route defaults.
int g_nMarketState = 0;

// True for the install types on which a display quantity of 0 means the whole order and is shown
// as "Full" in place of the number.
bool IsFullDisplayInstall()
{
    switch (g_Host.nInstallType) {
    case 3: case 99: case 120: case 125: case 137: case 140: return true;
    default: return false;
    }
}

namespace {

struct ControlPlace {
    int nId;
    int x, y, cx, cy;
};
// Positions of the child controls (combo box heights are their drop-down heights).
const ControlPlace kPlaces[] = {
    {IDC_OE_SYMBOL, 5, 22, 170, 174},   {IDC_OE_ROUTE, 185, 22, 78, 174},
    {IDC_OE_SIZE, 275, 22, 66, 22},     {IDC_OE_SIZE_SPIN, 341, 22, 14, 20},
    {IDC_OE_PRICE, 365, 22, 66, 22},    {IDC_OE_PRICE_SPIN, 431, 22, 14, 20},
    {IDC_OE_TYPE, 455, 22, 78, 174},    {IDC_OE_DISPLAY, 545, 22, 66, 22},
    {IDC_OE_DISPLAY_SPIN, 611, 22, 14, 20}, {IDC_OE_CHAM1, 635, 22, 78, 174},
    {IDC_OE_ACCOUNT, 725, 22, 78, 174}, {IDC_OE_SUBROUTE, 5, 66, 78, 174},
    {IDC_OE_BUY_CLOSE, 95, 66, 78, 22}, {IDC_OE_BUY_OPEN, 185, 66, 78, 22},
    {IDC_OE_SELL_CLOSE, 275, 66, 78, 22}, {IDC_OE_SELL_OPEN, 365, 66, 78, 22},
    {IDC_OE_PREFMM, 455, 66, 78, 22},   {IDC_OE_CHAM2, 545, 66, 78, 180},
    {IDC_OE_CHAM3, 635, 66, 78, 180},   {IDC_OE_CHAM4, 725, 66, 78, 180},
};

struct LabelPlace {
    int nFor; // the control the label names
    const char* pszText;
    int x, y, cy;
};
// The order is part of the interface: other code reaches entries by number, 7 for Account, 8 for
// Sub Route, and 6, 10, 11 and 12 for the ChamCodes. New labels belong at the end, and OE_LABELS
// has to grow with them.
const LabelPlace kLabels[OE_LABELS] = {
    {IDC_OE_SYMBOL, "Symbol", 5, 4, 14},        {IDC_OE_ROUTE, "Route", 185, 4, 14},
    {IDC_OE_SIZE, "Size", 275, 4, 14},          {IDC_OE_PRICE, "Price", 365, 4, 14},
    {IDC_OE_TYPE, "Type", 455, 4, 14},          {IDC_OE_DISPLAY, "Display Qty.", 545, 4, 14},
    {IDC_OE_CHAM1, "ChamCode1", 635, 4, 14},    {IDC_OE_ACCOUNT, "Account", 725, 4, 14},
    {IDC_OE_SUBROUTE, "Sub Route", 5, 48, 174}, {IDC_OE_PREFMM, "PrefMMID", 455, 48, 14},
    {IDC_OE_CHAM2, "ChamCode2", 545, 48, 14},   {IDC_OE_CHAM3, "ChamCode3", 635, 48, 14},
    {IDC_OE_CHAM4, "ChamCode4", 725, 48, 14},
};

struct ButtonDef {
    int nId;
    const char* pszText;
    COLORREF face;
};
// The buttons are owner-drawn, so WM_DRAWITEM takes both the text and the face colour from this
// table: blue for the buys, red for the sells.
const ButtonDef kButtons[4] = {
    {IDC_OE_BUY_CLOSE, "Buy to Close", RGB(0, 0, 0xEE)},
    {IDC_OE_BUY_OPEN, "Buy to Open", RGB(0, 0, 0xEE)},
    {IDC_OE_SELL_CLOSE, "Sell to Close", RGB(255, 0, 0)},
    {IDC_OE_SELL_OPEN, "Sell to Open", RGB(255, 0, 0)},
};

// The plain drop-down lists, created alike in one loop. The symbol box is not among them because
// it has a window class of its own and accepts typing.
const int kDropLists[] = {IDC_OE_ROUTE, IDC_OE_TYPE, IDC_OE_CHAM1, IDC_OE_ACCOUNT, IDC_OE_SUBROUTE,
                          IDC_OE_CHAM2, IDC_OE_CHAM3, IDC_OE_CHAM4};
// The boxes the background leaves alone.
const int kUnpainted[] = {IDC_OE_SYMBOL, IDC_OE_ROUTE, IDC_OE_TYPE, IDC_OE_CHAM1, IDC_OE_ACCOUNT,
                          IDC_OE_SUBROUTE, IDC_OE_CHAM2, IDC_OE_CHAM3, IDC_OE_CHAM4, IDC_OE_PREFMM};

// The second row of controls ends at 66 + 22 = 88, which leaves a margin below it.
const int kPaneHeight = 105;

// The per-view state block (first word 260) with its two sub-blocks.
struct PaneViewState {
    int32_t nSize;
    uint8_t ab4[128];
    uint8_t* pSettings;   // 228 bytes
    uint8_t* pWindowPart; // 792 bytes: the window and the font
};

// A positive height counts the whole character cell, so the text fits the labels that are 14 high.
LOGFONTA Font(const char* pszFace, int nWeight)
{
    LOGFONTA lf = {};
    lf.lfHeight = 14;
    lf.lfWeight = nWeight;
    snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", pszFace);
    return lf;
}

// Ties a window to its COrderEntry through the user data. Messages that come before WM_CREATE, or
// after Teardown has cleared the user data, go to the default procedure.
LRESULT CALLBACK OrderEntryWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    COrderEntry* p = reinterpret_cast<COrderEntry*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    if (uMsg == WM_CREATE && !p) {
        p = new COrderEntry(hWnd, GetParent(hWnd));
        SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(p));
        // The parent gets the object before the object handles WM_CREATE itself, so the child
        // controls do not exist yet at this point.
        if (p->parentWindow)
            SendMessageA(p->parentWindow, WM_COMMAND, OE_NOTIFY_CREATED, reinterpret_cast<LPARAM>(p));
    }
    if (p)
        return p->WndProc(hWnd, uMsg, wParam, lParam);
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

} // namespace

// Can be called again: a class that is already registered counts as success.
BOOL RegisterOrderEntryPaneClass(HINSTANCE hInst)
{
    WNDCLASSA wc = {};
    if (GetClassInfoA(hInst, ORDER_ENTRY_CLASS, &wc))
        return TRUE;
    memset(&wc, 0, sizeof wc);
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = OrderEntryWndProc;
    wc.cbWndExtra = 4;
    wc.hInstance = hInst;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = ORDER_ENTRY_CLASS;
    return RegisterClassA(&wc) != 0;
}

COrderEntry::COrderEntry(HWND hWnd, HWND hParent) : window(hWnd), parentWindow(hParent)
{
    // Set here because the parent is handed the object before the window is set up, and the symbol
    // and size code reads these defaults.
    TradeDefaultsInit(&tradeDefaults);
    memset(&orderForm, 0, sizeof orderForm);
    memset(&orderExt, 0, sizeof orderExt);
}

// Teardown may already have run through a command or WM_DESTROY; the flag keeps it to one run. The
// edit records, font and brush are released here and not in Teardown, which can run while the
// window and its controls still exist.
COrderEntry::~COrderEntry()
{
    if (!bTornDown)
        Teardown();
    FreeAlgoText();
    DestroyEditChainRec(&sizeEdit);
    DestroyEditChainRec(&priceEdit);
    DestroyEditChainRec(&displayEdit);
    DestroyEditChainRec(&prefEdit);
    if (hArial)
        DeleteObject(hArial);
    if (hBackBrush)
        DeleteObject(hBackBrush);
}

// Clears both pointers together, so orderExt is not left pointing at freed text. A repeated call
// is harmless, since free accepts null.
void COrderEntry::FreeAlgoText()
{
    free(pszAlgoText);
    pszAlgoText = nullptr;
    orderExt.pszAlgoText = nullptr;
}

// Creates the spins, the combo boxes and the buttons, then has SetUpControls add the labels and
// edits. The positions given here are provisional, because Layout places the controls from
// kPlaces.
void COrderEntry::CreateControls()
{
    PaneViewState* pState = static_cast<PaneViewState*>(calloc(1, sizeof(PaneViewState)));
    if (pState) {
        pState->nSize = 260;
        pState->pSettings = static_cast<uint8_t*>(calloc(1, 228));
        pState->pWindowPart = static_cast<uint8_t*>(calloc(1, 792));
        // If one of the two sub-blocks cannot be allocated its pointer stays null, which Teardown
        // can still pass to free.
        if (pState->pWindowPart) {
            memcpy(pState->pWindowPart, &window, sizeof window);
            LOGFONTA lf = Font("MS Sans Serif", FW_NORMAL);
            // The font sits at offset 8, behind the window handle at 0, which leaves room for a
            // handle of 8 bytes.
            memcpy(pState->pWindowPart + 8, &lf, sizeof lf);
        }
    }
    viewState = pState;
    HINSTANCE hInst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
    for (int nId : {IDC_OE_SIZE_SPIN, IDC_OE_DISPLAY_SPIN, IDC_OE_PRICE_SPIN})
        CreateWindowExA(0, UPDOWN_CLASSA, "", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, 14, 20, window,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(nId)), hInst, nullptr);
    CreateWindowExA(0, HISTORY_COMBO_CLASS, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN |
                    CBS_AUTOHSCROLL, 5, 22, 170, 174, window,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_OE_SYMBOL)), hInst, nullptr);
    for (int nId : kDropLists)
        CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST |
                        CBS_AUTOHSCROLL, 0, 0, 78, 174, window,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(nId)), hInst, nullptr);
    for (const ButtonDef& b : kButtons)
        CreateWindowExA(0, "Button", b.pszText, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0, 80, 24, window,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(b.nId)), hInst, nullptr);
    SetUpControls();
}

// Does its work once, whether it is reached from CreateControls or from WM_INITDIALOG. It turns
// the window into a plain child, adds labels and edits, replays a parked symbol and places
// everything at the end.
void COrderEntry::SetUpControls()
{
    if (bSetUp)
        return;
    LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    SetWindowLongPtrA(window, GWL_STYLE, (style & ~(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU)) | WS_CHILD);
    HINSTANCE hInst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
    captionBar.Attach(window, hInst, false);
    LOGFONTA lfLabel = Font("MS Sans Serif", FW_NORMAL);
    for (int i = 0; i < OE_LABELS; ++i) {
        const LabelPlace& l = kLabels[i];
        // The loop index ties labels[i] to kLabels[i], and the control's id plus OE_LABEL_BASE
        // becomes the label's id.
        captionBar.AddItem(&labels[i], RGB(0, 0, 0), background, window, OE_LABEL_BASE + l.nFor, l.pszText,
                           CIS_TRANSPARENT, l.x, l.y, 78, l.cy);
        labels[i].SetFont(lfLabel);
    }
    symbolBox.Attach(window, IDC_OE_SYMBOL);
    symbolBox.SetKeepHistory(true);
    symbolBox.SetMaxHistory(25);
    symbolBox.SetOwnButton(true);
    symbolBox.SetButtonColor(GetSysColor(COLOR_BTNFACE));
    symbolBox.LimitText(31);
    symbolBox.SetUpperCase(true);
    symbolBox.ShowWindow(SW_SHOW);
    // The edits are made here and not in CreateControls, so the loops over kPlaces and the replay
    // of a symbol have to come after this point.
    CreateChainedEdit(&sizeEdit, window, IDC_OE_SIZE);
    CreateChainedEdit(&priceEdit, window, IDC_OE_PRICE);
    CreateChainedEdit(&displayEdit, window, IDC_OE_DISPLAY);
    CreateChainedEdit(&prefEdit, window, IDC_OE_PREFMM);
    prefEdit.bAllowText = 1;
    // The size and the price take what is typed: a letter is refused with a message when the
    // order is placed, never dropped while typing (which left the old value to be sent).
    sizeEdit.bAllowText = 1;
    priceEdit.bAllowText = 1;
    // These limits apply to typing and pasting. Text the pane sets itself, such as a long
    // formatted price, is not cut.
    SendMessageA(sizeEdit.hEdit, EM_LIMITTEXT, 9, 0);
    SendMessageA(priceEdit.hEdit, EM_LIMITTEXT, 9, 0);
    SendMessageA(displayEdit.hEdit, EM_LIMITTEXT, 9, 0);
    SendMessageA(prefEdit.hEdit, EM_LIMITTEXT, 7, 0);
    for (const ControlPlace& c : kPlaces)
        EnableWindow(Item(c.nId), TRUE);
    // Install type 120 starts without the account selector whatever the global says.
    if (g_Host.nInstallType == 120)
        ShowAccountSelector(false);
    else
        ShowAccountSelector(g_nAccountSelectorRight != 0);
    bSetUp = true;
    ShowChamCodes(false);
    ShowWindow(Item(IDC_OE_SUBROUTE), SW_HIDE);
    labels[8].Show(0);
    // A symbol that came too early is loaded now. This has to follow the creation of the edits and
    // labels, because SetSymbol fills them.
    if (pendingSymbolIndex) {
        int nIndex = pendingSymbolIndex;
        // Cleared before the call, so that a symbol parked during it would not be wiped
        // afterwards.
        pendingSymbolIndex = 0;
        SetSymbol(pendingPriceKind, nIndex);
    }
    LOGFONTA lf = Font("Arial", FW_NORMAL);
    // The controls do not take ownership of a font sent with WM_SETFONT, so this one has to live
    // as long as they do; the destructor deletes it.
    hArial = CreateFontIndirectA(&lf);
    for (int nId : kDropLists)
        SendMessageA(Item(nId), WM_SETFONT, reinterpret_cast<WPARAM>(hArial), FALSE);
    symbolBox.SetFont(&lf, FALSE);
    SendMessageA(prefEdit.hEdit, WM_SETFONT, reinterpret_cast<WPARAM>(hArial), FALSE);
    Layout();
}

// Shows or hides the four boxes with their labels. Loading hides them all first, and LoadChamCodes
// then shows the ones that have a heading.
void COrderEntry::ShowChamCodes(bool bShow)
{
    const int ids[4] = {IDC_OE_CHAM1, IDC_OE_CHAM2, IDC_OE_CHAM3, IDC_OE_CHAM4};
    const int items[4] = {6, 10, 11, 12};
    for (int i = 0; i < 4; ++i) {
        ShowWindow(Item(ids[i]), bShow ? SW_SHOW : SW_HIDE);
        labels[items[i]].Show(bShow ? 5 : 0);
    }
}

void COrderEntry::ShowAccountSelector(bool bShow)
{
    // More than a matter of display: while this is false, ReloadAccount puts only the login
    // account into the empty box and does not ask the host for its list.
    showAccount = bShow;
    ShowWindow(Item(IDC_OE_ACCOUNT), bShow ? SW_SHOW : SW_HIDE);
    labels[7].Show(bShow ? 5 : 0);
}

// The places are fixed, so resizing the pane does not move or stretch the controls.
void COrderEntry::Layout()
{
    for (const ControlPlace& c : kPlaces)
        if (HWND h = Item(c.nId))
            SetWindowPos(h, nullptr, c.x, c.y, c.cx, c.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window, nullptr, TRUE);
}

// Empties everything that depends on the symbol but keeps the account and the text of the symbol
// box. Because the index and the name are cleared, setting the same symbol again loads it in full.
void COrderEntry::ClearPane()
{
    symbolIndex = 0;
    symbol[0] = 0;
    routeIndex = 0;
    typeIndex = 0;
    for (int nId : {IDC_OE_ROUTE, IDC_OE_SUBROUTE, IDC_OE_TYPE, IDC_OE_CHAM1, IDC_OE_CHAM2, IDC_OE_CHAM3,
                    IDC_OE_CHAM4})
        SendMessageA(Item(nId), CB_RESETCONTENT, 0, 0);
    for (int nId : {IDC_OE_SIZE, IDC_OE_PRICE, IDC_OE_DISPLAY, IDC_OE_PREFMM})
        SetDlgItemTextA(window, nId, "");
}

// Cuts the pane off from the host, the feed and its window, and frees the view state. It can run
// on command while the window still exists.
void COrderEntry::Teardown()
{
    // Set first, so that a destroy message or the destructor coming later does not repeat the
    // work.
    bTornDown = true;
    if (g_Host.pfnFocusLastWindow)
        g_Host.pfnFocusLastWindow(window);
    // Subscriptions are keyed by the window handle, which is also what OnFirstQuote receives.
    UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(window));
    bQuoteWatch = false;
    // The link is cleared only if it still points to this object. Afterwards the window procedure
    // finds no object and uses the default handling.
    if (window && IsWindow(window) &&
        GetWindowLongPtrA(window, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(this))
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    if (PaneViewState* pState = static_cast<PaneViewState*>(viewState)) {
        free(pState->pSettings);
        free(pState->pWindowPart);
        free(pState);
    }
    viewState = nullptr;
}

// Puts the pane along the bottom of the parent's client area at full width: with a client height
// of 600 its top lies at 600 - 105 = 495.
void COrderEntry::Dock()
{
    LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    SetWindowLongPtrA(window, GWL_STYLE, style & ~WS_CAPTION);
    if (!parentWindow)
        return;
    RECT rcParent, rcPane;
    GetWindowRect(parentWindow, &rcParent);
    GetWindowRect(window, &rcPane);
    // A pane narrower than its parent is placed below but not shown here.
    if (rcPane.right - rcPane.left >= rcParent.right - rcParent.left)
        ShowWindow(window, SW_SHOW);
    RECT rc;
    GetClientRect(parentWindow, &rc);
    // SWP_FRAMECHANGED makes Windows apply the style change above; without it the old frame could
    // stay on screen.
    SetWindowPos(window, nullptr, 0, rc.bottom - kPaneHeight, rc.right, kPaneHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    InvalidateRect(parentWindow, nullptr, TRUE);
}

// Note the sense of the parameter: true hides. Hiding also clears the symbol, so a pane shown
// again starts empty.
void COrderEntry::ShowPane(bool bHide)
{
    if (bHide) {
        ClearPane();
        ShowWindow(window, SW_HIDE);
    } else {
        ShowWindow(window, SW_SHOW);
    }
}

// The commands of the parent. The meaning of a and b depends on the command: for a symbol they are
// the price kind and the quote index, for a colour b is the COLORREF, and for the defaults b is a
// pointer and a the window type.
void COrderEntry::OnTicketCommand(int nCommand, intptr_t a, intptr_t b)
{
    switch (nCommand) {
    case OE_CMD_SYMBOL:
        // Handled before SetSymbol because a reset also empties the symbol box, which ClearPane
        // leaves alone.
        if (b == OE_SYMBOL_RESET && Ready()) {
            symbolBox.ResetContent();
            ClearPane();
            return;
        }
        SetSymbol(static_cast<int>(a), static_cast<int>(b));
        break;
    case OE_CMD_TEARDOWN:
        Teardown();
        break;
    case OE_CMD_DOCK:
        Dock();
        break;
    case OE_CMD_REFRESH:
        SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER);
        break;
    case OE_CMD_COLOR:
        // EraseBackground notices the new colour and makes a new brush. Dock then invalidates the
        // parent to have it redrawn.
        background = static_cast<COLORREF>(b);
        for (CCaptionItem& l : labels)
            l.SetColors(RGB(0, 0, 0), background);
        Dock();
        break;
    case OE_CMD_SEND:
        // Sends orderForm and orderExt as they stand; the boxes are not read again here.
        SendOrder(&orderForm, nullptr, 0, &orderExt, window, false);
        ResetAfterSend();
        break;
    case OE_CMD_DEFAULTS:
        if (b) {
            TradeDefaultsAssignFrom(&tradeDefaults, reinterpret_cast<const TradeDefaults*>(b));
            // Set after the copy, which would otherwise overwrite it. The pane compares this type
            // with the one in UM_TRADE_DEFAULTS_CHANGED.
            tradeDefaults.Flat.bWindowType = static_cast<uint8_t>(a);
        }
        break;
    case OE_CMD_ACCOUNTS:
        ShowAccountSelector(g_nAccountSelectorRight != 0);
        break;
    default:
        break;
    }
}

// Takes the list selection, or the typed text if there is none, and subscribes it. One pick can
// bring several notifications here; the repeats carry the index already loaded, so SetSymbol does
// not reload the routes for them.
void COrderEntry::OnSymbolPicked()
{
    char sz[32] = "";
    int nSel = symbolBox.GetCurSel();
    if (nSel >= 0)
        symbolBox.GetLBText(nSel, sz);
    else
        symbolBox.GetWindowText(sz, sizeof sz);
    if (!sz[0])
        return;
    int nIndex = SubscribeSymbol(sz);
    if (nIndex > 0)
        OnTicketCommand(OE_CMD_SYMBOL, 0, nIndex);
}

// The first keystroke drops the loaded symbol, so no order can go out for the old one under a
// half-typed name. ClearPane zeroes symbolIndex, which makes the following keystrokes return at
// once.
void COrderEntry::OnSymbolEdited()
{
    if (!symbolIndex)
        return;
    int nSel = symbolBox.GetCurSel();
    ClearPane();
    // Runs from the end, so that a deletion does not shift the items still to be visited. With
    // nothing selected the whole list goes.
    for (int i = symbolBox.GetCount() - 1; i >= 0; --i)
        if (i != nSel)
            symbolBox.DeleteString(i);
}

void COrderEntry::OnCommand(int nId, int nCode)
{
    switch (nId) {
    case OE_FORGET_SYMBOL: {
        // Loads the current symbol afresh. The index is saved and then cleared, along with the
        // name, so that SetSymbol does not see it as already loaded; the emptied account box makes
        // ReloadAccount fetch the list again.
        int nOld = symbolIndex;
        symbolIndex = 0;
        symbol[0] = 0;
        SendMessageA(Item(IDC_OE_ACCOUNT), CB_RESETCONTENT, 0, 0);
        OnTicketCommand(OE_CMD_SYMBOL, 0, nOld);
        break;
    }
    case OE_CLEAR_PANE:
        ClearPane();
        break;
    case IDC_OE_SYMBOL:
        if (nCode == CBN_SELCHANGE || nCode == CBN_KILLFOCUS || nCode == CBN_SELENDOK)
            OnSymbolPicked();
        else if (nCode == CBN_EDITCHANGE)
            OnSymbolEdited();
        break;
    case IDC_OE_ROUTE:
        // The CB_SETCURSEL calls made while loading send no notification, so filling a box does
        // not come back into these handlers.
        if (nCode == CBN_SELENDOK) OnRouteChanged();
        break;
    case IDC_OE_TYPE:
        if (nCode == CBN_SELENDOK) OnTypePicked(true);
        break;
    case IDC_OE_ACCOUNT:
        if (nCode == CBN_SELENDOK) OnAccountChange();
        break;
    case IDC_OE_SUBROUTE:
        if (nCode == CBN_SELENDOK) OnSubRouteChanged();
        break;
    case IDC_OE_BUY_CLOSE: case IDC_OE_BUY_OPEN: case IDC_OE_SELL_CLOSE: case IDC_OE_SELL_OPEN:
        PlaceOrder(nId);
        break;
    case OE_FRAME_COMMAND:
        if (g_Host.hFrame)
            SendMessageA(g_Host.hFrame, WM_COMMAND, OE_FRAME_COMMAND, 0);
        break;
    case IDC_OE_SIZE:
        // Edits tell of focus loss only: the values are normalised then.
        if (nCode == EN_KILLFOCUS) {
            char sz[16] = "";
            GetDlgItemTextA(window, IDC_OE_SIZE, sz, 9);
            // atol reads leading digits only, so "12a" stays as typed while an empty box becomes
            // "0".
            if (atol(sz) <= 0)
                SetDlgItemTextA(window, IDC_OE_SIZE, "0");
        }
        break;
    case IDC_OE_PRICE:
        if (nCode == EN_KILLFOCUS && symbolIndex > 0) {
            char sz[16] = "";
            GetDlgItemTextA(window, IDC_OE_PRICE, sz, 9);
            // A negative price is replaced by the bid; an empty box is left empty.
            if (sz[0] && atof(sz) < 0 && Quote())
                ShowPriceText(Quote()->fBid);
        }
        break;
    case IDC_OE_DISPLAY:
        if (nCode == EN_KILLFOCUS && IsWindowEnabled(Item(IDC_OE_DISPLAY))) {
            char sz[16] = "";
            GetDlgItemTextA(window, IDC_OE_DISPLAY, sz, 9);
            // "Full" has no digits and would read as 0, so it is let through by name. On installs
            // that use the word, an empty or zero entry turns into it and displayQty takes the
            // order size.
            if (strcmp(sz, "Full") != 0 && atol(sz) <= 0) {
                if (IsFullDisplayInstall()) {
                    ReadEditInt(IDC_OE_SIZE, &displayQty);
                    SetDlgItemTextA(window, IDC_OE_DISPLAY, "Full");
                } else {
                    SetDlgItemTextA(window, IDC_OE_DISPLAY, "0");
                }
            }
        }
        break;
    default:
        break;
    }
}

void COrderEntry::EraseBackground(HDC hdc)
{
    // The brush is kept between paints and made again only when the background colour has changed.
    if (!hBackBrush || brushColour != background) {
        if (hBackBrush)
            DeleteObject(hBackBrush);
        hBackBrush = CreateSolidBrush(background);
        brushColour = background;
    }
    // The excluded areas change the clipping of a device context that the system lent; restoring
    // it keeps them from affecting later drawing.
    int nSaved = SaveDC(hdc);
    for (int nId : kUnpainted) {
        HWND h = Item(nId);
        // Hidden boxes are not excluded, so the background covers the place where they were.
        if (!h || !IsWindowVisible(h))
            continue;
        RECT rc;
        GetWindowRect(h, &rc);
        // Converts the rectangle from screen to pane coordinates; the 2 stands for its two corner
        // points.
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rc), 2);
        ExcludeClipRect(hdc, rc.left, rc.top, rc.right, rc.bottom);
    }
    RECT rcClient;
    GetClientRect(window, &rcClient);
    FillRect(hdc, &rcClient, hBackBrush);
    RestoreDC(hdc, nSaved);
}

LRESULT COrderEntry::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The caption bar sees each message first and can consume it, but not before SetUpControls has
    // attached it.
    if (bSetUp && captionBar.PreTranslate(hWnd, uMsg, wParam, lParam))
        return 0;
    switch (uMsg) {
    case WM_CREATE:
        CreateControls();
        return 0;
    case WM_INITDIALOG:
        SetUpControls();
        return TRUE;
    case WM_DESTROY:
        if (!bTornDown)
            Teardown();
        return 0;
    case WM_MOVE:
        if (parentWindow) {
            RECT rc;
            GetWindowRect(hWnd, &rc);
            // rc is a local variable. That works because SendMessage returns only after the parent
            // has handled it; a posted message would carry a dead pointer.
            SendMessageA(parentWindow, WM_COMMAND, OE_NOTIFY_MOVED, reinterpret_cast<LPARAM>(&rc));
        }
        return 0;
    case WM_SIZE:
        // Sizes that arrive while the window is being created are ignored; SetUpControls calls
        // Layout itself at the end.
        if (bSetUp)
            Layout();
        return 0;
    case WM_ACTIVATE:
    case WM_MDIACTIVATE:
        // The pane raises its parent only if the host's handler returns true and windows float
        // freely. Plain deactivation is skipped.
        if ((uMsg == WM_MDIACTIVATE || LOWORD(wParam) != WA_INACTIVE) && g_Host.pfnOnViewActivate &&
            g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam) && g_Host.bFreeWindows && parentWindow) {
            SetWindowPos(parentWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            OnTicketCommand(OE_CMD_REFRESH, 0, 0);
        }
        break;
    case WM_ERASEBKGND:
        EraseBackground(reinterpret_cast<HDC>(wParam));
        // Tells Windows that the background is done, so the class brush is not painted over it.
        return 1;
    case WM_MOUSEACTIVATE:
        // Parent first, then the pane, so that the pane ends on top; neither call activates a
        // window.
        if (parentWindow)
            SetWindowPos(parentWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        break;
    case WM_NOTIFY: {
        const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
        if (pHdr && pHdr->code == UDN_DELTAPOS) {
            // No range is set on the spins, and the default one runs from 100 to 0, so the up
            // arrow gives a negative delta.
            bool bUp = reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta <= 0;
            if (pHdr->idFrom == IDC_OE_SIZE_SPIN) StepSize(bUp);
            else if (pHdr->idFrom == IDC_OE_DISPLAY_SPIN) StepDisplay(bUp);
            else if (pHdr->idFrom == IDC_OE_PRICE_SPIN) StepPrice(bUp);
            // A non-zero result keeps the spin from moving its own position, so it does not reach
            // an end and stop; the value lives in the pane.
            return 1;
        }
        break;
    }
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_RBUTTONDOWN:
        if (parentWindow)
            SendMessageA(parentWindow, WM_RBUTTONDOWN, OE_RBUTTON_CODE, lParam);
        return 0;
    case WM_DRAWITEM: {
        const DRAWITEMSTRUCT* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        for (const ButtonDef& b : kButtons) {
            if (static_cast<int>(d->CtlID) != b.nId)
                continue;
            HBRUSH hFace = CreateSolidBrush(b.face);
            FillRect(d->hDC, &d->rcItem, hFace);
            DeleteObject(hFace);
            LOGFONTA lf = Font("MS Sans Serif", FW_BOLD);
            HFONT hBold = CreateFontIndirectA(&lf);
            HGDIOBJ hOld = SelectObject(d->hDC, hBold);
            SetBkMode(d->hDC, TRANSPARENT);
            SetTextColor(d->hDC, RGB(255, 255, 255));
            RECT rc = d->rcItem;
            DrawTextA(d->hDC, b.pszText, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            // The old font goes back in first, because a font must not be deleted while it is
            // selected into a device context.
            SelectObject(d->hDC, hOld);
            DeleteObject(hBold);
            if (d->itemState & ODS_SELECTED)
                DrawEdge(d->hDC, &rc, EDGE_SUNKEN, BF_RECT);
            return TRUE;
        }
        break;
    }
    case UM_TRADE_DEFAULTS_CHANGED:
        // The message names the window type whose defaults changed; panes of another type, or
        // without a symbol, ignore it.
        if (static_cast<int>(wParam) == tradeDefaults.Flat.bWindowType && symbolIndex > 0) {
            tdRouteEntry e;
            // The route's own permission is read again, so new defaults cannot enable the display
            // quantity on a route that does not take it.
            bool bAllowed = routeIndex >= 0 && RouteRecord(routeIndex, &e) && e.anNumbers11[1] != 0;
            EnableWindow(Item(IDC_OE_DISPLAY), tradeDefaults.Flat.wReserve && bAllowed);
            if (IsFullDisplayInstall() && displayQty == 0)
                SetDlgItemTextA(hWnd, IDC_OE_DISPLAY, "Full");
        }
        return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    default:
        break;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}
