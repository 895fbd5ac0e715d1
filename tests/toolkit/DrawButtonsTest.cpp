// Drawn push buttons, check boxes and radio buttons in a real host window, driven by mouse and
// key messages: the notifications the host gets, the items' state, and what they paint (read
// back from a memory canvas).
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <vector>

#include "toolkit/DrawButtons.h"
#include "toolkit/ShadedButton.h"
#include "toolkit/DrawTestHost.h"

using drawtest::DrawCanvas;
using drawtest::DrawTestHost;
using drawtest::HostMsg;

namespace {

const COLORREF kBack = 0xC0C0C0, kText = 0x000080, kFace = 0xE0E0E0;
const DWORD kTabItem = DCF_VISIBLE | DCF_TABSTOP;

const LPARAM kSpaceDown = 0x00390001, kSpaceRepeat = 0x40390001, kSpaceUp = 0xC0390001;

// The real pointer rests over the point, so that mouse-leave tracking sees it over the host.
void PointerOver(HWND hWnd, int x, int y) {
    POINT pt = {x, y};
    ClientToScreen(hWnd, &pt);
    SetCursorPos(pt.x, pt.y);
}

void Mouse(DrawTestHost& host, UINT uMsg, int x, int y) {
    WPARAM wKeys = (uMsg == WM_LBUTTONDOWN || uMsg == WM_LBUTTONDBLCLK || uMsg == WM_MOUSEMOVE) ? MK_LBUTTON : 0;
    PostMessageA(host.Wnd(), uMsg, wKeys, MAKELPARAM(x, y));
    host.Pump();
}

// A key as the focus sink gets it while the item holds the panel focus.
void Key(DrawTestHost& host, UINT uMsg, UINT vk, LPARAM lParam) {
    PostMessageA(host.Panel().m_hFocusSink, uMsg, vk, lParam);
    host.Pump();
}

void Press(DrawTestHost& host, UINT vk) {
    UINT uScan = MapVirtualKeyA(vk, 0);
    Key(host, WM_KEYDOWN, vk, 1 | (uScan << 16));
    Key(host, WM_KEYUP, vk, 0xC0000001 | (uScan << 16));
}

// Gives the panel focus to the item as a click on it would.
void FocusItem(DrawTestHost& host, int nId) {
    SendMessageA(host.Wnd(), WM_COMMAND, MAKEWPARAM(nId, 6), 0);
    host.Pump();
}

TEST(DrawButtons, AddOperations) {
    DrawTestHost host;
    CDrawPanel& panel = host.Panel();
    EXPECT_EQ(panel.AddButton(nullptr, host.Wnd(), 1, "x", 0, 0, 10, 10, kTabItem, kBack, kText, kFace), -1);
    EXPECT_EQ(panel.AddCheckBox(nullptr, host.Wnd(), 1, "x", 0, 0, 10, 10, kTabItem, kBack, kText, kFace), -1);
    EXPECT_EQ(panel.AddRadio(nullptr, host.Wnd(), 1, nullptr, "x", 0, 0, 10, 10, kTabItem, kBack, kText, kFace), -1);
    EXPECT_EQ(panel.m_nCount, 0);
    EXPECT_EQ(panel.m_hHost, nullptr) << "a null item makes no focus sink";

    CDrawButton button;
    CDrawCheckBox box;
    CDrawRadio radio;
    EXPECT_EQ(panel.AddButton(&button, host.Wnd(), 11, "Go", 10, 10, 60, 22, kTabItem, kBack, kText, kFace), 0);
    EXPECT_EQ(panel.AddCheckBox(&box, host.Wnd(), 12, "Box", 10, 40, 80, 20, kTabItem, kBack, kText, kFace), 1);
    EXPECT_EQ(panel.AddRadio(&radio, host.Wnd(), 13, nullptr, "One", 10, 70, 80, 20, kTabItem, kBack, kText, kFace),
              2);
    EXPECT_EQ(panel.m_hHost, host.Wnd());
    EXPECT_NE(panel.m_hFocusSink, nullptr);
    HCURSOR hHand = LoadCursor(nullptr, IDC_HAND);
    const CDrawCtrl* items[] = {&button, &box, &radio};
    const int kinds[] = {DCK_BUTTON, DCK_CHECKBOX, DCK_RADIO};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items[i]->m_nKind, kinds[i]);
        EXPECT_EQ(panel.m_pEntries[i].nKind, kinds[i]);
        EXPECT_EQ(items[i]->m_hCursor, hHand);
        EXPECT_EQ(items[i]->m_hFocusSink, panel.m_hFocusSink);
    }
    EXPECT_EQ(box.m_nTextIndent, 18);
    EXPECT_EQ(button.m_hIcon, nullptr);
    button.SetIcon(MAKEINTRESOURCEA(32512), 16, 16);
    EXPECT_EQ(button.m_hIcon, nullptr) << "no such icon in the host's module";
    button.SetIcon(nullptr, 0, 0);
    EXPECT_EQ(button.m_hIcon, nullptr);
}

