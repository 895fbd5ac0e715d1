// The older spread ticket's reading, validating and executing: the legs and net price read from
// the window, the checks before an order leaves, and Execute (the spread-trade text 1200, the
// spread's key and template, then the order).
#include "options/SpreadTktWnd.h"
#include "options/SpreadTktParts.h"

#include <commctrl.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "defaults/TdLookups.h"
#include "defaults/TradeDefaults.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "level2/OrderTypes.h"
#include "links/AccountDb.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/OrderHost.h"
#include "links/LinkNeighbours.h"
#include "links/Routes.h"
#include "options/SpreadTicketOld.h"
#include "options/SpreadTktHooks.h"
#include "orders/ConfirmKinds.h"
#include "orders/OrderConfirm.h"
#include "orders/OrderSend.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"
#include "../../resources/spreadtktold_ids.h"

using namespace spreadtkt;

// Turns the ticket window's texts into an order, prices it from the leg quotes and sends it.
// ExecuteSpreadTkt drives the send: ValidateSpreadTkt must succeed first, reading each enabled leg
// of a new ticket through ReadLegFromTkt and ResolveLegSymbol. The window's ZedadiDivirData is the
// shared state: Order holds the legs and a net price that is negative for a debit, and Form is
// what SendOrder takes. RecalcNetPrice works apart from the send and replaces the net price from
// the bids and asks on show.
bool NormalizeQuantityValue(const char* pszText, long long* pnOut)
{
    if (!pszText || !pnOut)
        return false;
    std::string t = pszText;
    for (char& c : t)
        c = (char)toupper((unsigned char)c);
    // A text needs a digit or one of the letters H and K; a lone letter is accepted and gets its
    // value below.
    if (t.find_first_of("0123456789") == std::string::npos && t.find_first_of("HK") == std::string::npos)
        return false;
    long long n = 0;
    for (char c : t) {
        if (c < '0' || c > '9')
            break;
        n = n * 10 + (c - '0');
        // Checked at each digit, so a long run of digits cannot overflow n.
        if (n > 2147483647LL)
            return false;
    }
    // H multiplies by 100 and K by 1000: "5H" is 500, "2K" is 2000, and "H" alone is 100.
    if (t.find('H') != std::string::npos)
        n = n ? n * 100 : 100;
    if (t.find('K') != std::string::npos)
        n = n ? n * 1000 : 1000;
    // The multipliers can pass the limit after the digits did not: "3000000K" would be
    // 3,000,000,000 and is refused.
    if (n > 2147483647LL)
        return false;
    *pnOut = n;
    return true;
}

// Sums the enabled option legs from the window's texts. It returns false, with the stored price
// unchanged, for a cancel/replace ticket or when an option leg's action starts with neither BUY
// nor SELL.
bool RecalcNetPrice(HWND hWnd)
{
    ZedadiDivirData* d = SpreadTktDataOf(hWnd);
    if (!d || d->nKind == SPREAD_TKT_CXLREP)
        return false;
    // With this flag value the stored net price stands and only its display is refreshed.
    if (d->nTemplateFlag == 3) {
        ShowNetPriceSide(hWnd);
        return true;
    }
    // This bit swaps the side used: buys are priced at the bid and sells at the ask, instead of
    // the reverse.
    const bool bJoin = (d->bOptFlags & 0x40) != 0;
    double dNet = 0;
    for (int l = 0; l < SPREAD_MAX_LEGS; ++l) {
        if (!LegOn(hWnd, l))
            continue;
        const int nType = LegOptionType(hWnd, l);
        long long r = atoll(ItemText(hWnd, LegId(l, LEG_RATIO)).c_str());
        if (nType == SPREAD_LEG_CALL || nType == SPREAD_LEG_PUT) {
            long long h = r < 1 ? 1 : r > 999999999 ? 999999999 : r;
            // The box is rewritten only when the ratio was out of range, so an empty or zero ratio
            // turns into 1.
            if (h != r) {
                char sz[16];
                snprintf(sz, sizeof sz, "%lld", h);
                SetDlgItemTextA(hWnd, LegId(l, LEG_RATIO), sz);
            }
            const double bid = atof(ItemText(hWnd, LegId(l, LEG_BID)).c_str());
            const double ask = atof(ItemText(hWnd, LegId(l, LEG_ASK)).c_str());
            const std::string a = ComboSel(hWnd, LegId(l, LEG_ACTION));
            // Without the swap, buying 1 at an ask of 2.50 and selling 2 at a bid of 1.00 gives
            // -2.50 + 2.00 = -0.50, a debit.
            if (a.rfind("BUY", 0) == 0)
                dNet -= (double)h * (bJoin ? bid : ask);
            else if (a.rfind("SELL", 0) == 0)
                dNet += (double)h * (bJoin ? ask : bid);
            else
                return false;
        } else if (nType == SPREAD_LEG_NOT_OPTION && r < 100) {
            // A leg that is not an option adds nothing to the net price here; its ratio is only
            // raised to the minimum of 100.
            SetDlgItemTextA(hWnd, LegId(l, LEG_RATIO), "100");
        }
    }
    d->Order.NetPrice = dNet;
    ShowNetPriceSide(hWnd);
    return true;
}

