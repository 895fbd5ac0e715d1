// The Level II window's link commands: the command link, the symbol link groups and the
// work-order opener set the ticket's fields and press its buttons with WM_COMMAND 5994, whose
// lParam is a command block ("nn", a terminator, the value from the fourth character on).
// Dependency rule: <windows.h> only.
#ifndef KD_LEVEL2_LEVEL2LINKCOMMANDS_H
#define KD_LEVEL2_LEVEL2LINKCOMMANDS_H

#include <windows.h>

// Texts an outside program gives for the ticket's 16-byte form fields keep 15 characters.
const int kLinkFormTextChars = 15;

// Applies one command to the window and gives its result: 1 for every command (and for numbers
// without one), SETCHAMCODE's own codes 1-8, and 0 when SETTRADEACCOUNT names an account the
// login may not trade (the form keeps its account).
int RunLevel2LinkCommand(HWND hWnd, const char* pszBlock);
// Whether a link value reads "TRUE": the four letters and the terminator, nothing after.
bool IsLinkTrue(const char* pszValue);

#endif
