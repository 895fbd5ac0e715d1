// The "Fill Alert" window: dialog 9655 in place of the base class's list box; the base class
// keeps the list, the settings file, the placing and the mouse hook.
#include "monitor/FillAlertDlg.h"

#include <stdio.h>
#include <string.h>

#include "toolkit/GdiCache.h"
#include "toolkit/ToolkitHost.h"

CFillAlertDlg::CFillAlertDlg(HWND hOwner, const char* pszTitle, int bFlash, int nColorKinds, const char* pszName,
                             int bHotKeyMode, int nKind, int bSizable, CAlertMessageList* pSharedList)
    : CAlertWnd(hOwner, pszTitle, bFlash, nColorKinds, pszName, bHotKeyMode, nKind, bSizable, pSharedList)
{
}

CFillAlertDlg::~CFillAlertDlg() = default;

int CFillAlertDlg::AddMessage(const char* pszText, void* pReserved, int nColorKind)
{
    m_nIndex = 0;
    int n = CAlertWnd::AddMessage(pszText, pReserved, nColorKind);
    // "&Clear" only hid the window: the next fill brings it back, without the focus.
    if (n == 0 && m_bPopUp) ShowExisting();
    return n;
}

int CFillAlertDlg::Show()
{
    SetPopUp();
    if (!m_hWnd) {
        if (int n = Create()) return n;
        ShowNewest();
    }
    if (m_hWnd) ShowWindow(m_hWnd, SW_SHOW);
    return 0;
}

int CFillAlertDlg::ShowNow()
{
    m_nIndex = 0;
    return Show();
}

int CFillAlertDlg::ShowExisting()
{
    if (m_hWnd) ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
    return 0;
}

int CFillAlertDlg::Create()
{
    if (m_pList->empty()) return ALW_EMPTY_FOR_CREATE;
    HWND hWnd = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_FILL_ALERT), m_hOwner, FillAlertProc,
                                   reinterpret_cast<LPARAM>(this));
    if (!hWnd) return 0;
    m_hWnd = hWnd;
    if (!GetMouseHook()) SetMouseHook(SetWindowsHookExA(WH_MOUSE_LL, AlertMouseHook, GetModuleHandleA(nullptr), 0));
    if (GetMouseHook()) AddToMouseHookList();
    SetWindowLongPtrA(hWnd, DWLP_USER, reinterpret_cast<LONG_PTR>(this));
    SetWindowTextA(hWnd, m_strTitle.c_str());

    LOGFONTA lf = {};
    HDC hdc = GetDC(m_hOwner);
    lf.lfHeight = static_cast<LONG>(GetDeviceCaps(hdc, LOGPIXELSY) * 0.25);
    ReleaseDC(m_hOwner, hdc);
    lf.lfWeight = FW_BOLD;
    strcpy(lf.lfFaceName, "MS Sans Serif");
    memset(&m_Font, 0, sizeof m_Font);
    SetFont(&lf);
    m_clrBack = 0xFFFFFF;
    m_clrText = 0x0000FF;
    m_clrSelBack = 0x0000FF;
    m_clrSelText = 0xFFFFFF;
    m_clrSpareText = 0x0000FF;
    m_clrSpareBack = 0xFFFFFF;
    if (m_hBrush) ReleaseGdiObject(m_hBrush);
    m_hBrush = GetCachedSolidBrush(0xFFFFFF);
    if (HWND hText = GetDlgItem(hWnd, IDC_FILL_ALERT_TEXT))
        SendMessageA(hText, WM_SETFONT, reinterpret_cast<WPARAM>(m_hFont), TRUE);

    // 20 pixels into the frame unless the settings file gives a place; the dialog keeps its size.
    HWND hRef = g_Host.bFreeWindows && g_Host.hFrame ? g_Host.hFrame : m_hOwner;
    RECT rcRef = {0, 0, 0, 0}, rcDlg;
    if (hRef) GetWindowRect(hRef, &rcRef);
    GetWindowRect(hWnd, &rcDlg);
    int cx = rcDlg.right - rcDlg.left, cy = rcDlg.bottom - rcDlg.top;
    // A file that reads replaces the stored block, font and place; the font chosen above stays in use.
    if (LoadSettings() != 0) m_rc = {rcRef.left + 20, rcRef.top + 20, rcRef.left + 20 + cx, rcRef.top + 20 + cy};
    m_rc.right = m_rc.left + cx;
    m_rc.bottom = m_rc.top + cy;
    int vx = GetSystemMetrics(SM_XVIRTUALSCREEN), vy = GetSystemMetrics(SM_YVIRTUALSCREEN);
    int vcx = GetSystemMetrics(SM_CXVIRTUALSCREEN), vcy = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    if (m_rc.left < vx || m_rc.top < vy || m_rc.right > vx + vcx || m_rc.bottom > vy + vcy) {
        int x = vx + (vcx - cx) / 2, y = vy + (vcy - cy) / 2;
        if (x < 0) x = 0;
        if (y < 0) y = 0;
        m_rc = {x, y, x + cx, y + cy};
    }
    MoveWindow(hWnd, m_rc.left, m_rc.top, cx, cy, TRUE);
    return 0;
}

