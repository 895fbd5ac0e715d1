/*
 * Reads a ticket's controls into an order form in one fixed sequence, each step using what earlier
 * ones settled: the symbol gives the quote, the route (or its sub-route) gives the order types and
 * option masks, and the price is needed by the offset, display and range checks. Values collect in
 * a shared work form, which is copied to the caller after the last check; a refusal returns 0
 * before that copy. Control texts, number parsing and messages go through small local helpers. The
 * same route and order type lookups also test a window's trade defaults, naming the entries that
 * do not resolve.
 */
#include "level2/TicketValidation.h"

#include <ctype.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "defaults/TradeDefaults.h"
#include "feed/Feed.h"
#include "level2/Level2Data.h"
#include "level2/Level2Ticket.h"
#include "level2/Level2Utils.h"
#include "level2/Level2Window.h"
#include "level2/OrderTypes.h"
#include "level2/TicketFields.h"
#include "links/AccountDb.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/Routes.h"
#include "orders/OrderGuard.h"
#include "orders/OrderRecords.h"
#include "orders/TradeRecords.h"
#include "toolkit/ChildItems.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "../../resources/level2_ids.h"

// One instance serves every window, so its content belongs to the latest build alone; the next
// build zeroes it.
tdOrderFormRec g_Level2WorkForm;
bool g_bTradeDefaultWarnings = true;
// 0 means no preset; the expiration dialog then gives back the date it was passed.
int g_nPresetExpirationDate = 0;

