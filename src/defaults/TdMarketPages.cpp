// The trade defaults dialog's market pages: which markets get a page and in what order, their
// controls and bindings, the increment lists of "frac.tab" and "dec.tab", the rebuild after a
// change of settings; and the wrappers and route lists the pages are made of.
#include "defaults/TdDialog.h"

#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "defaults/DlgControls.h"
#include "defaults/RouteList.h"
#include "../../resources/tddialog_ids.h"

// ---- increment lists ----

double ParseIncrementText(const char* pszText) {
    // A null text becomes an empty string here and ends up as 0. At most 63 characters are looked
    // at, so a longer text is parsed by its start only.
    char sz[64];
    snprintf(sz, sizeof sz, "%.63s", pszText ? pszText : "");
    // Two integers with a slash between them.
    const char* p = sz;
    while (*p == ' ' || *p == '\t') ++p;
    const char* a = p;
    while (*p >= '0' && *p <= '9') ++p;
    // A fraction needs at least one digit before the slash. "1/16" goes this way and gives 0.0625.
    if (p > a && *p == '/') {
        const char* b = ++p;
        while (*p >= '0' && *p <= '9') ++p;
        const char* e = p;
        while (*e == ' ' || *e == '\t') ++e;
        // Digits must follow the slash and only blanks may come after them. "1/16 x" fails this
        // test and, having no point in it, comes out as 0.
        if (p > b && !*e) {
            // atof stops at the slash by itself, so the first number needs no terminator of its
            // own.
            double dA = atof(a), dB = atof(b);
            // A zero denominator gives 0 instead of a division by zero.
            return dB > 0 ? dA / dB : 0;
        }
    }
    // Without a slash, a decimal point is required: "0.05" gives 0.05, while a bare "5" gives 0.
    if (strchr(sz, '.')) return atof(sz);
    return 0;
}

// Joins the lines of a file with commas, the form FillIncrementList splits again:
// "1/8\r\n1/16\r\n" becomes "1/8,1/16". A file that can't be opened gives the same empty string as
// an empty one.
std::string ReadListFile(const char* pszFile) {
    std::string out;
    FILE* f = fopen(pszFile, "rb");
    if (!f) return out;
    std::string line;
    bool bFirst = true;
    auto flush = [&]() {
        // The file is read in binary mode, so the carriage return of a Windows line end arrives as
        // data and would otherwise stay in the list text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The flag is asked rather than whether out is empty, because an empty first line must
        // still be followed by a comma.
        if (!bFirst) out += ',';
        out += line;
        bFirst = false;
        line.clear();
    };
    int c;
    bool bAny = false;
    // A byte of value 255 ends the list just as the end of the file does. c has to stay an int, or
    // the two could not be told from each other and from data.
    while ((c = fgetc(f)) != EOF && c != 255) {
        bAny = true;
        if (c == '\n') flush();
        else line += static_cast<char>(c);
    }
    // A last line without a line feed is still waiting in the buffer. When the file ends in a line
    // feed the buffer is empty and no trailing comma appears.
    if (!line.empty() || (bAny && out.empty() && bFirst)) flush();
    fclose(f);
    return out;
}

// Each item keeps its text as the file has it and, as item data, the 32 bits of its value as a
// float. ItemFloat turns these bits back, so both sides must keep the same format. Returns the
// number of items added.
int FillIncrementList(HWND hCombo, const char* pszText) {
    if (!hCombo) return 0;
    SendMessageA(hCombo, CB_RESETCONTENT, 0, 0);
    int n = 0;
    const char* p = pszText ? pszText : "";
    while (*p) {
        const char* e = strchr(p, ',');
        size_t len = e ? static_cast<size_t>(e - p) : strlen(p);
        // Empty pieces, which come from blank lines in the file, add no item.
        if (len) {
            std::string tok(p, len);
            float f = static_cast<float>(ParseIncrementText(tok.c_str()));
            uint32_t u;
            // The bits are copied, not converted, since a cast to an integer would turn 0.0625
            // into 0. For "1/16" the item data is 0x3D800000.
            memcpy(&u, &f, 4);
            // The index comes from the combo box because a sorted list may put the item elsewhere
            // than at the end. A negative result means the item was not added.
            int i = static_cast<int>(SendMessageA(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(tok.c_str())));
            if (i >= 0) {
                SendMessageA(hCombo, CB_SETITEMDATA, static_cast<WPARAM>(i), static_cast<LPARAM>(u));
                ++n;
            }
        }
        if (!e) break;
        p = e + 1;
    }
    return n;
}

// ---- the market pages ----

