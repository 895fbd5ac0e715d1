// Temporary: the least that lets start-up and exit go on until trade defaults are built.
#include "defaults/TradeDefaults.h"
void LoadHotButtons() {}
void InitProfiles() {}
void TradeDefaultsClear() {}
void SaveLevel2Defaults(const char*, const void*) {}
