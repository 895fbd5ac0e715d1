#include "options/SpreadTemplate.h"

#include <string.h>

int ReadSpreadOrderTemplate(FILE* pFile, tdSpreadOrderTemplate* pOut)
{
    if (!pOut)
        return 0;
    memset(pOut, 0, sizeof *pOut);
    if (!pFile || fread(pOut, sizeof *pOut, 1, pFile) != 1) {
        memset(pOut, 0, sizeof *pOut);
        return 0;
    }
    pOut->szName[sizeof pOut->szName - 1] = 0;
    return 1;
}
