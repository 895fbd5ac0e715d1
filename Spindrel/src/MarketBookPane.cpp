// The market book pane, its view and the leg montage window.
#include "MarketBookPane.h"

#include <commctrl.h>
#include <math.h>
#include <stdio.h>
#include <string.h>

#include <initializer_list>

#include "BookMath.h"
#include "StrategyRec.h"
#include "SpreadTicketWnd.h"
#include "TradeStrategy.h"
#include "WinTbl.h"
#include "OptionChainPane.h"
#include "defaults/ProfileSetup.h"
#include "defaults/TdLookups.h"
#include "feed/Feed.h"
#include "links/LinkDispatch.h"

namespace {

// Holds at most 15 characters and the terminator. While it is empty, BookExchangeOfRoute cannot
// answer 3.
char g_szFirmSmartRoute[16];
// The index is the row number used throughout: 0 to 2 are single exchanges, 3 is the smart row, 4
// the implied NBBO. ResetTopRows stores it in iRoute, and ExchangeRow, SmartRow and PriceUpdate
// address rows by these numbers, so the order cannot change alone.
const char* const kRoutes[BOOK_ROWS] = {"ISE", "CBOE", "PHLX", "Smart", "Imp NBBO"};
// Codes to look for in a leg's montage, for rows 0 to 2. ExchangeRow handles rows 3 and 4 on other
// paths before it indexes this array.
const char* const kCodes[3] = {"ISE", "CBO", "PHS"};
const COLORREF kBack = RGB(239, 238, 238);

// Finds the pane behind a window from its user data. A window without that data gives null, so the
// static event handlers test the result before using it.
template <class T> T* PaneOf(HWND h)
{
    return static_cast<T*>(reinterpret_cast<CDialogWnd*>(GetWindowLongPtrA(h, GWLP_USERDATA)));
}

// A missing table counts as empty, which lets callers loop or compare without a null test of their
// own.
int Rows(tdWinTableRec* t) { return t ? WtGet(t, WT_ROW_COUNT, 0, nullptr) : 0; }

// A montage's comp table as a ladder, best first.
int ReadLadder(tdWinTableRec* t, DepthLevel* p, int nMax)
{
    // n counts the rows actually read, so a row that fails to read is skipped and leaves no gap in
    // p. Reading stops at nMax.
    int n = 0;
    Level2Entry r;
    for (int i = 0, c = Rows(t); i < c && n < nMax; ++i)
        if (WtReadRowAt(t, 0, i, &r) >= 0) p[n++] = {r.fPrice, r.iSize};
    return n;
}

void SetColour(tdWinTableRec* t, int i, COLORREF text, COLORREF back, const char* pszName)
{
    tdWtColorIndexRec e = {};
    // Entries are indexed from 0 but carry a value one higher: entry 3 gets value 4.
    e.text = text, e.back = back, e.flags = 1, e.value = i + 1;
    snprintf(e.name, sizeof e.name, "%s", pszName);
    WtSetColorIndex(t, i, &e);
}

HWND MakeChild(HWND hParent, const char* pszClass, const char* pszText, DWORD dwStyle, int nId)
{
    // Children start with zero size and without WS_VISIBLE unless the caller passes it. The size
    // and position come later, from SetWindowPos or Layout.
    return CreateWindowExA(0, pszClass, pszText, WS_CHILD | dwStyle, 0, 0, 0, 0, hParent, (HMENU)(INT_PTR)nId,
                           (HINSTANCE)GetWindowLongPtrA(hParent, GWLP_HINSTANCE), nullptr);
}

void SetArial(HWND h, int nHeight, bool bBold)
{
    // The negative height asks for character height rather than cell height. WM_SETFONT does not
    // hand the font over to the control, so the handle still has to be deleted separately.
    HFONT f = CreateFontA(-nHeight, 0, 0, 0, bBold ? FW_BOLD : FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    SendMessageA(h, WM_SETFONT, (WPARAM)f, FALSE);
}

void DeleteFontOf(HWND h)
{
    HFONT f = (HFONT)SendMessageA(h, WM_GETFONT, 0, 0);
    if (f) DeleteObject(f);
}

} // namespace

// A null code is stored as an empty string, which switches the firm's smart route off in
// BookExchangeOfRoute. Longer codes are cut to 15 characters.
void SetFirmSmartRouteCode(const char* psz) { snprintf(g_szFirmSmartRoute, sizeof g_szFirmSmartRoute, "%s", psz ? psz : ""); }

// Maps a route code to a row number of the top table. Null, empty and unknown codes all fall to 4,
// the implied NBBO row, so the result is always a valid row.
int BookExchangeOfRoute(const char* psz)
{
    if (!psz || !*psz) return 4;
    if (!strcmp(psz, "ISES")) return 0;
    if (!strcmp(psz, "CBOS")) return 1;
    if (!strcmp(psz, "PHSS")) return 2;
    // The emptiness test comes first so that an unset firm code takes no part in the match.
    if (g_szFirmSmartRoute[0] && !strcmp(psz, g_szFirmSmartRoute)) return 3;
    return 4;
}

// ---- the leg montage window ----

CLegMontageWnd::CLegMontageWnd(CBookView* pView) : CTicketPane(PANE_LEG_MONTAGE), m_pView(pView) {}

// The montages go first, then the window. Clearing the user data before DestroyWindow makes PaneOf
// return null for this handle, so a late ticket event finds no pane instead of one that is half
// destroyed.
CLegMontageWnd::~CLegMontageWnd()
{
    for (COptionMontage*& p : m_apMontages) {
        delete p;
        p = nullptr;
    }
    HWND h = Window();
    if (h && IsWindow(h)) {
        SetWindowLongPtrA(h, GWLP_USERDATA, 0);
        DestroyWindow(h);
    }
}

// Brings the four montage slots into line with the ticket's legs. Slot i belongs to leg i.
// Montages are created on first need and afterwards kept: a slot that loses its leg has its
// montage's symbol cleared and its window hidden, ready for reuse. With bInit the labels show
// symbols even where a description exists.
void CLegMontageWnd::RefreshLegs(bool bInit)
{
    HWND hWnd = Window();
    if (!hWnd) return;
    int32_t nLegs = 0;
    // The ticket answers by writing through the pointer. nLegs starts at 0, so without an answer
    // every slot is treated as empty.
    NotifyTicket(this, TE_LEG_COUNT, 0, reinterpret_cast<intptr_t>(&nLegs));
    static const POINT kAt[LEG_MONTAGE_SLOTS] = {{10, 20}, {462, 20}, {10, 175}, {462, 175}};
    const bool bComposite = IsDlgButtonChecked(hWnd, IDC_LEG_COMPOSITE) == BST_CHECKED;
    for (int i = 0; i < LEG_MONTAGE_SLOTS; ++i) {
        HWND hLabel = GetDlgItem(hWnd, 1147 + i);
        // The leg record is allocated on each turn, and both ways out of the turn, the continue
        // and the end of the body, must delete it.
        TradeStrategyRec* pLeg = new TradeStrategyRec();
        int32_t n = i;
        bool bHave = i < nLegs;
        if (bHave) NotifyTicket(this, TE_GET_LEG, reinterpret_cast<intptr_t>(&n), reinterpret_cast<intptr_t>(pLeg));
        if (bHave && pLeg->szSymbol[0] && pLeg->iOptionType == TRADE_LEG_STOCK) {
            delete pLeg;
            continue;
        }
        if (bHave && pLeg->szSymbol[0]) {
            if (!m_apMontages[i]) {
                m_apMontages[i] = new COptionMontage(hWnd);
                m_apMontages[i]->SetMontageOwner(m_hOwnerWnd);
                if (m_apMontages[i]->CreateTracker(hWnd))
                    SetWindowPos(m_apMontages[i]->Window(), nullptr, kAt[i].x, kAt[i].y, 442, 135, SWP_NOZORDER | SWP_NOACTIVATE);
            }
            COptionMontage* m = m_apMontages[i];
            char sz[64];
            snprintf(sz, sizeof sz, "%s", pLeg->szSymbol);
            // The symbol is set only when it differs from what the montage already shows, so a
            // refresh that changes another leg leaves this one alone. A symbol index that is zero
            // or invalid counts as different and is tested before QBuf is indexed with it.
            if (!m->Symbol() || !IsSymbolIndex(m->Symbol()) || strcmp(QBuf[m->Symbol()].szSymbol, sz) != 0)
                m->SetMontageSymbol(sz);
            if (m->Window()) ShowWindow(m->Window(), SW_SHOW);
            SetWindowTextA(hLabel, pLeg->szDescription[0] && !bInit ? pLeg->szDescription : pLeg->szSymbol);
            ShowWindow(hLabel, SW_SHOW);
        } else {
            if (COptionMontage* m = m_apMontages[i]) {
                m->SetMontageSymbol(nullptr);
                if (m->Window()) ShowWindow(m->Window(), SW_HIDE);
            }
            SetWindowTextA(hLabel, " ");
            ShowWindow(hLabel, SW_HIDE);
        }
        delete pLeg;
    }
    for (COptionMontage* m : m_apMontages)
        if (m) m->ShowMontageComp(bComposite);
    // CMarketBookPane answers this event with ImpliedDepthOfMarket, which reads the montages. It
    // is therefore sent last, after symbols and composite mode have been settled.
    NotifyTicket(this, TE_MONTAGE_CHANGED, 0, 0);
}

LRESULT CLegMontageWnd::OnTicketEvent(HWND hTarget, UINT, WPARAM, LPARAM)
{
    CLegMontageWnd* p = PaneOf<CLegMontageWnd>(hTarget);
    // The handle comparison rejects events for a window that is not the pane's current one.
    if (p && p->Window() == hTarget) p->RefreshLegs(false);
    return 0;
}

bool CLegMontageWnd::OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser)
{
    switch (uMsg) {
    case WM_INITDIALOG: {
        m_hRequestWnd = hWnd;
        m_nPaneId = PANE_LEG_MONTAGE;
        static const POINT kLabels[LEG_MONTAGE_SLOTS] = {{171, 8}, {634, 8}, {171, 160}, {634, 160}};
        // The labels get ids 1147 to 1150, the ones RefreshLegs looks up with GetDlgItem. Both
        // they and the composite box must exist before the RefreshLegs call below.
        for (int i = 0; i < LEG_MONTAGE_SLOTS; ++i) {
            HWND h = MakeChild(hWnd, "STATIC", " ", 0, 1147 + i);
            SetWindowPos(h, nullptr, kLabels[i].x, kLabels[i].y, 240, 12, SWP_NOZORDER);
        }
        HWND hBox = MakeChild(hWnd, "BUTTON", "Option Composite", WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP, IDC_LEG_COMPOSITE);
        SetWindowPos(hBox, nullptr, 50, 0, 110, 20, SWP_NOZORDER);
        SendMessageA(hBox, WM_SETFONT, SendMessageA(hWnd, WM_GETFONT, 0, 0), FALSE);
        RefreshLegs(true);
        // The window takes its size here but stays hidden until CBookView::ShowComponents shows
        // it.
        SetWindowPos(hWnd, nullptr, 0, 0, 915, 350, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE | SWP_HIDEWINDOW);
        if (m_pOwner)
            for (int nCode : {TE_LEGS_CHANGED, TE_LEGS_LOADED, TE_SEND_INDIVIDUALLY})
                m_pOwner->SubscribeTicketEventWrap(nCode, hWnd, OnTicketEvent, 0, 0);
        *pResult = TRUE;
        return true;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_LEG_COMPOSITE) {
            const bool bOn = IsDlgButtonChecked(hWnd, IDC_LEG_COMPOSITE) == BST_CHECKED;
            for (COptionMontage* m : m_apMontages)
                if (m) m->ShowMontageComp(bOn);
            *pResult = 0;
            return true;
        }
        break;
    case WM_SYSCOMMAND:
        // The system uses the low four bits of the command internally, so they are masked off
        // before the comparison. Closing only hides the window, and the view is told so that its
        // check box is cleared too. The montages and their symbols stay.
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            ShowWindow(hWnd, SW_HIDE);
            if (m_pView) m_pView->ShowComponents(false);
            *pResult = 0;
            return true;
        }
        return false;
    // Reported as handled, so the default handling, which would destroy the window, does not run.
    case WM_CLOSE: *pResult = 0; return true;
    default: break;
    }
    return CTicketPane::OnMessage(hWnd, uMsg, wParam, lParam, pResult, lUser);
}

