/*
 * Turns a study call in a formula into one number. Each row of the function table gets its own
 * StudyCall, which parses the arguments into the global request, lets the row adjust the lengths
 * and the extra bars, and passes the study number to FetchStudyData. That fetches the bars, runs
 * the engine and leaves three values of the result bar in the same request, from which StudyCall
 * picks one. The request and FormulaSymbol are shared by all calls, so a result must be read
 * before the next call begins.
 */
#include "charts/FormulaStudy.h"

#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <array>
#include <utility>

#include "charts/ChartRecords.h"
#include "charts/StudyEngine.h"
#include "toolkit/MsgBox.h"

char FormulaSymbol[128];
FormulaStudyRequest g_FormulaStudyRequest;

namespace {
// What a function does to the request after parsing, before the study runs.
enum Adjust {
    // These run after parsing, so a plain kExtra value replaces the extra bars given in the call.
    // The IfNone and Max kinds respect a larger or nonzero argument.
    kExtra0, kExtra1, kExtra3, kExtra40IfNone, kExtraLength1, kLength2One40, kLength2Length1_40, kExtraLength1Plus10,
    kExtraMaxLengths, kExtraMaxLength2, kExtraMaxLength2Plus3, kLength2OneExtra1
};
// Which value of the result bar the function returns.
enum Pick { kMain, kFirst, kThird };

// The row's position is the template index of its StudyCall, and the table order is the order of
// registration.
struct StudyFunction {
    const char* name;
    const char* layout;  // L a length, P a price text, M an average kind text
    Adjust adjust;
    int study;
    Pick pick;
};

// The layout names only the leading arguments. For fxBOL, "LPLL" reads (20, "last", 2, 3) as
// nLength1 = 20, price = "last", nLength2 = 2 and nLength3 = 3; the symbol and the rest follow.
const StudyFunction kStudyFunctions[] = {
    {"fxMovAvg", "LPM", kExtra0, 0, kMain},
    {"fxAccum", "L", kExtra40IfNone, 8, kMain},
    {"fxChaikin", "L", kExtra40IfNone, 26, kMain},
    {"fxAdx", "L", kExtra40IfNone, 9, kMain},
    {"fxDmiP", "L", kExtra40IfNone, 10, kMain},
    {"fxDmiM", "L", kExtra40IfNone, 10, kFirst},
    {"fxDmiD", "L", kExtra40IfNone, 11, kMain},
    {"fxCCI", "L", kExtra1, 45, kMain},
    {"fxDPO", "L", kExtraLength1, 23, kMain},
    {"fxHVOL", "L", kExtra3, 16, kMain},
    {"fxMOM", "L", kExtra1, 4, kMain},
    {"fxMLR", "LP", kExtra1, 38, kMain},
    {"fxNVI", "", kLength2One40, 27, kMain},
    {"fxPVI", "", kLength2One40, 28, kMain},
    {"fxNVIAvg", "LM", kLength2Length1_40, 27, kFirst},
    {"fxPVIAvg", "LM", kLength2Length1_40, 28, kFirst},
    {"fxOBV", "", kExtra40IfNone, 2, kMain},
    {"fxSAR", "L", kExtra40IfNone, 14, kMain},
    {"fxPVT", "", kExtra40IfNone, 29, kMain},
    {"fxROC", "LM", kExtra1, 12, kMain},
    {"fxRSI", "L", kExtra40IfNone, 3, kMain},
    {"fxTRIX", "LLM", kExtra40IfNone, 25, kMain},
    {"fxTRIXAvg", "LLM", kExtra40IfNone, 25, kFirst},
    {"fxPrice", "P", kExtra1, 64, kMain},
    {"fxWilliams", "L", kExtra0, 7, kMain},
    {"fxZZag", "LP", kExtra0, 30, kMain},
    {"fxBOL", "LPLL", kExtra1, 19, kMain},
    {"fxBOLDN", "LPLL", kExtraLength1Plus10, 19, kThird},
    {"fxBOLUP", "LPLL", kExtraLength1Plus10, 19, kFirst},
    {"fxLR", "LP", kExtra1, 65, kMain},
    {"fxSDEV", "LP", kLength2OneExtra1, 17, kMain},
    {"fxMACD", "LPLL", kExtraMaxLengths, 18, kMain},
    {"fxMACDAvg", "LPLL", kExtraMaxLengths, 18, kFirst},
    {"fxFastK", "LLM", kExtraMaxLength2, 5, kMain},
    {"fxFastD", "LLM", kExtraMaxLength2, 5, kFirst},
    {"fxSlowK", "LLM", kExtraMaxLength2Plus3, 6, kMain},
    {"fxSlowD", "LLM", kExtraMaxLength2Plus3, 6, kFirst},
    {"fxFib", "LL", kExtra1, 66, kMain},
    {"fxHHigh", "LP", kExtra1, 50, kMain},
    {"fxLLow", "LP", kExtra1, 51, kMain},
};
const size_t kStudyFunctionCount = sizeof kStudyFunctions / sizeof kStudyFunctions[0];
static_assert(kStudyFunctionCount == 40, "forty study functions");

std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = (char)(c + 32);
    return s;
}

