// The Market Watch window (view 5754, kind 150): seven watched symbols, each under a name the
// trader gives it, with last price, change, percent change and change in basis points coloured
// by the sign of the change; its table, names, colours and position kept in files of the
// installation directory; "Market Watch Setup" (view 6668) edits the symbols and names.
// Dependency rule: <windows.h>, the table control, toolkit, feed and quotes headers; frame
// services through the toolkit host.
#ifndef KD_QUOTES_MARKETWATCH_H
#define KD_QUOTES_MARKETWATCH_H

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

#include <string>

#include "toolkit/ViewRecords.h"

struct tdWinTableRec;

enum {
    kMarketWatchView = 5754, kMarketWatchSetupView = 6668, kMarketWatchType = 150,
    IDC_MW_TABLE = 6124, IDC_MW_NAME0 = 6652, IDC_MW_SYMBOL0 = 6659,
    kMarketWatchRows = 7, kMarketWatchNameChars = 15, kMarketWatchSymbolChars = 31,
    // Commands of the table's popup menu and the frame's menu.
    CMD_MW_RESET = 5013, CMD_MW_BASIC = 5905, CMD_MW_EXTENDED = 5906, CMD_MW_EDIT = 6125,
    CMD_MW_SETUP = 6669, CMD_MW_SHOWMENU = 6861, CMD_MW_COLUMNS = 10900, CMD_MW_PREFS = 10399,
    CMD_MW_LOOKUP = 5089, CMD_MW_PRINT = 5303, CMD_MW_EXIT = 6008,
    // Private messages: colours and subscriptions, the colour mode, the records freed, a font
    // from the control bar, the layout save, the print dialog's answer.
    UM_MW_LOAD = 5010, UM_MW_FREE = 5011, UM_MW_COLORMODE = 5044, UM_MW_SETFONT = 5053,
    UM_MW_SAVESTATE = 5096, UM_MW_PRINTVIEW = 5856,
};

// A row of the table "MARKETWATCHTBL": the columns' data in their order.
struct MarketWatchRow {
    char szSymbol[32];     // 0, field 16052
    char szWatch[16];      // 32, field 1126
    float fLastPrice;      // 48, field 16012
    float fChange;         // 52, field 16268
    float fSortValue;      // 56, field 1127
    int32_t nQBIndex;      // 60, field 1128: the symbol's index in the quote table
    float fVolume;         // 64, field 16088
    float fChangePercent;  // 68, field 16701
    float fBPSChange;      // 72, field 1129
};
static_assert(sizeof(MarketWatchRow) == 76, "MarketWatchRow");
static_assert(offsetof(MarketWatchRow, szWatch) == 32, "MarketWatchRow.szWatch");
static_assert(offsetof(MarketWatchRow, fLastPrice) == 48, "MarketWatchRow.fLastPrice");
static_assert(offsetof(MarketWatchRow, nQBIndex) == 60, "MarketWatchRow.nQBIndex");
static_assert(offsetof(MarketWatchRow, fBPSChange) == 72, "MarketWatchRow.fBPSChange");

// The view's long data: the seven names and symbols the set-up edits and the subscriptions use.
struct MarketWatchBlock {
    char aszWatch[kMarketWatchRows][16];    // 0: row i at 16 x i
    char aszSymbol[kMarketWatchRows][32];   // 112: row i at 112 + 32 x i
    BYTE abReserved[308];                   // 336
};
static_assert(sizeof(MarketWatchBlock) == 644, "MarketWatchBlock");
static_assert(offsetof(MarketWatchBlock, aszSymbol) == 112, "MarketWatchBlock.aszSymbol");

// The number that names the per-window files of the next window: 0 at start, then the window
// of the Market Watch whose symbols were last set up.
extern uint32_t MarketWatchId;

