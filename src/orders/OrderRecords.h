// Helpers over the order records of orders/TradeRecords.h: the extension's flags and the copy of
// an extension whose algorithm text is interned in the record store.
// Dependency rule: orders/TradeRecords.h; the .cpp also uses the record-store wrapper and the log.
#ifndef KD_ORDERS_ORDERRECORDS_H
#define KD_ORDERS_ORDERRECORDS_H

#include <stdint.h>

#include "orders/TradeRecords.h"

// Recomputes the extension's flags: ORDER_EXT_ALGO when the algorithm text pointer is set or the
// algorithm flag byte is non-zero, ORDER_EXT_CODE_TEXT when the code text is non-empty. Gives the
// flags; a null extension gives 0.
uint32_t SetOrderExtFlags(tdOrderExtRec* pExt);
// As SetOrderExtFlags, but gives only ORDER_EXT_ALGO (null: 0).
uint32_t SetOrderExtAlgoFlag(tdOrderExtRec* pExt);
// Copies the 120 bytes of pExt into pDest (allocated, zeroed, when null; null when memory runs
// out) and interns the algorithm text as IDF_P_ALGO_DATA, pointing the copy at the store's copy.
// A null pExt gives null; otherwise the destination.
tdOrderExtRec* CopyOrderExtRec(tdOrderExtRec* pDest, const tdOrderExtRec* pExt);

#endif
