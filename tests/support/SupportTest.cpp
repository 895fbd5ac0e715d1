// The test support itself: PNG bytes decode back to the pixels, the message loop ends on its
// condition or its time-out, the installation directory comes and goes, posted input arrives.
#include "support/WinTest.h"
#include "support/DemoScript.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// Tests the window test support against real windows, files and PNG bytes, and the demo script
// reader against tables of lines. The PNG test takes the encoder's output apart again with zlib,
// reading its big-endian numbers through this helper. The window tests create their own controls,
// drive them with posted messages and depend on the pump to deliver these before they read the
// state back. The script tests pair each line with the step it must give or with a part of the
// message that must refuse it.
uint32_t Be32(const uint8_t *p) { return (uint32_t)p[0] << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

TEST(Png, EncodesChunksWhoseDataInflatesToTheScanlines) {
  kdtest::Pixels p;
  p.width = 3;
  p.height = 2;
  p.px = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(1, 2, 3), RGB(250, 251, 252), RGB(0, 0, 0)};
  std::vector<uint8_t> png = kdtest::EncodePng(p);
  // 8 signature bytes, 25 for IHDR (12 of framing and 13 of data) and 12 for an empty IEND make
  // 45; anything beyond that has to be image data.
  ASSERT_GT(png.size(), 8u + 25 + 12);
  EXPECT_EQ(0, memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8));
  // Walk the chunks, check every CRC, gather IDAT.
  size_t at = 8;
  std::vector<uint8_t> idat;
  std::vector<std::string> types;
  // 12 bytes is the smallest chunk: length, type and CRC of 4 bytes each around no data.
  while (at + 12 <= png.size()) {
    uint32_t len = Be32(&png[at]);
    // ASSERT, not EXPECT: the CRC and the IDAT copy below read len bytes, so the test must not go
    // on with a length that overruns the buffer.
    ASSERT_LE(at + 12 + len, png.size());
    std::string type((const char *)&png[at + 4], 4);
    types.push_back(type);
    // A chunk's CRC covers its type and data but not its length field, hence the start at at + 4
    // and the 4 + len bytes. The inner call gives zlib's starting value.
    uLong crc = crc32(crc32(0L, Z_NULL, 0), &png[at + 4], 4 + len);
    EXPECT_EQ(crc, Be32(&png[at + 8 + len])) << type;
    if (type == "IHDR") {
      EXPECT_EQ(3u, Be32(&png[at + 8]));
      EXPECT_EQ(2u, Be32(&png[at + 12]));
      // After width and height come the bit depth, 8, and the colour type, where 2 is RGB without
      // palette or alpha.
      EXPECT_EQ(8, png[at + 16]);
      EXPECT_EQ(2, png[at + 17]);
    }
    if (type == "IDAT") idat.insert(idat.end(), &png[at + 8], &png[at + 8 + len]);
    at += 12 + len;
  }
  // The walk must end exactly at the last byte; a remainder under 12 bytes would leave the loop
  // unnoticed otherwise.
  EXPECT_EQ(png.size(), at);
  EXPECT_EQ((std::vector<std::string>{"IHDR", "IDAT", "IEND"}), types);
  // Two rows, each one filter byte and 3 pixels of 3 bytes: 20 in all. A stream that inflates to
  // more makes uncompress fail.
  std::vector<uint8_t> raw(2 * (1 + 9));
  uLongf rawLen = raw.size();
  ASSERT_EQ(Z_OK, uncompress(raw.data(), &rawLen, idat.data(), idat.size()));
  // Each row starts with filter byte 0, so the pixel bytes stand unchanged, in the order red,
  // green, blue and from the top row down.
  std::vector<uint8_t> want = {0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 1, 2, 3, 250, 251, 252, 0, 0, 0};
  EXPECT_EQ(want, raw);
}

// Default Pixels have no size and no data: the encoder answers with no bytes and the save reports
// failure.
TEST(Png, RefusesEmptyPixels) {
  EXPECT_TRUE(kdtest::EncodePng(kdtest::Pixels()).empty());
  EXPECT_FALSE(kdtest::SavePng(kdtest::Pixels(), "never.png"));
}

