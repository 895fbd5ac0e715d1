// The account database. Keys: the account base by account name (key 1, upper case) and by the
// slot as "%04d" (key 2; "-001" for every account without a slot, so key 2 repeats). Records
// are written in place through the pointers the base returns; they never move.
#include "links/AccountDb.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/OrderHost.h"
#include "toolkit/EventLog.h"

namespace {

tdDbase* s_pAccounts;
// The "%09ld" counters of sub-bases 1, 3, 5, 6 and 7, process-wide, and one open find position
// per sub-base kind (a new scan of a kind closes the previous one).
long s_anCounter[DBACC_SUB_BASES + 1];
tdDbFind s_aFind[DBACC_SUB_BASES + 1];
tdDbase* s_apFindBase[DBACC_SUB_BASES + 1];
// Key counts of the sub-bases 1 .. 9.
const int kSubKeys[DBACC_SUB_BASES] = {2, 2, 2, 1, 2, 2, 2, 2, 1};

void AccountKey(char* psz, const char* pszAccount)
{
    int i = 0;
    for (; pszAccount && pszAccount[i] && i < 15; ++i)
        psz[i] = (char)toupper((unsigned char)pszAccount[i]);
    psz[i] = 0;
}

void SlotKey(char* psz, size_t cb, int nSlot) { snprintf(psz, cb, "%04d", nSlot); }

tdDbase* Sub(const char* pszAccount, int nSub)
{
    tdDbAccountRec* p = FindDbAccount(pszAccount);
    return p ? p->apSub[nSub - 1] : nullptr;
}

void* Add2(tdDbase* pBase, const void* pRec, int nSize, const char* pszKey1, const char* pszKey2)
{
    const char* apsz[2] = {pszKey1, pszKey2};
    const int an[2] = {1, 2};
    return DbAddEntryChar(pBase, pRec, nSize, apsz, an, pszKey2 ? 2 : 1, DB_DUP_ALLOW);
}

void NextCounterKey(int nSub, char* psz, size_t cb)
{
    snprintf(psz, cb, "%09ld", s_anCounter[nSub]++);
}

void* First(tdDbase* pBase, int nSub)
{
    if (!pBase)
        return nullptr;
    if (s_aFind[nSub])
        DbCloseFind(s_apFindBase[nSub], &s_aFind[nSub]);
    s_apFindBase[nSub] = pBase;
    return DbFindEntryChar(pBase, 1, "", 0, &s_aFind[nSub]);
}

void* Next(tdDbase* pBase, int nSub)
{
    if (!pBase || s_apFindBase[nSub] != pBase || !s_aFind[nSub])
        return nullptr;
    return DbFindNextEntry(pBase, 0, &s_aFind[nSub]);
}

// Forgets the find positions that stand in a base about to be deleted.
void ForgetFinds(tdDbase* pBase)
{
    for (int i = 0; i <= DBACC_SUB_BASES; ++i) {
        if (s_apFindBase[i] == pBase) {
            DbCloseFind(pBase, &s_aFind[i]);
            s_apFindBase[i] = nullptr;
        }
    }
}

void DeleteSubBases(tdDbAccountRec* p)
{
    for (tdDbase*& pSub : p->apSub) {
        if (pSub) {
            ForgetFinds(pSub);
            DbDel(pSub, 1);
            pSub = nullptr;
        }
    }
}

void EmptySubBases(tdDbAccountRec* p)
{
    for (tdDbase* pSub : p->apSub)
        if (pSub)
            DbDel(pSub, 0);
}

// The replace-or-add rule: the record whose key nKeyNo is the text gets the new bytes.
void* Replace(tdDbase* pBase, int nKeyNo, const char* pszKey, const void* pRec, int nSize)
{
    void* pOld = DbFindEntryChar(pBase, nKeyNo, pszKey, 0, nullptr);
    if (pOld && DbEntrySize(pBase, pOld) == nSize) {
        memcpy(pOld, pRec, (size_t)nSize);
        DbNotifyUpdate(pBase, pOld);
    }
    return pOld;
}

bool IsLoginAccount(const char* pszAccount)
{
    char a[16], b[16];
    AccountKey(a, pszAccount);
    AccountKey(b, GetLoginAccount());
    return a[0] && strcmp(a, b) == 0;
}

} // namespace

