// kddemo: drives kalder.exe from outside as a person at the keyboard would, for demos and for
// the scripted session test. Runs under the same Wine session (the same display) as the program.
//   kddemo.exe [--start EXE | --attach PID] [--login USER:PASSWORD[:DOMAIN[:ACCOUNT]]]
//              [--script FILE] [--out DIR] [--login-timeout SECONDS] [--report FILE] [--keep]
// --start   starts the program (in its own folder) and ends it when the script is done, unless
//           --keep is given; --attach works on the running program with that process id;
//           without either, on the first Kalderon frame found.
// --login   fills the connection window's user name, password, domain and account fields, presses
//           its Connect button and waits until the status line shows the links up: the login
//           pane reads "Logged In..." or the pending-order text, the feed pane is no longer
//           "Offline" and the user pane names the user.
// --script  the steps to run after that (syntax: DemoScript.h); shots go to --out DIR (made when
//           missing; default: the current folder).
// --report  a text file for tests: the program's process id ("pid N"), the status line's texts
//           once the links are up ("links LOGIN|FEED|USER"), every saved shot ("shot NAME.png
//           WIDTHxHEIGHT") and the failure that stopped the driver ("error TEXT"). The password
//           is never written.
// Exit codes: 0 done; 1 a step failed or timed out; 2 bad arguments or script; 3 the program or
// its login did not come up.
#include <winsock2.h>
#include <windows.h>

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "support/DemoMenu.h"
#include "support/DemoScript.h"
#include "support/Process.h"
#include "support/WinTest.h"

