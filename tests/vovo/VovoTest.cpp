// The VOVO controls in a plain parent window: the edits refuse what cannot become a valid
// value and report each accepted change with EN_CHANGE; the other controls keep and show
// their values.
#include "support/WinTest.h"
#include "vovo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives the controls through window messages and simulated input, then checks the text, values
// and notifications that come back. The Vovo fixture gives each test a fresh parent window, and
// Make puts child controls into it. WM_COMMAND messages reaching that parent land in the global
// g_notes, which SetUp empties and Changes counts by control id. The typing table runs through the
// same fixture, one test per row, while the formatting and rule functions are called directly
// without a control.
HINSTANCE Inst() { return GetModuleHandleA(NULL); }

struct Note {
  int id;
  WORD code;
};
// Global because ParentProc has no pointer to the running fixture.
std::vector<Note> g_notes;

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The sender's window handle is not kept, so two controls in one test need different ids to be
  // told apart.
  if (msg == WM_COMMAND) g_notes.push_back(Note{LOWORD(wParam), HIWORD(wParam)});
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

class Vovo : public ::testing::Test {
 protected:
  // GoogleTest runs this once per suite, and the typing table forms a suite of its own, so in a
  // full run it happens twice in the process. The second RegisterClassA then fails because the
  // class exists, which is why its result is not asserted.
  static void SetUpTestSuite() {
    ASSERT_TRUE(VOVOInit(Inst()));
    ASSERT_TRUE(VOVOInit(Inst()));   // once only; a second start is harmless
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ParentProc;
    wc.hInstance = Inst();
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wc.lpszClassName = "kdVovoParent";
    RegisterClassA(&wc);
  }
  void SetUp() override {
    parent = CreateWindowExA(WS_EX_TOPMOST, "kdVovoParent", "VOVO", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 30, 30, 500, 300, NULL, NULL, Inst(), NULL);
    ASSERT_TRUE(parent);
    // Comes after the parent is created, so notes left from the previous test, even those sent
    // while its windows were destroyed, are dropped.
    g_notes.clear();
  }
  // Destroying the parent destroys its child controls too, so tests need not clean up what Make
  // returned.
  void TearDown() override { DestroyWindow(parent); }

  // For a child window the menu argument carries the control id, which comes back in the low word
  // of WM_COMMAND. A style passed by the caller replaces the default WS_BORDER; it is not added to
  // it.
  HWND Make(const char *cls, int id, DWORD style = WS_BORDER, int x = 10, int y = 10, int w = 150, int h = 24) {
    HWND c = CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, (HMENU)(UINT_PTR)id, Inst(), NULL);
    kdtest::PumpPending();
    return c;
  }
  // Each comparison adds 0 or 1. The spin and dial tests count with it too, as those controls also
  // report with EN_CHANGE.
  int Changes(int id) const {
    int n = 0;
    for (const Note &x : g_notes) n += x.id == id && x.code == EN_CHANGE;
    return n;
  }
  HWND parent = NULL;
};

struct TypingCase {
  const char *cls;
  const char *typed;
  const char *kept;   // the text after typing: refused characters are left out
  bool complete;      // VEM_ISVALID afterwards
};

class VovoTyping : public Vovo, public ::testing::WithParamInterface<TypingCase> {};

// Each accepted key adds one character and must send one EN_CHANGE, and a refused key sends none,
// so the length of the kept text is also the expected count. "-12.5x" keeps five characters and
// gives five changes.
TEST_P(VovoTyping, KeepsOnlyWhatCanBecomeValidAndReportsEachAcceptedChange) {
  const TypingCase &c = GetParam();
  HWND e = Make(c.cls, 50);
  ASSERT_TRUE(e);
  SetFocus(e);
  kdtest::TypeText(e, c.typed);
  EXPECT_EQ(c.kept, kdtest::Text(e)) << c.cls << " " << c.typed;
  EXPECT_EQ((int)strlen(c.kept), Changes(50)) << c.cls << " " << c.typed;
  EXPECT_EQ(c.complete, SendMessageA(e, VEM_ISVALID, 0, 0) != 0) << c.cls << " " << c.typed;
}

