// "FillAlert.dat" in a throw-away installation: the 51 positions of its first line, the round
// trip of every option through the writer and the reader, the defaults without a file, the
// reader's rules for short and odd lines, and the rewrite through a temporary name.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <string>

#include "links/Kdf.h"
#include "portfolio/PortfolioOptions.h"
#include "portfolio/PortfolioWindowRec.h"
#include "support/WinTest.h"
#include "toolkit/ColorSetup.h"

using namespace kdtest;

namespace {

// Each test gets a fresh installation directory, a zeroed options record and reset process-wide
// settings, so whatever it reads back comes from the file it wrote itself and not from a
// neighbouring test.
class FillAlertTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pDir = new InstallDir();
        memset(&m_rec, 0, sizeof m_rec);
        // This setting and the option globals outlive a test: the writer takes values from them
        // and the loader stores into them, so a leftover value would leak into the next test's
        // file.
        UseClassicColorDialog = 0;
        g_PortfolioOptions = PortfolioOptionGlobals();
    }
    void TearDown() override { delete m_pDir; }
    // Returns line n of the options file, counted from 0 and without its line feed. The file must
    // hold at least n line feeds: a failed find gives npos, and npos + 1 wraps to 0, back to the
    // first line.
    std::string Line(int n)
    {
        std::string s = m_pDir->Read(kFillAlertFile);
        size_t a = 0;
        for (int i = 0; i < n; ++i) a = s.find('\n', a) + 1;
        return s.substr(a, s.find('\n', a) - a);
    }
    InstallDir* m_pDir = nullptr;
    PortfolioWindowRec m_rec;
};

// Every option on, with the widths the file gives them.
void AllOn(PortfolioWindowRec* r)
{
    r->bFillSound = r->bFillNotify = r->bCombineUsers = r->bNoHighlight = r->bCancelAllWarning = 1;
    r->bCustomFillSound = r->bBell = r->bNoPendingWarning = r->bCombineDayOv = r->bIntradayOnly = 1;
    r->bCombinePrefs = r->bRunningSort = r->bAllDayPnl = 1;
    r->bRejectFlags = r->bViewFlags = 0xFF;
    // Two digits, so that both characters of the field at positions 24 and 25 are put to use.
    r->nDefaultTab = 11;
    r->nFocusNotify = 1;
    r->bCombineRoutes = r->bFileFlag2 = 1;
    r->nClassicAlert = r->nFileFlag3 = r->nPartFillColor = r->nSingleLineAlerts = 1;
    r->nPnlPrice = 6;
    r->bFileFlag4 = r->bUseDefaultPrice = r->bSingleLineSpreads = r->bCombineSameSide = r->bHideCancelAll = 1;
    r->bWarnOtherUsers = r->bWarnOwnUser = r->bBringToFront = r->bNoCancelAllMenu = 1;
    // One decimal more than the file keeps: 0.0125 is written as 0.013, so the round trip must
    // expect the rounded value.
    r->fCommission = 0.0125f;
    r->fFee = 22.5f;
    // The blanks inside this path, and the leading, doubled and trailing ones in the next, show up
    // a reader that splits or trims at white space.
    snprintf(r->szFillSound, sizeof r->szFillSound, "C:\\My Sounds\\fill chime.wav");
    snprintf(r->szRejectSound, sizeof r->szRejectSound, "  two  blanks reject.wav ");
}

} // namespace

// Each case changes a zeroed record through its own function and compares the whole line, so a
// field that slips by one position fails even when its value is right. The mode is passed
// separately because it is no part of the record. In the last case tab 123 is held to 99 at
// positions 24 and 25, flag 42 to 9 at position 30 and mode 17 to 9 at position 31.
TEST_F(FillAlertTest, TheFirstLineHasItsPositions)
{
    struct Case {
        const char* pszName;
        void (*set)(PortfolioWindowRec*);
        int nMode;
        const char* pszLine;
    };
    const Case kCases[] = {
        {"nothing on", [](PortfolioWindowRec*) {}, 2, "000000000000000000000000000000020000000000000000000"},
        {"default tab 10, P&L 3", [](PortfolioWindowRec* r) { r->nDefaultTab = 10; r->nPnlPrice = 3; }, 1,
         "000000000000000000000000100000010000300000000000000"},
        {"default tab 3 with a leading zero", [](PortfolioWindowRec* r) { r->nDefaultTab = 3; }, 3,
         "000000000000000000000000030000030000000000000000000"},
        {"every option", AllOn, 3, "111110111111111111111111111111131110611111111111111"},
        {"flag bytes one bit each: 1366 0x10 at 14, 1367 0x04 at 34",
         [](PortfolioWindowRec* r) { r->bRejectFlags = PWO_COLOR_CANCELS; r->bViewFlags = PWO_HOT_BUTTONS; }, 2,
         "000000000000001000000000000000020010000000000000000"},
        // A value wider than its field keeps the later positions in place.
        {"an out-of-range tab and mode", [](PortfolioWindowRec* r) { r->nDefaultTab = 123; r->nFileFlag3 = 42; }, 17,
         "000000000000000000000000990000990000000000000000000"},
    };
    for (const Case& c : kCases) {
        PortfolioWindowRec r;
        // The setters touch only their own fields, so the rest must start at zero to give the '0'
        // characters expected.
        memset(&r, 0, sizeof r);
        c.set(&r);
        std::string s = FormatFillAlertLine(r, c.nMode);
        EXPECT_EQ(s, c.pszLine) << c.pszName;
        EXPECT_EQ(s.size(), 51u) << c.pszName;
        // Position 5 belongs to no option and stays '0' even with every option on.
        EXPECT_EQ(s[5], '0') << c.pszName;
    }
}

