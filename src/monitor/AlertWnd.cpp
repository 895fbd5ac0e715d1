// CAlertWnd: a modeless dialog from an in-memory template holding one owner-drawn list box of
// messages, newest on top; it grows to fit its widest line and at most ten lines.
#include "monitor/AlertWnd.h"

#include <stdio.h>
#include <string.h>

#include <commctrl.h>

#include <algorithm>

#include "toolkit/FontSelect.h"
#include "toolkit/GdiCache.h"
#include "toolkit/ToolkitHost.h"

namespace {

// The hooks and their windows are the program's, shared by every instance.
std::vector<CAlertWnd*> s_KeyboardList;
std::vector<CAlertWnd*> s_MouseList;
HHOOK s_hKeyboardHook = nullptr;
HHOOK s_hMouseHook = nullptr;
bool s_bControlDown = false;

bool IsControlKey(DWORD vk) { return vk == VK_CONTROL || vk == VK_LCONTROL || vk == VK_RCONTROL; }

bool HasFocus(HWND hWnd, HWND hList)
{
    HWND hFocus = GetFocus();
    return hFocus && (hFocus == hWnd || hFocus == hList);
}

int RemoveAll(std::vector<CAlertWnd*>& list, CAlertWnd* p)
{
    list.erase(std::remove(list.begin(), list.end(), p), list.end());
    return static_cast<int>(list.size());
}

// The dialog template: no controls, no menu, the default class, no title.
struct AlertDlgTemplate {
    DLGTEMPLATE dt;
    WORD wMenu, wClass, wTitle;
};

} // namespace

bool AlertControlDown() { return s_bControlDown; }

CAlertWnd::CAlertWnd(HWND hOwner, const char* pszTitle, int bFlash, int nColorKinds, const char* pszName,
                     int bHotKeyMode, int nKind, int bSizable, CAlertMessageList* pSharedList)
    : m_strTitle(pszTitle ? pszTitle : ""), m_pList(pSharedList ? pSharedList : &m_OwnList), m_nKind(nKind),
      m_bSizable(bSizable ? 1 : 0), m_bHotKeyMode(bHotKeyMode ? 1 : 0), m_bFlash(bFlash ? 1 : 0), m_hOwner(hOwner),
      m_strName(pszName && *pszName ? pszName : "alertwnd")
{
    // K kinds, then the normal pair, then the selected pair: K + 2 entries of the block's 40.
    m_nColorKinds = std::max(0, std::min(nColorKinds, 38));
    m_nNormalIndex = m_nColorKinds;
    m_nSelectedIndex = m_nColorKinds + 1;
    m_clrSpareText = m_clrText;
    m_clrSpareBack = m_clrBack;
    memset(&m_Colors, 0, sizeof m_Colors);
    for (int i = 0; i <= m_nNormalIndex; ++i) {
        m_Colors.aText[i] = 0x000000;
        m_Colors.aBack[i] = 0xFFFFFF;
    }
    m_Colors.aText[m_nSelectedIndex] = 0xFFFFFF;
    m_Colors.aBack[m_nSelectedIndex] = 0x800000;

    LOGFONTA lf = {};
    HDC hdc = GetDC(nullptr);
    lf.lfHeight = GetDeviceCaps(hdc, LOGPIXELSY) / 6;
    ReleaseDC(nullptr, hdc);
    lf.lfWeight = FW_NORMAL;
    strcpy(lf.lfFaceName, "Tahoma");
    m_Font = lf;

    if (LoadSettings() != ALW_OK) {
        RECT rcOwner = {0, 0, 0, 0};
        if (m_hOwner) GetWindowRect(m_hOwner, &rcOwner);
        int L = rcOwner.left, T = rcOwner.top;
        if (m_bSizable) m_rc = {L + 20, T + 20, L + 320, T + 220};
        else m_rc = {L + 100, T + 100, L + 200, T + 200};
    }
    LOGFONTA lfApply = m_Font;
    memset(&m_Font, 0, sizeof m_Font); // SetFont compares: take the font from the file or default
    SetFont(&lfApply);
    m_clrBack = m_Colors.aBack[m_nNormalIndex];
    m_clrText = m_Colors.aText[m_nNormalIndex];
    m_clrSelBack = m_Colors.aBack[m_nSelectedIndex];
    m_clrSelText = m_Colors.aText[m_nSelectedIndex];
    m_hBrush = GetCachedSolidBrush(m_clrBack);
}

