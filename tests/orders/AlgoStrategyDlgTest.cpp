// The algorithm strategy dialog and the behaviour of its layout's controls: layout fixtures in a
// throw-away installation's "downloads\", the dialog opened modally as the tickets and hot keys
// open it, driven by messages from a script inside its loop and read back.
#include <gtest/gtest.h>

#include "orders/LayoutControls.h"

#include <windows.h>
#include <commctrl.h>

#include <string.h>

#include <string>
#include <vector>

#include "algostrategy_ids.h"
#include "defaults/WindowPrefs.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "links/Kdf.h"
#include "links/Routes.h"
#include "orders/AlgoHotKeys.h"
#include "orders/AlgoParams.h"
#include "orders/AlgoStrategyDlg.h"
#include "orders/ConfirmKinds.h"
#include "orders/AlgoTypes.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "toolkit/EventLog.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"
#include "vovo.h"

using namespace kdtest;

namespace {

// Lines caught by RecordLine while it is the debug log sink. SetUp empties the list before each
// fixture test, and the table of refused layouts empties it again per case, so a match belongs to
// the case at hand.
std::vector<std::string> s_log;
// A null line is stored as an empty string, because constructing std::string from a null pointer
// is undefined.
void RecordLine(int, const char* pszLine) { s_log.push_back(pszLine ? pszLine : ""); }
// Searches for a substring, so a test names just the part it cares about and anything the logger
// puts around it does not matter.
bool Logged(const std::string& text)
{
    for (const auto& l : s_log)
        if (l.find(text) != std::string::npos) return true;
    return false;
}
// Does nothing with its two texts. It only fills the callback argument of InitLayoutControls.
void CALLBACK QuietKit(LPCSTR, LPCSTR) {}

// Puts commas between the elements, none before the first or after the last. An empty vector gives
// an empty string.
std::string Join(const std::vector<std::string>& v)
{
    std::string s;
    for (size_t i = 0; i < v.size(); ++i)
        s += (i ? "," : "") + v[i];
    return s;
}

// Builds one REGION line. Region(1, "R1") starts "REGION,1,901,R1,cap,0,0,0,300,200", since the
// second number is 900 plus the first. The long element is already comma separated, so Join passes
// it through as many fields.
std::string Region(int n, const std::string& name, const std::string& title = "cap")
{
    return "REGION," + Join({std::to_string(n), std::to_string(900 + n), name, title, "0,0,0,300,200,0,0,1,0,0,-,-,-,-,text"}) + "\n";
}

// A CONTROL line and its key lines ("<KEY>value" pairs, one line).
std::string Control(int id, const std::string& name, int cls, const std::string& keys = "",
                    const std::string& geometry = "10,10,60,12", const std::string& caption = "Cap")
{
    // The geometry string holds four fields in one element. Control(1000, "X", 1) therefore
    // becomes "CONTROL,1000,X,Cap,1,10,10,60,12,0,1,0,0,-,-,-,-,0" after the indent; a geometry
    // with a missing number would shift every field behind it.
    std::string s = "    CONTROL," + Join({std::to_string(id), name, caption, std::to_string(cls), geometry,
                                           "0,1,0,0,-,-,-,-,0"}) + "\n";
    // Without keys no second line is written, so the control has neither an initial value nor a
    // script.
    if (!keys.empty()) s += "\t" + keys + "\n";
    return s;
}

// Gives the outer size of the dialog in pixels. The tests place this block before the first
// region.
std::string Window(int cx, int cy)
{
    return "WINDOW\n\t<WIDTH>" + std::to_string(cx) + "\n\t<HEIGHT>" + std::to_string(cy) + "\n";
}

// Null until the dialog is both created and visible. Script steps poll this, so they do not touch
// controls while the layout is still being built.
HWND Dlg() { return g_AlgoView.hDlg && IsWindowVisible(g_AlgoView.hDlg) ? g_AlgoView.hDlg : nullptr; }
// Unlike Dlg, this does not check visibility. It returns null for an id the layout does not have,
// which the reset test makes use of.
HWND Item(int id) { return GetDlgItem(g_AlgoView.hDlg, id); }

// A shown message box of this thread with that caption.
HWND Box(const char* pszCaption)
{
    // "#32770" is the window class of every standard dialog, message boxes included, so the
    // caption is what tells the boxes apart.
    HWND h = FindThreadWindow("#32770", pszCaption);
    return h && IsWindowVisible(h) ? h : nullptr;
}
std::string BoxText(HWND h)
{
    char sz[512] = "";
    // A message box keeps its text in a static control with the id 0xFFFF (-1 as a 16-bit id).
    // Texts longer than 511 characters would be cut by this buffer.
    GetDlgItemTextA(h, 0xFFFF, sz, sizeof sz);
    return sz;
}

// A record store that refuses to intern texts.
PFN_KdfCmd s_pfnStoreCmd;
// Stands in for g_pfnKdfCmd in one test. s_pfnStoreCmd must hold the real function before this one
// is installed, since every other command is forwarded through it.
int __cdecl StoreRefusingStrings(int nType, unsigned int nIndex, long arg)
{
    // Only interning fails, with a negative code. The rest of the store keeps working, so the
    // failure shows up exactly where the order's text is stored.
    if (nType == KDFC_INTERN_STRING) return -10;
    return s_pfnStoreCmd(nType, nIndex, arg);
}

// The layout of the order tests: a rate, a check box and the strategy list.
const char* const kOrderKeys[] = {"<MISC>DIGIT_ONLY PERCENT", "<INIT>1", "<MISC>VWAP,TWAP<INDEX>1,5<INIT>TWAP"};

// Gives each test its own installation folder, an empty route table, a reset record store and a
// hidden owner window. The process-wide state it changes is put back in TearDown, so tests can run
// in any order.
class AlgoDlgTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, before the first dialog is opened; the per-test state is left
    // to SetUp.
    static void SetUpTestSuite()
    {
        kdtest::InitLayoutControls(QuietKit);
    }
    void SetUp() override
    {
        m_pDir = new InstallDir();
        // Layout writes its files into this folder, so it has to exist before a test body runs.
        CreateDirectoryA(m_pDir->File("downloads").c_str(), nullptr);
        SetAlgoInstallPath(m_pDir->Path().c_str());
        // A fresh installation's profiles: the dialog reads the "<default>" one.
        SetProfileFolders(m_pDir->Path().c_str());
        // The folders are created before InitProfiles is called, so that the profile code starts
        // on an existing tree.
        CreateDirectoryA(ProfilesFolder, nullptr);
        CreateDirectoryA(DefaultProfileFolder, nullptr);
        CreateDirectoryA(StandardProfileFolder, nullptr);
        InitProfiles();
        // The route table is global. Its bytes are copied here before the clearing and copied back
        // in TearDown, so a test sees just the entries it adds.
        m_routes.assign(reinterpret_cast<char*>(g_aRoutes), reinterpret_cast<char*>(g_aRoutes) + sizeof g_aRoutes);
        memset(g_aRoutes, 0, sizeof g_aRoutes);
        s_log.clear();
        SetDebugLogSink(RecordLine);
        // A fatal failure here leaves SetUp at once and gtest skips the test body, but TearDown
        // still runs. m_hOwner is then still null, which DestroyWindow merely rejects.
        ASSERT_EQ(g_Kdf.CheckKdfApiVersion(), 0);
        g_Kdf.ResetKdfStore(10);
        // A popup without WS_VISIBLE: it can own the modal dialog without appearing. The batch
        // tests also let it play the batch window.
        m_hOwner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(m_hOwner);
        // The host hooks are reset here as well as at the end of some tests, because an ASSERT can
        // leave a test body before its own reset.
        g_Host.pfnViewTypeOf = nullptr;
        g_Host.nInstallType = 0;
        SetDebugLogSink(nullptr);
        // The copy has the exact size of the table, as both were measured with sizeof g_aRoutes.
        memcpy(g_aRoutes, m_routes.data(), sizeof g_aRoutes);
        SetAlgoInstallPath(nullptr);
        // Clears the dialog handle too, so Dlg() answers null in the next test until a new dialog
        // is up.
        memset(&g_AlgoView, 0, sizeof g_AlgoView);
        // Comes last, after the install path and the log sink no longer refer to this test's
        // objects.
        delete m_pDir;
    }
    // A layout is found by its file name: Layout("ALGO_S3", ...) writes "downloads\ALGO_S3.dlx",
    // the file for route "ALGO" with strategy "S 3".
    void Layout(const std::string& name, const std::string& text) { m_pDir->Write("downloads\\" + name + ".dlx", text); }
    void AddRoute(const char* pszName, const char* pszSub, int nFlags)
    {
        // Entries are filled from index 0 without gaps. gtest builds a new fixture object per
        // test, so the counter starts at 0 again. Calls must not outnumber the elements of
        // g_aRoutes.
        tdRouteEntry& e = g_aRoutes[m_nRoutes++];
        snprintf(e.szName, sizeof e.szName, "%s", pszName);
        snprintf(e.szSubRoute, sizeof e.szSubRoute, "%s", pszSub);
        e.nFlags = nFlags;
    }
    static tdAlgoOrderRec Order(const char* pszRoute, int nShares = 100, int nSide = 1)
    {
        tdAlgoOrderRec r;
        // The zeroed record is what the tests build on: no algorithm text, an empty strategy label
        // and no option bits. A test that wants one of these sets it after the call.
        memset(&r, 0, sizeof r);
        snprintf(r.szRoute, sizeof r.szRoute, "%s", pszRoute);
        snprintf(r.szSymbol, sizeof r.szSymbol, "IBM");
        r.nShares = nShares;
        r.fPrice = 10.5f;
        // Side 1 is shown as BUY. The hot-key tests pass 'H' or ALGO_SIDE_HOTKEY instead, which
        // switches the dialog to hot-key setup although an order record is given.
        r.bSide = static_cast<uint8_t>(nSide);
        r.bOrderType = ALGO_ORDER_LIMIT;
        return r;
    }
    // Steps: wait for the dialog, run fn on it (it may post clicks), and end with Cancel.
    static std::function<bool()> OnDialog(std::function<void(HWND)> fn)
    {
        // fn is handed on by value, since the step runs later inside the dialog's modal loop,
        // after this function has returned.
        return WhenShown([] { return Dlg(); }, std::move(fn));
    }
    // Returning false keeps the step waiting, so fn runs once, at the first call that finds the
    // dialog visible.
    static std::function<bool()> Then(std::function<void()> fn)
    {
        return [fn] {
            if (!Dlg()) return false;
            fn();
            return true;
        };
    }
    static std::function<bool()> CancelDialog()
    {
        return [] {
            if (!Dlg()) return false;
            // Posted, not sent: the step can return to the script before the dialog handles the
            // command and leaves its modal loop.
            PostMessageA(Dlg(), WM_COMMAND, IDCANCEL, 0);
            return true;
        };
    }
    // Answers the box with that caption, noting "caption|text".
    static std::function<bool()> Answer(ModalScript* s, const char* pszCaption, int nButton)
    {
        // The script pointer and the caption pointer are kept as they are, so both must outlive
        // the step. The tests pass string literals and the script the step itself belongs to.
        return [s, pszCaption, nButton] {
            HWND h = Box(pszCaption);
            if (!h) return false;
            // The text is read before the button is posted, because the box and its controls are
            // gone once the command has been handled.
            s->Notes.push_back(std::string(pszCaption) + "|" + BoxText(h));
            PostMessageA(h, WM_COMMAND, static_cast<WPARAM>(nButton), 0);
            return true;
        };
    }

