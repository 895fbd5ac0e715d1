// The Level II window's hot keys (see Level2KeyHandler.h).
#include "level2/Level2KeyHandler.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <iterator>

#include <memory>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "level2/Level2.h"
#include "level2/Level2Data.h"
#include "level2/Level2QuoteFields.h"
#include "level2/Level2Symbol.h"
#include "level2/Level2Window.h"
#include "level2/TicketFields.h"
#include "level2/TicketValidation.h"
#include "level2/Level2Utils.h"
#include "level2/Level2Buttons.h"
#include "level2/Level2Commands.h"
#include "level2/OrderTypes.h"
#include "links/AccountDb.h"
#include "links/LinkNeighbours.h"
#include "orders/AlgoParams.h"
#include "orders/BidOfferTicket.h"
#include "orders/EqCxlRep.h"
#include "orders/MontageOrders.h"
#include "orders/Level2Accounts.h"
#include "orders/SubmitOrder.h"
#include "portfolio/StockLoan.h"
#include "toolkit/ChildItems.h"
#include "toolkit/EventLog.h"
#include "toolkit/KeyModifiers.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"
#include "../../resources/level2_ids.h"

namespace {

const int kFirstAction = 3, kLastAction = 95;
const int kCancelKind = 60;
const uint8_t kOptionSubmitFlag = 0x02;  // bit 1 of the trade defaults' option byte
// Actions by number.
enum {
    A_CANCEL_MATCHING = 27, A_CANCEL_SYMBOL = 28, A_CANCEL_LOGIN = 29, A_BUY = 22, A_SELL = 23, A_SHORT = 26,
    A_PRICE_UP = 33, A_PRICE_DOWN = 34, A_VOLUME_UP = 35, A_VOLUME_DOWN = 36, A_ADD_PRICE = 54,
    A_SUB_PRICE = 55, A_CLEAR_PRICE = 58, A_CANCEL_BUYS = 59, A_CANCEL_SELLS = 60, A_SET_PRICE = 61,
    A_RELOAD = 63, A_BID = 64, A_ASK = 65, A_NOTHING = 73, A_QUOTE_PRICE = 75, A_FOCUS_VOLUME = 76,
    A_FOCUS_PRICE = 77, A_HOT_BUTTON_LIST = 78,
    A_BID_OFFER_BUY = 24, A_BID_OFFER_SELL = 25, A_BUY_AS_BUTTON = 83, A_POSITION = 62, A_NO_TIERS = 50,
    A_STYLE_BUY = 51, A_STYLE_SELL = 52, A_STYLE_SHORT = 53, A_STYLE_PRESET = 84, A_STYLE_THIRD = 79,
    A_DUMP = 69, A_HEDGE_BUY = 70, A_HEDGE_WINDOW = 71, A_HEDGE_KIND = 72, A_HEDGE_CANCEL_ALL = 74,
    A_HEDGE_SHARES = 3, A_BUMP_UP = 80, A_BUMP_DOWN = 81, A_VASK = 82, A_ALGO2 = 90, A_ALGO3 = 91, A_ALGO1 = 92,
};
const int kPositionButton = 5993;
// The sweep hot keys: which side, the short mark from action 53, ticket or row shares, direct
// books or listed books through the network route.
struct SweepAction {
    int nAction;
    bool bBuy, bSell, bShortMark, bTicketShares, bRowShares, bDirect, bListed;
};
const SweepAction kSweeps[] = {
    {37, false, true, true, true, false, true, false},  {38, false, true, true, true, false, false, true},
    {43, false, true, true, false, true, true, false},  {40, true, false, false, true, false, true, false},
    {41, true, false, false, true, false, false, true}, {44, false, true, true, false, true, false, true},
    {46, true, false, false, false, true, true, false}, {47, true, false, false, false, true, false, true},
};

long WindowNumber(HWND hWnd) { return static_cast<long>(reinterpret_cast<intptr_t>(hWnd)); }
uint16_t Action(const tdWindowStateRec& def, int n) { return HotKeyActionWord(&def, n); }

HWND Level2WindowOf(HWND hWnd) {
    for (HWND h = hWnd; h; h = (GetWindowLongA(h, GWL_STYLE) & WS_CHILD) ? GetParent(h) : nullptr)
        if (Level2DataOf(h)) return h;
    return nullptr;
}

bool IsOptionSymbol(int nSymbolIndex) {
    if (!IsSymbolIndex(nSymbolIndex) || !QExt) return false;
    int n = QExt[nSymbolIndex].eProductType;
    return n == PRODUCTTYPE_OPTION || n == PRODUCTTYPE_OPTIONSPREAD;
}

void SetPriceText(HWND hWnd, tdLevel2Data* d, const char* psz) {
    SetTicketFieldText(hWnd, IDC_L2_PRICE, psz);
    lstrcpynA(d->szPrice, psz, sizeof d->szPrice);
}

// The quote price of action 75 (1 bid, 2 ask, 3 last); false for another value.
bool QuotePrice(const tdLevel2Data* d, int nWhich, double* pd) {
    if (!IsSymbolIndex(d->nSymbolIndex)) return false;
    const tdQBufRec& q = QBuf[d->nSymbolIndex];
    switch (nWhich) {
    case 1: *pd = q.fBid; return true;
    case 2: *pd = q.fAsk; return true;
    case 3: *pd = q.fLast; return true;
    default: return false;
    }
}

void SelectAllIn(HWND hWnd, int nId) {
    HWND h = FindChildItem(hWnd, nId);
    if (!h) return;
    SetFocus(h);
    SendMessageA(h, EM_SETSEL, 0, -1);
}

// A buy or sell through the Bid/Offer ticket (24, 25): false when the ticket was cancelled.
bool PriceByBidOfferTicket(HWND hWnd, tdOrderFormRec* pForm, bool bSell) {
    return OpenBidOfferTicket(hWnd, pForm, bSell ? BO_MODE_OFFER : BO_MODE_BID, pForm->fPrice) != 0;
}

// Places a buy (22, 24 through the Bid/Offer ticket, 83 as the Buy button) or a sell (23, 25
// through the ticket, 26 short); 1 when the ticket checks refuse or the ticket is cancelled.
int PlaceOrder(HWND hWnd, tdLevel2Data* d, const tdWindowStateRec& def, const char* pszKey, bool bSell, bool bShort,
               bool bBidOfferTicket = false, bool bAsButton = false) {
    bool bBidOffer = IsChildItemChecked(hWnd, IDC_L2_BIDOFFER) == BST_CHECKED;
    bool bShortCheck = IsChildItemChecked(hWnd, IDC_L2_SHORT) == BST_CHECKED;
    SetBidOfferOption(hWnd, d, bBidOfferTicket);
    if (bBidOfferTicket && !bSell && def.HotKey.szOrderType[0]) SetTicketOrderType(hWnd, d, def.HotKey.szOrderType, -1, false);
    if (bSell) SetShortOption(hWnd, d, bShort);
    UpdateOrderButtonCaptions(hWnd, d);
    tdOrderFormRec form;
    memset(&form, 0, sizeof form);
    if (!BuildLevel2OrderForm(vwGetView(hWnd), hWnd, &form, bSell ? 1 : 0, bShort ? 1 : 0)) return 1;
    if (!bSell && Action(def, A_ADD_PRICE)) form.fPrice += def.HotKey.fShaveBid;
    if (bSell && Action(def, A_SUB_PRICE)) form.fPrice -= def.HotKey.fShaveAsk;
    ShareLevel2TradeDefaults(d);
    if (form.nShares == 0) {
        int nSize = 0;
        char szBracket[32], szText[16];
        ComputeAutoSize(&d->Defaults, d->szSymbol, bSell ? 2 : 1, &nSize, szBracket, szText, d->nSymbolIndex);
        form.nShares = nSize;
    }
    if (bBidOfferTicket && !PriceByBidOfferTicket(hWnd, &form, bSell)) {
        if (Level2DataOf(hWnd)) {
            SetBidOfferOption(hWnd, d, bBidOffer);
            if (bSell) SetShortOption(hWnd, d, bShortCheck);
        }
        return 1;
    }
    if (bAsButton && AccountAllowsShort(GetLoginAccount())) form.bAccountType = 2;
    // As from the Buy button: the work order's texts, the staged flag and the parent carried over.
    if (bAsButton) TakeNewLevel2Form(hWnd, d, form);
    else d->Form = form;
    tdOrderFormRec& f = d->Form;
    f.bTicketFlags = static_cast<uint8_t>((f.bTicketFlags & 0x3F) | ((d->bFormBits & 0x0C) << 4));
    f.nExtInt = 0;
    if (bSell || bAsButton)
        SubmitOrderForm(&f, hWnd, d->Defaults.Flat.wNoSmartShort, (d->Defaults.Flat.bOrderOptions & kOptionSubmitFlag) != 0,
                        0, pszKey);
    else
        SubmitOrderForm(&f, hWnd, 0, false, 0, pszKey);
    if (bAsButton && Level2DataOf(hWnd)) {
        UpdateOrderButtonCaptions(hWnd, d);
        if (d->Defaults.Flat.nAdjustLessPending == 1) ApplyAutoSize(hWnd, d);
    }
    if (Level2DataOf(hWnd)) {
        SetBidOfferOption(hWnd, d, bBidOffer);
        if (bSell) SetShortOption(hWnd, d, bShortCheck);
    }
    return 0;
}

// The window's symbol without its qualifier.
void PlainSymbol(const tdLevel2Data* d, char (&sz)[kLevel2SymbolChars]) {
    lstrcpynA(sz, d->szSymbol, sizeof sz);
    StripSymbolQualifier(sz);
}

// The hedge keys: 70 buys a hedge with the saved defaults (kind from action 72), 71 opens the
// one-shot hedge window over this one (with Auto Sell when action 72 is set, the definition's
// volume text as its shares when action 3 is set), 74 cancels all pending hedges.
void RunHedgeKeys(HWND hWnd, tdLevel2Data* d, const tdWindowStateRec& def) {
    char szSymbol[kLevel2SymbolChars];
    PlainSymbol(d, szSymbol);
    if (Action(def, A_HEDGE_BUY)) {
        if (g_Host.pszCommandSymbol) GetChildItemText(hWnd, IDC_L2_SYMBOL, g_Host.pszCommandSymbol, 32);
        SetSystemMessageLine(g_szSysMsgLine1, "Are You Sure You Want To Buy Hedge w/ Default Values?");
        SetSystemMessageLine(g_szSysMsgLine2, szSymbol);
        SendHedgeOrder(szSymbol, 0, "", 0, Action(def, A_HEDGE_KIND), true, hWnd, "");
        if (!Level2DataOf(hWnd)) return;
    }
    if (Action(def, A_HEDGE_WINDOW)) {
        GetWindowRect(hWnd, &g_rcStockLoanCaller);
        lstrcpynA(g_szStockLoanSymbol, szSymbol, sizeof g_szStockLoanSymbol);
        if (Action(def, A_HEDGE_SHARES))
            lstrcpynA(g_szStockLoanShares, def.Ticket.szVolume, sizeof g_szStockLoanShares);
        else
            g_szStockLoanShares[0] = 0;
        if (g_Host.hFrame) SendMessageA(g_Host.hFrame, Action(def, A_HEDGE_KIND) ? 8123 : 8121, 0, 0);
        if (IsWindow(hWnd)) SetFocus(hWnd);
        g_szStockLoanShares[0] = 0;
        if (!Level2DataOf(hWnd)) return;
    }
    if (Action(def, A_HEDGE_CANCEL_ALL)) {
        SetSystemMessageLine(g_szSysMsgLine1, "Are You Sure You Want To Cancel All Pending Hedges?");
        SetSystemMessageLine(g_szSysMsgLine2, szSymbol);
        SendHedgeOrder(szSymbol, 0, "", 0, 4, false, hWnd, "");
    }
}

// The sweeps' and execution styles' tier count: the window's own with action 50, else asked; false
// when the trader cancelled the choice.
bool AskTiers(HWND hWnd, tdLevel2Data* d, const tdWindowStateRec& def, int nSide) {
    if (nSide) d->nTierSide = nSide;
    if (Action(def, A_NO_TIERS)) return true;
    return ShowLevel2TierLevels(hWnd) == 1;
}

// The route of the algorithm route actions; false (warned) when the route box lacks it.
bool SelectAlgoRoute(HWND hWnd, tdLevel2Data* d, const tdWindowStateRec& def) {
    const char* pszRoute = "VASK";
    if (Action(def, A_ALGO3)) pszRoute = g_aszBrokerAlgoRoutes[2];
    else if (Action(def, A_ALGO2)) pszRoute = g_aszBrokerAlgoRoutes[1];
    else if (Action(def, A_ALGO1)) pszRoute = g_aszBrokerAlgoRoutes[0];
    d->bFormBits |= 0x04;
    HWND hRoutes = FindChildItem(hWnd, IDC_L2_ROUTE);
    LRESULT n = hRoutes && *pszRoute ? SendMessageA(hRoutes, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                    reinterpret_cast<LPARAM>(pszRoute))
                                     : CB_ERR;
    if (n == CB_ERR) {
        char sz[96];
        snprintf(sz, sizeof sz, "%s route is not found. Hotkey cannot be executed.", pszRoute);
        ShowWarningMessage(hWnd, sz, "Please correct and resubmit order.");
        return false;
    }
    SendMessageA(hRoutes, CB_SETCURSEL, static_cast<WPARAM>(n), 0);
    RelabelPriceField(hWnd, d, TICKET_ROUTE);
    if (def.HotKey.szOrderType[0]) SetTicketOrderType(hWnd, d, def.HotKey.szOrderType, -1, false);
    static const int kOrderActions[] = {A_BUY, A_SELL, A_BID_OFFER_BUY, A_BID_OFFER_SELL, A_SHORT, A_BUY_AS_BUTTON};
    bool bOrder = false;
    for (int a : kOrderActions) bOrder = bOrder || Action(def, a);
    if (bOrder && ShowsFullReserve(g_Host.nInstallType)) d->bFormBits |= 0x08;
    return true;
}

} // namespace

