// Trade defaults start-up. The start-up never stops here: a file that cannot be read or written
// leaves the record in memory as built.
#include "frame/TradeDefaultsStartup.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <initializer_list>

#include "defaults/TdFile.h"
#include "toolkit/EventLog.h"

namespace {

// Brings the trade defaults record into memory at start and writes the files that go with it.
// StartTradeDefaults reads the saved record and takes one of three ways: it loads a current
// version whole, repairs and upgrades an old one, or builds a first one. The helpers each fill a
// part of the flat record, with numbers and the texts that show them set together. On each way the
// result stands in Level2TradeDefaults, is logged, and is copied to StartupTradeDefaults at the
// end.
const char kLevel2File[] = "lvliidef.def";
const char kTradeDefaultsDef[] = "TradeDefaults.def";
// 0.015625 is a power of two and so is held exactly.
const float kSixtyFourth = 1.0f / 64;

// The field is zeroed first and at most cch - 1 characters are copied, so the text stays
// terminated and nothing of a longer old text remains. cch must not exceed the field; callers
// whose field is not 16 bytes pass its size.
void Text(char* psz, const char* pszValue, size_t cch = 16) {
    memset(psz, 0, cch);
    strncpy(psz, pszValue, cch - 1);
}

// The offsets are raw byte positions, so the value is copied as bytes.
void Put32(BYTE* p, int n, uint32_t v) { memcpy(p + n, &v, 4); }

} // namespace

// Touches only the listed offsets and leaves the rest of the block as it is. The last loop clears
// two bytes at each offset, 302 to 309 in all.
void SetLevel2WindowBlockStart() {
    BYTE* p = Level2WindowBlock;
    for (int n : {4, 24, 28}) Put32(p, n, 1);
    for (int n : {0, 8, 12, 16, 20, 32, 36, 328}) Put32(p, n, 0);
    for (int n : {302, 304, 306, 308}) p[n] = p[n + 1] = 0;
}

// First fills price steps that are 0, whatever the version, then runs the version steps. The
// record leaves as version 6, from where StartTradeDefaults passes it on to UpgradeTradeDefaults.
void RepairOldTradeDefaults(tdTradeDefaultsFlat* p) {
    // A zero here resets the default sizes as well as the price step.
    if (p->fPriceDec == 0) {
        p->w24 = 1;
        p->nEqSizeDef = 100;
        Text(p->szEqSizeDef, "100");
        p->nOptSizeDef = 1;
        Text(p->szOptSizeDef, "1");
        p->fPriceDec = 0.01f;
        Text(p->szPriceDec, ".01");
    }
    if (p->fPriceFrac == 0) {
        p->fPriceFrac = kSixtyFourth;
        Text(p->szPriceFrac, "1/64");
    }
    if (p->fPriceDec2 == 0) {
        p->fPriceDec2 = 0.01f;
        Text(p->szPriceDec2, ".01");
    }
    if (p->fPriceFrac2 == 0) {
        p->fPriceFrac2 = kSixtyFourth;
        Text(p->szPriceFrac2, "1/64");
    }
    // Each step below holds for its version and all older ones: version 3 runs the last three
    // steps, version 0 all six. The order counts, as later steps overwrite earlier ones: the OPRA
    // sub-route becomes "No Selection" in the first step and "LMT" in the second.
    uint32_t v = p->nVersion;
    if (v <= 0) {
        for (tdFlatRoute* r : {&p->Nyse, &p->Amex, &p->Nasdaq, &p->Opra}) Text(r->szSubRoute, "No Selection");
        Text(p->Nyse.szRoute, "ISI");
        Text(p->Amex.szRoute, "ISI");
        Text(p->Nasdaq.szRoute, "ISLD");
        p->Nyse.wEnableRoute = p->Amex.wEnableRoute = p->Nasdaq.wEnableRoute = 1;
        p->Opra.wEnableRoute = 0xFFFF;
    }
    if (v <= 1) {
        Text(p->Opra.szRoute, "ADP");
        Text(p->Opra.szSubRoute, "LMT");
        Text(p->Otcbb.szRoute, "GNET");
        Text(p->Otcbb.szSubRoute, "LMT");
        p->Otcbb.wEnableRoute = 1;
        p->Otcbb.wSubRouteUsed = 0;
        p->f48 = 1.0f;
    }
    if (v <= 2) {
        Text(p->szOptSizeDef, "1");
        p->nOptSizeDef = 1;
        p->nOptSizeMax = 1000;
        p->wEqSizeInc = 100;
        p->wOptSizeInc = 1;
        p->w344 = 0;
    }
    if (v <= 3) p->w362 = 1, p->w364 = 3, p->w366 = 1;
    if (v <= 4)
        for (auto& t : p->aszType) Text(t, "Margin", sizeof t);
    if (v <= 5) {
        p->w424 = 0;
        p->nVersion = 6;
    }
}