enum Step { DOWN_IN, UP_IN, MOVE_OUT, MOVE_IN, UP_OUT, DBL_IN, SPACE_DOWN, SPACE_REPEAT, SPACE_UP, TAB, DISABLE };

struct ButtonRow {
    const char* name;
    std::vector<Step> steps;
    int nClicks;
    int bPressed;  // at the end
    int nTabs;     // UM_DRAWTABFOCUS posted
    int bHover;    // at the end: -1 not checked
};

TEST(DrawButtons, ButtonInputTable) {
    const ButtonRow rows[] = {
        {"press and release inside", {DOWN_IN, UP_IN}, 1, 0, 0, 1},
        {"release outside sends nothing", {DOWN_IN, MOVE_OUT, UP_OUT}, 0, 0, 0, -1},
        {"back inside before the release", {DOWN_IN, MOVE_OUT, MOVE_IN, UP_IN}, 1, 0, 0, 1},
        {"a release without press", {UP_IN}, 0, 0, 0, 1},
        {"a double click clicks twice", {DOWN_IN, UP_IN, DBL_IN, UP_IN}, 2, 0, 0, 1},
        {"space auto-repeat does not press again", {SPACE_DOWN, SPACE_REPEAT, SPACE_REPEAT, SPACE_UP}, 1, 0, 0, 0},
        {"space held", {SPACE_DOWN, SPACE_REPEAT}, 0, 1, 0, 1},
        {"an auto-repeat alone does not press", {SPACE_REPEAT, SPACE_UP}, 0, 0, 0, -1},
        {"tab drops the press", {SPACE_DOWN, TAB, SPACE_UP}, 0, 0, 1, 0},
        {"hovering", {MOVE_IN}, 0, 0, 0, 1},
        {"moving off ends the hover", {MOVE_IN, MOVE_OUT}, 0, 0, 0, 0},
        {"disabling drops the press", {DOWN_IN, DISABLE, UP_IN}, 0, 0, 0, 0},
    };
    const int kId = 21, kX = 30, kY = 30, kIn = 50, kOut = 200;
    for (const ButtonRow& row : rows) {
        SCOPED_TRACE(row.name);
        DrawTestHost host;
        CDrawButton button;
        host.Panel().AddButton(&button, host.Wnd(), kId, "Go", kX, kY, 60, 22, kTabItem, kBack, kText, kFace);
        PointerOver(host.Wnd(), kIn, kIn - 10);
        FocusItem(host, kId);
        host.ClearMessages();
        for (Step s : row.steps) {
            switch (s) {
            case DOWN_IN: Mouse(host, WM_LBUTTONDOWN, kIn, kIn - 10); break;
            case DBL_IN: Mouse(host, WM_LBUTTONDBLCLK, kIn, kIn - 10); break;
            case UP_IN: Mouse(host, WM_LBUTTONUP, kIn, kIn - 10); break;
            case MOVE_OUT: Mouse(host, WM_MOUSEMOVE, kOut, kIn - 10); break;
            case MOVE_IN: Mouse(host, WM_MOUSEMOVE, kIn, kIn - 10); break;
            case UP_OUT: Mouse(host, WM_LBUTTONUP, kOut, kIn - 10); break;
            case SPACE_DOWN: Key(host, WM_KEYDOWN, VK_SPACE, kSpaceDown); break;
            case SPACE_REPEAT: Key(host, WM_KEYDOWN, VK_SPACE, kSpaceRepeat); break;
            case SPACE_UP: Key(host, WM_KEYUP, VK_SPACE, kSpaceUp); break;
            case TAB: Key(host, WM_KEYDOWN, VK_TAB, 0x000F0001); break;
            case DISABLE:
                button.Enable(FALSE);
                EXPECT_NE(GetCapture(), host.Wnd()) << "the capture goes with the press";
                break;
            }
            if (s == DOWN_IN || s == DBL_IN) {
                EXPECT_EQ(GetCapture(), host.Wnd()) << "a press captures the mouse";
            }
        }
        EXPECT_EQ(host.CountCommand(kId, 0), row.nClicks);
        EXPECT_EQ(button.m_bPressed, row.bPressed);
        EXPECT_EQ(host.Count(UM_DRAWTABFOCUS), row.nTabs);
        if (row.bHover >= 0) {
            EXPECT_EQ(button.m_bHover, row.bHover);
        }
        if (!row.bPressed) {
            EXPECT_NE(GetCapture(), host.Wnd());
        }
        ReleaseCapture();
    }
}

struct BoxRow {
    const char* name;
    std::vector<Step> steps;
    int nValue;
    int nClicks;
};

