// The OMS Active window's settings files in a throw-away installation folder: both forms of
// "OActive.oms", the legend "OActive.tab", the table layouts and the default layout.
#include <string>

#include "OActiveFixture.h"
#include "WinTblRec.h"
#include "oms/OActiveInternal.h"
#include "oms/OActiveSettings.h"
#include "oms/OStageSettings.h"
#include "orders/OtMenus.h"

namespace omstest {
namespace {

// The headers of the shown columns of a table, from the left.
std::vector<std::string> Shown(tdWinTableRec* t, size_t nMax) {
    // Columns are visited by place from the left, and hidden ones are skipped without counting
    // towards nMax. A table with fewer shown columns gives a shorter list, so index the result
    // with care.
    std::vector<std::string> v;
    tdWtPaneRec* p = t->panes[0];
    for (int k = 0; k < p->colCount && v.size() < nMax; ++k) {
        // The entry at place k only names, in its order field, which column is drawn there. Flags
        // and header must come from that column, not from cols[k], or a moved column would still
        // be listed at its old place.
        const tdWtColumnRec& c = p->cols[p->cols[k].order];
        if (!(c.flags & WT_CF_HIDDEN)) v.push_back(c.header);
    }
    return v;
}

// One input text and what parsing it must give. nForm is the parser's return value: 2 for the
// keyed form with "v1.0" in its header, 1 for the older form with bare values by line, 0 when the
// header is not recognised.
struct FileCase {
    const char* what;
    const char* text;
    int nForm, x, cx, nLink, nOrderRes;
    bool bShowDetails, bWarn;
};

TEST(OActiveSettingsFile, BothFormsAndKeysInAnyOrder) {
    kdtest::InstallDir dir;
    // The first text also pads its keys unevenly and ends in a key without a value, and neither
    // disturbs the other keys. In the second the position decides: 40 is x, 600 the width, 180 the
    // order table's height and the 0 after 190 hides the details. The third has a valid key, yet x
    // stays 0 because the header fails.
    const FileCase cases[] = {
        {"keys in another order", "OActive Configuration File v1.0\nLink Group            = 66\nShow Detail Tbl = 0\n"
         "Window X Position     = 100\nEnable Multi-Select   = 1\nOrder Tbl Height res  = 150\nNo Value =\n",
         2, 100, 0, 66, 150, false, true},
        {"older form", "OActive Configuration File\nignored\nCourier\n12\n40\n50\n600\n300\n180\n190\n0\n210\n220\n",
         1, 40, 600, 0, 180, false, false},
        {"no header", "something else\nWindow X Position = 5\n", 0, 0, 0, 0, 200, true, false},
    };
    for (const FileCase& k : cases) {
        ASSERT_TRUE(dir.Write("OActive.oms", k.text));
        OActiveSettings s;
        // Set against the default on purpose: the last two cases never mention the warning and
        // expect false, so the parser has to put defaults in place even when it returns 0.
        s.bMultiWarn = true;
        EXPECT_EQ(k.nForm, ParseOActiveFile(dir.File("OActive.oms").c_str(), &s)) << k.what;
        EXPECT_EQ(k.x, s.x) << k.what;
        EXPECT_EQ(k.cx, s.cx) << k.what;
        EXPECT_EQ(k.nLink, s.nLinkGroup) << k.what;
        EXPECT_EQ(k.nOrderRes, s.nOrderRes) << k.what;
        EXPECT_EQ(k.bShowDetails, s.bShowDetails) << k.what;
        EXPECT_EQ(k.bWarn, s.bMultiWarn) << k.what;
    }
    // What is written reads back the same.
    OActiveSettings w;
    // These three values differ from the defaults, so a key lost in writing or reading shows up
    // below.
    w.x = 7;
    w.nLinkGroup = 'C';
    w.bCloseOrderEntry = false;
    ASSERT_TRUE(dir.Write("OActive.oms", FormatOActiveFile(w)));
    OActiveSettings r;
    EXPECT_EQ(2, ParseOActiveFile(dir.File("OActive.oms").c_str(), &r));
    // Comparing the two texts covers each key the file holds without naming the fields one by one.
    EXPECT_EQ(FormatOActiveFile(w), FormatOActiveFile(r));
    EXPECT_EQ(0u, FormatOActiveFile(w).find("OActive Configuration File v1.0\nFont Family           = Arial\n"));
}

// Both windows' files whole, each key at its column: the staging window's alert lines (written
// while its alert window exists) at a column of their own.
TEST(OActiveSettingsFile, BothWindowsFilesWholeWithTheirColumns) {
    OActiveSettings a;
    a.face = "Tahoma";
    a.x = -4;
    // The group letter is stored as its decimal character code, so 'B' becomes 66 in the text.
    a.nLinkGroup = 'B';
    a.bShowMenu = true;
    EXPECT_EQ("OActive Configuration File v1.0\n"
              "Font Family           = Tahoma\n"
              "Font Height           = 15\n"
              "Window X Position     = -4\n"
              "Window Y Position     = 0\n"
              "Window Width          = 0\n"
              "Window Height         = 0\n"
              "Order Tbl Height res  = 200\n"
              "Detail Tbl Height res = 200\n"
              "Show Detail Tbl       = 1\n"
              "Order Tbl Height max  = 200\n"
              "Detail Tbl Height max = 200\n"
              "Show Menu             = 1\n"
              "Link Group            = 66\n"
              "Enable Multi-Select   = 0\n"
              "Close Order Entry     = 1\n",
              FormatOActiveFile(a));
    OStageSettings o;
    o.cy = 480;
    o.bRestoreOnNew = true;
    o.bMultiWarn = true;
    // Kept apart because the same text must come back unchanged as the first part of the longer
    // file below.
    const std::string main = "OStage Configuration File v1.0\n"
                             "Font Family         = Arial\n"
                             "Font Height         = 15\n"
                             "Window X Position   = 0\n"
                             "Window Y Position   = 0\n"
                             "Window Width        = 0\n"
                             "Window Height       = 480\n"
                             "Unconf Height res   = 200\n"
                             "Show Ticket Info    = 1\n"
                             "Show on Insert      = 1\n"
                             "Unconf Height max   = 200\n"
                             "Show Menu           = 0\n"
                             "Link Group          = 0\n"
                             "Enable Multi-Select = 1\n";
    EXPECT_EQ(main, FormatOStageFile(o));
    // This flag adds the four alert lines; without it the text above ends at "Enable
    // Multi-Select".
    o.bAlerts = true;
    o.bSound = true;
    o.soundFile = "C:\\ding.wav";
    // The equals sign follows 18 characters here, against 20 in the lines before and 22 in the
    // OActive file. Naming a sound file does not switch the custom sound on: its key stays 0.
    EXPECT_EQ(main + "Display Alerts    = 1\nPlay Sound        = 1\nPlay Custom Sound = 0\n"
                     "Sound File        = C:\\ding.wav\n",
              FormatOStageFile(o));
}

TEST(OActiveSettingsFile, TheLegendNamesTwentyEightEntries) {
    std::string s = FormatOActiveLegend();
    // Names are padded to 25 characters before the colon: 7 + 18 here, 15 + 10 for the next one,
    // which has a blank where this one has its 0.
    EXPECT_EQ(0u, s.find(std::string("Default") + std::string(18, ' ') + ":\t0 \n"));
    EXPECT_NE(std::string::npos, s.find(std::string("!!Parent Orders") + std::string(10, ' ') + ":\t  \n"));
    int n = 0;
    for (char c : s) n += c == '\n';
    EXPECT_EQ(28, n);
}

// TEST_F names the suite after the class, so this empty subclass gives the tests a suite of their
// own while they share the base fixture's helpers.
class OActiveSettingsTest : public OActiveWndTest {};

// The window opens from its file (details hidden, group B, the warning on) and writes it back
// as it closes, with its three table layouts.
TEST_F(OActiveSettingsTest, TheWindowKeepsItsSettings) {
    // The file has to be there before Open, since the window takes its settings from it while
    // opening.
    ASSERT_TRUE(m_pDir->Write("OActive.oms", "OActive Configuration File v1.0\nShow Detail Tbl       = 0\n"
                                             "Link Group            = 66\nEnable Multi-Select   = 1\n"));
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    // The button names what a click would do next, so it offers "Show" while the details are
    // hidden.
    EXPECT_EQ("Show Details", kdtest::Text(GetDlgItem(h, IDC_OA_HIDEDETAILS)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(h, IDC_OA_DETAILS)));
    EXPECT_EQ('B', g_cOActiveLinkGroup);
    EXPECT_TRUE(g_bOActiveMultiWarn);
    EXPECT_EQ(std::string(FormatOActiveLegend()), m_pDir->Read("OActive.tab"));
    // DestroyWindow returns only after the window has handled its destruction, so the files can be
    // read straight away.
    DestroyWindow(h);
    std::string s = m_pDir->Read("OActive.oms");
    EXPECT_NE(std::string::npos, s.find("Show Detail Tbl       = 0\n")) << s;
    EXPECT_NE(std::string::npos, s.find("Link Group            = 66\n")) << s;
    EXPECT_NE(std::string::npos, s.find("Enable Multi-Select   = 1\n")) << s;
    for (const char* f : {"OActiveO.oms", "OActiveD.oms", "OActiveQV.oms"}) EXPECT_TRUE(m_pDir->Exists(f)) << f;
    // Both globals outlive the window; they are put back so that later tests do not inherit the
    // warning or the group.
    g_bOActiveMultiWarn = false;
    g_cOActiveLinkGroup = 0;
}

// Without the detail layout the three tables take the default layout; "Reset Defaults" of the
// detail table's menu resets the order table too.
TEST_F(OActiveSettingsTest, AMissingLayoutGivesTheDefaultLayout) {
    // This first opening only serves to have the layouts written on closing. DeleteFileA fails on
    // a file that does not exist, so the assertion below also proves that the detail layout was
    // saved.
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    DestroyWindow(h);
    ASSERT_TRUE(DeleteFileA(m_pDir->File("OActiveD.oms").c_str()));
    h = Open();
    ASSERT_NE(nullptr, h);
    using V = std::vector<std::string>;
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ((V{"Symbol", "Parent Order No", "Order No"}), Shown(Table(h, IDC_OA_ORDERS), 3));
    EXPECT_EQ((V{"Symbol", "Action", "Parent Order No"}), Shown(Table(h, IDC_OA_DETAILS), 3));
    EXPECT_EQ((V{"Avg Price Reported", "Avg Price Executed"}), Shown(Table(h, IDC_OA_QVMODEL), 2));
    // The order table's first column moved away, then the detail table's menu resets all three.
    tdWinTableRec* t = Table(h, IDC_OA_ORDERS);
    WtMoveColumn(t, 0, 0, 5);
    // Without this check the last expectation could pass on a table that was never changed.
    ASSERT_NE("Symbol", Shown(t, 1)[0]);
    tdWinTableRec* d = Table(h, IDC_OA_DETAILS);
    // No menu is really opened: the notification carries just the control and WTN_MENUCOMMAND, so
    // the chosen command has to be in the table's record before the message is sent.
    d->lastMenuCommand = OA_CMD_RESET_TABLE;
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_OA_DETAILS, WTN_MENUCOMMAND), (LPARAM)GetDlgItem(h, IDC_OA_DETAILS));
    EXPECT_EQ((V{"Symbol", "Parent Order No", "Order No"}), Shown(t, 3));
}

} // namespace
} // namespace omstest
