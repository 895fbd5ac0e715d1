#include "quotes/FundQuoteView.h"

#include "quotes/FundQuoteWindow.h"

#include <commctrl.h>
#include <stdint.h>
#include <string.h>

#include <algorithm>

#include "feed/Sis.h"
#include "quotes/CountedText.h"
#include "toolkit/DrawMessages.h"
#include "toolkit/FontSelect.h"
#include "toolkit/GdiCache.h"
#include "toolkit/ToolkitHost.h"

namespace {

void DrawStatusText(HWND hTab, const char* pszText)
{
    HDC hdc = GetDC(hTab);
    if (!hdc) return;
    COLORREF clr = SetBkColor(hdc, GetSysColor(COLOR_BTNFACE));
    TextOutA(hdc, 10, 20, pszText, (int)strlen(pszText));
    SetBkColor(hdc, clr);
    ReleaseDC(hTab, hdc);
}

} // namespace

// ---- pages ----

CFundQuotePage::CFundQuotePage(int nSection, int nBase, int bFollow) : CSisFieldGrid(nSection, nBase, bFollow)
{
    SetPageType(FQ_PAGE_SECTION);
}

CFundQuoteTab::CFundQuoteTab(int nBase, int bFollow) : CFundQuotePage(-1, nBase, bFollow)
{
    SetPageType(FQ_PAGE_ALL);
    SetName("Tab Zero");
    int nSection = -1, nField = 0;
    for (int i = 0; i < 20 && i < SisEntryCount(); i++) {
        const SisEntry* e = SisFieldAt(i);
        if (!e) break;
        if (e->nKind == SIS_KIND_HEADER) {
            nSection++;
            nField = 0;
            continue;
        }
        auto* c = new CSisFieldCell(nSection < 0 ? 0 : nSection, nField++);
        c->SetDisplayFormat(0);
        c->SetExtraValue(0);
        ApplyCellColours(c);
        m_cells.push_back(c);
    }
}

const SisEntry* CFundQuoteTab::SectionFieldAt(int nPosition) { return SisFieldAt(nPosition); }
int CFundQuoteTab::SectionFieldCount() { return SisEntryCount(); }

int CFundQuoteTab::Paint(HWND hWnd, const char* pszSymbol)
{
    std::string symbol = pszSymbol ? pszSymbol : "";
    return CFundQuotePage::Paint(hWnd, symbol.c_str());
}

// ---- the view ----

CFundQuoteView::CFundQuoteView(HWND hWnd, HWND hTab, const tdViewParamsRec* pColours) : m_hWnd(hWnd), m_hTab(hTab)
{
    memset(&m_font, 0, sizeof m_font);
    memset(&m_colours, 0, sizeof m_colours);
    if (pColours) m_colours = *pColours;
}

CFundQuoteView::~CFundQuoteView()
{
    DeletePageList(&m_loaded);
    DeleteAllPages();
    if (m_hFont) ReleaseGdiObject(m_hFont);
}

CSisFieldGrid* CFundQuoteView::NewPage(int nKind, int nSection)
{
    if (nKind == FQ_PAGE_ALL) return new CFundQuoteTab(m_nBase, m_bFollow);
    if (nKind == FQ_PAGE_SECTION) return new CFundQuotePage(nSection, m_nBase, m_bFollow);
    return new CSisFieldGrid(nSection, m_nBase, m_bFollow);
}

int CFundQuoteView::AddTab(CSisFieldGrid* pPage, int* pnIndex)
{
    if (!pPage) return FQV_NO_PAGE;
    m_shown.push_back(pPage);
    char szText[129];
    lstrcpynA(szText, pPage->Name().c_str(), sizeof szText);
    TCITEMA ti;
    memset(&ti, 0, sizeof ti);
    ti.mask = TCIF_TEXT | TCIF_PARAM;
    ti.pszText = szText;
    ti.lParam = (LPARAM)pPage;
    int n = (int)SendMessageA(m_hTab, TCM_INSERTITEMA, TabCtrl_GetItemCount(m_hTab), (LPARAM)&ti);
    if (pnIndex) *pnIndex = n;
    return FQV_OK;
}

