/*
 * Shows connection event lines as rows of a table in a dialog window. A line enters through
 * AddLine, which has SplitLine cut it into four columns, appends the row and moves the focus to
 * it. OnMessage offers each message first to HandleDiagWindowMessage, which looks after icons,
 * colours and sizing, and handles the cancel command itself by hiding the window, which is
 * destroyed with its object.
 */
#include "toolkit/ConnDiagWnd.h"

#include <string.h>

#include "WinTbl.h"

namespace {

void CopyPart(char* pszOut, size_t cbOut, const char* p, size_t n) {
    // Needs cbOut of at least 1; a longer part is cut to cbOut - 1 characters so that the
    // terminator fits.
    if (n >= cbOut) n = cbOut - 1;
    memcpy(pszOut, p, n);
    pszOut[n] = 0;
}

} // namespace

bool HandleDiagWindowMessage(HWND hWnd, UINT uMsg, LPARAM lParam, int nTableId, LRESULT* pResult) {
    switch (uMsg) {
    case WM_INITDIALOG: {
        HINSTANCE hInst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hWnd, GWLP_HINSTANCE));
        if (HICON h = LoadIconA(hInst, "IDI_LOGINB")) SendMessageA(hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(h));
        if (HICON h = LoadIconA(hInst, "IDI_LOGINS")) SendMessageA(hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(h));
        if (tdWinTableRec* t = WtFromWindow(GetDlgItem(hWnd, nTableId))) WtSetColorIndexColors(t, 0, 0x5A0000, 0xFFF8F8);
        SetWindowPos(hWnd, nullptr, -1, -1, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        *pResult = FALSE;
        return true;
    }
    case WM_SIZE:
        MoveWindow(GetDlgItem(hWnd, nTableId), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        *pResult = 0;
        return true;
    case WM_GETMINMAXINFO:
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = POINT{200, 200};
        *pResult = 0;
        return true;
    default: return false;
    }
}

CConnDiagWnd::CConnDiagWnd(HWND hOwner) : CDialogWnd(IDD_CONN_DIAG_WND, hOwner) {
    Create(IDD_CONN_DIAG_WND, hOwner, 0, 0);
}

CConnDiagWnd::~CConnDiagWnd() {
    if (m_hWnd && IsWindow(m_hWnd)) {
        HWND h = m_hWnd;
        // DestroyWindow sends messages before it returns, so the window's user data and m_hWnd are
        // cleared first.
        SetWindowLongPtrA(h, GWLP_USERDATA, 0);
        m_hWnd = nullptr;
        DestroyWindow(h);
    }
}

void CConnDiagWnd::SplitLine(const char* pszText, ConnDiagRow* pRow) {
    memset(pRow, 0, sizeof *pRow);
    char sz[128];
    lstrcpynA(sz, pszText ? pszText : "", sizeof sz);
    size_t n = strlen(sz);
    // Starting at index 6 skips the colons inside a time stamp: "12:30:05: Connect: host: 80" is
    // cut at index 8 and gives "12:30:05", "Connect", "host" and "80".
    const char* pColon = n > 6 ? strchr(sz + 6, ':') : nullptr;
    // Without such a colon the whole line goes into the time column, cut to 31 characters.
    if (!pColon) {
        CopyPart(pRow->szTime, sizeof pRow->szTime, sz, n);
        return;
    }
    CopyPart(pRow->szTime, sizeof pRow->szTime, sz, static_cast<size_t>(pColon - sz));
    char* apszOut[3] = {pRow->szEvent, pRow->szServer, pRow->szPort};
    size_t acb[3] = {sizeof pRow->szEvent, sizeof pRow->szServer, sizeof pRow->szPort};
    const char* p = pColon + 1;
    for (int i = 0; i < 3 && p; ++i) {
        if (*p == ' ') ++p;
        const char* pEnd = strchr(p, ':');
        size_t nPart = pEnd ? static_cast<size_t>(pEnd - p) : strlen(p);
        CopyPart(apszOut[i], acb[i], p, nPart);
        p = pEnd ? pEnd + 1 : nullptr;
    }
}

void CConnDiagWnd::AddLine(const char* pszText) {
    tdWinTableRec* t = m_hWnd ? WtFromWindow(Table()) : nullptr;
    if (!t) return;
    ConnDiagRow row;
    SplitLine(pszText, &row);
    int nRow = WtDo(t, WT_ROW_ADD, -1, &row);
    if (nRow < 0) return;
    tdWtCellPos focus = {0, nRow, 0};
    WtSetCellPos(t, WT_CELL_FOCUS, &focus);
}

bool CConnDiagWnd::OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM) {
    if (HandleDiagWindowMessage(hWnd, uMsg, lParam, IDC_CONN_DIAG_TABLE, pResult)) return true;
    switch (uMsg) {
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL) {
            // Hiding the window also clears the owner's check box, so the box keeps matching what
            // is on screen.
            if (m_hOwner) CheckDlgButton(m_hOwner, IDC_CONN_DIAG_CHECK, BST_UNCHECKED);
            ShowWindow(hWnd, SW_HIDE);
            *pResult = 0;
            return true;
        }
        return false;
    default: return false;
    }
}
