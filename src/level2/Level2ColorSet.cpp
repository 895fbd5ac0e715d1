// The Level II colour set and the colour dialogs of a window.
#include "level2/Level2ColorSet.h"

#include <string.h>

#include "level2/Level2Data.h"
#include "level2/Level2QuoteFields.h"
#include "level2/Level2Utils.h"
#include "level2/Level2Window.h"

const char kLevel2ColorFile[] = "mmcolors.tab";
const char kLevel2ColorCaption[] = "Level II: Setup Colors and Fonts";

namespace {

tdViewParamsRec s_Shared;
bool s_bSharedSet = false;
tdColorSetupRec s_ColorSet;

// The window's refresh of its buttons and montage, which takes the process copy.
const WPARAM kL2RefreshKeepParamsA = 5905, kL2RefreshKeepParamsB = 5906;
// The montage's refresh command.
const WPARAM kL2MontageRefreshCommand = 5333;

} // namespace

tdViewParamsRec* Level2SharedParams() { return &s_Shared; }
bool Level2SharedParamsSet() { return s_bSharedSet; }

void SetLevel2SharedParams(const tdViewParamsRec& p) {
    if (&p != &s_Shared) s_Shared = p;
    s_bSharedSet = true;
}

void InitLevel2ColorSet() {
    memset(&s_ColorSet, 0, sizeof s_ColorSet);
    s_ColorSet.pParams = &s_Shared;
    lstrcpynA(s_ColorSet.szItemFile, kLevel2ColorFile, sizeof s_ColorSet.szItemFile);
    lstrcpynA(s_ColorSet.szCaption, kLevel2ColorCaption, sizeof s_ColorSet.szCaption);
    s_ColorSet.nBoldIndex = kLevel2ColorBoldWord;
    s_ColorSet.nItalicIndex = kLevel2ColorItalicWord;
}

tdColorSetupRec* Level2ColorSet() { return &s_ColorSet; }

tdViewParamsRec* Level2WindowParams(HWND hWnd) {
    const tdViewDataRec* v = Level2ViewDataOf(hWnd);
    return v ? static_cast<tdViewParamsRec*>(v->pParams) : nullptr;
}

int EditLevel2Colors(HWND hWnd) {
    SendMessageA(hWnd, UM_L2_VIEWSAVESTATE, 0, 0);
    tdViewParamsRec* pWindow = Level2WindowParams(hWnd);
    if (!pWindow) return 0;
    // The dialogs start from this window's colours.
    SetLevel2SharedParams(*pWindow);
    if (!s_ColorSet.pParams) InitLevel2ColorSet();
    if (RunColorSetup(hWnd, &s_ColorSet) != 1 || !IsWindow(hWnd)) return 0;
    // OK has written the process copy (and, through the dialog's commit, the window's block):
    // the window's refresh takes the process copy.
    SendMessageA(hWnd, UM_L2_VIEWREFRESH, 0, 0);
    RefreshLevel2Montage(hWnd);
    SendMessageA(hWnd, WM_COMMAND, kL2MontageRefreshCommand, 0);
    return 1;
}

void RefreshLevel2View(HWND hWnd, WPARAM wParam) {
    tdViewParamsRec* pWindow = Level2WindowParams(hWnd);
    if (pWindow && s_bSharedSet && wParam != kL2RefreshKeepParamsA && wParam != kL2RefreshKeepParamsB)
        *pWindow = s_Shared;
    RefreshLevel2Montage(hWnd);
}