TEST(InstallDirTest, IsCurrentWhileAliveAndGoneAfter) {
  char before[MAX_PATH];
  GetCurrentDirectoryA(sizeof before, before);
  std::string path;
  {
    // The inner scope ends the object's life before the checks below, which look at what its
    // destructor left behind.
    kdtest::InstallDir dir;
    path = dir.Path();
    ASSERT_FALSE(path.empty());
    char now[MAX_PATH];
    GetCurrentDirectoryA(sizeof now, now);
    EXPECT_STREQ(path.c_str(), now);
    // The explicit length 3 keeps the zero byte and the y; built from the bare literal, the string
    // would end after x. A text-style read or write would show up here.
    EXPECT_TRUE(dir.Write("a.cfg", std::string("x\0y", 3)));
    EXPECT_TRUE(dir.Exists("a.cfg"));
    EXPECT_EQ(std::string("x\0y", 3), dir.Read("a.cfg"));
    // The relative name lands in the installation directory because that is the current one. A
    // filled subfolder makes the removal go deeper than one level, as Windows does not remove a
    // folder that still has contents.
    CreateDirectoryA("sub", NULL);
    EXPECT_TRUE(dir.Write("sub\\b.txt", "b"));
  }
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(path.c_str()));
  char after[MAX_PATH];
  GetCurrentDirectoryA(sizeof after, after);
  EXPECT_STREQ(before, after);
}

// A timer procedure gets no pointer of the caller's, so the flag is a global, and the test clears
// it before starting the timer.
bool g_fired;

// Called from DispatchMessage while the test pumps. A timer repeats until killed; one made without
// a window is known only by the id the system chose, which arrives here as id.
void CALLBACK Fire(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(NULL, id);
  g_fired = true;
}

TEST(Pump, EndsOnTheConditionOrTheTimeOut) {
  g_fired = false;
  SetTimer(NULL, 0, 20, Fire);
  // PumpUntil asks the condition after each message it dispatches, so it returns soon after the 20
  // ms timer and the 2000 ms are only an upper limit.
  EXPECT_TRUE(kdtest::PumpUntil([] { return g_fired; }, 2000));
  DWORD start = GetTickCount();
  EXPECT_FALSE(kdtest::PumpUntil([] { return false; }, 50));
  // PumpUntil gives up only when its own tick difference has reached 50, so 40 leaves some slack.
  // The unsigned subtraction stays right when the tick count wraps.
  EXPECT_GE(GetTickCount() - start, 40u);
}

TEST(Input, TypedTextAndClicksReachTheControls) {
  HWND top = CreateWindowExA(0, "Static", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, NULL, NULL, NULL, NULL);
  // For a child window the menu argument carries the control id, 7 here, by which FindControl
  // looks it up.
  HWND edit = CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 5, 5, 100, 20, top, (HMENU)7, NULL, NULL);
  HWND box = CreateWindowExA(0, "Button", "b", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 5, 40, 100, 20, top, (HMENU)8, NULL, NULL);
  ASSERT_TRUE(top && edit && box);
  EXPECT_EQ(edit, kdtest::FindControl(top, 7));
  SetFocus(edit);
  kdtest::TypeText(edit, "abc");
  EXPECT_EQ("abc", kdtest::Text(edit));
  // Only key messages are posted; the pump's TranslateMessage turns the key-down into the
  // backspace character that the edit control acts on.
  kdtest::PressKey(edit, VK_BACK);
  EXPECT_EQ("ab", kdtest::Text(edit));
  kdtest::Click(box);
  EXPECT_TRUE(kdtest::PumpUntil([&] { return kdtest::Checked(box); }, 2000));
  DestroyWindow(top);
}

TEST(Capture, ReadsWhatAWindowPainted) {
  // A borderless popup at (20, 20) of 40 by 30 covers x 20 to 59 and y 20 to 49, so the pixel (30,
  // 30) read below lies inside it. Topmost keeps ordinary windows from covering it.
  HWND w = CreateWindowExA(WS_EX_TOPMOST, "Static", "", WS_POPUP | WS_VISIBLE, 20, 20, 40, 30, NULL, NULL, NULL, NULL);
  ASSERT_TRUE(w);
  // Lets the control do its own first painting now, so that it does not later paint over the fill.
  kdtest::PumpPending();
  HDC dc = GetDC(w);
  RECT rc = {0, 0, 40, 30};
  HBRUSH b = CreateSolidBrush(RGB(10, 200, 30));
  FillRect(dc, &rc, b);
  DeleteObject(b);
  ReleaseDC(w, dc);
  // GDI may batch a thread's drawing calls; the flush carries them out before the screen is read.
  GdiFlush();
  HDC screen = GetDC(NULL);
  COLORREF c = GetPixel(screen, 30, 30);
  ReleaseDC(NULL, screen);
  kdtest::Pixels all = kdtest::CaptureScreen();
  ASSERT_FALSE(all.Empty());
  // Compared with what GetPixel reads, not with the brush's colour, since a display of lower
  // colour depth may round it.
  EXPECT_EQ(c, all.At(30, 30));
  DestroyWindow(w);
}

