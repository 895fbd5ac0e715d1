// The formula language linked alone: instruction lists and values of a table of formulas, a table
// of bad formulas with their codes and positions, recompiles, user formula calls, the symbol,
// function and user formula tables, "Formula.txt" in a throw-away folder, the math functions.
#include <gtest/gtest.h>

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "charts/Formula.h"
#include "support/WinTest.h"

namespace {

// Quote fields as a symbol's own table binds them.
struct Fields {
    // The floats and the double have exact binary values, so sums over them can be compared
    // without rounding. The odd share count makes integer division visible (7 / 2 gives 3), and
    // the negative flag shows that the byte is read with its sign (-2 * 3 gives -6).
    float fOpen = 10.0f, fHigh = 12.5f, fLow = 9.5f, fLast = 11.0f;
    double dVolume = 1000.0;
    uint32_t nShares = 7;
    signed char cFlag = -2;
};

// The symbol tables hold the addresses of q_ and ibmLast_, not their values: a test may write to a
// field and the next evaluation sees it. gtest builds a new fixture for each test, so a name added
// or removed in one test does not reach another.
class FormulaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterMathFunctions(functions_);
        symbols_.AddFloat("OPEN", &q_.fOpen);
        symbols_.AddFloat("HIGH", &q_.fHigh);
        symbols_.AddFloat("LOW", &q_.fLow);
        symbols_.AddFloat("LAST", &q_.fLast);
        symbols_.AddDouble("VOLUME", &q_.dVolume);
        symbols_.AddU32("SHARESOUT", &q_.nShares);
        symbols_.AddS8("FLAG", &q_.cFlag);
        // This name is absent from symbols_, so the row that uses it passes only if the lookup
        // goes on from table 0 to table 1.
        program_.AddFloat("IBM.LAST", &ibmLast_);
    }
    // The tables go in by address and are watched from then on: an entry added after Bind is
    // noticed at the next Evaluate. The formulas are locals of the tests and end before the
    // fixture's tables do.
    void Bind(CFormula& f)
    {
        f.SetFunctionTable(&functions_);
        f.SetFormulaTable(&users_);
        f.SetSymbolTable0(&symbols_);
        f.SetSymbolTable1(&program_);
    }
    // The value of a formula, with the outcome and the error record.
    double Eval(const char* psz, bool* pOk = nullptr, FormulaError* pErr = nullptr)
    {
        // A new CFormula on each call, so no instruction list is carried over from an earlier one.
        // The slot is read even after a failure; a caller who must tell a value of 0 from a failed
        // formula passes pOk or pErr.
        CFormula f;
        f.SetText(psz);
        Bind(f);
        FormulaError e;
        bool ok = f.Evaluate(e);
        if (pOk) *pOk = ok;
        if (pErr) *pErr = e;
        return f.GetResult(FORMULA_RESULT_SLOT);
    }

    Fields q_;
    float ibmLast_ = 140.25f;
    CFormulaFunctions functions_;
    UserFormulaTable users_;
    CFormulaSymbols symbols_, program_;
};

// An operation code holds its letters from the low byte up. "MUL" has M in bits 0-7, U in 8-15, L
// in 16-23 and a zero byte on top, where the loop stops; "RSGN" fills all four bytes and ends with
// the loop. The shift is done unsigned so that a set top bit is not copied down.
std::string Mnemonic(int32_t op)
{
    std::string s;
    for (int i = 0; i < 4; i++) {
        char c = (char)((uint32_t)op >> (8 * i));
        if (!c) break;
        s += c;
    }
    return s;
}

