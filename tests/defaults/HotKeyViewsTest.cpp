// The hot key setup views: the command file lines, the Level II hot key editor (view 8950) as a
// child page driven by its controls, and "Hot Button Setup" (view 8976) run modally with its
// boxes answered from the modal loop.
#include "DefaultsFixture.h"

#include <commctrl.h>

#include "../../resources/hotkeyviews_ids.h"
#include "defaults/HotKeyDefs.h"
#include "defaults/HotKeyEditor.h"
#include "defaults/HotButtons.h"
#include "defaults/HotKeyViews.h"
#include "frame/HotKeys.h"
#include "level2/Level2.h"
#include "links/Routes.h"
#include "orders/OrderConfirm.h"
#include "support/ModalScript.h"
#include "toolkit/ColorSetup.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

namespace {

// Runs the hot key setup views on small command files and checks both what their lists show and
// what gets stored. The base fixture prepares the kit, the routes, key names and the Level II
// commands before a view opens. Level2Editor sends messages to a child page, so its calls return
// with the result in place. HotButtonView queues steps first, because ShowHotButtonSetup runs its
// own loop until the view closes. Saved keys are read back with LoadWindowState, from set 0 for
// Level II keys and set 1 for hot buttons.
const char kLevel2Commands[] =
    "! Level II hot key commands\r\n"
    "\r\n"
    "-1 \"-Order Setup\"\r\n"
    "1 \"Number of Shares\" {}{}1 \"Shares\", 10\r\n"
    "5 \"Execution Route\" {}{}3 \"Route\", 10\r\n"
    "2 \"Order Type\" {}{}3 \"Type\", 10\r\n"
    "-2 \"-Execution\"\r\n"
    "37 \"TC Direct ECN\" {}{1-5}0 \"\", 5\r\n"
    "49 \"TC Buy Execution\" {50-51}{}0 \"\", 5\r\n"
    "27 \"Cancel All\" {ALL}{}0 \"\", 3\r\n"
    "-14 \"-Algo Routes\"\r\n"
    "80 \"VASK Setup Configuration\" {}{}2 \"Configure VASK\", 2\r\n";

// Commands 83 and 27 both exclude {ALL}, so a button that has one of them refuses the other.
const char kButtonCommands[] =
    "-1 \"-Buttons\"\r\n"
    "83 \"Bump Price Up\" {ALL}{}1 \"Offset\", 4\r\n"
    "27 \"Cancel All\" {ALL}{}0 \"\", 3\r\n";

// Entries come back as shown: commands with five leading blanks, headers without.
std::vector<std::string> Items(HWND hList) {
    std::vector<std::string> out;
    int n = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char sz[256] = "";
        SendMessageA(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(sz));
        out.push_back(sz);
    }
    return out;
}

// The first entry containing the text wins, so callers can leave out the indent and a suffix such
// as [Sweep], but a short text like Order would hit the header -Order Setup first. The -1 for no
// match clears the selection when passed to LB_SETCURSEL.
int Find(HWND hList, const char* pszText) {
    std::vector<std::string> v = Items(hList);
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i].find(pszText) != std::string::npos) return static_cast<int>(i);
    return -1;
}

// A step that answers the system message box and notes its two lines.
std::function<bool()> AnswerSystemMessage(kdtest::ModalScript* s) {
    // The step holds the script by pointer, so the script must live until the step has run. OK is
    // posted, which lets the step return before the box goes away.
    return [s] {
        HWND h = kdtest::FindThreadWindow(nullptr, "System Message");
        if (!h || !IsWindowVisible(h)) return false;
        s->Notes.push_back(kdtest::Text(GetDlgItem(h, IDC_SYSMSG_LINE1)) + "/" + kdtest::Text(GetDlgItem(h, IDC_SYSMSG_LINE2)));
        PostMessageA(h, WM_COMMAND, IDOK, 0);
        return true;
    };
}

