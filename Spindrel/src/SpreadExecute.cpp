// The send path of a spread ticket: Execute Trade (event 1753) through the checks, the order
// record, the complex-order text and the confirmation to the messages on the account's slot, and
// Cancel Order (event 1764) of a cancel/replace ticket. Every refusal leaves the ticket open.
#include "TradePricePane.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "SpreadDeltaAdj.h"
#include "SpreadSend.h"
#include "SpreadTicketWnd.h"
#include "StrategyRec.h"
#include "TradeStrategy.h"
#include "defaults/TdLookups.h"
#include "defaults/TradeDefaults.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "links/AccountDb.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "monitor/AccountTable.h"
#include "orders/ConfirmKinds.h"
#include "orders/OrderConfirm.h"
#include "orders/TradeRecords.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwTrade.h"
#include "toolkit/MsgBox.h"
#include "spindrel_ids.h"

namespace {

const char kNotExecuted[] = "Trade did NOT execute";
const char kTradeSupport[] = "There was an error placing this trade\nPlease contact Trade Support.";

// With bPrefix, text that merely begins with N/A counts as no price; without it, only the exact
// N/A or -N/A does. Everything else goes through atof, so "-1.25" gives -1.25, while text with no
// leading number gives 0 and not the no-price value.
float NoPriceOr(const std::string& s, bool bPrefix)
{
    if ((bPrefix && s.compare(0, 3, "N/A") == 0) || (!bPrefix && (s == "N/A" || s == "-N/A")))
        return STRATEGY_NO_PRICE;
    return (float)atof(s.c_str());
}

// Packs the local date into one integer, the year above two digits of month and two of day: month
// 3, day 7 add 307. Values built this way compare in calendar order, and BuildSendPlan forms its
// GTC date by the same sum.
int TodayLocal()
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    return st.wYear * 10000 + st.wMonth * 100 + st.wDay;
}

// nLine is the caller's own source line, and rc is either a record read's return code or the
// failed result of an order lookup.
void LogKdf(int nLine, const char* pszText, int rc)
{
    LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", "TradeSettingProc", nLine, pszText, rc);
}

// The store's order of that number: -1 when it holds none (logged with the lookup's text), 0
// when its record cannot be read (logged), 1 with the record.
int ReadStoreOrder(const std::string& orderNo, int nLine, const char* pszLookingFor, KDF_ORDER_REC* pOut, int* pnId)
{
    // The id goes out through pnId before it is tested, so the caller receives the failed lookup's
    // result too. The two failures stay apart because callers treat them differently: a replace
    // stops on -1 only, a cancel stops on both.
    const int nId = g_Kdf.FindOrderId(orderNo.c_str());
    if (pnId)
        *pnId = nId;
    if (nId <= 0) {
        LogKdf(nLine, pszLookingFor, nId);
        return -1;
    }
    memset(pOut, 0, sizeof *pOut);
    const int rc = g_Kdf.GetOrderRec(nId, pOut);
    if (rc <= 0) {
        LogKdf(nLine, "KDF_ORDER_REC ERROR*** ", rc);
        return 0;
    }
    return 1;
}

// The hedge price of the order being replaced: the "Price" tag in the algorithm text of its first
// child order on the hedge's symbol (the store gives a parent its first child, each child its
// next sibling). 1 with the price, 0 without one, -1 when the store does not hold the order.
int OriginalHedgePrice(const std::string& orderNo, int nHedgeSymbol, std::string* pOut)
{
    // The result of ReadStoreOrder is passed on unchanged when it fails, which is how -1 comes to
    // mean an unknown order and 0 an unreadable one. BuildSendPlan stops only on the first and
    // otherwise carries on without an original price.
    KDF_ORDER_REC o;
    int nId = 0;
    const int nRead = ReadStoreOrder(orderNo, __LINE__, "OnExecuteTrade looking for orderid.", &o, &nId);
    if (nRead <= 0)
        return nRead;
    int rc = 0;
    // Bounds the walk by the number of orders in the store, at least 1, so sibling links that form
    // a loop still end. The loop also ends on a link of 0 or less and on one that leads back to
    // the parent.
    int nGuard = g_Kdf.GetOrderCount() > 0 ? g_Kdf.GetOrderCount() : 1;
    for (int nChild = o.nFamilyLink1; nChild > 0 && nChild != nId && nGuard-- > 0;) {
        KDF_ORDER_REC c;
        memset(&c, 0, sizeof c);
        rc = g_Kdf.GetOrderRec(nChild, &c);
        if (rc <= 0) {
            // Without the record its next sibling is not known either.
            LogKdf(__LINE__, "KDF_ORDER_REC ERROR*** ", rc);
            break;
        }
        // The first child on the hedge's symbol settles the matter: if its text carries no Price
        // tag the answer is 0, and later siblings are not tried.
        if (c.nSymbolIndex == nHedgeSymbol) {
            char szAlgo[1024], szPrice[32] = "";
            // Works on a terminated local copy, at most 1023 characters, and a null algorithm text
            // becomes an empty one.
            snprintf(szAlgo, sizeof szAlgo, "%.1023s", c.pszAlgoData ? c.pszAlgoData : "");
            GetTagValue(szAlgo, '|', "Price", szPrice, '=', (int)sizeof szPrice);
            if (!szPrice[0])
                return 0;
            pOut->assign(szPrice);
            return 1;
        }
        nChild = c.nFamilyLink2;
    }
    return 0;
}

// A stopped send: the box and the log line, the legs freed.
int Stop(StrategyRec* p, HWND hOwner, const char* pszBox, const char* pszCaption, const char* pszLog)
{
    // Always returns -1, so int methods can return it directly and bool methods write "Stop(...)
    // == 0" to get false. A null box or log text skips that step, for callers whose refusal has
    // already been reported. A null p means there are no loaded legs to free.
    if (pszBox)
        ShowMessageBox(hOwner, pszBox, pszCaption, MB_OK | MB_ICONWARNING);
    if (pszLog)
        LogEvent("%s", pszLog);
    if (p)
        FreeStrategyLegs(p);
    return -1;
}

} // namespace