CAlertWnd::~CAlertWnd()
{
    SaveSettings();
    if (m_hMenu) {
        if (m_hWnd && IsWindow(m_hWnd)) SetMenu(m_hWnd, nullptr);
        DestroyMenu(m_hMenu);
        m_hMenu = nullptr;
    }
    if (m_hWnd && IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
    RemoveFromKeyboardHookList();
    RemoveFromMouseHookList();
    if (s_KeyboardList.empty() && s_hKeyboardHook) {
        UnhookWindowsHookEx(s_hKeyboardHook);
        s_hKeyboardHook = nullptr;
    }
    if (s_MouseList.empty() && s_hMouseHook) {
        UnhookWindowsHookEx(s_hMouseHook);
        s_hMouseHook = nullptr;
    }
    if (m_hBrush) ReleaseGdiObject(m_hBrush);
    if (m_hFont) ReleaseGdiObject(m_hFont);
    // A shared list's messages are its owner's: only the own list is emptied here.
    for (CAlertMessage* p : m_OwnList) delete p;
    m_OwnList.clear();
}

// ---- messages ----

int CAlertWnd::AddMessage(const char* pszText, void*, int nColorKind)
{
    CAlertMessage* p = new (std::nothrow) CAlertMessage;
    if (!p) return ALW_NO_MEMORY;
    p->nColorKind = nColorKind;
    p->strText = "  ";
    p->strText += pszText ? pszText : "";
    p->strText += "  ";
    m_pList->insert(m_pList->begin(), p);
    if (!m_bPopUp) return ALW_OK; // stored; shown when the window is next shown
    if (m_hWnd) {
        ShowNewest();
    } else {
        int n = Create();
        if (n) return n;
        Refill();
    }
    if (m_hList) SendMessageA(m_hList, LB_SETTOPINDEX, 0, 0);
    if (m_bFlash && m_hWnd) {
        FLASHWINFO fw = {sizeof fw, m_hWnd, FLASHW_ALL, 10, 250};
        FlashWindowEx(&fw);
    }
    // A window without a list (the fill alert) takes no focus: the trader keeps the keyboard.
    if (m_hList) SetFocus(m_hList);
    return ALW_OK;
}

int CAlertWnd::GetMessageText(std::string* pText, int nIndex)
{
    if (nIndex < 0 || nIndex >= GetMessageCount()) return ALW_BAD_INDEX;
    if (!pText) return ALW_NO_LIST;
    *pText = (*m_pList)[static_cast<size_t>(nIndex)]->strText;
    return ALW_OK;
}

int CAlertWnd::GetMessageCount() { return static_cast<int>(m_pList->size()); }

int CAlertWnd::DeleteAllMessages()
{
    for (CAlertMessage* p : *m_pList) delete p;
    m_pList->clear();
    return ALW_OK;
}

void CAlertWnd::DeleteMessage(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetMessageCount()) return;
    delete (*m_pList)[static_cast<size_t>(nIndex)];
    m_pList->erase(m_pList->begin() + nIndex);
}

int CAlertWnd::ClearAll()
{
    DeleteAllMessages();
    return ShowNewest();
}

// ---- showing ----

int CAlertWnd::Show()
{
    SetPopUp();
    if (!m_hWnd) {
        int n = Create();
        if (n) return n;
        Refill();
    }
    if (m_hWnd) ShowWindow(m_hWnd, SW_SHOW);
    if (m_hList) SetFocus(m_hList);
    return ALW_OK;
}

int CAlertWnd::ShowExisting()
{
    if (m_hWnd) ShowWindow(m_hWnd, SW_SHOW);
    return ALW_OK;
}

int CAlertWnd::Hide()
{
    if (m_hWnd) ShowWindow(m_hWnd, SW_HIDE);
    return ALW_OK;
}

