// The spread ticket windows (470 and the cancel/replace ticket 490): opening with the limits,
// the profile, the dialog's panes and their layout, the caption, the active ticket and the
// coloured frames, the original order table, and the layout and default-strategy files.
#include "SpreadTicket.h"

#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <initializer_list>

#include <algorithm>
#include <vector>

#include "LayoutFile.h"
#include "SpreadTicketLayout.h"
#include "SpreadTicketWnd.h"
#include "TradePricePane.h"
#include "TradeStrategyWnd.h"
#include "defaults/TdLookups.h"
#include "defaults/WindowPrefs.h"
#include "feed/Feed.h"
#include "links/Kdf.h"
#include "toolkit/DragDrop.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "WinTbl.h"
#include "../../resources/spindrel_ids.h"

namespace {

const char kSource[] = "SpreadTicketMain";
const char kStrategyFile[] = "SpreadTicketStrategy.cfg";
// Offsets into the view's parameter bytes: the name takes 0 to 79 and the tab's int 80 to 83.
// SaveState writes both, and ShowTicket reads the name back to find its strategy.
enum { IDC_ORG_ORDER_TABLE = 3008, VIEW_PARAM_NAME = 0, VIEW_PARAM_TAB = 80, VIEW_PARAM_RECT = 84 };

// The open spread and cancel/replace tickets, in the order they opened.
std::vector<CSpreadTicket*> s_tickets;
// The kind-470 ticket that takes new legs. It changes on activation, on minimising and in
// WM_DESTROY, and WM_PAINT compares against it to decide who gets a frame.
HWND s_hActive = nullptr;
HWND s_hExternal = nullptr;
// One colour shared by the tickets, replaced by event 1888; s_clrExternal is its counterpart for
// event 1890.
COLORREF s_clrActive = RGB(0, 204, 0);
const COLORREF kCxlRepColour = RGB(255, 128, 0);
COLORREF s_clrExternal = RGB(160, 32, 240);

int CountOf(int nType)
{
    return (int)std::count_if(s_tickets.begin(), s_tickets.end(), [&](CSpreadTicket* p) { return p->WindowType() == nType; });
}

CSpreadTicket* LastOf(int nType)
{
    for (auto it = s_tickets.rbegin(); it != s_tickets.rend(); ++it)
        if ((*it)->WindowType() == nType) return *it;
    return nullptr;
}

bool Restoring() { return g_Host.pfnRestoringLayout && g_Host.pfnRestoringLayout(); }

const char* LayoutFileOf(int nType) { return nType == 490 ? "SpreadTicketCxlRepLayout.cfg" : "SpreadTicketLayout.cfg"; }

// The first kind-470 window below hWnd in z-order that is not minimised.
HWND NextActiveBelow(HWND hWnd)
{
    // The walk starts at the window after hWnd, so hWnd itself is never the answer.
    for (HWND h = hWnd ? GetWindow(hWnd, GW_HWNDNEXT) : nullptr; h; h = GetWindow(h, GW_HWNDNEXT)) {
        CSpreadTicket* p = CSpreadTicket::FromTicketWindow(h);
        if (p && p->WindowType() == 470 && !IsIconic(h)) return h;
    }
    return nullptr;
}

HWND TopmostSpreadTicket(HWND hExcept)
{
    // hExcept also supplies the sibling list to search, so a null hExcept finds nothing. The walk
    // starts at the top of that list, not below hExcept as NextActiveBelow does.
    HWND hFirst = hExcept ? GetWindow(hExcept, GW_HWNDFIRST) : nullptr;
    for (HWND h = hFirst; h; h = GetWindow(h, GW_HWNDNEXT)) {
        CSpreadTicket* p = CSpreadTicket::FromTicketWindow(h);
        if (h != hExcept && p && p->WindowType() == 470 && !IsIconic(h)) return h;
    }
    return nullptr;
}

void Redraw(HWND h)
{
    if (CSpreadTicket* p = h ? CSpreadTicket::FromTicketWindow(h) : nullptr) p->RedrawFrame();
}

// The caption text after its prefix, cut after its last ')'.
void StrategyNameOf(HWND hWnd, char* pszOut, int cch)
{
    char sz[256] = "";
    GetWindowTextA(hWnd, sz, sizeof sz);
    const char* p = strstr(sz, ":  ");
    p = p ? p + 3 : sz;
    snprintf(pszOut, (size_t)cch, "%s", p);
    // This also drops the number SetTicketCaption adds to equal captions: "Spread Ticket:  ABC
    // (X)[1]" gives "ABC (X)". A name without a ')' stays whole, number included.
    if (char* q = strrchr(pszOut, ')')) q[1] = 0;
}

} // namespace

// ---- opening ----

HWND (*g_pfnSpreadTicketParent)() = nullptr;

