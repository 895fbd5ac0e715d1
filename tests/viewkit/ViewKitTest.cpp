// The view kit through its public calls, with real windows: views from the test resources,
// modal runs driven by messages posted before the loop starts, MDI-child and free views, data
// handles, fields and their colours, tool bars, keys and focus, the text viewer.
#include "TestViews.h"
#include "support/WinTest.h"
#include "viewkit.h"
#include "vovo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The test program's own module, which holds the view templates the tests load by number.
HINSTANCE Inst() { return GetModuleHandleA(NULL); }

// Texts of the kit's errors in the order they were reported. ViewKit::SetUp empties it, so counts
// and positions refer to the current test.
std::vector<std::string> g_errors;

// Installed with vwSetErrorProc for the whole run. It keeps the first string and ignores the
// second.
void CALLBACK RecordError(LPCSTR text, LPCSTR) { g_errors.push_back(text); }

// Brings the kit up once before the first test and takes it down after the last. The instance
// registered below belongs to gtest, which deletes it, so nothing here may do so.
class KitEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // Each step is an ASSERT, so the first failure skips the remaining ones.
    ASSERT_TRUE(pvInitFields(Inst()));
    ASSERT_TRUE(vwInitViews(Inst()));
    ASSERT_TRUE(VOVOInit(Inst()));
    vwSetErrorProc(RecordError);
  }
  void TearDown() override {
    // The views go before the field classes that their controls are made of.
    vwTermViews();
    pvTermFields();
    VOVOTerm();
  }
};

::testing::Environment *const g_env = ::testing::AddGlobalTestEnvironment(new KitEnvironment);

// What the test view procedure saw, and what it should do.
struct Seen {
  // Each message in order of arrival, including those that come during creation, before the kit
  // knows the window as a view.
  std::vector<UINT> messages;
  LPVOID createParam = nullptr, initParam = nullptr;
  // Starts as true, so that a run in which WM_INITDIALOG never arrives fails the check that the
  // owner was disabled.
  bool ownerEnabledInside = true;
  // An input, unlike the other members: a test sets it before the view is shown, and only then is
  // the owner's state looked at.
  HWND owner = nullptr;
  HANDLE dataAtDestroy = nullptr, longDataAtDestroy = nullptr;
  bool stillOpenAfterOk = false;
  // Adds the outcome of each comparison, 1 for a match and 0 otherwise.
  int count(UINT m) const { int n = 0; for (UINT x : messages) n += x == m; return n; }
};
// Shared by each view that runs TestViewProc. When several are open, as with the tool bars, their
// messages land in the same list.
Seen g_seen;

const UINT kAskStillOpen = WM_APP + 1;   // the procedure records whether the view is up, then cancels
const UINT kCancelEndDialogFirst = WM_APP + 2;   // EndDialog(2) and then the kit's IDCANCEL

// Records each message first and then acts on a few. Those answered here return at once; the rest
// go on to the default procedure that suits the kind of view.
LRESULT CALLBACK TestViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  g_seen.messages.push_back(msg);
  switch (msg) {
  case WM_CREATE: g_seen.createParam = ((CREATESTRUCTA *)lParam)->lpCreateParams; break;
  case WM_INITDIALOG:
    g_seen.initParam = (LPVOID)lParam;
    // Looked at from inside the run, because the owner is enabled again by the time
    // vwShowModalView returns.
    if (g_seen.owner) g_seen.ownerEnabledInside = IsWindowEnabled(g_seen.owner) != FALSE;
    break;
  case WM_COMMAND:
    // Returns without the default handling, so the 7 stays the result of the run.
    if (LOWORD(wParam) == TV_FORM_SEVEN) { EndDialog(hwnd, 7); return 0; }
    break;
  case kAskStillOpen:
    g_seen.stillOpenAfterOk = IsWindowVisible(hwnd) != FALSE;
    // Posted, not sent, so the cancel is handled after this message is finished. It ends the run
    // with 0 whatever was recorded.
    PostMessageA(hwnd, WM_COMMAND, IDCANCEL, 0);
    return 0;
  case kCancelEndDialogFirst:
    // Two endings in a row: the 2 is set first, then the kit handles Cancel. The table expects 0,
    // so the later ending decides.
    EndDialog(hwnd, 2);
    return DefViewProc(hwnd, WM_COMMAND, IDCANCEL, 0);
  case WM_DESTROY: {
    // The handles are read before the default procedure gets WM_DESTROY. Once the view is gone the
    // same calls give NULL.
    HVIEW v = vwGetView(hwnd);
    g_seen.dataAtDestroy = vwGetViewDataHandle(v);
    g_seen.longDataAtDestroy = vwGetViewLongDataHandle(v);
    break;
  }
  }
  // Early messages can arrive before the window has a view; v is then null and DefViewProc is
  // used.
  HVIEW v = vwGetView(hwnd);
  // MDI children need a default procedure of their own for activation and closing. The style is
  // read from the window, so one procedure serves both kinds of view.
  bool mdi = v && (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_MDICHILD);
  return mdi ? DefMDIChildViewProc(hwnd, msg, wParam, lParam) : DefViewProc(hwnd, msg, wParam, lParam);
}

// A modal run that never ends would hold the whole suite: after a few seconds every view still
// up is closed, which ends the runs with 0 and lets the expectations fail instead.
BOOL CALLBACK CloseView(HWND h, LPARAM) {
  // Windows that are not views, such as a test's owner window, are passed over. Posting leaves the
  // window list alone while it is being enumerated.
  if (vwGetView(h)) PostMessageA(h, WM_CLOSE, 0, 0);
  return TRUE;
}

// Runs from inside the modal loop, which dispatches thread timers. It comes again every five
// seconds until RunModal kills the timer, so views opened in between are closed as well.
void CALLBACK Watchdog(HWND, UINT, UINT_PTR, DWORD) {
  ADD_FAILURE() << "a modal run did not end by itself";
  EnumThreadWindows(GetCurrentThreadId(), CloseView, 0);
}

// Wraps a modal run with the watchdog. Tests post their messages before calling it, since it does
// not return until the view has ended, and the timer is killed before the code is handed back.
int RunModal(HVIEW v) {
  UINT_PTR dog = SetTimer(NULL, 0, 5000, Watchdog);
  int code = vwShowModalView(v);
  KillTimer(NULL, dog);
  return code;
}

