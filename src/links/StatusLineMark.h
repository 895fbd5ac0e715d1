// The status line's mark-to-the-market values of the login account: starting and current
// equity, the closed and open positions' values, the total P/L, the estimated commission and
// the estimated total.
// Dependency rule: the C runtime only.
#ifndef KD_LINKS_STATUSLINEMARK_H
#define KD_LINKS_STATUSLINEMARK_H

struct StatusLineMarkToMarketRec {
    double dStartingEquity;
    double dCurrentEquity;
    double dClosedPositions;
    double dOpenPositions;
    double dTotalPnl;
    double dEstCommission;
    double dEstTotal;
};

// The values as the status line shows them, from the login account's second block (586) in the
// account base; all 0 before it arrived.
StatusLineMarkToMarketRec StatusLineMarkToMarket();

#endif
