// The bottom page tabs of a quote page (tab control 1058): at most 12 pages of the page's kind,
// a page shown as a tab by one window of its kind only; switching the window to another page,
// the tab popup menu, and opening a page by its file name.
#include "quotes/QuotePage.h"

#include <commctrl.h>
#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"

namespace {

// Window property that holds the handle returned by the host's attach function until
// DestroyBottomTabStrip gives it back.
const char kStripProp[] = "KdQuoteTabStrip";
const int kMaxTabs = 12;
const int kMaxPageName = 29;

// Ids returned by the popup menu. RunBottomTabCommand translates the first two into frame commands
// according to the page kind, so they are not passed on as they are.
enum { CMD_TAB_NEW = 5094, CMD_TAB_EXISTING = 5095, CMD_TAB_REMOVE = 104 };

// Null for a window that is no quote page or has no tab control. The functions below use this as
// their gate and do nothing in that case.
HWND TabsOf(HWND hPage) {
    HWND h = hPage ? GetDlgItem(hPage, IDC_QP_TABS) : nullptr;
    return h && QuotePageKind(hPage) >= 0 ? h : nullptr;
}

// Returns the text without blanks and control characters at either end; an index without a tab
// gives an empty string.
std::string TabText(HWND hTabs, int i) {
    char sz[64] = "";
    TCITEMA ti;
    memset(&ti, 0, sizeof ti);
    ti.mask = TCIF_TEXT;
    ti.pszText = sz;
    ti.cchTextMax = sizeof sz;
    if (!TabCtrl_GetItem(hTabs, i, &ti)) return std::string();
    std::string s = sz;
    while (!s.empty() && (unsigned char)s.back() <= ' ') s.pop_back();
    size_t n = 0;
    while (n < s.size() && (unsigned char)s[n] <= ' ') ++n;
    return s.substr(n);
}

void InsertTab(HWND hTabs, int nIndex, const char* pszName) {
    TCITEMA ti;
    memset(&ti, 0, sizeof ti);
    ti.mask = TCIF_TEXT;
    ti.pszText = const_cast<char*>(pszName);
    TabCtrl_InsertItem(hTabs, nIndex, &ti);
}

// Returns the first match or -1. Exact search respects case; the other ignores it, so "Test" finds
// "TEST".
int FindTab(HWND hTabs, const char* pszName, bool bExact) {
    int n = TabCtrl_GetItemCount(hTabs);
    for (int i = 0; i < n; ++i) {
        std::string s = TabText(hTabs, i);
        if (bExact ? s == pszName : lstrcmpiA(s.c_str(), pszName) == 0) return i;
    }
    return -1;
}

// Returns a copy of the list, so callers can remove tabs or switch pages while they walk it. It
// holds at most 128 windows and is empty when the host offers no list function.
std::vector<HWND> PagesOfKind(int nKind) {
    std::vector<HWND> v;
    if (!g_Host.pfnGetViewsOfType) return v;
    HWND ah[128];
    int n = g_Host.pfnGetViewsOfType(ah, nKind, 128);
    for (int i = 0; i < n; ++i) {
        if (QuotePageKind(ah[i]) == nKind) v.push_back(ah[i]);
    }
    return v;
}

// Points into the page's settings record, so the name must not be used after the page data has
// been freed, as SwitchQuotePage does.
const char* PageName(HWND hPage) {
    tdViewSettingsRec* s = QuotePageSettings(hPage);
    return s ? s->szName : "";
}

// The name taken off every other window of the kind.
void RemoveTabFromOthers(HWND hPage, const char* pszName, int nKind) {
    for (HWND h : PagesOfKind(nKind)) {
        // With a null hPage no window is excepted, which is how RemovePageTabEverywhere works.
        // Losing a tab can make the other window switch pages or, if it was the last one, close.
        if (h != hPage && TabsOf(h) && FindTab(TabsOf(h), pszName, false) >= 0) RemoveBottomTab(h, -1, pszName);
    }
}

void ActivatePage(HWND hPage) {
    if (!hPage) return;
    HWND hParent = GetParent(hPage);
    // An MDI child has to be activated through its parent, the MDI client; a free window is
    // brought forward directly.
    if (hParent && (GetWindowLongA(hPage, GWL_EXSTYLE) & WS_EX_MDICHILD)) {
        SendMessageA(hParent, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hPage), 0);
    } else {
        SetForegroundWindow(hPage);
        SetActiveWindow(hPage);
    }
}

