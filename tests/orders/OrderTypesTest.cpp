// The order type tables (two name tables, one numbering), the order form mapping, the display
// modes, the one-tick steps, the price display code of an order, the price text parser and the
// symbol qualifier strip.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "defaults/TradeDefaults.h"
#include "feed/Feed.h"
#include "level2/OrderTypes.h"
#include "orders/OrdersFixture.h"
#include "orders/TradeRecords.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

namespace {

// The index is the code OrderTypeCode must return: "Stop-Lmt" stands at 7 and must give 7. A name
// inserted in the middle shifts the expected number of every later one, and a name added at the
// end needs the loop bound 35 raised.
const char* const kNumbered[] = {
    nullptr, "LMT", "MKT", "LOO", "LOC", "MOC", "MOO", "Stop-Lmt", "Stop-Mkt", "Trail-Stop",
    "NDirect+", "LMT-Book", "LMT-INV", "Peg-Mkt", "Peg-Best", "Peg-Last", "Peg-Mid", "Peg-Prime",
    "Disc-Lmt", "XPress", "Hunt-Lmt", "Hunt-Mkt", "VWAP-Lmt", "TWAP-Lmt", "InLine-Lmt",
    "EOD-Cross-Lmt", "EOD-Cross-Mkt", "PreOpen-Cross-Mkt", "E-Stop-Lmt", "E-Stop-Mkt",
    "E-Trail-Stop", "Peg-Win", "RESERVE", "Iceberg", "MPM-Mkt", "MPM-Lmt",
};

struct FormCase {
    const char* pszName;
    int nOrderType;     // -1: unknown, the form unchanged
    uint8_t bTypeFlags;
    uint8_t bPegFlags;
};

const FormCase kFormCases[] = {
    {"Limit", 2, 0, 0}, {"LMT", 2, 0, 0}, {"Peg-Mkt", 2, 0, 0x01}, {"Peg-Best", 2, 0, 0x02},
    {"Peg-Last", 2, 0, 0x04}, {"Peg-Mid", 2, 0, 0x08}, {"Peg-Prime", 2, 0, 0x10},
    {"Peg-Win", 22, 0, 0x20}, {"Disc-Lmt", 2, 0, 0}, {"LMT-INV", 6, 0, 0},
    {"MOO", 1, 0x04, 0}, {"MOC", 1, 0x08, 0}, {"LOO", 2, 0x04, 0}, {"LOC", 2, 0x08, 0},
    {"Lmt-Book", 2, 0x10, 0}, {"NDirect+", 2, 0x40, 0}, {"Mkt-Stop", 3, 0, 0},
    {"Limit-Stop", 4, 0, 0}, {"Mkt-Trail", 5, 0, 0}, {"XPress", 10, 0, 0}, {"Hunt-Lmt", 11, 0, 0},
    {"Hunt-Mkt", 12, 0, 0}, {"VWAP-Lmt", 13, 0, 0}, {"TWAP-Lmt", 14, 0, 0},
    {"InLine-Lmt", 15, 0, 0}, {"EOD-Cross-Lmt", 16, 0, 0}, {"EOD-Cross-Mkt", 17, 0, 0},
    {"PreOpen-Cross-Mkt", 18, 0, 0}, {"Limit-E-Stop", 19, 0, 0}, {"Mkt-E-Stop", 20, 0, 0},
    {"Mkt-E-Trail", 21, 0, 0}, {"MPM-Mkt", 1, 0, 0x40}, {"MPM-Lmt", 2, 0, 0x40}, {"MKT", 1, 0, 0},
    // The numbering's spellings are not this table's.
    {"LMT-Book", -1, 0, 0}, {"Stop-Mkt", -1, 0, 0}, {"Trail-Stop", -1, 0, 0}, {"lmt", -1, 0, 0},
};

// Copies the float's bits, not a converted value. The setting is program-wide and outlives a test,
// so the tests that change it end by writing 0.
void SetDefaultIncrement(float f) { memcpy(&Level2TradeDefaults.Flat.n480, &f, sizeof f); }

} // namespace