namespace {
// Opens either kind. The object is listed and filled before its window exists, because creating
// the window already runs the dialog setup, which uses both.
HWND OpenTicket(int nType, HWND hOwner, bool bExternal, const char* pszOrderNo)
{
    if (!OpenerMayOpenView())
        return nullptr;
    const int nSpread = CountOf(470), nCxlRep = CountOf(490);
    const int nOwn = nType == 470 ? nSpread : nCxlRep;
    // At most nine of one kind and ten together: with nine spread tickets and one cancel/replace
    // ticket open, both kinds are refused. A refusal brings the last ticket of that kind into view
    // but still returns null.
    if (nOwn >= 9 || nSpread + nCxlRep >= 10) {
        CSpreadTicket* pLast = LastOf(nType);
        // A cancel/replace ticket always says so; a spread ticket only while a layout is restored.
        if (nType == 490 || Restoring())
            ShowMessageBox(hOwner, "Unable to open window.\nToo many Spread Tickets open.", "Spread Ticket Error", MB_OK);
        if (pLast && pLast->Wnd()) ShowWindow(pLast->Wnd(), SW_SHOW);
        return nullptr;
    }
    // A hook that is set but answers null falls back to the owner as well.
    HWND hParent = g_pfnSpreadTicketParent && g_pfnSpreadTicketParent() ? g_pfnSpreadTicketParent() : hOwner;
    CSpreadTicket* p = new CSpreadTicket(nType, IDD_SPREAD_TICKET, hParent);
    // ConstructTicket clears m_bExternal, so the flag is set on the finished object. The order
    // number must be in place before Open, since the original order table looks the order up while
    // the dialog initialises.
    p->m_bExternal = bExternal ? 1 : 0;
    if (nType == 490 && pszOrderNo)
        snprintf(p->m_szOrderNo, sizeof p->m_szOrderNo, "%.27s", pszOrderNo);
    s_tickets.push_back(p);
    bool bBound = false;
    HWND hWnd = p->Open(IDD_SPREAD_TICKET, nullptr, hParent, 0, &bBound);
    if (!hWnd) {
        s_tickets.erase(std::remove(s_tickets.begin(), s_tickets.end(), p), s_tickets.end());
        // Once bound, the object is deleted along with its window (SetDeleteWithWindow), so
        // deleting it here too would free it twice. Only an unbound object still belongs to this
        // function.
        if (!bBound) delete p;
        return nullptr;
    }
    if (bExternal) {
        SetWindowTextA(hWnd, "External Ticket");
        // The newest external ticket takes over the handle; an earlier one keeps its m_bExternal
        // flag and so its frame colour.
        s_hExternal = hWnd;
    }
    // The first spread ticket becomes active even if no activation message has arrived. If one
    // came during Open, s_hActive is already set and the event is not repeated.
    if (nType == 470 && !s_hActive) {
        s_hActive = hWnd;
        p->BroadcastPaneEvent(1889, 0, 0);
    }
    return hWnd;
}
} // namespace

HWND OpenSpreadTicket(HWND hParent, int bExternal, int) { return OpenTicket(470, hParent, bExternal != 0, nullptr); }

HWND FirstSpreadTicket(bool bExternalOnly)
{
    // Opening order decides, not z-order; entries without a live window are passed over.
    for (CSpreadTicket* p : s_tickets)
        if (p->WindowType() == 470 && (!bExternalOnly || p->m_bExternal) && p->Wnd() && IsWindow(p->Wnd()))
            return p->Wnd();
    return nullptr;
}

HWND OpenCxlRepSpreadTicket(HWND hParent, int, const char* pszOrderNo) { return OpenTicket(490, hParent, false, pszOrderNo); }

HWND GetActiveSpreadTicket() { return s_hActive && IsWindow(s_hActive) ? s_hActive : nullptr; }

int OpenSpreadTicketCount(int nType) { return CountOf(nType); }

// Hands a feed notification to the ticket's window. The record lives on this stack and
// SendMessageA returns only after the window has handled it, so record and text need to last no
// longer than the call.
static int NotifyTicketWindow(HWND hWnd, int nCode, intptr_t nValue, intptr_t nData)
{
    CSpreadTicket* p = hWnd ? CSpreadTicket::FromTicketWindow(hWnd) : nullptr;
    // A ticket leaves s_tickets in WM_DESTROY, so one that is being torn down is refused even if
    // its window still maps to an object.
    if (!p || p->WindowType() != 470 || std::find(s_tickets.begin(), s_tickets.end(), p) == s_tickets.end())
        return -1;
    PaneEventRec r = {nullptr, 0, 0, nValue, nData};
    SendMessageA(hWnd, UM_SPREADCMD, (WPARAM)nCode, reinterpret_cast<LPARAM>(&r));
    return 0;
}

int NotifySpreadTktUnderlying(HWND hWnd, const char* pszSymbol)
{
    // No symbol: the ticket cannot go on and says so (the legs pane closes it).
    return NotifyTicketWindow(hWnd, 2011, 0, reinterpret_cast<intptr_t>(pszSymbol));
}

int NotifySpreadTktLegSymbol(HWND hWnd, int nEntry, const char* pszSymbol)
{
    if (nEntry < 0 || !pszSymbol) return -1;
    return NotifyTicketWindow(hWnd, 2012, nEntry, reinterpret_cast<intptr_t>(pszSymbol));
}

int NotifySpreadTktLegEvent(HWND hWnd, int nEntry)
{
    if (nEntry < 0) return -1;
    // Here the entry number travels in the data field and the value is 0; NotifySpreadTktLegSymbol
    // puts it in the value field because the symbol text needs the data field.
    return NotifyTicketWindow(hWnd, 2013, 0, nEntry);
}

HWND GetExternalSpreadTicket() { return s_hExternal && IsWindow(s_hExternal) ? s_hExternal : nullptr; }

// ---- construction and the window messages of 470 and 490 ----

