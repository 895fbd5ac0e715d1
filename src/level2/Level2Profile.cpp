#include "level2/Level2Profile.h"

BYTE Level2PrefsBlock[kLevel2PrefsBlockBytes];

bool ReadLevel2ProfileParts(HWND, int*, void*, BYTE*, void*) { return false; }

namespace {

// An empty page without caption, standing in for the view until it is built.
HWND EmptyPage(HWND hParent) {
    if (!hParent) return nullptr;
    return CreateWindowExA(0, "static", "", WS_CHILD, 0, 0, 10, 10, hParent, nullptr, nullptr, nullptr);
}

} // namespace

HWND ShowLevel2PrefsPage(HWND hParent, int, BYTE*) { return EmptyPage(hParent); }
HWND ShowLevel2SkinsPage(HWND hParent, int, BYTE*) { return EmptyPage(hParent); }
void ApplyLevel2Prefs(HWND) {}
void ApplyLevel2Fundamentals(HWND, void*) {}