    InstallDir* m_pDir = nullptr;
    // Byte copy of g_aRoutes taken in SetUp.
    std::vector<char> m_routes;
    // Index of the next free entry for AddRoute.
    int m_nRoutes = 0;
    HWND m_hOwner = nullptr;
};

// Inside this namespace the name hides kdtest's Text, so the call must be qualified to reach the
// version that takes a window.
std::string Text(int id) { return kdtest::Text(Item(id)); }

} // namespace

// ---- steps without a window ----

TEST(DlxSteps, MinuteSteps)
{
    // The scale runs Now, 09:30 to 15:59, Close. Its ends hold: Close stepped up stays Close and
    // Now stepped down stays Now. Minutes carry into the hour, as in 10:59 to 11:00. Trailing
    // blanks are ignored, while an empty or unreadable text becomes Now in either direction.
    struct Case {
        const char* from;
        bool up;
        const char* to;
    } cases[] = {
        {"15:58", true, "15:59"}, {"15:59", true, "Close"}, {"Close", true, "Close"}, {"Close", false, "15:59"},
        {"Now", true, "09:30"},   {"09:30", false, "Now"},  {"Now", false, "Now"},    {"10:59", true, "11:00"},
        {"11:00", false, "10:59"}, {"09:31", false, "09:30"}, {"abc", true, "Now"},   {"abc", false, "Now"},
        {"Now  ", true, "09:30"}, {"", true, "Now"},
    };
    for (const Case& c : cases) {
        // The step functions change the text in place, so every case works on a writable copy of
        // its literal.
        char sz[16];
        snprintf(sz, sizeof sz, "%s", c.from);
        if (c.up) DlxStepTimeUp(sz); else DlxStepTimeDown(sz);
        EXPECT_STREQ(sz, c.to) << c.from << (c.up ? " up" : " down");
    }
}

TEST(DlxSteps, PrecisionBelowAndAboveTheLimit)
{
    // "PREC 4 1.00 2" allows 4 decimals below 1.00 and 2 above it. Digits are cut, not rounded:
    // 0.123456 becomes 0.1234, where rounding would give 0.1235. A value equal to the limit is
    // left alone, as are values without decimals, a first count of 0 and a keyword that is not
    // exactly PREC.
    struct Case {
        const char* misc;
        const char* from;
        const char* to;
    } cases[] = {
        {"PREC 4 1.00 2", "0.1234", "0.1234"}, {"PREC 4 1.00 2", "12.345", "12.34"},
        {"PREC 4 1.00 2", "0.123456", "0.1234"}, {"PREC 4 1.00 2", "1.00000", "1.00000"},
        {"PREC 4 1.00 2", "12", "12"},           {"PREC 0 1.00 2", "12.345", "12.345"},
        {"XPREC 4 1.00 2", "12.345", "12.345"},  {"PREC 2 5 1", "7.25", "7.2"},
    };
    for (const Case& c : cases) {
        tdDlxItemRec rec;
        // Only szMisc carries anything; the trimming takes its limits from that text and is called
        // here without a window.
        memset(&rec, 0, sizeof rec);
        snprintf(rec.szMisc, sizeof rec.szMisc, "%s", c.misc);
        char sz[32];
        snprintf(sz, sizeof sz, "%s", c.from);
        DlxTrimPrecision(nullptr, &rec, sz);
        EXPECT_STREQ(sz, c.to) << c.misc << " " << c.from;
    }
}

TEST(DlxSteps, FreeIncrementSteps)
{
    tdAlgoOrderRec r;
    memset(&r, 0, sizeof r);
    // DlxStepByIncrement takes the symbol from the record in this global, not from an argument. It
    // points at a local here, so it must be cleared before the function ends.
    g_AlgoView.pRecord = &r;
    // The decimals shown are the value's own, else the step's, else 2. So 2.5 plus 0.001 is
    // printed with one decimal and reads 2.5 again, 5 plus 0.5 gives 5.5, and 5 plus 1 gives 6.00.
    // Going down, 0.03 minus 0.05 is held at 0.00. Without a step the value is just rewritten with
    // 2 decimals, 1.256 to 1.26.
    struct Case {
        const char* symbol;
        const char* misc;
        const char* from;
        bool up;
        const char* to;
    } cases[] = {
        {"", "INCRF 0.05", "1.25", true, "1.25"},          // no symbol: nothing happens
        {"ZZZQ", "INCRF 0.05", "1.25", true, "1.30"},
        {"ZZZQ", "INCRF 0.05", "1.25", false, "1.20"},
        {"ZZZQ", "INCRF 0.05", "0.03", false, "0.00"},     // never below 0
        {"ZZZQ", "INCRF 0.5", "5", true, "5.5"},           // the step's decimals
        {"ZZZQ", "INCRF 1", "5", true, "6.00"},            // neither has decimals: 2
        {"ZZZQ", "INCRF 0.001", "2.5", true, "2.5"},       // the value's decimals
        {"ZZZQ", "INCRF", "1.256", true, "1.26"},          // no step: 2 decimals
        {"ZZZQ", "INCRF 0.05 DEFLAST", "", true, ""},      // not in the quote table: no start value
    };
    for (const Case& c : cases) {
        snprintf(r.szSymbol, sizeof r.szSymbol, "%s", c.symbol);
        char sz[32];
        snprintf(sz, sizeof sz, "%s", c.from);
        DlxStepByIncrement(sz, c.misc, c.up);
        EXPECT_STREQ(sz, c.to) << c.misc << " " << c.from << (c.up ? " up" : " down");
    }
    // Removes the pointer to r before r goes out of scope.
    g_AlgoView.pRecord = nullptr;
}

// ---- the dialog ----

// Initial values: the order line, checks, lists, disabling, the shares, the price line.
TEST_F(AlgoDlgTest, InitialValuesFromTheLayout)
{
    // 1026 asks to be checked like 1003 but is expected to stay clear. DISABLE 42 writes 42 and
    // greys the edit; with MID in its MISC key, 1006 gets its 7 but stays enabled.
    Layout("ALGO", Region(1, "R1") +
                       Control(1001, "C1001", 0, "<INIT>ORDER INFO\n", "5,5,250,10") +
                       Control(1002, "C1002", 0, "<INIT>PRICE INFO") +
                       Control(1003, "CHK", 6, "<INIT>1") +
                       Control(1026, "NEVER", 6, "<INIT>1") +
                       Control(1013, "STRATEGY", 8, "<MISC>VWAP,TWAP,EXTENDED,DMA<INDEX>1,5,9,7<INIT>TWAP", "10,40,60,80") +
                       Control(1005, "OFF", 1, "<INIT>DISABLE 42") +
                       Control(1006, "MIDOK", 1, "<MISC>MID<INIT>DISABLE 7") +
                       Control(1078, "QTY", 1, "<INIT>500"));
    // With 0 shares in the order, the layout's 500 stands in 1078. An order for 300 shares
    // overrides it.
    struct Case {
        int nShares;
        const char* shares;
    } cases[] = {{0, "500"}, {300, "300"}};
    for (const Case& c : cases) {
        tdAlgoOrderRec r = Order("ALGO", c.nShares);
        std::vector<std::string> seen;
        ModalScript s;
        s.Add(OnDialog([&](HWND h) {
            seen.push_back(kdtest::Text(h));
            seen.push_back(Text(1001));
            seen.push_back(Text(1002));
            seen.push_back(Checked(Item(1003)) ? "checked" : "clear");
            seen.push_back(Checked(Item(1026)) ? "checked" : "clear");
            HWND hList = Item(1013);
            // Four names go in, but EXTENDED is left out for this order, so the list holds 3. TWAP
            // is selected at index 1, and DMA moves up to index 2 with its own INDEX value: hence
            // "3 1 7", where 9 would mean that names and values had slipped apart.
            int n = (int)SendMessageA(hList, CB_GETCOUNT, 0, 0);
            int sel = (int)SendMessageA(hList, CB_GETCURSEL, 0, 0);
            seen.push_back(std::to_string(n) + " " + std::to_string(sel) + " " +
                           std::to_string((int)SendMessageA(hList, CB_GETITEMDATA, 2, 0)));
            seen.push_back(std::string(Enabled(Item(1005)) ? "on" : "off") + " " + Text(1005));
            seen.push_back(std::string(Enabled(Item(1006)) ? "on" : "off") + " " + Text(1006));
            seen.push_back(Text(1078));
            PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
        }));
        // The call returns only after the modal loop has ended, so seen is complete at this point.
        // The result is 2, the value of IDCANCEL.
        EXPECT_EQ(CheckAlgoDlxFile(m_hOwner, 20, &r, "", 0), 2);
        ASSERT_FALSE(s.GaveUp());
        // The same line is expected twice, as the window title and in the ORDER INFO control. The
        // price 10.5 is shown with two decimals.
        std::string line = std::string("ALGO Order Info [BUY ") + std::to_string(c.nShares) + " IBM LMT 10.50]";
        std::vector<std::string> want = {line, line, "Price: 10.50", "checked", "clear",
                                         "3 1 7", "off 42", "on 7", c.shares};
        EXPECT_EQ(seen, want) << c.nShares;
    }
}

