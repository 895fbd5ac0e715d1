// The strategy tabs.
#include "StrategyTabs.h"

#include "StrategyDialogs.h"

#include <commctrl.h>
#include <limits.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "BookTables.h"
#include "SpreadTicketWnd.h"
#include "defaults/TdLookups.h"
#include "feed/Feed.h"
#include "toolkit/MsgBox.h"
#include "../../resources/spindrel_ids.h"

namespace {
// The window property that ties the strip to its object: Attach sets it, StripProc and
// OnTicketEvent read it to get from a bare HWND to the CStrategyTabs, and the destructor removes
// it.
const char kTabsProp[] = "KdStrategyTabs";
// The quote subscriptions of the strip: message 0x7fff, keys 1 and 0.
const int kQuoteMessage = 0x7fff;

// The record comes from malloc, so it has to be released with free, through FreeStrategy. The
// result is null when memory runs out, and callers test for that.
StrategyRec* NewStrategy()
{
    StrategyRec* p = static_cast<StrategyRec*>(malloc(sizeof(StrategyRec)));
    return p ? InitStrategyRec(p) : nullptr;
}

// The legs go first, because free releases just the record itself. Null is accepted, so a tab that
// has no record yet can be passed in unchecked.
void FreeStrategy(StrategyRec* p)
{
    if (p) {
        FreeStrategyLegs(p);
        free(p);
    }
}

// Does nothing with the quote: UpdateStrategyMarket reads leg prices straight from QBuf. The
// function still matters as an argument, since subscribing and unsubscribing both pass it along
// with the object pointer, message and keys.
int __cdecl OnLegQuote(intptr_t, int, int, int) { return 0; }

} // namespace

// Releases what the object owns: fonts, strategy records, quote subscriptions and the hook on the
// strip. The window outlives the object in some orders of shutdown, so its old procedure is put
// back before the property goes.
CStrategyTabs::~CStrategyTabs()
{
    if (m_hBold) DeleteObject(m_hBold);
    if (m_hNormal) DeleteObject(m_hNormal);
    for (Tab& t : m_Tabs)
        FreeStrategy(t.pRec);
    DropLastWatches();
    // An entry can carry the sign bit as a mark from RefreshQuoteSubscriptions, so the symbol
    // index is taken with INT_MAX masked in.
    for (int n : m_Watched)
        if (IsSymbolIndex(n & INT_MAX))
            UnsubscribeQuote(QBuf[n & INT_MAX].szSymbol, 0, OnLegQuote, reinterpret_cast<intptr_t>(this),
                             kQuoteMessage, 1, 0);
    if (m_hTabs && IsWindow(m_hTabs)) {
        if (m_pfnStripProc)
            SetWindowLongPtrA(m_hTabs, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnStripProc));
        RemovePropA(m_hTabs, kTabsProp);
    }
}

// With a null owner or no tab control m_hTabs stays null. The tab list still works then: the other
// methods test the handle, and Selected falls back to m_nSelected.
void CStrategyTabs::Attach(CSpreadTicket* pOwner, TradeDefaults* pTradeDefaults)
{
    m_pOwner = pOwner;
    m_pTradeDefaults = pTradeDefaults;
    m_hTabs = pOwner ? GetDlgItem(pOwner->Wnd(), IDC_SPINDREL_TABS) : nullptr;
    if (m_hTabs) {
        // The tabs are drawn here (their second line carries the strategy's market).
        SetWindowLongPtrA(m_hTabs, GWL_STYLE, GetWindowLongPtrA(m_hTabs, GWL_STYLE) | TCS_OWNERDRAWFIXED);
        // The property is set before the procedure is exchanged, so StripProc finds its object
        // from the first message it receives.
        SetPropA(m_hTabs, kTabsProp, this);
        m_pfnStripProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(m_hTabs, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StripProc)));
    }
}

LRESULT CALLBACK CStrategyTabs::StripProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Runs in front of the tab control's own procedure and takes the two timers, the quote message
    // and the right click. Whatever is not answered here goes on to the saved procedure, or to
    // DefWindowProcA when there is no object or no saved procedure.
    CStrategyTabs* p = static_cast<CStrategyTabs*>(GetPropA(hWnd, kTabsProp));
    WNDPROC pfn = p && p->m_pfnStripProc ? p->m_pfnStripProc : DefWindowProcA;
    if (p && uMsg == WM_TIMER && (wParam == TAB_TIMER_CHANGE || wParam == TAB_TIMER_RENAME)) {
        p->OnTimer(wParam);
        return 0;
    }
    if (p && uMsg == (UINT)kQuoteMessage) {
        // Key 2: an underlying the automatic names waited for has quoted.
        if (wParam == 2)
            p->OnUnderlyingLast((int)lParam);
        return 0;
    }
    // The coordinates are cast to short so that negative ones keep their sign. Returning 0 keeps
    // the click from the control's own procedure.
    if (p && uMsg == WM_RBUTTONUP) {
        // The menu at once (the notification would reach the window only through its parent).
        POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
        ClientToScreen(hWnd, &pt);
        p->ShowContextMenu(pt);
        return 0;
    }
    // The last-price watches are identified by the strip's handle, so they are dropped while that
    // handle is still valid. The message itself is still passed on to the control.
    if (p && uMsg == WM_DESTROY) {
        p->DropLastWatches();
        KillTimer(hWnd, TAB_TIMER_CHANGE);
        KillTimer(hWnd, TAB_TIMER_RENAME);
    }
    return CallWindowProcA(pfn, hWnd, uMsg, wParam, lParam);
}

// Returns true when the notification was dealt with here. A null header or one from another window
// gives false, so the caller can go on looking for its handler.
bool CStrategyTabs::OnNotify(const NMHDR* pHdr)
{
    if (!pHdr || pHdr->hwndFrom != m_hTabs)
        return false;
    if (pHdr->code == (UINT)TCN_SELCHANGE) {
        OnSelChange();
        return true;
    }
    if (pHdr->code == (UINT)NM_RCLICK) {
        POINT pt;
        GetCursorPos(&pt);
        ShowContextMenu(pt);
        return true;
    }
    return false;
}

// The first click of a series switches the ticket at once; further clicks within 500 ms just
// restart the timer, and OnTimer switches to wherever the selection ended. With clicks at 0, 200
// and 400 ms, the first tab is loaded at 0 and the last at about 900, while the middle one is
// skipped.
void CStrategyTabs::OnSelChange()
{
    m_nSelected = Selected();
    if (m_hTabs)
        InvalidateRect(m_hTabs, nullptr, TRUE);
    // For one second after a click RefreshAutoNames does nothing, so tab names hold still while
    // the trader is choosing.
    m_bRenamePause = true;
    if (m_hTabs)
        SetTimer(m_hTabs, TAB_TIMER_RENAME, 1000, nullptr);
    if (!m_bChangeTimer)
        OnTabChanged();
    m_bChangeTimer = true;
    if (m_hTabs)
        SetTimer(m_hTabs, TAB_TIMER_CHANGE, 500, nullptr); // restarted by every click
}

// Windows timers repeat until killed, so killing the timer first makes each one fire once.
// m_bChangeTimer is cleared here, and the next click switches immediately again.
void CStrategyTabs::OnTimer(UINT_PTR nId)
{
    if (m_hTabs)
        KillTimer(m_hTabs, nId);
    if (nId == TAB_TIMER_CHANGE) {
        m_bChangeTimer = false;
        OnTabChanged();
    } else if (nId == TAB_TIMER_RENAME) {
        m_bRenamePause = false;
    }
}

// Copies the ticket's screen into a tab's record; a negative index means the selected tab. The
// ticket shows one strategy at a time, so callers use this before another tab takes the screen.
// With bRename and the automatic naming option on, the tab is named again from its new contents.
void CStrategyTabs::LoadTabFromScreen(int nTab, bool bRename)
{
    if (nTab < 0)
        nTab = Selected();
    if (nTab < 0 || nTab >= TabCount() || !m_pOwner)
        return;
    // A reference to the tab's pointer, so that a record created below is stored in the tab
    // itself.
    StrategyRec*& p = m_Tabs[(size_t)nTab].pRec;
    // A tab that had no record is just filled and subscribed. There is no earlier underlying to
    // compare with, and the renaming below is skipped.
    if (!p) {
        if ((p = NewStrategy()) != nullptr) {
            LoadFromScreen(p, m_pOwner->Wnd(), -2);
            RefreshQuoteSubscriptions();
        }
        return;
    }
    // The underlying is copied before the load overwrites the record; the comparison afterwards
    // needs the old value. A tab going from ABC to XYZ gets " (XYZ)" appended to its stripped
    // name.
    char szOld[20];
    lstrcpynA(szOld, GetStrategyUnderlying(p), sizeof szOld);
    LoadFromScreen(p, m_pOwner->Wnd(), -2);
    if (StrategyHasSymbol(p)) {
        // The tab's name follows a new underlying of its legs.
        if (strcmp(GetStrategyUnderlying(p), szOld) != 0)
            SetTabText(nTab, (StripNameSuffix(TabName(nTab)) + " (" + GetStrategyUnderlying(p) + ")").c_str());
    } else if (IsSymbolIndex(m_nSymbolIndex)) {
        // Without a symbol in the legs the record takes the symbol that OpenStrategy last noted in
        // m_nSymbolIndex.
        SetStrategyUnderlying(p, QBuf[m_nSymbolIndex].szSymbol);
    }
    RefreshQuoteSubscriptions();
    if (bRename && Option(TdAutoSpreadIdent))
        AutoName(nTab);
}

