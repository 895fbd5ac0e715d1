// VOVOHierList32: a list box showing items on levels. A parent line carries "+" (collapsed) or
// "-" (expanded); double click or Enter on it flips it. The list box lines are only the visible
// items, each with its item number as item data, so LB_GETCURSEL and friends work as usual.
#include "VovoInternal.h"

#include <string.h>
#include <string>
#include <vector>

namespace {

struct Item {
  int level;
  std::string text;
  bool expanded;
};

struct ListState {
  std::vector<Item> items;
};

WNDPROC g_listProc;
int g_baseExtra;

ListState *State(HWND hwnd) { return (ListState *)GetWindowLongPtrA(hwnd, g_baseExtra); }

LRESULT Base(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcA(g_listProc, hwnd, msg, wParam, lParam);
}

bool HasChildren(const ListState *st, size_t i) {
  return i + 1 < st->items.size() && st->items[i + 1].level > st->items[i].level;
}

int SelectedItem(HWND hwnd) {
  LRESULT line = Base(hwnd, LB_GETCURSEL, 0, 0);
  if (line == LB_ERR) return -1;
  return (int)Base(hwnd, LB_GETITEMDATA, line, 0);
}

void Rebuild(HWND hwnd, int selectItem) {
  ListState *st = State(hwnd);
  Base(hwnd, WM_SETREDRAW, FALSE, 0);
  Base(hwnd, LB_RESETCONTENT, 0, 0);
  int hiddenBelow = -1;   // level of the collapsed ancestor hiding what follows, -1 for none
  for (size_t i = 0; i < st->items.size(); ++i) {
    const Item &it = st->items[i];
    if (hiddenBelow >= 0 && it.level > hiddenBelow) continue;
    hiddenBelow = -1;
    bool parent = HasChildren(st, i);
    std::string line(3 * it.level, ' ');
    line += parent ? (it.expanded ? "- " : "+ ") : "  ";
    line += it.text;
    LRESULT at = Base(hwnd, LB_ADDSTRING, 0, (LPARAM)line.c_str());
    Base(hwnd, LB_SETITEMDATA, at, (LPARAM)i);
    if ((int)i == selectItem) Base(hwnd, LB_SETCURSEL, at, 0);
    if (parent && !it.expanded) hiddenBelow = it.level;
  }
  Base(hwnd, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(hwnd, NULL, TRUE);
}

LRESULT AddItem(HWND hwnd, int level, const char *text) {
  ListState *st = State(hwnd);
  if (level < 0) level = 0;
  st->items.push_back(Item{level, text ? text : "", true});
  Rebuild(hwnd, SelectedItem(hwnd));
  return (LRESULT)st->items.size() - 1;
}

LRESULT Expand(HWND hwnd, size_t item, bool on) {
  ListState *st = State(hwnd);
  if (item >= st->items.size()) return FALSE;
  st->items[item].expanded = on;
  Rebuild(hwnd, (int)item);
  return TRUE;
}

void Toggle(HWND hwnd) {
  int item = SelectedItem(hwnd);
  if (item >= 0 && HasChildren(State(hwnd), item)) Expand(hwnd, item, !State(hwnd)->items[item].expanded);
}

LRESULT GetText(HWND hwnd, size_t item, char *out) {
  ListState *st = State(hwnd);
  if (item >= st->items.size() || !out) return LB_ERR;
  lstrcpynA(out, st->items[item].text.c_str(), 256);
  return (LRESULT)strlen(out);
}

LRESULT CALLBACK HierListProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  ListState *st = State(hwnd);
  switch (msg) {
  case WM_NCCREATE: SetWindowLongPtrA(hwnd, g_baseExtra, (LONG_PTR) new ListState); break;
  case WM_NCDESTROY: delete st; SetWindowLongPtrA(hwnd, g_baseExtra, 0); break;
  case HLM_ADDITEM: return AddItem(hwnd, (int)wParam, (const char *)lParam);
  case HLM_RESETCONTENT: st->items.clear(); Rebuild(hwnd, -1); return TRUE;
  case HLM_EXPAND: return Expand(hwnd, wParam, lParam != 0);
  case HLM_GETITEMLEVEL: return wParam < st->items.size() ? st->items[wParam].level : LB_ERR;
  case HLM_GETSELITEM: return SelectedItem(hwnd);
  case HLM_GETITEMTEXT: return GetText(hwnd, wParam, (char *)lParam);
  case WM_LBUTTONDBLCLK: {
    LRESULT r = Base(hwnd, msg, wParam, lParam);
    Toggle(hwnd);
    return r;
  }
  case WM_KEYDOWN:
    if (wParam == VK_RETURN) { Toggle(hwnd); return 0; }
    break;
  case WM_GETDLGCODE: {
    // Enter belongs to the list (it flips a parent line), not to the view's default button.
    LRESULT r = Base(hwnd, msg, wParam, lParam);
    const MSG *m = (const MSG *)lParam;
    if (m && m->message == WM_KEYDOWN && m->wParam == VK_RETURN) r |= DLGC_WANTMESSAGE;
    return r;
  }
  }
  return Base(hwnd, msg, wParam, lParam);
}

}  // namespace

BOOL VovoRegisterHierList(HINSTANCE hInst) {
  WNDCLASSEXA wc = {sizeof wc};
  if (!GetClassInfoExA(NULL, "ListBox", &wc)) return FALSE;
  g_listProc = wc.lpfnWndProc;
  g_baseExtra = wc.cbWndExtra;
  wc.lpfnWndProc = HierListProc;
  wc.cbWndExtra = g_baseExtra + (int)sizeof(LONG_PTR);
  wc.hInstance = hInst;
  wc.lpszClassName = VOVO_HIERLIST_CLASS;
  wc.style |= CS_GLOBALCLASS;
  return RegisterClassExA(&wc) != 0;
}
