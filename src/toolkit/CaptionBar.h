// The caption bar: window-less items drawn in a window's client area (labels, shaded buttons,
// check boxes, two-image toggles, tabs ...) and, when asked, a custom-drawn caption strip with its
// own minimize, maximize and close buttons and a 4-pixel frame. The host passes every message to
// CCaptionBar::PreTranslate first and returns 0 at once when it answers 1; items report clicks to
// the host as WM_COMMAND with their id. The bar and the items are members of the host object;
// the bar keeps pointers to the items and never frees them.
// Dependency rule: Win32, common controls and the shaded button painters only.
#ifndef KD_TOOLKIT_CAPTIONBAR_H
#define KD_TOOLKIT_CAPTIONBAR_H

#include <windows.h>

#include <vector>

class CCaptionBar;

// Ids of the bar's own caption buttons.
enum { CAPTION_ID_MINIMIZE = -1, CAPTION_ID_MAXIMIZE = -2, CAPTION_ID_CLOSE = -3 };
// CCaptionItem style bits.
enum { CIS_TRANSPARENT = 1, CIS_SHADED = 2, CIS_CENTER_X = 4, CIS_CENTER_Y = 8 };
// CCaptionButton drawing kinds.
enum {
    CBK_PLAIN = 0,
    CBK_HIGHLIGHT = 1,
    CBK_TAB = 2,
    CBK_GRADIENT_BAR = 3,
    CBK_BEVEL = 5,
    CBK_LINK = 6,
    CBK_PILL = 7,
    CBK_SHADED = 9,
    CBK_CHECK = 10,
    CBK_TOGGLE_IMAGE = 11,
    CBK_FRAMED = 12,
    CBK_CLOSE = 1001,
    CBK_PILL_LEFT = 1002,
    CBK_PILL_RIGHT = 1003,
};
// The close button's request to its host: message and both parameters this value.
enum { CAPTION_CLOSE_REQUEST = WM_USER + 1 };
// Bitmap resources of the two-image toggle (on, off).
enum { IDB_CAPTION_TOGGLE_ON = 14157, IDB_CAPTION_TOGGLE_OFF = 14158 };

class CCaptionItem {
 public:
    CCaptionItem();
    virtual ~CCaptionItem() = default;

    virtual int OnMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
    virtual int Enable(int e);
    virtual int GetText(char* pszBuf, int cb);
    virtual void Init(HWND hHost, int nId, const char* pszText, int nKind, int x, int y, int cx, int cy,
                      int nUser, HWND hTip, const char* pszTip);
    virtual int OnLButtonDown(WPARAM wParam, LPARAM lParam);
    virtual void Draw(HDC hdc, int nPass);
    virtual void DrawCaption(HDC hdc);
    virtual void OnSize(UINT nType, int cx, int cy);
    virtual void FontChanged();
    virtual void SetFaceColor(COLORREF c);
    virtual void SetColors(COLORREF text, COLORREF face);
    virtual void SetTextColor(COLORREF c);
    virtual void SetPos(HWND hAfter, int x, int y, int cx, int cy, UINT uFlags);
    virtual void SetText(const char* psz);
    virtual int Show(int v);
    virtual int IsEnabled();

    void SetFont(const LOGFONTA& lf);
    void SetFontFace(const char* pszFace, int nHeight, int nWeight);
    int GetScreenRect(RECT* prc) const;
    void ExcludeFromClip(HWND hWnd, HDC hdc) const;
    void Refresh();
    void SetTipText(const char* psz);
    static SIZE MeasureText(HWND hWnd, const char* psz, const LOGFONTA& lf);

    int Id() const { return m_nId; }
    const RECT& Rect() const { return m_rc; }
    int Location() const { return m_nLocation; }
    bool Visible() const { return m_bVisible != 0; }

 protected:
    friend class CCaptionBar;
    void InvalidateOwn(BOOL bErase);

