// CFillAlertDlg: the "Fill Alert" window, a CAlertWnd that shows one message at a time in large
// bold red text from dialog 9655, paged with "&Previous" and "&Next" and counted "%d of %d". It
// shares the fill messages window's list, so both hold the same fills.
// Dependency rule: as monitor/AlertWnd.h.
#ifndef KD_MONITOR_FILLALERTDLG_H
#define KD_MONITOR_FILLALERTDLG_H

#include "monitor/AlertWnd.h"

enum {
    IDD_FILL_ALERT = 9655, IDC_FILL_ALERT_NEXT = 100, IDC_FILL_ALERT_PREVIOUS = 101, IDC_FILL_ALERT_CLEAR = 102,
    IDC_FILL_ALERT_POSITION = 103, IDC_FILL_ALERT_TEXT = 104
};

class CFillAlertDlg : public CAlertWnd {
public:
    CFillAlertDlg(HWND hOwner, const char* pszTitle, int bFlash, int nColorKinds, const char* pszName, int bHotKeyMode,
                  int nKind, int bSizable, CAlertMessageList* pSharedList);
    ~CFillAlertDlg() override;

    int AddMessage(const char* pszText, void* pReserved, int nColorKind) override;
    int Show() override;
    int ShowNow() override;
    int ShowExisting() override;
    int Create() override;
    int Refill() override;
    int ShowNewest() override;

    // After the base class's slots, in this order.
    virtual int EnableButtons();
    virtual int Previous();
    virtual int Next();
    virtual const std::string* GetTitle() { return &m_strTitle; }
    virtual int GetIndex() { return m_nIndex; }
    virtual void SetIndex(int n) { m_nIndex = n; }
    virtual int ShowPosition();

    static INT_PTR CALLBACK FillAlertProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

private:
    int m_nIndex = 0;
};

#endif
