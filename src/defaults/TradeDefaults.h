// Trade defaults: the record every trading window keeps its order defaults in (a 1,064-byte flat
// block, market entries and exchange entries), its stored form in files and in the keyed record
// store, the definition file "TradeDefaults.def" that decides which markets and exchanges exist,
// and the program's global records.
// Dependency rule: includes <windows.h>, the C runtime and toolkit headers; never frame headers.
// The layouts below are storage formats: every offset is fixed and little-endian.
#ifndef KD_DEFAULTS_TRADEDEFAULTS_H
#define KD_DEFAULTS_TRADEDEFAULTS_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

struct VfmRecord;
class TdFile;

// One legacy exchange's route texts in the flat block (the layout of versions up to 6, still
// refreshed from the exchange entries keyed 11 to 15).
struct tdFlatRoute {
    char szRoute[16];
    char szSubRoute[16];      // the order type text
    uint16_t wEnableRoute;    // route flag: the route is used (0/1)
    uint16_t wSubRouteUsed;   // type flag: the order type text is set (0/1)
};
static_assert(sizeof(tdFlatRoute) == 36, "tdFlatRoute");
static_assert(offsetof(tdFlatRoute, wEnableRoute) == 32, "tdFlatRoute.wEnableRoute");
static_assert(offsetof(tdFlatRoute, wSubRouteUsed) == 34, "tdFlatRoute.wSubRouteUsed");

