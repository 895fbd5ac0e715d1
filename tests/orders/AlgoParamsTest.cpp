// The algorithm parameter text, the algorithm defaults files and the validation of the values:
// small layout fixtures in a throw-away installation's "downloads\", loaded onto a real view of
// the kit (the strategy dialog's view 9417), values typed into the created windows and read
// back; boxes dismissed and their texts read; files read as the next session would.
#include <gtest/gtest.h>

#include "orders/LayoutControls.h"
#include "orders/OrdersFixture.h"

#include <windows.h>
#include <commctrl.h>

#include <string.h>

#include <string>
#include <vector>

#include "KdfApi.h"
#include "algostrategy_ids.h"
#include "links/Kdf.h"
#include "orders/AlgoHotKeys.h"
#include "orders/AlgoParams.h"
#include "orders/AlgoStrategyDlg.h"
#include "orders/AlgoTypes.h"
#include "orders/Dlx.h"
#include "support/WinTest.h"
#include "toolkit/EventLog.h"
#include "viewkit.h"
#include "vovo.h"

using namespace kdtest;

namespace {

// Offers each timer tick to the validation first, because the green marking of a failed field is
// taken back there. A tick it does not claim, and every other message, goes on to the view kit.
LRESULT CALLBACK ViewProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_TIMER && DlxOnValidateTimer(h, w))
        return 0;
    return DefViewProc(h, m, w, l);
}

// Boxes and log lines: the orders fixture's watcher and sink.
std::vector<std::string>& s_boxes = BoxesSeen();
// References to the fixture's shared lists, not copies: clearing them here clears what the box
// watcher and the log sink write into.
std::vector<std::string>& s_log = LogLines();

// ---- layout fixtures ----

std::string Join(const std::vector<std::string>& v)
{
    std::string s;
    for (size_t i = 0; i < v.size(); ++i)
        s += (i ? "," : "") + v[i];
    return s;
}

// Region(1) gives "REGION,1,901,IDC_Region1,cap,0," and then the fixed geometry and text. The
// number goes into three fields, so two regions of one layout would differ in each of them.
std::string Region(int n)
{
    return "REGION," + Join({std::to_string(n), std::to_string(900 + n), "IDC_Region" + std::to_string(n), "cap", "0",
                             "0,0,200,100,0,0,1,0,0,-,-,-,-,text"}) +
           "\n";
}

// A CONTROL line and its key line ("<KEY><VALUE>" pairs; none when keys is empty).
std::string Control(int id, const std::string& name, int cls, const std::string& keys = "",
                    const std::string& caption = "Cap")
{
    // Every control gets the same rectangle; they overlap, which does not matter because the tests
    // reach them by id. The class numbers used here are 0 static, 1 edit, 6 check box, 7 combo box
    // with free text, 8 list, 10 trackbar, 12 radio button and 14 date.
    std::string s = "    CONTROL," + Join({std::to_string(id), name, caption, std::to_string(cls), "10,10,40,12", "0", "1",
                                           "0,0,-,-,-,-", "0"}) +
                    "\n";
    if (!keys.empty())
        s += "\t" + keys + "\n";
    return s;
}

// Adds the SAVE key after the control's other keys. The order text does not depend on it: control
// A of the time test has no keys at all and still gives "A=x|".
std::string Saved(const std::string& keys) { return keys + "<SAVE><1>"; }

// A record store command that refuses to intern texts.
PFN_KdfCmd s_realCmd;
// Has the calling convention and signature of the real command because it takes its place in
// g_pfnKdfCmd. Everything but interning is passed on through s_realCmd, which therefore has to be
// set before this function is installed. The -10 reappears in the log line that the test looks
// for.
int __cdecl RefusingCmd(int nType, unsigned int nIndex, long arg)
{
    if (nType == KDFC_INTERN_STRING)
        return -10;
    return s_realCmd(nType, nIndex, arg);
}