// Fills the leg from its row of controls, starting from zeroes. An option's symbol may still be
// empty on success, so ResolveLegSymbol has to follow.
bool ReadLegFromTkt(HWND hWnd, SpreadLeg* pLeg, int nLeg)
{
    if (!pLeg || nLeg < 0 || nLeg >= SPREAD_MAX_LEGS)
        return false;
    memset(pLeg, 0, sizeof *pLeg);
    pLeg->nSymbolIndex = -1;
    const std::string a = ComboSel(hWnd, LegId(nLeg, LEG_ACTION));
    // The whole text must match; anything else, an empty selection included, gives -1.
    pLeg->Action = a == "BUY TO OPEN" ? 1 : a == "BUY TO CLOSE" ? 2 : a == "SELL TO OPEN" ? 3 : a == "SELL TO CLOSE" ? 4 : -1;
    const std::string ratio = ItemText(hWnd, LegId(nLeg, LEG_RATIO));
    long long r = atoll(ratio.c_str());
    // Refused rather than clamped, so the user sees the ratio of 1 before trying again. The limit
    // also keeps the later cast to int32_t in range.
    if (r > 1000000000LL) {
        SetDlgItemTextA(hWnd, LegId(nLeg, LEG_RATIO), "1");
        ShowMessageBox(hWnd, "Ratio is too high\nRatio was set to 1", "Invalid Spread Trade Data", MB_OK | MB_ICONWARNING);
        SetFocus(GetDlgItem(hWnd, LegId(nLeg, LEG_RATIO)));
        return false;
    }
    const int nType = LegOptionType(hWnd, nLeg);
    pLeg->OptionType = (int16_t)nType;
    if (nType != SPREAD_LEG_NOT_OPTION) {
        r = r < 1 ? 1 : r > 999999999 ? 999999999 : r;
        snprintf(pLeg->Expiration, sizeof pLeg->Expiration, "%s", ComboSel(hWnd, LegId(nLeg, LEG_EXP)).c_str());
        const std::string s = ComboSel(hWnd, LegId(nLeg, LEG_STRIKE));
        pLeg->Strike = atof(s.c_str());
        // The strike item holds the strike, a space and the option's symbol. atof stops at the
        // space, so "45.00 ABC" gives 45 and "ABC"; without a space the symbol stays empty.
        size_t sp = s.find(' ');
        if (sp != std::string::npos)
            snprintf(pLeg->Symbol, sizeof pLeg->Symbol, "%.31s", s.c_str() + sp + 1);
    } else if (r < 100) {
        r = 100;
    }
    pLeg->Ratio = (int32_t)r;
    return true;
}

