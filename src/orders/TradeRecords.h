// The order records: the ticket's order form (tdOrderFormRec, 664 bytes in memory) and its
// extension (tdOrderExtRec, 120 bytes), the records that leave the program as message 533 and
// come back in the order server's answers (tdTradeRec, 408 bytes, and tdBigTradeRec, 800 bytes),
// the short-sale locate message 535 (tdShortLocateRec), the heads of the algorithm order messages
// 1478/1483 (tdAlgoOrderMsg) and of the algorithm text message 536 (tdAlgoTextMsg), and the
// Order Details row (DETAILREC, 392 bytes). Header only, so that the link layer, the account
// database, the order-management store and the portfolio read them by field name.
// Wire records are little-endian and packed; texts are NUL-terminated inside their width and
// zero behind the text; every byte a sender does not set is zero.
// Fields that a new order and an update use differently carry both names where the two differ
// (a sent view and an update view of the same bytes); bytes no reader names stay in spare arrays.
// Dependency rule: the C runtime only.
#ifndef KD_ORDERS_TRADERECORDS_H
#define KD_ORDERS_TRADERECORDS_H

#include <stddef.h>
#include <stdint.h>

// Messages of the order records.
enum {
    MSG_TRADE_REC = 533,        // a tdBigTradeRec: new order or replace
    MSG_SHORT_LOCATE = 535,     // tdShortLocateRec
    MSG_ALGO_TEXT = 536,        // tdAlgoTextMsg and its text
    MSG_ORDER_UPDATE = 537,     // the order server's update of one order
    MSG_ALGO_ORDER_NEW = 1478,  // tdAlgoOrderMsg: new algorithm order
    MSG_ALGO_ORDER_REPLACE = 1483, // tdAlgoOrderMsg: replace of an algorithm order
    MSG_TAG_ORDER = 2012,       // the structured order message ("BigTradeRec" field)
};

// Order type of the form (tdOrderFormRec.bOrderType).
enum {
    ORDER_TYPE_MKT = 1,
    ORDER_TYPE_LMT = 2,
    ORDER_TYPE_STOP_MKT = 3,
    ORDER_TYPE_STOP_LMT = 4,
    ORDER_TYPE_TRAIL = 5,
    ORDER_TYPE_LMT_INV = 6,     // invisible limit
    ORDER_TYPE_KIND3 = 8,       // sent as order kind 3
    ORDER_TYPE_KIND4 = 9,       // sent as order kind 4
    ORDER_TYPE_XPRESS = 10,
    ORDER_TYPE_HUNT_LMT = 11,
    ORDER_TYPE_HUNT_MKT = 12,
    ORDER_TYPE_VWAP_LMT = 13,
    ORDER_TYPE_TWAP_LMT = 14,
    ORDER_TYPE_INLINE_LMT = 15,
    ORDER_TYPE_EOD_CROSS_LMT = 16,
    ORDER_TYPE_EOD_CROSS_MKT = 17,
    ORDER_TYPE_PREOPEN_CROSS_MKT = 18,
    ORDER_TYPE_E_STOP_LMT = 19,
    ORDER_TYPE_E_STOP_MKT = 20,
    ORDER_TYPE_E_TRAIL = 21,
    ORDER_TYPE_PEG_WIN = 22,
};

// Action (form and trade record); 8 in a form is taken as a buy and marked.
enum { ACTION_BUY = 1, ACTION_SELL = 2, ACTION_SHORT = 3, ACTION_BUY_MARKED = 8 };
// Account type (form and trade record).
enum { ACCT_TYPE_MARGIN = 0, ACCT_TYPE_CASH = 1, ACCT_TYPE_SHORT = 2 };
// Time in force (form; the trade record carries 0 or 1, updates also 2).
enum { TIF_DAY = 0, TIF_GTC = 1, TIF_UPDATE_OTHER = 2, TIF_IOC = 3, TIF_NOW = 4, TIF_SPAWNED = 255 };
// Order kind of the trade record (byte 154).
enum { ORDER_KIND_MARKET = 1, ORDER_KIND_LIMIT = 2, ORDER_KIND_3 = 3, ORDER_KIND_4 = 4 };
// Stop kind of the trade record (byte 160).
enum { STOP_KIND_NONE = 0, STOP_KIND_STOP = 1, STOP_KIND_TRAIL = 2 };
// Algorithm mode (extension, order record byte 549).
enum { ALGO_MODE_NORMAL = 0, ALGO_MODE_PASSIVE = 5, ALGO_MODE_AGGRESSIVE = 10 };

