// The server's account list entries into the account table and the Account Monitor's lists.
#include "monitor/AccountTable.h"

#include <string.h>

#include "links/LoginAccount.h"

void SetAccountListEntry(const char* pszAccount, int, int nListed, int nListFlags, int nTradeAllowed)
{
    const bool bNew = FindAccount(pszAccount, 0) < 0;
    const int i = FindAccount(pszAccount, 1);
    AccountEntry* e = AccountAt(i);
    if (!e)
        return;
    e->listFlags = static_cast<uint8_t>(nListFlags);
    e->tradeAllowed = static_cast<uint8_t>(nTradeAllowed);
    if (!nListed)
        return;
    e->flags |= ACCF_LISTED;
    // "Auto-View New Accounts": an account the list names for the first time is viewed at once.
    if (bNew && (AccMonOptions()->uOptions & ACCMON_OPT_AUTO_VIEW) && !(e->flags & ACCF_VIEWED)) {
        e->flags |= ACCF_VIEWED;
        char szName[16];
        memcpy(szName, e->name, sizeof szName); // the table may move under the store's call
        AddAccToMonitor(szName, true, false);
    }
    ListAccountInMonitor(FindAccount(pszAccount, 0));
}
