// Data field setup: the one dialog in which the trader chooses which fields (status panes, tabs)
// a window shows and in which order, as a modal view with OK, Cancel and Apply, or as a child
// chooser page inside a host dialog that sends it the accept command.
// Dependency rule: toolkit headers include only <windows.h>, the C runtime and each other.
#ifndef KD_TOOLKIT_DATAFIELDSETUP_H
#define KD_TOOLKIT_DATAFIELDSETUP_H

#include <windows.h>

#include <stddef.h>
#include <vector>

// One entry of the caller's lists, 120 bytes, copied whole. The dialog reads and writes only the
// visible byte, the caption, the match text and the flags; the rest belongs to the caller.
struct DataFieldItem {
    DWORD dwCallerWord;    // 0: not touched
    BYTE bInVisibleList;   // 4: written on save: 1 in the visible list, 0 in the available one
    char szCaption[32];    // 5: the text shown, at most 31 characters
    char szMatchText[32];  // 37: by which a returning entry finds its group (the status panes' prefix)
    char szSample[32];     // 69: the caller's sample text
    BYTE abPad[3];         // 101
    void* pField;          // 104: the caller's field description
    DWORD dwFlags;         // 108: kDataFieldHeader, kDataFieldShown
    int nFieldId;          // 112
    int nSection;          // 116
};
static_assert(sizeof(DataFieldItem) == 120, "DataFieldItem");
static_assert(offsetof(DataFieldItem, dwCallerWord) == 0, "DataFieldItem.dwCallerWord");
static_assert(offsetof(DataFieldItem, bInVisibleList) == 4, "DataFieldItem.bInVisibleList");
static_assert(offsetof(DataFieldItem, szCaption) == 5, "DataFieldItem.szCaption");
static_assert(offsetof(DataFieldItem, szMatchText) == 37, "DataFieldItem.szMatchText");
static_assert(offsetof(DataFieldItem, szSample) == 69, "DataFieldItem.szSample");
static_assert(offsetof(DataFieldItem, pField) == 104, "DataFieldItem.pField");
static_assert(offsetof(DataFieldItem, dwFlags) == 108, "DataFieldItem.dwFlags");
static_assert(offsetof(DataFieldItem, nFieldId) == 112, "DataFieldItem.nFieldId");
static_assert(offsetof(DataFieldItem, nSection) == 116, "DataFieldItem.nSection");

// The quote windows' and the account monitor's names for the same record.
typedef DataFieldItem DataFieldSetupItem;
typedef DataFieldItem tdDataFieldRec;

// A caller's list: the dialog empties it and appends the new entries on OK, accept and Apply.
typedef std::vector<DataFieldItem> DataFieldList;

enum : DWORD {
    kDataFieldHeader = 0x01,  // a group title line; never moved
    kDataFieldShown = 0x02,   // already in the visible list: not offered as available
};

// The options word: mode bits, count in bits 8 to 19, cell width in bits 20 to 31.
enum : DWORD {
    DFS_RESTORE = 0x01,      // show Restore
    DFS_FUNDAMENTAL = 0x02,  // grouped; count and width edited; settings word rebuilt
    DFS_STATUS = 0x04,       // status field labels; the owner gets WM_SIZE after OK and Apply
    DFS_DYNAMIC = 0x08,      // as fundamental, the count being rows
    DFS_TABS = 0x10,         // tab labels
    DFS_LIMITED = 0x20,      // grouped; at most the maximum visible entries; no ">>"
};
inline DWORD DataFieldCount(DWORD dwWord) { return (dwWord >> 8) & 0xFFF; }
inline DWORD DataFieldWidth(DWORD dwWord) { return dwWord >> 20; }

// The modal form (view 225). *pOptions is read as the options word; when the trader confirms
// with valid entries it receives the settings word (in the fundamental and dynamic modes
// count << 8 | width << 20 | bit 0 and bit 1 for the two "All Tabs" boxes, otherwise the options
// unchanged) and the result is 1. Otherwise the result is the view's end code (0 for Cancel or
// the close box), 0 when the view could not be opened or shown. Apply writes both lists at once
// and sends the owner UM_DATAFIELDSAPPLY; Cancel after Apply keeps what Apply wrote.
int ShowDataFieldSetup(HWND hOwner, DataFieldList* pVisible, DataFieldList* pAvailable,
                       const char* pszCaption, DWORD* pOptions, int nMaximum);

// The chooser form (view 226) as a child of hParent; *pOptions is only read. The host sends
// the chooser WM_COMMAND 5915 when the trader confirms; the chooser then writes both lists and
// closes. Its window, or null when it could not be made or shown.
HWND ShowDataFieldChooser(HWND hParent, HWND hOwner, DataFieldList* pVisible, DataFieldList* pAvailable,
                          const DWORD* pOptions, int nMaximum);

#endif