// Refusal works key by key and later keys still count: in "13/1" the 3 is dropped because there is
// no month 13, then "/1" gives "1/1". In "2/29/2021" only the last digit goes, as "2/29/202" can
// still become 2024. An empty number field counts as valid, but a lone "-" does not.
INSTANTIATE_TEST_SUITE_P(Edits, VovoTyping, ::testing::Values(
  TypingCase{VOVO_NUMEDIT_CLASS, "-12.5x", "-12.5", true},
  TypingCase{VOVO_NUMEDIT_CLASS, "1-2..3", "12.3", true},
  TypingCase{VOVO_NUMEDIT_CLASS, "abc", "", true},
  TypingCase{VOVO_NUMEDIT_CLASS, "-", "-", false},
  TypingCase{VOVO_DATEEDIT_CLASS, "12/31/2020", "12/31/2020", true},
  TypingCase{VOVO_DATEEDIT_CLASS, "13/1", "1/1", false},
  TypingCase{VOVO_DATEEDIT_CLASS, "2/29/2021", "2/29/202", false},
  TypingCase{VOVO_DATEEDIT_CLASS, "2/29/2024", "2/29/2024", true},
  TypingCase{VOVO_DATEEDIT_CLASS, "1/32", "1/3", false},
  TypingCase{VOVO_TIMEEDIT_CLASS, "23:59:59", "23:59:59", true},
  TypingCase{VOVO_TIMEEDIT_CLASS, "24", "2", false},
  TypingCase{VOVO_TIMEEDIT_CLASS, "9:75", "9:5", false},
  TypingCase{VOVO_TIMEEDIT_CLASS, "9:05", "9:05", true}));

TEST_F(Vovo, SetTextPasteAndDeleteAreCheckedToo) {
  HWND e = Make(VOVO_NUMEDIT_CLASS, 51);
  // Text set as a whole is accepted or refused as a whole: "12a" leaves the field empty, where
  // typing it would leave "12".
  EXPECT_FALSE(SendMessageA(e, WM_SETTEXT, 0, (LPARAM) "12a"));
  EXPECT_EQ("", kdtest::Text(e));
  EXPECT_TRUE(SendMessageA(e, WM_SETTEXT, 0, (LPARAM) "1.5"));
  EXPECT_EQ("1.5", kdtest::Text(e));
  // Deleting the point out of "1.5" gives "15": still a number, so allowed.
  SendMessageA(e, EM_SETSEL, 1, 2);
  SendMessageA(e, WM_CLEAR, 0, 0);
  EXPECT_EQ("15", kdtest::Text(e));
  // Replaces the whole content with text from the clipboard. An ASSERT in here leaves only the
  // lambda, not the test.
  auto paste = [&](const char *text) {
    ASSERT_TRUE(OpenClipboard(parent));
    EmptyClipboard();
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, strlen(text) + 1);
    strcpy((char *)GlobalLock(h), text);
    GlobalUnlock(h);
    // On success the system owns the memory block, so it must not be freed here.
    SetClipboardData(CF_TEXT, h);
    CloseClipboard();
    // Without selecting everything, "-7.25" would be inserted into "15" and judged as part of a
    // longer text.
    SendMessageA(e, EM_SETSEL, 0, -1);
    SendMessageA(e, WM_PASTE, 0, 0);
  };
  paste("x9");
  EXPECT_EQ("15", kdtest::Text(e));
  paste("-7.25");
  EXPECT_EQ("-7.25", kdtest::Text(e));
  double v = 0;
  EXPECT_TRUE(SendMessageA(e, NEM_GETVALUE, 0, (LPARAM)&v));
  EXPECT_DOUBLE_EQ(-7.25, v);

  HWND d = Make(VOVO_DATEEDIT_CLASS, 52, WS_BORDER, 10, 40);
  SendMessageA(d, WM_SETTEXT, 0, (LPARAM) "1/31/2024");
  // "1/31/2024" has nine characters, so this puts the caret behind the last one.
  SendMessageA(d, EM_SETSEL, 9, 9);
  kdtest::PressKey(d, VK_BACK);   // "1/31/202" is a prefix: allowed
  EXPECT_EQ("1/31/202", kdtest::Text(d));
  SendMessageA(d, EM_SETSEL, 1, 1);
  kdtest::PressKey(d, VK_DELETE); // "131/202" can never be a date: refused
  EXPECT_EQ("1/31/202", kdtest::Text(d));
}

