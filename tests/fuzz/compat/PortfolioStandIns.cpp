// The Portfolio window's row options and trade-report settings, which the page options' reader
// publishes (their row builders are windows' code, not in the native fuzz build): plain stores
// here, as the builders keep them. The reader also shows the option in the Pending Orders
// tables, which the native build has none of.
#include "portfolio/PendingOrders.h"
#include "portfolio/PortfolioRowsBuild.h"
#include "portfolio/TradeReports.h"

tdPortRowOptions& PortRowOptions()
{
    static tdPortRowOptions s_options;
    return s_options;
}

TradeReportOptions& TradeReportSettings()
{
    static TradeReportOptions s_options;
    return s_options;
}

void UpdateCancelAllBitmaps(bool) {}
