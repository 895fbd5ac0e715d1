// "Highlight MMaker Setup" (view 9250): the market makers and electronic books a Level II
// window's montage highlights, and whether it colours its rows' text or background by tier. The
// list is kept as ",entry,entry..." with the books under three-letter codes ("Archip" "ARB").
// Dependency rule: <windows.h> only.
#ifndef KD_LEVEL2_HIGHLIGHTSETUP_H
#define KD_LEVEL2_HIGHLIGHTSETUP_H

#include <windows.h>

#include <string>
#include <vector>

// The room of the stored text: 79 characters and its terminator.
const int kHighlightTextChars = 79;

// The entries of a stored text as the dialog shows them (codes become book names), and the text
// a list of shown entries is stored as; an entry that would pass the room is not written.
std::vector<std::string> HighlightEntriesOf(const char* pszText);
std::string HighlightTextOf(const std::vector<std::string>& entries);

// Runs the dialog over the window's text (80 bytes, rewritten on OK) and tier bits (the options'
// first flag byte, bits 1 and 2): 1 after OK, 0 after Cancel or when the view could not be made
// or shown ("Unable to display view").
int ShowHighlightMMakerDlg(HWND hWnd, int nReserved, char* pszText, unsigned char* pbFlags);
LRESULT CALLBACK HighlightMMakerDlgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// The montage row action 9251: the dialog over the window's settings and options; after OK the
// montage takes the tier colouring and the list.
void RunHighlightSetup(HWND hWnd);

#endif