TEST(DrawButtons, CheckBoxTogglesOnThePress) {
    const BoxRow rows[] = {
        {"a press toggles", {DOWN_IN}, 1, 1},
        {"the release does not", {DOWN_IN, UP_IN}, 1, 1},
        {"a double click toggles twice", {DOWN_IN, UP_IN, DBL_IN, UP_IN}, 0, 2},
        {"two clicks", {DOWN_IN, UP_IN, DOWN_IN, UP_IN}, 0, 2},
        {"space toggles", {SPACE_DOWN, SPACE_UP}, 1, 1},
        {"space auto-repeat does not", {SPACE_DOWN, SPACE_REPEAT, SPACE_REPEAT, SPACE_UP}, 1, 1},
    };
    const int kId = 31;
    for (const BoxRow& row : rows) {
        SCOPED_TRACE(row.name);
        DrawTestHost host;
        CDrawCheckBox box;
        host.Panel().AddCheckBox(&box, host.Wnd(), kId, "Box", 20, 20, 100, 20, kTabItem, kBack, kText, kFace);
        FocusItem(host, kId);
        host.ClearMessages();
        for (Step s : row.steps) {
            switch (s) {
            case DOWN_IN: Mouse(host, WM_LBUTTONDOWN, 25, 30); break;
            case DBL_IN: Mouse(host, WM_LBUTTONDBLCLK, 25, 30); break;
            case UP_IN: Mouse(host, WM_LBUTTONUP, 25, 30); break;
            case SPACE_DOWN: Key(host, WM_KEYDOWN, VK_SPACE, kSpaceDown); break;
            case SPACE_REPEAT: Key(host, WM_KEYDOWN, VK_SPACE, kSpaceRepeat); break;
            case SPACE_UP: Key(host, WM_KEYUP, VK_SPACE, kSpaceUp); break;
            default: break;
            }
        }
        EXPECT_EQ(box.m_nValue, row.nValue);
        EXPECT_EQ(host.CountCommand(kId, 0), row.nClicks);
        EXPECT_EQ(GetCapture(), nullptr) << "a check box never captures";
    }
}

// Offsets of the box inside a check box of height 20 with the box on the left.
const int kBoxY = (20 - 13) / 2;

bool MarkShown(const DrawCanvas& canvas, const CDrawCtrl& box) {
    int x0 = box.m_rc.left, y0 = box.m_rc.top + kBoxY;
    return canvas.At(x0 + 4, y0 + 7) == 0 && canvas.At(x0 + 7, y0 + 6) == 0;
}

TEST(DrawButtons, ExchangeCheckShowsTheMark) {
    DrawTestHost host;
    CDrawCheckBox box;
    const int kId = 41;
    host.Panel().AddCheckBox(&box, host.Wnd(), kId, "Box", 10, 10, 100, 20, kTabItem, kBack, kText, kFace);
    DrawCanvas canvas(200, 100);
    struct Row {
        int nLoad, nShown, bMark;
    };
    const Row rows[] = {{7, 0, false}, {2, 2, true}, {0, 0, false}, {1, 1, true}, {-1, 0, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nLoad);
        int v = row.nLoad;
        host.Panel().ExchangeCheck(kId, &v, false);
        EXPECT_EQ(box.m_nValue, row.nShown);
        int nSaved = -5;
        host.Panel().ExchangeCheck(kId, &nSaved, true);
        EXPECT_EQ(nSaved, row.nShown);
        box.Paint(canvas.Dc());
        EXPECT_EQ(MarkShown(canvas, box), row.bMark);
        int x0 = box.m_rc.left, y0 = box.m_rc.top + kBoxY;
        EXPECT_EQ(canvas.At(x0 + 3, y0 + 3), 0xFFFFFFu) << "the inside";
        EXPECT_EQ(canvas.At(x0, y0), 0x808080u) << "the outer edge";
        EXPECT_EQ(canvas.At(x0 + 1, y0 + 1), 0x404040u) << "the inner edge";
        EXPECT_EQ(canvas.At(x0 + 11, y0 + 11), 0xC8D0D4u) << "the light edge";
    }
}

TEST(DrawButtons, ValueChangeRedrawsOnlyTheMark) {
    DrawTestHost host;
    CDrawCheckBox box;
    host.Panel().AddCheckBox(&box, host.Wnd(), 42, "Box", 10, 10, 100, 20, DCF_VISIBLE, kBack, kText, kFace);
    DrawCanvas canvas(200, 100);
    box.Paint(canvas.Dc());
    ASSERT_NE(box.m_image.Get(), nullptr);
    // A marker in the cached image outside the box: a partial redraw keeps it.
    HDC hdc = CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = SelectObject(hdc, box.m_image.Get());
    SetPixelV(hdc, 90, 2, RGB(0, 255, 0));
    SelectObject(hdc, hOld);
    DeleteDC(hdc);

    box.SetValue(1);
    box.Paint(canvas.Dc());
    EXPECT_TRUE(MarkShown(canvas, box));
    EXPECT_EQ(canvas.At(100, 12), RGB(0, 255, 0)) << "only the inside of the box was drawn again";
    EXPECT_EQ(box.m_bPartial, 0);
    box.SetValue(0);
    box.Paint(canvas.Dc());
    EXPECT_FALSE(MarkShown(canvas, box));
    EXPECT_EQ(canvas.At(100, 12), RGB(0, 255, 0));
    box.SetText("Other");  // a text change draws the whole item again
    box.Paint(canvas.Dc());
    EXPECT_EQ(canvas.At(100, 12), kFace);

    // Disabled: grey inside and a grey mark.
    box.Enable(FALSE);
    box.SetValue(1);
    box.Paint(canvas.Dc());
    int x0 = box.m_rc.left, y0 = box.m_rc.top + kBoxY;
    EXPECT_EQ(canvas.At(x0 + 3, y0 + 3), 0xE6E6E6u);
    EXPECT_EQ(canvas.At(x0 + 4, y0 + 7), 0xB4B4B4u);
}