char g_aszBrokerAlgoRoutes[3][8];

bool HasLevel2HotKeyActions(const tdWindowStateRec* p) {
    for (int n = kFirstAction; n <= kLastAction; ++n)
        if (HotKeyActionWord(p, n)) return true;
    return false;
}

bool FindLevel2HotKey(const char* pszKey, int nSymbolIndex, int nMarket, tdWindowStateRec* pOut, char* pszFound) {
    if (!pszKey || !*pszKey) return false;
    char aszTry[4][48];
    int nTries = 0;
    if (IsOptionSymbol(nSymbolIndex)) snprintf(aszTry[nTries++], sizeof aszTry[0], "%.24sOptions", pszKey);
    if (nMarket == 11 || nMarket == 27) snprintf(aszTry[nTries++], sizeof aszTry[0], "%.28sOTC", pszKey);
    if (nMarket >= 13 && nMarket <= 15) snprintf(aszTry[nTries++], sizeof aszTry[0], "%.25sListed", pszKey);
    snprintf(aszTry[nTries++], sizeof aszTry[0], "%s", pszKey);
    for (int i = 0; i < nTries; ++i) {
        tdWindowStateRec r;
        memset(&r, 0, sizeof r);
        if (LoadWindowState(&r, 0, aszTry[i]) == kWindowStateSize && HasLevel2HotKeyActions(&r)) {
            *pOut = r;
            if (pszFound) lstrcpynA(pszFound, aszTry[i], 48);
            return true;
        }
    }
    return false;
}