void SetCurrentPageName(const char* psz) {
    // A longer name is cut to fit the global buffer with its final zero.
    size_t n = strnlen(psz, sizeof g_szCurrentPageName - 1);
    memcpy(g_szCurrentPageName, psz, n);
    g_szCurrentPageName[n] = 0;
}

bool PageFileExists(const char* pszName, int nKind) {
    char sz[64];
    QuotePageFileName(sz, sizeof sz, pszName, nKind);
    DWORD dw = GetFileAttributesA(sz);
    // A directory of the same name does not count as a page.
    return dw != INVALID_FILE_ATTRIBUTES && !(dw & FILE_ATTRIBUTE_DIRECTORY);
}

HFONT StripFont() {
    // Created once and shared by the strips of all pages, so no single page may delete it.
    static HFONT hFont = nullptr;
    if (!hFont) {
        LOGFONTA lf;
        memset(&lf, 0, sizeof lf);
        lf.lfHeight = -11;
        lf.lfWeight = FW_BOLD;
        lstrcpynA(lf.lfFaceName, "Tahoma", sizeof lf.lfFaceName);
        hFont = CreateFontIndirectA(&lf);
    }
    return hFont;
}

void ShowTabMenu(HWND hPage, HWND hTabs) {
    POINT pt;
    GetCursorPos(&pt);
    TCHITTESTINFO hit;
    hit.pt = pt;
    ScreenToClient(hTabs, &hit.pt);
    // The tab under the pointer is found before the menu opens, because the pointer moves while
    // the user chooses. It need not be the selected tab, and it is -1 beside the tabs.
    int nUnder = TabCtrl_HitTest(hTabs, &hit);
    BringWindowToTop(hPage);
    HMENU hMenu = CreatePopupMenu();
    AppendMenuA(hMenu, MF_STRING, CMD_TAB_NEW, "Add Tab with New File");
    AppendMenuA(hMenu, MF_STRING, CMD_TAB_EXISTING, "Add Tab with Existing File");
    AppendMenuA(hMenu, MF_STRING, CMD_TAB_REMOVE, "Remove Tab");
    // Returns the chosen id instead of posting a command, and 0 when the menu is dismissed, which
    // RunBottomTabCommand ignores.
    int nCmd = TrackPopupMenu(hMenu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, pt.x, pt.y, 0, hPage, nullptr);
    DestroyMenu(hMenu);
    RunBottomTabCommand(hPage, nCmd, nUnder);
}

} // namespace

void RunBottomTabCommand(HWND hPage, int nCommand, int nTab) {
    bool bDetailed = QuotePageKind(hPage) == 1;
    switch (nCommand) {
    case CMD_TAB_NEW:
    case CMD_TAB_EXISTING: {
        // Mode and window must be set before the message, as SendMessage returns after the frame
        // has handled it. OpenPageInWindow reads both to add the page to this window instead of
        // opening a new one.
        g_nPageOpenMode = 3;
        g_hRememberedPageWindow = hPage;
        int nFrameCmd = nCommand == CMD_TAB_NEW ? (bDetailed ? 5096 : 5094) : (bDetailed ? 5093 : 5095);
        if (g_Host.hFrame) SendMessageA(g_Host.hFrame, WM_COMMAND, static_cast<WPARAM>(nFrameCmd), 0);
        break;
    }
    case CMD_TAB_REMOVE:
        if (nTab >= 0) RemoveBottomTab(hPage, nTab, nullptr);
        break;
    default: break;
    }
}

int BottomTabCount(HWND hPage) {
    HWND h = TabsOf(hPage);
    return h ? TabCtrl_GetItemCount(h) : 0;
}

void BottomTabText(HWND hPage, int nIndex, char* pszOut, int cchOut) {
    // Set first, so the caller gets an empty string when there is no strip. The buffer must hold
    // at least one character.
    pszOut[0] = 0;
    HWND h = TabsOf(hPage);
    if (h) lstrcpynA(pszOut, TabText(h, nIndex).c_str(), cchOut);
}

