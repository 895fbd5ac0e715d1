// Reading pixels from the screen and writing them as PNG (a small encoder over zlib).
#include "WinTest.h"

#include <stdio.h>
#include <stdlib.h>
#include <zlib.h>

namespace kdtest {

namespace {

// A 32-bit top-down DIB section of w by h selected into a memory DC; Read gives its pixels.
struct Dib {
  HDC mem = NULL;
  HBITMAP bmp = NULL;
  HGDIOBJ old = NULL;
  void *bits = NULL;
  int w, h;
  Dib(HDC ref, int w_, int h_) : w(w_), h(h_) {
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;   // top row first
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    mem = CreateCompatibleDC(ref);
    bmp = CreateDIBSection(ref, &bi, DIB_RGB_COLORS, &bits, NULL, 0);
    if (mem && bmp) old = SelectObject(mem, bmp);
  }
  ~Dib() {
    if (old) SelectObject(mem, old);
    if (bmp) DeleteObject(bmp);
    if (mem) DeleteDC(mem);
  }
  Dib(const Dib &) = delete;
  Dib &operator=(const Dib &) = delete;
  bool Ok() const { return old != NULL; }
  Pixels Read() const {
    GdiFlush();
    Pixels p;
    p.width = w;
    p.height = h;
    p.px.resize((size_t)w * h);
    const uint8_t *b = (const uint8_t *)bits;   // B, G, R, unused
    for (size_t i = 0; i < p.px.size(); ++i) p.px[i] = RGB(b[4 * i + 2], b[4 * i + 1], b[4 * i]);
    return p;
  }
};

Pixels Grab(HDC src, int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return Pixels();
  Dib dib(src, w, h);
  if (!dib.Ok() || !BitBlt(dib.mem, 0, 0, w, h, src, x, y, SRCCOPY)) return Pixels();
  return dib.Read();
}

void Put32(std::vector<uint8_t> &out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back((uint8_t)(v >> s));
}

void Chunk(std::vector<uint8_t> &out, const char *type, const std::vector<uint8_t> &data) {
  Put32(out, (uint32_t)data.size());
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, out.data() + start, (uInt)(out.size() - start));
  Put32(out, (uint32_t)crc);
}

}  // namespace

int Pixels::Count(COLORREF c, int x0, int y0, int x1, int y1) const {
  if (x1 < 0 || x1 > width) x1 = width;
  if (y1 < 0 || y1 > height) y1 = height;
  int n = 0;
  for (int y = y0 < 0 ? 0 : y0; y < y1; ++y)
    for (int x = x0 < 0 ? 0 : x0; x < x1; ++x) n += At(x, y) == c;
  return n;
}

Pixels CaptureClient(HWND hwnd) {
  RedrawWindow(hwnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  GdiFlush();
  RECT rc;
  GetClientRect(hwnd, &rc);
  // Through the window's own DC: its painted bits, children included, even when some other
  // window lies over it.
  HDC dc = GetDC(hwnd);
  Pixels p = Grab(dc, 0, 0, rc.right, rc.bottom);
  ReleaseDC(hwnd, dc);
  return p;
}

Pixels PrintClient(HWND hwnd) {
  RECT rc;
  if (!GetClientRect(hwnd, &rc) || rc.right <= 0 || rc.bottom <= 0) return Pixels();
  Dib dib(NULL, rc.right, rc.bottom);
  if (!dib.Ok()) return Pixels();
  // What the window leaves unpainted keeps a colour no window paints.
  HBRUSH unpainted = CreateSolidBrush(RGB(1, 2, 3));
  FillRect(dib.mem, &rc, unpainted);
  DeleteObject(unpainted);
  SendMessageA(hwnd, WM_PRINTCLIENT, (WPARAM)dib.mem, PRF_CLIENT | PRF_ERASEBKGND);
  return dib.Read();
}

Pixels CaptureScreen() {
  HDC screen = GetDC(NULL);
  Pixels p = Grab(screen, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  ReleaseDC(NULL, screen);
  return p;
}

std::vector<uint8_t> EncodePng(const Pixels &p) {
  std::vector<uint8_t> out;
  if (p.Empty()) return out;
  // Scanlines with filter type 0, then one zlib stream.
  std::vector<uint8_t> raw;
  raw.reserve((size_t)p.height * (1 + 3 * (size_t)p.width));
  for (int y = 0; y < p.height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < p.width; ++x) {
      COLORREF c = p.At(x, y);
      raw.push_back(GetRValue(c));
      raw.push_back(GetGValue(c));
      raw.push_back(GetBValue(c));
    }
  }
  uLongf packedSize = compressBound((uLong)raw.size());
  std::vector<uint8_t> packed(packedSize);
  if (compress(packed.data(), &packedSize, raw.data(), (uLong)raw.size()) != Z_OK) return out;
  packed.resize(packedSize);
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  out.assign(kSignature, kSignature + 8);
  std::vector<uint8_t> ihdr;
  Put32(ihdr, (uint32_t)p.width);
  Put32(ihdr, (uint32_t)p.height);
  ihdr.push_back(8);   // bit depth
  ihdr.push_back(2);   // colour type: RGB
  ihdr.push_back(0);   // compression
  ihdr.push_back(0);   // filter
  ihdr.push_back(0);   // no interlace
  Chunk(out, "IHDR", ihdr);
  Chunk(out, "IDAT", packed);
  Chunk(out, "IEND", std::vector<uint8_t>());
  return out;
}

bool SavePng(const Pixels &p, const std::string &path) {
  std::vector<uint8_t> png = EncodePng(p);
  if (png.empty()) return false;
  // Written under a temporary name and then moved over the target, never half a file.
  std::string tmp = path + ".tmp";
  FILE *f = fopen(tmp.c_str(), "wb");
  if (!f) return false;
  bool ok = fwrite(png.data(), 1, png.size(), f) == png.size();
  ok = fclose(f) == 0 && ok;
  if (ok) ok = MoveFileExA(tmp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
  if (!ok) DeleteFileA(tmp.c_str());
  return ok;
}

bool SaveWindowPng(HWND hwnd, const std::string &path) { return SavePng(CaptureClient(hwnd), path); }
bool SaveScreenPng(const std::string &path) { return SavePng(CaptureScreen(), path); }

void ShotIfAsked(HWND hwnd, const std::string &name) {
  const char *dir = getenv("KD_SHOT_DIR");
  if (!dir || !*dir) return;
  std::string d = dir;
  if (d[0] == '/') d = "Z:" + d;   // a Unix path from the shell that started Wine
  SaveWindowPng(hwnd, d + "\\" + name + ".png");
}

}  // namespace kdtest
