// The Dynamic Quote window's field catalogue: the 79 fields a trader picks from and the 5 of the
// header row, each naming where its raw value lies in the symbol's quote or extended record and
// how it becomes text (FormatDynQuoteCell). The long names are a file format (the ".dyq"
// layouts store them): compared byte for byte, leading blanks included.
// Dependency rule: includes <windows.h> and the feed's record header; no window code.
#ifndef KD_QUOTES_DYNQUOTEFIELDS_H
#define KD_QUOTES_DYNQUOTEFIELDS_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

enum { DYN_QUOTE_FIELDS = 79, DYN_QUOTE_HEADER_FIELDS = 5, DYN_VALUE_CHARS = 127 };
enum DynFieldSource { DYN_SOURCE_QUOTE = 0, DYN_SOURCE_EXTENDED = 1, DYN_SOURCE_HEADING = 2 };
enum DynColourState { DYN_COLOUR_NORMAL = 0, DYN_COLOUR_UP = 1, DYN_COLOUR_DOWN = 2 };

struct DynQuoteItem;
// Makes the cell's text itself: the source record's base, the cell, the output (at least 128
// bytes), the raw value read as a float, the symbol's price format word and its index. 0.
typedef int (*DynFieldFormatter)(const void* pBase, DynQuoteItem* pItem, char* pszOut, double dValue,
                                 uint32_t uPriceFormat, int nSymbol);

// One catalogue entry: eight 32-bit words.
struct DynQuoteField {
    const char* pszLongName;   // "  Ask"; headings "--Dividend--"
    const char* pszShortName;  // the cell's label ("Ask"); empty for headings
    int32_t nWidth;            // characters
    int32_t nSource;           // DynFieldSource
    int32_t nFormat;           // 1 to 15, 0 for headings and for values the records lack ("N/A")
    int32_t nSize;             // bytes of the raw value; characters shown for format 3
    int32_t nOffset;           // of the raw value in the source record
    DynFieldFormatter pfnFormat;
};
static_assert(sizeof(void*) != 4 || sizeof(DynQuoteField) == 32, "DynQuoteField");

struct DynColourSet {
    HBRUSH hBrush;
    COLORREF crBack;
    COLORREF crText;
};

// One cell of a window, 60 bytes, allocated zero-filled.
struct DynQuoteItem {
    uint8_t bChanged;              // 0: 1 after the value text changed, cleared by painting
    uint8_t abPad[3];
    int32_t nColourState;          // 4: DynColourState
    DynColourSet normal;           // 8
    DynColourSet up;               // 20
    DynColourSet down;             // 32
    int32_t nKind;                 // 44: 0 grid cell, 1 header cell
    const DynQuoteField* pField;   // 48
    char* pszValue;                // 52: heap copy, null before the first refresh
    char* pszLabel;                // 56: heap copy of the short name from the first refresh
};
static_assert(sizeof(void*) != 4 || sizeof(DynQuoteItem) == 60, "DynQuoteItem");
static_assert(sizeof(void*) != 4 || offsetof(DynQuoteItem, nColourState) == 4, "DynQuoteItem.nColourState");
static_assert(sizeof(void*) != 4 || offsetof(DynQuoteItem, up) == 20, "DynQuoteItem.up");
static_assert(sizeof(void*) != 4 || offsetof(DynQuoteItem, down) == 32, "DynQuoteItem.down");
static_assert(sizeof(void*) != 4 || offsetof(DynQuoteItem, nKind) == 44, "DynQuoteItem.nKind");
static_assert(sizeof(void*) != 4 || offsetof(DynQuoteItem, pField) == 48, "DynQuoteItem.pField");
static_assert(sizeof(void*) != 4 || offsetof(DynQuoteItem, pszLabel) == 56, "DynQuoteItem.pszLabel");

// The geometry of one window: the header row right of the Symbol control (5227), then the grid
// filled column by column, nRows cells to a column. The toolkit's cell rectangles read it.
struct DynQuoteLayout {
    HWND hWnd;
    int nHeaderHeight;
    int nHeaderGap;
    int nHeaderWidth;  // pixels
    int nCellHeight;   // H
    int nGapX;         // GX, between columns
    int nGapY;         // GY, between rows
    int nCellWidth;    // W, pixels
    int nOriginX;      // X0, the left margin
    int nOriginY;      // Y0, the top margin
    int nRows;         // R, cells per column
};

extern const DynQuoteField DynQuoteFields[DYN_QUOTE_FIELDS];
extern const DynQuoteField DynQuoteHeaderFields[DYN_QUOTE_HEADER_FIELDS];

// The catalogue entry of a long name (exact, case-sensitive, first in table order): 0 and the
// entry in *ppOut, or 5 with *ppOut unchanged.
int FindDynQuoteField(const char* pszLongName, const DynQuoteField** ppOut);
// Refreshes the cell from the symbol's records: the label on the first refresh, the value text
// (marked changed only when it differs). Headings are never refreshed. Returns 0.
int FormatDynQuoteCell(DynQuoteItem* pItem, int nSymbol);
// Refreshes every cell of a window after a quote update of its symbol: the cells marked changed.
int RefreshDynQuoteCells(DynQuoteItem* const* ppItems, int nCount, int nSymbol);
// The text the field's format code makes of the raw value at p (at most 127 characters).
void FormatDynFieldValue(const DynQuoteField& f, const void* p, const char* pszSymbol, int nSymbol, char* pszOut);
// Frees the cell's two texts.
void FreeDynQuoteItemTexts(DynQuoteItem* pItem);

int FormatPriceField(const void* pBase, DynQuoteItem* pItem, char* pszOut, double dValue, uint32_t uPriceFormat, int nSymbol);
int FormatWholeNumberField(const void* pBase, DynQuoteItem* pItem, char* pszOut, double dValue, uint32_t uPriceFormat, int nSymbol);
int FormatPriceEarnings(const void* pBase, DynQuoteItem* pItem, char* pszOut, double dValue, uint32_t uPriceFormat, int nSymbol);
int FormatChangeField(const void* pBase, DynQuoteItem* pItem, char* pszOut, double dValue, uint32_t uPriceFormat, int nSymbol);

#endif