namespace {

using kdtest::DemoStep;

// Control ids of the connection window and the status line panes.
enum {
  kIdUser = 5328, kIdPassword = 5329, kIdDomain = 159, kIdAccount = 5965, kIdConnect = 1,
  kPaneLogin = 6243, kPaneFeed = 6244, kPaneUser = 6246,
};

struct Options {
  std::string start, login, script, out = ".", report;
  DWORD attach = 0;
  int loginTimeout = 300;
  bool keep = false;
};

struct Program {
  DWORD pid = 0;
  HANDLE process = NULL;
  HWND frame = NULL;
};

std::string g_reportPath;   // --report

void Report(const std::string &line) {
  if (g_reportPath.empty()) return;
  if (FILE *f = fopen(g_reportPath.c_str(), "ab")) {
    fprintf(f, "%s\r\n", line.c_str());
    fclose(f);
  }
}

std::string Format(const char *fmt, va_list a) {
  char sz[4096];
  vsnprintf(sz, sizeof sz, fmt, a);
  return sz;
}

void Say(const char *fmt, ...) {
  va_list a;
  va_start(a, fmt);
  printf("kddemo: %s\n", Format(fmt, a).c_str());
  fflush(stdout);
  va_end(a);
}

// A failure: said, and written to the report as "error TEXT".
void Fail(const char *fmt, ...) {
  va_list a;
  va_start(a, fmt);
  std::string text = Format(fmt, a);
  va_end(a);
  printf("kddemo: %s\n", text.c_str());
  fflush(stdout);
  Report("error " + text);
}

std::string Lower(std::string s) {
  for (char &c : s) c = (char)tolower((unsigned char)c);
  return s;
}

// ---------------------------------------------------------------- windows of the program
std::string TextOf(HWND h) {
  char sz[512] = "";
  DWORD_PTR r = 0;
  if (h) SendMessageTimeoutA(h, WM_GETTEXT, sizeof sz, (LPARAM)sz, SMTO_ABORTIFHUNG, 5000, &r);
  return sz;
}

std::string ClassOf(HWND h) {
  char sz[128] = "";
  GetClassNameA(h, sz, sizeof sz);
  return sz;
}

struct Find {
  DWORD pid;
  const std::string *caption;   // null: any
  const std::string *cls;       // null: any
  int id;                       // 0: any
  HWND found;
  bool prefix;                  // the caption only starts with *caption
};

bool Matches(HWND h, const Find *f) {
  if (!IsWindowVisible(h)) return false;
  if (f->cls && ClassOf(h) != *f->cls) return false;
  if (f->id && GetDlgCtrlID(h) != f->id) return false;
  if (f->caption) {
    char sz[512] = "";
    GetWindowTextA(h, sz, sizeof sz);
    if (f->prefix ? strncmp(sz, f->caption->c_str(), f->caption->size()) != 0 : *f->caption != sz) return false;
  }
  return true;
}

BOOL CALLBACK FindChild(HWND h, LPARAM lp) {
  Find *f = (Find *)lp;
  if (Matches(h, f)) {
    f->found = h;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK FindTop(HWND h, LPARAM lp) {
  Find *f = (Find *)lp;
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  if (f->pid && pid != f->pid) return TRUE;
  if (Matches(h, f) && !f->id) {
    f->found = h;
    return FALSE;
  }
  if (!IsWindowVisible(h)) return TRUE;
  EnumChildWindows(h, FindChild, lp);
  return f->found ? FALSE : TRUE;
}

// A visible window of the process, top-level or inside one, by caption, class and/or id.
HWND FindWindowOf(DWORD pid, const std::string *caption, const std::string *cls, int id = 0, bool prefix = false) {
  Find f = {pid, caption, cls, id, NULL, prefix};
  EnumWindows(FindTop, (LPARAM)&f);
  return f.found;
}

// A window named in a script: "=CAPTION" only by that exact caption; otherwise the window of that
// caption, or else one whose caption starts with it (a chart's "IBM 1 Min  Intl Business
// Machines" once its description has come, for "IBM 1 Min").
HWND FindCaptioned(DWORD pid, const std::string &named) {
  if (!named.empty() && named[0] == '=') {
    std::string exact = named.substr(1);
    return FindWindowOf(pid, &exact, NULL);
  }
  HWND h = FindWindowOf(pid, &named, NULL);
  return h ? h : FindWindowOf(pid, &named, NULL, 0, true);
}

// A visible button by its caption, or by its control id given as "#ID" (a picture button has no
// caption).
HWND FindButton(DWORD pid, const std::string &caption) {
  static const std::string kButtonClass = "Button";
  int nId = caption.size() > 1 && caption[0] == '#' ? atoi(caption.c_str() + 1) : 0;
  return nId ? FindWindowOf(pid, NULL, NULL, nId) : FindWindowOf(pid, &caption, &kButtonClass);
}

bool IsComboBox(HWND h) { return _stricmp(ClassOf(h).c_str(), "ComboBox") == 0; }

// The texts of a list or combo box's items (none for a window of another class).
std::vector<std::string> ItemsOf(HWND box) {
  std::vector<std::string> out;
  bool combo = IsComboBox(box);
  if (!combo && _stricmp(ClassOf(box).c_str(), "ListBox") != 0) return out;
  int n = (int)SendMessageA(box, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
  for (int i = 0; i < n; ++i) {
    // The wide forms: the text of another process's box comes back whole only as UTF-16.
    int len = (int)SendMessageW(box, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, (WPARAM)i, 0);
    std::wstring w(len > 0 && len <= 4096 ? (size_t)len + 1 : 1, L'\0');
    if (len > 0 && len <= 4096) SendMessageW(box, combo ? CB_GETLBTEXT : LB_GETTEXT, (WPARAM)i, (LPARAM)&w[0]);
    char sz[4 * 4096 + 1] = "";
    WideCharToMultiByte(CP_ACP, 0, w.c_str(), -1, sz, sizeof sz, NULL, NULL);
    out.push_back(sz);
  }
  return out;
}

// The first item of a list or combo box whose text, its leading blanks skipped, starts with the
// given one (case ignored), or -1 (also for a window of another class).
int FindListItem(HWND box, const std::string &start) {
  std::vector<std::string> items = ItemsOf(box);
  std::string want = Lower(start);
  for (size_t i = 0; i < items.size(); ++i) {
    // Items indented under a heading compare without their indent.
    size_t from = items[i].find_first_not_of(" \t");
    std::string text = from == std::string::npos ? std::string() : items[i].substr(from);
    if (Lower(text).compare(0, want.size(), want) == 0) return (int)i;
  }
  return -1;
}

// The items of a box, for a failure's message.
std::string ListItems(HWND box) {
  std::string s;
  for (const std::string &t : ItemsOf(box)) s += (s.empty() ? "\"" : ", \"") + t + "\"";
  return s.empty() ? "none" : s;
}

struct BoxSearch {
  DWORD pid;
  int id;
  const std::string *item;
  HWND box;      // the last list or combo box of that id seen
  HWND found;
  int at;
};

BOOL CALLBACK BoxChild(HWND h, LPARAM lp) {
  BoxSearch *b = (BoxSearch *)lp;
  if (!IsWindowVisible(h) || GetDlgCtrlID(h) != b->id) return TRUE;
  std::string cls = ClassOf(h);
  if (_stricmp(cls.c_str(), "ComboBox") != 0 && _stricmp(cls.c_str(), "ListBox") != 0) return TRUE;
  b->box = h;
  int at = FindListItem(h, *b->item);
  if (at < 0) return TRUE;
  b->found = h;
  b->at = at;
  return FALSE;
}

BOOL CALLBACK BoxTop(HWND h, LPARAM lp) {
  BoxSearch *b = (BoxSearch *)lp;
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  if ((b->pid && pid != b->pid) || !IsWindowVisible(h)) return TRUE;
  EnumChildWindows(h, BoxChild, lp);
  return b->found ? FALSE : TRUE;
}

// The visible list or combo box of the process with that control id that holds the item (other
// windows of the same id are passed over). False with *box the last box of the id seen (or
// null) when none holds it.
bool FindListBoxItem(DWORD pid, int id, const std::string &item, HWND *box, int *at) {
  BoxSearch b = {pid, id, &item, NULL, NULL, -1};
  EnumWindows(BoxTop, (LPARAM)&b);
  *box = b.found ? b.found : b.box;
  *at = b.at;
  return b.found != NULL;
}

// Whether a text matches a "wait text" step: it starts with one of the "|"-separated texts, or
// equals one given as "=TEXT"; with none given, any text.
bool TextMatches(const std::string &text, const std::string &wanted) {
  if (wanted.empty()) return !text.empty();
  size_t at = 0;
  while (at <= wanted.size()) {
    size_t bar = wanted.find('|', at);
    std::string one = wanted.substr(at, bar == std::string::npos ? std::string::npos : bar - at);
    if ((!one.empty() && one[0] == '=') ? text == one.substr(1) : (!one.empty() && text.compare(0, one.size(), one) == 0))
      return true;
    if (bar == std::string::npos) break;
    at = bar + 1;
  }
  return false;
}

struct TextSearch {
  DWORD pid;
  int id;
  const std::string *wanted;
  bool found;
  std::string last;   // the last text of a window of that id, for a failure's message
};

BOOL CALLBACK TextChild(HWND h, LPARAM lp) {
  TextSearch *t = (TextSearch *)lp;
  if (!IsWindowVisible(h) || GetDlgCtrlID(h) != t->id) return TRUE;
  t->last = TextOf(h);
  t->found = TextMatches(t->last, *t->wanted);
  return t->found ? FALSE : TRUE;
}

BOOL CALLBACK TextTop(HWND h, LPARAM lp) {
  TextSearch *t = (TextSearch *)lp;
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  if (pid != t->pid || !IsWindowVisible(h)) return TRUE;
  EnumChildWindows(h, TextChild, lp);
  return t->found ? FALSE : TRUE;
}

// Whether some visible window of the process with the control id shows a matching text.
bool FindControlText(DWORD pid, int id, const std::string &wanted, std::string *last) {
  TextSearch t = {pid, id, &wanted, false, std::string()};
  EnumWindows(TextTop, (LPARAM)&t);
  *last = t.last;
  return t.found;
}

struct ListAll {
  DWORD pid;
  std::string *out;
};

BOOL CALLBACK LongestStatic(HWND h, LPARAM lp) {
  std::string *best = (std::string *)lp;
  if (_stricmp(ClassOf(h).c_str(), "Static") == 0) {
    std::string t = TextOf(h);
    if (t.size() > best->size()) *best = t;
  }
  return TRUE;
}

BOOL CALLBACK ListTop(HWND h, LPARAM lp) {
  ListAll *l = (ListAll *)lp;
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  if (pid != l->pid || !IsWindowVisible(h)) return TRUE;
  char sz[256] = "";
  GetWindowTextA(h, sz, sizeof sz);
  *l->out += (l->out->empty() ? "" : "; ") + ClassOf(h) + " \"" + sz + "\"";
  if (ClassOf(h) == "#32770") {   // a message box or dialog: what it says
    std::string text;
    EnumChildWindows(h, LongestStatic, (LPARAM)&text);
    if (!text.empty()) *l->out += " saying \"" + text + "\"";
  }
  return TRUE;
}

// What the program shows at the top level, for a failure's message.
std::string TopWindows(DWORD pid) {
  std::string s;
  ListAll l = {pid, &s};
  EnumWindows(ListTop, (LPARAM)&l);
  return s.empty() ? "none" : s;
}

bool Alive(const Program &p) {
  return !p.process || WaitForSingleObject(p.process, 0) == WAIT_TIMEOUT;
}

// Waits until the program has taken everything it was sent and is idle again.
void Settle(const Program &p) {
  if (p.process) WaitForInputIdle(p.process, 10000);
  DWORD_PTR r;
  SendMessageTimeoutA(p.frame, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &r);
}

// cond() checked every 100 ms until it holds or the time is up; false also once the program ended.
template <class F>
bool WaitFor(const Program &p, DWORD ms, F cond) {
  DWORD t0 = GetTickCount();
  while (true) {
    if (cond()) return true;
    if (!Alive(p) || GetTickCount() - t0 >= ms) return false;
    Sleep(100);
  }
}

// ---------------------------------------------------------------- starting and the login
bool StartProgram(const std::string &exe, Program *p) {
  char full[MAX_PATH];
  if (!GetFullPathNameA(exe.c_str(), MAX_PATH, full, NULL)) return false;
  std::string dir = full;
  size_t slash = dir.find_last_of("\\/");
  dir = slash == std::string::npos ? "." : dir.substr(0, slash);
  std::string cmd = std::string("\"") + full + "\"";
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  if (!CreateProcessA(full, &cmd[0], NULL, NULL, FALSE, 0, NULL, dir.c_str(), &si, &pi)) return false;
  CloseHandle(pi.hThread);
  p->pid = pi.dwProcessId;
  p->process = pi.hProcess;
  return true;
}

bool FindFrame(Program *p, DWORD ms) {
  static const std::string cls = "kalder";
  WaitFor(*p, ms, [&] { return (p->frame = FindWindowOf(p->pid, NULL, &cls)) != NULL; });
  if (!p->frame) return false;
  if (!p->pid) GetWindowThreadProcessId(p->frame, &p->pid);
  if (!p->process) p->process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, p->pid);
  return true;
}

struct Panes {
  std::string login, feed, user;
};

Panes ReadPanes(HWND frame) {
  Panes s;
  HWND login = NULL, feed = NULL, user = NULL;
  struct Ids {
    int id;
    HWND *h;
  } ids[] = {{kPaneLogin, &login}, {kPaneFeed, &feed}, {kPaneUser, &user}};
  for (Ids &i : ids) {
    Find f = {0, NULL, NULL, i.id, NULL, false};
    EnumChildWindows(frame, FindChild, (LPARAM)&f);
    *i.h = f.found;
  }
  s.login = TextOf(login);
  s.feed = TextOf(feed);
  s.user = TextOf(user);
  return s;
}

bool LinksUp(const Panes &s, const std::string &user) {
  bool loggedIn = s.login == "Logged In..." || s.login.find("Pending Order") != std::string::npos;
  bool feed = !s.feed.empty() && s.feed != "Offline";
  std::string want = Lower(user) + " ";
  bool named = Lower(s.user).compare(0, want.size(), want) == 0;
  return loggedIn && feed && named;
}

void SetField(HWND conn, int id, const std::string &text) {
  DWORD_PTR r;
  SendMessageTimeoutA(GetDlgItem(conn, id), WM_SETTEXT, 0, (LPARAM)text.c_str(), SMTO_ABORTIFHUNG, 10000, &r);
}

// USER:PASSWORD[:DOMAIN[:ACCOUNT]]
bool SplitLogin(const std::string &s, std::string part[4]) {
  size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    size_t colon = i < 3 ? s.find(':', at) : std::string::npos;
    part[i] = s.substr(at, colon == std::string::npos ? std::string::npos : colon - at);
    if (colon == std::string::npos) return !part[0].empty() && i >= 1;
    at = colon + 1;
  }
  return true;
}

int Login(const Options &o, Program &p) {
  std::string part[4];
  if (!SplitLogin(o.login, part)) {
    Fail("--login wants USER:PASSWORD[:DOMAIN[:ACCOUNT]]");
    return 2;
  }
  DWORD ms = (DWORD)o.loginTimeout * 1000;
  HWND conn = NULL;
  WaitFor(p, ms, [&] {
    HWND pwd = FindWindowOf(p.pid, NULL, NULL, kIdPassword);
    conn = pwd ? GetParent(pwd) : NULL;
    return conn && GetDlgItem(conn, kIdUser) && IsWindowEnabled(GetDlgItem(conn, kIdConnect));
  });
  if (!conn) {
    Fail("the connection window did not come up within %d s (windows: %s)", o.loginTimeout, TopWindows(p.pid).c_str());
    return 3;
  }
  // The status line reads "Offline" once the program's start-up has set it up; a Connect pressed
  // before that would find the links not ready.
  Panes before;
  if (!WaitFor(p, ms, [&] { return (before = ReadPanes(p.frame)).login == "Offline"; })) {
    Fail("the status line did not read \"Offline\" within %d s (login pane \"%s\"; windows: %s)", o.loginTimeout,
         before.login.c_str(), TopWindows(p.pid).c_str());
    return 3;
  }
  // Filled as a person would, after the program has filled them from its saved login, and read
  // back (the password field only by its length) before Connect is pressed.
  const int ids[4] = {kIdUser, kIdPassword, kIdDomain, kIdAccount};
  bool filled = false;
  for (int attempt = 0; attempt < 3 && !filled; ++attempt) {
    Settle(p);
    for (int i = 0; i < 4; ++i) SetField(conn, ids[i], part[i]);
    Settle(p);
    DWORD_PTR len = 0;
    SendMessageTimeoutA(GetDlgItem(conn, kIdPassword), WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &len);
    filled = TextOf(GetDlgItem(conn, kIdUser)) == part[0] && TextOf(GetDlgItem(conn, kIdDomain)) == part[2] &&
             Lower(TextOf(GetDlgItem(conn, kIdAccount))) == Lower(part[3]) && len == part[1].size();
  }
  if (!filled) {
    Fail("the connection window's fields did not keep what was typed (windows: %s)", TopWindows(p.pid).c_str());
    return 3;
  }
  Say("login: user %s%s%s%s%s, pressing Connect", part[0].c_str(), part[2].empty() ? "" : ", domain ",
      part[2].c_str(), part[3].empty() ? "" : ", account ", part[3].c_str());
  {
    // Connect is the program's shaded button: a press and a release of the mouse click it.
    HWND button = GetDlgItem(conn, kIdConnect);
    RECT rc = {};
    GetClientRect(button, &rc);
    LPARAM mid = MAKELPARAM(rc.right / 2, rc.bottom / 2);
    PostMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, mid);
    PostMessageA(button, WM_LBUTTONUP, 0, mid);
  }
  Panes seen;
  bool up = WaitFor(p, ms, [&] {
    seen = ReadPanes(p.frame);
    return LinksUp(seen, part[0]);
  });
  if (!up) {
    Fail("the links were not up within %d s: login pane \"%s\", feed pane \"%s\", user pane \"%s\" (windows: %s)",
        o.loginTimeout, seen.login.c_str(), seen.feed.c_str(), seen.user.c_str(), TopWindows(p.pid).c_str());
    return 3;
  }
  Say("links up: \"%s\", feed \"%s\", \"%s\"", seen.login.c_str(), seen.feed.c_str(), seen.user.c_str());
  Report("links " + seen.login + "|" + seen.feed + "|" + seen.user);
  return 0;
}

// ---------------------------------------------------------------- input
bool IsExtended(unsigned vk) {
  switch (vk) {
    case VK_INSERT: case VK_DELETE: case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT:
    case VK_UP: case VK_DOWN: case VK_LEFT: case VK_RIGHT: return true;
    default: return false;
  }
}

INPUT KeyInput(unsigned vk, bool up) {
  INPUT in = {};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = (WORD)vk;
  in.ki.wScan = (WORD)MapVirtualKeyA(vk, 0);
  in.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtended(vk) ? KEYEVENTF_EXTENDEDKEY : 0);
  return in;
}

