// Default view parameter blocks of every table window kind, the chart defaults and the ticker
// defaults, filled once at start-up from the palette or the high-colour scheme.
// Dependency rule: as Frame.h.
#ifndef KD_FRAME_VIEWPARAMS_H
#define KD_FRAME_VIEWPARAMS_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

#include "toolkit/ViewRecords.h"

void InitViewParams(tdViewParamsRec* p, int nFontHeight, int nFlag, COLORREF crText, COLORREF crBack);

// The blocks and their copies (null copy: the kind has none).
#define KD_VIEW_PARAM_KINDS(X) \
    X(Level2) X(Ticker) X(Pending) X(ClosedPos) X(Orders) X(OrderDetails) X(OrderSummary) \
    X(TimeSales) X(Alerts) X(DetailedQuote) X(CondensedQuote) X(OpenPos) X(MarketWatch) X(TopTen) \
    X(DynQuote) X(Option) X(Hedge) X(MsgLog) X(BatchMon) X(AcctMon) X(AcctOrderDetails) \
    X(TradeSummary) X(PnL) X(OActive) X(OStage) X(SpreadTkt) X(BatchEntry)
#define KD_DECLARE_PARAMS(k) extern tdViewParamsRec* k##Params; extern tdViewParamsRec* k##ParamsCopy;
KD_VIEW_PARAM_KINDS(KD_DECLARE_PARAMS)
#undef KD_DECLARE_PARAMS

struct ViewParamKind {
    const char* pszName;
    tdViewParamsRec** ppBlock;
    tdViewParamsRec** ppCopy;   // null: no copy
};
// The kinds in build order (for the tests and the colours dialogs).
int ViewParamKindCount();
ViewParamKind GetViewParamKind(int i);

void AllocViewParamBlocks();
void FreeViewParamBlocks();
// Fills every kind's block from the palette scheme (true) or the high-colour scheme, and takes
// the copies. Needs the blocks allocated.
void BuildViewParamBlocks(bool bPalette);
// Copies OptionParams into OptionParamsCopy again (the end of start-up).
void RecopyOptionParams();

// 1 on a palette screen (256 colours or fewer), 0 on a high-colour or true-colour one.
extern int PaletteDisplay;
// The first word of the time-and-sales settings record, set while its block is built.
extern int32_t TimeSalesSettingsWord0;

// ---- chart defaults ----
enum { kChartDefaultsBytes = 372, kChartPropertyBytes = 108, kTickerDefaultsBytes = 1568 };
extern BYTE ChartDefaults[kChartDefaultsBytes];
extern BYTE ChartPropertyBlock[kChartPropertyBytes];
extern BYTE TickerDefaults[kTickerDefaultsBytes];
extern int32_t TodayDayNumber;
inline COLORREF PaletteIndexColor(int n) { return 0x01000000u | (unsigned)n; }
// Fills ChartDefaults and ChartPropertyBlock (TodayDayNumber must be set) and copies the
// defaults into ChartDefaultsCopy when it exists.
void BuildChartDefaults();
void BuildTickerDefaults();

#endif
