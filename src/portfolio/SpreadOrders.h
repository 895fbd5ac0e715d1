// The spread order list of the order pages: which orders belong to a spread (complex) order.
// Temporary: the list stays empty until the spread order pages are built, so no order is
// found in it.
// Dependency rule: the C runtime only.
#ifndef KD_PORTFOLIO_SPREADORDERS_H
#define KD_PORTFOLIO_SPREADORDERS_H

#pragma pack(push, 1)
struct tdSpreadOrderEntry {
    char szComplexOrderId[32];  // 0
    char szParentOrderNo[24];   // 32
    char szLegOrderNo[24];      // 56
    char szDescription[128];    // 80
    unsigned char bOwner;       // 208
};
#pragma pack(pop)
static_assert(sizeof(tdSpreadOrderEntry) == 209, "tdSpreadOrderEntry");

// By the parent order number: true when a spread with a complex order id holds it; the entry
// then receives the complex order id, the description and the owner flag.
bool FindSpreadOrderEntry(tdSpreadOrderEntry* pEntry);
// By a leg's order number; also gives the parent order number.
bool FindSpreadOrderEntry2(tdSpreadOrderEntry* pEntry);
#endif