namespace {

// A key that only prices the ticket and places an order from it: the price box may take its
// text after the order leaves, and the ticket's save its timer.
bool PricesAndOrdersOnly(const tdWindowStateRec& def) {
    static const int kPlain[] = {A_BUY, A_SELL, A_SHORT, A_BUY_AS_BUTTON, A_ADD_PRICE, A_SUB_PRICE, A_CLEAR_PRICE,
                                 A_SET_PRICE, A_BID, A_ASK, A_QUOTE_PRICE, A_NOTHING};
    for (int n = kFirstAction; n <= kLastAction; ++n) {
        if (!Action(def, n)) continue;
        bool bPlain = false;
        for (int a : kPlain) bPlain = bPlain || a == n;
        if (!bPlain) return false;
    }
    return true;
}

} // namespace

int ExecuteLevel2HotKey(HWND hWnd, tdWindowStateRec def, const char* pszKey) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d) return 0;
    LogEvent("Executing Hot Key CTL-%s %ld", pszKey ? pszKey : "", WindowNumber(hWnd));
    lstrcpynA(def.Ticket.szSymbol, d->szSymbol, sizeof def.Ticket.szSymbol);
    if (Action(def, A_HOT_BUTTON_LIST)) {
        // The hot button's key list: n is the number after "BUT+" in the key text.
        const char* pszButton = pszKey ? strstr(pszKey, "BUT+") : nullptr;
        if (pszButton) RunHotButtonCommands(hWnd, atoi(pszButton + 4));
        return 1;
    }
    // A key that sets its own limit price (and does not clear the price first) puts it in with the
    // rest of the ticket, where the saved price would go in first and the key's after it: each
    // change of the field works out the order buttons' captions again.
    bool bOwnPrice = Action(def, A_SET_PRICE) && !Action(def, A_CLEAR_PRICE);
    char szOwnPrice[sizeof def.HotKey.szLmtPrice + 1];
    lstrcpynA(szOwnPrice, def.HotKey.szLmtPrice, sizeof szOwnPrice);
    // Declared in this order, the ticket's save is armed after the held price is in its box.
    bool bPlain = PricesAndOrdersOnly(def);
    std::unique_ptr<WindowStateSavesHeld> saves(bPlain ? new WindowStateSavesHeld : nullptr);
    std::unique_ptr<ChildItemTextsHeld> texts(bPlain ? new ChildItemTextsHeld : nullptr);
    RestoreTicketState(hWnd, &def, bOwnPrice ? szOwnPrice : nullptr);
    SaveWindowStateSoon(&def, 0, d->szSymbol);
    if (g_Host.nInstallType != 1) SetTicketFieldText(hWnd, IDC_L2_PRICE_LABEL, "Price");
    // The order buttons' captions are worked out again for the definition's ticket.
    ResetTicketButtons(hWnd, d);

    // The price.
    if (Action(def, A_CLEAR_PRICE)) SetPriceText(hWnd, d, "");
    if (Action(def, A_SET_PRICE)) SetPriceText(hWnd, d, def.HotKey.szLmtPrice);
    double dQuote = 0;
    if (Action(def, A_QUOTE_PRICE) && QuotePrice(d, Action(def, A_QUOTE_PRICE), &dQuote)) {
        char sz[32];
        snprintf(sz, sizeof sz, "%0.2f", dQuote + def.HotKey.fPrice);
        SetPriceText(hWnd, d, sz);
    }
    if ((Action(def, A_BID) && QuotePrice(d, 1, &dQuote)) || (Action(def, A_ASK) && QuotePrice(d, 2, &dQuote))) {
        // Bid and ask as the symbol shows its prices.
        char sz[64] = "";
        WtFormatFloat(sz, static_cast<float>(dQuote), static_cast<int>(QBuf[d->nSymbolIndex].uiFormat));
        SetPriceText(hWnd, d, sz);
    }
    UpdateOrderButtonCaptions(hWnd, d);

    // Cancels.
    if (Action(def, A_CANCEL_MATCHING)) CancelMatchingPendingOrder(hWnd, &d->Form);
    if (Action(def, A_CANCEL_SYMBOL)) CancelAllForSymbol(d->szSymbol, kCancelKind, hWnd);
    if (Action(def, A_CANCEL_LOGIN)) SendCancelAllForLogin(hWnd, kCancelKind);
    if (Action(def, A_CANCEL_BUYS)) CancelAllBuys(kCancelKind);
    if (Action(def, A_CANCEL_SELLS)) CancelAllSells(kCancelKind);

    if (Action(def, A_POSITION)) SendMessageA(hWnd, WM_COMMAND, MAKEWPARAM(kPositionButton, BN_CLICKED), 0);
    if (!Level2DataOf(hWnd)) return 0;

    // The spin steps: the definition's own price step for this one step when it names one.
    if (Action(def, A_PRICE_UP) || Action(def, A_PRICE_DOWN)) {
        uint32_t uSaved = Level2TradeDefaults.Flat.n480;
        if (def.HotKey.szBump[0]) memcpy(&Level2TradeDefaults.Flat.n480, &def.HotKey.fBump, sizeof uSaved);
        if (Action(def, A_PRICE_UP)) SendMessageA(hWnd, WM_COMMAND, 6572, 0);
        if (Action(def, A_PRICE_DOWN)) SendMessageA(hWnd, WM_COMMAND, 6573, 0);
        if (uSaved) Level2TradeDefaults.Flat.n480 = uSaved;
    }
    // Reserve mode: the reserve check ticked, enabled and shown, on the installations with a
    // reserve field of this kind. The steps go by the definition's own step when it has one.
    HWND hReserve = FindChildItem(hWnd, IDC_L2_RESERVE_CHECK);
    static const int kNoReserveMode[] = {1, 3, 6, 99, 120, 125, 137, 140};
    bool bReserveMode = hReserve && IsChildItemChecked(hWnd, IDC_L2_RESERVE_CHECK) == BST_CHECKED &&
                        IsWindowEnabled(hReserve) && (GetWindowLongA(hReserve, GWL_STYLE) & WS_VISIBLE) &&
                        std::find(std::begin(kNoReserveMode), std::end(kNoReserveMode), g_Host.nInstallType) ==
                            std::end(kNoReserveMode);
    if (Action(def, A_VOLUME_UP) || Action(def, A_VOLUME_DOWN)) {
        const float fWindowStep = d->fVolumeIncrement;
        if (def.HotKey.fVolume > 0) d->fVolumeIncrement = def.HotKey.fVolume;
        if (Action(def, A_VOLUME_UP)) SendMessageA(hWnd, WM_COMMAND, bReserveMode ? 6578 : 6574, 0);
        if (Action(def, A_VOLUME_DOWN)) SendMessageA(hWnd, WM_COMMAND, bReserveMode ? 6579 : 6575, 0);
        if (tdLevel2Data* p = Level2DataOf(hWnd)) p->fVolumeIncrement = fWindowStep;
    }
    if (!Level2DataOf(hWnd)) return 0;

    // Sweeps, each group with its tier count.
    for (const SweepAction& sw : kSweeps) {
        if (!Action(def, sw.nAction)) continue;
        if (!AskTiers(hWnd, d, def, sw.bBuy ? 'A' : 'B')) return 0;
        SweepOrder(hWnd, sw.bBuy, sw.bSell, sw.bShortMark && Action(def, A_STYLE_SHORT), sw.bTicketShares, sw.bRowShares,
                   sw.bDirect, false, sw.bListed, d->nTierCount);
        if (!Level2DataOf(hWnd)) return 0;
    }
    // Execution styles.
    static const int kStyles[] = {39, 42, 45, 48, A_STYLE_THIRD};
    bool bStyle = false;
    for (int a : kStyles) bStyle = bStyle || Action(def, a);
    if (bStyle) {
        int nSide = Action(def, A_STYLE_BUY) || Action(def, A_STYLE_PRESET) ? 'A'
                    : Action(def, A_STYLE_SELL) || Action(def, A_STYLE_SHORT) ? 'B' : 0;
        if (!AskTiers(hWnd, d, def, nSide)) return 0;
        ExecuteStyleOrder(hWnd, Action(def, A_STYLE_BUY), Action(def, A_STYLE_SELL), Action(def, A_STYLE_SHORT), true, false,
                          Action(def, 39), Action(def, 42), Action(def, 45), Action(def, 48), d->nTierCount,
                          Action(def, A_STYLE_THIRD), Action(def, A_STYLE_PRESET));
        if (!Level2DataOf(hWnd)) return 0;
    }

    if (Action(def, A_RELOAD)) {
        ChangeMontageSymbol(hWnd, nullptr, 2);
        if (HWND h = FindChildItem(hWnd, IDC_L2_SYMBOL)) SetFocus(h);
    }
    if (Action(def, A_DUMP)) {
        if (Action(def, A_DUMP) == 2 &&
            ShowMessageBox(hWnd, "Are You Sure You Want to Dump All Positions?", "Dump All Positions", MB_YESNO) != IDYES)
            return 0;
        LogEvent("Dump All - %ld", WindowNumber(hWnd));
        SubmitPositionOrders(hWnd);
        if (!Level2DataOf(hWnd)) return 0;
    }
    RunHedgeKeys(hWnd, d, def);
    if (!Level2DataOf(hWnd)) return 0;
    if (Action(def, A_FOCUS_VOLUME)) SelectAllIn(hWnd, IDC_L2_VOLUME);
    if (Action(def, A_FOCUS_PRICE)) SelectAllIn(hWnd, IDC_L2_PRICE);

    // A pending order's price moved by the definition's step.
    if (Action(def, A_BUMP_UP) || Action(def, A_BUMP_DOWN)) {
        char szSymbol[kLevel2SymbolChars];
        PlainSymbol(d, szSymbol);
        BumpReplaceOrder(hWnd, szSymbol, Action(def, A_BUMP_UP) != 0, def.HotKey.fBump);
        if (!Level2DataOf(hWnd)) return 0;
    }
    bool bAlgoRoute = Action(def, A_VASK) || Action(def, A_ALGO1) || Action(def, A_ALGO2) || Action(def, A_ALGO3);
    if (bAlgoRoute && !SelectAlgoRoute(hWnd, d, def)) return 0;
    // An algorithm route chosen without an order: the key's stored algorithm values become the
    // current ones the algorithm fields show.
    if (bAlgoRoute && !Action(def, A_BUY_AS_BUTTON) && !Action(def, A_BID_OFFER_BUY) && !Action(def, A_BUY) &&
        !Action(def, A_BID_OFFER_SELL) && !Action(def, A_SELL) && !Action(def, A_SHORT)) {
        LoadDlxCurrentValues(pszKey);
        return 0;
    }

    // Orders.
    if (Action(def, A_BUY_AS_BUTTON)) {
        if (PlaceOrder(hWnd, d, def, pszKey, false, false, false, true)) return 1;
    } else if (Action(def, A_BID_OFFER_BUY)) {
        if (PlaceOrder(hWnd, d, def, pszKey, false, false, true)) return 1;
    } else if (Action(def, A_BUY) && PlaceOrder(hWnd, d, def, pszKey, false, false)) {
        return 1;
    }
    if (!Level2DataOf(hWnd)) return 0;
    if (Action(def, A_BID_OFFER_SELL)) {
        if (PlaceOrder(hWnd, d, def, pszKey, true, false, true)) return 1;
    } else if (Action(def, A_SELL) && PlaceOrder(hWnd, d, def, pszKey, true, false)) {
        return 1;
    }
    if (!Level2DataOf(hWnd)) return 0;
    if (Action(def, A_SHORT) && PlaceOrder(hWnd, d, def, pszKey, true, true)) return 1;
    return 0;
}

