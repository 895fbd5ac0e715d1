// The frame's 1-ms work timer, the login progress, the after-login refresh, the registered-
// symbol sweep and the link-letter hand-off timer.
// Dependency rule: as Frame.h.
#ifndef KD_FRAME_WORKTIMER_H
#define KD_FRAME_WORKTIMER_H

#include <windows.h>
#include <stdint.h>

#include "links/LinkTools.h"

// The hand-off record: read by the work timer and by windows that need the group letter.
struct tdSymbolHandOff {
    int32_t bReady;      // 1: a symbol waits
    char szSymbol[30];   // at most 29 characters
    char cLetter;
};
extern tdSymbolHandOff g_SymbolHandOff;
// A symbol and its group letter into the hand-off record, marked waiting.
void TakeSymbolHandOff(const char* pszSymbol, char cLetter);
// Gives the links' fired letter timers the frame's hand-off record (the frame's link host does).
void InstallLetterHandOff();
// The letter timers and their one pending record live with the links (SetLinkTimer); a fired
// timer fills the hand-off record above. These are the frame's names for them.
inline void SetLetterTimer(const char* pszSymbol, char cLetter) { SetLinkTimer(pszSymbol, cLetter); }
inline void CALLBACK LetterTimerProc(HWND hWnd, UINT uMsg, UINT_PTR uId, DWORD dwTime)
{
    LinkTimerProc(hWnd, uMsg, uId, dwTime);
}

extern bool ScanCloseRequest;

// Every WM_TIMER of the frame.
void OnFrameWorkTimer();
void HandOffSymbolToTopWindow();
void CloseScanPageOnRequest();
// UM_AFTERLOGIN (UM_LOGINSTATE is the links' login sequence: OnLoginStateMessage).
void OnAfterLogin();
void SendCrashReportIfAny();

// The after-login steps that belong to the chart layer and its history store, which are not
// built yet. They set these hooks when they are; a null hook means there is nothing to do
// (no chart object on the view, no history subscriber on the symbol).
struct AfterLoginChartHooks {
    // The chart requests of a quote page or chart view (types 0, 1 and 10): its main series and
    // each overlay series in use, as requests 11 and, for the long bar kinds, 42.
    void (*pfnRequestViewCharts)(HWND hView, int nViewType);
    // The symbol's history subscribers: whether it has any, the notice (1324 after a login) and
    // the history marker request.
    bool (*pfnHasHistorySubscribers)(int nSymbol);
    void (*pfnNotifyHistorySubscribers)(int nSymbol, int nCode);
    void (*pfnSendHistoryMarker)(int nSymbol);
};
void SetAfterLoginChartHooks(const AfterLoginChartHooks* pHooks);

// The registered-symbol sweep; the cursor survives between calls.
void SweepSymbolList();
void ResetSweepCursor();
// The sweep's millisecond clock; tests replace it. Null restores GetTickCount.
typedef DWORD (*SweepClockFn)();
void SetSweepClock(SweepClockFn pfn);
// Per-symbol times the sweep keeps beside the quote records (by symbol index).
struct tdSweepTimes {
    DWORD dwIdleSince;
    DWORD dwLastQuoteSnapshot;
    DWORD dwLastLevel2Snapshot;
};
tdSweepTimes* SweepTimesOf(int nIndex);
// The developer settings the sweep reads.
extern bool g_bEnableLevel1Snapshot, g_bEnableLevel2Snapshot;

#endif