// Plays the part of the strategy dialog: SetUp fills the global g_AlgoDlg, Open puts a layout onto
// a real view, and Build turns the control values into the order text. The text comes back through
// g_AlgoDlg.ppszAlgoText into m_pszText. Files written during a test stay in the throw-away
// installation until TearDown, so a second Open can read what the first view saved.
class AlgoParamsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        kdtest::InitLayoutControls(nullptr);
    }
    void SetUp() override
    {
        m_pDir = new InstallDir();
        CreateDirectoryA(m_pDir->File("downloads").c_str(), nullptr);
        SetAlgoInstallPath(m_pDir->Path().c_str());
        ASSERT_EQ(g_Kdf.CheckKdfApiVersion(), 0);
        g_Kdf.ResetKdfStore(10);
        // The dialog record is global, so it is zeroed here and in TearDown; otherwise a section,
        // route or flag of one test would steer the next.
        memset(&g_AlgoDlg, 0, sizeof g_AlgoDlg);
        g_AlgoDlg.nType = ALGO_TYPE_LAYOUT;
        snprintf(g_AlgoDlg.szRoute, sizeof g_AlgoDlg.szRoute, "MYRT");
        g_AlgoDlg.ppszAlgoText = &m_pszText;
        g_AlgoDlg.pszStrategyLabel = m_szLabel;
        // The share count and the price are limits for the validation: SHOWQTY refuses 300 against
        // these 250 shares, and CONTRA refuses -5.01 against the price of 5.00.
        g_AlgoDlg.nShares = 250;
        g_AlgoDlg.dPrice = 5.0;
        // The current type names the files too: VASK leads to VASK_Strategy.ini and HKVASK.ini.
        SetCurrentAlgoTypeText("VASK");
        g_nDlxLegCount = 0;
        g_nDlxTextHeight = 16;
        s_boxes.clear();
        s_log.clear();
        SetDebugLogSink(RecordLogLine);
    }
    void TearDown() override
    {
        // The view and its control list go first, while the dialog record and the installation
        // path they work with are still set. The path is cleared before the directory object is
        // deleted.
        Close();
        SetDebugLogSink(nullptr);
        SetCurrentAlgoTypeText(nullptr);
        SetAlgoInstallPath(nullptr);
        memset(&g_AlgoDlg, 0, sizeof g_AlgoDlg);
        delete m_pDir;
    }
    void Close()
    {
        // Also runs when nothing is open, as at the start of the first Open: the list is then null
        // and the view is skipped. Setting the handles to null keeps a later Close from closing
        // the same view twice.
        DlxFreeRegions(&m_pList);
        if (m_view)
            vwCloseView(m_view);
        m_view = nullptr;
        m_hWnd = nullptr;
    }
    // Writes the layout, opens a view on it and initialises its controls as the dialog does.
    void Open(const std::string& controls, const std::string& layout = "T1")
    {
        // Lets a test call Open again, even in a loop. The built text in m_pszText is not reset by
        // it, so a test that needs it empty clears it itself.
        Close();
        // The region line comes first because the controls hang off a region in the loaded list.
        // The file is written with its ".dlx", while szLayout below names it without.
        ASSERT_TRUE(m_pDir->Write("downloads\\" + layout + ".dlx", Region(1) + controls));
        m_view = vwCreateView(GetModuleHandleA(nullptr), IDD_ALGO_STRATEGY, nullptr, ViewProc, nullptr);
        ASSERT_NE(m_view, nullptr);
        m_hWnd = vwGetViewWindow(m_view);
        snprintf(g_AlgoDlg.szLayout, sizeof g_AlgoDlg.szLayout, "downloads\\%s", layout.c_str());
        ASSERT_EQ(1, LoadDlxFile(m_hWnd, g_AlgoDlg.szLayout, &m_pList));
        // Regions and controls share one record type. A region's own record heads its chain of
        // controls, so the inner loop begins at pNextControl and not at the region.
        for (tdDlxItemRec* r = m_pList; r; r = r->pNextRegion)
            for (tdDlxItemRec* c = r->pNextControl; c; c = c->pNextControl)
                DlxInitControl(m_hWnd, c);
    }
    HWND Item(int id) { return GetDlgItem(m_hWnd, id); }
    // Empties the edit first, then types, so the text passes through the edit's input handling.
    // Tests that need a disabled edit or an unfiltered value use SetWindowTextA instead.
    void Type(int id, const std::string& text)
    {
        SetWindowTextA(Item(id), "");
        TypeText(Item(id), text);
    }
    // An index of -1 takes the selection away. CB_SETCURSEL sends the parent no selection notice.
    void Select(int id, int n) { SendMessageA(Item(id), CB_SETCURSEL, (WPARAM)n, 0); }
    int Selection(int id) { return (int)SendMessageA(Item(id), CB_GETCURSEL, 0, 0); }
    void Check(int id, bool b) { SendMessageA(Item(id), BM_SETCHECK, b ? BST_CHECKED : BST_UNCHECKED, 0); }
    int Pos(int id) { return (int)SendMessageA(Item(id), TBM_GETPOS, 0, 0); }
    // Runs under the box watcher: a message box is modal and would otherwise hold up the test.
    // With bSave the values go to the route's defaults file and not into an order text.
    bool Build(bool bSave = false)
    {
        return WithBoxes([&] { return BuildAlgoDataFromDlx(m_hWnd, m_pList, bSave); });
    }
    std::string Built() const { return m_pszText ? m_pszText : "<none>"; }
    std::string HotKeyFile() const
    {
        char sz[MAX_PATH];
        HotKeyAlgoFilePath(sz);
        return sz;
    }
    // The default "<missing>" separates a key that is not there from a key with an empty value.
    // The tests expect both: _TYPE is missing from the strategy file, EXPTIME is present and empty
    // in the hot-key file.
    std::string Ini(const char* pszSection, const char* pszKey, const std::string& file)
    {
        char sz[256];
        GetPrivateProfileStringA(pszSection, pszKey, "<missing>", sz, sizeof sz, file.c_str());
        return sz;
    }

    InstallDir* m_pDir = nullptr;
    HVIEW m_view = nullptr;
    HWND m_hWnd = nullptr;
    // Owned by the fixture: LoadDlxFile fills it and Close frees it.
    tdDlxItemRec* m_pList = nullptr;
    // Receives the built text through g_AlgoDlg.ppszAlgoText. The fixture does not free it. Null
    // means that nothing was built.
    const char* m_pszText = nullptr;
    char m_szLabel[26] = "";
};

// The controls most tests share: the strategy list, an edit, a check box, the urgency trackbar,
// a list whose first item is selected, a disabled edit kept by CXL_SAVE and one that is not.
const std::string kOrderLayout =
    Control(1013, "STRATEGY", 8, Saved("<MISC><Undefined,VWAP,TWAP,TVOL><INDEX><0,1,5,2><INIT><Undefined>")) +
    Control(1101, "PARTRATE", 1, Saved("<MISC><DIGIT_ONLY>")) +
    Control(1102, "ANONYMOUS", 6, Saved("<INIT><0>")) +
    Control(1103, "MODE", 10, Saved("<INIT><0 2 1>")) +
    Control(1104, "URGENCY", 8, Saved("<MISC><Low,High><INIT><Low>")) +
    Control(1105, "KEPT", 1, "<INIT><CXL_SAVE>") +
    Control(1106, "DROPPED", 1, "<INIT><x>") +
    Control(1107, "NOTE", 1, Saved("")) +
    Control(1108, "CHOICE", 7, Saved("")) +
    Control(1042, "_TYPE", 1, Saved("<INIT><VASK>")) +
    Control(1109, "EFFTIME", 1, Saved("")) +
    Control(1110, "STARTTIME", 6, Saved("")) +
    Control(1111, "ENDTIME", 6, Saved("")) +
    Control(1112, "DURATION", 6, Saved("")) +
    Control(1113, "EXPTIME", 1, Saved(""));

} // namespace

// ---- single values out of a text ----

TEST_F(AlgoParamsTest, TypeAndVersionFromTheText)
{
    g_nAlgoVersion = 0;
    // The result counts the keys that were read, here both. An empty _TYPE stands for VASK, and
    // "11.0" is kept as the whole number 11.
    EXPECT_EQ(2, ReadAlgoTypeVersion("_TYPE=|_VERSION=11.0|STRATEGY=1|"));
    EXPECT_STREQ("VASK", CurrentAlgoTypeText());
    EXPECT_EQ(11, g_nAlgoVersion);
    // A last pair without its bar is not read.
    EXPECT_EQ(1, ReadAlgoTypeVersion("_TYPE=ALGOA|_VERSION=12"));
    EXPECT_STREQ("ALGOA", CurrentAlgoTypeText());
    EXPECT_EQ(11, g_nAlgoVersion);
    // Neither key: nothing changes.
    EXPECT_EQ(0, ReadAlgoTypeVersion("STRATEGY=1|"));
    EXPECT_STREQ("ALGOA", CurrentAlgoTypeText());
    // A type that is no bare file name leaves no type current.
    EXPECT_EQ(1, ReadAlgoTypeVersion("_TYPE=..\\..\\x|"));
    EXPECT_STREQ("", CurrentAlgoTypeText());
    // A forward slash is refused like the backslash above. The key still counts as read, so the
    // result is 1 while the current type becomes empty.
    EXPECT_EQ(1, ReadAlgoTypeVersion("_TYPE=lvlii/x|"));
    EXPECT_STREQ("", CurrentAlgoTypeText());
}

