// The handle maps, the window procedure that feeds WindowProc, dialogs and the controls.
#define KD_MFC_BUILD
#include "mfc.h"

#include <map>
#include <memory>

namespace {

std::map<HWND, CWnd*> g_permanent;
std::map<HWND, std::unique_ptr<CWnd>> g_temporary;
HINSTANCE g_hResources = nullptr;

// A dialog being created: bound at WM_INITDIALOG (CreateDialogParam gives the object there).
struct DialogStart {
    CDialog* pDlg;
};

} // namespace

HINSTANCE MfcGetResourceHandle() { return g_hResources ? g_hResources : GetModuleHandleA(nullptr); }
void MfcSetResourceHandle(HINSTANCE h) { g_hResources = h; }

HINSTANCE MfcModuleOf(const void* pAddress)
{
    HMODULE h = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       static_cast<const char*>(pAddress), &h);
    return h;
}

CResourceScope::CResourceScope(HINSTANCE h) : m_hPrevious(g_hResources) { g_hResources = h; }
CResourceScope::~CResourceScope() { g_hResources = m_hPrevious; }

// ---- CWnd ----

CWnd::CWnd() : m_hWnd(nullptr), m_pfnSuper(nullptr), m_current{0, 0, 0}, m_bTemporary(false) {}

CWnd::~CWnd()
{
    if (m_hWnd && !m_bTemporary)
        Detach();
}

CWnd* CWnd::FromHandlePermanent(HWND h)
{
    auto it = g_permanent.find(h);
    return it == g_permanent.end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND h)
{
    if (!h)
        return nullptr;
    if (CWnd* p = FromHandlePermanent(h))
        return p;
    std::unique_ptr<CWnd>& slot = g_temporary[h];
    if (!slot) {
        slot.reset(new CWnd);
        slot->m_hWnd = h;
        slot->m_bTemporary = true;
    }
    return slot.get();
}

void CWnd::DeleteTempMap()
{
    for (auto& kv : g_temporary)
        kv.second->m_hWnd = nullptr;
    g_temporary.clear();
}

bool CWnd::Attach(HWND h)
{
    if (!h || m_hWnd || FromHandlePermanent(h))
        return false;
    m_hWnd = h;
    g_permanent[h] = this;
    return true;
}

HWND CWnd::Detach()
{
    HWND h = m_hWnd;
    if (!h)
        return nullptr;
    if (m_pfnSuper && IsWindow(h) &&
        reinterpret_cast<WNDPROC>(GetWindowLongPtrA(h, GWLP_WNDPROC)) == StdWndProc)
        SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    auto it = g_permanent.find(h);
    if (it != g_permanent.end() && it->second == this)
        g_permanent.erase(it);
    m_hWnd = nullptr;
    return h;
}

bool CWnd::SubclassWindow(HWND h)
{
    if (!Attach(h))
        return false;
    m_pfnSuper = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StdWndProc)));
    return true;
}

bool CWnd::SubclassDlgItem(int nId, CWnd* pParent)
{
    HWND h = pParent ? ::GetDlgItem(pParent->m_hWnd, nId) : nullptr;
    return h && SubclassWindow(h);
}

CWnd* CWnd::GetDlgItem(int nId) const { return FromHandle(::GetDlgItem(m_hWnd, nId)); }
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

bool CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return false;
    return ::DestroyWindow(m_hWnd) != FALSE;
}

std::string CWnd::GetWindowText() const
{
    int n = ::GetWindowTextLengthA(m_hWnd);
    std::string s((size_t)n + 1, '\0');
    n = ::GetWindowTextA(m_hWnd, &s[0], n + 1);
    s.resize((size_t)(n > 0 ? n : 0));
    return s;
}

RECT CWnd::GetClientRect() const
{
    RECT r = {};
    ::GetClientRect(m_hWnd, &r);
    return r;
}

RECT CWnd::GetWindowRect() const
{
    RECT r = {};
    ::GetWindowRect(m_hWnd, &r);
    return r;
}