// Kit errors go to the log of the run instead of a box that would hold the test.
void CALLBACK KitErr(LPCSTR t, LPCSTR c) { fprintf(stderr, "KITERR %s %s\n", c, t); }
struct HotKeyViewBase : ::testing::Test {
    kdtest::InstallDir dir;
    HWND hOwner = nullptr;
    static void SetUpTestSuite() {
        pvInitFields(GetModuleHandleA(nullptr));
        vwInitViews(GetModuleHandleA(nullptr));
        vwSetErrorProc(KitErr);
    }
    void SetUp() override {
        g_Host.hInstance = GetModuleHandleA(nullptr);
        // The view lists algorithm commands by these routes; with the table empty, command 80 and
        // its header are left out.
        memset(g_aRoutes, 0, sizeof g_aRoutes);
        lstrcpynA(g_aRoutes[0].szName, "VASK", ROUTE_TEXT);
        lstrcpynA(g_aRoutes[1].szName, "ARCA", ROUTE_TEXT);
        dir.Write("ctrl.tab", "F1\r\nF5\r\n");
        // Just the Level II commands are written here. Hot button tests write EQHKey.tab
        // themselves, and the test of the missing command file depends on its absence.
        dir.Write("MMHKey.tab", kLevel2Commands);
        hOwner = CreateWindowA("static", "owner", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        DestroyWindow(hOwner);
        memset(g_aRoutes, 0, sizeof g_aRoutes);
        g_Host = ToolkitHost();
    }
};

TEST(HotKeyCommandFile, LinesBecomeRecordsAndHeadersAndTheRestIsIgnored) {
    HotKeyCommandRec r;
    char sz[256];
    // A line holds number, name, excluded and required numbers in braces, value kind, label and
    // group. Names gain five blanks; a number list gets a dash at both ends, so 5 can be sought as
    // -5- without matching 15, and an empty list becomes two dashes.
    ASSERT_TRUE(ParseHotKeyCommandLine("37 \"TC Direct ECN\" {}{1-5}0 \"\", 5", &r, sz, sizeof sz));
    EXPECT_EQ(37, r.nNumber);
    EXPECT_STREQ("     TC Direct ECN", sz);
    EXPECT_STREQ("--", r.szExclude);
    EXPECT_STREQ("-1-5-", r.szRequire);
    EXPECT_EQ(0, r.nValueKind);
    EXPECT_EQ(5, r.nGroup);
    ASSERT_TRUE(ParseHotKeyCommandLine("27 \"Cancel All\" {ALL}{}7 \"Say\", 3", &r, sz, sizeof sz));
    EXPECT_STREQ("-ALL-", r.szExclude);
    EXPECT_EQ(7, r.nValueKind);
    EXPECT_STREQ("Say", r.szLabel);
    // A header has a negative number and no further fields: its number serves as the group too,
    // and the name is not indented.
    ASSERT_TRUE(ParseHotKeyCommandLine("-14 \"-Algo Routes\"", &r, sz, sizeof sz));
    EXPECT_EQ(-14, r.nNumber);
    EXPECT_EQ(-14, r.nGroup);
    EXPECT_STREQ("-Algo Routes", sz);
    for (const char* p : {"", "! note", "   ", "x \"y\""}) EXPECT_FALSE(ParseHotKeyCommandLine(p, &r, sz, sizeof sz)) << p;
}

struct Level2Editor : HotKeyViewBase {
    HWND hView = nullptr;
    void SetUp() override {
        HotKeyViewBase::SetUp();
        // The base must have written the command file and the routes first: the view fills its
        // list from them as it opens.
        hView = ShowHotKeySetup(hOwner);
        ASSERT_NE(nullptr, hView);
    }
    void TearDown() override {
        if (IsWindow(hView)) DestroyWindow(hView);
        HotKeyViewBase::TearDown();
    }
    HWND Ctl(int id) const { return GetDlgItem(hView, id); }
    // CB_SETCURSEL raises no CBN_SELCHANGE, so without the message sent by hand the view would not
    // learn of the choice. n counts from 0.
    void Choose(int id, int n) {
        SendMessageA(Ctl(id), CB_SETCURSEL, static_cast<WPARAM>(n), 0);
        SendMessageA(hView, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Ctl(id)));
    }
    // Sent, not posted: the work is done on return. If the command opens a message box, the call
    // waits for an answer, so the answering step has to be queued before.
    void Press(int id) { SendMessageA(hView, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Ctl(id))); }
    void Add(const char* pszText) {
        SendMessageA(Ctl(IDC_HK_AVAILABLE), LB_SETCURSEL, static_cast<WPARAM>(Find(Ctl(IDC_HK_AVAILABLE), pszText)), 0);
        Press(IDC_HK_ADD);
    }
    void Remove(const char* pszText) {
        SendMessageA(Ctl(IDC_HK_SELECTED), LB_SETCURSEL, static_cast<WPARAM>(Find(Ctl(IDC_HK_SELECTED), pszText)), 0);
        Press(IDC_HK_REMOVE);
    }
    std::vector<std::string> Selected() { return Items(Ctl(IDC_HK_SELECTED)); }
};

