// The Level II montage control (window class "CLvl2Montage"): one symbol's Level 2 book in a bid,
// an ask, a time-and-sales and a composite option pane (table controls), two splitter bars and
// a heat map strip over the bid and ask panes. It is fed by the feed's Level 2 watcher and never
// sends anything to a server; what a row click does is its owner's business (the owner callback).
// Dependency rule: includes <windows.h>, the table control, feed and toolkit headers; never the
// Level II window's own headers (the window includes this one).
#ifndef KD_LEVEL2_MONTAGE_H
#define KD_LEVEL2_MONTAGE_H

#include <windows.h>
#include <stdint.h>

struct tdWinTableRec;
struct Level2Entry;
struct tdLevel2Options;
struct CLvl2Montage;
struct CLvl2MontagePane;
class Level2MontageFiles;

#define LVL2MONTAGE_CLASS "CLvl2Montage"
#define LVL2HEATMAP_CLASS "Lvl2HeatMap"

// Pane kinds, which are also the panes' control ids inside the montage window (the Level II
// window finds a clicked table by these ids).
enum {
    MONTAGE_PANE_ASK = 'A',    // 65
    MONTAGE_PANE_BID = 'B',    // 66
    MONTAGE_PANE_OPTION = 'O', // 79
    MONTAGE_PANE_TSALES = 'T', // 84
};

// The two splitter bars' control ids; a dragged bar sends WM_SIZE with its id as wParam.
enum { IDC_MONTAGE_HBAR = 14241, IDC_MONTAGE_VBAR = 14242 };

// Message 1027: marks a layout pending; wParam 16 also sets the display flags to lParam.
enum { UM_MONTAGE_SETFLAGS = WM_USER + 3 };

// Display flags.
enum : uint32_t {
    MDF_ALTNAMES = 0x1,
    MDF_ACCOUNTS = 0x10,
    MDF_VOLCOMMA = 0x20,
    MDF_HEATMAP = 0x40,
    MDF_BIDASK = 0x80,
    MDF_OPTCOMPOSITE = 0x200,
    MDF_OPTROOT = 0x400,
    MDF_OPTPANE = 0x800,
    MDF_TSALES = 0x8000,
    MDF_REGIONSET = 0x10000,      // with any of MDF_REGIONS: show the control, else hide it
    MDF_REGIONS = 0x1AE0000,
    MDF_HIDDEN = 0x4000000,
};

// Size byte bits.
enum : uint8_t {
    MSZ_ECN2DEC = 0x80, MSZ_MYORDER100 = 0x40, MSZ_ECN100 = 0x20, MSZ_REGION100 = 0x10,
    MSZ_BOOKSPOST = 0x04, MSZ_BOOKSPRE = 0x02, MSZ_ALWAYSMINE = 0x01,
};
// Mode byte bits.
enum : uint8_t {
    MMD_INCLUDE = 0x40, MMD_PIVOT = 0x20, MMD_ENTIRE = 0x10, MMD_BESTHEADER = 0x04,
    MMD_SPECIALINSTALL = 0x02, MMD_EXCLUDE = 0x01,
};
// Quote byte bits.
enum : uint8_t { MQB_MM2DEC = 0x01 };
// Exclusion mask bits (the four mask bytes as one little-endian word, tested against iFlags).
enum : uint32_t {
    MMASK_OWNHIDDEN = 0x10, MMASK_LOWERCASE = 0x20, MMASK_MMS = 0x08,
    MMASK_NYSERT = 0x8000, MMASK_NASDAQ = 0x0800, MMASK_OPT304 = 0x0200, MMASK_ARCA = 0x0100,
    MMASK_BTRD = 0x040000,
};
// Quote kind flags.
enum : uint8_t { MQK_EQUITYOPTION = 0x01, MQK_LEVEL1 = 0x02, MQK_NOORDERENTRY = 0x04, MQK_SYMBOLINPUT = 0x08 };

