// Record store wrapper. Failures are logged as "<source>,(<line>): <text> KDFAPI RETCODE:<code>"
// with the source name ".\src\Kdf"; support reads those lines, so keep their texts.
#include "links/Kdf.h"

#include <stdio.h>
#include <string.h>

#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"

KDF_REC_HEADER g_KdfAccountHdr;
KDF_REC_HEADER g_KdfOrderHdr;
KDF_REC_HEADER g_KdfDataHdr;
KDF_REC_HEADER g_KdfRouteHdr;
bool g_bAccountSetupDone = false;
bool g_bKdfFirstLogin = false;
char g_szLoginAccount[16];
NetCalcBlock g_NetCalcBlock;
PFN_KdfCmd g_pfnKdfCmd = KdfCmd;
Kdf g_Kdf;

namespace {

const char kSource[] = ".\\src\\Kdf";

void KdfLog(int nLine, const char* pszText, int nCode) {
    LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", kSource, nLine, pszText, nCode);
}

int Cmd(int nType, int nIndex, const void* pArg) {
    return g_pfnKdfCmd(nType, (unsigned int)nIndex, (long)pArg);
}

void SetHeader(KDF_REC_HEADER* pHdr, const KDF_REC_HEADER& value) { *pHdr = value; }

// Copies at most 15 characters and the zero into a 16-byte name field.
void CopyName(char* pszDest, const char* pszSrc) {
    strncpy(pszDest, pszSrc ? pszSrc : "", 15);
    pszDest[15] = 0;
}

} // namespace

void Kdf::KdfInit() {
    m_szAccount[0] = 0;
    m_nAccountId = 0;
    g_KdfAccountHdr = {KDF_KIND_ACCOUNT, 1, sizeof(KDF_ACCOUNT_REC) - 4};
    g_KdfOrderHdr = {KDF_KIND_ORDER, 1, sizeof(KDF_ORDER_REC) - 4};
    g_KdfDataHdr = {KDF_KIND_DATA, 1, sizeof(KDF_DATA_REC) - 4};
    g_KdfRouteHdr = {KDF_KIND_ROUTE, 1, sizeof(KDF_ROUTE_REC) - 4};
}

int Kdf::CheckKdfApiVersion() {
    char szVersion[KDF_VERSION_BYTES];
    memcpy(szVersion, KDF_VERSION_TEXT, KDF_VERSION_BYTES);
    int nResult = Cmd(KDFC_HANDSHAKE, 0, szVersion);
    if (nResult == 0) {
        memset(&g_NetCalcBlock, 0, sizeof g_NetCalcBlock);
        return 0;
    }
    char szReported[KDF_VERSION_BYTES + 1];
    if (memcmp(szVersion, KDF_VERSION_TEXT, KDF_VERSION_BYTES) == 0) {
        strcpy(szReported, "Unknown");
    } else {
        memcpy(szReported, szVersion, KDF_VERSION_BYTES);
        szReported[KDF_VERSION_BYTES] = 0; // the library's text need not end inside the buffer
    }
    char szText[512];
    int n = snprintf(szText, sizeof szText, "%s %s.\r\n%s %s.\r\n",
                     "This application requires KdfApi.dll version", KDF_VERSION_TEXT,
                     "You are using KdfApi.dll version ", szReported);
    snprintf(szText + n, sizeof szText - n, "%s",
             "Please upgrade before continuing or contact Technical support.\r\n");
    ShowMessageBox(nullptr, szText, "Error", MB_OK | MB_ICONERROR);
    ExitProcess((UINT)-1);
}

int Kdf::PublishKdfEvent(KDF_TASK* pEvent) { return Cmd(KDFC_PUBLISH, 0, pEvent); }

int Kdf::InsertTask(int nKind, int nKey, KDF_CALLBACK pfn, HWND hWnd, int nUser1, int nUser2,
                    bool bReplay) {
    KDF_TASK task = {};
    task.nKind = nKind;
    task.nKey = nKey;
    task.pData = bReplay ? this : nullptr;
    task.pfnCallback = pfn;
    task.hWnd = hWnd;
    task.nUser1 = nUser1;
    task.nUser2 = nUser2;
    return Cmd(KDFC_SUBSCRIBE, 0, &task);
}

