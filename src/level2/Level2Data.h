// The data block of one Level II window: its symbol, ticket state, order form, trade defaults,
// display options and the caches the ticket and the montage keep. One block per window, zeroed
// when the window is created and freed when it is destroyed; it lives only in memory (the
// options part alone is stored in profile, defaults and layout files).
// Dependency rule: includes <windows.h>, the records of orders, defaults and links, and the
// Level II headers; never frame headers.
#ifndef KD_LEVEL2_LEVEL2DATA_H
#define KD_LEVEL2_LEVEL2DATA_H

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

#include "defaults/TradeDefaults.h"
#include "defaults/WindowPrefs.h"
#include "orders/TradeRecords.h"

#if __has_include("level2/Level2Options.h")
#include "level2/Level2Options.h"
#else
// Until the options header lands: the 1,060 bytes as one block.
struct tdLevel2Options {
    uint8_t abRaw[1060];
};
#endif

struct tdRouteEntry;
class CLvl2Montage;
struct tdDlxRegion;

const int kLevel2SymbolChars = 80;   // only the first 31 are ever used
const int kLevel2SymbolUsed = 31;
const int kLevel2TicketTexts = 10;
const int kLevel2CodeChars = 24;     // the opener's first 23 characters

// The saved ticket texts the ticket-text fill applies (volume first, then four check states).
struct tdLevel2TicketTexts {
    int32_t nCount;                    // texts present (0 none)
    char szVolume[16];
    char szReserve[16];
    char szPrefMmid[16];
    char szStopPrice[16];
    char szRoute[16];
    char szPrice[16];
    char szOrderType[16];
    char szAccountType[16];
    char szVolumeType[16];
    char szTimeInForce[16];
    int32_t anCheck[4];
};
static_assert(sizeof(tdLevel2TicketTexts) == 4 + 160 + 16, "tdLevel2TicketTexts");

// The cached quote values of the ticket's quote fields.
struct tdLevel2QuoteCache {
    int32_t nUnderlyingIndex;          // -1 until looked up (option symbols)
    uint8_t bRecordType;               // the feed record type of the symbol
    uint8_t bTypeDisplayBit;
    char chBidTick;                    // blank after a ticket clear
    char chBidMarker;                  // blank after a ticket clear
    float fBid;
    float fAsk;
    uint8_t bAltBid;                   // the bid shown is the alternate one
    uint8_t bAltAsk;
    uint8_t bClosing;                  // the last price is the closing price
    uint8_t bLastRose;
    uint8_t bChangeNotNegative;
    uint8_t abDirty[3];
    float fLast;
    float fPrevClose;
    int32_t nLastSize;
    double dVolume;
    int32_t nBidVolume;
    int32_t nAskVolume;
    float fBidVolumeAt;
    float fAskVolumeAt;
    float fChange;
    float fPercentChange;
    float fVwap;
    float fOpen;
    float fHigh;
    float fLow;
    int32_t nEasyToBorrow;
    char szExchange[8];
    char szOrderType[32];              // the current order-type text
    uint8_t bOrderTypeFlag;            // cleared with the text
};

// The link value block: the value text each ticket command of the command link set last, one slot
// per command (a "set" flag, then the texts). Zeroed on every symbol change.
const int kLinkValueSlots = 14;
const int kLinkValueChars = 128;
struct tdLinkValueBlock {
    int32_t anSet[kLinkValueSlots];                    // 0
    char aszText[kLinkValueSlots][kLinkValueChars];    // 56
};
static_assert(sizeof(tdLinkValueBlock) == 1848, "tdLinkValueBlock");
static_assert(offsetof(tdLinkValueBlock, aszText) == 56, "tdLinkValueBlock.aszText");

struct tdLevel2Data {
    // The symbol and the clock.
    char szSymbol[kLevel2SymbolChars];  // upper case, trimmed; "" no symbol
    char szClock[16];                   // "%02i:%02i:%02i", "00:00:00" at creation
    uint8_t bDataFeed1;                 // send DATAFEED1 lines for this window
    uint8_t bDataFeed2;                 // send DATAFEED2 lines for this window