namespace {

const char kCorrect[] = "Please correct and resubmit order.";
const char kNotPlaced[] = "This trade cannot be placed!";
const char kCanceled[] = "Please Change Price, Order Canceled.";

int InstallType() { return g_Host.nInstallType; }

bool InSet(int n, std::initializer_list<int> set)
{
    for (int v : set)
        if (n == v)
            return true;
    return false;
}

// The two lines travel through the shared system message buffers, so they must be set before
// ShowSystemMessage, which is passed only windows and a kind. Gives back the box's answer; the
// questions below pass kind 1 and go on when the answer is 1. Logging through "%s" keeps a percent
// sign in a route name from being read as a format.
int Message(HWND hWnd, const char* pszLine1, const char* pszLine2, bool bLog, int nKind = 0)
{
    if (bLog) {
        LogEvent("%s", pszLine1);
        LogEvent("%s", pszLine2);
    }
    SetSystemMessageLine(g_szSysMsgLine1, pszLine1);
    SetSystemMessageLine(g_szSysMsgLine2, pszLine2);
    return ShowSystemMessage(hWnd, nKind, hWnd);
}

// The constant 0 lets a step of the form builder show its refusal and leave in one return
// statement.
int Warn(HWND hWnd, const char* pszLine1, const char* pszLine2 = kCorrect)
{
    ShowWarningMessage(hWnd, pszLine1, pszLine2);
    return 0;
}

// cch limits the read and is itself capped at the local buffer; the buffer starts empty, so a read
// that writes nothing gives an empty string.
std::string Text(HWND hWnd, int nId, int cch)
{
    char sz[260] = "";
    GetChildItemText(hWnd, nId, sz, cch < (int)sizeof sz ? cch : (int)sizeof sz);
    return sz;
}

std::string SelText(HWND hWnd, int nId) { return TicketListText(hWnd, nId); }

// Tests the control's own style bit, unlike IsWindowVisible, so a shown control of a hidden ticket
// still counts. A missing control counts as not visible.
bool Visible(HWND hWnd, int nId)
{
    HWND h = FindChildItem(hWnd, nId);
    return h && (GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE);
}
bool Checked(HWND hWnd, int nId) { return IsChildItemChecked(hWnd, nId) == BST_CHECKED; }

// A text read as a whole number: false when the number written back is not the text.
bool ReadWhole(const std::string& text, int32_t* pn)
{
    *pn = (int32_t)atol(text.c_str());
    // atol stops at the first character it cannot use, so writing the number back exposes
    // leftovers: "12a" gives 12, and "12" is not "12a". Empty text, "007", "+5" and "1,000" fail
    // the same way. *pn is set even on failure ("1,000" leaves 1), so callers must look at the
    // result first.
    char sz[24];
    snprintf(sz, sizeof sz, "%ld", (long)*pn);
    return text == sz;
}

// A price text without a symbol: fractions and decimals both allowed.
double ParseAny(const std::string& text, int* pnError)
{
    char sz[64];
    // The parser works on a local copy, cut at 63 characters, so the caller's text stays as it
    // was.
    lstrcpynA(sz, text.c_str(), sizeof sz);
    *pnError = 0;
    return SymbolPriceTextToNumber(sz, pnError, -1);
}

// The low four bits of the symbol's price format are non-zero when it is quoted in fractions.
bool FractionalFormat(int nSymbol) { return (SymbolPriceFormat(nSymbol) & 0x0F) != 0; }

// Writes a price into the form: its value and its whole and fraction parts.
void PutPrice(tdOrderFormRec* f, int nSymbol, double dPrice)
{
    char sz[48];
    // A fractional symbol's price reaches ParsePriceText as plain decimals, 10.5 as "10.500000",
    // and not in its ticket format.
    if (FractionalFormat(nSymbol))
        snprintf(sz, sizeof sz, "%f", dPrice);
    else
        FormatTicketPrice(nSymbol, dPrice, sz, sizeof sz);
    f->fPrice = (float)dPrice;
    ParsePriceText(sz, f);
}

// What an order type text means to the form. The type code replaces the form's; the two flag bytes
// are added to what is already set.
struct FormCode {
    const char* pszName;
    uint8_t bType, bTypeFlags, bPegFlags;
};
// Names must match the list text exactly, case included. Several names share a code and differ by
// flags or other fields: pegs, LOO and LOC are all type 2, so the limit range check covers them,
// while MOO, MOC and MPM-Mkt are type 1 and take the last price. A name absent from the table
// leaves type 0.
const FormCode kCodes[] = {
    {"MKT", 1, 0, 0},           {"LMT", 2, 0, 0},           {"RESERVE", 2, 0, 0},
    {"Stop-Mkt", 3, 0, 0},      {"Stop-Lmt", 4, 0, 0},      {"Trail-Stop", 5, 0, 0},
    {"LMT-INV", 6, 0, 0},       {"XPress", 10, 0, 0},       {"Hunt-Lmt", 11, 0, 0},
    {"Hunt-Mkt", 12, 0, 0},     {"VWAP-Lmt", 13, 0, 0},     {"TWAP-Lmt", 14, 0, 0},
    {"InLine-Lmt", 15, 0, 0},   {"EOD-Cross-Lmt", 16, 0, 0}, {"EOD-Cross-Mkt", 17, 0, 0},
    {"PreOpen-Cross-Mkt", 18, 0, 0}, {"E-Stop-Lmt", 19, 0, 0}, {"E-Stop-Mkt", 20, 0, 0},
    {"E-Trail-Stop", 21, 0, 0}, {"Peg-Mkt", 2, 0, PEG_MKT}, {"Peg-Best", 2, 0, PEG_BEST},
    {"Peg-Last", 2, 0, PEG_LAST}, {"Peg-Mid", 2, 0, PEG_MID}, {"Peg-Prime", 2, 0, PEG_PRIME},
    {"MPM-Mkt", 1, 0, PEG_MIDPOINT_MATCH}, {"MPM-Lmt", 2, 0, PEG_MIDPOINT_MATCH},
    {"MOO", 1, FORM_TYPE_AT_OPEN, 0}, {"MOC", 1, FORM_TYPE_AT_CLOSE, 0},
    {"LOO", 2, FORM_TYPE_AT_OPEN, 0}, {"LOC", 2, FORM_TYPE_AT_CLOSE, 0},
    {"LMT-Book", 2, FORM_TYPE_BOOK, 0}, {"NDirect+", 2, FORM_TYPE_NDIRECT, 0},
    {"Disc-Lmt", 2, 0, 0},
};

// The codes are even numbers up to 12, so they occupy bits 1 to 3 of the form's route flags and
// leave bit 0 to the no-limit box.
struct DisplayCode {
    const char* pszName;
    uint8_t bCode;
};
const DisplayCode kDisplayCodes[] = {{"Standard", 0}, {"Invisible", 2}, {"Fixed", 4}, {"Mid", 6},
                                     {"Market", 8},   {"Prime", 10},    {"Best", 12}};

int OrderTypeIndexIn(const tdRouteEntry& e, const std::string& text) { return TicketOrderTypeIndex(e, text); }

} // namespace

