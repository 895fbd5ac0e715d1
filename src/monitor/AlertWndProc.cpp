// CAlertWnd's dialog procedure and its handlers: measuring and drawing the lines, the keys, the
// menu's commands, copying, the font and colour set-up and the system message drain.
#include "monitor/AlertWnd.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>

#include "links/ConPort.h"
#include "links/MsgQueue.h"
#include "toolkit/FontSelect.h"
#include "toolkit/GdiCache.h"
#include "toolkit/GwUtil.h"
#include "toolkit/ToolkitHost.h"

namespace {

CAlertWnd* ObjectOf(HWND hWnd) { return reinterpret_cast<CAlertWnd*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA)); }

bool IsCloseKey(unsigned k) { return k == VK_RETURN || k == VK_ESCAPE || k == VK_SPACE; }

} // namespace

void CAlertWnd::MeasureLine(MEASUREITEMSTRUCT* pmis)
{
    HWND hDcWnd = m_hList ? m_hList : m_hWnd;
    HDC hdc = GetDC(hDcWnd);
    HGDIOBJ hOld = SelectObject(hdc, m_hFont);
    std::string text;
    if (m_hList && pmis->itemID != static_cast<UINT>(-1)) {
        int n = static_cast<int>(SendMessageA(m_hList, LB_GETTEXTLEN, pmis->itemID, 0));
        if (n > 0) {
            text.resize(static_cast<size_t>(n) + 1);
            SendMessageA(m_hList, LB_GETTEXT, pmis->itemID, reinterpret_cast<LPARAM>(&text[0]));
            text.resize(static_cast<size_t>(n));
        }
    }
    SIZE szLine = {0, 0}, szCaption = {0, 0};
    GetTextExtentPoint32A(hdc, text.empty() ? " " : text.c_str(), text.empty() ? 1 : static_cast<int>(text.size()), &szLine);
    if (text.empty()) szLine.cx = 0;
    GetTextExtentPoint32A(hdc, m_strCaption.c_str(), static_cast<int>(m_strCaption.size()), &szCaption);
    SelectObject(hdc, hOld);
    ReleaseDC(hDcWnd, hdc);
    int F = GetSystemMetrics(SM_CXDLGFRAME), C = GetSystemMetrics(SM_CYCAPTION), M = GetSystemMetrics(SM_CYMENU);
    int S = GetSystemMetrics(SM_CXVSCROLL);
    int W = std::max(szLine.cx, szCaption.cx), H = szLine.cy;
    int N = GetMessageCount(), s = 0;
    if (N > m_nMaxVisible) {
        N = m_nMaxVisible;
        s = S;
    }
    int nWidth = m_rc.right - m_rc.left, nHeight = m_rc.bottom - m_rc.top;
    bool bResize = W > nWidth - s || N * H > nHeight - 2 * F - M - C;
    if (m_hWnd && m_hList) {
        if (m_bSizable) {
            if (W > nWidth - s && W > static_cast<int>(SendMessageA(m_hList, LB_GETHORIZONTALEXTENT, 0, 0)))
                SendMessageA(m_hList, LB_SETHORIZONTALEXTENT, W, 0);
        } else if (bResize) {
            ShowWindow(m_hList, SW_HIDE);
            MoveWindow(m_hWnd, m_rc.left, m_rc.top, W + 2 * F + s, N * H + 2 * F + M + C + 2, TRUE);
            ShowWindow(m_hList, SW_SHOW);
        }
        if (static_cast<int>(SendMessageA(m_hList, LB_GETITEMHEIGHT, 0, 0)) != H && H > 0)
            SendMessageA(m_hList, LB_SETITEMHEIGHT, 0, H);
        StoreWindowRect();
    }
    pmis->itemWidth = static_cast<UINT>(W);
    pmis->itemHeight = static_cast<UINT>(H > 0 ? H : 16);
}

