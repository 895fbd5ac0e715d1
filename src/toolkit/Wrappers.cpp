#include "toolkit/Wrappers.h"

#include <ctype.h>
#include <stdlib.h>
#include <string.h>

#include "toolkit/GdiCache.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"

RECT CSubclassCtrl::s_rcDefault = {CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT};

namespace {

void SetDefaultRect() {
    CSubclassCtrl::s_rcDefault = RECT{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT};
}

char* CopyText(const char* psz) {
    if (!psz) return nullptr;
    size_t n = strlen(psz) + 1;
    char* p = static_cast<char*>(malloc(n));
    if (p) memcpy(p, psz, n);
    return p;
}

TOOLINFOA ToolRecord(HWND hWnd) {
    TOOLINFOA ti;
    memset(&ti, 0, sizeof ti);
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_IDISHWND;
    ti.hwnd = GetParent(hWnd);
    ti.uId = reinterpret_cast<UINT_PTR>(hWnd);
    return ti;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

} // namespace

// ---- CSubclassCtrl ----

CSubclassCtrl::CSubclassCtrl(HWND hWnd) : m_hWnd(hWnd) { SetDefaultRect(); }

CSubclassCtrl::CSubclassCtrl(HWND hWnd, bool bSubclass) {
    SetDefaultRect();
    if (hWnd && bSubclass) Attach(hWnd);
    else m_hWnd = hWnd;
}

CSubclassCtrl::~CSubclassCtrl() {
    if (m_hToolTip && m_hWnd) {
        TOOLINFOA ti = ToolRecord(m_hWnd);
        SendMessageA(m_hToolTip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    }
    free(m_pszToolText);
    m_pszToolText = nullptr;
    if (m_bSubclassed) Detach();
}

void CSubclassCtrl::Detach() {
    if (m_hWnd && IsWindow(m_hWnd) &&
        reinterpret_cast<WNDPROC>(GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC)) == SharedWndProc) {
        SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, 0);
        if (SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnPrev))) m_pfnPrev = DefWindowProcA;
    }
    m_bSubclassed = false;
}

bool CSubclassCtrl::PreFilter(MSG*) { return false; }
void CSubclassCtrl::PreCreate(CREATESTRUCTA*) {}
bool CSubclassCtrl::OnMessage(HWND, UINT, WPARAM, LPARAM, LRESULT*, LPARAM) { return false; }
void CSubclassCtrl::OnAttach() {}
bool CSubclassCtrl::DoDataExchange(FieldBinding*, int, int, int) { return true; }
void CSubclassCtrl::OnExchangeFailure(int, int, int, HWND, int, int, void*, int, double, int, int, double, double) {}

LRESULT CALLBACK CSubclassCtrl::SharedWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    CSubclassCtrl* p = reinterpret_cast<CSubclassCtrl*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    if (!p || p->m_hWnd != hWnd || !IsWindow(hWnd)) return 0;
    MSG m = {hWnd, uMsg, wParam, lParam, 0, {0, 0}};
    if (p->m_hToolTip && (uMsg == WM_MOUSEMOVE || uMsg == WM_LBUTTONDOWN || uMsg == WM_LBUTTONUP)) {
        SendMessageA(p->m_hToolTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
    }
    if (p->PreFilter(&m)) return 0;
    LRESULT r = 0;
    if (p->OnMessage(hWnd, uMsg, wParam, lParam, &r, p->m_lUser)) return r;
    return CallWindowProcA(p->m_pfnPrev, hWnd, uMsg, wParam, lParam);
}

int CSubclassCtrl::Attach(HWND hWnd) {
    HWND hBefore = m_hWnd;
    if (m_hWnd && IsWindow(m_hWnd) &&
        reinterpret_cast<WNDPROC>(GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC)) == SharedWndProc) {
        Detach();
        m_hWnd = nullptr;
    }
    if (!hWnd) return 0;
    m_hWnd = hWnd;
    OnAttach();
    WNDPROC pfnOld = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SharedWndProc)));
    if (!pfnOld) return 0;
    SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    if (pfnOld != SharedWndProc) m_pfnPrev = pfnOld;
    m_bSubclassed = true;
    if (m_hToolTip && hBefore && hBefore != hWnd) {
        TOOLINFOA ti = ToolRecord(hBefore);
        SendMessageA(m_hToolTip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
        AddTool(m_hToolTip, m_pszToolText, m_uToolFlags, &m_rcTool, m_lToolValue);
    }
    return 1;
}

