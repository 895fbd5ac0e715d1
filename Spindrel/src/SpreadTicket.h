// The spread ticket: the entry points other subsystems call.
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
// An external ticket opened and filled from tag=value text (one option, or up to five legs)
// for a command-link row, which gets the answers of a refusal: 1 opened and filled, 0 refused,
// -1 when the ticket could not take the legs.
int NewSprdTktFIX(const char* pszFix, int nRow);
int NewMultiSprdTktFIX(const char* pszFix, int nRow);
// The commands to the external (or else the first; with bFlag the first external) ticket:
// letters C to I; the leg commands J to N with a leg from 1 to 5. 1 when sent (K to N: 1
// without sending), 0 for another letter, -1 without a ticket or a value, or for a leg outside
// 1 to 5.
int SendSprdTktCommand(char cLetter, const char* pszValue, int bFlag);
int SendSprdTktLegCommand(int nLetter, int nLeg, const char* pszValue, int bFlag);
// A Spindrel window's or spread ticket's TradeDefaults record copied into *pTradeDefaults (a
// TradeDefaults) for the profile setup view; false when the window is none.
bool ReadSpreadTicketProfileRecord(HWND hWnd, void* pTradeDefaults);

// The window spread tickets open under (the frame's choice; none: the owner passed).
extern HWND (*g_pfnSpreadTicketParent)();
// Open tickets of a kind (470 or 490); the external ticket (the last opened, none when closed).
int OpenSpreadTicketCount(int nType);
HWND GetExternalSpreadTicket();
// The first open spread ticket (kind 470; with bExternalOnly the first external one), or null.
HWND FirstSpreadTicket(bool bExternalOnly);
// Answers "ERRORINMSG: ..." on the row and logs it when the ticket did not open (false then).
bool ReplySpreadTktOpenFailed(HWND hTicket, int nRow);
// A leg's option symbol index from the underlying's series (more than one match: a warning,
// the first); else the leg joins the underlying's requests to the feed and 0 comes back with
// *pnEntry the entry number the feed's answer will name; -2 without an underlying.
struct TradeStrategyRec;
int FindOrRequestOptionSymbol(HWND hWnd, const TradeStrategyRec* pRow, int nUnderlying, int* pnEntry);
// The feed's notifications for a ticket (events 2011, 2012, 2013): 0 when sent, -1 for a
// window that is not an open spread ticket, a negative entry or no text (an underlying without
// a symbol is sent: the ticket shows its error and closes).
int NotifySpreadTktUnderlying(HWND hWnd, const char* pszSymbol);
int NotifySpreadTktLegSymbol(HWND hWnd, int nEntry, const char* pszSymbol);
int NotifySpreadTktLegEvent(HWND hWnd, int nEntry);
// The original order's texts: the net price row ("MKT (Credit)", "$1.2500 (Credit)" ...;
// answers its colour entry: 1 debit, 2 credit, -1 none) and the pending quantity row.
int FormatOrgNetPrice(float fPrice, bool bMarket, bool bSell, bool bComplex, char* pszOut, int cch);
void FormatPendingText(int nOriginal, int nNow, char* pszOut, int cch);

#endif