// The first 1,048 bytes of the record: everything but the in-memory counts and pointers. Bytes
// without a field name here are values single windows keep in their own record; every copy,
// write and read carries them unchanged.
struct tdTradeDefaultsFlat {
    uint32_t nEqSizeDef;         // 0: legacy default order size of the first market
    uint32_t nEqSizeMax;         // 4
    char szEqSizeDef[16];        // 8: the value at 0 as "%ld"
    uint16_t w24;                // 24: "Reset Default Shares on Symbol Change"
    uint8_t bDisplayOptions;     // 26: spread display option bits
    uint8_t bSpreadOptions;      // 27: spread option bits (bit 2 route based, clear NBBO)
    uint32_t nSizeShow;          // 28: legacy default shown size
    char szSizeShow[16];         // 32
    float f48;                   // 48: trail-stop price increment
    int32_t nDragAmount;         // 52: drag-and-drop contracts
    int32_t nDragSide;           // 56: 1 Buy to Open ... 4 Sell to Close
    float fPriceFrac;            // 60: legacy fractional increment of the first market
    float fPriceDec;             // 64: legacy decimal increment
    float fPriceFrac2;           // 68
    float fPriceDec2;            // 72
    char szPriceFrac[16];        // 76: "%.6lf" of 60
    char szPriceDec[16];         // 92: "%.6lf" of 64
    char szPriceFrac2[16];       // 108
    char szPriceDec2[16];        // 124
    tdFlatRoute Nyse;            // 140 (key 13)
    tdFlatRoute Amex;            // 176 (key 14)
    tdFlatRoute Nasdaq;          // 212 (key 15)
    tdFlatRoute Opra;            // 248 (key 12)
    uint32_t nVersion;           // 284: layout version; 10 is current
    tdFlatRoute Otcbb;           // 288 (key 11)
    int32_t nDefaultToPosition;  // 324: "Default to Position Size"
    int16_t wAdjustToPending;    // 328: "Adjust Shares to Pending Size"
    uint8_t ab330[2];
    uint32_t nOptSizeDef;        // 332: legacy default order size of the second market
    uint32_t nOptSizeMax;        // 336
    uint16_t wOptSizeInc;        // 340
    uint16_t wEqSizeInc;         // 342
    uint16_t w344;               // 344: cancel scope
    char szOptSizeDef[16];       // 346
    uint16_t w362, w364, w366;   // 362
    char aszType[5][8];          // 368: account texts of OPRA, AMEX, OTCBB, NYSE, NASDAQ
    int16_t wScope;              // 408: 0 global, 1 local (this window only)
    int16_t wBidOffer;           // 410: "Bid/Offer"
    int16_t wShort;              // 412
    int16_t wPrefMmid;           // 414
    int16_t wReserve;            // 416
    int16_t wShowPending;        // 418
    int16_t wResetAfterExec;     // 420
    uint8_t ab422[2];
    uint16_t w424;               // 424
    uint8_t ab426[2];
    int32_t nAdjustLessPending;  // 428
    uint8_t ab432[2];
    int16_t wNDirect;            // 434
    int16_t wDuplicateWarning;   // 436
    int16_t wFollowMm;           // 438
    char szFollowMm[16];         // 440: at most 15 characters
    int16_t wLimitRangeWarning;  // 456
    uint8_t bOddLot;             // 458
    uint8_t b459;
    float fLimitRange;           // 460
    float f464;                  // 464: discretionary price default
    int16_t wNoChangeIfLmt;      // 468
    int16_t wNoSmartShort;       // 470
    uint8_t ab472[4];
    uint32_t n476, n480, n484;   // 476
    uint8_t ab488[16];
    uint8_t bWindowType;         // 504: the owner's window (profile) type
    uint8_t bOrderOptions;       // 505
    uint8_t bVolTypeAmex;        // 506: legacy volume types (VolTypeCode)
    uint8_t bVolTypeNasdaq;      // 507
    uint8_t bVolTypeNyse;        // 508
    uint8_t bVolTypeOpra;        // 509
    uint8_t bVolTypeOtcbb;       // 510
    char szAfterHoursAmex[16];   // 511: legacy after-hours route texts
    char szAfterHoursNasdaq[16]; // 527
    char szAfterHoursNyse[16];   // 543
    char szAfterHoursOpra[16];   // 559
    char szAfterHoursOtcbb[16];  // 575
    uint8_t bOptionFlags;        // 591: bit 0 read by the option analysis window
    char szProfileName[444];     // 592: the profile the record came from
    uint32_t uTag;               // 1036: "LVLz"
    int32_t cbMarkets;           // 1040: 80 x market count, as written
    int32_t cbExchanges;         // 1044: 272 x exchange count, as written
};
static_assert(sizeof(tdTradeDefaultsFlat) == 1048, "tdTradeDefaultsFlat");
static_assert(offsetof(tdTradeDefaultsFlat, szEqSizeDef) == 8, "szEqSizeDef");
static_assert(offsetof(tdTradeDefaultsFlat, w24) == 24, "w24");
static_assert(offsetof(tdTradeDefaultsFlat, bDisplayOptions) == 26, "bDisplayOptions");
static_assert(offsetof(tdTradeDefaultsFlat, bSpreadOptions) == 27, "bSpreadOptions");
static_assert(offsetof(tdTradeDefaultsFlat, nSizeShow) == 28, "nSizeShow");
static_assert(offsetof(tdTradeDefaultsFlat, szSizeShow) == 32, "szSizeShow");
static_assert(offsetof(tdTradeDefaultsFlat, f48) == 48, "f48");
static_assert(offsetof(tdTradeDefaultsFlat, nDragAmount) == 52, "nDragAmount");
static_assert(offsetof(tdTradeDefaultsFlat, nDragSide) == 56, "nDragSide");
static_assert(offsetof(tdTradeDefaultsFlat, fPriceFrac) == 60, "fPriceFrac");
static_assert(offsetof(tdTradeDefaultsFlat, fPriceDec) == 64, "fPriceDec");
static_assert(offsetof(tdTradeDefaultsFlat, fPriceFrac2) == 68, "fPriceFrac2");
static_assert(offsetof(tdTradeDefaultsFlat, fPriceDec2) == 72, "fPriceDec2");
static_assert(offsetof(tdTradeDefaultsFlat, szPriceFrac) == 76, "szPriceFrac");
static_assert(offsetof(tdTradeDefaultsFlat, szPriceDec) == 92, "szPriceDec");
static_assert(offsetof(tdTradeDefaultsFlat, szPriceFrac2) == 108, "szPriceFrac2");
static_assert(offsetof(tdTradeDefaultsFlat, szPriceDec2) == 124, "szPriceDec2");
static_assert(offsetof(tdTradeDefaultsFlat, Nyse) == 140, "Nyse");
static_assert(offsetof(tdTradeDefaultsFlat, Nyse.szSubRoute) == 156, "Nyse.szSubRoute");
static_assert(offsetof(tdTradeDefaultsFlat, Nyse.wEnableRoute) == 172, "Nyse.wEnableRoute");
static_assert(offsetof(tdTradeDefaultsFlat, Nyse.wSubRouteUsed) == 174, "Nyse.wSubRouteUsed");
static_assert(offsetof(tdTradeDefaultsFlat, Amex) == 176, "Amex");
static_assert(offsetof(tdTradeDefaultsFlat, Nasdaq) == 212, "Nasdaq");
static_assert(offsetof(tdTradeDefaultsFlat, Opra) == 248, "Opra");
static_assert(offsetof(tdTradeDefaultsFlat, nVersion) == 284, "nVersion");
static_assert(offsetof(tdTradeDefaultsFlat, Otcbb) == 288, "Otcbb");
static_assert(offsetof(tdTradeDefaultsFlat, Otcbb.wEnableRoute) == 320, "Otcbb.wEnableRoute");
static_assert(offsetof(tdTradeDefaultsFlat, nDefaultToPosition) == 324, "nDefaultToPosition");
static_assert(offsetof(tdTradeDefaultsFlat, wAdjustToPending) == 328, "wAdjustToPending");
static_assert(offsetof(tdTradeDefaultsFlat, nOptSizeDef) == 332, "nOptSizeDef");
static_assert(offsetof(tdTradeDefaultsFlat, nOptSizeMax) == 336, "nOptSizeMax");
static_assert(offsetof(tdTradeDefaultsFlat, wOptSizeInc) == 340, "wOptSizeInc");
static_assert(offsetof(tdTradeDefaultsFlat, wEqSizeInc) == 342, "wEqSizeInc");
static_assert(offsetof(tdTradeDefaultsFlat, w344) == 344, "w344");
static_assert(offsetof(tdTradeDefaultsFlat, szOptSizeDef) == 346, "szOptSizeDef");
static_assert(offsetof(tdTradeDefaultsFlat, w362) == 362, "w362");
static_assert(offsetof(tdTradeDefaultsFlat, w366) == 366, "w366");
static_assert(offsetof(tdTradeDefaultsFlat, aszType) == 368, "aszType");
static_assert(offsetof(tdTradeDefaultsFlat, wScope) == 408, "wScope");
static_assert(offsetof(tdTradeDefaultsFlat, wBidOffer) == 410, "wBidOffer");
static_assert(offsetof(tdTradeDefaultsFlat, wResetAfterExec) == 420, "wResetAfterExec");
static_assert(offsetof(tdTradeDefaultsFlat, w424) == 424, "w424");
static_assert(offsetof(tdTradeDefaultsFlat, nAdjustLessPending) == 428, "nAdjustLessPending");
static_assert(offsetof(tdTradeDefaultsFlat, wNDirect) == 434, "wNDirect");
static_assert(offsetof(tdTradeDefaultsFlat, szFollowMm) == 440, "szFollowMm");
static_assert(offsetof(tdTradeDefaultsFlat, wLimitRangeWarning) == 456, "wLimitRangeWarning");
static_assert(offsetof(tdTradeDefaultsFlat, bOddLot) == 458, "bOddLot");
static_assert(offsetof(tdTradeDefaultsFlat, fLimitRange) == 460, "fLimitRange");
static_assert(offsetof(tdTradeDefaultsFlat, f464) == 464, "f464");
static_assert(offsetof(tdTradeDefaultsFlat, wNoChangeIfLmt) == 468, "wNoChangeIfLmt");
static_assert(offsetof(tdTradeDefaultsFlat, wNoSmartShort) == 470, "wNoSmartShort");
static_assert(offsetof(tdTradeDefaultsFlat, n476) == 476, "n476");
static_assert(offsetof(tdTradeDefaultsFlat, n484) == 484, "n484");
static_assert(offsetof(tdTradeDefaultsFlat, bWindowType) == 504, "bWindowType");
static_assert(offsetof(tdTradeDefaultsFlat, bOrderOptions) == 505, "bOrderOptions");
static_assert(offsetof(tdTradeDefaultsFlat, bVolTypeAmex) == 506, "bVolTypeAmex");
static_assert(offsetof(tdTradeDefaultsFlat, bVolTypeOtcbb) == 510, "bVolTypeOtcbb");
static_assert(offsetof(tdTradeDefaultsFlat, szAfterHoursAmex) == 511, "szAfterHoursAmex");
static_assert(offsetof(tdTradeDefaultsFlat, szAfterHoursNasdaq) == 527, "szAfterHoursNasdaq");
static_assert(offsetof(tdTradeDefaultsFlat, szAfterHoursNyse) == 543, "szAfterHoursNyse");
static_assert(offsetof(tdTradeDefaultsFlat, szAfterHoursOpra) == 559, "szAfterHoursOpra");
static_assert(offsetof(tdTradeDefaultsFlat, szAfterHoursOtcbb) == 575, "szAfterHoursOtcbb");
static_assert(offsetof(tdTradeDefaultsFlat, bOptionFlags) == 591, "bOptionFlags");
static_assert(offsetof(tdTradeDefaultsFlat, szProfileName) == 592, "szProfileName");
static_assert(offsetof(tdTradeDefaultsFlat, uTag) == 1036, "uTag");
static_assert(offsetof(tdTradeDefaultsFlat, cbMarkets) == 1040, "cbMarkets");
static_assert(offsetof(tdTradeDefaultsFlat, cbExchanges) == 1044, "cbExchanges");