class ViewKit : public ::testing::Test {
 protected:
  // The procedure and the error callback write to globals, so both are reset before each test,
  // ahead of any view being created.
  void SetUp() override {
    g_seen = Seen();
    g_errors.clear();
  }
};

std::string ClassOf(HWND h) {
  // Starts empty, so that a failed call gives an empty name instead of random bytes.
  char cls[64] = "";
  GetClassNameA(h, cls, sizeof cls);
  return cls;
}

// ---- a view from a resource ----

TEST_F(ViewKit, ViewFromResourceHasTheTemplateControlsAndInitialisesWhenShown) {
  // Only the address counts: it has to come back both as the creation parameter and as the
  // parameter of WM_INITDIALOG.
  int data = 0;
  HVIEW v = vwCreateView(Inst(), TV_FORM, NULL, TestViewProc, &data);
  ASSERT_TRUE(v);
  HWND w = vwGetViewWindow(v);
  ASSERT_TRUE(IsWindow(w));
  EXPECT_EQ(TV_FORM, vwGetViewId(v));
  EXPECT_EQ("Test Form", kdtest::Text(w));
  EXPECT_FALSE(IsWindowVisible(w));
  EXPECT_EQ(&data, g_seen.createParam);
  EXPECT_EQ(0, g_seen.count(WM_INITDIALOG));   // not before the first show
  // The expected classes are the names under which the windows are really registered, hence the 32
  // at the end of the kit's own field classes.
  struct { int id; const char *cls; } want[] = {
    {TV_FORM_EDIT, "Edit"}, {TV_FORM_CHECK, "Button"}, {TV_FORM_STRING, "pvString32"},
    {TV_FORM_NUMBER, "pvNumeric32"}, {TV_FORM_LIST, "ListBox"}, {TV_FORM_LABEL, "Static"},
    {TV_FORM_DATE, "pvDate32"}, {TV_FORM_COLOR, "pvColor32"}, {IDOK, "Button"}, {IDCANCEL, "Button"},
  };
  for (auto &c : want) {
    HWND f = vwGetFieldWindow(v, c.id);
    ASSERT_TRUE(f) << c.id;
    EXPECT_EQ(w, GetParent(f)) << c.id;
    EXPECT_EQ(c.id, GetDlgCtrlID(f));
    EXPECT_STREQ(c.cls, ClassOf(f).c_str()) << c.id;
    // A field's window leads to the view that holds it, not only the view's own window.
    EXPECT_EQ(v, vwGetView(f));
    // Goes the whole way round: from id to window, from window to field, and back to the id.
    EXPECT_EQ(c.id, vwGetFieldId(vwGetFieldFromWindow(f)));
  }
  EXPECT_EQ(1, vwShowView(v));
  EXPECT_TRUE(IsWindowVisible(w));
  EXPECT_EQ(1, g_seen.count(WM_INITDIALOG));
  EXPECT_EQ(&data, g_seen.initParam);
  // Showing a visible view succeeds again but must not initialise it a second time, or the user's
  // entries could be overwritten.
  EXPECT_EQ(1, vwShowView(v));
  EXPECT_EQ(1, g_seen.count(WM_INITDIALOG));   // once only
  EXPECT_TRUE(vwSetViewCaption(v, "Renamed"));
  EXPECT_EQ("Renamed", kdtest::Text(w));
  kdtest::ShotIfAsked(w, "viewkit-form");
  EXPECT_TRUE(vwCloseView(v));
  EXPECT_FALSE(IsWindow(w));
  EXPECT_EQ(NULL, vwGetView(w));
  EXPECT_EQ(NULL, vwGetViewWindow(v));   // a dead view's handle is refused, not followed
}

TEST_F(ViewKit, UnknownViewNumberFailsCleanly) {
  HVIEW v = vwCreateView(Inst(), TV_MISSING, NULL, TestViewProc, NULL);
  EXPECT_EQ(NULL, v);
  // Checked with ASSERT because the next line reads the first entry. The MDI variant fails later,
  // so it does not add to this count.
  ASSERT_EQ(1u, g_errors.size());
  EXPECT_NE(std::string::npos, g_errors[0].find("9999"));
  // The failure comes before any window exists: the procedure has seen no message, and no hidden
  // view is left in the thread.
  EXPECT_TRUE(g_seen.messages.empty());
  EXPECT_EQ(NULL, kdtest::FindThreadWindow("pvView32", NULL));
  EXPECT_EQ(NULL, vwCreateMDIChildView(Inst(), TV_MISSING, NULL, TestViewProc, NULL));
  // A null view is refused by each call in its own way: the show functions give -1, the getters
  // NULL and the setter FALSE.
  EXPECT_EQ(-1, vwShowView(NULL));
  EXPECT_EQ(-1, vwShowMDIChildView(NULL));
  EXPECT_EQ(-1, vwShowModalView(NULL));
  EXPECT_EQ(NULL, vwGetViewWindow(NULL));
  EXPECT_FALSE(vwSetFieldString(NULL, 1, "x"));
  EXPECT_EQ(NULL, vwGetViewDataHandle(NULL));
}

// A window procedure that answers WM_CREATE with -1 makes Windows destroy the window and fail the
// creation. The kit then has to undo a view that was already half made.
LRESULT CALLBACK RefuseCreate(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CREATE) return -1;
  return DefViewProc(hwnd, msg, wParam, lParam);
}

TEST_F(ViewKit, ViewWhoseProcedureRefusesCreationIsNotMade) {
  EXPECT_EQ(NULL, vwCreateView(Inst(), TV_FORM, NULL, RefuseCreate, NULL));
  // One failure gives one report, even though both the window and the view fall through.
  EXPECT_EQ(1u, g_errors.size());
  EXPECT_EQ(NULL, kdtest::FindThreadWindow("pvView32", NULL));
}

// ---- modal runs ----

struct ModalCase {
  const char *name;
  // Posted to the view before its loop starts; together with wParam it is the whole difference
  // between the cases.
  UINT msg;
  WPARAM wParam;
  int want;
};

// Takes the resets from ViewKit::SetUp and adds the table's parameter.
class ModalRun : public ViewKit, public ::testing::WithParamInterface<ModalCase> {};

