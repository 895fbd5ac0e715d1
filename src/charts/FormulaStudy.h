// The formula study functions (fxMovAvg … fxLLow): a call reads its arguments into one request
// record, fetches the symbol's bars through the chart series cache, runs the study engine over
// them and returns one value of the study at a chosen bar.
// Dependency rule: the formula language, the study engine, the series cache and the toolkit's
// message box.
#ifndef KD_CHARTS_FORMULASTUDY_H
#define KD_CHARTS_FORMULASTUDY_H

#include <stdint.h>

#include <string>

#include "charts/Formula.h"

// The symbol the formula being evaluated belongs to; a study call whose symbol text begins with
// "*" studies it. The alert evaluation sets it before evaluating and clears it after.
extern char FormulaSymbol[128];

struct FormulaStudyRequest {
    int32_t nArgs;
    std::string symbol, hours, period, maKind, price;
    int32_t nLength1, nLength2, nLength3;
    int32_t nResultBar, nExtraBars;
    int32_t nStartDate, nStartTime, nEndDate, nEndTime;
    int32_t nDaysBack;
    float fFirst, fMain, fThird;
};
// The parameters of the last study call.
extern FormulaStudyRequest g_FormulaStudyRequest;

// Registers the forty study functions, after the math functions.
bool RegisterStudyFunctions(CFormulaFunctions& table);
// Runs a study over the current request's series; the main value, 0.0 without one.
double FetchStudyData(int nStudy);
// The study engine's words for the texts of a call: price 0 to 5 (anything else 3), the average
// kind 0 to 4 (anything else -1).
int FormulaPriceIndex(const std::string& s);
int FormulaAverageKind(const std::string& s);

#endif