// Completes a change of selection. m_nPreviousTab is the tab whose strategy is on the ticket, so
// it decides where the screen is stored. If the selection came back to it, there is nothing to do.
void CStrategyTabs::OnTabChanged()
{
    int nSel = Selected();
    if (nSel == m_nPreviousTab)
        return;
    // The screen is saved before Activate replaces it; in the other order the edits of the tab
    // being left would be lost. The range is checked because that tab may be gone by now.
    if (m_nPreviousTab >= 0 && m_nPreviousTab < TabCount())
        LoadTabFromScreen(m_nPreviousTab);
    m_nPreviousTab = nSel;
    Activate(nSel);
    if (m_hTabs)
        InvalidateRect(m_hTabs, nullptr, TRUE);
}

void CStrategyTabs::ShowContextMenu(POINT ptScreen)
{
    if (!m_hTabs)
        return;
    TCHITTESTINFO hit = {};
    hit.pt = ptScreen;
    ScreenToClient(m_hTabs, &hit.pt);
    int nHit = (int)SendMessageA(m_hTabs, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    // The tab under the mouse becomes current first, since the menu commands act on the selected
    // tab. A click beside the tabs gives -1 and leaves the selection as it is.
    if (nHit >= 0 && nHit != Selected()) {
        Select(nHit);
        OnTabChanged();
    }
    HMENU hMenu = CreatePopupMenu();
    struct { int nId; const char* pszText; } aItems[] = {
        {IDM_TAB_ADD_BLANK, "Add Blank Tab"}, {IDM_TAB_ADD_EXISTING, "Add Tab with Existing Strategy"},
        {IDM_TAB_RENAME, "Rename this Strategy"}, {IDM_TAB_REMOVE, "Remove Tab"},
    };
    for (auto& it : aItems)
        AppendMenuA(hMenu, MF_STRING | (MenuItemEnabled(it.nId, TabCount()) ? 0 : MF_GRAYED), (UINT_PTR)it.nId,
                    it.pszText);
    // TPM_RETURNCMD makes the call return the chosen id instead of posting WM_COMMAND; 0 means the
    // menu was closed without a choice.
    int nCmd = TrackPopupMenu(hMenu, TPM_RETURNCMD | TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, 0, m_hTabs, nullptr);
    DestroyMenu(hMenu);
    if (nCmd)
        OnMenuCommand(nCmd);
}

void CStrategyTabs::OnMenuCommand(int nId)
{
    // The limits are tested again here, so a command that did not come through the greyed menu
    // obeys them as well.
    if (!MenuItemEnabled(nId, TabCount()))
        return;
    switch (nId) {
    case IDM_TAB_ADD_BLANK:
        // The current tab is stored here because AddTab sets m_nPreviousTab to the new tab and
        // activates it directly. OnTabChanged therefore gets no chance to save the one being left.
        LoadTabFromScreen(-1);
        AddBlankTab();
        AskTabSymbol();
        break;
    case IDM_TAB_ADD_EXISTING:
        LoadTabFromScreen(-1);
        AddTabWithExistingStrategy();
        break;
    case IDM_TAB_RENAME: RenameCurrentTabAsk(); break;
    case IDM_TAB_REMOVE: {
        int nSel = Selected();
        // The screen is read back first so that PromptSaveTab compares the file with the strategy
        // as it now stands on the ticket.
        LoadTabFromScreen(nSel, true);
        PromptSaveTab(nSel);
        RemoveTab(nSel, true);
        break;
    }
    default: break;
    }
}

// Asks one of the accessor functions for its setting. Without trade defaults every option counts
// as off.
bool CStrategyTabs::Option(int (*pfn)(const TradeDefaults*)) const
{
    return m_pTradeDefaults && pfn(m_pTradeDefaults) != 0;
}

// The taller tab has room for the market line: PaintTab starts it 15 pixels below the top and
// gives it 13, which ends at 28 of the 29.
int CStrategyTabs::TabHeight() const { return Option(TdShowBidAskData) ? 29 : 17; }

void CStrategyTabs::DrawTab(const DRAWITEMSTRUCT* pItem)
{
    if (!pItem || pItem->hwndItem != m_hTabs) return;
    const bool bSelected = (int)pItem->itemID == Selected();
    RECT rc = pItem->rcItem;
    // The selected tab is painted one pixel wider and two pixels higher on each side, so it stands
    // out over its neighbours. The focus rectangle keeps the original size.
    if (bSelected) InflateRect(&rc, 1, 2);
    PaintTab(pItem->hDC, rc, (int)pItem->itemID, bSelected);
    if (pItem->itemState & ODS_FOCUS) DrawFocusRect(pItem->hDC, &pItem->rcItem);
}

// Draws the gradient, the name in the first 15 pixels and, with the bid/ask option on, a second
// line. That line is either the leg count of a strategy sent leg by leg or the market as bid, "x"
// and ask.
void CStrategyTabs::PaintTab(HDC hdc, RECT rc, int nTab, bool bSelected)
{
    // The fonts are made at the first paint and kept for later ones; the destructor deletes them.
    if (!m_hBold) m_hBold = CreateFontA(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Tahoma");
    if (!m_hNormal) m_hNormal = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Tahoma");
    // The background: a vertical gradient between the state's two colours, line by line from
    // the bottom.
    const COLORREF cTop = bSelected ? RGB(255, 255, 255) : RGB(236, 233, 226);
    const COLORREF cBottom = bSelected ? RGB(222, 218, 210) : RGB(212, 208, 200);
    const int h = rc.bottom - rc.top;
    for (int y = 0; y < h; ++y) {
        // The share of the top colour for this line. With h = 18, y = 0 gives 0 and y = 17 gives
        // 255; at half way both colours are mixed about equally. The test for h > 1 avoids a
        // division by zero on a tab one pixel high.
        const int k = h > 1 ? y * 255 / (h - 1) : 0; // 0 at the bottom, 255 at the top
        const COLORREF c = RGB((GetRValue(cBottom) * (255 - k) + GetRValue(cTop) * k) / 255,
                               (GetGValue(cBottom) * (255 - k) + GetGValue(cTop) * k) / 255,
                               (GetBValue(cBottom) * (255 - k) + GetBValue(cTop) * k) / 255);
        RECT line = {rc.left, rc.bottom - 1 - y, rc.right, rc.bottom - y};
        HBRUSH b = CreateSolidBrush(c);
        FillRect(hdc, &line, b);
        DeleteObject(b);
    }
    SetBkMode(hdc, TRANSPARENT);
    // The font found in the device context is kept and put back at the end, because a font must
    // not be deleted while it is still selected.
    HGDIOBJ hOld = SelectObject(hdc, bSelected ? m_hBold : m_hNormal);
    SetTextColor(hdc, RGB(0, 0, 0));
    std::string sName = TabName(nTab);
    RECT rName = {rc.left + 2, rc.top + 2, rc.right - 2, rc.top + 15};
    DrawTextA(hdc, sName.c_str(), -1, &rName, DT_CENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    StrategyRec* p = TabStrategy(nTab);
    if (Option(TdShowBidAskData) && p) {
        const int y = rc.top + 15, cx = (rc.left + rc.right) / 2;
        // Strategies sent as single legs have no combined price: UpdateStrategyMarket passes over
        // them, so the leg count is shown instead.
        if (p->SendIndiv) {
            char sz[32];
            snprintf(sz, sizeof sz, "(%d) Single Legs", p->legCount);
            SelectObject(hdc, m_hNormal);
            RECT r = {rc.left, y, rc.right, y + 13};
            DrawTextA(hdc, sz, -1, &r, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
        } else {
            const bool bNeg = Option(TdShowNegativeSign);
            SelectObject(hdc, m_hBold);
            SIZE szX = {0, 0};
            GetTextExtentPoint32A(hdc, "x", 1, &szX);
            // The "x" is centred and the prices are set out from it. With cx = 100 and an "x" 6
            // pixels wide it covers 97 to 103; the bid then ends at 93 and the ask starts at 107,
            // so the middle stays put as the prices change width.
            RECT rx = {cx - szX.cx / 2, y, cx - szX.cx / 2 + szX.cx, y + 13};
            DrawTextA(hdc, "x", 1, &rx, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
            char szPrice[32], szSize[32];
            SelectObject(hdc, m_hNormal);
            for (int nSide = 0; nSide < 2; ++nSide) {
                const bool bBid = nSide == 0;
                COLORREF c = FormatMarketSide(bBid ? p->marketBid : p->marketAsk, bBid ? p->marketBidSize : p->marketAskSize,
                                              bBid, bNeg, szPrice, sizeof szPrice, szSize, sizeof szSize);
                SetTextColor(hdc, c);
                SIZE sp = {0, 0};
                GetTextExtentPoint32A(hdc, szPrice, (int)strlen(szPrice), &sp);
                RECT rp = bBid ? RECT{rx.left - 4 - sp.cx, y, rx.left - 4, y + 13} : RECT{rx.right + 4, y, rx.right + 4 + sp.cx, y + 13};
                DrawTextA(hdc, szPrice, -1, &rp, (bBid ? DT_RIGHT : DT_LEFT) | DT_SINGLELINE | DT_NOPREFIX);
                // The size goes on the outer side of its price, two pixels away, in a box 102
                // pixels wide. FormatMarketSide leaves the text empty when there is no price, and
                // nothing is drawn then.
                RECT rs = bBid ? RECT{rp.left - 104, y, rp.left - 2, y + 13} : RECT{rp.right + 2, y, rp.right + 104, y + 13};
                if (szSize[0]) DrawTextA(hdc, szSize, -1, &rs, (bBid ? DT_RIGHT : DT_LEFT) | DT_SINGLELINE | DT_NOPREFIX);
            }
        }
    }
    SelectObject(hdc, hOld);
}

// Adds a tab that has a name but no record; RestoreTabStrategies can look up the strategy by that
// name. AddTab returns the selected index, so the new one is worked out from the count. The result
// is -1 when the strip is full.
int CStrategyTabs::AppendTab(const char* pszName)
{
    return AddTab(-1, pszName, nullptr, false) < 0 ? -1 : TabCount() - 1;
}

// The control's own selection counts while there is a window. It is held within m_Tabs, since the
// list and the control are changed one after the other and can briefly differ. The result is -1
// just when there are no tabs; with tabs but no selection it is 0.
int CStrategyTabs::Selected() const
{
    int n = m_hTabs ? (int)SendMessageA(m_hTabs, TCM_GETCURSEL, 0, 0) : m_nSelected;
    if (n >= TabCount())
        n = TabCount() - 1;
    return n < 0 && !m_Tabs.empty() ? 0 : n;
}

// TCM_SETCURSEL sends no TCN_SELCHANGE, so this moves the highlight alone. Callers follow with
// Activate or OnTabChanged when the ticket has to change too.
void CStrategyTabs::Select(int nTab)
{
    if (nTab < 0 || nTab >= TabCount())
        return;
    m_nSelected = nTab;
    if (m_hTabs)
        SendMessageA(m_hTabs, TCM_SETCURSEL, (WPARAM)nTab, 0);
}

// The pointer refers to the string inside m_Tabs and is good until that name changes or tabs are
// added or removed. Take a copy before a dialog or any call that may do so.
const char* CStrategyTabs::TabName(int nTab) const
{
    if (nTab < 0)
        nTab = Selected();
    return nTab >= 0 && nTab < TabCount() ? m_Tabs[(size_t)nTab].name.c_str() : "";
}

void CStrategyTabs::GetTabName(int nTab, char* pszOut, int cchOut) const
{
    if (pszOut && cchOut > 0)
        lstrcpynA(pszOut, TabName(nTab), cchOut);
}

// The blanks exist in the control's text alone; names in m_Tabs stay without them, and searches
// and file lookups use those. As the first tab is padded differently, its text has to be set again
// whenever another tab becomes the first.
void CStrategyTabs::SyncItemText(int nTab)
{
    if (!m_hTabs || nTab < 0 || nTab >= TabCount())
        return;
    // Display blanks: three before the first tab's name, one before the others, one after.
    std::string s = (nTab == 0 ? "   " : " ") + m_Tabs[(size_t)nTab].name + " ";
    TCITEMA it = {};
    it.mask = TCIF_TEXT;
    // The structure serves for reading and writing and so wants a non-const pointer; TCM_SETITEM
    // just reads the text.
    it.pszText = const_cast<char*>(s.c_str());
    SendMessageA(m_hTabs, TCM_SETITEMA, (WPARAM)nTab, reinterpret_cast<LPARAM>(&it));
}

// A null or empty name leaves the old one standing. Blanks at both ends are cut: "  Tab1 " has b =
// 2 and e = 5, which keeps the four characters "Tab1". A name made of blanks alone becomes empty.
void CStrategyTabs::SetTabText(int nTab, const char* pszName)
{
    if (nTab < 0 || nTab >= TabCount() || !pszName || !pszName[0])
        return;
    std::string s = pszName;
    size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
    m_Tabs[(size_t)nTab].name = b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
    SyncItemText(nTab);
}

// Null stands for two cases, an index out of range and a tab without a record yet. The record
// stays the property of the tab.
StrategyRec* CStrategyTabs::TabStrategy(int nTab)
{
    if (nTab < 0)
        nTab = Selected();
    return nTab >= 0 && nTab < TabCount() ? m_Tabs[(size_t)nTab].pRec : nullptr;
}

// The comparison is exact, including case and the symbol in brackets. A null name finds nothing.
int CStrategyTabs::FindTabByName(const char* pszName, int nStart) const
{
    for (int i = nStart < 0 ? 0 : nStart; pszName && i < TabCount(); ++i)
        if (m_Tabs[(size_t)i].name == pszName)
            return i;
    return -1;
}

// Adding stops at STRATEGY_TABS_MAX, and removing needs a second tab so that one is left.
bool CStrategyTabs::MenuItemEnabled(int nId, int nTabs)
{
    switch (nId) {
    case IDM_TAB_ADD_BLANK:
    case IDM_TAB_ADD_EXISTING: return nTabs < STRATEGY_TABS_MAX;
    case IDM_TAB_REMOVE: return nTabs >= 2;
    default: return true;
    }
}

// Takes the lowest number used neither in the strategy file nor on the strip. The blank after the
// number is part of the search: "Tab1 " matches "Tab1 (ABC)" but not "Tab10". Each tab name gets a
// blank appended too, so a bare "Tab1" is also recognised.
std::string CStrategyTabs::NextFreeTabName() const
{
    for (int n = 1;; ++n) {
        char sz[16];
        int nLen = snprintf(sz, sizeof sz, "Tab%d ", n);
        if (FindStrategyInFile(File(), sz, nLen))
            continue;
        bool bTaken = false;
        for (const Tab& t : m_Tabs) {
            std::string s = t.name + " ";
            if (s.compare(0, (size_t)nLen, sz, (size_t)nLen) == 0) {
                bTaken = true;
                break;
            }
        }
        if (!bTaken) {
            // The blank used for the search is cut off again before the name is returned.
            sz[nLen - 1] = 0;
            return sz;
        }
    }
}

// Gives the tab the wanted name, or the name with a number if another tab has it. The tab itself
// is left out of the search, so setting its present name again does not add a number.
void CStrategyTabs::SetDistinctTabName(int nTab, const char* pszName)
{
    if (nTab < 0 || nTab >= TabCount() || !pszName || !pszName[0])
        return;
    auto takenByOther = [&](const std::string& s) {
        for (int i = 0; i < TabCount(); ++i)
            if (i != nTab && m_Tabs[(size_t)i].name == s)
                return true;
        return false;
    };
    std::string s = pszName;
    // The number is added to the original name each time: if "Fly" and "Fly [1]" are taken, the
    // result is "Fly [2]".
    for (int n = 1; takenByOther(s); ++n) {
        char sz[96];
        snprintf(sz, sizeof sz, "%s [%d]", pszName, n);
        s = sz;
    }
    SetTabText(nTab, s.c_str());
}

// Returns 1 when the tab was renamed, 0 when nothing changed or the trader cancelled, and -1 when
// No was chosen for a duplicate. RenameCurrentTabAsk takes -1 as the sign to ask for another name.
int CStrategyTabs::RenameCurrentTab(const char* pszBase)
{
    int nSel = Selected();
    StrategyRec* p = TabStrategy(nSel);
    if (nSel < 0 || !pszBase || !pszBase[0])
        return 0;
    std::string sSuffix = p && StrategyHasSymbol(p) ? std::string("(") + GetStrategyUnderlying(p) + ")" : "()";
    // The base is cut to 30 characters and the underlying follows in brackets, as in "Fly (ABC)".
    // Without a symbol the suffix is "()".
    std::string sOld = TabName(nSel), sNew = std::string(pszBase).substr(0, 30) + " " + sSuffix;
    if (sNew == sOld)
        return 0;
    if (FindStrategyInFile(File(), sNew.c_str(), 0)) {
        std::string sLine = "Strategy:  " + sNew + "  already exists in file.";
        int n = Ask("Duplicate Strategy", sLine.c_str(), "Do you still want to use this name for the tab?", false, nullptr);
        if (n != IDYES)
            return n == IDNO ? -1 : 0;
    }
    int nOther = FindTabByName(sNew.c_str(), 0);
    if (nOther >= 0 && nOther != nSel) {
        std::string sLine = "Strategy:  " + sNew + "  already exists in tabs.";
        int n = Ask("Duplicate Strategy", sLine.c_str(), "Do you still want to use this name and remove the other tab?",
                    false, nullptr);
        if (n != IDYES)
            return n == IDNO ? -1 : 0;
        // Removing a tab further left moves the current one: with the current tab at 3 and the
        // other at 1, it is now at 2. The index is therefore read again.
        RemoveTab(nOther, false);
        nSel = Selected();
    }
    // A strategy saved under the old name follows the tab.
    ReplaceStrategyInFile(File(), sOld.c_str(), sNew.c_str(), nullptr);
    SetTabText(nSel, sNew.c_str());
    if (m_pOwner)
        m_pOwner->BroadcastPaneEvent(1876, 0, reinterpret_cast<intptr_t>(TabName(nSel)));
    Activate(nSel);
    return 1;
}

// Puts a tab's strategy on the ticket by sending it a pane event. It neither moves the selection
// nor saves what the ticket showed before; both are up to the caller. A tab without a record
// leaves the ticket alone.
void CStrategyTabs::Activate(int nTab)
{
    if (nTab < 0)
        nTab = Selected();
    StrategyRec* p = TabStrategy(nTab);
    if (!p || !m_pOwner)
        return;
    // A strategy can arrive with its underlying as text alone. The index is obtained at the first
    // activation and kept in the record.
    if (p->symbolIndex <= 0 && GetStrategyUnderlying(p)[0]) {
        char sz[SUBSCRIBE_CHARS + 1];
        lstrcpynA(sz, GetStrategyUnderlying(p), sizeof sz);
        p->symbolIndex = SubscribeSymbol(sz);
    }
    if (!p->UnderlySym[0] && p->legs && p->legCount > 0)
        lstrcpynA(p->UnderlySym, p->legs[0].Root, sizeof p->UnderlySym);
    // The name is copied so that the pointer in the event stays good even if the tab is renamed
    // while the ticket handles it. Sending rather than posting lets the event record live on the
    // stack.
    std::string sName = TabName(nTab);
    PaneEventRec r = {m_hTabs, IDC_SPINDREL_TABS, 1737, reinterpret_cast<intptr_t>(sName.c_str()),
                      reinterpret_cast<intptr_t>(p)};
    // The ticket's change events while it takes the strategy are its own doing, not the trader's.
    const bool bWas = m_bActivating;
    m_bActivating = true;
    SendMessageA(m_pOwner->Wnd(), UM_SPREADCMD, 1737, reinterpret_cast<LPARAM>(&r));
    m_bActivating = bWas;
}

// Inserts a tab, which takes over pRec, and returns the selected index. A negative index means the
// end. At the limit a tab that is not to be activated is refused, while an activated one is let in
// and pushes an old tab out.
int CStrategyTabs::AddTab(int nIndex, const char* pszName, StrategyRec* pRec, bool bActivate)
{
    if (nIndex > TabCount())
        return -1;
    if (nIndex < 0)
        nIndex = TabCount();
    if (TabCount() >= STRATEGY_TABS_MAX && !bActivate) {
        // A layout's extra tab names are refused outright.
        FreeStrategy(pRec);
        return -1;
    }
    m_Tabs.insert(m_Tabs.begin() + nIndex, Tab{std::string(), pRec});
    if (m_hTabs) {
        TCITEMA it = {};
        it.mask = TCIF_TEXT;
        it.pszText = const_cast<char*>("");
        SendMessageA(m_hTabs, TCM_INSERTITEMA, (WPARAM)nIndex, reinterpret_cast<LPARAM>(&it));
    }
    SetTabText(nIndex, pszName);
    if (nIndex == 1)
        SyncItemText(0);
    Select(nIndex);
    if (TabCount() > STRATEGY_TABS_MAX) {
        // The first tab gives way, or the second if the new tab is itself the first, so the new
        // tab is not the one removed. It is offered for saving beforehand.
        int nOld = nIndex == 0 ? 1 : 0;
        PromptSaveTab(nOld);
        RemoveTab(nOld, false);
        // The new tab moves one place left when the removed one stood before it.
        if (nOld < nIndex)
            --nIndex;
        Select(nIndex);
    }
    if (bActivate) {
        // Marks the new tab as the one on the ticket. OnTabChanged would otherwise store the
        // screen into the tab left behind and activate the new one a second time.
        m_nPreviousTab = nIndex;
        Activate(nIndex);
    }
    RefreshQuoteSubscriptions();
    return Selected();
}

// Makes an empty strategy with the default expiration checks and the strip's symbol, then
// activates it. Because it asks AddTab to activate, a full strip drops an old tab rather than
// refusing this one.
int CStrategyTabs::AddBlankTab()
{
    StrategyRec* p = NewStrategy();
    if (!p)
        return -1;
    p->ExpChecks = m_nDefaultExpChecks;
    if (!m_Symbol.empty())
        SetStrategyUnderlying(p, m_Symbol.c_str());
    std::string sName = NextFreeTabName();
    if (!m_Symbol.empty())
        sName += " (" + m_Symbol + ")";
    int n = AddTab(-1, sName.c_str(), p, true);
    if (m_pOwner)
        m_pOwner->BroadcastPaneEvent(1763, 0, 0);
    return n;
}

// Frees the tab's record and repairs the indexes that pointed past it. The last remaining tab is
// not removed and gives false. With bSelectNeighbour false the ticket is left alone, so the caller
// has to activate a tab if the selected one was removed.
bool CStrategyTabs::RemoveTab(int nIndex, bool bSelectNeighbour)
{
    if (nIndex < 0)
        nIndex = Selected();
    if (TabCount() < 2 || nIndex < 0 || nIndex >= TabCount())
        return false;
    int nSel = Selected();
    if (nIndex == nSel && bSelectNeighbour) {
        // The right-hand neighbour takes over, or the left-hand one when the last tab goes. It is
        // put on the ticket while the old record still exists.
        int nNext = nIndex + 1 < TabCount() ? nIndex + 1 : nIndex - 1;
        Select(nNext);
        Activate(nNext);
    }
    nSel = Selected();
    FreeStrategy(m_Tabs[(size_t)nIndex].pRec);
    m_Tabs.erase(m_Tabs.begin() + nIndex);
    if (m_hTabs)
        SendMessageA(m_hTabs, TCM_DELETEITEM, (WPARAM)nIndex, 0);
    if (nIndex == 0)
        SyncItemText(0);
    // Everything behind the removed tab moves one to the left. With tabs 0, 1 and 2, removing the
    // selected 1 first selects 2, which after the erase is tab 1.
    if (nSel > nIndex)
        --nSel;
    if (nSel >= TabCount())
        nSel = TabCount() - 1;
    Select(nSel);
    // Follows the new numbering, so that the next tab change stores the screen into the right
    // record.
    m_nPreviousTab = Selected();
    if (m_hTabs)
        InvalidateRect(m_hTabs, nullptr, TRUE);
    RefreshQuoteSubscriptions();
    return true;
}

int CStrategyTabs::Ask(const char* pszCaption, const char* pszLine1, const char* pszLine2, bool bYesToAll,
                       int* pYesToAll)
{
    // Cleared before asking, so the caller reads 0 unless the question itself sets it.
    if (pYesToAll)
        *pYesToAll = 0;
    HWND hOwner = m_pOwner ? m_pOwner->Wnd() : nullptr;
    // A question function that has been set takes the place of the message box and gets the same
    // arguments.
    if (m_pfnQuestion)
        return m_pfnQuestion(m_pQuestionUser, hOwner, pszCaption, pszLine1, pszLine2, bYesToAll, pYesToAll);
    return AskYesToAll(nullptr, hOwner, pszCaption, pszLine1, pszLine2, bYesToAll, pYesToAll);
}

// Cancelling leaves the tab just as AddBlankTab made it. After OK the tab is activated again, so
// that the ticket takes up the chosen underlying.
void CStrategyTabs::AskTabSymbol()
{
    // The new tab's underlying through "Select Symbol", offered the strip's symbol.
    HWND hOwner = m_pOwner ? m_pOwner->Wnd() : nullptr;
    CSelectSymbolDlg dlg(hOwner);
    dlg.SetSymbolSource(m_hSymbolSource, m_Symbol.c_str());
    if (RunStrategyDialog(dlg, hOwner) != IDOK)
        return;
    const int nSel = Selected();
    StrategyRec* p = TabStrategy(nSel);
    if (!p)
        return;
    char szSymbol[20];
    lstrcpynA(szSymbol, dlg.ChosenSymbol().c_str(), sizeof szSymbol);
    SetStrategyUnderlying(p, szSymbol);
    // No symbol chosen: the tab keeps its name without an empty " ()".
    if (szSymbol[0])
        SetTabText(nSel, (StripNameSuffix(TabName(nSel)) + " (" + szSymbol + ")").c_str());
    Activate(nSel);
}

// A blank tab is made first and the manager opened over it, so the chosen strategy has a place to
// go.
void CStrategyTabs::AddTabWithExistingStrategy()
{
    if (AddBlankTab() < 0)
        return;
    HWND hOwner = m_pOwner ? m_pOwner->Wnd() : nullptr;
    StrategyRec* p = TabStrategy(-1);
    CStrategyManagerWnd dlg(hOwner);
    dlg.SetFile(File());
    dlg.SetStrategyDlgText(hOwner, TabName(-1), p ? GetStrategyUnderlying(p) : "");
    // While this is set, OpenStrategy removes the blank tab if the chosen strategy already has a
    // tab of its own. It is cleared as soon as the dialog returns, so that later opens keep the
    // current tab.
    m_bReplaceCurrentOnOpen = true;
    RunStrategyDialog(dlg, hOwner);
    m_bReplaceCurrentOnOpen = false;
    // The selection is read again because opening a strategy from the dialog can change it.
    const int nSel = Selected();
    std::string sName = TabName(nSel);
    size_t k = sName.find(" (");
    if (nSel >= 0 && (k == std::string::npos || k == 0) && !m_Symbol.empty())
        SetTabText(nSel, (sName + " (" + m_Symbol + ")").c_str());
}

// Asks until a name is accepted or the dialog is cancelled, at most 100 times. Each round reads
// the tab afresh, so the dialog starts from its present name.
void CStrategyTabs::RenameCurrentTabAsk()
{
    HWND hOwner = m_pOwner ? m_pOwner->Wnd() : nullptr;
    for (int nTry = 0; nTry < 100; ++nTry) {
        const int nSel = Selected();
        StrategyRec* p = TabStrategy(nSel);
        std::string sBase = TabName(nSel);
        // The dialog edits the part before the bracket and shows the suffix separately: "Tab2
        // (ABC)" gives the base "Tab2".
        size_t k = sBase.find('(');
        if (k != std::string::npos) {
            sBase = sBase.substr(0, k);
            if (!sBase.empty() && sBase.back() == ' ')
                sBase.pop_back();
        }
        const std::string sSuffix = p && StrategyHasSymbol(p) ? std::string("(") + GetStrategyUnderlying(p) + ")" : "()";
        const bool bAuto = Option(TdAutoSpreadIdent);
        CRenameStrategyDlg dlg(hOwner);
        dlg.SetBaseName(sBase.substr(0, 30).c_str());
        dlg.SetSuffix(sSuffix.c_str());
        dlg.SetUserDefined(true);
        dlg.SetAutoIdentification(bAuto);
        if (RunStrategyDialog(dlg, hOwner) != IDOK)
            return;
        if (bAuto && p) {
            // A name of the trader's own locks the tab against AutoName and RefreshAutoNames.
            // Otherwise the description supplies the name at once, and RenameCurrentTab with its
            // questions is not needed.
            p->LockTabName = dlg.IsUserDefined() ? 1 : 0;
            if (!dlg.IsUserDefined()) {
                UpdateStrategyDescription(p);
                SetDistinctTabName(nSel, p->SpreadID);
                return;
            }
        }
        if (RenameCurrentTab(dlg.GetName().c_str()) != -1)
            return;
    }
}

// Returns -1 when there was nothing to ask: no legs, no name, or a saved copy that does not
// differ. Otherwise it returns the answer, after writing the strategy on Yes. Acting on Cancel is
// left to the caller.
int CStrategyTabs::PromptSaveTab(int nTab)
{
    StrategyRec* p = TabStrategy(nTab);
    const char* pszName = TabName(nTab);
    if (!p || p->legCount <= 0 || !pszName[0])
        return -1;
    if (FindStrategyInFile(File(), pszName, 0) && !StrategyDiffersFromFile(File(), pszName, p))
        return -1;
    std::string sName = pszName;
    int nAnswer = Ask("Save Strategy", "Do you want to save Strategy:", sName.c_str(), false, nullptr);
    if (nAnswer == IDYES)
        WriteStrategiesFile(File(), sName.c_str(), p, nullptr);
    return nAnswer;
}

// Copies the strategy into the selected tab's own record, so the caller keeps pRec. A tab is
// created if there is none, and a record if the tab lacks one. A null pRec leaves the contents as
// they are and changes the name alone.
void CStrategyTabs::SetCurrentTabStrategy(const char* pszName, const StrategyRec* pRec, bool bActivate)
{
    if (m_Tabs.empty())
        AddTab(-1, pszName && pszName[0] ? pszName : NextFreeTabName().c_str(), nullptr, false);
    const int n = Selected();
    if (n < 0)
        return;
    StrategyRec*& p = m_Tabs[(size_t)n].pRec;
    const bool bHadNone = !p;
    if (!p && !(p = NewStrategy()))
        return;
    if (pRec && pRec != p)
        CopyStrategyRec(p, pRec);
    SetTabText(n, pszName);
    if (bActivate) {
        m_nPreviousTab = n; // the screen is not stored anywhere first
        Activate(n);
    }
    if (bHadNone || bActivate)
        RefreshQuoteSubscriptions();
}

int CStrategyTabs::RunManager(const char* pszName, const char* pszSymbol, bool bLoadAllowed)
{
    HWND hOwner = m_pOwner ? m_pOwner->Wnd() : nullptr;
    // Tells OpenStrategy that a manager is already up, so that a change of symbol made from within
    // it does not start another.
    m_bManagerOpen = true;
    int n;
    if (m_pfnManager) {
        n = m_pfnManager(m_pManagerUser, hOwner, pszName, pszSymbol, bLoadAllowed);
    } else {
        CStrategyManagerWnd dlg(hOwner);
        dlg.SetFile(File());
        dlg.SetStrategyDlgText(hOwner, pszName, pszSymbol);
        dlg.SetLoadAllowed(bLoadAllowed);
        n = (int)RunStrategyDialog(dlg, hOwner);
    }
    m_bManagerOpen = false;
    return n;
}

// Empties the selected tab for a new underlying and returns its index, or -1 if there is no tab.
// The ticket is not touched; OpenStrategy activates the tab afterwards.
int CStrategyTabs::ResetCurrentTab(const char* pszSymbol)
{
    // The symbol is copied at the start, as the caller's text could belong to something changed
    // further down.
    char szSymbol[20] = "";
    if (pszSymbol)
        lstrcpynA(szSymbol, pszSymbol, sizeof szSymbol);
    // Passed by address with the event, so a pane can put its own value in place of the default.
    // It goes into the record below.
    int32_t nFilter = m_nDefaultExpChecks;
    if (m_pOwner)
        m_pOwner->BroadcastPaneEvent(1848, reinterpret_cast<intptr_t>(&nFilter), 0);
    if (m_Tabs.empty())
        AddTab(-1, NextFreeTabName().c_str(), nullptr, false);
    const int n = Selected();
    if (n < 0)
        return -1;
    StrategyRec*& p = m_Tabs[(size_t)n].pRec;
    const std::string sName = TabName(n);
    const std::string sSuffix = szSymbol[0] ? std::string(" (") + szSymbol + ")" : std::string();
    if (sName.compare(0, 3, "Tab") == 0 && (!p || p->legCount <= 0)) {
        // A blank Tab keeps its number.
        SetTabText(n, (StripNameSuffix(sName) + sSuffix).c_str());
    } else {
        // The strategy on the tab stays where the trader saved it; the tab starts afresh.
        SetTabText(n, (NextFreeTabName() + sSuffix).c_str());
    }
    if (!p && !(p = NewStrategy()))
        return n;
    // Clearing comes first, since the underlying and the expiration checks are to be kept in the
    // fresh record.
    ClearStrategyRec(p);
    SetStrategyUnderlying(p, szSymbol);
    p->ExpChecks = nFilter;
    RefreshQuoteSubscriptions();
    return n;
}

// Without a name this is a change of the ticket's underlying, and the current tab is reset. With a
// name it opens a strategy: a tab that has the name is selected or reloaded, and otherwise the
// current tab is overwritten. Cancelling a save question sets loadCancelled, which tells the
// caller that nothing was loaded.
void CStrategyTabs::OpenStrategy(const char* pszName, StrategyRec* pRec)
{
    if (pRec && pRec->symbolIndex > 0)
        m_nSymbolIndex = pRec->symbolIndex;
    if (pRec && IsSymbolIndex(pRec->symbolIndex))
        m_Symbol = QBuf[pRec->symbolIndex].szSymbol;
    if (!pszName || !pszName[0]) {
        // The ticket's underlying changed: an unsaved strategy is offered to the manager first.
        const int nSel = Selected();
        StrategyRec* p = TabStrategy(nSel);
        const char* pszTab = TabName(nSel);
        char szSymbol[20] = "";
        if (pRec)
            lstrcpynA(szSymbol, IsSymbolIndex(pRec->symbolIndex) ? QBuf[pRec->symbolIndex].szSymbol : pRec->UnderlySym,
                      sizeof szSymbol);
        // The manager comes up just for a strategy with legs that is missing from the file or
        // differs from its saved copy.
        if (p && p->legCount > 0 && g_bShowManagerOnSymbolChange && !m_bManagerOpen &&
            (!FindStrategyInFile(File(), pszTab, 0) || StrategyDiffersFromFile(File(), pszTab, p))) {
            const std::string sTab = pszTab;
            RunManager(sTab.c_str(), szSymbol, false);
        }
        ResetCurrentTab(szSymbol);
        // The ticket already stands on the new underlying, so the old tab must not be stored from
        // it. Setting the previous tab directly avoids that.
        m_nPreviousTab = Selected();
        Activate(m_nPreviousTab);
        return;
    }
    const std::string sName = pszName;
    int nTab = FindTabByName(sName.c_str(), 0);
    if (nTab >= 0) {
        if (m_bReplaceCurrentOnOpen && TabCount() > 1 && Selected() != nTab) {
            // "Add Tab with Existing Strategy": the blank tab made for it goes.
            RemoveTab(Selected(), true);
            nTab = FindTabByName(sName.c_str(), 0);
        }
        // The strategy is open on another tab: that tab is shown with its own record, and pRec is
        // not copied over it.
        if (nTab != Selected()) {
            Select(nTab);
            OnTabChanged();
            if (m_hTabs)
                InvalidateRect(m_hTabs, nullptr, TRUE);
            return;
        }
        // The strategy is already on the current tab, so loading would replace the trader's edits.
        // They are offered for saving first.
        const int nAnswer = PromptSaveTab(nTab);
        if (nAnswer == IDCANCEL) {
            if (pRec)
                pRec->loadCancelled = 1;
            // Cancel puts the tab's own strategy back on the ticket.
            Activate(m_nPreviousTab >= 0 ? m_nPreviousTab : nTab);
            return;
        }
        // No means the edits may go, so an earlier cancel is lifted and the load below proceeds.
        if (nAnswer == IDNO && pRec)
            pRec->loadCancelled = 0;
        if (!pRec || !pRec->loadCancelled)
            SetCurrentTabStrategy(sName.c_str(), pRec, true);
        return;
    }
    if (!m_Tabs.empty()) {
        // The name is not on the strip, so the current tab will take the strategy. Its contents
        // are read from the screen before the question, so that the comparison with the file
        // includes the latest edits.
        LoadTabFromScreen(Selected(), true);
        if (PromptSaveTab(Selected()) == IDCANCEL) {
            if (pRec)
                pRec->loadCancelled = 1;
            Activate(Selected());
            return;
        }
    }
    SetCurrentTabStrategy(sName.c_str(), pRec, true);
}

// Merges the tabs into a list of the saved strategies and writes that list back in one go. Without
// bPrompt each named tab with a record is saved unasked. The result is the last answer given, or
// 6, the value of IDYES, when nothing was asked.
int CStrategyTabs::SaveAllTabs(bool bPrompt)
{
    if (StrategyRec* p = TabStrategy(-1))
        if (m_pOwner)
            LoadFromScreen(p, m_pOwner->Wnd(), -2);
    // The list box is not shown; it holds the strategy names as items and their records as item
    // data.
    HWND hList = CreateWindowExA(0, "LISTBOX", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    if (!hList)
        return 6;
    ReadStrategiesFile(File(), nullptr, hList);
    bool bYesToAll = !bPrompt;
    int nAnswer = 6;
    // The index moves on at the end of the body alone: when a tab is removed, the next one slides
    // into the same place and must be looked at too.
    for (int i = 0; i < TabCount();) {
        StrategyRec* pTab = m_Tabs[(size_t)i].pRec;
        std::string sName = m_Tabs[(size_t)i].name;
        if (!pTab || sName.empty()) {
            ++i;
            continue;
        }
        int nItem = (int)SendMessageA(hList, LB_FINDSTRINGEXACT, (WPARAM)-1, reinterpret_cast<LPARAM>(sName.c_str()));
        char szItem[256] = "";
        if (nItem >= 0)
            SendMessageA(hList, LB_GETTEXT, (WPARAM)nItem, reinterpret_cast<LPARAM>(szItem));
        if (nItem >= 0 && sName != szItem)
            nItem = -1; // the list search ignores case; the tab names do not
        StrategyRec* pEntry =
            nItem >= 0 ? reinterpret_cast<StrategyRec*>(SendMessageA(hList, LB_GETITEMDATA, (WPARAM)nItem, 0)) : nullptr;
        bool bSave = bYesToAll;
        // A tab equal to its saved copy is neither asked about nor written again.
        if (!bYesToAll && (!pEntry || StrategiesDiffer(pTab, pEntry))) {
            int nState = 0;
            nAnswer = Ask("Save Strategy", "Do you want to save this Strategy:", sName.c_str(), true, &nState);
            if (nAnswer == IDCANCEL)
                break;
            bYesToAll = nState != 0;
            bSave = nAnswer == IDYES || bYesToAll;
            if (nAnswer == IDNO && !pEntry) {
                // A new tab the trader does not keep goes; the tab that takes its place is next.
                if (RemoveTab(i, true))
                    continue;
            }
        }
        if (bSave) {
            if (pEntry) {
                // A saved strategy is overwritten in its place in the list; a new one gets a copy
                // owned by the list. The tab's record is not handed over, because
                // FreeStrategyListItems frees the records in the list at the end.
                CopyStrategyRec(pEntry, pTab);
            } else if (StrategyRec* pCopy = NewStrategy()) {
                CopyStrategyRec(pCopy, pTab);
                int n = (int)SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sName.c_str()));
                if (n >= 0)
                    SendMessageA(hList, LB_SETITEMDATA, (WPARAM)n, reinterpret_cast<LPARAM>(pCopy));
                else
                    FreeStrategy(pCopy);
            }
        }
        ++i;
    }
    // The strategies confirmed before a Cancel are kept as well.
    WriteStrategiesFile(File(), nullptr, nullptr, hList);
    FreeStrategyListItems(hList);
    DestroyWindow(hList);
    if (m_pOwner)
        m_pOwner->BroadcastPaneEvent(1876, 0, reinterpret_cast<intptr_t>(TabName(-1)));
    return nAnswer;
}

// Fills the named tabs with their strategies from the file and removes those the file does not
// have. If none is left, a blank tab is made, so the strip does not stay empty.
void CStrategyTabs::RestoreTabStrategies()
{
    // Going backwards keeps the indexes of the tabs still to come valid when one is removed.
    for (int i = TabCount() - 1; i >= 0; --i) {
        std::string sName = m_Tabs[(size_t)i].name;
        StrategyRec* p = sName.empty() ? nullptr : ReadStrategiesFile(File(), sName.c_str(), nullptr);
        if (p) {
            FreeStrategy(m_Tabs[(size_t)i].pRec);
            m_Tabs[(size_t)i].pRec = p;
        } else if (!RemoveTab(i, false)) {
            // The only remaining tab goes outright.
            FreeStrategy(m_Tabs[(size_t)i].pRec);
            m_Tabs.erase(m_Tabs.begin() + i);
            if (m_hTabs)
                SendMessageA(m_hTabs, TCM_DELETEITEM, (WPARAM)i, 0);
        }
    }
    if (m_Tabs.empty()) {
        AddBlankTab();
    } else {
        // The removals may have changed which tab is first, and with it the padding.
        for (int i = 0; i < TabCount(); ++i)
            SyncItemText(i);
        Select(Selected());
        m_nPreviousTab = Selected();
        // Activated once, after the loop, when each remaining tab has its record.
        Activate(m_nPreviousTab);
        RefreshQuoteSubscriptions();
    }
    if (m_hTabs)
        InvalidateRect(m_hTabs, nullptr, TRUE);
    if (m_pOwner) {
        m_pOwner->BroadcastPaneEvent(1763, 0, 0);
        m_pOwner->BroadcastPaneEvent(TE_WINDOW_COMPLETE, 0, 0);
    }
}

// ---- markets ----

void CStrategyTabs::SumStrategyMarket(StrategyRec* p, bool bZeroForNoBidAsk, bool bInverse)
{
    // The bid is what the whole strategy could be sold for, the ask what it would cost. Buying one
    // leg quoted 2.00 to 2.10 and selling one quoted 1.00 to 1.05 gives a bid of 2.00 - 1.05 =
    // 0.95 and an ask of 2.10 - 1.00 = 1.10.
    if (!p)
        return;
    const float kNone = STRATEGY_NO_PRICE;
    float fBid = 0, fAsk = 0;
    bool bBidNone = false, bAskNone = false;
    int nBidLimit = INT_MAX, nAskLimit = INT_MAX; // INT_MAX: no size yet
    bool bCounted = false;
    // The first four legs enter the sum. Empty legs and those without a symbol index are passed
    // over.
    for (int i = 0; p->legs && i < p->legCount && i < 4; ++i) {
        const StrategyLeg& leg = p->legs[i];
        if (!leg.Symbol[0] || leg.symbolIndex <= 0)
            continue;
        if (StrategyLegKind(leg) == STRATEGY_LEG_CASH)
            continue; // an equity leg does not enter the options' market
        bCounted = true;
        // The side says whether a leg is bought or sold, so the ratio is used without its sign,
        // and 0 counts as 1.
        int r = leg.Ratio > 0 ? leg.Ratio : (leg.Ratio < 0 ? -leg.Ratio : 1);
        // A side is usable when it has a real price and a size of at least 100 per unit of ratio;
        // a ratio of 2 needs 200. With bZeroForNoBidAsk a missing price enters the sum as 0
        // instead of spoiling it.
        bool bBidOk = bZeroForNoBidAsk || (leg.bid > 0 && leg.bid < kNone && r * 100.0f <= leg.bidSize);
        bool bAskOk = bZeroForNoBidAsk || (leg.ask > 0 && leg.ask < kNone && r * 100.0f <= leg.askSize);
        float bid = leg.bid > 0 && leg.bid < kNone ? leg.bid : 0;
        float ask = leg.ask > 0 && leg.ask < kNone ? leg.ask : 0;
        // How many whole strategies this leg's size allows: a size of 1250 at a ratio of 2 gives
        // 12 / 2 = 6. The smallest value over the legs becomes the size of the total.
        int nBidCt = bBidOk ? (int)(leg.bidSize / 100) / r : 0;
        int nAskCt = bAskOk ? (int)(leg.askSize / 100) / r : 0;
        if (leg.Side[0] == 'B') {
            if (!bBidOk) bBidNone = true;
            else { fBid += r * bid; nBidLimit = nBidLimit < nBidCt ? nBidLimit : nBidCt; }
            if (!bAskOk) bAskNone = true;
            else { fAsk += r * ask; nAskLimit = nAskLimit < nAskCt ? nAskLimit : nAskCt; }
        } else {
            // For a leg that is not bought the sides cross over: its ask lowers the strategy's
            // bid, and its bid lowers the strategy's ask. One unusable side therefore spoils the
            // opposite total.
            if (!bAskOk) bBidNone = true;
            else { fBid -= r * ask; nBidLimit = nBidLimit < nAskCt ? nBidLimit : nAskCt; }
            if (!bBidOk) bAskNone = true;
            else { fAsk -= r * bid; nAskLimit = nAskLimit < nBidCt ? nAskLimit : nBidCt; }
        }
    }
    if (!bCounted)
        bBidNone = bAskNone = true;
    if (nBidLimit == INT_MAX)
        bBidNone = true;
    if (nAskLimit == INT_MAX)
        bAskNone = true;
    // Plus or minus STRATEGY_NO_PRICE marks a missing side; FormatMarketSide recognises it and
    // shows "N/A".
    if (bBidNone) { fBid = -kNone; nBidLimit = 0; }
    if (bAskNone) { fAsk = kNone; nAskLimit = 0; }
    // When each side that has a price is negative, the market is turned round: the sides change
    // places along with their signs and sizes. A bid of -1.10 for 5 and an ask of -0.95 for 8
    // become 0.95 for 8 and 1.10 for 5. A missing side stays missing on the opposite side.
    if (bInverse && !(bBidNone && bAskNone) && (bBidNone || fBid < 0) && (bAskNone || fAsk < 0)) {
        float fNewBid = bAskNone ? -kNone : -fAsk, fNewAsk = bBidNone ? kNone : -fBid;
        int n = nBidLimit;
        nBidLimit = nAskLimit;
        nAskLimit = n;
        fBid = fNewBid;
        fAsk = fNewAsk;
    }
    // Cents as the quotes give them.
    if (fBid > -kNone) fBid = roundf(fBid * 10000) / 10000;
    if (fAsk < kNone) fAsk = roundf(fAsk * 10000) / 10000;
    p->marketBid = fBid;
    p->marketAsk = fAsk;
    p->marketBidSize = nBidLimit;
    p->marketAskSize = nAskLimit;
}

// Writes one side of the market as text and returns its colour. The colour follows the sign even
// when the sign is hidden: -1.25 without bShowNegative reads "1.25", in red. A missing price gives
// an empty size text, which PaintTab uses to leave the size out.
COLORREF CStrategyTabs::FormatMarketSide(float fPrice, int nSize, bool bBid, bool bShowNegative, char* pszPrice,
                                         int cchPrice, char* pszSize, int cchSize)
{
    bool bNone = bBid ? fPrice <= -STRATEGY_NO_PRICE : fPrice >= STRATEGY_NO_PRICE;
    if (bNone) {
        snprintf(pszPrice, (size_t)cchPrice, " N/A ");
        if (cchSize > 0)
            pszSize[0] = 0;
        return RGB(0, 0, 0);
    }
    snprintf(pszPrice, (size_t)cchPrice, "%.2f", bShowNegative ? fPrice : fabsf(fPrice));
    snprintf(pszSize, (size_t)cchSize, "%d", nSize);
    return fPrice < 0 ? RGB(248, 0, 0) : RGB(0, 0, 170);
}

// Brings the stored market up to date and sets p->changed when it moved; UpdateMarkets clears the
// flag after asking for a repaint. The selected tab takes its figures from the ticket, the others
// add up the quotes of their legs.
void CStrategyTabs::UpdateStrategyMarket(StrategyRec* p, bool bFromTicket)
{
    if (!p || p->SendIndiv)
        return;
    bool bInverse = Option(TdInverseTopOfBook);
    if (bFromTicket && m_pOwner) {
        TOPBOOKWINTBL row = {};
        // The row starts out as "no price", so if the ticket does not fill it in, the tab shows
        // N/A rather than 0.00.
        row.fHiddenBid = -STRATEGY_NO_PRICE;
        row.fHiddenAsk = STRATEGY_NO_PRICE;
        row.fBid = -STRATEGY_NO_PRICE;
        row.fAsk = STRATEGY_NO_PRICE;
        PaneEventRec r = {m_hTabs, IDC_SPINDREL_TABS, TICKET_EVENT_TOP_OF_BOOK, TOP_OF_BOOK_NATURAL_ROW,
                          reinterpret_cast<intptr_t>(&row)};
        SendMessageA(m_pOwner->Wnd(), UM_SPREADCMD, TICKET_EVENT_TOP_OF_BOOK, reinterpret_cast<LPARAM>(&r));
        float fBid = bInverse ? row.fBid : row.fHiddenBid, fAsk = bInverse ? row.fAsk : row.fHiddenAsk;
        if (fBid != p->marketBid || fAsk != p->marketAsk || row.iBidSize != p->marketBidSize ||
            row.iAskSize != p->marketAskSize || p->changed) {
            p->marketBid = fBid;
            p->marketAsk = fAsk;
            p->marketBidSize = row.iBidSize;
            p->marketAskSize = row.iAskSize;
            p->changed = 1;
        }
        return;
    }
    bool bChanged = false;
    for (int i = 0; p->legs && i < p->legCount; ++i) {
        StrategyLeg& leg = p->legs[i];
        // A leg without a valid symbol index gets no price and no size, so an old quote does not
        // linger in it.
        float bid = STRATEGY_NO_PRICE, ask = STRATEGY_NO_PRICE, bs = 0, as = 0;
        if (IsSymbolIndex(leg.symbolIndex)) {
            const tdQBufRec& q = QBuf[leg.symbolIndex];
            bid = q.fBid;
            ask = q.fAsk;
            bs = q.fBidsize;
            as = q.fAsksize;
        } else if (leg.bid == 0 || leg.ask == 0) {
            bChanged = true;
        }
        if (bid != leg.bid || ask != leg.ask || bs != leg.bidSize || as != leg.askSize)
            bChanged = true;
        leg.bid = bid;
        leg.ask = ask;
        leg.bidSize = bs;
        leg.askSize = as;
    }
    // Switching the inverse option changes the result even when no quote has moved, so it forces a
    // new sum.
    if ((p->marketInverted != 0) != bInverse) {
        p->marketInverted = bInverse ? 1 : 0;
        bChanged = true;
    }
    if (!bChanged)
        return;
    SumStrategyMarket(p, Option(TdZeroForNoBidAsk), bInverse);
    p->changed = 1;
}

// With bAll every tab is brought up to date; otherwise one per call, taking turns. Three tabs are
// visited as 0, 1, 2, 0, which spreads the work over the calls.
void CStrategyTabs::UpdateMarkets(bool bAll)
{
    if (!Option(TdShowBidAskData) || m_Tabs.empty())
        return;
    int nFrom = 0, nTo = TabCount();
    if (!bAll) {
        if (m_nNextMarketTab >= TabCount())
            m_nNextMarketTab = 0;
        nFrom = m_nNextMarketTab++;
        nTo = nFrom + 1;
    }
    int nSel = Selected();
    for (int i = nFrom; i < nTo; ++i) {
        StrategyRec* p = m_Tabs[(size_t)i].pRec;
        if (!p)
            continue;
        UpdateStrategyMarket(p, i == nSel);
        if (p->changed) {
            p->changed = 0;
            if (m_hTabs)
                InvalidateRect(m_hTabs, nullptr, FALSE);
        }
    }
}

// Matches the leg subscriptions to the present tabs. Each watched symbol is first marked as
// unneeded with the sign bit, the legs then clear the mark or add a new symbol, and what is still
// marked is unsubscribed. With the bid/ask option off nothing clears a mark, so all of them go.
void CStrategyTabs::RefreshQuoteSubscriptions()
{
    for (int& n : m_Watched)
        n |= INT_MIN;
    intptr_t nUser = reinterpret_cast<intptr_t>(this);
    if (Option(TdShowBidAskData)) {
        for (Tab& t : m_Tabs) {
            StrategyRec* p = t.pRec;
            if (!p || p->legCount <= 0 || !p->legs || p->SendIndiv)
                continue;
            for (int i = 0; i < p->legCount; ++i) {
                StrategyLeg& leg = p->legs[i];
                if (!leg.Symbol[0])
                    continue;
                if (leg.symbolIndex <= 0) {
                    char sz[SUBSCRIBE_CHARS + 1];
                    lstrcpynA(sz, leg.Symbol, sizeof sz);
                    leg.symbolIndex = SubscribeSymbol(sz);
                }
                if (!IsSymbolIndex(leg.symbolIndex))
                    continue;
                bool bFound = false;
                // A symbol used by several legs or tabs is watched once; finding it clears the
                // mark. An index of 5 is held as INT_MIN | 5 while marked, and masking with
                // INT_MAX gives 5 back.
                for (int& n : m_Watched)
                    if ((n & INT_MAX) == leg.symbolIndex) {
                        n &= INT_MAX;
                        bFound = true;
                    }
                if (!bFound) {
                    SubscribeQuote(QBuf[leg.symbolIndex].szSymbol, 0, OnLegQuote, nUser, kQuoteMessage, 1, 0);
                    m_Watched.push_back(leg.symbolIndex);
                }
            }
        }
    }
    for (size_t i = 0; i < m_Watched.size();) {
        if (m_Watched[i] & INT_MIN) {
            int n = m_Watched[i] & INT_MAX;
            if (IsSymbolIndex(n))
                UnsubscribeQuote(QBuf[n].szSymbol, 0, OnLegQuote, nUser, kQuoteMessage, 1, 0);
            // The next entry moves into this place, so the index stays where it is.
            m_Watched.erase(m_Watched.begin() + (ptrdiff_t)i);
        } else {
            ++i;
        }
    }
    // The legs may have changed, so the markets are worked out now instead of at the next quote
    // round.
    UpdateMarkets(true);
}

// Static, so the object is found through the strip's window property. A change of trade defaults
// rebuilds the subscriptions and the automatic names; a change of legs stores the screen into the
// selected tab.
LRESULT CStrategyTabs::OnTicketEvent(HWND hTarget, UINT nCode, WPARAM, LPARAM)
{
    CStrategyTabs* p = static_cast<CStrategyTabs*>(GetPropA(hTarget, kTabsProp));
    if (!p || !p->m_pOwner)
        return 0;
    if (nCode == TE_TRADE_DEFAULTS) {
        p->RefreshQuoteSubscriptions();
        p->RefreshAutoNames(-1);
        return 0;
    }
    // While Activate fills the ticket, the screen can hold parts of two strategies. Reading it
    // back then would damage the record being shown.
    if ((nCode != TE_LEGS_CHANGED && nCode != 1846 && nCode != 1862) || p->m_bActivating)
        return 0;
    int n = p->Selected();
    StrategyRec* pRec = p->TabStrategy(n);
    if (!pRec)
        return 0;
    // The strategy from the screen (its complex id is assigned when it is sent, not here).
    p->LoadTabFromScreen(n, true);
    // With automatic naming on, LoadTabFromScreen has already gone through AutoName; without it
    // the description is updated here.
    if (!p->Option(TdAutoSpreadIdent))
        UpdateStrategyDescription(pRec);
    if (p->m_hTabs)
        InvalidateRect(p->m_hTabs, nullptr, TRUE);
    return 0;
}

// ---- automatic names ----

bool CStrategyTabs::AutoName(int nTab)
{
    // Names a tab after the description of its strategy, unless the trader has locked the name.
    // The result tells whether the description changed, not whether the tab's text did.
    StrategyRec* p = TabStrategy(nTab);
    if (!p || p->LockTabName)
        return false;
    const bool bChanged = UpdateStrategyDescription(p) != 0;
    // Named without the underlying's last price: named again at its first quote with one.
    if (p->legs && p->legCount > 0 && IsSymbolIndex(p->symbolIndex) && QBuf[p->symbolIndex].fLast <= 0)
        WatchUnderlyingLast(p->symbolIndex);
    if (p->SpreadID[0])
        SetDistinctTabName(nTab, p->SpreadID);
    if (bChanged && m_hTabs)
        InvalidateRect(m_hTabs, nullptr, FALSE);
    return bChanged;
}

// Takes -2 for the next tab in turn, 0 or more for one tab, and -1 for all of them. Locked tabs
// keep their names, and nothing happens during the pause after a click.
void CStrategyTabs::RefreshAutoNames(int nWhich)
{
    if (!Option(TdAutoSpreadIdent) || m_bRenamePause || m_Tabs.empty())
        return;
    int nFrom = 0, nTo = TabCount();
    if (nWhich == -2) {
        if (m_nNextAutoName >= TabCount())
            m_nNextAutoName = 0;
        nFrom = m_nNextAutoName++;
        nTo = nFrom + 1;
    } else if (nWhich >= 0) {
        if (nWhich >= TabCount())
            return;
        nFrom = nWhich, nTo = nWhich + 1;
    }
    const int nSel = Selected();
    for (int i = nFrom; i < nTo; ++i) {
        StrategyRec* p = m_Tabs[(size_t)i].pRec;
        if (!p || p->LockTabName)
            continue;
        AutoName(i);
        if (i == nSel && m_pOwner)
            m_pOwner->BroadcastPaneEvent(1876, 0, reinterpret_cast<intptr_t>(p->SpreadID));
    }
}

// Asks for quotes of an underlying that has no last price yet. They arrive at the strip as
// kQuoteMessage with key 2 and the symbol index, and StripProc passes them to OnUnderlyingLast.
// Each symbol is watched once, however many tabs use it.
void CStrategyTabs::WatchUnderlyingLast(int nSymbol)
{
    if (!m_hTabs || !IsSymbolIndex(nSymbol))
        return;
    for (int n : m_LastWatched)
        if (n == nSymbol)
            return;
    m_LastWatched.push_back(nSymbol);
    SubscribeQuote(QBuf[nSymbol].szSymbol, 0, nullptr, reinterpret_cast<intptr_t>(m_hTabs), kQuoteMessage, 2, nSymbol);
}

// Unsubscribes with the same arguments WatchUnderlyingLast used. The list is emptied, so the call
// from the destructor finds nothing left after the one at WM_DESTROY.
void CStrategyTabs::DropLastWatches()
{
    for (int n : m_LastWatched)
        if (IsSymbolIndex(n))
            UnsubscribeQuote(QBuf[n].szSymbol, 0, nullptr, reinterpret_cast<intptr_t>(m_hTabs), kQuoteMessage, 2, n);
    m_LastWatched.clear();
}

// A quote that still has no last price is ignored and the watch goes on. The first one with a
// price ends the watch, and every strategy with legs on that underlying is described again.
void CStrategyTabs::OnUnderlyingLast(int nSymbol)
{
    if (!IsSymbolIndex(nSymbol) || QBuf[nSymbol].fLast <= 0)
        return;
    for (size_t i = 0; i < m_LastWatched.size(); ++i)
        if (m_LastWatched[i] == nSymbol) {
            UnsubscribeQuote(QBuf[nSymbol].szSymbol, 0, nullptr, reinterpret_cast<intptr_t>(m_hTabs), kQuoteMessage, 2,
                             nSymbol);
            m_LastWatched.erase(m_LastWatched.begin() + (ptrdiff_t)i);
            break;
        }
    const bool bAuto = Option(TdAutoSpreadIdent);
    const int nSel = Selected();
    for (int i = 0; i < TabCount(); ++i) {
        StrategyRec* p = m_Tabs[(size_t)i].pRec;
        if (!p || !p->legs || p->legCount <= 0 || p->symbolIndex != nSymbol)
            continue;
        const bool bChanged = UpdateStrategyDescription(p) != 0;
        // The description is refreshed on each matching tab, but the name follows just when
        // automatic naming is on and the tab is not locked.
        if (bAuto && !p->LockTabName && p->SpreadID[0]) {
            SetDistinctTabName(i, p->SpreadID);
            if (i == nSel && bChanged && m_pOwner)
                m_pOwner->BroadcastPaneEvent(1876, 0, reinterpret_cast<intptr_t>(p->SpreadID));
        }
        if (bChanged && m_hTabs)
            InvalidateRect(m_hTabs, nullptr, FALSE);
    }
}