// Type flags of the form; the trade record's order flags (byte 158) carry the same bits.
enum {
    FORM_TYPE_AT_OPEN = 0x04,   // "MOO", "LOO"
    FORM_TYPE_AT_CLOSE = 0x08,  // "MOC", "LOC"
    FORM_TYPE_BOOK = 0x10,      // "LMT-Book"
    FORM_TYPE_FOK = 0x20,       // fill or kill
    FORM_TYPE_NDIRECT = 0x40,   // "NDirect+" limit; "MPM-Mkt" on a market order
    TRADE_ORDER_IMMEDIATE = 0x02, // byte 158: IOC or "Now"
};
// Peg flags of the form (trade record byte 388).
enum {
    PEG_MKT = 0x01, PEG_BEST = 0x02, PEG_LAST = 0x04, PEG_MID = 0x08, PEG_PRIME = 0x10,
    PEG_MIDPOINT_MATCH = 0x40,  // "MPM-"
};
// Route flags of the form; 0x01, 0x3e and 0x40 go into trade record byte 389.
enum {
    FORM_ROUTE_SENT_BITS = 0x7f,
    FORM_ROUTE_AWAY_EXT = 0x80, // an away order that carries extension values
    TRADE_ROUTE_RANDOM_RESERVE = 0x80, // byte 389: random reserve given
};
// Ticket flags of the form.
enum {
    FORM_TICKET_AWAY_CODE = 0x03,
    FORM_TICKET_LOCATE_OK = 0x04,   // the short-sale locate was affirmed
    FORM_TICKET_AWAY_FROM_WORK = 0x08,
    FORM_TICKET_MANUAL_TIME = 0x10,
    FORM_TICKET_MANUAL_TIME2 = 0x20,
    FORM_TICKET_WINDOW_BITS = 0xC0,
};
// Stage flags of the form; the order record's order flags (byte 551) carry 0x04.
enum { FORM_STAGE_STAGED = 0x04, BIG_ORDER_STAGED = 0x04, BIG_ORDER_COMPLEX = 0x10 };
// Trade record byte 241 of updates.
enum { TRADE_UPD_CANCEL_REQUESTED = 0x01 };
// Algorithm kind flags of the trade record (byte 241 when sent).
enum {
    TRADE_ALGO_HUNT = 0x02, TRADE_ALGO_VWAP = 0x04, TRADE_ALGO_TWAP = 0x08,
    TRADE_ALGO_INLINE = 0x10, TRADE_ALGO_EOD_CROSS = 0x20, TRADE_ALGO_PREOPEN_CROSS = 0x60,
};
// Away flags of the trade record (byte 359).
enum {
    TRADE_AWAY_FLAG = 0x01, TRADE_AWAY_VALUES = 0x02,
    TRADE_UPD_LIQUIDITY_GIVEN = 0x40, TRADE_UPD_LIQUIDITY_ADDED = 0x80,
};
// Placement flags (byte 390) and code flags (byte 391) of the trade record.
enum { TRADE_PLACED_SPINDREL = 0x40 };
enum { TRADE_CODE_SLOTS = 0x02, TRADE_CODE_AWAY = 0x0c, TRADE_CODE_LOCATE_OK = 0x20 };
// Account flags of the trade record (byte 402).
enum {
    TRADE_ACCT_SHORT_ALLOWED = 0x04, TRADE_ACCT_CLOSES = 0x08, TRADE_ACCT_BUY_MARKED = 0x0c,
    TRADE_ACCT_XPRESS = 0x40,
};
// Manual time flags (order record byte 535).
enum { BIG_MANUAL_TIME = 0x04, BIG_MANUAL_TIME2_UNTICKED = 0x02 };
// Algorithm time flags (order record byte 552).
enum {
    BIG_ALGO_DURATION = 0x01, BIG_ALGO_ENDS_AT_CLOSE = 0x02, BIG_ALGO_STARTS_NOW = 0x04,
    BIG_ALGO_OPTION_BITS = 0x78, BIG_ALGO_PREPARED = 0x80,
};
// E-order kind (order record byte 701).
enum { BIG_E_STOP = 1, BIG_E_TRAIL = 2 };

// Extension flags (tdOrderExtRec.dwFlags), recomputed by SetOrderExtFlags.
enum { ORDER_EXT_ALGO = 0x01, ORDER_EXT_CODE_TEXT = 0x02 };
// Option bits of the extension.
enum {
    ORDER_EXT_OPT_AWAY = 0x01, ORDER_EXT_OPT_ENDS_AT_CLOSE = 0x04, ORDER_EXT_OPT_STARTS_NOW = 0x08,
    ORDER_EXT_OPT_ALGO_BITS = 0xF0,
};
// Prepared flags of the extension.
enum { ORDER_EXT_PREP_USE = 0x01, ORDER_EXT_PREP_TIME_FLAG = 0x04, ORDER_EXT_PREP_DIALOG = 0x08 };

enum {
    TRADE_REC_BYTES = 408,
    BIG_TRADE_REC_BYTES = 800,
    ORDER_FORM_BYTES = 664,
    ORDER_EXT_BYTES = 120,
    SHORT_LOCATE_BYTES = 432,
    ALGO_ORDER_TEXT_OFFSET = 816,   // the text of tdAlgoOrderMsg; 4 zero bytes follow it
    ALGO_TEXT_TEXT_OFFSET = 116,    // the text of tdAlgoTextMsg
    BIG_CODE_SLOTS = 8,
    BIG_LIQUIDITY_OFFSET = 785,     // two bytes of liquidity code inside the linked text
};

