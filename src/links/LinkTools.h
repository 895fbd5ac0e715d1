// Small services that live with the connection window and the links: the developer dumps of
// the account records and of the slots, the message list pop-up, the alert notice window, the
// duplicate-order prompt, the periodic refresh of the open views, the feed clock pane, the
// link-letter hand-off timers, the answers to the symbol messages 587 and 588 and to the
// exchange-state message 490, the print submenu, the re-login on the monitor slot and two text
// routines.
// Dependency rule: as ConPort.h, plus the feed core's headers (feed/Feed.h, which depends on
// nothing of ours) and feed/FeedWindows.h in LinkTools.cpp only. The frame and the windows that
// are not built yet are reached through the hook tables below (null = skip).
#ifndef KD_LINKS_LINKTOOLS_H
#define KD_LINKS_LINKTOOLS_H

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

// ---- hooks into the frame and into windows of later subsystems ----
struct LinkToolHooks {
    // The frame's view registry: the open views of a type (count written, at most nMax).
    int (*pfnGetViewsOfType)(HWND* phWnds, int nType, int nMax);
    // The Debug Log window: a line under a code, and whether a code is switched on there.
    void (*pfnDebugLog)(int nCode, const char* pszLine);
    bool (*pfnDebugCodeOn)(int nCode);

    // The periodic view refresh (ViewRefreshTick), in the order it calls them.
    void (*pfnRecalcBaskets)();                         // every 32nd call
    void (*pfnRefreshExcelLinks)();                     // links whose refresh flag is set
    void (*pfnFillTradeSummary)(HWND hWnd);             // type 100, when its flag is set
    void (*pfnOptionAnalysisTick)(HWND hWnd);           // type 20, only with the 64-flag
    void (*pfnRefreshAccountMonitor)(HWND hWnd);        // type 30
    void (*pfnRefreshPortfolio)(HWND hWnd);             // type 40
    void (*pfnSetDynQuoteTime)(HWND hWnd, bool b64);    // type 50
    void (*pfnRefreshLevel2)(HWND hWnd);                // type 60
    void (*pfnRefreshPnl)(HWND hWnd);                   // type 105
    void (*pfnThrottleBatchRefresh)(HWND hWnd, bool bForce); // types 201 and 202
    void (*pfnGraphPaneDraw)(HWND hWnd);                // type 300
    void (*pfnSpindrelTimer)(HWND hWnd, int n16, bool b64); // types 460, 470, 490 every 16th
    void (*pfnMasterListStep)(bool b64);                // the fundamental master list
    void (*pfnStressStep)();                            // the developer menu's stress driver

    // The alerts: the triggered alert names shown by the alert notice, and their clearing.
    const char* (*pfnTriggeredAlertNames)();
    void (*pfnClearTriggeredAlerts)();
    // With the system message step: flash the alerting window, show or close the notice.
    void (*pfnAlertAnnouncement)();
    // Order tickets: the ticket's duplicate-check option, and a batch, sweep or
    // execution-style submission running.
    bool (*pfnDuplicateCheckOn)(HWND hTicket);
    bool (*pfnBatchSubmitRunning)();
    // Level II windows showing symbols of an exchange code (490).
    void (*pfnLevel2ExchangeUpdate)(int nCode, int bOn);
    // Portfolio window: its print state (after the print submenu is built).
    void (*pfnRefreshPrintState)();
    // Portfolio: the child-order watchers dropped before the monitor slot's re-login.
    void (*pfnDropChildOrderWatchers)();
};
// Installs the table (null for none); the pointers of a table may be null.
void SetLinkToolHooks(const LinkToolHooks* pHooks);

// ---- developer dumps (the developer menu's "Dump Accts" and "Dump Cons") ----
void DumpAccountDb(bool bActiveOnly);
void DumpConPorts();
// The slot dump's name of a slot and its TLS mode text (exposed for the tests).
const char* ConPortDumpName(int nSlot, char* pszBuf, size_t cch);
const char* TlsModeText(int nMode);