TEST(DrawButtons, CheckBoxFaces) {
    DrawTestHost host;
    CDrawCheckBox shaded, plain, right;
    const COLORREF kShade = 0x404040;
    const int w = 60, h = 20;
    host.Panel().AddCheckBox(&shaded, host.Wnd(), 51, "", 0, 0, w, h, DCF_VISIBLE | DCF_NOFOCUSRECT | DCB_SHADED,
                             kBack, kText, kShade);
    host.Panel().AddCheckBox(&plain, host.Wnd(), 52, "", 0, 30, w, h, DCF_VISIBLE, kBack, kText, kShade);
    host.Panel().AddCheckBox(&right, host.Wnd(), 53, "", 0, 60, w, h, DCF_VISIBLE | DCB_BOXRIGHT, kBack, kText,
                             kShade);
    DrawCanvas canvas(100, 100);
    shaded.Paint(canvas.Dc());
    plain.Paint(canvas.Dc());
    right.Paint(canvas.Dc());
    struct Row {
        int y;
        int nDelta;  // -1: the plain face colour
    };
    // Two halves of six lines each for h = 20.
    const Row rows[] = {{0, -1}, {1, 138}, {2, 90}, {3, 87}, {h - 7, 4}, {h - 6, -1}, {h - 3, 40}, {h - 1, 110}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.y);
        COLORREF expected = row.nDelta < 0 ? kShade : shaded.Lighten(row.nDelta);
        EXPECT_EQ(canvas.At(w - 1, row.y), expected);
        EXPECT_EQ(canvas.At(w - 1, 30 + row.y), kShade) << "without the option a plain fill";
    }
    EXPECT_EQ(canvas.At(w - 13, 60 + kBoxY), 0x808080u) << "the box on the right";
    EXPECT_EQ(canvas.At(0, 60 + kBoxY), kShade);
}

struct RadioRow {
    const char* name;
    int nClicked;  // the radio clicked first
    UINT vk;       // then this key (0: none)
    int nSelected;
};

// A radio's rectangle: 1001 at y = 10, 1002 at 40, 1003 at 70.
int RadioY(int nId) { return 10 + (nId - 1001) * 30; }

TEST(DrawButtons, RadioGroupArrows) {
    const RadioRow rows[] = {
        {"a click selects", 1002, 0, 1002},
        {"down steps on", 1001, VK_DOWN, 1002},
        {"right steps on", 1002, VK_RIGHT, 1003},
        {"up steps back", 1003, VK_UP, 1002},
        {"left steps back", 1002, VK_LEFT, 1001},
        {"down on the last selects the first", 1003, VK_DOWN, 1001},
        {"up on the first stays", 1001, VK_UP, 1001},
        {"space on the selected one", 1002, VK_SPACE, 1002},
    };
    for (const RadioRow& row : rows) {
        SCOPED_TRACE(row.name);
        DrawTestHost host;
        CDrawRadio radios[3];
        int nGroup = 0;
        for (int i = 0; i < 3; ++i)
            host.Panel().AddRadio(&radios[i], host.Wnd(), 1001 + i, &nGroup, "Choice", 10, RadioY(1001 + i), 100, 20,
                                  DCF_VISIBLE | (i == 0 ? DCF_GROUP : DWORD(0)), kBack, kText, kFace);
        EXPECT_EQ(nGroup, 1001) << "a group variable holding 0 takes the first radio";
        host.Pump();
        host.ClearMessages();
        Mouse(host, WM_LBUTTONDOWN, 15, RadioY(row.nClicked) + 10);
        Mouse(host, WM_LBUTTONUP, 15, RadioY(row.nClicked) + 10);
        EXPECT_EQ(nGroup, row.nClicked);
        EXPECT_EQ(host.Panel().m_nFocusId, row.nClicked);
        EXPECT_EQ(host.CountCommand(row.nClicked, 0), row.nClicked == 1001 ? 0 : 1)
            << "a click on the selected radio sends no click";
        if (row.vk) Press(host, row.vk);
        EXPECT_EQ(nGroup, row.nSelected);
        EXPECT_EQ(host.Panel().m_nFocusId, row.nSelected) << "the focus follows the selection";
        for (int i = 0; i < 3; ++i) EXPECT_EQ(radios[i].IsSelected(), 1001 + i == row.nSelected);
        if (row.vk && row.vk != VK_SPACE) {
            HostMsg last = {};
            ASSERT_TRUE(host.Last(WM_COMMAND, &last));
            EXPECT_EQ(last.wParam, MAKEWPARAM(row.nSelected, 6));
            EXPECT_GE(host.CountCommand(row.nSelected, 0), 1);
        }
        // The dot is drawn in the selected radio only.
        DrawCanvas canvas(200, 120);
        const int e = (20 - 11) / 2;
        for (int i = 0; i < 3; ++i) {
            radios[i].Paint(canvas.Dc());
            COLORREF dot = canvas.At(10 + 5, radios[i].m_rc.top + e + 5);
            EXPECT_EQ(dot, 1001 + i == row.nSelected ? 0u : 0xFFFFFFu) << "radio " << 1001 + i;
        }
    }
}

