// Route table. The file is read whole as raw bytes; blocks are separated by "~", lines by line
// feeds (carriage returns dropped), fields by ",". Every text is cut to fit its field with its
// zero, so each list and text stays terminated.
#include "links/Routes.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "links/AccountTableHooks.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/OrderHost.h"
#include "toolkit/EventLog.h"

// Parses comma-separated route text into the shared table g_aRoutes and copies routes between that
// table, the record store g_Kdf and the per-account arrays. Login starts in LoadLoginRoutes, which
// either requests a download, finished later by OnRoutesDownloaded, or parses the local file at
// once. Account lists go from a downloaded file into g_Kdf and from there into the account arrays,
// which GetAccountRoute searches. Used table entries sit together from index 0, and name lookups
// stop at the first empty name. Parsing can also send layout file requests, unless the slot is -1.
tdRouteEntry g_aRoutes[MAX_ROUTES];

namespace {

const char kSource[] = ".\\src\\routes";
const size_t kMaxRoutesFile = 8u << 20;

// Raised before each file request is filled in, so the first request carries 1.
int s_nRequestSequence;
// Account lists asked for and not yet arrived: RequestAccountList raises it,
// OnAccountListDownloaded lowers it and notifies at zero.
int s_nPendingAccountLists;
// The per-account route arrays by account name, kept here only while no account table is
// installed (the links' own tests); the account table's entries hold them otherwise.
std::map<std::string, std::vector<tdRouteEntry>> s_accountRoutes;

// Replaces the account's whole route array; n of 0 with a null p empties it. Once hooks are
// installed nothing is kept in the local map, even when the setter hook is null.
void StoreAccountRoutes(const char* pszAccount, const tdRouteEntry* p, int n)
{
    if (const AccountTableHooks* h = GetAccountTableHooks()) {
        if (h->pfnSetRouteCopies)
            h->pfnSetRouteCopies(pszAccount, p, n);
        return;
    }
    s_accountRoutes[pszAccount].assign(p, p + (n > 0 ? n : 0));
}

// The pointer belongs to the account table or to the local map, so use it before the account's
// routes are stored again. *pn is 0 whenever the local map has no routes for the account.
const tdRouteEntry* AccountRoutes(const char* pszAccount, int* pn)
{
    *pn = 0;
    if (const AccountTableHooks* h = GetAccountTableHooks())
        return h->pfnRouteCopies ? h->pfnRouteCopies(pszAccount, pn) : nullptr;
    auto it = s_accountRoutes.find(pszAccount);
    if (it == s_accountRoutes.end() || it->second.empty())
        return nullptr;
    *pn = (int)it->second.size();
    return it->second.data();
}

void KdfLog(int nLine, const char* pszText, int nCode)
{
    LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", kSource, nLine, pszText, nCode);
}

// Cuts the text to cb - 1 characters and adds the zero. cb must be at least 1, since cb - 1 is
// unsigned and would wrap at 0.
void CopyText(char* pszDest, size_t cb, const std::string& s)
{
    size_t n = s.size() < cb - 1 ? s.size() : cb - 1;
    memcpy(pszDest, s.data(), n);
    pszDest[n] = 0;
}

// Empty pieces are kept so that field positions hold: "4,,A" gives "4", "" and "A". An empty text
// gives one empty piece, so the result has at least one element.
std::vector<std::string> Split(const std::string& s, char c)
{
    std::vector<std::string> v;
    size_t i = 0;
    for (;;) {
        size_t j = s.find(c, i);
        v.push_back(s.substr(i, j == std::string::npos ? std::string::npos : j - i));
        if (j == std::string::npos)
            break;
        i = j + 1;
    }
    return v;
}

// Values start at field 2; field 1 is not read. "4,0,A,B" puts A in item 0 and B in item 1. At
// most nMax - 1 items are written, which leaves the last one empty as the end mark that list scans
// rely on.
void FillList(char (*aszList)[ROUTE_TEXT], int nMax, const std::vector<std::string>& f)
{
    for (int n = 1; n <= nMax - 1 && n + 1 < (int)f.size(); ++n)
        CopyText(aszList[n - 1], ROUTE_TEXT, f[(size_t)n + 1]);
}

// Unlike FillList this may use all nMax slots, because numbers have no end mark. Slots without a
// field keep their earlier value.
void FillNumbers(int32_t* an, int nMax, const std::vector<std::string>& f)
{
    for (int n = 0; n < nMax && n + 2 < (int)f.size(); ++n)
        an[n] = (int32_t)atol(f[(size_t)n + 2].c_str());
}

// A line without a field 2 counts as 0, and the callers store that 0 over the earlier value.
int32_t Number(const std::vector<std::string>& f) { return f.size() > 2 ? (int32_t)atol(f[2].c_str()) : 0; }

// Writes one line into the entry and leaves the fields of other codes alone. That is what lets a
// merge lay a partial block over an existing route.
void ApplyLine(tdRouteEntry* e, int nCode, const std::vector<std::string>& f)
{
    switch (nCode) {
    case 3:
        if (f.size() > 2) CopyText(e->szName, sizeof e->szName, f[2]);
        if (f.size() > 3) CopyText(e->szVariant, sizeof e->szVariant, f[3]);
        break;
    case 4: FillList(e->aszList4, ROUTE_LIST_ITEMS, f); break;
    case 6: FillList(e->aszList6, ROUTE_LIST_ITEMS, f); break;
    case 9: FillList(e->aszList9, ROUTE_LIST_ITEMS, f); break;
    case 16: FillList(e->aszList16, ROUTE_LIST_ITEMS, f); break;
    case 21: FillList(e->aszList21, ROUTE_LIST_ITEMS, f); break;
    case 24: FillList(e->aszList24, ROUTE_LIST24_ITEMS, f); break;
    case 5: e->nNumber5 = Number(f); break;
    case 8: e->nNumber8 = Number(f); break;
    // Five codes share one array: code 11 goes to index 0, code 13 to index 2 and code 15 to index
    // 4.
    case 11: case 12: case 13: case 14: case 15: e->anNumbers11[nCode - 11] = Number(f); break;
    case 18: e->nNumber18 = Number(f); break;
    case 19: e->nNumber19 = Number(f); break;
    case 20: e->nNumber20 = Number(f); break;
    case 22: e->nFlags = Number(f); break;
    case 25: e->nNumber25 = Number(f); break;
    case 27: e->nNumber27 = Number(f); break;
    case 7: FillNumbers(e->anNumbers7, ROUTE_LIST_ITEMS, f); break;
    case 10: FillNumbers(e->anNumbers10, ROUTE_LIST_ITEMS, f); break;
    case 17: FillNumbers(e->anNumbers17, ROUTE_LIST_ITEMS, f); break;
    case 23:
        if (f.size() > 2) CopyText(e->szText23Name, sizeof e->szText23Name, f[2]);
        if (f.size() > 3) {
            CopyText(e->szText23, sizeof e->szText23, f[3]);
            size_t n = strlen(e->szText23);
            // The text is closed with '|' unless it already ends in one. The bar and the new zero
            // need two places, hence n + 1 < sizeof; a text that fills the field stays without the
            // bar.
            if (n && e->szText23[n - 1] != '|' && n + 1 < sizeof e->szText23) {
                e->szText23[n] = '|';
                e->szText23[n + 1] = 0;
            }
        }
        break;
    case 28:
        // The field holds 19 characters and its zero: a 20-character value is cut by one.
        if (f.size() > 3 && f[2] == "MAXTRIGGER")
            CopyText(e->szMaxTrigger, sizeof e->szMaxTrigger, f[3]);
        break;
    default: break; // 1, 2, 26 and above 28: not read
    }
}

// A code that is not a number gives 0, which ApplyLine ignores.
int LineCode(const std::vector<std::string>& f)
{
    if (f.empty() || f[0].empty())
        return 0;
    return atoi(f[0].c_str());
}

// One of the three layout flags is enough to ask for a layout, but ROUTE_FLAG_NO_LAYOUT overrides
// them all.
bool NeedsLayout(const tdRouteEntry& e)
{
    return (e.nFlags & (ROUTE_FLAG_2 | ROUTE_FLAG_LAYOUT40 | ROUTE_FLAG_LAYOUT400)) &&
           !(e.nFlags & ROUTE_FLAG_NO_LAYOUT);
}

// Asks for the route's layout file on nSlot; -1 means parse without sending anything.
void RequestLayout(const tdRouteEntry& e, int nSlot)
{
    if (nSlot == -1 || !NeedsLayout(e) || !e.szName[0])
        return;
    std::string name = e.szName;
    if (e.szVariant[0]) {
        name += "_";
        name += e.szVariant;
        // Spaces are dropped only when there is a variant: name "AB C" with variant "X 1" gives
        // "ABC_X1.DLX", while "AB C" alone gives "AB C.DLX".
        std::string s;
        for (char c : name)
            if (c != ' ')
                s += c;
        name = s;
    }
    name += ".DLX";
    // Several routes and repeated parses can lead to the same file name; the request goes out only
    // when AddUniqueString accepts the name.
    if (g_Kdf.AddUniqueString(name.c_str()))
        SendFileRequest(1004, 11, name.c_str(), nSlot);
}

// Appends to *pOut and returns false only when the file cannot be opened. The chunk that would
// take the text past 8,388,608 bytes is dropped and reading ends there, still with true.
bool ReadWhole(const char* pszPath, std::string* pOut)
{
    FILE* fp = fopen(pszPath, "rb");
    if (!fp)
        return false;
    char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, fp)) > 0) {
        if (pOut->size() + n > kMaxRoutesFile)
            break;
        pOut->append(buf, n);
    }
    fclose(fp);
    return true;
}