#pragma pack(push, 1)
struct tdOrderExtRec {
    uint32_t dwFlags;           // 0: ORDER_EXT_*
    uint8_t ab4[4];             // 4
    double dAdjustedPrice;      // 8: away price, 0 for none
    uint8_t bOptionBits;        // 16: ORDER_EXT_OPT_*
    char szAwayText[8];         // 17: "<NONE>" for none
    char szExtText[11];         // 25: copied into the trade record when non-empty
    uint8_t bStrategy;          // 36: strategy letter; 0 means no algorithm time values
    uint8_t bMode;              // 37: ALGO_MODE_*
    uint8_t ab38[2];            // 38
    int32_t nStartTime;         // 40: HHMM
    uint8_t ab44[4];            // 44
    int32_t nEndTime;           // 48: HHMM, or the duration when nDurationCode is 1
    uint8_t ab52[4];            // 52
    int32_t nDurationCode;      // 56: 0 none, 1 nEndTime is the duration, else the duration
    int32_t nAlgoInt;           // 60
    uint8_t bAlgoFlag;          // 64: non-zero marks algorithm data without text
    uint8_t ab65[29];           // 65
    uint8_t bAwayCode;          // 94: low two bits go into the trade record of away orders
    uint8_t bPrepared;          // 95: ORDER_EXT_PREP_*
    const char* pszAlgoText;    // 96: key=value parameter text (the store's interned copy)
    uint8_t ab100[8];           // 100
    char szCodeText[12];        // 108: market-maker order id
};

struct tdOrderFormRec {
    char szUser[16];            // 0
    char szAccount[16];         // 16
    char szDomain[16];          // 32
    uint8_t bFeedType;          // 48
    uint8_t bClass;             // 49
    char szSymbol[20];          // 50
    uint8_t bMarket;            // 70
    uint8_t b71;                // 71
    char szRoute[8];            // 72
    int32_t nShares;            // 80
    int32_t nShares2;           // 84: display quantity (total for the swap installation types)
    float fPrice;               // 88
    float fStopPrice;           // 92: trail amount for trailing types
    uint8_t ab96[4];            // 96
    float fOffset;              // 100: discretion and peg types hold it raised by 20
    uint8_t bAccountType;       // 104
    uint8_t bAction;            // 105
    uint8_t bOrderType;         // 106
    uint8_t bTimeInForce;       // 107
    uint8_t bExtended;          // 108
    uint8_t bPrefFlag;          // 109
    char szPref[8];             // 110
    uint8_t bTypeFlags;         // 118: FORM_TYPE_*
    int8_t cPriceFormat;        // 119
    uint8_t bQuoteStatus;       // 120
    uint8_t ab121[3];           // 121
    int32_t nGtcDate;           // 124
    uint8_t bTicketMode;        // 128
    uint8_t ab129[3];           // 129
    int32_t nExtInt;            // 132
    uint8_t bPegFlags;          // 136: PEG_*
    uint8_t ab137[3];           // 137
    int32_t nOptionInt;         // 140
    uint8_t bRouteFlags;        // 144: FORM_ROUTE_*
    uint8_t ab145[19];          // 145
    uint32_t nWorkOrderId;      // 164
    int32_t nRandomShares;      // 168
    uint32_t anCodeSlots[8];    // 172: code in the low half, its kind in the third byte
    uint8_t bTicketFlags;       // 204: FORM_TICKET_*
    uint8_t ab205[3];           // 205
    double dAwayPrice;          // 208
    tdOrderExtRec Ext;          // 216: prepared by the ticket's opener
    char szReplaceOrderNo[20];  // 336: empty for a new order
    uint8_t ab356[4];           // 356
    char szLocateFirm[80];      // 360
    char szLocateContact[80];   // 440
    char szLocatePhone[56];     // 520
    char szCodeText[24];        // 576: market-maker order id given with a replace
    int32_t anTailInt[2];       // 600
    int32_t nManualTime;        // 608: seconds from now, never positive
    int32_t nManualTimeSpare;   // 612
    char szLinkedText[16];      // 616
    uint8_t bStageFlags;        // 632: FORM_STAGE_*
    uint8_t ab633[3];           // 633
    int32_t nParentNumber;      // 636: the parent order's number (non-working leaves)
    char szStageText[24];       // 640: link number of a staged order (19 characters)
};

