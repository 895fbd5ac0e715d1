// Whether an account may trade from a ticket: the login account always, another account of the
// account list only under the login's grant, logged in, flagged for trading and permitted.
#include "orders/Level2Accounts.h"

#include <string.h>

#include <string>

#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/OrderServerMsg.h"
#include "toolkit/ToolkitHost.h"

namespace {

const unsigned kOtherAccountsGrant = 1u << 28;
AccountPermissionFn s_pfnPermission;

bool IsLogin(const char* pszAccount) { return pszAccount && *pszAccount && _stricmp(pszAccount, GetLoginAccount()) == 0; }

// The account list's entry of an account (name, logged-in byte and flag byte).
bool FindAccount(const char* pszAccount, unsigned char* pbActive, unsigned char* pbFlags) {
    if (!pszAccount || !*pszAccount || !g_Host.pfnAccountCount || !g_Host.pfnAccountEntry) return false;
    for (int i = 0, n = g_Host.pfnAccountCount(); i < n; ++i) {
        const char* psz = nullptr;
        if (!g_Host.pfnAccountEntry(i, &psz, pbActive, pbFlags)) break;
        if (psz && _stricmp(std::string(psz).substr(0, kTradeInAccountChars).c_str(), pszAccount) == 0) return true;
    }
    return false;
}

} // namespace

void SetAccountPermissionSource(AccountPermissionFn pfn) { s_pfnPermission = pfn; }

bool IsAccountTradable(const char* pszAccount, bool bIgnorePermission) {
    if (IsLogin(pszAccount)) return true;
    if (!(g_uLoginKeptBits & kOtherAccountsGrant)) return false;
    unsigned char bActive = 0, bFlags = 0;
    if (!FindAccount(pszAccount, &bActive, &bFlags) || !bActive) return false;
    if (!(bFlags & ACCT_TRADING)) return false;
    // No permission source: the account's permission is unknown and counts as none.
    return bIgnorePermission || (s_pfnPermission && s_pfnPermission(pszAccount) != 0);
}