// The blocks of a routes text, each a list of lines split into fields.
std::vector<std::vector<std::vector<std::string>>> Blocks(const char* p, size_t n)
{
    std::string text;
    text.reserve(n);
    // Carriage returns go before the split, so a line holding only one becomes empty and is
    // skipped, and the last field of a line does not end in one.
    for (size_t i = 0; i < n; ++i)
        if (p[i] != '\r')
            text += p[i];
    std::vector<std::vector<std::vector<std::string>>> out;
    for (const std::string& block : Split(text, '~')) {
        std::vector<std::vector<std::string>> lines;
        for (const std::string& line : Split(block, '\n'))
            if (!line.empty())
                lines.push_back(Split(line, ','));
        // Empty blocks are kept, for example the one after a closing "~"; callers have to pass
        // over them.
        out.push_back(lines);
    }
    return out;
}

} // namespace

// A null variant takes the first route of that name whatever its variant, while an empty string
// matches only a route without one. The comparison is case-sensitive. Returns -1 when nothing
// matches.
int FindRoute(const char* pszName, const char* pszVariant)
{
    if (!pszName)
        return -1;
    for (int i = 0; i < MAX_ROUTES && g_aRoutes[i].szName[0]; ++i)
        if (strcmp(g_aRoutes[i].szName, pszName) == 0 &&
            (!pszVariant || strcmp(g_aRoutes[i].szVariant, pszVariant) == 0))
            return i;
    return -1;
}