// An instruction list as "MUL 21040 17457 17458; ADD ..."; references in hex when they carry flags.
std::string Listing(const CFormula& f)
{
    std::string s;
    char sz[32];
    // ops[0] is the operation, ops[1] the slot that takes the result, the rest are operands. For
    // 1+2*3 the constants take slots 17456 to 17458 in reading order; MUL writes 6 to the
    // temporary 21040, then ADD reads that slot and writes 7 back to it.
    for (const FormulaInstruction& ins : f.Context().instructions) {
        if (!s.empty()) s += "; ";
        s += Mnemonic(ins.ops[0]);
        for (size_t i = 1; i < ins.ops.size(); i++) {
            uint32_t u = (uint32_t)ins.ops[i];
            // A plain slot number fits in 16 bits and prints in decimal. A bound field has bits
            // set above them: LAST, the fourth name added to its table, prints as 0x20000004, with
            // its id in the low half.
            snprintf(sz, sizeof sz, u > 0xFFFF ? " %#x" : " %u", u);
            s += sz;
        }
    }
    return s;
}

// Rules the rows pin down: arithmetic of equal rank goes from left to right, so 7%4*2 is (7%4)*2 =
// 6. The left operand sets the type: a comparison gives an integer, so (1 < 2) + 0.5 is 1, and (1
// < 2) / 0.5 divides by 0.5 cut to 0 and yields 0. In 3 > 2 < 1 the right part goes first: 2 < 1
// is 0, and 3 > 0 is 1. Comparisons have a tolerance, so 1 == 1.000001 holds and 1 < 1.000001 does
// not.
TEST_F(FormulaTest, FormulasCompileToTheirInstructionsAndValues)
{
    struct Case {
        const char* text;
        const char* listing;  // null: not checked
        double value;
    } cases[] = {
        {"1+2*3", "MUL 21040 17457 17458; ADD 21040 17456 21040", 7},
        {"(1+2)*3", nullptr, 9},
        {"10-2-3", nullptr, 5},
        {"8/2*4", nullptr, 16},
        {"7%4*2", nullptr, 6},
        {"-5+2", "RSGN 21040 17456; ADD 21040 21040 17457", -3},
        {"5--2", nullptr, 7},
        {"2*-3", nullptr, -6},
        {"-(2+3)", nullptr, -5},
        {"1 and 0", nullptr, 0},
        {"1 AND 0", nullptr, 0},
        {"1 && 0", nullptr, 0},
        {"0 or 2", nullptr, 1},
        {"1 ? 2 : 3", "TEST 21040 17456 17457 17458", 2},
        {"(0 ? 2 : 3) + 1", nullptr, 4},
        {"(1 < 2) / 2", nullptr, 0},
        {"1 / 2", nullptr, 0.5},
        {"(1 < 2) + 0.5", nullptr, 1},
        {"1 == 1.000001", nullptr, 1},
        {"1 != 1.000001", nullptr, 0},
        {"1 < 1.000001", nullptr, 0},
        {"1 <= 1.000001", nullptr, 1},
        {"7 % 2.5", nullptr, 2},
        {"3 > 2 < 1", nullptr, 1},
        {"5", "MOV 21040 17456", 5},
        {"1+2)", nullptr, 3},
        {"\"abc\" + 1", nullptr, 0},
        {"1 + \"abc\"", nullptr, 1},
        {"arg0 + 1", nullptr, 0},
        {"1 + arg0", nullptr, 1},
        {"MAX(3, 7, 5)", nullptr, 7},
        {"MIN(3, 7, 5)", nullptr, 3},
        {"AVG(1, 2, 6)", nullptr, 3},
        {"SUM()", nullptr, 0},
        {"SUM(1, 2, 3) * 2", nullptr, 12},
        {"MAX()", nullptr, 0},
        {"ABS(2, 3)", nullptr, 0},
        {"ABS(-2)", nullptr, 2},
        {"ATAN2(1)", nullptr, 0},
        {"FLOOR(-1.5)", nullptr, -2},
        {"CEIL(-1.5)", nullptr, -1},
        {"LOG10(1000)", nullptr, 3},
        {"POW(2, 10)", nullptr, 1024},
        {"SQRT(ABS(-16)) + 1", nullptr, 5},
        {"MAX(1, (2+3)*2, 4)", nullptr, 10},
        {"last", "MOVI 21040 0x20000004", 11},
        {"Last - open", nullptr, 1},
        {"HIGH > LAST ? HIGH - LOW : 0", nullptr, 3},
        {"VOLUME / 4", nullptr, 250},
        {"IBM.LAST * 2", nullptr, 280.5},
        {"SHARESOUT / 2", nullptr, 3},   // a bound integer field divides as an integer
        {"SHARESOUT + 0.5", nullptr, 7},
        {"FLAG * 3", nullptr, -6},
        {"SHARESOUT / 0", nullptr, 0},   // no value for an integer divided by 0
        {"(1 < 2) / 0.5", nullptr, 0},
    };
    for (const Case& c : cases) {
        CFormula f;
        f.SetText(c.text);
        Bind(f);
        FormulaError e;
        // Success is checked apart from the value because a failed formula also reads as 0. Rows
        // such as ABS(2, 3) or ATAN2(1), with a wrong number of arguments, and arg0 outside a user
        // formula give 0 and still count as evaluated; so does "1+2)", whose extra parenthesis is
        // ignored.
        EXPECT_TRUE(f.Evaluate(e)) << c.text << ": " << e.nCode;
        EXPECT_NEAR(c.value, f.GetResult(FORMULA_RESULT_SLOT), 1e-9) << c.text;
        if (c.listing) {
            EXPECT_EQ(c.listing, Listing(f)) << c.text;
        }
    }
    // The exact value is pi / 4; the six-digit literal misses it by about 2e-7, so this check
    // needs a wider tolerance than the table's 1e-9.
    EXPECT_NEAR(0.785398, Eval("ATAN2(1, 1)"), 1e-6);
}

