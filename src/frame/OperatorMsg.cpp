// The operator message dialog and the frame's handling of operator message 755.
#include "frame/OperatorMsg.h"

#include <string.h>

#include <new>

#include "frame/Frame.h"
#include "frame/ZOrder.h"
#include "portfolio/HedgeRequest.h"
#include "toolkit/GdiCache.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ViewSupport.h"
#include "../../resources/msglog_ids.h"

// ---- the record ----

int OperatorMsgRec::AddLine(const char* pszText) {
    try {
        lines.emplace_back(pszText ? pszText : "");
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return static_cast<int>(lines.size()) - 1;
}

void OperatorMsgRec::Clear() {
    lines.clear();
    lines.shrink_to_fit();
    title.clear();
}

// ---- the dialog ----

COperatorMsgDlg::COperatorMsgDlg(HWND hOwner, OperatorMsgRec* pMsg) : m_hOwner(hOwner), m_pMsg(pMsg) {
    LOGFONTA lf;
    memset(&lf, 0, sizeof lf);
    HDC hDC = GetDC(hOwner);
    lf.lfHeight = GetDeviceCaps(hDC, LOGPIXELSY) / 6;
    ReleaseDC(hOwner, hDC);
    lf.lfWeight = FW_NORMAL;
    lf.lfItalic = 0;
    lstrcpynA(lf.lfFaceName, m_szFace, sizeof lf.lfFaceName);
    memset(&m_lf, 0, sizeof m_lf);
    SetFont(&lf);
    if (pMsg && pMsg->kind == OperatorMsgRec::KIND_URGENT) {
        m_crText = RGB(255, 255, 255);
        m_crBack = RGB(255, 0, 0);
    } else {
        m_crText = GetSysColor(COLOR_BTNTEXT);
        m_crBack = GetSysColor(COLOR_BTNFACE);
    }
}

COperatorMsgDlg::~COperatorMsgDlg() {
    if (m_hBrush) ReleaseGdiObject(m_hBrush);
    if (m_hSpare) ReleaseGdiObject(m_hSpare);
    if (m_hFont) ReleaseGdiObject(m_hFont);
}

int COperatorMsgDlg::SetFont(const LOGFONTA* pFont) {
    static_assert(sizeof(LOGFONTA) == 60, "LOGFONTA is 15 words");
    if (pFont && memcmp(pFont, &m_lf, sizeof m_lf) != 0) {
        memset(&m_lf, 0, sizeof m_lf);
        m_lf.lfHeight = pFont->lfHeight;
        m_lf.lfWeight = pFont->lfWeight;
        m_lf.lfItalic = pFont->lfItalic;
        memcpy(m_lf.lfFaceName, pFont->lfFaceName, sizeof m_lf.lfFaceName);
        m_lf.lfFaceName[sizeof m_lf.lfFaceName - 1] = 0;
    }
    if (m_hFont) ReleaseGdiObject(m_hFont);
    m_hFont = GetCachedFont(&m_lf);
    return 0;
}

INT_PTR COperatorMsgDlg::DoModal() {
    if (IsModalWindowUp()) return -1;
    INT_PTR r = DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_OPERATOR_MSG), m_hOwner,
                                OperatorMsgDlgProc, reinterpret_cast<LPARAM>(this));
    SetModalWindow(nullptr);
    return r <= 0 ? -1 : r;
}

std::string COperatorMsgDlg::JoinedText(const OperatorMsgRec& msg) {
    if (msg.lines.empty()) return "Operator Message Text is Empty.";
    std::string s;
    for (size_t i = 0; i < msg.lines.size(); ++i) {
        if (i) s += "\r\n";
        s += msg.lines[i];
    }
    return s;
}

int COperatorMsgDlg::FillText() {
    SetWindowTextA(m_hWnd, m_pMsg ? m_pMsg->title.c_str() : "");
    std::string s = m_pMsg ? JoinedText(*m_pMsg) : JoinedText(OperatorMsgRec());
    HWND hText = GetDlgItem(m_hWnd, IDC_OPMSG_TEXT);
    if (m_hFont) SendMessageA(hText, WM_SETFONT, reinterpret_cast<WPARAM>(m_hFont), FALSE);
    SetWindowTextA(hText, s.c_str());
    ShowByKind();
    return 1;
}