// One market's defaults; the field names are the keys of "TradeDefaults.def".
struct tdMarketDefaultsRec {
    uint8_t bMarker;             // 0: always 10
    uint8_t Inactive;            // 1
    uint8_t TabOrder;            // 2
    uint8_t AutoPriceInc;        // 3
    int32_t SizeDefNum;          // 4
    int32_t SizeMaxNum;          // 8
    uint16_t SizeIncNum;         // 12: the dialog writes 32 bits over 12-15; readers take 16
    uint16_t wSizeIncHigh;       // 14
    char MarketName[16];         // 16
    float PriceFracNum;          // 32
    float PriceDecNum;           // 36
    int32_t SizeShowNum;         // 40
    int32_t PriceFrameEdtFld1;   // 44
    int32_t PriceFrameEdtFld2;   // 48
    uint8_t abReserved[26];      // 52
    uint8_t UseMinPriceInc;      // 78
    uint8_t PriceFrameTxtField;  // 79
};
static_assert(sizeof(tdMarketDefaultsRec) == 80, "tdMarketDefaultsRec");
static_assert(offsetof(tdMarketDefaultsRec, SizeDefNum) == 4, "SizeDefNum");
static_assert(offsetof(tdMarketDefaultsRec, SizeIncNum) == 12, "SizeIncNum");
static_assert(offsetof(tdMarketDefaultsRec, MarketName) == 16, "MarketName");
static_assert(offsetof(tdMarketDefaultsRec, PriceFracNum) == 32, "PriceFracNum");
static_assert(offsetof(tdMarketDefaultsRec, PriceDecNum) == 36, "PriceDecNum");
static_assert(offsetof(tdMarketDefaultsRec, SizeShowNum) == 40, "SizeShowNum");
static_assert(offsetof(tdMarketDefaultsRec, PriceFrameEdtFld1) == 44, "PriceFrameEdtFld1");
static_assert(offsetof(tdMarketDefaultsRec, PriceFrameEdtFld2) == 48, "PriceFrameEdtFld2");
static_assert(offsetof(tdMarketDefaultsRec, UseMinPriceInc) == 78, "UseMinPriceInc");
static_assert(offsetof(tdMarketDefaultsRec, PriceFrameTxtField) == 79, "PriceFrameTxtField");

