// The records of the OMS link: byte images copied whole from the session messages of slot 8,
// and the layouts of those messages. Texts are NUL-terminated in fixed arrays, integers are
// little-endian; bytes without a name are carried as they arrive.
// Dependency rule: the C runtime only.
#ifndef KD_OMS_OMSRECORDS_H
#define KD_OMS_OMSRECORDS_H

#include <stddef.h>
#include <stdint.h>

// The size of each record and the offsets its layout gives, checked beside it.
#define KD_OMS_AT(T, f, n) static_assert(offsetof(T, f) == (n), #T "." #f)

#pragma pack(push, 1)

// The name shared by the book, section and rename messages; the size counts the NUL.
struct OmsNameRec {
    char szName[20];            // 0: at most 19 characters
};
static_assert(sizeof(OmsNameRec) == 20, "OmsNameRec");

// Identifies an order and, through nParentOrderNo, its place under another. Account comes before
// domain here, the reverse of OmsNamesRec; both are char[20], so a mix-up compiles without
// complaint.
struct OmsIdRec {
    uint32_t dwFlags;           // 0: OMS_ID_HELD
    char szAccount[20];         // 4
    char szDomain[20];          // 24
    // Unnamed bytes hold their place so that what follows keeps its offset: 44 + 20 = 64 for
    // nOrderNo.
    uint8_t ab44[20];           // 44
    uint32_t nOrderNo;          // 64
    uint8_t ab68[8];            // 68
    uint32_t nParentOrderNo;    // 76: 0 for a top-level order
};
// These records are overlaid on message bytes, so a field added, dropped or resized would shift
// all that follows it. The size and offset checks turn such a slip into a build error.
static_assert(sizeof(OmsIdRec) == 80, "OmsIdRec");
KD_OMS_AT(OmsIdRec, dwFlags, 0);
KD_OMS_AT(OmsIdRec, szAccount, 4);
KD_OMS_AT(OmsIdRec, szDomain, 24);
KD_OMS_AT(OmsIdRec, nOrderNo, 64);
KD_OMS_AT(OmsIdRec, nParentOrderNo, 76);

// Domain first, then account, unlike OmsIdRec. The order carries it once, a detail twice: on its
// own and inside OmsMessageRec.
struct OmsNamesRec {
    char szDomain[20];          // 0
    char szAccount[20];         // 20
    char szUser[100];           // 40
    char szClOrdId[84];         // 140: client order id
};
static_assert(sizeof(OmsNamesRec) == 224, "OmsNamesRec");
KD_OMS_AT(OmsNamesRec, szDomain, 0);
KD_OMS_AT(OmsNamesRec, szAccount, 20);
KD_OMS_AT(OmsNamesRec, szUser, 40);
KD_OMS_AT(OmsNamesRec, szClOrdId, 140);

