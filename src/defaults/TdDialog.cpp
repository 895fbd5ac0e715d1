// The trade defaults dialog object: opening, pages and tabs, page switching, OK, Apply, Cancel,
// "Select Setting" and "Reset Globals", the calls its owners drive it with, and the frame's
// temporary "Level II Setup..." opener.
#include "defaults/TdDialog.h"

#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "defaults/DefaultsOpeners.h"
#include "frame/ViewRegistry.h"
#include "../../resources/tddialog_ids.h"
#include "toolkit/EventLog.h"
#include "toolkit/ToolkitHost.h"

// The owner hears of a control's command first, so its enable rules run before the message is
// reflected to the control's wrapper. A zero lParam means a menu or accelerator command, which is
// not passed on to it. The result is set only when the reflection handled the message.
bool CTdPageDlg::OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM) {
    if (uMsg == WM_COMMAND && lParam) m_pOwner->OnPageCommand(this, LOWORD(wParam), HIWORD(wParam));
    bool bHandled = true;
    LRESULT r = TdReflectToChild(hWnd, uMsg, wParam, lParam, &bHandled);
    if (bHandled) {
        *pResult = r;
        return true;
    }
    return false;
}

namespace {

// The row order is the tab order, because AddFixedPages appends the pages as it walks the table.
const struct {
    int nKey;
    int nTemplate;
    const char* pszTitle;
} kFixedPages[] = {
    {kTdPageOrder, 7871, "Order Settings"},   {kTdPagePrice, 7872, "Price Settings"},
    {kTdPageShare, 7873, "Share Settings"},   {kTdPageCancel, 7874, "Cancel Settings"},
    {kTdPageDisplay, 7878, "Display"},        {kTdPageExchanges, 7876, "Exchange Defaults"},
};

// Type 8 gets none of the fixed pages, so such a dialog has market pages at most. Type 4 loses
// Share and Cancel; type 6 loses Cancel and is the only one with Display. An unknown key is never
// shown.
bool PageShownFor(int nKey, int nType) {
    switch (nKey) {
    case kTdPageOrder:
    case kTdPagePrice:
    case kTdPageExchanges: return nType != 8;
    case kTdPageShare: return nType != 4 && nType != 8;
    case kTdPageCancel: return nType != 4 && nType != 6 && nType != 8;
    case kTdPageDisplay: return nType == 6;
    default: return false;
    }
}

// The flat block and both arrays, whatever the version.
void CopyWhole(TradeDefaults* pTo, const TradeDefaults* pFrom) {
    // The counts are set before the copying so that the target arrays have their size first. A
    // source array that is null counts as empty, and the tests on the target skip the copy when
    // there is nothing to fill.
    memcpy(&pTo->Flat, &pFrom->Flat, sizeof pTo->Flat);
    TdSetMarketCount(pTo, pFrom->pMarkets ? pFrom->nMarkets : 0);
    TdSetExchangeCount(pTo, pFrom->pExchanges ? pFrom->nExchanges : 0);
    if (pTo->nMarkets > 0 && pTo->pMarkets)
        memcpy(pTo->pMarkets, pFrom->pMarkets, sizeof(tdMarketDefaultsRec) * static_cast<size_t>(pTo->nMarkets));
    if (pTo->nExchanges > 0 && pTo->pExchanges)
        memcpy(pTo->pExchanges, pFrom->pExchanges, sizeof(tdExchangeDefaultsRec) * static_cast<size_t>(pTo->nExchanges));
}

// The copy comes from malloc and belongs to the caller, who must release it with free. Null gives
// null, which the caption code uses for "keep the template's title".
char* CopyText(const char* psz) {
    if (!psz) return nullptr;
    size_t n = strlen(psz) + 1;
    char* p = static_cast<char*>(malloc(n));
    if (p) memcpy(p, psz, n);
    return p;
}

} // namespace

// ---- the dialog object ----

CTradeDefaultsDlg::CTradeDefaultsDlg(HWND hOwner) : CDialogWnd(kTdDlgTemplate, hOwner) {
    memset(&m_data.v, 0, sizeof m_data.v);
    m_data.wScope = 0;
    memset(m_data.aExchanges, 0, sizeof m_data.aExchanges);
    memset(m_data.aMarkets, 0, sizeof m_data.aMarkets);
    m_data.nExchanges = m_data.nMarkets = 0;
}

CTradeDefaultsDlg::~CTradeDefaultsDlg() {
    // FreeAll has usually run already on WM_DESTROY; it then finds empty lists and does nothing
    // more.
    FreeAll();
    free(m_pszCaption);
    m_pszCaption = nullptr;
}

