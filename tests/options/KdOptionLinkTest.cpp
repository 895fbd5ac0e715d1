// The analytics link over real option tables with a recording library instance, and our
// library engine itself.
#include <gtest/gtest.h>

#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "WinTbl.h"
#include "kdoption.h"
#include "options/KdOption.h"
#include "options/OptionModel.h"
#include "TradeStrategy.h"

namespace {

// An instance that records every call in order and answers value ordinal x 100 + slot.
class Recorder final : public KdOptionImpl {
public:
    // Calls are kept as text in the order made, so a test can compare the whole conversation with
    // the library at once. Setting bCalculate to false makes the library refuse a calculation.
    std::vector<std::string> calls;
    bool bCalculate = true;

    // Formats the call into a fixed buffer; a text over 255 characters is cut, not overrun.
    void Note(const char* pszFormat, ...)
    {
        char sz[256];
        va_list ap;
        va_start(ap, pszFormat);
        vsnprintf(sz, sizeof sz, pszFormat, ap);
        va_end(ap);
        calls.push_back(sz);
    }
    void setGlobalData(void* p) override { Note("setGlobalData %p", p); }
    void setSymbolData(void* p) override { Note("setSymbolData %p", p); }
    void setSymbolData2(void* p) override { Note("setSymbolData2 %p", p); }
    void setExtraData(void* p) override { Note("setExtraData %p", p); }
    void setUnderlyingPrice(double d) override { Note("setUnderlyingPrice %g", d); }
    // The loaders always refuse, since the link tests take their data blocks from the feed and not
    // from text.
    bool loadGlobalData(const char*, void*&) override { return false; }
    bool loadSymbolData(const char*, void*&) override { return false; }
    bool loadSymbolData2(const char*, void*&) override { return false; }
    void setOptionCount(int n) override { Note("setOptionCount %d", n); }
    void addOption(const char* e, double k, const char* s, double cb, double ca, double pb, double pa) override
    {
        Note("addOption %s %g %s %g %g %g %g", e, k, s, cb, ca, pb, pa);
    }
    void unused10() override { Note("unused10"); }
    bool calculate(bool b) override
    {
        Note("calculate %d", b);
        return bCalculate;
    }
    void getResults(int k, double* a0, double* a1, double* a2, double* a3, double* a4, double* a5, double* a6,
                    double* a7, double* a8, double* a9, double* a10, double* a11, double* a12, double* a13,
                    double* a14, double* a15, double* a16) override
    {
        Note("getResults %d", k);
        double* out[17] = {a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16};
        // The value tells where it came from: option 1, slot 2 gives 102. A result written to the
        // wrong row or field therefore shows up as a wrong number.
        for (int i = 0; i < 17; i++) *out[i] = k * 100 + i;
    }
    // Counts by prefix, so "addOption" matches every strike whatever its arguments, and a full
    // text such as "setUnderlyingPrice 101" can be given as well.
    int Count(const char* pszPrefix) const
    {
        int n = 0;
        for (const std::string& c : calls) n += c.compare(0, strlen(pszPrefix), pszPrefix) == 0;
        return n;
    }
};

// The feed as the link sees it: one global block, the underlying's two blocks, its last price.
struct FakeFeed {
    // The members are static because the functions below are plugged into the feed as plain
    // function pointers and have no object to read from.
    static void* pGlobal;
    static bool bLoaded2, bLoaded3;
    static float fLast;
    static void* Global(intptr_t) { return pGlobal; }
    // The addresses are mere markers to be recognised in the recorded text. The recorder prints
    // them and does not read through them, which a real library instance would do.
    static void* Symbol(intptr_t, int, int nKind) { return (void*)(intptr_t)(nKind == 2 ? 0x2222 : 0x3333); }
    static bool Loaded(int, int nKind) { return nKind == 2 ? bLoaded2 : bLoaded3; }
    static bool Last(int, float* p)
    {
        *p = fLast;
        return true;
    }
};
void* FakeFeed::pGlobal;
bool FakeFeed::bLoaded2, FakeFeed::bLoaded3;
float FakeFeed::fLast;

class KdOptionLink : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The feed is a global of the program, so it is saved here and put back in TearDown. Tests
        // may therefore change its members freely.
        saved_ = g_KdOptionFeed;
        g_KdOptionFeed = {FakeFeed::Global, FakeFeed::Symbol, FakeFeed::Loaded, FakeFeed::Last};
        FakeFeed::pGlobal = (void*)(intptr_t)0x1111;
        FakeFeed::bLoaded2 = true;
        // Block kind 3 counts as not loaded, and the link must then hand over null: this is the
        // "setExtraData 00000000" in the expected calls, in place of 0x3333.
        FakeFeed::bLoaded3 = false;
        FakeFeed::fLast = 100;
        // The window class has to be registered before the first CreateWindowExA, which looks up
        // "WinTbl" by name.
        ASSERT_TRUE(WtRegisterClasses(GetModuleHandleA(nullptr)));
        for (int i = 0; i < 3; i++) {
            // Tables 0 and 1 share the call and put layout, and table 2 has the strike layout.
            // This order is relied on by AddStrike, Calculate and the indexes given to Read.
            const char* pszModel = i == 2 ? "COPTIONSTRIKETBL" : "COPTIONCALLPUTTBL";
            hTables_[i] = CreateWindowExA(0, "WinTbl", pszModel, WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
                                          GetModuleHandleA(nullptr), nullptr);
            ASSERT_NE(nullptr, hTables_[i]);
            t_[i] = WtFromWindow(hTables_[i]);
            ASSERT_NE(nullptr, t_[i]);
            ASSERT_EQ(0, WtLoadConfigResource(t_[i], pszModel));
        }
        recorder_ = new Recorder();
        calc_ = new CKdOptionCalc(recorder_);
    }
    void TearDown() override
    {
        g_KdOptionFeed = saved_;
        // The calculator was built on the recorder's pointer, so it is deleted first.
        delete calc_;
        delete recorder_;
        for (HWND h : hTables_)
            if (h) DestroyWindow(h);
    }
    // Adds one row to each of the three tables, so one row index means the same strike in all of
    // them. bStandard decides whether the strike takes part in the calculation. The put's style is
    // left empty on purpose, to see whether the link fills it.
    void AddStrike(float fStrike, bool bStandard, float cb, float ca, float pb, float pa)
    {
        tdOptionRow call = {}, put = {};
        tdStrikeRow strike = {};
        for (tdOptionRow* r : {&call, &put}) {
            r->Strike = r->Opm.Current.Strike = fStrike;
            r->lExpDate = 20270115;
            r->Opm.Current.Time = r->Opm.Current.DivTime = 30;
            r->Opm.Current.Rate = 0.05f;
        }
        call.nSide = OPTION_ROW_CALL, put.nSide = OPTION_ROW_PUT;
        call.fBid = cb, call.fAsk = ca, put.fBid = pb, put.fAsk = pa;
        strcpy(put.cAmericanOrEuropean, "");
        strike.Strike = fStrike;
        strike.lExpDate = 20270115;
        strike.cReserved[0] = bStandard ? STRIKE_ROW_STANDARD : 0;
        ASSERT_GE(WtDo(t_[0], WT_ROW_ADD, -1, &call), 0);
        ASSERT_GE(WtDo(t_[1], WT_ROW_ADD, -1, &put), 0);
        ASSERT_GE(WtDo(t_[2], WT_ROW_ADD, -1, &strike), 0);
    }
    // Returns a copy of the row. A change made to it reaches the table only through
    // WT_ROW_WRITEAT.
    template <typename Row> Row Read(int nTable, int i)
    {
        Row r;
        memset(&r, 0, sizeof r);
        EXPECT_GE(WtDo(t_[nTable], WT_ROW_READAT, i, &r), 0);
        return r;
    }
    bool Calculate() { return KdOptionCalculateChain(calc_, 7, t_[0], t_[1], t_[2]); }

    KdOptionFeedSource saved_;
    HWND hTables_[3] = {};
    tdWinTableRec* t_[3] = {};
    Recorder* recorder_ = nullptr;
    CKdOptionCalc* calc_ = nullptr;
};

