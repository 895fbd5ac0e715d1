// Data field setup: two owner-drawn lists (available and visible entries) over working copies of
// the caller's arrays, the move and ordering buttons, the count and width edits of the quote
// modes, and the save into the caller's arrays on OK, accept and Apply.
#include "toolkit/DataFieldSetup.h"

#include <stdlib.h>
#include <string.h>

#include <string>

#include "../../resources/datafields_ids.h"
#include "toolkit/DrawMessages.h"
#include "toolkit/GdiCache.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace {

// A selection change the dialog sends itself carries this in lParam instead of a window.
const LPARAM kMarked = IDC_DF_VISIBLE;
const int kItemHeight = 16;
// Both limits fit the 12 bits that ValidateAndSave gives each number in the settings word: the
// count from bit 8, the width from bit 20.
const int kMaxCount = 300;
const int kMaxWidth = 1000;

// One set for the whole program: only one data field dialog exists at a time.
struct DataFieldState {
    HWND hOwner = nullptr;        // receives UM_DATAFIELDSAPPLY and WM_SIZE
    HWND hWnd = nullptr;
    DataFieldList* pVisible = nullptr;    // the caller's arrays
    DataFieldList* pAvailable = nullptr;
    // Working copies, made at the start and on Restore; list entries point into them, so they
    // are never resized while the lists are filled.
    DataFieldList visibleWork, availableWork;
    // The DFS_ flags as passed in, fixed for the run. The mode tests read these, because in the
    // quote modes a save replaces dwSettings with a newly packed word.
    DWORD dwOptions = 0;
    DWORD dwSettings = 0;         // returned to the caller
    std::string sTitle;           // the setup form's title
    int nEmbedded = 0;            // 1 for the chooser
    int nAccepted = 0;
    int nMaximum = 0;             // the visible list's limit in the limited mode
    HFONT hFont = nullptr;        // from the GDI cache, given back on WM_DESTROY
};
DataFieldState g_df;

HINSTANCE Instance() { return g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr); }
// Depends on g_df.hWnd, so OnInitDialog must set that before anything that reaches a control.
HWND Item(int nId) { return GetDlgItem(g_df.hWnd, nId); }
void Enable(int nId, bool bOn) {
    if (HWND h = Item(nId)) EnableWindow(h, bOn);
}
void Show(int nId, bool bOn) {
    if (HWND h = Item(nId)) ShowWindow(h, bOn ? SW_SHOW : SW_HIDE);
}
// The modes in which a removed entry goes back under its group's header; in the others it goes to
// the end of the available list.
bool Grouped() { return (g_df.dwOptions & (DFS_FUNDAMENTAL | DFS_DYNAMIC | DFS_LIMITED)) != 0; }
bool Limited() { return (g_df.dwOptions & DFS_LIMITED) != 0; }
bool QuoteMode() { return (g_df.dwOptions & (DFS_FUNDAMENTAL | DFS_DYNAMIC)) != 0; }

// ---- list helpers ----

LRESULT Lb(int nList, UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageA(Item(nList), uMsg, wParam, lParam);
}
int Count(int nList) { return static_cast<int>(Lb(nList, LB_GETCOUNT)); }
// The record behind an entry, null for an index the list refuses. It points into a working copy,
// so changes made through it do not touch the caller's arrays until a save.
DataFieldItem* Rec(int nList, int nIndex) {
    LRESULT r = Lb(nList, LB_GETITEMDATA, nIndex);
    return r == LB_ERR ? nullptr : reinterpret_cast<DataFieldItem*>(r);
}
bool IsHeader(const DataFieldItem* p) { return p && (p->dwFlags & kDataFieldHeader); }
bool Selected(int nList, int nIndex) { return Lb(nList, LB_GETSEL, nIndex) > 0; }
std::string EntryText(int nList, int nIndex) {
    LRESULT n = Lb(nList, LB_GETTEXTLEN, nIndex);
    if (n == LB_ERR || n < 0) return std::string();
    // One character more than the reported length, for the terminator LB_GETTEXT writes. The
    // reported length may exceed the real one, hence the cut to strlen afterwards.
    std::string s(static_cast<size_t>(n) + 1, '\0');
    Lb(nList, LB_GETTEXT, nIndex, reinterpret_cast<LPARAM>(&s[0]));
    s.resize(strlen(s.c_str()));
    return s;
}
void Insert(int nList, int nAt, const std::string& text, DataFieldItem* p) {
    // With nAt -1 the entry goes to the end, so the record must be attached at the index the list
    // returns and not at nAt.
    LRESULT i = Lb(nList, LB_INSERTSTRING, nAt, reinterpret_cast<LPARAM>(text.c_str()));
    if (i >= 0) Lb(nList, LB_SETITEMDATA, i, reinterpret_cast<LPARAM>(p));
}
void Append(int nList, const std::string& text, DataFieldItem* p) { Insert(nList, -1, text, p); }
std::string Caption(const DataFieldItem& r) {
    char sz[32];
    memcpy(sz, r.szCaption, sizeof sz);
    // Forces a terminator, so a caption that fills all 32 bytes loses its last character instead
    // of running on past the field.
    sz[31] = 0;
    return sz;
}
std::vector<int> SelectedIndexes(int nList) {
    // LB_GETSELCOUNT answers a negative value on failure, which leaves the vector empty just as no
    // selection does.
    int n = static_cast<int>(Lb(nList, LB_GETSELCOUNT));
    std::vector<int> v(n > 0 ? n : 0);
    if (n > 0) {
        n = static_cast<int>(Lb(nList, LB_GETSELITEMS, n, reinterpret_cast<LPARAM>(v.data())));
        v.resize(n > 0 ? n : 0);
    }
    return v;
}
// Sent, not posted: the handler has finished and set the buttons when this returns. It goes
// through OnCommand like a click in the list, so it enables Apply as well.
void SendSelChange(int nList, LPARAM lParam) {
    SendMessageA(g_df.hWnd, WM_COMMAND, MAKEWPARAM(nList, LBN_SELCHANGE), lParam);
}
void SendMarkedSelChange(int nList) { SendSelChange(nList, kMarked); }