// Keyboard input goes to the foreground window: make it the program's when it is not.
void BringForward(const Program &p) {
  HWND fg = GetForegroundWindow();
  DWORD pid = 0;
  if (fg) GetWindowThreadProcessId(fg, &pid);
  if (pid == p.pid) return;
  // While a modal window holds the frame disabled, the keys belong to that window.
  HWND to = GetLastActivePopup(p.frame);
  SetForegroundWindow(to && IsWindowVisible(to) ? to : p.frame);
}

// kddemohook.dll's message hook on the program's user-interface thread, while this lives.
class ProgramHook {
 public:
  explicit ProgramHook(const Program &p) {
    char dll[MAX_PATH];
    GetModuleFileNameA(NULL, dll, MAX_PATH);
    char *slash = strrchr(dll, '\\');
    snprintf(slash ? slash + 1 : dll, MAX_PATH - (slash ? (slash + 1 - dll) : 0), "kddemohook.dll");
    HMODULE mod = LoadLibraryA(dll);
    HOOKPROC proc = mod ? (HOOKPROC)(void *)GetProcAddress(mod, "KdDemoHook") : NULL;
    if (!proc) {
      why_ = std::string("cannot load ") + dll;
      return;
    }
    hook_ = SetWindowsHookExA(WH_GETMESSAGE, proc, mod, GetWindowThreadProcessId(p.frame, NULL));
    if (!hook_) why_ = "cannot hook the program's window thread";
  }
  ~ProgramHook() {
    if (hook_) UnhookWindowsHookEx(hook_);
  }
  ProgramHook(const ProgramHook &) = delete;
  ProgramHook &operator=(const ProgramHook &) = delete;
  bool Ok() const { return hook_ != NULL; }
  const std::string &Why() const { return why_; }

