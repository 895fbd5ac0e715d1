// The flat wrappers on real controls: a combo box in history mode and its painting, a colour
// edit's character filter, colours and notifications, a spin control's halves and its painter.
// Controls are driven by messages; paintings are read back from 32-bit memory bitmaps.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DrawTestHost.h"
#include "support/WinTest.h"
#include "toolkit/FlatControls.h"

namespace {

using drawtest::DrawCanvas;
using drawtest::DrawTestHost;
using drawtest::HostMsg;

// One host for every test: a drawn panel's host, which records what its children send and
// reflects their colour requests to them.
DrawTestHost& TheHost() {
    static DrawTestHost* s_p = nullptr;
    if (!s_p) {
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_UPDOWN_CLASS};
        InitCommonControlsEx(&icc);
        s_p = new DrawTestHost(320, 240);
    }
    return *s_p;
}
HWND Host() { return TheHost().Wnd(); }
const std::vector<HostMsg>& Heard() { return TheHost().Messages(); }
int CountHeard(UINT uMsg) { return TheHost().Count(uMsg); }

// The selection changes the combo box reported, in order (its own notifications left out).
std::vector<LPARAM> SelChanges(int nId) {
    std::vector<LPARAM> v;
    for (const HostMsg& h : Heard())
        if (h.uMsg == WM_COMMAND && h.wParam == MAKEWPARAM(nId, CBN_SELCHANGE)) v.push_back(h.lParam);
    return v;
}

// A white canvas.
struct Canvas : DrawCanvas {
    Canvas(int w, int h) : DrawCanvas(w, h, RGB(255, 255, 255)) {}
};

// A real combo box with the wrapper attached.
struct Combo {
    HWND hWnd;
    CColorComboCtrl ctl;
    explicit Combo(DWORD dwStyle, int nHeight = 200) {
        hWnd = CreateWindowExA(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | dwStyle, 10, 10, 140, nHeight, Host(),
                               reinterpret_cast<HMENU>(71), GetModuleHandleA(nullptr), nullptr);
        ctl.Attach(hWnd);
        TheHost().ClearMessages();
    }
    ~Combo() { DestroyWindow(hWnd); }
    std::vector<std::string> List() const {
        std::vector<std::string> v;
        int n = static_cast<int>(SendMessageA(hWnd, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char sz[128] = "";
            SendMessageA(hWnd, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(sz));
            v.push_back(sz);
        }
        return v;
    }
    // Types the text into the edit part and confirms it with Enter as the keyboard would.
    void Confirm(const char* psz) {
        SetWindowTextA(hWnd, psz);
        SendMessageA(ctl.EditPart(), WM_KEYDOWN, VK_RETURN, 1);
        SendMessageA(ctl.EditPart(), WM_CHAR, VK_RETURN, 1);
    }
};

void SetKeys(std::initializer_list<int> down) {
    BYTE ab[256] = {};
    for (int vk : down) ab[vk] = 0x80;
    SetKeyboardState(ab);
}

TEST(FlatCombo, AttachFindsTheEditPartAndTheId) {
    Combo c(CBS_DROPDOWN);
    EXPECT_EQ(c.ctl.Id(), 71);
    ASSERT_NE(c.ctl.EditPart(), nullptr);
    EXPECT_EQ(GetParent(c.ctl.EditPart()), c.hWnd);
    // The edit part taking the focus is announced to the host as the combo box's own.
    SetFocus(c.ctl.EditPart());
    EXPECT_EQ(TheHost().CountCommand(71, 0x100), 1);
    HostMsg m = {};
    for (const HostMsg& h : Heard())
        if (h.uMsg == WM_COMMAND && h.wParam == MAKEWPARAM(71, 0x100)) m = h;
    EXPECT_EQ(m.lParam, 0);
    // A font by face; a null or empty face changes nothing.
    c.ctl.SetFont("Arial", 16, 700);
    HFONT hFont = reinterpret_cast<HFONT>(SendMessageA(c.hWnd, WM_GETFONT, 0, 0));
    LOGFONTA lf = {};
    GetObjectA(hFont, sizeof lf, &lf);
    EXPECT_STREQ(lf.lfFaceName, "Arial");
    EXPECT_EQ(lf.lfHeight, 16);
    EXPECT_EQ(lf.lfWeight, 700);
    c.ctl.SetFont("", 10, 400);
    c.ctl.SetFont(nullptr, 10, 400);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(c.hWnd, WM_GETFONT, 0, 0)), hFont);
    SetFocus(Host());
    Combo list(CBS_DROPDOWNLIST);
    EXPECT_EQ(list.ctl.EditPart(), nullptr) << "a list-only combo box has no edit part";
}

