// Time and sales, news and scans: the entry points that start-up and shutdown call.
// Dependency rule: includes <windows.h> and toolkit headers; never frame headers.
#ifndef KD_NEWS_TIMESALES_H
#define KD_NEWS_TIMESALES_H
#include <windows.h>
BOOL RegisterTimeSalesClass(HINSTANCE hInst);
void RestoreTopTenDefaults();
#endif