// Completes the leg's symbol and subscribes to it. A leg that is not an option takes the ticket's
// own symbol, and an option that already has one from the strike list keeps it.
bool ResolveLegSymbol(HWND hWnd, SpreadLeg* pLeg)
{
    ZedadiDivirData* d = SpreadTktDataOf(hWnd);
    if (!d || !pLeg)
        return false;
    if (pLeg->OptionType == SPREAD_LEG_NOT_OPTION)
        snprintf(pLeg->Symbol, sizeof pLeg->Symbol, "%s", d->szSymbol);
    else if (!pLeg->Symbol[0]) {
        const int nType = pLeg->OptionType == SPREAD_LEG_PUT ? SPREAD_LEG_PUT : SPREAD_LEG_CALL;
        // No symbol came with the strike, so the series is searched by expiration, strike and
        // type; an index below 1 means that none matched.
        int n = FindSymbolSeries(d->nUnderIndex, 78, atoi(pLeg->Expiration), (float)pLeg->Strike, nType == SPREAD_LEG_PUT ? 'P' : 'C');
        if (n < 1)
            return false;
        snprintf(pLeg->Symbol, sizeof pLeg->Symbol, "%s", QBuf[n].szSymbol);
    }
    char sz[32];
    snprintf(sz, sizeof sz, "%s", pLeg->Symbol);
    pLeg->nSymbolIndex = sz[0] ? SubscribeSymbol(sz) : 0;
    return pLeg->Symbol[0] != 0;
}

// Looks for two legs with the same symbol on opposite sides and returns the later one, or null.
// The pointer is into the order passed in, so it lasts only as long as that order's legs stay put.
const SpreadLeg* FindNullSpreadLeg(const SpreadOrderTemplate& o)
{
    // Any action outside these four, -1 included, counts as the selling side.
    auto buys = [](int a) {
        return a == SPREAD_ACT_BUY_OPEN || a == SPREAD_ACT_BUY_CLOSE || a == SPREAD_ACT_BUY || a == SPREAD_ACT_COVER;
    };
    const int n = o.NumLegs < SPREAD_MAX_LEGS ? o.NumLegs : SPREAD_MAX_LEGS;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            const SpreadLeg &a = o.legs[i], &b = o.legs[j];
            // If leg 0 buys a symbol and leg 2 sells it, leg 2 is returned; two legs that both buy
            // it pass. Legs with an empty symbol are not compared.
            if (a.Symbol[0] && strncmp(a.Symbol, b.Symbol, sizeof a.Symbol) == 0 && buys(a.Action) != buys(b.Action))
                return &o.legs[j];
        }
    return nullptr;
}

