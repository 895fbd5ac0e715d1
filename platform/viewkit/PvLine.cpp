// pvLine32: an etched separator line, horizontal when the field is wider than tall.
#include "ViewInternal.h"

namespace {

// Draws one etched edge along the middle of the client area, and leaves everything but painting
// and hit testing to the system.
LRESULT CALLBACK PvLineProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
  case WM_PAINT: {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    bool horizontal = rc.right >= rc.bottom;
    // The etched edge is two pixels thick: a height of 10 gives top 4, so it covers rows 4 and 5.
    if (horizontal) rc.top = (rc.bottom - 2) / 2;
    else rc.left = (rc.right - 2) / 2;
    DrawEdge(dc, &rc, EDGE_ETCHED, horizontal ? BF_TOP : BF_LEFT);
    EndPaint(hwnd, &ps);
    return 0;
  }
  // The mouse goes to the window underneath, so the line never takes a click.
  case WM_NCHITTEST: return HTTRANSPARENT;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

BOOL RegisterPvLine(HINSTANCE hInst) {
  WNDCLASSEXA wc = {sizeof wc};
  wc.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = PvLineProc;
  wc.hInstance = hInst;
  wc.hCursor = LoadCursor(NULL, IDC_ARROW);
  wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
  wc.lpszClassName = PV_LINE_CLASS;
  return RegisterClassExA(&wc) != 0;
}
