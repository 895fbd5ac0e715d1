// A window's controls by their ids, found once and remembered: the system's own look-up of a
// dialog item walks the window's children through the window server on every call, and a
// ticket's every step reads and writes its fields by id. The same calls as the dialog item
// functions, over the remembered handles.
#pragma once

#include <windows.h>

// The control of that id (as GetDlgItem); a remembered handle is used while it still names a
// child of the window with that id, and a window found without one is taken to have none until
// a window is next made on the thread.
HWND FindChildItem(HWND hWnd, int nId);
LRESULT SendChildItemMessage(HWND hWnd, int nId, UINT uMsg, WPARAM wParam, LPARAM lParam);
UINT GetChildItemText(HWND hWnd, int nId, LPSTR pszText, int cchMax);
BOOL SetChildItemText(HWND hWnd, int nId, LPCSTR pszText);
UINT IsChildItemChecked(HWND hWnd, int nId);
BOOL CheckChildItem(HWND hWnd, int nId, UINT uCheck);
