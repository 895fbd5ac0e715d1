// Our MFC layer: thin C++ objects over Win32 windows, controls and menus, in one shared library
// so that every library built on it shares one handle map and one current resource module.
// Only what the work-order and allocation libraries call is here. Texts are std::string.
//
// The objects:
//  - CWnd binds an object to a window handle (the permanent map) or makes a temporary object
//    for a handle nobody bound (FromHandle; temporaries live until DeleteTempMap).
//  - A subclassed window's messages go to the virtual WindowProc; WM_NOTIFY and WM_DRAWITEM are
//    first offered to the child that sent them (OnChildNotify), so owner-drawn controls draw
//    themselves.
//  - CDialog runs a dialog template of the current resource module, modeless (Create) or modal
//    (DoModal), with data exchange (DDX_Control, DDX_Text).
//  - CResourceScope makes a library's module the current resource module for one export.
// Dependency rule: Win32 (user32, gdi32, comctl32) and the C++ library only.
#ifndef KD_MFC_H
#define KD_MFC_H

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#ifdef KD_MFC_BUILD
#define MFC_API __declspec(dllexport)
#else
#define MFC_API __declspec(dllimport)
#endif

// The module whose resources dialogs, menus and bitmaps are loaded from.
MFC_API HINSTANCE MfcGetResourceHandle();
MFC_API void MfcSetResourceHandle(HINSTANCE h);
// The module that holds the code at an address (a library passes one of its own functions).
MFC_API HINSTANCE MfcModuleOf(const void* pAddress);

// Makes a module current for the resources of one call, then puts the previous one back.
class MFC_API CResourceScope {
public:
    explicit CResourceScope(HINSTANCE h);
    ~CResourceScope();
    CResourceScope(const CResourceScope&) = delete;
    CResourceScope& operator=(const CResourceScope&) = delete;

private:
    HINSTANCE m_hPrevious;
};

class MFC_API CWnd {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd;
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // The object bound to the handle, or a temporary one made for it (none for no handle).
    static CWnd* FromHandle(HWND h);
    // The object bound to the handle, or none.
    static CWnd* FromHandlePermanent(HWND h);
    // Frees the temporary objects FromHandle made.
    static void DeleteTempMap();

    // Binds the object to a handle without taking its messages; Detach undoes it (and any
    // subclassing) and answers the handle.
    bool Attach(HWND h);
    HWND Detach();
    // Binds the object and routes the window's messages to WindowProc.
    bool SubclassWindow(HWND h);
    bool SubclassDlgItem(int nId, CWnd* pParent);

    CWnd* GetDlgItem(int nId) const;
    CWnd* GetParent() const;
    bool DestroyWindow();
    void Invalidate(bool bErase = true) const { InvalidateRect(m_hWnd, nullptr, bErase); }
    void UpdateWindow() const { ::UpdateWindow(m_hWnd); }
    void ShowWindow(int nCmd) const { ::ShowWindow(m_hWnd, nCmd); }
    LRESULT SendMessage(UINT m, WPARAM w = 0, LPARAM l = 0) const { return ::SendMessage(m_hWnd, m, w, l); }
    std::string GetWindowText() const;
    void SetWindowText(const std::string& s) const { ::SetWindowTextA(m_hWnd, s.c_str()); }
    RECT GetClientRect() const;
    RECT GetWindowRect() const;

    // Messages of a subclassed window. The base offers WM_NOTIFY and WM_DRAWITEM to the child
    // that sent them, then calls Default.
    virtual LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam);
    // A message the parent reflected; true when handled (then *pResult is the answer).
    virtual bool OnChildNotify(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Offered every message of the loop before it is dispatched; true when it was used.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Called after the last message of the window; the object is unbound by then.
    virtual void PostNcDestroy() {}

protected:
    // The window's own handling of the message being processed.
    LRESULT Default();
    LRESULT CallSuper(UINT nMsg, WPARAM wParam, LPARAM lParam);
    WNDPROC m_pfnSuper;

    static LRESULT CALLBACK StdWndProc(HWND h, UINT nMsg, WPARAM wParam, LPARAM lParam);

private:
    struct Current {
        UINT nMsg;
        WPARAM wParam;
        LPARAM lParam;
    };
    Current m_current;
    bool m_bTemporary;
};

// Data exchange between a dialog's controls and its members.
struct MFC_API CDataExchange {
    CWnd* m_pDlgWnd;
    bool m_bSaveAndValidate;
};
MFC_API void DDX_Control(CDataExchange* pDX, int nId, CWnd& control);
MFC_API void DDX_Text(CDataExchange* pDX, int nId, std::string& value);
MFC_API void DDX_Text(CDataExchange* pDX, int nId, int& value);
MFC_API void DDX_Check(CDataExchange* pDX, int nId, int& value);

class MFC_API CDialog : public CWnd {
public:
    explicit CDialog(int nTemplateId, CWnd* pParent = nullptr);
    ~CDialog() override;

    // Modeless: the window of the template, or false.
    bool Create(int nTemplateId, CWnd* pParent = nullptr);
    // Modal: IDOK, IDCANCEL or what EndDialog gave; -1 when the template is missing.
    INT_PTR DoModal();
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* pDX);
    bool UpdateData(bool bSaveAndValidate = true);
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;

protected:
    int m_nTemplateId;
    HWND m_hParentWnd;
    bool m_bModal;

private:
    static INT_PTR CALLBACK DlgProc(HWND h, UINT nMsg, WPARAM wParam, LPARAM lParam);
};