TEST_P(ModalRun, EndsWithItsCodeAndBlocksTheOwnerMeanwhile) {
  const ModalCase &c = GetParam();
  HWND owner = CreateWindowExA(0, "Static", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, NULL, NULL, NULL, NULL);
  ASSERT_TRUE(owner);
  // Set before the view is shown, because TestViewProc reads it in WM_INITDIALOG.
  g_seen.owner = owner;
  HVIEW v = vwCreateView(Inst(), TV_FORM, owner, TestViewProc, NULL);
  ASSERT_TRUE(v);
  HWND w = vwGetViewWindow(v);
  EXPECT_EQ(owner, GetWindow(w, GW_OWNER));
  PostMessageA(w, c.msg, c.wParam, 0);   // waits in the queue for the modal loop
  EXPECT_EQ(c.want, RunModal(v)) << c.name;
  // Recorded at WM_INITDIALOG, so the owner has to be disabled before the view initialises, not
  // merely before the loop starts.
  EXPECT_FALSE(g_seen.ownerEnabledInside) << c.name;
  // The owner must be enabled again when the run ends, or it would stay dead to the user.
  EXPECT_TRUE(IsWindowEnabled(owner)) << c.name;
  EXPECT_FALSE(IsWindow(w)) << c.name;   // the kit destroys a modal view when it ends
  DestroyWindow(owner);
}

INSTANTIATE_TEST_SUITE_P(Codes, ModalRun, ::testing::Values(
  ModalCase{"OK", WM_COMMAND, IDOK, 1},
  ModalCase{"Cancel", WM_COMMAND, IDCANCEL, 0},
  ModalCase{"close box", WM_CLOSE, 0, 0},
  ModalCase{"EndDialog by the procedure", WM_COMMAND, TV_FORM_SEVEN, 7},
  ModalCase{"EndDialog(2) then the kit's Cancel", kCancelEndDialogFirst, 0, 0}));

TEST_F(ViewKit, OkIsRefusedWhileAFieldHoldsAnUnfinishedValue) {
  HVIEW v = vwCreateView(Inst(), TV_FORM, NULL, TestViewProc, NULL);
  ASSERT_TRUE(v);
  HWND w = vwGetViewWindow(v);
  // The field takes the incomplete text as it stands; the objection comes only with OK.
  EXPECT_TRUE(vwSetFieldString(v, TV_FORM_DATE, "12/3"));   // a date still being typed
  EXPECT_EQ("12/3", kdtest::Text(vwGetFieldWindow(v, TV_FORM_DATE)));
  // The order of the two messages matters. OK is handled first and refused, then the second
  // message finds the view still up and cancels it, which gives 0. Had OK gone through, the result
  // would be 1 and the flag would stay false.
  PostMessageA(w, WM_COMMAND, IDOK, 0);
  PostMessageA(w, kAskStillOpen, 0, 0);
  EXPECT_EQ(0, RunModal(v));
  EXPECT_TRUE(g_seen.stillOpenAfterOk);
}

// The inner run starts from a timer inside the outer run, as a button handler would.
int g_innerCode;
// Filled in by RunInnerModal and read by the test after the outer run, as is the code above.
bool g_outerDisabledInside;

void CALLBACK RunInnerModal(HWND, UINT, UINT_PTR id, DWORD) {
  // The inner modal loop dispatches timers too, so a timer left running would start one more inner
  // view every 10 ms.
  KillTimer(NULL, id);
  // Looked up before the inner view exists, because both come from the same template and have the
  // same caption.
  HWND outerWindow = kdtest::FindThreadWindow("pvView32", "Test Form");
  HVIEW inner = vwCreateView(Inst(), TV_FORM, outerWindow, TestViewProc, NULL);
  // Posted first, since vwShowModalView does not return until something ends the inner view. The
  // button makes it end with 7.
  PostMessageA(vwGetViewWindow(inner), WM_COMMAND, TV_FORM_SEVEN, 0);
  g_innerCode = vwShowModalView(inner);
  // Read between the two runs: the inner view is gone and the outer loop has not resumed. The
  // window must be enabled by now, or it could take no input.
  g_outerDisabledInside = !IsWindowEnabled(outerWindow);
  // Ends the outer run with 1, so the two codes 7 and 1 cannot be mistaken for each other.
  PostMessageA(outerWindow, WM_COMMAND, IDOK, 0);
}

TEST_F(ViewKit, ModalViewInsideAModalViewReturnsToTheOuterOne) {
  HVIEW outer = vwCreateView(Inst(), TV_FORM, NULL, TestViewProc, NULL);
  ASSERT_TRUE(outer);
  HWND ow = vwGetViewWindow(outer);
  // Neither run ends with -5, so a timer that never fired would show in the comparison with 7.
  g_innerCode = -5;
  g_outerDisabledInside = false;
  SetTimer(NULL, 0, 10, RunInnerModal);
  EXPECT_EQ(1, RunModal(outer));
  EXPECT_EQ(7, g_innerCode);
  EXPECT_FALSE(g_outerDisabledInside);   // enabled again once the inner one ended
  EXPECT_FALSE(IsWindow(ow));
}

// ---- MDI-child and free-floating views, data handles ----

LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Looked up anew for each message, so the procedure needs no stored state. While the frame is
  // being created there is no client yet and the handle is NULL.
  HWND client = FindWindowExA(hwnd, NULL, "MDIClient", NULL);
  if (msg == WM_SIZE) {
    // The bars are placed first, and the client then gets what they leave. The message stops here
    // because DefFrameProc would stretch the client over the whole frame and under the bars.
    vwSizeToolBars(hwnd);
    vwSizeMDIClient(hwnd, client);
    return 0;
  }
  return DefFrameProcA(hwnd, client, msg, wParam, lParam);
}

// A shown frame with an MDI client, destroyed when it goes out of scope.
struct Frame {
  HWND frame = NULL, client = NULL;
  Frame() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = FrameProc;
    wc.hInstance = Inst();
    wc.lpszClassName = "kdTestFrame";
    wc.hbrBackground = (HBRUSH)(COLOR_APPWORKSPACE + 1);
    // The class stays registered for the life of the process. When a second Frame is made this
    // call fails, which does no harm, as the class from the first one is used.
    RegisterClassA(&wc);
    frame = CreateWindowExA(0, "kdTestFrame", "Frame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 640, 480, NULL, NULL, Inst(), NULL);
    // No window menu, and 5000 as the id of the first MDI child.
    CLIENTCREATESTRUCT ccs = {NULL, 5000};
    client = CreateWindowExA(WS_EX_CLIENTEDGE, "MDIClient", NULL, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE,
                             0, 0, 100, 100, frame, NULL, Inst(), &ccs);
    // The size of 100 by 100 given to the client is provisional: showing the frame brings a
    // WM_SIZE, and FrameProc fits the client to it.
    ShowWindow(frame, SW_SHOW);
    kdtest::PumpPending();
  }
  // Takes the client with it, and also the MDI children and tool bars inside the frame.
  ~Frame() { DestroyWindow(frame); }
};

