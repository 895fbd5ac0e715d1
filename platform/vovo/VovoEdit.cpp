// VOVONumEdit32, VOVODateEdit32, VOVOTimeEdit32: system edits that take only valid text.
// Every change that would reach the edit (a typed character, Backspace, Delete, cut, paste,
// WM_SETTEXT, EM_REPLACESEL) is first applied to a copy of the text; when the copy is not a
// prefix of a valid value the change is refused with a beep. So the edit's own EN_CHANGE
// fires exactly for accepted changes. A prefix may be incomplete ("12/3"): VEM_ISVALID tells
// the caller (the view kit's OK check) whether the text is a finished value.
#include "VovoInternal.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>

namespace {

// ---- rules ----

// [-]d*[.d*] with at most `decimals` digits after the point (-1: any), 24 characters at most.
bool NumPrefix(const char *s, bool allowMinus, int decimals) {
  size_t n = strlen(s);
  if (n > 24) return false;
  size_t i = 0;
  if (s[i] == '-') {
    if (!allowMinus) return false;
    ++i;
  }
  while (isdigit((unsigned char)s[i])) ++i;
  if (s[i] == '.') {
    if (decimals == 0) return false;
    ++i;
    size_t start = i;
    while (isdigit((unsigned char)s[i])) ++i;
    if (decimals > 0 && (int)(i - start) > decimals) return false;
  }
  return s[i] == 0;
}

bool NumComplete(const char *s, bool allowMinus, int decimals, double *out) {
  if (!NumPrefix(s, allowMinus, decimals)) return false;
  bool digit = false;
  for (const char *p = s; *p; ++p) digit |= isdigit((unsigned char)*p) != 0;
  if (!digit) return false;
  if (out) *out = strtod(s, NULL);
  return true;
}

// Reads up to maxDigits digits; returns the count, the value in *v.
int Digits(const char *&p, int maxDigits, int *v) {
  int n = 0;
  *v = 0;
  while (n < maxDigits && isdigit((unsigned char)*p)) { *v = *v * 10 + (*p - '0'); ++p; ++n; }
  return n;
}

int DaysIn(int month, int year) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
  return days[month - 1];
}

// m[m]/d[d]/yyyy; a part may stop early only at the end of the text.
bool DateParse(const char *s, bool complete, SYSTEMTIME *out) {
  const char *p = s;
  int m, d, y;
  int nm = Digits(p, 2, &m);
  if (*p == 0) return !complete && (nm < 2 || (m >= 1 && m <= 12));
  if (nm == 0 || *p != '/' || m < 1 || m > 12) return false;
  ++p;
  int nd = Digits(p, 2, &d);
  if (*p == 0) return !complete && (nd < 2 || (d >= 1 && d <= 31));
  if (nd == 0 || *p != '/' || d < 1 || d > 31) return false;
  ++p;
  int ny = Digits(p, 4, &y);
  if (*p != 0) return false;
  if (ny < 4) return !complete;
  if (y < 1601 || d > DaysIn(m, y)) return false;
  if (out) {
    memset(out, 0, sizeof *out);
    out->wYear = (WORD)y; out->wMonth = (WORD)m; out->wDay = (WORD)d;
  }
  return true;
}

// h[h]:mm[:ss], 24-hour.
bool TimeParse(const char *s, bool complete, SYSTEMTIME *out) {
  const char *p = s;
  int h, mi = 0, se = 0;
  int nh = Digits(p, 2, &h);
  if (*p == 0) return !complete && h <= 23;
  if (nh == 0 || *p != ':' || h > 23) return false;
  ++p;
  int nmi = Digits(p, 2, &mi);
  if (nmi == 1 && mi > 5) return false;
  if (*p == 0) return complete ? nmi == 2 && mi <= 59 : mi <= 59;
  if (nmi != 2 || *p != ':' || mi > 59) return false;
  ++p;
  int nse = Digits(p, 2, &se);
  if (nse == 1 && se > 5) return false;
  if (*p != 0) return false;
  if (complete && nse != 2) return false;
  if (se > 59) return false;
  if (out) {
    memset(out, 0, sizeof *out);
    out->wHour = (WORD)h; out->wMinute = (WORD)mi; out->wSecond = (WORD)se;
  }
  return true;
}

