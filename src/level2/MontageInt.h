// The montage control's state: the container, its panes and the option and time-and-sales rows.
// Shared by the montage's own files and its tests only.
// Dependency rule: as Montage.h.
#ifndef KD_LEVEL2_MONTAGEINT_H
#define KD_LEVEL2_MONTAGEINT_H

#include <stddef.h>
#include <stdint.h>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "level2/Montage.h"

// A composite option row: one option exchange, or the underlying's root row (MMID empty).
struct MontageOptionRow {
    char Exch[32];
    float Bid;
    float Ask;
    int32_t bSize;
    int32_t aSize;
    double Volume;
    float Last;
    int32_t Trades;
    int32_t Lastsize;
    char Region[4];
    char MMID[16];
};
static_assert(sizeof(MontageOptionRow) == 88, "option row is 88 bytes");
static_assert(offsetof(MontageOptionRow, Bid) == 32, "Bid");
static_assert(offsetof(MontageOptionRow, Ask) == 36, "Ask");
static_assert(offsetof(MontageOptionRow, bSize) == 40, "bSize");
static_assert(offsetof(MontageOptionRow, aSize) == 44, "aSize");
static_assert(offsetof(MontageOptionRow, Volume) == 48, "Volume");
static_assert(offsetof(MontageOptionRow, Last) == 56, "Last");
static_assert(offsetof(MontageOptionRow, Trades) == 60, "Trades");
static_assert(offsetof(MontageOptionRow, Lastsize) == 64, "Lastsize");
static_assert(offsetof(MontageOptionRow, Region) == 68, "Region");
static_assert(offsetof(MontageOptionRow, MMID) == 72, "MMID");

// A time-and-sales row: a print's text or a minute separator.
struct MontageTSalesRow {
    char szPrice[32];
};
static_assert(sizeof(MontageTSalesRow) == 32, "time-and-sales row is 32 bytes");

// The row's own bytes of dwLocals.
inline uint8_t RowColorOf(const Level2Entry& r) { return (uint8_t)(r.dwLocals & 0xFF); }
inline uint8_t RowDivisorOf(const Level2Entry& r) { return (uint8_t)(r.dwLocals >> 8); }
inline uint8_t RowTierOf(const Level2Entry& r) { return (uint8_t)(r.dwLocals >> 16); }
inline uint8_t RowTwoDecOf(const Level2Entry& r) { return (uint8_t)(r.dwLocals >> 24); }
inline void SetRowLocal(Level2Entry& r, int nByte, uint8_t v) {
    r.dwLocals = (r.dwLocals & ~(0xFFu << (8 * nByte))) | ((uint32_t)v << (8 * nByte));
}

enum { PANE_RETIER = 0x1, PANE_RECOLOR = 0x2, PANE_SUMMARY = 0x4, PANE_SUMMARYPLACED = 0x8 };
enum { MONTAGE_SCHEMES = 5 }; // Current, Basic, Default, Extended, Classic
enum { SCHEME_CURRENT = 0, SCHEME_BASIC = 1, SCHEME_DEFAULT = 2, SCHEME_EXTENDED = 3, SCHEME_CLASSIC = 4 };

struct CLvl2MontagePane {
    CLvl2Montage* pContainer;
    tdWtColorIndexRec* apSchemes[MONTAGE_SCHEMES]; // kMontageColors entries each
    int nSchemeSize;
    HWND hTable;
    tdWinTableRec* pTable;
    Level2Entry summary;     // "COMP"
    HWND hHeatMap;           // bid and ask panes only
    int nLastMinute;
    char cKind;              // 'B', 'A', 'T' or 'O'
    float fHeaderPrice;
    int nPriceColumn;        // -2 until looked up
    char szHeaderText[32];
    uint8_t bFlags;          // PANE_*
    int nLastColor;          // time and sales: the previous print's colour (starts 40)
    // Tier thresholds: half a tick either side, for the price display code they were made for.
    uint32_t uTickCode;
    float fUpper, fLower;
};

struct CLvl2Montage {
    HWND hWnd;
    int nTop, nWidth, nHeight;
    HWND hHorzBar, hVertBar;
    int nRowHeight;
    int nOptionRows;
    CLvl2MontagePane* pBid;
    CLvl2MontagePane* pAsk;
    CLvl2MontagePane* pTSales;
    CLvl2MontagePane* pOption;
    tdWinTableRec* pOptionTable;
    int nSymbol;
    int nRootSymbol;
    int nHighlightMode;
    int nTopTiers;
    MontageOwnerFn pfnOwner;
    void* pOwner;
    char* pszExclude;
    char* pszHighlight;
    char* pszInclude;
    RECT rcHorzBar, rcVertBar;
    int nHorzSplitter;
    int nVertSplitter;
    COLORREF aLevelColors[7][2]; // text, background
    uint32_t dwDisplay;
    uint8_t bState;              // MST_*
    uint8_t bSize, bMode, bQuote;
    uint8_t abMask[4];
    uint8_t bQuoteKinds;
    bool bFirstLayout;           // the option area's height is still to be set from its rows
    char szSettingsName[64];
    Level2MontageFiles* pFiles;  // made on first use (MontageSettingsFiles)
};
enum : uint8_t { MST_FAILED = 0x1, MST_COMPOSITE = 0x2, MST_LAYOUT = 0x10 };

inline uint32_t MontageMask(const CLvl2Montage* m) {
    return (uint32_t)m->abMask[0] | (uint32_t)m->abMask[1] << 8 | (uint32_t)m->abMask[2] << 16 |
           (uint32_t)m->abMask[3] << 24;
}
inline bool MontageComposite(const CLvl2Montage* m) { return (m->bState & MST_COMPOSITE) != 0; }

// Montage.cpp
void MontagePaneLayoutAll(CLvl2Montage* m);
void MontagePaneSetFixedOptions(CLvl2MontagePane* p);
// The montage's window classes: double clicks, redrawn on resizing, 4 extra bytes, button face.
bool RegisterMontageWindowClass(HINSTANCE hInst, const char* pszClass, WNDPROC pfnProc);
void MontagePaneLoadScheme(CLvl2MontagePane* p, int nScheme);
// MontageRows.cpp
// The symbol's price display code (the feed's format, else its records' price code).
uint32_t MontagePriceCode(int nSymbol);
int MontagePaneAssignTier(CLvl2MontagePane* p, const Level2Entry* pRow, int nPosition);
int MontagePaneDeleteRow(CLvl2MontagePane* p, int nPosition);
int MontageUpdateOptionRow(CLvl2MontagePane* p, const Level2Entry* pQuote);
int MontagePaneRowCount(CLvl2MontagePane* p);
bool MontagePaneReadRow(CLvl2MontagePane* p, int nPosition, void* pRow);
// MontageHeatMap.cpp
void HeatMapPaint(CLvl2MontagePane* p, HDC hdc);
void ShowHeatMapMenu(CLvl2MontagePane* p, HWND hHeatMap);

#endif