LRESULT CWnd::CallSuper(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper)
        return CallWindowProcA(m_pfnSuper, m_hWnd, nMsg, wParam, lParam);
    return DefWindowProcA(m_hWnd, nMsg, wParam, lParam);
}

LRESULT CWnd::Default() { return CallSuper(m_current.nMsg, m_current.wParam, m_current.lParam); }

bool CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return false; }

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    HWND hChild = nullptr;
    if (nMsg == WM_NOTIFY && lParam)
        hChild = reinterpret_cast<NMHDR*>(lParam)->hwndFrom;
    else if (nMsg == WM_DRAWITEM && lParam)
        hChild = reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hwndItem;
    if (hChild && hChild != m_hWnd) {
        if (CWnd* p = FromHandlePermanent(hChild)) {
            LRESULT r = 0;
            if (p->OnChildNotify(nMsg, wParam, lParam, &r))
                return r;
        }
    }
    return Default();
}

LRESULT CALLBACK CWnd::StdWndProc(HWND h, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    CWnd* p = FromHandlePermanent(h);
    if (!p)
        return DefWindowProcA(h, nMsg, wParam, lParam);
    Current saved = p->m_current;
    p->m_current = Current{nMsg, wParam, lParam};
    LRESULT r = p->WindowProc(nMsg, wParam, lParam);
    p->m_current = saved;
    if (nMsg == WM_NCDESTROY) {
        p->Detach();
        p->PostNcDestroy();
    }
    return r;
}

// ---- data exchange ----

void DDX_Control(CDataExchange* pDX, int nId, CWnd& control)
{
    if (!control.m_hWnd)
        control.SubclassDlgItem(nId, pDX->m_pDlgWnd);
}

void DDX_Text(CDataExchange* pDX, int nId, std::string& value)
{
    HWND h = ::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, nId);
    if (!h)
        return;
    if (pDX->m_bSaveAndValidate) {
        int n = GetWindowTextLengthA(h);
        std::string s((size_t)n + 1, '\0');
        n = GetWindowTextA(h, &s[0], n + 1);
        s.resize((size_t)(n > 0 ? n : 0));
        value = s;
    } else {
        SetWindowTextA(h, value.c_str());
    }
}

void DDX_Text(CDataExchange* pDX, int nId, int& value)
{
    std::string s = std::to_string(value);
    DDX_Text(pDX, nId, s);
    if (pDX->m_bSaveAndValidate)
        value = atoi(s.c_str());
}

void DDX_Check(CDataExchange* pDX, int nId, int& value)
{
    HWND h = ::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, nId);
    if (!h)
        return;
    if (pDX->m_bSaveAndValidate)
        value = (int)::SendMessage(h, BM_GETCHECK, 0, 0);
    else
        ::SendMessage(h, BM_SETCHECK, (WPARAM)value, 0);
}

// ---- CDialog ----

CDialog::CDialog(int nTemplateId, CWnd* pParent)
    : m_nTemplateId(nTemplateId), m_hParentWnd(pParent ? pParent->m_hWnd : nullptr), m_bModal(false)
{
}

CDialog::~CDialog()
{
    if (m_hWnd && IsWindow(m_hWnd)) {
        HWND h = m_hWnd;
        Detach();
        ::DestroyWindow(h);
    }
}

INT_PTR CALLBACK CDialog::DlgProc(HWND h, UINT nMsg, WPARAM, LPARAM lParam)
{
    if (nMsg != WM_INITDIALOG)
        return FALSE;
    CDialog* p = reinterpret_cast<CDialog*>(lParam);
    if (!p || !p->SubclassWindow(h))
        return TRUE;
    return p->OnInitDialog();
}

bool CDialog::Create(int nTemplateId, CWnd* pParent)
{
    if (m_hWnd)
        return false;
    m_nTemplateId = nTemplateId;
    if (pParent)
        m_hParentWnd = pParent->m_hWnd;
    m_bModal = false;
    HWND h = CreateDialogParamA(MfcGetResourceHandle(), MAKEINTRESOURCEA(nTemplateId), m_hParentWnd,
                                DlgProc, reinterpret_cast<LPARAM>(this));
    if (h && !m_hWnd) // the template's init never reached us
        ::DestroyWindow(h);
    return m_hWnd != nullptr;
}