 private:
  HHOOK hook_ = NULL;
  std::string why_;
};

// Sends the keys followed by the mark (DemoMenu.h) and waits until the program has read the
// mark, so that every key has been handled where the focus was before the next step posts its
// clicks or commands (posted messages would be taken before keys still queued). A key that ends
// the program ends the wait too.
bool SendKeys(const Program &p, std::vector<INPUT> &in, std::string *why) {
  for (bool up : {false, true}) {
    INPUT mark = KeyInput(kdtest::kDemoKeysMarkVk, up);
    mark.ki.dwExtraInfo = kdtest::kDemoKeysMarkInfo;
    in.push_back(mark);
  }
  char name[64];
  snprintf(name, sizeof name, "kddemo-keys-%lu", (unsigned long)p.pid);
  HANDLE done = CreateEventA(NULL, FALSE, FALSE, name);
  if (!done) {
    *why = std::string("cannot make the event ") + name;
    return false;
  }
  ProgramHook hook(p);
  bool ok = hook.Ok();
  if (!ok) *why = hook.Why();
  if (ok && SendInput((UINT)in.size(), in.data(), sizeof(INPUT)) != in.size()) {
    ok = false;
    *why = "the keys could not be sent";
  }
  if (ok && !WaitFor(p, 30000, [&] { return WaitForSingleObject(done, 0) == WAIT_OBJECT_0; }) && Alive(p)) {
    ok = false;
    *why = "the program did not read the keys within 30 s (windows: " + TopWindows(p.pid) + ")";
  }
  CloseHandle(done);
  return ok;
}