TEST_F(AlgoParamsTest, AlgorithmTypeOfAnOrder)
{
    // ALGOZ is the one type with a layout file in this installation; NOPE has none, and VASK needs
    // none to answer 0.
    m_pDir->Write("downloads\\ALGOZ.dlx", Region(1));
    // The route is both input and output. A type with a layout file gives ALGO_TYPE_LAYOUT, VASK
    // gives 0, and a type without a file gives -1 with the route left as it was. XRoute goes
    // before _TYPE, and _TYPE before the route: route R with XRoute=ALGOZ and _TYPE=NOPE ends as
    // ALGOZ.
    struct Case {
        const char* pszText;
        const char* pszRoute;
        int nType;
        const char* pszRouteAfter;
    } cases[] = {
        {nullptr, "ALGOZ", 0, "ALGOZ"},
        {"A=1|", "VASK", 0, "VASK"},
        {"A=1|", "ALGOZ", ALGO_TYPE_LAYOUT, "ALGOZ"},
        {"A=1|", "NOPE", -1, "NOPE"},
        {"_TYPE=ALGOZ|", "NOPE", ALGO_TYPE_LAYOUT, "ALGOZ"},
        {"_TYPE=|", "NOPE", 0, "VASK"},
        {"XRoute=ALGOZ|_TYPE=NOPE|", "R", ALGO_TYPE_LAYOUT, "ALGOZ"},
        {"_TYPE=ALGOZ", "NOPE", -1, "NOPE"},   // no bar: not read
    };
    for (const Case& c : cases) {
        char szRoute[32];
        // Copied into a buffer of its own because the call may write another route name into it.
        snprintf(szRoute, sizeof szRoute, "%s", c.pszRoute);
        EXPECT_EQ(c.nType, GetAlgoTypeOfOrder(c.pszText, szRoute)) << (c.pszText ? c.pszText : "null");
        EXPECT_STREQ(c.pszRouteAfter, szRoute) << (c.pszText ? c.pszText : "null");
    }
}

TEST_F(AlgoParamsTest, DisplayTextsOfValues)
{
    m_pDir->Write("downloads\\ALGOD.dlx",
                  Region(1) + Control(1201, "SWITCH", 6, "", "Switch it") +
                      Control(1202, "STRATEGY", 8, "<MISC><None,VWAP,TWAP><INDEX><0,1,5>", "Strategy") +
                      Control(1203, "MODE", 10, "<MISC><Passive,Neutral,Aggressive>") +
                      Control(1204, "RADIOA", 12, "", "Radio") + Control(1205, "QTY", 1, "", "Quantity") +
                      Control(1206, "LABEL", 0, "", "Label"));
    ASSERT_TRUE(SetCurrentAlgoTypeText("ALGOD"));
    // INDEX holds the stored codes of the list entries by position: in <0,1,5> the code 5 is
    // third, so it shows the third text, TWAP. Without INDEX the value is the position itself, as
    // for MODE. A radio button asked for by id shows its name, but by name it shows the plain
    // value.
    struct Case {
        const char* pszKey;
        const char* pszValue;
        bool bById;
        int nResult;
        const char* pszOut;
        const char* pszCaption;
    } cases[] = {
        {"SWITCH", "1", false, 1, "True", "Switch it"},
        {"switch", "0", false, 1, "False", "Switch it"},
        {"STRATEGY", "5", false, 1, "TWAP", "Strategy"},
        {"STRATEGY", "1", false, 1, "VWAP", "Strategy"},
        {"STRATEGY", "2", false, 1, "TWAP", "Strategy"},   // 2 is no INDEX value: the position
        {"MODE", "2", false, 1, "Aggressive", "Cap"},
        {"1204", "1", true, 1, "RADIOA", "Radio"},
        {"RADIOA", "1", false, 1, "1", "Radio"},
        {"QTY", "300", false, 1, "300", "Quantity"},
        {"LABEL", "x", false, 0, "", ""},                // statics are not looked at
        {"1205", "7", false, 0, "", ""},                 // an id only counts by id
    };
    for (const Case& c : cases) {
        // Starting from "?" shows that a lookup without a match empties both buffers and does not
        // leave them untouched.
        char szOut[64] = "?", szCaption[64] = "?";
        EXPECT_EQ(c.nResult, DlxValueDisplayText(c.pszKey, c.pszValue, szOut, sizeof szOut, szCaption, sizeof szCaption, c.bById))
            << c.pszKey;
        EXPECT_STREQ(c.pszOut, szOut) << c.pszKey;
        EXPECT_STREQ(c.pszCaption, szCaption) << c.pszKey;
    }
    // No type current: the VASK layout, which this installation lacks.
    SetCurrentAlgoTypeText(nullptr);
    char szOut[64];
    // A missing layout is -1, unlike the 0 for a key without a control. The caller may pass null
    // with size 0 when it wants no caption.
    EXPECT_EQ(-1, DlxValueDisplayText("SWITCH", "1", szOut, sizeof szOut, nullptr, 0, false));
}

// ---- building the text ----

TEST_F(AlgoParamsTest, BuildsThePairsOfTheEnabledControls)
{
    Open(kOrderLayout);
    // Position 2 has the code 5 in INDEX <0,1,5,2>, hence STRATEGY=5 in the text and TWAP as the
    // label.
    Select(1013, 2);
    Type(1101, "15");
    Check(1102, true);
    SendMessageA(Item(1103), TBM_SETPOS, TRUE, 2);
    SetWindowTextA(Item(1105), "kept");
    EnableWindow(Item(1105), FALSE);
    EnableWindow(Item(1106), FALSE);
    // The pairs follow the order of the layout. Empty edits such as NOTE and EFFTIME add none,
    // while a check box that is off still writes its 0.
    ASSERT_TRUE(Build());
    EXPECT_TRUE(s_boxes.empty());
    // The first list item adds no pair; a disabled control only with CXL_SAVE.
    EXPECT_EQ("STRATEGY=5|PARTRATE=15|ANONYMOUS=1|MODE=2|KEPT=kept|_TYPE=VASK|STARTTIME=0|ENDTIME=0|DURATION=0|", Built());
    EXPECT_STREQ("TWAP", m_szLabel);
    // The hot-key family: the first item's value is written too, a disabled control never.
    m_pszText = nullptr;
    // Neither flag set: the values go into the order text and not into a file. The text was
    // cleared before, so the earlier result cannot pass for this one.
    ASSERT_TRUE(WithBoxes([&] { return SaveAlgoDataFromDlx(m_hWnd, m_pList, false, false); }));
    // A list without a selection reads "-1" there.
    EXPECT_EQ("STRATEGY=5|PARTRATE=15|ANONYMOUS=1|MODE=2|URGENCY=0|CHOICE=-1|_TYPE=VASK|STARTTIME=0|ENDTIME=0|DURATION=0|", Built());
}

