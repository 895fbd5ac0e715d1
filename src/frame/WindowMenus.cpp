// Window menus and window commands. Temporary: the frame shows its base menu whatever view is
// active; per-view menus, the Window menu's list and the window commands come with their issue.
#include "frame/Frame.h"

void SetViewMenus(HWND, bool) {
    if (g_hFrameWnd && g_hMDIClient && g_hBaseMenu && !g_Settings.bFreeWindows) {
        if (GetMenu(g_hFrameWnd) != g_hBaseMenu) {
            SendMessageA(g_hMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(g_hBaseMenu), 0);
            DrawMenuBar(g_hFrameWnd);
        }
    }
}

void UpdateWindowMenu(HMENU) {}
void OnWindowMenuPopup(HMENU, int, BOOL) {}

void RestoreAllViews() {
    for (int i = 1; i <= RegisteredViewCount(); ++i) {
        const tdViewRegRec* e = RegistryEntry(i);
        if (e->nViewType == VT_CONNECTION) continue;
        if (!IsViewTabHosted(e->hWnd) && g_hMDIClient) SendMessageA(g_hMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(e->hWnd), 0);
    }
}

void MinimizeAllWindows() {
    for (int i = 1; i <= RegisteredViewCount(); ++i) ShowWindow(RegistryEntry(i)->hWnd, SW_MINIMIZE);
}

void BringAllToFront(int) {
    for (int i = 1; i <= RegisteredViewCount(); ++i) {
        SetWindowPos(RegistryEntry(i)->hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

// The tab frame shows a hosted view's page; until it exists the view is simply shown.
void ShowTabHostedPage(HWND hWnd) { ShowWindow(hWnd, SW_SHOW); }
