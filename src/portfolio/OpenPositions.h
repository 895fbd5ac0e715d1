// Temporary: the least open positions of the Portfolio window, until its open positions table
// (control 8816) is built. The quote pages' "#OPEN" sections show these symbols; opening and
// closing a position tells the listener (the quote pages' broadcast) with 1068 and 1069.
// Dependency rule: includes the C headers only.
#ifndef KD_PORTFOLIO_OPENPOSITIONS_H
#define KD_PORTFOLIO_OPENPOSITIONS_H

#include <stddef.h>
#include <stdint.h>

// One row of the open positions table: the symbol in its first 31 characters.
struct tdOpenPositionRec {
    char szSymbol[32];
    uint8_t abRest[232];
};
static_assert(sizeof(tdOpenPositionRec) == 264, "tdOpenPositionRec");

int OpenPositionCount();
const tdOpenPositionRec* OpenPositionAt(int nIndex);   // null past the end
// Adds the symbol's position (once) or removes it; the listener hears 1068 or 1069.
void OpenPosition(const char* pszSymbol);
void ClosePosition(const char* pszSymbol);
void ClearOpenPositions();
// The listener hears 1025 then 1026: the sections are rebuilt.
void RebuildOpenPositionSections();
void SetOpenPositionListener(void (*pfn)(int nCode, const char* pszSymbol));

#endif