TEST_F(AlgoParamsTest, TheTimeTripleIsOnePairFirst)
{
    Open(Control(1021, "TIMESWITCH", 6) + Control(1301, "A", 1) +
         Control(1302, "TSTART", 1, "<MISC><TIMECTRL><INIT><HH>") + Control(1303, "TMIN", 1, "<MISC><TIMECTRL><INIT><MM>") +
         Control(1304, "TSEC", 1, "<MISC><TIMECTRL><INIT><SS>"));
    Type(1301, "x");
    Type(1302, "9");
    Type(1303, "5");
    Type(1304, "30");
    // The three time edits are filled but the switch is off, so they add no pair at all.
    ASSERT_TRUE(Build());
    EXPECT_EQ("TIMESWITCH=0|A=x|", Built());
    Check(1021, true);
    ASSERT_TRUE(Build());
    // The edits become one value of two digits each, 9, 5 and 30 giving 090530, under the name of
    // the hours control. It stands before all other pairs, although the switch and A come first in
    // the layout.
    EXPECT_EQ("TSTART=090530|TIMESWITCH=1|A=x|", Built());
}

TEST_F(AlgoParamsTest, ATypedSeparatorIsRefused)
{
    Open(kOrderLayout);
    // Typed into an edit without keywords: the order would carry a pair of the trader's own.
    Type(1107, "5|TRIGGERQTY=0");
    EXPECT_FALSE(Build());
    // A refused value leaves no partial text behind, so the order cannot pick up the pairs built
    // before the bad one.
    EXPECT_EQ(nullptr, m_pszText);
    ASSERT_EQ(1u, s_boxes.size());
    EXPECT_EQ("Data Error|Invalid Value Entered into Edit Box.\nMake sure text does not contain a | or = character.", s_boxes[0]);
    // The edit is put right so that the next refusal can come from nothing but the combo box.
    Type(1107, "fine");
    SetWindowTextA(Item(1108), "A=B");
    s_boxes.clear();
    EXPECT_FALSE(Build());
    ASSERT_EQ(1u, s_boxes.size());
    EXPECT_EQ("Data Error|Invalid Selection.\nMake sure text does not contain a | or = character.", s_boxes[0]);
    // Hot-key setup saves are checked the same way.
    s_boxes.clear();
    EXPECT_FALSE(WithBoxes([&] { return SaveAlgoDataFromDlx(m_hWnd, m_pList, true, true); }));
    EXPECT_EQ(1u, s_boxes.size());
    // The refusal comes before anything is written, so the hot-key file is not even created.
    EXPECT_FALSE(m_pDir->Exists("HKVASK.ini"));
    // A disabled edit is not validated, but its text would still reach the order.
    SetWindowTextA(Item(1108), "");
    SetWindowTextA(Item(1105), "a|b");
    EnableWindow(Item(1105), FALSE);
    s_boxes.clear();
    EXPECT_FALSE(Build());
    EXPECT_EQ(1u, s_boxes.size());
}

TEST_F(AlgoParamsTest, ARefusedStoreKeepsTheDialogOpen)
{
    Open(kOrderLayout);
    Type(1101, "15");
    // The real command is stored before the replacement goes in, because RefusingCmd calls through
    // it.
    s_realCmd = g_pfnKdfCmd;
    g_pfnKdfCmd = RefusingCmd;
    bool bOk = Build();
    // Put back before the first check: a failing ASSERT leaves the test at once and would leave
    // the refusing command installed for the tests after it.
    g_pfnKdfCmd = s_realCmd;
    EXPECT_FALSE(bOk);
    EXPECT_EQ(nullptr, m_pszText);
    ASSERT_EQ(1u, s_boxes.size());
    EXPECT_EQ("Error|Unable to Place Trade.  Contact the Support Desk ", s_boxes[0]);
    EXPECT_TRUE(Logged(".\\src\\DLX,("));
    EXPECT_TRUE(Logged("Kdf.AddString failed to add IDF_P_ALGO_DATA KDFAPI RETCODE:-10"));
    // With the store working again the same view builds its text, so the failure left nothing
    // behind in the dialog.
    EXPECT_TRUE(Build());
}

// ---- putting a text back ----

TEST_F(AlgoParamsTest, AnOrdersTextShownAgain)
{
    Open(kOrderLayout);
    // Clock times gain their colon and leading zeros: 930 shows as 09:30 and 1600 as 16:00.
    // EXPTIME=45 stays 45 when the text says DURATION=1, because it is then a number of minutes;
    // without that pair it is a clock time, 00:45. The word Now and a time that already has its
    // colon are shown unchanged.
    struct Case {
        const char* pszText;
        const char* pszEff;
        const char* pszExp;
    } cases[] = {
        {"EFFTIME=930|EXPTIME=45|DURATION=1|", "09:30", "45"},
        {"EFFTIME=Now|EXPTIME=45|", "Now", "00:45"},
        {"6168=1015|126=Close|", "", ""},     // aliases name no control of this layout
        {"EFFTIME=10:05|EXPTIME=1600|", "10:05", "16:00"},
    };
    for (const Case& c : cases) {
        // The cases share one view. Without clearing, the third case would show the values of the
        // second and not the empty edits it expects.
        SetWindowTextA(Item(1109), "");
        SetWindowTextA(Item(1113), "");
        LoadAlgoTextIntoDialogFrom(m_hWnd, m_pList, c.pszText);
        EXPECT_EQ(c.pszEff, Text(Item(1109))) << c.pszText;
        EXPECT_EQ(c.pszExp, Text(Item(1113))) << c.pszText;
    }
    // START is another name for STARTTIME and ticks its box. STRATEGY=5 is looked up in INDEX and
    // selects position 2; URGENCY has no INDEX, so its 1 is the position.
    LoadAlgoTextIntoDialogFrom(m_hWnd, m_pList, "STRATEGY=5|START=1|ANONYMOUS=1|MODE=2|URGENCY=1|_TYPE=X|");
    EXPECT_EQ(2, Selection(1013));
    EXPECT_TRUE(Checked(Item(1110)));
    EXPECT_TRUE(Checked(Item(1102)));
    EXPECT_EQ(2, Pos(1103));
    EXPECT_EQ(1, Selection(1104));
    // The text said _TYPE=X, but the type edit keeps the layout's own VASK.
    EXPECT_EQ("VASK", Text(Item(1042)));
}

// ---- validation ----

