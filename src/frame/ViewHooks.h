// What every view's window procedure does before its own handling: the z-order list, hot keys,
// the window commands, the activation rules and, on destruction, the registry and the focus.
// Dependency rule: as the other frame headers.
#ifndef KD_FRAME_VIEWHOOKS_H
#define KD_FRAME_VIEWHOOKS_H

#include <windows.h>

// Call first with every message. True when the message was taken (return *pResult then).
bool RunViewHooks(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

// The window commands of the views' menus (the Window menu's list and its commands); false
// when the command is not one of them.
bool HandleWindowCommand(HWND hWnd, WPARAM wParam, LPARAM lParam);

#endif
