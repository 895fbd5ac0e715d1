// Trade defaults start-up: "lvliidef.def" read, repaired and upgraded, or built from the
// built-in values; "TradeDefaults.def" written with the built-in market and exchange list when
// missing; the start values logged and kept for the pairs window.
// Dependency rule: as Frame.h.
#ifndef KD_FRAME_TRADEDEFAULTSSTARTUP_H
#define KD_FRAME_TRADEDEFAULTSSTARTUP_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

// One exchange's route fields of the flat part.
struct tdFlatRoute {
    char szRoute[16];
    char szSubRoute[16];
    uint16_t wEnableRoute;
    uint16_t wSubRouteUsed;  // the SubRoute goes into the exchange entry only when not 0
};
static_assert(sizeof(tdFlatRoute) == 36, "tdFlatRoute");

// The flat first 1,048 bytes of the trade-defaults record as stored in "lvliidef.def" (the
// market and exchange arrays follow in the file). The offsets are the file's.
struct tdTradeDefaultsFlat {
    uint32_t nEqSizeDef;         // 0
    uint32_t nEqSizeMax;         // 4
    char szEqSizeDef[16];        // 8
    uint16_t w24;                // 24
    uint8_t abPad26[2];
    uint32_t nSizeShow;          // 28
    char szSizeShow[16];         // 32
    float f48;                   // 48
    uint8_t abPad52[8];
    float fPriceFrac;            // 60
    float fPriceDec;             // 64
    float fPriceFrac2;           // 68
    float fPriceDec2;            // 72
    char szPriceFrac[16];        // 76
    char szPriceDec[16];         // 92
    char szPriceFrac2[16];       // 108
    char szPriceDec2[16];        // 124
    tdFlatRoute Nyse;            // 140
    tdFlatRoute Amex;            // 176
    tdFlatRoute Nasdaq;          // 212
    tdFlatRoute Opra;            // 248
    uint32_t nVersion;           // 284
    tdFlatRoute Otcbb;           // 288
    uint8_t abPad324[8];
    uint32_t nOptSizeDef;        // 332
    uint32_t nOptSizeMax;        // 336
    uint16_t wOptSizeInc;        // 340
    uint16_t wEqSizeInc;         // 342
    uint16_t w344;               // 344
    char szOptSizeDef[16];       // 346
    uint16_t w362, w364, w366;   // 362
    char aszType[5][8];          // 368: account type of OPRA, AMEX, OTCBB, NYSE, NASDAQ
    uint8_t abPad408[16];
    uint16_t w424;               // 424
    uint8_t abPad426[38];
    float f464;                  // 464
    uint8_t abPad468[8];
    uint32_t n476, n480, n484;   // 476
    uint8_t abRest[1048 - 488];
};
static_assert(sizeof(tdTradeDefaultsFlat) == 1048, "tdTradeDefaultsFlat");
static_assert(offsetof(tdTradeDefaultsFlat, szEqSizeDef) == 8, "szEqSizeDef");
static_assert(offsetof(tdTradeDefaultsFlat, w24) == 24, "w24");
static_assert(offsetof(tdTradeDefaultsFlat, nSizeShow) == 28, "nSizeShow");
static_assert(offsetof(tdTradeDefaultsFlat, szSizeShow) == 32, "szSizeShow");
static_assert(offsetof(tdTradeDefaultsFlat, f48) == 48, "f48");
static_assert(offsetof(tdTradeDefaultsFlat, fPriceFrac) == 60, "fPriceFrac");
static_assert(offsetof(tdTradeDefaultsFlat, fPriceDec) == 64, "fPriceDec");
static_assert(offsetof(tdTradeDefaultsFlat, fPriceFrac2) == 68, "fPriceFrac2");
static_assert(offsetof(tdTradeDefaultsFlat, fPriceDec2) == 72, "fPriceDec2");
static_assert(offsetof(tdTradeDefaultsFlat, szPriceFrac) == 76, "szPriceFrac");
static_assert(offsetof(tdTradeDefaultsFlat, szPriceDec) == 92, "szPriceDec");
static_assert(offsetof(tdTradeDefaultsFlat, szPriceFrac2) == 108, "szPriceFrac2");
static_assert(offsetof(tdTradeDefaultsFlat, szPriceDec2) == 124, "szPriceDec2");
static_assert(offsetof(tdTradeDefaultsFlat, Nyse) == 140, "Nyse");
static_assert(offsetof(tdTradeDefaultsFlat, Nyse.wEnableRoute) == 172, "Nyse.wEnableRoute");
static_assert(offsetof(tdTradeDefaultsFlat, Nyse.wSubRouteUsed) == 174, "Nyse.wSubRouteUsed");
static_assert(offsetof(tdTradeDefaultsFlat, Amex) == 176, "Amex");
static_assert(offsetof(tdTradeDefaultsFlat, Nasdaq) == 212, "Nasdaq");
static_assert(offsetof(tdTradeDefaultsFlat, Opra) == 248, "Opra");
static_assert(offsetof(tdTradeDefaultsFlat, nVersion) == 284, "nVersion");
static_assert(offsetof(tdTradeDefaultsFlat, Otcbb) == 288, "Otcbb");
static_assert(offsetof(tdTradeDefaultsFlat, Otcbb.wEnableRoute) == 320, "Otcbb.wEnableRoute");
static_assert(offsetof(tdTradeDefaultsFlat, nOptSizeDef) == 332, "nOptSizeDef");
static_assert(offsetof(tdTradeDefaultsFlat, nOptSizeMax) == 336, "nOptSizeMax");
static_assert(offsetof(tdTradeDefaultsFlat, wOptSizeInc) == 340, "wOptSizeInc");
static_assert(offsetof(tdTradeDefaultsFlat, wEqSizeInc) == 342, "wEqSizeInc");
static_assert(offsetof(tdTradeDefaultsFlat, w344) == 344, "w344");
static_assert(offsetof(tdTradeDefaultsFlat, szOptSizeDef) == 346, "szOptSizeDef");
static_assert(offsetof(tdTradeDefaultsFlat, w362) == 362, "w362");
static_assert(offsetof(tdTradeDefaultsFlat, w366) == 366, "w366");
static_assert(offsetof(tdTradeDefaultsFlat, aszType) == 368, "aszType");
static_assert(offsetof(tdTradeDefaultsFlat, w424) == 424, "w424");
static_assert(offsetof(tdTradeDefaultsFlat, f464) == 464, "f464");
static_assert(offsetof(tdTradeDefaultsFlat, n476) == 476, "n476");
static_assert(offsetof(tdTradeDefaultsFlat, n484) == 484, "n484");

