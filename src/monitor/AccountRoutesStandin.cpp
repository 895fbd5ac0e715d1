// Temporary until the frame's services give it: the login account's per-account records of
// message 810 as route records of the record store. Nothing is added yet.
#include "monitor/AccountMonitor.h"

#include "toolkit/EventLog.h"

void AddLoginRouteRecordsToKdf() { LogEvent("Login route records are not added to the record store yet"); }
