// The page views and their files in real views (dialog 100 with the Pending Orders, Orders, Open
// Positions and Order Summary tables) and a throw-away installation: the loader's reset when the
// table settings file is missing, the page records byte for byte, the colour index files, the
// Open Positions page file with and without its header and with bad contents, "Reset Defaults",
// the per-window file names and the link-group letters.
#include "PageFilesFixture.h"

#include <stdlib.h>

#include "links/LinkNeighbours.h"
#include "portfolio/PortfolioPageFiles.h"
#include "portfolio/PositionRows.h"
#include "toolkit/VfmFile.h"

using namespace kdtest;

namespace {

// A colour block of recognisable bytes (no two words alike).
tdViewParamsRec Pattern(int nSeed)
{
    tdViewParamsRec p;
    BYTE* b = reinterpret_cast<BYTE*>(&p);
    // The cast keeps the low eight bits, so the sum wraps. The i / 251 term keeps the bytes from
    // repeating every 256: byte 0 is nSeed, while byte 256 is nSeed + 1. Every byte is written,
    // padding included, so raw comparisons of the whole struct have defined values on both sides.
    for (size_t i = 0; i < sizeof p; ++i) b[i] = static_cast<BYTE>(i * 7 + nSeed + i / 251);
    return p;
}

tdViewSettingsRec ParamsPattern(int nSeed)
{
    tdViewSettingsRec p;
    BYTE* b = reinterpret_cast<BYTE*>(&p);
    for (size_t i = 0; i < sizeof p; ++i) b[i] = static_cast<BYTE>(i * 3 + nSeed);
    // The texts end within their fields, as the program holds them.
    p.szCaption[sizeof p.szCaption - 1] = 0;
    // The loop leaves whatever byte falls at the end of a field, so without these terminators a
    // reader of the text could run on into the next field.
    p.szName[sizeof p.szName - 1] = 0;
    p.szPageText[sizeof p.szPageText - 1] = 0;
    return p;
}

// The bytes of a keyed record, or "" when the file or record is missing.
std::string RecordBytes(const std::string& file, const std::string& rec)
{
    // Looked up before VfmOpen, because VfmOpen also succeeds on a file that does not exist yet,
    // as the test that writes a version 700 record relies on. Without this check a look at a
    // missing file could create it.
    if (GetFileAttributesA(file.c_str()) == INVALID_FILE_ATTRIBUTES) return "";
    VfmFile* f = VfmOpen(file.c_str());
    if (!f) return "";
    std::string out;
    VfmRecord* r = VfmOpenRecord(f, rec.c_str(), VFM_OPEN_READ);
    // A failed open shows itself in two ways, null or VFM_NO_RECORD, and neither may reach VfmRead
    // or VfmCloseRecord. The file itself is still closed below in both cases.
    if (r && r != VFM_NO_RECORD) {
        // Bounds what can be compared: of a record longer than 4096 bytes no more than the first
        // 4096 would be returned.
        char buf[4096];
        int n = VfmRead(r, buf, sizeof buf);
        if (n > 0) out.assign(buf, static_cast<size_t>(n));
        VfmCloseRecord(r);
    }
    VfmClose(f);
    return out;
}

// What a saved block looks like: the block with the version in its bytes 2 and 3.
std::string Versioned(tdViewParamsRec c)
{
    // The block is taken by value, so the caller's copy keeps its own version. 788 is 0x0314,
    // stored low byte first: byte 2 becomes 0x14 and byte 3 becomes 0x03.
    c.wVersion = 788;
    return std::string(reinterpret_cast<const char*>(&c), sizeof c);
}

// The length is passed explicitly because the blocks contain zero bytes, at which a string built
// from the pointer alone would end.
std::string Raw(const void* p, size_t n) { return std::string(static_cast<const char*>(p), n); }

} // namespace