struct tdTradeRec {
    char szUser[16];            // 0
    char szAccount[16];         // 16
    char szDomain[16];          // 32
    uint8_t bFeedType;          // 48
    uint8_t bClass;             // 49
    char szSymbol[20];          // 50
    uint8_t bMarket;            // 70
    uint8_t b71;                // 71
    char szRoute[8];            // 72
    char szSubRoute[8];         // 80
    char szOrderNo[20];         // 88
    uint32_t nParentId;         // 108: work order id
    uint32_t nShares;           // 112
    int32_t nDisplayShares;     // 116
    uint16_t wPriceFormat;      // 120
    uint8_t ab122[2];           // 122
    float fPrice;               // 124
    float fStopPrice;           // 128
    float fUnderlyingLast;      // 132
    float fOffset;              // 136
    uint8_t ab140[8];           // 140
    float fUpdatePrice;         // 148
    uint8_t bAccountType;       // 152
    uint8_t bAction;            // 153
    uint8_t bOrderKind;         // 154
    uint8_t bTimeInForce;       // 155
    uint8_t bExtended;          // 156
    uint8_t bStatus;            // 157
    uint8_t bOrderFlags;        // 158
    uint8_t bPrefFlag;          // 159
    uint8_t bStopKind;          // 160
    uint8_t b161;               // 161
    uint8_t bReplaceCount;      // 162
    union {
        struct {                        // sent
            uint8_t abSent163[42];      // 163: zero
            char szExtText[28];         // 205: the extension text
            char szAwayText[8];         // 233: the extension's away text
        };
        struct {                        // updates
            uint8_t abExec163[9];       // 163: execution number
            char szTimeText[12];        // 172: time text (11 characters)
            uint8_t abExec184[41];      // 184
            char szExecMarket[8];       // 225: executing market's id
            char szContra[8];           // 233: contra
        };
    };
    uint8_t bAlgoFlags;         // 241: TRADE_ALGO_* sent; TRADE_UPD_CANCEL_REQUESTED in updates
    uint8_t ab242[2];           // 242
    uint32_t nPendingShares;    // 244
    union {
        uint32_t nReserveShares;    // 248: random reserve shares (sent)
        uint32_t nExecutedShares;   // 248: cumulative executed shares (updates)
    };
    uint32_t nLastShares;       // 252: updates: last executed quantity
    uint32_t nCanceledShares;   // 256: updates
    int32_t nTrade260;          // 260: updates, carried for the pages
    int32_t nTrade264;          // 264
    int32_t nTrade268;          // 268
    double dAvgPrice;           // 272: updates
    double dLastExecPrice;      // 280: updates
    double dAdjustedPrice;      // 288: the extension's away price
    double dTrade296;           // 296: updates, carried for the pages
    uint8_t ab304[4];           // 304
    int32_t nTrade308;          // 308
    double dTrade312;           // 312
    uint8_t ab320[8];           // 320
    double dTrade328;           // 328
    int32_t nSequence;          // 336: the account database's execution counter
    int32_t nOptionInt;         // 340
    double dTrade344;           // 344: updates, carried for the pages
    float fTrade352;            // 352
    uint8_t bUnderKind;         // 356
    uint8_t bUnderKind2;        // 357
    uint8_t b358;               // 358
    uint8_t bAwayFlags;         // 359: TRADE_AWAY_*, TRADE_UPD_LIQUIDITY_*
    int32_t nGtcDate;           // 360
    uint8_t ab364[4];           // 364
    char szUnderlying[8];       // 368
    double dTrade376;           // 376: updates, carried for the pages
    uint8_t ab384[4];           // 384
    uint8_t bPegFlags;          // 388
    uint8_t bRouteFlags;        // 389
    uint8_t bPlaceFlags;        // 390
    uint8_t bCodeFlags;         // 391: TRADE_CODE_*
    char szFirstOrderNo[8];     // 392: session value of updates
    uint8_t ab400[2];           // 400
    uint8_t bAccountFlags;      // 402: TRADE_ACCT_*
    uint8_t b403;               // 403
    int32_t nExtInt;            // 404
};

struct tdBigTradeRec {
    tdTradeRec Trade;           // 0
    char szMmOrderId[24];       // 408
    uint8_t ab432[79];          // 432
    char szLinkOrderNo[24];     // 511
    uint8_t bManualTimeFlags;   // 535: BIG_MANUAL_TIME*
    int32_t nAlgoStart;         // 536: HHMM
    int32_t nAlgoEnd;           // 540: HHMM (1600 for "Close"), or the duration
    int32_t nAlgoInt;           // 544
    uint8_t bStrategy;          // 548
    uint8_t bAlgoMode;          // 549: ALGO_MODE_*
    uint8_t b550;               // 550
    uint8_t bBigOrderFlags;     // 551: BIG_ORDER_*
    uint8_t bAlgoTimeFlags;     // 552: BIG_ALGO_*
    uint8_t bStrategyFlags;     // 553: updates: 0x20 the strategy carries a label
    uint8_t ab554[25];          // 554
    uint8_t abCodeSlots[8][3];  // 579: kind, code low byte, code high byte, packed from slot 0
    uint8_t b603;               // 603
    uint8_t bPairFlags;         // 604: updates: 0x1 a pair or complex mark is given
    uint8_t ab605[23];          // 605
    int32_t nExtInt2;           // 628
    uint8_t ab632[28];          // 632
    uint8_t bShortExempt;       // 660: updates
    uint8_t ab661[9];           // 661
    int16_t nTorv;              // 670: 1 for "TORV" orders with algorithm values
    uint8_t ab672[29];          // 672
    uint8_t bEOrderKind;        // 701: BIG_E_*
    uint8_t ab702[22];          // 702
    int32_t nManualTime;        // 724: seconds from now, not positive
    uint8_t ab728[16];          // 728
    char szLinkedText[48];      // 744: the liquidity code of updates lies at 785
    int32_t anTailInt[2];       // 792
};

struct tdShortLocateRec {
    uint32_t nZero;             // 0
    uint32_t nType;             // 4: 535
    char szDomain[16];          // 8
    char szAccount[16];         // 24
    char szUser[16];            // 40
    uint8_t ab56[24];           // 56
    uint8_t abSymbolBlock[24];  // 80: the trade record's bytes 48-71
    uint32_t nShares;           // 104
    uint8_t ab108[4];           // 108
    char szFirm[80];            // 112
    char szContact[80];         // 192
    char szPhone[160];          // 272
};

// The head of messages 1478 and 1483; the text and its terminator follow at 816, then four zero
// bytes: 821 bytes and the text length in all.
struct tdAlgoOrderMsg {
    uint32_t n2;                // 0: 2
    uint32_t n9;                // 4: 9
    uint32_t n3;                // 8: 3
    uint16_t wRecLen;           // 12: 800
    uint16_t wTextLen;          // 14: text length with its terminator
    tdBigTradeRec Big;          // 16
};

