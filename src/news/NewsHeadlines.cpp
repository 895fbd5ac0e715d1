// The rules of the headline list.
#include "news/NewsHeadlines.h"

#include <string.h>

#include <string>

#include "feed/Feed.h"

// Packs story times, decides which stories pass a source, symbol or keyword filter, and builds the
// rows of the list. BuildHeadlineRow turns a header into a zeroed row with its packed time, and
// hides the day number behind the category text for HeadlineRowDay to read back. The filters are
// independent tests that share no state.
uint32_t PackNewsDateTime(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond)
{
    // The fields fill 32 bits with the year on top, so packed times compare in time order. Six
    // bits hold (year + 14) mod 64: 1970 gives 0, 2033 gives 63, and 2034 starts again at 0.
    return (static_cast<uint32_t>(nSecond) & 0x3F) | (static_cast<uint32_t>(nMinute) & 0x3F) << 6 |
           (static_cast<uint32_t>(nHour) & 0x1F) << 12 | (static_cast<uint32_t>(nDay) & 0x1F) << 17 |
           (static_cast<uint32_t>(nMonth) & 0x0F) << 22 | (static_cast<uint32_t>(nYear + 14) & 0x3F) << 26;
}

uint32_t PackNewsHeaderTime(const tdNewsHeader& hdr)
{
    tdDayDate d = {};
    d.nDayNumber = static_cast<int32_t>(hdr.nDay);
    DayNumberToDate(&d);
    return PackNewsDateTime(d.nYear, d.nMonth, d.nDay, hdr.nHour, hdr.nMinute, hdr.nSecond);
}

bool HasNewsSourceFilter(int nInstallType)
{
    switch (nInstallType) {
    case 3: case 99: case 120: case 125: case 137: case 140: return true;
    default: return false;
    }
}

DWORD NewsSourceBit(uint32_t nSource)
{
    switch (nSource) {
    case 0x100: return 0x01;
    case 0x2000: return 0x02;
    case 0x4000: return 0x04;
    case 0x8000: return 0x08;
    case 0x10000: return 0x10;
    case 0x20000: return 0x20;
    default: return 0;
    }
}

bool NewsSourcePasses(int nInstallType, uint32_t nSource, DWORD dwSourceMask)
{
    // Other installations take every source, whatever the mask.
    if (!HasNewsSourceFilter(nInstallType)) return true;
    const DWORD dwBit = NewsSourceBit(nSource);
    // A source without a bit never passes here.
    return dwBit && (dwSourceMask & 0xFF & dwBit);
}

bool NewsSymbolFilterPasses(const char* pszFilterList, const char* pszSymbol)
{
    // The commas on both sides make the match whole: IB is not found in ",IBM,". A null or empty
    // list passes nothing.
    std::string s = ",";
    s += pszSymbol ? pszSymbol : "";
    s += ",";
    return pszFilterList && strstr(pszFilterList, s.c_str());
}

namespace {

// Whether the item stands in the list followed by a comma.
bool ListHoldsItem(const char* pszList, const std::string& item)
{
    const char* p = pszList;
    // An item counts only up to its comma, so "AB,CD" holds AB but not CD.
    for (const char* pComma; (pComma = strchr(p, ',')) != nullptr; p = pComma + 1)
        if (static_cast<size_t>(pComma - p) == item.size() && memcmp(p, item.data(), item.size()) == 0) return true;
    return false;
}

} // namespace

bool NewsKeywordMatches(const char* pszKeyword, const char* pszList)
{
    if (!pszKeyword || !pszList) return false;
    const char* p = pszKeyword;
    for (;;) {
        while (*p == ' ') ++p;
        // Plus and comma both part alternatives; one matching term is enough.
        const char* pEnd = strpbrk(p, "+,");
        std::string term = pEnd ? std::string(p, pEnd - p) : std::string(p);
        if (pEnd)
            while (!term.empty() && (term.back() == ' ' || term.back() == '\t')) term.pop_back();
        if (ListHoldsItem(pszList, term)) return true;
        if (!pEnd) return false;
        p = pEnd + 1;
    }
}

void FirstNewsKeywordTerm(const char* pszKeyword, char* pszOut32)
{
    int n = 0;
    // The end is tested before strchr, which would also find the terminating zero. A leading space
    // gives an empty term.
    if (pszKeyword)
        while (n < 31 && pszKeyword[n] && !strchr("+, ", pszKeyword[n])) ++n;
    if (n) memcpy(pszOut32, pszKeyword, n);
    pszOut32[n] = 0;
}

void BuildHeadlineRow(const tdNewsHeader& hdr, const char* pszHeadline, NewsHeadlineRow* pRow)
{
    memset(pRow, 0, sizeof *pRow);
    pRow->dtPacked = PackNewsHeaderTime(hdr);
    // Header texts may lack a terminator, so strnlen bounds the copy and the zeroed row supplies
    // the end.
    memcpy(pRow->szSymbol, hdr.szSymbol, strnlen(hdr.szSymbol, sizeof hdr.szSymbol));
    memcpy(pRow->szCategory, hdr.szKey, strnlen(hdr.szKey, sizeof hdr.szKey));
    // Written after the category text, whose bytes must end before this offset.
    memcpy(pRow->szCategory + NEWS_CATEGORY_DAY_AT, &hdr.nDay, 4);
    if (pszHeadline) strncpy(pRow->szHeadline, pszHeadline, sizeof pRow->szHeadline - 1);
}

uint32_t HeadlineRowDay(const NewsHeadlineRow& row)
{
    uint32_t n;
    memcpy(&n, row.szCategory + NEWS_CATEGORY_DAY_AT, 4);
    return n;
}
