// The dynamic quote window's field lookup and cell geometry: its field catalogue searched by
// display name, and the rectangles of a grid cell and of a header cell. Status codes as the
// window's layout code uses them: 0 success, 5 not found, 6 missing input.
// Dependency rule: includes <windows.h> only; the quote windows include this header for the
// two records, which live here until the dynamic quote window brings its own layout code.
#ifndef KD_TOOLKIT_CELLLOOKUP_H
#define KD_TOOLKIT_CELLLOOKUP_H

#include <windows.h>

enum { kCellOk = 0, kCellNotFound = 5, kCellMissingInput = 6 };
enum { kDynQuoteFieldCount = 79, IDC_DYNQUOTE_SYMBOL = 5227 };

// One entry of the window's field catalogue; only the display name is read here, the rest of
// the entry belongs to the window.
struct DynQuoteField {
    const char* pszDisplayName;
    int nFieldId;
    int nFormat;
};

// The layout of one dynamic quote window: the header row right of the symbol box (control
// 5227), then the grid filled column by column, R cells to a column.
struct DynQuoteLayout {
    HWND hWnd;
    int nHeaderHeight;
    int nHeaderGap;
    int nHeaderWidth;
    int nCellHeight;   // H
    int nGapX;         // GX
    int nGapY;         // GY
    int nCellWidth;    // W
    int nOriginX;      // X0
    int nOriginY;      // Y0
    int nRows;         // R, cells per column
};

// The first entry whose display name equals the name (case counts) into *ppOut: 0, else 5.
int FindDisplayItemByName(const DynQuoteField* pTable, int nCount, const DynQuoteField** ppOut, const char* pszName);
// Cell n of the grid: 0, or 6 without an out rectangle, a layout or rows.
int GetGridCellRect(int n, RECT* pOut, const DynQuoteLayout* pLayout);
// Header cell n in the window's client coordinates: 0, or 6 without an out rectangle or layout.
int GetHeaderCellRect(int n, RECT* pOut, const DynQuoteLayout* pLayout);

#endif
