// The fields of a view: lookup, kinds, bound variables, texts and bitmaps, colours, focus
// movement and the checks a modal view's OK runs.
#include "ViewInternal.h"
#include "vovo.h"

#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

struct ClassKind {
  const char *cls;
  FieldKind kind;
  bool validating;
};

const ClassKind kKinds[] = {
  {"Edit", FK_TEXT, false},
  {"Static", FK_TEXT, false},
  {PV_STRING_CLASS, FK_TEXT, false},
  {PV_DATE_CLASS, FK_TEXT, true},
  {VOVO_DATEEDIT_CLASS, FK_TEXT, true},
  {VOVO_TIMEEDIT_CLASS, FK_TEXT, true},
  {PV_NUMERIC_CLASS, FK_NUMERIC, true},
  {VOVO_NUMEDIT_CLASS, FK_NUMERIC, true},
  {"ListBox", FK_LIST, false},
  {PV_TABLE_CLASS, FK_LIST, false},
  {VOVO_HIERLIST_CLASS, FK_LIST, false},
  {PV_COLOR_CLASS, FK_COLOR, false},
  {VOVO_PERCENTBAR_CLASS, FK_PERCENT, false},
  {TRACKBAR_CLASSA, FK_TRACKBAR, false},
  {UPDOWN_CLASSA, FK_UPDOWN, false},
  {VOVO_DIAL_CLASS, FK_DIAL, false},
  {VOVO_SPIN_CLASS, FK_SPIN, false},
};

std::string WindowText(HWND h) {
  int n = GetWindowTextLengthA(h);
  std::string s(n + 1, '\0');
  GetWindowTextA(h, &s[0], n + 1);
  s.resize(strlen(s.c_str()));
  return s;
}

void CopyText(char *dst, int size, const char *src) {
  if (!dst || size <= 0) return;
  lstrcpynA(dst, src ? src : "", size);
}

bool IsTabTarget(HWND h) {
  LONG style = GetWindowLongA(h, GWL_STYLE);
  return (style & WS_TABSTOP) && IsWindowVisible(h) && IsWindowEnabled(h);
}

void SelectListText(VWFIELD *f, const VWLISTVAR *lv) {
  bool combo = f->kind == FK_COMBOLIST;
  SendMessageA(f->hwnd, combo ? CB_SETCURSEL : LB_SETCURSEL, (WPARAM)lv->selection, 0);
}

