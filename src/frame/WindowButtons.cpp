// The control bar's window buttons: two rows of nine owner-drawn buttons below the tool area,
// each bound to a kind of window. A single click brings that window forward (or opens one), a
// double click opens another; the trader chooses the kinds in the "Window Button Selection"
// dialog, kept in "KDToolBarBtn.dat" and written at the layout save.
#include "frame/ControlBar.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/Frame.h"
#include "frame/FrameMsgs.h"
#include "frame/ZOrder.h"
#include "links/LinkNeighbours.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ShadedButton.h"
#include "../../resources/controlbar_ids.h"

namespace {

const char kButtonFile[] = "KDToolBarBtn.dat";
const char kButtonTempFile[] = "KDToolBarBtn.tmp";
const char kDefaultFile[] = "KDToolBarBtnDef.dat";
const UINT_PTR kClickTimer = 100;

struct SlotName {
    int nKind;
    const char* pszShort;
    const char* pszLong;
};
const SlotName kSlots[] = {
    {10, "Chart", "Chart Window"}, {40, "Portfolio", "Portfolio"}, {130, "Alerts", "Alerts"},
    {20, "Options", "Option Analysis Window"}, {150, "M-Watch", "Market Watch"}, {50, "Q-Quote", "Quick Quote"},
    {170, "Stock Loan", "Stock Loan"}, {200, "Trade", "Trade"}, {460, "Spindrel", "Spindrel"},
    {1, "Quotes", "Detailed Quote Window"}, {120, "News", "News"}, {60, "Level II", "Level II (NASD II)"},
    {70, "Time&Sales", "Time and Sales"}, {160, "Top Ten", "TopTen"}, {0, "Cond Quote", "Condensed Quote Window"},
    {201, "Batches", "Batch Order Entry"}, {110, "Connection", "Connection"}, {41, "Pending Ord", "Pending Orders"},
    {47, "Open Pos", "Open Positions"}, {43, "Closed Pos", "Closed Positions"}, {46, "Order Sum", "Order Summary"},
    {44, "Orders", "Orders"}, {45, "Ord Details", "Order Details"}, {300, "Ticker", "Ticker"},
    {500, "Tab View", "Tabbed View"}, {51, "Fundamental", "Fundamental Quote"}, {470, "Sprd Ticket", "Spread Ticket"},
    {190, "Batch Mon", "Batch Monitor"}, {180, "Msg Log", "Message Log"}, {30, "Acct Mon", "Account Monitor"},
    {100, "Trade Sum", "Trade Summary"}, {105, "P&L Sum", "P&L Summary"}, {280, "Pairs Ticket", "Pairs Order Entry"},
    {400, "OMS Active", "OMS Active"}, {401, "OMS Stage", "OMS Staging"}, {80, "Work Order", "Work Order"},
    {510, "KD Settings", "KD Settings"},
};
static_assert(sizeof kSlots / sizeof kSlots[0] == 37, "the 37 named slots");

// The installation types of the firm builds: another face colour, other defaults, other names.
bool IsFirmInstall(int nType) {
    return nType == 3 || nType == 99 || nType == 120 || nType == 125 || nType == 137 || nType == 140;
}

bool IsButtonId(int nId) { return nId >= kFirstWindowButton && nId <= kLastWindowButton; }

void FillSlotNames(tdWindowButtonSlot* pTable) {
    memset(pTable, 0, sizeof(tdWindowButtonSlot) * kWindowSlotCount);
    bool bFirm = IsFirmInstall(g_Settings.nInstallType);
    for (int i = 0; i < 37; ++i) {
        pTable[i].nKind = kSlots[i].nKind;
        lstrcpynA(pTable[i].szShortName, i == 20 && bFirm ? "Avg Price" : kSlots[i].pszShort, sizeof pTable[i].szShortName);
        lstrcpynA(pTable[i].szLongName, i == 20 && bFirm ? "Avg. Price" : kSlots[i].pszLong, sizeof pTable[i].szLongName);
    }
}

// Gives the slots named by the valid records of the open file their buttons (at most 39).
void ReadButtonRecords(FILE* f, tdWindowButtonSlot* pTable) {
    tdWindowButtonRec r;
    for (int i = 0; i < kWindowSlotCount && fread(&r, sizeof r, 1, f) == 1; ++i) {
        if (r.nSlot < 0 || r.nSlot >= kWindowSlotCount || !IsButtonId(r.nButtonId)) continue;
        pTable[r.nSlot].nButtonId = r.nButtonId;
    }
}

void BuildButtonSlotTable(ToolBarState* p) {
    FillSlotNames(p->aCurrent);
    if (FILE* f = fopen(kDefaultFile, "rb")) {
        ReadButtonRecords(f, p->aCurrent);
        fclose(f);
        memcpy(p->aDefault, p->aCurrent, sizeof p->aDefault);
    } else {
        memcpy(p->aDefault, p->aCurrent, sizeof p->aDefault);
        SetDefaultButtonSlots(p->aDefault);
    }
}

void ReadSavedButtons(ToolBarState* p) {
    FILE* f = fopen(kButtonFile, "rb");
    if (!f) {
        SetDefaultButtonSlots(p->aCurrent);
        return;
    }
    tdWindowButtonRec head;
    if (fread(&head, sizeof head, 1, f) == 1) ReadButtonRecords(f, p->aCurrent);
    else SetDefaultButtonSlots(p->aCurrent); // an empty file
    fclose(f);
}

ToolBarState* StateOfBar(HWND hBar) { return hBar ? ToolBarStateOf(hBar) : nullptr; }

LRESULT CALLBACK WindowButtonProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    HWND hBar = GetParent(hWnd);
    ToolBarState* p = StateOfBar(hBar);
    int nId = GetDlgCtrlID(hWnd);
    WindowButtonHolder* h = p && IsButtonId(nId) ? &p->aHolders[nId - kFirstWindowButton] : nullptr;
    if (!h || !h->pfnPrev) return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    WNDPROC pfnPrev = h->pfnPrev;
    switch (uMsg) {
    case WM_LBUTTONDOWN: SetTimer(hWnd, kClickTimer, h->uDoubleClickMs, nullptr); break;
    case WM_TIMER:
        if (wParam == kClickTimer) {
            KillTimer(hWnd, kClickTimer);
            SendMessageA(hBar, WM_LBUTTONDOWN, static_cast<WPARAM>(nId), 0);
            return 0;
        }
        break;
    case WM_LBUTTONDBLCLK:
        KillTimer(hWnd, kClickTimer);
        SendMessageA(hBar, WM_LBUTTONDBLCLK, static_cast<WPARAM>(nId), 0);
        break;
    case WM_RBUTTONDOWN: SendMessageA(hBar, WM_RBUTTONDOWN, static_cast<WPARAM>(nId), 0); break;
    default: break;
    }
    return CallWindowProcA(pfnPrev, hWnd, uMsg, wParam, lParam);
}

} // namespace