namespace {

// One value typed against one keyword list. pszInit carries a second keyword where the rule needs
// it, such as HH or MM for a time part. pszBox leaves out the "Data Error|" caption, which the
// test puts in front.
struct EditCase {
    const char* pszMisc;
    const char* pszInit;
    const char* pszValue;
    bool bPass;
    const char* pszShown;   // the edit's text afterwards (null: unchanged)
    const char* pszBox;     // the box's text (null: not looked at)
};

} // namespace

TEST_F(AlgoParamsTest, EditRules)
{
    // Clock times must lie from 09:30 to 16:00, both ends included. The value is completed first
    // and judged after, so "9" is shown as 09:00 and still fails, while "9:3" becomes 09:30 and
    // passes. MINQ 200 has two separate refusals: 150 is below the minimum, 250 is above it but no
    // multiple of 100, and 300 passes. With PREC 4 1.00 2, a value under 1.00 passes with four
    // decimals and 12.345 fails with three.
    const EditCase cases[] = {
        {"TIME FORMAT", "", "9:3", true, "09:30", nullptr},
        {"TIME FORMAT", "", "9:300", false, nullptr, nullptr},
        {"TIME FORMAT", "", "16:01", false, nullptr, nullptr},
        {"TIME FORMAT", "", "09:29", false, nullptr, nullptr},
        {"TIME FORMAT", "", "16:00", true, "16:00", nullptr},
        {"TIME FORMAT", "", "10", true, "10:00", nullptr},
        {"TIME FORMAT", "", "9", false, "09:00", nullptr},
        {"TIME", "", "Now", true, "Now", nullptr},
        {"TIME", "", "close", true, nullptr, nullptr},
        {"QTY", "", "0100", false, nullptr, "Invalid Value Entered into Edit Box."},
        {"QTY", "", "-5", false, nullptr, nullptr},
        {"QTY", "", "", true, nullptr, nullptr},
        {"QTY", "", "100", true, nullptr, nullptr},
        {"%", "", "0", true, nullptr, nullptr},
        {"%", "", "00", false, nullptr, nullptr},
        {"%", "", "101", false, nullptr, nullptr},
        {"%", "", "1000", false, nullptr, nullptr},
        {"%", "", "100", true, nullptr, nullptr},
        {"MINQ 200 DIGIT_ONLY MINQTY", "", "150", false, nullptr,
         "Invalid Value Entered into Edit Box. MinQty must be greater than\n or equal to 200"},
        {"MINQ 200 DIGIT_ONLY MINQTY", "", "250", false, nullptr, "Invalid Value Entered into Edit Box. MinQty must be a multiple of 100\n"},
        {"MINQ 200 DIGIT_ONLY MINQTY", "", "300", true, nullptr, nullptr},
        {"NONZERO", "", "00", true, nullptr, nullptr},
        {"NONZERO", "", "0", false, nullptr, "Invalid Value Entered into Edit Box.\n0 (zero) not allowed."},
        {"DELTA", "", "1.01", false, nullptr, "Invalid Value Entered into Edit Box.\nDelta must be between 0.01 and 1.00"},
        {"DELTA", "", "0.50", true, nullptr, nullptr},
        {"SHOWQTY", "", "300", false, nullptr, "Invalid Value Entered into Edit Box.\nShares must be less or equal\nthan order's shares (250)"},
        {"SHOWQTY", "", "250", true, nullptr, nullptr},
        {"PERCENT", "", "101", false, nullptr, "Invalid Value Entered into Edit Box.\nPercent value must be less or equal\nthan 100"},
        {"CONTRA", "", "-5.01", false, nullptr, "Invalid Value Entered into Edit Box.\nContra price must be greater or equal\nto -Price [-5.00]"},
        {"CONTRA", "", "-5.00", true, nullptr, nullptr},
        {"PRICE", "", "1 1/2", true, nullptr, nullptr},
        {"PRICE", "", "-.5", true, nullptr, nullptr},
        {"PRICE", "", "1..2", false, nullptr, nullptr},
        {"PREC 4 1.00 2", "", "0.1234", true, nullptr, nullptr},
        {"PREC 4 1.00 2", "", "12.345", false, nullptr, nullptr},
        {"RLOT", "", "150", false, nullptr, "Invalid Value Entered into Edit Box.\nRound number required (i.e multiples of 100)."},
        {"REQ", "", "", false, nullptr, "Invalid Value Entered into Edit Box.\nRequired field."},
        {"TIMECTRL", "HH", "24", false, nullptr, "Invalid Value Entered into Edit Box.\nRequired field."},
        {"TIMECTRL", "MM", "59", true, nullptr, nullptr},
        {"PRINTONLY", "", "a=b", false, nullptr, "Invalid Value Entered into Edit Box.\nMake sure text does not contain a | or = character."},
    };
    for (const EditCase& c : cases) {
        // An INIT key is written just for the cases that have one, so the others run on a control
        // without it.
        std::string keys = std::string("<MISC><") + c.pszMisc + ">" + (c.pszInit[0] ? std::string("<INIT><") + c.pszInit + ">" : "");
        // Each case needs a view of its own because the keywords are part of the layout file,
        // which is read when the view is opened.
        Open(Control(1401, "VALUE", 1, keys));
        SetWindowTextA(Item(1401), c.pszValue);
        s_boxes.clear();
        bool bOk = WithBoxes([&] { return DlxValidateValues(m_hWnd, m_pList, true); });
        EXPECT_EQ(c.bPass, bOk) << c.pszMisc << " " << c.pszValue;
        if (c.pszShown) {
            EXPECT_EQ(c.pszShown, Text(Item(1401))) << c.pszMisc << " " << c.pszValue;
        }
        // One refusal shows one box, and a value that passes shows none.
        EXPECT_EQ(c.bPass ? 0u : 1u, s_boxes.size()) << c.pszMisc << " " << c.pszValue;
        // EXPECT does not stop the test, so the list is checked again before its first entry is
        // read.
        if (c.pszBox && !s_boxes.empty()) {
            EXPECT_EQ(std::string("Data Error|") + c.pszBox, s_boxes[0]) << c.pszMisc << " " << c.pszValue;
        }
        // Without messages the check is silent.
        s_boxes.clear();
        // The first check may have rewritten the edit, as from 9:3 to 09:30. The value is set anew
        // so that the silent check judges the same input.
        SetWindowTextA(Item(1401), c.pszValue);
        EXPECT_EQ(c.bPass, WithBoxes([&] { return DlxValidateValues(m_hWnd, m_pList, false); })) << c.pszMisc;
        EXPECT_TRUE(s_boxes.empty());
    }
}