TEST(OrderTypes, NumberingAndPriceKinds)
{
    for (int n = 1; n <= 35; ++n) {
        SCOPED_TRACE(kNumbered[n]);
        EXPECT_EQ(n, OrderTypeCode(kNumbered[n]));
    }
    EXPECT_EQ(1, OrderTypeCode("Limit"));
    EXPECT_EQ(-1, OrderTypeCode(nullptr));
    EXPECT_EQ(-1, OrderTypeCode(""));
    EXPECT_EQ(-1, OrderTypeCode("Lmt-Book"));
    EXPECT_EQ(-1, OrderTypeCode("LMT "));
    for (int n = 0; n <= 36; ++n) {
        // 0 and 36 lie just outside the numbering and must give 0. For example 16 ("Peg-Mid")
        // falls in 10 to 17 and gives 2, while 18 ("Disc-Lmt") sits between 17 and 19 and gives 0.
        int k = (n == 1 || (n >= 10 && n <= 17) || n == 19 || n == 32 || n == 35) ? 2 : (n == 2 || n == 34) ? 1 : 0;
        EXPECT_EQ(k, OrderTypePriceKind(n)) << n;
    }
}

TEST(OrderTypes, MarketStopDiscAndPegNames)
{
    const char* const kPriced[] = {
        "LMT", "LMT-INV", "NDirect+", "LMT-Book", "Peg-Mkt", "Peg-Last", "Peg-Mid", "Peg-Prime",
        "Peg-Best", "Disc-Lmt", "Stop-Lmt", "LOO", "LOC", "XPress", "Hunt-Lmt", "VWAP-Lmt",
        "TWAP-Lmt", "InLine-Lmt", "EOD-Cross-Lmt", "E-Stop-Lmt", "Peg-Win", "MPM-Lmt", "RESERVE"};
    for (const char* p : kPriced)
        EXPECT_FALSE(IsMarketOrderType(p)) << p;
    // Names outside the priced list count as market, so an unknown spelling such as "lmt", an
    // empty text and null give true as well.
    for (const char* p : {"Limit", "Iceberg", "MOO", "MOC", "MKT", "", "lmt"})
        EXPECT_TRUE(IsMarketOrderType(p)) << p;
    EXPECT_TRUE(IsMarketOrderType(nullptr));
    for (const char* p : {"Stop-Lmt", "Stop-Mkt", "Trail-Stop", "E-Stop-Lmt", "E-Stop-Mkt", "E-Trail-Stop"})
        EXPECT_TRUE(IsStopOrderType(p)) << p;
    for (const char* p : {"Mkt-Stop", "LMT", "E-Trail", ""})
        EXPECT_FALSE(IsStopOrderType(p)) << p;
    EXPECT_TRUE(IsDiscOrderType("Disc-Lmt"));
    EXPECT_FALSE(IsDiscOrderType("Disc-Lmt "));
    // Peg types go by their prefix, case included, so even a bare "Peg-" passes; the disc and stop
    // checks above want the whole name.
    EXPECT_TRUE(IsPegOrderType("Peg-"));
    EXPECT_TRUE(IsPegOrderType("Peg-Anything"));
    EXPECT_FALSE(IsPegOrderType("peg-Mid"));
    EXPECT_FALSE(IsPegOrderType(nullptr));
}

TEST(OrderTypes, FormMappingOrsItsFlagsIn)
{
    for (const FormCase& c : kFormCases) {
        SCOPED_TRACE(c.pszName);
        tdOrderFormRec f = {};
        // The presets are values no case produces, so an overwritten field shows. "Lmt-Book" must
        // end with type flags 0x11 (0x01 | 0x10) and "MPM-Mkt" with peg flags 0xC0 (0x80 | 0x40).
        f.bOrderType = 99;
        f.bTypeFlags = 0x01;
        f.bPegFlags = 0x80;
        tdOrderFormRec* p = SetOrderFormType(c.pszName, &f);
        // Null is the sign of an unknown name, and the form must still hold all three presets.
        if (c.nOrderType < 0) {
            EXPECT_EQ(nullptr, p);
            EXPECT_EQ(99, f.bOrderType);
            EXPECT_EQ(0x01, f.bTypeFlags);
            EXPECT_EQ(0x80, f.bPegFlags);
            continue;
        }
        EXPECT_EQ(&f, p);
        EXPECT_EQ(c.nOrderType, f.bOrderType);
        EXPECT_EQ(0x01 | c.bTypeFlags, f.bTypeFlags);
        EXPECT_EQ(0x80 | c.bPegFlags, f.bPegFlags);
    }
    EXPECT_EQ(nullptr, SetOrderFormType(nullptr, nullptr));
}