namespace {

// Matches whole names, with regard to case. Each name in the filter has to be closed by a
// semicolon: "A;B;" lets A and B through, "A;B" only A. A filter of "*" lets every name through.
bool PassesFilter(const char* pszFilter, const char* pszName) {
    if (!strcmp(pszFilter, "*")) return true;
    size_t n = strlen(pszName);
    const char* p = pszFilter;
    while (*p) {
        const char* e = strchr(p, ';');
        if (!e) break;
        if (static_cast<size_t>(e - p) == n && !strncmp(p, pszName, n)) return true;
        p = e + 1;
    }
    return false;
}

// One control of a market page. The same rows serve each market, and the market's index is put
// into the tooltip key when the page is bound.
struct MarketRow {
    int nId;
    int nKind;
    const char* pszLabelKey;   // labels: the key of [MARKET_m]
    const char* pszDefault;
    const char* pszTip;        // "Market%d_..."
};

// BindMarketPages walks the rows in this order, so it is also the order of the bindings and of the
// control entries. A row that carries a value needs a case in TdDlgMarketField.
const MarketRow kMarketRows[] = {
    {IDC_TD_SIZE_INC_LABEL, TDK_LABEL, "SizeIncLabel", "Increment Size", "Market%d_SizeInc"},
    {IDC_TD_SIZE_INC, TDK_INT, nullptr, nullptr, "Market%d_SizeInc"},
    {IDC_TD_SIZE_DEF_LABEL, TDK_LABEL, "SizeDefLabel", "Default Number", "Market%d_SizeDef"},
    {IDC_TD_SIZE_DEF, TDK_INT, nullptr, nullptr, "Market%d_SizeDef"},
    {IDC_TD_SIZE_MAX_LABEL, TDK_LABEL, "SizeMaxLabel", "Maximum Number", "Market%d_SizeMax"},
    {IDC_TD_SIZE_MAX, TDK_INT, nullptr, nullptr, "Market%d_SizeMax"},
    {IDC_TD_SIZE_SHOW_LABEL, TDK_LABEL, "SizeShowLabel", "Default Show", "Market%d_SizeShow"},
    {IDC_TD_SIZE_SHOW, TDK_INT, nullptr, nullptr, "Market%d_SizeShow"},
    {IDC_TD_PRICE_FRAC_LABEL, TDK_LABEL, "PriceFracLabel", "Fractional Increments", "Market%d_PriceFrac"},
    {IDC_TD_PRICE_FRAC, TDK_INC_LIST, nullptr, nullptr, "Market%d_PriceFrac"},
    {IDC_TD_PRICE_EDIT1, TDK_INT, nullptr, nullptr, "Market%d_PriceFrac"},
    {IDC_TD_USE_MIN_INC, TDK_CHECK8, nullptr, nullptr, "Market%d_UseMinPriceInc"},
    {IDC_TD_PRICE_DEC_LABEL, TDK_LABEL, "PriceDecLabel", "Decimal Increments", "Market%d_PriceDec"},
    {IDC_TD_PRICE_DEC, TDK_INC_LIST_TEXT, nullptr, nullptr, "Market%d_PriceDec"},
    {IDC_TD_PRICE_EDIT2, TDK_INT, nullptr, nullptr, "Market%d_PriceDec"},
    {IDC_TD_MARKET_LIST, TDK_CUSTOM, nullptr, nullptr, "Market%d_PriceDec"},
};

} // namespace

void* TdDlgMarketField(TdDlgData* d, int m, int nId) {
    // The result points into the dialog's working copy, so it stays good only as long as that copy
    // does. Labels, the route list and unknown ids have no field and give null.
    if (m < 0 || m >= kTdDlgMaxMarkets) return nullptr;
    tdMarketDefaultsRec& r = d->aMarkets[m];
    switch (nId) {
    case IDC_TD_SIZE_INC: return &r.SizeIncNum;   // 32 bits over bytes 12-15
    case IDC_TD_SIZE_DEF: return &r.SizeDefNum;
    case IDC_TD_SIZE_MAX: return &r.SizeMaxNum;
    case IDC_TD_SIZE_SHOW: return &r.SizeShowNum;
    case IDC_TD_PRICE_FRAC: return &r.PriceFracNum;
    case IDC_TD_PRICE_EDIT1: return &r.PriceFrameEdtFld1;
    case IDC_TD_USE_MIN_INC: return &r.UseMinPriceInc;
    case IDC_TD_PRICE_DEC: return &r.PriceDecNum;
    case IDC_TD_PRICE_EDIT2: return &r.PriceFrameEdtFld2;
    default: return nullptr;
    }
}

