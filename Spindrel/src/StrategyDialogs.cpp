// The strategy tabs' dialogs.
#include "StrategyDialogs.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <initializer_list>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ViewSupport.h"

bool g_bShowManagerOnSymbolChange = true;

namespace {
const COLORREF kBack = RGB(239, 238, 238);

void SetText(HWND h, int nId, const char* psz) { SetDlgItemTextA(h, nId, psz ? psz : ""); }

std::string ItemText(HWND h)
{
    char sz[256];
    GetWindowTextA(h, sz, sizeof sz);
    return sz;
}
} // namespace

// ---- the common part ----

CStrategyDialogBase::CStrategyDialogBase(int nTemplateId, HWND hOwner) : CDialogWnd(nTemplateId, hOwner) {}

CStrategyDialogBase::~CStrategyDialogBase()
{
    if (m_hFont) DeleteObject(m_hFont);
    if (m_hBrush) DeleteObject(m_hBrush);
}

HWND CStrategyDialogBase::Control(HWND hParent, const char* pszClass, const char* pszText, DWORD dwStyle, int nId,
                                  int x, int y, int w, int h, HFONT hFont)
{
    if (!m_hFont)
        m_hFont = CreateFontA(-15, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    HWND c = CreateWindowExA(0, pszClass, pszText, WS_CHILD | WS_VISIBLE | dwStyle, x, y, w, h, hParent,
                             (HMENU)(INT_PTR)nId, (HINSTANCE)GetWindowLongPtrA(hParent, GWLP_HINSTANCE), nullptr);
    if (c) SendMessageA(c, WM_SETFONT, (WPARAM)(hFont ? hFont : m_hFont), FALSE);
    return c;
}

bool CStrategyDialogBase::OnCommon(HWND, UINT uMsg, WPARAM wParam, LPARAM, LRESULT* pResult)
{
    switch (uMsg) {
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        if (!m_hBrush) m_hBrush = CreateSolidBrush(kBack);
        if (uMsg != WM_CTLCOLORDLG) SetBkColor((HDC)wParam, kBack);
        *pResult = (LRESULT)m_hBrush;
        return true;
    default: return false;
    }
}

// ---- the Yes-to-All question ----

namespace {
// The window sized so that its client area is w x h (the frame measured, not assumed).
void SetClientSize(HWND hWnd, int w, int h)
{
    RECT rw, rc;
    GetWindowRect(hWnd, &rw);
    GetClientRect(hWnd, &rc);
    SetWindowPos(hWnd, nullptr, 0, 0, (rw.right - rw.left) - rc.right + w, (rw.bottom - rw.top) - rc.bottom + h,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
} // namespace

void CYesToAllDlg::SetTexts(const char* pszCaption, const char* pszLine1, const char* pszLine2, bool bWithYesToAll)
{
    m_Caption = pszCaption ? pszCaption : "";
    m_Line1 = pszLine1 ? pszLine1 : "";
    m_Line2 = pszLine2 ? pszLine2 : "";
    m_bWithYesToAll = bWithYesToAll;
}

bool CYesToAllDlg::OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM)
{
    if (OnCommon(hWnd, uMsg, wParam, lParam, pResult)) return true;
    switch (uMsg) {
    case WM_INITDIALOG: {
        Control(hWnd, "BUTTON", "Yes", BS_PUSHBUTTON | WS_TABSTOP | BS_DEFPUSHBUTTON, IDYES, 18, 60, 75, 25);
        Control(hWnd, "BUTTON", "No", BS_PUSHBUTTON | WS_TABSTOP, IDNO, 118, 60, 75, 25);
        Control(hWnd, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 218, 60, 75, 25);
        Control(hWnd, "STATIC", m_Line1.c_str(), SS_LEFT | SS_NOPREFIX, IDC_YTA_LINE1, 18, 4, 280, 20);
        Control(hWnd, "STATIC", m_Line2.c_str(), SS_LEFT | SS_NOPREFIX, IDC_YTA_LINE2, 18, 28, 280, 20);
        HWND hCheck = Control(hWnd, "BUTTON", "Yes to All", BS_AUTOCHECKBOX | WS_TABSTOP, IDC_YTA_CHECK, 18, 90, 110, 16);
        SetWindowTextA(hWnd, m_Caption.c_str());
        // The client area: the buttons and, when offered, the check box beneath them.
        int nClientW = 218 + 75 + 18, nClientH = m_bWithYesToAll ? 90 + 16 + 12 : 60 + 25 + 12;
        if (!m_bWithYesToAll) ShowWindow(hCheck, SW_HIDE);
        // The wider line decides the width: the dialog and both lines grow by the excess, the
        // buttons move right by half of it.
        HDC hdc = GetDC(hWnd);
        HGDIOBJ hOld = SelectObject(hdc, m_hFont);
        int nWidest = 0;
        for (const std::string* s : {&m_Line1, &m_Line2}) {
            SIZE sz = {0, 0};
            GetTextExtentPoint32A(hdc, s->c_str(), (int)s->size(), &sz);
            if (sz.cx > nWidest) nWidest = sz.cx;
        }
        SelectObject(hdc, hOld);
        ReleaseDC(hWnd, hdc);
        const int nMore = YesToAllWidening(nWidest);
        if (nMore > 0) {
            nClientW += nMore;
            for (int nId : {IDC_YTA_LINE1, IDC_YTA_LINE2})
                SetWindowPos(GetDlgItem(hWnd, nId), nullptr, 0, 0, 280 + nMore, 20, SWP_NOMOVE | SWP_NOZORDER);
            const int aX[] = {18, 118, 218}, aId[] = {IDYES, IDNO, IDCANCEL};
            for (int i = 0; i < 3; ++i)
                SetWindowPos(GetDlgItem(hWnd, aId[i]), nullptr, aX[i] + nMore / 2, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        }
        SetClientSize(hWnd, nClientW, nClientH);
        CenterWindow(Owner(), 0, 0);
        SetFocus(GetDlgItem(hWnd, IDYES));
        *pResult = FALSE;
        return true;
    }
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED && (LOWORD(wParam) == IDYES || LOWORD(wParam) == IDNO)) {
            m_nState = IsDlgButtonChecked(hWnd, IDC_YTA_CHECK) == BST_CHECKED ? 1 : 0;
            EndDialog(hWnd, LOWORD(wParam));
            *pResult = 0;
            return true;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(hWnd, IDCANCEL);
            *pResult = 0;
            return true;
        }
        return false;
    default: return false;
    }
}

int AskYesToAll(void*, HWND hOwner, const char* pszCaption, const char* pszLine1, const char* pszLine2, bool bYesToAll,
                int* pYesToAll)
{
    if (pYesToAll) *pYesToAll = 0;
    LogEvent("Message Box(%s):%s %s", pszCaption ? pszCaption : "", pszLine1 ? pszLine1 : "", pszLine2 ? pszLine2 : "");
    if (g_bStressMode) return 0; // as a message box answers there
    CYesToAllDlg dlg(hOwner);
    dlg.SetTexts(pszCaption, pszLine1, pszLine2, bYesToAll);
    int n = (int)RunStrategyDialog(dlg, hOwner);
    if (pYesToAll && bYesToAll) *pYesToAll = dlg.State();
    return n == IDYES || n == IDNO ? n : IDCANCEL;
}

INT_PTR CStrategyDialogBase::Run(HWND hOwner)
{
    HWND hModal = GetModalWindow();
    if (!hModal || !IsWindow(hModal)) return DoModal(hOwner, 0, 0);
    if (Window() && IsWindow(Window())) return IDCANCEL;
    const INT_PTR n = RunModal(hOwner, 0, 0, true);
    SetModalWindow(hModal);
    return n;
}

INT_PTR RunStrategyDialog(CStrategyDialogBase& dlg, HWND hOwner)
{
    if (g_bStressMode) {
        LogEvent("Dialog(%d): not shown", dlg.TemplateId());
        return IDCANCEL;
    }
    return dlg.Run(hOwner);
}

// ---- Rename Strategy ----

bool CRenameStrategyDlg::OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM)
{
    if (OnCommon(hWnd, uMsg, wParam, lParam, pResult)) return true;
    switch (uMsg) {
    case WM_INITDIALOG: {
        Control(hWnd, "STATIC", "Rename As:", SS_LEFT, 1000, 22, 4, 200, 20);
        Control(hWnd, "STATIC", m_Suffix.c_str(), SS_LEFT | SS_NOPREFIX, IDC_RENAME_SUFFIX, 250, 27, 106, 20);
        Control(hWnd, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, 140, 60, 75, 25);
        Control(hWnd, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 246, 60, 75, 25);
        HWND hCheck = Control(hWnd, "BUTTON", "User Defined", BS_AUTOCHECKBOX | WS_TABSTOP, IDC_RENAME_USER, 24, 62, 106, 16);
        CheckDlgButton(hWnd, IDC_RENAME_USER, m_bUserDefined ? BST_CHECKED : BST_UNCHECKED);
        if (!m_bAuto) ShowWindow(hCheck, SW_HIDE);
        HWND hEdit = GetDlgItem(hWnd, IDC_RENAME_EDIT);
        SetWindowPos(hEdit, nullptr, 22, 27, 220, 21, SWP_NOZORDER);
        SendMessageA(hEdit, EM_LIMITTEXT, 30, 0);
        if (m_bUserDefined || !m_bAuto) {
            SetWindowTextA(hEdit, m_Base.c_str());
        } else {
            SetWindowTextA(hEdit, "Automatic Spread Identification");
            EnableWindow(hEdit, FALSE);
        }
        CenterWindow(Owner(), 0, 0);
        *pResult = TRUE;
        return true;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_RENAME_USER && HIWORD(wParam) == BN_CLICKED) {
            const bool bOn = IsDlgButtonChecked(hWnd, IDC_RENAME_USER) == BST_CHECKED;
            HWND hEdit = GetDlgItem(hWnd, IDC_RENAME_EDIT);
            EnableWindow(hEdit, bOn);
            SetWindowTextA(hEdit, bOn ? m_Base.c_str() : "Automatic Spread Identification");
            *pResult = 0;
            return true;
        }
        if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED) {
            m_bUserDefined = !m_bAuto || IsDlgButtonChecked(hWnd, IDC_RENAME_USER) == BST_CHECKED;
            if (m_bUserDefined) m_Base = ItemText(GetDlgItem(hWnd, IDC_RENAME_EDIT));
            EndDialog(hWnd, IDOK);
            *pResult = 0;
            return true;
        }
        return false;
    default: return false;
    }
}