// ---- message list pop-up ----
enum { IDC_MESSAGE_LIST = 101 };
// The program's message pop-up; (HWND)-1 when the user chose to ignore it for the session.
extern HWND g_hMessageListWnd;
extern RECT g_rcMessageList;  // where the pop-up was when last closed (empty: never)
// Sizes a pop-up (the program's own when hWnd is null) to its lines plus nExtra.
void SizeMessageListWindow(int nExtra, HWND hWnd);
INT_PTR CALLBACK MessageListDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Creates a message list pop-up from an in-memory template (not shown), for its creators.
HWND CreateMessageListPopup(HWND hOwner, const char* pszCaption);
// Destroys the program's pop-up when it is open (a session's "ignore" choice stays).
void DestroyMessageListPopup();

// ---- alert notice window ----
extern RECT g_rcAlertNotice;  // where the notice was when last closed
LRESULT CALLBACK AlertNoticeProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Registers the window class "KdAlertNotice" with AlertNoticeProc; returns the class name.
const char* RegisterAlertNoticeClass(HINSTANCE hInst);
// The alert half of the periodic system-message step (the alerts' hook; nothing without one).
void AnnounceAlerts();

// ---- duplicate-order prompt ----
enum { ORDER_FORM_HEAD_BYTES = 132 };
// 1 when the user refused the order, else 0.
int CheckDuplicateOrder(HWND hTicket, const void* pOrderFormHead);
void ResetDuplicateOrderCheck();

// ---- periodic refresh of the open views (the frame timer's link work) ----
void ViewRefreshTick();
int ViewRefreshCount();
void ResetViewRefreshCount();

// ---- feed clock (status pane 6935) ----
void ShowFeedClock(int nHour, int nMin, int nSec, int nTick);
int FeedClockShown();    // T, the hhmmss value last shown; 0 stopped
void ResetFeedClock();

// ---- link-letter hand-off ----
// The one pending record for all letters (a later start overwrites it).
struct tdLetterPending {
    char cLetter;
    char szSymbol[32];
};
extern tdLetterPending g_LetterPending;
extern UINT_PTR g_auLetterTimers[26];  // one per letter A to Z; any other letter uses A's
void SetLinkTimer(const char* pszSymbol, char cLetter);
void CALLBACK LinkTimerProc(HWND hWnd, UINT uMsg, UINT_PTR uId, DWORD dwTime);
// Where a fired hand-off goes (the frame's hand-off record); null drops it.
typedef void (*LinkHandOffFn)(const char* pszSymbol, char cLetter);
void SetLinkHandOffHook(LinkHandOffFn pfn);

// ---- symbol messages 587 and 588, exchange states 490 ----
void OnSymbolAnnounce(const char* pszSymbol, int nIndex);
void OnSymbolFlags(const void* pBody, int nLength);
void OnExchangeStates(const char* pMsg);    // whole message, header included
void OnExchangeStatesBody(const void* pBody, int nLength);
int GetExchangeState(int nCode);             // bit 0 of the code's state word; 0 out of range
// Installs OnExchangeStates as the quote pump's handler of 490.
void InstallLinkToolPumpHandlers();

enum {
    MSG588_FLAGS_AT = 8, MSG588_VALUE_AT = 12, MSG588_SYMBOL_AT = 50, MSG588_PRICE1_AT = 72,
    MSG588_PRICE2_AT = 80, MSG588_BYTES = 88,
    MSG587_TEXT_AT = 34,
    MSG490_KIND_AT = 0, MSG490_CODES_AT = 4, MSG490_CODES_MAX = 20, MSG490_STATES_AT = 424,
    MSG490_BYTES = MSG490_STATES_AT + 4 * MSG490_CODES_MAX
};

// ---- connection window, portfolio and OMS ----
void BuildPrintSubmenu(HWND hWnd);
void RelogOnMonitorSlot();
int OmsSendCallback(int nType, int nLength, const void* pData, int nSlot);

// ---- text routines ----
// Field n (from 1) of a separated text into pszOut (cchOut bytes, cut to fit); the next field
// after it into pszRest when one is given (at most cchRest - 1 characters). 1 when field n
// exists, else 0 with pszOut empty.
int GetDelimitedField(const char* pszText, int n, char* pszOut, int cchOut, char cSep,
                      char* pszRest, int cchRest);
const char* DottedThird(const char* pszAddress);
const char* DottedLast(const char* pszAddress);

#endif