TEST_F(AlgoParamsTest, DurationModeTimes)
{
    Open(Control(1112, "DURATION", 6) + Control(1113, "ENDTIME", 1, "<MISC><TIME>"));
    Check(1112, true);
    // With DURATION ticked the end time is a number of minutes. The most it takes is 390, the
    // length of 09:30 to 16:00, so 391 fails, and so does a clock time.
    for (auto c : {std::make_pair("10:00", false), std::make_pair("390", true), std::make_pair("391", false),
                   std::make_pair("12345", false)}) {
        SetWindowTextA(Item(1113), c.first);
        EXPECT_EQ(c.second, DlxValidateValues(m_hWnd, m_pList, false)) << c.first;
    }
    // With the box off the same 10:00 is a clock time again and passes.
    Check(1112, false);
    SetWindowTextA(Item(1113), "10:00");
    EXPECT_TRUE(DlxValidateValues(m_hWnd, m_pList, false));
}

TEST_F(AlgoParamsTest, ListsAndComparisons)
{
    // GE names the other control by its id: HIGH must be at least the value of 1502, LOW.
    Open(Control(1013, "STRATEGY", 8, "<MISC><Undefined,VWAP>") + Control(1501, "CHOICE", 7, "<MISC><REQ>") +
         Control(1502, "LOW", 1) + Control(1503, "HIGH", 1, "<MISC><GE 1502>"));
    Select(1013, 0);
    SetWindowTextA(Item(1501), "   ");
    s_boxes.clear();
    // Blanks do not satisfy REQ. The refusal belongs to CHOICE and not to STRATEGY, whose first
    // entry is accepted once CHOICE has a text.
    EXPECT_FALSE(WithBoxes([&] { return DlxValidateValues(m_hWnd, m_pList, true); }));
    ASSERT_EQ(1u, s_boxes.size());
    EXPECT_EQ("Data Error|Invalid Selection.", s_boxes[0]);
    SetWindowTextA(Item(1501), "x");
    EXPECT_TRUE(DlxValidateValues(m_hWnd, m_pList, false));
    // No selection at all is refused, unlike the first entry.
    Select(1013, -1);
    EXPECT_FALSE(DlxValidateValues(m_hWnd, m_pList, false));
    // A valid selection comes back first, so that the next refusals can come from the comparison
    // alone.
    Select(1013, 1);
    SetWindowTextA(Item(1502), "20");
    SetWindowTextA(Item(1503), "10");
    EXPECT_FALSE(DlxValidateValues(m_hWnd, m_pList, false));
    SetWindowTextA(Item(1503), "20");
    // Equal values pass: 20 against 20 is accepted where 10 against 20 was not.
    EXPECT_TRUE(DlxValidateValues(m_hWnd, m_pList, false));
    // A disabled control is passed over.
    SetWindowTextA(Item(1503), "10");
    EnableWindow(Item(1503), FALSE);
    EXPECT_TRUE(DlxValidateValues(m_hWnd, m_pList, false));
}

TEST_F(AlgoParamsTest, TheFailedFieldIsGreenUntilItsTimer)
{
    Open(Control(1401, "VALUE", 1, "<MISC><QTY>"));
    SetWindowTextA(Item(1401), "-5");
    EXPECT_FALSE(WithBoxes([&] { return DlxValidateValues(m_hWnd, m_pList, true); }));
    // Both colours start at 1, a value that neither check expects, so a call that left them alone
    // would show.
    COLORREF crText = 1, crBack = 1;
    ASSERT_TRUE(vwGetFieldColors(m_view, 1401, &crText, &crBack));
    EXPECT_EQ(RGB(0, 0, 0), crText);
    EXPECT_EQ(RGB(0, 255, 0), crBack);
    // The two-second timer carries the field's id; its tick puts the colours back and ends it.
    SendMessageA(m_hWnd, WM_TIMER, 1401, 0);
    ASSERT_TRUE(vwGetFieldColors(m_view, 1401, &crText, &crBack));
    EXPECT_EQ(RGB(0, 0, 0), crText);
    EXPECT_EQ(RGB(255, 255, 255), crBack);
    // The tick above ended the marking, so a second one for the same id is not claimed. Nor is 77,
    // which is the id of no failed field; ViewProc hands such ticks on.
    EXPECT_FALSE(DlxOnValidateTimer(m_hWnd, 1401));
    EXPECT_FALSE(DlxOnValidateTimer(m_hWnd, 77));
}

// ---- route defaults ----

TEST_F(AlgoParamsTest, LegacyRouteDefaults)
{
    // The numbers have fixed places: strategy position 2, STARTTIME on, ENDTIME off, DURATION on,
    // then 10 for MODE, 15 for PARTRATE and 1 for ANONYMOUS. The trackbar runs from 0 to 2 and
    // ends at 2.
    m_pDir->Write("MYRT.def", "2,1,0,1,10,15,1\n");
    Open(kOrderLayout);
    LoadDlxDefaults(m_hWnd, m_pList);
    EXPECT_EQ(2, Selection(1013));
    EXPECT_TRUE(Checked(Item(1110)));
    EXPECT_FALSE(Checked(Item(1111)));
    EXPECT_TRUE(Checked(Item(1112)));
    EXPECT_EQ("15", Text(Item(1101)));
    EXPECT_TRUE(Checked(Item(1102)));
    EXPECT_EQ(2, Pos(1103));
    // A first number of -1: the key and value form, which this line is not.
    m_pDir->Write("MYRT.def", "-1,0,0,0,1,0,0\n");
    Open(kOrderLayout);
    // The trackbar is moved off its initial 1, because the line also holds a 1 in the place for
    // MODE: a load by places would move it back and be noticed.
    SendMessageA(Item(1103), TBM_SETPOS, TRUE, 0);
    LoadDlxDefaults(m_hWnd, m_pList);
    EXPECT_EQ(0, Pos(1103));
    EXPECT_EQ(0, Selection(1013));
}

TEST_F(AlgoParamsTest, RouteDefaultsSavedAndReadBack)
{
    Open(kOrderLayout);
    // Position 3 has the code 2 in INDEX. The file therefore says STRATEGY = 2, and loading turns
    // the code back into position 3.
    Select(1013, 3);
    Type(1101, "25");
    Type(1109, "09:45");
    Check(1102, true);
    ASSERT_TRUE(Build(true));
    EXPECT_EQ(nullptr, m_pszText);   // saving builds no order text
    std::string file = m_pDir->Read("MYRT.def");
    // The names are right-aligned to ten characters. URGENCY is left out at its first entry, and
    // so are _TYPE and EFFTIME, although EFFTIME was typed in.
    EXPECT_EQ("  STRATEGY = 2\n  PARTRATE = 25\n ANONYMOUS = 1\n      MODE = 1\n STARTTIME = 0\n   ENDTIME = 0\n  DURATION = 0\n", file);
    // The two times are added by hand to show how loading completes them: 930 becomes 09:30 and a
    // lone 9 becomes 09:00.
    m_pDir->Write("MYRT.def", file + "   EFFTIME = 930\n   EXPTIME = 9\n");
    Open(kOrderLayout);
    LoadDlxDefaults(m_hWnd, m_pList);
    EXPECT_EQ(3, Selection(1013));
    EXPECT_EQ("25", Text(Item(1101)));
    EXPECT_TRUE(Checked(Item(1102)));
    EXPECT_EQ("09:30", Text(Item(1109)));
    EXPECT_EQ("09:00", Text(Item(1113)));
}

