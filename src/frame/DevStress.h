// The stress driver of the Developer's Menu.
#ifndef KD_FRAME_DEVSTRESS_H
#define KD_FRAME_DEVSTRESS_H

#include <windows.h>

void StressSeed();
void StressStep();                 // one action; nothing unless stress is on and connected
void StressAction(int nAction);    // action 0 to 5
int RandomViewType();
// A random symbol of the symbol table into pszOut (cch characters): one whose name starts with a
// character of code 64 to 91, above slot 0 (above 16 when slot 16 is "PLTODAY"). Its slot, or,
// with one symbol or none, or none that fits, the empty symbol's (which is no slot: 0).
int RandomSymbol(char* pszOut, int cch);
int RandomViewTypeOf(int nRandom); // the table entry a random number picks
bool StressClosableType(int nType);
void OpenAllViewsForSymbol(const char* pszSymbol);
// A new window of the kind on the symbol, straight through the kind's opener (the kinds a stress
// step may open that way; null for the others or when the opener opens nothing).
HWND OpenNewViewOnSymbol(int nType, const char* pszSymbol);

#endif
