// kddemohook.dll: loaded into the program's user-interface thread by the demo driver's message
// hook (see DemoMenu.h). It reads the frame's menu, opening each level the way the menu does
// when a person opens it (WM_INITMENU, WM_INITMENUPOPUP, so the program can set its items' state
// first), and writes what it found for the driver; and it tells the driver when the program has
// read the keys it typed.
#include <stdio.h>
#include <string.h>

#include <string>

#include "support/DemoMenu.h"
#include "support/DemoScript.h"

namespace {

using kdtest::DemoMenuRequest;

std::string ItemCaption(HMENU menu, int pos, bool *isString) {
  char text[256] = "";
  MENUITEMINFOA mi = {};
  mi.cbSize = sizeof mi;
  mi.fMask = MIIM_FTYPE | MIIM_STRING;
  mi.dwTypeData = text;
  mi.cch = sizeof text;
  *isString = GetMenuItemInfoA(menu, (UINT)pos, TRUE, &mi) && !(mi.fType & (MFT_BITMAP | MFT_SEPARATOR | MFT_OWNERDRAW));
  return *isString ? std::string(text) : std::string();
}

void LookUp(HWND frame, DemoMenuRequest *r) {
  HMENU menu = GetMenu(frame);
  if (!menu) {
    r->status = DemoMenuRequest::kNoMenu;
    return;
  }
  SendMessageA(frame, WM_INITMENU, (WPARAM)menu, 0);
  int levels = r->levels < kdtest::kDemoMenuLevels ? r->levels : kdtest::kDemoMenuLevels;
  for (int level = 0; level < levels; ++level) {
    r->failedLevel = level;
    std::string want = kdtest::MenuCaptionKey(std::string(r->path[level], strnlen(r->path[level], kdtest::kDemoMenuCaption)));
    std::string seen;
    int found = -1;
    int n = GetMenuItemCount(menu);
    for (int pos = 0; pos < n; ++pos) {
      bool isString = false;
      std::string caption = ItemCaption(menu, pos, &isString);
      if (!isString) continue;
      std::string key = kdtest::MenuCaptionKey(caption);
      if (key.empty()) continue;
      seen += (seen.empty() ? "" : ", ") + caption.substr(0, caption.find('\t'));
      if (found < 0 && key == want) found = pos;
    }
    snprintf(r->detail, sizeof r->detail, "%s", seen.c_str());
    if (found < 0) {
      r->status = DemoMenuRequest::kNotFound;
      return;
    }
    HMENU sub = GetSubMenu(menu, found);
    // A disabled item opens nothing and sends nothing, a submenu as much as a command.
    if (GetMenuState(menu, (UINT)found, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) {
      r->status = DemoMenuRequest::kDisabled;
      return;
    }
    if (level + 1 < levels) {
      if (!sub) {
        r->status = DemoMenuRequest::kNotASubmenu;
        return;
      }
      SendMessageA(frame, WM_INITMENUPOPUP, (WPARAM)sub, MAKELPARAM(found, FALSE));
      menu = sub;
      continue;
    }
    if (sub) {
      r->status = DemoMenuRequest::kIsASubmenu;
      return;
    }
    r->id = GetMenuItemID(menu, found);
    r->status = DemoMenuRequest::kFound;
  }
}

void Answer(HWND frame, DWORD driver) {
  char name[64];
  snprintf(name, sizeof name, "kddemo-menu-%lu", (unsigned long)driver);
  HANDLE map = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, name);
  if (!map) return;
  DemoMenuRequest *r = (DemoMenuRequest *)MapViewOfFile(map, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(DemoMenuRequest));
  if (r) {
    LookUp(frame, r);
    UnmapViewOfFile(r);
  }
  CloseHandle(map);
  snprintf(name, sizeof name, "kddemo-menu-done-%lu", (unsigned long)driver);
  if (HANDLE done = OpenEventA(EVENT_MODIFY_STATE, FALSE, name)) {
    SetEvent(done);
    CloseHandle(done);
  }
}

// The mark that follows typed keys: never seen by the program; its release tells the driver.
bool TakeKeysMark(MSG *m) {
  if ((m->message != WM_KEYDOWN && m->message != WM_KEYUP) || m->wParam != kdtest::kDemoKeysMarkVk ||
      (ULONG_PTR)GetMessageExtraInfo() != kdtest::kDemoKeysMarkInfo)
    return false;
  if (m->message == WM_KEYUP) {
    char name[64];
    snprintf(name, sizeof name, "kddemo-keys-%lu", (unsigned long)GetCurrentProcessId());
    if (HANDLE done = OpenEventA(EVENT_MODIFY_STATE, FALSE, name)) {
      SetEvent(done);
      CloseHandle(done);
    }
  }
  return true;
}

}  // namespace

// The WH_GETMESSAGE hook procedure (exported undecorated as "KdDemoHook").
extern "C" __declspec(dllexport) LRESULT CALLBACK KdDemoHook(int code, WPARAM wParam, LPARAM lParam) {
  static const UINT request = kdtest::DemoMenuMessage();
  if (code == HC_ACTION && wParam == PM_REMOVE) {
    MSG *m = (MSG *)lParam;
    if (m->message == request) {
      Answer(m->hwnd, (DWORD)m->wParam);
      m->message = WM_NULL;   // the program never sees the request
    } else if (TakeKeysMark(m)) {
      m->message = WM_NULL;
    }
  }
  return CallNextHookEx(NULL, code, wParam, lParam);
}