void CSpreadTicket::ConstructTicket()
{
    // From the moment a window is bound, the window's end is the object's end; OpenTicket's
    // failure path depends on this.
    SetDeleteWithWindow(true);
    // Kept as a member because WM_CTLCOLORDLG hands it to the system and WM_ERASEBKGND fills with
    // it again and again.
    m_hBackBrush = CreateSolidBrush(RGB(239, 238, 238));
    // A missing default profile is no error here: the trade defaults file stands in.
    if (!ProfileExists("<default>", 6) || !LoadProfile("<default>", 6, &m_TradeDefaults))
        LoadLevel2Defaults(&m_TradeDefaults, nullptr);
    if (!m_TradeDefaults.Flat.szProfileName[0])
        snprintf(m_TradeDefaults.Flat.szProfileName, sizeof m_TradeDefaults.Flat.szProfileName, "%s", "<standard>");
    if (m_nWindowType == 490)
        m_TradeDefaults.Flat.bDisplayOptions |= 0x04;
    m_TradeDefaults.Flat.bWindowType = 6;
    // m_bCompact stays 1 until the original order shows a display quantity or a trigger; then the
    // order table needs one more row.
    m_nTradeMode = 0, m_nPendingQty = 0, m_bCompact = 1, m_bExternal = 0;
}

void CSpreadTicket::SetTradeModeByName(const char* pszName) { SetTradeMode(TradeModeByName(pszName)); }

namespace {

// The original order table of a cancel/replace ticket.
struct OrgRow {
    char szLeft[128];
    char szRight[128];
};
static_assert(sizeof(OrgRow) == 256, "two 128-character texts");

// Appends a row to the pane. A negative nColour leaves the default colour; otherwise it is an
// index into the entries set up in CreateOriginalOrderTable.
void AddOrgRow(tdWinTableRec* t, int nPane, const char* pszLeft, const char* pszRight, int nColour)
{
    OrgRow r = {};
    snprintf(r.szLeft, sizeof r.szLeft, "%s", pszLeft);
    snprintf(r.szRight, sizeof r.szRight, "%s", pszRight);
    int nRow = WtAddRow(t, nPane, &r, WT_POS_END);
    if (nRow >= 0 && nColour >= 0) WtSetCellColor(t, nPane, nRow, 17301, nColour);
}

// TRIGGERQTY of an algorithm text (key=value pairs ended by '|').
void TriggerQtyOf(const char* pszAlgo, char* pszOut, int cch)
{
    pszOut[0] = 0;
    const char* p = pszAlgo ? strstr(pszAlgo, "TRIGGERQTY=") : nullptr;
    if (!p) return;
    // 11 is the length of "TRIGGERQTY=". From "A=1|TRIGGERQTY=50|B=2" the result is "50"; without
    // the key it is empty. The cap of 60 characters fits the caller's 64-byte buffer.
    p += 11;
    int n = (int)strcspn(p, "|");
    snprintf(pszOut, (size_t)cch, "%.*s", n < 60 ? n : 60, p);
}

} // namespace

int FormatOrgNetPrice(float fPrice, bool bMarket, bool bSell, bool bComplex, char* pszOut, int cch)
{
    float f = fPrice;
    // A complex order's price carries its own sign, while a single sell gets a minus here. So a
    // single sell at 1.25 becomes -1.25 and reads "$1.2500 (Credit)" with colour 2, and a complex
    // order at -0.5 reads "$0.5000 (Credit)".
    if (!bComplex && bSell) f = -f;
    if (bMarket) {
        snprintf(pszOut, (size_t)cch, "%s (%s)", "MKT", "Credit");
        return -1;
    }
    char sz[48];
    snprintf(sz, sizeof sz, "$%.04f", (double)(f < 0 ? -f : f));
    if (fPrice >= 1000 || fPrice <= -1000) WtInsertThousands(sz);
    snprintf(pszOut, (size_t)cch, "%s (%s)", sz, f < 0 ? "Credit" : "Debit");
    // A price of exactly zero counts as a debit.
    return f < 0 ? 2 : 1;
}

// Shows the original quantity and, when it differs, the signed change: 5000 now 3000 gives "5,000
// (-2000)". Only the original gets thousands separators.
void FormatPendingText(int nOriginal, int nNow, char* pszOut, int cch)
{
    char a[24], b[24];
    snprintf(a, sizeof a, "%d", nOriginal);
    WtInsertThousands(a);
    if (nNow == nOriginal) {
        snprintf(pszOut, (size_t)cch, "%s", a);
        return;
    }
    snprintf(b, sizeof b, "%+d", nNow - nOriginal);
    snprintf(pszOut, (size_t)cch, "%s (%s)", a, b);
}

