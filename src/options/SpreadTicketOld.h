// The older spread ticket (ZedadiDivir) as the other subsystems reach it: opening it, its
// order filled from the ticket (or, without a window, from a ticket data the caller built), the
// legs put in sending order, the order's summary line, and its template services.
// Dependency rule: <windows.h>, the ticket data and the template services.
#ifndef KD_OPTIONS_SPREADTICKETOLD_H
#define KD_OPTIONS_SPREADTICKETOLD_H

#include <windows.h>

#include <stdint.h>

#include "options/SpreadOrderTemplate.h"
#include "options/SpreadTemplates.h"
#include "options/ZedadiDivir.h"
#include "portfolio/SpreadOrders.h"

// Kinds of OpenSpreadTkt.
enum { SPREAD_TKT_NEW = 0, SPREAD_TKT_CXLREP = 1, SPREAD_TKT_SYMBOL = 2, SPREAD_TKT_TEMPLATE = 3 };

// What a spawn of a spread hands the older ticket: the spread's entry and, for a leaves spawn,
// the parent order's leaves (-1 when its record could not be read).
struct tdSpreadSpawnEntry {
    SpreadOrderEntry Entry;
    int32_t nLeaves;
};

// Kind 0 takes a SpreadTktSource, kind 1 a PENDINGREC1, kind 3 a tdSpreadSpawnEntry; the
// window, or null when nothing opened.
HWND OpenSpreadTkt(HWND hFrame, int nKind, void* pData);
// True when a cancel/replace ticket is open; it is brought to the top.
bool FindOpenCxlRepSpreadTkt();
// Fills the data's order form from the ticket (hTicket null: from the data alone).
void LoadSpreadOrderFromWnd(HWND hTicket, ZedadiDivirData* pData);
// Moves the used legs to the front.
void CompactSpreadLegs(void* pReserved, SpreadOrderTemplate* pOrder);
// Puts the legs in sending order (the used ones reversed) on the data, or the window's.
void ReorderSpreadLegs(HWND hTicket, ZedadiDivirData* pData);
// Writes the order's summary line to the event log.
void LogZedadiDivir(const ZedadiDivirData* pData);

// The spread-trading right (mask 0x400000 of the login's rights word), read anew at each use.
bool SpreadTradingPermitted();

#endif