// The number of passes OnExecuteTrade makes: one for a spread sent together, one per leg when sent
// individually. n starts at 0, so if the ticket writes no count the callers see less than 1 and
// stop.
int CTradePricePane::TradeCount(bool bIndividually)
{
    if (!bIndividually)
        return 1;
    int32_t n = 0;
    NotifyTicket(this, TE_LEG_COUNT, 0, reinterpret_cast<intptr_t>(&n));
    if (n >= 1)
        LogEvent("Spindrel: Send as Individual Trade, %d individual trades", n);
    return n;
}

// Sums the leg deltas without the cash legs and scales them to one unit of the smallest ratio.
// Legs with ratios 2 and 4 and deltas 0.50 and -0.30 hold 1.00 and -1.20; the sum -0.20 times 100
// over 2 is -10, the same as for ratios 1 and 2. The return value is the share sum, not this
// figure.
float CTradePricePane::CalcTicketDeltas()
{
    int32_t nCount = 0;
    NotifyTicket(this, TE_LEG_COUNT, 0, reinterpret_cast<intptr_t>(&nCount));
    float fDeltaSum = 0, fShares = 0;
    // With no counted leg the ratio stays -1, which keeps the later division defined and its
    // result zero. bSeen lets the first counted leg set both minima whatever these starting values
    // are.
    int nMinRatio = -1, nMinAmount = 0;
    bool bSeen = false;
    for (int32_t i = 0; i < nCount; ++i) {
        TradeStrategyRec r;
        // Cleared for each leg, so a row the ticket does not fill has an empty symbol and is
        // skipped instead of repeating the leg before it.
        memset(&r, 0, sizeof r);
        int32_t nRow = i;
        NotifyTicket(this, TE_GET_LEG, reinterpret_cast<intptr_t>(&nRow), reinterpret_cast<intptr_t>(&r));
        if (!r.szSymbol[0] || IsCashLeg(r))
            continue;
        if (!bSeen || r.iRatio < nMinRatio) nMinRatio = r.iRatio;
        if (!bSeen || r.iAmount < nMinAmount) nMinAmount = r.iAmount;
        bSeen = true;
        fDeltaSum += (float)r.tDelta; // the leg's delta times its ratio
        fShares += (float)r.pDelta;   // times its quantity
    }
    // A ratio of 0 cannot divide: the sum stands as it is.
    const float fDelta = nMinRatio != 0 ? fDeltaSum * 100 / (float)nMinRatio : fDeltaSum * 100;
    m_nMinAmount = nMinAmount;
    // The settings pane keeps the first as its multiplier and shows the second.
    float afSent[2] = {(float)nMinAmount, fDelta};
    // afSent is a local array, so the receiver has to take its values during the call and must not
    // keep the pointer.
    SendPaneMsg(&m_Settings, PM_DELTA_MULTIPLIER, nMinAmount, reinterpret_cast<intptr_t>(afSent));
    // Rounds half away from zero before the cast truncates: 12.5 becomes 13 and -12.5 becomes -13.
    // It serves the log line only; the figures sent and returned stay unrounded.
    auto whole = [](float f) { return (int)(f < 0 ? f - 0.50001f : f + 0.50001f); };
    LogEvent("Spindrel: Calculate Deltas. Delta: %d. DeltaShares: %d", whole(fDelta), whole(fShares));
    return fShares;
}

// Reads a control of the settings pane. nMax counts characters without the terminator, hence the
// +1, and the buffer caps it at 255. A missing window or control reads as empty text, so callers
// cannot tell it from an empty field.
std::string CTradePricePane::SettingText(int nId, int nMax)
{
    char sz[256] = "";
    HWND h = m_Settings.Window();
    if (h && GetDlgItem(h, nId))
        GetDlgItemTextA(h, nId, sz, nMax + 1 < (int)sizeof sz ? nMax + 1 : (int)sizeof sz);
    return sz;
}

// Fills pszOut16 in both cases, cut to 15 characters: 0 means the login's account, 1 a different
// one. The comparison ignores case, and an empty field stands for the login's account. Callers use
// the 1 to decide whether to overwrite an account that is already set.
int CTradePricePane::GetTicketAccount(char* pszOut16)
{
    const std::string a = SettingText(IDC_TS_ACCOUNT, 15);
    const char* pszLogin = GetLoginAccount() ? GetLoginAccount() : "";
    if (a.empty() || _stricmp(a.c_str(), pszLogin) == 0) {
        snprintf(pszOut16, 16, "%.15s", pszLogin);
        return 0;
    }
    snprintf(pszOut16, 16, "%.15s", a.c_str());
    return 1;
}