void CreateBottomTabStrip(HWND hPage) {
    HWND hTabs = TabsOf(hPage);
    if (!hTabs) return;
    // The property marks a strip that is already attached, so calling this again for the same page
    // does not attach it twice.
    if (g_Host.pfnAttachBottomTabStrip && !GetPropA(hPage, kStripProp))
        SetPropA(hPage, kStripProp, g_Host.pfnAttachBottomTabStrip(hTabs));
    SendMessageA(hTabs, WM_SETFONT, reinterpret_cast<WPARAM>(StripFont()), FALSE);
    TabCtrl_SetItemSize(hTabs, 50, 16);
    const char* pszName = PageName(hPage);
    // Keeps the rule that a page is a tab in one window of its kind: the others give it up before
    // it is inserted here.
    RemoveTabFromOthers(hPage, pszName, QuotePageKind(hPage));
    TabCtrl_DeleteAllItems(hTabs);
    InsertTab(hTabs, 0, pszName);
    TabCtrl_SetCurSel(hTabs, 0);
}

void DestroyBottomTabStrip(HWND hPage) {
    void* h = GetPropA(hPage, kStripProp);
    RemovePropA(hPage, kStripProp);
    if (h && g_Host.pfnDetachBottomTabStrip) g_Host.pfnDetachBottomTabStrip(h);
}

// Respects case, unlike the search in RemoveBottomTab, so callers pass the name as the tab shows
// it.
bool HasBottomTab(HWND hPage, const char* pszName) {
    HWND h = TabsOf(hPage);
    return h && pszName && FindTab(h, pszName, true) >= 0;
}

bool IsPageTabOpen(const char* pszName, int nKind) {
    for (HWND h : PagesOfKind(nKind)) {
        if (HasBottomTab(h, pszName)) return true;
    }
    return false;
}

HWND FindWindowByTypeAndName(int nViewType, const char* pszPageName) {
    for (HWND h : PagesOfKind(nViewType)) {
        if (HasBottomTab(h, pszPageName)) return h;
    }
    return nullptr;
}

void RemovePageTabEverywhere(const char* pszName, int nKind) { RemoveTabFromOthers(nullptr, pszName, nKind); }

void AddCurrentPageTab(HWND hPage) {
    HWND hTabs = TabsOf(hPage);
    if (!hTabs) return;
    const char* pszName = PageName(hPage);
    int i = FindTab(hTabs, pszName, false);
    if (i >= 0) {
        // Setting the selection by message sends no TCN_SELCHANGE, so this does not start another
        // page switch.
        TabCtrl_SetCurSel(hTabs, i);
        return;
    }
    RemoveTabFromOthers(hPage, pszName, QuotePageKind(hPage));
    int n = TabCtrl_GetItemCount(hTabs);
    InsertTab(hTabs, n, pszName);
    TabCtrl_SetCurSel(hTabs, n);
    // The thirteenth tab pushes out the leftmost one. The new tab, inserted at index 12, then
    // stands at 11 and is selected again there.
    if (TabCtrl_GetItemCount(hTabs) > kMaxTabs) {
        TabCtrl_DeleteItem(hTabs, 0);
        TabCtrl_SetCurSel(hTabs, TabCtrl_GetItemCount(hTabs) - 1);
    }
    InvalidateRect(hTabs, nullptr, TRUE);
}

void ReplaceCurrentTabText(HWND hPage) {
    HWND hTabs = TabsOf(hPage);
    if (!hTabs) return;
    int i = TabCtrl_GetCurSel(hTabs);
    // Without a selection the first place is used. Deleting and inserting at the same index keeps
    // the tab's position, and an empty strip simply gets its first tab.
    if (i < 0) i = 0;
    if (i < TabCtrl_GetItemCount(hTabs)) TabCtrl_DeleteItem(hTabs, i);
    InsertTab(hTabs, i, PageName(hPage));
    TabCtrl_SetCurSel(hTabs, i);
    InvalidateRect(hTabs, nullptr, TRUE);
}

