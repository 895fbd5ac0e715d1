// The Stock Loan window's records: its long data block (also the second part of "sloan.slr"),
// the locate request (message 1420), the locate status (1421) and position (1423) records of
// the order server, and the rows of the window's three tables.
// Dependency rule: <stdint.h> and <stddef.h> only; every reader goes by field name.
#ifndef KD_PORTFOLIO_STOCKLOANRECS_H
#define KD_PORTFOLIO_STOCKLOANRECS_H

#include <stddef.h>
#include <stdint.h>

// The window's long data and the block after the parameter block in "sloan.slr". The pointer
// at 88 is the run-time layout list; it is written as 4 bytes and always 0 after a load.
struct StockLoanBlock {
    // The file's value is not taken over: ReadStockLoanFile puts back what the block held before
    // the read. It must therefore be set before loading, and any non-zero value stops the file
    // from being written.
    int32_t nOneShot;          // 0: 1 when opened for one request (modes 1 and 2)
    char szOldText[20];        // 4: kept from the older file form
    // These 12 bytes are what the 80-byte older block lacks, so each later field moved up by 12:
    // the shares went from 24 to 36. ConvertOldBlock leaves them zero.
    uint8_t ab24[12];          // 24
    // Zero counts as "not set": InitEntryFields then shows 100, while the stored value stays 0.
    int32_t nDefaultShares;    // 36: shown when the window opens (100 when 0)
    char szCommentCombo[20];   // 40: combo 8110
    char szRouteCombo[20];     // 60: combo 8107
    // The check box is set for exactly 1; any other value leaves it clear.
    int32_t nAutoSell;         // 80: 1 checked
    int32_t nOld84;            // 84: kept from the older file form
    // Held as a 32-bit number so that the block keeps its file size whatever the pointer size. It
    // is zeroed on reading and in the copy that is written, so a run-time value never goes through
    // the file.
    uint32_t nRegions;         // 88: run time only
};
// The fields add up without gaps: 4 + 20 + 12 + 4 + 20 + 20 + 4 + 4 + 4 = 92. With the 792-byte
// parameter block that makes the 884 bytes of the file, so a changed size here breaks files
// already saved.
static_assert(sizeof(StockLoanBlock) == 92, "StockLoanBlock");
static_assert(offsetof(StockLoanBlock, nOneShot) == 0, "StockLoanBlock.nOneShot");
static_assert(offsetof(StockLoanBlock, szOldText) == 4, "StockLoanBlock.szOldText");
static_assert(offsetof(StockLoanBlock, nDefaultShares) == 36, "StockLoanBlock.nDefaultShares");
static_assert(offsetof(StockLoanBlock, szCommentCombo) == 40, "StockLoanBlock.szCommentCombo");
static_assert(offsetof(StockLoanBlock, szRouteCombo) == 60, "StockLoanBlock.szRouteCombo");
static_assert(offsetof(StockLoanBlock, nAutoSell) == 80, "StockLoanBlock.nAutoSell");
static_assert(offsetof(StockLoanBlock, nOld84) == 84, "StockLoanBlock.nOld84");
static_assert(offsetof(StockLoanBlock, nRegions) == 88, "StockLoanBlock.nRegions");