// Owner callback codes.
enum {
    MONTAGE_NOTIFY_LEVEL1 = 1025, // a Level 1 update (record: the montage) or a root quote update
    MONTAGE_NOTIFY_RECORD = 1026, // a Level 2 record of another kind (record: the feed's record)
    MONTAGE_NOTIFY_QUOTE = 1028,  // a maker quote applied or removed (record: the 96-byte quote)
};
typedef int (*MontageOwnerFn)(void* pOwner, int nCode, int nSymbol, void* pRecord);
// A table notification of a pane, passed to the owner with code WM_COMMAND or WM_NOTIFY and this
// record: what the table's parent would have received (window: the montage).
struct MontageTableNote {
    HWND hWnd;
    UINT uMsg;
    WPARAM wParam;
    LPARAM lParam;
};

// Colour scheme ids (also the "Colors" menu's command ids).
enum {
    MONTAGE_SCHEME_CURRENT = 1, MONTAGE_SCHEME_BASIC = 5905, MONTAGE_SCHEME_EXTENDED = 5906,
    MONTAGE_SCHEME_CLASSIC = 5939, MONTAGE_SCHEME_DEFAULT = 14480,
};
// Heat map menu commands.
enum { IDM_HEATMAP_TOP5 = 6113, IDM_HEATMAP_ENTIRE = 6114, IDM_HEATMAP_PIVOT = 6115 };

// Number of colour entries the montage defines per table.
const int kMontageColors = 51;

// ---- window classes ----
void RegisterLvl2MontageClass(HINSTANCE hInst);
void RegisterLvl2HeatMapClass(HINSTANCE hInst);
LRESULT CALLBACK Lvl2MontageWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK Lvl2HeatMapWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
CLvl2Montage* MontageFromWindow(HWND hMontage);

// ---- the container (every call does nothing when creation failed or the pointer is null) ----
// 0 bid, 1 ask, other: time and sales.
tdWinTableRec* GetMontagePaneTable(CLvl2Montage* pMontage, int nWhich);
tdWinTableRec* GetMontageOptionTable(CLvl2Montage* pMontage);
CLvl2MontagePane* GetMontagePane(CLvl2Montage* pMontage, int nKind); // by MONTAGE_PANE_*
void MontageSetSymbol(CLvl2Montage* pMontage, int nSymbol);
int MontageGetSymbol(CLvl2Montage* pMontage);
void MontageClear(CLvl2Montage* pMontage);
int MontageSetHighlightMode(CLvl2Montage* pMontage, int nMode);
int MontageFindRow(CLvl2Montage* pMontage, Level2Entry* pRecord);
void MontageSetTopTiers(CLvl2Montage* pMontage, int nCount, int nSide);
void MontageSetRowPriceFormat(CLvl2MontagePane* pPane, int nSymbol);
void MontageSetColorScheme(CLvl2Montage* pMontage, int nScheme, const LOGFONTA* pFont);
void MontageSetSchemeColor(CLvl2Montage* pMontage, COLORREF clrBack, COLORREF clrText, int nEntry);
void MontageSetMyOrderColor(CLvl2Montage* pMontage, COLORREF clrBack, COLORREF clrText);
int MontageSetFilterList(CLvl2Montage* pMontage, int nList, const char* pszText);
void MontageSetDisplayFlags(CLvl2Montage* pMontage, uint32_t dwFlags);
uint32_t MontageGetDisplayFlags(CLvl2Montage* pMontage);
void MontageSetFlags(CLvl2Montage* pMontage, int nCode, uint32_t dwFlags);
void MontageApplyPrefs(CLvl2Montage* pMontage, const tdLevel2Options* pOptions);
void MontageCopyTableSettings(CLvl2Montage* pMontage, tdWinTableRec* pSource);
void MontageDeleteAllMakers(CLvl2Montage* pMontage);
void MontageRefreshAll(CLvl2Montage* pMontage);
void MontageLayout(CLvl2Montage* pMontage, int nReason);
void MontageHeatMapCommand(CLvl2Montage* pMontage, int nCommand);
int MontagePaneKindOfTable(CLvl2Montage* pMontage, tdWinTableRec* pTable);
bool MontageIsQuoteHidden(CLvl2Montage* pMontage, const Level2Entry* pQuote);
int MontageNotifyOwner(CLvl2Montage* pMontage, int nCode, int nSymbol, void* pRecord);
void MontageSetOwner(CLvl2Montage* pMontage, MontageOwnerFn pfn, void* pOwner);
// Adds the montage's items to a montage table's popup menu (bShowHideMenu: the program's
// show/hide-menu option).
void BuildMontageTableMenu(CLvl2Montage* pMontage, tdWinTableRec* pTable, bool bShowHideMenu);