void ReadListText(VWFIELD *f, VWLISTVAR *lv) {
  bool combo = f->kind == FK_COMBOLIST;
  LRESULT sel = SendMessageA(f->hwnd, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
  lv->selection = sel < 0 ? -1 : (int)sel;
  if (!lv->text) return;
  int size = lv->textSize > 0 ? lv->textSize : VW_LISTTEXT_DEFAULT;
  lv->text[0] = 0;
  if (sel < 0) return;
  LRESULT len = SendMessageA(f->hwnd, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, sel, 0);
  if (len < 0) return;
  std::string s(len + 1, '\0');
  SendMessageA(f->hwnd, combo ? CB_GETLBTEXT : LB_GETTEXT, sel, (LPARAM)&s[0]);
  CopyText(lv->text, size, s.c_str());
}

int GetPos(VWFIELD *f) {
  switch (f->kind) {
  case FK_PERCENT: return (int)SendMessageA(f->hwnd, PBM_VOVO_GETPOS, 0, 0);
  case FK_TRACKBAR: return (int)SendMessageA(f->hwnd, TBM_GETPOS, 0, 0);
  case FK_UPDOWN: return (int)SendMessageA(f->hwnd, UDM_GETPOS32, 0, 0);
  case FK_DIAL: return (int)SendMessageA(f->hwnd, DLM_GETPOS, 0, 0);
  case FK_SPIN: return (int)SendMessageA(f->hwnd, SPM_GETPOS, 0, 0);
  default: return 0;
  }
}

void SetPos(VWFIELD *f, int pos) {
  switch (f->kind) {
  case FK_PERCENT: SendMessageA(f->hwnd, PBM_VOVO_SETPOS, pos, 0); break;
  case FK_TRACKBAR: SendMessageA(f->hwnd, TBM_SETPOS, TRUE, pos); break;
  case FK_UPDOWN: SendMessageA(f->hwnd, UDM_SETPOS32, 0, pos); break;
  case FK_DIAL: SendMessageA(f->hwnd, DLM_SETPOS, pos, 0); break;
  case FK_SPIN: SendMessageA(f->hwnd, SPM_SETPOS, pos, 0); break;
  default: break;
  }
}

bool AppToScr(VWFIELD *f) {
  if (!f->var) return false;
  char buf[64];
  switch (f->kind) {
  case FK_TEXT: {
    // The variable may lack its terminator when the program filled it to the brim.
    std::string s((const char *)f->var, strnlen((const char *)f->var, f->varSize));
    SetWindowTextA(f->hwnd, s.c_str());
    return true;
  }
  case FK_NUMERIC:
    if (f->varSize == (int)sizeof(long)) snprintf(buf, sizeof buf, "%ld", *(const long *)f->var);
    else if (f->varSize == (int)sizeof(double)) VOVOFormatNumber(*(const double *)f->var, -1, buf, sizeof buf);
    else { std::string s((const char *)f->var, strnlen((const char *)f->var, f->varSize)); SetWindowTextA(f->hwnd, s.c_str()); return true; }
    SetWindowTextA(f->hwnd, buf);
    return true;
  case FK_CHECK: SendMessageA(f->hwnd, BM_SETCHECK, *(const int *)f->var, 0); return true;
  case FK_LIST: case FK_COMBOLIST: SelectListText(f, (const VWLISTVAR *)f->var); return true;
  case FK_COLOR: SendMessageA(f->hwnd, PVCM_SETCOLOR, *(const COLORREF *)f->var, 0); return true;
  case FK_PERCENT: case FK_TRACKBAR: case FK_UPDOWN: case FK_DIAL: case FK_SPIN:
    SetPos(f, *(const int *)f->var);
    return true;
  case FK_OTHER: break;
  }
  return false;
}

bool ScrToApp(VWFIELD *f) {
  if (!f->var) return false;
  switch (f->kind) {
  case FK_TEXT: CopyText((char *)f->var, f->varSize, WindowText(f->hwnd).c_str()); return true;
  case FK_NUMERIC: {
    std::string s = WindowText(f->hwnd);
    if (f->varSize == (int)sizeof(long)) *(long *)f->var = strtol(s.c_str(), NULL, 10);
    else if (f->varSize == (int)sizeof(double)) *(double *)f->var = strtod(s.c_str(), NULL);
    else CopyText((char *)f->var, f->varSize, s.c_str());
    return true;
  }
  case FK_CHECK: *(int *)f->var = (int)SendMessageA(f->hwnd, BM_GETCHECK, 0, 0); return true;
  case FK_LIST: case FK_COMBOLIST: ReadListText(f, (VWLISTVAR *)f->var); return true;
  case FK_COLOR: *(COLORREF *)f->var = (COLORREF)SendMessageA(f->hwnd, PVCM_GETCOLOR, 0, 0); return true;
  case FK_PERCENT: case FK_TRACKBAR: case FK_UPDOWN: case FK_DIAL: case FK_SPIN:
    *(int *)f->var = GetPos(f);
    return true;
  case FK_OTHER: break;
  }
  return false;
}

// "@BITMAP(name)": the name in *name, true when the text has that form.
bool BitmapForm(const char *text, std::string *name) {
  static const char kPrefix[] = "@BITMAP(";
  size_t n = strlen(text);
  if (n < sizeof kPrefix || strncmp(text, kPrefix, sizeof kPrefix - 1) != 0 || text[n - 1] != ')') return false;
  name->assign(text + sizeof kPrefix - 1, n - sizeof kPrefix);
  return true;
}

bool ShowBitmap(VWFIELD *f, const std::string &name) {
  HBITMAP bmp = (HBITMAP)LoadImageA(NULL, name.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
  if (!bmp) bmp = (HBITMAP)LoadImageA(f->view->hInst, name.c_str(), IMAGE_BITMAP, 0, 0, 0);
  if (!bmp) {
    KitTrace("field %d: no bitmap \"%s\"", f->id, name.c_str());
    return false;
  }
  char cls[16] = "";
  GetClassNameA(f->hwnd, cls, sizeof cls);
  LONG style = GetWindowLongA(f->hwnd, GWL_STYLE);
  if (lstrcmpiA(cls, "Button") == 0) {
    SetWindowLongA(f->hwnd, GWL_STYLE, style | BS_BITMAP);
    SendMessageA(f->hwnd, BM_SETIMAGE, IMAGE_BITMAP, (LPARAM)bmp);
  } else {
    SetWindowLongA(f->hwnd, GWL_STYLE, (style & ~SS_TYPEMASK) | SS_BITMAP);
    SendMessageA(f->hwnd, STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)bmp);
  }
  if (f->bitmap) DeleteObject(f->bitmap);
  f->bitmap = bmp;
  InvalidateRect(f->hwnd, NULL, TRUE);
  return true;
}

VWFIELD *Field(HVIEW view, int id) {
  VWVIEW *v = ViewFromHandle(view);
  return v ? FindField(v, id) : NULL;
}

}  // namespace

