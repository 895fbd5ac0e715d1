// The Option Analysis window's settings files: the page file ("OpPage.def", and one per window of
// a saved desktop layout), its model block and option page preferences, and the colour-key file
// "optcolor.tab" that names the window's colour slots for the colours dialog.
// Dependency rule: <windows.h>, the view records and the trade defaults only.
#ifndef KD_OPTIONS_OPTIONPAGEFILE_H
#define KD_OPTIONS_OPTIONPAGEFILE_H

#include <stddef.h>
#include <stdint.h>
#include <windows.h>

#include "defaults/TradeDefaults.h"
#include "toolkit/ViewRecords.h"

// The model inputs of both sides as the page file keeps them; every other byte is reserved and
// written as zero, except the window's own two switches in the first byte.
#pragma pack(push, 1)
struct tdOptionModelBlock {
    uint8_t bPageSwitches;          // 0: bit 0 "Calculate Greeks" off, bit 1 "Remove Highlight Bar on Table"
    uint8_t ab1[83];
    float fCallUnderlying;          // 84: override price of the calls' underlying
    uint8_t ab88[36];
    float fCallRate;                // 124: fraction
    uint8_t ab128[16];
    float fCallVolatility;          // 144: custom volatility, fraction
    uint8_t ab148[28];
    float fPutUnderlying;           // 176
    uint8_t ab180[44];
    float fPutRate;                 // 224
    uint8_t ab228[20];
    float fPutVolatility;           // 248
    uint8_t ab252[88];
    float fDividend;                // 340: amount, both sides
    uint8_t ab344[68];
    uint8_t abTradeDefaults[1064];  // 412: the window's trade defaults; its option page fields are read back
    uint8_t ab1476[151];
};
#pragma pack(pop)
static_assert(sizeof(tdOptionModelBlock) == 1627, "tdOptionModelBlock");
static_assert(offsetof(tdOptionModelBlock, fCallUnderlying) == 84, "fCallUnderlying");
static_assert(offsetof(tdOptionModelBlock, fCallRate) == 124, "fCallRate");
static_assert(offsetof(tdOptionModelBlock, fCallVolatility) == 144, "fCallVolatility");
static_assert(offsetof(tdOptionModelBlock, fPutUnderlying) == 176, "fPutUnderlying");
static_assert(offsetof(tdOptionModelBlock, fPutRate) == 224, "fPutRate");
static_assert(offsetof(tdOptionModelBlock, fPutVolatility) == 248, "fPutVolatility");
static_assert(offsetof(tdOptionModelBlock, fDividend) == 340, "fDividend");
static_assert(offsetof(tdOptionModelBlock, abTradeDefaults) == 412, "abTradeDefaults");

enum : uint8_t { OPTION_PAGE_NO_GREEKS = 1, OPTION_PAGE_NO_HIGHLIGHT = 2 };

// The option page preferences (the "Option Setup" dialog and the colours dialog's marking).
struct OptionPagePrefs {
    bool bCalculateGreeks = true;
    bool bRemoveHighlight = false;
    bool bRootQuote = true;        // "Display Root Symbol Lvl I Quote"
    bool bExpirationBar = true;    // "Display Expiration Bar"
    bool bColorKey = false;        // "Display Exchange Color Key"
    bool bTheoreticals = false;    // "Display Theoreticals"
    bool bDblClickSpread = false;  // "Launch Spread Ticket with Dbl-click"
    bool bAtTheMoney = false;      // at-the-money marking
};
// The preferences kept in a trade-defaults record's option page fields (and the model block's
// first byte, for the two switches the record has no field for).
void GetOptionPagePrefs(const TradeDefaults* p, uint8_t bSwitches, OptionPagePrefs* pOut);
void SetOptionPagePrefs(TradeDefaults* p, uint8_t* pbSwitches, const OptionPagePrefs& prefs);

// Page settings words of an option view.
enum : int { OPTION_BIT_CALL_PRICE = 1 << 1, OPTION_BIT_CALL_VOL = 1 << 2, OPTION_BIT_CALL_DATE = 1 << 3,
             OPTION_BIT_PUT_PRICE = 1 << 17, OPTION_BIT_PUT_VOL = 1 << 18, OPTION_BIT_PUT_DATE = 1 << 19 };

// A page file's parts, in the order they are stored.
struct OptionPageFile {
    tdViewParamsRec Colors;
    TradeDefaults Defaults;          // the trade-defaults part (its length varies)
    tdViewSettingsRec Page;
    tdOptionModelBlock Model;
    RECT rcCallSplit, rcPutSplit;    // splitter bars, window client coordinates
    uint8_t bStandardOn;             // 1 "ST ON"
    uint8_t bOrderEntry;             // 1 the order entry pane is shown
    char szFilter[8];                // the expiration-type filter as decimal text
    OptionPageFile();
};
// How far a reading got: the parts read whole.
enum OptionPageParts {
    OPP_NONE = 0, OPP_COLORS, OPP_DEFAULTS, OPP_PAGE, OPP_MODEL, OPP_MARKER, OPP_CALL_SPLIT, OPP_PUT_SPLIT,
    OPP_STANDARD, OPP_ORDER_ENTRY, OPP_FILTER,
};
// Writes the whole file (a temporary file replaced at the end); false keeps the old one.
bool WriteOptionPage(const char* pszPath, OptionPageFile* p);
// Reads the parts in order into *p until one cannot be read whole; the parts before it stay
// read, the rest keep what *p held. -1 when there is no file, else the parts read.
int ReadOptionPage(const char* pszPath, OptionPageFile* p);
// A link letter read from a page file: "A" to "Z" kept, anything else none (0).
int CheckedLinkLetter(int n);
// The expiration-type filter from its stored text: 0 to 7, anything else all (7).
int ParseExpirationFilter(const char* psz, size_t cch);

// Writes "optcolor.tab" of the given folder (null: the current one) with the window's colour
// slot names; false when it could not be written.
bool WriteOptionColorFile(const char* pszFolder);
extern const char kOptionColorFile[];   // "optcolor.tab"
extern const char kOptionPageFile[];    // "OpPage.def"

#endif
