// CAlertWnd: the small pop-up window of short text messages, newest first, that shows itself,
// flashes and takes the focus when a message arrives. The system messages window of the links,
// the portfolio's fill message window and the fill alert window (a subclass) are instances.
// Each creator owns its objects; a window made from a shared list leaves that list's messages to
// the list's owner, so the order in which the owner and the windows are freed cannot matter.
// Dependency rule: includes <windows.h>, the C++ library and the toolkit's records only.
#ifndef KD_MONITOR_ALERTWND_H
#define KD_MONITOR_ALERTWND_H

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "toolkit/ColorSetup.h"
#include "toolkit/ViewRecords.h"

// One message: its colour kind (0 .. K-1, negative for the normal colours) and its text, which
// carries the two spaces AddMessage put on either side.
struct CAlertMessage {
    int32_t nColorKind;
    std::string strText;
};
// Newest first: index 0 is the newest.
typedef std::vector<CAlertMessage*> CAlertMessageList;

// The settings file NAME.alw, 872 bytes, no header.
struct AlertWndFileRec {
    tdViewParamsRec Colors;   // 0
    LOGFONTA Font;            // 792
    int32_t anRect[4];        // 852: left, top, right, bottom
    int32_t nSizable;         // 868
};
static_assert(sizeof(tdViewParamsRec) == 792, "tdViewParamsRec");
static_assert(sizeof(LOGFONTA) == 60, "LOGFONTA");
static_assert(offsetof(AlertWndFileRec, Font) == 792, "AlertWndFileRec.Font");
static_assert(offsetof(AlertWndFileRec, anRect) == 852, "AlertWndFileRec.anRect");
static_assert(offsetof(AlertWndFileRec, nSizable) == 868, "AlertWndFileRec.nSizable");
static_assert(sizeof(AlertWndFileRec) == 872, "AlertWndFileRec");

// Result codes of the operations.
enum {
    ALW_OK = 0, ALW_NO_MEMORY = 2, ALW_EMPTY_FOR_CREATE = 4, ALW_CANNOT_OPEN = 5, ALW_NO_NAME = 6,
    ALW_SHORT_FILE = 7, ALW_SHORT_WRITE = 8, ALW_NO_LIST = 9, ALW_EMPTY = 10, ALW_BAD_INDEX = 11
};
// Control and command ids.
enum {
    IDC_ALERTWND_LIST = 100,
    ALW_HOTKEY_ENTER = 101, ALW_HOTKEY_ESC = 102, ALW_HOTKEY_SPACE = 103,
    IDM_ALW_COPY = 6524, IDM_ALW_CLOSE = 9581, IDM_ALW_CLEAR_ON_EXIT = 9582, IDM_ALW_COLORS = 9583,
    IDM_ALW_DELETE_ALL = 9584, IDM_ALW_FONT = 9585, IDM_ALW_SIZABLE = 9586, IDM_ALW_SYSTEM_MSGS = 9587
};

class CAlertWnd {
public:
    CAlertWnd(HWND hOwner, const char* pszTitle, int bFlash, int nColorKinds, const char* pszName,
              int bHotKeyMode, int nKind, int bSizable, CAlertMessageList* pSharedList);
    CAlertWnd(const CAlertWnd&) = delete;
    CAlertWnd& operator=(const CAlertWnd&) = delete;

    // The slots, in this order; subclasses replace the display and extend OnMessage.
    virtual ~CAlertWnd();
    virtual int AddMessage(const char* pszText, void* pReserved, int nColorKind);
    virtual int AddToKeyboardHookList();
    virtual int AddToMouseHookList();
    virtual int ClearSizable() { return m_bSizable = 0; }
    virtual int ClearHotKeyMode() { return m_bHotKeyMode = 0; }
    virtual int ClearAll();
    virtual int ClearFlash() { return m_bFlash = 0; }
    virtual int ClearPlaced() { return m_bPlaced = 0; }
    virtual int ClearMoved() { return m_bMoved = 0; }
    virtual int ClearPopUp() { return m_bPopUp = 0; }
    virtual int Show();
    virtual int GetMessageText(std::string* pText, int nIndex);
    virtual int GetMessageCount();
    virtual int IsSizable() { return m_bSizable; }
    virtual int IsHotKeyMode() { return m_bHotKeyMode; }
    virtual RECT* GetRect() { return &m_rc; }
    virtual const std::string* GetName() { return &m_strName; }
    virtual HBRUSH GetBackgroundBrush() { return m_hBrush; }
    virtual HFONT GetFont() { return m_hFont; }
    virtual int IsPlaced() { return m_bPlaced; }
    virtual int IsFlash() { return m_bFlash; }
    virtual HHOOK GetKeyboardHook();
    virtual HHOOK GetMouseHook();
    virtual std::vector<CAlertWnd*>* GetKeyboardHookList();
    virtual std::vector<CAlertWnd*>* GetMouseHookList();
    virtual HWND GetListBox() { return m_hList; }
    virtual int GetMaxVisible() { return m_nMaxVisible; }
    virtual int IsMoved() { return m_bMoved; }
    virtual COLORREF GetBackColor() { return m_clrBack; }
    virtual COLORREF GetTextColor() { return m_clrText; }
    virtual const std::string* GetCaption() { return &m_strCaption; }
    virtual int IsPopUp() { return m_bPopUp; }
    virtual int Hide();
    // 0; 6 no name, 5 no file, 7 short or holding a rectangle no screen can (defaults stay).
    virtual int LoadSettings();
    virtual int ShowNow() { return Show(); }
    virtual int RemoveFromKeyboardHookList();
    virtual int RemoveFromMouseHookList();
    virtual int ShowExisting();
    virtual int SaveSettings();
    virtual int SetSizable() { return m_bSizable = 1; }
    virtual int SetHotKeyMode() { return m_bHotKeyMode = 1; }
    virtual void SetRect(const RECT* pRect) { if (pRect) m_rc = *pRect; }
    virtual void SetKeyboardHook(HHOOK hHook);
    virtual void SetMouseHook(HHOOK hHook);
    virtual void SetBackColor(COLORREF clr) { m_clrBack = clr; }
    virtual void SetTextColor(COLORREF clr) { m_clrText = clr; }
    virtual void SetBackgroundBrush(HBRUSH hBrush) { m_hBrush = hBrush; }
    virtual void SetName(const char* pszName) { m_strName = pszName ? pszName : ""; }
    virtual int SetPlaced() { return m_bPlaced = 1; }
    virtual int SetFlash() { return m_bFlash = 1; }
    virtual void SetMaxVisible(int n) { m_nMaxVisible = n; }
    virtual int SetMoved() { return m_bMoved = 1; }
    virtual int SetPopUp() { return m_bPopUp = 1; }
    virtual int Place();
    virtual int OnDestroy();
    virtual int CreateMenuBar();
    virtual int Create();
    virtual int SetFont(const LOGFONTA* pFont);
    virtual int DeleteAllMessages();
    virtual RECT* GetRect2() { return &m_rc; }
    virtual int GetKind() { return m_nKind; }
    virtual int IsClearOnExit() { return m_bClearOnExit; }
    virtual HWND GetWindow() { return m_hWnd; }
    virtual HWND GetOwner() { return m_hOwner; }
    virtual int OnKeyboardHook(int nCode, WPARAM wMessage, const KBDLLHOOKSTRUCT* pKey);
    virtual int OnMouseHook(int nCode, WPARAM wMessage, const MSLLHOOKSTRUCT* pMouse);
    virtual int Refill();
    virtual int SetupColors();
    virtual void SetWindow(HWND hWnd) { m_hWnd = hWnd; }
    virtual int ShowNewest() { return InsertNewest(); }
    virtual int InsertNewest();
    virtual LRESULT OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

