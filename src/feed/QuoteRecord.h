// The per-symbol records of the feed: the 808-byte quote record and the 920-byte extended
// record, kept in parallel arrays indexed by symbol index (1 onwards; 0 means none).
// Dependency rule: the C runtime only. Every reader uses the field names; the offsets asserted
// here are the layout the program settles on, not a contract with any file or peer.
#ifndef KD_FEED_QUOTERECORD_H
#define KD_FEED_QUOTERECORD_H

#include <stddef.h>
#include <stdint.h>

// The layouts asserted below hold for the program's 4-byte pointers; a record with a pointer in it
// is only asserted there (a host-native benchmark build has 8-byte pointers).
#ifndef KD_POINTERS_4
#define KD_POINTERS_4 (UINTPTR_MAX == 0xFFFFFFFFu)
#endif

struct RecordArray;

// Broken-down time of the last trade, in the order of the C library's tm. Unlike tm, the year
// field holds the full year (2011), and the day-of-year slot is used as the routines say.
struct tdTradeTime {
    int32_t tm_sec;
    int32_t tm_min;
    int32_t tm_hour;
    int32_t tm_mday;
    int32_t tm_mon;  // 0 to 11
    int32_t tm_year; // full year
    int32_t tm_wday;
    int32_t tm_yday;
    int32_t tm_isdst;
};
static_assert(sizeof(tdTradeTime) == 36, "tdTradeTime");

// Display format flag: show zero prices.
enum { CW_SHOW_ZERO = 0x8000 };

// Product kinds of tdQExtRec.eProductType.
enum eProductKind {
    PRODUCTTYPE_UNKNOWN = 0,
    PRODUCTTYPE_EQUITY = 1,
    PRODUCTTYPE_OPTION = 2,
    PRODUCTTYPE_FUTURE = 3,
    PRODUCTTYPE_FUTURESPREAD = 4,
    PRODUCTTYPE_OPTIONSPREAD = 5,
    PRODUCTTYPE_OPTIONFUTURE = 6,
    PRODUCTTYPE_BASKET = 7,
    PRODUCTTYPE_PSEUDO = 8,
    PRODUCTTYPE_OPTIONROOT = 9
};

// Bits of tdQBufRec.cSymFlags.
enum {
    SYMF_RECALC = 0x01,      // composite to recalculate
    SYMF_HISTORY = 0x02,     // history arrived on the download's first stream
    SYMF_HISTORY2 = 0x04,    // history arrived on the download's second stream
    SYMF_LOCAL = 0x08,       // local symbol, never requested from the feed; survives a reset
    SYMF_BUYER_BEWARE = 0x20, // buyer beware: message 126's byte at 130 is Y
    SYMF_POSITION_GUARD = 0x80 // set while the position sums notify the symbol's subscribers
};

// Bits of tdQBufRec.cSymState and cOptionDataDone.
enum {
    SYMS_DESCRIBING = 0x02,  // set while a description notifies the subscribers
    SYMS_DESCRIBED = 0x04,   // a description arrived
    SYMS_WANT_DATA1 = 0x40,  // option data block 1 requested
    SYMS_WANT_DATA2 = 0x80   // option data block 2 requested
};
enum { OPTD_DATA1 = 0x01, OPTD_DATA2 = 0x02 }; // blocks loaded

// Level 2 book states of tdQBufRec.cBookState.
enum { BOOK_NONE = 0, BOOK_REQUESTED = 1, BOOK_RECEIVING = 2, BOOK_COMPLETE = 3, BOOK_STALE = 4 };

// Registration states of tdQBufRec.nRegState.
enum { REG_ACTIVE = 0, REG_DROPPED = 1, REG_RELEASED = 2 };

enum {
    QBUF_SYMBOL_CHARS = 24, // szSymbol, the terminating zero included
    QBUF_NAME_CHARS = 24,   // Name1
    QBUF_XCHANGE_CHARS = 32 // an exchange name of up to 31 characters
};

// The trader's position in a symbol, as the quote page rows show it.
struct tdQuotePosition {
    int32_t nShares;
    float fEntryPrice;
    float fGain;
    float fDayChange;
    float fValue;
    float fCost;
};
static_assert(sizeof(tdQuotePosition) == 24, "tdQuotePosition");

