// The built-in display settings of every table window kind. The two schemes differ only where
// the table below says; everything a kind does not set keeps the kind's fill.
#include "frame/ViewParams.h"

#include <string.h>

#include <initializer_list>

#include "frame/StartupResources.h"

#define KD_DEFINE_PARAMS(k) tdViewParamsRec* k##Params; tdViewParamsRec* k##ParamsCopy;
KD_VIEW_PARAM_KINDS(KD_DEFINE_PARAMS)
#undef KD_DEFINE_PARAMS

int PaletteDisplay;
int32_t TimeSalesSettingsWord0;
BYTE ChartDefaults[kChartDefaultsBytes];
BYTE ChartPropertyBlock[kChartPropertyBytes];
BYTE TickerDefaults[kTickerDefaultsBytes];
int32_t TodayDayNumber;

namespace {

const COLORREF W = RGB(255, 255, 255), K = RGB(0, 0, 0);

struct KindDef {
    const char* pszName;
    tdViewParamsRec** ppBlock;
    tdViewParamsRec** ppCopy;
    int nHeightPalette, nHeightHigh;
    const char* pszFace;
    int nFlag;
    COLORREF crTextPalette, crBackPalette, crTextHigh, crBackHigh;
};

#define KD_KIND(k, copy, hp, hh, face, flag, tp, bp, th, bh) \
    {#k, &k##Params, copy ? &k##ParamsCopy : nullptr, hp, hh, face, flag, tp, bp, th, bh}
const char kSans[] = "MS Sans Serif";
const char kArial[] = "Arial";
// In build order.
const KindDef kKinds[] = {
    KD_KIND(Level2, 1, -10, -10, kSans, 0, W, W, W, W),
    KD_KIND(Ticker, 1, -10, -10, kSans, 0, W, W, W, W),
    KD_KIND(Pending, 1, -10, -10, kSans, 0, W, W, W, W),
    KD_KIND(ClosedPos, 1, -10, -10, kSans, 0, W, W, W, W),
    KD_KIND(Orders, 1, -10, -10, kSans, 0, W, W, W, W),
    KD_KIND(OrderDetails, 1, -10, -10, kSans, 0, W, W, W, W),
    KD_KIND(OrderSummary, 1, -10, -10, kSans, 0, W, W, W, W),
    KD_KIND(TimeSales, 1, -12, -12, kArial, 0, W, K, W, W),
    KD_KIND(Alerts, 1, -12, -12, kSans, 0, W, K, W, K),
    KD_KIND(DetailedQuote, 1, -12, -12, kSans, 0, K, K, K, K),
    KD_KIND(CondensedQuote, 1, -12, -12, kSans, 0, K, K, K, K),
    KD_KIND(OpenPos, 1, -12, -12, kSans, 0, K, K, W, K),
    KD_KIND(MarketWatch, 0, -10, -10, kSans, 0, W, W, W, W),
    KD_KIND(TopTen, 0, -9, -12, kArial, 0, W, W, W, W),
    KD_KIND(DynQuote, 0, -12, -12, kArial, 0, W, W, W, W),
    KD_KIND(Option, 1, -10, -10, kSans, 0, K, K, K, K),
    KD_KIND(Hedge, 1, -12, -12, kSans, 0, W, W, W, W),
    KD_KIND(MsgLog, 0, -12, -12, kSans, 0, W, W, W, W),
    KD_KIND(BatchMon, 0, -12, -12, kSans, 0, W, W, W, W),
    KD_KIND(AcctMon, 1, -12, -12, kSans, 1, W, W, W, W),
    KD_KIND(AcctOrderDetails, 0, -12, -12, kSans, 1, W, W, W, W),
    KD_KIND(TradeSummary, 0, -12, -12, kSans, 1, W, W, W, W),
    KD_KIND(PnL, 1, -12, -12, kSans, 1, W, W, W, W),
    KD_KIND(OActive, 1, -12, -12, kSans, 1, W, W, W, W),
    KD_KIND(OStage, 1, -12, -12, kSans, 1, W, W, W, W),
    KD_KIND(SpreadTkt, 0, -12, -12, kSans, 1, W, W, W, W),
    KD_KIND(BatchEntry, 0, -12, -12, kSans, 1, W, W, W, W),
};
#undef KD_KIND

// Level II colours, element: palette text, palette background, high-colour text, background.
// FACE stands for the system button face colour, read when the block is built.
const COLORREF FACE = 0xFF000000u;
struct Level2Colour {
    COLORREF pt, pb, ht, hb;
};
const Level2Colour kLevel2Colours[35] = {
    {K, FACE, K, FACE},
    {K, RGB(255, 255, 0), K, RGB(255, 239, 213)},
    {W, RGB(0, 0, 255), K, RGB(255, 228, 195)},
    {W, RGB(255, 0, 0), K, RGB(239, 213, 183)},
    {K, RGB(0, 255, 0), K, RGB(205, 183, 158)},
    {K, RGB(0, 255, 255), RGB(239, 239, 207), RGB(138, 119, 101)},
    {RGB(255, 0, 255), K, RGB(239, 239, 191), RGB(99, 11, 113)},
    {K, RGB(192, 192, 192), K, RGB(192, 192, 192)},
    {RGB(0, 255, 0), K, RGB(0, 111, 0), RGB(230, 230, 250)},
    {RGB(255, 0, 0), K, RGB(170, 0, 0), RGB(239, 239, 223)},
    {K, RGB(0, 255, 0), RGB(239, 239, 125), RGB(100, 149, 237)},
    {W, RGB(255, 0, 0), RGB(170, 0, 0), RGB(255, 165, 0)},
    {W, K, W, K},
    {W, RGB(0, 0, 255), RGB(239, 239, 191), RGB(102, 150, 234)},
    {W, RGB(255, 0, 0), RGB(239, 239, 207), RGB(255, 165, 0)},
    {W, RGB(255, 0, 0), RGB(239, 239, 191), RGB(255, 143, 0)},
    {K, RGB(192, 192, 255), K, RGB(192, 192, 255)},
    {K, RGB(0, 213, 128), K, RGB(0, 213, 128)},
    {K, W, K, W},
    {RGB(21, 149, 192), K, RGB(21, 149, 192), K},
    {W, K, W, K},
    {RGB(0, 0, 255), K, RGB(0, 0, 255), K},
    {RGB(255, 0, 0), K, RGB(255, 0, 0), K},
    {RGB(0, 0, 255), K, RGB(0, 0, 255), K},
    {RGB(255, 0, 0), K, RGB(255, 0, 0), K},
    {RGB(0, 0, 255), K, RGB(0, 0, 255), K},
    {RGB(255, 0, 0), K, RGB(255, 0, 0), K},
    {W, K, W, K},
    {W, RGB(0, 0, 255), W, RGB(0, 0, 255)},
    {W, RGB(0, 0, 255), W, RGB(0, 0, 255)},
    {W, RGB(0, 255, 255), W, RGB(0, 255, 255)},
    {K, W, K, W},
    {K, RGB(0, 0, 170), K, RGB(0, 0, 170)},
    {K, RGB(230, 230, 230), K, RGB(230, 230, 230)},
    {K, RGB(230, 230, 230), K, RGB(230, 230, 230)},
};

// Time and sales colours, the same in both schemes: text, background.
const COLORREF kTsBlue = RGB(0, 64, 106);
const COLORREF kTimeSalesColours[13][2] = {
    {W, kTsBlue}, {W, kTsBlue}, {RGB(0, 180, 0), kTsBlue}, {RGB(180, 0, 0), kTsBlue},
    {RGB(9, 0, 255), RGB(255, 213, 43)}, {K, RGB(0, 255, 0)}, {K, RGB(0, 106, 0)},
    {RGB(0, 255, 0), kTsBlue}, {K, RGB(0, 180, 0)}, {W, RGB(0, 180, 0)}, {W, K},
    {W, RGB(180, 0, 0)}, {K, RGB(180, 0, 0)},
};

// The Message Log's alert lines.
const COLORREF kMsgLogAlertText = RGB(170, 0, 0);

// The order pages' rows, by the entries of their colour index files: palette text, palette
// background, high-colour text, background. Left at the white fill, every pair would be equal and
// a page without its settings file would show its rows black on the reset colour.
const COLORREF kNavy = RGB(0, 0, 128), kGrid = RGB(192, 192, 192);
const Level2Colour kOrdersColours[10] = {
    {K, RGB(255, 255, 0), K, RGB(255, 255, 170)},     // part filled
    {K, RGB(192, 192, 255), K, RGB(220, 220, 255)},   // overnight with executions
    {K, RGB(0, 255, 0), K, RGB(200, 240, 200)},       // filled
    {K, RGB(0, 255, 255), K, RGB(200, 240, 240)},     // replaced
    {K, W, K, W},                                     // confirmed
    {kNavy, W, kNavy, W},                             // open
    {K, RGB(255, 0, 255), K, RGB(255, 215, 235)},     // received stop
    {W, kNavy, W, kNavy},                             // highlight bar
    {kGrid, W, kGrid, W},                             // grid lines
    {K, W, K, W},                                     // focus rectangle
};
const Level2Colour kPendingColours[12] = {
    {K, W, K, W},                                     // other
    {K, RGB(192, 192, 192), K, RGB(235, 235, 235)},   // received
    {K, RGB(192, 192, 192), K, RGB(225, 225, 225)},   // placed
    {K, RGB(0, 255, 0), K, RGB(200, 240, 200)},       // buy
    {K, RGB(255, 255, 0), K, RGB(255, 255, 170)},     // cancel/replace pending
    {K, RGB(255, 0, 255), K, RGB(255, 215, 235)},     // received stop
    {W, RGB(255, 0, 0), K, RGB(255, 200, 200)},       // sell
    {W, RGB(128, 0, 0), K, RGB(240, 160, 160)},       // short
    {K, RGB(0, 255, 255), K, RGB(200, 240, 240)},     // part filled
    {kGrid, W, kGrid, W},                             // grid lines
    {K, W, K, W},                                     // focus rectangle
    {W, kNavy, W, kNavy},                             // highlight bar
};

void SetWords(int32_t* p, std::initializer_list<int32_t> v) {
    for (int32_t x : v) *p++ = x;
}

// The entries of the kinds whose colours or words differ from their fill.
void SetKindSpecials(const KindDef& k, tdViewParamsRec* p, bool bPalette) {
    tdViewParamsRec** pp = k.ppBlock;
    if (pp == &Level2Params) {
        for (int i = 0; i < 35; ++i) {
            const Level2Colour& c = kLevel2Colours[i];
            p->aText[i] = bPalette ? c.pt : c.ht;
            COLORREF b = bPalette ? c.pb : c.hb;
            p->aBack[i] = b == FACE ? GetSysColor(COLOR_BTNFACE) : b;
        }
        SetWords(p->aOptA, {1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 0, 1});
        int b0 = bPalette ? 30 : 25;
        SetWords(p->aOptB, {b0, 7, 28, 18, 31, 1032, b0, 7, 28, 18, 31, 1032});
        p->aOptA[47] = bPalette ? 1 : 0;
    } else if (pp == &TimeSalesParams) {
        for (int i = 0; i < 13; ++i) p->aText[i] = kTimeSalesColours[i][0], p->aBack[i] = kTimeSalesColours[i][1];
        SetWords(p->aOptA, {1, 1, 1, 0, 0, 1, 1, 0, 0});
        SetWords(p->aOptB, {30, 30, 24, 7, 24, 24, 20, 20, 40, 1, 1, 0, 0, 1, 1, 0});
        TimeSalesSettingsWord0 = 10;
    } else if (pp == &AlertsParams) {
        // The alert rows' colours, text on background: 0 the row, then the fired marks' entries.
        static const COLORREF kAlertPairs[11][2] = {
            {0xFFFFFF, 0xAA6A55}, {0x00FF00, 0x000000}, {0x0000FF, 0x000000}, {0xFFFF00, 0xFF0000},
            {0x00B1FF, 0x000000}, {0x00B1FF, 0xFF0000}, {0x00FF00, 0x000000}, {0x000000, 0xFFFF00},
            {0x000000, 0x000000}, {0xFFFFFF, 0x000000}, {0x000000, 0xFFFFFF}};
        for (int i = 0; i < 11; ++i) p->aText[i] = kAlertPairs[i][0], p->aBack[i] = kAlertPairs[i][1];
        for (int i = 0; i < 12; ++i) p->aOptA[i] = 1;
        SetWords(p->aOptB, {40, 30, 26, 26, 26, 26, 40, 40, 40, 40, 40, 40});
    } else if (pp == &OpenPosParams) {
        SetWords(p->aOptA, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0});
        SetWords(p->aOptB, {60, 24, 24, 22, 34, 36, 36, 32, 34, 24, 24, 40, 40, 40, 40, 40, 40});
    } else if (pp == &MarketWatchParams) {
        p->aOptA[47] = 1;
        p->aOptA[48] = 0;
    } else if (pp == &TopTenParams) {
        p->aOptA[0] = 0;
        p->aOptA[47] = 1;
        p->aOptA[49] = 1;
    } else if (pp == &DynQuoteParams) {
        p->aOptA[0] = 1;
        p->aOptA[47] = 0;
        for (int i = 16; i <= 19; ++i) p->aBack[i] = GetSysColor(COLOR_BTNFACE);
        p->aText[16] = p->aText[19] = GetSysColor(COLOR_WINDOWTEXT);
    } else if (pp == &HedgeParams) {
        SetWords(p->aOptA, {1, 1, 1});
        // The Stock Loan tables' rows (texts 0 to 5 over backgrounds 0 to 2): black on white;
        // left at the white fill, the rows would not show.
        for (int i = 0; i <= 5; ++i) p->aText[i] = K;
        for (int i = 0; i <= 2; ++i) p->aBack[i] = W;
        SetWords(p->aOptB, {40, 45, 55, 10, 40, 45, 30, 50, 50});
    } else if (pp == &MsgLogParams || pp == &BatchMonParams) {
        SetWords(p->aOptB, {30, 200, 10});
        // The Message Log's rows: black on white, alert lines (element 3) in dark red; left at
        // the white fill, the lines would not show.
        if (pp == &MsgLogParams)
            for (int i = 0; i <= 4; ++i) p->aText[i] = i == 3 ? kMsgLogAlertText : K, p->aBack[i] = W;
    } else if (pp == &OrdersParams || pp == &PendingParams) {
        const bool bOrders = pp == &OrdersParams;
        const Level2Colour* c = bOrders ? kOrdersColours : kPendingColours;
        for (int i = 0, n = bOrders ? 10 : 12; i < n; ++i)
            p->aText[i] = bPalette ? c[i].pt : c[i].ht, p->aBack[i] = bPalette ? c[i].pb : c[i].hb;
    } else if (pp == &AcctMonParams) {
        p->aBack[8] = GetSysColor(COLOR_BTNFACE);
    }
}

} // namespace