// The widest entry, measured with the list's font; it becomes the horizontal extent only when
// the list is too narrow for it.
void UpdateExtent(int nList) {
    HWND hList = Item(nList);
    if (!hList) return;
    HDC hdc = GetDC(hList);
    if (!hdc) return;
    // A fresh DC does not carry the control's font; without this the widths would be those of the
    // default font.
    HGDIOBJ hOld = SelectObject(hdc, reinterpret_cast<HGDIOBJ>(SendMessageA(hList, WM_GETFONT, 0, 0)));
    int nWidest = 0;
    for (int i = 0, n = Count(nList); i < n; ++i) {
        std::string s = EntryText(nList, i);
        SIZE sz = {0, 0};
        GetTextExtentPoint32A(hdc, s.c_str(), static_cast<int>(s.size()), &sz);
        if (sz.cx > nWidest) nWidest = sz.cx;
    }
    if (hOld) SelectObject(hdc, hOld);
    ReleaseDC(hList, hdc);
    RECT rc;
    GetWindowRect(hList, &rc);
    // Widest text 250 in a list 180 wide gives an extent of 250; widest text 120 gives 0, which
    // takes the horizontal scrolling away.
    int nExtent = nWidest >= rc.right - rc.left ? nWidest : 0;
    // Setting an unchanged extent would only repaint the list again.
    if (Lb(nList, LB_GETHORIZONTALEXTENT) != nExtent) Lb(nList, LB_SETHORIZONTALEXTENT, nExtent);
}

// ---- filling ----

void SetIcon(int nId, const char* pszName) {
    // LR_SHARED leaves the icon to the system, so it must not be destroyed here.
    HANDLE hIcon = LoadImageA(Instance(), pszName, IMAGE_ICON, 16, 16, LR_SHARED);
    if (HWND h = Item(nId)) {
        SendMessageA(h, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(hIcon));
        // Each button starts disabled; FillLists then turns on the ones that have something to act
        // on. On Restore this also resets what earlier commands had enabled.
        EnableWindow(h, FALSE);
    }
}

void FillLists() {
    // On Restore the old entries still point into the arrays that were just replaced, so both
    // lists are emptied before anything else uses them.
    Lb(IDC_DF_AVAILABLE, LB_RESETCONTENT);
    Lb(IDC_DF_VISIBLE, LB_RESETCONTENT);
    static const struct { int nId; const char* pszIcon; } kIcons[] = {
        {IDC_DF_UP, "IDI_UPARROW"},          {IDC_DF_DOWN, "IDI_DNARROW"},
        {IDC_DF_TOP, "IDI_UPARROWTOP"},      {IDC_DF_BOTTOM, "IDI_DNARROWBOT"},
        {IDC_DF_ADD, "IDI_SINGLERIGHT"},     {IDC_DF_ADD_ALL, "IDI_DOUBLERIGHT"},
        {IDC_DF_REMOVE, "IDI_SINGLELEFT"},   {IDC_DF_REMOVE_ALL, "IDI_DOUBLELEFT"},
        {IDC_DF_RESTORE, "IDI_RESTORE"},     {IDC_DF_PREV_GROUP, "IDI_UPARROW"},
        {IDC_DF_NEXT_GROUP, "IDI_DNARROW"},
    };
    for (const auto& k : kIcons) SetIcon(k.nId, k.pszIcon);
    if (!g_df.nEmbedded) SetWindowTextA(g_df.hWnd, g_df.sTitle.c_str());

    int nListed = 0, nHeaders = 0;
    for (DataFieldItem& r : g_df.availableWork) {
        // Entries flagged as shown are not listed, but they stay in availableWork, where
        // ReturnToAvailable can still find their group by match text.
        if (r.dwFlags & kDataFieldShown) continue;
        Append(IDC_DF_AVAILABLE, Caption(r), &r);
        ++nListed;
        if (IsHeader(&r)) ++nHeaders;
    }
    // Headers cannot be moved, so 5 listed entries with 2 headers enable the button, while 2
    // entries that are both headers do not.
    if (nListed > nHeaders && !Limited()) Enable(IDC_DF_ADD_ALL, true);
    if (Limited() && !g_df.availableWork.empty()) Enable(IDC_DF_NEXT_GROUP, true);
    for (DataFieldItem& r : g_df.visibleWork) Append(IDC_DF_VISIBLE, Caption(r), &r);
    if (!g_df.visibleWork.empty()) Enable(IDC_DF_REMOVE_ALL, true);
    // Index -1 addresses all entries of a multiple selection list.
    Lb(IDC_DF_AVAILABLE, LB_SETSEL, FALSE, -1);
    Lb(IDC_DF_VISIBLE, LB_SETSEL, FALSE, -1);
}

void MakeWorkingCopies() {
    // Replaces the vectors that list entries point into, so FillLists has to follow before the
    // lists are read or drawn again.
    g_df.visibleWork = *g_df.pVisible;
    g_df.availableWork = *g_df.pAvailable;
}

// ---- moving entries back ----

