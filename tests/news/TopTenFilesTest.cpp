// The Top Ten window's files as a trader keeps them: its block and table across a layout, the
// layout backups, "Set as Default" for new windows and "Reset Defaults".
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <memory>
#include <string>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "news/TimeSales.h"
#include "news/TimeSalesRecords.h"
#include "news/TopTenFiles.h"
#include "news/TopTenWindow.h"
#include "NewsViewFixture.h"
#include "support/WinTest.h"

using namespace kdtest;

namespace {

// Gives the name a window's file has on disk: the prefix, the window handle as eight lower-case
// hex digits, a dot and the extension. Handle 0xABC with no prefix and "tt" gives "00000abc.tt".
// The cast keeps the low 32 bits of the handle.
std::string Lower(HWND hWnd, const char* pszPrefix, const char* pszExt) {
    char sz[64];
    snprintf(sz, sizeof sz, "%s%08x.%s", pszPrefix, static_cast<unsigned>(reinterpret_cast<UINT_PTR>(hWnd)), pszExt);
    return sz;
}

// Stands at namespace scope because the host callback set in SetUp is a lambda without captures
// and cannot reach a fixture member.
bool g_bRestoring = false;

// Runs each test in its own install directory with a two-entry list file and a freshly built
// global block, so files and defaults left by one test do not reach the next.
class TopTenFilesTest : public NewsViewTest {
protected:
    void SetUp() override {
        NewsViewTest::SetUp();
        m_dir.reset(new InstallDir());
        ASSERT_TRUE(m_dir->Write("texch.tab", "NYSE Most Active\r\nGainers\r\n"));
        UseTestViewRecords();
        g_bRestoring = false;
        g_Host.pfnRestoringLayout = [] { return g_bRestoring; };
        // The global block outlives a test and "Set as Default" writes to it, so it is rebuilt
        // here. A font height of -12 in the tests below therefore means the global block was used.
        BuildTopTenDefaultParams(TopTenGlobalParams(), -12);
    }
    // The directory goes last, so the base fixture's teardown still runs while it exists.
    void TearDown() override {
        NewsViewTest::TearDown();
        m_dir.reset();
    }
    // Reads the scheme number the table keeps as the text colour of colour index 12: 1 for basic,
    // 0 for extended.
    int Scheme(HWND h) {
        tdWtColorIndexRec e;
        memset(&e, 0, sizeof e);
        WtGetColorIndex(WtFromWindow(GetDlgItem(h, IDC_TT_TABLE)), 12, &e);
        return static_cast<int>(e.text);
    }
    COLORREF GainText(HWND h) {
        return static_cast<COLORREF>(WtGetColorIndexColor(WtFromWindow(GetDlgItem(h, IDC_TT_TABLE)), 2, 0));
    }
    std::unique_ptr<InstallDir> m_dir;
};

TEST_F(TopTenFilesTest, TheBlockFileIsReadOnceAndAnInvalidOneGivesTheGlobalBlock) {
    tdViewParamsRec p = *TopTenGlobalParams();
    // Differs from the global block's -12, so the height read back tells which block was loaded.
    p.nFontHeight = -20;
    ASSERT_TRUE(SaveTopTenParams(0xABC, &p));
    EXPECT_EQ(m_dir->Read("00000abc.tt").size(), 792u);
    tdViewParamsRec back = {};
    bool bFallback = true;
    LoadTopTenParams(0xABC, &back, &bFallback);
    EXPECT_EQ(back.nFontHeight, -20);
    EXPECT_FALSE(bFallback);
    // Loading consumed the file, so the next load of this handle needs a new save.
    EXPECT_FALSE(m_dir->Exists("00000abc.tt"));

    p.nWord137 = 0; // marked invalid
    ASSERT_TRUE(SaveTopTenParams(0xABC, &p));
    LoadTopTenParams(0xABC, &back, &bFallback);
    EXPECT_TRUE(bFallback);
    EXPECT_EQ(back.nFontHeight, -12);

    // Handle 0 rewrites "ttdefalt.tt" from the global block and reads it.
    ASSERT_TRUE(m_dir->Write("ttdefalt.tt", std::string(792, '\0')));
    LoadTopTenParams(0, &back, &bFallback);
    EXPECT_FALSE(bFallback);
    // The planted file had the right length but held only zeros, so equal bytes show that it was
    // rewritten and not just accepted.
    EXPECT_EQ(m_dir->Read("ttdefalt.tt"), std::string(reinterpret_cast<const char*>(TopTenGlobalParams()), 792));
    // A short file is no block.
    ASSERT_TRUE(m_dir->Write("00000def.tt", "short"));
    LoadTopTenParams(0xDEF, &back, &bFallback);
    EXPECT_EQ(back.nFontHeight, -12);
}

// A layout saved and opened again: the window comes back with its scheme; its ".tt" is gone and
// a "TOPTEN" table file of the old window waits aside until the exit dialog decides.
TEST_F(TopTenFilesTest, ALayoutBringsTheWindowBackAndMovesTheOldTableFileAside) {
    hWnd = OpenTopTen(nullptr);
    ASSERT_NE(hWnd, nullptr);
    EXPECT_FALSE(m_dir->Exists("ttwtdflt.TTW"));
    EXPECT_TRUE(m_dir->Exists("ttdefalt.tt")) << "a new window without ttwtdflt.TTW rewrites it";
    SendMessageA(hWnd, WM_COMMAND, IDC_TT_BASIC_COLORS, 0);
    HWND hCombo = GetDlgItem(hWnd, IDC_TT_LIST);
    SendMessageA(hCombo, CB_SETCURSEL, 1, 0);
    // CB_SETCURSEL sends no CBN_SELCHANGE to the parent, so the test sends it. Index 1 is
    // "Gainers", the second line of the list file.
    SendMessageA(hWnd, WM_COMMAND, MAKEWPARAM(IDC_TT_LIST, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hCombo));
    // Makes the window write its block and table files, which are checked next.
    SendMessageA(hWnd, 5096, 0, 0);
    // The names are built from the old window's handle and kept, as the window opened later may
    // have another one.
    const std::string sTt = Lower(hWnd, "", "tt"), sDef = Lower(hWnd, "", "def"), sOld = Lower(hWnd, "TOPTEN", "DEF");
    EXPECT_EQ(m_dir->Read(sTt).size(), 792u);
    EXPECT_TRUE(m_dir->Exists(sDef));
    ASSERT_TRUE(m_dir->Write(sOld, "older table"));
    // Taken while the window still exists; the reopened window is restored from these settings.
    g_Pending = SettingsOf(hWnd);
    EXPECT_STREQ(g_Pending.szName, "TOPTEN");
    DestroyWindow(hWnd);

    g_bRestoring = true;
    // Drops the first window's requests, so the single one counted below belongs to the restored
    // window.
    Sent().clear();
    hWnd = OpenTopTen(nullptr);
    ASSERT_NE(hWnd, nullptr);
    EXPECT_EQ(Scheme(hWnd), 1);
    EXPECT_EQ(GainText(hWnd), RGB(0, 255, 0)) << "the basic scheme's gain colour";
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_STREQ(Sent()[0].szSymbol, "Gainers");
    EXPECT_FALSE(m_dir->Exists(sTt));
    EXPECT_FALSE(m_dir->Exists(sOld));
    EXPECT_TRUE(m_dir->Exists(Lower(reinterpret_cast<HWND>(static_cast<UINT_PTR>(g_Pending.nFileWindow)), "TOPTEN", "TTDEFBAK")));
    // Declining the layout save at exit brings it back.
    RestoreTopTenDefaults();
    // The backup returns with a lower-case extension: the last four characters, ".DEF", are cut
    // and ".def" is added.
    EXPECT_EQ(m_dir->Read(sOld.substr(0, sOld.size() - 4) + ".def"), "older table");
}

TEST_F(TopTenFilesTest, SetAsDefaultIsWhereNewWindowsStartAndResetDefaultsComesBack) {
    hWnd = OpenTopTen(nullptr);
    ASSERT_NE(hWnd, nullptr);
    SendMessageA(hWnd, WM_COMMAND, IDC_TT_BASIC_COLORS, 0);
    LOGFONTA lf = {};
    lf.lfHeight = -15;
    lf.lfWeight = FW_NORMAL;
    lstrcpynA(lf.lfFaceName, "Courier New", sizeof lf.lfFaceName);
    SendMessageA(hWnd, 5053, 0, reinterpret_cast<LPARAM>(&lf)); // the control bar's font
    // Command 2001 is "Set as Default": it copies the window's font into the global block and
    // writes both default files.
    SendMessageA(hWnd, WM_COMMAND, 2001, 0);
    EXPECT_STREQ(TopTenGlobalParams()->szFace, "Courier New");
    EXPECT_EQ(TopTenGlobalParams()->nFontHeight, -15);
    EXPECT_EQ(TopTenGlobalParams()->nBold, 0);
    EXPECT_TRUE(m_dir->Exists("ttwtdflt.TTW"));
    EXPECT_EQ(m_dir->Read("ttdefalt.tt").size(), 792u);
    EXPECT_EQ(TimeSalesParam(TopTenGlobalParams(), TTP_LIST), 1);
    DestroyWindow(hWnd);

    hWnd = OpenTopTen(nullptr);
    ASSERT_NE(hWnd, nullptr);
    EXPECT_EQ(Scheme(hWnd), 1) << "the new window's table settings carry the scheme";
    // Moves the window away from the saved scheme, so that the return to 1 after command 5013 can
    // only come from the reset.
    SendMessageA(hWnd, WM_COMMAND, IDC_TT_EXTENDED_COLORS, 0);
    EXPECT_EQ(Scheme(hWnd), 0);
    SendMessageA(hWnd, WM_COMMAND, 5013, 0);
    EXPECT_EQ(Scheme(hWnd), 1) << "Reset Defaults: the global block's scheme";
    EXPECT_EQ(GainText(hWnd), RGB(0, 255, 0));
}

} // namespace
