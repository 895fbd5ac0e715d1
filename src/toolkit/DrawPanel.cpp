// The drawn items' panel: the entry array (drawn items and child windows, in Tab order), the
// hidden focus sink that holds the keyboard focus for drawn items, mouse and key routing, paint,
// focus changes and Tab moves, radio group refresh and the reflected notifications.
#include "toolkit/DrawCtrl.h"

#include <commctrl.h>
#include <stdlib.h>
#include <string.h>

#include "toolkit/DrawButtons.h"
#include "toolkit/GdiCache.h"
#include "toolkit/Wrappers.h"

namespace {

// Colour and notification messages go back to the sending control at this offset.
const UINT kReflect = 0x2000;
// Bit 16 lies above the word that carries the virtual key, so one wParam of UM_DRAWKEY can hold
// both; WndProc takes the key back out with LOWORD.
const DWORD kKeyRelease = 0x10000;

// The focus sink forwards its keys and its loss of focus to the host; its previous window
// procedure sits in its user data.
LRESULT CALLBACK FocusSinkProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // Zero until EnsureFocusSink has stored the edit's own procedure, which is why the end of this
    // function can fall back on DefWindowProcA.
    WNDPROC pfnPrev = (WNDPROC)GetWindowLongPtrA(hWnd, GWLP_USERDATA);
    switch (uMsg) {
    case WM_KEYDOWN: SendMessageA(GetParent(hWnd), UM_DRAWKEY, LOWORD(wParam), lParam); return 0;
    case WM_KEYUP: SendMessageA(GetParent(hWnd), UM_DRAWKEY, LOWORD(wParam) | kKeyRelease, lParam); return 0;
    // The sink is a real edit control; swallowing its characters keeps typed text from piling up
    // in it.
    case WM_CHAR: return 0;
    case WM_KILLFOCUS: SendMessageA(GetParent(hWnd), UM_DRAWSINKKILLFOCUS, wParam, lParam); break;
    }
    return pfnPrev ? CallWindowProcA(pfnPrev, hWnd, uMsg, wParam, lParam) : DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

bool IsFocusCode(UINT uCode) { return uCode == BN_SETFOCUS || uCode == CBN_SETFOCUS || uCode == EN_SETFOCUS; }

}  // namespace

CDrawPanel::CDrawPanel()
    : m_nFocusId(0), m_hHost(nullptr), m_hToolTip(nullptr), m_hFocusSink(nullptr), m_nCapacity(0), m_nCount(0),
      m_pEntries(nullptr) {}

// Only the array is freed, not the items and controls it points to. The IsWindow tests matter
// because a host window that goes first takes its child windows with it.
CDrawPanel::~CDrawPanel() {
    free(m_pEntries);
    if (m_hToolTip && IsWindow(m_hToolTip)) DestroyWindow(m_hToolTip);
    if (m_hFocusSink && IsWindow(m_hFocusSink)) DestroyWindow(m_hFocusSink);
}

// --- entry array ---

namespace {

// Grows or shrinks the array to n entries; false when n is out of range or allocation fails.
bool ResizeEntries(CDrawPanel* p, int n) {
    if (n < 0 || n > CDrawPanel::kMaxEntries) return false;
    if (n == 0) {
        free(p->m_pEntries);
        p->m_pEntries = nullptr;
        p->m_nCapacity = p->m_nCount = 0;
        return true;
    }
    // A reallocation adds eight spare places. From empty, one entry gives a capacity of 9 and the
    // tenth reallocates to 18; from 18, a cut to 2 goes down to 10 while a cut to 3 keeps the
    // array.
    if (!p->m_pEntries || n > p->m_nCapacity || n <= p->m_nCapacity - 16) {
        int nCap = n + 8;
        // The old array is kept until the new one exists, so a failed allocation leaves the panel
        // as it was; calloc leaves the spare entries zeroed.
        DrawPanelEntry* pNew = (DrawPanelEntry*)calloc((size_t)nCap, sizeof(DrawPanelEntry));
        if (!pNew) return false;
        if (p->m_pEntries) memcpy(pNew, p->m_pEntries, sizeof(DrawPanelEntry) * (size_t)(p->m_nCount < n ? p->m_nCount : n));
        free(p->m_pEntries);
        p->m_pEntries = pNew;
        p->m_nCapacity = nCap;
    }
    p->m_nCount = n;
    return true;
}

int AppendEntry(CDrawPanel* p, int nKind, int nId, void* pItem) {
    int n = p->m_nCount;
    if (!ResizeEntries(p, n + 1)) return -1;
    p->m_pEntries[n].nKind = nKind;
    p->m_pEntries[n].nId = nId;
    p->m_pEntries[n].pItem = pItem;
    return n;
}

}  // namespace

