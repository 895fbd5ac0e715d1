// The Bid/Offer ticket's window: opening by mode and kind, the list of the symbol's orders, the
// buttons, the cancels from the ticket and the ticket's keys. The arithmetic, the checks of OK
// and the algorithm text are in BidOfferChecks.cpp.
#include "orders/BidOfferPriv.h"

#include <commctrl.h>
#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "defaults/HotKeyDefs.h"
#include "feed/QuoteRecord.h"
#include "level2/Level2.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "monitor/AccountMonitor.h"
#include "options/SpreadTicketOld.h"
#include "orders/BidOfferNeighbours.h"
#include "orders/EqCxlRep.h"
#include "orders/OrderConfirm.h"
#include "portfolio/Portfolio.h"
#include "portfolio/SpreadOrders.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwTrade.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

// Runs one modal order ticket at a time. OpenBidOfferTicket puts a BidOfferState on its stack,
// points g_pBidOffer at it and runs the view; OnInit then fills the controls from g_BidOfferForm
// and the order's table row, and BidOfferTicketProc routes clicks, edits and key messages. An
// accepted price or OK sets nResult to 1 and copies the Price text before the view ends, and the
// opener reads both once the modal loop returns. In the list kind, row i of the list box and
// s->lines[i] stand for the same order, so both must change together. The form is global and is
// edited in place, so a caller fills it before opening and reads it afterwards.
tdOrderFormRec g_BidOfferForm;
// Its algorithm text is copied into the state when the ticket opens, so clearing this record in
// OnOrderRemoved leaves s->algoText intact.
tdOrderExtRec g_BidOfferExt;
// Null except while OpenBidOfferTicket is running. It points at a local of that function, so
// nothing may keep the pointer after the ticket closes; the entry points reached from outside test
// it first.
BidOfferState* g_pBidOffer = nullptr;