// Action scripts: TRUE and FALSE sections of a check box, list sections by index (INDEX1 is found
// inside INDEX10 when that label comes first), the commands that set texts and states.
TEST_F(AlgoDlgTest, ActionScripts)
{
    // Each command is a letter followed by a control id, with a quoted argument where it needs
    // one. E and D enable and disable, V and H show and hide, T sets a text, C a check state, S a
    // list selection, P a trackbar position, and G copies the text of another control.
    Layout("ALGO", Region(1, "R1") +
                       Control(1019, "SWITCH", 6, "<ACT>TRUE E1020 H1021 FALSE H1020 V1021") +
                       Control(1020, "A", 1, "<INIT>a") + Control(1021, "B", 1, "<INIT>b") +
                       Control(1030, "LIST", 8,
                               "<MISC>zero,one,two,three,four,five,six,seven,eight,nine,ten"
                               "<ACT>INDEX10 T1031 \"ten words\" INDEX1 T1031 \"one\" "
                               "INDEX2 C1032 \"1\" B1020 R1033 P1034 \"7\" INDEX3 S1035 \"2\" A1019 D1020 G1031 \"1021\"",
                               "10,60,60,80") +
                       Control(1031, "OUT", 1) + Control(1032, "CHK", 6) + Control(1033, "COPY", 1) +
                       Control(1034, "BAR", 10, "<INIT>0 10 3") +
                       Control(1035, "LIST2", 8, "<MISC>x,y,z", "10,80,60,80"));
    tdAlgoOrderRec r = Order("ALGO");
    std::vector<std::string> seen;
    // Records the visibility of both edits. For 1020 the enabled state is noted as well, because
    // hiding it with H also disables it.
    auto state = [&](const char* what) {
        seen.push_back(std::string(what) + ": 1020 " + (Visible(Item(1020)) ? "shown" : "hidden") +
                       (Enabled(Item(1020)) ? " on" : " off") + ", 1021 " + (Visible(Item(1021)) ? "shown" : "hidden"));
    };
    // CB_SETCURSEL does not notify the parent, so the CBN_SELCHANGE of a user's choice is sent by
    // hand. Without it the list's script would not run.
    auto select = [](int n) {
        SendMessageA(Item(1030), CB_SETCURSEL, (WPARAM)n, 0);
        SendMessageA(Dlg(), WM_COMMAND, MAKEWPARAM(1030, CBN_SELCHANGE), (LPARAM)Item(1030));
    };
    ModalScript s;
    // Each click stands in a step before the one that reads its effect. The first click checks the
    // box and runs the TRUE section, the second clears it and runs FALSE.
    s.Add(OnDialog([&](HWND) { Click(Item(1019)); }));
    s.Add(Then([&] { state("checked"); Click(Item(1019)); }));
    s.Add(Then([&] {
        state("clear");
        select(1);
        seen.push_back("index 1: " + Text(1031));
        select(10);
        seen.push_back("index 10: " + Text(1031));
        select(2);
        // Expected "checked [] [a] 7": B1020 empties 1020, R1033 puts the text it held, "a", into
        // 1033, and the bar moves from 3 to 7.
        seen.push_back(std::string("index 2: ") + (Checked(Item(1032)) ? "checked" : "clear") + " [" + Text(1020) +
                       "] [" + Text(1033) + "] " + std::to_string((int)SendMessageA(Item(1034), TBM_GETPOS, 0, 0)));
        // Fresh texts before the last selection, so that the "from b" found in 1031 can only have
        // come from 1021 by way of G1031, and not from an earlier step.
        SetWindowTextA(Item(1020), "back");
        SetWindowTextA(Item(1021), "from b");
        select(3);
        seen.push_back(std::string("index 3: ") + std::to_string((int)SendMessageA(Item(1035), CB_GETCURSEL, 0, 0)) +
                       (Enabled(Item(1020)) ? " on" : " off") + " [" + Text(1031) + "] " +
                       (Checked(Item(1019)) ? "checked" : "clear"));
    }));
    s.Add(CancelDialog());
    EXPECT_EQ(CheckAlgoDlxFile(m_hOwner, 20, &r, "", 0), 2);
    ASSERT_FALSE(s.GaveUp());
    // At index 3, A1019 runs the check box's script without changing its state. The box is clear,
    // so its FALSE section applies and 1020 ends up off.
    std::vector<std::string> want = {
        "checked: 1020 shown on, 1021 hidden", "clear: 1020 hidden off, 1021 shown", "index 1: ten words",
        "index 10: ten words", "index 2: checked [] [a] 7",
        // D1020 runs before the check box's own script: A commands are sent after the section.
        "index 3: 2 off [from b] clear"};
    EXPECT_EQ(seen, want);
}

// Up-down steps by MISC keyword, clicking the arrows.
TEST_F(AlgoDlgTest, UpDownSteps)
{
    // The INIT key of an up-down control names its edit, then the low and high limit; the MISC
    // keyword selects the way of stepping. 1107 has no such keyword of its own: there, SHOWQTY on
    // the edit decides.
    Layout("ALGO", Region(1, "R1") +
                       Control(1100, "T", 1, "<INIT>15:58") + Control(1101, "C1101", 11, "<MISC>TIME<INIT>1100 0 100", "80,10,10,14") +
                       Control(1102, "MQ", 1, "<INIT>150") + Control(1103, "C1103", 11, "<MISC>MINQTY<INIT>1102 0 100000", "80,30,10,14") +
                       Control(1104, "D", 1, "<INIT>0.99") + Control(1105, "C1105", 11, "<MISC>DELTA<INIT>1104 0 100", "80,50,10,14") +
                       Control(1106, "SQ", 1, "<MISC>SHOWQTY<INIT>0") + Control(1107, "C1107", 11, "<MISC>X<INIT>1106 0 100000", "80,70,10,14") +
                       Control(1108, "N", 1, "<INIT>2") + Control(1109, "C1109", 11, "<INIT>1108 0 3", "80,90,10,14"));
    // The 250 shares are the upper limit of the SHOWQTY edit, far below the 100000 given as the
    // control's range.
    tdAlgoOrderRec r = Order("ALGO", 250);
    // The steps of one control build on each other, so their order matters. MINQTY goes from 150
    // down to 100, stays there, then up to 200. DELTA stops at 1.00. SHOWQTY goes 0, 100, 200 and
    // then 250, not 300, because of the order's size. The plain one stops at its high limit 3.
    struct Step {
        int updown, buddy;
        bool up;
        const char* want;
    } steps[] = {
        {1101, 1100, true, "15:59"}, {1101, 1100, true, "Close"}, {1101, 1100, true, "Close"}, {1101, 1100, false, "15:59"},
        {1103, 1102, false, "100"},  {1103, 1102, false, "100"},  {1103, 1102, true, "200"},
        {1105, 1104, true, "1.00"},  {1105, 1104, true, "1.00"},  {1105, 1104, false, "0.99"},
        {1107, 1106, true, "100"},   {1107, 1106, true, "200"},   {1107, 1106, true, "250"},  {1107, 1106, true, "250"},
        {1109, 1108, true, "3"},     {1109, 1108, true, "3"},     {1109, 1108, false, "2"},
    };
    std::vector<std::string> seen, want;
    ModalScript s;
    // An empty step that just waits until the dialog is shown, before the first arrow is clicked.
    s.Add(OnDialog([](HWND) {}));
    for (const Step& st : steps) {
        want.push_back(std::to_string(st.buddy) + " " + st.want);
        // st is copied, since the loop variable is gone when the step runs. seen is taken by
        // reference and must live until the dialog has closed.
        s.Add(Then([&seen, st] {
            HWND h = Item(st.updown);
            RECT rc;
            GetClientRect(h, &rc);
            // Two pixels from the top hits the up arrow, three above the bottom edge the down
            // arrow.
            ClickAt(h, rc.right / 2, st.up ? 2 : rc.bottom - 3);
            seen.push_back(std::to_string(st.buddy) + " " + Text(st.buddy));
        }));
    }
    s.Add(CancelDialog());
    EXPECT_EQ(CheckAlgoDlxFile(m_hOwner, 20, &r, "", 0), 2);
    ASSERT_FALSE(s.GaveUp());
    EXPECT_EQ(seen, want);
}

