// The technical study engine: one study over a bar array into a caller's result array, and the
// series routines it is composed of (averages, series arithmetic, oscillators, volume, trend,
// volatility and regression), which the scans and the formula functions also call directly.
// Dependency rule: the C runtime and the charts' bar record only; never window or frame headers
// (studies 21 and 62 reach the chart through the hooks below), so tests link the engine alone.
//
// Series: a pointer to element 0 and a stride in bytes; position i of a series is element i.
// Running sums are carried in long double; every stored value is rounded to float. The named
// 32-bit constants and carried values are rounded through a volatile float, since the x87 keeps
// excess precision through a plain cast.
#ifndef KD_CHARTS_STUDYENGINE_H
#define KD_CHARTS_STUDYENGINE_H

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "charts/VfmBars.h"

// The marker of a position without a value: the most negative finite float. Tested by bits.
const uint32_t kStudyMissingBits = 0xFF7FFFFFu;
inline float StudyMissingValue()
{
    float f;
    memcpy(&f, &kStudyMissingBits, 4);
    return f;
}
inline bool IsStudyMissing(float f)
{
    uint32_t u;
    memcpy(&u, &f, 4);
    return u == kStudyMissingBits;
}
#define StudyMissing (StudyMissingValue())

// One element of a result array: element 0 is the header, element i + 1 belongs to bar i.
struct StudyOutput {
    float second;
    float main;
    float third;
    float spare;  // never written
};
static_assert(sizeof(StudyOutput) == 16, "StudyOutput");
static_assert(offsetof(StudyOutput, second) == 0, "StudyOutput.second");
static_assert(offsetof(StudyOutput, main) == 4, "StudyOutput.main");
static_assert(offsetof(StudyOutput, third) == 8, "StudyOutput.third");
static_assert(offsetof(StudyOutput, spare) == 12, "StudyOutput.spare");

// The engine's argument, passed by value: fourteen 32-bit fields.
struct StudyRequest {
    ChartBar* bars;               // header slot (word 0 = count), then the bars
    void* chart;                  // the caller's series object (studies 21 and 62)
    void* window;                 // the chart window (studies 21 and 62)
    const char* compareSymbol;    // studies 21 and 62
    StudyOutput* out;             // count + 2 elements, zero-filled by the caller
    int32_t count;
    int32_t lastOnly;             // study 0: only the last value
    int32_t study;
    int32_t period1;
    int32_t period2;
    int32_t maKind;               // 0 simple, 1 exponential, 2 smoothed, 3 weighted, 4 centred
    int32_t priceField;           // 0 open, 1 high, 2 low, 3 close, 4 volume, 5 open interest
    int32_t period3;
    const char* symbol;           // study 63
};
#if defined(__i386__) || defined(_M_IX86)
static_assert(sizeof(StudyRequest) == 56, "StudyRequest");
static_assert(offsetof(StudyRequest, bars) == 0, "StudyRequest.bars");
static_assert(offsetof(StudyRequest, chart) == 4, "StudyRequest.chart");
static_assert(offsetof(StudyRequest, window) == 8, "StudyRequest.window");
static_assert(offsetof(StudyRequest, compareSymbol) == 12, "StudyRequest.compareSymbol");
static_assert(offsetof(StudyRequest, out) == 16, "StudyRequest.out");
static_assert(offsetof(StudyRequest, count) == 20, "StudyRequest.count");
static_assert(offsetof(StudyRequest, lastOnly) == 24, "StudyRequest.lastOnly");
static_assert(offsetof(StudyRequest, study) == 28, "StudyRequest.study");
static_assert(offsetof(StudyRequest, period1) == 32, "StudyRequest.period1");
static_assert(offsetof(StudyRequest, period2) == 36, "StudyRequest.period2");
static_assert(offsetof(StudyRequest, maKind) == 40, "StudyRequest.maKind");
static_assert(offsetof(StudyRequest, priceField) == 44, "StudyRequest.priceField");
static_assert(offsetof(StudyRequest, period3) == 48, "StudyRequest.period3");
static_assert(offsetof(StudyRequest, symbol) == 52, "StudyRequest.symbol");
#endif