int CAlertWnd::ColorEntryOf(const DRAWITEMSTRUCT* pdis) const
{
    if (pdis->itemState & ODS_SELECTED) return m_nSelectedIndex;
    const CAlertMessage* p = reinterpret_cast<const CAlertMessage*>(pdis->itemData);
    if (p->nColorKind < 0 || p->nColorKind >= m_nColorKinds) return m_nNormalIndex;
    return p->nColorKind;
}

void CAlertWnd::DrawLine(const DRAWITEMSTRUCT* pdis)
{
    if (pdis->itemID == static_cast<UINT>(-1) || !(pdis->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) return;
    // Only an item of the list in use: another window on a shared list may have deleted it.
    CAlertMessage* pItem = reinterpret_cast<CAlertMessage*>(pdis->itemData);
    if (std::find(m_pList->begin(), m_pList->end(), pItem) == m_pList->end()) return;
    MEASUREITEMSTRUCT mis = {ODT_LISTBOX, IDC_ALERTWND_LIST, pdis->itemID, 0, 0, pdis->itemData};
    SendMessageA(m_hWnd, WM_MEASUREITEM, IDC_ALERTWND_LIST, reinterpret_cast<LPARAM>(&mis));
    RECT rc = pdis->rcItem;
    rc.bottom = rc.top + static_cast<int>(mis.itemHeight);
    int k = ColorEntryOf(pdis);
    HBRUSH hBrush = GetCachedSolidBrush(m_Colors.aBack[k]);
    RECT rcFill = pdis->rcItem;
    FillRect(pdis->hDC, &rcFill, hBrush);
    HGDIOBJ hOld = SelectObject(pdis->hDC, m_hFont);
    ::SetTextColor(pdis->hDC, m_Colors.aText[k]);
    ::SetBkColor(pdis->hDC, m_Colors.aBack[k]);
    SIZE sz = {0, 0};
    GetTextExtentPoint32A(pdis->hDC, "Ay", 2, &sz);
    ExtTextOutA(pdis->hDC, rc.left, (rc.top + rc.bottom - sz.cy) / 2, ETO_OPAQUE | ETO_CLIPPED, &rcFill,
                pItem->strText.c_str(), static_cast<UINT>(pItem->strText.size()), nullptr);
    SelectObject(pdis->hDC, hOld);
    if (pdis->itemState & ODS_FOCUS) DrawFocusRect(pdis->hDC, &rcFill);
    ReleaseGdiObject(hBrush);
}

void CAlertWnd::CopySelection()
{
    if (!m_hList) return;
    int n = static_cast<int>(SendMessageA(m_hList, LB_GETSELCOUNT, 0, 0));
    if (n <= 0) return;
    std::vector<int> sel(static_cast<size_t>(n));
    SendMessageA(m_hList, LB_GETSELITEMS, n, reinterpret_cast<LPARAM>(sel.data()));
    std::string out;
    for (size_t i = 0; i < sel.size(); ++i) {
        CAlertMessage* p = reinterpret_cast<CAlertMessage*>(SendMessageA(m_hList, LB_GETITEMDATA, sel[i], 0));
        if (std::find(m_pList->begin(), m_pList->end(), p) == m_pList->end()) continue;
        const std::string& t = p->strText;
        if (!out.empty()) out += "\r\n";
        if (t.size() >= 4) out += t.substr(2, t.size() - 4);
    }
    HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE, out.size() + 1);
    if (!hMem) return;
    if (void* p = GlobalLock(hMem)) {
        memcpy(p, out.c_str(), out.size() + 1);
        GlobalUnlock(hMem);
    }
    if (!OpenClipboard(m_hWnd)) {
        GlobalFree(hMem);
        return;
    }
    EmptyClipboard();
    if (!SetClipboardData(CF_TEXT, hMem)) GlobalFree(hMem);
    CloseClipboard();
}

