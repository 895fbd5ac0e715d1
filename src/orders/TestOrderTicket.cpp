// The temporary order ticket of the Trading menu: symbol, side, quantity, display, price, stop,
// order type, route, account type and one code slot, sent through SubmitOrderForm as a ticket
// without a caller word would.
#include "orders/SubmitOrder.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "level2/OrderTypes.h"
#include "links/LinkNeighbours.h"
#include "links/Routes.h"
#include "orders/ScaleOrderDlg.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"

namespace {

// Puts up a small popup window and turns its controls into an order form when a button is clicked.
// OpenTestOrderTicket creates the window, Build fills it during WM_CREATE, and TicketProc answers
// the clicks. Either button has ReadForm build a fresh form on the stack; Send passes it to
// SubmitOrderForm and logs the answer, Scale hands it to OpenScaleOrderFromTicket. No order data
// is kept between clicks, the controls being the only store. The window handle is the one piece of
// state shared by the opener and the window procedure.
enum {
    IDC_TT_SIDE = 100,
    IDC_TT_QTY = 102,
    IDC_TT_DISPLAY = 103,
    IDC_TT_PRICE = 104,
    IDC_TT_STOP = 105,
    IDC_TT_TYPE = 106,
    IDC_TT_ACCTTYPE = 108,
    IDC_TT_CODE = 109,
    IDC_TT_SCALE = 110,
    IDC_TT_SEND = IDOK,
};

const char kClass[] = "KdTestOrderTicket";
// The one open ticket, or null. OpenTestOrderTicket sets it and WM_DESTROY clears it.
HWND s_hTicket;

HWND Add(HWND hParent, const char* pszClass, const char* pszText, DWORD dwStyle, int x, int y, int w, int h, int nId)
{
    HWND hCtl = CreateWindowExA(strcmp(pszClass, "EDIT") == 0 ? WS_EX_CLIENTEDGE : 0, pszClass, pszText,
                                WS_CHILD | WS_VISIBLE | dwStyle, x, y, w, h, hParent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(nId)), GetModuleHandleA(nullptr), nullptr);
    SendMessageA(hCtl, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return hCtl;
}

// Rows are 26 pixels apart from y = 8, so row 9 starts at 242. For a combo box nHeight includes
// the dropped list, which is why those rows pass 120 to 200 although the closed box is no taller
// than an edit.
void Row(HWND hWnd, int nRow, const char* pszLabel, const char* pszClass, DWORD dwStyle, int nId, int nHeight = 22)
{
    int y = 8 + nRow * 26;
    Add(hWnd, "STATIC", pszLabel, 0, 8, y + 3, 80, 18, -1);
    Add(hWnd, pszClass, "", dwStyle | WS_TABSTOP, 92, y, 140, nHeight, nId);
}

// Without CBS_SORT the items keep the array's order, so an item's index can stand for its value in
// ReadForm.
void FillCombo(HWND hCombo, const char* const* ppItems, int nCount)
{
    for (int i = 0; i < nCount; ++i)
        SendMessageA(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ppItems[i]));
    SendMessageA(hCombo, CB_SETCURSEL, 0, 0);
}

