// The control bar on a real frame in a throw-away installation: the tool area by view type, the
// banner and the bar's height, the page lists, the font records both ways, the account list
// from a real "Vfm.acc" and the account change against the record store, the key texts, the
// zoom toggle; and the window buttons: the defaults by installation type, the two files, the
// arrangement through a layout save, availability, clicks and double clicks, the selection
// dialog.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "DesktopSession.h"
#include "FrameSession.h"
#include "frame/ControlBar.h"
#include "level2/Level2.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/LoginRecord.h"
#include "links/OrderServerMsg.h"
#include "support/ModalScript.h"
#include "toolkit/VfmFile.h"
#include "vovo.h"
#include "../../resources/controlbar_ids.h"

namespace {

using kdtest::Desktop;

// A window that stands for the current view and keeps what the bar sends it.
struct ViewLog {
    // Reading a count through operator[] adds a zero entry for a message that has not come yet, so
    // tests can take "n before, n + 1 after" without asking first whether the message is known.
    std::map<UINT, int> counts;
    LOGFONTA font = {};
    int nFonts = 0;
};
// One log serves every recording window, because a window procedure has no object of its own.
// Messages to the extra views a test makes land here too. SetUp starts each test with an empty
// log.
ViewLog g_Log;

LRESULT CALLBACK RecordingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    // Messages from WM_USER upward are counted and swallowed with result 0. Everything below goes
    // to DefWindowProcA, which window creation and destruction depend on.
    if (m >= WM_USER) {
        ++g_Log.counts[m];
        if (m == UM_SETFONT && l) {
            // The record is copied while the message is being handled, because the pointer belongs
            // to the sender and need not outlive the call.
            g_Log.font = *reinterpret_cast<const LOGFONTA*>(l);
            ++g_Log.nFonts;
        }
        return 0;
    }
    return DefWindowProcA(h, m, w, l);
}

HWND MakeRecordingView() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = RecordingProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "CbRecordingView";
    // From the second call on the registration fails because the class exists, and the result is
    // ignored on purpose: CreateWindowA then uses the first registration. The window is a hidden
    // popup without a parent, so whoever makes it must destroy it.
    RegisterClassA(&wc);
    return CreateWindowA("CbRecordingView", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
}

// Reports one pending order whatever it is asked, which is enough to make ChangeToolBarAccount put
// its question.
int Pending(int) { return 1; }

class ControlBarTest : public Desktop {
protected:
    // The order matters: the base class comes first because m_dir is used for the copies, the
    // pictures and tables must lie in the installation before the bar is made, and the login flags
    // are cleared before Bar() creates it.
    void SetUp() override {
        Desktop::SetUp();
        VOVOInit(GetModuleHandleA(nullptr));
        std::string bin = kdtest::BinDir() + "\\";
        for (const char* f : {"banner1.bmp", "banner2.bmp", "eqsort.tab", "order.tab", "colors.bmp", "FLIP.BMP"})
            CopyFileA((bin + f).c_str(), m_dir->File(f).c_str(), FALSE);
        g_Log = ViewLog();
        m_hView = MakeRecordingView();
        g_bLoggedIn = false;
        g_bAccountChangePending = false;
        Bar();
    }
    void TearDown() override {
        // The bar goes before the view it may still hold as current, and the base class comes last
        // because the bar is a child of the frame.
        CloseBar();
        DestroyWindow(m_hView);
        SetToolBarPendingCount(nullptr);
        g_bLoggedIn = false;
        g_bAccountChangePending = false;
        // SetUp does not touch this flag, so it has to be cleared here or the value from the
        // availability test would reach the next test.
        g_bSpreadTicketAllowed = false;
        Desktop::TearDown();
    }
    // Makes the bar on first use and returns the existing one afterwards. A test simulates a
    // restart with CloseBar followed by any call that needs the bar; files and settings changed
    // between the two are what the new bar finds.
    HWND Bar() {
        if (!g_hControlBar) {
            ResetToolBarBanner();
            EXPECT_NE(CreateControlBar(g_hFrameWnd), nullptr);
            kdtest::PumpPending();
        }
        return g_hControlBar;
    }
    void CloseBar() {
        if (g_hControlBar) DestroyWindow(g_hControlBar);
        // Destroying the bar must clear the global handle. Bar() goes by that handle alone, so a
        // stale value would keep it from making a new bar.
        EXPECT_EQ(g_hControlBar, nullptr);
    }
    // Goes through Bar(), so asking for a control can itself create the bar. Settings that matter
    // at creation must be in place before the first such call.
    HWND ItemOf(int nId) { return GetDlgItem(Bar(), nId); }
    RECT RectOf(int nId) {
        RECT rc;
        GetWindowRect(ItemOf(nId), &rc);
        // Two points cover the whole RECT, so both corners are turned from screen into bar client
        // coordinates and stay valid wherever the frame stands.
        MapWindowPoints(nullptr, Bar(), reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }
    std::vector<std::string> ComboItems(int nId) {
        std::vector<std::string> v;
        HWND h = ItemOf(nId);
        for (int i = 0; i < SendMessageA(h, CB_GETCOUNT, 0, 0); ++i) {
            char sz[256] = "";
            SendMessageA(h, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(sz));
            v.push_back(sz);
        }
        return v;
    }
    // The captions of the shown window buttons of a row, left to right ("" for an empty place).
    std::vector<std::string> Row(int nRow) {
        std::vector<std::string> v;
        for (int i = 0; i < 9; ++i) {
            // A row has nine places with consecutive ids, so row 1 begins at kFirstWindowButton +
            // 9, and place 2 of that row is kFirstWindowButton + 11.
            HWND h = ItemOf(kFirstWindowButton + nRow * 9 + i);
            // IsWindowVisible also looks at the parents, so the frame must be shown for a caption
            // to appear here. Gaps inside a row stay as "" and the empty places at the end are
            // dropped: Portfolio, nothing, Alerts gives three entries, not nine.
            v.push_back(h && IsWindowVisible(h) ? kdtest::Text(h) : "");
        }
        while (!v.empty() && v.back().empty()) v.pop_back();
        return v;
    }
    void Command(int nId, WORD wCode) {
        // The control's handle travels in lParam as in a genuine notification. The pump afterwards
        // lets anything the command has posted arrive before the caller checks its effect.
        SendMessageA(Bar(), WM_COMMAND, MAKEWPARAM(nId, wCode), reinterpret_cast<LPARAM>(ItemOf(nId)));
        kdtest::PumpPending();
    }
    std::string Log() { return m_dir->ReadEventLogs(); }
    HWND m_hView = nullptr;
};

// ---- the tool area ----

struct AreaCase {
    ViewType nType;
    bool bTab;
    // Placement steps: id, the control it follows (0 none), gap; then the visible set.
    std::vector<std::vector<int>> places;
    // The complete set: a control of kAll that is not named here must be hidden, so an empty list
    // means that none of them is shown.
    std::vector<int> visible;
};

// The 26 controls of the tool area. The visibility check runs over this list, so a control missing
// from it would go unchecked.
const std::vector<int> kAll = {101, 102, 103, 113, 114, 104, 105, 106, 6862, 5553, 109, 5098, 110, 127,
                               5495, 5496, 5497, 5492, 155, 6128, 5498, 5494, 5493, 200, 150, 5222};
const std::vector<int> kCharts = {101, 102, 103, 113, 114, 104, 105, 106, 6862, 5553, 109, 5098, 110, 127};

TEST_F(ControlBarTest, ToolAreaFollowsTheViewType) {
    std::vector<int> chartsAndFrame = kCharts;
    chartsAndFrame.push_back(5222);
    // Each step is placed from the one before. Control 5498 starts 1 pixel from the bar's left
    // edge, 155 starts 2 pixels after the right edge of 5498, and 6128 starts 3 pixels after that
    // of 155.
    const std::vector<std::vector<int>> kSetupFont = {{5498, 0, 1}, {155, 5498, 2}, {6128, 155, 3}};
    auto withFrame = kSetupFont;
    withFrame.push_back({5222, 6128, 8});
    const AreaCase kCases[] = {
        {0, false, {{5498, 5497, 1}, {5492, 5498, 8}, {155, 5492, 8}, {6128, 155, 2}},
         {5495, 5496, 5497, 5492, 155, 6128, 5498}},
        {1, true, {{5498, 5497, 1}, {5492, 5498, 8}, {155, 5492, 8}, {6128, 155, 2}, {5222, 6128, 8}},
         {5495, 5496, 5497, 5492, 155, 6128, 5498, 5222}},
        {10, false, {{5222, 127, 8}}, kCharts},
        {10, true, {{5222, 127, 8}}, chartsAndFrame},
        {20, false, kSetupFont, {5498, 155, 6128}},
        {120, true, withFrame, {5498, 155, 6128, 5222}},
        {150, true, kSetupFont, {155, 6128}},
        {180, true, withFrame, {155, 6128, 5222}},
        {30, true, kSetupFont, {5498, 155, 6128}},
        {170, false, kSetupFont, {155, 6128}},
        {201, false, kSetupFont, {}},
        {40, false, {{5498, 0, 1}, {5494, 5498, 8}, {200, 5494, 8}, {150, 200, 8}, {155, 150, 2}, {6128, 155, 3}},
         {5498, 5494, 200, 150, 155, 6128}},
        {60, false, {{5498, 0, 1}, {5494, 5498, 8}, {155, 5494, 8}, {6128, 155, 3}}, {5498, 5494, 155, 6128}},
        {130, true, {{5498, 0, 1}, {5493, 5498, 8}, {155, 5493, 8}, {6128, 155, 3}, {5222, 6128, 8}},
         {5498, 5493, 155, 6128, 5222}},
        {100, false, {{5222, 0, 4}}, {}},
        {100, true, {{5222, 0, 4}}, {5222}},
        {500, false, {{5222, 0, 4}}, {5222}},
        {110, false, {}, {}},
        {190, true, {}, {}},
    };
    Bar();
    std::map<int, RECT> before;
    // Taken from the untouched bar, before the first switch. The tops of all placed controls and
    // the left edges of the chart buttons are compared with these places.
    for (int nId : kAll) before[nId] = RectOf(nId);
    for (const AreaCase& c : kCases) {
        SCOPED_TRACE("type " + std::to_string(c.nType) + (c.bTab ? " tab-hosted" : ""));
        HWND hOther = MakeRecordingView();
        // The view has to be a different one each time because a switch to the view already
        // current leaves the tool area as it is, and the case would then check the layout of the
        // case before.
        SwitchToolBarToWindow(hOther, c.nType, nullptr, c.bTab); // a new view each time
        EXPECT_EQ(ToolBarCurrentView(), hOther);
        for (const auto& p : c.places) {
            // A followed control of 0 means the gap itself is the left edge. Placement is checked
            // for hidden controls as well: for type 10 without a tab, 5222 must stand 8 pixels
            // after 127 although it is not shown.
            int x = p[1] ? RectOf(p[1]).right + p[2] : p[2];
            EXPECT_EQ(RectOf(p[0]).left, x) << "control " << p[0];
            EXPECT_EQ(RectOf(p[0]).top, before[p[0]].top) << "control " << p[0] << " keeps its height";
        }
        // For type 10 the chart buttons are not moved, so they must stand where the bar was
        // created with them, even after other types have rearranged the rest.
        if (c.nType == 10) {
            for (int nId : kCharts) EXPECT_EQ(RectOf(nId).left, before[nId].left) << "chart button " << nId;
        }
        for (int nId : kAll) {
            bool bShown = std::find(c.visible.begin(), c.visible.end(), nId) != c.visible.end();
            EXPECT_EQ(kdtest::Visible(ItemOf(nId)), bShown) << "control " << nId;
        }
        DestroyWindow(hOther);
    }
}

// The tip window that holds a tool for the given control of the given window.
struct TipOwner {
    HWND hOwner, hTool, hTip;
};
BOOL CALLBACK FindOwnedTip(HWND h, LPARAM l) {
    TipOwner* p = reinterpret_cast<TipOwner*>(l);
    char sz[64] = "";
    GetClassNameA(h, sz, sizeof sz);
    if (_stricmp(sz, TOOLTIPS_CLASSA) != 0) return TRUE;
    TOOLINFOA ti;
    memset(&ti, 0, sizeof ti);
    // The first version of the structure's size is accepted by older and newer common controls
    // alike, while the full size can be refused by the older ones, and the query would then fail
    // for every tool.
    ti.cbSize = TTTOOLINFOA_V1_SIZE;
    ti.hwnd = p->hOwner;
    ti.uId = reinterpret_cast<UINT_PTR>(p->hTool);
    // The query succeeds when this tip window knows the tool, so other tip windows of the thread
    // are passed over. The text pointer is null from the memset, so no text is asked for here.
    if (SendMessageA(h, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&ti))) p->hTip = h;
    // Returning FALSE ends the enumeration as soon as the window is found.
    return p->hTip == nullptr;
}