TEST_F(KdOptionLink, ChainPassesTheStandardStrikesAndWritesTheResultsBack)
{
    AddStrike(95, true, 6.1f, 6.3f, 0.9f, 1.0f);
    // The strike 97.5 is not a standard one and lies between two that are, so the table's row
    // numbers and the library's option numbers differ: strike 100 is row 2 in the tables but
    // option 1 in the library.
    AddStrike(97.5f, false, 4, 4.2f, 1.5f, 1.6f);
    AddStrike(100, true, 2.5f, 2.6f, 2.4f, 2.55f);
    ASSERT_TRUE(Calculate());
    std::vector<std::string> want = {
        "setGlobalData 00001111", "setSymbolData 00002222", "setExtraData 00000000", "setUnderlyingPrice 100",
        "setOptionCount 2", "addOption 20270115 95 A 6.1 6.3 0.9 1", "addOption 20270115 100 A 2.5 2.6 2.4 2.55",
        "calculate 0", "getResults 0", "getResults 1"};
    // Floats widened to doubles: compare the texts of the exact widened values.
    char sz[128];
    // A float widened to double need not print like the literal, so the two addOption texts are
    // rebuilt from the widened values before the comparison.
    snprintf(sz, sizeof sz, "addOption 20270115 95 A %g %g %g %g", (double)6.1f, (double)6.3f, (double)0.9f, 1.0);
    want[5] = sz;
    snprintf(sz, sizeof sz, "addOption 20270115 100 A %g %g %g %g", 2.5, (double)2.6f, (double)2.4f, (double)2.55f);
    want[6] = sz;
    EXPECT_EQ(want, recorder_->calls);

    tdOptionRow call = Read<tdOptionRow>(0, 2), put = Read<tdOptionRow>(1, 2);
    tdStrikeRow strike = Read<tdStrikeRow>(2, 2);
    // Option 1 answers 100 plus the slot. Call and put take turns: slots 0 and 1 are the
    // theoretical values, 2 and 3 the deltas, and 10 is the call's rho.
    EXPECT_EQ(100, call.Opm.Theoretical);
    EXPECT_EQ(101, put.Opm.Theoretical);
    EXPECT_EQ(102, call.Opm.Delta);
    EXPECT_EQ(103, put.Opm.Delta);
    EXPECT_EQ(110, call.Opm.Rho);
    // The implied volatility is the mean of two results, slots 12 and 13 for the call and 14 and
    // 15 for the put: 112.5 and 114.5. Slot 16, the fitted volatility, goes to the strike row.
    EXPECT_EQ((112 + 113) / 2.0, call.Opm.ImpVol);
    EXPECT_EQ((114 + 115) / 2.0, put.Opm.ImpVol);
    EXPECT_EQ(116, strike.fFittedVol);
    EXPECT_STREQ("A", call.cAmericanOrEuropean);
    EXPECT_STREQ("", put.cAmericanOrEuropean) << "the put row's style is left as it was";
    EXPECT_EQ(100.0f, call.Opm.Current.Underlying);
    float fBid;
    // The bid that was priced is kept as raw float bits in Res[0], so it is copied out byte by
    // byte and not converted.
    memcpy(&fBid, &call.Opm.Current.Res[0], 4);
    EXPECT_EQ(2.5f, fBid);
    EXPECT_EQ(0, Read<tdStrikeRow>(2, 1).fFittedVol) << "a strike that does not take part is not touched";

    // Nothing moved: the second calculation calls no library beyond the hand-over.
    recorder_->calls.clear();
    ASSERT_TRUE(Calculate());
    EXPECT_EQ(0, recorder_->Count("addOption"));
    EXPECT_EQ(0, recorder_->Count("calculate"));

    // A rate change alone: no library call, the change absorbed into the copy.
    for (int i = 0; i < 3; i++) {
        // The new rate is written to the three call rows and the put rows keep the old one. The
        // link must take it into Previous, or the row would look changed on each later pass.
        tdOptionRow r = Read<tdOptionRow>(0, i);
        r.Opm.Current.Rate = 0.07f;
        WtDo(t_[0], WT_ROW_WRITEAT, i, &r);
    }
    ASSERT_TRUE(Calculate());
    EXPECT_EQ(0, recorder_->Count("calculate"));
    EXPECT_EQ(0.07f, Read<tdOptionRow>(0, 2).Opm.Previous.Rate);

    // The underlying moved: priced again.
    FakeFeed::fLast = 101;
    // Unlike the rate, a new price of the underlying does lead to a new calculation, and the
    // library sees 101.
    ASSERT_TRUE(Calculate());
    EXPECT_EQ(1, recorder_->Count("calculate"));
    EXPECT_EQ(1, recorder_->Count("setUnderlyingPrice 101"));
}