void COperatorMsgDlg::ShowByKind() {
    int nKind = m_pMsg ? m_pMsg->kind : 0;
    if (nKind < 0 || nKind > 2) return;
    bool bQuestion = nKind == OperatorMsgRec::KIND_QUESTION;
    ShowWindow(GetDlgItem(m_hWnd, IDC_OPMSG_NO), bQuestion ? SW_SHOW : SW_HIDE);
    ShowWindow(GetDlgItem(m_hWnd, IDC_OPMSG_YES), bQuestion ? SW_SHOW : SW_HIDE);
    ShowWindow(GetDlgItem(m_hWnd, IDC_OPMSG_OK), bQuestion ? SW_HIDE : SW_SHOW);
    ShowWindow(GetDlgItem(m_hWnd, IDC_OPMSG_NOMORE), SW_HIDE);
}

HBRUSH COperatorMsgDlg::OnCtlColor(HDC hDC) {
    ::SetTextColor(hDC, m_crText);
    SetBkColor(hDC, m_crBack);
    if (!m_hBrush) m_hBrush = GetCachedSolidBrush(m_crBack);
    return m_hBrush;
}

INT_PTR CALLBACK OperatorMsgDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    auto* d = reinterpret_cast<COperatorMsgDlg*>(GetWindowLongPtrA(hDlg, DWLP_USER));
    switch (uMsg) {
    case WM_INITDIALOG:
        d = reinterpret_cast<COperatorMsgDlg*>(lParam);
        SetWindowLongPtrA(hDlg, DWLP_USER, lParam);
        d->SetWindow(hDlg);
        SetModalWindow(hDlg);
        if (g_Settings.bFreeWindows) SetWindowPos(hDlg, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        return d->FillText();
    case WM_ACTIVATE:
        if (wParam == 0) SetWindowPos(hDlg, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) >= IDC_OPMSG_NO && LOWORD(wParam) <= IDC_OPMSG_YES) {
            EndDialog(hDlg, LOWORD(wParam));
            return 1;
        }
        return 0;
    case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN: case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC:
        if (!d) return 0;
        return reinterpret_cast<INT_PTR>(d->OnCtlColor(reinterpret_cast<HDC>(wParam)));
    default: return 0;
    }
}

// ---- message 755 ----

void ReadOperatorMessage(const unsigned char* pBody, OperatorMsgRec* pMsg) {
    pMsg->Clear();
    for (int i = 0; i < OPMSG_LINE_COUNT; ++i) {
        // A line need not hold its zero: the 81st byte is never read as text.
        const char* p = reinterpret_cast<const char*>(pBody + OPMSG_LINES_AT + i * OPMSG_LINE_BYTES);
        size_t n = strnlen(p, OPMSG_LINE_BYTES - 1);
        if (n) pMsg->AddLine(std::string(p, n).c_str());
    }
    unsigned char bFlags = pBody[OPMSG_FLAGS_AT];
    pMsg->kind = (bFlags & OPMSG_FLAG_URGENT) ? OperatorMsgRec::KIND_URGENT
                 : (bFlags & OPMSG_FLAG_QUESTION) ? OperatorMsgRec::KIND_QUESTION
                                                  : OperatorMsgRec::KIND_INFO;
}

void ShowOperatorMessage(const void* pBody) {
    if (!pBody) return;
    unsigned char ab[OPMSG_BODY_BYTES];
    memcpy(ab, pBody, sizeof ab);
    OperatorMsgRec msg;
    ReadOperatorMessage(ab, &msg);
    int n = ZOrderCount();
    const tdZOrderRec* top = n > 0 ? ZOrderEntry(n - 1) : nullptr;
    HWND hTop = top ? top->hWnd : nullptr;
    {
        COperatorMsgDlg dlg(g_hFrameWnd, &msg);
        bool bWasUp = g_bModalBoxUp;
        g_bModalBoxUp = true;
        dlg.DoModal();
        g_bModalBoxUp = bWasUp;
        if (ab[OPMSG_FLAGS_AT] & OPMSG_FLAG_HEDGE) {
            int32_t nValue;
            memcpy(&nValue, ab + OPMSG_HEDGE_VALUE_AT, sizeof nValue);
            char szText[OPMSG_HEDGE_VALUE_AT - OPMSG_HEDGE_TEXT_AT + 1];
            size_t nLen = strnlen(reinterpret_cast<const char*>(ab + OPMSG_HEDGE_TEXT_AT), sizeof szText - 1);
            memcpy(szText, ab + OPMSG_HEDGE_TEXT_AT, nLen);
            szText[nLen] = 0;
            OnHedgeOperatorRequest(nValue, szText);
            if (hTop && IsWindow(hTop)) {
                ActivateWindow(hTop);
                SetFocus(hTop);
            }
        }
    }
    msg.Clear();
}
