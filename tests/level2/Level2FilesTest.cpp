// The montage settings files (".L2") in a throw-away installation over real table windows: the
// round trip and its bytes on disk, the line-end rule, the fall-back to "LVL2Montage.L2", the
// splitter values, the clean-up after a named save judged by set file times, and the delete at a
// montage's destruction. Then the two display preference pages and "Tier Levels" as real views.
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "WinTbl.h"
#include "level2/Level2Files.h"
#include "level2/Level2Options.h"
#include "level2/Level2Prefs.h"
#include "level2/Level2Profile.h"
#include "level2_ids.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "toolkit/MsgBox.h"
#include "toolkit/SkinSet.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

namespace {

// The test program's own module: window classes are registered under it, and the fixtures hand it
// to the toolkit as the place where views are looked up.
HINSTANCE Inst() { return GetModuleHandleA(nullptr); }

// Four real table windows standing for the montage's panes, and the montage's file state.
struct TestMontage : Level2MontageFiles {
    HWND hHost = nullptr;
    // Taken from the child windows in the constructor; the pointers are of no use once hHost is
    // destroyed.
    tdWinTableRec* apTable[L2_SECTIONS] = {};
    // The starting values double as markers: a load that takes no splitter from its file must
    // leave -1 and 100 standing.
    int nHorizontal = -1, nVertical = 100;
    bool bFirstLayout = true;
    // A name that no test loads, so a cleared name ("") and a remembered one can both be told from
    // a callback that never came.
    std::string sName = "(unset)";
    // Bit 0x10 is clear here; the labels test sets this field itself, to 0x10 and to 0.
    uint32_t dwFlags = 0x80;
    // Counts the calls for each pane, so a test can tell one call from none or two.
    int anFixed[L2_SECTIONS] = {};

    // The "WinTbl" class must be registered before the first object is built, or the child windows
    // are not created; the fixture's SetUpTestSuite sees to that.
    TestMontage() {
        hHost = CreateWindowExA(0, "static", "montage", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr, Inst(), nullptr);
        for (int i = 0; i < L2_SECTIONS; ++i) {
            HWND h = CreateWindowExA(0, "WinTbl", "L2 Files Test", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, hHost,
                                     reinterpret_cast<HMENU>((INT_PTR)(100 + i)), Inst(), nullptr);
            apTable[i] = WtFromWindow(h);
        }
    }
    // Destroying the parent window destroys its child windows too, so the tables need no clean-up
    // of their own.
    ~TestMontage() { DestroyWindow(hHost); }
    tdWinTableRec* SectionTable(int n) override { return n >= 0 && n < L2_SECTIONS ? apTable[n] : nullptr; }
    void GetSplitters(int* pH, int* pV) override { *pH = nHorizontal; *pV = nVertical; }
    void SetSplitters(int h, int v) override { nHorizontal = h; nVertical = v; }
    void ClearFirstLayout() override { bFirstLayout = false; }
    void SetSettingsName(const char* psz) override { sName = psz; }
    uint32_t DisplayFlags() override { return dwFlags; }
    // The index is not checked, unlike in SectionTable: n must be from 0 to L2_SECTIONS - 1.
    void ReapplyFixedOptions(int n) override { ++anFixed[n]; }

