// pvColor32: a colour picker of 16 swatches in a 4 x 4 grid plus a strip showing the current
// colour. A click or the arrow keys choose; each choice by the user notifies the parent with
// WM_COMMAND (id, PVCN_CHANGE). PVCM_SETCOLOR takes any colour, not only a swatch.
#include "ViewInternal.h"

namespace {

// The current colour is the control's whole state, held as a COLORREF in the window's extra bytes.
// Clicks, arrow keys and PVCM_SETCOLOR all end in Choose, which stores the colour and asks for a
// repaint; painting reads it back and marks the first swatch equal to it. Drawing and hit testing
// both take their rectangles from Cell, so a change of layout there moves both together.
const COLORREF kSwatches[16] = {
  RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
  RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
  RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
  RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
};

COLORREF GetColor(HWND hwnd) { return (COLORREF)GetWindowLongPtrA(hwnd, 0); }

// The grid takes the top four fifths; the current colour strip the rest.
RECT Cell(HWND hwnd, int i) {
  // Multiplying before dividing makes neighbours share an edge, so no gaps appear when the width
  // is not a multiple of 4. In a 100 x 100 client area gridH is 80, and swatch 5 (column 1, row 1)
  // spans 25..50 across and 20..40 down.
  RECT rc;
  GetClientRect(hwnd, &rc);
  int gridH = rc.bottom * 4 / 5;
  RECT c = {rc.right * (i % 4) / 4, gridH * (i / 4) / 4, rc.right * (i % 4 + 1) / 4, gridH * (i / 4 + 1) / 4};
  return c;
}

int Current(HWND hwnd) {
  for (int i = 0; i < 16; ++i)
    if (kSwatches[i] == GetColor(hwnd)) return i;
  // The colour set through PVCM_SETCOLOR matches no swatch; OnPaint then marks none.
  return -1;
}

void Choose(HWND hwnd, COLORREF c, bool byUser) {
  SetWindowLongPtrA(hwnd, 0, (LONG_PTR)c);
  InvalidateRect(hwnd, NULL, FALSE);
  if (byUser && GetParent(hwnd))
    SendMessageA(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), PVCN_CHANGE), (LPARAM)hwnd);
}

void Fill(HDC dc, const RECT &r, COLORREF c) {
  HBRUSH b = CreateSolidBrush(c);
  FillRect(dc, &r, b);
  DeleteObject(b);
}

void OnPaint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT rc;
  GetClientRect(hwnd, &rc);
  int cur = Current(hwnd);
  for (int i = 0; i < 16; ++i) {
    RECT c = Cell(hwnd, i);
    Fill(dc, c, kSwatches[i]);
    if (i == cur) {
      // DrawFocusRect inverts pixels, so the swatch must be filled afresh before each marking.
      DrawFocusRect(dc, &c);
      InflateRect(&c, -2, -2);
      DrawFocusRect(dc, &c);
    }
  }
  RECT strip = rc;
  strip.top = rc.bottom * 4 / 5;
  Fill(dc, strip, GetColor(hwnd));
  EndPaint(hwnd, &ps);
}

void OnClick(HWND hwnd, LPARAM lParam) {
  SetFocus(hwnd);
  POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
  for (int i = 0; i < 16; ++i) {
    RECT c = Cell(hwnd, i);
    // PtInRect leaves out the right and bottom edges, so a shared edge belongs to one swatch. A
    // click on the strip only takes the focus.
    if (PtInRect(&c, pt)) Choose(hwnd, kSwatches[i], true);
  }
}

void OnKey(HWND hwnd, WPARAM key) {
  int cur = Current(hwnd);
  if (cur < 0) cur = 0;
  int next = cur;
  // Moves stop at the grid's edges and do not wrap: from 5, down gives 9, but from 3, right stays
  // at 3.
  if (key == VK_LEFT && cur % 4) next = cur - 1;
  if (key == VK_RIGHT && cur % 4 < 3) next = cur + 1;
  if (key == VK_UP && cur >= 4) next = cur - 4;
  if (key == VK_DOWN && cur < 12) next = cur + 4;
  if (next != Current(hwnd)) Choose(hwnd, kSwatches[next], true);
}

LRESULT CALLBACK PvColorProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
  case WM_PAINT: OnPaint(hwnd); return 0;
  // The swatches and the strip cover the whole client area, so erasing first would only add
  // flicker.
  case WM_ERASEBKGND: return 1;
  case WM_LBUTTONDOWN: OnClick(hwnd, lParam); return 0;
  case WM_KEYDOWN: OnKey(hwnd, wParam); return 0;
  // Without this, IsDialogMessage would use the arrow keys to move between fields.
  case WM_GETDLGCODE: return DLGC_WANTARROWS;
  case WM_SETFOCUS: case WM_KILLFOCUS: InvalidateRect(hwnd, NULL, FALSE); return 0;
  case PVCM_SETCOLOR: Choose(hwnd, (COLORREF)wParam, false); return TRUE;
  case PVCM_GETCOLOR: return GetColor(hwnd);
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

BOOL RegisterPvColor(HINSTANCE hInst) {
  WNDCLASSEXA wc = {sizeof wc};
  wc.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = PvColorProc;
  // Windows zeroes the extra bytes, so a new picker starts at black, swatch 0.
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.hInstance = hInst;
  wc.hCursor = LoadCursor(NULL, IDC_ARROW);
  wc.lpszClassName = PV_COLOR_CLASS;
  return RegisterClassExA(&wc) != 0;
}
