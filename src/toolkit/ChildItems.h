// A window's controls by their ids, found once and remembered: the system's own look-up of a
// dialog item walks the window's children through the window server on every call, and a
// ticket's every step reads and writes its fields by id. The same calls as the dialog item
// functions, over the remembered handles.
#pragma once

#include <windows.h>

// The control of that id (as GetDlgItem); a remembered handle is used while it is a window (no
// control here changes its parent or id), and a window found without one is taken to have none
// until a window is next made with it as parent. Remembered on the first thread that asks only.
HWND FindChildItem(HWND hWnd, int nId);
LRESULT SendChildItemMessage(HWND hWnd, int nId, UINT uMsg, WPARAM wParam, LPARAM lParam);
// CB_GETCOUNT, CB_GETCURSEL, CB_GETLBTEXTLEN or CB_GETLBTEXT (ANSI) answered as the combo box
// answers it: a combo box with the system's procedure answers them from its list box, which is
// then asked directly; any other message, or a combo box with a procedure of its own, by message.
// SendChildItemMessage sends those four this way.
LRESULT SendComboReadMessage(HWND hCombo, UINT uMsg, WPARAM wParam, LPARAM lParam);
UINT GetChildItemText(HWND hWnd, int nId, LPSTR pszText, int cchMax);
// A control's text as WM_GETTEXT answers it (a held text aside: GetChildItemText), without the
// message for a static or a button that has the system's own procedure (those answer with the
// window text, which is read straight from the window); a null control gives an empty text.
UINT GetControlText(HWND hControl, LPSTR pszText, int cchMax);
BOOL SetChildItemText(HWND hWnd, int nId, LPCSTR pszText);
UINT IsChildItemChecked(HWND hWnd, int nId);
BOOL CheckChildItem(HWND hWnd, int nId, UINT uCheck);

// An edit box's text set later, off a path that must not wait for the box to lay its text out:
// while a ChildItemTextsHeld lives, SetChildItemTextSoon keeps the text (the window is told
// EN_CHANGE at once, as the box would tell it) and GetChildItemText answers it; the box is given
// it when the last ChildItemTextsHeld goes, before any window is made on the thread (a box, a
// confirmation), or by FlushChildItemTexts. SetChildItemText of the box drops a held text. Only
// for boxes that every reader reads through GetChildItemText. Without a ChildItemTextsHeld the
// text is set at once (when it differs).
class ChildItemTextsHeld {
public:
    ChildItemTextsHeld();
    ~ChildItemTextsHeld();
    ChildItemTextsHeld(const ChildItemTextsHeld&) = delete;
    ChildItemTextsHeld& operator=(const ChildItemTextsHeld&) = delete;
};
void SetChildItemTextSoon(HWND hWnd, int nId, LPCSTR pszText);
// Any control's text held the same way, given to it by the writer (null: SetWindowText); false
// (nothing held) when no ChildItemTextsHeld lives on this thread.
typedef void (*ChildItemTextWriter)(HWND hControl, LPCSTR pszText);
bool HoldChildItemText(HWND hWnd, int nId, LPCSTR pszText, ChildItemTextWriter pfnWrite);
bool ChildItemTextHeld(HWND hWnd, int nId);
void FlushChildItemTexts();

// SetFocus, except that while a FocusKept lives (a run of orders from one key) a control this
// call gave the focus to is not given it again as long as no window on the thread has taken the
// focus, been activated, made or destroyed since: it still holds it.
class FocusKept {
public:
    FocusKept();
    ~FocusKept();
    FocusKept(const FocusKept&) = delete;
    FocusKept& operator=(const FocusKept&) = delete;
};
void SetFocusKept(HWND hControl);
