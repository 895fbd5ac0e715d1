// A formula evaluated again and again as its fields move gives, at every evaluation, the value and
// the slots (each slot's type and value) that a new formula evaluated once over the same fields
// gives; also when a function between its steps reads and writes slots, when a user formula
// fails or is replaced, and when a copy is made between two evaluations.
#include <gtest/gtest.h>

#include <math.h>
#include <stdint.h>
#include <string.h>

#include <map>
#include <string>

#include "charts/Formula.h"

namespace {

struct Fields {
    float fOpen = 10.0f, fHigh = 12.5f, fLow = 9.5f, fLast = 11.0f;
    double dVolume = 1000.0;
    uint32_t nShares = 7;
};

// A function that reads its argument from its slot and writes the formula's first constant.
double Poke(FormulaCall& c)
{
    double d = c.ArgDouble(0);
    c.pContext->SetDouble(FORMULA_CONST_SLOT, d + 1);
    return d * 3;
}

// A function that registers another function: the caller's steps are made again mid-run.
CFormulaFunctions* s_pGrow = nullptr;
double Grow(FormulaCall& c)
{
    if (s_pGrow) s_pGrow->AddFunction("GROWN", Grow);
    return c.ArgDouble(0) + 0.5;
}

std::string Describe(const CFormula& f)
{
    std::string s;
    char sz[96];
    for (const auto& v : f.Context().slots) {
        snprintf(sz, sizeof sz, "%u:%d:", (unsigned)v.first, (int)v.second.Type());
        s += sz;
        if (v.second.Type() == FormulaValue::kText)
            s += v.second.AsText();
        else {
            snprintf(sz, sizeof sz, "%.17g", v.second.AsDouble());
            s += sz;
        }
        s += ' ';
    }
    return s;
}

class FormulaRepeatTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterMathFunctions(functions_);
        functions_.AddFunction("POKE", Poke);
        symbols_.AddFloat("OPEN", &q_.fOpen);
        symbols_.AddFloat("HIGH", &q_.fHigh);
        symbols_.AddFloat("LOW", &q_.fLow);
        symbols_.AddFloat("LAST", &q_.fLast);
        symbols_.AddDouble("VOLUME", &q_.dVolume);
        symbols_.AddU32("SHARES", &q_.nShares);
        users_.Set("Body", "(arg1 - arg0) * 2");
        users_.Set("Range", "arg0 > arg1 ? arg0 - arg1 : 1");
        users_.Set("Outer", "Body(arg0, arg1) + Range(arg1, 0.5)");
    }
    void Bind(CFormula& f)
    {
        f.SetFunctionTable(&functions_);
        f.SetFormulaTable(&users_);
        f.SetSymbolTable0(&symbols_);
    }
    void Move(int i)
    {
        q_.fOpen = 10.0f + (float)(i % 7) * 0.25f;
        q_.fHigh = q_.fOpen + 1.5f + (float)(i % 3);
        q_.fLow = q_.fOpen - (float)(i % 4) * 0.5f;
        q_.fLast = i % 5 == 0 ? q_.fOpen : q_.fLow + 0.75f;
        q_.dVolume = 1000.0 + i * 37;
        q_.nShares = (uint32_t)(i % 9);
    }
    Fields q_;
    CFormulaFunctions functions_;
    UserFormulaTable users_;
    CFormulaSymbols symbols_;
};

