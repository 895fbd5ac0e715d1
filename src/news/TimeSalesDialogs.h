// Time and Sales set-up: "Setup Show Conditions" (view 5782) and "Setup Start/End Times" (view
// 6614), and the command link's SETSHOWCOND (52) and SETSTARTEND (53) that set the same values.
// Dependency rule: as TimeSalesRecords.h, and the view kit.
#ifndef KD_NEWS_TIMESALESDIALOGS_H
#define KD_NEWS_TIMESALESDIALOGS_H

#include <windows.h>

#include <stddef.h>

#include "toolkit/GwUtil.h"
#include "news/TimeSalesRecords.h"

enum {
    IDD_TS_SHOW_CONDITIONS = 5782, IDC_SC_TRADES = 5775, IDC_SC_BBO = 5776, IDC_SC_SPECIAL = 5783,
    IDC_SC_BIDASK = 5784, IDC_SC_TRADE_100S = 6072, IDC_SC_BBO_100S = 6073, IDC_SC_MM_100S = 6074,
    IDC_SC_ALL_MM = 5777, IDC_SC_SELECTED_MM = 5778, IDC_SC_MMID = 5780, IDC_SC_NO_MM = 5779,
    IDD_TS_START_END = 6614, IDC_SE_NOW = 6615, IDC_SE_AT = 6616, IDC_SE_START = 6617, IDC_SE_ENTRIES = 6620,
    IDC_SE_DATE = 6622, IDC_SE_END = 6626
};
enum { TS_MM_FILTER_BYTES = 80 };

// The show conditions of a window's parameters and its market-maker filter, edited in view 5782:
// the kit's end code (1 OK, 0 Cancel or when the view cannot be shown).
int ShowConditionsDialog(HWND hOwner, tdViewParamsRec* pParams, char* pszMmFilter, size_t cbFilter);
// The program-wide request block edited in view 6614: 1 OK, 2 Cancel, 0 when it cannot be shown.
int ShowStartEndTimesDialog(HWND hOwner);

// The market-maker id as typed becomes the filter: a venue name (more than 4 characters, at most
// 10 kept) with a capital first letter, an id in capitals.
void NormalizeMarketMakerFilter(char* psz);
// A start time "hh:mm": digits and one colon, hours 0-23, minutes 0-59.
bool IsValidClockText(const char* psz);
bool IsDigitsOnly(const char* psz);

// SETSHOWCOND's parameters into the window's show conditions and filter (an empty text changes
// nothing).
void ApplyShowConditionsCommand(const char* pszArgs, tdViewParamsRec* pParams, char* pszMmFilter, size_t cbFilter);
// SETSTARTEND's parameters into the program-wide request block; false for an empty text.
bool ApplyStartEndCommand(const char* pszArgs, tdTimeSalesRequestRec* pRequest);

#endif