// ---- Select Symbol ----

void CSelectSymbolDlg::SetSymbolSource(HWND hCombo, const char* pszSymbol)
{
    m_hSource = hCombo;
    m_Chosen = pszSymbol ? pszSymbol : "";
}

bool CSelectSymbolDlg::OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM)
{
    if (OnCommon(hWnd, uMsg, wParam, lParam, pResult)) return true;
    switch (uMsg) {
    case WM_INITDIALOG: {
        HWND hCombo = GetDlgItem(hWnd, IDC_SELECT_SYMBOL_COMBO);
        SetWindowPos(hCombo, nullptr, 48, 36, 148, 120, SWP_NOZORDER);
        const int n = m_hSource ? (int)SendMessageA(m_hSource, CB_GETCOUNT, 0, 0) : 0;
        for (int i = 0; i < n; ++i) {
            char sz[128] = "";
            if (SendMessageA(m_hSource, CB_GETLBTEXTLEN, (WPARAM)i, 0) < (LRESULT)sizeof sz)
                SendMessageA(m_hSource, CB_GETLBTEXT, (WPARAM)i, (LPARAM)sz);
            SendMessageA(hCombo, CB_ADDSTRING, 0, (LPARAM)sz);
        }
        int nAt = (int)SendMessageA(hCombo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)m_Chosen.c_str());
        if (nAt >= 0) SendMessageA(hCombo, CB_SETCURSEL, (WPARAM)nAt, 0);
        else SetWindowTextA(hCombo, m_Chosen.c_str());
        Control(hWnd, "STATIC", "Underlying Symbol:", SS_LEFT, 1000, 48, 12, 148, 22);
        Control(hWnd, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, 77, 70, 75, 25);
        CenterWindow(Owner(), 0, 0);
        *pResult = TRUE;
        return true;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED) {
            HWND hCombo = GetDlgItem(hWnd, IDC_SELECT_SYMBOL_COMBO);
            std::string s;
            int i = (int)SendMessageA(hCombo, CB_GETCURSEL, 0, 0);
            char sz[128] = "";
            if (i >= 0 && SendMessageA(hCombo, CB_GETLBTEXTLEN, (WPARAM)i, 0) < (LRESULT)sizeof sz)
                SendMessageA(hCombo, CB_GETLBTEXT, (WPARAM)i, (LPARAM)sz), s = sz;
            else
                s = ItemText(hCombo);
            // An empty text keeps the symbol that was offered; the dialog ends with OK all the same.
            if (!s.empty()) m_Chosen = s;
            EndDialog(hWnd, IDOK);
            *pResult = 0;
            return true;
        }
        return false;
    default: return false;
    }
}