// Sets no routes and no nEqSizeDef or nOptSizeDef; without a "TradeDefaults.def" these come from
// SetBuiltInRoutes.
void SetFirstTradeDefaults(tdTradeDefaultsFlat* p) {
    Text(p->szPriceDec, ".01");
    Text(p->szPriceDec2, ".01");
    Text(p->szPriceFrac, "1/64");
    Text(p->szPriceFrac2, "1/64");
    p->fPriceDec = p->fPriceDec2 = 0.01f;
    p->fPriceFrac = p->fPriceFrac2 = kSixtyFourth;
    p->w24 = 1;
    p->nSizeShow = 1000;
    Text(p->szSizeShow, "1000");
    p->f48 = 1.0f;
    p->f464 = 0.5f;
    p->n476 = p->n480 = p->n484 = 0;
    p->w344 = 0;
    p->w362 = 1, p->w364 = 3, p->w366 = 1;
    p->w424 = 0;
}

// Each size is set as a number and as a text, and the two must agree. wSubRouteUsed follows the
// sub-route: 0 for "No Selection", 1 for "LMT".
void SetBuiltInRoutes(tdTradeDefaultsFlat* p) {
    p->nEqSizeDef = 100;
    Text(p->szEqSizeDef, "100");
    p->nEqSizeMax = 1000;
    p->wEqSizeInc = 100;
    p->nOptSizeDef = 1;
    Text(p->szOptSizeDef, "1");
    p->nOptSizeMax = 1000;
    p->wOptSizeInc = 1;
    Text(p->Nyse.szRoute, "ISI");
    Text(p->Amex.szRoute, "ISI");
    Text(p->Nasdaq.szRoute, "ISLD");
    Text(p->Opra.szRoute, "ADP");
    Text(p->Otcbb.szRoute, "GNET");
    for (tdFlatRoute* r : {&p->Nyse, &p->Amex, &p->Nasdaq}) Text(r->szSubRoute, "No Selection"), r->wSubRouteUsed = 0;
    for (tdFlatRoute* r : {&p->Opra, &p->Otcbb}) Text(r->szSubRoute, "LMT"), r->wSubRouteUsed = 1;
    for (tdFlatRoute* r : {&p->Nyse, &p->Amex, &p->Nasdaq, &p->Opra, &p->Otcbb}) r->wEnableRoute = 1;
    for (auto& t : p->aszType) Text(t, "Margin", sizeof t);
}

// Returns the number of characters without the terminator. A buffer that is too small gets the
// start of the text, terminated, and cch - 1 is returned.
int BuiltInTradeDefaultsText(char* pszOut, int cch) {
    static const char* const kMarkets[6] = {"Equities", "Options", "Futures", "Options Spread", "Opt on Futures", "Pairs"};
    struct Exchange {
        int nId;
        const char* pszRegion;
        const char* pszName;
        int nMarket;
    };
    // An ID can stand more than once, 12 twice and 16 four times; the region tells such entries
    // apart, and a null region writes no Region line. nMarket is an index into kMarkets, so 2
    // means "Futures".
    static const Exchange kExchanges[11] = {
        {11, nullptr, "OTCBB", 0},  {12, nullptr, "OPRA", 1}, {13, nullptr, "NYSE", 0},
        {14, nullptr, "AMEX", 0},   {15, nullptr, "NASDAQ", 0}, {16, nullptr, "CME", 2},
        {28, nullptr, "CME-Mini", 2}, {12, "s", "OPRA(Spread)", 3}, {16, "n", "NYMEX", 2},
        {16, "c", "COMEX", 2},      {16, "o", "CME-FUTURE", 4},
    };
    int n = 0;
    auto put = [&](const char* pszFormat, auto... args) {
        if (n >= cch) return;
        int m = snprintf(pszOut + n, cch - n, pszFormat, args...);
        if (m > 0) n += m;
        // snprintf returns the length it wanted. With cch 100 and n 90, a piece of 30 makes n 120;
        // it goes back to 99, the place of the terminator, and later pieces add nothing.
        if (n >= cch) n = cch - 1;
    };
    // Six market sections under a count of 5: readers take five markets, and the file has
    // always been written so.
    put("[SETUP]\nNumMarkets = 5\nNumExchanges = 11\n\n");
    for (int i = 0; i < 6; ++i) put("[MARKET_%d]\nMarketName = \"%s\"\n", i, kMarkets[i]);
    put("\n");
    for (int i = 0; i < 11; ++i) {
        const Exchange& e = kExchanges[i];
        put("[EXCHANGE_%d]\nExchangeID = %d\n", i, e.nId);
        if (e.pszRegion) put("Region = \"%s\"\n", e.pszRegion);
        put("ExchangeName = \"%s\"\nMarketIndex = %d\n", e.pszName, e.nMarket);
    }
    return n;
}