TEST(DrawButtons, RadioInitialAndStandAlone) {
    DrawTestHost host;
    CDrawRadio a, b, lone;
    int nHeld = 1002;
    host.Panel().AddRadio(&a, host.Wnd(), 1001, &nHeld, "A", 10, 10, 80, 20, DCF_VISIBLE | DCF_GROUP, kBack, kText,
                          kFace);
    host.Panel().AddRadio(&b, host.Wnd(), 1002, &nHeld, "B", 10, 40, 80, 20, DCF_VISIBLE, kBack, kText, kFace);
    EXPECT_EQ(nHeld, 1002) << "a variable already holding an id keeps it";
    EXPECT_FALSE(a.IsSelected());
    EXPECT_TRUE(b.IsSelected());
    host.ClearMessages();
    a.SetCheck(FALSE);
    EXPECT_EQ(nHeld, 1002) << "off does nothing in a group";
    a.SetCheck(TRUE);
    EXPECT_EQ(nHeld, 1001);
    EXPECT_EQ(host.Count(UM_RADIOGROUPCHANGED), 1);
    EXPECT_EQ(host.Count(WM_COMMAND), 0) << "SetCheck sends no click";

    host.Panel().AddRadio(&lone, host.Wnd(), 77, nullptr, "Lone", 10, 70, 80, 20, kTabItem, kBack, kText, kFace);
    host.ClearMessages();
    Mouse(host, WM_LBUTTONDOWN, 15, 80);
    Mouse(host, WM_LBUTTONUP, 15, 80);
    EXPECT_FALSE(lone.IsSelected()) << "a click does not change a stand-alone radio";
    EXPECT_EQ(host.CountCommand(77, 0), 0);
    EXPECT_EQ(host.Panel().m_nFocusId, 77);
    Key(host, WM_KEYDOWN, VK_SPACE, kSpaceDown);
    EXPECT_TRUE(lone.IsSelected()) << "space toggles it";
    Key(host, WM_KEYDOWN, VK_DOWN, 0x00500001);
    EXPECT_EQ(nHeld, 1001) << "arrows do nothing without a variable";
    lone.SetCheck(FALSE);
    EXPECT_FALSE(lone.IsSelected());
}

struct FrameRow {
    const char* name;
    int nKind;
    DWORD dwFlags;
    bool bFrame;
};

TEST(DrawButtons, FocusFrame) {
    const FrameRow rows[] = {
        {"button", DCK_BUTTON, kTabItem, true},
        {"button without focus frame", DCK_BUTTON, kTabItem | DCF_NOFOCUSRECT, false},
        {"check box", DCK_CHECKBOX, kTabItem, true},
        {"check box without focus frame", DCK_CHECKBOX, kTabItem | DCF_NOFOCUSRECT, false},
        {"check box with the box on the right", DCK_CHECKBOX, kTabItem | DCB_BOXRIGHT, true},
        {"radio", DCK_RADIO, kTabItem, true},
        {"radio without focus frame", DCK_RADIO, kTabItem | DCF_NOFOCUSRECT, false},
    };
    const int w = 100, h = 22, kId = 61, kOther = 62;
    for (const FrameRow& row : rows) {
        SCOPED_TRACE(row.name);
        DrawTestHost host;
        CDrawButton button, other;
        CDrawCheckBox box;
        CDrawRadio radio;
        CDrawCtrl* pItem = nullptr;
        CDrawPanel& panel = host.Panel();
        if (row.nKind == DCK_BUTTON) {
            panel.AddButton(&button, host.Wnd(), kId, "", 0, 0, w, h, row.dwFlags, kBack, kText, kFace);
            pItem = &button;
        } else if (row.nKind == DCK_CHECKBOX) {
            panel.AddCheckBox(&box, host.Wnd(), kId, "", 0, 0, w, h, row.dwFlags, kBack, kText, kFace);
            pItem = &box;
        } else {
            panel.AddRadio(&radio, host.Wnd(), kId, nullptr, "", 0, 0, w, h, row.dwFlags, kBack, kText, kFace);
            pItem = &radio;
        }
        panel.AddButton(&other, host.Wnd(), kOther, "", 0, 50, w, h, kTabItem, kBack, kText, kFace);
        DrawCanvas canvas(w, 80);
        pItem->Paint(canvas.Dc());  // the frame is drawn into the cached image
        FocusItem(host, kId);
        EXPECT_EQ(panel.m_nFocusId, kId);
        pItem->Paint(canvas.Dc());
        if (row.nKind == DCK_BUTTON) {
            EXPECT_EQ(canvas.At(w / 2, 0) == 0, row.bFrame);
            EXPECT_EQ(button.m_bFocused, 1);
        } else {
            int l = (row.dwFlags & DCB_BOXRIGHT) ? 0 : 17, r = (row.dwFlags & DCB_BOXRIGHT) ? w - 18 : w - 1;
            int nText = canvas.Count(kText, l, 0, r + 1, 1) + canvas.Count(kText, l, h - 1, r + 1, h) +
                        canvas.Count(kText, l, 0, l + 1, h) + canvas.Count(kText, r, 0, r + 1, h);
            int nDots = canvas.Count(kBack, l, 0, r + 1, 1);
            if (row.bFrame) {
                EXPECT_GT(nText, 8) << "a dotted outline in the text colour";
                EXPECT_GT(nDots, 4) << "over the back colour";
            } else {
                EXPECT_EQ(nText, 0);
                EXPECT_EQ(canvas.Count(kFace, 0, 0, w, 1), w) << "the face is untouched";
            }
        }
        FocusItem(host, kOther);
        pItem->Paint(canvas.Dc());
        if (row.nKind == DCK_BUTTON) {
            EXPECT_NE(canvas.At(w / 2, 0), 0u) << "the frame is gone";
            EXPECT_EQ(button.m_bFocused, 0);
        } else {
            EXPECT_EQ(canvas.Count(kText, 0, 0, w, 1), 0) << "the frame is gone";
        }
    }
}

