// The older spread ticket (ZedadiDivir) as the order pages reach it: opening it for a
// cancel/replace or a spawn, its order's template file, its day's spread id and its send.
// Temporary: the ticket window, its send and the template services are not built yet: least
// forms in SpreadTicketOldStandin.cpp and SpreadTemplateStandin.cpp.
// Dependency rule: <windows.h>, the option spread order, the rows of the order pages.
#ifndef KD_OPTIONS_SPREADTICKETOLD_H
#define KD_OPTIONS_SPREADTICKETOLD_H

#include <windows.h>

#include <stdint.h>
#include <stdio.h>

#include "options/ZedadiDivirOrder.h"
#include "portfolio/SpreadOrders.h"

// Kinds of OpenSpreadTkt.
enum { SPREAD_TKT_NEW = 0, SPREAD_TKT_CXLREP = 1, SPREAD_TKT_SYMBOL = 2, SPREAD_TKT_TEMPLATE = 3 };

// What a spawn of a spread hands the older ticket: the spread's entry and, for a leaves spawn,
// the parent order's leaves (-1 when its record could not be read).
struct tdSpreadSpawnEntry {
    SpreadOrderEntry Entry;
    int32_t nLeaves;
};

// Kind 1 takes a PENDINGREC1, kind 3 a tdSpreadSpawnEntry; the window, or null.
HWND OpenSpreadTkt(HWND hFrame, int nKind, void* pData);
// Fills the spread's order fields from the ticket window (none: nothing changes).
void LoadSpreadOrderFromWnd(HWND hTicket, ZedadiDivirOrder* pOrder);
// Today's spread id of the spread's legs in "SpreadOrder.dat", or a new one; false without one.
bool GetSpreadOrderId(HWND hWnd, ZedadiDivirOrder* pOrder, char* pszId, int cchId);
// Moves the used legs to the front.
void CompactSpreadLegs(void* pReserved, ZedadiDivirOrder* pOrder);
// Writes the spread sent (its id, type, quantity, net price and legs) to the message log.
void LogZedadiDivir(const ZedadiDivirOrder* pOrder);
// Sends the spread as message 1200 on the slot; negative when it could not be sent.
int SendZedadiDivirTml(ZedadiDivirOrder* pOrder, void* pReserved, int nFlags, void* pReserved2, int nSlot);

// One line of a template file: 1 a key and value (key, colon, value), -1 a section line (the
// section becomes its name, 31 characters at most), an empty line or one without a colon, 0 at the
// end of the file. Lines are read up to 287 characters and trimmed of blanks, tabs, CR and LF; a
// value part of fewer than two characters reads as empty.
int ReadTemplateLine(char* pszSection, char* pszKey, char* pszValue, FILE* pFile);
enum { TEMPLATE_LINE_CHARS = 287, TEMPLATE_SECTION_CHARS = 31 };

// The spread order of a template file (its order information and legs); 1 read, 0 the file
// cannot be opened.
int ReadSpreadOrderTemplate(ZedadiDivirOrder* pOrder, const char* pszFile);
// Writes the template: "<Order Info>" and a "<Leg Data>" block per leg; false when it could not
// be written (the file before is kept).
bool WriteSpreadOrderTemplate(const ZedadiDivirOrder* pOrder, const char* pszFile, const char* pszUser,
                              const char* pszAccount, const char* pszDomain);

#endif
