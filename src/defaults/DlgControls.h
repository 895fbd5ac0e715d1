// Small control wrappers and window helpers of the trade defaults pages and their neighbours:
// an integer edit, drop-down list calls, wrapped child creation, enable/show/next-control calls
// for dialog items, the relay of child notifications back to their controls, and the cascade
// placement of a new window among the open windows of its kind.
// Dependency rule: includes <windows.h>, the toolkit's wrappers and the frame's view records.
#ifndef KD_DEFAULTS_DLGCONTROLS_H
#define KD_DEFAULTS_DLGCONTROLS_H

#include <windows.h>

#include <commctrl.h>

#include "toolkit/Wrappers.h"

// The code a relayed child message carries: the message plus this offset (OCM_BASE).
const UINT kReflectBase = 0x2000;

// An edit that takes only digits, "-" and backspace as typed characters; anything else beeps
// and is dropped.
class CIntEditCtrl : public CSubclassCtrl {
public:
    explicit CIntEditCtrl(HWND hWnd = nullptr, bool bSubclass = false) : CSubclassCtrl(hWnd, bSubclass) {}
    bool PreFilter(MSG* pMsg) override;
};

// ---- drop-down lists (combo boxes) ----
// Index or CB_ERR as the control answers.
int ComboSetCurSel(HWND hCombo, int nIndex);
void ComboSetItemValue(HWND hCombo, int nIndex, LPARAM lValue);
// Appends the text with its value; the new item's index, or -1.
int ComboAddItem(HWND hCombo, const char* pszText, LPARAM lValue);
// Selects the first item that carries the value; none: no selection and -1.
int ComboSelectValue(HWND hCombo, LPARAM lValue);
void ComboReset(HWND hCombo);
// The index of the item whose text equals the text (case-insensitive, as CB_FINDSTRINGEXACT), or -1.
int ComboFindExact(HWND hCombo, const char* pszText);
// The item's text cut to the buffer; false (and an empty text) for no such item.
bool ComboGetItemText(HWND hCombo, int nIndex, char* pszOut, int cchOut);
// The selected item's text and value (either may be null); its index, or -1 with an empty text
// and a value of -1 when nothing is selected.
int ComboGetSelected(HWND hCombo, char* pszOut, int cchOut, LPARAM* plValue);

// A drop-down list wrapper over the calls above.
class CComboCtrl : public CSubclassCtrl {
public:
    explicit CComboCtrl(HWND hWnd = nullptr, bool bSubclass = false) : CSubclassCtrl(hWnd, bSubclass) {}
    int SetCurSel(int nIndex) { return ComboSetCurSel(m_hWnd, nIndex); }
    void SetItemValue(int nIndex, LPARAM lValue) { ComboSetItemValue(m_hWnd, nIndex, lValue); }
    int AddItem(const char* pszText, LPARAM lValue) { return ComboAddItem(m_hWnd, pszText, lValue); }
    int SelectValue(LPARAM lValue) { return ComboSelectValue(m_hWnd, lValue); }
    void Reset() { ComboReset(m_hWnd); }
    int FindExact(const char* pszText) { return ComboFindExact(m_hWnd, pszText); }
    bool GetItemText(int nIndex, char* pszOut, int cchOut) { return ComboGetItemText(m_hWnd, nIndex, pszOut, cchOut); }
    int GetSelected(char* pszOut, int cchOut, LPARAM* plValue) { return ComboGetSelected(m_hWnd, pszOut, cchOut, plValue); }
};

// Creates the wrapper's child window with CreateWindowEx after its PreCreate may change the
// creation values; no rectangle means default placement. The window or none.
HWND WndCreate(CSubclassCtrl* pCtrl, const char* pszClass, HWND hParent, const RECT* prc, const char* pszText,
               DWORD dwStyle, DWORD dwExStyle, int nId, void* pCreateParam = nullptr, LPARAM lUser = 0);

// The window wrapper's repaint request: the whole window, with the erase flag given.
void WndInvalidate(const CSubclassCtrl* pCtrl, BOOL bErase);
// The tab strip's insert without repainting: TCM_INSERTITEM at the position with the mask,
// text, image and item value given; the new tab's index or -1.
int TabInsertItem(HWND hTab, int nIndex, UINT uMask, const char* pszText, int nImage, LPARAM lValue);

// ---- dialog items ----
void EnableDlgItem(HWND hDlg, int nId, bool bEnable);
void ShowDlgItem(HWND hDlg, int nId, bool bShow);
bool IsDlgItemChecked(HWND hDlg, int nId);
// Moves the focus to the next (previous) tab stop after the control; the control focused or none.
HWND NextDlgControl(HWND hDlg, HWND hCtl, bool bPrevious);

// Sends the notification kinds of a child control (WM_DRAWITEM, WM_MEASUREITEM, WM_DELETEITEM,
// WM_COMPAREITEM, WM_NOTIFY, WM_PARENTNOTIFY other than create and destroy, WM_VKEYTOITEM,
// WM_CHARTOITEM, WM_COMMAND, WM_HSCROLL, WM_VSCROLL, WM_CTLCOLOR*) to the child they concern
// as the message plus kReflectBase and returns its answer. *pbHandled (when given) is set when
// a child took it, cleared when no child is concerned.
LRESULT ReflectChildMessage(HWND hParent, UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL* pbHandled);

// Places the window so that it does not sit on another open window of the same view kind,
// stepping right and down by the caption height (wrapping at the screen or MDI client limits),
// then SetWindowPos with the final rectangle. The rectangle used is written back through prc
// when given.
void CascadeWindowPos(HWND hWnd, HWND hInsertAfter, int x, int y, int nWidth, int nHeight, UINT uFlags,
                      RECT* prcOut = nullptr);

#endif