// Loads a page twice through LoadPageSettings, first without a table settings file and then with
// one. The equal colour pairs are replaced in the first load and left alone in the second.
TEST_F(PageFilesTest, AMissingSettingsFileResetsTheTableAndTheEqualColourPairs)
{
    HWND h = OpenPage(41, "Pending Orders-", "PAGE1");
    ASSERT_TRUE(h);
    tdViewParamsRec* pArray = PageColorArray(41);
    ASSERT_TRUE(pArray);
    // A block whose pairs are all equal (white on white) but one.
    for (int i = 0; i < 40; ++i) pArray->aText[i] = pArray->aBack[i] = RGB(255, 255, 255);
    // Entry 3 is the control: blue on white differs, so the reset has to pass it by while it
    // rewrites the other 39 entries.
    pArray->aText[3] = RGB(0, 0, 255);
    const char* pszName =
        LoadPageSettings(h, 5957, ".EQ1", "EQPage1D.def", "DT.22", 41, pArray, LoadPendingPage, "Pending Orders-");
    ASSERT_TRUE(pszName);
    EXPECT_STREQ(pszName, "PAGE1") << "the page name of the parameters";
    PageBlock b(h);
    // A reset entry is black text on 0x53FA, which as a COLORREF is red 250, green 83, blue 0,
    // since the red part sits in the low byte.
    for (int i = 0; i < 40; ++i) {
        if (i == 3) continue;
        EXPECT_EQ(b.colors()->aText[i], 0u) << i;
        EXPECT_EQ(b.colors()->aBack[i], 0x53FAu) << i;
    }
    EXPECT_EQ(b.colors()->aText[3], RGB(0, 0, 255)) << "a pair that differs is kept";
    EXPECT_EQ(b.colors()->aBack[3], RGB(255, 255, 255));
    tdWinTableRec* t = Table(h, 5957);
    EXPECT_TRUE(WtGet(t, WT_TBL_OPTIONS, 0, nullptr) & 0x4) << "column labels";
    // The array is expected to match the window's block in everything but nOwnerWindow, so the
    // expected copy takes that one field from the handle, cut to 32 bits. A whole-struct memcmp
    // then covers the remaining fields.
    tdViewParamsRec owned = *b.colors();
    owned.nOwnerWindow = static_cast<int32_t>(reinterpret_cast<INT_PTR>(h));
    EXPECT_EQ(memcmp(pArray, &owned, sizeof owned), 0) << "the block went to the colour array, the window its owner";
    char sz[64] = "";
    GetWindowTextA(h, sz, sizeof sz);
    // The title is the prefix passed to LoadPageSettings followed by the login account, not the
    // page name PAGE1.
    EXPECT_STREQ(sz, "Pending Orders-ACC1");
    // The refresh applied the colours: colour index 0 is black on 0x53FA in the table.
    EXPECT_TRUE(PumpUntil([&] { return WtGetColorIndexColor(t, 0, 1) == 0x53FA; }));

    // Settings saved under the other spelling are found: file names compare without case.
    ASSERT_GE(WtSaveSettings(t, "EQpage1D.def", WT_SETTINGS_COLUMNS), 0);
    // The first load left the reset colours in the array, so the equal pairs are put back here. A
    // second reset would turn them into 0 on 0x53FA and fail the checks below.
    for (int i = 0; i < 40; ++i) pArray->aText[i] = pArray->aBack[i] = RGB(255, 255, 255);
    LoadPageSettings(h, 5957, ".EQ1", "EQPage1D.def", "DT.22", 41, pArray, LoadPendingPage, "Pending Orders-");
    EXPECT_EQ(b.colors()->aText[0], b.colors()->aBack[0]) << "no reset with a settings file";
    EXPECT_EQ(b.colors()->aBack[0], RGB(255, 255, 255));
}

