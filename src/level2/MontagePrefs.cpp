// The montage's preferences: the display options block into display flags and option bytes.
#include <string.h>

#include "level2/Level2Options.h"
#include "level2/MontageInt.h"
#include "toolkit/ToolkitHost.h"

namespace {
// Translates an options block into the montage's bit fields, which the quote filter, the lot
// divisor and the row code read later. MontageApplyPrefs rebuilds most of them from nothing, so a
// cleared option switches its bit off, but it carries over the few bits of bMode and abMask that
// are set elsewhere. A failed montage or a null argument changes nothing.
uint8_t Bit(bool b, uint8_t v) { return b ? v : 0; }
} // namespace

void MontageApplyPrefs(CLvl2Montage* m, const tdLevel2Options* o) {
    if (!m || (m->bState & MST_FAILED) || !o) return;
    uint32_t f = 0;
    if (o->nTimeAndSales == kL2TimeSalesShown) f |= MDF_TSALES;
    if (!o->nHideOptionData) f |= MDF_OPTPANE;
    if (o->nOptionRootQuote) f |= MDF_OPTROOT;
    if (o->bFlags2 & kL2F2OptionComposite) f |= MDF_OPTCOMPOSITE;
    if (o->nDisplayMontage) f |= MDF_BIDASK;
    if (o->nHeatIndex) f |= MDF_HEATMAP;
    if (o->sCommaInVolume) f |= MDF_VOLCOMMA;
    if (o->sUseAccountsList) f |= MDF_ACCOUNTS;
    if (o->sAltBookNames) f |= MDF_ALTNAMES;
    MontageSetFlags(m, 16, f);
    m->bQuoteKinds = Bit(o->nLevel1Quote, MQK_LEVEL1) | Bit(o->nSymbolInput, MQK_SYMBOLINPUT) |
                     Bit(o->nEquityWithOption, MQK_EQUITYOPTION) | Bit(o->nHideOrderEntry, MQK_NOORDERENTRY);
    // A list may fill its whole field with no terminator, so the copy has one char more and is
    // closed by hand.
    char sz[kLevel2ListChars + 1];
    memcpy(sz, o->szExcludeList, kLevel2ListChars);
    sz[kLevel2ListChars] = 0;
    MontageSetFilterList(m, 1, sz);
    memcpy(sz, o->szIncludeList, kLevel2ListChars);
    sz[kLevel2ListChars] = 0;
    MontageSetFilterList(m, 4, sz);
    m->bSize = Bit(o->sECNTwoDecimals, MSZ_ECN2DEC) | Bit(o->sMyOrderSize100s, MSZ_MYORDER100) |
               Bit(o->sECNSize100s, MSZ_ECN100) | Bit(o->sRegionSize100s, MSZ_REGION100) |
               Bit(o->sBooksOnlyPostMarket, MSZ_BOOKSPOST) | Bit(o->sBooksOnlyPreMarket, MSZ_BOOKSPRE) |
               Bit(o->bFlags2 & kL2F2AlwaysMyOrders, MSZ_ALWAYSMINE);
    // The heat map and best-price header bits are set by their own owners.
    int t = g_Host.nInstallType;
    bool bSpecial = t == 3 || t == 120 || t == 125 || t == 137 || t == 140;
    // The include and exclude bits decide whether MontageIsQuoteHidden consults the lists stored
    // above.
    m->bMode = (uint8_t)((m->bMode & (MMD_PIVOT | MMD_ENTIRE | MMD_BESTHEADER)) | Bit(bSpecial, MMD_SPECIALINSTALL) |
                         Bit(o->sUseIncludeList, MMD_INCLUDE) | Bit(o->sUseExcludeList, MMD_EXCLUDE));
    m->bQuote = Bit(o->sMMsTwoDecimals, MQB_MM2DEC);
    m->abMask[0] = (uint8_t)((m->abMask[0] & MMASK_OWNHIDDEN) | Bit(o->bFlags1 & kL2F1HideLowerCase, MMASK_LOWERCASE) |
                             Bit(o->nExcludeMMs, MMASK_MMS));
    // The MMASK values are positions in the 32-bit mask that MontageMask joins from four bytes, so
    // byte 1 takes them shifted down by 8 and byte 2 by 16.
    m->abMask[1] = Bit(o->bFlags1 & kL2F1ExcludeNyseRt, MMASK_NYSERT >> 8) | Bit(o->nExcludeNasdaqBook, MMASK_NASDAQ >> 8) |
                   Bit(o->sOption304, MMASK_OPT304 >> 8) | Bit(o->sExcludeArcaBook, MMASK_ARCA >> 8);
    m->abMask[2] = Bit(o->bFlags1 & kL2F1ExcludeBtrd, MMASK_BTRD >> 16);
    m->abMask[3] = 0;
}
