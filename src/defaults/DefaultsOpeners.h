// What the frame's commands open in the trade defaults, profiles and hot keys: File > "Setup KD
// &Settings", and (until their own windows open them) Trading > "Level II Setup..." and
// "Hot Button Setup...".
#ifndef KD_DEFAULTS_DEFAULTSOPENERS_H
#define KD_DEFAULTS_DEFAULTSOPENERS_H

#include <windows.h>

// The profile setup view without owner window (Level II tab, trade defaults sub-page,
// "<standard>"), run and freed.
void OpenKdSettings(HWND hFrame);
// The trade defaults dialog (template 7870) over the global Level II record.
void OpenLevel2Setup(HWND hFrame);
// The "Hot Button Setup" view 8976.
void OpenHotButtonSetup(HWND hFrame);

#endif