HWND CTradeDefaultsDlg::PageWindow(int nPageKey) const {
    for (const TdPage& p : m_pages)
        if (p.nPageKey == nPageKey) return p.pDlg ? p.pDlg->Window() : nullptr;
    return nullptr;
}

TdPage* CTradeDefaultsDlg::FindPage(int nPageKey) {
    for (TdPage& p : m_pages)
        if (p.nPageKey == nPageKey) return &p;
    return nullptr;
}

TdPage* CTradeDefaultsDlg::PageOfWindow(HWND hPage) {
    if (!hPage) return nullptr;
    for (TdPage& p : m_pages)
        if (p.pDlg && p.pDlg->Window() == hPage) return &p;
    return nullptr;
}

int CTradeDefaultsDlg::CurrentPageKey() {
    // m_nCurrentPage holds both strips in one number: negative for no page, 0 to 999 for a tab of
    // the page strip, and 1000 plus the index for a market tab, so 1002 is market tab 2. The page
    // key itself is the tab's item data, and 0 is returned for no page.
    if (m_nCurrentPage < 0) return 0;
    CTabStrip& tabs = m_nCurrentPage >= 1000 ? static_cast<CTabStrip&>(m_marketTabs) : static_cast<CTabStrip&>(m_pageTabs);
    int i = m_nCurrentPage >= 1000 ? m_nCurrentPage - 1000 : m_nCurrentPage;
    return static_cast<int>(tabs.GetItemData(i));
}

HWND CTradeDefaultsDlg::SelectSettingList() const {
    if (!m_hWnd) return nullptr;
    // An embedded dialog has no such list of its own; the combo box sits on the window that holds
    // it.
    HWND hParent = m_bEmbedded ? GetParent(m_hWnd) : m_hWnd;
    return hParent ? GetDlgItem(hParent, IDC_TD_SELECT_SETTING) : nullptr;
}

