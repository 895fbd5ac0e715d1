/*
 * Builds a modal message box at run time: the caller constructs it, adds coloured lines and runs
 * DoModal, which answers the end code of the button pressed. Lines must be added before DoModal,
 * because WM_INITDIALOG creates, measures and places one static control per stored line and sizes
 * the window around them. The low four style bits pick a button set, which gives the layout its
 * labels and lets WM_COMMAND turn a control id into an end code. Fonts and the brush come from the
 * GDI cache and go back in the destructor; the caption and line texts are heap copies the box
 * owns.
 */
#include "toolkit/MsgBoxWnd.h"

#include <stdlib.h>
#include <string.h>

#include <initializer_list>

#include "toolkit/GdiCache.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"

namespace {

// Null is copied as an empty string. The caller frees the result, which is null when memory runs
// out.
char* CopyText(const char* psz) {
    size_t n = strlen(psz ? psz : "") + 1;
    char* p = static_cast<char*>(malloc(n));
    if (p) memcpy(p, psz ? psz : "", n);
    return p;
}

HFONT CachedFont(const char* pszFace, int nHeight, int nWeight, bool bItalic) {
    LOGFONTA lf;
    memset(&lf, 0, sizeof lf);
    // A negative height, such as the -12 used here, asks GDI for a character height rather than a
    // cell height.
    lf.lfHeight = nHeight;
    lf.lfWeight = nWeight;
    lf.lfItalic = bItalic ? 1 : 0;
    lstrcpynA(lf.lfFaceName, pszFace, LF_FACESIZE);
    return GetCachedFont(&lf);
}

// Buttons by the style's low four bits: ids left to right, labels, end codes.
struct ButtonSet {
    int n;
    int aId[3];
    const char* apszLabel[3];
    int aCode[3];
};
// The style bits index the table, so its order must follow the MB_ constants. MB_YESNO is 4 and
// finds the fifth set, where control IDOK reads "Yes" and ends the box with IDYES. Values 7 to 15
// get the single OK button.
const ButtonSet& ButtonsFor(UINT uStyle) {
    static const ButtonSet kSets[] = {
        {1, {IDOK}, {"OK"}, {IDOK}},
        {2, {IDOK, IDCANCEL}, {"OK", "Cancel"}, {IDOK, IDCANCEL}},
        {3, {IDOK, IDC_MSGBOX_NO, IDCANCEL}, {"Abort", "Retry", "Ignore"}, {IDABORT, IDRETRY, IDIGNORE}},
        {3, {IDOK, IDC_MSGBOX_NO, IDCANCEL}, {"Yes", "No", "Cancel"}, {IDYES, IDNO, IDCANCEL}},
        {2, {IDOK, IDCANCEL}, {"Yes", "No"}, {IDYES, IDNO}},
        {2, {IDOK, IDCANCEL}, {"Retry", "Cancel"}, {IDRETRY, IDCANCEL}},
        {3, {IDOK, IDC_MSGBOX_NO, IDCANCEL}, {"Try Again", "Continue", "Cancel"}, {10, 11, IDCANCEL}},
    };
    UINT n = uStyle & 15;
    return kSets[n <= 6 ? n : 0];
}

} // namespace

CMsgBoxWnd::CMsgBoxWnd(HWND hOwner, const char* pszCaption, UINT uStyle, COLORREF clrBack)
    : CDialogWnd(IDD_MSGBOXWND, hOwner), m_pszCaption(CopyText(pszCaption)), m_uStyle(uStyle), m_clrBack(clrBack) {
    m_hFont = CachedFont("Verdana", -12, 400, false);
}

// The brush is made in OnInitDialog, so a box that was never run has none to give back.
CMsgBoxWnd::~CMsgBoxWnd() {
    if (m_hFont) ReleaseGdiObject(m_hFont);
    if (m_hBrush) ReleaseGdiObject(m_hBrush);
    for (int i = 0; i < m_nLines; ++i) {
        if (m_aLines[i].hFont) ReleaseGdiObject(m_aLines[i].hFont);
        free(m_aLines[i].pszText);
    }
    free(m_pszCaption);
}

