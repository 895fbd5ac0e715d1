// The Level II window's menu commands: the profile items of its "Trade Defaults" menu, the
// settings view on one of its pages, the symbol look-up, the book names, the confirmation and
// trade-default warning toggles, "View ..." (the frame opens a window for the symbol), the link
// group, the colours and "Change Account". The window offers each command that its ticket
// commands do not take.
// Dependency rule: <windows.h> only.
#ifndef KD_LEVEL2_LEVEL2MENU_H
#define KD_LEVEL2_LEVEL2MENU_H

#include <windows.h>

// Pages of the settings view.
enum { L2_SETTINGS_HOTKEYS = 0, L2_SETTINGS_TRADE_DEFAULTS = 1, L2_SETTINGS_PREFERENCES = 2,
       L2_SETTINGS_FUNDAMENTALS = 4 };

// Runs a menu command of the window; false when the id is none of them.
bool Level2MenuCommand(HWND hWnd, WORD wId, HMENU hMenu);
// The profile setup view for the window's mode, on the page; modal.
void OpenLevel2Settings(HWND hWnd, int nPage);
// The settings view's tab of a window mode: 1 Order Entry 3, 2 Open Book 6 (a tab the view
// answers with "Unsupported!"), 3 Option Page Link 2, the Level II tab 0 for the others.
int Level2SettingsTab(int nMode);
// The "Trade Defaults" popup of the window's context menu: the profiles, the window's own checked.
HMENU BuildLevel2ProfileMenu(HWND hWnd);

#endif
