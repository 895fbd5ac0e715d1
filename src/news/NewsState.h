// The News window's state file ("NWdefault.ndf", "%08x.ndf"): after the headline table's own
// settings, the section "[News Window Locations]" (the two splitter bars, the pane flags, the
// detached story windows' rectangle) and the section "[News Filters]" (the symbol list and the
// source mask).
// Dependency rule: <windows.h> and the C runtime.
#ifndef KD_NEWS_NEWSSTATE_H
#define KD_NEWS_NEWSSTATE_H

#include <windows.h>

#include <string>

struct NewsStateSections {
    // Locations: how many of the six lines were read (the first five are needed for the
    // filters to be read at all).
    int nLocationLines = 0;
    RECT rcHeadlineBar = {0, 0, 0, 0};
    RECT rcKeywordsBar = {0, 0, 0, 0};
    bool bKeywordsHidden = false, bStoryHidden = false, bDetached = false;
    RECT rcStoryWindow = {0, 0, 0, 0};
    // Filters: whether the section was read, the flag, the mask and the list (",A,B,").
    bool bFilters = false;
    bool bHasFilters = false;
    DWORD dwSourceMask = 0;
    std::string list;
};

// Appends both sections to the file the table settings were written to. False when it cannot.
bool AppendNewsStateSections(const char* pszPath, const NewsStateSections& s);
// Reads both sections as far as the file holds them; false when the file cannot be opened.
bool ReadNewsStateSections(const char* pszPath, NewsStateSections* pOut);

#endif
