// The field grid pages: the layout of free and keyed cells as a table of rows, the page painted
// in a real tab control and read back in pixels, the hover text, the tab caption, the setup
// settings word, the page record in a file, and the counted texts on a Windows file handle.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <string.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FeedFixture.h"
#include "SisReplies.h"
#include "feed/Sis.h"
#include "quotes/CountedText.h"
#include "quotes/SisFieldGrid.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"

namespace {

using namespace sistest;

// A free-standing cell with the layout values the grid reads: line key, column, span.
CSisFieldCell* Cell(int nKey, int nColumn, int nSpan)
{
    // The setters' names do not tell what the grid reads from them: the extra value is the line
    // key, the display format the column and the data field the span. The cell is made with new,
    // and a test deletes one itself only after taking it out of its grid.
    auto* c = new CSisFieldCell(0);
    c->SetExtraValue(nKey);
    c->SetDisplayFormat(nColumn);
    c->SetDataField(nSpan);
    c->SetKind(2);
    return c;
}

// A grid whose cells are given; the section has none of its own.
class TestGrid : public CSisFieldGrid {
public:
    // The section index -1 gives a grid that starts without cells. Give puts a cell straight into
    // the protected list and lays nothing out, so the rows change only with the next layout.
    explicit TestGrid(int nColumns) : CSisFieldGrid(-1, nColumns, 1) {}
    void Give(CSisFieldCell* c) { m_cells.push_back(c); }
};

// The rows as a table: each slot a cell's number (1-based, in the order given) or 0 for a filler.
std::vector<std::vector<int>> Table(TestGrid& g, const std::vector<CSisFieldCell*>& cells)
{
    // Cells are recognised by their address, so two cells with equal values still get different
    // numbers. A slot whose pointer is none of the given cells stays 0.
    std::vector<std::vector<int>> t;
    for (int r = 0; r < g.RowCount(); r++) {
        std::vector<int> row;
        CSisGridRow* p = g.RowAt(r);
        for (int s = 0; s < p->Count(); s++) {
            int n = 0;
            for (size_t i = 0; i < cells.size(); i++)
                if (cells[i] == p->At(s)) n = (int)i + 1;
            row.push_back(n);
        }
        t.push_back(row);
    }
    return t;
}

// Keyed rows come first in rising key order and the rows of free cells after them. Free cells fill
// a row until the next span no longer fits, while a keyed cell goes to the slot of its column.
TEST(SisFieldGridLayout, RowsOfFreeAndKeyedCells)
{
    struct Case {
        const char* what;
        int nColumns;
        std::vector<std::vector<int>> cells;  // key, column, span
        std::vector<std::vector<int>> rows;
    };
    // In the first case spans 1 and 2 use 3 of the 4 columns, so the next span of 2 starts a new
    // row; the 0 after cells 2 and 3 is the second column each covers. Position 6 in 4 columns
    // wraps to 6 - 4 = 2, which leaves a filler in column 1. With keys, {1, 3, 1} first makes the
    // row 0, 0, 1 and {1, 1, 1} then takes its first slot.
    const Case cases[] = {
        {"spans 1, 2, 2 in 4 columns", 4, {{0, 0, 1}, {0, 0, 2}, {0, 0, 2}}, {{1, 2, 0}, {3, 0}}},
        {"position 6 in 4 columns is column 2", 4, {{1, 6, 1}}, {{0, 1}}},
        {"keys 2, 1, 0: key 1, key 2, the free row", 4, {{2, 1, 1}, {1, 1, 1}, {0, 0, 1}}, {{2}, {1}, {3}}},
        {"a keyed position of 0 is appended like a free cell", 4, {{1, 0, 1}, {1, 2, 1}}, {{1, 2}}},
        {"a keyed cell takes the slot of its column", 3, {{1, 3, 1}, {1, 1, 1}}, {{2, 0, 1}}},
        {"a full keyed row: a new one before it", 2, {{1, 1, 2}, {1, 1, 1}}, {{2}, {1}}},
        {"a column count of 0 lays out as 1", 0, {{0, 0, 1}, {0, 0, 1}, {3, 2, 1}}, {{3}, {1}, {2}}},
        {"a span of 0 still takes a column", 2, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {{1, 2}, {3}}},
    };
    for (const Case& c : cases) {
        TestGrid g(c.nColumns);
        std::vector<CSisFieldCell*> cells;
        for (const auto& v : c.cells) {
            cells.push_back(Cell(v[0], v[1], v[2]));
            // The grid and the local list receive the cells in the same order, which is what makes
            // the numbers in the expected rows match.
            g.Give(cells.back());
        }
        EXPECT_EQ(0, g.Relayout());
        EXPECT_EQ(c.rows, Table(g, cells)) << c.what;
    }
}

TEST(SisFieldGridLayout, AScrolledPageKeepsEveryCellAndColumnsChangeTheRows)
{
    TestGrid g(2);
    std::vector<CSisFieldCell*> cells;
    for (int i = 0; i < 5; i++) {
        cells.push_back(Cell(0, 0, 1));
        g.Give(cells.back());
    }
    // The second argument picks the direction, 1 for the rows and 0 for the other one. The two
    // positions are kept apart: setting direction 0 to 1 leaves the row position at 2.
    g.SetScrollPosition(2, 1);
    g.SetScrollPosition(1, 0);
    g.Relayout();
    // The layout holds every row, those above the scroll position too. Scrolling matters to the
    // painting, not to the rows.
    EXPECT_EQ((std::vector<std::vector<int>>{{1, 2}, {3, 4}, {5}}), Table(g, cells));
    EXPECT_EQ(2, g.ScrollPosition(1));
    g.SetScrollPosition(-4, 1);
    EXPECT_EQ(0, g.ScrollPosition(1)) << "negative positions become 0";
    // The new count is returned and the rows are laid out again at once, for the table below is
    // read without another Relayout.
    EXPECT_EQ(3, g.SetColumnCount(3));
    EXPECT_EQ((std::vector<std::vector<int>>{{1, 2, 3}, {4, 5}}), Table(g, cells));
    EXPECT_EQ(0, g.RemoveCellAt(4));
    // Indexes count from 0. After the first removal four cells are left, 0 to 3, so the same index
    // is now out of range and gives 6.
    EXPECT_EQ(6, g.RemoveCellAt(4));
    // Removing a cell only takes it out of the grid. Its memory passes to the caller, who deletes
    // it here.
    delete cells[4];
    EXPECT_EQ(4, g.CellCount());
}

TEST(SisFieldGridText, CountedTextsOnAFileHandle)
{
    kdtest::InstallDir dir;
    HFILE h = _lcreat("texts.bin", 0);
    ASSERT_NE(HFILE_ERROR, h);
    // The result counts the bytes of the text and not the four of its length, so an empty text
    // gives 0 although its length is written.
    EXPECT_EQ(5, WriteCountedString("Alpha", h));
    EXPECT_EQ(0, WriteCountedString("", h));
    _lclose(h);
    // The file is a four-byte length and then the bare characters with no closing zero: 4 + 5 for
    // "Alpha" and 4 for the empty text, 13 bytes in all.
    EXPECT_EQ(U32(5) + "Alpha" + U32(0), kdtest::ReadWholeFile("texts.bin"));
    EXPECT_EQ(0, WriteCountedString("x", HFILE_ERROR));
    std::string t = "old";
    // A handle that was never opened gives 0, unlike the -1 of a damaged or oversized text below.
    // The result alone therefore does not tell it from an empty text.
    EXPECT_EQ(0, ReadCountedString(&t, HFILE_ERROR));

    struct Case {
        const char* what;
        std::string bytes;
        int nResult;
        std::string text;
    };
    // The result is the number of bytes taken from the file, which can be more than the text
    // holds: "ab", a zero and "cd" give 5 but leave only "ab".
    const Case cases[] = {
        {"a text", U32(3) + "abc", 3, "abc"},
        {"length 0", U32(0), 0, ""},
        {"65,535 is the most", U32(65535) + std::string(65535, 'q'), 65535, std::string(65535, 'q')},
        {"65,536 is refused", U32(65536) + std::string(65536, 'q'), -1, ""},
        {"a short length", std::string("\3\0", 2), -1, ""},
        {"short bytes", U32(4) + "ab", -1, ""},
        // Written back as far as its zero: the text read is what a rewrite writes.
        {"a zero inside", U32(5) + std::string("ab\0cd", 5), 5, "ab"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(kdtest::WriteWholeFile("in.bin", c.bytes));
        OFSTRUCT of;
        HFILE r = OpenFile("in.bin", &of, OF_READ);
        ASSERT_NE(HFILE_ERROR, r);
        // The string starts with other text so that a failed read is seen to empty it and not just
        // to leave it alone.
        std::string got = "was here";
        EXPECT_EQ(c.nResult, ReadCountedString(&got, r)) << c.what;
        EXPECT_EQ(c.text, got) << c.what;
        _lclose(r);
    }
}

// ---- with a master list, in a real tab control ----

// What the tab control paints after its own tabs and frame (as the Fundamental Quote window's
// tab control does).
std::function<void(HWND)> g_painter;
// The tab control's own window procedure, kept when SetUp puts PaintingTabProc in its place. Every
// message is still passed on to it.
WNDPROC g_pfnTabProc = nullptr;

// The control handles the message first, and for WM_PAINT the painter then draws over the finished
// tabs. In the other order the control's own painting could cover the page.
LRESULT CALLBACK PaintingTabProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    LRESULT r = CallWindowProcA(g_pfnTabProc, h, m, w, l);
    if (m == WM_PAINT && g_painter) g_painter(h);
    return r;
}

// Gives each test a master list of two sections, one data record for IBM and a visible tab control
// whose painting can be extended through g_painter.
class SisFieldGridTest : public FeedTest {
protected:
    void SetUp() override
    {
        FeedTest::SetUp();
        FreeSisAll();
        // IBM is registered before any reply is given, since the data reply further down is for
        // that symbol.
        QBuf[Add("IBM")].cExchange = 1;
        StartSisMasterList(false);
        // Each entry holds an id, a kind (1 for a section heading, 2 for a field), the section
        // number, the shown name, the field name and the description. Section 10 has four fields,
        // hence the four cells of a grid on section index 0.
        ASSERT_EQ(0, Reply(ListPart({
            {1, 1, 10, "Valuation", "", ""},
            {101, 2, 10, "PE", "PERatio", "Price to earnings"},
            {102, 2, 10, "Beta", "Beta", "Beta against the index"},
            {103, 2, 10, "Yield", "DivYield", "Dividend yield"},
            {104, 2, 10, "Name", "companyname", "The company"},
            {2, 1, 20, "Company", "", ""},
            {201, 2, 20, "Staff", "Employees", "Employees"},
        })));
        // The values stand in the order of section 10's fields: 12.5 for PE, 1.1 for Beta, 2.4 for
        // Yield and the company's name last.
        ASSERT_EQ(0, Reply(DataReply(0, "IBM", {"12.5", "1.1", "2.4", "Intl Business"})));
        static bool bClasses = false;
        if (!bClasses) {
            INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_TAB_CLASSES};
            InitCommonControlsEx(&icc);
            bClasses = true;
        }
        hTab = CreateWindowExA(0, WC_TABCONTROLA, "", WS_POPUP | WS_VISIBLE, 20, 20, 500, 200, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(nullptr, hTab);
        TCITEMA ti = {};
        ti.mask = TCIF_TEXT;
        ti.pszText = const_cast<char*>("Valuation");
        TabCtrl_InsertItem(hTab, 0, &ti);
        // The old procedure is stored by this same statement, and PaintingTabProc cannot pass a
        // message on without it. Nothing may pump or send messages to the control in between.
        g_pfnTabProc = (WNDPROC)SetWindowLongPtrA(hTab, GWLP_WNDPROC, (LONG_PTR)PaintingTabProc);
        kdtest::PumpPending();
    }
    void TearDown() override
    {
        // The painter goes first so that no paint during the teardown can call a lambda whose test
        // has ended.
        g_painter = nullptr;
        DestroyWindow(hTab);
        FreeSisAll();
        FeedTest::TearDown();
    }
    // Paints the page now (as the window's paint does) and reads the tab control back.
    kdtest::Pixels PaintShot(CSisFieldGrid& g, const char* pszSymbol, int* pnResult = nullptr)
    {
        std::string symbol = pszSymbol;
        // The -1 stays if the capture never makes the control paint, so a caller can tell a
        // missing paint from any result of Paint.
        int n = -1;
        // The lambda refers to locals of this function and to the caller's grid. It is therefore
        // dropped right after the capture, before any of them can go out of scope.
        g_painter = [&](HWND h) { n = g.Paint(h, symbol.c_str()); };
        kdtest::Pixels p = kdtest::CaptureClient(hTab);
        g_painter = nullptr;
        ValidateRect(hTab, nullptr);
        if (pnResult) *pnResult = n;
        return p;
    }
    RECT Area()
    {
        // AdjustRect with FALSE turns the control's whole client rectangle into the area below the
        // tabs and inside the frame, where the page is painted.
        RECT rc;
        GetClientRect(hTab, &rc);
        TabCtrl_AdjustRect(hTab, FALSE, &rc);
        return rc;
    }
    HWND hTab = nullptr;
};

// Layout, cell size, boxes and the company name all come out of painting, so everything after the
// first PaintShot depends on that call.
TEST_F(SisFieldGridTest, APagePaintsItsCellsInColumnsAndFillsBelow)
{
    CSisFieldGrid g(0, 2, 1);
    EXPECT_EQ("Valuation", g.Name());
    ASSERT_EQ(4, g.CellCount());
    EXPECT_EQ(0, g.RowCount()) << "no layout before the first paint";
    g.SetCellWidthChars(6);
    g.SetCellBackground(RGB(250, 250, 250));
    g.SetCellTextColour(RGB(200, 0, 0));
    int nResult = -1;
    kdtest::Pixels p = PaintShot(g, "IBM", &nResult);
    kdtest::ShotIfAsked(hTab, "sis_field_grid");
    EXPECT_EQ(0, nResult);
    EXPECT_EQ(2, g.RowCount()) << "the paint laid the page out";
    HDC hdc = GetDC(hTab);
    TEXTMETRICA tm;
    GetTextMetricsA(hdc, &tm);
    SIZE sz;
    GetTextExtentPoint32A(hdc, "MMMMMM", 6, &sz);
    ReleaseDC(hTab, hdc);
    // The 4 is the default margin of 2 pixels above and below the text. The width has no such
    // addition: it is just the six M's measured above.
    EXPECT_EQ(tm.tmHeight + 4, g.CellHeight()) << "text height and twice the padding";
    EXPECT_EQ(sz.cx, g.CellWidth());
    RECT a = Area();
    const int w = g.CellWidth(), h = g.CellHeight();
    for (int c = 0; c < 2; c++) {
        const RECT* rc = g.CellAt(c)->Rect();
        // A gap of 3 pixels stands before each column, so the second box starts at a.left + 3 + (3
        // + w). The first row has no gap above it and starts at a.top itself, while later rows
        // have one.
        EXPECT_EQ(a.left + 3 + c * (3 + w), rc->left) << "box of column " << c;
        EXPECT_EQ(a.top, rc->top);
        EXPECT_EQ(h, rc->bottom - rc->top);
        EXPECT_EQ(RGB(250, 250, 250), p.At(rc->left + 1, rc->top + 1)) << "the cell's background";
    }
    EXPECT_EQ(a.top + 3 + h, g.CellAt(2)->Rect()->top) << "the second row a gap lower";
    EXPECT_STREQ("12.5", g.CellAt(0)->ValueText());
    EXPECT_GT(p.Count(RGB(200, 0, 0)), 0) << "texts in the cell text colour";
    // The two points lie where no cell does, under the last row and right of the last column, and
    // must show the button face colour there.
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), p.At(a.left + 5, a.bottom - 3)) << "the space below the rows is filled";
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), p.At(a.right - 3, a.top + 2)) << "the rest of a row is filled";
    EXPECT_EQ("Intl Business", g.CompanyName()) << "the companyname cell's value is remembered";
    EXPECT_EQ(2, g.WidestRow());

    // The hover text: the description of the cell strictly inside whose box the point lies.
    const RECT* rc = g.CellAt(1)->Rect();
    // The hit test uses the boxes stored by the last paint, so it needs a painted page and answers
    // for what is on the screen.
    EXPECT_EQ("Beta against the index", g.HitTestText(hTab, POINT{rc->left + 2, rc->top + 2}));
    EXPECT_EQ("", g.HitTestText(hTab, POINT{rc->left, rc->top + 2})) << "an edge is not inside";
    EXPECT_EQ("", g.HitTestText(hTab, POINT{a.left + 5, a.bottom - 3}));
    // Scrolled one row down, the second row is painted first.
    g.SetScrollPosition(1, 1);
    PaintShot(g, "IBM");
    EXPECT_EQ(a.top, g.CellAt(2)->Rect()->top);
    // A row scrolled out of view gets empty boxes. Its old ones would overlap the rows now painted
    // there and answer for them in the hover text.
    EXPECT_TRUE(IsRectEmpty(g.CellAt(0)->Rect()));
}