void RestoreBottomTabs(HWND hPage, const char* pszList, const char* pszCurrent, int nKind) {
    HWND hTabs = TabsOf(hPage);
    if (!hTabs || !pszList) return;
    // Must come before the loop: IsPageTabOpen also looks at this window, so tabs still standing
    // here would make their own names be skipped. The same test drops a name that appears twice in
    // the list.
    TabCtrl_DeleteAllItems(hTabs);
    bool bCurrent = false;
    std::string list = pszList;
    size_t at = 0;
    // The position ends one past the text. "ONE,TWO," is read at 0, 4 and 8; the last piece is
    // empty and skipped, and 9 ends the loop.
    while (at <= list.size()) {
        size_t end = list.find(',', at);
        if (end == std::string::npos) end = list.size();
        std::string name = list.substr(at, end - at);
        at = end + 1;
        while (!name.empty() && (unsigned char)name.back() <= ' ') name.pop_back();
        size_t n = 0;
        while (n < name.size() && (unsigned char)name[n] <= ' ') ++n;
        name = name.substr(n);
        // A name longer than a page name holds is no page of this program: skipped.
        if (name.empty() || name.size() > kMaxPageName) continue;
        // Leaves out pages whose file is gone and pages already shown by a window of the kind.
        if (!PageFileExists(name.c_str(), nKind) || IsPageTabOpen(name.c_str(), nKind)) continue;
        if (TabCtrl_GetItemCount(hTabs) >= kMaxTabs) break;
        InsertTab(hTabs, TabCtrl_GetItemCount(hTabs), name.c_str());
        if (pszCurrent && name == pszCurrent) bCurrent = true;
    }
    // If the window's own page did not make it into the strip, the restored tabs are dropped as a
    // whole and the strip starts again with that page alone.
    if (!bCurrent) {
        TabCtrl_DeleteAllItems(hTabs);
        AddCurrentPageTab(hPage);
    } else {
        TabCtrl_SetCurSel(hTabs, FindTab(hTabs, pszCurrent, true));
    }
    InvalidateRect(hTabs, nullptr, TRUE);
}

// A name, when given, takes precedence over the index. A name not found or an index out of range
// changes nothing.
void RemoveBottomTab(HWND hPage, int nIndex, const char* pszName) {
    HWND hTabs = TabsOf(hPage);
    if (!hTabs) return;
    if (pszName) nIndex = FindTab(hTabs, pszName, false);
    int n = TabCtrl_GetItemCount(hTabs);
    if (nIndex < 0 || nIndex >= n) return;
    bool bWasSelected = TabCtrl_GetCurSel(hTabs) == nIndex;
    TabCtrl_DeleteItem(hTabs, nIndex);
    if (--n <= 0) {
        // The window closes with its last tab. The message is posted, not sent, so callers can
        // finish while the window still exists.
        PostMessageA(hPage, WM_CLOSE, 0, 0);
        return;
    }
    // Removing a tab that was not selected leaves the shown page alone.
    if (!bWasSelected && TabCtrl_GetCurSel(hTabs) >= 0) return;
    // The right neighbour has moved into the freed index; at the end of the strip the new last tab
    // is taken. Of three tabs, removing index 0 selects 0 and removing index 2 selects 1.
    int nSel = nIndex < n ? nIndex : n - 1;
    TabCtrl_SetCurSel(hTabs, nSel);
    // SwitchQuotePage gets just the window, so the global name and the mode have to be set before
    // the call.
    SetCurrentPageName(TabText(hTabs, nSel).c_str());
    g_nPageOpenMode = 4;
    SwitchQuotePage(hPage);
}

LRESULT OnBottomTabNotify(HWND hPage, NMHDR* pHdr) {
    HWND hTabs = TabsOf(hPage);
    if (!hTabs || !pHdr) return 0;
    // Sent after the selection has moved, so TabCtrl_GetCurSel gives the new tab.
    if (pHdr->code == TCN_SELCHANGE) {
        int i = TabCtrl_GetCurSel(hTabs);
        if (i < 0) return 0;
        SetCurrentPageName(TabText(hTabs, i).c_str());
        g_nPageOpenMode = 4;
        SwitchQuotePage(hPage);
        InvalidateRect(hTabs, nullptr, TRUE);
    } else if (pHdr->code == NM_RCLICK) {
        ShowTabMenu(hPage, hTabs);
        return 1;
    }
    return 0;
}

// Replaces the page data inside the same window. Link group, tab-hosted flag and, with free
// windows, the menu state belong to the window and are carried over from the old data to the new.
void SwitchQuotePage(HWND hPage) {
    tdViewDataRec* d = QuotePageData(hPage);
    tdViewSettingsRec* s = QuotePageSettings(hPage);
    tdViewParamsRec* par = QuotePageParams(hPage);
    int nKind = QuotePageKind(hPage);
    if (!d || !s || !par) return;
    int nLink = s->nLinkGroup;
    BYTE bMenu = d->bMenuShown;
    BYTE bTab = d->bFlags & kViewTabHosted;
    // Copied before the data is freed, so the kind's default block holds the colours, font and
    // chart words of the page being left.
    if (tdViewParamsRec* def = QuotePageDefaultBlock(nKind, false)) *def = *par;
    FreeQuotePageData(hPage);
    if (CreateQuotePageData(hPage) != 0) return;
    // The pointers taken at the top refer to freed data by now and must be fetched again.
    d = QuotePageData(hPage);
    s = QuotePageSettings(hPage);
    if (!d || !s) return;
    d->bFlags |= bTab;
    s->nLinkGroup = nLink;
    if (g_Host.bFreeWindows) d->bMenuShown = bMenu;
    RefreshQuotePage(hPage, true);
    if (g_Host.pfnSetPageBoxText) g_Host.pfnSetPageBoxText(s->szName);
    // The mode holds for one switch; callers set it again before the next one.
    g_nPageOpenMode = 0;
}