// Copies the settings controls and the price state into the strategy's own fields. For individual
// sending the legs must be loaded first, because the prices are then taken from them and not from
// the edits.
void CTradePricePane::FillStrategy(StrategyRec* p, int nLeg)
{
    (void)nLeg;
    if (!p)
        return;
    HWND h = m_Settings.Window();
    if (m_nUnderlying > 0)
        p->symbolIndex = m_nUnderlying;
    snprintf(p->OrderType, sizeof p->OrderType, "%s", SettingText(IDC_TS_ORDERTYPE, 15).c_str());
    snprintf(p->Expiration, sizeof p->Expiration, "%s", SettingText(IDC_TS_EXPIRATION, 31).c_str());
    snprintf(p->TradeType, sizeof p->TradeType, "%s", SettingText(IDC_TS_SUBROUTE, 31).c_str());
    snprintf(p->Route, sizeof p->Route, "%s", SettingText(IDC_TS_ROUTE, 7).c_str());
    snprintf(p->Delta, sizeof p->Delta, "%s", SettingText(IDC_TS_DELTA, 31).c_str());
    // A hidden account field counts as not chosen even if it holds text: TradeInAccount stays
    // empty and the account below falls back to the login's.
    const bool bAccount = h && IsWindowVisible(GetDlgItem(h, IDC_TS_ACCOUNT));
    snprintf(p->TradeInAccount, sizeof p->TradeInAccount, "%s", bAccount ? SettingText(IDC_TS_ACCOUNT, 15).c_str() : "");
    p->SendIndiv = (uint8_t)GetSendIndividually(this);
    for (int k = 0; k < 6; ++k) {
        snprintf(p->ChamHdr[k], sizeof p->ChamHdr[k], "%s", SettingText(IDC_TS_CHAMHDR_FIRST + k, 31).c_str());
        snprintf(p->ChamCode[k], sizeof p->ChamCode[k], "%s", SettingText(IDC_TS_CHAMCODE_FIRST + k, 31).c_str());
        p->anChamSel[k] = 0;
        if (HWND c = h ? GetDlgItem(h, IDC_TS_CHAMCODE_FIRST + k) : nullptr) {
            // CB_GETCURSEL gives a negative value when nothing is selected; the selection then
            // keeps the 0 set just above. Otherwise the item's data is stored, not its position in
            // the list.
            const LRESULT i = SendMessageA(c, CB_GETCURSEL, 0, 0);
            if (i >= 0)
                p->anChamSel[k] = (int32_t)SendMessageA(c, CB_GETITEMDATA, (WPARAM)i, 0);
        }
    }
    TradePriceState& s = m_Settings.Prices();
    p->EquityLock = s.bEquityLock, p->OptionLock = s.bOptionLock, p->NetLock = s.bNetLock;
    // A negative net sets 1; zero and positive nets set 0.
    p->DebitCredit = s.fNet < 0 ? 1 : 0;
    p->LockedOptionPrice = s.fOption;
    p->OptionPrice = NoPriceOr(SettingText(IDC_TS_OPTION_PRICE, 126), false);
    // The edits show magnitudes unless the sign is shown: the side is the state's.
    auto signedPrice = [&](float f) { return NoPrice(f) || s.fNet >= 0 ? f : -fabsf(f); };
    if (p->SendIndiv && p->legs && p->legCount > 0) {
        // The first leg's limit serves as both prices, then the first leg with flag bit 0 set
        // replaces the option price. EquityPrice is not written on this branch.
        p->NetPrice = p->legs[0].LmtMkt;
        p->OptionPrice = p->legs[0].LmtMkt;
        for (int i = 0; i < p->legCount; ++i)
            if (p->legs[i].flags & 1u) {
                p->OptionPrice = p->legs[i].LmtMkt;
                break;
            }
    } else {
        p->NetPrice = signedPrice(NoPriceOr(SettingText(IDC_TS_NET_PRICE, 31), true));
        p->EquityPrice = NoPriceOr(SettingText(IDC_TS_EQUITY_PRICE, 31), false);
    }
    snprintf(p->User, sizeof p->User, "%.15s", GetLoginUser() ? GetLoginUser() : "");
    // The ticket's chosen account wins, then the login's, then empty text. ValidateTrade may still
    // replace it with the account from GetTicketAccount.
    snprintf(p->Account, sizeof p->Account, "%.15s", p->TradeInAccount[0] ? p->TradeInAccount : GetLoginAccount() ? GetLoginAccount() : "");
    snprintf(p->Domain, sizeof p->Domain, "%.15s", GetLoginDomain() ? GetLoginDomain() : "");
    p->UserPriceChg = s.bEdited ? 1 : 0;
    p->TicketOnTop = m_Settings.OnTop() ? 1 : 0;
}

// True means go on: there was nothing to warn about, or the user accepted the warning. Missing
// defaults, a disabled warning, a market order type or an unavailable reference price also pass,
// because there is nothing to compare.
bool CTradePricePane::CheckSpreadPriceLimits(const StrategyRec* p)
{
    const TradeDefaults* d = m_pOwner ? &m_pOwner->m_TradeDefaults : nullptr;
    if (!p || !d || !d->Flat.wLimitRangeWarning || SettingText(IDC_TS_ORDERTYPE, 15).find("MKT") != std::string::npos)
        return true;
    const float fAmount = d->Flat.fLimitRange;
    // Bit 0x10 makes the configured range a percentage of the reference; otherwise it is an amount
    // in dollars.
    const bool bPercent = (d->Flat.bOrderOptions & 0x10) != 0;
    const float k01 = 0.01f;
    const char* pszPhrase = nullptr;
    char szCaption[128] = "WARNING";
    float fDeviation = 0;
    bool bDeviation = false;
    if (p->SendIndiv) {
        if (!p->legs || p->legCount < 1)
            return true;
        const StrategyLeg& l = p->legs[0];
        char sz[32];
        snprintf(sz, sizeof sz, "%.31s", l.Symbol);
        const int n = SubscribeSymbol(sz);
        if (n <= 0 || !IsSymbolIndex(n))
            return true;
        const char c = l.Side[0];
        // A buy is measured against the ask and a sale against the bid, so the allowed range
        // starts from the price the order would trade at.
        const float fRef = c == 'B' ? QBuf[n].fAsk : QBuf[n].fBid;
        float fLimit;
        if (bPercent) {
            // With an ask of 2.00 and a range of 10 percent a buy may go up to 2.20. A limit of
            // 2.50 is over, and its deviation of 0.25 is shown as 25.00. A sale mirrors this
            // downwards from the bid.
            fLimit = c == 'B' ? fRef + fabsf(fAmount * fRef * k01) : fRef - fabsf(fAmount * fRef * k01);
            // A zero reference leaves no percentage to compute, so the warning is then shown
            // without a deviation.
            if (fRef != 0) fDeviation = fabsf(l.LmtMkt - fRef) / fRef, bDeviation = true;
        } else {
            fLimit = c == 'B' ? fRef + fabsf(fAmount) : fRef - fabsf(fAmount);
            fDeviation = fabsf(l.LmtMkt - fRef), bDeviation = true;
        }
        if (c == 'B' && l.LmtMkt > fLimit) pszPhrase = "Buy price exceeds";
        else if (c == 'S' && l.LmtMkt < fLimit) pszPhrase = "Sell/short price exceeds";
        snprintf(szCaption, sizeof szCaption, "%s (%s %s)", "WARNING", sz, l.Side);
    } else {
        float fRef = STRATEGY_NO_PRICE;
        // The settings pane writes the market net through the pointer. fRef starts as no price, so
        // an unanswered message passes the check in the same way as a missing market.
        SendPaneMsg(&m_Settings, PM_MARKET_NET, 0, reinterpret_cast<intptr_t>(&fRef));
        if (NoPrice(fRef))
            return true;
        float fLimit;
        if (bPercent) {
            // The range is added as a magnitude, so it loosens the limit upwards for credits as
            // well. A market net of -2.00 with 10 percent gives -1.80: a net of -1.50 asks the
            // user, one of -1.90 does not. This relies on NetPrice carrying its sign.
            fLimit = fRef + fabsf(fRef * fAmount * k01);
            if (fRef != 0) fDeviation = fabsf(p->NetPrice - fRef) / fRef, bDeviation = true;
        } else {
            fLimit = fRef + fabsf(fAmount);
            fDeviation = fabsf(p->NetPrice - fRef), bDeviation = true;
        }
        if (p->NetPrice > fLimit) pszPhrase = "Spread price exceeds";
    }
    if (!pszPhrase)
        return true;
    char szText[256];
    // n is where the next piece is appended; the same text goes to the box and, if the user
    // declines, to the log.
    int n = snprintf(szText, sizeof szText, "%s %s %s", pszPhrase, bPercent ? "%" : "$", "limit range!");
    if (bDeviation)
        n += bPercent ? snprintf(szText + n, sizeof szText - n, "%s %.2f %s", " [", (double)fDeviation * 100, "% ]")
                      : snprintf(szText + n, sizeof szText - n, "%s %.2f %s", " [ $", (double)fDeviation, "]");
    snprintf(szText + n, sizeof szText - n, "%s", "\nProceed with placing current order?");
    if (ShowMessageBox(Window(), szText, szCaption, MB_YESNO | MB_ICONWARNING) == IDYES)
        return true;
    LogEvent("%s %s", "Spindrel:", szText);
    return false;
}