TEST_F(SisFieldGridTest, ASymbolWithoutDataAndABlankSymbolShowATextOnly)
{
    CSisFieldGrid g(0, 3, 1);
    struct Case {
        const char* symbol;
        const char* text;
    };
    // Taken with no painter set, this is the bare control that each message is compared with,
    // pixel by pixel.
    kdtest::Pixels base = kdtest::CaptureClient(hTab);
    // Both symbols give the result 4 and one line of text, but for different reasons: MSFT has no
    // record yet, and the blank symbol asks for nothing.
    for (const Case& c : {Case{"MSFT", "Adding symbol to list."}, Case{"", "Blank Symbol--No action taken."}}) {
        int nResult = -1;
        kdtest::Pixels p = PaintShot(g, c.symbol, &nResult);
        ASSERT_EQ(base.px.size(), p.px.size());
        EXPECT_EQ(4, nResult) << c.symbol;
        EXPECT_EQ(0, g.RowCount()) << "no cells painted";
        // The text is drawn at (10, 20): its first dark pixels lie right there.
        HDC hdc = GetDC(hTab);
        SIZE sz;
        GetTextExtentPoint32A(hdc, c.text, (int)strlen(c.text), &sz);
        ReleaseDC(hTab, hdc);
        EXPECT_GT(p.Count(RGB(0, 0, 0), 10, 20, 10 + sz.cx, 20 + sz.cy), 0) << c.text;
        // Only the text's own box differs from the bare tab control.
        int nOutside = 0;
        // Counts the differing pixels outside the text's box. A background or cell painted around
        // the message would show up here even if the text were right.
        for (int y = 0; y < p.height; y++)
            for (int x = 0; x < p.width; x++)
                if (p.At(x, y) != base.At(x, y) && (x < 10 || x >= 10 + sz.cx || y < 20 || y >= 20 + sz.cy)) nOutside++;
        EXPECT_EQ(0, nOutside) << c.text;
    }
    int nResult = -1;
    PaintShot(g, "MSFT", &nResult);
    // The first paint of MSFT in the loop made its record, so the same symbol now paints as a page
    // with the result 0, with no data reply in between.
    EXPECT_EQ(0, nResult) << "the second paint finds the symbol's record";
}