void CDrawPanel::EnsureFocusSink(HWND hHost) {
    if (m_hHost) return;
    m_hHost = hHost;
    m_hFocusSink = CreateWindowExA(WS_EX_NOPARENTNOTIFY, "edit", "", WS_CHILD | ES_MULTILINE | ES_WANTRETURN, 0, 0, 1,
                                   1, hHost, (HMENU)(INT_PTR)kFocusSinkId, GetModuleHandleA(nullptr), nullptr);
    if (!m_hFocusSink) return;
    LONG_PTR pfnPrev = SetWindowLongPtrA(m_hFocusSink, GWLP_WNDPROC, (LONG_PTR)FocusSinkProc);
    SetWindowLongPtrA(m_hFocusSink, GWLP_USERDATA, pfnPrev);
}

// The item is handed the host and sink handles as they are now, both null before EnsureFocusSink,
// so that call belongs first. The entry keeps its own copy of the id, and IndexOf searches the
// copies.
int CDrawPanel::AddItem(CDrawCtrl* pItem) {
    if (!pItem) return -1;
    pItem->Attach(m_hHost, m_hFocusSink, this);
    return AppendEntry(this, pItem->m_nKind, pItem->m_nId, pItem);
}

// The entry holds a CSubclassCtrl, not a CDrawCtrl, so nKind must be tested before pItem is cast.
// A control without a window is entered with id 0.
int CDrawPanel::AddWindow(CSubclassCtrl* pCtrl) {
    if (!pCtrl) return -1;
    HWND hWnd = pCtrl->Window();
    int nId = IsWindow(hWnd) ? GetDlgCtrlID(hWnd) : 0;
    return AppendEntry(this, DCK_WINDOW, nId, pCtrl);
}

// Made on first use, and tried again at the next call if creation failed.
HWND CDrawPanel::GetToolTip() {
    if (!m_hToolTip) {
        m_hToolTip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, TTS_NOPREFIX, -1, -1, -1, -1, m_hHost, nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
        if (m_hToolTip) SendMessageA(m_hToolTip, TTM_SETMAXTIPWIDTH, 0, 512);
    }
    return m_hToolTip;
}

int CDrawPanel::IndexOf(int nId) const {
    for (int i = 0; i < m_nCount; ++i)
        if (m_pEntries[i].nId == nId) return i;
    return -1;
}

// Null for child windows lets the loops over drawn items skip them, and null for -1 lets callers
// pass the result of IndexOf unchecked.
CDrawCtrl* CDrawPanel::GetItem(int nIndex) const {
    if (nIndex < 0 || nIndex >= m_nCount || m_pEntries[nIndex].nKind == DCK_WINDOW) return nullptr;
    return static_cast<CDrawCtrl*>(m_pEntries[nIndex].pItem);
}

void CDrawPanel::ExchangeCheck(int nId, int* pValue, bool bSave) {
    int i = IndexOf(nId);
    if (i < 0 || m_pEntries[i].nKind != DCK_CHECKBOX || !pValue) return;
    CDrawCheckBox* pBox = static_cast<CDrawCheckBox*>(m_pEntries[i].pItem);
    if (bSave) {
        *pValue = pBox->m_nValue;
        return;
    }
    // A stored value from outside 0..2 loads as clear, and the caller's copy says so.
    if (*pValue < 0 || *pValue > 2) *pValue = 0;
    pBox->SetValue(*pValue);
}

// --- message handling ---