TEST_F(Vovo, RangeDecimalsAndValues) {
  HWND e = Make(VOVO_NUMEDIT_CLASS, 53);
  double range[2] = {0, 100};
  SendMessageA(e, NEM_SETRANGE, 0, (LPARAM)range);
  SendMessageA(e, NEM_SETDECIMALS, 2, 0);
  SetFocus(e);
  // The minus is refused, "150.12" is accepted and the final 5 would be a third decimal. The upper
  // limit does not block typing; it only makes the result invalid.
  kdtest::TypeText(e, "-150.125");
  EXPECT_EQ("150.12", kdtest::Text(e));       // no minus below a range from 0, two decimals
  EXPECT_FALSE(SendMessageA(e, VEM_ISVALID, 0, 0));   // above the range
  double v = 99.5;
  EXPECT_TRUE(SendMessageA(e, NEM_SETVALUE, 0, (LPARAM)&v));
  EXPECT_EQ("99.50", kdtest::Text(e));
  EXPECT_TRUE(SendMessageA(e, VEM_ISVALID, 0, 0));

  HWND d = Make(VOVO_DATEEDIT_CLASS, 54, WS_BORDER, 10, 40);
  SYSTEMTIME st = {};
  st.wYear = 2011; st.wMonth = 9; st.wDay = 9;
  EXPECT_TRUE(SendMessageA(d, DEM_SETDATE, 0, (LPARAM)&st));
  // A date set by the program is padded to two digits for month and day, though shorter forms are
  // accepted as text.
  EXPECT_EQ("09/09/2011", kdtest::Text(d));
  SYSTEMTIME back = {};
  EXPECT_TRUE(SendMessageA(d, DEM_GETDATE, 0, (LPARAM)&back));
  EXPECT_EQ(2011, back.wYear);
  EXPECT_EQ(9, back.wDay);

  HWND t = Make(VOVO_TIMEEDIT_CLASS, 55, WS_BORDER, 10, 70);
  st.wHour = 16; st.wMinute = 5; st.wSecond = 0;
  EXPECT_TRUE(SendMessageA(t, TEM_SETTIME, 0, (LPARAM)&st));
  EXPECT_EQ("16:05:00", kdtest::Text(t));
  // "7:3" may stay in the field because it can grow into "7:30", but minutes need two digits
  // before a time can be read.
  SendMessageA(t, WM_SETTEXT, 0, (LPARAM) "7:3");
  EXPECT_FALSE(SendMessageA(t, TEM_GETTIME, 0, (LPARAM)&back));   // unfinished
}

TEST_F(Vovo, NumbersAreWrittenWithoutExponents) {
  char buf[64];
  // With -1 decimals only the digits needed are written; a count such as 2 is fixed. A value that
  // rounds to zero loses its sign, so -0.0001 gives "0.00" and not "-0.00".
  VOVOFormatNumber(1e12, -1, buf, sizeof buf);
  EXPECT_STREQ("1000000000000", buf);
  VOVOFormatNumber(12.5, -1, buf, sizeof buf);
  EXPECT_STREQ("12.5", buf);
  VOVOFormatNumber(-0.0001, 2, buf, sizeof buf);
  EXPECT_STREQ("0.00", buf);
  VOVOFormatNumber(-0.0, -1, buf, sizeof buf);
  EXPECT_STREQ("0", buf);
  EXPECT_TRUE(VOVONumIsPrefix("1000000000000", TRUE, -1));
}