// The head of message 536; the text without its colons follows at 116, then zero bytes to the
// end: 117 bytes and the text length in all.
struct tdAlgoTextMsg {
    uint8_t ab0[8];             // 0
    char szDomain[16];          // 8
    char szAccount[16];         // 24
    char szUser[16];            // 40
    uint8_t ab56[26];           // 56
    char szSymbol[19];          // 82
    uint8_t b101;               // 101
    uint8_t ab102[2];           // 102
    int32_t nShares;            // 104
    int32_t nTextLen;           // 108: text length before the colons are removed
    uint8_t ab112[4];           // 112
};

// The Order Details row (table "ORDDETWINTBL"), one per execution or status change.
struct DETAILREC {
    int32_t OrderNo[2];         // 0: "OrderNo": from the tenth character on, then from its start
    char OrderNoLong[20];       // 8: "OrderNoLong"
    char szSymbol[32];          // 28
    char szAction[16];          // 60
    char szType[16];            // 76
    char szPrice[16];           // 92
    int32_t Shares;             // 108
    int32_t Pending;            // 112
    int32_t LastShares;         // 116: "Executed"
    char szExePrice[16];        // 120
    char LastTime[12];          // 136
    char szStatus[16];          // 148
    int32_t Canceled;           // 164
    char szMMID[8];             // 168: "Route"
    int32_t BatchOrder;         // 176
    char User[16];              // 180
    char AccType[8];            // 196
    char szContra[8];           // 204
    char DateTime[20];          // 212
    char OverRide[4];           // 232
    char ClosingTrade[4];       // 236
    char Account[16];           // 240
    char Pref[8];               // 256
    char AddLiquidity[4];       // 264: "Add Liquidity"
    char LastStatus[4];         // 268
    int32_t Exchange;           // 272
    char TradedCurrency[8];     // 276
    char FullName[40];          // 284
    char Liquidity[4];          // 324: "Liquidity"
    char szReserved[64];        // 328
};
#pragma pack(pop)

static_assert(sizeof(void*) == 4, "the extension's text pointer is that of a 32-bit process");
static_assert(sizeof(tdOrderExtRec) == 120, "tdOrderExtRec");
static_assert(offsetof(tdOrderExtRec, dAdjustedPrice) == 8, "tdOrderExtRec.dAdjustedPrice");
static_assert(offsetof(tdOrderExtRec, bOptionBits) == 16, "tdOrderExtRec.bOptionBits");
static_assert(offsetof(tdOrderExtRec, szAwayText) == 17, "tdOrderExtRec.szAwayText");
static_assert(offsetof(tdOrderExtRec, szExtText) == 25, "tdOrderExtRec.szExtText");
static_assert(offsetof(tdOrderExtRec, bStrategy) == 36, "tdOrderExtRec.bStrategy");
static_assert(offsetof(tdOrderExtRec, bMode) == 37, "tdOrderExtRec.bMode");
static_assert(offsetof(tdOrderExtRec, nStartTime) == 40, "tdOrderExtRec.nStartTime");
static_assert(offsetof(tdOrderExtRec, nEndTime) == 48, "tdOrderExtRec.nEndTime");
static_assert(offsetof(tdOrderExtRec, nDurationCode) == 56, "tdOrderExtRec.nDurationCode");
static_assert(offsetof(tdOrderExtRec, nAlgoInt) == 60, "tdOrderExtRec.nAlgoInt");
static_assert(offsetof(tdOrderExtRec, bAlgoFlag) == 64, "tdOrderExtRec.bAlgoFlag");
static_assert(offsetof(tdOrderExtRec, bAwayCode) == 94, "tdOrderExtRec.bAwayCode");
static_assert(offsetof(tdOrderExtRec, bPrepared) == 95, "tdOrderExtRec.bPrepared");
static_assert(offsetof(tdOrderExtRec, pszAlgoText) == 96, "tdOrderExtRec.pszAlgoText");
static_assert(offsetof(tdOrderExtRec, szCodeText) == 108, "tdOrderExtRec.szCodeText");