// ---- the control ----

struct EditState {
  int kind;             // VOVO_KIND_*
  double lo, hi;        // number range, checked on completion when hasRange
  bool hasRange;
  int decimals;         // -1 any
};

struct EditClass {
  const char *name;
  int kind;
};

WNDPROC g_editProc;     // the system edit's procedure
int g_baseExtra;        // the system edit's extra bytes; ours follow them

EditState *State(HWND hwnd) { return (EditState *)GetWindowLongPtrA(hwnd, g_baseExtra); }

bool AllowMinus(const EditState *st) { return !st->hasRange || st->lo < 0; }

bool IsPrefix(const EditState *st, const char *text) {
  switch (st->kind) {
  case VOVO_KIND_NUM: return NumPrefix(text, AllowMinus(st), st->decimals);
  case VOVO_KIND_DATE: return DateParse(text, false, NULL) || DateParse(text, true, NULL);
  case VOVO_KIND_TIME: return TimeParse(text, false, NULL) || TimeParse(text, true, NULL);
  }
  return true;
}

bool IsComplete(const EditState *st, const char *text, double *num, SYSTEMTIME *when) {
  if (*text == 0) return true;
  switch (st->kind) {
  case VOVO_KIND_NUM: {
    double v;
    if (!NumComplete(text, AllowMinus(st), st->decimals, &v)) return false;
    if (st->hasRange && (v < st->lo || v > st->hi)) return false;
    if (num) *num = v;
    return true;
  }
  case VOVO_KIND_DATE: return DateParse(text, true, when);
  case VOVO_KIND_TIME: return TimeParse(text, true, when);
  }
  return true;
}

std::string Text(HWND hwnd) {
  int n = (int)CallWindowProcA(g_editProc, hwnd, WM_GETTEXTLENGTH, 0, 0);
  std::string s(n + 1, '\0');
  CallWindowProcA(g_editProc, hwnd, WM_GETTEXT, n + 1, (LPARAM)&s[0]);
  s.resize(strlen(s.c_str()));
  return s;
}

// The text after replacing the selection (or, with an empty selection and del != 0, one
// character before (-1) or after (+1) the caret) by `insert`.
std::string Edited(HWND hwnd, const char *insert, int del) {
  std::string s = Text(hwnd);
  DWORD a = 0, b = 0;
  CallWindowProcA(g_editProc, hwnd, EM_GETSEL, (WPARAM)&a, (LPARAM)&b);
  if (a > s.size()) a = (DWORD)s.size();
  if (b > s.size()) b = (DWORD)s.size();
  if (a > b) { DWORD t = a; a = b; b = t; }
  if (a == b && del < 0 && a > 0) --a;
  if (a == b && del > 0 && b < s.size()) ++b;
  return s.substr(0, a) + insert + s.substr(b);
}

bool Refuse(HWND hwnd, const std::string &candidate) {
  if (IsPrefix(State(hwnd), candidate.c_str())) return false;
  VovoTrace("edit %d refused \"%s\"", GetDlgCtrlID(hwnd), candidate.c_str());
  MessageBeep(MB_OK);
  return true;
}

std::string ClipboardText(HWND hwnd) {
  std::string s;
  if (!OpenClipboard(hwnd)) return s;
  if (HANDLE h = GetClipboardData(CF_TEXT)) {
    if (const char *p = (const char *)GlobalLock(h)) {
      s = p;
      GlobalUnlock(h);
    }
  }
  CloseClipboard();
  return s;
}

LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam, int kind) {
  EditState *st = new EditState{kind, 0, 0, false, -1};
  SetWindowLongPtrA(hwnd, g_baseExtra, (LONG_PTR)st);
  LRESULT r = CallWindowProcA(g_editProc, hwnd, WM_CREATE, wParam, lParam);
  // A template caption that is no valid value does not get in either.
  if (!IsPrefix(st, Text(hwnd).c_str())) CallWindowProcA(g_editProc, hwnd, WM_SETTEXT, 0, (LPARAM)"");
  return r;
}

