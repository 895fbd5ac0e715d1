#include "toolkit/MsgBox.h"

#include "toolkit/EventLog.h"

bool g_bModalBoxUp = false;
bool g_bStressMode = false;

namespace {
int g_nBoxNesting = 0; // ShowMessageBox calls inside the system box right now
}

int ShowMessageBox(HWND hOwner, const char* pszText, const char* pszCaption, UINT uStyle) {
    LogEvent("Message Box(%s):%s", pszCaption ? pszCaption : "", pszText ? pszText : "");
    if (g_bStressMode) return 0;
    ++g_nBoxNesting;
    g_bModalBoxUp = true;
    int nResult = MessageBoxA(hOwner, pszText, pszCaption, uStyle);
    if (--g_nBoxNesting <= 0) {
        g_nBoxNesting = 0;
        g_bModalBoxUp = false;
    }
    return nResult;
}