TEST_F(AlgoDlgTest, TrackbarTicks)
{
    // T0 switches the ticks off and T4 keeps them. 1014 is given a valid range from 1 to 3 and yet
    // is expected to come up disabled.
    Layout("ALGO", Region(1, "R1") + Control(1200, "BAR", 10, "<INIT>0 10 5 T0", "10,10,100,20") +
                       Control(1201, "BAR2", 10, "<INIT>0 10 4 T4", "10,40,100,20") +
                       Control(1014, "BAR3", 10, "<INIT>1 3 2", "10,70,100,20"));
    tdAlgoOrderRec r = Order("ALGO");
    std::vector<std::string> seen;
    ModalScript s;
    s.Add(OnDialog([&](HWND h) {
        HWND b = Item(1200);
        // The position and the upper limit come from INIT "0 10 5", giving "5 10", and the style
        // bit tells whether ticks are drawn.
        seen.push_back(std::to_string((int)SendMessageA(b, TBM_GETPOS, 0, 0)) + " " +
                       std::to_string((int)SendMessageA(b, TBM_GETRANGEMAX, 0, 0)) +
                       ((GetWindowLongA(b, GWL_STYLE) & TBS_NOTICKS) ? " no ticks" : " ticks"));
        HWND b2 = Item(1201);
        // TBM_GETTIC takes a zero-based tick index and returns the position of that tick. Index 3
        // is expected at position 3.
        seen.push_back(std::to_string((int)SendMessageA(b2, TBM_GETTIC, 3, 0)) +
                       ((GetWindowLongA(b2, GWL_STYLE) & TBS_NOTICKS) ? " no ticks" : " ticks"));
        seen.push_back(Enabled(Item(1014)) ? "1014 on" : "1014 off");
        PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
    }));
    EXPECT_EQ(CheckAlgoDlxFile(m_hOwner, 20, &r, "", 0), 2);
    std::vector<std::string> want = {"5 10 no ticks", "3 ticks", "1014 off"};
    EXPECT_EQ(seen, want);
}

// Layouts that are missing, refused or empty: nothing opens and the trader is told.
TEST_F(AlgoDlgTest, MissingLayoutsAreReported)
{
    // One file has a control but no region, the other just a comment. Both exist on disk, so what
    // is tested is the refusal of their content.
    Layout("NOREG", "// no region here\n    CONTROL,1000,A,A,1,1,1,1,1,0,1,0,0,-,-,-,-,0\n");
    Layout("EMPTY", "// nothing at all\n");
    // Files that exist but cannot be used leave a log line as well as the box. No log line is
    // required for a route without a file, nor for names with a path or a drive in them. Type 6
    // reports under its own caption and wording.
    struct Case {
        const char* route;
        int type;
        const char* box;
        const char* log;
    } cases[] = {
        {"NONE", 20, "Missing DLX File|Please contact support.", ""},
        {"NONE", 6, "VASKF|Missing VASKF dlx file. Please contact support.", ""},
        {"NOREG", 20, "Missing DLX File|Please contact support.", "Unable to Load DLX : downloads\\NOREG"},
        {"EMPTY", 20, "Missing DLX File|Please contact support.", "Unable to Load DLX : downloads\\EMPTY"},
        {"..\\x", 20, "Missing DLX File|Please contact support.", ""},
        {"a:b", 20, "Missing DLX File|Please contact support.", ""},
    };
    for (const Case& c : cases) {
        s_log.clear();
        tdAlgoOrderRec r = Order(c.route);
        ModalScript s;
        const char* pszCaption = c.type == 6 ? "VASKF" : "Missing DLX File";
        // The step is queued before the call, because the box blocks the call until it is
        // answered.
        s.Add(Answer(&s, pszCaption, IDOK));
        // The result 0 differs from 1 for OK and 2 for Cancel: no dialog was opened.
        EXPECT_EQ(CheckAlgoDlxFile(m_hOwner, c.type, &r, "", 0), 0) << c.route;
        ASSERT_FALSE(s.GaveUp()) << c.route;
        EXPECT_EQ(s.Notes, std::vector<std::string>{c.box}) << c.route;
        // An empty expectation means that the log is not checked, not that it has to be empty.
        if (*c.log) {
            EXPECT_TRUE(Logged(c.log)) << c.route;
        }
    }
}

// The strategy of a new order must be a route entry of its own with flag 0x02; the layout name
// "<route>_<strategy>" (blanks removed) must be a bare file name.
TEST_F(AlgoDlgTest, StrategyRoutes)
{
    // The second entry has a layout file but lacks the flag, so the refusal of S2 comes from the
    // flag. The third has the flag, but its name would lead out of "downloads\".
    AddRoute("ALGO", "S1", 0x02);
    AddRoute("ALGO", "S2", 0x00);
    AddRoute("ALGO", "..\\up", 0x02);
    AddRoute("ALGO", "S 3", 0x02);
    Layout("ALGO_S3", Region(1, "R1") + Control(1000, "X", 1));
    Layout("ALGO_S2", Region(1, "R1") + Control(1000, "X", 1));
    // "S 3" loses its blank and opens "ALGO_S3". S2 is refused with -1 for a new order, while the
    // same text opens its layout when an order is edited.
    struct Case {
        const char* text;
        int kind;
        int want;
    } cases[] = {
        {"Nope", ALGO_KIND_NEW, -1},  {"S2", ALGO_KIND_NEW, -1}, {"..\\up", ALGO_KIND_NEW, -1},
        {"S 3", ALGO_KIND_NEW, 2},    {"S2", ALGO_KIND_EDIT, 2}, // an existing order's strategy is not checked
    };
    for (const Case& c : cases) {
        tdAlgoOrderRec r = Order("ALGO");
        ModalScript s;
        // A Cancel step is added only where a dialog is expected. In the other cases the call has
        // to return by itself, and an opened dialog would show up as a script that gave up.
        if (c.want == 2) s.Add(CancelDialog());
        EXPECT_EQ(ShowAlgoStrategyDlg(m_hOwner, 20, &r, "", c.kind, c.text, nullptr, nullptr), c.want) << c.text;
        EXPECT_FALSE(s.GaveUp()) << c.text;
    }
}

// A view-only opening shows Close instead of OK and Cancel; types 9 to 13 disable every field.
TEST_F(AlgoDlgTest, ViewOnly)
{
    Layout("ALGO", Region(1, "R1") + Control(1000, "X", 1) + Control(1050, "Y", 1));
    // Type 20 keeps the field enabled even in a view-only opening, so the disabling depends on the
    // type and not on the kind alone.
    struct Case {
        int type;
        const char* want;
    } cases[] = {{20, "Close hidden 1050 on"}, {9, "Close hidden 1050 off"}, {12, "Close hidden 1050 off"}};
    for (const Case& c : cases) {
        tdAlgoOrderRec r = Order("ALGO");
        std::string seen;
        ModalScript s;
        s.Add(OnDialog([&](HWND h) {
            seen = Text(IDCANCEL) + (Visible(Item(IDOK)) ? " shown" : " hidden") + " 1050 " +
                   (Enabled(Item(1050)) ? "on" : "off");
            PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
        }));
        EXPECT_EQ(ShowAlgoStrategyDlg(m_hOwner, c.type, &r, "", ALGO_KIND_VIEW, nullptr, nullptr, nullptr), 2);
        EXPECT_EQ(seen, c.want) << c.type;
    }
}

// The right mouse button: no menu for types 10 to 12; the route default, the strategy default of
// a selected entry above the first, the hot key's default in hot-key setup.
TEST_F(AlgoDlgTest, ContextMenus)
{
    // The two layouts differ in the selected entry. TWAP is at index 1 and gets a strategy item in
    // the menu; VWAP is at index 0, and the menu then offers the route default alone.
    Layout("ALGO", Region(1, "R1") + Control(1013, "STRATEGY", 8, "<MISC>VWAP,TWAP<INIT>TWAP", "10,40,60,80"));
    Layout("VASK", Region(1, "R1") + Control(1013, "STRATEGY", 8, "<MISC>VWAP,TWAP<INIT>VWAP", "10,40,60,80"));
    struct Case {
        int type;
        const char* route;
        int side;
        const char* want;
    } cases[] = {
        {11, "ALGO", 1, "no menu"},
        {10, "ALGO", 1, "no menu"},
        {20, "ALGO", 1, "Save As Route Default|Save As [ TWAP ] Default"},
        {0, "VASK", 1, "Save As Route Default"},
        {0, "VASK", 'H', "Save As Default (Hot Key)"},
    };
    for (const Case& c : cases) {
        tdAlgoOrderRec r = Order(c.route, 100, c.side);
        std::string seen = "no menu";
        ModalScript s;
        s.Add(OnDialog([](HWND h) {
            RECT rc;
            GetWindowRect(h, &rc);
            // The position of WM_CONTEXTMENU is in screen coordinates, so it is derived from the
            // window rectangle. It is posted because the menu runs a loop of its own, which would
            // hold up this step until the menu closed.
            PostMessageA(h, WM_CONTEXTMENU, (WPARAM)h, MAKELPARAM(rc.left + 20, rc.top + 40));
        }));
        // The posted right click has run before this step's timer: a menu would be up now.
        s.Add([&] {
            // "#32768" is the window class of popup menus, and such a window has no caption to
            // search for.
            HWND hMenu = FindThreadWindow("#32768", nullptr);
            if (hMenu && IsWindowVisible(hMenu)) {
                // A popup menu window answers MN_GETHMENU with its menu handle, through which the
                // items can be read while the menu is up.
                HMENU m = (HMENU)SendMessageA(hMenu, MN_GETHMENU, 0, 0);
                seen.clear();
                for (int i = 0; i < GetMenuItemCount(m); ++i) {
                    char sz[64] = "";
                    GetMenuStringA(m, (UINT)i, sz, sizeof sz, MF_BYPOSITION);
                    seen += (i ? "|" : "") + std::string(sz);
                }
                // Ends the menu's own message loop, so that the dialog can take the Cancel of the
                // next step.
                EndMenu();
            }
            // Done in either case. If no menu has come up, seen keeps its initial "no menu".
            return true;
        });
        s.Add(CancelDialog());
        EXPECT_EQ(ShowAlgoStrategyDlg(m_hOwner, c.type, &r, "", 0, nullptr, nullptr, nullptr), 2) << c.type;
        EXPECT_FALSE(s.GaveUp());
        EXPECT_EQ(seen, c.want) << c.type << " " << c.side;
    }
}

