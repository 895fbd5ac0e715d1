// Temporary until the Account Monitor's order and account events are built: one entry of the
// server's account list enters the account table.
#include "monitor/AccountTable.h"

void SetAccountListEntry(const char* pszAccount, int, int nListed, int nListFlags, int nTradeAllowed)
{
    int i = FindAccount(pszAccount, 1);
    AccountEntry* e = AccountAt(i);
    if (!e)
        return;
    e->listFlags = (uint8_t)nListFlags;
    e->tradeAllowed = (uint8_t)nTradeAllowed;
    if (nListed) {
        e->flags |= ACCF_LISTED;
        ListAccountInMonitor(i);
    }
}