// Brings d->Order up to date from the window and stops at the first failed check, so after false
// the order may be partly filled. The caller may use the legs and quantity only after true.
bool ValidateSpreadTkt(HWND hWnd)
{
    ZedadiDivirData* d = SpreadTktDataOf(hWnd);
    if (!d)
        return false;
    const long nWnd = (long)(INT_PTR)hWnd;
    NormalizeQuantityText(hWnd);
    {
        char sz[32];
        GetDlgItemTextA(hWnd, IDC_ST_NETPRICE, sz, sizeof sz);
        int nErr = 0;
        // The box shows the price unsigned, so the Debit choice restores the sign: 1.25 with Debit
        // checked becomes -1.25.
        double v = PriceTextToNumber(sz, &nErr);
        if (Checked(hWnd, IDC_ST_DEBIT))
            v = -fabs(v);
        if (v != d->Order.NetPrice) {
            d->Order.NetPrice = v;
            LogEvent("ZedadiDivir User Entry NP[%f]use+-", v);
            ShowNetPriceSide(hWnd);
        }
    }
    SpreadOrderTemplate& o = d->Order;
    // Only a new ticket rebuilds its legs from the window; the other kinds keep those already in
    // the order.
    if (d->nKind == SPREAD_TKT_NEW) {
        const double dNet = o.NetPrice;
        // The record is cleared so that no leg of an earlier attempt survives; the net price just
        // read is carried across.
        memset(&o, 0, sizeof o);
        o.NetPrice = dNet;
        for (int l = 0; l < SPREAD_MAX_LEGS; ++l) {
            if (!LegOn(hWnd, l))
                continue;
            SpreadLeg leg;
            if (!ReadLegFromTkt(hWnd, &leg, l))
                return false;
            if (!ResolveLegSymbol(hWnd, &leg)) {
                ShowMessageBox(hWnd, "ERROR...  OPTION not found with that:\nExpiration date\nStrike\nType", kError, MB_OK | MB_ICONWARNING);
                LogEvent("SpreadTkt: OPTION not found with Exp, Strike, & Type for Wnd: %ld", nWnd);
                return false;
            }
            // Enabled rows are packed together, and each row adds at most one leg, so NumLegs
            // stays within SPREAD_MAX_LEGS.
            o.legs[o.NumLegs++] = leg;
        }
        // Buying and selling the same option in one spread trades nothing: it is not sent.
        if (const SpreadLeg* pSame = FindNullSpreadLeg(o)) {
            char sz[160];
            snprintf(sz, sizeof sz, "ERROR...  The spread buys and sells the same option:\n%.31s", pSame->Symbol);
            ShowMessageBox(hWnd, sz, kError, MB_OK | MB_ICONWARNING);
            LogEvent("SpreadTkt: Legs buy and sell the same option %.31s for Wnd: %ld", pSame->Symbol, nWnd);
            return false;
        }
    }
    snprintf(o.Route, sizeof o.Route, "%.7s", ComboSel(hWnd, IDC_ST_ROUTE).c_str());
    snprintf(o.Expiration, sizeof o.Expiration, "%.7s", ComboSel(hWnd, IDC_ST_TIF).c_str());
    snprintf(o.Root, sizeof o.Root, "%.31s", ComboSel(hWnd, IDC_ST_SYMBOL).c_str());
    const std::string type = ComboSel(hWnd, IDC_ST_TYPE);
    o.OrderType = type == "LMT" ? SPREAD_TYPE_LMT : type == "MKT" ? SPREAD_TYPE_MKT : type == "LMT-INV" ? SPREAD_TYPE_LMT_INV : SPREAD_TYPE_INVALID;
    if (o.OrderType == SPREAD_TYPE_INVALID) {
        char sz[256];
        snprintf(sz, sizeof sz, "%s is an invalid Option Spread Trade Order Type.\nOption Spread Trade Order Types are limited to LMT and MKT orders.", type.c_str());
        ShowMessageBox(hWnd, sz, kError, MB_OK | MB_ICONWARNING);
        LogEvent("SpreadTkt: %s is an invalid Option Spread Trade Order Type for Wnd: %ld", type.c_str(), nWnd);
        SetFocus(GetDlgItem(hWnd, IDC_ST_TYPE));
        return false;
    }
    // ComboSel gives an empty text without a selection, which is how an unchosen route is
    // recognised here and an unchosen expiration below.
    if (!o.Route[0]) {
        ShowMessageBox(hWnd, "No Route is Selected", kError, MB_OK | MB_ICONWARNING);
        LogEvent("SpreadTkt: No Route is Selected for Wnd: %ld", nWnd);
        return false;
    }
    if (!o.Expiration[0]) {
        ShowMessageBox(hWnd, "No Order Expiration is Selected", kError, MB_OK | MB_ICONWARNING);
        LogEvent("SpreadTkt: No Expiration is Selected for Wnd: %ld", nWnd);
        return false;
    }
    // The quantity in 64 bits: a quantity the order's int cannot hold is refused as zero is.
    long long nQty = 0;
    const std::string qty = ItemText(hWnd, IDC_ST_QUANTITY).substr(0, 16);
    // An unreadable text becomes 0 and so gets the same refusal as a zero quantity.
    if (!NormalizeQuantityValue(qty.c_str(), &nQty))
        nQty = 0;
    if (nQty <= 0) {
        SetSystemMessageLine(g_szSysMsgLine1, "");
        SetSystemMessageLine(g_szSysMsgLine2, "No of Shares Must be greater than zero");
        ShowSystemMessage(hWnd, 0, hWnd);
        LogEvent("SpreadTkt: No of Shares Must be greater than zero for Wnd: %ld", nWnd);
        SetFocus(GetDlgItem(hWnd, IDC_ST_QUANTITY));
        return false;
    }
    // The value fits, as NormalizeQuantityValue refuses anything above 2147483647.
    o.Quantity = (int32_t)nQty;
    char szId[64];
    LookupSpreadOrderId(hWnd, d, szId, sizeof szId);
    snprintf(o.ComplexID, sizeof o.ComplexID, "%s", szId);
    char szRoot[32];
    snprintf(szRoot, sizeof szRoot, "%s", o.Root);
    o.nRootIndex = szRoot[0] ? SubscribeSymbol(szRoot) : 0;
    return true;
}