FieldKind KindOfClass(const char *cls, DWORD style, bool *validating) {
  *validating = false;
  if (lstrcmpiA(cls, "Button") == 0) {
    switch (style & 0x0F) {
    case BS_CHECKBOX: case BS_AUTOCHECKBOX: case BS_3STATE: case BS_AUTO3STATE:
    case BS_RADIOBUTTON: case BS_AUTORADIOBUTTON:
      return FK_CHECK;
    }
    return FK_OTHER;
  }
  if (lstrcmpiA(cls, "ComboBox") == 0 || lstrcmpiA(cls, PV_CBTABLE_CLASS) == 0 || lstrcmpiA(cls, VOVO_COMBOBOX_CLASS) == 0)
    return (style & 3) == CBS_DROPDOWNLIST ? FK_COMBOLIST : FK_TEXT;
  for (const ClassKind &k : kKinds) {
    if (lstrcmpiA(cls, k.cls) == 0) {
      *validating = k.validating;
      return k.kind;
    }
  }
  return FK_OTHER;
}

VWFIELD *AddField(VWVIEW *v, HWND hwnd) {
  VWFIELD *f = new VWFIELD();
  f->view = v;
  f->hwnd = hwnd;
  f->id = GetDlgCtrlID(hwnd);
  char cls[64] = "";
  GetClassNameA(hwnd, cls, sizeof cls);
  f->kind = KindOfClass(cls, GetWindowLongA(hwnd, GWL_STYLE), &f->validating);
  v->fields.push_back(f);
  return f;
}

VWFIELD *FindField(VWVIEW *v, int id) {
  for (VWFIELD *f : v->fields)
    if (f->id == id && IsWindow(f->hwnd)) return f;
  return NULL;
}

void FreeFields(VWVIEW *v) {
  for (VWFIELD *f : v->fields) {
    if (f->backBrush) DeleteObject(f->backBrush);
    if (f->bitmap) DeleteObject(f->bitmap);
    delete f;
  }
  v->fields.clear();
}

bool CheckFields(VWVIEW *v) {
  for (VWFIELD *f : v->fields) {
    if (!IsWindow(f->hwnd) || !IsWindowVisible(f->hwnd) || !IsWindowEnabled(f->hwnd)) continue;
    bool empty = GetWindowTextLengthA(f->hwnd) == 0;
    bool bad = (f->required && empty) || (f->validating && !SendMessageA(f->hwnd, VEM_ISVALID, 0, 0));
    if (bad) {
      KitTrace("view %d: field %d holds no valid value", v->viewId, f->id);
      MessageBeep(MB_ICONEXCLAMATION);
      SetFocus(f->hwnd);
      return false;
    }
  }
  return true;
}

