// The Level II window's hot keys: a key press becomes a key text, the text names a stored
// definition (a window-state record of "oentry.ctl"), and the definition's actions fill the
// ticket, place and cancel orders.
// Dependency rule: <windows.h> and the window-state record only.
#ifndef KD_LEVEL2_LEVEL2KEYHANDLER_H
#define KD_LEVEL2_LEVEL2KEYHANDLER_H

#include <windows.h>

#include "level2/WindowState.h"

// Whether the record holds a definition: at least one of its 93 action words (3 to 95) is set.
bool HasLevel2HotKeyActions(const tdWindowStateRec* p);
// Loads the definition of a key text for a symbol: the text with "Options" for an option symbol
// (product kind 2 or 5), with "OTC" on markets 11 and 27, with "Listed" on 13-15, then the text
// itself; the first that holds a definition. The key it was found under goes to pszFound (48
// bytes) when given.
bool FindLevel2HotKey(const char* pszKey, int nSymbolIndex, int nMarket, tdWindowStateRec* pOut, char* pszFound);
// The key handler: WM_KEYDOWN and WM_SYSKEYDOWN in the window or one of its fields; non-zero when
// the key was taken.
BOOL CALLBACK MontageChildWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Runs one definition in the window: 0 after a normal run, 1 when a ticket check refused the
// order.
int ExecuteLevel2HotKey(HWND hWnd, tdWindowStateRec def, const char* pszKey);
// The three broker algorithm routes of actions 92, 90 and 91 (installation settings, 7
// characters each; an empty one is a route the hot key cannot find).
extern char g_aszBrokerAlgoRoutes[3][8];
// A hot button: the definition of "BUT+%d" with the button's number.
int RunLevel2HotButton(HWND hWnd, int nButton);

#endif