TEST_F(ViewKit, MdiChildViewLivesInTheClientAndItsDataHandlesDieWithIt) {
  Frame f;
  ASSERT_TRUE(f.client);
  // The frame is passed, not its client. The kit has to find the client itself, as the parent
  // check below shows.
  HVIEW v = vwCreateMDIChildView(Inst(), TV_DOC, f.frame, TestViewProc, NULL);
  ASSERT_TRUE(v);
  HWND w = vwGetViewWindow(v);
  EXPECT_EQ(f.client, GetParent(w));
  EXPECT_TRUE(GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_MDICHILD);
  EXPECT_EQ(1, vwShowMDIChildView(v));
  EXPECT_TRUE(IsWindowVisible(w));
  EXPECT_EQ(w, (HWND)SendMessageA(f.client, WM_MDIGETACTIVE, 0, 0));
  // Made-up values which the test only compares and never uses as handles.
  HANDLE data = (HANDLE)0x1234, longData = (HANDLE)0x5678;
  // The setters return the handle held before, which is NULL the first time.
  EXPECT_EQ(NULL, vwSetViewDataHandle(v, data));
  EXPECT_EQ(NULL, vwSetViewLongDataHandle(v, longData));
  EXPECT_EQ(data, vwGetViewDataHandle(v));
  // Asks through one of the view's fields, which must lead to the same view and so to the same
  // data.
  EXPECT_EQ(longData, vwGetViewLongDataHandle(vwGetView(vwGetFieldWindow(v, TV_DOC_EDIT))));
  kdtest::ShotIfAsked(f.frame, "viewkit-mdi");
  SendMessageA(w, WM_CLOSE, 0, 0);   // DefMDIChildViewProc closes it through the client
  EXPECT_FALSE(IsWindow(w));
  EXPECT_EQ(data, g_seen.dataAtDestroy);           // still there while the view goes
  EXPECT_EQ(longData, g_seen.longDataAtDestroy);
  EXPECT_EQ(NULL, vwGetViewDataHandle(v));         // and gone with it
  EXPECT_EQ(NULL, vwGetView(w));
}

TEST_F(ViewKit, FreeFloatingViewIsTopLevelAndPlacedInPixels) {
  HVIEW v = vwCreateView(Inst(), TV_DOC, NULL, TestViewProc, NULL);
  ASSERT_TRUE(v);
  HWND w = vwGetViewWindow(v);
  EXPECT_EQ(NULL, GetParent(w));
  EXPECT_FALSE(GetWindowLongA(w, GWL_STYLE) & WS_CHILD);
  EXPECT_TRUE(GetWindowLongA(w, GWL_STYLE) & WS_CAPTION);
  EXPECT_TRUE(vwSetViewPosition(v, 50, 60, 300, 200, VWP_SIZE | VWP_PIXELS));
  EXPECT_EQ(50, vwGetViewXPos(v));
  EXPECT_EQ(60, vwGetViewYPos(v));
  EXPECT_EQ(300, vwGetViewWidth(v));
  EXPECT_EQ(200, vwGetViewHeight(v));
  // No size flag is given, so the zeros are ignored and the view stays 300 by 200. On a screen
  // 1920 pixels wide the left edge comes to (1920 - 300) / 2 = 810.
  EXPECT_TRUE(vwSetViewPosition(v, 0, 0, 0, 0, VWP_CENTER));
  EXPECT_EQ((GetSystemMetrics(SM_CXSCREEN) - 300) / 2, vwGetViewXPos(v));
  EXPECT_EQ((GetSystemMetrics(SM_CYSCREEN) - 200) / 2, vwGetViewYPos(v));
  EXPECT_EQ(200, vwGetViewHeight(v));
  EXPECT_EQ(1, vwShowView(v));
  vwCloseView(v);
}

// ---- fields ----

TEST_F(ViewKit, FieldStringsAndColoursRoundTripAndPaint) {
  HVIEW v = vwCreateView(Inst(), TV_DOC, NULL, TestViewProc, NULL);
  ASSERT_TRUE(v);
  vwSetViewPosition(v, 40, 40, 400, 250, 0);
  // Keeps the view above other windows, as the colours are checked in captured pixels below.
  SetWindowPos(vwGetViewWindow(v), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ASSERT_EQ(1, vwShowView(v));
  char buf[32];
  EXPECT_TRUE(vwSetFieldString(v, TV_DOC_EDIT, "quote"));
  // The result is the length without the terminating zero.
  EXPECT_EQ(5, vwGetFieldString(v, TV_DOC_EDIT, buf, sizeof buf));
  EXPECT_STREQ("quote", buf);
  EXPECT_FALSE(vwSetFieldString(v, 4242, "no such field"));

  COLORREF text, back;
  EXPECT_TRUE(vwGetFieldColors(v, TV_DOC_EDIT, &text, &back));   // unset: the system's
  EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), text);
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), back);
  EXPECT_TRUE(vwSetFieldColors(v, TV_DOC_LABEL, RGB(255, 255, 0), RGB(0, 0, 255)));
  EXPECT_TRUE(vwGetFieldColors(v, TV_DOC_LABEL, &text, &back));
  EXPECT_EQ(RGB(255, 255, 0), text);
  EXPECT_EQ(RGB(0, 0, 255), back);
  kdtest::Pixels label = kdtest::CaptureClient(vwGetFieldWindow(v, TV_DOC_LABEL));
  ASSERT_FALSE(label.Empty());
  // The background has to cover more than half of the label but not all of it, because the text
  // takes some of the pixels.
  EXPECT_GT(label.Count(RGB(0, 0, 255)), label.width * label.height / 2);
  EXPECT_LT(label.Count(RGB(0, 0, 255)), label.width * label.height);   // and the text on it

  EXPECT_TRUE(vwSetViewBkColor(v, RGB(0, 128, 0)));
  kdtest::Pixels view = kdtest::CaptureClient(vwGetViewWindow(v));
  // A third is enough, since the controls cover part of the view.
  EXPECT_GT(view.Count(RGB(0, 128, 0)), view.width * view.height / 3);
  kdtest::ShotIfAsked(vwGetViewWindow(v), "viewkit-colours");

  EXPECT_TRUE(vwHideField(v, TV_DOC_EDIT2));
  EXPECT_FALSE(IsWindowVisible(vwGetFieldWindow(v, TV_DOC_EDIT2)));
  EXPECT_TRUE(vwUnhideField(v, TV_DOC_EDIT2));
  EXPECT_TRUE(IsWindowVisible(vwGetFieldWindow(v, TV_DOC_EDIT2)));
  vwCloseView(v);
}

