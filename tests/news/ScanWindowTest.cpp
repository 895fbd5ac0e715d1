// The Scanning window run modally over a history store in a throw-away installation: Scan Now
// fills the results table, the playlist and "scan.qpa"; a missing store is told.
#include <gtest/gtest.h>

#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "NewsWindowClasses.h"
#include "ScanFixture.h"
#include "WinTbl.h"
#include "charts/HistoryFeedHost.h"
#include "charts/HistoryFiles.h"
#include "charts/Playlist.h"
#include "feed/Feed.h"
#include "news/ScanDialogs.h"
#include "news/ScanPages.h"
#include "news/ScanRun.h"
#include "news/ScanningWindow.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"
#include "vovo.h"

namespace {

using namespace scantest;

// Each test gets its own installation directory and a copy of the host record to put back, because
// g_Host and g_ScanSlots are globals shared with the rest of the test program. The tests queue
// script steps first and then make a modal call, so the steps act on the window while that call is
// still running.
class ScanWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        RegisterNewsWindowClasses();
        VOVOInit(GetModuleHandleA(nullptr));
    }
    void SetUp() override
    {
        m_install.Begin();
        // Borrowed from m_install, so it is good between Begin and End.
        m_dir = m_install.dir.get();
        // The whole record is saved before hInstance changes, so TearDown can undo whatever a test
        // sets in it.
        m_saved = g_Host;
        g_Host.hInstance = GetModuleHandleA(nullptr);
        // Slot 0 becomes a used copy of catalog entry 29. That index comes back as the last number
        // on the lines of "TECH.sca".
        g_ScanSlots[0] = g_ScanCatalog[29];
        g_ScanSlots[0].nUsed = 1;
    }
    void TearDown() override
    {
        g_Host = m_saved;
        m_install.End();
    }
    void PutSeries(const char* pszName, float fClose) { scantest::PutSeries(pszName, {fClose, fClose}); }
    // Runs the window: Scan Now, then the table's rows noted, then EXIT.
    std::vector<std::string> RunScanNow()
    {
        // The steps must be queued before OpenScanning, which does not return until the window
        // closes. A step returns false while what it waits for is not there yet.
        kdtest::ModalScript s;
        HWND hWnd = nullptr;
        s.Add([&] {
            hWnd = FindWindowA(nullptr, "Scan - TECH []");
            if (!hWnd)
                return false;
            // Posted rather than sent, so the step returns before the scan starts.
            PostMessageA(hWnd, WM_COMMAND, IDC_SCAN_NOW, 0);
            return true;
        });
        s.Add([&] {
            // An enabled OK button is the sign that the scan has ended. Reading the table sooner
            // could miss rows.
            if (!IsWindowEnabled(GetDlgItem(hWnd, IDOK)))
                return false;
            tdWinTableRec* t = WtFromWindow(GetDlgItem(hWnd, IDC_SCAN_TABLE));
            // Without a table record n is -1, the loop is skipped and the notes stay empty.
            int n = t ? WtGet(t, WT_ROW_COUNT, 0, nullptr) : -1;
            for (int i = 0; i < n; i++) {
                ScanWinRow r;
                WtDo(t, WT_ROW_READ, i, &r);
                s.Notes.push_back(r.szSymbol);
            }
            PostMessageA(hWnd, WM_COMMAND, IDOK, 0);
            return true;
        });
        m_nEnd = OpenScanning(nullptr);
        EXPECT_TRUE(s.Finished());
        return s.Notes;
    }
    ScanInstall m_install;
    kdtest::InstallDir* m_dir = nullptr;
    ToolkitHost m_saved;
    // Differs from IDOK, so the check on the window's result cannot pass on the starting value.
    int m_nEnd = -2;
};