// The symbol's order imbalance (its side and type are tdQBufRec.cImbalanceSide, cImbalanceType).
struct tdQuoteImbalance {
    float fRefPrice;
    int32_t nSize;
    int32_t nPaired;
    int32_t nTime;                 // hhmmss
};
static_assert(sizeof(tdQuoteImbalance) == 16, "tdQuoteImbalance");

enum { QBUF_ALT_FUND_CHARS = 20 }; // 19 characters and the zero

struct tdQBufRec {
    int32_t nRegSequence;          // registration sequence number (counts down)
    float fUnitValue;              // unit value of a contract (message 127)
    float fLast;
    float fBid;
    float fAsk;
    float fBidsize;
    float fAsksize;
    float fPrev;
    float fLow;
    float fHigh;
    float fOpen;
    int32_t nSymbolLen;
    char szSymbol[QBUF_SYMBOL_CHARS];
    float fRegionBidSize;
    float fRegionAskSize;
    double dCvol;
    double dSnapVol;
    float fCoi;
    float fToi;
    float fVwapSizexLast;
    float fVwapSizeTotal;
    char cCondFlag;                // space or R
    tdTradeTime t1;
    char Name1[QBUF_NAME_CHARS];   // the symbol text, or "<Close>"
    int32_t play;
    uint32_t uiFormat;
    float fMultiplier;
    int32_t iType;
    int32_t cDate;                 // trade date as a day number
    float fLastsize;
    char cTickMark;
    char cTickInd;
    char XChange[QBUF_XCHANGE_CHARS];
    int32_t lSymbolId;
    char cExchange;                // market group: a feed record type
    char cRegion;
    char cMDXQuoteCon;
    char cAlert;
    char cUpdate;
    char cFormat;
    char cPriceCode;
    char cOptionMark;
    char cSalesCondition;
    char cLastRegion;
    char cBidRegion;
    char cAskRegion;
    double dPrevVol;
    float fTagD;
    char szMarketCode[4];
    float fNetChange;
    float fSettlePrice;
    float fCloseCopy;              // closing price kept by the day's close
    float fPrevLast;
    uint8_t cTradeTime[4];         // 0, seconds, minutes, hours
    float fTagPSize;
    float fTagXSize;
    float fTagQPrice;
    float fTagRPrice;
    float fFormTPrice;
    float fFormTSize;
    float fLastNotified;
    int32_t bBidChanged;
    int32_t bAskChanged;
    int32_t bPrevCloseCross;
    int32_t bLastChanged;
    int32_t bHistoryRequested;
    uint8_t cBookState;
    int32_t bSvrAck;
    float fPrevBid;
    float fPrevAsk;
    float fFormTVolume;
    float fLastRegular;
    char cTick;
    float fFlagPrice2;
    float fFlagPrice1;
    float fSimClose;
    float fPrevSimClose;
    uint8_t cNoteA;
    uint8_t cNoteB;
    char szNote[24];
    int32_t bHasDescription;
    int32_t nRequestState;
    int32_t nNextActive;           // registered-symbol list link; 0 off the list
    int16_t bNewHigh;
    int16_t bNewLow;
    char Expressbid;
    char Expressask;
    char OrderInbalance;
    char IIndication;
    int32_t nTickHistory;          // two bits per trade
    int32_t nDayStamp;
    char szDescription2[36];
    char ListingEx;
    int32_t nLinkedSymbol;
    int32_t nSelfIndex;
    uint8_t cSymState;
    uint8_t cOptionDataDone;
    char cCodeText[8];
    char cExt97;
    char cShortCode[4];            // [1] is the q letter, [2] the r letter
    int32_t nLinkedIndex;
    uint8_t cSymFlags;
    int32_t nBasketSlot;           // basket definition slot
    int32_t nWatchHead;
    int32_t nWatchCount;
    int32_t nReRegWord1;           // the two words cleared when a known symbol registers again
    int32_t nReRegWord2;
    RecordArray* pBidBook;
    RecordArray* pAskBook;
    RecordArray* pTradeBook;
    const char* hSymbol;
    const char* hText1;
    const char* hText2;
    void* pChainList;
    int32_t nSeriesWatchHead;
    uint8_t cChainState;
    uint8_t cChainState2;
    void* pRootList;
    int32_t nFlagNumber;
    float fExt21;
    int32_t lExt22;
    int32_t lExt24;
    uint8_t cExt22Kind;
    int8_t cExt25;
    int32_t lExt22Time;
    uint8_t bSubscribed;
    uint8_t cFlagsAsked;           // message 588's once-only marker for request bits 6
    uint16_t nRegState;            // REG_*
    uint16_t nSweepMark;           // set by the sweep on its first pass over an unwatched symbol
    float fRegionPBid;
    float fRegionPAsk;
    float fRegionPBidSize;
    float fRegionPAskSize;
    float fPrevRegionPBid;
    float fPrevRegionPAsk;
    int32_t lExt61;
    int32_t lExt62;
    int32_t nOptionSlot;
    void* pOptionData1;
    void* pOptionData2;
    char* pBlob1;
    char* pBlob2;
    uint8_t cRegionFlag;
    void* pLegList;
    void* pIntradayBars;           // the symbol's intraday bar array (history store)
    float fChainParam;             // message 57 (20.0 when the server gives none)
    // An option root's values (message 71, kind 3), by their offsets in the message.
    int32_t nRootValue100;
    int32_t nRootValue119;
    uint8_t cRootByte104;
    uint8_t cRootByte36;
    uint8_t cRootByte109;
    char szRootText32[4];          // 3 characters
    char szRootText111[8];         // 7 characters
    char szRootText127[32];        // 31 characters
    uint8_t abPad727;
    float fDelta;                  // an option's delta ("DELTA" of the quote keys)
    void* pFormulaTable;           // the symbol's formula variable table, null when none
    uint8_t cInvalidChartReported; // the history download reported bad data once (for the run)
    uint8_t cTosRequested;         // a time-and-sales series was asked of the server
    uint8_t cImbalanceSide;        // 1 buy, 2 sell, else none
    uint8_t cImbalanceType;        // 0 to 12 (opening, closing and regulatory imbalances)
    tdQuotePosition position;      // the trader's position (the portfolio writes it)
    tdQuoteImbalance imbalance;
    int32_t nRedirectIndex;        // with bRedirect: the record whose quote is shown instead
    char szAltFundSymbol[QBUF_ALT_FUND_CHARS]; // the symbol fundamental data is asked under
    uint8_t bRedirect;
    uint8_t cMiniChartAsked;       // mini-chart history asked for: bit 0 daily, bit 1 intraday
    uint8_t abSpare[2];
};

