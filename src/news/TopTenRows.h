// The Top Ten window's rows and lists: a row of its table, the lists on offer in "texch.tab" and
// their sort keys, a row's prices from the symbol's quote record, and the window's file names.
// Dependency rule: as TimeSalesRecords.h.
#ifndef KD_NEWS_TOPTENROWS_H
#define KD_NEWS_TOPTENROWS_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "feed/QuoteRecord.h"

#pragma pack(push, 1)
// A row of the table "TTDATATABLE": the columns' data in their order.
struct tdTopTenRow {
    char cSymbol[32];
    char cExchange[8];
    char cFullName[40];
    float fLast;
    float fNetChange;
    float fPctChangeOpen;
    float fPrev;
    double dwCurVol;
    char cNasdaqvol[32];     // private: the name of the list the row belongs to
    int32_t nQBIndex;        // private: the symbol's quote record index
    char cTradedCurrency[8];
    char szReserved[4];
};
#pragma pack(pop)
static_assert(sizeof(tdTopTenRow) == 152, "tdTopTenRow");
static_assert(offsetof(tdTopTenRow, cExchange) == 32, "");
static_assert(offsetof(tdTopTenRow, cFullName) == 40, "");
static_assert(offsetof(tdTopTenRow, fLast) == 80, "");
static_assert(offsetof(tdTopTenRow, fNetChange) == 84, "");
static_assert(offsetof(tdTopTenRow, fPctChangeOpen) == 88, "");
static_assert(offsetof(tdTopTenRow, fPrev) == 92, "");
static_assert(offsetof(tdTopTenRow, dwCurVol) == 96, "");
static_assert(offsetof(tdTopTenRow, cNasdaqvol) == 104, "");
static_assert(offsetof(tdTopTenRow, nQBIndex) == 136, "");
static_assert(offsetof(tdTopTenRow, cTradedCurrency) == 140, "");
static_assert(offsetof(tdTopTenRow, szReserved) == 148, "");

// The table's field ids of the columns a sort key names.
enum {
    TTF_SYMBOL = 16052, TTF_EXCHANGE = 16218, TTF_FULLNAME = 17036, TTF_LAST = 16012, TTF_CHANGE = 16268,
    TTF_PCT_CHANGE = 16706, TTF_PREV = 16032, TTF_VOLUME = 16088, TTF_LIST = 1037, TTF_QBINDEX = 1014,
    TTF_CURRENCY = 16804, TTF_RESERVED = 1121
};
// The colour indexes of a row.
enum { TT_COLOR_LOSS = 1, TT_COLOR_GAIN = 2 };
// A list's sort direction.
enum { TT_SORT_NONE = 0, TT_SORT_ASCENDING = 1, TT_SORT_DESCENDING = 2 };

// A list's sort key as the combo box keeps it: field id x 65536 + direction; no key is field -1
// with direction 0.
inline DWORD TopTenSortKey(int nField, int nDirection) {
    return static_cast<DWORD>(static_cast<uint16_t>(static_cast<int16_t>(nField))) << 16 |
           static_cast<DWORD>(nDirection & 0xFFFF);
}
inline int TopTenSortField(DWORD dwKey) { return static_cast<int16_t>(dwKey >> 16); }
inline int TopTenSortDirection(DWORD dwKey) { return static_cast<int>(dwKey & 0xFFFF); }

struct TopTenListEntry {
    std::string sName; // at most 63 characters
    DWORD dwKey;
};
// Whether the table has a column of a field id (a key on another field is no key).
typedef bool (*TopTenHasFieldFn)(int nField, void* pUser);
// The lists of a "texch.tab" file, in its order: one a line with a name, a nameless line setting
// (or clearing) the key of the entry before it. A missing file gives none.
std::vector<TopTenListEntry> ReadTopTenExchangeList(const char* pszPath, TopTenHasFieldFn pfnHasField, void* pUser);

// The row's prices, change, exchange and volume from the symbol's quote record (the pre/post
// market volume for the list "Pre/Post Mkt Active"); its colour index.
int FillTopTenRowQuote(tdTopTenRow* pRow, const tdQBufRec& q);

// prefix + the number as eight lower-case hexadecimal digits + "." + extension, when all are
// given; the buffer either way.
char* FormatPageFileName(char* pszBuffer, size_t cbBuffer, const char* pszPrefix, unsigned nNumber,
                         const char* pszExtension);

// The layout backups "*.TTDEFBAK" deleted (the layout saved at exit); RestoreTopTenDefaults
// (news/TimeSales.h) puts them back instead.
void DeleteTopTenBackups();

#endif