// Fills the original order table from the order's record: number, net price and display quantity
// in pane 0, quantities and trigger in the second pane. When the order or its record cannot be
// had, this is logged and the table stays without rows.
static void PopulateOriginalOrderData(CSpreadTicket* p)
{
    tdWinTableRec* t = p->m_pOrgTable;
    if (!t || !p->m_szOrderNo[0]) return;
    int nId = g_Kdf.FindOrderId(p->m_szOrderNo);
    if (nId < 1) {
        LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", kSource, 2181, "PopulateOriginalOrderData looking for orderid.", nId);
        return;
    }
    KDF_ORDER_REC o;
    memset(&o, 0, sizeof o);
    int rc = g_Kdf.GetOrderRec(nId, &o);
    if (rc < 0) {
        LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", kSource, 2175, "KDF_ORDER_REC ERROR*** ", rc);
        return;
    }
    WtClearRows(t, 0);
    AddOrgRow(t, 0, "Org OrderNo : ", p->m_szOrderNo, -1);
    const bool bMarket = (o.pszOrderType && strstr(o.pszOrderType, "Mkt")) || o.nType == 1;
    const bool bComplex = o.pszComplexOrderNo && o.pszComplexOrderNo[0];
    const bool bSell = o.pszAction && o.pszAction[0] == 'S';
    char sz[96];
    int nColour = FormatOrgNetPrice(o.fPrice, bMarket, bSell, bComplex, sz, sizeof sz);
    AddOrgRow(t, 0, "Org Net Price : ", sz, nColour);
    if (o.nDisplayShares > 0) {
        snprintf(sz, sizeof sz, "%d", o.nDisplayShares);
        AddOrgRow(t, 0, "Org Display Qty : ", sz, -1);
        // The extra row makes the table 55 pixels high instead of 37; LayoutTicketPanes reads this
        // flag and moves the panes down by the same 18.
        p->m_bCompact = 0;
    }
    char szTrigger[64];
    TriggerQtyOf(o.pszAlgoData, szTrigger, sizeof szTrigger);
    // An answer below 1 falls back to pane 1, the number TE_QTY_CHANGED uses when it rewrites the
    // pending row.
    int nPane = WtAddPane(t, 0);
    if (nPane < 1) nPane = 1;
    WtSet(t, WT_PANE_CURRENT, nPane, 0, 0);
    snprintf(sz, sizeof sz, "%d", o.nShares);
    WtInsertThousands(sz);
    AddOrgRow(t, nPane, "Org Quantity : ", sz, -1);
    // Kept as the base for later changes: TE_QTY_CHANGED compares the new quantity with it for
    // both text and colour.
    p->m_nPendingQty = o.anTrade244[0];
    snprintf(sz, sizeof sz, "%d", p->m_nPendingQty);
    WtInsertThousands(sz);
    // This must remain the second row of its pane, as TE_QTY_CHANGED overwrites display position 1
    // without looking at the label.
    AddOrgRow(t, nPane, "Pending Quantity : ", sz, -1);
    // A trigger text that starts with 0 is treated as no trigger and adds no row.
    if (szTrigger[0] && szTrigger[0] != '0') {
        AddOrgRow(t, nPane, "Org Min Trigger : ", szTrigger, -1);
        p->m_bCompact = 0;
    }
    WtSet(t, WT_PANE_CURRENT, 0, 0, 0);
}

// Creates the table window, sets its colours and font, then fills it. False means there is no
// table; an order that was not found still gives true.
static bool CreateOriginalOrderTable(CSpreadTicket* p, HWND hWnd)
{
    HWND hTbl = CreateWindowExA(0, "WinTbl", "OrgOrderWinTbl", WS_CHILD | WS_VISIBLE, 6, 6, 390, 37, hWnd,
                                (HMENU)(intptr_t)IDC_ORG_ORDER_TABLE, GetModuleHandleA(nullptr), nullptr);
    tdWinTableRec* t = hTbl ? WtFromWindow(hTbl) : nullptr;
    if (!t) return false;
    SetWindowTextA(hTbl, "Original Order Info");
    p->m_pOrgTable = t;
    // The positions matter: FormatOrgNetPrice and TE_QTY_CHANGED name entry 1 (blue) and 2 (red)
    // by number, and 0 is the default.
    struct { COLORREF text; const char* name; } e[4] = {
        {RGB(0, 0, 0), "Table Defaults"}, {RGB(0, 0, 255), "Buy"}, {RGB(255, 0, 0), "Sell"}, {RGB(239, 238, 238), ""}};
    for (int i = 0; i < 4; ++i) {
        tdWtColorIndexRec c = {};
        c.text = e[i].text;
        c.back = RGB(239, 238, 238);
        c.flags = i < 3 ? 4 : 0;
        snprintf(c.name, sizeof c.name, "%s", e[i].name);
        WtSetColorIndex(t, i, &c);
    }
    LOGFONTA lf = {};
    lf.lfHeight = 11;
    lf.lfWeight = 400;
    snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "MS Sans Serif");
    WtSet(t, WT_TBL_LOGFONT, 0, reinterpret_cast<INT_PTR>(&lf), 0);
    WtSet(t, WT_TBL_CLEAROPTIONS, 0, 0x4 | 0x80, 0);
    WtSet(t, WT_TBL_STYLE, 0, WtGet(t, WT_TBL_STYLE, 0, nullptr) | 0x30000, 0);
    PopulateOriginalOrderData(p);
    return true;
}

