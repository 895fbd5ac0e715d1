// VOVOFontSelect32: a face list (drop-down list of the installed faces) beside a size box
// (editable drop-down of common sizes). The size is the caller's number (a LOGFONT height, for
// the font dialog); the control does not convert it.
#include "VovoInternal.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

enum { kFaceId = 1, kSizeId = 2 };

struct FontState {
  HWND face;
  HWND size;
  bool quiet;   // set while the program changes the parts: only the user's changes notify
};

FontState *State(HWND hwnd) { return (FontState *)GetWindowLongPtrA(hwnd, 0); }

int CALLBACK AddFace(const LOGFONTA *lf, const TEXTMETRICA *, DWORD, LPARAM lParam) {
  HWND combo = (HWND)lParam;
  if (lf->lfFaceName[0] != '@' &&
      SendMessageA(combo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)lf->lfFaceName) == CB_ERR)
    SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)lf->lfFaceName);
  return 1;
}

void Layout(HWND hwnd) {
  FontState *st = State(hwnd);
  RECT rc;
  GetClientRect(hwnd, &rc);
  int faceWidth = rc.right * 7 / 10;
  MoveWindow(st->face, 0, 0, faceWidth, 200, TRUE);
  MoveWindow(st->size, faceWidth + 2, 0, rc.right - faceWidth - 2, 200, TRUE);
}

LRESULT OnCreate(HWND hwnd, const CREATESTRUCTA *cs) {
  FontState *st = new FontState{};
  SetWindowLongPtrA(hwnd, 0, (LONG_PTR)st);
  st->face = CreateWindowExA(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT,
                             0, 0, 10, 200, hwnd, (HMENU)kFaceId, cs->hInstance, NULL);
  st->size = CreateWindowExA(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN,
                             0, 0, 10, 200, hwnd, (HMENU)kSizeId, cs->hInstance, NULL);
  if (!st->face || !st->size) return -1;
  HDC dc = GetDC(hwnd);
  LOGFONTA lf = {};
  lf.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExA(dc, &lf, AddFace, (LPARAM)st->face, 0);
  ReleaseDC(hwnd, dc);
  static const int sizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36, 48, 72};
  for (int s : sizes) {
    char t[8];
    snprintf(t, sizeof t, "%d", s);
    SendMessageA(st->size, CB_ADDSTRING, 0, (LPARAM)t);
  }
  Layout(hwnd);
  return 0;
}

LRESULT SetFace(HWND hwnd, const char *name) {
  FontState *st = State(hwnd);
  if (!name) return FALSE;
  st->quiet = true;
  LRESULT at = SendMessageA(st->face, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)name);
  if (at == CB_ERR) at = SendMessageA(st->face, CB_ADDSTRING, 0, (LPARAM)name);
  SendMessageA(st->face, CB_SETCURSEL, at, 0);
  st->quiet = false;
  return TRUE;
}

LRESULT GetFace(HWND hwnd, int size, char *out) {
  if (!out || size <= 0) return 0;
  return GetWindowTextA(State(hwnd)->face, out, size);
}

LRESULT SetSize(HWND hwnd, int size) {
  FontState *st = State(hwnd);
  char t[16];
  snprintf(t, sizeof t, "%d", size);
  st->quiet = true;
  BOOL ok = SetWindowTextA(st->size, t);
  st->quiet = false;
  return ok;
}

LRESULT OnCommand(HWND hwnd, WPARAM wParam) {
  FontState *st = State(hwnd);
  if (!st || st->quiet) return 0;
  WORD code = HIWORD(wParam);
  if (LOWORD(wParam) == kFaceId && code == CBN_SELCHANGE) VovoNotifyParent(hwnd, CBN_SELCHANGE);
  if (LOWORD(wParam) == kSizeId && (code == CBN_SELCHANGE || code == CBN_EDITCHANGE)) {
    if (code == CBN_SELCHANGE) {
      // The edit part takes the new text only after this notification: copy it now so that
      // fsGetFontSize answers the chosen size to the parent's handler.
      LRESULT sel = SendMessageA(st->size, CB_GETCURSEL, 0, 0);
      char t[16] = "";
      if (sel != CB_ERR && SendMessageA(st->size, CB_GETLBTEXTLEN, sel, 0) < (LRESULT)sizeof t)
        SendMessageA(st->size, CB_GETLBTEXT, sel, (LPARAM)t);
      st->quiet = true;
      SetWindowTextA(st->size, t);
      st->quiet = false;
    }
    VovoNotifyParent(hwnd, EN_CHANGE);
  }
  return 0;
}

LRESULT CALLBACK FontSelectProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  FontState *st = State(hwnd);
  switch (msg) {
  case WM_CREATE: return OnCreate(hwnd, (const CREATESTRUCTA *)lParam);
  case WM_NCDESTROY: delete st; SetWindowLongPtrA(hwnd, 0, 0); break;
  case WM_SIZE: if (st) Layout(hwnd); return 0;
  case WM_SETFONT:
    if (st) {
      SendMessageA(st->face, WM_SETFONT, wParam, lParam);
      SendMessageA(st->size, WM_SETFONT, wParam, lParam);
    }
    return 0;
  case WM_SETFOCUS: if (st) SetFocus(st->face); return 0;
  case WM_ENABLE: if (st) { EnableWindow(st->face, (BOOL)wParam); EnableWindow(st->size, (BOOL)wParam); } return 0;
  case WM_COMMAND: return OnCommand(hwnd, wParam);
  case FSM_SETFACE: return SetFace(hwnd, (const char *)lParam);
  case FSM_SETSIZE: return SetSize(hwnd, (int)wParam);
  case FSM_GETFACE: return GetFace(hwnd, (int)wParam, (char *)lParam);
  case FSM_GETSIZE: return fsGetFontSize(hwnd);
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

int fsGetFontSize(HWND hwndFontSelect) {
  FontState *st = IsWindow(hwndFontSelect) ? State(hwndFontSelect) : NULL;
  if (!st) return 0;
  char t[16] = "";
  GetWindowTextA(st->size, t, sizeof t);
  return atoi(t);
}

BOOL VovoRegisterFontSelect(HINSTANCE hInst) {
  WNDCLASSEXA wc = {sizeof wc};
  wc.style = CS_GLOBALCLASS;
  wc.lpfnWndProc = FontSelectProc;
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.hInstance = hInst;
  wc.hCursor = LoadCursor(NULL, IDC_ARROW);
  wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
  wc.lpszClassName = VOVO_FONTSELECT_CLASS;
  return RegisterClassExA(&wc) != 0;
}