void CopyFieldText(char* pszOut, size_t cbOut, const char* pField, size_t cchField)
{
    if (!cbOut)
        return;
    size_t n = pField ? strnlen(pField, cchField) : 0;
    if (n >= cbOut)
        n = cbOut - 1;
    if (n)
        memcpy(pszOut, pField, n);
    pszOut[n] = 0;
}

// ---- the account base ----
void CreateAccountDb()
{
    if (!s_pAccounts)
        s_pAccounts = DbAdd(2, 0, 1, sizeof(tdDbAccountRec), sizeof(tdDbAccountRec), 0, 0, 0, 0);
}

bool AccountDbExists() { return s_pAccounts != nullptr; }

void DestroyAccountDb()
{
    ClearDbAccounts();
    if (s_pAccounts) {
        DbDel(s_pAccounts, 1);
        s_pAccounts = nullptr;
    }
}

void ClearDbAccounts()
{
    if (!s_pAccounts)
        return;
    while (tdDbAccountRec* p =
               static_cast<tdDbAccountRec*>(DbFindEntryChar(s_pAccounts, 1, "", 0, nullptr))) {
        DeleteSubBases(p);
        if (!DbDelEntry(s_pAccounts, p))
            break;
    }
}

tdDbAccountRec* AddDbAccount(const char* pszAccount, int nSlot)
{
    if (!s_pAccounts || !pszAccount || !*pszAccount)
        return nullptr;
    tdDbAccountRec rec;
    memset(&rec, 0, sizeof rec);
    AccountKey(rec.szAccount, pszAccount);
    rec.nSlot = -1;
    for (int i = 0; i < DBACC_SUB_BASES; ++i) {
        rec.apSub[i] = DbAdd(kSubKeys[i], 0, 0, 0, 0, 0, 0, 0, 0);
        if (!rec.apSub[i]) {
            DeleteSubBases(&rec);
            return nullptr;
        }
    }
    char szSlot[16];
    SlotKey(szSlot, sizeof szSlot, nSlot);
    void* p = Add2(s_pAccounts, &rec, sizeof rec, rec.szAccount, szSlot);
    if (!p)
        DeleteSubBases(&rec);
    return static_cast<tdDbAccountRec*>(p);
}

int RegisterDbAccount(const char* pszUser, const char* pszAccount, const char* pszText32,
                      const char* pszText48, int nSlot)
{
    tdDbAccountRec* p = AddDbAccount(pszAccount, nSlot);
    if (!p)
        return 0;
    AccountKey(p->szUser, pszUser);
    AccountKey(p->szText32, pszText32);
    CopyFieldText(p->szText48, sizeof p->szText48, pszText48, 15);
    p->nSlot = nSlot;
    if (nSlot >= 0 && nSlot < NUM_CONPORTS)
        CopyFieldText(g_ConPort[nSlot].szAccount, CON_ACCOUNT_LEN, p->szAccount, 15);
    p->bFlags = 0;
    return 1;
}

void DeleteDbAccount(const char* pszAccount)
{
    tdDbAccountRec* p = FindDbAccount(pszAccount);
    if (!p)
        return;
    DeleteSubBases(p);
    DbDelEntry(s_pAccounts, p);
}

tdDbAccountRec* FindDbAccount(const char* pszAccount)
{
    if (!s_pAccounts || !pszAccount || !*pszAccount)
        return nullptr;
    char sz[16];
    AccountKey(sz, pszAccount);
    return static_cast<tdDbAccountRec*>(DbFindEntryChar(s_pAccounts, 1, sz, 0, nullptr));
}

tdDbAccountRec* FindDbAccountByPort(int nSlot)
{
    if (!s_pAccounts)
        return nullptr;
    char sz[16];
    SlotKey(sz, sizeof sz, nSlot);
    return static_cast<tdDbAccountRec*>(DbFindEntryChar(s_pAccounts, 2, sz, 0, nullptr));
}