static_assert(sizeof(tdOrderFormRec) == 664, "tdOrderFormRec");
static_assert(offsetof(tdOrderFormRec, szRoute) == 72, "tdOrderFormRec.szRoute");
static_assert(offsetof(tdOrderFormRec, nShares) == 80, "tdOrderFormRec.nShares");
static_assert(offsetof(tdOrderFormRec, fPrice) == 88, "tdOrderFormRec.fPrice");
static_assert(offsetof(tdOrderFormRec, fOffset) == 100, "tdOrderFormRec.fOffset");
static_assert(offsetof(tdOrderFormRec, bAccountType) == 104, "tdOrderFormRec.bAccountType");
static_assert(offsetof(tdOrderFormRec, szPref) == 110, "tdOrderFormRec.szPref");
static_assert(offsetof(tdOrderFormRec, bTypeFlags) == 118, "tdOrderFormRec.bTypeFlags");
static_assert(offsetof(tdOrderFormRec, nGtcDate) == 124, "tdOrderFormRec.nGtcDate");
static_assert(offsetof(tdOrderFormRec, bTicketMode) == 128, "tdOrderFormRec.bTicketMode");
static_assert(offsetof(tdOrderFormRec, nExtInt) == 132, "tdOrderFormRec.nExtInt");
static_assert(offsetof(tdOrderFormRec, bPegFlags) == 136, "tdOrderFormRec.bPegFlags");
static_assert(offsetof(tdOrderFormRec, nOptionInt) == 140, "tdOrderFormRec.nOptionInt");
static_assert(offsetof(tdOrderFormRec, bRouteFlags) == 144, "tdOrderFormRec.bRouteFlags");
static_assert(offsetof(tdOrderFormRec, nWorkOrderId) == 164, "tdOrderFormRec.nWorkOrderId");
static_assert(offsetof(tdOrderFormRec, nRandomShares) == 168, "tdOrderFormRec.nRandomShares");
static_assert(offsetof(tdOrderFormRec, anCodeSlots) == 172, "tdOrderFormRec.anCodeSlots");
static_assert(offsetof(tdOrderFormRec, bTicketFlags) == 204, "tdOrderFormRec.bTicketFlags");
static_assert(offsetof(tdOrderFormRec, dAwayPrice) == 208, "tdOrderFormRec.dAwayPrice");
static_assert(offsetof(tdOrderFormRec, Ext) == 216, "tdOrderFormRec.Ext");
static_assert(offsetof(tdOrderFormRec, szReplaceOrderNo) == 336, "tdOrderFormRec.szReplaceOrderNo");
static_assert(offsetof(tdOrderFormRec, szLocateFirm) == 360, "tdOrderFormRec.szLocateFirm");
static_assert(offsetof(tdOrderFormRec, szLocateContact) == 440, "tdOrderFormRec.szLocateContact");
static_assert(offsetof(tdOrderFormRec, szLocatePhone) == 520, "tdOrderFormRec.szLocatePhone");
static_assert(offsetof(tdOrderFormRec, szCodeText) == 576, "tdOrderFormRec.szCodeText");
static_assert(offsetof(tdOrderFormRec, anTailInt) == 600, "tdOrderFormRec.anTailInt");
static_assert(offsetof(tdOrderFormRec, nManualTime) == 608, "tdOrderFormRec.nManualTime");
static_assert(offsetof(tdOrderFormRec, szLinkedText) == 616, "tdOrderFormRec.szLinkedText");
static_assert(offsetof(tdOrderFormRec, bStageFlags) == 632, "tdOrderFormRec.bStageFlags");
static_assert(offsetof(tdOrderFormRec, szStageText) == 640, "tdOrderFormRec.szStageText");
static_assert(offsetof(tdOrderFormRec, nParentNumber) == 636, "tdOrderFormRec.nParentNumber");

static_assert(sizeof(tdTradeRec) == 408, "tdTradeRec");
static_assert(offsetof(tdTradeRec, szAccount) == 16, "tdTradeRec.szAccount");
static_assert(offsetof(tdTradeRec, szSymbol) == 50, "tdTradeRec.szSymbol");
static_assert(offsetof(tdTradeRec, szRoute) == 72, "tdTradeRec.szRoute");
static_assert(offsetof(tdTradeRec, szOrderNo) == 88, "tdTradeRec.szOrderNo");
static_assert(offsetof(tdTradeRec, nParentId) == 108, "tdTradeRec.nParentId");
static_assert(offsetof(tdTradeRec, nTrade260) == 260, "tdTradeRec.nTrade260");
static_assert(offsetof(tdTradeRec, nTrade264) == 264, "tdTradeRec.nTrade264");
static_assert(offsetof(tdTradeRec, nTrade268) == 268, "tdTradeRec.nTrade268");
static_assert(offsetof(tdTradeRec, dTrade296) == 296, "tdTradeRec.dTrade296");
static_assert(offsetof(tdTradeRec, nTrade308) == 308, "tdTradeRec.nTrade308");
static_assert(offsetof(tdTradeRec, dTrade312) == 312, "tdTradeRec.dTrade312");
static_assert(offsetof(tdTradeRec, dTrade328) == 328, "tdTradeRec.dTrade328");
static_assert(offsetof(tdTradeRec, dTrade344) == 344, "tdTradeRec.dTrade344");
static_assert(offsetof(tdTradeRec, fTrade352) == 352, "tdTradeRec.fTrade352");
static_assert(offsetof(tdTradeRec, dTrade376) == 376, "tdTradeRec.dTrade376");
static_assert(offsetof(tdBigTradeRec, bPairFlags) == 604, "tdBigTradeRec.bPairFlags");
static_assert(offsetof(tdTradeRec, wPriceFormat) == 120, "tdTradeRec.wPriceFormat");
static_assert(offsetof(tdTradeRec, fPrice) == 124, "tdTradeRec.fPrice");
static_assert(offsetof(tdTradeRec, fUpdatePrice) == 148, "tdTradeRec.fUpdatePrice");
static_assert(offsetof(tdTradeRec, bAccountType) == 152, "tdTradeRec.bAccountType");
static_assert(offsetof(tdTradeRec, bStatus) == 157, "tdTradeRec.bStatus");
static_assert(offsetof(tdTradeRec, bReplaceCount) == 162, "tdTradeRec.bReplaceCount");
static_assert(offsetof(tdTradeRec, abSent163) == 163, "tdTradeRec.abSent163");
static_assert(offsetof(tdTradeRec, szExtText) == 205, "tdTradeRec.szExtText");
static_assert(offsetof(tdTradeRec, szAwayText) == 233, "tdTradeRec.szAwayText");
static_assert(offsetof(tdTradeRec, abExec163) == 163, "tdTradeRec.abExec163");
static_assert(offsetof(tdTradeRec, szTimeText) == 172, "tdTradeRec.szTimeText");
static_assert(offsetof(tdTradeRec, szExecMarket) == 225, "tdTradeRec.szExecMarket");
static_assert(offsetof(tdTradeRec, szContra) == 233, "tdTradeRec.szContra");
static_assert(offsetof(tdTradeRec, bAlgoFlags) == 241, "tdTradeRec.bAlgoFlags");
static_assert(offsetof(tdTradeRec, nPendingShares) == 244, "tdTradeRec.nPendingShares");
static_assert(offsetof(tdTradeRec, nReserveShares) == 248, "tdTradeRec.nReserveShares");
static_assert(offsetof(tdTradeRec, nExecutedShares) == 248, "tdTradeRec.nExecutedShares");
static_assert(offsetof(tdTradeRec, nLastShares) == 252, "tdTradeRec.nLastShares");
static_assert(offsetof(tdTradeRec, nCanceledShares) == 256, "tdTradeRec.nCanceledShares");
static_assert(offsetof(tdTradeRec, dAvgPrice) == 272, "tdTradeRec.dAvgPrice");
static_assert(offsetof(tdTradeRec, dLastExecPrice) == 280, "tdTradeRec.dLastExecPrice");
static_assert(offsetof(tdTradeRec, dAdjustedPrice) == 288, "tdTradeRec.dAdjustedPrice");
static_assert(offsetof(tdTradeRec, nSequence) == 336, "tdTradeRec.nSequence");
static_assert(offsetof(tdTradeRec, nOptionInt) == 340, "tdTradeRec.nOptionInt");
static_assert(offsetof(tdTradeRec, bUnderKind) == 356, "tdTradeRec.bUnderKind");
static_assert(offsetof(tdTradeRec, bAwayFlags) == 359, "tdTradeRec.bAwayFlags");
static_assert(offsetof(tdTradeRec, nGtcDate) == 360, "tdTradeRec.nGtcDate");
static_assert(offsetof(tdTradeRec, szUnderlying) == 368, "tdTradeRec.szUnderlying");
static_assert(offsetof(tdTradeRec, bPegFlags) == 388, "tdTradeRec.bPegFlags");
static_assert(offsetof(tdTradeRec, bRouteFlags) == 389, "tdTradeRec.bRouteFlags");
static_assert(offsetof(tdTradeRec, bPlaceFlags) == 390, "tdTradeRec.bPlaceFlags");
static_assert(offsetof(tdTradeRec, bCodeFlags) == 391, "tdTradeRec.bCodeFlags");
static_assert(offsetof(tdTradeRec, szFirstOrderNo) == 392, "tdTradeRec.szFirstOrderNo");
static_assert(offsetof(tdTradeRec, bAccountFlags) == 402, "tdTradeRec.bAccountFlags");
static_assert(offsetof(tdTradeRec, nExtInt) == 404, "tdTradeRec.nExtInt");

