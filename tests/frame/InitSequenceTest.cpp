// The initialisation's pieces in a throw-away installation: text tables (read-only ones too),
// the history file name, the date check with a replaced clock, the view parameter blocks of both
// schemes, the chart and ticker defaults, the trade defaults repair and first run, the layout
// name check, the directory login, and the sequence's order.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/Process.h"
#include "charts/Formula.h"
#include "feed/Feed.h"
#include "frame/AppInit.h"
#include "frame/Frame.h"
#include "frame/FrameNeighbours.h"
#include "frame/StartupResources.h"
#include "defaults/TdFile.h"
#include "frame/TradeDefaultsStartup.h"
#include "frame/ViewParams.h"
#include "toolkit/MsgBox.h"

namespace {

// 12345 is a sentinel no test here expects from a real exit: the missing table gives 0 and the bad
// date gives -1. A test that still finds 12345 therefore knows that no exit was asked for.
int g_nExitCode = 12345;
void RecordExit(int n) { g_nExitCode = n; }

// Boxes are logged, not shown, and the start-up's exit returns to the test.
struct QuietStartup {
    // Resetting the code here keeps an exit recorded by an earlier test from being taken for one
    // of this test's.
    QuietStartup() {
        g_bStressMode = true;
        g_nExitCode = 12345;
        SetStartupExitHook(RecordExit);
    }
    // Being a destructor, this also runs when an ASSERT leaves the test early. The clock is put
    // back too, because some tests replace it after constructing this object, and a fixed time
    // must not reach the tests that follow.
    ~QuietStartup() {
        g_bStressMode = false;
        SetStartupExitHook(nullptr);
        SetStartupClock(nullptr);
    }
};

TEST(TextTables, LinesCutTrimmedAndCounted) {
    kdtest::InstallDir dir;
    std::string s;
    for (int i = 0; i < 40; ++i) s += "  line " + std::to_string(i) + "  \n";
    s.replace(0, 0, std::string(100, 'x') + "\n" + "      \n");
    dir.Write("scan.tab", s);
    kdtest::CurrentDir cd(dir.Path());
    QuietStartup q;
    // The width of 70 counts the terminating zero, which leaves 69 characters of text in an entry.
    char** p = LoadTextTable("scan.tab", 36, 70);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(std::string(69, 'x'), p[0]);    // first width - 1 characters
    EXPECT_STREQ("", p[1]);                   // only blanks
    EXPECT_STREQ("line 0", p[2]);
    EXPECT_STREQ("line 33", p[35]);           // 36 entries; the rest ignored
    // The pointer array and the text fields share one allocation: 36 pointers, then fields 70
    // bytes apart. That is why a single FreeGlobalPtr releases the whole table.
    EXPECT_EQ(reinterpret_cast<char*>(p + 36), p[0]); // pointers, then the fields
    EXPECT_EQ(p[0] + 70, p[1]);
    FreeGlobalPtr(p);
}

TEST(TextTables, ShortFileLeavesEmptyEntriesAndLongLinesSplit) {
    kdtest::InstallDir dir;
    // The reader takes a line in pieces of up to 255 characters, so 300 a's arrive as 255 and 45.
    // The first piece is cut to 69 and the other 45 become an entry of their own, which moves "b"
    // from entry 1 to entry 2.
    dir.Write("abrev.tab", std::string(300, 'a') + "\nb\n");
    kdtest::CurrentDir cd(dir.Path());
    QuietStartup q;
    char** p = LoadTextTable("abrev.tab", 64, 70);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(std::string(69, 'a'), p[0]);   // the first 255-character piece, cut
    EXPECT_EQ(std::string(45, 'a'), p[1]);   // the rest of the long line takes the next entry
    EXPECT_STREQ("b", p[2]);
    // Entries past the end of the file are empty strings, not null pointers, so code that walks
    // the table by its fixed count can read them.
    EXPECT_STREQ("", p[63]);
    FreeGlobalPtr(p);
}

TEST(TextTables, ReadOnlyTableIsReadAndMissingOneEndsTheStart) {
    kdtest::InstallDir dir;
    for (const TextTableDef& d : kStartupTextTables) dir.Write(d.pszFile, std::string(d.pszFile) + "\n");
    std::string ro = dir.Path() + "\\abrev.tab";
    // With the read-only attribute set, opening the file with write access would fail, so the load
    // below succeeds only if it asks for read access alone.
    ASSERT_EQ(0, _chmod(ro.c_str(), _S_IREAD));
    kdtest::CurrentDir cd(dir.Path());
    QuietStartup q;
    EXPECT_TRUE(LoadStartupTextTables());
    EXPECT_EQ(12345, g_nExitCode);
    EXPECT_STREQ("abrev.tab", AbbrevTable[0]);
    EXPECT_STREQ("scan.tab", ScanNames[0]);
    // The first set of tables is released before the second load, so the null check on
    // IndicatorParam2Labels below sees the result of the failed load and not a pointer from the
    // good one.
    FreeStartupTextTables();
    // Windows refuses to delete a read-only file, so the attribute has to go before the
    // directory's contents can be removed.
    _chmod(ro.c_str(), _S_IREAD | _S_IWRITE);
    DeleteFileA("ipar2.tab");
    EXPECT_FALSE(LoadStartupTextTables());
    EXPECT_EQ(0, g_nExitCode);                // "Missing File(s)", exit code 0
    EXPECT_EQ(nullptr, IndicatorParam2Labels);
    EXPECT_NE(std::string::npos, dir.ReadEventLogs().find("Message Box(Missing File(s)):ipar2.tab"));
    // Tables that come before the missing one may already be loaded when the run stops, so the
    // release is needed after a failed load as well.
    FreeStartupTextTables();
}

TEST(StartupResourcesLoad, CursorsAndOrderStateBitmaps) {
    // The module handle is that of the test program itself, so resources looked up there by name
    // have to be linked into it.
    LoadSharedCursorsAndBitmaps(GetModuleHandleA(nullptr));
    EXPECT_NE(nullptr, WaitCursor);
    EXPECT_NE(nullptr, SplitCursor);
    EXPECT_NE(nullptr, SizeNSCursor);
    EXPECT_NE(nullptr, SizeWECursor);
    for (int i = 0; i < kOrderStateBitmaps; ++i) EXPECT_NE(nullptr, OrderStateBitmaps[i]) << kOrderStateBitmapNames[i];
}

TEST(StartupResourcesLoad, WorkBuffersExistZeroedWithTheirSizes) {
    AllocWorkBuffers();
    for (int i = 0; i < kWorkBufferCount; ++i) {
        const WorkBufferDef& d = kWorkBuffers[i];
        ASSERT_NE(nullptr, *d.ppBuffer) << d.pszName;
        // The buffers are kept as pointers, so GlobalHandle first finds the handle that GlobalSize
        // needs. The comparison is "at least" because Windows may round an allocation up.
        EXPECT_LE(static_cast<SIZE_T>(d.cb), GlobalSize(GlobalHandle(*d.ppBuffer))) << d.pszName;
    }
    EXPECT_NE(nullptr, Level2Params);  // the view blocks come in the same run
}

TEST(StartupNames, VfmFileNames) {
    // The rule shown by the table: the leading "*." goes, a blank after it is dropped, the rest is
    // cut to 8 characters and ".VFM" is added. An empty suffix still gives ".VFM". The longest
    // result is 8 + 4 characters and a zero, 13 bytes of the 16 given.
    struct { const char* in; const char* out; } k[] = {
        {"*.US1", "US1.VFM"}, {"*. NYSE", "NYSE.VFM"}, {"*.ABCDEFGHIJ", "ABCDEFGH.VFM"}, {"*.", ".VFM"}};
    for (const auto& c : k) {
        char sz[16];
        VfmFileNameFromSuffix(c.in, sz);
        EXPECT_STREQ(c.out, sz) << c.in;
    }
    // The comparison is case-sensitive: "Lite.lay" is replaced while "lite.lay" stays as it is.
    struct { const char* in; const char* out; } l[] = {
        {"MyLite.lay", "Untitled.lay"}, {"Lite.lay", "Untitled.lay"}, {"lite.lay", "lite.lay"}, {"Mine.lay", "Mine.lay"}};
    for (const auto& c : l) {
        // The name is changed in place, so the buffer must hold the replacement too:
        // "Untitled.lay" is 12 characters and a zero, exactly 13 bytes.
        char sz[13];
        strcpy(sz, c.in);
        ApplyLayoutNameCheck(sz);
        EXPECT_STREQ(c.out, sz) << c.in;
    }
}

// The clock hook is a plain function without arguments, so the time it returns has to reach it
// through a global.
int64_t g_nClock;
int64_t FixedClock() { return g_nClock; }

TEST(DateCheck, SixtyFourBitClockPassesTwentyThirtyEightButNotBeforeNineteenSeventy) {
    QuietStartup q;
    SetStartupClock(FixedClock);
    // A signed 32-bit time ends at 2147483647, and the first value lies beyond that. A clock cut
    // to 32 bits would make it negative and the check would refuse it like the 1969 row.
    struct { int64_t t; bool ok; int year; } k[] = {
        {2177452800LL, true, 2039},   // 1 January 2039, past the 32-bit range
        {1315569600LL, true, 2011},
        {-86400LL, false, 0},         // 1969
    };
    for (const auto& c : k) {
        g_nClock = c.t;
        int y = 0, m = 0, d = 0;
        EXPECT_EQ(c.ok, GetStartupLocalDate(&y, &m, &d)) << c.t;
        if (c.ok) {
            // The first value is midnight UTC on 1 January 2039, which is still 31 December 2038
            // in zones west of Greenwich, hence the second year allowed.
            EXPECT_TRUE(y == c.year || y == c.year - 1) << c.t; // local zone either side
        }
    }
}

// BuildViewParamBlocks fills blocks that must already be allocated. Holding them in an object
// frees them even when an ASSERT ends the test early.
struct Blocks {
    Blocks() { AllocViewParamBlocks(); }
    ~Blocks() { FreeViewParamBlocks(); }
};

TEST(ViewParamBlocks, LevelTwoOfBothSchemes) {
    Blocks b;
    BuildViewParamBlocks(true);
    EXPECT_EQ(RGB(255, 255, 255), Level2Params->aText[2]);
    EXPECT_EQ(RGB(0, 0, 255), Level2Params->aBack[2]);
    EXPECT_EQ(30, Level2Params->aOptB[0]);
    EXPECT_EQ(30, Level2Params->aOptB[6]);
    EXPECT_EQ(1, Level2Params->aOptA[47]);
    // This colour comes from the user's Windows settings, so it is compared with the live system
    // value and not with a fixed number.
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), Level2Params->aBack[0]);
    EXPECT_EQ(-9, TopTenParams->nFontHeight);
    EXPECT_EQ(RGB(0, 0, 0), TimeSalesParams->aBack[20]);  // palette fill W / K
    EXPECT_EQ(0, memcmp(Level2Params, Level2ParamsCopy, sizeof(tdViewParamsRec)));
    // The second scheme is built over the first in the same blocks, without freeing them. An entry
    // the second build forgot would still show its palette value here, such as 30 where 25 is
    // expected.
    BuildViewParamBlocks(false);
    EXPECT_EQ(RGB(0, 0, 0), Level2Params->aText[2]);
    EXPECT_EQ(RGB(255, 228, 195), Level2Params->aBack[2]);
    EXPECT_EQ(25, Level2Params->aOptB[0]);
    EXPECT_EQ(25, Level2Params->aOptB[6]);
    EXPECT_EQ(0, Level2Params->aOptA[47]);
    EXPECT_EQ(-12, TopTenParams->nFontHeight);
    EXPECT_STREQ("Arial", TopTenParams->szFace);
    EXPECT_EQ(RGB(255, 255, 255), TimeSalesParams->aBack[20]);
    EXPECT_EQ(RGB(0, 64, 106), TimeSalesParams->aBack[0]);
    EXPECT_EQ(10, TimeSalesSettingsWord0);
}