// Into its group: after the header of the group whose entry has the text as match text, in
// byte order among that group's entries. An entry whose text no group holds is dropped.
void ReturnToAvailable(DataFieldItem* pRec, const std::string& text) {
    bool bFound = false, bAfterHeader = false;
    int nHeaderPos = -1;
    for (const DataFieldItem& r : g_df.availableWork) {
        if (IsHeader(&r)) {
            // The header is looked up in the list because its index there differs from the one in
            // the array once entries have been moved. A later header overwrites the position, so
            // at the match it belongs to the nearest header above.
            nHeaderPos = static_cast<int>(Lb(IDC_DF_AVAILABLE, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                             reinterpret_cast<LPARAM>(Caption(r).c_str())));
            bAfterHeader = true;
            continue;
        }
        char szMatch[32];
        memcpy(szMatch, r.szMatchText, sizeof szMatch);
        szMatch[31] = 0;
        if (text == szMatch) {
            bFound = true;
            break;
        }
    }
    // The caller has already deleted the visible entry, so a dropped one is in neither list and is
    // missing from the next save.
    if (!bFound) return;
    // A match ahead of the first header belongs to no group; such an entry goes to the end.
    if (!bAfterHeader) {
        Append(IDC_DF_AVAILABLE, text, pRec);
        return;
    }
    int n = Count(IDC_DF_AVAILABLE);
    int nAt = -1;
    // With a header at 4, "Ask" at 5, "Last" at 6 and the next header at 7, "Bid" goes in at 6.
    // "Open" sorts after both and stops at header 7, landing there as the last of its group. When
    // nothing stops the loop, nAt stays -1 and the entry goes to the end of the list.
    for (int i = (nHeaderPos < 0 ? 0 : nHeaderPos + 1); i < n; ++i) {
        if (IsHeader(Rec(IDC_DF_AVAILABLE, i)) || strcmp(EntryText(IDC_DF_AVAILABLE, i).c_str(), text.c_str()) > 0) {
            nAt = i;
            break;
        }
    }
    Insert(IDC_DF_AVAILABLE, nAt, text, pRec);
}

// Takes visible entry i out and gives it back to the available list.
void GiveBack(int nIndex) {
    // Text and record have to be read before the deletion, after which the index names the next
    // entry.
    std::string text = EntryText(IDC_DF_VISIBLE, nIndex);
    DataFieldItem* p = Rec(IDC_DF_VISIBLE, nIndex);
    Lb(IDC_DF_VISIBLE, LB_DELETESTRING, nIndex);
    if (Grouped()) ReturnToAvailable(p, text);
    else Append(IDC_DF_AVAILABLE, text, p);
}

// ---- the buttons ----

void OnAdd() {
    // Works in two passes: the selected entries are appended to the visible list while their
    // indexes still hold, and then they are deleted from the available list.
    std::vector<int> sel = SelectedIndexes(IDC_DF_AVAILABLE);
    if (sel.empty()) return;
    std::vector<int> moved;
    int nLast = -1;
    for (int i : sel) {
        DataFieldItem* p = Rec(IDC_DF_AVAILABLE, i);
        // A header may be part of the selection but stays where it is, as the landmark
        // ReturnToAvailable searches for.
        if (IsHeader(p)) continue;
        Append(IDC_DF_VISIBLE, EntryText(IDC_DF_AVAILABLE, i), p);
        nLast = Count(IDC_DF_VISIBLE) - 1;
        moved.push_back(i);
    }
    // Deletes from the highest index down: with 2 and 5 selected, deleting 2 first would shift the
    // entry at 5 to 4.
    for (size_t k = moved.size(); k-- > 0;) Lb(IDC_DF_AVAILABLE, LB_DELETESTRING, moved[k]);
    Enable(IDC_DF_REMOVE_ALL, true);
    Enable(IDC_DF_REMOVE, true);
    // The handler behind this recomputes the buttons of both lists, so the selection of the new
    // entry and its move buttons come after it.
    SendMarkedSelChange(IDC_DF_VISIBLE);
    // The last added entry is selected only if another stands above it; at index 0 it could not
    // move up.
    if (nLast > 0) {
        Lb(IDC_DF_VISIBLE, LB_SETSEL, TRUE, nLast);
        Enable(IDC_DF_UP, true);
        Enable(IDC_DF_TOP, true);
    }
}

void OnAddAll() {
    for (int i = 0, n = Count(IDC_DF_AVAILABLE); i < n; ++i) {
        DataFieldItem* p = Rec(IDC_DF_AVAILABLE, i);
        if (!IsHeader(p)) Append(IDC_DF_VISIBLE, EntryText(IDC_DF_AVAILABLE, i), p);
    }
    // Everything but the headers has been appended, so the list is emptied in one go and the
    // headers are put back for later removals.
    Lb(IDC_DF_AVAILABLE, LB_RESETCONTENT);
    for (DataFieldItem& r : g_df.availableWork)
        if (IsHeader(&r)) Append(IDC_DF_AVAILABLE, Caption(r), &r);
    Enable(IDC_DF_ADD_ALL, false);
    Enable(IDC_DF_REMOVE_ALL, true);
}

void OnRemove() {
    std::vector<int> sel = SelectedIndexes(IDC_DF_VISIBLE);
    // Must be decided before the loop, because removing entries changes the count it is compared
    // with.
    bool bAll = !sel.empty() && static_cast<int>(sel.size()) == Count(IDC_DF_VISIBLE);
    // Highest index first, so the indexes still to be handled remain valid.
    for (size_t k = sel.size(); k-- > 0;) GiveBack(sel[k]);
    if (bAll) Enable(IDC_DF_REMOVE_ALL, false);
    Enable(IDC_DF_REMOVE, false);
    Enable(IDC_DF_ADD_ALL, true);
    SendMarkedSelChange(IDC_DF_VISIBLE);
}