#if KD_POINTERS_4
static_assert(sizeof(tdQBufRec) == 808, "tdQBufRec is 808 bytes");
static_assert(offsetof(tdQBufRec, fLast) == 8, "fLast");
static_assert(offsetof(tdQBufRec, fBid) == 12, "fBid");
static_assert(offsetof(tdQBufRec, fOpen) == 40, "fOpen");
static_assert(offsetof(tdQBufRec, szSymbol) == 48, "szSymbol");
static_assert(offsetof(tdQBufRec, dCvol) == 80, "dCvol");
static_assert(offsetof(tdQBufRec, cCondFlag) == 112, "cCondFlag");
static_assert(offsetof(tdQBufRec, t1) == 116, "t1");
static_assert(offsetof(tdQBufRec, Name1) == 152, "Name1");
static_assert(offsetof(tdQBufRec, uiFormat) == 180, "uiFormat");
static_assert(offsetof(tdQBufRec, cDate) == 192, "cDate");
static_assert(offsetof(tdQBufRec, XChange) == 202, "XChange");
static_assert(offsetof(tdQBufRec, cExchange) == 240, "cExchange");
static_assert(offsetof(tdQBufRec, dPrevVol) == 256, "dPrevVol");
static_assert(offsetof(tdQBufRec, cTradeTime) == 288, "cTradeTime");
static_assert(offsetof(tdQBufRec, cBookState) == 340, "cBookState");
static_assert(offsetof(tdQBufRec, nNextActive) == 420, "nNextActive");
static_assert(offsetof(tdQBufRec, cSymFlags) == 508, "cSymFlags");
static_assert(offsetof(tdQBufRec, nWatchHead) == 516, "nWatchHead");
static_assert(offsetof(tdQBufRec, pBidBook) == 532, "pBidBook");
static_assert(offsetof(tdQBufRec, bSubscribed) == 596, "bSubscribed");
static_assert(offsetof(tdQBufRec, nRegState) == 598, "nRegState");
static_assert(offsetof(tdQBufRec, cRegionFlag) == 656, "cRegionFlag");
static_assert(offsetof(tdQBufRec, pIntradayBars) == 664, "pIntradayBars");
static_assert(offsetof(tdQBufRec, fDelta) == 728, "fDelta");
static_assert(offsetof(tdQBufRec, pFormulaTable) == 732, "pFormulaTable");
static_assert(offsetof(tdQBufRec, cInvalidChartReported) == 736, "cInvalidChartReported");
static_assert(offsetof(tdQBufRec, cTosRequested) == 737, "cTosRequested");
static_assert(offsetof(tdQBufRec, cImbalanceSide) == 738, "cImbalanceSide");
static_assert(offsetof(tdQBufRec, cImbalanceType) == 739, "cImbalanceType");
static_assert(offsetof(tdQBufRec, position) == 740, "position");
static_assert(offsetof(tdQBufRec, imbalance) == 764, "imbalance");
static_assert(offsetof(tdQBufRec, nRedirectIndex) == 780, "nRedirectIndex");
static_assert(offsetof(tdQBufRec, szAltFundSymbol) == 784, "szAltFundSymbol");
static_assert(offsetof(tdQBufRec, bRedirect) == 804, "bRedirect");
static_assert(offsetof(tdQBufRec, cMiniChartAsked) == 805, "cMiniChartAsked");
#endif