bool PressChord(const Program &p, const kdtest::KeyChord &k, std::string *why) {
  BringForward(p);
  std::vector<INPUT> in;
  if (k.ctrl) in.push_back(KeyInput(VK_CONTROL, false));
  if (k.shift) in.push_back(KeyInput(VK_SHIFT, false));
  if (k.alt) in.push_back(KeyInput(VK_MENU, false));
  in.push_back(KeyInput(k.vk, false));
  in.push_back(KeyInput(k.vk, true));
  if (k.alt) in.push_back(KeyInput(VK_MENU, true));
  if (k.shift) in.push_back(KeyInput(VK_SHIFT, true));
  if (k.ctrl) in.push_back(KeyInput(VK_CONTROL, true));
  return SendKeys(p, in, why);
}

bool TypeText(const Program &p, const std::string &text, std::string *why) {
  BringForward(p);
  std::vector<INPUT> in;
  for (char c : text) {
    SHORT scan = VkKeyScanA(c);
    if (scan == -1) {   // no key for it: the character itself
      INPUT u = {};
      u.type = INPUT_KEYBOARD;
      u.ki.wScan = (WORD)(unsigned char)c;
      u.ki.dwFlags = KEYEVENTF_UNICODE;
      in.push_back(u);
      u.ki.dwFlags |= KEYEVENTF_KEYUP;
      in.push_back(u);
      continue;
    }
    unsigned vk = LOBYTE(scan);
    bool shift = (HIBYTE(scan) & 1) != 0;
    if (shift) in.push_back(KeyInput(VK_SHIFT, false));
    in.push_back(KeyInput(vk, false));
    in.push_back(KeyInput(vk, true));
    if (shift) in.push_back(KeyInput(VK_SHIFT, true));
  }
  return SendKeys(p, in, why);
}

// ---------------------------------------------------------------- menus
const char *MenuProblem(int status) {
  switch (status) {
    case kdtest::DemoMenuRequest::kNoMenu: return "the frame has no menu";
    case kdtest::DemoMenuRequest::kNotFound: return "no such item";
    case kdtest::DemoMenuRequest::kNotASubmenu: return "the item opens no submenu";
    case kdtest::DemoMenuRequest::kIsASubmenu: return "the item is a submenu, not a command";
    case kdtest::DemoMenuRequest::kDisabled: return "the item is disabled";
    default: return "the program did not answer";
  }
}

// The command id of the frame's menu item at the path, read inside the program by the hook.
bool LookUpMenu(const Program &p, const std::vector<std::string> &path, unsigned *id, std::string *why) {
  if (path.size() > (size_t)kdtest::kDemoMenuLevels) {
    *why = "the path is deeper than the driver reads";
    return false;
  }
  char name[64];
  snprintf(name, sizeof name, "kddemo-menu-%lu", (unsigned long)GetCurrentProcessId());
  HANDLE map = CreateFileMappingA(INVALID_HANDLE_VALUE, NULL, PAGE_READWRITE, 0, sizeof(kdtest::DemoMenuRequest), name);
  snprintf(name, sizeof name, "kddemo-menu-done-%lu", (unsigned long)GetCurrentProcessId());
  HANDLE done = CreateEventA(NULL, FALSE, FALSE, name);
  kdtest::DemoMenuRequest *r = map ? (kdtest::DemoMenuRequest *)MapViewOfFile(map, FILE_MAP_ALL_ACCESS, 0, 0, 0) : NULL;
  bool ok = false;
  if (r && done) {
    memset(r, 0, sizeof *r);
    r->levels = (int)path.size();
    for (size_t i = 0; i < path.size(); ++i) snprintf(r->path[i], sizeof r->path[i], "%s", path[i].c_str());
    ProgramHook hook(p);
    if (!hook.Ok()) {
      *why = hook.Why();
    } else {
      PostMessageA(p.frame, kdtest::DemoMenuMessage(), (WPARAM)GetCurrentProcessId(), 0);
      if (WaitForSingleObject(done, 30000) != WAIT_OBJECT_0) {
        *why = "the program did not answer within 30 s";
      } else if (r->status == kdtest::DemoMenuRequest::kFound) {
        *id = r->id;
        ok = true;
      } else {
        std::string at;
        for (int i = 0; i <= r->failedLevel && i < r->levels; ++i) at += (i ? "/" : "") + std::string(r->path[i]);
        *why = std::string(MenuProblem(r->status)) + " at \"" + at + "\" (items there: " + r->detail + ")";
      }
    }
  } else {
    *why = "cannot share memory with the program";
  }
  if (r) UnmapViewOfFile(r);
  if (map) CloseHandle(map);
  if (done) CloseHandle(done);
  return ok;
}

