// The charts' keyboard: key names and typed characters as a table, and the hot-key store
// "charts.ctl" in a throw-away installation (round trip, a damaged record, the marker).
#include <windows.h>

#include <string.h>

#include <string>

#include <gtest/gtest.h>

#include "charts/ChartHotKeys.h"
#include "support/WinTest.h"
#include "toolkit/VfmFile.h"

using kdtest::InstallDir;

namespace {

// Each row runs one key with its modifiers through DescribeChartKey and checks three independent
// results: the name, whether it is a hot key and the character it types. A key can be both, as
// Shift+A is, or neither, as Alt+A is.
TEST(ChartKeys, NamesHotKeysAndTypedCharactersFollowTheModifiers)
{
    // Separate bits, so a row can combine modifiers: C | S is 3 and passes both the Shift and the
    // Ctrl test.
    enum { S = 1, C = 2, A = 4 };
    const struct {
        UINT vk;
        int mods;
        // The prefix follows the modifiers: +000 for none, SFT+, CTL- and ALT+ for one, +SFT for
        // Ctrl+Shift, +ALT for Ctrl+Alt. Some combinations get no prefix, such as Shift+Alt+A,
        // which is plain A.
        const char* name;
        bool hot;
        // Zero means that the key adds nothing to the typed symbol. Letters come out as capitals
        // even without Shift.
        char typed;
    } cases[] = {
        {'A', C, "CTL-A", true, 0},
        {'A', C | S, "+SFTA", true, 0},
        {'A', S, "SFT+A", true, 'A'},
        {'A', 0, "+000A", false, 'A'},
        {'7', 0, "+0007", false, '7'},
        {'A', A, "ALT+A", false, 0},
        {'A', S | A, "A", false, 0},
        {'2', C, "CTL-2", false, 0},
        {'4', C, "CTL-4", false, 0},
        {'4', C | A, "+ALT4", true, 0},
        {'2', C | A, "+ALT2", false, 0},
        {'2', S, "SFT+2", false, '@'},
        {'3', S, "SFT+3", true, '#'},
        {'4', S, "SFT+4", false, '$'},
        {VK_F5, 0, "+000F5", true, 0},
        {VK_F12, 0, "+000F12", true, 0},
        {VK_F5, A, "ALT+F5", false, 0},
        {VK_LEFT, 0, "+000LARROW", true, 0},
        {VK_DOWN, A, "ALT+DARROW", true, 0},
        {VK_UP, C, "CTL-UARROW", true, 0},
        {VK_ESCAPE, 0, "+000ESC", true, 0},
        {VK_ESCAPE, S, "ESC", true, 0},
        {VK_ADD, 0, "+000+", true, 0},
        {VK_SUBTRACT, 0, "+000-", true, '-'},
        {VK_OEM_MINUS, 0, "-", false, '-'},
        {VK_OEM_MINUS, S, "SFT+_", true, '_'},
        {VK_OEM_PERIOD, 0, "\xBE", false, '.'},
        {VK_OEM_3, 0, "~", true, 0},
        {VK_SPACE, 0, "+000 ", false, 0},
    };
    for (const auto& c : cases) {
        ChartKeyPress k = DescribeChartKey(c.vk, c.mods & S, c.mods & C, c.mods & A);
        std::string what = std::string(c.name) + " mods " + std::to_string(c.mods);
        EXPECT_STREQ(c.name, k.szName) << what;
        EXPECT_EQ(c.hot, k.bHotKey) << what;
        EXPECT_EQ(c.typed, k.cTyped) << what;
    }
}

TEST(ChartKeys, TheTypedSymbolRefusesAThirtyThirdCharacter)
{
    // The typed symbol is kept between calls and tests, so it is emptied before counting.
    ClearChartTypedSymbol();
    for (int i = 0; i < 32; ++i) ASSERT_TRUE(AppendChartTypedChar(static_cast<char>('A' + i % 26)));
    EXPECT_FALSE(AppendChartTypedChar('Z'));
    // The refused character leaves the 32 accepted ones in place and terminated.
    EXPECT_EQ(32u, strlen(ChartTypedSymbol()));
    ClearChartTypedSymbol();
    EXPECT_STREQ("", ChartTypedSymbol());
}

TEST(ChartKeys, PeriodWordsAreTakenDailyWeeklyMonthlyIntradayThenTicks)
{
    ChartHotKeyRec r;
    memset(&r, 0, sizeof r);
    int nSize = 0, nPrePost = 0;
    EXPECT_EQ(0, HotKeyRecPeriod(r, &nSize, &nPrePost));
    // Several action words may be set at once and the first in the fixed order wins: weekly gives
    // 101 here, trade ticks 105 once weekly is cleared, and intraday 104 over both tick kinds.
    r.auAction[CHK_TRADE_TICK] = 1;
    r.auAction[CHK_WEEKLY] = 1;
    EXPECT_EQ(101, HotKeyRecPeriod(r, &nSize, &nPrePost)) << "weekly before tick";
    r.auAction[CHK_WEEKLY] = 0;
    r.auAction[CHK_BIDASK_TICK] = 1;
    EXPECT_EQ(105, HotKeyRecPeriod(r, &nSize, &nPrePost)) << "trades before bid/ask";
    r.auAction[CHK_INTRADAY] = 1;
    r.auAction[CHK_PRE_POST] = 1;
    r.uMinutes = 15;
    EXPECT_EQ(104, HotKeyRecPeriod(r, &nSize, &nPrePost));
    // The bar size comes from uMinutes.
    EXPECT_EQ(15, nSize);
    EXPECT_EQ(1, nPrePost);
}

class ChartHotKeyStore : public ::testing::Test {
protected:
    InstallDir dir_;
    ChartHotKeyRec Rec(int nWord, uint32_t uMinutes = 0)
    {
        ChartHotKeyRec r;
        memset(&r, 0, sizeof r);
        // A negative nWord sets no action word, which gives a record that can be stored but does
        // nothing.
        if (nWord >= 0) r.auAction[nWord] = 1;
        r.uMinutes = uMinutes;
        return r;
    }
};

TEST_F(ChartHotKeyStore, ARecordRoundTripsUnderTheKeyNameAndNumber)
{
    ChartHotKeyRec r = Rec(CHK_INTRADAY, 5);
    // Saving must fill in the size word in the caller's record too; otherwise the later memcmp
    // with the loaded copy would fail.
    r.uSize = 0;
    ASSERT_EQ(64, SaveChartHotKey(&r, 0, "CTL-A"));
    EXPECT_EQ(64, r.uSize) << "the size word is set";
    EXPECT_FALSE(dir_.Exists("crash.ctl")) << "the marker ends with the access";
    VfmFile* f = VfmOpen("charts.ctl");
    ASSERT_TRUE(f);
    // The record name is the key name followed directly by the number, so CTL-A with 0 is CTL-A0.
    EXPECT_NE(VFM_NO_RECORD, VfmOpenRecord(f, "CTL-A0", VFM_OPEN_EXISTS));
    VfmClose(f);

    ChartHotKeyRec back;
    // The filler makes any byte that loading leaves untouched show up in the comparison.
    memset(&back, 0xCC, sizeof back);
    ASSERT_EQ(64, LoadChartHotKey(&back, 0, "CTL-A"));
    EXPECT_EQ(0, memcmp(&r, &back, sizeof r));
    EXPECT_EQ(0, LoadChartHotKey(&back, 1, "CTL-A")) << "another number is another record";
    EXPECT_EQ(1, ChartHotKeyHasAction(&back, "CTL-A"));
    EXPECT_EQ(0, ChartHotKeyHasAction(&back, "CTL-B")) << "not in the store";

    ChartHotKeyRec none = Rec(-1);
    ASSERT_EQ(64, SaveChartHotKey(&none, 0, "CTL-A")) << "rewritten in place";
    // back still holds the earlier action, so a 0 here proves that the check reads the store again
    // instead of trusting the record passed in.
    EXPECT_EQ(0, ChartHotKeyHasAction(&back, "CTL-A")) << "a record without an action";
    EXPECT_EQ(0, SaveChartHotKey(&none, 0, "")) << "no key name";
    EXPECT_FALSE(dir_.Exists("crash.ctl"));
}

TEST_F(ChartHotKeyStore, ADamagedRecordDeletesTheStore)
{
    ChartHotKeyRec r = Rec(CHK_LINE);
    ASSERT_EQ(64, SaveChartHotKey(&r, 0, "CTL-L"));
    // A second key gives the damage its own record, while CTL-L stays intact to show what happens
    // to its neighbours.
    ASSERT_EQ(64, SaveChartHotKey(&r, 0, "CTL-K"));
    // Another program's record under a chart key: its size word is not 64.
    VfmFile* f = VfmOpen("charts.ctl");
    ASSERT_TRUE(f);
    VfmRecord* rec = VfmOpenRecord(f, "CTL-K0", VFM_OPEN_READ);
    ASSERT_NE(VFM_NO_RECORD, rec);
    ChartHotKeyRec bad = r;
    bad.uSize = 60;
    // Written directly, because SaveChartHotKey would set the size word to 64 again. The record is
    // still 64 bytes long; only the word inside it is wrong.
    ASSERT_EQ(64, VfmWrite(rec, &bad, sizeof bad));
    VfmCloseRecord(rec);
    VfmClose(f);

    ChartHotKeyRec back;
    // The lookup itself finds the wrong size and deletes the store, so a mere query can remove the
    // file.
    EXPECT_EQ(0, ChartHotKeyHasAction(&back, "CTL-K")) << "counts as not found";
    EXPECT_FALSE(dir_.Exists("charts.ctl")) << "the damaged store is gone";
    EXPECT_FALSE(dir_.Exists("crash.ctl"));
    EXPECT_EQ(0, ChartHotKeyHasAction(&back, "CTL-L")) << "with every other key";
    // The marker must also be gone after a lookup that found no store at all.
    EXPECT_FALSE(dir_.Exists("crash.ctl"));
}

}  // namespace