// Runs the checks from cheap field tests to questions for the user and ends with the route's own
// rule on legs. It reports its refusals itself but frees nothing; ValidateTrade, which owns the
// loaded legs at that point, does that.
bool CTradePricePane::ValidateSpreadOrder(const StrategyRec* p)
{
    HWND hOwner = Window();
    auto refuse = [&](const char* pszBox, const char* pszLog) {
        ShowMessageBox(hOwner, pszBox, "Order Error", MB_OK | MB_ICONWARNING);
        LogEvent("%s", pszLog);
        return false;
    };
    const bool bIndiv = p->SendIndiv != 0;
    if (!bIndiv) {
        // Only the spread's single net price is tested here. An individual leg's limit is tested
        // in ValidateTrade, where a bad price skips that leg instead of ending the send.
        std::string net = SettingText(IDC_TS_NET_PRICE, 14);
        const char* q = net.c_str();
        if (*q == '-') ++q;
        const bool bShowSign = m_pOwner && TdShowNegativeSign(&m_pOwner->m_TradeDefaults);
        float f = (float)atof(net.c_str());
        // When the ticket hides negative signs the value is compared as a magnitude. The text test
        // after it allows one leading minus and then only digits and dots, so exponents, spaces
        // and letters are refused.
        if (!bShowSign) f = fabsf(f);
        if (net == "N/A" || f == STRATEGY_NO_PRICE || strspn(q, ".0123456789") != strlen(q))
            return refuse("Invalid Net Price\nPlease enter a valid value.", "Spindrel: Error: Invalid Net Price");
    }
    if (SettingText(IDC_TS_ROUTE, 7).empty())
        return refuse("Route is empty", "Spindrel: Error: Route is empty");
    const bool bHedge = IsDeltaAdjRoute();
    // The subroute text alone makes an order delta adjusted, which forces LMT below. Only the
    // route itself makes it a hedge, with the stricter rules on option count and cash leg.
    const bool bDeltaAdj = bHedge || strcmp(p->TradeType, "Delta Adjusted") == 0;
    if (bHedge) {
        int nOptions = 0;
        for (int i = 0; p->legs && i < p->legCount && i < STRATEGY_MAX_LEGS; ++i)
            nOptions += p->legs[i].Symbol[0] && strcmp(p->legs[i].OptionType, "CASH") != 0;
        if (nOptions > 1)
            return refuse("This is a Delta Adj. Equity Hedging order. Only one Option and one Equity leg is allowed",
                          "Spindrel: Error: Delta Adj. Equity Hedging order. # of option legs > 1");
    }
    if (bDeltaAdj && strcmp(p->OrderType, "LMT") != 0)
        return refuse("This is a Delta Adjusted order. It must have a LMT type",
                      "Spindrel: Error: Delta Adjusted order. Type different than LMT");
    const TradeDefaults* d = m_pOwner ? &m_pOwner->m_TradeDefaults : nullptr;
    // The third kind of limit applies to a spread and the first to single trades. Without defaults
    // the maximum is 0, which switches the size check off.
    const int nMax = d ? GetMarketMaxSize(d, bIndiv ? 1 : 3) : 0;
    long long nTotal = 0;
    const int nLegs = p->legs ? (p->legCount < STRATEGY_MAX_LEGS ? p->legCount : STRATEGY_MAX_LEGS) : 0;
    for (int i = 0; i < nLegs && nMax > 0; ++i) {
        if (strcmp(p->legs[i].OptionType, "CASH") == 0)
            continue;
        // Single trades are judged leg by leg, a spread by its running total. With a maximum of
        // 100, legs of 60 and 50 pass one by one but reach 110 together and raise the question.
        // Cash legs do not count.
        nTotal = bIndiv ? p->legs[i].Amount : nTotal + p->legs[i].Amount;
        if (nTotal > nMax) {
            // A Yes ends the loop, so the question is asked once and not again for each further
            // leg.
            if (ShowMessageBox(hOwner, "Number of contracts exceeds maximum!\nProceed with placing current order?", "WARNING",
                               MB_YESNO | MB_ICONWARNING) == IDYES)
                break;
            LogEvent("Spindrel: Number of contracts exceeds maximum!");
            return false;
        }
    }
    if (!CheckSpreadPriceLimits(p)) {
        LogEvent("Spindrel: Trade Canceled after PriceLmtRange warning");
        return false;
    }
    char sz[160];
    for (int i = 0; i < nLegs; ++i) {
        const StrategyLeg& l = p->legs[i];
        if (!l.Symbol[0])
            continue;
        const bool bCash = strcmp(l.OptionType, "CASH") == 0;
        // A cash leg of a delta adjusted order may have zero amount and ratio. For a hedge route
        // the next test turns that permission into a requirement, so the two must be changed
        // together.
        if ((l.Amount <= 0 || l.Ratio <= 0) && !(bDeltaAdj && bCash)) {
            snprintf(sz, sizeof sz,
                     "Spindrel: Error: All legs of a spread order must have an amount and ratio greater than zero, Amount: %d, Ratio: %d",
                     l.Amount, l.Ratio);
            return refuse("All legs of a spread order must have an\namount and ratio greater than zero.", sz);
        }
        if (bHedge && bCash && (l.Amount != 0 || l.Ratio != 0)) {
            snprintf(sz, sizeof sz, "Spindrel: Error: Amount: %d or Ratio: %d is invalid", l.Amount, l.Ratio);
            return refuse("Both Amount and Ratio must be equal to zero\n in the cash leg of a Delta Adj. Hedging order", sz);
        }
        // Expiry and strike are required of option legs only, since a cash leg has neither.
        if (!bCash && (l.ExpDate == 0 || l.Strike == 0)) {
            snprintf(sz, sizeof sz, "Spindrel: Error: Invalid option leg data, ExpDate: %d, Strike: %d", l.ExpDate, (int)l.Strike);
            return refuse("Invalid option leg data, possibly caused by\nloading an invalid saved strategy.", sz);
        }
    }
    return RouteLegsAllowed(p);
}