// Clamps instead of cutting off high bits: 3000000000 becomes 2147483647, not a negative length.
int32_t Int(FormulaCall& c, int i)
{
    int64_t n = c.ArgInt(i);
    return n > INT32_MAX ? INT32_MAX : n < INT32_MIN ? INT32_MIN : (int32_t)n;
}

// Fills the request by the layout; false when the call has no arguments.
bool ParseRequest(FormulaCall& c, const char* layout, FormulaStudyRequest& r)
{
    // Omitted arguments stay zero or empty, and the result values of the previous call are wiped.
    r = FormulaStudyRequest();
    r.nArgs = c.ArgCount();
    if (r.nArgs <= 0) return false;
    // nLength counts the L letters met so far and picks which of the three length fields the next
    // one fills.
    int n = r.nArgs, i = 0, nLength = 0;
    for (const char* p = layout; *p && i < n; p++, i++) {
        if (*p == 'L') {
            int32_t v = Int(c, i);
            (nLength == 0 ? r.nLength1 : nLength == 1 ? r.nLength2 : r.nLength3) = v;
            nLength++;
        } else if (*p == 'P') {
            r.price = c.ArgText(i);
        } else {
            r.maKind = c.ArgText(i);
        }
    }
    // From here the order is the same for every function, and each step takes an argument only if
    // one is left.
    if (i < n) r.symbol = c.ArgText(i++);
    if (i < n) r.hours = c.ArgText(i++);
    if (i < n) r.period = c.ArgText(i++);
    if (i < n) r.nResultBar = Int(c, i++);
    if (i < n) r.nExtraBars = Int(c, i++);
    // The number of arguments left decides their meaning. With layout "L", ten arguments leave
    // four here, read as start date and time, then end date and time; nine leave three, read as
    // start time, end time and days back, with both dates staying 0.
    if (n - i >= 4) {
        r.nStartDate = Int(c, i++);
        r.nStartTime = Int(c, i++);
        r.nEndDate = Int(c, i++);
        r.nEndTime = Int(c, i++);
    } else {
        if (i < n) r.nStartTime = Int(c, i++);
        if (i < n) r.nEndTime = Int(c, i++);
        if (i < n) r.nDaysBack = Int(c, i++);
    }
    return true;
}

int32_t Larger(int32_t a, int32_t b) { return a > b ? a : b; }

void AdjustRequest(Adjust a, FormulaStudyRequest& r)
{
    switch (a) {
    case kExtra0: r.nExtraBars = 0; break;
    case kExtra1: r.nExtraBars = 1; break;
    case kExtra3: r.nExtraBars = 3; break;
    case kExtra40IfNone: if (!r.nExtraBars) r.nExtraBars = 40; break;
    case kExtraLength1: r.nExtraBars = r.nLength1; break;
    case kLength2One40: r.nLength2 = 1; if (!r.nExtraBars) r.nExtraBars = 40; break;
    case kLength2Length1_40: r.nLength2 = r.nLength1; if (!r.nExtraBars) r.nExtraBars = 40; break;
    case kExtraLength1Plus10: r.nExtraBars = r.nLength1 + 10; break;
    // nLength1 is added again when the bars are counted: lengths 12 and 26 with no extra bars give
    // 26 extra and a request for 12 + 26 = 38 bars at result bar 0.
    case kExtraMaxLengths: r.nExtraBars = Larger(r.nExtraBars, Larger(r.nLength1, r.nLength2)); break;
    case kExtraMaxLength2: r.nExtraBars = Larger(r.nExtraBars, r.nLength2); break;
    case kExtraMaxLength2Plus3: r.nExtraBars = Larger(r.nExtraBars, r.nLength2 + 3); break;
    case kLength2OneExtra1: r.nLength2 = 1; r.nExtraBars = 1; break;
    }
}

// The engine's marker for a missing value must not enter a formula's arithmetic as a number.
double NoMarker(float f) { return IsStudyMissing(f) ? 0.0 : (double)f; }

// A formula callback receives only the call, so the row index is built into the type: one instance
// per row.
template <size_t I> double StudyCall(FormulaCall& c)
{
    const StudyFunction& fn = kStudyFunctions[I];
    FormulaStudyRequest& r = g_FormulaStudyRequest;
    if (!ParseRequest(c, fn.layout, r)) return 0.0;
    AdjustRequest(fn.adjust, r);
    double dMain = FetchStudyData(fn.study);
    if (fn.pick == kMain) return dMain;
    float f = fn.pick == kFirst ? r.fFirst : r.fThird;
    // A fetch that fails early leaves fMain at the 0 set by ParseRequest, so the result is 0.0. A
    // main value of exactly 0 gives 0.0 as well, whatever the picked value is.
    return r.fMain != 0.0f ? NoMarker(f) : 0.0;
}

// Expands to one pointer per index, so entry i of the array belongs to row i of the table.
template <size_t... I> std::array<FormulaFunction, sizeof...(I)> StudyCalls(std::index_sequence<I...>)
{
    return {{&StudyCall<I>...}};
}
} // namespace

