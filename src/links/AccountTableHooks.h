// What the links need of the account monitor's account table: each account's own route copy,
// the summaries and registrations of the monitor set-up. The account table installs them at
// start-up; without them the links keep the route copies themselves and skip the monitor steps.
// Dependency rule: the C runtime only.
#ifndef KD_LINKS_ACCOUNTTABLEHOOKS_H
#define KD_LINKS_ACCOUNTTABLEHOOKS_H

struct tdRouteEntry;

struct AccountTableHooks {
    // Replaces the account's route copy by n entries; false when the table lacks the account.
    bool (*pfnSetRouteCopies)(const char* pszAccount, const tdRouteEntry* pEntries, int nCount);
    // The account's route copy and its length (null when none).
    const tdRouteEntry* (*pfnRouteCopies)(const char* pszAccount, int* pnCount);
    // The copy of the program's route table for an account (SaveAccountRoutes).
    void (*pfnSaveAccountRoutes)(const char* pszAccount);
    // The monitor set-up: the summaries cleared, the viewed accounts registered.
    int (*pfnClearAccountSummaries)();
    void (*pfnMonitorViewableAccounts)();
    // The account's flag byte, -1 when the table lacks it.
    int (*pfnAccountFlags)(const char* pszAccount);
};

void SetAccountTableHooks(const AccountTableHooks* pHooks); // null: none
const AccountTableHooks* GetAccountTableHooks();             // null when none

#endif
