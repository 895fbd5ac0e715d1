// The colours and fonts setup dialogs every table window opens: the palette version (view 10803)
// and the classic version (view 10804), the request record, the colour item file both read, and
// the caller's loop.
// Dependency rule: includes <windows.h> and the view records only.
#ifndef KD_TOOLKIT_COLORSETUP_H
#define KD_TOOLKIT_COLORSETUP_H

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

#include "toolkit/ViewRecords.h"

struct tdColorSetupRec {
    tdViewParamsRec* pParams;   // the working block the dialog edits
    char szItemFile[128];       // colour item file of the installation directory
    char szCaption[128];
    int32_t nBoldIndex;         // option word of the bold flag, 0 none
    int32_t nItalicIndex;
    char aszOptionLabel[6][64]; // an empty label hides its box
    int32_t anOptionIndex[6];
    int32_t anOptionState[6];
    uint8_t bFlags;             // bit 0: no "Use Classic Version" button
};
static_assert(offsetof(tdColorSetupRec, szItemFile) == 4, "tdColorSetupRec.szItemFile");
static_assert(offsetof(tdColorSetupRec, nBoldIndex) == 260, "tdColorSetupRec.nBoldIndex");
static_assert(offsetof(tdColorSetupRec, aszOptionLabel) == 268, "tdColorSetupRec.aszOptionLabel");
static_assert(sizeof(tdColorSetupRec) == 704, "tdColorSetupRec");

// 0 the palette version, 1 the classic version.
extern int UseClassicColorDialog;
// Result codes: 0 cancelled, 1 OK, 11046 switch to the classic version, 11047 back.
int ShowTableColorDialog(HWND hOwner, tdColorSetupRec* pRequest);
int ShowColorsAndFontsDialog(HWND hOwner, tdColorSetupRec* pRequest);

// The loop every window runs: the version UseClassicColorDialog names, switching when the user
// asks, until OK (1) or cancel (0). The request's block holds the result after 1.
int RunColorSetup(HWND hOwner, tdColorSetupRec* pRequest);

// A test's hand on both dialogs: while installed, the two dialogs answer through it (called with
// the version, 0 palette, 1 classic) and show nothing; null restores the dialogs.
void SetColorSetupStandIn(int (*pfnAnswer)(int nVersion, HWND hOwner, tdColorSetupRec* pRequest));
// The dialogs ask it first: true when a stand-in is installed (*pnResult is then its answer, 0
// for a null request or block).
bool ColorSetupStandInAnswer(int nVersion, HWND hOwner, tdColorSetupRec* pRequest, int* pnResult);

// ---- the colour item file, read by both versions ----
// Plain text of the installation directory, one display element a line: "name" or
// "name:position". A line starting with '!' is a comment: no item, but it takes an element
// number. An empty line (or one of ':' only) takes none. The block holds 40 colours of each kind,
// so the lines after the fortieth element are not read (logged). Lines are read up to 1022
// characters; the rest of a longer line is passed over.
const int kColorMaxElements = 40;
struct tdColorItem {
    char szName[128];   // the text before the first ':', blanks trimmed
    int32_t nElement;   // text colour and background colour number of the block (0 to 39)
    int32_t nPosition;  // the position field, -1 when the line has none; not a number: 0
};
struct tdColorItemList {
    int32_t nElements;  // element numbers given (item and comment lines)
    int32_t nItems;     // items, in file order
    tdColorItem aItems[kColorMaxElements];
    bool bCut;          // element lines past the fortieth were left unread
    int32_t nCommentPositions;  // position fields of comment lines (they keep the ordering going)
    int32_t anCommentPosition[kColorMaxElements];
};
// The installation directory: the folder of the running program, unless a test set another.
void GetColorItemDirectory(char* pszDir, int cch);
void SetColorItemDirectory(const char* pszDir);  // null or "" restores the program's folder
// Reads pszFile (relative to the installation directory, which becomes the current directory).
// False when the file cannot be opened (the list is then empty).
bool ReadColorItemFile(const char* pszFile, tdColorItemList* pList);
// The palette version's list order: for n = 0, 1, 2 ... the first item line whose position is n
// moves the item of its name (the first in the order so far, letter case ignored) to position n;
// the pass stops at the first n that no line names. A comment line's position names n but moves
// nothing. pnOrder
// receives nItems indexes into aItems.
void OrderColorItems(const tdColorItemList* pList, int* pnOrder);

// ---- what both versions share ----
// Names with a meaning of their own. bAnywhere: "Grid Color" / "Focus Rectangle" match anywhere
// in the name (the palette version's visibility and white rows), else only as the whole name.
bool IsGridOrFocusItem(const char* pszName, bool bAnywhere);
bool IsAtTheMoneyItem(const char* pszName);          // contains "At the Money"
// True when the item shows no background controls: "Grid Color", "Focus Rectangle",
// "Background Gradient", or with the gradient option on any item but "Highlight Row",
// "Strike Table", "Table Defaults" and "At the Money" ones.
bool ColorItemHidesBackground(const char* pszName, bool bAnywhere, bool bGradientOn);
// True when the gradient option is on: option 0 is labelled "Background Gradient" and box 11004
// of the dialog is checked.
bool ColorGradientOn(HWND hDlg, const tdColorSetupRec* pRequest);
// The option word A[j] of a block for an index 1 to 49; null for 0 or an index out of range.
int32_t* ColorOptionWord(tdViewParamsRec* pParams, int32_t nIndex);
// Boxes 11002 (bold), 11003 (italic), 11004 + k (options k = 0 to 4): shown, labelled and
// checked from the request and the working block; the caption from the request ("Setup Colors
// and Fonts" when empty).
void InitColorOptions(HWND hDlg, const tdColorSetupRec* pRequest, tdViewParamsRec* pWorking);
// Writes the boxes into the working block (bold, italic, flagged options) and the request's
// option states.
void StoreColorOptions(HWND hDlg, tdColorSetupRec* pRequest, tdViewParamsRec* pWorking);
// OK of both versions with a working block. hParent is the window the dialog was opened for
// (ColorSetupParent). When its view data has settings and a parameter block, the boxes are
// stored, the working block goes into the view's block and into the request's block, and a view
// of type 30 or 105 is sent 5011, 5009 and 5010 in that order (wParam and lParam 0); otherwise
// the working block goes into the request's block only and the boxes are not stored.
void CommitColorSetup(HWND hDlg, HWND hParent, tdColorSetupRec* pRequest, tdViewParamsRec* pWorking);
// The owner a dialog was opened for: the "VWPARENT" property the Show functions set on the
// dialog, else its owner window.
HWND ColorSetupParent(HWND hDlg);
void SetColorSetupParent(HWND hDlg, HWND hOwner);

// Ids the two views share.
enum {
    IDC_CS_BOLD = 11002,
    IDC_CS_ITALIC = 11003,
    IDC_CS_OPTION0 = 11004,    // to 11008
    IDC_CS_SWITCH = 11048,     // "Use Classic Version" / "Use Palette Version"
    kColorResultClassic = 11046,
    kColorResultPalette = 11047,
};

#endif
