// The Option Analysis window's page file and colour-key file (see OptionPageFile.h).
#include "options/OptionPageFile.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "defaults/TdFile.h"
#include "toolkit/FileReplace.h"

const char kOptionColorFile[] = "optcolor.tab";
const char kOptionPageFile[] = "OpPage.def";

namespace {

// The option page fields of the trade-defaults record, 16-bit words at these offsets.
const size_t kFieldExpirationBar = offsetof(tdTradeDefaultsFlat, w364);   // bit 0 only
const size_t kFieldColorKey = offsetof(tdTradeDefaultsFlat, w366);
const size_t kFieldTheoreticals = offsetof(tdTradeDefaultsFlat, w424);
const size_t kFieldAtTheMoney = offsetof(tdTradeDefaultsFlat, ab432);
const size_t kFieldRootQuote = offsetof(tdTradeDefaultsFlat, ab472) + 2;
static_assert(kFieldAtTheMoney == 432 && kFieldRootQuote == 474, "option page fields");

uint16_t Word(const TradeDefaults* p, size_t off)
{
    uint16_t w;
    memcpy(&w, reinterpret_cast<const BYTE*>(&p->Flat) + off, sizeof w);
    return w;
}

void SetWord(TradeDefaults* p, size_t off, uint16_t w) { memcpy(reinterpret_cast<BYTE*>(&p->Flat) + off, &w, sizeof w); }

} // namespace

OptionPageFile::OptionPageFile() : rcCallSplit(), rcPutSplit(), bStandardOn(0), bOrderEntry(0), szFilter()
{
    memset(&Colors, 0, sizeof Colors);
    memset(&Page, 0, sizeof Page);
    memset(&Model, 0, sizeof Model);
    TradeDefaultsInit(&Defaults);
    snprintf(szFilter, sizeof szFilter, "%i", 7);
}

void GetOptionPagePrefs(const TradeDefaults* p, uint8_t bSwitches, OptionPagePrefs* pOut)
{
    pOut->bExpirationBar = (Word(p, kFieldExpirationBar) & 1) != 0;
    pOut->bColorKey = Word(p, kFieldColorKey) != 0;
    pOut->bTheoreticals = Word(p, kFieldTheoreticals) != 0;
    pOut->bAtTheMoney = Word(p, kFieldAtTheMoney) != 0;
    pOut->bRootQuote = Word(p, kFieldRootQuote) != 0;
    pOut->bDblClickSpread = (p->Flat.bOptionFlags & 1) != 0;
    pOut->bCalculateGreeks = !(bSwitches & OPTION_PAGE_NO_GREEKS);
    pOut->bRemoveHighlight = (bSwitches & OPTION_PAGE_NO_HIGHLIGHT) != 0;
}

void SetOptionPagePrefs(TradeDefaults* p, uint8_t* pbSwitches, const OptionPagePrefs& prefs)
{
    // The expiration bar's word keeps its other bits.
    SetWord(p, kFieldExpirationBar, (uint16_t)((Word(p, kFieldExpirationBar) & ~1u) | (prefs.bExpirationBar ? 1u : 0u)));
    SetWord(p, kFieldColorKey, prefs.bColorKey);
    SetWord(p, kFieldTheoreticals, prefs.bTheoreticals);
    SetWord(p, kFieldAtTheMoney, prefs.bAtTheMoney);
    SetWord(p, kFieldRootQuote, prefs.bRootQuote);
    p->Flat.bOptionFlags = (uint8_t)((p->Flat.bOptionFlags & ~1u) | (prefs.bDblClickSpread ? 1u : 0u));
    if (pbSwitches)
        *pbSwitches = (uint8_t)((prefs.bCalculateGreeks ? 0 : OPTION_PAGE_NO_GREEKS) |
                                (prefs.bRemoveHighlight ? OPTION_PAGE_NO_HIGHLIGHT : 0));
}

int CheckedLinkLetter(int n) { return n >= 'A' && n <= 'Z' ? n : 0; }

int ParseExpirationFilter(const char* psz, size_t cch)
{
    char sz[9] = "";
    memcpy(sz, psz, cch < 8 ? cch : 8);
    char* pEnd = nullptr;
    long n = strtol(sz, &pEnd, 10);
    if (pEnd == sz || n < 0 || n > 7) return 7;
    return (int)n;
}

