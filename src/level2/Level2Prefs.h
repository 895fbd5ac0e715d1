// The Level II display preference pages (views 6806 "Select Level II Preferences" and 10993
// "Level II Order Entry Preferences"), pages of the settings profile dialog, which owns OK,
// Cancel and the apply commands 3 and 5915; and the modal "Tier Levels" dialog (view 6760).
// Dependency rule: <windows.h>, the view kit and the toolkit; never the Level II window's or the
// montage control's headers (the window reaches the tier dialog through Level2TierLevels).
#ifndef KD_LEVEL2_LEVEL2PREFS_H
#define KD_LEVEL2_LEVEL2PREFS_H

#include <windows.h>

#include "level2/Level2Options.h"

// The window property by which a page finds the options block it edits.
extern const char kPrefDataProp[];   // "PREF_DATA"

// Create the page as a child of hParent (shown), edit *pOptions on each apply. The page window,
// or 0 when the view could not be made or shown.
HWND CreateLevel2PrefsPage(HWND hParent, int nUnused, tdLevel2Options* pOptions);
HWND CreateLevel2StylePage(HWND hParent, int nUnused, tdLevel2Options* pOptions);
LRESULT CALLBACK Level2PrefsPageProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK Level2StylePageProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// What the tier dialog reads and sets of a Level II window.
class Level2TierLevels {
public:
    // The window's stored tier count (the price levels the sweeps take) and side character.
    virtual int TierCount() = 0;
    virtual void SetTierCount(int nCount) = 0;
    virtual int TierSide() = 0;
    // Marks the top nCount tiers of the side in the montage; 0 clears the marking.
    virtual void SetTopTiers(int nCount, int nSide) = 0;

protected:
    ~Level2TierLevels() = default;
};

// Runs "Tier Levels" modally over hOwner: lines "1" to "9", the stored count selected and shown
// at once, a selection shown live; OK stores the selected count (0 without a selection). The
// marking is cleared however it ends. The view's end code, or -1 after "Unable to display view".
int ShowTierLevelsDialog(HWND hOwner, Level2TierLevels* pWindow);
LRESULT CALLBACK TierLevelsDlgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

#endif
