// Temporary: the least that lets start-up and exit go on until the chart engine is built.
#include "charts/Charts.h"
#include "charts/HistoryFiles.h"
#include "toolkit/EventLog.h"

namespace {
bool g_bEngineUp = false;
HPALETTE g_hPalette = nullptr; // variable 6: the program palette
}

INT_PTR ChartLibProc(INT_PTR hInstOrHandle, int nCode, INT_PTR, INT_PTR) {
    (void)hInstOrHandle;
    switch (nCode) {
    case 0x8004: g_bEngineUp = true; return 1;
    case 0x8003: g_bEngineUp = false; return 0;
    case 0x8002: return 0; // no chart objects exist yet
    default: return 0;
    }
}

INT_PTR ChartLibSetVar(INT_PTR, int nVar, int, INT_PTR value) {
    if (nVar == 6) g_hPalette = reinterpret_cast<HPALETTE>(value);
    return 0;
}

INT_PTR ChartLibGetVar(INT_PTR, int nVar) {
    if (nVar == 6) return reinterpret_cast<INT_PTR>(g_hPalette);
    return 0;
}

void CloseHistoryDbs(const char*) { CloseHistoryDbs(); }

void FreeBaskets() {}
void SetPlaylist(const char* pszFile, int nMode) { LogEvent("Playlist %s loaded (%d)", pszFile ? pszFile : "", nMode); }
const char* CurrentPlaylistName() { return ""; }