// ---------------------------------------------------------------- shots
bool Shot(const Options &o, const Program &p, const DemoStep &s, DWORD waitMs, std::string *why) {
  RECT crop = {0, 0, 0, 0};
  if (!s.text.empty()) {
    HWND w = NULL;
    WaitFor(p, waitMs, [&] { return (w = FindCaptioned(p.pid, s.text)) != NULL; });
    if (!w) {
      *why = "no window \"" + s.text + "\" to shoot within " + std::to_string(waitMs / 1000) + " s (windows: " + TopWindows(p.pid) + ")";
      return false;
    }
    GetWindowRect(w, &crop);
  }
  RedrawWindow(p.frame, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Settle(p);
  kdtest::Pixels all = kdtest::CaptureScreen();
  kdtest::Pixels out = all;
  if (!s.text.empty()) {
    int x0 = crop.left < 0 ? 0 : crop.left, y0 = crop.top < 0 ? 0 : crop.top;
    int x1 = crop.right > all.width ? all.width : crop.right, y1 = crop.bottom > all.height ? all.height : crop.bottom;
    out = kdtest::Pixels();
    if (x1 > x0 && y1 > y0) {
      out.width = x1 - x0;
      out.height = y1 - y0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) out.px.push_back(all.At(x, y));
    }
  }
  std::string path = o.out + "\\" + s.file;
  if (out.Empty() || !kdtest::SavePng(out, path)) {
    *why = "could not write " + path;
    return false;
  }
  Say("line %d: saved %s (%dx%d)", s.line, path.c_str(), out.width, out.height);
  Report("shot " + s.file + " " + std::to_string(out.width) + "x" + std::to_string(out.height));
  return true;
}

// A client of the command link: what it receives in the time given, saved in the output folder.
// The message tap's monitor program (kdtapmon.exe beside the driver) registered with the frame,
// its lines into NAME.txt of the --out folder; it ends by itself once the frame is gone.
bool StartTapMonitor(const Options &o, const Program &p, const DemoStep &s, std::string *why) {
  char exe[MAX_PATH];
  DWORD n = GetModuleFileNameA(NULL, exe, MAX_PATH);
  char *slash = n ? strrchr(exe, '\\') : NULL;
  if (!slash) {
    *why = "the driver's folder is unknown";
    return false;
  }
  strcpy(slash + 1, "kdtapmon.exe");
  std::string cmd = std::string("\"") + exe + "\" --frame " +
                    std::to_string((unsigned long)(UINT_PTR)p.frame) + " --out \"" + o.out + "\\" + s.file + "\"";
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  if (!CreateProcessA(exe, &cmd[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi)) {
    *why = std::string("cannot start ") + exe;
    return false;
  }
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  Say("line %d: tap monitor into %s", s.line, s.file.c_str());
  return true;
}

bool LinkLines(const Options &o, const DemoStep &s, std::string *why) {
  WSADATA wsa;
  if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0) {
    *why = "Windows Sockets did not start";
    return false;
  }
  SOCKET c = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in to = {};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = inet_addr("127.0.0.1");
  // The program's command link listens on its installation's port (its "links.cfg").
  std::string folder = ".";
  if (!o.start.empty()) {
    char full[MAX_PATH];
    if (GetFullPathNameA(o.start.c_str(), MAX_PATH, full, NULL)) {
      folder = full;
      size_t slash = folder.find_last_of("\\/");
      folder = slash == std::string::npos ? "." : folder.substr(0, slash);
    }
  }
  const int port = kdtest::InstalledLinkPort(folder);
  to.sin_port = htons((u_short)port);
  if (connect(c, (sockaddr *)&to, sizeof to) != 0) {
    closesocket(c);
    WSACleanup();
    *why = "nothing listens on 127.0.0.1:" + std::to_string(port);
    return false;
  }
  // A line to send first, as the outside program's command.
  const std::string line = s.text.empty() ? std::string() : s.text + "\r\n";
  if (!line.empty() && send(c, line.data(), (int)line.size(), 0) != (int)line.size()) {
    closesocket(c);
    WSACleanup();
    *why = "the command link did not take the line";
    return false;
  }
  std::string in;
  DWORD start = GetTickCount(), limit = (DWORD)s.number * 1000;
  while (GetTickCount() - start < limit) {
    fd_set set;
    FD_ZERO(&set);
    FD_SET(c, &set);
    timeval tv = {0, 100000};
    if (select(0, &set, NULL, NULL, &tv) <= 0) continue;
    char ab[4096];
    int n = recv(c, ab, sizeof ab, 0);
    if (n <= 0) break;
    in.append(ab, (size_t)n);
  }
  closesocket(c);
  WSACleanup();
  std::string path = o.out + "\\" + s.file;
  FILE *f = fopen(path.c_str(), "wb");
  if (!f || fwrite(in.data(), 1, in.size(), f) != in.size() || fclose(f) != 0) {
    *why = "cannot write " + path;
    return false;
  }
  Say("line %d: saved %s (%u bytes from the command link)", s.line, path.c_str(), (unsigned)in.size());
  Report("link " + s.file + " " + std::to_string(in.size()));
  return true;
}

