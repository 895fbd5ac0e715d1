// The Dynamic Quote colour defaults and layout files, in a throw-away installation: the default
// block and its schemes, ".dyq" layouts written and read byte for byte, the readers' limits, and
// the default field list of new windows.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include "quotes/DynQuoteFiles.h"
#include "support/WinTest.h"

namespace {

const COLORREF W = RGB(255, 255, 255), K = RGB(0, 0, 0), kCell = RGB(0, 64, 128);

std::string U32(uint32_t n) { return std::string(reinterpret_cast<const char*>(&n), 4); }
std::string Name(const std::string& s) { return U32(static_cast<uint32_t>(s.size())) + s + std::string(1, '\0'); }
const DynQuoteField* F(const char* psz)
{
    const DynQuoteField* p = nullptr;
    EXPECT_EQ(0, FindDynQuoteField(psz, &p)) << psz;
    return p;
}

class DynQuoteFiles : public ::testing::Test {
protected:
    void SetUp() override {
        memset(&defaults, 0, sizeof defaults);
        FillDynQuoteDefaultColors(&defaults);
    }
    std::string Block(tdViewParamsRec r) {
        r.wVersion = 788;
        return std::string(reinterpret_cast<const char*>(&r), sizeof r);
    }
    kdtest::InstallDir dir;
    tdViewParamsRec defaults;
};

TEST_F(DynQuoteFiles, TheDefaultBlockAndItsSchemes) {
    const tdViewParamsRec& p = defaults;
    EXPECT_EQ(DYN_SCHEME_BASIC, p.aOptA[0]);
    EXPECT_STREQ("Arial", p.szFace);
    EXPECT_EQ(-12, p.nFontHeight);
    EXPECT_EQ(0, p.nBold);
    EXPECT_EQ(0, p.nItalic);
    for (int i = 1; i < 50; ++i) EXPECT_EQ(0, p.aOptA[i]) << i;
    for (int i = 1; i < 50; ++i) EXPECT_EQ(32, p.aOptB[i]) << i;
    for (int i = 20; i < 40; ++i) EXPECT_EQ(W, p.aText[i]);
    // The current set: white on the cell blue, black on green up, white on red down, a black window.
    const COLORREF text[4] = {W, K, W, W}, back[4] = {kCell, RGB(0, 255, 0), RGB(255, 0, 0), K};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(text[i], p.aText[DYN_SET_CURRENT + i]) << i;
        EXPECT_EQ(back[i], p.aBack[DYN_SET_CURRENT + i]) << i;
    }
    tdViewParamsRec r = p;
    r.aOptA[0] = DYN_SCHEME_EXTENDED;
    SelectDynQuoteScheme(&r);
    EXPECT_EQ(RGB(0, 255, 255), r.aText[DYN_SET_CURRENT + DYN_SLOT_UP]);
    EXPECT_EQ(RGB(106, 114, 223), r.aBack[DYN_SET_CURRENT + DYN_SLOT_WINDOW]);
    r.aOptA[0] = DYN_SCHEME_DEFAULT;
    SelectDynQuoteScheme(&r);
    EXPECT_EQ(RGB(0, 255, 0), r.aText[DYN_SET_CURRENT + DYN_SLOT_UP]);
    EXPECT_EQ(kCell, r.aBack[DYN_SET_CURRENT + DYN_SLOT_UP]);
    r.aOptA[0] = 7;   // no scheme: the current set stays
    SelectDynQuoteScheme(&r);
    EXPECT_EQ(RGB(0, 255, 0), r.aText[DYN_SET_CURRENT + DYN_SLOT_UP]);
    // After a system colour change, "System Colors": window text on green and red.
    RenewDynQuoteSystemColors(&r);
    r.aOptA[0] = DYN_SCHEME_SYSTEM;
    SelectDynQuoteScheme(&r);
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), r.aText[DYN_SET_CURRENT + DYN_SLOT_UP]);
    EXPECT_EQ(RGB(0, 255, 0), r.aBack[DYN_SET_CURRENT + DYN_SLOT_UP]);
    EXPECT_EQ(RGB(255, 0, 0), r.aBack[DYN_SET_CURRENT + DYN_SLOT_DOWN]);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), r.aBack[DYN_SET_CURRENT + DYN_SLOT_NORMAL]);
}

TEST_F(DynQuoteFiles, LayoutsAreWrittenByteForByte) {
    DynQuoteFileLayout l;
    l.colours = defaults;
    l.colours.aText[DYN_SET_CURRENT] = RGB(1, 2, 3);
    l.fields = {F("  Last"), F("  Bid"), F("--Dividend--")};
    l.nRows = 7;
    l.nCellWidth = 25;
    ASSERT_TRUE(SaveDynQuoteFile("0000002A.dyq", &l));
    std::string want = Block(l.colours) + U32(3) + Name("  Last") + Name("  Bid") + Name("--Dividend--") + U32(7) + U32(25);
    EXPECT_EQ(want, dir.Read("0000002A.dyq"));
    EXPECT_FALSE(dir.Exists("0000002A.dyq.tmp"));
    // The default colours file holds the block alone, as does a window without fields.
    ASSERT_TRUE(SaveDynQuoteFile("DYNDefColors.dyq", &l));
    EXPECT_EQ(Block(l.colours), dir.Read("DYNDefColors.dyq"));
    DynQuoteFileLayout empty;
    empty.colours = defaults;
    ASSERT_TRUE(SaveDynQuoteFile("00000001.dyq", &empty));
    EXPECT_EQ(Block(defaults), dir.Read("00000001.dyq"));

    DynQuoteFileLayout back;
    ASSERT_TRUE(LoadDynQuoteFile("0000002A.dyq", &back, &defaults));
    EXPECT_EQ(Block(l.colours), Block(back.colours));
    EXPECT_EQ(l.fields, back.fields);
    EXPECT_EQ(7, back.nRows);
    EXPECT_EQ(25, back.nCellWidth);
}

