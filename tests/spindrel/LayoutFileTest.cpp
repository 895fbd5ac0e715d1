// The layout notation as a file: written, read back and checksummed in a throw-away folder.
#include <stdio.h>
#include <string.h>

#include <string>

#include <gtest/gtest.h>

#include "LayoutFile.h"
#include "SpindrelTestUtil.h"

namespace {

// Ties the buffer's set-up and release to a local's lifetime, so a test that leaves early through
// an ASSERT still frees the text.
struct Buf {
    LayoutFileBuf b;
    Buf() { b.InitLayoutBuf(); }
    ~Buf() { b.FreeLayoutBuf(); }
    std::string Text() const { return b.pText ? std::string(b.pText, b.nLength) : std::string(); }
    // Goes through a real file with a relative name, so a test creates its TempFolder before
    // calling this. A failed ASSERT here only leaves Load, not the calling test.
    void Load(const std::string& s)
    {
        WriteBytes("~layout.cfg", s);
        ASSERT_EQ(0, b.LoadLayoutFile("~layout.cfg"));
    }
};

const char kExample[] = "<Layout ver='1.0'/>\n<Window id='5',type='460'>\n\t<Fields>show=1</Fields>\n</Window>";

// The closes must mirror the opens, because the buffer tracks the indent. An argument of -1 leaves
// that attribute out, and the last argument of a tag call puts a line break before the tag: true
// for the closing Window tag, false for the closing Fields tag, which stays on its line.
void WriteExample(LayoutFileBuf& b)
{
    b.WriteLayoutVersion();
    b.WriteLayoutOpenTag(LE_WINDOW, 5, 460, -1, true);
    b.WriteLayoutOpenTag(LE_FIELDS, -1, -1, -1, true);
    b.WriteLayoutNumber(LA_SHOW, 1, false);
    b.WriteLayoutCloseTag(LE_FIELDS, false);
    b.WriteLayoutCloseTag(LE_WINDOW, true);
}

} // namespace

TEST(LayoutFile, TheFourLineExampleIsWrittenByteForByteAndChecksummed)
{
    TempFolder tmp;
    Buf w;
    WriteExample(w.b);
    EXPECT_EQ(kExample, w.Text());
    EXPECT_EQ(0u, w.b.nIndent);
    EXPECT_TRUE(w.b.SaveLayoutBuf("~example.cfg"));
    // Saved in text mode: every line break as CR LF.
    std::string sCrLf = ReadBytes("~example.cfg");
    std::string sWant = kExample;
    // The insert moves the line feed to i + 1, so the step of 2 passes it; a step of 1 would find
    // the same one again and never end.
    for (size_t i = 0; (i = sWant.find('\n', i)) != std::string::npos; i += 2)
        sWant.insert(i, "\r");
    EXPECT_EQ(sWant, sCrLf);

    // The common CRC-32 gives 0xCBF43926 for these nine digits, so a stock routine cannot replace
    // this one without changing every checksum.
    EXPECT_EQ(0x2DFD2D88u, CalcLayoutCrc("123456789", 9));
    EXPECT_EQ(0x7E32572Au, CalcLayoutCrc(kExample, (int)strlen(kExample)));
    Buf r;
    r.b.LoadLayoutFile("~example.cfg");
    // The same sum as for the text in memory: it is taken over bare line feeds, not over the CR LF
    // pairs on disk.
    EXPECT_EQ(0x7E32572Au, r.b.nChecksum);
    // Whatever stands between "crc=0" and the next closing tag counts for nothing.
    std::string a = "<BottomTab id='1041'><szList>\"T\"</szList>,crc=0,sel=0</BottomTab>";
    std::string b = "<BottomTab id='1041'><szList>\"T\"</szList>,crc=0,sel=7</BottomTab>";
    std::string c = "<BottomTab id='1041'><szList>\"T\"</szList>,crc=1,sel=7</BottomTab>";
    EXPECT_EQ(CalcLayoutCrc(a.data(), (int)a.size()), CalcLayoutCrc(b.data(), (int)b.size()));
    EXPECT_NE(CalcLayoutCrc(a.data(), (int)a.size()), CalcLayoutCrc(c.data(), (int)c.size()));
}