bool WriteBuiltInTradeDefaultsDef(const char* pszFile) {
    // The text fills a little over half of this; an added exchange takes about 70 characters.
    char sz[2048];
    int n = BuiltInTradeDefaultsText(sz, sizeof sz);
    TdFile f; // written as text: the file's lines end in CR LF
    if (!f.OpenWrite(pszFile)) return false;
    f.Write(sz, n);
    return f.Commit();
}

void LogStartTradeDefaults(const tdTradeDefaultsFlat* p) {
    LogEvent("Trade Defaults start %s %ld %d %d", p->szEqSizeDef, (long)p->nEqSizeMax, p->w24, (int)p->nEqSizeMax);
    LogEvent("Frac incrments Start %s %s", p->szPriceFrac, p->szPriceDec);
    LogEvent("Start Route Defs NYSE %ld %s %s", (long)p->Nyse.wEnableRoute, p->Nyse.szRoute, p->Nyse.szSubRoute);
    LogEvent("Start Route Defs AMEX %ld %s %s", (long)p->Amex.wEnableRoute, p->Amex.szRoute, p->Amex.szSubRoute);
    LogEvent("Start Route Defs NASDAQ %ld %s %s", (long)p->Nasdaq.wEnableRoute, p->Nasdaq.szRoute, p->Nasdaq.szSubRoute);
    LogEvent("Start Route Defs OPRA %ld %s %s", (long)p->Opra.wEnableRoute, p->Opra.szRoute, p->Opra.szSubRoute);
}

// The missing-file path: a first record from the built-in values and the market and exchange
// list of "TradeDefaults.def", or the built-in routes when there is none.
static void BuildFirstTradeDefaults(TradeDefaults* p) {
    // Must come first, as SetFirstTradeDefaults fills only some of the fields.
    TradeDefaultsClear(p);
    SetFirstTradeDefaults(&p->Flat);
    if (TdFileExists(kTradeDefaultsDef)) {
        ReadTradeDefaultsDef(p);
    } else {
        SetBuiltInRoutes(&p->Flat);
        UpgradeTradeDefaults(p);
    }
    // Saved at once, so that the next start can read the record instead of building it.
    SaveLevel2Defaults(p, nullptr);
}

// The version in the flat part decides the way. From 7 on LoadLevel2Defaults reads the record;
// below 7 the flat part is repaired, upgraded and saved. A missing file or a failed load ends in a
// newly built record.
void StartTradeDefaults() {
    TradeDefaults* p = &Level2TradeDefaults;
    SetLevel2WindowBlockStart();
    bool bRead = false;
    TdFile f;
    if (f.OpenRead(kLevel2File)) {
        // The first 1,048 bytes; a shorter file leaves the rest as it was.
        f.Read(&p->Flat, sizeof p->Flat);
        // Closed before LoadLevel2Defaults or SaveLevel2Defaults works with the saved record.
        f.Close();
        if (p->Flat.nVersion >= 7) {
            // A record that does not read whole (no tag, cut short) is built afresh.
            bRead = LoadLevel2Defaults(p, nullptr);
        } else {
            RepairOldTradeDefaults(&p->Flat);
            UpgradeTradeDefaults(p);
            SaveLevel2Defaults(p, nullptr);
            bRead = true;
        }
    }
    if (!bRead) BuildFirstTradeDefaults(p);
    // Has to follow BuildFirstTradeDefaults, which chooses between reading this file and the
    // built-in routes by whether it exists.
    if (!TdFileExists(kTradeDefaultsDef)) WriteBuiltInTradeDefaultsDef(kTradeDefaultsDef);
    LogStartTradeDefaults(&p->Flat);
    // Copied last, so the copy holds the values after repair, upgrade or building.
    TradeDefaultsAssign(&StartupTradeDefaults, p);
}
