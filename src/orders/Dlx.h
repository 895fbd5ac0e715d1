// Algorithm parameter layouts ("downloads\<name>.dlx" from the order server): the in-memory
// record of a region or control, the loader that turns a file into a region list and creates
// the control windows, the look-ups and changes on that list, and the layout arithmetic that
// places the controls in a window.
// Dependency rule: <windows.h>, the C runtime, the view kit and toolkit headers only.
#ifndef KD_ORDERS_DLX_H
#define KD_ORDERS_DLX_H

#include <windows.h>

#include <stddef.h>
#include <stdio.h>

// One region or control of a layout file, with its computed position and size. Regions form a
// singly linked list (pNextRegion); each region heads the list of its controls (pNextControl).
// Every record starts zero-filled.
struct tdDlxItemRec {
    int nRegion;            // REGION: the number from the file; CONTROL: -1
    int x, xCur;            // dialog units from the file; computed by the layout
    int y, yCur;
    int cx, cxCur;          // 0: percent of the free width; negative: a count of character widths
    int cy, cyCur;          // 0: percent of the free height; negative: a count of line heights
    unsigned nAnchor;       // 0 top left, 1 top right, 2 bottom right, 3 bottom left
    unsigned bShown;
    unsigned bEnabled;      // from the file's shown flag; 0: region operations never show it
    int nPercentWidth;
    int nPercentHeight;     // also the slot DlxSetControlData stores an integer in
    unsigned nRegionKind;   // REGION: 1 height follows the controls, 2 collapsible; controls 0
    int nTabOrder;          // CONTROL: 0 no tab stop, else the place in the tab order
    char szLeftList[256];
    char szTopList[256];
    char szWidthList[256];
    char szHeightList[256];
    char szText[256];       // REGION: the rest of its line
    char szCaption[128];
    void* pRegionData;      // REGION only; owned by the region
    char szName[40];        // the key of the algorithm parameter text
    unsigned nId;
    unsigned nClass;
    tdDlxItemRec* pNextControl;
    tdDlxItemRec* pNextRegion;
    unsigned nStyleBits;    // "MOD"
    char szMisc[128];       // "MISC": behaviour keywords
    char szInit[128];       // "INIT"
    char* pszAction;        // "ACT", grown in steps of 512 bytes; owned by the control
    int nActionCapacity;
    unsigned char bSave;    // "SAVE"
    char szIndex[127];      // "INDEX"
};
static_assert(offsetof(tdDlxItemRec, nRegion) == 0, "tdDlxItemRec layout");
static_assert(offsetof(tdDlxItemRec, nAnchor) == 36, "tdDlxItemRec layout");
static_assert(offsetof(tdDlxItemRec, nTabOrder) == 60, "tdDlxItemRec layout");
static_assert(offsetof(tdDlxItemRec, szLeftList) == 64, "tdDlxItemRec layout");
static_assert(offsetof(tdDlxItemRec, szHeightList) == 832, "tdDlxItemRec layout");
static_assert(offsetof(tdDlxItemRec, szText) == 1088, "tdDlxItemRec layout");
static_assert(offsetof(tdDlxItemRec, szCaption) == 1344, "tdDlxItemRec layout");
static_assert(offsetof(tdDlxItemRec, pRegionData) == 1472, "tdDlxItemRec layout");
static_assert(offsetof(tdDlxItemRec, szName) == 1476, "tdDlxItemRec layout");
static_assert(offsetof(tdDlxItemRec, nId) == 1516, "tdDlxItemRec layout");
static_assert(offsetof(tdDlxItemRec, nClass) == 1520, "tdDlxItemRec layout");
static_assert(offsetof(tdDlxItemRec, pNextControl) == 1524, "tdDlxItemRec layout");
static_assert(offsetof(tdDlxItemRec, pNextRegion) == 1528, "tdDlxItemRec layout");
static_assert(offsetof(tdDlxItemRec, nStyleBits) == 1532, "tdDlxItemRec layout");
static_assert(offsetof(tdDlxItemRec, szMisc) == 1536, "tdDlxItemRec layout");
static_assert(offsetof(tdDlxItemRec, szInit) == 1664, "tdDlxItemRec layout");
static_assert(offsetof(tdDlxItemRec, pszAction) == 1792, "tdDlxItemRec layout");
static_assert(offsetof(tdDlxItemRec, nActionCapacity) == 1796, "tdDlxItemRec layout");
static_assert(offsetof(tdDlxItemRec, bSave) == 1800, "tdDlxItemRec layout");
static_assert(offsetof(tdDlxItemRec, szIndex) == 1801, "tdDlxItemRec layout");
static_assert(sizeof(tdDlxItemRec) == 1928, "tdDlxItemRec size");