// A 4 x 4 bitmap file of one colour.
std::string BmpFile(COLORREF c) {
  BITMAPFILEHEADER fh = {};
  BITMAPINFOHEADER ih = {};
  ih.biSize = sizeof ih;
  ih.biWidth = 4;
  ih.biHeight = 4;
  ih.biPlanes = 1;
  ih.biBitCount = 24;
  // Four pixels of three bytes make rows of 12 bytes. A bitmap row must be a multiple of four
  // bytes long, so no padding is needed here; a width of 5 would need some.
  std::string pixels;
  for (int i = 0; i < 16; ++i) {
    // A 24-bit bitmap stores blue first, then green, then red.
    pixels += (char)GetBValue(c);
    pixels += (char)GetGValue(c);
    pixels += (char)GetRValue(c);
  }
  // The letters BM in little-endian order, the mark by which a bitmap file is known.
  fh.bfType = 0x4D42;
  // The headers take 14 and 40 bytes, so the pixels start at byte 54. With 48 bytes of pixels the
  // file is 102 bytes long.
  fh.bfOffBits = sizeof fh + sizeof ih;
  fh.bfSize = fh.bfOffBits + (DWORD)pixels.size();
  return std::string((const char *)&fh, sizeof fh) + std::string((const char *)&ih, sizeof ih) + pixels;
}

TEST_F(ViewKit, BitmapFormShowsTheBitmapFileInTheField) {
  kdtest::InstallDir dir;
  ASSERT_TRUE(dir.Write("red.bmp", BmpFile(RGB(255, 0, 0))));
  HVIEW v = vwCreateView(Inst(), TV_DOC, NULL, TestViewProc, NULL);
  ASSERT_TRUE(v);
  vwSetViewPosition(v, 60, 60, 400, 250, 0);
  SetWindowPos(vwGetViewWindow(v), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ASSERT_EQ(1, vwShowView(v));
  // A file that cannot be loaded makes the call fail and leaves the field's old caption in place.
  EXPECT_FALSE(vwSetFieldString(v, TV_DOC_LABEL, "@BITMAP(missing.bmp)"));
  EXPECT_EQ("Coloured", kdtest::Text(vwGetFieldWindow(v, TV_DOC_LABEL)));
  ASSERT_TRUE(vwSetFieldString(v, TV_DOC_LABEL, "@BITMAP(red.bmp)"));
  HWND label = vwGetFieldWindow(v, TV_DOC_LABEL);
  EXPECT_EQ(SS_BITMAP, GetWindowLongA(label, GWL_STYLE) & SS_TYPEMASK);
  kdtest::Pixels p = kdtest::CaptureClient(label);
  // At least the 4 by 4 pixels of the picture itself must be red.
  EXPECT_GE(p.Count(RGB(255, 0, 0)), 16);
  vwCloseView(v);
}

TEST_F(ViewKit, BoundVariablesGoToTheFieldsAndBack) {
  HVIEW v = vwCreateView(Inst(), TV_FORM, NULL, TestViewProc, NULL);
  ASSERT_TRUE(v);
  HWND list = vwGetFieldWindow(v, TV_FORM_LIST);
  // The items go in before the variable is bound, because binding selects one of them at once.
  for (const char *s : {"alpha", "beta", "gamma"}) SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)s);
  // Five letters and the terminating zero fill the array exactly, which makes the cut further down
  // visible.
  char name[6] = "hello";
  int check = BST_CHECKED;
  long number = 42;
  char chosen[VW_LISTTEXT_DEFAULT] = "";
  // Asks for item 1, "beta", and names the buffer that receives the text of the item chosen later.
  VWLISTVAR pick = {1, chosen, 0};
  COLORREF colour = RGB(255, 0, 0);
  double price = 0;
  // Binding also writes the variable to its field, so the checks below find the values without a
  // call to vwUpdateScreen. The kit works on the variable itself afterwards, not on a copy.
  EXPECT_TRUE(vwSetFieldVar(v, TV_FORM_EDIT, name, sizeof name));
  EXPECT_TRUE(vwSetFieldVar(v, TV_FORM_CHECK, &check, sizeof check));
  EXPECT_TRUE(vwSetFieldVar(v, TV_FORM_NUMBER, &number, sizeof number));
  EXPECT_TRUE(vwSetFieldVar(v, TV_FORM_LIST, &pick, sizeof pick));
  EXPECT_TRUE(vwSetFieldVar(v, TV_FORM_COLOR, &colour, sizeof colour));
  EXPECT_FALSE(vwSetFieldVar(v, TV_FORM_STRING, name, 0));   // text without a size: refused
  EXPECT_FALSE(vwSetFieldVar(v, IDOK, &check, sizeof check)); // a push button holds no value
  EXPECT_EQ("hello", kdtest::Text(vwGetFieldWindow(v, TV_FORM_EDIT)));
  EXPECT_TRUE(kdtest::Checked(vwGetFieldWindow(v, TV_FORM_CHECK)));
  EXPECT_EQ("42", kdtest::Text(vwGetFieldWindow(v, TV_FORM_NUMBER)));
  EXPECT_EQ(1, SendMessageA(list, LB_GETCURSEL, 0, 0));
  EXPECT_EQ(RGB(255, 0, 0), (COLORREF)SendMessageA(vwGetFieldWindow(v, TV_FORM_COLOR), PVCM_GETCOLOR, 0, 0));

  SetWindowTextA(vwGetFieldWindow(v, TV_FORM_EDIT), "a longer text");
  SendMessageA(vwGetFieldWindow(v, TV_FORM_CHECK), BM_SETCHECK, BST_UNCHECKED, 0);
  SetWindowTextA(vwGetFieldWindow(v, TV_FORM_NUMBER), "-17");
  SendMessageA(list, LB_SETCURSEL, 2, 0);
  SendMessageA(vwGetFieldWindow(v, TV_FORM_COLOR), PVCM_SETCOLOR, RGB(0, 0, 255), 0);
  // Brings back a single field. Its 13 characters are cut to five plus the terminating zero.
  EXPECT_TRUE(vwDoScrToApp(v, TV_FORM_EDIT));
  EXPECT_STREQ("a lon", name);   // cut to the variable, always terminated
  EXPECT_EQ(BST_CHECKED, check); // the others wait for vwUpdateApp
  EXPECT_TRUE(vwUpdateApp(v));
  EXPECT_EQ(BST_UNCHECKED, check);
  EXPECT_EQ(-17, number);
  EXPECT_EQ(2, pick.selection);
  EXPECT_STREQ("gamma", chosen);
  EXPECT_EQ(RGB(0, 0, 255), colour);

  // The same field takes a long or a double. Only the size passed tells them apart: 4 bytes for a
  // long on Windows, 8 for a double.
  EXPECT_TRUE(vwSetFieldVar(v, TV_FORM_NUMBER, &price, sizeof price));   // a double now
  SetWindowTextA(vwGetFieldWindow(v, TV_FORM_NUMBER), "12.25");
  EXPECT_TRUE(vwDoScrToApp(v, TV_FORM_NUMBER));
  EXPECT_DOUBLE_EQ(12.25, price);
  strcpy(name, "xy");
  EXPECT_TRUE(vwUpdateScreen(v));
  EXPECT_EQ("xy", kdtest::Text(vwGetFieldWindow(v, TV_FORM_EDIT)));
  // Closed while the bound variables are still in scope, since the view refers to them.
  vwCloseView(v);
}

