// Time and Sales settings as a trader keeps them: a window's ".tos" record file and its symbol's
// table settings across a layout save and restore, Save as Default and Restore System Defaults,
// names that cannot be files, the set-up views and the command link's set-up commands.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "news/TimeSalesDialogs.h"
#include "news/TimeSalesFiles.h"
#include "news/TimeSalesPrints.h"
#include "news/TimeSalesRecords.h"
#include "news/TimeSalesWindow.h"
#include "NewsViewFixture.h"
#include "support/ModalScript.h"
#include "toolkit/DragDrop.h"
#include "toolkit/VfmFile.h"
#include "support/WinTest.h"
#include "viewkit.h"

using namespace kdtest;

namespace {

// Gives the handle as eight upper-case hex digits, the form used in a window's file name: 0x1A2B
// becomes "00001A2B". The cast keeps the low 32 bits, which are the significant ones in a window
// handle.
std::string Hex(HWND hWnd) {
    char sz[16];
    snprintf(sz, sizeof sz, "%08X", static_cast<unsigned>(reinterpret_cast<UINT_PTR>(hWnd)));
    return sz;
}

// Adds an installation directory and known parameter blocks to the news view fixture. The global
// blocks are program-wide, so SetUp resets them before each test and one test's colours or request
// do not reach the next.
class TimeSalesFilesTest : public NewsViewTest {
protected:
    void SetUp() override {
        NewsViewTest::SetUp();
        m_dir.reset(new InstallDir());
        UseTestViewRecords();
        *TimeSalesGlobalParams() = *TimeSalesSystemParams();
        tdTimeSalesRequestRec r = {};
        // The start value of the request block; the start/end times test expects this 10 back
        // after a bad entry and a Cancel.
        r.nEntriesBack = 10;
        *TimeSalesGlobalRequest() = r;
    }
    void TearDown() override {
        // The base is torn down first, while the installation directory is still in place.
        NewsViewTest::TearDown();
        m_dir.reset();
    }
    tdWinTableRec* Table(HWND h, int nId) { return WtFromWindow(GetDlgItem(h, nId)); }
    // Sends a command the way the link does: the comma after the two-digit number becomes a null,
    // so "52,1,0" arrives as "52" with "1,0" right behind it. The command needs at least three
    // characters. The buffer is local, so the message must be sent, not posted.
    LRESULT Link(HWND h, const std::string& sCommand) {
        std::string s = sCommand;
        s[2] = 0;
        return SendMessageA(h, WM_COMMAND, 5994, reinterpret_cast<LPARAM>(s.c_str()));
    }
    std::unique_ptr<InstallDir> m_dir;
};

TEST_F(TimeSalesFilesTest, TheRecordFileGoesRoundAndIsReadOnce) {
    tdViewParamsRec p = *TimeSalesSystemParams();
    p.aText[3] = RGB(1, 2, 3);
    TimeSalesParam(&p, TSP_SHOW_NO_MM) = 0;
    tdTimeSalesRequestRec r = {};
    r.nEntriesBack = 250;
    lstrcpynA(r.szStartTime, "09:30", sizeof r.szStartTime);
    // The window number names the file: 0x00ABCDEF gives "00ABCDEF.tos". No ".tmp" file may be
    // left beside it.
    ASSERT_TRUE(SaveTimeSalesParams(0x00ABCDEF, &p, &r));
    ASSERT_TRUE(m_dir->Exists("00ABCDEF.tos"));
    EXPECT_FALSE(m_dir->Exists("00ABCDEF.tos.tmp"));

    tdViewParamsRec back = {};
    tdTimeSalesRequestRec rback = {};
    EXPECT_EQ(LoadTimeSalesParams(0x00ABCDEF, &back, &rback), TS_LOAD_RECORD);
    EXPECT_EQ(back.wVersion, 788);
    EXPECT_EQ(back.aText[3], RGB(1, 2, 3));
    EXPECT_EQ(TimeSalesParam(&back, TSP_SHOW_NO_MM), 0);
    EXPECT_EQ(rback.nEntriesBack, 250);
    EXPECT_STREQ(rback.szStartTime, "09:30");
    EXPECT_FALSE(m_dir->Exists("00ABCDEF.tos")) << "a window's file is read once";

    // No file of its own and no defaults file: the global parameters, and no file is made.
    memset(&back, 0, sizeof back);
    // The first load deleted the file, so the same number now finds nothing and the parameters
    // come from the global block.
    EXPECT_EQ(LoadTimeSalesParams(0x00ABCDEF, &back, &rback), TS_LOAD_NONE);
    EXPECT_EQ(back.aText[0], TimeSalesGlobalParams()->aText[0]);
    EXPECT_FALSE(m_dir->Exists("00ABCDEF.tos"));
    EXPECT_FALSE(m_dir->Exists("tsdefalt.tos"));

    // The defaults file serves a window without one, and stays.
    ASSERT_TRUE(SaveTimeSalesParams(0, &p, &r));
    // Window number 0 saved under "tsdefalt.tos". Window 0x1234 has no file, so it reads that one
    // and still reports TS_LOAD_RECORD; unlike a window's own file, it is not deleted by the read.
    EXPECT_EQ(LoadTimeSalesParams(0x1234, &back, &rback), TS_LOAD_RECORD);
    EXPECT_EQ(back.aText[3], RGB(1, 2, 3));
    EXPECT_TRUE(m_dir->Exists("tsdefalt.tos"));
}

// Start-up's blocks become the program-wide ones, the size-in-100s switches off.
TEST_F(TimeSalesFilesTest, StartUpsBlocksServeWithWholeSizes) {
    tdViewParamsRec global, system;
    BuildTimeSalesDefaultParams(&global);
    // 32 stands for a switch that is on, so the zeros expected below show that
    // SetTimeSalesParamBlocks cleared it in both blocks.
    for (int n : {TSP_TRADE_IN_100S, TSP_BBO_IN_100S, TSP_MM_IN_100S}) TimeSalesParam(&global, n) = 32;
    system = global;
    SetTimeSalesParamBlocks(&global, &system);
    // The blocks are used in place, not copied: the getters return these very addresses.
    EXPECT_EQ(TimeSalesGlobalParams(), &global);
    EXPECT_EQ(TimeSalesSystemParams(), &system);
    for (int n : {TSP_TRADE_IN_100S, TSP_BBO_IN_100S, TSP_MM_IN_100S}) {
        EXPECT_EQ(TimeSalesParam(&global, n), 0) << n;
        EXPECT_EQ(TimeSalesParam(&system, n), 0) << n;
    }
    // Switches other than the three for sizes keep their default.
    EXPECT_EQ(TimeSalesParam(&global, TSP_SHOW_TRADES), 1);
    // The blocks are locals of this test, so the program must let go of them before it returns.
    SetTimeSalesParamBlocks(nullptr, nullptr);
    EXPECT_NE(TimeSalesGlobalParams(), &global);
}

TEST_F(TimeSalesFilesTest, ARecordOfAnotherLengthGivesTheGlobalBlocksAndIsStillDeleted) {
    VfmFile* f = VfmOpen("00000077.tos");
    ASSERT_NE(f, nullptr);
    // The record carries the same name as its file, so the loader finds it and has to turn it down
    // for its length of 100 bytes.
    VfmRecord* r = VfmOpenRecord(f, "00000077.tos", VFM_OPEN_CREATE);
    ASSERT_NE(r, VFM_NO_RECORD);
    char junk[100] = "not a settings record";
    VfmWrite(r, junk, sizeof junk);
    // The record is closed before its file, and both before the load, which has to read and delete
    // the file.
    VfmCloseRecord(r);
    VfmClose(f);
    // 42 differs from the 10 set in SetUp, so the value read back must come from the global
    // request block as it is now.
    TimeSalesGlobalRequest()->nEntriesBack = 42;
    tdViewParamsRec p = {};
    tdTimeSalesRequestRec q = {};
    // A distinct result tells a record that could not be used from no record at all, which gives
    // TS_LOAD_NONE.
    EXPECT_EQ(LoadTimeSalesParams(0x77, &p, &q), TS_LOAD_GLOBAL);
    EXPECT_EQ(q.nEntriesBack, 42);
    EXPECT_STREQ(p.szFace, "Arial");
    EXPECT_FALSE(m_dir->Exists("00000077.tos"));
}

// A layout saved and opened again: the window comes back on its symbol with its own show
// conditions, filter and request block; its files are gone after.
TEST_F(TimeSalesFilesTest, ALayoutBringsTheWindowBackAndItsFilesGo) {
    hWnd = OpenTimeSales(nullptr, 0, const_cast<char*>("IBM"));
    ASSERT_NE(hWnd, nullptr);
    // Trades are on, best bid and offer off, and the fifth field, 1, selects the market maker
    // named last.
    EXPECT_EQ(Link(hWnd, "52,1,0,1,0,1,gsco"), 1);
    EXPECT_EQ(Link(hWnd, "53,20240102,09:30,16:00,77,0"), 1);
    // One request came from opening the window and one from command 53; command 52 asked for
    // nothing.
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_EQ(Sent()[1].nValueE, 77) << "SETSTARTEND asks again with the new block";
    LOGFONTA lf = {};
    lf.lfHeight = -15;
    lstrcpynA(lf.lfFaceName, "Courier New", sizeof lf.lfFaceName);
    SendMessageA(hWnd, 5053, 0, reinterpret_cast<LPARAM>(&lf)); // the control bar's font
    // Makes the window write its files: the record under its handle and the table settings under
    // its symbol.
    SendMessageA(hWnd, 5096, 0, 0);
    const std::string sFile = Hex(hWnd) + ".tos";
    EXPECT_TRUE(m_dir->Exists(sFile));
    EXPECT_TRUE(m_dir->Exists("IBM.TS"));
    // The settings must be taken before the window is destroyed. nFileWindow carries the old
    // handle, which is how the next window finds the ".tos" file written under it.
    g_Pending = SettingsOf(hWnd);
    EXPECT_EQ(static_cast<unsigned>(g_Pending.nFileWindow), static_cast<unsigned>(reinterpret_cast<UINT_PTR>(hWnd)));
    DestroyWindow(hWnd);

    Sent().clear();
    // No symbol is passed; the window takes it from g_Pending.
    hWnd = OpenTimeSales(nullptr, 0, nullptr);
    ASSERT_NE(hWnd, nullptr);
    EXPECT_STREQ(TimeSalesSymbol(hWnd), "IBM");
    // The reopened window asks once, already with the restored block's 77, not with the default
    // first.
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].nValueE, 77);
    EXPECT_FALSE(m_dir->Exists(sFile));
    EXPECT_FALSE(m_dir->Exists("IBM.TS"));
    LOGFONTA back = {};
    ASSERT_GE(WtGet(Table(hWnd, IDC_TS_TABLE), WT_TBL_LOGFONT, 0, &back), 0);
    EXPECT_STREQ(back.lfFaceName, "Courier New");
    EXPECT_EQ(back.lfHeight, -15);
    // The restored conditions: the filter and selected market maker; the 100s switches as set.
    tdViewSettingsRec s = SettingsOf(hWnd);
    // The link's text is kept as sent, in lower case; the set-up view is what normalises an id.
    EXPECT_STREQ(reinterpret_cast<const char*>(s.abReserved148), "gsco");
    // The settings now name the new window, not the one whose file was read.
    EXPECT_EQ(static_cast<unsigned>(s.nFileWindow), static_cast<unsigned>(reinterpret_cast<UINT_PTR>(hWnd)));
}

