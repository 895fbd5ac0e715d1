// The view window: its class, its window procedure (the caller's view procedure in front,
// the kit's defaults behind), creation, showing, the modal run and the view's own properties.
#include "ViewInternal.h"

#include <string.h>

// Ties a VWVIEW record to a window and runs it from creation to destruction. Create parks the
// record in g_creating, the window's first message attaches it, and from then on the window's
// extra bytes lead from the HWND to the record. Messages go to the view's own procedure, which can
// pass them on to the kit's defaults. The record is freed at WM_NCDESTROY, so code that sends
// messages or runs a loop must look the handle up again with ViewFromHandle before touching the
// record.
const char kViewClass[] = "pvView32";
const char kMdiViewClass[] = "pvMDIView32";

namespace {

VWVIEW *g_creating;   // the view whose window is being created; taken by its first message
bool g_createAsChild;

// Clearing g_creating at once keeps a second view window, made while this one handles its first
// messages, from taking the same record.
VWVIEW *Attach(HWND hwnd) {
  VWVIEW *v = g_creating;
  g_creating = NULL;
  v->hwnd = hwnd;
  SetWindowLongPtrA(hwnd, kViewPtrOffset, (LONG_PTR)v);
  return v;
}

// Runs while the window handle is still valid. Clearing the window's pointer sends later messages
// to the system's default, and clearing magic makes ViewOfWindow reject the record. bkBrush is the
// view's own and is deleted; backBrush is the caller's and is left alone.
void FreeView(VWVIEW *v) {
  UndockView(v);
  FreeFields(v);
  if (v->bkBrush) DeleteObject(v->bkBrush);
  if (v->font) DeleteObject(v->font);
  SetWindowLongPtrA(v->hwnd, kViewPtrOffset, 0);
  UnregisterLiveView(v);
  v->magic = 0;
  delete v;
}

LRESULT ViewWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, bool mdi) {
  VWVIEW *v = ViewOfWindow(hwnd);
  // The first message comes before WM_CREATE, so the view procedure already finds a full record,
  // with its hwnd set, at WM_CREATE.
  if (!v && g_creating) v = Attach(hwnd);
  if (!v) return mdi ? DefMDIChildProcA(hwnd, msg, wParam, lParam) : DefWindowProcA(hwnd, msg, wParam, lParam);
  LRESULT r;
  if (msg == WM_CREATE && lParam) {
    // The caller's data rides in lpCreateParams, whatever way the window was made.
    CREATESTRUCTA cs = *(CREATESTRUCTA *)lParam;
    // Works on a copy, so the system's own CREATESTRUCT stays unchanged.
    cs.lpCreateParams = v->createData;
    r = v->proc ? v->proc(hwnd, msg, wParam, (LPARAM)&cs) : DefViewProc(hwnd, msg, wParam, (LPARAM)&cs);
  } else {
    r = v->proc ? v->proc(hwnd, msg, wParam, lParam) : DefViewProc(hwnd, msg, wParam, lParam);
  }
  // The procedure may have destroyed the window during the call and so freed v; for other messages
  // v must not be used past this point.
  if (msg == WM_NCDESTROY) FreeView(v);
  return r;
}

LRESULT CALLBACK ViewProc(HWND h, UINT m, WPARAM w, LPARAM l) { return ViewWindowProc(h, m, w, l, false); }
LRESULT CALLBACK MdiViewProc(HWND h, UINT m, WPARAM w, LPARAM l) { return ViewWindowProc(h, m, w, l, true); }

// ---- the kit's default handling ----

void EndByKit(VWVIEW *v, int code) {
  // Outside a modal run OK and Cancel end nothing here; a modeless view has to act on them in its
  // own procedure.
  if (v->modalRunning) vwEndView((HVIEW)v, code);
}

