// The Batch Entry screen's preferences block (136 bytes, stored in "BatOrd.oet") and the
// services of the batch screen that the Batch Order Preferences dialog uses.
// Dependency rule: <windows.h> and the route table.
#ifndef KD_BATCH_BATCHPREFS_H
#define KD_BATCH_BATCHPREFS_H

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

// Option bits of BatchPrefs.bFlags.
enum {
    BATCH_PREF_NO_CONFIRM = 0x01,   // "Remove Confirmation Box"
    BATCH_PREF_NO_COLUMNS = 0x02,   // "Remove Bid/Ask/Last Columns"
    BATCH_PREF_SLICES = 0x04,       // orders go in slices of nSliceOrders ("Orders:")
    BATCH_PREF_BASKET = 0x08,       // "Create Basket from Batch"
};

#pragma pack(push, 1)
struct BatchPrefs {
    uint8_t bAction;        // 0: list position in the Action combo (0 "<None>")
    uint8_t bOrderType;     // 1
    uint8_t bTimeInForce;   // 2
    uint8_t bAccount;       // 3
    uint8_t bRoute;         // 4: position in the Route combo, 0 "<None>"
    uint8_t bFill;          // 5
    uint8_t bFlags;         // 6: BATCH_PREF_*
    uint8_t b7;             // 7
    float fPriceOffset;     // 8: "Bid/Offer Price Offset"
    int32_t nSliceOrders;   // 12
    char szRoute[20];       // 16: 19 characters, empty for "<None>"
    uint8_t abReserved[100]; // 36
};
#pragma pack(pop)
static_assert(sizeof(BatchPrefs) == 136, "BatchPrefs");
static_assert(offsetof(BatchPrefs, bRoute) == 4, "BatchPrefs.bRoute");
static_assert(offsetof(BatchPrefs, bFill) == 5, "BatchPrefs.bFill");
static_assert(offsetof(BatchPrefs, bFlags) == 6, "BatchPrefs.bFlags");
static_assert(offsetof(BatchPrefs, fPriceOffset) == 8, "BatchPrefs.fPriceOffset");
static_assert(offsetof(BatchPrefs, nSliceOrders) == 12, "BatchPrefs.nSliceOrders");
static_assert(offsetof(BatchPrefs, szRoute) == 16, "BatchPrefs.szRoute");
static_assert(offsetof(BatchPrefs, abReserved) == 36, "BatchPrefs.abReserved");

// Field ids of IsRouteValueAllowed (batch/BatchOrder.h).
enum { BATCH_FIELD_TYPE = 1037, BATCH_FIELD_TIF = 1376, BATCH_FIELD_FILL = 1374 };
// Whether the route offers the value for the field (time in force and fill with that order type).
bool IsRouteValueAllowed(const char* pszRoute, int nFieldId, const char* pszValue, const char* pszOrderType);
// Fills and selects the combos 8403 (action), 8405 (type), 8407 (time in force), 8406 (fill) and
// 8408 (account) of the dialog, each "<None>" first.
void ShowBatchOrderPrefs(HWND hDlg, int nAction, int nType, int nTimeInForce, int nFill, int nAccount);

#endif