TEST(ViewParamBlocks, UnsetEntriesKeepTheFillAndTheWords) {
    Blocks b;
    for (bool bPalette : {true, false}) {
        BuildViewParamBlocks(bPalette);
        for (int i = 0; i < ViewParamKindCount(); ++i) {
            ViewParamKind k = GetViewParamKind(i);
            // ppBlock points to the global pointer and not to the block, so it is followed here,
            // after the blocks have been allocated and built.
            const tdViewParamsRec* p = *k.ppBlock;
            ASSERT_NE(nullptr, p) << k.pszName;
            EXPECT_EQ(0, p->nFirst) << k.pszName;
            // The test names no fill colour: it compares two elements that no kind sets. If a
            // build starts to set 38 or 39, this check loses its meaning and needs another
            // untouched pair.
            EXPECT_EQ(p->aText[39], p->aText[38]) << k.pszName;   // element 38/39: never set
            EXPECT_EQ(p->aBack[39], p->aBack[38]) << k.pszName;
            EXPECT_EQ(32, p->aOptB[40]) << k.pszName;
            int nFlag = p->aOptA[40];
            EXPECT_TRUE(nFlag == 0 || nFlag == 1) << k.pszName;
            for (int j = 0; j < 10; ++j) EXPECT_EQ(0, p->aReserved[j]) << k.pszName;
            // A null ppCopy marks a kind that keeps no second copy of its block, so the comparison
            // is skipped for it.
            if (k.ppCopy) {
                EXPECT_EQ(0, memcmp(p, *k.ppCopy, sizeof *p)) << k.pszName;
            }
        }
        EXPECT_EQ(1, AcctMonParams->aOptA[5]);        // flag 1 kinds
        EXPECT_EQ(0, OrdersParams->aOptA[0]);         // A[0] not set: 0
        EXPECT_EQ(0, OrdersParams->aOptB[0]);
        EXPECT_EQ(40, AlertsParams->aOptB[0]);
        // The alert rows' pairs over white on black; the system default copy the same.
        EXPECT_EQ(0xFFFFFFu, AlertsParams->aText[0]);
        // A COLORREF is laid out as 0x00BBGGRR, so 0xAA6A55 is red 85, green 106, blue 170. By the
        // same order 0x00B1FF below is an orange and 0xFF0000 is blue, not red.
        EXPECT_EQ(0xAA6A55u, AlertsParams->aBack[0]);
        EXPECT_EQ(0x00B1FFu, AlertsParams->aText[5]);
        EXPECT_EQ(0xFF0000u, AlertsParams->aBack[5]);
        EXPECT_EQ(0xFFFFFFu, AlertsParams->aBack[10]);
        EXPECT_EQ(0xFFFFFFu, AlertsParams->aText[11]);
        EXPECT_EQ(0x000000u, AlertsParams->aBack[11]);
        EXPECT_STREQ("MS Sans Serif", AlertsParams->szFace);
        EXPECT_EQ(-12, AlertsParams->nFontHeight);
        EXPECT_EQ(200, MsgLogParams->aOptB[1]);
    }
    // The block is changed first so that it differs from its copy. Otherwise the comparison would
    // already hold from the build and would say nothing about RecopyOptionParams.
    OptionParams->aText[3] = RGB(1, 2, 3);
    RecopyOptionParams();
    EXPECT_EQ(0, memcmp(OptionParams, OptionParamsCopy, sizeof(tdViewParamsRec)));
}

