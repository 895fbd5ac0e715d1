// What the hot key editors ask of the Level II windows once keys or buttons changed.
// Dependency rule: <windows.h> only.
#ifndef KD_LEVEL2_LEVEL2HOTKEYS_H
#define KD_LEVEL2_LEVEL2HOTKEYS_H

#include <windows.h>

// Reloads the hot buttons and hot-key dependent parts of the window (none: only the others) and
// of the open Level II windows that show a list, then writes the hot button table to
// "Button.ctl". Until the Level II window exists only the file is written.
void ReloadLevel2HotKeys(HWND hWnd);

#endif