TEST_F(ScanWindowTest, ScanNowFillsTheTableThePlaylistAndTheQuotePage)
{
    PutSeries("AAA.US1", 10);
    PutSeries("BBB.US1", 20);
    CloseHistoryDbs();
    std::vector<std::string> rows = RunScanNow();
    EXPECT_EQ(rows, (std::vector<std::string>{"AAA", "BBB"}));
    EXPECT_EQ(m_nEnd, IDOK);
    EXPECT_STREQ(PlaylistName(), "tech.sca");
    EXPECT_EQ(g_nPlaylistItems, 2);
    std::string log = m_dir->ReadEventLogs();
    EXPECT_NE(log.find("Message Box(Playlist):Playlist set to tech.sca which has 2 items."), std::string::npos);
    std::string qpa = m_dir->Read("SCAN.QPA");
    // Two rows give 792 + 24192 + 12 + 32 + 198 = 25226 bytes. The 16 and 99 byte parts count once
    // per row, and the last 99 bytes begin with the second symbol.
    EXPECT_EQ(qpa.size(), 792u + 24192 + 12 + 2 * 16 + 2 * 99);
    EXPECT_EQ(qpa.substr(qpa.size() - 99, 3), "BBB");
    // The symbols come without their ".US1" ending, followed by the close from PutSeries.
    EXPECT_EQ(m_dir->Read("TECH.sca"), "AAA 10.000000 0.000000 0.000000 29 \r\n\r\nBBB 20.000000 0.000000 0.000000 29 \r\n\r\n");
}

TEST_F(ScanWindowTest, AMissingStoreIsTold)
{
    // No series was put, so there is no store to open. The run must report that and must not
    // create one.
    std::vector<std::string> rows = RunScanNow();
    EXPECT_TRUE(rows.empty());
    EXPECT_NE(m_dir->ReadEventLogs().find("Message Box(Database):Cant locate Database"), std::string::npos);
    EXPECT_FALSE(m_dir->Exists("US1.VFM"));
}

char g_szName4[] = "MACD Buy";
char g_szName29[] = "Price Range";
char g_szOther[] = "other";
char* g_apNames[SCAN_KINDS];
char** Names()
{
    // Every kind gets a name, so no entry is left null. Kinds 4 and 29 get names of their own that
    // the list box search can find.
    for (char*& p : g_apNames) p = g_szOther;
    g_apNames[4] = g_szName4;
    g_apNames[29] = g_szName29;
    return g_apNames;
}