// Each row carries its scope as item data, 0 for Global and 1 for Local, and the code goes by that
// value instead of the row's position. Types 6 and 8 offer Global only.
void CTradeDefaultsDlg::FillSelectSetting() {
    HWND h = SelectSettingList();
    if (!h) return;
    SendMessageA(h, CB_RESETCONTENT, 0, 0);
    int i = static_cast<int>(SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Global")));
    SendMessageA(h, CB_SETITEMDATA, static_cast<WPARAM>(i), 0);
    int nType = WindowType();
    if (nType != 6 && nType != 8) {
        i = static_cast<int>(SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Local")));
        SendMessageA(h, CB_SETITEMDATA, static_cast<WPARAM>(i), 1);
    }
    int n = static_cast<int>(SendMessageA(h, CB_GETCOUNT, 0, 0));
    // CB_SETCURSEL sends no CBN_SELCHANGE, so choosing the row here does not start
    // OnSelectSetting.
    for (int k = 0; k < n; ++k)
        if (SendMessageA(h, CB_GETITEMDATA, static_cast<WPARAM>(k), 0) == m_data.wScope) SendMessageA(h, CB_SETCURSEL, static_cast<WPARAM>(k), 0);
}

void CTradeDefaultsDlg::SetTooltip(HWND hCtrl, const char* pszKey) {
    if (!m_hToolTip || !hCtrl || !pszKey || !pszKey[0]) return;
    char sz[512] = "";
    ReadTooltipText(pszKey, sz, sizeof sz);
    if (!sz[0]) return;
    TOOLINFOA ti;
    memset(&ti, 0, sizeof ti);
    ti.cbSize = sizeof ti;
    // With TTF_IDISHWND the tool is the control's window itself, and TTF_SUBCLASS lets the tooltip
    // watch that window's mouse messages, so the dialog need not relay them.
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = GetParent(hCtrl);
    ti.uId = reinterpret_cast<UINT_PTR>(hCtrl);
    ti.lpszText = sz;
    SendMessageA(m_hToolTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
}

void CTradeDefaultsDlg::Bind(HWND hPage, int nPageKey, int nControlId, int nKind, void* pValue, int nLength,
                             bool bMayBeEmpty, CSubclassCtrl* pCustom) {
    // A length of 0 is stored as -1. The binding keeps bare pointers to the value and to the
    // custom control and owns neither, so both must outlive it; FreeAll drops the bindings before
    // it deletes the route lists.
    TdBinding b;
    memset(&b, 0, sizeof b);
    b.hPage = hPage;
    b.nControlId = nControlId;
    b.nPageKey = nPageKey;
    b.pValue = pValue;
    b.nLength = nLength ? nLength : -1;
    b.nKind = nKind;
    b.bMayBeEmpty = bMayBeEmpty;
    b.pCustom = pCustom;
    m_bindings.push_back(b);
}

void CTradeDefaultsDlg::AttachControl(TdControlEntry* e) {
    HWND hCtrl = GetDlgItem(e->hPage, e->nControlId);
    // A control the page lacks leaves pWrapper null, as the zeroed entry had it.
    if (!hCtrl) return;
    e->pWrapper = TdNewControlWrapper(e->nKind, hCtrl);
}

void CTradeDefaultsDlg::AddFixedPages() {
    int nType = WindowType();
    for (const auto& fp : kFixedPages) {
        if (!PageShownFor(fp.nKey, nType)) continue;
        TdPage p;
        memset(&p, 0, sizeof p);
        p.nPageKey = fp.nKey;
        p.nTemplateId = fp.nTemplate;
        snprintf(p.szTitle, sizeof p.szTitle, "%s", fp.pszTitle);
        p.nFlags = 1;
        p.pDlg = new CTdPageDlg(this, fp.nTemplate);
        HWND h = p.pDlg->Create(fp.nTemplate, m_hWnd, 0, 0);
        // A page whose window cannot be created is dropped before it gets a list entry or a tab,
        // so each page kept in m_pages has a window when the binding code asks for it.
        if (!h) {
            delete p.pDlg;
            continue;
        }
        ShowWindow(h, SW_HIDE);
        m_pages.push_back(p);
        // The page key stored with the tab is the link from strip to page: ShowPage and
        // CurrentPageKey both look it up, not the index.
        m_pageTabs.InsertItem(TCIF_TEXT | TCIF_PARAM, m_pageTabs.GetItemCount(), fp.pszTitle, -1, fp.nKey);
        TdSetupFixedPage(this, fp.nKey, h);
    }
}

void CTradeDefaultsDlg::BindFixedPages() {
    for (TdPage& p : m_pages) {
        // Market pages are left to BindMarketPages.
        if (p.nPageKey >= kTdPageMarket) continue;
        HWND hPage = p.pDlg->Window();
        ShowWindow(hPage, SW_HIDE);
        for (TdControlEntry& e : m_controls) {
            if (e.nPageKey != p.nPageKey) continue;
            e.hPage = hPage;
            // The route list exchanges its own cells, so its binding carries the list object and
            // no value pointer, and the entry gets no wrapper. Its rows are filled here because
            // the list starts empty.
            if (e.nKind == TDK_CUSTOM) {
                HWND hList = GetDlgItem(hPage, e.nControlId);
                p.pRouteList = TdNewRouteList(hList, &m_data, p.nPageKey);
                e.pWrapper = nullptr;
                Bind(hPage, p.nPageKey, e.nControlId, TDK_CUSTOM, nullptr, 0, false, p.pRouteList);
                FillExchangeList(p.pRouteList);
                continue;
            }
            AttachControl(&e);
            int cch = 0;
            e.pField = TdDlgFieldForControl(&m_data, e.nControlId, &cch);
            // A control without a field in the dialog data still gets its wrapper and tooltip, but
            // no binding, so it takes no part in the data exchange.
            if (e.pField) {
                Bind(hPage, p.nPageKey, e.nControlId, e.nKind, e.pField, cch);
                // This must directly follow Bind, since back() means the binding just pushed.
                for (int i = 0; i < kTdStaticControlCount; ++i)
                    if (kTdStaticControls[i].nControlId == e.nControlId) m_bindings.back().nMax = kTdStaticControls[i].nGroup;
            }
            SetTooltip(GetDlgItem(hPage, e.nControlId), e.szTooltipKey);
        }
    }
}

void CTradeDefaultsDlg::FillExchangeList(CSubclassCtrl* pList) {
    // Null stands for the list of the Exchange Defaults page, and nothing happens if the dialog
    // has no such page. Entries without a name get no row, so a row number is not an index into
    // aExchanges.
    if (!pList) {
        TdPage* p = FindPage(kTdPageExchanges);
        pList = p ? p->pRouteList : nullptr;
    }
    if (!pList) return;
    TdRouteListClear(pList);
    for (int i = 0; i < m_data.nExchanges; ++i)
        if (m_data.aExchanges[i].ExchangeName[0]) TdRouteListAddRow(pList, &m_data.aExchanges[i]);
}

void CTradeDefaultsDlg::CloseListEditors() {
    for (TdPage& p : m_pages)
        if (p.pRouteList) TdRouteListCloseEditors(p.pRouteList);
}

// Does nothing for a key without a page or a tab. Otherwise it hides the old page, moves the
// selection, places the new page and then refreshes its route list.
void CTradeDefaultsDlg::ShowPage(int nPageKey) {
    TdPage* pNew = FindPage(nPageKey);
    if (!pNew || !m_hWnd) return;
    bool bMarket = nPageKey >= kTdPageMarket;
    CTabStrip& tabs = bMarket ? static_cast<CTabStrip&>(m_marketTabs) : static_cast<CTabStrip&>(m_pageTabs);
    int nTab = -1;
    for (int i = 0, n = tabs.GetItemCount(); i < n; ++i)
        if (static_cast<int>(tabs.GetItemData(i)) == nPageKey) nTab = i;
    if (nTab < 0) return;
    // This must come before m_nCurrentPage changes. On a tab click the strip has already moved its
    // selection, but m_nCurrentPage still names the page being left.
    int nOld = CurrentPageKey();
    if (TdPage* pOld = nOld ? FindPage(nOld) : nullptr) {
        HWND hOld = pOld->pDlg->Window();
        HWND hFocus = GetFocus();
        // The focus is remembered per page, and only when it lies inside the page being left;
        // otherwise the earlier value stays.
        if (hFocus && IsChild(hOld, hFocus)) pOld->nFocusId = GetDlgCtrlID(hFocus);
        ShowWindow(hOld, SW_HIDE);
    }
    if (bMarket) {
        // Clearing the other strip leaves a selected tab in one strip only, although two strips
        // share the page area.
        m_pageTabs.SetCurSel(-1);
        CloseListEditors();
    } else {
        m_marketTabs.SetCurSel(-1);
    }
    tabs.SetCurSel(nTab);
    m_nCurrentPage = bMarket ? 1000 + nTab : nTab;
    HWND hPage = pNew->pDlg->Window();
    RECT rc;
    TdPageArea(this, &rc);
    SetWindowPos(hPage, HWND_TOP, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, SWP_SHOWWINDOW);
    HWND hFocus = pNew->nFocusId ? GetDlgItem(hPage, pNew->nFocusId) : nullptr;
    // The remembered control may have been hidden or disabled since, so the focus then goes to the
    // tab strip instead.
    if (hFocus && IsWindowVisible(hFocus) && IsWindowEnabled(hFocus)) SetFocus(hFocus);
    else if (tabs.Window()) SetFocus(tabs.Window());
    // Both kinds of list show the same working exchange entries, so a page coming to the front has
    // its cells written again from them.
    if (nPageKey == kTdPageExchanges) {
        FieldBinding rec;
        DoDataExchange(&rec, 0, IDC_TD_EXCHANGE_LIST, kTdPageExchanges);
    } else if (bMarket) {
        FieldBinding rec;
        DoDataExchange(&rec, 0, IDC_TD_MARKET_LIST, nPageKey);
    }
}

void TdDlgShowPage(CTradeDefaultsDlg* pDlg, int nPageKey) {
    if (pDlg) pDlg->ShowPage(nPageKey);
}

void CTradeDefaultsDlg::OnPageCommand(CTdPageDlg* pPage, int nId, int nCode) {
    // While the dialog fills its controls, their notifications must not trigger the rules; opening
    // code runs the rules itself by calling RunEnableRules directly.
    if (m_bFilling || nCode != BN_CLICKED) return;
    TdPage* p = PageOfWindow(pPage->Window());
    if (p) RunEnableRules(p->nPageKey, nId);
}

namespace {

// Runs the rules as if these three controls had been clicked, which brings the controls that
// depend on them in line with freshly loaded values.
void RunOpeningRules(CTradeDefaultsDlg* d) {
    d->RunEnableRules(kTdPagePrice, IDC_TD_LMT_RANGE_WARN);
    d->RunEnableRules(kTdPagePrice, IDC_TD_FOLLOW_MM);
    d->RunEnableRules(kTdPageCancel, IDC_TD_CXL_LAST_THIS);
}

} // namespace

bool CTradeDefaultsDlg::OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM) {
    switch (uMsg) {
    case WM_INITDIALOG: {
        // Set before anything else, because the calls below find their controls through m_hWnd.
        m_hWnd = hWnd;
        if (m_pszCaption) SetWindowTextA(hWnd, m_pszCaption);
        FillSelectSetting();
        if (HWND hLabel = GetDlgItem(hWnd, IDC_TD_MARKETS_LABEL))
            SendMessageA(hLabel, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FONT)), TRUE);
        // Created before the pages are bound: SetTooltip returns at once while there is no tooltip
        // window.
        m_hToolTip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                     CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hWnd, nullptr, nullptr, nullptr);
        if (m_hToolTip) {
            // TTDT_AUTOMATIC resets all the delay times to their defaults, so it has to come
            // before the two times set below or it would undo them.
            SendMessageA(m_hToolTip, TTM_SETDELAYTIME, TTDT_AUTOMATIC, -1);
            SendMessageA(m_hToolTip, TTM_SETDELAYTIME, TTDT_RESHOW, 250);
            SendMessageA(m_hToolTip, TTM_SETDELAYTIME, TTDT_AUTOPOP, 18000);
            // Setting a maximum width is what makes a tooltip break lines, including at the
            // newlines ReadTooltipText puts in.
            SendMessageA(m_hToolTip, TTM_SETMAXTIPWIDTH, 0, 256);
            SendMessageA(m_hToolTip, TTM_ACTIVATE, TRUE, 0);
        }
        if (HWND h = GetDlgItem(hWnd, IDC_TD_PAGE_TABS)) m_pageTabs.Attach(h);
        if (HWND h = GetDlgItem(hWnd, IDC_TD_MARKET_TABS)) m_marketTabs.Attach(h);
        // The entries are built anew from the static table at each opening, with no page window,
        // field or wrapper yet; the binding step supplies those for the pages that exist.
        m_controls.clear();
        for (int i = 0; i < kTdStaticControlCount; ++i) {
            TdControlEntry e;
            memset(&e, 0, sizeof e);
            e.nPageKey = kTdStaticControls[i].nPageKey;
            e.nControlId = kTdStaticControls[i].nControlId;
            e.nKind = kTdStaticControls[i].nKind;
            snprintf(e.szTooltipKey, sizeof e.szTooltipKey, "%s", kTdStaticControls[i].pszTooltipKey);
            m_controls.push_back(e);
        }
        m_bFilling = true;
        AddFixedPages();
        AddMarketPages();
        m_pageTabs.SetColors(6, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 15);
        m_marketTabs.SetColors(6, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 8);
        m_pageTabs.SetCurSel(0);
        m_marketTabs.SetCurSel(-1);
        BindFixedPages();
        BindMarketPages();
        // The first filling reports nothing: the second one, after the pages are set up, does.
        FieldBinding rec;
        memset(&rec, 0, sizeof rec);
        m_bQuiet = true;
        DoDataExchange(&rec, 0, -1, 0);
        m_bQuiet = false;
        RunOpeningRules(this);
        for (const TdPage& p : m_pages)
            if (p.nPageKey >= kTdPageMarket) RunEnableRules(p.nPageKey, IDC_TD_USE_MIN_INC);
        m_bFilling = false;
        // A window of type 8 has no Order page, so the first page in the list opens instead.
        if (FindPage(kTdPageOrder)) ShowPage(kTdPageOrder);
        else if (!m_pages.empty()) ShowPage(m_pages.front().nPageKey);
        DoDataExchange(&rec, 0, -1, 0);
        *pResult = TRUE;
        return true;
    }
    case WM_NOTIFY: {
        const NMHDR* nm = reinterpret_cast<const NMHDR*>(lParam);
        // The notification arrives after the strip has changed its selection, so GetCurSel already
        // gives the new tab.
        if (nm->code == TCN_SELCHANGE && (nm->idFrom == IDC_TD_PAGE_TABS || nm->idFrom == IDC_TD_MARKET_TABS)) {
            CTabStrip& tabs = nm->idFrom == IDC_TD_PAGE_TABS ? static_cast<CTabStrip&>(m_pageTabs)
                                                             : static_cast<CTabStrip&>(m_marketTabs);
            int i = tabs.GetCurSel();
            if (i >= 0) ShowPage(static_cast<int>(tabs.GetItemData(i)));
            *pResult = 0;
            return true;
        }
        return false;
    }
    case WM_COMMAND: {
        int nId = LOWORD(wParam), nCode = HIWORD(wParam);
        switch (nId) {
        case IDC_TD_OK: OnOK(); *pResult = 0; return true;
        case IDC_TD_APPLY: OnApply(); *pResult = 0; return true;
        case IDCANCEL: OnCancel(); *pResult = 0; return true;
        case IDOK: *pResult = 0; return true;   // the Enter key's default does nothing
        case IDC_TD_PAGE_CANCEL: *pResult = 0; return true;
        case IDC_TD_RESET_GLOBALS:
            if (nCode == BN_CLICKED) OnResetGlobals();
            *pResult = 0;
            return true;
        case IDC_TD_SELECT_SETTING:
            if (nCode == CBN_SELCHANGE) OnSelectSetting();
            *pResult = 0;
            return true;
        default: return false;
        }
    }
    case WM_DESTROY:
        // A parent gets WM_DESTROY before its children are destroyed, so the page windows still
        // exist here and FreeAll can take them down in its own order. Returning false leaves the
        // message to the default handling.
        FreeAll();
        return false;
    default: return false;
    }
}