// Gives the position of the order type in the route's list, or -1 for a bad index, a null name or
// no match. The scan ends at the first empty item.
int FindRouteOrderType(int nRoute, const char* pszName)
{
    if (nRoute < 0 || nRoute >= MAX_ROUTES || !pszName)
        return -1;
    for (int i = 0; i < ROUTE_LIST_ITEMS && g_aRoutes[nRoute].aszOrderTypes[i][0]; ++i)
        if (strcmp(g_aRoutes[nRoute].aszOrderTypes[i], pszName) == 0)
            return i;
    return -1;
}

int FindSubRoute(int nRoute, const char* pszText) { return FindRouteOrderType(nRoute, pszText); }

// Joins the order types with commas and returns the number of characters written, without the
// zero. A longer result is cut: "LMT,MKT" with nSize 5 gives "LMT," and 4. An unknown route gives
// an empty text and 0.
int GetRouteOrderTypes(const char* pszRoute, char* pszOut, int nSize)
{
    if (!pszOut || nSize <= 0)
        return 0;
    pszOut[0] = 0;
    int nRoute = pszRoute ? FindRoute(pszRoute, nullptr) : -1;
    if (nRoute < 0 || nRoute >= MAX_ROUTES)
        return 0;
    std::string s;
    const tdRouteEntry& e = g_aRoutes[nRoute];
    for (int i = 0; i < ROUTE_LIST_ITEMS && e.aszOrderTypes[i][0]; ++i) {
        if (!s.empty())
            s += ',';
        s.append(e.aszOrderTypes[i], strnlen(e.aszOrderTypes[i], ROUTE_TEXT));
    }
    size_t n = s.size() < (size_t)nSize - 1 ? s.size() : (size_t)nSize - 1;
    memcpy(pszOut, s.data(), n);
    pszOut[n] = 0;
    return (int)n;
}

