// The OMS Staging window's alert window: the program's alert window that can also sound each
// alert (the warning beep or a chosen sound file) and be set up with dialog 9525.
// Dependency rule: the monitor's alert window and <windows.h>.
#ifndef KD_OMS_OMSALERTDLG_H
#define KD_OMS_OMSALERTDLG_H

#include <windows.h>

#include <string>

#include "monitor/AlertWnd.h"

class COMSAlertDlg : public CAlertWnd {
public:
    COMSAlertDlg(HWND hOwner, const char* pszTitle);
    ~COMSAlertDlg() override;
    int AddMessage(const char* pszText, void* pReserved, int nColorKind) override;
    int CreateMenuBar() override;
    int Show() override;
    LRESULT OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;

    virtual int ClearCustomSound() { return m_bCustomSound = 0; }
    virtual int ClearDisplay() { return m_bDisplay = 0; }
    virtual int ClearSound() { return m_bSound = 0; }
    virtual int RunConfiguration();
    virtual int IsDisplay() { return m_bDisplay; }
    virtual int IsCustomSound() { return m_bCustomSound; }
    virtual int IsSound() { return m_bSound; }
    virtual const std::string* GetSoundFile() { return &m_strSoundFile; }
    virtual int SetDisplay() { return m_bDisplay = 1; }
    virtual int SetCustomSound() { return m_bCustomSound = 1; }
    virtual int SetSound() { return m_bSound = 1; }
    virtual void SetSoundFile(const char* pszPath) { m_strSoundFile = pszPath ? pszPath : ""; }

private:
    int m_bDisplay = 1;
    int m_bSound = 0;
    int m_bCustomSound = 0;
    std::string m_strSoundFile = "c:\\winnt\\media\\ding.wav";
    HWND m_hAlertOwner;
};

// What an alert sounds: the sound file, or null for the warning beep. Tests catch it here;
// null restores playing the sound.
typedef void (*OmsAlertSoundFn)(const char* pszFile);
void SetOmsAlertSoundHook(OmsAlertSoundFn pfn);

enum { OMS_ALERT_CONFIG_CMD = 1082 };

#endif
