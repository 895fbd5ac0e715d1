// The list-control library over real record bases: cell texts by column type, the rows a list
// shows as the base changes, sorting clicks and Ctrl-collected columns, tree lines read back by
// pixels, the header menu, and the column layout in a real settings file.
#include <gtest/gtest.h>

#include <stddef.h>
#include <stdio.h>
#include <string.h>

#include <list>
#include <string>
#include <vector>

#include "BRHTControls.h"
#include "BRHTControlsRes.h"
#include "support/ModalScript.h"
#include "support/MemCanvas.h"
#include "support/WinTest.h"

namespace {

// The number beside each field is its byte offset. The column descriptions below use these numbers
// as plain literals, so moving a field means changing both.
struct Row {
    char szText[16];   // 0
    int32_t nInt;      // 16
    int32_t nLong;     // 20
    float fValue;      // 24
    // Filler that puts the double on a multiple of 8, so the compiler adds no padding of its own
    // before it.
    int32_t nPad;      // 28
    double dValue;     // 32
    uint8_t bByte;     // 40
    uint8_t abBits[3]; // 41
    int32_t nTime;     // 44
};
static_assert(sizeof(Row) == 48, "Row");

// nIndex is the index of the base that sorts the column and nOffset is where the value starts in
// the row. Either can be -1, for a column that cannot be sorted or has no value of its own.
tdFieldData Field(const char* pszName, int nIndex, int nOffset, int nType, const char* pszFormat = "",
                  int nBitSpec = 0, int nWidth = 60)
{
    tdFieldData f = {};
    strcpy(f.szName, pszName);
    f.nWidth = nWidth;
    f.nIndex = nIndex;
    f.nOffset = nOffset;
    f.nType = nType;
    f.nBitSpec = nBitSpec;
    strcpy(f.szFormat, pszFormat);
    return f;
}

bool g_bTextCallback = false;
// Returning false declines the cell, so one callback can stand for both answers while the cases
// switch the flag.
bool CallbackText(tdDbase*, int, const void*, int nColumn, char* psz, int n)
{
    if (!g_bTextCallback)
        return false;
    snprintf(psz, (size_t)n, "cb%d", nColumn);
    return true;
}

// Two keys per row: AddRow fills index 1 with the text and index 2 with the second key. Index 0,
// the order of arrival, is there without a key.
tdDbase* NewBase() { return DbAdd(2, 0, 1, sizeof(Row), sizeof(Row), 0, 0, 0, 0); }

void* AddRow(tdDbase* p, const char* pszText, const char* pszKey2, int nInt = 0)
{
    Row r = {};
    strcpy(r.szText, pszText);
    r.nInt = nInt;
    const char* apsz[2] = {pszText, pszKey2};
    const int an[2] = {1, 2};
    // Equal keys are allowed, so rows may share a text. The second key goes only to the index and
    // is not kept in the row.
    return DbAddEntryChar(p, &r, sizeof r, apsz, an, 2, DB_DUP_ALLOW);
}

TEST(Report, EachColumnTypeFormatsItsValue)
{
    tdDbase* pBase = NewBase();
    Row r = {};
    strcpy(r.szText, "IBM");
    r.nInt = -7;
    r.nLong = 42;
    r.fValue = 1.5f;
    // 2.25 lies exactly halfway between 2.2 and 2.3 in binary, and "%.1lf" is expected to give the
    // even one, 2.2.
    r.dValue = 2.25;
    r.bByte = 2;
    // The bit column's specification (1 << 8) | 3 has the byte step above the low byte and the bit
    // number in it: offset 41 + 1 = 42, mask 1 << 3 = 0x08. "NoBit" looks at bit 2 of byte 41,
    // which stays 0.
    r.abBits[1] = 0x08; // bit 3 of the byte one past the offset
    // The time is packed as digits, hours x 10000 + minutes x 100 + seconds: 93015 reads as
    // 09:30:15. Its column has the format "%d", which the time type does not follow.
    r.nTime = 93015;
    // The array has no length: an entry with an empty name ends it, so the last element must stay.
    std::vector<tdFieldData> header = {
        Field("Text", 1, 0, 1), Field("Int", -1, 16, 2), Field("Long", -1, 20, 3, "%06ld"),
        Field("Float", -1, 24, 4), Field("Double", -1, 32, 5, "%.1lf"), Field("Byte", -1, 40, 6),
        Field("Bit", -1, 41, 7, "", (1 << 8) | 3), Field("NoBit", -1, 41, 7, "", 2),
        Field("Time", -1, 44, 8, "%d"), Field("NoOffset", -1, -1, 1), Field("Type0", -1, 0, 0),
        Field("Type9", -1, 0, 9), tdFieldData{}};
    CDBRecReport report;
    report.SetDatabase(pBase);
    ASSERT_TRUE(report.SetHeaderInfo(header.data()));
    ASSERT_TRUE(report.SetHeaderInfo(header.data()));
    EXPECT_EQ(report.GetNumberOfFields(), 12) << "twice the same array holds it once";
    struct Case {
        int nColumn;
        bool bCallback;
        bool bOk;
        const char* pszText;
    };
    // The callback is asked for columns without an offset or of type 0. An unknown type such as 9
    // fails even when the callback would answer, and so do the column numbers 12 and -1, which are
    // outside the header.
    for (const Case& c : std::vector<Case>{{0, false, true, "IBM"}, {1, false, true, "-7"},
                                           {2, false, true, "000042"}, {3, false, true, "1.5000"},
                                           {4, false, true, "2.2"}, {5, false, true, "True"},
                                           {6, false, true, "True"}, {7, false, true, "False"},
                                           {8, false, true, "09:30:15"}, {9, false, false, ""},
                                           {9, true, true, "cb9"}, {10, false, false, ""},
                                           {10, true, true, "cb10"}, {11, true, false, ""},
                                           {12, true, false, ""}, {-1, true, false, ""}}) {
        g_bTextCallback = c.bCallback;
        report.m_pfnFieldText = CallbackText;
        // The buffer starts with other text, so each failing case also proves that the report
        // empties it.
        char sz[64] = "junk";
        EXPECT_EQ(report.GetFieldText(&r, 0, c.nColumn, sz, sizeof sz), c.bOk) << c.nColumn;
        EXPECT_STREQ(sz, c.pszText) << c.nColumn << (c.bCallback ? " with the callback" : "");
    }
    report.m_pfnFieldText = nullptr;
    char sz[16];
    EXPECT_FALSE(report.GetFieldText(&r, 0, 10, sz, sizeof sz));

    // The first name is empty, so the header ends at once and the named second entry is not
    // reached.
    tdFieldData empty[2] = {};
    strcpy(empty[1].szName, "Never");
    EXPECT_TRUE(report.SetHeaderInfo(empty));
    EXPECT_EQ(report.GetNumberOfFields(), 0);
    report.m_pfnFieldCount = [](tdDbase*) { return 3; };
    EXPECT_EQ(report.GetNumberOfFields(), 3) << "an empty header asks the count callback";
    int nLevel = 9;
    uint64_t nMask = 9;
    // Only the functions a report must supply are overridden, so the call below reaches the base
    // class's own GetIndentInfo. It answers true with level 0 and no lines, replacing the 9s.
    struct Plain : CReportBase {
        int GetNumberOfRows() const override { return 0; }
        int GetNumberOfFields() const override { return 0; }
        bool GetFieldName(int, std::string&) const override { return false; }
        bool GetFieldData(int, int, std::string&) const override { return false; }
        bool SetActiveColumn(int, bool) override { return false; }
    } plain;
    EXPECT_TRUE(plain.GetIndentInfo(0, 0, nLevel, nMask));
    EXPECT_EQ(nLevel, 0);
    EXPECT_EQ(nMask, 0u);
    DbDel(pBase, 1);
}

// A dialog with list 1021, its report over a two-key base.
class ListTest : public ::testing::Test {
protected:
    struct Dialog : CDialog {
        Dialog() : CDialog(100) {}
        CVirtualListControl list;
        // The data exchange is what ties the list object to control 1021 of the dialog, so the
        // list has no window before the dialog is created.
        void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, 1021, list); }
    };
    // Keeps each column list that arrives, so a test can see how often the list control called and
    // in which order the columns came.
    struct SortReport : CDBRecReport {
        std::vector<std::list<int>> sorts;
        bool SetSortColumns(const std::list<int>& c) override
        {
            sorts.push_back(c);
            return false;
        }
    };

    // The order matters: the report gets its base and header first, then the list gets the report
    // and its settings section, and Initialize comes last because it builds the columns from them.
    void SetUp() override
    {
        m_pBase = NewBase();
        // "Group" has type 0, so its text comes from the callback set below, and "Int" has index
        // -1, so a click on it has nothing to sort by. The array is a member declared ahead of the
        // report, so it outlives it.
        m_header = {Field("Name", 1, 0, 1), Field("Group", 2, 0, 0), Field("Int", -1, 16, 2),
                    tdFieldData{}};
        m_report.SetDatabase(m_pBase);
        m_report.SetHeaderInfo(m_header.data());
        m_report.m_pfnFieldText = [](tdDbase*, int, const void* p, int, char* psz, int n) {
            snprintf(psz, (size_t)n, "g%d", static_cast<const Row*>(p)->nInt);
            return true;
        };
        ASSERT_TRUE(m_dlg.Create(100));
        m_dlg.list.SetReportBase(&m_report);
        m_dlg.list.SetConfigurationFile(m_dir.File("list.ini"), "Test");
        ASSERT_TRUE(m_dlg.list.Initialize());
        ShowWindow(m_dlg.m_hWnd, SW_SHOW);
    }
    void TearDown() override
    {
        // The window goes before the base, so the list is no longer showing rows when they are
        // deleted.
        m_dlg.DestroyWindow();
        DbDel(m_pBase, 1);
    }
    std::string Cell(int nItem, int nSub)
    {
        char sz[64] = "";
        // Asks the window for the text instead of the report, so the whole path from the list
        // through the report to the row is tested.
        ListView_GetItemText(m_dlg.list.m_hWnd, nItem, nSub, sz, sizeof sz);
        return sz;
    }
    // nItem is the column's number in the header, not its place on the screen: the click goes to
    // the middle of wherever that item lies now.
    void ClickHeader(int nItem, UINT keys = 0)
    {
        HWND h = m_dlg.list.GetHeaderHwnd();
        RECT r = {};
        // The header places its items when the shown list's layout reaches it (on a slow machine
        // after the window shows): the click waits for the item's place.
        ASSERT_TRUE(kdtest::PumpUntil([&] { return Header_GetItemRect(h, nItem, &r) && r.right > r.left; }))
            << "header item " << nItem << " never placed";
        kdtest::ClickAt(h, (r.left + r.right) / 2, (r.top + r.bottom) / 2, keys);
        // Handles what the click has posted before the caller looks at the rows.
        kdtest::PumpPending();
    }

    kdtest::InstallDir m_dir;
    tdDbase* m_pBase = nullptr;
    std::vector<tdFieldData> m_header;
    SortReport m_report; // before the dialog: the list leaves its report when destroyed
    Dialog m_dlg;
};

