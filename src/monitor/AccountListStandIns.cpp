// Temporary: the Alerts window's file change, as the control bar calls it, until the Alerts
// window is built.
#include "monitor/AccountMonitor.h"

#include "toolkit/EventLog.h"

void ChangeAlertFile(const char* pszFile) { LogEvent("Replace Alerts: %s", pszFile ? pszFile : ""); }
