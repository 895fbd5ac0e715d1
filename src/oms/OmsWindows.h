// What the frame asks of the open OMS windows around the session's life: attach to the order
// book after the link's message 95, empty and let go of it before the session goes.
// Dependency rule: <windows.h> only.
#ifndef KD_OMS_OMSWINDOWS_H
#define KD_OMS_OMSWINDOWS_H

#include <windows.h>

// Subscribes an open OMS window (kind 400 or 401) to the session's book.
void AttachOmsTableData(HWND hWnd);
// Empties every open OMS window's tables and drops its subscription.
void ClearOmsWindows();

#endif