// The demo script reader: each good line gives its step, each bad line its reason.
TEST(DemoScript, ReadsGoodLinesAndNamesWhatIsWrongWithBadOnes) {
  using kdtest::DemoStep;
  struct Good {
    const char *line;
    DemoStep::Kind kind;
    const char *text;    // path joined by "|", the text, or the file
    unsigned vk;
    int mods;            // 1 ctrl, 2 shift, 4 alt
    // Its meaning goes with the kind: a control id for text and select, seconds for timeout and
    // link, milliseconds for pause. For a button 0 is a left click, 1 right, 2 double and 3 only
    // if shown; a window wait with 1 comes from "if window".
    int number;
  };
  const Good good[] = {
      {"menu Windows/Connection", DemoStep::kMenu, "Windows|Connection", 0, 0, 0},
      {"  menu New Window / Quote Page ", DemoStep::kMenu, "New Window|Quote Page", 0, 0, 0},
      {"menu &Help", DemoStep::kMenu, "&Help", 0, 0, 0},
      {"key F5", DemoStep::kKey, "", VK_F5, 0, 0},
      {"key f24", DemoStep::kKey, "", VK_F24, 0, 0},
      {"key Ctrl+Shift+Q", DemoStep::kKey, "", 'Q', 3, 0},
      {"key alt+f4", DemoStep::kKey, "", VK_F4, 4, 0},
      {"key Enter", DemoStep::kKey, "", VK_RETURN, 0, 0},
      {"key Shift+Tab", DemoStep::kKey, "", VK_TAB, 2, 0},
      {"key PageDown", DemoStep::kKey, "", VK_NEXT, 0, 0},
      {"key 7", DemoStep::kKey, "", '7', 0, 0},
      {"type IBM", DemoStep::kType, "IBM", 0, 0, 0},
      {"type two  words", DemoStep::kType, "two  words", 0, 0, 0},
      {"wait window TCP Client Connection", DemoStep::kWaitWindow, "TCP Client Connection", 0, 0, 0},
      {"wait class kalder", DemoStep::kWaitClass, "kalder", 0, 0, 0},
      {"wait button &Yes", DemoStep::kWaitButton, "&Yes", 0, 0, 0},
      {"wait text #7702", DemoStep::kWaitText, "", 0, 0, 7702},
      {"wait text #14374 +|-", DemoStep::kWaitText, "+|-", 0, 0, 14374},
      {"wait text #5 =Ready now", DemoStep::kWaitText, "=Ready now", 0, 0, 5},
      {"timeout 90", DemoStep::kTimeout, "", 0, 0, 90},
      {"pause 0", DemoStep::kPause, "", 0, 0, 0},
      {"pause 1500", DemoStep::kPause, "", 0, 0, 1500},
      {"shot frame.png", DemoStep::kShot, "frame.png", 0, 0, 0},
      {"shot conn.PNG TCP Client Connection", DemoStep::kShot, "conn.PNG", 0, 0, 0},
      {"link lines.txt 20", DemoStep::kLink, "lines.txt", 0, 0, 20},
      {"link fix.txt 20 NEWSPRDTKFIX:38=1|49=S", DemoStep::kLink, "fix.txt", 0, 0, 20},
      {"button Chart", DemoStep::kButton, "Chart", 0, 0, 0},
      {"button Time&Sales", DemoStep::kButton, "Time&Sales", 0, 0, 0},
      {"button right Level II", DemoStep::kButton, "Level II", 0, 0, 1},
      {"button double Chart", DemoStep::kButton, "Chart", 0, 0, 2},
      {"button if Yes", DemoStep::kButton, "Yes", 0, 0, 3},
      {"if window Spread Trade IBM", DemoStep::kWaitWindow, "Spread Trade IBM", 0, 0, 1},
      {"wait exit", DemoStep::kWaitExit, "", 0, 0, 0},
      {"wait gone Kalderon - Spindrel", DemoStep::kWaitGone, "Kalderon - Spindrel", 0, 0, 0},
      {"select #7703 OPTC", DemoStep::kSelect, "OPTC", 0, 0, 7703},
      {"select #4 VASK Setup Configuration", DemoStep::kSelect, "VASK Setup Configuration", 0, 0, 4},
  };
  for (const Good &g : good) {
    DemoStep step;
    // Starts as true so that the reader has to clear it for a line that holds a step.
    bool blank = true;
    std::string error;
    ASSERT_TRUE(kdtest::ParseDemoLine(g.line, &step, &blank, &error)) << g.line << ": " << error;
    EXPECT_FALSE(blank) << g.line;
    EXPECT_EQ(g.kind, step.kind) << g.line;
    std::string text;
    if (step.kind == DemoStep::kMenu) {
      for (const std::string &p : step.path) text += (text.empty() ? "" : "|") + p;
    } else if (step.kind == DemoStep::kShot || step.kind == DemoStep::kLink) {
      text = step.file;
    } else {
      text = step.text;
    }
    EXPECT_EQ(g.text, text) << g.line;
    EXPECT_EQ(g.vk, step.key.vk) << g.line;
    // Packs the three flags into the table's mask: Ctrl+Shift+Q gives 1 | 2 = 3.
    EXPECT_EQ(g.mods, (step.key.ctrl ? 1 : 0) | (step.key.shift ? 2 : 0) | (step.key.alt ? 4 : 0)) << g.line;
    EXPECT_EQ(g.number, step.number) << g.line;
  }
  DemoStep shot;
  bool blank;
  std::string error;
  // The loop compares only the file of a shot, so the window caption after the file name is
  // checked here.
  ASSERT_TRUE(kdtest::ParseDemoLine("shot conn.png TCP Client Connection", &shot, &blank, &error));
  EXPECT_EQ("TCP Client Connection", shot.text);
  // A click is read as a drag that ends where it began: "click 20 70" gives the points 20, 70, 20,
  // 70.
  struct Drag {
    const char *line;
    int points[4];
    const char *caption;
  };
  const Drag drags[] = {
      {"drag 135 200 180 210 Toolkit Samples", {135, 200, 180, 210}, "Toolkit Samples"},
      {"click 20 70 Toolkit Samples", {20, 70, 20, 70}, "Toolkit Samples"},
      {"click right 5 6 Condensed Quote Window WATCH", {5, 6, 5, 6}, "Condensed Quote Window WATCH"},
      {"click double 7 8 Option Analysis Window - IBM", {7, 8, 7, 8}, "Option Analysis Window - IBM"},
      {"click double 7 8 Kalderon - Spindrel", {7, 8, 7, 8}, "Kalderon - Spindrel"},
  };
  for (const Drag &d : drags) {
    DemoStep step;
    ASSERT_TRUE(kdtest::ParseDemoLine(d.line, &step, &blank, &error)) << d.line << ": " << error;
    EXPECT_EQ(DemoStep::kDrag, step.kind) << d.line;
    EXPECT_EQ(std::vector<int>(d.points, d.points + 4), std::vector<int>(step.points, step.points + 4)) << d.line;
    EXPECT_EQ(d.caption, step.text) << d.line;
    // The expected number comes from the line itself: 1 with the word right, 2 with double, else
    // 0. A new row must not have either word inside its caption.
    EXPECT_EQ(strstr(d.line, " right ") ? 1 : strstr(d.line, " double ") ? 2 : 0, step.number) << d.line;
  }

  // Empty and comment lines succeed with blank set, which tells them apart from both a step and an
  // error.
  for (const char *line : {"", "   ", "# a comment", "  # indented comment"}) {
    DemoStep step;
    ASSERT_TRUE(kdtest::ParseDemoLine(line, &step, &blank, &error)) << line;
    EXPECT_TRUE(blank) << line;
  }

  struct Bad {
    const char *line;
    const char *why;   // part of the message
  };
  // Limits are probed just outside: F0 and F25, timeout 0 and 3601, pause 600001. Step words are
  // case-sensitive, though key names are not. File names with a folder or drive are refused, as
  // the driver appends them to its output folder.
  const Bad bad[] = {
      {"tap Connect", "unknown step \"tap\""},
      {"Menu Windows", "unknown step \"Menu\""},
      {"menu", "caption path"},
      {"menu Windows//Connection", "empty caption"},
      {"menu Windows/&", "empty caption"},
      {"key", "needs a key"},
      {"key F25", "unknown key \"F25\""},
      {"key F0", "unknown key"},
      {"key Ctrl+", "unknown key"},
      {"key Ctrl+Ctrl+Q", "unknown key"},
      {"key Hyper+Q", "unknown key"},
      {"key Ctrl Q", "unknown key"},
      {"type", "needs a text"},
      {"wait", "window CAPTION"},
      {"wait window", "needs a caption"},
      {"wait class", "needs a class name"},
      {"wait gone", "wait gone needs a caption"},
      {"wait button", "needs a caption"},
      {"wait text", "wait text needs #ID"},
      {"wait text 7702", "wait text needs #ID"},
      {"wait text 14374 +", "wait text needs #ID"},
      {"select", "select needs #ID"},
      {"select #7703", "select needs #ID"},
      {"select 7703 OPTC", "select needs #ID"},
      {"select #0 OPTC", "select needs #ID"},
      {"select #x OPTC", "select needs #ID"},
      {"wait for Quote", "window CAPTION"},
      {"if window", "if needs"},
      {"if button OK", "if needs"},
      {"timeout 0", "1 to 3600"},
      {"timeout 3601", "1 to 3600"},
      {"timeout soon", "1 to 3600"},
      {"pause", "milliseconds"},
      {"pause -5", "milliseconds"},
      {"pause 600001", "milliseconds"},
      {"button", "needs a caption"},
      {"button right", "needs a caption"},
      {"shot", "needs a file name"},
      {"shot frame.bmp", "must end in .png"},
      {"shot .png", "must end in .png"},
      {"shot ../frame.png", "bare file name"},
      {"shot C:frame.png", "bare file name"},
      {"shot sub\\frame.png", "bare file name"},
      {"shot /tmp/frame.png", "bare file name"},
      {"link lines.png 5", "ending in .txt"},
      {"link ../lines.txt 5", "bare file name"},
      {"link lines.txt 0", "seconds from 1 to 600"},
      {"link lines.txt", "seconds from 1 to 600"},
      {"drag 1 2 3 Samples", "X1 Y1 X2 Y2"},
      {"drag 1 2 3 4", "needs a window caption"},
      {"click 5 Samples", "X Y"},
      {"click -1 5 Samples", "from 0 to 4000"},
  };
  for (const Bad &b : bad) {
    DemoStep step;
    // Fresh for each line, so a message left from the line before cannot satisfy the search.
    std::string why;
    EXPECT_FALSE(kdtest::ParseDemoLine(b.line, &step, &blank, &why)) << b.line;
    EXPECT_NE(std::string::npos, why.find(b.why)) << b.line << ": " << why;
  }
}