// The face is the shared shaded button face, in each of its states.
TEST(DrawButtons, ButtonFace) {
    DrawTestHost host;
    CDrawButton button;
    const int w = 70, h = 24;
    host.Panel().AddButton(&button, host.Wnd(), 81, "Send", 0, 0, w, h, DCF_VISIBLE | DCF_NOFOCUSRECT, kBack, kText,
                           0x30A030);
    struct Row {
        const char* name;
        int bPressed, bHover, bDisabled;
    };
    const Row rows[] = {{"idle", 0, 0, 0}, {"pressed", 1, 0, 0}, {"hovered", 0, 1, 0}, {"disabled", 0, 0, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        button.Enable(!row.bDisabled);
        button.m_bPressed = row.bPressed;
        button.m_bHover = row.bHover;
        button.m_image.Free();
        DrawCanvas item(w, h), expected(w, h);
        button.Paint(item.Dc());
        RECT rc = {0, 0, w, h};
        DrawShadedButton(expected.Dc(), 0x30A030, kBack, kText, 0, row.bPressed, !row.bDisabled, FALSE, row.bHover,
                         &rc, nullptr, button.m_font.Get(), "Send");
        int nDiffer = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) nDiffer += item.At(x, y) != expected.At(x, y);
        EXPECT_EQ(nDiffer, 0);
    }
    button.m_bPressed = button.m_bHover = 0;
}

void SetShift(bool bDown) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = bDown ? 0x80 : 0;
    SetKeyboardState(keys);
}

// One item of each kind, ids nFirst to nFirst + 2, at y = 10, 40 and 70 (the radio in a group
// of its own).
struct ThreeKinds {
    ThreeKinds(DrawTestHost& host, int nFirst) {
        host.Panel().AddButton(&button, host.Wnd(), nFirst, "Go", 10, 10, 60, 22, kTabItem, kBack, kText, kFace);
        host.Panel().AddCheckBox(&box, host.Wnd(), nFirst + 1, "Box", 10, 40, 80, 20, kTabItem, kBack, kText, kFace);
        host.Panel().AddRadio(&radio, host.Wnd(), nFirst + 2, &nGroup, "One", 10, 70, 80, 20, kTabItem | DCF_GROUP,
                              kBack, kText, kFace);
    }
    CDrawButton button;
    CDrawCheckBox box;
    CDrawRadio radio;
    int nGroup = 0;
};