// ---- the state ----
ToolBarState* CreateToolBarState() {
    ToolBarState* p = new ToolBarState;
    memset(p->aCurrent, 0, sizeof p->aCurrent);
    memset(p->aDefault, 0, sizeof p->aDefault);
    UINT uMs = GetDoubleClickTime();
    for (int i = 0; i < kWindowButtonCount; ++i) {
        p->aHolders[i] = WindowButtonHolder();
        p->aHolders[i].uDoubleClickMs = uMs;
    }
    return p;
}

void DestroyToolBarState(ToolBarState* p) {
    if (!p) return;
    for (WindowButtonHolder& h : p->aHolders) {
        if (!h.hButton || !IsWindow(h.hButton)) continue;
        if (h.pfnPrev) SetWindowLongPtrA(h.hButton, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(h.pfnPrev));
        DestroyWindow(h.hButton);
    }
    delete p;
}

ToolBarState* ToolBarStateOf(HWND hBar) {
    return reinterpret_cast<ToolBarState*>(GetWindowLongPtrA(hBar, GWLP_USERDATA));
}

void SetDefaultButtonSlots(tdWindowButtonSlot* pTable) {
    for (int i = 0; i <= 16; ++i) pTable[i].nButtonId = kFirstWindowButton + i;
    if (!IsFirmInstall(g_Settings.nInstallType)) {
        pTable[6].nButtonId = 0;
        pTable[8].nButtonId = 0;
        pTable[25].nButtonId = kFirstWindowButton + 6;
    }
}