// Saves and reloads each page kind, first through the process-wide colour array and parameters
// (null window, last argument 1), then through the blocks of real windows (last argument 0).
TEST_F(PageFilesTest, PageRecordsAreWrittenAndReadByteForByte)
{
    struct Case {
        int nViewType;
        const char* pszName;
        const char* pszFile;
        const char* pszRecord;
        bool bParams;
        int (*pfnSave)(const char*, HWND, INT_PTR);
        int (*pfnLoad)(const char*, HWND, INT_PTR);
    } kCases[] = {
        {44, "ACC1", "ACC1.EQ441", "ACC1.eq441", true, SaveOrdersPage, LoadOrdersPage},
        {44, "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", "ABCDEFGHIJKLMNOPQRSTUVWXY.EQ441", "ABCDEFGHIJKLMNOPQRSTUVWXY.eq441", true,
         SaveOrdersPage, LoadOrdersPage},
        {41, ".EQ1", ".EQ1.EQ1", ".EQ1.eq1", true, SavePendingPage, LoadPendingPage},
        {46, "ACC1", "ACC1.EQ6", "ACC1.eq6", false, SaveOrderSummaryPage, LoadOrderSummaryPage},
    };
    int nSeed = 1;
    // The second case has a name of 30 characters, which is cut to its first 25 (A to Y) in both
    // the file and the record name. The third shows that the extension is added even to a name
    // that already starts with the same text: ".EQ1" gives ".EQ1.EQ1".
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszFile);
        tdViewParamsRec* pArray = PageColorArray(c.nViewType);
        tdViewSettingsRec* pParams = PageParamsOf(c.nViewType);
        *pArray = Pattern(nSeed);
        *pParams = ParamsPattern(nSeed);
        // Each case has its own seed, so data left over from the case before cannot pass for a
        // successful load.
        ++nSeed;
        // The expected values are copied before the save, so they do not depend on anything the
        // save may do to the live blocks.
        tdViewParamsRec saved = *pArray;
        tdViewSettingsRec savedParams = *pParams;
        // For the process: the page colour array and the page parameters.
        ASSERT_EQ(c.pfnSave(c.pszName, nullptr, 1), 1);
        // The record is the colour block followed directly by the parameters. For Order Summary it
        // ends after the colour block, which is why its parameters are not compared after the
        // load.
        std::string expect = Versioned(saved) + (c.bParams ? Raw(&savedParams, sizeof savedParams) : "");
        EXPECT_EQ(RecordBytes(c.pszFile, c.pszRecord), expect);
        // Cleared so that the comparisons below can succeed only if the load fills the blocks
        // again.
        memset(pArray, 0, sizeof *pArray);
        memset(pParams, 0, sizeof *pParams);
        ASSERT_EQ(c.pfnLoad(c.pszName, nullptr, 1), 1);
        EXPECT_EQ(Raw(pArray, sizeof *pArray), Versioned(saved));
        if (c.bParams) {
            EXPECT_EQ(Raw(pParams, sizeof *pParams), Raw(&savedParams, sizeof savedParams));
        }
    }
    // A window's own blocks: the Orders window and the Pending Orders window, each read back into
    // a new window (no Portfolio window open: the Orders window takes the record's colours).
    for (int nViewType : {44, 41}) {
        SCOPED_TRACE(nViewType);
        const char* pszName = nViewType == 44 ? "WIN1" : ".EQ1";
        HWND h = OpenPage(nViewType, "Page-", "WIN1");
        {
            PageBlock b(h);
            *b.colors() = Pattern(40 + nViewType);
            *b.params() = ParamsPattern(40 + nViewType);
        }
        int rc = nViewType == 44 ? SaveOrdersPage(pszName, h, 0) : SavePendingPage(pszName, h, 0);
        ASSERT_EQ(rc, 1);
        HWND h2 = OpenPage(nViewType, "Page-", "OTHER");
        rc = nViewType == 44 ? LoadOrdersPage(pszName, h2, 0) : LoadPendingPage(pszName, h2, 0);
        EXPECT_EQ(rc, 1);
        PageBlock b(h), b2(h2);
        // The version is applied to the source window's colours here, so the comparison holds
        // whether or not the save also stamped that window's own block.
        EXPECT_EQ(Raw(b2.colors(), sizeof(tdViewParamsRec)), Versioned(*b.colors()));
        if (nViewType == 41) {
            EXPECT_EQ(Raw(b2.params(), sizeof(tdViewSettingsRec)), Raw(b.params(), sizeof(tdViewSettingsRec)));
        }
    }
}

