// Flat wrappers of real controls, for windows that mix child controls with drawn items: a combo
// box painted flat with its own drop button (and, in history mode, a list of the texts confirmed
// with Enter), an edit with its own colours and a numeric character filter, and an up-down
// control painted as two flat half buttons. Each joins a drawn panel's Tab moves by posting
// UM_DRAWTABFOCUS to its parent.
// Dependency rule: toolkit headers include only <windows.h>, the C runtime and each other.
#ifndef KD_TOOLKIT_FLATCONTROLS_H
#define KD_TOOLKIT_FLATCONTROLS_H

#include <windows.h>

#include "toolkit/DrawHolders.h"
#include "toolkit/DrawMessages.h"
#include "toolkit/Wrappers.h"

// Style bits a host gives a colour edit's window (no standard meaning for edit controls).
enum : DWORD {
    CES_DECIMAL = 0x0200,   // numeric entry with one decimal point
    CES_NUMERIC = 0x8000,   // numeric entry; with CES_DECIMAL also one blank and one '/'
    CES_NOMINUS = 0x4000,   // no minus sign
};

// The combo box's edit part: a wrapper holding only the window handle; its subclassing is done
// directly, the previous procedure kept in the edit's GWL_USERDATA.
class CComboEditPart : public CSubclassCtrl {
public:
    void SetWindow(HWND hWnd) { m_hWnd = hWnd; }
};

class CColorComboCtrl : public CSubclassCtrl {
public:
    CColorComboCtrl() = default;
    virtual ~CColorComboCtrl();
    // The index of the entry equal to pszText (letter case ignored), else of a new entry.
    virtual int AddUnique(const char* pszText);

    bool OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser) override;
    void OnAttach() override;

    // Ignored for a null or empty face; the combo box gets WM_SETFONT without redraw.
    void SetFont(const char* pszFace, int nHeight, int nWeight);
    void DeleteString(const char* pszText);
    // In history mode Enter records the text in the list (at most ten entries).
    void SetHistoryMode(bool bOn) { m_bHistoryMode = bOn ? 1 : 0; }

    HWND EditPart() const { return m_editPart.Window(); }
    int Id() const { return m_nId; }
    bool PressedLook() const { return m_bPressedLook != 0; }
    UINT_PTR HoverTimer() const { return m_uHoverTimer; }

    // Entries kept in history mode.
    static const int kHistoryMax = 10;

private:
    static LRESULT CALLBACK EditPartProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    void Paint(HWND hWnd, HDC hdcGiven);
    void CheckHover(HWND hWnd);
    void Commit(HWND hWnd);

    CComboEditPart m_editPart;
    int m_nId = 0;
    BYTE m_bPressedLook = 0;
    BYTE m_bHistoryMode = 0;
    UINT_PTR m_uHoverTimer = 0;
    CFontHolder m_font;
};

class CColorEditCtrl : public CSubclassCtrl {
public:
    CColorEditCtrl();
    ~CColorEditCtrl();

    bool OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser) override;

    // The text colour while enabled; the edit is invalidated without erase.
    void SetState(COLORREF clrText);
    void SetBackColor(COLORREF clrBack) { m_clrBack = clrBack; }
    // On: Enter and Tab are reported to the parent with UM_EDITENTERED.
    void SetNotify(bool bOn) { m_bNotify = bOn ? 1 : 0; }
    void SetFont(const char* pszFace, int nHeight, int nWeight);

private:
    void Entered(HWND hWnd);
    bool FilterChar(HWND hWnd, UINT ch);

    HBRUSH m_hNormalBrush;
    HBRUSH m_hGreyBrush;
    BYTE m_bNotify = 0;
    COLORREF m_clrText = 0;
    COLORREF m_clrBack = RGB(255, 255, 255);
    CFontHolder m_font;
    // Enter and Tab as seen at this edit's previous WM_GETDLGCODE (each edit its own, so a key
    // seen by one edit is still news to another).
    bool m_bEnterWasDown = false;
    bool m_bTabWasDown = false;
};

// An up-down control painted as two flat half buttons.
class CPaintedCtrl : public CSubclassCtrl {
public:
    bool OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser) override;
    bool UpPressed() const { return m_bUpPressed != 0; }
    bool DownPressed() const { return m_bDownPressed != 0; }

private:
    BYTE m_bUpPressed = 0;
    BYTE m_bDownPressed = 0;
};

// The two half buttons of a spin control over the area's width and height, relative to the DC
// origin; separator lines from a height of 18, a second pair from 20.
void DrawSpinButtons(HDC hdc, const RECT* prcArea, BOOL bUpPressed, BOOL bDownPressed, BOOL bDisabled);

#endif
