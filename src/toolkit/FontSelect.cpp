// The font dialog.
#include "toolkit/FontSelect.h"

#include <string.h>

#include "toolkit/GdiCache.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"
#include "vovo.h"
#include "../../resources/fontselect_ids.h"

namespace {

struct FontStyleEntry {
    const char* pszText;
    int nNumber;
    LONG nWeight;
    BYTE bItalic;
};
const FontStyleEntry FontStyleList[] = {
    {"Normal", kFontStyleNormal, 400, 0},
    {"Normal & Italic", kFontStyleItalic, 400, 1},
    {"Bold", kFontStyleBold, 700, 0},
    {"Bold & Italic", kFontStyleBoldItalic, 700, 1},
};

const FontStyleEntry& StyleEntry(int nNumber) {
    for (const FontStyleEntry& e : FontStyleList) {
        if (e.nNumber == nNumber) return e;
    }
    return FontStyleList[0]; // any other number counts as "Normal"
}

// The chooser handles no special key.
BOOL CALLBACK NoSpecialKey(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

HINSTANCE ViewModule() { return g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr); }

} // namespace

int FontStyleOf(const LOGFONTA& lf) {
    bool bBold = lf.lfWeight == 700;
    if (bBold) return lf.lfItalic ? kFontStyleBoldItalic : kFontStyleBold;
    return lf.lfItalic ? kFontStyleItalic : kFontStyleNormal;
}

CFontSelectDlg::CFontSelectDlg(HWND hOwner, const char* pszCaption, const LOGFONTA* pFont)
    : m_hOwner(hOwner), m_strCaption(pszCaption ? pszCaption : "") {
    if (pFont) memcpy(&m_Font, pFont, sizeof m_Font);
    CreateUiFont();
}

CFontSelectDlg::~CFontSelectDlg() {
    if (m_hUiFont) ReleaseGdiObject(m_hUiFont);
    m_hUiFont = nullptr;
}

const char* CFontSelectDlg::GetCaption() const { return m_strCaption.c_str(); }
HWND CFontSelectDlg::GetOwner() const { return m_hOwner; }
void CFontSelectDlg::SetCaption(const char* pszCaption) { m_strCaption = pszCaption ? pszCaption : ""; }
LOGFONTA* CFontSelectDlg::GetLogFont() { return &m_Font; }

HFONT CFontSelectDlg::CreateUiFont() {
    HDC hdc = GetDC(m_hOwner);
    int nDpi = hdc ? GetDeviceCaps(hdc, LOGPIXELSY) : 96;
    if (hdc) ReleaseDC(m_hOwner, hdc);
    LOGFONTA lf = {};
    lf.lfHeight = 12 * nDpi / 72;
    lf.lfWeight = 400;
    lstrcpynA(lf.lfFaceName, "Tahoma", sizeof lf.lfFaceName);
    if (m_hUiFont) ReleaseGdiObject(m_hUiFont);
    m_hUiFont = GetCachedFont(&lf);
    return m_hUiFont;
}

HFONT CFontSelectDlg::GetUiFont() { return m_hUiFont ? m_hUiFont : CreateUiFont(); }

int CFontSelectDlg::DoModal() {
    KdView hView = OpenModalView(ViewModule(), IDD_FONT_SELECT, m_hOwner,
                                 reinterpret_cast<WNDPROC>(FontSelectDlgProc), nullptr);
    if (!hView) return 0;
    HVIEW v = static_cast<HVIEW>(hView);
    vwSetViewPosition(v, 0, 0, m_rcView.right - m_rcView.left, m_rcView.bottom - m_rcView.top, VWP_CENTER);
    vwSetViewLongDataHandle(v, reinterpret_cast<HANDLE>(this));
    m_nEndCode = 0;
    if (RunViewModal(hView, 0) == -1) {
        if (g_Host.pfnShowResourceError) g_Host.pfnShowResourceError(nullptr, IDS_CANNOT_DISPLAY_VIEW, IDS_SYSTEM_ERROR);
        return 0;
    }
    return m_nEndCode;
}

