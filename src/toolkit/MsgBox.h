// Message boxes: the one wrapper around the system message box.
// Dependency rule: toolkit headers include only <windows.h>, the C runtime and each other.
#ifndef KD_TOOLKIT_MSGBOX_H
#define KD_TOOLKIT_MSGBOX_H

#include <windows.h>

// Set while at least one message box is open: the socket layer reads nothing meanwhile, so no
// server message is handled inside a box's message loop.
extern bool g_bModalBoxUp;
// Set while the stress test runs: boxes are logged but not shown.
extern bool g_bStressMode;

// Logs "Message Box(caption):text" and shows the box; returns its end code, 0 when not shown.
int ShowMessageBox(HWND hOwner, const char* pszText, const char* pszCaption, UINT uStyle);

#endif
