// The account table, its flags by kind, position rows, route copies and "Accounts.dat".
#include "monitor/AccountTable.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "KdfApi.h"
#include "links/AccountDb.h"
#include "links/AccountTableHooks.h"
#include "links/Kdf.h"
#include "links/LoginAccount.h"
#include "links/Routes.h"
#include "monitor/AccountMonitor.h"
#include "orders/TradeRecords.h"
#include "toolkit/EventLog.h"
#include "toolkit/FileReplace.h"
#include "toolkit/ToolkitHost.h"

static_assert(sizeof(AccMonOptionsRec) == kAccMonSettingsSize, "the options block is AccMon.cfg's image");

namespace {

const char kSource[] = "ACCMONTBL";
const char kAccountsFile[] = "Accounts.dat";
const int kLineChars = 126;

std::vector<AccountEntry> s_table;
int s_nLastHit = -1;
int s_nNextSerial = 0;
std::unordered_map<int, int> s_serialIndex; // entry serial -> index
bool s_bDottedNames = false;

void KdfFail(int nLine, const char* pszText, int nCode)
{
    LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", kSource, nLine, pszText, nCode);
}

bool InTable(int n) { return n >= 0 && n < (int)s_table.size(); }

int RowKey(const AccountEntry& e, int nRow) { return (int)(((unsigned)e.nSerial & 0xFFFFu) << 16 | (unsigned)nRow); }

void ReindexFrom(int nFirst)
{
    for (int i = nFirst; i < (int)s_table.size(); ++i)
        s_serialIndex[s_table[(size_t)i].nSerial] = i;
}

void FreeRows(AccountEntry& e)
{
    free(e.detailRows);
    e.detailRows = nullptr;
    e.detailCount = 0;
}

void FreeRoutes(AccountEntry& e)
{
    free(e.routeCopies);
    e.routeCopies = nullptr;
    e.routeCount = 0;
}

AccountEntry* Named(const char* pszName)
{
    int i = FindAccount(pszName, 0);
    return i >= 0 ? &s_table[(size_t)i] : nullptr;
}

void SetBit(uint8_t& b, uint8_t uBit, int nValue)
{
    b = (uint8_t)((nValue & 1) ? (b | uBit) : (b & ~uBit));
}

// The flag bit of a kind (0 for kinds 2 and 9, which are not single bits, and for unknown kinds).
uint8_t KindBit(int nKind)
{
    switch (nKind) {
    case 3: return ACCF_DETAILS_REQUESTED;
    case 4: return ACCF_DETAIL_FEED;
    case 5: return ACCF_COLLAPSED;
    case 6: return ACCF_MONITOR_PENDING;
    case 7: return ACCF_BATCH_RECORDS;
    case 8: return ACCF_LISTED;
    default: return 0;
    }
}

// ---- what the links and the login's account list read ----
// The links keep a route copy for every account whose routes arrive, the login account's among
// them, which the account list may not have named yet: such an account joins the table.
bool HookSetRoutes(const char* pszAccount, const tdRouteEntry* p, int n)
{
    if (!pszAccount || !*pszAccount || FindAccount(pszAccount, 1) < 0)
        return false;
    return SetAccountRouteCopies(pszAccount, p, n);
}
void HookSaveRoutes(const char* pszAccount)
{
    if (pszAccount && *pszAccount && FindAccount(pszAccount, 1) >= 0)
        SaveAccountRoutes(pszAccount);
}
const tdRouteEntry* HookRoutes(const char* pszAccount, int* pn) { return AccountRouteCopies(pszAccount, pn); }
int HookFlags(const char* pszAccount)
{
    AccountEntry* e = Named(pszAccount);
    return e ? e->flags : -1;
}
const AccountTableHooks kHooks = {HookSetRoutes, HookRoutes, HookSaveRoutes, ClearAccountSummaries,
                                  MonitorViewableAccounts, HookFlags};

} // namespace

AccMonOptionsRec* AccMonOptions() { return reinterpret_cast<AccMonOptionsRec*>(g_abAccMonSettings); }

int AccountTableCount() { return (int)s_table.size(); }
AccountEntry* AccountAt(int nIndex) { return InTable(nIndex) ? &s_table[(size_t)nIndex] : nullptr; }