int BindDbAccountToPort(int nSlot)
{
    tdDbAccountRec* p = FindDbAccountByPort(nSlot);
    if (!p)
        return 0;
    if (nSlot >= 0 && nSlot < NUM_CONPORTS)
        CopyFieldText(g_ConPort[nSlot].szAccount, CON_ACCOUNT_LEN, p->szAccount, 15);
    p->nLoaded = 1;
    return 1;
}

int SetDbAccountSlot(const char* pszAccount, int nSlot)
{
    tdDbAccountRec* p = FindDbAccount(pszAccount);
    if (!p)
        return 0;
    char sz[16];
    SlotKey(sz, sizeof sz, nSlot);
    if (!DbSetEntryKey(s_pAccounts, p, 2, sz))
        return 0;
    p->nSlot = nSlot;
    return 1;
}

void MarkDbAccountLoaded(const char* pszAccount)
{
    if (tdDbAccountRec* p = FindDbAccount(pszAccount))
        p->nLoaded = 1;
}

int GetDbAccountSlot(const char* pszAccount)
{
    tdDbAccountRec* p = FindDbAccount(pszAccount);
    return p ? p->nSlot : 0;
}

int GetDbAccountPort(const char* pszAccount)
{
    tdDbAccountRec* p = FindDbAccount(pszAccount);
    return p && p->nLoaded ? p->nSlot : 0;
}

void ResetDbAccount(const char* pszAccount, int bKeep, int nSlot)
{
    tdDbAccountRec* p = FindDbAccount(pszAccount);
    if (!p)
        return;
    memset(p->abDetails, 0, sizeof p->abDetails);
    EmptySubBases(p);
    p->nLoaded = 0;
    if (!bKeep && nSlot >= 0 && nSlot < NUM_CONPORTS)
        g_ConPort[nSlot].szAccount[0] = 0;
}

void ResetDbAccountOnClose(const char* pszAccount, int nSlot)
{
    if (!FindDbAccount(pszAccount))
        return;
    ResetDbAccount(pszAccount, 1, nSlot);
    OrderNotify(OE_MONITOR_ACCOUNT_FLAG, pszAccount, nullptr, 3);
    OrderNotify(OE_MONITOR_ACCOUNT_FLAG, pszAccount, nullptr, 4);
    (void)nSlot;
}

void EmptyAllDbAccounts()
{
    if (!s_pAccounts)
        return;
    for (int i = 0, n = DbNoEntriesByIndex(s_pAccounts, 0); i < n; ++i)
        if (auto* p = static_cast<tdDbAccountRec*>(DbGetEntryByIndex(s_pAccounts, 0, i)))
            EmptySubBases(p);
}

int CountDbAccounts() { return s_pAccounts ? DbNoEntriesByIndex(s_pAccounts, 0) : 0; }

void SetDbAccountFlag(const char* pszAccount, int nFlag)
{
    tdDbAccountRec* p = FindDbAccount(pszAccount);
    if (!p)
        return;
    p->bFlags |= (uint8_t)nFlag;
    if (nFlag & DBACC_MMID_PREF)
        OrderNotify(OE_LEVEL2_MMID_PREF, pszAccount);
}

bool AccountAllowsShort(const char* pszAccount)
{
    if (tdDbAccountRec* p = FindDbAccount(pszAccount))
        return (p->bFlags & DBACC_SHORT) != 0;
    if (IsLoginAccount(pszAccount))
        return false;
    return OrderAccountFlag(pszAccount, ORDER_FLAG_OVERRIDE);
}

bool AccountAllowsMMIDPref(const char* pszAccount)
{
    if (tdDbAccountRec* p = FindDbAccount(pszAccount))
        return (p->bFlags & DBACC_MMID_PREF) != 0;
    if (IsLoginAccount(pszAccount))
        return false;
    return OrderAccountFlag(pszAccount, ORDER_FLAG_MMID_PREF);
}

bool HasAccountFlag8(const char* pszAccount)
{
    tdDbAccountRec* p = FindDbAccount(pszAccount);
    return p && (p->bFlags & DBACC_FLAG8);
}

void SetDbAccountDetails(const char* pszAccount, const void* pDetails)
{
    if (tdDbAccountRec* p = FindDbAccount(pszAccount))
        if (pDetails)
            memcpy(p->abDetails, pDetails, sizeof p->abDetails);
}

