// The Level II ticket's accounts, routes and defaults: trading for another account of the
// account list (the account box 6694, its routes and the account menu), whether an account may
// trade, the trade defaults and symbol defaults a symbol change applies, a saved ticket state
// restored, the refresh of every ticket after a login or an account list, and the window's
// context menu.
// Dependency rule: <windows.h>, the Level II window's data and the links' route table; UI thread.
#ifndef KD_ORDERS_LEVEL2ACCOUNTS_H
#define KD_ORDERS_LEVEL2ACCOUNTS_H

#include <windows.h>

struct tdLevel2Data;
union tdWindowStateRec;

// Trade-in accounts are named with at most 15 characters.
const int kTradeInAccountChars = 15;
// The account menu: command 10000 plus the account's index, a new column every 20 items.
enum { IDM_L2_ACCOUNT_FIRST = 10000, IDM_L2_ACCOUNT_LAST = 10999, kAccountMenuColumn = 20 };
// The kit menu the account items go under.
enum { IDM_L2_ACCOUNT_MENU = 14214 };

// Account entry flags (the account list's flag byte).
enum : unsigned char { ACCT_TRADING = 0x01, ACCT_MENU = 0x02 };

// The login account always; another account when the login grants trading in other accounts and
// the account is in the list, logged in and flagged for trading, and has a trade permission
// (bIgnorePermission, for display only, passes it over).
bool IsAccountTradable(const char* pszAccount, bool bIgnorePermission);
// The account list's permission word of an account (0 when none, or when the list cannot say):
// in the running program the number of the account's own route records (the frame installs it).
typedef int (*AccountPermissionFn)(const char* pszAccount);
void SetAccountPermissionSource(AccountPermissionFn pfn);

int FillTradeInAccountBox(HWND hWnd);
// Makes the account the window's trade-in account with its own copy of the account's route
// records (none for an empty account or the login account). 0.
int SelectTradeInAccount(tdLevel2Data* pData, const char* pszAccount);
void ClearTradeInAccount(HWND hWnd);
// The program-wide popup (null menu) or kit menu items of the accounts; the popup, or null.
HMENU BuildAccountMenu(HMENU hMenu);
void CheckAccountRoutePermission(HWND hWnd, bool bWarn);
void CheckTradeAccountSelection(tdLevel2Data* pData, HWND hWnd);
// The account chosen elsewhere that CheckTradeAccountSelection applies (empty: none).
extern char g_szSelectedTradeAccount[16];
void SetDefaultRouteAndOrder(HWND hWnd);
void ApplySymbolDefaults(HWND hWnd);
// pszPrice (when given) is the price the ticket takes instead of the saved one.
void RestoreTicketState(HWND hWnd, const tdWindowStateRec* pSaved, const char* pszPrice = nullptr);
// After a login or an account list: every ticket's accounts again.
void RefreshTicketAccounts();
// After a route table reload: each open window's ticket again and its trade defaults checked.
void RefreshLevel2Routes();
// The route permissions of every open window (preferred market maker, algorithm layout).
void RefreshLevel2MmidPref();
void ShowLevel2ContextMenu(HWND hWnd);
// Whether the object's name equals the name at byte 5 of one of the 120-byte entries.
bool ListHasName(const char* pszName, const void* pEntries, int nEntries);
void RelabelPriceField(HWND hWnd, tdLevel2Data* pData, int nRefreshCode);

// The order host's tradability test and its three ticket events, installed by the frame.
void InstallLevel2TicketHost();

#endif