    // The dialog procedure; the object is the dialog's user data.
    static INT_PTR CALLBACK WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

    // Read-only views for the owner and tests.
    const CAlertMessageList& Messages() const { return *m_pList; }
    const tdViewParamsRec& ColorBlock() const { return m_Colors; }
    const LOGFONTA& LogFont() const { return m_Font; }
    int ColorKinds() const { return m_nColorKinds; }

protected:
    // Window handlers.
    void MeasureLine(MEASUREITEMSTRUCT* pmis);
    void DrawLine(const DRAWITEMSTRUCT* pdis);
    void CopySelection();
    void ToggleSizable();
    void ChooseFont();
    void DrainSystemMessages();
    void ApplyColors();
    void SetCaptionText();
    void StoreWindowRect();
    void DeleteMessage(int nIndex);
    int ColorEntryOf(const DRAWITEMSTRUCT* pdis) const;
    // Closing: off the mouse hook list (the hook goes with the last window), and the top window
    // of the z-order list brought forward with the focus.
    void LeaveMouseHook();
    static void RaiseTopWindow();

    COLORREF m_clrBack = 0xFFFFFF;
    COLORREF m_clrText = 0x000000;
    COLORREF m_clrSelBack = 0x800000;
    COLORREF m_clrSelText = 0xFFFFFF;
    COLORREF m_clrSpareText = 0;
    COLORREF m_clrSpareBack = 0;
    HWND m_hWnd = nullptr;
    HBRUSH m_hBrush = nullptr;
    HFONT m_hFont = nullptr;
    LOGFONTA m_Font = {};
    std::string m_strTitle;
    CAlertMessageList m_OwnList;
    CAlertMessageList* m_pList = nullptr;
    HMENU m_hMenu = nullptr;
    tdColorSetupRec m_ColorRequest = {};
    RECT m_rc = {0, 0, 20, 10};
    int m_nKind = 0;
    int m_bSizable = 0;
    int m_bHotKeyMode = 0;
    int m_bClearOnExit = 0;
    int m_bPlaced = 1;
    int m_bFlash = 0;
    int m_bMoved = 0;
    int m_bPopUp = 1;
    tdViewParamsRec m_Colors = {};
    HWND m_hList = nullptr;
    HWND m_hOwner = nullptr;
    int m_nNormalIndex = 0;
    int m_nMaxVisible = 10;
    int m_nSelectedIndex = 1;
    int m_nColorKinds = 0;
    POINT m_ptContext = {0, 0};
    std::string m_strName;
    std::string m_strCaption;
};

// The low-level hooks the windows share.
LRESULT CALLBACK AlertKeyboardHook(int nCode, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK AlertMouseHook(int nCode, WPARAM wParam, LPARAM lParam);
// The child-window walk over the taskbar; lParam points at an int result flag.
BOOL CALLBACK FindTaskbarButton(HWND hChild, LPARAM lParam);
// The keyboard hook's Ctrl state (for tests).
bool AlertControlDown();

// The system messages window of the links ("SYSTEM MESSAGES:", "sysmsgwnd", kind 2, hot-key
// mode), made on the first message with the frame as owner; null until then.
CAlertWnd* SystemMessageWindow();
// Adds a line (already "hh:mm:ss: text") to the system messages window, made when needed.
void ShowSystemMessage(HWND hFrame, const char* pszLine);
// Frees the system messages window (frame close); its settings file is written.
void FreeSystemMessageWindow();

#endif