namespace {

CDrawCtrl* FocusedItem(const CDrawPanel* p) { return p->m_nFocusId ? p->GetItem(p->IndexOf(p->m_nFocusId)) : nullptr; }

bool IsFocusable(const CDrawPanel* p, int i) {
    if (p->m_pEntries[i].nKind == DCK_WINDOW) return true;
    const CDrawCtrl* pItem = p->GetItem(i);
    return pItem && pItem->IsVisible() && !pItem->IsDisabled() && (pItem->m_dwFlags & DCF_TABSTOP);
}

bool IsGroupStartRadio(const CDrawPanel* p, int i) {
    const CDrawCtrl* pItem = p->GetItem(i);
    return p->m_pEntries[i].nKind == DCK_RADIO && pItem && (pItem->m_dwFlags & DCF_GROUP);
}

LRESULT RouteMouse(CDrawPanel* p, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // The words are signed: with the mouse captured, a point 5 pixels left of the window arrives
    // as 0xFFFB and must become -5.
    int x = (short)LOWORD(lParam), y = (short)HIWORD(lParam);
    CDrawCtrl* pTarget = nullptr;
    for (int i = 0; i < p->m_nCount; ++i) {
        CDrawCtrl* pItem = p->GetItem(i);
        if (!pItem) continue;
        // A plain hit does not end the search, so among overlapping items the last in the array
        // gets the message, unless one that holds the mouse answers 2.
        int nHit = pItem->HitTest(x, y);
        if (!nHit) continue;
        pTarget = pItem;
        if (nHit == 2) break;  // it holds the mouse
    }
    return pTarget ? pTarget->OnMouse(uMsg, wParam, x, y) : 0;
}

void PaintItems(CDrawPanel* p, int nOptions, const RECT* prcUpdate) {
    HDC hdc = nullptr;
    for (int i = 0; i < p->m_nCount; ++i) {
        CDrawCtrl* pItem = p->GetItem(i);
        if (!pItem || !pItem->NeedsPaint(prcUpdate) || !(nOptions & DPW_PAINTNOW) || !p->m_hHost) continue;
        // The device context is fetched at the first item that needs it and shared by the rest.
        // GetDC, unlike BeginPaint, leaves the host's update region unvalidated.
        if (!hdc) hdc = GetDC(p->m_hHost);
        if (hdc) pItem->Paint(hdc);
    }
    if (hdc) ReleaseDC(p->m_hHost, hdc);
}

// The variable's address identifies the group and its value is the id of the selected radio. With
// radios 101 to 103 and a value of 104, each is told of the change, none matches, and 101, the
// group's start, is selected.
void RefreshGroup(CDrawPanel* p, int* pGroupVariable) {
    bool bSelected = false;
    CDrawCtrl* pLastStart = nullptr;
    for (int i = 0; i < p->m_nCount; ++i) {
        CDrawCtrl* pItem = p->GetItem(i);
        if (!pItem || !pItem->IsInGroup(pGroupVariable)) continue;
        pItem->OnChange(DCC_VALUE);
        if (pGroupVariable && pItem->m_nId == *pGroupVariable) bSelected = true;
        if (pItem->m_dwFlags & DCF_GROUP) pLastStart = pItem;
    }
    // A value that names no radio of the group (an arrow key stepped past its end) selects
    // the group's start.
    if (!bSelected && pLastStart) pLastStart->SelectInGroup();
}

// The old item loses its focus while m_nFocusId still names it, and only then is the id changed.
// For a child window GetItem gives null, so just the id is recorded.
void ChangeFocus(CDrawPanel* p, int nId) {
    CDrawCtrl* pOld = FocusedItem(p);
    if (pOld && pOld->m_nId == nId) return;
    if (pOld) pOld->KillFocus();
    p->m_nFocusId = nId;
    CDrawCtrl* pNew = p->GetItem(p->IndexOf(nId));
    if (pNew) pNew->SetFocus();
}

// With a target id the focus goes to that entry without the IsFocusable test; otherwise the next
// stop is searched in the given direction, wrapping round once. pPrev is taken before nStart moves
// within a radio group, so the item that had the focus is the one that loses it.
void MoveFocus(CDrawPanel* p, bool bBack, int nTargetId) {
    if (p->m_nCount <= 0) return;
    int nStart = p->m_nFocusId ? p->IndexOf(p->m_nFocusId) : -1;
    CDrawCtrl* pPrev = nStart >= 0 ? p->GetItem(nStart) : nullptr;
    if (nStart < 0) nStart = 0;

    // A radio group is left as one stop: backwards from its start, forwards from its end.
    if (p->m_pEntries[nStart].nKind == DCK_RADIO) {
        // With a group at indexes 3 to 5 and the focus on 4, backwards starts the search from 3
        // and so tries 2 first; forwards starts from 5 and tries 6.
        if (bBack) {
            for (int i = nStart; i >= 0 && p->m_pEntries[i].nKind == DCK_RADIO; --i)
                if (IsGroupStartRadio(p, i)) {
                    nStart = i;
                    break;
                }
        } else {
            while (nStart + 1 < p->m_nCount && p->m_pEntries[nStart + 1].nKind == DCK_RADIO && !IsGroupStartRadio(p, nStart + 1))
                ++nStart;
        }
    }

    int nDest = -1;
    if (nTargetId) {
        nDest = p->IndexOf(nTargetId);
    } else if (!bBack) {
        for (int i = nStart + 1; i < p->m_nCount && nDest < 0; ++i)
            if (IsFocusable(p, i)) nDest = i;
        for (int i = 0; i < nStart && nDest < 0; ++i)
            if (IsFocusable(p, i)) nDest = i;
    } else {
        for (int i = nStart - 1; i >= 0 && nDest < 0; --i)
            if (IsFocusable(p, i)) nDest = i;
        for (int i = p->m_nCount - 1; i > nStart && nDest < 0; --i)
            if (IsFocusable(p, i)) nDest = i;
    }
    if (nDest < 0) return;  // nowhere else to go: the focus stays where it is

    CDrawCtrl* pNew = nullptr;
    if (p->m_pEntries[nDest].nKind == DCK_WINDOW) {
        CSubclassCtrl* pCtrl = static_cast<CSubclassCtrl*>(p->m_pEntries[nDest].pItem);
        // m_nFocusId is not set here: the control's own focus notification comes back as
        // WM_COMMAND, and ChangeFocus records the id.
        if (pCtrl && pCtrl->Window()) ::SetFocus(pCtrl->Window());
    } else {
        pNew = p->GetItem(nDest);
        // Into a radio group: the focus goes to its selected button (a stand-alone radio
        // keeps it itself).
        if (!nTargetId && pNew && p->m_pEntries[nDest].nKind == DCK_RADIO) {
            // Going backwards reaches the group's last radio first, though the selected one may be
            // another. GetGroupValue gives the selected id; the radio found by the search is kept
            // when no item has that id.
            CDrawCtrl* pSelected = p->GetItem(p->IndexOf(pNew->GetGroupValue()));
            if (pSelected) pNew = pSelected;
        }
        if (pNew) pNew->SetFocus();
    }
    if (pPrev && pPrev != pNew) pPrev->KillFocus();
}

LRESULT RelayNotify(LPARAM lParam, WPARAM wParam) {
    const NMHDR* pHdr = (const NMHDR*)lParam;
    if (!pHdr || !pHdr->hwndFrom) return 0;
    if (pHdr->code == (UINT)MCN_SELECT)
        SendMessageA(pHdr->hwndFrom, UM_DATEPOPUPSELECT, wParam, lParam);
    else if (pHdr->code == (UINT)NM_RCLICK || pHdr->code == (UINT)TCN_SELCHANGE)
        SendMessageA(pHdr->hwndFrom, WM_NOTIFY + kReflect, wParam, lParam);
    return 0;
}

}  // namespace