int CFillAlertDlg::Refill() { return ShowNewest(); }

int CFillAlertDlg::ShowNewest()
{
    if (m_pList->empty()) return ALW_EMPTY_FOR_CREATE;
    int n = GetMessageCount();
    if (m_nIndex >= n) m_nIndex = n - 1;
    if (m_nIndex < 0) m_nIndex = 0;
    if (m_hWnd) {
        SetWindowTextA(m_hWnd, m_strTitle.c_str());
        SetDlgItemTextA(m_hWnd, IDC_FILL_ALERT_TEXT, (*m_pList)[static_cast<size_t>(m_nIndex)]->strText.c_str());
    }
    ShowPosition();
    EnableButtons();
    Place();
    return 0;
}

int CFillAlertDlg::EnableButtons()
{
    int n = GetMessageCount();
    if (!m_hWnd) return 0;
    EnableWindow(GetDlgItem(m_hWnd, IDC_FILL_ALERT_PREVIOUS), n > 0 && m_nIndex > 0);
    EnableWindow(GetDlgItem(m_hWnd, IDC_FILL_ALERT_NEXT), n > 0 && m_nIndex + 1 < n);
    return 0;
}

int CFillAlertDlg::Previous()
{
    if (m_nIndex > 0) --m_nIndex;
    return m_nIndex;
}

int CFillAlertDlg::Next()
{
    if (m_nIndex < GetMessageCount() - 1) ++m_nIndex;
    return m_nIndex;
}

int CFillAlertDlg::ShowPosition()
{
    char sz[32];
    snprintf(sz, sizeof sz, "%d of %d", m_nIndex + 1, GetMessageCount());
    if (m_hWnd) SetDlgItemTextA(m_hWnd, IDC_FILL_ALERT_POSITION, sz);
    return 0;
}

INT_PTR CALLBACK CFillAlertDlg::FillAlertProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_INITDIALOG) {
        ShowWindow(hWnd, SW_SHOWNOACTIVATE);
        SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return FALSE; // no focus: a fill does not take the keyboard from the trader
    }
    CFillAlertDlg* p = reinterpret_cast<CFillAlertDlg*>(GetWindowLongPtrA(hWnd, DWLP_USER));
    if (!p) return 0;
    switch (uMsg) {
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_FILL_ALERT_NEXT:
            p->Next();
            p->ShowNewest();
            break;
        case IDC_FILL_ALERT_PREVIOUS:
            p->Previous();
            p->ShowNewest();
            break;
        case IDC_FILL_ALERT_CLEAR: ShowWindow(hWnd, SW_HIDE); break;
        default: break;
        }
        return 0;
    case WM_CTLCOLORSTATIC:
        if (GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) != IDC_FILL_ALERT_TEXT) return 0;
        ::SetTextColor(reinterpret_cast<HDC>(wParam), p->m_clrText);
        ::SetBkColor(reinterpret_cast<HDC>(wParam), p->m_clrBack);
        return reinterpret_cast<INT_PTR>(p->m_hBrush);
    case WM_MOVE:
        GetWindowRect(hWnd, &p->m_rc);
        p->SetMoved();
        return 0;
    case WM_PAINT:
        if (p->m_hOwner && IsIconic(p->m_hOwner)) {
            SetForegroundWindow(p->m_hOwner);
            BringWindowToTop(hWnd);
        }
        return 0;
    case WM_CLOSE: DestroyWindow(hWnd); return TRUE;
    case WM_DESTROY:
        p->OnDestroy();
        p->LeaveMouseHook();
        SetWindowLongPtrA(hWnd, DWLP_USER, 0);
        RaiseTopWindow();
        return 0;
    default: return 0;
    }
}