INT_PTR CDialog::DoModal()
{
    m_bModal = true;
    INT_PTR r = DialogBoxParamA(MfcGetResourceHandle(), MAKEINTRESOURCEA(m_nTemplateId), m_hParentWnd,
                                DlgProc, reinterpret_cast<LPARAM>(this));
    m_bModal = false;
    return r;
}

void CDialog::EndDialog(int nResult)
{
    if (m_bModal)
        ::EndDialog(m_hWnd, nResult);
    else
        DestroyWindow();
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(false);
    return TRUE;
}

void CDialog::OnOK()
{
    if (UpdateData(true))
        EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::DoDataExchange(CDataExchange*) {}

bool CDialog::UpdateData(bool bSaveAndValidate)
{
    CDataExchange dx{this, bSaveAndValidate};
    DoDataExchange(&dx);
    return true;
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    return m_hWnd && !m_bModal && IsDialogMessageA(m_hWnd, pMsg);
}

LRESULT CDialog::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Enter and Esc arrive without a control (lParam 0); the buttons as clicks.
    if (nMsg == WM_COMMAND && (lParam == 0 || HIWORD(wParam) == BN_CLICKED)) {
        if (LOWORD(wParam) == IDOK) {
            OnOK();
            return 0;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            OnCancel();
            return 0;
        }
    }
    return CWnd::WindowProc(nMsg, wParam, lParam);
}

// ---- controls ----

std::vector<int> CHeaderCtrl::GetOrderArray() const
{
    std::vector<int> v((size_t)GetItemCount());
    if (!v.empty())
        Header_GetOrderArray(m_hWnd, (int)v.size(), v.data());
    return v;
}

int CListCtrl::InsertItem(int nItem, const char* pszText) const
{
    LVITEMA it = {};
    it.mask = LVIF_TEXT;
    it.iItem = nItem;
    it.pszText = const_cast<char*>(pszText ? pszText : LPSTR_TEXTCALLBACKA);
    return (int)SendMessage(LVM_INSERTITEMA, 0, (LPARAM)&it);
}

bool CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) const
{
    LVITEMA it = {};
    it.stateMask = nMask;
    it.state = nState;
    return SendMessage(LVM_SETITEMSTATE, (WPARAM)nItem, (LPARAM)&it) != 0;
}

int CListCtrl::InsertColumn(int n, const std::string& title, int nFormat, int nWidth) const
{
    LVCOLUMNA c = {};
    c.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH | LVCF_SUBITEM;
    c.fmt = nFormat;
    c.cx = nWidth;
    c.pszText = const_cast<char*>(title.c_str());
    c.iSubItem = n;
    return (int)SendMessage(LVM_INSERTCOLUMNA, (WPARAM)n, (LPARAM)&c);
}

int CListCtrl::GetColumnCount() const
{
    HWND h = GetHeaderHwnd();
    return h ? Header_GetItemCount(h) : 0;
}

bool CListCtrl::SetColumnOrderArray(const std::vector<int>& order) const
{
    if (order.empty())
        return true;
    return ListView_SetColumnOrderArray(m_hWnd, (int)order.size(), const_cast<int*>(order.data())) != FALSE;
}