// ---- The colour block ----
// The built-in values (entries 0-6 on 0xDF726A, 7 green, 8 red, 9 white on black; "MS Sans
// Serif" -10 bold; extended colours).
void MarketWatchBuiltInParams(tdViewParamsRec* p);
// The block new windows start from: the built-in values until a window opens, then the block of
// the window opened last.
tdViewParamsRec* MarketWatchDefaultParams();
// "MWCurrent.mw" (read, then deleted), else "%08x.mw" of a non-zero id, else the default block.
void LoadMarketWatchParams(tdViewParamsRec* p, uint32_t nId);
bool SaveMarketWatchParams(const tdViewParamsRec& p, uint32_t nId);
inline bool MarketWatchBasic(const tdViewParamsRec& p) { return p.aOptA[0] == 1; }

// ---- Rows and colours ----
struct MarketWatchChange {
    float fChange, fPercent, fBps;
};
// Change against the previous close, percent of it (0 when the previous close is 0), and basis
// points (percent x 100).
MarketWatchChange ComputeMarketWatchChange(float fLast, float fPrevious);
// The row of the table takes the symbol's quote when its last price moved; its colour index
// follows the change's sign either way. 7 without table or block, else 0.
int UpdateMarketWatchRow(tdWinTableRec* t, int nRow, int nIndex, const tdViewParamsRec* p);
// Colour index 0 white on 0xEE677A, 1 and 2 entries 7 and 8, 3 and 4 entries 4 and 5.
void SetMarketWatchColors(tdWinTableRec* t, const tdViewParamsRec& p);
// The block's colour mode applied: entries 1-3 from 7-9 (basic) or 4-6 (extended), the header,
// colour index 0, and every row's index by the sign of its change.
void ApplyMarketWatchColorMode(tdWinTableRec* t, tdViewParamsRec* p);
int MarketWatchRowColor(float fChange, bool bBasic);

// ---- Files ----
// "%08x" of the id with the extension (".def", ".cfg", ".mw").
std::string MarketWatchFileName(uint32_t nId, const char* pszExtension);
// The table's settings file and its names section: "mwcurrent.def" when bCurrent, else
// "%08x.def" of a non-zero id (then "mwcurrent.def" goes), else "mwdefault.def". False when
// nothing was written.
bool SaveMarketWatchTable(tdWinTableRec* t, uint32_t nId, bool bCurrent);
// The table from "mwcurrent.def", "%08x.def" of a non-zero id or "mwdefault.def" (read files
// other than "mwdefault.def" deleted), else from a layout file, else reset. With pPosition
// (a layout restore) "mwcurrent.cfg" gives the window's position when "mwcurrent.def" is read.
// The block's font takes the table's. The table's row count.
int LoadMarketWatchTable(tdWinTableRec* t, uint32_t nId, tdViewSettingsRec* pPosition, tdViewParamsRec* p);
// "%08x.cfg" of the id, else "mwdefault.cfg", as a table layout; true when read.
bool LoadMarketWatchCfg(tdWinTableRec* t, uint32_t nId);
// The table from its column resource with the window's options, decimals and font.
void ResetMarketWatchLayout(tdWinTableRec* t, tdViewParamsRec* p);
// The names section: "[Symbol Name]", a line per row in display order, an empty line.
bool WriteMarketWatchNames(tdWinTableRec* t, FILE* f);
// The watch names after the "[Symbol Name]" line, each trimmed and cut to 15 characters, into
// the readable rows in physical order. The names taken.
int ReadMarketWatchNames(tdWinTableRec* t, const char* pszFile);
// The "[Market Watch]" section's position into the settings record; the file is deleted.
bool LoadMarketWatchPosition(tdViewSettingsRec* s, const char* pszFile);
bool WriteMarketWatchPosition(const char* pszFile, int x, int y, int cx, int cy);

// ---- The window ----
HWND OpenMarketWatch(HWND hOwner);
LRESULT CALLBACK MarketWatchProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// "Market Watch Setup" on the block: its end code (1 OK), -1 without block, 0 when not shown.
int OpenMarketWatchSetup(HWND hOwner, MarketWatchBlock* pBlock);
int __cdecl MarketWatchQuoteCallback(intptr_t nUser, int nKey, int nRow, int nIndex);
// The window's block and colours, for its owner and tests (null for another window).
MarketWatchBlock* MarketWatchBlockOf(HWND hWnd);
tdViewParamsRec* MarketWatchParamsOf(HWND hWnd);

#endif