void Build(HWND hWnd)
{
    const DWORD kCombo = CBS_DROPDOWNLIST | WS_VSCROLL;
    Row(hWnd, 0, "Symbol", "EDIT", ES_AUTOHSCROLL | ES_UPPERCASE, SUBMIT_FIELD_SYMBOL);
    Row(hWnd, 1, "Side", "COMBOBOX", kCombo, IDC_TT_SIDE, 120);
    Row(hWnd, 2, "Quantity", "EDIT", ES_AUTOHSCROLL, IDC_TT_QTY);
    Row(hWnd, 3, "Display", "EDIT", ES_AUTOHSCROLL, IDC_TT_DISPLAY);
    Row(hWnd, 4, "Price", "EDIT", ES_AUTOHSCROLL, IDC_TT_PRICE);
    Row(hWnd, 5, "Stop", "EDIT", ES_AUTOHSCROLL, IDC_TT_STOP);
    Row(hWnd, 6, "Type", "COMBOBOX", kCombo, IDC_TT_TYPE, 160);
    Row(hWnd, 7, "Route", "COMBOBOX", kCombo, SUBMIT_FIELD_ROUTE, 200);
    Row(hWnd, 8, "Account type", "COMBOBOX", kCombo, IDC_TT_ACCTTYPE, 120);
    Row(hWnd, 9, "Code", "EDIT", ES_AUTOHSCROLL | ES_NUMBER, IDC_TT_CODE);
    // The order is fixed by the ACTION_ values: ReadForm stores the index plus 1, so "Short" at
    // index 2 becomes ACTION_SHORT (3).
    static const char* const kSides[] = {"Buy", "Sell", "Short"};
    FillCombo(GetDlgItem(hWnd, IDC_TT_SIDE), kSides, 3);
    static const char* const kTypes[] = {"Limit", "MKT", "Mkt-Stop", "Limit-Stop", "Mkt-Trail"};
    FillCombo(GetDlgItem(hWnd, IDC_TT_TYPE), kTypes, 5);
    // Here the index itself is stored, so the order must match ACCT_TYPE_MARGIN, ACCT_TYPE_CASH
    // and ACCT_TYPE_SHORT (0, 1, 2).
    static const char* const kAccountTypes[] = {"Margin", "Cash", "Short"};
    FillCombo(GetDlgItem(hWnd, IDC_TT_ACCTTYPE), kAccountTypes, 3);
    HWND hRoute = GetDlgItem(hWnd, SUBMIT_FIELD_ROUTE);
    // The table ends at its first empty name or at MAX_ROUTES.
    for (int i = 0; i < MAX_ROUTES && g_aRoutes[i].szName[0]; ++i) {
        if (RouteNotListed(g_aRoutes[i]))
            continue;
        // The precision limits the read to ROUTE_TEXT characters, so a name that fills its field
        // without a terminator is still copied properly.
        char sz[ROUTE_TEXT + 1];
        snprintf(sz, sizeof sz, "%.*s", ROUTE_TEXT, g_aRoutes[i].szName);
        // Lists a name once even if several table entries carry it; the search ignores case.
        if (SendMessageA(hRoute, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(sz)) == CB_ERR)
            SendMessageA(hRoute, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sz));
    }
    SendMessageA(hRoute, CB_SETCURSEL, 0, 0);
    SetDlgItemTextA(hWnd, IDC_TT_QTY, "100");
    SetDlgItemTextA(hWnd, IDC_TT_DISPLAY, "0");
    Add(hWnd, "BUTTON", "Send", BS_DEFPUSHBUTTON | WS_TABSTOP, 92, 8 + 10 * 26 + 4, 66, 24, IDC_TT_SEND);
    Add(hWnd, "BUTTON", "Scale...", BS_PUSHBUTTON | WS_TABSTOP, 166, 8 + 10 * 26 + 4, 66, 24, IDC_TT_SCALE);
}

// Empty or non-numeric text gives 0, so a blank price or stop reaches the form as 0.
float ReadFloat(HWND hWnd, int nId)
{
    char sz[32] = "";
    GetDlgItemTextA(hWnd, nId, sz, sizeof sz);
    return static_cast<float>(atof(sz));
}

// Reading stops at the first character that is no digit: "12.5" gives 12, empty text 0.
int ReadInt(HWND hWnd, int nId)
{
    char sz[32] = "";
    GetDlgItemTextA(hWnd, nId, sz, sizeof sz);
    return atoi(sz);
}

// The form of the ticket's fields.
void ReadForm(HWND hWnd, tdOrderFormRec* pForm)
{
    tdOrderFormRec& f = *pForm;
    // Whatever the ticket has no control for stays zero, among it szReplaceOrderNo, whose
    // emptiness marks a new order.
    memset(&f, 0, sizeof f);
    snprintf(f.szUser, sizeof f.szUser, "%.15s", GetLoginUser());
    snprintf(f.szDomain, sizeof f.szDomain, "%.15s", GetLoginDomain());
    snprintf(f.szAccount, sizeof f.szAccount, "%.15s", GetLoginAccount());
    char sz[64] = "";
    // Limited to the form field's size, not the buffer's: at most 19 characters arrive, so the
    // copy after trimming cannot cut the symbol.
    GetDlgItemTextA(hWnd, SUBMIT_FIELD_SYMBOL, sz, sizeof f.szSymbol);
    TrimSpaces(sz);
    snprintf(f.szSymbol, sizeof f.szSymbol, "%s", sz);
    f.bAction = static_cast<uint8_t>(SendDlgItemMessageA(hWnd, IDC_TT_SIDE, CB_GETCURSEL, 0, 0) + 1);
    f.nShares = ReadInt(hWnd, IDC_TT_QTY);
    f.nShares2 = ReadInt(hWnd, IDC_TT_DISPLAY);
    f.fPrice = ReadFloat(hWnd, IDC_TT_PRICE);
    f.fStopPrice = ReadFloat(hWnd, IDC_TT_STOP);
    GetDlgItemTextA(hWnd, IDC_TT_TYPE, sz, sizeof sz);
    SetOrderFormType(sz, &f);
    GetDlgItemTextA(hWnd, SUBMIT_FIELD_ROUTE, sz, sizeof sz);
    snprintf(f.szRoute, sizeof f.szRoute, "%.7s", sz);
    f.bAccountType = static_cast<uint8_t>(SendDlgItemMessageA(hWnd, IDC_TT_ACCTTYPE, CB_GETCURSEL, 0, 0));
    int nCode = ReadInt(hWnd, IDC_TT_CODE);
    // Only the low 16 bits are kept and the kind in the third byte stays 0; 70000 would be stored
    // as 4464. Blank or zero leaves the slot empty.
    if (nCode > 0)
        f.anCodeSlots[0] = static_cast<uint32_t>(nCode & 0xFFFF);
}