void CFundQuoteView::ClearTabs()
{
    m_shown.clear();
    TabCtrl_DeleteAllItems(m_hTab);
}

void CFundQuoteView::DeleteAllPages()
{
    DeletePageList(&m_pages);
    m_shown.clear();
    if (IsWindow(m_hTab)) TabCtrl_DeleteAllItems(m_hTab);
}

void CFundQuoteView::DeletePageList(std::vector<CSisFieldGrid*>* pList)
{
    for (CSisFieldGrid* p : *pList) {
        m_shown.erase(std::remove(m_shown.begin(), m_shown.end(), p), m_shown.end());
        delete p;
    }
    pList->clear();
}

void CFundQuoteView::StopFollowingNewItems()
{
    for (CSisFieldGrid* p : m_pages) p->ClearShowHidden();
    m_bFollow = 0;
}

void CFundQuoteView::FollowNewItems()
{
    for (CSisFieldGrid* p : m_pages) p->SetShowHidden();
    m_bFollow = 1;
}

void CFundQuoteView::SetFontRecord(const LOGFONTA* pFont)
{
    if (!pFont) return;
    m_font = *pFont;
    HFONT hOld = m_hFont;
    m_hFont = GetCachedFont(&m_font);
    if (hOld) ReleaseGdiObject(hOld);
}

void CFundQuoteView::ApplyFontToPages()
{
    for (CSisFieldGrid* p : m_pages) p->SetFont(m_hFont);
}

int CFundQuoteView::SetupDisplayItems(const char* pszCaption)
{
    CSisFieldGrid* p = GetCurrentPage();
    if (!p) return 0;
    // The dialog's caption is the owner's text.
    SetWindowTextA(m_hTab, pszCaption ? pszCaption : "");
    int n = p->EditFields(m_hTab);
    InvalidateRect(m_hTab, nullptr, TRUE);
    return n;
}

int CFundQuoteView::SelectFont()
{
    LOGFONTA lf = m_font;
    CFontSelectDlg dlg(m_hTab, "Fundamental Quote Font Selection", &lf);
    if (dlg.DoModal() != 1) {
        // The chooser showed its changes as they were made: the font before it comes back.
        LOGFONTA saved = m_font;
        SetFontRecord(&saved);
        ApplyFontToPages();
        return 0;
    }
    SetFontRecord(dlg.GetLogFont());
    ApplyFontToPages();
    return 1;
}

bool CFundQuoteView::IsPageListed(CSisFieldGrid* p, const DataFieldList& list)
{
    for (const DataFieldItem& it : list)
        if (p->Name().compare(0, 31, it.szCaption) == 0) return true;
    return false;
}

void CFundQuoteView::BuildTabSetupLists()
{
    m_visibleTabs.clear();
    m_availableTabs.clear();
    auto make = [](CSisFieldGrid* p) {
        DataFieldItem it;
        memset(&it, 0, sizeof it);
        it.bInVisibleList = 1;
        lstrcpynA(it.szCaption, p->Name().c_str(), sizeof it.szCaption);
        lstrcpynA(it.szMatchText, it.szCaption, sizeof it.szMatchText);
        it.pField = p;
        return it;
    };
    for (CSisFieldGrid* p : m_shown) m_visibleTabs.push_back(make(p));
    for (CSisFieldGrid* p : m_pages) {
        if (IsPageListed(p, m_visibleTabs)) continue;
        if (p->GetFlagB() && !m_bFollow) continue;
        m_availableTabs.push_back(make(p));
    }
}

void CFundQuoteView::ApplyTabSetup()
{
    ClearTabs();
    for (const DataFieldItem& it : m_visibleTabs)
        for (CSisFieldGrid* p : m_pages)
            if (p->Name().compare(0, 31, it.szCaption) == 0) AddTab(p);
}

int CFundQuoteView::SetupTabItems(const char* pszCaption)
{
    BuildTabSetupLists();
    DWORD dwWord = 17;
    int n = ShowDataFieldSetup(m_hTab, &m_visibleTabs, &m_availableTabs, pszCaption ? pszCaption : "", &dwWord, 0);
    if (n == 1) ApplyTabSetup();
    InvalidateRect(m_hTab, nullptr, TRUE);
    return n;
}