TEST_F(Vovo, RulesWithoutAWindow) {
  // The second argument allows a minus and the third limits the decimals, with -1 for no limit.
  EXPECT_TRUE(VOVONumIsPrefix("-1.", TRUE, -1));
  EXPECT_FALSE(VOVONumIsPrefix("-1", FALSE, -1));
  EXPECT_FALSE(VOVONumIsPrefix("1.234", TRUE, 2));
  SYSTEMTIME st;
  // 2000 is a leap year because 400 divides it; 1900 is not, being divisible by 100 only.
  EXPECT_TRUE(VOVODateIsComplete("2/29/2000", &st));
  EXPECT_FALSE(VOVODateIsComplete("2/29/1900", &st));
  // "0" can still become "09", but no month starts with "00".
  EXPECT_TRUE(VOVODateIsPrefix("0"));
  EXPECT_FALSE(VOVODateIsPrefix("00"));
  EXPECT_TRUE(VOVOTimeIsComplete("0:00", &st));
  EXPECT_FALSE(VOVOTimeIsComplete("0:0", &st));
  EXPECT_FALSE(VOVOTimeIsPrefix("1:2:3:4"));
}

TEST_F(Vovo, HierListShowsAndHidesChildren) {
  HWND l = Make(VOVO_HIERLIST_CLASS, 60, WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 10, 10, 200, 150);
  ASSERT_TRUE(l);
  int root = (int)SendMessageA(l, HLM_ADDITEM, 0, (LPARAM) "Accounts");
  // wParam is the level, so this item and the next become children of "Accounts" above them.
  SendMessageA(l, HLM_ADDITEM, 1, (LPARAM) "A100");
  SendMessageA(l, HLM_ADDITEM, 1, (LPARAM) "A200");
  SendMessageA(l, HLM_ADDITEM, 0, (LPARAM) "Routes");
  EXPECT_EQ(4, SendMessageA(l, LB_GETCOUNT, 0, 0));
  EXPECT_EQ(1, SendMessageA(l, HLM_GETITEMLEVEL, 2, 0));
  EXPECT_TRUE(SendMessageA(l, HLM_EXPAND, root, FALSE));
  EXPECT_EQ(2, SendMessageA(l, LB_GETCOUNT, 0, 0));
  SendMessageA(l, LB_SETCURSEL, 1, 0);
  // Item numbers do not move when lines are hidden: "Routes" is now list row 1 but still item 3.
  EXPECT_EQ(3, SendMessageA(l, HLM_GETSELITEM, 0, 0));
  char text[256];
  SendMessageA(l, HLM_GETITEMTEXT, 3, (LPARAM)text);
  EXPECT_STREQ("Routes", text);
  SendMessageA(l, LB_SETCURSEL, 0, 0);
  SetFocus(l);
  kdtest::PressKey(l, VK_RETURN);   // Enter flips the parent line
  EXPECT_EQ(4, SendMessageA(l, LB_GETCOUNT, 0, 0));
}

TEST_F(Vovo, PercentBarPaintsItsShare) {
  // No border style, so the client area keeps the full 200 by 20 pixels.
  HWND b = Make(VOVO_PERCENTBAR_CLASS, 61, 0, 10, 10, 200, 20);
  SendMessageA(b, PBM_VOVO_SETRANGE, 0, 200);
  SendMessageA(b, PBM_VOVO_SETPOS, 100, 0);
  EXPECT_EQ(100, SendMessageA(b, PBM_VOVO_GETPOS, 0, 0));
  SendMessageA(b, PBM_VOVO_SETPOS, 900, 0);
  EXPECT_EQ(200, SendMessageA(b, PBM_VOVO_GETPOS, 0, 0));   // kept in the range
  SendMessageA(b, PBM_VOVO_SETPOS, 50, 0);                  // a quarter
  kdtest::Pixels p = kdtest::CaptureClient(b);
  ASSERT_FALSE(p.Empty());
  COLORREF fill = GetSysColor(COLOR_HIGHLIGHT);
  EXPECT_EQ(fill, p.At(20, 10));
  EXPECT_NE(fill, p.At(150, 10));
  // 50 of 200 should fill about 50 of the 200 pixels; three either way are tolerated.
  int filled = p.Count(fill, 0, 3, p.width, 4);
  EXPECT_NEAR(p.width / 4, filled, 3);
  kdtest::ShotIfAsked(parent, "vovo-percentbar");
}

