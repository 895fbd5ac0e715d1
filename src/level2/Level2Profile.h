// What the profile setup view asks of the Level II windows: a window's profile parts, the
// preference and skins pages over a settings block, and applying settings and data fields.
// An open Level II window answers with its own kind, trade defaults and options, and takes the
// block of ApplyLevel2Prefs as its options (the window laid out again), and the fundamental fields
// chosen in the settings view open on it.
// Dependency rule: <windows.h> only.
#ifndef KD_LEVEL2_LEVEL2PROFILE_H
#define KD_LEVEL2_LEVEL2PROFILE_H

#include <windows.h>

enum { kLevel2PrefsBlockBytes = 1060 };
// The hand-over block ApplyLevel2Prefs copies into a window.
extern BYTE Level2PrefsBlock[kLevel2PrefsBlockBytes];

// A Level II window's kind (0 Level II, 1 order entry, 2 open book, 3 option page link), its
// TradeDefaults record (copied into *pTradeDefaults, a TradeDefaults), its 1060-byte block and
// its chosen data-field list (a DataFieldList, may be null); false when the window is none.
bool ReadLevel2ProfileParts(HWND hWnd, int* pnKind, void* pTradeDefaults, BYTE* pBlock, void* pChosenList);

// The preference view 6806 and the skins view 10993 as child pages over a settings block;
// the page window or 0.
HWND ShowLevel2PrefsPage(HWND hParent, int nReserved, BYTE* pBlock);
HWND ShowLevel2SkinsPage(HWND hParent, int nReserved, BYTE* pBlock);
void ApplyLevel2Prefs(HWND hWnd);
void ApplyLevel2Fundamentals(HWND hWnd, void* pViewData);

#endif
