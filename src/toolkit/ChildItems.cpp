// A window's controls by their ids, remembered (see ChildItems.h).
#include "toolkit/ChildItems.h"

#include "toolkit/EventLog.h"

#include <stdint.h>

#include <string.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Per parent window: the controls found by id (null: none, while the parent's generation is the
// one it was found in) and the generation, which moves when a window is made with the parent as
// its parent (the one way a control comes to a window here). A destroyed parent's entry goes.
struct Parent {
    unsigned uGeneration = 1;
    struct Item {
        HWND hItem;
        unsigned uNone;
    };
    std::unordered_map<int, Item> items;
};
std::unordered_map<HWND, Parent> s_parents;
// The list box of each combo box read through SendComboReadMessage.
std::unordered_map<HWND, HWND> s_comboLists;
// Windows destroyed on the thread, as its hook is told of them: of each window DestroyWindow
// is called for, before it goes (the children that go with it need not be told), so a control
// whose window and parents are all the thread's own goes only after this has moved. The
// windows told of that still live are being destroyed now.
unsigned s_uDestroys = 1;
std::vector<HWND> s_dying;
// The latest look-ups that found such a control, made while no window of the thread was being
// destroyed, by parent and id: while no window of the thread has been destroyed since, the
// control still lives and is still the parent's control of that id.
struct RecentItem {
    HWND hParent;
    int nId;
    HWND hItem;
    unsigned uDestroys;
};
RecentItem s_recent[1024];
RecentItem& RecentSlot(HWND hParent, int nId) {
    uint32_t u = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(hParent)) * 31u + static_cast<uint32_t>(nId);
    return s_recent[(u * 2654435761u) >> 22];
}

