// VOVODial32: a round knob; the value follows the angle of a click or drag (lowest at the
// bottom left, highest at the bottom right, 270 degrees of sweep); arrow keys step by one.
#include "VovoInternal.h"

#include <math.h>

namespace {

struct DialState {
  int lo, hi, pos;
};

DialState *State(HWND hwnd) { return (DialState *)GetWindowLongPtrA(hwnd, 0); }

const double kPi = 3.14159265358979323846;

// Angle of the value, in radians, measured counter-clockwise from the positive x axis.
double AngleOf(const DialState *st) {
  double f = st->hi > st->lo ? (double)(st->pos - st->lo) / (st->hi - st->lo) : 0;
  return (225.0 - 270.0 * f) * kPi / 180.0;
}

void Change(HWND hwnd, int pos) {
  DialState *st = State(hwnd);
  pos = VovoClamp(pos, st->lo, st->hi);
  if (pos == st->pos) return;
  st->pos = pos;
  InvalidateRect(hwnd, NULL, FALSE);
  VovoNotifyParent(hwnd, VON_CHANGE);
}

void OnMouse(HWND hwnd, LPARAM lParam) {
  DialState *st = State(hwnd);
  RECT rc;
  GetClientRect(hwnd, &rc);
  double dx = (short)LOWORD(lParam) - rc.right / 2.0, dy = rc.bottom / 2.0 - (short)HIWORD(lParam);
  double deg = atan2(dy, dx) * 180.0 / kPi;   // -180..180, 0 to the right
  double fromStart = 225.0 - deg;             // degrees clockwise from the lowest value
  if (fromStart < 0) fromStart += 360.0;
  if (fromStart > 270.0) fromStart = fromStart > 315.0 ? 0 : 270.0;
  Change(hwnd, st->lo + (int)floor((st->hi - st->lo) * fromStart / 270.0 + 0.5));
}

void OnPaint(HWND hwnd) {
  DialState *st = State(hwnd);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT rc;
  GetClientRect(hwnd, &rc);
  FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
  int r = (rc.right < rc.bottom ? rc.right : rc.bottom) / 2 - 2;
  int cx = rc.right / 2, cy = rc.bottom / 2;
  HGDIOBJ oldBrush = SelectObject(dc, GetSysColorBrush(COLOR_WINDOW));
  Ellipse(dc, cx - r, cy - r, cx + r, cy + r);
  double a = AngleOf(st);
  MoveToEx(dc, cx, cy, NULL);
  LineTo(dc, cx + (int)(cos(a) * (r - 2)), cy - (int)(sin(a) * (r - 2)));
  SelectObject(dc, oldBrush);
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK DialProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
  case WM_NCCREATE: SetWindowLongPtrA(hwnd, 0, (LONG_PTR) new DialState{0, 100, 0}); break;
  case WM_NCDESTROY: delete State(hwnd); SetWindowLongPtrA(hwnd, 0, 0); break;
  case WM_PAINT: OnPaint(hwnd); return 0;
  case WM_ERASEBKGND: return 1;
  case WM_GETDLGCODE: return DLGC_WANTARROWS;
  case WM_LBUTTONDOWN: SetFocus(hwnd); SetCapture(hwnd); OnMouse(hwnd, lParam); return 0;
  case WM_MOUSEMOVE: if (GetCapture() == hwnd) OnMouse(hwnd, lParam); return 0;
  case WM_LBUTTONUP: if (GetCapture() == hwnd) ReleaseCapture(); return 0;
  case WM_KEYDOWN:
    if (wParam == VK_UP || wParam == VK_RIGHT) { Change(hwnd, State(hwnd)->pos + 1); return 0; }
    if (wParam == VK_DOWN || wParam == VK_LEFT) { Change(hwnd, State(hwnd)->pos - 1); return 0; }
    break;
  case DLM_SETRANGE: {
    DialState *st = State(hwnd);
    st->lo = (int)wParam < (int)lParam ? (int)wParam : (int)lParam;
    st->hi = (int)wParam < (int)lParam ? (int)lParam : (int)wParam;
    st->pos = VovoClamp(st->pos, st->lo, st->hi);
    InvalidateRect(hwnd, NULL, FALSE);
    return TRUE;
  }
  case DLM_SETPOS: State(hwnd)->pos = VovoClamp((int)wParam, State(hwnd)->lo, State(hwnd)->hi); InvalidateRect(hwnd, NULL, FALSE); return TRUE;
  case DLM_GETPOS: return State(hwnd)->pos;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

BOOL VovoRegisterDial(HINSTANCE hInst) {
  WNDCLASSEXA wc = {sizeof wc};
  wc.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = DialProc;
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.hInstance = hInst;
  wc.hCursor = LoadCursor(NULL, IDC_ARROW);
  wc.lpszClassName = VOVO_DIAL_CLASS;
  return RegisterClassExA(&wc) != 0;
}