int CFundQuoteView::DrawTab(const DRAWITEMSTRUCT* pItem)
{
    if (!pItem) return FQV_RANGE;
    CSisFieldGrid* p = GetShownPage((int)pItem->itemID);
    if (!p) return FQV_RANGE;
    return p->DrawCaption(pItem);
}

CSisFieldGrid* CFundQuoteView::FindPageByName(const char* pszName)
{
    for (CSisFieldGrid* p : m_pages)
        if (p->Name() == pszName) return p;
    return nullptr;
}

CSisFieldGrid* CFundQuoteView::FindPageById(int nSection)
{
    for (CSisFieldGrid* p : m_pages)
        if (p->Section() == nSection) return p;
    return nullptr;
}

std::string CFundQuoteView::GetToolTipText(POINT pt)
{
    CSisFieldGrid* p = GetCurrentPage();
    if (!p) return std::string();
    MapWindowPoints(m_hWnd, m_hTab, &pt, 1);
    return p->HitTestText(m_hTab, pt);
}

void CFundQuoteView::BuildDefaultPages(const char* pszSymbol)
{
    m_symbol = pszSymbol ? pszSymbol : "";
    LOGFONTA lf;
    memset(&lf, 0, sizeof lf);
    lf.lfHeight = m_colours.nFontHeight;
    lstrcpynA(lf.lfFaceName, m_colours.szFace, sizeof lf.lfFaceName);
    lf.lfWeight = m_colours.nBold ? 700 : 400;
    lf.lfItalic = m_colours.nItalic ? 1 : 0;
    SetFontRecord(&lf);
    if (SisSectionName(0)[0]) {
        CSisFieldGrid* p = NewPage(FQ_PAGE_ALL, -1);
        p->SetName("All Data");
        p->SetFont(m_hFont);
        m_pages.push_back(p);
        AddTab(p);
    }
    for (int i = 0; SisSectionName(i)[0]; i++) {
        CSisFieldGrid* p = NewPage(FQ_PAGE_SECTION, i);
        p->SetFont(m_hFont);
        m_pages.push_back(p);
        AddTab(p);
    }
    int nTab = m_nRemembered < 0 ? 1 : m_nRemembered;
    SelectTab(nTab);
    m_nRequest = nTab;
    m_nRemembered = -1;
    SetColourBlock(&m_colours);
}

