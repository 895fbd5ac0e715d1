// vovo: the VOVO custom controls, used by class name in dialog and view resources.
// Dependency rule: includes <windows.h> only; never includes program or view kit headers.
// VOVOButton32 is not here: it is the program's own control (toolkit).
//
// The edits are superclassed system edits: they accept only text that is, or can still grow
// into, a valid value (typed, pasted, or set with WM_SETTEXT / EM_REPLACESEL; refused input
// beeps and changes nothing) and report through the usual EN_CHANGE / EN_UPDATE notifications.
#ifndef KD_VOVO_H
#define KD_VOVO_H

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

BOOL VOVOInit(HINSTANCE hInst);   // registers every class below (once; later calls return TRUE)
void VOVOTerm(void);
void VOVOSetTrace(BOOL on);

#define VOVO_NUMEDIT_CLASS    "VOVONumEdit32"    // [-]digits[.digits]
#define VOVO_DATEEDIT_CLASS   "VOVODateEdit32"   // mm/dd/yyyy (month and day may be one digit)
#define VOVO_TIMEEDIT_CLASS   "VOVOTimeEdit32"   // hh:mm or hh:mm:ss, 24-hour
#define VOVO_HIERLIST_CLASS   "VOVOHierList32"   // list box with indented, collapsible levels
#define VOVO_COMBOBOX_CLASS   "VOVOComboBox32"   // combo box
#define VOVO_FONTSELECT_CLASS "VOVOFontSelect32" // face list and size box
#define VOVO_PERCENTBAR_CLASS "VOVOPercentBar"   // progress bar with the percentage in it
#define VOVO_DIAL_CLASS       "VOVODial32"       // round dial, value by angle
#define VOVO_SPIN_CLASS       "VOVOSpin32"       // up-down arrows

// Every edit: VEM_ISVALID returns TRUE when the text is empty or a complete valid value.
#define VEM_ISVALID      (WM_USER + 60)
// VOVONumEdit32: range and decimals; the value as a double.
#define NEM_SETRANGE     (WM_USER + 61)   // lParam: const double[2] {min, max}; min >= 0 refuses "-"
#define NEM_SETDECIMALS  (WM_USER + 62)   // wParam: digits allowed after the point (-1 any, 0 none)
#define NEM_GETVALUE     (WM_USER + 63)   // lParam: double*; returns TRUE when valid and non-empty
#define NEM_SETVALUE     (WM_USER + 64)   // lParam: const double*
// VOVODateEdit32 / VOVOTimeEdit32: the value as a SYSTEMTIME (date or time part).
#define DEM_GETDATE      (WM_USER + 65)   // lParam: SYSTEMTIME*; TRUE when valid and non-empty
#define DEM_SETDATE      (WM_USER + 66)   // lParam: const SYSTEMTIME*
#define TEM_GETTIME      (WM_USER + 67)
#define TEM_SETTIME      (WM_USER + 68)

// VOVOHierList32: items with a level (0 = top); a parent's children hide when it is collapsed.
// Double click or Enter toggles. The usual LB_ messages address the visible lines.
#define HLM_ADDITEM      (WM_USER + 70)   // wParam: level, lParam: text; returns the item number
#define HLM_RESETCONTENT (WM_USER + 71)
#define HLM_EXPAND       (WM_USER + 72)   // wParam: item number, lParam: TRUE expand / FALSE collapse
#define HLM_GETITEMLEVEL (WM_USER + 73)   // wParam: item number
#define HLM_GETSELITEM   (WM_USER + 74)   // the item number of the selected line, -1 for none
#define HLM_GETITEMTEXT  (WM_USER + 75)   // wParam: item number, lParam: char[256]

// VOVOFontSelect32: WM_USER + 1 sets the face (lParam name), WM_USER + 2 the size (wParam),
// WM_USER + 3 copies the face out (wParam buffer size, lParam buffer). A change by the user
// sends the parent WM_COMMAND with CBN_SELCHANGE (face) or EN_CHANGE (size).
#define FSM_SETFACE      (WM_USER + 1)
#define FSM_SETSIZE      (WM_USER + 2)
#define FSM_GETFACE      (WM_USER + 3)
#define FSM_GETSIZE      (WM_USER + 4)
int fsGetFontSize(HWND hwndFontSelect);

// VOVOPercentBar: WM_USER sets the range (wParam low, lParam high), WM_USER + 1 the position
// (wParam); PBM_VOVO_GETPOS returns it.
#define PBM_VOVO_SETRANGE (WM_USER)
#define PBM_VOVO_SETPOS   (WM_USER + 1)
#define PBM_VOVO_GETPOS   (WM_USER + 2)

// VOVODial32 and VOVOSpin32: DLM_/SPM_ SETRANGE (wParam low, lParam high), SETPOS (wParam),
// GETPOS; a change by the user sends the parent WM_COMMAND with notification VON_CHANGE.
#define DLM_SETRANGE     (WM_USER + 80)
#define DLM_SETPOS       (WM_USER + 81)
#define DLM_GETPOS       (WM_USER + 82)
#define SPM_SETRANGE     (WM_USER + 83)
#define SPM_SETPOS       (WM_USER + 84)
#define SPM_GETPOS       (WM_USER + 85)
#define VON_CHANGE       0x0300   // same value as EN_CHANGE, so edit-minded parents see it

// The validation rules, callable without a window (the view kit's field checks use them).
// Prefix: the text can still become valid by typing more. Complete: it is a valid value.
BOOL VOVONumIsPrefix(LPCSTR text, BOOL allowMinus, int decimals);
BOOL VOVODateIsPrefix(LPCSTR text);
BOOL VOVODateIsComplete(LPCSTR text, SYSTEMTIME *out);
BOOL VOVOTimeIsPrefix(LPCSTR text);
BOOL VOVOTimeIsComplete(LPCSTR text, SYSTEMTIME *out);

// Writes a number the way the number edits take it: plain digits (never an exponent), with
// `decimals` digits after the point, or for -1 as few as show the value (at most 8).
void VOVOFormatNumber(double value, int decimals, char *out, int size);

// Registers one more class name with the validating edit of a kind (the view kit's pvNumeric32
// and pvDate32 are such edits). Needs no earlier VOVOInit.
#define VOVO_KIND_NUM  1
#define VOVO_KIND_DATE 2
#define VOVO_KIND_TIME 3
BOOL VOVORegisterEditClass(HINSTANCE hInst, LPCSTR className, int kind);

#ifdef __cplusplus
}
#endif

#endif
