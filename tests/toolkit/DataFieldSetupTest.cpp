// The data field setup dialog, driven inside its own modal loop as a user would: moves between
// the two lists and within the visible one, returns into the groups, the limited mode, the count
// and width checks (a refused OK leaves the caller's arrays as they were), Apply's message to the
// owner, the entries' colours read from a memory DC, and the chooser page accepting.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "../../resources/datafields_ids.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "toolkit/DataFieldSetup.h"
#include "toolkit/DrawMessages.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

using namespace kdtest;

namespace {

const char kTitle[] = "Fields Test";
// Shifts bind tighter than the or, so this is the mode flag plus a count of 10 from bit 8 and a
// width of 12 from bit 20. The refusal test builds 300 and 1000 the same way; both stay below
// 4096, so neither field runs into the other.
const DWORD kFundamental = DFS_FUNDAMENTAL | 10 << 8 | 12 << 20;

// Zeroes the record first, so members not set here start at 0. The caption is cut to fit its
// array, terminator included, and the caller word is a marker that lets a test see whether a
// record survived the dialog whole.
DataFieldItem Field(const char* pszCaption, DWORD dwFlags = 0) {
    DataFieldItem r = {};
    lstrcpynA(r.szCaption, pszCaption, sizeof r.szCaption);
    // A group header keeps an empty match text; an ordinary entry matches by the same text as its
    // caption.
    if (!(dwFlags & kDataFieldHeader)) lstrcpynA(r.szMatchText, pszCaption, sizeof r.szMatchText);
    r.dwFlags = dwFlags;
    r.dwCallerWord = 0xC0FFEE;
    return r;
}
DataFieldItem Header(const char* pszCaption) { return Field(pszCaption, kDataFieldHeader); }
DataFieldList Fields(std::vector<const char*> names) {
    DataFieldList v;
    for (const char* p : names) v.push_back(Field(p));
    return v;
}
std::vector<std::string> Captions(const DataFieldList& v) {
    std::vector<std::string> r;
    for (const DataFieldItem& i : v) r.push_back(i.szCaption);
    return r;
}
typedef std::vector<std::string> Texts;

// Finds the dialog by its window class and the title that Run passes to it. The result is null
// until the window exists, which is what OnDialog waits on.
HWND Dialog() { return FindThreadWindow("pvView32", kTitle); }
HWND Ctl(HWND h, int nId) { return GetDlgItem(h, nId); }
bool On(HWND h, int nId) { return IsWindowEnabled(Ctl(h, nId)) != FALSE; }
// Reads the control's own style bit. IsWindowVisible would also need every parent to be visible,
// and so would mix the state of the dialog into the answer.
bool Shown(HWND h, int nId) { return (GetWindowLongA(Ctl(h, nId), GWL_STYLE) & WS_VISIBLE) != 0; }
Texts Entries(HWND h, int nList) {
    Texts r;
    HWND hList = Ctl(h, nList);
    for (int i = 0, n = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0)); i < n; ++i) {
        // LB_GETTEXT is given no buffer size, so the captions used by these tests must stay
        // shorter than 64 characters.
        char sz[64] = "";
        SendMessageA(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(sz));
        r.push_back(sz);
    }
    return r;
}
// Returns the selected indexes in ascending order. LB_GETSEL gives a negative value on error,
// hence the test for greater than 0 and not for nonzero.
std::vector<int> Selection(HWND h, int nList) {
    std::vector<int> r;
    HWND hList = Ctl(h, nList);
    for (int i = 0, n = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0)); i < n; ++i)
        if (SendMessageA(hList, LB_GETSEL, i, 0) > 0) r.push_back(i);
    return r;
}
// Selects as a click with Ctrl would: the entries, the caret, then the list's notification.
void Select(HWND h, int nList, std::vector<int> items, int nCaret = -1) {
    HWND hList = Ctl(h, nList);
    // An index of -1 applies to the whole list, so the old selection is gone before the new
    // entries are added to it.
    SendMessageA(hList, LB_SETSEL, FALSE, -1);
    for (int i : items) SendMessageA(hList, LB_SETSEL, TRUE, i);
    // Without an explicit caret the last entry given gets it. With no entries and no caret given,
    // the caret stays where it was.
    if (nCaret < 0 && !items.empty()) nCaret = items.back();
    if (nCaret >= 0) SendMessageA(hList, LB_SETCARETINDEX, nCaret, FALSE);
    // Setting a selection by message does not make the list box notify its parent. Without this
    // the dialog would not hear of the change and the button states read next would be stale.
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(nList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(hList));
}
// The selection comes first, as it does with a real mouse, so that the handler finds exactly this
// one entry selected.
void DoubleClick(HWND h, int nList, int nItem) {
    Select(h, nList, {nItem});
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(nList, LBN_DBLCLK), reinterpret_cast<LPARAM>(Ctl(h, nList)));
}
// Sent and not posted, so the handler has finished when this returns and the lists can be read at
// once. The command goes straight to the dialog and therefore arrives even when the button is
// disabled.
void Press(HWND h, int nId) { SendMessageA(h, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(Ctl(h, nId))); }
// OK, Cancel and Apply may open a box or end the loop: posted, as the click would come.
void PostPress(HWND h, int nId) { PostMessageA(h, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(Ctl(h, nId))); }
void SetEdit(HWND h, int nId, const char* psz) { SetWindowTextA(Ctl(h, nId), psz); }

