// The drawn date field: its entry-box painters read back pixel by pixel, its value and text,
// the fixed-mask typing of its real editor window and its real month calendar pop-up, all
// driven by messages in a real host window.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <string.h>

#include <string>

#include "DrawTestHost.h"
#include "toolkit/DrawDateEdit.h"
#include "toolkit/GdiCache.h"

using drawtest::DrawCanvas;
using drawtest::DrawTestHost;

namespace {

// One expected pixel. A COLORREF literal is 0x00BBGGRR, so 0xC8D0D4 means red D4, green D0 and
// blue C8, the reverse of the usual web order.
struct Spot {
    int x, y;
    COLORREF want;
    const char* what;
};

// Differs from every colour the two painter tests expect, so a pixel that still has it was not
// drawn on.
const COLORREF kBack = RGB(10, 20, 30);

// The four edge lines over a 40 x 20 box, each ending one short of its last point; later lines
// cover earlier ones where they cross.
TEST(DrawDateEdit, SunkenEdgeLines) {
    DrawCanvas cv(40, 20, kBack);
    // The DC pen is selected with a colour of the test's own, so that the last check can tell
    // whether the painter put the colour back after changing it for its lines.
    SelectObject(cv.Dc(), GetStockObject(DC_PEN));
    SetDCPenColor(cv.Dc(), RGB(1, 2, 3));
    RECT rc = {0, 0, 40, 20};
    DrawSunkenEdge(cv.Dc(), &rc);
    // With r = 40 and b = 20 the dark lines end at 38 and 18 (r - 2 and b - 2), and the last
    // column and row belong to the light lines. Most spots sit at line ends and crossings, where a
    // change of drawing order or of an end point by one pixel shows first.
    const Spot spots[] = {
        {0, 18, 0x808080, "outer dark left, from b - 2"},
        {0, 0, 0x808080, "outer dark corner"},
        {38, 0, 0x808080, "outer dark top up to r - 2"},
        {39, 0, 0xFFFFFF, "outer light right reaches t"},
        {1, 17, 0x404040, "inner dark left"},
        {20, 1, 0x404040, "inner dark top"},
        {38, 1, 0xC8D0D4, "inner light right covers the inner dark top's end"},
        {1, 18, 0xC8D0D4, "inner light bottom"},
        {0, 19, 0xFFFFFF, "outer light bottom"},
        {39, 19, 0xFFFFFF, "outer light corner"},
        {1, 19, 0xFFFFFF, "outer light bottom row"},
        {20, 10, kBack, "inside untouched"},
    };
    for (const Spot& s : spots) EXPECT_EQ(cv.At(s.x, s.y), s.want) << s.what << " (" << s.x << ", " << s.y << ")";
    EXPECT_EQ(GetDCPenColor(cv.Dc()), RGB(1, 2, 3)) << "pen colour restored";
}

// One button state with the three colours that depend on it. The frame and shade colours are the
// same in all states and stand directly in the spot list.
struct DropCase {
    BOOL bPressed, bDisabled;
    int dx;  // the pressed button sits one pixel towards the bottom right
    COLORREF face, well, arrow;
};

// A 60 x 20 area: button (44, 3, 57, 17), middle row y 10, arrow centre x 50.
TEST(DrawDateEdit, DropButtonPixels) {
    // Pressing only moves the button and keeps the colours; disabling keeps the position and greys
    // face, well and arrow.
    const DropCase cases[] = {
        {FALSE, FALSE, 0, 0xFFFFFF, 0xBEBEBE, 0x000000},
        {TRUE, FALSE, 1, 0xFFFFFF, 0xBEBEBE, 0x000000},
        {FALSE, TRUE, 0, 0xE6E6E6, 0xDADADA, 0xB4B4B4},
    };
    for (const DropCase& c : cases) {
        // A fresh canvas for each state, so that no pixel of the state before can satisfy a check.
        DrawCanvas cv(62, 22, kBack);
        HDC hdc = cv.Dc();
        // A pen made here has a handle the painter cannot come by itself, so finding it selected
        // afterwards shows that the painter restored the caller's pen.
        HPEN hpen = CreatePen(PS_SOLID, 1, RGB(9, 9, 9));
        HGDIOBJ hOld = SelectObject(hdc, hpen);
        SetDCPenColor(hdc, RGB(1, 2, 3));
        SetDCBrushColor(hdc, RGB(4, 5, 6));
        RECT rcArea = {0, 0, 60, 20};
        DrawDropButton(hdc, &rcArea, c.bPressed, c.bDisabled);
        // The shift applies to both axes: the arrow tip at (50, 11) is expected at (51, 12) when
        // pressed.
        const int d = c.dx;
        // The arrow loses one pixel on each side per row around x 50: 47 to 53 at y 8, from 48 at
        // y 9, 49 to 51 at y 10 and only 50 at y 11. It must be drawn after the middle line and
        // the well, since its last two rows lie over them.
        const Spot spots[] = {
            {45 + d, 5 + d, c.face, "face"},
            {43 + d, 8 + d, kBack, "left of the button"},
            {57 + d, 8 + d, kBack, "right of the button"},
            {50 + d, 3 + d, 0xC8C8C8, "frame top"},
            {56 + d, 8 + d, 0xC8C8C8, "frame right"},
            {44 + d, 8 + d, 0xC8C8C8, "frame left"},
            {44 + d, 3 + d, 0xD9D9D9, "top-left pixel"},
            {56 + d, 3 + d, 0xD9D9D9, "top-right pixel"},
            {44 + d, 16 + d, 0xD9D9D9, "shade starts on the frame's bottom-left"},
            {50 + d, 15 + d, 0xD9D9D9, "shade row b - 2"},
            {46 + d, 10 + d, 0xD9D9D9, "middle line start"},
            {54 + d, 10 + d, 0xD9D9D9, "middle line end"},
            {55 + d, 10 + d, c.face, "middle line stops at r - 2"},
            {46 + d, 12 + d, c.well, "well"},
            {54 + d, 14 + d, c.well, "well bottom-right"},
            {47 + d, 8 + d, c.arrow, "arrow row y - 2 left"},
            {53 + d, 8 + d, c.arrow, "arrow row y - 2 right"},
            {46 + d, 8 + d, c.face, "beside the arrow"},
            {48 + d, 9 + d, c.arrow, "arrow row y - 1"},
            {47 + d, 9 + d, c.face, "outside row y - 1"},
            {49 + d, 10 + d, c.arrow, "arrow row y"},
            {51 + d, 10 + d, c.arrow, "arrow row y right"},
            {50 + d, 11 + d, c.arrow, "arrow tip"},
            {49 + d, 11 + d, c.well, "beside the tip"},
        };
        for (const Spot& s : spots)
            EXPECT_EQ(cv.At(s.x, s.y), s.want) << s.what << " pressed " << c.bPressed << " disabled " << c.bDisabled;
        EXPECT_EQ(GetCurrentObject(hdc, OBJ_PEN), static_cast<HGDIOBJ>(hpen)) << "selected pen restored";
        EXPECT_EQ(GetDCPenColor(hdc), RGB(1, 2, 3));
        EXPECT_EQ(GetDCBrushColor(hdc), RGB(4, 5, 6));
        // The old pen goes back in first, because a pen must not be deleted while it is selected
        // into a DC.
        SelectObject(hdc, hOld);
        DeleteObject(hpen);
    }
}

// ---- The field ----------------------------------------------------------------------------

const int kId = 701;
// The field's rectangle in the host: (10, 10) to (130, 32); the drop button starts at x 114.
const int kLeft = 10, kTop = 10, kWidth = 120, kHeight = 22;

// Stores the numbers unchecked, so tests can build impossible dates such as month 14, day 40. The
// time and the weekday stay zero.
SYSTEMTIME Date(int nYear, int nMonth, int nDay) {
    SYSTEMTIME st = {};
    st.wYear = static_cast<WORD>(nYear);
    st.wMonth = static_cast<WORD>(nMonth);
    st.wDay = static_cast<WORD>(nDay);
    return st;
}

// The buffer starts zeroed, so a window that gives no text yields an empty string.
std::string Text(HWND hwnd) {
    char sz[64] = {};
    GetWindowTextA(hwnd, sz, sizeof sz);
    return sz;
}

// Compares dates by their numeric fields alone, year first, so that it does not depend on the
// field's own month-first text. Time and weekday are ignored, and year 0 prints as 0000.
std::string YMD(const SYSTEMTIME& st) {
    char sz[32];
    snprintf(sz, sizeof sz, "%04d-%02d-%02d", st.wYear, st.wMonth, st.wDay);
    return sz;
}

// Gives each test a new host window whose panel holds one date field as entry 0, set to
// 2023-01-15. Input goes to the host as messages, and results are read from the field's members
// and from its real child and pop-up windows.
class DateField : public ::testing::Test {
protected:
    // Registers the month calendar's window class before a test can open one. The derived calendar
    // suite inherits this and runs it again, which is harmless because such calls add up.
    static void SetUpTestSuite() {
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_DATE_CLASSES};
        InitCommonControlsEx(&icc);
    }
    void SetUp() override {
        SYSTEMTIME st = Date(2023, 1, 15);
        // The return value is the index of the new entry, 0 for the first. The fatal assertion
        // keeps a test from running on a field that was not added.
        ASSERT_EQ(host.Panel().AddDateEdit(&field, host.Wnd(), kId, &st, kLeft, kTop, kWidth, kHeight,
                                           kDateEditFlags, kDateEditFace, kDateEditText, kDateEditFace),
                  0);
    }