TEST_F(FillAlertTest, EveryOptionSurvivesAWriteAndARead)
{
    AllOn(&m_rec);
    UseClassicColorDialog = 1;   // the writer takes the process-wide setting into 1367 bit 0x02
    // The bit is cleared in the record while the global is on, so finding it set after the load
    // proves that the writer used the global.
    m_rec.bViewFlags &= static_cast<uint8_t>(~PWO_CLASSIC_COLORS);
    g_PortfolioOptions.nPartialMode = 3;
    ASSERT_TRUE(WriteFillAlertFile(&m_rec));
    // The file is written under this name first; a leftover would mean that the final rename did
    // not take place.
    EXPECT_FALSE(m_pDir->Exists(std::string(kFillAlertFile) + ".tmp"));
    EXPECT_EQ(Line(1), "0.013 22.50");
    EXPECT_EQ(Line(2), "C:\\My Sounds\\fill chime.wav");
    EXPECT_EQ(Line(3), "  two  blanks reject.wav ");
    std::string bytes = m_pDir->Read(kFillAlertFile);
    // A stream in text mode would have turned each line feed into CR LF.
    EXPECT_EQ(bytes.find('\r'), std::string::npos) << "line feeds only";

    PortfolioWindowRec back;
    memset(&back, 0, sizeof back);
    // The globals are wiped between writing and reading, so the values checked at the end must
    // have come out of the file.
    UseClassicColorDialog = 0;
    g_PortfolioOptions = PortfolioOptionGlobals();
    EXPECT_EQ(LoadPortfolioOptions(&back), 1);
    // Positions 5, 12 and 30 are written, not read: the running sort and 1512 come back off.
    PortfolioWindowRec want = m_rec;
    // From here on the expected record departs from the written one only where the file loses
    // something or the writer replaces it.
    want.bRunningSort = 0;
    want.nFileFlag3 = 0;
    want.fCommission = 0.013f;
    want.fFee = 22.5f;
    want.bViewFlags |= PWO_CLASSIC_COLORS;
    // Compares every byte, including the unused tails of the two sound names. This works because
    // both records were zeroed before they were filled.
    EXPECT_EQ(memcmp(&back, &want, sizeof back), 0);
    EXPECT_STREQ(back.szFillSound, m_rec.szFillSound);
    EXPECT_STREQ(back.szRejectSound, m_rec.szRejectSound);
    EXPECT_EQ(back.nDefaultTab, 11);
    EXPECT_EQ(back.nPnlPrice, 6);
    // The mirrors other windows read.
    EXPECT_EQ(g_PortfolioOptions.nPartialMode, 3);
    EXPECT_TRUE(g_PortfolioOptions.bSingleLineSpreads);
    EXPECT_TRUE(g_PortfolioOptions.bCanRepDblClk);
    EXPECT_EQ(g_PortfolioOptions.nPnlPrice, 6);
    EXPECT_EQ(g_PortfolioOptions.uHotButtonFlags & 0x4u, 0x4u);
    EXPECT_EQ(UseClassicColorDialog, 1);
}

TEST_F(FillAlertTest, WithoutTheFileTheDefaultsHold)
{
    // A non-zero filler shows that the loader really stores each default checked below, zeros
    // included; a zeroed record would hide a field it forgot.
    memset(&m_rec, 0x5A, sizeof m_rec);
    memset(m_rec.abMarks, 0xFF, sizeof m_rec.abMarks);
    g_PortfolioOptions.nPartialMode = 3;
    EXPECT_EQ(LoadPortfolioOptions(&m_rec), 0);
    // Without a file the mode goes back to 2 and does not keep the 3 set above.
    EXPECT_EQ(g_PortfolioOptions.nPartialMode, 2);
    EXPECT_FLOAT_EQ(m_rec.fCommission, 0.05f);
    EXPECT_FLOAT_EQ(m_rec.fFee, 46.80f);
    EXPECT_EQ(m_rec.bFillSound, 0);
    EXPECT_EQ(m_rec.bFillNotify, 0);
    EXPECT_EQ(m_rec.bRejectFlags, 0);
    EXPECT_EQ(m_rec.bViewFlags, 0);
    EXPECT_EQ(m_rec.szFillSound[0], 0);
    EXPECT_EQ(m_rec.szRejectSound[0], 0);
    EXPECT_EQ(m_rec.nDefaultTab, 0);
    EXPECT_EQ(m_rec.bNoCancelAllMenu, 0);
    EXPECT_EQ(m_rec.abMarks[0], 0xFF) << "the window's marks are no options";
    EXPECT_EQ(m_rec.abMarks[179], 0xFF);
}