// The subscribed callback for the ticket's own events. It gets only the window, so the object is
// looked up from it.
LRESULT CSpreadTicket::OnOwnEvent(HWND hTarget, UINT nCode, WPARAM, LPARAM lParam)
{
    CSpreadTicket* p = FromTicketWindow(hTarget);
    const PaneEventRec* e = reinterpret_cast<const PaneEventRec*>(lParam);
    if (!p || !e) return 0;
    switch ((int)nCode) {
    // All three can change the strategy the caption names.
    case TE_LEGS_CHANGED:
    case TE_STRATEGY_SET:
    case TE_REPRICE: p->SetTicketCaption(); break;
    case 1888:
        // Only the active ticket's frame uses this colour, so only that ticket takes it over, and
        // an unchanged colour causes no repaint.
        if (hTarget == s_hActive && (COLORREF)e->nData != s_clrActive) {
            s_clrActive = (COLORREF)e->nData;
            p->RedrawFrame();
        }
        break;
    case 1890:
        if (p->m_bExternal && (COLORREF)e->nData != s_clrExternal) {
            s_clrExternal = (COLORREF)e->nData;
            p->RedrawFrame();
        }
        break;
    case TE_QTY_CHANGED: {
        // The data field is the address of an int, not the number itself. A spread ticket has no
        // order table and answers -1.
        if (!p->m_pOrgTable || !p->m_szOrderNo[0] || !e->nData) return -1;
        int nNow = *reinterpret_cast<const int*>(e->nData);
        OrgRow r = {};
        snprintf(r.szLeft, sizeof r.szLeft, "%s", "Pending Quantity : ");
        FormatPendingText(p->m_nPendingQty, nNow, r.szRight, sizeof r.szRight);
        WtSet(p->m_pOrgTable, WT_PANE_CURRENT, 1, 0, 0);
        int n = WtWriteRowAt(p->m_pOrgTable, 1, 1, &r);
        // The write goes by display position but the colour by row number, hence WtDisplayToRow.
        // With 10 pending, a new quantity of 7 is red, 12 blue and 10 the default.
        if (n >= 0)
            WtSetCellColor(p->m_pOrgTable, 1, WtDisplayToRow(p->m_pOrgTable, 1, 1), 17301,
                           nNow < p->m_nPendingQty ? 2 : nNow > p->m_nPendingQty ? 1 : 0);
        WtSet(p->m_pOrgTable, WT_PANE_CURRENT, 0, 0, 0);
        InvalidateRect(GetDlgItem(hTarget, IDC_ORG_ORDER_TABLE), nullptr, FALSE);
        return n < 0 ? -1 : 0;
    }
    default: break;
    }
    return 0;
}

void CSpreadTicket::InitTicketDialog(HWND hWnd)
{
    // The window stays hidden while it is built; ShowTicket shows it after a strategy or layout is
    // in place.
    ShowWindow(hWnd, SW_HIDE);
    // Without the order table the setup stops before any pane exists, and LayoutTicketPanes then
    // returns at its first check.
    if (m_nWindowType == 490 && !CreateOriginalOrderTable(this, hWnd))
        return;
    struct { CTicketPane* p; int nId, h; } a[] = {
        {m_pQuotePane, PANE_UNDERLYING_QUOTE, 55}, {m_pLegsPane, PANE_TRADE_SETTINGS, 165},
        {m_pPricePane, PANE_PRICE, 228}, {m_pBookPane, PANE_BOOK, 162}};
    // The positions and heights here are provisional. A pane that cannot be created is skipped and
    // the others go on.
    for (auto& x : a)
        if (x.p->CreatePaneDialog(x.nId, this))
            SetWindowPos(x.p->Window(), nullptr, 5, 5, 390, x.h, SWP_NOZORDER | SWP_SHOWWINDOW);
    for (int nCode : std::initializer_list<int>{TE_LEGS_CHANGED, TE_REPRICE, TE_STRATEGY_SET, 1888, TE_QTY_CHANGED, 1890})
        m_TicketEventList.SubscribeTicketEvent(nCode, hWnd, OnOwnEvent, 0, 0);
    SendMessageA(hWnd, 5010, 0, 0);
    HINSTANCE hInst = GetModuleHandleA(nullptr);
    SendMessageA(hWnd, WM_SETICON, ICON_SMALL, (LPARAM)LoadIconA(hInst, MAKEINTRESOURCEA(3005)));
    SendMessageA(hWnd, WM_SETICON, ICON_BIG, (LPARAM)LoadIconA(hInst, MAKEINTRESOURCEA(3006)));
    // The panes must exist by now, since these broadcasts bring them the trade defaults and the
    // session state.
    BroadcastPaneEvent(TE_TRADE_DEFAULTS, 0, 0);
    BroadcastPaneEvent(TE_SESSION_STATE, g_nTicketSessionState, 0);
    RECT rc;
    GetClientRect(hWnd, &rc);
    // Size messages that came before the panes existed did nothing, so the first real layout is
    // done here, after the order table has settled m_bCompact.
    LayoutTicketPanes(rc.right, rc.bottom);
}

LRESULT CSpreadTicket::LoadSettings()
{
    FirstShow();
    return 1;
}

bool ReadSpreadTicketProfileRecord(HWND hWnd, void* pTradeDefaults)
{
    CSpreadTicket* p = CSpreadTicket::FromTicketWindow(hWnd);
    if (!p || !pTradeDefaults)
        return false;
    return TradeDefaultsCopy(static_cast<TradeDefaults*>(pTradeDefaults), &p->m_TradeDefaults);
}

// Sets the size, then takes one of three ways: the layout file alone during a restore, a saved
// strategy named in the view parameters, or the layout file when no strategy was loaded.
void CSpreadTicket::ShowTicket()
{
    HWND hWnd = Wnd();
    SetWindowPos(hWnd, nullptr, 5, 5, 402, m_nWindowType == 490 ? 727 : 607, SWP_NOZORDER | SWP_NOACTIVATE);
    if (Restoring()) {
        RestoreTicketLayout(nullptr);
        ShowWindow(hWnd, SW_SHOWNORMAL);
        return;
    }
    bool bLoaded = false;
    if (m_nWindowType == 470) {
        char szName[80];
        snprintf(szName, sizeof szName, "%.79s", reinterpret_cast<const char*>(Params() + VIEW_PARAM_NAME));
        // The record read from the file belongs to this function: its legs and then the record are
        // freed below, also when it has no symbol and is not loaded.
        StrategyRec* s = szName[0] ? ReadStrategiesFile(kStrategyFile, szName, nullptr) : nullptr;
        if (s && StrategyHasSymbol(s)) {
            char sz[32];
            snprintf(sz, sizeof sz, "%.19s", GetStrategyUnderlying(s));
            // The symbol index is set again from the underlying's name, before LoadStrategy
            // receives the record.
            s->symbolIndex = SubscribeSymbol(sz);
            LoadStrategy(szName, s);
            bLoaded = true;
        }
        if (s) {
            FreeStrategyLegs(s);
            delete s;
        }
    }
    if (!bLoaded)
        RestoreTicketLayout(nullptr);
    ShowWindow(hWnd, SW_SHOW);
}

