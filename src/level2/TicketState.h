// The Level II ticket's memory outside the window: the ticket read into its window-state record,
// the export lines sent to command-link clients, and the set-ups of a ticket spawned from a work
// order (the spawned order, its leaves quantity and the preset volume the next ticket takes).
// Dependency rule: includes <windows.h> and Level II, feed, orders and record store headers.
#ifndef KD_LEVEL2_TICKETSTATE_H
#define KD_LEVEL2_TICKETSTATE_H

#include <windows.h>

#include <stdint.h>

#include "KdfApi.h"
#include "level2/WindowState.h"

struct tdLevel2Data;
struct tdOrderFormRec;
struct Level2Entry;

// Zeroes the record and fills its ticket part from the window's controls; logs "Save Window".
void ReadTicketState(HWND hWnd, tdWindowStateRec* pRec);

// "DATAFEED1:..." of a window's Level 1 quote and "DATAFEED2:..." of one maker quote (no CR LF);
// false when there is nothing to send (no data, no symbol).
bool FormatDataFeed1(char* pszOut, int cchOut, HWND hWnd, const tdLevel2Data* pData, bool bCommas);
bool FormatDataFeed2(char* pszOut, int cchOut, HWND hWnd, const char* pszSymbol, int nSymbolIndex,
                     const Level2Entry* pEntry);
// The same sent to every command-link client.
void SendDataFeed1(HWND hWnd, const tdLevel2Data* pData);
void SendDataFeed2(HWND hWnd, const char* pszSymbol, int nSymbolIndex, const Level2Entry* pEntry);

// What a spawned order leaves to trade: an expired (3) or cancelled (4) order its cancelled
// quantity, an order not yet accepted (-3 to -1) its whole quantity, otherwise what is neither
// executed nor cancelled.
int32_t SpawnLeavesQuantity(const KDF_ORDER_REC& r);
// The work order a ticket is spawned from, as the set-ups read it.
struct tdSpawnWorkOrder {
    const char* pszOrderNo;    // the store order of the work order
    float fOffset;             // the work order's price offset
    const char* pszOrderType;  // its order type text ("Disc-Lmt", "Peg-Mid" ...)
};
// Remembers the spawned order's store index for the next ticket; false when the order is not in
// the store (logged).
bool SetupSpawnOrderTicket(const tdSpawnWorkOrder& w);
// Fills the form for the leaves quantity, which also becomes the next ticket's preset volume.
bool SetupSpawnLeavesOrderTicket(tdOrderFormRec* pForm, const tdSpawnWorkOrder& w);
// The program-wide values the next opened ticket consumes.
struct tdSpawnState {
    int32_t nSpawnedOrder;     // store index, 0 none
    int32_t nPresetVolume;     // 0 none
    int32_t nAlgoValue;
    bool bAlgoValue;
    bool bPending;
};
extern tdSpawnState g_Spawn;

#endif
