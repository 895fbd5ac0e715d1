// The chart object tree: creation and freeing, the children rings, the handle checks, the
// counters the shutdown sums, the variables and their inheritance, and the programming errors
// that end the program.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>
#include <string>

#include "WcFatal.h"
#include "WinChartTestSupport.h"
#include "support/ModalScript.h"
#include "support/Process.h"
#include "support/WinTest.h"

using namespace wctest;

namespace {

// These tests build small chart trees through the library's own calls and then look straight into
// the WcObject behind a handle to check links, masks and counts. Most of them lean on a Chart for
// set-up. Those that check the shutdown's sum call Start and Shutdown themselves, and a sum of 0
// needs the application object freed between the two. The two fatal tests work as a pair: one runs
// this same executable again with a filter, and the other, in that child process, makes the error
// that an environment variable selects. The child's text comes back through a temporary file and
// its result through the exit code.
INT_PTR Start() { return ChartLibProc(reinterpret_cast<INT_PTR>(GetModuleHandleA(nullptr)), WC_INIT, 0, 0); }
int Shutdown() { return static_cast<int>(ChartLibProc(0, WC_SHUTDOWN, 0, 0)); }

// Frees h expecting the "WCFree" box with the given text, dismissed by a script.
std::string FreeExpectingBox(INT_PTR h, int* pnResult) {
    // The script must be in place before the free, because the message box holds up ChartLibProc
    // until it is dismissed.
    kdtest::ModalScript s;
    s.Add([&s] {
        HWND hBox = kdtest::FindShownMessageBox("WCFree");
        if (!hBox) return false;
        s.Notes.push_back(kdtest::MessageBoxText(hBox));
        // Posted, not sent, so the step returns without waiting for the box to act on the button.
        PostMessageA(hBox, WM_COMMAND, IDOK, 0);
        return true;
    });
    *pnResult = static_cast<int>(ChartLibProc(h, WC_FREE_OBJECT, 0, 0));
    kdtest::PumpUntil([&s] { return s.Finished() || s.GaveUp(); });
    // An empty string means no box was seen, so the caller's text comparison fails instead of
    // reading past an empty list.
    return s.Notes.empty() ? std::string() : s.Notes[0];
}

}  // namespace

TEST(WinChartObjects, FreeingTheApplicationBeforeShutdownLeavesNothingWithoutItTheSumIsPositive) {
    for (bool bFree : {true, false}) {
        INT_PTR hApp = Start();
        ASSERT_NE(0, hApp);
        INT_PTR hWin = New(hApp), hFrame = New(hWin), hPane = New(hFrame), hGroup = New(hPane), hSeries = New(hGroup);
        ASSERT_TRUE(hWin && hFrame && hPane && hGroup && hSeries);
        // The red pen gives the tree a GDI object of the library's own besides its nodes, so the
        // free has that to release as well.
        SetPen(hSeries, WCV_NEW_PEN7, kRed);
        Set(hSeries, WCV_SERIES_STYLE, 0x1F);  // four value lines below the series
        EXPECT_EQ(WC_LEVEL_SERIES, Obj(hSeries)->uLevel);
        if (bFree) { EXPECT_EQ(1, ChartLibProc(hApp, WC_FREE_OBJECT, 0, 0)); }
        int n = Shutdown();
        if (bFree)
            EXPECT_EQ(0, n);
        else
            EXPECT_GT(n, 0);
        // After the shutdown no handle of that tree names anything.
        EXPECT_EQ(nullptr, Obj(hSeries));
        EXPECT_EQ(0, ChartLibGetVar(hFrame, WCV_FRAME_STYLE));
    }
}