// Copying the bytes allows a read at an offset that is not aligned for a 32-bit value. The result
// is in the machine's own byte order, which on Windows is low byte first.
uint32_t U32(const BYTE* p, int n) {
    uint32_t v;
    memcpy(&v, p + n, 4);
    return v;
}

TEST(ChartDefaults, FieldsByOffset) {
    tdDayDate d = {};
    d.nYear = 2000; d.nMonth = 1; d.nDay = 1;
    // Day numbers are a running count of days, so dates can be subtracted: 730486 - 725295 is
    // 5191, the days from 15 October 1985 to 1 January 2000.
    EXPECT_EQ(730486, DateToDayNumber(&d));
    d.nYear = 1985; d.nMonth = 10; d.nDay = 15;
    EXPECT_EQ(725295, DateToDayNumber(&d));
    // This must be set before the build, which stores it at offset 108. The value lies 3903 days
    // after 1 January 2000, which is 8 September 2010.
    TodayDayNumber = 734389;
    BuildChartDefaults();
    const BYTE* p = ChartDefaults;
    // The record is read as raw bytes at fixed offsets, so a field that moves or changes its size
    // shows up here even when the code that uses its name still compiles.
    struct { int off; uint32_t v; } k[] = {{32, 5}, {52, 104}, {100, 730486}, {108, 734389}, {112, 725295},
                                           {116, 725295}, {124, 1}, {132, 3}, {136, 0x01000000}, {140, 0x01000010},
                                           {152, 0x01000044}, {180, 16}, {224, 1}, {292, 18}, {308, 400}};
    for (const auto& c : k) EXPECT_EQ(c.v, U32(p, c.off)) << c.off;
    EXPECT_EQ(0x091E0000u, U32(p, 104));
    EXPECT_EQ(50, p[66]);
    EXPECT_EQ(1, p[86]);
    EXPECT_STREQ("Arial", reinterpret_cast<const char*>(p + 184));
    EXPECT_STREQ("Arial", reinterpret_cast<const char*>(p + 320));
    // A 16-bit value put together low byte first: 300 is 0x012C, so byte 364 holds 0x2C and byte
    // 365 holds 0x01.
    EXPECT_EQ(300, p[364] | p[365] << 8);
    EXPECT_EQ(0x010000BFu, U32(ChartPropertyBlock, 40));
    EXPECT_EQ(2u, U32(ChartPropertyBlock, 28));
    BuildTickerDefaults();
    EXPECT_STREQ("ISL,ARC,INCA,MKXT,Island,Arca,Redi,_,BTRD,Insti", reinterpret_cast<const char*>(TickerDefaults + 32));
    EXPECT_EQ(1u, U32(TickerDefaults, 28));
}

