// "TradeDefaults.def": the markets and exchanges every loaded record carries, read with the
// profile-string functions from the installation directory.
#include "defaults/TradeDefaults.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "defaults/TdFile.h"

namespace {

// Integers as the profile functions read them: decimal, optionally negative (the smallest
// 32-bit value marks a number that may be left empty); a missing key gives the default.
int ProfileInt(const char* pszSection, const char* pszKey, int nDefault, const char* pszPath) {
    // Read through 64 bits and then narrowed, so an unsigned key keeps its bits: "4294967295"
    // becomes -1 here and 0xFFFFFFFF again when ReadExchange casts it to uint32_t. Text that does
    // not start with a number gives 0, not the default.
    char sz[64];
    // A key that is present but empty also returns length 0, so it takes the default just as a
    // missing one does.
    if (GetPrivateProfileStringA(pszSection, pszKey, "", sz, sizeof sz, pszPath) == 0) return nDefault;
    return static_cast<int>(strtoll(sz, nullptr, 10));
}

// Keeps at most nMaxChars characters and never more than the field holds with its terminator. The
// count given to lstrcpynA includes the terminator, hence the + 1: a limit of 14 in a field with
// room passes 15. Zeroing the whole field first leaves nothing of an earlier value behind the new
// text.
void ProfileText(const char* pszSection, const char* pszKey, char* pszOut, int cchField, int nMaxChars,
                 const char* pszPath) {
    // Read whole and cut here: a buffer of exactly the field's size would have a quoted value's
    // closing quote counted against it.
    char sz[512];
    GetPrivateProfileStringA(pszSection, pszKey, "", sz, sizeof sz, pszPath);
    memset(pszOut, 0, static_cast<size_t>(cchField));
    lstrcpynA(pszOut, sz, (nMaxChars + 1 < cchField ? nMaxChars + 1 : cchField));
}

void ReadMarket(tdMarketDefaultsRec* m, int n, const char* pszPath) {
    char szSection[32];
    snprintf(szSection, sizeof szSection, "MARKET_%d", n);
    char sz[512];
    m->bMarker = 10;
    ProfileText(szSection, "MarketName", m->MarketName, sizeof m->MarketName, 14, pszPath);
    m->Inactive = static_cast<uint8_t>(ProfileInt(szSection, "Inactive", 0, pszPath));
    m->TabOrder = static_cast<uint8_t>(ProfileInt(szSection, "TabOrder", n, pszPath));
    m->AutoPriceInc = static_cast<uint8_t>(ProfileInt(szSection, "AutoPriceInc", n == 2 ? 1 : 0, pszPath));
    m->PriceFrameTxtField = static_cast<uint8_t>(ProfileInt(szSection, "PriceFrameTxtField", 0, pszPath));
    m->SizeDefNum = ProfileInt(szSection, "SizeDefNum", 0, pszPath);
    m->SizeMaxNum = ProfileInt(szSection, "SizeMaxNum", 0, pszPath);
    m->SizeIncNum = static_cast<uint16_t>(ProfileInt(szSection, "SizeIncNum", 0, pszPath));
    m->SizeShowNum = ProfileInt(szSection, "SizeShowNum", 0, pszPath);
    GetPrivateProfileStringA(szSection, "PriceFracNum", "0.015625", sz, 511, pszPath);
    m->PriceFracNum = static_cast<float>(atof(sz));
    GetPrivateProfileStringA(szSection, "PriceDecNum", "0.01", sz, 511, pszPath);
    m->PriceDecNum = static_cast<float>(atof(sz));
    m->PriceFrameEdtFld1 = ProfileInt(szSection, "PriceFrameEdtFld1", 0, pszPath);
    m->PriceFrameEdtFld2 = ProfileInt(szSection, "PriceFrameEdtFld2", 0, pszPath);
    // Only the value 1 switches this on, while EnableRoute in ReadExchange accepts any nonzero
    // number.
    m->UseMinPriceInc = ProfileInt(szSection, "UseMinPriceInc", 0, pszPath) == 1;
}

void ReadExchange(tdExchangeDefaultsRec* e, int n, const char* pszPath) {
    char szSection[32];
    snprintf(szSection, sizeof szSection, "EXCHANGE_%d", n);
    ProfileText(szSection, "ExchangeName", e->ExchangeName, sizeof e->ExchangeName, 14, pszPath);
    ProfileText(szSection, "Route", e->Route, sizeof e->Route, 18, pszPath);
    ProfileText(szSection, "SubRoute", e->SubRoute, sizeof e->SubRoute, 18, pszPath);
    ProfileText(szSection, "Type", e->Type, sizeof e->Type, 14, pszPath);
    ProfileText(szSection, "Expiration", e->Expiration, sizeof e->Expiration, 14, pszPath);
    ProfileText(szSection, "AfterHours", e->AfterHours, sizeof e->AfterHours, 18, pszPath);
    ProfileText(szSection, "AHrsSubRoute", e->AHrsSubRoute, sizeof e->AHrsSubRoute, 18, pszPath);
    ProfileText(szSection, "Account", e->Account, sizeof e->Account, 6, pszPath);
    ProfileText(szSection, "SelectiveRoute", e->SelectiveRoute, sizeof e->SelectiveRoute, 78, pszPath);
    uint32_t uKey = static_cast<uint32_t>(ProfileInt(szSection, "ExchangeID", 0, pszPath));
    e->MarketIndex = ProfileInt(szSection, "MarketIndex", 0, pszPath);
    e->EnableRoute = ProfileInt(szSection, "EnableRoute", 0, pszPath) != 0;
    e->VolTypeCode = static_cast<uint8_t>(ProfileInt(szSection, "VolTypeCode", 0, pszPath));
    char szRegion[8], szListing[8];
    GetPrivateProfileStringA(szSection, "Region", "", szRegion, sizeof szRegion, pszPath);
    GetPrivateProfileStringA(szSection, "ListingExchange", "", szListing, sizeof szListing, pszPath);
    // Either letter being present replaces both high bytes of the key, so an absent one becomes 0.
    // ExchangeID=5, Region=U and ListingExchange=N give 0x4E550005. With neither present,
    // ExchangeID is used whole. Only the first character of each text counts.
    if (szRegion[0] || szListing[0])
        uKey = (uKey & 0xFFFF) | static_cast<uint32_t>(static_cast<uint8_t>(szRegion[0])) << 16 |
               static_cast<uint32_t>(static_cast<uint8_t>(szListing[0])) << 24;
    TdSetExchangeKey(e, uKey);
    e->bMarker = 10;
}

} // namespace

