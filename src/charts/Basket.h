// Composite baskets: named lists of component symbols with quantities, quoted, charted and
// studied under "#" and the name. The list of loaded baskets, the basket files NAME.bsk and the
// registration with the feed's real-time basket calculator.
// Dependency rule: the feed, the toolkit's file helpers and the charts' bar records; never window
// headers.
#ifndef KD_CHARTS_BASKET_H
#define KD_CHARTS_BASKET_H

#include <stddef.h>
#include <stdint.h>

// The header of a basket, in memory and in its file.
struct BasketHeader {
    char szName[32];          // empty on the list's closing header
    char szDescription[28];
    uint32_t uEntryList;      // in memory the entry list; in a file ignored when read
    float fQuantitySum;       // of the entries in use, recomputed on save and history build
    int32_t nStartDay;        // day number; a new basket starts at 729391 (1997-01-01)
    uint8_t cHistoryBuilt;
    uint8_t cReserved73;
    uint8_t cType;            // 0 classic, 1 symbol ratio
    uint8_t cReserved75;
    int32_t nReserved76;
    int32_t nZero80;
    float fConstant;          // the add/subtract constant of a classic basket
};
static_assert(sizeof(BasketHeader) == 88, "BasketHeader");
static_assert(offsetof(BasketHeader, szDescription) == 32, "BasketHeader.szDescription");
static_assert(offsetof(BasketHeader, uEntryList) == 60, "BasketHeader.uEntryList");
static_assert(offsetof(BasketHeader, fQuantitySum) == 64, "BasketHeader.fQuantitySum");
static_assert(offsetof(BasketHeader, nStartDay) == 68, "BasketHeader.nStartDay");
static_assert(offsetof(BasketHeader, cHistoryBuilt) == 72, "BasketHeader.cHistoryBuilt");
static_assert(offsetof(BasketHeader, cType) == 74, "BasketHeader.cType");
static_assert(offsetof(BasketHeader, nReserved76) == 76, "BasketHeader.nReserved76");
static_assert(offsetof(BasketHeader, nZero80) == 80, "BasketHeader.nZero80");
static_assert(offsetof(BasketHeader, fConstant) == 84, "BasketHeader.fConstant");

struct BasketEntry {
    uint8_t cInUse;           // 0 on the list's closing entry
    uint8_t abReserved[3];
    float fQuantity;
    char szSymbol[32];
    float fLast;              // the component's last price when the entry was added
};
static_assert(sizeof(BasketEntry) == 44, "BasketEntry");
static_assert(offsetof(BasketEntry, fQuantity) == 4, "BasketEntry.fQuantity");
static_assert(offsetof(BasketEntry, szSymbol) == 8, "BasketEntry.szSymbol");
static_assert(offsetof(BasketEntry, fLast) == 40, "BasketEntry.fLast");

// The forms of files written before the version bytes: read, never written.
#pragma pack(push, 1)
struct OldBasketHeader {
    char szName[21];
    char szDescription[26];
    uint8_t c47;
    uint32_t uEntryList;      // 48
    float fQuantitySum;       // 52
    int32_t nStartDay;        // 56
    uint8_t cHistoryBuilt;    // 60
    uint8_t cReserved61;
    uint8_t cType;            // 62
    uint8_t c63;
    int32_t n64, n68;
    float fConstant;          // 72
};
#pragma pack(pop)
static_assert(sizeof(OldBasketHeader) == 76, "OldBasketHeader");
static_assert(offsetof(OldBasketHeader, szDescription) == 21, "OldBasketHeader.szDescription");
static_assert(offsetof(OldBasketHeader, uEntryList) == 48, "OldBasketHeader.uEntryList");
static_assert(offsetof(OldBasketHeader, fQuantitySum) == 52, "OldBasketHeader.fQuantitySum");
static_assert(offsetof(OldBasketHeader, nStartDay) == 56, "OldBasketHeader.nStartDay");
static_assert(offsetof(OldBasketHeader, cHistoryBuilt) == 60, "OldBasketHeader.cHistoryBuilt");
static_assert(offsetof(OldBasketHeader, cType) == 62, "OldBasketHeader.cType");
static_assert(offsetof(OldBasketHeader, fConstant) == 72, "OldBasketHeader.fConstant");

struct OldBasketEntry {
    uint8_t cInUse;
    uint8_t abReserved[3];
    float fQuantity;
    char szSymbol[24];        // up to 20 characters
    float fLast;              // 32
};
static_assert(sizeof(OldBasketEntry) == 36, "OldBasketEntry");
static_assert(offsetof(OldBasketEntry, szSymbol) == 8, "OldBasketEntry.szSymbol");
static_assert(offsetof(OldBasketEntry, fLast) == 32, "OldBasketEntry.fLast");

enum { BASKET_NEW_START_DAY = 729391, BASKET_FILE_NAME_CHARS = 8 };

// The list: created with only its closing header at start-up, freed at shutdown.
void InitBaskets();
void FreeBaskets();
// Appends a basket (before the closing header) and makes it current; its index.
int NewBasket(const char* pszName);
// The basket named exactly so (case-sensitive); the closing header's index when there is none,
// 0 when the list is empty.
int BasketIndex(const char* pszName);
// Makes the basket named so current (the closing header when there is none); whether found.
bool FindBasket(const char* pszName);
int CurrentBasket();
int BasketCount();  // the baskets, the closing header not counted
BasketHeader* BasketAt(int nIndex);           // null past the closing header
BasketEntry* BasketEntryAt(int nIndex, int i); // the closing entry included; null past it
// The current basket's entries: an entry appended (its component registered with the feed and
// its last price taken), all removed with the constant set from a text.
void AddBasketEntry(const BasketEntry& e);
void ClearBasketEntries(const char* pszConstant);
// The entries before the first one not in use; 0 when the basket ("#NAME") is not loaded.
int CountBasketEntries(const char* pszBasketSymbol);
// NAME.bsk of a basket name (cut to 8 characters); false when the name cannot name a file.
bool BasketFileName(const char* pszName, char* pszOut, size_t cch);
// Writes NAME.bsk: "V01", the header and the entries in use; false when it cannot.
bool SaveBasket(int nIndex);
// Reads NAME.bsk as a new basket and registers it with the calculator: 1, or -1.
int LoadBasket(const char* pszName);
// The feed registered a basket symbol: loads its basket unless loaded, then builds its history.
int LoadSymbolBasket(const char* pszBasketSymbol);
// Hands a loaded basket to the real-time calculator: 0 (also without entries), -1 when the
// symbol or the basket is unknown.
int RegisterBasketCalc(const char* pszBasketSymbol);
// The periodic pass: recomputes the marked baskets; -4 without a calculator.
int UpdateBasketValues();
// The basket symbol's quote from its history: last, previous close, low, high and volume from
// the newest daily close, its subscribers told of a history update. 0.
int RefreshBasketQuote(const char* pszBasketSymbol);
// The daily history of a basket, stored as "#NAME.BB0" in "BB0.VFM"; 0, or -1 when the file
// cannot be opened.
int BuildBasketHistory(int nIndex);
// One component onto the calendar: a classic basket adds quantity x close (and the constant,
// given for the first component only); a symbol ratio basket sets the day's value from entry 0
// and divides it by entry 1's (0 when that is 0), ignoring the others.
struct BasketCalendar;
struct VfmBar;
void AccumulateBasketComponent(BasketCalendar* pCal, const VfmBar* pBars, float fQuantity, float fConstant,
                               const BasketHeader* pBasket, int nEntry);

#endif
