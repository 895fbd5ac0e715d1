#include "orders/AlgoHotKeys.h"

#include <stdio.h>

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
