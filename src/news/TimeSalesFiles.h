// Time and Sales settings: the program-wide parameter and request blocks, the colour schemes, a
// window's ".tos" record file and the table settings files of its two tables.
// Dependency rule: as TimeSalesRecords.h, and the table control.
#ifndef KD_NEWS_TIMESALESFILES_H
#define KD_NEWS_TIMESALESFILES_H

#include <windows.h>

#include <stddef.h>

#include <string>

#include "news/TimeSalesRecords.h"

struct tdWinTableRec;

// ---- the program-wide blocks ----
// The parameters new windows start with (every window that loads or edits its parameters makes
// them these), the built-in ones "Restore System Defaults" brings back, and the request block new
// windows start with (entries back 10). Without blocks handed over by start-up, the module's own
// built-in ones serve.
tdViewParamsRec* TimeSalesGlobalParams();
const tdViewParamsRec* TimeSalesSystemParams();
tdTimeSalesRequestRec* TimeSalesGlobalRequest();
// Start-up's blocks (the kind's block and its built-in copy). Their size-in-100s switches are
// switched off: the start-up fill leaves other values there, and a new window shows whole sizes.
void SetTimeSalesParamBlocks(tdViewParamsRec* pGlobal, tdViewParamsRec* pSystem);
// The built-in parameters: font, show conditions and the 13 colour pairs.
void BuildTimeSalesDefaultParams(tdViewParamsRec* p);

// ---- colour schemes ----
enum { TS_SCHEME_BASIC = 1, TS_SCHEME_EXTENDED = 2 };
// Pair i (0-12) of a scheme: text and background.
COLORREF TimeSalesSchemeText(int nScheme, int i);
COLORREF TimeSalesSchemeBack(int nScheme, int i);
// The scheme's 13 pairs into the block's colour words.
void CopyColorScheme(tdViewParamsRec* p, int nScheme);

// ---- the window's record file ----
// "%08X.tos" of a window handle, "tsdefalt.tos" for 0.
std::string TimeSalesParamsFileName(unsigned uHandle);
// What LoadTimeSalesParams found.
enum { TS_LOAD_NONE = 0, TS_LOAD_GLOBAL = 1, TS_LOAD_RECORD = 2 };
// The blocks of the record file of a saved handle (0: the defaults file): its record when it is
// 1,412 bytes long, the global blocks for another length, "tsdefalt.tos" when the window has
// none (or one that is no store), and only the global parameters when neither has one. A window's
// file is read once and deleted, whatever it held; "tsdefalt.tos" is kept. A file is never made
// by reading.
int LoadTimeSalesParams(unsigned uSavedHandle, tdViewParamsRec* pParams, tdTimeSalesRequestRec* pRequest);
// The record file of a window (0: the defaults file) written whole under a temporary name and put
// in place; the parameters' word at 2 becomes 788. False when it could not be written.
bool SaveTimeSalesParams(unsigned uHandle, tdViewParamsRec* pParams, const tdTimeSalesRequestRec* pRequest);

// ---- table settings files ----
// The symbol's table settings file "<symbol>.TS", or "" for a symbol that cannot name a file.
std::string TimeSalesSymbolTableFile(const char* pszEntered);
// A table's settings from the file (or "tsdefalt.TS" when it is missing or unreadable), then its
// freeze corner box on, the preference flag 0x80 off and red column headers. The last load's
// result; -1 without a table.
int LoadTimeSalesTableSettings(tdWinTableRec* t, const char* pszFile);
// At a window's start: both tables from the symbol's file (read once and deleted) or
// "tsales.ts"; an older table layout in the file is converted in place first.
void LoadTimeSalesSettings(tdWinTableRec* pLive, tdWinTableRec* pHistory, const char* pszEntered);
// Column headers of both tables red (after a load or a scheme).
void SetTimeSalesHeaderColors(tdWinTableRec* t);

#endif
