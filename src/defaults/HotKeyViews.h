// The hot key setup views: the Level II hot key editor (view 8950, the "Hot Keys" sub-page of
// the profile settings page, command file "MMHKey.tab", definition set 0) and the modal
// "Hot Button Setup" view (view 8976, command file "EQHKey.tab", definition set 1).
// Dependency rule: <windows.h> and the defaults' own headers; the view kit only in the .cpp.
#ifndef KD_DEFAULTS_HOTKEYVIEWS_H
#define KD_DEFAULTS_HOTKEYVIEWS_H

#include <windows.h>

#include "level2/Level2HotKeys.h"

const int IDD_HOTKEY_SETUP = 8950;
const int IDD_HOTBUTTON_SETUP = 8976;

// Creates view 8950 as a child of the parent (no caption of its own) and shows it; the view's
// window or 0. The view frees its command records when it is destroyed.
HWND ShowHotKeySetup(HWND hParent);
LRESULT CALLBACK HotKeySetupProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// Runs view 8976 modally over the owner with the caption "Hot Button Setup"; its end code (1 OK,
// 2 Cancel), 0 when it cannot be shown ("Unable to display view") or closed itself because
// "EQHKey.tab" could not be read.
int ShowHotButtonSetup(HWND hOwner);
LRESULT CALLBACK HotButtonSetupProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// The view 8976 steps: AddButtonCommand 0 done or nothing to do, 1 no button chosen, 2 a
// command is already selected.
int AddButtonCommand(HWND hView);
void RemoveButtonCommand(HWND hView);
bool SaveButtonValue(HWND hView);

// The up-down's step on a value text: the digits after the point stay as many, the number is
// clamped to 0..999999 ("0.05" up gives "0.06", "1.00" down gives ".99").
void StepHotButtonValue(const char* pszIn, int nDelta, char* pszOut, int cchOut);

#endif