    // Ticket state.
    int32_t nBidOffer;                  // check box 6296
    int32_t nShort;                     // check box 6290
    char szPrice[20];                   // last text typed into Price 6275
    float fVolumeIncrement;
    float fSecond;                      // used by the ticket fields
    tdOrderFormRec Form;                // what Buy, Sell, Short and Cover submit
    TradeDefaults Defaults;             // the window's profile
    tdLevel2Options Options;            // display options (1,060 bytes)
    tdLevel2TicketTexts Saved;          // saved ticket texts

    // Layout and montage.
    tdDlxRegion* pRegions;              // the skin's field layout, freed at destruction
    uint8_t bFormBits;                  // bits 2-3 go to the form's ticket flag bits 6-7
    CLvl2Montage* pMontage;             // control 5271's object; null after destruction
    int32_t nMinTrackWidth;
    int32_t nMinTrackHeight;
    char szCode[kLevel2CodeChars];      // set by the opener; cleared with the ticket
    int32_t nSymbolIndex;               // quote table index; 0 none
    uint8_t bMarketCode;

    // State bytes: dirty Buy caption, Sell caption, quote fields; the cache flags; show bid size
    // 6117, show ask size 6118; show caveat emptor 6767.
    uint8_t bBuyCaptionDirty;
    uint8_t bSellCaptionDirty;
    uint8_t bQuoteDirty;
    uint8_t abCacheFlags[3];
    uint8_t bShowBidSize;
    uint8_t bShowAskSize;
    uint8_t bShowCaveatEmptor;

    tdLevel2QuoteCache Quote;

    // Order button captions.
    char szBuyCaption[32];              // "Buy" after a ticket clear
    char szSellCaption[32];             // "Sell" after a ticket clear
    int32_t nBuyWidth;                  // -1 until read from the view
    int32_t nSellWidth;
    uint16_t wOrderTypeIndex;           // 0xFFFF until computed
    uint16_t wCaptionClass;
    uint16_t wBuyState;
    uint16_t wSellState;                // 8 while the button reads "Sell Close"

    int32_t nSpawnedOrder;              // store index of the order the ticket came from

    // Trading in another account: cleared on every symbol change and ticket clear.
    int32_t nTradeInRoutes;
    char szTradeInAccount[16];
    tdRouteEntry* pTradeInRoutes;       // nTradeInRoutes entries of 4,292 bytes

    // Tier Levels: the price levels the sweeps take and the side marked (' ' none).
    int32_t nTierCount;
    int32_t nTierSide;

    tdLinkValueBlock LinkValues;
    uint8_t bSymbolReset;               // set while a symbol change resets the ticket
    uint8_t bTriggerShown;              // the trigger quantity holds the stop field's place

    // The fundamental fields shown under the quote line (at most three), stored with the window's
    // profile, defaults and layout files; the texts last shown, to repaint only what changed.
    tdDataFieldList Fields;
    char aszFieldShown[kProfileListEntries][2][32];
    char szFieldsSymbol[32];            // the symbol the fields' data was last asked under
};
static_assert(sizeof(void*) == 4, "the data block holds 32-bit pointers");
static_assert(offsetof(tdLevel2Data, szClock) == 80, "tdLevel2Data.szClock");
static_assert(offsetof(tdLevel2Data, bDataFeed1) == 96, "tdLevel2Data.bDataFeed1");
static_assert(offsetof(tdLevel2Data, bDataFeed2) == 97, "tdLevel2Data.bDataFeed2");
static_assert(sizeof(tdLevel2Options) == 1060, "tdLevel2Options");
static_assert(sizeof(tdOrderFormRec) == 664, "tdOrderFormRec");
static_assert(sizeof(TradeDefaults) == 1064, "TradeDefaults");

#endif