TEST_F(KdOptionLink, NoStandardStrikeNoGlobalBlockAndAFailedCalculation)
{
    AddStrike(95, false, 6.1f, 6.3f, 0.9f, 1.0f);
    // A chain with no standard strike has nothing to price. That counts as success, and the
    // library is not even told an option count.
    ASSERT_TRUE(Calculate());
    EXPECT_EQ(0, recorder_->Count("setOptionCount"));

    AddStrike(100, true, 2.5f, 2.6f, 2.4f, 2.55f);
    FakeFeed::pGlobal = nullptr;
    recorder_->calls.clear();
    // Without the global block the link gives up before its first call, so the recorder stays
    // empty; the cleared list makes sure of that.
    EXPECT_FALSE(Calculate());
    EXPECT_TRUE(recorder_->calls.empty());

    FakeFeed::pGlobal = (void*)(intptr_t)0x1111;
    recorder_->bCalculate = false;
    // This time the calculation itself fails. The results are then not fetched, so Theoretical
    // stays 0 in row 1, the standard strike.
    EXPECT_FALSE(Calculate());
    EXPECT_EQ(0, recorder_->Count("getResults"));
    EXPECT_EQ(0, Read<tdOptionRow>(0, 1).Opm.Theoretical) << "the rows keep their earlier results";
    EXPECT_FALSE(KdOptionCalculateChain(calc_, 7, t_[0], nullptr, t_[2]));
    EXPECT_FALSE(KdOptionCalculateChain(nullptr, 7, t_[0], t_[1], t_[2]));
}