TEST_F(FormulaTest, BadFormulasGiveTheirCodeAndPosition)
{
    // Self has no condition that could end it, so its calls nest until the evaluator gives up with
    // code 14. The expected position 0 is where Self stands in its own text; in the outer "2 +
    // Self(1)" it stands at 4.
    users_.Set("Self", "Self(1) + 1");
    std::string many, deep;
    // Ones and plus signs alternate, so constant k, counted from 0, stands at character 2 * k. The
    // 3,073rd has k = 3072 and position 6144, as its row expects. Equal constants take a slot
    // each, or this text would need just one.
    for (int i = 0; i < 3073; i++) many += i ? "+1" : "1";
    // The parentheses match and the value would be 1, so this text fails for its depth and not for
    // its syntax.
    for (int i = 0; i < 513; i++) deep += "(";
    deep += "1";
    for (int i = 0; i < 513; i++) deep += ")";
    struct Case {
        std::string text;
        int code;
        int position;  // -1: not checked
        // Several codes share the text "Unknown Error", so the text alone does not tell two
        // failures apart; nCode does.
        const char* errorText;
    } cases[] = {
        {"", 1, 0, "No Formula To Compile"},
        {"(1+2", 2, 1, "No Matching Close Parenthesis Found For Open"},
        {"nosuch+1", 5, 0, "Unknown Variable Encountered"},
        {"1 $ 2", 6, 2, "Unknown Error"},
        {"ABS(@)", 6, 4, "Unknown Error"},
        {"1 + \"open", 4, 4, "Unknown Error"},
        {"1+", 7, 1, "Unknown Error"},
        {"1?2", 7, 1, "Unknown Error"},
        {"ABS 2", 7, 0, "Unknown Error"},
        {"2 + Self(1)", 14, 0, "Unknown Error"},  // at the innermost call
        {many, 7, 6144, "Unknown Error"},   // the 3,073rd constant
        {deep, 7, -1, "Unknown Error"},     // the 513th temporary
        {std::string(16381, '('), 2, 1, "No Matching Close Parenthesis Found For Open"},
        // Nesting no slot range holds fails before it can exhaust the stack.
        {std::string(8000, '(') + "1" + std::string(8000, ')'), 7, -1, "Unknown Error"},
        {[] { std::string t; for (int i = 0; i < 3000; i++) t += "ABS("; return t + "1" + std::string(3000, ')'); }(), 7,
         -1, "Unknown Error"},
    };
    for (const Case& c : cases) {
        CFormula f;
        f.SetText(c.text.c_str());
        Bind(f);
        FormulaError e;
        EXPECT_FALSE(f.Evaluate(e)) << c.text;
        // For an empty text the error is read from the formula's own record; the other codes are
        // read from the record passed to Evaluate.
        const FormulaError& got = c.code == 1 ? f.OwnError() : e;
        EXPECT_EQ(c.code, got.nCode) << c.text;
        if (c.position >= 0) {
            EXPECT_EQ(c.position, got.nPosition) << c.text;
        }
        EXPECT_EQ(c.errorText, got.text) << c.text;
        // A caller who ignores the return value must still find a defined result, which is 0 after
        // any of these failures.
        EXPECT_EQ(0.0, f.GetResult(FORMULA_RESULT_SLOT)) << c.text;
        // No slot beyond the ranges was written.
        for (const auto& s : f.Context().slots) EXPECT_LE(s.first, FORMULA_RESULT_SLOT) << c.text;
        // The constants run out before the first addition has been given its temporary, so the
        // first temporary slot must not even exist.
        if (c.text == many) {
            EXPECT_EQ(0u, f.Context().slots.count(FORMULA_TEMP_SLOT)) << "no temporary";
        }
    }
}

