// Control and dialog wrapper classes: a window bound to an object through its user data
// (CSubclassCtrl), a number-only edit (CNumEditCtrl), dialogs with one shared dialog procedure
// and data exchange (CDialogWnd), chained edits with Tab/Enter focus movement and a growable
// text buffer (StrBuf).
// Dependency rule: toolkit headers include only <windows.h>, the C runtime and each other.
#ifndef KD_TOOLKIT_WRAPPERS_H
#define KD_TOOLKIT_WRAPPERS_H

#include <windows.h>

#include <commctrl.h>
#include <stddef.h>

// The exchange record, cleared before every exchange (64 bytes).
struct FieldBinding {
    int nKind;          // 0: failure kind: 1 missing, 3 too high, 4 too low, 5 too long, 6 no selection
    int nControlKind;   // 4: 23 for the item data of a list box
    int nDirection;     // 8: 0 load, 1 save
    HWND hDialog;       // 12
    int nControlId;     // 16
    int nUserValue;     // 20
    void* pPointer;     // 24: a text buffer of the control, when one is involved
    int nValue;         // 28
    double dFirst;      // 32: a limit
    int nFirst;         // 40: lengths or limits
    int nSecond;        // 44
    double dSecond;     // 48
    double dThird;      // 56
};
static_assert(sizeof(void*) == 4, "the exchange record holds 32-bit pointers");
static_assert(sizeof(FieldBinding) == 64, "FieldBinding");
static_assert(offsetof(FieldBinding, nControlKind) == 4, "FieldBinding.4");
static_assert(offsetof(FieldBinding, nDirection) == 8, "FieldBinding.8");
static_assert(offsetof(FieldBinding, hDialog) == 12, "FieldBinding.12");
static_assert(offsetof(FieldBinding, nControlId) == 16, "FieldBinding.16");
static_assert(offsetof(FieldBinding, nUserValue) == 20, "FieldBinding.20");
static_assert(offsetof(FieldBinding, pPointer) == 24, "FieldBinding.24");
static_assert(offsetof(FieldBinding, nValue) == 28, "FieldBinding.28");
static_assert(offsetof(FieldBinding, dFirst) == 32, "FieldBinding.32");
static_assert(offsetof(FieldBinding, nFirst) == 40, "FieldBinding.40");
static_assert(offsetof(FieldBinding, nSecond) == 44, "FieldBinding.44");
static_assert(offsetof(FieldBinding, dSecond) == 48, "FieldBinding.48");
static_assert(offsetof(FieldBinding, dThird) == 56, "FieldBinding.56");

enum { FB_MISSING = 1, FB_TOO_HIGH = 3, FB_TOO_LOW = 4, FB_TOO_LONG = 5, FB_NO_SELECTION = 6, FB_LIST_ITEM_DATA = 23 };

// Wraps a window: the object lives in the window's user data while the wrapper has replaced
// its window procedure. No virtual destructor: a wrapper is never deleted through this type.
class CSubclassCtrl {
public:
    explicit CSubclassCtrl(HWND hWnd = nullptr);
    CSubclassCtrl(HWND hWnd, bool bSubclass);
    virtual ~CSubclassCtrl();
    CSubclassCtrl(const CSubclassCtrl&) = delete;
    CSubclassCtrl& operator=(const CSubclassCtrl&) = delete;

    virtual bool PreFilter(MSG* pMsg);
    virtual void PreCreate(CREATESTRUCTA* pcs);
    virtual bool OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser);
    virtual void OnAttach();
    virtual bool DoDataExchange(FieldBinding* pRec, int nDirection, int nControlId, int nUserValue);
    virtual void OnExchangeFailure(int nKind, int nDirection, int nControlKind, HWND hDialog, int nControlId,
                                   int nUserValue, void* pPointer, int nValue, double dFirst, int nFirst,
                                   int nSecond, double dSecond, double dThird);

    int Attach(HWND hWnd);
    HWND Create(const char* pszClass, HWND hParent, const RECT* prc, const char* pszText, DWORD dwStyle,
                DWORD dwExStyle, int nId, void* pCreateParam, LPARAM lUser);
    void AddTool(HWND hToolTip, const char* pszText, UINT uFlags, const RECT* prc, LPARAM lToolValue);
    bool GetToolInfo(TOOLINFOA* pOut);
    static bool ParseDouble(const char* pszText, double* pOut);
    double GetDouble();
    void SetItemData(int nIndex, LPARAM lValue);

    HWND Window() const { return m_hWnd; }
    bool Subclassed() const { return m_bSubclassed; }

    // The default rectangle Create takes when none is given (the use-default position).
    static RECT s_rcDefault;

protected:
    friend class CDialogWnd;
    static LRESULT CALLBACK SharedWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    void Detach();

    HWND m_hWnd = nullptr;
    LPARAM m_lUser = 0;
    HWND m_hToolTip = nullptr;
    char* m_pszToolText = nullptr;
    bool m_bSubclassed = false;
    WNDPROC m_pfnPrev = DefWindowProcA;
    bool m_bModal = false;
    UINT m_uToolFlags = 0;
    RECT m_rcTool = {0, 0, 0, 0};
    LPARAM m_lToolValue = 0;
};