TEST_F(Level2Editor, RequirementsMoveAlongAndAKeyWithoutExecutionStyleIsNotSaved) {
    EXPECT_EQ(std::string(""), kdtest::Text(hView)) << "no caption of its own";
    EXPECT_EQ(6, SendMessageA(Ctl(IDC_HK_KIND), CB_GETCOUNT, 0, 0));
    EXPECT_EQ(0, SendMessageA(Ctl(IDC_HK_APP), CB_GETCURSEL, 0, 0)) << "Global";
    EXPECT_EQ((std::vector<std::string>{"-Order Setup", "     Number of Shares", "     Execution Route", "     Order Type",
                                        "-Execution", "     TC Direct ECN", "     TC Buy Execution", "     Cancel All",
                                        "-Algo Routes", "     VASK Setup Configuration"}),
              Items(Ctl(IDC_HK_AVAILABLE)));
    Choose(IDC_HK_KIND, HK_CTRL);
    Choose(IDC_HK_NAME, 1);   // F5
    // {1-5} names commands 1 and 5, not a range: Order Type, number 2, stays where it is.
    Add("TC Direct ECN");
    EXPECT_EQ((std::vector<std::string>{"     Number of Shares", "     Execution Route", "     TC Direct ECN"}), Selected())
        << "the requirement moves 1 and 5; groups high to low, numbers rising";
    kdtest::ModalScript s;
    s.Add(AnswerSystemMessage(&s));   // removing a required command
    s.Add(AnswerSystemMessage(&s));   // "Cancel All" excludes everything
    s.Add(AnswerSystemMessage(&s));   // no execution style
    Remove("Number of Shares");
    Add("Cancel All");
    // TC Direct ECN, number 37, does not count as an execution style; command 49, added further
    // down, does, and the same press then saves.
    Press(IDC_HK_SAVE_KEY);
    EXPECT_TRUE(s.Finished());
    EXPECT_EQ((std::vector<std::string>{
                  "This Hot Key Action Cannot be Removed with the Current/Selection of Hot Key Actions. Please Choose Another Action.",
                  "This Hot Key Action Cannot be Included with the Current/Selection of Hot Key Actions. Please Choose Another Action.",
                  "No Execution Style Selected/Select Buy Sell or Short"}),
              s.Notes);
    EXPECT_EQ(3u, Selected().size()) << "refusals leave the lists";
    tdWindowStateRec d;
    EXPECT_EQ(0, LoadWindowState(&d, 0, "CTL-F5")) << "nothing saved";

    Add("TC Buy Execution");
    Press(IDC_HK_SAVE_KEY);
    ASSERT_EQ(kWindowStateBytes, LoadWindowState(&d, 0, "CTL-F5"));
    EXPECT_EQ(1, HotKeyCommandWord(&d, 37));
    EXPECT_EQ(1, HotKeyCommandWord(&d, 49));
    EXPECT_EQ(1, HotKeyCommandWord(&d, 1));
    char szKey[32];
    // Ties the editor to the frame: the text built from the key code and its modifiers must find
    // the record that was saved as CTL-F5.
    ASSERT_TRUE(BuildHotKeyText(VK_F5, false, true, false, szKey, sizeof szKey));
    BYTE abRecord[kWindowStateBytes];
    EXPECT_EQ(1, HasHotKeyAction(abRecord, 0, szKey)) << "the frame's key press finds Ctrl+F5";
}

