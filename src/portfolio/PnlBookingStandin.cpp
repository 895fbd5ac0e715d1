// Temporary: the P&L summary's booking of closed positions, until the portfolio's summary pages
// land with it. The gains are summed for the run.
#include "portfolio/PortfolioRowsBuild.h"

#include "toolkit/EventLog.h"

namespace {
double s_dBooked = 0;
} // namespace

void BookClosedPositionGain(HWND, double dGain, int nOvernight, double dChange)
{
    s_dBooked += dGain;
    LogEvent("Closed position gain: %.2f (part %d, day change %.2f)", dGain, nOvernight, dChange);
}

double BookedClosedGain() { return s_dBooked; }
void ClearBookedClosedGain() { s_dBooked = 0; }
