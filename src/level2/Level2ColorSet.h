// The Level II windows' colours: the process copy of the active window's parameter block and the
// colour set the colours-and-fonts dialogs work on ("mmcolors.tab").
// Dependency rule: includes <windows.h> and toolkit headers only.
#ifndef KD_LEVEL2_LEVEL2COLORSET_H
#define KD_LEVEL2_LEVEL2COLORSET_H

#include <windows.h>

#include "toolkit/ColorSetup.h"
#include "toolkit/ViewRecords.h"

extern const char kLevel2ColorFile[];     // "mmcolors.tab"
extern const char kLevel2ColorCaption[];  // "Level II: Setup Colors and Fonts"
// The option words of the bold and italic boxes.
const int kLevel2ColorBoldWord = 47;
const int kLevel2ColorItalicWord = 48;

// The process copy of the Level II parameter block (the active window's, 792 bytes). False from
// Level2SharedParamsSet until a window has given its block.
tdViewParamsRec* Level2SharedParams();
bool Level2SharedParamsSet();
void SetLevel2SharedParams(const tdViewParamsRec& p);

// Builds the colour set descriptor over the process copy; every window's creation builds it.
void InitLevel2ColorSet();
// The descriptor (empty until InitLevel2ColorSet).
tdColorSetupRec* Level2ColorSet();

// UM_VIEWREFRESH of a window: the process copy becomes the window's block (unless wParam is 5905
// or 5906, or no window has given a block yet) and the montage is refreshed.
void RefreshLevel2View(HWND hWnd, WPARAM wParam);

// The window's own parameter block (its view data's); null without one.
tdViewParamsRec* Level2WindowParams(HWND hWnd);

#endif
