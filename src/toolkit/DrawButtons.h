// Drawn push button, check box and radio button: window-less items of a CDrawPanel that behave
// like standard buttons. They report clicks to the host as WM_COMMAND (id, 0) and gaining the
// focus as WM_COMMAND (id, 6).
// Dependency rule: toolkit headers include only <windows.h>, the C runtime and each other.
#ifndef KD_TOOLKIT_DRAWBUTTONS_H
#define KD_TOOLKIT_DRAWBUTTONS_H

#include <windows.h>

#include "toolkit/DrawCtrl.h"

// Kind options of the check box (low byte of the flags).
enum : DWORD {
    DCB_SHADED = 0x10,    // shaded face (DrawShadedFace) instead of a plain fill
    DCB_BOXRIGHT = 0x20,  // the box on the right of the text
};

class CDrawButton : public CDrawCtrl {
public:
    CDrawButton();

    // Called by CDrawPanel::AddButton with its arguments: kind 3, the hand cursor.
    void Initialize(HWND hHost, int nId, const char* pszText, int x, int y, int w, int h, DWORD dwFlags,
                    COLORREF clrBack, COLORREF clrText, COLORREF clrFace);
    // The icon by resource name or number (MAKEINTRESOURCE) from the host's module; the sizes
    // are not used; a null name clears it. The face is not repainted.
    void SetIcon(const char* pszIconName, int cx, int cy);

    void Paint(HDC hdc) override;
    int OnMouse(UINT uMsg, WPARAM wKeys, int x, int y) override;
    void OnKeyDown(UINT vk, int nRepeat, UINT uKeyFlags) override;
    void OnKeyUp(UINT vk, int nRepeat, UINT uKeyFlags) override;
    void OnChange(int nCode) override;
    int SetFocus() override;
    void KillFocus() override;

    // The kind's fields, in order.
    BYTE m_bReserved;
    BYTE m_bFocused;  // 1 while the focus frame is drawn
    HICON m_hIcon;

private:
    void DrawFocusFrame(COLORREF clr);
    void Release();
    void Click();
};

class CDrawCheckBox : public CDrawCtrl {
public:
    CDrawCheckBox();

    // Called by CDrawPanel::AddCheckBox with its arguments: kind 4, the hand cursor.
    void Initialize(HWND hHost, int nId, const char* pszText, int x, int y, int w, int h, DWORD dwFlags,
                    COLORREF clrBack, COLORREF clrText, COLORREF clrFace);
    // 0 clear, non-zero set; redraws the mark only.
    void SetValue(int nValue);

    int OnMouse(UINT uMsg, WPARAM wKeys, int x, int y) override;
    void OnKeyDown(UINT vk, int nRepeat, UINT uKeyFlags) override;
    void OnChange(int nCode) override;
    int SetFocus() override;
    void KillFocus() override;
    void Draw(HDC hdc) override;

    // The kind's fields, in order.
    int m_nValue;
    int m_bPartial;     // 1: the next Draw refreshes only the inside of the box
    int m_nTextIndent;  // the text's distance from the left edge with the box on the left
};

class CDrawRadio : public CDrawCtrl {
public:
    CDrawRadio();

    // Called by CDrawPanel::AddRadio with its arguments: kind 5, the hand cursor; a group
    // variable holding 0 takes this radio's id.
    void Initialize(HWND hHost, int nId, int* pGroupVariable, const char* pszText, int x, int y, int w, int h,
                    DWORD dwFlags, COLORREF clrBack, COLORREF clrText, COLORREF clrFace);
    // In a group: on selects this radio and tells the host (UM_RADIOGROUPCHANGED, no click);
    // off does nothing. Stand-alone: stores the state.
    void SetCheck(BOOL bOn);
    bool IsSelected() const;

    int OnMouse(UINT uMsg, WPARAM wKeys, int x, int y) override;
    void OnKeyDown(UINT vk, int nRepeat, UINT uKeyFlags) override;
    bool IsInGroup(int* pGroupVariable) override;
    int GetGroupValue() override;
    int SelectInGroup() override;
    void OnChange(int nCode) override;
    int SetFocus() override;
    void KillFocus() override;
    void Draw(HDC hdc) override;

    // The kind's fields, in order.
    int m_nValue;           // own state when there is no group variable
    int m_bPartial;         // 1: the next Draw refreshes only the inside of the circle
    int* m_pGroupVariable;  // the host's variable holding the selected radio's id; null: stand-alone

private:
    void Select();
    void StepGroup(int nDelta);
};

#endif