HWND CSubclassCtrl::Create(const char* pszClass, HWND hParent, const RECT* prc, const char* pszText, DWORD dwStyle,
                           DWORD dwExStyle, int nId, void* pCreateParam, LPARAM lUser) {
    const RECT& rc = prc ? *prc : s_rcDefault;
    CREATESTRUCTA cs;
    memset(&cs, 0, sizeof cs);
    cs.lpCreateParams = pCreateParam;
    cs.hInstance = hParent ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hParent, GWLP_HINSTANCE)) : GetModuleHandleA(nullptr);
    cs.hMenu = reinterpret_cast<HMENU>(static_cast<INT_PTR>(nId));
    cs.hwndParent = hParent;
    cs.x = rc.left;
    cs.y = rc.top;
    cs.cx = rc.right == CW_USEDEFAULT ? CW_USEDEFAULT : rc.right - rc.left;
    cs.cy = rc.bottom == CW_USEDEFAULT ? CW_USEDEFAULT : rc.bottom - rc.top;
    cs.style = static_cast<LONG>(dwStyle);
    cs.lpszName = pszText;
    cs.lpszClass = pszClass;
    cs.dwExStyle = dwExStyle;
    PreCreate(&cs);
    m_lUser = lUser;
    m_hWnd = CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx,
                             cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    return m_hWnd;
}

void CSubclassCtrl::AddTool(HWND hToolTip, const char* pszText, UINT uFlags, const RECT* prc, LPARAM lToolValue) {
    if (!hToolTip || !m_hWnd) return;
    if (pszText != m_pszToolText) {
        free(m_pszToolText);
        m_pszToolText = CopyText(pszText);
    }
    m_hToolTip = hToolTip;
    m_uToolFlags = uFlags;
    m_rcTool = prc ? *prc : RECT{0, 0, 0, 0};
    m_lToolValue = lToolValue;
    TOOLINFOA ti = ToolRecord(m_hWnd);
    ti.uFlags = uFlags | TTF_IDISHWND;
    ti.lpszText = m_pszToolText;
    if (prc) ti.rect = *prc;
    ti.lParam = lToolValue;
    SendMessageA(hToolTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
}

bool CSubclassCtrl::GetToolInfo(TOOLINFOA* pOut) {
    if (!m_hToolTip || !m_hWnd || !pOut) return false;
    *pOut = ToolRecord(m_hWnd);
    return SendMessageA(m_hToolTip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(pOut)) != 0;
}

bool CSubclassCtrl::ParseDouble(const char* pszText, double* pOut) {
    const char* p = pszText ? pszText : "";
    while (IsBlank(*p)) ++p;
    char* pEnd = nullptr;
    double d = strtod(p, &pEnd);
    *pOut = d;
    if (d == 0 && *p != '0') return false;
    while (IsBlank(*pEnd)) ++pEnd;
    return *pEnd == 0;
}

double CSubclassCtrl::GetDouble() {
    char sz[256] = "";
    if (m_hWnd) GetWindowTextA(m_hWnd, sz, sizeof sz);
    double d = 0;
    return ParseDouble(sz, &d) ? d : 0;
}

void CSubclassCtrl::SetItemData(int nIndex, LPARAM lValue) {
    if (m_hWnd) SendMessageA(m_hWnd, LB_SETITEMDATA, static_cast<WPARAM>(nIndex), lValue);
}

// ---- CNumEditCtrl ----

bool CNumEditCtrl::PreFilter(MSG* pMsg) {
    if (pMsg->message != WM_CHAR) return false;
    char c = static_cast<char>(pMsg->wParam);
    if ((c >= '0' && c <= '9') || c == '\b' || c == '-' || c == '.') return false;
    MessageBeep(MB_OK);
    return true;
}

// ---- CDialogWnd ----

namespace {
CDialogWnd* g_pParkedModeless = nullptr; // the object of the dialog being created modelessly
CDialogWnd* g_pParkedModal = nullptr;    // the object DoModal is starting

HINSTANCE ModuleOf(HWND hOwner) {
    if (hOwner) {
        if (HINSTANCE h = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hOwner, GWLP_HINSTANCE))) return h;
    }
    return g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
}

bool IsOrIsChildOf(HWND hWnd, HWND hOf) {
    return hOf && (hWnd == hOf || IsChild(hOf, hWnd));
}

