// The spread ticket: the entry points other subsystems call.
// Temporary: no spread ticket window exists yet, so every call answers as when none is open.
// Dependency rule: <windows.h>, toolkit and links headers; never frame headers.
#ifndef KD_SPINDREL_SPREADTICKET_H
#define KD_SPINDREL_SPREADTICKET_H

#include <windows.h>

// A spread ticket window (view type 470), flagged external; null when refused.
HWND OpenSpreadTicket(HWND hParent, int bExternal, int nReserved);
// The spread ticket that takes new legs (the last one activated); null when none is open.
HWND GetActiveSpreadTicket();
// A cancel/replace spread ticket for the order; null when too many tickets are open.
HWND OpenCxlRepSpreadTicket(HWND hParent, int nReserved, const char* pszOrderNo);
// Makes a spread ticket load the strategy (lParam, a StrategyRec valid during the call only).
enum { UM_LOADSTRATEGY = 2124 };
// A ticket from FIX-style tag=value text for a command-link row, which is told of a failure
// with an "ERRORINMSG:" line; non-zero when a ticket opened.
int NewSprdTktFIX(const char* pszFix, int nRow);
int NewMultiSprdTktFIX(const char* pszFix, int nRow);
// The commands to the external (or else the first) ticket: letters C to I; the leg commands
// with a leg from 1 to 5. -1 without a ticket or a value, or for a leg outside 1 to 5.
int SendSprdTktCommand(char cLetter, const char* pszValue, int bFlag);
int SendSprdTktLegCommand(int nCommand, int nLeg, const char* pszValue, int bFlag);
// A Spindrel window's or spread ticket's TradeDefaults record copied into *pTradeDefaults (a
// TradeDefaults) for the profile setup view; false when the window is none.
bool ReadSpreadTicketProfileRecord(HWND hWnd, void* pTradeDefaults);

#endif
