// The two small modal views of the batch screens: the manual ticket of a batch row (view 9671)
// and the Batch Monitor's complete options (view 8550).
// Dependency rule: <windows.h> only.
#ifndef KD_BATCH_BATCHDIALOGS_H
#define KD_BATCH_BATCHDIALOGS_H

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

enum { MANUAL_TICKET_ON = 0x01, MANUAL_TICKET_DIRECTED = 0x02 };

// The manual ticket of one batch row, owned by the row's "!!OATS" cell.
struct ManualTicketRec {
    uint8_t bFlags;         // 0: MANUAL_TICKET_*
    uint8_t ab1[3];         // 1
    int32_t nOffset;        // 4: seconds from now to the entered time; never positive once accepted
    int32_t nSecond;        // 8: always 0
    SYSTEMTIME Time;        // 12
    SYSTEMTIME Date;        // 28
};
static_assert(sizeof(ManualTicketRec) == 44, "ManualTicketRec");
static_assert(offsetof(ManualTicketRec, nOffset) == 4, "ManualTicketRec.nOffset");
static_assert(offsetof(ManualTicketRec, Time) == 12, "ManualTicketRec.Time");
static_assert(offsetof(ManualTicketRec, Date) == 28, "ManualTicketRec.Date");

enum { BATCH_COMPLETE_MKT = 0, BATCH_COMPLETE_ASIS = 1, BATCH_COMPLETE_PRICE = 2 };

// How the Batch Monitor completes a batch.
#pragma pack(push, 1)
struct BatchCompleteMode {
    uint8_t bMode;          // 0: BATCH_COMPLETE_*
    uint8_t b1;             // 1
    uint8_t bBasis;         // 2: 0 "BID", 1 "ASK", 2 "LAST"
    uint8_t b3;             // 3
    float fOffset;          // 4
};
#pragma pack(pop)
static_assert(sizeof(BatchCompleteMode) == 8, "BatchCompleteMode");
static_assert(offsetof(BatchCompleteMode, bBasis) == 2, "BatchCompleteMode.bBasis");
static_assert(offsetof(BatchCompleteMode, fOffset) == 4, "BatchCompleteMode.fOffset");

// 0 nothing applied, 1 apply to this row, 2 apply to all rows.
int ShowManualTicketDlg(HWND hOwner, ManualTicketRec* pRec);
// The view's end code; 0 when not shown.
int ShowBatchMonitorOptions(HWND hOwner, int nIgnored, BatchCompleteMode* pRec);

#endif