namespace {

// True means stop: the user has already been told and the refusal logged.
bool RefuseWithoutRight(HWND hWnd)
{
    if (SpreadTradingPermitted())
        return false;
    ShowMessageBox(hWnd, "Spread trading is not permitted for this login. The order was not sent.", kError, MB_OK | MB_ICONWARNING);
    LogEvent("SpreadTkt: Spread trading not permitted; nothing sent for Wnd %ld", (long)(INT_PTR)hWnd);
    return true;
}

} // namespace

// Runs the send in a fixed order: right, validation, size question, confirmation, account, spread
// text, template, then the order itself. Each refusal returns early and leaves the ticket open.
void ExecuteSpreadTkt(HWND hWnd)
{
    ZedadiDivirData* d = SpreadTktDataOf(hWnd);
    if (!d) {
        ShowMessageBox(hWnd, "No Data", kError, MB_OK | MB_ICONWARNING);
        return;
    }
    const long nWnd = (long)(INT_PTR)hWnd;
    // The right comes first, so a login without it gets no validation messages.
    if (RefuseWithoutRight(hWnd) || !ValidateSpreadTkt(hWnd))
        return;
    SpreadOrderTemplate& o = d->Order;
    // Ratio x quantity against the options market's largest size, in 64 bits.
    const long long nMax = d->pDefaults ? GetMarketMaxSize(d->pDefaults, 3) : 0;
    // A limit of 0, as when the ticket has no defaults, skips the check.
    for (int l = 0; l < o.NumLegs && nMax > 0; ++l) {
        // With a limit of 500, a ratio of 2 and a quantity of 300 make 600 and raise the question.
        if ((long long)o.legs[l].Ratio * (long long)o.Quantity <= nMax)
            continue;
        SetSystemMessageLine(g_szSysMsgLine1, "Number of contracts exceeds maximum!");
        SetSystemMessageLine(g_szSysMsgLine2, "Proceed with placing current order?");
        if (ShowSystemMessage(hWnd, 1, hWnd) != 1) {
            LogEvent("SpreadTkt: Max Contracts Exceeded. Not continuing for Wnd %ld", nWnd);
            return;
        }
        LogEvent("SpreadTkt: Max Contracts Exceeded. Continuing anyway for Wnd %ld", nWnd);
        // One yes covers the whole order, so later legs do not ask again.
        break;
    }
    LoadSpreadOrderFromWnd(hWnd, d);
    AppendSpreadOrderKey(hWnd, d);
    const bool bCxl = d->nKind == SPREAD_TKT_CXLREP;
    // The two settings read in opposite senses: a nonzero CxlRepConfirmEnabled asks for a
    // cancel/replace, while an OrderConfirmMode of 0 asks for other tickets.
    if (bCxl ? CxlRepConfirmEnabled != 0 : OrderConfirmMode == 0) {
        // The spread shows the price it is sent at, a cancel/replace too (the confirmation's sign:
        // below 0 a credit; the ticket's own below 0 a debit).
        CSpreadCxlConfirmDlg dlg(hWnd, d, -o.NetPrice, -1);
        const int rc = dlg.DoModal();
        // 0 means that the box did not open, which must not pass for a yes; 2 is the user's
        // cancel.
        if (rc == 0) {
            ShowMessageBox(hWnd, "Your Order did Not get Placed.\n\nAnother popup window is open preventing the\nConfirmation Box from opening.\n\nPlease close the open popup window before continuing.",
                           "Unable to Open Confirmation Box", MB_OK | MB_ICONWARNING);
            LogEvent("SpreadTkt: Order did not get placed because of Confirmation Box not opening. Wnd %ld", nWnd);
            return;
        }
        if (rc == 2) {
            LogEvent("SpreadTkt: Order canceled on Confirmation Dlg. Wnd %ld", nWnd);
            return;
        }
    }
    // The account's slot, which must be connected.
    const char* pszAccount = d->Form.szAccount;
    // Looked up after the confirmation closes, so the connection is tested as it stands at
    // sending.
    const int nSlot = g_Kdf.FindAccountId(pszAccount);
    if (nSlot < 0 || !ConPortConnected(nSlot)) {
        ShowMessageBox(hWnd, "Account is Not Logged in", kError, MB_OK | MB_ICONWARNING);
        LogEvent("SpreadTkt: Order canceled.  Account is not logged in. Wnd %ld", nWnd);
        return;
    }
    // ReorderSpreadLegs changes the legs in place. The copy is put back whatever the send returns,
    // so a second try does not reverse them again and the template keeps the ticket's order.
    SpreadLeg saved[SPREAD_MAX_LEGS];
    memcpy(saved, o.legs, sizeof saved);
    ReorderSpreadLegs(hWnd, d);
    const int rc = SendZedadiDivirTml(&o, nullptr, 0, nullptr, nSlot);
    memcpy(o.legs, saved, sizeof saved);
    // A failed spread text ends here, so neither the template nor the order follows it.
    if (rc < 0) {
        char sz[64];
        snprintf(sz, sizeof sz, "ZEDADIDIVIR did not EXECUTE  : %d", rc);
        ShowMessageBox(hWnd, sz, kError, MB_OK | MB_ICONWARNING);
        LogEvent("SpreadTkt: Zedadidivir did not EXECUTE : %d for Wnd %ld", rc, nWnd);
        return;
    }
    LoadSpreadOrderFromWnd(hWnd, d);
    char szName[96];
    if (bCxl) {
        char szOrderNo[24];
        // The precision bounds the read, so the order number's field needs no terminator.
        snprintf(szOrderNo, sizeof szOrderNo, "%.*s", (int)sizeof d->Pending.Common.szOrderNo, d->Pending.Common.szOrderNo);
        // Order number 123 under domain ABC gives "~123-ABC.dat"; other tickets use the spread's
        // own id as the name.
        snprintf(szName, sizeof szName, "~%s-%s.dat", szOrderNo, GetLoginDomain() ? GetLoginDomain() : "");
    } else {
        snprintf(szName, sizeof szName, "%s.dat", o.ComplexID);
    }
    // Validation clears the whole record for a new ticket, so the user, domain and account are
    // filled in just before it is written.
    snprintf(o.User, sizeof o.User, "%.15s", GetLoginUser() ? GetLoginUser() : "");
    snprintf(o.Domain, sizeof o.Domain, "%.15s", GetLoginDomain() ? GetLoginDomain() : "");
    snprintf(o.Account, sizeof o.Account, "%.15s", d->Form.szAccount);
    // An empty symbol selection leaves Root blank; the ticket's own symbol takes its place.
    if (!o.Root[0])
        snprintf(o.Root, sizeof o.Root, "%s", d->szSymbol);
    WriteSpreadOrderTemplate(&o, szName);
    // The right may have gone while the text went out: the order itself waits on it again.
    if (RefuseWithoutRight(hWnd))
        return;
    if (!bCxl) {
        // The form stays with the ticket, so both paths set the 0x02 bit outright: on here, off
        // for a cancel/replace.
        d->Form.bRouteFlags |= 0x02;
        LogZedadiDivir(d);
        SendOrder(&d->Form, nullptr, 0, nullptr, hWnd, false);
        return;
    }
    d->Form.bRouteFlags &= (uint8_t)~0x02;
    LogZedadiDivir(d);
    char szOrderNo[24];
    snprintf(szOrderNo, sizeof szOrderNo, "%.*s", (int)sizeof d->Pending.Common.szOrderNo, d->Pending.Common.szOrderNo);
    // The pending order's number and nPending go along to tell which order is replaced.
    SendOrder(&d->Form, szOrderNo, d->Pending.Common.nPending, nullptr, nullptr, true);
    // Kept last because the window is gone afterwards. Other tickets returned above and stay open.
    DestroyWindow(hWnd);
}