// ---- the strategy manager ----

void SetupStrategyTable(tdWinTableRec* t)
{
    if (!t) return;
    LOGFONTA lf = {};
    lf.lfHeight = 14;
    snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "Arial");
    WtSet(t, WT_TBL_LOGFONT, 0, reinterpret_cast<INT_PTR>(&lf), 0);
    WtSetColorPair(t, WT_COLOR_HEADERGRAD, 2, RGB(254, 254, 254), RGB(221, 221, 220));
    WtSetColorPair(t, WT_COLOR_FOCUSRECT, 1, RGB(100, 100, 100), 0);
    WtSetColorPair(t, WT_COLOR_GRID, 1, RGB(200, 200, 200), 0);
    WtSetColorPair(t, WT_COLOR_HIGHLIGHT, 2, RGB(50, 150, 50), RGB(210, 210, 210));
    WtSetColorPair(t, WT_COLOR_HEADERTEXT, 1, RGB(84, 84, 84), 0);
    WtSetColorPair(t, WT_COLOR_ALTROWS, 2, RGB(236, 242, 253), RGB(255, 255, 255));
    tdWtColorIndexRec e = {};
    e.text = RGB(0, 0, 255), e.back = RGB(255, 255, 255), e.flags = 1, e.value = 1;
    snprintf(e.name, sizeof e.name, "%s", "Buy");
    WtSetColorIndex(t, 0, &e);
    e.text = RGB(255, 0, 0), e.value = 2;
    snprintf(e.name, sizeof e.name, "%s", "Sell");
    WtSetColorIndex(t, 1, &e);
}