TEST_F(Level2Editor, ButtonKeysKeepTheirLabelOnRemAllAndChangingKeysDropsIt) {
    Choose(IDC_HK_KIND, HK_BUTTONS);
    EXPECT_EQ(16, SendMessageA(Ctl(IDC_HK_NAME), CB_GETCOUNT, 0, 0));
    Choose(IDC_HK_NAME, 2);
    // The label entry is not from the command file; choosing a button key puts it in by itself.
    EXPECT_EQ((std::vector<std::string>{"Button Label"}), Selected());
    Add("Order Type");
    EXPECT_EQ((std::vector<std::string>{"Button Label", "     Order Type"}), Selected());
    Press(IDC_HK_REMOVE_ALL);
    EXPECT_EQ((std::vector<std::string>{"Button Label"}), Selected()) << "Rem All keeps the label";
    EXPECT_NE(-1, Find(Ctl(IDC_HK_AVAILABLE), "Order Type"));
    Choose(IDC_HK_NAME, 3);
    EXPECT_EQ((std::vector<std::string>{"Button Label"}), Selected()) << "one fresh label, the old one dropped";
    // The whole command list is back, 3 headers and 7 commands: Order Type was returned and the
    // label did not stray in.
    EXPECT_EQ(10u, Items(Ctl(IDC_HK_AVAILABLE)).size());
}

TEST_F(Level2Editor, ARemovedAlgorithmConfigurationResetsItsSection) {
    tdWindowStateRec d;
    memset(&d, 0, sizeof d);
    // The stored record has to exist before the key is chosen, as choosing loads it into the
    // lists.
    SetHotKeyCommandWord(&d, 80, 1);
    ASSERT_EQ(kWindowStateBytes, SaveWindowState(&d, 0, "CTL-F1"));
    // The leading dot path matters: the profile functions look for a bare file name in the Windows
    // directory.
    WritePrivateProfileStringA("CTL-F1", "STRATEGY", "3", ".\\HKVASK.ini");
    WritePrivateProfileStringA("CTL-F1", "STRATEGY NAME", "Sweep", ".\\HKVASK.ini");
    Choose(IDC_HK_KIND, HK_CTRL);
    Choose(IDC_HK_NAME, 0);
    EXPECT_EQ((std::vector<std::string>{"     VASK Setup Configuration [Sweep]"}), Selected());
    EXPECT_EQ(1, HotKeyAlgoRoute);
    Remove("VASK Setup");
    Press(IDC_HK_SAVE_KEY);
    char sz[16] = "";
    GetPrivateProfileStringA("CTL-F1", "STRATEGY", "", sz, sizeof sz, ".\\HKVASK.ini");
    // The section stays, with its strategy set to -1 instead of 3.
    EXPECT_STREQ("-1", sz);
    ASSERT_EQ(kWindowStateBytes, LoadWindowState(&d, 0, "CTL-F1"));
    EXPECT_EQ(0, HotKeyCommandWord(&d, 80));
}

TEST_F(Level2Editor, WithoutTheAlgorithmRoutesTheirCommandsAndHeaderAreLeftOut) {
    memset(g_aRoutes, 0, sizeof g_aRoutes);
    DestroyWindow(hView);
    hView = ShowHotKeySetup(hOwner);
    ASSERT_NE(nullptr, hView);
    EXPECT_EQ(-1, Find(Ctl(IDC_HK_AVAILABLE), "Algo Routes"));
    EXPECT_EQ(-1, Find(Ctl(IDC_HK_AVAILABLE), "VASK"));
    // The 10 entries less the header -Algo Routes and command 80.
    EXPECT_EQ(8u, Items(Ctl(IDC_HK_AVAILABLE)).size());
}

TEST_F(HotKeyViewBase, ReloadingTheLevel2HotKeysWritesTheHotButtonTable) {
    EXPECT_FALSE(dir.Exists("Button.ctl"));
    ReloadLevel2HotKeys(nullptr);
    // 2628 is the size of the table itself, so no byte of it was 0x0A; a button with ten keys
    // would add a carriage return for its count.
    EXPECT_EQ(2628u, dir.Read("Button.ctl").size());
}

TEST(HotButtonValue, TheUpDownStepsKeepTheDecimals) {
    // A step changes the last decimal place: 0.05 up is 0.06, 12 up is 13. It stops at 0 and at
    // 999999, and empty text counts as 0. Texts are compared exactly: 1.00 down loses its leading
    // zero as .99, 0.10 down keeps it as 0.09.
    const struct { const char* in; int delta; const char* out; } kCases[] = {
        {"0.05", 1, "0.06"}, {"1.00", -1, ".99"}, {"12", 1, "13"}, {"0", -1, "0"}, {"999999", 1, "999999"},
        {"", 1, "1"}, {"0.10", -1, "0.09"},
    };
    for (const auto& c : kCases) {
        char sz[32];
        StepHotButtonValue(c.in, c.delta, sz, sizeof sz);
        EXPECT_STREQ(c.out, sz) << c.in << " by " << c.delta;
    }
}

