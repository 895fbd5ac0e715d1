// Temporary: the least forms of the chart menu, commands, hot keys and period names, and of the
// Chart Options dialog, until the menu and hot-key work lands. Commands go to the frame's window
// commands first; the command link's symbol (5994) and "&Replace Chart" (5082) are taken.
#include <stdio.h>
#include <string.h>

#include "charts/ChartWindow.h"
#include "toolkit/ToolkitHost.h"

int ChartMenu(HWND, UINT, WPARAM, LPARAM) { return 0; }

int ChartCommand(HWND hControl, UINT, WPARAM wParam, LPARAM lParam) {
    if (!ChartWindowOf(hControl)) return -1;
    HWND hView = ChartViewOf(hControl);
    if (g_Host.pfnHandleWindowCommand && g_Host.pfnHandleWindowCommand(hView, wParam, lParam)) return 0;
    switch (LOWORD(wParam)) {
    case 5994: return lParam ? SetChartSymbolFromLink(hControl, reinterpret_cast<const char*>(lParam)) : 0;
    case 5082: return ReplaceChartSymbol(hControl);
    default: return 0;
    }
}

int RunChartHotKey(HWND, UINT, WPARAM) { return 0; }

void CheckChartPeriodMenu(HWND) {}

void AppendPeriodName(char* pszTitle, int nPeriod, int nSize) {
    char sz[32] = "";
    switch (nPeriod) {
    case 100: lstrcpyA(sz, " Daily"); break;
    case 101: lstrcpyA(sz, " Weekly"); break;
    case 102: lstrcpyA(sz, " Monthly"); break;
    case 104: snprintf(sz, sizeof sz, " %d Minute", nSize); break;
    case 105: case 106: case 107: lstrcpyA(sz, " Tick"); break;
    default: break;
    }
    strcat(pszTitle, sz);
}

int ChartOptionsDialog(HWND, int, int, int) { return 0; }
