// The window-state record of the keyed control file "oentry.ctl" (one per Level II window and
// one per hot key) and the hot button table of "Button.ctl". Both are byte layouts kept on disk,
// so every offset below is fixed.
// Dependency rule: the C runtime only; no window, frame or toolkit headers.
#ifndef KD_LEVEL2_WINDOWSTATE_H
#define KD_LEVEL2_WINDOWSTATE_H

#include <stddef.h>
#include <stdint.h>
#include <string.h>

const int kWindowStateBytes = 1492;
const int kWindowStateWords = kWindowStateBytes / 2;
const int kHotKeyCommandSlots = 128;

// What a hot key definition keeps in the record: a flag word per command (command n is word
// n + 2), the value texts and numbers of the commands that carry one, and a button's label and
// colours. Everything else stays zero.
#pragma pack(push, 2)
struct tdHotKeyDefinition {
    uint16_t wZero;                         // 0
    uint16_t wSize;                         // 2: always 1492
    uint16_t awCommand[kHotKeyCommandSlots]; // 4: slot n at 4 + 2n; 67 and 73 carry values
    char achTicket[32];                     // 260: a Level II window's symbol; unused here
    char szLmtPrice[16];                    // 292: 59 "Lmt Price"
    char szShares[16];                      // 308: 1 "Number of Shares"
    char szOrderType[16];                   // 324: 2 "Order Type"
    char szTrailStop[16];                   // 340: 3 "Trail Stop Amount"
    char szFillType[16];                    // 356: 4 "Fill Type"
    char szRoute[16];                       // 372: 5 "Execution Route"
    char szExpiration[16];                  // 388: 6 "Order Expiration"
    char szAccountType[16];                 // 404: 7 "Account Type"
    char szReserve[16];                     // 420: 8 "Reserve"
    char szMmid[16];                        // 436: 9 "MMID Preference", in capitals
    int32_t nBidOffer;                      // 452: 1 when 10 is present
    int32_t nShortBid;                      // 456: 1 when 11 is present
    int32_t nMmidPref;                      // 460: 1 when 9 is present
    int32_t nReserve;                       // 464: 1 when 8 is present
    int32_t nTierSize;                      // 468: 48 "Tier Size"; 1 when none was entered
    char szTierSize[4];                     // 472: the same as entered
    char szShaveBid[16];                    // 476: 52 "Shave Bid"
    char szShaveAsk[16];                    // 492: 53 "Shave Ask"
    float fShaveBid;                        // 508
    float fShaveAsk;                        // 512
    float fPrice;                           // 516: the price of 62, 63 or 73
    float fBump;                            // 520: 31, 32, 78, 79, 82 or 83
    char szBump[16];                        // 524: the same as text
    char szLabel[20];                       // 540: a hot button's label
    float fVolume;                          // 560: 33 or 34
    char szVolume[16];                      // 564: the same as text
    uint32_t uFaceColour;                   // 580: a button's face (COLORREF)
    uint32_t uTextColour;                   // 584
    char szSubRoute[20];                    // 588: the sub-route of 5
    uint8_t abRest[kWindowStateBytes - 608]; // 608: zero
};
#pragma pack(pop)
static_assert(sizeof(tdHotKeyDefinition) == 1492, "tdHotKeyDefinition");
static_assert(offsetof(tdHotKeyDefinition, wSize) == 2, "tdHotKeyDefinition.wSize");
static_assert(offsetof(tdHotKeyDefinition, awCommand) == 4, "tdHotKeyDefinition.awCommand");
static_assert(offsetof(tdHotKeyDefinition, szLmtPrice) == 292, "tdHotKeyDefinition.292");
static_assert(offsetof(tdHotKeyDefinition, szShares) == 308, "tdHotKeyDefinition.308");
static_assert(offsetof(tdHotKeyDefinition, szOrderType) == 324, "tdHotKeyDefinition.324");
static_assert(offsetof(tdHotKeyDefinition, szTrailStop) == 340, "tdHotKeyDefinition.340");
static_assert(offsetof(tdHotKeyDefinition, szFillType) == 356, "tdHotKeyDefinition.356");
static_assert(offsetof(tdHotKeyDefinition, szRoute) == 372, "tdHotKeyDefinition.372");
static_assert(offsetof(tdHotKeyDefinition, szExpiration) == 388, "tdHotKeyDefinition.388");
static_assert(offsetof(tdHotKeyDefinition, szAccountType) == 404, "tdHotKeyDefinition.404");
static_assert(offsetof(tdHotKeyDefinition, szReserve) == 420, "tdHotKeyDefinition.420");
static_assert(offsetof(tdHotKeyDefinition, szMmid) == 436, "tdHotKeyDefinition.436");
static_assert(offsetof(tdHotKeyDefinition, nBidOffer) == 452, "tdHotKeyDefinition.452");
static_assert(offsetof(tdHotKeyDefinition, nShortBid) == 456, "tdHotKeyDefinition.456");
static_assert(offsetof(tdHotKeyDefinition, nMmidPref) == 460, "tdHotKeyDefinition.460");
static_assert(offsetof(tdHotKeyDefinition, nReserve) == 464, "tdHotKeyDefinition.464");
static_assert(offsetof(tdHotKeyDefinition, nTierSize) == 468, "tdHotKeyDefinition.468");
static_assert(offsetof(tdHotKeyDefinition, szTierSize) == 472, "tdHotKeyDefinition.472");
static_assert(offsetof(tdHotKeyDefinition, szShaveBid) == 476, "tdHotKeyDefinition.476");
static_assert(offsetof(tdHotKeyDefinition, szShaveAsk) == 492, "tdHotKeyDefinition.492");
static_assert(offsetof(tdHotKeyDefinition, fShaveBid) == 508, "tdHotKeyDefinition.508");
static_assert(offsetof(tdHotKeyDefinition, fShaveAsk) == 512, "tdHotKeyDefinition.512");
static_assert(offsetof(tdHotKeyDefinition, fPrice) == 516, "tdHotKeyDefinition.516");
static_assert(offsetof(tdHotKeyDefinition, fBump) == 520, "tdHotKeyDefinition.520");
static_assert(offsetof(tdHotKeyDefinition, szBump) == 524, "tdHotKeyDefinition.524");
static_assert(offsetof(tdHotKeyDefinition, szLabel) == 540, "tdHotKeyDefinition.540");
static_assert(offsetof(tdHotKeyDefinition, fVolume) == 560, "tdHotKeyDefinition.560");
static_assert(offsetof(tdHotKeyDefinition, szVolume) == 564, "tdHotKeyDefinition.564");
static_assert(offsetof(tdHotKeyDefinition, uFaceColour) == 580, "tdHotKeyDefinition.580");
static_assert(offsetof(tdHotKeyDefinition, uTextColour) == 584, "tdHotKeyDefinition.584");
static_assert(offsetof(tdHotKeyDefinition, szSubRoute) == 588, "tdHotKeyDefinition.588");