extern tdTradeDefaultsFlat Level2TradeDefaults;
extern tdTradeDefaultsFlat StartupTradeDefaults;
enum { kLevel2WindowBlockBytes = 1060 };
extern BYTE Level2WindowBlock[kLevel2WindowBlockBytes];

// Runs the whole start-up step in the current directory.
void StartTradeDefaults();
// The pieces, exposed for the tests.
void SetLevel2WindowBlockStart();
void RepairOldTradeDefaults(tdTradeDefaultsFlat* p);  // version below 7: repairs and steps
void SetFirstTradeDefaults(tdTradeDefaultsFlat* p);   // the values common to every first record
void SetBuiltInRoutes(tdTradeDefaultsFlat* p);        // no "TradeDefaults.def" either
bool WriteBuiltInTradeDefaultsDef(const char* pszFile);
// The built-in "TradeDefaults.def" text, with line feeds.
int BuiltInTradeDefaultsText(char* pszOut, int cch);
void LogStartTradeDefaults(const tdTradeDefaultsFlat* p);

// "lvliidef.def" and "TradeDefaults.def" are written in text mode by their writer, so every
// byte 0x0A of a binary record stands as 0D 0A in the file. The reader takes the file in binary
// (a text-mode read would stop at the first byte 0x1A) and undoes the translation here.
size_t UndoTextLineEnds(const BYTE* pIn, size_t cbIn, BYTE* pOut, size_t cbOut);
// Reads up to cb bytes of the untranslated content of a file; -1 when it does not open.
int ReadTextModeRecord(const char* pszFile, void* pOut, int cb);

// ---- trade-defaults subsystem entry points (temporary bodies in FrameNeighbours.cpp) ----
void LoadLevel2DefaultsFull(tdTradeDefaultsFlat* p);       // re-reads "lvliidef.def" in full
void UpgradeTradeDefaults(tdTradeDefaultsFlat* p);         // markets and exchanges, version 10
void SaveLevel2DefaultsFile(const tdTradeDefaultsFlat* p); // writes "lvliidef.def"
void ReadTradeDefaultsDef(tdTradeDefaultsFlat* p);         // markets and exchanges from the text
void TradeDefaultsClearRecord(tdTradeDefaultsFlat* p);
void TradeDefaultsAssign(tdTradeDefaultsFlat* pTo, const tdTradeDefaultsFlat* pFrom);

#endif
