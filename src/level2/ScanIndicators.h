// The scans window's indicator parameters: one 40-byte entry per scan indicator (three integer
// parameters and a fourth value), and the modal dialog that edits an entry's three parameters.
// Dependency rule: <windows.h> only.
#ifndef KD_LEVEL2_SCANINDICATORS_H
#define KD_LEVEL2_SCANINDICATORS_H

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

struct tdScanIndicatorEntry {
    int32_t anParam[3];    // 0: the three parameters
    int32_t nValue;        // 12: kept by the dialog
    uint8_t abRest[24];    // 16
};
static_assert(sizeof(tdScanIndicatorEntry) == 40, "tdScanIndicatorEntry");
static_assert(offsetof(tdScanIndicatorEntry, nValue) == 12, "tdScanIndicatorEntry.nValue");
static_assert(offsetof(tdScanIndicatorEntry, abRest) == 16, "tdScanIndicatorEntry.abRest");

// Indicator numbers 0 to kScanIndicators - 1. Built in: Bollinger bands (2 buy, 3 sell) 30, 1,
// 1; MACD (4, 5) 26, 12, 9; moving average envelopes (10, 11) 18, 10, 10; the others zero.
enum { kScanIndicators = 16 };
extern tdScanIndicatorEntry ScanIndicatorTable[kScanIndicators];
// The indicator's dialog caption ("" for the unnamed ones and numbers outside the table).
const char* ScanIndicatorCaption(int nIndicator);

// Edits the indicator's three parameters, shown as real numbers; OK stores them back truncated
// to integers and keeps the fourth value; a field that is no number within the integer range is
// refused with a beep, selected, and the dialog stays open. The dialog's end code (1 OK, 0 Cancel); -1
// for a number outside the table or a view that cannot be shown.
int ShowScanIndicatorDialog(HWND hOwner, int nIndicator);
LRESULT CALLBACK ScanIndicatorDlgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

#endif
