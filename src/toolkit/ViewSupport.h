// View support: the per-view data block, creating views, the modal lock and the activation
// rules of free-floating windows.
// Dependency rule: includes <windows.h> and toolkit headers; the view kit only in the .cpp.
#ifndef KD_TOOLKIT_VIEWSUPPORT_H
#define KD_TOOLKIT_VIEWSUPPORT_H

#include <windows.h>

// Views are the kit's HVIEW; kept as void* here so that callers need not include the kit.
typedef void* KdView;

struct tdViewDataRec;
struct tdViewSettingsRec;
struct tdViewParamsRec;

// A view window's records (data record, settings, parameter block), locked while this lives;
// all null for a window that is not a view's own.
class ViewRecords {
 public:
    explicit ViewRecords(HWND hWnd);
    ~ViewRecords();
    ViewRecords(const ViewRecords&) = delete;
    ViewRecords& operator=(const ViewRecords&) = delete;
    tdViewDataRec* data() const { return m_p; }
    tdViewSettingsRec* settings() const;
    tdViewParamsRec* params() const;

 private:
    HANDLE m_h = nullptr;
    tdViewDataRec* m_p = nullptr;
};

// A zero-filled block that a view kind owns for the view's life (the kit's long data handle).
void* AllocViewData(KdView hView, int cb);
void FreeViewData(KdView hView);
void* GetViewData(KdView hView);

// ---- A view kind's records and state, as its window is created and destroyed ----
KdView ViewOfViewWindow(HWND hWnd);
// The records the host keeps for the view, asked for as a view of the type (and the name, when
// given) asks for them. False only when the host refused them; true when it keeps none.
bool InitViewKindRecords(HWND hWnd, int nViewType, const char* pszName = nullptr);
// The host's records of the view let go, as the view is destroyed.
void FreeViewKindRecords(HWND hWnd);
// The window's big and small icons from the module's resources.
void SetViewIcons(HWND hWnd, HINSTANCE hModule, LPCSTR pszBig, LPCSTR pszSmall);

// A view window's state object, made with new as the view is created (after its records),
// kept in the view's data block and deleted with it. Null when the window is no view's or the
// block cannot be had.
template <class T> T* CreateViewState(HWND hWnd, int nViewType)
{
    KdView v = ViewOfViewWindow(hWnd);
    if (!v) return nullptr;
    InitViewKindRecords(hWnd, nViewType);
    T** pp = static_cast<T**>(AllocViewData(v, sizeof(T*)));
    if (!pp) return nullptr;
    *pp = new T();
    return *pp;
}
template <class T> T* ViewState(HWND hWnd)
{
    KdView v = hWnd ? ViewOfViewWindow(hWnd) : nullptr;
    T** pp = v ? static_cast<T**>(GetViewData(v)) : nullptr;
    return pp ? *pp : nullptr;
}
// The state deleted, the data block freed and the host's records let go.
template <class T> void DestroyViewState(HWND hWnd)
{
    KdView v = ViewOfViewWindow(hWnd);
    if (!v) return;
    if (T** pp = static_cast<T**>(GetViewData(v))) {
        delete *pp;
        *pp = nullptr;
        FreeViewData(v);
    }
    FreeViewKindRecords(hWnd);
}

KdView OpenTopView(HINSTANCE hModule, int nViewId, HWND hParent, WNDPROC pfnProc, void* pData);
KdView OpenModalView(HINSTANCE hModule, int nViewId, HWND hParent, WNDPROC pfnProc, void* pData);
// The module the program's view resources are in: the host's instance, else the program's.
HINSTANCE ViewResourceModule();
// Runs a view modally (centred on the screen with bCentre 1); its end code, 0 when not shown.
int ShowViewModal(KdView hView, int nCentre);
// The same run without the error box: -1 when the view could not be shown.
int RunViewModal(KdView hView, int nCentre);
// Opens a document view under the opener rule (refused past 60 views), placed and shown.
HWND OpenDocumentView(HWND hOwner, int nViewId, WNDPROC pfnProc);
// Shows a view just opened and placed, as the window mode asks (brought into view first); its
// window, or null after "Unable to Display View" when it could not be shown.
HWND ShowOpenedView(KdView hView, HWND hOwner);

bool BringModalViewToFront();
bool IsModalWindowUp();
// The window that owns the input at the moment, or null. Modal dialogs and boxes of the
// program's own classes take and hand back the lock with these.
HWND GetModalWindow();
void SetModalWindow(HWND hWnd);
// The owner for a modal view that hWnd opens: the modal window when hWnd lies inside it (a page
// nested in a modal view, which the lock would refuse as a parent), else hWnd itself.
HWND ModalOwnerFor(HWND hWnd);

// Activation hook of every view: true when the activation must be refused.
bool RefocusModalWindow(HWND hWnd, int nActivation);
void FlashToFront(HWND hPopup, HWND hOther);
bool IsEditDataChild(HWND hWnd);
void ResetFirmViewFlag(HWND hWnd);
// A view's key-down or system key-down that the program's hot keys take; true when taken.
bool TakenAsHotKey(HWND hWnd, UINT uMsg, WPARAM wParam);
// UM_PRINTVIEW (5856), the print dialog's answer to a view: the frame prints the view.
void ForwardPrintView(HWND hWnd, WPARAM wParam, LPARAM lParam);

// Set by the tab frame just before it opens a page view; OpenTopView clears it.
extern bool g_bTabViewCreation;

// The opener rule shared by every opener: when more than 60 views are registered, shows text
// 5458 with caption 5459 and answers false. So 61 views open through openers; the registry
// itself holds 127.
const int kMaxOpenerViews = 60;
bool OpenerMayOpenView();

#endif