TEST_F(TimeSalesFilesTest, SaveAsDefaultThenANewWindowAndRestoreSystemDefaults) {
    hWnd = OpenTimeSales(nullptr, 0, const_cast<char*>("IBM"));
    ASSERT_NE(hWnd, nullptr);
    SendMessageA(hWnd, WM_COMMAND, 5905, 0); // basic colours into the program-wide block
    EXPECT_EQ(TimeSalesGlobalParams()->aText[0], RGB(255, 0, 0));
    // Writes three files: the record and the table settings under the default name, and
    // "tsales.ts", the one read for symbols without a table file.
    SendMessageA(hWnd, WM_COMMAND, 2001, 0);
    EXPECT_TRUE(m_dir->Exists("tsdefalt.tos"));
    EXPECT_TRUE(m_dir->Exists("tsdefalt.TS"));
    EXPECT_TRUE(m_dir->Exists("tsales.ts"));
    DestroyWindow(hWnd);

    *TimeSalesGlobalParams() = *TimeSalesSystemParams(); // as in a later run
    hWnd = OpenTimeSales(nullptr, 0, const_cast<char*>("MSFT"));
    ASSERT_NE(hWnd, nullptr);
    // The program-wide block is back to the system colours by now, so red can come just from the
    // saved defaults.
    EXPECT_EQ(WtGetColorIndexColor(Table(hWnd, IDC_TS_TABLE), 0, 0), static_cast<int>(RGB(255, 0, 0)))
        << "the new window starts from tsdefalt.tos";
    EXPECT_TRUE(m_dir->Exists("tsdefalt.tos"));
    EXPECT_TRUE(m_dir->Exists("tsales.ts"));

    // Restores the colours in the open window's table and in the program-wide block, but leaves
    // the defaults file on disk.
    SendMessageA(hWnd, WM_COMMAND, 2013, 0);
    EXPECT_EQ(WtGetColorIndexColor(Table(hWnd, IDC_TS_TABLE), 0, 0), static_cast<int>(RGB(255, 255, 255)));
    EXPECT_EQ(WtGetColorIndexColor(Table(hWnd, IDC_TS_TABLE), 8, 0), static_cast<int>(RGB(0, 0, 0)));
    EXPECT_EQ(TimeSalesGlobalParams()->aText[0], RGB(255, 255, 255));
    EXPECT_TRUE(m_dir->Exists("tsdefalt.tos"));
}

