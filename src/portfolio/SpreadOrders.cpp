// Temporary: the spread order list is empty until the spread order pages are built.
#include "portfolio/SpreadOrders.h"

bool FindSpreadOrderEntry(tdSpreadOrderEntry*) { return false; }
bool FindSpreadOrderEntry2(tdSpreadOrderEntry*) { return false; }