struct HotButtonView : HotKeyViewBase {
    kdtest::ModalScript s;
    static HWND View() { return kdtest::FindThreadWindow(nullptr, "Hot Button Setup"); }
    // Runs fn on the shown view once.
    void Step(std::function<void(HWND)> fn) {
        // fn is copied into the script, as the caller's temporary is gone when the loop runs. A
        // false return means the view is not visible yet.
        s.Add([fn] {
            HWND h = View();
            if (!h || !IsWindowVisible(h)) return false;
            fn(h);
            return true;
        });
    }
    void SetEdit(const char* psz) { Step([psz](HWND h) { SetDlgItemTextA(h, IDC_HK_EDIT, psz); }); }
    // Posted, so that a message box opened by the command does not hold up this step; the answer
    // to the box is the next one.
    void Post(int id) { Step([id](HWND h) { PostMessageA(h, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }); }
    void Answer() { s.Add(AnswerSystemMessage(&s)); }
};

TEST_F(HotButtonView, AMissingCommandFileClosesTheView) {
    // Queued before the call, which waits in the message box until it is answered and then returns
    // 0.
    Answer();
    EXPECT_EQ(0, ShowHotButtonSetup(hOwner));
    EXPECT_TRUE(s.Finished());
    ASSERT_EQ(1u, s.Notes.size());
    EXPECT_EQ("Error Opening Command File!/Hot Key Command File Not Available.", s.Notes[0]);
    EXPECT_EQ(nullptr, View());
}

TEST_F(HotButtonView, BumpOffsetsAreCheckedAndTheConfirmationSwitchIsSet) {
    dir.Write("EQHKey.tab", kButtonCommands);
    CxlRepConfirmEnabled = 0;
    Step([this](HWND h) {
        s.Notes.push_back(kdtest::Text(h));
        HWND hButtons = GetDlgItem(h, IDC_HK_NAME);
        s.Notes.push_back(std::to_string(SendMessageA(hButtons, CB_GETCOUNT, 0, 0)));
        s.Notes.push_back(kdtest::Checked(GetDlgItem(h, IDC_HK_CXLREP_CONFIRM)) ? "ticked" : "clear");
        SendMessageA(hButtons, CB_SETCURSEL, 1, 0);   // button 2
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_HK_NAME, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hButtons));
        HWND hAvail = GetDlgItem(h, IDC_HK_AVAILABLE);
        SendMessageA(hAvail, LB_SETCURSEL, static_cast<WPARAM>(Find(hAvail, "Bump Price Up")), 0);
        // Called directly to get the result: 0 for Bump Price Up, which is added, and 2 for Cancel
        // All, refused because of {ALL}. No answer is queued here, so the refusal must come
        // without a message box.
        s.Notes.push_back(std::to_string(AddButtonCommand(h)));
        SendMessageA(hAvail, LB_SETCURSEL, static_cast<WPARAM>(Find(hAvail, "Cancel All")), 0);
        s.Notes.push_back(std::to_string(AddButtonCommand(h)));
        CheckDlgButton(h, IDC_HK_CXLREP_CONFIRM, BST_CHECKED);
    });
    // OK with a bad offset shows a message and leaves the view open; otherwise the steps after it
    // would find no window.
    for (const char* bad : {"12a", "1.2.3"}) {
        SetEdit(bad);
        Post(IDOK);
        Answer();
    }
    SetEdit("");
    Post(IDC_HK_SAVE_KEY);   // empty: keeps the text as it was
    Step([this](HWND h) { s.Notes.push_back(Items(GetDlgItem(h, IDC_HK_SELECTED)).at(0)); });
    SetEdit("1234567");
    Post(IDC_HK_SAVE_KEY);
    Step([this](HWND h) { s.Notes.push_back(Items(GetDlgItem(h, IDC_HK_SELECTED)).at(0)); });
    // A second point at the very end is let through and dropped, giving +1.25, while the one
    // inside 1.2.3 is refused.
    SetEdit("1.25.");
    Post(IDOK);
    EXPECT_EQ(1, ShowHotButtonSetup(hOwner));
    EXPECT_TRUE(s.Finished());
    EXPECT_EQ((std::vector<std::string>{"Hot Button Setup", "9", "clear", "0", "2",
                                        "Offset contains at least one invalid character./",
                                        "Offset contains more than 1 decimal point./",
                                        "     Bump Price Up", "     Bump Price Up [+123456]"}),
              s.Notes);
    tdWindowStateRec d;
    ASSERT_EQ(kWindowStateBytes, LoadWindowState(&d, 1, "BUT+2"));
    EXPECT_EQ(1, HotKeyCommandWord(&d, 83));
    EXPECT_STREQ("+1.25", d.HotKey.szBump);
    EXPECT_FLOAT_EQ(1.25f, d.HotKey.fBump);
    EXPECT_EQ(1, CxlRepConfirmEnabled) << "Enable Cxl/Rpl Confirmation sets the switch";
    EXPECT_EQ(0, LoadWindowState(&d, 0, "BUT+2")) << "hot buttons are set 1";
}