void TdSetupMarketPage(CTradeDefaultsDlg*, TdPage* pPage, HWND h) {
    FillIncrementList(GetDlgItem(h, IDC_TD_PRICE_FRAC), ReadListFile("frac.tab").c_str());
    FillIncrementList(GetDlgItem(h, IDC_TD_PRICE_DEC), ReadListFile("dec.tab").c_str());
    // The two flags are set in AddMarketPages: 2 from AutoPriceInc and 8 from PriceFrameTxtField.
    bool bAuto = (pPage->nFlags & 2) != 0, bText = (pPage->nFlags & 8) != 0;
    if (bAuto) {
        for (int id : {IDC_TD_PRICE_FRAC, IDC_TD_PRICE_DEC, IDC_TD_PRICE_FRAME, IDC_TD_PRICE_FRAC_LABEL,
                       IDC_TD_PRICE_DEC_LABEL, IDC_TD_USE_MIN_INC})
            ShowDlgItem(h, id, false);
    }
    // Both price edits start hidden. The first comes back only for a text field market without
    // automatic increments, so the automatic setting wins when both flags are set.
    ShowDlgItem(h, IDC_TD_PRICE_EDIT1, false);
    ShowDlgItem(h, IDC_TD_PRICE_EDIT2, false);
    if (bText && !bAuto) {
        ShowDlgItem(h, IDC_TD_PRICE_EDIT1, true);
        for (int id : {IDC_TD_PRICE_EDIT2, IDC_TD_PRICE_DEC_LABEL, IDC_TD_PRICE_FRAC, IDC_TD_PRICE_DEC, IDC_TD_USE_MIN_INC})
            ShowDlgItem(h, id, false);
    }
    // The check box survives only on the page titled "Options", in any letter case, and there only
    // if neither branch above has hidden it.
    if (_stricmp(pPage->szTitle, "Options") != 0) ShowDlgItem(h, IDC_TD_USE_MIN_INC, false);
}

void CTradeDefaultsDlg::AddMarketPages() {
    // The loop runs over tab positions, not over markets, so pages come out in tab order: with
    // TabOrder 2, 0, 1 the markets 1, 2, 0 are added. Of two markets with the same position the
    // first that is active and passes the filter gets the page.
    for (int t = 0; t < m_data.nMarkets; ++t) {
        int m = -1;
        for (int i = 0; i < m_data.nMarkets; ++i) {
            const tdMarketDefaultsRec& r = m_data.aMarkets[i];
            char szName[17];
            // No more than 16 characters are read, so a name that fills them needs no terminator.
            snprintf(szName, sizeof szName, "%.16s", r.MarketName);
            if (!r.Inactive && r.TabOrder == t && PassesFilter(m_szMarketFilter, szName)) {
                m = i;
                break;
            }
        }
        if (m < 0) continue;
        const tdMarketDefaultsRec& r = m_data.aMarkets[m];
        TdPage p;
        memset(&p, 0, sizeof p);
        // The key carries the market index; BindMarketPages gets it back by subtracting
        // kTdPageMarket.
        p.nPageKey = kTdPageMarket + m;
        p.nTemplateId = IDD_TD_MARKET;
        snprintf(p.szTitle, sizeof p.szTitle, "%.16s", r.MarketName);
        p.nFlags = 1 | (r.AutoPriceInc ? 2 : 0) | (r.PriceFrameTxtField ? 8 : 0);
        p.pDlg = new CTdPageDlg(this, IDD_TD_MARKET);
        HWND h = p.pDlg->Create(IDD_TD_MARKET, m_hWnd, 0, 0);
        // A page without a window is dropped before it reaches m_pages, so the later steps can
        // take the window of a market page for granted.
        if (!h) {
            delete p.pDlg;
            continue;
        }
        ShowWindow(h, SW_HIDE);
        m_pages.push_back(p);
        // Skipped positions leave gaps, so the tab index is held to the present count. With
        // position 1 filtered out, position 2 is inserted at index 1.
        int nAt = t < m_marketTabs.GetItemCount() ? t : m_marketTabs.GetItemCount();
        m_marketTabs.InsertItem(TCIF_TEXT | TCIF_PARAM, nAt, p.szTitle, -1, p.nPageKey);
        // The set-up gets the stored copy, not the local one. The pointer must not be kept, since
        // the next push_back may move the elements.
        TdSetupMarketPage(this, &m_pages.back(), h);
    }
    m_marketTabs.SetCurSel(-1);
}