bool AccountListEntry(int nIndex, const char** ppszName, unsigned char* pbTrade, unsigned char* pbFlags)
{
    if (!InTable(nIndex))
        return false;
    const AccountEntry& e = s_table[(size_t)nIndex];
    if (ppszName) *ppszName = e.name;
    if (pbTrade) *pbTrade = e.tradeAllowed;
    if (pbFlags) *pbFlags = e.flags;
    return true;
}

void InstallAccountTable(bool bDottedNames)
{
    s_bDottedNames = bDottedNames;
    g_Host.pfnAccountCount = AccountTableCount;
    g_Host.pfnAccountEntry = AccountListEntry;
    SetAccountTableHooks(&kHooks);
}

void SetDottedNameFlag(bool bOn) { s_bDottedNames = bOn; }

// ---- look-up and creation ----

int FindAccount(const char* pszName, int nAdd)
{
    if (!pszName)
        return -1;
    if (InTable(s_nLastHit)) {
        const AccountEntry& e = s_table[(size_t)s_nLastHit];
        if (e.name[0] == pszName[0] && strncmp(e.name, pszName, ACC_NAME_CHARS) == 0)
            return s_nLastHit;
    }
    int nAt = (int)s_table.size();
    for (int i = 0; i < (int)s_table.size(); ++i) {
        const AccountEntry& e = s_table[(size_t)i];
        if (e.name[0] != pszName[0])
            continue;
        int c = strncmp(e.name, pszName, ACC_NAME_CHARS);
        if (c == 0) {
            s_nLastHit = i;
            return i;
        }
        if (c > 0) {
            nAt = i;
            break;
        }
    }
    if (!(nAdd & 0xFF))
        return -1;
    return AddAccount(nAt, pszName);
}

int AddAccount(int nIndex, const char* pszName)
{
    if (nIndex < 0 || !pszName || nIndex > (int)s_table.size())
        return -1;
    AccountEntry e;
    memset(&e, 0, sizeof e);
    e.flags = ACCF_COLLAPSED;
    if (AccMonOptions()->uOptions & ACCMON_OPT_AUTO_VIEW)
        e.flags |= ACCF_VIEWED;
    lstrcpynA(e.name, pszName, ACC_NAME_CHARS + 1);
    lstrcpynA(e.displayName, pszName, ACC_NAME_CHARS + 1);
    FormatDottedName(e.displayName);
    e.nSerial = s_nNextSerial;
    s_nNextSerial = (s_nNextSerial + 1) & 0xFFFF;
    s_table.insert(s_table.begin() + nIndex, e);
    ReindexFrom(nIndex);
    return nIndex;
}

int FindViewableAccount(const char* pszName)
{
    int i = FindAccount(pszName, 0);
    return i >= 0 && (s_table[(size_t)i].flags & ACCF_VIEWABLE) == ACCF_VIEWABLE ? i : -1;
}

int GetAccountFlags2(const char* pszName)
{
    AccountEntry* e = Named(pszName);
    return e ? e->listFlags : 0;
}

int GetAccountFlag(const char* pszName, int nKind)
{
    int i = FindAccount(pszName, 0);
    if (i < 0)
        return -1;
    const AccountEntry& e = s_table[(size_t)i];
    if (nKind == 2)
        return (int)(int8_t)e.listFlags;
    if (nKind == 9)
        return (e.flags & ACCF_VIEWABLE) == ACCF_VIEWABLE ? i : 0;
    uint8_t uBit = KindBit(nKind);
    if (!uBit)
        return -1;
    return (e.flags & uBit) ? 1 : 0;
}

int SetAccountFlag(const char* pszName, int nKind, int nValue)
{
    AccountEntry* e = Named(pszName);
    if (!e)
        return -1;
    if (nKind == 2)
        e->listFlags = (uint8_t)nValue;
    else if (nKind == 9)
        SetBit(e->flags, ACCF_VIEWED, nValue);
    else if (uint8_t uBit = KindBit(nKind))
        SetBit(e->flags, uBit, nValue);
    return -1;
}

// ---- monitor membership ----