// A step that waits for the dialog, then does the work once.
std::function<bool()> OnDialog(std::function<void(HWND)> fn) {
    // The work is captured by value because the step runs long after this function has returned.
    // What the work itself captures by reference must live until the modal loop ends.
    return [fn] {
        HWND h = Dialog();
        if (!h) return false;
        fn(h);
        return true;
    };
}
// Answers the error box with this caption, noting its text, and waits until it is gone.
std::function<bool()> AnswerBox(const char* pszCaption, std::string* pText) {
    // The string is both the result and the state of the step: empty means the box has not been
    // answered yet, so OK is posted once. It must start empty and outlive the script.
    return [pszCaption, pText] {
        HWND hBox = FindThreadWindow("#32770", pszCaption);
        if (hBox && pText->empty()) {
            *pText = Text(GetDlgItem(hBox, 0xFFFF));
            PostMessageA(hBox, WM_COMMAND, IDOK, 0);
        }
        // Requiring the box to be gone keeps the next step from running while the box's own
        // message loop is still inside the dialog's save.
        return !hBox && !pText->empty();
    };
}

struct OwnerMsg {
    UINT uMsg;
    WPARAM wParam;
    LPARAM lParam;
};
// Global because a window procedure has no access to the fixture. Tests that open the dialog
// repeatedly must clear it for each round.
std::vector<OwnerMsg> g_ownerMsgs;
LRESULT CALLBACK OwnerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    // Records just the two messages the dialog is expected to cause. WM_SIZE still goes on to the
    // default handling, while the Apply message ends here with 0.
    if (m == UM_DATAFIELDSAPPLY || m == WM_SIZE) g_ownerMsgs.push_back(OwnerMsg{m, w, l});
    if (m == UM_DATAFIELDSAPPLY) return 0;
    return DefWindowProcA(h, m, w, l);
}

// Gives each test a fresh hidden owner window and a host record with the module instance set.
// Window classes last for the whole process, so they are set up once for the suite.
class DataFieldSetup : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        HINSTANCE hInst = GetModuleHandleA(nullptr);
        pvInitFields(hInst);
        vwInitViews(hInst);
        WNDCLASSA wc = {};
        wc.lpfnWndProc = OwnerProc;
        wc.hInstance = hInst;
        wc.lpszClassName = "DataFieldOwner";
        RegisterClassA(&wc);
    }
    void SetUp() override {
        g_Host.hInstance = GetModuleHandleA(nullptr);
        m_hOwner = CreateWindowA("DataFieldOwner", "owner", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        // Cleared after the window is created, so a WM_SIZE that comes from the creation itself is
        // not counted as one from the dialog.
        g_ownerMsgs.clear();
    }
    void TearDown() override {
        DestroyWindow(m_hOwner);
        g_Host = ToolkitHost();
    }
    // The steps have to be queued before the dialog is shown, because that call blocks in its
    // modal loop until a step closes it. The lists are passed on by address, so a step can look at
    // the caller's arrays while the dialog is still open. The result is 1 after OK and 0 after
    // Cancel.
    int Run(DataFieldList& vis, DataFieldList& avail, DWORD* pOptions, int nMaximum,
            std::vector<std::function<bool()>> steps) {
        ModalScript script;
        for (auto& s : steps) script.Add(s);
        int r = ShowDataFieldSetup(m_hOwner, &vis, &avail, kTitle, pOptions, nMaximum);
        // A script that stopped early would leave checks inside its steps unexecuted, so an
        // unfinished one fails the test by itself.
        EXPECT_TRUE(script.Finished());
        EXPECT_FALSE(script.GaveUp());
        return r;
    }
    InstallDir m_dir;
    HWND m_hOwner = nullptr;
};

TEST_F(DataFieldSetup, RecordLayoutAndTypedefs) {
    static_assert(sizeof(DataFieldSetupItem) == 120 && sizeof(tdDataFieldRec) == 120, "one record");
    DataFieldItem r = Field("Bid");
    // Reads through raw bytes because the size alone would not reveal members that moved within
    // the 120 bytes. Both strings hold the same text and must start 32 bytes apart, at 5 and 37.
    const BYTE* p = reinterpret_cast<const BYTE*>(&r);
    EXPECT_STREQ(reinterpret_cast<const char*>(p + 5), "Bid");
    EXPECT_STREQ(reinterpret_cast<const char*>(p + 37), "Bid");
}