// Takes out entry 0 until the list is empty, so each entry is placed the same way as in a single
// removal.
void OnRemoveAll() {
    while (Count(IDC_DF_VISIBLE) > 0) GiveBack(0);
    Enable(IDC_DF_REMOVE_ALL, false);
    Enable(IDC_DF_REMOVE, false);
    SendMarkedSelChange(IDC_DF_AVAILABLE);
    SendMarkedSelChange(IDC_DF_VISIBLE);
}

void OnAvailableDoubleClick() {
    // The limit is tested here too, since a double click does not go through the Add button whose
    // state otherwise enforces it.
    if (Limited() && Count(IDC_DF_VISIBLE) >= g_df.nMaximum) return;
    int nCaret = static_cast<int>(Lb(IDC_DF_AVAILABLE, LB_GETCARETINDEX));
    DataFieldItem* p = Rec(IDC_DF_AVAILABLE, nCaret);
    if (!p || IsHeader(p)) return;
    std::string text = EntryText(IDC_DF_AVAILABLE, nCaret);
    Lb(IDC_DF_AVAILABLE, LB_DELETESTRING, nCaret);
    Append(IDC_DF_VISIBLE, text, p);
    Enable(IDC_DF_RESTORE, true);
    Enable(IDC_DF_REMOVE_ALL, true);
}

void OnVisibleDoubleClick() {
    int nCaret = static_cast<int>(Lb(IDC_DF_VISIBLE, LB_GETCARETINDEX));
    // Counted before the removal, so 1 below means that the list has just become empty.
    int n = Count(IDC_DF_VISIBLE);
    if (nCaret < 0 || nCaret >= n) return;
    GiveBack(nCaret);
    Enable(IDC_DF_RESTORE, true);
    if (n == 1) Enable(IDC_DF_REMOVE, false);
}

// Moves visible entry i to j (an adjacent place), keeping its record and its selection.
void MoveVisible(int nFrom, int nTo) {
    std::string text = EntryText(IDC_DF_VISIBLE, nFrom);
    DataFieldItem* p = Rec(IDC_DF_VISIBLE, nFrom);
    bool bSel = Selected(IDC_DF_VISIBLE, nFrom);
    Lb(IDC_DF_VISIBLE, LB_DELETESTRING, nFrom);
    // nTo counts in the list after the deletion. Moving 2 to 3 first brings the old 3 down to 2,
    // and the insert at 3 then lands behind it.
    Insert(IDC_DF_VISIBLE, nTo, text, p);
    if (bSel) Lb(IDC_DF_VISIBLE, LB_SETSEL, TRUE, nTo);
}

// The selected entries outside the selected run at the top move up one place each.
void OnUp() {
    int n = Count(IDC_DF_VISIBLE);
    // Runs from the top so that a selected block keeps its order: with 2 and 3 selected, 2 goes to
    // 1 and then 3 to 2.
    for (int i = 0; i < n; ++i) {
        if (!Selected(IDC_DF_VISIBLE, i)) continue;
        int nRun = 0;
        while (nRun < n && Selected(IDC_DF_VISIBLE, nRun)) ++nRun;
        // Entries already packed at the top have nowhere to go. With 0, 1 and 3 selected the run
        // is 2 long, so 0 and 1 stay and 3 moves to 2.
        if (i < nRun) continue;
        MoveVisible(i, i - 1);
    }
    SendSelChange(IDC_DF_VISIBLE, 0);
}

void OnDown() {
    int n = Count(IDC_DF_VISIBLE);
    // The mirror of OnUp, from the bottom. With 1 and 4 selected of 5 entries the run begins at 4,
    // so 4 stays and 1 moves to 2.
    for (int i = n - 1; i >= 0; --i) {
        if (!Selected(IDC_DF_VISIBLE, i)) continue;
        int nRun = n;
        while (nRun > 0 && Selected(IDC_DF_VISIBLE, nRun - 1)) --nRun;
        if (i >= nRun) continue;
        MoveVisible(i, i + 1);
    }
    SendSelChange(IDC_DF_VISIBLE, 0);
}

void OnTopOrBottom(bool bTop) {
    // Acts on the caret entry alone, however many are selected.
    int nCaret = static_cast<int>(Lb(IDC_DF_VISIBLE, LB_GETCARETINDEX));
    if (nCaret < 0 || nCaret >= Count(IDC_DF_VISIBLE)) return;
    std::string text = EntryText(IDC_DF_VISIBLE, nCaret);
    DataFieldItem* p = Rec(IDC_DF_VISIBLE, nCaret);
    Lb(IDC_DF_VISIBLE, LB_DELETESTRING, nCaret);
    Insert(IDC_DF_VISIBLE, bTop ? 0 : -1, text, p);
}

void OnPrevGroup() {
    int t = static_cast<int>(Lb(IDC_DF_AVAILABLE, LB_GETTOPINDEX));
    // If the top row is itself a header, the search begins one row above, or it would find the
    // same group again. With headers at 0 and 6, top row 6 leads to 0, while top row 8 leads to 6.
    int i = IsHeader(Rec(IDC_DF_AVAILABLE, t)) && t > 0 ? t - 1 : t;
    while (i >= 0 && !IsHeader(Rec(IDC_DF_AVAILABLE, i))) --i;
    if (i >= 0) {
        Lb(IDC_DF_AVAILABLE, LB_SETTOPINDEX, i);
        Enable(IDC_DF_PREV_GROUP, i != 0);
    }
    Enable(IDC_DF_NEXT_GROUP, true);
    // OnVisibleSelChange clears the selection in the available list and refreshes the buttons.
    SendSelChange(IDC_DF_VISIBLE, 0);
}

