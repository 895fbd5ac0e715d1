// What "SpindrelLayout.cfg" says of the Spindrel window, read without a window: the window's
// place and state, the splitters, the strategy tabs and the selections, in the current form or
// the older one (a text beginning "<window>").
// Dependency rule: the C++ library and LayoutFile.h only.
#ifndef KD_SPINDREL_SPINDRELLAYOUT_H
#define KD_SPINDREL_SPINDRELLAYOUT_H

#include <string>
#include <vector>

#include "LayoutFile.h"

struct SpindrelLayoutState {
    bool bWindow = false;       // a Window element was found (or the older form read)
    bool bOlder = false;        // the older form
    bool bPos = false;
    int anPos[5] = {};          // left, top, width, height, window-positioning flags
    int nShow = -1;             // -1 not given: 0 disables the window, other values enable it
    int nExpChecks = -1;
    int nDispTheor = -1, nStOn = -1;
    bool abSplitter[3] = {};    // 1046, 1047, 1048
    int aanSplitter[3][4] = {}; // left, top, width, height
    std::vector<std::string> tabs;
    int nTabSel = -1, nMarketSel = -1;
};

// Walks the loaded text; false when it holds no layout of the window (nothing to apply).
bool ReadSpindrelLayout(LayoutFileBuf& b, SpindrelLayoutState* p);

#endif
