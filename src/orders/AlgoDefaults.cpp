// Algorithm defaults files: route defaults, strategy defaults and the hot-key
// algorithm file.
#include "orders/AlgoParams.h"

#include <stdio.h>
#include <string.h>

#include "orders/AlgoHotKeys.h"

bool AlgoRouteDefaultsName(char* pszOut, int cchOut, bool) { if (pszOut && cchOut > 0) pszOut[0] = 0; return false; }
bool StrategyDefaultsPath(char* pszOut, int cchOut) { if (pszOut && cchOut > 0) pszOut[0] = 0; return false; }
void LoadDlxDefaults(HWND, tdDlxItemRec*) {}
bool LoadStrategyDefaults(HWND, tdDlxItemRec*) { return false; }
bool SaveStrategyDefaults(HWND, tdDlxItemRec*) { return false; }
bool LoadHotKeyDefaults(HWND, tdDlxItemRec*, const char*, int) { return false; }
bool LoadHotKeyDefaultSection(HWND, tdDlxItemRec*, int) { return false; }
void HotKeyAlgoFilePath(char* pszOut) { if (pszOut) pszOut[0] = 0; }
void EnsureHotKeyFileVersion() {}
void ResetDefaultSection(const char*, const char*) {}
void ResetSectionFromLayout(const char*, const char*) {}
bool LoadDlxCurrentValues(const char*) { return false; }
bool HotKeySectionHasStrategy(const char*) { return false; }
void ClearCurrentSection() {}

void GetHotKeyStrategyText(const char* pszRoute, const char* pszSection, char* pszOut, int cchOut)
{
    if (!pszOut || cchOut <= 0) return;
    pszOut[0] = 0;
    if (!pszRoute || !*pszRoute || !pszSection || !*pszSection) return;
    char szFile[MAX_PATH];
    snprintf(szFile, sizeof szFile, ".\\HK%s.ini", pszRoute);
    if (static_cast<int>(GetPrivateProfileIntA(pszSection, "STRATEGY", -1, szFile)) < 0) return;
    GetPrivateProfileStringA(pszSection, "STRATEGY NAME", "", pszOut, static_cast<DWORD>(cchOut), szFile);
}