TEST(WinChartObjects, FreeingAChildUnlinksItFromTheRingInBothDirections) {
    Chart c(400, 300);
    INT_PTR a = c.AddPane(), b = c.AddPane(), d = c.AddPane();
    WcObject* f = Obj(c.hFrame);
    ASSERT_EQ(3u, f->uChildCount);
    EXPECT_EQ(Obj(a), f->pFirstChild);
    // The ring is closed: the first child's pPrev is the last child, so appending needs no
    // separate tail pointer.
    EXPECT_EQ(Obj(d), Obj(a)->pPrev);  // new children go at the end of the ring
    ChartLibProc(b, WC_FREE_OBJECT, 0, 0);
    EXPECT_EQ(2u, f->uChildCount);
    // With b gone two nodes remain, and each is both the next and the previous of the other.
    EXPECT_EQ(Obj(d), Obj(a)->pNext);
    EXPECT_EQ(Obj(a), Obj(d)->pPrev);
    EXPECT_EQ(Obj(a), Obj(d)->pNext);
    EXPECT_EQ(Obj(d), Obj(a)->pPrev);
    // A pane brings a share of 100 into the frame's sum, so freeing one of three takes it from 300
    // to 200.
    EXPECT_EQ(200, f->nShareSum);
    ChartLibProc(a, WC_FREE_OBJECT, 0, 0);
    // Freeing the first child has to move pFirstChild on to the next one, or the frame would point
    // at a freed node.
    EXPECT_EQ(Obj(d), f->pFirstChild);
    // A lone child links to itself in both directions.
    EXPECT_EQ(Obj(d), Obj(d)->pNext);
    EXPECT_EQ(Obj(d), Obj(d)->pPrev);
    ChartLibProc(d, WC_FREE_OBJECT, 0, 0);
    EXPECT_EQ(nullptr, f->pFirstChild);
    EXPECT_EQ(0u, f->uChildCount);
}

TEST(WinChartObjects, AFreedOrMadeUpHandleIsRefusedByEveryEntry) {
    Chart c(400, 300);
    INT_PTR hPane = c.AddPane();
    INT_PTR hGroup = New(hPane);
    ChartLibProc(hGroup, WC_FREE_OBJECT, 0, 0);
    int nResult = 0;
    EXPECT_EQ("Invalid handle object", FreeExpectingBox(hGroup, &nResult));
    // The result is 1 for a refused free too, the same as for a successful one, so only the box
    // tells them apart.
    EXPECT_EQ(1, nResult);
    EXPECT_EQ("Invalid handle", FreeExpectingBox(0, &nResult));
    EXPECT_EQ(1, nResult);
    // A new object may take the freed slot: the old handle still names nothing.
    INT_PTR hAgain = New(hPane);
    EXPECT_NE(hGroup, hAgain);
    // The list mixes a handle that was once valid, two invented numbers and a live handle that is
    // off by one.
    for (INT_PTR h : {hGroup, static_cast<INT_PTR>(0x12345678), static_cast<INT_PTR>(0x400), hPane + 1}) {
        SCOPED_TRACE(h);
        EXPECT_EQ(0, New(h));
        EXPECT_EQ(0, ChartLibGetVar(h, WCV_PEN7));
        ChartLibSetVar(h, WCV_PANE_SHARE, 0, 500);  // nothing happens
        EXPECT_EQ(0, ChartLibProc(h, WC_FRAME_SIZE, 10, 10));
        EXPECT_EQ(nullptr, Obj(h));
    }
    // The one pane's share still stands at 100, so none of the writes of 500 above reached it.
    EXPECT_EQ(100, Obj(c.hFrame)->nShareSum);
}

TEST(WinChartObjects, AHandleFromBeforeAShutdownNamesNothingAfterTheNextStart) {
    INT_PTR hApp = Start();
    INT_PTR hWin = New(hApp);
    ChartLibProc(hApp, WC_FREE_OBJECT, 0, 0);
    EXPECT_EQ(0, Shutdown());
    INT_PTR hApp2 = Start();
    // The second tree is built in the same order as the first, so the old handles are tried
    // against objects in matching positions.
    INT_PTR hWin2 = New(hApp2);
    EXPECT_NE(nullptr, Obj(hWin2));
    EXPECT_EQ(nullptr, Obj(hWin));
    EXPECT_EQ(nullptr, Obj(hApp));
    ChartLibProc(hApp2, WC_FREE_OBJECT, 0, 0);
    EXPECT_EQ(0, Shutdown());
}