TEST_F(Vovo, FontSelectKeepsFaceAndSizeAndReportsChanges) {
  HWND f = Make(VOVO_FONTSELECT_CLASS, 62, 0, 10, 10, 240, 24);
  ASSERT_TRUE(f);
  EXPECT_TRUE(SendMessageA(f, FSM_SETFACE, 0, (LPARAM) "Kalderon Test Face"));
  SendMessageA(f, FSM_SETSIZE, 14, 0);
  char face[32] = "";
  SendMessageA(f, FSM_GETFACE, sizeof face, (LPARAM)face);
  EXPECT_STREQ("Kalderon Test Face", face);
  EXPECT_EQ(14, fsGetFontSize(f));
  EXPECT_TRUE(g_notes.empty());   // set by the program: no notifications
  HWND faceList = FindWindowExA(f, NULL, "ComboBox", NULL);
  ASSERT_TRUE(faceList);
  // Sends what the inner combo box would send on a user's choice. The control must pass it on
  // under its own id, 62, not the combo's.
  SendMessageA(f, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(faceList), CBN_SELCHANGE), (LPARAM)faceList);
  ASSERT_EQ(1u, g_notes.size());
  EXPECT_EQ(62, g_notes[0].id);
  EXPECT_EQ(CBN_SELCHANGE, g_notes[0].code);
}

TEST_F(Vovo, DialAndSpinStepWithinTheirRange) {
  HWND s = Make(VOVO_SPIN_CLASS, 63, 0, 10, 10, 20, 40);
  SendMessageA(s, SPM_SETRANGE, 0, 2);
  kdtest::ClickAt(s, 10, 5);    // upper half
  kdtest::ClickAt(s, 10, 5);
  kdtest::ClickAt(s, 10, 5);    // at the top already: no change, no notification
  EXPECT_EQ(2, SendMessageA(s, SPM_GETPOS, 0, 0));
  // Three clicks move the value 0, 1, 2, 2, so only two count as changes.
  EXPECT_EQ(2, Changes(63));
  kdtest::ClickAt(s, 10, 35);
  EXPECT_EQ(1, SendMessageA(s, SPM_GETPOS, 0, 0));

  HWND d = Make(VOVO_DIAL_CLASS, 64, 0, 60, 10, 60, 60);
  SendMessageA(d, DLM_SETRANGE, 0, 10);
  SetFocus(d);
  kdtest::PressKey(d, VK_UP);
  EXPECT_EQ(1, SendMessageA(d, DLM_GETPOS, 0, 0));
  kdtest::ClickAt(d, 59, 30);   // far right, level with the centre: three quarters of the sweep
  // Three quarters of 0 to 10 is 7.5, so 7 to 9 pass.
  EXPECT_NEAR(8, (int)SendMessageA(d, DLM_GETPOS, 0, 0), 1);
  EXPECT_EQ(2, Changes(64));
}

TEST_F(Vovo, ComboBoxIsTheSystemComboUnderTheKitName) {
  HWND c = Make(VOVO_COMBOBOX_CLASS, 65, CBS_DROPDOWNLIST | WS_VSCROLL, 10, 10, 150, 120);
  ASSERT_TRUE(c);
  SendMessageA(c, CB_ADDSTRING, 0, (LPARAM) "Day");
  SendMessageA(c, CB_ADDSTRING, 0, (LPARAM) "GTC");
  // Without CBS_SORT strings stay in the order added, so index 1 is "GTC".
  SendMessageA(c, CB_SETCURSEL, 1, 0);
  EXPECT_EQ(2, SendMessageA(c, CB_GETCOUNT, 0, 0));
  EXPECT_EQ("GTC", kdtest::Text(c));
}

}  // namespace