TEST_F(DataFieldSetup, OnlyGroupHeadersOfferNoMove) {
    DataFieldList vis;
    DataFieldList avail = {Header("Prices"), Header("Volume"), Header("Dates")};
    DWORD dwOptions = kFundamental;
    // These start as the opposite of what is expected, so a step that never ran cannot pass.
    bool bAdd = true, bAddAll = true, bAddOne = true;
    int r = Run(vis, avail, &dwOptions, 0, {OnDialog([&](HWND h) {
        EXPECT_EQ(Entries(h, IDC_DF_AVAILABLE), (Texts{"Prices", "Volume", "Dates"}));
        Select(h, IDC_DF_AVAILABLE, {0, 1});
        bAdd = On(h, IDC_DF_ADD);
        bAddAll = On(h, IDC_DF_ADD_ALL);
        Select(h, IDC_DF_AVAILABLE, {2});
        bAddOne = On(h, IDC_DF_ADD);
        // The button is disabled here, but the command still arrives, so this checks that the
        // handler itself refuses to move a header.
        Press(h, IDC_DF_ADD);
        EXPECT_EQ(Entries(h, IDC_DF_VISIBLE), Texts{});
        PostPress(h, IDCANCEL);
    })});
    EXPECT_EQ(r, 0);
    EXPECT_FALSE(bAdd);
    EXPECT_FALSE(bAddAll);
    EXPECT_FALSE(bAddOne);
    EXPECT_EQ(dwOptions, kFundamental) << "no settings word without OK";
}

TEST_F(DataFieldSetup, LimitedModeHoldsTheMaximum) {
    DataFieldList vis = Fields({"Bid", "Ask", "Last", "Volume"});
    DataFieldList avail = {Header("Prices"), Field("High"), Field("Low"), Field("Open")};
    DWORD dwOptions = DFS_LIMITED | DFS_RESTORE;
    bool bTwo = true, bOne = false;
    int r = Run(vis, avail, &dwOptions, 5, {OnDialog([&](HWND h) {
        EXPECT_FALSE(Shown(h, IDC_DF_ADD_ALL)) << "no \">>\" in the limited mode";
        EXPECT_FALSE(Shown(h, IDC_DF_COUNT));
        EXPECT_FALSE(Shown(h, IDC_DF_WIDTH_ALL_TABS));
        EXPECT_TRUE(Shown(h, IDC_DF_NEXT_GROUP));
        EXPECT_TRUE(Shown(h, IDC_DF_RESTORE));
        EXPECT_NE(SendMessageA(Ctl(h, IDC_DF_UP), BM_GETIMAGE, IMAGE_ICON, 0), 0) << "the arrow icon";
        // Four entries are visible and the maximum is 5, so adding these two would make 6. The
        // pair selected next is a header and High, which makes 5 and fits.
        Select(h, IDC_DF_AVAILABLE, {1, 2});
        bTwo = On(h, IDC_DF_ADD);
        Select(h, IDC_DF_AVAILABLE, {0, 1});
        bOne = On(h, IDC_DF_ADD) && On(h, IDC_DF_NEXT_GROUP);
        // Entry 3 is Open. It takes the fifth and last place, and the available list closes up to
        // Prices, High, Low.
        DoubleClick(h, IDC_DF_AVAILABLE, 3);
        EXPECT_EQ(Entries(h, IDC_DF_VISIBLE), (Texts{"Bid", "Ask", "Last", "Volume", "Open"}));
        // Entry 1 is High. A double click does not pass through the state of the Add button, so
        // the limit has to hold on this path as well.
        DoubleClick(h, IDC_DF_AVAILABLE, 1);
        EXPECT_EQ(Entries(h, IDC_DF_VISIBLE).size(), 5u) << "a sixth is refused";
        EXPECT_EQ(Entries(h, IDC_DF_AVAILABLE), (Texts{"Prices", "High", "Low"}));
        Select(h, IDC_DF_AVAILABLE, {1});
        EXPECT_FALSE(On(h, IDC_DF_ADD)) << "no room left";
        PostPress(h, IDOK);
    })});
    EXPECT_EQ(r, 1);
    EXPECT_FALSE(bTwo) << "two do not fit beside four of five";
    EXPECT_TRUE(bOne) << "a header and one entry count as one";
    EXPECT_EQ(Captions(vis), (Texts{"Bid", "Ask", "Last", "Volume", "Open"}));
    // Saving also rewrites the membership mark of the records, so it agrees with the array each
    // one ends up in.
    for (const DataFieldItem& i : vis) EXPECT_EQ(i.bInVisibleList, 1);
    for (const DataFieldItem& i : avail) EXPECT_EQ(i.bInVisibleList, 0);
    // Record 4 is Open, which came over from the available list, so its marker shows that the move
    // kept members the dialog does not display.
    EXPECT_EQ(vis[4].dwCallerWord, 0xC0FFEEu) << "records are copied whole";
    EXPECT_EQ(dwOptions, static_cast<DWORD>(DFS_LIMITED | DFS_RESTORE)) << "the options come back unchanged";
}

