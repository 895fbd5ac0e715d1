// Temporary: the montage entry points the Level II window calls, doing nothing, until the montage
// control's own definitions land beside its class; this file goes when they do.
#include "level2/Montage.h"

CLvl2Montage* MontageFromWindow(HWND) { return nullptr; }
void MontageSetSymbol(CLvl2Montage*, int) {}
void MontageClear(CLvl2Montage*) {}
void MontageApplyPrefs(CLvl2Montage*, const tdLevel2Options*) {}
void MontageSetTopTiers(CLvl2Montage*, int, int) {}