// Messages whose handled result is returned as it is rather than as the dialog's result.
bool ReturnsResultDirectly(UINT u) {
    switch (u) {
    case WM_DESTROY: case WM_VKEYTOITEM: case WM_CHARTOITEM: case WM_QUERYDRAGICON: case WM_COMPAREITEM:
    case WM_NCDESTROY: case WM_INITDIALOG: case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN: case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC:
        return true;
    default: return false;
    }
}
} // namespace

CDialogWnd::CDialogWnd(int nTemplateId, HWND hOwner) : CSubclassCtrl(nullptr), m_hOwner(hOwner), m_nTemplateId(nTemplateId) {}

CDialogWnd::~CDialogWnd() {
    if (m_hWnd && IsWindow(m_hWnd)) SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, 0);
    if (g_pParkedModeless == this) g_pParkedModeless = nullptr;
    if (g_pParkedModal == this) g_pParkedModal = nullptr;
}

INT_PTR CALLBACK CDialogWnd::FirstDialogProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // The first message of a new dialog: it takes the parked object and the shared procedure.
    CDialogWnd* p = g_pParkedModal ? g_pParkedModal : g_pParkedModeless;
    if (!p) return FALSE;
    if (p == g_pParkedModal) g_pParkedModal = nullptr;
    else g_pParkedModeless = nullptr;
    SetWindowLongPtrA(hDlg, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(SharedDialogProc));
    SetWindowLongPtrA(hDlg, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(p));
    p->m_hWnd = hDlg;
    return SharedDialogProc(hDlg, uMsg, wParam, lParam);
}