void ListAccountInMonitor(int nIndex)
{
    if (!InTable(nIndex) || !g_Host.pfnGetViewsOfType)
        return;
    HWND hMonitor = nullptr;
    if (g_Host.pfnGetViewsOfType(&hMonitor, 30, 1) < 1 || !hMonitor)
        return;
    const AccountEntry& e = s_table[(size_t)nIndex];
    HWND hList = GetDlgItem(hMonitor, (e.flags & ACCF_VIEWED) ? 8827 : 8826);
    if (!hList)
        return;
    int n = (int)SendMessageA(hList, LB_GETCOUNT, 0, 0);
    char sz[64];
    for (int i = 0; i < n; ++i) {
        if (SendMessageA(hList, LB_GETTEXTLEN, i, 0) >= (LRESULT)sizeof sz)
            continue;
        SendMessageA(hList, LB_GETTEXT, i, (LPARAM)sz);
        if (strcmp(sz, e.displayName) == 0)
            return;
    }
    SendMessageA(hList, LB_ADDSTRING, 0, (LPARAM)e.displayName);
}

void MonitorViewableAccounts()
{
    for (int i = 0; i < (int)s_table.size(); ++i) {
        if ((s_table[(size_t)i].flags & ACCF_VIEWABLE) != ACCF_VIEWABLE)
            continue;
        char szName[16];
        memcpy(szName, s_table[(size_t)i].name, sizeof szName); // the table may move under the call
        AddAccToMonitor(szName, true, false);
    }
}

// ---- per-account data ----

int AddAccountDetailRow(const char* pszName, const ACCMONAGGREC* pRow)
{
    int i = FindAccount(pszName, 0);
    if (i < 0 || !pRow)
        return -1;
    AccountEntry& e = s_table[(size_t)i];
    if (e.detailCount >= 0xFFFF)
        return -1; // the key's lower half is full
    if (!e.detailRows) {
        e.detailRows = static_cast<ACCMONAGGREC*>(calloc(ACC_ROW_STEP, sizeof(ACCMONAGGREC)));
        if (!e.detailRows)
            return -1;
        e.detailCount = 0;
    } else if (e.detailCount > 0 && e.detailCount % ACC_ROW_STEP == 0) {
        size_t nNew = (size_t)e.detailCount + ACC_ROW_STEP;
        ACCMONAGGREC* p = static_cast<ACCMONAGGREC*>(realloc(e.detailRows, nNew * sizeof(ACCMONAGGREC)));
        if (!p)
            return -1;
        memset(p + e.detailCount, 0, ACC_ROW_STEP * sizeof(ACCMONAGGREC));
        e.detailRows = p;
    }
    int nKey = RowKey(e, e.detailCount);
    e.detailRows[e.detailCount] = *pRow;
    e.detailRows[e.detailCount].iRecId = nKey;
    ++e.detailCount;
    return nKey;
}

int FindAccountDetailRow(const char* pszAccount, const char* pszSymbol)
{
    if (!pszAccount || !pszSymbol)
        return -1;
    char sz[32];
    lstrcpynA(sz, pszAccount, sizeof sz);
    size_t n = strlen(sz);
    if (n && sz[n - 1] == '-')
        sz[n - 1] = 0;
    int i = FindAccount(sz, 0);
    if (i < 0)
        return -1;
    const AccountEntry& e = s_table[(size_t)i];
    for (int r = 0; r < e.detailCount; ++r)
        if (strcmp(e.detailRows[r].Symbol, pszSymbol) == 0)
            return RowKey(e, r);
    return -1;
}

int AccountIndexOfRowKey(int nKey)
{
    auto it = s_serialIndex.find((int)(((unsigned)nKey >> 16) & 0xFFFFu));
    return it == s_serialIndex.end() || !InTable(it->second) ? -1 : it->second;
}

ACCMONAGGREC* AccountDetailRow(int nKey)
{
    int i = AccountIndexOfRowKey(nKey);
    if (i < 0)
        return nullptr;
    AccountEntry& e = s_table[(size_t)i];
    int r = nKey & 0xFFFF;
    return r < e.detailCount ? &e.detailRows[r] : nullptr;
}

void FreeAccountDetailRows(int nIndex)
{
    if (InTable(nIndex))
        FreeRows(s_table[(size_t)nIndex]);
}

void SetAccountTotalsBlock(const char* pszName, const void* pBlock)
{
    AccountEntry* e = pBlock ? Named(pszName) : nullptr;
    if (e)
        memcpy(e->totalsBlock, pBlock, sizeof e->totalsBlock);
}