bool RouteNotListed(const tdRouteEntry& e) { return (e.nFlags & ROUTE_FLAG_NOT_LISTED) != 0; }

// Bits repeat every 32 routes: index 33 gives 1 << 1, the same as index 1. Index 0 and negative
// indexes give bit 0, and so does 32.
unsigned RouteBit(int nIndex) { return nIndex > 0 ? 1u << (nIndex % 32) : 1u; }

// A negative index means look the route up by name, taking the first variant; pszName is not used
// otherwise. An unknown route gives false.
bool TestRouteFlags(int nIndex, const char* pszName)
{
    if (nIndex < 0)
        nIndex = FindRoute(pszName, nullptr);
    if (nIndex < 0 || nIndex >= MAX_ROUTES)
        return false;
    int f = g_aRoutes[nIndex].nFlags;
    // The order of the tests decides: ROUTE_FLAG_ALWAYS wins over the unusable flags below, and a
    // route with no flags at all passes.
    if ((f & ROUTE_FLAG_ALWAYS) || f == 0)
        return true;
    if (f & (ROUTE_FLAG_UNUSABLE1 | ROUTE_FLAG_UNUSABLE10 | ROUTE_FLAG_UNUSABLE20))
        return false;
    return !(f & ROUTE_FLAG_OFF200);
}

int CountRoutes()
{
    int n = 0;
    while (n < MAX_ROUTES && g_aRoutes[n].szName[0])
        ++n;
    return n;
}

// Without merge the table is cleared and each non-empty block takes the next entry in file order.
// With merge the blocks change or extend the present table. Returns the number of blocks applied.
int ParseRoutesText(const char* pText, size_t nLength, int nSlot, bool bMerge)
{
    int nNext = 0;
    if (!bMerge)
        memset(g_aRoutes, 0, sizeof g_aRoutes);
    else
        nNext = CountRoutes();
    int nApplied = 0;
    for (const auto& block : Blocks(pText, nLength)) {
        if (block.empty())
            continue;
        int nEntry = -1;
        if (!bMerge) {
            if (nNext >= MAX_ROUTES)
                break;
            nEntry = nNext++;
        }
        bool bSkip = false;
        for (const auto& f : block) {
            // With merge, the lines ahead of the block's code-3 line are passed over, because no
            // entry is chosen until then.
            int nCode = LineCode(f);
            if (bMerge && nEntry < 0) {
                // With merge the code-3 line chooses the entry: the route of that name (and
                // variant, when it has one), else the next free entry.
                if (nCode != 3)
                    continue;
                // Cut as stored texts are, so that an overlong name in the file can still match
                // the shortened one in the table.
                std::string name = f.size() > 2 ? f[2].substr(0, ROUTE_TEXT - 1) : "";
                std::string variant = f.size() > 3 ? f[3].substr(0, ROUTE_TEXT - 1) : "";
                nEntry = FindRoute(name.c_str(), variant.empty() ? nullptr : variant.c_str());
                if (nEntry < 0)
                    nEntry = nNext < MAX_ROUTES ? nNext++ : MAX_ROUTES;
                // A full table stops only this block. Later blocks may name routes already
                // present, so the outer loop goes on instead of ending as it does without merge.
                if (nEntry >= MAX_ROUTES) {
                    bSkip = true;
                    break;
                }
            }
            if (nEntry >= 0)
                ApplyLine(&g_aRoutes[nEntry], nCode, f);
        }
        if (bSkip || nEntry < 0)
            continue;
        ++nApplied;
        // Called after the whole block is applied, since the flags, name and variant it depends on
        // come from different lines.
        RequestLayout(g_aRoutes[nEntry], nSlot);
    }
    return nApplied;
}

// Returns -1 when the file cannot be read. Without merge the table has been cleared by then, so
// the old routes are not kept in that case.
int ParseRoutesFile(const char* pszPath, int nSlot, bool bMerge)
{
    if (!bMerge)
        memset(g_aRoutes, 0, sizeof g_aRoutes);
    std::string text;
    if (!pszPath || !ReadWhole(pszPath, &text))
        return -1;
    return ParseRoutesText(text.data(), text.size(), nSlot, bMerge);
}