void CAlertWnd::ToggleSizable()
{
    if (m_bSizable) {
        ClearSizable();
        m_rc.right = m_rc.left + 10;
        m_rc.bottom = m_rc.top + 10;
        if (m_hList) SendMessageA(m_hList, LB_SETHORIZONTALEXTENT, 0, 0);
    } else {
        SetSizable();
        if (m_hList) {
            RECT rc;
            GetClientRect(m_hList, &rc);
            int nExtent = std::max(static_cast<int>(SendMessageA(m_hList, LB_GETHORIZONTALEXTENT, 0, 0)),
                                   static_cast<int>(rc.right));
            HDC hdc = GetDC(m_hList);
            HGDIOBJ hOld = SelectObject(hdc, m_hFont);
            for (CAlertMessage* p : *m_pList) {
                SIZE sz;
                GetTextExtentPoint32A(hdc, p->strText.c_str(), static_cast<int>(p->strText.size()), &sz);
                nExtent = std::max(nExtent, static_cast<int>(sz.cx) - 2);
            }
            SelectObject(hdc, hOld);
            ReleaseDC(m_hList, hdc);
            SendMessageA(m_hList, LB_SETHORIZONTALEXTENT, nExtent, 0);
        }
    }
    Refill();
}

void CAlertWnd::ChooseFont()
{
    LOGFONTA lfSaved = m_Font;
    // The chooser previews on its owner (message 1124): the window itself.
    CFontSelectDlg dlg(m_hWnd ? m_hWnd : m_hOwner, "Alert Window Font Selection", &m_Font);
    if (dlg.DoModal() == 0) {
        SetFont(&lfSaved);
        if (m_hList) SendMessageA(m_hList, WM_SETFONT, reinterpret_cast<WPARAM>(m_hFont), TRUE);
        Refill();
    }
}

int CAlertWnd::SetupColors()
{
    memset(&m_ColorRequest, 0, sizeof m_ColorRequest);
    tdViewParamsRec work = m_Colors;
    work.nFontHeight = m_Font.lfHeight;
    work.aOptA[0] = m_Font.lfWeight;
    work.aOptA[1] = m_Font.lfItalic;
    m_ColorRequest.pParams = &work;
    snprintf(m_ColorRequest.szItemFile, sizeof m_ColorRequest.szItemFile, "%s.tab", m_strName.c_str());
    snprintf(m_ColorRequest.szCaption, sizeof m_ColorRequest.szCaption, "%s", "FILL MESSAGE: Setup Colors");
    RunColorSetup(m_hOwner, &m_ColorRequest);
    m_Colors = work;
    m_ColorRequest.pParams = nullptr;
    Refill();
    return 0;
}

void CAlertWnd::ApplyColors()
{
    SetupColors();
    if (m_hBrush) ReleaseGdiObject(m_hBrush);
    m_clrBack = m_Colors.aBack[m_nNormalIndex];
    m_clrText = m_Colors.aText[m_nNormalIndex];
    m_hBrush = GetCachedSolidBrush(m_clrBack);
    if (m_hList) SetClassLongPtrA(m_hList, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(m_hBrush));
    if (m_hWnd) {
        SetClassLongPtrA(m_hWnd, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(m_hBrush));
        InvalidateRect(m_hWnd, nullptr, TRUE);
    }
}

void CAlertWnd::DrainSystemMessages()
{
    while (char* pMsg = MsgQueueGet(&g_SysMsgQueue)) {
        uint16_t wLen;
        memcpy(&wLen, pMsg + 2, 2);
        std::string text(pMsg + 4, wLen);
        text.resize(strnlen(text.c_str(), text.size()));
        char szTime[9];
        FormatHhmmss(g_nWsTime, szTime, true);
        std::string line = std::string(szTime) + ": " + text;
        AddMessage(line.c_str(), nullptr, -1);
    }
}

LRESULT CAlertWnd::OnMessage(HWND, UINT, WPARAM, LPARAM) { return 0; }