int OpenPageInWindow(const char* pszPageFile, int nViewType) {
    // The last four characters are cut off below as the extension, so the name needs at least
    // five.
    if (!pszPageFile || strlen(pszPageFile) <= 4) return 0;
    // Taken and cleared at once, so an opening that the user cancels leaves no mode behind for the
    // next one.
    int nMode = g_nPageOpenMode;
    g_nPageOpenMode = 0;
    char szName[32];
    lstrcpynA(szName, pszPageFile, kMaxPageName + 1);
    size_t n = strlen(szName);
    szName[n >= 4 ? n - 4 : 0] = 0;
    // "test.abc" becomes "TEST". Upper case matters because the window search below compares
    // exactly.
    for (char* p = szName; *p; ++p) *p = static_cast<char>(toupper(static_cast<unsigned char>(*p)));
    // Used just for a request from the tab menu, and only if that window still exists; otherwise
    // the page opens in a new window.
    HWND hRemembered = nMode == 3 && IsWindow(g_hRememberedPageWindow) ? g_hRememberedPageWindow : nullptr;
    if (HWND hOther = FindWindowByTypeAndName(nViewType, szName)) {
        // The page is already a tab of the window that asked for it, so it is shown there without
        // a question.
        if (hOther == hRemembered) {
            SetCurrentPageName(szName);
            g_nPageOpenMode = 4;
            SwitchQuotePage(hOther);
            ActivatePage(hOther);
            return 1;
        }
        char szText[400];
        snprintf(szText, sizeof szText,
                 "This window '%s' already exists in another window tab\nWould you like to show this tab?\n\n"
                 "Yes = Show the existing tab\n%s",
                 szName, nMode == 3 ? "No  = Remove the existing tab and add tab to this window"
                                    : "No  = Remove the existing tab and create new window");
        int nAnswer = ShowMessageBox(g_Host.hFrame, szText, "Window Already Exist",
                                     MB_YESNOCANCEL | MB_ICONQUESTION | MB_TASKMODAL);
        if (nAnswer == IDYES) {
            ActivatePage(hOther);
            SetCurrentPageName(szName);
            g_nPageOpenMode = 4;
            SwitchQuotePage(hOther);
            return 1;
        }
        // Cancel, or a failed message box, changes nothing and reports that no page was opened.
        if (nAnswer != IDNO) return 0;
        ActivatePage(hOther);
        // If this was the other window's last tab, that window closes.
        RemoveBottomTab(hOther, -1, szName);
    }
    SetCurrentPageName(szName);
    if (hRemembered) {
        g_nPageOpenMode = 3;
        SwitchQuotePage(hRemembered);
        ActivatePage(hRemembered);
        return 1;
    }
    HWND hOwner = g_Host.hFrame;
    OpenQuotePage(hOwner, nViewType);
    return 1;
}

int OpenPageFromCombo(const char* pszText) {
    if (!pszText || !pszText[0]) return 0;
    char szName[sizeof g_szCurrentPageName];
    lstrcpynA(szName, pszText, sizeof szName);
    CharUpperA(szName);
    HWND hTop = g_Host.pfnTopWindow ? g_Host.pfnTopWindow() : nullptr;
    int nKind = QuotePageKind(hTop);
    if (nKind < 0) return 0;
    SetCurrentPageName(szName);
    // The window found may be the top window itself. When no window of the kind has the page as a
    // tab, the top window switches to it with mode 2.
    if (HWND hOther = FindWindowByTypeAndName(nKind, szName)) {
        g_nPageOpenMode = 4;
        SwitchQuotePage(hOther);
        ActivatePage(hOther);
        return 1;
    }
    g_nPageOpenMode = 2;
    SwitchQuotePage(hTop);
    return 1;
}
