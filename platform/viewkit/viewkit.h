// viewkit: the screen-manager view kit. Views are windows built from a DIALOG resource of the
// view's number, run by the caller's view procedure with DefViewProc / DefMDIChildViewProc
// behind it; their controls are the view's fields.
// Dependency rule: includes <windows.h> and platform/vovo only; never includes program headers (src/, RorUru64/,
// resources/) and knows nothing of the frame, the toolkit or the table control.
//
// All calls are for the user-interface thread. Failures return NULL, FALSE or -1 as stated.
#ifndef KD_VIEWKIT_H
#define KD_VIEWKIT_H

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct VWVIEW *HVIEW;    // one view; valid from creation until its window is destroyed
typedef struct VWFIELD *HFIELD;  // one field (control) of a view; lives as long as its view

// A view procedure has the shape of a window procedure and ends in DefViewProc (top-level,
// child and modal views) or DefMDIChildViewProc (MDI-child views).
typedef WNDPROC VIEWPROC;

// Special-key callback: sees the keyboard messages (WM_KEYDOWN, WM_KEYUP, WM_CHAR and their
// WM_SYS forms) and the button-up mouse messages of the view and of all its fields before they
// are dispatched. hwnd is the window the message was meant for (a field or the view itself).
// Non-zero means "taken": the message is not dispatched.
typedef BOOL (CALLBACK *VWSPECIALKEYPROC)(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Kit errors (an unknown view number, a field beyond the 300th ...) are reported through this
// callback; the default shows a message box. Tests install a silent one.
typedef void (CALLBACK *VWERRORPROC)(LPCSTR text, LPCSTR caption);

// ---- start and stop (start-up: pvInitFields, vwInitViews, VOVOInit; shutdown in reverse) ----
BOOL pvInitFields(HINSTANCE hInst);   // registers the field classes pvString32 ... pvColor32
void pvTermFields(void);
BOOL vwInitViews(HINSTANCE hInst);    // registers the view window classes, installs the key hook
void vwTermViews(void);               // destroys any view still open, unregisters the classes
VWERRORPROC vwSetErrorProc(VWERRORPROC proc);   // NULL restores the message box; returns old
void vwSetTrace(BOOL on);             // the kit's trace lines (OutputDebugString), off by default

// ---- field classes registered by pvInitFields ----
#define PV_STRING_CLASS   "pvString32"   // edit; bound variable: text
#define PV_NUMERIC_CLASS  "pvNumeric32"  // VOVO number edit rules; long, double or text
#define PV_DATE_CLASS     "pvDate32"     // edit taking a date mm/dd/yyyy; text
#define PV_TABLE_CLASS    "pvTable32"    // list box; bound variable: VWLISTVAR
#define PV_CBTABLE_CLASS  "pvCBTable32"  // combo box; VWLISTVAR (drop-down list) or text
#define PV_LINE_CLASS     "pvLine32"     // etched line, horizontal or vertical by its shape
#define PV_COLOR_CLASS    "pvColor32"    // colour picker: swatch grid; bound variable: COLORREF

// pvColor32: PVCM_SETCOLOR (wParam COLORREF), PVCM_GETCOLOR returns COLORREF. A choice by the
// user sends the parent WM_COMMAND with notification PVCN_CHANGE.
#define PVCM_SETCOLOR (WM_USER + 40)
#define PVCM_GETCOLOR (WM_USER + 41)
#define PVCN_CHANGE   80

// ---- creating and showing views ----
// Top-level (hParent NULL), owned pop-up (hParent given, template without WS_CHILD) or child of
// hParent (template with WS_CHILD, or vwSetCreateAsChild(TRUE) just before). data arrives as the
// lpCreateParams of WM_CREATE and as the lParam of WM_INITDIALOG. The view is created hidden;
// WM_INITDIALOG reaches the view procedure when it is first shown (vwShow*), so a caller can
// bind fields and set data handles between creation and showing. NULL when the resource does
// not exist or the window cannot be made (the error procedure is told).
HVIEW vwCreateView(HINSTANCE hInst, int viewId, HWND hParent, VIEWPROC viewProc, LPVOID data);
// MDI child of the frame's MDI client; hFrameOrClient may be the frame or its MDI client.
HVIEW vwCreateMDIChildView(HINSTANCE hInst, int viewId, HWND hFrameOrClient, VIEWPROC viewProc,
                           LPVOID data);
void vwSetCreateAsChild(BOOL on);     // the next vwCreateView makes a child page; then cleared
BOOL vwCloseView(HVIEW view);         // destroys the view's window (MDI: through its client)

int vwShowView(HVIEW view);           // 1 shown, -1 failure
int vwShowMDIChildView(HVIEW view);   // 1 shown (and activated), -1 failure
// Runs the view modally: the owner is disabled, the kit's loop runs until the view ends, then
// the view is destroyed. Returns the end code: 1 for IDOK (after the field checks), 0 for
// IDCANCEL and WM_CLOSE, or the code the view procedure gave EndDialog / vwEndView; -1 when the
// view cannot be shown (the view is destroyed then too).
int vwShowModalView(HVIEW view);
// Ends a modal view with a code (EndDialog on a view's window lands here as well).
BOOL vwEndView(HVIEW view, int code);
BOOL vwIsModalRunning(HVIEW view);

// ---- view lookup, caption, position ----
HVIEW vwGetView(HWND hwnd);           // the view of hwnd or of its nearest view ancestor
HWND vwGetViewWindow(HVIEW view);
int vwGetViewId(HVIEW view);          // the resource number it was made from
BOOL vwSetViewCaption(HVIEW view, LPCSTR caption);
// Moves and sizes: x, y in pixels (screen for top-level views, parent client otherwise); the
// size is applied when cx and cy are both above 0. VWP_CENTER centres on the screen (a child
// on its parent), ignoring x and y. VWP_SIZE and VWP_PIXELS are accepted for callers that pass
// them; positions are always pixels.
#define VWP_SIZE    0x01
#define VWP_CENTER  0x10
#define VWP_PIXELS  0x20
BOOL vwSetViewPosition(HVIEW view, int x, int y, int cx, int cy, UINT flags);
int vwGetViewXPos(HVIEW view);        // window rectangle, coordinates as for vwSetViewPosition
int vwGetViewYPos(HVIEW view);
int vwGetViewWidth(HVIEW view);
int vwGetViewHeight(HVIEW view);
BOOL vwSetViewHeight(HVIEW view, int height, BOOL redraw);   // a docked tool bar re-lays its frame

// ---- data handles: held for the view's life, never freed by the kit ----
HANDLE vwSetViewDataHandle(HVIEW view, HANDLE data);        // returns the previous one
HANDLE vwGetViewDataHandle(HVIEW view);
HANDLE vwSetViewLongDataHandle(HVIEW view, HANDLE data);
HANDLE vwGetViewLongDataHandle(HVIEW view);
// One more word of the view record, for the program's own use (the locked per-view block).
void *vwSetViewUserPtr(HVIEW view, void *ptr);
void *vwGetViewUserPtr(HVIEW view);

// ---- colours ----
BOOL vwSetViewBkColor(HVIEW view, COLORREF color);
BOOL vwSetViewBackBrush(HVIEW view, HBRUSH brush);          // caller keeps ownership of brush

// ---- fields ----
HFIELD vwGetField(HVIEW view, int fieldId);                 // NULL when the view has no such field
HFIELD vwGetFieldFromWindow(HWND hwndControl);
HWND vwGetFieldWindow(HVIEW view, int fieldId);
int vwGetFieldId(HFIELD field);
// Creates a field at run time: class names beginning "VOVO", "pv" or "datatbl" get "32" added
// when they lack it; coordinates in dialog units of the view's font. NULL beyond 300 fields.
HWND vwCreateField(HVIEW view, LPCSTR className, int fieldId, LPCSTR caption, DWORD style,
                   DWORD exStyle, int x, int y, int cx, int cy, WORD reserved1, WORD reserved2);
#define VW_MAX_FIELDS 300
// Sets the field's text; "@BITMAP(name)" shows the bitmap file name (installation directory) or
// the bitmap resource of that name instead of text.
BOOL vwSetFieldString(HVIEW view, int fieldId, LPCSTR text);
int vwGetFieldString(HVIEW view, int fieldId, LPSTR buf, int size);
BOOL vwHideField(HVIEW view, int fieldId);
BOOL vwUnhideField(HVIEW view, int fieldId);
BOOL vwSetFieldFocus(HVIEW view, int fieldId);
BOOL vwSetFocusNextField(HVIEW view);   // next enabled, visible tab-stop field after the focus
BOOL vwSetFocusPrevField(HVIEW view);
// Field colours, painted by the kit (WM_CTLCOLOR* in the default procedures, own painting in
// the kit's classes). Unset fields report the system colours of their kind.
BOOL vwSetFieldColors(HVIEW view, int fieldId, COLORREF text, COLORREF back);
BOOL vwGetFieldColors(HVIEW view, int fieldId, COLORREF *text, COLORREF *back);

// Binding a field to a variable of the program. vwUpdateScreen copies every bound variable into
// its field, vwUpdateApp every field into its variable; vwDoAppToScr / vwDoScrToApp one field.
// The variable's type follows the field's kind:
//   edits, statics, editable combos, date and time edits: char[size], always terminated
//   numeric edits: long (size 4), double (size 8) or char[size]
//   check boxes and radio buttons: int (BST_UNCHECKED / BST_CHECKED / BST_INDETERMINATE)
//   list boxes, pvTable32, drop-down-list combos, pvCBTable32: VWLISTVAR (size ignored)
//   colour pickers: COLORREF; percent bars, track bars, spins: int
typedef struct VWLISTVAR {
  int selection;   // selected index, -1 for none
  LPSTR text;      // receives the selected item's text on vwUpdateApp; NULL for none
  int textSize;    // bytes at text; 0 means VW_LISTTEXT_DEFAULT
} VWLISTVAR;
#define VW_LISTTEXT_DEFAULT 80
BOOL vwSetFieldVar(HVIEW view, int fieldId, LPVOID var, int size);
BOOL vwUpdateScreen(HVIEW view);
BOOL vwUpdateApp(HVIEW view);
BOOL vwDoAppToScr(HVIEW view, int fieldId);
BOOL vwDoScrToApp(HVIEW view, int fieldId);

// Directory-list fields: fills a list box or combo field with the names of the files of the
// current directory that match pattern (also set by the view's VIEWDEF resource, below).
BOOL vwSetFieldDirList(HVIEW view, int fieldId, LPCSTR pattern);
// Table-file fields: fills a list box or combo field with the lines of a text file of the
// installation directory (blank lines left out; at most 255 characters a line).
BOOL vwSetFieldTableFile(HVIEW view, int fieldId, LPCSTR fileName);

// The special-key callback of a view; returns the previous one.
VWSPECIALKEYPROC vwSetSpecialKey(HVIEW view, VWSPECIALKEYPROC proc);

// ---- tool bars docked at a frame's sides ----
#define VWTB_LEFT   1
#define VWTB_RIGHT  2
#define VWTB_TOP    4
#define VWTB_BOTTOM 8
// Creates view viewId as a child of the frame, docks it at the side, shows it (WM_INITDIALOG)
// and lays the frame out. Its thickness is the template's height (top, bottom) or width.
HVIEW vwSetViewToolBar(HINSTANCE hInst, int viewId, HWND hwndFrame, VIEWPROC viewProc, UINT side);
HVIEW vwGetViewToolBar(HWND hwndFrame, UINT side);   // the first tool bar docked at that side
// Lays the tool bars of the frame along its client edges (top and bottom first, full width).
BOOL vwSizeToolBars(HWND hwndFrame);
// Fits the MDI client (NULL: the frame's MDICLIENT child) into what the tool bars leave.
BOOL vwSizeMDIClient(HWND hwndFrame, HWND hwndMDIClient);

// ---- the read-only text viewer ----
// Shows the file's text (read at once, so the file may be deleted afterwards) in a top-level
// window owned by hwndOwner at x, y with size cx, cy; filter is shown in the caption when no
// file name is given. Returns the viewer window or NULL when the file cannot be read.
#define VWEF_READONLY 0x01
HWND vwEditFile(HWND hwndOwner, LPCSTR fileName, LPCSTR filter, int x, int y, int cx, int cy,
                UINT mode);

// ---- status-line help ----
// The status line's control id in a view with the "statusline" attribute (a STATIC).
#define VW_STATUSLINE_ID 32766
// Copies a field's help text (VIEWDEF "help"); its length, or -1 for no such field.
int vwGetFieldHelp(HVIEW view, int fieldId, LPSTR buf, int size);

// ---- default procedures ----
LRESULT CALLBACK DefViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK DefMDIChildViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// ---- view definitions ----
// Optional resource of type "VIEWDEF" with the view's number: text lines of field attributes,
//   name <viewname>
//   dirlist <fieldId> <pattern>
//   tablefile <fieldId> <file>   (vwSetFieldTableFile)
//   dblclick <fieldId>          (a double click in the list acts as OK)
//   required <fieldId>          (OK refuses an empty field)
//   help <fieldId> <text>       (the field's status-line help: the rest of the line)
//   statusline                  (a top-level view gets a status line below its controls; while
//                                a field of it, or of a view inside it, has the focus the line
//                                shows that field's help text, empty for a field without one)
// Unknown words are ignored so that a definition may carry more than the kit reads.

#ifdef __cplusplus
}
#endif

#endif
