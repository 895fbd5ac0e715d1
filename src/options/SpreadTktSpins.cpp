// The older spread ticket's spin buttons: the net price a tick on, the quantity and a leg's
// ratio one step up or down.
#include "options/SpreadTktWnd.h"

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
#include "options/SpreadTktParts.h"

using namespace spreadtkt;

namespace {

// The net price one tick on. The tick steps read the program-wide trade defaults and price
// increment: for the step they hold the ticket's own (the options market's increment), and the
// program's own record is put back afterwards, so no other window trades on the ticket's values.
void OnPriceSpin(HWND hWnd, bool bUp)
{
    ZedadiDivirData* d = SpreadTktDataOf(hWnd);
    if (!d)
        return;
    int nIndex = 0;
    // A cancel/replace ticket takes the symbol index from its pending order. Other tickets look
    // their symbol text up, and an empty text gives 0, which ends the step below before the shared
    // defaults are touched.
    if (d->nKind == SPREAD_TKT_CXLREP) {
        nIndex = d->Pending.Common.iSymId;
    } else {
        char sz[32];
        snprintf(sz, sizeof sz, "%s", d->szSymbol);
        nIndex = sz[0] ? SubscribeSymbol(sz) : 0;
    }
    if (nIndex < 1)
        return;
    TradeDefaults saved;
    // From here to the restore at the end no path may return early, or the program-wide record
    // would keep this ticket's values.
    const bool bSaved = TradeDefaultsCopy(&saved, &Level2TradeDefaults);
    if (d->pDefaults && bSaved) {
        TradeDefaultsAssignFrom(&Level2TradeDefaults, d->pDefaults);
        // memcpy stores the float's bits in the field unchanged; a plain assignment could convert
        // the value on the way.
        const float fInc = (float)GetMarketPriceIncrement(d->pDefaults, 3);
        memcpy(&Level2TradeDefaults.Flat.n480, &fInc, sizeof fInc);
    }
    const bool bDebit = Checked(hWnd, IDC_ST_DEBIT);
    {
        char sz[32];
        GetDlgItemTextA(hWnd, IDC_ST_NETPRICE, sz, sizeof sz);
        int nErr = 0;
        double v = PriceTextToNumber(sz, &nErr);
        if (bDebit)
            v = -fabs(v);
        // The field shows two decimals, so a stored price finer than its text must not be
        // overwritten by it. With -1.255 stored and 1.25 or 1.26 shown, the difference is about
        // 0.005 and the stored price stays; a typed 2.00 replaces it.
        if (fabs(v - d->Order.NetPrice) > 0.01) {
            d->Order.NetPrice = v;
            ShowNetPriceSide(hWnd);
        }
    }
    double& np = d->Order.NetPrice;
    // Up moves away from 0 on the chosen side. A debit is held as a negative number, so its step
    // goes down: with a tick of 0.05, -1.20 becomes -1.25 and the field shows 1.25.
    if (bUp) {
        if (bDebit)
            PriceStepDown(&np, nIndex, true);
        else
            PriceStepUp(&np, nIndex);
        d->nZeroState = 0;
        ShowNetPriceSide(hWnd);
        // ShowNetPriceSide ticks Credit for a price that is not below 0, so the side read at the
        // start is set again after it.
        CheckRadioButton(hWnd, IDC_ST_DEBIT, IDC_ST_CREDIT, bDebit ? IDC_ST_DEBIT : IDC_ST_CREDIT);
        LogEvent(bDebit ? "ZedadiDivir Arrow UP NP[%f]D" : "ZedadiDivir Arrow UP NP[%f]C", np);
    } else if (d->nZeroState == 0 && fabs(np) > 0.000001) {
        // Towards 0, never past it: the side changes only at 0, by the next arrow.
        if (bDebit) {
            PriceStepUp(&np, nIndex);
            if (np > 0)
                np = 0;
        } else {
            PriceStepDown(&np, nIndex, true);
            if (np < 0)
                np = 0;
        }
        char sz[32];
        snprintf(sz, sizeof sz, "%0.2f", fabs(np));
        SetDlgItemTextA(hWnd, IDC_ST_NETPRICE, sz);
        // State 1 means the price has come down to a shown 0.00. ShowNetPriceSide is skipped here
        // because it would turn a debit at 0 into a credit at once. The next down arrow changes
        // the side and sets state 2, in which further down arrows do nothing until an up arrow
        // sets the state back to 0.
        if (!strcmp(sz, "0.00"))
            d->nZeroState = 1;
        else
            ShowNetPriceSide(hWnd);
        LogEvent("ZedadiDivir Arrow DOWN NP[%f]C", np);
    } else if (d->nZeroState == 1) {
        CheckRadioButton(hWnd, IDC_ST_DEBIT, IDC_ST_CREDIT, bDebit ? IDC_ST_CREDIT : IDC_ST_DEBIT);
        d->nZeroState = 2;
    }
    if (d->pDefaults && bSaved)
        TradeDefaultsAssignFrom(&Level2TradeDefaults, &saved);
}

// The quantity's number with its letters: "H" x 100, "K" x 1,000.
long long QuantityWithLetters(const std::string& text)
{
    std::string t = text;
    for (char& c : t)
        c = (char)toupper((unsigned char)c);
    // atoll stops at the first letter, so the multipliers are applied afterwards and both can
    // count: "5K" gives 5,000 and "2HK" gives 200,000.
    long long n = atoll(t.c_str());
    if (t.find('H') != std::string::npos)
        n *= 100;
    if (t.find('K') != std::string::npos)
        n *= 1000;
    return n;
}

void OnQuantitySpin(HWND hWnd, bool bUp)
{
    ZedadiDivirData* d = SpreadTktDataOf(hWnd);
    if (!d)
        return;
    const std::string t = ItemText(hWnd, IDC_ST_QUANTITY);
    if (t.empty())
        return;
    long long n = QuantityWithLetters(t);
    // Up stops at the largest int because the text is written through an int. Down skips a step
    // that would pass below 0: 5 with an increment of 10 stays 5.
    const long long nInc = d->pDefaults ? GetMarketSizeIncrement(d->pDefaults, 3) : 1;
    if (bUp)
        n = std::min(n + nInc, 2147483647LL);
    else if (n - nInc >= 0)
        n -= nInc;
    char sz[24];
    snprintf(sz, sizeof sz, "%d", (int)n);
    SetDlgItemTextA(hWnd, IDC_ST_QUANTITY, sz);
    LogEvent(bUp ? "ZedadiDivir ARROW UP Q[%d]" : "ZedadiDivir ARROW DOWN Q[%d]", (int)n);
}

void OnRatioSpin(HWND hWnd, int nLeg, bool bUp)
{
    ZedadiDivirData* d = SpreadTktDataOf(hWnd);
    if (!d || nLeg < 0 || nLeg > 3 || d->nKind == SPREAD_TKT_CXLREP)
        return;
    const long nWnd = (long)(INT_PTR)hWnd;
    // A ratio changed by hand ends the template state, so a later series message no longer fills
    // the legs from the template.
    d->nTemplateFlag = 0;
    LogEvent("SpreadTkt: Ratio Spinner for Leg %d Pressed %s for %ld", nLeg + 1, bUp ? "Up" : "Down", nWnd);
    const std::string t = ItemText(hWnd, LegId(nLeg, LEG_RATIO));
    if (t.empty())
        return;
    long long r = atoll(t.c_str());
    const bool bStock = LegOptionType(hWnd, nLeg) == SPREAD_LEG_NOT_OPTION;
    // A leg that is not an option moves in hundreds with a floor of 100: 150 stepped down gives 50
    // and is raised to 100. An empty type counts as an option here, with step and floor 1.
    const long long nStep = bStock ? 100 : 1, nFloor = bStock ? 100 : 1, nCeiling = 999999999;
    r += bUp ? nStep : -nStep;
    if (r >= nCeiling) {
        r = nCeiling;
        LogEvent("SpreadTkt: Max Ratio reached for %ld", nWnd);
    } else if (r <= nFloor) {
        r = nFloor;
        if (!bStock)
            LogEvent("SpreadTkt: Min Ratio reached for %ld", nWnd);
    }
    char sz[16];
    snprintf(sz, sizeof sz, "%d", (int)r);
    SetDlgItemTextA(hWnd, LegId(nLeg, LEG_RATIO), sz);
    RecalcNetPrice(hWnd);
}

} // namespace

