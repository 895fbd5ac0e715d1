// The Ticker's settings and files: its settings record (what it shows and filters), the colour
// table of its built-in defaults, its record in the ticker's ".WAF" keyed record file (and the
// "wfdefalt.WAF" defaults of new tickers), its symbol list (".tic"), the market maker exclusion
// list in its stored and shown forms, and the tape and board line record.
// Dependency rule: includes <windows.h> and toolkit headers; never frame headers (the frame's
// built-in ticker defaults come through the toolkit host).
#ifndef KD_QUOTES_TICKERSETTINGS_H
#define KD_QUOTES_TICKERSETTINGS_H

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "toolkit/ViewRecords.h"

enum {
    kTickerViewType = 300,
    kTickerRecordMark = 2356,       // the parameter block's word at 2 in a ticker's record
    kTickerNameMax = 8,             // a name plus ".TIC" fills the 24-character name buffer
    kTickerSymbolChars = 30,        // per line of a ".tic" file
    kTickerMMListBytes = 512,
    kTickerColourEntries = 11,
};

#pragma pack(push, 1)
struct TickerSettings {
    int32_t bOpenPositions;         // 0: the list is the open positions, not a custom list
    int32_t bShowTrades;            // 4
    int32_t bShowBidAsk;            // 8
    int32_t bShowMMs;               // 12
    int32_t bShowHighLow;           // 16
    float fMinTradeSize;            // 20: 0 = no minimum
    int32_t bFilterL2SizeChanges;   // 24: market maker updates whose prices did not move are not shown
    int32_t bExcludeMMs;            // 28
    char szMMList[kTickerMMListBytes];  // 32: ",ID1,ID2," (the built-in list in its plain form)
    int16_t nStyle;                 // 544: TickerStyle, 0 Traditional, 1 NYSE Tape, 2 Horizontal
    int16_t nHighLowValue;          // 546: 0 trade size, 1 net change
    float fHighLimit;               // 548
    float fLowLimit;                // 552
    float fGainThreshold;           // 556
    float fLossThreshold;           // 560
    int32_t bCenterJustify;         // 564: kept, never drawn
    int32_t bFrameHidden;           // 568: Horizontal style
    int32_t bHighlightBidAsk;       // 572: "Highlight BID < T > ASK"
    int32_t nLabels;                // 576: Horizontal: bit 0 sizes, bit 1 net change
    uint8_t bUntouched;             // 580: 1 while made from defaults
    uint8_t abZero[1568 - 581];
};
#pragma pack(pop)
static_assert(sizeof(TickerSettings) == 1568, "TickerSettings");
static_assert(offsetof(TickerSettings, fMinTradeSize) == 20, "TickerSettings.20");
static_assert(offsetof(TickerSettings, bExcludeMMs) == 28, "TickerSettings.28");
static_assert(offsetof(TickerSettings, szMMList) == 32, "TickerSettings.list");
static_assert(offsetof(TickerSettings, nStyle) == 544, "TickerSettings.style");
static_assert(offsetof(TickerSettings, nHighLowValue) == 546, "TickerSettings.546");
static_assert(offsetof(TickerSettings, fHighLimit) == 548, "TickerSettings.548");
static_assert(offsetof(TickerSettings, fLossThreshold) == 560, "TickerSettings.560");
static_assert(offsetof(TickerSettings, bCenterJustify) == 564, "TickerSettings.564");
static_assert(offsetof(TickerSettings, nLabels) == 576, "TickerSettings.576");
static_assert(offsetof(TickerSettings, bUntouched) == 580, "TickerSettings.untouched");

// The record of a ticker in its ".WAF" file: the colour block, then the settings.
enum { kTickerRecordBytes = 792 + 1568 };

// A tape line or a board row (760 bytes).
struct TickerLine {
    union {
        struct {                    // a tape line
            char szSymbol[32];
            char szKind[32];        // "T", "Q" or the market maker id
            char szPrice[32];
            char szSize[32];
            COLORREF crBack;
            COLORREF acrText[4];    // symbol, kind, price, size
        } tape;
        struct {                    // a board row
            char szSymbol[32];
            COLORREF crSymbol;
            char szLast[32];
            COLORREF crLast;
            float fLast;
            char szNet[32];
            COLORREF crNet;
            float fNet;
            struct {
                char szPrice[32];
                COLORREF cr;
                float fPrice;
            } trades[3];
            char szBid[32];
            COLORREF crBid;
            char szAsk[32];
            COLORREF crAsk;
            float fShownBid, fBid, fShownAsk, fAsk;
            char szBidSize[16];
            char szAskSize[16];
            char szBSxAS[32];
            COLORREF crCommon;
            char aszTradeSize[3][32];
            char szVolume[32];
            char szHigh[32];
            char szLow[32];
        } board;
        uint8_t ab[760];
    };
};
static_assert(sizeof(TickerLine) == 760, "TickerLine");
static_assert(offsetof(TickerLine, tape.crBack) == 128, "TickerLine.tape.back");
static_assert(offsetof(TickerLine, board.szBidSize) == 324, "TickerLine.board.bidSize");
static_assert(offsetof(TickerLine, board.szLow) == 552, "TickerLine.board.low");

// The built-in settings (the frame's ticker defaults when it has them) and the built-in colours
// and font of the ticker's colour entries 0 to 10.
void TickerBuiltInSettings(TickerSettings* pOut);
void TickerSystemDefaults(tdViewParamsRec* pOut);

// A ticker name that names its files: at most 8 characters and a bare file name.
bool IsTickerName(const char* pszName);

// The ticker's record: from NAME.WAF (record NAME.wf), else from "wfdefalt.WAF" (record
// "wfdefalt.wf") with the style given and the untouched mark 1, else the built-in values with
// them. A record whose block is not marked 2356 is ignored as a whole. The source: 0 its own
// record, 1 the defaults file, 2 the built-in values; -1 for a name that is no ticker name.
int LoadTickerRecord(const char* pszName, int nStyle, tdViewParamsRec* pParams, TickerSettings* pSettings);
// Writes the record (the block marked 2356); 0, or -1.
int SaveTickerRecord(const char* pszName, tdViewParamsRec* pParams, const TickerSettings& settings);
// For the frame's choice of a free name (the file's name, such as "TIC03.WAF"): false only when
// the file holds the ticker's own record, marked 2356, that the user has changed.
bool ReadTickerRecordFile(const char* pszFile);

// The symbols of a ".tic" file: lines of at most 30 characters (a longer line is read in pieces,
// each a symbol), the line feed dropped; empty when the file does not open.
std::vector<std::string> ReadTickerSymbolFile(const char* pszFile);
// Writes the symbols, each followed by a line feed, through a temporary file; 0 or -1.
int WriteTickerSymbolFile(const char* pszFile, const std::vector<std::string>& symbols);

// The exclusion list: the stored form ",ISL,ARC," (each id cut to 4 characters, only the ids that
// fit in 511 characters) and the shown form "ISL, ARC"; each built in a buffer of its own.
std::string StoredMMList(const char* pszText);
std::string ShownMMList(const char* pszText);
// Whether a market maker update is dropped by the list: an id or second id found in it as plain
// text, or ",_," in the list and an id whose second character is "_".
bool IsExcludedMM(const char* pszList, const char* pszId, const char* pszSecondId);

// The board's volume text: "%f" below 1,000, "%.2fK" below 1,000,000, else "%.2fM".
std::string TickerVolumeText(double dVolume);
// The primary-exchange rule of board rows: market code 13 takes only "NYS", 14 only "ASE".
bool TickerExchangeAllowed(int nMarketCode, const char* pszExchange);

#endif