// The directory is the process's current one, asked for on each call, so changing it moves where
// later reads look. The full path matters because the profile functions search the Windows
// directory for a bare file name.
void TradeDefaultsDefPath(char* pszOut, int cch) {
    char szDir[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof szDir, szDir);
    size_t n = strlen(szDir);
    snprintf(pszOut, static_cast<size_t>(cch), "%s%sTradeDefaults.def", szDir, n && szDir[n - 1] == '\\' ? "" : "\\");
}

// Returns 0 on success, -1 for a null record or a missing file with the record left untouched, and
// -2 when an array cannot be sized. After -2 from the exchanges, the markets already read stay in
// the record.
int ReadTradeDefaultsDef(TradeDefaults* p) {
    if (!p) return -1;
    char szPath[MAX_PATH];
    TradeDefaultsDefPath(szPath, sizeof szPath);
    if (!TdFileExists(szPath)) return -1;
    int nMarkets = ProfileInt("SETUP", "NumMarkets", 0, szPath);
    int nExchanges = ProfileInt("SETUP", "NumExchanges", 0, szPath);
    TdSetMarketCount(p, 0);
    if (nMarkets > 0) {
        if (!TdSetMarketCount(p, nMarkets)) return -2;
        for (int i = 0; i < nMarkets; ++i) ReadMarket(&p->pMarkets[i], i, szPath);
    }
    // The count goes to 0 before the early return below, so a file that lists no exchanges
    // succeeds with an empty table instead of keeping the old one.
    TdSetExchangeCount(p, 0);
    if (nExchanges <= 0) return 0;
    if (!TdSetExchangeCount(p, nExchanges)) return -2;
    for (int i = 0; i < nExchanges; ++i) ReadExchange(&p->pExchanges[i], i, szPath);
    return 0;
}

void ReadTooltipText(const char* pszKey, char* pszOut, int cch) {
    if (!pszOut || cch <= 0) return;
    pszOut[0] = 0;
    char szPath[MAX_PATH], sz[512];
    TradeDefaultsDefPath(szPath, sizeof szPath);
    GetPrivateProfileStringA("TOOLTIPS", pszKey, "", sz, sizeof sz, szPath);
    int o = 0, nCopied = 0;
    for (int i = 0; sz[i] && nCopied < 510 && o < cch - 1; ++nCopied) {
        // A backslash followed by n becomes one newline, so two characters read make one written.
        // A lone backslash at the end sees the terminator next and is copied as it is.
        if (sz[i] == '\\' && sz[i + 1] == 'n') {
            pszOut[o++] = '\n';
            i += 2;
        } else {
            pszOut[o++] = sz[i++];
        }
    }
    pszOut[o] = 0;
}

// Reads the file again on each call. A null default counts as empty text, and the result is cut to
// cch - 1 characters.
void ReadMarketLabel(int nMarket, const char* pszKey, const char* pszDefault, char* pszOut, int cch) {
    if (!pszOut || cch <= 0) return;
    char szPath[MAX_PATH], szSection[32], sz[512];
    TradeDefaultsDefPath(szPath, sizeof szPath);
    snprintf(szSection, sizeof szSection, "MARKET_%d", nMarket);
    GetPrivateProfileStringA(szSection, pszKey, pszDefault ? pszDefault : "", sz, sizeof sz, szPath);
    lstrcpynA(pszOut, sz, cch);
}