TEST(LayoutFile, TagsNamesAndNumbers)
{
    Buf w;
    w.b.WriteLayoutOpenTag(LE_SPLITTER, 999999, -1, -1, false);
    // From 1000000 on, an id is written in hex. The version packs major and minor into the high
    // and low 16 bits, so 0x10000 is 1.0.
    w.b.WriteLayoutOpenTag(LE_SPLITTER, 1000000, 3, 0x10000, false);
    w.b.WriteLayoutOpenTag(LE_SPLITTER, -1, 3, 0x10000, false);
    EXPECT_EQ("<Splitter id='999999'><Splitter id='0xF4240',type='3',ver='1.0'><Splitter type='3',ver='1.0'>", w.Text());

    // The longer names must not be taken for Combo, whatever follows the name is ignored, and case
    // matters: splitter and Splitter have different ids.
    struct { const char* psz; int nId; } aElements[] = {
        {"ComboFloat>", 32104}, {"ComboInt>", 32105}, {"Combo>", 32103}, {"btmtabs>", 23703}, {"splitter", 32701},
        {"Splitter", 32109}, {"Nothing", -1},
    };
    for (auto& e : aElements)
        EXPECT_EQ(e.nId, FindLayoutElementId(e.psz)) << e.psz;
    EXPECT_EQ(LA_SEL, FindLayoutAttrId("sel=1"));
    EXPECT_EQ(LA_SELSTRING, FindLayoutAttrId("selstring=1"));
    EXPECT_EQ(31355, FindLayoutAttrId("SubWndIdx"));
    EXPECT_STREQ("TicketOnTop", GetLayoutAttrName(31404));
    EXPECT_STREQ("", GetLayoutElementName(LE_OLD_BTMTABS));

    Buf r;
    TempFolder tmp;
    r.Load("<Layout ver='1.0'/>\n<Window id='0xF4240',type='460'><Thing id='2'><Combo ver='3'>");
    int id, type, ver;
    EXPECT_EQ(LE_LAYOUT, r.b.NextLayoutElement(&id, &type, &ver));
    EXPECT_EQ(65536, ver);
    EXPECT_EQ(LE_WINDOW, r.b.NextLayoutElement(&id, &type, &ver));
    EXPECT_EQ(1000000, id);
    EXPECT_EQ(460, type);
    // An unknown element gives -1, as the end of the text does below, but its attributes are still
    // read.
    EXPECT_EQ(-1, r.b.NextLayoutElement(&id, &type, &ver));
    EXPECT_EQ(2, id);
    // A version without a point: minor 0.
    EXPECT_EQ(LE_COMBO, r.b.NextLayoutElement(&id, &type, &ver));
    EXPECT_EQ(3 << 16, ver);
    EXPECT_EQ(-1, r.b.NextLayoutElement(&id, &type, &ver));

    struct { const char* psz; int n; } aNumbers[] = {{"0x1F", 31}, {"0XaB", 171}, {"-20", 0}, {"12abc", 12}, {"", 0}};
    for (auto& n : aNumbers)
        EXPECT_EQ(n.n, ParseLayoutNumber(n.psz)) << n.psz;
    int l = 9, t, wd, h, fl;
    // Three parts of five are refused and the outputs stay untouched, so l keeps its 9.
    EXPECT_EQ(0, ReadLayoutDotted("1.2.3", &l, &t, &wd, &h, &fl));
    EXPECT_EQ(9, l);
    Buf rc;
    // Takes edges but writes a size: 100 - (-20) = 120 wide and 55 - 5 = 50 high.
    rc.b.WriteLayoutRect(LA_POS, -20, 5, 100, 55, 4);
    EXPECT_EQ(",pos=-20.5.120.50.0x0004", rc.Text());
    EXPECT_EQ(1, ReadLayoutDotted("-20.5.120.50.0x0004", &l, &t, &wd, &h, &fl));
    EXPECT_EQ(0, l); // numbers carry no sign
    EXPECT_EQ(5, t);
    EXPECT_EQ(120, wd);
    EXPECT_EQ(4, fl);
}