// Only a symbol that can be a file name names one: others read "tsales.ts" and save none.
TEST_F(TimeSalesFilesTest, SymbolsThatCannotBeFileNamesSaveNoTableFile) {
    struct Case {
        const char* pszSymbol;
        const char* pszFile;
    };
    // A dot is allowed and the ending is added after it, so "BRK.A" gives "BRK.A.TS". A backslash,
    // slash or colon, or no symbol at all, gives an empty name.
    const Case kCases[] = {{"IBM", "IBM.TS"}, {"BRK.A", "BRK.A.TS"}, {"..\\X", ""}, {"A/B", ""}, {"C:X", ""}, {"", ""}};
    for (const Case& c : kCases) EXPECT_EQ(TimeSalesSymbolTableFile(c.pszSymbol), c.pszFile) << c.pszSymbol;

    // The file has to be there beforehand, or the check that it survives would prove nothing.
    ASSERT_TRUE(m_dir->Write("tsales.ts", ""));
    hWnd = OpenTimeSales(nullptr, 0, const_cast<char*>("A/B"));
    ASSERT_NE(hWnd, nullptr);
    // The save must write no table file, neither under the whole symbol nor under the part after
    // the slash.
    SendMessageA(hWnd, 5096, 0, 0);
    EXPECT_FALSE(m_dir->Exists("A/B.TS"));
    EXPECT_FALSE(m_dir->Exists("B.TS"));
    EXPECT_TRUE(m_dir->Exists("tsales.ts")) << "the fallback is never deleted";
}