TEST_F(SisFieldGridTest, TheTabCaptionInItsColours)
{
    CSisFieldGrid g(0, 3, 1);
    g.SetBackgroundColour(RGB(0, 0, 128));
    // A colour setter returns the colour it replaces, which shows the defaults here: grey for a
    // caption and black for the selected one.
    EXPECT_EQ(0x808080u, g.SetCaptionColour(RGB(255, 255, 0)));
    EXPECT_EQ(0u, g.SetSelectedCaptionColour(RGB(0, 255, 255)));
    // A null draw item is refused with 5 before anything is drawn.
    EXPECT_EQ(5, g.DrawCaption(nullptr));
    int nTop[2] = {-1, -1};
    for (int bSelected = 0; bSelected < 2; bSelected++) {
        g_painter = [&](HWND h) {
            HDC hdc = GetDC(h);
            RECT rc = {0, 0, 120, 24};
            // The item is made white first, so any pixel that DrawCaption leaves uncovered is
            // found by the white count below.
            FillRect(hdc, &rc, (HBRUSH)GetStockObject(WHITE_BRUSH));
            DRAWITEMSTRUCT d = {};
            d.hDC = hdc;
            d.rcItem = rc;
            d.itemState = bSelected ? ODS_SELECTED : 0;
            EXPECT_EQ(0, g.DrawCaption(&d));
            ReleaseDC(h, hdc);
        };
        kdtest::Pixels p = kdtest::CaptureClient(hTab);
        g_painter = nullptr;
        COLORREF clr = bSelected ? RGB(0, 255, 255) : RGB(255, 255, 0);
        EXPECT_EQ(RGB(0, 0, 128), p.At(1, 1)) << "the background";
        EXPECT_EQ(0, p.Count(RGB(255, 255, 255), 0, 0, 120, 24)) << "opaque over the whole item";
        // Looks down the item for the first line holding the caption colour, which is the top of
        // the text. It stays -1 when the text was not drawn.
        for (int y = 0; y < 24 && nTop[bSelected] < 0; y++)
            if (p.Count(clr, 0, y, 120, y + 1) > 0) nTop[bSelected] = y;
        EXPECT_GE(nTop[bSelected], 0) << "the name in the caption colour";
    }
    EXPECT_EQ(nTop[1] + 1, nTop[0]) << "an unselected tab's text one pixel lower";
}