// ---------------------------------------------------------------- the script
int RunScript(const Options &o, Program &p, const std::vector<DemoStep> &steps) {
  DWORD waitMs = 60000;
  for (const DemoStep &s : steps) {
    std::string why;
    bool ok = true;
    if (!Alive(p)) {
      // A button clicked only when it shows: nothing to click once the program has ended.
      if ((s.kind == DemoStep::kButton && s.number == 3) || s.kind == DemoStep::kWaitExit) continue;
      Fail("line %d: the program has ended", s.line);
      return 1;
    }
    switch (s.kind) {
      case DemoStep::kMenu: {
        unsigned id = 0;
        ok = LookUpMenu(p, s.path, &id, &why);
        // An item that a later answer of the server enables (a right of the login) is waited for.
        const char *disabled = MenuProblem(kdtest::DemoMenuRequest::kDisabled);
        if (!ok && why.rfind(disabled, 0) == 0) {
          WaitFor(p, waitMs, [&] {
            why.clear();
            ok = LookUpMenu(p, s.path, &id, &why);
            return ok || why.rfind(disabled, 0) != 0;
          });
        }
        if (ok) {
          PostMessageA(p.frame, WM_COMMAND, MAKEWPARAM(id, 0), 0);
          Settle(p);
          Say("line %d: menu command %u", s.line, id);
        }
        break;
      }
      case DemoStep::kKey:
        ok = PressChord(p, s.key, &why);
        Settle(p);
        break;
      case DemoStep::kType:
        ok = TypeText(p, s.text, &why);
        Settle(p);
        break;
      case DemoStep::kWaitWindow:
      case DemoStep::kWaitClass: {
        bool byCaption = s.kind == DemoStep::kWaitWindow;
        ok = WaitFor(p, waitMs, [&] {
          return (byCaption ? FindCaptioned(p.pid, s.text) : FindWindowOf(p.pid, NULL, &s.text)) != NULL;
        });
        if (!ok && s.number == 1) {
          Say("line %d: no window %s: the script ends here", s.line, s.text.c_str());
          return 0;
        }
        // A window just shown may still be arranging itself: the steps after it meet it idle.
        if (ok) Settle(p);
        if (!ok)
          why = std::string("timed out after ") + std::to_string(waitMs / 1000) + " s waiting for the " +
                (byCaption ? "window \"" : "window class \"") + s.text + "\" (windows: " + TopWindows(p.pid) + ")";
        break;
      }
      case DemoStep::kWaitText: {
        std::string last;
        ok = WaitFor(p, waitMs, [&] { return FindControlText(p.pid, s.number, s.text, &last); });
        if (!ok)
          why = std::string("timed out after ") + std::to_string(waitMs / 1000) + " s waiting for the text \"" + s.text +
                "\" in #" + std::to_string(s.number) + " (it shows \"" + last + "\")";
        break;
      }
      case DemoStep::kWaitButton: {
        ok = WaitFor(p, waitMs, [&] { return FindButton(p.pid, s.text) != NULL; });
        if (!ok)
          why = std::string("timed out after ") + std::to_string(waitMs / 1000) + " s waiting for the button \"" +
                s.text + "\" (windows: " + TopWindows(p.pid) + ")";
        break;
      }
      case DemoStep::kWaitGone:
        ok = WaitFor(p, waitMs, [&] { return FindCaptioned(p.pid, s.text) == NULL; });
        if (ok) Settle(p);
        if (!ok)
          why = std::string("timed out after ") + std::to_string(waitMs / 1000) + " s waiting for the window \"" +
                s.text + "\" to go (windows: " + TopWindows(p.pid) + ")";
        break;
      case DemoStep::kWaitExit:
        ok = WaitFor(p, waitMs, [&] { return !Alive(p); });
        if (!ok) why = "the program did not end within " + std::to_string(waitMs / 1000) + " s (windows: " + TopWindows(p.pid) + ")";
        break;
      case DemoStep::kTimeout:
        waitMs = (DWORD)s.number * 1000;
        break;
      case DemoStep::kPause:
        Sleep((DWORD)s.number);
        break;
      case DemoStep::kShot:
        ok = Shot(o, p, s, waitMs, &why);
        break;
      case DemoStep::kLink:
        ok = LinkLines(o, s, &why);
        break;
      case DemoStep::kTapMonitor:
        ok = StartTapMonitor(o, p, s, &why);
        break;
      case DemoStep::kButton: {
        HWND b = NULL;
        WaitFor(p, waitMs, [&] { return (b = FindButton(p.pid, s.text)) != NULL; });
        if (!b && s.number == 3) {
          Say("line %d: no button %s: passed over", s.line, s.text.c_str());
          break;
        }
        if (!b) {
          ok = false;
          why = "no button \"" + s.text + "\" within " + std::to_string(waitMs / 1000) + " s";
          break;
        }
        RECT rc;
        GetClientRect(b, &rc);
        LPARAM at = MAKELPARAM(rc.right / 2, rc.bottom / 2);
        if (s.number == 1) {
          PostMessageA(b, WM_RBUTTONDOWN, MK_RBUTTON, at);
          PostMessageA(b, WM_RBUTTONUP, 0, at);
        } else {
          PostMessageA(b, WM_LBUTTONDOWN, MK_LBUTTON, at);
          PostMessageA(b, WM_LBUTTONUP, 0, at);
          if (s.number == 2) {
            PostMessageA(b, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
            PostMessageA(b, WM_LBUTTONUP, 0, at);
          }
        }
        Settle(p);
        Say("line %d: button %s", s.line, s.text.c_str());
        break;
      }
      case DemoStep::kSelect: {
        HWND box = NULL;
        int at = -1;
        WaitFor(p, waitMs, [&] { return FindListBoxItem(p.pid, s.number, s.text, &box, &at); });
        if (at < 0) {
          ok = false;
          why = box ? "no item \"" + s.text + "\" in the box #" + std::to_string(s.number) + " within " +
                          std::to_string(waitMs / 1000) + " s (items: " + ListItems(box) + ")"
                    : "no list or combo box #" + std::to_string(s.number) + " within " +
                          std::to_string(waitMs / 1000) + " s";
          break;
        }
        // The selection as a pick in the list leaves it, then the owner's notifications.
        HWND owner = GetParent(box);
        WPARAM id = (WPARAM)(unsigned)s.number;
        if (IsComboBox(box)) {
          SendMessageA(box, CB_SETCURSEL, (WPARAM)at, 0);
          PostMessageA(owner, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)box);
          PostMessageA(owner, WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK), (LPARAM)box);
        } else {
          // A list of several selections takes the item into its selection (a click adds it).
          if (GetWindowLongA(box, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))
            SendMessageA(box, LB_SETSEL, TRUE, (LPARAM)at);
          else
            SendMessageA(box, LB_SETCURSEL, (WPARAM)at, 0);
          PostMessageA(owner, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), (LPARAM)box);
        }
        Settle(p);
        Say("line %d: selected item %d \"%s\" of #%d", s.line, at, s.text.c_str(), s.number);
        break;
      }
      case DemoStep::kDrag: {
        HWND w = NULL;
        WaitFor(p, waitMs, [&] { return (w = FindCaptioned(p.pid, s.text)) != NULL; });
        if (!w) {
          ok = false;
          why = "no window \"" + s.text + "\" within " + std::to_string(waitMs / 1000) + " s";
          break;
        }
        // The press, eight moves on the way and the release, as the mouse would send them, to
        // the innermost visible child window under the first point (its own coordinates).
        POINT at = {s.points[0], s.points[1]};
        for (;;) {
          HWND c = ChildWindowFromPointEx(w, at, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
          if (!c || c == w) break;
          MapWindowPoints(w, c, &at, 1);
          w = c;
        }
        const int dx = at.x - s.points[0], dy = at.y - s.points[1];
        const int x1 = at.x, y1 = at.y, x2 = s.points[2] + dx, y2 = s.points[3] + dy;
        const bool right = s.number == 1;
        const WPARAM held = right ? MK_RBUTTON : MK_LBUTTON;
        PostMessageA(w, WM_MOUSEMOVE, 0, MAKELPARAM(x1, y1));
        PostMessageA(w, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, held, MAKELPARAM(x1, y1));
        if (x1 != x2 || y1 != y2)
          for (int i = 1; i <= 8; ++i)
            PostMessageA(w, WM_MOUSEMOVE, held, MAKELPARAM(x1 + (x2 - x1) * i / 8, y1 + (y2 - y1) * i / 8));
        PostMessageA(w, right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, MAKELPARAM(x2, y2));
        if (s.number == 2) {
          // The second press of a double click.
          PostMessageA(w, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x2, y2));
          PostMessageA(w, WM_LBUTTONUP, 0, MAKELPARAM(x2, y2));
        }
        Settle(p);
        Say("line %d: drag in %s", s.line, s.text.c_str());
        break;
      }
    }
    if (!ok) {
      Fail("line %d: %s", s.line, why.c_str());
      return 1;
    }
  }
  return 0;
}

