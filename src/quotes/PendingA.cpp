// Temporary definitions of the other quote page parts that the page window calls, so that this
// branch links and its tests run; they go when those parts are merged.
#include "quotes/QuotePage.h"

#include "WinTbl.h"

// ---- rows ----
void ResolveQuotePageColumns(tdWinTableRec*) {}
int HandleQuotePageLinkCommand(HWND, int, const char*) { return -1; }

// ---- settings and colours ----
void WriteQuotePageSettings(HWND, const char*, bool) {}
int ApplyQuotePageColors(HWND, const tdViewParamsRec*) { return 0; }
void ShowQuotePageColors(HWND) {}
void ResetQuotePageDefaults(HWND, bool) {}

// ---- table events ----
// The table's popup-menu choice goes to the page's commands.
int HandleQuotePageTableNotify(HWND hTable, int nNotification) {
    if (nNotification != WTN_MENUCOMMAND) return 0;
    int nId = WtTakeMenuCommand(WtFromWindow(hTable));
    return nId > 0 ? HandleQuotePageCommand(hTable, nId) : 0;
}
void ResubscribeQuotePage(HWND, bool) {}
void UpdateQuotePagePositions(HWND, int, const char*) {}
void ReplaceEventRowSymbol(HWND, const char*) {}

// ---- fundamentals ----
void LoadDynHeaderSelection(HWND, HWND, int) {}
void SetDynHeaderColumns(HWND, HWND, bool) {}
void ClearQuotePageSisState(HWND) {}
void OnQuotePageSisData(HWND, WPARAM, LPARAM) {}
void ShowFundamentalSetup(HWND) {}