const uint8_t* GetDbAccountDetails(const char* pszAccount)
{
    tdDbAccountRec* p = FindDbAccount(pszAccount);
    return p ? p->abDetails : nullptr;
}

void SetDbAccountBlock2(const char* pszAccount, const void* pBlock)
{
    if (tdDbAccountRec* p = FindDbAccount(pszAccount))
        if (pBlock)
            memcpy(p->abBlock2, pBlock, sizeof p->abBlock2);
}

const uint8_t* GetDbAccountBlock2(const char* pszAccount)
{
    tdDbAccountRec* p = FindDbAccount(pszAccount);
    return p ? p->abBlock2 : nullptr;
}

// ---- sub-base 1: executions, always added ----
tdBigTradeRec* AddAccountExec(const char* pszAccount, const tdBigTradeRec* pTrade)
{
    tdDbase* pBase = Sub(pszAccount, SUB_EXECS);
    if (!pBase || !pTrade)
        return nullptr;
    tdBigTradeRec rec = *pTrade;
    rec.Trade.nSequence = (int32_t)s_anCounter[SUB_EXECS];
    char szKey[16], szSymbol[21];
    NextCounterKey(SUB_EXECS, szKey, sizeof szKey);
    CopyFieldText(szSymbol, sizeof szSymbol, rec.Trade.szSymbol, sizeof rec.Trade.szSymbol);
    return static_cast<tdBigTradeRec*>(Add2(pBase, &rec, sizeof rec, szKey, szSymbol));
}

tdBigTradeRec* FirstAccountExec(const char* pszAccount)
{
    return static_cast<tdBigTradeRec*>(First(Sub(pszAccount, SUB_EXECS), SUB_EXECS));
}

tdBigTradeRec* NextAccountExec(const char* pszAccount)
{
    return static_cast<tdBigTradeRec*>(Next(Sub(pszAccount, SUB_EXECS), SUB_EXECS));
}

int DeleteAccountExec(const char* pszAccount, const char* pszKey)
{
    tdDbase* pBase = Sub(pszAccount, SUB_EXECS);
    return pBase && pszKey ? DbDelEntryChar(pBase, 1, pszKey) : 0;
}

void ClearAccountExecs(const char* pszAccount)
{
    tdDbase* pBase = Sub(pszAccount, SUB_EXECS);
    if (!pBase)
        return;
    DbDel(pBase, 0);
    OrderNotify(OE_MONITOR_ACCOUNT_FLAG, pszAccount, nullptr, 3);
}

// ---- sub-base 2: orders, replaced by order number ----
tdBigTradeRec* PutAccountOrder(const char* pszAccount, const tdBigTradeRec* pTrade)
{
    tdDbase* pBase = Sub(pszAccount, SUB_ORDERS);
    if (!pBase || !pTrade)
        return nullptr;
    char szOrderNo[21], szSymbol[21];
    CopyFieldText(szOrderNo, sizeof szOrderNo, pTrade->Trade.szOrderNo, sizeof pTrade->Trade.szOrderNo);
    CopyFieldText(szSymbol, sizeof szSymbol, pTrade->Trade.szSymbol, sizeof pTrade->Trade.szSymbol);
    if (void* p = Replace(pBase, 1, szOrderNo, pTrade, sizeof *pTrade))
        return static_cast<tdBigTradeRec*>(p);
    return static_cast<tdBigTradeRec*>(Add2(pBase, pTrade, sizeof *pTrade, szOrderNo, szSymbol));
}

tdBigTradeRec* FirstAccountTrade(const char* pszAccount)
{
    return static_cast<tdBigTradeRec*>(First(Sub(pszAccount, SUB_ORDERS), SUB_ORDERS));
}

tdBigTradeRec* NextAccountTrade(const char* pszAccount)
{
    return static_cast<tdBigTradeRec*>(Next(Sub(pszAccount, SUB_ORDERS), SUB_ORDERS));
}

tdBigTradeRec* FindAccountTrade(const char* pszAccount, const char* pszOrderNo)
{
    tdDbase* pBase = Sub(pszAccount, SUB_ORDERS);
    if (!pBase || !pszOrderNo || !*pszOrderNo)
        return nullptr;
    return static_cast<tdBigTradeRec*>(DbFindEntryChar(pBase, 1, pszOrderNo, 0, nullptr));
}