TEST(LayoutFile, ReaderTable)
{
    TempFolder tmp;
    Buf r;
    r.Load("<Fields>show=1,name=\"a, <b>\",text= a b ,crc=0,sel=12345678,zz=1,<szList>\"A\",\"\",BCDEFGH</szList>,"
           "val=2</Fields>");
    // Capacity 5 counts characters without the terminating null, hence six bytes.
    char sz[6];
    ASSERT_EQ(LE_FIELDS, r.b.NextLayoutElement(nullptr, nullptr, nullptr));
    // The first -1 is crc, which has no id here. The second covers both the 678 left over from sel
    // and zz=1, which come back as one attribute with the value 1.
    struct { int nId; const char* pszValue; } aWant[] = {
        {LA_SHOW, "1"}, {31007, "a, <b"}, {31022, "ab"}, {-1, "0"}, {LA_SEL, "12345"}, {-1, "1"},
    };
    // The quoted value keeps its blanks, commas and brackets; the unquoted loses its blanks; a value
    // over the capacity is cut, its rest read as the next value (a name not in the table).
    for (auto& w : aWant) {
        int n = r.b.NextLayoutAttr(sz, 5);
        if (w.nId == 31007) {
            EXPECT_EQ(31007, n);
            EXPECT_STREQ("a, <b", sz) << "cut at five";
            continue;
        }
        EXPECT_EQ(w.nId, n) << w.pszValue;
        EXPECT_STREQ(w.pszValue, sz);
    }
    // A nested element comes back from the attribute reader as its element id; its values must
    // then be read to the end before the attributes go on with val.
    EXPECT_EQ(LE_SZLIST, r.b.NextLayoutAttr(sz, 5));
    EXPECT_EQ(1, r.b.ReadLayoutValues(sz, 5, true));
    EXPECT_STREQ("A", sz);
    // 0 is an empty value in the list and -1 its end, so a reading loop must not stop at 0.
    EXPECT_EQ(0, r.b.ReadLayoutValues(sz, 5, true));
    EXPECT_EQ(5, r.b.ReadLayoutValues(sz, 5, true));
    EXPECT_STREQ("BCDEF", sz);
    EXPECT_EQ(2, r.b.ReadLayoutValues(sz, 5, true)) << "the rest of a cut value is the next value";
    EXPECT_STREQ("GH", sz);
    EXPECT_EQ(-1, r.b.ReadLayoutValues(sz, 5, true));
    EXPECT_EQ(LA_VAL, r.b.NextLayoutAttr(sz, 5));
    EXPECT_STREQ("2", sz);
    EXPECT_EQ(0, r.b.NextLayoutAttr(sz, 5));
    EXPECT_EQ(0, r.b.NextLayoutElement(nullptr, nullptr, nullptr));

    Buf m;
    EXPECT_EQ(1, m.b.LoadLayoutFile("~missing.cfg"));
    WriteBytes("~empty.cfg", "");
    // An empty file counts as a failed load, like a missing one, and the readers then report the
    // end at once.
    EXPECT_EQ(1, m.b.LoadLayoutFile("~empty.cfg"));
    EXPECT_EQ(-1, m.b.NextLayoutElement(nullptr, nullptr, nullptr));
    EXPECT_EQ(0, m.b.NextLayoutAttr(sz, 5));
}

TEST(LayoutFile, LinesBreakPastColumnEightyAndPiecesStayWhole)
{
    Buf w;
    w.b.WriteLayoutOpenTag(LE_FIELDS, -1, -1, -1, false);
    for (int i = 0; i < 9; ++i)
        w.b.WriteLayoutNumber(LA_SHOW, 1000000 + i, false); // 14 columns each
    std::string s = w.Text();
    size_t nBreak = s.find('\n');
    ASSERT_NE(std::string::npos, nBreak);
    // The break comes only once a line has passed column 80, so lines can be longer than that; the
    // comma moves down with its attribute.
    EXPECT_GT(nBreak, 80u);
    EXPECT_EQ('\t', s[nBreak + 1]) << "the open element's tab";
    EXPECT_EQ(',', s[nBreak + 2]);
    Buf l;
    std::string sLong(300, 'x');
    l.b.WriteLayoutString(sLong.c_str());
    EXPECT_EQ(std::string::npos, l.Text().find('\n'));
    EXPECT_EQ(255u, l.Text().size()) << "a string piece is at most 255 characters";
}

TEST(LayoutFile, AFailedSaveKeepsTheOldFile)
{
    TempFolder tmp;
    WriteBytes("SpindrelLayout.cfg", "old");
    CreateDirectoryA("SpindrelLayout.cfg.tmp", nullptr); // the temporary cannot be made
    Buf w;
    WriteExample(w.b);
    // The save must fail before it touches the target: opening the old file for writing first
    // would already have emptied it.
    EXPECT_FALSE(w.b.SaveLayoutBuf("SpindrelLayout.cfg"));
    EXPECT_EQ("old", ReadBytes("SpindrelLayout.cfg"));
    RemoveDirectoryA("SpindrelLayout.cfg.tmp");
}