    int m_nId = 0;
    HWND m_hHost = nullptr;
    int m_nUser = 0;
    RECT m_rc = {0, 0, 0, 0};
    int m_nKind = 0; // style bits here, drawing kind in CCaptionButton
    BYTE m_bVisible = 1;
    BYTE m_bEnabled = 1;
    int m_nLocation = 0; // 0 client area, 1 caption strip
    char m_szText[64] = "";
    LOGFONTA m_font;
    COLORREF m_text = 0, m_face = 0, m_shade = 0;
    SIZE m_textSize = {0, 0};
    CCaptionBar* m_pBar = nullptr;
    HWND m_hTip = nullptr;
    char m_szTip[64] = "";
    int m_xText = 5, m_yText = 0;
};

class CCaptionButton : public CCaptionItem {
 public:
    CCaptionButton();
    ~CCaptionButton() override;

    int OnMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    int Enable(int e) override;
    void Init(HWND hHost, int nId, const char* pszText, int nKind, int x, int y, int cx, int cy, int nUser,
              HWND hTip, const char* pszTip) override;
    int OnLButtonDown(WPARAM wParam, LPARAM lParam) override;
    void Draw(HDC hdc, int nPass) override;
    void DrawCaption(HDC hdc) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void SetPos(HWND hAfter, int x, int y, int cx, int cy, UINT uFlags) override;
    void SetText(const char* psz) override;
    int Show(int v) override;

    void SetTextOffset(int x, bool bFixed);
    bool IsChecked() const { return m_bChecked != 0; }
    void SetChecked(bool v) { m_bChecked = v; }
    void SetShadeColor(COLORREF c) { m_shade = c; }
    void SetIcon(const char* pszName, int cx, int cy);
    bool Hot() const { return m_bHot != 0; }
    bool Pressed() const { return m_bPressed != 0; }

 private:
    POINT CaptionPoint(LPARAM lParam) const;
    int OnCaptionMouse(UINT msg, LPARAM lParam);
    void OnClientMove(LPARAM lParam);
    void OnClientUp(LPARAM lParam);
    void UpdateToolTip();
    void RepaintCaption();
    void DrawBuiltIn(HDC hdc);
    void DrawKind(HDC hdc);
    void DrawIconAndText(HDC hdc);
    COLORREF BaseColour() const;
    bool IsBuiltIn() const { return m_nId < 0 && m_nId >= CAPTION_ID_CLOSE; }

    BYTE m_bHot = 0;
    BYTE m_bPressed = 0;
    char m_szIcon[128] = "";
    int m_cxIcon = 16, m_cyIcon = 16;
    HBITMAP m_hOn = nullptr, m_hOff = nullptr;
    BYTE m_bChecked = 0;
    BYTE m_bFixedOffset = 0;
};

class CCaptionBar {
 public:
    CCaptionBar();
    ~CCaptionBar();
    CCaptionBar(const CCaptionBar&) = delete;
    CCaptionBar& operator=(const CCaptionBar&) = delete;

    int Attach(HWND hHost, HINSTANCE hModule, bool bCustomCaption);
    void AddItem(CCaptionItem* pItem, COLORREF text, COLORREF face, HWND hHost, int nId, const char* pszText,
                 int nKind, int x, int y, int cx, int cy);
    void AddItemWithTip(CCaptionItem* pItem, COLORREF text, COLORREF face, HWND hHost, int nId,
                        const char* pszText, int nKind, int x, int y, int cx, int cy, int nUser, const char* pszTip);
    int PreTranslate(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

    void PaintCaption();
    void PaintClient(HDC hdc);
    bool Active() const { return m_bActive != 0; }
    HWND Tooltip() const { return m_hTip; }
    HINSTANCE Module() const { return m_hModule; }
    CCaptionButton& MinimizeButton() { return m_min; }
    CCaptionButton& MaximizeButton() { return m_max; }
    CCaptionButton& CloseButton() { return m_close; }
    const std::vector<CCaptionItem*>& Items() const { return m_items; }

 private:
    int ToItems(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

    CCaptionButton m_min, m_max, m_close;
    HWND m_hHost = nullptr;
    HINSTANCE m_hModule = nullptr;
    std::vector<CCaptionItem*> m_items;
    BYTE m_bActive = 0;
    BYTE m_bCustom = 0;
    HWND m_hTip = nullptr;
};

#endif