// The terms of an order. Quantity is an integer while price and commission are text, so those two
// need parsing before arithmetic. StagingBlock in OmsRequests.cpp writes this same layout by hand
// from its offset 388 (quantity at 388 + 20 = 408, side at 388 + 45 = 433), so a change here has
// to be made there too.
struct OmsTermsRec {
    uint8_t b0;                 // 0
    char cHeld;                 // 1: 'Y' while the order is held
    char cAuto;                 // 2: 'Y' automatic child
    uint8_t ab3[4];             // 3
    char szOrigin[13];          // 7
    int32_t nQuantity;          // 20
    char cOrderType;            // 24: '1' market, '2' limit
    char szPrice[20];           // 25: the limit as text
    char cSide;                 // 45
    char szSymbol[16];          // 46
    char cTimeInForce;          // 62
    char szSuffix[29];          // 63
    char szChildRoute[17];      // 92
    // The end stands before the start, and their rooms differ, 18 and 13 bytes; don't treat the
    // two as a like pair.
    char szAlgoEnd[18];         // 109: UTC
    char szAlgoStart[13];       // 127: UTC
    uint8_t ab140[57];          // 140
    char cExtHandler;           // 197: 'Y' a hold release calls the extension handler
    uint8_t ab198[30];          // 198
    char szShortSaleCode[17];   // 228
    char cAccountType;          // 245: '1' cash
    char szRoute[12];           // 246
    char cExpirationType;       // 258
    uint8_t ab259[21];          // 259
    int32_t nAlgoCode;          // 280
    int32_t nAlgoDuration;      // 284
    int32_t nAlgoRate;          // 288
    int32_t nAlgoMode;          // 292
    uint8_t ab296[4];           // 296
    char szCommission[20];      // 300
    int32_t nCommissionType;    // 320
    uint8_t ab324[30];          // 324
    char cShortRestriction;     // 354: '2' cover
    uint8_t b355;               // 355
    // The staging requests put 8 here, at 388 + 356 = 744 of their block.
    uint16_t wKind;             // 356: 8 a staged order
    uint8_t ab358[2];           // 358
};
static_assert(sizeof(OmsTermsRec) == 360, "OmsTermsRec");
KD_OMS_AT(OmsTermsRec, cHeld, 1);
KD_OMS_AT(OmsTermsRec, cAuto, 2);
KD_OMS_AT(OmsTermsRec, szOrigin, 7);
KD_OMS_AT(OmsTermsRec, nQuantity, 20);
KD_OMS_AT(OmsTermsRec, cOrderType, 24);
KD_OMS_AT(OmsTermsRec, szPrice, 25);
KD_OMS_AT(OmsTermsRec, cSide, 45);
KD_OMS_AT(OmsTermsRec, szSymbol, 46);
KD_OMS_AT(OmsTermsRec, cTimeInForce, 62);
KD_OMS_AT(OmsTermsRec, szSuffix, 63);
KD_OMS_AT(OmsTermsRec, szChildRoute, 92);
KD_OMS_AT(OmsTermsRec, szAlgoEnd, 109);
KD_OMS_AT(OmsTermsRec, szAlgoStart, 127);
KD_OMS_AT(OmsTermsRec, cExtHandler, 197);
KD_OMS_AT(OmsTermsRec, szShortSaleCode, 228);
KD_OMS_AT(OmsTermsRec, cAccountType, 245);
KD_OMS_AT(OmsTermsRec, szRoute, 246);
KD_OMS_AT(OmsTermsRec, cExpirationType, 258);
// The checks pin nAlgoCode at 280 and nAlgoMode at 292; which of the two integers between them is
// duration and which is rate rests on the order of declaration alone.
KD_OMS_AT(OmsTermsRec, nAlgoCode, 280);
KD_OMS_AT(OmsTermsRec, nAlgoMode, 292);
KD_OMS_AT(OmsTermsRec, szCommission, 300);
KD_OMS_AT(OmsTermsRec, nCommissionType, 320);
KD_OMS_AT(OmsTermsRec, cShortRestriction, 354);
KD_OMS_AT(OmsTermsRec, wKind, 356);

struct OmsAuxRec {
    char szKdOrderNo[24];       // 0
    uint8_t ab24[140];          // 24
};
static_assert(sizeof(OmsAuxRec) == 164, "OmsAuxRec");

// Its 138 bytes are no multiple of four, which is why the records that hold it follow it with two
// filler bytes.
struct OmsAux2Rec {
    uint8_t ab0[136];           // 0
    uint16_t wWord;             // 136
};
static_assert(sizeof(OmsAux2Rec) == 138, "OmsAux2Rec");
KD_OMS_AT(OmsAux2Rec, wWord, 136);

// Used three ways: as executed and as reported figures of an order, and as the copy inside a
// detail's message. Under the one-byte packing its doubles can fall on a four-byte boundary, such
// as 1748 in OmsOrderRecords, so a plain double pointer to them may not be aligned.
struct OmsStatusRec {
    double dTotal;              // 0: price times shares, summed
    double dAverage;            // 8
    int32_t nExecuted;          // 16
    char cStatus;               // 20
    char cCancelStatus;         // 21
    uint8_t ab22[2];            // 22
    int32_t nLeaves;            // 24
    int32_t nOrderQty;          // 28
    int32_t RemainingQty;       // 32
    int32_t nOpenQty;           // 36
};
static_assert(sizeof(OmsStatusRec) == 40, "OmsStatusRec");
KD_OMS_AT(OmsStatusRec, dAverage, 8);
KD_OMS_AT(OmsStatusRec, nExecuted, 16);
KD_OMS_AT(OmsStatusRec, cStatus, 20);
KD_OMS_AT(OmsStatusRec, cCancelStatus, 21);
KD_OMS_AT(OmsStatusRec, nLeaves, 24);
KD_OMS_AT(OmsStatusRec, nOrderQty, 28);
KD_OMS_AT(OmsStatusRec, RemainingQty, 32);
KD_OMS_AT(OmsStatusRec, nOpenQty, 36);