TEST_F(DataFieldSetup, ReturnsAnEntryIntoItsGroupInOrder) {
    DataFieldList vis = Fields({"Ask", "Zeta", "Orphan"});
    // The caller passes the groups complete, with entries that are also in the visible list
    // flagged as shown. Orphan is in no group on purpose.
    DataFieldList avail = {Header("Prices"), Field("Ask", kDataFieldShown), Field("Bid"), Field("Last"),
                           Field("Zeta", kDataFieldShown), Header("Volume"), Field("Block"), Field("Total")};
    DWORD dwOptions = kFundamental;
    int r = Run(vis, avail, &dwOptions, 0, {OnDialog([&](HWND h) {
        EXPECT_EQ(Entries(h, IDC_DF_AVAILABLE), (Texts{"Prices", "Bid", "Last", "Volume", "Block", "Total"}))
            << "entries already shown are not offered";
        EXPECT_FALSE(Shown(h, IDC_DF_PREV_GROUP));
        // Ask and Zeta go back together. Sorting stays within the group: Ask lands before Bid, and
        // Zeta after Last but still ahead of the Volume header.
        Select(h, IDC_DF_VISIBLE, {0, 1});
        Press(h, IDC_DF_REMOVE);
        EXPECT_EQ(Entries(h, IDC_DF_AVAILABLE),
                  (Texts{"Prices", "Ask", "Bid", "Last", "Zeta", "Volume", "Block", "Total"}));
        // Only Orphan is left in the visible list, so it is now entry 0.
        DoubleClick(h, IDC_DF_VISIBLE, 0);
        EXPECT_EQ(Entries(h, IDC_DF_VISIBLE), Texts{});
        EXPECT_EQ(Entries(h, IDC_DF_AVAILABLE).size(), 8u) << "a text no group holds leaves both lists";
        PostPress(h, IDOK);
    })});
    EXPECT_EQ(r, 1);
    EXPECT_EQ(Captions(vis), Texts{});
    EXPECT_EQ(Captions(avail), (Texts{"Prices", "Ask", "Bid", "Last", "Zeta", "Volume", "Block", "Total"}));
    // The expected word names the count and the width alone, without the mode flag that was passed
    // in.
    EXPECT_EQ(dwOptions, static_cast<DWORD>(10 << 8 | 12 << 20));
}

TEST_F(DataFieldSetup, AddAllThenRemoveAllSortsBackAndApplyTellsTheOwner) {
    DataFieldList vis;
    // Both groups start out of alphabetical order. Adding all keeps that order in the visible
    // list, while the way back sorts, so Bid comes before Last and Block before Total.
    DataFieldList avail = {Header("Prices"), Field("Last"), Field("Bid"), Header("Volume"), Field("Total"), Field("Block")};
    DWORD dwOptions = kFundamental | DFS_RESTORE;
    bool bApplyAfter = true;
    int r = Run(vis, avail, &dwOptions, 0, {OnDialog([&](HWND h) {
        Press(h, IDC_DF_ADD_ALL);
        EXPECT_EQ(Entries(h, IDC_DF_VISIBLE), (Texts{"Last", "Bid", "Total", "Block"}));
        EXPECT_EQ(Entries(h, IDC_DF_AVAILABLE), (Texts{"Prices", "Volume"}));
        EXPECT_FALSE(On(h, IDC_DF_ADD_ALL));
        EXPECT_TRUE(On(h, IDC_DF_REMOVE_ALL));
        Press(h, IDC_DF_REMOVE_ALL);
        EXPECT_EQ(Entries(h, IDC_DF_AVAILABLE), (Texts{"Prices", "Bid", "Last", "Volume", "Block", "Total"}));
        EXPECT_FALSE(On(h, IDC_DF_REMOVE_ALL));
        // Entry 5 of the sorted list is Total, which makes it the one visible entry when Apply is
        // pressed.
        DoubleClick(h, IDC_DF_AVAILABLE, 5);
        SendMessageA(Ctl(h, IDC_DF_COUNT_ALL_TABS), BM_SETCHECK, BST_CHECKED, 0);
        SetEdit(h, IDC_DF_COUNT, "7");
        PostPress(h, IDC_DF_APPLY);
    }), [&] {
        // Apply was only posted, so this step returns false and is tried again until the owner has
        // been told. Reading the buttons sooner would show their state before the Apply.
        if (g_ownerMsgs.empty()) return false;
        HWND h = Dialog();
        bApplyAfter = On(h, IDC_DF_APPLY) || On(h, IDC_DF_RESTORE);
        PostPress(h, IDCANCEL);
        return true;
    }});
    EXPECT_EQ(r, 0);
    EXPECT_FALSE(bApplyAfter) << "Apply and Restore wait for the next change";
    ASSERT_EQ(g_ownerMsgs.size(), 1u) << "no WM_SIZE outside the status mode";
    EXPECT_EQ(g_ownerMsgs[0].uMsg, static_cast<UINT>(UM_DATAFIELDSAPPLY));
    // The count is the 7 typed into the edit, the width is the 12 passed in, and the lowest bit
    // comes from the checked box for the count.
    EXPECT_EQ(g_ownerMsgs[0].wParam, static_cast<WPARAM>(7 << 8 | 12 << 20 | 1));
    EXPECT_EQ(g_ownerMsgs[0].lParam, 2);
    EXPECT_EQ(Captions(avail), (Texts{"Prices", "Bid", "Last", "Volume", "Block"})) << "Cancel keeps what Apply wrote";
    EXPECT_EQ(Captions(vis), Texts{"Total"});
    EXPECT_EQ(dwOptions, kFundamental | DFS_RESTORE) << "only OK returns the settings word";
}

