// The "Server Diagnostics" window: a modeless window of one table that lists the text lines of
// a connection diagnostics run, one line a row. The About box makes it, hands it every line and
// forgets it when it closes.
#ifndef KD_FRAME_SERVERDIAG_H
#define KD_FRAME_SERVERDIAG_H

#include <windows.h>

#include "toolkit/ConnDiagWnd.h"
#include "toolkit/Wrappers.h"

enum { UM_DIAGOWNER = WM_USER + 1 }; // wParam: the new notify window

class CServerDiagWnd : public CDialogWnd {
public:
    // Made at once, hidden, at (-1, -1): the opener places it with ShowBeside.
    explicit CServerDiagWnd(HWND hNotify);
    ~CServerDiagWnd() override;

    // The text's lines (at most 127 characters of it are taken) appended, one row each; every
    // carriage return and every line feed ends a line. The newest row is scrolled into view.
    void AddDiagText(const char* pszText);
    HWND Notify() const { return m_hNotify; }
    HWND Table() const { return m_hWnd ? GetDlgItem(m_hWnd, 11002) : nullptr; }

    bool OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser) override;

private:
    HWND m_hNotify = nullptr;
    char m_szRow[128] = {};
};

#endif
