// Algorithm parameter text: built from a layout's controls, read back into them,
// and single values read out of it.
#include "orders/AlgoParams.h"

#include <stdio.h>
#include <string.h>

#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"

char g_szAlgoType[32];
int g_nAlgoVersion;
AlgoDlgState g_AlgoDlg;

bool SetCurrentAlgoTypeText(const char* pszType)
{
    if (!pszType || !*pszType) {
        g_szAlgoType[0] = 0;
        return true;
    }
    // The type becomes part of file names ("downloads/<type>.dlx", "HK<type>.ini"): only a bare
    // file name may.
    if (strlen(pszType) >= sizeof g_szAlgoType || !IsBareFileName(pszType)) {
        LogEvent("Algorithm type refused: %.40s", pszType);
        g_szAlgoType[0] = 0;
        return false;
    }
    snprintf(g_szAlgoType, sizeof g_szAlgoType, "%s", pszType);
    return true;
}

const char* CurrentAlgoTypeText() { return g_szAlgoType; }

bool DlxScanControlLines(const char*, DlxControlLineFn, void*) { return false; }
bool BuildAlgoDataFromDlx(HWND, tdDlxItemRec*, bool) { return false; }
bool SaveAlgoDataFromDlx(HWND, tdDlxItemRec*, bool, bool) { return false; }
int ReadAlgoTypeVersion(const char*) { return 0; }
int GetAlgoTypeOfOrder(const char*, char*) { return 0; }
int DlxValueDisplayText(const char*, const char*, char* pszOut, int cchOut, char* pszCaption, int cchCaption, bool)
{
    if (pszOut && cchOut > 0) pszOut[0] = 0;
    if (pszCaption && cchCaption > 0) pszCaption[0] = 0;
    return -1;
}
void LoadAlgoTextIntoDialog(HWND, tdDlxItemRec*) {}
void LoadAlgoTextIntoDialogFrom(HWND, tdDlxItemRec*, const char*) {}