// One leg of a spread ticket: the library sees the leg's own quote on its side and the other
// kind's quote of the same strike on the other; the leg's row takes its own side's results and
// the leg the fitted volatility. Without changes nothing is calculated; an unknown option, no
// expiration, no global block or a failed calculation give false.
struct FakeOption {
    static bool bPaired;
    static bool Known(int n) { return n == 42; }
    static bool Paired(int nUnderlying, int nExpDate, float fStrike, int nKind, float* pfBid, float* pfAsk)
    {
        // The quote is given for exactly one underlying, expiration and strike. If the link asked
        // with any other value, the other side would show as 0 0 in the addOption text.
        if (!bPaired || nUnderlying != 7 || nExpDate != 20270115 || fStrike != 100) return false;
        *pfBid = nKind == 2 ? 2.25f : 3.25f;
        *pfAsk = nKind == 2 ? 2.5f : 3.5f;
        return true;
    }
};
bool FakeOption::bPaired;

TEST_F(KdOptionLink, OneLegTakesItsOwnSidesResultsWithThePairedQuoteBeside)
{
    // SetUp leaves these two members of the feed null; they are set for this test, and TearDown
    // drops them with the rest of the feed.
    g_KdOptionFeed.pfnOptionKnown = FakeOption::Known;
    g_KdOptionFeed.pfnPairedQuote = FakeOption::Paired;
    // The text always has the call's quote before the put's. A call leg puts its own 2.75 and 3
    // first and the put's 2.25 and 2.5 after them; a put leg has the call's 3.25 and 3.5 first.
    // Without a paired quote the other side is 0 0, and the leg is still priced.
    struct Case {
        int nType;          // the leg's kind
        bool bPaired;
        const char* pszAdd;
        double dTheo, dDelta;
    } cases[] = {
        {TRADE_LEG_CALL, true, "addOption 20270115 100 A 2.75 3 2.25 2.5", 0, 2},
        {TRADE_LEG_PUT, true, "addOption 20270115 100 A 3.25 3.5 2.75 3", 1, 3},
        {TRADE_LEG_CALL, false, "addOption 20270115 100 A 2.75 3 0 0", 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszAdd);
        FakeOption::bPaired = c.bPaired;
        TradeStrategyRec leg = {};
        leg.iTaskSymId = 42;
        leg.iOptionType = c.nType;
        leg.fStrike = 100;
        leg.Row.Strike = leg.Row.Opm.Current.Strike = 100;
        leg.Row.lExpDate = 20270115;
        leg.Row.Opm.Current.Time = leg.Row.Opm.Current.DivTime = 30;
        // The quotes are exact in binary, so they print the same as float and as double, and the
        // expected texts can be written out by hand.
        leg.Row.fBid = 2.75f, leg.Row.fAsk = 3;
        recorder_->calls.clear();
        ASSERT_TRUE(KdOptionCalculateOption(calc_, 7, &leg));
        std::vector<std::string> want = {"setGlobalData 00001111", "setSymbolData 00002222", "setExtraData 00000000",
                                         "setUnderlyingPrice 100", "setOptionCount 1", c.pszAdd, "calculate 0",
                                         "getResults 0"};
        EXPECT_EQ(want, recorder_->calls);
        EXPECT_EQ(c.dTheo, leg.Row.Opm.Theoretical);
        EXPECT_EQ(c.dDelta, leg.Row.Opm.Delta);
        // The leg is the library's option 0, so the answers are the bare slot numbers: a call
        // averages 12 and 13 to 12.5, a put 14 and 15 to 14.5.
        EXPECT_EQ(c.nType == TRADE_LEG_CALL ? (12 + 13) / 2.0 : (14 + 15) / 2.0, leg.Row.Opm.ImpVol);
        EXPECT_EQ(16, leg.fFittedVol);
        EXPECT_STREQ("A", leg.Row.cAmericanOrEuropean);

        // Nothing moved: no calculation; the underlying moved: priced again.
        recorder_->calls.clear();
        EXPECT_TRUE(KdOptionCalculateOption(calc_, 7, &leg));
        EXPECT_EQ(0, recorder_->Count("calculate"));
        // The leg now holds the values it was priced with, so the repeated call above calculates
        // nothing, and a new last price is what sets off the next calculation.
        FakeFeed::fLast = 101;
        EXPECT_TRUE(KdOptionCalculateOption(calc_, 7, &leg));
        EXPECT_EQ(1, recorder_->Count("calculate"));
        // The price goes back to 100 because the next case expects "setUnderlyingPrice 100".
        FakeFeed::fLast = 100;
    }

    TradeStrategyRec leg = {};
    leg.iTaskSymId = 42;
    leg.fStrike = 100;
    leg.Row.Strike = leg.Row.Opm.Current.Strike = 100;
    leg.Row.lExpDate = 20270115;
    leg.Row.Opm.Current.Time = 30;
    // Each row spoils one condition of an otherwise good request, so a false result can be put
    // down to that condition.
    struct Refusal {
        const char* pszWhy;
        int nSymbol, nExpDate;
        bool bGlobal, bCalculate;
    } refusals[] = {
        {"no option index", 0, 20270115, true, true},
        {"an unknown option", 41, 20270115, true, true},
        {"no expiration", 42, 0, true, true},
        {"no global block", 42, 20270115, false, true},
        {"the calculation failed", 42, 20270115, true, false},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.pszWhy);
        // Works on a copy that has not been priced before. A leg already priced with the same
        // values would return true without reaching the failing calculation.
        TradeStrategyRec l = leg;
        l.iTaskSymId = r.nSymbol;
        l.Row.lExpDate = r.nExpDate;
        FakeFeed::pGlobal = r.bGlobal ? (void*)(intptr_t)0x1111 : nullptr;
        recorder_->bCalculate = r.bCalculate;
        recorder_->calls.clear();
        EXPECT_FALSE(KdOptionCalculateOption(calc_, 7, &l));
        EXPECT_EQ(0, recorder_->Count("getResults"));
    }
    EXPECT_FALSE(KdOptionCalculateOption(calc_, 7, nullptr));
    EXPECT_FALSE(KdOptionCalculateOption(nullptr, 7, &leg));
}