// The result is the word's position in the list, and the whole word must match: "Volume" gives 4,
// while "vol" gives 3, the same as "last".
int FormulaPriceIndex(const std::string& s)
{
    static const char* const kWords[] = {"open", "high", "low", "last", "volume", "oi"};
    std::string l = Lower(s);
    for (int i = 0; i < 6; i++)
        if (l == kWords[i]) return i;
    return 3;
}

// A function without an M in its layout leaves the text empty and so passes -1 to the engine.
int FormulaAverageKind(const std::string& s)
{
    static const char* const kWords[] = {"simple", "exponential", "smooth", "weighted", "centered"};
    std::string l = Lower(s);
    for (int i = 0; i < 5; i++)
        if (l == kWords[i]) return i;
    return -1;
}

bool RegisterStudyFunctions(CFormulaFunctions& t)
{
    static const std::array<FormulaFunction, kStudyFunctionCount> kCalls =
        StudyCalls(std::make_index_sequence<kStudyFunctionCount>());
    for (size_t i = 0; i < kStudyFunctionCount; i++) t.AddFunction(kStudyFunctions[i].name, kCalls[i]);
    return true;
}

double FetchStudyData(int nStudy)
{
    FormulaStudyRequest& r = g_FormulaStudyRequest;
    if (r.symbol.size() > 31) r.symbol.resize(31);
    // Only a text beginning with "*" keeps the symbol already in FormulaSymbol. Any other text,
    // the empty one included, replaces it, and the replacement stays for later calls.
    if (r.symbol.empty() || r.symbol[0] != '*') snprintf(FormulaSymbol, sizeof FormulaSymbol, "%s", r.symbol.c_str());
    r.period = Lower(r.period);
    r.hours = Lower(r.hours);
    // The first letter of the period decides, and an empty or unknown one stays intraday at 1.
    // "I=5" has its number read from the third character, giving interval 5.
    int nPeriod = CHART_PERIOD_INTRADAY, nInterval = 1;
    char c0 = r.period.empty() ? 0 : r.period[0];
    if (c0 == 'd') nPeriod = CHART_PERIOD_DAILY;
    else if (c0 == 'w') nPeriod = CHART_PERIOD_WEEKLY;
    else if (c0 == 'm') nPeriod = CHART_PERIOD_MONTHLY;
    else if (c0 == 'i' && r.period.size() > 2) nInterval = atoi(r.period.c_str() + 2);
    // "I=0" or "I=x" would ask the cache for bars of no length.
    if (nInterval < 1) nInterval = 1;
    int bAfterHours = r.hours == "afterhours" ? 1 : 0;
    // Summed in 64 bits, since three 32-bit values near their limit would overflow before the
    // range check.
    int64_t nCount = (int64_t)r.nLength1 + r.nResultBar + r.nExtraBars;
    // A negative result bar would put the index k below past the last bar.
    if (nCount < 1 || nCount > 1000000 || r.nResultBar < 0) return 0.0;
    ChartCacheEntry* e = GetCachedSeries(FormulaSymbol, nPeriod, (int)nCount, nInterval, bAfterHours, r.nStartDate,
                                         r.nStartTime, r.nEndDate, r.nEndTime);
    if (!e || !e->series.pBars) return 0.0;
    int n = (int)VfmBarCount(e->series.pBars);
    if (n < 1) return 0.0;
    // Bars count from 1 to n, so index n must exist; calloc makes entries the engine does not fill
    // read as 0.
    StudyOutput* out = static_cast<StudyOutput*>(calloc((size_t)n + 2, sizeof(StudyOutput)));
    if (!out) {
        ShowMessageBox(nullptr, "Unable to allocate memory", "Fatal Error", MB_TASKMODAL | MB_ICONERROR);
        return 0.0;
    }
    StudyRequest q = {};
    q.bars = e->series.pBars;
    q.out = out;
    q.count = n;
    q.study = nStudy;
    q.period1 = r.nLength1;
    q.period2 = r.nLength2;
    q.maKind = FormulaAverageKind(r.maKind);
    q.priceField = FormulaPriceIndex(r.price);
    q.period3 = r.nLength3;
    q.symbol = FormulaSymbol;
    StudyEngine(q);
    // A result bar before the first bar has no value.
    int k = n - r.nResultBar;
    // Counted back from the last bar: with n = 50, result bar 0 reads out[50] and 3 reads out[47],
    // while 50 gives k = 0 and zeros.
    if (k >= 1) {
        r.fFirst = out[k].second;
        r.fMain = out[k].main;
        r.fThird = out[k].third;
    } else {
        r.fFirst = r.fMain = r.fThird = 0.0f;
    }
    // Each successful run overwrites this file in the current directory with the main values, last
    // bar first. If it cannot be opened, the result is unaffected.
    if (FILE* f = fopen("output.txt", "w")) {
        for (int i = n; i >= 1; i--) fprintf(f, "%f \n", out[i].main);
        fclose(f);
    }
    free(out);
    // fFirst and fThird stay raw in the request; StudyCall filters the one it picks.
    return NoMarker(r.fMain);
}