// Each refusal keeps the dialog open, so one run tries every case in turn, by OK and by Apply
// alternately, and ends with a valid OK.
TEST_F(DataFieldSetup, RefusedCountOrWidthLeavesTheArraysAsTheyWere) {
    // One pair of inputs and the message it must bring. The limits are tried from just outside:
    // 301 against 300 and 1001 against 1000. 65537 and 66536 would become 1 and 1000, both valid,
    // if cut to 16 bits. The bad widths come with a valid count, so the count cannot be what is
    // refused.
    struct Case {
        const char* pszCount;
        const char* pszWidth;
        const char* pszText;
    };
    struct Mode {
        DWORD dwMode;
        const char* pszCaption;
        std::vector<Case> cases;
    } modes[] = {
        {DFS_FUNDAMENTAL, "Fundamental Quote Message",
         {{"0", "12", "Invalid Count"},
          {"301", "12", "Invalid Count"},
          {"", "12", "Invalid Count"},
          {"65537", "12", "Invalid Count"},
          {"300", "1001", "Invalid Width"},
          {"300", "66536", "Invalid Width"},
          {"300", "0", "Invalid Width"}}},
        {DFS_DYNAMIC, "Dynamic Quote Message", {{"0", "12", "Invalid Count"}}},
    };
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.pszCaption);
        DataFieldList vis = Fields({"Bid"});
        DataFieldList avail = {Header("Prices"), Field("Bid", kDataFieldShown), Field("Ask")};
        DWORD dwOptions = m.dwMode | 10 << 8 | 12 << 20;
        // Sized before the steps are built, because AnswerBox keeps the address of an element and
        // growing the vector later would leave it dangling.
        std::vector<std::string> texts(m.cases.size());
        std::vector<int> kept(m.cases.size(), 0);
        g_ownerMsgs.clear();
        std::vector<std::function<bool()>> steps;
        // Moves Ask over inside the dialog first. The dialog's lists then differ from the
        // caller's, and a refused save that wrote them anyway would show.
        steps.push_back(OnDialog([&](HWND h) { Press(h, IDC_DF_ADD_ALL); }));
        for (size_t i = 0; i < m.cases.size(); ++i) {
            const Case& c = m.cases[i];
            // The index is captured by value since the loop is over by the time the step runs. The
            // case may be held by reference because the table outlives the run.
            steps.push_back(OnDialog([&c, i](HWND h) {
                SetEdit(h, IDC_DF_COUNT, c.pszCount);
                SetEdit(h, IDC_DF_WIDTH, c.pszWidth);
                // Even cases go through OK and odd ones through Apply, so with seven cases OK is
                // refused four times and Apply three.
                PostPress(h, i % 2 ? IDC_DF_APPLY : IDOK);
            }));
            steps.push_back(AnswerBox(m.pszCaption, &texts[i]));
            // Runs once the box is gone. Finding the dialog shows that the refusal did not close
            // it, and the arrays are compared before the next attempt can touch them.
            steps.push_back(OnDialog([&, i](HWND) {
                kept[i] = Captions(vis) == Texts{"Bid"} && Captions(avail) == (Texts{"Prices", "Bid", "Ask"});
            }));
        }
        // The limits themselves, 300 and 1000, must be accepted. This also ends the modal loop.
        steps.push_back(OnDialog([&](HWND h) {
            SetEdit(h, IDC_DF_COUNT, "300");
            SetEdit(h, IDC_DF_WIDTH, "1000");
            PostPress(h, IDOK);
        }));
        int r = Run(vis, avail, &dwOptions, 0, steps);
        for (size_t i = 0; i < m.cases.size(); ++i) {
            SCOPED_TRACE(std::string(m.cases[i].pszCount) + " / " + m.cases[i].pszWidth);
            EXPECT_EQ(texts[i], m.cases[i].pszText);
            EXPECT_TRUE(kept[i]) << "the refused save changed the caller's arrays";
        }
        EXPECT_TRUE(g_ownerMsgs.empty()) << "a refused Apply tells the owner nothing";
        EXPECT_EQ(r, 1);
        EXPECT_EQ(Captions(vis), (Texts{"Bid", "Ask"}));
        // Bid was in the available array only as a shown entry. The save leaves it out, so what
        // comes back holds just the entries that are not visible, plus the headers.
        EXPECT_EQ(Captions(avail), (Texts{"Prices"}));
        EXPECT_EQ(dwOptions, static_cast<DWORD>(300 << 8 | 1000 << 20));
    }
}

