/*
 * Fills a one-table window with diagnostics text, split into rows, and tells a notify window when
 * the user closes it. Shared diagnostics messages go to HandleDiagWindowMessage first; what is
 * left is a change of notify window and the close. Closing detaches the object from its window
 * before the object itself is deleted, and that order must be kept.
 */
#include "frame/ServerDiag.h"

#include <string.h>

#include "WinTbl.h"
#include "frame/AboutBox.h"
#include "frame/Frame.h"
#include "links/ConnDiag.h"

CServerDiagWnd::CServerDiagWnd(HWND hNotify) : CDialogWnd(11001, g_hFrameWnd), m_hNotify(hNotify) {
    Create(11001, g_hFrameWnd, 0, 0);
}

CServerDiagWnd::~CServerDiagWnd() {
    // After WM_CLOSE m_hWnd is already null, so the window is not destroyed a second time here.
    if (m_hWnd && IsWindow(m_hWnd)) {
        HWND h = m_hWnd;
        SetWindowLongPtrA(h, GWLP_USERDATA, 0);
        m_hWnd = nullptr;
        DestroyWindow(h);
    }
}

void CServerDiagWnd::AddDiagText(const char* pszText) {
    char sz[128];
    lstrcpynA(sz, pszText ? pszText : "", sizeof sz);
    memset(m_szRow, 0, sizeof m_szRow);
    tdWinTableRec* t = Table() ? WtFromWindow(Table()) : nullptr;
    if (!t) return;
    const char* p = sz;
    for (;;) {
        // "a\r\nb" gives three rows: "a", an empty one and "b". Empty or null text still adds one
        // empty row.
        size_t n = strcspn(p, "\r\n");
        memset(m_szRow, 0, sizeof m_szRow);
        memcpy(m_szRow, p, n);
        WtDo(t, WT_ROW_ADD, -1, m_szRow);
        if (!p[n]) break;
        p += n + 1; // each carriage return and each line feed is a separator of its own
    }
    int nRows = WtGet(t, WT_ROW_COUNT, 0, nullptr);
    if (nRows >= 1) {
        tdWtCellPos focus = {0, nRows - 1, 0};
        WtSetCellPos(t, WT_CELL_FOCUS, &focus);
    }
}

bool CServerDiagWnd::OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM) {
    if (HandleDiagWindowMessage(hWnd, uMsg, lParam, 11002, pResult)) return true;
    switch (uMsg) {
    case UM_DIAGOWNER:
        m_hNotify = reinterpret_cast<HWND>(wParam);
        *pResult = 0;
        return true;
    case WM_CLOSE: {
        // Kept in a local because it is needed again after the object has been deleted.
        HWND hNotify = m_hNotify;
        if (hNotify) PostMessageA(hNotify, UM_DIAGDONE, 1, 0);
        CloseDiagnosticsWindow(hNotify, false, false);
        SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
        m_hWnd = nullptr;
        DestroyWindow(hWnd);
        // This deletes the object: nothing of it is touched afterwards.
        CloseDiagnosticsWindow(hNotify, true, false);
        *pResult = 0;
        return true;
    }
    default: return false;
    }
}