INT_PTR CALLBACK CDialogWnd::SharedDialogProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    CDialogWnd* p = reinterpret_cast<CDialogWnd*>(GetWindowLongPtrA(hDlg, GWLP_USERDATA));
    if (!p || !IsWindow(hDlg) || p->m_hWnd != hDlg) return FALSE;
    if (uMsg == WM_INITDIALOG) {
        p->UpdateData(0, -1, 0);
        if (p->m_bModal) {
            SetModalWindow(hDlg);
            if (g_Host.bFreeWindows) SetWindowPos(hDlg, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        }
    }
    HWND hModal = GetModalWindow();
    if (IsModalWindowUp() && !IsOrIsChildOf(hDlg, hModal)) {
        if (uMsg == WM_COMMAND) {
            WORD wCode = HIWORD(wParam);
            if (wCode == 0 || wCode == 67) return FALSE;
            if (wCode == 59 || wCode == 516 || wCode == 517) {
                SetWindowLongPtrA(hDlg, DWLP_MSGRESULT, 0x7fffffff);
                return TRUE;
            }
        }
        if (uMsg == WM_RBUTTONDOWN || uMsg == WM_RBUTTONUP) return FALSE;
    }
    if (uMsg == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE && p->m_bModal) {
        SetWindowPos(hDlg, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    LRESULT r = 0;
    if (p->OnMessage(hDlg, uMsg, wParam, lParam, &r, p->m_lUser)) {
        if (uMsg == WM_NCDESTROY) p->m_hWnd = nullptr;
        if (ReturnsResultDirectly(uMsg)) return static_cast<INT_PTR>(r);
        SetWindowLongPtrA(hDlg, DWLP_MSGRESULT, r);
        return TRUE;
    }
    switch (uMsg) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED) {
            p->UpdateData(1, -1, 0); // a failed save does not stop the closing
            EndDialog(hDlg, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL && HIWORD(wParam) == BN_CLICKED) {
            EndDialog(hDlg, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    case WM_NCDESTROY: p->m_hWnd = nullptr; return FALSE;
    default: return FALSE;
    }
}

HWND CDialogWnd::Create(int nTemplateId, HWND hOwner, LPARAM lParam, LPARAM lUser) {
    m_nTemplateId = nTemplateId;
    if (hOwner) m_hOwner = hOwner;
    m_lUser = lUser;
    g_pParkedModeless = this;
    HWND h = CreateDialogParamA(ModuleOf(m_hOwner), MAKEINTRESOURCEA(nTemplateId), m_hOwner, FirstDialogProc, lParam);
    if (g_pParkedModeless == this) g_pParkedModeless = nullptr;
    return h ? m_hWnd : nullptr;
}

INT_PTR CDialogWnd::RunModal(HWND hOwner, LPARAM lParam, LPARAM lUser, bool bKeepLock) {
    if (hOwner) m_hOwner = hOwner;
    m_lUser = lUser;
    m_bModal = true;
    g_pParkedModal = this;
    // Modal dialogs come from the program's own resources, whoever owns them.
    HINSTANCE hModule = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    INT_PTR n = DialogBoxParamA(hModule, MAKEINTRESOURCEA(m_nTemplateId), m_hOwner, FirstDialogProc, lParam);
    if (g_pParkedModal == this) g_pParkedModal = nullptr;
    if (!bKeepLock) SetModalWindow(nullptr);
    m_hWnd = nullptr;
    m_bModal = false;
    return n;
}

INT_PTR CDialogWnd::DoModal(HWND hOwner, LPARAM lParam, LPARAM lUser) {
    if ((m_hWnd && IsWindow(m_hWnd)) || !m_nTemplateId) return 2;
    if (IsModalWindowUp()) return -1;
    return RunModal(hOwner, lParam, lUser, false);
}

bool CDialogWnd::UpdateData(int nDirection, int nControlId, int nUserValue) {
    FieldBinding rec;
    memset(&rec, 0, sizeof rec);
    return DoDataExchange(&rec, nDirection, nControlId, nUserValue);
}

void CDialogWnd::OnOK() {
    UpdateData(1, -1, 0);
    if (m_hWnd) EndDialog(m_hWnd, IDOK);
}

void CDialogWnd::ShowBeside(HWND hWnd, int nShow) {
    if (!m_hWnd) return;
    RECT rd;
    GetWindowRect(m_hWnd, &rd);
    if (rd.left < 0 && hWnd) {
        RECT rw;
        GetWindowRect(hWnd, &rw);
        int w = rd.right - rd.left;
        int x = rw.right;
        if (x + w > GetSystemMetrics(SM_CXSCREEN)) x = rw.left - w;
        SetWindowPos(m_hWnd, nullptr, x, rw.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWindow(m_hWnd, nShow);
}

void CDialogWnd::CenterWindow(HWND hRef, int dx, int dy) {
    if (!m_hWnd) return;
    bool bChild = (GetWindowLongA(m_hWnd, GWL_STYLE) & WS_CHILD) != 0;
    if (!hRef) hRef = bChild ? GetParent(m_hWnd) : GetWindow(m_hWnd, GW_OWNER);
    if (!bChild && hRef && (!IsWindowVisible(hRef) || IsIconic(hRef))) hRef = nullptr;
    RECT rd;
    GetWindowRect(m_hWnd, &rd);
    int w = rd.right - rd.left, h = rd.bottom - rd.top;
    RECT area, center;
    if (bChild) {
        HWND hParent = GetParent(m_hWnd);
        GetClientRect(hParent, &area);
        if (hRef) {
            GetClientRect(hRef, &center);
            MapWindowPoints(hRef, hParent, reinterpret_cast<POINT*>(&center), 2);
        } else {
            center = area;
        }
    } else {
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
        if (hRef) GetWindowRect(hRef, &center);
        else center = area;
    }
    int x = (center.left + center.right) / 2 - w / 2;
    int y = (center.top + center.bottom) / 2 - h / 2;
    if (x + w > area.right) x = area.right - w;
    if (x < area.left) x = area.left;
    if (y + h > area.bottom) y = area.bottom - h;
    if (y < area.top) y = area.top;
    SetWindowPos(m_hWnd, nullptr, x + dx, y + dy, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER);
}

void CDialogWnd::GetItem(CSubclassCtrl* pOut, int nId) {
    if (pOut) pOut->m_hWnd = m_hWnd ? GetDlgItem(m_hWnd, nId) : nullptr;
}

HWND CDialogWnd::GetItemHwnd(int nId) { return m_hWnd ? GetDlgItem(m_hWnd, nId) : nullptr; }

// ---- list selection exchange ----

namespace {
void FillRecord(FieldBinding* pRec, int nKind, int nDirection, HWND hDialog, int nId, int nValue) {
    if (!pRec) return;
    pRec->nKind = nKind;
    pRec->nControlKind = FB_LIST_ITEM_DATA;
    pRec->nDirection = nDirection;
    pRec->hDialog = hDialog;
    pRec->nControlId = nId;
    pRec->nValue = nValue;
}
} // namespace

int ExchangeListSelection(FieldBinding* pRec, HWND hDialog, int nListId, int* pValue, int nDirection, bool bRequired) {
    HWND hList = hDialog ? GetDlgItem(hDialog, nListId) : nullptr;
    if (!hList || !pValue) {
        if (bRequired) FillRecord(pRec, FB_MISSING, nDirection, hDialog, nListId, pValue ? *pValue : 0);
        return 0;
    }
    if (nDirection == 1) {
        int nSel = static_cast<int>(SendMessageA(hList, LB_GETCURSEL, 0, 0));
        if (nSel < 0) {
            if (bRequired) {
                FillRecord(pRec, FB_NO_SELECTION, nDirection, hDialog, nListId, *pValue);
                return 0;
            }
            return 1;
        }
        *pValue = static_cast<int>(SendMessageA(hList, LB_GETITEMDATA, nSel, 0));
        return 1;
    }
    int n = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        if (static_cast<int>(SendMessageA(hList, LB_GETITEMDATA, i, 0)) == *pValue) {
            SendMessageA(hList, LB_SETCURSEL, i, 0);
            return 1;
        }
    }
    if (bRequired) {
        FillRecord(pRec, FB_NO_SELECTION, nDirection, hDialog, nListId, *pValue);
        return 0;
    }
    SendMessageA(hList, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    return 1;
}

// ---- chained edits ----

namespace {
EditChainRec* ChainRecOf(HWND hWnd) { return hWnd ? reinterpret_cast<EditChainRec*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA)) : nullptr; }

bool MoveAlong(EditChainRec* pRec, bool bNext) {
    HWND hFirst = bNext ? pRec->hNext : pRec->hPrev;
    if (!hFirst) return false;
    if (IsWindowEnabled(hFirst)) {
        SetFocus(hFirst);
        return true;
    }
    HWND h = hFirst;
    for (int nGuard = 0; nGuard < 1000; ++nGuard) {
        EditChainRec* r = ChainRecOf(h);
        if (!r) return false;
        h = bNext ? r->hNext : r->hPrev;
        if (!h || h == pRec->hEdit) return false;
        if (IsWindowEnabled(h)) {
            SetFocus(h);
            return true;
        }
    }
    return false;
}
} // namespace

LRESULT CALLBACK EditChainWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    EditChainRec* p = ChainRecOf(hWnd);
    if (!p) return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    if (uMsg == WM_CHAR && !p->bAllowText) {
        char c = static_cast<char>(wParam);
        if (!((c >= '0' && c <= '9') || c == '\b' || c == '-' || c == '.')) return 0;
    }
    if (uMsg == WM_KEYDOWN) {
        bool bShift = GetKeyState(VK_SHIFT) < 0;
        if ((wParam == VK_TAB && !bShift) || (wParam == VK_RETURN && p->bEnterMovesOn)) {
            MoveAlong(p, true);
            return 0;
        }
        if (wParam == VK_TAB && bShift) {
            MoveAlong(p, false);
            return 0;
        }
    }
    if ((uMsg == WM_CHAR) && (wParam == '\t' || (wParam == '\r' && p->bEnterMovesOn))) return 0; // no beep
    return CallWindowProcA(p->pfnPrev, hWnd, uMsg, wParam, lParam);
}

void ClearEditChainRec(EditChainRec* pRec) {
    if (pRec) memset(pRec, 0, sizeof *pRec);
}

int CreateChainedEdit(EditChainRec* pRec, HWND hParent, int nId) {
    if (!pRec || !hParent) return 0;
    pRec->hEdit = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "",
                                  WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_WANTRETURN | ES_AUTOHSCROLL, 0, 0,
                                  60, 20, hParent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(nId)),
                                  reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hParent, GWLP_HINSTANCE)), nullptr);
    if (!pRec->hEdit) return 0;
    LOGFONTA lf;
    memset(&lf, 0, sizeof lf);
    lf.lfHeight = 14;
    lf.lfWeight = 400;
    strcpy(lf.lfFaceName, "Arial");
    pRec->hFont = GetCachedFont(&lf);
    if (pRec->hFont) SendMessageA(pRec->hEdit, WM_SETFONT, reinterpret_cast<WPARAM>(pRec->hFont), FALSE);
    SetWindowLongPtrA(pRec->hEdit, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(pRec));
    pRec->pfnPrev = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(pRec->hEdit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditChainWndProc)));
    return 1;
}