// ---- the view ----

CBookView::CBookView() : CTicketPane(PANE_BOOK_VIEW) {}

// Deleting the leg window object also destroys its window and montages. The brush goes afterwards;
// WM_CTLCOLOR replies hand it out while the view is in use.
CBookView::~CBookView()
{
    delete m_pLegWnd;
    m_pLegWnd = nullptr;
    if (m_hBack) DeleteObject(m_hBack);
}

// Gives a table its colours, font, options and menu. The colours-only form stops after the font
// and is run again after settings are loaded, so that these colours hold whatever the load
// changed. The full form resets the table first. A null table is ignored.
void CBookView::SetupBookTable(tdWinTableRec* t, bool bTop, bool bColoursOnly)
{
    if (!t) return;
    if (!bColoursOnly) {
        WtResetTable(t);
    }
    // The default cell pair is colour entry 0 of the table: set first, so that the entries below
    // (entry 0 "Table Defaults") decide.
    WtSetColorPair(t, WT_COLOR_DEFAULT, 2, RGB(255, 255, 255), RGB(250, 100, 100));
    // All 64 entries are blanked first, so that nothing from an earlier set survives beside the
    // ones written below.
    for (int i = 0; i < 64; ++i) {
        tdWtColorIndexRec e = {};
        WtSetColorIndex(t, i, &e);
    }
    SetColour(t, 0, RGB(0, 0, 255), RGB(255, 255, 255), "Table Defaults");
    if (bTop) {
        // WriteTopRow picks these by number: 1 for a negative price, 2 for any other, 3 for the
        // marked side of an inverse book. Renumbering them here means changing it there.
        SetColour(t, 1, RGB(255, 0, 0), RGB(255, 255, 255), "Ask or Bid < 0");
        SetColour(t, 2, RGB(0, 0, 255), RGB(255, 255, 255), "Ask or Bid > 0");
        SetColour(t, 3, RGB(0, 0, 255), RGB(255, 255, 0), "Inverse Top of Book");
    }
    WtSetColorPair(t, WT_COLOR_HEADERGRAD, 2, RGB(254, 254, 254), RGB(221, 221, 220));
    WtSetColorPair(t, WT_COLOR_FOCUSRECT, 1, RGB(100, 100, 100), 0);
    WtSetColorPair(t, WT_COLOR_GRID, 1, RGB(200, 200, 200), 0);
    WtSetColorPair(t, WT_COLOR_HIGHLIGHT, 2, RGB(50, 150, 50), RGB(210, 210, 210));
    WtSetColorPair(t, WT_COLOR_HEADERTEXT, 1, RGB(84, 84, 84), 0);
    WtSetColorPair(t, WT_COLOR_ALTROWS, 2, RGB(236, 242, 253), RGB(255, 255, 255));
    LOGFONTA lf = {};
    lf.lfHeight = 14;
    snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "Arial");
    WtSet(t, WT_TBL_LOGFONT, 0, reinterpret_cast<INT_PTR>(&lf), 0);
    if (bColoursOnly) return;
    // The two tables differ in two option bits: the top table clears 0x100 and sets 0x1000, the
    // depth table does the reverse.
    if (bTop) {
        WtSet(t, WT_TBL_CLEAROPTIONS, 0, 0x8000 | 0x4000 | 0x2000 | 0x100 | 0x10, 0);
        WtSet(t, WT_TBL_SETOPTIONS, 0, 0x1000 | 0x200 | 0x80 | 0x40 | 0x4, 0);
    } else {
        WtSet(t, WT_TBL_CLEAROPTIONS, 0, 0x8000 | 0x4000 | 0x2000 | 0x1000 | 0x10, 0);
        WtSet(t, WT_TBL_SETOPTIONS, 0, 0x200 | 0x100 | 0x80 | 0x40 | 0x4, 0);
    }
    WtEnableColorSetup(t, 1, nullptr, nullptr);
    WtSetMarkMode(t);
    WtClearMenu(t);
    AddTicketTableMenu(t, this, true);
}