TEST(TradeDefaults, LineEndsOfTheTextModeWriterAreUndone) {
    kdtest::InstallDir dir;
    // Eight bytes go in and seven come out. The pair 0D 0A becomes 0A, 1A is data and does not end
    // the file, the 0D before 3 stays because no 0A follows it, and the last 0A stays although no
    // 0D stands before it.
    const char in[] = {1, 0x0D, 0x0A, 0x1A, 2, 0x0D, 3, 0x0A};
    dir.Write("lines.bin", std::string(in, sizeof in));
    kdtest::CurrentDir cd(dir.Path());
    TdFile f;
    ASSERT_TRUE(f.OpenRead("lines.bin"));
    BYTE out[16];
    int n = f.Read(out, sizeof out);
    const BYTE want[] = {1, 0x0A, 0x1A, 2, 0x0D, 3, 0x0A};
    ASSERT_EQ(static_cast<int>(sizeof want), n);
    EXPECT_EQ(0, memcmp(want, out, static_cast<size_t>(n)));
}

TEST(TradeDefaults, VersionThreeWithZeroDecimalIsRepaired) {
    tdTradeDefaultsFlat r = {};
    // A stored version of 3 enters the upgrade at step 3, so steps 3, 4 and 5 run and leave
    // version 6. Everything else is zero, the decimal increment included, and the size and price
    // fields are filled in as well.
    r.nVersion = 3;
    strcpy(r.Nyse.szRoute, "KEEP");
    RepairOldTradeDefaults(&r);
    EXPECT_EQ(100u, r.nEqSizeDef);
    EXPECT_STREQ("100", r.szEqSizeDef);
    EXPECT_FLOAT_EQ(0.01f, r.fPriceDec);
    EXPECT_STREQ(".01", r.szPriceDec);
    EXPECT_FLOAT_EQ(0.015625f, r.fPriceFrac);
    EXPECT_STREQ("1/64", r.szPriceFrac2);
    EXPECT_STREQ("1", r.szOptSizeDef);
    EXPECT_EQ(1, r.w24);
    EXPECT_STREQ("KEEP", r.Nyse.szRoute);        // steps 0 to 2 do not run for version 3
    // The value 1000 for this field belongs to the steps before 3, as the version 0 record below
    // shows, so here it must still be the zero it started with.
    EXPECT_EQ(0u, r.nOptSizeMax);
    EXPECT_EQ(3, r.w364);                         // step 3
    EXPECT_STREQ("Margin", r.aszType[4]);         // step 4
    EXPECT_EQ(6u, r.nVersion);                    // step 5
    tdTradeDefaultsFlat z = {};
    RepairOldTradeDefaults(&z);                   // version 0: every step
    EXPECT_STREQ("ISLD", z.Nasdaq.szRoute);
    EXPECT_STREQ("ADP", z.Opra.szRoute);
    EXPECT_EQ(0xFFFF, z.Opra.wEnableRoute);
    EXPECT_STREQ("No Selection", z.Nyse.szSubRoute);
    EXPECT_EQ(1000u, z.nOptSizeMax);
    EXPECT_FLOAT_EQ(1.0f, z.f48);
}

