// Quellstore: two record bases and the calls that keep them.
#define QUELLSTORE_BUILD
#include "quellstore.h"

#include <stdio.h>
#include <string.h>

namespace {

struct Store {
    bool bStarted;
    int nSlot;
    OmsNotifyFn pfnNotify;
    void* pUser;
    tdDbase* pWorkOrders;
    tdDbase* pOrders;
    int nSessions;
};
Store s_store;

void NotifyStore(int nKind, const void* p)
{
    if (s_store.pfnNotify)
        s_store.pfnNotify(nKind, p, s_store.pUser);
}

void IdKey(char* psz, size_t cb, int nId) { snprintf(psz, cb, "%09ld", (long)nId); }

} // namespace

extern "C" {

int OMS_Startup(const char*, const char*, int* pnSession, int* pnStore, int nSlot,
                OmsNotifyFn pfnNotify, void* pUser, tdDbase** ppWorkOrders, tdDbase** ppOrders)
{
    OMS_Shutdown();
    tdDbase* pW = DbAdd(2, 0, 1, OMS_WORK_ORDER_BYTES, OMS_WORK_ORDER_BYTES, 0, 0, 0, 0);
    tdDbase* pO = DbAdd(2, 0, 1, OMS_TRADE_REC_BYTES, OMS_TRADE_REC_BYTES, 0, 0, 0, 0);
    if (!pW || !pO) {
        DbDel(pW, 1);
        DbDel(pO, 1);
        return 0;
    }
    s_store = Store{true, nSlot, pfnNotify, pUser, pW, pO, s_store.nSessions + 1};
    if (pnSession)
        *pnSession = s_store.nSessions;
    if (pnStore)
        *pnStore = nSlot;
    if (ppWorkOrders)
        *ppWorkOrders = pW;
    if (ppOrders)
        *ppOrders = pO;
    return 1;
}

void OMS_Shutdown()
{
    if (!s_store.bStarted)
        return;
    DbDel(s_store.pWorkOrders, 1);
    DbDel(s_store.pOrders, 1);
    int n = s_store.nSessions;
    s_store = Store();
    s_store.nSessions = n;
}

int OMS_IsStarted() { return s_store.bStarted ? 1 : 0; }

int UpdateOrder(const void* pBigTradeRec)
{
    if (!s_store.bStarted || !pBigTradeRec)
        return 0;
    const char* p = static_cast<const char*>(pBigTradeRec);
    char szOrderNo[OMS_TRADE_ORDERNO_LEN + 1];
    memcpy(szOrderNo, p + OMS_TRADE_ORDERNO, OMS_TRADE_ORDERNO_LEN);
    szOrderNo[OMS_TRADE_ORDERNO_LEN] = 0;
    if (!szOrderNo[0])
        return 0;
    int32_t nParent;
    memcpy(&nParent, p + OMS_TRADE_PARENT, 4);
    void* pOld = DbFindEntryChar(s_store.pOrders, 1, szOrderNo, 0, nullptr);
    char szParent[16];
    IdKey(szParent, sizeof szParent, nParent);
    if (pOld) {
        char szOldParent[16];
        int32_t nOldParent;
        memcpy(&nOldParent, static_cast<char*>(pOld) + OMS_TRADE_PARENT, 4);
        IdKey(szOldParent, sizeof szOldParent, nOldParent);
        if (strcmp(szOldParent, szParent) == 0) {
            memcpy(pOld, p, OMS_TRADE_REC_BYTES);
            DbNotifyUpdate(s_store.pOrders, pOld);
            NotifyStore(2, pOld);
            return 2;
        }
        // The order moved to another work order: its key 2 changes, so it is stored anew.
        DbDelEntry(s_store.pOrders, pOld);
    }
    const char* apsz[2] = {szOrderNo, szParent};
    const int an[2] = {1, 2};
    void* pNew = DbAddEntryChar(s_store.pOrders, p, OMS_TRADE_REC_BYTES, apsz, an, 2, DB_DUP_ALLOW);
    if (!pNew)
        return 0;
    NotifyStore(2, pNew);
    return pOld ? 2 : 1;
}

int AddWorkOrder(const tdWorkOrderRec* pRec)
{
    if (!s_store.bStarted || !pRec)
        return 0;
    char szId[16], szSymbol[21];
    IdKey(szId, sizeof szId, pRec->nWorkOrderId);
    if (DbFindEntryChar(s_store.pWorkOrders, 1, szId, 0, nullptr))
        return 0;
    memcpy(szSymbol, pRec->szSymbol, 20);
    szSymbol[20] = 0;
    const char* apsz[2] = {szId, szSymbol};
    const int an[2] = {1, 2};
    void* p = DbAddEntryChar(s_store.pWorkOrders, pRec, OMS_WORK_ORDER_BYTES, apsz, an, 2,
                             DB_DUP_ALLOW);
    if (!p)
        return 0;
    NotifyStore(1, p);
    return 1;
}

tdWorkOrderRec* GetWorkOrderRec(int nWorkOrderId)
{
    if (!s_store.bStarted)
        return nullptr;
    char szId[16];
    IdKey(szId, sizeof szId, nWorkOrderId);
    return static_cast<tdWorkOrderRec*>(DbFindEntryChar(s_store.pWorkOrders, 1, szId, 0, nullptr));
}

int UpdateWorkOrderRec(tdWorkOrderRec* pRec)
{
    if (!s_store.bStarted || !pRec)
        return 0;
    tdWorkOrderRec* pStored = GetWorkOrderRec(pRec->nWorkOrderId);
    if (!pStored)
        return 0;
    if (pStored != pRec)
        memcpy(pStored, pRec, OMS_WORK_ORDER_BYTES);
    DbNotifyUpdate(s_store.pWorkOrders, pStored);
    NotifyStore(1, pStored);
    return 1;
}

int DelWorkOrderRec(int nWorkOrderId)
{
    if (!s_store.bStarted)
        return 0;
    char szId[16];
    IdKey(szId, sizeof szId, nWorkOrderId);
    if (!DbDelEntryChar(s_store.pWorkOrders, 1, szId))
        return 0;
    NotifyStore(3, &nWorkOrderId);
    return 1;
}

} // extern "C"