struct OmsHandlingRec {
    uint8_t ab0[40];            // 0
    char szTrader[20];          // 40
    // Goes back to the server at offset 8 of the release, cancel confirmation, commission and
    // report requests.
    uint32_t dwLock;            // 60
};
static_assert(sizeof(OmsHandlingRec) == 64, "OmsHandlingRec");
KD_OMS_AT(OmsHandlingRec, szTrader, 40);
KD_OMS_AT(OmsHandlingRec, dwLock, 60);

// The table always takes its full room, 8 + 16 * 48 = 776 bytes, however many legs are in use.
// nCount arrives with the message, so it has to be held to OMS_LEGS_MAX before it indexes aLegs.
enum { OMS_LEGS_MAX = 16, OMS_LEG_BYTES = 48 };
struct OmsLegsTable {
    uint16_t nCount;            // 0
    uint8_t ab2[6];             // 2
    uint8_t aLegs[OMS_LEGS_MAX][OMS_LEG_BYTES]; // 8
};
static_assert(sizeof(OmsLegsTable) == 776, "OmsLegsTable");
KD_OMS_AT(OmsLegsTable, aLegs, 8);

// One message in the life of an order. From 144 on, the fields it shares with OmsTermsRec sit at
// their offset there plus 144: quantity 20 becomes 164, side 45 becomes 189, route 246 becomes
// 390. Keep the two in step.
struct OmsMessageRec {
    uint16_t wSeq;              // 0: sequence number within the order
    uint16_t wCounterSeq;       // 2: the counterpart detail's in the parent order, 0 none
    uint32_t dwFlags;           // 4: OMS_MSG_*
    uint8_t ab8[34];            // 8
    char szFillPrice[22];       // 42
    int32_t nFillQty;           // 64
    char cKind;                 // 68: 'D' new, 'F' cancel, 'G' replace, '8' report, '9' cancel reject
    // The format gives 8 + 1 + 8 = 17 characters and a NUL, well inside the 30 bytes.
    char szTime[30];            // 69: UTC, "%04d%02d%02d-%02d:%02d:%02d"
    char cExecType;             // 99: 0 for a request
    uint8_t bStatus;            // 100: detail status code
    uint8_t ab101[3];           // 101
    OmsStatusRec Status;        // 104: a copy of the order's status
    // Lies over the first seven bytes of the terms layout, so the held and automatic marks of
    // OmsTermsRec can't be read from a message at 145 and 146.
    char szOrderId[7];          // 144
    char szOrigin[13];          // 151
    int32_t nOrderQty;          // 164
    char cOrderType;            // 168
    // The same 20 bytes hold a price text or, for a cancel reject (cKind '9'), a slot number. Look
    // at cKind first: read as text, a reject's slot would give rubbish. The three filler bytes
    // bring the slot from 169 to 172.
    union {
        char szOrderPrice[20];  // 169
        struct {
            uint8_t ab[3];
            uint32_t dwAttachSlot; // 172: the attachment slot of a cancel reject
        } Reject;
    } u169;
    char cSide;                 // 189
    char szSymbol[16];          // 190
    char cTimeInForce;          // 206
    char szSuffix[29];          // 207
    char szChildRoute[17];      // 236
    char szAlgoEnd[18];         // 253
    char szAlgoStart[13];       // 271
    char szCxlOrderId[88];      // 284
    char szShortSaleCode[18];   // 372
    char szRoute[12];           // 390
    char cExpirationType;       // 402
    uint8_t ab403[21];          // 403
    int32_t nAlgoCode;          // 424
    int32_t nAlgoDuration;      // 428
    int32_t nAlgoRate;          // 432
    int32_t nAlgoMode;          // 436
    uint8_t ab440[58];          // 440
    char cShortRestriction;     // 498
    // Fills 499 up to 1280, where the names begin.
    uint8_t ab499[781];         // 499
    OmsNamesRec Names;          // 1280: a copy of the order's names (client order id at 1420)
    uint8_t ab1504[184];        // 1504
    char szOrigClOrdId[124];    // 1688
    // Separate from the slot inside u169, which belongs to cancel rejects.
    uint32_t dwAttachSlot;      // 1812
};
static_assert(sizeof(OmsMessageRec) == 1816, "OmsMessageRec");
KD_OMS_AT(OmsMessageRec, wSeq, 0);
KD_OMS_AT(OmsMessageRec, wCounterSeq, 2);
KD_OMS_AT(OmsMessageRec, dwFlags, 4);
KD_OMS_AT(OmsMessageRec, szFillPrice, 42);
KD_OMS_AT(OmsMessageRec, nFillQty, 64);
KD_OMS_AT(OmsMessageRec, cKind, 68);
KD_OMS_AT(OmsMessageRec, szTime, 69);
KD_OMS_AT(OmsMessageRec, cExecType, 99);
KD_OMS_AT(OmsMessageRec, bStatus, 100);
KD_OMS_AT(OmsMessageRec, Status, 104);
KD_OMS_AT(OmsMessageRec, szOrderId, 144);
KD_OMS_AT(OmsMessageRec, szOrigin, 151);
KD_OMS_AT(OmsMessageRec, nOrderQty, 164);
KD_OMS_AT(OmsMessageRec, cOrderType, 168);
KD_OMS_AT(OmsMessageRec, u169.szOrderPrice, 169);
KD_OMS_AT(OmsMessageRec, u169.Reject.dwAttachSlot, 172);
KD_OMS_AT(OmsMessageRec, cSide, 189);
KD_OMS_AT(OmsMessageRec, szSymbol, 190);
KD_OMS_AT(OmsMessageRec, cTimeInForce, 206);
KD_OMS_AT(OmsMessageRec, szSuffix, 207);
KD_OMS_AT(OmsMessageRec, szChildRoute, 236);
KD_OMS_AT(OmsMessageRec, szAlgoEnd, 253);
KD_OMS_AT(OmsMessageRec, szAlgoStart, 271);
KD_OMS_AT(OmsMessageRec, szCxlOrderId, 284);
KD_OMS_AT(OmsMessageRec, szShortSaleCode, 372);
KD_OMS_AT(OmsMessageRec, szRoute, 390);
KD_OMS_AT(OmsMessageRec, cExpirationType, 402);
KD_OMS_AT(OmsMessageRec, nAlgoCode, 424);
KD_OMS_AT(OmsMessageRec, nAlgoMode, 436);
KD_OMS_AT(OmsMessageRec, cShortRestriction, 498);
KD_OMS_AT(OmsMessageRec, Names, 1280);
KD_OMS_AT(OmsMessageRec, Names.szClOrdId, 1420);
KD_OMS_AT(OmsMessageRec, szOrigClOrdId, 1688);
KD_OMS_AT(OmsMessageRec, dwAttachSlot, 1812);