TEST(TradeDefaults, FirstRunWritesBothFilesAndRereadsThem) {
    kdtest::InstallDir dir;
    kdtest::CurrentDir cd(dir.Path());
    // The defaults are globals shared by the tests. Clearing them makes sure that what is checked
    // below was produced by this start.
    TradeDefaultsClear();
    StartTradeDefaults();
    const tdTradeDefaultsFlat& r = Level2TradeDefaults.Flat;
    EXPECT_EQ(10u, r.nVersion);
    EXPECT_STREQ("GNET", r.Otcbb.szRoute);
    EXPECT_EQ(1, r.Opra.wSubRouteUsed);
    EXPECT_EQ(0, memcmp(&r, &StartupTradeDefaults.Flat, sizeof r));
    ASSERT_EQ(5, StartupTradeDefaults.nExchanges);
    // The exchanges lie outside the flat record, in an array of 272-byte entries, so comparing the
    // flat parts does not cover them. The count is asserted first because it bounds this
    // comparison.
    EXPECT_EQ(0, memcmp(Level2TradeDefaults.pExchanges, StartupTradeDefaults.pExchanges, 5 * 272));
    std::string def = dir.Read("TradeDefaults.def");
    EXPECT_EQ(0u, def.find("[SETUP]\r\nNumMarkets = 5\r\nNumExchanges = 11\r\n\r\n[MARKET_0]\r\nMarketName = \"Equities\"\r\n"));
    EXPECT_NE(std::string::npos, def.find("[MARKET_5]\r\nMarketName = \"Pairs\"\r\n\r\n[EXCHANGE_0]\r\nExchangeID = 11\r\n"));
    EXPECT_NE(std::string::npos, def.find("[EXCHANGE_10]\r\nExchangeID = 16\r\nRegion = \"o\"\r\nExchangeName = \"CME-FUTURE\"\r\nMarketIndex = 4\r\n"));
    std::string logs = dir.ReadEventLogs();
    EXPECT_NE(std::string::npos, logs.find("Trade Defaults start 100 1000 1 1000"));
    // The save refreshes the increment texts from the first market ("%.6lf").
    EXPECT_NE(std::string::npos, logs.find("Frac incrments Start 0.015625 0.010000"));
    // The text at 228 is NASDAQ's order type, set only when its type flag is: the save leaves it
    // empty; OPRA's flag is set and keeps "LMT".
    EXPECT_NE(std::string::npos, logs.find("Start Route Defs NASDAQ 1 ISLD :"));
    EXPECT_NE(std::string::npos, logs.find("Start Route Defs OPRA 1 ADP LMT"));
    // A record holding 0x0A and 0x1A bytes survives the text-mode format and a second start.
    ASSERT_EQ(2, Level2TradeDefaults.nMarkets);
    // Stored low byte first, 0x1A0A is the byte 0A followed by 1A: the line feed that text mode
    // writes as two bytes, and the character at which a text-mode read would stop.
    Level2TradeDefaults.pMarkets[0].SizeMaxNum = 0x1A0A;
    ASSERT_TRUE(SaveLevel2Defaults(&Level2TradeDefaults, nullptr));
    // Without this, the checks below could pass on values still in memory instead of those read
    // back from the files.
    TradeDefaultsClear();
    StartTradeDefaults();
    EXPECT_EQ(0x1A0Au, Level2TradeDefaults.Flat.nEqSizeMax);
    ASSERT_EQ(5, Level2TradeDefaults.nMarkets);  // the written "TradeDefaults.def" decides
    EXPECT_EQ(0x1A0A, Level2TradeDefaults.pMarkets[0].SizeMaxNum);
    EXPECT_EQ(def, dir.Read("TradeDefaults.def"));
}

