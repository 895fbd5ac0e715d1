// VOVOPercentBar: a bar filled to the position's share of the range, the percentage written in
// its middle. WM_USER sets the range (wParam low, lParam high), WM_USER + 1 the position.
#include "VovoInternal.h"

#include <stdio.h>

namespace {

struct BarState {
  int lo, hi, pos;
};

BarState *State(HWND hwnd) { return (BarState *)GetWindowLongPtrA(hwnd, 0); }

int Percent(const BarState *st) {
  if (st->hi <= st->lo) return 0;
  long long num = (long long)(st->pos - st->lo) * 100;
  return (int)(num / (st->hi - st->lo));
}

void OnPaint(HWND hwnd) {
  BarState *st = State(hwnd);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT rc, fill;
  GetClientRect(hwnd, &rc);
  int pct = Percent(st);
  fill = rc;
  fill.right = rc.left + (rc.right - rc.left) * pct / 100;
  FillRect(dc, &rc, GetSysColorBrush(COLOR_WINDOW));
  FillRect(dc, &fill, GetSysColorBrush(COLOR_HIGHLIGHT));
  char text[16];
  snprintf(text, sizeof text, "%d%%", pct);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  DrawTextA(dc, text, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(dc, old);
  FrameRect(dc, &rc, GetSysColorBrush(COLOR_BTNSHADOW));
  EndPaint(hwnd, &ps);
}

LRESULT SetRange(HWND hwnd, int lo, int hi) {
  BarState *st = State(hwnd);
  st->lo = lo < hi ? lo : hi;
  st->hi = lo < hi ? hi : lo;
  st->pos = VovoClamp(st->pos, st->lo, st->hi);
  InvalidateRect(hwnd, NULL, FALSE);
  return TRUE;
}

LRESULT SetPos(HWND hwnd, int pos) {
  BarState *st = State(hwnd);
  int old = st->pos;
  st->pos = VovoClamp(pos, st->lo, st->hi);
  InvalidateRect(hwnd, NULL, FALSE);
  return old;
}

LRESULT CALLBACK PercentBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
  case WM_NCCREATE: SetWindowLongPtrA(hwnd, 0, (LONG_PTR) new BarState{0, 100, 0}); break;
  case WM_NCDESTROY: delete State(hwnd); SetWindowLongPtrA(hwnd, 0, 0); break;
  case WM_PAINT: OnPaint(hwnd); return 0;
  case WM_ERASEBKGND: return 1;
  case PBM_VOVO_SETRANGE: return SetRange(hwnd, (int)wParam, (int)lParam);
  case PBM_VOVO_SETPOS: return SetPos(hwnd, (int)wParam);
  case PBM_VOVO_GETPOS: return State(hwnd)->pos;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

BOOL VovoRegisterPercentBar(HINSTANCE hInst) {
  WNDCLASSEXA wc = {sizeof wc};
  wc.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = PercentBarProc;
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.hInstance = hInst;
  wc.hCursor = LoadCursor(NULL, IDC_ARROW);
  wc.lpszClassName = VOVO_PERCENTBAR_CLASS;
  return RegisterClassExA(&wc) != 0;
}