// One row of the study catalogue per study number 0 to 66 (the engine's numbers). The chart
// windows name a line with its parameter when its word at 36, 40 or 44 says so and give a study
// in its own pane the value format at 60 (the table control's format code); the engine reads the
// scale bounds (integers in hundredths).
struct StudyCatalogueRow {
    int32_t nLevels[4];          // 0
    int32_t nScaleLow;           // 16
    int32_t nScaleHigh;          // 20
    int32_t nGridStep;           // 24
    int32_t nDivisor;            // 28
    int32_t nFlags;              // 32
    int32_t nShowParams[3];      // 36, 40, 44: lines 0 to 2 show parameters 1 to 3 in their names
    int32_t nReserved[3];        // 48
    uint16_t nValueFormat;       // 60
    uint8_t cPad[14];            // 62
};
static_assert(sizeof(StudyCatalogueRow) == 76, "StudyCatalogueRow");
static_assert(offsetof(StudyCatalogueRow, nScaleLow) == 16, "StudyCatalogueRow.nScaleLow");
static_assert(offsetof(StudyCatalogueRow, nScaleHigh) == 20, "StudyCatalogueRow.nScaleHigh");
static_assert(offsetof(StudyCatalogueRow, nShowParams) == 36, "StudyCatalogueRow.nShowParams");
static_assert(offsetof(StudyCatalogueRow, nValueFormat) == 60, "StudyCatalogueRow.nValueFormat");
const int kStudyCatalogueRows = 67;
extern const StudyCatalogueRow StudyCatalogue[kStudyCatalogueRows];

// ---- the engine ----
float StudyEngine(StudyRequest req);

// Studies 21 and 62 reach the chart of the request's window through these hooks, which the chart
// window fills. Lock answers 0 when the window has no view, 1 when there is no chart header
// (data block, reference or header missing) and 2 with the chart's 372-byte header locked in
// *ppHeader until Unlock. Load gives the comparison symbol's bars loaded with the header's
// settings (a bar array the engine frees with free(), or null); Request asks the server for the
// symbol's history (the symbol, the chart's period). Unset: no header.
typedef int (*StudyChartLockFn)(void* window, const uint8_t** ppHeader);
typedef void (*StudyChartUnlockFn)(void* window);
typedef ChartBar* (*StudyCompareLoadFn)(void* window, void* chart, const char* pszSymbol, const uint8_t* pHeader);
typedef void (*StudyChartRequestFn)(void* window, const char* pszSymbol, int32_t nPeriod);
struct StudyChartHooks {
    StudyChartLockFn pfnLock;
    StudyChartUnlockFn pfnUnlock;
    StudyCompareLoadFn pfnLoad;
    StudyChartRequestFn pfnRequest;
};
void SetStudyChartHooks(const StudyChartHooks& hooks);
// The header words the comparison studies read.
enum {
    kChartHeaderBytes = 372,
    kChartHeaderPeriod = 52,   // 100 daily ... 104 minutes
    kChartPeriodMinutes = 104,
};

// ---- moving averages (input, input stride, n, period, skip, output, output stride, spare) ----
void StudySimpleMA(const float* in, int inStride, int n, int period, int skip, float* out, int outStride, int spare);
void StudyExponentialMA(const float* in, int inStride, int n, int period, int skip, float* out, int outStride, int spare);
void StudySmoothedMA(const float* in, int inStride, int n, int period, int skip, float* out, int outStride, int spare);
void StudyWeightedMA(const float* in, int inStride, int n, int period, int skip, float* out, int outStride, int spare);
void StudyCenteredMA(const float* in, int inStride, int n, int period, int skip, float* out, int outStride, int spare);
void StudyLastSimpleMA(const float* in, int inStride, int n, int period, int spare1, float* out, int outStride, int spare2);