TEST_F(ViewKit, RunTimeFieldsTakeTheKitNamesAndStopAtTheLimit) {
  HVIEW v = vwCreateView(Inst(), TV_DOC, NULL, TestViewProc, NULL);
  ASSERT_TRUE(v);
  // The kit's name for the class is translated to the registered one, which ends in 32. The
  // percent bar below is found under the same name.
  HWND num = vwCreateField(v, "VOVONumEdit", 700, "", WS_BORDER, 0, 5, 70, 40, 12, 0, 0);
  ASSERT_TRUE(num);
  EXPECT_EQ("VOVONumEdit32", ClassOf(num));
  HWND bar = vwCreateField(v, "VOVOPercentBar", 701, "", 0, 0, 50, 70, 40, 12, 0, 0);
  ASSERT_TRUE(bar);
  EXPECT_EQ("VOVOPercentBar", ClassOf(bar));
  EXPECT_EQ(num, vwGetFieldWindow(v, 700));
  RECT rc;
  GetWindowRect(num, &rc);
  EXPECT_GT(rc.right - rc.left, 40);   // dialog units, not pixels
  // Each new field gets an id of its own from 800 up, and the loop ends when the kit refuses one.
  // The count stays below the limit because the template's fields and the two made above use up
  // places too.
  int made = 0;
  while (vwCreateField(v, "Static", 800 + made, "", 0, 0, 0, 0, 1, 1, 0, 0)) ++made;
  EXPECT_LT(made, VW_MAX_FIELDS);
  ASSERT_FALSE(g_errors.empty());
  // The last entry is read, as the refusal that ended the loop is the latest error.
  EXPECT_EQ("ProtoView unable to allocate additional field", g_errors.back());
  vwCloseView(v);
}

// ---- tool bars ----

TEST_F(ViewKit, ToolBarsDockAtTheSidesAndTheClientFillsTheRest) {
  // Owns the windows of this test: the docked bars are children of the frame and go with it.
  Frame f;
  HVIEW top = vwSetViewToolBar(Inst(), TV_BAR_TOP, f.frame, TestViewProc, VWTB_TOP);
  HVIEW bottom = vwSetViewToolBar(Inst(), TV_BAR_BOTTOM, f.frame, TestViewProc, VWTB_BOTTOM);
  HVIEW left = vwSetViewToolBar(Inst(), TV_BAR_LEFT, f.frame, TestViewProc, VWTB_LEFT);
  ASSERT_TRUE(top && bottom && left);
  // The bars are shown and initialised by vwSetViewToolBar itself; no separate show call is made.
  EXPECT_EQ(3, g_seen.count(WM_INITDIALOG));
  EXPECT_EQ(top, vwGetViewToolBar(f.frame, VWTB_TOP));
  EXPECT_EQ(left, vwGetViewToolBar(f.frame, VWTB_LEFT));
  EXPECT_EQ(NULL, vwGetViewToolBar(f.frame, VWTB_RIGHT));
  HWND lw = vwGetViewWindow(left);
  EXPECT_TRUE(GetWindowLongA(lw, GWL_STYLE) & WS_CHILD);
  EXPECT_FALSE(GetWindowLongA(lw, GWL_STYLE) & WS_CAPTION);   // docked, no frame of its own
  // Converts a window's screen rectangle to the frame's client coordinates. A RECT is mapped as
  // two points, so the edges can be compared with GetClientRect directly.
  auto rectIn = [&](HWND w) {
    RECT r;
    GetWindowRect(w, &r);
    MapWindowPoints(NULL, f.frame, (POINT *)&r, 2);
    return r;
  };
  // Measures the whole layout afresh at each call. Top and bottom bars span the full width, the
  // left bar fits between them, and the client takes the rest. Shared edges must be equal, so
  // neither a gap nor an overlap passes.
  auto check = [&](const char *when) {
    RECT cr;
    GetClientRect(f.frame, &cr);
    RECT t = rectIn(vwGetViewWindow(top)), b = rectIn(vwGetViewWindow(bottom)), l = rectIn(lw), c = rectIn(f.client);
    EXPECT_EQ(0, t.top) << when;
    EXPECT_EQ(0, t.left) << when;
    EXPECT_EQ(cr.right, t.right) << when;
    EXPECT_EQ(cr.bottom, b.bottom) << when;
    EXPECT_EQ(cr.right, b.right) << when;
    EXPECT_EQ(t.bottom, l.top) << when;
    EXPECT_EQ(b.top, l.bottom) << when;
    EXPECT_EQ(0, l.left) << when;
    EXPECT_EQ(l.right, c.left) << when;
    EXPECT_EQ(t.bottom, c.top) << when;
    EXPECT_EQ(b.top, c.bottom) << when;
    EXPECT_EQ(cr.right, c.right) << when;
  };
  check("docked");
  EXPECT_GT(rectIn(vwGetViewWindow(top)).bottom, 20);   // 20 dialog units tall
  EXPECT_TRUE(vwSetViewHeight(top, 28, TRUE));
  // This height is in pixels, unlike the template's, and as the bar starts at 0 its bottom edge
  // equals it.
  EXPECT_EQ(28, rectIn(vwGetViewWindow(top)).bottom);
  check("after the height change");
  // WM_SIZE is sent before this call returns, so FrameProc has already placed everything anew when
  // the check runs.
  SetWindowPos(f.frame, NULL, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER);   // the frame's WM_SIZE
  check("after the frame was resized");
  kdtest::ShotIfAsked(f.frame, "viewkit-toolbars");
}