TEST(TradeDefaults, OldFileIsRepairedUpgradedAndRewritten) {
    kdtest::InstallDir dir;
    tdTradeDefaultsFlat r = {};
    r.nVersion = 3;
    dir.Write("lvliidef.def", std::string(reinterpret_cast<const char*>(&r), sizeof r));
    // The file exists beforehand with text that a start would not write itself, so the check at
    // the end can tell "left alone" from "written again with the same contents".
    dir.Write("TradeDefaults.def", "[SETUP]\n");
    kdtest::CurrentDir cd(dir.Path());
    StartTradeDefaults();
    EXPECT_EQ(10u, Level2TradeDefaults.Flat.nVersion);
    EXPECT_STREQ("100", Level2TradeDefaults.Flat.szEqSizeDef);
    // Version 10 is the byte 0x0A, and 0.01 holds one too: each is stored as 0D 0A.
    std::string raw = dir.Read("lvliidef.def");
    // An 0A byte in the record takes two bytes in the file, so the stored size exceeds the 1048
    // bytes of the record. TdFile::Read undoes this, which is why its count below is 1048 again.
    EXPECT_LT(1048u, raw.size());
    EXPECT_NE(std::string::npos, raw.find("\x0d\x0a\x00\x00\x00", 0));
    tdTradeDefaultsFlat back = {};
    TdFile f;
    ASSERT_TRUE(f.OpenRead("lvliidef.def"));
    EXPECT_EQ(1048, f.Read(&back, sizeof back));
    EXPECT_EQ(10u, back.nVersion);
    EXPECT_FLOAT_EQ(0.01f, back.fPriceDec);
    EXPECT_EQ("[SETUP]\n", dir.Read("TradeDefaults.def"));  // present: left unchanged
    EXPECT_EQ(1u, U32(Level2WindowBlock, 4));
}

