// View kit start and stop, error and trace lines, the registry of live views, the message hook
// that gives views their special keys and Tab moves, and the EndDialog route for views.
#include "ViewInternal.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <algorithm>

namespace {

HINSTANCE g_inst;
bool g_trace;
VWERRORPROC g_errorProc;
HHOOK g_msgHook;
HHOOK g_cbtHook;   // the focus changes, for the status-line help
std::vector<VWVIEW *> g_views;

typedef BOOL(WINAPI *EndDialogFn)(HWND, INT_PTR);
EndDialogFn g_realEndDialog;
EndDialogFn *g_endDialogSlot;   // the import slot we redirected, put back at stop

bool IsKeyOrButtonUp(UINT m) {
  switch (m) {
  case WM_KEYDOWN: case WM_KEYUP: case WM_CHAR: case WM_SYSKEYDOWN: case WM_SYSKEYUP:
  case WM_SYSCHAR: case WM_LBUTTONUP: case WM_RBUTTONUP: case WM_MBUTTONUP: case WM_NCLBUTTONUP:
    return true;
  }
  return false;
}

// The view that should see a message for hwnd: the nearest view with a special-key callback,
// walking from hwnd up through its parents (a page inside a tab frame, a field in a view).
VWVIEW *KeyViewFor(HWND hwnd) {
  for (HWND h = hwnd; h; h = (GetWindowLongA(h, GWL_STYLE) & WS_CHILD) ? GetParent(h) : NULL) {
    VWVIEW *v = ViewOfWindow(h);
    if (v && v->keyProc) return v;
  }
  return NULL;
}

// Tab and Shift+Tab between the fields of a modeless view (a modal view's loop runs
// IsDialogMessage instead). A field that asks for Tab keeps it.
bool TabMove(MSG *m) {
  if (m->message != WM_KEYDOWN || m->wParam != VK_TAB) return false;
  if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return false;
  VWVIEW *v = vwGetView(m->hwnd) ? ViewFromHandle(vwGetView(m->hwnd)) : NULL;
  if (!v || v->modalRunning || m->hwnd == v->hwnd) return false;
  LRESULT code = SendMessageA(m->hwnd, WM_GETDLGCODE, m->wParam, (LPARAM)m);
  if (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) return false;
  HWND next = NextTabField(v, GetFocus(), GetKeyState(VK_SHIFT) < 0);
  if (!next) return false;
  SetFocus(next);
  if (SendMessageA(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageA(next, EM_SETSEL, 0, -1);
  return true;
}

LRESULT CALLBACK FocusHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_SETFOCUS) ShowFieldHelp((HWND)wParam);
  return CallNextHookEx(g_cbtHook, code, wParam, lParam);
}

LRESULT CALLBACK GetMessageHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && wParam == PM_REMOVE) {
    MSG *m = (MSG *)lParam;
    if (m->hwnd && IsKeyOrButtonUp(m->message)) {
      VWVIEW *v = KeyViewFor(m->hwnd);
      if (v && v->keyProc(m->hwnd, m->message, m->wParam, m->lParam)) m->message = WM_NULL;
      else if (TabMove(m)) m->message = WM_NULL;
    }
  }
  return CallNextHookEx(g_msgHook, code, wParam, lParam);
}

// View procedures end modal views with EndDialog, as they would a dialog. Views are not
// dialogs of the system's dialog manager, so the program's own import of EndDialog is pointed
// here: a view's window ends through vwEndView (which keeps the code for vwShowModalView);
// every other window goes on to the system's EndDialog unchanged.
BOOL WINAPI ViewEndDialog(HWND hwnd, INT_PTR code) {
  VWVIEW *v = ViewOfWindow(hwnd);
  if (v) return vwEndView((HVIEW)v, (int)code);
  return g_realEndDialog(hwnd, code);
}

EndDialogFn *FindEndDialogSlot(HMODULE module) {
  BYTE *base = (BYTE *)module;
  IMAGE_DOS_HEADER *dos = (IMAGE_DOS_HEADER *)base;
  if (dos->e_magic != IMAGE_DOS_SIGNATURE) return NULL;
  IMAGE_NT_HEADERS *nt = (IMAGE_NT_HEADERS *)(base + dos->e_lfanew);
  IMAGE_DATA_DIRECTORY dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (!dir.VirtualAddress) return NULL;
  for (IMAGE_IMPORT_DESCRIPTOR *d = (IMAGE_IMPORT_DESCRIPTOR *)(base + dir.VirtualAddress); d->Name; ++d) {
    if (lstrcmpiA((const char *)(base + d->Name), "user32.dll") != 0) continue;
    IMAGE_THUNK_DATA *names = (IMAGE_THUNK_DATA *)(base + (d->OriginalFirstThunk ? d->OriginalFirstThunk : d->FirstThunk));
    IMAGE_THUNK_DATA *slots = (IMAGE_THUNK_DATA *)(base + d->FirstThunk);
    for (; names->u1.AddressOfData; ++names, ++slots) {
      if (d->OriginalFirstThunk && !IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) {
        IMAGE_IMPORT_BY_NAME *ibn = (IMAGE_IMPORT_BY_NAME *)(base + names->u1.AddressOfData);
        if (strcmp((const char *)ibn->Name, "EndDialog") == 0) return (EndDialogFn *)&slots->u1.Function;
      } else if ((EndDialogFn)slots->u1.Function == g_realEndDialog) {
        return (EndDialogFn *)&slots->u1.Function;
      }
    }
  }
  return NULL;
}