int ViewParamKindCount() { return static_cast<int>(sizeof kKinds / sizeof kKinds[0]); }

ViewParamKind GetViewParamKind(int i) {
    if (i < 0 || i >= ViewParamKindCount()) return {nullptr, nullptr, nullptr};
    return {kKinds[i].pszName, kKinds[i].ppBlock, kKinds[i].ppCopy};
}

void InitViewParams(tdViewParamsRec* p, int nFontHeight, int nFlag, COLORREF crText, COLORREF crBack) {
    if (!p) return;
    for (int i = 0; i < 40; ++i) p->aText[i] = crText, p->aBack[i] = crBack;
    p->nFontHeight = nFontHeight;
    memset(p->szFace, 0, sizeof p->szFace);
    strcpy(p->szFace, "MS Sans Serif");
    for (int i = 1; i < 50; ++i) p->aOptA[i] = static_cast<uint8_t>(nFlag), p->aOptB[i] = 32;
}

void AllocViewParamBlocks() {
    for (const KindDef& k : kKinds) {
        if (!*k.ppBlock) *k.ppBlock = static_cast<tdViewParamsRec*>(AllocGlobalZeroed(sizeof(tdViewParamsRec)));
        if (k.ppCopy && !*k.ppCopy)
            *k.ppCopy = static_cast<tdViewParamsRec*>(AllocGlobalZeroed(sizeof(tdViewParamsRec)));
    }
}

