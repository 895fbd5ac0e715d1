// The status line: a row of text panes docked at the bottom of the frame, their texts in a
// status block with one change bit per pane, rewritten on the UI thread; and the status thread
// that draws the processor use and the receive rate for support users.
// Dependency rule: <windows.h> and the link layer's headers; drawing only in StatusLine.cpp.
#ifndef KD_LINKS_STATUSLINE_H
#define KD_LINKS_STATUSLINE_H

#include <windows.h>

enum {
    PANE_LOGIN = 6243,      // login and pending-order state
    PANE_FEED = 6244,       // feed link state, latency
    PANE_PROGRESS = 6245,   // connection progress
    PANE_USER = 6246,       // user and domain
    PANE_ACCOUNT = 6247,    // account state
    PANE_ORDER = 6248,      // last order
    PANE_RX = 6249,         // receive rate
    PANE_TOTAL1 = 6795, PANE_TOTAL2 = 6796, PANE_TOTAL3 = 6797,
    PANE_CLOCK = 6935,      // feed clock
    PANE_CPU = 9002,        // processor use
    STATUS_FORCE_BITS = 0x1F7F
};

// Copies a pane's text and sets its change bit (see the pane table); other ids are ignored.
void SetStatusPaneText(int nPane, const char* pszText, int nValue);
const char* GetStatusPaneText(int nPane); // a copy kept for the caller's thread
void SetLoginStatus(int nState);
// The trading link closed without being asked to, or the server refused the account: an
// account login that is not up any more reads "Offline" in the login pane until the next login
// begins (SetLoginStatus(1)).
void NoteAccountLinkDown();
int GetLoginStatus();
int GetAccountOnline();
void SetPendingCount(int n);
void AddPendingCount(int nDelta);
void SetLastOrder(int nOrderId);
void ClearOrderStatus();

// The texts of an order's row that the last order pane shows. The order pages fill them from the
// common part of their rows (the texts are the record store's, valid for the run).
struct KDF_ORDER_REC;
struct LastOrderRowTexts {
    const char* pszAction;
    long nShares;
    const char* pszSymbol;
    const char* pszType;
    const char* pszStatus;
};
typedef bool (*LastOrderRowFn)(const KDF_ORDER_REC* pOrder, LastOrderRowTexts* pOut);
// Installed by the order pages; without it the last order pane keeps its text.
void SetLastOrderRowBuilder(LastOrderRowFn pfn);
unsigned GetStatusChangeBits();
// Rewrites the changed panes (all when forced) into the status line window.
void UpdateStatusLine(bool bForce);
void ResetStatusLine();
void RefreshAccountPane();

// The last order pane's state value, as SetStatusPaneText kept it with the pane's text
// (1, 2 and 3 colour the pane, other values leave it grey).
int GetOrderPaneState();

// The pane colours of the status line (PendingIndicator.cpp): the status line's view procedure
// hands it WM_CTLCOLORSTATIC and WM_DESTROY. The login pane is green for "No Pending", red for
// pending orders; the link delay pane red from the threshold on (10 seconds, or 10000 ms for a
// login user whose name begins with '!'); the last order pane red, green or yellow on black by
// its state. Every pane's background brush is one grey brush of the GDI cache, given back when
// the view is destroyed.
LRESULT CALLBACK PendingIndicatorProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// The status line window: a tool bar view docked at the frame's bottom. Null until created.
HWND CreateStatusLineWindow(HINSTANCE hInst, HWND hFrame);
HWND GetStatusLineWindow();

// The status thread (started once, never stopped) and its text format for tests.
void StartStatusThread();
// What the status thread keeps between its half-second iterations.
struct StatusThreadState {
    unsigned n = 0;             // iterations so far
    DWORD dwPrev = 0;           // tick count of the previous iteration
    double dLoopSum = 0, dLoopAvg = 0;
    double dCpuSum = 0, dCpuAvg = 0, dCpu = 0;
    int nRxLast = 0;
    HBITMAP hHeart = nullptr, hHeartBroke = nullptr;
    bool bLastHeartBroken = false;  // which heart the last odd iteration drew
    bool bShowCpu = true;           // false: the processor use has no counter, its text is left out
    // Reads the processor use; null or false keeps the value last read.
    bool (*pfnReadCpu)(void* pContext, double* pdCpu) = nullptr;
    void* pCpuContext = nullptr;
};
// The bitmaps "heart" and "heartbroke" of the program's resources.
void LoadStatusHearts(StatusThreadState* pState);
// One iteration at the tick count dwNow: the loop interval average; for a support user the
// processor use, on odd iterations the heart (broken once the average passes 550 ms) and the
// receive rate; for another user the processor and receive panes are emptied. The drawing is
// posted to the status line window and made by the UI thread, which owns the panes.
void RunStatusIteration(StatusThreadState* pState, DWORD dwNow);
void FormatCpuText(char* pszOut, int cchOut, double dCpu);
// The read-only System Settings dialog.
void ShowSystemSettings(HWND hParent);

#endif
