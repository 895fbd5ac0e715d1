#include "toolkit/DlgBinder.h"

#include <string.h>

#include "viewkit.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"

namespace {

const int kTextRoom = 512;

int ControlKind(HWND hWnd) {
    char szClass[32] = "";
    GetClassNameA(hWnd, szClass, sizeof szClass);
    LONG lStyle = GetWindowLongA(hWnd, GWL_STYLE);
    if (strcmp(szClass, "Static") == 0) return (lStyle & 3) ? 7 : 0;
    if (strcmp(szClass, "Button") == 0) {
        if (lStyle & 3) return 2;
        if (lStyle & 4) return 3;
        return 4;
    }
    if (strcmp(szClass, "Edit") == 0) return 1;
    if (strcmp(szClass, "ComboBox") == 0 || strcmp(szClass, "ListBox") == 0) return -1;
    return 0;
}

} // namespace

BOOL CALLBACK DlgBinder::CollectChild(HWND hWnd, LPARAM lParam) {
    DlgBinder* p = reinterpret_cast<DlgBinder*>(lParam);
    p->m_controls.push_back({hWnd, std::string(), ControlKind(hWnd), static_cast<int>(GetWindowLongA(hWnd, GWL_ID))});
    p->m_texts.emplace_back(kTextRoom, '\0');
    return TRUE;
}

int DlgBinder::Create(HWND hOwner, int nViewId, DlgBinderCallback pfn) {
    Reset();
    m_hOwner = hOwner;
    m_pfnCallback = pfn;
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    m_hView = OpenModalView(hInst, nViewId, hOwner, ViewProc, this);
    if (!m_hView) return 0;
    m_hWnd = vwGetViewWindow(static_cast<HVIEW>(m_hView));
    SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    EnumChildWindows(m_hWnd, CollectChild, reinterpret_cast<LPARAM>(this));
    m_bHasControls = m_controls.empty() ? 0 : 1;
    return m_bHasControls;
}

int DlgBinder::DoModal() {
    if (!m_bHasControls) return -1;
    int n = RunViewModal(m_hView, 1);
    m_hView = nullptr;
    m_hWnd = nullptr;
    if (n == -1) {
        ShowMessageBox(m_hOwner, "Unable to display view", "System Error", MB_SYSTEMMODAL | MB_ICONERROR);
        return 2;
    }
    return n == 1 ? 1 : 2;
}

char* DlgBinder::GetControlText(int nId) {
    for (size_t i = 0; i < m_controls.size(); ++i)
        if (m_controls[i].nId == nId) return m_texts[i].data();
    return nullptr;
}

void DlgBinder::Reset() {
    m_hWnd = nullptr;
    m_hOwner = nullptr;
    m_bHasControls = 0;
    m_pfnCallback = nullptr;
    m_controls.clear();
    m_texts.clear();
}

void DlgBinder::Fill() {
    for (size_t i = 0; i < m_controls.size(); ++i) {
        const ControlRec& c = m_controls[i];
        const char* psz = m_texts[i].data();
        if ((c.nKind == 0 || c.nKind == 1 || c.nKind == 4) && *psz) SetWindowTextA(c.hWnd, psz);
        if (c.nKind == 2 || c.nKind == 3)
            SendMessageA(c.hWnd, BM_SETCHECK, strcmp(psz, "Y") == 0 ? 1 : strcmp(psz, "N") == 0 ? 0 : 2, 0);
    }
}

void DlgBinder::Read() {
    for (size_t i = 0; i < m_controls.size(); ++i) {
        ControlRec& c = m_controls[i];
        char* psz = m_texts[i].data();
        if (c.nKind == 1) {
            GetWindowTextA(c.hWnd, psz, 511);
        } else if (c.nKind == 2 || c.nKind == 3) {
            LRESULT r = SendMessageA(c.hWnd, BM_GETCHECK, 0, 0);
            strcpy(psz, r == 1 ? "Y" : r == 0 ? "N" : "");
        }
        c.sText = psz;
    }
}

LRESULT CALLBACK DlgBinder::ViewProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    DlgBinder* p = reinterpret_cast<DlgBinder*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    if (!p) return DefViewProc(hWnd, uMsg, wParam, lParam);
    p->m_hWnd = hWnd;
    if (uMsg == WM_INITDIALOG) {
        p->Fill();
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