HBRUSH FieldColorMessage(VWVIEW *v, UINT, HDC dc, HWND control) {
  for (VWFIELD *f : v->fields) {
    if (f->hwnd != control || !f->hasColors) continue;
    SetTextColor(dc, f->text);
    SetBkColor(dc, f->back);
    return f->backBrush;
  }
  return NULL;
}

void FillDirList(VWFIELD *f, const char *pattern) {
  if (f->kind != FK_LIST && f->kind != FK_COMBOLIST) return;
  bool combo = f->kind == FK_COMBOLIST;
  SendMessageA(f->hwnd, combo ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
  SendMessageA(f->hwnd, combo ? CB_DIR : LB_DIR, DDL_READWRITE, (LPARAM)pattern);
}

bool FillFromTableFile(VWFIELD *f, const char *fileName) {
  if (f->kind != FK_LIST && f->kind != FK_COMBOLIST) return false;
  FILE *in = fopen(fileName, "rt");
  if (!in) {
    KitTrace("field %d: no table file \"%s\"", f->id, fileName);
    return false;
  }
  bool combo = f->kind == FK_COMBOLIST;
  SendMessageA(f->hwnd, combo ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
  char line[256];
  while (fgets(line, sizeof line, in)) {
    size_t n = strlen(line);
    bool cut = n && line[n - 1] != '\n' && !feof(in);
    while (n && (line[n - 1] == '\n' || line[n - 1] == '\r')) line[--n] = 0;
    if (n) SendMessageA(f->hwnd, combo ? CB_ADDSTRING : LB_ADDSTRING, 0, (LPARAM)line);
    if (cut) {   // the rest of an over-long line is not another item
      int c;
      while ((c = fgetc(in)) != EOF && c != '\n') {}
    }
  }
  fclose(in);
  return true;
}

HWND NextTabField(VWVIEW *v, HWND from, bool back) {
  // Fields in creation order are the tab order; `from` may be a child of a field (a combo's edit).
  std::vector<HWND> order;
  for (VWFIELD *f : v->fields)
    if (IsWindow(f->hwnd) && GetParent(f->hwnd) == v->hwnd) order.push_back(f->hwnd);
  int n = (int)order.size(), at = -1;
  for (int i = 0; i < n; ++i)
    if (from && (order[i] == from || IsChild(order[i], from))) at = i;
  for (int step = 1; step <= n; ++step) {
    int i = at < 0 ? (back ? n - step : step - 1) : ((at + (back ? -step : step)) % n + n) % n;
    if (IsTabTarget(order[i])) return order[i];
  }
  return NULL;
}

void SaveViewFocus(VWVIEW *v) {
  HWND f = GetFocus();
  if (f && IsChild(v->hwnd, f)) v->savedFocus = f;
}

void RestoreViewFocus(VWVIEW *v) {
  HWND focus = GetFocus();
  if (focus && IsChild(v->hwnd, focus)) return;
  HWND saved = v->savedFocus;
  bool usable = saved && IsWindow(saved) && IsChild(v->hwnd, saved) && IsWindowVisible(saved) && IsWindowEnabled(saved);
  HWND target = usable ? saved : NextTabField(v, NULL, false);
  if (!IsWindowVisible(v->hwnd)) return;
  if (target) SetFocus(target);
  else if (focus != v->hwnd) SetFocus(v->hwnd);   // no field to take it: the view keeps it
}

// ---- public field calls ----

HFIELD vwGetField(HVIEW view, int fieldId) { return (HFIELD)Field(view, fieldId); }

HFIELD vwGetFieldFromWindow(HWND hwndControl) {
  VWVIEW *v = ViewFromHandle(vwGetView(hwndControl));
  if (!v) return NULL;
  for (VWFIELD *f : v->fields)
    if (f->hwnd == hwndControl || IsChild(f->hwnd, hwndControl)) return (HFIELD)f;
  return NULL;
}

int vwGetFieldHelp(HVIEW view, int fieldId, LPSTR buf, int size) {
  VWFIELD *f = Field(view, fieldId);
  if (!f) return -1;
  if (buf && size > 0) lstrcpynA(buf, f->help.c_str(), size);
  return (int)f->help.size();
}

HWND vwGetFieldWindow(HVIEW view, int fieldId) {
  VWFIELD *f = Field(view, fieldId);
  return f ? f->hwnd : NULL;
}

int vwGetFieldId(HFIELD field) {
  VWFIELD *f = (VWFIELD *)field;
  return f && ViewFromHandle((HVIEW)f->view) ? f->id : -1;
}

HWND vwCreateField(HVIEW view, LPCSTR className, int fieldId, LPCSTR caption, DWORD style,
                   DWORD exStyle, int x, int y, int cx, int cy, WORD, WORD) {
  VWVIEW *v = ViewFromHandle(view);
  if (!v || !className) return NULL;
  if (v->fields.size() >= VW_MAX_FIELDS) {
    KitError("ProtoView unable to allocate additional field");
    return NULL;
  }
  std::string cls = className;
  size_t n = cls.size();
  bool kitName = _strnicmp(className, "VOVO", 4) == 0 || _strnicmp(className, "pv", 2) == 0 || _strnicmp(className, "datatbl", 7) == 0;
  if (kitName && (n < 2 || cls.compare(n - 2, 2, "32") != 0)) {
    // Resources name some kit classes without the suffix; the registered one is used.
    WNDCLASSEXA probe = {sizeof probe};
    std::string with32 = cls + "32";
    if (GetClassInfoExA(v->hInst, with32.c_str(), &probe) || GetClassInfoExA(NULL, with32.c_str(), &probe) ||
        !(GetClassInfoExA(v->hInst, className, &probe) || GetClassInfoExA(NULL, className, &probe)))
      cls = with32;
  }
  HWND h = CreateWindowExA(exStyle, cls.c_str(), caption ? caption : "", (style | WS_CHILD) & ~WS_POPUP,
                           MulDiv(x, v->baseX, 4), MulDiv(y, v->baseY, 8), MulDiv(cx, v->baseX, 4), MulDiv(cy, v->baseY, 8),
                           v->hwnd, (HMENU)(UINT_PTR)(WORD)fieldId, v->hInst, NULL);
  if (!h) {
    KitTrace("field %d of class %s not made (%lu)", fieldId, cls.c_str(), GetLastError());
    return NULL;
  }
  if (v->font) SendMessageA(h, WM_SETFONT, (WPARAM)v->font, FALSE);
  AddField(v, h);
  return h;
}

BOOL vwSetFieldString(HVIEW view, int fieldId, LPCSTR text) {
  VWFIELD *f = Field(view, fieldId);
  if (!f) return FALSE;
  std::string name;
  if (text && BitmapForm(text, &name)) return ShowBitmap(f, name);
  return SetWindowTextA(f->hwnd, text ? text : "");
}

int vwGetFieldString(HVIEW view, int fieldId, LPSTR buf, int size) {
  VWFIELD *f = Field(view, fieldId);
  if (!f || !buf || size <= 0) return -1;
  return GetWindowTextA(f->hwnd, buf, size);
}

BOOL vwHideField(HVIEW view, int fieldId) {
  VWFIELD *f = Field(view, fieldId);
  return f && (ShowWindow(f->hwnd, SW_HIDE), TRUE);
}

BOOL vwUnhideField(HVIEW view, int fieldId) {
  VWFIELD *f = Field(view, fieldId);
  return f && (ShowWindow(f->hwnd, SW_SHOW), TRUE);
}

BOOL vwSetFieldFocus(HVIEW view, int fieldId) {
  VWFIELD *f = Field(view, fieldId);
  if (!f) return FALSE;
  SetFocus(f->hwnd);
  f->view->savedFocus = f->hwnd;
  return TRUE;
}

static BOOL MoveFocus(HVIEW view, bool back) {
  VWVIEW *v = ViewFromHandle(view);
  if (!v) return FALSE;
  HWND next = NextTabField(v, GetFocus(), back);
  if (!next) return FALSE;
  SetFocus(next);
  v->savedFocus = next;
  return TRUE;
}

BOOL vwSetFocusNextField(HVIEW view) { return MoveFocus(view, false); }
BOOL vwSetFocusPrevField(HVIEW view) { return MoveFocus(view, true); }

BOOL vwSetFieldColors(HVIEW view, int fieldId, COLORREF text, COLORREF back) {
  VWFIELD *f = Field(view, fieldId);
  if (!f) return FALSE;
  HBRUSH b = CreateSolidBrush(back);
  if (!b) return FALSE;
  if (f->backBrush) DeleteObject(f->backBrush);
  f->backBrush = b;
  f->text = text;
  f->back = back;
  f->hasColors = true;
  InvalidateRect(f->hwnd, NULL, TRUE);
  return TRUE;
}

BOOL vwGetFieldColors(HVIEW view, int fieldId, COLORREF *text, COLORREF *back) {
  VWFIELD *f = Field(view, fieldId);
  if (!f) return FALSE;
  bool editLike = f->kind == FK_TEXT || f->kind == FK_NUMERIC || f->kind == FK_LIST;
  char cls[16] = "";
  GetClassNameA(f->hwnd, cls, sizeof cls);
  if (lstrcmpiA(cls, "Static") == 0) editLike = false;
  COLORREF t = f->hasColors ? f->text : GetSysColor(editLike ? COLOR_WINDOWTEXT : COLOR_BTNTEXT);
  COLORREF b = f->hasColors ? f->back : editLike ? GetSysColor(COLOR_WINDOW) : f->view->hasBk ? f->view->bk : GetSysColor(COLOR_BTNFACE);
  if (text) *text = t;
  if (back) *back = b;
  return TRUE;
}

BOOL vwSetFieldVar(HVIEW view, int fieldId, LPVOID var, int size) {
  VWFIELD *f = Field(view, fieldId);
  if (!f || f->kind == FK_OTHER) return FALSE;
  if ((f->kind == FK_TEXT || (f->kind == FK_NUMERIC && size != (int)sizeof(long) && size != (int)sizeof(double))) && var && size <= 0)
    return FALSE;   // a text variable without a size would be written blind
  f->var = var;
  f->varSize = size;
  if (var) AppToScr(f);
  return TRUE;
}

BOOL vwUpdateScreen(HVIEW view) {
  VWVIEW *v = ViewFromHandle(view);
  if (!v) return FALSE;
  for (VWFIELD *f : v->fields) AppToScr(f);
  return TRUE;
}

BOOL vwUpdateApp(HVIEW view) {
  VWVIEW *v = ViewFromHandle(view);
  if (!v) return FALSE;
  for (VWFIELD *f : v->fields) ScrToApp(f);
  return TRUE;
}

BOOL vwDoAppToScr(HVIEW view, int fieldId) {
  VWFIELD *f = Field(view, fieldId);
  return f && AppToScr(f);
}

BOOL vwDoScrToApp(HVIEW view, int fieldId) {
  VWFIELD *f = Field(view, fieldId);
  return f && ScrToApp(f);
}

BOOL vwSetFieldTableFile(HVIEW view, int fieldId, LPCSTR fileName) {
  VWFIELD *f = Field(view, fieldId);
  return f && fileName && FillFromTableFile(f, fileName);
}

BOOL vwSetFieldDirList(HVIEW view, int fieldId, LPCSTR pattern) {
  VWFIELD *f = Field(view, fieldId);
  if (!f || !pattern || (f->kind != FK_LIST && f->kind != FK_COMBOLIST)) return FALSE;
  FillDirList(f, pattern);
  return TRUE;
}
