// The Top Ten window (view type 160): one of the server's ranked lists of ten symbols, chosen in
// a drop-down list, with each symbol's live prices.
// Dependency rule: as TimeSalesRecords.h, and the view kit and table control.
#ifndef KD_NEWS_TOPTENWINDOW_H
#define KD_NEWS_TOPTENWINDOW_H

#include <windows.h>

enum { IDD_TOP_TEN = 5755, IDC_TT_LIST = 5717, IDC_TT_LABEL = 128, IDC_TT_TABLE = 6126 };
// The colour schemes' commands ("Basic Colors", "Extended Colors").
enum { IDC_TT_BASIC_COLORS = 5905, IDC_TT_EXTENDED_COLORS = 5906 };

// Opens a window on the list last chosen (the first of "texch.tab" at first); its window, or
// null when the opener refuses (too many views) or the view cannot be made.
HWND OpenTopTen(HWND hOwner);
// The name the window's list is requested and stored under ("" before one is chosen).
const char* TopTenWindowList(HWND hWnd);

// The frame's shared symbol text the window last took (command 5025), null for another window.
const char* TopTenSharedText(HWND hWnd);

#endif
