// KdfCmd: the one export of KdfApi; the version handshake and the command dispatch.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "KdfStore.h"

KdfStore g_kdf;
const char g_szKdfEmpty[4] = {0, 0, 0, 0};

uint32_t KdfHeaderWord(int nKind, int nSize) {
    KDF_REC_HEADER h;
    h.kind = (uint8_t)nKind;
    h.version = 1;
    h.size = (uint16_t)(nSize - (int)sizeof(KDF_REC_HEADER));
    uint32_t u;
    memcpy(&u, &h, sizeof u);
    return u;
}

bool KdfHeaderIs(const void* pRecord, uint32_t uHeader) {
    if (!pRecord) return false;
    uint32_t u;
    memcpy(&u, pRecord, sizeof u);
    return u == uHeader;
}

// Trace switch: set the environment variable KDFAPI_TRACE to a non-empty value to get one
// debugger line per refused command. The store itself never logs or shows anything.
static int s_nTrace = -1;

static void TraceRefusal(int type, int index, int rc) {
    if (s_nTrace < 0) {
        const char* psz = getenv("KDFAPI_TRACE");
        s_nTrace = psz && *psz ? 1 : 0;
    }
    if (!s_nTrace) return;
    char sz[96];
    snprintf(sz, sizeof sz, "KdfApi: command %d index %d refused with %d\n", type, index, rc);
    OutputDebugStringA(sz);
}

static int Handshake(char* pszVersion) {
    if (g_kdf.bReady) return 0;
    if (!pszVersion) return 1;
    if (memcmp(pszVersion, KDF_VERSION_TEXT, KDF_VERSION_BYTES) != 0) {
        // The caller learns which version it is talking to.
        memcpy(pszVersion, KDF_VERSION_TEXT, KDF_VERSION_BYTES);
        return 1;
    }
    // Creation is idempotent: after a failure (memory) a later handshake completes it.
    KdfCreateTaskStores();
    KdfCreateOrderStores();
    KdfCreateStringStores();
    KdfCreateAccountStores();
    if (!KdfOrderStoresReady() || !KdfTaskStoresReady() || !KdfStringStoresReady() ||
        !KdfAccountStoresReady())
        return 1;
    g_kdf.bReady = true;
    return 0;
}

static int Dispatch(int type, int nIndex, void* pArg) {
    switch (type) {
    case KDFC_SUBSCRIBE: return KdfSubscribe((KDF_TASK*)pArg);
    case KDFC_UNSUBSCRIBE: return KdfUnsubscribe((const KDF_TASK*)pArg);
    case KDFC_PUBLISH: return KdfPublish((const KDF_TASK*)pArg);
    case KDFC_NOP: return 1;
    case KDFC_UNSUBSCRIBE_OWNER: return KdfUnsubscribeOwner((const KDF_TASK*)pArg);
    case KDFC_GET_ORDER: return KdfGetOrder(nIndex, (KDF_ORDER_REC*)pArg);
    case KDFC_WRITE_ORDER: return KdfWriteOrder(nIndex, (KDF_ORDER_REC*)pArg);
    case KDFC_CLEAR_ORDERS: return KdfClearOrders();
    case KDFC_CLEANUP: return KdfCleanup();
    case KDFC_INTERN_STRING: return KdfInternString((KDF_TEXT_REQ*)pArg);
    case KDFC_ADD_DATA: return KdfAddData((const KDF_DATA_REC*)pArg);
    case KDFC_FIND_ACCOUNT: return KdfFindAccount(nIndex, (KDF_ACCOUNT_REC*)pArg);
    case KDFC_GET_ACCOUNT: return KdfGetAccount(nIndex, (KDF_ACCOUNT_REC*)pArg);
    case KDFC_GET_TEXT_A: return KdfGetText((KDF_TEXT_REQ*)pArg, false);
    case KDFC_GET_DATA: return KdfGetData(nIndex, (const KDF_DATA_REC*)pArg);
    case KDFC_GET_TEXT_B: return KdfGetText((KDF_TEXT_REQ*)pArg, true);
    case KDFC_ADD_UNIQUE: return KdfAddUnique((const char*)pArg);
    case KDFC_CLEAR_UNIQUE:
        KdfClearUnique();
        return KdfClearAccounts();
    case KDFC_CLEAR_TEXTS: return KdfClearTexts();
    case KDFC_SET_ACCOUNT: return KdfSetAccount(nIndex, (const KDF_ACCOUNT_REC*)pArg);
    case KDFC_SET_TEXT_A: return KdfSetText((KDF_TEXT_REQ*)pArg, false);
    case KDFC_SET_TEXT_B: return KdfSetText((KDF_TEXT_REQ*)pArg, true);
    case KDFC_ADD_ROUTE: return KdfAddRoute((const KDF_ROUTE_REC*)pArg);
    case KDFC_GET_ROUTE: return KdfGetRoute(nIndex, (KDF_ROUTE_REC*)pArg);
    case KDFC_RESOLVE_LINKS: return KdfResolveLinks(nIndex, (KDF_ORDER_REC*)pArg);
    case KDFC_NEW_CHILD_ORDER: return KdfNewChildOrder(nIndex, (KDF_ORDER_REC*)pArg);
    case KDFC_READ_FAMILY: return KDF_ERR_NOT_FOUND; // families are walked by the caller
    case KDFC_GET_ORDER_COUNT: return g_kdf.orders.nCount;
    case KDFC_CLEAR_ACCOUNTS: return KdfClearAccounts();
    case KDFC_GET_ACCOUNT_COUNT: return g_kdf.accounts.nCount;
    default: return KDF_ERR_ARG;
    }
}

extern "C" KDFAPI_EXPORT int __cdecl KdfCmd(int type, unsigned int index, long arg) {
    void* pArg = (void*)(intptr_t)arg;
    int rc;
    if (type == KDFC_HANDSHAKE)
        rc = Handshake((char*)pArg);
    else if (!g_kdf.bReady)
        rc = KDF_ERR_NOT_INIT;
    else
        rc = Dispatch(type, (int)index, pArg);
    if ((rc < 0 && rc != KDF_ERR_NOT_FOUND) || rc == KDF_ERR_FAIL) TraceRefusal(type, (int)index, rc);
    return rc;
}