TEST_F(ListTest, TheListFollowsTheActiveIndexOfItsBase)
{
    AddRow(m_pBase, "b", "2", 1);
    AddRow(m_pBase, "a", "1", 2);
    AddRow(m_pBase, "c", "3", 3);
    EXPECT_EQ(m_dlg.list.GetItemCount(), 3) << "one item per insert, whatever the other indexes";
    EXPECT_EQ(Cell(0, 0), "b") << "index 0 (arrival order) before a column is active";
    EXPECT_EQ(Cell(0, 1), "g1");

    // Column 0 has index 1, so the first click makes that index active and the rows appear as a,
    // b, c.
    ClickHeader(0);
    EXPECT_EQ(Cell(0, 0), "a");
    EXPECT_EQ(Cell(2, 0), "c");
    ClickHeader(0);
    EXPECT_FALSE(m_dlg.list.IsSortAscending());
    EXPECT_EQ(Cell(0, 0), "c") << "a second click serves the rows mirrored";
    // The third click returns to ascending order. The next click, on the column without an index,
    // must leave both this order and the active index alone.
    ClickHeader(0);
    ClickHeader(2); // a column without an index keeps the order
    EXPECT_EQ(Cell(0, 0), "a");
    EXPECT_EQ(m_report.GetActiveIndex(), 1);

    // Delete the selected last row: the selection moves to the new last row.
    m_dlg.list.SelectAllItems(false); // the first insert selected row 0 (row == selection 0)
    m_dlg.list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    ASSERT_EQ(m_dlg.list.GetFirstSelected(), 2);
    // "c" is the key in index 1, the index the list is showing, so the last visible row goes. Row
    // 2 no longer exists and the selection has to move to row 1.
    DbDelEntryChar(m_pBase, 1, "c");
    EXPECT_EQ(m_dlg.list.GetItemCount(), 2);
    EXPECT_EQ(m_dlg.list.GetFirstSelected(), 1);

    // A copy shares the base but not the views: it counts the same two rows, yet no list is
    // attached to it.
    CDBRecReport copy(m_report);
    EXPECT_TRUE(copy.GetViews()->empty());
    EXPECT_EQ(copy.GetNumberOfRows(), 2);

    // Deleting the base while a report is using it must reach the report, which drops its pointer
    // and then counts no rows. The fixture's pointer is cleared so that TearDown does not pass on
    // a deleted base.
    DbDel(m_pBase, 1);
    m_pBase = nullptr;
    EXPECT_EQ(m_report.m_pDatabase, nullptr);
    EXPECT_EQ(m_report.GetNumberOfRows(), 0);
    EXPECT_TRUE(m_dlg.list.RefreshView());
    EXPECT_EQ(m_dlg.list.GetItemCount(), 0);
}

