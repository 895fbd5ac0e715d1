// CViewDlg: a view of the screen-manager kit run as an object that carries the view's own data
// record, settings record and parameter block. The tab frame, and later the option strategy
// windows and the spread ticket, are views of this class.
// Dependency rule: includes <windows.h>, the toolkit's wrappers and the frame's view records;
// the view kit only in the .cpp.
#ifndef KD_DEFAULTS_VIEWDLG_H
#define KD_DEFAULTS_VIEWDLG_H

#include <windows.h>

#include "frame/ViewRegistry.h"
#include "toolkit/Wrappers.h"

// Private messages the view procedure sends its own window: once its records are registered
// (WM_CREATE), and when it is destroyed, before the records go.
const UINT UM_VIEWCREATED = 5009;
const UINT UM_VIEWFREE = 5011;

class CViewDlg : public CSubclassCtrl {
public:
    // The data record is allocated here (movable, zero-filled), its settings and parameter
    // pointers set into this object; the parameter block starts with font height 14 and the
    // face "MS Sans Serif".
    CViewDlg(ViewType nType, int nTemplateId, HWND hParent);
    virtual ~CViewDlg();
    CViewDlg(const CViewDlg&) = delete;
    CViewDlg& operator=(const CViewDlg&) = delete;

    // Creates the view from its template (through OpenTopView, so the tab-view flag applies),
    // refreshes it and shows it as the window mode wants; the view's window or none. A window
    // that was made but could not be shown is destroyed. *pbBound (when given) tells whether a
    // window took the object: an object that deletes itself with its window is gone then.
    HWND Open(int nTemplateId, WNDPROC pfnDefault, HWND hParent, LPARAM lUser, bool* pbBound = nullptr);

    // The object of a window made by this class, or null.
    static CViewDlg* FromWindow(HWND hWnd);

    tdViewDataRec* LockData();
    void UnlockData();
    tdViewSettingsRec& Settings() { return m_Settings; }
    BYTE* Params() { return m_abParams; }
    HANDLE DataHandle() const { return m_hData; }
    ViewType Type() const { return m_nType; }
    int TemplateId() const { return m_nTemplateId; }
    HWND Parent() const { return m_hParent; }
    void* View() const { return m_hView; }
    bool IsActive() const { return m_bActive; }
    BOOL LastNcActive() const { return m_bNcActive; }
    // The procedure that unhandled messages go to (the kit's view default, MDI or not).
    LRESULT CallDefault(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    // The default procedure told of a size (WM_SIZE with the state and the size).
    LRESULT DefaultSize(int nState, int nWidth, int nHeight);

    // The default view block of a kind: the one the pending-open settings of its kind keep
    // (0, 1, 201 and 202 share the first kind's; 20 and 21 share 20's); null for a kind
    // without one (its view starts from a zeroed block).
    static const tdViewSettingsRec* DefaultBlockOf(ViewType nType);

protected:
    void SetDeleteWithWindow(bool b) { m_bDeleteWithWindow = b; }

private:
    static LRESULT CALLBACK ViewProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    void OnCreate(HWND hWnd);
    void OnDestroy(HWND hWnd);

    WNDPROC m_pfnDefault = nullptr;
    HANDLE m_hData = nullptr;
    tdViewSettingsRec m_Settings;
    BYTE m_abParams[kViewParamsSize];
    HWND m_hParent = nullptr;
    int m_nTemplateId = 0;
    void* m_hView = nullptr;
    ViewType m_nType = -1;
    BOOL m_bNcActive = FALSE;
    bool m_bActive = false;
    bool m_bDeleteWithWindow = false;
};

#endif