// Saves the current file and then puts the new one in its place: "routes.txt" is copied to
// "routes.org" and "routes.old". The results of those two copies are not checked, so a missing
// current file does not stop the replacement. Returns false when the new file could not be put in
// place.
bool BackupRoutesFile(const char* pszCurrent, const char* pszNew)
{
    if (!pszCurrent || !pszNew)
        return false;
    std::string base = pszCurrent;
    // The extension of the file's own name: a dot in a folder name is not one.
    size_t name = base.find_last_of("\\/:");
    // The first dot after the last separator counts, so "x.y\routes.txt" gives the base
    // "x.y\routes" and "a.b.txt" gives "a".
    size_t dot = base.find('.', name == std::string::npos ? 0 : name + 1);
    if (dot != std::string::npos)
        base.erase(dot);
    CopyFileA(pszCurrent, (base + ".org").c_str(), TRUE);  // the first copy ever is kept
    CopyFileA(pszCurrent, (base + ".old").c_str(), FALSE);
    // The new file replaces the current one in one step: a failed copy leaves the current file.
    std::string tmp = base + ".new.tmp";
    if (!CopyFileA(pszNew, tmp.c_str(), FALSE)) {
        LogEvent("%s: could not copy %s", kSource, pszNew);
        return false;
    }
    if (!MoveFileExA(tmp.c_str(), pszCurrent, MOVEFILE_REPLACE_EXISTING)) {
        // The current file is still in place here; only the temporary copy has to go.
        DeleteFileA(tmp.c_str());
        LogEvent("%s: could not replace %s", kSource, pszCurrent);
        return false;
    }
    return true;
}

// A null path skips the parsing and only announces the change, for callers that have already
// filled the table. With a path, slot -1 keeps the parse from requesting layouts.
void ReloadRoutes(const char* pszPath)
{
    if (pszPath)
        ParseRoutesFile(pszPath, -1, false);
    OrderNotify(OE_ROUTES_CHANGED, GetLoginAccount());
}

// The body is zeroed first, so a null file name goes out as an empty text. Returns what
// SendConPortMsg returns.
int SendFileRequest(int nCode, int nSubtype, const char* pszFileName, int nSlot)
{
    Msg826Body m;
    memset(&m, 0, sizeof m);
    m.nCode = nCode;
    m.nSequence = ++s_nRequestSequence;
    m.nSubtype = nSubtype;
    snprintf(m.szUser, sizeof m.szUser, "%s", GetLoginUser());
    if (pszFileName)
        snprintf(m.szFileName, sizeof m.szFileName, "%s", pszFileName);
    return SendConPortMsg(MSG_FILE_REQUEST, sizeof m, &m, nSlot);
}

// Asks for "<account>.lst" with at most 15 characters of the account. The arrival is counted off
// in OnAccountListDownloaded, which takes the account back from the file name.
bool RequestAccountList(const char* pszAccount, int nSlot)
{
    if (!pszAccount || !*pszAccount)
        return false;
    char szName[84];
    snprintf(szName, sizeof szName, "%.15s.lst", pszAccount);
    SendFileRequest(1005, 12, szName, nSlot);
    ++s_nPendingAccountLists;
    return true;
}

int PendingAccountLists() { return s_nPendingAccountLists; }

// Counts by reading entries from index 0 until the store refuses one, at most MAX_ROUTES. Returns
// -1 for an account the store does not know and 0 for one without routes; both are logged.
int CountAccountRoutes(const char* pszAccount)
{
    int nId = g_Kdf.GetAccountId(pszAccount, nullptr, false);
    if (nId <= 0) {
        LogEvent("Getting Account ID for Account %s", pszAccount ? pszAccount : "");
        return -1;
    }
    static tdRouteEntry s_e;
    int n = 0;
    for (; n < MAX_ROUTES; ++n) {
        int rc = g_Kdf.GetRoute(nId, &s_e, n);
        if (rc < 0 || rc == KDF_ERR_FAIL) {
            if (n == 0)
                KdfLog(__LINE__, "Kdf.GetRoute failed", rc);
            break;
        }
    }
    return n;
}

// The record store id of an account (created when new) that holds no routes yet, or -1 when the
// id cannot be had or the account has its routes already. The store's "no route" answer is
// logged with the caller's own text.
static int AccountIdWithoutRoutes(const char* pszAccount, const char* pszDomain, const char* pszNoRouteText)
{
    int nId = g_Kdf.GetAccountId(pszAccount, pszDomain, true);
    if (nId <= 0 || nId == KDF_ERR_FAIL) {
        LogEvent("Getting Account ID for Account %s", pszAccount);
        return -1;
    }
    static tdRouteEntry s_e;
    int rc = g_Kdf.GetRoute(nId, &s_e, 0);
    // Entry 0 being readable means the account has routes. Callers stop on the -1, so loading
    // twice does not add the same routes again.
    if (rc >= 0 && rc != KDF_ERR_FAIL)
        return -1;
    KdfLog(__LINE__, pszNoRouteText, rc);
    return nId;
}