void CAlertWnd::LeaveMouseHook()
{
    if (RemoveFromMouseHookList() == 0 && GetMouseHook()) {
        UnhookWindowsHookEx(GetMouseHook());
        SetMouseHook(nullptr);
    }
}

void CAlertWnd::RaiseTopWindow()
{
    if (!g_Host.pfnTopWindow) return;
    if (HWND hTop = g_Host.pfnTopWindow()) {
        SetWindowPos(hTop, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetActiveWindow(hTop);
        SetFocus(hTop);
    }
}

INT_PTR CALLBACK CAlertWnd::WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_INITDIALOG) {
        CAlertWnd* p = reinterpret_cast<CAlertWnd*>(lParam);
        SetWindowLongPtrA(hWnd, GWLP_USERDATA, lParam);
        if (p) {
            p->m_hWnd = hWnd;
            SetWindowTextA(hWnd, p->m_strTitle.c_str());
        }
        ShowWindow(hWnd, SW_SHOWNOACTIVATE);
        if (g_Host.bFreeWindows) SetWindowPos(hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return TRUE;
    }
    CAlertWnd* p = ObjectOf(hWnd);
    if (!p) return FALSE;
    switch (uMsg) {
    case WM_DESTROY: {
        p->OnDestroy();
        if (p->m_bHotKeyMode && p->RemoveFromKeyboardHookList() == 0 && p->GetKeyboardHook()) {
            UnhookWindowsHookEx(p->GetKeyboardHook());
            p->SetKeyboardHook(nullptr);
        }
        p->LeaveMouseHook();
        SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
        RaiseTopWindow();
        break;
    }
    case WM_MOVE:
        if (p->m_hList) {
            p->StoreWindowRect();
            p->SetMoved();
        }
        break;
    case WM_SIZE:
        if (p->m_hList) {
            MoveWindow(p->m_hList, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
            p->StoreWindowRect();
        }
        return TRUE;
    case WM_PAINT:
        if (HWND hFrame = p->m_hOwner)
            if (IsIconic(hFrame)) {
                SetForegroundWindow(hFrame);
                BringWindowToTop(hWnd);
            }
        break;
    case WM_CLOSE: DestroyWindow(hWnd); return TRUE;
    case WM_DRAWITEM: p->DrawLine(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_MEASUREITEM:
        if (wParam != IDC_ALERTWND_LIST) break;
        p->MeasureLine(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_CHAR: {
        unsigned k = uMsg == WM_CHAR ? static_cast<unsigned>(wParam) : LOWORD(wParam);
        if (!IsCloseKey(k)) break;
        PostMessageA(hWnd, WM_CLOSE, 0, 0);
        bool bCtrl = AlertControlDown() || GetKeyState(VK_CONTROL) < 0;
        if (p->m_bHotKeyMode && bCtrl) p->ClearPopUp();
        else p->SetPopUp();
        // -2: the list does nothing more with the key.
        return uMsg == WM_CHAR ? TRUE : -2;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_ALERTWND_LIST:
            if (HIWORD(wParam) != LBN_DBLCLK) break;
            {
                int n = static_cast<int>(SendMessageA(p->m_hList, LB_GETCURSEL, 0, 0));
                if (n >= 0) {
                    CAlertMessage* pItem = reinterpret_cast<CAlertMessage*>(SendMessageA(p->m_hList, LB_GETITEMDATA, n, 0));
                    auto it = std::find(p->m_pList->begin(), p->m_pList->end(), pItem);
                    if (it != p->m_pList->end()) p->DeleteMessage(static_cast<int>(it - p->m_pList->begin()));
                }
                if (p->GetMessageCount() > 0) p->Refill();
                else PostMessageA(hWnd, WM_CLOSE, 0, 0);
            }
            return TRUE;
        case IDM_ALW_COPY: p->CopySelection(); break;
        case IDM_ALW_CLOSE: PostMessageA(hWnd, WM_CLOSE, 0, 0); return TRUE;
        case IDM_ALW_CLEAR_ON_EXIT: p->m_bClearOnExit = !p->m_bClearOnExit; break;
        case IDM_ALW_COLORS: p->ApplyColors(); return TRUE;
        case IDM_ALW_DELETE_ALL:
            p->DeleteAllMessages();
            PostMessageA(hWnd, WM_CLOSE, 0, 0);
            return TRUE;
        case IDM_ALW_FONT: p->ChooseFont(); return TRUE;
        case IDM_ALW_SIZABLE: p->ToggleSizable(); return TRUE;
        case IDM_ALW_SYSTEM_MSGS: p->DrainSystemMessages(); return TRUE;
        default: break;
        }
        break;
    case WM_INITMENUPOPUP:
        if (p->m_hMenu && reinterpret_cast<HMENU>(wParam) == GetSubMenu(p->m_hMenu, 0)) {
            CheckMenuItem(reinterpret_cast<HMENU>(wParam), IDM_ALW_CLEAR_ON_EXIT,
                          MF_BYCOMMAND | (p->m_bClearOnExit ? MF_CHECKED : MF_UNCHECKED));
            CheckMenuItem(reinterpret_cast<HMENU>(wParam), IDM_ALW_SIZABLE,
                          MF_BYCOMMAND | (p->m_bSizable ? MF_CHECKED : MF_UNCHECKED));
            return FALSE;
        }
        break;
    case WM_CTLCOLORLISTBOX:
        if (p->m_hWnd) {
            if (p->m_hBrush) {
                ReleaseGdiObject(p->m_hBrush);
                p->m_hBrush = GetCachedSolidBrush(p->m_clrBack);
            }
            return reinterpret_cast<INT_PTR>(p->m_hBrush);
        }
        break;
    case WM_CTLCOLORDLG:
        if (p->m_hWnd) return reinterpret_cast<INT_PTR>(p->m_hBrush);
        break;
    case WM_PARENTNOTIFY:
        if (LOWORD(wParam) == WM_RBUTTONDOWN) {
            p->m_ptContext = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            if (p->m_hList && SendMessageA(p->m_hList, LB_GETSELCOUNT, 0, 0) > 0) {
                BringWindowToTop(hWnd);
                SetActiveWindow(hWnd);
                SetFocus(hWnd);
                HMENU hPop = CreatePopupMenu();
                AppendMenuA(hPop, MF_STRING, IDM_ALW_COPY, "Copy to clipboard");
                POINT pt = p->m_ptContext;
                ClientToScreen(hWnd, &pt);
                TrackPopupMenu(hPop, TPM_LEFTALIGN, pt.x, pt.y, 0, hWnd, nullptr);
                DestroyMenu(hPop);
            }
            return FALSE;
        }
        break;
    case WM_SIZING:
        if (!p->m_bSizable) {
            GetWindowRect(hWnd, reinterpret_cast<RECT*>(lParam));
            return TRUE;
        }
        break;
    case WM_HOTKEY:
        if (wParam >= ALW_HOTKEY_ENTER && wParam <= ALW_HOTKEY_SPACE) {
            HWND hFocus = GetFocus();
            if (hFocus == hWnd || (hFocus && hFocus == p->m_hList)) {
                PostMessageA(hWnd, WM_CLOSE, 0, 0);
                p->ClearPopUp();
            }
        }
        break;
    case UM_FONTCHOSEN:
        if (lParam) {
            p->SetFont(reinterpret_cast<const LOGFONTA*>(lParam));
            if (p->m_hList) SendMessageA(p->m_hList, WM_SETFONT, reinterpret_cast<WPARAM>(p->m_hFont), TRUE);
            p->Refill();
        }
        break;
    default: break;
    }
    return p->OnMessage(hWnd, uMsg, wParam, lParam);
}