// An edit that takes only digits, backspace, "-" and "."; anything else beeps.
class CNumEditCtrl : public CSubclassCtrl {
public:
    CNumEditCtrl(HWND hWnd, bool bSubclass) : CSubclassCtrl(hWnd, bSubclass) {}
    bool PreFilter(MSG* pMsg) override;
};

// A dialog run through one shared dialog procedure: data exchange on opening and OK, the
// modal lock and, in free-window mode, the input guard while another modal window is up.
class CDialogWnd : public CSubclassCtrl {
public:
    explicit CDialogWnd(int nTemplateId, HWND hOwner = nullptr);
    virtual ~CDialogWnd();

    HWND Create(int nTemplateId, HWND hOwner, LPARAM lParam, LPARAM lUser);
    // The end code; 2 when the dialog is open already or has no template, -1 while another
    // modal window owns the input.
    INT_PTR DoModal(HWND hOwner, LPARAM lParam, LPARAM lUser);
    bool UpdateData(int nDirection, int nControlId, int nUserValue);
    void OnOK();
    void ShowBeside(HWND hWnd, int nShow);
    void CenterWindow(HWND hRef, int dx, int dy);
    void GetItem(CSubclassCtrl* pOut, int nId);
    HWND GetItemHwnd(int nId);

    int TemplateId() const { return m_nTemplateId; }
    HWND Owner() const { return m_hOwner; }

protected:
    // OK's exchange of a list whose chosen line's item data is the value: no chosen line is a
    // failure, reported through OnExchangeFailure. Opening the dialog exchanges nothing (its
    // list is filled afterwards).
    bool ExchangeChosenLine(FieldBinding* pRec, int nDirection, int nListId, int* pValue);
    // The modal run without the refusal, for boxes that must show over a modal window; the
    // lock is left to the dialog's own hand-back when bKeepLock is set.
    INT_PTR RunModal(HWND hOwner, LPARAM lParam, LPARAM lUser, bool bKeepLock);
    static INT_PTR CALLBACK FirstDialogProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);
    static INT_PTR CALLBACK SharedDialogProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);

    HWND m_hOwner = nullptr;
    int m_nTemplateId = 0;
};

// A list box's selection exchanged with the item data: 1 on success, 0 on failure (the record
// is filled when the failure counts: a required field, or a list that lacks the value).
int ExchangeListSelection(FieldBinding* pRec, HWND hDialog, int nListId, int* pValue, int nDirection, bool bRequired);

// The "Accounts" list dialog (template 14212): a list of accounts (list 14213) whose chosen
// line's item data OK stores as the selected value. What fills the list and what the choice
// does are its users'.
class CAccountListDlg : public CDialogWnd {
public:
    enum { kTemplate = 14212, kList = 14213 };
    CAccountListDlg() : CDialogWnd(kTemplate) {}
    bool DoDataExchange(FieldBinding* pRec, int nDirection, int nControlId, int nUserValue) override;

    int m_nSelected = -1;   // the chosen line's item data after a successful save
};

// Chained edits: Tab (Shift+Tab) and, when asked, Enter move the focus along the chain to the
// next enabled edit.
struct EditChainRec {
    HWND hEdit;
    HFONT hFont;      // from the GDI cache
    WNDPROC pfnPrev;
    BYTE bAllowText;
    BYTE bEnterMovesOn;
    HWND hNext;
    HWND hPrev;
};
int CreateChainedEdit(EditChainRec* pRec, HWND hParent, int nId);
void ClearEditChainRec(EditChainRec* pRec);
void DestroyEditChainRec(EditChainRec* pRec);
LRESULT CALLBACK EditChainWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// A growable text buffer; an allocation failure leaves it empty.
class StrBuf {
public:
    StrBuf();
    explicit StrBuf(char c);
    explicit StrBuf(const char* psz);
    StrBuf(const char* p, int n);
    StrBuf(const StrBuf& o);
    ~StrBuf();
    StrBuf& operator=(const StrBuf& o);

    bool Resize(int nLength);
    bool Assign(const char* psz);
    bool Assign(const StrBuf& o);
    bool Append(const char* psz);
    bool Append(const char* p, int n);
    bool Append(const StrBuf& o);
    bool Append(char c);
    bool Less(const StrBuf& o, bool bCase) const;
    int CompareChar(char c, bool bCase) const;
    int CompareText(const char* psz, bool bCase) const;
    int Compare(const StrBuf& o, bool bCase) const;

    int Capacity() const { return m_nCapacity; }
    int Length() const { return m_nLength; }
    const char* Data() const { return m_pData ? m_pData : ""; }

private:
    int CompareBytes(const char* p, int n, bool bCase) const;
    int m_nCapacity = 0;
    int m_nLength = 0;
    char* m_pData = nullptr;
};

#endif