CStrategyManagerWnd::~CStrategyManagerWnd() {}

void CStrategyManagerWnd::SetStrategyDlgText(HWND hTarget, const char* pszName, const char* pszSymbol)
{
    m_hTarget = hTarget;
    m_Name = pszName ? pszName : "";
    m_Symbol = pszSymbol ? pszSymbol : "";
}

void CStrategyManagerWnd::OnInitDialog(HWND hWnd)
{
    HFONT hArial = CreateFontA(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    SetPropA(hWnd, "KdHeadFont", hArial);
    Control(hWnd, "STATIC", "Trade Strategy", SS_LEFT, 1000, 190, 5, 300, 21, hArial);
    Control(hWnd, "STATIC", "Trade Settings / Trade Details", SS_LEFT, 1001, 190, 140, 300, 21, hArial);
    Control(hWnd, "STATIC", "Select existing strategy:", SS_LEFT, 1003, 5, 0, 175, 19);
    SetWindowPos(GetDlgItem(hWnd, IDC_SM_LIST), nullptr, 5, 20, 175, 100, SWP_NOZORDER);
    Control(hWnd, "BUTTON", "Delete", BS_PUSHBUTTON | WS_TABSTOP, IDC_SM_DELETE, 25, 125, 75, 25);
    Control(hWnd, "BUTTON", "Load", BS_PUSHBUTTON | WS_TABSTOP, IDC_SM_LOAD, 105, 125, 75, 25);
    Control(hWnd, "STATIC", "Save strategy as:", SS_LEFT, 1002, 5, 150, 175, 19);
    SetWindowPos(GetDlgItem(hWnd, IDC_SM_NAME), nullptr, 5, 170, 175, 21, SWP_NOZORDER);
    Control(hWnd, "BUTTON", "Save", BS_PUSHBUTTON | WS_TABSTOP, IDC_SM_SAVE, 105, 194, 75, 25);
    Control(hWnd, "BUTTON", "Do not automatically show this on symbol change", BS_AUTOCHECKBOX | WS_TABSTOP,
            IDC_SM_NO_SHOW, 5, 222, 320, 16);
    Control(hWnd, "BUTTON", "Close", BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, 213, 241, 75, 25);
    CheckDlgButton(hWnd, IDC_SM_NO_SHOW, g_bShowManagerOnSymbolChange ? BST_UNCHECKED : BST_CHECKED);
    HINSTANCE hInst = (HINSTANCE)GetWindowLongPtrA(hWnd, GWLP_HINSTANCE);
    HWND hLegs = CreateWindowExA(0, "WinTbl", "SpreadLegWinTbl", WS_CHILD | WS_VISIBLE | WS_BORDER, 190, 27, 300, 107,
                                 hWnd, (HMENU)(INT_PTR)IDC_SM_LEGS, hInst, nullptr);
    HWND hSet = CreateWindowExA(0, "WinTbl", "TradeSettingsWinTbl", WS_CHILD | WS_VISIBLE | WS_BORDER, 190, 162, 300,
                                54, hWnd, (HMENU)(INT_PTR)IDC_SM_SETTINGS, hInst, nullptr);
    m_pLegs = hLegs ? WtFromWindow(hLegs) : nullptr;
    m_pSettings = hSet ? WtFromWindow(hSet) : nullptr;
    if (!m_pLegs || !m_pSettings) return;
    SetupStrategyTable(m_pLegs);
    SetupStrategyTable(m_pSettings);
    for (int i = 0; i < 5; ++i) {
        SPREADLEGWINTBL z = {};
        WtAddRow(m_pLegs, 0, &z, WT_POS_END);
    }
    RECT rc;
    GetWindowRect(hWnd, &rc);
    SetWindowPos(hWnd, nullptr, 0, 0, 500, GetSystemMetrics(SM_CYCAPTION) + 275, SWP_NOMOVE | SWP_NOZORDER);
    m_List.SetQuestion(AskYesToAll, nullptr);
    m_List.AttachList(GetDlgItem(hWnd, IDC_SM_LIST), m_File.empty() ? nullptr : m_File.c_str());
    HWND hList = GetDlgItem(hWnd, IDC_SM_LIST);
    int n = m_Name.empty() ? -1 : (int)SendMessageA(hList, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)m_Name.c_str());
    if (n >= 0) {
        SendMessageA(hList, LB_SETCURSEL, (WPARAM)n, 0);
        ShowSelectedStrategy();
    }
    HWND hEdit = GetDlgItem(hWnd, IDC_SM_NAME);
    SendMessageA(hEdit, EM_LIMITTEXT, 30, 0);
    SetWindowTextA(hEdit, StripNameSuffix(m_Name).c_str());
    EnableWindow(GetDlgItem(hWnd, IDC_SM_DELETE), n >= 0);
    EnableWindow(GetDlgItem(hWnd, IDC_SM_LOAD), n >= 0 && m_bLoadAllowed);
    EnableWindow(GetDlgItem(hWnd, IDC_SM_SAVE), GetWindowTextLengthA(hEdit) > 0);
}

