// The status line's mark-to-the-market values, read from the login account's second
// block (586) as the account base keeps it: its two leading totals (doubles at 80 and 88) as the
// starting and current equity, the realised value (104) as the closed positions, the unrealised
// value (96) as the open positions; no commission is estimated yet.
#include "links/StatusLineMark.h"

#include <string.h>

#include "links/AccountDb.h"
#include "links/LinkNeighbours.h"

namespace {

double At(const uint8_t* p, size_t nAt)
{
    double d = 0;
    if (p) memcpy(&d, p + nAt, sizeof d);
    return d;
}

} // namespace

StatusLineMarkToMarketRec StatusLineMarkToMarket()
{
    const uint8_t* p = GetDbAccountBlock2(GetLoginAccount());
    StatusLineMarkToMarketRec r = {};
    r.dStartingEquity = At(p, 80);
    r.dCurrentEquity = At(p, 88);
    r.dClosedPositions = At(p, 104);
    r.dOpenPositions = At(p, 96);
    r.dTotalPnl = r.dClosedPositions + r.dOpenPositions;
    r.dEstCommission = 0;
    r.dEstTotal = r.dTotalPnl - r.dEstCommission;
    return r;
}