// ---- series arithmetic ----
float SeriesValueAt(int stride, int index, const float* series);
void SeriesCopy(int inStride, const float* in, int outStride, float* out, int n, int from);
void SeriesSubtractInPlace(int strideA, float* a, int strideB, const float* b, int n, int from);
void SeriesAddInPlace(int strideA, float* a, int strideB, const float* b, int n, int from);
void SeriesDivideInPlace(int strideA, float* a, int strideB, const float* b, int n, int from);
void SeriesDifference(int strideA, const float* a, int strideB, const float* b, int strideR, float* r, int n);
void SeriesSum(int strideA, const float* a, int strideB, const float* b, int strideR, float* r, int n);
void SeriesScaleBand(const float* in, int inStride, int n, float x, int lead, float* out, int outStride, int spare);
float StudyHighest(int inStride, int n, int start, const float* in, float* out, int outStride);
float StudyLowest(int inStride, int n, int start, const float* in, float* out, int outStride);
void TypicalPrice(const float* high, int highStride, const float* low, int lowStride, const float* x, int xStride, int n,
                  float* out, int outStride);
void FillMissing3(int n, float* a, float* b, float* c, int stride);
void FillPair(float* a, float* b, int stride, int n, float value);
void FillTriple(float* a, float* b, float* c, int stride, int n, float value);
void FillPairValues(float* a, float* b, int stride, int n, float valueA, float valueB);
void FillTripleValues(float* a, float* b, float* c, int stride, int n, float valueA, float valueB, float valueC);

// ---- momentum, oscillator and volume routines ----
void StudyVolume(const float* volume, int barStride, float* main, int mainStride, float* second, int secondStride, int n);
// Position 0 of close, volume and output is the value before the first (the engine passes the bar
// array's header slot and the result's header element): it is never written.
void StudyOBV(const float* close, int closeStride, const float* volume, int volumeStride, int n, int spare1, int skip,
              float* out, int outStride, int spare2);
void StudyAccumDist(int barStride, int outStride, int n, const float* close, const float* high, const float* low,
                    const float* volume, float* out);
void StudyROC(const float* in, int barStride, int n, int period, float* out, int outStride, int lead);
void StudyMomentum(int barStride, int outStride, int n, int period, const float* in, float* out);
void StudyRSI(int barStride, int outStride, int n, int period, const float* in, float* out);
void StudyFastK(int barStride, int outStride, int n, int period, const float* close, const float* high,
                const float* low, float* out);
void StudySlowRawK(int barStride, int outStride, int n, int period, const float* close, const float* high,
                   const float* low, float* out);
void StudyWilliams(int barStride, int outStride, int n, int period, const float* close, const float* high,
                   const float* low, float* out);
void StudyDPO(const float* avg, int avgStride, const float* price, int priceStride, int n, int period, int skip,
              float* out, int outStride, int spare);
void StudyPercentFromFirst(const float* in, int inStride, int n, int lag, int skip, float* out, int outStride);
void StudyPVI(int barStride, int outStride, int n, const float* close, const float* volume, float* out);
void StudyNVI(int barStride, int outStride, int n, const float* close, const float* volume, float* out);
void StudyPVT(int barStride, int outStride, int n, const float* close, const float* volume, float* out);
void StudyZigZag(int thresholdPercent, int barStride, int outStride, int n, const float* price, float* out);

// ---- trend, volatility and regression routines ----
void StudyDmiLines(int barStride, int outStride, int n, int period, const float* high, const float* low,
                   const float* close, float* minusOut, float* plusOut);
void StudyDirectionalMovement(int barStride, int outStride, int n, int period, const float* high, const float* low,
                              const float* close, float* dxOut, float* diffOut);
void StudyAdx(const float* dx, int stride, int n, int period, float* out, int outStride, int lead);
void StudySAR(int barStride, int outStride, int n, int step, const float* high, const float* low, float* out);
void StudyHistVolatility(int barStride, int n, int period, const float* close, float* returns, int returnsStride,
                         float* means, int meansStride);
void StudyHistVolatilityFinish(int n, int period, int days, const float* returns, int returnsStride, float* means,
                               int meansStride, float divisor);
void StudyStdDev(int n, int period, int spare, const float* in, int inStride, const float* ref, int refStride,
                 float* out, int outStride, float factor);
void StudyRegressionEnds(const float* in, int inStride, int n, int period, int spare1, float* out, int outStride,
                         int spare2);
void StudyMovingRegression(const float* in, int inStride, int n, int period, int skip, float* out, int outStride,
                           int spare);
void StudyCrossSystem(int signalStride, const float* signal, int outStride, float* out, int n, int priceStride,
                      const float* price);

#endif