TEST_F(ListTest, CtrlClickedColumnsGoOnceEachToTheReport)
{
    AddRow(m_pBase, "a", "1");
    SendMessage(m_dlg.list.m_hWnd, WM_KEYDOWN, VK_CONTROL, 0);
    // While Ctrl is down the clicks are only collected. Column 2 comes twice but keeps its first
    // place, so 2, 0, 2, 1 becomes 2, 0, 1.
    for (int n : {2, 0, 2, 1})
        ClickHeader(n, MK_CONTROL);
    EXPECT_TRUE(m_report.sorts.empty());
    // Releasing the key ends the collecting and sends the list to the report in one call.
    SendMessage(m_dlg.list.m_hWnd, WM_KEYUP, VK_CONTROL, 0);
    ASSERT_EQ(m_report.sorts.size(), 1u);
    EXPECT_EQ(m_report.sorts[0], (std::list<int>{2, 0, 1}));
    EXPECT_EQ(m_report.GetActiveIndex(), 0) << "collected clicks do not sort";
}

// Bit 63 of the mask marks a last child and bit 62 a row with children; low bits stand for lines
// of ancestors that go on below. The points are checked one by one, so each case names pixels that
// must be drawn and others that must not.
struct TreeCase {
    const char* pszWhat;
    int nLevel;
    uint64_t nMask;
    std::vector<POINT> lines;   // pixels in the line colour
    std::vector<POINT> clear;   // pixels left in the background
};