// pbHandled may be null. It is raised only for a mouse move an item took, the sink's loss of
// focus, colour questions and focus codes; painting, keys and notifications come back with 0.
LRESULT CDrawPanel::WndProc(UINT uMsg, WPARAM wParam, LPARAM lParam, int nOptions, const RECT* prcUpdate,
                            int* pbHandled) {
    int bDummy = 0;
    int& bHandled = pbHandled ? *pbHandled : bDummy;
    bHandled = 0;
    if ((uMsg >= WM_MOUSEFIRST && uMsg <= 0x20F) || uMsg == WM_MOUSELEAVE) {
        if (!(nOptions & DPW_MOUSE)) return 0;
        if (RouteMouse(this, uMsg, wParam, lParam) && uMsg == WM_MOUSEMOVE) bHandled = 1;
        return 0;
    }
    switch (uMsg) {
    case WM_PAINT:
        if (nOptions & DPW_PAINT) PaintItems(this, nOptions, prcUpdate);
        return 0;
    case UM_RADIOGROUPCHANGED: RefreshGroup(this, (int*)lParam); return 0;
    case WM_ERASEBKGND:
        // Cutting the items out of the clip region keeps the background erase from painting under
        // them, which would flicker.
        for (int i = 0; i < m_nCount; ++i)
            if (CDrawCtrl* pItem = GetItem(i)) pItem->ExcludeFromClip((HDC)wParam);
        return 0;
    case UM_DRAWTABFOCUS: MoveFocus(this, wParam != 0, (int)lParam); return 1;
    case UM_DRAWKEY:
        if (CDrawCtrl* pItem = FocusedItem(this)) {
            if (wParam & kKeyRelease)
                pItem->OnKeyUp(LOWORD(wParam), LOWORD(lParam), HIWORD(lParam));
            else
                pItem->OnKeyDown(LOWORD(wParam), LOWORD(lParam), HIWORD(lParam));
        }
        return 0;
    case UM_DRAWSINKKILLFOCUS:
        if (CDrawCtrl* pItem = FocusedItem(this))
            if (pItem->m_nKind != DCK_EDITLIKE && pItem->m_nKind != DCK_COMBOLIKE) pItem->KillFocus();
        bHandled = 1;
        return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        bHandled = 1;
        // WM_CTLCOLOREDIT, 0x133, reaches the control as 0x2133, inside the range CColorEditCtrl
        // answers with its brush; that brush is returned to the system.
        return SendMessageA((HWND)lParam, uMsg + kReflect, wParam, lParam);
    case WM_NOTIFY: return RelayNotify(lParam, wParam);
    case WM_COMMAND:
        if (!IsFocusCode(HIWORD(wParam))) return 0;
        bHandled = 1;
        // The focus sink announces itself when it takes the keyboard focus; it is no entry.
        if (m_hFocusSink && (HWND)lParam == m_hFocusSink) return 1;
        // The id alone names the entry; CColorComboCtrl sends this message with a null window
        // handle.
        ChangeFocus(this, LOWORD(wParam));
        return 1;
    case WM_NCDESTROY:
        // Emptying the array makes later lookups find nothing, and clearing m_hHost lets
        // EnsureFocusSink serve a new host.
        ResizeEntries(this, 0);
        if (m_hToolTip && IsWindow(m_hToolTip)) DestroyWindow(m_hToolTip);
        if (m_hFocusSink && IsWindow(m_hFocusSink)) DestroyWindow(m_hFocusSink);
        m_nFocusId = 0;
        m_hHost = m_hToolTip = m_hFocusSink = nullptr;
        return 0;
    }
    return 0;
}

