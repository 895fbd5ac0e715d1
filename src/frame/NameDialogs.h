// The name dialogs of new windows ("Create New %s Window", "New Portfolio Window"), the
// "Link Setup" and "Filter News Setup" dialogs and the "Import Symbols" views: small modal
// views around opening and linking windows.
// Dependency rule: as the other frame headers.
#ifndef KD_FRAME_NAMEDIALOGS_H
#define KD_FRAME_NAMEDIALOGS_H

#include <windows.h>

struct tdNewsFilterRec;

// A new window of view type 0 (Condensed Quote), 1 (Detailed Quote), 130 (Alerts) or 500
// (Tabbed View) under a name the trader gives (upper-cased, at most 8 characters). A name
// already open activates that window instead. The dialog's end code; 0 when refused or not
// made.
int NewQuotePage(HWND hParent, int nViewType);
// The quote pages' own opener of a new named page (they know the page reused from a tab's
// menu); null until the pages are installed, when the kind's opener takes the pending name.
extern int (*g_pfnOpenNamedQuotePage)(HWND hOwner, int nKind, const char* pszName);

// "New Portfolio Window": a Portfolio Analysis window under a new name. The end code; 0 when
// not made.
int ShowNewPortfolioDialog(HWND hParent);

// "Link Setup": the symbol-link group for a window (0 not linked, else 65 + the group's place
// in "ctl.tab"), -1 when cancelled; 0 when the view cannot be shown.
int ShowLinkSetupDialog(HWND hParent, int nGroup);
// The same for the window's own settings: the chosen group stored at their first word.
int LinkWindowToGroup(HWND hView);
// For windows that store the group themselves: the group chosen for hView, negative to keep.
int AskLinkGroupOf(HWND hView);

// "Filter News Setup" over a news window's filter; 1 when ended with OK, else 0. A change of
// the symbols or sources sends the window command 5333 (refresh).
int ShowFilterNewsSetup(HWND hNewsWindow, tdNewsFilterRec* pFilter);
// The quote pages' import of a page file's rows into a list box (kind 0 Condensed, 1 Detailed):
// every nonempty row's text the list does not hold yet. Null until the pages provide it.
extern void (*g_pfnImportPageRows)(HWND hList, const char* pszPageFile, int nKind);

// "Import Symbols": the page file chosen (name and extension) or "" after Cancel.
extern char ImportChoice[20];
// A quote page file: page kind 1 a Detailed page (*.qpa), 0 a Condensed page (*.qda); the
// chosen name is cut to 14 characters. The modal result, 0 when the view could not be opened.
int ShowImportPageDialog(HWND hParent, int nPageKind);
// A portfolio page file (*.eqa), the whole name (19 characters at most).
int ShowImportSymbolsDialog(HWND hParent);

#endif