void DestroyEditChainRec(EditChainRec* pRec) {
    if (!pRec) return;
    if (pRec->hEdit && IsWindow(pRec->hEdit)) DestroyWindow(pRec->hEdit);
    pRec->hEdit = nullptr;
    if (pRec->hFont) ReleaseGdiObject(pRec->hFont);
    pRec->hFont = nullptr;
}

// ---- StrBuf ----

StrBuf::StrBuf() {}
StrBuf::StrBuf(char c) { Append(&c, 1); }
StrBuf::StrBuf(const char* psz) { Assign(psz); }
StrBuf::StrBuf(const char* p, int n) { Append(p, n); }
StrBuf::StrBuf(const StrBuf& o) { Assign(o); }
StrBuf::~StrBuf() { free(m_pData); }

StrBuf& StrBuf::operator=(const StrBuf& o) {
    if (this != &o) Assign(o);
    return *this;
}

bool StrBuf::Resize(int nLength) {
    if (nLength < 0) nLength = 0;
    if (nLength < m_nCapacity) {
        m_nLength = nLength;
        m_pData[nLength] = 0;
        return true;
    }
    int nCap = nLength / 16 * 16 + 16;
    char* p = static_cast<char*>(realloc(m_pData, static_cast<size_t>(nCap)));
    if (!p) {
        free(m_pData);
        m_pData = nullptr;
        m_nCapacity = m_nLength = 0;
        return false;
    }
    m_pData = p;
    m_nCapacity = nCap;
    m_nLength = nLength;
    m_pData[nLength] = 0;
    return true;
}

