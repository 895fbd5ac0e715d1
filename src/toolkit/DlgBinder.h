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

// Control kinds of the records.
enum : int {
    DBK_LIST = -1,         // "ComboBox" and "ListBox": collected, never filled or read
    DBK_STATIC = 0,        // left-aligned "Static", and any class not listed here
    DBK_EDIT = 1,          // "Edit"
    DBK_CHECK = 2,         // "Button" with a low style bit: check boxes, automatic radios, group boxes
    DBK_RADIO = 3,         // plain radio buttons
    DBK_PUSH = 4,          // any other "Button"
    DBK_CENTREDSTATIC = 7, // "Static" centred, right-aligned or an icon
};

class DlgBinder {
public:
    // One per descendant control, in the order the system enumerates them. The text is the
    // value: the control's text, or "Y", "N" or empty for check-like buttons; its string holds
    // room for 512 characters from the start, the value ending at the first NUL.
    struct ControlRec {
        HWND hWnd;
        std::string sText;
        int nKind;
        int nId;
        const char* Text() const { return sText.c_str(); }
    };
    static const int kTextRoom = 512;

    DlgBinder() = default;
    DlgBinder(HWND hOwner, int nViewId, DlgBinderCallback pfn) { Create(hOwner, nViewId, pfn); }
    ~DlgBinder();
    DlgBinder(const DlgBinder&) = delete;
    DlgBinder& operator=(const DlgBinder&) = delete;

    // 1 when the view was made and has controls.
    int Create(HWND hOwner, int nViewId, DlgBinderCallback pfn);
    // 1 after OK, 2 after Cancel, -1 when nothing was shown.
    int DoModal();
    // The text of the first control with the id (writable before DoModal, room for 511
    // characters), null for none.
    char* GetControlText(int nId);
    void Reset();
    HWND Window() const { return m_hWnd; }
    HWND Owner() const { return m_hOwner; }
    const std::vector<ControlRec>& Controls() const { return m_controls; }

private:
    static LRESULT CALLBACK ViewProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    static BOOL CALLBACK CollectChild(HWND hWnd, LPARAM lParam);
    void Fill();
    void Read();
    void CloseUnshown();

    HWND m_hWnd = nullptr;
    std::vector<ControlRec> m_controls;
    HWND m_hOwner = nullptr;
    int m_bHasControls = 0;
    DlgBinderCallback m_pfnCallback = nullptr;
    bool m_bClosing = false;  // the view is being closed without being shown
};

#endif
