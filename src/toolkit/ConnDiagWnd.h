// The connection diagnostics window: a modeless dialog of the wrapper classes that lists the
// socket layer's slot event lines in a table, owned by the connection window.
// Dependency rule: toolkit headers include only <windows.h>, the C runtime and each other.
#ifndef KD_TOOLKIT_CONNDIAGWND_H
#define KD_TOOLKIT_CONNDIAGWND_H

#include <windows.h>

#include <stddef.h>

#include "toolkit/Wrappers.h"

// One row of table 2032 (144 bytes): four text columns.
struct ConnDiagRow {
    char szTime[32];
    char szEvent[64];
    char szServer[32];
    char szPort[16];
};
static_assert(sizeof(ConnDiagRow) == 144, "ConnDiagRow");
static_assert(offsetof(ConnDiagRow, szEvent) == 32, "ConnDiagRow.32");
static_assert(offsetof(ConnDiagRow, szServer) == 96, "ConnDiagRow.96");
static_assert(offsetof(ConnDiagRow, szPort) == 128, "ConnDiagRow.128");

enum { IDD_CONN_DIAG_WND = 2031, IDC_CONN_DIAG_TABLE = 2032, IDC_CONN_DIAG_CHECK = 9071 };

// What the diagnostics windows (this one and the About box's) do alike: on WM_INITDIALOG the
// login icons, colour index 0 of the table and the first place (-1, -1: not yet placed); on
// WM_SIZE the table fills the window; on WM_GETMINMAXINFO the 200 x 200 minimum. True when the
// message was one of those.
bool HandleDiagWindowMessage(HWND hWnd, UINT uMsg, LPARAM lParam, int nTableId, LRESULT* pResult);

class CConnDiagWnd : public CDialogWnd {
public:
    // Created at once, hidden, at (-1, -1) so that the first ShowBeside places it.
    explicit CConnDiagWnd(HWND hOwner);
    ~CConnDiagWnd() override;

    // Appends a line (at most 127 characters are taken) and moves the focus to its row.
    void AddLine(const char* pszText);
    // A line's columns: the part before the first ":" from its seventh character on (a time
    // stamp keeps its colons), then the next three ":" parts without one leading blank each,
    // every part cut to its column.
    static void SplitLine(const char* pszText, ConnDiagRow* pRow);
    HWND Table() const { return GetDlgItem(m_hWnd, IDC_CONN_DIAG_TABLE); }

    bool OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser) override;
};

#endif
