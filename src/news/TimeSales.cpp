// Temporary: the least that lets start-up go on.
#include "news/TimeSales.h"
BOOL RegisterTimeSalesClass(HINSTANCE) { return TRUE; }