namespace {

enum { kPendingTableId = 5957, kOrdersTableId = 6527, kOrderNoLongField = 1095 };
// Sizes of the whole window in pixels, frame included, whereas the layout tables below are in
// client coordinates.
enum { kWidth = 430, kHeight = 279, kListHeight = 385, kCompactWidth = 234, kCompactHeight = 150 };

const int kBumpIds[] = {IDC_BO_UP01, IDC_BO_CAP01, IDC_BO_DN01, IDC_BO_UP05, IDC_BO_CAP05, IDC_BO_DN05,
                        IDC_BO_UP10, IDC_BO_CAP10, IDC_BO_DN10, IDC_BO_UPUSER, IDC_BO_USERINC, IDC_BO_DNUSER};
const int kUpIcons[] = {IDC_BO_UP01, IDC_BO_UP05, IDC_BO_UP10, IDC_BO_UPUSER};
const int kDownIcons[] = {IDC_BO_DN01, IDC_BO_DN05, IDC_BO_DN10, IDC_BO_DNUSER};

// Record strings may be null pointers, and passing null to a %s format is undefined, so they go
// through here first.
const char* Text(const char* psz) { return psz ? psz : ""; }

// Any code other than sell and short reads as BUY.
const char* SideWord(int nAction)
{
    switch (nAction) {
    case ACTION_SELL: return "SELL";
    case ACTION_SHORT: return "SHORT";
    default: return "BUY";
    }
}

void Place(HWND hWnd, int nId, int x, int y, int cx, int cy)
{
    SetWindowPos(BoItem(hWnd, nId), nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The ticket's places in pixels (client coordinates): the replace layout, and the compact one
// of the price kinds.
struct Spot {
    int nId, x, y, cx, cy;
};
// An arrow pair splits the height of its 22-pixel field: Price starts at y 30, so its up arrow
// takes 30 to 41 and its down arrow 41 to 52. The list and the no-confirm box overlap here (240
// and 234); OnInit hides the list for the plain replace kind and moves the box and Close lower for
// the list kind.
const Spot kReplaceLayout[] = {
    {IDC_BO_ORDERTEXT, 8, 6, 310, 16},
    {IDC_BO_PRICECAP, 8, 33, 62, 16}, {IDC_BO_PRICE, 72, 30, 100, 22},
    {IDC_BO_PRICEUP, 174, 30, 16, 11}, {IDC_BO_PRICEDN, 174, 41, 16, 11},
    {IDC_BO_SHARESCAP, 8, 59, 62, 16}, {IDC_BO_SHARES, 72, 56, 100, 22}, {IDC_BO_SHARESSPIN, 174, 56, 16, 22},
    {IDC_BO_DELTA, 196, 59, 120, 16},
    {IDC_BO_DISCCAP, 8, 87, 62, 16}, {IDC_BO_DISC, 72, 84, 60, 22},
    {IDC_BO_DISCUP, 134, 84, 16, 11}, {IDC_BO_DISCDN, 134, 95, 16, 11},
    {IDC_BO_DISPCAP, 160, 87, 70, 16}, {IDC_BO_DISP, 232, 84, 60, 22},
    {IDC_BO_DISPUP, 294, 84, 16, 11}, {IDC_BO_DISPDN, 294, 95, 16, 11},
    {IDC_BO_TRIGCAP, 8, 113, 62, 16}, {IDC_BO_TRIGGER, 72, 110, 60, 22},
    {IDC_BO_FRAME, 6, 136, 218, 96},
    {IDC_BO_CAP01, 14, 157, 32, 16}, {IDC_BO_UP01, 48, 154, 24, 22}, {IDC_BO_DN01, 74, 154, 24, 22},
    {IDC_BO_CAP05, 14, 181, 32, 16}, {IDC_BO_UP05, 48, 178, 24, 22}, {IDC_BO_DN05, 74, 178, 24, 22},
    {IDC_BO_CAP10, 14, 205, 32, 16}, {IDC_BO_UP10, 48, 202, 24, 22}, {IDC_BO_DN10, 74, 202, 24, 22},
    {IDC_BO_USERINC, 106, 154, 44, 22}, {IDC_BO_UPUSER, 152, 154, 24, 22}, {IDC_BO_DNUSER, 178, 154, 24, 22},
    {IDC_BO_BID, 106, 178, 96, 22}, {IDC_BO_ASK, 106, 202, 96, 22},
    {IDOK, 330, 6, 88, 24}, {IDC_BO_CANCELCUR, 330, 34, 88, 24}, {IDC_BO_TOMARKET, 330, 62, 88, 24},
    {IDC_BO_MKTTOLMT, 330, 90, 88, 24}, {IDC_BO_ALGOPARAM, 330, 118, 88, 24},
    {IDC_BO_LIST, 6, 240, 412, 84},
    {IDC_BO_NOCONFIRM, 10, 234, 250, 14}, {IDCANCEL, 330, 220, 88, 24},
};
// Applied after the replace layout, so a control not named here keeps its replace position and
// must be hidden by ShowCompactLayout.
const Spot kCompactLayout[] = {
    {IDC_BO_PRICECAP, 8, 11, 62, 16}, {IDC_BO_PRICE, 72, 8, 100, 22},
    {IDC_BO_PRICEUP, 174, 8, 16, 11}, {IDC_BO_PRICEDN, 174, 19, 16, 11},
    {IDC_BO_SHARESCAP, 8, 45, 62, 16}, {IDC_BO_SHARES, 72, 42, 100, 22}, {IDC_BO_SHARESSPIN, 174, 42, 16, 22},
    {IDOK, 17, 80, 84, 21}, {IDCANCEL, 120, 80, 92, 21},
};

void PlaceAll(HWND hWnd, const Spot* p, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        SetWindowPos(GetDlgItem(hWnd, p[i].nId), nullptr, p[i].x, p[i].y, p[i].cx, p[i].cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// LR_SHARED leaves the icon owned by the system, so nobody destroys it, and repeated openings
// reuse the same handle. If the resource can't be loaded the button keeps its present face.
void SetIcon(HWND hWnd, int nId, const char* pszIcon)
{
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    HANDLE h = LoadImageA(hInst, pszIcon, IMAGE_ICON, 16, 16, LR_SHARED);
    if (h)
        SendMessageA(BoItem(hWnd, nId), BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(h));
}

// The common end of the ticket. The Price text has to be copied before vwEndView, because the
// opener looks at it when the controls are gone; it is cut to 19 characters to match the 20 bytes
// handed back to the caller.
void EndTicketNow(HWND hWnd, int nResult)
{
    BidOfferState* s = g_pBidOffer;
    if (!s)
        return;
    s->nResult = nResult;
    if (nResult == 1)
        snprintf(s->szFinalPrice, sizeof s->szFinalPrice, "%.19s", BoText(hWnd, IDC_BO_PRICE).c_str());
    // The view's own code is kept to 0 or 1, as OpenBidOfferTicket takes -1 to mean that the view
    // could not be run.
    vwEndView(static_cast<HVIEW>(s->hView), nResult ? 1 : 0);
}

// Saves the user's increment and closes the ticket with its result so far.
void SaveAndClose(HWND hWnd)
{
    SaveBumpIncrement(hWnd);
    BoEndTicket(hWnd, g_pBidOffer ? g_pBidOffer->nResult : 0);
}

// The price controls of a replace: Price with its arrows, the one-click buttons, "Chg to
// Market" and the quote buttons.
void EnablePriceControls(HWND hWnd, bool bOn)
{
    for (int nId : {IDC_BO_PRICE, IDC_BO_PRICEUP, IDC_BO_PRICEDN, IDC_BO_TOMARKET, IDC_BO_BID, IDC_BO_ASK})
        BoEnable(hWnd, nId, bOn);
    // The second argument of EnableBumpButtons is the off state, hence the negation.
    EnableBumpButtons(hWnd, !bOn);
}

// Turns the full ticket into the small one of the price kinds: hide what isn't used, shrink the
// window where it stands, then move the few controls left.
void ShowCompactLayout(HWND hWnd)
{
    for (int nId : {IDC_BO_ORDERTEXT, IDC_BO_DISCCAP, IDC_BO_DISC, IDC_BO_DISCUP, IDC_BO_DISCDN, IDC_BO_BID, IDC_BO_ASK,
                    IDC_BO_ALGOPARAM, IDC_BO_DISPCAP, IDC_BO_DISP, IDC_BO_DISPUP, IDC_BO_DISPDN, IDC_BO_TRIGCAP,
                    IDC_BO_TRIGGER, IDC_BO_FRAME, IDC_BO_LIST, IDC_BO_CANCELCUR, IDC_BO_CANCELALL, IDC_BO_TOMARKET,
                    IDC_BO_MKTTOLMT})
        BoShow(hWnd, nId, false);
    for (int nId : kBumpIds)
        BoShow(hWnd, nId, false);
    RECT rc;
    GetWindowRect(hWnd, &rc);
    SetWindowPos(hWnd, nullptr, rc.left, rc.top, kCompactWidth, kCompactHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    BoSetText(hWnd, IDOK, "OK");
    BoShow(hWnd, IDC_BO_DELTA, false);   // no room beside the shares; a price kind has no delta
    PlaceAll(hWnd, kCompactLayout, sizeof kCompactLayout / sizeof kCompactLayout[0]);
}

// The discretion and display fields of a replace, from the form.
void LoadDiscAndDisplay(HWND hWnd)
{
    const tdOrderFormRec& f = g_BidOfferForm;
    bool bDisc = f.fOffset > 20.0f;
    char sz[32] = "";
    if (bDisc)
        snprintf(sz, sizeof sz, "%s", BoFormatPrice(f.fOffset - 20.0f, false).c_str());
    BoSetText(hWnd, IDC_BO_DISC, sz);
    for (int nId : {IDC_BO_DISC, IDC_BO_DISCUP, IDC_BO_DISCDN})
        BoEnable(hWnd, nId, bDisc);
    sz[0] = 0;
    if (f.nShares2 >= 1)
        snprintf(sz, sizeof sz, "%ld", static_cast<long>(f.nShares2));
    BoSetText(hWnd, IDC_BO_DISP, sz);
    for (int nId : {IDC_BO_DISP, IDC_BO_DISPUP, IDC_BO_DISPDN})
        BoEnable(hWnd, nId, f.nShares2 >= 1);
}

// Step 4 of the opening: the Price text of the form.
std::string FormPriceText()
{
    const tdOrderFormRec& f = g_BidOfferForm;
    BidOfferState* s = g_pBidOffer;
    if (BoIsStopKind(f))
        return f.fStopPrice != 0 ? BoFormatPrice(f.fStopPrice, false) : std::string();
    if (f.fPrice == 0) {
        bool bKind4 = IsSymbolIndex(s->nSymbolIndex) && QExt && QExt[s->nSymbolIndex].eProductType == PRODUCTTYPE_FUTURESPREAD;
        return bKind4 && f.bOrderType != ORDER_TYPE_MKT ? "0" : "";
    }
    uint32_t uFormat = IsSymbolIndex(s->nSymbolIndex) ? SymbolPriceFormat(s->nSymbolIndex) : 0;
    // Only a non-zero format whose low four bits are clear, together with a second tail value,
    // uses the two tail integers; other prices go through BoFormatPrice.
    if (f.anTailInt[1] != 0 && uFormat && (uFormat & 0x0F) == 0) {
        char sz[64] = "";
        WtFormatPrice(sz, f.fPrice, static_cast<int>(uFormat), f.anTailInt[0], f.anTailInt[1]);
        return sz;
    }
    return BoFormatPrice(f.fPrice, false);
}

// The rows a line's order number is found by: the opener's Pending Orders table.
bool ReadOrdersFocusRow(PENDINGREC1* pRow)
{
    BidOfferState* s = g_pBidOffer;
    HWND hHost = s->hOpener;
    tdWinTableRec* t = hHost ? WtFromWindow(GetDlgItem(hHost, kOrdersTableId)) : nullptr;
    if (!t)
        return false;
    ORDERSREC1 o = {};
    if (WtDo(t, WT_ROW_READ, WT_POS_FOCUS, &o) < 0)
        return false;
    // An Orders row shares only its leading bytes with a pending row; the rest stays zero.
    memset(pRow, 0, sizeof *pRow);
    memcpy(&pRow->Common, &o.Common, sizeof o.Common);
    return true;
}

// Only an empty string means no strategy; a null pointer counts as having one.
bool HasStrategy(const PENDINGREC1& r) { return r.Common.pszStrategy == nullptr || r.Common.pszStrategy[0] != 0; }
bool HasAlgoText(const PENDINGREC1& r) { return r.pszAlgoText && r.pszAlgoText[0]; }
bool IsTorv(const PENDINGREC1& r) { return (r.nOrderFlag & 0x02) != 0; }

// The captions default to ALGO and turn to TORV when bit 0x02 of the row's order flag is set. A
// row without a strategy leaves the captions as they were.
void ApplyRowAlgoCaptions(HWND hWnd, const PENDINGREC1& r)
{
    if (!HasStrategy(r))
        return;
    BoSetText(hWnd, IDC_BO_MKTTOLMT, IsTorv(r) ? "TORV Mkt to Lmt" : "ALGO Mkt to Lmt");
    BoSetText(hWnd, IDC_BO_ALGOPARAM, IsTorv(r) ? "TORV Param" : "ALGO Param");
}

// Step 7 of the opening: the order's row decides the price and algorithm controls.
void InitFromRow(HWND hWnd)
{
    BidOfferState* s = g_pBidOffer;
    tdOrderFormRec& f = g_BidOfferForm;
    s->bHaveRow = BoFindPendingRow(s->szOrderNo, &s->row) || ReadOrdersFocusRow(&s->row);
    if (!s->bHaveRow)
        return;
    const PENDINGREC1& r = s->row;
    if (s->nMode == BO_MODE_AMEND && !f.szRoute[0])
        snprintf(f.szRoute, sizeof f.szRoute, "%.7s", Text(r.Common.pszRoute));
    bool bStrategy = HasStrategy(r);
    bool bMarketType = GetOrderPriceKind(r.Common.pszType) == 1;
    // Price goes off only for a market order without a strategy. A market order with one keeps it
    // on, because "Mkt to Lmt" needs a price to be typed.
    bool bPriceOn = bStrategy || !bMarketType;
    for (int nId : {IDC_BO_PRICE, IDC_BO_PRICEUP, IDC_BO_PRICEDN})
        BoEnable(hWnd, nId, bPriceOn);
    if (bStrategy) {
        BoShow(hWnd, IDC_BO_MKTTOLMT, true);
        BoEnable(hWnd, IDC_BO_MKTTOLMT, bMarketType);
        if (!f.szRoute[0])
            snprintf(f.szRoute, sizeof f.szRoute, "%.7s", Text(r.Common.pszRoute));
        ApplyRowAlgoCaptions(hWnd, r);
        if (HasAlgoText(r))
            LoadTicketAlgoLayout(hWnd, &r);
    } else {
        BoShow(hWnd, IDC_BO_ALGOPARAM, false);
        BoShow(hWnd, IDC_BO_MKTTOLMT, false);
    }
}

void AddOwnOrderLine(HWND hWnd)
{
    BidOfferState* s = g_pBidOffer;
    const tdOrderFormRec& f = g_BidOfferForm;
    SpreadOrderEntry e = {};
    snprintf(e.szLegOrderNo, sizeof e.szLegOrderNo, "%s", s->szOrderNo);
    if (FindSpreadOrderEntry3(&e) || IsExtendedOrder(s->szOrderNo))
        return;
    std::string price = f.fPrice == 0 ? std::string() : BoText(hWnd, IDC_BO_PRICE);
    // The text is empty for a zero price, and also when BoFollowOrderType has blanked the field
    // for a market type, so either case is listed as MKT.
    std::string line = BoListLineText(SideWord(f.bAction), price.empty() ? "MKT" : price.c_str(), f.nShares, s->szOrderNo);
    HWND hList = BoItem(hWnd, IDC_BO_LIST);
    int n = static_cast<int>(SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str())));
    // The item data is the price in ten-thousandths, rounded half away from zero because the cast
    // truncates: 12.34 becomes 123400 and -1.5 becomes -15000.
    SendMessageA(hList, LB_SETITEMDATA, n, static_cast<LPARAM>(f.fPrice * 10000.0 + (f.fPrice >= 0 ? 0.5 : -0.5)));
    s->lines.push_back({s->szOrderNo, 0, static_cast<long>(f.fPrice * 10000.0 + 0.5)});
}

// The price modes put the route in the window title. Replace and amend instead show the order's
// number, side and original quantity, which comes from the order database and may differ from the
// shares still pending.
void SetOrderLineOfMode(HWND hWnd)
{
    BidOfferState* s = g_pBidOffer;
    const tdOrderFormRec& f = g_BidOfferForm;
    char sz[160];
    switch (s->nMode) {
    case BO_MODE_BID:
    case BO_MODE_OFFER:
    case BO_MODE_STOP:
        snprintf(sz, sizeof sz, s->nMode == BO_MODE_BID ? "Bid [%s]" : s->nMode == BO_MODE_OFFER ? "Offer [%s]" : "Stop Price [%s]",
                 f.szRoute);
        SetWindowTextA(hWnd, sz);
        if (s->nMode == BO_MODE_STOP)
            BoSetText(hWnd, IDC_BO_PRICECAP, "Stop Price");
        break;
    default: {
        SetWindowTextA(hWnd, "Cancel / Replace");
        const char* pszSide = f.bAction == ACTION_SELL ? " [SELL]" : f.bAction == ACTION_SHORT ? " [SHORT]" : " [BUY]";
        long nQty = EQ_FindOriginalQuantityInOrderDB(0, s->szOrderNo);
        snprintf(sz, sizeof sz, "Order: %s %s %ld %s", s->szOrderNo, pszSide, nQty, f.szSymbol);
        BoSetText(hWnd, IDC_BO_ORDERTEXT, sz);
        BoSetText(hWnd, IDC_BO_DELTA, "Delta: 0");
        BoSetText(hWnd, IDCANCEL, "Close");
        break;
    }
    }
}

// Stays true after a list line is loaded, since BoLoadSelectedLine changes the mode from one
// replace kind to the other.
bool IsReplaceKind() { return g_BidOfferForm.bTicketMode == BO_KIND_REPLACE || g_BidOfferForm.bTicketMode == BO_KIND_REPLACE_LIST; }

// The order of steps matters. Controls are filled from the form first, then the list or the
// order's row overrides them, and tracking starts after that. Two paths end the ticket from in
// here: a plain replace of a spread's leg, and a list with no lines.
void OnInit(HWND hWnd)
{
    BidOfferState* s = g_pBidOffer;
    tdOrderFormRec& f = g_BidOfferForm;
    s->hWnd = hWnd;
    int nFound = FindSymbol(f.szSymbol, 0);
    // Results below 2 mean no usable symbol and give index 0; otherwise the index is one less than
    // the result, so 2 gives 1. Quote and format lookups test the index with IsSymbolIndex before
    // using it.
    s->nSymbolIndex = nFound >= 2 ? nFound - 1 : 0;
    // Kept in a local because loading a list line sets bTicketMode to BO_KIND_REPLACE. Read again
    // at step 7, the form would send a list ticket through InitFromRow as well.
    const int nKind = f.bTicketMode;
    // 1. place and size
    RECT rc = {100, 100, 0, 0};
    if (s->hCaller && IsWindow(s->hCaller))
        GetWindowRect(s->hCaller, &rc);
    SetWindowPos(hWnd, nullptr, rc.left, rc.top, kWidth, nKind == BO_KIND_REPLACE_LIST ? kListHeight : kHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    PlaceAll(hWnd, kReplaceLayout, sizeof kReplaceLayout / sizeof kReplaceLayout[0]);
    // The list ends at y 324 (240 plus 84), so the no-confirm box and Close go below it, which is
    // what the taller window is for.
    if (nKind == BO_KIND_REPLACE_LIST) {
        Place(hWnd, IDC_BO_NOCONFIRM, 10, 333, 150, 12);
        Place(hWnd, IDCANCEL, 330, 329, 85, 20);
    }
    vwSetSpecialKey(static_cast<HVIEW>(s->hView), BidOfferHotKey);
    // 2. "Cancel All Symbol"
    char sz[64];
    // A symbol of three or more characters goes on a second line of a taller button (47 pixels
    // against 19).
    if (strlen(f.szSymbol) > 2) {
        snprintf(sz, sizeof sz, "Cancel All\n%s", f.szSymbol);
        Place(hWnd, IDC_BO_CANCELALL, 230, 128, 87, 47);
    } else {
        snprintf(sz, sizeof sz, "Cancel All (%s)", f.szSymbol);
        Place(hWnd, IDC_BO_CANCELALL, 230, 128, 87, 19);
    }
    BoSetText(hWnd, IDC_BO_CANCELALL, sz);
    // 3. the user's increment
    SendMessageA(BoItem(hWnd, IDC_BO_USERINC), EM_LIMITTEXT, 7, 0);
    // Nine digits match the spinner's upper limit of 999999999 set below, and 19 characters of
    // price fit the 20-byte buffers the price is returned in.
    SendMessageA(BoItem(hWnd, IDC_BO_SHARES), EM_LIMITTEXT, 9, 0);
    SendMessageA(BoItem(hWnd, IDC_BO_PRICE), EM_LIMITTEXT, 19, 0);
    BoSetText(hWnd, IDC_BO_USERINC, LoadBumpIncrement().c_str());
    // 4. price and shares
    BoSetText(hWnd, IDC_BO_PRICE, FormPriceText().c_str());
    // Must come after the Price text is written: it blanks the field for market types, and puts
    // 0.00 into an empty one for the rest.
    if (IsReplaceKind())
        BoFollowOrderType(hWnd);
    snprintf(sz, sizeof sz, "%ld", static_cast<long>(f.nShares));
    BoSetText(hWnd, IDC_BO_SHARES, sz);
    HWND hSpin = BoItem(hWnd, IDC_BO_SHARESSPIN);
    SendMessageA(hSpin, UDM_SETRANGE32, 0, 999999999);
    SendMessageA(hSpin, UDM_SETPOS32, 0, f.nShares);
    SetOrderLineOfMode(hWnd);
    // 5. the confirmation switch, shown inverted, for a cancel/replace only
    CheckDlgButton(hWnd, IDC_BO_NOCONFIRM, CxlRepConfirmEnabled ? BST_UNCHECKED : BST_CHECKED);
    BoShow(hWnd, IDC_BO_NOCONFIRM, s->nMode >= BO_MODE_REPLACE);
    // 6. by kind
    if (IsReplaceKind()) {
        for (int nId : kUpIcons)
            SetIcon(hWnd, nId, "IDI_UPARROW");
        for (int nId : kDownIcons)
            SetIcon(hWnd, nId, "IDI_DNARROW");
        LoadDiscAndDisplay(hWnd);
        BoSetText(hWnd, IDC_BO_MKTTOLMT, "ALGO Mkt to Lmt");
        if (nKind == BO_KIND_REPLACE) {
            // An order that is a leg of a known spread isn't edited alone; the ticket closes
            // before it is used.
            SpreadOrderEntry e = {};
            snprintf(e.szLegOrderNo, sizeof e.szLegOrderNo, "%s", s->szOrderNo);
            if (FindSpreadOrderEntry3(&e)) {
                SaveAndClose(hWnd);
                return;
            }
            BoShow(hWnd, IDC_BO_LIST, false);
            BoShow(hWnd, IDC_BO_FRAME, true);
            BoShow(hWnd, IDC_BO_CANCELCUR, true);
        } else if (!BoPendingTable()) {
            // Neither opener window is open: the ticket edits the form as it came, without a list.
            BoShow(hWnd, IDC_BO_LIST, false);
        } else {
            AddOwnOrderLine(hWnd);
            FillSymbolOrderList(BoItem(hWnd, IDC_BO_LIST));
            if (s->lines.empty()) {
                SaveAndClose(hWnd);
                return;
            }
            SendMessageA(BoItem(hWnd, IDC_BO_LIST), LB_SETCURSEL, 0, 0);
            BoLoadSelectedLine(hWnd);
        }
        // Tells the opener the ticket's window handle. OnDestroy posts the same message with zero,
        // so the opener can tell open from closed.
        if (s->hOpener)
            PostMessageA(s->hOpener, BO_MSG_OPENER_TICKET, reinterpret_cast<WPARAM>(hWnd), 0);
    } else {
        ShowCompactLayout(hWnd);
    }
    // 7. the order's row
    if (nKind == BO_KIND_REPLACE)
        InitFromRow(hWnd);
    if (nKind != BO_KIND_REPLACE)
        BoShow(hWnd, IDC_BO_ALGOPARAM, false);
    // 8. change tracking and the final states
    snprintf(s->szOpenPrice, sizeof s->szOpenPrice, "%s", BoText(hWnd, IDC_BO_PRICE).c_str());
    s->nOpenShares = f.nShares;
    s->bTracking = true;
    uint32_t uFormat = IsSymbolIndex(s->nSymbolIndex) ? SymbolPriceFormat(s->nSymbolIndex) : 0;
    // A market order's one-click buttons stay off with its Price.
    EnableBumpButtons(hWnd, (uFormat & 0x0F) != 0 || !BoEnabled(hWnd, IDC_BO_PRICE));
    if (s->nMode == BO_MODE_AMEND)
        SetTicketAmendMode(hWnd, 1);
    // An order whose algorithm text has a LABEL of exactly "Delta Adjusted" may not have its
    // price, discretion or display changed here. This comes after the steps that enable those
    // controls, or they would switch them back on.
    char szLabel[64] = "";
    if (!s->algoText.empty() && GetTagValue(s->algoText.c_str(), '|', "LABEL", szLabel, '=') &&
        strcmp(szLabel, "Delta Adjusted") == 0) {
        EnablePriceControls(hWnd, false);
        for (int nId : {IDC_BO_MKTTOLMT, IDC_BO_DISC, IDC_BO_DISCUP, IDC_BO_DISCDN, IDC_BO_DISP, IDC_BO_DISPUP, IDC_BO_DISPDN})
            BoEnable(hWnd, nId, false);
    }
    UpdateBumpButtons(hWnd);
    if (IsCancelAllHidden())
        BoShow(hWnd, IDC_BO_CANCELALL, false);
    // A disabled control can't usefully take the focus, so a market order starts in Shares.
    // BidOfferTicketProc returns FALSE for WM_INITDIALOG so that this choice stands.
    SetFocus(BoItem(hWnd, BoEnabled(hWnd, IDC_BO_PRICE) ? IDC_BO_PRICE : IDC_BO_SHARES));
}

// ---- cancels from the ticket ----

void SendCancelFromTicket(const char* pszOrderNo)
{
    BidOfferState* s = g_pBidOffer;
    const tdOrderFormRec& f = g_BidOfferForm;
    std::string orderNo;
    PENDINGREC1 r = {};
    // For an amend whose route bits under 0x30 equal 0x10, the number is used as given. In all
    // other cases the order must still be in the pending table, and the number is taken from its
    // row; if it is gone, nothing is sent.
    if (s->nMode == BO_MODE_AMEND && s->bHaveRow && (GetOrderRouteBits(&s->row.Common) & 0x30) == 0x10)
        orderNo = Text(pszOrderNo);
    else if (BoFindPendingRow(pszOrderNo, &r))
        orderNo.assign(r.Common.szOrderNo, strnlen(r.Common.szOrderNo, sizeof r.Common.szOrderNo));
    if (orderNo.empty()) {
        LogEvent("Cancel not send No Order No");
        return;
    }
    tdTradeRec rec = {};
    snprintf(rec.szUser, sizeof rec.szUser, "%.15s", GetLoginUser());
    for (char* c = rec.szUser; *c; ++c)
        *c = static_cast<char>(toupper(static_cast<unsigned char>(*c)));
    snprintf(rec.szAccount, sizeof rec.szAccount, "%.15s", f.szAccount);
    snprintf(rec.szDomain, sizeof rec.szDomain, "%.15s", GetLoginDomain());
    snprintf(rec.szSymbol, sizeof rec.szSymbol, "%.19s", f.szSymbol);
    snprintf(rec.szOrderNo, sizeof rec.szOrderNo, "%.19s", orderNo.c_str());
    int nSlot = g_Kdf.FindAccountId(f.szAccount);
    if (SendConPortMsg(MSG_CANCEL_ORDER, static_cast<int>(sizeof rec), &rec, nSlot) == 1)
        LogEvent("Sent Cancel Order No [%s]", orderNo.c_str());
    else
        LogEvent("Cancel Order No [%s] not sent: Account not logged In or Trade Server offline", orderNo.c_str());
}

// Deletes the same index from the list box and from s->lines, which keeps the two in step. An
// index out of range, such as the -1 of no selection, does nothing.
void RemoveLine(HWND hWnd, int nIndex)
{
    BidOfferState* s = g_pBidOffer;
    if (nIndex < 0 || nIndex >= static_cast<int>(s->lines.size()))
        return;
    SendMessageA(BoItem(hWnd, IDC_BO_LIST), LB_DELETESTRING, nIndex, 0);
    s->lines.erase(s->lines.begin() + nIndex);
}

// No line left: everything but Close goes off and the fields are emptied.
void DisableAllButClose(HWND hWnd)
{
    for (HWND h = GetWindow(hWnd, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        if (GetDlgCtrlID(h) != IDCANCEL)
            EnableWindow(h, FALSE);
    for (int nId : {IDC_BO_PRICE, IDC_BO_SHARES, IDC_BO_DISC, IDC_BO_DISP})
        BoSetText(hWnd, nId, "");
}

void SelectFirstAndLoad(HWND hWnd)
{
    BidOfferState* s = g_pBidOffer;
    if (s->lines.empty())
        return;
    SendMessageA(BoItem(hWnd, IDC_BO_LIST), LB_SETCURSEL, 0, 0);
    BoLoadSelectedLine(hWnd);
}

void CancelTicketOrderConfirmed(HWND hWnd)
{
    BidOfferState* s = g_pBidOffer;
    // The box says "no confirmation", so its checked state is the opposite of the global setting,
    // which is shared beyond this ticket and takes the new value even if the user then answers No.
    CxlRepConfirmEnabled = IsDlgButtonChecked(hWnd, IDC_BO_NOCONFIRM) == BST_CHECKED ? 0 : 1;
    // A copy, because messages still run while the question is open, and an order leaving the page
    // can load another one into s->szOrderNo. The cancel must go to the order the question named.
    std::string orderNo = s->szOrderNo;
    if (CxlRepConfirmEnabled == 1) {
        std::string text = "Cancel Order Number = " + orderNo + "?";
        if (ShowMessageBox(hWnd, text.c_str(), "Confirmation", MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
    SendCancelFromTicket(orderNo.c_str());
    // With the list showing, the ticket stays open and moves on to the next order; it closes when
    // the last line goes. Without the list, one cancel ends the ticket.
    if (BoVisible(hWnd, IDC_BO_LIST)) {
        int nSel = static_cast<int>(SendMessageA(BoItem(hWnd, IDC_BO_LIST), LB_GETCURSEL, 0, 0));
        RemoveLine(hWnd, nSel);
        if (s->lines.empty()) {
            SaveAndClose(hWnd);
            return;
        }
        SelectFirstAndLoad(hWnd);
        return;
    }
    SaveAndClose(hWnd);
}

// The Pending Orders page tells of an order that left it: the key's order number is four
// bytes in.
void OnOrderRemoved(HWND hWnd, const char* pKey)
{
    BidOfferState* s = g_pBidOffer;
    char szOrderNo[21] = {};
    memcpy(szOrderNo, pKey + 4, 20);
    for (size_t i = 0; i < s->lines.size(); ++i) {
        if (s->lines[i].orderNo == szOrderNo) {
            RemoveLine(hWnd, static_cast<int>(i));
            memset(&g_BidOfferExt, 0, sizeof g_BidOfferExt);
            // Erasing shifts the later lines down, so the loop must not go on with its index.
            break;
        }
    }
    if (s->lines.empty()) {
        if (BoVisible(hWnd, IDC_BO_LIST))
            DisableAllButClose(hWnd);
        return;
    }
    SelectFirstAndLoad(hWnd);
}

// ---- one-click prices ----

void SetPriceAndExecute(HWND hWnd, double dPrice)
{
    CxlRepConfirmEnabled = IsDlgButtonChecked(hWnd, IDC_BO_NOCONFIRM) == BST_CHECKED ? 0 : 1;
    uint32_t uFormat = IsSymbolIndex(g_pBidOffer->nSymbolIndex) ? SymbolPriceFormat(g_pBidOffer->nSymbolIndex) : 0;
    char sz[64];
    // Formats with any low bit set use their own notation; the rest get four decimals, so 12.35 is
    // written as 12.3500. The text matters because EndTicketNow returns the field's content, not
    // the number.
    if (uFormat & 0x0F)
        WtFormatFloat(sz, static_cast<float>(dPrice), static_cast<int>(uFormat));
    else
        snprintf(sz, sizeof sz, "%0.4f", dPrice);
    BoSetText(hWnd, IDC_BO_PRICE, sz);
    // A price that fails the checks keeps the ticket open on the check's message.
    if (!BoRunOkChecks(hWnd, 0))
        return;
    // Has to be set before SaveAndClose, which passes on the result already stored in the state.
    g_pBidOffer->nResult = 1;
    SaveAndClose(hWnd);
}

// PriceTextToNumber gets a private, terminated and writable copy of the text, so the field itself
// isn't touched.
double PriceOfField(HWND hWnd)
{
    std::string t = BoText(hWnd, IDC_BO_PRICE);
    std::vector<char> buf(t.begin(), t.end());
    buf.push_back(0);
    int nError = 0;
    return PriceTextToNumber(buf.data(), &nError);
}

// Adds the button's fixed step to the price now in the field and accepts it at once: 25.10 with
// the down-five button gives 25.05.
void OnBump(HWND hWnd, int nId)
{
    double d = 0;
    switch (nId) {
    case IDC_BO_UP01: d = 0.01; break;
    case IDC_BO_DN01: d = -0.01; break;
    case IDC_BO_UP05: d = 0.05; break;
    case IDC_BO_DN05: d = -0.05; break;
    case IDC_BO_UP10: d = 0.10; break;
    case IDC_BO_DN10: d = -0.10; break;
    default: return;
    }
    SetPriceAndExecute(hWnd, PriceOfField(hWnd) + d);
}

// Takes the bid or ask as it stands at the moment of the click. Without a valid symbol there is no
// quote to read and nothing happens.
void OnQuotePrice(HWND hWnd, bool bBid)
{
    int n = g_pBidOffer->nSymbolIndex;
    if (!IsSymbolIndex(n))
        return;
    SetPriceAndExecute(hWnd, bBid ? QBuf[n].fBid : QBuf[n].fAsk);
}

// The change to market is handed over here directly, so nResult isn't set to 1 and the opener
// isn't told to send a replace for the same order.
void OnChangeToMarket(HWND hWnd)
{
    BidOfferState* s = g_pBidOffer;
    if (!CheckTicketFields(hWnd))
        return;
    std::string shares = BoText(hWnd, IDC_BO_SHARES);
    ChangeOrderToMarket(s->hOpener, 0, shares.c_str(), s->szOrderNo, s->bPendingTable);
    SaveAndClose(hWnd);
}

// Unlike the other accepting buttons, this one changes the form's order type and price before the
// checks, and passes its own id so that they can tell this press from OK.
void OnMarketToLimit(HWND hWnd)
{
    if (!CheckTicketFields(hWnd))
        return;
    g_BidOfferForm.bOrderType = ORDER_TYPE_LMT;
    std::string price = BoText(hWnd, IDC_BO_PRICE);
    std::vector<char> buf(price.begin(), price.end());
    buf.push_back(0);
    int nError = 0;
    g_BidOfferForm.fPrice = static_cast<float>(PriceTextToNumber(buf.data(), &nError));
    if (!BoRunOkChecks(hWnd, IDC_BO_MKTTOLMT))
        return;
    g_pBidOffer->nResult = 1;
    SaveAndClose(hWnd);
}

// The second argument and window differ by opener: an Account Monitor is passed along as the
// window to work from, any other opener as null.
void OnCancelAllSymbol(HWND hWnd)
{
    BidOfferState* s = g_pBidOffer;
    if (!g_BidOfferForm.szSymbol[0])
        return;
    if (s->bOpenerIsMonitor)
        CancelAllForSymbol(g_BidOfferForm.szSymbol, 30, s->hOpener);
    else
        CancelAllForSymbol(g_BidOfferForm.szSymbol, 40, nullptr);
    SaveAndClose(hWnd);
}

// ---- change tracking ----

void OnSharesChanged(HWND hWnd)
{
    BidOfferState* s = g_pBidOffer;
    long n = atol(BoText(hWnd, IDC_BO_SHARES).c_str());
    char sz[48];
    snprintf(sz, sizeof sz, "Delta: %ld", n - s->nOpenShares);
    BoSetText(hWnd, IDC_BO_DELTA, sz);
    if (!IsReplaceKind())
        return;
    // "Chg to Market" is available only with the shares unchanged. Typing the old number again
    // brings it back, provided Price is on and the order's record can still be read.
    if (n != s->nOpenShares)
        BoEnable(hWnd, IDC_BO_TOMARKET, false);
    else if (BoEnabled(hWnd, IDC_BO_PRICE))
        BoEnable(hWnd, IDC_BO_TOMARKET, ReadTicketOrderRec(hWnd) != 0);
}

LRESULT OnCommand(HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    BidOfferState* s = g_pBidOffer;
    int nId = LOWORD(wParam), nCode = HIWORD(wParam);
    if (!s)
        return DefViewProc(hWnd, WM_COMMAND, wParam, lParam);
    // This notification has two senders. The list box passes its own window handle in lParam; the
    // Pending Orders page passes a pointer to the key of an order that left. Comparing with the
    // list's handle tells them apart, so it must come before lParam is read as a pointer.
    if (nId == IDC_BO_LIST && nCode == LBN_SELCHANGE) {
        if (reinterpret_cast<HWND>(lParam) == BoItem(hWnd, IDC_BO_LIST))
            BoLoadSelectedLine(hWnd);
        else if (lParam)
            OnOrderRemoved(hWnd, reinterpret_cast<const char*>(lParam));
        return 0;
    }
    if (nCode == EN_CHANGE) {
        // Edits made by the code while tracking is off are swallowed here, which lets
        // BoLoadSelectedLine rewrite the fields without side effects.
        if (s->bTracking && nId == IDC_BO_SHARES)
            OnSharesChanged(hWnd);
        else if (s->bTracking && nId == IDC_BO_PRICE)
            UpdateBumpButtons(hWnd);
        return 0;
    }
    if (nCode != BN_CLICKED)
        return DefViewProc(hWnd, WM_COMMAND, wParam, lParam);
    switch (nId) {
    case IDOK: BoPressOk(hWnd, lParam); return 0;
    case IDCANCEL: BoEndTicket(hWnd, 0); return 0;
    // The arrows send the same messages as the hot keys, so both take one path. An lParam of 1
    // picks the discretion field in place of Price.
    case IDC_BO_PRICEUP: SendMessageA(hWnd, BO_MSG_PRICE_UP, 0, 0); return 0;
    case IDC_BO_PRICEDN: SendMessageA(hWnd, BO_MSG_PRICE_DOWN, 0, 0); return 0;
    case IDC_BO_DISCUP: SendMessageA(hWnd, BO_MSG_PRICE_UP, 0, 1); return 0;
    case IDC_BO_DISCDN: SendMessageA(hWnd, BO_MSG_PRICE_DOWN, 0, 1); return 0;
    case IDC_BO_UP01: case IDC_BO_DN01: case IDC_BO_UP05: case IDC_BO_DN05: case IDC_BO_UP10: case IDC_BO_DN10:
        OnBump(hWnd, nId);
        return 0;
    case IDC_BO_BID: OnQuotePrice(hWnd, true); return 0;
    case IDC_BO_ASK: OnQuotePrice(hWnd, false); return 0;
    case IDC_BO_UPUSER: case IDC_BO_DNUSER: ProcessUserDefineBumpAmount(hWnd, nId); return 0;
    case IDC_BO_ALGOPARAM: OnTicketAlgoParams(hWnd); return 0;
    case IDC_BO_TOMARKET: OnChangeToMarket(hWnd); return 0;
    case IDC_BO_MKTTOLMT: OnMarketToLimit(hWnd); return 0;
    case IDC_BO_DISPUP: BoSharesStep(hWnd, true, IDC_BO_DISP); return 0;
    case IDC_BO_DISPDN: BoSharesStep(hWnd, false, IDC_BO_DISP); return 0;
    case IDC_BO_CANCELCUR: CancelTicketOrderConfirmed(hWnd); return 0;
    case IDC_BO_CANCELALL: OnCancelAllSymbol(hWnd); return 0;
    default: return DefViewProc(hWnd, WM_COMMAND, wParam, lParam);
    }
}

LRESULT OnNotify(HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    const NMHDR* h = reinterpret_cast<const NMHDR*>(lParam);
    // A non-zero return to UDN_DELTAPOS stops the up-down control from changing its own position;
    // only the sign of iDelta is used.
    if (h && h->idFrom == IDC_BO_SHARESSPIN && h->code == UDN_DELTAPOS) {
        const NMUPDOWN* u = reinterpret_cast<const NMUPDOWN*>(lParam);
        BoSharesStep(hWnd, u->iDelta > 0, IDC_BO_SHARES);
        return 1;   // the ticket wrote the field itself
    }
    return DefViewProc(hWnd, WM_NOTIFY, wParam, lParam);
}

LRESULT OnDestroy(HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    // The opener may have been closed while the ticket was up, so its handle is tested before the
    // closing notice is posted.
    if (g_pBidOffer && g_pBidOffer->hOpener && IsWindow(g_pBidOffer->hOpener))
        PostMessageA(g_pBidOffer->hOpener, BO_MSG_OPENER_TICKET, 0, 0);
    return DefViewProc(hWnd, WM_DESTROY, wParam, lParam);
}

} // namespace

// ---- shared helpers ----

void BoEndTicket(HWND hWnd, int nResult) { EndTicketNow(hWnd, nResult); }

HWND BoItem(HWND hWnd, int nId) { return GetDlgItem(hWnd, nId); }

// Cuts text at 511 characters and returns an empty string for a control that doesn't exist.
std::string BoText(HWND hWnd, int nId)
{
    char sz[512] = "";
    GetDlgItemTextA(hWnd, nId, sz, sizeof sz);
    return sz;
}

void BoSetText(HWND hWnd, int nId, const char* psz) { SetDlgItemTextA(hWnd, nId, psz ? psz : ""); }
void BoShow(HWND hWnd, int nId, bool bShow) { ShowWindow(BoItem(hWnd, nId), bShow ? SW_SHOWNA : SW_HIDE); }
void BoEnable(HWND hWnd, int nId, bool bOn) { EnableWindow(BoItem(hWnd, nId), bOn ? TRUE : FALSE); }
bool BoEnabled(HWND hWnd, int nId) { return IsWindowEnabled(BoItem(hWnd, nId)) != FALSE; }
// Reads the control's own style bit. IsWindowVisible would also be false while the ticket itself
// is hidden, even for a control that is meant to show.
bool BoVisible(HWND hWnd, int nId) { return (GetWindowLongA(BoItem(hWnd, nId), GWL_STYLE) & WS_VISIBLE) != 0; }

// Order type codes that BoFollowOrderType treats as having no price to edit.
bool BoIsMarketCode(int nCode)
{
    switch (nCode) {
    case 1: case 3: case 5: case 12: case 17: case 18: case 20: case 21: return true;
    default: return false;
    }
}

// Replace kinds are never stop kinds, even for a stop order type, so they show and edit fPrice.
// For the other kinds the order type decides, or else the ticket's mode.
bool BoIsStopKind(const tdOrderFormRec& f)
{
    if (f.bTicketMode == BO_KIND_REPLACE || f.bTicketMode == BO_KIND_REPLACE_LIST)
        return false;
    switch (f.bOrderType) {
    case ORDER_TYPE_STOP_MKT: case ORDER_TYPE_STOP_LMT: case ORDER_TYPE_E_STOP_LMT: case ORDER_TYPE_E_STOP_MKT: return true;
    default: return g_pBidOffer && g_pBidOffer->nMode == BO_MODE_STOP;
    }
}

// The symbol's own format wins when there is one, and bFourDecimals then has no effect. Without
// one, 12.3456 gives 12.35, or 12.3456 with four decimals.
std::string BoFormatPrice(double dPrice, bool bFourDecimals)
{
    int n = g_pBidOffer ? g_pBidOffer->nSymbolIndex : 0;
    uint32_t uFormat = IsSymbolIndex(n) ? SymbolPriceFormat(n) : 0;
    char sz[64];
    if (uFormat)
        WtFormatFloat(sz, static_cast<float>(dPrice), static_cast<int>(uFormat));
    else
        snprintf(sz, sizeof sz, bFourDecimals ? "%0.4f" : "%.2f", dPrice);
    return sz;
}

void BoPressOk(HWND hWnd, LPARAM lParam)
{
    if (!BoRunOkChecks(hWnd, lParam))
        return;
    BoEndTicket(hWnd, 1);
}

// Brings the price controls in line with the form's order type. It has to run after the Price text
// is set, since it clears that text for market types and fills in 0.00 if it is empty for others.
void BoFollowOrderType(HWND hWnd)
{
    int nCode = g_BidOfferForm.bOrderType;
    if (BoIsMarketCode(nCode)) {
        BoSetText(hWnd, IDC_BO_PRICE, "");
        EnablePriceControls(hWnd, false);
        return;
    }
    EnablePriceControls(hWnd, true);
    // EnablePriceControls has just switched this button on; it stays on only if the order's record
    // can be read.
    BoEnable(hWnd, IDC_BO_TOMARKET, ReadTicketOrderRec(hWnd) != 0);
    if (BoText(hWnd, IDC_BO_PRICE).empty())
        BoSetText(hWnd, IDC_BO_PRICE, "0.00");
}

// Uses the Account Monitor's own table if the ticket was opened from there, otherwise the
// Portfolio window's. Null when that window or its table isn't there, which OnInit takes as a
// reason to go without a list.
tdWinTableRec* BoPendingTable()
{
    BidOfferState* s = g_pBidOffer;
    HWND hHost = s && s->bOpenerIsMonitor ? s->hOpener : FindPortfolioWindow();
    return hHost ? WtFromWindow(GetDlgItem(hHost, kPendingTableId)) : nullptr;
}

bool BoFindPendingRow(const char* pszOrderNo, PENDINGREC1* pRow)
{
    return ReadPendingRowByOrderNo(BoPendingTable(), pszOrderNo, pRow);
}

// Moves the ticket to the order selected in the list: reads its current row and rewrites the
// state, the form and the fields from it, dropping unsaved edits. No selection leaves everything
// as it was.
void BoLoadSelectedLine(HWND hWnd)
{
    BidOfferState* s = g_pBidOffer;
    tdOrderFormRec& f = g_BidOfferForm;
    HWND hList = BoItem(hWnd, IDC_BO_LIST);
    // Goes round again only after removing a line whose order is gone, so the list shrinks with
    // each extra pass and the loop ends.
    for (;;) {
        int nSel = static_cast<int>(SendMessageA(hList, LB_GETCURSEL, 0, 0));
        if (nSel < 0 || nSel >= static_cast<int>(s->lines.size()))
            return;
        PENDINGREC1 r = {};
        if (!BoFindPendingRow(s->lines[nSel].orderNo.c_str(), &r)) {
            // The order left the page meanwhile.
            RemoveLine(hWnd, nSel);
            if (s->lines.empty()) {
                DisableAllButClose(hWnd);
                return;
            }
            SendMessageA(hList, LB_SETCURSEL, 0, 0);
            continue;
        }
        s->row = r;
        s->bHaveRow = true;
        // Off while the fields are rewritten, so that their change messages aren't compared with
        // the previous order's price and shares.
        s->bTracking = false;
        snprintf(s->szOrderNo, sizeof s->szOrderNo, "%s", s->lines[nSel].orderNo.c_str());
        std::string price(r.Common.szPrice, strnlen(r.Common.szPrice, sizeof r.Common.szPrice));
        std::vector<char> buf(price.begin(), price.end());
        buf.push_back(0);
        int nError = 0;
        double dPrice = PriceTextToNumber(buf.data(), &nError);
        f.fPrice = static_cast<float>(dPrice);
        f.bOrderType = static_cast<uint8_t>(GetOrderPriceKind(r.Common.pszType));
        uint32_t uFormat = IsSymbolIndex(s->nSymbolIndex) ? SymbolPriceFormat(s->nSymbolIndex) : 0;
        std::string shown = price;
        // The row's text is shown as it came unless the format has low bits set. A zero price
        // shows as "0" for a futures spread that isn't a market order; for others it is blank
        // here, and BoFollowOrderType then turns the blank into 0.00 if the type isn't a market
        // one.
        if ((uFormat & 0x0F) && dPrice != 0)
            shown = BoFormatPrice(dPrice, false);
        if (dPrice == 0) {
            bool bKind4 = IsSymbolIndex(s->nSymbolIndex) && QExt && QExt[s->nSymbolIndex].eProductType == PRODUCTTYPE_FUTURESPREAD;
            shown = bKind4 && f.bOrderType != ORDER_TYPE_MKT ? "0" : "";
        }
        BoSetText(hWnd, IDC_BO_PRICE, shown.c_str());
        BoFollowOrderType(hWnd);
        f.nShares = r.Common.nPending;
        char sz[160];
        snprintf(sz, sizeof sz, "%ld", static_cast<long>(r.Common.nPending));
        BoSetText(hWnd, IDC_BO_SHARES, sz);
        SendMessageA(BoItem(hWnd, IDC_BO_SHARESSPIN), UDM_SETPOS32, 0, r.Common.nPending);
        // Read back from the control, because BoFollowOrderType may just have changed the text.
        snprintf(s->szOpenPrice, sizeof s->szOpenPrice, "%s", BoText(hWnd, IDC_BO_PRICE).c_str());
        s->nOpenShares = r.Common.nPending;
        // A row without a batch number leaves the form's earlier value in place.
        if (r.Common.nBatch > 0)
            f.nExtInt = r.Common.nBatch;
        snprintf(f.szSymbol, sizeof f.szSymbol, "%.19s", Text(r.Common.pszSymbol));
        snprintf(f.szAccount, sizeof f.szAccount, "%.15s", Text(r.Common.pszAccount));
        f.bTicketMode = BO_KIND_REPLACE;
        int nSide = f.bAction;
        ParseSideLetter(r.Common.pszAction, &nSide);
        f.bAction = static_cast<uint8_t>(nSide);
        // Discretion as a replace from the row takes it.
        const char* pszType = Text(r.Common.pszType);
        double dTrail = atof(std::string(r.szTrailStop, strnlen(r.szTrailStop, sizeof r.szTrailStop)).c_str());
        f.fOffset = 0;
        // A "Disc-Lmt" order takes the row's trail value as discretion, the three peg types only
        // if it isn't zero. It is stored plus 20, so 0.05 becomes 20.05, which LoadDiscAndDisplay
        // below turns back into 0.05.
        if (strstr(pszType, "Disc-Lmt") ||
            ((strstr(pszType, "Peg-Prime") || strstr(pszType, "Peg-Mid") || strstr(pszType, "Peg-Win")) && dTrail != 0))
            f.fOffset = static_cast<float>(dTrail + 20.0);
        f.nShares2 = r.Common.nReservedShares >= 1 ? r.Common.nReservedShares : 0;
        LoadDiscAndDisplay(hWnd);
        snprintf(sz, sizeof sz, "Order: %s %s [%s]", s->szOrderNo, f.szSymbol, Text(r.Common.pszAction));
        BoSetText(hWnd, IDC_BO_ORDERTEXT, sz);
        ApplyRowAlgoCaptions(hWnd, r);
        if (HasAlgoText(r)) {
            snprintf(f.szRoute, sizeof f.szRoute, "%.7s", Text(r.Common.pszRoute));
            BoShow(hWnd, IDC_BO_ALGOPARAM, true);
            LoadTicketAlgoLayout(hWnd, &r);
            BoShow(hWnd, IDC_BO_MKTTOLMT, true);
            BoEnable(hWnd, IDC_BO_MKTTOLMT, GetOrderPriceKind(r.Common.pszType) == 1);
            // Overrides BoFollowOrderType, which has turned Price off if this is a market order:
            // with algorithm text the user needs the field to enter the limit.
            BoEnable(hWnd, IDC_BO_PRICE, true);
        } else {
            for (int nId : {IDC_BO_ALGOPARAM, IDC_BO_MKTTOLMT, IDC_BO_TRIGCAP, IDC_BO_TRIGGER})
                BoShow(hWnd, nId, false);
        }
        s->bTracking = true;
        // Called by hand, since the price changes made above were ignored while tracking was off.
        UpdateBumpButtons(hWnd);
        return;
    }
}

// ---- the view procedure, keys and entry points ----

LRESULT CALLBACK BidOfferTicketProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_INITDIALOG: OnInit(hWnd); return FALSE;
    case WM_COMMAND: return OnCommand(hWnd, wParam, lParam);
    case WM_NOTIFY: return OnNotify(hWnd, wParam, lParam);
    case BO_MSG_PRICE_UP: BoPriceStep(hWnd, true, lParam == 1); return 0;
    case BO_MSG_PRICE_DOWN: BoPriceStep(hWnd, false, lParam == 1); return 0;
    case BO_MSG_SHARES_UP: BoSharesStep(hWnd, true, IDC_BO_SHARES); return 0;
    case BO_MSG_SHARES_DOWN: BoSharesStep(hWnd, false, IDC_BO_SHARES); return 0;
    case WM_DESTROY: return OnDestroy(hWnd, wParam, lParam);
    default: return DefViewProc(hWnd, uMsg, wParam, lParam);
    }
}

namespace {

// The hot key commands of a key's definition that move the price.
const int kHotKeyPriceUp = 31, kHotKeyPriceDown = 32;

// The key's text as the hot key tables name it: prefix and key name; empty when the key is
// not looked up.
std::string HotKeyText(UINT uVk, bool bCtrl, bool bShift, bool bAlt)
{
    const char* pszPrefix = nullptr;
    // With modifiers held, only keys from VK_LEFT upwards get a prefix. Escape lies below it, so
    // Ctrl and Escape gives plain "ESC", while Escape alone gives "+000ESC".
    bool bFromLeft = uVk >= VK_LEFT;
    if (bCtrl && bShift)
        pszPrefix = bFromLeft ? "+SFT" : nullptr;
    else if (bCtrl && bAlt)
        pszPrefix = bFromLeft ? "+ALT" : nullptr;
    else if (bShift && bAlt)
        pszPrefix = nullptr;
    else if (bCtrl)
        pszPrefix = bFromLeft ? "CTL-" : nullptr;
    else if (bShift)
        pszPrefix = bFromLeft ? "SFT+" : nullptr;
    else if (bAlt)
        pszPrefix = bFromLeft ? "ALT+" : nullptr;
    else if (uVk >= VK_ESCAPE && uVk <= VK_OEM_3)
        pszPrefix = "+000";
    bool bLooked;
    // Which keys are looked up depends on the modifiers: with Ctrl, or Shift alone, Escape and
    // everything from the left arrow up; with Alt but no Ctrl, Escape, the arrows and the tilde
    // key; with none, Escape, F1 to F12 and the tilde key. Ordinary typing without modifiers thus
    // never reaches the tables.
    if (bCtrl || (bShift && !bAlt))
        bLooked = uVk == VK_ESCAPE || bFromLeft;
    else if (bAlt)
        bLooked = uVk == VK_ESCAPE || (uVk >= VK_LEFT && uVk <= VK_DOWN) || uVk == VK_OEM_3;
    else
        bLooked = uVk == VK_ESCAPE || (uVk >= VK_F1 && uVk <= VK_F12) || uVk == VK_OEM_3;
    if (!bLooked)
        return std::string();
    std::string name;
    switch (uVk) {
    case VK_LEFT: name = "LARROW"; break;
    case VK_UP: name = "UARROW"; break;
    case VK_RIGHT: name = "RARROW"; break;
    case VK_DOWN: name = "DARROW"; break;
    case VK_ESCAPE: name = "ESC"; break;
    case VK_OEM_3: name = "~"; break;
    default:
        if (uVk >= VK_F1 && uVk <= VK_F12)
            name = "F" + std::to_string(uVk - VK_F1 + 1);
        else
            name = std::string(1, static_cast<char>(uVk));
        break;
    }
    return std::string(pszPrefix ? pszPrefix : "") + name;
}

} // namespace

// Sees keys before the focused control does. TRUE uses the key up; FALSE lets it go on to the
// control, so a key with no definition still types.
BOOL CALLBACK BidOfferHotKey(HWND, UINT uMsg, WPARAM wParam, LPARAM)
{
    // With Alt held, Windows sends WM_SYSKEYDOWN in place of WM_KEYDOWN, so both are needed for
    // the Alt combinations.
    if ((uMsg != WM_KEYDOWN && uMsg != WM_SYSKEYDOWN) || !g_pBidOffer || !g_pBidOffer->hWnd)
        return FALSE;
    HWND hTicket = g_pBidOffer->hWnd;
    UINT uVk = static_cast<UINT>(wParam);
    bool bCtrl = GetKeyState(VK_CONTROL) < 0, bShift = GetKeyState(VK_SHIFT) < 0, bAlt = GetKeyState(VK_MENU) < 0;
    if (!bCtrl && !bShift && !bAlt) {
        switch (uVk) {
        // Without modifiers the left and right arrows step the shares, whichever field has the
        // focus, and so don't move the caret in an edit field.
        case VK_LEFT: SendMessageA(hTicket, BO_MSG_SHARES_DOWN, 0, 0); return TRUE;
        case VK_RIGHT: SendMessageA(hTicket, BO_MSG_SHARES_UP, 0, 0); return TRUE;
        case VK_UP:
        case VK_DOWN:
            // A market order's Price is off: the price keys do nothing then.
            if (BoEnabled(hTicket, IDC_BO_PRICE))
                SendMessageA(hTicket, uVk == VK_UP ? BO_MSG_PRICE_UP : BO_MSG_PRICE_DOWN, 0, 0);
            return TRUE;
        default: break;
        }
    }
    std::string text = HotKeyText(uVk, bCtrl, bShift, bAlt);
    if (text.empty())
        return FALSE;
    LogEvent("%s", text.c_str());
    tdWindowStateRec rec;
    memset(&rec, 0, sizeof rec);
    // Any size other than a whole record counts as not found.
    if (LoadWindowState(&rec, 0, text.c_str()) != kWindowStateSize) {
        LogEvent("Hot Key Not Found %s", text.c_str());
        return FALSE;
    }
    // A key of the Level II's "Price Up" or "Price Down" moves the price by its own increment.
    char szIncrement[32] = "";
    for (int nCommand : {kHotKeyPriceUp, kHotKeyPriceDown}) {
        if (!HotKeyCommandWord(&rec, nCommand))
            continue;
        // The key is still used up when Price is off, as with the plain arrows.
        if (!BoEnabled(hTicket, IDC_BO_PRICE))
            return TRUE;
        // Stored before the message is sent, because SendMessage runs the price step before it
        // returns. A command without a value gives an increment of zero.
        g_pBidOffer->dHotKeyIncrement =
            GetHotKeyCommandValue(&rec, nCommand, szIncrement, sizeof szIncrement) ? atof(szIncrement) : 0;
        SendMessageA(hTicket, nCommand == kHotKeyPriceUp ? BO_MSG_PRICE_UP : BO_MSG_PRICE_DOWN, 0, 0);
        return TRUE;
    }
    return FALSE;
}

HWND FindBidOfferTicket() { return g_pBidOffer ? g_pBidOffer->hWnd : nullptr; }

// Blocks until the ticket closes and returns 1 only if it was accepted. pszPrice may be null;
// otherwise it must have room for 20 bytes and is written only on acceptance.
int OpenBidOfferTicket(HWND hOpener, int nMode, const char* pszOrderNo, int bPendingTable, char* pszPrice)
{
    if (g_pBidOffer)
        return 0;   // one ticket at a time
    if (FindOpenCxlRepSpreadTkt())
        return 0;
    BidOfferState s;
    s.nMode = nMode;
    snprintf(s.szOrderNo, sizeof s.szOrderNo, "%s", Text(pszOrderNo));
    s.bOpenerIsMonitor = IsAccountMonitorWindow(hOpener);
    // hOpener is the window that owns the order tables, the Account Monitor or else the Portfolio,
    // and may be null. It can differ from hCaller, the window that asked for the ticket and next
    // to whose corner it is placed.
    s.hOpener = s.bOpenerIsMonitor ? hOpener : FindPortfolioWindow();
    s.bPendingTable = bPendingTable;
    s.pszCallerPrice = pszPrice;
    if (g_BidOfferExt.pszAlgoText)
        s.algoText = g_BidOfferExt.pszAlgoText;
    // Must be set before the view is made, as the view procedure works through this pointer.
    g_pBidOffer = &s;
    // The shares spinner is an up-down control: its class is registered before the view is made.
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&icc);
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    s.hCaller = hOpener;
    KdView hView = OpenModalView(hInst, IDV_BIDOFFER, hOpener, BidOfferTicketProc, nullptr);
    s.hView = hView;
    int nCode = hView ? RunViewModal(hView, 0) : -1;
    // Cleared as soon as the loop ends, because s goes out of scope with this function and a later
    // call must find no ticket open.
    g_pBidOffer = nullptr;
    if (nCode == -1) {
        ShowMessageBox(nullptr, "Unable to display view", "System Error", MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
        return 0;
    }
    if (s.nResult == 1 && pszPrice)
        snprintf(pszPrice, 20, "%s", s.szFinalPrice);
    return s.nResult == 1 ? 1 : 0;
}

// Opens the ticket for another form's price. The global form is swapped out for the call and put
// back on both outcomes; if a ticket is already open, the inner call returns 0 at once and the
// swap leaves no trace.
int OpenBidOfferTicket(HWND hWnd, tdOrderFormRec* pForm, int nMode, float fPrice)
{
    if (!pForm)
        return 0;
    // The order ticket's form goes through the ticket's own, so that a replace form being
    // edited elsewhere is never touched by a stop price.
    tdOrderFormRec saved = g_BidOfferForm;
    g_BidOfferForm = *pForm;
    g_BidOfferForm.bTicketMode = 0;
    // fPrice is only a starting value: it fills the stop price in stop mode, or the price in other
    // modes, when the form has none of its own.
    if (nMode == BO_MODE_STOP && g_BidOfferForm.fStopPrice == 0)
        g_BidOfferForm.fStopPrice = fPrice;
    else if (nMode != BO_MODE_STOP && g_BidOfferForm.fPrice == 0)
        g_BidOfferForm.fPrice = fPrice;
    char szPrice[24] = "";
    int nResult = OpenBidOfferTicket(hWnd, nMode, "", 0, szPrice);
    if (nResult) {
        // Only the prices and the two tail integers that go with their formatting come back; other
        // changes the ticket made to its form are dropped. If it wasn't accepted, pForm stays as
        // it was.
        pForm->fStopPrice = g_BidOfferForm.fStopPrice;
        pForm->fPrice = g_BidOfferForm.fPrice;
        pForm->anTailInt[0] = g_BidOfferForm.anTailInt[0];
        pForm->anTailInt[1] = g_BidOfferForm.anTailInt[1];
    }
    g_BidOfferForm = saved;
    return nResult;
}
