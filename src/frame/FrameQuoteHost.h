// The frame's side of the quote pages: the frame services they reach through the toolkit host,
// the openers of view types 0 and 1, and the frame's quote page commands.
// Dependency rule: as the other frame headers.
#ifndef KD_FRAME_FRAMEQUOTEHOST_H
#define KD_FRAME_FRAMEQUOTEHOST_H

#include <windows.h>

// Fills the quote pages' part of the toolkit host and installs the openers of both kinds and
// the frame's page commands (5093 to 5096).
void InstallQuotePageHost();
// The Dynamic Quote window's opener (type 50) and frame services; InstallQuotePageHost calls it.
void InstallDynQuoteHost();
// A system colour change (the frame's WM_SYSCOLORCHANGE): the Dynamic Quote default block's System
// set renewed, and every open Dynamic Quote window told (MDI children get no such message).
void ForwardSysColorChange();

// The frame's page commands: null until installed (the frame then opens a placeholder).
extern bool (*g_pfnQuotePageCommand)(HWND hOwner, int nCommand);

#endif