void OnNextGroup() {
    int n = Count(IDC_DF_AVAILABLE);
    int t = static_cast<int>(Lb(IDC_DF_AVAILABLE, LB_GETTOPINDEX));
    // A header in the top row is the current group, so the search starts below it: with headers at
    // 0 and 6, top row 0 leads to 6.
    int i = IsHeader(Rec(IDC_DF_AVAILABLE, t)) ? t + 1 : t;
    while (i < n && !IsHeader(Rec(IDC_DF_AVAILABLE, i))) ++i;
    bool bScrolled = false;
    if (i < n) {
        Lb(IDC_DF_AVAILABLE, LB_SETTOPINDEX, i);
        // The list cannot scroll a group near its end to the top: then there is no next one.
        bScrolled = Lb(IDC_DF_AVAILABLE, LB_GETTOPINDEX) == i;
    }
    Enable(IDC_DF_NEXT_GROUP, bScrolled);
    Enable(IDC_DF_PREV_GROUP, true);
    SendSelChange(IDC_DF_VISIBLE, 0);
}

// ---- list notifications ----

void OnAvailableSelChange(bool bMarked) {
    // A click here drops the selection of the other list. A marked message must not, as
    // OnVisibleSelChange sends one while the user's selection there has to survive.
    if (!bMarked) Lb(IDC_DF_VISIBLE, LB_SETSEL, FALSE, -1);
    int n = Count(IDC_DF_AVAILABLE);
    int nHeaders = 0, nSelected = 0;
    bool bHeaderSelected = false;
    for (int i = 0; i < n; ++i) {
        bool bHeader = IsHeader(Rec(IDC_DF_AVAILABLE, i));
        if (bHeader) ++nHeaders;
        if (Selected(IDC_DF_AVAILABLE, i)) {
            ++nSelected;
            if (bHeader) bHeaderSelected = true;
        }
    }
    // The number of entries to add: 3 selected with one header among them gives 2.
    int s = nSelected - (bHeaderSelected ? 1 : 0);
    // Also true for an empty list, where both numbers are 0.
    bool bAllHeaders = nHeaders == n;
    if (nSelected > 0) {
        if (Limited()) {
            // With a maximum of 10 and 8 visible entries, at most 2 may be added at once.
            Enable(IDC_DF_ADD, s > 0 && s <= g_df.nMaximum - Count(IDC_DF_VISIBLE));
            Enable(IDC_DF_PREV_GROUP, true);
            Enable(IDC_DF_NEXT_GROUP, true);
        } else if (QuoteMode()) {
            Enable(IDC_DF_ADD, s > 0 && !bAllHeaders);
        } else {
            Enable(IDC_DF_ADD, true);
        }
    } else {
        Enable(IDC_DF_ADD, false);
    }
    Enable(IDC_DF_ADD_ALL, n > 0 && !Limited() && !bAllHeaders);
    Enable(IDC_DF_REMOVE, false);
}

void OnVisibleSelChange() {
    int n = Count(IDC_DF_VISIBLE);
    // Below two entries everything goes off first. For a single entry holding the caret, Remove is
    // enabled again further down, while the move buttons and Remove All stay off.
    if (n < 2) {
        for (int id : {IDC_DF_UP, IDC_DF_DOWN, IDC_DF_TOP, IDC_DF_BOTTOM, IDC_DF_REMOVE_ALL, IDC_DF_REMOVE})
            Enable(id, false);
    } else {
        Enable(IDC_DF_REMOVE, true);
        Enable(IDC_DF_REMOVE_ALL, true);
    }
    Lb(IDC_DF_AVAILABLE, LB_SETSEL, FALSE, -1);
    // OnAvailableSelChange ends by disabling Remove, so this has to run before the caret decides
    // that button's final state.
    SendMarkedSelChange(IDC_DF_AVAILABLE);
    int nCaret = static_cast<int>(Lb(IDC_DF_VISIBLE, LB_GETCARETINDEX));
    bool bCaret = n > 0 && nCaret >= 0 && nCaret < n;
    if (bCaret) {
        Enable(IDC_DF_REMOVE, true);
    } else {
        Enable(IDC_DF_REMOVE, false);
        Enable(IDC_DF_REMOVE_ALL, false);
    }
    // The caret can rest on an entry that is not selected, so moving also requires a selection.
    // With 4 entries and the caret at 3, Down and Bottom are off.
    bool bMove = bCaret && Lb(IDC_DF_VISIBLE, LB_GETSELCOUNT) > 0;
    Enable(IDC_DF_UP, bMove && nCaret != 0);
    Enable(IDC_DF_TOP, bMove && nCaret != 0);
    Enable(IDC_DF_DOWN, bMove && nCaret != n - 1);
    Enable(IDC_DF_BOTTOM, bMove && nCaret != n - 1);
}

// ---- validate and save ----

// The edit's whole text as a number: digits only, at most nMax. Anything else (empty, a sign,
// letters, a number past the range however long) is refused, so no value wraps into the range.
bool ReadNumber(int nId, int nMax, int* pValue) {
    char sz[32] = "";
    int cch = GetWindowTextA(Item(nId), sz, sizeof sz);
    // A text that fills the buffer may have been cut short, so it is refused and not judged by its
    // first digits.
    if (cch <= 0 || cch >= static_cast<int>(sizeof sz) - 1) return false;
    long v = 0;
    for (int i = 0; i < cch; ++i) {
        if (sz[i] < '0' || sz[i] > '9') return false;
        v = v * 10 + (sz[i] - '0');
        // Tested after each digit, so v cannot grow far: with a limit of 300 it reaches at most
        // 3009 before the refusal.
        if (v > nMax) return false;
    }
    *pValue = static_cast<int>(v);
    // Zero passes the digit loop and is refused here; leading zeros are accepted, so "007" reads
    // as 7.
    return v >= 1;
}

