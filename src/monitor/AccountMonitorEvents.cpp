// The Account Monitor's order and account events: so far the server's account list entries.
#include "monitor/AccountTable.h"

void SetAccountListEntry(const char* pszAccount, int, int nListed, int nListFlags, int nTradeAllowed)
{
    const int i = FindAccount(pszAccount, 1);
    AccountEntry* e = AccountAt(i);
    if (!e)
        return;
    e->listFlags = static_cast<uint8_t>(nListFlags);
    e->tradeAllowed = static_cast<uint8_t>(nTradeAllowed);
    if (nListed) {
        e->flags |= ACCF_LISTED;
        ListAccountInMonitor(i);
    }
}
