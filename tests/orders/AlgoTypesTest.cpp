// Algorithm types of route names, with layout files in a throw-away installation's
// "downloads\", and the strategy and urgency names.
#include <gtest/gtest.h>

#include "orders/AlgoTypes.h"
#include "support/WinTest.h"

using namespace kdtest;

namespace {

// Gives a test a fresh installation directory with an empty "downloads\" folder. The algorithm
// path and g_AlgoNames are process-wide, so they are set here and put back in TearDown.
class AlgoTypesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pDir = new InstallDir();
        CreateDirectoryA(m_pDir->File("downloads").c_str(), nullptr);
        SetAlgoInstallPath(m_pDir->Path().c_str());
        g_AlgoNames = {};
    }
    void TearDown() override
    {
        // The global path is cleared before the directory object goes, so it does not outlive the
        // directory it names.
        SetAlgoInstallPath(nullptr);
        g_AlgoNames = {};
        delete m_pDir;
    }
    InstallDir* m_pDir = nullptr;
};

} // namespace

TEST_F(AlgoTypesTest, RouteNamesGiveTheirTypes)
{
    // The file is "vask.dlx" but Windows finds it under either case, while the built-in names are
    // matched with case: "VASK" is type 0 and "vask" falls through to the layout type 20.
    m_pDir->Write("downloads\\vask.dlx", "WINDOW\n");
    m_pDir->Write("downloads\\DeltaAdjustedX.dlx", "WINDOW\n");
    m_pDir->Write("downloads\\MYALGO.dlx", "WINDOW\n");
    // The slot decides the type: slot 0 gives 7 and slot 2 gives 12.
    strcpy(g_AlgoNames.aszFirmRoute[0], "FIRMA");
    strcpy(g_AlgoNames.aszFirmRoute[2], "HEDGE");
    struct {
        const char* name;
        int type;
    } k[] = {
        {"VASK", 0}, {"TORV", 5}, {"VASKF", 6}, {"FIRMA", 7}, {"ISEF", 9}, {"CBOF", 9}, {"CBOFS", 9},
        {"ISEFS", 9}, {"BSEF", 9}, {"HOUSE", 10}, {"BROKER", 10}, {"HEDGE", 12}, {"vask", 20},
        {"DeltaAdjustedX", 11}, {"DeltaAdjustedY", -1}, {"MYALGO", 20}, {"myalgo2", -1}, {"", -1},
        {"..\\MYALGO", -1}, {"downloads\\MYALGO", -1}, {"C:MYALGO", -1}, {"CON", -1},
    };
    for (const auto& c : k)
        EXPECT_EQ(GetAlgoType(c.name), c.type) << c.name;
    EXPECT_EQ(GetAlgoType(nullptr), -1);
    SetAlgoInstallPath("");
    EXPECT_EQ(GetAlgoType("MYALGO"), -1); // no installation path: no layout-driven type
    EXPECT_EQ(GetAlgoType("VASK"), 0);
}

TEST_F(AlgoTypesTest, StrategyAndUrgencyNames)
{
    EXPECT_STREQ(GetAlgoStrategyName(0), "Unknown <0>");
    EXPECT_STREQ(GetAlgoStrategyName(1), "VWAP");
    EXPECT_STREQ(GetAlgoStrategyName(11), "COPRE");
    EXPECT_STREQ(GetAlgoStrategyName(12), "Unknown <12>");
    // The code is a zero-based index into the letters, so 2 of "ABC" is "C". A fifth letter is out
    // of reach: 4 of "ABCDE" stays unknown.
    EXPECT_STREQ(GetAlgoStrategyName(2, "ABC"), "C");
    EXPECT_STREQ(GetAlgoStrategyName(3, "ABC"), "Unknown <3>"); // past the letters
    EXPECT_STREQ(GetAlgoStrategyName(1, ""), "Unknown <1>");
    EXPECT_STREQ(GetAlgoStrategyName(4, "ABCDE"), "Unknown <4>");
    EXPECT_STREQ(GetUrgencyName(0), "Passive");
    EXPECT_STREQ(GetUrgencyName(2), "Aggressive");
    EXPECT_STREQ(GetUrgencyName(-1), "Unknown <-1>");
    EXPECT_EQ(StrategyCodeOfName("TWAP"), 5);
    EXPECT_EQ(StrategyCodeOfName("twap"), -1);
    // Not a round trip: "Undefined" gives code 0, but code 0 reads back as "Unknown <0>".
    EXPECT_EQ(StrategyCodeOfName("Undefined"), 0);
    EXPECT_EQ(StrategyCodeOfName(""), -1);
    strcpy(g_AlgoNames.aszBrand[0], "BRAND");
    strcpy(g_AlgoNames.aszBrand[2], "BRAND2");
    // Slots 0 and 2 both belong to code 3, and the name asked for code 3 is that of slot 0.
    EXPECT_STREQ(GetAlgoStrategyName(3), "BRAND");
    EXPECT_EQ(StrategyCodeOfName("BRAND2"), 3);
}

TEST_F(AlgoTypesTest, StrategyIndexFromTheLayoutsStrategyList)
{
    // TWAP stands at index 1 in the lists of 1013 and 3000 but at 3 in the list of 3001, whose
    // type field is 2. The expected 1 therefore shows that the last list is not used.
    m_pDir->Write("downloads\\LAY.dlx",
                  "WINDOW,x\n"
                  "\t<WIDTH><300>\n"
                  "REGION,1,10,R1,Cap,0,0,0,100,100\n"
                  "    CONTROL,2000,OTHER,Cap,6,0,0,10,10\n"
                  "\t<MISC><VWAP,TWAP>\n"
                  "    CONTROL,1013,Strat,Cap,6,0,0,10,10\n"
                  "\t<MISC><VWAP,TWAP,DMA>\n"
                  "    CONTROL,3000,strategy,Cap,8,0,0,10,10\n"
                  "\t<INIT><x><MISC><AP,TWAP\r>\n"
                  "    CONTROL,3001,STRATEGY,Cap,2,0,0,10,10\n"
                  "\t<MISC><A,B,C,TWAP>\n");
    EXPECT_EQ(StrategyIndexFromDlx("DMA", "LAY"), 2);
    EXPECT_EQ(StrategyIndexFromDlx("TWAP", "LAY"), 1);   // the last equal entry of a wanted control
    EXPECT_EQ(StrategyIndexFromDlx("twap", "LAY"), 0);   // case matters
    // A missing layout gives 0, the same value as a match on the first entry, so callers cannot
    // tell the two apart.
    EXPECT_EQ(StrategyIndexFromDlx("TWAP", "NOFILE"), 0);
    EXPECT_EQ(StrategyIndexFromDlx("TWAP", "VASK"), 5);  // no layout: the strategy code
    EXPECT_EQ(StrategyIndexFromDlx("TWAP", "..\\LAY"), 0);
}