// Checks the count and the width first, so a refused entry leaves the caller's arrays and the
// settings word as they were; then writes both lists into the caller's arrays.
bool ValidateAndSave() {
    DWORD dwSettings = g_df.dwSettings;
    if (QuoteMode()) {
        const char* pszCaption = (g_df.dwOptions & DFS_DYNAMIC) ? "Dynamic Quote Message" : "Fundamental Quote Message";
        int nCount = 0, nWidth = 0;
        if (!ReadNumber(IDC_DF_COUNT, kMaxCount, &nCount)) {
            ShowMessageBox(g_df.hWnd, "Invalid Count", pszCaption, MB_ICONERROR);
            return false;
        }
        if (!ReadNumber(IDC_DF_WIDTH, kMaxWidth, &nWidth)) {
            ShowMessageBox(g_df.hWnd, "Invalid Width", pszCaption, MB_ICONERROR);
            return false;
        }
        // Starts a new word without the option bits passed in. Count 20 and width 80 give 0x1400 |
        // 0x5000000 = 0x5001400; bits 0 and 1 are left for the two check boxes.
        dwSettings = static_cast<DWORD>(nCount) << 8 | static_cast<DWORD>(nWidth) << 20;
        if (IsDlgButtonChecked(g_df.hWnd, IDC_DF_COUNT_ALL_TABS) == BST_CHECKED) dwSettings |= 1;
        if (IsDlgButtonChecked(g_df.hWnd, IDC_DF_WIDTH_ALL_TABS) == BST_CHECKED) dwSettings |= 2;
    }
    // The entries point into the working copies, so clearing the caller's arrays loses nothing
    // still to be copied. The records are written in list order, which is how moves reach the
    // caller.
    g_df.pAvailable->clear();
    for (int i = 0, n = Count(IDC_DF_AVAILABLE); i < n; ++i) {
        DataFieldItem* p = Rec(IDC_DF_AVAILABLE, i);
        if (!p) continue;
        p->bInVisibleList = 0;
        g_df.pAvailable->push_back(*p);
    }
    g_df.pVisible->clear();
    for (int i = 0, n = Count(IDC_DF_VISIBLE); i < n; ++i) {
        DataFieldItem* p = Rec(IDC_DF_VISIBLE, i);
        if (!p) continue;
        p->bInVisibleList = 1;
        g_df.pVisible->push_back(*p);
    }
    g_df.dwSettings = dwSettings;
    return true;
}

void SizeOwner() {
    // Outside the quote modes dwSettings still holds the options passed in, so the flag can be
    // read here. The message carries no size of its own.
    if (g_df.dwSettings & DFS_STATUS) SendMessageA(g_df.hOwner, WM_SIZE, 0, 0);
}

void OnAccept() {
    if (!ValidateAndSave()) return;
    SizeOwner();
    // Set before the close, because ShowDataFieldSetup looks at it once the modal run ends. A
    // refused entry returns earlier and leaves the dialog open.
    g_df.nAccepted = 1;
    SendMessageA(g_df.hWnd, WM_CLOSE, 0, 0);
}

void OnApply() {
    if (!ValidateAndSave()) return;
    // Sent after the save, so the owner finds the new arrays when it handles this. The settings
    // travel in wParam, and lParam is 2 for the fundamental mode and 0 otherwise.
    SendMessageA(g_df.hOwner, UM_DATAFIELDSAPPLY, g_df.dwSettings, (g_df.dwOptions & DFS_FUNDAMENTAL) ? 2 : 0);
    // The caller's arrays now match the lists, so there is nothing to restore.
    Enable(IDC_DF_RESTORE, false);
    SizeOwner();
    Enable(IDC_DF_APPLY, false);
}

// ---- start ----

void OnInitDialog(HWND hWnd) {
    // Comes first: the helpers below reach their controls through this handle.
    g_df.hWnd = hWnd;
    MakeWorkingCopies();
    FillLists();
    LOGFONTA lf = {};
    lf.lfHeight = 15;
    lf.lfWeight = FW_NORMAL;
    lstrcpyA(lf.lfFaceName, "Arial");
    // Gives back a font still held from before, so that each cached font taken is matched by one
    // release.
    if (g_df.hFont) ReleaseGdiObject(g_df.hFont);
    g_df.hFont = GetCachedFont(&lf);
    if (g_df.hFont) {
        SendMessageA(hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(g_df.hFont), FALSE);
        for (int id : {IDC_DF_AVAILABLE_LABEL, IDC_DF_AVAILABLE, IDC_DF_VISIBLE_LABEL, IDC_DF_VISIBLE, IDOK, IDCANCEL,
                       IDC_DF_APPLY})
            if (HWND h = Item(id)) SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(g_df.hFont), TRUE);
    }
    if (!g_df.nEmbedded) SetWindowTextA(hWnd, g_df.sTitle.c_str());
    char sz[16];
    wsprintfA(sz, "%d", static_cast<int>(DataFieldCount(g_df.dwOptions)));
    SetDlgItemTextA(hWnd, IDC_DF_COUNT, sz);
    wsprintfA(sz, "%d", static_cast<int>(DataFieldWidth(g_df.dwOptions)));
    SetDlgItemTextA(hWnd, IDC_DF_WIDTH, sz);

    DWORD o = g_df.dwOptions;
    if (!(o & DFS_RESTORE)) Show(IDC_DF_RESTORE, false);
    if (o & DFS_TABS) {
        SetDlgItemTextA(hWnd, IDC_DF_AVAILABLE_LABEL, "Available Tabs");
        SetDlgItemTextA(hWnd, IDC_DF_VISIBLE_LABEL, "Visible Tabs");
    }
    // Tested after the tabs, so the status labels win if both flags are set.
    if (o & DFS_STATUS) {
        SetDlgItemTextA(hWnd, IDC_DF_AVAILABLE_LABEL, "Available Status Fields");
        SetDlgItemTextA(hWnd, IDC_DF_VISIBLE_LABEL, "Visible Status Fields");
    }
    // ValidateAndSave reads these controls in the quote modes alone, so hiding them here leaves no
    // unseen value to be checked.
    if (o & (DFS_STATUS | DFS_TABS | DFS_LIMITED))
        for (int id : {IDC_DF_COUNT_LABEL, IDC_DF_COUNT, IDC_DF_COUNT_ALL_TABS, IDC_DF_WIDTH_LABEL, IDC_DF_WIDTH,
                       IDC_DF_WIDTH_ALL_TABS})
            Show(id, false);
    if (o & (DFS_FUNDAMENTAL | DFS_STATUS | DFS_DYNAMIC | DFS_TABS)) {
        Show(IDC_DF_PREV_GROUP, false);
        Show(IDC_DF_NEXT_GROUP, false);
    }
    if (o & DFS_DYNAMIC) {
        Show(IDC_DF_COUNT_ALL_TABS, false);
        Show(IDC_DF_WIDTH_ALL_TABS, false);
        SetDlgItemTextA(hWnd, IDC_DF_COUNT_LABEL, "# of Rows");
    }
    if (o & DFS_LIMITED) Show(IDC_DF_ADD_ALL, false);
}