void CSpreadTicket::MinimumSize(MINMAXINFO* p)
{
    if (!p) return;
    p->ptMinTrackSize.x = 128;
    // The system metrics keep the client area at about 482 pixels or more, whatever the caption
    // height: a caption of 23 and frames of 4 give 513.
    p->ptMinTrackSize.y = GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME) + 482;
}

void CSpreadTicket::Arrange(int nType, int w, int h)
{
    // 0 to 4 are the size kinds WM_SIZE passes; another value only lays out the panes.
    if (nType >= 0 && nType <= 4)
        DefaultSize(nType, w, h);
    LayoutTicketPanes(w, h);
}

// Quote and price panes have fixed heights; the book and legs panes share the rest at 48.4 and
// 51.6 percent, cut to whole pixels.
void CSpreadTicket::LayoutTicketPanes(int w, int h)
{
    if (!m_pQuotePane->Window() || !m_pPricePane->Window())
        return;
    auto place = [&](CTicketPane* p, int y, int cy) {
        if (p->Window()) SetWindowPos(p->Window(), nullptr, 6, y, w - 12, cy < 0 ? 0 : cy, SWP_NOZORDER | SWP_NOACTIVATE);
    };
    if (m_nWindowType == 470) {
        // With h = 581, d is 300, so the book gets 145 and the legs 154. The book starts at 60,
        // the legs at 204 and the price pane at 357, each overlapping the pane above by one pixel.
        int d = h - 281 < 0 ? 281 - h : h - 281;
        int top = (int)(d * 0.484f), bottom = (int)(d * 0.516f);
        place(m_pQuotePane, 6, 55);
        place(m_pBookPane, 60, top);
        place(m_pLegsPane, top + 59, bottom);
        place(m_pPricePane, top + bottom + 58, 216);
        return;
    }
    // The order table sits on top here. With h = 683 and the compact table, d is again 300: quote
    // at 43, book at 97, legs at 241, price at 394. With the extra row, base and all offsets grow
    // by 18.
    const int base = m_bCompact ? 383 : 401, s = m_bCompact ? 0 : 18;
    int d = h - base < 0 ? base - h : h - base;
    int top = (int)(d * 0.484f), bottom = (int)(d * 0.516f);
    if (HWND hTbl = GetDlgItem(Wnd(), IDC_ORG_ORDER_TABLE))
        SetWindowPos(hTbl, nullptr, 6, 6, w - 12, m_bCompact ? 37 : 55, SWP_NOZORDER | SWP_NOACTIVATE);
    place(m_pQuotePane, 43 + s, 55);
    place(m_pBookPane, 97 + s, top);
    place(m_pLegsPane, 96 + s + top, bottom);
    place(m_pPricePane, 95 + s + top + bottom, 281);
}

// Builds the caption from the strategy now on screen and numbers it when another ticket already
// shows the same one. StrategyNameOf later reads the name back from this text, so the ":  " after
// the prefix must stay.
void CSpreadTicket::SetTicketCaption()
{
    HWND hWnd = Wnd();
    StrategyRec s;
    InitStrategyRec(&s);
    LoadFromScreen(&s, hWnd, -2);
    UpdateStrategyDescription(&s);
    char sz[160];
    snprintf(sz, sizeof sz, m_nWindowType == 490 ? "Cxl/Rpl Ticket:  %s" : m_bExternal ? "External Ticket:  %s" : "Spread Ticket:  %s",
             s.SpreadID);
    FreeStrategyLegs(&s);
    auto twin = [&](const char* psz) {
        for (CSpreadTicket* p : s_tickets) {
            if (p == this || !p->Wnd()) continue;
            char szOther[160] = "";
            GetWindowTextA(p->Wnd(), szOther, sizeof szOther);
            // 16 is the length of "Spread Ticket:  ". The other two prefixes are longer, so their
            // tails keep leading blanks and normally match only tickets of the same sort. A
            // caption without a name never counts as a twin.
            if (strlen(szOther) > 16 && strlen(psz) > 16 && strcmp(szOther + 16, psz + 16) == 0) return true;
        }
        return false;
    };
    // The earlier number is cut before the next is added, so "ABC (X)[1]" becomes "ABC (X)[2]",
    // not "ABC (X)[1][2]". Nine tries are enough because OpenTicket allows ten tickets in all.
    for (int n = 1; n <= 9 && twin(sz); ++n) {
        if (char* q = strrchr(sz, ')')) q[1] = 0;
        else if (char* b = strrchr(sz, '[')) *b = 0;
        size_t k = strlen(sz);
        snprintf(sz + k, sizeof sz - k, "[%d]", n);
    }
    SetWindowTextA(hWnd, sz);
}

