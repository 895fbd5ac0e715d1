// Tool bars: views docked along the sides of a frame's client area. Top and bottom bars take
// the full width (stacked in docking order), left and right bars the height between them; the
// MDI client gets the rest.
#include "ViewInternal.h"

namespace {

std::vector<VWVIEW *> DockedOn(HWND frame) {
  std::vector<VWVIEW *> out;
  for (VWVIEW *v : LiveViews())
    if (v->dockFrame == frame && IsWindow(v->hwnd)) out.push_back(v);
  return out;
}

// Lays the bars out when `move` is set; in every case returns what they leave.
RECT Layout(HWND frame, bool move) {
  RECT rest;
  GetClientRect(frame, &rest);
  for (UINT side : {VWTB_TOP, VWTB_BOTTOM, VWTB_LEFT, VWTB_RIGHT}) {
    for (VWVIEW *v : DockedOn(frame)) {
      // Its own visible bit, not IsWindowVisible: the frame itself may not be shown yet.
      if (v->dockSide != side || !(GetWindowLongA(v->hwnd, GWL_STYLE) & WS_VISIBLE)) continue;
      int t = v->dockThickness;
      RECT r = rest;
      switch (side) {
      case VWTB_TOP: r.bottom = rest.top + t; rest.top = r.bottom; break;
      case VWTB_BOTTOM: r.top = rest.bottom - t; rest.bottom = r.top; break;
      case VWTB_LEFT: r.right = rest.left + t; rest.left = r.right; break;
      case VWTB_RIGHT: r.left = rest.right - t; rest.right = r.left; break;
      }
      if (move) MoveWindow(v->hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    }
  }
  if (rest.right < rest.left) rest.right = rest.left;
  if (rest.bottom < rest.top) rest.bottom = rest.top;
  return rest;
}

}  // namespace

void UndockView(VWVIEW *v) {
  if (!v->dockFrame) return;
  HWND frame = v->dockFrame;
  v->dockFrame = NULL;
  if (IsWindow(frame)) {
    vwSizeToolBars(frame);
    vwSizeMDIClient(frame, NULL);
  }
}

void RelayoutDockedFrame(VWVIEW *v) {
  vwSizeToolBars(v->dockFrame);
  vwSizeMDIClient(v->dockFrame, NULL);
}

HVIEW vwSetViewToolBar(HINSTANCE hInst, int viewId, HWND hwndFrame, VIEWPROC viewProc, UINT side) {
  if (!IsWindow(hwndFrame) || (side != VWTB_LEFT && side != VWTB_RIGHT && side != VWTB_TOP && side != VWTB_BOTTOM))
    return NULL;
  vwSetCreateAsChild(TRUE);
  HVIEW view = vwCreateView(hInst, viewId, hwndFrame, viewProc, NULL);
  VWVIEW *v = ViewFromHandle(view);
  if (!v) return NULL;
  RECT rc;
  GetWindowRect(v->hwnd, &rc);
  v->dockThickness = (side == VWTB_TOP || side == VWTB_BOTTOM) ? rc.bottom - rc.top : rc.right - rc.left;
  v->dockSide = side;
  v->dockFrame = hwndFrame;
  if (vwShowView(view) < 0) return NULL;
  RelayoutDockedFrame(v);
  return view;
}

HVIEW vwGetViewToolBar(HWND hwndFrame, UINT side) {
  for (VWVIEW *v : DockedOn(hwndFrame))
    if (v->dockSide == side) return (HVIEW)v;
  return NULL;
}

BOOL vwSizeToolBars(HWND hwndFrame) {
  if (!IsWindow(hwndFrame)) return FALSE;
  Layout(hwndFrame, true);
  return TRUE;
}

BOOL vwSizeMDIClient(HWND hwndFrame, HWND hwndMDIClient) {
  if (!IsWindow(hwndFrame)) return FALSE;
  HWND client = hwndMDIClient ? hwndMDIClient : FindWindowExA(hwndFrame, NULL, "MDIClient", NULL);
  if (!client) return FALSE;
  RECT r = Layout(hwndFrame, false);
  MoveWindow(client, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  return TRUE;
}