static_assert(sizeof(tdBigTradeRec) == 800, "tdBigTradeRec");
static_assert(offsetof(tdBigTradeRec, szMmOrderId) == 408, "tdBigTradeRec.szMmOrderId");
static_assert(offsetof(tdBigTradeRec, szLinkOrderNo) == 511, "tdBigTradeRec.szLinkOrderNo");
static_assert(offsetof(tdBigTradeRec, bManualTimeFlags) == 535, "tdBigTradeRec.bManualTimeFlags");
static_assert(offsetof(tdBigTradeRec, nAlgoStart) == 536, "tdBigTradeRec.nAlgoStart");
static_assert(offsetof(tdBigTradeRec, nAlgoEnd) == 540, "tdBigTradeRec.nAlgoEnd");
static_assert(offsetof(tdBigTradeRec, nAlgoInt) == 544, "tdBigTradeRec.nAlgoInt");
static_assert(offsetof(tdBigTradeRec, bStrategy) == 548, "tdBigTradeRec.bStrategy");
static_assert(offsetof(tdBigTradeRec, bAlgoMode) == 549, "tdBigTradeRec.bAlgoMode");
static_assert(offsetof(tdBigTradeRec, bBigOrderFlags) == 551, "tdBigTradeRec.bBigOrderFlags");
static_assert(offsetof(tdBigTradeRec, bAlgoTimeFlags) == 552, "tdBigTradeRec.bAlgoTimeFlags");
static_assert(offsetof(tdBigTradeRec, abCodeSlots) == 579, "tdBigTradeRec.abCodeSlots");
static_assert(offsetof(tdBigTradeRec, nExtInt2) == 628, "tdBigTradeRec.nExtInt2");
static_assert(offsetof(tdBigTradeRec, bShortExempt) == 660, "tdBigTradeRec.bShortExempt");
static_assert(offsetof(tdBigTradeRec, nTorv) == 670, "tdBigTradeRec.nTorv");
static_assert(offsetof(tdBigTradeRec, bEOrderKind) == 701, "tdBigTradeRec.bEOrderKind");
static_assert(offsetof(tdBigTradeRec, nManualTime) == 724, "tdBigTradeRec.nManualTime");
static_assert(offsetof(tdBigTradeRec, szLinkedText) == 744, "tdBigTradeRec.szLinkedText");
static_assert(offsetof(tdBigTradeRec, anTailInt) == 792, "tdBigTradeRec.anTailInt");
static_assert(BIG_LIQUIDITY_OFFSET >= 744 && BIG_LIQUIDITY_OFFSET + 2 <= 792,
              "the liquidity code lies in the linked text");