std::vector<int> CListCtrl::GetColumnOrderArray() const
{
    std::vector<int> v((size_t)GetColumnCount());
    if (!v.empty())
        ListView_GetColumnOrderArray(m_hWnd, (int)v.size(), v.data());
    return v;
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const
{
    m_header.m_hWnd = GetHeaderHwnd(); // a view of the handle, not bound in the map
    return &m_header;
}

int CTabCtrl::InsertItem(int n, const std::string& text) const
{
    TCITEMA it = {};
    it.mask = TCIF_TEXT;
    it.pszText = const_cast<char*>(text.c_str());
    return (int)SendMessage(TCM_INSERTITEMA, (WPARAM)n, (LPARAM)&it);
}

std::string CComboBox::GetLBText(int n) const
{
    LRESULT len = SendMessage(CB_GETLBTEXTLEN, (WPARAM)n);
    if (len == CB_ERR)
        return std::string();
    std::string s((size_t)len + 1, '\0');
    SendMessage(CB_GETLBTEXT, (WPARAM)n, (LPARAM)&s[0]);
    s.resize(strlen(s.c_str()));
    return s;
}

CBitmapButton::~CBitmapButton() { Free(); }

void CBitmapButton::Free()
{
    for (HBITMAP& h : m_ahBitmaps) {
        if (h)
            DeleteObject(h);
        h = nullptr;
    }
}

bool CBitmapButton::LoadBitmaps(const std::string& up, const std::string& down, const std::string& focus)
{
    Free();
    const std::string* names[3] = {&up, &down, &focus};
    for (int i = 0; i < 3; ++i)
        m_ahBitmaps[i] = (HBITMAP)LoadImageA(MfcGetResourceHandle(), names[i]->c_str(), IMAGE_BITMAP, 0, 0, 0);
    if (m_hWnd) {
        LONG_PTR st = GetWindowLongPtrA(m_hWnd, GWL_STYLE);
        SetWindowLongPtrA(m_hWnd, GWL_STYLE, (st & ~(LONG_PTR)BS_TYPEMASK) | BS_OWNERDRAW);
        Invalidate();
    }
    return m_ahBitmaps[0] != nullptr;
}

bool CBitmapButton::OnChildNotify(UINT nMsg, WPARAM, LPARAM lParam, LRESULT* pResult)
{
    if (nMsg != WM_DRAWITEM)
        return false;
    const DRAWITEMSTRUCT* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    HBITMAP h = m_ahBitmaps[0];
    if ((d->itemState & ODS_SELECTED) && m_ahBitmaps[1])
        h = m_ahBitmaps[1];
    else if ((d->itemState & ODS_FOCUS) && m_ahBitmaps[2])
        h = m_ahBitmaps[2];
    if (h) {
        HDC hdcMem = CreateCompatibleDC(d->hDC);
        HGDIOBJ old = SelectObject(hdcMem, h);
        BITMAP bm = {};
        GetObject(h, sizeof bm, &bm);
        StretchBlt(d->hDC, d->rcItem.left, d->rcItem.top, d->rcItem.right - d->rcItem.left,
                   d->rcItem.bottom - d->rcItem.top, hdcMem, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
        SelectObject(hdcMem, old);
        DeleteDC(hdcMem);
    } else {
        FillRect(d->hDC, &d->rcItem, GetSysColorBrush(COLOR_BTNFACE));
    }
    *pResult = TRUE;
    return true;
}

// ---- CMenu ----

CMenu::CMenu() : m_hMenu(nullptr) {}
CMenu::~CMenu() { DestroyMenu(); }

bool CMenu::LoadMenu(int nId)
{
    DestroyMenu();
    m_hMenu = ::LoadMenuA(MfcGetResourceHandle(), MAKEINTRESOURCEA(nId));
    return m_hMenu != nullptr;
}

bool CMenu::CreatePopupMenu()
{
    DestroyMenu();
    m_hMenu = ::CreatePopupMenu();
    return m_hMenu != nullptr;
}

bool CMenu::DestroyMenu()
{
    if (!m_hMenu)
        return false;
    ::DestroyMenu(m_hMenu);
    m_hMenu = nullptr;
    return true;
}

int CMenu::TrackPopupMenu(HMENU h, UINT nFlags, int x, int y, CWnd* pOwner)
{
    return (int)::TrackPopupMenu(h, nFlags, x, y, 0, pOwner ? pOwner->m_hWnd : nullptr, nullptr);
}

// ---- CWinApp ----

CWinApp::CWinApp() : m_hInstance(MfcModuleOf(this)) {}

CWinApp::~CWinApp() = default;

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return 0; }
