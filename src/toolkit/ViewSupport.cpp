#include "toolkit/ViewSupport.h"

#include <stdio.h>
#include <string.h>

#include "toolkit/MsgBox.h"
#include "toolkit/ViewRecords.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

bool g_bTabViewCreation = false;

namespace {

// The modal lock: one window owns the input; nested modal views form a chain from the first
// (outermost) to the current (innermost).
struct ModalLock {
    HWND hModal = nullptr;
    HVIEW hFirst = nullptr;
    HVIEW hCurrent = nullptr;
} g_lock;

HVIEW AsView(KdView v) { return static_cast<HVIEW>(v); }

void BringToTop(HWND hWnd) { SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

bool IsOrIsChildOf(HWND hWnd, HWND hOf) {
    return hWnd == hOf || (hWnd && GetParent(hWnd) == hOf);
}

bool WindowResourcesOk(HWND hParent) {
    return !g_Host.pfnCheckWindowResources || g_Host.pfnCheckWindowResources(hParent);
}

void ShowStringError(HWND hOwner, int nText, int nCaption) {
    if (g_Host.pfnShowResourceError) g_Host.pfnShowResourceError(hOwner, nText, nCaption);
}

// Hands the lock back along the chain when a modal view's run has ended.
void EndModalRun(HVIEW hView, HWND hOwner) {
    if (hView != g_lock.hCurrent) return;
    if (hView == g_lock.hFirst) {
        g_lock = ModalLock();
        return;
    }
    g_lock.hModal = hOwner;
    g_lock.hCurrent = hOwner ? vwGetView(hOwner) : nullptr;
    if (!g_lock.hCurrent) g_lock.hFirst = nullptr;
}

} // namespace

void* AllocViewData(KdView hView, int cb) {
    if (!hView || cb <= 0) return nullptr;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, cb);
    if (!h) return nullptr;
    void* p = GlobalLock(h);
    if (!p) {
        GlobalFree(h);
        return nullptr;
    }
    memset(p, 0, cb);
    vwSetViewUserPtr(AsView(hView), p);
    vwSetViewLongDataHandle(AsView(hView), h);
    return p;
}

void FreeViewData(KdView hView) {
    if (!hView) return;
    HGLOBAL h = vwGetViewLongDataHandle(AsView(hView));
    if (h) {
        GlobalUnlock(h);
        GlobalFree(h);
    }
    vwSetViewUserPtr(AsView(hView), nullptr);
    vwSetViewLongDataHandle(AsView(hView), nullptr);
}

void* GetViewData(KdView hView) { return hView ? vwGetViewUserPtr(AsView(hView)) : nullptr; }

KdView OpenTopView(HINSTANCE hModule, int nViewId, HWND hParent, WNDPROC pfnProc, void* pData) {
    if (g_bTabViewCreation) {
        g_bTabViewCreation = false;
        if (!WindowResourcesOk(hParent)) return nullptr;
        vwSetCreateAsChild(TRUE);
        HVIEW hView = vwCreateView(hModule, nViewId, hParent, pfnProc, pData);
        if (hView) {
            // A page of a tab frame: a child with its own caption (the frame shows it
            // maximised) and none of the free-window system-menu entries.
            HWND hWnd = vwGetViewWindow(hView);
            SetWindowLongA(hWnd, GWL_STYLE, WS_CHILD | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX);
            SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        }
        return hView;
    }
    if (g_Host.bFreeWindows) {
        if (!WindowResourcesOk(hParent)) return nullptr;
        HVIEW hView = vwCreateView(hModule, nViewId, nullptr, pfnProc, pData);
        if (hView && g_Host.pfnAddFreeModeSysMenu) g_Host.pfnAddFreeModeSysMenu(vwGetViewWindow(hView));
        return hView;
    }
    return vwCreateMDIChildView(hModule, nViewId, g_Host.hFrame ? g_Host.hFrame : hParent, pfnProc,
                                pData);
}

HINSTANCE ViewResourceModule() { return g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr); }

KdView ViewOfViewWindow(HWND hWnd) { return vwGetView(hWnd); }

bool InitViewKindRecords(HWND hWnd, int nViewType, const char* pszName) {
    if (!g_Host.pfnInitViewRecords) return true;
    tdViewSettingsRec set = {};
    set.nViewType = nViewType;
    if (pszName) snprintf(set.szName, sizeof set.szName, "%s", pszName);
    return g_Host.pfnInitViewRecords(hWnd, vwGetView(hWnd), nViewType, &set) != nullptr;
}

void FreeViewKindRecords(HWND hWnd) {
    if (g_Host.pfnFreeViewRecords) g_Host.pfnFreeViewRecords(hWnd, vwGetView(hWnd));
}