TEST(TradeDefaults, TheSecondStartTakesTheBuiltInListWithTheStoredRoutes) {
    kdtest::InstallDir dir;
    TradeDefaultsClear();
    StartTradeDefaults();
    // The first start works with the built-in 2 markets and 5 exchanges while writing a list of 5
    // and 11. The longer list takes effect at the next start, which is why this test starts twice.
    ASSERT_EQ(2, Level2TradeDefaults.nMarkets);
    ASSERT_EQ(5, Level2TradeDefaults.nExchanges);
    EXPECT_EQ(2584, TradeDefaultsSize(&Level2TradeDefaults));
    TradeDefaultsClear();
    StartTradeDefaults();
    ASSERT_EQ(5, Level2TradeDefaults.nMarkets);
    ASSERT_EQ(11, Level2TradeDefaults.nExchanges);
    EXPECT_STREQ("Opt on Futures", Level2TradeDefaults.pMarkets[4].MarketName);
    EXPECT_EQ(100, Level2TradeDefaults.pMarkets[0].SizeDefNum);
    // Routes saved by the first start must follow their exchange into the longer list by its key
    // and not by its position. Exchange 16 has no stored route and stays empty.
    struct { uint32_t key; const char* route; const char* type; } k[] = {
        {11, "GNET", "LMT"}, {12, "ADP", "LMT"}, {13, "ISI", ""}, {14, "ISI", ""}, {15, "ISLD", ""}, {16, "", ""},
    };
    for (const auto& c : k) {
        const tdExchangeDefaultsRec* e = FindExchangeByKey(&Level2TradeDefaults, c.key);
        ASSERT_NE(nullptr, e) << c.key;
        EXPECT_STREQ(c.route, e->Route) << c.key;
        EXPECT_STREQ(c.type, e->Type) << c.key;
    }
    // This key carries more than the ID: the low word 0x0010 is 16 and the high word 0x006F is the
    // letter 'o', the region written for CME-FUTURE. The loop above finds entries by the ID alone.
    EXPECT_STREQ("CME-FUTURE", FindExchangeByKey(&Level2TradeDefaults, 0x006F0010)->ExchangeName);
    EXPECT_EQ(11, StartupTradeDefaults.nExchanges);
    TradeDefaultsClear();
}

TEST(TradeDefaults, ATaglessVersionTenFileIsBuiltAfresh) {
    kdtest::InstallDir dir;
    std::string flat(1048, '\0');
    // This is the low byte of the version field. It makes the record look current although it has
    // no tag, so the version alone must not be enough to accept the file.
    flat[284] = 10;
    flat[0] = 55;
    std::string raw;
    // Line feeds are doubled as the text-mode writer does it. The version byte is the one 0A in
    // the record, so the file comes to 1049 bytes and reads back as 1048.
    for (char c : flat) raw += c == '\n' ? std::string("\r\n") : std::string(1, c);
    dir.Write("lvliidef.def", raw);
    TradeDefaultsClear();
    StartTradeDefaults();
    EXPECT_EQ(100u, Level2TradeDefaults.Flat.nEqSizeDef);   // the first values, not the file's
    EXPECT_EQ(kTradeDefaultsTag, Level2TradeDefaults.Flat.uTag);
    EXPECT_EQ(5, Level2TradeDefaults.nExchanges);
    TdFile f;
    ASSERT_TRUE(f.OpenRead("lvliidef.def"));
    TradeDefaults back;
    EXPECT_TRUE(TradeDefaultsRead(&back, &f));               // rewritten whole
    TradeDefaultsClear();
}

TEST(DirectoryLogin, ProxyByteKeptOrCleared) {
    kdtest::InstallDir dir;
    kdtest::CurrentDir cd(dir.Path());
    struct { char c; BYTE want; } k[] = {{'1', '1'}, {'x', 0}, {0, 0}};
    for (const auto& c : k) {
        std::string s(360, 'a');
        s[186] = c.c;
        dir.Write("logindns.tab", s);
        // The read has to work without write access. The attribute is cleared again at the end of
        // the pass, since the next one could not write over a read-only file.
        _chmod((dir.Path() + "\\logindns.tab").c_str(), _S_IREAD);
        BYTE rec[360] = {};
        EXPECT_TRUE(ReadDirectoryLogin(rec));
        EXPECT_EQ(c.want, rec[186]);
        EXPECT_EQ('a', rec[0]);
        _chmod((dir.Path() + "\\logindns.tab").c_str(), _S_IREAD | _S_IWRITE);
    }
    DeleteFileA("logindns.tab");
    // The 7 is a mark: when the file is missing, the caller's buffer must come back as it was,
    // neither cleared nor partly filled.
    BYTE rec[360] = {7};
    EXPECT_FALSE(ReadDirectoryLogin(rec));
    EXPECT_EQ(7, rec[0]);
}

std::vector<std::string> g_Steps;
void RecordStep(const char* psz) { g_Steps.push_back(psz); }

