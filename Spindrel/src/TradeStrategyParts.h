// What the legs pane and the legs host of a spread ticket share (TradeStrategyWnd.cpp and
// TradeStrategyHost.cpp): the table's settings file, the fewest rows it shows, the pane of a
// target window and the quote callback that posts a leg's quote change to its window.
// Dependency rule: <windows.h> and this library's pane headers.
#ifndef KD_SPINDREL_TRADESTRATEGYPARTS_H
#define KD_SPINDREL_TRADESTRATEGYPARTS_H

#include <windows.h>

#include <stdint.h>

#include "TicketPane.h"

const int kMinLegRows = 5;

inline const char* LegTableSettingsFile(int nType) { return nType == 460 ? "TradeStrategy.cfg" : "StwTdSt.cfg"; }

template <class T> T* PaneOfTarget(HWND h)
{
    return static_cast<T*>(reinterpret_cast<CDialogWnd*>(GetWindowLongPtrA(h, GWLP_USERDATA)));
}

// The feed's quote callback of a leg: sends (nKey1, nKey2, nKey3) to the window nUser.
int __cdecl LegQuoteChanged(intptr_t nUser, int nKey1, int nKey2, int nKey3);

#endif