// Tab from any of the kinds asks the host for the next item, Shift+Tab for the previous one.
TEST(DrawButtons, TabAsksTheHost) {
    DrawTestHost host;
    ThreeKinds items(host, 91);
    struct Row {
        int nId;
        bool bShift;
    };
    const Row rows[] = {{91, false}, {91, true}, {92, false}, {92, true}, {93, false}, {93, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nId);
        FocusItem(host, row.nId);
        SetShift(row.bShift);
        host.ClearMessages();
        PostMessageA(host.Panel().m_hFocusSink, WM_KEYDOWN, VK_TAB, 0x000F0001);
        MSG msg;
        // Only the key: the posted request is read before the panel sees it.
        while (PeekMessageA(&msg, host.Panel().m_hFocusSink, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) DispatchMessageA(&msg);
        ASSERT_TRUE(PeekMessageA(&msg, host.Wnd(), UM_DRAWTABFOCUS, UM_DRAWTABFOCUS, PM_REMOVE));
        EXPECT_EQ(msg.wParam, row.bShift ? 1u : 0u);
        EXPECT_EQ(msg.lParam, 0);
        SetShift(false);
    }
}

TEST(DrawButtons, HiddenAndDisabledItemsIgnoreTheMouse) {
    DrawTestHost host;
    ThreeKinds items(host, 95);
    items.nGroup = 5;
    struct Row {
        const char* name;
        bool bHide;
    };
    for (const Row& row : {Row{"disabled", false}, Row{"hidden", true}}) {
        SCOPED_TRACE(row.name);
        for (CDrawCtrl* p : std::vector<CDrawCtrl*>{&items.button, &items.box, &items.radio}) {
            if (row.bHide) {
                p->Enable(TRUE);
                p->Show(0);
            } else {
                p->Enable(FALSE);
            }
        }
        host.ClearMessages();
        for (int y : {20, 50, 80}) {
            Mouse(host, WM_LBUTTONDOWN, 15, y);
            Mouse(host, WM_LBUTTONUP, 15, y);
        }
        EXPECT_EQ(host.Count(WM_COMMAND), 0);
        EXPECT_EQ(items.box.m_nValue, 0);
        EXPECT_EQ(items.nGroup, 5);
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

struct TextRow {
    const char* name;
    DWORD dwFlags;
    int nFrom, nTo;  // the columns holding the text
};

TEST(DrawButtons, MarkTextPlacement) {
    const TextRow rows[] = {
        {"left, beside the box", 0, 18, 60},
        {"right aligned", DCF_ALIGNRIGHT, 100, 150},
        {"centred", DCF_ALIGNMASK, 55, 118},
        {"the box on the right", DCB_BOXRIGHT, 0, 40},
    };
    const int w = 150, h = 20;
    for (int nKind : {DCK_CHECKBOX, DCK_RADIO}) {
        for (const TextRow& row : rows) {
            SCOPED_TRACE(row.name);
            SCOPED_TRACE(nKind);
            DrawTestHost host;
            CDrawCheckBox box;
            CDrawRadio radio;
            CDrawCtrl* p = &box;
            DWORD dwFlags = DCF_VISIBLE | DCF_NOFOCUSRECT | row.dwFlags;
            if (nKind == DCK_CHECKBOX) {
                host.Panel().AddCheckBox(&box, host.Wnd(), 98, "MMM", 0, 0, w, h, dwFlags, kBack, kText, kFace);
            } else {
                host.Panel().AddRadio(&radio, host.Wnd(), 98, nullptr, "MMM", 0, 0, w, h, dwFlags, kBack, kText,
                                      kFace);
                p = &radio;
            }
            DrawCanvas canvas(w, h);
            p->Paint(canvas.Dc());
            // Text pixels: neither the face nor anything of the mark's colours at the mark's side.
            int nInside = 0, nOutside = 0;
            for (int x = 0; x < w; ++x) {
                bool bMark = (row.dwFlags & DCB_BOXRIGHT) && nKind == DCK_CHECKBOX ? x >= w - 13 : x < 13;
                if (bMark) continue;
                for (int y = 0; y < h; ++y) {
                    if (canvas.At(x, y) == kFace) continue;
                    (x >= row.nFrom && x < row.nTo ? nInside : nOutside)++;
                }
            }
            EXPECT_GT(nInside, 10);
            EXPECT_EQ(nOutside, 0);
        }
    }
}

// What the panel's tool-tip window is asked to relay.
std::vector<MSG> g_relayed;
WNDPROC g_tipProc = nullptr;

LRESULT CALLBACK TipSpy(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == TTM_RELAYEVENT && l) g_relayed.push_back(*reinterpret_cast<const MSG*>(l));
    return CallWindowProcA(g_tipProc, h, m, w, l);
}

TEST(DrawButtons, MouseMovesReachTheToolTip) {
    SetCursorPos(0, 0);  // off the host: only the posted moves come
    DrawTestHost host;
    CDrawCheckBox box;
    CDrawRadio radio;
    host.Panel().AddCheckBox(&box, host.Wnd(), 85, "Box", 10, 10, 80, 20, kTabItem, kBack, kText, kFace);
    host.Panel().AddRadio(&radio, host.Wnd(), 86, nullptr, "One", 10, 40, 80, 20, kTabItem, kBack, kText, kFace);
    Mouse(host, WM_MOUSEMOVE, 20, 20);  // no tool yet: nothing to relay to
    box.SetToolTip("Tick to confirm", 0, 0);
    radio.SetToolTip("Pick one", 0, 0);
    HWND hTip = host.Panel().GetToolTip();
    ASSERT_NE(hTip, nullptr);
    g_tipProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(hTip, GWLP_WNDPROC, (LONG_PTR)TipSpy));
    g_relayed.clear();
    Mouse(host, WM_MOUSEMOVE, 20, 20);
    Mouse(host, WM_MOUSEMOVE, 30, 50);
    Mouse(host, WM_LBUTTONDOWN, 30, 50);
    SetWindowLongPtrA(hTip, GWLP_WNDPROC, (LONG_PTR)g_tipProc);
    ASSERT_EQ(g_relayed.size(), 2u) << "mouse moves only";
    const POINT pts[] = {{20, 20}, {30, 50}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(g_relayed[i].hwnd, host.Wnd());
        EXPECT_EQ(g_relayed[i].message, (UINT)WM_MOUSEMOVE);
        EXPECT_EQ(g_relayed[i].wParam, (WPARAM)MK_LBUTTON);
        EXPECT_EQ(g_relayed[i].lParam, MAKELPARAM(pts[i].x, pts[i].y));
    }
}

// Tab and Shift+Tab from each kind through a panel of button, radio group and check box: a
// group is entered at its selected radio and left from its last.
TEST(DrawButtons, TabThroughTheKinds) {
    DrawTestHost host;
    CDrawButton button;
    CDrawRadio radios[3];
    CDrawCheckBox box;
    int nGroup = 1002;
    CDrawPanel& panel = host.Panel();
    panel.AddButton(&button, host.Wnd(), 10, "Go", 10, 10, 60, 22, kTabItem, kBack, kText, kFace);
    for (int i = 0; i < 3; ++i)
        panel.AddRadio(&radios[i], host.Wnd(), 1001 + i, &nGroup, "Choice", 10, 40 + 25 * i, 100, 20,
                       kTabItem | (i == 0 ? DCF_GROUP : DWORD(0)), kBack, kText, kFace);
    panel.AddCheckBox(&box, host.Wnd(), 20, "Box", 10, 120, 100, 20, kTabItem, kBack, kText, kFace);
    struct Row {
        int nFrom;
        bool bShift;
        int nTo;
    };
    const Row rows[] = {{10, false, 1002}, {1002, false, 20}, {20, false, 10},  {1001, false, 20},
                        {20, true, 1002},  {1002, true, 10},  {10, true, 20}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.nFrom << (row.bShift ? " shift" : ""));
        FocusItem(host, row.nFrom);
        ASSERT_EQ(panel.m_nFocusId, row.nFrom);
        SetShift(row.bShift);
        Press(host, VK_TAB);
        SetShift(false);
        EXPECT_EQ(panel.m_nFocusId, row.nTo);
        EXPECT_EQ(nGroup, 1002) << "Tab selects nothing";
    }
}

