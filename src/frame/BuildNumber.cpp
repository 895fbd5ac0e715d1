// The build number: the build date as YYMMDD.
#include <stdlib.h>
#include <string.h>

#include "frame/Frame.h"
#include "toolkit/EventLog.h"

// Temporary until the browser views are built: the banner's click is logged.
void ShowBrowserView(const char* pszAddress) { LogEvent("Browser view %s", pszAddress ? pszAddress : "(home)"); }

long ComputeBuildNumber() {
    static const char kMonths[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const char* pszDate = __DATE__; // "Mmm dd yyyy"
    char szMonth[4] = {pszDate[0], pszDate[1], pszDate[2], 0};
    const char* p = strstr(kMonths, szMonth);
    long nMonth = p ? static_cast<long>((p - kMonths) / 3 + 1) : 1;
    long nDay = atol(pszDate + 4);
    long nYear = atol(pszDate + 7) % 100;
    return nYear * 10000 + nMonth * 100 + nDay;
}
