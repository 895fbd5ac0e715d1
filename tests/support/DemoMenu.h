// What the demo driver asks inside the program. The driver hooks the program's user-interface
// thread with kddemohook.dll for two things:
// - the menu look-up: Wine lets no process read another process's menus, so the hook, run inside
//   the program, walks the frame's menu bar as it is at that moment and answers through a named
//   shared block; the driver then sends the command the menu item would send;
// - the end of typed keys: the system hands a thread its posted messages before its keyboard
//   input, so a click the driver posts after typing would be taken before keys still queued, and
//   the keys would go wherever the click put the focus. The driver therefore sends one more key
//   after the ones it types, the mark below; the hook takes it off the queue when the program
//   reads it (every key before it has then been read and handled) and sets the event.
// Dependency rule: Win32 only; shared by kddemo.exe and kddemohook.dll.
#ifndef KD_TESTS_DEMOMENU_H
#define KD_TESTS_DEMOMENU_H

#include <windows.h>

namespace kdtest {

enum { kDemoMenuLevels = 8, kDemoMenuCaption = 128, kDemoMenuDetail = 2048 };

// Posted to the frame with the driver's process id in wParam; the hook takes it off the queue.
inline UINT DemoMenuMessage() { return RegisterWindowMessageA("KalderonDemoMenuRequest"); }

// The shared block "kddemo-menu-<driver pid>" and the event "kddemo-menu-done-<driver pid>".
struct DemoMenuRequest {
  enum Status { kPending = 0, kFound, kNoMenu, kNotFound, kNotASubmenu, kIsASubmenu, kDisabled };
  int levels;                                          // captions in path
  char path[kDemoMenuLevels][kDemoMenuCaption];        // as the script wrote them
  int status;                                          // Status
  int failedLevel;                                     // where the look-up stopped
  unsigned id;                                         // kFound: the item's command id
  char detail[kDemoMenuDetail];                        // the captions of the level looked at
};

// The mark: a key with no meaning, sent with this extra information. The hook sets the event
// "kddemo-keys-<program pid>" when it reads the mark's release.
enum : unsigned { kDemoKeysMarkVk = VK_NONAME };
const ULONG_PTR kDemoKeysMarkInfo = 0x4B44654Bu;

}  // namespace kdtest

#endif
