// Building a view from its DIALOG resource: the template is read field by field with bounds
// checks (DIALOG and DIALOGEX forms), the view window is made in the shape the call asks for,
// and every template control becomes a field. Also the VIEWDEF attribute resource.
#include "ViewInternal.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

// Bounded reader over the resource bytes; any read past the end sets the sticky error.
struct Reader {
  const BYTE *p, *end;
  bool bad;
  WORD Word() {
    if (end - p < 2) { bad = true; p = end; return 0; }
    WORD w = (WORD)(p[0] | p[1] << 8);
    p += 2;
    return w;
  }
  DWORD Dword() { DWORD lo = Word(); return lo | (DWORD)Word() << 16; }
  BYTE Byte() {
    if (p >= end) { bad = true; return 0; }
    return *p++;
  }
  void AlignDword(const BYTE *base) {
    while (((p - base) & 3) && p < end) ++p;
  }
  std::wstring String() {
    std::wstring s;
    for (WORD c = Word(); c && !bad; c = Word()) s += (wchar_t)c;
    return s;
  }
  // A name or an ordinal: 0 none, 0xFFFF then the number, else a string.
  void NameOrOrd(std::wstring *name, WORD *ord) {
    *ord = 0;
    name->clear();
    WORD first = Word();
    if (first == 0) return;
    if (first == 0xFFFF) { *ord = Word(); return; }
    *name += (wchar_t)first;
    *name += String();
  }
};

std::string Narrow(const std::wstring &w) {
  if (w.empty()) return std::string();
  int n = WideCharToMultiByte(CP_ACP, 0, w.c_str(), (int)w.size(), NULL, 0, NULL, NULL);
  std::string s(n, '\0');
  WideCharToMultiByte(CP_ACP, 0, w.c_str(), (int)w.size(), &s[0], n, NULL, NULL);
  return s;
}

struct Item {
  DWORD style, exStyle;
  short x, y, cx, cy;
  DWORD id;
  std::string cls;
  std::string title;
  WORD titleOrd;
  std::vector<BYTE> extra;
};

struct Template {
  DWORD style, exStyle;
  short x, y, cx, cy;
  std::string title;
  bool hasFont;
  WORD pointSize, weight;
  BYTE italic, charset;
  std::string face;
  std::vector<Item> items;
};

const char *OrdinalClass(WORD ord) {
  switch (ord) {
  case 0x80: return "Button";
  case 0x81: return "Edit";
  case 0x82: return "Static";
  case 0x83: return "ListBox";
  case 0x84: return "ScrollBar";
  case 0x85: return "ComboBox";
  }
  return "Static";
}

bool Parse(const BYTE *data, DWORD size, Template *t) {
  Reader r{data, data + size, false};
  bool ex = size >= 4 && data[0] == 1 && data[1] == 0 && data[2] == 0xFF && data[3] == 0xFF;
  WORD count;
  if (ex) {
    r.Word(); r.Word(); r.Dword();   // version, signature, help id
    t->exStyle = r.Dword();
    t->style = r.Dword();
  } else {
    t->style = r.Dword();
    t->exStyle = r.Dword();
  }
  count = r.Word();
  t->x = (short)r.Word(); t->y = (short)r.Word(); t->cx = (short)r.Word(); t->cy = (short)r.Word();
  std::wstring name;
  WORD ord;
  r.NameOrOrd(&name, &ord);   // menu: views choose their menus themselves
  r.NameOrOrd(&name, &ord);   // class: the kit's own class always
  t->title = Narrow(r.String());
  t->hasFont = (t->style & DS_SETFONT) != 0;
  if (t->hasFont) {
    t->pointSize = r.Word();
    if (ex) {
      t->weight = r.Word();
      t->italic = r.Byte();
      t->charset = r.Byte();
    } else {
      t->weight = FW_NORMAL;
      t->italic = 0;
      t->charset = DEFAULT_CHARSET;
    }
    t->face = Narrow(r.String());
  }
  for (WORD i = 0; i < count && !r.bad; ++i) {
    r.AlignDword(data);
    Item it;
    if (ex) {
      r.Dword();
      it.exStyle = r.Dword();
      it.style = r.Dword();
    } else {
      it.style = r.Dword();
      it.exStyle = r.Dword();
    }
    it.x = (short)r.Word(); it.y = (short)r.Word(); it.cx = (short)r.Word(); it.cy = (short)r.Word();
    it.id = ex ? r.Dword() : r.Word();
    r.NameOrOrd(&name, &ord);
    it.cls = ord ? OrdinalClass(ord) : Narrow(name);
    r.NameOrOrd(&name, &it.titleOrd);
    it.title = Narrow(name);
    WORD extra = r.Word();
    if (extra > r.end - r.p) { r.bad = true; break; }
    it.extra.assign(r.p, r.p + extra);
    r.p += extra;
    t->items.push_back(it);
  }
  return !r.bad;
}