// The one window that BatchViewType reports as a batch window; the batch tests set it to the
// fixture's owner.
HWND s_hBatchWindow;
// Answers 201 for that window and -1 for others. The test for null matters while s_hBatchWindow is
// unset, since two null handles would otherwise compare equal.
int BatchViewType(HWND h) { return h && h == s_hBatchWindow ? 201 : -1; }

// A batch load from a batch window confirms itself; values it cannot take keep the dialog open
// and Cancel asks what to do with the order: Cancel resumes, Yes drops the order's parameters.
TEST_F(AlgoDlgTest, BatchLoadCancelAsks)
{
    // A required field, which the empty value in "QTY=|" does not fill, so the automatic
    // confirmation fails and the dialog stays.
    Layout("ALGO", Region(1, "R1") + Control(1000, "QTY", 1, "<MISC>REQ"));
    s_hBatchWindow = m_hOwner;
    g_Host.pfnViewTypeOf = BatchViewType;
    tdAlgoOrderRec r = Order("ALGO");
    // Without a text the batch window's order opens nothing.
    EXPECT_EQ(ShowAlgoStrategyDlg(m_hOwner, 20, &r, "", ALGO_KIND_BATCH, nullptr, nullptr, nullptr), -1);
    // With a text present the same call opens the dialog, where it returned -1 just before.
    r.pszAlgoText = "QTY=|";
    ModalScript s;
    // Invalid values: the box of the failed check, if the check reports one, is dismissed.
    s.Add([&s] {
        // After dismissing a box the step returns false and is tried again, so the state is noted
        // only when no such box is up and the dialog is visible.
        if (HWND h = Box("Data Error")) {
            PostMessageA(h, WM_COMMAND, IDOK, 0);
            return false;
        }
        if (!Dlg()) return false;
        HWND hAll = Item(IDC_ALGO_APPLY_ALL);
        s.Notes.push_back(std::string(Visible(hAll) ? "shown" : "hidden") + (Enabled(hAll) ? " on" : " off"));
        return true;
    });
    s.Add(CancelDialog());
    // Cancel in the question resumes the editing. The next step proves it by finding the dialog
    // still open, and only the second question, answered with Yes, lets it close.
    s.Add(Answer(&s, "Error Detected:", IDCANCEL));
    s.Add(Then([&] { s.Notes.push_back(Dlg() ? "still open" : "closed"); }));
    s.Add(CancelDialog());
    s.Add(Answer(&s, "Error Detected:", IDYES));
    EXPECT_EQ(ShowAlgoStrategyDlg(m_hOwner, 20, &r, "", ALGO_KIND_BATCH, nullptr, nullptr, nullptr), 2);
    ASSERT_FALSE(s.GaveUp());
    const std::string question =
        "Error Detected:|YES - delete ALGO parameters for this order only and continue\n"
        "NO - stop loading this order and all subsequent orders\n"
        "CANCEL - resume correcting ALGO parameters for this order";
    std::vector<std::string> want = {"shown off", question, "still open", question};
    EXPECT_EQ(s.Notes, want);
    // Yes clears the pointer in the record, and the answer stays in g_AlgoView.nBatchAnswer, where
    // it can still be read after the dialog has closed.
    EXPECT_EQ(r.pszAlgoText, nullptr);
    EXPECT_EQ(g_AlgoView.nBatchAnswer, IDYES);
    g_Host.pfnViewTypeOf = nullptr;
}

// The layout's WINDOW size, grown by a line per leg: 3 legs of a facilitation order.
TEST_F(AlgoDlgTest, WindowSizeGrowsByTheLegs)
{
    // The WINDOW size applies to the whole window, frame included: the result is compared with
    // GetWindowRect and not with the client area.
    Layout("ISEF", Window(400, 300) + Region(1, "R1") + Control(1000, "X", 1));
    tdAlgoComplexOrder legs;
    memset(&legs, 0, sizeof legs);
    legs.nLegs = 3;
    struct Case {
        const tdAlgoComplexOrder* pLegs;
        int nLegs;
    } cases[] = {{nullptr, 0}, {&legs, 3}};
    for (const Case& c : cases) {
        tdAlgoOrderRec r = Order("ISEF");
        RECT rc = {};
        int nTextHeight = 0;
        ModalScript s;
        s.Add(OnDialog([&](HWND h) {
            GetWindowRect(h, &rc);
            // The height of a text line is measured for the open dialog, so it is copied out here
            // along with the rectangle and used after the call.
            nTextHeight = g_nDlxTextHeight;
            PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
        }));
        EXPECT_EQ(ShowAlgoStrategyDlg(m_hOwner, 9, &r, "", 0, nullptr, c.pLegs, nullptr), 2);
        EXPECT_EQ(rc.right - rc.left, 400);
        EXPECT_EQ(rc.bottom - rc.top, 300 + c.nLegs * nTextHeight) << c.nLegs;
        // The formula holds for any font. The literal is checked only for a text height of 16,
        // where 300 + 3 * 16 = 348.
        if (nTextHeight == 16 && c.nLegs == 3) {
            EXPECT_EQ(rc.bottom - rc.top, 348);
        }
    }
}

// "Configure" of a VASK hot key: the dialog in hot-key setup without an order.
TEST_F(AlgoDlgTest, HotKeySetupWithoutAnOrder)
{
    // The ORDER INFO control has no order to describe here, so it is expected to repeat the setup
    // caption.
    Layout("VASK", Region(1, "R1") + Control(1000, "X", 1) + Control(1001, "C1001", 0, "<INIT>ORDER INFO", "5,30,200,10"));
    std::vector<std::string> seen;
    ModalScript s;
    s.Add(OnDialog([&](HWND h) {
        seen.push_back(kdtest::Text(h));
        seen.push_back(Text(1001));
        seen.push_back(g_AlgoDlg.bHotKeySetup ? "setup" : "order");
        seen.push_back(g_AlgoDlg.szHotKeySection);
        PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
    }));
    // The record pointer is null, so hot-key setup must not depend on an order. The key name is
    // expected to be kept as the section name.
    EXPECT_EQ(CheckAlgoDlxFile(m_hOwner, ALGO_TYPE_VASK, nullptr, "CTL-F1", 0), 2);
    std::vector<std::string> want = {"VASK Order Info Setup (Hot Key)", "VASK Order Info Setup (Hot Key)", "setup", "CTL-F1"};
    EXPECT_EQ(seen, want);
}

// A "DeltaAdjusted" sub-route: type 11 from the layout "<route>_DeltaAdjusted", with the
// option's delta in the DELTA edit and OK reading "Send".
TEST_F(AlgoDlgTest, DeltaAdjustedSubRoute)
{
    AddRoute("OPTA", "DeltaAdjusted", 0x02);
    Layout("OPTA_DeltaAdjusted", Region(1, "R1") + Control(1000, "DELTA", 1, "<MISC>DELTA") +
                                     Control(1001, "C1001", 0, "<INIT>ORDER INFO", "5,30,200,10"));
    // The type is taken from the layout name, so the caller can find it before opening anything.
    EXPECT_EQ(GetAlgoType("OPTA_DeltaAdjusted"), ALGO_TYPE_DELTA_ADJUSTED);
    tdAlgoOrderRec r = Order("OPTA", 2);
    // A put's delta is negative. The edit shows it without the sign, 0.45.
    tdAlgoDeltaData delta = {"ACC1", -0.45};
    std::vector<std::string> seen;
    ModalScript s;
    s.Add(OnDialog([&](HWND h) {
        seen.push_back(kdtest::Text(h));
        seen.push_back(Text(IDOK));
        seen.push_back(Text(1000));
        seen.push_back(Text(1001));
        PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
    }));
    EXPECT_EQ(ShowAlgoStrategyDlg(m_hOwner, ALGO_TYPE_DELTA_ADJUSTED, &r, "", 0, "DeltaAdjusted", nullptr, &delta), 2);
    std::vector<std::string> want = {"Delta Adjusted Order - No Equity Hedging", "Send", "0.45", "Order Info: Buy to Open 2 IBM"};
    EXPECT_EQ(seen, want);
    // The layout is remembered with its folder but without the ".dlx" extension.
    EXPECT_STREQ(g_AlgoDlg.szLayout, "downloads\\OPTA_DeltaAdjusted");
    // An option symbol of the feed is described: underlying, expiration, strike, call or put.
    char szOption[20] = "IBMAX";
    int nOption = SubscribeSymbol(szOption);
    ASSERT_TRUE(IsSymbolIndex(nOption));
    // QExt is shared with the rest of the process, so the old product type is kept and written
    // back after the second opening.
    const int nSavedKind = QExt[nOption].eProductType;
    QExt[nOption].eProductType = PRODUCTTYPE_OPTION;
    // Supplies fixed facts in place of a real option: 20270115 is shown as "Jan 15, 2027", the
    // strike 150 as "$150" and 'C' as "Call". The root IBM replaces the option symbol IBMAX in the
    // line.
    SetConfirmOptionFactsSource([](int, ConfirmOptionFacts* p) {
        snprintf(p->szRoot, sizeof p->szRoot, "IBM");
        p->nExpiration = 20270115;
        p->dStrike = 150;
        p->cPutCall = 'C';
        return true;
    });
    snprintf(r.szSymbol, sizeof r.szSymbol, "IBMAX");
    // Large enough to show the grouping of thousands: 1200 reads "1,200".
    r.nShares = 1200;
    seen.clear();
    ModalScript s2;
    s2.Add(OnDialog([&](HWND) {
        seen.push_back(Text(1001));
        PostMessageA(Dlg(), WM_COMMAND, IDCANCEL, 0);
    }));
    EXPECT_EQ(ShowAlgoStrategyDlg(m_hOwner, ALGO_TYPE_DELTA_ADJUSTED, &r, "", 0, "DeltaAdjusted", nullptr, &delta), 2);
    // Removed before the comparison, so that a later test does not get these facts for its own
    // symbols.
    SetConfirmOptionFactsSource(nullptr);
    QExt[nOption].eProductType = nSavedKind;
    EXPECT_EQ(seen, (std::vector<std::string>{"Order Info: Buy to Open 1,200 IBM Jan 15, 2027 $150 Call"}));
}

