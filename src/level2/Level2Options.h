// The display options block of a Level II window: 1,060 bytes, little-endian, kept as is in the
// window's data, in profile and layout files and in the defaults file "lvlii.def". Every offset
// below is fixed by those files.
// Dependency rule: the C runtime only; no window, frame or toolkit headers.
#ifndef KD_LEVEL2_LEVEL2OPTIONS_H
#define KD_LEVEL2_LEVEL2OPTIONS_H

#include <stddef.h>
#include <stdint.h>

const int kLevel2OptionsBytes = 1060;
const int kLevel2ListChars = 128;

// Stored value of nTimeAndSales.
const int32_t kL2TimeSalesShown = 0;
const int32_t kL2TimeSalesHidden = 3;
// A ticket style of 5 means the style page offers no choice.
const uint16_t kL2StyleNoChoice = 5;

// bFlags1 (offset 372).
const uint8_t kL2F1HideLowerCase = 0x01;  // names that begin in lower case are hidden
const uint8_t kL2F1ColorTextToTier = 0x02;
const uint8_t kL2F1ColorBackToTier = 0x04;
const uint8_t kL2F1ExcludeBtrd = 0x08;    // "Exclude BTRD BOOK"
const uint8_t kL2F1TickAsArrow = 0x10;    // "Show Tick as Arrow"
const uint8_t kL2F1OpenedMode3 = 0x20;    // the window was opened in mode 3
const uint8_t kL2F1ExcludeNyseRt = 0x40;  // "Exclude NYSE RT"
// bFlags2 (offset 373).
const uint8_t kL2F2OptionComposite = 0x01; // "Option Composite"
const uint8_t kL2F2AlwaysMyOrders = 0x02;  // "Always Show My Orders"
const uint8_t kL2F2ReduceHotButtons = 0x04; // "Reduce Hot Button Size"
const uint8_t kL2F2ArialFont = 0x08;       // "Use Arial Font"
const uint8_t kL2F2ExcludePink = 0x10;     // "Exclude Pink Quote"
// bHeatMap (offset 376).
const uint8_t kL2HeatEntireMontage = 0x02;
const uint8_t kL2HeatPivotBid = 0x04;

#pragma pack(push, 1)
struct tdLevel2Options {
    int32_t nTimeAndSales;        // 0: 0 shows the time-and-sales pane, 3 hides it
    int32_t nDisplayMontage;      // 4: 1 shows the bid and ask panes
    int32_t nHideOrderEntry;      // 8: 1 hides the order entry part
    int32_t nHideOptionData;      // 12: 1 hides the option pane ("Extended Option Data")
    int32_t nExcludeMMs;          // 16: 1 hides market makers
    int32_t nExcludeNasdaqBook;   // 20: 1 hides the "Nasdaq" book
    int32_t nOptionRootQuote;     // 24: 1 shows the root quote row
    int32_t nLevel1Quote;         // 28: 1 shows the Level 1 quote fields
    int32_t nSymbolInput;         // 32: 1 shows the symbol box
    int32_t nEquityWithOption;    // 36
    char szExcludeList[kLevel2ListChars]; // 40: names separated by blanks or commas
    char szIncludeList[kLevel2ListChars]; // 168
    int16_t sUseExcludeList;      // 296: "Exclude ECN/MM's"
    int16_t sUseIncludeList;      // 298: "Include ECN/MM's"
    uint16_t wStyle;              // 300: ticket style (skin); 5 offers no choice
    int16_t sExcludeArcaBook;     // 302: 1 hides the "Archip" book
    int16_t sOption304;           // 304: no control; every apply writes 0
    int16_t sMMsTwoDecimals;      // 306: "MM's Show 2 Dec."
    int16_t sECNTwoDecimals;      // 308: "ECN Show 2 Dec."
    uint8_t abReserved310[18];    // 310
    int32_t nHeatIndex;           // 328: "Display Heat Index"
    int16_t sECNSize100s;         // 332: "ECN Size in 100's"
    int16_t sReserved334;         // 334
    int16_t sPrimaryQuoteOnly;    // 336: "Primary Quote Only"
    int16_t sUseAccountsList;     // 338: "Use Accounts List"
    int16_t sAltBookNames;        // 340: "Use Alt Book Names"
    int16_t sReserved342;         // 342
    float fPresetPrice;           // 344: written by the option analysis window
    char szPresetMMID[6];         // 348: preset preferred market maker
    int16_t sRegionSize100s;      // 354: "Region Size in 100's"
    int16_t sMyOrderSize100s;     // 356: "My Order Size in 100's"
    int16_t sClickFocusTable;     // 358: "Montage Click Focus": 0 Symbol, 1 Table
    int16_t sCommaInVolume;       // 360: "Comma (,) in Vol"
    int16_t sReserved362;         // 362
    int32_t nPresetVolume;        // 364: written by the option analysis window
    int16_t sBooksOnlyPreMarket;  // 368: "Books Only (Pre-Mkt)"
    int16_t sBooksOnlyPostMarket; // 370: "Books Only (Post-Mkt)"
    uint8_t bFlags1;              // 372: kL2F1* bits
    uint8_t bFlags2;              // 373: kL2F2* bits
    uint8_t abReserved374[2];     // 374
    uint8_t bHeatMap;             // 376: kL2Heat* bits
    uint8_t abRest[kLevel2OptionsBytes - 377]; // 377: other windows' fields; kept as read
};
#pragma pack(pop)