int Kdf::DeleteTask(int nKind, int nKey, KDF_CALLBACK pfn, HWND hWnd, int nUser1, int nUser2) {
    KDF_TASK task = {};
    task.nKind = nKind;
    task.nKey = nKey;
    task.pfnCallback = pfn;
    task.hWnd = hWnd;
    task.nUser1 = nUser1;
    task.nUser2 = nUser2;
    return Cmd(KDFC_UNSUBSCRIBE, 0, &task);
}

int Kdf::DeleteOwnerTasks(HWND hWnd) {
    KDF_TASK task = {};
    task.hWnd = hWnd;
    return Cmd(KDFC_UNSUBSCRIBE_OWNER, 0, &task);
}

int Kdf::GetOrderRec(int nOrderId, KDF_ORDER_REC* pRec) {
    if (!pRec) {
        KdfLog(__LINE__, "KDF_ERR_FATAL - GetOrderRec NULL pOrderRec", -1);
        return KDF_ERR_FAIL;
    }
    SetHeader(&pRec->hdr, g_KdfOrderHdr);
    return Cmd(KDFC_GET_ORDER, nOrderId, pRec);
}

int Kdf::FindOrderId(const char* pszOrderNo) {
    if (!pszOrderNo) {
        KdfLog(__LINE__, "KDF_ERR_FATAL- FindOrderId NULL pszOrderNo", -1);
        return KDF_ERR_FAIL;
    }
    KDF_ORDER_REC rec;
    memset(&rec, 0, sizeof rec);
    SetHeader(&rec.hdr, g_KdfOrderHdr);
    strncpy(rec.szOrderNo, pszOrderNo, sizeof rec.szOrderNo - 1);
    return Cmd(KDFC_GET_ORDER, -1, &rec);
}

int Kdf::WriteOrderRec(int nOrderId, KDF_ORDER_REC* pRec) {
    if (!pRec) {
        KdfLog(__LINE__, "Failed to WriteOrderRec. NULL pOrderRec", -1);
        return KDF_ERR_FAIL;
    }
    SetHeader(&pRec->hdr, g_KdfOrderHdr);
    return Cmd(KDFC_WRITE_ORDER, nOrderId, pRec);
}

int Kdf::NewChildOrder(int nChildId, KDF_ORDER_REC* pRec) {
    if (nChildId <= 0 || !pRec) return KDF_ERR_ARG;
    SetHeader(&pRec->hdr, g_KdfOrderHdr);
    int nResult = Cmd(KDFC_NEW_CHILD_ORDER, nChildId, pRec);
    if (nResult == KDF_ERR_FAIL) {
        char szText[64];
        snprintf(szText, sizeof szText, "Error(%d) in newChildt %d", nResult, nChildId);
        KdfLog(__LINE__, szText, nResult);
        KdfLog(__LINE__, "Failed to get KDFC_NEW_CHILD_ORDER", nResult);
        return KDF_ERR_FAIL;
    }
    return nResult;
}

int Kdf::ResolveChildLinks(int nParentId, KDF_ORDER_REC* pRec) {
    if (nParentId <= 0 || !pRec) return KDF_ERR_ARG;
    SetHeader(&pRec->hdr, g_KdfOrderHdr);
    return Cmd(KDFC_RESOLVE_LINKS, nParentId, pRec);
}

int Kdf::GetOrderCount() {
    int nResult = Cmd(KDFC_GET_ORDER_COUNT, 0, nullptr);
    if (nResult == KDF_ERR_FAIL) {
        char szText[64];
        snprintf(szText, sizeof szText, "Error(%d) getting order count", nResult);
        KdfLog(__LINE__, szText, nResult);
        KdfLog(__LINE__, "Failed to get KDFC_GET_ORDER_COUNT", nResult);
    }
    return nResult;
}

int Kdf::AddString(int nPool, const char* pszText, const char** ppField) {
    KDF_TEXT_REQ req = {};
    req.nPool = nPool;
    req.pszText = pszText;
    req.pTarget = (void*)ppField;
    return Cmd(KDFC_INTERN_STRING, 0, &req);
}

const char* Kdf::GetAlgoData(const char* pszOrderNo) {
    if (!pszOrderNo || !*pszOrderNo) return nullptr;
    KDF_TEXT_REQ req = {};
    req.pTarget = (void*)pszOrderNo;
    if (Cmd(KDFC_GET_TEXT_A, 0, &req) < 0) return nullptr;
    return req.pszText;
}

const char* Kdf::ReadStrategy(const char* pszOrderNo) {
    KDF_TEXT_REQ req = {};
    req.pTarget = (void*)pszOrderNo;
    if (Cmd(KDFC_GET_TEXT_B, 0, &req) < 0) return nullptr;
    return req.pszText;
}

