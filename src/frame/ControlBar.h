// The control bar (module KDToolBar): the strip docked along the top of the frame with the tool
// area of the current view, the two rows of window buttons and the banner; the font record it
// exchanges with the views, the account list and the account change, and its keys.
// Dependency rule: as the other frame headers.
#ifndef KD_FRAME_CONTROLBAR_H
#define KD_FRAME_CONTROLBAR_H

#include <windows.h>

#include <stdint.h>
#include <stddef.h>

#include "frame/ViewRegistry.h"

struct tdWinTableRec;

// ---- the bar (ControlBar.cpp) ----
// Declared in frame/Frame.h as well: CreateControlBar, g_hControlBar, SendFontToToolBar.
HWND CreateControlBar(HWND hFrame);
extern HWND g_hControlBar;
// Makes the view the current view and arranges the tool area for its type; a table's font goes
// to the font pair. Nothing when the view already is the current one.
void SwitchToolBarToWindow(HWND hView, ViewType nType, tdWinTableRec* pTable, int bTabHosted);
// The alert page list refilled for an Alerts window, its page selected.
void RefillAlertPageList(HWND hView);
void SendFontToToolBar(const LOGFONTA* pFont);
void FillToolBarAccountList(HWND hView, int bKeepSort);
void SelectQuotePageName(const char* pszName);
void ShowToolBarItem(int nId, int nShowCmd);
// Returns 0, or -1 when the user declines the change.
int ChangeToolBarAccount(HWND hBar);

// The window the tool area works for, and the bar's shared chart state.
HWND ToolBarCurrentView();
extern bool g_bChartPlaylistLoaded; // the first "Next Chart" / "Previous Chart" of the run
extern BYTE g_bChartPointerMode;    // 0 after "Pointer Mode", 4 after "Cross Hair"
bool ToolBarZoomFlag();
// 0 undecided, 1 or 2: the banner picture of this run.
int ToolBarBannerChoice();
void ResetToolBarBanner(); // undecided again, as at a new run (tests)

// The text a key down is looked up by ("+000F5", "CTL-A", "ESC" ...); false when the key has
// none with that modifier state.
bool BuildLegacyKeyText(UINT uVk, bool bShift, bool bCtrl, bool bAlt, char* pszOut, int cchOut);

// The pending-order question of an account change asks the portfolio pages; tests may answer.
typedef int (*PendingCountFn)(int nCheck);
void SetToolBarPendingCount(PendingCountFn pfn);

// ---- the window buttons (WindowButtons.cpp) ----
const int kWindowSlotCount = 39;
const int kWindowButtonCount = 18;
const int kFirstWindowButton = 14450;
const int kLastWindowButton = 14467;
// Each window button's size; a row of nine ends at 9 x the width.
const int kWindowButtonWidth = 76, kWindowButtonHeight = 22;

// One window kind that a window button can carry (56 bytes).
struct tdWindowButtonSlot {
    int32_t nButtonId;    // 0: on no button, else 14450 .. 14467
    int32_t nKind;        // the view type
    char szShortName[16]; // the caption
    char szLongName[32];  // the name in the selection dialog
};
static_assert(sizeof(tdWindowButtonSlot) == 56, "tdWindowButtonSlot");
static_assert(offsetof(tdWindowButtonSlot, nKind) == 4, "tdWindowButtonSlot.nKind");
static_assert(offsetof(tdWindowButtonSlot, szShortName) == 8, "tdWindowButtonSlot.szShortName");
static_assert(offsetof(tdWindowButtonSlot, szLongName) == 24, "tdWindowButtonSlot.szLongName");

// A record of "KDToolBarBtn.dat" and "KDToolBarBtnDef.dat".
struct tdWindowButtonRec {
    int32_t nSlot;
    int32_t nButtonId;
};
static_assert(sizeof(tdWindowButtonRec) == 8, "tdWindowButtonRec");

struct WindowButtonHolder {
    HWND hButton = nullptr;
    WNDPROC pfnPrev = nullptr;
    int nId = 0;
    UINT uDoubleClickMs = 0;
};

struct ToolBarState {
    tdWindowButtonSlot aCurrent[kWindowSlotCount];
    tdWindowButtonSlot aDefault[kWindowSlotCount];
    WindowButtonHolder aHolders[kWindowButtonCount];
};

ToolBarState* CreateToolBarState();
void DestroyToolBarState(ToolBarState* p);
ToolBarState* ToolBarStateOf(HWND hBar);
void CreateToolBarButtons(ToolBarState* p, HWND hBar);
// The slot tables from "KDToolBarBtnDef.dat" and "KDToolBarBtn.dat" of the current directory
// (the built-in defaults where they say so).
void ReadWindowButtonFiles(ToolBarState* p);
bool SaveToolBarButtons(ToolBarState* p);
void EnableWindowButtons(ToolBarState* p, HWND hBar);
void ShowWindowButtons(ToolBarState* p, HWND hBar);
void SetDefaultButtonSlots(tdWindowButtonSlot* pTable);
// 1 available, 0 not, -1 for a slot outside 0 .. 38.
int IsSlotAvailable(const tdWindowButtonSlot* pTable, int nSlot);
int FindSlotOfButton(const ToolBarState* p, int nButtonId);
// The bar's mouse messages for its buttons (wParam a button id) and the right press; true when
// taken.
bool OnWindowButtonMouse(HWND hBar, UINT uMsg, WPARAM wParam);
bool PaintWindowButton(const DRAWITEMSTRUCT* pItem);
// Clears every slot's button and gives the top and bottom row lists' slots their buttons, then
// shows them as at creation.
void ApplyButtonRows(ToolBarState* p, HWND hBar, const int* pnTop, int nTop, const int* pnBottom, int nBottom);
int RunButtonSelection(HWND hBar);
// The face colour of the window buttons for the installation type.
COLORREF WindowButtonFace(int nInstallType);

#endif
