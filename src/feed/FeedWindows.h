// The window utilities the quote windows and tickets share with the feed's symbol services:
// the chart export dialog and window placement. (The resource error box and the default
// browser look-up are the frame's own, which the program already links.)
// Dependency rule: Win32 only; no feed core state.
#ifndef KD_FEED_FEEDWINDOWS_H
#define KD_FEED_FEEDWINDOWS_H

#include <windows.h>

// The chart export save dialog of a kind (0 bitmap, 1 GIF, 2 CSV, 3 text); the chosen path (at
// most 255 characters) or an empty text; 1 when a file was chosen.
int ShowChartExportDialog(HWND hOwner, char* pszOut, int nIgnored, int nKind);
// Centres a window over the reference window (its owner when the reference is none), or on
// that monitor when the centred place does not lie wholly on it, or on the primary screen
// when there is no reference at all.
void PlaceWindowOnMonitor(HWND hWnd, HWND hReference);
void PlaceWindowOnItsMonitor(HWND hWnd);

#endif