// One leg of a composite symbol (message 127).
struct tdQExtLeg {
    char szName[20]; // 19 characters and the zero
    int32_t nValue;
};
static_assert(sizeof(tdQExtLeg) == 24, "tdQExtLeg");

// The fundamental record that message 86's fields fill, one slot per code character (the
// feed's code table says where). Its first 200 bytes and its bytes 264 to 511 are copied as
// they are into the extended record, where the quote keys and formula variables read the
// fields named here.
struct tdFundBlock1 {
    float fEps1, fEps2, fEps3, fEps4; // codes a, b, c, d
    float fRev1, fRev2, fRev3, fRev4; // codes e, f, g, h
    float fYield;                     // code i
    float fYieldEstimate;             // code j
    float fGrowthRate;                // code B
    float fAssets;                    // code C
    float fLiabilities;               // code E
    uint32_t nAvgDailyVolume;         // code 4
    uint32_t nDivDate;                // code .
    float fDivLastAmount;             // code k, its number
    int32_t nDivLastDate;             // code k, its date as a day number
    uint8_t abCodeSlots[128];         // slots of codes that no key reads
    uint8_t abSpare[4];
};
static_assert(sizeof(tdFundBlock1) == 200, "tdFundBlock1");
static_assert(offsetof(tdFundBlock1, fYield) == 32, "tdFundBlock1.fYield");
static_assert(offsetof(tdFundBlock1, nAvgDailyVolume) == 52, "tdFundBlock1.nAvgDailyVolume");
static_assert(offsetof(tdFundBlock1, fDivLastAmount) == 60, "tdFundBlock1.fDivLastAmount");
static_assert(offsetof(tdFundBlock1, abCodeSlots) == 68, "tdFundBlock1.abCodeSlots");
struct tdFundBlock2 {
    uint8_t abCodeSlots[224];         // the value pairs and two texts
    uint8_t abSpare[24];
};
static_assert(sizeof(tdFundBlock2) == 248, "tdFundBlock2");
struct tdFundRecord {
    tdFundBlock1 block1;
    uint8_t abMiddle[64];             // texts of codes 9 and :, not copied
    tdFundBlock2 block2;
};
static_assert(sizeof(tdFundRecord) == 512, "tdFundRecord");
static_assert(offsetof(tdFundRecord, abMiddle) == 200, "tdFundRecord.abMiddle");
static_assert(offsetof(tdFundRecord, block2) == 264, "tdFundRecord.block2");