// One exchange's route defaults. Its first four bytes, read as one 32-bit number, are its key.
struct tdExchangeDefaultsRec {
    uint16_t ExchangeID;         // 0
    char Region;                 // 2
    char ListingExchange;        // 3
    int32_t MarketIndex;         // 4
    uint8_t EnableRoute;         // 8
    uint8_t bMarker;             // 9: always 10
    uint8_t VolTypeCode;         // 10: 1 Part, 2 AON, 3 DNR (0 reads as Part)
    uint8_t abReserved11[9];
    char ExchangeName[16];       // 20
    char Route[20];              // 36
    char SubRoute[20];           // 56
    char Type[16];               // 76
    char Account[8];             // 92
    char Expiration[16];         // 100
    char AfterHours[20];         // 116
    char AHrsSubRoute[20];       // 136
    char SelectiveRoute[80];     // 156: ",A,B," or empty
    uint8_t abReserved236[36];
};
static_assert(sizeof(tdExchangeDefaultsRec) == 272, "tdExchangeDefaultsRec");
static_assert(offsetof(tdExchangeDefaultsRec, Region) == 2, "Region");
static_assert(offsetof(tdExchangeDefaultsRec, ListingExchange) == 3, "ListingExchange");
static_assert(offsetof(tdExchangeDefaultsRec, MarketIndex) == 4, "MarketIndex");
static_assert(offsetof(tdExchangeDefaultsRec, EnableRoute) == 8, "EnableRoute");
static_assert(offsetof(tdExchangeDefaultsRec, bMarker) == 9, "bMarker");
static_assert(offsetof(tdExchangeDefaultsRec, VolTypeCode) == 10, "VolTypeCode");
static_assert(offsetof(tdExchangeDefaultsRec, ExchangeName) == 20, "ExchangeName");
static_assert(offsetof(tdExchangeDefaultsRec, Route) == 36, "Route");
static_assert(offsetof(tdExchangeDefaultsRec, SubRoute) == 56, "SubRoute");
static_assert(offsetof(tdExchangeDefaultsRec, Type) == 76, "Type");
static_assert(offsetof(tdExchangeDefaultsRec, Account) == 92, "Account");
static_assert(offsetof(tdExchangeDefaultsRec, Expiration) == 100, "Expiration");
static_assert(offsetof(tdExchangeDefaultsRec, AfterHours) == 116, "AfterHours");
static_assert(offsetof(tdExchangeDefaultsRec, AHrsSubRoute) == 136, "AHrsSubRoute");
static_assert(offsetof(tdExchangeDefaultsRec, SelectiveRoute) == 156, "SelectiveRoute");