void CSpreadTicket::RedrawFrame()
{
    HWND hWnd = Wnd();
    if (!hWnd) return;
    RECT rc;
    GetClientRect(hWnd, &rc);
    // Only the 6-pixel border is invalidated, so the panes are not repainted. Erasing it matters
    // when a ticket stops being active: WM_PAINT then draws no frame over the old one.
    RECT strips[4] = {{0, 0, rc.right, 6}, {0, rc.bottom - 6, rc.right, rc.bottom}, {0, 0, 6, rc.bottom},
                      {rc.right - 6, 0, rc.right, rc.bottom}};
    for (RECT& r : strips) InvalidateRect(hWnd, &r, TRUE);
}

void CSpreadTicket::PaintFrame(HWND hWnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hWnd, &ps);
    COLORREF c = m_nWindowType == 490 ? kCxlRepColour : m_bExternal ? s_clrExternal : s_clrActive;
    RECT rc;
    GetClientRect(hWnd, &rc);
    HPEN hPen = CreatePen(PS_SOLID, 6, c);
    HGDIOBJ hOldPen = SelectObject(hdc, hPen);
    HGDIOBJ hOldBrush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
    // A 6-pixel pen centred 3 pixels inside the edge covers exactly the strips RedrawFrame
    // invalidates.
    Rectangle(hdc, 3, 3, rc.right - 3, rc.bottom - 3);
    SelectObject(hdc, hOldBrush);
    // The old pen must go back into the device context before the new one can be deleted.
    SelectObject(hdc, hOldPen);
    DeleteObject(hPen);
    EndPaint(hWnd, &ps);
}

static void SetActiveSpreadTicket(CSpreadTicket* p)
{
    HWND hWnd = p->Wnd();
    // A minimised free window passes the role to the next open ticket below it; when there is
    // none, it takes the role itself.
    if (g_TicketHost.bFreeWindows && IsIconic(hWnd))
        if (HWND h = NextActiveBelow(hWnd)) hWnd = h;
    if (hWnd == s_hActive) return;
    HWND hOld = s_hActive;
    // Changed before the two redraws, because WM_PAINT asks s_hActive which ticket gets the frame.
    s_hActive = hWnd;
    Redraw(hOld);
    Redraw(hWnd);
    if (CSpreadTicket* q = CSpreadTicket::FromTicketWindow(hWnd)) q->BroadcastPaneEvent(1889, 0, 0);
}