int CMsgBoxWnd::AddLine(const char* pszText, const char* pszFace, int nHeight, bool bBold, bool bItalic,
                        COLORREF clrText, COLORREF clrBack, int nX, int nGap) {
    if (m_nLines >= kMsgBoxLines) return 0;
    // The font is fetched before a slot is taken, so a failure leaves the line count and the array
    // as they were.
    HFONT hFont = CachedFont(pszFace ? pszFace : "Tahoma", nHeight, bBold ? 700 : 400, bItalic);
    if (!hFont) return 0;
    CMsgBoxLine& l = m_aLines[m_nLines++];
    l.pszText = CopyText(pszText);
    l.hFont = hFont;
    l.nX = nX;
    l.nGap = nGap;
    // A text colour of -1 means white. A background of -1 is stored as it is and read again in
    // OnCtlColorStatic.
    l.clrText = clrText == static_cast<COLORREF>(-1) ? RGB(255, 255, 255) : clrText;
    l.clrBack = clrBack;
    return 1;
}

int CMsgBoxWnd::AddLine(const char* pszText, COLORREF clrText, COLORREF clrBack, int nX, int nGap) {
    return AddLine(pszText, "Tahoma", -12, true, false, clrText, clrBack, nX, nGap);
}

INT_PTR CMsgBoxWnd::DoModal() {
    m_hPrevModal = GetModalWindow();
    return RunModal(m_hOwner, 0, 0, true);
}

// Answers 0 when the style's set lacks the control, which OnMessage uses for Esc (it arrives as
// IDCANCEL): under MB_YESNO it gives IDNO, under MB_OK it gives 0 and the box stays open.
int CMsgBoxWnd::EndCodeOf(int nButton) const {
    const ButtonSet& b = ButtonsFor(m_uStyle);
    for (int i = 0; i < b.n; ++i) {
        if (b.aId[i] == nButton) return b.aCode[i];
    }
    return 0;
}