void MakeFont(VWVIEW *v, const Template &t) {
  HDC dc = GetDC(NULL);
  if (t.hasFont) {
    LOGFONTA lf = {};
    lf.lfHeight = -MulDiv(t.pointSize, GetDeviceCaps(dc, LOGPIXELSY), 72);
    lf.lfWeight = t.weight;
    lf.lfItalic = t.italic;
    lf.lfCharSet = t.charset;
    lstrcpynA(lf.lfFaceName, t.face.c_str(), LF_FACESIZE);
    v->font = CreateFontIndirectA(&lf);
  }
  HGDIOBJ old = SelectObject(dc, v->font ? (HGDIOBJ)v->font : GetStockObject(SYSTEM_FONT));
  TEXTMETRICA tm;
  GetTextMetricsA(dc, &tm);
  SIZE sz;
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  GetTextExtentPoint32A(dc, kAlphabet, 52, &sz);
  v->baseX = (sz.cx / 26 + 1) / 2;
  v->baseY = tm.tmHeight;
  SelectObject(dc, old);
  ReleaseDC(NULL, dc);
  if (v->baseX <= 0) v->baseX = LOWORD(GetDialogBaseUnits());
  if (v->baseY <= 0) v->baseY = HIWORD(GetDialogBaseUnits());
}

int DuX(VWVIEW *v, int x) { return MulDiv(x, v->baseX, 4); }
int DuY(VWVIEW *v, int y) { return MulDiv(y, v->baseY, 8); }

const DWORD kFrameBits = WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

void CreateControl(VWVIEW *v, const Item &it) {
  DWORD style = (it.style | WS_CHILD) & ~WS_POPUP;
  const char *text = it.title.c_str();
  char ordText[16] = "";
  char cls[32] = "";
  lstrcpynA(cls, it.cls.c_str(), sizeof cls);
  bool imageStatic = lstrcmpiA(cls, "Static") == 0 && ((style & SS_TYPEMASK) == SS_ICON || (style & SS_TYPEMASK) == SS_BITMAP);
  if (it.titleOrd && !imageStatic) {
    snprintf(ordText, sizeof ordText, "#%u", it.titleOrd);
    text = ordText;
  }
  HWND h = CreateWindowExA(it.exStyle, it.cls.c_str(), imageStatic ? "" : text, style,
                           DuX(v, it.x), DuY(v, it.y), DuX(v, it.cx), DuY(v, it.cy), v->hwnd,
                           (HMENU)(UINT_PTR)(WORD)it.id, v->hInst, it.extra.empty() ? NULL : (LPVOID)it.extra.data());
  if (!h) {
    KitTrace("view %d: control %lu of class %s not made (%lu)", v->viewId, it.id, it.cls.c_str(), GetLastError());
    return;
  }
  if (imageStatic && it.titleOrd) {
    bool icon = (style & SS_TYPEMASK) == SS_ICON;
    HANDLE img = LoadImageA(v->hInst, MAKEINTRESOURCEA(it.titleOrd), icon ? IMAGE_ICON : IMAGE_BITMAP, 0, 0, LR_DEFAULTSIZE);
    if (img) SendMessageA(h, STM_SETIMAGE, icon ? IMAGE_ICON : IMAGE_BITMAP, (LPARAM)img);
  }
  if (v->font) SendMessageA(h, WM_SETFONT, (WPARAM)v->font, FALSE);
  AddField(v, h);
}

}  // namespace