void CBookView::OnTableMenuCommand(tdWinTableRec* t, int nCmd)
{
    // The table gets the first chance at the command. A result of zero or more means it was dealt
    // with, and only the rest reaches the switch.
    if (!t || WtDoCommand(t, nCmd) >= 0)
        return;
    const bool bTop = t == m_pTop;
    const bool bMain = m_nOwnerType == 460;
    // The owner type selects the pair of settings files. The same names are used in OnInitDialog
    // and SaveTables, and all three places must agree or saved settings will not be found again.
    const char* pszFile = bTop ? (bMain ? "TopOfBook.cfg" : "StwToB.cfg") : (bMain ? "DepthOfMarket.cfg" : "StwMktDpt.cfg");
    switch (nCmd) {
    case 2002: SetupBookTable(t, bTop, false); break;
    case 2004: SetupBookTable(t, bTop, true); break;
    case 2005:
    case 10070:
        // Both commands reload the saved settings and differ in the parts asked for: 2005 passes
        // 8, while 10070 passes 3, the same value as at start-up. The colours are then put back.
        WtLoadSettingsIn(t, pszFile, nCmd == 2005 ? 8 : 3, "Save");
        SetupBookTable(t, bTop, true);
        break;
    case 2006: ShowTicketProfiles(this); break;
    case 2007: ToggleConfirmation(m_nOwnerType); break;
    case 5080:
        if (m_pOwner) m_pOwner->SaveLayout(nullptr, nullptr);
        break;
    case 6861: ToggleTicketMenu(this); break;
    default:
        if (nCmd >= kProfileMenuFirstId) TicketSetupMenuCmd(this, nCmd);
        break;
    }
}

// Builds the view's child windows, then its tables, montage and leg window, and only then
// subscribes to ticket events, so the handlers find everything in place. With an owner type other
// than 460 the heading controls are still created but stay hidden, and Layout gives them no room.
void CBookView::OnInitDialog(HWND hWnd)
{
    m_hRequestWnd = hWnd;
    m_nPaneId = PANE_BOOK_VIEW;
    m_hBack = CreateSolidBrush(kBack);
    const bool bMain = m_nOwnerType == 460;
    HWND hLabel = MakeChild(hWnd, "STATIC", "Depth of Market", bMain ? WS_VISIBLE : 0, IDC_BOOK_LABEL);
    SetArial(hLabel, 16, true);
    MakeChild(hWnd, "STATIC", "", bMain ? WS_VISIBLE : 0, IDC_BOOK_LABEL2);
    HWND hBox = MakeChild(hWnd, "BUTTON", "Show Components", (bMain ? WS_VISIBLE : 0) | BS_AUTOCHECKBOX | WS_TABSTOP,
                          IDC_BOOK_COMPONENTS);
    SetArial(hBox, 14, false);
    HWND hDisc = MakeChild(hWnd, "STATIC", "Disclaimer: Prices within matrix are indicative only", WS_VISIBLE,
                           IDC_BOOK_DISCLAIMER);
    SetArial(hDisc, 14, false);
    HWND hDepth = MakeChild(hWnd, "WinTbl", "MarketDepthWinTbl", WS_VISIBLE | WS_BORDER, IDC_BOOK_DEPTH);
    HWND hTop = MakeChild(hWnd, "WinTbl", "TopBookWinTbl", WS_BORDER, IDC_BOOK_TOP);
    // Either pointer can stay null when the window could not be created. The methods that use the
    // tables test for it.
    m_pDepth = hDepth ? WtFromWindow(hDepth) : nullptr;
    m_pTop = hTop ? WtFromWindow(hTop) : nullptr;
    // The tables took their names at creation; their window texts are the titles of their prints.
    if (hDepth) SetWindowTextA(hDepth, "Depth of Market Table");
    if (hTop) SetWindowTextA(hTop, "Top Book Table");
    SetupBookTable(m_pDepth, false, false);
    SetupBookTable(m_pTop, true, false);
    const char* pszDepthFile = bMain ? "DepthOfMarket.cfg" : "StwMktDpt.cfg";
    const char* pszTopFile = bMain ? "TopOfBook.cfg" : "StwToB.cfg";
    // A negative result means no settings could be loaded. In that case columns with field ids
    // from 17615 up are hidden and the lower ones shown. After a successful load the user's own
    // choice of columns stands.
    if (m_pDepth && WtLoadSettingsIn(m_pDepth, pszDepthFile, 3, "Save") < 0) {
        // The default columns: the implied prices and sizes only.
        for (int i = 0, n = WtGet(m_pDepth, WT_COL_COUNT, 0, nullptr); i < n; ++i)
            if (tdWtColumnRec* c = WtGetColumnRec(m_pDepth, 0, i))
                WtSet(m_pDepth, c->fieldId >= 17615 ? WT_COL_SETFLAGS : WT_COL_CLEARFLAGS, i, WT_CF_HIDDEN, 0);
    }
    if (m_pTop) {
        WtLoadSettingsIn(m_pTop, pszTopFile, 3, "Save");
        SetupBookTable(m_pTop, true, true);
    }
    // Tab 0 is the depth table. Tab 1 is the top table, or the montage while legs are sent
    // individually; ApplyTab renames it to match.
    HWND hTabs = MakeChild(hWnd, WC_TABCONTROLA, "", WS_VISIBLE | TCS_BOTTOM | WS_CLIPSIBLINGS, IDC_BOOK_TABS);
    TCITEMA ti = {};
    ti.mask = TCIF_TEXT;
    ti.pszText = const_cast<char*>("Depth of Market");
    SendMessageA(hTabs, TCM_INSERTITEMA, 0, (LPARAM)&ti);
    ti.pszText = const_cast<char*>("Top of Book");
    SendMessageA(hTabs, TCM_INSERTITEMA, 1, (LPARAM)&ti);
    m_Montage.CreateMontageDialog(PANE_OPTION_MONTAGE, hWnd);
    if (m_Montage.Window()) ShowWindow(m_Montage.Window(), SW_HIDE);
    m_pLegWnd = new CLegMontageWnd(this);
    m_pLegWnd->CreatePaneDialog(PANE_LEG_MONTAGE, this, m_pOwner);
    // The five rows must exist before any price arrives, because WriteTopRow ignores a row number
    // beyond the table's end.
    ResetTopRows();
    if (m_pOwner)
        for (int nCode : std::initializer_list<int>{TICKET_EVENT_TOP_OF_BOOK, TE_MONTAGE_CLICK, TE_SEND_INDIVIDUALLY, TE_CURRENT_LEG})
            m_pOwner->SubscribeTicketEventWrap(nCode, hWnd, OnTicketEvent, 0, 0);
    RECT rc;
    GetClientRect(hWnd, &rc);
    // WM_SIZE may have come before the children existed, so they are placed once from the present
    // client size.
    Layout(rc.right, rc.bottom);
}

// Empties the top table and adds one row per route without prices. Row i gets iRoute i, which
// ExchangeRow checks before it overwrites a row. Returns 0 when all rows are there, otherwise -1.
int CBookView::ResetTopRows()
{
    if (!m_pTop) return -1;
    WtClearRows(m_pTop, 0);
    for (int i = 0; i < BOOK_ROWS; ++i) {
        TOPBOOKWINTBL r = {};
        r.iRoute = i;
        snprintf(r.szRoute, sizeof r.szRoute, "%s", kRoutes[i]);
        r.fBid = r.fMid = r.fAsk = kNoPrice;
        // A missing bid is minus kNoPrice and a missing ask plus kNoPrice, so the two sides need
        // different tests wherever the hidden fields are read.
        r.fHiddenBid = -kNoPrice;
        r.fHiddenAsk = kNoPrice;
        WtAddRow(m_pTop, 0, &r, WT_POS_END);
    }
    return Rows(m_pTop) == BOOK_ROWS ? 0 : -1;
}