// Checks that need no strategy, run once before any leg is loaded; that is why Stop gets a null
// strategy here. It uses m_pOwner untested, which OnExecuteTrade has already checked.
bool CTradePricePane::ValidateTicket(const std::string& orderNo, bool bFacilitated, bool bDeltaAdj)
{
    HWND hOwner = Window();
    // Either a connected link or an online trade server is enough to go on; the refusal needs both
    // to be down.
    if (!g_ConPort[CON_CLS].bConnected && !g_bTradeOnline) {
        ShowMessageBox(hOwner, "Account not logged In or Trade Server offline\nCheck Account Details or Abort / Connect",
                       "Order Not Sent", MB_OK | MB_ICONWARNING);
        return false;
    }
    // Only for a replace with an order number. The send is refused when the stored record is
    // readable and its status is neither 0 nor 1; an order that is not found or cannot be read
    // does not block it.
    if (m_pOwner->WindowType() == 490 && !orderNo.empty()) {
        const int nId = g_Kdf.FindOrderId(orderNo.c_str());
        if (nId > 0) {
            KDF_ORDER_REC o;
            memset(&o, 0, sizeof o);
            const int rc = g_Kdf.GetOrderRec(nId, &o);
            if (rc <= 0)
                LogKdf(__LINE__, "KDF_ORDER_REC ERROR*** ", rc);
            else if (o.nStatusCode != 0 && o.nStatusCode != 1)
                return Stop(nullptr, hOwner, "Order is no longer pending.\nTrade did NOT execute.", "ERROR",
                            "Spindrel: Order is no longer pending. Trade did NOT execute.") == 0;
        }
    }
    // A plan has a single mode, so a route of both kinds could not be expressed and is refused
    // before one is chosen.
    if (bFacilitated && bDeltaAdj)
        return Stop(nullptr, hOwner, kTradeSupport, "ERROR",
                    "Spindrel: Trade did NOT execute. The route is both facilitated and delta adjusted") == 0;
    return true;
}

// Loads and checks one pass of the send: 1 to send it, 0 to skip it and go on with the next leg,
// -1 to end everything. On -1 the legs have been freed through Stop; on 0 and 1 they are still
// held by the strategy. nLeg is -1 when the spread goes as a whole.
int CTradePricePane::ValidateTrade(StrategyRec* p, int nLeg, bool bIndividual)
{
    HWND hOwner = Window();
    if (!LoadFromScreen(p, m_pOwner->Wnd(), nLeg))
        return Stop(p, hOwner, nullptr, nullptr, "Spindrel: Trade did NOT execute.LoadFromScreen error");
    if (!p->legs || p->legCount < 1 || !p->legs[0].Symbol[0])
        return 0;
    char szAccount[16];
    // szAccount is filled whatever the return value, so the lookup below can use it. The
    // strategy's account is overwritten only when the ticket names another account than the
    // login's.
    if (GetTicketAccount(szAccount))
        snprintf(p->Account, sizeof p->Account, "%s", szAccount);
    // The login's own account is accepted even when the monitor's table has no row for it.
    if (FindViewableAccount(szAccount) < 0 && _stricmp(szAccount, GetLoginAccount() ? GetLoginAccount() : "") != 0)
        return Stop(p, hOwner, "Account is not in Account Monitor.\nTrade did NOT execute.", "ERROR",
                    "Spindrel: Account is not in Account Monitor. Trade did NOT execute.");
    // No texts are passed, because ValidateSpreadOrder has shown and logged its reason.
    if (!ValidateSpreadOrder(p))
        return Stop(p, hOwner, nullptr, nullptr, nullptr);
    if (bIndividual) {
        const StrategyLeg& l = p->legs[0];
        // A market order needs no limit. For other types a missing, zero or negative limit skips
        // this leg with a message, and the legs after it are still tried.
        if ((NoPrice(l.LmtMkt) || l.LmtMkt <= 0) && SettingText(IDC_TS_ORDERTYPE, 16).find("MKT") == std::string::npos) {
            char sz[160];
            if (NoPrice(l.LmtMkt))
                snprintf(sz, sizeof sz, "Invalid Price. Symbol: %.31s Price: N/A Amount: %d.", l.Symbol, l.Amount);
            else
                snprintf(sz, sizeof sz, "Invalid Price. Symbol: %.31s Price: %f Amount: %d.", l.Symbol, (double)l.LmtMkt,
                         l.Amount);
            ShowMessageBox(hOwner, sz, "ERROR: Trade will not be processed.", MB_OK | MB_ICONWARNING);
            LogEvent("Invalid Net Price on Individual trade. Trade not executed");
            return 0;
        }
    }
    return 1;
}

