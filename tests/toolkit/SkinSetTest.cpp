// The Level II skins file: sections, comments, counts, the choice box and the layouts, and the
// failures (logged once, the "Skin Error" box once), in a throw-away installation directory.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "support/WinTest.h"
#include "toolkit/MsgBox.h"
#include "toolkit/SkinSet.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

using namespace kdtest;

namespace {

// In stress mode the box is written to the event log in this form, and the tests count the exact
// text.
const char kBox[] = "Message Box(Skin Error):Skin configuration file may be corrupt.  Please contact Support.";

// Layout names in the order they were asked for; SetUp empties the list because it outlives each
// test.
std::vector<std::string> g_layouts;
// An error reported by the view kit becomes a test failure.
void CALLBACK KitError(LPCSTR pszText, LPCSTR pszCaption) { ADD_FAILURE() << "view kit: " << pszCaption << ": " << pszText; }
int RecordLayout(HWND, const char* pszLayout, void*) {
    g_layouts.push_back(pszLayout);
    return 1;
}

size_t Occurrences(const std::string& s, const std::string& what) {
    size_t n = 0;
    // The search goes on one character after each hit, so overlapping occurrences would count as
    // well.
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
}

std::vector<std::string> ComboTexts(HWND h) {
    std::vector<std::string> r;
    for (int i = 0, n = static_cast<int>(SendMessageA(h, CB_GETCOUNT, 0, 0)); i < n; ++i) {
        char sz[64] = "";
        SendMessageA(h, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(sz));
        r.push_back(sz);
    }
    return r;
}

class Skins : public ::testing::Test {
protected:
    void SetUp() override {
        // A real message box would wait for a click and stop the run.
        g_bStressMode = true; // boxes are logged, not shown
        g_layouts.clear();
        g_Host.pfnLoadDlxFile = RecordLayout;
        m_hCombo = CreateWindowA("COMBOBOX", "", WS_POPUP | CBS_DROPDOWNLIST, 0, 0, 100, 100, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    }
    void TearDown() override {
        DestroyWindow(m_hCombo);
        g_bStressMode = false;
        // A fresh host clears every hook at once, including RecordLayout.
        g_Host = ToolkitHost();
    }
    InstallDir m_dir;
    HWND m_hCombo = nullptr;
};

// The order of the sections matters: [3] stands before [0], and [5] behind it. Set 3 finds its own
// header first, while set 5 meets [0] first and is served from there.
const char kTwoSets[] =
    "-- skins of the installation\n"
    "[3]\n"
    "Three\n"
    "2\n"
    "Base, base.bmp, BASE, 9\n"
    "Dark,dark.bmp,DARK,7\n"
    "[0]\n"
    "Everyone\n"
    "--\n"
    "\n"
    "3\n"
    "-- the entries\n"
    "  Classic  ,  classic.bmp , CLASSIC ,  11\n"
    "\n"
    "Sunrise,sun.bmp,SUN,12\n"
    "Broken,only.bmp\n"
    "[5]\n"
    "Five\n"
    "1\n";

} // namespace

TEST_F(Skins, OwnSectionFirstThenZeroServesTheRest) {
    ASSERT_TRUE(m_dir.Write("skins.ini", kTwoSets));
    SkinSet own;
    ASSERT_EQ(0, own.Select(3));
    EXPECT_EQ(2, own.Count());
    EXPECT_STREQ("Three\n", own.Title()) << "a short title keeps its line end";
    ASSERT_TRUE(own.Entry(1));
    EXPECT_STREQ("Dark", own.Entry(1)->szName);

    SkinSet other;
    ASSERT_EQ(0, other.Select(5)) << "\"[0]\" comes before \"[5]\"";
    EXPECT_STREQ("Everyone\n", other.Title());
    EXPECT_EQ(3, other.Count()) << "comments and empty lines between title, count and entries";
    ASSERT_TRUE(other.Entry(0) && other.Entry(1) && other.Entry(2));
    EXPECT_STREQ("Classic", other.Entry(0)->szName) << "blanks around the fields removed";
    EXPECT_STREQ("classic.bmp", other.Entry(0)->szBitmap);
    EXPECT_STREQ("CLASSIC", other.Entry(0)->szLayout);
    EXPECT_EQ(11, other.Entry(0)->nValue);
    EXPECT_STREQ("Sunrise", other.Entry(1)->szName);
    EXPECT_STREQ("", other.Entry(2)->szName) << "a line of two fields is skipped; the third stays empty";

    // The result counts entry 0 as well, which the box does not offer: Classic and Sunrise make 2,
    // yet only Sunrise is listed. The third entry has no name and is left out of both.
    EXPECT_EQ(2, other.FillCombo(m_hCombo));
    EXPECT_EQ(ComboTexts(m_hCombo), std::vector<std::string>{"Sunrise"}) << "entry 1 only";
    // A successful load answers the entry's own number, here 12. An index past the end falls back
    // to the layout MMID and answers 0, and -1 loads nothing, so only two names are recorded.
    EXPECT_EQ(12, other.LoadLayout(1, nullptr, nullptr));
    EXPECT_EQ(0, other.LoadLayout(3, nullptr, nullptr)) << "index equal to the count";
    EXPECT_EQ(-1, other.LoadLayout(-1, nullptr, nullptr));
    EXPECT_EQ(g_layouts, (std::vector<std::string>{"SUN", "MMID"}));
    EXPECT_EQ(std::string::npos, m_dir.ReadEventLogs().find("LVLII Skins"));
}

TEST_F(Skins, ZeroFirstServesEverySet) {
    ASSERT_TRUE(m_dir.Write("skins.ini", "[0]\nAll\n1\nOne,one.bmp,ONE,1\n[4]\nFour\n1\nX,x.bmp,X,2\n"));
    SkinSet s;
    ASSERT_EQ(0, s.Select(4));
    EXPECT_STREQ("All\n", s.Title());
    EXPECT_STREQ("One", s.Entry(0)->szName);
    EXPECT_EQ(1, s.FillCombo(m_hCombo)) << "a single entry offers nothing";
    SkinSet exact;
    // This file has no [0], so only a matching header can serve set 4. [44] must not pass for it,
    // and the text behind the bracket of [4] must not get in the way.
    ASSERT_TRUE(m_dir.Write("skins.ini", "[44]\nNo\n1\nN,n,N,1\n[4] fours\nFour\n1\nX,x.bmp,X,2\n"));
    ASSERT_EQ(0, exact.Select(4)) << "a header is cut behind its \"]\" and must match exactly";
    EXPECT_STREQ("X", exact.Entry(0)->szName);
}

TEST_F(Skins, ACountAboveFiftyHoldsFiftyAndBoundsEveryIndex) {
    std::string s = "[0]\nMany\n60\n";
    for (int i = 0; i < 60; ++i) s += "S" + std::to_string(i) + ",b" + std::to_string(i) + ".bmp,L" + std::to_string(i) + "," + std::to_string(i) + "\n";
    ASSERT_TRUE(m_dir.Write("skins.ini", s));
    SkinSet set;
    ASSERT_EQ(0, set.Select(2));
    // Count keeps the number written in the file, while EntryCount tells how many entries are
    // really held.
    EXPECT_EQ(60, set.Count());
    EXPECT_EQ(50, set.EntryCount());
    EXPECT_EQ(50, set.FillCombo(m_hCombo));
    EXPECT_EQ(49u, ComboTexts(m_hCombo).size());
    EXPECT_EQ(49, set.LoadLayout(49, nullptr, nullptr));
    // 55 is below the count of 60 but has no entry behind it, so the limit has to be the 50 held.
    EXPECT_EQ(0, set.LoadLayout(55, nullptr, nullptr)) << "past the entries held: \"MMID\"";
    EXPECT_EQ(g_layouts.back(), "MMID");
}

TEST_F(Skins, SetViewBitmapReadsOnlyEntriesHeld) {
    // The view kit has to be initialised before a view can be created.
    ASSERT_TRUE(pvInitFields(GetModuleHandleA(nullptr)));
    ASSERT_TRUE(vwInitViews(GetModuleHandleA(nullptr)));
    vwSetErrorProc(KitError);
    // The bitmaps are the test program's named bitmap resource, which the kit finds by name.
    ASSERT_TRUE(m_dir.Write("skins.ini", "[0]\nT\n3\nA,SKINTESTBMP,A,1\nB,SKINTESTBMP,B,2\nC,,C,3\n"));
    SkinSet set;
    ASSERT_EQ(0, set.Select(1));
    // The index is a position in the choice box, which starts at entry 1, so the entry read is
    // index + 1. Index 1 reaches entry 2, whose bitmap name is empty; index 2 would be entry 3 of
    // 3 and is refused; -1 gives entry 0.
    struct Case {
        int nIndex;
        bool bShown;
        const char* pszWhy;
    } k[] = {
        {0, true, "choice 0 is entry 1"},
        {1, false, "no bitmap name: nothing"},
        {2, false, "index + 1 equal to the count: nothing read"},
        {60, false, "far past the entries: nothing read"},
        {-1, true, "entry 0"},
        {-5, false, "before the entries"},
    };
    for (const Case& c : k) {
        // A new view for each case, so that a bitmap set by an earlier one cannot be taken for
        // this one's.
        HVIEW v = vwCreateView(GetModuleHandleA(nullptr), 9901, nullptr, DefViewProc, nullptr);
        ASSERT_TRUE(v);
        set.SetViewBitmap(c.nIndex, v, IDOK);
        HWND hButton = vwGetFieldWindow(v, IDOK);
        EXPECT_EQ(c.bShown, SendMessageA(hButton, BM_GETIMAGE, IMAGE_BITMAP, 0) != 0) << c.pszWhy;
        vwCloseView(v);
    }
    vwSetErrorProc(nullptr);
}

TEST_F(Skins, FailuresLogOnceAndShowTheBox) {
    // A negative set number logs the same text as an absent file, even though the file is there.
    // The other cases lack a matching section, a title, a count, or have a count below zero.
    struct Case {
        const char* pszFile; // null: no file
        int nSet;
        const char* pszLog;
    } k[] = {
        {nullptr, 3, "LVLII Skins: skins.ini Does not exist"},
        {"[0]\nT\n1\nA,a,A,1\n", -1, "LVLII Skins: skins.ini Does not exist"},
        {"[1]\nT\n1\n", 2, "LVLII Skins: Could not Load Skins. "},
        {"[0]\n-- no title\n[1]\n", 0, "LVLII Skins: Could not Load Skins. "},
        {"[0]\nTitle\n", 0, "LVLII Skins: Could not Load Skins. "},
        {"[0]\nTitle\n-5\nA,a,A,1\n", 0, "LVLII Skins: Could not Load Skins. "},
    };
    for (const Case& c : k) {
        InstallDir dir;
        if (c.pszFile) {
            ASSERT_TRUE(dir.Write("skins.ini", c.pszFile));
        }
        SkinSet s;
        EXPECT_EQ(-1, s.Select(c.nSet)) << c.pszLog;
        std::string log = dir.ReadEventLogs();
        // The log belongs to this case's own directory, so exactly one message and one box must
        // come from the single Select.
        EXPECT_EQ(1u, Occurrences(log, c.pszLog)) << (c.pszFile ? c.pszFile : "(none)") << "\n" << log;
        EXPECT_EQ(1u, Occurrences(log, kBox)) << log;
        // After a failure the set is empty and can still be used: nothing is offered, and index 0
        // equals the count, so LoadLayout answers 0.
        EXPECT_EQ(0, s.EntryCount());
        EXPECT_EQ(0, s.FillCombo(m_hCombo));
        EXPECT_EQ(0, s.LoadLayout(0, nullptr, nullptr));
    }
}

TEST_F(Skins, EntriesHeldStayUntilReload) {
    ASSERT_TRUE(m_dir.Write("skins.ini", "[0]\nT\n1\nA,a,A,1\n"));
    SkinSet s;
    ASSERT_EQ(0, s.Select(0));
    ASSERT_TRUE(m_dir.Write("skins.ini", "[0]\nT\n1\nB,b,B,2\n"));
    // Select answers 0 without reading the changed file, because entries are already held; only
    // Reload picks up the new text.
    ASSERT_EQ(0, s.Select(0));
    EXPECT_STREQ("A", s.Entry(0)->szName);
    ASSERT_EQ(0, s.Reload(0));
    EXPECT_STREQ("B", s.Entry(0)->szName);
}
