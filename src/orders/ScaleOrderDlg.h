// The scale order dialog (view 8545): a symbol, a side, a total quantity cut into increments and
// a beginning price stepped by a price increment, which the caller turns into its series of
// orders.
// Dependency rule: <windows.h>, the C runtime, toolkit and feed headers and the orders headers.
#ifndef KD_ORDERS_SCALEORDERDLG_H
#define KD_ORDERS_SCALEORDERDLG_H

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

// The caller's scale record, filled on OK.
struct tdScaleOrderRec {
    char szSymbol[32];          // 0: upper case
    char szAction[8];           // 32: "Buy", "Sell" or "Short"
    int32_t nTotalShares;       // 40
    int32_t nIncrementShares;   // 44
    float fBeginPrice;          // 48
    float fIncrementPrice;      // 52
};
static_assert(sizeof(tdScaleOrderRec) == 56, "tdScaleOrderRec");
static_assert(offsetof(tdScaleOrderRec, szSymbol) == 0, "tdScaleOrderRec.szSymbol");
static_assert(offsetof(tdScaleOrderRec, szAction) == 32, "tdScaleOrderRec.szAction");
static_assert(offsetof(tdScaleOrderRec, nTotalShares) == 40, "tdScaleOrderRec.nTotalShares");
static_assert(offsetof(tdScaleOrderRec, nIncrementShares) == 44, "tdScaleOrderRec.nIncrementShares");
static_assert(offsetof(tdScaleOrderRec, fBeginPrice) == 48, "tdScaleOrderRec.fBeginPrice");
static_assert(offsetof(tdScaleOrderRec, fIncrementPrice) == 52, "tdScaleOrderRec.fIncrementPrice");

// Opens view 8545 modally over hParent with pRecord and gives the view's end code (1 on OK, the
// record then filled); 0 without a record, and 0 when the view cannot be shown (a box says so).
// nReserved is unused.
int ShowScaleOrderDlg(HWND hParent, int nReserved, tdScaleOrderRec* pRecord);

#endif