// Lays the box out in dependent steps: the lines give the width and height, the width then places
// centred lines and the button row, and the final window size is needed to centre over the owner.
void CMsgBoxWnd::OnInitDialog() {
    SetModalWindow(m_hWnd);
    bool bIcon = (m_uStyle & 0xF0) != 0;
    int nMargin = bIcon ? 46 : 6, nTop = 6, nBoxWidth = 300;
    HDC hdc = GetDC(m_hWnd);
    for (int i = 0; i < m_nLines; ++i) {
        CMsgBoxLine& l = m_aLines[i];
        l.hStatic = CreateWindowExA(0, "static", l.pszText, WS_CHILD | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0, m_hWnd,
                                    nullptr, GetModuleHandleA(nullptr), nullptr);
        SendMessageA(l.hStatic, WM_SETFONT, reinterpret_cast<WPARAM>(l.hFont), FALSE);
        HGDIOBJ hOld = SelectObject(hdc, l.hFont);
        RECT rc = {0, 0, 0, 0};
        DrawTextA(hdc, l.pszText, -1, &rc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(hdc, hOld);
        l.nWidth = rc.right;
        int x = nMargin + (l.nX == kLineCentred ? 0 : l.nX);
        l.nTop = nTop + l.nGap;
        SetWindowPos(l.hStatic, nullptr, x, l.nTop, rc.right, rc.bottom, SWP_NOZORDER | SWP_SHOWWINDOW);
        nTop = l.nTop + rc.bottom + m_nExtraGap + 4;
        if (x + rc.right + 20 > nBoxWidth) nBoxWidth = x + rc.right + 20;
    }
    ReleaseDC(m_hWnd, hdc);
    // Centred lines need a second pass, since any later line may still have widened the box.
    for (int i = 0; i < m_nLines; ++i) {
        CMsgBoxLine& l = m_aLines[i];
        if (l.nX == kLineCentred) {
            SetWindowPos(l.hStatic, nullptr, (nBoxWidth - l.nWidth) / 2, l.nTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        }
    }
    m_hBrush = GetCachedSolidBrush(m_clrBack);
    SetWindowTextA(m_hWnd, m_pszCaption);
    SetWindowPos(m_hWnd, (m_uStyle & MB_TOPMOST) ? HWND_TOPMOST : HWND_TOP, 0, 0, nBoxWidth, nTop + 76, SWP_NOMOVE);
    const ButtonSet& b = ButtonsFor(m_uStyle);
    // All three template buttons are hidden first; the loop further down shows just those of the
    // chosen set.
    for (int id : {static_cast<int>(IDOK), static_cast<int>(IDC_MSGBOX_NO), static_cast<int>(IDCANCEL)}) {
        ShowWindow(GetDlgItem(m_hWnd, id), SW_HIDE);
        SendDlgItemMessageA(m_hWnd, id, WM_SETFONT, reinterpret_cast<WPARAM>(m_hFont), FALSE);
    }
    RECT rcB;
    GetClientRect(GetDlgItem(m_hWnd, IDOK), &rcB);
    int w = rcB.right;
    // The row is n buttons wide with 16 pixels between them. Two buttons of 80 take 176, so in a
    // box of 300 the first starts at 150 - 88 = 62 and the second at 158.
    int x = nBoxWidth / 2 - ((w + 16) * b.n - 16) / 2;
    for (int i = 0; i < b.n; ++i) {
        HWND h = GetDlgItem(m_hWnd, b.aId[i]);
        SetWindowTextA(h, b.apszLabel[i]);
        SetWindowPos(h, nullptr, x, nTop + 16, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
        x += w + 16;
    }
    if (bIcon) {
        // Bits 4 to 7 hold the icon: MB_ICONQUESTION (0x20) gives 2. Values other than 2, 3 and 4
        // show the hand.
        UINT uIcon = (m_uStyle >> 4) & 15;
        LPCSTR pszIcon = uIcon == 2 ? IDI_QUESTION : uIcon == 3 ? IDI_EXCLAMATION : uIcon == 4 ? IDI_ASTERISK : IDI_HAND;
        SendDlgItemMessageA(m_hWnd, IDC_MSGBOX_ICON, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconA(nullptr, pszIcon)), 0);
    } else {
        ShowWindow(GetDlgItem(m_hWnd, IDC_MSGBOX_ICON), SW_HIDE);
    }
    // Centred over the owner.
    if (m_hOwner) {
        RECT ro, rw;
        GetWindowRect(m_hOwner, &ro);
        GetWindowRect(m_hWnd, &rw);
        SetWindowPos(m_hWnd, nullptr, (ro.left + ro.right - (rw.right - rw.left)) / 2,
                     (ro.top + ro.bottom - (rw.bottom - rw.top)) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    // IDOK is part of every button set, so the focus never lands on a hidden button.
    SetFocus(GetDlgItem(m_hWnd, IDOK));
}

// A static that belongs to no line, such as the icon, keeps the default text colours and just gets
// the background brush.
INT_PTR CMsgBoxWnd::OnCtlColorStatic(HDC hdc, HWND hStatic) {
    for (int i = 0; i < m_nLines; ++i) {
        if (m_aLines[i].hStatic != hStatic) continue;
        SetTextColor(hdc, m_aLines[i].clrText);
        if (m_aLines[i].clrBack == static_cast<COLORREF>(-1)) SetBkMode(hdc, TRANSPARENT);
        else SetBkColor(hdc, m_aLines[i].clrBack);
        break;
    }
    return reinterpret_cast<INT_PTR>(m_hBrush);
}

bool CMsgBoxWnd::OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM) {
    switch (uMsg) {
    case WM_INITDIALOG:
        OnInitDialog();
        *pResult = FALSE; // the focus is set
        return true;
    case WM_COMMAND: {
        int id = LOWORD(wParam);
        if (id == IDOK || id == IDCANCEL || id == IDC_MSGBOX_NO) {
            int nCode = EndCodeOf(id);
            // Without a Cancel button Esc does nothing.
            if (!(id == IDCANCEL && !nCode)) EndDialog(hWnd, nCode);
            *pResult = TRUE;
            return true;
        }
        return false;
    }
    case WM_CTLCOLORSTATIC:
        *pResult = OnCtlColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        return true;
    case WM_CTLCOLORDLG:
        *pResult = reinterpret_cast<LRESULT>(m_hBrush);
        return true;
    case WM_DESTROY: {
        // The lock goes back to the owning dialog, or is cleared.
        bool bDialogOwner = m_hOwner && (GetWindowLongA(m_hOwner, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
        SetModalWindow(bDialogOwner ? m_hOwner : nullptr);
        return false;
    }
    default: return false;
    }
}