LRESULT OnCommand(VWVIEW *v, WPARAM wParam, LPARAM lParam) {
  int id = LOWORD(wParam);
  WORD code = HIWORD(wParam);
  // A double click in a field marked dblclickOk counts as OK. It is sent to the window instead of
  // being handled here, so the view procedure sees the IDOK first.
  if (code == LBN_DBLCLK) {
    VWFIELD *f = FindField(v, id);
    if (f && f->dblclickOk)
      SendMessageA(v->hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(v->hwnd, IDOK));
    return 0;
  }
  // Control notifications other than a click stop here. Menus and accelerators have lParam 0 and
  // pass, even though an accelerator's code is 1.
  if (code != BN_CLICKED && lParam) return 0;
  // When CheckFields returns false the view stays open.
  if (id == IDOK && v->modalRunning && CheckFields(v)) EndByKit(v, 1);
  else if (id == IDCANCEL) EndByKit(v, 0);
  return 0;
}

// A modal view is only marked as ended; vwShowModalView destroys it after enabling the owner
// again.
LRESULT OnClose(VWVIEW *v, bool mdi) {
  if (v->modalRunning) {
    vwEndView((HVIEW)v, 0);
    return 0;
  }
  if (mdi) return DefMDIChildProcA(v->hwnd, WM_CLOSE, 0, 0);
  DestroyWindow(v->hwnd);
  return 0;
}

LRESULT OnEraseBackground(VWVIEW *v, HDC dc) {
  RECT rc;
  GetClientRect(v->hwnd, &rc);
  // The caller's brush wins over the view's colour, and that over the system's button face.
  HBRUSH b = v->backBrush ? v->backBrush : v->hasBk ? v->bkBrush : GetSysColorBrush(COLOR_BTNFACE);
  FillRect(dc, &rc, b);
  return 1;
}

LRESULT OnCtlColor(VWVIEW *v, UINT msg, WPARAM wParam, LPARAM lParam, bool mdi) {
  // A field's own brush comes first. The view's background then applies only to statics, buttons
  // and the dialog colour; edits, list boxes and scroll bars keep the system's colours.
  if (HBRUSH b = FieldColorMessage(v, msg, (HDC)wParam, (HWND)lParam)) return (LRESULT)b;
  bool viewColoured = msg == WM_CTLCOLORSTATIC || msg == WM_CTLCOLORBTN || msg == WM_CTLCOLORDLG;
  if (viewColoured && (v->backBrush || v->hasBk)) {
    if (v->hasBk) SetBkColor((HDC)wParam, v->bk);
    SetBkMode((HDC)wParam, TRANSPARENT);
    return (LRESULT)(v->backBrush ? v->backBrush : v->bkBrush);
  }
  return mdi ? DefMDIChildProcA(v->hwnd, msg, wParam, lParam) : DefWindowProcA(v->hwnd, msg, wParam, lParam);
}