// The report's callbacks are plain function pointers, so their lambdas cannot capture anything.
// The level and mask of the current case reach them through these two globals.
int g_nLevel;
uint64_t g_nMask;

TEST_F(ListTest, TreeLinesAreDrawnInTheSlotsOfTheirLevels)
{
    AddRow(m_pBase, "a", "1");
    m_report.m_pfnIndentInfo = [](tdDbase*, int, const void*, int, int& l, uint64_t& m) {
        l = g_nLevel;
        m = g_nMask;
        return true;
    };
    // The tree lines are drawn in the row's text colour, so this callback sets the two colours
    // that the pixel checks look for.
    m_report.m_pfnRowColors = [](tdDbase*, int, const void*, COLORREF& t, COLORREF& b) {
        t = RGB(0, 0, 255);
        b = RGB(255, 255, 255);
        return true;
    };
    const int W = CVirtualListControl::IndentWidth;
    const int H = 20, cy = H / 2;
    // The slot of level n has its middle at n x W + W / 2. The last child's line comes from above,
    // stops at the middle and turns right, so below cy it is clear. In the level 3 case bit 1
    // draws the line in slot 2, slot 1 stays empty because bit 0 is not set, and the row's own
    // line runs on to the bottom.
    for (const TreeCase& c : std::vector<TreeCase>{
             {"level 0 with children: a box, no lines above or below", 0, 1ull << 62,
              {{W / 2 - 4, cy - 4}, {W / 2 + 4, cy + 4}, {W / 2 + 5, cy}},
              {{W / 2, 1}, {W / 2, H - 2}}},
             {"level 2, last child: a hook two slots in", 2, 1ull << 63,
              {{2 * W + W / 2, 1}, {2 * W + W / 2, cy}, {3 * W - 1, cy}},
              {{2 * W + W / 2, cy + 2}, {W + W / 2, 1}}},
             {"level 3 with bit 1: one ancestor line at left + 24", 3, 1ull << 1,
              {{2 * W + W / 2, 1}, {2 * W + W / 2, H - 1}, {3 * W + W / 2, H - 1}},
              {{W + W / 2, 1}}}}) {
        g_nLevel = c.nLevel;
        g_nMask = c.nMask;
        // The canvas starts in a third colour, so a pixel that was not painted fails both the line
        // check and the background check.
        kdtest::MemCanvas canvas(200, H, RGB(9, 9, 9));
        DRAWITEMSTRUCT d = {};
        d.CtlType = ODT_LISTVIEW;
        d.CtlID = 1021;
        d.itemID = 0;
        d.itemAction = ODA_DRAWENTIRE;
        d.hwndItem = m_dlg.list.m_hWnd;
        d.hDC = canvas.Dc();
        d.rcItem = {0, 0, 200, H};
        // Windows sends WM_DRAWITEM to the parent of an owner-drawn control, so the message goes
        // to the dialog, which has to pass it on to the list. Drawing into the memory canvas makes
        // the pixels readable without the screen.
        SendMessage(m_dlg.m_hWnd, WM_DRAWITEM, 1021, (LPARAM)&d);
        for (POINT p : c.lines)
            EXPECT_EQ(canvas.At(p.x, p.y), RGB(0, 0, 255)) << c.pszWhat << " at " << p.x << "," << p.y;
        for (POINT p : c.clear)
            EXPECT_EQ(canvas.At(p.x, p.y), RGB(255, 255, 255)) << c.pszWhat << " at " << p.x << "," << p.y;
    }
}

