#include "links/LogMonitor.h"

#include <string.h>

#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/OrderServerMsg.h"

static_assert(offsetof(tdMsgLogRec, szAccount) == MSG593_ACCOUNT_AT, "593 account where the store reads it");

namespace {

void CopyText(char* pszOut, size_t cbOut, const char* psz) {
    size_t n = psz ? strnlen(psz, cbOut - 1) : 0;
    if (n) memcpy(pszOut, psz, n);
    pszOut[n] = 0;
}

} // namespace

void BuildMsg594(tdMsg594Rec* pRec, const char* pszDomain, const char* pszAccount, const char* pszUser, int nOn,
                 int nFlags) {
    memset(pRec, 0, sizeof *pRec);
    CopyText(pRec->szDomain, sizeof pRec->szDomain, pszDomain);
    CopyText(pRec->szAccount, sizeof pRec->szAccount, pszAccount);
    CopyText(pRec->szUser, sizeof pRec->szUser, pszUser);
    pRec->nOn = nOn;
    pRec->nFlags = nFlags;
}

int SendLoginMsg594(int nOn, int nFlags) {
    tdMsg594Rec m;
    BuildMsg594(&m, GetLoginDomain(), GetLoginAccount(), GetLoginUser(), nOn, nFlags);
    int nSlot = g_Kdf.FindAccountId(m.szAccount);
    return SendConPortMsg(MSG594_TYPE, sizeof m, &m, nSlot);
}