TEST(DemoScript, AWholeScriptKeepsLineNumbersAndStopsAtTheFirstBadLine) {
  std::vector<kdtest::DemoStep> steps;
  std::string error;
  ASSERT_TRUE(kdtest::ParseDemoScript("# demo\n\nmenu Windows/Connection\r\nshot a.png\n", &steps, &error));
  ASSERT_EQ(2u, steps.size());
  EXPECT_EQ(3, steps[0].line);
  EXPECT_EQ("Connection", steps[0].path[1]);
  EXPECT_EQ(4, steps[1].line);
  EXPECT_FALSE(kdtest::ParseDemoScript("pause 1\nshot a.png\nfrobnicate\nshot b.png", &steps, &error));
  EXPECT_EQ("line 3: unknown step \"frobnicate\"", error);
  // The two steps of the first parse and the good ones before the bad line are all gone: a failed
  // parse leaves nothing to run.
  EXPECT_TRUE(steps.empty());
}

TEST(DemoScript, MenuCaptionsCompareWithoutMarksAcceleratorsAndCase) {
  EXPECT_EQ("open existing layout...", kdtest::MenuCaptionKey("O&pen Existing Layout..."));
  // A doubled & stands for a real one and stays as a single &, while a lone & only marks the
  // access key and is dropped.
  EXPECT_EQ("p&l summary", kdtest::MenuCaptionKey("P&&L Summary"));
  // The tab and the shortcut text after it are cut off, and outer blanks are trimmed.
  EXPECT_EQ("quote page", kdtest::MenuCaptionKey(" &Quote Page\tCtrl+Q"));
  EXPECT_EQ(kdtest::MenuCaptionKey("New Window"), kdtest::MenuCaptionKey("&New window"));
}

}  // namespace