TEST(OrderTypes, DisplayModes)
{
    struct { const char* mode; const char* label; int state; } cases[] = {
        {"Standard", "Disp Diff", DISPLAY_FIELD_DISABLED}, {"Invisible", nullptr, DISPLAY_FIELD_DISABLED},
        {"Fixed", "DispPrice", DISPLAY_FIELD_ENABLED}, {"Mid", "Disp Diff", DISPLAY_FIELD_ENABLED},
        {"Market", "Disp Diff", DISPLAY_FIELD_ENABLED}, {"Prime", "Disp Diff", DISPLAY_FIELD_ENABLED},
        {"Best", "Disp Diff", DISPLAY_FIELD_ENABLED}, {"Other", nullptr, DISPLAY_FIELD_UNCHANGED},
    };
    for (auto& c : cases) {
        // Each mode must overwrite this 99, even "Other", which reports DISPLAY_FIELD_UNCHANGED
        // instead of leaving the variable alone.
        int n = 99;
        const char* p = DisplayModeLabel(c.mode, &n);
        EXPECT_EQ(c.state, n) << c.mode;
        EXPECT_EQ(std::string(c.label ? c.label : "(null)"), std::string(p ? p : "(null)")) << c.mode;
    }
}

TEST(OrderTypes, OneCentStepDownToZeroIsRefusedUnlessAllowed)
{
    // The symbol table is shared by the whole program, and a test may run alone or after others,
    // so whichever needs it first creates it.
    if (!QBuf) {
        ASSERT_EQ(0, InitSymbolTable());
    }
    int n = AddSymbol("TWODEC", 0);
    ASSERT_TRUE(IsSymbolIndex(n));
    strcpy(QBuf[n].szSymbol, "TWODEC");
    QBuf[n].uiFormat = 0x200;
    SetDefaultIncrement(0.01f);
    double d = 0.01;
    // One tick down from 0.01 reaches zero, which false refuses, leaving the price as it was. With
    // true the result must be zero itself: 0.01 minus the float 0.01f leaves about 2.2e-10, which
    // EXPECT_DOUBLE_EQ would reject.
    PriceStepDown(&d, n, false);
    EXPECT_DOUBLE_EQ(0.01, d);
    PriceStepDown(&d, n, true);
    EXPECT_DOUBLE_EQ(0, d);
    d = 1.25;
    PriceStepUp(&d, n);
    EXPECT_NEAR(1.26, d, 1e-6);
    PriceStepDown(&d, n, false);
    EXPECT_NEAR(1.25, d, 1e-6);
    // Nothing has set the increment: no step.
    SetDefaultIncrement(0);
    PriceStepUp(&d, n);
    EXPECT_NEAR(1.25, d, 1e-6);
}

TEST(OrderTypes, PriceDisplayCodeOfAnOrder)
{
    // The fraction code's low four bits become the tick's power of two.
    EXPECT_EQ(0x13, OrderPriceFormatCode(24, 1.0 / 8));
    EXPECT_EQ(0x11, OrderPriceFormatCode(24, 0.5));
    EXPECT_EQ(0x17, OrderPriceFormatCode(24, 1.0 / 128));
    EXPECT_EQ(0x18, OrderPriceFormatCode(0x8018, 1.0 / 256));
    EXPECT_EQ(0x14, OrderPriceFormatCode(0x8018, 1.0 / 16));
    // No tick, or one that is no power of two in range: the code stands (0x8000 cleared).
    EXPECT_EQ(24, OrderPriceFormatCode(24, 0));
    EXPECT_EQ(24, OrderPriceFormatCode(0x8018, 0.3));
    // 1/512 is 2^-9 and 1.0 is 2^0, just outside the powers 1 to 8, so 24 comes back unchanged.
    EXPECT_EQ(24, OrderPriceFormatCode(24, 1.0 / 512));
    EXPECT_EQ(24, OrderPriceFormatCode(24, 1.0));
    // Decimal codes keep their bits.
    EXPECT_EQ(0x200, OrderPriceFormatCode(0x8200, 1.0 / 8));
    EXPECT_EQ(0, OrderPriceFormat(-1));
}