int Kdf::SetAlgoData(const char* pszOrderNo, const char* pszText) {
    KDF_TEXT_REQ req = {};
    req.pszText = pszText;
    req.pTarget = (void*)pszOrderNo;
    return Cmd(KDFC_SET_TEXT_A, 0, &req);
}

int Kdf::SetStrategy(const char* pszOrderNo, const char* pszText) {
    KDF_TEXT_REQ req = {};
    req.pszText = pszText;
    req.pTarget = (void*)pszOrderNo;
    return Cmd(KDFC_SET_TEXT_B, 0, &req);
}

bool Kdf::AddUniqueString(const char* pszText) { return Cmd(KDFC_ADD_UNIQUE, 0, pszText) == 1; }

int Kdf::GetAccountId(const char* pszName, const char* pszDomain, bool bAdd) {
    if (!pszName || !*pszName) return KDF_ERR_ARG;
    KDF_ACCOUNT_REC rec = {};
    SetHeader(&rec.hdr, g_KdfAccountHdr);
    rec.pszName = pszName;
    rec.pszDomain = pszDomain;
    return Cmd(KDFC_FIND_ACCOUNT, bAdd ? 0 : -1, &rec);
}

int Kdf::GetAccountRec(int nAccountId, KDF_ACCOUNT_REC* pRec) {
    if (!pRec) return KDF_ERR_ARG;
    SetHeader(&pRec->hdr, g_KdfAccountHdr);
    return Cmd(KDFC_GET_ACCOUNT, nAccountId, pRec);
}

int Kdf::GetAccountRecByName(const char* pszName, KDF_ACCOUNT_REC* pRec) {
    if (!pRec) return KDF_ERR_ARG;
    if (!pszName || !*pszName) return KDF_ERR_NOT_FOUND;
    if (m_nAccountId > 0 && strncmp(pszName, m_szAccount, 15) == 0) {
        // The store's accounts may have been cleared and re-created in another order since the
        // id was cached: trust the id only when the account read back still carries the name.
        int nResult = GetAccountRec(m_nAccountId, pRec);
        if (nResult > 0 && pRec->pszName && strncmp(pRec->pszName, pszName, 15) == 0)
            return nResult;
        m_szAccount[0] = 0;
        m_nAccountId = 0;
    }
    int nId = GetAccountId(pszName, nullptr, false);
    if (nId <= 0) return nId == 0 ? KDF_ERR_NOT_FOUND : nId;
    int nResult = GetAccountRec(nId, pRec);
    CopyName(m_szAccount, pszName);
    m_nAccountId = nId;
    return nResult;
}

int Kdf::SetAccountRec(int nAccountId, KDF_ACCOUNT_REC* pRec) {
    if (!pRec) return KDF_ERR_ARG;
    SetHeader(&pRec->hdr, g_KdfAccountHdr);
    if (pRec->nTradingSlot != 10) pRec->nTradingSlot = 9;
    return Cmd(KDFC_SET_ACCOUNT, nAccountId, pRec);
}

int Kdf::FindAccountRec(int nAccountId) {
    KDF_ACCOUNT_REC rec = {};
    int nResult = GetAccountRec(nAccountId, &rec);
    if (nResult < 0 || nResult == KDF_ERR_FAIL) {
        KdfLog(__LINE__, "Error FindAccountRec", nResult);
        return 9;
    }
    return rec.nTradingSlot == 10 ? 10 : 9;
}

int Kdf::FindAccountId(const char* pszName) {
    int nId = (pszName && *pszName) ? GetAccountId(pszName, nullptr, false) : KDF_ERR_ARG;
    if (nId <= 0) {
        KdfLog(__LINE__, "Error FindAccountId", nId);
        return FindAccountRec(nId);
    }
    return FindAccountRec(nId);
}

int Kdf::ClearAccountLoginFlags(const char* pszName) {
    if (!pszName || !*pszName) return KDF_ERR_ARG;
    KDF_ACCOUNT_REC rec = {};
    int nId = GetAccountRecByName(pszName, &rec);
    if (nId <= 0) return 1;
    rec.bAccountFlags &= (uint8_t) ~(0x01 | 0x08 | 0x20);
    int nResult = SetAccountRec(nId, &rec);
    if (nResult < 0) {
        KdfLog(__LINE__, "SetAccountRec", nResult);
        return -1;
    }
    return 1;
}