// ---- keys and focus ----

std::vector<WPARAM> g_keys;

// TRUE keeps a message from the field. Key presses are noted but let through; only the character x
// is swallowed.
BOOL CALLBACK EatX(HWND, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_KEYDOWN) g_keys.push_back(wParam);
  return msg == WM_CHAR && wParam == 'x';
}

TEST_F(ViewKit, SpecialKeyCallbackSeesTheKeysOfTheFieldsFirst) {
  HVIEW v = vwCreateView(Inst(), TV_DOC, NULL, TestViewProc, NULL);
  ASSERT_TRUE(v);
  ASSERT_EQ(1, vwShowView(v));
  g_keys.clear();
  // Returns the callback that was set before, which is none at first. Removing it at the end
  // therefore has to give EatX back.
  EXPECT_EQ(NULL, vwSetSpecialKey(v, EatX));
  HWND edit = vwGetFieldWindow(v, TV_DOC_EDIT);
  vwSetFieldFocus(v, TV_DOC_EDIT);
  // The x is stopped before the edit gets it, so "ab" is left.
  kdtest::TypeText(edit, "axb");
  EXPECT_EQ("ab", kdtest::Text(edit));
  kdtest::PressKey(edit, VK_F5);
  ASSERT_FALSE(g_keys.empty());
  EXPECT_EQ((WPARAM)VK_F5, g_keys.back());
  EXPECT_EQ(EatX, vwSetSpecialKey(v, NULL));
  vwCloseView(v);
}

TEST_F(ViewKit, TabMovesBetweenFieldsAndTheViewKeepsItsFocus) {
  HVIEW v = vwCreateView(Inst(), TV_DOC, NULL, TestViewProc, NULL);
  ASSERT_TRUE(v);
  ASSERT_EQ(1, vwShowView(v));
  HWND w = vwGetViewWindow(v), e1 = vwGetFieldWindow(v, TV_DOC_EDIT), e2 = vwGetFieldWindow(v, TV_DOC_EDIT2);
  SetForegroundWindow(w);
  ASSERT_TRUE(vwSetFieldFocus(v, TV_DOC_EDIT));
  EXPECT_EQ(e1, GetFocus());
  kdtest::PressKey(e1, VK_TAB);
  EXPECT_EQ(e2, GetFocus());
  // The last argument holds Shift down, so Tab goes backwards.
  kdtest::PressKey(e2, VK_TAB, true);
  EXPECT_EQ(e1, GetFocus());
  EXPECT_TRUE(vwSetFocusNextField(v));
  EXPECT_EQ(e2, GetFocus());
  EXPECT_TRUE(vwSetFocusPrevField(v));
  EXPECT_EQ(e1, GetFocus());
  // A menu takes the keyboard for a while; the field that had the focus gets it back.
  vwSetFieldFocus(v, TV_DOC_EDIT2);
  // Imitates a menu: the loop is announced, the focus goes to the view's own window, and the end
  // of the loop is announced. The focus must then be in the second edit, not stay on the view.
  SendMessageA(w, WM_ENTERMENULOOP, FALSE, 0);
  SetFocus(w);
  SendMessageA(w, WM_EXITMENULOOP, FALSE, 0);
  EXPECT_EQ(e2, GetFocus());
  // A window outside the view takes the focus. When the view's own window gets it back, the view
  // has to pass it on to the field that had it last.
  HWND other = CreateWindowExA(0, "Edit", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 50, NULL, NULL, NULL, NULL);
  SetFocus(other);
  SetFocus(w);
  EXPECT_EQ(e2, GetFocus());
  DestroyWindow(other);
  vwCloseView(v);
}

// ---- directory list fields and required fields from VIEWDEF ----

TEST_F(ViewKit, ViewDefinitionFillsDirectoryListsAndChecksRequiredFields) {
  // The files must exist before the view is created, because creating it fills the list.
  kdtest::InstallDir dir;
  dir.Write("b.qpa", "");
  dir.Write("a.qpa", "");
  dir.Write("c.txt", "");
  HVIEW v = vwCreateView(Inst(), TV_PICK, NULL, TestViewProc, NULL);
  ASSERT_TRUE(v);
  HWND w = vwGetViewWindow(v), list = vwGetFieldWindow(v, TV_PICK_LIST);
  // Only the two files that match the list's pattern are in; the text file is left out.
  ASSERT_EQ(2, SendMessageA(list, LB_GETCOUNT, 0, 0));
  char item[32];
  SendMessageA(list, LB_GETTEXT, 0, (LPARAM)item);
  // The items are sorted: "a.qpa" comes first although it was written second.
  EXPECT_STREQ("a.qpa", item);
  SendMessageA(list, LB_SETCURSEL, 1, 0);
  // A double click acts as OK; OK with the required name empty keeps the view, with it ends.
  PostMessageA(w, WM_COMMAND, MAKEWPARAM(TV_PICK_LIST, LBN_DBLCLK), (LPARAM)list);
  // Handled after the double click. As the required name is empty the view is still up; it is
  // recorded as open and cancelled, so the run gives 0.
  PostMessageA(w, kAskStillOpen, 0, 0);
  EXPECT_EQ(0, RunModal(v));
  EXPECT_TRUE(g_seen.stillOpenAfterOk);

  // A new view is needed, as the first was destroyed when its run ended. Now the name is filled
  // in, and the same double click ends the run with 1.
  v = vwCreateView(Inst(), TV_PICK, NULL, TestViewProc, NULL);
  ASSERT_TRUE(v);
  w = vwGetViewWindow(v);
  list = vwGetFieldWindow(v, TV_PICK_LIST);
  vwSetFieldString(v, TV_PICK_NAME, "mine");
  PostMessageA(w, WM_COMMAND, MAKEWPARAM(TV_PICK_LIST, LBN_DBLCLK), (LPARAM)list);
  EXPECT_EQ(1, RunModal(v));
}

