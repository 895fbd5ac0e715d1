// VOVOButton32: the program's shaded push button, used by class name in dialog and view
// definitions. It sends its parent the standard button notifications (WM_COMMAND, control id in
// the low word, code in the high word, the button as lParam): BN_CLICKED always; BN_PUSHED (2),
// BN_UNPUSHED (3), BN_DISABLE (4), BN_SETFOCUS (6), BN_KILLFOCUS (7) only with VBS_NOTIFY.
// Dependency rule: includes only <windows.h>.
#ifndef KD_TOOLKIT_VOVOBUTTON_H
#define KD_TOOLKIT_VOVOBUTTON_H

#include <windows.h>

#define VOVO_BUTTON_CLASS "VOVOButton32"

// Style bits besides the window styles.
enum {
    VBS_DEFAULT = 0x0001,    // default push button (WM_GETDLGCODE)
    VBS_NOREDRAW = 0x0010,   // state changes do not repaint (WM_SETREDRAW)
    VBS_AUTOREPEAT = 0x0200, // the click is sent on press and repeated while held
    VBS_TOGGLE = 0x0400,     // each press flips the pressed state, which stays
    VBS_NOTIFY = 0x4000,     // push, release, focus and disable changes are reported
};

// Colour codes of btnSetColor.
enum { VBC_FACE = 2, VBC_TEXT = 4, VBC_OUTER = 6, VBC_FRAME = 8 };

// Messages of the control.
enum {
    VBM_SETBITMAP = 0x464,  // wParam: image slot 1 (not drawn)
    VBM_STOPREPEAT = 0x465, // stops the auto-repeat timer
    VBM_GETBITMAP = 0x468,
    VBM_SETICON = 0x46A,    // wParam: HICON, drawn at the left of the face
    VBM_GETICON = 0x46B,
    VBM_SETIMAGE = 0x46C,   // wParam: image slot 3 (not drawn)
    VBM_GETIMAGE = 0x46D,
    VBM_SETTOGGLE = 0x46E,  // wParam non-zero: toggle style on
};

// Registers the class (once; later calls answer TRUE). Start-up calls it with the kit's classes.
BOOL RegisterVovoButtonClass(HINSTANCE hInst);

// Direct calls; a window that is not a VOVOButton32 is ignored and they answer 0.
int btnSetColor(HWND hWnd, int nCode, COLORREF clr); // then repaints; 1 when done
int btnSetIcon(HWND hWnd, HICON hIcon);              // as VBM_SETICON; 1 when done
int btnGetState(HWND hWnd);                          // as BM_GETSTATE: 4 pressed, 8 focused

#endif