TEST(FlatCombo, HistoryModeKeepsTenAndReplacesALetterCaseTwin) {
    Combo c(CBS_DROPDOWN);
    c.ctl.SetHistoryMode(true);
    for (const char* psz : {"ibm", "msft", "aapl", "ge", "f", "t", "xom", "c", "ba", "mmm"}) c.Confirm(psz);
    ASSERT_EQ(c.List().size(), 10u);
    EXPECT_EQ(SelChanges(71), std::vector<LPARAM>(10, reinterpret_cast<LPARAM>(c.hWnd)))
        << "every confirmed text is reported as a selection change";

    // An eleventh text: the first entry makes room.
    c.Confirm("dis");
    std::vector<std::string> v = c.List();
    ASSERT_EQ(v.size(), 10u);
    EXPECT_EQ(v.front(), "msft");
    EXPECT_EQ(v.back(), "dis");
    EXPECT_EQ(SendMessageA(c.hWnd, CB_GETCURSEL, 0, 0), 9);

    // The same text in other letters replaces its entry by the text as typed; the size stays.
    c.Confirm("GE");
    v = c.List();
    ASSERT_EQ(v.size(), 10u);
    EXPECT_EQ(std::count(v.begin(), v.end(), std::string("ge")), 0);
    EXPECT_EQ(v.back(), "GE");
    EXPECT_EQ(v.front(), "msft") << "a replacement removes no other entry";
    // An exact repeat changes nothing but the selection.
    c.Confirm("msft");
    EXPECT_EQ(c.List(), v);
    EXPECT_EQ(SendMessageA(c.hWnd, CB_GETCURSEL, 0, 0), 0);
}

