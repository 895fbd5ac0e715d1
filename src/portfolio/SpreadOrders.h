// The spread order list of the order pages: which orders belong to a spread (complex) order and
// whether the spread is the user's own. The list only grows during a run.
// Dependency rule: the C runtime only.
#ifndef KD_PORTFOLIO_SPREADORDERS_H
#define KD_PORTFOLIO_SPREADORDERS_H

#include <stddef.h>

#pragma pack(push, 1)
struct SpreadOrderEntry {
    char szComplexOrderId[32];  // 0: the complex symbol; empty until known
    char szParentOrderNo[24];   // 32: the parent's order number
    char szLegOrderNo[24];      // 56: the leg's order number
    char szKey[128];            // 80: "<parent order number>-<domain>"
    unsigned char bOwner;       // 208: 1 for the user's own spread
    unsigned char abZero[7];    // 209
};
#pragma pack(pop)
static_assert(sizeof(SpreadOrderEntry) == 216, "SpreadOrderEntry");
static_assert(offsetof(SpreadOrderEntry, szParentOrderNo) == 32, "SpreadOrderEntry.szParentOrderNo");
static_assert(offsetof(SpreadOrderEntry, szLegOrderNo) == 56, "SpreadOrderEntry.szLegOrderNo");
static_assert(offsetof(SpreadOrderEntry, szKey) == 80, "SpreadOrderEntry.szKey");
static_assert(offsetof(SpreadOrderEntry, bOwner) == 208, "SpreadOrderEntry.bOwner");

// By the parent order number: true when a spread with a complex order id holds it; the entry
// then receives the complex order id, the key and the owner flag.
bool FindSpreadOrderEntry(SpreadOrderEntry* pEntry);
// By a leg's order number; also gives the parent order number.
bool FindSpreadOrderEntry2(SpreadOrderEntry* pEntry);
// For a ticket: by a leg's order number, which matches a listed leg order number whole or from
// its fifth character on (the listed number carrying a four-character prefix). The entry receives
// the leg and parent order numbers, the complex order id and the key, never the owner flag.
bool FindSpreadOrderEntryForTicket(SpreadOrderEntry* pEntry);
// True when an entry with the key text exists.
bool FindSpreadOrderKey(const char* pszKey);
// Appends a copy of the entry (the list only grows).
void AddSpreadOrderEntry(const SpreadOrderEntry* pEntry);
int SpreadOrderCount();
// The list's entry n (0 first), null past the end.
const SpreadOrderEntry* SpreadOrderAt(int n);
// Empties the list (tests only: the program keeps it for the whole run).
void ClearSpreadOrderList();
#endif