TEST_F(FillAlertTest, TheReaderTakesShortAndOddLinesByItsRules)
{
    struct Case {
        const char* pszName;
        std::string bytes;
        bool (*check)(const PortfolioWindowRec&, int nMode);
    };
    const Case kCases[] = {
        {"a two-character line: only the counts at 0 and 1", "12\n",
         [](const PortfolioWindowRec& r, int m) {
             // The first two positions are taken as digits, so '2' gives 2 here, while the other
             // flags accept nothing but '1'. The missing second line leaves both amounts at their
             // defaults.
             return r.bFillSound == 1 && r.bFillNotify == 2 && r.bCombineUsers == 0 && m == 2 &&
                    r.fCommission == 0.05f && r.fFee == 46.80f;
         }},
        {"a flag is on only with '1'", "000000200000000000000000000000000000000000000000000\n",
         [](const PortfolioWindowRec& r, int) { return r.bCustomFillSound == 0; }},
        {"a two-digit field below '0' is 0", "000000000000000000000000 7000000000 400000000000000\n",
         [](const PortfolioWindowRec& r, int) { return r.nDefaultTab == 0 && r.nPnlPrice == 0; }},
        {"CR LF line ends and a blank name kept whole", "1\r\n0.100 9.00\r\n a b \r\nx\r\n",
         [](const PortfolioWindowRec& r, int) {
             return r.fCommission == 0.1f && r.fFee == 9.0f && strcmp(r.szFillSound, " a b ") == 0 &&
                    strcmp(r.szRejectSound, "x") == 0;
         }},
        {"line 2 not two numbers keeps the defaults", "0\nnone\n\n\n",
         [](const PortfolioWindowRec& r, int) { return r.fCommission == 0.05f && r.fFee == 46.80f; }},
        // An over-long name is cut to the reader's 126 characters; its tail is no next line.
        {"a long sound name", "0\n1 2\n" + std::string(300, 'S') + "\nreject.wav\n",
         [](const PortfolioWindowRec& r, int) {
             // Had the rest of the 300 characters been left in the stream, it would have been read
             // as the reject sound.
             return strlen(r.szFillSound) == 126 && strcmp(r.szRejectSound, "reject.wav") == 0;
         }},
        {"an empty file", "",
         [](const PortfolioWindowRec& r, int m) { return r.bFillSound == 0 && m == 2 && r.fFee == 46.80f; }},
    };
    for (const Case& c : kCases) {
        ASSERT_TRUE(m_pDir->Write(kFillAlertFile, c.bytes));
        PortfolioWindowRec r;
        memset(&r, 0, sizeof r);
        // The result tells that a file was found, not that its content was usable: even the empty
        // one gives 1.
        EXPECT_EQ(LoadPortfolioOptions(&r), 1) << c.pszName;
        // The globals are not reset between the cases, so the empty file at the end must bring
        // back mode 2 by itself.
        EXPECT_TRUE(c.check(r, g_PortfolioOptions.nPartialMode)) << c.pszName;
    }
}

TEST_F(FillAlertTest, ARewriteReplacesTheFileWhole)
{
    // The old file is far longer than the new 66 bytes, so writing over it in place without
    // cutting it would leave a tail of 'x' behind.
    ASSERT_TRUE(m_pDir->Write(kFillAlertFile, std::string(4000, 'x') + "\n"));
    m_rec.fCommission = 0.05f;
    m_rec.fFee = 46.8f;
    ASSERT_TRUE(WriteFillAlertFile(&m_rec));
    // Empty sound names still get their lines, hence the two bare line feeds at the end.
    EXPECT_EQ(m_pDir->Read(kFillAlertFile),
              "000000000000000000000000000000020000000000000000000\n0.050 46.80\n\n\n");
    EXPECT_FALSE(m_pDir->Exists(std::string(kFillAlertFile) + ".tmp"));
}

// "Show Only IntraDay Orders" picks the set of trade totals the Trade Summary shows.
TEST_F(FillAlertTest, TheIntradayOptionSelectsTheTradeSummarysSet)
{
    PortfolioWindowRec r;
    memset(&r, 0, sizeof r);
    r.bIntradayOnly = 1;
    PublishPortfolioOptions(r, false);
    EXPECT_EQ(g_NetCalcBlock.bTodayOnly, 1);
    // Publishing again with the option off must clear the flag, not merely leave it unset.
    r.bIntradayOnly = 0;
    PublishPortfolioOptions(r, false);
    EXPECT_EQ(g_NetCalcBlock.bTodayOnly, 0);
    g_PortfolioOptions = PortfolioOptionGlobals();
}