// A right click on the header at x (header client coordinates); the menu it opens is closed.
void RightClickHeader(HWND hHeader, int x)
{
    POINT pt = {x, 5};
    ClientToScreen(hHeader, &pt);
    // The real cursor is moved as well, so that code asking for the cursor position finds the same
    // point as the message carries.
    SetCursorPos(pt.x, pt.y);
    // Closed from inside the menu's own loop once it is up (on a slow machine the click is still
    // being handled when a timer first comes round).
    kdtest::ModalScript script;
    // The step must be in place before the click, because an open menu runs its own message loop
    // and the click does not return until it closes. Returning false has the step tried again
    // until the menu, whose window class is "#32768", is visible.
    script.Add([] {
        HWND hMenu = kdtest::FindThreadWindow("#32768", nullptr);
        if (!hMenu || !IsWindowVisible(hMenu))
            return false;
        EndMenu();
        return true;
    });
    kdtest::MouseAt(hHeader, WM_RBUTTONDOWN, x, 5);
    kdtest::MouseAt(hHeader, WM_RBUTTONUP, x, 5);
    kdtest::PumpPending();
}

TEST_F(ListTest, HideFromTheHeaderMenuPastTheLastItemHidesTheLastRightClickedColumn)
{
    HWND h = m_dlg.list.GetHeaderHwnd();
    // The menu command is sent directly, as the menus opened in this test are closed without a
    // choice. Before any right click there is no column to act on.
    SendMessage(m_dlg.list.m_hWnd, WM_COMMAND, 1024, 0);
    EXPECT_EQ(m_dlg.list.GetColumnCount(), 3) << "no column was right-clicked yet";
    RECT r1, r2;
    Header_GetItemRect(h, 1, &r1);
    Header_GetItemRect(h, 2, &r2);
    RightClickHeader(h, (r1.left + r1.right) / 2);
    // This click lands 20 pixels to the right of the last item, so it hits no column, and the one
    // remembered from the click before it stays.
    RightClickHeader(h, r2.right + 20);
    SendMessage(m_dlg.list.m_hWnd, WM_COMMAND, 1024, 0);
    ASSERT_EQ(m_dlg.list.GetColumnCount(), 2);
    EXPECT_FALSE(m_dlg.list.Columns().IsVisible(1));
    EXPECT_TRUE(m_dlg.list.Columns().IsVisible(2));
}