int RunLevel2HotButton(HWND hWnd, int nButton) {
    char szKey[32];
    snprintf(szKey, sizeof szKey, "BUT+%d", nButton);
    tdLevel2Data* d = Level2DataOf(hWnd);
    tdWindowStateRec def;
    if (!d || !FindLevel2HotKey(szKey, d->nSymbolIndex, d->bMarketCode, &def, nullptr)) {
        LogEvent("Hot Key Not Found %s", szKey);
        return 0;
    }
    return ExecuteLevel2HotKey(hWnd, def, szKey);
}

BOOL CALLBACK MontageChildWndProc(HWND hChild, UINT uMsg, WPARAM wParam, LPARAM) {
    if (uMsg != WM_KEYDOWN && uMsg != WM_SYSKEYDOWN) return FALSE;
    HWND hWnd = Level2WindowOf(hChild);
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d) return FALSE;
    UINT uVk = static_cast<UINT>(wParam);
    // Enter commits the field being edited: the kit's focus moves to the next field and back,
    // so the field sees its focus go (a symbol typed is taken, a size shorthand expanded).
    if (uMsg == WM_KEYDOWN && uVk == VK_RETURN) {
        if (HVIEW v = vwGetView(hWnd)) {
            vwSetFocusNextField(v);
            vwSetFocusPrevField(v);
        }
        return TRUE;
    }
    char szKey[32];
    KeyModifiers m = ReadKeyModifiers();
    if (!g_Host.pfnBuildHotKeyText || !g_Host.pfnBuildHotKeyText(uVk, m.bShift, m.bCtrl, m.bAlt, szKey, sizeof szKey, true))
        return FALSE;
    EventLinesHeld lines;
    // A key comes to the window that has the keyboard focus: the key typed in the symbol box
    // came to it or to its edit (asking the window manager for the focus is a round trip).
    HWND hSymbol = FindChildItem(hWnd, IDC_L2_SYMBOL);
    HWND hFocus = hChild;
    bool bInSymbol = hSymbol && hFocus && (hFocus == hSymbol || IsChild(hSymbol, hFocus));
    tdWindowStateRec def;
    bool bGlobal, bFound;
    {
        // The program's key and this window's are looked up with the modifiers read above and
        // the store's file looked at once.
        KeyModifiersKnown known(m);
        WindowStateStoreSeenOnce seen;
        bGlobal = g_Host.pfnHandleHotKey && g_Host.pfnHandleHotKey(hWnd, uVk) != 0;
        LogEvent("%s", szKey);
        bFound = FindLevel2HotKey(szKey, d->nSymbolIndex, d->bMarketCode, &def, nullptr);
    }
    if (!bFound) LogEvent("Hot Key Not Found %s", szKey);
    else {
        if (!bGlobal && g_Host.pfnHotKeyWindowAction) g_Host.pfnHotKeyWindowAction(hWnd, def.abByte);
        if (Level2DataOf(hWnd)) ExecuteLevel2HotKey(hWnd, def, szKey);
    }
    if (!bInSymbol || !IsWindow(hSymbol)) return TRUE;
    bool bOpen = SendMessageA(hSymbol, CB_GETDROPPEDSTATE, 0, 0) != 0;
    if (bFound) {
        if (bOpen) {
            SendMessageA(hSymbol, CB_SETCURSEL, 0, 0);
            SendMessageA(hSymbol, CB_SHOWDROPDOWN, FALSE, 0);
        }
        return TRUE;
    }
    switch (uVk) {
    case VK_DOWN:
        if (bOpen) return FALSE;
        SendMessageA(hSymbol, CB_SHOWDROPDOWN, TRUE, 0);
        return TRUE;
    case VK_UP: return FALSE;
    case VK_F4:
        if (!bOpen) SendMessageA(hSymbol, CB_SHOWDROPDOWN, TRUE, 0);
        else {
            SendMessageA(hSymbol, CB_SETCURSEL, 0, 0);
            SendMessageA(hSymbol, CB_SHOWDROPDOWN, FALSE, 0);
        }
        return TRUE;
    case VK_ESCAPE:
        SendMessageA(hSymbol, CB_SETCURSEL, 0, 0);
        SendMessageA(hSymbol, CB_SHOWDROPDOWN, FALSE, 0);
        return TRUE;
    default: return FALSE;
    }
}
