// kdshot: saves a PNG of the screen, or of one window's client area found by its caption.
//   kdshot.exe OUT.png [CAPTION]
// Run it beside the program under the same display (wine kdshot.exe shot.png "Kalderon").
//   kdshot.exe --probe
// exits 0 when this session can make a window: Wine's desktop process came up. A session whose
// desktop came up too late makes no window at all, in any process, so the test runner starts a
// new session when the probe fails.
//   kdshot.exe --hold READY_FILE
// keeps the session's desktop up until the session is stopped: a message-only window (no
// program's window list sees it) and its message loop; READY_FILE is made once the window is
// up (exit 1 when none can be made). Wine ends a desktop that its last program has left, and
// the next program's window waits for a new one: a pooled session holds its desktop so that
// each program need not be preceded by a probe.
#include "WinTest.h"

#include <stdio.h>
#include <string.h>

int main(int argc, char **argv) {
  if (argc == 2 && strcmp(argv[1], "--probe") == 0) {
    HWND w = CreateWindowExA(0, "STATIC", "kdshot probe", WS_POPUP, 0, 0, 10, 10, NULL, NULL,
                             GetModuleHandleA(NULL), NULL);
    if (!w) return 1;
    DestroyWindow(w);
    return 0;
  }
  if (argc == 3 && strcmp(argv[1], "--hold") == 0) {
    HWND w = CreateWindowExA(0, "STATIC", "kdshot hold", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL,
                             GetModuleHandleA(NULL), NULL);
    if (!w) return 1;
    HANDLE f = CreateFileA(argv[2], GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (f == INVALID_HANDLE_VALUE) return 1;
    CloseHandle(f);
    MSG m;
    while (GetMessageA(&m, NULL, 0, 0) > 0) DispatchMessageA(&m);
    return 0;
  }
  if (argc < 2 || argc > 3) {
    fprintf(stderr, "usage: kdshot OUT.png [window caption]\n");
    return 2;
  }
  bool ok;
  if (argc == 3) {
    HWND w = FindWindowA(NULL, argv[2]);
    if (!w) {
      fprintf(stderr, "kdshot: no window with the caption \"%s\"\n", argv[2]);
      return 1;
    }
    ok = kdtest::SaveWindowPng(w, argv[1]);
  } else {
    ok = kdtest::SaveScreenPng(argv[1]);
  }
  if (!ok) fprintf(stderr, "kdshot: could not write %s\n", argv[1]);
  return ok ? 0 : 1;
}