// ---- drawing ----

void DrawEntry(const DRAWITEMSTRUCT* pDis) {
    const DataFieldItem* p = reinterpret_cast<const DataFieldItem*>(pDis->itemData);
    COLORREF clr = IsHeader(p) ? GetSysColor(COLOR_BTNFACE) : (pDis->itemState & ODS_SELECTED) ? RGB(200, 200, 200)
                                                                                                  : RGB(255, 255, 255);
    HDC hdc = pDis->hDC;
    // The pen has the fill colour, so Rectangle paints the whole item without a visible border.
    HPEN hPen = GetCachedPen(PS_SOLID, 1, clr);
    HBRUSH hBrush = GetCachedSolidBrush(clr);
    HGDIOBJ hOldPen = SelectObject(hdc, hPen);
    HGDIOBJ hOldBrush = SelectObject(hdc, hBrush);
    const RECT& rc = pDis->rcItem;
    Rectangle(hdc, rc.left, rc.top, rc.right, rc.bottom);
    // The old objects go back into the DC before the cached ones are released, so none is released
    // while still selected.
    SelectObject(hdc, hOldPen);
    SelectObject(hdc, hOldBrush);
    ReleaseGdiObject(hPen);
    ReleaseGdiObject(hBrush);

    int nList = static_cast<int>(pDis->CtlID);
    std::string text = EntryText(nList, static_cast<int>(pDis->itemID));
    TEXTMETRICA tm = {};
    GetTextMetricsA(hdc, &tm);
    // A text that begins with "!" is drawn in blue, any other in black.
    SetTextColor(hdc, !text.empty() && text[0] == '!' ? RGB(0, 0, 255) : RGB(0, 0, 0));
    int nOldMode = SetBkMode(hdc, TRANSPARENT);
    // Centres the line: an item from 32 to 48 with a text height of 14 starts at (80 - 14) / 2 =
    // 33.
    TextOutA(hdc, 5, (rc.top + rc.bottom - tm.tmHeight) / 2, text.c_str(), static_cast<int>(text.size()));
    SetBkMode(hdc, nOldMode);
    UpdateExtent(nList);
}

// ---- the dialog procedure ----

// The chooser's OK and Cancel (Enter and Esc on the page) are the host's own buttons.
void PassToHost(HWND hWnd, int nId) {
    HWND hParent = GetParent(hWnd);
    // Posted, so this page's command handler has returned before the host acts on the button.
    PostMessageA(hParent, WM_COMMAND, nId, reinterpret_cast<LPARAM>(GetDlgItem(hParent, nId)));
}

LRESULT OnCommand(HWND hWnd, WPARAM wParam, LPARAM lParam) {
    int nId = LOWORD(wParam);
    int nCode = HIWORD(wParam);
    switch (nId) {
    case IDOK:
        if (g_df.nEmbedded) PassToHost(hWnd, IDOK);
        else OnAccept();
        return 0;
    case IDCANCEL:
        if (g_df.nEmbedded) PassToHost(hWnd, IDCANCEL);
        else SendMessageA(hWnd, WM_CLOSE, 0, 0);
        return 0;
    case IDC_DF_ACCEPT: OnAccept(); return 0;
    case IDC_DF_APPLY: OnApply(); return 0;
    case IDC_DF_AVAILABLE:
    case IDC_DF_VISIBLE:
        if (nCode == LBN_SELCHANGE) {
            if (nId == IDC_DF_AVAILABLE) OnAvailableSelChange(lParam == kMarked);
            else OnVisibleSelChange();
        } else if (nCode == LBN_DBLCLK) {
            if (nId == IDC_DF_AVAILABLE) OnAvailableDoubleClick();
            else OnVisibleDoubleClick();
        } else {
            // Other list notifications are left to DefViewProc and do not enable Apply.
            break;
        }
        Enable(IDC_DF_APPLY, true);
        return 0;
    // Restore is enabled after the command, whose own messages only deal with the other buttons.
    case IDC_DF_ADD: OnAdd(); Enable(IDC_DF_RESTORE, true); return 0;
    case IDC_DF_ADD_ALL: OnAddAll(); Enable(IDC_DF_RESTORE, true); return 0;
    case IDC_DF_REMOVE: OnRemove(); Enable(IDC_DF_RESTORE, true); return 0;
    case IDC_DF_REMOVE_ALL: OnRemoveAll(); Enable(IDC_DF_RESTORE, true); return 0;
    case IDC_DF_UP: OnUp(); return 0;
    case IDC_DF_DOWN: OnDown(); return 0;
    case IDC_DF_PREV_GROUP: OnPrevGroup(); return 0;
    case IDC_DF_NEXT_GROUP: OnNextGroup(); return 0;
    case IDC_DF_TOP: OnTopOrBottom(true); return 0;
    case IDC_DF_BOTTOM: OnTopOrBottom(false); return 0;
    case IDC_DF_RESTORE:
        // Reads the caller's arrays again. Apply writes to them, so after an Apply this returns to
        // the applied state and not to the one at opening.
        MakeWorkingCopies();
        FillLists();
        return 0;
    case IDC_DF_COUNT_ALL_TABS:
    case IDC_DF_WIDTH_ALL_TABS:
    case IDC_DF_WIDTH:
    case IDC_DF_COUNT:
        Enable(IDC_DF_APPLY, true);
        break;
    }
    return DefViewProc(hWnd, WM_COMMAND, wParam, lParam);
}