// The exchange entry of versions 7 to 9; bytes not named are not read.
struct tdLegacyExchangeRec {
    uint32_t uKey;               // 0
    uint8_t ab4[4];
    uint8_t EnableRoute;         // 8
    uint8_t b9;
    uint8_t VolTypeCode;         // 10
    uint8_t ab11[25];
    char Route[16];              // 36
    char Type[16];               // 52
    char AfterHours[16];         // 68
    char Account[8];             // 84
    char Expiration[16];         // 92
    uint8_t ab108[52];
};
static_assert(sizeof(tdLegacyExchangeRec) == 160, "tdLegacyExchangeRec");
static_assert(offsetof(tdLegacyExchangeRec, EnableRoute) == 8, "legacy EnableRoute");
static_assert(offsetof(tdLegacyExchangeRec, VolTypeCode) == 10, "legacy VolTypeCode");
static_assert(offsetof(tdLegacyExchangeRec, Route) == 36, "legacy Route");
static_assert(offsetof(tdLegacyExchangeRec, Type) == 52, "legacy Type");
static_assert(offsetof(tdLegacyExchangeRec, AfterHours) == 68, "legacy AfterHours");
static_assert(offsetof(tdLegacyExchangeRec, Account) == 84, "legacy Account");
static_assert(offsetof(tdLegacyExchangeRec, Expiration) == 92, "legacy Expiration");

enum : uint32_t {
    kTradeDefaultsTag = 0x7A4C564C,  // "LVLz"
    kTradeDefaultsVersion = 10,
    kTdFlatBytes = 1064,
    kTdMaxMarkets = 23,
    kTdMaxExchanges = 47,
};

// The whole record. In memory it owns its two arrays; the counts are authoritative.
struct TradeDefaults {
    tdTradeDefaultsFlat Flat;             // 0
    int32_t nMarkets;                     // 1048
    int32_t nExchanges;                   // 1052
    tdMarketDefaultsRec* pMarkets;        // 1056: written as 0
    tdExchangeDefaultsRec* pExchanges;    // 1060: written as 0

    TradeDefaults();
    ~TradeDefaults();
    TradeDefaults(const TradeDefaults&) = delete;
    TradeDefaults& operator=(const TradeDefaults&) = delete;
};
static_assert(sizeof(TradeDefaults) == 1064, "TradeDefaults flat block");
static_assert(offsetof(TradeDefaults, nMarkets) == 1048, "nMarkets");
static_assert(offsetof(TradeDefaults, nExchanges) == 1052, "nExchanges");
static_assert(offsetof(TradeDefaults, pMarkets) == 1056, "pMarkets");
static_assert(offsetof(TradeDefaults, pExchanges) == 1060, "pExchanges");

// ---- the program's global records ----
// The Level II and order paths' record ("lvliidef.def"), also the profiles' global values.
extern TradeDefaults Level2TradeDefaults;
// A copy taken at the end of the start-up; the pairs window takes it when no profile reads.
extern TradeDefaults StartupTradeDefaults;
enum { kLevel2WindowBlockBytes = 1060 };
// The Level II window block of the profiles (the global values when no profile reads).
extern BYTE Level2WindowBlock[kLevel2WindowBlockBytes];
// The names the profile code knows them by.
extern TradeDefaults& DefaultTradeDefaults;
extern BYTE (&DefaultLevel2Settings)[kLevel2WindowBlockBytes];