// The two HELD values are the same bit in different words: OMS_ID_HELD is for OmsIdRec::dwFlags,
// the OMS_MSG_ values for OmsMessageRec::dwFlags.
enum : uint32_t { OMS_ID_HELD = 0x400, OMS_MSG_HELD = 0x400, OMS_MSG_TAKE_NAMES = 0x1000 };

// ---- Message bodies (offsets into the body) ----

// 2222 book, 2223 section.
struct OmsMsgName {
    // Parent handle, server id and context form a 12-byte head that 2224, 2225 and 2230 share. The
    // rename and update messages name an existing node by its own handle instead, so their records
    // begin at 4.
    uint32_t hParent;           // 0
    uint32_t nServerId;         // 4
    uint32_t nContext;          // 8
    OmsNameRec Name;            // 12
};
static_assert(sizeof(OmsMsgName) == 32, "OmsMsgName");
KD_OMS_AT(OmsMsgName, Name, 12);

// 2226, 2227.
struct OmsMsgRename {
    uint32_t hNode;             // 0
    OmsNameRec Name;            // 4
};
static_assert(sizeof(OmsMsgRename) == 24, "OmsMsgRename");

// The records of an order, as 2224 carries them from its offset 12 and 2228 from 4.
struct OmsOrderRecords {
    // Kept apart from both messages so that a new order and an update can be read through one
    // type. A record's offset in 2224 is the one here plus 12, in 2228 plus 4: Terms at 1384 is
    // found at 1396 and 1388.
    OmsNamesRec Names;          // 0
    OmsAuxRec Aux;              // 224
    OmsLegsTable Legs;          // 388
    OmsAux2Rec Aux2;            // 1164
    // Aux2 ends at 1164 + 138 = 1302; two bytes bring Id to 1304.
    uint8_t ab1302[2];          // 1302
    OmsIdRec Id;                // 1304
    OmsTermsRec Terms;          // 1384
    uint8_t ab1744[4];          // 1744
    OmsStatusRec Executed;      // 1748
    OmsStatusRec Reported;      // 1788
    OmsHandlingRec Handling;    // 1828
    uint32_t nExtKind;          // 1892
    // A length taken from the message, so compare it with what remains of the body before reading
    // on. A 2224 body of 2000 bytes has room for 2000 - 1912 = 88.
    uint32_t nExtLength;        // 1896
};
static_assert(sizeof(OmsOrderRecords) == 1900, "OmsOrderRecords");