int DeleteAccountOrder(const char* pszAccount, const char* pszOrderNo)
{
    tdDbase* pBase = Sub(pszAccount, SUB_ORDERS);
    return pBase && pszOrderNo && *pszOrderNo ? DbDelEntryChar(pBase, 1, pszOrderNo) : 0;
}

// ---- sub-bases 3, 5: replaced by key 2; 6, 7: always added ----
namespace {

void* PutByKey2(const char* pszAccount, int nSub, const void* pRec, int nSize, int nKey2At,
                int nKey2Len)
{
    tdDbase* pBase = Sub(pszAccount, nSub);
    if (!pBase || !pRec)
        return nullptr;
    char szKey2[64];
    CopyFieldText(szKey2, sizeof szKey2, static_cast<const char*>(pRec) + nKey2At, (size_t)nKey2Len);
    if (void* p = Replace(pBase, 2, szKey2, pRec, nSize))
        return p;
    char szKey[16];
    NextCounterKey(nSub, szKey, sizeof szKey);
    return Add2(pBase, pRec, nSize, szKey, szKey2);
}

void* AddWithKey2(const char* pszAccount, int nSub, const void* pRec, int nSize, int nKey2At,
                  int nKey2Len)
{
    tdDbase* pBase = Sub(pszAccount, nSub);
    if (!pBase || !pRec)
        return nullptr;
    char szKey2[64], szKey[16];
    CopyFieldText(szKey2, sizeof szKey2, static_cast<const char*>(pRec) + nKey2At, (size_t)nKey2Len);
    NextCounterKey(nSub, szKey, sizeof szKey);
    return Add2(pBase, pRec, nSize, szKey, szKey2);
}

} // namespace

void* PutAccountRec564(const char* pszAccount, const void* pRec)
{
    return PutByKey2(pszAccount, SUB_REC564, pRec, DBACC_REC564_BYTES, 58, DBACC_REC564_BYTES - 58);
}
void* FirstAccountRec564(const char* pszAccount) { return First(Sub(pszAccount, SUB_REC564), SUB_REC564); }
void* NextAccountRec564(const char* pszAccount) { return Next(Sub(pszAccount, SUB_REC564), SUB_REC564); }

void* PutAccountRec1423(const char* pszAccount, const void* pRec)
{
    return PutByKey2(pszAccount, SUB_REC1423, pRec, DBACC_REC1423_BYTES, 32, DBACC_REC1423_BYTES - 32);
}
void* FirstAccountRec1423(const char* pszAccount) { return First(Sub(pszAccount, SUB_REC1423), SUB_REC1423); }

void* AddAccountRec1421(const char* pszAccount, const void* pRec)
{
    return AddWithKey2(pszAccount, SUB_REC1421, pRec, DBACC_REC1421_BYTES, 326, 63);
}
void* FirstAccountRec1421(const char* pszAccount) { return First(Sub(pszAccount, SUB_REC1421), SUB_REC1421); }

void* AddAccountRec593(const char* pszAccount, const void* pRec)
{
    return AddWithKey2(pszAccount, SUB_REC593, pRec, DBACC_REC593_BYTES, 24, 63);
}
void* FirstAccountRec593(const char* pszAccount) { return First(Sub(pszAccount, SUB_REC593), SUB_REC593); }

// ---- sub-base 4: positions, one key of symbol, account and number ----
namespace {
void PositionKey(char* psz, size_t cb, const tdDbPositionRec* p)
{
    char szSymbol[21], szAccount[17];
    CopyFieldText(szSymbol, sizeof szSymbol, p->szSymbol, sizeof p->szSymbol);
    CopyFieldText(szAccount, sizeof szAccount, p->szAccount, sizeof p->szAccount);
    snprintf(psz, cb, "%17s%17s%4d", szSymbol, szAccount, (int)p->nNumber);
}
} // namespace