void CFontSelectDlg::OnInitDialog(HWND hDlg) {
    SetWindowLongPtrA(hDlg, DWLP_USER, reinterpret_cast<LONG_PTR>(this));
    SetWindowTextA(hDlg, GetCaption());
    vwSetSpecialKey(vwGetView(hDlg), NoSpecialKey);
    HFONT hFont = GetUiFont();

    m_hFontControl = GetDlgItem(hDlg, IDC_FONT_CONTROL);
    SendMessageA(m_hFontControl, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), TRUE);
    SendMessageA(m_hFontControl, FSM_SETFACE, 0, reinterpret_cast<LPARAM>(m_Font.lfFaceName));
    SendMessageA(m_hFontControl, FSM_SETSIZE, static_cast<WPARAM>(m_Font.lfHeight), 0);

    m_hStyleList = GetDlgItem(hDlg, IDC_FONT_STYLE);
    SendMessageA(m_hStyleList, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), TRUE);
    int nStyle = FontStyleOf(m_Font);
    if (IsWindow(m_hStyleList) && SendMessageA(m_hStyleList, CB_GETCOUNT, 0, 0) == 0) {
        for (const FontStyleEntry& e : FontStyleList) {
            LRESULT i = SendMessageA(m_hStyleList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.pszText));
            SendMessageA(m_hStyleList, CB_SETITEMDATA, i, e.nNumber);
            if (e.nNumber == nStyle) SendMessageA(m_hStyleList, CB_SETCURSEL, i, 0);
        }
    }
    SendMessageA(GetDlgItem(hDlg, IDOK), WM_SETFONT, reinterpret_cast<WPARAM>(hFont), TRUE);
    SendMessageA(GetDlgItem(hDlg, IDCANCEL), WM_SETFONT, reinterpret_cast<WPARAM>(hFont), TRUE);
}

// The chooser's state into the font: face, size, and weight and italic from the style list.
void CFontSelectDlg::ReadChoice() {
    char szFace[32] = "";
    SendMessageA(m_hFontControl, FSM_GETFACE, sizeof szFace, reinterpret_cast<LPARAM>(szFace));
    szFace[sizeof szFace - 1] = 0;
    lstrcpynA(m_Font.lfFaceName, szFace, sizeof m_Font.lfFaceName);
    m_Font.lfHeight = fsGetFontSize(m_hFontControl);
    if (IsWindow(m_hStyleList) && IsWindowVisible(m_hStyleList)) {
        LRESULT nSel = SendMessageA(m_hStyleList, CB_GETCURSEL, 0, 0);
        if (nSel != CB_ERR) {
            int nNumber = LOWORD(SendMessageA(m_hStyleList, CB_GETITEMDATA, nSel, 0));
            const FontStyleEntry& e = StyleEntry(nNumber);
            m_Font.lfWeight = e.nWeight;
            m_Font.lfItalic = e.bItalic;
        }
    }
}

LRESULT CALLBACK CFontSelectDlg::FontSelectDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_INITDIALOG) {
        auto* p = reinterpret_cast<CFontSelectDlg*>(vwGetViewLongDataHandle(vwGetView(hDlg)));
        if (p) {
            p->OnInitDialog(hDlg);
            return TRUE;
        }
        return DefViewProc(hDlg, uMsg, wParam, lParam);
    }
    auto* p = reinterpret_cast<CFontSelectDlg*>(GetWindowLongPtrA(hDlg, DWLP_USER));
    switch (uMsg) {
    case WM_COMMAND: {
        WORD wId = LOWORD(wParam), wCode = HIWORD(wParam);
        if (wId == IDOK) {
            SendMessageA(hDlg, WM_CLOSE, 0, 1);
            return 0;
        }
        if (wId == IDCANCEL) {
            SendMessageA(hDlg, WM_CLOSE, 0, 2);
            return 0;
        }
        if (p && ((wId == IDC_FONT_STYLE && wCode == CBN_SELCHANGE) || wId == IDC_FONT_CONTROL)) {
            p->ReadChoice();
            SendMessageA(p->GetOwner(), UM_FONTCHOSEN, 0, reinterpret_cast<LPARAM>(p->GetLogFont()));
        }
        break;
    }
    case WM_CLOSE:
        if (p) p->m_nEndCode = lParam == 2 ? 0 : static_cast<int>(lParam);
        break;
    default: break;
    }
    return DefViewProc(hDlg, uMsg, wParam, lParam);
}
