// The quote field key table, its rendering by kind, and the formula variables of each symbol.
#include "FeedFixture.h"

#include "feed/QuoteKeys.h"

namespace {

// Tests of the field keys and formula variables on the feed fixture. The helper Render ties key
// look-up and rendering together, so a test names a key and a symbol index and compares plain
// text.
class QuoteKeysTest : public FeedTest {
protected:
    // One test switches formula support off. The flag is program-wide and goes back on here rather
    // than at the end of that test, because a failed ASSERT leaves the test body early while
    // TearDown still runs.
    void TearDown() override
    {
        g_bFormulaSupport = true;
        FeedTest::TearDown();
    }
    // The check inside is an EXPECT because an ASSERT returns without a value and so compiles only
    // in a void function.
    std::string Render(const char* pszKey, int nIndex)
    {
        char sz[128];
        EXPECT_TRUE(RenderQuoteFieldValue(FindQuoteFieldKey(pszKey), nIndex, sz, sizeof(sz))) << pszKey;
        return sz;
    }
};

// Byte offsets into the quote record (Q) and the extended record (X), cast to the width of Row's
// field. In the rows below, kinds 103 to 105, 108 and 109 go with Q, and kinds 200 to 205 with X.
// Kinds 106, 107 and 300 name no single field and carry 0.
#define Q(f) (uint32_t) offsetof(tdQBufRec, f)
#define X(f) (uint32_t) offsetof(tdQExtRec, f)

TEST_F(QuoteKeysTest, TheTableAsData)
{
    // Rows are compared with the table by position, so their order counts as well as their
    // content. Aliases are rows of their own with the same kind and field, as PREV, PREVIOUS and
    // PREVCLOSE are.
    struct Row {
        const char* key;
        int kind;
        uint32_t field;
    } rows[] = {
        {"OPEN", 103, Q(fOpen)}, {"HIGH", 103, Q(fHigh)}, {"LOW", 103, Q(fLow)}, {"LAST", 103, Q(fLast)},
        {"BID", 103, Q(fBid)}, {"ASK", 103, Q(fAsk)}, {"BIDSIZE", 104, Q(fBidsize)}, {"ASKSIZE", 104, Q(fAsksize)},
        {"PREV", 103, Q(fPrev)}, {"PREVIOUS", 103, Q(fPrev)}, {"PREVCLOSE", 103, Q(fPrev)},
        {"VOLUME", 109, Q(dCvol)}, {"CURVOL", 109, Q(dCvol)}, {"VOL", 109, Q(dCvol)},
        {"LASTSIZE", 104, Q(fLastsize)}, {"LASTREGULAR", 103, Q(fLastRegular)}, {"REGCLOSE", 103, Q(fLastRegular)},
        {"PREVTRADE", 103, Q(fPrevLast)}, {"VWAPVOLUME", 103, Q(fVwapSizexLast)}, {"VWAPSHARES", 104, Q(fVwapSizeTotal)},
        {"DELTA", 108, Q(fDelta)}, {"SYMBOL", 105, Q(szSymbol)}, {"VWAP", 107, 0}, {"EXCHANGE", 105, Q(XChange)},
        {"KDTIME", 106, 0}, {"NAME", 205, X(szCompanyName)}, {"AVGDLYVOL", 202, X(fund1.nAvgDailyVolume)},
        {"PERATIO", 300, 0}, {"HIGH52WEEK", 203, X(fund2)}, {"52HIGH", 203, X(fund2)},
        {"LOW52WEEK", 203, X(fund2) + 4}, {"52LOW", 203, X(fund2) + 4}, {"BETA", 201, X(fBeta)},
        {"SHARESOUT", 202, X(nSharesOut)}, {"EPS", 200, X(fEps)}, {"DIVDATE", 202, X(fund1.nDivDate)},
        {"XDIVDATE", 202, X(nExDivDate)}, {"XDIVAMT", 200, X(fExDivAmount)}, {"YIELD", 201, X(fund1.fYield)},
        {"DIVLASTAMT", 200, X(fund1.fDivLastAmount)}, {"YIELDESTIMATE", 201, X(fund1.fYieldEstimate)},
        {"GROWTHRATE", 201, X(fund1.fGrowthRate)}, {"ASSETS", 200, X(fund1.fAssets)},
        {"LIABILITIES", 200, X(fund1.fLiabilities)}, {"EPS1", 200, X(fund1.fEps1)}, {"EPS2", 200, X(fund1.fEps2)},
        {"EPS3", 200, X(fund1.fEps3)}, {"EPS4", 200, X(fund1.fEps4)}, {"REV1", 200, X(fund1.fRev1)},
        {"REV2", 200, X(fund1.fRev2)}, {"REV3", 200, X(fund1.fRev3)}, {"REV4", 200, X(fund1.fRev4)},
        {"EXPDATE", 202, X(nExpiration)},
    };
    size_t n = sizeof(rows) / sizeof(rows[0]);
    // Pins the length of this list, so a row lost or added here stops the test before the loop
    // pairs it with the wrong entry.
    ASSERT_EQ(53u, n);
    for (size_t i = 0; i < n; i++) {
        SCOPED_TRACE(rows[i].key);
        EXPECT_STREQ(rows[i].key, g_QuoteFieldKeys[i].key);
        EXPECT_EQ(rows[i].kind, g_QuoteFieldKeys[i].kind);
        EXPECT_EQ(rows[i].field, g_QuoteFieldKeys[i].field);
    }
    // The entry after the last row must be the empty end mark. A key appended to the table without
    // a row here fails at this point.
    EXPECT_STREQ("", g_QuoteFieldKeys[n].key);
    EXPECT_EQ(0, g_QuoteFieldKeys[n].kind);
    SetQuoteKeyRecordOffsets();
    EXPECT_EQ((int32_t)Q(fLast), FindQuoteFieldKey("LAST")->recordOffset);
    EXPECT_EQ((int32_t)X(fBeta), FindQuoteFieldKey("BETA")->recordOffset);
    // Computed values have no field to point at. They get -1 because 0 is a real offset, that of a
    // record's first member.
    EXPECT_EQ(-1, FindQuoteFieldKey("KDTIME")->recordOffset);
    EXPECT_EQ(-1, FindQuoteFieldKey("PERATIO")->recordOffset);
    EXPECT_EQ(nullptr, FindQuoteFieldKey("last")) << "keys are upper case";
    EXPECT_EQ(nullptr, FindQuoteFieldKey(""));
}

TEST_F(QuoteKeysTest, ValuesRenderByTheirKind)
{
    int n = Add("IBM");
    tdQBufRec& q = QBuf[n];
    tdQExtRec& x = QExt[n];
    q.dCvol = 1234567;
    q.fPrev = 150;
    x.fEps = 0;
    q.t1.tm_hour = 9;
    q.t1.tm_min = 5;
    q.t1.tm_sec = 3;
    q.fDelta = 0.4567f;
    // VWAP is the quotient of these two: 3000 / 200 renders as "15".
    q.fVwapSizexLast = 3000;
    q.fVwapSizeTotal = 200;
    q.fBidsize = 300;
    snprintf(x.szCompanyName, sizeof(x.szCompanyName), "%s", "Intl Business Machines");
    x.fund1.nAvgDailyVolume = 4100000;
    float f52High = 199.5f, f52Low = 120.25f;
    // The 52-week pair lies as raw floats in a byte array, the high at byte 0 and the low at byte
    // 4, which matches the X(fund2) and X(fund2) + 4 rows.
    memcpy(x.fund2.abCodeSlots, &f52High, 4);
    memcpy(x.fund2.abCodeSlots + 4, &f52Low, 4);
    x.f52WeekHigh = 1; // the feed's own pair, which the keys do not read
    x.fBeta = 1.23456f;
    struct Case {
        const char* key;
        const char* text;
    } cases[] = {
        {"VOL", "1234567.000000"}, {"CURVOL", "1234567.000000"}, {"VOLUME", "1234567.000000"},
        {"PERATIO", "0.000000"}, {"KDTIME", "09:05:03"}, {"DELTA", "0.457"}, {"SYMBOL", "IBM"},
        {"NAME", "Intl Business Machines"}, {"AVGDLYVOL", "4100000"}, {"VWAP", "15"}, {"BIDSIZE", "300"},
        {"52HIGH", "199.5"}, {"HIGH52WEEK", "199.5"}, {"52LOW", "120.25"}, {"LOW52WEEK", "120.25"},
        {"BETA", "1.2346"}, {"EPS", "0.00"}, {"PREV", "150"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, Render(c.key, n)) << c.key;
    // The ratio is fPrev over fEps: 150 / 2 gives 75. With fEps at 0, as in the cases above, it
    // renders as zero instead of dividing.
    x.fEps = 2;
    EXPECT_EQ("75.000000", Render("PERATIO", n));
    // Eight bytes hold seven characters and the terminator, so the company name below is cut yet
    // the call still succeeds.
    char sz[8];
    EXPECT_FALSE(RenderQuoteFieldValue(FindQuoteFieldKey("LAST"), 0, sz, sizeof(sz))) << "no symbol 0";
    EXPECT_FALSE(RenderQuoteFieldValue(nullptr, n, sz, sizeof(sz)));
    EXPECT_TRUE(RenderQuoteFieldValue(FindQuoteFieldKey("NAME"), n, sz, sizeof(sz)));
    EXPECT_STREQ("Intl Bu", sz) << "cut to the buffer";
}

double Value(CFormulaSymbols& t, const std::string& name)
{
    // An unlikely start value, so a look-up that writes nothing is not mistaken for a field
    // holding 0.
    double d = -12345;
    EXPECT_TRUE(t.Value(name.c_str(), &d)) << name;
    return d;
}

TEST_F(QuoteKeysTest, ASymbolsOwnLastAndTheProgramWideOneAreTheSame)
{
    int n = Add("IBM");
    QBuf[n].fLast = 101.5f;
    QBuf[n].Expressbid = -3;
    // Above the signed 32-bit maximum: read as signed it would come out as -294967296. Expressbid
    // at -3 checks the opposite case, where the sign must survive.
    QExt[n].nSharesOut = 4000000000u;
    QBuf[n].dPrevVol = 77;
    // The symbol's own table knows its variables by bare name, while the program-wide one puts the
    // symbol and a dot in front.
    CFormulaSymbols* own = static_cast<CFormulaSymbols*>(QBuf[n].pFormulaTable);
    ASSERT_NE(nullptr, own);
    EXPECT_EQ(g_nFormulaVariables, own->Count());
    EXPECT_EQ(101.5, Value(*own, "LAST"));
    EXPECT_EQ(101.5, Value(ProgramFormulaSymbols(), "IBM.LAST"));
    EXPECT_EQ(-3, Value(ProgramFormulaSymbols(), "IBM.EXPRESSBID"));
    EXPECT_EQ(4000000000.0, Value(*own, "SHARESOUT"));
    EXPECT_EQ(77, Value(*own, "PREVVOLUME"));
    EXPECT_TRUE(own->Find("Vwapvolume", nullptr, nullptr)) << "mixed case as the formulas spell it";
    EXPECT_TRUE(own->Find("VWAPVOLUME", nullptr, nullptr)) << "formula names compare without case";
    // Changed after the earlier look-ups without binding again, so a table that had copied the
    // value would still answer 101.5.
    QBuf[n].fLast = 102;
    EXPECT_EQ(102, Value(ProgramFormulaSymbols(), "IBM.LAST")) << "bound to the live field";
}

TEST_F(QuoteKeysTest, BindingsFollowTheRecordsWhenARegistrationWithoutRequestGrowsTheTable)
{
    int n = Add("IBM");
    int nCapacity = g_nSymbolCapacity;
    // Kept only to compare addresses after the growth. The index n stays good across it, but a
    // pointer or reference into QBuf taken before does not.
    tdQBufRec* pBefore = QBuf;
    // Symbols named by feed records register without a request of their own, and so without
    // their slot being prepared; enough of them grow the table.
    g_bMuteRegistration = true;
    // Runs until the capacity changes rather than for a fixed count, so it holds for whatever size
    // the table starts with.
    for (int i = 0; g_nSymbolCapacity == nCapacity; i++) {
        char sz[16];
        snprintf(sz, sizeof(sz), "S%d", i);
        ASSERT_GT(SubscribeSymbol(sz), 0);
    }
    g_bMuteRegistration = false;
    // If the records stayed in place, old bindings would still work and the checks below would
    // prove nothing.
    ASSERT_NE(pBefore, QBuf) << "the records moved";
    // Written after the move, so a variable still bound to the old address could not see these
    // values.
    QBuf[n].fLast = 55.25f;
    QBuf[n].fBid = 55;
    CFormulaSymbols* own = static_cast<CFormulaSymbols*>(QBuf[n].pFormulaTable);
    ASSERT_NE(nullptr, own);
    EXPECT_EQ(55.25, Value(*own, "LAST"));
    EXPECT_EQ(55.25, Value(ProgramFormulaSymbols(), "IBM.LAST"));
    EXPECT_EQ(55, Value(ProgramFormulaSymbols(), "IBM.BID"));
    // The muted symbols were bound by the rebinding too, and a later one by nobody yet.
    int s0 = LookupSymbolIndex("S0", 0);
    QBuf[s0].fAsk = 9;
    EXPECT_EQ(9, Value(ProgramFormulaSymbols(), "S0.ASK"));
    char buf[128];
    ASSERT_TRUE(RenderQuoteFieldValue(FindQuoteFieldKey("LAST"), n, buf, sizeof(buf)));
    EXPECT_STREQ("55.25", buf) << "the keys read the moved records too";
}

TEST_F(QuoteKeysTest, WithFormulaSupportOffNoTableIsMade)
{
    // Must come before Add, since registration is where a symbol's table is made.
    g_bFormulaSupport = false;
    int n = Add("IBM");
    EXPECT_EQ(nullptr, QBuf[n].pFormulaTable);
    EXPECT_FALSE(ProgramFormulaSymbols().Find("IBM.LAST", nullptr, nullptr));
    g_bFormulaSupport = true;
    int m = Add("MSFT");
    EXPECT_NE(nullptr, QBuf[m].pFormulaTable);
    EXPECT_TRUE(ProgramFormulaSymbols().Find("MSFT.LAST", nullptr, nullptr));
    // A slot without a symbol has its table pointer cleared and nothing bound.
    BindSymbolVariables(0);
    EXPECT_EQ(nullptr, QBuf[0].pFormulaTable);
}

} // namespace