void CreateToolBarButtons(ToolBarState* p, HWND hBar) {
    HINSTANCE hInst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hBar, GWLP_HINSTANCE));
    for (int i = 0; i < kWindowButtonCount; ++i) {
        WindowButtonHolder& h = p->aHolders[i];
        h.nId = kFirstWindowButton + i;
        h.hButton = CreateWindowExA(0, "Button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0, kWindowButtonWidth,
                                    kWindowButtonHeight, hBar, reinterpret_cast<HMENU>(static_cast<INT_PTR>(h.nId)), hInst,
                                    nullptr);
        if (!h.hButton) continue;
        h.pfnPrev = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(h.hButton, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WindowButtonProc)));
        MoveWindow(h.hButton, kWindowButtonWidth * (i % 9), i < 9 ? 26 : 48, kWindowButtonWidth, kWindowButtonHeight, FALSE);
        ShowWindow(h.hButton, SW_HIDE);
    }
    ReadWindowButtonFiles(p);
    ShowWindowButtons(p, hBar);
}

void ReadWindowButtonFiles(ToolBarState* p) {
    BuildButtonSlotTable(p);
    ReadSavedButtons(p);
}

void ShowWindowButtons(ToolBarState* p, HWND hBar) {
    for (int i = 0; i < kWindowSlotCount; ++i) {
        int nId = p->aCurrent[i].nButtonId;
        if (!IsButtonId(nId)) continue;
        HWND h = p->aHolders[nId - kFirstWindowButton].hButton;
        if (!h) continue;
        SetWindowTextA(h, p->aCurrent[i].szShortName);
        ShowWindow(h, SW_SHOWNA);
    }
    EnableWindowButtons(p, hBar);
}

int IsSlotAvailable(const tdWindowButtonSlot* pTable, int nSlot) {
    if (nSlot < 0 || nSlot >= kWindowSlotCount) return -1;
    const AccountFeatureSwitches& f = g_AccountFeatures;
    switch (pTable[nSlot].nKind) {
    case 80: return f.nOmsMode == 1;
    case 170: return f.abBit[20];
    case 280: return f.abBit[31];
    case 400:
    case 401: return f.nOmsMode == 2;
    case 460:
    case 470: return g_bSpreadTicketAllowed;
    case 510: return g_bLoggedIn;
    default: return 1;
    }
}

void EnableWindowButtons(ToolBarState* p, HWND) {
    if (!p) return;
    for (int i = 0; i < kWindowSlotCount; ++i) {
        int nId = p->aCurrent[i].nButtonId;
        if (!IsButtonId(nId)) continue;
        if (HWND h = p->aHolders[nId - kFirstWindowButton].hButton) EnableWindow(h, IsSlotAvailable(p->aCurrent, i) == 1);
    }
}

int FindSlotOfButton(const ToolBarState* p, int nButtonId) {
    for (int i = 0; i < kWindowSlotCount; ++i) {
        if (p->aCurrent[i].nButtonId == nButtonId) return i;
    }
    return -1;
}

// Written under a temporary name that then replaces the file in one step: a failed write keeps
// the arrangement of the last save.
bool SaveToolBarButtons(ToolBarState* p) {
    if (!p) return false;
    FILE* f = fopen(kButtonTempFile, "wb");
    bool bOk = f != nullptr;
    tdWindowButtonRec head = {-1, -1};
    if (bOk) bOk = fwrite(&head, sizeof head, 1, f) == 1;
    for (int i = 0; bOk && i < kWindowSlotCount; ++i) {
        if (!IsButtonId(p->aCurrent[i].nButtonId)) continue;
        tdWindowButtonRec r = {i, p->aCurrent[i].nButtonId};
        bOk = fwrite(&r, sizeof r, 1, f) == 1;
    }
    if (f) bOk = fclose(f) == 0 && bOk;
    if (bOk) bOk = MoveFileExA(kButtonTempFile, kButtonFile, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!bOk) {
        if (f) DeleteFileA(kButtonTempFile);
        LogEvent("%s could not be written; the window buttons of the last save are kept", kButtonFile);
    }
    return bOk;
}

