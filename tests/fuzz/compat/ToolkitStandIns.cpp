// The toolkit's window-facing calls the native fuzz build's readers reach: a message box is
// not shown (as in the program's stress mode, where boxes are logged and not shown) and counts.
#include "toolkit/MsgBox.h"

bool g_bModalBoxUp;
bool g_bStressMode = true;
int g_nFuzzBoxes;

int ShowMessageBox(HWND, const char*, const char*, UINT)
{
    ++g_nFuzzBoxes;
    return 0;
}
