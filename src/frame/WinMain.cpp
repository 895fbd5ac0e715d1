// Program entry. Start-up runs in a fixed order on the one user-interface thread; each step that
// belongs to another subsystem is a call into it.
#include <windows.h>

#include "links/Kdf.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR pszCmdLine, int nShow) {
    (void)hInstance;
    (void)hPrevInstance;
    (void)pszCmdLine;
    (void)nShow;
    // The record store must be the version this program was built against; on a mismatch the
    // check shows its message and ends the process with -1 itself.
    g_Kdf.CheckKdfApiVersion();
    return 0;
}