TEST(WinChartObjects, TheCallersPenAndFontSurviveAFreeTheLibrarysOwnAreReleased) {
    Chart c(400, 300);
    HPEN hPen = CreatePen(PS_SOLID, 1, kBlue);
    HFONT hFont = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    int an[5];
    ChartLibCounters(an);
    // The count is compared with this starting value, not with 0, so GDI objects that exist
    // already do not matter.
    int nGdiBefore = an[3];
    INT_PTR hPane = c.AddPane();
    SetPen(hPane, WCV_NEW_PEN7, kRed);  // the library's own pen
    ChartLibCounters(an);
    EXPECT_EQ(nGdiBefore + 1, an[3]);
    Set(hPane, WCV_PEN7, reinterpret_cast<INT_PTR>(hPen));  // replaces and releases the first
    ChartLibCounters(an);
    EXPECT_EQ(nGdiBefore, an[3]);
    Set(hPane, WCV_FONT, reinterpret_cast<INT_PTR>(hFont));
    const WcObject* p = Obj(hPane);
    // 0x30 is bits 4 and 5 together (16 + 32): both variables count as set on the pane, and
    // neither as owned by it.
    EXPECT_EQ((1u << 4) | (1u << 5), p->uSetMask & 0x30);
    EXPECT_EQ(0u, p->uOwnedMask & 0x30) << "a font handed in stays the caller's";
    // The series two levels below has no pen of its own and gets the caller's handle itself, not a
    // copy.
    EXPECT_EQ(reinterpret_cast<INT_PTR>(hPen), ChartLibGetVar(New(New(hPane)), WCV_PEN7));
    ChartLibProc(hPane, WC_FREE_OBJECT, 0, 0);
    LOGPEN lp;
    // GetObjectA returns the size it filled in for a live handle and 0 for a deleted one, so this
    // shows the pen outlived the pane.
    EXPECT_EQ(static_cast<int>(sizeof lp), GetObjectA(hPen, sizeof lp, &lp));
    LOGFONTA lf;
    EXPECT_EQ(static_cast<int>(sizeof lf), GetObjectA(hFont, sizeof lf, &lf));
    DeleteObject(hPen);
    DeleteObject(hFont);
}

TEST(WinChartObjects, PensAreInheritedFromTheNearestHolderAndFromTheRootAtLast) {
    Chart c(400, 300);
    INT_PTR hPane = c.AddPane();
    INT_PTR hGroup = New(hPane);
    INT_PTR hSeries = New(hGroup);
    // Nothing between the series and the root holds pen 8 yet, so the lookup ends at the stock
    // black pen.
    EXPECT_EQ(reinterpret_cast<INT_PTR>(GetStockObject(BLACK_PEN)), ChartLibGetVar(hSeries, WCV_PEN8));
    SetPen(hPane, WCV_NEW_PEN8, kGreen);
    INT_PTR hPanePen = ChartLibGetVar(hPane, WCV_PEN8);
    EXPECT_EQ(hPanePen, ChartLibGetVar(hSeries, WCV_PEN8));
    SetPen(hGroup, WCV_NEW_PEN8, kRed);
    // The group is nearer to the series than the pane, so its pen now hides the pane's.
    EXPECT_NE(hPanePen, ChartLibGetVar(hSeries, WCV_PEN8));
    EXPECT_EQ(ChartLibGetVar(hGroup, WCV_PEN8), ChartLibGetVar(hSeries, WCV_PEN8));
    // Level variables read from below reach their level; from above they give 0.
    Set(c.hFrame, WCV_FRAME_STYLE, 0x9F);
    EXPECT_EQ(0x9F, ChartLibGetVar(hSeries, WCV_FRAME_STYLE));
    EXPECT_EQ(0, ChartLibGetVar(c.hApp, WCV_FRAME_BUSY));
    EXPECT_EQ(0, ChartLibGetVar(c.hApp, WCV_FRAME_STYLE));
}