// ---- the record ----
void TradeDefaultsInit(TradeDefaults* p);
void TradeDefaultsFree(TradeDefaults* p);
// Zeroes the first 1,048 bytes (the tag too) and frees both arrays.
void TradeDefaultsClear(TradeDefaults* p);
// Clears both global records (the program's exit).
void TradeDefaultsClear();
// False (and the destination unchanged) for a corrupted source: version 7 or more, no tag.
bool TradeDefaultsCopy(TradeDefaults* pTo, const TradeDefaults* pFrom);
// Hands the source's whole record, arrays included, to the destination; the source is left
// without arrays. Readers fill a record of their own and move it only when it read whole.
void TradeDefaultsMove(TradeDefaults* pTo, TradeDefaults* pFrom);
TradeDefaults* TradeDefaultsCopyNew(const TradeDefaults* pFrom);   // delete the result
TradeDefaults* TradeDefaultsAssign(TradeDefaults* pTo, const TradeDefaults* pFrom);
void TradeDefaultsAssignFrom(TradeDefaults* pTo, const TradeDefaults* pFrom);
int TradeDefaultsSize(const TradeDefaults* p);
bool TdSetMarketCount(TradeDefaults* p, int n);
bool TdSetExchangeCount(TradeDefaults* p, int n);
int TdExchangeCount(const TradeDefaults* p);
tdExchangeDefaultsRec* TdExchangeAt(const TradeDefaults* p, int i);
uint32_t TdExchangeKey(const tdExchangeDefaultsRec* e);
void TdSetExchangeKey(tdExchangeDefaultsRec* e, uint32_t uKey);
tdExchangeDefaultsRec* FindExchangeDefaults(const TradeDefaults* p, int nExchange, char cRegion, char cListing);
tdExchangeDefaultsRec* FindExchangeByKey(const TradeDefaults* p, uint32_t uKey);
int FindMarketByName(const TradeDefaults* p, const char* pszName);
const char* TdProfileName(const TradeDefaults* p);
// Cuts a longer name to what the field holds.
void TdSetProfileName(TradeDefaults* p, const char* pszName);
void OrderQualifierInit(char* pszOut, int nCode);
int OrderQualifierKind(const char* pszText);

// ---- stored form (files through TdFile, the keyed store byte for byte) ----
int TradeDefaultsWrite(TradeDefaults* p, TdFile* f);
int TradeDefaultsWriteFlat(TradeDefaults* p, TdFile* f);
int TradeDefaultsWriteArrays(TradeDefaults* p, TdFile* f);
// The bytes the store took: TradeDefaultsSize when all went, fewer (or -1) otherwise.
int TradeDefaultsWriteVfm(TradeDefaults* p, VfmRecord* r);
bool TradeDefaultsRead(TradeDefaults* p, TdFile* f);
bool TradeDefaultsReadFlat(TradeDefaults* p, TdFile* f);
bool TradeDefaultsReadArrays(TradeDefaults* p, TdFile* f);
bool TradeDefaultsReadVfm(TradeDefaults* p, VfmRecord* r);
// Null names "lvliidef.def" in the current directory. The file is replaced whole or not at all.
bool SaveLevel2Defaults(TradeDefaults* p, const char* pszFile);
bool LoadLevel2Defaults(TradeDefaults* p, const char* pszFile);
bool UpgradeTradeDefaults(TradeDefaults* p);
bool TdToFlatFields(TradeDefaults* p);
bool ApplyStoredExchange(TradeDefaults* p, const tdExchangeDefaultsRec* pStored);
bool TdSetMarketNumbers(TradeDefaults* p, int i, const tdMarketDefaultsRec* pStored);
void TradeDefaultsCopyOverDef(TradeDefaults* pTo, const TradeDefaults* pFrom);

// ---- the definition file ----
// "TradeDefaults.def" of the installation directory (the current directory): 0, -1 when it
// does not open (the record unchanged), -2 when an array cannot be sized.
int ReadTradeDefaultsDef(TradeDefaults* p);
// The file's full path in the installation directory.
void TradeDefaultsDefPath(char* pszOut, int cch);
// Tooltip texts and market page labels of the file (backslash n becomes a line break).
void ReadTooltipText(const char* pszKey, char* pszOut, int cch);
void ReadMarketLabel(int nMarket, const char* pszKey, const char* pszDefault, char* pszOut, int cch);

#endif
