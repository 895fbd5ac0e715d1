// The Fundamental Quote window (window type 51, view 9550): the Symbol control (5227), "Use new
// Master List Items" (9552) and the tab control (9551) drawn by its tab view; its colour
// schemes, link group, drops, tooltip and right-button menu; its ".fnq" layout files.
// Dependency rule: <windows.h>, quote window and toolkit headers, the feed's headers; frame
// services only through the toolkit host.
#ifndef KD_QUOTES_FUNDQUOTEWINDOW_H
#define KD_QUOTES_FUNDQUOTEWINDOW_H

#include <windows.h>

#include "toolkit/ViewRecords.h"

class CFundQuoteView;

enum {
    IDD_FUNDQUOTE = 9550, IDC_FQ_SYMBOL = 5227, IDC_FQ_TABS = 9551, IDC_FQ_FOLLOW = 9552,
    VT_FUNDQUOTE = 51,
};

// Opens a window (the frame's opener of type 51); the symbol, when given, is entered as if
// typed. Null when refused or not shown.
HWND OpenFNDQuote(HWND hParent, const char* pszSymbol = nullptr);

// The window's view (null for another window).
CFundQuoteView* FundQuoteViewOf(HWND hWnd);

// The colour block of a new window: every scheme's three colours, the current set, Tahoma 14.
void FillFNDQuoteColours(tdViewParamsRec* p);

// ".fnq" files: "%08X.fnq" for a non-zero window id, else "fndquote.fnq". Saving writes the
// text, the view block and the colour block (when given) under a temporary name and then
// replaces the file; false when it cannot. Loading reads the window's own file, else the
// default one, into the view and up to 792 bytes of colours into pColours: 1 when read, 0 when
// there is no file or the view cannot read it. A window's own file is deleted once read (also
// when unreadable); "fndquote.fnq" never is.
bool SaveFNDQuote(int nWindowId, CFundQuoteView* pView, const char* pszText, const tdViewParamsRec* pColours);
int LoadFNDQuote(int nWindowId, CFundQuoteView* pView, tdViewParamsRec* pColours);
// "fndquote.fnq" from a window, after a setup change of its pages or tabs.
void SaveFNDQuoteDefault(HWND hWnd, bool bWithColours);

// The window's fundamental-data subscriptions for a symbol (none for an empty one).
void SubscribeFNDQuote(HWND hWnd, const char* pszSymbol);

#endif
