// kdshot: saves a PNG of the screen, or of one window's client area found by its caption.
//   kdshot.exe OUT.png [CAPTION]
// Run it beside the program under the same display (wine kdshot.exe shot.png "Kalderon").
#include "WinTest.h"

#include <stdio.h>

int main(int argc, char **argv) {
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
