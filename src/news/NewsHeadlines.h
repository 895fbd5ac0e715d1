// The rules of the headline list: the packed date-time, the source filter, the symbol filter,
// keyword matching and the row a headline makes.
// Dependency rule: <windows.h>, the C runtime and news/ headers.
#ifndef KD_NEWS_NEWSHEADLINES_H
#define KD_NEWS_NEWSHEADLINES_H

#include <windows.h>

#include <stdint.h>

#include "news/NewsRecords.h"

enum { NEWS_MAX_ROWS = 500 };

// The table's packed date-time: bits 0-5 second, 6-11 minute, 12-16 hour, 17-21 day, 22-25
// month, 26-31 the year minus 1970 modulo 64.
uint32_t PackNewsDateTime(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond);
// The header's time and its day number's date, packed.
uint32_t PackNewsHeaderTime(const tdNewsHeader& hdr);

// Whether an installation type filters headlines by source (3, 99, 120, 125, 137, 140).
bool HasNewsSourceFilter(int nInstallType);
// The filter bit of a source code (0x100 -> 0x01 ... 0x20000 -> 0x20), 0 for another code.
DWORD NewsSourceBit(uint32_t nSource);
// Whether a headline of that source is shown under the installation type and source mask.
bool NewsSourcePasses(int nInstallType, uint32_t nSource, DWORD dwSourceMask);

// Whether ",SYMBOL," stands in the filter list.
bool NewsSymbolFilterPasses(const char* pszFilterList, const char* pszSymbol);
// Whether a headline's keyword list (items each followed by a comma) holds a term of the keyword
// (terms split at "+" or ","; a term ending at a separator loses its trailing blanks, the last
// keeps them; leading blanks skipped; compared exactly).
bool NewsKeywordMatches(const char* pszKeyword, const char* pszList);
// The keyword's first term, cut at the first "+", "," or space (at most 31 characters).
void FirstNewsKeywordTerm(const char* pszKeyword, char* pszOut32);

// The row of a headline: date-time, symbol, story key with the day number behind it, headline
// (at most 99 characters).
void BuildHeadlineRow(const tdNewsHeader& hdr, const char* pszHeadline, NewsHeadlineRow* pRow);
// The day number kept in a row's "Category" field.
uint32_t HeadlineRowDay(const NewsHeadlineRow& row);

#endif
