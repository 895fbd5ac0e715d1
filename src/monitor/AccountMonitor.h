// Account monitor, P&L and alerts: the settings file and the account list.
// Dependency rule: includes <windows.h> and toolkit headers; never frame headers.
#ifndef KD_MONITOR_ACCOUNTMONITOR_H
#define KD_MONITOR_ACCOUNTMONITOR_H
#include <windows.h>
const int kAccMonSettingsSize = 1028;
extern BYTE g_abAccMonSettings[kAccMonSettingsSize];
void LoadAccMonSettings();  // "AccMon.cfg", zeros when absent
void SaveAccMonSettings();  // written to a temporary name, then replaced
void LoadAccountsFile();
void SaveAccountsFile();
void FreeAccountList();

// The Account Monitor's Pending Orders table (control 5957, PENDINGREC1 rows). Temporary until
// the monitor window is built: the window that holds the table registers itself here.
struct tdWinTableRec;
struct tdOrderRowCommon;
void RegisterAccountMonitorWindow(HWND hWnd);
void UnregisterAccountMonitorWindow(HWND hWnd);
bool IsAccountMonitorWindow(HWND hWnd);
tdWinTableRec* AccountMonitorPendingTable(HWND hWnd);
// 0x20 when the route record of the row's route has bit 7 of its first flag byte set, with
// 0x10 added when bit 0 of its second flag byte is set; 0 otherwise.
int GetOrderRouteBits(const tdOrderRowCommon* pRow);

// ---- Temporary until the account list and the alerts window are built (the control bar calls
// them; see AccountListStandIns.cpp) ----
// Sets one flag of an account of the account list by kind (nothing is kept yet).
void SetAccountFlag(const char* pszAccount, int nKind, int nValue);
// The dotted-name display form of an account name, in place (A.B as B(A) when the display
// option is set; the option is not built, so names stay as they are).
void FormatDottedName(char* pszName);
// The account name of a display form, in a buffer shared by all callers.
const char* ParseDottedName(const char* pszDisplay);
// Switches the Alerts window to another alert page file (logged only).
void ChangeAlertFile(const char* pszFile);
#endif