void CFundQuoteView::RebuildAndInvalidate()
{
    RebuildPages();
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

int CFundQuoteView::ShowSisStatus(HDC hdc)
{
    (void)hdc;
    if (!SisEnabled()) {
        DrawStatusText(m_hTab, "Not entitled to Fundamental Quote Feed.");
        return FQV_OK;
    }
    int nTab = -1;
    if (GetCurrentTab(&nTab) != FQV_OK) {
        if (TabCtrl_GetItemCount(m_hTab) == 0) {
            const char* t = "Unhandled response from SIS Interface.";
            switch (SisState()) {
            case SIS_STATE_LOADED:
                t = "Data being formatted, please wait.";
                RebuildPages();
                InvalidateRect(m_hWnd, nullptr, TRUE);
                break;
            case SIS_STATE_INCOMPLETE: t = "No SIS Master List available."; break;
            case SIS_STATE_EMPTY: t = "Data on request from server."; break;
            case SIS_STATE_DISABLED: t = "Not entitled to Fundamental Quote Feed."; break;
            default: break;
            }
            DrawStatusText(m_hTab, t);
            return FQV_NO_TAB;
        }
        SelectTab(0);
        nTab = 0;
        m_nRequest = -1;
    }
    if (SisEntryCount() == 0) {
        DrawStatusText(m_hTab, "No SIS available.");
        return FQV_NO_DATA;
    }
    m_bPainting = true;
    if (nTab >= (int)m_shown.size()) {
        m_bPainting = false;
        return FQV_RANGE;
    }
    CSisFieldGrid* p = m_shown[nTab];
    if (!p) {
        m_bPainting = false;
        return FQV_NO_PAGE;
    }
    int nResult = p->Paint(m_hTab, m_symbol.c_str()) == 0 ? FQV_OK : FQV_PAINT_FAILED;
    if (m_hToolTip) SendMessageA(m_hToolTip, TTM_UPDATE, 0, 0);
    const std::string& caption = p->CompanyName();
    if (!caption.empty() && caption != m_caption) {
        m_caption = caption;
        SendMessageA(m_hWnd, UM_FQ_CAPTION, 0, (LPARAM)m_caption.c_str());
    }
    m_bPainting = false;
    return nResult;
}

void CFundQuoteView::RebuildPages()
{
    if (!SisListFlag()) {
        // Until the list is complete a view without pages shows the default ones; pages read
        // from a file wait for the list.
        if (m_pages.empty() && m_loaded.empty()) BuildDefaultPages(m_symbol.c_str());
        m_bUpdating = false;
        return;
    }
    m_bUpdating = true;
    if (!m_loaded.empty()) RestoreShownFromLoadedOrder();
    if (m_pages.empty()) {
        // Nothing to keep (a first list after an empty start): the default pages.
        m_nRemembered = -1;
        BuildDefaultPages(m_symbol.c_str());
        m_bUpdating = false;
        return;
    }
    std::vector<CSisFieldGrid*> kept;
    for (CSisFieldGrid* p : m_pages) {
        if (p->PageType() == FQ_PAGE_ALL) {
            kept.push_back(p);
            continue;
        }
        int s = FindSisSectionByName(p->Name().c_str());
        if (s >= 0) {
            p->SetSection(s);
            kept.push_back(p);
        } else {
            m_shown.erase(std::remove(m_shown.begin(), m_shown.end(), p), m_shown.end());
            delete p;
        }
    }
    // A section is new to the view when the list marks it so or when no page is named after
    // it (the list marks fields, not the headers of sections that are new or renamed).
    for (int i = 0; i < SisSectionCount(); i++) {
        const SisEntry* h = SisSectionAt(i);
        if (!h) continue;
        bool bNamed = false;
        for (CSisFieldGrid* p : kept)
            if (p->Name() == SisSectionName(i)) bNamed = true;
        if (bNamed) continue;
        CSisFieldGrid* p = NewPage(FQ_PAGE_SECTION, i);
        p->SetFlagB();  // a page of a new section
        kept.push_back(p);
    }
    if (!m_font.lfFaceName[0]) {
        LOGFONTA lf;
        memset(&lf, 0, sizeof lf);
        lf.lfHeight = 14;
        lf.lfWeight = 400;
        lstrcpynA(lf.lfFaceName, "Tahoma", sizeof lf.lfFaceName);
        SetFontRecord(&lf);
    }
    m_pages = kept;
    ApplyFontToPages();
    RestoreShownFromNames();
    std::vector<CSisFieldGrid*> order;
    auto listed = [&](CSisFieldGrid* p) { return std::find(order.begin(), order.end(), p) != order.end(); };
    for (CSisFieldGrid* s : m_shown)
        for (CSisFieldGrid* p : kept)
            if (p->Name() == s->Name() && !listed(p)) {
                order.push_back(p);
                break;
            }
    if (m_bFollow)
        for (CSisFieldGrid* p : kept)
            if (p->GetFlagB() && !listed(p)) order.push_back(p);
    if (order.empty() && !kept.empty()) order.push_back(kept[0]);
    // A new page that got its tab is an ordinary page from now on.
    if (m_bFollow)
        for (CSisFieldGrid* p : order) p->ClearFlagB();
    for (CSisFieldGrid* p : kept) {
        p->RebuildFromFieldList();
        p->RefreshCells();
    }
    ClearTabs();
    m_tabNames.clear();
    for (CSisFieldGrid* p : order) {
        AddTab(p);
        m_tabNames.push_back(p->Name());
    }
    SetColourBlock(&m_colours);
    SelectTab(m_nRemembered);
    m_bUpdating = false;
}

int CFundQuoteView::Scroll(int nCode, UINT uMsg)
{
    CSisFieldGrid* p = GetCurrentPage();
    if (!p) return FQV_NO_PAGE;
    const bool bVert = uMsg == WM_VSCROLL;
    const int nBar = bVert ? SB_VERT : SB_HORZ;
    SCROLLINFO si;
    memset(&si, 0, sizeof si);
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    GetScrollInfo(m_hWnd, nBar, &si);
    int nPos = p->ScrollPosition(bVert ? 1 : 0);
    m_bScrolling = true;
    switch (nCode) {
    case SB_LINEUP: nPos -= 1; break;
    case SB_LINEDOWN: nPos += 1; break;
    case SB_PAGEUP: nPos -= (int)si.nPage; break;
    case SB_PAGEDOWN: nPos += (int)si.nPage; break;
    case SB_THUMBTRACK: nPos = si.nTrackPos; break;
    case SB_TOP: nPos = si.nMin; break;
    case SB_BOTTOM: nPos = si.nMax; break;
    default: break;
    }
    if (nPos < 0) nPos = 0;
    if (!bVert) {
        if (nPos >= si.nMax) {
            nPos = si.nMax - 1;
            if (nCode == SB_ENDSCROLL) m_bScrolling = false;
            return FQV_OK;
        }
        p->SetScrollPosition(nPos, 0);
        if (nCode == SB_ENDSCROLL) {
            m_bScrolling = false;
            InvalidateRect(m_hWnd, nullptr, TRUE);
            return FQV_OK;
        }
    } else {
        m_bScrolling = nCode != SB_ENDSCROLL;
        int nLast = si.nMax - (int)si.nPage + 1;
        if (nPos > nLast) nPos = nLast;
        p->SetScrollPosition(nPos, 1);
    }
    SetScrollPos(m_hWnd, nBar, std::max(0, nPos), TRUE);
    InvalidateRect(m_hWnd, nullptr, TRUE);
    return FQV_OK;
}

int CFundQuoteView::SetScrollBar(HWND hWnd, int nExtent, int nBar)
{
    SCROLLINFO si;
    memset(&si, 0, sizeof si);
    si.cbSize = sizeof si;
    int nTab = -1;
    CSisFieldGrid* p = nullptr;
    if (GetCurrentTab(&nTab) == FQV_OK) p = GetShownPage(nTab);
    if (!p) {
        si.fMask = SIF_RANGE | SIF_POS | SIF_PAGE;
        SetScrollInfo(hWnd, nBar, &si, TRUE);
        return FQV_NO_TAB;
    }
    const bool bVert = nBar == SB_VERT;
    int nMax = bVert ? p->RowCount() - 1 : p->ColumnCount();
    int nPos = p->ScrollPosition(bVert ? 1 : 0);
    if (nPos >= nMax - 1) nPos += 1;
    int nPage = 0;
    if (bVert) {
        int h = p->RowPitch(true);
        if (h > 1) nPage = std::max(1, nExtent / h - 2);
        if (nExtent - 41 >= nMax * h) nPage = nMax + 2;
    } else {
        int w = p->CellWidth();
        if (w > 0) {
            if (p->ColumnCount() == 1)
                nPage = nMax + 2;
            else if (nExtent < nMax * (w + 4) && nExtent / w > 0)
                nPage = nExtent / w;
            else
                nPage = nMax + 2;
        }
    }
    si.fMask = SIF_RANGE | SIF_PAGE;
    si.nMin = 0;
    si.nMax = std::max(0, nMax);
    si.nPage = (UINT)std::max(0, nPage);
    SetScrollInfo(hWnd, nBar, &si, TRUE);
    SetScrollPos(hWnd, nBar, nPos, TRUE);
    if (nMax + 1 < nPage) p->SetScrollPosition(0, bVert ? 1 : 0);
    return FQV_OK;
}

int CFundQuoteView::Load(int hFile)
{
    if (hFile == HFILE_ERROR) return FQV_NO_FILE;
    LOGFONTA lf;
    tdViewParamsRec colours;
    int32_t nFollow = 0, nTab = -1, n = 0;
    if (_lread(hFile, &lf, sizeof lf) != sizeof lf) return FQV_SHORT;
    if (_lread(hFile, &colours, sizeof colours) != sizeof colours) return FQV_SHORT;
    if (!ReadFileInt32(hFile, &nFollow) || !ReadFileInt32(hFile, &nTab)) return FQV_SHORT;
    lf.lfFaceName[LF_FACESIZE - 1] = 0;
    SetFontRecord(&lf);
    m_colours = colours;
    m_bFollow = nFollow ? 1 : 0;
    m_nRemembered = nTab;
    DeletePageList(&m_loaded);
    m_tabNames.clear();
    if (!ReadFileInt32(hFile, &n)) return FQV_SHORT;
    for (int32_t i = 0; i < n; i++) {
        CSisFieldGrid* p = nullptr;
        if (ReadPage(&p, hFile) != FQV_OK) {
            delete p;
            DeletePageList(&m_loaded);
            m_tabNames.clear();
            DeleteAllPages();
            return FQV_SHORT;
        }
        m_loaded.push_back(p);
        m_tabNames.push_back(p->Name());
    }
    if (!ReadFileInt32(hFile, &n)) return FQV_SHORT;
    for (int32_t i = 0; i < n; i++) {
        CSisFieldGrid* p = nullptr;
        if (ReadPage(&p, hFile) != FQV_OK) {
            delete p;
            return FQV_SHORT;
        }
        p->SetFont(m_hFont);
        m_pages.push_back(p);
    }
    SetColourBlock(&m_colours);
    if (m_pages.empty()) return FQV_OK;
    int nResult = RestoreShownFromLoadedOrder();
    // The tab that was selected when the file was written is selected again.
    if (nResult == FQV_OK) SelectTab(m_nRemembered);
    return nResult;
}

void CFundQuoteView::Reset(const char* pszSymbol)
{
    DeleteAllPages();
    BuildDefaultPages(pszSymbol);
}

int CFundQuoteView::Save(int hFile)
{
    if (hFile == HFILE_ERROR) return FQV_NO_FILE;
    int nTab = -1;
    if (GetCurrentTab(&nTab) != FQV_OK) nTab = -1;
    if (_lwrite(hFile, (LPCCH)&m_font, sizeof m_font) != sizeof m_font) return FQV_NOT_WRITTEN;
    if (_lwrite(hFile, (LPCCH)&m_colours, sizeof m_colours) != sizeof m_colours) return FQV_NOT_WRITTEN;
    if (!WriteFileInt32(hFile, m_bFollow) || !WriteFileInt32(hFile, m_loaded.empty() ? nTab : m_nRemembered)) return FQV_NOT_WRITTEN;
    // Pages read from a file that still wait for the master list are the tab order yet.
    const std::vector<CSisFieldGrid*>& shown = m_loaded.empty() ? m_shown : m_loaded;
    if (!WriteFileInt32(hFile, (int32_t)shown.size())) return FQV_NOT_WRITTEN;
    for (CSisFieldGrid* p : shown)
        if (int r = WritePage(p, hFile)) return r;
    if (!WriteFileInt32(hFile, (int32_t)m_pages.size())) return FQV_NOT_WRITTEN;
    for (CSisFieldGrid* p : m_pages)
        if (int r = WritePage(p, hFile)) return r;
    return FQV_OK;
}

void CFundQuoteView::SetColourBlock(const tdViewParamsRec* c)
{
    if (!c) return;
    if (c != &m_colours) m_colours = *c;
    auto give = [&](CSisFieldGrid* p) {
        p->SetCellTextColour(m_colours.aBack[12]);
        p->SetCellBackground(m_colours.aText[12]);
        p->SetSelectedCaptionColour(m_colours.aText[14]);
        p->SetCaptionColour(m_colours.aText[13]);
        p->SetBackgroundColour(m_colours.aBack[13]);
    };
    for (CSisFieldGrid* p : m_pages) give(p);
    for (CSisFieldGrid* p : m_loaded) give(p);
}

int CFundQuoteView::SelectTab(int nIndex)
{
    if (nIndex < 0 || nIndex >= TabCtrl_GetItemCount(m_hTab)) return FQV_RANGE;
    TabCtrl_SetCurSel(m_hTab, nIndex);
    m_nRequest = nIndex;
    SelectPage(nIndex);
    return FQV_OK;
}

void CFundQuoteView::SetSymbol(const char* pszSymbol)
{
    m_symbol = pszSymbol ? pszSymbol : "";
    int n = TabCtrl_GetCurSel(m_hTab);
    if (n >= 0) m_nRequest = n;
    RequestSisSymbol(m_symbol.c_str());
}

void CFundQuoteView::RememberTabOrder()
{
    m_nRemembered = TabCtrl_GetCurSel(m_hTab);
    m_tabNames.clear();
    for (CSisFieldGrid* p : m_shown) m_tabNames.push_back(p->Name());
}

int CFundQuoteView::SelectPage(int nIndex)
{
    CSisFieldGrid* p = GetShownPage(nIndex);
    if (!p) return FQV_RANGE;
    for (CSisFieldGrid* q : m_shown) q->ClearFlagA();
    p->SetFlagA();
    return FQV_OK;
}

CSisFieldGrid* CFundQuoteView::GetCurrentPage()
{
    int n = -1;
    if (GetCurrentTab(&n) != FQV_OK) return nullptr;
    return GetShownPage(n);
}

int CFundQuoteView::GetCurrentTab(int* pnIndex)
{
    if (m_nRequest >= TabCtrl_GetItemCount(m_hTab)) m_nRequest = -1;
    if (m_nRequest >= 0) {
        TabCtrl_SetCurSel(m_hTab, m_nRequest);
        *pnIndex = m_nRequest;
        m_nRequest = -1;
        return FQV_OK;
    }
    int n = TabCtrl_GetCurSel(m_hTab);
    if (n < 0) return FQV_NO_TAB;
    *pnIndex = n;
    return FQV_OK;
}

void CFundQuoteView::RestoreShownFromNames()
{
    if (m_tabNames.empty()) {
        // Pages that are gone leave the tabs.
        std::vector<CSisFieldGrid*> shown;
        for (CSisFieldGrid* p : m_shown)
            if (std::find(m_pages.begin(), m_pages.end(), p) != m_pages.end()) shown.push_back(p);
        m_shown = shown;
        return;
    }
    ClearTabs();
    for (const std::string& name : m_tabNames)
        if (CSisFieldGrid* p = FindPageByName(name.c_str())) m_shown.push_back(p);
}

int CFundQuoteView::RestoreShownFromLoadedOrder()
{
    if (m_pages.empty()) return FQV_NOTHING;
    if (!SisListFlag()) return FQV_LIST_NOT_READY;
    ClearTabs();
    for (CSisFieldGrid* l : m_loaded)
        for (CSisFieldGrid* p : m_pages)
            if (p->Name() == l->Name() && p->PageType() == l->PageType()) {
                p->RebuildFromFieldList();
                p->RefreshCells();
                AddTab(p);
                break;
            }
    DeletePageList(&m_loaded);
    return FQV_OK;
}

int CFundQuoteView::ReadPage(CSisFieldGrid** ppPage, int hFile)
{
    *ppPage = nullptr;
    if (hFile == HFILE_ERROR) return FQV_SHORT;
    int32_t nKind = 0;
    if (!ReadFileInt32(hFile, &nKind)) return FQV_SHORT;
    CSisFieldGrid* p = NewPage(nKind, -1);
    if (p->Load(hFile) != 0) {
        delete p;
        return FQV_PAGE_UNREADABLE;
    }
    p->SetPageType(nKind);
    *ppPage = p;
    return FQV_OK;
}

int CFundQuoteView::WritePage(CSisFieldGrid* p, int hFile)
{
    if (!p || hFile == HFILE_ERROR) return FQV_NO_FILE;
    if (!WriteFileInt32(hFile, p->PageType())) return FQV_NOT_WRITTEN;
    return p->Save(hFile) == 0 ? FQV_OK : FQV_NOT_WRITTEN;
}

// ---- the tab control ----

namespace {

CFundQuoteView* ViewOf(HWND hTab) { return reinterpret_cast<CFundQuoteView*>(GetWindowLongPtrA(hTab, GWLP_USERDATA)); }

} // namespace

LRESULT CALLBACK FundQuoteTabProc(HWND hTab, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    CFundQuoteView* v = ViewOf(hTab);
    if (!v) return 0;
    WNDPROC pfnOwn = v->PreviousProc();
    switch (uMsg) {
    case WM_PAINT: {
        // The control draws its tabs and frame, then the view the page (or the status) over
        // the display area.
        LRESULT r = pfnOwn ? CallWindowProcA(pfnOwn, hTab, uMsg, wParam, lParam) : 0;
        if (HDC hdc = GetDC(hTab)) {
            v->ShowSisStatus(hdc);
            ReleaseDC(hTab, hdc);
        }
        return r;
    }
    case WM_ERASEBKGND:
        if (!v->NoFill()) {
            RECT rc, rcTab;
            GetClientRect(hTab, &rc);
            if (TabCtrl_GetItemRect(hTab, 0, &rcTab)) rc.bottom = rcTab.bottom;
            HBRUSH h = GetCachedSolidBrush(v->ColourBlock()->aBack[13]);
            FillRect((HDC)wParam, &rc, h);
            ReleaseGdiObject(h);
            return 1;
        }
        break;
    case WM_COMMAND:
        if (LOWORD(wParam) == 8781) return SendMessageA(v->Window(), WM_COMMAND, wParam, lParam);
        if (LOWORD(wParam) == 8782) {
            char szCaption[128] = "";
            GetWindowTextA(v->Window(), szCaption, sizeof szCaption);
            v->RememberTabOrder();
            int nRemembered = v->RememberedTab();
            if (v->SetupTabItems(szCaption) == 1) {
                v->SetNoFill(true);
                RedrawWindow(hTab, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
                v->SetNoFill(false);
                InvalidateRect(v->Window(), nullptr, TRUE);
                v->SelectTab(nRemembered);
                SaveFNDQuoteDefault(v->Window(), false);
            }
            return 0;
        }
        break;
    case WM_RBUTTONDOWN: {
        HMENU hMenu = CreatePopupMenu();
        if (g_Host.bFreeWindows) AppendMenuA(hMenu, MF_STRING, 6861, "Show/Hide Menu");
        AppendMenuA(hMenu, MF_STRING, 8782, "Setup Tab Items");
        AppendMenuA(hMenu, MF_STRING, 8781, "Setup Display Items");
        POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
        ClientToScreen(hTab, &pt);
        TrackPopupMenu(hMenu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, 0, hTab, nullptr);
        DestroyMenu(hMenu);
        return 0;
    }
    case UM_DATAFIELDSAPPLY:
        if (lParam & 2) {
            if (CSisFieldGrid* p = v->GetCurrentPage()) p->ApplySettings(hTab, (DWORD)wParam);
            RedrawWindow(hTab, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        } else {
            // The tab setup's Apply: its lists hold the new choice.
            v->ApplyTabSetup();
            if (v->GetShownPageCount() == 0) RedrawWindow(hTab, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
        return 0;
    case UM_FQ_FONT:
        if (lParam) {
            v->SetFontRecord(reinterpret_cast<const LOGFONTA*>(lParam));
            v->ApplyFontToPages();
            InvalidateRect(v->Window(), nullptr, TRUE);
        }
        return 0;
    case UM_FQ_REBUILD: v->RebuildAndInvalidate(); return 0;
    case UM_PAGECOLUMNS:
        for (int i = 0; i < v->GetShownPageCount(); i++) v->GetShownPage(i)->SetColumnCount((int)lParam);
        return 0;
    case UM_PAGECELLWIDTH:
        for (int i = 0; i < v->GetShownPageCount(); i++) v->GetShownPage(i)->SetCellWidthChars((int)lParam);
        return 0;
    case UM_PAGEPAINTED: {
        RECT rc;
        GetClientRect(hTab, &rc);
        v->SetScrollBar(v->Window(), rc.bottom, SB_VERT);
        v->SetScrollBar(v->Window(), rc.right, SB_HORZ);
        return 0;
    }
    default: break;
    }
    return pfnOwn ? CallWindowProcA(pfnOwn, hTab, uMsg, wParam, lParam) : DefWindowProcA(hTab, uMsg, wParam, lParam);
}
