// The registry of open views: registration, removal order, queries, the window-list line, the
// opener limit of 60 and the real bound of 127 entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Process.h"
#include "TestViews.h"
#include "frame/Frame.h"
#include "frame/FrameStubs.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"

namespace {

// Exercises the process-wide registry of views by registering windows and then asking for them by
// type, symbol, position or handle. Windows come either from the test-view helper, which registers
// them itself, or as bare static windows that a test passes to RegisterView; the fixture's two
// vectors hold them for TearDown. The registry outlives a test, so a count of 0 is required before
// and after. The opener tests swap functions in g_Host and put the defaults back at their end. The
// profile tests record which open views receive a broadcast message.
class Registry : public ::testing::Test {
protected:
    void SetUp() override {
        kdtest::StartKit();
        ASSERT_EQ(RegisteredViewCount(), 0);
    }
    void TearDown() override {
        for (auto& v : m_views) kdtest::DestroyView(v);
        // Some of these windows were never registered, such as the refused 128th or the one
        // standing in for the frame, so UnregisterView has to accept a handle it does not hold.
        for (HWND h : m_plain) {
            UnregisterView(h);
            DestroyWindow(h);
        }
        EXPECT_EQ(RegisteredViewCount(), 0);
    }
    // The reference points into m_views, and the next call may reallocate that vector. Copy hWnd
    // out at once, as the tests do, rather than keeping the reference across calls.
    kdtest::TestView& View(ViewType t, const char* pszName = "") {
        m_views.push_back(kdtest::MakeView(t, pszName));
        return m_views.back();
    }
    HWND Plain() {
        HWND h = CreateWindowA("static", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        m_plain.push_back(h);
        return h;
    }
    std::vector<kdtest::TestView> m_views;
    std::vector<HWND> m_plain;
};

TEST_F(Registry, RemovingAnEntryMovesTheLastIntoItsPlace) {
    HWND a = View(41).hWnd, b = View(60).hWnd, c = View(44).hWnd, d = View(41).hWnd, e = View(60).hWnd;
    (void)a; (void)c; (void)d;
    ASSERT_EQ(RegisteredViewCount(), 5);
    // Positions count from 1: a, b, c, d, e hold 1 to 5. Removing b moves e from 5 to 2, so
    // removal does not keep the registration order, and a position remembered earlier may name
    // another view.
    UnregisterView(b);
    EXPECT_EQ(RegistryEntry(2)->hWnd, e) << "entry 5 takes position 2";
    EXPECT_EQ(FindViewOfType(60), e);
    EXPECT_EQ(CountViewsOfType(41), 2);
    HWND ah[4];
    EXPECT_EQ(GetViewsOfType(ah, 41, 4), 2);
    EXPECT_EQ(GetViewType(c), 44);
    EXPECT_EQ(GetViewType(b), -1);
    EXPECT_EQ(GetViewDataType(c), 44);
    // b is already out of the registry, so its record leaves m_views as well and TearDown does not
    // destroy it a second time; the window itself is destroyed by hand.
    m_views.erase(m_views.begin() + 1);
    DestroyWindow(b);
}

TEST_F(Registry, NameSearchIsExactAndCaseSensitive) {
    View(0, "IBM");
    HWND h = View(0, "MSFT").hWnd;
    // Positions start at 1, which leaves 0 free to mean that nothing matched. The type must match
    // as well as the name: "IBM" under type 1 is not found.
    EXPECT_EQ(FindViewByTypeAndSymbol(0, "Ibm"), 0);
    EXPECT_EQ(FindViewByTypeAndSymbol(0, "IBM"), 1);
    EXPECT_EQ(FindViewWindowByTypeAndSymbol(0, "MSFT"), h);
    EXPECT_EQ(FindViewByTypeAndSymbol(1, "IBM"), 0);
}

TEST_F(Registry, RealBoundIs127Entries) {
    for (int i = 0; i < kRegistryCapacity; ++i) RegisterView(Plain(), 41, nullptr);
    EXPECT_EQ(RegisteredViewCount(), kRegistryCapacity);
    HWND hExtra = Plain();
    RegisterView(hExtra, 41, nullptr);
    EXPECT_EQ(RegisteredViewCount(), kRegistryCapacity) << "the 128th is refused";
    EXPECT_EQ(GetViewType(hExtra), -1);
}

// A caption length of 0 selects the caption "MSFT"; another value gives a caption of that many x
// characters.
struct TitleCase {
    ViewType nType;
    int nCaptionLength;
    const char* pszExpected;
};

class WindowListLine : public Registry, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(WindowListLine, TitlePaddedToTwentyOneThenCaption) {
    const TitleCase& c = GetParam();
    kdtest::TestView& v = View(c.nType);
    std::string caption = c.nCaptionLength ? std::string(c.nCaptionLength, 'x') : "MSFT";
    SetWindowTextA(v.hWnd, caption.c_str());
    char sz[128];
    EXPECT_EQ(GetViewTypeTitle(sz, v.hWnd), 1);
    EXPECT_EQ(std::string(sz), c.pszExpected);
}

// Titles shorter than 21 characters are filled with blanks and longer ones are cut, so the tab
// falls in the same column. A caption of 41 characters is kept whole; from 42 on it is shortened
// and ends in three dots, which is why 42 and 60 give the same line.
INSTANTIATE_TEST_SUITE_P(
    Lines, WindowListLine,
    ::testing::Values(
        TitleCase{60, 0, "Level II             \t- MSFT"},
        TitleCase{490, 0, "Spread Ticket Cancel/\t- MSFT"},
        TitleCase{41, 41, "Pending Orders       \t- xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
        TitleCase{41, 42, "Pending Orders       \t- xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx..."},
        TitleCase{41, 60, "Pending Orders       \t- xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx..."}));

TEST_F(Registry, FrameHasItsOwnLineAndUnknownWindowsNone) {
    HWND hFrame = Plain();
    SetWindowTextA(hFrame, "Kalderon");
    // The frame is recognised by its handle alone, since this window is not in the registry. The
    // return value tells the cases apart: 65535 for the frame, 0 with an empty line for an unknown
    // window.
    g_hFrameWnd = hFrame;
    char sz[128];
    EXPECT_EQ(GetViewTypeTitle(sz, hFrame), 65535);
    EXPECT_STREQ(sz, "Main KD Window       \t- Kalderon");
    g_hFrameWnd = nullptr;
    EXPECT_EQ(GetViewTypeTitle(sz, Plain()), 0);
    EXPECT_STREQ(sz, "");
}

TEST_F(Registry, TypesThatOpenNothingReturnTheType) {
    for (ViewType t : {42, 80, 202, 230, 260, 450}) EXPECT_EQ(OpenViewOfType(nullptr, t), t);
}

// The opener rule, as the openers and OpenDocumentView see it.
std::vector<std::string> g_errors;
// Takes the place of the message box, so a refusal can be counted and its text compared without a
// dialog waiting for the user.
void RecordResourceError(HWND, int nText, int nCaption) { g_errors.push_back(kdtest::ResourceErrorText(nText, nCaption)); }

TEST_F(Registry, SixtyFirstViewOpensAndTheSixtySecondIsRefused) {
    g_Host.pfnRegisteredViewCount = RegisteredViewCount;
    g_Host.pfnShowResourceError = RecordResourceError;
    g_errors.clear();
    // RegisterView does not apply the opener limit, so the test can go past 60 entries directly.
    // The limit is checked before opening: a count of 60 still passes, 61 does not.
    for (int i = 0; i < 60; ++i) RegisterView(Plain(), 41, nullptr);
    EXPECT_TRUE(OpenerMayOpenView()) << "with 60 registered the 61st opens";
    RegisterView(Plain(), 41, nullptr);
    EXPECT_TRUE(g_errors.empty());
    EXPECT_FALSE(OpenerMayOpenView()) << "with 61 registered the 62nd is refused";
    // OpenDocumentView applies the same limit itself and returns null. Together with the refused
    // OpenerMayOpenView call that makes exactly two reports.
    EXPECT_EQ(OpenDocumentView(nullptr, 100, kdtest::TestViewProc), nullptr);
    ASSERT_EQ(g_errors.size(), 2u);
    EXPECT_EQ(g_errors[0],
              "Resource Error|Max number Open Windows Reached. Shut down other windows before opening more");
    g_Host = ToolkitHost();
}

TEST_F(Registry, LimitBoxIsTheStringTableTextAndIsLogged) {
    kdtest::InstallDir dir;
    kdtest::CurrentDir cd(dir.Path());
    // 61 is the lowest count that is refused, so no windows need to be created here.
    g_Host.pfnRegisteredViewCount = [] { return 61; };
    g_Host.pfnShowResourceError = ShowResourceError;
    g_bStressMode = true; // logged, not shown
    EXPECT_FALSE(OpenerMayOpenView());
    g_bStressMode = false;
    g_Host = ToolkitHost();
    EXPECT_NE(dir.ReadEventLogs().find(
                  " | Message Box(Resource Error):Max number Open Windows Reached. Shut down other "
                  "windows before opening more:"),
              std::string::npos)
        << dir.ReadEventLogs();
}

} // namespace

namespace {

std::vector<HWND> g_applied;
LRESULT CALLBACK ProfileViewProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == UM_APPLYPROFILE) g_applied.push_back(h);
    return DefViewProc(h, m, w, l);
}

class ProfileBroadcast : public Registry, public ::testing::WithParamInterface<bool> {};

TEST_P(ProfileBroadcast, PairsProfileReachesTheOtherPairsWindowsUnlessThisWindowOnly) {
    bool bOnly = GetParam();
    // MakeView is called directly because View() has no parameter for the window procedure, and
    // ProfileViewProc is needed to see the message.
    m_views.push_back(kdtest::MakeView(280, "", 0, true, ProfileViewProc));
    HWND a = m_views.back().hWnd;
    m_views.push_back(kdtest::MakeView(280, "", 0, true, ProfileViewProc));
    HWND b = m_views.back().hWnd;
    // This view has another type but records the message too, so its absence from g_applied shows
    // that the broadcast passed it by.
    m_views.push_back(kdtest::MakeView(41, "", 0, true, ProfileViewProc));
    BYTE profile[1024] = {};
    profile[504] = 8;
    profile[408] = bOnly ? 1 : 0;
    // Cleared just before the call, so that neither the previous parameter's run nor messages from
    // creating the views count.
    g_applied.clear();
    ApplyProfileToOpenWindows(a, profile);
    if (bOnly) {
        EXPECT_EQ(g_applied, std::vector<HWND>({a}));
    } else {
        EXPECT_EQ(g_applied, std::vector<HWND>({a, b})) << "the given window is never applied twice";
    }
}

INSTANTIATE_TEST_SUITE_P(ThisWindowOnly, ProfileBroadcast, ::testing::Bool());

} // namespace
