// The symbol playlist: the set of symbols the chart windows and the control bar step through,
// named after a page file (a scan's ".sca", a portfolio ".eqa", a quote page ".qda" or ".qpa")
// or "All", and kept as the playlist mark of each symbol's quote record.
// Dependency rule: <windows.h>, toolkit and feed headers and the charts' chart state; never frame
// headers.
#ifndef KD_CHARTS_PLAYLIST_H
#define KD_CHARTS_PLAYLIST_H

#include <windows.h>

// The whole page file name is kept: a name cut to fit would name another file.
enum { PLAYLIST_NAME_CHARS = MAX_PATH - 1 };
// The program-wide playlist name ("" at start and after a layout is opened; "All" once set from
// the empty name).
char* PlaylistName();
// 1 once a playlist with at least one item has been set.
extern int g_nPlaylistLoaded;
// The items the last SetPlaylist found.
extern int g_nPlaylistItems;

// Builds the playlist from the named page file and, with nShow, tells the user how many items it
// has. The program-wide name given is changed in place (lower case, the page part of ".eqa",
// ".qda" and ".qpa" names upper case); another text is read as that form and left as it is.
// Returns the item count.
int SetPlaylistFrom(char* pszName, int nShow);
// "Playlist set to %s which has %i items." (caption "Playlist") over hOwner.
void ShowPlaylistInfo(HWND hOwner, const char* pszName);
// The Data Group dialog (view 1901): the page files of the working directory, the playlist's
// entry selected; OK (or a double click) sets the playlist from the chosen file and tells how
// many items it has. The run's end code (0 when it cannot be shown).
enum { IDD_DATA_GROUP = 1901, IDC_DATA_GROUP_LIST = 101 };
int OpenDataGroup(HWND hParent);
// Adds the names of the working directory's files matching the pattern to list 101.
void AddMatchingFiles(HWND hDlg, const char* pszPattern);
// The chart window's scan commands (5122, 5123): runs the scan dialogs over hParent and answers 1
// when the playlist is to be charted; the frame sets it (unset: the playlist is charted at once).
extern int (*g_pfnChartScanCommand)(HWND hParent, int nCommand);
// The quote pages' reader of a page in text form ("ROWDATA," lines): marks the rows' symbols
// for the playlist and answers their count (-1 when the file does not open); the frame sets it.
extern int (*g_pfnCountPageRows)(const char* pszFile);
// Makes the open windows of the view type (40 portfolio, 0 condensed quote, 1 detailed quote)
// that show the page of this file name write their page file first (UM_VIEWSAVESTATE). The
// page part of the name (before the extension) is upper-cased in place.
void SaveOpenPage(char* pszName, const char* pszExtension, int nViewType);

#endif