tdDbPositionRec* PutAccountPosition(const char* pszAccount, const tdDbPositionRec* pRec)
{
    tdDbase* pBase = Sub(pszAccount, SUB_POSITIONS);
    if (!pBase || !pRec)
        return nullptr;
    char szKey[80];
    PositionKey(szKey, sizeof szKey, pRec);
    if (void* p = Replace(pBase, 1, szKey, pRec, sizeof *pRec))
        return static_cast<tdDbPositionRec*>(p);
    return static_cast<tdDbPositionRec*>(Add2(pBase, pRec, sizeof *pRec, szKey, nullptr));
}

tdDbPositionRec* FirstAccountPosition(const char* pszAccount)
{
    return static_cast<tdDbPositionRec*>(First(Sub(pszAccount, SUB_POSITIONS), SUB_POSITIONS));
}

tdDbPositionRec* NextAccountPosition(const char* pszAccount)
{
    return static_cast<tdDbPositionRec*>(Next(Sub(pszAccount, SUB_POSITIONS), SUB_POSITIONS));
}

int DeleteSummaryPositions(const char* pszAccount)
{
    if (!pszAccount)
        return 0;
    char szWanted[17];
    CopyFieldText(szWanted, sizeof szWanted, pszAccount, 16);
    int nDeleted = 0;
    // Deleting as it goes: the scan starts over from the summary account after each deletion.
    for (;;) {
        tdDbase* pBase = Sub(SUMMARY_ACCOUNT, SUB_POSITIONS);
        if (!pBase)
            break;
        void* pHit = nullptr;
        for (int i = 0, n = DbNoEntriesByIndex(pBase, 1); i < n && !pHit; ++i) {
            auto* p = static_cast<tdDbPositionRec*>(DbGetEntryByIndex(pBase, 1, i));
            char sz[17];
            CopyFieldText(sz, sizeof sz, p->szAccount, sizeof p->szAccount);
            if (strcmp(sz, szWanted) == 0)
                pHit = p;
        }
        if (!pHit || !DbDelEntry(pBase, pHit))
            break;
        ++nDeleted;
    }
    return nDeleted;
}

// ---- sub-base 8: code records, replaced by type and number ----
namespace {
void CodeKey(char* psz, size_t cb, int nType, int nNumber)
{
    snprintf(psz, cb, "%03d%05d", nType, nNumber);
}
} // namespace

tdDbCodeRec* PutAccountCodeRec(const char* pszAccount, const tdDbCodeRec* pRec)
{
    tdDbase* pBase = Sub(pszAccount, SUB_CODES);
    if (!pBase || !pRec)
        return nullptr;
    char szKey[16], szAccount[16];
    CodeKey(szKey, sizeof szKey, pRec->bCodeType, pRec->wCodeNumber);
    if (void* p = Replace(pBase, 1, szKey, pRec, sizeof *pRec))
        return static_cast<tdDbCodeRec*>(p);
    AccountKey(szAccount, pszAccount);
    return static_cast<tdDbCodeRec*>(Add2(pBase, pRec, sizeof *pRec, szKey, szAccount));
}

tdDbCodeRec* FirstAccountBatchRec(const char* pszAccount)
{
    return static_cast<tdDbCodeRec*>(First(Sub(pszAccount, SUB_CODES), SUB_CODES));
}

tdDbCodeRec* NextAccountBatchRec(const char* pszAccount)
{
    return static_cast<tdDbCodeRec*>(Next(Sub(pszAccount, SUB_CODES), SUB_CODES));
}

tdDbCodeRec* FindAccountCodeRec(const char* pszAccount, int nType, int nNumber)
{
    tdDbase* pBase = Sub(pszAccount, SUB_CODES);
    if (!pBase)
        return nullptr;
    char szKey[16];
    CodeKey(szKey, sizeof szKey, nType, nNumber);
    return static_cast<tdDbCodeRec*>(DbFindEntryChar(pBase, 1, szKey, 0, nullptr));
}

tdDbCodeRec* FindDefaultCodeRec(const char* pszAccount, int nType)
{
    tdDbase* pBase = Sub(pszAccount, SUB_CODES);
    if (!pBase)
        return nullptr;
    for (int i = 0, n = DbNoEntriesByIndex(pBase, 1); i < n; ++i) {
        auto* p = static_cast<tdDbCodeRec*>(DbGetEntryByIndex(pBase, 1, i));
        if (p && p->bCodeType == nType && (p->bFlags & DBCODE_DEFAULT))
            return p;
    }
    return nullptr;
}