// Parses twice: once without the symbol to see whether the text is a price and to get plain
// decimals for the whole and fraction parts, then with the symbol for fPrice. "Buy 10 1/2" starts
// at "10 1/2", becomes 10.5 and is split from "10.5000000". When the first parse fails, the raw
// text is split instead, fPrice is not assigned here and the error is returned.
int ParsePriceFromCaption(int nSymbolIndex, const char* pszText, tdOrderFormRec* pForm)
{
    if (!pszText || !pForm)
        return 0;
    const char* p = pszText;
    while (*p && !isdigit((unsigned char)*p))
        ++p;
    if (!*p)
        return 0;
    // Two copies, so the second parse starts from the text as captioned whatever the first did to
    // its buffer.
    char szSaved[48], szWork[48];
    lstrcpynA(szSaved, p, sizeof szSaved);
    lstrcpynA(szWork, p, sizeof szWork);
    int nError = 0;
    double d = PriceTextToNumber(szWork, &nError);
    char szText[48];
    lstrcpynA(szText, p, sizeof szText);
    if (nError == 0) {
        snprintf(szText, sizeof szText, "%.07lf", d);
        double v = SymbolPriceTextToNumber(szSaved, &nError, nSymbolIndex);
        if (nError == 0)
            pForm->fPrice = (float)v;
    }
    ParsePriceText(szText, pForm);
    return nError;
}