TEST(Columns, OrderWidthsAndFlagsComeFromTheSettingsFile)
{
    kdtest::InstallDir dir;
    // ColumnOrder gives a position for each column, so "2, 0, 1" puts column 0 in the third place.
    // The list's own order array is the reverse, a column for each position, which makes it 1, 2,
    // 0. The fourth width has no column and is gone when the settings are saved.
    ASSERT_TRUE(dir.Write("cols.ini", "[A]\r\nColumnOrder=2, 0, 1\r\nColumnWidths=11, 22, 33, 44\r\n"
                                      "ColumnFlags=1, 1, 1\r\n[B]\r\nColumnOrder=2, 0, 1\r\n"
                                      "ColumnWidths=11, 22, 33\r\n"));
    tdDbase* pBase = NewBase();
    std::vector<tdFieldData> header = {Field("C0", 1, 0, 1, "", 0, 50), Field("C1", 2, 0, 1, "", 0, 51),
                                       Field("C2", -1, 0, 1, "", 0, 52), tdFieldData{}};
    struct D : CDialog {
        D() : CDialog(100) {}
        CVirtualListControl list;
        void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, 1021, list); }
    };
    CDBRecReport report;
    report.SetDatabase(pBase);
    report.SetHeaderInfo(header.data());
    {
        D dlg;
        ASSERT_TRUE(dlg.Create(100));
        dlg.list.SetReportBase(&report);
        dlg.list.SetConfigurationFile(dir.File("cols.ini"), "A");
        dlg.list.Initialize();
        EXPECT_EQ(dlg.list.GetColumnOrderArray(), (std::vector<int>{1, 2, 0}))
            << "column 0 third, 1 first, 2 second";
        EXPECT_EQ(dlg.list.GetColumnWidth(0), 11);
        EXPECT_EQ(dlg.list.GetColumnWidth(2), 33);
        // Hiding takes the column out of the control, which then counts two, but its entry stays
        // in the settings with flag 0.
        dlg.list.HideColumn(1);
        EXPECT_EQ(dlg.list.GetColumnCount(), 2);
        dlg.DestroyWindow();
    }
    char sz[64];
    // Read only after the dialog is gone, so that whatever the list saves while closing is in the
    // file.
    GetPrivateProfileStringA("A", "ColumnFlags", "", sz, sizeof sz, dir.File("cols.ini").c_str());
    EXPECT_STREQ(sz, "1, 0, 1");
    GetPrivateProfileStringA("A", "ColumnWidths", "", sz, sizeof sz, dir.File("cols.ini").c_str());
    EXPECT_STREQ(sz, "11, 22, 33") << "the hidden column keeps its width";
    {
        D dlg;
        ASSERT_TRUE(dlg.Create(100));
        dlg.list.SetReportBase(&report);
        dlg.list.SetConfigurationFile(dir.File("cols.ini"), "B");
        dlg.list.Initialize();
        EXPECT_EQ(dlg.list.GetColumnOrderArray(), (std::vector<int>{0, 1, 2}))
            << "without ColumnFlags nothing is restored";
        // Section B has an order and widths, but without flags neither is used, so the 50 comes
        // from the column description.
        EXPECT_EQ(dlg.list.GetColumnWidth(0), 50);
        dlg.list.SetConfigurationFile("", "");
        dlg.DestroyWindow();
    }
    DbDel(pBase, 1);
}

