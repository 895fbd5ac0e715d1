// The study function call the Fetch Functions dialog builds from its two table rows: the
// selected indicator and the series settings. Windowless, so that the call is tested alone.
// Dependency rule: the C and C++ runtimes only.
#ifndef KD_CHARTS_FORMULAFETCH_H
#define KD_CHARTS_FORMULAFETCH_H

#include <stdint.h>

// The settings row ("FFDefWinTbl").
struct FetchDefaultsRow {
    char szSymbol[32];
    char szAfterhours[64];   // "Afterhours" or "Regular"
    char szPeriod[64];       // "I=1" ... "Monthly"
    int32_t iDaysBack;       // "Result on Bar"
    int32_t iMaxBarsBack;
    char szStartDate[32];    // "YYYYMMDD" until typed
    char szStartTime[32];    // "HHMM" until typed
    char szEndDate[32];
    char szEndTime[32];
    char szDaysBack[32];     // "1 = Yesterday" until typed
};

// An indicator row ("FFIndicatorWinTbl", one line of "ffindics.csv"); "N/A" for a parameter
// the function does not take.
struct FetchIndicatorRow {
    int32_t iRowIndex;
    char IName[64], IAbbrev[64], ILength1[64], IPrice1[64], IMAType1[64], IName2[64], ILength2[64],
        IMAType2[64], IName3[64], ILength3[64];
};

// The call the dialog hands to Formula Select.
extern char FormulaInsertText[1024];

// Writes the call into pszOut (cch characters): the abbreviation, the parameters the function
// takes, the series part and the optional range. The drop-down texts "Close", "OInterest" and
// "Weigthed" are written as the study functions' words "last", "oi" and "weighted".
void FetchFunctionsBuildCall(const FetchDefaultsRow& d, const FetchIndicatorRow& r, char* pszOut, int cch);

// One line of "ffindics.csv" into an indicator row: the fields at commas in the column order,
// each cut to 63 characters, the line end taken off the last; false for a line without a name
// and an abbreviation.
bool ParseIndicatorLine(const char* pszLine, FetchIndicatorRow* pRow);

#endif
