// The dynamic quote window's field lookup and cell geometry: its field catalogue searched by
// display name, and the rectangles of a grid cell and of a header cell. Status codes as the
// window's layout code uses them: 0 success, 5 not found, 6 missing input.
// Dependency rule: includes <windows.h> and the window's records (quotes/DynQuoteFields.h, which
// holds no window code); only the long name of a catalogue entry is read here.
#ifndef KD_TOOLKIT_CELLLOOKUP_H
#define KD_TOOLKIT_CELLLOOKUP_H

#include <windows.h>

#include "quotes/DynQuoteFields.h"

enum { kCellOk = 0, kCellNotFound = 5, kCellMissingInput = 6 };
enum { kDynQuoteFieldCount = 79, IDC_DYNQUOTE_SYMBOL = 5227 };
static_assert(static_cast<int>(kDynQuoteFieldCount) == static_cast<int>(DYN_QUOTE_FIELDS), "the catalogue's size");

// The first entry whose long name equals the name (case counts) into *ppOut: 0, else 5.
int FindDisplayItemByName(const DynQuoteField* pTable, int nCount, const DynQuoteField** ppOut, const char* pszName);
// Cell n of the grid: 0, or 6 without an out rectangle, a layout or rows.
int GetGridCellRect(int n, RECT* pOut, const DynQuoteLayout* pLayout);
// Header cell n in the window's client coordinates: 0, or 6 without an out rectangle or layout.
int GetHeaderCellRect(int n, RECT* pOut, const DynQuoteLayout* pLayout);

#endif