// Control classes of a layout file; the others create no window.
enum {
    DLX_CLASS_STATIC = 0,
    DLX_CLASS_EDIT = 1,
    DLX_CLASS_GROUP = 2,
    DLX_CLASS_PUSH = 3,
    DLX_CLASS_CHECK = 6,
    DLX_CLASS_COMBO_EDIT = 7,
    DLX_CLASS_COMBO_LIST = 8,
    DLX_CLASS_TRACKBAR = 10,
    DLX_CLASS_UPDOWN = 11,
    DLX_CLASS_RADIO = 12,
    DLX_CLASS_LINE = 13,
    DLX_CLASS_DATE = 14,
    DLX_CLASS_EXISTING = 15
};

// Limits of the file format.
enum {
    DLX_LINE_CHARS = 1023,        // a line is read with this limit (the rest is the next line)
    DLX_KEY_CHARS = 32,           // a key of a key line
    DLX_VALUE_CHARS = 512,        // a value of a key line
    DLX_ACTION_PIECE_CHARS = 511, // one "ACT" value
    DLX_ACTION_STEP = 512         // the action text grows in steps of this many bytes
};

// ---- Files and lines (also for the other readers of layout files) ----
// A layout name: "<layout>" or "downloads\<layout>" (also "downloads/<layout>"); the file is
// always "<installation>\downloads\<layout>.dlx" (AlgoLayoutPath, orders/AlgoTypes.h). The
// layout name is a server text: one that fails IsBareFileName is refused (logged) and no file is
// opened. Opened in text mode; null when refused or missing. Close with DlxCloseFile.
FILE* DlxOpenFile(const char* pszName);
void DlxCloseFile(FILE* pFile);
// fgets with the line limit, first handing out the line that DlxReadKeyLines read too far
// (the line that ended the key lines is "read again"). psz: DLX_LINE_CHARS + 1 bytes.
char* DlxReadLine(char* psz, int cch, FILE* pFile);
bool DlxIsComment(const char* pszLine);      // "//" at the start
bool DlxIsRegionLine(const char* pszLine);   // not a comment, contains "REGION"
bool DlxIsControlLine(const char* pszLine);  // not a comment, "CONTROL" and no "REGION"
bool DlxIsKeyLine(const char* pszLine);      // TAB first, no "CONTROL", "REGION" or "//"
// The fields of a line into a zero-filled record (fields from the 7th or 13th character, runs of
// commas one separator, names and captions stripped of blanks, bad numbers 0).
void DlxParseRegionLine(const char* pszLine, tdDlxItemRec* pRec);
void DlxParseControlLine(const char* pszLine, tdDlxItemRec* pRec);
// The "<KEY><VALUE>" pairs of one key line (MISC, INIT, MOD, SAVE, INDEX, ACT; others ignored).
void DlxParseKeyLine(const char* pszLine, tdDlxItemRec* pRec);

