// The historic volatility of a symbol for the option windows: its stored daily closes through
// the historic volatility study.
// Dependency rule: <windows.h> only.
#ifndef KD_OPTIONS_OPTIONHISTVOL_H
#define KD_OPTIONS_OPTIONHISTVOL_H

#include <windows.h>

// The symbol's historic volatility in percent over nPeriod daily bars of its stored history
// (the daily history suffix appended unless the name has it), or -1 without enough history.
// hWnd is the asking window (the study does not use it).
float CalcHistoricVolatility(HWND hWnd, int nPeriod, const char* pszSymbol);

#endif