TEST(Columns, DraggingTheFirstOfFourOntoTheThirdSlot)
{
    CColumnInfoManager m;
    m.InitDefaultOrder(4);
    // Column 0 leaves the first place and the columns between move one to the left: 0, 1, 2, 3
    // becomes 1, 2, 0, 3. The calls that follow take column numbers: column 1 now stands first and
    // column 3 last, so neither can go further.
    EXPECT_TRUE(m.MoveToVisiblePosition(0, 2));
    EXPECT_EQ((std::vector<int>{m.ColumnAtPosition(0), m.ColumnAtPosition(1), m.ColumnAtPosition(2),
                                m.ColumnAtPosition(3)}),
              (std::vector<int>{1, 2, 0, 3}));
    EXPECT_FALSE(m.MoveUp(1)) << "the first position";
    EXPECT_FALSE(m.MoveDown(3)) << "the last position";
    EXPECT_FALSE(m.MoveToVisiblePosition(7, 0));
    // A column outside the manager's range is refused without a change, and reading its width
    // gives 0.
    EXPECT_FALSE(m.SetWidth(9, 10));
    EXPECT_EQ(m.GetWidth(9), 0);
}

TEST(Columns, ColumnPropertiesTakesAWidthWhenAnotherItemIsChosenAndNoMoveUpOfTheFirst)
{
    CColumnInfoManager m;
    m.InitDefaultOrder(3);
    for (int c = 0; c < 3; ++c) {
        m.SetTitle(c, "C" + std::to_string(c));
        m.SetWidth(c, 50);
        m.SetVisible(c, true);
    }
    CVLCColumnProperties dlg(m, nullptr);
    // The starting values differ from the expected ones, so the test fails if the script does not
    // get to run.
    int nWidthTyped = -1, nWidthAfterOther = -1, nFirstAfterUp = -1;
    bool bUpEnabled = true;
    kdtest::ModalScript script;
    // DoModal returns only when the dialog closes, so the steps have to be scripted beforehand and
    // run from inside its message loop.
    script.Add(kdtest::WhenShown([] { return kdtest::FindThreadWindow(nullptr, "Column Properties"); }, [&](HWND d) {
        HWND hList = GetDlgItem(d, IDC_CP_LIST);
        ListView_SetItemState(hList, 1, LVIS_SELECTED, LVIS_SELECTED);
        SetDlgItemInt(d, IDC_CP_WIDTH, 77, FALSE);
        nWidthTyped = dlg.m_workColumns.GetWidth(1);
        // Item -1 means all items: the selection is cleared before item 0 is chosen. This change
        // of selection is what carries the typed 77 over to column 1.
        ListView_SetItemState(hList, -1, 0, LVIS_SELECTED);
        ListView_SetItemState(hList, 0, LVIS_SELECTED, LVIS_SELECTED);
        nWidthAfterOther = dlg.m_workColumns.GetWidth(1);
        bUpEnabled = IsWindowEnabled(GetDlgItem(d, IDC_CP_MOVE_UP)) != 0;
        // The message goes to the dialog directly and so gets past the disabled button. The
        // handler itself must refuse to move the first item.
        SendMessage(d, WM_COMMAND, MAKEWPARAM(IDC_CP_MOVE_UP, BN_CLICKED), (LPARAM)GetDlgItem(d, IDC_CP_MOVE_UP));
        nFirstAfterUp = dlg.m_workColumns.ColumnAtPosition(0);
        // Posted, not sent, so the dialog handles OK after this step has returned and not in the
        // middle of it.
        PostMessage(d, WM_COMMAND, IDOK, 0);
    }));
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(nWidthTyped, 50) << "a typed width waits";
    EXPECT_EQ(nWidthAfterOther, 77) << "and counts once another item is chosen";
    EXPECT_FALSE(bUpEnabled);
    EXPECT_EQ(nFirstAfterUp, 0) << "Move Up on the first item moves nothing";
    // The typed width must land on the item that was left, not on the one newly chosen, so column
    // 0 keeps its 50.
    EXPECT_EQ(dlg.m_workColumns.GetWidth(0), 50);
}

} // namespace