// The option bytes the Level II window and the ".L2" files read and set directly.
struct MontageOptionBytes {
    uint8_t size;
    uint8_t mode;
    uint8_t quote;
    uint8_t mask[4];
    uint8_t quoteKinds;
};
MontageOptionBytes MontageGetOptionBytes(CLvl2Montage* pMontage);
void MontageSetOptionBytes(CLvl2Montage* pMontage, const MontageOptionBytes& bytes);
// Splitters: the option area's height (-1 until set) and the time-and-sales width.
void MontageGetSplitters(CLvl2Montage* pMontage, int* pnHorizontal, int* pnVertical);
void MontageSetSplitters(CLvl2Montage* pMontage, int nHorizontal, int nVertical);
// The name given to the last settings load (at most 63 characters).
const char* MontageGetSettingsName(CLvl2Montage* pMontage);
void MontageSetSettingsName(CLvl2Montage* pMontage, const char* pszName);
// The montage as the ".L2" settings files read and set it (owned by the montage).
Level2MontageFiles* MontageSettingsFiles(CLvl2Montage* pMontage);

// ---- rows (the feed's Level 2 records into rows, tiers and colours) ----
int MontageLevel2Callback(intptr_t nUser, int nEvent, int nKey1, int nKey2);
int MontageRootQuoteUpdate(intptr_t nUser, int nEvent, int nKey1, int nKey2);
int MontagePaneApplyQuote(CLvl2MontagePane* pPane, const Level2Entry* pQuote);
int MontagePaneRemoveQuote(CLvl2MontagePane* pPane, const Level2Entry* pQuote);
int MontagePaneFindMaker(CLvl2MontagePane* pPane, const Level2Entry* pQuote);
int MontagePaneFindInsertPos(CLvl2MontagePane* pPane, const Level2Entry* pQuote);
void MontagePaneColorTiers(CLvl2MontagePane* pPane);
int MontagePaneRowColor(CLvl2MontagePane* pPane, const Level2Entry* pRow);
void MontagePaneUpdateSummary(CLvl2MontagePane* pPane);
void MontagePaneRefresh(CLvl2MontagePane* pPane);
void MontagePaneClear(CLvl2MontagePane* pPane);
int MontageLotDivisor(CLvl2MontagePane* pPane, const Level2Entry* pRow);
bool IsInCommaList(const char* pszList, const char* pszName);
int TimeSalesPaneAddPrint(CLvl2MontagePane* pPane);
void MontagePaneDeleteMakers(CLvl2MontagePane* pPane);
void MontagePaneDeleteMaker(CLvl2MontagePane* pPane, int nDisplayRow);
// The last time-and-sales colour of a pane (40 until a print sets one).
int TimeSalesPaneLastColor(CLvl2MontagePane* pPane);

// ---- colour schemes ----
// The Classic table (51 entries), built once per process.
const struct tdWtColorIndexRec* GetMontageColorTable();
// Fills 51 entries of a scheme (MONTAGE_SCHEME_*); false for an unknown id.
bool GetMontageScheme(int nScheme, struct tdWtColorIndexRec* pOut);

#endif