// Count and width are both 0 here, values that the fundamental mode refuses. OK still succeeds
// because these modes do not show the edits, and the options word comes back as it was.
TEST_F(DataFieldSetup, HiddenEditsAreNeverRead) {
    struct Case {
        DWORD dwOptions;
        const char* pszAvailable;
        bool bSized;
    } cases[] = {
        {DFS_TABS, "Available Tabs", false},
        {DFS_STATUS, "Available Status Fields", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszAvailable);
        DataFieldList vis = Fields({"Shares"});
        DataFieldList avail = Fields({"Profit"});
        DWORD dwOptions = c.dwOptions;   // count and width 0
        std::string label;
        g_ownerMsgs.clear();
        int r = Run(vis, avail, &dwOptions, 0, {OnDialog([&](HWND h) {
            label = Text(Ctl(h, IDC_DF_AVAILABLE_LABEL));
            EXPECT_FALSE(Shown(h, IDC_DF_COUNT));
            EXPECT_FALSE(Shown(h, IDC_DF_RESTORE));
            Press(h, IDC_DF_ADD_ALL);
            PostPress(h, IDOK);
        })});
        EXPECT_EQ(r, 1);
        EXPECT_EQ(label, c.pszAvailable);
        EXPECT_EQ(Captions(vis), (Texts{"Shares", "Profit"}));
        EXPECT_EQ(dwOptions, c.dwOptions);
        // In the status mode OK makes the owner lay itself out again through WM_SIZE; in the tabs
        // mode the owner hears nothing.
        EXPECT_EQ(g_ownerMsgs.size(), c.bSized ? 1u : 0u);
        // A failed count check does not stop the test, so this guard keeps the index below from
        // reaching into an empty vector.
        if (c.bSized && !g_ownerMsgs.empty()) {
            EXPECT_EQ(g_ownerMsgs[0].uMsg, static_cast<UINT>(WM_SIZE));
        }
    }
}

TEST_F(DataFieldSetup, UpAndDownMoveOnlyEntriesOutsideTheEndRuns) {
    DataFieldList vis = Fields({"A", "B", "C", "D", "E"});
    DataFieldList avail;
    DWORD dwOptions = 0;
    int r = Run(vis, avail, &dwOptions, 0, {OnDialog([&](HWND h) {
        // A and B already form a selected run at the top and have nowhere to go. D moves above C,
        // from 3 to 2, and the selection follows it to give 0, 1, 2.
        Select(h, IDC_DF_VISIBLE, {0, 1, 3}, 3);
        EXPECT_TRUE(On(h, IDC_DF_UP));
        Press(h, IDC_DF_UP);
        EXPECT_EQ(Entries(h, IDC_DF_VISIBLE), (Texts{"A", "B", "D", "C", "E"}));
        EXPECT_EQ(Selection(h, IDC_DF_VISIBLE), (std::vector<int>{0, 1, 2}));
        // The mirror case in A, B, D, C, E: E is the run at the bottom and stays, while B swaps
        // with D and goes from 1 to 2.
        Select(h, IDC_DF_VISIBLE, {1, 4}, 1);
        Press(h, IDC_DF_DOWN);
        EXPECT_EQ(Entries(h, IDC_DF_VISIBLE), (Texts{"A", "D", "B", "C", "E"}));
        EXPECT_EQ(Selection(h, IDC_DF_VISIBLE), (std::vector<int>{2, 4}));
        Select(h, IDC_DF_VISIBLE, {4}, 4);
        EXPECT_FALSE(On(h, IDC_DF_BOTTOM));
        // E goes from the last place to the first, giving E, A, D, B, C. That puts D at index 2
        // for the move to the bottom.
        Press(h, IDC_DF_TOP);
        Select(h, IDC_DF_VISIBLE, {2}, 2);
        Press(h, IDC_DF_BOTTOM);
        EXPECT_EQ(Entries(h, IDC_DF_VISIBLE), (Texts{"E", "A", "B", "C", "D"}));
        PostPress(h, IDOK);
    })});
    EXPECT_EQ(r, 1);
    EXPECT_EQ(Captions(vis), (Texts{"E", "A", "B", "C", "D"}));
}

