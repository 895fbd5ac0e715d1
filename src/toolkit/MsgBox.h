// Message boxes, hidden owners and the system message dialogs.
// Dependency rule: toolkit headers include only <windows.h>, the C runtime and each other.
#ifndef KD_TOOLKIT_MSGBOX_H
#define KD_TOOLKIT_MSGBOX_H

#include <windows.h>
#include <commdlg.h>

// Set while at least one message box is open: the socket layer reads nothing meanwhile, so no
// server message is handled inside a box's message loop.
extern bool g_bModalBoxUp;
// Set while the stress test runs: boxes are logged but not shown.
extern bool g_bStressMode;

// Logs "Message Box(caption):text" and shows the box; returns its end code, 0 when not shown.
// In free-window mode the box hangs on a hidden owner centred on the owner (the frame when none
// is given) and is topmost, so that it stays above the free-floating views.
int ShowMessageBox(HWND hOwner, const char* pszText, const char* pszCaption, UINT uStyle);
// ShowMessageBox calls inside the system box right now.
int MessageBoxNesting();

// Hidden owners: invisible 1x1 dialog-class pop-ups; at most 20 live at once. When the table is
// full the reference window itself is answered.
const int kHiddenOwnerSlots = 20;
HWND CreateHiddenOwner(HWND hRef, const char* pszName);
void DestroyHiddenOwner(HWND hWnd);
// The first enabled pop-up of any hidden owner (a box or a common dialog over it), or null.
HWND FirstHiddenOwnerPopup();

// Common dialogs with a hidden owner in free-window mode; refused (0) while a modal window is up.
BOOL ShowPrintDlg(PRINTDLGA* pRec);
BOOL ShowSaveFileDlg(OPENFILENAMEA* pRec);

// The two lines of the system message and short-sale dialogs (127 characters each); code of
// many subsystems fills them before calling ShowSystemMessage or ShowShortSaleConfirm.
extern char g_szSysMsgLine1[128];
extern char g_szSysMsgLine2[128];
// Copies a line into a system message line, cut to 127 characters.
void SetSystemMessageLine(char* pszLine, const char* pszText);

// The red two-line box (view 6600): kind 0 "Warning" OK, 1 OK and Cancel (Yes/No for the firm
// builds), 2 "System Message" OK; other kinds as 0. End code 1 OK/Yes, 2 Cancel/No, 0 not shown.
int ShowSystemMessage(HWND hOwner, int nKind, HWND hRef);
int ShowWarningMessage(HWND hOwner, const char* pszLine1, const char* pszLine2);
int AskSystemQuestion(HWND hOwner, const char* pszLine1, const char* pszLine2);
void ShowPairsSpawnError(HWND hOwner);
void ShowResourceWarning();
// The short-sale confirmation (view 6601), reused for other two-line Yes/No questions. Mode 1
// labels the buttons "Agree" and "Cancel", mode 2 sets the caption "Confirmation". A question of
// the caller's own lines is captioned with the name of the reference window (the first captioned
// window up from it; the owner when none is given), else "Kalderon".
int ShowShortSaleConfirm(HWND hOwner, int nMode, HWND hRef);

// Dialog and control ids of the two system message views (resources/toolkit.rc).
enum {
    IDD_SYSTEM_MESSAGE = 6600,
    IDC_SYSMSG_LINE1 = 6599,
    IDC_SYSMSG_LINE2 = 6598,
    IDD_SHORT_SALE = 6601,
    IDC_SHORT_LINE1 = 6302,
    IDC_SHORT_LINE2 = 6602,
};

#endif