// The body of message 1420; every byte not named is 0.
#pragma pack(push, 1)
struct tdLocateRequestRec {
    char szDomain[16];         // 0
    char szAccount[16];        // 16
    uint8_t ab32[32];          // 32
    char szUser[16];           // 64
    uint8_t ab80[96];          // 80
    char szComment[128];       // 176
    uint8_t ab304[2];          // 304
    // The window's symbol field accepts up to 31 characters, so text from there has to be bounded
    // when it is copied here.
    char szSymbol[20];         // 306: at most 19 characters
    uint8_t ab326[2];          // 326
    char szRoute[8];           // 328
    uint8_t bCode;             // 336
    uint8_t ab337[3];          // 337
    int32_t nShares;           // 340
    uint8_t ab344[16];         // 344
    int32_t nAction;           // 360: LOCATE_ACTION_*
    uint8_t ab364[24];         // 364
    // A text of up to 295 characters and its end; the flags follow directly at 388 + 296 = 684.
    char szHedge[296];         // 388: the hedge to cancel
    uint16_t wFlags;           // 684: LOCATE_FLAG_*
    uint8_t ab686[102];        // 686
};
#pragma pack(pop)
// The last filler closes the record at 686 + 102 = 788. A field added inside must take its bytes
// from a neighbouring filler, or every offset after it shifts in the message.
static_assert(sizeof(tdLocateRequestRec) == 788, "tdLocateRequestRec");
static_assert(offsetof(tdLocateRequestRec, szDomain) == 0, "tdLocateRequestRec.szDomain");
static_assert(offsetof(tdLocateRequestRec, szAccount) == 16, "tdLocateRequestRec.szAccount");
static_assert(offsetof(tdLocateRequestRec, szUser) == 64, "tdLocateRequestRec.szUser");
static_assert(offsetof(tdLocateRequestRec, szComment) == 176, "tdLocateRequestRec.szComment");
static_assert(offsetof(tdLocateRequestRec, szSymbol) == 306, "tdLocateRequestRec.szSymbol");
static_assert(offsetof(tdLocateRequestRec, szRoute) == 328, "tdLocateRequestRec.szRoute");
static_assert(offsetof(tdLocateRequestRec, bCode) == 336, "tdLocateRequestRec.bCode");
static_assert(offsetof(tdLocateRequestRec, nShares) == 340, "tdLocateRequestRec.nShares");
static_assert(offsetof(tdLocateRequestRec, nAction) == 360, "tdLocateRequestRec.nAction");
static_assert(offsetof(tdLocateRequestRec, szHedge) == 388, "tdLocateRequestRec.szHedge");
static_assert(offsetof(tdLocateRequestRec, wFlags) == 684, "tdLocateRequestRec.wFlags");

// Values for nAction. They are plain numbers and not bits, so a request carries one of them at a
// time.
enum { LOCATE_ACTION_REQUEST = 1, LOCATE_ACTION_CANCEL = 50, LOCATE_ACTION_CANCEL_ALL = 60 };
enum {
    // Bits for wFlags, each a separate power of two, so they can be joined and tested one by one:
    // 0x1 and 0x2 together give 0x3.
    LOCATE_FLAG_AUTOSELL = 0x1, LOCATE_FLAG_CANCEL = 0x2, LOCATE_FLAG_CANCEL_LAST = 0x4,
    LOCATE_FLAG_CANCEL_ALL = 0x8
};

