// The fundamental field cell in a real window: its label and value drawn in its colours, and
// its layout record saved and loaded.
#include <gtest/gtest.h>

#include <windows.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "feed/Feed.h"
#include "feed/Sis.h"
#include "feed/SisFieldCell.h"
#include "support/WinTest.h"

namespace {

// The low byte goes first, so 300 becomes the bytes 0x2C 0x01; bits above the sixteenth are
// dropped.
std::string U16(int v) { return std::string{(char)(v & 0xFF), (char)((v >> 8) & 0xFF)}; }
// The count is in bytes and no terminator follows; an empty text is just two zero bytes.
std::string Counted(const std::string& t) { return U16((int)t.size()) + t; }
// The length leaves out the four header bytes, so the offsets used by ListPart and Values count
// from the body's start.
std::string Framed(const std::string& body) { return U16(MSG_SIS_REPLY) + U16((int)body.size()) + body; }

struct F {
    int id, kind;
    std::string first, name, desc;
};

std::string ListPart(const std::vector<F>& fields)
{
    // The head is 20 bytes: kind 1 at offset 8, the status at 10, the entry count at 12. The count
    // is written as one byte, which is enough for up to 255 entries.
    std::string s(20, '\0');
    s[8] = 1;
    s[10] = SIS_ST_LAST;
    s[12] = (char)fields.size();
    for (const F& f : fields) {
        // Each entry opens with five words. The fixed 3 and 9 come back as DisplayFormat and
        // ExtraValue, and 10 is the section number shared by the header and its fields.
        s += U16(f.id) + U16(3) + U16(9) + U16(f.kind) + U16(10) + Counted(f.first);
        // A header (kind 1) ends after its section name. Two more texts here would be taken for
        // the start of the next entry.
        if (f.kind != 1) s += Counted(f.name) + Counted(f.desc);
    }
    return s;
}

std::string Values(const std::vector<std::string>& values)
{
    // Offset 20, the section index, stays zero, so the values belong to the first section. The
    // number of values per record is at 24 and the number of records at 28.
    std::string s(32, '\0');
    s[8] = 3;
    s[10] = SIS_ST_LAST;
    s[24] = (char)values.size();
    s[28] = 1;
    // The count of 4 covers the exchange byte 1 and the three letters.
    s += U16(4) + std::string("\1IBM");
    for (const std::string& v : values) s += Counted(v);
    return s;
}

int __cdecl NoSend(const void*, int) { return 1; }

CSisFieldCell* g_pCell;
const char* g_pszSymbol = "IBM";
bool g_bBlank;

LRESULT CALLBACK CellWndProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(h, &ps);
        RECT rc;
        GetClientRect(h, &rc);
        // The pointer is null until a test takes its first shot, and the window is already visible
        // by then, so an early paint must draw nothing.
        if (g_pCell) g_pCell->Draw(hdc, &rc, g_pszSymbol, g_bBlank, nullptr);
        EndPaint(h, &ps);
        return 0;
    }
    return DefWindowProcA(h, m, w, l);
}

class SisFieldCellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_.reset(new kdtest::InstallDir());
        CspShutdown();
        CspInit(NoSend);
        FreeSisAll();
        char ibm[] = "IBM";
        // The exchange must agree with the byte in front of "IBM" in the Values record.
        QBuf[SubscribeSymbol(ibm)].cExchange = 1;
        StartSisMasterList(false);
        // The three fields take positions 0, 1 and 2 of section 0, in the order of the three
        // values sent below.
        std::string list = Framed(ListPart({{1, 1, "Prices", "", ""},
                                            {101, 2, "Cl", "Close", "Last close"},
                                            {102, 2, "Lbl", "NoData", "No name"},
                                            {103, 2, "Lbl", "Lbl", "Named as the label"}}));
        ASSERT_EQ(0, HandleSisReply(list.data()));
        std::string values = Framed(Values({"123.45", "7", "7"}));
        ASSERT_EQ(0, HandleSisReply(values.data()));
        WNDCLASSA wc = {};
        wc.lpfnWndProc = CellWndProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "SisCellTest";
        RegisterClassA(&wc);
        // A popup without a border has a client area as large as the window, so the pixel counts
        // can use 240 * 24 = 5760.
        hwnd_ = CreateWindowExA(0, "SisCellTest", "", WS_POPUP | WS_VISIBLE, 10, 10, 240, 24, nullptr, nullptr,
                                wc.hInstance, nullptr);
        ASSERT_NE(nullptr, hwnd_);
    }
    void TearDown() override
    {
        // The cell was a local of the test body and is gone by now, so the pointer is cleared
        // before the window can paint again.
        g_pCell = nullptr;
        g_bBlank = false;
        g_pszSymbol = "IBM";
        DestroyWindow(hwnd_);
        FreeSisAll();
        CspShutdown();
        dir_.reset();
    }
    // The cell is kept by pointer and drawn by the window procedure, so it must stay alive as long
    // as the window may paint it.
    kdtest::Pixels Shot(CSisFieldCell* c)
    {
        g_pCell = c;
        return kdtest::CaptureClient(hwnd_);
    }
    HWND hwnd_ = nullptr;
    std::unique_ptr<kdtest::InstallDir> dir_;
};

TEST_F(SisFieldCellTest, ACellDrawsItsLabelAndValueInItsColours)
{
    CSisFieldCell cell(0, 0);
    EXPECT_STREQ("Close", cell.NameText());
    EXPECT_EQ(3, cell.DisplayFormat());
    EXPECT_EQ(9, cell.ExtraValue());
    kdtest::Pixels p = Shot(&cell);
    ASSERT_FALSE(p.Empty());
    kdtest::ShotIfAsked(hwnd_, "sis_field_cell");
    EXPECT_STREQ("123.45", cell.ValueText());
    // More than 2880 of the 5760 pixels; the rest is left for the two texts.
    EXPECT_GT(p.Count(RGB(0x40, 0x40, 0x40)), 240 * 24 / 2) << "the background";
    EXPECT_GT(p.Count(RGB(255, 255, 255), 0, 0, 120, 24), 0) << "the name on the left";
    EXPECT_GT(p.Count(RGB(255, 255, 255), 120, 0, 240, 24), 0) << "the value on the right";
    EXPECT_EQ(RGB(0x40, 0x40, 0x40), p.At(0, 0)) << "the margins are filled too";
    EXPECT_EQ(240, cell.Rect()->right) << "the drawn rectangle is kept";
    cell.SetTextColor(RGB(255, 0, 0));
    // The colour setters return the colour they replace, which is also how the layout test reads
    // the loaded colours.
    EXPECT_EQ(RGB(0x40, 0x40, 0x40), cell.SetBackColor(RGB(0, 128, 0)));
    p = Shot(&cell);
    // No white is left anywhere, so the label and the value both took the new text colour.
    EXPECT_EQ(0, p.Count(RGB(255, 255, 255)));
    EXPECT_GT(p.Count(RGB(255, 0, 0), 0, 0, 120, 24), 0);
    EXPECT_GT(p.Count(RGB(0, 128, 0)), 240 * 24 / 2);
    // Blank: the button face and nothing else; no symbol: nothing drawn (result 4).
    g_bBlank = true;
    p = Shot(&cell);
    EXPECT_EQ(240 * 24, p.Count(GetSysColor(COLOR_BTNFACE)));
    g_bBlank = false;
    RECT rc = {0, 0, 10, 10};
    HDC hdc = GetDC(hwnd_);
    EXPECT_EQ(4, cell.Draw(hdc, &rc, "", false, nullptr));
    ReleaseDC(hwnd_, hdc);
    // The earlier shots left a right edge of 240; a draw without a symbol empties the kept
    // rectangle again.
    EXPECT_TRUE(IsRectEmpty(cell.Rect()));
}

