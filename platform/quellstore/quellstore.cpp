// Quellstore: two record bases and the calls that keep them. The family tree of the work orders
// lives beside the base (parent and children by id), so a change re-derives the tree fields and
// the family-order key of the one family it touches.
#define QUELLSTORE_BUILD
#include "quellstore.h"

#include <stdio.h>
#include <string.h>
#include <time.h>

#include <map>
#include <new>
#include <set>
#include <string>
#include <vector>

namespace {

struct Store {
    bool bStarted = false;
    int nSlot = 0;
    OmsNotifyFn pfnNotify = nullptr;
    void* pUser = nullptr;
    tdDbase* pWorkOrders = nullptr;
    tdDbase* pOrders = nullptr;
    int nSessions = 0;
    std::map<int, int> parentOf;              // id -> parent id, for every stored work order
    std::map<int, std::set<int>> childrenOf;  // parent id -> children, lowest id first
    std::vector<tdWorkOrderRec> family;       // the answer of GetWorkOrderFamily
};
Store s_store;

void NotifyStore(int nKind, const void* p)
{
    if (s_store.pfnNotify)
        s_store.pfnNotify(nKind, p, s_store.pUser);
}

std::string IdKey(long nId)
{
    char sz[16];
    snprintf(sz, sizeof sz, "%09ld", nId);
    return sz;
}

std::string Text(const char* p, size_t cb) { return std::string(p, strnlen(p, cb)); }

tdWorkOrderRec* Find(int nId)
{
    if (!s_store.bStarted)
        return nullptr;
    return static_cast<tdWorkOrderRec*>(
        DbFindEntryChar(s_store.pWorkOrders, WO_INDEX_ID, IdKey(nId).c_str(), 0, nullptr));
}

// The top of a family: parents are followed while they are stored (a cycle stops the walk).
int RootOf(int nId)
{
    std::set<int> seen;
    for (;;) {
        seen.insert(nId);
        auto it = s_store.parentOf.find(nId);
        if (it == s_store.parentOf.end() || it->second == 0 || !s_store.parentOf.count(it->second) ||
            seen.count(it->second))
            return nId;
        nId = it->second;
    }
}

bool IsLastChild(int nId)
{
    auto p = s_store.parentOf.find(nId);
    if (p == s_store.parentOf.end())
        return true;
    auto c = s_store.childrenOf.find(p->second);
    return c == s_store.childrenOf.end() || c->second.empty() || *c->second.rbegin() == nId;
}

// Writes the tree fields and the family key of one work order and its descendants.
// abContinues[s] tells whether the ancestor at level s has a sibling below it.
void Derive(int nId, int nLevel, const std::string& prefix, std::vector<bool>& abContinues,
            std::set<int>& done)
{
    if (!done.insert(nId).second || nLevel > 255)
        return;
    tdWorkOrderRec* p = Find(nId);
    if (!p)
        return;
    std::string key = prefix + IdKey(nId);
    if (key.size() > DB_MAX_KEY_TEXT)
        key = key.substr(key.size() - DB_MAX_KEY_TEXT);
    // A top-level work order is nobody's child: its mark would depend on the other families.
    bool bLast = nLevel > 0 && IsLastChild(nId);
    uint64_t nLines = bLast ? (1ull << WO_TREE_LAST_CHILD) : 0;
    for (int i = 1; i < nLevel && i < 62; ++i)
        if (abContinues[(size_t)(nLevel - i)])
            nLines |= 1ull << i;
    auto c = s_store.childrenOf.find(nId);
    bool bChildren = c != s_store.childrenOf.end() && !c->second.empty();
    if (p->nTreeLevel != nLevel || WorkOrderTreeLines(p) != nLines ||
        (p->bHasChildren != 0) != bChildren) {
        p->nTreeLevel = (uint8_t)nLevel;
        SetWorkOrderTreeLines(p, nLines);
        p->bHasChildren = bChildren ? 1 : 0;
        DbNotifyUpdate(s_store.pWorkOrders, p);
    }
    DbSetEntryKey(s_store.pWorkOrders, p, WO_INDEX_FAMILY, key.c_str());
    if (!bChildren)
        return;
    abContinues.resize((size_t)nLevel + 1);
    abContinues[(size_t)nLevel] = !bLast;
    std::vector<int> kids(c->second.begin(), c->second.end());
    for (int k : kids)
        Derive(k, nLevel + 1, key, abContinues, done);
}

void DeriveFamily(int nAnyId)
{
    if (!s_store.parentOf.count(nAnyId))
        return;
    int nRoot = RootOf(nAnyId);
    std::string prefix;
    int nLevel = 0;
    std::vector<bool> abContinues;
    std::set<int> done;
    Derive(nRoot, nLevel, prefix, abContinues, done);
}

void Link(int nId, int nParent)
{
    s_store.parentOf[nId] = nParent;
    s_store.childrenOf[nParent].insert(nId);
}

// Takes the work order out of the tree; its children become the tops of their own families.
int Unlink(int nId)
{
    auto it = s_store.parentOf.find(nId);
    if (it == s_store.parentOf.end())
        return 0;
    int nParent = it->second;
    s_store.childrenOf[nParent].erase(nId);
    s_store.parentOf.erase(it);
    return nParent;
}

// The family-order key of a work order under nParent: the ids from the top of the family down.
std::string FamilyKey(int nId, int nParent)
{
    std::string key = IdKey(nId);
    std::set<int> seen = {nId};
    while (nParent && s_store.parentOf.count(nParent) && seen.insert(nParent).second) {
        key = IdKey(nParent) + key;
        nParent = s_store.parentOf[nParent];
    }
    if (key.size() > DB_MAX_KEY_TEXT)
        key = key.substr(key.size() - DB_MAX_KEY_TEXT);
    return key;
}

std::vector<const char*> Keys(const tdWorkOrderRec* p, std::string (&a)[5], std::vector<int>& no)
{
    a[0] = IdKey(p->nWorkOrderId);
    a[1] = Text(p->szSymbol, sizeof p->szSymbol);
    a[2] = FamilyKey(p->nWorkOrderId, p->nParentId);
    a[3] = a[1];
    a[4] = Text(p->szAccount, sizeof p->szAccount);
    no = {WO_INDEX_ID, WO_INDEX_SYMBOL, WO_INDEX_FAMILY, WO_INDEX_SYMBOL6, WO_INDEX_ACCOUNT};
    std::vector<const char*> v;
    for (auto& s : a)
        v.push_back(s.c_str());
    return v;
}

tdWorkOrderRec* Store1(const tdWorkOrderRec* pRec)
{
    std::string a[5];
    std::vector<int> no;
    std::vector<const char*> v = Keys(pRec, a, no);
    tdWorkOrderRec rec = *pRec;
    rec.nTreeLevel = 0;
    SetWorkOrderTreeLines(&rec, 0);
    rec.bHasChildren = 0;
    void* p = DbAddEntryChar(s_store.pWorkOrders, &rec, OMS_WORK_ORDER_BYTES, v.data(), no.data(),
                             (int)v.size(), DB_DUP_ALLOW);
    if (!p)
        return nullptr;
    Link(pRec->nWorkOrderId, pRec->nParentId);
    return static_cast<tdWorkOrderRec*>(p);
}

// Adds a work order the caller made sure is new; derives its family and tells the host.
tdWorkOrderRec* AddNew(const tdWorkOrderRec* pRec)
{
    tdWorkOrderRec* p = Store1(pRec);
    if (!p)
        return nullptr;
    DeriveFamily(pRec->nWorkOrderId);
    NotifyStore(1, p);
    return p;
}

// Replaces a stored work order; a new parent moves it, with its descendants, to that family.
int Replace(tdWorkOrderRec* pStored, const tdWorkOrderRec* pRec, bool bKeepParent)
{
    // The tree beside the base is the truth: a caller may have written through the pointer.
    int nId = pStored->nWorkOrderId;
    int nOldParent = s_store.parentOf.count(nId) ? s_store.parentOf[nId] : 0;
    int nOldRoot = RootOf(nId);
    tdWorkOrderRec rec = *pRec;
    rec.nWorkOrderId = nId;
    if (bKeepParent)
        rec.nParentId = nOldParent;
    rec.nTreeLevel = pStored->nTreeLevel;
    memcpy(rec.abTreeLines, pStored->abTreeLines, sizeof rec.abTreeLines);
    rec.bHasChildren = pStored->bHasChildren;
    if (pStored != pRec)
        memcpy(pStored, &rec, OMS_WORK_ORDER_BYTES);
    DbSetEntryKey(s_store.pWorkOrders, pStored, WO_INDEX_SYMBOL, Text(rec.szSymbol, 20).c_str());
    DbSetEntryKey(s_store.pWorkOrders, pStored, WO_INDEX_SYMBOL6, Text(rec.szSymbol, 20).c_str());
    DbSetEntryKey(s_store.pWorkOrders, pStored, WO_INDEX_ACCOUNT, Text(rec.szAccount, 16).c_str());
    bool bMoved = rec.nParentId != nOldParent;
    if (bMoved) {
        Unlink(nId);
        Link(nId, rec.nParentId);
        DeriveFamily(nOldRoot);
    }
    DbNotifyUpdate(s_store.pWorkOrders, pStored);
    // The tree fields follow the family's shape alone: they are derived again when the work
    // order joined another family, or when the caller wrote the stored record itself.
    if ((bMoved && RootOf(nId) != nOldRoot) || pStored == pRec)
        DeriveFamily(nId);
    NotifyStore(1, pStored);
    return 1;
}

int Delete(int nId)
{
    tdWorkOrderRec* p = Find(nId);
    if (!p)
        return 0;
    int nRoot = RootOf(nId);
    int nParent = Unlink(nId);
    std::vector<int> kids;
    auto c = s_store.childrenOf.find(nId);
    if (c != s_store.childrenOf.end())
        kids.assign(c->second.begin(), c->second.end());
    DbDelEntry(s_store.pWorkOrders, p);
    if (nRoot != nId)
        DeriveFamily(nRoot);
    else if (nParent)
        DeriveFamily(nParent);
    for (int k : kids)
        DeriveFamily(k);
    NotifyStore(3, &nId);
    return 1;
}

// Replaces the stored work order of the record's id: the server's record takes its parent along,
// the trader's edit keeps the one stored.
int ReplaceById(tdWorkOrderRec* pRec, bool bKeepParent)
{
    tdWorkOrderRec* pStored = pRec ? Find(pRec->nWorkOrderId) : nullptr;
    if (!pStored)
        return 0;
    try {
        return Replace(pStored, pRec, bKeepParent);
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

// Date (yyyymmdd) and time (hhmmss) of now, local.
void StampNow(tdWorkOrderRec* p)
{
    time_t t = time(nullptr);
    struct tm tmNow;
    if (const struct tm* pTm = localtime(&t))
        tmNow = *pTm;
    else
        return;
    p->nDate = (tmNow.tm_year + 1900) * 10000 + (tmNow.tm_mon + 1) * 100 + tmNow.tm_mday;
    p->nTime = tmNow.tm_hour * 10000 + tmNow.tm_min * 100 + tmNow.tm_sec;
}

int HighestId()
{
    return s_store.parentOf.empty() ? 0 : s_store.parentOf.rbegin()->first;
}

void Preorder(int nId, std::vector<int>& out, std::set<int>& seen)
{
    if (!seen.insert(nId).second)
        return;
    out.push_back(nId);
    auto c = s_store.childrenOf.find(nId);
    if (c == s_store.childrenOf.end())
        return;
    std::vector<int> kids(c->second.begin(), c->second.end());
    for (int k : kids)
        Preorder(k, out, seen);
}

} // namespace

extern "C" {

int OMS_Startup(const char*, const char*, int* pnSession, int* pnStore, int nSlot,
                OmsNotifyFn pfnNotify, void* pUser, tdDbase** ppWorkOrders, tdDbase** ppOrders)
{
    OMS_Shutdown();
    tdDbase* pW = DbAdd(WO_KEYS, 0, 1, OMS_WORK_ORDER_BYTES, OMS_WORK_ORDER_BYTES, 0, 0, 0, 0);
    tdDbase* pO = DbAdd(WO_ORDERS_KEYS, 0, 1, OMS_TRADE_REC_BYTES, OMS_TRADE_REC_BYTES, 0, 0, 0, 0);
    if (!pW || !pO) {
        DbDel(pW, 1);
        DbDel(pO, 1);
        return 0;
    }
    int nSessions = s_store.nSessions + 1;
    s_store = Store();
    s_store.bStarted = true;
    s_store.nSlot = nSlot;
    s_store.pfnNotify = pfnNotify;
    s_store.pUser = pUser;
    s_store.pWorkOrders = pW;
    s_store.pOrders = pO;
    s_store.nSessions = nSessions;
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
    std::string orderNo = Text(p + OMS_TRADE_ORDERNO, OMS_TRADE_ORDERNO_LEN);
    if (orderNo.empty())
        return 0;
    int32_t nParent, nPending;
    memcpy(&nParent, p + OMS_TRADE_PARENT, 4);
    memcpy(&nPending, p + OMS_TRADE_PENDING, 4);
    std::string parent = IdKey(nParent);
    std::string pending = IdKey(nPending);
    try {
        void* pOld = DbFindEntryChar(s_store.pOrders, WO_ORDERS_INDEX_NUMBER, orderNo.c_str(), 0, nullptr);
        if (pOld) {
            int32_t nOldParent;
            memcpy(&nOldParent, static_cast<char*>(pOld) + OMS_TRADE_PARENT, 4);
            if (nOldParent == nParent) {
                memcpy(pOld, p, OMS_TRADE_REC_BYTES);
                DbSetEntryKey(s_store.pOrders, pOld, WO_ORDERS_INDEX_PENDING, pending.c_str());
                DbNotifyUpdate(s_store.pOrders, pOld);
                NotifyStore(2, pOld);
                return 2;
            }
            // The order moved to another work order: its key 2 changes, so it is stored anew
            // (the views of a work order list the records of one key).
            DbDelEntry(s_store.pOrders, pOld);
        }
        const char* apsz[3] = {orderNo.c_str(), parent.c_str(), pending.c_str()};
        const int an[3] = {WO_ORDERS_INDEX_NUMBER, WO_ORDERS_INDEX_WORK_ORDER, WO_ORDERS_INDEX_PENDING};
        void* pNew = DbAddEntryChar(s_store.pOrders, p, OMS_TRADE_REC_BYTES, apsz, an, 3, DB_DUP_ALLOW);
        if (!pNew)
            return 0;
        NotifyStore(2, pNew);
        return pOld ? 2 : 1;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

int AddWorkOrder(const tdWorkOrderRec* pRec)
{
    if (!s_store.bStarted || !pRec || Find(pRec->nWorkOrderId))
        return 0;
    try {
        return AddNew(pRec) ? 1 : 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

tdWorkOrderRec* GetWorkOrderRec(unsigned long*, unsigned long nId, unsigned long*)
{
    return Find((int)nId);
}

int UpdateWorkOrderRec(tdWorkOrderRec* pRec) { return ReplaceById(pRec, false); }

int DelWorkOrderRec(int nWorkOrderId)
{
    try {
        return Delete(nWorkOrderId);
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

unsigned long RequestAddWorkOrder(tdWorkOrderRec* pRec)
{
    if (!s_store.bStarted || !pRec)
        return 0;
    try {
        tdWorkOrderRec rec = *pRec;
        rec.nWorkOrderId = HighestId() + 1;
        // A new work order has nothing placed under it yet: all of its volume is left to do, and
        // it is dated when the trader enters it.
        rec.nTotalShares = rec.nVolume;
        rec.nLeaves = rec.nVolume;
        rec.nExecutedShares = 0;
        rec.nPendingShares = 0;
        rec.fAvgPrice = 0;
        StampNow(&rec);
        if (rec.nParentId && !Find(rec.nParentId))
            rec.nParentId = 0;
        return AddNew(&rec) ? (unsigned long)rec.nWorkOrderId : 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

int RequestEditWorkOrder(tdWorkOrderRec* pRec)
{
    // The trader's new volume is the work order's total; what is left follows it.
    if (pRec && pRec->nVolume != pRec->nTotalShares) {
        pRec->nTotalShares = pRec->nVolume;
        int nLeft = pRec->nVolume - pRec->nExecutedShares - pRec->nPendingShares;
        pRec->nLeaves = nLeft > 0 ? nLeft : 0;
    }
    return ReplaceById(pRec, true);
}

int RequestDelWorkOrderRec(unsigned long nId) { return DelWorkOrderRec((int)nId); }

int GetWorkOrderFamily(unsigned long nId, tdWorkOrderRec** ppOut, int bWithChildren)
{
    if (ppOut)
        *ppOut = nullptr;
    if (!ppOut || !Find((int)nId))
        return 0;
    try {
        std::vector<int> ids;
        std::set<int> seen;
        if (bWithChildren)
            Preorder((int)nId, ids, seen);
        else
            ids.push_back((int)nId);
        s_store.family.clear();
        for (int id : ids)
            if (const tdWorkOrderRec* p = Find(id))
                s_store.family.push_back(*p);
        *ppOut = s_store.family.data();
        return (int)s_store.family.size();
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

int AddWorkOrderFamily(unsigned long nParentId, tdWorkOrderRec* pRecs, int nCount)
{
    if (!s_store.bStarted || !pRecs || nCount <= 0)
        return 0;
    if (nParentId && !Find((int)nParentId))
        nParentId = 0;
    try {
        std::set<int> inBlock;
        for (int i = 0; i < nCount; ++i)
            inBlock.insert(pRecs[i].nWorkOrderId);
        // Parents before their children, so each copy is stored with its family key.
        std::vector<int> order;
        std::set<int> placed, used;
        for (bool bProgress = true; bProgress && (int)order.size() < nCount;) {
            bProgress = false;
            for (int i = 0; i < nCount; ++i) {
                const tdWorkOrderRec& r = pRecs[i];
                if (used.count(r.nWorkOrderId))
                    continue;
                bool bInBlock = inBlock.count(r.nParentId) && r.nParentId != r.nWorkOrderId;
                if (bInBlock && !placed.count(r.nParentId))
                    continue;
                used.insert(r.nWorkOrderId);
                placed.insert(r.nWorkOrderId);
                order.push_back(i);
                bProgress = true;
            }
        }
        // What is left names its parents in a ring: those go to the top of the paste.
        for (int i = 0; i < nCount; ++i)
            if (used.insert(pRecs[i].nWorkOrderId).second)
                order.push_back(i);
        // New ids in that order, above the highest, so siblings keep their order too.
        std::map<int, int> newId;
        int nNext = HighestId();
        for (int i : order)
            newId[pRecs[i].nWorkOrderId] = ++nNext;
        int nAdded = 0;
        for (int i : order) {
            tdWorkOrderRec rec = pRecs[i];
            bool bInBlock = placed.count(rec.nParentId) && rec.nParentId != rec.nWorkOrderId;
            rec.nParentId = bInBlock ? newId[rec.nParentId] : (int)nParentId;
            rec.nWorkOrderId = newId[pRecs[i].nWorkOrderId];
            if (!Store1(&rec))
                continue;
            NotifyStore(1, Find(rec.nWorkOrderId));
            ++nAdded;
        }
        // Each family the copies joined is derived once.
        std::set<int> roots;
        for (auto& kv : newId)
            if (s_store.parentOf.count(kv.second))
                roots.insert(RootOf(kv.second));
        for (int nRoot : roots)
            DeriveFamily(nRoot);
        return nAdded;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

int RequestMoveWorkOrderRec(unsigned long nId, bool bToUser, char* pszUser, bool bToGroup,
                            char* pszGroup)
{
    tdWorkOrderRec* p = Find((int)nId);
    if (!p)
        return 0;
    tdWorkOrderRec rec = *p;
    if (bToUser) {
        memset(rec.szUser, 0, sizeof rec.szUser);
        if (pszUser)
            strncpy(rec.szUser, pszUser, sizeof rec.szUser - 1);
    }
    if (bToGroup) {
        memset(rec.szGroup, 0, sizeof rec.szGroup);
        if (pszGroup)
            strncpy(rec.szGroup, pszGroup, sizeof rec.szGroup - 1);
    }
    try {
        return Replace(p, &rec, true);
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

} // extern "C"