// Shared by OK (bLog true) and Apply (bLog false). It stores the working data in record 0, the
// record the owner receives, and then hands that on to the open windows.
void CTradeDefaultsDlg::StoreAndPublish(bool bLog) {
    TradeDefaults* r0 = &m_data.aRec[0];
    TdDlgStore(&m_data, r0);
    // Only a record of Global scope is saved as the stored defaults, and never one of window type
    // 6.
    if (r0->Flat.wScope == 0 && r0->Flat.bWindowType != 6) SaveLevel2Defaults(r0, nullptr);
    // Apply converts here; after OK the conversion is done by TdDlgResult, once the dialog has
    // closed.
    if (!bLog) TdToFlatFields(r0);
    ApplyProfileToOpenWindows(m_hOpener, r0);
    HWND ah[kRegistryCapacity];
    int n = GetViewsOfType(ah, 220, kRegistryCapacity);
    // Passes on bit 6 of the order options as 0 or 1: 0x40 gives 1, 0x3F gives 0.
    for (int i = 0; i < n; ++i) SendMessageA(ah[i], WM_USER + 3, (r0->Flat.bOrderOptions >> 6) & 1, 0);
    if (!bLog) return;
    for (int i = 0; i < r0->nMarkets && r0->pMarkets; ++i) {
        const tdMarketDefaultsRec& m = r0->pMarkets[i];
        char szName[17];
        snprintf(szName, sizeof szName, "%.16s", m.MarketName);
        LogEvent("Trade Defaults market: %s %ld %ld %d %lg %lg", szName, static_cast<long>(m.SizeDefNum),
                 static_cast<long>(m.SizeMaxNum), static_cast<int>(m.SizeIncNum), static_cast<double>(m.PriceFracNum),
                 static_cast<double>(m.PriceDecNum));
    }
    for (int i = 0; i < r0->nExchanges && r0->pExchanges; ++i) {
        const tdExchangeDefaultsRec& e = r0->pExchanges[i];
        char szName[17], szRoute[21], szType[17];
        snprintf(szName, sizeof szName, "%.16s", e.ExchangeName);
        snprintf(szRoute, sizeof szRoute, "%.20s", e.Route);
        snprintf(szType, sizeof szType, "%.16s", e.Type);
        LogEvent("Trade Defaults exchange: %s %d %s %s VT:%d", szName, e.EnableRoute, szRoute, szType, e.VolTypeCode);
    }
}

