// What the News window's story pane and a detached story window share: the rich edit control
// set up and filled, find, save as a text file, copy, links, and the help files.
// Dependency rule: <windows.h>, the C runtime and toolkit/ headers.
#ifndef KD_NEWS_NEWSSTORYPANE_H
#define KD_NEWS_NEWSSTORYPANE_H

#include <windows.h>

#include <string>
#include <vector>

// Where the next search of a story starts and ends (-1: the end), and what it looks for.
struct NewsFindState {
    char szFind[32] = "";
    int nPos = 0;
    int nEnd = -1;
};

// Automatic links, link and key events, justified paragraphs with line spacing rule 1.
void SetUpStoryControl(HWND hRich);
// The text, its first nBold characters bold, the selection at the start, scrolled to the top.
void SetStoryControlText(HWND hRich, const std::string& text, int nBold);
// Collapses the selection to its start.
void CollapseStorySelection(HWND hRich);
// The control's whole text.
std::string StoryControlText(HWND hRich);

// Find next: the text as a whole word, case-insensitive, from the position on; no hit shows
// "No Match Found" and starts the next search from the top.
void FindNextInStory(HWND hOwner, HWND hRich, NewsFindState* pFind);
// The "Find" box (10870) over hDialogOwner; IDOK with the text stored, else IDCANCEL (refused,
// 0, while a modal window is up).
INT_PTR RunStoryFindDialog(HWND hDialogOwner, NewsFindState* pFind);
// "Save Story File": the text saved under the chosen name ("File Did Not Save" when it cannot).
void SaveStoryAsTextFile(HWND hOwner, HWND hRich, const char* pszProposed);
// The selection to the clipboard as text.
void CopyStorySelectionToClipboard(HWND hOwner, HWND hRich);
// A link click (EN_LINK): 1 when taken. Only a web address opens (the web address check is
// the caller's); any other text is logged and left.
LRESULT OnStoryLink(HWND hRich, const void* pEnLink, bool (*pfnIsWebAddress)(const char*));
// Printing a story: the page geometry from the printer's resolution, page size and the font's
// average character width, and the story cut into lines on pages.
struct NewsPrintGeometry {
    int nLeft;          // half an inch
    int nLineHeight;    // the font's: 12 points
    int nLinesPerPage;  // (page height - one inch) / line height
    int nFirstLine;     // the first line of a page: half an inch (horizontal pixels) / line height
    int nCharsPerLine;  // (page width - 1.5 inches) / (average character width x 1.15)
};
NewsPrintGeometry NewsPrintLayout(int nDpiX, int nDpiY, int nPageWidth, int nPageHeight, int nAvgCharWidth);
struct NewsPrintLine {
    int nPage;       // from 0
    int nLine;       // the line number on its page (y = line x line height)
    std::string text;
    bool bBold;
};
// Pieces of at most characters-per-line - 1, cut back to their last blank, printed line by line
// at their line feeds; the first lines bold (bBoldStart) until a piece with a line feed ends
// within the first 10 printed lines.
std::vector<NewsPrintLine> PaginateNewsStory(const std::string& text, const NewsPrintGeometry& g, bool bBoldStart);
// "Print": the print dialog, then the story (or its selection, in normal weight) printed under
// the document name "News Story" in the face given, 12 points. -1 when the first page fails.
int PrintStoryControl(HWND hOwner, HWND hRich, const char* pszFace);

// The activation every news view runs: the frame's activation record and, when the window was
// made active, the control bar following it and the frame's menus redrawn.
void OnNewsViewActivate(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, int nViewType, void* pTable, int bTabHosted);
// The client area filled with the window's background colour.
void FillNewsBackground(HWND hWnd, HDC hdc, COLORREF cr);
// "NEWS.HEL" and "Richeditshortcuts.HEL" in the text viewer.
void OpenNewsHelpFile(const char* pszName);

#endif