// Turns a checked strategy into all that SendPlan needs: record, texts and message list. Nothing
// is sent here, so a refusal at this stage leaves the current pass without any message out. On
// false the strategy's legs are already freed, so the caller must not use them again.
bool CTradePricePane::BuildSendPlan(StrategyRec* p, const SpreadPlanInputs& pi, SpreadSendPlan* pPlan)
{
    HWND hOwner = Window();
    SpreadSendPlan& plan = *pPlan;
    plan = SpreadSendPlan();
    plan.eMode = pi.eMode;
    plan.nKind = pi.nKind;
    const bool bIndiv = pi.bIndividual;
    const bool bFacilitated = pi.eMode == SPREAD_SEND_FACILITATED, bDeltaAdj = pi.eMode == SPREAD_SEND_DELTA_ADJ;
    SpreadConvertInputs in;
    in.bIndividual = bIndiv, in.bDeltaAdj = bDeltaAdj, in.bFacilitated = bFacilitated;
    in.nKind = pi.nKind;
    in.orderNo = pi.orderNo;
    in.nUnderlying = m_nUnderlying > 0 ? m_nUnderlying : p->symbolIndex;
    in.nOriginalQty = m_nOriginalQty;
    in.netText = SettingText(IDC_TS_NET_PRICE, 19);
    SYSTEMTIME st = {};
    m_Settings.GetExpDate(&st);
    in.nGtcDate = st.wYear * 10000 + st.wMonth * 100 + st.wDay;
    in.nToday = TodayLocal();
    if (SettingText(IDC_TS_EXPIRATION, 31) == "GTC" || _stricmp(p->Expiration, "GTC") == 0)
        snprintf(p->GtcDate, sizeof p->GtcDate, "%08d", in.nGtcDate);
    {
        const StrategyLeg& l = p->legs[0];
        // A spread's quantity is the first leg's amount over its ratio: 20 contracts at ratio 2
        // are 10 spreads. A single trade uses its amount as it is, and a ratio of 0 gives 0
        // instead of dividing.
        const int nQty = bIndiv ? l.Amount : l.Ratio > 0 ? l.Amount / l.Ratio : 0;
        in.nDisplayQty = CheckDisplayQty(nQty, true);
    }
    tdBigTradeRec& rec = plan.rec;
    std::string error;
    // A negative display quantity short-circuits the conversion. error is then still empty, so no
    // conversion box appears, but the send stops all the same.
    if (in.nDisplayQty < 0 || !ConvertSpreadToTradeRec(p, &rec, in, &error)) {
        if (!error.empty())
            ShowMessageBox(hOwner, error.c_str(), "Order Error", MB_OK | MB_ICONWARNING);
        return Stop(p, hOwner, nullptr, nullptr, "Spindrel: Trade did NOT execute. Convertion error") == 0;
    }
    std::string extText;
    // The extension's text has two uses: for a facilitated order it becomes the complex text, for
    // a delta adjusted one it is both the base of the hedge text and the text shown for
    // confirmation.
    if (!OrderExtension(p, &rec, bFacilitated, bDeltaAdj, &extText))
        return Stop(p, hOwner, nullptr, nullptr, "Spindrel: Trade did NOT execute. Convertion error") == 0;
    if (bFacilitated && !extText.empty())
        plan.complexText = extText;
    else if (bDeltaAdj && !extText.empty()) {
        // A replace keeps the hedge at the price the original order's hedge carries.
        std::string hedge;
        // The hedge is taken to be the second leg, so a replace with a single leg skips the
        // lookup.
        if (pi.nKind == 490 && p->legCount >= 2) {
            char szHedge[sizeof p->legs[1].Symbol + 1];
            // The precision limits the read to the field's size and the extra byte holds the
            // terminator, so a symbol that fills its field is handled too.
            snprintf(szHedge, sizeof szHedge, "%.*s", (int)sizeof p->legs[1].Symbol, p->legs[1].Symbol);
            const int nHedge = p->legs[1].symbolIndex > 0 ? p->legs[1].symbolIndex : LookupSymbolIndex(szHedge, 0);
            // Only an order the store does not hold ends the send. Without a price hedge stays
            // empty, and the text builder is given null in its place.
            if (OriginalHedgePrice(pi.orderNo, nHedge, &hedge) < 0)
                return Stop(p, hOwner, nullptr, nullptr, nullptr) == 0;
        }
        if (!BuildDeltaAdjustedText(p, &rec, extText.c_str(), hedge.empty() ? nullptr : hedge.c_str(), &plan.deltaText))
            return Stop(p, hOwner, nullptr, nullptr, nullptr) == 0;
    }
    UpdateStrategyDescription(p);
    // A spread sent together, facilitated or not, needs this text; single trades and delta
    // adjusted orders skip it.
    if (!bIndiv && !bDeltaAdj && !BuildComplexOrderText(p, &plan.complexText, bFacilitated))
        return Stop(p, hOwner, kNotExecuted, "ERROR", "Spindrel: Trade did NOT execute. TML error") == 0;
    const bool bSubRoute = p->TradeType[0] != 0;
    // algoText is what the confirmation shows in every mode. In the default modes it is also what
    // decides below whether a separate algorithm message is sent.
    switch (pi.eMode) {
    case SPREAD_SEND_FACILITATED: plan.algoText = plan.complexText; break;
    case SPREAD_SEND_DELTA_ADJ: plan.algoText = extText; break;
    default:
        if (bSubRoute) {
            char szAlgo[1024] = "";
            const int rc = CreateAlgoString(p, szAlgo, rec.Trade.szOrderNo);
            // -2 ends the send with no box or log line from here. Other negative results leave
            // algoText empty, and the order goes on without an algorithm message.
            if (rc == -2)
                return Stop(p, hOwner, nullptr, nullptr, nullptr) == 0;
            if (rc >= 0)
                plan.algoText = szAlgo;
        }
        break;
    }
    char szAccount[16];
    // Done after the conversion, so the ticket's account replaces whatever the conversion put in
    // the record. SendPlan picks the facilitated order's slot for its log line from this field.
    if (GetTicketAccount(szAccount))
        snprintf(rec.Trade.szAccount, sizeof rec.Trade.szAccount, "%s", szAccount);
    plan.messages = SpreadPlanMessages(pi.eMode, bSubRoute && !plan.algoText.empty());
    return true;
}

