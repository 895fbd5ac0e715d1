// HistoryComboBox: a system combo box that remembers what was entered. Committed texts (Tab,
// Enter, focus loss) join the list newest first after any fixed entries; past the maximum the
// oldest typed entry goes. It can upper-case what it adds, draws its own frame and optionally a
// shaded drop button, and tells its parent of a commit with CBN_SELENDOK. Its list is owner
// drawn: the parent hands WM_DRAWITEM for it back to the control.
// Dependency rule: Win32 and the table control's text helpers only.
#ifndef KD_TOOLKIT_HISTORYCOMBO_H
#define KD_TOOLKIT_HISTORYCOMBO_H

#include <windows.h>

#define HISTORY_COMBO_CLASS "HistoryComboBox"

struct tdHistoryComboRec;

// Registers the class over the system combo box (1 registered, 0 not). Called at start-up.
int RegisterHistoryComboBox(HINSTANCE hModule);

// A null-safe handle to one control's state: without a control every operation that answers a
// message yields -1, window operations 0, setters nothing.
class HistoryCombo {
 public:
    HistoryCombo() = default;
    explicit HistoryCombo(HWND hWnd);
    void Attach(HWND hDialog, int nId);
    HWND Window() const;

    int AddString(const char* psz);
    int AddFixedString(const char* psz, bool bFixed);
    int DeleteString(int nIndex);
    int FindStringExact(int nStart, const char* psz);
    int GetCount();
    int GetCurSel();
    int GetLBText(int nIndex, char* pszBuf);
    int LimitText(int n);
    int ResetContent();
    int SetCurSel(int nIndex);
    int SetItemData(int nIndex, DWORD dwValue);
    int GetWindowText(char* pszBuf, int cch);
    int InvalidateRect(const RECT* prc, BOOL bErase);
    int EnableWindow(BOOL bOn);
    int SetWindowPos(HWND hAfter, int x, int y, int cx, int cy, UINT uFlags);
    int ShowWindow(int nCmd);
    void SetKeepHistory(bool bOn);
    void SetMaxHistory(int n);
    void SetOwnButton(bool bOn);
    void SetUpperCase(bool bOn);
    void SetButtonColor(COLORREF clr);
    void SetFont(const LOGFONTA* pFont, BOOL bRedraw);
    void MoveSelToTop();
    // The text last committed (or last moved to the top); "" without a control.
    const char* LastText() const;

 private:
    tdHistoryComboRec* m_p = nullptr;
};

#endif