// Needs the pages and windows from AddMarketPages. It fills the labels at once, but only registers
// the value controls; their contents arrive with the next data exchange.
void CTradeDefaultsDlg::BindMarketPages() {
    for (TdPage& p : m_pages) {
        if (p.nPageKey < kTdPageMarket) continue;
        int m = p.nPageKey - kTdPageMarket;
        HWND h = p.pDlg->Window();
        ShowWindow(h, SW_HIDE);
        // The template may hold fewer markets than the working data. A market beyond its end
        // simply has no template.
        const tdMarketDefaultsRec* pTemplate =
            m_template.pMarkets && m < m_template.nMarkets ? &m_template.pMarkets[m] : nullptr;
        char sz[256];
        ReadMarketLabel(m, "ExchFrameLabel", "Exchange Route and Order Type", sz, sizeof sz);
        SetDlgItemTextA(h, IDC_TD_EXCH_FRAME, sz);
        ReadMarketLabel(m, "SizeFrameLabel", "Size", sz, sizeof sz);
        SetDlgItemTextA(h, IDC_TD_SIZE_FRAME, sz);
        ReadMarketLabel(m, "PriceFrameLabel", "Price", sz, sizeof sz);
        SetDlgItemTextA(h, IDC_TD_PRICE_FRAME, sz);
        for (const MarketRow& row : kMarketRows) {
            TdControlEntry e;
            memset(&e, 0, sizeof e);
            e.nPageKey = p.nPageKey;
            e.hPage = h;
            e.nControlId = row.nId;
            e.nKind = row.nKind;
            snprintf(e.szTooltipKey, sizeof e.szTooltipKey, row.pszTip, m);
            HWND hCtrl = GetDlgItem(h, row.nId);
            if (row.nKind == TDK_CUSTOM) {
                // The page keeps the pointer to the route list and RebuildMarketPages deletes it
                // through the page; the control entry's own wrapper stays null for this row.
                p.pRouteList = TdNewRouteList(hCtrl, &m_data, p.nPageKey);
                Bind(h, p.nPageKey, row.nId, TDK_CUSTOM, nullptr, 0, false, p.pRouteList);
                if (p.pRouteList) {
                    TdRouteListClear(p.pRouteList);
                    for (int i = 0; i < m_data.nExchanges; ++i) {
                        const tdExchangeDefaultsRec& x = m_data.aExchanges[i];
                        if (x.MarketIndex == m && x.ExchangeName[0]) TdRouteListAddRow(p.pRouteList, &x);
                    }
                }
            } else if (row.nKind == TDK_LABEL) {
                ReadMarketLabel(m, row.pszLabelKey, row.pszDefault, sz, sizeof sz);
                SetWindowTextA(hCtrl, sz);
            } else {
                if (hCtrl) e.pWrapper = TdNewControlWrapper(row.nKind, hCtrl);
                e.pField = TdDlgMarketField(&m_data, m, row.nId);
                bool bEmpty = false;
                if (pTemplate && row.nKind == TDK_INT) {
                    // The field's byte distance inside the working record is applied to the
                    // template record, which has the same type. SizeIncNum lies at byte 12, so
                    // bytes 12 to 15 of the template are read.
                    const void* pT = reinterpret_cast<const char*>(pTemplate) +
                                     (static_cast<char*>(e.pField) - reinterpret_cast<char*>(&m_data.aMarkets[m]));
                    int32_t n;
                    memcpy(&n, pT, 4);
                    // INT32_MIN is the mark of a blank number. A field the template leaves blank
                    // may be left blank by the user too.
                    bEmpty = n == INT32_MIN;
                }
                // The size increment is the exception and is never bound as one that may be empty.
                if (row.nId == IDC_TD_SIZE_INC) bEmpty = false;
                Bind(h, p.nPageKey, row.nId, row.nKind, e.pField, 0, bEmpty);
            }
            SetTooltip(hCtrl, e.szTooltipKey);
            m_controls.push_back(e);
        }
    }
}