// Texts held for edit boxes (ChildItemTextsHeld), in the order they were set.
struct HeldText {
    HWND hWnd;
    int nId;
    std::string text;
    ChildItemTextWriter pfnWrite;
};
std::vector<HeldText> s_held;
int s_nHolds = 0;
HeldText* FindHeld(HWND hWnd, int nId);
// The held texts belong to the thread that watches its windows (only it holds any).
bool HeldHere();
HeldText* FindHeld(HWND hWnd, int nId) {
    if (!HeldHere() || s_held.empty()) return nullptr;
    for (HeldText& t : s_held)
        if (t.hWnd == hWnd && t.nId == nId) return &t;
    return nullptr;
}
void DropHeld(HWND hWnd, int nId) {
    if (!HeldHere() || s_held.empty()) return;
    for (size_t i = 0; i < s_held.size(); ++i)
        if (s_held[i].hWnd == hWnd && s_held[i].nId == nId) {
            s_held.erase(s_held.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

HHOOK s_hHook;
DWORD s_dwHookThread;
// Focus moves, activations, windows made and destroyed on the thread (FocusKept).
unsigned s_uFocusEvents = 0;
int s_nFocusKept = 0;
HWND s_hKeptFocus = nullptr;
unsigned s_uKeptFocusEvents = 0;

LRESULT CALLBACK WatchWindows(int nCode, WPARAM wParam, LPARAM lParam) {
    if (nCode == HCBT_SETFOCUS || nCode == HCBT_ACTIVATE || nCode == HCBT_CREATEWND || nCode == HCBT_DESTROYWND)
        ++s_uFocusEvents;
    if (nCode == HCBT_CREATEWND) {
        // A box or a dialog that opens shows the held texts in place, and the event file has
        // the lines that led to it.
        FlushChildItemTexts();
        FlushHeldEventLines();
        const CBT_CREATEWNDA* c = reinterpret_cast<const CBT_CREATEWNDA*>(lParam);
        HWND hParent = c && c->lpcs ? c->lpcs->hwndParent : nullptr;
        auto it = hParent ? s_parents.find(hParent) : s_parents.end();
        if (it != s_parents.end()) ++it->second.uGeneration;
    } else if (nCode == HCBT_DESTROYWND) {
        ++s_uDestroys;
        s_dying.push_back(reinterpret_cast<HWND>(wParam));
        s_parents.erase(reinterpret_cast<HWND>(wParam));
        s_comboLists.erase(reinterpret_cast<HWND>(wParam));
    }
    return CallNextHookEx(s_hHook, nCode, wParam, lParam);
}
bool HeldHere() { return s_hHook && s_dwHookThread == GetCurrentThreadId(); }
bool WatchingWindows() {
    if (s_hHook) return s_dwHookThread == GetCurrentThreadId();
    s_dwHookThread = GetCurrentThreadId();
    s_hHook = SetWindowsHookExA(WH_CBT, WatchWindows, nullptr, s_dwHookThread);
    return s_hHook != nullptr;
}

// A live control and all its parents belong to the watching thread: its destruction moves
// s_uDestroys (its own, or a parent's it goes with). A child of another thread's window can be
// destroyed with that window without the hook seeing it.
bool DestroySeenHere(HWND h) {
    HWND hDesktop = GetDesktopWindow();
    for (int n = 0; h && h != hDesktop; ++n, h = GetAncestor(h, GA_PARENT))
        if (n > 64 || GetWindowThreadProcessId(h, nullptr) != s_dwHookThread) return false;
    return h != nullptr;
}

bool DestroyUnderWay() {
    for (size_t i = s_dying.size(); i-- > 0;)
        if (!IsWindow(s_dying[i])) s_dying.erase(s_dying.begin() + static_cast<std::ptrdiff_t>(i));
    return !s_dying.empty();
}

HWND Recent(HWND hParent, int nId, HWND hItem) {
    if (hItem && !DestroyUnderWay() && DestroySeenHere(hItem))
        RecentSlot(hParent, nId) = RecentItem{hParent, nId, hItem, s_uDestroys};
    return hItem;
}

} // namespace

HWND FindChildItem(HWND hWnd, int nId) {
    if (!hWnd) return nullptr;
    bool bWatching = WatchingWindows();
    if (bWatching) {
        RecentItem& r = RecentSlot(hWnd, nId);
        if (r.hParent == hWnd && r.nId == nId && r.hItem) {
            if (r.uDestroys == s_uDestroys) return r.hItem;
            // Windows have been destroyed since: one that still lives is still the one.
            if (IsWindow(r.hItem)) {
                if (!DestroyUnderWay()) r.uDestroys = s_uDestroys;
                return r.hItem;
            }
            r.hItem = nullptr;
        }
        auto p = s_parents.find(hWnd);
        if (p != s_parents.end()) {
            auto it = p->second.items.find(nId);
            if (it != p->second.items.end()) {
                const Parent::Item& i = it->second;
                // No control here changes its parent or id once made, so a live one is still the
                // parent's control of that id.
                if (i.hItem && IsWindow(i.hItem)) return Recent(hWnd, nId, i.hItem);
                if (!i.hItem && i.uNone == p->second.uGeneration && IsWindow(hWnd)) return nullptr;
            }
        }
    }
    HWND h = GetDlgItem(hWnd, nId);
    // Only a live window is remembered (its destruction is what forgets it).
    if (bWatching && (h || IsWindow(hWnd))) {
        Parent& p = s_parents[hWnd];
        p.items[nId] = Parent::Item{h, h ? 0u : p.uGeneration};
        Recent(hWnd, nId, h);
    }
    return h;
}

namespace {

// A combo box with the system's procedure answers its count, its selection and its items' texts
// by asking its list box, which is asked here directly (one message instead of two). A combo box
// makes its list box when it is made and keeps it until it is destroyed, so each one's is
// remembered (on the thread that watches its windows) while the combo box lives: a handle that
// is no window has no procedure, and a destroyed combo box's entry goes.
HWND ComboListOf(HWND hCombo) {
    static const WNDPROC s_pfnCombo = [] {
        WNDCLASSA wc;
        return GetClassInfoA(nullptr, "ComboBox", &wc) ? wc.lpfnWndProc : nullptr;
    }();
    if (!s_pfnCombo || reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hCombo, GWLP_WNDPROC)) != s_pfnCombo) return nullptr;
    bool bWatching = WatchingWindows();
    if (bWatching) {
        auto it = s_comboLists.find(hCombo);
        if (it != s_comboLists.end()) return it->second;
    }
    COMBOBOXINFO ci;
    memset(&ci, 0, sizeof ci);
    ci.cbSize = sizeof ci;
    if (!GetComboBoxInfo(hCombo, &ci) || !ci.hwndList) return nullptr;
    if (bWatching) {
        if (s_comboLists.size() > 4096) s_comboLists.clear();
        s_comboLists[hCombo] = ci.hwndList;
    }
    return ci.hwndList;
}

} // namespace

