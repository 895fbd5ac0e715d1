// The alert tests of one row: a table of rows and quote sequences with the marks, the cells and
// the firings they leave.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "monitor/AlertTriggers.h"

namespace kdtest {
namespace {

// One quote step: the prices and volume handed to RunAlertRow, plus whether a headline comes with
// it. A sequence is a list of these run against the same row.
struct Tick {
    float fLast, fLow, fHigh;
    double dVolume;
    bool bNews;
};

// Starts from DefaultAlertRow and overwrites text cells alone, so the numeric thresholds keep
// their defaults of -1 and 0. That is why the expected texts read "Last >= -1.00" for a typed
// "10": the cell's text decides whether the alert fires, while the first number printed is fLastb.
// strcpy needs strings that fit the row's arrays.
AlertTableRow Row(const char* pszStatus, const char* pszGreater, const char* pszLess, const char* pszVolume,
                  const char* pszHigh, const char* pszLow, const char* pszNews)
{
    AlertTableRow r;
    DefaultAlertRow(&r);
    strcpy(r.szActivated, pszStatus);
    strcpy(r.szSymbol, "IBM");
    strcpy(r.szLastGreater, pszGreater);
    strcpy(r.szLastLess, pszLess);
    strcpy(r.szVolumeGreater, pszVolume);
    strcpy(r.szListNewHigh, pszHigh);
    strcpy(r.szListNewLow, pszLow);
    strcpy(r.szListNews, pszNews);
    return r;
}

// Runs the ticks in order against one row and one mark array, both changed in place. A mark set by
// an early tick is therefore still there for the later ones, and for the next call with the same
// array. The result joins the firings of all ticks in firing order.
std::vector<std::string> Quotes(AlertTableRow* r, uint8_t* pMarks, const std::vector<Tick>& ticks)
{
    std::vector<std::string> out;
    for (const Tick& t : ticks) {
        AlertQuote q = {t.fLast, t.fLow, t.fHigh, t.dVolume, "NYSE"};
        // A fresh input per tick, with bHaveOptions left at its default. The server time of 93000
        // reappears as the number that ends the price and volume texts.
        AlertRunInput in;
        in.bNewsNotice = t.bNews;
        in.nServerTime = 93000;
        std::vector<AlertFiring> f;
        RunAlertRow(r, pMarks, q, in, &f);
        for (const AlertFiring& x : f) out.push_back(x.strText);
    }
    return out;
}

TEST(AlertTriggers, RowsAndQuoteSequences)
{
    struct Case {
        const char* name;
        AlertTableRow row;
        std::vector<Tick> ticks;
        std::vector<std::string> firings;
        int nColumn;   // a column whose mark is checked
        int nMark;
    } kCases[] = {
        {"New High at the high", Row("On", "", "", "", "Yes", "No", "No"),
         {{99.5f, 98, 100, 1000, false}, {100, 98, 100, 1100, false}, {101, 98, 101, 1200, false}},
         {"New High 100.000000 Server Time 93000"}, ALC_NEW_HIGH, ALM_NEW_HIGH},
        {"New Low at the low", Row("On", "", "", "", "No", "Yes", "No"),
         {{99, 98, 100, 1000, false}, {98, 98, 100, 1000, false}},
         {"New Low 98.000000 Server Time 93000"}, ALC_NEW_LOW, ALM_NEW_LOW},
        {"Volume >= non-numeric never fires", Row("On", "", "", "lots", "No", "No", "No"),
         {{99, 98, 100, 5e6, false}}, {}, ALC_VOLUME_GREATER, 0},
        {"Volume >= its own text", Row("On", "", "", "2000", "No", "No", "No"),
         {{99, 98, 100, 1999, false}, {99, 98, 100, 2000, false}, {99, 98, 100, 3000, false}},
         {"Volume >= 2000 Server Time 93000"}, ALC_VOLUME_GREATER, ALM_VOLUME},
        {"Last >= 10 once", Row("On", "10", "", "", "No", "No", "No"),
         {{9.99f, 9, 11, 10, false}, {10, 9, 11, 10, false}, {10.5f, 9, 11, 10, false}},
         {"Last >= -1.00 (10.000000) Server Time 93000"}, ALC_LAST_GREATER, ALM_LAST_GREATER},
        {"Last <= 5", Row("On", "", "5", "", "No", "No", "No"),
         {{6, 4, 7, 10, false}, {5, 4, 7, 10, false}},
         {"Last <= 0.00 (5.000000) Server Time 93000"}, ALC_LAST_LESS, ALM_LAST_LESS},
        {"five in one run, in order", Row("On", "10", "20", "100", "Yes", "Yes", "No"),
         {{15, 15, 15, 500, false}},
         {"New High 15.000000 Server Time 93000", "New Low 15.000000 Server Time 93000",
          "Volume >= 100 Server Time 93000", "Last >= -1.00 (15.000000) Server Time 93000",
          "Last <= 0.00 (15.000000) Server Time 93000"},
         ALC_NEW_LOW, ALM_NEW_LOW},
        {"Off: news only, on every headline", Row("Off", "10", "", "", "Yes", "No", "Yes"),
         {{15, 9, 15, 500, true}, {16, 9, 16, 600, false}, {16, 9, 16, 600, true}},
         {"News -update", "News -update"}, ALC_NEWS, ALM_NEWS},
        {"a zero last never fires", Row("On", "10", "20", "1", "Yes", "Yes", "Yes"),
         {{0, 0, 0, 10, false}}, {}, ALC_LAST_LESS, 0},
    };
    // Taken by non-const reference because the run writes into the case's row.
    for (Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Zeroed marks mean that the columns start armed. Traced for "Last >= 10 once": 9.99 is
        // below, 10 meets the threshold and sets the mark, 10.5 is held back by that mark, so one
        // text comes out.
        uint8_t marks[ALC_COUNT] = {};
        EXPECT_EQ(c.firings, Quotes(&c.row, marks, c.ticks));
        // Read after the last tick. In the zero-price case 0 would satisfy Last <= 20 and equals
        // both the low and the high, so a clear mark shows that a zero last is kept out of the
        // comparisons.
        EXPECT_EQ(c.nMark, marks[c.nColumn]);
    }
}

TEST(AlertTriggers, MarketCellsRefreshAndAClearedMarkRearms)
{
    AlertTableRow r = Row("On", "10", "", "", "Yes", "No", "No");
    uint8_t marks[ALC_COUNT] = {};
    // 10 is both the day's high and the Last >= threshold, so two alerts fire from one quote; New
    // Low is "No" in this row.
    EXPECT_EQ(2u, Quotes(&r, marks, {{10, 9, 10, 1234567, false}}).size()) << "New High and Last >=";
    EXPECT_STREQ("NYSE", r.szExch);
    EXPECT_STREQ("1,234,567", r.szVolume);
    EXPECT_FLOAT_EQ(10, r.fhigh);
    EXPECT_FLOAT_EQ(9, r.flow);
    EXPECT_STREQ("Activated", r.szListNewHigh);
    // Firing does not copy the typed 10 into fLastb.
    EXPECT_FLOAT_EQ(-1.0f, r.fLastb);
    // 10.2 is at the high and above 10, yet both marks are set and nothing fires.
    EXPECT_TRUE(Quotes(&r, marks, {{10.2f, 9, 10.2f, 1234567, false}}).empty()) << "disarmed";
    marks[ALC_LAST_GREATER] = 0; // the cell edited or double-clicked
    // Just the Last >= mark was cleared: 10.3 also equals the high, but New High stays held by its
    // own mark.
    EXPECT_EQ((std::vector<std::string>{"Last >= -1.00 (10.300000) Server Time 93000"}),
              Quotes(&r, marks, {{10.3f, 9, 10.3f, 1234567, false}}));
    // A thresholds filled from the fill offsets prints its number once.
    r.fLastb = 10.25f;
    marks[ALC_LAST_GREATER] = 0;
    EXPECT_EQ((std::vector<std::string>{"Last >= 10.25 (10.400000) Server Time 93000"}),
              Quotes(&r, marks, {{10.4f, 9, 10.4f, 1234567, false}}));
    // No options record: the market cells only.
    marks[ALC_LAST_GREATER] = 0;
    // 11 equals the high and exceeds the threshold, whose mark is clear, so it is bHaveOptions =
    // false that keeps the list empty. The exchange cell still changes and the call still returns
    // true.
    AlertQuote q = {11, 9, 11, 10, "ARCA"};
    AlertRunInput in;
    in.bHaveOptions = false;
    std::vector<AlertFiring> f;
    EXPECT_TRUE(RunAlertRow(&r, marks, q, in, &f));
    EXPECT_TRUE(f.empty());
    EXPECT_STREQ("ARCA", r.szExch);
}

TEST(AlertTriggers, DefaultRow)
{
    AlertTableRow r;
    // Non-zero bytes first, so that a field DefaultAlertRow leaves unwritten fails the checks
    // below instead of passing as zero.
    memset(&r, 0x5A, sizeof r);
    DefaultAlertRow(&r);
    EXPECT_STREQ("On", r.szActivated);
    EXPECT_STREQ("No", r.szListNews);
    EXPECT_FLOAT_EQ(-1.0f, r.fLastb);
    EXPECT_FLOAT_EQ(-1.0f, r.fvolumeb);
    EXPECT_FLOAT_EQ(0.0f, r.flasts);
    EXPECT_STREQ("", r.cFormula);
}

} // namespace
} // namespace kdtest
