// Account monitor, P&L and alerts: the settings file and the account list.
// Dependency rule: includes <windows.h> and toolkit headers; never frame headers.
#ifndef KD_MONITOR_ACCOUNTMONITOR_H
#define KD_MONITOR_ACCOUNTMONITOR_H
#include <windows.h>
const int kAccMonSettingsSize = 1028;
extern BYTE g_abAccMonSettings[kAccMonSettingsSize];
// Its layout: AccMonOptionsRec (monitor/AccountTable.h).
void LoadAccMonSettings();  // "AccMon.cfg", zeros when absent
void SaveAccMonSettings();  // written to a temporary name, then replaced

// The Account Monitor's Pending Orders table (control 5957, PENDINGREC1 rows). Temporary until
// the monitor window is built: the window that holds the table registers itself here.
struct tdWinTableRec;
struct tdOrderRowCommon;
void RegisterAccountMonitorWindow(HWND hWnd);
void UnregisterAccountMonitorWindow(HWND hWnd);
bool IsAccountMonitorWindow(HWND hWnd);
tdWinTableRec* AccountMonitorPendingTable(HWND hWnd);
// The route marks of the row's route record: 0x20 when bit 7 of its first flag byte is set (no
// desk label), ORed with 0x10 when bit 0 of its second flag byte is set (a desk route).
int GetOrderRouteBits(const tdOrderRowCommon* pRow);

// The control bar's alert page list chose a page (AlertsWindowFiles.cpp).
void ChangeAlertFile(const char* pszFile);
// The loader of the login account's per-account records of message 810 into the record store
// as route records (the frame's, installed at start-up); null loads nothing.
void SetLoginRouteRecordsLoader(int (*pfn)());
void AddLoginRouteRecordsToKdf();

// ---- the account table (monitor/AccountTable.h), as start-up, shutdown and the control bar
// reach it ----
// Hands the table to the login's account list, the links' route copies and the display form
// of names; run once at start-up before "Accounts.dat" is read.
void InstallAccountTable(bool bDottedNames);
void LoadAccountsFile();
bool SaveAccountsFile();      // through a temporary file; false leaves the old file
void FreeAccountList();       // FreeAccountTable
// Sets one flag of an account by kind; always -1.
int SetAccountFlag(const char* pszName, int nKind, int nValue);
// The dotted-name display form (A.B as B(A) with "abrevacct.cfg"), in place, and back; the
// second answers in a buffer shared by all callers.
void FormatDottedName(char* pszText);
const char* UnformatDottedName(const char* pszText);
inline const char* ParseDottedName(const char* pszText) { return UnformatDottedName(pszText); }
#endif