TEST(AppInitSequence, StepsInOrderAndTheirEffects) {
    kdtest::InstallDir dir;
    for (const TextTableDef& d : kStartupTextTables) dir.Write(d.pszFile, "x\n");
    kdtest::CurrentDir cd(dir.Path());
    QuietStartup q;
    // Both paths are pointed at the throw-away directory before AppInit runs, so the step that
    // goes to the installation directory ends up there and not in a real installation.
    GetCurrentDirectoryA(sizeof g_Settings.szHomePath, g_Settings.szHomePath);
    strcpy(g_Settings.szInstallPath, g_Settings.szHomePath);
    // This name is one that the layout name check replaces, so the run shows both the new name and
    // the empty file left under the old one.
    strcpy(g_szLayoutName, "MyLite.lay");
    // A saved formula stays; a built-in name written in another case is replaced by the built-in.
    dir.Write("Formula.txt", "Mine\nLAST * 2\nvwap\nold\n");
    g_Steps.clear();
    SetAppInitStepHook(RecordStep);
    AppInit();
    SetAppInitStepHook(nullptr);
    const char* const kOrder[] = {
        "skins", "common controls", "ole", "montage class", "cursors and bitmaps", "date check", "colour depth",
        "news log and formula functions", "installation directory", "routes", "layout file", "formulas",
        "layout header defaults", "work buffers", "feed client", "baskets and account values", "chart defaults",
        "view parameter blocks", "trade defaults", "symbol defaults", "ticker defaults", "text tables",
        "option params copy", "layout name check", "directory login", "profile folders", "restore layout",
        "focus last window"};
    // An ASSERT, because the loop below indexes kOrder by the number of recorded steps and would
    // run past its end if there were more of them.
    ASSERT_EQ(sizeof kOrder / sizeof kOrder[0], g_Steps.size());
    for (size_t i = 0; i < g_Steps.size(); ++i) EXPECT_EQ(kOrder[i], g_Steps[i]) << i;
    EXPECT_EQ(12345, g_nExitCode);
    EXPECT_STREQ("Untitled.lay", g_szLayoutName);
    EXPECT_EQ("", dir.Read("MyLite.lay"));          // the old name's file was made, empty
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("MyLite.lay"));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("lvliidef.def"));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("Profiles"));
    EXPECT_EQ(495, LayoutBuildNumber());
    EXPECT_EQ(0, OrderConfirmMode);
    // Six is the saved "Mine" and five built-in formulas. The saved "vwap" does not add a seventh,
    // because names are matched without regard to case and the built-in takes its place.
    ASSERT_EQ(6u, ProgramUserFormulas().Formulas().size());
    ASSERT_NE(nullptr, ProgramUserFormulas().Find("VWAP"));
    EXPECT_EQ("Vwapvolume / Vwapshares", *ProgramUserFormulas().Find("VWAP"));
    EXPECT_EQ("LAST * 2", *ProgramUserFormulas().Find("Mine"));
    EXPECT_NE(0, ProgramFormulaFunctions().Id("fxRSI"));
    EXPECT_NE(0, ProgramFormulaFunctions().Id("SQRT"));
    EXPECT_NE(nullptr, PopupText);
    EXPECT_NE(nullptr, Level2Params);
    EXPECT_STREQ("x", ScanNames[0]);
    EXPECT_NE(0, TodayDayNumber);
    // Windows does not normally let a file be deleted while a stream holds it open, so the log is
    // closed before the directory goes. The pointer is cleared so that nothing writes to a closed
    // stream.
    if (g_pNewsLog) fclose(g_pNewsLog), g_pNewsLog = nullptr;
    FreeStartupTextTables();
}

TEST(AppInitSequence, ClockBeforeNineteenSeventyShowsTheDateError) {
    kdtest::InstallDir dir;
    kdtest::CurrentDir cd(dir.Path());
    QuietStartup q;
    GetCurrentDirectoryA(sizeof g_Settings.szHomePath, g_Settings.szHomePath);
    strcpy(g_Settings.szInstallPath, g_Settings.szHomePath);
    SetStartupClock(FixedClock);
    // One second before 1970, the nearest time that the date check refuses.
    g_nClock = -1;
    g_Steps.clear();
    SetAppInitStepHook(RecordStep);
    // The exit hook returns, so the sequence runs on; what matters is the box and the code.
    for (const TextTableDef& d : kStartupTextTables) dir.Write(d.pszFile, "x\n");
    AppInit();
    SetAppInitStepHook(nullptr);
    // The code -1 tells the date error from a missing table, which exits with 0. The tables are
    // written above because the sequence runs on, and a later exit would overwrite the code
    // recorded here.
    EXPECT_EQ(-1, g_nExitCode);
    EXPECT_NE(std::string::npos,
              dir.ReadEventLogs().find("Message Box(DATE ERROR):Please set your System Date to a current date."));
    if (g_pNewsLog) fclose(g_pNewsLog), g_pNewsLog = nullptr;
    FreeStartupTextTables();
}

} // namespace
