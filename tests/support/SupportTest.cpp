// The test support itself: PNG bytes decode back to the pixels, the message loop ends on its
// condition or its time-out, the installation directory comes and goes, posted input arrives.
#include "support/WinTest.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

uint32_t Be32(const uint8_t *p) { return (uint32_t)p[0] << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

TEST(Png, EncodesChunksWhoseDataInflatesToTheScanlines) {
  kdtest::Pixels p;
  p.width = 3;
  p.height = 2;
  p.px = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(1, 2, 3), RGB(250, 251, 252), RGB(0, 0, 0)};
  std::vector<uint8_t> png = kdtest::EncodePng(p);
  ASSERT_GT(png.size(), 8u + 25 + 12);
  EXPECT_EQ(0, memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8));
  // Walk the chunks, check every CRC, gather IDAT.
  size_t at = 8;
  std::vector<uint8_t> idat;
  std::vector<std::string> types;
  while (at + 12 <= png.size()) {
    uint32_t len = Be32(&png[at]);
    ASSERT_LE(at + 12 + len, png.size());
    std::string type((const char *)&png[at + 4], 4);
    types.push_back(type);
    uLong crc = crc32(crc32(0L, Z_NULL, 0), &png[at + 4], 4 + len);
    EXPECT_EQ(crc, Be32(&png[at + 8 + len])) << type;
    if (type == "IHDR") {
      EXPECT_EQ(3u, Be32(&png[at + 8]));
      EXPECT_EQ(2u, Be32(&png[at + 12]));
      EXPECT_EQ(8, png[at + 16]);
      EXPECT_EQ(2, png[at + 17]);
    }
    if (type == "IDAT") idat.insert(idat.end(), &png[at + 8], &png[at + 8 + len]);
    at += 12 + len;
  }
  EXPECT_EQ(png.size(), at);
  EXPECT_EQ((std::vector<std::string>{"IHDR", "IDAT", "IEND"}), types);
  std::vector<uint8_t> raw(2 * (1 + 9));
  uLongf rawLen = raw.size();
  ASSERT_EQ(Z_OK, uncompress(raw.data(), &rawLen, idat.data(), idat.size()));
  std::vector<uint8_t> want = {0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 1, 2, 3, 250, 251, 252, 0, 0, 0};
  EXPECT_EQ(want, raw);
}

TEST(Png, RefusesEmptyPixels) {
  EXPECT_TRUE(kdtest::EncodePng(kdtest::Pixels()).empty());
  EXPECT_FALSE(kdtest::SavePng(kdtest::Pixels(), "never.png"));
}

TEST(InstallDirTest, IsCurrentWhileAliveAndGoneAfter) {
  char before[MAX_PATH];
  GetCurrentDirectoryA(sizeof before, before);
  std::string path;
  {
    kdtest::InstallDir dir;
    path = dir.Path();
    ASSERT_FALSE(path.empty());
    char now[MAX_PATH];
    GetCurrentDirectoryA(sizeof now, now);
    EXPECT_STREQ(path.c_str(), now);
    EXPECT_TRUE(dir.Write("a.cfg", std::string("x\0y", 3)));
    EXPECT_TRUE(dir.Exists("a.cfg"));
    EXPECT_EQ(std::string("x\0y", 3), dir.Read("a.cfg"));
    CreateDirectoryA("sub", NULL);
    EXPECT_TRUE(dir.Write("sub\\b.txt", "b"));
  }
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(path.c_str()));
  char after[MAX_PATH];
  GetCurrentDirectoryA(sizeof after, after);
  EXPECT_STREQ(before, after);
}

bool g_fired;

void CALLBACK Fire(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(NULL, id);
  g_fired = true;
}

TEST(Pump, EndsOnTheConditionOrTheTimeOut) {
  g_fired = false;
  SetTimer(NULL, 0, 20, Fire);
  EXPECT_TRUE(kdtest::PumpUntil([] { return g_fired; }, 2000));
  DWORD start = GetTickCount();
  EXPECT_FALSE(kdtest::PumpUntil([] { return false; }, 50));
  EXPECT_GE(GetTickCount() - start, 40u);
}

TEST(Input, TypedTextAndClicksReachTheControls) {
  HWND top = CreateWindowExA(0, "Static", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, NULL, NULL, NULL, NULL);
  HWND edit = CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 5, 5, 100, 20, top, (HMENU)7, NULL, NULL);
  HWND box = CreateWindowExA(0, "Button", "b", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 5, 40, 100, 20, top, (HMENU)8, NULL, NULL);
  ASSERT_TRUE(top && edit && box);
  EXPECT_EQ(edit, kdtest::FindControl(top, 7));
  SetFocus(edit);
  kdtest::TypeText(edit, "abc");
  EXPECT_EQ("abc", kdtest::Text(edit));
  kdtest::PressKey(edit, VK_BACK);
  EXPECT_EQ("ab", kdtest::Text(edit));
  kdtest::Click(box);
  EXPECT_TRUE(kdtest::PumpUntil([&] { return kdtest::Checked(box); }, 2000));
  DestroyWindow(top);
}

TEST(Capture, ReadsWhatAWindowPainted) {
  HWND w = CreateWindowExA(WS_EX_TOPMOST, "Static", "", WS_POPUP | WS_VISIBLE, 20, 20, 40, 30, NULL, NULL, NULL, NULL);
  ASSERT_TRUE(w);
  kdtest::PumpPending();
  HDC dc = GetDC(w);
  RECT rc = {0, 0, 40, 30};
  HBRUSH b = CreateSolidBrush(RGB(10, 200, 30));
  FillRect(dc, &rc, b);
  DeleteObject(b);
  ReleaseDC(w, dc);
  GdiFlush();
  HDC screen = GetDC(NULL);
  COLORREF c = GetPixel(screen, 30, 30);
  ReleaseDC(NULL, screen);
  kdtest::Pixels all = kdtest::CaptureScreen();
  ASSERT_FALSE(all.Empty());
  EXPECT_EQ(c, all.At(30, 30));
  DestroyWindow(w);
}

}  // namespace