// The Scans dialog: Add through the Scan List, the page file written at closing.
TEST_F(ScanWindowTest, ScansDialogAddsFromTheScanList)
{
    g_pfnScanNames = Names;
    // Drops the slot that SetUp filled, so the count of 2 below comes from the Scan List alone.
    memset(g_ScanSlots, 0, sizeof g_ScanSlots);
    ASSERT_EQ(CreateScanPage("TECH", "Tech"), 1);
    kdtest::ModalScript s;
    HWND hScans = nullptr, hList = nullptr;
    s.Add([&] {
        hScans = FindWindowA(nullptr, "Scan - TECH [Tech]");
        if (!hScans) return false;
        // Focus on the Add button puts its hint in the status line, which is noted next.
        SetFocus(GetDlgItem(hScans, IDC_SCANS_ADD));
        char sz[64] = "";
        GetDlgItemTextA(hScans, VW_STATUSLINE_ID, sz, sizeof sz);
        s.Notes.push_back(sz);
        // Posted, because the next step has to run while the Scan List is open.
        PostMessageA(hScans, WM_COMMAND, IDC_SCANS_ADD, 0);
        return true;
    });
    s.Add([&] {
        hList = FindWindowA(nullptr, "Scan List");
        if (!hList) return false;
        HWND h = GetDlgItem(hList, IDC_SCAN_FILES);
        // Kind 29 is selected before kind 4, so the saved order shows that the order of selection
        // does not matter.
        SendMessageA(h, LB_SETSEL, TRUE, SendMessageA(h, LB_FINDSTRINGEXACT, -1, (LPARAM) "Price Range"));
        SendMessageA(h, LB_SETSEL, TRUE, SendMessageA(h, LB_FINDSTRINGEXACT, -1, (LPARAM) "MACD Buy"));
        PostMessageA(hList, WM_COMMAND, IDOK, 0);
        return true;
    });
    s.Add([&] {
        // The Scans list is read once the Scan List has gone, when the additions are in.
        if (IsWindow(hList)) return false;
        HWND h = GetDlgItem(hScans, IDC_SCANS_LIST);
        s.Notes.push_back(std::to_string(SendMessageA(h, LB_GETCOUNT, 0, 0)));
        s.Notes.push_back(std::to_string(SendMessageA(h, LB_GETCURSEL, 0, 0)));
        // Leaving by Cancel still writes the page file that is read below.
        PostMessageA(hScans, WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    OpenScans(nullptr);
    EXPECT_TRUE(s.Finished());
    EXPECT_EQ(s.Notes, (std::vector<std::string>{"Add another Scan Criteria", "2", "0"}));
    std::string f = m_dir->Read("TECH.scn");
    // The two kinds lie 40 bytes apart from offset 228; 628 - 228 = 400 bytes is room for ten such
    // steps.
    ASSERT_EQ(f.size(), 628u);
    int32_t kinds[2];
    memcpy(&kinds[0], f.data() + 228, 4);
    memcpy(&kinds[1], f.data() + 268, 4);
    EXPECT_EQ(kinds[0], 4);   // the list's order: kind order
    EXPECT_EQ(kinds[1], 29);
    g_pfnScanNames = nullptr;
}

// The criterion dialogs' fields keep their digit limits, and OK refuses a value outside the
// field's range: the dialog stays and the catalog keeps its number until a value in range.
TEST_F(ScanWindowTest, CriterionDialogsRefuseValuesOutsideTheirFieldsRanges)
{
    struct Case {
        int nKind;
        const char* pszCaption;
        int nField, nDigits;
        const char* pszRefused;
        const char* pszTaken;
        int nTaken;
    };
    // The numbers sit at the edges of the ranges: 1002 is refused and 1001 taken, while kind 6
    // tests the lower edge with 0. Kind 31 has nothing to refuse, as 9999 is the largest
    // four-digit number.
    const Case cases[] = {
        {0, "Biggest % Gainers", IDC_SCAN_FIELD1, 3, "1002", "1001", 1001},
        {6, "Momentum Buy", IDC_SCAN_FIELD1, 3, "0", "999", 999},
        {13, "Negative Volume Index Buy", IDC_SCAN_FIELD1, 3, "102", "101", 101},
        {28, "Minimum Volume", IDC_SCAN_FIELD1, 5, "10001", "10000", 10000},
        {29, "Price Range", IDC_SCAN_FIELD2, 5, "32001", "32000", 32000},
        {31, "DMI+/- Settings", IDC_SCAN_FIELD2, 4, nullptr, "9999", 9999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszCaption);
        ScanCriterion saved = g_ScanCatalog[c.nKind];
        // 7 is none of the taken values, so the final check proves that OK stored the number.
        g_ScanCatalog[c.nKind].nP1 = g_ScanCatalog[c.nKind].nP2 = 7;
        kdtest::ModalScript s;
        HWND hDlg = nullptr;
        s.Add([&] {
            hDlg = FindWindowA(nullptr, c.pszCaption);
            if (!hDlg) return false;
            HWND h = GetDlgItem(hDlg, c.nField);
            s.Notes.push_back(std::to_string(SendMessageA(h, EM_GETLIMITTEXT, 0, 0)));
            if (c.pszRefused) {
                // An edit control's text limit binds typing, not SetWindowText, so "1002" gets
                // into a three-digit field and the range check has to catch it.
                SetWindowTextA(h, c.pszRefused);
                // Sent, so the refusal is complete before the next line looks at the dialog and
                // the focus.
                SendMessageA(hDlg, WM_COMMAND, IDOK, 0);
                s.Notes.push_back(IsWindow(hDlg) && GetFocus() == h ? "stays" : "closed");
            }
            SetWindowTextA(h, c.pszTaken);
            PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
            return true;
        });
        EXPECT_EQ(OpenScanCriterion(nullptr, c.nKind), 1);
        EXPECT_TRUE(s.Finished());
        // Kind 0 should note "3" and "stays"; kind 31 just "4".
        std::vector<std::string> want = {std::to_string(c.nDigits)};
        if (c.pszRefused) want.push_back("stays");
        EXPECT_EQ(s.Notes, want);
        const ScanCriterion& k = g_ScanCatalog[c.nKind];
        EXPECT_EQ(c.nField == IDC_SCAN_FIELD1 ? k.nP1 : k.nP2, c.nTaken);
        g_ScanCatalog[c.nKind] = saved;
    }
}

}  // namespace