TEST_F(DynQuoteFiles, ReadersKeepWhatTheyCannotRead) {
    tdViewParamsRec mine = defaults;
    mine.aText[0] = RGB(9, 9, 9);
    const std::string block = Block(mine);
    struct Case {
        const char* pszWhat;
        std::string bytes;
        bool bMyColours;
        std::vector<const char*> fields;   // null entry: the fields before the read
        int nRows, nWidth;
    } cases[] = {
        {"a whole layout", block + U32(2) + Name("  Ask") + Name("  Low") + U32(3) + U32(15), true, {"  Ask", "  Low"}, 3, 15},
        {"an unknown name skipped", block + U32(3) + Name("  Ask") + Name("  Nothing") + Name("  Low") + U32(3) + U32(15),
         true, {"  Ask", "  Low"}, 3, 15},
        {"a name over 63 bytes ends the reading", block + U32(3) + Name("  Ask") + Name(std::string(64, 'x')) +
         Name("  Low") + U32(3) + U32(15), true, {"  Ask"}, 5, 20},
        {"a file ending in a name", block + U32(2) + Name("  Ask") + U32(5) + "  L", true, {"  Ask"}, 5, 20},
        {"a count of 0", block + U32(0) + U32(3) + U32(15), true, {nullptr}, 5, 20},
        {"no count", block, true, {nullptr}, 5, 20},
        {"a short colour block", block.substr(0, 500), false, {nullptr}, 5, 20},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(dir.Write("layout.dyq", c.bytes));
        DynQuoteFileLayout l;
        l.fields = {F("  Volume")};
        ASSERT_TRUE(LoadDynQuoteFile("layout.dyq", &l, &defaults)) << c.pszWhat;
        std::vector<const DynQuoteField*> want;
        for (const char* p : c.fields) want.push_back(p ? F(p) : F("  Volume"));
        EXPECT_EQ(want, l.fields) << c.pszWhat;
        EXPECT_EQ(c.nRows, l.nRows) << c.pszWhat;
        EXPECT_EQ(c.nWidth, l.nCellWidth) << c.pszWhat;
        EXPECT_EQ(c.bMyColours ? RGB(9, 9, 9) : W, l.colours.aText[0]) << c.pszWhat;
    }
    // A length field other than 788: the default colours, the rest ignored.
    std::string other = block;
    other[2] = 0x15;
    ASSERT_TRUE(dir.Write("layout.dyq", other + U32(1) + Name("  Ask") + U32(3) + U32(15)));
    DynQuoteFileLayout l;
    l.fields = {F("  Volume")};
    ASSERT_TRUE(LoadDynQuoteFile("layout.dyq", &l, &defaults));
    EXPECT_EQ(Block(defaults), Block(l.colours));
    EXPECT_EQ(std::vector<const DynQuoteField*>{F("  Volume")}, l.fields);
    // A missing file: the default colours.
    DynQuoteFileLayout missing;
    EXPECT_FALSE(LoadDynQuoteFile("missing.dyq", &missing, &defaults));
    EXPECT_EQ(Block(defaults), Block(missing.colours));
}

TEST_F(DynQuoteFiles, DefaultFieldsOfNewWindows) {
    LoadDynDefaults("DYNDefault.dyq");
    DynQuoteDefaults& d = DynQuoteDefaultItems();
    ASSERT_EQ(19u, d.fields.size());
    EXPECT_STREQ("  Open", d.fields.front()->pszLongName);
    EXPECT_STREQ("  Volatility/Beta", d.fields.back()->pszLongName);
    EXPECT_EQ(5, d.nRows);
    EXPECT_EQ(20, d.nCellWidth);
    // An empty list is written with its count of 0, rows and width, and reads back empty.
    d.fields.clear();
    d.nRows = 4;
    d.nCellWidth = 30;
    ASSERT_TRUE(SaveDynDefaults("DYNDefault.dyq"));
    EXPECT_EQ(U32(0) + U32(4) + U32(30), dir.Read("DYNDefault.dyq"));
    d.nRows = 5;
    d.nCellWidth = 20;
    LoadDynDefaults("DYNDefault.dyq");
    EXPECT_TRUE(d.fields.empty());
    EXPECT_EQ(4, d.nRows);
    EXPECT_EQ(30, d.nCellWidth);
    // Names not in the catalogue are skipped.
    ASSERT_TRUE(dir.Write("DYNDefault.dyq", U32(3) + Name("  Bid") + Name("  bid") + Name("  Ask") + U32(6) + U32(15)));
    LoadDynDefaults("DYNDefault.dyq");
    EXPECT_EQ((std::vector<const DynQuoteField*>{F("  Bid"), F("  Ask")}), d.fields);
    EXPECT_EQ(6, d.nRows);
    ASSERT_TRUE(SaveDynDefaults("DYNDefault.dyq"));
    EXPECT_EQ(U32(2) + Name("  Bid") + Name("  Ask") + U32(6) + U32(15), dir.Read("DYNDefault.dyq"));
    d = DynQuoteDefaults();
}

} // namespace
