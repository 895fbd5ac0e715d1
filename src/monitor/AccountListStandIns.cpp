// Temporary: the account list's flag and display-name services and the Alerts window's file
// change, as the control bar calls them, until the account list and the Alerts window are built.
#include "monitor/AccountMonitor.h"

#include <string.h>

#include "toolkit/EventLog.h"

void SetAccountFlag(const char* pszAccount, int nKind, int nValue) {
    LogEvent("Account flag %d of %s set to %d", nKind, pszAccount ? pszAccount : "", nValue);
}

void FormatDottedName(char*) {}

const char* ParseDottedName(const char* pszDisplay) {
    static char s_szName[256];
    lstrcpynA(s_szName, pszDisplay ? pszDisplay : "", sizeof s_szName);
    return s_szName;
}

void ChangeAlertFile(const char* pszFile) { LogEvent("Replace Alerts: %s", pszFile ? pszFile : ""); }