// WM_MOUSELEAVE carries no point: a leave while pressed ends the press without a click, even
// for a button at the host's top-left corner, where the zero point lies inside it.
TEST(DrawButtons, LeaveNeverClicks) {
    DrawTestHost host;
    CDrawButton button;
    host.Panel().AddButton(&button, host.Wnd(), 88, "Go", 0, 0, 60, 22, kTabItem, kBack, kText, kFace);
    PointerOver(host.Wnd(), 10, 10);
    Mouse(host, WM_LBUTTONDOWN, 10, 10);
    ASSERT_EQ(button.m_bPressed, 1);
    host.ClearMessages();
    // The real pointer leaves too, so that no real move brings the hover back after the leave.
    RECT rc;
    GetWindowRect(host.Wnd(), &rc);
    SetCursorPos(rc.right + 40, rc.bottom + 40);
    PostMessageA(host.Wnd(), WM_MOUSELEAVE, 0, 0);
    host.Pump();
    EXPECT_EQ(button.m_bPressed, 0);
    EXPECT_EQ(button.m_bHover, 0);
    EXPECT_NE(GetCapture(), host.Wnd());
    EXPECT_EQ(host.CountCommand(88, 0), 0);
    Mouse(host, WM_LBUTTONUP, 10, 10);
    EXPECT_EQ(host.CountCommand(88, 0), 0) << "the release after it finds nothing pressed";
}

// A focus change while the image is dropped still counts: the next full paint draws the frame
// as the focus stands.
TEST(DrawButtons, ButtonFocusWithoutImage) {
    DrawTestHost host;
    CDrawButton button, other;
    const int w = 80, h = 22;
    host.Panel().AddButton(&button, host.Wnd(), 71, "Go", 0, 0, w, h, kTabItem, kBack, kText, kFace);
    host.Panel().AddButton(&other, host.Wnd(), 72, "No", 0, 40, w, h, kTabItem, kBack, kText, kFace);
    DrawCanvas canvas(w, 80);
    FocusItem(host, 71);
    button.m_image.Free();
    FocusItem(host, 72);
    EXPECT_EQ(button.m_bFocused, 0);
    button.Paint(canvas.Dc());
    EXPECT_NE(canvas.At(w / 2, 0), 0u);
    button.SetText("Again");
    FocusItem(host, 71);
    button.Paint(canvas.Dc());
    EXPECT_EQ(canvas.At(w / 2, 0), 0u);
}

}  // namespace
