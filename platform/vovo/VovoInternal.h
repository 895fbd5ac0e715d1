// Shared by the VOVO control files only.
#ifndef KD_VOVO_INTERNAL_H
#define KD_VOVO_INTERNAL_H

#include "vovo.h"

// Each control file registers its class(es); the superclassed ones keep the system procedure.
BOOL VovoRegisterEdits(HINSTANCE hInst);
BOOL VovoRegisterHierList(HINSTANCE hInst);
BOOL VovoRegisterComboBox(HINSTANCE hInst);
BOOL VovoRegisterFontSelect(HINSTANCE hInst);
BOOL VovoRegisterPercentBar(HINSTANCE hInst);
BOOL VovoRegisterDial(HINSTANCE hInst);
BOOL VovoRegisterSpin(HINSTANCE hInst);

void VovoTrace(const char *fmt, ...);
// Notifies the parent the way edits do: WM_COMMAND (id, code) from hwnd.
void VovoNotifyParent(HWND hwnd, WORD code);
// Shared by the dial and the spin: clamp into [lo, hi] whichever way round they were given.
int VovoClamp(int v, int lo, int hi);

#endif
