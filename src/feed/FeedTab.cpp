// Exchange, region, market-maker and condition names from "feed.tab".
#include "feed/Feed.h"
#include "feed/FeedText.h"

#include <stdio.h>
#include <string.h>

static char s_Tables[FEEDTAB_TABLES][FEEDTAB_CODES][FEEDTAB_NAME];
static bool s_bLoaded;
static const char* s_apExchangeNames[EXCHANGE_NAME_TYPES][FEEDTAB_CODES + 1];
const char* const* g_ppExchangeNames;
static void FillExchangeNames();

static const char* const kHeaders[FEEDTAB_TABLES] = {
    "[STOCK EXCHANGES]", "[OPTION EXCHANGES]", "[NYSE REGIONS]", "[NASDAQ MARKET MAKERS]",
    "[INDEX EXCHANGES]", "[STREET SOFTWARE EXCHANGES]", "[CBOT EXCHANGES]",
    "[CHICAGO MERCANTILE EXCHANGES]", "[MIDAM EXCHANGES]", "[NYSE TRADE CONDITIONS]",
    "[NASDAQ TRADE CONDITIONS]", "[INTL1 EXCHANGES]", "[INTL2 EXCHANGES]", "[INTL3 EXCHANGES]",
    "[INTL4 EXCHANGES]", "[BOOK EXCHANGES]"};

static bool IsTrimmed(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

void ResetFeedTab()
{
    g_ppExchangeNames = nullptr;
    memset(s_Tables, 0, sizeof(s_Tables));
    s_bLoaded = false;
}

int LoadFeedTab()
{
    if (s_bLoaded) return 0;
    FILE* f = fopen("feed.tab", "rb");
    if (!f) return -1;
    memset(s_Tables, 0, sizeof(s_Tables));
    char line[2048];
    int nTable = -2; // -2 before the first header, -1 in an ignored section
    int nCode = 0;
    while (fgets(line, sizeof(line), f)) {
        size_t n = strlen(line);
        // A line longer than the buffer is read on as the next piece; drop that remainder.
        if (n == sizeof(line) - 1 && line[n - 1] != '\n') {
            int c;
            while ((c = fgetc(f)) != EOF && c != '\n') {
            }
        }
        char* pComment = strstr(line, "//");
        if (pComment) *pComment = 0;
        char* p = line;
        while (*p && IsTrimmed(*p)) p++;
        char* e = p + strlen(p);
        while (e > p && IsTrimmed(e[-1])) *--e = 0;
        if (*p == '[') {
            nTable = -1;
            for (int t = 0; t < FEEDTAB_TABLES; t++)
                if (strcmp(p, kHeaders[t]) == 0) nTable = t;
            nCode = 0;
            continue;
        }
        if (nTable < 0 || nCode >= FEEDTAB_CODES) continue;
        CopyText(s_Tables[nTable][nCode], FEEDTAB_NAME, p);
        nCode++;
    }
    fclose(f);
    s_bLoaded = true;
    FillExchangeNames();
    return 0;
}

const char* GetFeedTabName(int nTable, int nCode)
{
    if (!s_bLoaded) LoadFeedTab();
    static const char szNone[FEEDTAB_NAME] = {};
    if (nTable < 0 || nTable >= FEEDTAB_TABLES || nCode < 0 || nCode >= FEEDTAB_CODES) return szNone;
    return s_Tables[nTable][nCode];
}

const char* GetOptionExchangeName(int n) { return GetFeedTabName(1, n); }
const char* GetNyseRegionName(int n) { return GetFeedTabName(2, n); }
const char* GetMarketMakerName(int n) { return GetFeedTabName(3, n); }
const char* GetIndexExchangeName(int n) { return GetFeedTabName(4, n); }
const char* LookupStreetExchangeName(int n) { return GetFeedTabName(5, n); }
const char* GetCbotExchangeName(int n) { return GetFeedTabName(6, n); }
const char* GetCmeExchangeName(int n) { return GetFeedTabName(7, n); }
const char* GetMidamExchangeName(int n) { return GetFeedTabName(8, n); }
const char* GetNyseConditionName(int n) { return GetFeedTabName(9, n); }
const char* GetNasdaqConditionName(int n) { return GetFeedTabName(10, n); }
const char* GetIntl1ExchangeName(int n) { return GetFeedTabName(11, n); }
const char* GetIntl2ExchangeName(int n) { return GetFeedTabName(12, n); }
const char* GetIntl3ExchangeName(int n) { return GetFeedTabName(13, n); }
const char* GetIntl4ExchangeName(int n) { return GetFeedTabName(14, n); }
const char* GetBookExchangeName(int n) { return GetFeedTabName(15, n); }

// The table of a record type (market group), or -1 for a type without one.
static int TableOfType(int nType)
{
    switch (nType) {
    case 10: return 15;
    case 11: return 13;
    case 12: return 1;
    case 13: case 14: return 2;
    case 15: return 3;
    case 16: return 7;
    case 17: return 8;
    case 19: return 6;
    case 22: return 12;
    case 23: return 11;
    case 25: return 14;
    case 27: return 4;
    case 28: return 5;
    default: return -1;
    }
}

const char* FindExchangeName(int nType, int nCode)
{
    int t = TableOfType(nType);
    if (t >= 0 && nCode >= 0) return GetFeedTabName(t, nCode);
    return GetFeedTabName(0, nType);
}

// The names' slots never move once loaded: each type and code has its slot for good.
static void FillExchangeNames()
{
    for (int t = 0; t < EXCHANGE_NAME_TYPES; t++)
        for (int c = -1; c < FEEDTAB_CODES; c++) s_apExchangeNames[t][c + 1] = FindExchangeName(t, c);
    g_ppExchangeNames = &s_apExchangeNames[0][0];
}

int FormatCodeToFlags(int c)
{
    if (c == 0) return 24;
    if (c >= 1 && c <= 9) return c * 256;
    switch (c) {
    case 11: return 5;
    case 12: case 14: return 6;
    case 13: case 15: return 7;
    case 16: return 1;
    case 17: return 2;
    case 18: return 3;
    case 19: return 4;
    case 20: return 8;
    default: return c;
    }
}

uint32_t SymbolPriceFormat(int nSymbol)
{
    if (!IsSymbolIndex(nSymbol)) return 0;
    const tdQBufRec& q = QBuf[nSymbol];
    if (q.uiFormat == 0 && q.cPriceCode > 0) return (uint32_t)FormatCodeToFlags(q.cPriceCode);
    return q.uiFormat;
}
