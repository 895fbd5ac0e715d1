// Trade defaults start-up: "lvliidef.def" read, repaired and upgraded, or built from the
// built-in values; "TradeDefaults.def" written with the built-in market and exchange list when
// missing; the start values logged and kept for the pairs window.
// Dependency rule: as Frame.h.
#ifndef KD_FRAME_TRADEDEFAULTSSTARTUP_H
#define KD_FRAME_TRADEDEFAULTSSTARTUP_H

#include <windows.h>

#include "defaults/TradeDefaults.h"

// Runs the whole start-up step in the current directory.
void StartTradeDefaults();
// The pieces, exposed for the tests.
void SetLevel2WindowBlockStart();
void RepairOldTradeDefaults(tdTradeDefaultsFlat* p);  // version below 7: repairs and steps
void SetFirstTradeDefaults(tdTradeDefaultsFlat* p);   // the values common to every first record
void SetBuiltInRoutes(tdTradeDefaultsFlat* p);        // no "TradeDefaults.def" either
bool WriteBuiltInTradeDefaultsDef(const char* pszFile);
// The built-in "TradeDefaults.def" text, with line feeds.
int BuiltInTradeDefaultsText(char* pszOut, int cch);
void LogStartTradeDefaults(const tdTradeDefaultsFlat* p);

#endif
