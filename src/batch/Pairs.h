// The Pairs Order Entry window: two equity legs sent as one pair order (view 14350, window
// type 280). Modes: 0 new, 1 cancel/replace of a working pair, 2 display of one.
// Dependency rule: includes <windows.h>, toolkit, feed, links and order headers; never frame
// headers (the frame hands its switches in through SetPairsFeatures).
#ifndef KD_BATCH_PAIRS_H
#define KD_BATCH_PAIRS_H

#include <windows.h>

// Opens a window; 0 when none was opened, else the non-zero result of showing it.
int fnPairs(HWND hParent, int nMode, int nOrderId);
// The login's switches: the pairs entitlement and the multi-account feature.
void SetPairsFeatures(bool bEntitled, bool bMultiAccount);
bool PairsEntitled();
// The opener of view type 280 (modes 0, from the menu, tabbed views and layouts).
HWND OpenPairsView(HWND hParent, int nKind, void* pArg);

#endif