TEST(OrderTypes, PriceTextParts)
{
    // The fraction counts ten-millionths: 0.0625 gives 625000. Digits past the seventh are cut,
    // not rounded. The minus sign goes on the whole part, but 0 cannot carry it, so "-0.25" puts
    // it on the fraction while "-1.5" gives -1 and +5000000.
    struct { const char* text; int32_t whole; int32_t fraction; } cases[] = {
        {"12.5", 12, 5000000}, {"3.0625", 3, 625000}, {"-0.25", 0, -2500000}, {"7", 7, 0},
        {"  42.10  ", 42, 1000000}, {"1.123456789", 1, 1234567}, {"0.0000001", 0, 1}, {"", 0, 0},
        {"-1.5", -1, 5000000},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        tdOrderFormRec f = {};
        EXPECT_EQ(c.fraction, ParsePriceText(c.text, &f));
        EXPECT_EQ(c.whole, f.anTailInt[0]);
        EXPECT_EQ(c.fraction, f.anTailInt[1]);
    }
    // A text longer than the copy keeps its first 39 characters.
    std::string longText = "5." + std::string(60, '9');
    int32_t w = 0, fr = 0;
    // Of the 60 nines 37 survive the copy and seven count. Rounding would carry the whole part to
    // 6.
    ParsePriceParts(longText.c_str(), &w, &fr);
    EXPECT_EQ(5, w);
    EXPECT_EQ(9999999, fr);
}

TEST(OrderTypes, QualifiersCharactersAndOffsets)
{
    // A qualifier is a dot and one letter, ended by another dot or the end of the text. So
    // "IBM.NY" stays whole, "IBM.N.X" loses its middle and "BRK.N.N" loses both. The letter
    // matters too: "A.B" keeps its ".B".
    struct { const char* in; const char* out; } cases[] = {
        {"IBM.N", "IBM"}, {"IBM.m", "IBM"}, {"IBM.N.X", "IBM.X"}, {"IBM.NY", "IBM.NY"},
        {"BRK.N.N", "BRK"}, {"A.B", "A.B"}, {"", ""}, {".N", ""},
    };
    for (auto& c : cases) {
        char sz[32];
        strcpy(sz, c.in);
        EXPECT_STREQ(c.out, StripSymbolQualifier(sz)) << c.in;
    }
    char sz[32] = "1,234,5";
    EXPECT_STREQ("12345", RemoveCharFromText(sz, ','));
    // The call above edited the buffer in place, so the commas are already gone; character 0 must
    // remove nothing.
    EXPECT_STREQ("12345", RemoveCharFromText(sz, 0));
    bool bNeg = false;
    // The result is 20 plus the size of the offset, and the sign leaves through the flag. An
    // offset of 0 stays 0 without the 20.
    EXPECT_NEAR(20.05, EncodeOrderOffset(0.05, &bNeg), 1e-9);
    EXPECT_FALSE(bNeg);
    EXPECT_NEAR(20.05, EncodeOrderOffset(-0.05, &bNeg), 1e-9);
    EXPECT_TRUE(bNeg);
    EXPECT_EQ(0, EncodeOrderOffset(0, &bNeg));
    EXPECT_STREQ("Price contains an invalid character.", PriceErrorText(1));
    EXPECT_STREQ("Fractional Prices not supported for this symbol.", PriceErrorText(2));
    EXPECT_STREQ("Decimal Prices not supported for this symbol.", PriceErrorText(3));
    EXPECT_STREQ("", PriceErrorText(9));
    // Code 0 means no error. No timer answers boxes in this test, so a box here would wait for a
    // click and stall the run.
    EXPECT_TRUE(ReportPriceError(nullptr, 0));
}