    // Runs the thread's messages until cond holds; false after 5 s.
    template <typename F> bool PumpUntil(F cond) {
        // The unsigned difference from this start stays right even if the tick count wraps to zero
        // during the wait.
        const DWORD t0 = GetTickCount();
        for (;;) {
            host.Pump();
            // Tested after the pump and before the time limit, so a condition met by the last
            // messages still counts.
            if (cond()) return true;
            if (GetTickCount() - t0 > 5000) return false;
            // Sleeps until new input arrives, but for 20 ms at most, so the loop neither spins nor
            // stalls on a condition that becomes true without a message.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
    }

    // Sends to the host in client coordinates, so the real cursor does not matter and the host has
    // handled the message when this returns. What the handler posts still needs a pump.
    void Mouse(UINT uMsg, int x, int y, WPARAM keys) { SendMessageA(host.Wnd(), uMsg, keys, MAKELPARAM(x, y)); }

    // A press on the text, as the mouse gives it: the editor opens there and takes the focus.
    HWND OpenEditor() {
        // The point is (50, 20) in the host: inside the field and well left of the drop button at
        // x 114.
        Mouse(WM_LBUTTONDOWN, kLeft + 40, kTop + 10, MK_LBUTTON);
        HWND hEditor = field.m_hEditor;
        if (!hEditor) return nullptr;
        host.Pump();
        // The button comes up over the editor, which holds the capture.
        PostMessageA(hEditor, WM_LBUTTONUP, 0, MAKELPARAM(20, 2));
        // The focus may arrive only through queued messages, so this waits for it. Tests that type
        // or commit depend on the editor really having the focus, since losing it is what ends the
        // edit.
        if (!PumpUntil([&] { return GetFocus() == hEditor; })) return nullptr;
        host.Pump();
        return hEditor;
    }

    // Ends an edit as a user does by going elsewhere: the editor loses the focus, and the field
    // takes its text and closes it. The pump runs whatever was posted on the way, so callers can
    // check the field at once.
    void Commit() {
        ::SetFocus(host.Wnd());
        host.Pump();
    }

    // Declared before the field and therefore destroyed after it: the field can close its editor
    // or calendar while the host object still exists.
    DrawTestHost host{300, 200};
    CDrawDateEdit field;
};

// A selection from s up to but not including e; equal values are a bare caret. In mm/dd/yyyy text
// the month is 0 to 2, the day 3 to 5 and the year 6 to 10.
struct SelOf {
    int s, e;
};

SelOf GetSel(HWND hwnd) {
    DWORD s = 0, e = 0;
    SendMessageA(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    return {static_cast<int>(s), static_cast<int>(e)};
}

TEST_F(DateField, AddedAsKindEightWithItsTextAndFocusSink) {
    EXPECT_EQ(host.Panel().m_hHost, host.Wnd()) << "the first add fixes the host";
    EXPECT_NE(host.Panel().m_hFocusSink, nullptr);
    EXPECT_EQ(host.Panel().m_pEntries[0].nKind, DCK_DATE);
    EXPECT_EQ(host.Panel().m_pEntries[0].nId, kId);
    EXPECT_EQ(field.m_nKind, DCK_DATE);
    EXPECT_STREQ(field.m_szText, "01/15/2023");
    // The same offset that FontFaceSetsTheTextOffset expects for a face without a special case.
    EXPECT_EQ(field.m_nTextDx, 3);
    EXPECT_EQ(field.m_nTextDy, 0);
    // Handles can be compared here because the system cursors are shared and loading one again
    // gives the same handle.
    EXPECT_EQ(field.m_hCursor, LoadCursor(nullptr, IDC_IBEAM));
    EXPECT_NE(field.m_hBrush, nullptr);
    EXPECT_EQ(host.Panel().AddDateEdit(nullptr, host.Wnd(), 2, nullptr, 0, 0, 10, 10, 0, 0, 0, 0), -1);
    EXPECT_EQ(host.Panel().m_nCount, 1) << "a null item adds nothing";
}

TEST_F(DateField, SetDateNormalisesTheCallersRecord) {
    // Values are limited, not carried into the next unit: month 14 becomes 12, then day 40 becomes
    // the 31 days of December. The month has to be settled first, because it decides the last day.
    SYSTEMTIME st = Date(2023, 14, 40);
    st.wHour = 17;
    field.SetDate(&st);
    EXPECT_STREQ(field.m_szText, "12/31/2023");
    EXPECT_EQ(YMD(st), "2023-12-31") << "the caller's structure changes too";
    EXPECT_EQ(st.wHour, 17);
    SYSTEMTIME got = {};
    field.GetDate(&got);
    EXPECT_EQ(YMD(got), "2023-12-31");
    // No result to check: a null output pointer simply has to be accepted.
    field.GetDate(nullptr);

    SYSTEMTIME now = {};
    // The clock is read here and again by SetDate, so the day, which could change in between at
    // midnight, is not compared.
    GetLocalTime(&now);
    field.SetDate(nullptr);
    field.GetDate(&got);
    EXPECT_EQ(got.wYear, now.wYear) << "null takes the local date";
    EXPECT_EQ(got.wMonth, now.wMonth);
}

TEST(DrawDateEditCalendar, DaysAndNormalising) {
    // Covers the leap year rule: 1900 divides by 100 but not by 400 and has 28 February days,
    // while 2000 and year 0 have 29. Year 0 must come through unchanged, so the work cannot be
    // left to SystemTimeToFileTime, which rejects years before 1601.
    struct Case {
        int y, m, d;
        const char* want;
    } const cases[] = {
        {2023, 2, 31, "2023-02-28"}, {2024, 2, 29, "2024-02-29"}, {1900, 2, 29, "1900-02-28"},
        {2000, 2, 29, "2000-02-29"}, {2023, 13, 5, "2023-12-05"}, {2023, 0, 5, "2023-01-05"},
        {2023, 5, 0, "2023-05-01"},  {2023, 4, 31, "2023-04-30"}, {0, 2, 29, "0000-02-29"},
    };
    for (const Case& c : cases) {
        SYSTEMTIME st = Date(c.y, c.m, c.d);
        NormaliseDate(&st);
        EXPECT_EQ(YMD(st), c.want);
    }
}

TEST_F(DateField, PaintsEdgeTextAndButton) {
    // The field paints at its host position, so every coordinate below starts from kLeft and kTop,
    // not from 0.
    DrawCanvas cv(160, 50, RGB(1, 2, 3));
    field.Paint(cv.Dc());
    EXPECT_EQ(cv.At(kLeft, kTop), 0x808080u) << "sunken edge";
    EXPECT_EQ(cv.At(kLeft + 1, kTop + 1), 0x404040u);
    EXPECT_EQ(cv.At(kLeft + 5, kTop + 10), 0xFFFFFFu) << "white face";
    // Follows from the button geometry above: the tip is 10 left of the right edge and one below
    // the middle row, here 22 / 2 + 1 = 12.
    EXPECT_EQ(cv.At(kLeft + kWidth - 10, kTop + 12), 0x000000u) << "the drop button's arrow tip";
    EXPECT_EQ(cv.At(kLeft + kWidth, kTop), RGB(1, 2, 3)) << "nothing outside the item";
    // The text is right-aligned before the button: ink near its right end, none at the left.
    const int nRight = kLeft + kWidth - 21 - 3;
    // Glyph shapes depend on the installed fonts, so only ink or no ink is tested: fewer than all
    // 180 pixels of the right box are white, while all 255 of the left box must be.
    EXPECT_LT(cv.Count(0xFFFFFF, nRight - 12, kTop + 3, nRight, kTop + 18), 12 * 15) << "ink by the button";
    EXPECT_EQ(cv.Count(0xFFFFFF, kLeft + 3, kTop + 3, kLeft + 20, kTop + 18), 17 * 15) << "no ink at the left";

    field.Enable(FALSE);
    // Wipes the enabled picture, so the greyed pixels can only come from the second paint.
    cv.Fill(RGB(1, 2, 3));
    field.Paint(cv.Dc());
    EXPECT_EQ(cv.At(kLeft + 5, kTop + 10), 0xE6E6E6u) << "disabled face";
    EXPECT_EQ(cv.At(kLeft + kWidth - 10, kTop + 12), 0xB4B4B4u) << "disabled arrow";
    Mouse(WM_LBUTTONDOWN, kLeft + 40, kTop + 10, MK_LBUTTON);
    EXPECT_EQ(field.m_hEditor, nullptr) << "a disabled field opens nothing";
}

TEST_F(DateField, FontFaceSetsTheTextOffset) {
    // Face names are matched with their case: "Verdana" gives 1, but "verdana" falls through to
    // the default of 3.
    struct Case {
        const char* face;
        int dx;
    } const cases[] = {
        {"MS Sans Serif", 0}, {"Microsoft Sans Serif", 0}, {"Verdana", 1}, {"MS Reference Sans Serif", 1},
        {"Georgia", 2},       {"verdana", 3},              {"Courier New", 3},
    };
    for (const Case& c : cases) {
        field.SetFontFace(c.face, 14, FW_NORMAL);
        EXPECT_EQ(field.m_nTextDx, c.dx) << c.face;
    }
}

TEST_F(DateField, PressOnTheTextOpensTheEditor) {
    HWND hEditor = OpenEditor();
    ASSERT_NE(hEditor, nullptr);
    char szClass[16] = {};
    GetClassNameA(hEditor, szClass, sizeof szClass);
    EXPECT_STREQ(szClass, "Edit");
    EXPECT_EQ(GetParent(hEditor), host.Wnd());
    EXPECT_EQ(GetDlgCtrlID(hEditor), kId);
    EXPECT_EQ(Text(hEditor), "01/15/2023");
    // Ten characters is the full length of mm/dd/yyyy, two slashes included.
    EXPECT_EQ(SendMessageA(hEditor, EM_GETLIMITTEXT, 0, 0), 10);
    RECT rc = {};
    GetWindowRect(hEditor, &rc);
    // The window rectangle comes in screen coordinates; a count of 2 converts both of its corners
    // to the host's.
    MapWindowPoints(nullptr, host.Wnd(), reinterpret_cast<POINT*>(&rc), 2);
    EXPECT_EQ(rc.left, kLeft + 3);
    EXPECT_EQ(rc.top, kTop + 3);
    // 120 - 23 = 97 pixels from x 13 put the editor's right end at 110, short of the drop button
    // at 114.
    EXPECT_EQ(rc.right - rc.left, kWidth - 23);
    EXPECT_EQ(rc.bottom - rc.top, kHeight - 5);
    EXPECT_EQ(host.Panel().m_nFocusId, kId) << "the editor's EN_SETFOCUS moved the panel focus";
    HDC hdc = GetDC(hEditor);
    // Asks the host the question an edit control asks its parent before painting. The answer has
    // to be the brush, and the text and background colours must already be set in the DC passed
    // along.
    EXPECT_EQ(SendMessageA(host.Wnd(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(hdc),
                           reinterpret_cast<LPARAM>(hEditor)),
              reinterpret_cast<LRESULT>(field.m_hBrush))
        << "the reflected colour message answers the face brush";
    EXPECT_EQ(GetTextColor(hdc), kDateEditText);
    EXPECT_EQ(GetBkColor(hdc), kDateEditFace);
    ReleaseDC(hEditor, hdc);

    Mouse(WM_LBUTTONDOWN, kLeft + 20, kTop + 10, MK_LBUTTON);
    EXPECT_EQ(field.m_hEditor, hEditor) << "a second press keeps the one editor";

    Commit();
    EXPECT_EQ(field.m_hEditor, nullptr);
    EXPECT_FALSE(IsWindow(hEditor)) << "losing the focus closes the editor";
}

TEST_F(DateField, RightButtonOpensTheEditorOnTheTextOnly) {
    // x is 122 here, over the drop button; the second press below is at x 50, over the text.
    Mouse(WM_RBUTTONDOWN, kLeft + kWidth - 8, kTop + 10, MK_RBUTTON);
    host.Pump();
    EXPECT_EQ(field.m_hCalendar, nullptr) << "right button on the drop button does nothing";
    EXPECT_EQ(field.m_hEditor, nullptr);
    Mouse(WM_RBUTTONDOWN, kLeft + 40, kTop + 10, MK_RBUTTON);
    ASSERT_NE(field.m_hEditor, nullptr) << "right button on the text opens the editor";
    EXPECT_TRUE(IsWindowVisible(field.m_hEditor));
    EXPECT_EQ(Text(field.m_hEditor), "01/15/2023");
}

// One editor message on a text and selection: the text and selection it leaves.
struct MaskCase {
    const char* text;
    // The selection set before the message; equal values place a caret.
    int s, e;
    UINT uMsg;
    // The character for WM_CHAR, the virtual key for WM_KEYDOWN.
    WPARAM w;
    const char* want;
    int ws, we;  // -1: the selection is not checked
    const char* what;
};

TEST_F(DateField, FixedMaskTyping) {
    // The text keeps its ten characters and both slashes: digits are overwritten and deleting
    // writes zeros. After a digit the next digit is selected, so typing goes on over it. A first
    // digit too high for its place is cut to the highest allowed, 1 for a month and 3 for a day,
    // but over a selected month 5 means 05. Up and Down select the whole part and stop at its
    // limits without wrapping. Day 31 is accepted in April, as the month's length only counts on
    // commit.
    const MaskCase cases[] = {
        {"01/15/2023", 0, 0, WM_CHAR, '5', "11/15/2023", 1, 2, "5 at the first month position gives 1"},
        {"01/15/2023", 0, 2, WM_CHAR, '5', "05/15/2023", 3, 4, "5 over the month gives 05 and moves on"},
        {"01/15/2023", 0, 2, WM_CHAR, '1', "11/15/2023", 1, 2, "1 over the month starts it"},
        {"01/15/2023", 3, 3, WM_CHAR, '7', "01/35/2023", 4, 5, "7 at the first day position gives 3"},
        {"01/15/2023", 1, 1, WM_CHAR, '2', "02/15/2023", 3, 4, "the second month digit skips the slash"},
        {"01/15/2023", 2, 2, WM_CHAR, '4', "01/15/2023", 3, 4, "on a slash the digit is dropped"},
        {"01/15/2023", 9, 9, WM_CHAR, '8', "01/15/2028", 9, 10, "the last digit stays selected"},
        {"01/15/2023", 10, 10, WM_CHAR, '8', "01/15/2023", 10, 10, "past the end nothing happens"},
        {"01/15/2023", 3, 4, WM_CHAR, 'x', "01/15/2023", 3, 4, "letters are swallowed"},
        {"01/15/2023", 4, 5, WM_CHAR, '\b', "01/05/2023", 3, 4, "Backspace zeroes the digit before"},
        {"01/15/2023", 3, 4, WM_CHAR, '\b', "00/15/2023", 1, 2, "Backspace over the slash"},
        {"01/15/2023", 0, 1, WM_CHAR, '\b', "01/15/2023", 0, 1, "Backspace at the start"},
        {"01/15/2023", 6, 10, WM_CHAR, '\b', "01/15/0000", 6, 7, "Backspace over the year"},
        {"01/15/2023", 4, 4, WM_CHAR, '\b', "01/15/2023", 4, 5, "Backspace at a caret"},
        {"12/15/2023", 0, 1, WM_KEYDOWN, VK_UP, "12/15/2023", 0, 2, "Up on month 12"},
        {"04/15/2023", 1, 1, WM_KEYDOWN, VK_UP, "05/15/2023", 0, 2, "Up on the month"},
        {"04/01/2023", 4, 4, WM_KEYDOWN, VK_DOWN, "04/01/2023", 3, 5, "Down on day 01"},
        {"04/31/2023", 3, 4, WM_KEYDOWN, VK_UP, "04/31/2023", 3, 5, "Up on day 31 whatever the month"},
        {"02/27/2023", 3, 4, WM_KEYDOWN, VK_UP, "02/28/2023", 3, 5, "Up on the day"},
        {"04/15/9999", 7, 7, WM_KEYDOWN, VK_UP, "04/15/9999", 6, 10, "Up on year 9999"},
        {"04/15/2023", 9, 10, WM_KEYDOWN, VK_DOWN, "04/15/2022", 6, 10, "Down on the year"},
        {"04/15/2023", 9, 10, WM_KEYDOWN, VK_RIGHT, "04/15/2023", 9, 10, "Right on the last year digit"},
        {"04/15/2023", 0, 1, WM_KEYDOWN, VK_LEFT, "04/15/2023", 0, 1, "Left on the first month digit"},
        {"04/15/2023", 1, 2, WM_KEYDOWN, VK_RIGHT, "04/15/2023", 3, 4, "Right over a slash"},
        {"04/15/2023", 3, 4, WM_KEYDOWN, VK_LEFT, "04/15/2023", 1, 2, "Left over a slash"},
        {"04/15/2023", 3, 5, WM_KEYDOWN, VK_DELETE, "04/00/2023", 3, 4, "Delete zeroes the selection"},
        {"04/15/2023", 1, 4, WM_KEYDOWN, VK_DELETE, "00/05/2023", 1, 2, "Delete keeps the slashes"},
        {"04/15/2023", 6, 8, WM_CLEAR, 0, "04/15/0023", -1, -1, "the menu's Delete zeroes the selection"},
    };
    HWND hEditor = OpenEditor();
    ASSERT_NE(hEditor, nullptr);
    for (const MaskCase& c : cases) {
        // Text and selection are set anew for each row, so rows do not depend on each other.
        // Setting the text this way does not pass through the typing rules.
        SetWindowTextA(hEditor, c.text);
        SendMessageA(hEditor, EM_SETSEL, c.s, c.e);
        // Sent directly, so a key message is not translated and brings no WM_CHAR of its own. The
        // 1 is the repeat count.
        SendMessageA(hEditor, c.uMsg, c.w, 1);
        EXPECT_EQ(Text(hEditor), c.want) << c.what;
        if (c.ws >= 0) {
            SelOf sel = GetSel(hEditor);
            EXPECT_EQ(sel.s, c.ws) << c.what;
            EXPECT_EQ(sel.e, c.we) << c.what;
        }
    }
    EXPECT_EQ(field.m_hEditor, hEditor) << "none of it closed the editor";
}

TEST_F(DateField, CutCopiesTheWholeTextAndRemovesNothing) {
    HWND hEditor = OpenEditor();
    ASSERT_NE(hEditor, nullptr);
    SendMessageA(hEditor, EM_SETSEL, 3, 5);
    // This goes through the session's real clipboard and replaces what it held.
    SendMessageA(hEditor, WM_CUT, 0, 0);
    EXPECT_EQ(Text(hEditor), "01/15/2023");
    ASSERT_TRUE(OpenClipboard(host.Wnd()));
    HANDLE hData = GetClipboardData(CF_TEXT);
    std::string clip;
    if (hData) {
        // The memory belongs to the clipboard, so it is copied before the clipboard is closed and
        // is not freed here. Without data the string stays empty and the comparison fails.
        clip = static_cast<const char*>(GlobalLock(hData));
        GlobalUnlock(hData);
    }
    CloseClipboard();
    EXPECT_EQ(clip, "01/15/2023");
}

// Text put in the editor (as a paste would), then the focus moves away.
TEST_F(DateField, CommitNormalises) {
    // All rows run on one field in this order. The last one depends on it: "1/5/2023" has 8
    // characters instead of 10 and is ignored, so the 05/01/2023 of the row before remains.
    struct Case {
        const char* typed;
        const char* want;
    } const cases[] = {
        {"02/31/2023", "02/28/2023"}, {"02/29/2024", "02/29/2024"}, {"02/29/1900", "02/28/1900"},
        {"02/29/2000", "02/29/2000"}, {"13/05/2023", "12/05/2023"}, {"00/05/2023", "01/05/2023"},
        {"05/00/2023", "05/01/2023"}, {"1/5/2023", "05/01/2023"},  // too short: unchanged
    };
    for (const Case& c : cases) {
        // Each commit destroys the editor, so every row needs a new one.
        HWND hEditor = OpenEditor();
        ASSERT_NE(hEditor, nullptr) << c.typed;
        SetWindowTextA(hEditor, c.typed);
        Commit();
        EXPECT_EQ(field.m_hEditor, nullptr);
        EXPECT_STREQ(field.m_szText, c.want) << c.typed;
    }
}

TEST_F(DateField, UpOnDay31ThenCommitNormalisesAndYear0000Stays) {
    HWND hEditor = OpenEditor();
    ASSERT_NE(hEditor, nullptr);
    SetWindowTextA(hEditor, "04/31/2023");
    SendMessageA(hEditor, EM_SETSEL, 3, 5);
    SendMessageA(hEditor, WM_KEYDOWN, VK_UP, 1);
    // The editor allows day 31 in April; only the commit below brings it down to 30.
    EXPECT_EQ(Text(hEditor), "04/31/2023");
    Commit();
    EXPECT_STREQ(field.m_szText, "04/30/2023");

    hEditor = OpenEditor();
    ASSERT_NE(hEditor, nullptr);
    SendMessageA(hEditor, EM_SETSEL, 6, 7);
    // One selected digit is enough to start: each zero moves the selection on, from position 6 to
    // 9, and the whole year is overwritten.
    for (char ch : std::string("0000")) SendMessageA(hEditor, WM_CHAR, ch, 1);
    EXPECT_EQ(Text(hEditor), "04/30/0000");
    Commit();
    SYSTEMTIME st = {};
    field.GetDate(&st);
    EXPECT_EQ(st.wYear, 0) << "a year typed as 0000 stays 0";
    EXPECT_STREQ(field.m_szText, "04/30/0000");
}

TEST_F(DateField, TabIntoTheFieldSelectsAllAndTabOutCommits) {
    CDrawCtrl other;
    other.Init(DCK_LABEL, host.Wnd(), 702, "x", 150, 10, 40, 22, DCF_VISIBLE | DCF_TABSTOP, 0xFFFFFF, 0, 0xFFFFFF);
    ASSERT_EQ(host.Panel().AddItem(&other), 1);
    // The first tab message goes to the label, the second wraps round to the date field.
    SendMessageA(host.Wnd(), UM_DRAWTABFOCUS, 0, 0);
    host.Pump();
    EXPECT_EQ(host.Panel().m_nFocusId, 702);
    SendMessageA(host.Wnd(), UM_DRAWTABFOCUS, 0, 0);
    // Both the focus and the selection are awaited, since the window may exist before either is in
    // place.
    ASSERT_TRUE(PumpUntil([&] {
        if (!field.m_hEditor || GetFocus() != field.m_hEditor) return false;
        SelOf sel = GetSel(field.m_hEditor);
        return sel.s == 0 && sel.e == 10;
    })) << "Tab wraps to the field, whose editor opens with the whole text selected";
    EXPECT_EQ(host.Panel().m_nFocusId, kId);

    HWND hEditor = field.m_hEditor;
    // With everything selected, 0 replaces the first month digit and 3 the second. The rest of the
    // date stays, where a plain edit control would have replaced the whole text.
    SendMessageA(hEditor, WM_CHAR, '0', 1);
    SendMessageA(hEditor, WM_CHAR, '3', 1);
    EXPECT_EQ(Text(hEditor), "03/15/2023");
    // Drops the tab messages sent above, so the one found below can only come from the editor.
    host.ClearMessages();
    SendMessageA(hEditor, WM_KEYDOWN, VK_TAB, 1);
    drawtest::HostMsg m = {};
    ASSERT_TRUE(PumpUntil([&] { return host.Last(UM_DRAWTABFOCUS, &m); }));
    // The editor hands a plain Tab on as the same message the test sent itself, with both
    // parameters zero.
    EXPECT_EQ(m.wParam, 0u);
    EXPECT_EQ(m.lParam, 0);
    ASSERT_TRUE(PumpUntil([&] { return !field.m_hEditor; })) << "the editor closes as the focus leaves";
    EXPECT_FALSE(IsWindow(hEditor));
    EXPECT_EQ(host.Panel().m_nFocusId, 702);
    EXPECT_STREQ(field.m_szText, "03/15/2023") << "what was typed is committed";
}

// The calendar pop-up, opened by a press on the drop button.
class DateCalendar : public DateField {
protected:
    // Presses at x 122, over the drop button, and returns null if no calendar came up. With a
    // calendar already open the same press closes it.
    HWND OpenCalendar() {
        Mouse(WM_LBUTTONDOWN, kLeft + kWidth - 8, kTop + 10, MK_LBUTTON);
        host.Pump();
        return field.m_hCalendar;
    }
    // An arrow key as the user presses it in the calendar. Wine's calendar has no keyboard
    // handling, so the test moves its selection to where Windows' calendar takes it first.
    void Arrow(HWND hCal, UINT vk, int nYear, int nMonth, int nDay) {
        // The date given is where the selection ends up, not where it starts: from the 15th, a
        // Right is passed as the 16th.
        SYSTEMTIME st = Date(nYear, nMonth, nDay);
        SendMessageA(hCal, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&st));
        SendMessageA(hCal, WM_KEYDOWN, vk, 1);
    }
    // Waits for both the field's handle to be cleared and the window to be gone, as the closing
    // may need messages to finish.
    bool Closed(HWND hCal) {
        return PumpUntil([&] { return !field.m_hCalendar && !IsWindow(hCal); });
    }
    SYSTEMTIME Value() {
        SYSTEMTIME st = {};
        field.GetDate(&st);
        return st;
    }
    // The editor open again with the whole text selected.
    bool EditingAll() {
        return PumpUntil([&] {
            if (!field.m_hEditor) return false;
            SelOf sel = GetSel(field.m_hEditor);
            return sel.s == 0 && sel.e == 10;
        });
    }
};

TEST_F(DateCalendar, OpensBelowTheFieldAndASecondPressCloses) {
    HWND hCal = OpenCalendar();
    ASSERT_NE(hCal, nullptr);
    char szClass[32] = {};
    GetClassNameA(hCal, szClass, sizeof szClass);
    EXPECT_STREQ(szClass, "SysMonthCal32");
    // The calendar is a pop-up owned by the host, not a child, so the host's client area does not
    // clip it.
    EXPECT_EQ(GetWindow(hCal, GW_OWNER), host.Wnd());
    RECT rc = {};
    GetWindowRect(hCal, &rc);
    POINT pt = {kLeft + kWidth, kTop + kHeight};
    // The field's bottom right corner, (130, 32) in the host, is turned into screen coordinates
    // because the pop-up's rectangle is in those.
    ClientToScreen(host.Wnd(), &pt);
    EXPECT_EQ(rc.top, pt.y) << "top at the field's bottom edge";
    EXPECT_EQ(rc.right, pt.x) << "right edges aligned";
    SYSTEMTIME st = {};
    SendMessageA(hCal, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&st));
    EXPECT_EQ(YMD(st), "2023-01-15");
    // The date kept at opening, which Esc goes back to.
    EXPECT_EQ(YMD(field.m_savedDate), "2023-01-15");

    Mouse(WM_LBUTTONDOWN, kLeft + kWidth - 8, kTop + 10, MK_LBUTTON);
    EXPECT_TRUE(Closed(hCal)) << "a second press closes it";
}

TEST_F(DateCalendar, EscAfterArrowsRestoresTheDate) {
    HWND hCal = OpenCalendar();
    ASSERT_NE(hCal, nullptr);
    Arrow(hCal, VK_RIGHT, 2023, 1, 16);
    Arrow(hCal, VK_RIGHT, 2023, 1, 17);
    EXPECT_EQ(YMD(Value()), "2023-01-17") << "the field follows the arrows";
    Arrow(hCal, VK_DOWN, 2023, 1, 24);
    EXPECT_EQ(YMD(Value()), "2023-01-24");
    EXPECT_EQ(field.m_hCalendar, hCal) << "arrows leave it open";
    SendMessageA(hCal, WM_KEYDOWN, VK_ESCAPE, 1);
    // Checked before any pumping: the date has to be back when the key message returns, while the
    // closing may come later.
    EXPECT_EQ(YMD(Value()), "2023-01-15") << "Esc restores the date of the opening";
    EXPECT_TRUE(Closed(hCal));
    EXPECT_TRUE(EditingAll()) << "then the editor opens with the whole text selected";
    EXPECT_EQ(Text(field.m_hEditor), "01/15/2023");
}

TEST_F(DateCalendar, EnterTakesTheSelection) {
    HWND hCal = OpenCalendar();
    ASSERT_NE(hCal, nullptr);
    // The arrow has already changed the field's date, so Enter has to keep it, close the calendar
    // and bring the editor back.
    Arrow(hCal, VK_LEFT, 2023, 1, 14);
    SendMessageA(hCal, WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(YMD(Value()), "2023-01-14");
    EXPECT_TRUE(Closed(hCal));
    EXPECT_TRUE(EditingAll());
}

TEST_F(DateCalendar, ADayChosenComesThroughThePanel) {
    HWND hCal = OpenCalendar();
    ASSERT_NE(hCal, nullptr);
    SYSTEMTIME st = Date(2023, 3, 9);
    // The calendar's own selection is moved as well, so it agrees with the date in the
    // notification below.
    SendMessageA(hCal, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&st));
    // What the calendar sends its owner when a day is clicked.
    NMSELCHANGE nm = {};
    // The control id stays 0, so the window handle and the code are what identifies the calendar
    // to the panel.
    nm.nmhdr.hwndFrom = hCal;
    nm.nmhdr.code = MCN_SELECT;
    nm.stSelStart = st;
    nm.stSelEnd = st;
    SendMessageA(host.Wnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm));
    EXPECT_EQ(YMD(Value()), "2023-03-09");
    EXPECT_STREQ(field.m_szText, "03/09/2023");
    EXPECT_TRUE(Closed(hCal));
    EXPECT_TRUE(EditingAll());
}