TEST_F(FormulaRepeatTest, EveryEvaluationMatchesANewFormulasFirst)
{
    const char* kTexts[] = {
        "((OPEN + LAST) / 2 - LOW) / (HIGH - LOW > 0 ? HIGH - LOW : 1) + SQRT(VOLUME) / 100 + Body(OPEN, LAST)",
        "HIGH > LAST", "HIGH >= LAST && LOW < OPEN", "LAST == OPEN", "LAST != OPEN || 0", "(HIGH < LAST) + 0.5",
        "(HIGH > LAST) * 2", "LAST % 0.75 - -OPEN", "VOLUME / 7 % 3", "-(HIGH - LOW) * ABS(OPEN - LAST)",
        "MAX(OPEN, LAST, HIGH) - MIN(LOW, 3)", "POW(LAST - LOW, 2) + ATAN2(HIGH, LOW)", "SHARES / 2 + LAST",
        "LAST + SHARES / 2", "SHARES > 4 ? OPEN : SHARES", "Outer(LAST, LOW) * Range(HIGH, LOW)",
        "POKE(LAST) + 1 + OPEN", "2 + POKE(2) + POKE(OPEN)", "\"abc\" + LAST", "LAST + \"abc\"", "LAST",
        "5", "1 ? LAST : 2", "(LAST > OPEN ? 1 : 0) + (LAST > OPEN)", "FLOOR(LAST) + CEIL(LOW) + LOG(VOLUME)",
    };
    for (const char* text : kTexts) {
        CFormula f;
        f.SetText(text);
        Bind(f);
        for (int i = 0; i < 40; i++) {
            Move(i);
            FormulaError e, e2;
            bool ok = f.Evaluate(e);
            double d = f.GetResult();
            CFormula g;
            g.SetText(text);
            Bind(g);
            bool ok2 = g.Evaluate(e2);
            ASSERT_EQ(ok2, ok) << text << " at " << i;
            if (isnan(d)) {
                EXPECT_TRUE(isnan(g.GetResult())) << text << " at " << i;
            } else {
                EXPECT_EQ(g.GetResult(), d) << text << " at " << i;
            }
            // The constant POKE writes is the first evaluation's value in the new formula: only
            // the slots are compared where it is not written.
            if (!strstr(text, "POKE")) {
                EXPECT_EQ(Describe(g), Describe(f)) << text << " at " << i;
            }
            if (i == 20) {
                // A copy taken between two evaluations starts where the formula is.
                CFormula h(f);
                EXPECT_EQ(Describe(f), Describe(h)) << text;
            }
        }
    }
}

TEST_F(FormulaRepeatTest, AFunctionBetweenTheStepsSeesAndChangesTheSlots)
{
    CFormula f;
    f.SetText("POKE(LAST) + 1 + OPEN");
    Bind(f);
    FormulaError e;
    for (int i = 0; i < 6; i++) {
        Move(i);
        ASSERT_TRUE(f.Evaluate(e));
        // POKE's write over the constant 1 is read by the step after it.
        EXPECT_DOUBLE_EQ(q_.fLast * 3 + (q_.fLast + 1) + q_.fOpen, f.GetResult()) << i;
    }
}

TEST_F(FormulaRepeatTest, AFailingOrReplacedUserFormulaAndATableChangeMidRun)
{
    CFormula f;
    f.SetText("LAST * 2 + Body(OPEN, LAST) + 1");
    Bind(f);
    FormulaError e;
    for (int i = 0; i < 3; i++) {
        Move(i);
        ASSERT_TRUE(f.Evaluate(e));
        EXPECT_DOUBLE_EQ(q_.fLast * 2 + (q_.fLast - q_.fOpen) * 2 + 1, f.GetResult());
    }
    std::string before = Describe(f);
    users_.Set("Body", "arg0 / 0");
    ASSERT_TRUE(f.Evaluate(e)) << e.nCode;
    EXPECT_NE(before, Describe(f));
    users_.Set("Body", "Nowhere(arg0)");
    FormulaError e2;
    EXPECT_FALSE(f.Evaluate(e2));
    EXPECT_NE(0, e2.nCode);
    // A function that grows the table mid-run: the steps are made again and go on.
    s_pGrow = &functions_;
    functions_.AddFunction("GROW", Grow);
    CFormula g;
    g.SetText("GROW(LAST) + OPEN * 2");
    Bind(g);
    for (int i = 0; i < 4; i++) {
        Move(i);
        ASSERT_TRUE(g.Evaluate(e));
        EXPECT_DOUBLE_EQ(q_.fLast + 0.5 + q_.fOpen * 2, g.GetResult()) << i;
    }
    s_pGrow = nullptr;
}

} // namespace
