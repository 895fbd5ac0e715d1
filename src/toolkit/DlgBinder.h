// DlgBinder: runs a small modal view without a dialog procedure of its own. It collects the
// view's controls by window class, fills them from the texts it holds, reads them back on OK and
// lets the caller's callback check them before the view closes.
// Dependency rule: toolkit headers include only <windows.h>, the C runtime and each other.
#ifndef KD_TOOLKIT_DLGBINDER_H
#define KD_TOOLKIT_DLGBINDER_H

#include <windows.h>

#include <string>
#include <vector>

class DlgBinder;
// Called on OK; 0 keeps the view open (the callback tells the user why).
typedef int (*DlgBinderCallback)(DlgBinder* pBinder, HWND hOwner);

class DlgBinder {
public:
    struct ControlRec {
        HWND hWnd;
        std::string sText;  // the value: the control's text, or "Y", "N" or empty for check boxes
        int nKind;          // 0 static, 7 centred static, 2 check box, 3 radio, 4 push, 1 edit, -1 list
        int nId;
    };

    DlgBinder() = default;
    DlgBinder(HWND hOwner, int nViewId, DlgBinderCallback pfn) { Create(hOwner, nViewId, pfn); }
    DlgBinder(const DlgBinder&) = delete;
    DlgBinder& operator=(const DlgBinder&) = delete;

    // 1 when the view was made and has controls.
    int Create(HWND hOwner, int nViewId, DlgBinderCallback pfn);
    // 1 after OK, 2 after Cancel, -1 when nothing could be shown.
    int DoModal();
    // The text of the first control with the id (writable before DoModal), null for none.
    char* GetControlText(int nId);
    void Reset();
    HWND Window() const { return m_hWnd; }
    HWND Owner() const { return m_hOwner; }

private:
    static LRESULT CALLBACK ViewProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    static BOOL CALLBACK CollectChild(HWND hWnd, LPARAM lParam);
    void Fill();
    void Read();

    HWND m_hWnd = nullptr;
    std::vector<ControlRec> m_controls;
    HWND m_hOwner = nullptr;
    int m_bHasControls = 0;
    DlgBinderCallback m_pfnCallback = nullptr;
    void* m_hView = nullptr;
    std::vector<std::vector<char>> m_texts;  // room of 512 characters per record
};

#endif