TEST_F(DateCalendar, AltDownFromTheEditorCommitsAndOpens) {
    HWND hEditor = OpenEditor();
    ASSERT_NE(hEditor, nullptr);
    SetWindowTextA(hEditor, "06/30/2024");
    // Bit 29 (0x20000000) says that Alt is down, and the 1 is the repeat count.
    SendMessageA(hEditor, WM_SYSKEYDOWN, VK_DOWN, 1 | 0x20000000);
    EXPECT_FALSE(IsWindow(hEditor)) << "the editor is committed and closed first";
    EXPECT_EQ(field.m_hEditor, nullptr);
    ASSERT_NE(field.m_hCalendar, nullptr);
    SYSTEMTIME st = {};
    SendMessageA(field.m_hCalendar, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&st));
    // Shows the order: had the calendar opened before the commit, it would stand on 2023-01-15.
    EXPECT_EQ(YMD(st), "2024-06-30");
}

TEST(DrawDateEditLife, DestructionClosesWindowsAndGivesBackTheBrush) {
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_DATE_CLASSES};
    InitCommonControlsEx(&icc);
    DrawTestHost host(300, 200);
    // Counted once the host exists, so that only what the field takes and returns makes a
    // difference.
    const int nBefore = GdiCacheCount();
    CDrawDateEdit* pField = new CDrawDateEdit;
    // An unusual face colour, so the field cannot share a brush that is already cached and the
    // count has to rise.
    host.Panel().AddDateEdit(pField, host.Wnd(), kId, nullptr, kLeft, kTop, kWidth, kHeight, kDateEditFlags,
                             RGB(250, 251, 252), kDateEditText, RGB(250, 251, 252));
    EXPECT_GT(GdiCacheCount(), nBefore) << "the field took a brush of its own colour";
    SendMessageA(host.Wnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kLeft + 40, kTop + 10));
    // Kept in a local, because the field's members are gone after the delete.
    HWND hEditor = pField->m_hEditor;
    ASSERT_NE(hEditor, nullptr);
    delete pField;
    EXPECT_FALSE(IsWindow(hEditor));
    EXPECT_EQ(GdiCacheCount(), nBefore) << "brush (and font) given back";
    // The panel still lists the deleted item: the host goes before any message reaches it.
}

}  // namespace
