// Trade defaults, profiles and hot keys: the entry points that start-up calls.
// Dependency rule: includes <windows.h> and toolkit headers; never frame headers.
#ifndef KD_DEFAULTS_TRADEDEFAULTS_H
#define KD_DEFAULTS_TRADEDEFAULTS_H
#include <windows.h>
void LoadHotButtons();
void InitProfiles();
void TradeDefaultsClear();
// Writes a trade-defaults record to the named file.
void SaveLevel2Defaults(const char* pszFile, const void* pRecord);
#endif
