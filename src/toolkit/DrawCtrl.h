// Window-less controls ("drawn items") and the panel that hosts them. A host window owns one
// CDrawPanel and the item objects, adds the items once, and passes every message to
// CDrawPanel::WndProc first; items report to the host as WM_COMMAND with their id, like real
// controls. The item kinds live in DrawButtons.h, DrawLabel.h and DrawDateEdit.h.
// Dependency rule: toolkit headers include only <windows.h>, the C runtime and each other.
#ifndef KD_TOOLKIT_DRAWCTRL_H
#define KD_TOOLKIT_DRAWCTRL_H

#include <windows.h>

#include "toolkit/DrawHolders.h"
#include "toolkit/DrawMessages.h"

class CDrawPanel;
class CDrawButton;
class CDrawCheckBox;
class CDrawRadio;
class CDrawLabel;
class CDrawSplitter;
class CDrawDateEdit;
class CSubclassCtrl;

// Option and state bits of a drawn item (equal to the window-style bits of the same meaning);
// the low byte holds the kind's own options.
enum : DWORD {
    DCF_VISIBLE = 0x10000000,
    DCF_DISABLED = 0x08000000,
    DCF_CURSOR = 0x40000000,
    DCF_GROUP = 0x00020000,
    DCF_TABSTOP = 0x00010000,
    DCF_NOFOCUSRECT = 0x00008000,
    DCF_ALIGNMASK = 0x00000300,  // both bits centred, 0x200 alone right, otherwise left
    DCF_ALIGNRIGHT = 0x00000200,
};

// Item kinds, also the kinds of the panel's entries.
enum : int {
    DCK_SPLITTER = 1,
    DCK_LABEL = 2,
    DCK_BUTTON = 3,
    DCK_CHECKBOX = 4,
    DCK_RADIO = 5,
    DCK_EDITLIKE = 6,   // reserved: focus code 0x100, keeps its focus when the sink loses it
    DCK_COMBOLIKE = 7,  // reserved: focus code 3, keeps its focus when the sink loses it
    DCK_DATE = 8,
    DCK_WINDOW = 9999,  // a real child window taking part in Tab navigation
};

// Change codes passed to OnChange.
enum : int {
    DCC_ENABLED = 1,
    DCC_SIZE = 2,
    DCC_COLORS = 3,
    DCC_TEXT = 4,
    DCC_FONT = 5,
    DCC_VALUE = 6,
};

// SetPos options.
enum : int { DCP_KEEPSIZE = 1, DCP_KEEPPOS = 2, DCP_NOREDRAW = 8 };

// WndProc options; every host passes all of them.
enum : int { DPW_MOUSE = 1, DPW_PAINTNOW = 2, DPW_PAINT = 4, DPW_ALL = 7 };

class CDrawCtrl {
public:
    CDrawCtrl();
    virtual ~CDrawCtrl();
    CDrawCtrl(const CDrawCtrl&) = delete;
    CDrawCtrl& operator=(const CDrawCtrl&) = delete;

    // Virtual operations in slot order.
    virtual int Enable(BOOL bEnable);  // nonzero when the item was disabled before
    virtual void Paint(HDC hdc);
    virtual int OnMouse(UINT uMsg, WPARAM wKeys, int x, int y);  // nonzero when handled
    virtual void OnKeyDown(UINT vk, int nRepeat, UINT uKeyFlags);
    virtual void OnKeyUp(UINT vk, int nRepeat, UINT uKeyFlags);
    virtual bool IsInGroup(int* pGroupVariable);
    virtual int GetGroupValue();
    virtual int SelectInGroup();
    virtual void OnChange(int nCode);
    virtual int SetFocus();
    virtual void KillFocus();
    virtual void Draw(HDC hdc);

    // Common operations.
    void Init(int nKind, HWND hHost, int nId, const char* pszText, int x, int y, int w, int h, DWORD dwFlags,
              COLORREF clrBack, COLORREF clrText, COLORREF clrFace);
    void Attach(HWND hHost, HWND hFocusSink, CDrawPanel* pPanel);
    int SetPos(int x, int y, int w, int h, int nOptions);
    int Show(int nCommand);
    void SetText(const char* pszText);
    int GetText(char* pszBuffer, int nSize) const;
    void SetColors(COLORREF clrText, COLORREF clrFace);
    void SetFaceColor(COLORREF clrFace);
    void SetFont(const LOGFONTA* pLogFont);
    void SetFontFace(const char* pszFace, int nHeight, int nWeight);
    void SetToolTip(const char* pszText, UINT uToolFlags, LPARAM lUserData);
    int GetScreenRect(RECT* prc) const;
    COLORREF Lighten(int nDelta) const;
    int HitTest(int x, int y) const;
    int NeedsPaint(const RECT* prcUpdate);
    void ExcludeFromClip(HDC hdc) const;