TEST_F(DataFieldSetup, EntriesAreDrawnInTheirColours) {
    DataFieldList vis = Fields({"Last", "!Halted"});
    DataFieldList avail = {Header("Prices")};
    DWORD dwOptions = 0;
    // Pixel counts for one drawn entry: text in blue, text in black, and pixels that match the
    // expected background exactly.
    struct Shot {
        int nBlue, nDark, nBack;
    };
    std::vector<Shot> shots;
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    int r = Run(vis, avail, &dwOptions, 0, {OnDialog([&](HWND h) {
        struct Draw {
            int nList, nItem;
            UINT uState;
            COLORREF back;
        } draws[] = {
            {IDC_DF_VISIBLE, 0, 0, RGB(255, 255, 255)},
            {IDC_DF_VISIBLE, 1, 0, RGB(255, 255, 255)},
            {IDC_DF_VISIBLE, 0, ODS_SELECTED, RGB(200, 200, 200)},
            {IDC_DF_AVAILABLE, 0, 0, face},
        };
        for (const Draw& d : draws) {
            HWND hList = Ctl(h, d.nList);
            BITMAPINFO bi = {};
            bi.bmiHeader.biSize = sizeof bi.bmiHeader;
            bi.bmiHeader.biWidth = 120;
            // A negative height makes the bitmap top-down, so the rows lie in memory in the same
            // order as on the screen.
            bi.bmiHeader.biHeight = -16;
            bi.bmiHeader.biPlanes = 1;
            bi.bmiHeader.biBitCount = 32;
            void* pBits = nullptr;
            HDC hdc = CreateCompatibleDC(nullptr);
            HBITMAP hBmp = CreateDIBSection(hdc, &bi, DIB_RGB_COLORS, &pBits, nullptr, 0);
            HGDIOBJ hOldBmp = SelectObject(hdc, hBmp);
            // The DC of a real WM_DRAWITEM comes with the list's font selected. A new memory DC
            // holds a default font, so it is set by hand.
            HGDIOBJ hOldFont = SelectObject(hdc, reinterpret_cast<HGDIOBJ>(SendMessageA(hList, WM_GETFONT, 0, 0)));
            DRAWITEMSTRUCT dis = {};
            dis.CtlType = ODT_LISTBOX;
            dis.CtlID = d.nList;
            dis.itemID = d.nItem;
            dis.itemAction = ODA_DRAWENTIRE;
            dis.itemState = d.uState;
            dis.hwndItem = hList;
            dis.hDC = hdc;
            dis.rcItem = RECT{0, 0, 120, 16};
            dis.itemData = SendMessageA(hList, LB_GETITEMDATA, d.nItem, 0);
            EXPECT_EQ(SendMessageA(h, WM_DRAWITEM, d.nList, reinterpret_cast<LPARAM>(&dis)), 1);
            // GDI may batch its drawing. The bits of a DIB section are not certain to be up to
            // date until the batch is flushed.
            GdiFlush();
            Shot s = {0, 0, 0};
            const DWORD* px = static_cast<const DWORD*>(pBits);
            for (int i = 0; i < 120 * 16; ++i) {
                // A 32-bit DIB keeps blue in the lowest byte, whereas COLORREF keeps red there, so
                // the channels are split here and put together again with RGB for the background
                // check. The loose limits for blue and dark leave room for smoothed glyph edges.
                int b = px[i] & 0xFF, g = (px[i] >> 8) & 0xFF, rr = (px[i] >> 16) & 0xFF;
                if (b > 150 && rr < 90 && g < 90) ++s.nBlue;
                if (b < 90 && rr < 90 && g < 90) ++s.nDark;
                if (RGB(rr, g, b) == d.back) ++s.nBack;
            }
            shots.push_back(s);
            // The old objects go back in first, because a bitmap should not be deleted while it is
            // still selected into a DC.
            SelectObject(hdc, hOldFont);
            SelectObject(hdc, hOldBmp);
            DeleteObject(hBmp);
            DeleteDC(hdc);
        }
        PostPress(h, IDCANCEL);
    })});
    EXPECT_EQ(r, 0);
    ASSERT_EQ(shots.size(), 4u);
    EXPECT_GT(shots[0].nDark, 10) << "plain text is black";
    EXPECT_EQ(shots[0].nBlue, 0);
    EXPECT_GT(shots[1].nBlue, 10) << "a text beginning with '!' is blue";
    EXPECT_EQ(shots[1].nDark, 0);
    // More than 960 of the 1920 pixels must have the background colour, which leaves room for the
    // text.
    for (const Shot& s : shots) EXPECT_GT(s.nBack, 120 * 16 / 2) << "the background colour";
}