TEST(WinChartObjects, TheVariableTableOfFramesPanesAndSeries) {
    Chart c(400, 300);
    WcObject* f = Obj(c.hFrame);
    Set(c.hFrame, WCV_FRAME_BARS, 1);
    // The frame counts two more than the number asked for: 1 gives 3.
    EXPECT_EQ(3, f->nBarCount);
    EXPECT_NE(nullptr, f->pSlotMap);
    // A count past any map the address space holds leaves the frame without one.
    Set(c.hFrame, WCV_FRAME_BARS, 0x7FFFFFFF);
    EXPECT_EQ(nullptr, f->pSlotMap);
    EXPECT_EQ(0, f->nBarCount);
    // A failed request must not spoil the frame: a normal count afterwards brings the map back.
    Set(c.hFrame, WCV_FRAME_BARS, 1);
    EXPECT_EQ(3, f->nBarCount);
    // 0x6021 with the date already held changes nothing; another date marks a rebuild.
    f->uRedraw = 0;
    Set(c.hFrame, WCV_FRAME_LASTDATE, static_cast<INT_PTR>(f->uLastDate));
    EXPECT_EQ(0u, f->uRedraw);
    // A date of 0 is ignored as well, although it differs from the one held.
    Set(c.hFrame, WCV_FRAME_LASTDATE, 0);
    EXPECT_EQ(0u, f->uRedraw);
    Set(c.hFrame, WCV_FRAME_LASTDATE, static_cast<INT_PTR>(f->uLastDate + 1));
    EXPECT_EQ(static_cast<uint32_t>(WCR_REBUILD), f->uRedraw);
    // The top byte is the hour: 0x0A is 10, and 10 * 60 gives the 600 minutes below.
    Set(c.hFrame, WCV_FRAME_OPEN, 0x0A000000);  // 10:00
    EXPECT_EQ(600, f->nOpenMinute);
    Set(c.hApp, WCV_APP_TOOL, 5);
    EXPECT_EQ(5, ChartLibGetVar(c.hApp, WCV_APP_TOOL));
    EXPECT_EQ(5u, ChartLastTool);

    INT_PTR hPane = c.AddPane();
    // The high byte gives decimal places: 2 makes a step of 0.01. In 0x0003 further down the low
    // byte gives a power of two instead, 1/2^3 = 0.125, and the last argument picks the second
    // scale.
    Set(hPane, WCV_PANE_FORMAT, 0x0200);
    EXPECT_FLOAT_EQ(0.01f, Obj(hPane)->aScale[0].fStep);
    Set(hPane, WCV_PANE_FORMAT, 0x0003, 1);
    EXPECT_FLOAT_EQ(0.125f, Obj(hPane)->aScale[1].fStep);
    EXPECT_EQ(3, Obj(hPane)->aScale[1].nFraction);
    // Read without an index, the format is the first scale's, which the write to the second left
    // alone.
    EXPECT_EQ(0x0200, ChartLibGetVar(hPane, WCV_PANE_FORMAT));

    INT_PTR hSeries = New(New(hPane));
    struct {
        int nStyle;
        const char* apszNames[4];
        int anSlots[4];
    } aCases[] = {
        {0x1F, {"Open", "High", "Low", "Last"}, {0, 4, 8, 12}},
        {0x9E, {"Ask", "Bid", "Last", nullptr}, {4, 8, 12, 0}},
        {0x3A, {"High", "Last", nullptr, nullptr}, {4, 12, 0, 0}},
    };
    for (const auto& k : aCases) {
        SCOPED_TRACE(k.nStyle);
        // Each style replaces the lines of the one before. Bits 0 to 3 select the fields at slots
        // 0, 4, 8 and 12: of these 0x3A has bits 1 and 3, hence slots 4 and 12. In 0x9E slots 4
        // and 8 stay the same fields but are named "Ask" and "Bid".
        Set(hSeries, WCV_SERIES_STYLE, k.nStyle);
        const WcObject* s = Obj(hSeries);
        int n = 0;
        while (n < 4 && k.apszNames[n]) ++n;
        // This must stop the test on a mismatch: the walk below follows pNext, which would be read
        // from null without children and would wrap round the ring with too few.
        ASSERT_EQ(static_cast<uint32_t>(n), s->uChildCount);
        const WcObject* line = s->pFirstChild;
        for (int i = 0; i < n; ++i, line = line->pNext) {
            EXPECT_STREQ(k.apszNames[i], line->szLineName);
            EXPECT_EQ(k.anSlots[i], line->nNameSlot);
        }
    }
    // Scale choices keep or clear the last-value bit.
    Set(hSeries, WCV_SERIES_STYLE, 4, 1);
    EXPECT_EQ(5u, Obj(hSeries)->uScaleBits);
    Set(hSeries, WCV_SERIES_STYLE, 2);
    EXPECT_EQ(6u, Obj(hSeries)->uScaleBits);
    Set(hSeries, WCV_SERIES_STYLE, 4, 0);
    EXPECT_EQ(0u, Obj(hSeries)->uScaleBits);
    // Text at the series level becomes its one value line.
    static const char szName[] = "SMA 20";
    // The series still has the two lines of style 0x3A here, so the text has to replace them, not
    // add a third.
    Set(hSeries, WCV_TEXT, reinterpret_cast<INT_PTR>(szName));
    ASSERT_EQ(1u, Obj(hSeries)->uChildCount);
    EXPECT_STREQ("SMA 20", Obj(hSeries)->pFirstChild->szLineName);
}

