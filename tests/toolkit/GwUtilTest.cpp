// The utilities module against its documented examples and edge cases, as tables of cases.
#include <gtest/gtest.h>

#include <math.h>
#include <stdlib.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "toolkit/GwTrade.h"
#include "toolkit/GwUtil.h"
#include "toolkit/FileReplace.h"

#include <windows.h>

namespace {

struct TextCase {
    const char* pszIn;
    const char* pszOut;
};

TEST(GwUtilText, TrimSpacesBlanksOnly) {
    const TextCase k[] = {{"  ab c  ", "ab c"}, {"    ", ""}, {"", ""}, {"\tx ", "\tx"}, {"x", "x"}};
    for (const auto& c : k) {
        char sz[32];
        strcpy(sz, c.pszIn);
        EXPECT_EQ((int)strlen(c.pszOut), TrimSpaces(sz)) << c.pszIn;
        EXPECT_STREQ(c.pszOut, sz) << c.pszIn;
    }
}

TEST(GwUtilText, TrimTrailingCharKeepsTheFirst) {
    const TextCase k[] = {{"xxx", "x"}, {"abxx", "ab"}, {"x", "x"}, {"", ""}, {"axb", "axb"}};
    for (const auto& c : k) {
        char sz[32];
        strcpy(sz, c.pszIn);
        EXPECT_STREQ(c.pszOut, TrimTrailingChar(sz, 'x')) << c.pszIn;
    }
    EXPECT_EQ(nullptr, TrimTrailingChar(nullptr, 'x'));
}

TEST(GwUtilText, CopiesCasesAndCuts) {
    char* p = TrimCopy("  a b  ");
    EXPECT_STREQ("a b", p);
    free(p);
    char sz[40] = " a b  c ";
    RemoveSpaces(sz);
    EXPECT_STREQ("abc", sz);
    strcpy(sz, "AbZ[1]a@");
    EXPECT_STREQ("abz[1]a@", LowerCaseAscii(sz));
    EXPECT_EQ(nullptr, LowerCaseAscii(nullptr));
    strcpy(sz, "ABCDEFGHIJKLMNOPQRST");  // 20 characters
    EXPECT_STREQ("ABCDEFGHIJKLMNOPQRS", TruncateSymbol(sz));
    strcpy(sz, "ABCDEFGHIJKLMNOPQRS");   // 19 stay
    EXPECT_STREQ("ABCDEFGHIJKLMNOPQRS", TruncateSymbol(sz));
}

TEST(GwUtilText, SplitTokenTakesItemsOffTheFront) {
    char szBuf[32] = "A,B";
    char szTok[16] = "junk";
    EXPECT_EQ(0, SplitToken(szBuf, szTok, ','));
    EXPECT_STREQ("A", szTok);
    EXPECT_STREQ("B", szBuf);
    strcpy(szTok, "junk");
    EXPECT_EQ(-1, SplitToken(szBuf, szTok, ','));
    EXPECT_STREQ("", szTok);
    EXPECT_STREQ("B", szBuf);
    // A line feed before the separator ends the token early and goes with it.
    strcpy(szBuf, "ab\ncd,ef");
    EXPECT_EQ(0, SplitToken(szBuf, szTok, ','));
    EXPECT_STREQ("ab", szTok);
    EXPECT_STREQ("cd,ef", szBuf);
    // An item longer than the token is cut but removed whole.
    strcpy(szBuf, "abcdefgh,z");
    EXPECT_EQ(0, SplitToken(szBuf, szTok, ',', 4));
    EXPECT_STREQ("abc", szTok);
    EXPECT_STREQ("z", szBuf);
}

TEST(GwUtilNumbers, ThousandsSeparators) {
    const TextCase k[] = {{"123", "123"}, {"1234", "1,234"}, {"-1234", "-1,234"}, {"-123", "-123"},
                          {"1234567", "1,234,567"}, {"", ""}, {"100000", "100,000"}};
    for (const auto& c : k) {
        char sz[128];
        strcpy(sz, c.pszIn);
        InsertThousandsSeparators(sz);
        EXPECT_STREQ(c.pszOut, sz) << c.pszIn;
    }
    // A result past 127 characters is not written.
    char szLong[128];
    memset(szLong, '9', 100);
    szLong[100] = 0;
    InsertThousandsSeparators(szLong);
    EXPECT_EQ(100u, strlen(szLong));
    EXPECT_STREQ("-1,234,567", FormatIntWithCommas(-1234567));
    EXPECT_STREQ("0", FormatIntWithCommas(0));
}

TEST(GwUtilNumbers, NumberWithCommas) {
    const TextCase k[] = {{"1234567.891", "1,234,567.891"}, {".5", ".5"}, {"-1234.5", "-1,234.5"},
                          {"1234", "1,234"}, {"12345678901234567890123456789012", "???????"},
                          {"999.", "999."}};
    for (const auto& c : k) {
        char sz[64];
        strcpy(sz, c.pszIn);
        FormatNumberWithCommas(sz, sizeof sz);
        EXPECT_STREQ(c.pszOut, sz) << c.pszIn;
    }
    // 31 characters fit the caller's 32-byte buffer only before grouping: refused, not overrun.
    char sz[32] = "1234567890123456789012345678901";
    FormatNumberWithCommas(sz, sizeof sz);
    EXPECT_STREQ("???????", sz);
}

TEST(GwUtilNumbers, IntPowerAndRounding) {
    struct { int b, e, r; } k[] = {{2, 10, 1024}, {10, 0, 1}, {3, 3, 27}, {2, -1, 0}, {1, -5, 1}, {-2, 3, -8}, {10, 9, 1000000000}};
    for (const auto& c : k) EXPECT_EQ(c.r, IntPower(c.b, c.e)) << c.b << "^" << c.e;
    struct { double d; int n; const char* p; } f[] = {{12.0, 0, "12."}, {12.5, 0, "13."}, {1.235, 2, "1.24"},
                                                      {1.2349, 2, "1.23"}, {0.0, 3, "0.000"}, {99.99, 1, "100.0"}};
    for (const auto& c : f) EXPECT_STREQ(c.p, FormatPriceRounded(c.d, c.n)) << c.d;
    EXPECT_EQ(0x0000000500000007ull, MakeInt64(7, 5));
}

TEST(GwUtilTime, FormatsTimesAndDates) {
    char sz[16];
    FormatHhmmss(93005, sz, true);
    EXPECT_STREQ("09:30:05", sz);
    FormatHhmmss(235959, sz, false);
    EXPECT_STREQ("23:59", sz);
    strcpy(sz, "20111231");
    FormatDateDashes(sz, true);
    EXPECT_STREQ("2011-12-31", sz);
    strcpy(sz, "20111231");
    FormatDateDashes(sz, false);
    EXPECT_STREQ("12-31", sz);
}

void FixedNoon(SYSTEMTIME* p) {
    SYSTEMTIME s = {};
    s.wYear = 2011; s.wMonth = 9; s.wDay = 9; s.wDayOfWeek = 5; s.wHour = 12;
    *p = s;
}

TEST(GwUtilTime, SecondsUntilTimeUsesTodayWhenAsked) {
    SetUtilClock(FixedNoon);
    SYSTEMTIME t = {};
    t.wYear = 2000; t.wMonth = 1; t.wDay = 1; t.wHour = 13; t.wMinute = 0; t.wSecond = 30;
    EXPECT_EQ(3630, SecondsUntilTime(&t, true));
    EXPECT_EQ(2011, t.wYear);      // the caller's record took today's date
    EXPECT_EQ(5, t.wDayOfWeek);
    t.wHour = 11; t.wMinute = 59; t.wSecond = 0; t.wMilliseconds = 500;
    EXPECT_EQ(-59, SecondsUntilTime(&t, false)); // -59.5 truncated toward zero
    SetUtilClock(nullptr);
}

TEST(GwUtilColours, DarkenAndFixPairs) {
    EXPECT_EQ(RGB(90, 0, 0), DarkenColor(RGB(100, 10, 5), 10));
    EXPECT_EQ(RGB(0, 0, 0), DarkenColor(RGB(5, 5, 5), 5));
    COLORREF pairs[80] = {}, defs[80], kit[80] = {};
    for (int i = 0; i < 80; ++i) defs[i] = 100 + i;
    pairs[0] = pairs[40] = 7;                 // entry 0 is never mended
    pairs[2] = pairs[42] = 9;
    pairs[3] = 1; pairs[43] = 2;
    for (int i = 4; i < 40; ++i) pairs[i] = 1, pairs[i + 40] = 2;
    pairs[1] = 1; pairs[41] = 2;
    FixEqualColorPairs(pairs, defs, 3, kit);
    EXPECT_EQ(7u, pairs[0]);
    EXPECT_EQ(102u, pairs[2]);
    EXPECT_EQ(142u, pairs[42]);
    EXPECT_EQ(102u, kit[2]);
    EXPECT_EQ(1u, pairs[3]);
}

TEST(GwUtilDialog, NumericFilterRules) {
    struct { const char* in; int flags; const char* out; bool dropped; } k[] = {
        {"1.2.3a", NUMF_DIGITS | NUMF_POINT, "1.23", true},
        {"-12", NUMF_DIGITS, "12", true},
        {"-12", NUMF_DIGITS | NUMF_MINUS, "-12", false},
        {"1-2", NUMF_DIGITS | NUMF_MINUS, "12", true},
        {"42", NUMF_DIGITS, "42", false},
    };
    for (const auto& c : k) {
        char sz[16];
        strcpy(sz, c.in);
        EXPECT_EQ(c.dropped, FilterNumericText(sz, c.flags)) << c.in;
        EXPECT_STREQ(c.out, sz) << c.in;
    }
    char sz[16] = "3.14159";
    ReformatNumberText(sz, sizeof sz, "%.2f");
    EXPECT_STREQ("3.14", sz);
    strcpy(sz, "1e300");
    ReformatNumberText(sz, sizeof sz, "%f");  // would be 300 digits: cut to 15 characters
    EXPECT_EQ(15u, strlen(sz));
}

TEST(GwUtilDialog, WindowsMoveAndTextOnlyWhenChanged) {
    HWND hRef = CreateWindowA("STATIC", "ref", WS_POPUP, 100, 100, 400, 300, nullptr, nullptr, nullptr, nullptr);
    HWND hWnd = CreateWindowA("EDIT", "abc", WS_POPUP, 0, 0, 100, 50, nullptr, nullptr, nullptr, nullptr);
    CenterOrCascadeWindow(hRef, hWnd, true);
    RECT rc;
    GetWindowRect(hWnd, &rc);
    EXPECT_EQ(250, rc.left);
    EXPECT_EQ(225, rc.top);
    CenterOrCascadeWindow(hRef, hWnd, false);
    GetWindowRect(hWnd, &rc);
    EXPECT_EQ(116, rc.left);
    EXPECT_EQ(116, rc.top);
    EXPECT_EQ(0, ScreenRectToClient(hRef, nullptr));
    RECT r2 = {150, 120, 170, 130};
    ScreenRectToClient(hRef, &r2);
    EXPECT_EQ(20, r2.right - r2.left);
    DestroyWindow(hWnd);
    DestroyWindow(hRef);
}

TEST(GwUtilPrices, RoundPriceToFormat) {
    struct { double p; int code; double r; } k[] = {
        {1.236, 0x200, 1.24}, {10.13, 0x003, 10.125}, {1.2349, 0x201, 1.235}, {-1.236, 0x200, -1.24},
        {5.5555, 0x000, 5.5555}, {5.5555, 0xA00, 5.5555}, {7.0, 0x100, 7.0}, {0.06, 0x002, 0.0}};
    for (const auto& c : k) EXPECT_NEAR(c.r, RoundPriceToFormat(c.p, c.code), 1e-9) << c.p << " " << c.code;
}

TEST(GwUtilPrices, TickDistancesAndSteps) {
    EXPECT_NEAR(0.05, DistanceToTick(true, 2.95, 0.05), 1e-9);   // on the grid: the full tick
    EXPECT_NEAR(0.02, DistanceToTick(false, 2.97005, 0.05), 1e-9);
    EXPECT_NEAR(0.03, DistanceToTick(true, 2.97005, 0.05), 1e-9);
    struct { char code; double p; bool up; double r; } k[] = {
        {'A', 5.0, true, 0.01}, {'Y', 2.5, true, 0.01}, {'Y', 3.0, true, 0.05}, {'Y', 3.0, false, 0.01},
        {'Y', 3.12, false, 0.02}, {'N', 3.0, true, 0.10}, {'N', 3.0, false, 0.05}, {'N', 2.97, false, 0.02},
        {'N', 3.47, true, 0.03}, {'Q', 1.0, true, -1}};
    for (const auto& c : k) EXPECT_NEAR(c.r, TickStepForCode(c.code, c.p, c.up), 1e-9) << c.code << c.p;
    EXPECT_EQ(0, AdjustPriceToTick("NOSUCH", 1.0, true)); // no symbol table: not found
}

TEST(GwTradeTexts, SidesAndCodes) {
    struct { const char* t; int c; } p[] = {{"sell", 2}, {"Sell Short", 0}, {"BUY", 1}, {"short", 3},
                                            {"buy cover", 8}, {"Exercise", 4}, {"", 0}};
    for (const auto& c : p) EXPECT_EQ(c.c, ParseSideText(c.t)) << c.t;
    struct { const char* t; int c; } l[] = {{"SHORT", 3}, {"SELL", 2}, {"BUY", 1}, {"XX", 9}};
    for (const auto& c : l) {
        int n = 9;
        ParseSideLetter(c.t, &n);
        EXPECT_EQ(c.c, n) << c.t;
    }
    EXPECT_STREQ("SHORT", SideName(3));
    EXPECT_STREQ("", SideName(5));
    char sz[16];
    EXPECT_TRUE(SideActionName(7, sz));
    EXPECT_STREQ("SUBMIT ASK", sz);
    EXPECT_FALSE(SideActionName(9, sz));
    int n = 0;
    SideFromFlags(false, true, true, &n);
    EXPECT_EQ(2, n);
    SideFromFlags(false, false, false, &n);
    EXPECT_EQ(2, n);
    FillConditionName(sz, 2);
    EXPECT_STREQ("AON", sz);
    FillConditionName(sz, 7);
    EXPECT_STREQ("Part", sz);
    EXPECT_EQ(1, GetOrderPriceKind("Day Mkt"));
    EXPECT_EQ(1, GetOrderPriceKind("x MOC y"));
    EXPECT_EQ(2, GetOrderPriceKind("Limit"));
    EXPECT_EQ(0, GetOrderPriceKind(nullptr));
    EXPECT_STREQ("HKD", CurrencyCodeName(8));
    EXPECT_STREQ("UNK", CurrencyCodeName(255));
    EXPECT_STREQ("", CurrencyCodeName(9));
    EXPECT_STREQ("Option", InstrumentKindText(7, "IBMAB#"));
    EXPECT_STREQ("", InstrumentKindText(7, "#"));
    EXPECT_STREQ("OPT FUT", InstrumentKindText(6, "X"));
    char szCap[96];
    FormatOptionCaptionText(szCap, "IBMAB#", "INTL BUS");
    EXPECT_STREQ("IBMA (INTL BUS)", szCap);
    FormatOptionCaptionText(szCap, "IBM.XYAB", nullptr);
    EXPECT_STREQ("I ", szCap);
    EXPECT_FALSE(FormatOptionCaption(nullptr, 1, true));
    EXPECT_STREQ("INV RATIO", SpreadKindText("A=1|Strategy=4|B=2|"));
    EXPECT_STREQ("UNKNOWN", SpreadKindText("Strategy=9|"));
    EXPECT_STREQ("UNKNOWN", SpreadKindText(nullptr));
}

TEST(GwTradeTags, TagValues) {
    char sz[256];
    EXPECT_EQ(1, GetTagValue("A=1|B=2|", '|', "B", sz, '='));
    EXPECT_STREQ("2", sz);
    strcpy(sz, "none");
    EXPECT_EQ(1, GetTagValue("A=1|B=2", '|', "B", sz, '='));  // no final separator: not found
    EXPECT_STREQ("none", sz);
    EXPECT_EQ(0, GetTagValue("A=1|", '|', "C", sz, '='));
    EXPECT_EQ(1, GetTagValue("AB=1|B=3|", '|', "B", sz, '='));
    EXPECT_STREQ("3", sz);
    char* p = nullptr;
    EXPECT_EQ(1, GetAllTagValues("R=x|S=1|R=y|", '|', "R", &p, '='));
    EXPECT_STREQ("x|y|", p);
    free(p);
    EXPECT_EQ(1, ExtractTagText("aa Kind[x] bb", sz, "Kind[", ']'));
    EXPECT_STREQ("Kind[x", sz);
    EXPECT_EQ(0, ExtractTagText("aa", sz, "Kind[", ']'));
}

TEST(GwTradeTables, LayoutFlagConversion) {
    struct { unsigned in, out; } k[] = {{0x0004, 0x0200}, {0x0008, 0x0400}, {0x0020, 0x1000}, {0x0040, 0x0001},
                                        {0x0080, 0x0002}, {0x2000, 0x8000}, {0x4000, 0x0040}, {0x8000, 0x0080},
                                        {0x0001 | 0x0002 | 0x0010 | 0x0100, 0}, {0xFFFF, 0x96C3}};
    for (const auto& c : k) EXPECT_EQ(c.out, ConvertLayoutColumnFlags(c.in)) << std::hex << c.in;
    char szDir[MAX_PATH];
    GetTempPathA(sizeof szDir, szDir);
    std::string base = std::string(szDir) + "gwdlx";
    CreateDirectoryA(base.c_str(), nullptr);
    CreateDirectoryA((base + "\\downloads").c_str(), nullptr);
    FILE* f = fopen((base + "\\downloads\\algo.dlx").c_str(), "wb");
    ASSERT_NE(nullptr, f);
    fclose(f);
    char szOld[MAX_PATH];
    GetCurrentDirectoryA(sizeof szOld, szOld);
    SetCurrentDirectoryA(base.c_str());
    EXPECT_TRUE(CheckDlxFile("algo.dlx", false, 1));
    EXPECT_FALSE(CheckDlxFile("other.dlx", false, 1));
    EXPECT_FALSE(CheckDlxFile(nullptr, false, 1));
    SetCurrentDirectoryA(szOld);
    DeleteFileA((base + "\\downloads\\algo.dlx").c_str());
    RemoveDirectoryA((base + "\\downloads").c_str());
    RemoveDirectoryA(base.c_str());
    char sz[300];
    FormatDlxReport(sz, sizeof sz, "a.dlx", "DOM", "ACC", "USR", 512);
    EXPECT_STREQ("ErrorText=FRONT END DLX FILE NOT FOUND|File=a.dlx|Domain=DOM|Account=ACC|User=USR|Version=512", sz);
}

} // namespace