int Kdf::FindLoginAccountIndex() {
    int nCount = GetAccountCount();
    // Ids run to the count inclusive: the id equal to the count answers an error from the
    // store and simply counts as "not this one".
    for (int nId = 1; nId <= nCount; ++nId) {
        KDF_ACCOUNT_REC rec = {};
        if (GetAccountRec(nId, &rec) <= 0) continue;
        if (!(rec.bAccountFlags & KDF_ACCT_LOGIN)) continue;
        if (rec.pszName && strcmp(rec.pszName, g_szLoginAccount) != 0) return nId;
    }
    return 0;
}

int Kdf::GetAccountCount() { return Cmd(KDFC_GET_ACCOUNT_COUNT, 0, nullptr); }

int Kdf::AddRouteRec(int nAccountId, KDF_ROUTE_REC* pRec) {
    if (nAccountId <= 0 || !pRec) return KDF_ERR_ARG;
    SetHeader(&pRec->hdr, g_KdfRouteHdr);
    pRec->nAccountId = nAccountId;
    return Cmd(KDFC_ADD_ROUTE, 0, pRec);
}

int Kdf::GetRouteRec(int nAccountId, KDF_ROUTE_REC* pRec, int n) {
    if (nAccountId <= 0 || !pRec || n < 0) return KDF_ERR_ARG;
    SetHeader(&pRec->hdr, g_KdfRouteHdr);
    pRec->nAccountId = nAccountId;
    return Cmd(KDFC_GET_ROUTE, n, pRec);
}

int Kdf::AddRoute(int nAccountId, void* pEntry) {
    if (nAccountId <= 0 || !pEntry) return KDF_ERR_ARG;
    KDF_DATA_REC rec = {};
    SetHeader(&rec.hdr, g_KdfDataHdr);
    rec.nAccountId = nAccountId;
    rec.nSize = KDF_ROUTE_ENTRY_BYTES;
    rec.pBlock = pEntry;
    return Cmd(KDFC_ADD_DATA, 0, &rec);
}

int Kdf::GetRoute(int nAccountId, void* pBuffer, int n) {
    if (nAccountId <= 0 || !pBuffer || n < 0) return KDF_ERR_ARG;
    KDF_DATA_REC rec = {};
    SetHeader(&rec.hdr, g_KdfDataHdr);
    rec.nAccountId = nAccountId;
    rec.pBlock = pBuffer;
    return Cmd(KDFC_GET_DATA, n, &rec);
}

int Kdf::ClearKdfAccounts(int nSlot) {
    if (nSlot != 1) return -1;
    m_szAccount[0] = 0;
    m_nAccountId = 0;
    g_bAccountSetupDone = false;
    int nResult = Cmd(KDFC_CLEAR_ACCOUNTS, 0, nullptr);
    g_bKdfFirstLogin = true;
    return nResult;
}

int Kdf::ResetKdfStore(int nSlot) {
    if (nSlot != 10) return 0;
    Cmd(KDFC_CLEAR_ORDERS, 0, nullptr);
    return Cmd(KDFC_CLEAR_UNIQUE, 0, nullptr);
}

int Kdf::KdfCleanup(int a, int b) { return g_pfnKdfCmd(KDFC_CLEANUP, (unsigned int)a, b); }

int Kdf::KdfNop(int a, int b) { return g_pfnKdfCmd(KDFC_NOP, (unsigned int)a, b); }

int Kdf::SetOrderContext(float fCommissionPerShare, float fFeePerMillion, int bNetCalc) {
    // The set selector and the words at 12 and 184 survive; everything else starts from zero,
    // and every total counts as changed.
    tdTradeTotalsRec& t = g_NetCalcBlock;
    unsigned char ab10[2];
    unsigned char bTodayOnly = t.bTodayOnly;
    int n12 = t.nStanding12, n184 = t.nStanding184;
    memcpy(ab10, t.ab10, sizeof ab10);
    memset(&t, 0, sizeof t);
    t.bTodayOnly = bTodayOnly;
    memcpy(t.ab10, ab10, sizeof ab10);
    t.nStanding12 = n12;
    t.nStanding184 = n184;
    t.dwChanged = 0xFFFFFFFFu;
    t.fCommissionPerShare = fCommissionPerShare;
    t.fFeePerMillion = fFeePerMillion;
    t.bNetCalc = (unsigned char)bNetCalc;
    return 0;
}
