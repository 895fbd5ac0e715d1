// The account table: one AccountEntry for every account the login sees, kept for the whole run,
// with its P&L summary row, its position rows, its server blocks and its own route copy; the
// viewed accounts survive restarts in "Accounts.dat".
// Dependency rule: includes <windows.h>, toolkit and links headers; never frame headers.
#ifndef KD_MONITOR_ACCOUNTTABLE_H
#define KD_MONITOR_ACCOUNTTABLE_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

#include "monitor/AccountMonitor.h"
#include "monitor/PnlRow.h"

struct tdRouteEntry;

// Bits of AccountEntry.flags (bit 4 has no meaning).
enum {
    ACCF_VIEWED = 0x01,        // in the monitor's "Accounts to View" list
    ACCF_LISTED = 0x02,        // the server's current account list holds the account
    ACCF_COLLAPSED = 0x04,     // the summary row shows "+"
    ACCF_MONITOR_PENDING = 0x08,
    ACCF_BATCH_RECORDS = 0x20,
    ACCF_DETAIL_FEED = 0x40,
    ACCF_DETAILS_REQUESTED = 0x80,
    ACCF_VIEWABLE = ACCF_VIEWED | ACCF_LISTED
};

enum { ACC_NAME_CHARS = 15, ACC_DETAILS_BYTES = 296, ACC_TOTALS_BYTES = 312, ACC_ROW_STEP = 100 };

struct AccountEntry {
    char name[16];                // 0: at most 15 characters; the key of every look-up
    char displayName[20];         // 16: the name as lists show it (dotted form rewritten)
    uint8_t flags;                // 36: ACCF_*
    uint8_t listFlags;            // 37: the account list's permission byte
    uint8_t abPad38[2];
    ACCMONAGGREC summaryRow;      // 40: the account's totals row
    ACCMONAGGREC* detailRows;     // 528: position rows, owned; null when none
    int32_t detailCount;          // 532
    uint8_t detailsBlock[ACC_DETAILS_BYTES]; // 536: the body of message 556
    uint8_t totalsBlock[ACC_TOTALS_BYTES];   // 832: the body of message 586
    tdRouteEntry* routeCopies;    // 1144: the account's own route table copy, owned
    int32_t routeCount;           // 1148
    uint8_t tradeAllowed;         // 1152: the login may trade for the account
    uint8_t abPad1153[3];
    // The number the entry got when it was made, never given twice in a run: the upper half of
    // its row keys, so that a key keeps naming its account when entries move.
    int32_t nSerial;              // 1156
    uint8_t abSpare[112];
};
static_assert(sizeof(AccountEntry) == 1272, "AccountEntry is 1,272 bytes");
static_assert(offsetof(AccountEntry, flags) == 36, "AccountEntry.flags");
static_assert(offsetof(AccountEntry, summaryRow) == 40, "AccountEntry.summaryRow");
static_assert(offsetof(AccountEntry, detailRows) == 528, "AccountEntry.detailRows");
static_assert(offsetof(AccountEntry, detailsBlock) == 536, "AccountEntry.detailsBlock");
static_assert(offsetof(AccountEntry, totalsBlock) == 832, "AccountEntry.totalsBlock");
static_assert(offsetof(AccountEntry, routeCopies) == 1144, "AccountEntry.routeCopies");
static_assert(offsetof(AccountEntry, tradeAllowed) == 1152, "AccountEntry.tradeAllowed");
static_assert(offsetof(AccountEntry, nSerial) == 1156, "AccountEntry.nSerial");

// The account monitor's options block, the image of "AccMon.cfg".
struct AccMonSortRec {
    int32_t nTableId;  // -1 while free
    int32_t nSortKey;
    int32_t nDirection;
};
struct AccMonOptionsRec {
    uint32_t uOptions;            // ACCMON_OPT_*
    AccMonSortRec aSort[8];
    uint8_t abRest[928];
};
enum { ACCMON_OPT_AUTO_VIEW = 0x01, ACCMON_OPT_FILL_ALERTS = 0x02 };
static_assert(sizeof(AccMonOptionsRec) == 1028, "AccMonOptionsRec is the 1,028-byte AccMon.cfg");
static_assert(offsetof(AccMonOptionsRec, aSort) == 4, "AccMonOptionsRec.aSort");
// The block as AccountMonitor.h's byte image holds it.
AccMonOptionsRec* AccMonOptions();

// ---- the table ----
int AccountTableCount();
AccountEntry* AccountAt(int nIndex);   // null outside the table
void SetDottedNameFlag(bool bOn);

// ---- look-up and creation ----
int FindAccount(const char* pszName, int nAdd);
int AddAccount(int nIndex, const char* pszName);
int FindViewableAccount(const char* pszName);
int GetAccountFlags2(const char* pszName);
int GetAccountFlag(const char* pszName, int nKind);

// ---- monitor membership ----
void ListAccountInMonitor(int nIndex);
void MonitorViewableAccounts();

// ---- per-account data ----
// The row key: the entry's serial number in the upper 16 bits, the row's index below.
int AddAccountDetailRow(const char* pszName, const ACCMONAGGREC* pRow);
int FindAccountDetailRow(const char* pszAccount, const char* pszSymbol);
int AccountIndexOfRowKey(int nKey);          // -1 when no entry carries the key's number
ACCMONAGGREC* AccountDetailRow(int nKey);    // null when the key names no row
void FreeAccountDetailRows(int nIndex);
void SetAccountTotalsBlock(const char* pszName, const void* pBlock);   // message 586
void SetAccountDetailsBlock(const char* pszName, const void* pBlock);  // message 556
// The refresh of an account's P&L row that a new details block runs (null: none).
void SetAccountDetailsHook(void (*pfn)(int nIndex));
void SaveAccountRoutes(const char* pszName);
int RestoreAccountRoutes(const char* pszName);
// The account's route copy (null and 0 when none), as the links read it.
const tdRouteEntry* AccountRouteCopies(const char* pszName, int* pnCount);
// Replaces the account's route copy by n entries (0: none); false for an unknown account.
bool SetAccountRouteCopies(const char* pszName, const tdRouteEntry* pEntries, int nCount);

// ---- whole-table operations ----
int ClearAccountSummaries();
int ResetAccountListState();
void FreeAccountTable();
int AS_CleanAccountData(const char* pszName);

// Display names, "Accounts.dat" and SetAccountFlag: see monitor/AccountMonitor.h.

// An entry of the server's account list (AccountMonitorEvents.cpp): the account, added when
// missing, takes the list flags byte and the trade-allowed byte; the listed flag sets ACCF_LISTED
// and lists it in the monitor's lists.
void SetAccountListEntry(const char* pszAccount, int nIgnored, int nListed, int nListFlags, int nTradeAllowed);

// The list entry the login's account list reads: name, trading mark, flag byte.
bool AccountListEntry(int nIndex, const char** ppszName, unsigned char* pbTrade, unsigned char* pbFlags);

#endif