bool OnWindowButtonMouse(HWND hBar, UINT uMsg, WPARAM wParam) {
    ToolBarState* p = StateOfBar(hBar);
    if (!p) return false;
    if (uMsg == WM_RBUTTONDOWN) {
        if (g_bLoggedIn) RunButtonSelection(hBar);
        return true;
    }
    int nId = static_cast<int>(wParam);
    if (!IsButtonId(nId)) return false;
    int nSlot = FindSlotOfButton(p, nId);
    if (nSlot < 0) return true;
    if (uMsg == WM_LBUTTONDOWN) ToggleViewOfType(p->aCurrent[nSlot].nKind, hBar);
    else OpenViewOfType(hBar, p->aCurrent[nSlot].nKind);
    return true;
}

COLORREF WindowButtonFace(int nInstallType) {
    return IsFirmInstall(nInstallType) ? static_cast<COLORREF>(0x9D470C) : static_cast<COLORREF>(0xA3893A);
}

namespace {

// Pixels kept free of the caption at either side of a button.
const int kCaptionMargin = 2;

// The caption font: "MS Sans Serif" bold at 14 pixels; a caption too wide for the button in it
// (a long kind name) gets the first of a few smaller or lighter faces in which it fits, or the
// last of them. The caption's size in the font chosen is left in *pSize, its height in the
// first face in *pnFullHeight.
HFONT CreateCaptionFont(HDC hdc, const char* pszCaption, int nRoom, SIZE* pSize, int* pnFullHeight) {
    const struct {
        int nHeight, nWeight;
    } kFaces[] = {{14, 700}, {13, 700}, {12, 700}, {11, 700}, {14, 400}, {12, 400}, {10, 400}};
    int n = static_cast<int>(strlen(pszCaption));
    HFONT hFont = nullptr;
    for (const auto& f : kFaces) {
        if (hFont) DeleteObject(hFont);
        hFont = CreateFontA(f.nHeight, 0, 0, 0, f.nWeight, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "MS Sans Serif");
        HGDIOBJ hOld = SelectObject(hdc, hFont);
        *pSize = {0, 0};
        GetTextExtentPoint32A(hdc, pszCaption, n, pSize);
        SelectObject(hdc, hOld);
        if (&f == kFaces) *pnFullHeight = pSize->cy;
        if (pSize->cx <= nRoom) break;
    }
    return hFont;
}

} // namespace

bool PaintWindowButton(const DRAWITEMSTRUCT* pItem) {
    if (!pItem || !IsButtonId(static_cast<int>(pItem->CtlID))) return false;
    HWND hButton = pItem->hwndItem;
    RECT rc = {0, 0, pItem->rcItem.right - pItem->rcItem.left, pItem->rcItem.bottom - pItem->rcItem.top};
    HDC hdc = CreateCompatibleDC(pItem->hDC);
    HBITMAP hBmp = CreateCompatibleBitmap(pItem->hDC, rc.right, rc.bottom);
    HGDIOBJ hOldBmp = SelectObject(hdc, hBmp);
    bool bDown = (pItem->itemState & ODS_SELECTED) != 0;
    bool bEnabled = IsWindowEnabled(hButton) != FALSE;
    char szCaption[16] = "";
    GetWindowTextA(hButton, szCaption, sizeof szCaption);
    SIZE sz = {0, 0};
    int nFullHeight = 0;
    HFONT hFont = CreateCaptionFont(hdc, szCaption, rc.right - 2 * kCaptionMargin, &sz, &nFullHeight);
    HGDIOBJ hOldFont = SelectObject(hdc, hFont);
    DrawShadedButton(hdc, WindowButtonFace(g_Settings.nInstallType), GetSysColor(COLOR_3DLIGHT), 0xFEFEFE, 0xFEFEFE,
                     bDown, bEnabled, FALSE, FALSE, &rc, nullptr, nullptr, "");
    // The vertical place comes from the text height of the button's own font.
    HDC hdcButton = GetDC(hButton);
    HFONT hOwnFont = reinterpret_cast<HFONT>(SendMessageA(hButton, WM_GETFONT, 0, 0));
    HGDIOBJ hOwn = hOwnFont ? SelectObject(hdcButton, hOwnFont) : nullptr;
    TEXTMETRICA tm;
    GetTextMetricsA(hdcButton, &tm);
    if (hOwn) SelectObject(hdcButton, hOwn);
    ReleaseDC(hButton, hdcButton);
    // A caption in a smaller face keeps the middle line of the others.
    int x = (rc.right - sz.cx) / 2, y = (rc.bottom - tm.tmHeight) / 2 + 1 + (nFullHeight - sz.cy) / 2;
    if (bDown) ++x, ++y;
    SetBkMode(hdc, TRANSPARENT);
    int n = static_cast<int>(strlen(szCaption));
    if (bEnabled) {
        SetTextColor(hdc, 0xFEFEFE);
        TextOutA(hdc, x, y, szCaption, n);
    } else {
        SetTextColor(hdc, 0xFFFFFF);
        TextOutA(hdc, x + 1, y + 1, szCaption, n);
        SetTextColor(hdc, 0x808080);
        TextOutA(hdc, x, y, szCaption, n);
    }
    BitBlt(pItem->hDC, pItem->rcItem.left, pItem->rcItem.top, rc.right, rc.bottom, hdc, 0, 0, SRCCOPY);
    SelectObject(hdc, hOldFont);
    DeleteObject(hFont);
    SelectObject(hdc, hOldBmp);
    DeleteObject(hBmp);
    DeleteDC(hdc);
    return true;
}

