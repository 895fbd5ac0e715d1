// The position reference the position pages hand to the drag-and-drop manager when a position is
// dragged: the manager reads the symbol, the quantity and the cash flag and keeps a copy.
// Dependency rule: plain data, no includes beyond <stdint.h>.
#ifndef KD_PORTFOLIO_POSITIONREF_H
#define KD_PORTFOLIO_POSITIONREF_H

#include <stddef.h>
#include <stdint.h>

struct tdPositionRefRec {
    uint16_t wRef;      // the pages' own reference; not read by the drag
    char szSymbol[22];  // with its terminator
    int32_t nQuantity;
    uint8_t bCash;      // non-zero: cash account, zero: margin
    uint8_t abPad[3];
};
static_assert(offsetof(tdPositionRefRec, szSymbol) == 2, "tdPositionRefRec.szSymbol");
static_assert(offsetof(tdPositionRefRec, nQuantity) == 24, "tdPositionRefRec.nQuantity");
static_assert(offsetof(tdPositionRefRec, bCash) == 28, "tdPositionRefRec.bCash");
static_assert(sizeof(tdPositionRefRec) == 32, "tdPositionRefRec");

#endif