int CAlertWnd::Create()
{
    if (m_pList->empty()) return ALW_EMPTY_FOR_CREATE;
    AlertDlgTemplate t = {};
    // A caption too: the window text is the caption and the window is moved by it.
    t.dt.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME;
    t.dt.x = 100;
    t.dt.y = 100;
    t.dt.cx = 100;
    t.dt.cy = 100;
    HINSTANCE hInst = GetModuleHandleA(nullptr);
    HWND hWnd = CreateDialogIndirectParamA(hInst, &t.dt, m_hOwner, WndProc, reinterpret_cast<LPARAM>(this));
    if (!hWnd) return ALW_OK;
    m_hWnd = hWnd;
    Place();
    SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowTextA(hWnd, m_strTitle.c_str());
    CreateMenuBar();
    // Ctrl+Enter and Ctrl+Space are the list's own keys while the window has the focus, so no
    // desktop-wide hot key is taken from other programs; Ctrl+Esc comes through the hook.
    if (m_bHotKeyMode) {
        AddToKeyboardHookList();
        if (!s_hKeyboardHook) s_hKeyboardHook = SetWindowsHookExA(WH_KEYBOARD_LL, AlertKeyboardHook, hInst, 0);
    }
    HGDIOBJ hOld = reinterpret_cast<HGDIOBJ>(SetClassLongPtrA(hWnd, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(m_hBrush)));
    if (hOld && hOld != m_hBrush) ReleaseGdiObject(hOld);
    RECT rc;
    GetClientRect(hWnd, &rc);
    m_hList = CreateWindowExA(0, "listbox", "Alert Window ListBox",
                              WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | LBS_MULTIPLESEL |
                                  LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT |
                                  LBS_WANTKEYBOARDINPUT | LBS_EXTENDEDSEL,
                              0, 0, rc.right, rc.bottom, hWnd,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_ALERTWND_LIST)), hInst, nullptr);
    if (m_hList) SendMessageA(m_hList, WM_SETFONT, reinterpret_cast<WPARAM>(m_hFont), FALSE);
    return ALW_OK;
}

int CAlertWnd::CreateMenuBar()
{
    if (!m_hWnd) return 0;
    if (m_hMenu) {
        SetMenu(m_hWnd, nullptr);
        DestroyMenu(m_hMenu);
    }
    m_hMenu = CreateMenu();
    HMENU hSetup = CreatePopupMenu(), hManage = CreatePopupMenu();
    AppendMenuA(hSetup, MF_STRING, IDM_ALW_COLORS, "&Colors");
    AppendMenuA(hSetup, MF_STRING, IDM_ALW_FONT, "&Font");
    AppendMenuA(hSetup, MF_STRING | (m_bClearOnExit ? MF_CHECKED : 0), IDM_ALW_CLEAR_ON_EXIT, "C&lear on Exit");
    AppendMenuA(hSetup, MF_STRING | (m_bSizable ? MF_CHECKED : 0), IDM_ALW_SIZABLE, "Si&zable");
    AppendMenuA(hSetup, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(hSetup, MF_STRING, IDM_ALW_CLOSE, "Clo&se");
    AppendMenuA(hManage, MF_STRING, IDM_ALW_DELETE_ALL, "Delete &All");
    if (m_nKind == 2) AppendMenuA(hManage, MF_STRING, IDM_ALW_SYSTEM_MSGS, "&Get all System Msgs");
    AppendMenuA(m_hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hSetup), "&Setup");
    AppendMenuA(m_hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hManage), "&Manage");
    SetMenu(m_hWnd, m_hMenu);
    return 0;
}

int CAlertWnd::Place()
{
    RECT V = {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN), 0, 0};
    V.right = V.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    V.bottom = V.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    RECT rcFrame = V;
    HWND hFrame = m_hOwner ? m_hOwner : g_Host.hFrame;
    if (hFrame && IsWindow(hFrame) && !IsIconic(hFrame)) GetWindowRect(hFrame, &rcFrame);
    RECT T, B;
    if (g_Host.bFreeWindows) T = B = V;
    else if (!m_bMoved) T = B = rcFrame;
    else {
        T = V;
        B = rcFrame;
    }
    if (m_rc.right < T.left + 50 || m_rc.bottom < T.top + 50 || m_rc.left > T.right - 50 || m_rc.top > T.bottom - 50) {
        int cx = m_rc.right - m_rc.left, cy = m_rc.bottom - m_rc.top;
        int x = std::max<LONG>(B.left, (B.left + B.right - cx) / 2);
        int y = std::max<LONG>(B.top, (B.top + B.bottom - cy) / 2);
        m_rc = {x, y, x + cx, y + cy};
    }
    ClearPlaced();
    if (m_hWnd) MoveWindow(m_hWnd, m_rc.left, m_rc.top, m_rc.right - m_rc.left, m_rc.bottom - m_rc.top, TRUE);
    return 0;
}