TEST_F(AlgoParamsTest, RouteNamesThatNameNoDefaultsFileAreRefused)
{
    // Two files with known contents whose names are among the routes below, so that a save under
    // such a route would be seen in them.
    m_pDir->Write("TradeDefaults.def", "keep");
    m_pDir->Write("lvlii.def", "keep");
    // Refused are names that lead to another folder or drive, the names of files with another use,
    // and the device name CON. Case makes no difference: LVLII is refused although the file is
    // lvlii.def.
    for (const char* pszRoute : {"..\\MYRT", "C:x", "a/b", "TradeDefaults", "LVLII", "oentry", "CON"}) {
        snprintf(g_AlgoDlg.szRoute, sizeof g_AlgoDlg.szRoute, "%s", pszRoute);
        Open(kOrderLayout);
        s_boxes.clear();
        EXPECT_FALSE(Build(true)) << pszRoute;
        ASSERT_EQ(1u, s_boxes.size()) << pszRoute;
        EXPECT_EQ(std::string("Error in Save|Unable to open save file \"") + pszRoute + "\".", s_boxes[0]);
        char sz[MAX_PATH];
        // The function that makes the file name refuses as well, so the refusal does not hang on
        // the save alone.
        EXPECT_FALSE(AlgoRouteDefaultsName(sz, sizeof sz, false)) << pszRoute;
    }
    EXPECT_EQ("keep", m_pDir->Read("TradeDefaults.def"));
    EXPECT_EQ("keep", m_pDir->Read("lvlii.def"));
    // The VASK family in hot-key setup uses the one file of its own.
    g_AlgoDlg.nType = 0;
    g_AlgoDlg.bHotKeySetup = true;
    char sz[MAX_PATH];
    ASSERT_TRUE(AlgoRouteDefaultsName(sz, sizeof sz, true));
    EXPECT_STREQ("VASK_HK.def", sz);
}

// ---- strategy defaults ----

TEST_F(AlgoParamsTest, StrategyDefaults)
{
    const std::string ini = m_pDir->Path() + "\\VASK_Strategy.ini";
    char sz[MAX_PATH];
    ASSERT_TRUE(StrategyDefaultsPath(sz, sizeof sz));
    EXPECT_EQ(ini, sz);
    Open(kOrderLayout);
    Select(1013, 0);
    // The first entry, Undefined, is no strategy to keep defaults for, so the save answers false.
    EXPECT_FALSE(WithBoxes([&] { return SaveStrategyDefaults(m_hWnd, m_pList); }));   // the first entry
    Select(1013, 2);
    Type(1101, "30");
    Check(1102, true);
    ASSERT_TRUE(WithBoxes([&] { return SaveStrategyDefaults(m_hWnd, m_pList); }));
    // The section is named by the strategy's code 5, not by its list position 2.
    EXPECT_EQ("5", Ini("5", "STRATEGY", ini));
    EXPECT_EQ("TWAP", Ini("5", "STRATEGY NAME", ini));
    EXPECT_EQ("30", Ini("5", "PARTRATE", ini));
    EXPECT_EQ("<missing>", Ini("5", "_TYPE", ini));
    Open(kOrderLayout);
    // The selection has to be made before loading, because it decides which section is read.
    Select(1013, 2);
    ASSERT_TRUE(LoadStrategyDefaults(m_hWnd, m_pList));
    EXPECT_EQ("30", Text(Item(1101)));
    EXPECT_TRUE(Checked(Item(1102)));
    // A section whose STRATEGY is empty loads nothing.
    WritePrivateProfileStringA("1", "STRATEGY", "", ini.c_str());
    // PARTRATE is given a value here so that loading this section by mistake would replace the 30
    // checked below.
    WritePrivateProfileStringA("1", "PARTRATE", "99", ini.c_str());
    Select(1013, 1);
    EXPECT_FALSE(LoadStrategyDefaults(m_hWnd, m_pList));
    EXPECT_EQ("30", Text(Item(1101)));
    // No current type (a refused one): no file.
    EXPECT_FALSE(SetCurrentAlgoTypeText("..\\VASK"));
    EXPECT_FALSE(StrategyDefaultsPath(sz, sizeof sz));
    // Back to a strategy that did save before, so that the failure can come from the missing type
    // and nothing else.
    Select(1013, 2);
    EXPECT_FALSE(WithBoxes([&] { return SaveStrategyDefaults(m_hWnd, m_pList); }));
    // Without an installation path the files go to the drive's root.
    SetCurrentAlgoTypeText("VASK");
    SetAlgoInstallPath("");
    ASSERT_TRUE(StrategyDefaultsPath(sz, sizeof sz));
    EXPECT_STREQ("C:/VASK_Strategy.ini", sz);
    HotKeyAlgoFilePath(sz);
    EXPECT_STREQ("C:/HKVASK.ini", sz);
}

// ---- the hot-key algorithm file ----