// ---- sub-base 9: text records ----
tdDbTextRec* PutAccountTextRec(const char* pszAccount, const char* pszOrderNo, const char* pszText,
                               int nLength)
{
    tdDbase* pBase = Sub(pszAccount, SUB_TEXTS);
    if (!pBase || !pszOrderNo || !pszText || nLength < 0 || nLength > DBACC_TEXT_MAX)
        return nullptr;
    static uint8_t s_ab[DBACC_TEXT_HEADER + DBACC_TEXT_MAX + 1];
    tdDbTextRec hdr;
    memset(&hdr, 0, sizeof hdr);
    CopyFieldText(hdr.szOrderNo, sizeof hdr.szOrderNo, pszOrderNo, DBACC_TEXT_KEY_LEN);
    hdr.nLength = nLength;
    memcpy(s_ab, &hdr, sizeof hdr);
    // The caller's count includes the zero; a text shorter than the count is padded with zeros.
    size_t nText = strnlen(pszText, (size_t)nLength);
    memcpy(s_ab + DBACC_TEXT_HEADER, pszText, nText);
    memset(s_ab + DBACC_TEXT_HEADER + nText, 0, (size_t)nLength - nText + 1);
    // A present key gets the whole new record, text and length together.
    if (void* pOld = DbFindEntryChar(pBase, 1, hdr.szOrderNo, 0, nullptr)) {
        for (int i = 0; i <= DBACC_SUB_BASES; ++i)
            if (s_apFindBase[i] == pBase)
                DbCloseFind(pBase, &s_aFind[i]);
        DbDelEntry(pBase, pOld);
    }
    return static_cast<tdDbTextRec*>(
        Add2(pBase, s_ab, DBACC_TEXT_HEADER + nLength + 1, hdr.szOrderNo, nullptr));
}

tdDbTextRec* FirstAccountTextRec(const char* pszAccount)
{
    return static_cast<tdDbTextRec*>(First(Sub(pszAccount, SUB_TEXTS), SUB_TEXTS));
}

tdDbTextRec* FindAccountTextRec(const char* pszAccount, const char* pszOrderNo)
{
    tdDbase* pBase = Sub(pszAccount, SUB_TEXTS);
    if (!pBase || !pszOrderNo || !*pszOrderNo)
        return nullptr;
    char szKey[24];
    CopyFieldText(szKey, sizeof szKey, pszOrderNo, DBACC_TEXT_KEY_LEN);
    return static_cast<tdDbTextRec*>(DbFindEntryChar(pBase, 1, szKey, 0, nullptr));
}

const char* AccountTextOf(const tdDbTextRec* pRec)
{
    return pRec ? reinterpret_cast<const char*>(pRec) + DBACC_TEXT_HEADER : nullptr;
}

void ClearAccountTextRecs(const char* pszAccount)
{
    for (;;) {
        tdDbase* pBase = Sub(pszAccount, SUB_TEXTS);
        void* p = pBase ? DbFindEntryChar(pBase, 1, "", 0, nullptr) : nullptr;
        if (!p || !DbDelEntry(pBase, p))
            break;
    }
}

int CountAccountSubBase(const char* pszAccount, int nSub)
{
    if (nSub < 1 || nSub > DBACC_SUB_BASES)
        return 0;
    tdDbase* pBase = Sub(pszAccount, nSub);
    return pBase ? DbNoEntriesByIndex(pBase, 0) : 0;
}

// ---- forwarders ----
int ForwardTradeToPortfolio(const char* pszAccount, const tdBigTradeRec* pTrade)
{
    OrderNotify(OE_PORTFOLIO_TRADE, pszAccount, pTrade, 858);
    return 1;
}

namespace {
int LoginOnly(int nEvent, const char* pszAccount, const void* pRec, int nValue)
{
    if (!IsLoginAccount(pszAccount))
        return -1;
    OrderNotify(nEvent, pszAccount, pRec, nValue);
    return 1;
}
} // namespace

