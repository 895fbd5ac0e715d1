// The demo driver's script: one step a line, read into steps before anything runs, so a bad line
// stops the script before the program is touched.
// Dependency rule: the C++ library and the Win32 key codes only (the reader does no input).
//
// Syntax (words are separated by spaces; a line whose first non-blank character is # is a
// comment; blank lines are skipped):
//   menu PATH               a menu command of the frame by its caption path, levels split by "/":
//                           "menu Windows/Connection". Captions compare without their "&"
//                           marks, the accelerator text after a tab, surrounding blanks and case.
//   key CHORD               a key or hot key pressed and released: "key F5", "key Ctrl+Shift+Q",
//                           "key Alt+F4", "key Enter". Modifiers: Ctrl, Shift, Alt; keys: A-Z,
//                           0-9, F1-F24, Enter, Tab, Esc, Space, Backspace, Delete, Insert, Home,
//                           End, PageUp, PageDown, Up, Down, Left, Right.
//   type TEXT               the rest of the line typed into the focused field, key by key.
//                           A key or type step ends when the program has read all its keys.
//   wait window CAPTION     until a visible window whose caption starts with CAPTION (the rest of
//                           the line) is there, at most the wait time; "=CAPTION" waits for
//                           that caption exactly. The shot, drag and click steps name their
//                           window the same way, a window of exactly that caption first.
//   if window CAPTION       the same wait, but a window that does not show ends the script
//                           there, passed: the rest is a part that only some logins reach.
//   wait class CLASS        the same for a window class.
//   wait text #ID TEXT      until a visible window with control id ID shows a text that starts
//                           with TEXT (the rest of the line); "A|B" waits for a text that starts
//                           with A or with B, "=TEXT" for that text exactly.
//   wait exit               until the program has ended (after a step that ends it).
//   timeout SECONDS         the wait time of the waits that follow (1 to 3600; 60 at the start).
//   pause MS                a pause of MS milliseconds (0 to 600000).
//   button [right|double|if] CAPTION
//                           a click (right click, double click) in the middle of the visible
//                           button with that caption (the rest of the line), posted as the
//                           mouse would deliver it; "button if" clicks the button when it shows
//                           within the wait time and otherwise goes on (a question that only
//                           some logins meet).
//   select #ID ITEM         in the visible list box or combo box with control id ID, the first
//                           item whose text (leading blanks skipped) starts with ITEM (the
//                           rest of the line, case ignored) chosen as a mouse pick would: the selection set and the
//                           owner told (LBN_SELCHANGE; a combo box CBN_SELCHANGE, CBN_SELENDOK).
//   shot NAME.png [CAPTION] the screen, or the window with that caption (the rest of the line),
//                           saved as NAME.png in the output folder. NAME.png is a bare file name.
//   link NAME.txt SECONDS   a client of the command link (127.0.0.1, the port its installation
//                           names, 3520 by default) for SECONDS seconds
//                           (1 to 600): every line it receives saved as NAME.txt in the output
//                           folder.
// An unknown step, a bad argument, or a wait that times out stops the script; the message names
// the line number and what was awaited.
#ifndef KD_TESTS_DEMOSCRIPT_H
#define KD_TESTS_DEMOSCRIPT_H

#include <string>
#include <vector>

namespace kdtest {

// A key with its modifiers; vk is a Win32 virtual-key code.
struct KeyChord {
  unsigned vk = 0;
  bool ctrl = false, shift = false, alt = false;
};

struct DemoStep {
  enum Kind { kMenu, kKey, kType, kWaitWindow, kWaitClass, kWaitButton, kWaitText, kTimeout, kPause, kShot, kLink, kButton, kDrag, kSelect, kTapMonitor, kWaitExit, kWaitGone };
  Kind kind = kPause;
  int line = 0;                      // 1-based line of the script
  std::vector<std::string> path;     // kMenu: the captions, outermost first
  KeyChord key;                      // kKey
  std::string text;                  // kType: the text; kWait*: caption, class or button caption ("#ID":
                                     // a control id), kWaitText the texts; kShot, kDrag: caption;
                                     // kSelect: the item; kLink: a line to send first
  std::string file;                  // kShot, kLink, kTapMonitor: the bare file name
  int number = 0;                    // kTimeout, kLink: seconds; kPause: milliseconds;
                                     // kWaitWindow: 1 from "if window" (none ends the script);
                                     // kButton: 0 left, 1 right, 2 double, 3 left when
                                     // there; kDrag: 1 right;
                                     // kSelect, kWaitText: the control id
  int points[4] = {0, 0, 0, 0};      // kDrag: from x, y to x, y in the window's client area
};

// One line: true with *step filled, or true with *blank set for a comment or blank line; false
// with *error (what is wrong, without the line number) for a bad line.
bool ParseDemoLine(const std::string &line, DemoStep *step, bool *blank, std::string *error);

// A whole script: every step in order, or false with *error "line N: ..." of the first bad line.
bool ParseDemoScript(const std::string &text, std::vector<DemoStep> *steps, std::string *error);

// "Ctrl+Shift+Q" and the like; false for an unknown key or modifier.
bool ParseKeyChord(const std::string &text, KeyChord *chord);

// A caption as the menu matching compares it: "&" marks dropped ("&&" stays one "&"), the
// accelerator text from the first tab on dropped, blanks trimmed, lower case.
std::string MenuCaptionKey(const std::string &caption);

// A file name that names no folder: not empty, no "\" "/" ":", not "." or "..", no control
// characters, none of <>"|?*.
bool IsBareFileName(const std::string &name);

}  // namespace kdtest

#endif