// Message 1421: the status of one locate order. Texts are fixed fields, not always ended.
#pragma pack(push, 1)
struct tdLocateStatusRec {
    uint8_t ab0[36];           // 0
    char szAccount[48];        // 36
    char szUser[112];          // 84
    // Two bytes longer than the 128-byte comment of HedgeDetailRow, so a copy into a row must be
    // limited by the row's size and not by this one.
    char szComment[130];       // 196: at most 127 characters
    char szSymbol[22];         // 326
    char szUserEcn[8];         // 348
    uint8_t bExpiration;       // 356: 0 a day order
    uint8_t ab357[3];          // 357
    int32_t nOrdered;          // 360
    int32_t nGood;             // 364
    int32_t nNoGood;           // 368
    int32_t nUsed;             // 372
    uint8_t ab376[9];          // 376
    uint8_t bTarget;           // 385: LOCATE_TARGET_*
    uint8_t ab386[22];         // 386
    char szOrderNo[24];        // 408
    uint8_t ab432[48];         // 432
    char szPlaceEcn[8];        // 480
    char szEcnOrderNo[24];     // 488
    char szEcnExecId[40];      // 512
    // Signed, as is cCancelRequest: byte values from 0x80 up read as negative numbers, which
    // matters for comparisons and for use as an index.
    int8_t cStatus;            // 552
    // The field ends at 553 + 32 = 585, where szApprovalSystem begins. If all 32 bytes are used
    // there is no end mark, and an unbounded read would run on into the system's name.
    char szApprovalId[32];     // 553
    char szApprovalSystem[32]; // 585
    uint8_t ab617[79];         // 617
    int8_t cCancelRequest;     // 696
    uint8_t ab697[111];        // 697
};
#pragma pack(pop)
// 697 + 111 = 808. The named fields are pinned one by one below, because a wrong filler size would
// still compile and quietly shift everything behind it.
static_assert(sizeof(tdLocateStatusRec) == 808, "tdLocateStatusRec");
static_assert(offsetof(tdLocateStatusRec, szAccount) == 36, "tdLocateStatusRec.szAccount");
static_assert(offsetof(tdLocateStatusRec, szUser) == 84, "tdLocateStatusRec.szUser");
static_assert(offsetof(tdLocateStatusRec, szComment) == 196, "tdLocateStatusRec.szComment");
static_assert(offsetof(tdLocateStatusRec, szSymbol) == 326, "tdLocateStatusRec.szSymbol");
static_assert(offsetof(tdLocateStatusRec, szUserEcn) == 348, "tdLocateStatusRec.szUserEcn");
static_assert(offsetof(tdLocateStatusRec, bExpiration) == 356, "tdLocateStatusRec.bExpiration");
static_assert(offsetof(tdLocateStatusRec, nOrdered) == 360, "tdLocateStatusRec.nOrdered");
static_assert(offsetof(tdLocateStatusRec, nGood) == 364, "tdLocateStatusRec.nGood");
static_assert(offsetof(tdLocateStatusRec, nNoGood) == 368, "tdLocateStatusRec.nNoGood");
static_assert(offsetof(tdLocateStatusRec, nUsed) == 372, "tdLocateStatusRec.nUsed");
static_assert(offsetof(tdLocateStatusRec, bTarget) == 385, "tdLocateStatusRec.bTarget");
static_assert(offsetof(tdLocateStatusRec, szOrderNo) == 408, "tdLocateStatusRec.szOrderNo");
static_assert(offsetof(tdLocateStatusRec, szPlaceEcn) == 480, "tdLocateStatusRec.szPlaceEcn");
static_assert(offsetof(tdLocateStatusRec, szEcnOrderNo) == 488, "tdLocateStatusRec.szEcnOrderNo");
static_assert(offsetof(tdLocateStatusRec, szEcnExecId) == 512, "tdLocateStatusRec.szEcnExecId");
static_assert(offsetof(tdLocateStatusRec, cStatus) == 552, "tdLocateStatusRec.cStatus");
static_assert(offsetof(tdLocateStatusRec, szApprovalId) == 553, "tdLocateStatusRec.szApprovalId");
static_assert(offsetof(tdLocateStatusRec, szApprovalSystem) == 585, "tdLocateStatusRec.szApprovalSystem");
static_assert(offsetof(tdLocateStatusRec, cCancelRequest) == 696, "tdLocateStatusRec.cCancelRequest");

// Values of bTarget, which names the table a status belongs to, detail or pending.
enum { LOCATE_TARGET_DETAIL = 1, LOCATE_TARGET_PENDING = 2 };

// Message 1423: one of the account's locate positions.
#pragma pack(push, 1)
struct tdLocatePositionRec {
    uint8_t ab0[16];           // 0
    char szAccount[16];        // 16
    // Twenty bytes here against 32 in HedgePositionRow. Since this is the row key, it has to be
    // copied with an end and compared the same way each time, or one symbol could get two rows.
    char szSymbol[20];         // 32: the position table's row key
    int32_t nColorChoice;      // 52
    int32_t nOrdered;          // 56
    int32_t nGood;             // 60
    int32_t nNoGood;           // 64
    int32_t nUsed;             // 68
    int32_t nAvailable;        // 72
    int32_t nHolding;          // 76
    // Must be looked at before abRate, because the same bytes are a number for 0 and characters
    // for 1.
    uint8_t bRateKind;         // 80: 1 text, 0 double
    // Offset 81 is not a multiple of 8, so the double is to be fetched with memcpy into a local
    // variable and not through a cast pointer. The field fills the space up to nRecords: 81 + 23 =
    // 104.
    char abRate[23];           // 81: a double (8 bytes, unaligned) or a text of up to 11
    int32_t nRecords;          // 104
    int32_t nRecordNo;         // 108
};
#pragma pack(pop)
// 108 + 4 = 112, which is the whole record; there is no spare space at its end.
static_assert(sizeof(tdLocatePositionRec) == 112, "tdLocatePositionRec");
static_assert(offsetof(tdLocatePositionRec, szAccount) == 16, "tdLocatePositionRec.szAccount");
static_assert(offsetof(tdLocatePositionRec, szSymbol) == 32, "tdLocatePositionRec.szSymbol");
static_assert(offsetof(tdLocatePositionRec, nColorChoice) == 52, "tdLocatePositionRec.nColorChoice");
static_assert(offsetof(tdLocatePositionRec, nOrdered) == 56, "tdLocatePositionRec.nOrdered");
static_assert(offsetof(tdLocatePositionRec, nAvailable) == 72, "tdLocatePositionRec.nAvailable");
static_assert(offsetof(tdLocatePositionRec, nHolding) == 76, "tdLocatePositionRec.nHolding");
static_assert(offsetof(tdLocatePositionRec, bRateKind) == 80, "tdLocatePositionRec.bRateKind");
static_assert(offsetof(tdLocatePositionRec, abRate) == 81, "tdLocatePositionRec.abRate");
static_assert(offsetof(tdLocatePositionRec, nRecords) == 104, "tdLocatePositionRec.nRecords");
static_assert(offsetof(tdLocatePositionRec, nRecordNo) == 108, "tdLocatePositionRec.nRecordNo");