std::vector<std::string> g_statLines;
// Stands in for the program's log. It has to be a plain variadic function, since CHpStat is given
// a function pointer to call.
void StatLog(const char* pszFormat, ...)
{
    char sz[512];
    va_list ap;
    va_start(ap, pszFormat);
    vsnprintf(sz, sizeof sz, pszFormat, ap);
    va_end(ap);
    g_statLines.push_back(sz);
}

TEST(KdOptionStat, LogsOnceEveryNSamplesAndStartsAgain)
{
    g_statLines.clear();
    CHpStat stat("KdOption::calculateChain", StatLog, 3);
    // The scope object is destroyed at the end of each pass of the loop, and that is when the
    // sample is counted.
    for (int i = 0; i < 7; i++) CHpStatScope sample(&stat);
    // With a line every 3 samples, the 3rd and the 6th of the 7 write one and the 7th starts the
    // next group, so Count is 1.
    ASSERT_EQ(2u, g_statLines.size());
    EXPECT_EQ(0u, g_statLines[0].find("HP Stat for KdOption::calculateChain - Total: ")) << g_statLines[0];
    EXPECT_NE(std::string::npos, g_statLines[0].find(" ms, Sample: 3, Average: "));
    EXPECT_EQ(1u, stat.Count());
    CHpStat zero("z", StatLog, 0);
    { CHpStatScope sample(&zero); }
    EXPECT_EQ(3u, g_statLines.size()) << "N 0 counts as 1";
    { CHpStatScope none(nullptr); }
}

