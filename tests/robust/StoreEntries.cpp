// The record store's command function with what the wire puts into its records: indexes and
// counts out of range, headers of the wrong kind or size, texts with no terminator. Pointer
// fields are the program's own (store lists it copied out, pool texts): they are set here as
// the program sets them, never from the input.
#include <string.h>

#include "KdfApi.h"
#include "links/Kdf.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

const int kCommands[] = {KDFC_GET_ORDER, KDFC_WRITE_ORDER, KDFC_FIND_ACCOUNT, KDFC_GET_ACCOUNT,
                         KDFC_SET_ACCOUNT, KDFC_ADD_ROUTE, KDFC_GET_ROUTE, KDFC_RESOLVE_LINKS,
                         KDFC_NEW_CHILD_ORDER, KDFC_GET_DATA, KDFC_ADD_DATA, KDFC_ADD_UNIQUE,
                         KDFC_GET_ORDER_COUNT, KDFC_GET_ACCOUNT_COUNT};
const int kCommandCount = sizeof(kCommands) / sizeof(kCommands[0]);

// Input: {uint8 command, uint32 index, record bytes}.
std::string Input(int nCommand, uint32_t nIndex, const void* pRec, size_t n)
{
    std::string s(1, static_cast<char>(nCommand));
    s.append(reinterpret_cast<const char*>(&nIndex), 4);
    s.append(static_cast<const char*>(pRec), n);
    return s;
}

bool StoreReady()
{
    static int s_nReady = -1;
    if (s_nReady < 0)
        s_nReady = g_Kdf.CheckKdfApiVersion() == 0 && g_pfnKdfCmd ? 1 : 0;
    return s_nReady == 1;
}

std::vector<std::string> Seeds()
{
    std::vector<std::string> v;
    KDF_ORDER_REC o = {};
    o.hdr = {KDF_KIND_ORDER, 1, sizeof(KDF_ORDER_REC) - 4};
    memcpy(o.szOrderNo, "0000000123", 11);
    KDF_ACCOUNT_REC a = {};
    a.hdr = {KDF_KIND_ACCOUNT, 1, sizeof(KDF_ACCOUNT_REC) - 4};
    a.nTradingSlot = 9;
    KDF_ROUTE_REC r = {};
    r.hdr = {KDF_KIND_ROUTE, 1, sizeof(KDF_ROUTE_REC) - 4};
    r.nAccountId = 1;
    KDF_DATA_REC d = {};
    d.hdr = {KDF_KIND_DATA, 1, sizeof(KDF_DATA_REC) - 4};
    d.nAccountId = 1;
    d.nSize = 64;
    for (int i = 0; i < kCommandCount; ++i) {
        switch (kCommands[i]) {
        case KDFC_FIND_ACCOUNT: case KDFC_GET_ACCOUNT: case KDFC_SET_ACCOUNT:
            v.push_back(Input(i, 1, &a, sizeof(a)) + "ACC1\0DOM1\0"); break;
        case KDFC_ADD_ROUTE: case KDFC_GET_ROUTE: v.push_back(Input(i, 0, &r, sizeof(r))); break;
        case KDFC_GET_DATA: case KDFC_ADD_DATA: v.push_back(Input(i, 0, &d, sizeof(d))); break;
        case KDFC_ADD_UNIQUE: v.push_back(Input(i, 0, "ROUTE1", 7)); break;
        default: v.push_back(Input(i, 1, &o, sizeof(o))); break;
        }
    }
    return v;
}

// Two texts after the record (NUL-terminated here whatever the input holds).
void Texts(const std::string& tail, std::string& a, std::string& b)
{
    size_t z = tail.find('\0');
    a = tail.substr(0, std::min<size_t>(z, 64));
    b = z == std::string::npos ? "" : tail.substr(z + 1, 64);
    b = b.substr(0, b.find('\0'));
}