void WriteSlot(EndDialogFn *slot, EndDialogFn fn) {
  DWORD old;
  if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old)) return;
  *slot = fn;
  VirtualProtect(slot, sizeof *slot, old, &old);
}

void RouteEndDialog() {
  g_realEndDialog = (EndDialogFn)(void *)GetProcAddress(GetModuleHandleA("user32.dll"), "EndDialog");
  g_endDialogSlot = FindEndDialogSlot(GetModuleHandleA(NULL));
  if (g_endDialogSlot) WriteSlot(g_endDialogSlot, ViewEndDialog);
  KitTrace("EndDialog route %s", g_endDialogSlot ? "installed" : "not needed (no import)");
}

void CALLBACK DefaultError(LPCSTR text, LPCSTR caption) {
  MessageBoxA(NULL, text, caption, MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

}  // namespace

// EndDialog is imported by this program only if some code calls it; this reference keeps the
// import in every program that links the kit, so views can always be ended that way.
extern "C" BOOL (WINAPI *const kd_viewkit_enddialog_ref)(HWND, INT_PTR) = EndDialog;

void KitError(const char *fmt, ...) {
  char text[512];
  va_list ap;
  va_start(ap, fmt);
  vsnprintf(text, sizeof text, fmt, ap);
  va_end(ap);
  KitTrace("error: %s", text);
  (g_errorProc ? g_errorProc : DefaultError)(text, "View Error");
}

void KitTrace(const char *fmt, ...) {
  if (!g_trace) return;
  char line[600] = "viewkit: ";
  va_list ap;
  va_start(ap, fmt);
  vsnprintf(line + 9, sizeof line - 12, fmt, ap);
  va_end(ap);
  strcat(line, "\n");
  OutputDebugStringA(line);
}

HINSTANCE KitInstance() { return g_inst ? g_inst : GetModuleHandleA(NULL); }

void RegisterLiveView(VWVIEW *v) { g_views.push_back(v); }
void UnregisterLiveView(VWVIEW *v) { g_views.erase(std::remove(g_views.begin(), g_views.end(), v), g_views.end()); }
std::vector<VWVIEW *> LiveViews() { return g_views; }

VWVIEW *ViewFromHandle(HVIEW view) {
  VWVIEW *v = (VWVIEW *)view;
  if (!v || std::find(g_views.begin(), g_views.end(), v) == g_views.end()) return NULL;
  return v->magic == kViewMagic ? v : NULL;
}

VWERRORPROC vwSetErrorProc(VWERRORPROC proc) {
  VWERRORPROC old = g_errorProc;
  g_errorProc = proc;
  return old;
}

void vwSetTrace(BOOL on) { g_trace = on != FALSE; }

BOOL vwInitViews(HINSTANCE hInst) {
  if (g_inst) return TRUE;
  if (!RegisterViewClasses(hInst) || !RegisterEditFileClass(hInst)) {
    UnregisterViewClasses(hInst);
    return FALSE;
  }
  g_msgHook = SetWindowsHookExA(WH_GETMESSAGE, GetMessageHook, NULL, GetCurrentThreadId());
  g_cbtHook = SetWindowsHookExA(WH_CBT, FocusHook, NULL, GetCurrentThreadId());
  RouteEndDialog();
  g_inst = hInst;
  KitTrace("views started");
  return TRUE;
}

void vwTermViews(void) {
  if (!g_inst) return;
  // Views still open die here, top-level ones first so that their children go with them.
  for (VWVIEW *v : LiveViews())
    if (ViewFromHandle((HVIEW)v) && IsWindow(v->hwnd)) DestroyWindow(v->hwnd);
  if (g_msgHook) UnhookWindowsHookEx(g_msgHook);
  g_msgHook = NULL;
  if (g_cbtHook) UnhookWindowsHookEx(g_cbtHook);
  g_cbtHook = NULL;
  if (g_endDialogSlot) WriteSlot(g_endDialogSlot, g_realEndDialog);
  g_endDialogSlot = NULL;
  UnregisterEditFileClass(g_inst);
  UnregisterViewClasses(g_inst);
  g_inst = NULL;
}