int Usage() {
  fprintf(stderr,
          "usage: kddemo [--start EXE | --attach PID] [--login USER:PASSWORD[:DOMAIN[:ACCOUNT]]]\n"
          "              [--script FILE] [--out DIR] [--login-timeout SECONDS] [--report FILE] [--keep]\n");
  return 2;
}

}  // namespace

int main(int argc, char **argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool more = i + 1 < argc;
    if (a == "--keep") o.keep = true;
    else if (a == "--start" && more) o.start = argv[++i];
    else if (a == "--attach" && more) o.attach = (DWORD)strtoul(argv[++i], NULL, 10);
    else if (a == "--login" && more) o.login = argv[++i];
    else if (a == "--script" && more) o.script = argv[++i];
    else if (a == "--out" && more) o.out = argv[++i];
    else if (a == "--report" && more) o.report = argv[++i];
    else if (a == "--login-timeout" && more) o.loginTimeout = atoi(argv[++i]);
    else return Usage();
  }
  if (o.loginTimeout <= 0 || (o.attach && !o.start.empty())) return Usage();
  g_reportPath = o.report;
  if (!o.report.empty()) DeleteFileA(o.report.c_str());

  // Everything that can be checked before the program starts is checked first.
  std::vector<DemoStep> steps;
  if (!o.script.empty()) {
    std::string text;
    FILE *f = fopen(o.script.c_str(), "rb");
    if (!f) {
      Fail("cannot read the script %s", o.script.c_str());
      return 2;
    }
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    fclose(f);
    std::string error;
    if (!kdtest::ParseDemoScript(text, &steps, &error)) {
      Fail("%s: %s", o.script.c_str(), error.c_str());
      return 2;
    }
  }
  bool shots = false;
  for (const DemoStep &s : steps)
    shots = shots || s.kind == DemoStep::kShot || s.kind == DemoStep::kLink || s.kind == DemoStep::kTapMonitor;
  if (shots) {
    CreateDirectoryA(o.out.c_str(), NULL);
    DWORD attr = GetFileAttributesA(o.out.c_str());
    if (attr == INVALID_FILE_ATTRIBUTES || !(attr & FILE_ATTRIBUTE_DIRECTORY)) {
      Fail("the output folder %s cannot be made", o.out.c_str());
      return 2;
    }
  }

  Program p;
  p.pid = o.attach;
  if (!o.start.empty() && !StartProgram(o.start, &p)) {
    Fail("cannot start %s", o.start.c_str());
    return 3;
  }
  int rc = 0;
  if (!FindFrame(&p, (DWORD)o.loginTimeout * 1000)) {
    Fail("no Kalderon frame came up within %d s", o.loginTimeout);
    rc = 3;
  }
  if (!rc) Report("pid " + std::to_string(p.pid));
  if (!rc && !o.login.empty()) rc = Login(o, p);
  if (!rc) rc = RunScript(o, p, steps);
  if (!rc) Say("done");
  if (!o.start.empty() && !o.keep && p.process) {
    TerminateProcess(p.process, 0);
    WaitForSingleObject(p.process, 30000);
  }
  return rc;
}
