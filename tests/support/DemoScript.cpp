#include "support/DemoScript.h"

#include <windows.h>

#include <ctype.h>
#include <stdlib.h>
#include <string.h>

namespace kdtest {

namespace {

std::string Trim(const std::string &s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
  return s.substr(a, b - a);
}

std::string Lower(std::string s) {
  for (char &c : s) c = (char)tolower((unsigned char)c);
  return s;
}

// The first word and the rest of the line after the blanks that follow it.
void SplitWord(const std::string &s, std::string *word, std::string *rest) {
  size_t end = s.find_first_of(" \t");
  *word = s.substr(0, end);
  *rest = end == std::string::npos ? std::string() : Trim(s.substr(end));
}

// A whole decimal number in [lo, hi].
bool ParseNumber(const std::string &s, int lo, int hi, int *out) {
  if (s.empty() || s.size() > 9) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  int v = atoi(s.c_str());
  if (v < lo || v > hi) return false;
  *out = v;
  return true;
}

struct KeyName {
  const char *name;
  unsigned vk;
};

const KeyName kKeys[] = {
    {"enter", VK_RETURN}, {"return", VK_RETURN}, {"tab", VK_TAB},       {"esc", VK_ESCAPE},
    {"escape", VK_ESCAPE}, {"space", VK_SPACE},  {"backspace", VK_BACK}, {"delete", VK_DELETE},
    {"del", VK_DELETE},   {"insert", VK_INSERT}, {"ins", VK_INSERT},     {"home", VK_HOME},
    {"end", VK_END},      {"pageup", VK_PRIOR},  {"pgup", VK_PRIOR},     {"pagedown", VK_NEXT},
    {"pgdn", VK_NEXT},    {"up", VK_UP},         {"down", VK_DOWN},      {"left", VK_LEFT},
    {"right", VK_RIGHT},
};

bool KeyOfName(const std::string &name, unsigned *vk) {
  std::string n = Lower(name);
  if (n.size() == 1 && ((n[0] >= 'a' && n[0] <= 'z') || (n[0] >= '0' && n[0] <= '9'))) {
    *vk = (unsigned)toupper((unsigned char)n[0]);
    return true;
  }
  int f = 0;
  if (n.size() >= 2 && n[0] == 'f' && ParseNumber(n.substr(1), 1, 24, &f) && n[1] != '0') {
    *vk = VK_F1 + (unsigned)(f - 1);
    return true;
  }
  for (const KeyName &k : kKeys)
    if (n == k.name) {
      *vk = k.vk;
      return true;
    }
  return false;
}

bool ParseShot(const std::string &rest, DemoStep *step, std::string *error) {
  std::string name;
  SplitWord(rest, &name, &step->text);
  if (name.empty()) {
    *error = "shot needs a file name (NAME.png)";
    return false;
  }
  if (!IsBareFileName(name)) {
    *error = "shot file \"" + name + "\" must be a bare file name, without a folder";
    return false;
  }
  if (name.size() < 5 || Lower(name.substr(name.size() - 4)) != ".png") {
    *error = "shot file \"" + name + "\" must end in .png";
    return false;
  }
  step->file = name;
  return true;
}

bool ParseMenu(const std::string &rest, DemoStep *step, std::string *error) {
  if (rest.empty()) {
    *error = "menu needs a caption path (New Window/Connection)";
    return false;
  }
  size_t at = 0;
  while (true) {
    size_t slash = rest.find('/', at);
    std::string part = Trim(rest.substr(at, slash == std::string::npos ? std::string::npos : slash - at));
    if (MenuCaptionKey(part).empty()) {
      *error = "menu path \"" + rest + "\" has an empty caption";
      return false;
    }
    step->path.push_back(part);
    if (slash == std::string::npos) break;
    at = slash + 1;
  }
  return true;
}

// "#ID TEXT": the control id into step->number, the rest into step->text.
bool ParseIdAndText(const std::string &rest, DemoStep *step, const char *pszStep, const char *pszWhat,
                    std::string *error) {
  std::string id;
  SplitWord(rest, &id, &step->text);
  if (id.size() < 2 || id[0] != '#' || !ParseNumber(id.substr(1), 1, 65535, &step->number) || step->text.empty()) {
    *error = std::string(pszStep) + " needs #ID (a control id from 1 to 65535), then " + pszWhat;
    return false;
  }
  return true;
}

}  // namespace

std::string MenuCaptionKey(const std::string &caption) {
  std::string out;
  for (size_t i = 0; i < caption.size(); ++i) {
    char c = caption[i];
    if (c == '\t') break;
    if (c == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out += c;
  }
  return Lower(Trim(out));
}

bool IsBareFileName(const std::string &name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    if ((unsigned char)c < 32 || strchr("\\/:<>\"|?*", c)) return false;
  }
  return true;
}

bool ParseKeyChord(const std::string &text, KeyChord *chord) {
  KeyChord k;
  if (text.empty()) return false;
  size_t at = 0;
  while (true) {
    size_t plus = text.find('+', at);
    std::string part = text.substr(at, plus == std::string::npos ? std::string::npos : plus - at);
    std::string n = Lower(part);
    if (plus == std::string::npos) {
      if (!KeyOfName(part, &k.vk)) return false;
      *chord = k;
      return true;
    }
    bool *mod = n == "ctrl" || n == "control" ? &k.ctrl : n == "shift" ? &k.shift : n == "alt" ? &k.alt : nullptr;
    if (!mod || *mod) return false;   // unknown or repeated modifier
    *mod = true;
    at = plus + 1;
  }
}

bool ParseDemoLine(const std::string &raw, DemoStep *step, bool *blank, std::string *error) {
  *blank = false;
  *step = DemoStep();
  std::string line = Trim(raw);
  if (line.empty() || line[0] == '#') {
    *blank = true;
    return true;
  }
  std::string word, rest;
  SplitWord(line, &word, &rest);
  if (word == "menu") {
    step->kind = DemoStep::kMenu;
    return ParseMenu(rest, step, error);
  }
  if (word == "key") {
    step->kind = DemoStep::kKey;
    if (rest.find_first_of(" \t") != std::string::npos || !ParseKeyChord(rest, &step->key)) {
      *error = rest.empty() ? "key needs a key (F5, Ctrl+Shift+Q)" : "unknown key \"" + rest + "\"";
      return false;
    }
    return true;
  }
  if (word == "type") {
    step->kind = DemoStep::kType;
    // The text is everything after "type " as written, inner blanks included.
    std::string t = Trim(raw);
    step->text = t.size() > 5 ? t.substr(5) : std::string();
    if (step->text.empty()) {
      *error = "type needs a text";
      return false;
    }
    return true;
  }
  if (word == "wait") {
    std::string what, target;
    SplitWord(rest, &what, &target);
    if (what == "exit" && target.empty()) {
      step->kind = DemoStep::kWaitExit;
      return true;
    }
    if (what == "text") {
      // wait text #ID [TEXT]: the control by its id, then the texts it may start with ("|" between
      // them, "=TEXT" for a whole text); without a text, until it shows any text.
      step->kind = DemoStep::kWaitText;
      std::string id;
      SplitWord(target, &id, &step->text);
      if (id.size() < 2 || id[0] != '#' || !ParseNumber(id.substr(1), 1, 65535, &step->number)) {
        *error = "wait text needs #ID (a control id from 1 to 65535), then the text it may show";
        return false;
      }
      return true;
    }
    if (what == "gone") {
      // wait gone CAPTION: until no window of that caption (as wait window finds one) is left.
      if (target.empty()) {
        *error = "wait gone needs a caption";
        return false;
      }
      step->kind = DemoStep::kWaitGone;
      step->text = target;
      return true;
    }
    if (what != "window" && what != "class" && what != "button") {
      *error = "wait needs \"window CAPTION\", \"gone CAPTION\", \"class CLASS\", \"button CAPTION\", \"text #ID [TEXT]\" or \"exit\"";
      return false;
    }
    if (target.empty()) {
      *error = "wait " + what + " needs a " + (what == "class" ? "class name" : "caption");
      return false;
    }
    step->kind = what == "window" ? DemoStep::kWaitWindow : what == "class" ? DemoStep::kWaitClass
                                                                             : DemoStep::kWaitButton;
    step->text = target;
    return true;
  }
  if (word == "if") {
    // if window CAPTION: the rest of the script runs only when that window shows within the
    // wait time; otherwise the script ends there, passed (a part only some logins reach).
    std::string what, target;
    SplitWord(rest, &what, &target);
    if (what != "window" || target.empty()) {
      *error = "if needs \"window CAPTION\"";
      return false;
    }
    step->kind = DemoStep::kWaitWindow;
    step->text = target;
    step->number = 1;
    return true;
  }
  if (word == "timeout") {
    step->kind = DemoStep::kTimeout;
    if (!ParseNumber(rest, 1, 3600, &step->number)) {
      *error = "timeout needs seconds from 1 to 3600";
      return false;
    }
    return true;
  }
  if (word == "pause") {
    step->kind = DemoStep::kPause;
    if (!ParseNumber(rest, 0, 600000, &step->number)) {
      *error = "pause needs milliseconds from 0 to 600000";
      return false;
    }
    return true;
  }
  if (word == "button") {
    step->kind = DemoStep::kButton;
    std::string how, caption;
    SplitWord(rest, &how, &caption);
    step->number = how == "right" ? 1 : how == "double" ? 2 : how == "if" ? 3 : 0;
    step->text = step->number ? caption : rest;
    if (step->text.empty()) {
      *error = "button needs a caption";
      return false;
    }
    return true;
  }
  if (word == "drag" || word == "click") {
    // drag X1 Y1 X2 Y2 CAPTION, click X Y CAPTION: the left button pressed at the first point,
    // moved to the second (a click: the same point) and released there.
    step->kind = DemoStep::kDrag;
    int nCoords = word == "drag" ? 4 : 2;
    std::string at = rest;
    if (word == "click") {
      // click right X Y CAPTION: the right button; click double X Y CAPTION: a double click.
      std::string first, after;
      SplitWord(at, &first, &after);
      if (first == "right" || first == "double") {
        step->number = first == "right" ? 1 : 2;
        at = after;
      }
    }
    for (int i = 0; i < nCoords; ++i) {
      std::string number;
      SplitWord(at, &number, &at);
      if (!ParseNumber(number, 0, 4000, &step->points[i])) {
        *error = word + " needs " + (nCoords == 4 ? "X1 Y1 X2 Y2" : "X Y") + " from 0 to 4000, then a caption";
        return false;
      }
    }
    if (nCoords == 2) {
      step->points[2] = step->points[0];
      step->points[3] = step->points[1];
    }
    step->text = at;
    if (step->text.empty()) {
      *error = word + " needs a window caption";
      return false;
    }
    return true;
  }
  if (word == "select") {
    // select #ID ITEM: the list or combo box by control id, the item by the start of its text.
    step->kind = DemoStep::kSelect;
    return ParseIdAndText(rest, step, "select", "an item", error);
  }
  if (word == "shot") {
    step->kind = DemoStep::kShot;
    return ParseShot(rest, step, error);
  }
  if (word == "link") {
    step->kind = DemoStep::kLink;
    std::string seconds, after;
    SplitWord(rest, &step->file, &after);
    SplitWord(after, &seconds, &step->text);
    if (!IsBareFileName(step->file) || step->file.size() < 5 ||
        Lower(step->file.substr(step->file.size() - 4)) != ".txt") {
      *error = "link needs a bare file name ending in .txt";
      return false;
    }
    if (!ParseNumber(seconds, 1, 600, &step->number)) {
      *error = "link needs seconds from 1 to 600";
      return false;
    }
    return true;
  }
  if (word == "tapmon") {
    step->kind = DemoStep::kTapMonitor;
    step->file = rest;
    if (!IsBareFileName(step->file) || step->file.size() < 5 ||
        Lower(step->file.substr(step->file.size() - 4)) != ".txt") {
      *error = "tapmon needs a bare file name ending in .txt";
      return false;
    }
    return true;
  }
  *error = "unknown step \"" + word + "\"";
  return false;
}

bool ParseDemoScript(const std::string &text, std::vector<DemoStep> *steps, std::string *error) {
  steps->clear();
  size_t at = 0;
  int number = 0;
  while (at <= text.size()) {
    size_t nl = text.find('\n', at);
    std::string line = text.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
    ++number;
    DemoStep step;
    bool blank = false;
    std::string why;
    if (!ParseDemoLine(line, &step, &blank, &why)) {
      *error = "line " + std::to_string(number) + ": " + why;
      steps->clear();
      return false;
    }
    if (!blank) {
      step.line = number;
      steps->push_back(step);
    }
    if (nl == std::string::npos) break;
    at = nl + 1;
  }
  return true;
}

}  // namespace kdtest