TEST_F(KdOptionLink, TraceSwitchTimesEveryChainCalculation)
{
    // The program reads the switch through a global pointer. The variable is static so that its
    // address outlives the test body, and the old pointer is put back at the end.
    static bool bSwitch = false;
    const bool* pSaved = g_pKdOptionTraceSwitch;
    g_pKdOptionTraceSwitch = &bSwitch;
    AddStrike(100, true, 2.5f, 2.6f, 2.4f, 2.55f);
    ASSERT_TRUE(Calculate());
    // With the switch off no statistics object exists at all, even after a calculation.
    EXPECT_EQ(nullptr, KdOptionChainStat());
    bSwitch = true;
    // Nothing changes between these calls, so the library has nothing to calculate, yet each pass
    // through the chain is timed and counted.
    for (int i = 0; i < 59; i++) Calculate();
    ASSERT_NE(nullptr, KdOptionChainStat());
    EXPECT_EQ(59u, KdOptionChainStat()->Count());
    Calculate();
    EXPECT_EQ(0u, KdOptionChainStat()->Count()) << "the 60th sample logs and the count starts again";
    bSwitch = false;
    // Turning the switch off takes effect on the next calculation, which also removes the
    // statistics object.
    Calculate();
    EXPECT_EQ(nullptr, KdOptionChainStat());
    g_pKdOptionTraceSwitch = pSaved;
}