void CAlertWnd::SetCaptionText()
{
    char sz[512];
    if (m_bHotKeyMode)
        snprintf(sz, sizeof sz, "%s--%d Items--Esc/Enter/Space to Close Ctrl to Ignore for rest of session",
                 m_strTitle.c_str(), GetMessageCount());
    else snprintf(sz, sizeof sz, "%s--%d Items--Esc/Enter/Space to Close", m_strTitle.c_str(), GetMessageCount());
    m_strCaption = sz;
    if (m_hWnd) SetWindowTextA(m_hWnd, sz);
}

// Fixed windows are fitted to their lines after a refill; the list box measures only once.
static void FitLines(CAlertWnd* p, HWND hWnd, HWND hList)
{
    if (!hWnd || !hList || p->IsSizable()) return;
    int n = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        MEASUREITEMSTRUCT mis = {ODT_LISTBOX, IDC_ALERTWND_LIST, static_cast<UINT>(i), 0, 0,
                                 static_cast<ULONG_PTR>(SendMessageA(hList, LB_GETITEMDATA, i, 0))};
        SendMessageA(hWnd, WM_MEASUREITEM, IDC_ALERTWND_LIST, reinterpret_cast<LPARAM>(&mis));
    }
}

int CAlertWnd::Refill()
{
    SetCaptionText();
    if (!m_bSizable) {
        m_rc.right = m_rc.left + 100;
        m_rc.bottom = m_rc.top + 100;
    }
    if (m_hList) {
        int nOld = static_cast<int>(SendMessageA(m_hList, LB_GETCOUNT, 0, 0));
        int nSel = static_cast<int>(SendMessageA(m_hList, LB_GETSELCOUNT, 0, 0));
        std::vector<int> sel(nSel > 0 ? static_cast<size_t>(nSel) : 0);
        if (nSel > 0) SendMessageA(m_hList, LB_GETSELITEMS, nSel, reinterpret_cast<LPARAM>(sel.data()));
        SendMessageA(m_hList, WM_SETREDRAW, FALSE, 0);
        SendMessageA(m_hList, LB_RESETCONTENT, 0, 0);
        for (CAlertMessage* p : *m_pList) {
            int i = static_cast<int>(SendMessageA(m_hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(p->strText.c_str())));
            if (i >= 0) SendMessageA(m_hList, LB_SETITEMDATA, i, reinterpret_cast<LPARAM>(p));
        }
        int nNew = GetMessageCount();
        if (nSel > 0 && nNew > 0) {
            int nShift = std::max(0, nNew - nOld);
            for (int i : sel)
                if (i + nShift < nNew) SendMessageA(m_hList, LB_SETSEL, TRUE, i + nShift);
        }
        SendMessageA(m_hList, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(m_hList, nullptr, TRUE);
    }
    Place();
    FitLines(this, m_hWnd, m_hList);
    return 0;
}

int CAlertWnd::InsertNewest()
{
    if (!m_pList) return ALW_NO_LIST;
    if (m_pList->empty()) return ALW_EMPTY;
    SetCaptionText();
    if (!m_bSizable) {
        m_rc.right = m_rc.left + 100;
        m_rc.bottom = m_rc.top + 100;
    }
    if (m_hList) {
        CAlertMessage* p = m_pList->front();
        int i = static_cast<int>(SendMessageA(m_hList, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(p->strText.c_str())));
        if (i >= 0) SendMessageA(m_hList, LB_SETITEMDATA, i, reinterpret_cast<LPARAM>(p));
    }
    Place();
    FitLines(this, m_hWnd, m_hList);
    return 0;
}

void CAlertWnd::StoreWindowRect()
{
    if (m_hWnd) GetWindowRect(m_hWnd, &m_rc);
}

int CAlertWnd::OnDestroy()
{
    if (m_bClearOnExit) DeleteAllMessages();
    if (m_bSizable) StoreWindowRect();
    else {
        m_rc.right = m_rc.left + 100;
        m_rc.bottom = m_rc.top + 100;
    }
    m_hWnd = nullptr;
    m_hList = nullptr;
    m_hMenu = nullptr; // destroyed with the window
    return 0;
}

// ---- settings ----

int CAlertWnd::LoadSettings()
{
    if (m_strName.empty()) return ALW_NO_NAME;
    std::string path = m_strName + ".alw";
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return ALW_CANNOT_OPEN;
    AlertWndFileRec r;
    size_t n = fread(&r, 1, sizeof r, f);
    fclose(f);
    if (n < sizeof r) return ALW_SHORT_FILE;
    // A rectangle no screen can hold is a damaged file: the defaults stay (the placing
    // arithmetic then never overflows).
    const int32_t kFar = 1 << 20;
    int64_t cx = int64_t(r.anRect[2]) - r.anRect[0], cy = int64_t(r.anRect[3]) - r.anRect[1];
    for (int32_t v : r.anRect)
        if (v < -kFar || v > kFar) return ALW_SHORT_FILE;
    if (cx < 0 || cy < 0) return ALW_SHORT_FILE;
    m_Colors = r.Colors;
    m_Font = r.Font;
    m_Font.lfFaceName[LF_FACESIZE - 1] = 0;
    m_rc = {r.anRect[0], r.anRect[1], r.anRect[2], r.anRect[3]};
    m_bSizable = r.nSizable ? 1 : 0;
    return ALW_OK;
}

int CAlertWnd::SaveSettings()
{
    if (m_strName.empty()) return ALW_NO_NAME;
    AlertWndFileRec r;
    memset(&r, 0, sizeof r);
    r.Colors = m_Colors;
    r.Font = m_Font;
    r.anRect[0] = m_rc.left;
    r.anRect[1] = m_rc.top;
    r.anRect[2] = m_rc.right;
    r.anRect[3] = m_rc.bottom;
    r.nSizable = m_bSizable;
    // Written under a temporary name and put in place, so a failed write keeps the old file.
    std::string path = m_strName + ".alw", tmp = path + ".tmp";
    FILE* f = fopen(tmp.c_str(), "wb");
    if (!f) return ALW_CANNOT_OPEN;
    size_t n = fwrite(&r, 1, sizeof r, f);
    bool bOk = fclose(f) == 0 && n == sizeof r;
    if (!bOk || !MoveFileExA(tmp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileA(tmp.c_str());
        return bOk ? ALW_CANNOT_OPEN : ALW_SHORT_WRITE;
    }
    return ALW_OK;
}

int CAlertWnd::SetFont(const LOGFONTA* pFont)
{
    if (pFont && memcmp(pFont, &m_Font, sizeof m_Font) != 0) {
        memset(&m_Font, 0, sizeof m_Font);
        m_Font.lfHeight = pFont->lfHeight;
        m_Font.lfWeight = pFont->lfWeight;
        m_Font.lfItalic = pFont->lfItalic;
        lstrcpynA(m_Font.lfFaceName, pFont->lfFaceName, LF_FACESIZE);
    }
    if (m_hFont) ReleaseGdiObject(m_hFont);
    m_hFont = GetCachedFont(&m_Font);
    return 0;
}

// ---- hook lists ----

int CAlertWnd::AddToKeyboardHookList()
{
    if (std::find(s_KeyboardList.begin(), s_KeyboardList.end(), this) == s_KeyboardList.end())
        s_KeyboardList.push_back(this);
    return static_cast<int>(s_KeyboardList.size());
}
int CAlertWnd::AddToMouseHookList()
{
    if (std::find(s_MouseList.begin(), s_MouseList.end(), this) == s_MouseList.end()) s_MouseList.push_back(this);
    return static_cast<int>(s_MouseList.size());
}
int CAlertWnd::RemoveFromKeyboardHookList() { return RemoveAll(s_KeyboardList, this); }
int CAlertWnd::RemoveFromMouseHookList() { return RemoveAll(s_MouseList, this); }
HHOOK CAlertWnd::GetKeyboardHook() { return s_hKeyboardHook; }
HHOOK CAlertWnd::GetMouseHook() { return s_hMouseHook; }
std::vector<CAlertWnd*>* CAlertWnd::GetKeyboardHookList() { return &s_KeyboardList; }
std::vector<CAlertWnd*>* CAlertWnd::GetMouseHookList() { return &s_MouseList; }
void CAlertWnd::SetKeyboardHook(HHOOK h) { s_hKeyboardHook = h; }
void CAlertWnd::SetMouseHook(HHOOK h) { s_hMouseHook = h; }

int CAlertWnd::OnKeyboardHook(int nCode, WPARAM wMessage, const KBDLLHOOKSTRUCT* pKey)
{
    if (nCode != 0 || !pKey) return 0;
    bool bDown = wMessage == WM_KEYDOWN || wMessage == WM_SYSKEYDOWN;
    bool bUp = wMessage == WM_KEYUP || wMessage == WM_SYSKEYUP;
    if (IsControlKey(pKey->vkCode)) {
        if (bDown) s_bControlDown = true;
        if (bUp) s_bControlDown = false;
        return 0;
    }
    if (s_bControlDown && bDown && pKey->vkCode == VK_ESCAPE && m_hWnd && HasFocus(m_hWnd, m_hList)) {
        PostMessageA(m_hWnd, WM_HOTKEY, ALW_HOTKEY_ESC, 2);
        return 1;
    }
    return 0;
}

int CAlertWnd::OnMouseHook(int nCode, WPARAM wMessage, const MSLLHOOKSTRUCT*)
{
    HWND hFrame = g_Host.hFrame ? g_Host.hFrame : m_hOwner;
    if (!hFrame || !IsIconic(hFrame) || nCode != 0 || wMessage != WM_LBUTTONDOWN) return 0;
    HWND hTray = FindWindowA("Shell_TrayWnd", nullptr);
    if (!hTray) return 0;
    int bHit = 0;
    EnumChildWindows(hTray, FindTaskbarButton, reinterpret_cast<LPARAM>(&bHit));
    if (!bHit) return 0;
    ShowWindow(hFrame, SW_RESTORE);
    return 1;
}

LRESULT CALLBACK AlertKeyboardHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    // A copy: a window may leave the list while it handles the key.
    std::vector<CAlertWnd*> list = s_KeyboardList;
    for (CAlertWnd* p : list)
        if (p->OnKeyboardHook(nCode, wParam, reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam))) return 1;
    return CallNextHookEx(s_hKeyboardHook, nCode, wParam, lParam);
}