void FreeViewParamBlocks() {
    for (const KindDef& k : kKinds) {
        FreeGlobalPtr(*k.ppBlock);
        *k.ppBlock = nullptr;
        if (k.ppCopy) {
            FreeGlobalPtr(*k.ppCopy);
            *k.ppCopy = nullptr;
        }
    }
}

void BuildViewParamBlocks(bool bPalette) {
    for (const KindDef& k : kKinds) {
        tdViewParamsRec* p = *k.ppBlock;
        if (!p) continue;
        InitViewParams(p, bPalette ? k.nHeightPalette : k.nHeightHigh, k.nFlag,
                       bPalette ? k.crTextPalette : k.crTextHigh, bPalette ? k.crBackPalette : k.crBackHigh);
        SetKindSpecials(k, p, bPalette);
        if (strcmp(k.pszFace, p->szFace) != 0) {
            memset(p->szFace, 0, sizeof p->szFace);
            strcpy(p->szFace, k.pszFace);
        }
        if (k.ppCopy && *k.ppCopy) memcpy(*k.ppCopy, p, sizeof *p);
    }
}

void RecopyOptionParams() {
    if (OptionParams && OptionParamsCopy) memcpy(OptionParamsCopy, OptionParams, sizeof *OptionParams);
}

// ---- chart and ticker defaults ----