TEST_F(TimeSalesFilesTest, SetUpCommandsOfTheLink) {
    hWnd = OpenTimeSales(nullptr, 0, const_cast<char*>("IBM"));
    ASSERT_NE(hWnd, nullptr);
    // An empty parameter text changes nothing and is answered.
    EXPECT_EQ(Link(hWnd, "52,"), 1);
    EXPECT_EQ(Link(hWnd, "53,"), 1);
    // The one request is from opening the window: an empty command 53 does not ask again.
    EXPECT_EQ(Sent().size(), 1u);

    tdViewParamsRec p = *TimeSalesSystemParams();
    // Starts with a value, so both calls below must be seen to replace it.
    char szFilter[TS_MM_FILTER_BYTES] = "OLD";
    // The first two fields are trades and best bid and offer, the fourth the bid/ask colour. The
    // fifth chooses the market makers: 1 shows the one named in the sixth field, 2 shows none.
    ApplyShowConditionsCommand("0,1,0,1,1,NITE", &p, szFilter, sizeof szFilter);
    EXPECT_EQ(TimeSalesParam(&p, TSP_SHOW_TRADES), 0);
    EXPECT_EQ(TimeSalesParam(&p, TSP_SHOW_BBO), 1);
    EXPECT_EQ(TimeSalesParam(&p, TSP_BIDASK_COLOR), 1);
    EXPECT_EQ(TimeSalesParam(&p, TSP_SHOW_SELECTED_MM), 1);
    EXPECT_EQ(TimeSalesParam(&p, TSP_SHOW_NO_MM), 0);
    EXPECT_STREQ(szFilter, "NITE");
    // There is no sixth field here, so the filter is emptied instead of keeping "NITE".
    ApplyShowConditionsCommand("1,1,1,0,2", &p, szFilter, sizeof szFilter);
    EXPECT_EQ(TimeSalesParam(&p, TSP_SHOW_NO_MM), 1);
    EXPECT_EQ(TimeSalesParam(&p, TSP_SHOW_SELECTED_MM), 0);
    EXPECT_STREQ(szFilter, "");

    tdTimeSalesRequestRec r = {};
    // The fields are start date, start time, end time, entries back and the "now" switch, in that
    // order.
    EXPECT_TRUE(ApplyStartEndCommand("20240315,09:30,16:00,7000,1", &r));
    EXPECT_STREQ(r.szStartDate, "20240315");
    EXPECT_STREQ(r.szStartTime, "09:30");
    EXPECT_STREQ(r.szEndTime, "16:00");
    EXPECT_EQ(r.nEntriesBack, 7000);
    EXPECT_EQ(r.wNow, 1);
    // Eight bytes hold seven characters and the null, which is what cuts the long field below.
    char sz[8];
    // Fields count from 1. An empty field between two commas is still found; a number past the
    // last field gives false; a field too long for the buffer is cut and still gives true.
    EXPECT_TRUE(GetNthField("a,,c", 2, sz, sizeof sz));
    EXPECT_STREQ(sz, "");
    EXPECT_FALSE(GetNthField("a,b", 3, sz, sizeof sz));
    EXPECT_TRUE(GetNthField("abcdefghijk", 1, sz, sizeof sz));
    EXPECT_STREQ(sz, "abcdefg");
}