LRESULT OnChar(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  char c = (char)wParam;
  if (c == '\b') {
    if (Refuse(hwnd, Edited(hwnd, "", -1))) return 0;
  } else if ((unsigned char)c >= 32) {
    char ins[2] = {c, 0};
    if (Refuse(hwnd, Edited(hwnd, ins, 0))) return 0;
  }
  return CallWindowProcA(g_editProc, hwnd, WM_CHAR, wParam, lParam);
}

LRESULT OnKeyDown(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  if (wParam == VK_DELETE && Refuse(hwnd, Edited(hwnd, "", +1))) return 0;
  return CallWindowProcA(g_editProc, hwnd, WM_KEYDOWN, wParam, lParam);
}

LRESULT OnGetValue(HWND hwnd, UINT msg, LPARAM lParam) {
  EditState *st = State(hwnd);
  std::string s = Text(hwnd);
  if (s.empty()) return FALSE;
  double v = 0;
  SYSTEMTIME t;
  if (!IsComplete(st, s.c_str(), &v, &t)) return FALSE;
  if (msg == NEM_GETVALUE && st->kind == VOVO_KIND_NUM && lParam) *(double *)lParam = v;
  if (msg != NEM_GETVALUE && st->kind != VOVO_KIND_NUM && lParam) *(SYSTEMTIME *)lParam = t;
  return TRUE;
}

LRESULT OnSetValue(HWND hwnd, UINT msg, LPARAM lParam) {
  EditState *st = State(hwnd);
  if (!lParam) return FALSE;
  char buf[64];
  if (msg == NEM_SETVALUE && st->kind == VOVO_KIND_NUM) {
    VOVOFormatNumber(*(const double *)lParam, st->decimals, buf, sizeof buf);
  } else if (msg == DEM_SETDATE && st->kind == VOVO_KIND_DATE) {
    const SYSTEMTIME *t = (const SYSTEMTIME *)lParam;
    snprintf(buf, sizeof buf, "%02u/%02u/%04u", t->wMonth, t->wDay, t->wYear);
  } else if (msg == TEM_SETTIME && st->kind == VOVO_KIND_TIME) {
    const SYSTEMTIME *t = (const SYSTEMTIME *)lParam;
    snprintf(buf, sizeof buf, "%02u:%02u:%02u", t->wHour, t->wMinute, t->wSecond);
  } else {
    return FALSE;
  }
  return SendMessageA(hwnd, WM_SETTEXT, 0, (LPARAM)buf);
}

LRESULT OnSetRange(HWND hwnd, LPARAM lParam) {
  EditState *st = State(hwnd);
  if (lParam) {
    const double *r = (const double *)lParam;
    st->lo = r[0] < r[1] ? r[0] : r[1];
    st->hi = r[0] < r[1] ? r[1] : r[0];
    st->hasRange = true;
  } else {
    st->hasRange = false;
  }
  return TRUE;
}

LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, int kind) {
  EditState *st = msg == WM_NCCREATE ? NULL : State(hwnd);
  if (msg == WM_CREATE) return OnCreate(hwnd, wParam, lParam, kind);
  if (!st) return CallWindowProcA(g_editProc, hwnd, msg, wParam, lParam);
  switch (msg) {
  case WM_CHAR: return OnChar(hwnd, wParam, lParam);
  case WM_KEYDOWN: return OnKeyDown(hwnd, wParam, lParam);
  case WM_PASTE: return Refuse(hwnd, Edited(hwnd, ClipboardText(hwnd).c_str(), 0)) ? 0 : CallWindowProcA(g_editProc, hwnd, msg, wParam, lParam);
  case WM_CUT: case WM_CLEAR: return Refuse(hwnd, Edited(hwnd, "", 0)) ? 0 : CallWindowProcA(g_editProc, hwnd, msg, wParam, lParam);
  case EM_REPLACESEL: return Refuse(hwnd, Edited(hwnd, lParam ? (const char *)lParam : "", 0)) ? 0 : CallWindowProcA(g_editProc, hwnd, msg, wParam, lParam);
  case WM_SETTEXT: return Refuse(hwnd, lParam ? (const char *)lParam : "") ? FALSE : CallWindowProcA(g_editProc, hwnd, msg, wParam, lParam);
  case VEM_ISVALID: return IsComplete(st, Text(hwnd).c_str(), NULL, NULL);
  case NEM_SETRANGE: return OnSetRange(hwnd, lParam);
  case NEM_SETDECIMALS: st->decimals = (int)wParam; return TRUE;
  case NEM_GETVALUE: case DEM_GETDATE: case TEM_GETTIME: return OnGetValue(hwnd, msg, lParam);
  case NEM_SETVALUE: case DEM_SETDATE: case TEM_SETTIME: return OnSetValue(hwnd, msg, lParam);
  case WM_NCDESTROY:
    SetWindowLongPtrA(hwnd, g_baseExtra, 0);
    delete st;
    return CallWindowProcA(g_editProc, hwnd, msg, wParam, lParam);
  }
  return CallWindowProcA(g_editProc, hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK NumEditProc(HWND h, UINT m, WPARAM w, LPARAM l) { return EditProc(h, m, w, l, VOVO_KIND_NUM); }
LRESULT CALLBACK DateEditProc(HWND h, UINT m, WPARAM w, LPARAM l) { return EditProc(h, m, w, l, VOVO_KIND_DATE); }
LRESULT CALLBACK TimeEditProc(HWND h, UINT m, WPARAM w, LPARAM l) { return EditProc(h, m, w, l, VOVO_KIND_TIME); }

}  // namespace

void VOVOFormatNumber(double value, int decimals, char *out, int size) {
  if (!out || size <= 0) return;
  snprintf(out, size, "%.*f", decimals >= 0 ? decimals : 8, value);
  if (decimals < 0 && strchr(out, '.')) {
    size_t n = strlen(out);
    while (n && out[n - 1] == '0') out[--n] = 0;
    if (n && out[n - 1] == '.') out[--n] = 0;
  }
  // A value that rounds to zero is written without a sign ("-0.00" would read as negative).
  if (out[0] == '-' && strspn(out + 1, "0.") == strlen(out + 1)) memmove(out, out + 1, strlen(out));
}

BOOL VOVONumIsPrefix(LPCSTR text, BOOL allowMinus, int decimals) {
  return text && NumPrefix(text, allowMinus != FALSE, decimals);
}
BOOL VOVODateIsPrefix(LPCSTR text) { return text && (DateParse(text, false, NULL) || DateParse(text, true, NULL)); }
BOOL VOVODateIsComplete(LPCSTR text, SYSTEMTIME *out) { return text && DateParse(text, true, out); }
BOOL VOVOTimeIsPrefix(LPCSTR text) { return text && (TimeParse(text, false, NULL) || TimeParse(text, true, NULL)); }
BOOL VOVOTimeIsComplete(LPCSTR text, SYSTEMTIME *out) { return text && TimeParse(text, true, out); }

BOOL VOVORegisterEditClass(HINSTANCE hInst, LPCSTR className, int kind) {
  WNDCLASSEXA wc = {sizeof wc};
  if (!GetClassInfoExA(NULL, "Edit", &wc)) return FALSE;
  if (!g_editProc) {
    g_editProc = wc.lpfnWndProc;
    g_baseExtra = wc.cbWndExtra;
  }
  WNDCLASSEXA probe = {sizeof probe};
  if (GetClassInfoExA(hInst, className, &probe)) return TRUE;
  wc.lpfnWndProc = kind == VOVO_KIND_NUM ? NumEditProc : kind == VOVO_KIND_DATE ? DateEditProc : TimeEditProc;
  wc.cbWndExtra = g_baseExtra + (int)sizeof(LONG_PTR);
  wc.hInstance = hInst;
  wc.lpszClassName = className;
  wc.style |= CS_GLOBALCLASS;
  return RegisterClassExA(&wc) != 0;
}

BOOL VovoRegisterEdits(HINSTANCE hInst) {
  static const EditClass classes[] = {
    {VOVO_NUMEDIT_CLASS, VOVO_KIND_NUM},
    {VOVO_DATEEDIT_CLASS, VOVO_KIND_DATE},
    {VOVO_TIMEEDIT_CLASS, VOVO_KIND_TIME},
  };
  for (const EditClass &c : classes)
    if (!VOVORegisterEditClass(hInst, c.name, c.kind)) return FALSE;
  return TRUE;
}
