// The option chain pane: ticket events, the underlying's series and quotes, the pricing timer
// and the conversion and reversal values (see OptionChainPane.h).
#include "OptionChainPane.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <initializer_list>

#include "SpreadTicketWnd.h"
#include "defaults/ProfileSetup.h"
#include "StrategyRec.h"
#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "options/KdOption.h"
#include "options/StrikeBar.h"
#include "toolkit/EventLog.h"

namespace {

// Process-wide permission for the analytics calculator. It is read again at each pricing pass, so
// a change takes effect at the next one without reloading the chain.
bool s_bAnalyticsPermitted = false;
// A strike row's status bit: its implied volatility was computed (with or without a solution).
const int32_t kStrikeIvTried = 0x1;
// Optional source of the stored historic volatility. While it is null, no historic volatility is
// asked for and m_fFeedVolatility stays at 0.
float (*s_pfnHistVol)(HWND, int, const char*) = nullptr;

int TodayNumber()
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    tdDayDate d = {0, st.wYear, st.wMonth, st.wDay, 0, 0};
    return DateToDayNumber(&d);
}

// The day number of a yyyymmdd series date (0 for a value of another length), counted as today's is.
int ChainDayNumber(int nYmd)
{
    if (nYmd < 10000000 || nYmd > 99999999)
        return 0;
    // The date is split by decimal position: 20150320 gives 20150320 / 10000 = 2015, then / 100 %
    // 100 = 3 and % 100 = 20.
    tdDayDate dd = {0, nYmd / 10000, nYmd / 100 % 100, nYmd % 100, 0, 0};
    return DateToDayNumber(&dd);
}

// An expiration's label ("MAR5" for 20150320), "MONTH ERROR" for a date without a month.
void ExpiryLabel(int nYmd, char* psz, size_t cch)
{
    if (!ExpiryMonthText(nYmd, psz, cch))
        snprintf(psz, cch, "%s", "MONTH ERROR");
}

// The window's user data is read as the CDialogWnd base and then narrowed with dynamic_cast, so a
// window of another dialog class gives null. The handle comparison also turns down a pane whose
// current window is not h.
COptionChainPane* PaneOf(HWND h)
{
    auto* p = reinterpret_cast<CDialogWnd*>(GetWindowLongPtrA(h, GWLP_USERDATA));
    auto* c = dynamic_cast<COptionChainPane*>(p);
    return c && c->Window() == h ? c : nullptr;
}

// Null for an invalid index or a symbol that has no chain list yet. The loading loops call this at
// each step instead of holding the pointer across calls to the view.
ChainList* ChainOf(int nUnderlying)
{
    return IsSymbolIndex(nUnderlying) ? static_cast<ChainList*>(QBuf[nUnderlying].pChainList) : nullptr;
}

// The date of a chain group: its first series' expiration.
int GroupDate(const ChainGroup& g)
{
    if (!g.pSeries || g.pSeries->nCount <= 0)
        return 0;
    // The first series is the one pOrder names first, not slot 0 of the array. pOrder[0] is read
    // only once nCount is known to be positive.
    const auto* s = static_cast<const ChainSeries*>(RecordArraySlot(g.pSeries, g.pSeries->pOrder[0]));
    return s ? s->nSeriesDate : 0;
}

ChainExpiration ExpirationOf(const ChainGroup& g)
{
    ChainExpiration e = {GroupDate(g), g.nGroupCode, {g.cClass[0], 0, 0, 0}};
    return e;
}

} // namespace

unsigned COptionChainPane::s_nTicks = 0;

void SetChainAnalyticsPermitted(bool bPermitted) { s_bAnalyticsPermitted = bPermitted; }

void SetChainHistVolSource(float (*pfn)(HWND, int, const char*)) { s_pfnHistVol = pfn; }

COptionChainPane::COptionChainPane(CSpreadTicket* pOwner)
    : CTicketPane(PANE_OPTION_CHAIN, pOwner), m_View(pOwner), m_nToday(TodayNumber())
{
}

COptionChainPane::~COptionChainPane()
{
    // Quote subscriptions and series watchers are registered under the window handle, so they are
    // removed here while Window() can still supply it.
    if (HWND h = Window()) {
        UnsubscribeAllQuotes((intptr_t)h);
        RemoveSeriesWatchers((intptr_t)h);
    }
    // The wrapper is looked up through the calculator, so it has to be forgotten before the
    // calculator is freed.
    if (m_pAnalytics) {
        ForgetKdOptionWrapper(KdOptionRequester(m_pAnalytics));
        FreeKdOptionCalc(m_pAnalytics);
    }
}