// True when the user agrees or no confirmation is due. A refusal frees the legs, and since nothing
// of this plan has gone out yet, it is the last point where the pass can be dropped whole.
bool CTradePricePane::ConfirmSend(StrategyRec* p, const SpreadSendPlan& plan, bool bIndividual, const std::string& orderNo)
{
    const int nKind = plan.nKind;
    // A replace (490) follows its own switch and ignores OrderConfirmMode; every other kind does
    // the opposite.
    if (!((nKind != 490 && OrderConfirmMode != kOrderConfirmOff) || (nKind == 490 && CxlRepConfirmEnabled)))
        return true;
    HWND hOwner = Window();
    COptConfirmDlg dlg(m_pOwner->Wnd(), p, nKind == 490 ? OPT_CONFIRM_CXLREP : OPT_CONFIRM_NEW,
                       plan.algoText.empty() ? nullptr : plan.algoText.c_str(), orderNo.c_str());
    std::string price = SettingText(bIndividual ? IDC_TS_OPTION_PRICE : IDC_TS_NET_PRICE, 20);
    // The dialog gets the price as a magnitude: "-1.25" becomes "1.25".
    if (!price.empty() && price[0] == '-') price.erase(0, 1);
    snprintf(dlg.m_szPrice, sizeof dlg.m_szPrice, "%.127s", price.c_str());
    const int rc = dlg.DoModal();
    // 2 is the dialog's cancel and 0 means it could not open, which needs its own explanation to
    // the user. Any other result goes on to the send.
    if (rc == 2)
        return Stop(p, hOwner, nullptr, nullptr, "Spindrel: Trade Canceled") == 0;
    if (rc == 0)
        return Stop(p, hOwner,
                    "Your Order did Not get Placed.\n\nAnother popup window is open preventing the\nConfirmation Box from opening.\n\nPlease close the open popup window before continuing.",
                    "Unable to Open Confirmation Box",
                    "Spindrel: Order did not get placed because of Confirmation Box not opening") == 0;
    return true;
}

// Sends the plan's messages strictly in their listed order, with the order itself last. The first
// failure returns at once: later messages are not sent, and those already sent are not taken back.
// The number in some failure logs tells which message failed.
bool CTradePricePane::SendPlan(StrategyRec* p, const SpreadSendPlan& plan)
{
    HWND hOwner = Window();
    for (size_t i = 0; i < plan.messages.size(); ++i) {
        const int nMsg = plan.messages[i];
        // The template is written before the order itself: a refused order still leaves it.
        if (i + 1 == plan.messages.size())
            WriteStrategyOrderTemplate(p, plan.nKind);
        switch (nMsg) {
        case SPREAD_MSG_TEXT:
            if (!SendComplexText(plan.complexText, p->Account))
                return Stop(p, hOwner, kNotExecuted, "ERROR", "Spindrel: Trade did NOT execute") == 0;
            break;
        case SPREAD_MSG_ALGO_TEXT:
            if (SendAlgoText(p, plan.algoText.c_str()) < 0)
                return Stop(p, hOwner, kNotExecuted, "ERROR", "Spindrel: Trade did NOT execute (536)") == 0;
            break;
        case SPREAD_MSG_DELTA_ADJ:
            if (!SendDeltaAdjustedText(plan.deltaText, &plan.rec))
                return Stop(p, hOwner, kNotExecuted, "ERROR", "Spindrel: Trade did NOT execute (2012)") == 0;
            break;
        case SPREAD_MSG_FACILITATED: {
            // The slot is looked up for the log line only; SendFacilitatedTrade is given the
            // record and the text.
            const int nSlot = SpreadAccountSlot(plan.rec.Trade.szAccount);
            const bool bSent = SendFacilitatedTrade(&plan.rec, plan.complexText.c_str()) == 1;
            LogEvent(bSent ? "Spindrel: Facilitated Trade being placed on port %d"
                           : "Spindrel: Facilitated Trade did NOT execute on port %d",
                     nSlot);
            if (!bSent)
                return Stop(p, hOwner, kNotExecuted, "ERROR", "Spindrel: Trade did NOT execute (1478)") == 0;
            break;
        }
        default:
            if (!SendSpreadOrderRecord(&plan.rec))
                return Stop(p, hOwner, kNotExecuted, "ERROR", "Spindrel: Trade did NOT execute (533)") == 0;
            break;
        }
    }
    return true;
}

// Runs each trade through ValidateTrade, BuildSendPlan, ConfirmSend and SendPlan before the next
// is loaded. Single trades are therefore not all or nothing: if the user cancels the second of
// three, the first has been sent and the third never is. -1 keeps the ticket open.
int CTradePricePane::OnExecuteTrade()
{
    LogEvent("Spindrel: Execute Button Pressed");
    CSpreadTicket* pTicket = m_pOwner;
    if (!pTicket)
        return -1;
    SpreadPlanInputs pi;
    pi.nKind = pTicket->WindowType();
    pi.orderNo = pTicket->m_szOrderNo;
    pi.bIndividual = GetSendIndividually(this) != 0;
    const bool bFacilitated = IsFacilitatedRoute(), bDeltaAdj = IsDeltaAdjRoute();
    if (!ValidateTicket(pi.orderNo, bFacilitated, bDeltaAdj))
        return -1;
    // The route's kind decides the order's message; otherwise the legs one by one or together.
    pi.eMode = bDeltaAdj ? SPREAD_SEND_DELTA_ADJ : bFacilitated ? SPREAD_SEND_FACILITATED
             : pi.bIndividual ? SPREAD_SEND_INDIVIDUAL : SPREAD_SEND_COMPLEX;
    const int nCount = TradeCount(pi.bIndividual);
    if (nCount < 1)
        return -1;
    // One strategy is reused for all passes. When a step fails, its Stop has freed the legs, so
    // the early returns below do not free them; only a completed loop reaches the release at the
    // end.
    StrategyRec strategy;
    InitStrategyRec(&strategy);
    for (int i = 0; i < nCount; ++i) {
        const int rc = ValidateTrade(&strategy, pi.bIndividual ? i : -1, pi.bIndividual);
        if (rc < 0)
            return -1;
        if (rc == 0)
            continue;
        SpreadSendPlan plan;
        // The short circuit keeps the order: no confirmation without a finished plan and no
        // message without a confirmation.
        if (!BuildSendPlan(&strategy, pi, &plan) || !ConfirmSend(&strategy, plan, pi.bIndividual, pi.orderNo) ||
            !SendPlan(&strategy, plan))
            return -1;
    }
    // A replace always closes its ticket; a ticket of kind 470 closes unless it is set to stay
    // open; other kinds remain. The close is posted, so the window handles it after this handler
    // has returned and not while the pane is still in use.
    if (pi.nKind == 490 || (pi.nKind == 470 && !m_Settings.KeepOpen()))
        PostMessageA(pTicket->Wnd(), WM_CLOSE, 0, 0);
    FreeStrategyLegs(&strategy);
    return 0;
}