LRESULT SendComboReadMessage(HWND hCombo, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (!hCombo) return 0;
    UINT uListMsg = 0;
    switch (uMsg) {
    case CB_GETCOUNT: uListMsg = LB_GETCOUNT; break;
    case CB_GETCURSEL: uListMsg = LB_GETCURSEL; break;
    case CB_GETLBTEXTLEN: uListMsg = LB_GETTEXTLEN; break;
    case CB_GETLBTEXT: uListMsg = LB_GETTEXT; break;
    default: break;
    }
    HWND hList = uListMsg ? ComboListOf(hCombo) : nullptr;
    return hList ? SendMessageA(hList, uListMsg, wParam, lParam) : SendMessageA(hCombo, uMsg, wParam, lParam);
}

LRESULT SendChildItemMessage(HWND hWnd, int nId, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    HWND h = FindChildItem(hWnd, nId);
    if (!h) return 0;
    if (uMsg == CB_GETCOUNT || uMsg == CB_GETCURSEL || uMsg == CB_GETLBTEXTLEN || uMsg == CB_GETLBTEXT)
        return SendComboReadMessage(h, uMsg, wParam, lParam);
    return SendMessageA(h, uMsg, wParam, lParam);
}

namespace {

// The procedures the system gives its static and button controls. Both leave WM_GETTEXT to the
// default procedure, which answers the window's own text: the text the window server keeps and
// hands back without a message (InternalGetWindowText).
struct PlainTextProcs {
    WNDPROC pfnStatic = nullptr, pfnButton = nullptr;
    PlainTextProcs() {
        WNDCLASSA wc;
        if (GetClassInfoA(nullptr, "Static", &wc)) pfnStatic = wc.lpfnWndProc;
        if (GetClassInfoA(nullptr, "Button", &wc)) pfnButton = wc.lpfnWndProc;
    }
};

// Whether the control answers WM_GETTEXT with its window text: a static showing text or a button,
// still with the system's own procedure (looked at on every read, so that a control given a
// procedure of its own since is asked by message).
bool AnswersWindowText(HWND h) {
    static const PlainTextProcs s_procs;
    WNDPROC pfn = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(h, GWLP_WNDPROC));
    if (!pfn) return false;
    if (pfn == s_procs.pfnButton) return true;
    if (pfn != s_procs.pfnStatic) return false;
    switch (GetWindowLongA(h, GWL_STYLE) & SS_TYPEMASK) {
    case SS_LEFT: case SS_CENTER: case SS_RIGHT: case SS_SIMPLE: case SS_LEFTNOWORDWRAP: return true;
    default: return false;
    }
}

} // namespace

UINT GetControlText(HWND h, LPSTR pszText, int cchMax) {
    if (!h) {
        if (pszText && cchMax > 0) pszText[0] = 0;
        return 0;
    }
    // The window text as WM_GETTEXT gives it to an ANSI caller: at most cchMax - 1 characters,
    // in the program's code page. Where the characters take more bytes than that, the message.
    enum { kMaxQuick = 512 };
    if (pszText && cchMax > 0 && cchMax <= kMaxQuick && AnswersWindowText(h)) {
        WCHAR wsz[kMaxQuick];
        int n = InternalGetWindowText(h, wsz, cchMax);
        if (n <= 0) {
            pszText[0] = 0;
            if (n == 0) return 0;
        } else {
            int cb = WideCharToMultiByte(CP_ACP, 0, wsz, n, pszText, cchMax - 1, nullptr, nullptr);
            if (cb > 0) {
                pszText[cb] = 0;
                return static_cast<UINT>(cb);
            }
        }
    }
    return static_cast<UINT>(SendMessageA(h, WM_GETTEXT, static_cast<WPARAM>(cchMax), reinterpret_cast<LPARAM>(pszText)));
}

