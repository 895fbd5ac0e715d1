// The order buttons of the Level II window (Buy 6286, Sell 6287, Short 6289, Cover 9018).
// Dependency rule: <windows.h> only.
#ifndef KD_LEVEL2_LEVEL2BUTTONS_H
#define KD_LEVEL2_LEVEL2BUTTONS_H

#include <windows.h>

struct tdLevel2Data;
struct tdOrderFormRec;

bool IsLevel2OrderButton(int nId);
// Runs the button: the submit path's answer (1 sent or stopped at the sending stage, 0 stopped
// by a check or the trader, -1 refused).
int OnLevel2OrderButton(HWND hWnd, int nId);
// A new order form becomes the window's, keeping from the previous one the work order's account
// and linked text (while the work-order label shows), the staged flag and the parent order.
void TakeNewLevel2Form(HWND hWnd, tdLevel2Data* d, const tdOrderFormRec& form);

#endif
