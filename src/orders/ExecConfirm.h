// The execution confirmation (view 6540): the order in the two shared message lines and an
// optional third, and "Do Not Ask For Confirmations", which sets the order confirmation switch;
// and the Batch Order Preferences dialog (view 8401) over a batch preferences block.
// Dependency rule: <windows.h>, the toolkit, the route table and the batch preferences; no
// frame headers.
#ifndef KD_ORDERS_EXECCONFIRM_H
#define KD_ORDERS_EXECCONFIRM_H

#include <windows.h>

struct BatchPrefs;

// Modes of ShowShortLocateConfirm.
enum { EXEC_CONFIRM_ORDER = 0, EXEC_CONFIRM_SHORT_LOCATE = 1 };

// Shows g_szSysMsgLine1 and g_szSysMsgLine2 (and the third line when given); 1 after OK (the
// switch then set from the check box: 5 ticked, 0 not), 2 after Cancel, 0 when the view cannot
// be shown ("Unable to display view" is told).
int ShowShortLocateConfirm(HWND hOwner, int nMode, const char* pszThirdLine);

// Edits a copy of the block; on OK the block is written back whole. The end code (1 OK, 2
// Cancel), 0 without a block or when the view cannot be shown.
int ShowBatchOrderPrefsDlg(HWND hOwner, int nReserved, BatchPrefs* pPrefs);

// The two dialogs' modal run of their view: 1 after OK, 2 after Cancel, 0 when the view cannot
// be shown ("Unable to display view", "System Error").
int RunOrderDialogView(HWND hOwner, int nViewId, WNDPROC pfnProc, void* pData);

#endif