// The preferred desk's contra list: filled from "ValidBrokerContras.txt"; its button adds the
// typed contra (the file rewritten) or removes an entry.
TEST_F(AlgoDlgTest, PreferredDeskContraList)
{
    // The button's INIT key names the list it works on.
    Layout("HOUSE", Region(1, "R1") + Control(1040, "CONTRA", 7, "", "10,10,80,60") +
                        Control(1050, "ADD", 3, "<INIT>1040", "100,10,40,14", "Add"));
    // The blank line must not become an entry, so the list reads "A,B,C".
    m_pDir->Write("ValidBrokerContras.txt", "A\nB\n\nC\n");
    tdAlgoOrderRec r = Order("HOUSE");
    std::vector<std::string> seen;
    auto entries = [] {
        std::string s;
        HWND h = Item(1040);
        int n = (int)SendMessageA(h, CB_GETCOUNT, 0, 0);
        for (int i = 0; i < n; ++i) {
            // CB_GETLBTEXT takes no buffer size, so the entries of this test have to stay shorter
            // than 64 characters.
            char sz[64] = "";
            SendMessageA(h, CB_GETLBTEXT, (WPARAM)i, (LPARAM)sz);
            s += (i ? "," : "") + std::string(sz);
        }
        return s;
    };
    ModalScript s;
    s.Add(OnDialog([&](HWND) {
        seen.push_back(entries());
        // D is not in the list: the button puts it in front and empties the edit, "D,A,B,C []". B
        // is in the list, so the same button then takes it out, "D,A,C".
        SetWindowTextA(Item(1040), "D");
        Click(Item(1050));
    }));
    s.Add(Then([&] {
        seen.push_back(entries() + " [" + Text(1040) + "]");
        SetWindowTextA(Item(1040), "B");
        Click(Item(1050));
    }));
    s.Add(Then([&] { seen.push_back(entries()); }));
    s.Add(CancelDialog());
    EXPECT_EQ(ShowAlgoStrategyDlg(m_hOwner, ALGO_TYPE_PREFERRED_DESK, &r, "", 0, "ACC9", nullptr, nullptr), 2);
    ASSERT_FALSE(s.GaveUp());
    std::vector<std::string> want = {"A,B,C", "D,A,B,C []", "D,A,C"};
    EXPECT_EQ(seen, want);
    // The file is as the adding of D left it. Removing B changes the list on the screen but not
    // the file, which still names B.
    EXPECT_EQ(m_pDir->Read("ValidBrokerContras.txt"), "D\nA\nB\nC\n");
    // The temporary name must not be left behind once the file has been rewritten.
    EXPECT_FALSE(m_pDir->Exists("ValidBrokerContras.txt.tmp"));
}

// ---- OK: the parameter text lands in the order ----

std::string OrderLayout()
{
    // The fields of the parameter text follow the order of these lines: PARTRATE, ANON, STRATEGY.
    return Region(1, "R1") + Control(1100, "PARTRATE", 1, kOrderKeys[0]) + Control(1101, "ANON", 6, kOrderKeys[1]) +
           Control(1013, "STRATEGY", 8, kOrderKeys[2], "10,40,60,80");
}

TEST_F(AlgoDlgTest, OkLeavesTheTextInTheOrder)
{
    Layout("ALGO", OrderLayout());
    // TWAP is the second name in the list, so its INDEX value 5 goes into the text while the name
    // itself goes into szStrategy. After Cancel both stay as Order() left them.
    struct Case {
        bool ok;
        int result;
        const char* text;
        const char* label;
    } cases[] = {{true, 1, "PARTRATE=15|ANON=1|STRATEGY=5|", "TWAP"}, {false, 2, nullptr, ""}};
    for (const Case& c : cases) {
        tdAlgoOrderRec r = Order("ALGO");
        ModalScript s;
        s.Add(OnDialog([&](HWND h) {
            SetWindowTextA(Item(1100), "15");
            PostMessageA(h, WM_COMMAND, c.ok ? IDOK : IDCANCEL, 0);
        }));
        EXPECT_EQ(CheckAlgoDlxFile(m_hOwner, 20, &r, "", 0), c.result);
        ASSERT_FALSE(s.GaveUp());
        if (c.text) {
            ASSERT_NE(r.pszAlgoText, nullptr);
            EXPECT_STREQ(r.pszAlgoText, c.text);
        } else {
            EXPECT_EQ(r.pszAlgoText, nullptr);
        }
        EXPECT_STREQ(r.szStrategy, c.label);
    }
}

// Invalid values keep the dialog open with the check's message; so does a text the record store
// refuses: the trader is told, the failure logged, and the order never leaves without its text.
TEST_F(AlgoDlgTest, AFailedBuildKeepsTheDialogOpen)
{
    Layout("ALGO", OrderLayout());
    tdAlgoOrderRec r = Order("ALGO");
    // The real store function is kept before the script runs, since StoreRefusingStrings forwards
    // to it.
    s_pfnStoreCmd = g_pfnKdfCmd;
    ModalScript s;
    s.Add(OnDialog([](HWND h) {
        // 101 is outside the range of a PERCENT field, so the first OK fails in the check and the
        // store is not yet involved.
        SetWindowTextA(Item(1100), "101");
        PostMessageA(h, WM_COMMAND, IDOK, 0);
    }));
    s.Add(Answer(&s, "Data Error", IDOK));
    s.Add(Then([] {
        SetWindowTextA(Item(1100), "15");
        // Swapped in just before the second OK. The value 15 is valid now, so this time the
        // failure comes from storing the text.
        g_pfnKdfCmd = StoreRefusingStrings;
        PostMessageA(Dlg(), WM_COMMAND, IDOK, 0);
    }));
    s.Add(Answer(&s, "Error", IDOK));
    s.Add(Then([&] {
        // Noted while the dialog is still open after the failed save: the record must not have got
        // a text. The real function is then put back, and the third OK succeeds.
        s.Notes.push_back(r.pszAlgoText ? "text" : "no text");
        g_pfnKdfCmd = s_pfnStoreCmd;
        PostMessageA(Dlg(), WM_COMMAND, IDOK, 0);
    }));
    int nCode = CheckAlgoDlxFile(m_hOwner, 20, &r, "", 0);
    // Put back a second time, in case the script gave up before its last step; the function
    // pointer is global and would fail the tests that follow.
    g_pfnKdfCmd = s_pfnStoreCmd;
    EXPECT_EQ(nCode, 1);
    ASSERT_FALSE(s.GaveUp());
    ASSERT_EQ(s.Notes.size(), 3u);
    // rfind with position 0 tests for a prefix, so further details after this sentence are
    // allowed.
    EXPECT_EQ(s.Notes[0].rfind("Data Error|Invalid Value Entered into Edit Box.", 0), 0u) << s.Notes[0];
    EXPECT_EQ(s.Notes[1], "Error|Unable to Place Trade.  Contact the Support Desk ");
    EXPECT_EQ(s.Notes[2], "no text");
    EXPECT_TRUE(Logged("Kdf.AddString failed to add IDF_P_ALGO_DATA"));
    ASSERT_NE(r.pszAlgoText, nullptr);
    EXPECT_STREQ(r.pszAlgoText, "PARTRATE=15|ANON=1|STRATEGY=5|");
}

// A batch load from a batch window with valid saved values confirms itself.
TEST_F(AlgoDlgTest, BatchLoadWithValidValuesConfirmsItself)
{
    Layout("ALGO", OrderLayout());
    s_hBatchWindow = m_hOwner;
    g_Host.pfnViewTypeOf = BatchViewType;
    tdAlgoOrderRec r = Order("ALGO");
    // Each saved value differs from the layout's on purpose. The result has ANON=1 and STRATEGY=5
    // from the INIT keys, and no PARTRATE, because that edit has no initial value and empty fields
    // are left out.
    r.pszAlgoText = "PARTRATE=20|ANON=0|STRATEGY=1|";
    ModalScript s;   // gives up (closing the dialog) should it stay open
    EXPECT_EQ(ShowAlgoStrategyDlg(m_hOwner, 20, &r, "", ALGO_KIND_BATCH, nullptr, nullptr, nullptr), 1);
    EXPECT_FALSE(s.GaveUp());
    ASSERT_NE(r.pszAlgoText, nullptr);
    // The batch window's own text is not put back: the layout's values are sent.
    EXPECT_STREQ(r.pszAlgoText, "ANON=1|STRATEGY=5|");
}

// The order of a "DeltaAdjusted" sub-route carries the text of its layout.
TEST_F(AlgoDlgTest, DeltaAdjustedOrderCarriesItsText)
{
    AddRoute("OPTA", "DeltaAdjusted", 0x02);
    Layout("OPTA_DeltaAdjusted", Region(1, "R1") + Control(1000, "DELTA", 1, "<MISC>DELTA") +
                                     Control(1001, "HEDGE", 6, "<INIT>1"));
    tdAlgoOrderRec r = Order("OPTA", 2);
    tdAlgoDeltaData delta = {"ACC1", 0.45};
    ModalScript s;
    // Presses the button itself instead of posting IDOK. DELTA is filled by the dialog from the
    // delta passed in, so the step enters nothing.
    s.Add(OnDialog([](HWND) { Click(Item(IDOK)); }));
    EXPECT_EQ(ShowAlgoStrategyDlg(m_hOwner, ALGO_TYPE_DELTA_ADJUSTED, &r, "", 0, "DeltaAdjusted", nullptr, &delta), 1);
    ASSERT_FALSE(s.GaveUp());
    ASSERT_NE(r.pszAlgoText, nullptr);
    EXPECT_STREQ(r.pszAlgoText, "DELTA=0.45|HEDGE=1|");
}

