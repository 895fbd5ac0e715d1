// The read-outs: the status box's date, time and value texts and the data tip.
#include <gtest/gtest.h>

#include <float.h>
#include <string.h>

#include "WcStatus.h"
#include "WcTestDays.h"
#include "feed/Feed.h"
#include "support/MemCanvas.h"

using kdtest::MemCanvas;

namespace {


TEST(Readouts, StatusTexts) {
    char sz[32];
    struct D { int y, m, d; const char* want; };
    const D kDates[] = {{2026, 12, 18, "2026/12/18"}, {10000, 1, 1, "0000/00/00"}, {2026, 13, 1, "0000/00/00"},
                        {2026, 1, 32, "0000/00/00"}, {999, 1, 2, " 999/01/02"}};
    for (const D& d : kDates) {
        ChartLibStatusDate(d.y, d.m, d.d, sz);
        EXPECT_STREQ(d.want, sz);
    }
    struct Tm { int h, m, s; const char* want; };
    const Tm kTimes[] = {{9, 30, 0, "09:30:00"}, {24, 0, 0, "24:00:00"}, {25, 0, 0, "??:??:??"},
                         {9, 60, 0, "??:??:??"}, {9, 0, 60, "??:??:??"}};
    for (const Tm& t : kTimes) {
        ChartLibStatusTime(t.h, t.m, t.s, sz);
        EXPECT_STREQ(t.want, sz);
    }
    // A slot of year 10000 reads as no date.
    WcSlot s = {};
    s.nDay = Day(9999, 12, 31) + 1;
    char szTime[16];
    ChartLibSlotDateTime(&s, true, sz, szTime);
    EXPECT_STREQ("0000/00/00", sz);
    EXPECT_STREQ("00:00:00", szTime);
    // No record, or the no-value mark, leaves the value empty; a value is formatted.
    ChartLibStatusValue(nullptr, 0x0200, sz);
    EXPECT_STREQ("", sz);
    float fNone = -FLT_MAX;
    ChartLibStatusValue(&fNone, 0x0200, sz);
    EXPECT_STREQ("", sz);
    float f = 10.5f;
    ChartLibStatusValue(&f, 0x0200, sz);
    EXPECT_STREQ("10.50", sz);
}

TEST(Readouts, TipPlacesItselfInsideTheClip) {
    RECT rc = {0, 0, 400, 300};
    SIZE box = {100, 40};
    POINT p = ChartLibTipPlace(&rc, 50, 50, box);
    EXPECT_EQ(66, p.x);
    EXPECT_EQ(70, p.y);
    // Near the lower right corner it opens up and to the left of the pointer.
    p = ChartLibTipPlace(&rc, 390, 290, box);
    EXPECT_EQ(290, p.x);
    EXPECT_EQ(290 - 40 - 20, p.y);
}

TEST(Readouts, TipRefusesWhatIsNoLiveTip) {
    RECT rc = {0, 0, 400, 300};
    ChartTipRec fake = {};
    fake.uTag = 0x12345678;
    EXPECT_EQ(0, ChartLibTip(&fake, kTipDraw, 0, reinterpret_cast<void*>(UINT_PTR(MAKELONG(10, 10)))));
    // Even a copy with the right tag is no tip the library made.
    INT_PTR h = ChartLibTip(nullptr, kTipCreate, kTipDate | kTipValue, &rc);
    ASSERT_NE(0, h);
    ChartTipRec copy = *reinterpret_cast<ChartTipRec*>(h);
    EXPECT_EQ(0, ChartLibTip(&copy, kTipSetDc, 0, nullptr));
    EXPECT_EQ(0, ChartLibTip(nullptr, kTipDestroy, 0, nullptr));
    EXPECT_NE(0, ChartLibTip(reinterpret_cast<void*>(h), kTipDestroy, 0, nullptr));
    // Destroyed, it is refused without being read.
    EXPECT_EQ(0, ChartLibTip(reinterpret_cast<void*>(h), kTipDraw, 0, nullptr));
}

TEST(Readouts, TipLinesAndBoxFollowThePointer) {
    MemCanvas cv(400, 300, RGB(0, 0, 0));
    RECT rc = {0, 0, 400, 300};
    void* t = reinterpret_cast<void*>(
        ChartLibTip(nullptr, kTipCreate, kTipDate | kTipTime | kTipValue | kTipValue2, &rc));
    ASSERT_NE(nullptr, t);
    ChartTipPane pane = {};
    pane.dTop = 110;
    pane.dRange = 20;
    pane.dRightTop = 50;
    pane.dRightRange = 10;
    pane.bLeft = true;
    pane.nInnerTop = 0;
    pane.nInnerHeight = 200;
    WdAnchor an = {uint32_t(Day(2026, 12, 18)), 0x0A1E0500, 100};   // y 100: the middle
    ASSERT_NE(0, ChartLibTip(t, kTipSetValues, reinterpret_cast<INT_PTR>(&pane), &an));
    char lines[4][48];
    ASSERT_EQ(4, ChartLibTipLines(static_cast<ChartTipRec*>(t), lines));
    EXPECT_STREQ("Date: 26/12/18 ", lines[0]);
    EXPECT_STREQ("Time: 10:30:05 ", lines[1]);
    EXPECT_STREQ("LValue: 100.0000", lines[2]);
    EXPECT_STREQ("RValue: 45.0000", lines[3]);

    HPEN hPen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HBRUSH hBr = CreateSolidBrush(RGB(0, 0, 255));
    SelectObject(cv.Dc(), hPen);
    SelectObject(cv.Dc(), hBr);
    ChartLibTip(t, kTipSetDc, 0, cv.Dc());
    ChartLibTip(t, kTipDraw, 0, reinterpret_cast<void*>(UINT_PTR(MAKELONG(50, 50))));
    const ChartTipRec* r = static_cast<ChartTipRec*>(t);
    RECT first = r->rcBox;
    EXPECT_EQ(66, first.left);
    EXPECT_EQ(70, first.top);
    EXPECT_EQ(RGB(255, 0, 0), cv.At(first.left, first.top));          // the outline
    EXPECT_EQ(RGB(0, 0, 255), cv.At(first.left + 2, first.bottom - 2));  // the inside
    // Moved far away, the old place gets its background back.
    ChartLibTip(t, kTipDraw, 0, reinterpret_cast<void*>(UINT_PTR(MAKELONG(300, 250))));
    EXPECT_EQ(RGB(0, 0, 0), cv.At(first.left, first.top));
    EXPECT_EQ(RGB(0, 0, 0), cv.At(first.left + 2, first.bottom - 2));
    EXPECT_LT(r->rcBox.left, 300);   // opened to the left
    // Restoring the background takes the box away.
    RECT last = r->rcBox;
    SaveDC(cv.Dc());
    ChartLibTip(t, kTipRestore, 0, nullptr);
    RestoreDC(cv.Dc(), -1);
    EXPECT_EQ(RGB(0, 0, 0), cv.At(last.left, last.top));
    ChartLibTip(t, kTipDestroy, 0, nullptr);
    SelectObject(cv.Dc(), GetStockObject(BLACK_PEN));
    SelectObject(cv.Dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(hPen);
    DeleteObject(hBr);
}

TEST(Readouts, DayChartTipLeavesOutTheTime) {
    RECT rc = {0, 0, 100, 100};
    void* t = reinterpret_cast<void*>(ChartLibTip(nullptr, kTipCreate, kTipDate | kTipValue, &rc));
    char lines[4][48];
    EXPECT_EQ(2, ChartLibTipLines(static_cast<ChartTipRec*>(t), lines));
    EXPECT_EQ(0, strncmp(lines[1], "Value: ", 7));
    ChartLibTip(t, kTipDestroy, 0, nullptr);
}

}  // namespace