int ApplyTradeToLoginPortfolio(const char* pszAccount, const tdBigTradeRec* pTrade, int nFlag)
{
    return LoginOnly(OE_PORTFOLIO_LOGIN_TRADE, pszAccount, pTrade, nFlag);
}
int ApplyPositionToLoginPortfolio(const char* pszAccount, const tdDbPositionRec* pRec)
{
    return LoginOnly(OE_PORTFOLIO_POSITION, pszAccount, pRec, 0);
}
int ApplyRec564ToLoginPortfolio(const char* pszAccount, const void* pRec)
{
    return LoginOnly(OE_PORTFOLIO_REC564, pszAccount, pRec, 0);
}
int ApplyDetailsToLoginPortfolio(const char* pszAccount, const void* pDetails)
{
    return LoginOnly(OE_PORTFOLIO_DETAILS, pszAccount, pDetails, 0);
}
int ApplyBlock2ToLoginPortfolio(const char* pszAccount, const void* pBlock)
{
    return LoginOnly(OE_PORTFOLIO_BLOCK2, pszAccount, pBlock, 0);
}

void ReloadAccountExecs(const char* pszAccount)
{
    for (tdBigTradeRec* p = FirstAccountExec(pszAccount); p; p = NextAccountExec(pszAccount))
        OrderNotify(OE_PORTFOLIO_RELOAD_EXEC, pszAccount, p, 558);
}

void MonitorTradeUpdate(const tdBigTradeRec* pTrade) { OrderNotify(OE_MONITOR_TRADE, nullptr, pTrade); }
void MonitorPositionUpdate(const tdDbPositionRec* pRec) { OrderNotify(OE_MONITOR_POSITION, nullptr, pRec); }
void MonitorPendingUpdate(const tdBigTradeRec* pTrade, int nValue) { OrderNotify(OE_MONITOR_PENDING, nullptr, pTrade, nValue); }

bool g_bAccountReloading;

int ReloadAccountWindow(const char* pszAccount, int nPortfolioState)
{
    KDF_ACCOUNT_REC rec = {};
    int rc = g_Kdf.GetAccountRecByName(pszAccount, &rec);
    if (rc <= 0 || rc == KDF_ERR_FAIL) {
        LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", ".\\src\\AccountDb", __LINE__, "GetAccountRec", rc);
        return -1;
    }
    if (!(rec.bAccountFlags & KDF_ACCT_RELOAD))
        return 0;
    tdDbAccountRec* p = FindDbAccount(pszAccount);
    if (!p)
        return 0;
    HCURSOR hOld = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    g_bAccountReloading = true;
    OrderNotify(OE_PORTFOLIO_BLOCK2, pszAccount, p->abBlock2);
    OrderNotify(OE_PORTFOLIO_DETAILS, pszAccount, p->abDetails);
    for (tdDbPositionRec* r = FirstAccountPosition(pszAccount); r; r = NextAccountPosition(pszAccount))
        OrderNotify(OE_PORTFOLIO_POSITION, pszAccount, r);
    for (void* r = FirstAccountRec564(pszAccount); r; r = NextAccountRec564(pszAccount))
        OrderNotify(OE_PORTFOLIO_REC564, pszAccount, r);
    if (nPortfolioState == 0 || nPortfolioState >= 6)
        for (tdBigTradeRec* r = FirstAccountTrade(pszAccount); r; r = NextAccountTrade(pszAccount))
            OrderNotify(OE_PORTFOLIO_LOGIN_TRADE, pszAccount, r, 1);
    ReloadAccountExecs(pszAccount);
    for (int nSub : {SUB_REC1423, SUB_REC1421, SUB_REC593}) {
        tdDbase* pBase = Sub(pszAccount, nSub);
        for (int i = 0, n = pBase ? DbNoEntriesByIndex(pBase, 1) : 0; i < n; ++i)
            OrderNotify(nSub == SUB_REC593 ? OE_MESSAGE_LOG_LINE : OE_HEDGE_RECORD, pszAccount,
                        DbGetEntryByIndex(pBase, 1, i), nSub == SUB_REC1423 ? 1423 : 1421);
    }
    g_bAccountReloading = false;
    SetCursor(hOld);
    return 1;
}
