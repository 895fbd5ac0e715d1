// Basket histories built from component histories in real history files of a throw-away
// installation, read back through the history loader: classic and ratio baskets, a late
// component, weekends and a holiday, a start date of today, the calendar's range guard and the
// stored information record.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "charts/Basket.h"
#include "charts/BasketSeries.h"
#include "charts/HistoryFeedHost.h"
#include "charts/HistoryFiles.h"
#include "feed/Feed.h"
#include "toolkit/MsgBox.h"
#include "toolkit/VfmPack.h"
#include "support/WinTest.h"

namespace {

// Day numbers are consecutive, so kStart to kFriday is 739991 - 739980 = 11 days apart and covers
// ten weekdays, nine of them with component bars because kHoliday is left out.
const int32_t kFriday = 739991;   // 2026-01-09
const int32_t kStart = 739980;    // Monday 2025-12-29
const int32_t kHoliday = 739982;  // Wednesday 2025-12-31: no bar of its own

int Quiet(const void*, int) { return 1; }
// Fixes the current day through g_pfnTodayDayNumber, so bar counts and the start-date check do not
// depend on the clock.
int Today() { return kFriday; }

std::vector<uint8_t> Info(uint32_t uFormat)
{
    HistoryInfoRec info = {};
    info.wLength = 220;
    info.uFormat = uFormat;
    std::vector<uint8_t> out(512);
    // VfmPackRecord returns the packed length; cutting the 512-byte buffer to it leaves only the
    // bytes that were written.
    out.resize((size_t)VfmPackRecord(out.data(), &info, kHistoryInfoLayout));
    return out;
}

// Weekday bars closing at fClose from nFrom to today, without the holiday.
void PutDaily(const char* pszSymbol, float fClose, int32_t nFrom = kStart, uint32_t uFormat = 6)
{
    std::string name = std::string(pszSymbol) + ".US1";
    std::vector<VfmBar> bars;
    // A later nFrom gives a shorter series: from 739987, Monday 2026-01-05, there are five bars
    // instead of nine.
    for (int32_t d = nFrom; d <= kFriday; d++)
        if (DayNumberWeekday(d) != 0 && DayNumberWeekday(d) != 6 && d != kHoliday)
            bars.push_back(VfmBar{(uint32_t)d, 0, fClose, fClose, fClose, fClose, 100, 0});
    VfmFile* f = OpenHistoryDb(name.c_str());
    ASSERT_NE(nullptr, f);
    ASSERT_EQ(0, VfmCreateSeries(f, name.c_str(), Info(uFormat).data()));
    VfmAppendBars(f, name.c_str(), bars.data(), (int)bars.size());
}

BasketEntry Entry(const char* psz, float fQuantity)
{
    BasketEntry e;
    memset(&e, 0, sizeof e);
    e.cInUse = 1;
    e.fQuantity = fQuantity;
    snprintf(e.szSymbol, sizeof e.szSymbol, "%s", psz);
    return e;
}

class BasketHistoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The installation directory comes first because the component files written at the end of
        // SetUp must land in it.
        dir_.reset(new kdtest::InstallDir());
        CspShutdown();
        SetFeedHost(&host_);
        CspInit(Quiet);
        g_bMuteRegistration = true;
        g_pfnTodayDayNumber = Today;
        g_bStressMode = true;  // boxes are logged, not shown
        InitBaskets();
        PutDaily("AAA", 10);
        PutDaily("BBB", 20);
        PutDaily("LATE", 7, 739987);
        PutDaily("XXX", 30);
        PutDaily("YYY", 15);
        PutDaily("FMT", 1, kStart, 768);
    }
    void TearDown() override
    {
        FreeBaskets();
        // The history files are closed before dir_ is reset, since the directory that holds them
        // goes with it.
        CloseHistoryDbs();
        CspShutdown();
        // The feed keeps a pointer to host_, a member of this fixture, so it is cleared before the
        // fixture is destroyed.
        SetFeedHost(nullptr);
        g_bMuteRegistration = false;
        g_bStressMode = false;
        dir_.reset();
    }
    // Builds a basket and reads its history back.
    std::vector<VfmBar> Build(const char* pszName, int nType, float fConstant, std::vector<BasketEntry> entries,
                              HistoryInfoRec* pInfo = nullptr, int32_t nStart = kStart)
    {
        // AddBasketEntry takes no index and works on the current basket, which NewBasket has just
        // made this one; nothing between may select another.
        int i = NewBasket(pszName);
        BasketAt(i)->cType = (uint8_t)nType;
        BasketAt(i)->fConstant = fConstant;
        BasketAt(i)->nStartDay = nStart;
        for (const BasketEntry& e : entries) AddBasketEntry(e);
        EXPECT_EQ(0, BuildBasketHistory(i)) << pszName;
        HistoryInfoRec info;
        VfmBar* p = LoadHistorySeries((std::string("#") + pszName + ".BB0").c_str(), &info, 0);
        std::vector<VfmBar> v;
        // Bars count from 1 because element 0 is not a bar; a null series yields an empty vector.
        for (uint32_t k = 1; p && k <= VfmBarsHeld(p); k++) v.push_back(p[k]);
        VfmFreeSeries(p);
        if (pInfo) *pInfo = info;
        return v;
    }
    std::unique_ptr<kdtest::InstallDir> dir_;
    CHistoryFeedHost host_;
};

