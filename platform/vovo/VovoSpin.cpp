// VOVOSpin32: two arrow halves (upper raises, lower lowers the value by one per click); the
// up and down keys do the same.
#include "VovoInternal.h"

namespace {

struct SpinState {
  int lo, hi, pos;
};

SpinState *State(HWND hwnd) { return (SpinState *)GetWindowLongPtrA(hwnd, 0); }

void Step(HWND hwnd, int delta) {
  SpinState *st = State(hwnd);
  int pos = VovoClamp(st->pos + delta, st->lo, st->hi);
  if (pos == st->pos) return;
  st->pos = pos;
  VovoNotifyParent(hwnd, VON_CHANGE);
}

void OnPaint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT rc, up, down;
  GetClientRect(hwnd, &rc);
  up = down = rc;
  up.bottom = down.top = rc.bottom / 2;
  DrawFrameControl(dc, &up, DFC_SCROLL, DFCS_SCROLLUP);
  DrawFrameControl(dc, &down, DFC_SCROLL, DFCS_SCROLLDOWN);
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK SpinProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
  case WM_NCCREATE: SetWindowLongPtrA(hwnd, 0, (LONG_PTR) new SpinState{0, 100, 0}); break;
  case WM_NCDESTROY: delete State(hwnd); SetWindowLongPtrA(hwnd, 0, 0); break;
  case WM_PAINT: OnPaint(hwnd); return 0;
  case WM_GETDLGCODE: return DLGC_WANTARROWS;
  case WM_LBUTTONDOWN: {
    RECT rc;
    GetClientRect(hwnd, &rc);
    Step(hwnd, (short)HIWORD(lParam) < rc.bottom / 2 ? 1 : -1);
    return 0;
  }
  case WM_KEYDOWN:
    if (wParam == VK_UP) { Step(hwnd, 1); return 0; }
    if (wParam == VK_DOWN) { Step(hwnd, -1); return 0; }
    break;
  case SPM_SETRANGE: {
    SpinState *st = State(hwnd);
    st->lo = (int)wParam < (int)lParam ? (int)wParam : (int)lParam;
    st->hi = (int)wParam < (int)lParam ? (int)lParam : (int)wParam;
    st->pos = VovoClamp(st->pos, st->lo, st->hi);
    return TRUE;
  }
  case SPM_SETPOS: State(hwnd)->pos = VovoClamp((int)wParam, State(hwnd)->lo, State(hwnd)->hi); return TRUE;
  case SPM_GETPOS: return State(hwnd)->pos;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

BOOL VovoRegisterSpin(HINSTANCE hInst) {
  WNDCLASSEXA wc = {sizeof wc};
  wc.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = SpinProc;
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.hInstance = hInst;
  wc.hCursor = LoadCursor(NULL, IDC_ARROW);
  wc.lpszClassName = VOVO_SPIN_CLASS;
  return RegisterClassExA(&wc) != 0;
}
