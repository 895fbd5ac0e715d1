// Window test support: real windows under Wine and Xvfb, driven by messages and read back.
// Dependency rule: Win32, zlib and the C++ library only; never program or kit headers, so
// every subsystem's tests can link it.
#ifndef KD_TESTS_WINTEST_H
#define KD_TESTS_WINTEST_H

#include <windows.h>

#include <stdint.h>
#include <functional>
#include <string>
#include <vector>

namespace kdtest {

// A throw-away installation directory: made under %TEMP%, made the current directory (the
// program finds its files there), and removed with everything in it when the object goes.
class InstallDir {
 public:
  InstallDir();
  ~InstallDir();
  InstallDir(const InstallDir &) = delete;
  InstallDir &operator=(const InstallDir &) = delete;
  const std::string &Path() const { return path_; }
  std::string File(const std::string &name) const { return path_ + "\\" + name; }
  bool Write(const std::string &name, const std::string &bytes) const;   // binary
  bool Exists(const std::string &name) const;
  std::string Read(const std::string &name) const;                      // "" when absent
  std::string ReadEventLogs() const;           // every "*.eve" file of the folder, concatenated
 private:
  std::string path_;
  std::string previous_;
};

// A whole file in binary; "" when absent.
std::string ReadWholeFile(const std::string &path);
bool WriteWholeFile(const std::string &path, const std::string &bytes);

// Message loop: PumpUntil runs the thread's messages until cond() holds (true) or timeoutMs
// passes (false). PumpFor runs them for a while; PumpPending until the queue is empty (a timer
// that is due again ends it: see WinTest.cpp).
bool PumpUntil(const std::function<bool()> &cond, DWORD timeoutMs = 5000);
void PumpFor(DWORD ms);
void PumpPending();

// Finding windows: a control by id anywhere below parent; a top-level window of this thread
// by class and/or caption (NULL matches any).
HWND FindControl(HWND parent, int id);
HWND FindThreadWindow(const char *cls, const char *caption);
// A shown message box (MessageBox's dialog) of this thread with that caption (its text:
// MessageBoxText of support/Process.h).
HWND FindShownMessageBox(const char *caption);
// A step of a modal dialog's script: false until find() answers a visible window, then fn on it
// once and true.
std::function<bool()> WhenShown(std::function<HWND()> find, std::function<void(HWND)> fn);

// Input, posted to the window as the keyboard or mouse would deliver it, then pumped.
void TypeText(HWND target, const std::string &text);          // WM_CHAR per character
void PressKey(HWND target, UINT vk, bool shift = false, bool ctrl = false);  // down + up
void Click(HWND target);                                     // left click in the middle
// Client coordinates; keys (MK_SHIFT, MK_CONTROL) go into wParam and into the key state.
void ClickAt(HWND target, int x, int y, UINT keys = 0);
// One mouse message with its modifiers as ClickAt sends them (MK_LBUTTON added for a press).
void MouseAt(HWND target, UINT msg, int x, int y, UINT keys = 0);

// Reading state.
std::string Text(HWND hwnd);
bool Checked(HWND button);
bool Enabled(HWND hwnd);
bool Visible(HWND hwnd);

// Pixels of a window's client area (the window must be shown; it is repainted first) or of the
// whole screen. Colours are COLORREF values.
struct Pixels {
  int width = 0, height = 0;
  std::vector<COLORREF> px;   // row-major, top row first
  COLORREF At(int x, int y) const { return px[(size_t)y * width + x]; }
  bool Empty() const { return px.empty(); }
  // How many pixels in the rectangle have exactly this colour.
  int Count(COLORREF c, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) const;
};
Pixels CaptureClient(HWND hwnd);
// What the window paints of its client area (WM_PRINTCLIENT) into a memory bitmap: its own
// drawing, whatever part of it the session's screen holds (Wine keeps a window's bits only for
// the part that lies on the screen as the process knows it).
Pixels PrintClient(HWND hwnd);
Pixels CaptureScreen();

// PNG files, for a person to look at (tests compare pixels, never images).
bool SavePng(const Pixels &p, const std::string &path);
bool SaveWindowPng(HWND hwnd, const std::string &path);
bool SaveScreenPng(const std::string &path);
// Encodes to PNG bytes (8-bit RGB, no interlace); empty on failure.
std::vector<uint8_t> EncodePng(const Pixels &p);
// When the environment variable KD_SHOT_DIR names a folder, saves the window there as
// <name>.png; otherwise does nothing. Lets a person see what a test saw.
void ShotIfAsked(HWND hwnd, const std::string &name);

}  // namespace kdtest

#endif