void CStrategyManagerWnd::ShowSelectedStrategy()
{
    HWND hWnd = Window();
    HWND hList = GetDlgItem(hWnd, IDC_SM_LIST);
    const int n = (int)SendMessageA(hList, LB_GETCURSEL, 0, 0);
    StrategyRec* p = n >= 0 ? m_List.EntryStrategy(n) : nullptr;
    if (!p) return;
    SetDlgItemTextA(hWnd, IDC_SM_NAME, StripNameSuffix(m_List.EntryName(n)).c_str());
    if (m_pLegs) {
        WtClearRows(m_pLegs, 0);
        for (int i = 0; i < p->legCount; ++i) {
            const StrategyLeg& l = p->legs[i];
            SPREADLEGWINTBL r = {};
            snprintf(r.szSide, sizeof r.szSide, "%s", l.Side);
            r.iRatio = l.Ratio;
            snprintf(r.szDescription, sizeof r.szDescription, "%s", l.Description);
            r.iAmount = l.Amount;
            r.fLmtMkt = l.LmtMkt;
            int nRow = WtAddRow(m_pLegs, 0, &r, WT_POS_END);
            if (nRow >= 0) WtSet(m_pLegs, WT_ROW_COLOR, nRow, r.szSide[0] == 'B' || r.szSide[0] == 'C' ? 0 : 1, 0);
        }
        InvalidateRect(GetDlgItem(hWnd, IDC_SM_LEGS), nullptr, FALSE);
    }
    if (m_pSettings) {
        WtClearRows(m_pSettings, 0);
        TRADESETTINGSWINTBL s = {};
        snprintf(s.szOrderType, sizeof s.szOrderType, "%s", p->OrderType);
        // A strategy's net price is a credit below 0 and a debit above (as its ticket shows it).
        snprintf(s.szNetPrice, sizeof s.szNetPrice, p->NetPrice < 0 ? "%+0.2f (Credit)" : "%+0.2f (Debit)", p->NetPrice);
        snprintf(s.szExpiration, sizeof s.szExpiration, "%s", p->Expiration);
        snprintf(s.szRoute, sizeof s.szRoute, "%.7s", p->Route);
        snprintf(s.szTradeType, sizeof s.szTradeType, "%s", p->TradeType);
        if (!p->TradeType[0]) {
            snprintf(s.szDelta, sizeof s.szDelta, "%s", "N/A");
        } else {
            snprintf(s.szDelta, sizeof s.szDelta, "%s", p->Delta);
            snprintf(s.szDelta1, sizeof s.szDelta1, "%s", p->Delta1);
        }
        for (int i = 0; i < 6; ++i) snprintf(s.szChamCode[i], sizeof s.szChamCode[i], "%s", p->ChamCode[i]);
        WtAddRow(m_pSettings, 0, &s, WT_POS_END);
        // A chamber code's column shows, under its header's text, only when it has a code.
        for (int i = 0; i < 6; ++i) {
            int nCol = WtFindColumn(m_pSettings, 17640 + i, 0);
            if (nCol < 0) continue;
            WtSet(m_pSettings, p->ChamCode[i][0] ? WT_COL_CLEARFLAGS : WT_COL_SETFLAGS, nCol, WT_CF_HIDDEN, 0);
        }
        InvalidateRect(GetDlgItem(hWnd, IDC_SM_SETTINGS), nullptr, FALSE);
    }
    EnableWindow(GetDlgItem(hWnd, IDC_SM_DELETE), TRUE);
    EnableWindow(GetDlgItem(hWnd, IDC_SM_LOAD), m_bLoadAllowed);
}