LRESULT CALLBACK TicketProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_CREATE:
        Build(hWnd);
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_TT_SEND && HIWORD(wParam) == BN_CLICKED) {
            tdOrderFormRec f;
            ReadForm(hWnd, &f);
            int r = SubmitOrderForm(&f, hWnd, 0, false, 0, "");
            LogEvent("Test Order Ticket: %s %d %s gave %d", f.szSymbol, f.nShares, f.szRoute, r);
            return 0;
        }
        if (LOWORD(wParam) == IDC_TT_SCALE && HIWORD(wParam) == BN_CLICKED) {
            tdOrderFormRec f;
            ReadForm(hWnd, &f);
            OpenScaleOrderFromTicket(hWnd, &f);
            return 0;
        }
        break;
    case WM_CLOSE:
        DestroyWindow(hWnd);
        return 0;
    case WM_DESTROY:
        // Also reached when the owner window is destroyed, which takes this popup with it; the
        // next open then creates a new ticket.
        if (s_hTicket == hWnd)
            s_hTicket = nullptr;
        break;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

} // namespace

// Seeds a zeroed scale record with symbol, side, total shares and begin price. An action other
// than sell or short counts as "Buy". The dialog's answer is returned unchanged, and only 1 is
// logged, with the record as it stands after the dialog.
int OpenScaleOrderFromTicket(HWND hWnd, const tdOrderFormRec* pForm)
{
    tdScaleOrderRec rec;
    memset(&rec, 0, sizeof rec);
    snprintf(rec.szSymbol, sizeof rec.szSymbol, "%.19s", pForm->szSymbol);
    snprintf(rec.szAction, sizeof rec.szAction, "%s",
             pForm->bAction == ACTION_SELL ? "Sell" : pForm->bAction == ACTION_SHORT ? "Short" : "Buy");
    rec.nTotalShares = pForm->nShares;
    rec.fBeginPrice = pForm->fPrice;
    int r = ShowScaleOrderDlg(hWnd, 0, &rec);
    if (r == 1)
        LogEvent("Scale order %s %s %ld by %ld from %.4f step %.4f", rec.szSymbol, rec.szAction,
                 static_cast<long>(rec.nTotalShares), static_cast<long>(rec.nIncrementShares), rec.fBeginPrice,
                 rec.fIncrementPrice);
    return r;
}

HWND OpenTestOrderTicket(HWND hParent)
{
    // A second call brings the open ticket forward with its entries intact instead of creating
    // another.
    if (s_hTicket && IsWindow(s_hTicket)) {
        SetForegroundWindow(s_hTicket);
        return s_hTicket;
    }
    static bool s_bRegistered;
    if (!s_bRegistered) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = TicketProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = kClass;
        // A class that already exists counts as registered; after any other failure the flag stays
        // false and the next call tries again.
        s_bRegistered = RegisterClassA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }
    // Client size: the buttons end at 8 + 260 + 4 + 24 = 296, leaving 8 pixels below them in a
    // height of 304. The styles given to AdjustWindowRectEx must match those of CreateWindowExA,
    // or the client area comes out a different size.
    RECT rc = {0, 0, 244, 8 + 10 * 26 + 36};
    AdjustWindowRectEx(&rc, WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_TOOLWINDOW);
    s_hTicket = CreateWindowExA(WS_EX_TOOLWINDOW, kClass, "Test Order Ticket", WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                CW_USEDEFAULT, CW_USEDEFAULT, rc.right - rc.left, rc.bottom - rc.top, hParent, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    if (s_hTicket)
        ShowWindow(s_hTicket, SW_SHOW);
    return s_hTicket;
}