bool BuildViewFromTemplate(VWVIEW *v, HWND parent, bool asChild, bool topLevel) {
  HRSRC res = FindResourceA(v->hInst, MAKEINTRESOURCEA(v->viewId), (LPCSTR)RT_DIALOG);
  HGLOBAL mem = res ? LoadResource(v->hInst, res) : NULL;
  const BYTE *data = mem ? (const BYTE *)LockResource(mem) : NULL;
  Template t = {};
  if (!data || !Parse(data, SizeofResource(v->hInst, res), &t)) {
    KitTrace("view %d: template unreadable", v->viewId);
    return false;
  }
  MakeFont(v, t);
  bool child = !v->mdi && !topLevel && ((t.style & WS_CHILD) || asChild);
  DWORD style = t.style & ~(WS_VISIBLE | 0xFFFF);
  DWORD exStyle = t.exStyle | WS_EX_CONTROLPARENT;
  if (t.style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
  if (v->mdi) {
    style = (style & ~WS_POPUP) | WS_CHILD | WS_CLIPSIBLINGS;
    if (!(style & WS_CAPTION)) style |= kFrameBits;
    exStyle |= WS_EX_MDICHILD;
  } else if (child) {
    style = (style & ~WS_POPUP) | WS_CHILD | WS_CLIPSIBLINGS;
    if (!(t.style & WS_CHILD)) style &= ~kFrameBits;   // a page of another window has no frame
    exStyle &= ~WS_EX_DLGMODALFRAME;
  } else {
    style &= ~WS_CHILD;
    if (!(style & WS_CAPTION) && !(style & WS_POPUP)) style |= WS_POPUP;
  }
  RECT rc = {0, 0, DuX(v, t.cx), DuY(v, t.cy)};
  AdjustWindowRectEx(&rc, style, FALSE, exStyle);
  int w = rc.right - rc.left, h = rc.bottom - rc.top;
  POINT at = {DuX(v, t.x), DuY(v, t.y)};
  if (!child && !v->mdi) {
    if (t.style & DS_CENTER) {
      at.x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2;
      at.y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
    } else if (parent) {
      ClientToScreen(parent, &at);   // a pop-up's template position counts from its owner
    }
  }
  int x = at.x, y = at.y;
  if (v->mdi && t.x == 0 && t.y == 0) x = y = CW_USEDEFAULT;
  HWND hwnd = CreateWindowExA(exStyle, v->mdi ? kMdiViewClass : kViewClass, t.title.c_str(), style,
                              x, y, w, h, parent, child ? (HMENU)(UINT_PTR)(WORD)v->viewId : NULL, v->hInst, v->createData);
  if (!hwnd) return false;
  v->hwnd = hwnd;
  for (const Item &it : t.items) CreateControl(v, it);
  return ViewFromHandle((HVIEW)v) != NULL;
}

// The status line a top-level view gets from its "statusline" attribute: one line of the view's
// font below its template's controls; the view grows by its height.
void AddStatusLine(VWVIEW *v) {
  if (GetWindowLongA(v->hwnd, GWL_STYLE) & WS_CHILD) return;
  if (GetDlgItem(v->hwnd, VW_STATUSLINE_ID)) return;
  RECT client, frame;
  GetClientRect(v->hwnd, &client);
  GetWindowRect(v->hwnd, &frame);
  int h = DuY(v, 10);
  SetWindowPos(v->hwnd, NULL, 0, 0, frame.right - frame.left, frame.bottom - frame.top + h,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  HWND line = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_SUNKEN | SS_NOPREFIX | SS_LEFTNOWORDWRAP,
                              0, client.bottom, client.right, h, v->hwnd,
                              (HMENU)(UINT_PTR)VW_STATUSLINE_ID, v->hInst, NULL);
  if (line && v->font) SendMessageA(line, WM_SETFONT, (WPARAM)v->font, FALSE);
}

// VIEWDEF: "name x", "dirlist id pattern", "tablefile id file", "required id", "dblclick id",
// "help id text" (the rest of the line), "statusline"; one a line.
void ApplyViewDef(VWVIEW *v) {
  HRSRC res = FindResourceA(v->hInst, MAKEINTRESOURCEA(v->viewId), "VIEWDEF");
  HGLOBAL mem = res ? LoadResource(v->hInst, res) : NULL;
  const char *data = mem ? (const char *)LockResource(mem) : NULL;
  if (!data) return;
  std::string text(data, SizeofResource(v->hInst, res));
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    char word[32] = "", arg[MAX_PATH] = "";
    int id = 0, textAt = 0;
    if (line.compare(0, 10, "statusline") == 0 && line.find_first_not_of(" \t", 10) == std::string::npos) {
      AddStatusLine(v);
      continue;
    }
    if (sscanf(line.c_str(), "help %d %n", &id, &textAt) >= 1 && textAt > 0) {
      if (VWFIELD *f = FindField(v, id)) f->help = line.substr((size_t)textAt);
      continue;
    }
    if (sscanf(line.c_str(), "%31s %d %259s", word, &id, arg) < 2) continue;
    VWFIELD *f = FindField(v, id);
    if (!f) continue;
    if (strcmp(word, "dirlist") == 0 && arg[0]) FillDirList(f, arg);
    else if (strcmp(word, "tablefile") == 0 && arg[0]) FillFromTableFile(f, arg);
    else if (strcmp(word, "required") == 0) f->required = true;
    else if (strcmp(word, "dblclick") == 0) f->dblclickOk = true;
  }
}

void ShowFieldHelp(HWND focus) {
  if (!focus) return;
  HWND root = GetAncestor(focus, GA_ROOT);
  HWND line = root ? GetDlgItem(root, VW_STATUSLINE_ID) : NULL;
  if (!line || line == focus) return;
  VWFIELD *f = (VWFIELD *)vwGetFieldFromWindow(focus);
  SetWindowTextA(line, f ? f->help.c_str() : "");
}
