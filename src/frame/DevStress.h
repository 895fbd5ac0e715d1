// The stress driver of the Developer's Menu.
#ifndef KD_FRAME_DEVSTRESS_H
#define KD_FRAME_DEVSTRESS_H

void StressSeed();
void StressStep();                 // one action; nothing unless stress is on and connected
void StressAction(int nAction);    // action 0 to 5
int RandomViewType();
int RandomViewTypeOf(int nRandom); // the table entry a random number picks
bool StressClosableType(int nType);
void OpenAllViewsForSymbol(const char* pszSymbol);

#endif