// 2224 order (the extension bytes follow at 1912).
struct OmsMsgOrder {
    // The section the new order goes under; an update carries the order's own handle in this
    // place.
    uint32_t hSection;          // 0
    uint32_t nServerId;         // 4
    uint32_t nContext;          // 8
    OmsOrderRecords R;          // 12
};
static_assert(sizeof(OmsMsgOrder) == 1912, "OmsMsgOrder");
KD_OMS_AT(OmsMsgOrder, R.Names, 12);
KD_OMS_AT(OmsMsgOrder, R.Aux, 236);
KD_OMS_AT(OmsMsgOrder, R.Legs, 400);
KD_OMS_AT(OmsMsgOrder, R.Aux2, 1176);
KD_OMS_AT(OmsMsgOrder, R.Id, 1316);
KD_OMS_AT(OmsMsgOrder, R.Terms, 1396);
KD_OMS_AT(OmsMsgOrder, R.Executed, 1760);
KD_OMS_AT(OmsMsgOrder, R.Reported, 1800);
KD_OMS_AT(OmsMsgOrder, R.Handling, 1840);
KD_OMS_AT(OmsMsgOrder, R.nExtKind, 1904);
KD_OMS_AT(OmsMsgOrder, R.nExtLength, 1908);

// 2228 order update.
struct OmsMsgOrderUpdate {
    // The order must already be known by this handle, since no server id or section comes with the
    // update.
    uint32_t hOrder;            // 0
    OmsOrderRecords R;          // 4
};
static_assert(sizeof(OmsMsgOrderUpdate) == 1904, "OmsMsgOrderUpdate");
KD_OMS_AT(OmsMsgOrderUpdate, R.Aux, 228);
KD_OMS_AT(OmsMsgOrderUpdate, R.Legs, 392);
KD_OMS_AT(OmsMsgOrderUpdate, R.Aux2, 1168);
KD_OMS_AT(OmsMsgOrderUpdate, R.Id, 1308);
KD_OMS_AT(OmsMsgOrderUpdate, R.Terms, 1388);
KD_OMS_AT(OmsMsgOrderUpdate, R.Executed, 1752);
KD_OMS_AT(OmsMsgOrderUpdate, R.Reported, 1792);
KD_OMS_AT(OmsMsgOrderUpdate, R.Handling, 1832);
KD_OMS_AT(OmsMsgOrderUpdate, R.nExtKind, 1896);
KD_OMS_AT(OmsMsgOrderUpdate, R.nExtLength, 1900);

// The records of a detail, as 2225 carries them from its offset 12 and 2229 from 4.
struct OmsDetailRecords {
    // The names occur twice, here at 2040 and inside Msg at 84 + 1280 = 1364, so code that changes
    // one copy has to mind the other.
    OmsIdRec Id;                // 0
    uint8_t ab80[4];            // 80
    OmsMessageRec Msg;          // 84
    OmsAux2Rec Aux2;            // 1900
    uint8_t ab2038[2];          // 2038
    OmsNamesRec Names;          // 2040
    uint8_t ab2264[4];          // 2264
};
static_assert(sizeof(OmsDetailRecords) == 2268, "OmsDetailRecords");
KD_OMS_AT(OmsDetailRecords, Msg, 84);
KD_OMS_AT(OmsDetailRecords, Names, 2040);