LRESULT CALLBACK AlertMouseHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    std::vector<CAlertWnd*> list = s_MouseList;
    for (CAlertWnd* p : list)
        if (p->OnMouseHook(nCode, wParam, reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam))) return 1;
    return CallNextHookEx(s_hMouseHook, nCode, wParam, lParam);
}

BOOL CALLBACK FindTaskbarButton(HWND hChild, LPARAM lParam)
{
    char szText[64] = "", szClass[64] = "";
    GetWindowTextA(hChild, szText, sizeof szText);
    GetClassNameA(hChild, szClass, sizeof szClass);
    if (strcmp(szText, "Running Applications") != 0 || strcmp(szClass, "ToolbarWindow32") != 0) return TRUE;
    int* pbHit = reinterpret_cast<int*>(lParam);
    DWORD dwPid = 0;
    GetWindowThreadProcessId(hChild, &dwPid);
    HANDLE hProc = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, dwPid);
    if (!hProc) return FALSE;
    // The toolbar answers through memory of its own process: one 572-byte block holds the point,
    // the button information and its text.
    const SIZE_T cbBlock = 572;
    BYTE* pRemote = static_cast<BYTE*>(VirtualAllocEx(hProc, nullptr, cbBlock, MEM_COMMIT, PAGE_READWRITE));
    if (pRemote) {
        SendMessageA(hChild, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
        POINT pt;
        GetCursorPos(&pt);
        ScreenToClient(hChild, &pt);
        SIZE_T cb = 0;
        WriteProcessMemory(hProc, pRemote, &pt, sizeof pt, &cb);
        int nButton = static_cast<int>(SendMessageA(hChild, TB_HITTEST, 0, reinterpret_cast<LPARAM>(pRemote)));
        if (nButton >= 0) {
            TBBUTTONINFOA bi = {};
            bi.cbSize = sizeof bi;
            bi.dwMask = TBIF_BYINDEX | TBIF_TEXT;
            bi.pszText = reinterpret_cast<char*>(pRemote + 60);
            bi.cchText = 512;
            WriteProcessMemory(hProc, pRemote, &bi, sizeof bi, &cb);
            if (SendMessageA(hChild, TB_GETBUTTONINFOA, nButton, reinterpret_cast<LPARAM>(pRemote)) >= 0) {
                char szButton[513] = "", szFrame[513] = "";
                ReadProcessMemory(hProc, pRemote + 60, szButton, 512, &cb);
                HWND hFrame = g_Host.hFrame;
                if (hFrame) GetWindowTextA(hFrame, szFrame, sizeof szFrame);
                if (hFrame && strcmp(szButton, szFrame) == 0) *pbHit = 1;
            }
        }
        VirtualFreeEx(hProc, pRemote, 0, MEM_RELEASE);
    }
    CloseHandle(hProc);
    return FALSE;
}
