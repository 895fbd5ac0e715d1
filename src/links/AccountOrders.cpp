// The account base's reset of an account's order list: every order of the account goes, and the
// account is no longer being refreshed.
#include "links/AccountDb.h"

#include <string>
#include <vector>

#include "links/OrderHost.h"

int ResetAccountOrders(const char* pszAccount)
{
    // The order numbers first: the base's walk does not survive its own deletions.
    std::vector<std::string> orders;
    for (tdBigTradeRec* r = FirstAccountTrade(pszAccount); r; r = NextAccountTrade(pszAccount)) {
        char szOrderNo[sizeof r->Trade.szOrderNo + 1];
        CopyFieldText(szOrderNo, sizeof szOrderNo, r->Trade.szOrderNo, sizeof r->Trade.szOrderNo);
        if (szOrderNo[0]) orders.push_back(szOrderNo);
    }
    for (const std::string& s : orders) DeleteAccountOrder(pszAccount, s.c_str());
    // The account is no longer being refreshed (account flag kind 3 cleared).
    OrderNotify(OE_MONITOR_ACCOUNT_FLAG, pszAccount, nullptr, 3);
    return 1;
}