// --- shaded face ---

namespace {

void HLine(HDC hdc, int y, int w, COLORREF clr) { DrawItemLine(hdc, 0, y, w, y, clr); }

}  // namespace

void DrawShadedFace(HDC hdc, const CDrawCtrl* pItem, int w, int h) { DrawShadedFaceEdges(hdc, pItem, w, h, false, false); }

void DrawShadedFaceEdges(HDC hdc, const CDrawCtrl* pItem, int w, int h, bool bLeftEdge, bool bRightEdge) {
    if (!hdc || !pItem) return;
    // For a height of 22, g and n are both 7: the first loop fills rows 15 up to 9, lightened by 3
    // to 24, the second rows 2 to 8, lightened by 90 down to 75. The fixed rows fill the rest. At
    // height 8 or less neither loop runs, so nothing is divided by zero.
    int g = (h - 8) / 2;
    int n = h - 8 - g;
    // The steps are i * 24 / g and i * 18 / n truncated; whole numbers keep them exact, where
    // an x87 product in extended precision would land just below 7 * (24 / 7) = 24.
    for (int i = 1; i <= g; ++i) HLine(hdc, h - 7 - (i - 1), w, pItem->Lighten(i * 24 / g));
    for (int i = 0; i < n; ++i) HLine(hdc, i + 2, w, pItem->Lighten(90 - i * 18 / n));
    const int plain[] = {0, h - 2, h - 4, h - 5, h - 6};
    for (int y : plain) HLine(hdc, y, w, pItem->m_clrFace);
    if (bRightEdge) DrawItemLine(hdc, w - 1, 1, w - 1, h - 1, pItem->m_clrFace);
    HLine(hdc, h - 3, w, pItem->Lighten(40));
    HLine(hdc, h - 1, w, pItem->Lighten(110));
    if (bLeftEdge) DrawItemLine(hdc, 0, 0, 0, h, pItem->Lighten(110));
    HLine(hdc, 1, w, pItem->Lighten(138));
    if (bLeftEdge) DrawItemLine(hdc, 1, 1, 1, h - 1, pItem->Lighten(138));
    if (bRightEdge) DrawItemLine(hdc, w - 2, 2, w - 2, h - 1, pItem->Lighten(138));
}