// Covers the fallbacks of the page loaders: a record of a foreign version and a missing file both
// leave the window with the colours of the page array, not with zeros and not with the record's
// contents.
TEST_F(PageFilesTest, ARecordOfAnotherVersionOrNoneLeavesTheWindowAtThePageColours)
{
    HWND h = OpenPage(44, "Orders-", "OLD");
    tdViewParamsRec* pArray = PageColorArray(44);
    *pArray = Pattern(9);
    // A record of version 700.
    {
        VfmFile* f = VfmOpen("OLD.EQ441");
        ASSERT_TRUE(f);
        VfmRecord* r = VfmOpenRecord(f, "OLD.eq441", VFM_OPEN_CREATE);
        ASSERT_TRUE(r && r != VFM_NO_RECORD);
        tdViewParamsRec c = Pattern(77);
        c.wVersion = 700;
        tdViewSettingsRec p = ParamsPattern(77);
        // Colours first, then parameters, the same order the page savers use. The record is
        // therefore complete, and its version is what sets it apart from one that loads.
        VfmWrite(r, &c, sizeof c);
        VfmWrite(r, &p, sizeof p);
        VfmCloseRecord(r);
        VfmClose(f);
    }
    for (const char* pszName : {"OLD", "NONE"}) {
        SCOPED_TRACE(pszName);
        {
            PageBlock b(h);
            // Zeroed before each load, so a loader that just returned without copying the page
            // colours would fail the comparison.
            memset(b.colors(), 0, sizeof(tdViewParamsRec));
        }
        LoadOrdersPage(pszName, h, 0);
        PageBlock b(h);
        EXPECT_EQ(memcmp(b.colors(), pArray, sizeof *pArray), 0);
    }
    EXPECT_FALSE(m_pDir->Exists("NONE.EQ441")) << "a read creates no file";
    // An Order Summary window starts from the page colours; equal entry 5 becomes black on grey.
    tdViewParamsRec* pSummary = PageColorArray(46);
    *pSummary = Pattern(3);
    // Entry 5 has its text colour in word 1 + 5 = 6 and its background in word 41 + 5 = 46, the
    // two arrays being 40 entries long. Giving both the same value makes the pair unreadable.
    ColorWord(pSummary, 6) = ColorWord(pSummary, 46) = 0x123456;
    HWND hSum = OpenPage(46, "Order Summary-", "SUM");
    LoadOrderSummaryPage("SUM", hSum, 0);
    PageBlock b(hSum);
    EXPECT_EQ(ColorWord(b.colors(), 1), ColorWord(pSummary, 1));
    // The replacement is looked for in the shared page array, not in the window's block: the
    // loader corrects the array itself. 0xE6E6E6 is 230 in each of the three parts.
    EXPECT_EQ(ColorWord(pSummary, 6), 0);
    EXPECT_EQ(ColorWord(pSummary, 46), 0xE6E6E6);
}

TEST_F(PageFilesTest, ColourIndexFilesGiveNamesValuesAndReadableColours)
{
    HWND h = OpenPage(41, "Pending Orders-", "C");
    std::string longLine(1100, 'x');
    // Each line fills the entry of its own number. Spaces around a name are trimmed, a blank line
    // still uses up entry 1, and a number after ':' becomes the value. The long line must stay
    // within entry 4, so that "After Long" lands in entry 5 and not further down.
    ASSERT_TRUE(m_pDir->Write("cx.tab", "  Buy Orders  \r\n\r\nSell:7\r\n:3\r\n" + longLine + "\r\nAfter Long\r\n"));
    tdViewParamsRec block = {};
    for (int i = 0; i < 40; ++i) block.aText[i] = block.aBack[i] = RGB(255, 255, 255);
    block.aText[2] = RGB(255, 0, 0);
    block.aBack[2] = RGB(0, 0, 255);
    block.nFontHeight = -13;
    strcpy(block.szFace, "Arial");
    // Eight entries are asked for but the file has six lines, so entries 6 and 7 come out unnamed
    // with value 0.
    tdWinTableRec* t = LoadColorTable(h, &block, "cx.tab", 8, 5957);
    ASSERT_EQ(t, Table(h, 5957));
    struct Expect {
        const char* pszName;
        int nValue;
        bool bUnnamed;
    } kExpect[] = {{"Buy Orders", 0, false}, {"", 0, true}, {"Sell", 7, false}, {"", 3, true},
                   {nullptr, 0, false},      {"After Long", 0, false}, {"", 0, true}, {"", 0, true}};
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        tdWtColorIndexRec e;
        ASSERT_GE(WtGetColorIndex(t, k, &e), 0);
        // A null name in the table marks the entry of the overlong line, which is compared with 47
        // 'x' characters instead.
        if (kExpect[k].pszName) EXPECT_STREQ(e.name, kExpect[k].pszName);
        else EXPECT_EQ(std::string(e.name), std::string(47, 'x')) << "a long name is cut to 47 characters";
        EXPECT_EQ(e.value, kExpect[k].nValue);
        // Bit 2 of the flags is set for an entry without a name, even if it has a value, as entry
        // 3 (":3") does.
        EXPECT_EQ((e.flags & 2) != 0, kExpect[k].bUnnamed);
        // Equal pairs read as black on white; the others keep their colours.
        EXPECT_EQ(e.text, k == 2 ? RGB(255, 0, 0) : RGB(0, 0, 0));
        EXPECT_EQ(e.back, k == 2 ? RGB(0, 0, 255) : RGB(255, 255, 255));
    }
    LOGFONTA lf = {};
    WtGet(t, WT_TBL_LOGFONT, 0, &lf);
    EXPECT_STREQ(lf.lfFaceName, "Arial");
    EXPECT_EQ(lf.lfHeight, -13);
    // A missing file: no names, the colours still from the block.
    LoadColorTable(h, &block, "missing.tab", 3, 5957);
    tdWtColorIndexRec e;
    WtGetColorIndex(t, 0, &e);
    // The load before this one named the entry "Buy Orders", so the empty name also shows that a
    // missing file clears old names.
    EXPECT_STREQ(e.name, "");
    WtGetColorIndex(t, 2, &e);
    EXPECT_EQ(e.text, RGB(255, 0, 0));
    EXPECT_FALSE(LoadColorTable(h, &block, "cx.tab", 3, 4444)) << "no table, no load";
}