bool COptionChainPane::AnalyticsInUse() const { return m_pAnalytics && s_bAnalyticsPermitted; }

// Plain function form of AnalyticsInUse for the view, which holds it with the pane pointer as its
// user argument; both are set in OnInitDialog.
bool COptionChainPane::AnalyticsHook(void* p) { return static_cast<COptionChainPane*>(p)->AnalyticsInUse(); }

// Sends a request to the view and returns its answer. Callers pass addresses of their own local
// records as nValue or nData, so the handler must be finished with them when it returns and must
// copy what it wants to keep.
LRESULT COptionChainPane::ToView(int nCode, intptr_t nValue, intptr_t nData)
{
    // The view is the pane's own member: its requests are handled by a call, the same handler a
    // pane message reaches, without a window message for every row.
    if (m_hRequestWnd && m_hRequestWnd == m_View.Window())
        return m_View.PaneRequest(this, nCode, nValue, nData);
    return SendPaneMsg(this, nCode, nValue, nData);
}

bool COptionChainPane::OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser)
{
    switch (uMsg) {
    case WM_INITDIALOG: OnInitDialog(hWnd); *pResult = TRUE; return true;
    case WM_SIZE:
        if (m_View.Window())
            MoveWindow(m_View.Window(), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        *pResult = 0;
        return true;
    case WM_TIMER:
        if (wParam == m_uTimer)
            ChainPaneTimer();
        *pResult = 0;
        return true;
    // wParam and lParam are the last two values given to AddSeriesWatcher: 1 loads the whole
    // chain, 2 loads one expiration with lParam as its key.
    case MSG_SERIES_READY:
        if (wParam == 1)
            *pResult = LoadChainAllExpirations();
        else if (wParam == 2)
            *pResult = LoadChainExpiration((int)lParam);
        else
            *pResult = 0;
        return true;
    // 0x7FFF is the message number both SubscribeQuote calls register; wParam brings back the row
    // id and lParam the key.
    case 0x7FFF: OnQuote(wParam, lParam); *pResult = 0; return true;
    default: return CTicketPane::OnMessage(hWnd, uMsg, wParam, lParam, pResult, lUser);
    }
}

void COptionChainPane::OnInitDialog(HWND hWnd)
{
    if (m_View.CreatePaneDialog(PANE_CHAIN_VIEW, this, m_pOwner)) {
        SetWindowPos(m_View.Window(), nullptr, 0, 0, 500, 500, SWP_NOZORDER | SWP_SHOWWINDOW);
        // From here on ToView calls the view directly; until this is set it goes through
        // SendPaneMsg.
        m_hRequestWnd = m_View.Window();
    }
    m_View.m_pfnAnalyticsInUse = AnalyticsHook;
    m_View.m_pAnalyticsUser = this;
    if (m_pOwner)
        for (int nCode : std::initializer_list<int>{TE_STRATEGY_SET, TE_LAYOUT_RESTORED, TE_SAVE_SETTINGS, TE_LOAD_FROM_SCREEN, TE_PRICE_STATIC,
                          TE_DIVIDEND, TE_VOLATILITY, TE_VOL_MODE, TE_RATE, TE_FILTER_CHANGED, TE_EXPIRATION_CHOSEN})
            m_pOwner->SubscribeTicketEventWrap(nCode, hWnd, OnTicketEvent, 0, 0);
    if (m_pAnalytics)
        FreeKdOptionCalc(m_pAnalytics);
    m_pAnalytics = CreateKdOptionCalc();
    g_bKdOptionActive = m_pAnalytics != nullptr;
    // The strike table shows Volatility; with an analytics instance the fitted one.
    if (tdWinTableRec* t = m_View.Strikes()) {
        // The columns are swapped only if both exist and Volatility is visible, so a layout in
        // which Volatility is hidden keeps it hidden and gains no fitted column.
        int nVol = WtFindColumn(t, CHAIN_FLD_VOLATILITY, 0), nFit = WtFindColumn(t, CHAIN_FLD_FITTED_VOL, 0);
        if (m_pAnalytics && nVol >= 0 && nFit >= 0 && !(WtGet(t, WT_COL_FLAGS, nVol, nullptr) & WT_CF_HIDDEN)) {
            WtSet(t, WT_COL_SETFLAGS, nVol, WT_CF_HIDDEN, 0);
            WtSet(t, WT_COL_CLEARFLAGS, nFit, WT_CF_HIDDEN, 0);
        }
    }
    // A short period with the real work done on each 64th tick; see ChainPaneTimer.
    m_uTimer = SetTimer(hWnd, 1, 16, nullptr);
}

// Receives the owner's events for the pane behind hTarget. What nValue and nData hold depends on
// the code: a flag, a number or a pointer. A missing pane, event record or required pointer gives
// -1 and leaves the pane's state as it was.
LRESULT COptionChainPane::OnTicketEvent(HWND hTarget, UINT nCode, WPARAM, LPARAM lParam)
{
    COptionChainPane* p = PaneOf(hTarget);
    const PaneEventRec* r = reinterpret_cast<const PaneEventRec*>(lParam);
    if (!p || !r)
        return -1;
    // Only a cast at this point. It is dereferenced just in the cases whose data is a float, each
    // after its own null test.
    const float* pf = reinterpret_cast<const float*>(r->nData);
    switch (nCode) {
    case TE_STRATEGY_SET: return p->NewUnderlying(reinterpret_cast<const StrategyRec*>(r->nData));
    case TE_SAVE_SETTINGS: return p->m_View.SaveTableLayouts();
    case TE_LOAD_FROM_SCREEN:
        // The caller's record is filled in place with the current expiration filter, and 1 reports
        // that it was written.
        if (auto* s = reinterpret_cast<StrategyRec*>(r->nData)) {
            s->ExpChecks = p->m_View.ExpiryFilterBits();
            return 1;
        }
        return -1;
    case TE_PRICE_STATIC:
        if (!pf) return -1;
        p->m_bPriceStaticOn = r->nValue != 0;
        p->m_fStaticPrice = *pf;
        return 0;
    case TE_DIVIDEND:
        if (!pf) return -1;
        p->m_fDividend = *pf;
        return 0;
    case TE_VOLATILITY:
        if (!pf) return -1;
        p->m_bVolatilityOn = r->nValue != 0;
        p->m_fVolatility = *pf;
        return 0;
    case TE_VOL_MODE: p->m_nVolatilityMode = (int)r->nValue; return 0;
    case TE_RATE:
        if (!pf) return -1;
        p->m_bRateOn = r->nValue != 0;
        p->m_fRate = *pf;
        return 0;
    // Only the list of expirations is built again under the new filter; no option rows are loaded
    // here.
    case TE_FILTER_CHANGED:
        if (ChainOf(p->m_nUnderlying)) {
            p->ToView(CPM_RESET, 0, -1);
            p->AddChainExpirations();
        }
        return 0;
    case TE_EXPIRATION_CHOSEN: {
        p->m_bStOn = r->nData != 0;
        // nValue carries the expiration as text: "20150320" becomes the key 20150320, while null
        // or empty text becomes 0, which loads all expirations. m_bStOn is set first because the
        // load that follows filters its rows by it.
        const char* psz = reinterpret_cast<const char*>(r->nValue);
        p->ReplaceSeriesWatch(psz && psz[0] ? atoi(psz) : 0);
        return 0;
    }
    default: return 0;
    }
}

// Leaves the window with at most one series watcher, so a choice still waiting for its series is
// dropped in favour of the new one. The rows are loaded when MSG_SERIES_READY arrives.
void COptionChainPane::ReplaceSeriesWatch(int nKey)
{
    HWND h = Window();
    RemoveSeriesWatchers((intptr_t)h);
    if (m_nUnderlying > 0)
        AddSeriesWatcher(m_nUnderlying, nullptr, (intptr_t)h, MSG_SERIES_READY, 2, nKey);
}

LRESULT COptionChainPane::NewUnderlying(const StrategyRec* p)
{
    if (!p)
        return -1;
    // The same underlying again changes nothing: rows, volatility and filter stay as they are.
    if (p->symbolIndex == m_nUnderlying)
        return 0;
    m_nUnderlying = p->symbolIndex > 0 ? p->symbolIndex : 0;
    // The filter goes to the view before any loading, because AddChainExpirations and
    // LoadChainExpiration read it back from there.
    ToView(CPM_SET_FILTER, p->ExpChecks, 0);
    UnsubscribeAllQuotes((intptr_t)Window());
    RemoveSeriesWatchers((intptr_t)Window());
    ToView(CPM_RESET, m_nUnderlying, 0);
    // Zero makes the next quote count as new for the price fields, and in m_fFeedVolatility it
    // means "not asked yet". It also keeps a volatility entered for the previous underlying from
    // pricing this one.
    m_fVolatility = m_fFeedVolatility = m_fStaticPrice = m_fLastPrice = m_fLastBid = m_fLastAsk = 0;
    if (m_nUnderlying > 0) {
        // The price text and the at-the-money shading are brought up from the quote record at
        // once, ahead of the first quote message.
        UnderlyingQuoteUpdate();
        // Key -1 asks for the expiration list plus the rows of the first expiration that passes
        // the filter.
        AddSeriesWatcher(m_nUnderlying, nullptr, (intptr_t)Window(), MSG_SERIES_READY, 2, -1);
    }
    return 0;
}

// Drops every quote of the window, the option rows' included, so a load must call this before it
// adds rows; each row then subscribes itself. The key keeps the kind in its high word and only the
// low 16 bits of the index below it: index 70000 travels as 4464.
void COptionChainPane::SubscribeUnderlying()
{
    UnsubscribeAllQuotes((intptr_t)Window());
    if (IsSymbolIndex(m_nUnderlying))
        SubscribeQuote(QBuf[m_nUnderlying].szSymbol, 0, nullptr, (intptr_t)Window(), 0x7FFF, 0,
                       CHAIN_KEY_UNDERLYING + (m_nUnderlying & 0xFFFF));
}

int COptionChainPane::LoadChainAllExpirations()
{
    ChainList* c = ChainOf(m_nUnderlying);
    if (!c)
        return -1;
    // Lets the row limit be logged once for each load.
    m_bRowLimitLogged = false;
    ToView(CPM_RESET, 0, 1);
    SubscribeUnderlying();
    ChainSeries filter = {}, e;
    int nLastDate = 0;
    if (BeginGroupScan(c, &filter) >= 0)
        while (NextGroupItem(ChainOf(m_nUnderlying), &e) >= 0) {
            // A date is compared only with the one before it: 20150320, 20150320, 20150417 adds
            // two expirations. Entries without a date add none but are still offered as rows.
            if (e.nSeriesDate && e.nSeriesDate != nLastDate) {
                ChainExpiration x = {e.nSeriesDate, e.nGroupCode, {e.cClass[0], 0, 0, 0}};
                ToView(CPM_ADD_EXPIRATION, 0, reinterpret_cast<intptr_t>(&x));
                nLastDate = e.nSeriesDate;
            }
            AddOptionRow(e);
        }
    ToView(CPM_LOAD_DONE, 1, 0);
    return 0;
}

void COptionChainPane::AddChainExpirations()
{
    ChainList* c = ChainOf(m_nUnderlying);
    std::vector<ChainGroup> groups;
    ChainGroup g;
    // The groups are copied out first, so the chain scan is over before the view is called.
    for (int r = c ? FirstKindItem(c, &g, -1) : -1; r >= 0; r = NextKindItem(c, &g, -1))
        groups.push_back(g);
    const int nBits = m_View.ExpiryFilterBits();
    for (const ChainGroup& x : groups) {
        const char k = x.cClass[0];
        // Each filter bit admits one class: 1 for W, 2 for Q, 4 for R. With bits 5, W and R are
        // listed and Q is left out; a group of any other class is listed whatever the bits are.
        if ((k == 'W' && !(nBits & 1)) || (k == 'Q' && !(nBits & 2)) || (k == 'R' && !(nBits & 4)))
            continue;
        ChainExpiration e = ExpirationOf(x);
        // A group without series has date 0 and is not listed.
        if (e.nDate)
            ToView(CPM_ADD_EXPIRATION, 0, reinterpret_cast<intptr_t>(&e));
    }
    ToView(CPM_LOAD_DONE, 1, 0);
}

// Loads the rows of one expiration. Key -1 also lists the expirations and picks the first itself,
// 0 loads all of them, and any other key is the yyyymmdd date to match. Gives -1 if the underlying
// has no chain.
int COptionChainPane::LoadChainExpiration(int nKey)
{
    ChainList* c = ChainOf(m_nUnderlying);
    if (!c)
        return -1;
    m_bRowLimitLogged = false;
    ChainSeries filter = {};
    SubscribeUnderlying();
    if (nKey == -1) {
        ToView(CPM_RESET, 0, 1);
        AddChainExpirations();
        ChainGroup g;
        c = ChainOf(m_nUnderlying);
        // The first group that passes the filter is taken, or the first of any class if none does.
        // With no group at all the filter stays empty and the scan below is not narrowed to a
        // date.
        if (c && (FirstKindItem(c, &g, m_View.ExpiryFilterBits()) >= 0 || FirstKindItem(c, &g, -1) >= 0)) {
            filter.nSeriesDate = GroupDate(g);
            memcpy(filter.cClass, g.cClass, sizeof filter.cClass);
        }
        // Both 0 (not asked) and -1 (asked without result) count as having no historic volatility,
        // so either requests the history.
        if (m_fFeedVolatility <= 0)
            RequestFeedHistory(0, m_nUnderlying);
    } else {
        ToView(CPM_RESET, 0, 0);
        filter.nSeriesDate = nKey;
    }
    // Every group, only the chosen expiration's entries (none chosen: all of them).
    filter.nGroupCode = 0;
    ChainSeries e;
    c = ChainOf(m_nUnderlying);
    if (c && BeginGroupScan(c, &filter) >= 0)
        while (NextGroupItem(ChainOf(m_nUnderlying), &e) >= 0)
            AddOptionRow(e);
    ToView(CPM_LOAD_DONE, 0, 0);
    return 0;
}

// Adds one series as a strike record and an option record, then subscribes and fills it. Gives -1
// without a row if the series is filtered out, is neither call nor put, has no valid symbol, or
// finds no room in the table.
int COptionChainPane::AddOptionRow(const ChainSeries& e)
{
    // Any second class letter other than 'N' counts as marked; with m_bStOn set, only marked
    // series are listed.
    const bool bMarked = e.cClass[1] != 'N';
    if (m_bStOn && !bMarked)
        return -1;
    const int nKind = e.cCallPut == 'C' ? OPTION_ROW_CALL : e.cCallPut == 'P' ? OPTION_ROW_PUT : 0;
    if (!nKind || !IsSymbolIndex(e.nSymbol))
        return -1;
    tdStrikeRow s;
    tdOptionRow o;
    memset(&s, 0, sizeof s);
    memset(&o, 0, sizeof o);
    char szLabel[16];
    ExpiryLabel(e.nSeriesDate, szLabel, sizeof szLabel);
    // Calendar days from the pane's own day to the expiration: 0 on the expiration day, which
    // CalcOptionChain treats as a separate case.
    const int nDays = ChainDayNumber(e.nSeriesDate) - m_nToday;
    s.Strike = e.fStrike;
    snprintf(s.YM, sizeof s.YM, "%s", szLabel);
    s.lExpDate = e.nSeriesDate;
    s.lExpiry = nDays;
    if (IsSymbolIndex(m_nUnderlying))
        snprintf(s.Root, sizeof s.Root, "%.*s", (int)sizeof QBuf[0].szSymbol, QBuf[m_nUnderlying].szSymbol);
    s.cReserved[0] = bMarked ? STRIKE_ROW_STANDARD : 0;
    memcpy(s.ExpType, e.cClass, 3);
    o.Opm.Current.DivPay = m_fDividend;
    o.Opm.Current.Strike = e.fStrike;
    o.Opm.Current.Time = nDays;
    snprintf(o.YM, sizeof o.YM, "%s", szLabel);
    o.Strike = e.fStrike;
    o.lExpDate = e.nSeriesDate;
    o.lExpiry = nDays;
    char szSymbol[32];
    // The symbol is copied with its field size as the limit, so a symbol that fills the whole
    // field without a terminator is not read past its end.
    snprintf(szSymbol, sizeof szSymbol, "%.*s", (int)sizeof QBuf[0].szSymbol, QBuf[e.nSymbol].szSymbol);
    snprintf(o.szSymbol, sizeof o.szSymbol, "%s", szSymbol);
    memcpy(o.szExpType, e.cClass, 3);
    // This index is what later finds the option's quote: OptionQuoteUpdate and CalcOptionChainRow
    // go by iTmp, not by the symbol text.
    o.iTmp = SubscribeSymbol(szSymbol);
    o.nSide = nKind;
    // The ticket's rate is in percent, so 5 becomes 0.05. With the rate switched off, 0.01 is
    // used.
    o.Opm.Current.Rate = m_bRateOn ? m_fRate * 0.01f : 0.01f;
    o.Opm.Current.Volatility = m_fVolatility;
    o.HVol = m_fFeedVolatility > 0 ? m_fFeedVolatility : 0;
    // The returned physical row is shared by the strike, call and put tables, which is why one
    // number is enough to find all three parts of a strike.
    int nPhys = (int)ToView(CPM_ADD_ROW, reinterpret_cast<intptr_t>(&s), reinterpret_cast<intptr_t>(&o));
    if (nPhys < 0)
        return -1;
    // A put's row travels as row + 10000: the chain holds fewer rows than that.
    if (nPhys >= CHAIN_PUT_ROW_OFFSET) {
        if (!m_bRowLimitLogged)
            LogEvent("Spindrel: option chain of %s holds %d rows, no more are listed", s.Root, CHAIN_PUT_ROW_OFFSET);
        m_bRowLimitLogged = true;
        return -1;
    }
    // A call in row 12 has id 12 and a put in the same row has id 10012; OptionQuoteUpdate takes
    // this apart again.
    const int nRowId = nPhys + (nKind == OPTION_ROW_PUT ? CHAIN_PUT_ROW_OFFSET : 0);
    SubscribeQuote(szSymbol, 0, nullptr, (intptr_t)Window(), 0x7FFF, nRowId, CHAIN_KEY_OPTION + (o.iTmp & 0xFFFF));
    // Fills the row from the quote already held instead of leaving it blank until the next
    // message.
    OptionQuoteUpdate(nRowId);
    return 0;
}

void COptionChainPane::OnQuote(WPARAM wRowId, LPARAM lKey)
{
    // The high word of the key tells the kind: 1 is the underlying, 3 an option row. Keys of
    // another kind are ignored.
    const int nKind = (int)((uint32_t)lKey >> 16);
    if (nKind == 1)
        UnderlyingQuoteUpdate();
    else if (nKind == 3)
        OptionQuoteUpdate((int)wRowId);
}

void COptionChainPane::UnderlyingQuoteUpdate()
{
    if (m_nUnderlying <= 0 || !IsSymbolIndex(m_nUnderlying))
        return;
    const tdQBufRec& q = QBuf[m_nUnderlying];
    if (q.fLast != m_fLastPrice) {
        m_fLastPrice = q.fLast;
        ToView(CPM_SHADE_ATM, m_nUnderlying, 0);
    }
    // The quote record carries no historic volatility: the stored history's, once an underlying.
    if (m_fFeedVolatility == 0 && s_pfnHistVol) {
        char sz[32];
        snprintf(sz, sizeof sz, "%.*s", (int)sizeof q.szSymbol, q.szSymbol);
        float v = s_pfnHistVol(Window(), 21, sz);
        // -1 records that the source was asked and had nothing, so it is not asked again on each
        // quote; ChainPaneTimer turns it back to 0.
        m_fFeedVolatility = v > 0 ? v : -1;
        if (v > 0)
            ToView(CPM_HIST_VOL, reinterpret_cast<intptr_t>(&m_fFeedVolatility), 0);
    }
    // The price follows the last trade only while the ticket holds no static price, and the text
    // is sent again only if the value changed.
    if (!m_bPriceStaticOn && q.fLast != m_fStaticPrice) {
        m_fStaticPrice = q.fLast;
        char sz[32];
        WtFormatFloat(sz, q.fLast, (int)q.uiFormat);
        // Used when the quote's own format yields no text: 101.5 is then shown as 101.50.
        if (!sz[0])
            snprintf(sz, sizeof sz, "%.2f", (double)q.fLast);
        ToView(CPM_PRICE_TEXT, 0, reinterpret_cast<intptr_t>(sz));
    }
}

void COptionChainPane::OptionQuoteUpdate(int nRowId)
{
    const bool bPut = nRowId >= CHAIN_PUT_ROW_OFFSET;
    const int nPhys = bPut ? nRowId - CHAIN_PUT_ROW_OFFSET : nRowId;
    tdWinTableRec* t = bPut ? m_View.Puts() : m_View.Calls();
    tdOptionRow r;
    if (!t || nPhys < 0 || WtDo(t, WT_ROW_READ, nPhys, &r) < 0)
        return;
    // The option is the row's own (its index kept whole), whatever the key's low word says.
    if (r.iTmp <= 0)
        return;
    LoadOptionRowQuote(&r, r.iTmp);
    ToView(bPut ? CPM_QUOTE_PUT : CPM_QUOTE_CALL, nPhys, reinterpret_cast<intptr_t>(&r));
    // The other side's row and the strike row: the conversion and reversal columns.
    tdOptionRow other;
    tdStrikeRow s;
    if (WtDo(bPut ? m_View.Calls() : m_View.Puts(), WT_ROW_READ, nPhys, &other) < 0 ||
        WtDo(m_View.Strikes(), WT_ROW_READ, nPhys, &s) < 0)
        return;
    // One side is the row just refreshed and the other is read from its table, so the values
    // combine the new quote with the opposite side's latest stored one.
    const tdOptionRow& call = bPut ? other : r;
    const tdOptionRow& put = bPut ? r : other;
    // The stored bid and ask of the underlying are used on purpose, not the current ones: all
    // strike rows must rest on the same pair, since RebaseConvRev shifts them together from that
    // pair to the next.
    SetStrikeArbitrage(&s, call.fBid, call.fAsk, put.fBid, put.fAsk, m_fLastBid, m_fLastAsk);
    ToView(CPM_WRITE_STRIKE, nPhys, reinterpret_cast<intptr_t>(&s));
}

void COptionChainPane::ChainPaneTimer()
{
    // 64 ticks of 16 ms come to 1024 ms, so with one pane open the chain is priced about once a
    // second.
    if (++s_nTicks % 64 != 0)
        return;
    if (m_fFeedVolatility < 0)
        m_fFeedVolatility = 0; // asked again at the next quote of the underlying
    CalcOptionChain(3, -1);
    RebaseConvRev();
}

// Moves the conversion and reversal values from the underlying's stored bid and ask to the current
// ones without reading the option quotes again. Nothing is written while both prices are
// unchanged.
void COptionChainPane::RebaseConvRev()
{
    if (!IsSymbolIndex(m_nUnderlying) || !m_View.Strikes())
        return;
    const tdQBufRec& q = QBuf[m_nUnderlying];
    if (q.fBid == m_fLastBid && q.fAsk == m_fLastAsk)
        return;
    tdWinTableRec* t = m_View.Strikes();
    const int n = WtGet(t, WT_ROW_COUNT, 0, nullptr);
    for (int i = 0; i < n; ++i) {
        tdStrikeRow s;
        // READAT takes a position in the table and returns the physical row, which is the number
        // the write request needs.
        int nPhys = WtDo(t, WT_ROW_READAT, i, &s);
        if (nPhys < 0)
            return; // the next pass applies the whole change again
        ShiftStrikeArbitrage(&s, m_fLastBid, m_fLastAsk, q.fBid, q.fAsk);
        ToView(CPM_WRITE_STRIKE, nPhys, reinterpret_cast<intptr_t>(&s));
    }
    // The stored pair changes only after the loop, as each row's shift is worked out from the old
    // pair.
    m_fLastBid = q.fBid;
    m_fLastAsk = q.fAsk;
}

// Prices all rows, either with the analytics calculator or, without it, one by one here. Both
// arguments are ignored, so a call covers the whole chain whatever it passes.
void COptionChainPane::CalcOptionChain(int, int)
{
    if (AnalyticsInUse()) {
        if (m_nUnderlying <= 0 || !IsSymbolIndex(m_nUnderlying))
            return;
        // Comparing six bytes takes in the terminator, so only the exact symbol VIX.X is left out,
        // and only on the analytics path.
        if (memcmp(QBuf[m_nUnderlying].szSymbol, "VIX.X", 6) == 0)
            return;
        KdOptionCalculateChain(m_pAnalytics, m_nUnderlying, m_View.Calls(), m_View.Puts(), m_View.Strikes());
        return;
    }
    if (m_nUnderlying <= 0 || !IsSymbolIndex(m_nUnderlying))
        return;
    // A static price from the ticket replaces the last trade for the whole pass, so calls and puts
    // are priced against the same underlying.
    const float U = m_bPriceStaticOn ? m_fStaticPrice : QBuf[m_nUnderlying].fLast;
    for (int nSide = 0; nSide < 2; ++nSide) {
        tdWinTableRec* t = nSide == 0 ? m_View.Calls() : m_View.Puts();
        if (!t)
            continue;
        const bool bPut = nSide == 1;
        const int n = WtGet(t, WT_ROW_COUNT, 0, nullptr);
        for (int i = 0; i < n; ++i) {
            tdOptionRow o;
            int e = WtDo(t, WT_ROW_READAT, i, &o);
            if (e < 0)
                continue;
            if (!o.szSymbol[0])
                continue;
            o.Opm.Current.Underlying = U;
            if (bPut)
                o.Opm.Premium = o.fLast;
            else
                o.Opm.Premium = o.fBid && o.fAsk ? (o.fBid + o.fAsk) / 2 : o.fBid ? o.fBid : o.fAsk ? o.fAsk
                                                                  : o.fLast ? o.fLast : o.fPrevious ? o.fPrevious : 0;
            tdStrikeRow s;
            if (m_View.Strikes() && WtDo(m_View.Strikes(), WT_ROW_READ, e, &s) >= 0) {
                // The ticket's volatility is the fallback. Mode 2 prefers the strike's implied
                // volatility and mode 1 the historic one, each only if it is not zero.
                float v = m_fVolatility;
                if (m_bVolatilityOn && m_nVolatilityMode == 0)
                    v = m_fVolatility;
                else if (m_nVolatilityMode == 2 && s.fVolatility != 0)
                    v = s.fVolatility;
                else if (m_nVolatilityMode == 1 && o.HVol != 0)
                    v = o.HVol;
                o.Opm.Current.Volatility = v;
                // The strike's volatility is worked out after v was chosen, so in mode 2 this row
                // is still priced with the ticket's volatility and a later pass picks up the
                // implied one.
                if (s.fVolatility == 0 && !(s.iStatus & kStrikeIvTried))
                    CalcOptionChainRow(e, v);
            }
            o.Opm.Current.DivPay = m_fDividend;
            o.Opm.Current.DivTime = o.Opm.Current.Time;
            if (o.Opm.Current.Time != 0) {
                CalcOptionGreeks(&o.Opm, o.fAsk, o.fBid, bPut ? OPT_FULL | OPT_PUT : OPT_FULL);
            } else {
                // With no days left the delta is simply whether the option is in the money. At an
                // underlying of 100, a call struck at 95 gets 1, a put struck at 105 gets -1, and
                // a strike of exactly 100 gets 0.
                o.Opm.Delta = bPut && o.Strike > U ? -1.0 : !bPut && o.Strike < U ? 1.0 : 0.0;
            }
            ToView(bPut ? CPM_WRITE_PUT : CPM_WRITE_CALL, e, reinterpret_cast<intptr_t>(&o));
        }
    }
}

// Finds a strike's implied volatility from the previous prices of the underlying and the option.
// If a price is missing it returns before the status bit is set, so the strike is tried again at
// the next pass.
void COptionChainPane::CalcOptionChainRow(int e, float v)
{
    if (m_nUnderlying <= 0 || !IsSymbolIndex(m_nUnderlying) || !m_View.Strikes())
        return;
    tdStrikeRow s;
    const float fPrev = QBuf[m_nUnderlying].fPrev;
    if (WtDo(m_View.Strikes(), WT_ROW_READ, e, &s) < 0 || fPrev == 0)
        return;
    // The side out of the money is used: with a previous price of 100, strike 105 takes the call
    // and strike 95 the put. A strike of exactly 100 also takes the put.
    const bool bCall = s.Strike > fPrev;
    tdOptionRow o;
    if (WtDo(bCall ? m_View.Calls() : m_View.Puts(), WT_ROW_READ, e, &o) < 0 || o.iTmp <= 0 || !IsSymbolIndex(o.iTmp))
        return;
    o.Opm.Current.Underlying = fPrev;
    float fPremium = QBuf[o.iTmp].fPrev;
    if (fPremium == 0)
        fPremium = o.fBid && o.fAsk ? (o.fBid + o.fAsk) / 2 : o.fBid ? o.fBid : o.fAsk;
    if (fPremium == 0)
        return;
    o.Opm.Premium = fPremium;
    if (v != 0)
        o.Opm.Current.Volatility = v;
    // The previous price dates from before today, so a day is added to the time left. This changes
    // only the local copy; the option table keeps its own time, and only the strike row is written
    // back.
    o.Opm.Current.Time += 1;
    CalcOptionGreeks(&o.Opm, o.fAsk, o.fBid, bCall ? OPT_FULL : OPT_FULL | OPT_PUT);
    s.fVolatility = (float)o.Opm.ImpVol;
    // Once a strike row (until the rows are loaded again), also when the price gives no solution.
    s.iStatus |= kStrikeIvTried;
    ToView(CPM_WRITE_STRIKE, e, reinterpret_cast<intptr_t>(&s));
}

void COptionChainPane::SetChainDisplayTheoreticals(bool bOn, bool bRelayout)
{
    ToView(CPM_SET_THEOR, bOn ? 1 : 0, bRelayout ? 1 : 0);
}

bool COptionChainPane::GetChainDisplayTheoreticals() { return ToView(CPM_GET_THEOR, 0, 0) != 0; }

void COptionChainPane::SetChainStOn(bool bOn)
{
    // The pane keeps its own copy because AddOptionRow tests it. Rows already listed are not
    // loaded again here.
    m_bStOn = bOn;
    ToView(CPM_SET_ST, 0, bOn ? 1 : 0);
}

// Answers with the view's setting, not with the pane's m_bStOn, which an expiration choice can
// also set.
bool COptionChainPane::GetChainStOn() { return ToView(CPM_GET_ST, 0, 0) != 0; }