TEST_F(SisFieldGridTest, ThePageRecordByteForByteAndItsFailures)
{
    CSisFieldGrid g(0, 3, 1);
    g.SetCellWidthChars(12);
    g.SetName("Mine");
    g.SetPageType(1);
    HFILE h = _lcreat("page.rec", 0);
    ASSERT_NE(HFILE_ERROR, h);
    EXPECT_EQ(0, g.Save(h));
    _lclose(h);
    std::string bytes = kdtest::ReadWholeFile("page.rec");
    // Nine integers make 36 bytes, beginning with the column count and the cell width. The name's
    // length, its four letters and the cell count bring the head to 48.
    std::string head = U32(3) + U32(12) + U32(2) + U32(2) + U32(3) + U32(3) + U32(1) + U32(0x404040) +
                       U32(0xFFFFFF) + U32(4) + "Mine" + U32(4);
    ASSERT_GT(bytes.size(), head.size());
    EXPECT_EQ(head, bytes.substr(0, head.size()));
    // The first cell's own record follows: margins 2, 2, its colours, kind, height, section, position.
    EXPECT_EQ(U32(2) + U32(2) + U32(0x404040) + U32(0xFFFFFF) + U32(2) + U32(20) + U32(0) + U32(0) + U32(7) +
                  "PERatio",
              bytes.substr(head.size(), 32 + 4 + 7));

    // Read back: the cells wait in the field list until the page is rebuilt from it.
    CSisFieldGrid r(1, 1, 1);
    OFSTRUCT of;
    h = OpenFile("page.rec", &of, OF_READ);
    // The grid was made for another section with one column, so the three columns, the width and
    // the name read back can only come from the file.
    EXPECT_EQ(0, r.Load(h));
    _lclose(h);
    EXPECT_EQ(0, r.CellCount());
    EXPECT_EQ(4, r.FieldListCount());
    EXPECT_EQ(3, r.ColumnCount());
    EXPECT_EQ(12, r.CellWidthChars());
    EXPECT_EQ("Mine", r.Name());
    EXPECT_EQ(0, r.RebuildFromFieldList());
    EXPECT_EQ(4, r.CellCount());
    EXPECT_STREQ("Beta", r.CellAt(1)->NameText());
    // The first rebuild used up the field list, so a second one has nothing to build from and says
    // so with 2.
    EXPECT_EQ(2, r.RebuildFromFieldList()) << "an empty field list";
    // Written again, the page gives the same bytes.
    h = _lcreat("again.rec", 0);
    EXPECT_EQ(0, r.Save(h));
    _lclose(h);
    // Comparing whole files covers every stored value, including those that have no check of their
    // own above.
    EXPECT_EQ(bytes, kdtest::ReadWholeFile("again.rec"));
    EXPECT_EQ(1, r.Save(HFILE_ERROR));
    EXPECT_EQ(1, r.Load(HFILE_ERROR));

    // A short record, and counts outside the setup dialog's bounds, fail to load.
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The cuts fall inside different parts: 10 bytes end in the third integer, 36 + 6 keep the
    // name's length and two of its letters, and 20 bytes after the head hold five of the first
    // cell's eight integers. The others replace the first or second integer only.
    const Case bad[] = {
        {"short integers", bytes.substr(0, 10)},
        {"a short name", bytes.substr(0, 36 + 6)},
        {"a short cell", bytes.substr(0, head.size() + 20)},
        {"0 columns", U32(0) + bytes.substr(4)},
        {"301 columns", U32(301) + bytes.substr(4)},
        {"width 0", bytes.substr(0, 4) + U32(0) + bytes.substr(8)},
        {"width 1,001", bytes.substr(0, 4) + U32(1001) + bytes.substr(8)},
    };
    for (const Case& c : bad) {
        ASSERT_TRUE(kdtest::WriteWholeFile("bad.rec", c.bytes));
        // Each record gets a fresh grid of three columns, so a refused count such as 301 must not
        // be found in it afterwards.
        CSisFieldGrid b(0, 3, 1);
        h = OpenFile("bad.rec", &of, OF_READ);
        EXPECT_EQ(1, b.Load(h)) << c.what;
        _lclose(h);
        EXPECT_EQ(3, b.ColumnCount()) << c.what;
    }
    // The bounds themselves load.
    ASSERT_TRUE(kdtest::WriteWholeFile("edge.rec", U32(300) + U32(1000) + bytes.substr(8)));
    // 300 columns and a width of 1,000 are the largest values accepted, one below the 301 and
    // 1,001 refused above.
    h = OpenFile("edge.rec", &of, OF_READ);
    EXPECT_EQ(0, r.Load(h));
    _lclose(h);
    EXPECT_EQ(300, r.ColumnCount());
}