// The bar's controls carry their descriptions as their tips (the bar, a child of the frame, has no
// status line of its own); the banner carries none.
TEST_F(ControlBarTest, EveryToolControlShowsItsDescriptionAsItsTip) {
    const std::map<int, std::string> kTexts = {
        {101, "Replace Current Chart"}, {102, "Next Chart"}, {103, "Previous Chart"}, {113, "Select Indicator"},
        {114, "%Change or Linear Scaling"}, {104, "Line Chart"}, {105, "Bar Chart"}, {106, "Candlestick"},
        {6862, "Display longer period"}, {5553, "Display shorter period"}, {109, "Zoom In"}, {5098, "Pointer Mode"},
        {110, "Cross Hair"}, {127, "Setup Chart Colors"}, {5495, "Insert Row"}, {5496, "Delete Row"},
        {5497, "Append Row"}, {5498, "Setup Colors"}, {5494, "Change Current Account"}, {5492, "Replace Quote Page"},
        {5493, "Replace Alerts"}, {200, "Sort Field"}, {150, "Sort Order"}, {155, "Select Font"},
        {6128, "Select Bold/Italic"}, {5222, "Replace Current Frame"}};
    HWND hBar = Bar();
    // Control 101 serves as the probe. The count that follows shows that the same tip window holds
    // all the tools, and no more of them than the table lists.
    TipOwner f = {hBar, ItemOf(101), nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindOwnedTip, reinterpret_cast<LPARAM>(&f));
    ASSERT_NE(f.hTip, nullptr) << "the bar has no tip window";
    EXPECT_EQ(SendMessageA(f.hTip, TTM_GETTOOLCOUNT, 0, 0), static_cast<LRESULT>(kTexts.size()));
    for (const auto& t : kTexts) {
        char sz[128] = "";
        TOOLINFOA ti;
        memset(&ti, 0, sizeof ti);
        ti.cbSize = TTTOOLINFOA_V1_SIZE;
        ti.hwnd = hBar;
        ti.uId = reinterpret_cast<UINT_PTR>(ItemOf(t.first));
        ti.lpszText = sz;
        SendMessageA(f.hTip, TTM_GETTEXTA, sizeof sz, reinterpret_cast<LPARAM>(&ti));
        EXPECT_EQ(std::string(sz), t.second) << "control " << t.first;
    }
    TOOLINFOA ti;
    memset(&ti, 0, sizeof ti);
    ti.cbSize = TTTOOLINFOA_V1_SIZE;
    ti.hwnd = hBar;
    ti.uId = reinterpret_cast<UINT_PTR>(ItemOf(5599));
    EXPECT_FALSE(SendMessageA(f.hTip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&ti))) << "the banner";
}

TEST_F(ControlBarTest, SameViewTwiceLeavesTheToolAreaAlone) {
    SwitchToolBarToWindow(m_hView, 20, nullptr, 0);
    ASSERT_TRUE(kdtest::Visible(ItemOf(155)));
    // Hides a control behind the bar's back. If the second switch to the same view laid the area
    // out again, the control would reappear and the next check would fail.
    ShowToolBarItem(155, SW_HIDE);
    SwitchToolBarToWindow(m_hView, 20, nullptr, 0);
    EXPECT_FALSE(kdtest::Visible(ItemOf(155)));
    ShowToolBarItem(155, SW_SHOW);
    EXPECT_TRUE(kdtest::Visible(ItemOf(155)));
}

// The top left pixel of the banner's picture.
COLORREF BannerPixel(HWND hBanner) {
    // The bitmap still belongs to the banner control, so it is selected for reading and not
    // deleted. The old object goes back into the DC before the DC is deleted.
    HBITMAP h = reinterpret_cast<HBITMAP>(SendMessageA(hBanner, STM_GETIMAGE, IMAGE_BITMAP, 0));
    if (!h) return CLR_INVALID;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, h);
    COLORREF c = GetPixel(dc, 0, 0);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
}

