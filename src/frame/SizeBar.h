// "KDSizeBar": the splitter bar that dialogs place between two panes.
// Dependency rule: as the other frame headers.
#ifndef KD_FRAME_SIZEBAR_H
#define KD_FRAME_SIZEBAR_H

#include <windows.h>

struct SizeBarState; // per bar window, kept in GWL_USERDATA

bool RegisterSizeBarClass(HINSTANCE hInst);

// The confinement rectangle of a drag, in screen coordinates (exposed for tests).
RECT SizeBarDragLimits(HWND hBar);

// The bar control nId of a window made a horizontal bar kept nLeading pixels below the window's
// top and nTrailing above its bottom; false when the control is no bar.
bool AttachSizeBarLimits(HWND hWnd, int nId, int nLeading, int nTrailing);

class CKDSizeBar {
public:
    bool Attach(HWND hDlg, int nItemId);
    void Reset() { m_p = nullptr; }
    void GetRect(RECT* pRect) const;
    void SetColor(COLORREF clr);
    void Invalidate();
    void SetLeadingPane(HWND hWnd, int nMargin);   // vertical bar: left pane
    void SetTrailingPane(HWND hWnd, int nMargin);  // vertical bar: right pane
    void SetLeadingLimits(HWND hWnd, int nMargin); // horizontal bar: upper pane
    void SetTrailingLimits(HWND hWnd, int nMargin); // horizontal bar: lower pane

private:
    SizeBarState* m_p = nullptr;
};

#endif