// Turns a computed row into what the user sees. The hidden fields keep the signed prices for
// PriceClick and PriceUpdate, while the visible bid and ask may lose their sign or change places.
// View flags: 1 the inverse display is wanted, 2 the book is negative, 4 write even if unchanged,
// 8 colour the marked side.
void CBookView::WriteTopRow(int nRow, const TOPBOOKWINTBL& in)
{
    if (!m_pTop || nRow < 0 || nRow >= Rows(m_pTop)) return;
    TOPBOOKWINTBL old;
    int nPhys = WtReadRowAt(m_pTop, 0, nRow, &old);
    if (nPhys < 0) return;
    // An identical row is not written again. Flag 4 overrides this because a change of flags can
    // alter the look of a row whose data is the same.
    if (!(m_uViewFlags & 4) && !memcmp(&old, &in, sizeof old)) return;
    TOPBOOKWINTBL r = in;
    // The factor either keeps the minus sign or removes it. A hidden bid of -0.35 shows as -0.35
    // when the defaults ask for the sign and as 0.35 otherwise, in colour 1 both times.
    const float s = m_pTradeDefaults && TdShowNegativeSign(m_pTradeDefaults) ? 1.0f : -1.0f;
    int cBid = 2, cMid = 2, cAsk = 2;
    if (r.fHiddenBid != -kNoPrice && r.fHiddenBid < 0) cBid = 1, r.fBid = s * r.fHiddenBid;
    if (r.fMid != kNoPrice && r.fMid < 0) cMid = 1, r.fMid = s * r.fMid;
    if (r.fHiddenAsk != kNoPrice && r.fHiddenAsk < 0) cAsk = 1, r.fAsk = s * r.fHiddenAsk;
    bool bMarkAsk = false, bMarkBid = false;
    // Only the smart and implied NBBO rows take part in the inverse display. The ask is the marked
    // side until flag 2 turns the row round.
    if ((m_uViewFlags & 1) && (nRow == 3 || nRow == 4)) {
        bMarkAsk = true;
        if (m_uViewFlags & 2) {
            // A negative book is shown from the other side, with bid and ask exchanged and their
            // signs dropped. A hidden bid of -1.20 and ask of -1.00 become a bid of 1.00 and an
            // ask of 1.20, so the bid stays below the ask. The sizes move with their prices, and
            // the mark moves to the bid.
            r.fAsk = r.fHiddenBid == -kNoPrice ? kNoPrice : fabsf(r.fHiddenBid);
            r.iAskSize = r.iHiddenBidSize;
            r.fBid = r.fHiddenAsk == kNoPrice ? kNoPrice : fabsf(r.fHiddenAsk);
            r.iBidSize = r.iHiddenAskSize;
            if (r.fMid != kNoPrice) r.fMid = fabsf(r.fMid);
            cBid = cMid = cAsk = 2;
            bMarkAsk = false, bMarkBid = true;
        }
    }
    if (m_uViewFlags & 8) {
        if (bMarkAsk) cAsk = 3;
        if (bMarkBid) cBid = 3;
    }
    // The largest int stands for a size that was not limited by any leg, and is shown as 0.
    if (r.iBidSize == 2147483647) r.iBidSize = 0;
    if (r.iAskSize == 2147483647) r.iAskSize = 0;
    WtWriteRow(m_pTop, 0, nPhys, &r);
    // The price and size cells of a side share one colour; the mid has its own.
    WtSetCellColor(m_pTop, 0, nPhys, 16016, cBid);
    WtSetCellColor(m_pTop, 0, nPhys, 16024, cBid);
    WtSetCellColor(m_pTop, 0, nPhys, 17601, cMid);
    WtSetCellColor(m_pTop, 0, nPhys, 16020, cAsk);
    WtSetCellColor(m_pTop, 0, nPhys, 16028, cAsk);
    InvalidateRect(GetDlgItem(Window(), IDC_BOOK_TOP), nullptr, FALSE);
}

// Stores both tables' settings and the montage's. If either table is missing, nothing is saved and
// the result is -1.
int CBookView::SaveTables()
{
    if (!m_pDepth || !m_pTop) return -1;
    const bool bMain = m_nOwnerType == 460;
    WtSaveSettingsIn(m_pDepth, bMain ? "DepthOfMarket.cfg" : "StwMktDpt.cfg", 0, "Save");
    WtSaveSettingsIn(m_pTop, bMain ? "TopOfBook.cfg" : "StwToB.cfg", 0, "Save");
    m_Montage.SaveMontageTables();
    return 0;
}

int CBookView::SelectedTab() const
{
    HWND h = Window() ? GetDlgItem(Window(), IDC_BOOK_TABS) : nullptr;
    return h ? (int)SendMessageA(h, TCM_GETCURSEL, 0, 0) : 0;
}

// Setting the selection by message raises no TCN_SELCHANGE, so the page has to be switched by
// hand. Numbers other than 0 and 1 are ignored.
void CBookView::SelectTab(int nTab)
{
    HWND h = Window() ? GetDlgItem(Window(), IDC_BOOK_TABS) : nullptr;
    if (!h || nTab < 0 || nTab > 1) return;
    SendMessageA(h, TCM_SETCURSEL, (WPARAM)nTab, 0);
    ApplyTab(nTab, false);
}

// Shows one of depth table, top table and montage and hides the other two. In texts-only mode nTab
// is replaced by the selected tab, and the pages are touched only if tab 1 is open, since the
// sending mode affects no other page.
void CBookView::ApplyTab(int nTab, bool bTextsOnly)
{
    HWND hWnd = Window();
    if (!hWnd) return;
    const bool bIndividually = GetSendIndividually(this) != 0;
    HWND hTabs = GetDlgItem(hWnd, IDC_BOOK_TABS);
    TCITEMA ti = {};
    ti.mask = TCIF_TEXT;
    ti.pszText = const_cast<char*>(bIndividually ? "Montage" : "Top of Book");
    SendMessageA(hTabs, TCM_SETITEMA, 1, (LPARAM)&ti);
    if (bTextsOnly) nTab = SelectedTab();
    if (bTextsOnly && nTab != 1) return;
    HWND hDepth = GetDlgItem(hWnd, IDC_BOOK_DEPTH), hTop = GetDlgItem(hWnd, IDC_BOOK_TOP);
    HWND hMontage = m_Montage.Window();
    const char* pszLabel = "Depth of Market";
    bool bDisclaimer = true;
    if (nTab == 1 && bIndividually) {
        ShowWindow(hDepth, SW_HIDE), ShowWindow(hTop, SW_HIDE);
        if (hMontage) ShowWindow(hMontage, SW_SHOW);
        pszLabel = "Montage", bDisclaimer = false;
    } else if (nTab == 1) {
        ShowWindow(hDepth, SW_HIDE), ShowWindow(hTop, SW_SHOW);
        if (hMontage) ShowWindow(hMontage, SW_HIDE);
        pszLabel = "Top of Book";
    } else {
        ShowWindow(hTop, SW_HIDE), ShowWindow(hDepth, SW_SHOW);
        if (hMontage) ShowWindow(hMontage, SW_HIDE);
    }
    SetDlgItemTextA(hWnd, IDC_BOOK_LABEL, pszLabel);
    ShowWindow(GetDlgItem(hWnd, IDC_BOOK_DISCLAIMER), bDisclaimer ? SW_SHOW : SW_HIDE);
}

// The one place that switches the leg window, reached from the check box and from closing that
// window. It sets the flag, the box and the window together so that they agree. The legs are
// refreshed before the window appears, so it does not open on old symbols.
void CBookView::ShowComponents(bool bOn)
{
    m_bShowComponents = bOn;
    if (Window()) CheckDlgButton(Window(), IDC_BOOK_COMPONENTS, bOn ? BST_CHECKED : BST_UNCHECKED);
    if (m_pLegWnd && m_pLegWnd->Window()) {
        if (bOn) m_pLegWnd->RefreshLegs(false);
        ShowWindow(m_pLegWnd->Window(), bOn ? SW_SHOW : SW_HIDE);
    }
}

// Stacks heading, disclaimer, page and tabs. With owner type 460 and H = 300 the heading takes 21,
// the table starts at 37 with height 240 and ends at 277, and the tabs start at 278. The montage
// has no disclaimer, so it starts at 21 with height 256 and ends at the same place.
void CBookView::Layout(int W, int H)
{
    HWND hWnd = Window();
    auto place = [hWnd](int nId, int x, int y, int w, int h) {
        // Heights and widths that come out negative in a very small window are raised to 0.
        if (HWND c = GetDlgItem(hWnd, nId)) SetWindowPos(c, nullptr, x, y, w < 0 ? 0 : w, h < 0 ? 0 : h, SWP_NOZORDER | SWP_NOACTIVATE);
    };
    int y = 0;
    if (m_nOwnerType == 460) {
        place(IDC_BOOK_LABEL, 0, 0, 140, 21);
        place(IDC_BOOK_COMPONENTS, 140, 0, 140, 21);
        place(IDC_BOOK_LABEL2, 280, 0, W - 280, 21);
        y = 21;
    }
    place(IDC_BOOK_DISCLAIMER, 0, y, W, 16);
    place(IDC_BOOK_DEPTH, 0, y + 16, W, H - y - 39);
    place(IDC_BOOK_TOP, 0, y + 16, W, H - y - 39);
    if (m_Montage.Window()) SetWindowPos(m_Montage.Window(), nullptr, 0, y, W, H - y - 23, SWP_NOZORDER | SWP_NOACTIVATE);
    // The tabs are moved only if they fit below the disclaimer. With the heading that needs H of
    // at least 59.
    if (H - 22 >= y + 16) place(IDC_BOOK_TABS, 0, H - 22, W, 21);
}