void spreadtkt::OnSpinCommand(HWND hWnd, bool bUp, int nSpin)
{
    // A leg's controls take eight consecutive ids, so the offset divided by 8 is the leg and the
    // remainder is the control's place in the row. Offset 16 + LEG_SPIN is the spin of leg index
    // 2. Four rows are accepted.
    if (nSpin == IDC_ST_PRICESPIN)
        OnPriceSpin(hWnd, bUp);
    else if (nSpin == IDC_ST_QTYSPIN)
        OnQuantitySpin(hWnd, bUp);
    else if (nSpin >= IDC_ST_LEG_FIRST && nSpin < IDC_ST_LEG_FIRST + 8 * 4 && (nSpin - IDC_ST_LEG_FIRST) % 8 == LEG_SPIN)
        OnRatioSpin(hWnd, (nSpin - IDC_ST_LEG_FIRST) / 8, bUp);
}

// Must accept the same ids as OnSpinCommand, since the window procedure asks here before it passes
// an arrow on.
bool spreadtkt::IsTicketSpin(int nId)
{
    return nId == IDC_ST_PRICESPIN || nId == IDC_ST_QTYSPIN ||
           (nId >= IDC_ST_LEG_FIRST && nId < IDC_ST_LEG_FIRST + 8 * 4 && (nId - IDC_ST_LEG_FIRST) % 8 == LEG_SPIN);
}

