// Reloading the Level II windows' hot keys. No Level II window exists yet, so only the hot
// button table is written.
#include "level2/Level2HotKeys.h"

#include "defaults/HotButtons.h"

void ReloadLevel2HotKeys(HWND)
{
    SaveHotButtons();
}