// Sends the price under the focus cell to the ticket as TE_BOOK_PRICE. The signed price is sent,
// not the one on display, so a click on a price shown without its minus sign still gives the
// negative value.
void CBookView::PriceClick(bool bTop)
{
    tdWinTableRec* t = bTop ? m_pTop : m_pDepth;
    if (!t) return;
    tdWtCellPos pos = {};
    if (WtGetCellPos(t, WT_CELL_FOCUS, &pos) < 0 || pos.row < 0 || pos.col < 0) return;
    tdWtColumnRec* c = WtGetColumnRec(t, 0, WtFocusColumnIndex(t));
    if (!c) return;
    float f;
    if (!bTop) {
        MARKETDEPTHWINTBL r;
        if (WtReadDisplayRow(t, 0, pos.row, &r) < 0) return;
        // Ask price and ask size both give the ask; any other column gives the bid. The price is
        // stored without a sign and gets it back from the sign field.
        f = c->fieldId == 17613 || c->fieldId == 17614 ? r.iAskSign * r.fImplAsk : r.iBidSign * r.fImplBid;
        NotifyTicket(this, TE_BOOK_PRICE, 0, reinterpret_cast<intptr_t>(&f));
        return;
    }
    TOPBOOKWINTBL r;
    if (WtReadDisplayRow(t, 0, pos.row, &r) < 0) return;
    // Flags 1 and 2 together mean that WriteTopRow has exchanged the sides, so the bid column is
    // answered from the hidden ask and the ask column from the hidden bid.
    const bool bSwap = (m_uViewFlags & 3) == 3;
    if (c->fieldId == 16016) f = bSwap ? r.fHiddenAsk : r.fHiddenBid;
    else if (c->fieldId == 16020) f = bSwap ? r.fHiddenBid : r.fHiddenAsk;
    else if (c->fieldId == 17601) {
        f = r.fMid;
        const bool bShowSign = m_pTradeDefaults && TdShowNegativeSign(m_pTradeDefaults);
        // The mid has no hidden twin, so a sign dropped for display is restored here. In a turned
        // smart row a mid of -1.10 is displayed as 1.10 and sent as -1.10.
        if (bSwap || (!bShowSign && (m_uViewFlags & 2))) f = -f;
    } else return;
    // A click on a missing price sends nothing.
    if (f == kNoPrice || f == -kNoPrice) return;
    NotifyTicket(this, TE_BOOK_PRICE, 16, reinterpret_cast<intptr_t>(&f));
}

LRESULT CBookView::OnTicketEvent(HWND hTarget, UINT nCode, WPARAM, LPARAM lParam)
{
    CBookView* p = PaneOf<CBookView>(hTarget);
    const PaneEventRec* e = reinterpret_cast<const PaneEventRec*>(lParam);
    if (!p || p->Window() != hTarget || !e) return 0;
    switch ((int)nCode) {
    case TICKET_EVENT_TOP_OF_BOOK:
        // This event is a question: nValue names the row and nData points to the caller's buffer,
        // which is filled in place. A row outside the table leaves the buffer untouched.
        if (e->nData && p->m_pTop && e->nValue >= 0 && e->nValue < Rows(p->m_pTop))
            WtReadRowAt(p->m_pTop, 0, (int)e->nValue, reinterpret_cast<void*>(e->nData));
        break;
    case TE_MONTAGE_CLICK:
        // Montage clicks count only while legs are sent individually. In the other mode prices
        // come from clicks on the two tables, through PriceClick.
        if (GetSendIndividually(p) && e->nData) {
            tdWinTableRec* t = reinterpret_cast<tdWinTableRec*>(e->nData);
            Level2Entry r;
            if (WtReadEventRow(t, &r) >= 0 && (r.side == 1 || r.side == 2)) {
                float f = r.fPrice;
                NotifyTicket(p, 1868, 18, reinterpret_cast<intptr_t>(&f));
            }
        }
        break;
    // The tab number given here has no effect, as texts-only mode looks up the selected tab
    // itself.
    case TE_SEND_INDIVIDUALLY: p->ApplyTab(0, true); break;
    case TE_CURRENT_LEG:
        if (const TradeStrategyRec* l = reinterpret_cast<const TradeStrategyRec*>(e->nData)) p->m_Montage.SetMontageSymbol(l->szSymbol);
        else p->m_Montage.SetMontageSymbol(nullptr);
        break;
    default: break;
    }
    return 0;
}

bool CBookView::OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser)
{
    // lParam holds an event record only for the PM_ and TE_ messages. The window messages below
    // must not look through this pointer.
    const PaneEventRec* e = reinterpret_cast<const PaneEventRec*>(lParam);
    switch (uMsg) {
    case WM_INITDIALOG: OnInitDialog(hWnd); *pResult = TRUE; return true;
    case WM_SIZE: Layout(LOWORD(lParam), HIWORD(lParam)); *pResult = 0; return true;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        // The text background is set to the same colour as the brush; otherwise labels would show
        // a box of another shade behind their letters.
        if (uMsg != WM_CTLCOLORDLG) SetBkColor((HDC)wParam, kBack);
        *pResult = (LRESULT)m_hBack;
        return true;
    case WM_NOTIFY: {
        const NMHDR* h = reinterpret_cast<const NMHDR*>(lParam);
        if (h && h->idFrom == IDC_BOOK_TABS && h->code == TCN_SELCHANGE) {
            ApplyTab(SelectedTab(), false);
            *pResult = 0;
            return true;
        }
        return false;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_BOOK_COMPONENTS && HIWORD(wParam) == BN_CLICKED) {
            ShowComponents(IsDlgButtonChecked(hWnd, IDC_BOOK_COMPONENTS) == BST_CHECKED);
            *pResult = 0;
            return true;
        }
        // The depth table reacts when the button goes down, the top table when it comes up, and
        // the latter not at all while legs are sent individually.
        if ((LOWORD(wParam) == IDC_BOOK_DEPTH && HIWORD(wParam) == WTN_LBUTTONDOWN) ||
            (LOWORD(wParam) == IDC_BOOK_TOP && HIWORD(wParam) == WTN_LBUTTONUP && !GetSendIndividually(this))) {
            PriceClick(LOWORD(wParam) == IDC_BOOK_TOP);
            *pResult = 0;
            return true;
        }
        if ((LOWORD(wParam) == IDC_BOOK_DEPTH || LOWORD(wParam) == IDC_BOOK_TOP) && HIWORD(wParam) == WTN_MENUCOMMAND) {
            tdWinTableRec* t = LOWORD(wParam) == IDC_BOOK_TOP ? m_pTop : m_pDepth;
            if (t) OnTableMenuCommand(t, WtTakeMenuCommand(t));
            *pResult = 0;
            return true;
        }
        if ((LOWORD(wParam) == IDC_BOOK_DEPTH || LOWORD(wParam) == IDC_BOOK_TOP) && HIWORD(wParam) == WTN_POPUPMENU) {
            // The check marks and today's profiles.
            tdWinTableRec* t = LOWORD(wParam) == IDC_BOOK_TOP ? m_pTop : m_pDepth;
            if (t) {
                // The confirmation mark is set each time the menu opens, because the setting can
                // change without this table being told.
                WtSetMenuItemState(t, 0, 2007, TicketConfirmationOn(m_nOwnerType) ? MF_CHECKED : MF_UNCHECKED);
                if (m_nOwnerType != 490) RebuildTradeDefaultsMenu(t, this);
            }
            *pResult = 0;
            return true;
        }
        if (TicketPaneOnCommand(this, uMsg, wParam, lParam)) {
            *pResult = 0;
            return true;
        }
        return false;
    case PM_BOOK_RESET:
        if (e) m_nUnderlying = (int32_t)e->nValue;
        *pResult = ResetTopRows();
        return true;
    case PM_BOOK_DEPTH_ROW:
        if (e && e->nData && m_pDepth && e->nValue >= 0 && e->nValue < BOOK_DEPTH_ROWS) {
            // Rows are added until the wanted one exists, so they may arrive in any order. The
            // break keeps a failing add from looping for ever.
            while (Rows(m_pDepth) <= e->nValue) {
                MARKETDEPTHWINTBL z = {};
                if (WtAddRow(m_pDepth, 0, &z, WT_POS_END) < 0) break;
            }
            WtWriteRowAt(m_pDepth, 0, (int)e->nValue, reinterpret_cast<const void*>(e->nData));
            InvalidateRect(GetDlgItem(hWnd, IDC_BOOK_DEPTH), nullptr, FALSE);
        }
        *pResult = 0;
        return true;
    case PM_BOOK_TOP_ROW:
        if (e && e->nData) WriteTopRow((int)e->nValue, *reinterpret_cast<const TOPBOOKWINTBL*>(e->nData));
        *pResult = 0;
        return true;
    case PM_BOOK_FLAGS:
        if (e) m_uViewFlags = (uint32_t)e->nValue;
        *pResult = 0;
        return true;
    case TE_SELECT_MARKET_TAB:
        if (e) SelectTab((int)e->nValue);
        *pResult = 0;
        return true;
    case TE_GET_MARKET_TAB: *pResult = SelectedTab(); return true;
    case TE_CURRENT_LEG: {
        const TradeStrategyRec* l = e ? reinterpret_cast<const TradeStrategyRec*>(e->nData) : nullptr;
        m_Montage.SetMontageSymbol(l ? l->szSymbol : nullptr);
        *pResult = 0;
        return true;
    }
    case WM_NCDESTROY:
        for (int nId : {IDC_BOOK_LABEL, IDC_BOOK_COMPONENTS, IDC_BOOK_DISCLAIMER})
            DeleteFontOf(GetDlgItem(hWnd, nId));
        return false;
    default: break;
    }
    return CTicketPane::OnMessage(hWnd, uMsg, wParam, lParam, pResult, lUser);
}