// True means the message is finished and *pResult is its answer; false lets the usual handling go
// on, also after work was done here.
bool CSpreadTicket::OnTicketMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (uMsg) {
    case WM_INITDIALOG: InitTicketDialog(hWnd); *pResult = TRUE; return true;
    case WM_SIZE: Arrange((int)wParam, LOWORD(lParam), HIWORD(lParam)); *pResult = 0; return true;
    case WM_GETMINMAXINFO: MinimumSize(reinterpret_cast<MINMAXINFO*>(lParam)); *pResult = 0; return true;
    case UM_DRAGDROP: // a drop on the ticket is the legs' (the manager does not look into the ticket)
        *pResult = m_pLegsPane && m_pLegsPane->Window() ? SendMessageA(m_pLegsPane->Window(), uMsg, wParam, lParam) : -1;
        return true;
    case WM_CTLCOLORDLG: *pResult = (LRESULT)m_hBackBrush; return true;
    case WM_ERASEBKGND: {
        RECT rc;
        GetClientRect(hWnd, &rc);
        FillRect((HDC)wParam, &rc, m_hBackBrush);
        *pResult = 1;
        return true;
    }
    case WM_PAINT:
        // Cancel/replace and external tickets always have a frame; another spread ticket has one
        // only while it is active.
        if (m_nWindowType == 490 || m_bExternal || (hWnd == s_hActive && CountOf(470) > 0)) {
            PaintFrame(hWnd);
            *pResult = 0;
            return true;
        }
        return false;
    case WM_ACTIVATE:
    case WM_MDIACTIVATE: {
        // WM_ACTIVATE carries the state in the low word of wParam, while WM_MDIACTIVATE names the
        // window being activated in lParam.
        const bool bOn = uMsg == WM_ACTIVATE ? LOWORD(wParam) != WA_INACTIVE : (HWND)lParam == hWnd;
        if (bOn) {
            if (m_nWindowType == 470) SetActiveSpreadTicket(this);
            if (g_Host.pfnSwitchToolBarToWindow) g_Host.pfnSwitchToolBarToWindow(hWnd, 470, nullptr, 0);
            if (uMsg == WM_ACTIVATE && g_TicketHost.bFreeWindows && m_pPricePane->Settings().OnTop())
                SetWindowPos(hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        return false;
    }
    case WM_MOUSEACTIVATE:
        if (!IsActive()) BringWindowToTop(hWnd);
        return false;
    case WM_SYSCOMMAND:
        // The low four bits of wParam are used by the system and must be masked off. The role
        // moves on before the window is minimised, and stays here if no other open ticket lies
        // below.
        if ((wParam & 0xFFF0) == SC_MINIMIZE && hWnd == s_hActive && CountOf(470) > 1)
            if (HWND h = NextActiveBelow(hWnd)) {
                s_hActive = h;
                Redraw(h);
            }
        return false;
    case WM_MOVING:
    case WM_SIZING: RedrawFrame(); return false;
    case WM_DESTROY: {
        // Removed first, so the count below covers only the remaining tickets; the dying window is
        // still in the z-order and is therefore excluded from the search.
        s_tickets.erase(std::remove(s_tickets.begin(), s_tickets.end(), this), s_tickets.end());
        if (hWnd == s_hActive) {
            s_hActive = CountOf(470) ? TopmostSpreadTicket(hWnd) : nullptr;
            Redraw(s_hActive);
        }
        if (hWnd == s_hExternal) s_hExternal = nullptr;
        return false;
    }
    case UM_VIEWFREE:
        // The external handle is given up here too, without waiting for WM_DESTROY.
        if (hWnd == s_hExternal) s_hExternal = nullptr;
        *pResult = 1;
        return true;
    default: return false;
    }
}

// ---- the layout and default-strategy files ----

bool CSpreadTicket::SaveTicketLayout(const char* pszFile)
{
    HWND hWnd = Wnd();
    if (!hWnd) return false;
    // A spread ticket must get through the profile step first; if that fails, no layout is
    // written. Cancel/replace tickets skip it.
    if (m_nWindowType != 490 && !LoadWindowProfile(hWnd, 6, &m_TradeDefaults, nullptr)) {
        LogEvent("%s,(%d):Error:Failed to update default profile.", kSource, 1100);
        ShowMessageBox(hWnd, "Failed to update default profile", "Error", MB_OK);
        return false;
    }
    WINDOWPLACEMENT wp = {sizeof wp};
    GetWindowPlacement(hWnd, &wp);
    TicketLayoutState s;
    s.nShow = (int)wp.showCmd;
    // The normal position is the restored one, so a minimised or maximised ticket still saves a
    // usable rectangle, kept as origin and size.
    const RECT& n = wp.rcNormalPosition;
    s.anPos[0] = n.left, s.anPos[1] = n.top, s.anPos[2] = n.right - n.left, s.anPos[3] = n.bottom - n.top;
    s.nKeepOpen = m_pPricePane->Settings().KeepOpen() ? 1 : 0;
    s.nOnTop = m_pPricePane->Settings().OnTop() ? 1 : 0;
    s.nMarketSel = (int)SendPaneMsg(m_pBookPane, TE_GET_MARKET_TAB, 0, 0);
    LayoutFileBuf b;
    b.InitLayoutBuf();
    WriteTicketLayout(b, (int)(intptr_t)hWnd, s);
    const char* pszPath = pszFile && pszFile[0] ? pszFile : LayoutFileOf(m_nWindowType);
    bool bOk = IsBareFileName(pszPath) && b.SaveLayoutBuf(pszPath);
    b.FreeLayoutBuf();
    // The panes are told to save their settings even when the layout file could not be written.
    BroadcastPaneEvent(TE_SAVE_SETTINGS, 470, 0);
    return bOk;
}

bool CSpreadTicket::RestoreTicketLayout(const char* pszFile)
{
    HWND hWnd = Wnd();
    const char* pszPath = pszFile && pszFile[0] ? pszFile : LayoutFileOf(m_nWindowType);
    LayoutFileBuf b;
    b.InitLayoutBuf();
    TicketLayoutState s;
    // Each step runs only if the one before succeeded, and 0 is LoadLayoutFile's success. The
    // buffer is freed either way.
    bool bRead = IsBareFileName(pszPath) && b.LoadLayoutFile(pszPath) == 0 && ReadTicketLayout(b, &s);
    b.FreeLayoutBuf();
    if (bRead && hWnd) {
        if (s.nShow >= 0) EnableWindow(hWnd, s.nShow != 0);
        // A rectangle without a positive width and height is ignored. The -1 defaults likewise
        // leave the options below as they are.
        if (s.bPos && s.anPos[2] > 0 && s.anPos[3] > 0)
            SetWindowPos(hWnd, nullptr, s.anPos[0], s.anPos[1], s.anPos[2], s.anPos[3], SWP_NOZORDER | SWP_NOACTIVATE);
        if (s.nKeepOpen >= 0) BroadcastPaneEvent(TE_KEEP_OPEN, s.nKeepOpen, 0);
        if (s.nOnTop >= 0) m_pPricePane->Settings().SetOnTop(s.nOnTop != 0);
        if (s.nMarketSel >= 0) SendPaneMsg(m_pBookPane, TE_SELECT_MARKET_TAB, s.nMarketSel, 0);
    }
    // Sent whether or not a file was read, so the panes hear about the end of the restore on a
    // first start too.
    BroadcastPaneEvent(TE_LAYOUT_RESTORED, 470, 0);
    return bRead;
}

LRESULT CSpreadTicket::SaveState()
{
    if (m_nWindowType == 460) return 1;
    char szName[80];
    StrategyNameOf(Wnd(), szName, sizeof szName);
    // At most 79 characters and the terminator fill the 80 bytes before the tab number.
    snprintf(reinterpret_cast<char*>(Params() + VIEW_PARAM_NAME), 80, "%.79s", szName);
    int nTab = (int)SendPaneMsg(m_pBookPane, TE_GET_MARKET_TAB, 0, 0);
    memcpy(Params() + VIEW_PARAM_TAB, &nTab, sizeof nTab);
    SaveTicketDefaultStrategy();
    return 1;
}

void CSpreadTicket::SaveTicketDefaultStrategy()
{
    char szName[80];
    StrategyNameOf(Wnd(), szName, sizeof szName);
    StrategyRec s;
    InitStrategyRec(&s);
    LoadFromScreen(&s, Wnd(), -2);
    // Stored under the same caption name SaveState puts in the view parameters, which is the key
    // ShowTicket uses to load it again.
    WriteStrategiesFile(kStrategyFile, szName, &s, nullptr);
    FreeStrategyLegs(&s);
}