// The status line below a view's controls shows the help text of the field with the focus,
// also of a field of a page inside the view; a field without one empties it.
TEST_F(ViewKit, TheStatusLineShowsTheFocusedFieldsHelpText) {
  HVIEW v = vwCreateView(Inst(), TV_HELP, NULL, TestViewProc, NULL);
  ASSERT_TRUE(v);
  HWND w = vwGetViewWindow(v);
  // The status line is a child window with a fixed id and not a field of the template, so it is
  // fetched from the window directly.
  HWND line = GetDlgItem(w, VW_STATUSLINE_ID);
  ASSERT_TRUE(line != NULL);
  RECT client, rl, rp;
  GetClientRect(w, &client);
  GetWindowRect(line, &rl);
  GetWindowRect(vwGetFieldWindow(v, TV_HELP_PLAIN), &rp);
  MapWindowPoints(NULL, w, (POINT *)&rl, 2);
  MapWindowPoints(NULL, w, (POINT *)&rp, 2);
  EXPECT_GE(rl.top, rp.bottom) << "below the lowest control";
  EXPECT_EQ(client.bottom, rl.bottom) << "the view grew to hold it";
  EXPECT_EQ(client.right, rl.right);
  char sz[64] = "";
  EXPECT_EQ(27, vwGetFieldHelp(v, TV_HELP_NAME, sz, sizeof sz));
  EXPECT_STREQ("Enter Name to Recall it as ", sz) << "the rest of the line, its blank too";
  // A field without a help text gives 0, while an id that belongs to no field gives -1.
  EXPECT_EQ(0, vwGetFieldHelp(v, TV_HELP_PLAIN, sz, sizeof sz));
  EXPECT_EQ(-1, vwGetFieldHelp(v, 4711, sz, sizeof sz));

  // Makes the page a child inside the view's window instead of a pop-up of its own.
  vwSetCreateAsChild(TRUE);
  HVIEW page = vwCreateView(Inst(), TV_HELP_PAGE, w, TestViewProc, NULL);
  ASSERT_TRUE(page);
  EXPECT_TRUE(GetDlgItem(vwGetViewWindow(page), VW_STATUSLINE_ID) == NULL) << "a page has none of its own";
  ASSERT_EQ(1, vwShowView(v));
  ASSERT_EQ(1, vwShowView(page));
  // Moves the focus and reads the line straight away. SetFocus delivers its messages before it
  // returns, so the text must have changed by then.
  auto Shown = [&](HVIEW in, int id) {
    SetFocus(vwGetFieldWindow(in, id));
    char text[64] = "";
    GetWindowTextA(line, text, sizeof text);
    return std::string(text);
  };
  EXPECT_EQ("Enter Name to Recall it as ", Shown(v, TV_HELP_NAME));
  EXPECT_EQ("Press to go", Shown(v, TV_HELP_GO));
  // Follows a field that has a help text, so a line that merely kept its old text would be
  // noticed.
  EXPECT_EQ("", Shown(v, TV_HELP_PLAIN));
  // The page has no line of its own, so its field's text has to reach the line of the view around
  // it.
  EXPECT_EQ("From the page", Shown(page, TV_HELP_PAGE_EDIT));
  vwCloseView(v);
}

TEST_F(ViewKit, TableFileFillsAListOneItemALine) {
  kdtest::InstallDir dir;
  // Four items come of this: the carriage return is dropped, the blank line is skipped, the 300
  // x's become one shortened item, and the last line counts although no line end follows it.
  ASSERT_TRUE(dir.Write("routes.tab", "ARCA\r\n\nNSDQ\n" + std::string(300, 'x') + "\nBATS"));
  HVIEW v = vwCreateView(Inst(), TV_FORM, NULL, TestViewProc, NULL);
  ASSERT_TRUE(v);
  HWND list = vwGetFieldWindow(v, TV_FORM_LIST);
  EXPECT_TRUE(vwSetFieldTableFile(v, TV_FORM_LIST, "routes.tab"));
  ASSERT_EQ(4, SendMessageA(list, LB_GETCOUNT, 0, 0));
  char item[300];
  SendMessageA(list, LB_GETTEXT, 1, (LPARAM)item);
  EXPECT_STREQ("NSDQ", item);
  // Only the length is asked for here; 255 characters are kept of the 300.
  EXPECT_EQ(255, SendMessageA(list, LB_GETTEXTLEN, 2, 0));   // an over-long line is cut
  SendMessageA(list, LB_GETTEXT, 3, (LPARAM)item);
  EXPECT_STREQ("BATS", item);
  EXPECT_FALSE(vwSetFieldTableFile(v, TV_FORM_LIST, "absent.tab"));
  EXPECT_FALSE(vwSetFieldTableFile(v, TV_FORM_EDIT, "routes.tab"));   // not a list
  vwCloseView(v);
}

// ---- the text viewer ----

TEST_F(ViewKit, TextViewerKeepsTheTextOfAFileDeletedAfterShowing) {
  kdtest::InstallDir dir;
  ASSERT_TRUE(dir.Write("note.pm1", "first line\nsecond line\n"));
  HWND viewer = vwEditFile(NULL, "note.pm1", NULL, 10, 10, 300, 200, VWEF_READONLY);
  ASSERT_TRUE(viewer);
  // The file is removed while the viewer is open. The text checked below has to come from the
  // viewer's own copy, not from the disk.
  DeleteFileA("note.pm1");
  HWND edit = FindWindowExA(viewer, NULL, "Edit", NULL);
  ASSERT_TRUE(edit);
  // An edit control needs a carriage return before each line feed, so the file's bare line feeds
  // arrive as pairs.
  EXPECT_EQ("first line\r\nsecond line\r\n", kdtest::Text(edit));
  EXPECT_TRUE(GetWindowLongA(edit, GWL_STYLE) & ES_READONLY);
  RECT rc;
  GetWindowRect(viewer, &rc);
  EXPECT_EQ(10, rc.left);
  EXPECT_EQ(300, rc.right - rc.left);
  DestroyWindow(viewer);
  EXPECT_EQ(NULL, vwEditFile(NULL, "absent.txt", "*.txt", 10, 10, 300, 200, 0));
}

}  // namespace
