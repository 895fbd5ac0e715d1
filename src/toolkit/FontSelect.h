// The font dialog: a small modal chooser of a window's display font, a face-and-size control
// beside a list of four styles. Every change goes to the owner at once (UM_FONTCHOSEN), so the
// owner repaints in the new font while the chooser is open; OK keeps it, and after any other
// end the caller puts its saved font back.
//
// Use: copy the current LOGFONT, build a CFontSelectDlg on the copy, DoModal, restore the saved
// font when it answers 0, delete the object.
// Dependency rule: includes <windows.h> and the C++ library only.
#ifndef KD_TOOLKIT_FONTSELECT_H
#define KD_TOOLKIT_FONTSELECT_H

#include <windows.h>

#include <string>

// To the owner after every change, before the chooser closes: wParam 0, lParam the edited
// LOGFONTA. The owner copies it, sets the font on its windows and repaints.
const UINT UM_FONTCHOSEN = WM_USER + 100; // 1124
static_assert(UM_FONTCHOSEN == 1124, "UM_FONTCHOSEN");

// The style list's entries and their numbers (item data).
enum { kFontStyleNormal = 1, kFontStyleItalic = 2, kFontStyleBold = 3, kFontStyleBoldItalic = 4 };

class CFontSelectDlg {
public:
    CFontSelectDlg(HWND hOwner, const char* pszCaption, const LOGFONTA* pFont);
    virtual ~CFontSelectDlg();
    CFontSelectDlg(const CFontSelectDlg&) = delete;
    CFontSelectDlg& operator=(const CFontSelectDlg&) = delete;

    // 1 after OK; 0 after Cancel, the close box, or a view that could not be opened or shown.
    virtual int DoModal();
    virtual const char* GetCaption() const;
    virtual HWND GetOwner() const;
    virtual void SetCaption(const char* pszCaption);
    // The chooser's own control font: 12 points of the owner's screen in "Tahoma".
    virtual HFONT CreateUiFont();
    virtual HFONT GetUiFont();
    virtual LOGFONTA* GetLogFont();

    // The view procedure (the object is the view's long data handle).
    static LRESULT CALLBACK FontSelectDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);

private:
    void OnInitDialog(HWND hDlg);
    void ReadChoice();

    RECT m_rcView = {0, 0, 450, 200};
    int m_nEndCode = 0;
    HFONT m_hUiFont = nullptr;
    HWND m_hStyleList = nullptr;
    HWND m_hFontControl = nullptr;
    HWND m_hOwner = nullptr;
    LOGFONTA m_Font = {};
    std::string m_strCaption;
};

// The style that a weight and italic byte start on: bold only for a weight of exactly 700.
int FontStyleOf(const LOGFONTA& lf);

#endif