    bool IsVisible() const { return (m_dwFlags & DCF_VISIBLE) != 0; }
    bool IsDisabled() const { return (m_dwFlags & DCF_DISABLED) != 0; }
    int Width() const { return m_rc.right - m_rc.left; }
    int Height() const { return m_rc.bottom - m_rc.top; }

    // The record, in order.
    RECT m_rc;
    HWND m_hHost;
    DWORD m_dwFlags;
    int m_nId;
    int m_nKind;
    char m_szText[256];
    int m_nTextDx, m_nTextDy;
    CFontHolder m_font;
    COLORREF m_clrText;
    COLORREF m_clrFace;
    COLORREF m_clrBack;
    int m_bDirty;
    int m_bPressed;
    int m_bHover;
    CBitmapHolder m_image;
    HCURSOR m_hCursor;
    HWND m_hToolTip;
    HWND m_hFocusSink;
    CDrawPanel* m_pPanel;
};

struct DrawPanelEntry {
    int nKind;    // item kind, or DCK_WINDOW
    int nId;
    void* pItem;  // the CDrawCtrl, or for DCK_WINDOW the CSubclassCtrl wrapping the child
};

class CDrawPanel {
public:
    enum { kFocusSinkId = 55555, kMaxEntries = 1023 };

    CDrawPanel();
    ~CDrawPanel();
    CDrawPanel(const CDrawPanel&) = delete;
    CDrawPanel& operator=(const CDrawPanel&) = delete;

    int AddLabel(CDrawLabel* pItem, HWND hHost, int nId, const char* pszText, int x, int y, int w, int h,
                 DWORD dwFlags, COLORREF clrBack, COLORREF clrText, COLORREF clrFace);
    int AddButton(CDrawButton* pItem, HWND hHost, int nId, const char* pszText, int x, int y, int w, int h,
                  DWORD dwFlags, COLORREF clrBack, COLORREF clrText, COLORREF clrFace);
    int AddCheckBox(CDrawCheckBox* pItem, HWND hHost, int nId, const char* pszText, int x, int y, int w, int h,
                    DWORD dwFlags, COLORREF clrBack, COLORREF clrText, COLORREF clrFace);
    int AddDateEdit(CDrawDateEdit* pItem, HWND hHost, int nId, SYSTEMTIME* pInitial, int x, int y, int w, int h,
                    DWORD dwFlags, COLORREF clrBack, COLORREF clrText, COLORREF clrFace);
    int AddRadio(CDrawRadio* pItem, HWND hHost, int nId, int* pGroupVariable, const char* pszText, int x, int y,
                 int w, int h, DWORD dwFlags, COLORREF clrBack, COLORREF clrText, COLORREF clrFace);
    int AddSplitter(CDrawSplitter* pItem, HWND hHost, int nId, int x, int y, int w, int h, DWORD dwFlags,
                    COLORREF clrBack, COLORREF clrText, COLORREF clrFace, HWND hFirst, int nFirstMin, HWND hSecond,
                    int nSecondMin);
    int AddItem(CDrawCtrl* pItem);
    int AddWindow(CSubclassCtrl* pCtrl);

    HWND GetToolTip();
    int IndexOf(int nId) const;
    CDrawCtrl* GetItem(int nIndex) const;
    void ExchangeCheck(int nId, int* pValue, bool bSave);
    LRESULT WndProc(UINT uMsg, WPARAM wParam, LPARAM lParam, int nOptions, const RECT* prcUpdate, int* pbHandled);

    // Creates the focus sink (once) for the host; the add operations call it.
    void EnsureFocusSink(HWND hHost);

    // The record, in order.
    int m_nFocusId;
    HWND m_hHost;
    HWND m_hToolTip;
    HWND m_hFocusSink;
    int m_nCapacity;
    int m_nCount;
    DrawPanelEntry* m_pEntries;
};

// Painting helpers of the item kinds, with pens and brushes from the GDI cache: a line from
// (x0, y0) to (x1, y1), end point excluded; a filled rectangle.
void DrawItemLine(HDC hdc, int x0, int y0, int x1, int y1, COLORREF clr);
void FillItemRect(HDC hdc, const RECT* prc, COLORREF clr);

// Horizontal face lines of shaded check boxes and labels over (0, 0, w, h) in shades of
// pItem's face colour (CDrawCtrl::Lighten).
void DrawShadedFace(HDC hdc, const CDrawCtrl* pItem, int w, int h);
// The same face with the shaded label's edge lines: two light lines at the left edge, two at the
// right edge.
void DrawShadedFaceEdges(HDC hdc, const CDrawCtrl* pItem, int w, int h, bool bLeftEdge, bool bRightEdge);

#endif