// ---- the computing pane ----

CMarketBookPane::CMarketBookPane(CSpreadTicket* pOwner) : CTicketPane(PANE_BOOK, pOwner) {}
CMarketBookPane::~CMarketBookPane() {}

// The count starts at 0 and is filled by the ticket through the pointer, so no answer reads as no
// legs.
int CMarketBookPane::LegCount()
{
    int32_t n = 0;
    NotifyTicket(this, TE_LEG_COUNT, 0, reinterpret_cast<intptr_t>(&n));
    return n;
}

bool CMarketBookPane::GetLeg(int i, TradeStrategyRec* pOut)
{
    int32_t n = i;
    // The symbol is cleared first. If the ticket writes nothing, the record left from the previous
    // leg is not taken for this one.
    pOut->szSymbol[0] = 0;
    NotifyTicket(this, TE_GET_LEG, reinterpret_cast<intptr_t>(&n), reinterpret_cast<intptr_t>(pOut));
    return pOut->szSymbol[0] != 0;
}

// Asks for the quantity and keeps it in m_nQuantity. ExchangeRow and SmartRow use the kept value
// without asking, so AllExchangeRows and PriceUpdate call this before they compute rows.
int CMarketBookPane::Quantity()
{
    int32_t a[4] = {0, 0, 0, 0};
    NotifyTicket(this, TE_QUANTITY, 0, reinterpret_cast<intptr_t>(a));
    return m_nQuantity = a[2];
}

// Computes one row of the top table. Each leg's quote is taken from the row's source, SumBookRow
// combines them, and the result goes to the view. If the row is the one orders go to, its quotes
// are also written into the legs as destination quotes. bNoSmart stops the smart row from being
// computed afterwards; SmartRow passes it when it calls back here, which keeps the two from
// calling each other endlessly.
int CMarketBookPane::ExchangeRow(int r, bool bNoSmart)
{
    if (GetSendIndividually(this)) return 0;
    if (r < 0 || r > 4) return -1;
    if (r == 3) {
        SmartRow();
        return 0;
    }
    tdWinTableRec* t = m_View.TopTable();
    TOPBOOKWINTBL row;
    // The row number and the stored route must agree, so that a row is not overwritten with
    // another route's prices.
    if (!t || WtReadRowAt(t, 0, r, &row) < 0 || row.iRoute != r) return -1;
    const bool bZero = m_pTradeDefaults && TdZeroForNoBidAsk(m_pTradeDefaults);
    const bool bRoute = m_pTradeDefaults && TdRouteBased(m_pTradeDefaults);
    // The rows whose quotes become the legs' destination quotes: the chosen exchange's, every
    // row after hours, and with Smart chosen the rows of its best bid and of its best ask.
    const bool bAfterHours = g_SessionState.nValue != 0;
    // With Smart chosen, the best bid and best ask may come from different exchanges, so each side
    // is marked separately. If row 0 has the best bid and row 2 the best ask, row 0 supplies only
    // the legs' bids and row 2 only their asks.
    const bool bMarkBid = r == m_nExchange || bAfterHours || (m_nExchange == 3 && r == m_nBestBidRow);
    const bool bMarkAsk = r == m_nExchange || bAfterHours || (m_nExchange == 3 && r == m_nBestAskRow);
    bool bExchangeQuoted = false;   // a montage of this row's legs so far listed the exchange
    BookLeg legs[5];
    int nUsed = 0;
    bool bLegsChanged = false;
    const int nLegs = LegCount();
    TradeStrategyRec* pLeg = new TradeStrategyRec();
    for (int i = 0; i < nLegs && i < 5; ++i) {
        if (!GetLeg(i, pLeg)) continue;
        const bool bStock = pLeg->iOptionType == TRADE_LEG_STOCK;
        // Up to four legs are options; the fifth place is accepted only for stock. Unused legs are
        // skipped without leaving a gap, as nUsed counts separately from i.
        if (i == 4 && !bStock) continue;
        const char c = pLeg->szSide[0];
        if (c != 'B' && c != 'S' && c != 'C') continue;
        if (bStock && pLeg->iRatio < 1) continue;
        BookLeg& l = legs[nUsed];
        // Any side but S is computed as a buy, and that includes C.
        l.cSide = c == 'S' ? 'S' : 'B';
        // Stock is counted in hundreds of shares, to match one option contract: 50 shares give a
        // ratio of 0.5. An option ratio of 0 is taken as 1.
        l.fRatio = bStock ? pLeg->iRatio * 0.01f : (float)(pLeg->iRatio ? pLeg->iRatio : 1);
        const int nSym = pLeg->iTaskSymId;
        // Stock legs in every row, and all legs in the implied NBBO row, use the national quote.
        // Its sizes are divided by 100. An unknown symbol gives zero prices and sizes.
        if (bStock || r == 4) {
            if (IsSymbolIndex(nSym)) {
                l.fBid = QBuf[nSym].fBid, l.fAsk = QBuf[nSym].fAsk;
                l.nBidSize = (int32_t)QBuf[nSym].fBidsize / 100, l.nAskSize = (int32_t)QBuf[nSym].fAsksize / 100;
            } else {
                l.fBid = l.fAsk = 0, l.nBidSize = l.nAskSize = 0;
            }
        } else {
            COptionMontage* m = m_View.Legs() ? m_View.Legs()->Montage(i) : nullptr;
            l.fBid = l.fAsk = 0, l.nBidSize = l.nAskSize = 0;
            const bool bBidListed = m && m->FindQuote(L2SIDE_BID, kCodes[r], &l.fBid, &l.nBidSize);
            if (!bBidListed) l.fBid = 0, l.nBidSize = 0;
            bool bAskListed = m && m->FindQuote(L2SIDE_ASK, kCodes[r], &l.fAsk, &l.nAskSize);
            if (!bAskListed) l.fAsk = 0, l.nAskSize = 0;
            // Under these two settings an ask the exchange does not list becomes a missing price
            // instead of 0. The sign follows the leg's side.
            if ((bZero || bRoute) && !bAskListed) l.fAsk = l.cSide == 'B' ? kNoPrice : -kNoPrice;
            bExchangeQuoted |= bBidListed || bAskListed;
        }
        // After hours, while no montage of the row lists the exchange, a marked row prices the
        // leg at its national quote.
        float fNatBid = 0, fNatAsk = 0;
        int32_t nNatBid = 0, nNatAsk = 0;
        if (IsSymbolIndex(nSym)) {
            fNatBid = QBuf[nSym].fBid, fNatAsk = QBuf[nSym].fAsk;
            nNatBid = (int32_t)QBuf[nSym].fBidsize / 100, nNatAsk = (int32_t)QBuf[nSym].fAsksize / 100;
        }
        const bool bMarked = !bStock && (bMarkBid || bMarkAsk);
        const bool bNational = bMarked && bAfterHours && r < 4 && !bExchangeQuoted;
        if (bNational) l.fBid = fNatBid, l.nBidSize = nNatBid, l.fAsk = fNatAsk, l.nAskSize = nNatAsk;
        CheckLegSide(&l.fBid, &l.nBidSize, l.fRatio, bZero || bRoute);
        CheckLegSide(&l.fAsk, &l.nAskSize, l.fRatio, bZero || bRoute);
        if (bMarked) {
            // The copy is compared below so that the leg is sent back only on a change. The
            // ticket's record was read whole, so fields not set here return with the values they
            // had.
            const TradeStrategyRec was = *pLeg;
            if (bMarkBid || bNational) pLeg->fDestBid = l.fBid, pLeg->iDestBidSize = l.nBidSize;
            if (bMarkAsk || bNational) pLeg->fDestAsk = l.fAsk, pLeg->iDestAskSize = l.nAskSize;
            // If either side is missing there is no mid. Otherwise 1.10 and 1.30 give 1.20.
            pLeg->fDestMid = pLeg->fDestBid == kNoPrice || pLeg->fDestAsk == kNoPrice ? kNoPrice
                                                                                     : (pLeg->fDestBid + pLeg->fDestAsk) / 2;
            pLeg->fBid = fNatBid, pLeg->fAsk = fNatAsk;
            if (bNational) pLeg->iBidSize = nNatBid, pLeg->iAskSize = nNatAsk;
            if (was.fDestBid != pLeg->fDestBid || was.iDestBidSize != pLeg->iDestBidSize ||
                was.fDestAsk != pLeg->fDestAsk || was.iDestAskSize != pLeg->iDestAskSize)
                bLegsChanged = true;
            // Once one leg's destination quote has changed, the marked legs after it are sent too,
            // even when their own values are the same.
            if (bLegsChanged || was.fBid != pLeg->fBid || was.fAsk != pLeg->fAsk || was.fDestMid != pLeg->fDestMid)
                NotifyTicket(this, TE_SET_LEG, i, reinterpret_cast<intptr_t>(pLeg));
        }
        ++nUsed;
    }
    delete pLeg;
    SumBookRow(legs, nUsed, bZero, &row);
    // Sent once, after all legs have been written, so a listener sees the complete set. A newly
    // chosen exchange is announced even if its quotes equal the old ones, unless the route-based
    // setting is on.
    if (bLegsChanged || (m_bExchangeChanged && !bRoute)) NotifyTicket(this, TE_LEG_DEST_CHANGED, 0, 0);
    FinishBookRow(&row, bZero || bRoute, m_nQuantity);
    SendPaneMsg(this, PM_BOOK_TOP_ROW, r, reinterpret_cast<intptr_t>(&row));
    if (r < 3 && !bNoSmart) SmartRow();
    return 0;
}