TEST(FlatCombo, WithoutHistoryModeEnterRecordsNothingAndTabMovesTheFocus) {
    Combo c(CBS_DROPDOWN);
    c.Confirm("ibm");
    EXPECT_TRUE(c.List().empty());
    SetKeys({VK_SHIFT});
    SendMessageA(c.ctl.EditPart(), WM_KEYDOWN, VK_TAB, 1);
    SetKeys({});
    SendMessageA(c.ctl.EditPart(), WM_KEYDOWN, VK_TAB, 1);
    kdtest::PumpPending();
    std::vector<WPARAM> tabs;
    for (const HostMsg& h : Heard())
        if (h.uMsg == UM_DRAWTABFOCUS) {
            tabs.push_back(h.wParam);
            EXPECT_EQ(h.lParam, 0);
        }
    EXPECT_EQ(tabs, (std::vector<WPARAM>{1, 0}));
    EXPECT_EQ(SendMessageA(c.hWnd, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, DLGC_WANTALLKEYS);
}

TEST(FlatCombo, AddUniqueIgnoresLetterCaseAndDeleteStringRemoves) {
    Combo c(CBS_DROPDOWN);
    EXPECT_EQ(c.ctl.AddUnique("Alpha"), 0);
    EXPECT_EQ(c.ctl.AddUnique("Beta"), 1);
    EXPECT_EQ(c.ctl.AddUnique("ALPHA"), 0);
    c.ctl.DeleteString("gamma");
    c.ctl.DeleteString("beta");
    EXPECT_EQ(c.List(), (std::vector<std::string>{"Alpha"}));
}

TEST(FlatCombo, SimpleStyleGetsFramesAndFaceOnly) {
    struct Case {
        DWORD dwStyle;
        bool bButton;
    };
    for (const Case& k : {Case{CBS_SIMPLE, false}, Case{CBS_DROPDOWNLIST, true}}) {
        Combo c(k.dwStyle, k.dwStyle == CBS_SIMPLE ? 60 : 200);
        SendMessageA(c.hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("WWWW"));
        SendMessageA(c.hWnd, CB_SETCURSEL, 0, 0);
        SetWindowTextA(c.hWnd, "WWWW");
        RECT rc;
        GetClientRect(c.hWnd, &rc);
        Canvas cv(rc.right, rc.bottom);
        SendMessageA(c.hWnd, WM_PAINT, reinterpret_cast<WPARAM>(cv.Dc()), 0);
        SCOPED_TRACE(k.dwStyle);
        int w = rc.right, h = rc.bottom;
        EXPECT_EQ(cv.At(0, 0), GetSysColor(COLOR_BTNSHADOW));
        EXPECT_EQ(cv.At(0, h - 2), GetSysColor(COLOR_BTNSHADOW));
        EXPECT_EQ(cv.At(w - 1, 0), RGB(255, 255, 255));
        EXPECT_EQ(cv.At(1, 1), GetSysColor(COLOR_3DDKSHADOW));
        EXPECT_EQ(cv.At(w - 2, h - 2), GetSysColor(COLOR_3DLIGHT));
        int nWhite = cv.Count(RGB(255, 255, 255), 2, 2, w - 2, h - 2);
        int nInk = (w - 18) * (h - 4) - cv.Count(RGB(255, 255, 255), 2, 2, w - 16, h - 2);
        int nBlackButton = cv.Count(RGB(0, 0, 0), w - 16, 2, w, h - 2);
        if (k.bButton) {
            EXPECT_GT(nInk, 0) << "the text is painted";
            EXPECT_LT(nInk, (w - 18) * (h - 4) / 2);
            EXPECT_GT(nBlackButton, 0) << "the drop button's arrow";
        } else {
            EXPECT_EQ(nWhite, (w - 4) * (h - 4)) << "a plain white face: no button, no text";
        }
    }
}

TEST(FlatCombo, DisabledFaceIsGreyAndAPressPaintsPressedThenChecks) {
    Combo c(CBS_DROPDOWNLIST, 200);
    RECT rc;
    GetClientRect(c.hWnd, &rc);
    {
        EnableWindow(c.hWnd, FALSE);
        Canvas cv(rc.right, rc.bottom);
        SendMessageA(c.hWnd, WM_PAINT, reinterpret_cast<WPARAM>(cv.Dc()), 0);
        EXPECT_EQ(cv.At(3, rc.bottom / 2), RGB(0xE1, 0xE1, 0xE1));
        EnableWindow(c.hWnd, TRUE);
    }
    SendMessageA(c.hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(rc.right - 5, 5));
    EXPECT_TRUE(c.ctl.PressedLook());
    Canvas pressed(rc.right, rc.bottom), plain(rc.right, rc.bottom);
    SendMessageA(c.hWnd, WM_PAINT, reinterpret_cast<WPARAM>(pressed.Dc()), 0);
    EXPECT_FALSE(c.ctl.PressedLook()) << "the paint clears the pressed look";
    EXPECT_NE(c.ctl.HoverTimer(), 0u) << "and starts the check";
    SendMessageA(c.hWnd, WM_PAINT, reinterpret_cast<WPARAM>(plain.Dc()), 0);
    EXPECT_EQ(c.ctl.HoverTimer(), 0u) << "a plain paint starts none";
    int nDiffer = 0;
    for (int y = 0; y < rc.bottom; ++y)
        for (int x = rc.right - 16; x < rc.right; ++x) nDiffer += pressed.At(x, y) != plain.At(x, y);
    EXPECT_GT(nDiffer, 0) << "the pressed button is drawn another way";

    // The check after a pressed paint: the pointer resting on the drop zone keeps the pressed
    // look, the pointer elsewhere drops it.
    POINT ptOn = {rc.right - 8, rc.bottom / 2}, ptOff = {10, rc.bottom / 2};
    ClientToScreen(c.hWnd, &ptOn);
    ClientToScreen(c.hWnd, &ptOff);
    struct Step {
        POINT pt;
        bool bPressedAfter;
    };
    for (const Step& k : {Step{ptOn, true}, Step{ptOn, true}, Step{ptOff, false}}) {
        SendMessageA(c.hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(rc.right - 8, 5));
        Canvas cv(rc.right, rc.bottom);
        SendMessageA(c.hWnd, WM_PAINT, reinterpret_cast<WPARAM>(cv.Dc()), 0);
        ASSERT_NE(c.ctl.HoverTimer(), 0u);
        SetCursorPos(k.pt.x, k.pt.y);
        SendMessageA(c.hWnd, WM_TIMER, c.ctl.HoverTimer(), 0);
        EXPECT_EQ(c.ctl.PressedLook(), k.bPressedAfter);
        EXPECT_EQ(c.ctl.HoverTimer(), 0u) << "the check stops its timer";
    }
}

// ---- colour edit ----

struct Edit {
    HWND hWnd;
    CColorEditCtrl ctl;
    explicit Edit(DWORD dwBits, int nId = 81) {
        hWnd = CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | dwBits, 10, 60, 120, 20, Host(),
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(nId)), GetModuleHandleA(nullptr), nullptr);
        ctl.Attach(hWnd);
        TheHost().ClearMessages();
    }
    ~Edit() { DestroyWindow(hWnd); }
    std::string Type(const char* pszStart, int s, int e, char ch) {
        SetWindowTextA(hWnd, pszStart);
        SendMessageA(hWnd, EM_SETSEL, s, e);
        SendMessageA(hWnd, WM_CHAR, static_cast<unsigned char>(ch), 1);
        return kdtest::Text(hWnd);
    }
};