// Selects the stored order's type in the combo again. Types other than 1, 2 and 3, an unreadable
// order or a name the list lacks leave the selection as it is.
void CTradePricePane::RestoreOrderType()
{
    const int nId = m_pOwner ? g_Kdf.FindOrderId(m_pOwner->m_szOrderNo) : -1;
    if (nId <= 0)
        return;
    KDF_ORDER_REC o;
    memset(&o, 0, sizeof o);
    const int rc = g_Kdf.GetOrderRec(nId, &o);
    if (rc <= 0) {
        LogKdf(__LINE__, "KDF_ORDER_REC ERROR*** ", rc);
        return;
    }
    const char* pszType = o.nType == 1 ? "MKT" : o.nType == 2 ? "LMT" : o.nType == 3 ? "LMT-INV" : nullptr;
    HWND h = m_Settings.Window();
    // The start index of -1 searches the whole list for the full text, so "LMT" cannot land on
    // "LMT-INV". Setting the selection by message raises no change notification to the parent.
    const LRESULT i = pszType && h ? SendDlgItemMessageA(h, IDC_TS_ORDERTYPE, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)pszType) : CB_ERR;
    if (i != CB_ERR)
        SendDlgItemMessageA(h, IDC_TS_ORDERTYPE, CB_SETCURSEL, (WPARAM)i, 0);
}

// Cancels the ticket's stored order, not the legs on screen: order number, account and symbol come
// from the ticket's number and the store's record. The strategy is loaded for the confirmation,
// and its legs are freed on every way out after that.
int CTradePricePane::OnCancelOrder()
{
    LogEvent("Spreadticket Cxl/Rpl: On Cancel Order Button pressed");
    HWND hOwner = Window();
    CSpreadTicket* pTicket = m_pOwner;
    if (!pTicket)
        return -1;
    const std::string orderNo = pTicket->m_szOrderNo;
    KDF_ORDER_REC o;
    int nId = 0;
    // Unlike a replace's hedge lookup, this needs a readable record, because the cancel's account
    // and symbol are taken from it.
    if (ReadStoreOrder(orderNo, __LINE__, "OnCancelOrder looking for orderid.", &o, &nId) <= 0)
        return -1;
    const bool bIndiv = GetSendIndividually(this) != 0;
    const int nCount = TradeCount(bIndiv);
    if (nCount < 1)
        return -1;
    StrategyRec strategy;
    InitStrategyRec(&strategy);
    // One order number means one cancel, so even an individual ticket loads only its first leg
    // here.
    if (!LoadFromScreen(&strategy, pTicket->Wnd(), bIndiv ? 0 : -1))
        return Stop(&strategy, hOwner, nullptr, nullptr, "Spindrel: Trade did NOT execute.LoadFromScreen error");
    if (!strategy.legs || strategy.legCount < 1 || !strategy.legs[0].Symbol[0])
        return Stop(&strategy, hOwner, nullptr, nullptr, nullptr);
    if (CxlRepConfirmEnabled) {
        COptConfirmDlg dlg(pTicket->Wnd(), &strategy, OPT_CONFIRM_CANCEL, nullptr, orderNo.c_str());
        if (dlg.DoModal() == 2)
            return Stop(&strategy, hOwner, nullptr, nullptr, "Spindrel: Cancel Canceled");
    }
    const char* pszSymbol = IsSymbolIndex(o.nSymbolIndex) ? QBuf[o.nSymbolIndex].szSymbol : "";
    tdTradeRec cancel;
    FillSpreadCancel(&cancel, GetLoginUser(), o.pszAccount, GetLoginDomain(), pszSymbol, orderNo.c_str());
    LogEvent("Click Cancel Order on Order No: %.20s", o.szOrderNo);
    if (!cancel.szOrderNo[0]) {
        LogEvent("Cancel not sent: No Order No");
    } else {
        // strnlen keeps the copy inside the field when the account fills it without a terminator.
        const std::string account(cancel.szAccount, strnlen(cancel.szAccount, sizeof cancel.szAccount));
        const int nSlot = SpreadAccountSlot(account.c_str());
        // The slot is tested first, so nothing is sent for an account without one. Either failure
        // gives the same warning and skips the close below.
        if (nSlot <= 0 || SendConPortMsg(SPREAD_MSG_CANCEL, (int)sizeof cancel, &cancel, nSlot) != 1) {
            // The same warning as every other cancel on a closed link; the ticket stays.
            ShowWarningMessage(hOwner, "Account not logged In or Trade Server offline", "Check Account Details or Abort / Connect");
            LogEvent("Cancel Order No [%s] not sent: Account not logged In or Trade Server offline", cancel.szOrderNo);
            FreeStrategyLegs(&strategy);
            return -1;
        }
        LogEvent("Sent Cancel Order No [%s]", cancel.szOrderNo);
    }
    PostMessageA(pTicket->Wnd(), WM_CLOSE, 0, 0);
    FreeStrategyLegs(&strategy);
    return 0;
}