TEST_F(SisFieldCellTest, ACellNamedNoDataDrawsItsLabel)
{
    // Both fields have the label "Lbl" and the value "7", and differ only in their names. The
    // whole pictures can therefore be compared, value side included.
    CSisFieldCell noData(0, 1), named(0, 2);
    EXPECT_STREQ("NoData", noData.NameText());
    kdtest::Pixels a = Shot(&noData);
    kdtest::Pixels b = Shot(&named);
    ASSERT_EQ(a.px.size(), b.px.size());
    EXPECT_TRUE(a.px == b.px) << "the label \"Lbl\" on the left, as a cell named so draws it";
    // A cell with other texts must look different, otherwise two empty pictures would pass the
    // comparison above.
    CSisFieldCell other(0, 0);
    EXPECT_FALSE(Shot(&other).px == a.px);
}

TEST_F(SisFieldCellTest, ASavedLayoutLoadsBackItsCells)
{
    CSisFieldCell a(0, 0);
    a.SetTextColor(RGB(1, 2, 3));
    a.SetBackColor(RGB(4, 5, 6));
    a.SetKind(2);
    CSisFieldCell b("NoData");
    EXPECT_EQ(1, b.FieldPosition());
    EXPECT_TRUE(b.IsValid());
    FILE* f = fopen("cells.lay", "wb");
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(0, a.Save(f));
    EXPECT_EQ(0, b.Save(f));
    fclose(f);
    EXPECT_EQ(1, a.Save(nullptr));
    f = fopen("cells.lay", "rb");
    CSisFieldCell a2(0), b2(0);
    // Each load reads one record and leaves the file at the next, so the cells come back in the
    // order they were saved.
    EXPECT_EQ(0, a2.Load(f));
    EXPECT_EQ(0, b2.Load(f));
    EXPECT_NE(0, CSisFieldCell(0).Load(f)) << "nothing more to read";
    fclose(f);
    EXPECT_STREQ("Close", a2.NameText());
    EXPECT_STREQ("Cl", a2.LabelText());
    EXPECT_STREQ("Last close", a2.DescriptionText());
    EXPECT_EQ(0, a2.SectionIndex());
    EXPECT_EQ(0, a2.FieldPosition());
    EXPECT_EQ(2, a2.Kind());
    // Setting 0 is only a way to get the loaded colour back as the return value.
    EXPECT_EQ(RGB(4, 5, 6), a2.SetBackColor(0));
    EXPECT_EQ(RGB(1, 2, 3), a2.SetTextColor(0));
    EXPECT_STREQ("NoData", b2.NameText());
    EXPECT_EQ(1, b2.FieldPosition());
    // Short files and a counted text longer than the rest of the file are short reads.
    std::string whole = kdtest::ReadWholeFile("cells.lay");
    // The count at offset 32 becomes 0x0FFFFFFF, or 268,435,455 bytes, far more than the file
    // holds.
    std::string longText = whole.substr(0, 32) + std::string("\xff\xff\xff\x0f", 4) + whole.substr(36);
    // The cut at 20 ends before the count at offset 32, and the cut at 34 ends in the middle of
    // it.
    for (const std::string& bytes : {whole.substr(0, 20), whole.substr(0, 34), longText}) {
        ASSERT_TRUE(kdtest::WriteWholeFile("bad.lay", bytes));
        FILE* g = fopen("bad.lay", "rb");
        CSisFieldCell c(0, 0);
        EXPECT_NE(0, c.Load(g));
        EXPECT_STREQ("Close", c.NameText()) << "a failed load changes nothing";
        fclose(g);
    }
    // The list changes: a cell finds its field again by its name, or says it is gone.
    CSisFieldCell gone("Nowhere");
    EXPECT_EQ(SIS_ERR_NOT_FOUND, gone.Refresh());
    EXPECT_FALSE(gone.IsValid());
    // Position 0 belongs to "Close". Refresh goes by the stored name "NoData" and puts the
    // position back to 1.
    b2.SetFieldPosition(0);
    EXPECT_EQ(0, b2.Refresh());
    EXPECT_EQ(1, b2.FieldPosition());
}

} // namespace