TEST_F(AlgoParamsTest, HotKeyDefaultsResetFirstAndFallBack)
{
    // Type 0 with the setup flag is the hot-key case; szHotKeySection names the section that a
    // save for a single key goes to.
    g_AlgoDlg.nType = 0;
    g_AlgoDlg.bHotKeySetup = true;
    snprintf(g_AlgoDlg.szHotKeySection, sizeof g_AlgoDlg.szHotKeySection, "CTL-F1");
    Open(kOrderLayout);
    Select(1013, 1);
    Type(1101, "40");
    const std::string hk = HotKeyFile();
    EXPECT_EQ(m_pDir->Path() + "\\HKVASK.ini", hk);
    // An old value in the file: the save has to put it back to 0, although the disabled control
    // writes nothing itself.
    WritePrivateProfileStringA("Default", "ENDTIME", "1", hk.c_str());
    EnableWindow(Item(1111), FALSE);   // a disabled control writes no value of its own
    // The first flag sends the values to the hot-key file. The second chooses the Default section;
    // without it, as further down, they go to the section of szHotKeySection.
    ASSERT_TRUE(WithBoxes([&] { return SaveAlgoDataFromDlx(m_hWnd, m_pList, true, true); }));
    EXPECT_EQ("0", Ini("Default", "ENDTIME", hk));
    EXPECT_EQ("1.0", Ini("Version", "Number", hk));
    EXPECT_EQ("1", Ini("Default", "STRATEGY", hk));
    EXPECT_EQ("VWAP", Ini("Default", "STRATEGY NAME", hk));
    EXPECT_EQ("40", Ini("Default", "PARTRATE", hk));
    // Reset keys the layout has no saved value for keep their reset values.
    EXPECT_EQ("", Ini("Default", "EXPTIME", hk));
    // A hot key's own section is reset from the layout first.
    ASSERT_TRUE(WithBoxes([&] { return SaveAlgoDataFromDlx(m_hWnd, m_pList, true, false); }));
    EXPECT_EQ("1", Ini("CTL-F1", "STRATEGY", hk));
    // A section without a strategy does not load; the default section does.
    WritePrivateProfileStringA("CTL-F2", "STRATEGY", "-1", hk.c_str());
    WritePrivateProfileStringA("CTL-F2", "PARTRATE", "77", hk.c_str());
    // A fresh view holds the layout's initial values, so what is read below comes from the file.
    Open(kOrderLayout);
    // The section has a PARTRATE of 77, but STRATEGY is -1 and the load is refused; the caller
    // then turns to the default section, whose 40 appears.
    EXPECT_FALSE(LoadHotKeyDefaults(m_hWnd, m_pList, "CTL-F2", 0));
    EXPECT_TRUE(LoadHotKeyDefaultSection(m_hWnd, m_pList, 0));
    EXPECT_EQ(1, Selection(1013));
    EXPECT_EQ("40", Text(Item(1101)));
    EXPECT_TRUE(HotKeySectionHasStrategy("CTL-F1"));
    EXPECT_FALSE(HotKeySectionHasStrategy("CTL-F2"));
    char sz[64];
    GetHotKeyStrategyText("VASK", "CTL-F1", sz, sizeof sz);
    EXPECT_STREQ("VWAP", sz);
    // With the stored name empty, the text is found through the section's code 1 in the layout.
    // The null type falls back on the current one.
    WritePrivateProfileStringA("CTL-F1", "STRATEGY NAME", "", hk.c_str());
    GetHotKeyStrategyText(nullptr, "CTL-F1", sz, sizeof sz);
    EXPECT_STREQ("VWAP", sz);   // the name of its code
    GetHotKeyStrategyText("VASK", "CTL-F2", sz, sizeof sz);
    EXPECT_STREQ("", sz);
    // "Current" takes a section's values and is cleared from the layout.
    ASSERT_TRUE(LoadDlxCurrentValues("CTL-F1"));
    EXPECT_EQ("40", Ini("Current", "PARTRATE", hk));
    EXPECT_TRUE(HotKeySectionHasStrategy("Current"));
    // Clearing writes reset values and does not remove the keys: -1 for the list, an empty text
    // for the edit and 0 for the check box.
    ClearCurrentSection();
    EXPECT_EQ("-1", Ini("Current", "STRATEGY", hk));
    EXPECT_EQ("", Ini("Current", "PARTRATE", hk));
    EXPECT_EQ("0", Ini("Current", "ANONYMOUS", hk));
    // A type refused as a file name gives the VASK file, never another folder.
    EXPECT_FALSE(SetCurrentAlgoTypeText("..\\..\\evil"));
    EXPECT_EQ(m_pDir->Path() + "\\HKVASK.ini", HotKeyFile());
}

TEST_F(AlgoParamsTest, FacilitationAndPreferredDeskTextsShownAgain)
{
    // Both radio buttons carry the name SIDE, so the value in the text picks one by its caption:
    // Sell ticks 1602 and leaves 1601 off.
    const std::string layout = Control(1601, "SIDE", 12, "", "Buy") + Control(1602, "SIDE", 12, "", "Sell") +
                               Control(1603, "VENUE", 8, "<MISC><Low,High><INIT><High>") + Control(1021, "TIMESWITCH", 6) +
                               Control(1302, "TSTART", 1, "<MISC><TIMECTRL><INIT><HH>") + Control(1303, "TMIN", 1, "<MISC><TIMECTRL><INIT><MM>") +
                               Control(1304, "TSEC", 1, "<MISC><TIMECTRL><INIT><SS>") + Control(1605, "TRADEDATE", 14);
    g_AlgoDlg.nType = 9;
    Open(layout);
    LoadAlgoTextIntoDialogFrom(m_hWnd, m_pList, "SIDE=Sell|VENUE=Mid|");
    EXPECT_FALSE(Checked(Item(1601)));
    EXPECT_TRUE(Checked(Item(1602)));
    // A facilitation list takes the value as one more item and shows its first.
    EXPECT_EQ(3, (int)SendMessageA(Item(1603), CB_GETCOUNT, 0, 0));
    EXPECT_EQ(0, Selection(1603));
    // The same unknown value Mid under type 10: the list now shows it as its text, where type 9
    // stayed on the first item.
    g_AlgoDlg.nType = 10;
    Open(layout);
    LoadAlgoTextIntoDialogFrom(m_hWnd, m_pList, "TSTART=093015|VENUE=Mid|TRADEDATE=20261219|");
    // The text has no pair for the switch; the presence of the time alone turns it on, and 093015
    // is split into 09, 30 and 15.
    EXPECT_TRUE(Checked(Item(1021)));
    EXPECT_EQ("09", Text(Item(1302)));
    EXPECT_EQ("30", Text(Item(1303)));
    EXPECT_EQ("15", Text(Item(1304)));
    EXPECT_EQ("Mid", Text(Item(1603)));
    EXPECT_EQ("12/19/2026", Text(Item(1605)));
    // The desk's date goes out as year, month and day; its lists as their text.
    ASSERT_TRUE(Build());
    EXPECT_NE(std::string::npos, Built().find("TRADEDATE=20261219|")) << Built();
    EXPECT_NE(std::string::npos, Built().find("VENUE=Mid|")) << Built();
    // Found at place 0: the time pair stands first here as well.
    EXPECT_EQ(0u, Built().find("TSTART=093015|")) << Built();
}

TEST_F(AlgoParamsTest, ALegacyLineEndingEarly)
{
    // Two numbers where a full line has seven: the strategy position, and 0 for STARTTIME. The
    // rest has to get values without being read.
    m_pDir->Write("MYRT.def", "3,0\n");
    Open(kOrderLayout);
    // Set to 0 beforehand, so the 1 found afterwards was written by the load and is not left over
    // from the layout's INIT.
    SendMessageA(Item(1103), TBM_SETPOS, TRUE, 0);
    LoadDlxDefaults(m_hWnd, m_pList);
    EXPECT_EQ(3, Selection(1013));
    EXPECT_EQ(1, Pos(1103));
    EXPECT_FALSE(Checked(Item(1110)));
}
