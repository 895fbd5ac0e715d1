// Message loop, lookup, input and state reading of the window test support.
#include "WinTest.h"

#include <string.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace kdtest {

namespace {

void DispatchOne(MSG &m) {
  TranslateMessage(&m);
  DispatchMessageA(&m);
}

struct FindData {
  const char *cls, *caption;
  HWND found;
};

BOOL CALLBACK MatchThreadWindow(HWND h, LPARAM lp) {
  FindData *d = (FindData *)lp;
  char cls[256] = "", cap[256] = "";
  GetClassNameA(h, cls, sizeof cls);
  GetWindowTextA(h, cap, sizeof cap);
  if ((!d->cls || lstrcmpiA(cls, d->cls) == 0) && (!d->caption || lstrcmpA(cap, d->caption) == 0)) {
    d->found = h;
    return FALSE;
  }
  return TRUE;
}

struct FindId {
  int id;
  HWND found;
};

BOOL CALLBACK MatchId(HWND h, LPARAM lp) {
  FindId *d = (FindId *)lp;
  if (GetDlgCtrlID(h) == d->id) {
    d->found = h;
    return FALSE;
  }
  return TRUE;
}

void SetKey(BYTE *keys, UINT vk, bool down) { keys[vk] = down ? 0x80 : 0; }

}  // namespace

namespace {

// Runs what waits on the queue; cond, when given, is asked after each message. A timer whose
// handler takes longer than its period (every handler on a slow test machine) is due again
// before the queue empties: each timer runs once a call, and one coming round again ends the
// call (timers come last: nothing else waits then). 1 when cond held, -1 at WM_QUIT (posted
// again), else 0.
int DispatchQueued(const std::function<bool()> *cond) {
  std::vector<std::pair<HWND, WPARAM>> ran;
  MSG m;
  while (PeekMessageA(&m, NULL, 0, 0, PM_REMOVE)) {
    if (m.message == WM_QUIT) {
      PostQuitMessage((int)m.wParam);
      return -1;
    }
    bool again = false;
    if (m.message == WM_TIMER) {
      std::pair<HWND, WPARAM> t(m.hwnd, m.wParam);
      again = std::find(ran.begin(), ran.end(), t) != ran.end();
      if (!again) ran.push_back(t);
    }
    DispatchOne(m);
    if (cond && (*cond)()) return 1;
    if (again) return 0;
  }
  return 0;
}

}  // namespace

bool PumpUntil(const std::function<bool()> &cond, DWORD timeoutMs) {
  DWORD start = GetTickCount();
  for (;;) {
    if (cond()) return true;
    if (GetTickCount() - start >= timeoutMs) return false;
    int r = DispatchQueued(&cond);
    if (r > 0) return true;
    if (r < 0) return cond();
    MsgWaitForMultipleObjects(0, NULL, FALSE, 10, QS_ALLINPUT);
  }
}

void PumpFor(DWORD ms) {
  PumpUntil([] { return false; }, ms);
}

void PumpPending() { DispatchQueued(nullptr); }

HWND FindControl(HWND parent, int id) {
  FindId d = {id, NULL};
  EnumChildWindows(parent, MatchId, (LPARAM)&d);
  return d.found;
}

HWND FindThreadWindow(const char *cls, const char *caption) {
  FindData d = {cls, caption, NULL};
  EnumThreadWindows(GetCurrentThreadId(), MatchThreadWindow, (LPARAM)&d);
  return d.found;
}

HWND FindShownMessageBox(const char *caption) {
  HWND h = FindThreadWindow("#32770", caption);
  return h && IsWindowVisible(h) ? h : NULL;
}

std::function<bool()> WhenShown(std::function<HWND()> find, std::function<void(HWND)> fn) {
  return [find, fn] {
    HWND h = find();
    if (!h || !IsWindowVisible(h)) return false;
    fn(h);
    return true;
  };
}

void TypeText(HWND target, const std::string &text) {
  for (unsigned char c : text) {
    PostMessageA(target, WM_CHAR, c, 1);
    PumpPending();
  }
}

void PressKey(HWND target, UINT vk, bool shift, bool ctrl) {
  // Posted keys do not move the thread's key state: set the modifiers for the receiver.
  BYTE keys[256];
  GetKeyboardState(keys);
  BYTE saved[256];
  memcpy(saved, keys, sizeof keys);
  SetKey(keys, VK_SHIFT, shift);
  SetKey(keys, VK_CONTROL, ctrl);
  SetKeyboardState(keys);
  UINT scan = MapVirtualKeyA(vk, 0);
  PostMessageA(target, WM_KEYDOWN, vk, 1 | scan << 16);
  PumpPending();
  PostMessageA(target, WM_KEYUP, vk, 1 | scan << 16 | 0xC0000000u);
  PumpPending();
  SetKeyboardState(saved);
}

void MouseAt(HWND target, UINT msg, int x, int y, UINT keys) {
  // Posted mouse messages do not move the thread's key state either: set it as for keys.
  BYTE state[256];
  GetKeyboardState(state);
  BYTE saved[256];
  memcpy(saved, state, sizeof state);
  SetKey(state, VK_SHIFT, (keys & MK_SHIFT) != 0);
  SetKey(state, VK_CONTROL, (keys & MK_CONTROL) != 0);
  SetKeyboardState(state);
  WPARAM wp = keys & (MK_SHIFT | MK_CONTROL);
  if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) wp |= MK_LBUTTON;
  if (msg == WM_RBUTTONDOWN) wp |= MK_RBUTTON;
  PostMessageA(target, msg, wp, MAKELPARAM(x, y));
  PumpPending();
  SetKeyboardState(saved);
}

void ClickAt(HWND target, int x, int y, UINT keys) {
  MouseAt(target, WM_LBUTTONDOWN, x, y, keys);
  MouseAt(target, WM_LBUTTONUP, x, y, keys);
}

void Click(HWND target) {
  RECT rc;
  GetClientRect(target, &rc);
  ClickAt(target, rc.right / 2, rc.bottom / 2);
}

std::string Text(HWND hwnd) {
  int n = GetWindowTextLengthA(hwnd);
  std::string s(n + 1, '\0');
  GetWindowTextA(hwnd, &s[0], n + 1);
  s.resize(strlen(s.c_str()));
  return s;
}

bool Checked(HWND button) { return SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }
bool Enabled(HWND hwnd) { return IsWindowEnabled(hwnd) != FALSE; }
bool Visible(HWND hwnd) { return IsWindowVisible(hwnd) != FALSE; }

}  // namespace kdtest
