/*
 * Reads one fixed-size template record from an open stream, and answers the ownership question by
 * whether "<symbol>.dat" yields such a whole record.
 */
#include "options/SpreadTemplate.h"

#include <string.h>

#include "toolkit/GwUtil.h"

int ReadSpreadOrderTemplate(FILE* pFile, tdSpreadOrderTemplate* pOut)
{
    if (!pOut)
        return 0;
    memset(pOut, 0, sizeof *pOut);
    if (!pFile || fread(pOut, sizeof *pOut, 1, pFile) != 1) {
        // A short read may have filled part of the record, so it is cleared again before the
        // failure is returned.
        memset(pOut, 0, sizeof *pOut);
        return 0;
    }
    pOut->szName[sizeof pOut->szName - 1] = 0;
    return 1;
}

bool IsOwnSpreadTemplate(const char* pszSymbol)
{
    if (!pszSymbol || !*pszSymbol)
        return false;
    char szName[64];
    if (snprintf(szName, sizeof szName, "%s.dat", pszSymbol) >= (int)sizeof szName || !IsBareFileName(szName))
        return false;
    FILE* pFile = fopen(szName, "rb");
    if (!pFile)
        return false;
    tdSpreadOrderTemplate t;
    bool bOwn = ReadSpreadOrderTemplate(pFile, &t) != 0;
    fclose(pFile);
    return bOwn;
}