TEST_F(FormulaTest, RecompilesOnlyWhenTextOrTableChanges)
{
    CFormula f;
    f.SetText("LAST + 1");
    Bind(f);
    FormulaError e;
    // The first Evaluate compiles. The second runs the kept instructions, so the count stays at 1.
    ASSERT_TRUE(f.Evaluate(e));
    EXPECT_EQ(12.0, f.GetResult());
    ASSERT_TRUE(f.Evaluate(e));
    EXPECT_EQ(1, f.CompileCount());
    f.SetText("LAST + 1");
    // Just the value behind the bound address changes. The instructions refer to the field and not
    // to its old value, so 20 + 1 comes out without a compile.
    q_.fLast = 20.0f;
    ASSERT_TRUE(f.Evaluate(e));
    EXPECT_EQ(21.0, f.GetResult()) << "bound by address";
    EXPECT_EQ(1, f.CompileCount()) << "the same text again";
    float fBid = 3.0f;
    // The formula does not use BID. The compile follows from a change of the table as a whole,
    // whether or not a name in the formula is touched.
    symbols_.AddFloat("BID", &fBid);
    ASSERT_TRUE(f.Evaluate(e));
    EXPECT_EQ(2, f.CompileCount()) << "another field in a bound table";
    // Re-binding a name keeps its id and takes the new location.
    float fOther = 50.0f;
    // Names match without regard to case, so "last" re-binds LAST. The id stays, yet the formula
    // must compile again: the count goes to 3, and the value is 50 + 1 from the new location.
    int32_t id = symbols_.Id("LAST");
    symbols_.AddFloat("last", &fOther);
    EXPECT_EQ(id, symbols_.Id("LAST"));
    ASSERT_TRUE(f.Evaluate(e));
    EXPECT_EQ(51.0, f.GetResult());
    EXPECT_EQ(3, f.CompileCount());
    // A removed field: the formula no longer compiles.
    symbols_.AddFloat("LAST", nullptr);
    FormulaError e2;
    EXPECT_FALSE(f.Evaluate(e2));
    EXPECT_EQ(5, e2.nCode);
}

