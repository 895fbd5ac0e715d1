// The Level II window's ticket commands: the Cxl button by the profile's cancel mode, the size
// fields' "k"/"h" shorthands, the spin buttons of Price, Volume, Stop Price and Reserve, and the
// small check and list controls of the ticket. The window procedure offers each WM_COMMAND it
// does not take itself.
// Dependency rule: <windows.h> only.
#ifndef KD_LEVEL2_LEVEL2COMMANDS_H
#define KD_LEVEL2_LEVEL2COMMANDS_H

#include <windows.h>

// The largest size the size fields take (their spinners' range).
const long kL2MaxSizeValue = 999999999L;

// A size text with a final "k"/"K" (x 1,000) or "h"/"H" (x 100) into pszOut as "%ld"; false
// (pszOut the text as typed) when there is no such suffix, the number before it does not read,
// or the result would pass kL2MaxSizeValue.
bool ExpandSizeShorthand(const char* pszText, char* pszOut, int cchOut);
// The Reserve text after editing: a negative number becomes empty, the shorthands expand, and a
// value of 0 reads "Full" on installation types that show a full reserve.
void NormalizeReserveText(const char* pszText, int nInstallType, char* pszOut, int cchOut);
// Installation types 3, 99, 120, 125, 137 and 140 show a reserve of 0 as "Full".
bool ShowsFullReserve(int nInstallType);
// One spin step of a size: down below 1 adds the step back until positive (0 with a step of 0);
// up stops at nMax when nMax > 0 (*pbCapped set then).
long SizeStepDown(long nValue, long nStep);
long SizeStepUp(long nValue, long nStep, long nMax, bool* pbCapped);

// Runs a ticket command of the window; false when the id is none of them.
bool RunLevel2TicketCommand(HWND hWnd, WORD wId, WORD wCode, LPARAM lParam);
// One notch of the mouse wheel over Price (nNotches > 0 up): a tick per notch.
void StepLevel2PriceByWheel(HWND hWnd, int nNotches);

#endif
