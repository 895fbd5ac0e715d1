// The user formulas "Formula.txt", loaded and every formula compiled and evaluated with the math
// functions, and the Fetch Functions dialog's indicator lines.
#include <windows.h>

#include <string.h>

#include <stdexcept>
#include <string>

#include "charts/Formula.h"
#include "charts/FormulaFetch.h"
#include "robust/RobustEntries.h"

namespace robust {

// Registers two text entries, one for the formula file and one for a single indicator line. The
// first loads a table and evaluates each formula against the math functions and the table itself,
// so formulas can call one another; the second parses a line into a row and builds a call from it.
// Formula errors are accepted, and only broken limits throw.
void AddFormulaEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_TEXT;
    e.name = "file.formula";
    // Use works out Spread(3, -4) = 3 - -4 = 7, which is not zero, so it gives 1. The other seeds
    // hold a formula calling itself, an unclosed quote and 300 nested brackets.
    e.seeds = {"A\n1+2*3\nSpread\narg0 - arg1\nUse\nSpread(MAX(1, 2, 3), -4) ? 1 : 0\n",
               "Self\nSelf(1)\nQ\n\"open\n", std::string("B\n") + std::string(300, '(') + "1" + std::string(300, ')') + "\n"};
    e.run = [](const std::string& in) {
        const char kFile[] = "Formula.txt";
        WriteWholeFile(kFile, in);
        UserFormulaTable t;
        t.LoadFormulas(kFile);
        DeleteFileA(kFile);
        CFormulaFunctions fn;
        RegisterMathFunctions(fn);
        for (const auto& f : t.Formulas()) {
            if (f.first.size() > 61 || f.second.size() > 16381) throw std::runtime_error("a line longer than read");
            CFormula c;
            c.SetTextBuffer(f.second);
            c.SetFunctionTable(&fn);
            c.SetFormulaTable(&t);
            FormulaError err;
            // The result and err are ignored on purpose, since a formula that fails is an ordinary
            // outcome.
            c.Evaluate(err);
            for (const auto& s : c.Context().slots)
                if (s.first > FORMULA_RESULT_SLOT) throw std::runtime_error("a slot past the result written");
        }
        return true;
    };
    v.push_back(e);

    // A line of the Fetch Functions dialog's "ffindics.csv" into its indicator row, and the
    // study call built from it.
    Entry f;
    f.shape = SHAPE_TEXT;
    f.name = "file.ffindics";
    f.seeds = {"Relative Strength Index,fxRSI,14,N/A,N/A,N/A,N/A,N/A,N/A,N/A\r\n",
               "Moving Average,fxMA,10,Close,Weigthed,Signal,5,OInterest,,\n", ",,,,,,,,,,,,,,,,"};
    f.run = [](const std::string& in) {
        FetchIndicatorRow r;
        // The filler is not zero, so a field the parser never writes shows up as one without an
        // end.
        memset(&r, 0x55, sizeof r);
        ParseIndicatorLine(in.c_str(), &r);
        const char* fields[] = {r.IName, r.IAbbrev, r.ILength1, r.IPrice1, r.IMAType1,
                                r.IName2, r.ILength2, r.IMAType2, r.IName3, r.ILength3};
        for (const char* p : fields)
            if (strnlen(p, 64) > 63) throw std::runtime_error("a field ends outside its 64 characters");
        FetchDefaultsRow d = {};
        strcpy(d.szSymbol, "IBM");
        char sz[1024];
        FetchFunctionsBuildCall(d, r, sz, sizeof sz);
        if (strnlen(sz, sizeof sz) >= sizeof sz) throw std::runtime_error("the call ends outside its buffer");
        return true;
    };
    v.push_back(f);
}

} // namespace robust