namespace {
void Put32(BYTE* p, int nOffset, uint32_t v) { memcpy(p + nOffset, &v, 4); }
}

void BuildChartDefaults() {
    BYTE* p = ChartDefaults;
    memset(p, 0, kChartDefaultsBytes);
    Put32(p, 24, 0);
    Put32(p, 32, 5);
    for (int i = 36; i <= 43; ++i) p[i] = 1;
    p[44] = 2; p[45] = 1; p[46] = 0; p[47] = 1; p[48] = 1;
    Put32(p, 52, 104); Put32(p, 56, 1); Put32(p, 60, 1);
    p[64] = 0; p[65] = 1; p[66] = 50;
    for (int i : {76, 78, 79, 80, 81, 86}) p[i] = 1;
    Put32(p, 100, 730486);          // 1 January 2000
    p[104] = 0; p[105] = 0; p[106] = 30; p[107] = 9;
    Put32(p, 108, static_cast<uint32_t>(TodayDayNumber));
    Put32(p, 112, 725295);          // 15 October 1985
    Put32(p, 116, 725295);
    p[120] = 1;
    Put32(p, 124, 1); Put32(p, 128, 2); Put32(p, 132, 3);
    const int kIndexes[8] = {0, 16, 23, 11, 68, 16, 10, 11};
    for (int i = 0; i < 8; ++i) Put32(p, 136 + 4 * i, PaletteIndexColor(kIndexes[i]));
    Put32(p, 180, 16);
    strcpy(reinterpret_cast<char*>(p + 184), "Arial");
    Put32(p, 224, 1); Put32(p, 228, 0); Put32(p, 248, 0);
    LOGFONTA lf = {};
    lf.lfHeight = 18;
    lf.lfWeight = 400;
    strcpy(lf.lfFaceName, "Arial");
    static_assert(sizeof(LOGFONTA) == 60, "LOGFONTA");
    memcpy(p + 292, &lf, sizeof lf);
    Put32(p, 352, 0); Put32(p, 356, 0); Put32(p, 360, 0);
    uint16_t w = 300;
    memcpy(p + 364, &w, 2);
    Put32(p, 368, 0);

    BYTE* q = ChartPropertyBlock;
    memset(q, 0, kChartPropertyBytes);
    for (int i : {16, 32, 48, 64, 80, 96}) Put32(q, i, 1);
    Put32(q, 28, 2);
    Put32(q, 40, PaletteIndexColor(191));
    Put32(q, 60, 0);
    Put32(q, 72, PaletteIndexColor(0));

    if (ChartDefaultsCopy) memcpy(ChartDefaultsCopy, ChartDefaults, kChartDefaultsBytes);
}

void BuildTickerDefaults() {
    BYTE* p = TickerDefaults;
    Put32(p, 0, 0); Put32(p, 4, 1); Put32(p, 8, 1); Put32(p, 12, 0); Put32(p, 16, 0);
    Put32(p, 24, 1); Put32(p, 28, 1);
    static const char kExchanges[48] = "ISL,ARC,INCA,MKXT,Island,Arca,Redi,_,BTRD,Insti";
    memcpy(p + 32, kExchanges, sizeof kExchanges);
}