// Tears the market pages down and builds them again from the working data. Bindings and wrappers
// go before the windows they refer to, and the fixed pages' entries stay where they are.
void CTradeDefaultsDlg::RebuildMarketPages() {
    // The visible page may be about to lose its window, so the dialog moves to the order page
    // first, or to no page if there is none.
    if (CurrentPageKey() >= kTdPageMarket) {
        if (FindPage(kTdPageOrder)) ShowPage(kTdPageOrder);
        else {
            if (TdPage* pCur = FindPage(CurrentPageKey())) ShowWindow(pCur->pDlg->Window(), SW_HIDE);
            m_nCurrentPage = -1;
        }
    }
    for (size_t i = 0; i < m_bindings.size();) {
        // After an erase the next element sits at the same index, so i moves on only when nothing
        // was removed.
        if (m_bindings[i].nPageKey >= kTdPageMarket) m_bindings.erase(m_bindings.begin() + static_cast<long>(i));
        else ++i;
    }
    for (size_t i = 0; i < m_controls.size();) {
        if (m_controls[i].nPageKey >= kTdPageMarket) {
            TdDeleteControlWrapper(m_controls[i].nKind, m_controls[i].pWrapper);
            m_controls.erase(m_controls.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    for (size_t i = 0; i < m_pages.size();) {
        TdPage& p = m_pages[i];
        if (p.nPageKey >= kTdPageMarket) {
            // The route list belongs to a control on the page and is released while that window
            // still exists.
            TdDeleteRouteList(p.pRouteList);
            if (p.pDlg) {
                if (p.pDlg->Window()) DestroyWindow(p.pDlg->Window());
                delete p.pDlg;
            }
            m_pages.erase(m_pages.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    if (m_marketTabs.Window()) SendMessageA(m_marketTabs.Window(), TCM_DELETEALLITEMS, 0, 0);
    if (m_nCurrentPage >= 1000) m_nCurrentPage = -1;
    // The caller's filling state is put back at the end, so a rebuild inside a larger fill does
    // not end that fill early.
    bool bFilling = m_bFilling;
    m_bFilling = true;
    AddMarketPages();
    BindMarketPages();
    FillExchangeList(nullptr);
    FieldBinding rec;
    // Direction 0 with control -1 and page 0 writes every binding to its control, those of the
    // fixed pages included.
    DoDataExchange(&rec, 0, -1, 0);
    // The enable rules read the check box itself, so they have to follow the exchange that sets
    // it.
    for (const TdPage& p : m_pages)
        if (p.nPageKey >= kTdPageMarket) RunEnableRules(p.nPageKey, IDC_TD_USE_MIN_INC);
    m_bFilling = bFilling;
}

// ---- the wrappers, route lists and reflection the pages use ----

CSubclassCtrl* TdNewControlWrapper(int nKind, HWND hCtrl) {
    // Only integer and float edits get a wrapper. For other kinds the null result is normal, and
    // TdDeleteControlWrapper accepts it.
    if (!hCtrl) return nullptr;
    if (nKind == TDK_INT) return new CIntEditCtrl(hCtrl, true);
    if (nKind == TDK_FLOAT) return new CNumEditCtrl(hCtrl, true);
    return nullptr;
}

void TdDeleteControlWrapper(int nKind, CSubclassCtrl* p) {
    if (!p) return;
    // The kind must be the one the wrapper was made with, as it decides the class that is deleted.
    if (nKind == TDK_INT) delete static_cast<CIntEditCtrl*>(p);
    else if (nKind == TDK_FLOAT) delete static_cast<CNumEditCtrl*>(p);
}

CSubclassCtrl* TdNewRouteList(HWND hList, TdDlgData* pData, int nPageKey) {
    if (!hList) return nullptr;
    // The list receives TdDlgExchangeField as its way to the working entries, which are found by
    // key and column.
    return new CRouteDefaultsList(hList, pData, nPageKey, TdDlgExchangeField);
}

void TdDeleteRouteList(CSubclassCtrl* p) { delete static_cast<CRouteDefaultsList*>(p); }

void TdRouteListClear(CSubclassCtrl* p) {
    if (p) static_cast<CRouteDefaultsList*>(p)->DeleteAllRows();
}

void TdRouteListAddRow(CSubclassCtrl* p, const tdExchangeDefaultsRec* pEntry) {
    if (p) static_cast<CRouteDefaultsList*>(p)->AddExchangeRow(pEntry);
}

void TdRouteListCloseEditors(CSubclassCtrl* p) {
    if (p) static_cast<CRouteDefaultsList*>(p)->CloseEditor();
}

LRESULT TdReflectToChild(HWND hPage, UINT uMsg, WPARAM wParam, LPARAM lParam, bool* pbHandled) {
    // Only what a control answers itself: its notifications and list messages. Colours and
    // painting stay with the page's default handling.
    switch (uMsg) {
    case WM_NOTIFY: case WM_COMMAND: case WM_DRAWITEM: case WM_MEASUREITEM: case WM_HSCROLL: case WM_VSCROLL: break;
    default:
        *pbHandled = false;
        return 0;
    }
    BOOL b = FALSE;
    LRESULT r = ReflectChildMessage(hPage, uMsg, wParam, lParam, &b);
    // A command is handled by the page's default processing as well.
    *pbHandled = b && uMsg != WM_COMMAND;
    return r;
}
