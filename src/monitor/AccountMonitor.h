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
#endif