// IsDialogMessage asks this to learn which button Enter presses. The low four style bits hold the
// button type, so the mask keeps other styles from spoiling the comparison.
LRESULT DefaultDefId(VWVIEW *v) {
  for (VWFIELD *f : v->fields) {
    char cls[16];
    if (GetClassNameA(f->hwnd, cls, sizeof cls) && lstrcmpiA(cls, "Button") == 0 &&
        (GetWindowLongA(f->hwnd, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON)
      return MAKELONG(f->id, DC_HASDEFID);
  }
  return 0;
}

LRESULT NextDlgCtl(VWVIEW *v, WPARAM wParam, LPARAM lParam) {
  // With a nonzero low word in lParam, wParam is the window to focus; otherwise wParam only gives
  // the direction, nonzero meaning backwards.
  HWND target = LOWORD(lParam) ? (HWND)wParam : NextTabField(v, GetFocus(), wParam != 0);
  if (target) {
    SetFocus(target);
    // An edit field reached this way gets its whole text selected, as in a system dialog.
    if (SendMessageA(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageA(target, EM_SETSEL, 0, -1);
  }
  return 0;
}

LRESULT KitDefault(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, bool mdi) {
  VWVIEW *v = ViewOfWindow(hwnd);
  if (!v) return mdi ? DefMDIChildProcA(hwnd, msg, wParam, lParam) : DefWindowProcA(hwnd, msg, wParam, lParam);
  // Callers pick the default by the program's window mode, but a tool bar or a tab page is no
  // MDI child in either mode: what the view is decides, so the system's MDI default only ever
  // sees real MDI children.
  mdi = v->mdi;
  switch (msg) {
  case WM_INITDIALOG: return TRUE;
  case WM_COMMAND: return OnCommand(v, wParam, lParam);
  case WM_CLOSE: return OnClose(v, mdi);
  case WM_ERASEBKGND: return OnEraseBackground(v, (HDC)wParam);
  case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN: case WM_CTLCOLORDLG:
  case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC:
    return OnCtlColor(v, msg, wParam, lParam, mdi);
  case DM_GETDEFID: return DefaultDefId(v);
  case WM_NEXTDLGCTL: return NextDlgCtl(v, wParam, lParam);
  case WM_SETFOCUS:
    RestoreViewFocus(v);
    if (!mdi) return 0;
    break;   // an MDI child also tells its client that it is the active one
  case WM_ENTERMENULOOP: SaveViewFocus(v); break;
  case WM_EXITMENULOOP: RestoreViewFocus(v); break;
  case WM_ACTIVATE:
    if (LOWORD(wParam) == WA_INACTIVE) SaveViewFocus(v);
    else if (!HIWORD(wParam)) RestoreViewFocus(v);
    return 0;
  case WM_MDIACTIVATE:
    // Both the child losing activation (wParam) and the one gaining it (lParam) get this message,
    // so each compares the handles with its own.
    if ((HWND)wParam == hwnd) SaveViewFocus(v);
    if ((HWND)lParam == hwnd) RestoreViewFocus(v);
    break;
  }
  return mdi ? DefMDIChildProcA(hwnd, msg, wParam, lParam) : DefWindowProcA(hwnd, msg, wParam, lParam);
}

BOOL RegisterOne(HINSTANCE hInst, const char *name, WNDPROC proc) {
  WNDCLASSEXA wc = {sizeof wc};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = proc;
  // Attach writes a pointer at kViewPtrOffset, so the extra bytes must reach one pointer past it.
  wc.cbWndExtra = kViewPtrOffset + sizeof(LONG_PTR);
  wc.hInstance = hInst;
  wc.hCursor = LoadCursor(NULL, IDC_ARROW);
  wc.hIcon = LoadIcon(NULL, IDI_APPLICATION);
  wc.lpszClassName = name;
  return RegisterClassExA(&wc) != 0;
}

// Takes either the MDI client itself or a frame that has one as a direct child; gives NULL when
// there is neither.
HWND FindMdiClient(HWND w) {
  char cls[32];
  if (w && GetClassNameA(w, cls, sizeof cls) && lstrcmpiA(cls, "MDIClient") == 0) return w;
  return w ? FindWindowExA(w, NULL, "MDIClient", NULL) : NULL;
}

VWVIEW *NewView(HINSTANCE hInst, int viewId, VIEWPROC proc, LPVOID data, bool mdi) {
  VWVIEW *v = new VWVIEW();
  v->magic = kViewMagic;
  v->viewId = viewId;
  v->hInst = hInst ? hInst : KitInstance();
  v->proc = proc;
  v->createData = data;
  v->mdi = mdi;
  return v;
}

HVIEW Create(HINSTANCE hInst, int viewId, HWND parent, VIEWPROC proc, LPVOID data, bool mdi) {
  bool asChild = g_createAsChild;
  // The flag serves one creation and is cleared before the checks, so a failed creation does not
  // pass it on to the next view.
  g_createAsChild = false;
  if (!FindResourceA(hInst ? hInst : KitInstance(), MAKEINTRESOURCEA(viewId), (LPCSTR)RT_DIALOG)) {
    KitError("View %d does not exist", viewId);
    return NULL;
  }
  if (mdi && !FindMdiClient(parent)) {
    KitError("View %d: no MDI client to hold it", viewId);
    return NULL;
  }
  VWVIEW *v = NewView(hInst, viewId, proc, data, mdi);
  RegisterLiveView(v);
  // Must be set just before the window is built, since the first message to a view window without
  // a record takes it. It is cleared afterwards in case no window came about.
  g_creating = v;
  bool ok = BuildViewFromTemplate(v, mdi ? FindMdiClient(parent) : parent, asChild, parent == NULL);
  g_creating = NULL;
  if (!ok) {
    // A view procedure that refused WM_CREATE has had its window destroyed, and with it the
    // view record: only a record still alive is ours to free here.
    if (ViewFromHandle((HVIEW)v)) {
      if (v->hwnd && IsWindow(v->hwnd)) DestroyWindow(v->hwnd);   // frees v at WM_NCDESTROY
      else { UnregisterLiveView(v); v->magic = 0; delete v; }
    }
    KitError("View %d could not be created", viewId);
    return NULL;
  }
  ApplyViewDef(v);
  KitTrace("view %d created (%p)", viewId, (void *)v->hwnd);
  return (HVIEW)v;
}

// WM_INITDIALOG reaches the view procedure once, when the view is first shown: the caller has
// bound its fields and set its handles by then.
void SendInit(VWVIEW *v) {
  if (v->initSent) return;
  // Set before the message goes out, so a view procedure that shows the view from within
  // WM_INITDIALOG does not get it twice.
  v->initSent = true;
  vwUpdateScreen((HVIEW)v);
  HWND first = NextTabField(v, NULL, false);
  LRESULT setFocus = SendMessageA(v->hwnd, WM_INITDIALOG, (WPARAM)first, (LPARAM)v->createData);
  // The procedure may have destroyed the view while handling WM_INITDIALOG.
  if (!ViewFromHandle((HVIEW)v)) return;
  // As in system dialogs, a zero answer means the procedure has placed the focus itself.
  if (setFocus && first) SetFocus(first);
}

}  // namespace

// The class name is checked before the extra bytes are read, because in a window of another class
// they hold something else or do not exist. A name cut to fit cls cannot match, as both view names
// are shorter.
VWVIEW *ViewOfWindow(HWND hwnd) {
  if (!hwnd || !IsWindow(hwnd)) return NULL;
  char cls[16];
  if (!GetClassNameA(hwnd, cls, sizeof cls)) return NULL;
  if (strcmp(cls, kViewClass) != 0 && strcmp(cls, kMdiViewClass) != 0) return NULL;
  VWVIEW *v = (VWVIEW *)GetWindowLongPtrA(hwnd, kViewPtrOffset);
  return v && v->magic == kViewMagic ? v : NULL;
}

BOOL RegisterViewClasses(HINSTANCE hInst) {
  return RegisterOne(hInst, kViewClass, ViewProc) && RegisterOne(hInst, kMdiViewClass, MdiViewProc);
}

void UnregisterViewClasses(HINSTANCE hInst) {
  UnregisterClassA(kViewClass, hInst);
  UnregisterClassA(kMdiViewClass, hInst);
}

LRESULT CALLBACK DefViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return KitDefault(hwnd, msg, wParam, lParam, false);
}

LRESULT CALLBACK DefMDIChildViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return KitDefault(hwnd, msg, wParam, lParam, true);
}

// Applies to the next creation only; see Create.
void vwSetCreateAsChild(BOOL on) { g_createAsChild = on != FALSE; }

HVIEW vwCreateView(HINSTANCE hInst, int viewId, HWND hParent, VIEWPROC viewProc, LPVOID data) {
  return Create(hInst, viewId, hParent, viewProc, data, false);
}

HVIEW vwCreateMDIChildView(HINSTANCE hInst, int viewId, HWND hFrameOrClient, VIEWPROC viewProc, LPVOID data) {
  return Create(hInst, viewId, hFrameOrClient, viewProc, data, true);
}

BOOL vwCloseView(HVIEW view) {
  VWVIEW *v = ViewFromHandle(view);
  if (!v) return FALSE;
  // The window is still there when this returns: the modal loop destroys it once it has seen the
  // end.
  if (v->modalRunning) return vwEndView(view, 0);
  // An MDI child has to be destroyed through its client, which keeps track of the active child.
  if (v->mdi) SendMessageA(GetParent(v->hwnd), WM_MDIDESTROY, (WPARAM)v->hwnd, 0);
  else DestroyWindow(v->hwnd);
  return TRUE;
}

int vwShowView(HVIEW view) {
  VWVIEW *v = ViewFromHandle(view);
  if (!v) return -1;
  SendInit(v);
  // WM_INITDIALOG may have closed the view, in which case the caller gets -1.
  if (!ViewFromHandle(view)) return -1;
  ShowWindow(v->hwnd, SW_SHOW);
  return 1;
}

int vwShowMDIChildView(HVIEW view) {
  VWVIEW *v = ViewFromHandle(view);
  // A view that is no MDI child is shown the plain way; a bad handle gives -1.
  if (!v || !v->mdi) return v ? vwShowView(view) : -1;
  SendInit(v);
  if (!ViewFromHandle(view)) return -1;
  ShowWindow(v->hwnd, SW_SHOW);
  SendMessageA(GetParent(v->hwnd), WM_MDIACTIVATE, (WPARAM)v->hwnd, 0);
  return 1;
}

int vwShowModalView(HVIEW view) {
  VWVIEW *v = ViewFromHandle(view);
  if (!v || v->modalRunning) return -1;
  if (v->mdi) {
    DestroyWindow(v->hwnd);   // an MDI child cannot run modally; it does not outlive the refusal
    return -1;
  }
  // Kept apart from the record, which may be freed during the loop while the handle is still
  // needed for comparison.
  HWND hwnd = v->hwnd;
  // A child view cannot block its parent without blocking itself: only pop-ups own input.
  HWND owner = (GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD) ? NULL : GetWindow(hwnd, GW_OWNER);
  v->modalRunning = true;
  // Clears the mark of an earlier vwEndView, which would otherwise stop the loop before it began.
  v->ended = false;
  v->endCode = 0;
  // An owner that was already disabled, say by an outer modal view, must stay disabled afterwards.
  bool ownerWasEnabled = owner && IsWindowEnabled(owner);
  if (ownerWasEnabled) EnableWindow(owner, FALSE);
  SendInit(v);
  // WM_INITDIALOG may already have ended or destroyed the view; then it is not shown and the loop
  // does not run.
  if (ViewFromHandle(view) && !v->ended) {
    ShowWindow(hwnd, SW_SHOW);
    SetActiveWindow(hwnd);
  }
  bool quit = false;
  WPARAM quitCode = 0;
  MSG m;
  while (ViewFromHandle(view) && !v->ended) {
    if (GetMessageA(&m, NULL, 0, 0) <= 0) {
      // The loop has taken WM_QUIT off the queue, so it is posted again at the end for the
      // program's outer loop.
      quit = true;
      quitCode = m.wParam;
      break;
    }
    // Handles Tab, arrows, Enter and Esc for the fields; what it consumes must not be dispatched
    // again.
    if (!IsDialogMessageA(hwnd, &m)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
  }
  int code = -1;
  if (ViewFromHandle(view)) {
    // A loop left by WM_QUIT counts as cancelled: ended is still false, so the result is 0.
    code = v->ended ? v->endCode : 0;
    v->modalRunning = false;
  } else {
    code = 0;   // the window was destroyed under the loop: treat as closed
  }
  // Give the owner its input back before the view goes, so activation returns to it.
  if (ownerWasEnabled) EnableWindow(owner, TRUE);
  if (owner && GetActiveWindow() == hwnd) SetActiveWindow(owner);
  // Frees the record too, so the handle is dead once this function returns.
  if (ViewFromHandle(view)) DestroyWindow(hwnd);
  if (quit) PostQuitMessage((int)quitCode);
  KitTrace("modal view ended with %d", code);
  return code;
}

// Only marks and hides; nothing is destroyed here. A modeless view keeps its window, record and
// handle, and can be shown again, without a second WM_INITDIALOG.
BOOL vwEndView(HVIEW view, int code) {
  VWVIEW *v = ViewFromHandle(view);
  if (!v) return FALSE;
  v->ended = true;
  v->endCode = code;
  // A modal view stays up until its loop has given the owner its input back (hiding it now
  // would pass activation to some other program); a modeless one just disappears.
  if (!v->modalRunning) ShowWindow(v->hwnd, SW_HIDE);
  PostMessageA(v->hwnd, WM_NULL, 0, 0);   // wakes the modal loop
  return TRUE;
}

BOOL vwIsModalRunning(HVIEW view) {
  VWVIEW *v = ViewFromHandle(view);
  return v && v->modalRunning;
}

HVIEW vwGetView(HWND hwnd) {
  // Climbs from a control to the view that holds it. It stops at a window without WS_CHILD,
  // because GetParent would give a pop-up's owner there, and the owner's view is not the one asked
  // for.
  for (HWND h = hwnd; h && IsWindow(h); h = (GetWindowLongA(h, GWL_STYLE) & WS_CHILD) ? GetParent(h) : NULL)
    if (VWVIEW *v = ViewOfWindow(h)) return (HVIEW)v;
  return NULL;
}

HWND vwGetViewWindow(HVIEW view) {
  VWVIEW *v = ViewFromHandle(view);
  return v ? v->hwnd : NULL;
}

int vwGetViewId(HVIEW view) {
  VWVIEW *v = ViewFromHandle(view);
  return v ? v->viewId : -1;
}

BOOL vwSetViewCaption(HVIEW view, LPCSTR caption) {
  VWVIEW *v = ViewFromHandle(view);
  return v && SetWindowTextA(v->hwnd, caption ? caption : "");
}

namespace {

// The window rectangle in the coordinates vwSetViewPosition takes.
RECT ViewRect(VWVIEW *v) {
  RECT rc;
  GetWindowRect(v->hwnd, &rc);
  // Two points map the whole rectangle at once. With the parent's client area at screen (100, 50),
  // a child at screen (110, 70) gives left 10, top 20.
  if (GetWindowLongA(v->hwnd, GWL_STYLE) & WS_CHILD) MapWindowPoints(NULL, GetParent(v->hwnd), (POINT *)&rc, 2);
  return rc;
}

}  // namespace

BOOL vwSetViewPosition(HVIEW view, int x, int y, int cx, int cy, UINT flags) {
  VWVIEW *v = ViewFromHandle(view);
  if (!v) return FALSE;
  RECT rc = ViewRect(v);
  // Both sizes must be positive to count: 300 x 0 keeps the present width as well as the height.
  int w = cx > 0 && cy > 0 ? cx : rc.right - rc.left;
  int h = cx > 0 && cy > 0 ? cy : rc.bottom - rc.top;
  // Centring replaces x and y: a child is centred in its parent's client area, a pop-up on the
  // primary screen. On a screen 1920 wide, a view 400 wide gets x = 760.
  if (flags & VWP_CENTER) {
    RECT area;
    if (GetWindowLongA(v->hwnd, GWL_STYLE) & WS_CHILD) GetClientRect(GetParent(v->hwnd), &area);
    else SetRect(&area, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    x = area.left + (area.right - area.left - w) / 2;
    y = area.top + (area.bottom - area.top - h) / 2;
  }
  SetWindowPos(v->hwnd, NULL, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
  if (v->dockFrame) RelayoutDockedFrame(v);
  return TRUE;
}

int vwGetViewXPos(HVIEW view) { VWVIEW *v = ViewFromHandle(view); return v ? ViewRect(v).left : 0; }
int vwGetViewYPos(HVIEW view) { VWVIEW *v = ViewFromHandle(view); return v ? ViewRect(v).top : 0; }
int vwGetViewWidth(HVIEW view) { VWVIEW *v = ViewFromHandle(view); if (!v) return 0; RECT r = ViewRect(v); return r.right - r.left; }
int vwGetViewHeight(HVIEW view) { VWVIEW *v = ViewFromHandle(view); if (!v) return 0; RECT r = ViewRect(v); return r.bottom - r.top; }

BOOL vwSetViewHeight(HVIEW view, int height, BOOL redraw) {
  VWVIEW *v = ViewFromHandle(view);
  if (!v || height < 0) return FALSE;
  RECT rc = ViewRect(v);
  // For a bar docked at the top or bottom the height is its thickness, so the stored value has to
  // change before the frame is laid out again.
  if (v->dockFrame && (v->dockSide == VWTB_TOP || v->dockSide == VWTB_BOTTOM)) v->dockThickness = height;
  SetWindowPos(v->hwnd, NULL, 0, 0, rc.right - rc.left, height,
               SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE | (redraw ? 0 : SWP_NOREDRAW));
  if (v->dockFrame) RelayoutDockedFrame(v);
  return TRUE;
}

// Hands back the former handle, so the caller can release it. NULL means either a bad view or no
// former value.
HANDLE vwSetViewDataHandle(HVIEW view, HANDLE data) {
  VWVIEW *v = ViewFromHandle(view);
  if (!v) return NULL;
  HANDLE old = v->data;
  v->data = data;
  return old;
}

HANDLE vwGetViewDataHandle(HVIEW view) { VWVIEW *v = ViewFromHandle(view); return v ? v->data : NULL; }

HANDLE vwSetViewLongDataHandle(HVIEW view, HANDLE data) {
  VWVIEW *v = ViewFromHandle(view);
  if (!v) return NULL;
  HANDLE old = v->longData;
  v->longData = data;
  return old;
}

HANDLE vwGetViewLongDataHandle(HVIEW view) { VWVIEW *v = ViewFromHandle(view); return v ? v->longData : NULL; }

void *vwSetViewUserPtr(HVIEW view, void *ptr) {
  VWVIEW *v = ViewFromHandle(view);
  if (!v) return NULL;
  void *old = v->userPtr;
  v->userPtr = ptr;
  return old;
}

void *vwGetViewUserPtr(HVIEW view) { VWVIEW *v = ViewFromHandle(view); return v ? v->userPtr : NULL; }

BOOL vwSetViewBkColor(HVIEW view, COLORREF color) {
  VWVIEW *v = ViewFromHandle(view);
  if (!v) return FALSE;
  // The new brush is made before the old one is deleted, so a failure leaves the view as it was.
  HBRUSH b = CreateSolidBrush(color);
  if (!b) return FALSE;
  if (v->bkBrush) DeleteObject(v->bkBrush);
  v->bkBrush = b;
  v->bk = color;
  v->hasBk = true;
  // A caller's brush would otherwise still win in OnEraseBackground and hide the new colour.
  v->backBrush = NULL;
  InvalidateRect(v->hwnd, NULL, TRUE);
  return TRUE;
}

BOOL vwSetViewBackBrush(HVIEW view, HBRUSH brush) {
  VWVIEW *v = ViewFromHandle(view);
  if (!v) return FALSE;
  // The brush is kept, not copied: it must live as long as the view uses it. NULL brings back the
  // colour set by vwSetViewBkColor, or the button face if none was set.
  v->backBrush = brush;
  InvalidateRect(v->hwnd, NULL, TRUE);
  return TRUE;
}

// Returns the former procedure, so a caller can restore it later.
VWSPECIALKEYPROC vwSetSpecialKey(HVIEW view, VWSPECIALKEYPROC proc) {
  VWVIEW *v = ViewFromHandle(view);
  if (!v) return NULL;
  VWSPECIALKEYPROC old = v->keyProc;
  v->keyProc = proc;
  return old;
}
