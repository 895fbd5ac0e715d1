// Temporary: the order pages' spread code that the master-leg text calls, until it lands. Each
// call leaves a line in the event log.
#include "portfolio/ComplexOrders.h"

#include "toolkit/EventLog.h"

void RefreshSpreadOrderEntry(int nOrderId)
{
    LogEvent("Spread order changed: %d", nOrderId);
}

void GroupLegRowsUnderParent(int nParentId, int nDisplayRow, int nTableId, const char* pszSymbol)
{
    LogEvent("Legs gathered under %d: row %d of table %d (%.31s)", nParentId, nDisplayRow, nTableId,
             pszSymbol ? pszSymbol : "");
}