TEST_F(SisFieldGridTest, SettingsFromTheSetupDialogAndTheRebuildRefusals)
{
    CSisFieldGrid g(0, 3, 1);
    // The word the setup dialog answers with: width << 20 | columns << 8 | both "All Tabs".
    DataFieldList& shown = g.ShownFields();
    // This list is where the setup dialog leaves the chosen fields. The test fills it by hand with
    // one field, 103 of section 10, in place of running the dialog.
    shown.clear();
    DataFieldItem it = {};
    it.nSection = 10;
    it.nFieldId = 103;
    shown.push_back(it);
    std::vector<std::pair<UINT, LPARAM>> sent;
    // A window procedure cannot capture locals, so it finds the list through the window's user
    // data. It notes only the two page messages and leaves every message to DefWindowProcA.
    struct Spy {
        static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l)
        {
            auto* v = reinterpret_cast<std::vector<std::pair<UINT, LPARAM>>*>(GetWindowLongPtrA(h, GWLP_USERDATA));
            if (v && (m == UM_PAGECOLUMNS || m == UM_PAGECELLWIDTH)) v->push_back({m, l});
            return DefWindowProcA(h, m, w, l);
        }
    };
    SetWindowLongPtrA(hTab, GWLP_USERDATA, (LONG_PTR)&sent);
    WNDPROC old = (WNDPROC)SetWindowLongPtrA(hTab, GWLP_WNDPROC, (LONG_PTR)Spy::Proc);
    // The word is 31457280 + 1280 + 3 = 31458563: width 30 from bit 20 up, 5 columns from bit 8,
    // and the two lowest bits for "All Tabs", which send the column count and the width to the tab
    // control.
    g.ApplySettings(hTab, (30u << 20) | (5u << 8) | 3u);
    // The earlier procedure returns before the list goes out of scope. Until then the user data
    // points at a local of this test.
    SetWindowLongPtrA(hTab, GWLP_WNDPROC, (LONG_PTR)old);
    EXPECT_EQ(5, g.ColumnCount());
    EXPECT_EQ(30, g.CellWidthChars());
    // The chosen fields replace the page's cells and are not added to them: the four of the
    // section give way to the single DivYield.
    ASSERT_EQ(1, g.CellCount());
    EXPECT_STREQ("DivYield", g.CellAt(0)->NameText());
    EXPECT_EQ((std::vector<std::pair<UINT, LPARAM>>{{UM_PAGECOLUMNS, 5}, {UM_PAGECELLWIDTH, 30}}), sent)
        << "both reach the tab control for every page";
    // Without the master list the field list waits.
    CSisFieldGrid r(0, 3, 1);
    CSisFieldCell c(0, 0);
    r.AddFieldListCopy(&c);
    SaveSisMasterList();
    EXPECT_EQ(3, r.RebuildFromFieldList());
    // The refused rebuild keeps the waiting cell, so the page can still be built once the master
    // list is back.
    EXPECT_EQ(1, r.FieldListCount());
}