void CStrategyManagerWnd::SaveAs()
{
    HWND hWnd = Window();
    char szName[32] = "";
    GetDlgItemTextA(hWnd, IDC_SM_NAME, szName, sizeof szName);
    if (!szName[0]) return;
    StrategyRec* p = static_cast<StrategyRec*>(calloc(1, sizeof(StrategyRec)));
    if (!p) return;
    InitStrategyRec(p);
    if (m_hTarget) LoadFromScreen(p, m_hTarget, -2);
    const int n = m_List.SaveStrategyAs(szName, p, m_Symbol.c_str());
    if (n < 0) return;
    SendDlgItemMessageA(hWnd, IDC_SM_LIST, LB_SETCURSEL, (WPARAM)n, 0);
    ShowSelectedStrategy();
    SetDlgItemTextA(hWnd, IDC_SM_NAME, "");
    EnableWindow(GetDlgItem(hWnd, IDC_SM_SAVE), FALSE);
}

void CStrategyManagerWnd::End(HWND hWnd, int nCode)
{
    // However the manager ends, the list is written (a close box or Escape would otherwise lose
    // the saves and deletions made here without a word).
    m_List.End();
    EndDialog(hWnd, nCode);
}

bool CStrategyManagerWnd::OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM)
{
    if (OnCommon(hWnd, uMsg, wParam, lParam, pResult)) return true;
    switch (uMsg) {
    case WM_INITDIALOG:
        OnInitDialog(hWnd);
        CenterWindow(Owner(), 0, 0);
        *pResult = TRUE;
        return true;
    case UM_EDIT_ENTER: SaveAs(); *pResult = 0; return true;
    case WM_COMMAND: {
        const int nId = LOWORD(wParam), nCode = HIWORD(wParam);
        HWND hList = GetDlgItem(hWnd, IDC_SM_LIST);
        if (nId == IDC_SM_LIST && nCode == LBN_SELCHANGE) ShowSelectedStrategy();
        else if (nId == IDC_SM_NAME && nCode == EN_CHANGE)
            EnableWindow(GetDlgItem(hWnd, IDC_SM_SAVE), GetWindowTextLengthA(GetDlgItem(hWnd, IDC_SM_NAME)) > 0);
        else if (nId == IDC_SM_SAVE && nCode == BN_CLICKED) SaveAs();
        else if (nId == IDC_SM_NO_SHOW && nCode == BN_CLICKED)
            g_bShowManagerOnSymbolChange = IsDlgButtonChecked(hWnd, IDC_SM_NO_SHOW) != BST_CHECKED;
        else if (nId == IDC_SM_DELETE && nCode == BN_CLICKED) {
            int n = (int)SendMessageA(hList, LB_GETCURSEL, 0, 0);
            if (n >= 0) m_List.DeleteEntry(n);
            if (m_pSettings) WtClearRows(m_pSettings, 0);
            EnableWindow(GetDlgItem(hWnd, IDC_SM_DELETE), FALSE);
            EnableWindow(GetDlgItem(hWnd, IDC_SM_LOAD), FALSE);
            SetFocus(GetDlgItem(hWnd, IDC_SM_NAME));
        } else if (nId == IDC_SM_LOAD && nCode == BN_CLICKED) {
            int n = (int)SendMessageA(hList, LB_GETCURSEL, 0, 0);
            StrategyRec* p = n >= 0 ? m_List.EntryStrategy(n) : nullptr;
            if (p && m_hTarget) {
                char szUnder[32];
                snprintf(szUnder, sizeof szUnder, "%s", GetStrategyUnderlying(p));
                if (szUnder[0]) p->symbolIndex = SubscribeSymbol(szUnder);
                std::string sName = m_List.EntryName(n);
                SendMessageA(m_hTarget, UM_LOADSTRATEGY_MSG, (WPARAM)sName.c_str(), (LPARAM)p);
            }
        } else if (nId == IDOK && GetFocus() == GetDlgItem(hWnd, IDC_SM_NAME)) {
            SaveAs(); // Enter in the name edit saves
        } else if (nId == IDOK || nId == IDCANCEL) End(hWnd, IDOK);
        else return false;
        *pResult = 0;
        return true;
    }
    case WM_CLOSE: End(hWnd, IDOK); *pResult = 0; return true;
    case WM_DESTROY: {
        if (HFONT f = (HFONT)RemovePropA(hWnd, "KdHeadFont")) DeleteObject(f);
        FreeStrategyListItems(GetDlgItem(hWnd, IDC_SM_LIST));
        m_List.AttachList(nullptr, nullptr);
        return false;
    }
    default: return false;
    }
}