TEST_F(DataFieldSetup, GroupButtonsScrollTheAvailableListAndRestoreGoesBack) {
    DataFieldList vis = Fields({"Bid"});
    DataFieldList avail;
    const char* groups[] = {"Prices", "Volume", "Dates"};
    for (const char* g : groups) {
        avail.push_back(Header(g));
        // A header and eight entries take nine rows per group, so the headers stand at 0, 9 and 18
        // in a list of 27.
        for (int i = 0; i < 8; ++i) {
            char sz[32];
            wsprintfA(sz, "%s %d", g, i);
            avail.push_back(Field(sz));
        }
    }
    DWORD dwOptions = DFS_LIMITED | DFS_RESTORE;
    std::vector<int> tops;
    std::vector<bool> prevOn, nextOn;
    auto note = [&](HWND h) {
        tops.push_back(static_cast<int>(SendMessageA(Ctl(h, IDC_DF_AVAILABLE), LB_GETTOPINDEX, 0, 0)));
        prevOn.push_back(On(h, IDC_DF_PREV_GROUP));
        nextOn.push_back(On(h, IDC_DF_NEXT_GROUP));
    };
    int nRows = 0;
    Texts restored;
    int r = Run(vis, avail, &dwOptions, 4, {OnDialog([&](HWND h) {
        HWND hList = Ctl(h, IDC_DF_AVAILABLE);
        RECT rc;
        GetClientRect(hList, &rc);
        // Whole rows only; the division drops a row that is partly cut off at the bottom.
        nRows = rc.bottom / static_cast<int>(SendMessageA(hList, LB_GETITEMHEIGHT, 0, 0));
        EXPECT_TRUE(On(h, IDC_DF_NEXT_GROUP));
        Press(h, IDC_DF_NEXT_GROUP);
        note(h);
        Press(h, IDC_DF_NEXT_GROUP);
        note(h);
        Press(h, IDC_DF_PREV_GROUP);
        note(h);
        Press(h, IDC_DF_PREV_GROUP);
        note(h);
        // Changes both lists before Restore: "Prices 0" is added, then Bid is removed. Restore
        // therefore has to undo a move in each direction.
        DoubleClick(h, IDC_DF_AVAILABLE, 1);
        Select(h, IDC_DF_VISIBLE, {0});
        Press(h, IDC_DF_REMOVE);
        EXPECT_TRUE(On(h, IDC_DF_RESTORE));
        Press(h, IDC_DF_RESTORE);
        restored = Entries(h, IDC_DF_VISIBLE);
        PostPress(h, IDCANCEL);
    })});
    EXPECT_EQ(r, 0);
    ASSERT_LT(nRows, 18) << "the list must be too short to bring the last group to the top";
    ASSERT_EQ(tops.size(), 4u);
    EXPECT_EQ(tops[0], 9);
    EXPECT_TRUE(nextOn[0]);
    // A list box cannot scroll past the point where its last entry is at the bottom, so the
    // greatest top index is 27 less the rows in view. With 15 rows that is 12, short of the Dates
    // header at 18. From there the previous header is Volume at 9, and then Prices at 0.
    EXPECT_EQ(tops[1], 27 - nRows) << "the last group cannot reach the top";
    EXPECT_FALSE(nextOn[1]);
    EXPECT_TRUE(prevOn[1]);
    EXPECT_EQ(tops[2], 9);
    EXPECT_TRUE(prevOn[2]);
    EXPECT_TRUE(nextOn[2]);
    EXPECT_EQ(tops[3], 0);
    EXPECT_FALSE(prevOn[3]);
    EXPECT_EQ(restored, Texts{"Bid"}) << "Restore goes back to the caller's lists";
}

// The chooser returns its window at once and runs no modal loop, so the test sends to it directly
// and needs no script.
TEST_F(DataFieldSetup, ChooserPageSavesOnTheHostsAccept) {
    HWND hHost = CreateWindowA("DataFieldOwner", "host", WS_POPUP, 0, 0, 700, 450, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    DataFieldList vis = Fields({"Bid"});
    DataFieldList avail = {Header("Prices"), Field("Ask"), Field("Last")};
    const DWORD dwOptions = DFS_LIMITED | 33;
    HWND hChooser = ShowDataFieldChooser(hHost, m_hOwner, &vis, &avail, &dwOptions, 3);
    ASSERT_NE(hChooser, nullptr);
    EXPECT_EQ(GetParent(hChooser), hHost);
    EXPECT_EQ(Ctl(hChooser, IDOK), nullptr) << "no OK, Cancel or Apply on the page";
    EXPECT_EQ(Ctl(hChooser, IDC_DF_APPLY), nullptr);
    // One visible entry and these two make exactly the maximum of 3, so Add must stay enabled.
    Select(hChooser, IDC_DF_AVAILABLE, {1, 2});
    EXPECT_TRUE(On(hChooser, IDC_DF_ADD));
    Press(hChooser, IDC_DF_ADD);
    EXPECT_EQ(Captions(vis), Texts{"Bid"}) << "nothing saved before the accept";
    // The page saves and destroys itself inside this call. After it the handle may only be tested
    // with IsWindow.
    SendMessageA(hChooser, WM_COMMAND, IDC_DF_ACCEPT, 0);
    EXPECT_FALSE(IsWindow(hChooser)) << "the page closes once accepted";
    EXPECT_EQ(Captions(vis), (Texts{"Bid", "Ask", "Last"}));
    EXPECT_EQ(Captions(avail), Texts{"Prices"});
    // The fixture destroys just its own owner window, so the host made here is the test's to
    // close.
    DestroyWindow(hHost);
}

} // namespace