TEST(WinChartObjects, ANewFrameTakesTheLocalDateAndTime) {
    Chart c(400, 300);
    SYSTEMTIME st;
    GetLocalTime(&st);
    const WcObject* f = Obj(c.hFrame);
    EXPECT_EQ(Day(st.wYear, st.wMonth, st.wDay), f->uLastDate);
    int nHour = static_cast<int>(f->uLastTime >> 24);
    EXPECT_TRUE(nHour == st.wHour || nHour == (st.wHour + 1) % 24);  // the clock may turn the hour
    EXPECT_LT(nHour, 24);
    // 570 minutes is 9:30, the opening time a frame has before WCV_FRAME_OPEN is set.
    EXPECT_EQ(570, f->nOpenMinute);
    EXPECT_EQ(9, f->nMargin);
}

// ---- programming errors end the program with a failure code ----

namespace {
const char kFatalEnv[] = "KD_WINCHART_FATAL";
// The file the child's stop hook writes the text to (without it the child has no hook).
const char kFatalOutEnv[] = "KD_WINCHART_FATAL_OUT";
}

TEST(WinChartFatal, Child) {
    char sz[16] = "";
    // In an ordinary run the variable is absent and the test skips, since its cases would end the
    // whole test program.
    if (!GetEnvironmentVariableA(kFatalEnv, sz, sizeof sz)) GTEST_SKIP() << "run by ProgrammingErrorsEndTheProgramWithMinusOne";
    // Static because the hook is a plain function pointer: its lambda can capture nothing and
    // reaches only static storage.
    static char s_szOut[MAX_PATH] = "";
    if (GetEnvironmentVariableA(kFatalOutEnv, s_szOut, sizeof s_szOut))
        SetChartLibFatalHook([](const char* pszText, int nExitCode) {
            if (FILE* f = fopen(s_szOut, "wb")) {
                fputs(pszText, f);
                fclose(f);
            }
            // The process ends here without unwinding, so the file has to be closed before this
            // call.
            ExitProcess(static_cast<UINT>(nExitCode));
        });
    Chart c(100, 100);
    c.bShutdownChecked = false;
    INT_PTR hPane = c.AddPane();
    // The numbers match the "Exit - No" texts the parent expects, one wrong call for each.
    switch (atoi(sz)) {
    case 9: ChartLibCreateGdi(nullptr, 12); break;
    case 13: Set(hPane, 5, 1); break;
    case 7: Set(hPane, 21, 1); break;
    case 8: Set(hPane, 0x8030, 1); break;
    default: break;
    }
    // Reached only if the wrong call returned.
    ADD_FAILURE() << "the program went on";
}

