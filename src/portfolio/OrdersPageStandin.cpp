// Temporary stand-ins; see OrdersPageStandin.h. Each leaves a line in the event log where it
// leaves work undone, so that a run can be followed.
#include "portfolio/OrdersPageStandin.h"

#include <stdio.h>
#include <string.h>

#include "WinTbl.h"
#include "links/LinkNeighbours.h"
#include "toolkit/EventLog.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "viewkit.h"

void ShowPageContextMenu(HWND, tdWinTableRec* t, int)
{
    if (!t)
        return;
    WtClearMenu(t);
    WtAddMenuItem(t, 0, MF_STRING, 9006, "&Cancel / Replace");
    WtAddMenuItem(t, 0, MF_STRING, 6918, "Cancel This Order");
    WtAddMenuItem(t, 0, MF_STRING, 9072, "Delete AWAY Order");
    WtAddMenuItem(t, 0, MF_SEPARATOR, 0, nullptr);
    WtAddMenuItem(t, 0, MF_STRING, 9082, "Spawn Order Ticket");
    WtAddMenuItem(t, 0, MF_STRING, 9262, "Spawn Leaves Order Ticket");
    WtAddMenuItem(t, 0, MF_STRING, 14200, "Extended Order Data");
}

void SortPageDefault(HWND, tdWinTableRec* t, int nColumn)
{
    // Direction 0: ascending, or descending when the column is already the ascending key.
    if (t && nColumn >= 0)
        WtSortByColumn(t, 0, nColumn, 0, 0);
}
