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

// ---- Loading and freeing ----
// Loads "<name>.dlx" (relative to the installation directory) into the list, which must be
// empty; creates the control windows on hWnd, applies the tab order, collapses kind-2 regions.
// 1 on success; 0 when the file cannot be opened or a CONTROL line precedes every REGION line
// (what was read stays in the list for the caller to free).
int LoadDlxFile(HWND hWnd, const char* pszName, tdDlxItemRec** ppList);
void DlxReadKeyLines(HWND hWnd, tdDlxItemRec* pRec, FILE* pFile);
void DlxCreateControl(HWND hWnd, tdDlxItemRec* pRec);
void DlxFreeRegions(tdDlxItemRec** ppList);

// ---- Finding records (id 0 is never found) ----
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
int DlxListItem(const char* pszList, int n, char* pszOut);   // pszOut: 256 bytes
int DlxListIndex(const char* pszList, int nValue);
int DlxWindowValue(const char* pszKey, const char* pszName);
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
