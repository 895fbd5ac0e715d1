#include "defaults/ViewDlg.h"

#include <string.h>

#include "frame/ViewHooks.h"
#include "frame/ViewParams.h"
#include "frame/ZOrder.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace {

// The object whose view is being created: the view procedure's first message takes it.
CViewDlg* g_pCreating = nullptr;
// The last object a window took (for Open's answer).
const CViewDlg* g_pLastBound = nullptr;

// The kinds with a default view block of their own, and the kinds that share another's.
const ViewType kOwnBlocks[] = {
    0, 10, 20, 30, 31, 41, 43, 44, 45, 46, 47, 50, 51, 60, 70, 100, 105, 110, 120, 130, 150,
    160, 170, 180, 190, 220, 270, 300, 460, 470, 490, 500,
};

ViewType BlockKindOf(ViewType nType) {
    switch (nType) {
    case 1: case 201: case 202: return 0;
    case 21: return 20;
    default: break;
    }
    for (ViewType t : kOwnBlocks) {
        if (t == nType) return t;
    }
    return -1;
}

} // namespace

const tdViewSettingsRec* CViewDlg::DefaultBlockOf(ViewType nType) {
    ViewType k = BlockKindOf(nType);
    return k < 0 ? nullptr : PendingSettingsOf(k);
}

CViewDlg::CViewDlg(ViewType nType, int nTemplateId, HWND hParent)
    : m_hParent(hParent), m_nTemplateId(nTemplateId), m_nType(nType) {
    memset(&m_Settings, 0, sizeof m_Settings);
    memset(m_abParams, 0, sizeof m_abParams);
    tdViewParamsRec* pParams = reinterpret_cast<tdViewParamsRec*>(m_abParams);
    pParams->nFontHeight = 14;
    lstrcpynA(pParams->szFace, "MS Sans Serif", sizeof pParams->szFace);
    m_hData = LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, sizeof(tdViewDataRec));
    if (tdViewDataRec* p = LockData()) {
        p->nViewType = nType;
        p->pSettings = &m_Settings;
        p->pParams = m_abParams;
        UnlockData();
    }
}

CViewDlg::~CViewDlg() {
    if (m_hData) LocalFree(m_hData);
    m_hData = nullptr;
}

tdViewDataRec* CViewDlg::LockData() {
    return m_hData ? static_cast<tdViewDataRec*>(LocalLock(m_hData)) : nullptr;
}

void CViewDlg::UnlockData() {
    if (m_hData) LocalUnlock(m_hData);
}

CViewDlg* CViewDlg::FromWindow(HWND hWnd) {
    if (!hWnd || !IsWindow(hWnd)) return nullptr;
    HVIEW v = vwGetView(hWnd);
    if (!v || vwGetViewWindow(v) != hWnd) return nullptr;
    if (reinterpret_cast<WNDPROC>(GetPropA(hWnd, "KdViewDlgProc")) != ViewProc) return nullptr;
    CViewDlg* p = reinterpret_cast<CViewDlg*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    return p && p->m_hWnd == hWnd ? p : nullptr;
}

HWND CViewDlg::Open(int nTemplateId, WNDPROC pfnDefault, HWND hParent, LPARAM lUser, bool* pbBound) {
    if (pbBound) *pbBound = false;
    if (nTemplateId) m_nTemplateId = nTemplateId;
    if (pfnDefault) m_pfnDefault = pfnDefault;
    m_hParent = hParent;
    m_lUser = lUser;
    g_pCreating = this;
    HVIEW hView = static_cast<HVIEW>(OpenTopView(g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr),
                                                 m_nTemplateId, hParent, ViewProc, nullptr));
    // Only compared: the object may be gone when its window was destroyed while being made.
    const bool bBound = g_pLastBound == this;
    g_pCreating = nullptr;
    g_pLastBound = nullptr;
    if (pbBound) *pbBound = bBound;
    if (!hView) return nullptr;
    HWND hWnd = vwGetViewWindow(hView);
    vwUpdateScreen(hView);
    int nShown;
    // A free-floating view, and a page made inside another window, are shown as they are; an
    // MDI child through its client.
    bool bMdi = (GetWindowLongA(hWnd, GWL_EXSTYLE) & WS_EX_MDICHILD) != 0;
    if (g_Host.bFreeWindows || !bMdi) {
        if (g_Host.pfnKeepWindowInView) g_Host.pfnKeepWindowInView(hWnd, nullptr);
        nShown = vwShowView(hView);
    } else {
        if (g_Host.pfnKeepWindowInView) g_Host.pfnKeepWindowInView(hWnd, hParent);
        nShown = vwShowMDIChildView(hView);
    }
    if (nShown != 1 || !IsWindow(hWnd)) {
        if (IsWindow(hWnd)) DestroyWindow(hWnd);
        return nullptr;
    }
    return hWnd;
}

