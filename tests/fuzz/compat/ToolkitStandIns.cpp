// The toolkit's window-facing calls the native fuzz build's readers reach: a message box or a
// system message is not shown (as in the program's stress mode, where boxes are logged and not
// shown) and counts.
#include "toolkit/MsgBox.h"

bool g_bModalBoxUp;
bool g_bStressMode = true;
int g_nFuzzBoxes;
char g_szSysMsgLine1[128];
char g_szSysMsgLine2[128];

int ShowMessageBox(HWND, const char*, const char*, UINT)
{
    ++g_nFuzzBoxes;
    return 0;
}

void SetSystemMessageLine(char* pszLine, const char* pszText)
{
    lstrcpynA(pszLine, pszText ? pszText : "", 128);
}

int ShowSystemMessage(HWND, int, HWND)
{
    ++g_nFuzzBoxes;
    return 0;
}
