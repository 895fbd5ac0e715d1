// CTabStrip: one standard tab control of a dialog, painted by the object itself (slanted tabs
// with a gradient along a window's bottom edge in CBottomTabStrip, rounded tabs along the top
// in CTopTabStrip), with thin wrappers of the tab messages that keep the texts padded.
// Dependency rule: toolkit headers include only <windows.h>, the C runtime and each other.
#ifndef KD_TOOLKIT_TABSTRIP_H
#define KD_TOOLKIT_TABSTRIP_H

#include <windows.h>

#include <commctrl.h>

#include "toolkit/Wrappers.h"

// Style flags: any non-zero value paints the tabs; 2 the selected tab has its own text colour
// and fill; 4 tabs are filled with a two-colour gradient. Border flags: the panel edges.
enum { TSS_OWNER = 1, TSS_SELECTED_COLORS = 2, TSS_GRADIENT = 4 };
enum { TSB_LEFT = 1, TSB_TOP = 2, TSB_RIGHT = 4, TSB_BOTTOM = 8 };

COLORREF ScaleColorDown(COLORREF c, double dFactor);
COLORREF ScaleColorUp(COLORREF c, double dFactor);
// Shortens the text in place with "..." to the width (DT_END_ELLIPSIS) and answers its extent.
// The buffer must hold 4 characters more than the text.
SIZE FitTextEllipsis(char* pszText, HDC hdc, int nWidth);

class CTabStrip : public CSubclassCtrl {
public:
    CTabStrip();
    virtual ~CTabStrip();

    bool OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser) override;
    void OnAttach() override;
    virtual void DrawPanel(const DRAWITEMSTRUCT* pItem, const RECT* prcPanel);
    virtual void DrawItem(const DRAWITEMSTRUCT* pItem);
    virtual void DrawItemFrame(const DRAWITEMSTRUCT* pItem);

    // -1 takes the default for every colour.
    int SetColors(int nStyle, COLORREF face = (COLORREF)-1, COLORREF text = (COLORREF)-1,
                  COLORREF selText = (COLORREF)-1, COLORREF fill = (COLORREF)-1, COLORREF selFill = (COLORREF)-1,
                  COLORREF gradient = (COLORREF)-1, COLORREF selGradient = (COLORREF)-1,
                  COLORREF highlight = (COLORREF)-1, COLORREF shadow = (COLORREF)-1,
                  COLORREF darkShadow = (COLORREF)-1, int nBorder = 15);
    int SetStyleFlags(int nFlags);
    int StyleFlags() const { return m_nStyle; }
    int BorderFlags() const { return m_nBorder; }
    int HasFocus() const { return m_nHasFocus; }
    COLORREF GetFillColor(bool bSelected, bool bOuter) const;
    COLORREF GetTextColor(bool bSelected) const;
    COLORREF GetHighlightColor() const { return m_crHighlight; }
    COLORREF GetShadowColor() const { return m_crShadow; }
    COLORREF GetDarkShadowColor() const { return m_crDarkShadow; }
    void DrawBorder(HDC hdc, int x, int y, int w, int h, COLORREF c1 = (COLORREF)-1, COLORREF c2 = (COLORREF)-1,
                    COLORREF c3 = (COLORREF)-1);
    void DrawBorderRect(HDC hdc, const RECT* prc, COLORREF c1 = (COLORREF)-1, COLORREF c2 = (COLORREF)-1,
                        COLORREF c3 = (COLORREF)-1);

    int InsertItem(UINT uMask, int nIndex, const char* pszText, int nImage, LPARAM lData, int nCapacity = 64);
    int SetItem(int nIndex, UINT uMask, const char* pszText, DWORD dwState, DWORD dwStateMask, int nImage,
                LPARAM lData, int nCapacity = 64);
    int DeleteItem(int nIndex);
    LPARAM GetItemData(int nIndex);
    // At most 511 characters.
    void GetItemText(int nIndex, char* pszOut, int cchOut);
    BOOL GetItemRect(int nIndex, RECT* prc);
    int GetItemCount();
    int GetCurSel();
    int SetCurSel(int nIndex);
    int HitTest(TCHITTESTINFO* pInfo);
    void SetItemSize(int cx, int cy);
    void SetFont(HFONT hFont, BOOL bRedraw);
    void SetTextOffset(int n) { m_nTextOffset = n; }
    int TextOffset() const { return m_nTextOffset; }
    // The strip deletes the brush with itself.
    void SetBackgroundBrush(HBRUSH h);
    // The texts of every item trimmed and padded again (the first with 3 leading blanks).
    void RepadAll();
    // Paints the whole strip into a DC (what WM_PAINT does, for a memory DC too).
    void PaintTo(HDC hdc);

protected:
    int m_nHasFocus = 0;
    int m_nStyle = 0;
    int m_nBorder = 15;
    HBRUSH m_hBackground = nullptr;
    int m_nTextOffset = 0;
    COLORREF m_crFace = (COLORREF)-1;
    COLORREF m_crText = (COLORREF)-1, m_crSelText = (COLORREF)-1;
    COLORREF m_crFill = (COLORREF)-1, m_crSelFill = (COLORREF)-1;
    COLORREF m_crGradient = (COLORREF)-1, m_crSelGradient = (COLORREF)-1;
    COLORREF m_crHighlight = (COLORREF)-1, m_crShadow = (COLORREF)-1, m_crDarkShadow = (COLORREF)-1;

    struct TabTextLayout {
        int nShrink = 0;          // pixels off every side after the text is fitted
        int nTopAdjust = 0;       // then added to the top
        bool bFocus = false;
        RECT rcFocus = {0, 0, 0, 0}; // the focus rectangle: the text rectangle moved by these
        bool bApplyColour = false;
        COLORREF crText = 0;
    };
    void DrawItemText(HDC hdc, RECT r, int nItem, const TabTextLayout& lay);
    int SendItem(UINT uMsg, int nIndex, UINT uMask, const char* pszText, DWORD dwState, DWORD dwStateMask, int nImage,
                 LPARAM lData, int nCapacity);
};

class CBottomTabStrip : public CTabStrip {
public:
    void OnAttach() override;
    void DrawPanel(const DRAWITEMSTRUCT* pItem, const RECT* prcPanel) override;
    void DrawItem(const DRAWITEMSTRUCT* pItem) override;
    void DrawItemFrame(const DRAWITEMSTRUCT* pItem) override;
};

class CTopTabStrip : public CTabStrip {
public:
    void DrawPanel(const DRAWITEMSTRUCT* pItem, const RECT* prcPanel) override;
    void DrawItem(const DRAWITEMSTRUCT* pItem) override;
    void DrawItemFrame(const DRAWITEMSTRUCT* pItem) override;
};

// The horizontal insets of a bottom tab's first gradient line (before the per-line steps):
// what the strip paints for item nItem of height h.
void BottomTabInsets(int nItem, bool bSelected, int h, int* pnLeft, int* pnRight);

#endif