namespace {
void (*s_pfnDetailsRefresh)(int) = nullptr;
}

void SetAccountDetailsHook(void (*pfn)(int nIndex)) { s_pfnDetailsRefresh = pfn; }

void SetAccountDetailsBlock(const char* pszName, const void* pBlock)
{
    const int i = pBlock && pszName ? FindAccount(pszName, 0) : -1;
    if (!InTable(i))
        return;
    memcpy(s_table[(size_t)i].detailsBlock, pBlock, sizeof s_table[(size_t)i].detailsBlock);
    if (s_pfnDetailsRefresh)
        s_pfnDetailsRefresh(i);
}

bool SetAccountRouteCopies(const char* pszName, const tdRouteEntry* pEntries, int nCount)
{
    AccountEntry* e = Named(pszName);
    if (!e)
        return false;
    FreeRoutes(*e);
    if (nCount <= 0 || !pEntries)
        return true;
    e->routeCopies = static_cast<tdRouteEntry*>(malloc((size_t)nCount * sizeof(tdRouteEntry)));
    if (!e->routeCopies) {
        LogEvent("No memory for the %d routes of account %s", nCount, e->name);
        return false;
    }
    memcpy(e->routeCopies, pEntries, (size_t)nCount * sizeof(tdRouteEntry));
    e->routeCount = nCount;
    return true;
}

const tdRouteEntry* AccountRouteCopies(const char* pszName, int* pnCount)
{
    AccountEntry* e = pszName ? Named(pszName) : nullptr;
    if (pnCount) *pnCount = e ? e->routeCount : 0;
    return e ? e->routeCopies : nullptr;
}

void SaveAccountRoutes(const char* pszName)
{
    int n = 0;
    while (n < MAX_ROUTES && g_aRoutes[n].szName[0])
        ++n;
    SetAccountRouteCopies(pszName, g_aRoutes, n);
}

namespace {
int (*s_pfnLoadRouteRecords)() = nullptr;
}

void SetLoginRouteRecordsLoader(int (*pfn)()) { s_pfnLoadRouteRecords = pfn; }

void AddLoginRouteRecordsToKdf()
{
    if (s_pfnLoadRouteRecords)
        s_pfnLoadRouteRecords();
}

int RestoreAccountRoutes(const char* pszName)
{
    AccountEntry* e = pszName ? Named(pszName) : nullptr;
    if (!e || !e->routeCopies || e->routeCount <= 0)
        return 0;
    int n = e->routeCount < MAX_ROUTES ? e->routeCount : MAX_ROUTES;
    memset(g_aRoutes, 0, sizeof g_aRoutes);
    memcpy(g_aRoutes, e->routeCopies, (size_t)n * sizeof(tdRouteEntry));
    AddLoginAccountRoutesToKdf();
    AddLoginRouteRecordsToKdf();
    return e->routeCount;
}

// ---- whole-table operations ----

int ClearAccountSummaries()
{
    for (AccountEntry& e : s_table) {
        FreeRows(e);
        memset(&e.summaryRow, 0, sizeof e.summaryRow);
    }
    return (int)s_table.size();
}

int ResetAccountListState()
{
    for (AccountEntry& e : s_table) {
        e.flags &= (uint8_t)~(ACCF_LISTED | ACCF_BATCH_RECORDS | ACCF_DETAIL_FEED);
        e.listFlags = 0;
        e.tradeAllowed = 0;
        FreeRows(e);
        FreeRoutes(e);
    }
    return (int)s_table.size();
}

void FreeAccountList() { FreeAccountTable(); }

void FreeAccountTable()
{
    for (AccountEntry& e : s_table) {
        FreeRows(e);
        FreeRoutes(e);
    }
    std::vector<AccountEntry>().swap(s_table);
    s_serialIndex.clear();
    s_nLastHit = -1;
}

