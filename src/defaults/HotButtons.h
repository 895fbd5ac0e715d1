// Hot buttons' multi-key lists: the program's hot button table, its file "Button.ctl", and the
// "Hot Button Multi-HotKey Setup" view (9270) in which a trader builds a button's list.
// Dependency rule: <windows.h>, the toolkit, the view kit (in the .cpp) and the Level II
// window-state records; never frame headers.
#ifndef KD_DEFAULTS_HOTBUTTONS_H
#define KD_DEFAULTS_HOTBUTTONS_H

#include <windows.h>

#include "level2/WindowState.h"

// The one table of the program, zero at start.
extern tdHotButtonTable HotButtons;

// "Button.ctl" of the installation directory (the current directory). Its content is the table
// byte for byte, each 0x0A stored as 0x0D 0x0A (the file was always written as a text stream);
// it is read in binary through that translation, so a byte 0x1A is an ordinary byte.
const char kHotButtonFile[] = "Button.ctl";

// Reads the file into the table: a missing or short file gives an empty table, a button whose
// key count is above 10 or whose used key text has no zero an empty list. True when the file
// was read whole.
bool LoadHotButtons();
// Writes the table through a temporary file that replaces "Button.ctl" only when every byte and
// the close went; false keeps the old file (and is logged).
bool SaveHotButtons();

// The list's display text of a key text: "+000F5" shows "F5", "CTL-F1" "CTRL+F1", "+SFTA"
// "CTRL+SHFT+A", "+ALTB" "CTRL+ALT+B", "SFT+F2" "SHFT+F2".
void MultiKeyDisplayText(const char* pszKey, char* pszOut, int cchOut);
// Sets flag bit n - 1 of the table (buttons 1 to 6) to whether button n has a list.
void UpdateHotButtonFlag(int nButton);

// Runs view 9270 modally over the owner for button nButton's record: 1 after OK (the record
// holds the list), 2 after Cancel (unchanged), 0 for a null record or when the view cannot be
// made or shown ("Unable to display view").
int ShowMultiHotKeySetup(HWND hOwner, int nButton, tdHotButtonRec* pRec);
// Edits button n's list of the table in view 9270; after OK the button's flag is set again and
// the table written to "Button.ctl". The end code of the view.
int EditHotButtonList(HWND hOwner, int nButton);
// The view's Add and Remove.
void AddMultiHotKey(HWND hView);
void RemoveMultiHotKey(HWND hView);

#endif