TEST_F(PageFilesTest, TheShippedColourNamesAndCancelButtons)
{
    std::string bin = BinDir();
    struct {
        const char* pszFile;
        int nLines;
    } kTabs[] = {{"eq4color.tab", 10}, {"coloreq1.tab", 12}};
    for (const auto& c : kTabs) {
        std::string s = ReadWholeFile(bin + "\\" + c.pszFile);
        int n = 0;
        // Counts line ends, so a last line without one would not be included. The totals equal the
        // numbers of colour entries of the two tables, 10 for Orders and 12 for Pending Orders.
        for (char ch : s) n += ch == '\n';
        EXPECT_EQ(n, c.nLines) << c.pszFile;
    }
    struct {
        const char* pszFile;
        int cx, cy;
    } kBitmaps[] = {{"cancel1.bmp", 59, 16}, {"canall.bmp", 59, 17}, {"cancel2.bmp", 59, 16},
                    {"canall2.bmp", 59, 16}, {"canallGray.bmp", 59, 16}};
    for (const auto& c : kBitmaps) {
        // With a size of 0 by 0 and no default-size flag, LoadImage keeps the bitmap's own
        // dimensions, which is what makes the size checks below meaningful.
        HBITMAP hb = static_cast<HBITMAP>(
            LoadImageA(nullptr, (bin + "\\" + c.pszFile).c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
        ASSERT_TRUE(hb) << c.pszFile;
        BITMAP bm = {};
        GetObjectA(hb, sizeof bm, &bm);
        EXPECT_EQ(bm.bmWidth, c.cx) << c.pszFile;
        EXPECT_EQ(bm.bmHeight, c.cy) << c.pszFile;
        DeleteObject(hb);
    }
}

// The page file is a 4-byte tag, the 792-byte colour block at 4, three ints at 796, an 80-byte
// text at 808 and the rows of 264 bytes from 888. The damaged variants are made by patching a good
// file at these offsets.
TEST_F(PageFilesTest, OpenPositionsPageFileWithAndWithoutHeaderAndBadOnesReplaced)
{
    HWND h = OpenPage(47, "Open Positions-", "POS1");
    tdWinTableRec* t = Table(h, 8816);
    ASSERT_TRUE(t);
    // The rows are handed to the table as raw OPENREC structs, so its row length has to equal the
    // struct's size before any row is added.
    ASSERT_EQ(WtGet(t, WT_ROW_LENGTH, 0, nullptr), static_cast<int>(sizeof(OPENREC)));
    for (const char* psz : {"AAA", "BBB", "CCC"}) {
        OPENREC r = {};
        strcpy(r.Symbol, psz);
        r.Position = 100;
        WtDo(t, WT_ROW_ADD, -1, &r);
    }
    tdViewParamsRec colours = Pattern(5);
    {
        PageBlock b(h);
        *b.colors() = colours;
        strcpy(b.params()->szPageText, "My Positions");
    }
    ASSERT_EQ(SaveOpenPosPage("POS1", h, 0), 1);
    std::string file = m_pDir->Read("POS1.eqa");
    // With three rows this comes to 4 + 792 + 12 + 80 + 792 = 1680 bytes.
    ASSERT_EQ(file.size(), 4u + 792 + 12 + 80 + 3 * 264);
    EXPECT_EQ(file.substr(0, 4), std::string("V02\0", 4));
    EXPECT_EQ(file.substr(4, 792), Versioned(colours));
    int anCount[3];
    memcpy(anCount, file.data() + 796, 12);
    EXPECT_EQ(anCount[2], 3);
    EXPECT_EQ(std::string(file.data() + 808), "My Positions");
    EXPECT_EQ(std::string(file.data() + 888), "AAA") << "the rows in display order";

    std::string bad = file;
    int nMinus = -1, nMany = 4;
    std::string version700 = file;
    // The version is at bytes 2 and 3 of the block, hence 6 and 7 of the file behind the tag. 700
    // is 0x02BC, so the low byte 0xBC goes first.
    version700[6] = static_cast<char>(700 & 0xFF);
    version700[7] = static_cast<char>(700 >> 8);
    std::string minus = file, many = file;
    // The row count is the third int: 796 + 2 * 4 = 804. A count of 4 would need 1056 bytes of
    // rows where the file has 792.
    memcpy(&minus[804], &nMinus, 4);
    memcpy(&many[804], &nMany, 4);
    struct Case {
        const char* pszWhat;
        std::string bytes;
        int nRows;      // rows the page receives
        bool bReplaced; // the file is replaced by an empty one
    } kCases[] = {
        {"with the header", file, 3, false},
        {"an older file without it", file.substr(4), 3, false},
        {"a block of another version", version700, 30, true},
        {"a negative count", minus, 30, true},
        {"more rows than the file holds", many, 30, true},
        {"a file too short for its parts", file.substr(0, 100), 30, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszWhat);
        // Written anew for each case, since a rejected file is left empty by the case before.
        ASSERT_TRUE(m_pDir->Write("POS2.eqa", c.bytes));
        HWND h2 = OpenPage(47, "Open Positions-", "pos2");
        EXPECT_EQ(LoadOpenPosPage("POS2", h2, reinterpret_cast<INT_PTR>(h2)), c.bReplaced ? 0 : 1);
        EXPECT_EQ(WtGet(Table(h2, 8816), WT_ROW_COUNT, 0, nullptr), c.nRows);
        PageBlock b(h2);
        EXPECT_STREQ(b.params()->szName, "POS2") << "the page name upper-cased";
        if (c.bReplaced) {
            // The existence check tells an emptied file from a deleted one.
            EXPECT_TRUE(m_pDir->Exists("POS2.eqa"));
            EXPECT_EQ(m_pDir->Read("POS2.eqa"), "");
            // nSavedRows is 6 although the table has received 30 rows, so after a rejected file
            // the field must not be taken for the table's row count.
            EXPECT_EQ(b.data()->nSavedRows, 6);
            EXPECT_EQ(memcmp(b.colors(), PageColorArray(47), sizeof(tdViewParamsRec)), 0);
        } else {
            EXPECT_STREQ(b.params()->szPageText, "My Positions");
            EXPECT_EQ(b.data()->nSavedRows, 3);
            EXPECT_EQ(Raw(b.colors(), sizeof(tdViewParamsRec)), Versioned(colours));
        }
        // The handle stays in m_pages, but the second ClosePage in TearDown returns early once
        // IsWindow reports the window gone.
        ClosePage(h2);
    }
    // No file: another account's page receives five empty rows and the text "0"; the login
    // account's page none.
    struct {
        const char* pszName;
        int nRows;
    } kMissing[] = {{"OTHER", 5}, {"ACC1", 0}};
    for (const auto& c : kMissing) {
        HWND h3 = OpenPage(47, "Open Positions-", c.pszName);
        LoadOpenPosPage(c.pszName, h3, reinterpret_cast<INT_PTR>(h3));
        EXPECT_EQ(WtGet(Table(h3, 8816), WT_ROW_COUNT, 0, nullptr), c.nRows) << c.pszName;
        PageBlock b(h3);
        EXPECT_STREQ(b.params()->szPageText, "0");
        ClosePage(h3);
    }
}

TEST_F(PageFilesTest, ResetDefaultsDeletesTheAccountsOwnFileOnly)
{
    HWND h = OpenPage(44, "Orders-", "R");
    // Besides the account's own file there is one whose name merely begins with the account and
    // one of the same account with another extension. A match that is too wide in either direction
    // would delete one of them.
    for (const char* psz : {"ACC1.eq441", "ACC1B.eq441", "ACC1.eq1"}) ASSERT_TRUE(m_pDir->Write(psz, "x"));
    tdViewParamsRec* pArray = PageColorArray(44);
    *pArray = Pattern(2);
    ResetPageDefaults(h, ".eq441", pArray, PageDefaultColors(44), 5195);
    EXPECT_FALSE(m_pDir->Exists("ACC1.eq441"));
    EXPECT_TRUE(m_pDir->Exists("ACC1B.eq441"));
    EXPECT_TRUE(m_pDir->Exists("ACC1.eq1"));
    EXPECT_EQ(memcmp(pArray, PageDefaultColors(44), sizeof *pArray), 0);
    {
        PageBlock b(h);
        EXPECT_EQ(memcmp(b.colors(), PageDefaultColors(44), sizeof *pArray), 0);
    }
    // An account that is no bare file name deletes nothing and is logged.
    for (const char* pszAccount : {"ACC*", "..\\ACC1B"}) {
        SCOPED_TRACE(pszAccount);
        SetLoginIdentity("USER1", "DOM1", pszAccount);
        // Cleared for each account, so the message logged for the first cannot satisfy the check
        // for the second.
        LogLines().clear();
        ResetPageDefaults(h, ".eq441", pArray, PageDefaultColors(44), 5195);
        EXPECT_TRUE(m_pDir->Exists("ACC1B.eq441"));
        EXPECT_TRUE(Logged("Reset Defaults"));
    }
    // Puts the login account back, so the odd one does not stay set after this test.
    SetLoginIdentity("USER1", "DOM1", "ACC1");
}

TEST_F(PageFilesTest, FileNamesFormatOnlyTheWindowPatternAndLinkLetters)
{
    HWND h = OpenPage(45, "Order Details-", "D");
    PageBlock b(h);
    b.params()->nFileWindow = 0x1234ABCD;
    EXPECT_EQ(PageFileName("%08X.eq5", h), "1234ABCD.eq5");
    EXPECT_EQ(PageFileName("EQOrdDet%08X.def", h), "EQOrdDet1234ABCD.def");
    // The name is not passed to a printf-style call as it stands: %s, %n and %d would then look
    // for arguments that are not there.
    EXPECT_EQ(PageFileName("a%s%n%d.eq5", h), "a%s%n%d.eq5") << "no other '%' is a format";
    EXPECT_EQ(PageFileName(".EQ1", h), ".EQ1");
    b.params()->nLinkPlain = 'B';
    b.params()->nLinkHash = 'C';
    EXPECT_EQ(LinkGroupLetter("IBM", b.params()), 'B');
    EXPECT_EQ(LinkGroupLetter("SPX#", b.params()), 'C');
    EXPECT_EQ(LinkGroupLetter("#", b.params()), 'B') << "one character is a plain symbol";
    // The hand-over of a row's symbol: to group C for a symbol ending in '#', else B.
    static std::vector<std::string> s_handed;
    s_handed.clear();
    g_Host.pfnSetLetterTimer = [](const char* psz, char c) { s_handed.push_back(std::string(1, c) + psz); };
    BroadcastRowSymbol("SPX#", b.params());
    BroadcastRowSymbol("IBM", b.params());
    BroadcastRowSymbol(std::string(40, 'X').c_str(), b.params());
    // Removed again so that later calls through the host do not go on filling this test's list.
    g_Host.pfnSetLetterTimer = nullptr;
    EXPECT_EQ(s_handed, (std::vector<std::string>{"CSPX#", "BIBM"})) << "a symbol over 31 characters goes nowhere";
}

TEST_F(PageFilesTest, PerWindowFilesAreNamedByTheWindowAndTheOldOnesGo)
{
    HWND h = OpenPage(45, "Order Details-", "D");
    {
        PageBlock b(h);
        b.params()->nFileWindow = 0x00ABCDEF;
        // Set in the colour block and expected in the parameters at the end, which shows that
        // SetPerWindowFiles carries the value across.
        b.colors()->nFileValue = 77;
    }
    // The ".45" file matches neither of the two patterns passed in below, yet it is expected to go
    // together with the other two.
    for (const char* psz : {"00ABCDEF.eq5", "00ABCDEF.45", "EQOrdDet00ABCDEF.def"}) ASSERT_TRUE(m_pDir->Write(psz, "x"));
    static std::string s_written;
    SetPerWindowFiles(h, [](const char* pszName, HWND, INT_PTR) { s_written = pszName; return 1; }, "%08X.eq5",
                      "EQOrdDet%08X.def", 5957);
    char szOwn[16];
    // The handle is cut to 32 bits and printed as eight upper-case hex digits, matching %08X in
    // the patterns. The settings file below is looked up under the same digits.
    snprintf(szOwn, sizeof szOwn, "%08X", static_cast<unsigned>(reinterpret_cast<INT_PTR>(h)));
    for (const char* psz : {"00ABCDEF.eq5", "00ABCDEF.45", "EQOrdDet00ABCDEF.def"}) EXPECT_FALSE(m_pDir->Exists(psz)) << psz;
    EXPECT_EQ(s_written, std::string(szOwn) + ".eq5");
    EXPECT_TRUE(m_pDir->Exists(std::string("EQOrdDet") + szOwn + ".def"));
    PageBlock b(h);
    EXPECT_EQ(b.params()->nFileValue, 77);
    EXPECT_EQ(b.params()->nFileWindow, static_cast<int>(reinterpret_cast<INT_PTR>(h)));
}

TEST_F(PageFilesTest, TheColourSetUpsOfTheOrdersAndPendingTables)
{
    HWND h = OpenPage(41, "Pending Orders-", "P");
    tdViewParamsRec* p = PageColorArray(41);
    // The index goes into red for the text and into green for the background, so a swapped pair or
    // a shifted entry gives a different colour: entry 4 must read RGB(4, 0, 0) on RGB(0, 4, 0).
    for (int k = 0; k < 40; ++k) {
        p->aText[k] = RGB(k, 0, 0);
        p->aBack[k] = RGB(0, k, 0);
    }
    ApplyPageColors(h, p, SetPendingColors, true);
    tdWinTableRec* t = Table(h, 5957);
    EXPECT_EQ(static_cast<COLORREF>(WtGetColorIndexColor(t, 4, 0)), RGB(4, 0, 0));
    EXPECT_EQ(static_cast<COLORREF>(WtGetColorIndexColor(t, 4, 1)), RGB(0, 4, 0));
    tdWtColorIndexRec e;
    // Entry 11 is the last of the twelve lines of coloreq1.tab, so its name shows that the file
    // was read to the end.
    WtGetColorIndex(t, 11, &e);
    EXPECT_STREQ(e.name, "Highlight Bar") << "the shipped names";
    // Orders: eq4color.tab, and the highlight from entry 7.
    ApplyPageColors(h, p, ResetOrdersColors, true);
    // The page's dialog holds the Orders table too, so the same window and colour array serve for
    // both set-ups.
    tdWinTableRec* o = Table(h, 6527);
    WtGetColorIndex(o, 7, &e);
    EXPECT_STREQ(e.name, "Highlight Bar");
    EXPECT_EQ(static_cast<COLORREF>(WtGetColorIndexColor(o, 2, 0)), RGB(2, 0, 0));
}

// A fresh installation (no page record, no settings file) shows the Orders and Pending Orders
// rows in the kinds' built-in colours: none is black on the reset colour, and no two entries of
// the rows, the highlight or the grid are white on white.
TEST_F(PageFilesTest, AFreshInstallationShowsTheBuiltInColours)
{
    struct Case {
        int nViewType, nTableId, nEntries;
        const char *pszRecord, *pszSettings, *pszLayout, *pszPrefix;
        PageRecordReader pfnReader;
        PageColorsFn pfnColors;
    };
    const Case kCases[] = {
        {41, 5957, 12, ".EQ1", "EQPage1D.def", "DT.22", "Pending Orders-", LoadPendingPage, SetPendingColors},
        {44, 6527, 10, ".eq441", "EQOrders.def", "DT.33", "Orders-", LoadOrdersPage, ResetOrdersColors},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nViewType);
        HWND h = OpenPage(c.nViewType, c.pszPrefix, "FRESH");
        ASSERT_TRUE(h);
        tdViewParamsRec* pArray = PageColorArray(c.nViewType);
        ASSERT_TRUE(pArray && PageDefaultColors(c.nViewType));
        // The array may hold other colours by now, so it is put back to the built-in ones that a
        // first start would show.
        memcpy(pArray, PageDefaultColors(c.nViewType), sizeof *pArray);
        // No settings file exists yet, so this load runs the reset of equal pairs. Built-in
        // entries whose text and background differ must come through it unchanged.
        ASSERT_TRUE(LoadPageSettings(h, c.nTableId, c.pszRecord, c.pszSettings, c.pszLayout, c.nViewType, pArray,
                                     c.pfnReader, c.pszPrefix));
        ApplyPageColors(h, pArray, c.pfnColors, true);
        tdWinTableRec* t = Table(h, c.nTableId);
        ASSERT_TRUE(t);
        const tdViewParamsRec* d = PageDefaultColors(c.nViewType);
        for (int i = 0; i < c.nEntries; ++i) {
            // A built-in pair with equal colours would be replaced by the reset, so this condition
            // is what the comparisons with the table below depend on.
            EXPECT_NE(d->aText[i], d->aBack[i]) << "entry " << i << " is set";
            EXPECT_EQ(static_cast<COLORREF>(WtGetColorIndexColor(t, i, 0)), d->aText[i]) << i;
            EXPECT_EQ(static_cast<COLORREF>(WtGetColorIndexColor(t, i, 1)), d->aBack[i]) << i;
            EXPECT_NE(static_cast<COLORREF>(WtGetColorIndexColor(t, i, 1)), kResetBackColor) << i;
        }
    }
}
