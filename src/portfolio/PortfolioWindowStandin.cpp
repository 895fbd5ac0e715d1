// Temporary: the least "Exercise Options" dialog until the exercise dialog lands: the prepared
// exercise form is logged and nothing is sent.
#include "portfolio/PortfolioCommands.h"

#include "orders/TradeRecords.h"
#include "toolkit/EventLog.h"

int ShowExerciseDlg(HWND)
{
    const tdOrderFormRec& f = g_ExerciseOrderForm;
    LogEvent("Exercise Options: %.19s %d contracts, kind %d, flag %d", f.szSymbol, f.nShares, f.bAction, f.bAccountType);
    return 0;
}
