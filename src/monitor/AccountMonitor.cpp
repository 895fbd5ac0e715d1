#include "monitor/AccountMonitor.h"

#include <stdio.h>
#include <string.h>

#include "toolkit/FileReplace.h"

alignas(8) BYTE g_abAccMonSettings[kAccMonSettingsSize]; // read as AccMonOptionsRec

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
    WriteFileReplacing("AccMon.cfg", "wb", [](FILE* f) {
        return fwrite(g_abAccMonSettings, 1, sizeof g_abAccMonSettings, f) == sizeof g_abAccMonSettings;
    });
}