// Returns 0 without an account and -1 when AccountIdWithoutRoutes refuses. 1 says that the account
// was ready to be filled, not that routes were added.
int LoadAccountRoutesFile(const char* pszPath, int nSlot, const char* pszAccount, const char* pszDomain)
{
    // A login without a domain keeps its accounts under an empty domain, as the login account's
    // own routes are kept: the list loads all the same.
    if (!pszAccount || !*pszAccount)
        return 0;
    int nId = AccountIdWithoutRoutes(pszAccount, pszDomain ? pszDomain : "", "Kdf.GetRoute Failed");
    if (nId < 0)
        return -1;
    std::string text;
    if (!pszPath || !ReadWhole(pszPath, &text))
        return 1;
    for (const auto& block : Blocks(text.data(), text.size())) {
        static tdRouteEntry e;
        // The entry is static and reused for each block; without clearing, a block would inherit
        // the lists and flags of the one before.
        memset(&e, 0, sizeof e);
        for (const auto& f : block)
            ApplyLine(&e, LineCode(f), f);
        // Empty blocks and blocks without a route name end here and are not stored.
        if (!e.szName[0])
            continue;
        int r = g_Kdf.AddRoute(nId, &e);
        if (r < 0 || r == KDF_ERR_FAIL)
            KdfLog(__LINE__, "Kdf.AddRoute Failed", r);
        RequestLayout(e, nSlot);
    }
    return 1;
}

// Copies g_aRoutes into the record store, but only while the login account has no routes there;
// otherwise it returns -1 and the stored routes stay. Returns 0 without a login user or account,
// else the number added.
int AddLoginAccountRoutesToKdf()
{
    const char* pszAccount = GetLoginAccount();
    if (!pszAccount[0] || !GetLoginUser()[0])
        return 0;
    int nId = AccountIdWithoutRoutes(pszAccount, GetLoginDomain(), "Kdf.GetRoute failed");
    if (nId < 0)
        return -1;
    int nAdded = 0;
    for (int i = 0; i < MAX_ROUTES && g_aRoutes[i].szName[0]; ++i) {
        int r = g_Kdf.AddRoute(nId, &g_aRoutes[i]);
        if (r < 0 || r == KDF_ERR_FAIL)
            KdfLog(__LINE__, "Kdf.AddRoute failed", r);
        else
            ++nAdded;
    }
    return nAdded;
}

// Refreshes the account's array from the record store and returns its size. An unknown account
// gets an empty array and -1, so no outdated routes stay behind.
int LoadAccountRoutesFromKdf(const char* pszAccount)
{
    if (!pszAccount || !*pszAccount)
        return 0;
    std::vector<tdRouteEntry> v;
    int nId = g_Kdf.GetAccountId(pszAccount, nullptr, false);
    if (nId <= 0) {
        StoreAccountRoutes(pszAccount, nullptr, 0);
        LogEvent("Getting Account ID for Account %s", pszAccount);
        return -1;
    }
    int n = CountAccountRoutes(pszAccount);
    if (n > 0) {
        v.resize((size_t)n);
        for (int i = 0; i < n; ++i) {
            int rc = g_Kdf.GetRoute(nId, &v[(size_t)i], i);
            if (rc < 0 || rc == KDF_ERR_FAIL) {
                KdfLog(__LINE__, "Kdf.GetRoute failed", rc);
                // Keeps the entries read so far: a failure at index 3 leaves routes 0 to 2.
                v.resize((size_t)i);
                break;
            }
        }
    }
    StoreAccountRoutes(pszAccount, v.data(), (int)v.size());
    return (int)v.size();
}

// Copies the first matching route into *pOut. The output is zeroed before the search, so it is
// empty after a miss. A null variant accepts any variant.
bool GetAccountRoute(tdRouteEntry* pOut, const char* pszRoute, const char* pszAccount, const char* pszVariant)
{
    if (!pOut)
        return false;
    memset(pOut, 0, sizeof *pOut);
    if (!pszRoute || !pszAccount)
        return false;
    int n = 0;
    const tdRouteEntry* p = AccountRoutes(pszAccount, &n);
    for (int i = 0; i < n; ++i)
        if (strcmp(p[i].szName, pszRoute) == 0 && (!pszVariant || strcmp(p[i].szVariant, pszVariant) == 0)) {
            *pOut = p[i];
            return true;
        }
    return false;
}