// Builds the smart row from the rows already in the view's table and remembers which rows gave the
// best bid and ask. Fewer than five rows means the table is not ready, and nothing is done.
void CMarketBookPane::SmartRow()
{
    tdWinTableRec* t = m_View.TopTable();
    TOPBOOKWINTBL rows[BOOK_ROWS];
    if (!t || Rows(t) < BOOK_ROWS) return;
    for (int i = 0; i < BOOK_ROWS; ++i) WtReadRowAt(t, 0, i, &rows[i]);
    int b = 0, a = 0;
    TOPBOOKWINTBL smart = rows[3];
    SmartBookRow(rows, &smart, &b, &a);
    // A new best row is computed again, so that with Smart chosen its quotes reach the legs.
    const bool bBidMoved = b != m_nBestBidRow || m_bExchangeChanged, bAskMoved = a != m_nBestAskRow || m_bExchangeChanged;
    // The new best rows are stored before the calls below, because ExchangeRow compares its row
    // with them to decide whose quotes reach the legs.
    m_nBestBidRow = b, m_nBestAskRow = a;
    if (bBidMoved) ExchangeRow(b, true);
    // When both sides moved to the same row, one computation serves both. With b = a = 1 the first
    // call does the work and this one is skipped.
    if (bAskMoved && (a != b || !bBidMoved)) ExchangeRow(a, true);
    const bool bTakeAll = m_pTradeDefaults && (TdZeroForNoBidAsk(m_pTradeDefaults) || TdRouteBased(m_pTradeDefaults));
    FinishBookRow(&smart, bTakeAll, m_nQuantity);
    SendPaneMsg(this, PM_BOOK_TOP_ROW, 3, reinterpret_cast<intptr_t>(&smart));
}

// Computes the five rows in order and then announces the destination quotes. While legs are sent
// individually ExchangeRow returns at once, so only the flags and the final event remain.
void CMarketBookPane::AllExchangeRows()
{
    Quantity();
    if ((GetSendIndividually(this) || m_nQuantity) && m_pTradeDefaults && TdZeroForNoBidAsk(m_pTradeDefaults)) {
        m_uBookFlags |= 0x20;
        SendFlags();
    }
    for (int r = 0; r < BOOK_ROWS; ++r) ExchangeRow(r, r == 4);
    NotifyTicket(this, TE_LEG_DEST_CHANGED, 0, 0);
}

// Decides whether the book as a whole is negative and then rewrites the rows to suit. In
// m_uBookFlags, 0x10 records that this has been done for a nonzero quantity and makes later calls
// return early, while 0x20 lets them through regardless. Bits 1, 2, 4 and 8 are those WriteTopRow
// tests.
void CMarketBookPane::PriceUpdate()
{
    if (((m_uBookFlags & 0x20) == 0 && (m_uBookFlags & 0x10)) || GetSendIndividually(this)) return;
    m_uBookFlags |= 8;
    tdWinTableRec* t = m_View.TopTable();
    TOPBOOKWINTBL nbbo = {}, smart = {};
    if (t && Rows(t) >= BOOK_ROWS) {
        WtReadRowAt(t, 0, 4, &nbbo);
        WtReadRowAt(t, 0, 3, &smart);
    }
    float fBid = nbbo.fHiddenBid, fAsk = nbbo.fHiddenAsk;
    // The NBBO row decides, but the smart row takes over if the NBBO has neither side, or lacks an
    // ask while its bid is negative.
    if ((fBid == -kNoPrice && fAsk == kNoPrice) || (fAsk == kNoPrice && fBid < 0)) fBid = smart.fHiddenBid, fAsk = smart.fHiddenAsk;
    Quantity();
    // Without a quantity the coloured mark is removed and only the smart and NBBO rows are
    // computed. The block after this one still runs if 0x10 was left set by an earlier call.
    if (!m_nQuantity) {
        m_uBookFlags &= ~8u;
        SendFlags();
        ExchangeRow(3, false);
        ExchangeRow(4, true);
    } else {
        m_uBookFlags |= 0x10;
    }
    if (m_uBookFlags & 0x10) {
        m_uBookFlags &= ~2u;
        // Flag 4 is raised for the length of the loop below, so that rows with unchanged data are
        // still drawn in their new form, and is cleared straight after.
        m_uBookFlags |= 4;
        const bool bBidMissing = fBid == -kNoPrice, bAskMissing = fAsk == kNoPrice;
        const bool bZero = m_pTradeDefaults && TdZeroForNoBidAsk(m_pTradeDefaults);
        if (!(bBidMissing && bAskMissing)) {
            // A bid of -1.20 with an ask of -1.00 makes the book negative; -0.50 with 0.20 does
            // not. A missing bid with a negative ask counts too, and so does a zero on one side
            // with a negative on the other if zero stands for no quote.
            if ((fBid < 0 && fAsk < 0) || (bZero && ((fBid == 0 && fAsk < 0) || (fAsk == 0 && fBid < 0))) ||
                (bBidMissing && fAsk < 0))
                m_uBookFlags |= 2;
        }
        // The flags go out before the rows, since the view formats each row as it arrives.
        SendFlags();
        for (int r : {1, 2, 3, 4, 0}) ExchangeRow(r, r == 4);
        m_uBookFlags &= ~4u;
    }
    SendFlags();
}

