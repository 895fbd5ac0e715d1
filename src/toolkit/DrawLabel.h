// Drawn label and splitter bar: passive items of a CDrawPanel. A label shows a text on a plain
// or shaded face; a splitter bar is dragged between two panes and asks its host to lay them out
// again with WM_SIZE carrying the bar's id in wParam (a size type is 0 to 4, so the host can
// tell the two apart).
// Dependency rule: toolkit headers include only <windows.h>, the C runtime and each other.
#ifndef KD_TOOLKIT_DRAWLABEL_H
#define KD_TOOLKIT_DRAWLABEL_H

#include <windows.h>

#include "toolkit/DrawCtrl.h"

// Kind options of the label (low byte of the flags).
enum : DWORD {
    DCL_CENTERED = 0x01,  // text centred horizontally and vertically
    DCL_SHADED = 0x20,    // shaded face (DrawShadedFace) instead of a plain fill
};

// Kind options of the splitter bar.
enum : DWORD {
    DCS_VERTICAL = 0x01,  // dragged left and right; otherwise up and down
    DCS_RAISED = 0x02,    // double line: grey at 1, white at 3 across the bar
    DCS_SUNKEN = 0x04,    // double line: grey at 3, white at 1 (when DCS_RAISED is clear)
};

class CDrawLabel : public CDrawCtrl {
public:
    CDrawLabel();

    // Called by CDrawPanel::AddLabel with its arguments: kind 2, no cursor.
    void Initialize(HWND hHost, int nId, const char* pszText, int x, int y, int w, int h, DWORD dwFlags,
                    COLORREF clrBack, COLORREF clrText, COLORREF clrFace);

    void Draw(HDC hdc) override;

    // The kind's fields, in order; all 1 at construction.
    BYTE m_bFillWithBack;  // the plain face is filled with the back colour (0: the face colour)
    BYTE m_bLeftEdge;      // the shaded face gets two light lines at its left edge
    BYTE m_bRightEdge;     // and two at its right edge
};

class CDrawSplitter : public CDrawCtrl {
public:
    CDrawSplitter();

    // Called by CDrawPanel::AddSplitter with its arguments: kind 1, always visible, the sizing
    // cursor of its direction; a neighbour of null is the host's edge. Returns 1.
    int Initialize(HWND hHost, int nId, int x, int y, int w, int h, DWORD dwFlags, COLORREF clrBack, COLORREF clrText,
                   COLORREF clrFace, HWND hFirst, int nFirstMin, HWND hSecond, int nSecondMin);
    // Replaces the neighbours and minimums (once the panes exist).
    void SetLimits(HWND hFirst, int nFirstMin, HWND hSecond, int nSecondMin);

    int OnMouse(UINT uMsg, WPARAM wKeys, int x, int y) override;
    void Draw(HDC hdc) override;

    bool IsVertical() const { return (m_dwFlags & DCS_VERTICAL) != 0; }

    // The kind's fields, in order.
    HWND m_hFirstNeighbour;   // left of a vertical bar, above a horizontal one
    HWND m_hSecondNeighbour;  // right or below
    int m_nFirstMinimum;      // pixels kept between the first neighbour (or host edge) and the bar
    int m_nSecondMinimum;     // and between the bar and the second neighbour (or host edge)

private:
    void ConfineCursor();
};

#endif