// ---- Loading and freeing ----
// Loads the layout (name as for DlxOpenFile) into the list, which must be empty (0 otherwise);
// creates the control windows as fields of hWnd's view (none when hWnd is null or has no view),
// applies the tab order, collapses kind-2 regions. 1 on success; 0 when the name is refused, the
// file cannot be opened or a CONTROL line precedes every REGION line (what was read stays in the
// list for the caller to free).
int LoadDlxFile(HWND hWnd, const char* pszName, tdDlxItemRec** ppList);
// Reads the key lines after a CONTROL line into the record, then DlxCreateControl; nothing at all
// (the file not moved) when hWnd already has a dialog item with the record's id.
void DlxReadKeyLines(HWND hWnd, tdDlxItemRec* pRec, FILE* pFile);
// Creates the control's window (the class table in DlxFile.cpp) with vwCreateField; leg rows move the
// record's y (and EXTENDING its height) by the current leg count and text height.
void DlxCreateControl(HWND hWnd, tdDlxItemRec* pRec);
void DlxFreeRegions(tdDlxItemRec** ppList);

// ---- Finding records (id 0 is never found) ----
// DlxFindControlByName remembers the id it found; DlxFindNextByName gives the first control of
// the name, counted 1, 2, ... in list order, whose count is above nCount and whose id is not the
// remembered one, and remembers it (0 and forgotten when none).
tdDlxItemRec* DlxFindControl(unsigned nId, tdDlxItemRec* pList);
tdDlxItemRec* DlxFindRegion(int nRegion, tdDlxItemRec* pList);
unsigned DlxFindControlByName(const char* pszName, tdDlxItemRec* pList);
unsigned DlxFindNextByName(const char* pszName, tdDlxItemRec* pList, int nCount);
unsigned DlxFindFollowingByName(const char* pszName, tdDlxItemRec* pList, unsigned nId);
unsigned DlxFindSpinnerOfBuddy(HWND hWnd, unsigned nId, tdDlxItemRec* pList);
int DlxControlHeight(unsigned nId, tdDlxItemRec* pList);

// ---- Changing records (1 when the id was found, else 0) ----
int DlxShowControl(unsigned bShown, unsigned nId, tdDlxItemRec* pList);
int DlxSetControlState(unsigned nState, unsigned nId, tdDlxItemRec* pList);
int DlxShowRegion(unsigned bShown, tdDlxItemRec* pRegion);
tdDlxItemRec* DlxSetControlData(unsigned nId, int nValue, tdDlxItemRec* pList);
bool DlxIsControlShown(unsigned nId, tdDlxItemRec* pList);
void DlxSetCaptions(HWND hWnd, tdDlxItemRec* pList);
bool DlxIsInRegion5(unsigned nId, tdDlxItemRec* pList);
bool DlxIsVisible(HWND hWnd, unsigned nId, tdDlxItemRec* pList, bool bFlag);

// ---- List texts and whole-file look-ups ----
// Items are split at every comma (an empty item counts); trailing CR and LF are removed.
int DlxListItem(const char* pszList, int n, char* pszOut);   // pszOut: 256 bytes; n or -1
int DlxListIndex(const char* pszList, int nValue);
// Layout names as for DlxOpenFile.
int DlxWindowValue(const char* pszKey, const char* pszName);   // 0 none, -1 no file
void DlxFirstRegionTitle(char* pszOut, const char* pszName);  // pszOut: 128 bytes
void DlxTextHeight(HWND hWnd);
// The leg count the leg rows are created for (set by the strategy dialog) and the text height
// DlxTextHeight stored.
extern int g_nDlxLegCount;
extern int g_nDlxTextHeight;

// ---- Layout ----
void DlxLayoutRegions(int cxClient, int cyClient, tdDlxItemRec* pList, void* pView, HWND hWnd, int c, int d);
int DlxToggleRegion(HWND hWnd, tdDlxItemRec* pList, bool bShow, bool bKeepEmpty);
int DlxSizeOfNames(bool bVertical, tdDlxItemRec* pFirst, const char* pszNames, bool bAlsoUnlisted);
int DlxTopOf(tdDlxItemRec* pRec, int nBase, int nExtent, tdDlxItemRec* pFirst);
int DlxLeftOf(tdDlxItemRec* pRec, int nBase, int nExtent, tdDlxItemRec* pFirst);
int DlxMaxRegionWidth(tdDlxItemRec* pList);
int DlxTotalRegionHeight(tdDlxItemRec* pList);
void DlxShiftHotButtons(tdDlxItemRec* pList, bool bApply);

#endif