// Start-up removes what killed rewrites left ("<name>.<ext>.tmp", the layout's and tabbed views'
// system-named files) and nothing else of the folder.
TEST(FileReplaceStrays, OnlyTheRewritesOwnTemporaryFilesGo) {
    char szDir[MAX_PATH];
    GetTempPathA(sizeof szDir, szDir);
    std::string dir = std::string(szDir) + "kdstray" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(dir.c_str(), nullptr);
    const char* kGone[] = {"TradeDefaults.def.tmp", "wsym1.tab.tmp", "lay1A2B.tmp", "TFLff.tmp", "Routes.new.tmp"};
    const char* kKept[] = {"crash1.tmp", "KDToolBarBtn.tmp", "xx3_4.tmp", "layout.tmp", "lay12345.tmp",
                           "TradeDefaults.def", ".tmp", "a..tmp"};
    for (const char* psz : kGone) fclose(fopen((dir + "\\" + psz).c_str(), "wb"));
    for (const char* psz : kKept) fclose(fopen((dir + "\\" + psz).c_str(), "wb"));
    EXPECT_EQ(5, RemoveStrayTempFiles(dir.c_str()));
    for (const char* psz : kGone) EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((dir + "\\" + psz).c_str())) << psz;
    for (const char* psz : kKept) {
        EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((dir + "\\" + psz).c_str())) << psz;
        DeleteFileA((dir + "\\" + psz).c_str());
    }
    RemoveDirectoryA(dir.c_str());
}
