/*
 * Copies a Level II window's kind, trade defaults and options out for the settings view and puts
 * edited options and fundamental fields back.
 */
#include "level2/Level2Profile.h"

#include <string.h>

#include "defaults/TradeDefaults.h"
#include "level2/Level2Data.h"
#include "level2/Level2Fundamentals.h"
#include "level2/Level2Window.h"

BYTE Level2PrefsBlock[kLevel2PrefsBlockBytes];

// Each output may be null and is then skipped; pBlock needs room for the full options struct.
bool ReadLevel2ProfileParts(HWND hWnd, int* pnKind, void* pTradeDefaults, BYTE* pBlock, void*) {
    const tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d) return false;
    if (pnKind) *pnKind = Level2WindowKind(hWnd);
    if (pTradeDefaults) TradeDefaultsAssign(static_cast<TradeDefaults*>(pTradeDefaults), &d->Defaults);
    if (pBlock) memcpy(pBlock, &d->Options, sizeof d->Options);
    return true;
}

// ShowLevel2PrefsPage and ShowLevel2SkinsPage: Level2Prefs.cpp.
void ApplyLevel2Prefs(HWND hWnd) {
    if (!Level2DataOf(hWnd)) return;
    tdLevel2Options o;
    memcpy(&o, Level2PrefsBlock, sizeof o);
    // The options go in first, then the layout is rebuilt.
    SetLevel2ProcessOptions(o);
    RebuildLevel2Layout(hWnd);
}
void ApplyLevel2Fundamentals(HWND hWnd, void*) { TakeLevel2EditedFields(hWnd); }
