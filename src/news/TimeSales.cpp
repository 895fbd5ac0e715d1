// Temporary: the least that lets start-up and the exit dialog go on.
#include "news/TimeSales.h"
BOOL RegisterTimeSalesClass(HINSTANCE) { return TRUE; }
void RestoreTopTenDefaults() {}