TEST_F(HotButtonView, SavingAButtonWithoutCommandStoresAnEmptyDefinition) {
    dir.Write("EQHKey.tab", kButtonCommands);
    tdWindowStateRec d;
    memset(&d, 0, sizeof d);
    SetHotKeyCommandWord(&d, 27, 1);
    ASSERT_EQ(kWindowStateBytes, SaveWindowState(&d, 1, "BUT+4"));
    Step([this](HWND h) {
        HWND hButtons = GetDlgItem(h, IDC_HK_NAME);
        // Index 3 is button 4, saved above as BUT+4; choosing it loads Cancel All.
        SendMessageA(hButtons, CB_SETCURSEL, 3, 0);
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_HK_NAME, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hButtons));
        s.Notes.push_back(Items(GetDlgItem(h, IDC_HK_SELECTED)).at(0));
        RemoveButtonCommand(h);
        s.Notes.push_back(std::to_string(Items(GetDlgItem(h, IDC_HK_SELECTED)).size()));
    });
    Post(IDOK);
    EXPECT_EQ(1, ShowHotButtonSetup(hOwner));
    EXPECT_TRUE(s.Finished());
    EXPECT_EQ((std::vector<std::string>{"     Cancel All", "0"}), s.Notes);
    // The record is still there at full size with the command word cleared: OK overwrites the old
    // definition, it does not delete it.
    ASSERT_EQ(kWindowStateBytes, LoadWindowState(&d, 1, "BUT+4"));
    EXPECT_EQ(0, HotKeyCommandWord(&d, 27)) << "the button no longer runs anything";
}

std::string g_colourCaption, g_colourFile;
int AnswerColours(int, HWND, tdColorSetupRec* p) {
    g_colourCaption = p->szCaption;
    g_colourFile = p->szItemFile;
    // Entry 0 of the two arrays is what the view takes back, the background as the button's face
    // colour.
    p->pParams->aBack[0] = RGB(10, 20, 30);
    p->pParams->aText[0] = RGB(200, 100, 50);
    return 1;
}

TEST_F(HotButtonView, TheColourButtonSetsTheButtonsFaceAndTextColours) {
    dir.Write("EQHKey.tab", kButtonCommands);
    tdWindowStateRec d;
    memset(&d, 0, sizeof d);
    SetHotKeyCommandWord(&d, 83, 1);
    ASSERT_EQ(kWindowStateBytes, SaveWindowState(&d, 1, "BUT+1"));
    SetColorSetupStandIn(AnswerColours);
    Step([this](HWND h) {
        HWND hButtons = GetDlgItem(h, IDC_HK_NAME);
        SendMessageA(hButtons, CB_SETCURSEL, 0, 0);
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_HK_NAME, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hButtons));
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_HK_COLOURS, BN_CLICKED), 0);
    });
    Post(IDOK);
    EXPECT_EQ(1, ShowHotButtonSetup(hOwner));
    SetColorSetupStandIn(nullptr);
    EXPECT_TRUE(s.Finished());
    EXPECT_EQ("Button Colours", g_colourCaption);
    EXPECT_EQ("ButtonColor.tab", g_colourFile);
    ASSERT_EQ(kWindowStateBytes, LoadWindowState(&d, 1, "BUT+1"));
    EXPECT_EQ(RGB(10, 20, 30), d.HotKey.uFaceColour);
    EXPECT_EQ(RGB(200, 100, 50), d.HotKey.uTextColour);
}

} // namespace
