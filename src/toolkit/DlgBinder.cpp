#include "toolkit/DlgBinder.h"

#include <string.h>

#include "viewkit.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"

namespace {

int ControlKind(HWND hWnd) {
    char szClass[32] = "";
    GetClassNameA(hWnd, szClass, sizeof szClass);
    LONG lStyle = GetWindowLongA(hWnd, GWL_STYLE);
    if (strcmp(szClass, "Static") == 0) return (lStyle & 3) ? DBK_CENTREDSTATIC : DBK_STATIC;
    if (strcmp(szClass, "Button") == 0) {
        if (lStyle & 3) return DBK_CHECK;
        if (lStyle & 4) return DBK_RADIO;
        return DBK_PUSH;
    }
    if (strcmp(szClass, "Edit") == 0) return DBK_EDIT;
    if (strcmp(szClass, "ComboBox") == 0 || strcmp(szClass, "ListBox") == 0) return DBK_LIST;
    return DBK_STATIC;
}

} // namespace

DlgBinder::~DlgBinder() { Reset(); }

BOOL CALLBACK DlgBinder::CollectChild(HWND hWnd, LPARAM lParam) {
    DlgBinder* p = reinterpret_cast<DlgBinder*>(lParam);
    p->m_controls.push_back({hWnd, std::string(kTextRoom, '\0'), ControlKind(hWnd), static_cast<int>(GetWindowLongA(hWnd, GWL_ID))});
    return TRUE;
}

int DlgBinder::Create(HWND hOwner, int nViewId, DlgBinderCallback pfn) {
    Reset();
    m_hOwner = hOwner;
    m_pfnCallback = pfn;
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    KdView hView = OpenModalView(hInst, nViewId, hOwner, ViewProc, this);
    if (!hView) return 0;
    m_hWnd = vwGetViewWindow(static_cast<HVIEW>(hView));
    SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    EnumChildWindows(m_hWnd, CollectChild, reinterpret_cast<LPARAM>(this));
    m_bHasControls = m_controls.empty() ? 0 : 1;
    return m_bHasControls;
}

// A view made but never run still holds the modal lock: it is run to its end before it shows,
// so the kit destroys it and the lock goes back along the chain.
void DlgBinder::CloseUnshown() {
    HVIEW hView = m_hWnd && IsWindow(m_hWnd) ? vwGetView(m_hWnd) : nullptr;
    if (!hView || vwIsModalRunning(hView)) return;
    m_bClosing = true;
    RunViewModal(hView, 0);
    m_bClosing = false;
    m_hWnd = nullptr;
}

int DlgBinder::DoModal() {
    if (!m_bHasControls) {
        CloseUnshown();
        return -1;
    }
    HVIEW hView = m_hWnd ? vwGetView(m_hWnd) : nullptr;
    int n = hView ? RunViewModal(hView, 1) : -1;
    m_hWnd = nullptr;
    if (n == -1) {
        ShowMessageBox(m_hOwner, "Unable to display view", "System Error", MB_SYSTEMMODAL | MB_ICONERROR);
        return 2;
    }
    // The kit ends a Cancel (and a closed window) with 0 after the binder's 2.
    return n == 1 ? 1 : 2;
}

char* DlgBinder::GetControlText(int nId) {
    for (ControlRec& c : m_controls)
        if (c.nId == nId) return &c.sText[0];
    return nullptr;
}

void DlgBinder::Reset() {
    CloseUnshown();
    m_hWnd = nullptr;
    m_hOwner = nullptr;
    m_bHasControls = 0;
    m_pfnCallback = nullptr;
    m_controls.clear();
}

void DlgBinder::Fill() {
    for (const ControlRec& c : m_controls) {
        const char* psz = c.Text();
        if ((c.nKind == DBK_STATIC || c.nKind == DBK_EDIT || c.nKind == DBK_PUSH) && *psz) SetWindowTextA(c.hWnd, psz);
        if (c.nKind == DBK_CHECK || c.nKind == DBK_RADIO)
            SendMessageA(c.hWnd, BM_SETCHECK, strcmp(psz, "Y") == 0 ? 1 : strcmp(psz, "N") == 0 ? 0 : 2, 0);
    }
}

void DlgBinder::Read() {
    for (ControlRec& c : m_controls) {
        char* psz = &c.sText[0];
        if (c.nKind == DBK_EDIT) {
            GetWindowTextA(c.hWnd, psz, kTextRoom - 1);
        } else if (c.nKind == DBK_CHECK || c.nKind == DBK_RADIO) {
            LRESULT r = SendMessageA(c.hWnd, BM_GETCHECK, 0, 0);
            strcpy(psz, r == 1 ? "Y" : r == 0 ? "N" : "");
        }
    }
}

LRESULT CALLBACK DlgBinder::ViewProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    DlgBinder* p = reinterpret_cast<DlgBinder*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    if (!p) return DefViewProc(hWnd, uMsg, wParam, lParam);
    p->m_hWnd = hWnd;
    if (uMsg == WM_INITDIALOG) {
        if (p->m_bClosing) EndDialog(hWnd, -1);
        else p->Fill();
        return 1;
    }
    if (uMsg == WM_COMMAND && LOWORD(wParam) == IDOK) {
        p->Read();
        if (p->m_pfnCallback && p->m_pfnCallback(p, p->m_hOwner) == 0) return 0;
        EndDialog(hWnd, 1);
    } else if (uMsg == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        EndDialog(hWnd, 2);
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}