TEST_F(FormulaTest, UserFormulasCallEachOther)
{
    users_.Set("Spread", "arg0 - arg1");
    // For twice(6) the outer arg0 is 6, the inner call passes 6 and 1, Spread gives 5 and the
    // result is 10. The inner call's arguments must stay apart from the outer ones.
    users_.Set("Twice", "Spread(arg0, 1) * 2");
    EXPECT_EQ(4.0, Eval("Spread(7, 3)")) << "the arguments from the first call";
    EXPECT_EQ(10.0, Eval("twice(6)"));
    EXPECT_EQ(3.0, Eval("SPREAD(HIGH, LOW)"));
    CFormula f;
    f.SetText("Spread(LAST, 1)");
    Bind(f);
    FormulaError e;
    ASSERT_TRUE(f.Evaluate(e));
    EXPECT_EQ(10.0, f.GetResult());
    q_.fLast = 5.0f;
    // Arguments are worked out at each evaluation and are not frozen into the compiled
    // sub-formula: LAST is now 5, so the call gives 5 - 1 = 4.
    ASSERT_TRUE(f.Evaluate(e));
    EXPECT_EQ(4.0, f.GetResult()) << "the cached sub-formula sees the new argument";
    // Removing the formula makes its callers fail at their next evaluation.
    EXPECT_TRUE(users_.Remove("spread"));
    FormulaError e2;
    EXPECT_FALSE(f.Evaluate(e2));
    EXPECT_EQ(5, e2.nCode);
    // The position is that of the call in the caller's text, here its first character.
    EXPECT_EQ(0, e2.nPosition);
    EXPECT_FALSE(users_.Remove("spread"));
}

TEST_F(FormulaTest, TablesCountTheirChanges)
{
    CFormulaSymbols t;
    float f = 1;
    EXPECT_TRUE(t.AddFloat("A", &f));
    // Bound formulas recompile when this counter moves, so a removal that finds nothing must leave
    // it alone, and one that takes a name out must raise it.
    int32_t n = t.Counter();
    EXPECT_FALSE(t.Remove("B")) << "absent";
    EXPECT_EQ(n, t.Counter());
    EXPECT_TRUE(t.AddFloat("a", nullptr)) << "a null location removes";
    // Id 0 stands for "no such name", so no entry may ever be given it.
    EXPECT_EQ(0, t.Id("A"));
    EXPECT_EQ(n + 1, t.Counter());
    // A table refuses the id past what a 16-bit reference names; re-binds never use up ids.
    CFormulaSymbols big;
    char sz[16];
    // With 0 kept for an absent name, 16 bits leave the ids 1 to 65535. That many names fit, and
    // the next one would need 65536.
    for (int i = 0; i < 65535; i++) {
        snprintf(sz, sizeof sz, "N%d", i);
        ASSERT_TRUE(big.AddFloat(sz, &f));
    }
    // The table is full at this point, so a re-bind that asked for a new id would be refused here.
    for (int i = 0; i < 10; i++) EXPECT_TRUE(big.AddFloat("N0", &f));
    EXPECT_FALSE(big.AddFloat("ONEMORE", &f));
    EXPECT_EQ(0, big.Id("ONEMORE"));

    CFormulaFunctions fn;
    RegisterMathFunctions(fn);
    EXPECT_EQ(22, fn.Count()) << "ASIN registered twice";
    EXPECT_EQ(23, fn.Counter());
    EXPECT_EQ(7, fn.Id("asin")) << "the later registration holds";

    UserFormulaTable u;
    u.Set("abc", "1");
    u.Set("ABC", "2");
    ASSERT_EQ(1u, u.Formulas().size());
    // Setting a name in another spelling replaces the key along with the text, so lists and files
    // show the spelling given last.
    EXPECT_EQ("ABC", u.Formulas().begin()->first);
    EXPECT_EQ("2", *u.Find("aBc"));
    UserFormulaTable v;
    v.Set("x", "3");
    // Assign replaces the whole content and does not merge: "x" is gone afterwards.
    v.Assign(u);
    EXPECT_EQ(nullptr, v.Find("x"));
    EXPECT_EQ("2", *v.Find("abc"));
}