bool RunCommand(const std::string& in)
{
    if (!StoreReady() || in.size() < 5)
        return false;
    const int nCommand = kCommands[static_cast<unsigned char>(in[0]) % kCommandCount];
    uint32_t nIndex;
    memcpy(&nIndex, in.data() + 1, 4);
    std::string rec = in.substr(5);
    alignas(8) unsigned char ab[1024] = {};
    memcpy(ab, rec.data(), std::min<size_t>(rec.size(), sizeof(ab)));
    static unsigned char s_abBlock[65536];
    std::string t1, t2;
    int rc;
    switch (nCommand) {
    case KDFC_FIND_ACCOUNT: case KDFC_GET_ACCOUNT: case KDFC_SET_ACCOUNT: {
        KDF_ACCOUNT_REC* a = reinterpret_cast<KDF_ACCOUNT_REC*>(ab);
        Texts(rec.size() > sizeof(*a) ? rec.substr(sizeof(*a)) : std::string(), t1, t2);
        KDF_ACCOUNT_REC stored = {};
        stored.hdr = {KDF_KIND_ACCOUNT, 1, sizeof(stored) - 4};
        // The store's own lists as the program copied them out, or none.
        const bool bHave = g_pfnKdfCmd(KDFC_GET_ACCOUNT, nIndex, reinterpret_cast<long>(&stored)) >= 0;
        a->pDataBlocks = bHave ? stored.pDataBlocks : nullptr;
        a->pRouteRecs = bHave ? stored.pRouteRecs : nullptr;
        a->pList32 = bHave ? stored.pList32 : nullptr;
        a->pList36 = bHave ? stored.pList36 : nullptr;
        a->pList40 = bHave ? stored.pList40 : nullptr;
        a->pszEmpty44 = bHave ? stored.pszEmpty44 : nullptr;
        a->pszEmpty48 = bHave ? stored.pszEmpty48 : nullptr;
        a->pszName = t1.c_str();
        a->pszDomain = t2.c_str();
        rc = g_pfnKdfCmd(nCommand, nIndex, reinterpret_cast<long>(a));
        break;
    }
    case KDFC_GET_DATA: case KDFC_ADD_DATA: {
        KDF_DATA_REC* d = reinterpret_cast<KDF_DATA_REC*>(ab);
        // The program's block is as large as the size it gives.
        if (d->nSize > static_cast<int32_t>(sizeof(s_abBlock)))
            d->nSize = sizeof(s_abBlock);
        d->pBlock = s_abBlock;
        rc = g_pfnKdfCmd(nCommand, nIndex, reinterpret_cast<long>(d));
        break;
    }
    case KDFC_ADD_UNIQUE:
        Texts(rec, t1, t2);
        rc = g_pfnKdfCmd(nCommand, nIndex, reinterpret_cast<long>(t1.c_str()));
        break;
    case KDFC_ADD_ROUTE: case KDFC_GET_ROUTE:
        rc = g_pfnKdfCmd(nCommand, nIndex, reinterpret_cast<long>(ab));
        break;
    case KDFC_GET_ORDER_COUNT: case KDFC_GET_ACCOUNT_COUNT:
        rc = g_pfnKdfCmd(nCommand, nIndex, 0);
        break;
    default: {
        // Orders: the pool texts are the store's to set; the program hands them in empty.
        KDF_ORDER_REC* o = reinterpret_cast<KDF_ORDER_REC*>(ab);
        const char** apText[] = {&o->pszOrderComplexId, &o->pszOrderParentId, &o->pszAction,
            &o->pszOrderStatus, &o->pszOrderType, &o->pszUser, &o->pszAccount, &o->pszDomain,
            &o->pszPrefEcn, &o->pszPrefMmid, &o->pszEcnId, &o->pszAcctType, &o->pszMmOrderId,
            &o->pszText316, &o->pszComplexOrderNo, &o->pszParentOrderNo, &o->pszShortExemptText,
            &o->pszAlgoData, &o->pszVaskMode, &o->pszVaskStartTime, &o->pszMasterLeg,
            &o->pszLinkOrderNo};
        for (const char** pp : apText)
            *pp = nullptr;
        KDF_ORDER_REC& clean = *o;
        rc = g_pfnKdfCmd(nCommand, nIndex, reinterpret_cast<long>(&clean));
        break;
    }
    }
    return rc >= 0;
}

std::string CheckStore()
{
    if (!StoreReady())
        return std::string();
    int nOrders = g_pfnKdfCmd(KDFC_GET_ORDER_COUNT, 0, 0);
    int nAccounts = g_pfnKdfCmd(KDFC_GET_ACCOUNT_COUNT, 0, 0);
    if (nOrders < 0 || nAccounts < 0)
        return "the store's counts are negative";
    // Keeps the store small between inputs: a reset store is a fair start for the next.
    if (nOrders > 5000)
        g_pfnKdfCmd(KDFC_CLEAR_ORDERS, 0, 0);
    return std::string();
}

} // namespace

void AddStoreEntries(std::vector<Entry>& v)
{
    Entry e;
    e.name = "kdf.command";
    e.shape = SHAPE_BINARY;
    e.seeds = Seeds();
    e.run = RunCommand;
    e.check = CheckStore;
    v.push_back(e);
}

} // namespace robust