int AS_CleanAccountData(const char* pszName)
{
    if (!pszName)
        return -1;
    KDF_ACCOUNT_REC rec;
    memset(&rec, 0, sizeof rec);
    int rc = g_Kdf.GetAccountRecByName(pszName, &rec);
    if (rc <= 0) {
        KdfFail(__LINE__, "GetAccountRec Failed AS_CleanAccountData Switch Domain?", rc);
        return 0;
    }
    if (rec.bAccountFlags & ACCT_FORCEDMONITOR)
        return 1;
    int i = FindAccount(pszName, 0);
    if (i >= 0)
        FreeRows(s_table[(size_t)i]);
    char szField[24];
    for (tdBigTradeRec* t = FirstAccountTrade(SUMMARY_ACCOUNT); t;) {
        CopyFieldText(szField, sizeof szField, t->Trade.szAccount, sizeof t->Trade.szAccount);
        if (strcmp(szField, pszName) != 0) {
            t = NextAccountTrade(SUMMARY_ACCOUNT);
            continue;
        }
        CopyFieldText(szField, sizeof szField, t->Trade.szOrderNo, sizeof t->Trade.szOrderNo);
        if (!DeleteAccountOrder(SUMMARY_ACCOUNT, szField))
            break; // a record that will not go would be met again and again
        t = FirstAccountTrade(SUMMARY_ACCOUNT);
    }
    for (tdBigTradeRec* t = FirstAccountExec(SUMMARY_ACCOUNT); t;) {
        CopyFieldText(szField, sizeof szField, t->Trade.szAccount, sizeof t->Trade.szAccount);
        if (strcmp(szField, pszName) != 0) {
            t = NextAccountExec(SUMMARY_ACCOUNT);
            continue;
        }
        char szKey[16];
        snprintf(szKey, sizeof szKey, "%09ld", (long)t->Trade.nSequence);
        if (!DeleteAccountExec(SUMMARY_ACCOUNT, szKey))
            break;
        t = FirstAccountExec(SUMMARY_ACCOUNT);
    }
    DeleteSummaryPositions(pszName);
    ClearAccountTextRecs(pszName);
    return 1;
}

// ---- display names ----

void FormatDottedName(char* pszText)
{
    if (!s_bDottedNames || !pszText)
        return;
    size_t n = strnlen(pszText, 256);
    if (n > 255)
        return;
    const char* pDot = strchr(pszText, '.');
    if (!pDot)
        return;
    std::string a(pszText, (size_t)(pDot - pszText)), b(pDot + 1);
    std::string s = b + "(" + a + ")";
    memcpy(pszText, s.c_str(), s.size() + 1);
}

const char* UnformatDottedName(const char* pszText)
{
    static char s_sz[260];
    if (!pszText)
        return "";
    if (!s_bDottedNames)
        return pszText;
    size_t n = strlen(pszText);
    const char* pOpen = strchr(pszText, '(');
    if (!pOpen || n < 3 || n > 256 || pszText[n - 1] != ')' || pOpen == pszText)
        return pszText;
    std::string b(pszText, (size_t)(pOpen - pszText)), a(pOpen + 1, pszText + n - 1);
    snprintf(s_sz, sizeof s_sz, "%s.%s", a.c_str(), b.c_str());
    return s_sz;
}

// ---- "Accounts.dat" ----

void LoadAccountsFile()
{
    FILE* f = fopen(kAccountsFile, "r");
    if (!f)
        return;
    std::string line;
    for (int c = fgetc(f);; c = fgetc(f)) {
        if (c != EOF && c != '\n') {
            if ((int)line.size() < kLineChars) // the rest of a longer line is not read as a line of its own
                line += (char)c;
            continue;
        }
        while (!line.empty() && (line.back() == '\r'))
            line.pop_back();
        std::string name = line;
        int nValue = 0;
        size_t sp = line.rfind(' ');
        if (sp != std::string::npos) {
            name = line.substr(0, sp);
            nValue = atoi(line.c_str() + sp + 1);
        }
        name = name.c_str(); // a zero byte ends the name, as every look-up reads it
        if (!name.empty()) {
            int i = FindAccount(name.c_str(), 1);
            if (i >= 0)
                SetBit(s_table[(size_t)i].flags, ACCF_VIEWED, nValue);
        }
        line.clear();
        if (c == EOF)
            break;
    }
    fclose(f);
}

bool SaveAccountsFile()
{
    bool bOk = WriteFileReplacing(kAccountsFile, "w", [](FILE* f) {
        for (const AccountEntry& e : s_table)
            if (fprintf(f, "%s %d\n", e.name, e.flags & ACCF_VIEWED) < 0)
                return false;
        return true;
    });
    if (!bOk)
        LogEvent("%s could not be written; the file was left as it was", kAccountsFile);
    return bOk;
}