TEST_F(FormulaTest, FormulaFileRoundTrips)
{
    kdtest::InstallDir dir;
    UserFormulaTable t;
    t.Set("b", "2");
    t.Set("A", "1");
    t.Set("c", "3");
    ASSERT_TRUE(t.SaveFormulas("Formula.txt"));
    // Each formula takes two lines, its name and then its text, and a line feed ends the last one
    // too.
    EXPECT_EQ("A\n1\nb\n2\nc\n3\n", dir.Read("Formula.txt"));
    UserFormulaTable back;
    back.LoadFormulas("Formula.txt");
    EXPECT_EQ(t.Formulas(), back.Formulas());

    // Lengths that must come back from the file whole. FormulaSelectModel cuts a longer name to
    // the same 61 characters.
    std::string name(61, 'N'), text(16381, '1');
    UserFormulaTable big;
    big.Set(name, text);
    big.Set("Z", "LAST");
    ASSERT_TRUE(big.SaveFormulas("Formula.txt"));
    back.LoadFormulas("Formula.txt");
    EXPECT_EQ(big.Formulas(), back.Formulas());

    // The last line without a line feed loses its last character; a missing file empties.
    ASSERT_TRUE(dir.Write("Formula.txt", "A\n1+2\nB\nLAST+1"));
    back.LoadFormulas("Formula.txt");
    ASSERT_NE(nullptr, back.Find("B"));
    // The reader drops the last character of a line as its line feed, so "LAST+1" at the end of
    // the file comes back as "LAST+". SaveFormulas ends its last line, so its own files lose
    // nothing.
    EXPECT_EQ("LAST+", *back.Find("B"));
    EXPECT_EQ("1+2", *back.Find("A"));
    back.LoadFormulas("NoSuch.txt");
    EXPECT_TRUE(back.Formulas().empty());
}

} // namespace

#include "charts/FormulaFetch.h"