TEST_F(ControlBarTest, ButtonsCfgShortensTheBarAndChoosesTheBanner) {
    const COLORREF kBanner1 = RGB(20, 60, 140), kBanner2 = RGB(20, 100, 60);
    struct Case {
        bool bButtonsCfg, bBanner2;
        // 0 stands for the full height, which is measured in the case without buttons.cfg. That
        // case must therefore stay first, since the others rely on nFull being set.
        int nHeight;
        COLORREF banner;
    };
    int nFull = 0;
    // In the first case banner2.bmp is present and still banner 1 is expected: the second picture
    // counts only together with the shortened bar. The other two cases differ in the presence of
    // the file alone.
    for (const Case& c : {Case{false, true, 0, kBanner1}, Case{true, false, 28, kBanner1}, Case{true, true, 28, kBanner2}}) {
        SCOPED_TRACE(std::string(c.bButtonsCfg ? "buttons.cfg" : "no buttons.cfg") + (c.bBanner2 ? ", banner2" : ""));
        // The bar must be closed before the file and the setting change, because the call to Bar()
        // below makes the new one under the changed conditions.
        CloseBar();
        if (!c.bBanner2) DeleteFileA("banner2.bmp");
        g_Settings.bHideTopButtons = c.bButtonsCfg;
        RECT rc;
        GetWindowRect(Bar(), &rc);
        if (!c.bButtonsCfg) nFull = rc.bottom - rc.top;
        EXPECT_EQ(rc.bottom - rc.top, c.nHeight ? c.nHeight : nFull);
        EXPECT_GT(nFull, 60) << "the full bar holds both rows of window buttons";
        EXPECT_EQ(BannerPixel(ItemOf(IDC_TB_BANNER)), c.banner);
        EXPECT_EQ(ToolBarBannerChoice(), c.banner == kBanner2 ? 2 : 1);
        // The window buttons are made in either case.
        EXPECT_NE(ItemOf(kFirstWindowButton), nullptr);
        if (!c.bBanner2) CopyFileA((kdtest::BinDir() + "\\banner2.bmp").c_str(), "banner2.bmp", FALSE);
    }
    g_Settings.bHideTopButtons = false;
}

TEST_F(ControlBarTest, PageListsByTypeAndTheTwelveCharacterRule) {
    for (const char* f : {"Tech.QDA", "Elevenchars.QDA", "Twelvechars1.QDA", "Detail.QPA"})
        ASSERT_TRUE(m_dir->Write(f, "x"));
    SwitchToolBarToWindow(m_hView, 0, nullptr, 0);
    // "Elevenchars" has 11 characters and is listed, while "Twelvechars1" has 12 and is left out.
    // Type 0 takes the .QDA pages and type 1 below the .QPA pages, so "Detail" is missing here.
    EXPECT_EQ(ComboItems(IDC_TB_QUOTEPAGE), (std::vector<std::string>{"Elevenchars", "Tech"}));
    SelectQuotePageName("Tech");
    // The list is sorted, so "Tech" stands at index 1 after "Elevenchars".
    EXPECT_EQ(SendMessageA(ItemOf(IDC_TB_QUOTEPAGE), CB_GETCURSEL, 0, 0), 1);
    HWND hOther = MakeRecordingView();
    SwitchToolBarToWindow(hOther, 1, nullptr, 0);
    EXPECT_EQ(ComboItems(IDC_TB_QUOTEPAGE), (std::vector<std::string>{"Detail"}));
    DestroyWindow(hOther);
}

TEST_F(ControlBarTest, AlertListNamesTheWindowsPage) {
    for (const char* f : {"Banks.alt", "Energy.alt", "Twelvechars1.alt", "Rows.al1"}) ASSERT_TRUE(m_dir->Write(f, "x"));
    HWND hOther = MakeRecordingView();
    // The alert combo lists the pages (*.alt, names under 12 characters) and selects the window's.
    HWND hAlerts = Open(VT_ALERT);
    ASSERT_NE(hAlerts, nullptr);
    // ViewSettingsOf gives access to the window's data, and UnlockViewData has to follow once the
    // name is written. The name must be set before the switch, because the switch selects the list
    // entry by it.
    lstrcpynA(ViewSettingsOf(hAlerts)->szName, "Energy", 30);
    UnlockViewData(hAlerts);
    // Going to another view first makes the switch to the alert window a real change even if
    // opening it had already made it current. Otherwise the list might not be filled again.
    SwitchToolBarToWindow(hOther, 20, nullptr, 0);
    SwitchToolBarToWindow(hAlerts, VT_ALERT, nullptr, 0);
    EXPECT_EQ(ComboItems(IDC_TB_ALERTS), (std::vector<std::string>{"Banks", "Energy"}));
    EXPECT_EQ(SendMessageA(ItemOf(IDC_TB_ALERTS), CB_GETCURSEL, 0, 0), 1);
    DestroyWindow(hOther);
}

// ---- the font record ----

LOGFONTA Font(const char* pszFace, LONG nSize, LONG nWeight, BYTE bItalic) {
    LOGFONTA lf = {};
    lstrcpynA(lf.lfFaceName, pszFace, sizeof lf.lfFaceName);
    lf.lfHeight = nSize;
    lf.lfWeight = nWeight;
    lf.lfItalic = bItalic;
    return lf;
}

TEST_F(ControlBarTest, FontRecordsIntoTheBar) {
    SwitchToolBarToWindow(m_hView, 20, nullptr, 0);
    struct Case {
        LOGFONTA lf;
        bool bTaken;
        int nStyle;
    };
    // A record is refused whole if its face is empty, its size is 0 or its weight is 300. The
    // style index is 0 plain, 1 italic, 2 bold, 3 both, so Arial 700 italic gives 3, and that 3
    // stays through the three refused records until Courier New 400 italic gives 1. Weight 0 is
    // accepted and counts as plain.
    const Case kCases[] = {
        {Font("Arial", -13, 700, 1), true, 3},
        {Font("", -11, 400, 0), false, 3},
        {Font("Courier New", 0, 400, 0), false, 3},
        {Font("Courier New", -11, 300, 0), false, 3},
        {Font("Courier New", -11, 400, 1), true, 1},
        {Font("Tahoma", 12, 0, 0), true, 0},
    };
    // These hold the last accepted record. After a refused one the controls are compared with
    // them, which shows that no part of the refused record got through.
    std::string face = "", size = "";
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.lf.lfFaceName) + " " + std::to_string(c.lf.lfHeight) + " " + std::to_string(c.lf.lfWeight));
        SendFontToToolBar(&c.lf);
        char sz[LF_FACESIZE] = "";
        SendMessageA(ItemOf(IDC_TB_FONT), FSM_GETFACE, sizeof sz, reinterpret_cast<LPARAM>(sz));
        if (c.bTaken) {
            face = c.lf.lfFaceName;
            size = std::to_string(c.lf.lfHeight);
        }
        EXPECT_EQ(std::string(sz), face);
        EXPECT_EQ(std::to_string(fsGetFontSize(ItemOf(IDC_TB_FONT))), size);
        EXPECT_EQ(SendMessageA(ItemOf(IDC_TB_STYLE), CB_GETCURSEL, 0, 0), c.nStyle);
    }
    // Setting the controls from a record must not be taken for a choice by the user. An echo of
    // UM_SETFONT would make the view and the bar answer each other.
    EXPECT_EQ(g_Log.nFonts, 0) << "nothing goes back to the view";
    SendFontToToolBar(nullptr);
    // Message 1126: bold and italic flags.
    SendMessageA(Bar(), 1126, 1, 0);
    EXPECT_EQ(SendMessageA(ItemOf(IDC_TB_STYLE), CB_GETCURSEL, 0, 0), 2);
    SendMessageA(Bar(), 1126, 0, 1);
    EXPECT_EQ(SendMessageA(ItemOf(IDC_TB_STYLE), CB_GETCURSEL, 0, 0), 1);
}

TEST_F(ControlBarTest, FontRecordsOutToTheView) {
    LOGFONTA start = Font("Arial", -12, 400, 0);
    SwitchToolBarToWindow(m_hView, 20, nullptr, 0);
    SendFontToToolBar(&start);
    struct Case {
        int nStyle; // -1: no selection
        LONG nWeight;
        BYTE bItalic;
    };
    // The reverse of the mapping into the bar: index 3 goes out as weight 700 with italic, index 2
    // as 700 without. With no selection the weight is 0, a value the bar accepts as plain when it
    // comes back.
    for (const Case& c : {Case{3, 700, 1}, Case{0, 400, 0}, Case{1, 400, 1}, Case{2, 700, 0}, Case{-1, 0, 0}}) {
        SCOPED_TRACE(c.nStyle);
        // CB_SETCURSEL sends no CBN_SELCHANGE by itself, so the notification is sent separately
        // and the bar reacts exactly once.
        SendMessageA(ItemOf(IDC_TB_STYLE), CB_SETCURSEL, c.nStyle, 0);
        Command(IDC_TB_STYLE, CBN_SELCHANGE);
        EXPECT_STREQ(g_Log.font.lfFaceName, "Arial");
        EXPECT_EQ(g_Log.font.lfHeight, -12);
        EXPECT_EQ(g_Log.font.lfWeight, c.nWeight);
        EXPECT_EQ(g_Log.font.lfItalic, c.bItalic);
    }
    // With the style combo hidden (a Batch Order Entry view) the view gets weight 400.
    HWND hBatch = MakeRecordingView();
    // m_hView is already current with type 20, so another view is put between to make the return
    // to it, now with type 201, count as a change.
    SwitchToolBarToWindow(hBatch, 201, nullptr, 0);
    SwitchToolBarToWindow(m_hView, 201, nullptr, 0);
    ASSERT_FALSE(kdtest::Visible(ItemOf(IDC_TB_STYLE)));
    // Bold italic is selected in the hidden combo on purpose: weight 400 without italic in the
    // result shows that the hidden selection is ignored.
    SendMessageA(ItemOf(IDC_TB_STYLE), CB_SETCURSEL, 3, 0);
    Command(IDC_TB_FONT, EN_CHANGE);
    EXPECT_EQ(g_Log.font.lfWeight, 400);
    EXPECT_EQ(g_Log.font.lfItalic, 0);
    // A size of 0 goes out as -10.
    SetWindowTextA(GetDlgItem(ItemOf(IDC_TB_FONT), 2), ""); // the size box
    Command(IDC_TB_FONT, EN_CHANGE);
    EXPECT_EQ(g_Log.font.lfHeight, -10);
    DestroyWindow(hBatch);
}