// Starts the book afresh after a change of legs or strategy. The top rows are emptied even when
// legs are sent individually. Bit 0x10 is cleared before PriceUpdate, which could otherwise return
// early.
void CMarketBookPane::Refresh()
{
    SendPaneMsg(this, PM_BOOK_RESET, m_nUnderlying, 0);
    if (GetSendIndividually(this)) return;
    AllExchangeRows();
    m_uBookFlags &= ~0x10u;
    SendFlags();
    PriceUpdate();
    ImpliedDepthOfMarket();
}

// Takes a route code and makes its row the source of the legs' destination quotes. Choosing the
// same one again does nothing.
void CMarketBookPane::ChooseExchange(const char* pszText)
{
    const int n = BookExchangeOfRoute(pszText);
    if (n == m_nExchange) return;
    m_nExchange = n;
    // Set only around the call. It makes SmartRow treat both best rows as moved, so with Smart
    // chosen both sides are written to the legs even though the best rows are the same as before.
    m_bExchangeChanged = true;
    ExchangeRow(n == 3 ? m_nBestBidRow : n, false);
    m_bExchangeChanged = false;
}

// Combines the price ladders of the legs' montages into implied depth rows. Legs without a montage
// are left out, and up to 64 levels a side are read.
void CMarketBookPane::ImpliedDepthOfMarket()
{
    CLegMontageWnd* w = m_View.Legs();
    DepthLevel aLevels[4][2][64];
    DepthLeg legs[4];
    int nUsed = 0;
    const int nLegs = LegCount();
    TradeStrategyRec* pLeg = new TradeStrategyRec();
    for (int i = 0; i < nLegs && i < 4; ++i) {
        COptionMontage* m = w ? w->Montage(i) : nullptr;
        if (!m || !GetLeg(i, pLeg)) continue;
        DepthLeg& d = legs[nUsed];
        d.nSide = pLeg->szSide[0] == 'B' ? 1 : pLeg->szSide[0] == 'S' ? 2 : 0;
        d.nRatio = pLeg->iRatio;
        d.nBid = ReadLadder(m->BidComp(), aLevels[nUsed][0], 64);
        d.nAsk = ReadLadder(m->AskComp(), aLevels[nUsed][1], 64);
        // The pointers lead into aLevels on this stack frame, so legs may be used only until this
        // method returns.
        d.pBid = aLevels[nUsed][0];
        d.pAsk = aLevels[nUsed][1];
        ++nUsed;
    }
    delete pLeg;
    MARKETDEPTHWINTBL rows[BOOK_DEPTH_ROWS];
    const int n = ImpliedDepth(legs, nUsed, rows, BOOK_DEPTH_ROWS);
    // All rows are sent, with zeroed ones after the first n. Otherwise a book that has become
    // shallower would keep old levels at the bottom.
    for (int i = 0; i < BOOK_DEPTH_ROWS; ++i) {
        MARKETDEPTHWINTBL z = {};
        SendPaneMsg(this, PM_BOOK_DEPTH_ROW, i, reinterpret_cast<intptr_t>(i < n ? &rows[i] : &z));
    }
}

LRESULT CMarketBookPane::OnTicketEvent(HWND hTarget, UINT nCode, WPARAM, LPARAM lParam)
{
    CMarketBookPane* p = PaneOf<CMarketBookPane>(hTarget);
    const PaneEventRec* e = reinterpret_cast<const PaneEventRec*>(lParam);
    if (!p || p->Window() != hTarget || !e) return 0;
    switch ((int)nCode) {
    case TE_LEGS_CHANGED:
    case TE_LEGS_LOADED:
    case TE_SEND_INDIVIDUALLY: p->Refresh(); break;
    case TE_STRATEGY_SET: {
        const StrategyRec* s = reinterpret_cast<const StrategyRec*>(e->nData);
        // A missing strategy or an index of 0 or less is stored as 0, meaning no underlying.
        p->m_nUnderlying = s && s->symbolIndex > 0 ? s->symbolIndex : 0;
        p->Refresh();
        break;
    }
    case TE_TRADE_DEFAULTS:
    case 1874:
        // Bit 1 follows the user's setting for the inverse display. Clearing 0x10 next lets
        // PriceUpdate run again under the new setting.
        p->m_uBookFlags = (p->m_uBookFlags & ~1u) | (p->m_pTradeDefaults && TdInverseTopOfBook(p->m_pTradeDefaults) ? 1u : 0u);
        p->m_uBookFlags &= ~0x10u;
        p->SendFlags();
        p->PriceUpdate();
        if ((int)nCode == TE_TRADE_DEFAULTS) p->AllExchangeRows();
        break;
    case TE_BOOK_EXCHANGE:
        // {flags, the route entry}: the entry begins with its name.
        p->ChooseExchange(reinterpret_cast<const char*>(e->nData));
        break;
    case TE_SAVE_SETTINGS: p->m_View.SaveTables(); break;
    case TE_SESSION_STATE:
        for (tdWinTableRec* t : {p->m_View.DepthTable(), p->m_View.TopTable()})
            if (t) WtSetUserText(t, 0, e->nValue ? "<Close>" : "N/A");
        break;
    case TE_MONTAGE_CHANGED: p->ImpliedDepthOfMarket(); break;
    case TE_MONTAGE_QUOTE:
        // The event comes from two sources. From an option montage, nData names the row to
        // compute: 0 to 2 an exchange, 4 the NBBO, and a negative number is ignored. From
        // elsewhere, all rows are computed.
        if (e->nPaneId != PANE_OPTION_MONTAGE) {
            // A leg's national quote changed (the legs' valuation): every row follows.
            p->AllExchangeRows();
            p->PriceUpdate();
            break;
        }
        if (e->nData < 0) break;
        if (e->nData <= 2) p->ExchangeRow((int)e->nData, false);
        else if (e->nData == 4) p->ExchangeRow(4, true);
        p->PriceUpdate();
        if (e->nValue) p->m_uBookFlags &= ~0x20u;
        p->SendFlags();
        break;
    // Computes nothing by itself, but lets the next PriceUpdate pass its first test.
    case TE_BOOK_FLAGS_RESET: p->m_uBookFlags = (p->m_uBookFlags & ~0x10u) | 0x20u; break;
    default: break;
    }
    return 0;
}

bool CMarketBookPane::OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser)
{
    switch (uMsg) {
    case WM_INITDIALOG:
        m_nPaneId = PANE_BOOK;
        // The view comes first because the rows are read from and written to its tables. Creating
        // it also creates the leg window whose montages supply the exchange quotes.
        if (m_View.CreatePaneDialog(PANE_BOOK_VIEW, this, m_pOwner))
            SetWindowPos(m_View.Window(), nullptr, 0, 0, 500, 500, SWP_NOZORDER | SWP_SHOWWINDOW);
        m_hRequestWnd = m_View.Window();
        if (m_pOwner)
            for (int nCode : std::initializer_list<int>{TE_LEGS_CHANGED, TE_LEGS_LOADED, TE_SEND_INDIVIDUALLY, TE_STRATEGY_SET, TE_TRADE_DEFAULTS,
                              TE_BOOK_EXCHANGE, TE_LAYOUT_RESTORED, TE_SAVE_SETTINGS, TE_SESSION_STATE, 1874,
                              TE_MONTAGE_CHANGED, TE_MONTAGE_QUOTE, TE_BOOK_FLAGS_RESET})
                m_pOwner->SubscribeTicketEventWrap(nCode, hWnd, OnTicketEvent, 0, 0);
        // Start with the user's inverse setting and no other bit, so the first PriceUpdate is not
        // held back.
        m_uBookFlags = m_pTradeDefaults && TdInverseTopOfBook(m_pTradeDefaults) ? 1u : 0u;
        SendFlags();
        PriceUpdate();
        AllExchangeRows();
        *pResult = TRUE;
        return true;
    case WM_SIZE:
        if (m_View.Window())
            SetWindowPos(m_View.Window(), nullptr, 0, 0, LOWORD(lParam), HIWORD(lParam), SWP_NOZORDER | SWP_NOACTIVATE);
        *pResult = 0;
        return true;
    default: break;
    }
    return CTicketPane::OnMessage(hWnd, uMsg, wParam, lParam, pResult, lUser);
}