namespace {

// "YYYYMMDD", "HHMM" and "1 = Yesterday" are what the entry fields show when nothing was typed.
// The call builder treats them as not given and leaves their arguments out.
FetchDefaultsRow Settings()
{
    FetchDefaultsRow d;
    memset(&d, 0, sizeof d);
    strcpy(d.szSymbol, "IBM");
    strcpy(d.szAfterhours, "Regular");
    strcpy(d.szPeriod, "Daily");
    d.iDaysBack = 0;
    d.iMaxBarsBack = 40;
    strcpy(d.szStartDate, "YYYYMMDD");
    strcpy(d.szStartTime, "HHMM");
    strcpy(d.szEndDate, "YYYYMMDD");
    strcpy(d.szEndTime, "HHMM");
    strcpy(d.szDaysBack, "1 = Yesterday");
    return d;
}

// "N/A" marks a column the study does not use. It leaves no argument behind, not even an empty
// place between commas.
FetchIndicatorRow Indicator(const char* abbrev, const char* l1, const char* p1, const char* m1, const char* l2,
                            const char* m2, const char* l3)
{
    FetchIndicatorRow r;
    memset(&r, 0, sizeof r);
    strcpy(r.IAbbrev, abbrev);
    strcpy(r.ILength1, l1);
    strcpy(r.IPrice1, p1);
    strcpy(r.IMAType1, m1);
    strcpy(r.ILength2, l2);
    strcpy(r.IMAType2, m2);
    strcpy(r.ILength3, l3);
    return r;
}

TEST(FetchFunctions, BuildsTheStudyCall)
{
    char sz[1024];
    FetchDefaultsRow d = Settings();
    // The study's own arguments come first, then symbol, session, period, days back and bar limit;
    // dates and times follow at the end when given.
    FetchFunctionsBuildCall(d, Indicator("fxRSI", "14", "N/A", "N/A", "N/A", "N/A", "N/A"), sz, sizeof sz);
    EXPECT_STREQ("fxRSI(14,\"IBM\",\"Regular\",\"Daily\",0,40)", sz);
    // The drop-down texts become the study functions' words.
    FetchFunctionsBuildCall(d, Indicator("fxMovAvg", "10", "Close", "Weigthed", "N/A", "N/A", "N/A"), sz, sizeof sz);
    EXPECT_STREQ("fxMovAvg(10,\"last\",\"weighted\",\"IBM\",\"Regular\",\"Daily\",0,40)", sz);
    FetchFunctionsBuildCall(d, Indicator("fxMovAvg", "10", "OInterest", "Simple", "N/A", "N/A", "N/A"), sz, sizeof sz);
    EXPECT_STREQ("fxMovAvg(10,\"oi\",\"Simple\",\"IBM\",\"Regular\",\"Daily\",0,40)", sz);
    // A range, and the times with days back.
    strcpy(d.szStartDate, "20260105");
    // In the range form a three-digit time is padded to four places, so 930 appears as " 930"; the
    // days-back form further down writes it unpadded.
    strcpy(d.szStartTime, "930");
    strcpy(d.szEndDate, "20260301");
    strcpy(d.szEndTime, "1600");
    FetchFunctionsBuildCall(d, Indicator("fxMOM", "5", "N/A", "N/A", "N/A", "N/A", "N/A"), sz, sizeof sz);
    EXPECT_STREQ("fxMOM(5,\"IBM\",\"Regular\",\"Daily\",0,40,20260105, 930,20260301,1600)", sz);
    strcpy(d.szStartDate, "YYYYMMDD");
    // The end date is still set here, but without a start date there is no range: the call ends
    // with both times and the days back, 930,1600,2.
    strcpy(d.szDaysBack, "2");
    FetchFunctionsBuildCall(d, Indicator("fxMOM", "5", "N/A", "N/A", "N/A", "N/A", "N/A"), sz, sizeof sz);
    EXPECT_STREQ("fxMOM(5,\"IBM\",\"Regular\",\"Daily\",0,40,930,1600,2)", sz);
    // The built call compiles and runs (no series here: 0).
    CFormulaFunctions fn;
    RegisterMathFunctions(fn);
    CFormula f;
    f.SetText("fxRSI(14,\"IBM\",\"Regular\",\"Daily\",0,40) + 1");
    f.SetFunctionTable(&fn);
    FormulaError e;
    EXPECT_FALSE(f.Evaluate(e)) << "fxRSI is not a math function";
    EXPECT_EQ(5, e.nCode);
}

TEST(FetchFunctions, IndicatorLinesSplitAtCommasIntoTheColumns)
{
    // A line has ten columns and length3 is the tenth: in the line of twelve fields it gets "8",
    // and "9" and "10" are dropped. Columns a short line does not reach are empty, and the line
    // end never becomes part of a field.
    const struct {
        const char* line;
        bool bRow;
        const char *name, *abbrev, *length1, *price1, *length3;
    } cases[] = {
        {"Relative Strength Index,fxRSI,14,N/A,N/A,N/A,N/A,N/A,N/A,7\r\n", true, "Relative Strength Index", "fxRSI", "14",
         "N/A", "7"},
        {"Moving Average,fxMA,10,Close\n", true, "Moving Average", "fxMA", "10", "Close", ""},
        {"A,B,1,2,3,4,5,6,7,8,9,10\n", true, "A", "B", "1", "2", "8"},  // more fields than columns
        {"\r\n", false, "", "", "", "", ""},
        {",,,", false, "", "", "", "", ""},
    };
    for (const auto& c : cases) {
        // The record is not initialised here, so the empty strings expected for a rejected line
        // show that the parser clears it even when it returns false.
        FetchIndicatorRow r;
        EXPECT_EQ(c.bRow, ParseIndicatorLine(c.line, &r)) << c.line;
        EXPECT_STREQ(c.name, r.IName) << c.line;
        EXPECT_STREQ(c.abbrev, r.IAbbrev) << c.line;
        EXPECT_STREQ(c.length1, r.ILength1) << c.line;
        EXPECT_STREQ(c.price1, r.IPrice1) << c.line;
        EXPECT_STREQ(c.length3, r.ILength3) << c.line;
    }
    // A field is cut to 63 characters; the next field still starts after its comma.
    FetchIndicatorRow r;
    ParseIndicatorLine((std::string(80, 'x') + ",fxLONG").c_str(), &r);
    EXPECT_EQ(std::string(63, 'x'), r.IName);
    EXPECT_STREQ("fxLONG", r.IAbbrev);
}

} // namespace

