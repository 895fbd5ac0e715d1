// The palette picker drawn into a real host window through a test palette (pixels read back from
// the window's DC), its hit testing and grid shape; the colour scheme file read from a throw-away
// installation directory and applied to a real table.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "WinTbl.h"
#include "support/WinTest.h"
#include "toolkit/SchemeTestTable.h"
#include "toolkit/PaletteScheme.h"
#include "toolkit/ToolkitHost.h"

namespace {

// ---- Palette picker ----
HPALETTE g_hTestPalette = nullptr;

// Palette entry k: a colour no other entry has.
COLORREF TestPaletteColor(int k) { return RGB(k, (k * 7 + 3) & 0xFF, 255 - k); }

// LOGPALETTE already holds one PALETTEENTRY, so the block has room for one more entry than the 256
// filled in. CreatePalette copies the entries, and the vector may go when the function returns.
HPALETTE MakeTestPalette() {
    std::vector<BYTE> block(sizeof(LOGPALETTE) + 256 * sizeof(PALETTEENTRY));
    auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = 256;
    for (int k = 0; k < 256; ++k) {
        // Entry 40, for example, is RGB(40, 27, 215): 40 * 7 + 3 is 283, which the mask cuts to
        // 27.
        COLORREF c = TestPaletteColor(k);
        lp->palPalEntry[k] = {GetRValue(c), GetGValue(c), GetBValue(c), 0};
    }
    return CreatePalette(lp);
}

// The sample control is created with this id and DrawPaletteSelection is given the same one, so
// the two uses must stay equal.
const int kSampleId = 77;
// The grid area of the host: 8 rows x 32 columns of 10 x 10 pixels.
const int kTop = 20, kLeft = 10, kWidth = 320, kHeight = 80;
// No palette entry has this colour (red 0 occurs only in entry 0, whose blue is 255), so a pixel
// that still shows it was not painted by the picker.
const COLORREF kHostBack = RGB(0, 128, 0);

class PalettePickerTest : public ::testing::Test {
 protected:
    void SetUp() override {
        // One palette serves every test of the run; TearDown drops only the hook that hands it
        // out.
        if (!g_hTestPalette) g_hTestPalette = MakeTestPalette();
        g_Host.pfnProgramPalette = [] { return g_hTestPalette; };
        static bool s_bRegistered = false;
        // A window class name can be registered only once per process and module, while SetUp runs
        // for each test.
        if (!s_bRegistered) {
            WNDCLASSA wc = {};
            wc.lpfnWndProc = DefWindowProcA;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.lpszClassName = "PalettePickerHost";
            wc.hbrBackground = CreateSolidBrush(kHostBack);
            RegisterClassA(&wc);
            s_bRegistered = true;
        }
        // A popup without border or caption has a client area as large as the window, so the grid
        // from (10, 20) to (330, 100), its frame and the sample control all fit without any
        // offset.
        m_hWnd = CreateWindowExA(0, "PalettePickerHost", "palette", WS_POPUP | WS_VISIBLE, 0, 0, 400, 140, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
        // A failed assertion here skips the test body, but TearDown still runs, which is why it
        // checks the handle.
        ASSERT_NE(nullptr, m_hWnd);
        CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 350, 20, 30, 30, m_hWnd,
                        reinterpret_cast<HMENU>((INT_PTR)kSampleId), GetModuleHandleA(nullptr), nullptr);
        // The host has to paint its background before a test draws; an erase that came later would
        // cover the picker's pixels.
        UpdateWindow(m_hWnd);
        kdtest::PumpPending();
    }
    void TearDown() override {
        if (m_hWnd) DestroyWindow(m_hWnd);
        g_Host.pfnProgramPalette = nullptr;
        // The grid shape lives outside the fixture, so it is put back to 0 x 0 or the next test
        // would inherit it.
        SetPaletteGridShape(0, 0);
    }
    // Straight from the window's DC: a repaint would wipe what the picker drew.
    COLORREF At(int x, int y) {
        // GDI may batch drawing calls of the thread; the flush makes them reach the window before
        // the pixel is read.
        GdiFlush();
        HDC dc = GetDC(m_hWnd);
        COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(m_hWnd, dc);
        return c;
    }
    // Centres stay clear of the outlines on the cell edges. Column 31 gives x = 325 and row 7
    // gives y = 95, both inside the area.
    static int CellCentreX(int nCol) { return kLeft + nCol * 10 + 5; }
    static int CellCentreY(int nRow) { return kTop + nRow * 10 + 5; }
    HWND m_hWnd = nullptr;
};

TEST(PaletteGridColumns, SmallestPowerOfTwoWithCellsAsTallAsWide) {
    // A cell is w / cols wide and h * cols / 256 tall, so the answer is the smallest power of two
    // with cols * cols >= 256 * w / h, held to 256 at most. 320 x 80 needs exactly 1024, hence 32;
    // 321 x 80 needs a little more and jumps to 64; 5000 x 10 would need 358 and stops at 256.
    struct Case { int w, h, cols; } cases[] = {
        {100, 100, 16}, {400, 100, 32}, {5000, 10, 256}, {1, 1000, 1}, {80, 80, 16}, {320, 80, 32}, {321, 80, 64},
    };
    for (const Case& c : cases) EXPECT_EQ(c.cols, PaletteGridColumns(c.w, c.h)) << c.w << " x " << c.h;
}

TEST(PaletteOrderTable, IsAPermutationWhoseKeysFindTheirCells) {
    // 256 table places counted over 256 keys: if each key is seen once, none is missing and none
    // is repeated.
    std::vector<int> seen(256, 0);
    for (int n = 0; n < 256; ++n) ++seen[kPaletteOrderTable[n]];
    for (int k = 0; k < 256; ++k) EXPECT_EQ(1, seen[k]) << k;
    EXPECT_EQ(0, PaletteKeyToCell(0));
    // The drawing and hit tests below rely on these two pairs: cell 32 holds key 40 and the last
    // cell, 255, holds key 18.
    EXPECT_EQ(32, PaletteKeyToCell(40));
    EXPECT_EQ(255, PaletteKeyToCell(18));
    EXPECT_EQ(-1, PaletteKeyToCell(256));
    EXPECT_EQ(-1, PaletteKeyToCell(-1));
    // Without a window the point comes back unchanged.
    EXPECT_EQ(MAKELPARAM(12, 34), PaletteMousePoint(nullptr, MAKELPARAM(12, 34)));
}

TEST_F(PalettePickerTest, BeforeTheFirstSizeChangeOnlyTheFrameIsDrawnAndNothingIsHit) {
    // 0 x 0 stands for a grid that has no shape yet. It is set here explicitly so that the test
    // does not depend on what ran before it.
    SetPaletteGridShape(0, 0);
    DrawPaletteGrid(m_hWnd, kTop, kLeft, kWidth, kHeight);
    EXPECT_EQ(RGB(0, 0, 0), At(kLeft - 2, kTop - 2));
    EXPECT_EQ(RGB(0, 0, 0), At(kLeft + kWidth + 2, kTop + kHeight + 2));
    // The first and the last cell still show the host's background, so nothing was painted between
    // them and the frame.
    EXPECT_EQ(kHostBack, At(CellCentreX(0), CellCentreY(0)));
    EXPECT_EQ(kHostBack, At(CellCentreX(31), CellCentreY(7)));
    EXPECT_EQ(-1, PaletteHitTest(MAKELPARAM(CellCentreX(0), CellCentreY(0)), kTop, kLeft, kWidth, kHeight));
}

TEST_F(PalettePickerTest, EveryCellShowsItsPaletteColourInTableOrder) {
    int nCols = PaletteGridColumns(kWidth, kHeight);
    // The loops below are written for 8 rows of 32, so another column count must end the test
    // here.
    ASSERT_EQ(32, nCols);
    SetPaletteGridShape(256 / nCols, nCols);
    DrawPaletteGrid(m_hWnd, kTop, kLeft, kWidth, kHeight);
    kdtest::ShotIfAsked(m_hWnd, "palette_grid");
    // The table is laid out row by row: row 1, column 0 is place 32 and shows key 40. The
    // assertion inside ends the test at the first wrong cell instead of reporting up to 256 of
    // them.
    for (int r = 0; r < 8; ++r)
        for (int i = 0; i < 32; ++i)
            ASSERT_EQ(TestPaletteColor(kPaletteOrderTable[r * 32 + i]), At(CellCentreX(i), CellCentreY(r)))
                << "row " << r << " column " << i;
    // White outlines between the cells, the black frame two pixels outside the area.
    EXPECT_EQ(RGB(255, 255, 255), At(kLeft + 10, CellCentreY(0)));
    EXPECT_EQ(RGB(255, 255, 255), At(CellCentreX(3), kTop + 10));
    EXPECT_EQ(RGB(0, 0, 0), At(kLeft - 2, CellCentreY(4)));
}

TEST_F(PalettePickerTest, AShapeOverTwoHundredFiftySixCellsIsDrawnAndHitAsEightByThirtyTwo) {
    // 16 x 32 makes 512 cells, twice what the palette has. Drawing replaces the stored shape,
    // which is why it is read back only after the draw.
    SetPaletteGridShape(16, 32);
    DrawPaletteGrid(m_hWnd, kTop, kLeft, kWidth, kHeight);
    int nRows = 0, nCols = 0;
    GetPaletteGridShape(&nRows, &nCols);
    EXPECT_EQ(8, nRows);
    EXPECT_EQ(32, nCols);
    // Place 255, the last one, holds key 18 and so shows RGB(18, 129, 237).
    EXPECT_EQ(TestPaletteColor(kPaletteOrderTable[7 * 32 + 31]), At(CellCentreX(31), CellCentreY(7)));
    // Again 512 cells, but with no draw in between, so here the hit test itself has to correct the
    // shape. The point (15, 35) is row 1 of an 8 x 32 grid, place 32; in 32 rows of 2.5 pixels it
    // would be row 6.
    SetPaletteGridShape(32, 16);
    EXPECT_EQ(kPaletteOrderTable[32], PaletteHitTest(MAKELPARAM(CellCentreX(0), CellCentreY(1)), kTop, kLeft, kWidth, kHeight));
    GetPaletteGridShape(&nRows, &nCols);
    EXPECT_EQ(8, nRows);
    EXPECT_EQ(32, nCols);
}

TEST_F(PalettePickerTest, HitTestAnswersTheKeyStrictlyInsideTheArea) {
    // Hit testing works from the shape and the area alone; nothing is drawn in this test.
    SetPaletteGridShape(8, 32);
    // All four edges are outside, so valid points run from 11 to 329 across and 21 to 99 down. The
    // column is (x - 11) / 10 and the row (y - 21) / 10: x = 20 is still column 0, x = 21 is
    // column 1, and (329, 99) gives column 31, row 7, cell 255.
    struct Case { int x, y, key; const char* what; } cases[] = {
        {kLeft, kTop + 5, -1, "on the left edge"},
        {kLeft + 5, kTop, -1, "on the top edge"},
        {kLeft + 1, kTop + 1, 0, "the first point inside"},
        {kLeft + 10, kTop + 5, 0, "cell 0 reaches its right neighbour's edge"},
        {kLeft + 11, kTop + 5, 9, "cell 1"},
        {kLeft + 5, kTop + 11, 40, "cell 32"},
        {kLeft + kWidth - 1, kTop + kHeight - 1, 18, "the last cell"},
        {kLeft + kWidth, kTop + 5, -1, "on the right edge"},
        {kLeft + 5, kTop + kHeight, -1, "on the bottom edge"},
        {-5, kTop + 5, -1, "a negative x"},
    };
    // MAKELPARAM keeps 16 bits of each coordinate, so -5 travels as 0xFFFB. Read as signed or
    // unsigned, it lies outside the area.
    for (const Case& c : cases)
        EXPECT_EQ(c.key, PaletteHitTest(MAKELPARAM(c.x, c.y), kTop, kLeft, kWidth, kHeight)) << c.what;
}

TEST_F(PalettePickerTest, TheSelectionMarksTheCellAndFillsTheSampleUntilTheGridIsRedrawn) {
    SetPaletteGridShape(8, 32);
    // The selection is painted over an existing grid, so the grid has to be drawn first.
    DrawPaletteGrid(m_hWnd, kTop, kLeft, kWidth, kHeight);
    const int nKey = 40;   // cell 32: row 1, column 0; its box runs from (10, 30) to (21, 41)
    const COLORREF clrKey = TestPaletteColor(nKey);
    DrawPaletteSelection(m_hWnd, kTop, kLeft, kWidth, kHeight, nKey, true, kSampleId);
    kdtest::ShotIfAsked(m_hWnd, "palette_selection");
    EXPECT_EQ(clrKey, At(15, 35));
    // The box around the cell is black on its left and top lines, x = 10 and y = 30.
    EXPECT_EQ(RGB(0, 0, 0), At(10, 35));
    EXPECT_EQ(RGB(0, 0, 0), At(15, 30));
    // Outside the black box runs a ring in the inverse of the cell's colour: RGB(40, 27, 215)
    // becomes RGB(215, 228, 40).
    EXPECT_EQ(clrKey ^ 0xFFFFFF, At(9, 35));
    EXPECT_EQ(clrKey ^ 0xFFFFFF, At(15, 28));
    EXPECT_EQ(clrKey, At(365, 35));   // the sample control
    // With false the mark is taken away: the ring's place at x = 9 turns white while the cell
    // keeps its colour.
    DrawPaletteSelection(m_hWnd, kTop, kLeft, kWidth, kHeight, nKey, false, kSampleId);
    EXPECT_EQ(RGB(255, 255, 255), At(9, 35));
    EXPECT_EQ(clrKey, At(15, 35));
    // A negative key marks nothing.
    DrawPaletteSelection(m_hWnd, kTop, kLeft, kWidth, kHeight, -1, true, kSampleId);
    EXPECT_EQ(RGB(255, 255, 255), At(9, 35));
}

// ---- Colour scheme file ----
const char kCfg[] = "OAWColorScheme.cfg";

class ColorSchemeTest : public ::testing::Test {
 protected:
    void SetUp() override {
        m_scheme.Init();
        // The result is kept in a static, so the classes are registered once and every later test
        // still checks that it worked.
        static bool s_bClasses = WtRegisterClasses(GetModuleHandleA(nullptr)) != 0;
        ASSERT_TRUE(s_bClasses);
    }
    void TearDown() override {
        // Destroying the owner also destroys the table window, which is its child. Tests that make
        // no table leave the handle null.
        if (m_hOwner) DestroyWindow(m_hOwner);
    }
    // A table with int columns of fields 101, 102 and 103 and three rows; every colour index
    // entry undefined except those the test defines.
    tdWinTableRec* MakeTable() {
        m_hOwner = CreateWindowExA(0, "Static", "owner", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
        tdWinTableRec* t = MakeSchemeTestTable(m_hOwner);
        if (!t) return nullptr;
        // All 64 indexes are cleared so that the free ones a test expects do not depend on what a
        // new table starts with.
        for (int k = 0; k < 64; ++k) WtSetColorIndex(t, k, nullptr);
        return t;
    }
    // WtGetColorIndex answers 0 for a defined index; what lands in out means something only when
    // the result is true.
    static bool Defined(tdWinTableRec* t, int k, tdWtColorIndexRec* out = nullptr) {
        tdWtColorIndexRec rec;
        bool b = WtGetColorIndex(t, k, &rec) == 0;
        if (out) *out = rec;
        return b;
    }
    static std::vector<int> CellColors(tdWinTableRec* t, int row) {
        unsigned char buf[3] = {};
        WtGetRowCellColors(t, 0, row, buf, 3);
        return {buf[0], buf[1], buf[2]};
    }
    static bool Marked(tdWinTableRec* t, int col) {
        return (WtGet(t, WT_COL_FLAGS, col, nullptr) & kOawOwnColorsFlag) != 0;
    }
    // Members are built before SetUp and destroyed after TearDown, so the directory is there for
    // the whole test.
    kdtest::InstallDir m_dir;
    OawColorScheme m_scheme;
    HWND m_hOwner = nullptr;
};

TEST_F(ColorSchemeTest, ASectionIsReadAsTheFileFormatSays) {
    // Runs of commas count as one separator, so the Bid line has its eight fields. Numbers end at
    // the first character that does not fit and keep their low byte: -1 is 255, 300 is 44, 12a is
    // 12. One dash does not make a comment. The 36-character name is cut to 31, and the short line
    // takes no slot.
    m_dir.Write(kCfg,
                "[CQUOTE]\n"
                "Other,101,1,1,1,2,2,2\n"
                "[OAW]\n"
                "-- a comment\n"
                "\n"
                " \n"
                ",,Bid,,101, 255,-1,+7,300,0,12a\n"
                "-Ask,102,1,2,3,4,5,6\n"
                "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789,103,0,0,0,0,0,0\n"
                "Short,104,1,2,3\n"
                "Zero,0,5,5,5,6,6,6\n"
                "After,105,1,2,3,4,5,6\n"
                "[NEXT]\n"
                "Late,106,1,1,1,1,1,1\n");
    m_scheme.Load("OAW");
    EXPECT_TRUE(m_scheme.bLoaded);
    struct Want { const char* name; int field; COLORREF text, back; } want[] = {
        {"Bid", 101, RGB(255, 255, 7), RGB(44, 0, 12)},
        {"-Ask", 102, RGB(1, 2, 3), RGB(4, 5, 6)},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", 103, 0, 0},
        {"Zero", 0, RGB(5, 5, 5), RGB(6, 6, 6)},
        {"After", 105, RGB(1, 2, 3), RGB(4, 5, 6)},
    };
    for (int i = 0; i < 5; ++i) {
        const tdOawColorEntry& e = m_scheme.aEntries[i];
        EXPECT_STREQ(want[i].name, e.szName) << i;
        EXPECT_EQ(want[i].field, e.nFieldId) << i;
        EXPECT_EQ(want[i].text, e.clrText) << i;
        EXPECT_EQ(want[i].back, e.clrBack) << i;
        // Load only reads the file; colour indexes are given out later, with a table at hand.
        EXPECT_EQ(-1, e.nColorIndex) << i;
    }
    EXPECT_EQ(0, m_scheme.aEntries[5].nFieldId);
    // Five entries are stored, but counting stops at the first field id 0, which is the Zero line
    // in slot 3.
    EXPECT_EQ(3, m_scheme.EntryCount());
    EXPECT_STREQ("OAWColorScheme.cfg", m_scheme.szFileName);
}

TEST_F(ColorSchemeTest, SectionsThatGiveNoEntryLeaveTheSchemeNotLoaded) {
    // A null log means that no line starting the scheme's messages may appear. The Ask line has
    // only seven fields once its commas are merged, one short of an entry.
    struct Case { const char* what; const char* file; const char* section; const char* log; } cases[] = {
        {"no file", nullptr, "OAW", nullptr},
        {"a null section name", "[OAW]\nBid,101,1,2,3,4,5,6\n", nullptr, nullptr},
        {"comments and blank lines only", "[OAW]\n-- one\n\n--two\n", "OAW", nullptr},
        {"incomplete lines only", "[OAW]\nBid,101,1,2\nAsk,,,,102,1,2,3,4,5\n", "OAW", nullptr},
        {"a blank after the header", "[OAW] \nBid,101,1,2,3,4,5,6\n", "OAW",
         "OAW CS: Section [OAW] does not exist in file OAWColorScheme.cfg."},
        {"another section's name", "[OAWX]\nBid,101,1,2,3,4,5,6\n", "OAW",
         "OAW CS: Section [OAW] does not exist in file OAWColorScheme.cfg."},
    };
    for (const Case& c : cases) {
        // Each case gets its own directory, so neither the file nor the log of an earlier case can
        // affect it.
        kdtest::InstallDir dir;
        if (c.file) dir.Write(kCfg, c.file);
        OawColorScheme s;
        s.Init();
        s.Load(c.section);
        EXPECT_FALSE(s.bLoaded) << c.what;
        EXPECT_EQ(0, s.EntryCount()) << c.what;
        std::string log = dir.ReadEventLogs();
        if (c.log) EXPECT_NE(std::string::npos, log.find(c.log)) << c.what << ": " << log;
        else EXPECT_EQ(std::string::npos, log.find("OAW CS:")) << c.what << ": " << log;
    }
}

TEST_F(ColorSchemeTest, AFileThatDoesNotOpenOrAMissingSectionKeepsTheEarlierLoad) {
    m_dir.Write(kCfg, "[OAW]\nBid,101,1,2,3,4,5,6\n");
    m_scheme.Load("OAW");
    ASSERT_TRUE(m_scheme.bLoaded);
    m_scheme.Load("CQUOTE");
    EXPECT_TRUE(m_scheme.bLoaded);
    EXPECT_EQ(101, m_scheme.aEntries[0].nFieldId);
    // Share mode 0 makes every other open of the file fail until the handle is closed: the file
    // exists but cannot be read.
    HANDLE h = CreateFileA(kCfg, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    m_scheme.Load("OAW");
    CloseHandle(h);
    EXPECT_TRUE(m_scheme.bLoaded);
    EXPECT_STREQ("Bid", m_scheme.aEntries[0].szName);
    std::string log = m_dir.ReadEventLogs();
    EXPECT_NE(std::string::npos, log.find("OAW CS: Section [CQUOTE] does not exist in file OAWColorScheme.cfg.")) << log;
    EXPECT_NE(std::string::npos, log.find("OAW CS: OAWColorScheme.cfg exists but could not opened")) << log;
}

TEST_F(ColorSchemeTest, FiftyNineEntriesAreStoredAndTheRestOfTheSectionIsNotRead) {
    std::string file = "[OAW]\n";
    for (int i = 0; i < 65; ++i) file += "E" + std::to_string(i) + "," + std::to_string(200 + i) + ",1,2,3,4,5,6\n";
    m_dir.Write(kCfg, file);
    m_scheme.Load("OAW");
    EXPECT_TRUE(m_scheme.bLoaded);
    EXPECT_EQ(59, m_scheme.EntryCount());
    // Slot 58 holds E58 with field 200 + 58. Slot 59 stays zero and ends the count.
    EXPECT_EQ(258, m_scheme.aEntries[58].nFieldId);
    EXPECT_EQ(0, m_scheme.aEntries[59].nFieldId);
}

TEST_F(ColorSchemeTest, EntriesGetSharedAndFreeColourIndexesAndColourTheirColumns) {
    tdWinTableRec* t = MakeTable();
    ASSERT_NE(nullptr, t);
    // The table's owner holds indexes 0 to 4, 6 and 7; 6 has the colours of entry C.
    for (int k = 0; k < 5; ++k) WtSetColorIndexColors(t, k, RGB(k, k, k), RGB(9, 9, 9));
    WtSetColorIndexColors(t, 6, RGB(0, 0, 255), RGB(255, 255, 0));
    WtSetColorIndexColors(t, 7, RGB(7, 7, 7), RGB(8, 8, 8));
    m_dir.Write(kCfg,
                "[OAW]\n"
                "A,101,255,0,0,255,255,255\n"
                "B,102,255,0,0,255,255,255\n"
                "C,103,0,0,255,255,255,0\n"
                "D,104,0,0,0,10,20,30\n"
                "Z,0,1,1,1,1,1,1\n"
                "E,101,50,50,50,60,60,60\n");
    // A matches no defined index and takes the lowest free one, 5; B has the same colours and
    // shares it. C finds its colours in the owner's 6. D needs a new index and gets 8. Z ends the
    // list, so E is never resolved.
    m_scheme.Reload(t, "OAW");
    ASSERT_TRUE(m_scheme.bLoaded);
    EXPECT_EQ(5, m_scheme.aEntries[0].nColorIndex);
    EXPECT_EQ(5, m_scheme.aEntries[1].nColorIndex);
    EXPECT_EQ(6, m_scheme.aEntries[2].nColorIndex);
    EXPECT_EQ(8, m_scheme.aEntries[3].nColorIndex);   // past the owner's 6 and 7
    EXPECT_EQ(-1, m_scheme.aEntries[5].nColorIndex);  // after the field id 0
    tdWtColorIndexRec rec;
    ASSERT_TRUE(Defined(t, 5, &rec));
    EXPECT_STREQ("A", rec.name);
    EXPECT_EQ(3u, rec.flags & 3);
    EXPECT_EQ(RGB(255, 0, 0), rec.text);
    EXPECT_EQ(RGB(255, 255, 255), rec.back);
    ASSERT_TRUE(Defined(t, 7, &rec));
    EXPECT_EQ(RGB(7, 7, 7), rec.text);
    ASSERT_TRUE(Defined(t, 8, &rec));
    EXPECT_STREQ("D", rec.name);
    EXPECT_FALSE(Defined(t, 9));

    m_scheme.Apply(t);
    for (int col = 0; col < 3; ++col) EXPECT_TRUE(Marked(t, col)) << col;
    // Fields 101 to 103 are columns 0 to 2. D's field 104 has no column, and E, which also names
    // field 101, does not override A.
    for (int row = 0; row < 3; ++row) EXPECT_EQ((std::vector<int>{5, 5, 6}), CellColors(t, row)) << row;

    // The indexes the scheme defined, 5 and 8, are freed again, while the owner's 7 stays.
    m_scheme.RemoveColorIndexes(t);
    for (int col = 0; col < 3; ++col) EXPECT_FALSE(Marked(t, col)) << col;
    EXPECT_FALSE(Defined(t, 5));
    EXPECT_FALSE(Defined(t, 8));
    EXPECT_TRUE(Defined(t, 7));
}

TEST_F(ColorSchemeTest, RefreshOnATableWithEveryColourIndexTakenLeavesEveryEntryUnresolved) {
    tdWinTableRec* t = MakeTable();
    ASSERT_NE(nullptr, t);
    m_dir.Write(kCfg, "[OAW]\nA,101,255,0,0,255,255,255\nB,102,1,2,3,4,5,6\n");
    m_scheme.Reload(t, "OAW");
    // On the empty table entry A gets index 0, so the -1 expected further down can come only from
    // Refresh.
    ASSERT_EQ(0, m_scheme.aEntries[0].nColorIndex);
    // No index is free now, and none can be shared either: red reaches only 63, and no pair equals
    // A's or B's.
    for (int k = 0; k < 64; ++k) WtSetColorIndexColors(t, k, RGB(k, 0, 0), RGB(0, k, 0));
    m_scheme.Refresh(t);
    EXPECT_EQ(-1, m_scheme.aEntries[0].nColorIndex);
    EXPECT_EQ(-1, m_scheme.aEntries[1].nColorIndex);
    // Columns are marked by field id even when their entry has no index; field 103 is not in the
    // file, so column 2 stays unmarked.
    EXPECT_TRUE(Marked(t, 0));
    EXPECT_TRUE(Marked(t, 1));
    EXPECT_FALSE(Marked(t, 2));
}

TEST_F(ColorSchemeTest, ANullTableOrANegativeRowDoesNothing) {
    m_dir.Write(kCfg, "[OAW]\nA,101,255,0,0,255,255,255\n");
    // The file is read without a table too; only the colour indexes stay unresolved.
    m_scheme.Reload(nullptr, "OAW");
    EXPECT_TRUE(m_scheme.bLoaded);
    EXPECT_EQ(-1, m_scheme.aEntries[0].nColorIndex);
    EXPECT_EQ(-1, m_scheme.ResolveColorIndexes(nullptr));
    EXPECT_EQ(-1, m_scheme.ApplyToRow(nullptr, 0));
    m_scheme.Apply(nullptr);
    m_scheme.Refresh(nullptr);
    m_scheme.RemoveColorIndexes(nullptr);
    m_scheme.MarkColumns(nullptr);
    m_scheme.UnmarkColumns(nullptr);
    tdWinTableRec* t = MakeTable();
    ASSERT_NE(nullptr, t);
    EXPECT_EQ(-1, m_scheme.ApplyToRow(t, -1));
    // The same call with a valid row answers 0, so the -1 above comes from the row number.
    EXPECT_EQ(0, m_scheme.ApplyToRow(t, 0));
}

}  // namespace
