// Shared by the view kit's files only: the view and field records and the helpers between them.
#ifndef KD_VIEW_INTERNAL_H
#define KD_VIEW_INTERNAL_H

#include "viewkit.h"

#include <string>
#include <vector>

enum FieldKind {
  FK_OTHER,       // no bound value
  FK_TEXT,        // window text
  FK_NUMERIC,     // window text as long, double or text
  FK_CHECK,       // BM_GETCHECK / BM_SETCHECK
  FK_LIST,        // list box selection and text
  FK_COMBOLIST,   // drop-down-list combo: selection and text
  FK_COLOR,       // pvColor32
  FK_PERCENT,     // VOVOPercentBar
  FK_TRACKBAR,    // msctls_trackbar32
  FK_UPDOWN,      // msctls_updown32
  FK_DIAL,        // VOVODial32
  FK_SPIN,        // VOVOSpin32
};

struct VWFIELD {
  struct VWVIEW *view;
  int id;
  HWND hwnd;
  FieldKind kind;
  bool validating;        // answers VEM_ISVALID (the VOVO and pv number and date edits)
  bool required;          // VIEWDEF "required": OK refuses it empty
  bool dblclickOk;        // VIEWDEF "dblclick": a double click acts as OK
  std::string help;       // VIEWDEF "help": the status-line text shown while it has the focus
  // bound variable
  void *var;
  int varSize;
  // colours; unset fields paint in the system colours of their kind
  bool hasColors;
  COLORREF text, back;
  HBRUSH backBrush;       // owned, made from back
  HBITMAP bitmap;         // owned, shown by "@BITMAP(...)"
};

struct VWVIEW {
  DWORD magic;            // kViewMagic while alive, so stale handles are refused, not followed
  HWND hwnd;
  int viewId;
  HINSTANCE hInst;
  VIEWPROC proc;
  LPVOID createData;
  bool mdi;
  // life
  bool initSent;          // WM_INITDIALOG delivered (at the first show)
  bool modalRunning;
  bool ended;
  int endCode;
  // program data, kept for the view's life and never freed here
  HANDLE data, longData;
  void *userPtr;
  // looks
  bool hasBk;
  COLORREF bk;
  HBRUSH bkBrush;         // owned, made from bk
  HBRUSH backBrush;       // the caller's, not owned
  HFONT font;             // owned, from the template
  int baseX, baseY;       // dialog base units of that font
  // keys and focus
  VWSPECIALKEYPROC keyProc;
  HWND savedFocus;
  // docking
  HWND dockFrame;
  UINT dockSide;
  int dockThickness;
  std::vector<VWFIELD *> fields;
};

const DWORD kViewMagic = 0x57454956;   // "VIEW"
const int kViewPtrOffset = DLGWINDOWEXTRA;  // the VWVIEW pointer, after the dialog words

VWVIEW *ViewFromHandle(HVIEW view);      // NULL for a dead or foreign handle
VWVIEW *ViewOfWindow(HWND hwnd);         // the view whose own window this is
void KitError(const char *fmt, ...);
void KitTrace(const char *fmt, ...);
HINSTANCE KitInstance();

// Template parsing and control creation (ViewTemplate.cpp).
bool BuildViewFromTemplate(VWVIEW *v, HWND parent, bool asChild, bool topLevel);
void ApplyViewDef(VWVIEW *v);
// The status-line help: the focused window's field text into its top-level view's status line.
void ShowFieldHelp(HWND focus);
FieldKind KindOfClass(const char *cls, DWORD style, bool *validating);
VWFIELD *AddField(VWVIEW *v, HWND hwnd);
VWFIELD *FindField(VWVIEW *v, int id);
void FreeFields(VWVIEW *v);
// Field checks before a modal view ends with OK (ViewFields.cpp).
bool CheckFields(VWVIEW *v);
HBRUSH FieldColorMessage(VWVIEW *v, UINT msg, HDC dc, HWND control);
void FillDirList(VWFIELD *f, const char *pattern);
bool FillFromTableFile(VWFIELD *f, const char *fileName);

// Docking bookkeeping (ViewToolBars.cpp).
void UndockView(VWVIEW *v);
void RelayoutDockedFrame(VWVIEW *v);

// Focus (ViewFields.cpp).
HWND NextTabField(VWVIEW *v, HWND from, bool back);
void SaveViewFocus(VWVIEW *v);
void RestoreViewFocus(VWVIEW *v);

// The registry of live views (viewkit.cpp).
void RegisterLiveView(VWVIEW *v);
void UnregisterLiveView(VWVIEW *v);
std::vector<VWVIEW *> LiveViews();

// Classes (View.cpp, FieldClasses.cpp, ViewEditFile.cpp).
extern const char kViewClass[];
extern const char kMdiViewClass[];
BOOL RegisterViewClasses(HINSTANCE hInst);
void UnregisterViewClasses(HINSTANCE hInst);
BOOL RegisterEditFileClass(HINSTANCE hInst);
void UnregisterEditFileClass(HINSTANCE hInst);
BOOL RegisterPvLine(HINSTANCE hInst);
BOOL RegisterPvColor(HINSTANCE hInst);

#endif