// A row of the position table ("HEDGETABLE").
struct HedgePositionRow {
    // The numbers beside the fields are the ids by which the window finds columns: InitTables
    // looks up 16052 and 1030, and SetApprovalIdPrivate looks up 17302.
    char szSymbol[32];         // field 16052
    int32_t iOrdered;          // 1130
    int32_t iGood;             // 1131
    int32_t iNoGood;           // 1132
    int32_t iUsed;             // 1133
    int32_t iAvailable;        // 1134
    char szPendingStatus[32];  // 1135
    int32_t iShares;           // 1099
    char szRebateRate[12];     // 1318
    // Room for three characters and the end. The detail row uses the same id 1030 for a 32-byte
    // text, so the two status fields cannot share one copy length.
    char szStatus[4];          // 1030
    char szApprovalId[32];     // 17302
    char szReserved[12];       // 1136
};
// 32 + 5 * 4 + 32 + 4 + 12 + 4 + 32 + 12 = 148. Each text length is a multiple of 4, so the
// compiler adds no padding and the offsets follow from the sizes alone.
static_assert(sizeof(HedgePositionRow) == 148, "HedgePositionRow");
static_assert(offsetof(HedgePositionRow, szPendingStatus) == 52, "HedgePositionRow.szPendingStatus");
static_assert(offsetof(HedgePositionRow, szStatus) == 100, "HedgePositionRow.szStatus");
static_assert(offsetof(HedgePositionRow, szApprovalId) == 104, "HedgePositionRow.szApprovalId");

// A row of the pending and detail tables ("HGDETAILSTBL").
struct HedgeDetailRow {
    char szSymbol[32];         // 16052
    int32_t iOrdered;          // 1130
    int32_t iGood;             // 1131
    int32_t iNoGood;           // 1132
    int32_t iUsed;             // 1133
    // Wide enough for status texts such as "(Cancel Request: 3)", which take 19 characters.
    char szStatus[32];         // 1030
    char szOrderNo[24];        // 1019
    char szECNOrderNo[24];     // 1138
    char szECNExecID[40];      // 1139
    char szApprovalSystem[32]; // 1140
    // As long as szPlaceEcn in the status record, which may come without an end. A full
    // eight-character name therefore loses its last character when the row's text is ended.
    char szPlaceECN[8];        // 1141
    char szUserECN[8];         // 1142
    char szExpiration[4];      // 1143
    char szComment[128];       // 1137
    char szApprovalId[32];     // 17302
};
// 32 + 16 + 32 + 24 + 24 + 40 + 32 + 8 + 8 + 4 + 128 + 32 = 380. The pending and detail tables
// share this layout, so a change affects both.
static_assert(sizeof(HedgeDetailRow) == 380, "HedgeDetailRow");
static_assert(offsetof(HedgeDetailRow, szOrderNo) == 80, "HedgeDetailRow.szOrderNo");
static_assert(offsetof(HedgeDetailRow, szExpiration) == 216, "HedgeDetailRow.szExpiration");
static_assert(offsetof(HedgeDetailRow, szApprovalId) == 348, "HedgeDetailRow.szApprovalId");

#endif