struct tdQExtRec {
    int32_t nSeeded;               // 1 once the slot was prepared (history seed)
    int32_t nExpiration;           // option expiration, yyyymmdd
    float fOptionStrike;           // an option's strike (from its chain series), 0 when none
    char cPutCall;                 // an option's right from its chain series: 'C', 'P' or 0
    uint8_t abSpare13[3];
    int32_t nUnderlyingIndex;      // an option's underlying symbol (its chain's owner), 0 when none
    uint8_t abSpare0[16];
    char szCompanyName[40];        // description (message 82 or the fundamentals of 86)
    float fBeta;
    float f52WeekHigh;
    float f52WeekLow;
    uint32_t nSharesOut;           // whole shares ("SHARESOUT" reads 32 unsigned bits)
    uint8_t abSpare92[4];
    int32_t nExDivDate;
    float fExDivAmount;
    float fFundValue;              // the value of fundamental code '='
    char szFundText1[12];          // fundamental code '>' (4 characters)
    float fEps;
    char szFundText2[12];          // fundamental code ':'
    tdFundBlock1 fund1;            // fundamental record bytes 0 to 199
    tdFundBlock2 fund2;            // fundamental record bytes 264 to 511
    uint8_t abSpare1[88];
    int32_t nContractSize;
    int32_t eProductType;          // eProductKind
    uint8_t bAllowAnyPrice;
    uint8_t bAllowAnyDecimal;
    double dModel1;                // option model values (message 127)
    double dModel2;
    double dModel3;
    double dModel4;
    int32_t nLegs;                 // at most 8
    tdQExtLeg legs[8];
    char cTickRule;                // option price class letter 'A', 'Y' or 'N'
    uint8_t cRootByte139;          // an option root's byte 139 (message 71)
};

static_assert(sizeof(tdQExtRec) == 920, "tdQExtRec is 920 bytes");
static_assert(offsetof(tdQExtRec, fOptionStrike) == 8, "fOptionStrike");
static_assert(offsetof(tdQExtRec, cPutCall) == 12, "cPutCall");
static_assert(offsetof(tdQExtRec, nUnderlyingIndex) == 16, "nUnderlyingIndex");
static_assert(offsetof(tdQExtRec, szCompanyName) == 36, "szCompanyName");
static_assert(offsetof(tdQExtRec, fBeta) == 76, "fBeta");
static_assert(offsetof(tdQExtRec, nSharesOut) == 88, "nSharesOut");
static_assert(offsetof(tdQExtRec, nExDivDate) == 96, "nExDivDate");
static_assert(offsetof(tdQExtRec, fEps) == 120, "fEps");
static_assert(offsetof(tdQExtRec, fund1) == 136, "fund1");
static_assert(offsetof(tdQExtRec, fund2) == 336, "fund2");
static_assert(offsetof(tdQExtRec, nContractSize) == 672, "nContractSize");
static_assert(offsetof(tdQExtRec, eProductType) == 676, "eProductType");
static_assert(offsetof(tdQExtRec, bAllowAnyPrice) == 680, "bAllowAnyPrice");
static_assert(offsetof(tdQExtRec, bAllowAnyDecimal) == 681, "bAllowAnyDecimal");
static_assert(offsetof(tdQExtRec, dModel1) == 688, "dModel1");
static_assert(offsetof(tdQExtRec, dModel2) == 696, "dModel2");
static_assert(offsetof(tdQExtRec, dModel3) == 704, "dModel3");
static_assert(offsetof(tdQExtRec, nLegs) == 720, "nLegs");
static_assert(offsetof(tdQExtRec, legs) == 724, "legs");
static_assert(offsetof(tdQExtRec, cTickRule) == 916, "cTickRule");

// A node of the symbol tree; node n holds the symbol of index n - 1.
struct tdSymbolNode {
    uint8_t bRed;
    int32_t nLeft;
    int32_t nRight;
    int32_t nKey;
    char szName[32]; // 31 characters and the zero
};
static_assert(sizeof(tdSymbolNode) == 48, "tdSymbolNode");

enum { SYMBOL_NAME_CHARS = 31, CHART_BLOCK_BYTES = 256 };

#endif
