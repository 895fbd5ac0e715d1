/*
 * Keeps one process-wide list of spread order entries and answers lookups by parent order number,
 * leg order number or key text. AddSpreadOrderEntry ends the texts and appends without looking for
 * duplicates. The searches run from the front, so the oldest match wins. In the three entry
 * lookups the caller's record is both search key and result, and it stays unchanged when nothing
 * matches.
 */
#include "portfolio/SpreadOrders.h"

#include <string.h>

#include <vector>

namespace {
std::vector<SpreadOrderEntry> s_list;

bool Same(const char* a, const char* b, size_t n) { return a[0] && strncmp(a, b, n) == 0; }
} // namespace

bool FindSpreadOrderEntry(SpreadOrderEntry* p)
{
    if (!p || !p->szParentOrderNo[0]) return false;
    for (const SpreadOrderEntry& e : s_list) {
        // An entry whose complex order id is still empty is passed over, so a later entry for the
        // same parent can answer instead.
        if (!e.szComplexOrderId[0] || !Same(e.szParentOrderNo, p->szParentOrderNo, sizeof e.szParentOrderNo)) continue;
        memcpy(p->szComplexOrderId, e.szComplexOrderId, sizeof p->szComplexOrderId);
        memcpy(p->szKey, e.szKey, sizeof p->szKey);
        p->bOwner = e.bOwner;
        return true;
    }
    return false;
}

bool FindSpreadOrderEntry2(SpreadOrderEntry* p)
{
    if (!p || !p->szLegOrderNo[0]) return false;
    for (const SpreadOrderEntry& e : s_list) {
        if (!Same(e.szLegOrderNo, p->szLegOrderNo, sizeof e.szLegOrderNo)) continue;
        *p = e;
        return true;
    }
    return false;
}

bool FindSpreadOrderEntryForTicket(SpreadOrderEntry* p)
{
    if (!p || !p->szLegOrderNo[0]) return false;
    char szLeg[sizeof p->szLegOrderNo];
    memcpy(szLeg, p->szLegOrderNo, sizeof szLeg);
    szLeg[sizeof szLeg - 1] = 0;
    for (const SpreadOrderEntry& e : s_list) {
        bool bWhole = Same(e.szLegOrderNo, szLeg, sizeof e.szLegOrderNo);
        // A listed "ABCD12345" matches a ticket's "12345". The length must exceed four, so the
        // comparison starts inside the text and never on an empty tail.
        bool bTail = !bWhole && strnlen(e.szLegOrderNo, sizeof e.szLegOrderNo) > 4 &&
                     strncmp(e.szLegOrderNo + 4, szLeg, sizeof e.szLegOrderNo - 4) == 0;
        if (!bWhole && !bTail) continue;
        memcpy(p->szLegOrderNo, e.szLegOrderNo, sizeof p->szLegOrderNo);
        memcpy(p->szParentOrderNo, e.szParentOrderNo, sizeof p->szParentOrderNo);
        memcpy(p->szComplexOrderId, e.szComplexOrderId, sizeof p->szComplexOrderId);
        memcpy(p->szKey, e.szKey, sizeof p->szKey);
        return true;
    }
    return false;
}

bool FindSpreadOrderKey(const char* pszKey)
{
    if (!pszKey || !*pszKey) return false;
    for (const SpreadOrderEntry& e : s_list)
        if (strncmp(e.szKey, pszKey, sizeof e.szKey) == 0) return true;
    return false;
}

void AddSpreadOrderEntry(const SpreadOrderEntry* p)
{
    if (!p) return;
    // Working on a local copy leaves the caller's record untouched and lets p point into the list
    // itself, even if push_back moves the storage.
    SpreadOrderEntry e = *p;
    e.szComplexOrderId[sizeof e.szComplexOrderId - 1] = 0;
    e.szParentOrderNo[sizeof e.szParentOrderNo - 1] = 0;
    e.szLegOrderNo[sizeof e.szLegOrderNo - 1] = 0;
    e.szKey[sizeof e.szKey - 1] = 0;
    memset(e.abZero, 0, sizeof e.abZero);
    s_list.push_back(e);
}

int SpreadOrderCount() { return (int)s_list.size(); }
// The pointer goes into the vector's storage: a later add may move it and a clear ends it, so
// don't keep it across either.
const SpreadOrderEntry* SpreadOrderAt(int n) { return n >= 0 && n < (int)s_list.size() ? &s_list[n] : nullptr; }
void ClearSpreadOrderList() { s_list.clear(); }