bool AccountRouteHasFlag2(const char* pszAccount, const char* pszRoute)
{
    static tdRouteEntry s_e;
    return GetAccountRoute(&s_e, pszRoute, pszAccount, nullptr) && (s_e.nFlags & ROUTE_FLAG_2);
}

// Fills the route table after a login, by download when the monitor link's feature mask grants it
// and from the local "routes.txt" otherwise.
void LoadLoginRoutes(int nSlot, unsigned uFeatureMask)
{
    // 0xC0000 covers bits 18 and 19. Bit 19 (0x80000) asks for 1003 and wins when both are set;
    // bit 18 alone asks for 1002. The table is filled only when the download arrives.
    if (nSlot == CON_MONITOR && (uFeatureMask & 0xC0000)) {
        SendFileRequest((uFeatureMask & 0x80000) ? 1003 : 1002, 9, nullptr, CON_MONITOR);
        return;
    }
    ParseRoutesFile("routes.txt", nSlot, false);
    const char* pszAccount = GetLoginAccount();
    if (pszAccount[0]) {
        const AccountTableHooks* h = GetAccountTableHooks();
        if (h && h->pfnSaveAccountRoutes)
            h->pfnSaveAccountRoutes(pszAccount);
        else
            StoreAccountRoutes(pszAccount, g_aRoutes, CountRoutes());
    }
    ReloadRoutes(nullptr);
}

// Kind 1003 replaces the local file and table; another kind is laid over the local routes.
void OnRoutesDownloaded(int nKind, const char* pszDownloadPath, int nSlot)
{
    if (nKind == 1003) {
        BackupRoutesFile("routes.txt", pszDownloadPath);
        // Parses the download itself, so the new routes are in use even when the local file could
        // not be replaced.
        ParseRoutesFile(pszDownloadPath, nSlot, false);
    } else {
        // The order matters: this parse clears the table, and the merge below then changes or adds
        // single routes.
        ParseRoutesFile("routes.txt", nSlot, false);
        ParseRoutesFile(pszDownloadPath, nSlot, true);
    }
    // Comes before the notification, so a listener that reads the record store finds the routes
    // already there.
    AddLoginAccountRoutesToKdf();
    ReloadRoutes(nullptr);
}

// Takes the list through the record store: the file is added there first, then the account's array
// is rebuilt from it. If the account already had routes, the array is still refreshed with those.
void OnAccountListDownloaded(const char* pszFileName, const char* pszDownloadPath, int nSlot)
{
    // The account list is named after its account: "<account>.lst".
    char szAccount[17];
    size_t n = strcspn(pszFileName, ".");
    if (n > 16)
        n = 16;
    memcpy(szAccount, pszFileName, n);
    szAccount[n] = 0;
    LoadAccountRoutesFile(pszDownloadPath, nSlot, szAccount, GetLoginDomain());
    LoadAccountRoutesFromKdf(szAccount);
    // The first test keeps the count from going below zero when a list arrives that was not
    // requested. Of three requested lists only the third arrival notifies.
    if (s_nPendingAccountLists > 0 && --s_nPendingAccountLists == 0)
        OrderNotify(OE_TICKET_ACCOUNTS, szAccount);
}

// True when the account's route lists "MKT" among its order types, in any letter case; the whole
// text must match.
bool AccountRouteOffersMarket(const char* pszRoute, const char* pszAccount, const char* pszSubRoute)
{
    tdRouteEntry e;
    memset(&e, 0, sizeof e);
    // A null sub-route becomes "", which matches only a route without a variant. Passing null on
    // to GetAccountRoute would accept any variant.
    if (!pszRoute || !*pszRoute || !GetAccountRoute(&e, pszRoute, pszAccount ? pszAccount : "", pszSubRoute ? pszSubRoute : "") ||
        !e.szName[0])
        return false;
    for (int k = 0; k < ROUTE_LIST_ITEMS && e.aszOrderTypes[k][0]; ++k)
        if (_strnicmp(e.aszOrderTypes[k], "MKT", ROUTE_TEXT) == 0)
            return true;
    return false;
}
