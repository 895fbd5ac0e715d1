// CMsgBoxWnd: the program's own message box with coloured lines and MessageBox-style buttons
// and end codes (dialog template 7887).
// Dependency rule: toolkit headers include only <windows.h>, the C runtime and each other.
#ifndef KD_TOOLKIT_MSGBOXWND_H
#define KD_TOOLKIT_MSGBOXWND_H

#include <windows.h>

#include "toolkit/Wrappers.h"

const int kMsgBoxLines = 32;
const int kLineCentred = static_cast<int>(0x8fffffff);

struct CMsgBoxLine {
    char* pszText = nullptr;
    HFONT hFont = nullptr;       // from the GDI cache
    int nX = 0;                  // from the left margin, or kLineCentred
    int nGap = 0;                // pixels above the line
    int nWidth = 0;              // measured
    int nTop = 0;
    COLORREF clrText = RGB(255, 255, 255);
    COLORREF clrBack = static_cast<COLORREF>(-1); // -1: transparent
    HWND hStatic = nullptr;
};

// A dialog of the wrapper classes; it takes the modal lock when it opens and hands it back to
// an owning dialog (or clears it) when it goes, so it may show over another modal window.
class CMsgBoxWnd : public CDialogWnd {
public:
    CMsgBoxWnd(HWND hOwner, const char* pszCaption, UINT uStyle, COLORREF clrBack);
    ~CMsgBoxWnd() override;
    CMsgBoxWnd(const CMsgBoxWnd&) = delete;
    CMsgBoxWnd& operator=(const CMsgBoxWnd&) = delete;

    // 1, or 0 when 32 lines are there already or the line's font cannot be made.
    int AddLine(const char* pszText, const char* pszFace, int nHeight, bool bBold, bool bItalic,
                COLORREF clrText, COLORREF clrBack, int nX, int nGap);
    int AddLine(const char* pszText, COLORREF clrText, COLORREF clrBack, int nX, int nGap);
    // Runs the box modally; the MessageBox end code of the button pressed.
    INT_PTR DoModal();

    int LineCount() const { return m_nLines; }

    bool OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser) override;

private:
    void OnInitDialog();
    INT_PTR OnCtlColorStatic(HDC hdc, HWND hStatic);
    int EndCodeOf(int nButton) const;

    CMsgBoxLine m_aLines[kMsgBoxLines];
    int m_nLines = 0;
    char* m_pszCaption = nullptr;
    UINT m_uStyle;
    COLORREF m_clrBack;
    HFONT m_hFont = nullptr;   // "Verdana" -12, from the GDI cache
    HBRUSH m_hBrush = nullptr; // the background, from the GDI cache
    int m_nExtraGap = 0;
    HWND m_hPrevModal = nullptr;
};

enum { IDD_MSGBOXWND = 7887, IDC_MSGBOX_ICON = 120, IDC_MSGBOX_NO = 101 };

#endif