// The dialog is known by its controls, as its caption is the tab control's text and changes with
// the symbol. The window found goes back through the pointer in l, and returning FALSE ends the
// enumeration.
BOOL CALLBACK FindSetupDialog(HWND h, LPARAM l)
{
    if (IsWindowVisible(h) && GetDlgItem(h, 1085 /* the visible list */) && GetDlgItem(h, IDOK)) {
        *reinterpret_cast<HWND*>(l) = h;
        return FALSE;
    }
    return TRUE;
}

// EditFields runs the dialog modally, so the script reads the controls and presses OK from within
// that call. What it read is kept in locals and checked after the dialog has closed.
TEST_F(SisFieldGridTest, EditFieldsOpensTheSetupWithThePagesWordAndAppliesItsAnswer)
{
    CSisFieldGrid g(0, 2, 1);
    g.SetCellWidthChars(6);
    SetWindowTextA(hTab, "IBM");
    std::string count, width, caption;
    int nVisible = -1, nAvailable = -1;
    kdtest::ModalScript script;
    script.Add([&] {
        HWND h = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), FindSetupDialog, (LPARAM)&h);
        // The dialog is not up yet: false leaves the step undone.
        if (!h) return false;
        char sz[64] = "";
        GetDlgItemTextA(h, 9561, sz, sizeof sz);
        count = sz;
        GetDlgItemTextA(h, 9514, sz, sizeof sz);
        width = sz;
        GetWindowTextA(h, sz, sizeof sz);
        caption = sz;
        nVisible = (int)SendDlgItemMessageA(h, 1085, LB_GETCOUNT, 0, 0);
        nAvailable = (int)SendDlgItemMessageA(h, 1084, LB_GETCOUNT, 0, 0);
        // Only the column count is changed before OK. The width must therefore come back as the 6
        // it went in with, and the four cells must stay.
        SetDlgItemTextA(h, 9561, "4");
        PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(h, IDOK));
        return true;
    });
    // The result 1 goes with an answer that was accepted and applied to the page.
    EXPECT_EQ(1, g.EditFields(hTab));
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ("2", count) << "columns from bits 8 to 19 of the word";
    EXPECT_EQ("6", width) << "the width from bits 20 and up";
    EXPECT_EQ("IBM", caption) << "the window's text";
    EXPECT_EQ(4, nVisible) << "the page's cells";
    EXPECT_EQ(4, g.CellCount());
    EXPECT_EQ(4, g.ColumnCount()) << "the answer applied";
    EXPECT_EQ(6, g.CellWidthChars());
    (void)nAvailable;
}

} // namespace
