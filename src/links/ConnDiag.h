// Connection diagnostics: a ping and a route trace of a login server on a thread of their own,
// reported line by line to a window (UM_DIAGTEXT ...) and, when asked, to a text file.
// Dependency rule: as ConPort.h.
#ifndef KD_LINKS_CONNDIAG_H
#define KD_LINKS_CONNDIAG_H

#include <windows.h>

enum {
    UM_DIAGTEXT = 1054,       // wParam line class, lParam text
    UM_DIAGDONE = 1055,       // wParam 0 finished, 2 interrupted
    UM_DIAGPINGDONE = 1056,   // lParam 1 success, 0 failure
    UM_DIAGTRACEDONE = 1057
};

// 1 when the run started; 0 refused (a higher level runs) or the thread did not start.
int RunConnDiagnostics(int nLevel, const char* pszFile, HWND hWnd, const char* pszHost, int nPings,
                       int nPingTimeoutMs, int nHops, int nTraceTimeoutMs);
// 1 stopped (a replaced run is told to stop and its late lines are dropped), 0 refused.
int StopConnDiagnostics(int nLevel);
int GetConnDiagState();

// Limits the runs apply (exposed for tests).
int ClampPingCount(int n);
int ClampTimeout(int nMs);
int ClampHops(int n);

#endif
