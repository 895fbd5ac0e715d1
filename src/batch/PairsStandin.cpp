// Temporary: the Pairs Order Entry window is not built yet; opening it on an order is logged.
#include <windows.h>

#include "toolkit/EventLog.h"

void fnPairs(HWND, int nMode, int nOrderId) { LogEvent("Pairs Order Entry (mode %d) for order %d is not available", nMode, nOrderId); }