    int Width(int nSection, int nCol) { return WtGet(apTable[nSection], WT_COL_WIDTH, nCol, nullptr); }
    // Each pane's columns get widths of their own, so a section read into the wrong pane shows.
    void MarkWidths(int nBase) {
        // Only the first three columns are marked. With a base of 40, pane 2 column 1 gets 40 + 20
        // + 1 = 61.
        for (int i = 0; i < L2_SECTIONS; ++i)
            for (int c = 0; c < 3; ++c) WtSet(apTable[i], WT_COL_WIDTH, c, nBase + 10 * i + c, 0);
    }
    // Compares pane by pane, so bases 40 and 70 stay distinct although 70 to 72 occur in both: in
    // the last pane for 40, in the first for 70.
    bool HasWidths(int nBase) {
        for (int i = 0; i < L2_SECTIONS; ++i)
            for (int c = 0; c < 3; ++c)
                if (Width(i, c) != nBase + 10 * i + c) return false;
        return true;
    }
};

struct L2Files : ::testing::Test {
    // GoogleTest builds a new fixture for each test, and so a new installation. The tests use bare
    // file names and count on this object for the folder these resolve to.
    kdtest::InstallDir dir;
    // Runs once, before the first test of this fixture, and so before a TestMontage creates its
    // table windows.
    static void SetUpTestSuite() { WtRegisterClasses(Inst()); }
    // True for a folder as well as for a file; the clean-up test relies on that for "Dir.L2".
    bool Exists(const char* psz) { return GetFileAttributesA(psz) != INVALID_FILE_ATTRIBUTES; }
    std::string Read(const char* psz) { return kdtest::ReadWholeFile(psz); }
    // A failed ASSERT leaves this helper only. The test is marked as failed but runs on after the
    // call.
    void Write(const char* psz, const std::string& s) { ASSERT_TRUE(kdtest::WriteWholeFile(psz, s)); }
    // Sets a file's last-write time (UTC) on the day 2026-03-02.
    void SetTime(const char* psz, int h, int m, int s) {
        // The third value is the day of the week, which SystemTimeToFileTime ignores; the fourth,
        // 2, is the day of the month.
        SYSTEMTIME st = {2026, 3, 1, 2, (WORD)h, (WORD)m, (WORD)s, 0};
        FILETIME ft;
        SystemTimeToFileTime(&st, &ft);
        HANDLE f = CreateFileA(psz, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                               nullptr);
        // Returns before SetFileTime and CloseHandle when the file did not open, so neither gets
        // an invalid handle.
        ASSERT_NE(INVALID_HANDLE_VALUE, f) << psz;
        EXPECT_TRUE(SetFileTime(f, nullptr, nullptr, &ft));
        CloseHandle(f);
    }
    void Put(const char* psz, int h, int m, int s) {
        // The write has to come first, since writing the content would set the file time to now
        // and undo SetTime.
        Write(psz, "x");
        SetTime(psz, h, m, s);
    }
};

std::string Replace(std::string s, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement is not itself searched. In
    // "a\r\r\nb" the hit is at 1, two characters go in, and the search resumes at 3, on the "b".
    // The text looked for must not be empty, as that matches at every position.
    for (size_t p = 0; (p = s.find(from, p)) != std::string::npos; p += to.size()) s.replace(p, from.size(), to);
    return s;
}

TEST_F(L2Files, ANamedSaveReadsBackItsTablesAndSplittersAndStandsOnDiskInCrCrLf) {
    TestMontage a;
    a.MarkWidths(40);
    a.nHorizontal = 57;
    a.nVertical = 133;
    a.sName = "Prof1";
    ASSERT_TRUE(SaveMontageSettings(&a, "Prof1"));
    EXPECT_EQ("", a.sName);   // the remembered name is cleared by a save
    // The save must leave no ".tmp" file behind when it succeeds.
    EXPECT_FALSE(Exists("Prof1.L2.tmp"));

    std::string disk = Read("Prof1.L2");
    const char* const ownLines[] = {"[ASK_TABLE]", "[BID_TABLE]", "[OPRA_TABLE]", "[TAS_TABLE]", "[MISC]",
                                    "HorzSplitter:57", "VertSplitter:133", "[MISC_END]"};
    // Each search starts at the previous hit, so a line that stands before its predecessor is not
    // found and the order is checked along with the text.
    size_t nAt = 0;
    for (const char* psz : ownLines) {
        size_t p = disk.find(std::string(psz) + "\r\r\n", nAt);
        ASSERT_NE(std::string::npos, p) << psz << " in order, ending CR CR LF";
        nAt = p;
    }
    // The ask section starts at byte 0 with nothing before it, and the table's own text follows on
    // the very next line.
    EXPECT_EQ(0u, disk.find("[ASK_TABLE]\r\r\n[RorUru64]"));

    TestMontage b;
    // The target starts with other widths than the file holds, so a load that changes nothing
    // cannot pass as a round trip.
    b.MarkWidths(70);
    ASSERT_TRUE(LoadMontageSettings(&b, "Prof1"));
    EXPECT_TRUE(b.HasWidths(40));
    EXPECT_EQ(57, b.nHorizontal);
    EXPECT_EQ(133, b.nVertical);
    EXPECT_FALSE(b.bFirstLayout);
    EXPECT_EQ("Prof1", b.sName);
    for (int i = 0; i < L2_SECTIONS; ++i) EXPECT_EQ(1, b.anFixed[i]) << "fixed options of pane " << i;

    // Without a name the default file is written, and no clean-up runs.
    Put("Other.L2", 1, 0, 0);
    // Other.L2 carries an old time, the kind of file a named save would delete. That it survives
    // shows the clean-up belongs to named saves only.
    ASSERT_TRUE(SaveMontageSettings(&a, nullptr));
    EXPECT_TRUE(Exists("LVL2Montage.L2"));
    EXPECT_TRUE(Exists("Other.L2"));
}

TEST_F(L2Files, LinesEndingInCrLfAloneMatchNoSection) {
    TestMontage a;
    a.MarkWidths(40);
    a.nHorizontal = 20;
    a.nVertical = 90;
    ASSERT_TRUE(SaveMontageSettings(&a, "Good"));
    // Nothing but the line ends differs from Good.L2, so whatever the load below does not find is
    // down to them.
    Write("Plain.L2", Replace(Read("Good.L2"), "\r\r\n", "\r\n"));

    TestMontage b;
    b.MarkWidths(70);
    // The result tells that a file was opened, not that a section was read from it.
    EXPECT_TRUE(LoadMontageSettings(&b, "Plain"));   // the file opens ...
    EXPECT_TRUE(b.HasWidths(70));                    // ... but no section is taken from it
    EXPECT_EQ(-1, b.nHorizontal);
    EXPECT_EQ(100, b.nVertical);
    EXPECT_TRUE(b.bFirstLayout);

    // The same montage then takes everything from the file with CR CR LF, which rules out the
    // montage itself as the cause.
    ASSERT_TRUE(LoadMontageSettings(&b, "Good"));
    EXPECT_TRUE(b.HasWidths(40));
    EXPECT_EQ(20, b.nHorizontal);
}

TEST_F(L2Files, AMissingNameFallsBackToTheDefaultFileAndKeepsTheName) {
    TestMontage b;
    // The name is remembered although the load fails, as the next check shows.
    EXPECT_FALSE(LoadMontageSettings(&b, "Nowhere"));   // neither file
    EXPECT_EQ("Nowhere", b.sName);
    EXPECT_FALSE(LoadMontageSettings(&b, nullptr));

    // Written by hand to cover the loose spots of the format: a blank before and after 77, a tab
    // before 88, and a HorzSplitter line behind [MISC_END] whose 5 must not replace the 77.
    Write("LVL2Montage.L2", "[MISC]\r\r\nHorzSplitter: 77 \r\r\nVertSplitter:\t88\r\r\n[MISC_END]\r\r\nHorzSplitter:5\r\r\n");
    ASSERT_TRUE(LoadMontageSettings(&b, "Nowhere"));
    EXPECT_EQ(77, b.nHorizontal);   // only between [MISC] and [MISC_END]
    EXPECT_EQ(88, b.nVertical);
    EXPECT_EQ("Nowhere", b.sName);

    // A name that is no bare file name never reaches outside the folder: the default is read.
    CreateDirectoryA("sub", nullptr);
    // This file holds 1, so a load that followed the path into the folder would show up as
    // nHorizontal 1 instead of 77.
    Write("sub\\x.L2", "[MISC]\r\r\nHorzSplitter:1\r\r\n[MISC_END]\r\r\n");
    ASSERT_TRUE(LoadMontageSettings(&b, "sub\\x"));
    EXPECT_EQ(77, b.nHorizontal);
    EXPECT_FALSE(SaveMontageSettings(&b, "..\\evil"));
    EXPECT_FALSE(SaveMontageSettings(&b, "sub\\x"));
    // nVertical is 88 at this point and a save would write it, so its absence shows that the
    // refused save did not touch the file.
    EXPECT_EQ(std::string::npos, Read("sub\\x.L2").find("88"));

    // A long name keeps its ".L2" (save and load cut it alike).
    std::string sLong(140, 'n');
    b.nVertical = 66;
    ASSERT_TRUE(SaveMontageSettings(&b, sLong.c_str()));
    // The 140 characters are cut to 124, and with ".L2" the whole name has 127.
    EXPECT_TRUE(Exists((std::string(124, 'n') + ".L2").c_str()));
    // Overwritten so that the 66 checked below can only come from the file.
    b.nVertical = 1;
    ASSERT_TRUE(LoadMontageSettings(&b, sLong.c_str()));
    EXPECT_EQ(66, b.nVertical);
}

TEST_F(L2Files, AStoredHorizontalSplitterOfMinusOneLeavesTheFirstLayoutComputed) {
    struct Case { const char* pszValue; int nExpected; bool bFirstLayout; };
    // Only -1 means that no position was stored. 0 is a real position and ends the first layout
    // just as 45 does.
    const Case cases[] = {{"-1", -1, true}, {"0", 0, false}, {"45", 45, false}};
    for (const Case& c : cases) {
        Write("Split.L2", std::string("[MISC]\r\r\nHorzSplitter:") + c.pszValue + "\r\r\nVertSplitter:7\r\r\n[MISC_END]\r\r\n");
        // A new montage for each case, because bFirstLayout is only ever set to false and would
        // carry over from one case to the next.
        TestMontage m;
        ASSERT_TRUE(LoadMontageSettings(&m, "Split"));
        EXPECT_EQ(c.nExpected, m.nHorizontal) << c.pszValue;
        EXPECT_EQ(c.bFirstLayout, m.bFirstLayout) << c.pszValue;
    }
}

TEST_F(L2Files, ASectionTheTableCannotReadSetsTheLabelsFromTheAccountsFlag) {
    // The bid header is followed at once by the next header, so there is no table text for the bid
    // pane to read.
    Write("Bad.L2", "[BID_TABLE]\r\r\n[TAS_TABLE]\r\r\n");
    for (uint32_t dwFlags : {0x10u, 0x0u}) {
        TestMontage m;
        m.dwFlags = dwFlags;
        // The option starts as the opposite of what is expected: off when the flag is 0x10, on
        // when it is 0. Each case therefore passes only if the load really changes it.
        WtSet(m.apTable[L2_SECTION_BID], WT_TBL_OPTIONS, 0, dwFlags ? 0 : WT_OPT_LABELS, 0);
        EXPECT_TRUE(LoadMontageSettings(&m, "Bad"));
        int nOptions = WtGet(m.apTable[L2_SECTION_BID], WT_TBL_OPTIONS, 0, nullptr);
        EXPECT_EQ(dwFlags ? WT_OPT_LABELS : 0, nOptions & WT_OPT_LABELS) << dwFlags;
        // The fixed options are put back once even though the section itself could not be read.
        EXPECT_EQ(1, m.anFixed[L2_SECTION_BID]);
    }
}

TEST_F(L2Files, AFailedSaveKeepsTheOldFile) {
    TestMontage m;
    m.nVertical = 11;
    ASSERT_TRUE(SaveMontageSettings(&m, "Keep"));
    std::string before = Read("Keep.L2");
    // Read-only stops the existing file from being replaced, which is how the test makes the save
    // fail.
    SetFileAttributesA("Keep.L2", FILE_ATTRIBUTE_READONLY);
    // A changed value, so that a file written in spite of the failure would differ from the text
    // read before.
    m.nVertical = 22;
    EXPECT_FALSE(SaveMontageSettings(&m, "Keep"));
    // Made writable again, since Windows does not delete a read-only file and the folder is only
    // meant to last for the test.
    SetFileAttributesA("Keep.L2", FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(before, Read("Keep.L2"));
    EXPECT_FALSE(Exists("Keep.L2.tmp"));
}

TEST_F(L2Files, TheCleanUpKeepsFilesWithinFourSecondsOfTheNewOneAndNeverTheDefault) {
    Put("LVL2Montage.L2", 8, 0, 0);
    Put("A.L2", 10, 0, 0);
    Put("B.L2", 10, 0, 3);
    Put("N.L2", 10, 0, 2);
    Put("Near.L2", 9, 59, 58);    // 4 s before
    Put("Far.L2", 10, 0, 7);      // 5 s after
    Put("Other.txt", 1, 0, 0);
    Put("A.L2x", 1, 0, 0);
    CreateDirectoryA("Dir.L2", nullptr);
    // Measured from N.L2 at 10:00:02: A.L2 is 2 s before, B.L2 1 s after, and Near.L2 exactly 4 s
    // before, which still counts as near. Far.L2 is 5 s after and is the one file deleted.
    // LVL2Montage.L2 is two hours older but kept for its name, Other.txt and A.L2x for their
    // extensions, Dir.L2 because it is a folder.
    EXPECT_EQ(1, CleanUpMontageFiles("N.L2"));
    for (const char* psz : {"LVL2Montage.L2", "A.L2", "B.L2", "N.L2", "Near.L2", "Other.txt", "A.L2x", "Dir.L2"})
        EXPECT_TRUE(Exists(psz)) << psz;
    EXPECT_FALSE(Exists("Far.L2"));

    // A later save deletes the earlier save's files (other layouts' too), never the default.
    Put("M.L2", 10, 1, 10);
    // M.L2 is between 67 and 72 s later than the four files left from the first run, so all four
    // go and are counted.
    EXPECT_EQ(4, CleanUpMontageFiles("M.L2"));
    for (const char* psz : {"A.L2", "B.L2", "N.L2", "Near.L2"}) EXPECT_FALSE(Exists(psz)) << psz;
    for (const char* psz : {"M.L2", "LVL2Montage.L2", "Other.txt"}) EXPECT_TRUE(Exists(psz)) << psz;

    // A save crossing a minute keeps its own files.
    Put("X.L2", 10, 0, 59);
    Put("Y.L2", 10, 1, 1);
    // X.L2 is 2 s before Y.L2 although the minute differs, so the distance must be taken as
    // elapsed time, not from the seconds alone. M.L2 is 9 s after and goes.
    CleanUpMontageFiles("Y.L2");
    EXPECT_TRUE(Exists("X.L2"));
    EXPECT_FALSE(Exists("M.L2"));

    // Without the named file there is no time to measure from, so nothing may be deleted.
    EXPECT_EQ(0, CleanUpMontageFiles("Missing.L2"));
    EXPECT_TRUE(Exists("X.L2"));
}

TEST_F(L2Files, ANamedSaveCleansUpByTheTimeItWroteItsFile) {
    Put("Old.L2", 3, 0, 0);
    // It keeps its real write time, so the save has to follow within four seconds; nothing slow
    // may be put in between.
    Write("Sibling.L2", "x");   // written by the same save a moment earlier
    TestMontage m;
    ASSERT_TRUE(SaveMontageSettings(&m, "Layout1"));
    EXPECT_FALSE(Exists("Old.L2"));
    EXPECT_TRUE(Exists("Sibling.L2"));
    EXPECT_TRUE(Exists("Layout1.L2"));
}

TEST_F(L2Files, TheDestroyDeleteTakesOnlyNamesEndingInExactlyTheText) {
    const char* const files[] = {"1#IBM.L2", "22#IBM.L2", "#IBM.L2", "IBM.L2", "1#IBMX.L2", "1#IBM.L2.bak",
                                 "LVL2Montage.L2"};
    for (const char* psz : files) Write(psz, "x");
    CreateDirectoryA("sub", nullptr);
    Write("sub\\1#IBM.L2", "x");

    struct Case { const char* pszText; int nDeleted; };
    // Texts that must delete nothing: an empty one, wildcards, anything with a path or drive in
    // it, and "Montage", which the default file's name does end in.
    const Case none[] = {{"", 0}, {"*", 0}, {"?IBM", 0}, {"..\\#IBM", 0}, {"sub\\1#IBM", 0}, {"c:#IBM", 0}, {"Montage", 0}};
    for (const Case& c : none) EXPECT_EQ(c.nDeleted, DeleteMontageFilesEndingWith(c.pszText)) << c.pszText;
    // Checked before the real delete, so that a file lost to one of the refused texts is not put
    // down to the next step.
    for (const char* psz : files) EXPECT_TRUE(Exists(psz)) << psz;

    // The text is compared with the name in front of ".L2", and a name that is nothing but the
    // text counts too. IBM.L2 lacks the "#", and the copy in the folder "sub" is out of reach.
    EXPECT_EQ(3, DeleteMontageFilesEndingWith("#IBM"));
    for (const char* psz : {"1#IBM.L2", "22#IBM.L2", "#IBM.L2"}) EXPECT_FALSE(Exists(psz)) << psz;
    for (const char* psz : {"IBM.L2", "1#IBMX.L2", "1#IBM.L2.bak", "LVL2Montage.L2", "sub\\1#IBM.L2"})
        EXPECT_TRUE(Exists(psz)) << psz;
}

// ---- the preference pages ----

// The settings dialog stand-in: the pages' parent, with the OK and Cancel buttons the pages
// hand their OK and Cancel to.
struct SettingsParent {
    HWND hWnd = nullptr;
    // Kept outside the object because the window procedure is static and has no SettingsParent to
    // write to. All instances share the list.
    static std::vector<std::pair<int, LPARAM>>& Commands() {
        static std::vector<std::pair<int, LPARAM>> v;
        return v;
    }
    static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
        // Stores the command number with the lParam, which for a button is its window handle; a
        // test can so check that the command names the right button.
        if (m == WM_COMMAND) Commands().push_back({LOWORD(w), l});
        return DefWindowProcA(h, m, w, l);
    }
    SettingsParent() {
        // The class stays registered for the life of the process, and registering it a second time
        // would fail, so only the first object does it.
        static bool s_bClass;
        if (!s_bClass) {
            WNDCLASSA wc = {};
            wc.lpfnWndProc = Proc;
            wc.hInstance = Inst();
            wc.lpszClassName = "L2SettingsParent";
            RegisterClassA(&wc);
            s_bClass = true;
        }
        // Emptied before the window exists, so each test sees only the commands of its own parent.
        Commands().clear();
        hWnd = CreateWindowExA(0, "L2SettingsParent", "KD Settings", WS_POPUP | WS_VISIBLE, 0, 0, 900, 600, nullptr,
                               nullptr, Inst(), nullptr);
        // Neither button is visible. They only have to be found through their ids, IDOK and
        // IDCANCEL.
        CreateWindowExA(0, "button", "OK", WS_CHILD, 0, 560, 40, 20, hWnd, (HMENU)IDOK, Inst(), nullptr);
        CreateWindowExA(0, "button", "Cancel", WS_CHILD, 50, 560, 40, 20, hWnd, (HMENU)IDCANCEL, Inst(), nullptr);
    }
    ~SettingsParent() { DestroyWindow(hWnd); }
};

// A 24-bit bitmap file of w x h pixels.
std::string Bitmap(int w, int h) {
    // Each row of a bitmap file is padded to a multiple of four bytes: 1 pixel takes 3 bytes and
    // is padded to 4, 21 pixels take 63 and are padded to 64.
    int nRow = (w * 3 + 3) & ~3;
    BITMAPFILEHEADER fh = {};
    BITMAPINFOHEADER ih = {};
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof fh + sizeof ih;
    fh.bfSize = fh.bfOffBits + nRow * h;
    ih.biSize = sizeof ih;
    ih.biWidth = w;
    ih.biHeight = h;
    ih.biPlanes = 1;
    ih.biBitCount = 24;
    std::string s(reinterpret_cast<const char*>(&fh), sizeof fh);
    s.append(reinterpret_cast<const char*>(&ih), sizeof ih);
    // Every pixel byte is the same, as the tests tell bitmaps apart by their width and not by
    // their content.
    s.append((size_t)nRow * h, '\x7f');
    return s;
}

struct L2Prefs : ::testing::Test {
    kdtest::InstallDir dir;
    SettingsParent parent;
    // The block the pages edit. They work on it through the pointer they are given, so it has to
    // outlive them.
    tdLevel2Options o;
    // Sets up the field and view classes once for all tests here; the pages are made of them.
    static void SetUpTestSuite() {
        pvInitFields(Inst());
        vwInitViews(Inst());
    }
    void SetUp() override {
        g_Host.hInstance = Inst();
        // The block has no initial values of its own, so it is zeroed before each test.
        memset(&o, 0, sizeof o);
    }
    // Puts the whole host back to its defaults, so a test that points hInstance at another module
    // does not affect the next one.
    void TearDown() override { g_Host = ToolkitHost(); }
    HWND Item(HWND hPage, int nId) { return GetDlgItem(hPage, nId); }
    bool Ticked(HWND hPage, int nId) { return kdtest::Checked(Item(hPage, nId)); }
    // BM_CLICK acts like a mouse click: the button changes its state and notifies the page, all
    // before SendMessageA returns.
    void Click(HWND hPage, int nId) { SendMessageA(Item(hPage, nId), BM_CLICK, 0, 0); }
    // The pages take command 3 and IDC_L2P_APPLY2 alike as an apply; the tests send both.
    void Apply(HWND hPage, int nCommand = 3) { SendMessageA(hPage, WM_COMMAND, nCommand, 0); }
};

struct BoxCase {
    int nId;
    // A plain function pointer, which the lambdas in the table can become because they capture
    // nothing.
    void (*set)(tdLevel2Options&);
    bool (*read)(const tdLevel2Options&);   // true when the field holds its "ticked" value
};
// Both expressions are pasted into lambdas that call the block x, so they must use that name.
#define BOX(id, setExpr, readExpr) \
    {id, [](tdLevel2Options& x) { setExpr; }, [](const tdLevel2Options& x) -> bool { return readExpr; }}
// The first three fields say "hide" when they are not zero, so their boxes are ticked at 0. The
// flag entries touch one bit each and leave the rest of the byte alone.
const BoxCase kBoxCases[] = {
    BOX(IDC_L2P_TIMESALES, x.nTimeAndSales = 0, x.nTimeAndSales == 0),
    BOX(IDC_L2P_ORDERENTRY, x.nHideOrderEntry = 0, x.nHideOrderEntry == 0),
    BOX(IDC_L2P_OPTIONDATA, x.nHideOptionData = 0, x.nHideOptionData == 0),
    BOX(IDC_L2P_MONTAGE, x.nDisplayMontage = 1, x.nDisplayMontage == 1),
    BOX(IDC_L2P_EXCLUDEMMS, x.nExcludeMMs = 1, x.nExcludeMMs == 1),
    BOX(IDC_L2P_EXCLUDENASDAQ, x.nExcludeNasdaqBook = 1, x.nExcludeNasdaqBook == 1),
    BOX(IDC_L2P_ROOTQUOTE, x.nOptionRootQuote = 1, x.nOptionRootQuote == 1),
    BOX(IDC_L2P_LEVEL1, x.nLevel1Quote = 1, x.nLevel1Quote == 1),
    BOX(IDC_L2P_SYMBOLINPUT, x.nSymbolInput = 1, x.nSymbolInput == 1),
    BOX(IDC_L2P_EQUITYOPTION, x.nEquityWithOption = 1, x.nEquityWithOption == 1),
    BOX(IDC_L2P_EXCLUDEUSE, x.sUseExcludeList = 1, x.sUseExcludeList == 1),
    BOX(IDC_L2P_INCLUDEUSE, x.sUseIncludeList = 1, x.sUseIncludeList == 1),
    BOX(IDC_L2P_EXCLUDEARCA, x.sExcludeArcaBook = 1, x.sExcludeArcaBook == 1),
    BOX(IDC_L2P_MM2DEC, x.sMMsTwoDecimals = 1, x.sMMsTwoDecimals == 1),
    BOX(IDC_L2P_ECN2DEC, x.sECNTwoDecimals = 1, x.sECNTwoDecimals == 1),
    BOX(IDC_L2P_HEATINDEX, x.nHeatIndex = 1, x.nHeatIndex == 1),
    BOX(IDC_L2P_ECN100, x.sECNSize100s = 1, x.sECNSize100s == 1),
    BOX(IDC_L2P_PRIMARYONLY, x.sPrimaryQuoteOnly = 1, x.sPrimaryQuoteOnly == 1),
    BOX(IDC_L2P_ACCOUNTS, x.sUseAccountsList = 1, x.sUseAccountsList == 1),
    BOX(IDC_L2P_ALTNAMES, x.sAltBookNames = 1, x.sAltBookNames == 1),
    BOX(IDC_L2P_REGION100, x.sRegionSize100s = 1, x.sRegionSize100s == 1),
    BOX(IDC_L2P_MYORDER100, x.sMyOrderSize100s = 1, x.sMyOrderSize100s == 1),
    BOX(IDC_L2P_VOLCOMMA, x.sCommaInVolume = 1, x.sCommaInVolume == 1),
    BOX(IDC_L2P_BOOKSPRE, x.sBooksOnlyPreMarket = 1, x.sBooksOnlyPreMarket == 1),
    BOX(IDC_L2P_BOOKSPOST, x.sBooksOnlyPostMarket = 1, x.sBooksOnlyPostMarket == 1),
    BOX(IDC_L2P_EXCLUDEBTRD, x.bFlags1 |= 0x08, (x.bFlags1 & 0x08) != 0),
    BOX(IDC_L2P_TICKARROW, x.bFlags1 |= 0x10, (x.bFlags1 & 0x10) != 0),
    BOX(IDC_L2P_EXCLUDENYSERT, x.bFlags1 |= 0x40, (x.bFlags1 & 0x40) != 0),
    BOX(IDC_L2P_COMPOSITE, x.bFlags2 |= 0x01, (x.bFlags2 & 0x01) != 0),
    BOX(IDC_L2P_SMALLBUTTONS, x.bFlags2 |= 0x04, (x.bFlags2 & 0x04) != 0),
    BOX(IDC_L2P_ARIAL, x.bFlags2 |= 0x08, (x.bFlags2 & 0x08) != 0),
    BOX(IDC_L2P_EXCLUDEPINK, x.bFlags2 |= 0x10, (x.bFlags2 & 0x10) != 0),
};
#undef BOX

// The opposite of every "ticked" value: what an empty block does not already say.
void Unticked(tdLevel2Options& x) {
    // The three inverted fields have to be set after the zeroing, since 0 is their ticked value.
    memset(&x, 0, sizeof x);
    x.nTimeAndSales = 3;
    x.nHideOrderEntry = 1;
    x.nHideOptionData = 1;
}

TEST_F(L2Prefs, EachBoxShowsItsFieldAndAnApplyWritesItBack) {
    for (const BoxCase& c : kBoxCases) {
        // Ticked from its field alone, and clicking it off writes the "unticked" value.
        Unticked(o);
        // Only the field under test now holds its ticked value, whichever way round that field
        // works.
        c.set(o);
        HWND hPage = CreateLevel2PrefsPage(parent.hWnd, 0, &o);
        ASSERT_TRUE(hPage);
        // The page keeps a pointer to the caller's block as a window property, not to a copy.
        EXPECT_EQ(&o, GetPropA(hPage, kPrefDataProp));
        // Every other box must be clear, which catches two boxes tied to the same field or bit.
        for (const BoxCase& d : kBoxCases) EXPECT_EQ(&d == &c, Ticked(hPage, d.nId)) << c.nId << " shows " << d.nId;
        Click(hPage, c.nId);
        Apply(hPage);
        EXPECT_FALSE(c.read(o)) << c.nId;
        Click(hPage, c.nId);
        // The way back on uses the second apply command, so each box goes through both of them.
        Apply(hPage, IDC_L2P_APPLY2);
        EXPECT_TRUE(c.read(o)) << c.nId;
        DestroyWindow(hPage);
    }
    // An apply stays within the page: the settings dialog gets no command from it.
    EXPECT_TRUE(SettingsParent::Commands().empty());
}

TEST_F(L2Prefs, AnApplyStoresTheInvertedBoxesTheListsAndZeroAt304AndKeepsTheRest) {
    o.nTimeAndSales = 0;
    o.sOption304 = 7;
    o.bFlags1 = kL2F1HideLowerCase | kL2F1OpenedMode3 | kL2F1ColorTextToTier;
    o.sMyOrderSize100s = 1;
    o.bFlags2 = kL2F2AlwaysMyOrders;
    // This and the next lines fill fields that have no box on the page, to see that an apply
    // carries them through unchanged.
    o.fPresetPrice = 12.5f;
    // Five bytes take in the closing zero of the four letters.
    memcpy(o.szPresetMMID, "GSCO", 5);
    o.nPresetVolume = 300;
    o.wStyle = 2;
    o.bHeatMap = kL2HeatPivotBid;
    o.abRest[100] = 0x5A;
    strcpy(o.szExcludeList, "NITE,MASH");
    HWND hPage = CreateLevel2PrefsPage(parent.hWnd, 0, &o);
    ASSERT_TRUE(hPage);
    EXPECT_TRUE(Ticked(hPage, IDC_L2P_TIMESALES));
    EXPECT_TRUE(Ticked(hPage, IDC_L2P_ORDERENTRY));
    EXPECT_TRUE(Ticked(hPage, IDC_L2P_OPTIONDATA));
    EXPECT_TRUE(Ticked(hPage, IDC_L2P_FOCUSSYMBOL));
    EXPECT_FALSE(Ticked(hPage, IDC_L2P_FOCUSTABLE));
    EXPECT_TRUE(Ticked(hPage, IDC_L2P_ALWAYSMINE));
    // The box can be used only while the "my order" size box is ticked, which sMyOrderSize100s = 1
    // has done here.
    EXPECT_TRUE(kdtest::Enabled(Item(hPage, IDC_L2P_ALWAYSMINE)));
    EXPECT_EQ("NITE,MASH", kdtest::Text(Item(hPage, IDC_L2P_EXCLUDELIST)));
    kdtest::ShotIfAsked(parent.hWnd, "level2-prefs-page");

    Click(hPage, IDC_L2P_TIMESALES);
    Click(hPage, IDC_L2P_ORDERENTRY);
    Click(hPage, IDC_L2P_OPTIONDATA);
    Click(hPage, IDC_L2P_FOCUSTABLE);
    SetWindowTextA(Item(hPage, IDC_L2P_INCLUDELIST), "ARCA BTRD");
    // Longer than the field: the apply must cut it to 127 characters and still close it with a
    // zero.
    SetWindowTextA(Item(hPage, IDC_L2P_EXCLUDELIST), std::string(200, 'Z').c_str());
    Click(hPage, IDC_L2P_MYORDER100);   // "Always Show My Orders" is greyed and not stored
    EXPECT_FALSE(kdtest::Enabled(Item(hPage, IDC_L2P_ALWAYSMINE)));
    Apply(hPage);

    EXPECT_EQ(3, o.nTimeAndSales);
    EXPECT_EQ(1, o.nHideOrderEntry);
    EXPECT_EQ(1, o.nHideOptionData);
    EXPECT_EQ(1, o.sClickFocusTable);
    EXPECT_EQ(0, o.sOption304);
    EXPECT_EQ(0, o.sMyOrderSize100s);
    EXPECT_EQ(0, o.bFlags2 & kL2F2AlwaysMyOrders);
    EXPECT_STREQ("ARCA BTRD", o.szIncludeList);
    EXPECT_EQ(std::string(127, 'Z'), std::string(o.szExcludeList));
    // Compared as a whole byte, so it shows both that the three bits without a box were kept and
    // that no box added one.
    EXPECT_EQ(kL2F1HideLowerCase | kL2F1OpenedMode3 | kL2F1ColorTextToTier, o.bFlags1);
    EXPECT_EQ(12.5f, o.fPresetPrice);
    EXPECT_STREQ("GSCO", o.szPresetMMID);
    EXPECT_EQ(300, o.nPresetVolume);
    EXPECT_EQ(2, o.wStyle);
    EXPECT_EQ(kL2HeatPivotBid, o.bHeatMap);
    EXPECT_EQ(0x5A, o.abRest[100]);

    // Ticked back: the shown values.
    Click(hPage, IDC_L2P_TIMESALES);
    // Ticking this again frees the greyed box, which kept its own tick in the meantime. The apply
    // below therefore stores kL2F2AlwaysMyOrders again without a click on it.
    Click(hPage, IDC_L2P_MYORDER100);
    EXPECT_TRUE(kdtest::Enabled(Item(hPage, IDC_L2P_ALWAYSMINE)));
    Click(hPage, IDC_L2P_FOCUSSYMBOL);
    Apply(hPage);
    EXPECT_EQ(0, o.nTimeAndSales);
    EXPECT_EQ(0, o.sClickFocusTable);
    EXPECT_EQ(kL2F2AlwaysMyOrders, o.bFlags2 & kL2F2AlwaysMyOrders);

    // OK and Cancel go to the settings dialog's own buttons.
    SendMessageA(hPage, WM_COMMAND, IDOK, 0);
    SendMessageA(hPage, WM_COMMAND, IDCANCEL, 0);
    // The commands may come through the message queue, so messages are handled until both are
    // there.
    ASSERT_TRUE(kdtest::PumpUntil([] { return SettingsParent::Commands().size() >= 2; }));
    EXPECT_EQ(IDOK, SettingsParent::Commands()[0].first);
    EXPECT_EQ((LPARAM)GetDlgItem(parent.hWnd, IDOK), SettingsParent::Commands()[0].second);
    EXPECT_EQ(IDCANCEL, SettingsParent::Commands()[1].first);
    // The page does not close itself on OK or Cancel; that is left to its parent.
    EXPECT_TRUE(IsWindow(hPage));
    DestroyWindow(hPage);
}

TEST_F(L2Prefs, TheStylePageOffersTheSkinsAndStyleFiveHidesEverything) {
    // Eight entries numbered from 0, so the names "One" to "Seven" equal their entry numbers and
    // "Own" is entry 0.
    dir.Write("skins.ini", "[0]\nStandard\n8\nOwn,own.bmp,MMID,0\nOne,s1.bmp,MMID,1\nTwo,s2.bmp,MMID,2\n"
                           "Three,s3.bmp,MMID,3\nFour,s4.bmp,MMID,4\nFive,s5.bmp,MMID,5\nSix,s6.bmp,MMID,6\n"
                           "Seven,s7.bmp,MMID,7\n");
    // Each bitmap's width identifies it: entry i's picture is i pixels wide, and the order entry
    // picture i is 20 + i wide.
    for (int i = 1; i <= 7; ++i) dir.Write("s" + std::to_string(i) + ".bmp", Bitmap(i, 2));
    for (int i = 1; i <= 5; ++i) dir.Write("mmopt" + std::to_string(i) + ".bmp", Bitmap(20 + i, 3));
    // Must follow the writes above, as it reads the list of skins into the global g_SkinSet that
    // the pages use.
    ASSERT_EQ(0, g_SkinSet.Reload(0));
    // Gives 0 when the control holds no bitmap, which is how the test recognises an empty preview.
    auto PreviewWidth = [](HWND hPage) {
        HBITMAP h = (HBITMAP)SendMessageA(GetDlgItem(hPage, IDC_L2S_PREVIEW), STM_GETIMAGE, IMAGE_BITMAP, 0);
        BITMAP bm = {};
        return h && GetObjectA(h, sizeof bm, &bm) ? (int)bm.bmWidth : 0;
    };

    // Every line names the skin it gives: line i is entry i + 1, the open-book entry 5 left out.
    struct Case { uint16_t wStyle; int nLine; int nPreview; };
    const Case cases[] = {{0, -1, 0}, {2, 1, 2}, {4, 3, 4}, {6, 4, 6}, {7, 5, 7}};
    for (const Case& c : cases) {
        o.wStyle = c.wStyle;
        HWND hPage = CreateLevel2StylePage(parent.hWnd, 0, &o);
        ASSERT_TRUE(hPage);
        HWND hList = Item(hPage, IDC_L2S_LIST);
        EXPECT_EQ(6, (int)SendMessageA(hList, CB_GETCOUNT, 0, 0));
        EXPECT_EQ(c.nLine, (int)SendMessageA(hList, CB_GETCURSEL, 0, 0)) << c.wStyle;
        EXPECT_EQ(c.nPreview, PreviewWidth(hPage)) << c.wStyle;
        Apply(hPage);
        // An apply without a choice keeps the style, even style 0, where no line is selected to
        // read it from.
        EXPECT_EQ(c.wStyle, o.wStyle);
        DestroyWindow(hPage);
    }

    // Choosing a line stores the entry whose name it shows; the preview is that entry's bitmap.
    const char* const kNames[] = {"One", "Two", "Three", "Four", "Six", "Seven"};
    for (int nLine = 0; nLine < 6; ++nLine) {
        o.wStyle = 1;
        HWND hPage = CreateLevel2StylePage(parent.hWnd, 0, &o);
        ASSERT_TRUE(hPage);
        HWND hList = Item(hPage, IDC_L2S_LIST);
        char sz[40] = "";
        SendMessageA(hList, CB_GETLBTEXT, nLine, (LPARAM)sz);
        EXPECT_STREQ(kNames[nLine], sz);
        SendMessageA(hList, CB_SETCURSEL, nLine, 0);
        // CB_SETCURSEL sends no notification, so the test sends the one a user's choice would
        // cause; the preview follows it.
        SendMessageA(hPage, WM_COMMAND, MAKEWPARAM(IDC_L2S_LIST, CBN_SELCHANGE), (LPARAM)hList);
        Apply(hPage, IDC_L2P_APPLY2);
        // Has to be fatal, because the next line reads the entry's name through this pointer.
        ASSERT_NE(nullptr, g_SkinSet.Entry(o.wStyle));
        EXPECT_STREQ(sz, g_SkinSet.Entry(o.wStyle)->szName) << nLine;
        EXPECT_EQ((int)o.wStyle, PreviewWidth(hPage)) << nLine;
        DestroyWindow(hPage);
    }

    o.wStyle = 1;
    HWND hPage = CreateLevel2StylePage(parent.hWnd, 0, &o);
    ASSERT_TRUE(hPage);
    HWND hList = Item(hPage, IDC_L2S_LIST);
    SendMessageA(hList, CB_SETCURSEL, 4, 0);   // "Six"
    SendMessageA(hPage, WM_COMMAND, MAKEWPARAM(IDC_L2S_LIST, CBN_SELCHANGE), (LPARAM)hList);
    EXPECT_EQ(6, PreviewWidth(hPage));
    Click(hPage, IDC_L2S_STYLE3);
    // The width 23 belongs to mmopt3.bmp: the button changes the preview to an order entry
    // picture. The apply still stores 6, so the button does not touch the skin chosen in the list.
    EXPECT_EQ(23, PreviewWidth(hPage));
    kdtest::ShotIfAsked(parent.hWnd, "level2-style-page");
    Apply(hPage, IDC_L2P_APPLY2);
    EXPECT_EQ(6, o.wStyle);
    DestroyWindow(hPage);

    o.wStyle = 5;
    hPage = CreateLevel2StylePage(parent.hWnd, 0, &o);
    ASSERT_TRUE(hPage);
    for (int nId : {IDC_L2S_STYLE1, IDC_L2S_STYLE2, IDC_L2S_STYLE3, IDC_L2S_STYLE4, IDC_L2S_STYLE5, IDC_L2S_PREVIEW,
                    IDC_L2S_CAPTION, IDC_L2S_PREVIEWLABEL, IDC_L2S_LIST})
        EXPECT_FALSE(kdtest::Visible(Item(hPage, nId))) << nId;
    // A selection in the hidden list must not count: the apply has to leave style 5 in place.
    SendMessageA(Item(hPage, IDC_L2S_LIST), CB_SETCURSEL, 2, 0);
    Apply(hPage);
    EXPECT_EQ(5, o.wStyle);
    DestroyWindow(hPage);
}

TEST_F(L2Prefs, BothPagesApplyThroughOneWorkingCopy) {
    dir.Write("skins.ini", "[0]\nStandard\n3\nOwn,,MMID,0\nOne,,MMID,1\nTwo,,MMID,2\n");
    ASSERT_EQ(0, g_SkinSet.Reload(0));
    o.wStyle = 0;
    HWND hPrefs = CreateLevel2PrefsPage(parent.hWnd, 0, &o);
    HWND hStyle = CreateLevel2StylePage(parent.hWnd, 0, &o);
    ASSERT_TRUE(hPrefs && hStyle);
    Click(hPrefs, IDC_L2P_HEATINDEX);
    // No notification is sent this time, yet the apply stores entry 2, so the page reads the list
    // when it applies and does not depend on the notification.
    SendMessageA(Item(hStyle, IDC_L2S_LIST), CB_SETCURSEL, 1, 0);   // "Two", entry 2
    Apply(hPrefs);
    Apply(hStyle);
    // Both changes stand side by side: neither page writes an old value over the field the other
    // one changed.
    EXPECT_EQ(1, o.nHeatIndex);
    EXPECT_EQ(2, o.wStyle);
    DestroyWindow(hPrefs);
    EXPECT_EQ(nullptr, GetPropA(hPrefs, kPrefDataProp));
    DestroyWindow(hStyle);
}

TEST_F(L2Prefs, TheProfileSetupsSettingsBlockIsEditedInPlace) {
    // A raw block addressed by byte offset: 0 is the start of nTimeAndSales, 304 that of
    // sOption304, and 373 is bFlags2.
    BYTE ab[kLevel2PrefsBlockBytes] = {};
    ab[0] = 3;      // time and sales hidden
    ab[304] = 9;
    ab[373] = kL2F2ArialFont;
    HWND hPage = ShowLevel2PrefsPage(parent.hWnd, 0, ab);
    ASSERT_TRUE(hPage);
    EXPECT_EQ("Select Level II Preferences", kdtest::Text(hPage));
    EXPECT_FALSE(Ticked(hPage, IDC_L2P_TIMESALES));
    EXPECT_TRUE(Ticked(hPage, IDC_L2P_ARIAL));
    Click(hPage, IDC_L2P_TIMESALES);
    Apply(hPage);
    // The results are read from the same bytes, with no copying back after the apply.
    EXPECT_EQ(0, ab[0]);
    EXPECT_EQ(0, ab[304]);
    EXPECT_EQ(kL2F2ArialFont, ab[373]);
    DestroyWindow(hPage);
    hPage = ShowLevel2SkinsPage(parent.hWnd, 0, ab);
    ASSERT_TRUE(hPage);
    EXPECT_EQ("Level II Order Entry Preferences", kdtest::Text(hPage));
    DestroyWindow(hPage);
}

// ---- tier levels ----

struct TestTiers : Level2TierLevels {
    int nCount = 0, nSide = 'B';
    // Each count passed to SetTopTiers in the order of the calls, so a test can check the whole
    // sequence and not just the last state.
    std::vector<int> marks;
    int TierCount() override { return nCount; }
    void SetTierCount(int n) override { nCount = n; }
    int TierSide() override { return nSide; }
    void SetTopTiers(int n, int nSide_) override {
        // The side handed back must be the one TierSide gave.
        EXPECT_EQ(nSide, nSide_);
        marks.push_back(n);
    }
};

TEST_F(L2Prefs, TierLevelsShowsTheStoredCountLiveAndOkStoresTheSelectedOne) {
    struct Case { int nStored; int nPick; bool bOk; int nAfter; std::vector<int> marks; };
    const Case cases[] = {
        {3, 5, true, 6, {3, 6, 0}},     // shown at once, live on selection, cleared at the end
        {3, 8, false, 3, {3, 9, 0}},    // Cancel keeps the count
        {0, -1, true, 0, {0, 0}},       // no line selected: 0
        {12, -1, true, 0, {12, 0}},
    };
    for (const Case& c : cases) {
        TestTiers t;
        t.nCount = c.nStored;
        kdtest::ModalScript s;
        // The dialog is modal and its call returns only when it is closed, so the steps have to be
        // queued before it is opened.
        s.Add(kdtest::WhenShown([] { return kdtest::FindThreadWindow(nullptr, "Tier Levels"); }, [&](HWND h) {
            HWND hList = GetDlgItem(h, IDC_L2T_LIST);
            kdtest::ShotIfAsked(h, "level2-tier-levels");
            EXPECT_EQ(9, (int)SendMessageA(hList, LB_GETCOUNT, 0, 0));
            char sz[8] = "";
            SendMessageA(hList, LB_GETTEXT, 8, (LPARAM)sz);
            EXPECT_STREQ("9", sz);
            int nSel = c.nStored >= 1 && c.nStored <= 9 ? c.nStored - 1 : -1;
            EXPECT_EQ(nSel, (int)SendMessageA(hList, LB_GETCURSEL, 0, 0));
            if (c.nPick >= 0) {
                SendMessageA(hList, LB_SETCURSEL, c.nPick, 0);
                // LB_SETCURSEL does not notify the dialog, so the test does it; this is what
                // brings the live call with the new count.
                SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_L2T_LIST, LBN_SELCHANGE), (LPARAM)hList);
            }
            // Posted and not sent, so this step is over before the dialog starts to close.
            PostMessageA(h, WM_COMMAND, c.bOk ? IDOK : IDCANCEL, 0);
        }));
        int nEnd = ShowTierLevelsDialog(parent.hWnd, &t);
        // Without these two checks, a script that never found the dialog or ran out of patience
        // could go unnoticed.
        EXPECT_TRUE(s.Finished());
        EXPECT_FALSE(s.GaveUp());
        EXPECT_EQ(c.bOk ? 1 : 0, nEnd);
        EXPECT_EQ(c.nAfter, t.nCount) << c.nStored;
        EXPECT_EQ(c.marks, t.marks) << c.nStored;
    }
}

// Swallows the view kit's error reports while a test makes it fail on purpose.
void CALLBACK QuietKit(LPCSTR, LPCSTR) {}

TEST_F(L2Prefs, TierLevelsThatCannotBeShownSaysSo) {
    // This flag and the error procedure are global. Both are put back below, and no fatal check
    // stands in between that could leave the test early.
    g_bStressMode = true;   // boxes are logged, not shown
    g_Host.hInstance = GetModuleHandleA("kernel32.dll");   // no view 6760 there
    VWERRORPROC old = vwSetErrorProc(QuietKit);
    TestTiers t;
    t.nCount = 4;
    // -1 sets a dialog that could not be opened apart from Cancel (0) and OK (1).
    EXPECT_EQ(-1, ShowTierLevelsDialog(parent.hWnd, &t));
    EXPECT_EQ(nullptr, CreateLevel2PrefsPage(parent.hWnd, 0, &o));
    vwSetErrorProc(old);
    g_bStressMode = false;
    // The stored count must be untouched, since no dialog ran that could have changed it.
    EXPECT_EQ(4, t.nCount);
    EXPECT_NE(std::string::npos, dir.ReadEventLogs().find("Unable to display view"));
}

} // namespace