// What a Level II window keeps in the record: its ticket's texts and check boxes, behind 64 '1'
// characters that have a restore apply every field.
#pragma pack(push, 2)
struct tdLevel2TicketView {
    uint16_t wZero;            // 0
    uint16_t wSize;            // 2: 1492
    char achApplyAll[64];      // 4: 64 '1' characters once the window saved it
    uint8_t ab68[192];         // 68
    char szSymbol[32];         // 260: control 5157
    char szPrice[16];          // 292: 6275
    char szVolume[16];         // 308: 6281
    char szOrderType[16];      // 324: list 6276
    char szStopPrice[16];      // 340: 6565
    char szVolumeType[16];     // 356: list 6282
    char szRoute[16];          // 372: list 6283
    char szTimeInForce[16];    // 388: list 6284
    char szAccountType[16];    // 404: list 6567
    char szReserve[16];        // 420: 6564
    char szPrefMmid[16];       // 436: 6292
    int32_t nBidOffer;         // 452: 6296 ticked
    int32_t nShort;            // 456: 6290 ticked
    int32_t nPrefMmid;         // 460: 6571 ticked
    int32_t nReserve;          // 464: 6562 ticked
    uint8_t ab468[1024];       // 468
};
#pragma pack(pop)
static_assert(sizeof(tdLevel2TicketView) == 1492, "tdLevel2TicketView");
static_assert(offsetof(tdLevel2TicketView, achApplyAll) == 4, "tdLevel2TicketView.4");
static_assert(offsetof(tdLevel2TicketView, szSymbol) == 260, "tdLevel2TicketView.260");
static_assert(offsetof(tdLevel2TicketView, szPrice) == 292, "tdLevel2TicketView.292");
static_assert(offsetof(tdLevel2TicketView, szVolume) == 308, "tdLevel2TicketView.308");
static_assert(offsetof(tdLevel2TicketView, szOrderType) == 324, "tdLevel2TicketView.324");
static_assert(offsetof(tdLevel2TicketView, szStopPrice) == 340, "tdLevel2TicketView.340");
static_assert(offsetof(tdLevel2TicketView, szVolumeType) == 356, "tdLevel2TicketView.356");
static_assert(offsetof(tdLevel2TicketView, szRoute) == 372, "tdLevel2TicketView.372");
static_assert(offsetof(tdLevel2TicketView, szTimeInForce) == 388, "tdLevel2TicketView.388");
static_assert(offsetof(tdLevel2TicketView, szAccountType) == 404, "tdLevel2TicketView.404");
static_assert(offsetof(tdLevel2TicketView, szReserve) == 420, "tdLevel2TicketView.420");
static_assert(offsetof(tdLevel2TicketView, szPrefMmid) == 436, "tdLevel2TicketView.436");
static_assert(offsetof(tdLevel2TicketView, nBidOffer) == 452, "tdLevel2TicketView.452");
static_assert(offsetof(tdLevel2TicketView, nShort) == 456, "tdLevel2TicketView.456");
static_assert(offsetof(tdLevel2TicketView, nPrefMmid) == 460, "tdLevel2TicketView.460");
static_assert(offsetof(tdLevel2TicketView, nReserve) == 464, "tdLevel2TicketView.464");
static_assert(offsetof(tdLevel2TicketView, ab468) == 468, "tdLevel2TicketView.468");

