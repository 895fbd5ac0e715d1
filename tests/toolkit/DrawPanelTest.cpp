// The drawn item base and its panel in a real host window: placement and repaint, text, the
// cached image, mouse routing, Tab moves through items, windows and radio groups, the reflected
// colour messages, the entry limit and the shaded face's rows read from a memory bitmap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DrawTestHost.h"
#include "support/WinTest.h"
#include "toolkit/DrawButtons.h"
#include "toolkit/DrawCtrl.h"
#include "toolkit/DrawLabel.h"
#include "toolkit/Wrappers.h"

using drawtest::DrawCanvas;
using drawtest::DrawTestHost;

namespace {

const COLORREF kGrey = RGB(192, 192, 192);

// A plain item of any kind; counts what the panel asks of it.
class Probe : public CDrawCtrl {
 public:
    // The return value is a constant 1, so differences in the handled result seen by the mouse
    // tests come from the panel and not from this item. Neither this method nor the counters touch
    // m_bHover or m_bPressed; a test that needs them sets them by hand.
    int OnMouse(UINT uMsg, WPARAM, int x, int y) override {
        ++nMouse;
        // The display's own pointer can send a move at any time: the last button message is kept.
        if (uMsg != WM_MOUSEMOVE) {
            uLastMsg = uMsg;
            ptLast = {x, y};
        }
        return 1;
    }
    // Counts first and then runs the base method, so the real focus change still happens. Tests
    // reset or bound this counter loosely, because one focus change can call it more than once.
    int SetFocus() override {
        ++nSetFocus;
        return CDrawCtrl::SetFocus();
    }
    void KillFocus() override { ++nKillFocus; }
    // Stands in for an item that gives up the focus on Tab. The request is posted, so the focus
    // moves when the host's queue is pumped and not inside this call. wParam is 1 for backwards
    // (Shift down gives a negative key state) and lParam 0 names no explicit target.
    void OnKeyDown(UINT vk, int, UINT) override {
        uLastKey = vk;
        if (vk == VK_TAB) PostMessageA(m_hHost, UM_DRAWTABFOCUS, GetKeyState(VK_SHIFT) < 0 ? 1 : 0, 0);
    }
    // Counts the panel's paint requests, while nDraw counts how often the face is really drawn.
    // The two drift apart as soon as the cached image is reused: two paints of an unchanged item
    // give nPaint 2 and nDraw 1.
    void Paint(HDC hdc) override {
        ++nPaint;
        CDrawCtrl::Paint(hdc);
    }
    // Bit 16 marks a release. Virtual key codes lie below 0x100, so a release can't be mistaken
    // for a press: 'K' is stored as 0x4B when pressed and as 0x1004B when released.
    void OnKeyUp(UINT vk, int, UINT) override { uLastKey = vk | 0x10000; }
    void Draw(HDC hdc) override {
        ++nDraw;
        CDrawCtrl::Draw(hdc);
    }
    int nMouse = 0, nSetFocus = 0, nKillFocus = 0, nDraw = 0, nPaint = 0;
    UINT uLastMsg = 0, uLastKey = 0;
    POINT ptLast = {};
};

// A radio button as the panel sees one (kind 5 with a group variable), enough for Tab moves
// and group refreshes.
class StandInRadio : public Probe {
 public:
    // Membership goes by the address of the group variable and not by its value, so two groups
    // that happen to hold equal numbers stay apart. A null pointer matches no radio, not even one
    // whose pGroup is unset.
    bool IsInGroup(int* pVar) override { return pVar && pVar == pGroup; }
    int GetGroupValue() override { return pGroup ? *pGroup : 0; }
    int SelectInGroup() override {
        // The comparison makes a repeated selection silent: with the variable already at this id,
        // neither the value change nor the command is sent. pGroup is dereferenced without a test,
        // so it has to be set before the panel can ask for a selection.
        if (*pGroup != m_nId) {
            *pGroup = m_nId;
            OnChange(DCC_VALUE);
            // Sent and not posted, so the host has recorded the command by the time SelectInGroup
            // returns. The high word 0 is the notification code that the group refresh test
            // counts.
            SendMessageA(m_hHost, WM_COMMAND, MAKEWPARAM(m_nId, 0), 0);
        }
        return m_nId;
    }
    void OnChange(int nCode) override {
        // The comparison adds 1 for a value change and 0 for other codes, so changes of another
        // sort don't disturb the count.
        nValueChanges += nCode == DCC_VALUE;
        CDrawCtrl::OnChange(nCode);
    }
    int* pGroup = nullptr;
    int nValueChanges = 0;
};

// Puts a probe on the panel the way the tests need it. The focus sink is created for the first
// item alone, since m_hHost is set from then on, and it comes before AddItem so that the item can
// be tied to it. The face is passed as CLR_INVALID, which makes it follow the grey back colour.
// The panel keeps a pointer to the item, so the caller owns it and must keep it alive.
Probe* AddProbe(CDrawPanel& panel, Probe& item, HWND hHost, int nId, int x, int y, int w, int h, DWORD dwFlags,
                int nKind = DCK_LABEL) {
    if (!panel.m_hHost) panel.EnsureFocusSink(hHost);
    item.Init(nKind, hHost, nId, "", x, y, w, h, dwFlags, kGrey, 0, CLR_INVALID);
    panel.AddItem(&item);
    return &item;
}

TEST(DrawCtrl, DefaultsAndInit) {
    Probe item;
    EXPECT_EQ(item.m_nId, 1000);
    EXPECT_EQ(item.m_dwFlags, (DWORD)DCF_VISIBLE);
    EXPECT_EQ(item.Width(), 1);
    EXPECT_EQ(item.m_nTextDx, 2);
    EXPECT_EQ(item.m_nTextDy, 1);
    EXPECT_NE(item.m_font.Get(), nullptr);
    // The three colours are back, text and face in that order. The rectangle is stored by its
    // edges, so position 5, 6 with size 30 by 20 becomes 5, 6, 35, 26. No host window is needed
    // for this.
    item.Init(DCK_LABEL, nullptr, 7, "abc", 5, 6, 30, 20, DCF_VISIBLE, RGB(1, 2, 3), RGB(4, 5, 6), CLR_INVALID);
    EXPECT_EQ(item.m_clrFace, RGB(1, 2, 3)) << "a face of -1 takes the back colour";
    EXPECT_EQ(item.m_clrText, RGB(4, 5, 6));
    RECT want = {5, 6, 35, 26};
    EXPECT_TRUE(EqualRect(&item.m_rc, &want));
    // SetColors takes the text colour first and the back colour second, the reverse of Init. The
    // face changes along with the back colour here because the face was given as CLR_INVALID.
    item.SetColors(CLR_INVALID, RGB(9, 9, 9));
    EXPECT_EQ(item.m_clrText, RGB(4, 5, 6)) << "-1 keeps the text colour";
    EXPECT_EQ(item.m_clrFace, RGB(9, 9, 9));
}

struct TextCase {
    size_t nLength;
    int nBuffer;
    int nWantStored, nWantCopied;
};

// Two limits apply one after the other: storing clips to 255 characters, and reading clips to the
// buffer's size minus one for the terminator. A 10 character text read into a buffer of 4
// therefore gives 3 characters, and the return value is the number copied.
TEST(DrawCtrl, TextKeepsAtMost255Characters) {
    const TextCase cases[] = {
        {300, 512, 255, 255},
        {255, 512, 255, 255},
        {10, 512, 10, 10},
        {10, 4, 10, 3},  // the buffer's size minus one
        {0, 16, 0, 0},
    };
    for (const TextCase& c : cases) {
        Probe item;
        std::string s(c.nLength, 'x');
        item.SetText(s.c_str());
        EXPECT_EQ((int)strlen(item.m_szText), c.nWantStored) << c.nLength;
        // Left uninitialized on purpose of the check below: strlen gives the expected length only
        // if GetText wrote the terminator itself, which matters most for the empty text.
        char buf[512];
        EXPECT_EQ(item.GetText(buf, c.nBuffer), c.nWantCopied) << c.nLength;
        EXPECT_EQ((int)strlen(buf), c.nWantCopied);
    }
    Probe item;
    // A missing buffer answers -1, which keeps it apart from the 0 returned for an empty text.
    EXPECT_EQ(item.GetText(nullptr, 10), -1);
    item.SetText("kept");
    item.SetText(nullptr);
    EXPECT_STREQ(item.m_szText, "") << "a null text clears";
    std::string s(300, 'y');
    item.Init(DCK_LABEL, nullptr, 1, s.c_str(), 0, 0, 10, 10, DCF_VISIBLE, 0, 0, 0);
    EXPECT_EQ(strlen(item.m_szText), 255u) << "Init clips as SetText does";
}

TEST(DrawCtrl, LightenAndHitTest) {
    Probe item;
    item.Init(DCK_LABEL, nullptr, 1, "", 10, 10, 20, 20, DCF_VISIBLE, 0, 0, RGB(10, 200, 250));
    // Lighten adds the amount to each channel of the face colour and clamps to 0..255. From 10,
    // 200, 250 an amount of 10 gives 20, 210 and 260 cut to 255; an amount of -20 gives -10 raised
    // to 0, then 180 and 230.
    EXPECT_EQ(item.Lighten(10), RGB(20, 210, 255));
    EXPECT_EQ(item.Lighten(-20), RGB(0, 180, 230));
    struct {
        int x, y, bHover, bPressed;
        DWORD dwFlags;
        int want;
    } cases[] = {
        {15, 15, 0, 0, DCF_VISIBLE, 1}, {5, 5, 0, 0, DCF_VISIBLE, 0}, {5, 5, 1, 0, DCF_VISIBLE, 1},
        {5, 5, 0, 1, DCF_VISIBLE, 2},   {15, 15, 0, 0, 0, 0},        {15, 15, 0, 1, 0, 0},
    };
    // The order of precedence shows in these rows. A hidden item answers 0 even while pressed; a
    // visible pressed one answers 2 wherever the point is; a hovered one answers 1 even at 5,5
    // outside its rectangle; otherwise the rectangle decides. The pressed and hover answers let an
    // item keep receiving the mouse after the pointer has left it.
    for (const auto& c : cases) {
        item.m_bHover = c.bHover;
        item.m_bPressed = c.bPressed;
        item.m_dwFlags = c.dwFlags;
        EXPECT_EQ(item.HitTest(c.x, c.y), c.want) << c.x << "," << c.y << " hover " << c.bHover << " pressed " << c.bPressed;
    }
}

TEST(DrawCtrl, ShowAndSetPosRepaint) {
    DrawTestHost host;
    Probe item;
    AddProbe(host.Panel(), item, host.Wnd(), 10, 20, 20, 40, 20, DCF_VISIBLE);
    struct {
        int nCommand;
        DWORD dwBefore;
        int nWantReturn;
        DWORD dwAfter;
    } shows[] = {
        {3, DCF_VISIBLE, 1, DCF_VISIBLE}, {3, 0, 0, 0},   {0, DCF_VISIBLE, 1, 0},
        {1, 0, 0, DCF_VISIBLE},           {5, 0, 0, DCF_VISIBLE}, {10, 0, 0, DCF_VISIBLE},
    };
    // Show returns the visibility from before the call, in the manner of ShowWindow. Command 0
    // hides, 1, 5 and 10 show, and 3 leaves the flag as it was but still invalidates the item.
    for (const auto& c : shows) {
        item.m_dwFlags = c.dwBefore;
        // Clears the update region left by earlier steps, so that the rectangle read after the
        // call can come from this Show alone. The flags are written directly just above for the
        // same reason: that causes no repaint.
        host.Validate();
        EXPECT_EQ(item.Show(c.nCommand) != 0, c.nWantReturn != 0) << c.nCommand;
        EXPECT_EQ(item.m_dwFlags, c.dwAfter) << c.nCommand;
        RECT rc = host.UpdateRect();
        EXPECT_TRUE(EqualRect(&rc, &item.m_rc)) << "Show(" << c.nCommand << ") repaints the item";
    }

    struct {
        int x, y, w, h, nOptions;
        RECT want;
        bool bRepaint;
    } moves[] = {
        {60, 50, 40, 20, 8, {60, 50, 100, 70}, false},   // option 8: moved, no repaint
        {70, 50, 30, 10, 1, {70, 50, 110, 70}, true},    // keep the size
        {0, 0, 30, 10, 2, {70, 50, 100, 60}, true},      // keep the position
        {70, 50, 30, 10, 0, {70, 50, 100, 60}, false},   // nothing changed
        {10, 10, 30, 10, 8 | 1, {10, 10, 40, 20}, false},
    };
    item.m_dwFlags = DCF_VISIBLE;
    // The rows build on each other and can't be reordered. The item starts as 40 by 20; the second
    // row keeps that size at 70,50, the third keeps that position and takes 30 by 10, and the
    // fourth then asks for exactly what is there. SetPos returns 1 even when nothing changes.
    for (const auto& c : moves) {
        host.Validate();
        EXPECT_EQ(item.SetPos(c.x, c.y, c.w, c.h, c.nOptions), 1);
        EXPECT_TRUE(EqualRect(&item.m_rc, &c.want)) << c.x << "," << c.y << " options " << c.nOptions;
        EXPECT_EQ(host.HasUpdate(), c.bRepaint) << c.x << "," << c.y << " options " << c.nOptions;
    }
}

TEST(DrawCtrl, PaintCopiesTheCachedImage) {
    DrawTestHost host;
    Probe item;
    AddProbe(host.Panel(), item, host.Wnd(), 10, 4, 3, 10, 6, DCF_VISIBLE);
    item.SetFaceColor(RGB(200, 10, 20));
    DrawCanvas cv(20, 12);
    // The first paint finds the item dirty, so it draws the image once, clears m_bDirty and copies
    // the image to the canvas at the item's position.
    item.Paint(cv.Dc());
    EXPECT_EQ(item.nDraw, 1);
    EXPECT_EQ(item.m_bDirty, 0);
    // The item covers 4,3 to 14,9 with the right and bottom edges excluded, which makes 10 * 6 =
    // 60 pixels. The two points checked next lie one pixel outside, to the left and to the right,
    // and must still show the canvas's own colour.
    EXPECT_EQ(cv.Count(RGB(200, 10, 20), 4, 3, 14, 9), 60) << "the image at the item's place";
    EXPECT_EQ(cv.At(3, 3), RGB(1, 2, 3));
    EXPECT_EQ(cv.At(14, 8), RGB(1, 2, 3));
    // Wiping the canvas shows that the second paint really copies something: the count of draws
    // stays at 1, yet the face colour has to be back afterwards.
    cv.Fill(0);
    item.Paint(cv.Dc());
    EXPECT_EQ(item.nDraw, 1) << "the second paint copies the image";
    EXPECT_EQ(cv.At(4, 3), RGB(200, 10, 20));
    item.SetFaceColor(RGB(0, 0, 250));
    item.Paint(cv.Dc());
    EXPECT_EQ(item.nDraw, 2) << "a colour change drops the image";
    EXPECT_EQ(cv.At(13, 8), RGB(0, 0, 250));
    item.Show(SW_HIDE);
    cv.Fill(0);
    item.Paint(cv.Dc());
    EXPECT_EQ(cv.At(4, 3), 0u) << "a hidden item paints nothing";
}

TEST(DrawCtrl, ScreenRectAndFont) {
    DrawTestHost host(200, 100, 50, 60);
    Probe item;
    AddProbe(host.Panel(), item, host.Wnd(), 10, 4, 3, 10, 6, DCF_VISIBLE);
    RECT rcWnd, rc;
    GetWindowRect(host.Wnd(), &rcWnd);
    EXPECT_EQ(item.GetScreenRect(nullptr), 0);
    EXPECT_EQ(item.GetScreenRect(&rc), 1);
    // The window's corner serves as the client origin here, which holds because the host has no
    // border or caption. The item's left edge 4 and its bottom edge 3 + 6 = 9 are simply added to
    // it.
    EXPECT_EQ(rc.left, rcWnd.left + 4);
    EXPECT_EQ(rc.bottom, rcWnd.top + 9);
    HFONT hOld = item.m_font.Get();
    // An empty face name must leave the font alone even though the height and weight passed with
    // it are valid. Comparing handles detects a replacement that would look the same.
    item.SetFontFace("", 20, 700);
    item.SetFont(nullptr);
    EXPECT_EQ(item.m_font.Get(), hOld) << "null and empty fonts are ignored";
    item.SetFontFace("Courier New", 20, 700);
    EXPECT_NE(item.m_font.Get(), hOld);
    LOGFONTA lf = {};
    GetObjectA(item.m_font.Get(), sizeof lf, &lf);
    EXPECT_EQ(lf.lfHeight, 20);
    EXPECT_EQ(lf.lfWeight, 700);
}

// Six stops of which three are skipped: 101 | 102 hidden | 103 disabled | 104 no tab stop |
// 105 child edit | 106.
class TabOrder : public ::testing::Test {
 protected:
    // Builds the panel's entry order, which is the order Tab follows. The drawn items and the
    // child edit share one list, so the moment at which each one is added decides its place.
    void SetUp() override {
        const struct {
            int nId;
            DWORD dwFlags;
        } items[] = {{101, DCF_VISIBLE | DCF_TABSTOP}, {102, DCF_TABSTOP}, {103, DCF_VISIBLE | DCF_DISABLED | DCF_TABSTOP},
                     {104, DCF_VISIBLE}, {106, DCF_VISIBLE | DCF_TABSTOP}};
        for (int i = 0; i < 5; ++i) {
            AddProbe(host.Panel(), probes[i], host.Wnd(), items[i].nId, 10 + 40 * i, 10, 30, 20, items[i].dwFlags);
            // The edit is added right after 104 and before 106, which makes it entry 4 and gives
            // the order 101 to 106 by id. Its id 105 comes from the menu argument, which is the
            // control id for a child window.
            if (i == 3) {
                HWND hEdit = CreateWindowExA(0, "edit", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 60, 80, 20, host.Wnd(),
                                             (HMENU)105, GetModuleHandleA(nullptr), nullptr);
                edit.reset(new CSubclassCtrl(hEdit, false));
                EXPECT_EQ(host.Panel().AddWindow(edit.get()), 4);
            }
        }
    }
    // Returns null for 105, since the edit is not a probe. The callers use that null to choose
    // between checking a probe's counters and checking the real keyboard focus.
    Probe* ById(int nId) {
        for (Probe& p : probes)
            if (p.m_nId == nId) return &p;
        return nullptr;
    }
    // Gives the entry the focus as a click would.
    void Focus(int nId) {
        if (Probe* p = ById(nId))
            p->SetFocus();
        else
            ::SetFocus(edit->Window());
        // The focus change may involve posted messages, so the queue is drained before the panel's
        // focus id is read. The ASSERT leaves only this helper when it fails; the calling test
        // runs on and reports its own mismatches too.
        host.Pump();
        ASSERT_EQ(host.Panel().m_nFocusId, nId);
    }
    // Tab (or Shift+Tab) from the focused entry: through the focus sink from a drawn item, as
    // a subclassed control posts it from the edit.
    void Tab(bool bBack) {
        // The two paths meet in the same message. From a drawn item the key goes to the focus
        // sink, from there to the probe's OnKeyDown, which posts UM_DRAWTABFOCUS. The edit has the
        // keyboard focus itself, so for it the message is posted directly with the same
        // parameters.
        if (host.Panel().m_nFocusId == 105) {
            PostMessageA(host.Wnd(), UM_DRAWTABFOCUS, bBack ? 1 : 0, 0);
            host.Pump();
        } else {
            kdtest::PressKey(host.Panel().m_hFocusSink, VK_TAB, bBack);
        }
    }
    DrawTestHost host;
    Probe probes[5];
    std::unique_ptr<CSubclassCtrl> edit;
};

TEST_F(TabOrder, WrapsAndSkipsWhatCannotTakeTheFocus) {
    const struct {
        int nFrom;
        bool bBack;
        int nWant;
    } cases[] = {
        {106, false, 101},  // from the last focusable entry to the first
        {101, true, 106},   // and back
        {101, false, 105},  // hidden, disabled and no-tab-stop items skipped; the child edit not
        {105, false, 106},
        {106, true, 105},
        {105, true, 101},
    };
    // Tab from 101 passes 102 (hidden), 103 (disabled) and 104 (no tab stop) and stops at the edit
    // 105. The first two rows cover the wrap at both ends of the list, and the last two check that
    // the edit can be entered and left backwards.
    for (const auto& c : cases) {
        Focus(c.nFrom);
        // Reset after Focus and before Tab, because giving the starting entry its focus already
        // raises these counters.
        for (Probe& p : probes) p.nSetFocus = p.nKillFocus = 0;
        Tab(c.bBack);
        EXPECT_EQ(host.Panel().m_nFocusId, c.nWant) << c.nFrom << (c.bBack ? " Shift+Tab" : " Tab");
        if (Probe* p = ById(c.nWant)) {
            EXPECT_GE(p->nSetFocus, 1) << c.nWant;
        } else {
            EXPECT_EQ(GetFocus(), edit->Window());
        }
        if (Probe* p = ById(c.nFrom)) {
            EXPECT_GE(p->nKillFocus, 1) << c.nFrom << " loses its focus";
        }
    }
    // An explicit target is taken as it is.
    Focus(101);
    // lParam carries the target id. Item 104 has no tab stop and is skipped by an ordinary Tab, so
    // its getting the focus shows that a named target bypasses the search.
    PostMessageA(host.Wnd(), UM_DRAWTABFOCUS, 0, 104);
    host.Pump();
    EXPECT_EQ(host.Panel().m_nFocusId, 104);
}

TEST(DrawPanel, RadioGroupsAreOneTabStop) {
    DrawTestHost host;
    CDrawPanel& panel = host.Panel();
    Probe first, last;
    CDrawRadio radios[5];
    // Each variable holds the id of its group's selected button, and in both groups that is the
    // second one. This is what separates "go to the selection" from "go to the group's first
    // button" in the cases below.
    int nGroupA = 202, nGroupB = 302;
    const struct {
        // DCF_GROUP marks where a group begins, and only that first button carries DCF_TABSTOP.
        // Tab nevertheless lands on 202 or 302, which lack the flag, because the group's stop is
        // passed on to its selected button.
        int nId;
        int* pGroup;
        DWORD dwFlags;
    } layout[] = {{201, &nGroupA, DCF_GROUP | DCF_TABSTOP}, {202, &nGroupA, 0}, {203, &nGroupA, 0},
                  {301, &nGroupB, DCF_GROUP | DCF_TABSTOP}, {302, &nGroupB, 0}};
    AddProbe(panel, first, host.Wnd(), 101, 0, 0, 10, 10, DCF_VISIBLE | DCF_TABSTOP);
    for (int i = 0; i < 5; ++i)
        panel.AddRadio(&radios[i], host.Wnd(), layout[i].nId, layout[i].pGroup, "r", 0, 20 + 12 * i, 40, 10,
                       DCF_VISIBLE | layout[i].dwFlags, kGrey, 0, kGrey);
    AddProbe(panel, last, host.Wnd(), 106, 0, 100, 10, 10, DCF_VISIBLE | DCF_TABSTOP);
    const struct {
        int nFrom;
        bool bBack;
        int nWant;
    } cases[] = {
        {202, false, 302},  // out from the group's last button, into the next group's selected one
        {201, false, 302},
        {203, false, 302},
        {302, true, 202},   // backwards out from the group's start
        {101, false, 202},
        {106, true, 302},
        {302, false, 106},
        {201, true, 101},
    };
    // Tab from 101 reaches the stop at 201 and is redirected to 202, the value of nGroupA. From
    // any of 201, 202 and 203 a forward Tab leaves the whole group and arrives at 302, never at a
    // sibling. Shift+Tab from 201 gives 101, so the group is left even from a button that isn't
    // selected.
    for (const auto& c : cases) {
        CDrawCtrl* pFrom = panel.GetItem(panel.IndexOf(c.nFrom));
        ASSERT_NE(pFrom, nullptr);
        pFrom->SetFocus();
        host.Pump();
        ASSERT_EQ(panel.m_nFocusId, c.nFrom);
        kdtest::PressKey(panel.m_hFocusSink, VK_TAB, c.bBack);
        EXPECT_EQ(panel.m_nFocusId, c.nWant) << c.nFrom << (c.bBack ? " Shift+Tab" : " Tab");
    }
    EXPECT_EQ(nGroupA, 202) << "moving the focus selects nothing";
    EXPECT_EQ(nGroupB, 302);
    // A target id is the destination itself, not its group's selection.
    PostMessageA(host.Wnd(), UM_DRAWTABFOCUS, 0, 203);
    host.Pump();
    EXPECT_EQ(panel.m_nFocusId, 203);
}

TEST(DrawPanel, GroupRefreshSelectsTheStartWhenTheValueNamesNoRadio) {
    DrawTestHost host;
    StandInRadio radios[4];
    int nGroup = 0, nOther = 401;
    for (int i = 0; i < 4; ++i) {
        radios[i].pGroup = i < 3 ? &nGroup : &nOther;
        // The fourth radio carries DCF_GROUP too, which ends the first group after 203. Ids 201 to
        // 203 share nGroup, and 401 has a variable of its own that already names it.
        AddProbe(host.Panel(), radios[i], host.Wnd(), i < 3 ? 201 + i : 401, 0, 12 * i, 10, 10,
                 DCF_VISIBLE | (i == 0 || i == 3 ? (DWORD)DCF_GROUP : 0u), DCK_RADIO);
    }
    const struct {
        int nValue, nWantValue, nWantClicks;
    } cases[] = {{204, 201, 1}, {202, 202, 0}, {0, 201, 1}, {203, 203, 0}};
    // The value 204 names no radio of the group, so the start, 201, is selected: SelectInGroup
    // writes 201 and sends one command. With 202 the value is valid, so the variable stays and no
    // command goes out. The value 0 is treated like any other id that isn't found.
    for (const auto& c : cases) {
        nGroup = c.nValue;
        for (StandInRadio& r : radios) r.nValueChanges = 0;
        host.ClearMessages();
        // lParam is the address of the group variable, which the panel hands to IsInGroup to find
        // the radios concerned. Passing the value instead could not identify a group.
        SendMessageA(host.Wnd(), UM_RADIOGROUPCHANGED, 0, (LPARAM)&nGroup);
        EXPECT_EQ(nGroup, c.nWantValue) << c.nValue;
        EXPECT_EQ(host.CountCommand(201, 0), c.nWantClicks) << c.nValue;
        // Radio 202 is checked because it must be told even in the rows where another button is
        // selected; its mark may have to disappear.
        EXPECT_GE(radios[1].nValueChanges, 1) << "every radio of the group redraws its value";
        EXPECT_EQ(radios[3].nValueChanges, 0) << "another group's radio is left alone";
    }
}

TEST(DrawPanel, MouseGoesToTheItemHoldingIt) {
    DrawTestHost host;
    Probe items[3];
    // The first two items overlap from x 30 to 50, and the third stands apart. The points are
    // chosen around that: 20 hits the first alone, 40 hits both, and 120 hits the third.
    const RECT places[] = {{10, 10, 50, 30}, {30, 10, 70, 30}, {100, 10, 140, 30}};
    for (int i = 0; i < 3; ++i)
        AddProbe(host.Panel(), items[i], host.Wnd(), 11 + i, places[i].left, places[i].top,
                 places[i].right - places[i].left, places[i].bottom - places[i].top, DCF_VISIBLE);
    const struct {
        int nPressed, nHover;  // index or -1
        UINT uMsg;
        int x, y;
        int nWant;  // index or -1
        int bHandled;
    } cases[] = {
        {-1, -1, WM_MOUSEMOVE, 20, 20, 0, 1},
        {-1, -1, WM_MOUSEMOVE, 40, 20, 1, 1},  // where two overlap the later one is on top
        {-1, -1, WM_LBUTTONDOWN, 120, 20, 2, 0},
        {-1, -1, WM_MOUSEMOVE, 200, 200, -1, 0},
        {0, -1, WM_LBUTTONDOWN, 120, 20, 0, 0},  // the captured item keeps the mouse
        {0, -1, WM_LBUTTONUP, 45, 20, 0, 0},
        {2, -1, WM_MOUSEMOVE, 20, 20, 2, 1},
        {-1, 0, WM_MOUSELEAVE, 0, 0, 0, 0},
    };
    // A pressed item takes precedence over the position: with item 0 pressed, a release at 45,20
    // goes to it although item 1 lies on top there. A leave message goes to the hovered item,
    // since its coordinates mean nothing. Moves that reach an item count as handled, while buttons
    // and the leave report 0 although the item was called.
    for (const auto& c : cases) {
        for (int i = 0; i < 3; ++i) {
            items[i].m_bPressed = i == c.nPressed;
            items[i].m_bHover = i == c.nHover;
            items[i].nMouse = 0;
        }
        // Starts at -1, a value no case expects, so a panel that never writes the result is told
        // apart from one that writes 0.
        int bHandled = -1;
        host.Panel().WndProc(c.uMsg, 0, MAKELPARAM(c.x, c.y), DPW_ALL, nullptr, &bHandled);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(items[i].nMouse, i == c.nWant ? 1 : 0) << "message " << std::hex << c.uMsg << std::dec << " at " << c.x
                                                          << "," << c.y << " item " << i;
        EXPECT_EQ(bHandled, c.bHandled) << std::hex << c.uMsg;
    }
    // Without the mouse option nothing is routed.
    items[0].nMouse = 0;
    // The point is the one that reached item 0 in the first row, so the option is the only thing
    // that can stop it. The null pointer for the handled result shows that a caller may leave it
    // out.
    host.Panel().WndProc(WM_MOUSEMOVE, 0, MAKELPARAM(20, 20), DPW_PAINT, nullptr, nullptr);
    EXPECT_EQ(items[0].nMouse, 0);
    // Through the host, with its real client coordinates.
    items[0].m_bPressed = items[0].m_bHover = 0;
    kdtest::MouseAt(host.Wnd(), WM_LBUTTONDOWN, 15, 25);
    EXPECT_EQ(items[0].uLastMsg, (UINT)WM_LBUTTONDOWN);
    EXPECT_EQ(items[0].ptLast.x, 15);
    EXPECT_EQ(items[0].ptLast.y, 25);
}

TEST(DrawPanel, FocusSinkForwardsKeysAndItsLossOfFocus) {
    DrawTestHost host;
    Probe item;
    AddProbe(host.Panel(), item, host.Wnd(), 10, 0, 0, 10, 10, DCF_VISIBLE | DCF_TABSTOP);
    HWND hSink = host.Panel().m_hFocusSink;
    // The sink is a hidden child edit that holds the real keyboard focus on behalf of the drawn
    // items, which have no window. It is multiline and wants returns so that Enter reaches it as a
    // key even where a dialog would take it, and it sends the host no WM_PARENTNOTIFY.
    ASSERT_NE(hSink, nullptr);
    EXPECT_EQ(GetDlgCtrlID(hSink), 55555);
    EXPECT_EQ(GetParent(hSink), host.Wnd());
    EXPECT_FALSE(IsWindowVisible(hSink));
    char szClass[32];
    GetClassNameA(hSink, szClass, sizeof szClass);
    EXPECT_STRCASEEQ(szClass, "edit");
    EXPECT_EQ(GetWindowLongA(hSink, GWL_STYLE) & (ES_MULTILINE | ES_WANTRETURN), ES_MULTILINE | ES_WANTRETURN);
    EXPECT_TRUE(GetWindowLongA(hSink, GWL_EXSTYLE) & WS_EX_NOPARENTNOTIFY);
    EXPECT_EQ(item.m_hFocusSink, hSink);

    item.SetFocus();
    EXPECT_EQ(GetFocus(), hSink);
    EXPECT_EQ(host.Panel().m_nFocusId, 10);
    // The panel's focus change calls the item's SetFocus once more: it repeats the notice.
    EXPECT_GE(host.CountCommand(10, BN_SETFOCUS), 1);
    host.ClearMessages();
    // One key press produces two UM_DRAWKEY messages at the host, the press with 'K' and the
    // release with bit 16 added. The recorded messages are cleared beforehand so that the count of
    // 2 belongs to this key.
    kdtest::PressKey(hSink, 'K');
    EXPECT_EQ(item.uLastKey, (UINT)'K' | 0x10000) << "the release came last";
    drawtest::HostMsg m;
    ASSERT_TRUE(host.Last(UM_DRAWKEY, &m));
    EXPECT_EQ(m.wParam, (WPARAM)('K' | 0x10000));
    EXPECT_EQ(host.Count(UM_DRAWKEY), 2);
    // The item works from key messages, so the characters must not pile up as text in the hidden
    // edit.
    kdtest::TypeText(hSink, "typed");
    EXPECT_EQ(GetWindowTextLengthA(hSink), 0) << "characters are swallowed";

    // The sink losing the keyboard focus takes it from the item, unless it is edit- or
    // combo-like.
    const struct {
        int nKind, nWantKills;
    } kinds[] = {{DCK_LABEL, 1}, {DCK_BUTTON, 1}, {DCK_EDITLIKE, 0}, {DCK_COMBOLIKE, 0}};
    // The kind is changed on the live item, so the answer has to follow m_nKind at the time of the
    // loss. Edit-like and combo-like items keep their focus when the sink loses it, yet the host
    // receives UM_DRAWSINKKILLFOCUS for each of the four kinds.
    for (const auto& c : kinds) {
        item.m_nKind = c.nKind;
        item.nKillFocus = 0;
        SendMessageA(hSink, WM_KILLFOCUS, 0, 0);
        EXPECT_EQ(item.nKillFocus, c.nWantKills) << "kind " << c.nKind;
        EXPECT_TRUE(host.Last(UM_DRAWSINKKILLFOCUS));
    }
}

TEST(DrawPanel, FocusCodesFollowTheKind) {
    DrawTestHost host;
    Probe item;
    AddProbe(host.Panel(), item, host.Wnd(), 10, 0, 0, 10, 10, DCF_VISIBLE);
    const struct {
        int nKind, nCode;
    } cases[] = {{DCK_EDITLIKE, EN_SETFOCUS}, {DCK_COMBOLIKE, CBN_SETFOCUS}, {DCK_BUTTON, BN_SETFOCUS}, {DCK_DATE, BN_SETFOCUS}};
    // The notice imitates the matching Windows control, so that a host can handle a drawn item
    // like a real one: EN_SETFOCUS for edit-like, CBN_SETFOCUS for combo-like, and BN_SETFOCUS for
    // the others tried here, the date kind included.
    for (const auto& c : cases) {
        item.m_nKind = c.nKind;
        host.ClearMessages();
        EXPECT_EQ(item.SetFocus(), 0);
        EXPECT_GE(host.CountCommand(10, c.nCode), 1) << "kind " << c.nKind;
        // Checks that the other two codes are absent. A host that switches on the code would
        // otherwise react to one focus change as if several controls had reported it.
        for (int nOther : {EN_SETFOCUS, CBN_SETFOCUS, BN_SETFOCUS})
            if (nOther != c.nCode) {
                EXPECT_EQ(host.CountCommand(10, nOther), 0) << "kind " << c.nKind;
            }
    }
}

TEST(DrawPanel, EntryArrayHoldsAtMost1023) {
    DrawTestHost host;
    CDrawPanel& panel = host.Panel();
    Probe item;
    AddProbe(panel, item, host.Wnd(), 5, 0, 0, 10, 10, DCF_VISIBLE);
    // The same item is added over and over; duplicates are accepted, and AddItem returns the index
    // of the new entry. The first one has index 0, so this loop fills 1 to 1022 and brings the
    // count to 1023.
    for (int i = 1; i < 1023; ++i) ASSERT_EQ(panel.AddItem(&item), i);
    EXPECT_EQ(panel.m_nCount, 1023);
    EXPECT_EQ(panel.AddItem(&item), -1) << "a 1024th entry";
    EXPECT_EQ(panel.m_nCount, 1023);
    EXPECT_GE(panel.m_nCapacity, 1023);
    EXPECT_EQ(panel.AddItem(nullptr), -1);
    EXPECT_EQ(panel.AddWindow(nullptr), -1);
    // Every entry now has the id 5, and the search returns the first of them. The indexes tried
    // next are the one just past the end and a negative one, which both answer null instead of
    // reading outside the array.
    EXPECT_EQ(panel.IndexOf(5), 0);
    EXPECT_EQ(panel.IndexOf(6), -1);
    EXPECT_EQ(panel.GetItem(1023), nullptr);
    EXPECT_EQ(panel.GetItem(-1), nullptr);
    EXPECT_EQ(panel.GetItem(1022), &item);
    // A window entry has no drawn item and takes the child's id (0 for a dead handle).
    CDrawPanel other;
    // The handle is a made-up number that is only asked for its control id, and Windows answers 0
    // for a handle that isn't a window. The entry is still added, so id 0 is possible in the
    // array.
    CSubclassCtrl dead((HWND)0x1234, false);
    EXPECT_EQ(other.AddWindow(&dead), 0);
    EXPECT_EQ(other.m_pEntries[0].nKind, DCK_WINDOW);
    EXPECT_EQ(other.m_pEntries[0].nId, 0);
    EXPECT_EQ(other.GetItem(0), nullptr);
    // The first entry makes the count 1, and 1 + 8 = 9. The array grows in steps, so adding an
    // entry doesn't reallocate each time.
    EXPECT_EQ(other.m_nCapacity, 9) << "grown to the count plus 8";
}

TEST(DrawPanel, ExchangeCheckLoadsOnly0To2) {
    DrawTestHost host;
    CDrawCheckBox box;
    Probe label;
    host.Panel().AddCheckBox(&box, host.Wnd(), 30, "box", 0, 0, 80, 20, DCF_VISIBLE, kGrey, 0, kGrey);
    // A plain probe with a kind that is not the check box's. It gives the exchange an id that
    // exists but must be refused by kind.
    AddProbe(host.Panel(), label, host.Wnd(), 31, 0, 30, 80, 20, DCF_VISIBLE, DCK_CHECKBOX + 10);
    const struct {
        int nLoad, nWantValue, nWantCaller;
    } cases[] = {{7, 0, 0}, {-1, 0, 0}, {2, 2, 2}, {1, 1, 1}, {0, 0, 0}, {3, 0, 0}};
    // The last argument chooses the direction: false loads the box from the variable, true saves
    // the box into it. A value outside 0 to 2 is replaced by 0 on both sides, so loading 7 leaves
    // the box at 0 and also rewrites the caller's 7 to 0.
    for (const auto& c : cases) {
        // Puts the box at a known non-zero value first, so that a result of 0 shows that the load
        // took place.
        box.SetValue(1);
        int v = c.nLoad;
        host.Panel().ExchangeCheck(30, &v, false);
        EXPECT_EQ(box.m_nValue, c.nWantValue) << "loading " << c.nLoad;
        EXPECT_EQ(v, c.nWantCaller) << "loading " << c.nLoad;
        // The box can't hold -5, so a save that does nothing would be noticed.
        int nSaved = -5;
        host.Panel().ExchangeCheck(30, &nSaved, true);
        EXPECT_EQ(nSaved, c.nWantValue) << "saving after loading " << c.nLoad;
    }
    // Not a check box, no such id, no pointer: nothing changes.
    int v = 1;
    host.Panel().ExchangeCheck(31, &v, true);
    host.Panel().ExchangeCheck(99, &v, true);
    EXPECT_EQ(v, 1);
    // The box was left at 0 by the last row, and a load through a null pointer must not change
    // that.
    host.Panel().ExchangeCheck(30, nullptr, false);
    EXPECT_EQ(box.m_nValue, 0);
}

// A child that answers reflected messages and records what it got.
std::vector<drawtest::HostMsg> g_reflected;
LRESULT CALLBACK ReflectProbeProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // Reflected messages are the original number plus 0x2000. The date message is named separately
    // because it is not formed that way, so nothing here depends on its value. The odd answer
    // 0x5A5A makes the child's reply recognisable when it comes back through the host.
    if (uMsg >= 0x2000 || uMsg == UM_DATEPOPUPSELECT) {
        g_reflected.push_back({uMsg, wParam, lParam});
        return 0x5A5A;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

TEST(DrawPanel, ColourAndNotifyMessagesGoBackToTheSender) {
    DrawTestHost host;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ReflectProbeProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KdReflectProbe";
    // The result isn't used: if the class is already registered in this process, for example when
    // the test is repeated, the window can still be created. A real failure shows up in the ASSERT
    // on hChild.
    RegisterClassA(&wc);
    HWND hChild = CreateWindowExA(0, "KdReflectProbe", "", WS_CHILD, 0, 0, 5, 5, host.Wnd(), (HMENU)77,
                                  GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(hChild, nullptr);
    HDC hdc = GetDC(host.Wnd());
    const struct {
        UINT uCode;     // notification code, 0 for the colour messages
        UINT uMsg;
        UINT uWantMsg;  // at the child, 0 for nothing
        LRESULT lrWant;
    } cases[] = {
        {0, WM_CTLCOLOREDIT, WM_CTLCOLOREDIT + 0x2000, 0x5A5A},
        {0, WM_CTLCOLORSTATIC, WM_CTLCOLORSTATIC + 0x2000, 0x5A5A},
        {(UINT)NM_RCLICK, WM_NOTIFY, WM_NOTIFY + 0x2000, 0},
        {(UINT)TCN_SELCHANGE, WM_NOTIFY, WM_NOTIFY + 0x2000, 0},
        {(UINT)MCN_SELECT, WM_NOTIFY, UM_DATEPOPUPSELECT, 0},
        {(UINT)NM_CLICK, WM_NOTIFY, 0, 0},
    };
    for (const auto& c : cases) {
        g_reflected.clear();
        // A notification names its sender in the header's hwndFrom, whereas a colour message
        // carries the control's handle in lParam and the device context in wParam. The host has to
        // find the child by a different route for each, so the parameters are built to suit.
        NMHDR hdr = {hChild, 77, c.uCode};
        WPARAM wp = c.uMsg == WM_NOTIFY ? 77 : (WPARAM)hdc;
        LPARAM lp = c.uMsg == WM_NOTIFY ? (LPARAM)&hdr : (LPARAM)hChild;
        LRESULT lr = SendMessageA(host.Wnd(), c.uMsg, wp, lp);
        // Only the colour messages have their answer compared, because there it is the brush the
        // control will paint with and has to survive the trip through the host. For the
        // notifications lrWant is just a filler.
        if (c.uMsg != WM_NOTIFY) {
            EXPECT_EQ(lr, c.lrWant) << "the child's answer";
        }
        if (!c.uWantMsg) {
            EXPECT_TRUE(g_reflected.empty()) << std::hex << c.uCode;
            continue;
        }
        // Exactly one message must arrive, with both parameters unchanged. MCN_SELECT is delivered
        // under UM_DATEPOPUPSELECT instead of the reflected number but still carries the original
        // header. NM_CLICK is in the table as a code that isn't passed back.
        ASSERT_EQ(g_reflected.size(), 1u) << std::hex << c.uMsg << " " << c.uCode;
        EXPECT_EQ(g_reflected[0].uMsg, c.uWantMsg);
        EXPECT_EQ(g_reflected[0].wParam, wp);
        EXPECT_EQ(g_reflected[0].lParam, lp);
    }
    ReleaseDC(host.Wnd(), hdc);
}

TEST(DrawPanel, PaintRedrawsOnlyTheInvalidItems) {
    DrawTestHost host;
    Probe a, b;
    AddProbe(host.Panel(), a, host.Wnd(), 1, 10, 10, 30, 20, DCF_VISIBLE);
    AddProbe(host.Panel(), b, host.Wnd(), 2, 100, 10, 30, 20, DCF_VISIBLE);
    // The whole client area is made invalid, and UpdateWindow sends WM_PAINT at once without going
    // through the queue. The counters can therefore be read on the next line without pumping.
    InvalidateRect(host.Wnd(), nullptr, TRUE);
    UpdateWindow(host.Wnd());
    EXPECT_EQ(a.nPaint, 1);
    EXPECT_EQ(b.nPaint, 1);
    EXPECT_EQ(a.m_bDirty, 0);
    RECT rc = a.m_rc;
    InvalidateRect(host.Wnd(), &rc, TRUE);
    UpdateWindow(host.Wnd());
    EXPECT_EQ(a.nPaint, 2);
    EXPECT_EQ(b.nPaint, 1) << "outside the update rectangle";
    // The item was painted twice but drawn once: an invalid area of the window doesn't make the
    // item's own image stale.
    EXPECT_EQ(a.nDraw, 1) << "repainted from its image";
    // The background erase spares the items.
    DrawCanvas cv(200, 50, RGB(9, 9, 9));
    // The erase message takes its device context in wParam, so a memory bitmap can stand in for
    // the screen. Its own colour 9, 9, 9 must survive at 20,20, inside the first item, while 5,5
    // is filled with the host's white. Leaving the items out avoids a flash of background before
    // they are painted.
    SendMessageA(host.Wnd(), WM_ERASEBKGND, (WPARAM)cv.Dc(), 0);
    EXPECT_EQ(cv.At(20, 20), RGB(9, 9, 9)) << "inside an item";
    EXPECT_EQ(cv.At(5, 5), RGB(255, 255, 255)) << "the host's background";
}

TEST(DrawPanel, NcDestroyReleasesEverything) {
    CDrawPanel* pPanel;
    // Both handles are declared outside the block so that they can be tested after the host object
    // is gone.
    HWND hSink, hTip;
    {
        DrawTestHost host;
        pPanel = &host.Panel();
        Probe item;
        AddProbe(host.Panel(), item, host.Wnd(), 3, 0, 0, 10, 10, DCF_VISIBLE | DCF_TABSTOP);
        item.SetToolTip("tip", TTF_SUBCLASS, 0);
        hTip = host.Panel().m_hToolTip;
        hSink = host.Panel().m_hFocusSink;
        EXPECT_NE(hTip, nullptr);
        EXPECT_EQ(item.m_hToolTip, hTip);
        TOOLINFOA ti = {};
        char szText[80] = {};
        ti.cbSize = sizeof ti;
        // The tool is looked up by the pair of host window and item id, so both must match what
        // SetToolTip registered. The tooltip control writes the text into the buffer supplied
        // here, which therefore has to be set before the message is sent.
        ti.hwnd = host.Wnd();
        ti.uId = 3;
        ti.lpszText = szText;
        ASSERT_TRUE(SendMessageA(hTip, TTM_GETTOOLINFOA, 0, (LPARAM)&ti));
        EXPECT_STREQ(szText, "tip");
        item.SetPos(40, 30, 10, 10, 0);
        SendMessageA(hTip, TTM_GETTOOLINFOA, 0, (LPARAM)&ti);
        EXPECT_EQ(ti.rect.left, 40) << "the tool follows a move";
        // Gives the panel a non-zero focus id. Without it, the check after the destruction that
        // the id is 0 would prove nothing.
        item.SetFocus();
        // The window is destroyed while the host object and its panel still exist, and
        // WM_NCDESTROY is handled before the call returns. That is what allows the panel's cleared
        // members to be read directly below.
        DestroyWindow(host.Wnd());
        EXPECT_EQ(host.Panel().m_nCount, 0);
        EXPECT_EQ(host.Panel().m_pEntries, nullptr);
        EXPECT_EQ(host.Panel().m_nFocusId, 0);
        EXPECT_EQ(host.Panel().m_hHost, nullptr);
        EXPECT_EQ(host.Panel().m_hFocusSink, nullptr);
        EXPECT_EQ(host.Panel().m_hToolTip, nullptr);
    }
    (void)pPanel;
    EXPECT_FALSE(IsWindow(hSink));
    EXPECT_FALSE(IsWindow(hTip));
}

struct ShadedCase {
    int h;
    int deltas[24];  // per row; 1000 marks the plain face colour
};

TEST(DrawPanel, ShadedFaceRows) {
    const int P = 1000;
    // The fractions are cut after multiplying, not per step. For height 23, row 4 is 90 - 2 * 18 /
    // 8 = 90 - 4 = 86 and row 9 is 90 - 7 * 18 / 8 = 90 - 15 = 75; a step cut to 2 beforehand
    // would give 76. The lower part runs the same way: 24 * 6 / 7 = 20, then 24 * 5 / 7 = 17.
    const ShadedCase cases[] = {
        // g = 6, n = 6: rows 8..13 shade up by 24 / 6, rows 2..7 down from 90 by 18 / 6
        {20, {P, 138, 90, 87, 84, 81, 78, 75, 24, 20, 16, 12, 8, 4, P, P, P, 40, P, 110}},
        // g = 7, n = 8: the steps truncate (24 / 7, 18 / 8)
        {23, {P, 138, 90, 88, 86, 84, 81, 79, 77, 75, 24, 20, 17, 13, 10, 6, 3, P, P, P, 40, P, 110}},
    };
    for (const ShadedCase& c : cases) {
        Probe item;
        // The face is dark enough that the largest amount, 138, gives 238, 198, 168. No channel is
        // clamped, so different amounts in the table stay visible as different colours.
        item.Init(DCK_LABEL, nullptr, 1, "", 0, 0, 12, c.h, DCF_VISIBLE, 0, 0, RGB(100, 60, 30));
        // One row taller than the face, so that drawing past the bottom edge would show up in the
        // spare row.
        DrawCanvas cv(12, c.h + 1);
        DrawShadedFace(cv.Dc(), &item, 12, c.h);
        for (int y = 0; y < c.h; ++y) {
            int d = c.deltas[y];
            COLORREF want = d == P ? item.m_clrFace : item.Lighten(d);
            EXPECT_EQ(cv.At(0, y), want) << "height " << c.h << " row " << y;
            EXPECT_EQ(cv.At(11, y), want) << "height " << c.h << " row " << y;
        }
        EXPECT_EQ(cv.At(0, c.h), RGB(1, 2, 3)) << "nothing below the face";
    }
}

// --- labels ---

TEST(DrawLabel, PlainAndShadedFaces) {
    const COLORREF kBack = RGB(10, 20, 30), kFace = RGB(100, 60, 30);
    const int w = 30, h = 20;
    const struct {
        DWORD dwOptions;
        BYTE bFill, bLeft, bRight;
        // expected colours as deltas on the face, 1000 the plain face, -1 the back colour
        int nMid0, nMid1, nMidRight1, nMidRight2, nRow1Col0;
    } cases[] = {
        {0, 1, 1, 1, -1, -1, -1, -1, -1},
        {0, 0, 1, 1, 1000, 1000, 1000, 1000, 1000},
        // row 5 of a 20-pixel face is the gradient's 90 - 3 * 3
        {DCL_SHADED, 1, 0, 0, 81, 81, 81, 81, 138},    // both edges off: only the horizontal shading
        {DCL_SHADED, 1, 1, 0, 110, 138, 81, 81, 138},
        {DCL_SHADED, 1, 0, 1, 81, 81, 138, 1000, 138},
    };
    for (const auto& c : cases) {
        CDrawLabel label;
        label.Initialize(nullptr, 1, nullptr, 0, 0, w, h, DCF_VISIBLE | c.dwOptions, kBack, 0, kFace);
        // Set after Initialize and before Draw, so that the values of the row replace whatever the
        // label starts with. In the two plain rows both edges are on and still have no effect,
        // because edges belong to the shaded face.
        label.m_bFillWithBack = c.bFill;
        label.m_bLeftEdge = c.bLeft;
        label.m_bRightEdge = c.bRight;
        DrawCanvas cv(w, h);
        label.Draw(cv.Dc());
        // Turns a table entry into a colour: -1 and 1000 are markers for the back and face
        // colours, and other numbers are amounts for Lighten. No real amount in the table equals
        // either marker.
        auto Want = [&](int d) { return d == -1 ? kBack : (d == 1000 ? kFace : label.Lighten(d)); };
        const char* what = c.dwOptions ? (c.bLeft ? "left edge" : (c.bRight ? "right edge" : "no edges")) : "plain";
        EXPECT_EQ(cv.At(0, 5), Want(c.nMid0)) << what;
        EXPECT_EQ(cv.At(1, 5), Want(c.nMid1)) << what;
        EXPECT_EQ(cv.At(w - 2, 5), Want(c.nMidRight1)) << what;
        EXPECT_EQ(cv.At(w - 1, 5), Want(c.nMidRight2)) << what;
        EXPECT_EQ(cv.At(0, 1), Want(c.nRow1Col0)) << what;
        // Column 15 is far from both edges, so it must show the plain gradient value 81 for row 5
        // whichever edges are on.
        EXPECT_EQ(cv.At(15, 5), Want(c.dwOptions ? 81 : c.nMid0)) << what;
    }
}

TEST(DrawLabel, CentredTextMayStartLeftOfTheLabel) {
    const struct {
        const char* text;
        int w;
        bool bLeftOfEdge;
    } cases[] = {{"WWWWWWWWWWWW", 20, true}, {"ii", 60, false}, {"WWWWWWWWWWWW", 200, false}};
    const int kOrigin = 150;
    for (const auto& c : cases) {
        CDrawLabel label;
        label.Initialize(nullptr, 1, c.text, 0, 0, c.w, 20, DCF_VISIBLE | DCL_CENTERED, RGB(255, 255, 255), 0,
                         RGB(255, 255, 255));
        // The text offsets are set to 0 so that centring alone determines where the text starts;
        // otherwise nStart below would have to include them.
        label.m_nTextDx = label.m_nTextDy = 0;
        DrawCanvas cv(kOrigin * 2 + 200, 20, RGB(255, 255, 255));
        // The label is drawn 150 pixels to the right of the bitmap's edge, so that text starting
        // at a negative position still lands on the canvas. The origin is put back afterwards
        // because the measuring and the pixel reads use plain canvas coordinates.
        SetViewportOrgEx(cv.Dc(), kOrigin, 0, nullptr);
        label.Draw(cv.Dc());
        SetViewportOrgEx(cv.Dc(), 0, 0, nullptr);
        HDC hdc = cv.Dc();
        HGDIOBJ hOld = SelectObject(hdc, label.m_font.Get());
        SIZE sz;
        GetTextExtentPoint32A(hdc, c.text, lstrlenA(c.text), &sz);
        SelectObject(hdc, hOld);
        // Searches column by column for the first pixel that isn't white. The inner break leaves
        // only the row loop; the outer loop stops because nLeftmost is no longer negative.
        int nLeftmost = -1;
        for (int x = 0; x < cv.W() && nLeftmost < 0; ++x)
            for (int y = 0; y < 20; ++y)
                if (cv.At(x, y) != RGB(255, 255, 255)) {
                    nLeftmost = x;
                    break;
                }
        ASSERT_GE(nLeftmost, 0) << c.text;
        // If the text were 140 wide in the 20 pixel label, it would start at 150 + (20 - 140) / 2
        // = 90, well left of the label at 150. The 3 pixels of tolerance below allow for the blank
        // space a glyph can have on its left side.
        int nStart = kOrigin + (c.w - sz.cx) / 2;
        EXPECT_GE(nLeftmost, nStart) << c.text << " in " << c.w;
        EXPECT_LE(nLeftmost, nStart + 3) << c.text << " in " << c.w;
        EXPECT_EQ(nLeftmost < kOrigin, c.bLeftOfEdge) << c.text << " in " << c.w;
    }
    // Disabled text is grey.
    CDrawLabel label;
    label.Initialize(nullptr, 1, "WWW", 0, 0, 60, 20, DCF_VISIBLE | DCF_DISABLED, RGB(255, 255, 255), 0, CLR_INVALID);
    DrawCanvas cv(60, 20);
    label.Draw(cv.Dc());
    // The text colour passed in is black, so finding grey pixels and no black ones shows that the
    // disabled state overrides it.
    EXPECT_GT(cv.Count(RGB(128, 128, 128), 0, 0, 60, 20), 0);
    EXPECT_EQ(cv.Count(0, 0, 0, 60, 20), 0);
}

TEST(DrawLabel, AddLabelCreatesTheSinkAndRefusesNull) {
    DrawTestHost host;
    CDrawLabel label;
    // The null label is refused before anything is created, which is why the sink must still be
    // missing on the next line. The first accepted label then gets index 0.
    EXPECT_EQ(host.Panel().AddLabel(nullptr, host.Wnd(), 1, "x", 0, 0, 10, 10, DCF_VISIBLE, 0, 0, 0), -1);
    EXPECT_EQ(host.Panel().m_hFocusSink, nullptr);
    EXPECT_EQ(host.Panel().AddLabel(&label, host.Wnd(), 7, "x", 0, 0, 10, 10, DCF_VISIBLE, 0, 0, 0), 0);
    EXPECT_NE(host.Panel().m_hFocusSink, nullptr);
    EXPECT_EQ(host.Panel().m_pEntries[0].nKind, DCK_LABEL);
    EXPECT_EQ(label.m_pPanel, &host.Panel());
    EXPECT_EQ(label.m_hCursor, nullptr);
}

// --- splitter bars ---

TEST(DrawSplitter, LinesAcrossTheBar) {
    const COLORREF kFace = RGB(200, 200, 200), kText = RGB(0, 0, 255);
    const COLORREF kGreyLine = RGB(128, 128, 128), kWhite = RGB(255, 255, 255);
    const struct {
        DWORD dwOptions;
        COLORREF at[5];  // positions 0 to 4 across the bar
    } cases[] = {
        {DCS_VERTICAL, {kFace, kFace, kText, kFace, kFace}},
        {DCS_VERTICAL | DCS_RAISED, {kFace, kGreyLine, kText, kWhite, kFace}},
        {DCS_VERTICAL | DCS_SUNKEN, {kFace, kWhite, kText, kGreyLine, kFace}},
        {DCS_VERTICAL | DCS_RAISED | DCS_SUNKEN, {kFace, kGreyLine, kText, kWhite, kFace}},
        {0, {kFace, kFace, kText, kFace, kFace}},
        {DCS_SUNKEN, {kFace, kWhite, kText, kGreyLine, kFace}},
    };
    for (const auto& c : cases) {
        CDrawSplitter bar;
        bool bVertical = (c.dwOptions & DCS_VERTICAL) != 0;
        // The options are passed without DCF_VISIBLE, so the visibility checked next is something
        // the splitter adds itself.
        bar.Initialize(nullptr, 9, 0, 0, bVertical ? 5 : 40, bVertical ? 40 : 5, c.dwOptions, kFace, kText, CLR_INVALID,
                       nullptr, 0, nullptr, 0);
        EXPECT_TRUE(bar.IsVisible()) << "always visible";
        DrawCanvas cv(40, 40);
        bar.Draw(cv.Dc());
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(bVertical ? cv.At(i, 20) : cv.At(20, i), c.at[i]) << "options " << c.dwOptions << " at " << i;
            // Position 39 is the last pixel along the bar. GDI's LineTo leaves out its end point,
            // so a line drawn to 39 would miss it.
            EXPECT_EQ(bVertical ? cv.At(i, 39) : cv.At(39, i), c.at[i]) << "to the far end, options " << c.dwOptions;
        }
    }
}

// A host with a vertical and a horizontal bar, 300 by 200 at (40, 40); the bars' ids come back
// in WM_SIZE.
class SplitterDrag : public ::testing::Test {
 protected:
    // The pointer's clip rectangle is shared by the whole desktop and the capture by the thread.
    // If a check ends a test in the middle of a drag, both would stay in force for the tests that
    // follow.
    void TearDown() override {
        ClipCursor(nullptr);
        ReleaseCapture();
    }
    DrawTestHost host{300, 200, 40, 40};
    CDrawSplitter bar;
    // The clip rectangle is in screen coordinates while the bars are placed in client coordinates;
    // this is the offset between them.
    POINT Origin() {
        POINT pt = {0, 0};
        ClientToScreen(host.Wnd(), &pt);
        return pt;
    }
};

TEST_F(SplitterDrag, StopsAtTheNeighboursLessTheirMinimums) {
    HWND hLeft = CreateWindowExA(0, "static", "", WS_CHILD | WS_VISIBLE, 0, 0, 60, 200, host.Wnd(), nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    HWND hBelow = CreateWindowExA(0, "static", "", WS_CHILD | WS_VISIBLE, 0, 150, 300, 50, host.Wnd(), nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    RECT rcHost, rcLeft, rcBelow;
    GetWindowRect(host.Wnd(), &rcHost);
    GetWindowRect(hLeft, &rcLeft);
    GetWindowRect(hBelow, &rcBelow);
    POINT o = Origin();
    // Along the drag the range starts at the first neighbour's edge plus its minimum plus 1 and
    // ends at the second's edge less its minimum less 2. With minimums 30 and 20 and no neighbours
    // that is the host's left + 31 and right - 22. Across the drag the range is the bar's own
    // extent, such as 10 to 110 in the first case.
    const struct {
        DWORD dwOptions;
        HWND hFirst, hSecond;
        int nFirstMin, nSecondMin;
        RECT rcBar;
        RECT want;
    } cases[] = {
        // no first neighbour: the host's left edge plus the minimum plus 1
        {DCS_VERTICAL, nullptr, nullptr, 30, 20, {100, 10, 105, 110},
         {rcHost.left + 31, o.y + 10, rcHost.right - 22, o.y + 110}},
        {DCS_VERTICAL, hLeft, nullptr, 30, 0, {100, 0, 105, 200}, {rcLeft.right + 31, o.y, rcHost.right - 2, o.y + 200}},
        {0, nullptr, hBelow, 5, 10, {20, 80, 220, 84}, {o.x + 20, rcHost.top + 6, o.x + 220, rcBelow.top - 12}},
    };
    int nId = 700;
    for (const auto& c : cases) {
        CDrawSplitter one;
        ++nId;
        host.Panel().AddSplitter(&one, host.Wnd(), nId, c.rcBar.left, c.rcBar.top, c.rcBar.right - c.rcBar.left,
                                 c.rcBar.bottom - c.rcBar.top, c.dwOptions, RGB(200, 200, 200), 0, CLR_INVALID,
                                 c.hFirst, c.nFirstMin, c.hSecond, c.nSecondMin);
        EXPECT_EQ(one.m_hCursor, LoadCursor(nullptr, c.dwOptions & DCS_VERTICAL ? IDC_SIZEWE : IDC_SIZENS));
        // The press goes to the middle of the bar, for instance x (100 + 105) / 2 = 102, so it is
        // certain to hit it.
        int cx = (c.rcBar.left + c.rcBar.right) / 2, cy = (c.rcBar.top + c.rcBar.bottom) / 2;
        SendMessageA(host.Wnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cx, cy));
        EXPECT_TRUE(one.m_bPressed);
        EXPECT_EQ(GetCapture(), host.Wnd());
        RECT rcClip;
        GetClipCursor(&rcClip);
        EXPECT_TRUE(EqualRect(&rcClip, &c.want)) << "bar " << nId << ": clip " << rcClip.left << "," << rcClip.top << ","
                                                 << rcClip.right << "," << rcClip.bottom << " want " << c.want.left << ","
                                                 << c.want.top << "," << c.want.right << "," << c.want.bottom;
        // The pointer pushed far past the first limit stays at it.
        SetCursorPos(0, 0);
        POINT pt;
        GetCursorPos(&pt);
        if (c.dwOptions & DCS_VERTICAL)
            EXPECT_EQ(pt.x, c.want.left);
        else
            EXPECT_EQ(pt.y, c.want.top);
        SendMessageA(host.Wnd(), WM_LBUTTONUP, 0, MAKELPARAM(cx, cy));
        EXPECT_FALSE(one.m_bPressed);
        EXPECT_NE(GetCapture(), host.Wnd());
        GetClipCursor(&rcClip);
        EXPECT_FALSE(EqualRect(&rcClip, &c.want)) << "released";
        // The bar is local to this pass of the loop, so the panel's entry would point to a
        // destroyed object once the pass ends.
        host.Panel().m_nCount = 0;  // the next case's bar alone
    }
    DestroyWindow(hLeft);
    DestroyWindow(hBelow);
}

TEST_F(SplitterDrag, MovesTheBarAndSendsItsIdInWmSize) {
    host.Panel().AddSplitter(&bar, host.Wnd(), 812, 100, 0, 5, 200, DCS_VERTICAL, RGB(200, 200, 200), 0, CLR_INVALID,
                             nullptr, 10, nullptr, 10);
    const struct {
        UINT uMsg;
        int x, y;
        int nWantLeft;
        bool bWantSize;
        LRESULT bWantHandled;
    } steps[] = {
        {WM_MOUSEMOVE, 150, 50, 100, false, 0},    // not over the bar, no drag: not routed
        {WM_MOUSEMOVE, 102, 50, 100, false, 1},    // over it: hover, no move
        {WM_LBUTTONDOWN, 102, 50, 100, false, 0},
        {WM_MOUSEMOVE, 150, 60, 148, true, 1},     // the drag keeps going outside the bar
        {WM_MOUSEMOVE, 40, 60, 38, true, 1},
        {WM_RBUTTONDOWN, 40, 60, 38, false, 0},
        {WM_LBUTTONUP, 40, 60, 38, false, 0},
        {WM_MOUSEMOVE, 150, 60, 38, false, 0},
    };
    RECT rcClient;
    GetClientRect(host.Wnd(), &rcClient);
    // The steps form one drag and depend on their order. The press at 102 takes hold 2 pixels
    // inside the bar at 100, and that distance is kept: a move to 150 gives 148, a move to 40
    // gives 38. The right button neither moves the bar nor ends the drag, and after the release a
    // move to 150 leaves it at 38.
    for (const auto& st : steps) {
        host.ClearMessages();
        int bHandled = -1;
        host.Panel().WndProc(st.uMsg, st.uMsg == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(st.x, st.y), DPW_ALL,
                             nullptr, &bHandled);
        EXPECT_EQ(bar.m_rc.left, st.nWantLeft) << std::hex << st.uMsg << std::dec << " at " << st.x;
        EXPECT_EQ(bar.Width(), 5);
        EXPECT_EQ(bar.m_rc.top, 0) << "a vertical bar moves across only";
        EXPECT_EQ(bHandled, st.bWantHandled) << std::hex << st.uMsg << std::dec << " at " << st.x;
        drawtest::HostMsg m;
        // The messages were cleared before the step, so a recorded WM_SIZE belongs to it.
        // Hovering, pressing and releasing must not send one, because the host would lay out its
        // windows again for nothing.
        EXPECT_EQ(host.Last(WM_SIZE, &m), st.bWantSize) << std::hex << st.uMsg << std::dec << " at " << st.x;
        if (st.bWantSize) {
            // A host's WM_SIZE handler has to expect a splitter id in wParam as well as the usual
            // size types. lParam keeps its normal meaning, the client width and height, so the
            // layout code can be shared.
            EXPECT_EQ(m.wParam, 812u) << "the splitter's id, not a size type";
            EXPECT_EQ(LOWORD(m.lParam), rcClient.right);
            EXPECT_EQ(HIWORD(m.lParam), rcClient.bottom);
        }
    }
    // The handles are arbitrary numbers, which is enough here because the test only reads the
    // stored values back and starts no drag with them.
    bar.SetLimits((HWND)1, 3, (HWND)2, 4);
    EXPECT_EQ(bar.m_hFirstNeighbour, (HWND)1);
    EXPECT_EQ(bar.m_nFirstMinimum, 3);
    EXPECT_EQ(bar.m_hSecondNeighbour, (HWND)2);
    EXPECT_EQ(bar.m_nSecondMinimum, 4);
}

}  // namespace