#include "charts/FormulaSelect.h"

namespace {

TEST(FormulaSelect, EditsAWorkingCopyThatCloseSavesAndCancelDrops)
{
    kdtest::InstallDir dir;
    UserFormulaTable program;
    program.Set("b", "2");
    ASSERT_TRUE(program.SaveFormulas("Formula.txt"));
    const std::string saved = dir.Read("Formula.txt");

    FormulaSelectModel m;
    m.Open(program);
    std::string msg;
    // Update returns 1 when it stored the formula, 0 when name or text is empty, and -1 with a
    // message for a name it refuses. A digit after the first character is allowed, as in A9.
    EXPECT_EQ(-1, m.Update("9ABC", "1", &msg));
    EXPECT_EQ("Formula name may not begin with a number!", msg);
    EXPECT_EQ(0, m.Update("", "1", &msg));
    EXPECT_EQ(0, m.Update("X", "", &msg));
    EXPECT_EQ(1, m.Update("A9", "LAST + 1", &msg));
    EXPECT_EQ(1, m.Update("c", "3", &msg));
    EXPECT_EQ(1, m.Update("B", "20", &msg)) << "replaces b";
    std::vector<std::string> want = {"A9() -> LAST + 1", "B() -> 20", "c() -> 3"};
    EXPECT_EQ(want, m.Entries());
    std::string name, text;
    ASSERT_TRUE(FormulaSelectModel::SplitEntry("B() -> 20", &name, &text));
    EXPECT_EQ("B", name);
    EXPECT_EQ("20", text);
    // Delete takes the whole list line, as Entries shows it, and not the bare name.
    EXPECT_TRUE(m.Delete("c() -> 3"));
    EXPECT_FALSE(m.Delete("c() -> 3"));
    // The name is cut where "Formula.txt" reads it back whole.
    EXPECT_EQ(1, m.Update(std::string(63, 'N'), "1", &msg));
    EXPECT_NE(nullptr, m.Work().Find(std::string(61, 'N')));
    // The buttons: ATAN2 gets both of its arguments.
    EXPECT_STREQ("+", FormulaSelectModel::ButtonText(10035));
    EXPECT_STREQ(" OR ", FormulaSelectModel::ButtonText(10046));
    EXPECT_STREQ("ATAN2(@,@)", FormulaSelectModel::ButtonText(10058));
    EXPECT_STREQ("TANH(@)", FormulaSelectModel::ButtonText(10064));
    EXPECT_EQ(nullptr, FormulaSelectModel::ButtonText(10065));
    // The existing text is cut to 1947 characters before the button's text is added, so the
    // addition itself is not what gets lost: 2000 characters and "+" give 1948.
    EXPECT_EQ(std::string(1947, 'x') + "+", FormulaSelectModel::Append(std::string(2000, 'x'), "+"));

    // Cancel leaves the table and the file; Close copies back and saves.
    m.Clear();
    EXPECT_EQ(saved, dir.Read("Formula.txt"));
    EXPECT_EQ("2", *program.Find("b"));
    m.Open(program);
    m.Update("Z", "LAST", &msg);
    // Close writes into a table that formulas may be bound to. If its counter did not move, they
    // would go on running the old texts.
    int nBefore = program.Counter();
    ASSERT_TRUE(m.Close(program, "Formula.txt"));
    EXPECT_NE(nBefore, program.Counter()) << "bound formulas recompile";
    // b stands before Z although Z has the lower byte value: the table sorts without regard to
    // case.
    EXPECT_EQ("b\n2\nZ\nLAST\n", dir.Read("Formula.txt"));
}

} // namespace
