// Temporary: the command link's calls into the Portfolio Analysis window until its pages land.
// The exports write their heading only: the least page keeps no export of its tables yet.
#include "portfolio/Portfolio.h"

#include <stdio.h>
#include <string.h>

namespace {

char s_szDetailFeedAccount[16];

// "%ld%ld<suffix>" with the date as yyyymmdd and the time as HHMMSS.
void DefaultName(char* pszName, int cchName, const char* pszSuffix)
{
    SYSTEMTIME t;
    GetLocalTime(&t);
    snprintf(pszName, static_cast<size_t>(cchName), "%ld%ld%s", t.wYear * 10000L + t.wMonth * 100L + t.wDay,
             t.wHour * 10000L + t.wMinute * 100L + t.wSecond, pszSuffix);
}

int WriteHeading(bool bWindow, char* pszName, int cchName, const char* pszSuffix, const char* pszHeading,
                 const char* pszMode)
{
    if (!bWindow || !pszName || cchName <= 0)
        return 0;
    if (!pszName[0])
        DefaultName(pszName, cchName, pszSuffix);
    FILE* f = fopen(pszName, pszMode);
    if (!f)
        return 0;
    fprintf(f, "%s\n", pszHeading);
    return fclose(f) == 0 ? 1 : 0;
}

} // namespace

int ExportOrdersTable(HWND hWnd, char* pszName, int cchName)
{
    return WriteHeading(hWnd != nullptr, pszName, cchName, "Ord.csv", "ORDERS (TRADES) TABLE", "w");
}

int ExportOrderDetailsTable(HWND hWnd, char* pszName, int cchName)
{
    return WriteHeading(hWnd != nullptr, pszName, cchName, "DET.csv", "ORDER DETAILS (ACTIVITY) TABLE", "w");
}

int ExportPortfolioTable(HWND, char* pszName, int cchName)
{
    if (!pszName || cchName <= 0)
        return 0;
    pszName[0] = 0;
    return WriteHeading(true, pszName, cchName, "Ex.csv", "PORTFOLIO ANALYSIS", "a");
}


int GetPendingSizeForSymbol(const char*, int) { return 0; }

int SetDetailFeed(const char* pszAccount, int bOn)
{
    if (bOn)
        snprintf(s_szDetailFeedAccount, sizeof s_szDetailFeedAccount, "%s", pszAccount ? pszAccount : "");
    else
        s_szDetailFeedAccount[0] = 0;
    return 1;
}

const char* DetailFeedAccount() { return s_szDetailFeedAccount; }