TEST_F(TimeSalesFilesTest, TheTypedTextsOfTheSetUpViews) {
    struct Case {
        const char* pszIn;
        const char* pszOut;
    };
    // The four-letter ids go to upper case. "ARCHIPELAGO" is kept in mixed case and cut to ten
    // characters, and empty text stays empty.
    for (const Case& c : {Case{"gsco", "GSCO"}, Case{"ARCHIPELAGO", "Archipelag"}, Case{"nite", "NITE"}, Case{"", ""}}) {
        char sz[16];
        lstrcpynA(sz, c.pszIn, sizeof sz);
        NormalizeMarketMakerFilter(sz);
        EXPECT_STREQ(sz, c.pszOut) << c.pszIn;
    }
    struct Clock {
        const char* psz;
        bool bValid;
    };
    // Valid means hours up to 23, a single colon and minutes up to 59: "24:00" and "09:75" are out
    // of range, "0930" and "9-30" have no colon, "1:2:3" has two and ":30" has no hours.
    for (const Clock& c : {Clock{"24:00", false}, Clock{"9-30", false}, Clock{"09:75", false}, Clock{"07:05", true},
                           Clock{"0930", false}, Clock{"23:59", true}, Clock{"1:2:3", false}, Clock{":30", false}})
        EXPECT_EQ(IsValidClockText(c.psz), c.bValid) << c.psz;
}

// The start/end times view as typed into: a bad start time is undone, a good one kept; Cancel
// still asks again with the window's unchanged block.
TEST_F(TimeSalesFilesTest, StartEndTimesViewUndoesBadTimesAndCancelAsksAgain) {
    hWnd = OpenTimeSales(nullptr, 0, const_cast<char*>("IBM"));
    ASSERT_NE(hWnd, nullptr);
    std::vector<std::string> seen;
    ModalScript script;
    // Queued before command 6628 is sent, because that call returns after the view has closed.
    script.Add(WhenShown([] { return FindThreadWindow(nullptr, "Setup Start/End Times"); }, [&](HWND h) {
        // The good time comes first, so it is the text that each of the three bad ones must fall
        // back to.
        for (const char* psz : {"07:05", "24:00", "9-30", "09:75"}) {
            SetDlgItemTextA(h, IDC_SE_START, psz);
            seen.push_back(Text(GetDlgItem(h, IDC_SE_START)));
        }
        // Not a number, so the field returns to the 10 of the window's block.
        SetDlgItemTextA(h, IDC_SE_ENTRIES, "12a");
        seen.push_back(Text(GetDlgItem(h, IDC_SE_ENTRIES)));
        PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
    }));
    SendMessageA(hWnd, WM_COMMAND, 6628, 0);
    ASSERT_TRUE(script.Finished());
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0], "07:05");
    EXPECT_EQ(seen[1], "07:05");
    EXPECT_EQ(seen[2], "07:05");
    EXPECT_EQ(seen[3], "07:05");
    EXPECT_EQ(seen[4], "10");
    // The first request is from opening the window. The second still carries 10 entries, so
    // nothing typed in the view reached the block.
    ASSERT_EQ(Sent().size(), 2u) << "Cancel asks again";
    EXPECT_EQ(Sent()[1].nValueE, 10);
}

