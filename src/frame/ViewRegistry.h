// View types, the per-view data record and the registry of open views.
// Dependency rule: frame headers include <windows.h>, toolkit and platform kit headers; never
// the headers of the subsystems whose windows they open (those register openers instead).
#ifndef KD_FRAME_VIEWREGISTRY_H
#define KD_FRAME_VIEWREGISTRY_H

#include <windows.h>

#include <stddef.h>

#include "toolkit/ViewRecords.h"

// One registry entry.
struct tdViewRegRec {
    HWND hWnd;
    ViewType nViewType;
    int nState;         // 0 when registered
    void* hView;        // the kit's view record
    HANDLE hData;       // the view's tdViewDataRec handle
    int nReserved;
};

const int kRegistryCapacity = 127;

// Registration; a registration beyond the 127 entries is refused (returns null, no entry).
HANDLE RegisterView(HWND hWnd, ViewType nType, void* hView);
void UnregisterView(HWND hWnd);
int RegisteredViewCount();
// Entry i (1-based) or null.
const tdViewRegRec* RegistryEntry(int i);
int CountViewsOfType(ViewType nType);
HWND FindViewOfType(ViewType nType);
int GetViewsOfType(HWND* phWnds, ViewType nType, int nMax);
ViewType GetViewType(HWND hWnd);
int FindViewByTypeAndSymbol(ViewType nType, const char* pszName);
HWND FindViewWindowByTypeAndSymbol(ViewType nType, const char* pszName);
ViewType GetViewDataType(HWND hWnd);
int GetViewParams(void* hView, void* pOut);
int ActivateViewOfType(ViewType nType);
int GetViewTypeTitle(char* pszOut, HWND hWnd);
const char* ViewTypeTitle(ViewType nType); // "" for a type without a title

// The locked data record of a window's view, or null. Every lock is paired with
// UnlockViewData.
tdViewDataRec* LockViewData(HWND hWnd);
void UnlockViewData(HWND hWnd);
// The view's settings record, or null (no view, no data, no settings).
tdViewSettingsRec* ViewSettingsOf(HWND hWnd);

// The opener contract's creation step, for view procedures: allocates the data record, the
// settings copied from pSettings (the kind's pending settings when null; type written at offset
// 84) and the parameter block, takes the pending view data and registers the view. Returns the
// data handle, or null when refused.
HANDLE InitViewRecords(HWND hWnd, void* hView, ViewType nType, const tdViewSettingsRec* pSettings);
// Frees them again and unregisters (the view procedure's WM_DESTROY).
void FreeViewRecords(HWND hWnd, void* hView);

// The pending view data that the next opened view takes: a whole view data record as a layout
// holds it (layouts and tab frames fill it). The opener takes the sequence number (128), the
// menu-shown byte (120), the tab-frame bit (bit 1 of 125) and the Level II values (116, 122),
// then the sequence number and the tab-frame bit are cleared.
typedef tdViewDataRec PendingViewData;
extern PendingViewData g_PendingViewData;

// The pending-open settings of each kind: what the next opener of the kind copies into the new
// view's settings record (layout replay and tab frames fill them). Null for a type outside the
// program's codes.
tdViewSettingsRec* PendingSettingsOf(ViewType nType);

// Openers of the subsystems that own the windows: each registers itself here for its view
// type. A type without an opener opens nothing (its subsystem is not built yet).
typedef HWND (*ViewOpenerFn)(HWND hParent, int nKind, void* pArg);
void SetViewOpener(ViewType nType, ViewOpenerFn pfn);
HWND CallViewOpener(ViewType nType, HWND hParent, int nKind, void* pArg);

// Table controls inside views: the font to the control bar, a checked font, and one table made
// to look like another (colour index entries, font, the highlight, header, grid and focus
// colours).
struct tdWinTableRec;
int SyncToolBarFont(tdWinTableRec* pTable);
int SetTableFont(tdWinTableRec* pTable, const LOGFONTA* pFont);
int CopyTableSettings(tdWinTableRec* pTarget, tdWinTableRec* pSource);

// For the toolkit's view support: the tab-frame bit, the menu-shown byte, and a document
// view placed at its saved normal position (true when it is tab-hosted and only to be shown).
bool IsViewTabHosted(HWND hWnd);
void ClearViewMenuShown(HWND hWnd);
bool PlaceDocumentView(void* hView);

// Applies a trade-defaults profile record to a window and, unless its this-window-only word
// (offset 408) is set, to the other open windows of the kind its kind byte (offset 504) names.
void ApplyProfileToOpenWindows(HWND hWnd, const void* pProfile);
const UINT UM_APPLYPROFILE = 2019;

// Opens a new view of the type as the type's table row says.
INT_PTR OpenViewOfType(HWND hParent, ViewType nType);

#endif