TEST(FlatEdit, CharacterFilterOverTheStyleBits) {
    const DWORD kNum = CES_DECIMAL | CES_NUMERIC;
    struct Case {
        DWORD dwBits;
        const char* pszStart;
        int s, e;
        char ch;
        const char* pszAfter;
    };
    const Case kCases[] = {
        // No numeric bits: anything but Tab and Enter.
        {0, "", 0, 0, 'x', "x"},
        {0, "1-", 2, 2, '-', "1--"},
        {0, "a", 1, 1, '\t', "a"},
        {0, "a", 1, 1, '\r', "a"},
        // Numeric with both bits: one blank, one '/', one '.', a '-' only at the start.
        {kNum, "12", 2, 2, 'x', "12"},
        {kNum, "12", 2, 2, '7', "127"},
        {kNum, "12", 2, 2, ' ', "12 "},
        {kNum, "1 2", 3, 3, ' ', "1 2"},
        {kNum, "1", 1, 1, '/', "1/"},
        {kNum, "1/2", 3, 3, '/', "1/2"},
        {kNum, "1", 1, 1, '.', "1."},
        {kNum, "1.", 2, 2, '.', "1."},
        {kNum, "12", 0, 0, '-', "-12"},
        {kNum, "12", 1, 1, '-', "12"},
        {kNum, "-12", 0, 0, '-', "-12"},
        {kNum, "-12", 0, 1, '-', "-12"},
        {kNum, "-12", 0, 2, '-', "-2"},
        {kNum, "12", 2, 2, '\b', "1"},
        // Decimal only: '.', but no blank or '/'.
        {CES_DECIMAL, "1", 1, 1, '.', "1."},
        {CES_DECIMAL, "1", 1, 1, ' ', "1"},
        {CES_DECIMAL, "1", 1, 1, '/', "1"},
        // Numeric only: no '.', blank or '/'.
        {CES_NUMERIC, "1", 1, 1, '.', "1"},
        {CES_NUMERIC, "1", 1, 1, ' ', "1"},
        {CES_NUMERIC, "1", 1, 1, '/', "1"},
        {CES_NUMERIC, "1", 0, 0, '-', "-1"},
        // No minus at all.
        {kNum | CES_NOMINUS, "1", 0, 0, '-', "1"},
        {CES_NUMERIC | CES_NOMINUS, "", 0, 0, '-', ""},
        {CES_NUMERIC | CES_NOMINUS, "", 0, 0, '5', "5"},
    };
    const DWORD kStyles[] = {0, kNum, CES_DECIMAL, CES_NUMERIC, kNum | CES_NOMINUS, CES_NUMERIC | CES_NOMINUS};
    for (DWORD dwBits : kStyles) {
        Edit ed(dwBits);
        for (const Case& k : kCases) {
            if (k.dwBits != dwBits) continue;
            EXPECT_EQ(ed.Type(k.pszStart, k.s, k.e, k.ch), k.pszAfter)
                << "bits " << std::hex << k.dwBits << " text \"" << k.pszStart << "\" sel " << std::dec << k.s << ","
                << k.e << " char " << static_cast<int>(k.ch);
        }
    }
}