bool StrBuf::Assign(const char* psz) {
    int n = psz ? static_cast<int>(strlen(psz)) : 0;
    if (!Resize(n)) return false;
    if (n) memmove(m_pData, psz, static_cast<size_t>(n));
    return true;
}

bool StrBuf::Assign(const StrBuf& o) {
    if (&o == this) return true;
    if (!Resize(o.m_nLength)) return false;
    if (o.m_nLength) memcpy(m_pData, o.m_pData, static_cast<size_t>(o.m_nLength));
    return true;
}

bool StrBuf::Append(const char* p, int n) {
    if (!p || n <= 0) return true;
    int nOld = m_nLength;
    if (!Resize(nOld + n)) return false;
    memmove(m_pData + nOld, p, static_cast<size_t>(n));
    return true;
}

bool StrBuf::Append(const char* psz) { return Append(psz, psz ? static_cast<int>(strlen(psz)) : 0); }

bool StrBuf::Append(const StrBuf& o) {
    StrBuf copy(o); // the buffer may be appended to itself
    return Append(copy.m_pData, copy.m_nLength);
}

bool StrBuf::Append(char c) { return Append(&c, 1); }

int StrBuf::CompareBytes(const char* p, int n, bool bCase) const {
    int nCommon = m_nLength < n ? m_nLength : n;
    int r = nCommon ? (bCase ? memcmp(m_pData, p, static_cast<size_t>(nCommon)) : _strnicmp(m_pData, p, static_cast<size_t>(nCommon))) : 0;
    if (r) return r;
    return m_nLength - n;
}

bool StrBuf::Less(const StrBuf& o, bool bCase) const {
    if (m_nLength == 0) return o.m_nLength > 0;
    if (o.m_nLength == 0) return false;
    return CompareBytes(o.m_pData, o.m_nLength, bCase) < 0;
}

int StrBuf::CompareChar(char c, bool bCase) const {
    if (m_nLength == 0) return -1;
    int a = static_cast<unsigned char>(m_pData[0]), b = static_cast<unsigned char>(c);
    if (!bCase) {
        a = toupper(a);
        b = toupper(b);
    }
    if (a != b) return a - b;
    return m_nLength == 1 ? 0 : 1;
}

int StrBuf::CompareText(const char* psz, bool bCase) const {
    return CompareBytes(psz ? psz : "", psz ? static_cast<int>(strlen(psz)) : 0, bCase);
}

int StrBuf::Compare(const StrBuf& o, bool bCase) const { return CompareBytes(o.Data(), o.m_nLength, bCase); }

bool CDialogWnd::ExchangeChosenLine(FieldBinding* pRec, int nDirection, int nListId, int* pValue) {
    if (nDirection != 1) return true;
    if (ExchangeListSelection(pRec, m_hWnd, nListId, pValue, 1, true)) return true;
    OnExchangeFailure(pRec->nKind, pRec->nDirection, pRec->nControlKind, pRec->hDialog, pRec->nControlId,
                      pRec->nUserValue, pRec->pPointer, pRec->nValue, pRec->dFirst, pRec->nFirst, pRec->nSecond,
                      pRec->dSecond, pRec->dThird);
    return false;
}

bool CAccountListDlg::DoDataExchange(FieldBinding* pRec, int nDirection, int, int) {
    return ExchangeChosenLine(pRec, nDirection, kList, &m_nSelected);
}