LRESULT CViewDlg::CallDefault(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    WNDPROC pfn = m_pfnDefault ? m_pfnDefault : DefViewProc;
    return CallWindowProcA(pfn, hWnd, uMsg, wParam, lParam);
}

LRESULT CViewDlg::DefaultSize(int nState, int nWidth, int nHeight) {
    if (!m_hWnd) return 0;
    return CallDefault(m_hWnd, WM_SIZE, static_cast<WPARAM>(nState), MAKELPARAM(nWidth, nHeight));
}

void CViewDlg::OnCreate(HWND hWnd) {
    m_hView = vwGetView(hWnd);
    vwSetViewDataHandle(static_cast<HVIEW>(m_hView), m_hData);
    if (tdViewDataRec* p = LockData()) {
        p->nLevel2Link = g_PendingViewData.nLevel2Link;
        p->bMenuShown = g_PendingViewData.bMenuShown;
        p->nSequence = g_PendingViewData.nSequence;
        if (g_PendingViewData.bFlags & kViewTabHosted) p->bFlags |= kViewTabHosted;
        UnlockData();
    }
    g_PendingViewData.bFlags &= static_cast<BYTE>(~kViewTabHosted);
    g_PendingViewData.nSequence = 0;
    if (const tdViewSettingsRec* pDefault = DefaultBlockOf(m_nType)) m_Settings = *pDefault;
    m_Settings.nViewType = m_nType;
    RegisterView(hWnd, m_nType, m_hView);
    SendMessageA(hWnd, UM_VIEWCREATED, 0, 0);
}

void CViewDlg::OnDestroy(HWND hWnd) {
    SendMessageA(hWnd, UM_VIEWFREE, 0, 0);
    if (m_hView) vwSetViewDataHandle(static_cast<HVIEW>(m_hView), nullptr);
    UnregisterView(hWnd);
}

LRESULT CALLBACK CViewDlg::ViewProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    CViewDlg* p = reinterpret_cast<CViewDlg*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    if ((!p || p->m_hWnd != hWnd) && g_pCreating) {
        // The first message of the view's window: the object is bound to it here.
        p = g_pCreating;
        g_pCreating = nullptr;
        g_pLastBound = p;
        p->m_hWnd = hWnd;
        SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(p));
        SetPropA(hWnd, "KdViewDlgProc", reinterpret_cast<HANDLE>(ViewProc));
        if (!p->m_pfnDefault) {
            bool bMdi = (GetWindowLongA(hWnd, GWL_EXSTYLE) & WS_EX_MDICHILD) != 0;
            p->m_pfnDefault = bMdi ? DefMDIChildViewProc : DefViewProc;
        }
        p->OnAttach();
    }
    if (!p || p->m_hWnd != hWnd) {
        KDZOrder(hWnd, uMsg, wParam, lParam);
        bool bMdi = (GetWindowLongA(hWnd, GWL_EXSTYLE) & WS_EX_MDICHILD) != 0;
        return bMdi ? DefMDIChildViewProc(hWnd, uMsg, wParam, lParam) : DefViewProc(hWnd, uMsg, wParam, lParam);
    }
    return p->Dispatch(hWnd, uMsg, wParam, lParam);
}

LRESULT CViewDlg::Dispatch(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    LRESULT lr = 0;
    if (uMsg == WM_CREATE) {
        KDZOrder(hWnd, uMsg, wParam, lParam);
        OnCreate(hWnd);
    } else {
        switch (uMsg) {
        case WM_ACTIVATE: m_bActive = LOWORD(wParam) != WA_INACTIVE; break;
        case WM_MDIACTIVATE: m_bActive = reinterpret_cast<HWND>(lParam) == hWnd; break;
        case WM_NCACTIVATE: m_bNcActive = static_cast<BOOL>(wParam); break;
        case WM_INITDIALOG: ResetFirmViewFlag(hWnd); break;
        case WM_DESTROY: OnDestroy(hWnd); break;
        default: break;
        }
        // The z-order list, hot keys, window commands and activation rules of every view; on
        // WM_DESTROY the registry entry (gone already) and the focus hand-over.
        if (RunViewHooks(hWnd, uMsg, wParam, lParam, &lr)) return lr;
    }
    if (uMsg == WM_NCDESTROY) {
        LRESULT r = 0;
        OnMessage(hWnd, uMsg, wParam, lParam, &r, m_lUser);
        WNDPROC pfn = m_pfnDefault ? m_pfnDefault : DefViewProc;
        RemovePropA(hWnd, "KdViewDlgProc");
        SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
        m_hWnd = nullptr;
        if (m_bDeleteWithWindow) delete this;
        return CallWindowProcA(pfn, hWnd, uMsg, wParam, lParam);
    }
    lr = 0;
    if (OnMessage(hWnd, uMsg, wParam, lParam, &lr, m_lUser)) return lr;
    return CallDefault(hWnd, uMsg, wParam, lParam);
}