void SetViewIcons(HWND hWnd, HINSTANCE hModule, LPCSTR pszBig, LPCSTR pszSmall) {
    if (HICON hi = LoadIconA(hModule, pszBig)) SendMessageA(hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(hi));
    if (HICON hi = LoadIconA(hModule, pszSmall)) SendMessageA(hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hi));
}

KdView OpenModalView(HINSTANCE hModule, int nViewId, HWND hParent, WNDPROC pfnProc, void* pData) {
    if (g_lock.hFirst && g_lock.hCurrent) {
        HWND hCur = vwGetViewWindow(g_lock.hCurrent);
        if (!IsOrIsChildOf(hParent, hCur)) {
            BringToTop(hCur);
            return nullptr;
        }
    }
    if (g_lock.hModal && !IsOrIsChildOf(hParent, g_lock.hModal)) {
        BringToTop(g_lock.hModal);
        return nullptr;
    }
    if (!WindowResourcesOk(hParent)) return nullptr;
    HVIEW hView = vwCreateView(hModule, nViewId, hParent, pfnProc, pData);
    if (!hView) return nullptr;
    if (!g_lock.hFirst) g_lock.hFirst = hView;
    g_lock.hCurrent = hView;
    g_lock.hModal = vwGetViewWindow(hView);
    if (g_Host.bFreeWindows) {
        SetWindowPos(g_lock.hModal, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    return hView;
}

int RunViewModal(KdView hView, int nCentre) {
    if (!hView) return -1;
    HVIEW v = AsView(hView);
    if (nCentre == 1) vwSetViewPosition(v, 0, 0, 0, 0, VWP_CENTER);
    HWND hWnd = vwGetViewWindow(v);
    HWND hOwner = GetWindow(hWnd, GW_OWNER);
    if (!hOwner) hOwner = GetParent(hWnd);
    // The socket layer reads nothing while a modal view's own loop runs.
    bool bWasUp = g_bModalBoxUp;
    g_bModalBoxUp = true;
    int nCode = vwShowModalView(v);
    g_bModalBoxUp = bWasUp;
    EndModalRun(v, hOwner);
    return nCode;
}

int ShowViewModal(KdView hView, int nCentre) {
    if (!hView) return 0;
    int nCode = RunViewModal(hView, nCentre);
    if (nCode == -1) {
        ShowStringError(nullptr, IDS_CANNOT_DISPLAY_VIEW, IDS_SYSTEM_ERROR);
        return 0;
    }
    return nCode;
}

bool OpenerMayOpenView() {
    int n = g_Host.pfnRegisteredViewCount ? g_Host.pfnRegisteredViewCount() : 0;
    if (n > kMaxOpenerViews) {
        ShowStringError(nullptr, IDS_MAX_WINDOWS, IDS_RESOURCE_ERROR);
        return false;
    }
    return true;
}

HWND OpenDocumentView(HWND hOwner, int nViewId, WNDPROC pfnProc) {
    if (!OpenerMayOpenView()) return nullptr;
    HVIEW hView = AsView(OpenTopView(g_Host.hInstance, nViewId, hOwner, pfnProc, nullptr));
    if (!hView) return nullptr;
    HWND hWnd = vwGetViewWindow(hView);
    if (g_Host.pfnPlaceDocumentView && g_Host.pfnPlaceDocumentView(hView)) {
        return vwShowView(hView) == 1 ? hWnd : nullptr;
    }
    vwUpdateScreen(hView);
    return ShowOpenedView(hView, hOwner);
}

HWND ShowOpenedView(KdView hOpened, HWND hOwner) {
    HVIEW hView = AsView(hOpened);
    HWND hWnd = vwGetViewWindow(hView);
    int nShown;
    if (g_Host.bFreeWindows) {
        if (g_Host.pfnKeepWindowInView) g_Host.pfnKeepWindowInView(hWnd, nullptr);
        nShown = vwShowView(hView);
    } else {
        if (g_Host.pfnKeepWindowInView) g_Host.pfnKeepWindowInView(hWnd, hOwner);
        nShown = vwShowMDIChildView(hView);
    }
    if (nShown != 1) {
        ShowStringError(nullptr, IDS_CANNOT_DISPLAY_VIEW, IDS_SYSTEM_ERROR);
        return nullptr;
    }
    return hWnd;
}

bool BringModalViewToFront() {
    if (g_lock.hFirst && g_lock.hCurrent) {
        BringToTop(vwGetViewWindow(g_lock.hCurrent));
        return true;
    }
    if (g_lock.hModal) {
        BringToTop(g_lock.hModal);
        return true;
    }
    return false;
}

bool IsModalWindowUp() {
    if (!g_Host.bFreeWindows) return false;
    return g_lock.hModal != nullptr || FirstHiddenOwnerPopup() != nullptr;
}

HWND GetModalWindow() { return g_lock.hModal; }

HWND ModalOwnerFor(HWND hWnd) {
    for (HWND h = hWnd; h; h = GetParent(h))
        if (h == g_lock.hModal) return h;
    return hWnd;
}
void SetModalWindow(HWND hWnd) { g_lock.hModal = hWnd; }

bool IsEditDataChild(HWND hWnd) {
    // The kit's field editor marks the window it works on with an "EditData" property whose
    // block names the edit window (first word) and carries its flag byte at offset 416.
    const BYTE* p = static_cast<const BYTE*>(GetPropA(hWnd, "EditData"));
    if (!p) return false;
    HWND hEdit;
    memcpy(&hEdit, p, sizeof hEdit);
    return hEdit && GetParent(hEdit) == hWnd && (p[416] & 1);
}

bool RefocusModalWindow(HWND hWnd, int nActivation) {
    if (!g_Host.bFreeWindows || IsEditDataChild(hWnd)) return false;
    HWND hPopup = FirstHiddenOwnerPopup();
    if (!hPopup && g_lock.hModal) {
        HWND h = GetWindow(g_lock.hModal, GW_ENABLEDPOPUP);
        hPopup = h ? h : g_lock.hModal;
    }
    if (!hPopup) return false;
    bool bActivating = nActivation != WA_INACTIVE;
    if (hWnd == hPopup) {
        bool bTopmost = (GetWindowLongA(hPopup, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        if (!bActivating) {
            SetWindowPos(hPopup, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        } else if (!bTopmost) {
            SetWindowPos(hPopup, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        }
        return false;
    }
    if (!bActivating) return false;
    FlashToFront(hPopup, hWnd);
    return true;
}

void FlashToFront(HWND hPopup, HWND hOther) {
    if (!(GetWindowLongA(hPopup, GWL_EXSTYLE) & WS_EX_TOPMOST)) {
        SetWindowPos(hPopup, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    if (GetForegroundWindow() != hPopup) {
        // Bringing a window forward can repaint captions from a stale cache: keep both texts.
        char szPopup[256] = "", szOther[256] = "";
        GetWindowTextA(hPopup, szPopup, sizeof szPopup);
        if (hOther) GetWindowTextA(hOther, szOther, sizeof szOther);
        BringWindowToTop(hPopup);
        SetWindowTextA(hPopup, szPopup);
        if (hOther) SetWindowTextA(hOther, szOther);
    }
    FLASHWINFO fi;
    fi.cbSize = sizeof fi;
    fi.hwnd = hPopup;
    fi.dwFlags = FLASHW_CAPTION;
    fi.uCount = 4;
    fi.dwTimeout = 10;
    FlashWindowEx(&fi);
}

bool TakenAsHotKey(HWND hWnd, UINT uMsg, WPARAM wParam) {
    return (uMsg == WM_KEYDOWN || uMsg == WM_SYSKEYDOWN) && g_Host.pfnHandleHotKey &&
           g_Host.pfnHandleHotKey(hWnd, static_cast<UINT>(wParam));
}

void ForwardPrintView(HWND hWnd, WPARAM wParam, LPARAM lParam) {
    if (g_Host.pfnPrintViewCommand) g_Host.pfnPrintViewCommand(hWnd, static_cast<int>(wParam), static_cast<int>(lParam));
}

void ResetFirmViewFlag(HWND hWnd) {
    if (!IsFirmInstallType(g_Host.nInstallType) || !g_Host.bFreeWindows) return;
    if (g_Host.pfnIsTabHosted && g_Host.pfnIsTabHosted(hWnd)) return;
    if (g_Host.pfnClearMenuShown) g_Host.pfnClearMenuShown(hWnd);
    if (g_Host.pfnOnViewActivate) g_Host.pfnOnViewActivate(hWnd, WM_COMMAND, 6861, 0);
}

ViewRecords::ViewRecords(HWND hWnd) {
    HVIEW v = hWnd ? vwGetView(hWnd) : nullptr;
    m_h = v && vwGetViewWindow(v) == hWnd ? vwGetViewDataHandle(v) : nullptr;
    m_p = m_h ? static_cast<tdViewDataRec*>(LocalLock(m_h)) : nullptr;
}

ViewRecords::~ViewRecords() {
    if (m_p) LocalUnlock(m_h);
}

tdViewSettingsRec* ViewRecords::settings() const { return m_p ? m_p->pSettings : nullptr; }

tdViewParamsRec* ViewRecords::params() const { return m_p ? static_cast<tdViewParamsRec*>(m_p->pParams) : nullptr; }