// "Configure" of a hot key: OK in hot-key setup saves the hot key's section of the route's
// hot-key algorithm file, whose strategy the editor then shows; no text is made, so the mode
// byte of the record is mapped for the legacy parameters.
TEST_F(AlgoDlgTest, HotKeySetupOkSavesTheSection)
{
    // The SAVE key marks the two controls whose values belong into the saved section.
    Layout("VASK", Region(1, "R1") + Control(1100, "PARTRATE", 1, std::string(kOrderKeys[0]) + "<SAVE><1>") +
                       Control(1013, "STRATEGY", 8, std::string(kOrderKeys[2]) + "<SAVE><1>", "10,40,60,80"));
    ModalScript s;
    s.Add(OnDialog([](HWND h) {
        SetWindowTextA(Item(1100), "15");
        PostMessageA(h, WM_COMMAND, IDOK, 0);
    }));
    EXPECT_EQ(CheckAlgoDlxFile(m_hOwner, ALGO_TYPE_VASK, nullptr, "CTL-F1", 0), 1);
    ASSERT_FALSE(s.GaveUp());
    char szStrategy[64] = "";
    // Reads the strategy back by route and key name, the way the editor does, which proves that
    // the section was written under "CTL-F1".
    GetHotKeyStrategyText("VASK", "CTL-F1", szStrategy, sizeof szStrategy);
    EXPECT_STREQ(szStrategy, "TWAP");

    // The mapping is not a formula: 0 becomes 5, 1 becomes 0 and 2 becomes 10, while another value
    // such as 7 stays as it is.
    struct Case {
        int from, to;
    } cases[] = {{0, 5}, {1, 0}, {2, 10}, {7, 7}};
    for (const Case& c : cases) {
        // The record is given this time, and its side selects hot-key setup. A second key name
        // keeps these openings away from the section saved above.
        tdAlgoOrderRec r = Order("VASK", 100, ALGO_SIDE_HOTKEY);
        AlgoModeByte(&r) = static_cast<uint8_t>(c.from);
        ModalScript s2;
        s2.Add(OnDialog([](HWND h) { PostMessageA(h, WM_COMMAND, IDOK, 0); }));
        EXPECT_EQ(CheckAlgoDlxFile(m_hOwner, ALGO_TYPE_VASK, &r, "CTL-F2", 0), 1);
        EXPECT_EQ(r.pszAlgoText, nullptr);
        EXPECT_EQ(AlgoModeByte(&r), c.to) << c.from;
    }
}

// Option bits 4 and 5 confirm the dialog at once, but only for the firm installation types.
TEST_F(AlgoDlgTest, AutoConfirmByInstallationType)
{
    Layout("ALGO", OrderLayout());
    // Types 3 and 140 confirm at once with result 1. For 0 and 6 the same option bits have no
    // effect, and the dialog waits for the user.
    struct Case {
        int nInstallType;
        int result;
    } cases[] = {{3, 1}, {140, 1}, {0, 2}, {6, 2}};
    for (const Case& c : cases) {
        g_Host.nInstallType = c.nInstallType;
        tdAlgoOrderRec r = Order("ALGO");
        r.bOptions = ALGO_OPT_HOTKEY_SECTION | ALGO_OPT_AUTO_CONFIRM;
        ModalScript s;
        // Where the dialog should confirm itself the script stays empty, so a dialog that stays
        // open makes it give up and the test fails.
        if (c.result == 2) s.Add(CancelDialog());
        EXPECT_EQ(CheckAlgoDlxFile(m_hOwner, 20, &r, "CTL-F3", 0), c.result) << c.nInstallType;
        EXPECT_FALSE(s.GaveUp());
        EXPECT_EQ(r.pszAlgoText != nullptr, c.result == 1) << c.nInstallType;
    }
    g_Host.nInstallType = 0;
}

// DALL and EALL disable and enable every field but the fixed ones; RESET empties the saved
// controls.
TEST_F(AlgoDlgTest, EnableAllAndReset)
{
    // 1000 and 1078 are the special ones: DALL leaves 1000 enabled, and RESET leaves the 9 in 1078
    // although it has a SAVE key. 1024 has no SAVE key, so RESET does not touch it.
    Layout("ALGO", Region(1, "R1") + Control(1019, "ALL", 6, "<ACT>TRUE DALL FALSE EALL RESET") +
                       Control(1000, "KEEP", 1, "<INIT>k") + Control(1020, "E", 1, "<INIT>e<SAVE><1>") +
                       Control(1078, "QTY", 1, "<INIT>9<SAVE><1>") + Control(1021, "C", 6, "<INIT>1<SAVE><1>") +
                       Control(1022, "L", 8, "<MISC>a,b,c<INIT>c<SAVE><1>", "10,60,60,80") +
                       Control(1023, "T", 10, "<INIT>0 9 5<SAVE><1>", "10,80,80,20") +
                       Control(1024, "U", 1, "<INIT>u"));
    // With 0 shares, 1078 keeps the 9 of its INIT key.
    tdAlgoOrderRec r = Order("ALGO", 0);
    std::vector<std::string> seen;
    auto state = [&] {
        std::string s;
        // This layout has no 1013, and an absent control counts as enabled. "10011" thus means
        // that 1020 and 1024 are disabled, while 1000 and the OK button are not.
        for (int id : {1000, 1020, 1024, 1013, IDOK}) s += Enabled(Item(id)) || !Item(id) ? "1" : "0";
        s += " [" + Text(1020) + "][" + Text(1078) + "][" + Text(1024) + "] ";
        s += Checked(Item(1021)) ? "x" : "-";
        s += std::to_string((int)SendMessageA(Item(1022), CB_GETCURSEL, 0, 0));
        s += std::to_string((int)SendMessageA(Item(1023), TBM_GETPOS, 0, 0));
        seen.push_back(s);
    };
    ModalScript s;
    s.Add(OnDialog([&](HWND) { state(); Click(Item(1019)); }));
    s.Add(Then([&] { state(); Click(Item(1019)); }));
    s.Add(Then([&] { state(); }));
    s.Add(CancelDialog());
    EXPECT_EQ(CheckAlgoDlxFile(m_hOwner, 20, &r, "", 0), 2);
    ASSERT_FALSE(s.GaveUp());
    // The end of each string is the check state, the list selection and the bar position. "x25" is
    // checked, entry 2, position 5; after RESET, "-01" is clear, entry 0, position 1.
    std::vector<std::string> want = {"11111 [e][9][u] x25", "10011 [e][9][u] x25", "11111 [][9][u] -01"};
    EXPECT_EQ(seen, want);
}

// The facilitation and preferred desk openings: "Send", the extra text's entries and the price.
TEST_F(AlgoDlgTest, FacilitationAndDeskOpenings)
{
    // The title is the third field of the first REGION line, the word REGION counted.
    Layout("ISEF", "REGION,1,Crossing Desk,R1,cap,0,0,0,300,200,0,0,1,0,0,-,-,-,-,text\n" + Control(1009, "CONTRAS", 8, "", "10,10,80,60") + Control(1010, "PX", 1));
    // A REGION line without a third field: the type's own caption.
    Layout("HOUSE", "REGION,1\n" + Control(1010, "PX", 1) + Control(1040, "CONTRA", 7, "", "10,30,80,60"));
    // "CON1|CON2|" gives two list entries, the final bar adding none. Nothing is selected for kind
    // 0, so the selection reads -1; kind 2 selects the first entry. The button reads "Send" for
    // type 9 but stays "OK" for type 10.
    struct Case {
        const char* route;
        int type, kind;
        const char* want;
    } cases[] = {
        {"ISEF", 9, 0, "Crossing Desk|Send|2 -1|10.50"},
        {"ISEF", 9, 2, "Crossing Desk|Send|2 0|10.50"},
        {"HOUSE", 10, 0, "Preferred Desk|OK|10.50"},
    };
    for (const Case& c : cases) {
        tdAlgoOrderRec r = Order(c.route, 0);
        std::string seen;
        ModalScript s;
        s.Add(OnDialog([&](HWND h) {
            seen = kdtest::Text(h) + "|" + Text(IDOK) + "|";
            // Only the layout of type 9 has the list 1009, so the other case leaves this part out.
            if (c.type == 9)
                seen += std::to_string((int)SendMessageA(Item(1009), CB_GETCOUNT, 0, 0)) + " " +
                        std::to_string((int)SendMessageA(Item(1009), CB_GETCURSEL, 0, 0)) + "|";
            seen += Text(1010);
            PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
        }));
        EXPECT_EQ(ShowAlgoStrategyDlg(m_hOwner, c.type, &r, "", c.kind, "CON1|CON2|", nullptr, nullptr), 2);
        EXPECT_EQ(seen, c.want) << c.route << " " << c.kind;
    }
}

// OK and Cancel sit 15 pixels either side of the middle, 10 above the bottom; Cancel alone (Close)
// is centred.
TEST_F(AlgoDlgTest, ButtonsAroundTheMiddle)
{
    Layout("ALGO", Window(300, 200) + Region(1, "R1") + Control(1000, "X", 1));
    for (int kind : {ALGO_KIND_NEW, ALGO_KIND_VIEW}) {
        tdAlgoOrderRec r = Order("ALGO");
        RECT rcClient = {}, rcOk = {}, rcCancel = {};
        ModalScript s;
        s.Add(OnDialog([&](HWND h) {
            GetClientRect(h, &rcClient);
            GetWindowRect(Item(IDOK), &rcOk);
            GetWindowRect(Item(IDCANCEL), &rcCancel);
            // GetWindowRect gives screen coordinates. A RECT is two POINTs in a row, so a count of
            // 2 converts both corners into the dialog's client area.
            MapWindowPoints(nullptr, h, (POINT*)&rcOk, 2);
            MapWindowPoints(nullptr, h, (POINT*)&rcCancel, 2);
            PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
        }));
        EXPECT_EQ(ShowAlgoStrategyDlg(m_hOwner, 20, &r, "", kind, nullptr, nullptr, nullptr), 2);
        int m = rcClient.right / 2;
        EXPECT_EQ(rcCancel.bottom, rcClient.bottom - 10) << kind;
        if (kind == ALGO_KIND_NEW) {
            EXPECT_EQ(rcOk.right, m - 15);
            EXPECT_EQ(rcCancel.left, m + 15);
            EXPECT_EQ(rcOk.bottom, rcClient.bottom - 10);
        } else {
            // One pixel of tolerance, since halving an odd width or sum loses a half.
            EXPECT_LE(abs((rcCancel.left + rcCancel.right) / 2 - m), 1);
        }
    }
}

