#include "monitor/AccountMonitor.h"

#include <stdio.h>
#include <string.h>

BYTE g_abAccMonSettings[kAccMonSettingsSize];

void LoadAccMonSettings() {
    memset(g_abAccMonSettings, 0, sizeof g_abAccMonSettings);
    FILE* f = fopen("AccMon.cfg", "rb");
    if (!f) return;
    if (fread(g_abAccMonSettings, 1, sizeof g_abAccMonSettings, f) != sizeof g_abAccMonSettings) {
        memset(g_abAccMonSettings, 0, sizeof g_abAccMonSettings); // a short file is not trusted
    }
    fclose(f);
}

void SaveAccMonSettings() {
    FILE* f = fopen("AccMon.cfg.tmp", "wb");
    if (!f) return;
    bool bOk = fwrite(g_abAccMonSettings, 1, sizeof g_abAccMonSettings, f) == sizeof g_abAccMonSettings;
    bOk = fclose(f) == 0 && bOk;
    if (bOk) MoveFileExA("AccMon.cfg.tmp", "AccMon.cfg", MOVEFILE_REPLACE_EXISTING);
    else DeleteFileA("AccMon.cfg.tmp");
}

// Temporary: the account list's file belongs to the account monitor's own issue.
void LoadAccountsFile() {}
void SaveAccountsFile() {}
void FreeAccountList() {}