UINT GetChildItemText(HWND hWnd, int nId, LPSTR pszText, int cchMax) {
    if (const HeldText* t = FindHeld(hWnd, nId)) {
        if (!pszText || cchMax <= 0) return 0;
        lstrcpynA(pszText, t->text.c_str(), cchMax);
        return static_cast<UINT>(strlen(pszText));
    }
    return GetControlText(FindChildItem(hWnd, nId), pszText, cchMax);
}

BOOL SetChildItemText(HWND hWnd, int nId, LPCSTR pszText) {
    DropHeld(hWnd, nId);
    HWND h = FindChildItem(hWnd, nId);
    return h ? static_cast<BOOL>(SendMessageA(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(pszText))) : FALSE;
}

UINT IsChildItemChecked(HWND hWnd, int nId) {
    return static_cast<UINT>(SendChildItemMessage(hWnd, nId, BM_GETCHECK, 0, 0));
}

BOOL CheckChildItem(HWND hWnd, int nId, UINT uCheck) {
    HWND h = FindChildItem(hWnd, nId);
    if (!h) return FALSE;
    SendMessageA(h, BM_SETCHECK, uCheck, 0);
    return TRUE;
}

ChildItemTextsHeld::ChildItemTextsHeld() { ++s_nHolds; }
ChildItemTextsHeld::~ChildItemTextsHeld() {
    if (--s_nHolds == 0) FlushChildItemTexts();
}

bool ChildItemTextHeld(HWND hWnd, int nId) { return FindHeld(hWnd, nId) != nullptr; }

bool HoldChildItemText(HWND hWnd, int nId, LPCSTR pszText, ChildItemTextWriter pfnWrite) {
    if (s_nHolds == 0 || !WatchingWindows()) return false;
    const char* psz = pszText ? pszText : "";
    if (HeldText* t = FindHeld(hWnd, nId)) t->text = psz;
    else s_held.push_back(HeldText{hWnd, nId, psz, pfnWrite});
    return true;
}

void SetChildItemTextSoon(HWND hWnd, int nId, LPCSTR pszText) {
    const char* psz = pszText ? pszText : "";
    HWND h = FindChildItem(hWnd, nId);
    if (!h) return;
    if (HeldText* t = FindHeld(hWnd, nId)) {
        if (t->text == psz) return;
        t->text = psz;
    } else {
        char sz[256] = "";
        int n = GetWindowTextA(h, sz, sizeof sz);
        if (n < static_cast<int>(sizeof sz) - 1 && strcmp(sz, psz) == 0) return;
        if (!HoldChildItemText(hWnd, nId, psz, nullptr)) {
            SetWindowTextA(h, psz);
            return;
        }
    }
    // What the box tells its window when its text is set.
    SendMessageA(hWnd, WM_COMMAND, MAKEWPARAM(nId, EN_CHANGE), reinterpret_cast<LPARAM>(h));
}

void FlushChildItemTexts() {
    if (!HeldHere()) return;
    while (!s_held.empty()) {
        std::vector<HeldText> held;
        held.swap(s_held);
        for (const HeldText& t : held)
            if (HWND h = FindChildItem(t.hWnd, t.nId)) {
                if (t.pfnWrite) t.pfnWrite(h, t.text.c_str());
                else SetWindowTextA(h, t.text.c_str());
            }
    }
}

FocusKept::FocusKept() { ++s_nFocusKept; }
FocusKept::~FocusKept() {
    if (--s_nFocusKept == 0) s_hKeptFocus = nullptr;
}

void SetFocusKept(HWND h) {
    if (!h) return;
    bool bWatching = WatchingWindows();
    if (s_nFocusKept && bWatching && h == s_hKeptFocus && s_uKeptFocusEvents == s_uFocusEvents) return;
    SetFocus(h);
    s_hKeptFocus = s_nFocusKept && bWatching && GetFocus() == h ? h : nullptr;
    s_uKeptFocusEvents = s_uFocusEvents;
}
