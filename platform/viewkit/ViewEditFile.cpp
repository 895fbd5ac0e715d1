// The kit's read-only text viewer: a top-level window with a multi-line edit holding the file
// as it was when the viewer opened (callers delete some files right after showing them).
#include "ViewInternal.h"

#include <stdio.h>
#include <string.h>

namespace {

const char kEditFileClass[] = "pvEditFile32";
const long kMaxViewerBytes = 4L << 20;   // larger files are shown cut, with a note

bool ReadTextFile(const char *name, std::string *out) {
  FILE *f = fopen(name, "rb");
  if (!f) return false;
  char buf[8192];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0 && (long)out->size() < kMaxViewerBytes) out->append(buf, n);
  bool cut = !feof(f);
  fclose(f);
  if (cut) {
    out->resize(kMaxViewerBytes);
    out->append("\n[... the rest of the file is not shown]");
  }
  return true;
}

// The edit control wants CR LF line ends; files may have bare LF.
std::string WithCrLf(const std::string &s) {
  std::string out;
  out.reserve(s.size() + s.size() / 16);
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\n' && (i == 0 || s[i - 1] != '\r')) out += '\r';
    if (s[i] != 0) out += s[i];
  }
  return out;
}

HWND Edit(HWND hwnd) { return GetDlgItem(hwnd, 1); }

LRESULT CALLBACK EditFileProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
  case WM_CREATE: {
    HWND e = CreateWindowExA(WS_EX_CLIENTEDGE, "Edit", "",
                             WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                             0, 0, 10, 10, hwnd, (HMENU)1, ((CREATESTRUCTA *)lParam)->hInstance, NULL);
    if (!e) return -1;
    SendMessageA(e, WM_SETFONT, (WPARAM)GetStockObject(ANSI_FIXED_FONT), FALSE);
    SendMessageA(e, EM_SETLIMITTEXT, 0, 0);
    return 0;
  }
  case WM_SIZE: MoveWindow(Edit(hwnd), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE); return 0;
  case WM_SETFOCUS: SetFocus(Edit(hwnd)); return 0;
  case WM_KEYDOWN: if (wParam == VK_ESCAPE) DestroyWindow(hwnd); return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

BOOL RegisterEditFileClass(HINSTANCE hInst) {
  WNDCLASSEXA wc = {sizeof wc};
  wc.lpfnWndProc = EditFileProc;
  wc.hInstance = hInst;
  wc.hCursor = LoadCursor(NULL, IDC_ARROW);
  wc.hIcon = LoadIcon(NULL, IDI_APPLICATION);
  wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
  wc.lpszClassName = kEditFileClass;
  return RegisterClassExA(&wc) != 0;
}

void UnregisterEditFileClass(HINSTANCE hInst) { UnregisterClassA(kEditFileClass, hInst); }

HWND vwEditFile(HWND hwndOwner, LPCSTR fileName, LPCSTR filter, int x, int y, int cx, int cy, UINT) {
  std::string text;
  if (fileName && *fileName && !ReadTextFile(fileName, &text)) {
    KitTrace("text viewer: cannot read \"%s\"", fileName);
    return NULL;
  }
  const char *caption = fileName && *fileName ? fileName : filter ? filter : "";
  HWND hwnd = CreateWindowExA(0, kEditFileClass, caption, WS_OVERLAPPEDWINDOW, x, y, cx > 0 ? cx : 300, cy > 0 ? cy : 200,
                              hwndOwner, NULL, KitInstance(), NULL);
  if (!hwnd) return NULL;
  SetWindowTextA(Edit(hwnd), WithCrLf(text).c_str());
  ShowWindow(hwnd, SW_SHOW);
  return hwnd;
}