// Steps that start from the order symbol's quote: price ticks, the Level II bump, the free
// increment's start values, the default peg price and the peg's floor.
TEST_F(AlgoDlgTest, QuoteDrivenSteps)
{
    // The symbol table is shared by the process and set up only if nothing has done so yet.
    if (!QBuf) {
        ASSERT_EQ(0, InitSymbolTable());
    }
    // FindSymbol returns the index plus one, and 0 for an unknown symbol, so subtracting 1 gives
    // -1 there. The symbol is then added, which yields the index directly.
    int n = FindSymbol("PEGQ", 0) - 1;
    if (n < 1) n = AddSymbol("PEGQ", 0);
    ASSERT_TRUE(IsSymbolIndex(n));
    strcpy(QBuf[n].szSymbol, "PEGQ");
    QBuf[n].uiFormat = 0x200;
    // Bid, ask and last all differ, so the number that turns up in an edit shows which of them it
    // started from.
    QBuf[n].fBid = 20.00f;
    QBuf[n].fAsk = 20.10f;
    QBuf[n].fLast = 20.05f;
    ASSERT_EQ(FindSymbol("PEGQ", 0), n + 1);
    // 1200 steps by price tick, 1202 follows the quote, and 1204 and 1206 are empty and take their
    // start values from DEFBIDASK and DEFLAST. 1300 is a peg price that is off until 1019 is
    // checked, with 1301 as its floor.
    Layout("ALGO", Region(1, "R1") +
                       Control(1200, "PX", 1, "<INIT>20.00") + Control(1201, "UPX", 11, "<MISC>PRICE<INIT>1200 0 100", "80,10,10,14") +
                       Control(1202, "BA", 1, "<INIT>0") + Control(1203, "UBA", 11, "<MISC>BIDASK<INIT>1202 0 100", "80,30,10,14") +
                       Control(1204, "IN", 1) + Control(1205, "UIN", 11, "<MISC>INCRF 0.05 DEFBIDASK<INIT>1204 0 100", "80,50,10,14") +
                       Control(1206, "IL", 1) + Control(1207, "UIL", 11, "<MISC>INCRF 0.05 DEFLAST<INIT>1206 0 100", "80,70,10,14") +
                       Control(1300, "CEIL", 1, "<MISC>1301 PEG CEILING<INIT>DISABLE 0") +
                       Control(1301, "FLOOR", 1, "<INIT>20.00") +
                       Control(1302, "UCEIL", 11, "<MISC>1301 PEG CEILING<INIT>1300 0 100", "80,90,10,14") +
                       Control(1019, "PEG", 6, "<ACT>TRUE E1300 FALSE D1300"));
    tdAlgoOrderRec r = Order("ALGO");
    snprintf(r.szSymbol, sizeof r.szSymbol, "PEGQ");
    std::vector<std::string> seen;
    auto click = [](int id, bool up) {
        HWND h = Item(id);
        RECT rc;
        GetClientRect(h, &rc);
        ClickAt(h, rc.right / 2, up ? 2 : rc.bottom - 3);
    };
    ModalScript s;
    s.Add(OnDialog([&](HWND) {
        click(1201, true);
        click(1203, true);
        click(1205, true);
        click(1207, true);
        Click(Item(1019));
    }));
    s.Add(Then([&] {
        seen.push_back(Text(1200) + " " + Text(1202) + " " + Text(1204) + " " + Text(1206) + " " + Text(1300) +
                       (Enabled(Item(1300)) ? " on" : " off"));
        // These continue from the first results: 20.10 plus the increment 0.05 gives 20.15, and
        // the quote step goes one tick past the ask, from 20.10 to 20.11.
        click(1205, true);
        click(1203, true);
        // Two cents above the floor of 20.00. The first click down gives 20.01 and the second
        // changes nothing, so the price stays a tick above the floor.
        SetWindowTextA(Item(1300), "20.02");
        click(1302, false);
    }));
    s.Add(Then([&] {
        seen.push_back(Text(1204) + " " + Text(1202) + " " + Text(1300));
        click(1302, false);
    }));
    s.Add(Then([&] {
        seen.push_back(Text(1300));
        Click(Item(1019));
    }));
    s.Add(Then([&] { seen.push_back(Text(1300) + (Enabled(Item(1300)) ? " on" : " off")); }));
    s.Add(CancelDialog());
    EXPECT_EQ(CheckAlgoDlxFile(m_hOwner, 20, &r, "", 0), 2);
    ASSERT_FALSE(s.GaveUp());
    // The first click takes 1200 one tick up to 20.01 and lifts 1202 from 0 to the ask of this buy
    // order. The empty edits receive their start value without an increment. Checking 1019 fills
    // the peg price with 20.11, and clearing it empties and disables the edit again.
    std::vector<std::string> want = {"20.01 20.10 20.10 20.05 20.11 on", "20.15 20.11 20.01", "20.01", " off"};
    EXPECT_EQ(seen, want);
}

// A facilitation order whose route carries complex orders (flag 0x20): the leg count comes from
// the text, and the leg rows show the text's legs and account.
TEST_F(AlgoDlgTest, FacilitationLegRows)
{
    // An empty sub-route makes this an entry for the route itself.
    AddRoute("CBOF", "", 0x20);
    // The digit before LEG is the zero-based number of the leg that the row shows.
    Layout("CBOF", Region(1, "R1") + Control(1001, "OI", 0, "<INIT>ORDER INFO", "5,5,250,10") +
                       Control(1002, "AI", 0, "<INIT>ACCOUNT INFO", "5,20,250,10") +
                       Control(1003, "L0", 0, "<MISC>0LEG<INIT>INFO", "5,40,250,10") +
                       Control(1004, "L1", 0, "<MISC>1LEG<INIT>INFO", "5,40,250,10") +
                       Control(1005, "L2", 0, "<MISC>2LEG<INIT>INFO", "5,40,250,10"));
    tdAlgoOrderRec r = Order("CBOF");
    // ComplexItemCount gives the number of legs. Symbol, Side and Qty then repeat once per leg, in
    // the order of the rows, and the account follows once for the whole order. No
    // tdAlgoComplexOrder is passed, so the count of 2 can only come from here.
    const char* pszText = "ComplexItemCount=2|Symbol=IBM|Side=1|Qty=100|Symbol=MSFT|Side=2|Qty=50|Account=ACC7|";
    std::vector<std::string> seen;
    ModalScript s;
    s.Add(OnDialog([&](HWND h) {
        seen.push_back(std::to_string(g_AlgoDlg.nLegCount));
        for (int id : {1001, 1002, 1003, 1004}) seen.push_back(Text(id));
        seen.push_back(Visible(Item(1005)) ? "leg 2 shown" : "leg 2 hidden");
        PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
    }));
    EXPECT_EQ(ShowAlgoStrategyDlg(m_hOwner, ALGO_TYPE_FACILITATION, &r, "", 0, pszText, nullptr, nullptr), 2);
    // Side 1 reads BUY and side 2 SELL. BUY is padded with a blank to the width of SELL, hence the
    // two spaces before 100. The third row has no leg and is hidden.
    std::vector<std::string> want = {"2", "CBOF Order Info:  [BUY  100 IBM]\r\n\t", "Account: ACC7",
                                     " [BUY  100 IBM]\r\n\t", " [SELL 50 MSFT]\r\n\t", "leg 2 hidden"};
    EXPECT_EQ(seen, want);
}

// Editing an order of the second firm algorithm (type 8): 1037 and 1130 are disabled and swap
// places, 1130 taking 1037's check state.
TEST_F(AlgoDlgTest, FirmAlgorithmEditSwapsTwoControls)
{
    // 1037 starts checked in the upper place and 1130 clear in the lower one, so the swap and the
    // copied check state can both be seen.
    Layout("FIRM", Region(1, "R1") + Control(1037, "A", 6, "<INIT>1", "10,10,60,12") + Control(1130, "B", 6, "", "10,40,60,12"));
    struct Case {
        const char* text;
        const char* want;
    } cases[] = {{nullptr, "on on clear 10 40"}, {"X=1|", "off off checked 40 10"}};
    for (const Case& c : cases) {
        tdAlgoOrderRec r = Order("FIRM");
        // A text already in the record is what makes this an edit of an existing order. With null
        // it is a new order, and both controls stay as the layout has them.
        r.pszAlgoText = c.text;
        std::string seen;
        ModalScript s;
        s.Add(OnDialog([&](HWND h) {
            RECT a, b;
            GetWindowRect(Item(1037), &a);
            GetWindowRect(Item(1130), &b);
            // Only which of the two is lower is compared. The "40 10" in the expected text names
            // the layout rows and is not a measured position.
            bool bALower = a.top > b.top;
            seen = std::string(Enabled(Item(1037)) ? "on" : "off") + (Enabled(Item(1130)) ? " on" : " off") +
                   (Checked(Item(1130)) ? " checked" : " clear") + (bALower ? " 40 10" : " 10 40");
            PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
        }));
        EXPECT_EQ(ShowAlgoStrategyDlg(m_hOwner, ALGO_TYPE_FIRM2, &r, "", 0, nullptr, nullptr, nullptr), 2);
        EXPECT_EQ(seen, c.want) << (c.text ? c.text : "new");
    }
}
