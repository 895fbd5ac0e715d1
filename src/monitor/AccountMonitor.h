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
#endif