TEST(FlatEdit, PointOverASelectedPointReplacesIt) {
    Edit ed(CES_DECIMAL);
    EXPECT_EQ(ed.Type("12.5", 1, 3, '.'), "1.5") << "the selection holds the '.'";
    EXPECT_EQ(ed.Type("12.5", 2, 3, '.'), "12.5");
    DWORD s = 0, e = 0;
    SendMessageA(ed.hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    EXPECT_EQ(s, 3u) << "typed over the selected '.': the caret moved past it";
    EXPECT_EQ(ed.Type("12.5", 0, 2, '.'), "12.5") << "a selection beside the '.' refuses";
    EXPECT_EQ(ed.Type("12.5", 4, 4, '.'), "12.5");
}

TEST(FlatEdit, ColoursFollowTheStateAndGreyWhenDisabled) {
    Edit ed(0);
    ed.ctl.SetState(RGB(255, 0, 0));
    Canvas cv(4, 4);
    // The host reflects the edit's colour request back to it.
    HBRUSH hNormal = reinterpret_cast<HBRUSH>(SendMessageA(Host(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(cv.Dc()),
                                                           reinterpret_cast<LPARAM>(ed.hWnd)));
    EXPECT_NE(hNormal, nullptr);
    EXPECT_EQ(GetTextColor(cv.Dc()), RGB(255, 0, 0));
    EXPECT_EQ(GetBkColor(cv.Dc()), RGB(255, 255, 255));
    EnableWindow(ed.hWnd, FALSE);
    HBRUSH hGrey = reinterpret_cast<HBRUSH>(SendMessageA(ed.hWnd, WM_CTLCOLORSTATIC + 0x2000, reinterpret_cast<WPARAM>(cv.Dc()),
                                                         reinterpret_cast<LPARAM>(ed.hWnd)));
    EXPECT_NE(hGrey, hNormal);
    EXPECT_EQ(GetTextColor(cv.Dc()), RGB(0x80, 0x80, 0x80));
    EXPECT_EQ(GetBkColor(cv.Dc()), RGB(0xE1, 0xE1, 0xE1));
    LOGBRUSH lb = {};
    GetObjectA(hGrey, sizeof lb, &lb);
    EXPECT_EQ(lb.lbColor, RGB(0xE1, 0xE1, 0xE1));
}

TEST(FlatEdit, NotificationsCarryTheEditAndItsId) {
    Edit ed(0, 82);
    SendMessageA(ed.hWnd, WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(CountHeard(UM_EDITENTERED), 0) << "notify is off";
    ed.ctl.SetNotify(true);
    SendMessageA(ed.hWnd, WM_KEYDOWN, VK_RETURN, 1);
    SendMessageA(ed.hWnd, WM_KEYDOWN, VK_TAB, 1);
    SendMessageA(ed.hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    SendMessageA(ed.hWnd, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    SendMessageA(ed.hWnd, WM_KILLFOCUS, 0, 0);
    kdtest::PumpPending();
    EXPECT_EQ(CountHeard(UM_EDITENTERED), 2);
    EXPECT_EQ(CountHeard(UM_DRAWTABFOCUS), 1);
    EXPECT_EQ(CountHeard(UM_EDITCLICKED), 1);
    EXPECT_EQ(CountHeard(UM_EDITKILLFOCUS), 1);
    for (const HostMsg& h : Heard()) {
        if (h.uMsg == UM_DRAWTABFOCUS || h.uMsg == WM_COMMAND) continue;
        EXPECT_EQ(h.wParam, reinterpret_cast<WPARAM>(ed.hWnd));
        EXPECT_EQ(h.lParam, 82);
    }
    // Hidden: Enter is not reported.
    TheHost().ClearMessages();
    ShowWindow(ed.hWnd, SW_HIDE);
    SendMessageA(ed.hWnd, WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(CountHeard(UM_EDITENTERED), 0);
}

TEST(FlatEdit, EachEditSeesTheEnterKeyForItself) {
    Edit a(0, 83), b(0, 84);
    a.ctl.SetNotify(true);
    b.ctl.SetNotify(true);
    SetKeys({VK_RETURN});
    SendMessageA(a.hWnd, WM_GETDLGCODE, 0, 0);
    SendMessageA(b.hWnd, WM_GETDLGCODE, 0, 0);
    SendMessageA(a.hWnd, WM_GETDLGCODE, 0, 0);  // still down: no news to a
    SetKeys({});
    SendMessageA(a.hWnd, WM_GETDLGCODE, 0, 0);
    std::vector<LPARAM> ids;
    for (const HostMsg& h : Heard())
        if (h.uMsg == UM_EDITENTERED) ids.push_back(h.lParam);
    EXPECT_EQ(ids, (std::vector<LPARAM>{83, 84}));
}

// ---- spin painter ----

TEST(FlatSpin, DraggedFromTheUpperHalfKeepsItPressed) {
    HWND hSpin = CreateWindowExA(0, UPDOWN_CLASSA, "", WS_CHILD | WS_VISIBLE, 200, 10, 16, 22, Host(),
                                 reinterpret_cast<HMENU>(91), GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(hSpin, nullptr);
    CPaintedCtrl spin;
    spin.Attach(hSpin);
    SendMessageA(hSpin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 5));
    SendMessageA(hSpin, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(8, 16));
    EXPECT_TRUE(spin.UpPressed());
    EXPECT_FALSE(spin.DownPressed());
    // Painted: the up arrow one pixel right and lower. w 16, h 22: L 1, m 11, the up arrow's
    // widest row at m - 3 = 8 from L + 3 to L + 9.
    {
        Canvas cv(16, 22);
        SendMessageA(hSpin, WM_PAINT, reinterpret_cast<WPARAM>(cv.Dc()), 0);
        EXPECT_EQ(cv.At(4, 8), RGB(255, 255, 255));
        EXPECT_EQ(cv.At(11, 9), RGB(0, 0, 0));
        EXPECT_EQ(cv.At(4, 14), RGB(0, 0, 0)) << "the down arrow stays in place";
        EXPECT_EQ(cv.At(0, 0), RGB(0x80, 0x80, 0x80));
        EXPECT_EQ(cv.At(14, 5), RGB(0xD4, 0xD0, 0xC8));
        EXPECT_EQ(cv.At(5, 20), RGB(255, 255, 255)) << "the white line over the outline";
        EXPECT_EQ(cv.At(5, 19), RGB(0xD4, 0xD0, 0xC8));
    }
    SendMessageA(hSpin, WM_LBUTTONUP, 0, MAKELPARAM(8, 16));
    EXPECT_FALSE(spin.UpPressed());
    ReleaseCapture();

    // Pressed on the lower half and dragged up: the lower half stays pressed.
    SendMessageA(hSpin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 15));
    SendMessageA(hSpin, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(8, 3));
    EXPECT_FALSE(spin.UpPressed());
    EXPECT_TRUE(spin.DownPressed());
    SendMessageA(hSpin, WM_LBUTTONUP, 0, MAKELPARAM(8, 3));
    ReleaseCapture();
    kdtest::PumpPending();
    DestroyWindow(hSpin);
}

TEST(FlatSpin, SeparatorLinesByHeight) {
    struct Case {
        int h;
        int nPairs;
    };
    const COLORREF kLine = RGB(0xBE, 0xBE, 0xBE);
    for (const Case& k : {Case{17, 0}, Case{18, 1}, Case{19, 1}, Case{20, 2}, Case{24, 2}}) {
        SCOPED_TRACE(k.h);
        const int w = 20, L = w - 15;
        const int B = ((k.h - 2) & ~1) + 1, m = 2 + (B - 2) / 2;
        Canvas cv(w, k.h);
        RECT rc = {0, 0, w, k.h};
        DrawSpinButtons(cv.Dc(), &rc, FALSE, FALSE, FALSE);
        EXPECT_EQ(cv.At(L + 2, m - 1) == kLine, k.nPairs >= 1);
        EXPECT_EQ(cv.At(L + 2, m + 1) == kLine, k.nPairs >= 1);
        EXPECT_EQ(cv.At(L + 2, m - 2) == kLine, k.nPairs >= 2);
        EXPECT_EQ(cv.At(L + 2, m + 2) == kLine, k.nPairs >= 2);
        EXPECT_EQ(cv.At(L + 1, 2), kLine) << "the outline";
        // The arrows' widest rows move out with the pairs.
        int nOff = k.nPairs + 1;
        EXPECT_EQ(cv.At(L + 3, m - nOff), RGB(0, 0, 0));
        EXPECT_EQ(cv.At(L + 9, m + nOff), RGB(0, 0, 0));
        EXPECT_EQ(cv.At(L + 6, m - nOff - 3), RGB(0, 0, 0)) << "the up arrow's point";
        EXPECT_EQ(cv.At(L + 5, m - nOff - 3), RGB(255, 255, 255));
    }
    Canvas grey(20, 20);
    RECT rc = {0, 0, 20, 20};
    DrawSpinButtons(grey.Dc(), &rc, FALSE, FALSE, TRUE);
    EXPECT_EQ(grey.At(8, 3), RGB(0xE6, 0xE6, 0xE6));
    EXPECT_EQ(grey.At(5 + 3, 10 - 3), RGB(0xB4, 0xB4, 0xB4));
}

} // namespace