LRESULT CALLBACK DataFieldProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_INITDIALOG:
        OnInitDialog(hWnd);
        return 1;
    case WM_MEASUREITEM:
        // For lists of fixed item height this arrives before WM_INITDIALOG, so it must rely on the
        // message parameters and not on g_df.hWnd.
        if (wParam == IDC_DF_AVAILABLE || wParam == IDC_DF_VISIBLE) {
            reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = kItemHeight;
            return 1;
        }
        break;
    case WM_PAINT:
        if (g_df.hWnd == hWnd) {
            UpdateExtent(IDC_DF_AVAILABLE);
            UpdateExtent(IDC_DF_VISIBLE);
        }
        break;
    case WM_DRAWITEM: {
        const DRAWITEMSTRUCT* pDis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // Item -1 stands for an empty list and has no record to draw.
        if ((wParam == IDC_DF_AVAILABLE || wParam == IDC_DF_VISIBLE) && pDis->itemID != static_cast<UINT>(-1)) {
            DrawEntry(pDis);
            return 1;
        }
        break;
    }
    case WM_COMMAND:
        return OnCommand(hWnd, wParam, lParam);
    case WM_CLOSE:
        g_df.sTitle.clear();
        break;
    case WM_DESTROY:
        // The state is shared, so it is cleared only by the window it belongs to.
        if (g_df.hWnd == hWnd) {
            g_df.visibleWork.clear();
            g_df.availableWork.clear();
            if (g_df.hFont) ReleaseGdiObject(g_df.hFont);
            g_df.hFont = nullptr;
            g_df.hWnd = nullptr;
        }
        break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

void StartState(HWND hOwner, DataFieldList* pVisible, DataFieldList* pAvailable, DWORD dwOptions, int nMaximum,
                int nEmbedded) {
    g_df.hOwner = hOwner;
    g_df.pVisible = pVisible;
    g_df.pAvailable = pAvailable;
    g_df.dwOptions = dwOptions;
    // Starts as the options, so the modes without count and width return them unchanged.
    g_df.dwSettings = dwOptions;
    g_df.nEmbedded = nEmbedded;
    g_df.nAccepted = 0;
    g_df.nMaximum = nMaximum;
    g_df.sTitle.clear();
}

} // namespace

int ShowDataFieldSetup(HWND hOwner, DataFieldList* pVisible, DataFieldList* pAvailable, const char* pszCaption,
                       DWORD* pOptions, int nMaximum) {
    if (!pVisible || !pAvailable) return 0;
    StartState(hOwner, pVisible, pAvailable, pOptions ? *pOptions : 0, nMaximum, 0);
    // Has to follow StartState, which clears the title.
    g_df.sTitle = pszCaption && *pszCaption ? pszCaption : "Display Data Field Setup";
    KdView hView = OpenModalView(Instance(), IDD_DATAFIELD_SETUP, hOwner, DataFieldProc, nullptr);
    if (!hView) {
        g_df.sTitle.clear();
        return 0;
    }
    // Returns after the dialog has ended; by then a successful save has already filled the
    // caller's arrays.
    int nCode = RunViewModal(hView, 1);
    if (nCode == -1) {
        ShowMessageBox(nullptr, "Unable to display view", "System Error", MB_SYSTEMMODAL | MB_ICONERROR);
        nCode = 0;
    }
    g_df.sTitle.clear();
    if (g_df.nAccepted) {
        // Settings go back to the caller only on acceptance. After an Apply followed by Cancel,
        // the arrays keep the applied entries and the owner has the settings from its message.
        if (pOptions) *pOptions = g_df.dwSettings;
        return 1;
    }
    // 1 means confirmed to every caller; a run that ended without it answers otherwise.
    return nCode == 1 ? 0 : nCode;
}

HWND ShowDataFieldChooser(HWND hParent, HWND hOwner, DataFieldList* pVisible, DataFieldList* pAvailable,
                          const DWORD* pOptions, int nMaximum) {
    if (!pVisible || !pAvailable) return nullptr;
    // Must precede the creation, since OnInitDialog reads the state. The array pointers are kept
    // and used by later saves, so both arrays must outlive the chooser; the options are read once
    // and not written back.
    StartState(hOwner, pVisible, pAvailable, pOptions ? *pOptions : 0, nMaximum, 1);
    HVIEW hView = vwCreateView(Instance(), IDD_DATAFIELD_CHOOSER, hParent, DataFieldProc, nullptr);
    if (!hView) return nullptr;
    if (vwShowView(hView) != 1) {
        // A view that was created but could not be shown is closed here, as the caller gets no
        // handle to do it.
        vwCloseView(hView);
        return nullptr;
    }
    return vwGetViewWindow(hView);
}
