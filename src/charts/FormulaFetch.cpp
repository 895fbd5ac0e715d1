/*
 * Turns an indicator row and a settings row into the text of one study call, and reads such
 * indicator rows from comma-separated lines. The call is gathered in a string in argument order
 * and copied to the caller's buffer only at the end. Row fields are fixed arrays, so the reading
 * and the building both bound their lengths.
 */
#include "charts/FormulaFetch.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

char FormulaInsertText[1024];

namespace {
bool Is(const char* a, const char* b) { return strcmp(a, b) == 0; }

// The list keeps its texts; the call carries the words the study functions know.
const char* StudyWord(const char* psz)
{
    if (Is(psz, "Close")) return "last";
    if (Is(psz, "OInterest")) return "oi";
    if (Is(psz, "Weigthed")) return "weighted";
    return psz;
}
} // namespace

void FetchFunctionsBuildCall(const FetchDefaultsRow& d, const FetchIndicatorRow& r, char* pszOut, int cch)
{
    if (!pszOut || cch < 1) return;
    std::string s = std::string(r.IAbbrev, strnlen(r.IAbbrev, sizeof r.IAbbrev)) + "(";
    struct Param {
        const char* text;
        bool bQuoted;
    } params[] = {{r.ILength1, false}, {r.IPrice1, true},  {r.IMAType1, true},
                  {r.ILength2, false}, {r.IMAType2, true}, {r.ILength3, false}};
    // Each parameter brings its own trailing comma, which is sound because the quoted symbol
    // always follows. With ILength1 "14", IPrice1 "Close" and the rest "N/A", this adds 14,"last",
    // to the call.
    for (const Param& p : params) {
        // The pointer no longer carries the array size, so 64 repeats the size of the row's
        // fields.
        std::string v(p.text, strnlen(p.text, 64));
        if (v == "N/A") continue;
        s += p.bQuoted ? "\"" + std::string(StudyWord(v.c_str())) + "\"," : v + ",";
    }
    char sz[128];
    s += "\"" + std::string(d.szSymbol, strnlen(d.szSymbol, sizeof d.szSymbol)) + "\",";
    s += "\"" + std::string(d.szAfterhours, strnlen(d.szAfterhours, sizeof d.szAfterhours)) + "\",";
    s += "\"" + std::string(d.szPeriod, strnlen(d.szPeriod, sizeof d.szPeriod)) + "\",";
    snprintf(sz, sizeof sz, "%ld,%ld", (long)d.iDaysBack, (long)d.iMaxBarsBack);
    s += sz;
    // One placeholder left among the four fields rules out the dated form.
    bool bDates = !Is(d.szStartDate, "YYYYMMDD") && !Is(d.szStartTime, "HHMM") && !Is(d.szEndDate, "YYYYMMDD") &&
                  !Is(d.szEndTime, "HHMM");
    if (bDates) {
        // The widths pad with blanks: "0930" is read as 930 and written as " 930".
        snprintf(sz, sizeof sz, ",%8ld,%4ld,%8ld,%4ld", atol(d.szStartDate), atol(d.szStartTime), atol(d.szEndDate),
                 atol(d.szEndTime));
        s += sz;
    } else if (!Is(d.szStartTime, "HHMM") && !Is(d.szEndTime, "HHMM") && !Is(d.szDaysBack, "1 = Yesterday")) {
        // Times without full dates go with the days back: "0930", "1600" and "2" give
        // ",930,1600,2".
        snprintf(sz, sizeof sz, ",%ld,%ld,%ld", atol(d.szStartTime), atol(d.szEndTime), atol(d.szDaysBack));
        s += sz;
    }
    s += ")";
    snprintf(pszOut, (size_t)cch, "%s", s.c_str());
}

// One line of "ffindics.csv" into an indicator row: the fields at commas in the column order,
// each cut to 63 characters, the line end taken off the last.
bool ParseIndicatorLine(const char* pszLine, FetchIndicatorRow* pRow) {
    // Fields missing from a short line stay empty, which the final test relies on.
    memset(pRow, 0, sizeof *pRow);
    char* apField[] = {pRow->IName,   pRow->IAbbrev,  pRow->ILength1, pRow->IPrice1, pRow->IMAType1,
                       pRow->IName2,  pRow->ILength2, pRow->IMAType2, pRow->IName3,  pRow->ILength3};
    const char* p = pszLine;
    for (size_t k = 0; k < sizeof apField / sizeof apField[0] && *p; ++k) {
        size_t n = strcspn(p, ",\r\n");
        size_t nKeep = n < 63 ? n : 63;
        memcpy(apField[k], p, nKeep);
        apField[k][nKeep] = 0;
        // Moves past the whole field, not just the part kept, so an overlong field cannot spill
        // into the next.
        p += n;
        if (*p != ',') break;
        ++p;
    }
    return pRow->IName[0] || pRow->IAbbrev[0];
}