// 2225 detail.
struct OmsMsgDetail {
    // The order the detail belongs to. Offsets add up through the nesting: the client order id
    // inside Msg is at 12 + 84 + 1420 = 1516 of the body.
    uint32_t hOrder;            // 0
    uint32_t nServerId;         // 4
    uint32_t nContext;          // 8
    OmsDetailRecords R;         // 12
};
static_assert(sizeof(OmsMsgDetail) == 2280, "OmsMsgDetail");
KD_OMS_AT(OmsMsgDetail, R.Id, 12);
KD_OMS_AT(OmsMsgDetail, R.Msg, 96);
KD_OMS_AT(OmsMsgDetail, R.Aux2, 1912);
KD_OMS_AT(OmsMsgDetail, R.Names, 2052);

// 2229 detail update.
struct OmsMsgDetailUpdate {
    // With this 4-byte head in place of 12, Msg lies at 88 rather than 96.
    uint32_t hDetail;           // 0
    OmsDetailRecords R;         // 4
};
static_assert(sizeof(OmsMsgDetailUpdate) == 2272, "OmsMsgDetailUpdate");
KD_OMS_AT(OmsMsgDetailUpdate, R.Msg, 88);
KD_OMS_AT(OmsMsgDetailUpdate, R.Aux2, 1904);
KD_OMS_AT(OmsMsgDetailUpdate, R.Names, 2044);

// 2230 attachment (data at 36).
struct OmsMsgAttach {
    // The data isn't part of the struct: nLength bytes follow at 36, and the size of the struct is
    // where they start.
    uint32_t hParent;           // 0
    uint32_t nServerId;         // 4
    uint32_t nContext;          // 8
    uint8_t Uuid[16];           // 12
    uint32_t nLength;           // 28
    uint8_t ab32[4];            // 32
};
static_assert(sizeof(OmsMsgAttach) == 36, "OmsMsgAttach");
KD_OMS_AT(OmsMsgAttach, nLength, 28);

// 2231 attachment data (data at 28).
struct OmsMsgAttachData {
    // Names the attachment itself rather than its parent and has no server id or context, so the
    // data starts 8 bytes earlier than in 2230.
    uint32_t hAttachment;       // 0
    uint8_t Uuid[16];           // 4
    uint32_t nLength;           // 20
    uint8_t ab24[4];            // 24
};
static_assert(sizeof(OmsMsgAttachData) == 28, "OmsMsgAttachData");
KD_OMS_AT(OmsMsgAttachData, nLength, 20);

// 2293 server clock.
struct OmsMsgUtcOffset {
    uint8_t ab0[8];             // 0
    // Signed, so an offset below zero fits.
    int32_t nUtcOffset;         // 8: seconds
    uint8_t ab12[116];          // 12
};
static_assert(sizeof(OmsMsgUtcOffset) == 128, "OmsMsgUtcOffset");
KD_OMS_AT(OmsMsgUtcOffset, nUtcOffset, 8);

// 2311 lock.
struct OmsMsgLock {
    uint32_t hOrder;            // 0
    uint32_t dwLock;            // 4
    // At 8 here but at 4 in OmsMsgUnlock, which carries no lock value; the two can't be read
    // through one type.
    uint32_t nStatus;           // 8
    uint8_t ab12[128];          // 12
};
static_assert(sizeof(OmsMsgLock) == 140, "OmsMsgLock");

// 2313 unlock (and the size of 2312, 2314, 2315).
struct OmsMsgUnlock {
    // For 2312, 2314 and 2315 the note above vouches for the size alone, not for these fields.
    uint32_t hOrder;            // 0
    uint32_t nStatus;           // 4
    uint8_t ab8[128];           // 8
};
static_assert(sizeof(OmsMsgUnlock) == 136, "OmsMsgUnlock");

// 2207-2211.
struct OmsAnswer12 {
    // Server id first, then the client's handle, the same order in which the requests of
    // OmsRequests.cpp send the pair.
    uint32_t nServerId;
    uint32_t hClient;
    uint32_t nContext;
};
static_assert(sizeof(OmsAnswer12) == 12, "OmsAnswer12");
// 2202-2205.
struct OmsAnswer8 {
    // The first two fields of OmsAnswer12, without the context.
    uint32_t nServerId;
    uint32_t hClient;
};
static_assert(sizeof(OmsAnswer8) == 8, "OmsAnswer8");

#pragma pack(pop)

#undef KD_OMS_AT

#endif
