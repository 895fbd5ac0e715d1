// The algorithm strategy dialog as the hot key editors open it, and the strategy text of a hot
// key's section of a route's hot-key algorithm file ("HK" + route + ".ini").
// Dependency rule: <windows.h> only.
#ifndef KD_ORDERS_ALGOHOTKEYS_H
#define KD_ORDERS_ALGOHOTKEYS_H

#include <windows.h>

// Runs the algorithm strategy dialog for a route type over a record (a tdAlgoOrderRec of
// orders/AlgoStrategyDlg.h; null: hot-key setup of the type's route), with a hot-key section
// name; 1 after OK, 2 cancelled, 0 when the layout is missing (the trader is told).
int CheckAlgoDlxFile(HWND hOwner, int nType, void* pRecord, const char* pszHotKey, int nKind);
// The strategy's display text of a section of the hot-key algorithm file: the route (when given)
// becomes the current algorithm type, whose "HK<type>.ini" is read; empty when the section holds
// no strategy ("STRATEGY" -1 or missing), else its "STRATEGY NAME", or the name of its strategy
// code 1 to 7 when that is empty.
void GetHotKeyStrategyText(const char* pszRoute, const char* pszSection, char* pszOut, int cchOut);

#endif