void CTradeDefaultsDlg::OnOK() {
    // Brings the lists that are not showing up to date first; the exchange below reads every list,
    // and stale cells would overwrite the edits made on the visible page.
    TdDlgSyncExchangeLists(this);
    FieldBinding rec;
    if (!DoDataExchange(&rec, 1, -1, 0)) return;
    StoreAndPublish(true);
    // An embedded dialog is not modal, so closing it is left to the window that holds it.
    if (!m_bEmbedded && m_hWnd) EndDialog(m_hWnd, 1);
}

void CTradeDefaultsDlg::OnApply() {
    m_bApplied = true;
    TdDlgSyncExchangeLists(this);
    FieldBinding rec;
    // A refused entry stops Apply as it stops OK: nothing is stored, written or handed on.
    if (!DoDataExchange(&rec, 1, -1, 0)) return;
    StoreAndPublish(false);
}

void CTradeDefaultsDlg::OnCancel() {
    // The code is 3 when Apply was pressed before and 2 when it was not; RunTradeDefaultsDialog
    // returns either to its caller.
    if (!m_bEmbedded && m_hWnd) EndDialog(m_hWnd, m_bApplied ? 3 : 2);
}

void CTradeDefaultsDlg::OnSelectSetting() {
    HWND h = SelectSettingList();
    if (!h) return;
    int i = static_cast<int>(SendMessageA(h, CB_GETCURSEL, 0, 0));
    if (i < 0) return;
    int nChosen = static_cast<int>(SendMessageA(h, CB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    // Without this test, choosing Global while already in Global would store the global values in
    // record 1, the local one, and load record 2 over them.
    if (nChosen == m_data.wScope) return;
    CloseListEditors();
    TdDlgSyncExchangeLists(this);
    FieldBinding rec;
    DoDataExchange(&rec, 1, -1, 0);
    // Record 1 keeps the Local settings and record 2 the Global ones. The working data goes into
    // the record being left before the other is loaded, so edits survive switching back and forth.
    if (nChosen == 1) {
        TdDlgStore(&m_data, &m_data.aRec[2]);
        TdDlgLoad(&m_data, &m_data.aRec[1]);
        m_data.wScope = 1;
    } else {
        TdDlgStore(&m_data, &m_data.aRec[1]);
        TdDlgLoad(&m_data, &m_data.aRec[2]);
        m_data.wScope = 0;
    }
    // The loaded record brings its own markets, so the market pages are made anew and the enable
    // rules run again on the new values.
    RebuildMarketPages();
    RunOpeningRules(this);
}

void CTradeDefaultsDlg::OnResetGlobals() {
    CloseListEditors();
    HWND h = SelectSettingList();
    // Local edits are put away in record 1 so that a later switch to Local finds them. In Global
    // scope nothing is kept, since the load below replaces those values.
    if (m_data.wScope == 1) {
        TdDlgSyncExchangeLists(this);
        FieldBinding rec;
        DoDataExchange(&rec, 1, -1, 0);
        TdDlgStore(&m_data, &m_data.aRec[1]);
    }
    if (h) {
        int n = static_cast<int>(SendMessageA(h, CB_GETCOUNT, 0, 0));
        for (int k = 0; k < n; ++k)
            if (SendMessageA(h, CB_GETITEMDATA, static_cast<WPARAM>(k), 0) == 0) SendMessageA(h, CB_SETCURSEL, static_cast<WPARAM>(k), 0);
    }
    TradeDefaults* r0 = &m_data.aRec[0];
    // The type belongs to the window, not to the stored defaults, so it is carried across the
    // load.
    uint8_t bType = r0->Flat.bWindowType;
    LoadLevel2Defaults(r0, nullptr);
    r0->Flat.bWindowType = bType;
    TdDlgLoad(&m_data, r0);
    m_data.wScope = 0;
    RebuildMarketPages();
    RunOpeningRules(this);
}

// Can run more than once: from WM_DESTROY, TradeDefaultsDlgFree and the destructor. Pointers are
// cleared and lists emptied, so a second run finds nothing to release.
void CTradeDefaultsDlg::FreeAll() {
    for (TdControlEntry& e : m_controls) {
        TdDeleteControlWrapper(e.nKind, e.pWrapper);
        e.pWrapper = nullptr;
    }
    m_controls.clear();
    m_bindings.clear();
    for (TdPage& p : m_pages) {
        // The route list goes before its page's window, because its destructor hands the list view
        // its own window procedure back and needs the window for that.
        TdDeleteRouteList(p.pRouteList);
        p.pRouteList = nullptr;
        if (p.pDlg) {
            // The window is destroyed while its object still exists, since messages sent during
            // the destruction go to that object.
            if (p.pDlg->Window() && IsWindow(p.pDlg->Window())) DestroyWindow(p.pDlg->Window());
            delete p.pDlg;
            p.pDlg = nullptr;
        }
    }
    m_pages.clear();
    if (m_hToolTip && IsWindow(m_hToolTip)) DestroyWindow(m_hToolTip);
    m_hToolTip = nullptr;
    m_nCurrentPage = -1;
}

// ---- the calls of the owners ----

void TdDlgSetup(TdDlgData* d, const TradeDefaults* r) {
    // Records 1 and 2 start as record 0 does: the window's record over the definition file's
    // tables (read once; copying the result is the same as reading it again).
    TradeDefaultsCopyOverDef(&d->aRec[0], r);
    TdDlgLoad(d, &d->aRec[0]);
    CopyWhole(&d->aRec[1], &d->aRec[0]);
    // A window with Local settings (wScope 1) takes record 2 from the stored defaults, so that
    // switching to Global shows the real global values. In the other cases, or when that load
    // fails, record 2 is a copy of record 0.
    bool bGlobalFromFile = r->Flat.wScope == 1 && r->Flat.bWindowType != 6;
    if (!bGlobalFromFile || !LoadLevel2Defaults(&d->aRec[2], nullptr)) CopyWhole(&d->aRec[2], &d->aRec[0]);
}

void TradeDefaultsDlgInit(CTradeDefaultsDlg* p, const TradeDefaults* r, int nInstallationType, HWND hOpener,
                          const char* pszCaption, bool bEmbedded) {
    // Must run before the window is created, because WM_INITDIALOG builds the pages from what is
    // set here.
    if (!p || !r) return;
    p->m_bEmbedded = bEmbedded;
    p->m_hOpener = hOpener;
    p->m_nInstallationType = nInstallationType;
    TdDlgSetup(&p->m_data, r);
    // Releasing the earlier caption first lets the same object be set up again.
    free(p->m_pszCaption);
    p->m_pszCaption = CopyText(pszCaption);
    // The template is read once per object. If the definition file is missing, it stays as
    // TradeDefaultsInit left it.
    if (!p->m_bTemplateRead) {
        TradeDefaultsInit(&p->m_template);
        ReadTradeDefaultsDef(&p->m_template);
        p->m_bTemplateRead = true;
    }
}

void TradeDefaultsDlgFree(CTradeDefaultsDlg* p) {
    if (!p) return;
    p->FreeAll();
}

void TdDlgSetMarketFilter(CTradeDefaultsDlg* p, const char* pszFilter) {
    if (p) snprintf(p->m_szMarketFilter, sizeof p->m_szMarketFilter, "%s", pszFilter ? pszFilter : "*");
}

void TdDlgSetProfileName(CTradeDefaultsDlg* p, const char* pszName) {
    if (p) TdSetProfileName(&p->m_data.aRec[0], pszName ? pszName : "");
}

void TdDlgSetGlobal(CTradeDefaultsDlg* p, bool bGlobal) {
    if (!p) return;
    // Sets the scope in both record 0 and the working data. It does not move the row in "Select
    // Setting", which FillSelectSetting picks from m_data.wScope.
    int16_t w = bGlobal ? 0 : 1;
    p->m_data.aRec[0].Flat.wScope = w;
    p->m_data.wScope = w;
}

// Works from the dialog data and not from the controls, so it can be called after the window has
// closed. The record returned is part of the dialog object and must be copied before that object
// goes away.
TradeDefaults* TdDlgResult(CTradeDefaultsDlg* p) {
    if (!p) return nullptr;
    TdDlgStore(&p->m_data, &p->m_data.aRec[0]);
    TdToFlatFields(&p->m_data.aRec[0]);
    return &p->m_data.aRec[0];
}

// The visible kind of list is read into the shared entries first, and the other kind is then
// written from them. The reverse order would put old cells over the user's edits. Page filter 0
// covers all the lists of a kind.
void TdDlgSyncExchangeLists(CTradeDefaultsDlg* p) {
    if (!p || !p->Window()) return;
    FieldBinding rec;
    if (p->CurrentPageKey() >= kTdPageMarket) {
        p->DoDataExchange(&rec, 1, IDC_TD_MARKET_LIST, 0);
        p->DoDataExchange(&rec, 0, IDC_TD_EXCHANGE_LIST, 0);
    } else {
        p->DoDataExchange(&rec, 1, IDC_TD_EXCHANGE_LIST, 0);
        p->DoDataExchange(&rec, 0, IDC_TD_MARKET_LIST, 0);
    }
}

void TdPageArea(CTradeDefaultsDlg* p, RECT* prc) {
    HWND hDlg = p->Window();
    RECT rcClient;
    GetClientRect(hDlg, &rcClient);
    *prc = rcClient;
    int nTop = 0;
    // The width comes from the page strip alone, the top from whichever strip reaches lower. With
    // strips ending at 30 and 52 and the OK button starting at 400, the page runs from 54 to 396.
    for (int id : {IDC_TD_PAGE_TABS, IDC_TD_MARKET_TABS}) {
        HWND h = GetDlgItem(hDlg, id);
        if (!h) continue;
        RECT r;
        GetWindowRect(h, &r);
        MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&r), 2);
        if (r.bottom > nTop) nTop = r.bottom;
        if (id == IDC_TD_PAGE_TABS) {
            prc->left = r.left;
            prc->right = r.right;
        }
    }
    prc->top = nTop + 2;
    HWND hOk = GetDlgItem(hDlg, IDC_TD_OK);
    if (hOk) {
        RECT r;
        GetWindowRect(hOk, &r);
        MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&r), 2);
        prc->bottom = r.top - 4;
    } else {
        prc->bottom = rcClient.bottom - 2;
    }
}

// ---- the frame's "Level II Setup..." ----

INT_PTR RunTradeDefaultsDialog(HWND hOpener, TradeDefaults* pRecord, int nInstallationType) {
    CTradeDefaultsDlg dlg(hOpener);
    TradeDefaultsDlgInit(&dlg, pRecord, nInstallationType, hOpener, nullptr, false);
    INT_PTR n = dlg.DoModal(hOpener, 0, 0);
    // The result is copied out before TradeDefaultsDlgFree and the end of dlg. With any other code
    // the caller's record is left as it was.
    if (n == 1) TradeDefaultsAssign(pRecord, TdDlgResult(&dlg));
    TradeDefaultsDlgFree(&dlg);
    return n;
}

void OpenLevel2Setup(HWND hFrame) {
    // Type 0 gives the Order, Price, Share, Cancel and Exchange Defaults pages and both settings;
    // scope 0 starts the dialog in Global, from where OK and Apply save the stored defaults.
    Level2TradeDefaults.Flat.bWindowType = 0;
    Level2TradeDefaults.Flat.wScope = 0;
    RunTradeDefaultsDialog(hFrame, &Level2TradeDefaults, g_Host.nInstallType);
}