// Each caller error hands its text and -1 to the stop hook the program installs; without a hook
// the program still ends with -1.
TEST(WinChartFatal, ProgrammingErrorsEndTheProgramWithMinusOne) {
    char szExe[MAX_PATH];
    GetModuleFileNameA(nullptr, szExe, MAX_PATH);
    char szDir[MAX_PATH], szOut[MAX_PATH];
    GetTempPathA(MAX_PATH, szDir);
    GetTempFileNameA(szDir, "wcf", 0, szOut);
    struct Case {
        const char* pszCase;
        bool bHook;
        const char* pszText;
    };
    for (const Case& k : {Case{"9", true, "Exit - No 9"}, Case{"13", true, "Exit - No 13"},
                          Case{"7", true, "Exit - No 7"}, Case{"8", true, "Exit - No 8"}, Case{"13", false, ""}}) {
        SCOPED_TRACE(std::string(k.pszCase) + (k.bHook ? " hook" : " no hook"));
        // GetTempFileNameA creates the file and an earlier case may have filled it, so it is
        // removed before each run. The case without a hook then finds no file and compares an
        // empty text.
        DeleteFileA(szOut);
        SetEnvironmentVariableA(kFatalEnv, k.pszCase);
        SetEnvironmentVariableA(kFatalOutEnv, k.bHook ? szOut : nullptr);
        // CreateProcessA takes the command line as a writable buffer, hence a string of its own.
        // The quotes keep a path with spaces in one piece.
        std::string cmd = std::string("\"") + szExe + "\" --gtest_filter=WinChartFatal.Child";
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi = {};
        ASSERT_TRUE(CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
        // The child received its copy of the environment when it was created, so the variables can
        // go at once. Left set, they would make this process's own Child test run a case instead
        // of skipping.
        SetEnvironmentVariableA(kFatalEnv, nullptr);
        SetEnvironmentVariableA(kFatalOutEnv, nullptr);
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(pi.hProcess, 120000));
        DWORD dwCode = 0;
        GetExitCodeProcess(pi.hProcess, &dwCode);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        // An exit code is unsigned, so -1 reads back as 0xFFFFFFFF.
        EXPECT_EQ(0xFFFFFFFFu, dwCode);
        std::string text;
        if (FILE* f = fopen(szOut, "rb")) {
            char buf[64] = "";
            // The length comes from fread, so the text needs no terminator in the file.
            text.assign(buf, fread(buf, 1, sizeof buf, f));
            fclose(f);
        }
        EXPECT_EQ(k.pszText, text);
    }
    DeleteFileA(szOut);
}

TEST(WinChartObjects, TheFourChartCursorsComeFromTheModulesResources) {
    Chart c(100, 100);
    HCURSOR hArrow = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    EXPECT_EQ(hArrow, ChartLibCursor(WCCUR_ARROW));
    // The system's cursors are shared, so loading one again gives the same handle and the handles
    // can be compared directly.
    EXPECT_EQ(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_CROSS)), ChartLibCursor(WCCUR_CROSS));
    for (int n : {WCCUR_MOVE, WCCUR_PICK, WCCUR_ZOOM, WCCUR_DRAW}) {
        SCOPED_TRACE(n);
        EXPECT_NE(nullptr, ChartLibCursor(n));
        // A cursor that came back as the plain arrow would pass the null check, so that is ruled
        // out separately.
        EXPECT_NE(hArrow, ChartLibCursor(n));
    }
}

TEST(WinChartObjects, StartUpAndExitAsTheProgramRunsThemLeaveNothing) {
    INT_PTR hApp = Start();
    HPALETTE hPalette = CreateHalftonePalette(nullptr);
    Set(hApp, WCV_PALETTE, reinterpret_cast<INT_PTR>(hPalette));
    EXPECT_EQ(reinterpret_cast<INT_PTR>(hPalette), ChartLibGetVar(hApp, WCV_PALETTE));
    Set(hApp, WCV_APP_TOOL, 0);
    static const char szLayout[] = "Desk1.lay";
    Set(hApp, WCV_APP_LAYOUT, reinterpret_cast<INT_PTR>(szLayout));
    // A chart built under it and left for the application's free to take.
    INT_PTR hWin = New(hApp), hFrame = New(hWin), hPane = New(hFrame);
    // The pen and the bar map below give the application's free more to release than bare objects.
    SetPen(New(New(hPane)), WCV_NEW_PEN7, kRed);
    Set(hFrame, WCV_FRAME_BARS, 100);
    EXPECT_EQ(1, ChartLibProc(hApp, WC_FREE_OBJECT, 0, 0));
    EXPECT_EQ(0, Shutdown());
    PALETTEENTRY pe;
    // GetPaletteEntries returns the number of entries read and 0 for a dead handle, so 1 shows
    // that the free and the shutdown left the palette alone.
    EXPECT_EQ(1u, GetPaletteEntries(hPalette, 0, 1, &pe)) << "the program's palette stays the program's";
    DeleteObject(hPalette);
}