// ---- accounts ----

void WriteAccountList(const std::vector<std::string>& names) {
    VfmFile* f = VfmOpen("Vfm.acc");
    ASSERT_NE(f, nullptr);
    for (const std::string& n : names) {
        VfmRecord* r = VfmOpenRecord(f, n.c_str(), VFM_OPEN_CREATE);
        ASSERT_NE(r, VFM_NO_RECORD);
        VfmCloseRecord(r);
    }
    VfmClose(f);
}

TEST_F(ControlBarTest, AccountListFromVfmAccAndWithoutIt) {
    SetLoginIdentity("USER1", "DOM1", "ACC2");
    WriteAccountList({"ZED9", "ACC2", "^SUMMARY", "ACC1", "VERYLONGACCOUNTNAME"});
    FillToolBarAccountList(m_hView, 0);
    // The names come sorted, "^SUMMARY" is left out, and the 19 characters of VERYLONGACCOUNTNAME
    // are cut to the first 15. The login account ACC2 is therefore at index 1, which is the entry
    // selected.
    EXPECT_EQ(ComboItems(IDC_TB_ACCOUNT), (std::vector<std::string>{"ACC1", "ACC2", "VERYLONGACCOUNT", "ZED9"}));
    EXPECT_EQ(SendMessageA(ItemOf(IDC_TB_ACCOUNT), CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(kdtest::Text(ItemOf(IDC_TB_ACCOUNT)), "ACC2");
    ASSERT_TRUE(DeleteFileA("Vfm.acc"));
    FillToolBarAccountList(m_hView, 0);
    EXPECT_NE(Log().find("Message Box(Account List Error):Could not create Account List"), std::string::npos);
    EXPECT_EQ(ComboItems(IDC_TB_ACCOUNT).size(), 4u) << "the previous entries stay";
    EXPECT_FALSE(m_dir->Exists("Vfm.acc")) << "no empty list is made";
}

// The record store with one failing command.
PFN_KdfCmd g_pfnRealKdf = nullptr;
int __cdecl FailingSetAccount(int type, unsigned int index, long arg) {
    if (type == KDFC_SET_ACCOUNT) return -7;
    return g_pfnRealKdf(type, index, arg);
}

// The shown Yes/No question of this thread (the window holding its first line), into *lParam.
BOOL CALLBACK FindShownQuestion(HWND hWnd, LPARAM lParam) {
    if (!IsWindowVisible(hWnd) || !GetDlgItem(hWnd, IDC_SHORT_LINE1)) return TRUE;
    *reinterpret_cast<HWND*>(lParam) = hWnd;
    // Stops the enumeration at the first match; returning TRUE above passes over windows that are
    // hidden or lack the line.
    return FALSE;
}

// The stages build on each other. ACC1 stays the login account through every refused, declined or
// failed change, and the accepted change to ACC2 must come last because it leaves the pending flag
// set.
TEST_F(ControlBarTest, AccountChanges) {
    kdtest::ResetAccountStoreForFrameHost();
    ASSERT_GT(g_Kdf.GetAccountId("ACC2", "DOM1", true), 0);
    SetLoginIdentity("USER1", "DOM1", "ACC1");
    ASSERT_TRUE(SaveLoginRecord(LOGIN_FILE_NAME, &g_LoginRec));
    WriteAccountList({"ACC1", "ACC2"});
    HWND hCombo = ItemOf(IDC_TB_ACCOUNT);
    auto select = [&](const char* psz) {
        // Moves the selection without any notification, so each stage decides for itself when the
        // change runs. The search starts at the top of the list with -1 and ignores case.
        SendMessageA(hCombo, CB_SETCURSEL, SendMessageA(hCombo, CB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>(psz)), 0);
    };
    // Without a Portfolio Analysis window nothing happens.
    FillToolBarAccountList(m_hView, 0);
    select("ACC2");
    EXPECT_EQ(ChangeToolBarAccount(Bar()), 0);
    EXPECT_FALSE(g_bAccountChangePending);
    EXPECT_STREQ(GetLoginAccount(), "ACC1");

    HWND hPortfolio = Open(VT_PORTFOLIO);
    ASSERT_NE(hPortfolio, nullptr);
    SwitchToolBarToWindow(hPortfolio, VT_PORTFOLIO, nullptr, 0);
    ASSERT_TRUE(kdtest::Visible(hCombo));

    // To the current account: the flag ends clear, nothing is written.
    std::string saved = m_dir->Read(LOGIN_FILE_NAME);
    select("ACC1");
    Command(IDC_TB_ACCOUNT, CBN_SELCHANGE);
    EXPECT_FALSE(g_bAccountChangePending);
    EXPECT_EQ(m_dir->Read(LOGIN_FILE_NAME), saved);

    // Declined with orders pending: the combo shows the current account again.
    SetToolBarPendingCount(Pending);
    select("ACC2");
    {
        kdtest::ModalScript script;
        // The step runs while ChangeToolBarAccount is still waiting inside its modal question.
        // Returning false means the question is not there yet and the step has to be tried again.
        script.Add([&] {
            // The question clears its caption when it has a first line: found by that line.
            HWND h = nullptr;
            EnumThreadWindows(GetCurrentThreadId(), FindShownQuestion, reinterpret_cast<LPARAM>(&h));
            if (!h) return false;
            script.Notes.push_back(kdtest::Text(GetDlgItem(h, IDC_SHORT_LINE1)) + "|" +
                                   kdtest::Text(GetDlgItem(h, IDC_SHORT_LINE2)));
            // Posted rather than sent, so that the step has returned before the question closes.
            PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); // No
            return true;
        });
        // Answered No.
        EXPECT_EQ(ChangeToolBarAccount(Bar()), -1);
        EXPECT_FALSE(script.GaveUp()) << (script.Notes.empty() ? "" : script.Notes.back());
        ASSERT_EQ(script.Notes.size(), 1u);
        EXPECT_EQ(script.Notes[0], "One or More Orders Pending !|Would you like to Change Accounts?");
        EXPECT_STREQ(g_szSysMsgLine1, "One or More Orders Pending !");
        EXPECT_STREQ(g_szSysMsgLine2, "Would you like to Change Accounts?");
    }
    EXPECT_FALSE(g_bAccountChangePending);
    EXPECT_EQ(kdtest::Text(hCombo), "ACC1");
    EXPECT_NE(Log().find("Would you like to Change Accounts?"), std::string::npos);
    EXPECT_NE(Log().find("Selected Dont Change Accounts"), std::string::npos);
    SetToolBarPendingCount(nullptr);

    // An account not in the list: the warning, no change.
    SendMessageA(hCombo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SetWindowTextA(hCombo, "NOPE");
    Command(IDC_TB_ACCOUNT, CBN_KILLFOCUS);
    EXPECT_NE(Log().find("Message Box( Warning):The Account NOPE, does Not Exist"), std::string::npos);
    EXPECT_STREQ(GetLoginAccount(), "ACC1");
    EXPECT_FALSE(g_bAccountChangePending);

    // The account record cannot be written: logged, the flag clear, nothing changed.
    g_pfnRealKdf = g_pfnKdfCmd;
    g_pfnKdfCmd = FailingSetAccount;
    select("ACC2");
    EXPECT_EQ(ChangeToolBarAccount(Bar()), 0);
    // The working command is put back at once, before any check, since the later stages need the
    // store again.
    g_pfnKdfCmd = g_pfnRealKdf;
    EXPECT_NE(Log().find("src\\KDToolBar,(742): GetAccountRec KDFAPI RETCODE:-7"), std::string::npos);
    EXPECT_FALSE(g_bAccountChangePending);
    EXPECT_STREQ(GetLoginAccount(), "ACC1");

    // A typed name that is in the list: the change runs and waits for the server's answer.
    SendMessageA(hCombo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    // Typed in lower case to show that the lookup ignores case and that the list's spelling, ACC2,
    // is what reaches the login account and the file.
    SetWindowTextA(hCombo, "acc2");
    // Here lParam is 1 and not the combo's handle, which is how the Enter key differs from an
    // ordinary notification. Command() always passes the handle and so cannot be used.
    SendMessageA(Bar(), WM_COMMAND, MAKEWPARAM(IDC_TB_ACCOUNT, CBN_SELENDOK), 1); // Enter
    EXPECT_STREQ(GetLoginAccount(), "ACC2");
    EXPECT_STREQ(g_szLoginAccount, "ACC2");
    EXPECT_TRUE(g_bAccountChangePending);
    tdLoginRec back = {};
    // Reading the record back from disk shows that the change was written and not just held in
    // memory. After that the store's record of ACC2 must have bit 0x10 set.
    LoadLoginRecord(LOGIN_FILE_NAME, &back);
    EXPECT_STREQ(back.Account, "ACC2");
    KDF_ACCOUNT_REC rec = {};
    ASSERT_GT(g_Kdf.GetAccountRecByName("ACC2", &rec), 0);
    EXPECT_TRUE(rec.bAccountFlags & 0x10);
    // While it waits further changes are refused; an account list answer clears the flag.
    select("ACC1");
    // The pending flag alone blocks this call: ACC1 is a valid choice, yet the result is 0 and
    // ACC2 stays the login account.
    EXPECT_EQ(ChangeToolBarAccount(Bar()), 0);
    EXPECT_STREQ(GetLoginAccount(), "ACC2");
    for (int nType : {653, 556, 550}) {
        g_bAccountChangePending = true;
        // The first 16-bit word is the message type and the second is left at 0. Types 653, 556
        // and 550 end the wait, while 563 below must not.
        uint16_t frame[2] = {static_cast<uint16_t>(nType), 0};
        ProcessOrderServerMsg(reinterpret_cast<const char*>(frame), 9);
        EXPECT_FALSE(g_bAccountChangePending) << nType;
    }
    g_bAccountChangePending = true;
    uint16_t other[2] = {563, 0};
    ProcessOrderServerMsg(reinterpret_cast<const char*>(other), 9);
    EXPECT_TRUE(g_bAccountChangePending) << "another answer leaves it";
}

// ---- keys and commands ----

TEST(ControlBarKeys, LegacyKeyTexts) {
    struct Case {
        UINT uVk;
        bool bShift, bCtrl, bAlt;
        const char* pszText; // null: no text
    };
    // The prefix depends on the modifiers: "+000" for none, "SFT+" for Shift, "ALT+" for Alt,
    // "CTL-" for Ctrl with a letter, "+SFT" for Shift with Ctrl, "+ALT" for Ctrl with Alt. Shift
    // with Alt, or all three, gives the bare name. A letter has no text alone or with Alt, but
    // Ctrl gives it one.
    const Case kCases[] = {
        {VK_F5, false, false, false, "+000F5"}, {VK_LEFT, false, false, false, "+000LARROW"},
        {VK_ESCAPE, false, false, false, "+000ESC"}, {'A', false, false, false, nullptr},
        {'A', false, true, false, "CTL-A"}, {VK_ESCAPE, false, true, false, "ESC"},
        {VK_SPACE, false, true, false, nullptr}, {VK_F12, true, false, false, "SFT+F12"},
        {'7', true, false, false, "SFT+7"}, {VK_UP, false, false, true, "ALT+UARROW"},
        {'A', false, false, true, nullptr}, {VK_ESCAPE, false, false, true, "ESC"},
        {'Q', true, true, false, "+SFTQ"}, {VK_DOWN, false, true, true, "+ALTDARROW"},
        {VK_RIGHT, true, false, true, "RARROW"}, {'Q', true, false, true, nullptr},
        {'Q', true, true, true, "Q"}, {VK_ESCAPE, true, true, true, "ESC"}, {VK_TAB, true, true, true, nullptr},
    };
    for (const Case& c : kCases) {
        // Starts with a character that no case expects, so the comparison also shows that the
        // buffer is emptied when a key has no text.
        char sz[32] = "?";
        bool b = BuildLegacyKeyText(c.uVk, c.bShift, c.bCtrl, c.bAlt, sz, sizeof sz);
        SCOPED_TRACE(std::to_string(c.uVk) + (c.bShift ? " shift" : "") + (c.bCtrl ? " ctrl" : "") + (c.bAlt ? " alt" : ""));
        EXPECT_EQ(b, c.pszText != nullptr);
        EXPECT_EQ(std::string(sz), c.pszText ? c.pszText : "");
    }
}

TEST_F(ControlBarTest, KeysOfTheBarLookUpTheSavedStates) {
    Bar();
    BYTE abState[kWindowStateSize] = {};
    // Stores a zero-filled state under the text that an unmodified F7 produces. F6 stays without
    // one, so the two key presses below take the two different paths.
    ASSERT_EQ(SaveWindowState(abState, 0, "+000F7"), kWindowStateSize);
    SendMessageA(Bar(), WM_KEYDOWN, VK_F6, 0);
    SendMessageA(Bar(), WM_KEYDOWN, VK_F7, 0);
    std::string log = Log();
    EXPECT_NE(log.find("Hot Key Not Found +000F6"), std::string::npos);
    EXPECT_EQ(log.find("Hot Key Not Found +000F7"), std::string::npos);
    // The key text must still appear in the log. Without this check the missing "not found" entry
    // could also mean that the key was never handled.
    EXPECT_NE(log.find("+000F7"), std::string::npos);
}

TEST_F(ControlBarTest, CommandsGoToTheCurrentView) {
    SwitchToolBarToWindow(m_hView, VT_CHART, nullptr, 0);
    struct Case {
        int nId;
        UINT uMsg;
    };
    for (const Case& c : {Case{102, 5027}, Case{103, 5028}, Case{104, 5034}, Case{105, 5035}, Case{106, 5036},
                          Case{113, 5002}, Case{114, 5032}, Case{127, 5033}, Case{5553, 5029}, Case{6862, 5030},
                          Case{5495, 5047}, Case{5496, 5046}, Case{5497, 5048}, Case{5498, UM_SETUPCOLORS}}) {
        // The count is taken before each command, so every control has to cause exactly one more
        // message and earlier traffic does not matter.
        int n = g_Log.counts[c.uMsg];
        Command(c.nId, BN_CLICKED);
        EXPECT_EQ(g_Log.counts[c.uMsg], n + 1) << "control " << c.nId;
    }
    EXPECT_TRUE(g_bChartPlaylistLoaded);
    // The window buttons' own click notices are not commands.
    std::map<UINT, int> before = g_Log.counts;
    Command(kFirstWindowButton, BN_CLICKED);
    EXPECT_EQ(g_Log.counts, before);
}

TEST_F(ControlBarTest, ZoomInTwiceReturnsToTheModeBefore) {
    SwitchToolBarToWindow(m_hView, VT_CHART, nullptr, 0);
    // Both modes are used as the starting point, since returning to a fixed mode would satisfy
    // just one of them. The mode byte is 4 for the cross hair and 0 for the pointer.
    for (int nMode : {IDC_TB_CROSSHAIR, IDC_TB_POINTER}) {
        Command(nMode, BN_CLICKED);
        BYTE bBefore = g_bChartPointerMode;
        EXPECT_EQ(bBefore, nMode == IDC_TB_CROSSHAIR ? 4 : 0);
        int n = g_Log.counts[5097];
        Command(IDC_TB_ZOOMIN, BN_CLICKED);
        EXPECT_TRUE(ToolBarZoomFlag());
        // The first click only arms the zoom and sends the view no 5097. The second click clears
        // the flag, sends 5097 once and leaves the former mode in force.
        EXPECT_EQ(g_Log.counts[5097], n);
        Command(IDC_TB_ZOOMIN, BN_CLICKED);
        EXPECT_FALSE(ToolBarZoomFlag());
        EXPECT_EQ(g_Log.counts[5097], n + 1);
        EXPECT_EQ(g_bChartPointerMode, bBefore);
    }
}

// ---- window buttons ----

using Rows = std::vector<std::vector<std::string>>;

TEST_F(ControlBarTest, FirstStartShowsTheDefaultsOfTheInstallationType) {
    const std::vector<std::string> kBottom = {"Quotes", "News", "Level II", "Time&Sales", "Top Ten", "Cond Quote",
                                              "Batches", "Connection"};
    struct Case {
        int nType;
        std::vector<std::string> top;
    };
    for (const Case& c : {Case{0, {"Chart", "Portfolio", "Alerts", "Options", "M-Watch", "Q-Quote", "Fundamental", "Trade"}},
                          Case{3, {"Chart", "Portfolio", "Alerts", "Options", "M-Watch", "Q-Quote", "Stock Loan", "Trade",
                                   "Spindrel"}}}) {
        SCOPED_TRACE(c.nType);
        CloseBar();
        // Set while no bar exists; the Row call that follows creates the bar and with it the
        // default table for this type.
        g_Settings.nInstallType = c.nType;
        EXPECT_EQ(Row(0), c.top);
        EXPECT_EQ(Row(1), kBottom);
        RECT rc;
        // Button + 10 is the second place of the second row (9 + 1), so its left edge of 76 is one
        // button width, and its top of 48 is where that row starts below the tool area.
        GetWindowRect(ItemOf(kFirstWindowButton + 10), &rc);
        MapWindowPoints(nullptr, Bar(), reinterpret_cast<POINT*>(&rc), 2);
        EXPECT_EQ(rc.left, 76);
        EXPECT_EQ(rc.top, 48);
        EXPECT_EQ(rc.right - rc.left, 76);
        EXPECT_EQ(rc.bottom - rc.top, 22);
        ToolBarState* p = ToolBarStateOf(Bar());
        // Entry 20 is on neither row at first start, so its name has to be read from the table; it
        // too depends on the installation type.
        EXPECT_EQ(p->aCurrent[20].szShortName, std::string(c.nType == 3 ? "Avg Price" : "Order Sum"));
        EXPECT_EQ(memcmp(p->aCurrent, p->aDefault, sizeof p->aCurrent), 0) << "the default table is the same";
    }
    g_Settings.nInstallType = 0;
    // The face colour of the firm builds and of the others, read back from a painted button.
    for (int nType : {0, 3}) {
        g_Settings.nInstallType = nType;
        HWND h = ItemOf(kFirstWindowButton);
        kdtest::Pixels px = kdtest::CaptureClient(h);
        ASSERT_FALSE(px.Empty());
        // The painter keeps an enabled face's channels within 50 .. 210.
        COLORREF c = WindowButtonFace(nType);
        // A channel of 230 becomes 210 and one of 20 becomes 50. The expected colour must go
        // through the same limits as the painted one or the comparison would miss it.
        auto clamp = [](int v) { return v < 50 ? 50 : v > 210 ? 210 : v; };
        COLORREF face = RGB(clamp(GetRValue(c)), clamp(GetGValue(c)), clamp(GetBValue(c)));
        bool bFound = false;
        // Caption and edges cover part of the middle line, so a single pixel of the exact face
        // colour is enough.
        for (int x = 0; x < px.width && !bFound; ++x) bFound = px.At(x, px.height / 2) == face;
        EXPECT_TRUE(bFound) << "face " << std::hex << face;
    }
    g_Settings.nInstallType = 0;
}

// The columns in which two captures of one button differ: first and last, or -1, -1.
std::pair<int, int> InkColumns(const kdtest::Pixels& a, const kdtest::Pixels& b) {
    std::pair<int, int> ink(-1, -1);
    for (int x = 0; x < a.width; ++x) {
        for (int y = 0; y < a.height; ++y) {
            if (a.At(x, y) == b.At(x, y)) continue;
            if (ink.first < 0) ink.first = x;
            ink.second = x;
            // One differing pixel is enough for a column, so the scan moves to the next. As x
            // grows, the last column that differs ends up in ink.second. The captures must be of
            // the same size, since the bounds are taken from the first.
            break;
        }
    }
    return ink;
}

TEST_F(ControlBarTest, EveryCaptionFitsItsButton) {
    // The captions of both rows of the first start, "Fundamental" the widest, each against the
    // same button without a caption: the caption is drawn whole, clear of the button's edges.
    ToolBarState* p = ToolBarStateOf(Bar());
    ASSERT_NE(p, nullptr);
    int nChecked = 0;
    for (const tdWindowButtonSlot& s : p->aCurrent) {
        // A button id of 0 marks an entry that is on neither row and so has no window to capture.
        if (!s.nButtonId) continue;
        SCOPED_TRACE(s.szShortName);
        HWND h = ItemOf(s.nButtonId);
        kdtest::Pixels with = kdtest::CaptureClient(h);
        SetWindowTextA(h, "");
        kdtest::Pixels without = kdtest::CaptureClient(h);
        // The caption is put back at once, because the button goes on being used as part of the
        // bar.
        SetWindowTextA(h, s.szShortName);
        ASSERT_EQ(with.width, kWindowButtonWidth);
        std::pair<int, int> ink = InkColumns(with, without);
        EXPECT_GE(ink.first, 1);
        EXPECT_LE(ink.second, kWindowButtonWidth - 2);
        // At least three columns for each character: "Fundamental" with 11 characters has to span
        // 32 or more. If nothing were drawn both values would be -1, and this check would fail
        // along with the one on the first column.
        EXPECT_GE(ink.second - ink.first, 3 * static_cast<int>(strlen(s.szShortName)) - 1) << "the caption is drawn";
        // Centred: the two margins differ by at most three pixels.
        EXPECT_LE(std::abs(ink.first - (kWindowButtonWidth - 1 - ink.second)), 3);
        ++nChecked;
    }
    // Eight captions on each default row. The count keeps the test from passing with an empty
    // table, where the loop would check nothing.
    EXPECT_EQ(nChecked, 16);
}

// The colour of one pixel of the banner's picture.
COLORREF BannerPictureAt(HWND hBanner, int x, int y) {
    HBITMAP h = reinterpret_cast<HBITMAP>(SendMessageA(hBanner, STM_GETIMAGE, IMAGE_BITMAP, 0));
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, h);
    COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
}

TEST_F(ControlBarTest, BannerEndsWithinTheBar) {
    RECT rcFrame;
    GetWindowRect(g_hFrameWnd, &rcFrame);
    HWND hBanner = ItemOf(IDC_TB_BANNER);
    // Sizes the frame but returns the client width of the bar, which is the width the banner is
    // placed by. The frame's own borders make the two differ.
    auto widen = [&](int nWidth) {
        MoveWindow(g_hFrameWnd, rcFrame.left, rcFrame.top, nWidth, rcFrame.bottom - rcFrame.top, TRUE);
        kdtest::PumpPending();
        RECT rc;
        GetClientRect(Bar(), &rc);
        return static_cast<int>(rc.right);
    };
    // The end of all nine places, including those without a button. At 76 pixels a place that is
    // 684.
    const int kButtonsEnd = 9 * kWindowButtonWidth;
    // Wide bars: the banner keeps one place, clear of the bar's right edge.
    widen(1600);
    int nPlace = RectOf(IDC_TB_BANNER).left;
    int nBar = widen(1500);
    EXPECT_EQ(RectOf(IDC_TB_BANNER).left, nPlace);
    EXPECT_LE(RectOf(IDC_TB_BANNER).right, nBar);
    EXPECT_GT(nPlace, kButtonsEnd);
    // A 1024-pixel screen: the banner moves left to end at the bar's right edge, whole.
    nBar = widen(1024);
    RECT rc = RectOf(IDC_TB_BANNER);
    int nWidth = rc.right - rc.left;
    ASSERT_GT(nWidth, 200);
    EXPECT_LT(rc.left, nPlace);
    EXPECT_EQ(rc.right, nBar);
    EXPECT_GE(rc.left, kButtonsEnd);
    kdtest::Pixels px = kdtest::CaptureClient(Bar());
    ASSERT_FALSE(px.Empty());
    // Comparing the picture's first and last columns with what the bar really shows proves that
    // neither end is cut off or covered, which the rectangle alone could not tell.
    for (int y : {5, 30, 48}) {
        EXPECT_EQ(px.At(nBar - 1, rc.top + y), BannerPictureAt(hBanner, nWidth - 1, y)) << "its last column, row " << y;
        EXPECT_EQ(px.At(rc.left, rc.top + y), BannerPictureAt(hBanner, 0, y)) << "its first column, row " << y;
    }
    // A wide tool area pushes it right of its last shown control; the bar then cuts it.
    HWND hOther = MakeRecordingView();
    SwitchToolBarToWindow(hOther, 40, nullptr, 0);
    int nStyleEnd = RectOf(IDC_TB_STYLE).right;
    EXPECT_GE(RectOf(IDC_TB_BANNER).left, nStyleEnd + 8);
    // The position further right wins. With a bar of 1000 and a banner of 250, a tool area ending
    // at 700 leaves the banner at 750, while one ending at 900 pushes it to 908 and the bar cuts
    // off the rest.
    EXPECT_EQ(RectOf(IDC_TB_BANNER).left, std::max(nStyleEnd + 8, nBar - nWidth));
    SwitchToolBarToWindow(m_hView, 20, nullptr, 0);
    EXPECT_EQ(RectOf(IDC_TB_BANNER).right, nBar) << "back at the edge";
    DestroyWindow(hOther);
    // Narrower than the window buttons and the banner: it stays beside the buttons.
    widen(800);
    // The banner is wider than 200, so ending it at the edge of a bar of at most 800 would start
    // it below 600, on top of the buttons. The end of the button places is the lower limit.
    EXPECT_EQ(RectOf(IDC_TB_BANNER).left, kButtonsEnd);
    MoveWindow(g_hFrameWnd, rcFrame.left, rcFrame.top, rcFrame.right - rcFrame.left, rcFrame.bottom - rcFrame.top, TRUE);
    kdtest::PumpPending();
}

std::string Records(const std::vector<std::pair<int, int>>& v) {
    std::string s;
    for (auto& r : v) {
        // A record is the slot in the table followed by the id of the button it sits on, and its
        // bytes are appended as they lie in memory. The result can be written as a file or
        // compared with one.
        tdWindowButtonRec rec = {r.first, r.second};
        s.append(reinterpret_cast<const char*>(&rec), sizeof rec);
    }
    return s;
}

TEST_F(ControlBarTest, ButtonFilesAsTheyAreFound) {
    const std::string kHead = Records({{-1, -1}});
    struct Case {
        const char* pszName;
        std::string saved;   // "KDToolBarBtn.dat"; "-" none
        std::string defs;    // "KDToolBarBtnDef.dat"; "-" none
        Rows rows;
    };
    // Button ids run from 14450 to 14458 on the top row and from 14459 to 14467 below, so {10,
    // 14459} puts News first on the second row. A file with the header alone means an arrangement
    // with no buttons of its own, while an empty file counts as none and brings the defaults.
    const Case kCases[] = {
        {"header only, with the Def file", kHead, Records({{10, 14459}, {1, 14450}, {2, 14452}}),
         {{"Portfolio", "", "Alerts"}, {"News"}}},
        {"header only, no Def file", kHead, "-", {{}, {}}},
        {"empty file", "", "-",
         {{"Chart", "Portfolio", "Alerts", "Options", "M-Watch", "Q-Quote", "Fundamental", "Trade"},
          {"Quotes", "News", "Level II", "Time&Sales", "Top Ten", "Cond Quote", "Batches", "Connection"}}},
        {"bad records skipped", kHead + Records({{39, 14450}, {-1, 14451}, {2, 14449}, {2, 14468}, {3, 14452}, {12, 14467}}),
         "-", {{"", "", "Options"}, {"", "", "", "", "", "", "", "", "Time&Sales"}}},
        {"records over the Def file's", kHead + Records({{0, 14451}}), Records({{1, 14450}, {9, 14459}}),
         {{"Portfolio", "Chart"}, {"Quotes"}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        CloseBar();
        DeleteFileA("KDToolBarBtn.dat");
        DeleteFileA("KDToolBarBtnDef.dat");
        // "-" is needed as a mark of its own because an empty string is a case too: the file
        // exists and has no bytes.
        if (c.saved != "-") {
            ASSERT_TRUE(m_dir->Write("KDToolBarBtn.dat", c.saved));
        }
        if (c.defs != "-") {
            ASSERT_TRUE(m_dir->Write("KDToolBarBtnDef.dat", c.defs));
        }
        // The first Row call makes the new bar, so both files must be in place by now.
        Rows rows = {Row(0), Row(1)};
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_F(ControlBarTest, ArrangementBackAfterALayoutSaveAndARestart) {
    ToolBarState* p = ToolBarStateOf(Bar());
    const int kTop[] = {0, 2, 3}, kBottom[] = {9, 1};
    // The arrays hold slot numbers in the order of their places, each with its count. A count of 0
    // leaves a row empty whatever its array holds, which is how the calls with a single filled row
    // use it.
    ApplyButtonRows(p, Bar(), kTop, 3, kBottom, 2);
    EXPECT_EQ(Row(0), (std::vector<std::string>{"Chart", "Alerts", "Options"}));
    EXPECT_EQ(Row(1), (std::vector<std::string>{"Quotes", "Portfolio"}));
    EXPECT_FALSE(m_dir->Exists("KDToolBarBtn.dat")) << "written only at the layout save";
    ASSERT_TRUE(SaveLayout());
    // The records follow the slot number and not the place: slot 1 on 14460, the second button of
    // the lower row, is written before slot 2 on 14451 in the upper one.
    EXPECT_EQ(m_dir->Read("KDToolBarBtn.dat"),
              Records({{-1, -1}, {0, 14450}, {1, 14460}, {2, 14451}, {3, 14452}, {9, 14459}}));
    CloseBar();
    EXPECT_EQ(Row(0), (std::vector<std::string>{"Chart", "Alerts", "Options"}));
    EXPECT_EQ(Row(1), (std::vector<std::string>{"Quotes", "Portfolio"}));

    // A save that cannot be written keeps the file of the last one and tells no one but the log.
    const int kOther[] = {5};
    ApplyButtonRows(ToolBarStateOf(Bar()), Bar(), kOther, 1, kOther, 0);
    std::string before = m_dir->Read("KDToolBarBtn.dat");
    // A directory of this name stands where the save puts its temporary file, so the save fails
    // before it can touch the existing one.
    ASSERT_TRUE(CreateDirectoryA("KDToolBarBtn.tmp", nullptr));
    SendMessageA(Bar(), UM_VIEWSAVESTATE, 0, 0);
    EXPECT_EQ(m_dir->Read("KDToolBarBtn.dat"), before);
    std::string log = Log();
    EXPECT_NE(log.find("KDToolBarBtn.dat could not be written; the window buttons of the last save are kept"),
              std::string::npos);
    EXPECT_EQ(log.find("Message Box("), std::string::npos);
    RemoveDirectoryA("KDToolBarBtn.tmp");
    // With the obstacle gone the same message saves the arrangement the bar has held all along, so
    // the failed attempt has lost nothing: slot 5 on the first button.
    SendMessageA(Bar(), UM_VIEWSAVESTATE, 0, 0);
    EXPECT_EQ(m_dir->Read("KDToolBarBtn.dat"), Records({{-1, -1}, {5, 14450}}));
}

TEST_F(ControlBarTest, AvailabilityByWorkOrderModeAndLogin) {
    // The Work Order (35), OMS Active (33), Stock Loan (6), Pairs (32), Spread Ticket (26) and
    // KD Settings (36) slots on the top row.
    const int kTop[] = {35, 33, 6, 32, 26, 36};
    ApplyButtonRows(ToolBarStateOf(Bar()), Bar(), kTop, 6, kTop, 0);
    struct Case {
        int nOmsMode;
        bool bStockLoan, bPairs, bSpread, bLoggedIn;
        std::vector<bool> enabled;
    };
    // The flags follow the order of kTop. Slot 35 needs mode 1, slot 33 needs mode 2, slots 6, 32
    // and 26 each follow their own switch, and slot 36 follows the login. In the third case Pairs
    // and Spread Ticket are enabled without a login.
    for (const Case& c : {Case{0, false, false, false, false, {false, false, false, false, false, false}},
                          Case{1, true, false, false, true, {true, false, true, false, false, true}},
                          Case{2, false, true, true, false, {false, true, false, true, true, false}}}) {
        SCOPED_TRACE(c.nOmsMode);
        // Starts from fresh switches so that a bit set for one case does not carry over into the
        // next.
        g_AccountFeatures = AccountFeatureSwitches();
        g_AccountFeatures.nOmsMode = c.nOmsMode;
        g_AccountFeatures.abBit[20] = c.bStockLoan;
        g_AccountFeatures.abBit[31] = c.bPairs;
        g_bSpreadTicketAllowed = c.bSpread;
        g_bLoggedIn = c.bLoggedIn;
        // The globals alone change nothing on the screen; message 2126 after a login or 2127 after
        // a logout makes the bar set its buttons again.
        SendMessageA(Bar(), c.bLoggedIn ? 2126 : 2127, 0, 0);
        for (int i = 0; i < 6; ++i) {
            HWND h = ItemOf(kFirstWindowButton + i);
            EXPECT_TRUE(kdtest::Visible(h)) << i;
            EXPECT_EQ(kdtest::Enabled(h), c.enabled[i]) << i;
        }
    }
    // 39 is the first number past the table and -1 lies before it. Both must return -1 and not
    // read outside the array.
    EXPECT_EQ(IsSlotAvailable(ToolBarStateOf(Bar())->aCurrent, 39), -1);
    EXPECT_EQ(IsSlotAvailable(ToolBarStateOf(Bar())->aCurrent, -1), -1);
}

TEST_F(ControlBarTest, ClicksToggleAndDoubleClicksOpen) {
    HWND hChart = ItemOf(kFirstWindowButton); // "Chart"
    ASSERT_EQ(kdtest::Text(hChart), "Chart");
    // The messages are posted in the order Windows delivers them for a real mouse: down and up,
    // then for a double click the double-click message in place of a second down, and up again.
    auto press = [&](bool bDouble) {
        PostMessageA(hChart, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        PostMessageA(hChart, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        if (bDouble) {
            PostMessageA(hChart, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
            PostMessageA(hChart, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        }
    };
    press(false);
    ASSERT_TRUE(kdtest::PumpUntil([] { return CountViewsOfType(VT_CHART) == 1; }));
    HWND hView = FindViewOfType(VT_CHART);
    // The view must be the top window before the next click, because a click minimises the view
    // only when it is on top.
    ASSERT_TRUE(kdtest::PumpUntil([&] { return FindTopViewOfType(VT_CHART) == hView; }));
    press(false);
    EXPECT_TRUE(kdtest::PumpUntil([&] { return IsIconic(hView) != FALSE; })) << "the top window is minimised";
    press(false);
    EXPECT_TRUE(kdtest::PumpUntil([&] { return !IsIconic(hView); })) << "and comes back";
    press(true);
    EXPECT_TRUE(kdtest::PumpUntil([] { return CountViewsOfType(VT_CHART) == 2; })) << "a double click opens another";
    // Waits beyond the double-click time, so that a single click still held back would have taken
    // effect by now and would show in the checks that follow.
    kdtest::PumpFor(GetDoubleClickTime() + 300);
    EXPECT_EQ(CountViewsOfType(VT_CHART), 2);
    EXPECT_FALSE(IsIconic(hView));
    // The registry counts from 1, so the last entry is RegisteredViewCount() itself.
    for (int i = 1; i <= RegisteredViewCount(); ++i) {
        if (RegistryEntry(i)->nViewType == VT_CHART) {
            EXPECT_FALSE(IsIconic(RegistryEntry(i)->hWnd)) << "no single click came after the double click";
        }
    }
    // A place without a slot does nothing.
    SendMessageA(Bar(), WM_LBUTTONDOWN, kLastWindowButton, 0);
    EXPECT_EQ(CountViewsOfType(VT_CHART), 2);
}

// Looked up afresh on every use, so the helpers hold no handle that could outlive the dialog. The
// result is null while it is closed.
HWND Dialog() { return kdtest::FindThreadWindow(nullptr, "Window Button Selection"); }
int ListCount(int nId) { return static_cast<int>(SendDlgItemMessageA(Dialog(), nId, LB_GETCOUNT, 0, 0)); }
// Posts the click and returns before the dialog has handled it. A command that opens a message box
// therefore does not block the script step that gave it, and the effect can be checked in the next
// step at the earliest.
void DialogClick(int nId) { PostMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(Dialog(), nId))); }

TEST_F(ControlBarTest, SelectionDialogByTheRightButton) {
    Bar();
    // Not logged in: the right button does nothing.
    SendMessageA(Bar(), WM_RBUTTONDOWN, MK_RBUTTON, 0);
    EXPECT_EQ(Dialog(), nullptr);
    g_bLoggedIn = true;
    SendMessageA(Bar(), 2126, 0, 0);
    kdtest::ModalScript script;
    int nAvailable = 0;
    script.Add([&] {
        if (!Dialog()) return false;
        EXPECT_EQ(ListCount(IDC_BS_TOP), 8);
        EXPECT_EQ(ListCount(IDC_BS_BOTTOM), 8);
        nAvailable = ListCount(IDC_BS_AVAILABLE);
        EXPECT_GE(nAvailable, 10);
        DialogClick(IDC_BS_TOP_REMOVEALL);
        return true;
    });
    script.Add([&] {
        EXPECT_EQ(ListCount(IDC_BS_TOP), 0);
        // The eight entries taken off the top row must all return to the list of available
        // windows.
        EXPECT_EQ(ListCount(IDC_BS_AVAILABLE), nAvailable + 8);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Dialog(), IDC_BS_TOP_REMOVE)));
        // The range includes both ends, so 0 to 9 selects ten entries, one more than a row can
        // hold.
        SendDlgItemMessageA(Dialog(), IDC_BS_AVAILABLE, LB_SELITEMRANGE, TRUE, MAKELPARAM(0, 9));
        DialogClick(IDC_BS_TOP_ADD);
        return true;
    });
    script.Add([&] {
        // Ten entries onto the empty row: the error, nothing moved.
        EXPECT_EQ(ListCount(IDC_BS_TOP), 0);
        EXPECT_EQ(ListCount(IDC_BS_AVAILABLE), nAvailable + 8);
        // Index -1 with FALSE clears the whole selection. Without it the ten entries would still
        // be selected and the next Add would fail in the same way.
        SendDlgItemMessageA(Dialog(), IDC_BS_AVAILABLE, LB_SETSEL, FALSE, -1);
        // "Portfolio" alone to the top row, then Apply and OK.
        int n = static_cast<int>(SendDlgItemMessageA(Dialog(), IDC_BS_AVAILABLE, LB_FINDSTRINGEXACT, -1,
                                                     reinterpret_cast<LPARAM>("Portfolio")));
        EXPECT_GE(n, 0);
        SendDlgItemMessageA(Dialog(), IDC_BS_AVAILABLE, LB_SETSEL, TRUE, n);
        DialogClick(IDC_BS_TOP_ADD);
        return true;
    });
    script.Add([&] {
        EXPECT_EQ(ListCount(IDC_BS_TOP), 1);
        DialogClick(IDC_BS_APPLY);
        return true;
    });
    script.Add([&] {
        EXPECT_NE(Dialog(), nullptr) << "Apply keeps the dialog open";
        DialogClick(IDOK);
        return true;
    });
    // This call returns only after the dialog has closed, so all steps must be queued before it.
    // Sending a button's id in wParam opens the same dialog as MK_RBUTTON does.
    SendMessageA(Bar(), WM_RBUTTONDOWN, kFirstWindowButton, 0);
    EXPECT_TRUE(script.Finished());
    EXPECT_FALSE(script.GaveUp());
    EXPECT_NE(Log().find("Message Box(Error Adding Windows):Attempting to add more than 9 buttons to a row."),
              std::string::npos);
    EXPECT_EQ(Row(0), (std::vector<std::string>{"Portfolio"}));
    EXPECT_EQ(Row(1), (std::vector<std::string>{"Quotes", "News", "Level II", "Time&Sales", "Top Ten", "Cond Quote",
                                                "Batches", "Connection"}));
}

TEST_F(ControlBarTest, RowMovesKeepARunAtTheEnd) {
    Bar();
    g_bLoggedIn = true;
    kdtest::ModalScript script;
    auto top = [] {
        std::vector<std::string> v;
        for (int i = 0; i < ListCount(IDC_BS_TOP); ++i) {
            char sz[64] = "";
            SendDlgItemMessageA(Dialog(), IDC_BS_TOP, LB_GETTEXT, i, reinterpret_cast<LPARAM>(sz));
            v.push_back(sz);
        }
        return v;
    };
    script.Add([&] {
        if (!Dialog()) return false;
        // Chart, Portfolio, Alerts ...: Chart and Alerts selected, "^": Chart stays, Alerts moves.
        SendDlgItemMessageA(Dialog(), IDC_BS_TOP, LB_SETSEL, TRUE, 0);
        SendDlgItemMessageA(Dialog(), IDC_BS_TOP, LB_SETSEL, TRUE, 2);
        // Chart at index 0 has nowhere to go and stays. Alerts at index 2 changes places with
        // Portfolio, which gives Chart, Alerts, Portfolio.
        DialogClick(IDC_BS_TOP_UP);
        return true;
    });
    script.Add([&] {
        std::vector<std::string> v = top();
        EXPECT_EQ(v[0], "Chart Window");
        EXPECT_EQ(v[1], "Alerts");
        EXPECT_EQ(v[2], "Portfolio");
        // Nothing is selected again here, so the selection has to have moved along with Alerts.
        // Both entries must then end up last, in the same order as before.
        DialogClick(IDC_BS_TOP_DOWNALL);
        return true;
    });
    script.Add([&] {
        std::vector<std::string> v = top();
        EXPECT_EQ(v[v.size() - 2], "Chart Window");
        EXPECT_EQ(v.back(), "Alerts");
        // Defaults fills the lists in the dialog again. The bar itself is not asked to change,
        // since the dialog is then left with Cancel.
        DialogClick(IDC_BS_DEFAULTS);
        return true;
    });
    script.Add([&] {
        EXPECT_EQ(top()[0], "Chart Window");
        DialogClick(IDCANCEL);
        return true;
    });
    SendMessageA(Bar(), WM_RBUTTONDOWN, MK_RBUTTON, 0);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(Row(0)[0], "Chart") << "Cancel applies nothing";
}

} // namespace