// Control runs down the numbered steps, and a return of 0 at any of them ends the build. Keep new
// steps before the final copy to pDest, and after the steps whose values they read.
int BuildLevel2OrderForm(HVIEW, HWND hWnd, tdOrderFormRec* pDest, int nSell, int nShort)
{
    tdOrderFormRec& f = g_Level2WorkForm;
    // Later steps rely on zero as "not given": an unlisted time in force or account type leaves
    // its field at 0, and step 20 looks for a price in the quote when fPrice is 0.
    memset(&f, 0, sizeof f);
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d || !pDest)
        return 0;
    const TradeDefaults& td = d->Defaults;
    const tdTradeDefaultsFlat& tf = td.Flat;
    // 1. Account and linked text: the work order's when the ticket shows one.
    bool bWorkOrder = d->Form.szAccount[0] && Visible(hWnd, IDC_L2_WORK_LABEL);
    // The window form's account counts only while the work label is showing; otherwise the login
    // account goes into both the account and the linked text.
    lstrcpynA(f.szAccount, bWorkOrder ? d->Form.szAccount : g_szLoginAccount, sizeof f.szAccount);
    if (bWorkOrder)
        memcpy(f.szLinkedText, d->Form.szLinkedText, sizeof f.szLinkedText);
    else
        lstrcpynA(f.szLinkedText, g_szLoginAccount, sizeof f.szLinkedText);
    // 2. Price text and symbol.
    std::string price = Text(hWnd, IDC_L2_PRICE, 16);
    char szSymbol[40] = "";
    GetChildItemText(hWnd, IDC_L2_SYMBOL, szSymbol, 32);
    TrimLeft(szSymbol);
    TrimRight(szSymbol);
    CharUpperA(szSymbol);
    int nSymbol = szSymbol[0] ? SubscribeSymbol(szSymbol) : 0;
    // Must stay ahead of the next lines, which index the quote arrays with nSymbol.
    if (nSymbol < 1 || !IsSymbolIndex(nSymbol))
        return 0;
    // A reference, not a copy: later steps see the quote as it stands when they run, for example
    // fLast in step 22. QExt may be null, hence the tests of x before each use.
    const tdQBufRec& q = QBuf[nSymbol];
    const tdQExtRec* x = QExt ? &QExt[nSymbol] : nullptr;
    // 3. Route.
    char szTradeIn[16] = "";
    bool bTradeIn = GetTradeInAccount(hWnd, szTradeIn);
    std::string route = SelText(hWnd, IDC_L2_ROUTE);
    int nRoute = FindTicketRoute(hWnd, route.c_str(), nullptr);
    const tdRouteEntry* e = TicketRouteEntry(hWnd, nRoute);
    if (!e) {
        Message(hWnd, "Invalid route.", kNotPlaced, false);
        return 0;
    }
    // 4. Sub-route.
    if (RouteSubRouteLayout(*e)[0]) {
        int n = GetTicketSubRouteIndex(hWnd, nRoute);
        const tdRouteEntry* s = TicketRouteEntry(hWnd, n);
        if (!s) {
            char sz[128];
            int nSkin = d->Options.wStyle;
            if (nSkin == 9 || nSkin == 10)
                lstrcpyA(sz, "SubRoute is not available");
            else
                snprintf(sz, sizeof sz, "Trading on %s route is not supported on this Skin type.", route.c_str());
            Message(hWnd, sz, kNotPlaced, true);
            // Puts the route list back on its first entry, so the refused route does not remain
            // selected.
            SendChildItemMessage(hWnd, IDC_L2_ROUTE, CB_SETCURSEL, 0, 0);
            return 0;
        }
        // From here e is the sub-route's entry, so the decimals rule, order types and masks are
        // the sub-route's, while the text in route stays that of the route list.
        nRoute = n;
        e = s;
    }
    // 5. At most four decimals.
    bool bLifted = (RouteSecondFlagByte(*e) & 0x01) && !(RouteFlagByte(*e) & 0x80);
    // Counts characters of the typed text, so trailing zeros count too: "10.1234" passes,
    // "10.12345" and "10.50000" are refused.
    if (!(x && x->bAllowAnyDecimal) && route != "AWAY" && !bLifted) {
        size_t dot = price.find('.');
        if (dot != std::string::npos && price.size() - dot - 1 > 4) {
            Message(hWnd, "Price is greater than 4 decimals!", kCanceled, true);
            return 0;
        }
    }
    // 6. Open or close (option orders of installation types 1 and 2).
    int nType = InstallType();
    if ((nType == 1 || nType == 2) && Visible(hWnd, IDC_L2_OPEN) && !Checked(hWnd, IDC_L2_OPEN) &&
        !Checked(hWnd, IDC_L2_CLOSE)) {
        Message(hWnd, "Open/Close Not Chosen For Order!", "Please Choose Open/Close for Order.", true);
        return 0;
    }
    // 7. Action.
    f.bAction = nSell == 0 ? 1 : ((nShort || Checked(hWnd, IDC_L2_SHORT)) ? 3 : 2);
    bool bBuy = f.bAction == 1;
    // 8. Order type.
    std::string type = SelText(hWnd, IDC_L2_ORDER_TYPE);
    int nOrderType = OrderTypeIndexIn(*e, type);
    if (nOrderType < 0)
        return 0;
    // The order type's bit in the route's masks, which steps 9 and 10 test. It needs the index
    // check above, since a type the route lacks gives a negative index.
    unsigned uBit = RouteBit(nOrderType);
    lstrcpynA(f.szRoute, route.c_str(), sizeof f.szRoute);
    // Permissions are looked up for the trade-in account when there is one, else for the login
    // account; f.szAccount is not changed by this choice.
    const char* pszShortAccount = bTradeIn ? szTradeIn : g_szLoginAccount;
    // 9. Preferred market maker.
    if ((RoutePrefMmidMask(*e) & uBit) && AccountAllowsMMIDPref(pszShortAccount) && Checked(hWnd, IDC_L2_PREF_CHECK)) {
        char sz[20] = "";
        GetChildItemText(hWnd, IDC_L2_PREF_MMID, sz, 16);
        TrimLeft(sz);
        TrimRight(sz);
        // A ticked box with a blank name means no preference and is not refused.
        if (sz[0]) {
            lstrcpynA(f.szPref, sz, sizeof f.szPref);
            f.bPrefFlag = 1;
        }
    }
    // 10. Reserve and random reserve.
    if (RouteReserveMask(*e) & uBit) {
        if ((Visible(hWnd, IDC_L2_RESERVE) && Checked(hWnd, IDC_L2_RESERVE_CHECK)) || type == "RESERVE") {
            // "FULL" is accepted although it is no number; nShares2 then stays 0. The RESERVE
            // order type reads this field even when the reserve box is not ticked.
            std::string r = Text(hWnd, IDC_L2_RESERVE, 32);
            if (!ReadWhole(r, &f.nShares2) && lstrcmpiA(r.c_str(), "FULL") != 0)
                return Warn(hWnd, "Reserve Amount contains an invalid entry.");
        }
        if (RouteRandomReserveMask(*e) & uBit) {
            // An empty field asks for no random reserve.
            std::string r = Text(hWnd, IDC_L2_RANDOM_RESERVE, 32);
            if (!r.empty() && !ReadWhole(r, &f.nRandomShares))
                return Warn(hWnd, "Random Reserve contains an invalid entry.");
        }
    }
    // 11. Account type.
    std::string acc = SelText(hWnd, IDC_L2_ACCOUNT_TYPE);
    f.bAccountType = acc == "Cash" ? 1 : acc == "Short" ? 2 : 0;
    if (AccountAllowsShort(pszShortAccount) && (nType == 1 || nType == 2) && Visible(hWnd, IDC_L2_OPEN)) {
        bool bOpen = Checked(hWnd, IDC_L2_OPEN);
        // Replaces the list's choice, so it must follow it. Buying to close and selling to open
        // give 2; buying to open and selling to close give 0.
        f.bAccountType = bBuy ? (bOpen ? 0 : 2) : (bOpen ? 2 : 0);
    }
    // 12. Stop, stop-limit and trailing amounts.
    std::string stop = Text(hWnd, IDC_L2_STOP_PRICE, 16);
    int nError = 0;
    if (type == "Stop-Mkt" || type == "E-Stop-Mkt" || type == "Stop-Lmt" || type == "E-Stop-Lmt") {
        double v = ParseAny(stop, &nError);
        if (nError)
            return Warn(hWnd, "Stop Price contains an invalid character.");
        f.fStopPrice = (float)v;
        if (type == "Stop-Lmt" || type == "E-Stop-Lmt") {
            // A stop-limit order carries two prices: the stop field goes to fStopPrice, and the
            // ticket's price is stored as the raw bytes of a float in ab96.
            float fLimit = (float)ParseAny(price, &nError);
            if (nError)
                return Warn(hWnd, "Price contains an invalid character.");
            memcpy(f.ab96, &fLimit, sizeof fLimit);
        }
    } else if (type == "Trail-Stop" || type == "E-Trail-Stop") {
        double v = ParseAny(stop, &nError);
        if (nError)
            return Warn(hWnd, "Trail Amount contains an invalid character.");
        // The trail amount is stored negated: 0.25 on the ticket becomes -0.25.
        f.fStopPrice = (float)-v;
    }
    // The volume is read before the expiration date's dialog and every question after the ticket:
    // a quantity of 0 or below, or one the order record cannot carry, is refused here.
    std::string volume = Text(hWnd, IDC_L2_VOLUME, 32);
    if (!ReadWhole(volume, &f.nShares) && volume.compare(0, 4, "Auto") != 0)
        return Warn(hWnd, "Volume contains an invalid entry.");
    if (int nReason = CheckOrderQuantity(f.nShares)) {
        char sz[96];
        OrderQuantityRefusal(nReason, "Volume", sz, sizeof sz);
        return Warn(hWnd, sz);
    }
    // 13. Time in force.
    std::string tif = SelText(hWnd, IDC_L2_TIF);
    // The choices land in different fields: FOK is a type flag, "Day+" sets bExtended and the rest
    // are codes in bTimeInForce.
    if (tif == "FOK") {
        f.bTypeFlags |= FORM_TYPE_FOK;
    } else if (tif == "Day+") {
        f.bExtended = 1;
    } else if (tif == "IOC") {
        f.bTimeInForce = 3;
    } else if (tif == "Now") {
        f.bTimeInForce = 4;
    } else if (tif == "GTC") {
        f.bTimeInForce = 1;
        // nGtcDate is still 0 from the memset, so the date kept is the preset one, or 0 without a
        // preset. -1 is a cancel and ends the build.
        int nDate = ShowExpirationDateDlg(hWnd, f.nGtcDate, 0);
        if (nDate == -1)
            return 0;
        f.nGtcDate = nDate;
    }
    // 14. Price.
    if (FractionalFormat(nSymbol)) {
        // A fractional symbol takes its price from the caption of the button for this side, and
        // from the price field when the caption gives an error or zero.
        char szCaption[24] = "";
        GetChildItemText(hWnd, bBuy ? IDC_L2_BUY : IDC_L2_SELL, szCaption, 21);
        nError = ParsePriceFromCaption(nSymbol, szCaption, &f);
        if (nError || f.fPrice == 0)
            nError = ParsePriceFromCaption(nSymbol, price.c_str(), &f);
        if (!ReportPriceError(hWnd, nError))
            return 0;
    } else {
        // Runs before fPrice is assigned below, so the value parsed with the symbol is the one
        // that stands, whatever this call writes there.
        ParsePriceText(price.c_str(), &f);
        char sz[24];
        lstrcpynA(sz, price.c_str(), sizeof sz);
        nError = 0;
        double v = SymbolPriceTextToNumber(sz, &nError, nSymbol);
        if (!ReportPriceError(hWnd, nError))
            return 0;
        f.fPrice = (float)v;
    }
    // 15. Order type codes and offsets.
    for (const FormCode& c : kCodes) {
        if (type != c.pszName)
            continue;
        f.bOrderType = c.bType;
        // Added with OR because step 13 may already have put the FOK flag in this byte.
        f.bTypeFlags |= c.bTypeFlags;
        f.bPegFlags |= c.bPegFlags;
        break;
    }
    // The midpoint match flag is not in this mask, so the MPM types read no peg difference.
    if (f.bPegFlags & (PEG_MKT | PEG_BEST | PEG_LAST | PEG_MID | PEG_PRIME)) {
        if (!ReadPegDifference(hWnd, -1, &f))
            return 0;
    } else if (type == "Disc-Lmt") {
        double v = ParseAny(stop, &nError);
        if (nError)
            return Warn(hWnd, "Discretionary Price contains an invalid character.");
        // With this option the field holds a price rather than a difference, so the limit price is
        // taken off: 10.50 against a limit of 10.25 leaves 0.25. This needs fPrice from step 14.
        if (InSet(nType, {3, 120, 125, 137, 140}) && (tf.bOrderOptions & 0x20))
            v -= f.fPrice;
        // Offsets are stored with the bias added. A stored 0 means none was read, and later steps
        // subtract the bias only from values above it.
        f.fOffset = (float)(v + ORDER_OFFSET_BIAS);
    }
    // 16. Volume type; a peg with the no-limit box.
    if (SelText(hWnd, IDC_L2_VOLUME_TYPE) == "AON")
        f.bTypeFlags |= 0x01;
    if (HasPegFlags(&f) && Checked(hWnd, IDC_L2_NO_LIMIT))
        f.bRouteFlags |= 0x01;
    // 17. Display mode and display price.
    std::string mode = SelText(hWnd, IDC_L2_DISP_LIST);
    // The mask 0xC1 keeps bits 0, 6 and 7, among them the no-limit bit just set and the 0x40 sign
    // bit read below, and clears the old display code. With 0x41 set, "Fixed" gives 0x45.
    for (const DisplayCode& c : kDisplayCodes)
        if (mode == c.pszName)
            f.bRouteFlags = (uint8_t)((f.bRouteFlags & 0xC1) | c.bCode);
    if (!mode.empty() && mode != "Standard" && mode != "Invisible") {
        float fDisplay = (float)ParseAny(Text(hWnd, IDC_L2_DISP_FIELD, 16), &nError);
        if (nError)
            return Warn(hWnd, "Disp Diff contains an invalid character.");
        // Copied as the bytes of a float without conversion; whoever reads nOptionInt for these
        // modes must take it back as a float.
        memcpy(&f.nOptionInt, &fDisplay, sizeof fDisplay);
        if (mode == "Fixed") {
            // The display price must lie strictly below a buy's limit and strictly above a sell's;
            // an equal price is refused on both sides.
            if (bBuy && !(fDisplay < f.fPrice)) {
                Message(hWnd, "Display Price is Greater Than Limit Price!!", kCanceled, true);
                return 0;
            }
            if (!bBuy && !(fDisplay > f.fPrice)) {
                Message(hWnd, "Display Price is Less Than Limit Price!!", kCanceled, true);
                return 0;
            }
        }
        if (route == "ARCA") {
            double p = 0;
            // Undoes the bias; flag 0x40 marks the difference as negative. Without an offset p
            // stays 0.
            if (f.fOffset > ORDER_OFFSET_BIAS) {
                p = f.fOffset - ORDER_OFFSET_BIAS;
                if (f.bRouteFlags & 0x40)
                    p = -p;
            }
            // The display difference may pass the peg difference by one cent, and the tiny extra
            // absorbs rounding. With a peg difference of 0.05, a display difference of 0.03 passes
            // and 0.10 is refused.
            if (fDisplay - p > 0.01 + 1e-6) {
                Message(hWnd, "Display Price is Greater Than Peg Difference!",
                        "Please Change Display Price or Peg Difference, Order Canceled.", true);
                return 0;
            }
        }
    }
    // 18. Volume: read before the time in force (below).
    // 19. Symbol, record type and class; the buy caption is held.
    f.cPriceFormat = (int8_t)OrderPriceFormat(nSymbol);
    char szHeld[40] = "";
    GetChildItemText(hWnd, IDC_L2_BUY, szHeld, 32);
    lstrcpynA(f.szSymbol, szSymbol, sizeof f.szSymbol);
    f.bFeedType = (uint8_t)q.cExchange;
    f.bClass = (uint8_t)q.cRegion;
    // 20. The price from the quote when the ticket gave none.
    bool bZeroAllowed = x && x->bAllowAnyPrice;
    if (f.fPrice == 0) {
        // This option takes the ask and bid straight from the quote record instead of the
        // effective ones.
        bool bOwn = (d->Options.bFlags2 & 0x10) != 0;
        double ask = bOwn ? q.fAsk : GetEffectiveAsk(nSymbol);
        double bid = bOwn ? q.fBid : GetEffectiveBid(nSymbol);
        // A buy falls back on the ask and a sell on the bid; other is the opposite side, for
        // captions that begin with "Bid".
        double fallback = bBuy ? ask : bid, other = bBuy ? bid : ask;
        // A named maker's quote, when the defaults follow one.
        bool bFromMontage = false;
        if (tf.wFollowMm) {
            char szName[16] = "", szPrice[32] = "";
            lstrcpynA(szName, tf.szFollowMm, sizeof szName);
            // nBidOffer swaps the side of the maker's quote: a buy then follows the bid and a sell
            // the ask.
            bool bAsk = d->nBidOffer ? !bBuy : bBuy;
            double v = GetMontageMakerPrice(hWnd, bAsk, szName, szPrice, sizeof szPrice, &bFromMontage);
            if (bFromMontage) {
                f.fPrice = (float)v;
                ParsePriceText(szPrice, &f);
            }
        }
        // Drops the three-letter word of the caption: "Buy 10.25" leaves " 10.25", so held[1] is
        // where the price begins. "Buy " leaves a single space, and three characters or fewer
        // leave nothing.
        std::string held = strlen(szHeld) > 3 ? szHeld + 3 : "";
        double dCaption = 0;
        if (held.size() > 1 && (isdigit((unsigned char)held[1]) || (held[1] == '-' && bZeroAllowed))) {
            char sz[40];
            lstrcpynA(sz, held.c_str(), sizeof sz);
            nError = 0;
            dCaption = SymbolPriceTextToNumber(sz, &nError, FractionalFormat(nSymbol) ? nSymbol : -1);
            if (!ReportPriceError(hWnd, nError))
                return 0;
        }
        // Must come before the replacement below, which would otherwise give a limit order a quote
        // price although its caption showed none.
        if (type == "LMT" && !held.empty() && dCaption == 0 && !bZeroAllowed)
            return Warn(hWnd, "Price must be greater than zero.");
        // A maker's price found above is kept. Otherwise the quote replaces the price, except that
        // zero stays where the symbol allows any price and the caption is not blank and shows no
        // other value.
        if (!bFromMontage && (held == " " || (f.fPrice == 0 && !bZeroAllowed) || f.fPrice != (float)dCaption))
            PutPrice(&f, nSymbol, strncmp(szHeld, "Bid", 3) == 0 ? other : fallback);
    }
    // 21. Limit range.
    if (tf.wLimitRangeWarning && (f.bOrderType == 2 || f.bOrderType == 6)) {
        // The offset without its bias is counted against the order: added to a buy's price and
        // taken from a sell's.
        double offset = f.fOffset > ORDER_OFFSET_BIAS ? f.fOffset - ORDER_OFFSET_BIAS : 0;
        double range = tf.fLimitRange;
        double ask = GetEffectiveAsk(nSymbol), bid = GetEffectiveBid(nSymbol);
        bool bPercent = (tf.bOrderOptions & 0x10) != 0;
        // Starts as a yes, so a price within range passes without a question.
        int nAnswer = 1;
        if (bBuy) {
            // With ask 20 and range 5, the limit is 21 in percent and 25 in price units; a buy at
            // 21.01 is questioned in the first case only. fabs keeps the limit at or above the ask
            // for negative numbers too, and the small margin below stops rounding from questioning
            // a price exactly at the limit.
            double limit = bPercent ? ask + fabs(ask * range * 0.01) : ask + fabs(range);
            if ((double)f.fPrice + offset > limit + 1e-7)
                nAnswer = Message(hWnd, "Buy price exceeds limit range!", "Proceed with placing current order?", false, 1);
        } else {
            // The mirror of the buy side: bid 20 and range 5 give 19 in percent and 15 in price
            // units.
            double limit = bPercent ? bid - fabs(bid * range * 0.01) : bid - fabs(range);
            if ((double)f.fPrice - offset < limit - 1e-7)
                nAnswer = Message(hWnd, "Sell/short price exceeds limit range!", "Proceed with placing current order?", false, 1);
        }
        if (nAnswer != 1)
            return 0;
    }
    // 22. Market orders take the last price.
    if (f.bOrderType == 1)
        PutPrice(&f, nSymbol, q.fLast);
    // 23. What an away ticket carries over from the window's form.
    if (d->Form.bRouteFlags & FORM_ROUTE_AWAY_EXT) {
        f.bRouteFlags |= FORM_ROUTE_AWAY_EXT;
        f.dAwayPrice = d->Form.dAwayPrice;
        // Only the away code bits pass; the window form's other ticket flags are left behind, and
        // the cancel/replace flag is set by step 24 once its checks hold.
        f.bTicketFlags |= d->Form.bTicketFlags & FORM_TICKET_AWAY_CODE;
        f.Ext = d->Form.Ext;
    }
    // 24. Away cancel/replace.
    if (d->Form.bTicketFlags & FORM_TICKET_AWAY_FROM_WORK) {
        // The accounts are compared only when a trade-in account is chosen and the window's form
        // names one.
        if (bTradeIn && d->Form.szAccount[0] && strncmp(szTradeIn, d->Form.szAccount, sizeof d->Form.szAccount) != 0)
            return Warn(hWnd, "Selected account does not match AWAY order account.", "AWAY Cxl/Rep Order Cancelled");
        if (route != "AWAY")
            return Warn(hWnd, "This Order has not Been Placed on AWAY Route.", "AWAY Cxl/Rep Order Cancelled");
        // The number of the order to replace goes into the form only after both the account and
        // the route have passed.
        memcpy(f.szReplaceOrderNo, d->Form.szReplaceOrderNo, sizeof f.szReplaceOrderNo);
        f.bTicketFlags |= FORM_TICKET_AWAY_FROM_WORK;
    }
    // 25. The complete form.
    *pDest = f;
    // Cleared on success alone, so a refused ticket still offers its preset date at the next try.
    g_nPresetExpirationDate = 0;
    return 1;
}

