#include "level2/Level2Profile.h"

BYTE Level2PrefsBlock[kLevel2PrefsBlockBytes];

bool ReadLevel2ProfileParts(HWND, int*, void*, BYTE*, void*) { return false; }

// ShowLevel2PrefsPage and ShowLevel2SkinsPage: Level2Prefs.cpp.
void ApplyLevel2Prefs(HWND) {}
void ApplyLevel2Fundamentals(HWND, void*) {}