// Our engine: mids quoted on a volatility smile come back as a fitted volatility on that smile,
// and values at the fitted volatility are the model's.
TEST(KdOptionEngine, FitsTheSmileAndValuesWithTheModel)
{
    char szVersion[32];
    KdOptionImpl::getKdOptionVersion(szVersion, sizeof szVersion);
    EXPECT_STREQ("1.001 02/18/2011", szVersion);
    ASSERT_TRUE(KdOptionImpl::initialize(nullptr));
    KdOptionImpl* p = KdOptionImpl::createInstance(nullptr);
    ASSERT_NE(nullptr, p);
    void* pGlobal = nullptr;
    // A newline and a semicolon both separate the pairs, and a key the engine does not know does
    // not make the load fail. The text is kept word for word, the unknown pair included.
    ASSERT_TRUE(p->loadGlobalData("rate=0.05\nunknown=7;today=20270101", pGlobal));
    EXPECT_STREQ("rate=0.05\nunknown=7;today=20270101", KdOptionDataText(pGlobal));
    p->setGlobalData(pGlobal);
    p->setUnderlyingPrice(100);
    // The smile is in percent, over the logarithm of strike to price. At 100 the logarithm is 0
    // and the value 25; at 80 it is about -0.223, which gives 25 + 2.23 + 1.99, about 29.2.
    auto Smile = [](double k) {
        double x = log(k / 100);
        return 25 - 10 * x + 40 * x * x;
    };
    const float strikes[] = {80, 90, 100, 110, 120};
    p->setOptionCount(5);
    for (float k : strikes) {
        double px[2];
        for (int put = 0; put < 2; put++) {
            tdOptionCalcRec r = {};
            r.Current.Strike = k;
            // The 45 days must agree with the dates given to the engine: from 20270101 to 20270215
            // is 31 + 14. Otherwise the prices would be made for one time to expiration and fitted
            // for another.
            r.Current.Time = r.Current.DivTime = 45;   // 2027-02-15
            r.Current.Rate = 0.05f;
            r.Current.Underlying = 100;
            r.Current.Volatility = (float)Smile(k);
            ASSERT_EQ(0, CalcOptionGreeks(&r, 0, 0, OPT_FULL | (put ? OPT_PUT : 0)));
            px[put] = r.Theoretical;
        }
        // The quotes lie 0.01 to either side of the model price, so their middle is exactly the
        // value made from the smile.
        p->addOption("20270215", k, "A", px[0] - 0.01, px[0] + 0.01, px[1] - 0.01, px[1] + 0.01);
    }
    ASSERT_TRUE(p->calculate(false));
    for (int i = 0; i < 5; i++) {
        double v[17];
        p->getResults(i, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11],
                      &v[12], &v[13], &v[14], &v[15], &v[16]);
        // The fit recovers the smile the prices were made from (the value and delta at the fitted
        // volatility are the model's own, which its tests check).
        EXPECT_NEAR(Smile(strikes[i]), v[16], 0.05) << strikes[i];
        // An option's value rises with its volatility, so the lower bid price must give the lower
        // volatility.
        EXPECT_LT(v[12], v[13]) << "the call's volatility at the bid is below the one at the ask";
    }
    // Freeing the data and freeing the instance both take the pointer by reference and set it to
    // null.
    KdOptionImpl::freeData(pGlobal);
    EXPECT_EQ(nullptr, pGlobal);
    KdOptionImpl::freeInstance(p);
    EXPECT_EQ(nullptr, p);
}

} // namespace

namespace {

// A rate, dividend or date no market has is skipped as a malformed pair is: the chain is valued
// as without it (a rate of -828, or a month 97 with a negative rate, made the results overflow).
TEST(KdOptionEngine, ARateOrDividendNoMarketHasIsSkipped)
{
    ASSERT_TRUE(KdOptionImpl::initialize(nullptr));
    // Values the same single option with a new instance each time, so nothing carries over from
    // one text to the next and the global data is the one difference between two runs.
    auto Value = [](const char* pszGlobal, double (&v)[17]) {
        KdOptionImpl* p = KdOptionImpl::createInstance(nullptr);
        ASSERT_NE(nullptr, p);
        void* pGlobal = nullptr;
        ASSERT_TRUE(p->loadGlobalData(pszGlobal, pGlobal));
        p->setGlobalData(pGlobal);
        p->setUnderlyingPrice(100);
        p->setOptionCount(1);
        p->addOption("20270215", 100, "A", 3, 3.3, 2.6, 2.9);
        ASSERT_TRUE(p->calculate(false));
        p->getResults(0, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11], &v[12],
                      &v[13], &v[14], &v[15], &v[16]);
        KdOptionImpl::freeData(pGlobal);
        KdOptionImpl::freeInstance(p);
    };
    double plain[17], odd[17];
    // The reference run has the date alone. The date is needed in the other texts too, as the time
    // to expiration is counted from it.
    Value("today=20270101", plain);
    // In the last text the first date is good and the second has month 97. The second must be
    // passed over without disturbing the first, and in the 1e300 text two bad pairs stand side by
    // side.
    for (const char* psz : {"rate=-828.;today=20270101", "rate=1e300;dividend=-5;today=20270101", "dividend=1e9;today=20270101",
                            "today=20270101;today=20229751"}) {
        Value(psz, odd);
        for (int i = 0; i < 17; i++) {
            EXPECT_TRUE(isfinite(odd[i])) << psz << " " << i;
            // The comparison is exact and not within a tolerance: a skipped pair leaves the same
            // inputs, so the same arithmetic has to give identical results in all 17 slots.
            EXPECT_EQ(plain[i], odd[i]) << psz << " " << i;
        }
    }
}

} // namespace