TEST(OrderTypes, AWindowsIncrementComesFromItsSymbolAndLeavesTheProgramsAlone)
{
    if (!QBuf) {
        ASSERT_EQ(0, InitSymbolTable());
    }
    int n = AddSymbol("INCR", 0);
    ASSERT_TRUE(IsSymbolIndex(n));
    strcpy(QBuf[n].szSymbol, "INCR");
    // Must differ from the 0.01 expected for the window, or a copied or overwritten default would
    // go unnoticed.
    SetDefaultIncrement(0.05f);
    TradeDefaults w;
    UpdatePriceIncrement(&w, n);
    float f = 0, g = 0;
    memcpy(&f, &w.Flat.n480, sizeof f);
    memcpy(&g, &Level2TradeDefaults.Flat.n480, sizeof g);
    EXPECT_FLOAT_EQ(0.01f, f); // no market defaults: the decimal increment's fall-back
    EXPECT_FLOAT_EQ(0.05f, g);
    SetDefaultIncrement(0);
}

namespace {

std::vector<std::string> s_shown; // "line 1/line 2" of each box, in order

// Passes over windows that are hidden, disabled (such as the owner beneath a modal box) or without
// an OK button. TRUE on every path keeps the enumeration going.
BOOL CALLBACK AnswerBox(HWND hWnd, LPARAM)
{
    if (!IsWindowVisible(hWnd) || !IsWindowEnabled(hWnd) || !GetDlgItem(hWnd, IDOK))
        return TRUE;
    char a[256] = "", b[256] = "";
    GetDlgItemTextA(hWnd, IDC_SYSMSG_LINE1, a, sizeof a);
    GetDlgItemTextA(hWnd, IDC_SYSMSG_LINE2, b, sizeof b);
    s_shown.push_back(std::string(a) + "/" + b);
    // Windows delivers WM_TIMER only when no posted message waits, so this OK is handled before
    // the next tick could record the box twice.
    PostMessageA(hWnd, WM_COMMAND, IDOK, 0);
    return TRUE;
}

// While a report call waits on its box, the box's own message loop dispatches this timer on the
// same thread, so this thread's windows are the ones to search.
VOID CALLBACK WatchBoxes(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), AnswerBox, 0); }

} // namespace

class OrderTypesBoxTest : public kdtest::OrdersTest {};

TEST_F(OrderTypesBoxTest, PriceErrorsAndTheAccountRefusalShowTheirTwoLines)
{
    g_Host.hInstance = GetModuleHandleA(nullptr);
    vwInitViews(GetModuleHandleA(nullptr));
    s_shown.clear();
    // Has to start before the first report, because each call below blocks until a tick presses
    // OK.
    UINT_PTR t = SetTimer(nullptr, 0, 40, WatchBoxes);
    EXPECT_FALSE(ReportPriceError(nullptr, 1));
    EXPECT_FALSE(ReportPriceError(nullptr, 2));
    EXPECT_FALSE(ReportPriceError(nullptr, 3));
    // 7 has no text, yet the box still comes and the result is false; its first line is empty,
    // hence the entry in want that begins with a slash.
    EXPECT_FALSE(ReportPriceError(nullptr, 7));
    EXPECT_EQ(1, CheckTradeAccountLogin(nullptr, "ACC7"));
    EXPECT_EQ(1, CheckTradeAccountLogin(nullptr, ""));
    KillTimer(nullptr, t);
    std::vector<std::string> want = {
        "Price contains an invalid character./Please correct and resubmit order.",
        "Fractional Prices not supported for this symbol./Please correct and resubmit order.",
        "Decimal Prices not supported for this symbol./Please correct and resubmit order.",
        "/Please correct and resubmit order.",
        "Not logged in to selected account [ACC7]./Please log in!",
        "No Account Given/Cannot place this trade without account.",
    };
    EXPECT_EQ(want, s_shown);
    EXPECT_TRUE(kdtest::Logged("Not logged in to selected account [ACC7]."));
    EXPECT_TRUE(kdtest::Logged("Cannot place this trade without account."));
}