TEST_F(BasketHistoryTest, ComponentsCombineOnEveryWeekday)
{
    HistoryInfoRec info;
    // Classic type 0 sums quantity times close and adds the constant: 100 x 10 + 50 x 20 + 5 =
    // 2005. The sum is not divided by the quantities.
    std::vector<VfmBar> v = Build("CL", 0, 5, {Entry("AAA", 100), Entry("BBB", 50)}, &info);
    ASSERT_EQ(10u, v.size()) << "two weeks of weekdays, the holiday included";
    for (const VfmBar& b : v) {
        EXPECT_NE(0, DayNumberWeekday((int32_t)b.uDate));
        EXPECT_NE(6, DayNumberWeekday((int32_t)b.uDate));
        EXPECT_FLOAT_EQ(2005, b.fClose) << b.uDate;
        EXPECT_EQ(b.fClose, b.fOpen);
        EXPECT_EQ(0, b.fVolume);
    }
    // Neither component has a bar on the holiday, yet the basket does, at the same 2005, so the
    // previous closes are carried into it.
    EXPECT_EQ((uint32_t)kHoliday, v[2].uDate);
    EXPECT_EQ(0, info.wKind);
    EXPECT_EQ(220, info.wLength);
    EXPECT_EQ(6u, info.uFormat);
    EXPECT_STREQ("CL", info.szSymbol);
    EXPECT_EQ(150.0f, BasketAt(BasketIndex("CL"))->fQuantitySum);

    // A ratio basket divides the first component by the second, 30 / 15 = 2. The third entry, 5 of
    // AAA, must leave that value unchanged.
    v = Build("RT", 1, 0, {Entry("XXX", 1), Entry("YYY", 1), Entry("AAA", 5)});
    ASSERT_FALSE(v.empty());
    for (const VfmBar& b : v) EXPECT_FLOAT_EQ(2.0f, b.fClose);

    v = Build("LT", 0, 0, {Entry("LATE", 1)});
    ASSERT_EQ(10u, v.size());
    EXPECT_FLOAT_EQ(7, v[0].fClose) << "the first close carried back";

    // AAA is stored with format 6 and FMT with 768; when components disagree the basket gets 2048
    // instead of either one.
    Build("MX", 0, 0, {Entry("AAA", 1), Entry("FMT", 1)}, &info);
    EXPECT_EQ(2048u, info.uFormat) << "mixed formats";
    // A component without history takes no part.
    v = Build("NH", 0, 0, {Entry("NOHIST", 3), Entry("BBB", 1)});
    ASSERT_FALSE(v.empty());
    EXPECT_FLOAT_EQ(20, v.back().fClose);
}

TEST_F(BasketHistoryTest, AStartOfTodayBuildsAYearAndLongRangesAreCut)
{
    // A start equal to today leaves no range to build, so the builder logs the message and moves
    // the start back 365 days, to 739626.
    std::vector<VfmBar> v = Build("TD", 0, 0, {Entry("AAA", 1)}, nullptr, kFriday);
    EXPECT_NE(std::string::npos,
              dir_->ReadEventLogs().find("Message Box(Basket End Date before Start Date.):Date Sequence Error"));
    EXPECT_EQ(kFriday - 365, BasketAt(BasketIndex("TD"))->nStartDay);
    // AAA has bars only from kStart, so over 250 bars means its first close fills the earlier
    // weekdays too; the full range holds 262.
    EXPECT_GT(v.size(), 250u);
    EXPECT_LE((uint32_t)(kFriday - 365), v.front().uDate);

    BasketCalendar cal = {};
    // One day beyond the 32,000-day limit, so the calendar must start no earlier than 739991 - 500
    // = 739491.
    cal.nStartDay = kFriday - 32001;
    cal.nEndDay = kFriday;
    cal.cMode = 1;
    ASSERT_EQ(1, BuildBasketCalendar(&cal));
    EXPECT_LE(kFriday - 500, (int32_t)cal.pDays[1].uDate) << "more than 32,000 days: the last 500";
    FreeBasketCalendar(&cal);
}

} // namespace