void ApplyButtonRows(ToolBarState* p, HWND hBar, const int* pnTop, int nTop, const int* pnBottom, int nBottom) {
    for (tdWindowButtonSlot& s : p->aCurrent) s.nButtonId = 0;
    for (WindowButtonHolder& h : p->aHolders) {
        if (h.hButton) ShowWindow(h.hButton, SW_HIDE);
    }
    for (int i = 0; i < nTop && i < 9; ++i) {
        if (pnTop[i] >= 0 && pnTop[i] < kWindowSlotCount) p->aCurrent[pnTop[i]].nButtonId = kFirstWindowButton + i;
    }
    for (int i = 0; i < nBottom && i < 9; ++i) {
        if (pnBottom[i] >= 0 && pnBottom[i] < kWindowSlotCount) p->aCurrent[pnBottom[i]].nButtonId = kFirstWindowButton + 9 + i;
    }
    ShowWindowButtons(p, hBar);
    InvalidateRect(hBar, nullptr, TRUE);
}

// ---- the "Window Button Selection" dialog ----
namespace {

struct SelectionDlg {
    HWND hBar;
    ToolBarState* p;
};

// The controls of one row: list, ">", "<", "<<", "^", "V", "^^", "VV".
struct RowIds {
    int nList, nAdd, nRemove, nRemoveAll, nUp, nDown, nUpAll, nDownAll;
};
const RowIds kTopRow = {IDC_BS_TOP, IDC_BS_TOP_ADD, IDC_BS_TOP_REMOVE, IDC_BS_TOP_REMOVEALL,
                        IDC_BS_TOP_UP, IDC_BS_TOP_DOWN, IDC_BS_TOP_UPALL, IDC_BS_TOP_DOWNALL};
const RowIds kBottomRow = {IDC_BS_BOTTOM, IDC_BS_BOTTOM_ADD, IDC_BS_BOTTOM_REMOVE, IDC_BS_BOTTOM_REMOVEALL,
                           IDC_BS_BOTTOM_UP, IDC_BS_BOTTOM_DOWN, IDC_BS_BOTTOM_UPALL, IDC_BS_BOTTOM_DOWNALL};

int Count(HWND hDlg, int nList) { return static_cast<int>(SendDlgItemMessageA(hDlg, nList, LB_GETCOUNT, 0, 0)); }

void Enable(HWND hDlg, int nId, bool b) { EnableWindow(GetDlgItem(hDlg, nId), b); }

struct Entry {
    std::string text;
    LPARAM slot;
};

Entry EntryAt(HWND hList, int i) {
    Entry e;
    LRESULT n = SendMessageA(hList, LB_GETTEXTLEN, i, 0);
    std::vector<char> sz(n > 0 ? n + 1 : 1, 0);
    if (n > 0) SendMessageA(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(sz.data()));
    e.text = sz.data();
    e.slot = SendMessageA(hList, LB_GETITEMDATA, i, 0);
    return e;
}

int AddEntry(HWND hList, const Entry& e, int nAt = -1) {
    int n = static_cast<int>(SendMessageA(hList, nAt < 0 ? LB_ADDSTRING : LB_INSERTSTRING, nAt < 0 ? 0 : nAt,
                                          reinterpret_cast<LPARAM>(e.text.c_str())));
    if (n >= 0) SendMessageA(hList, LB_SETITEMDATA, n, e.slot);
    return n;
}

std::vector<int> Selected(HWND hList) {
    int n = static_cast<int>(SendMessageA(hList, LB_GETSELCOUNT, 0, 0));
    std::vector<int> v(n > 0 ? n : 0);
    if (n > 0) SendMessageA(hList, LB_GETSELITEMS, n, reinterpret_cast<LPARAM>(v.data()));
    std::sort(v.begin(), v.end());
    return v;
}

void FillButtonSelection(HWND hDlg, const tdWindowButtonSlot* pTable) {
    Enable(hDlg, IDC_BS_TOP_ADD, true);
    Enable(hDlg, IDC_BS_BOTTOM_ADD, true);
    HWND hAvail = GetDlgItem(hDlg, IDC_BS_AVAILABLE), hTop = GetDlgItem(hDlg, IDC_BS_TOP),
         hBottom = GetDlgItem(hDlg, IDC_BS_BOTTOM);
    Entry empty = {"", -1};
    for (int i = 0; i < 9; ++i) {
        AddEntry(hTop, empty);
        AddEntry(hBottom, empty);
    }
    for (int i = 0; i < kWindowSlotCount; ++i) {
        const tdWindowButtonSlot& s = pTable[i];
        if (!s.szLongName[0] || IsSlotAvailable(pTable, i) != 1) continue;
        Entry e = {std::string(s.szLongName, strnlen(s.szLongName, sizeof s.szLongName)), i};
        HWND hRow = nullptr;
        int nAt = -1;
        if (s.nButtonId == 0) {
            AddEntry(hAvail, e);
            continue;
        }
        if (s.nButtonId >= kFirstWindowButton && s.nButtonId < kFirstWindowButton + 9) {
            hRow = hTop;
            nAt = s.nButtonId - kFirstWindowButton;
        } else if (s.nButtonId >= kFirstWindowButton + 9 && s.nButtonId <= kLastWindowButton) {
            hRow = hBottom;
            nAt = s.nButtonId - kFirstWindowButton - 9;
        }
        if (!hRow) continue;
        SendMessageA(hRow, LB_DELETESTRING, nAt, 0);
        AddEntry(hRow, e, nAt);
    }
    for (HWND hRow : {hTop, hBottom}) {
        for (int i = static_cast<int>(SendMessageA(hRow, LB_GETCOUNT, 0, 0)) - 1; i >= 0; --i) {
            if (SendMessageA(hRow, LB_GETITEMDATA, i, 0) == -1) SendMessageA(hRow, LB_DELETESTRING, i, 0);
        }
    }
    if (Count(hDlg, IDC_BS_TOP) > 8) Enable(hDlg, IDC_BS_TOP_ADD, false);
    if (Count(hDlg, IDC_BS_BOTTOM) > 8) Enable(hDlg, IDC_BS_BOTTOM_ADD, false);
}

void AddToRow(HWND hDlg, const RowIds& r) {
    HWND hAvail = GetDlgItem(hDlg, IDC_BS_AVAILABLE), hRow = GetDlgItem(hDlg, r.nList);
    std::vector<int> sel = Selected(hAvail);
    if (sel.size() > 255) sel.resize(255);
    if (sel.empty()) return;
    if (Count(hDlg, r.nList) + static_cast<int>(sel.size()) > 9) {
        ShowMessageBox(hDlg, "Attempting to add more than 9 buttons to a row.\nPlease delete one and try again.",
                       "Error Adding Windows", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    int nLast = -1;
    for (int i : sel) nLast = AddEntry(hRow, EntryAt(hAvail, i));
    for (auto it = sel.rbegin(); it != sel.rend(); ++it) SendMessageA(hAvail, LB_DELETESTRING, *it, 0);
    Enable(hDlg, r.nRemove, true);
    Enable(hDlg, r.nRemoveAll, true);
    if (nLast > 0) {
        SendMessageA(hRow, LB_SETSEL, FALSE, -1);
        SendMessageA(hRow, LB_SETSEL, TRUE, nLast);
        Enable(hDlg, r.nUp, true);
        Enable(hDlg, r.nUpAll, true);
    }
    if (Count(hDlg, r.nList) > 8) Enable(hDlg, r.nAdd, false);
}

void RemoveFromRow(HWND hDlg, const RowIds& r, bool bAll) {
    HWND hAvail = GetDlgItem(hDlg, IDC_BS_AVAILABLE), hRow = GetDlgItem(hDlg, r.nList);
    std::vector<int> sel;
    if (bAll) {
        for (int i = 0; i < Count(hDlg, r.nList); ++i) sel.push_back(i);
    } else {
        sel = Selected(hRow);
    }
    for (int i : sel) AddEntry(hAvail, EntryAt(hRow, i));
    for (auto it = sel.rbegin(); it != sel.rend(); ++it) SendMessageA(hRow, LB_DELETESTRING, *it, 0);
    if (Count(hDlg, r.nList) == 0) {
        Enable(hDlg, r.nRemove, false);
        Enable(hDlg, r.nRemoveAll, false);
    }
    if (bAll || Count(hDlg, r.nList) < 9) Enable(hDlg, r.nAdd, true);
}

// Every selected entry moves one place up (or down), except a selected run already at the end.
void MoveInRow(HWND hList, bool bUp) {
    int n = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0));
    std::vector<bool> sel(n);
    for (int i = 0; i < n; ++i) sel[i] = SendMessageA(hList, LB_GETSEL, i, 0) > 0;
    for (int k = 0; k < n; ++k) {
        int i = bUp ? k : n - 1 - k;
        int j = bUp ? i - 1 : i + 1;
        if (!sel[i] || j < 0 || j >= n || sel[j]) continue;
        Entry a = EntryAt(hList, i);
        SendMessageA(hList, LB_DELETESTRING, i, 0);
        AddEntry(hList, a, j);
        SendMessageA(hList, LB_SETSEL, TRUE, j);
        sel[j] = true;
        sel[i] = false;
    }
}

void ApplyButtonSelection(HWND hDlg, SelectionDlg* d) {
    std::vector<int> rows[2];
    int i = 0;
    for (int nList : {IDC_BS_TOP, IDC_BS_BOTTOM}) {
        HWND h = GetDlgItem(hDlg, nList);
        for (int k = 0; k < Count(hDlg, nList); ++k) rows[i].push_back(static_cast<int>(SendMessageA(h, LB_GETITEMDATA, k, 0)));
        ++i;
    }
    ApplyButtonRows(d->p, d->hBar, rows[0].data(), static_cast<int>(rows[0].size()), rows[1].data(),
                    static_cast<int>(rows[1].size()));
}

void ClearLists(HWND hDlg) {
    for (int nList : {IDC_BS_AVAILABLE, IDC_BS_TOP, IDC_BS_BOTTOM}) SendDlgItemMessageA(hDlg, nList, LB_RESETCONTENT, 0, 0);
}

// The double click of "Available Windows": to the first row with room.
void AvailableDoubleClick(HWND hDlg) {
    HWND hAvail = GetDlgItem(hDlg, IDC_BS_AVAILABLE);
    int nCaret = static_cast<int>(SendMessageA(hAvail, LB_GETCARETINDEX, 0, 0));
    if (nCaret < 0 || nCaret >= Count(hDlg, IDC_BS_AVAILABLE)) return;
    const RowIds* r = Count(hDlg, IDC_BS_TOP) < 9 ? &kTopRow : Count(hDlg, IDC_BS_BOTTOM) < 9 ? &kBottomRow : nullptr;
    if (!r) return;
    AddEntry(GetDlgItem(hDlg, r->nList), EntryAt(hAvail, nCaret));
    SendMessageA(hAvail, LB_DELETESTRING, nCaret, 0);
    if (Count(hDlg, r->nList) >= 9) Enable(hDlg, r->nAdd, false);
    Enable(hDlg, r->nRemove, true);
    Enable(hDlg, r->nRemoveAll, true);
}

void RowDoubleClick(HWND hDlg, const RowIds& r) {
    HWND hRow = GetDlgItem(hDlg, r.nList);
    int nCaret = static_cast<int>(SendMessageA(hRow, LB_GETCARETINDEX, 0, 0));
    if (nCaret < 0 || nCaret >= Count(hDlg, r.nList)) return;
    AddEntry(GetDlgItem(hDlg, IDC_BS_AVAILABLE), EntryAt(hRow, nCaret));
    SendMessageA(hRow, LB_DELETESTRING, nCaret, 0);
    if (Count(hDlg, r.nList) == 0) {
        Enable(hDlg, r.nRemove, false);
        Enable(hDlg, r.nRemoveAll, false);
    }
    Enable(hDlg, r.nAdd, true);
}

bool RowCommand(HWND hDlg, const RowIds& r, int nId, int nCode) {
    HWND hRow = GetDlgItem(hDlg, r.nList);
    if (nId == r.nAdd) AddToRow(hDlg, r);
    else if (nId == r.nRemove) RemoveFromRow(hDlg, r, false);
    else if (nId == r.nRemoveAll) RemoveFromRow(hDlg, r, true);
    else if (nId == r.nUp) MoveInRow(hRow, true);
    else if (nId == r.nDown) MoveInRow(hRow, false);
    else if (nId == r.nUpAll || nId == r.nDownAll) {
        for (int i = 0; i < Count(hDlg, r.nList); ++i) MoveInRow(hRow, nId == r.nUpAll);
    } else if (nId == r.nList && nCode == LBN_DBLCLK) RowDoubleClick(hDlg, r);
    else return false;
    return true;
}

INT_PTR CALLBACK ButtonSelectionDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    SelectionDlg* d = reinterpret_cast<SelectionDlg*>(GetWindowLongPtrA(hDlg, DWLP_USER));
    switch (uMsg) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(hDlg, DWLP_USER, lParam);
        d = reinterpret_cast<SelectionDlg*>(lParam);
        FillButtonSelection(hDlg, d->p->aCurrent);
        return TRUE;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
            SetWindowPos(hDlg, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return FALSE;
    case WM_COMMAND: {
        if (!d) return FALSE;
        int nId = LOWORD(wParam), nCode = HIWORD(wParam);
        if (RowCommand(hDlg, kTopRow, nId, nCode) || RowCommand(hDlg, kBottomRow, nId, nCode)) return TRUE;
        switch (nId) {
        case IDC_BS_AVAILABLE:
            if (nCode == LBN_DBLCLK) AvailableDoubleClick(hDlg);
            return TRUE;
        case IDC_BS_DEFAULTS:
            ClearLists(hDlg);
            FillButtonSelection(hDlg, d->p->aDefault);
            return TRUE;
        case IDC_BS_APPLY: ApplyButtonSelection(hDlg, d); return TRUE;
        case IDOK:
            ApplyButtonSelection(hDlg, d);
            EndDialog(hDlg, IDOK);
            return TRUE;
        case IDCANCEL: EndDialog(hDlg, IDCANCEL); return TRUE;
        default: return FALSE;
        }
    }
    default: return FALSE;
    }
}

} // namespace

int RunButtonSelection(HWND hBar) {
    SelectionDlg d = {hBar, ToolBarStateOf(hBar)};
    if (!d.p) return 0;
    HINSTANCE hInst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hBar, GWLP_HINSTANCE));
    return static_cast<int>(DialogBoxParamA(hInst, MAKEINTRESOURCEA(IDD_BUTTON_SELECTION), hBar,
                                            ButtonSelectionDlgProc, reinterpret_cast<LPARAM>(&d)));
}
