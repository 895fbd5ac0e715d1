// The z-order list: activation order and creation order of the windows the trader sees, the
// persistent sequence numbers of "winseq.dat", activation and the toggle of a view kind.
// Dependency rule: as the other frame headers.
#ifndef KD_FRAME_ZORDER_H
#define KD_FRAME_ZORDER_H

#include <windows.h>

#include "frame/ViewRegistry.h"

struct tdZOrderRec {
    HWND hWnd;
    int nCreation; // from a run-wide counter starting at 1
    int nReserved;
};

const int kZOrderSlots = 101;
const int kZOrderWarnAbove = 100;

// Private codes of KDZOrder.
enum {
    ZO_TOP = 2002, ZO_NEXT = 2003, ZO_PREV = 2004, ZO_NEXT_WRAP = 2005, ZO_PREV_WRAP = 2006,
    ZO_MEMBER = 2007,
};

HWND KDZOrder(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
int ZOrderCount();
const tdZOrderRec* ZOrderEntry(int i); // position 0 is the least recently activated

HWND FindNextViewOfKind(HWND hFrom, ViewType nType);
HWND FindPrevViewOfKind(HWND hFrom, ViewType nType);
HWND FindTopViewOfType(ViewType nType);
HWND FindPrevViewOfType(ViewType nType, HWND hWnd);

void ActivateWindow(HWND hWnd);
void FocusLastWindow(HWND hClosing, HWND hTarget);
int OnViewActivate(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
void ToggleViewOfType(ViewType nType, HWND hParent);

// Where WINDOWADDED / WINDOWDELETED lines go (the command link; null: nowhere yet).
typedef void (*LinkLineFn)(int nClient, const char* pszText);
void SetZOrderLinkSink(LinkLineFn pfn);
// The sequence number and view type that the list's lines name; false when the window's data
// record cannot be locked.
bool ZOrderWindowIdentity(HWND hWnd, long* pnSequence, long* pnType);
// The connection window, which FindNextViewOfKind answers directly for type 110.
extern HWND g_hConnectionWnd;
// Set while a layout is replayed, until the frame handles UM_FOCUSLASTWINDOW.
extern bool g_bLayoutReplay;

#endif