// The show conditions view: focusing the id field selects "Show Selected MM"; OK stores the id
// as typed, normalised, and the switches.
TEST_F(TimeSalesFilesTest, ShowConditionsViewStoresTheFilter) {
    hWnd = OpenTimeSales(nullptr, 0, const_cast<char*>("IBM"));
    ASSERT_NE(hWnd, nullptr);
    bool bSelected = false;
    ModalScript script;
    script.Add(WhenShown([] { return FindThreadWindow(nullptr, "Setup Show Conditions"); }, [&](HWND h) {
        // Sends the notification itself, so the test does not depend on the keyboard focus really
        // moving.
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_SC_MMID, EN_SETFOCUS), 0);
        // Noted here because the buttons are gone once the view closes.
        bSelected = Checked(GetDlgItem(h, IDC_SC_SELECTED_MM)) && !Checked(GetDlgItem(h, IDC_SC_NO_MM));
        SetDlgItemTextA(h, IDC_SC_MMID, "archipelago");
        CheckDlgButton(h, IDC_SC_TRADE_100S, BST_CHECKED);
        PostMessageA(h, WM_COMMAND, IDOK, 0);
    }));
    SendMessageA(hWnd, WM_COMMAND, 5404, 0);
    ASSERT_TRUE(script.Finished());
    EXPECT_TRUE(bSelected);
    tdViewSettingsRec s = SettingsOf(hWnd);
    // Typed in lower case, stored in the same form that NormalizeMarketMakerFilter gives for the
    // upper-case spelling.
    EXPECT_STREQ(reinterpret_cast<const char*>(s.abReserved148), "Archipelag");
}

// A symbol dropped on the window is entered; a window in a link group hands its symbols to it.
TEST_F(TimeSalesFilesTest, ADroppedSymbolIsEnteredAndALinkedWindowHandsItOn) {
    // Static, because a lambda used as a plain function pointer cannot capture a local. It
    // outlives the test, so it is cleared first in case the test runs again.
    static std::vector<std::string> s_handed;
    s_handed.clear();
    g_Host.pfnSetLetterTimer = [](const char* psz, char c) { s_handed.push_back(std::string(psz) + "/" + c); };
    // Set before the window opens, as it takes its link group from the pending settings.
    g_Pending.nLinkGroup = 'B';
    hWnd = OpenTimeSales(nullptr, 0, const_cast<char*>("IBM"));
    ASSERT_NE(hWnd, nullptr);
    g_DragDropMgr.ClearItems();
    g_DragDropMgr.AddSymbol("MSFT");
    // The message carries no symbol; the window fetches it from g_DragDropMgr, so the item must be
    // added first.
    SendMessageA(hWnd, UM_DROPSYMBOL, 0, 0);
    EXPECT_STREQ(TimeSalesSymbol(hWnd), "MSFT");
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_STREQ(Sent()[1].szSymbol, "MSFT");
    // The current symbol dropped again asks for nothing.
    SendMessageA(hWnd, UM_DROPSYMBOL, 0, 0);
    EXPECT_EQ(Sent().size(), 2u);
    // The manager is shared by the whole program, so the dropped item must not stay for a later
    // test.
    g_DragDropMgr.ClearItems();
    // IBM was handed on at opening and MSFT at the first drop; the repeated drop added nothing.
    EXPECT_EQ(s_handed, (std::vector<std::string>{"IBM/B", "MSFT/B"}));
}

} // namespace