static_assert(sizeof(tdShortLocateRec) == 432, "tdShortLocateRec");
static_assert(offsetof(tdShortLocateRec, szDomain) == 8, "tdShortLocateRec.szDomain");
static_assert(offsetof(tdShortLocateRec, szAccount) == 24, "tdShortLocateRec.szAccount");
static_assert(offsetof(tdShortLocateRec, szUser) == 40, "tdShortLocateRec.szUser");
static_assert(offsetof(tdShortLocateRec, abSymbolBlock) == 80, "tdShortLocateRec.abSymbolBlock");
static_assert(offsetof(tdShortLocateRec, nShares) == 104, "tdShortLocateRec.nShares");
static_assert(offsetof(tdShortLocateRec, szFirm) == 112, "tdShortLocateRec.szFirm");
static_assert(offsetof(tdShortLocateRec, szContact) == 192, "tdShortLocateRec.szContact");
static_assert(offsetof(tdShortLocateRec, szPhone) == 272, "tdShortLocateRec.szPhone");

static_assert(sizeof(tdAlgoOrderMsg) == ALGO_ORDER_TEXT_OFFSET, "tdAlgoOrderMsg");
static_assert(offsetof(tdAlgoOrderMsg, wRecLen) == 12, "tdAlgoOrderMsg.wRecLen");
static_assert(offsetof(tdAlgoOrderMsg, wTextLen) == 14, "tdAlgoOrderMsg.wTextLen");
static_assert(offsetof(tdAlgoOrderMsg, Big) == 16, "tdAlgoOrderMsg.Big");
static_assert(sizeof(tdAlgoTextMsg) == ALGO_TEXT_TEXT_OFFSET, "tdAlgoTextMsg");
static_assert(offsetof(tdAlgoTextMsg, szDomain) == 8, "tdAlgoTextMsg.szDomain");
static_assert(offsetof(tdAlgoTextMsg, szAccount) == 24, "tdAlgoTextMsg.szAccount");
static_assert(offsetof(tdAlgoTextMsg, szUser) == 40, "tdAlgoTextMsg.szUser");
static_assert(offsetof(tdAlgoTextMsg, szSymbol) == 82, "tdAlgoTextMsg.szSymbol");
static_assert(offsetof(tdAlgoTextMsg, nShares) == 104, "tdAlgoTextMsg.nShares");
static_assert(offsetof(tdAlgoTextMsg, nTextLen) == 108, "tdAlgoTextMsg.nTextLen");

static_assert(sizeof(DETAILREC) == 392, "DETAILREC");
static_assert(offsetof(DETAILREC, OrderNoLong) == 8, "DETAILREC.OrderNoLong");
static_assert(offsetof(DETAILREC, szSymbol) == 28, "DETAILREC.szSymbol");
static_assert(offsetof(DETAILREC, szAction) == 60, "DETAILREC.szAction");
static_assert(offsetof(DETAILREC, szType) == 76, "DETAILREC.szType");
static_assert(offsetof(DETAILREC, szPrice) == 92, "DETAILREC.szPrice");
static_assert(offsetof(DETAILREC, Shares) == 108, "DETAILREC.Shares");
static_assert(offsetof(DETAILREC, LastShares) == 116, "DETAILREC.LastShares");
static_assert(offsetof(DETAILREC, szExePrice) == 120, "DETAILREC.szExePrice");
static_assert(offsetof(DETAILREC, LastTime) == 136, "DETAILREC.LastTime");
static_assert(offsetof(DETAILREC, szStatus) == 148, "DETAILREC.szStatus");
static_assert(offsetof(DETAILREC, Canceled) == 164, "DETAILREC.Canceled");
static_assert(offsetof(DETAILREC, szMMID) == 168, "DETAILREC.szMMID");
static_assert(offsetof(DETAILREC, BatchOrder) == 176, "DETAILREC.BatchOrder");
static_assert(offsetof(DETAILREC, User) == 180, "DETAILREC.User");
static_assert(offsetof(DETAILREC, AccType) == 196, "DETAILREC.AccType");
static_assert(offsetof(DETAILREC, szContra) == 204, "DETAILREC.szContra");
static_assert(offsetof(DETAILREC, DateTime) == 212, "DETAILREC.DateTime");
static_assert(offsetof(DETAILREC, OverRide) == 232, "DETAILREC.OverRide");
static_assert(offsetof(DETAILREC, ClosingTrade) == 236, "DETAILREC.ClosingTrade");
static_assert(offsetof(DETAILREC, Account) == 240, "DETAILREC.Account");
static_assert(offsetof(DETAILREC, Pref) == 256, "DETAILREC.Pref");
static_assert(offsetof(DETAILREC, AddLiquidity) == 264, "DETAILREC.AddLiquidity");
static_assert(offsetof(DETAILREC, LastStatus) == 268, "DETAILREC.LastStatus");
static_assert(offsetof(DETAILREC, Exchange) == 272, "DETAILREC.Exchange");
static_assert(offsetof(DETAILREC, TradedCurrency) == 276, "DETAILREC.TradedCurrency");
static_assert(offsetof(DETAILREC, FullName) == 284, "DETAILREC.FullName");
static_assert(offsetof(DETAILREC, Liquidity) == 324, "DETAILREC.Liquidity");
static_assert(offsetof(DETAILREC, szReserved) == 328, "DETAILREC.szReserved");

#endif