class MFC_API CHeaderCtrl : public CWnd {
public:
    int GetItemCount() const { return Header_GetItemCount(m_hWnd); }
    bool GetItemRect(int n, RECT* p) const { return Header_GetItemRect(m_hWnd, n, p) != FALSE; }
    std::vector<int> GetOrderArray() const;
};

class MFC_API CListCtrl : public CWnd {
public:
    DWORD SetExtendedStyle(DWORD dw) const { return (DWORD)ListView_SetExtendedListViewStyle(m_hWnd, dw); }
    DWORD GetExtendedStyle() const { return (DWORD)ListView_GetExtendedListViewStyle(m_hWnd); }
    int GetItemCount() const { return ListView_GetItemCount(m_hWnd); }
    void SetItemCount(int n) const { ListView_SetItemCountEx(m_hWnd, n, LVSICF_NOINVALIDATEALL); }
    int InsertItem(int nItem, const char* pszText) const;
    bool DeleteItem(int nItem) const { return ListView_DeleteItem(m_hWnd, nItem) != FALSE; }
    bool DeleteAllItems() const { return ListView_DeleteAllItems(m_hWnd) != FALSE; }
    bool SetItemState(int nItem, UINT nState, UINT nMask) const;
    UINT GetItemState(int nItem, UINT nMask) const { return ListView_GetItemState(m_hWnd, nItem, nMask); }
    int GetNextItem(int nItem, int nFlags) const { return ListView_GetNextItem(m_hWnd, nItem, nFlags); }
    int GetFirstSelected() const { return GetNextItem(-1, LVNI_SELECTED); }
    bool RedrawItems(int nFirst, int nLast) const { return ListView_RedrawItems(m_hWnd, nFirst, nLast) != FALSE; }
    int InsertColumn(int n, const std::string& title, int nFormat, int nWidth) const;
    bool DeleteColumn(int n) const { return ListView_DeleteColumn(m_hWnd, n) != FALSE; }
    int GetColumnCount() const;
    int GetColumnWidth(int n) const { return ListView_GetColumnWidth(m_hWnd, n); }
    bool SetColumnWidth(int n, int cx) const { return ListView_SetColumnWidth(m_hWnd, n, cx) != FALSE; }
    bool SetColumnOrderArray(const std::vector<int>& order) const;
    std::vector<int> GetColumnOrderArray() const;
    bool GetItemRect(int nItem, RECT* p, int nCode) const { return ListView_GetItemRect(m_hWnd, nItem, p, nCode) != FALSE; }
    HWND GetHeaderHwnd() const { return ListView_GetHeader(m_hWnd); }
    CHeaderCtrl* GetHeaderCtrl() const;

private:
    mutable CHeaderCtrl m_header;
};

class MFC_API CTabCtrl : public CWnd {
public:
    int InsertItem(int n, const std::string& text) const;
    int GetCurSel() const { return TabCtrl_GetCurSel(m_hWnd); }
    int SetCurSel(int n) const { return TabCtrl_SetCurSel(m_hWnd, n); }
    int GetItemCount() const { return TabCtrl_GetItemCount(m_hWnd); }
};

class MFC_API CComboBox : public CWnd {
public:
    int AddString(const std::string& s) const { return (int)SendMessage(CB_ADDSTRING, 0, (LPARAM)s.c_str()); }
    int InsertString(int n, const std::string& s) const { return (int)SendMessage(CB_INSERTSTRING, (WPARAM)n, (LPARAM)s.c_str()); }
    void ResetContent() const { SendMessage(CB_RESETCONTENT); }
    int GetCount() const { return (int)SendMessage(CB_GETCOUNT); }
    int GetCurSel() const { return (int)SendMessage(CB_GETCURSEL); }
    int SetCurSel(int n) const { return (int)SendMessage(CB_SETCURSEL, (WPARAM)n); }
    std::string GetLBText(int n) const;
    int SetItemData(int n, LPARAM v) const { return (int)SendMessage(CB_SETITEMDATA, (WPARAM)n, v); }
    LPARAM GetItemData(int n) const { return (LPARAM)SendMessage(CB_GETITEMDATA, (WPARAM)n); }
    int FindStringExact(int nStart, const std::string& s) const { return (int)SendMessage(CB_FINDSTRINGEXACT, (WPARAM)nStart, (LPARAM)s.c_str()); }
};

// A push button that draws one of three bitmaps: up, down (pressed), focus.
class MFC_API CBitmapButton : public CWnd {
public:
    ~CBitmapButton() override;
    bool LoadBitmaps(const std::string& up, const std::string& down, const std::string& focus);
    bool OnChildNotify(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    bool HasBitmaps() const { return m_ahBitmaps[0] != nullptr; }

private:
    void Free();
    HBITMAP m_ahBitmaps[3] = {};
};

// A library's application object: one per library, made with the library's static data; the
// library's entry runs InitInstance when it is loaded and ExitInstance when it is unloaded.
class MFC_API CWinApp {
public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;
    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // The module the object lives in.
    HINSTANCE m_hInstance;
};

class MFC_API CMenu {
public:
    CMenu();
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;
    HMENU m_hMenu;
    bool LoadMenu(int nId);
    bool CreatePopupMenu();
    bool DestroyMenu();
    HMENU GetSubMenu(int n) const { return ::GetSubMenu(m_hMenu, n); }
    bool AppendMenu(UINT nFlags, UINT_PTR nId, const char* pszText) const { return ::AppendMenuA(m_hMenu, nFlags, nId, pszText) != FALSE; }
    // Tracks a popup menu (this one or a sub-menu handle); with TPM_RETURNCMD the chosen command.
    static int TrackPopupMenu(HMENU h, UINT nFlags, int x, int y, CWnd* pOwner);
};

#endif