// Each enabled entry is resolved as the ticket would resolve it: first the route, then the order
// type on that route. A named route that is not found is reported alone, without a second remark
// on its order type.
std::string CheckTradeDefaultEntries(HWND hWnd, const TradeDefaults* p)
{
    if (!p || !(g_bTradeOnline || LoginReplySeen()) || !g_bTradeDefaultWarnings)
        return "";
    std::string text;
    // Stops once the text is longer than 100 characters, so a long list names the first bad
    // entries and not all of them. The length is tested between entries, so the last one may run
    // past it.
    for (int i = 0; i < p->nExchanges && p->pExchanges && text.size() <= 100; ++i) {
        const tdExchangeDefaultsRec& x = p->pExchanges[i];
        if (!x.EnableRoute || (x.MarketIndex != 0 && x.MarketIndex != 1))
            continue;
        // strnlen bounds the read to the field, so a text that fills it without a terminator is
        // still read correctly.
        std::string route(x.Route, strnlen(x.Route, sizeof x.Route));
        std::string sub(x.SubRoute, strnlen(x.SubRoute, sizeof x.SubRoute));
        std::string name(x.ExchangeName, strnlen(x.ExchangeName, sizeof x.ExchangeName));
        std::string type(x.Type, strnlen(x.Type, sizeof x.Type));
        const tdRouteEntry* e = TicketRouteEntry(hWnd, FindTicketRoute(hWnd, route.c_str(), sub.empty() ? nullptr : sub.c_str()));
        if (!e && !route.empty())
            text += name + ", ";
        // An entry without an order type (empty, or "No Selection") names none that could be wrong.
        else if ((!e || OrderTypeIndexIn(*e, type) < 0) && !type.empty() && type != "No Selection")
            text += name + " Order Type, ";
    }
    if (text.empty())
        return "";
    // Drops the ", " that follows the last name; the empty case has already returned, so there are
    // at least two characters to remove.
    text.resize(text.size() - 2);
    Message(hWnd, "The Following Trade Defaults Do Not Contain Valid Entries:", text.c_str(), true, 3);
    return text;
}

int OrderExtHasAlgoText(tdOrderExtRec* pExt)
{
    if (!pExt)
        return 0;
    return (SetOrderExtFlags(pExt) & ORDER_EXT_ALGO) ? 1 : 0;
}

int OrderExtHasCodeText(tdOrderExtRec* pExt)
{
    if (!pExt)
        return 0;
    // Answers 2 rather than 1, so test the result for non-zero instead of comparing it with 1.
    return (SetOrderExtFlags(pExt) & ORDER_EXT_CODE_TEXT) ? 2 : 0;
}