bool WriteOptionPage(const char* pszPath, OptionPageFile* p)
{
    if (!pszPath || !p) return false;
    TdFile f;
    if (!f.OpenWrite(pszPath, false)) return false;
    // The model block carries a flat copy of the trade defaults (arrays left out).
    TradeDefaults* pTd = &p->Defaults;
    memcpy(p->Model.abTradeDefaults, &pTd->Flat, sizeof pTd->Flat);
    memset(p->Model.abTradeDefaults + sizeof pTd->Flat, 0, sizeof p->Model.abTradeDefaults - sizeof pTd->Flat);
    const char cMarker = '1';
    f.Write(&p->Colors, sizeof p->Colors);
    TradeDefaultsWrite(pTd, &f);
    f.Write(&p->Page, sizeof p->Page);
    f.Write(&p->Model, sizeof p->Model);
    f.Write(&cMarker, 1);
    f.Write(&p->rcCallSplit, sizeof p->rcCallSplit);
    f.Write(&p->rcPutSplit, sizeof p->rcPutSplit);
    f.Write(&p->bStandardOn, 1);
    f.Write(&p->bOrderEntry, 1);
    f.Write(p->szFilter, sizeof p->szFilter);
    return f.Commit();
}

int ReadOptionPage(const char* pszPath, OptionPageFile* p)
{
    if (!pszPath || !p) return -1;
    TdFile f;
    if (!f.OpenRead(pszPath, false)) return -1;
    auto Part = [&f](void* pOut, int cb) {
        // Whole or not at all: a short part leaves its destination as it was.
        std::string buf((size_t)cb, '\0');
        if (f.Read(&buf[0], cb) != cb) return false;
        memcpy(pOut, buf.data(), (size_t)cb);
        return true;
    };
    int n = OPP_NONE;
    if (!Part(&p->Colors, sizeof p->Colors)) return n;
    n = OPP_COLORS;
    {
        TradeDefaults td;
        TradeDefaultsInit(&td);
        if (!TradeDefaultsRead(&td, &f)) return n;
        TradeDefaultsMove(&p->Defaults, &td);
    }
    n = OPP_DEFAULTS;
    if (!Part(&p->Page, sizeof p->Page)) return n;
    p->Page.szName[sizeof p->Page.szName - 1] = 0;
    p->Page.szCaption[sizeof p->Page.szCaption - 1] = 0;
    n = OPP_PAGE;
    if (!Part(&p->Model, sizeof p->Model)) return n;
    n = OPP_MODEL;
    char cMarker;
    if (!Part(&cMarker, 1)) return n;
    n = OPP_MARKER;
    if (!Part(&p->rcCallSplit, sizeof p->rcCallSplit)) return n;
    n = OPP_CALL_SPLIT;
    if (!Part(&p->rcPutSplit, sizeof p->rcPutSplit)) return n;
    n = OPP_PUT_SPLIT;
    if (!Part(&p->bStandardOn, 1)) return n;
    n = OPP_STANDARD;
    if (!Part(&p->bOrderEntry, 1)) return n;
    n = OPP_ORDER_ENTRY;
    if (!Part(p->szFilter, sizeof p->szFilter)) return n;
    return OPP_FILTER;
}

bool WriteOptionColorFile(const char* pszFolder)
{
    static const char* const kLines[] = {
        "Table Defaults       : 0", "!!Not Used", "!!Not Used", "!!Not Used", "Grid Color           : 18",
        "Focus Rectangle      : 17", "!!Not Used", "CBO Color            : 5", "ASE Color            : 1",
        "PSE Color            : 9", "ISE Color            : 6", "PHS Color            : 8",
        "Bid = Ask            : 10", "Bid < Ask            : 11", "Bid > Ask            : 12",
        "Strike Table         : 16", "BSE Color            : 3", "!!Not Used", "Highlight Row        : 19",
        "At the Money         : 13", "At the Money +/- 1   : 14", "At the Money +/- 2   : 15",
        "NDQ Color            : 7",
    };
    std::string text;
    for (const char* psz : kLines) text += std::string(psz) + "\n";
    for (int i = 23; i <= 35; ++i) text += "!!Not Used\n";
    text += "BAT Color            : 2\n";
    text += "C2O Color            :\t4\n";
    std::string path = pszFolder && pszFolder[0] ? std::string(pszFolder) + "\\" + kOptionColorFile : kOptionColorFile;
    return WriteFileReplacing(path.c_str(), text);
}