static_assert(sizeof(tdLevel2Options) == 1060, "tdLevel2Options");
static_assert(offsetof(tdLevel2Options, nTimeAndSales) == 0, "tdLevel2Options.0");
static_assert(offsetof(tdLevel2Options, nDisplayMontage) == 4, "tdLevel2Options.4");
static_assert(offsetof(tdLevel2Options, nHideOrderEntry) == 8, "tdLevel2Options.8");
static_assert(offsetof(tdLevel2Options, nHideOptionData) == 12, "tdLevel2Options.12");
static_assert(offsetof(tdLevel2Options, nExcludeMMs) == 16, "tdLevel2Options.16");
static_assert(offsetof(tdLevel2Options, nExcludeNasdaqBook) == 20, "tdLevel2Options.20");
static_assert(offsetof(tdLevel2Options, nOptionRootQuote) == 24, "tdLevel2Options.24");
static_assert(offsetof(tdLevel2Options, nLevel1Quote) == 28, "tdLevel2Options.28");
static_assert(offsetof(tdLevel2Options, nSymbolInput) == 32, "tdLevel2Options.32");
static_assert(offsetof(tdLevel2Options, nEquityWithOption) == 36, "tdLevel2Options.36");
static_assert(offsetof(tdLevel2Options, szExcludeList) == 40, "tdLevel2Options.40");
static_assert(offsetof(tdLevel2Options, szIncludeList) == 168, "tdLevel2Options.168");
static_assert(offsetof(tdLevel2Options, sUseExcludeList) == 296, "tdLevel2Options.296");
static_assert(offsetof(tdLevel2Options, sUseIncludeList) == 298, "tdLevel2Options.298");
static_assert(offsetof(tdLevel2Options, wStyle) == 300, "tdLevel2Options.300");
static_assert(offsetof(tdLevel2Options, sExcludeArcaBook) == 302, "tdLevel2Options.302");
static_assert(offsetof(tdLevel2Options, sOption304) == 304, "tdLevel2Options.304");
static_assert(offsetof(tdLevel2Options, sMMsTwoDecimals) == 306, "tdLevel2Options.306");
static_assert(offsetof(tdLevel2Options, sECNTwoDecimals) == 308, "tdLevel2Options.308");
static_assert(offsetof(tdLevel2Options, nHeatIndex) == 328, "tdLevel2Options.328");
static_assert(offsetof(tdLevel2Options, sECNSize100s) == 332, "tdLevel2Options.332");
static_assert(offsetof(tdLevel2Options, sPrimaryQuoteOnly) == 336, "tdLevel2Options.336");
static_assert(offsetof(tdLevel2Options, sUseAccountsList) == 338, "tdLevel2Options.338");
static_assert(offsetof(tdLevel2Options, sAltBookNames) == 340, "tdLevel2Options.340");
static_assert(offsetof(tdLevel2Options, fPresetPrice) == 344, "tdLevel2Options.344");
static_assert(offsetof(tdLevel2Options, szPresetMMID) == 348, "tdLevel2Options.348");
static_assert(offsetof(tdLevel2Options, sRegionSize100s) == 354, "tdLevel2Options.354");
static_assert(offsetof(tdLevel2Options, sMyOrderSize100s) == 356, "tdLevel2Options.356");
static_assert(offsetof(tdLevel2Options, sClickFocusTable) == 358, "tdLevel2Options.358");
static_assert(offsetof(tdLevel2Options, sCommaInVolume) == 360, "tdLevel2Options.360");
static_assert(offsetof(tdLevel2Options, nPresetVolume) == 364, "tdLevel2Options.364");
static_assert(offsetof(tdLevel2Options, sBooksOnlyPreMarket) == 368, "tdLevel2Options.368");
static_assert(offsetof(tdLevel2Options, sBooksOnlyPostMarket) == 370, "tdLevel2Options.370");
static_assert(offsetof(tdLevel2Options, bFlags1) == 372, "tdLevel2Options.372");
static_assert(offsetof(tdLevel2Options, bFlags2) == 373, "tdLevel2Options.373");
static_assert(offsetof(tdLevel2Options, bHeatMap) == 376, "tdLevel2Options.376");

#endif
