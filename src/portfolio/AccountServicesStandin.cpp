// Temporary: the one-time request of the account's details that the rows call, until the
// account services land it.
#include "portfolio/PortfolioRowsBuild.h"

#include <string.h>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "links/LinkNeighbours.h"
#include "links/LoginSequence.h"
#include "toolkit/GwTrade.h"

namespace {
bool s_bDetailsRequested = false;
} // namespace

void RequestAccountDetailsOnce()
{
    if (s_bDetailsRequested)
        return;
    const char* pszAccount = GetLoginAccount();
    if (!pszAccount || !*pszAccount)
        return;
    s_bDetailsRequested = true;
    RequestAccountDetails(pszAccount);
}

bool AccountDetailsRequested() { return s_bDetailsRequested; }
void ResetAccountDetailsRequest() { s_bDetailsRequested = false; }