// The record as stored: word 0 is zero, word 1 the size 1492; its words form one array indexed
// by byte offset / 2, which is how the key press code reads its action words (action n is word
// n, so action n and command n - 2 are the same word).
union tdWindowStateRec {
    uint16_t awWord[kWindowStateWords];
    uint8_t abByte[kWindowStateBytes];
    tdHotKeyDefinition HotKey;
    tdLevel2TicketView Ticket;
};
static_assert(sizeof(tdWindowStateRec) == 1492, "tdWindowStateRec");
static_assert(offsetof(tdWindowStateRec, awWord) == 0, "tdWindowStateRec.awWord");

// Command n's flag word (n 0 to 127); 0 for a number outside.
inline uint16_t HotKeyCommandWord(const tdWindowStateRec* p, int nCommand) {
    return p && nCommand >= 0 && nCommand < kHotKeyCommandSlots ? p->awWord[nCommand + 2] : 0;
}
// Action word n as the key press code numbers them (n 0 to 745).
inline uint16_t HotKeyActionWord(const tdWindowStateRec* p, int nAction) {
    return p && nAction >= 0 && nAction < kWindowStateWords ? p->awWord[nAction] : 0;
}
inline void SetHotKeyCommandWord(tdWindowStateRec* p, int nCommand, uint16_t w) {
    if (p && nCommand >= 0 && nCommand < kHotKeyCommandSlots) p->awWord[nCommand + 2] = w;
}

// One hot button's multi-key list: up to ten key texts ("CTL-F1", "+000F5" ...) without an
// application, the first nKeys of them used and the rest zero.
const int kHotButtonKeys = 10;
const int kHotButtonKeyChars = 16;
const int kHotButtons = 16;
#pragma pack(push, 4)
struct tdHotButtonRec {
    uint32_t nKeys;                                  // 0: 0 to 10
    char aszKey[kHotButtonKeys][kHotButtonKeyChars]; // 4
};
// The program's table of the sixteen buttons, as "Button.ctl" holds it.
struct tdHotButtonTable {
    tdHotButtonRec aButton[kHotButtons];   // 0: record n - 1 for button n
    uint8_t abFlags[4];                    // 2624: bit n - 1 of byte 0 when button n (1 to 6) has a list
};
#pragma pack(pop)
static_assert(sizeof(tdHotButtonRec) == 164, "tdHotButtonRec");
static_assert(offsetof(tdHotButtonRec, aszKey) == 4, "tdHotButtonRec.aszKey");
static_assert(sizeof(tdHotButtonTable) == 2628, "tdHotButtonTable");
static_assert(offsetof(tdHotButtonTable, abFlags) == 2624, "tdHotButtonTable.abFlags");

#endif
