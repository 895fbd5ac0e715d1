// The option chain of the Spindrel window: the chain pane (14406) that owns the data flow (the
// underlying's option series and every option's quotes, the 16-ms pricing timer, conversion and
// reversal values) and the chain view (14407) inside it that owns the strike bar, the call,
// strike and put tables and the settings strip. The pane talks to the view only through pane
// messages; the view tells the pane of the user's settings through ticket events.
// Dependency rule: this library's headers, the options, feed, table and toolkit headers.
#ifndef KD_SPINDREL_OPTIONCHAINPANE_H
#define KD_SPINDREL_OPTIONCHAINPANE_H

#include <stddef.h>
#include <stdint.h>
#include <windows.h>

#include <vector>

#include "TicketPane.h"
#include "feed/Feed.h"
#include "TradeStrategy.h"
#include "options/OptionRows.h"
#include "toolkit/PaletteScheme.h"

struct tdWinTableRec;
struct StrikeBarData;
struct StrategyRec;
class CKdOptionCalc;

enum { PANE_CHAIN_VIEW = 14407 };

// Controls of the chain view.
enum {
    IDC_CHAIN_CALLS_LABEL = 1000, IDC_CHAIN_STRIKES_LABEL = 1001, IDC_CHAIN_PUTS_LABEL = 1002,
    IDC_CHAIN_PRICE_STATIC = 1003, IDC_CHAIN_EXP_DATE = 1004, IDC_CHAIN_VOL_BOX = 1005, IDC_CHAIN_RATE_BOX = 1006,
    IDC_CHAIN_VOL_SOURCE = 1007, IDC_CHAIN_PRICE = 1008, IDC_CHAIN_RATE = 1009, IDC_CHAIN_DATE = 1010,
    IDC_CHAIN_VOLATILITY = 1011, IDC_CHAIN_DIV_BOX = 1012, IDC_CHAIN_DIVIDEND = 1013, IDC_CHAIN_FILTER_W = 1014,
    IDC_CHAIN_FILTER_Q = 1015, IDC_CHAIN_FILTER_R = 1016, IDC_CHAIN_CALL_TABLE = 1018, IDC_CHAIN_PUT_TABLE = 1019,
    IDC_CHAIN_STRIKE_TABLE = 1020, IDC_CHAIN_STRIKEBAR = 14102,
};
// Strike bar items: "All", the n-th expiration 14103 + n (the 50th and later from 14154 on,
// shown but not taking clicks), the ST switch always last.
enum {
    CHAIN_BAR_ALL = 14103, CHAIN_BAR_FIRST = 14104, CHAIN_BAR_ST = 14153, CHAIN_BAR_LATE_FIRST = 14154,
};

// Pane messages the chain pane sends its view (value, data as each says).
enum {
    CPM_SET_FILTER = 1847, CPM_RESET = 1925, CPM_ADD_ROW = 1945, CPM_WRITE_CALL = 1946, CPM_WRITE_PUT = 1947,
    CPM_WRITE_STRIKE = 1948, CPM_ADD_EXPIRATION = 1949, CPM_HIST_VOL = 1950, CPM_QUOTE_CALL = 1951,
    CPM_QUOTE_PUT = 1952, CPM_LOAD_DONE = 1954, CPM_PRICE_TEXT = 1956, CPM_SET_THEOR = 1957, CPM_GET_THEOR = 1958,
    CPM_SET_ST = 1959, CPM_GET_ST = 1960, CPM_SHADE_ATM = 1963,
};
// Ticket events of the chain.
enum {
    TE_CHAIN_PRESS = 1731, TE_PRICE_STATIC = 1838, TE_DIVIDEND = 1839, TE_EXP_DATE = 1840, TE_VOLATILITY = 1841,
    TE_VOL_MODE = 1842, TE_RATE = 1843, TE_CHAIN_1844 = 1844, TE_CHAIN_1845 = 1845, TE_GET_FILTER = 1848,
    TE_FILTER_CHANGED = 1849, TE_UNDERLYING_CHANGED = 1884, TE_EXPIRATION_CHOSEN = 1955,
};
// The quote subscriptions' keys: the kind in the high word.
enum { CHAIN_KEY_UNDERLYING = 0x10000, CHAIN_KEY_OPTION = 0x30000, CHAIN_PUT_ROW_OFFSET = 10000 };
// Colour entries of the chain tables.
enum {
    CHAIN_COLOR_STRIKE_EQUAL = 12, CHAIN_COLOR_STRIKE_BELOW = 13, CHAIN_COLOR_STRIKE_ABOVE = 14,
    CHAIN_COLOR_ATM = 19, CHAIN_COLOR_ATM1 = 20, CHAIN_COLOR_ATM2 = 21, CHAIN_COLOR_EXPIRE_FIRST = 23,
    CHAIN_COLOR_EXPIRE_ALL = 35, CHAIN_COLOR_ENTRIES = 38,
};
// Field ids of the chain tables' columns.
enum {
    CHAIN_FLD_SYMBOL = 16052, CHAIN_FLD_STRIKE = 16008, CHAIN_FLD_LAST = 16012, CHAIN_FLD_BID = 16016,
    CHAIN_FLD_ASK = 16020, CHAIN_FLD_LAST_SIZE = 16208, CHAIN_FLD_BID_SIZE = 16024, CHAIN_FLD_ASK_SIZE = 16028,
    CHAIN_FLD_CBID_SIZE = 17292, CHAIN_FLD_EXPDATE = 1071, CHAIN_FLD_MONYR = 1070, CHAIN_FLD_CLASSID = 1068,
    CHAIN_FLD_VOLATILITY = 16088, CHAIN_FLD_FITTED_VOL = 16089, CHAIN_FLD_REV_ARB = 6054, CHAIN_FLD_CR_BID = 6055,
    CHAIN_FLD_CR_ASK = 6056, CHAIN_FLD_CONV_ARB = 6057,
};

// One expiration of the underlying as the strike bar lists it: its date (YYYYMMDD, the first
// field), the chain group's code and the kind letter ("W", "Q", "R" or another).
struct ChainExpiration {
    int32_t nDate;
    int32_t nGroupCode;
    char cKind[4];
};

// ---- the chain's rules, without windows ----

// The colour entry of an exchange letter: 'a' 8, 'b' 16, 'c' 7, 'i' 10, 'p' 9, 'x' 11, else 0.
int ChainExchangeEntry(char cLetter);
// The Strike cell's colour entry of a quote: 12 bid = ask, 13 bid < ask, 14 bid > ask, 0 when
// either is 0.
int StrikeCellEntry(float fBid, float fAsk);
// At-the-money shading of one expiration's strikes (in rising order) around U: each row's entry
// (19, 20, 21, or 0) and the bracket. The first strike above U and the one before it take 19,
// the next two different strikes each way 20 and 21; a group with no strike above U is not
// shaded (false), and when its first strike is above U the bracket is that strike twice.
bool ChainAtmEntries(const float* pfStrikes, int nCount, float fU, int* pnEntries, float* pfLow, float* pfHigh);
// The side of a double-clicked cell: "Sell to Open" on Bid, "Buy to Open" on Ask (swapped with
// bReverse), "" on any other column.
const char* ChainClickSide(int nFieldId, bool bReverse);
// The owner's trade-defaults switches the chain reads: "Bid/Offer" swaps the sides a click on
// Bid or Ask gives; the at-the-money marking turns the Strike cell's bid/ask colour off.
bool ChainClickSidesReversed(const TradeDefaults* p);
bool ChainStrikeMarkingOff(const TradeDefaults* p);
// Rebuilds a table menu's "Trade Defaults" item (2006) in its place as the owner's profiles, as
// the menu opens: not for an owner of type 490, nor while the profiles are not ready.
void RebuildTradeDefaultsMenu(tdWinTableRec* t, const CTicketPane* pPane);
// Shows a pane's right-click menu at the client point of lParam (left button tracking) and
// destroys it; the chosen command or 0. The tracker is a hook so that tests can choose.
int TrackPaneMenu(HWND hWnd, HMENU hMenu, LPARAM lParam);
extern int (*g_pfnTrackPaneMenu)(HMENU hMenu, HWND hWnd, POINT ptScreen);
// The side code of a leg sent from a cell: "SO" on Bid, Bid Size and CBid Size, else "BO".
const char* ChainLegSide(int nFieldId);
// The legs of a conversion (put bought, call sold, stock bought) or a reversal (call bought, put
// sold, stock sold): three records; the stock leg's ratio is the first leg's multiplier as a
// whole number, 100 for 0. The number of legs built (0 when an option leg cannot be).
int BuildConvRevLegs(const tdOptionRow& call, const tdOptionRow& put, bool bConversion, const char* pszRoot,
                     int nUnderlying, float fFirstMultiplier, int nAmount, TradeStrategyRec* pOut);
// Copies an option's quote (symbol index nIndex) into its row: last, bid, ask, their sizes in
// contracts, "%4ldx%ld", volume, open interest, multiplier, previous close, and the deliverables
// ("$CASH$" into the cash amount, the others into the first three slots). Nothing for an index
// of 0 or less or no row. The spread tickets call it on their own rows too.
void LoadOptionRowQuote(tdOptionRow* pRow, int nIndex);

// Shows the columns of the field ids first, in their order, and hides the others.
void ShowTableColumnsInOrder(tdWinTableRec* t, const uint32_t* pIds, size_t nIds);

// ---- the panes ----

class COptionChainView : public CTicketPane {
public:
    explicit COptionChainView(CSpreadTicket* pOwner);
    ~COptionChainView() override;

    bool OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser) override;
    // The binding of the strip's edits (Volatility, Price, Div. Amt, Int. Rate) to their texts:
    // direction 1 reads the edits, 0 writes the texts into them; a control that is missing or
    // takes no text goes to OnExchangeFailure. The combo and the edits are subclassed once.
    bool DoDataExchange(FieldBinding* pRec, int nDirection, int nControlId, int nUserValue) override;
    void OnExchangeFailure(int nKind, int nDirection, int nControlKind, HWND hDialog, int nControlId, int nUserValue,
                           void* pPointer, int nValue, double dFirst, int nFirst, int nSecond, double dSecond,
                           double dThird) override;
    // An edit's text as the binding last read or set ("" for another control).
    const char* EditText(int nId) const;
    int ExchangeFailures() const { return m_nExchangeFailures; }
    // A pane request (a pane message's code, value and data) handled as the message would be.
    LRESULT PaneRequest(CTicketPane* pFrom, int nCode, intptr_t nValue, intptr_t nData);

    tdWinTableRec* Calls() const { return m_pCalls; }
    tdWinTableRec* Puts() const { return m_pPuts; }
    tdWinTableRec* Strikes() const { return m_pStrikes; }
    HWND StrikeBarWindow() const { return m_hBar; }
    int ExpiryFilterBits() const { return m_nFilterBits; }
    bool DisplayTheoreticals() const { return m_bDispTheor; }
    bool StOn() const { return m_bStOn; }
    int Underlying() const { return m_nUnderlying; }
    // The analytics library values the chain (the strip is then kept hidden).
    bool (*m_pfnAnalyticsInUse)(void* p) = nullptr;
    void* m_pAnalyticsUser = nullptr;

    // Table work, also called by the tests.
    int AddChainRow(const tdStrikeRow& s, tdOptionRow o);
    int FindChainRow(const tdStrikeRow& s, const tdOptionRow& o);
    void GroupChainStrikes();
    void ShadeAtTheMoney(bool bForce);
    void WriteOptionQuoteRow(int nSide, int nPhys, tdOptionRow* pRow);
    void OnMenuCommand(tdWinTableRec* t, int nId);
    void OnChainDoubleClick(tdWinTableRec* t);
    // The pressed row (or the selected rows of both option tables with multiple selection) as
    // option items of the drag-and-drop manager, and the drag begun.
    void BeginChainDrag(tdWinTableRec* t);
    void LaunchConvRevTicket();
    void SendChainLeg(int nSide, int nFieldId, const tdOptionRow& r, bool bNew);
    void SetDisplayTheoreticals(bool bOn, bool bRelayout);
    void ClickBarItem(int nId);
    // The table's layout file for this owner: "OptionCall.cfg" ... or "Stw..." in a spread ticket.
    const char* LayoutFile(int nControl) const;
    int SaveTableLayouts();
    void SetupChainTable(tdWinTableRec* t, bool bColorsOnly);
    void SetDefaultChainColumns(tdWinTableRec* t);
    static int SetChainColorNames(tdWinTableRec* t);
    void Layout(int W, int H);

private:
    void OnInitDialog(HWND hWnd);
    void LookUpColumns();
    LRESULT OnPaneMessage(UINT uMsg, const PaneEventRec* r);
    void OnCommand(int nId, int nCode);
    void OnTableNotify(int nId, int nCode);
    void ResetBar(intptr_t nValue, intptr_t nData);
    void AddExpirationItem(const ChainExpiration* e);
    void RecolourBar();
    void ColourExpiryRows();
    void AddStItem();
    void UpdateBarText();
    void SetHistoricVolatility(float v);
    void ForEachOptionRow(void (*fn)(tdOptionRow&, void*), void* p);
    float EditNumber(int nId);
    void ShowMenu(LPARAM lParam);
    void CreateTables(HWND hWnd);
    void CreateStrip(HWND hWnd);
    tdWinTableRec* TableOfControl(int nId) const;
    static LRESULT OnTicketEvent(HWND hTarget, UINT nCode, WPARAM, LPARAM lParam);

    HWND m_hBar = nullptr;
    tdWinTableRec* m_pCalls = nullptr;
    tdWinTableRec* m_pPuts = nullptr;
    tdWinTableRec* m_pStrikes = nullptr;
    int m_nSelectedItem = CHAIN_BAR_FIRST;
    int m_nFilterBits = 15;
    bool m_bDispTheor = false;
    bool m_bStOn = false;
    char m_cSelectedKind = 0;
    HBRUSH m_hBrush = nullptr;
    float m_fAtmLow = 0, m_fAtmHigh = 0;
    int m_nUnderlying = 0;
    bool m_bInitialised = false;
    OawColorScheme m_Scheme;
    std::vector<ChainExpiration>* m_pExpirations;   // the bar's expirations, in bar order
    // The option tables' columns of Strike, Last, Last Size, Bid, Bid Size, Ask, Ask Size (the
    // call table's indexes, the put table's the same) and their column count.
    int m_anQuoteCols[7] = {-1, -1, -1, -1, -1, -1, -1};
    int m_nColCount = 0;
    // The bound controls (combo 1007, edits 1008, 1009, 1011, 1013) and the edits' texts.
    CSubclassCtrl m_aBound[5];
    bool m_bBound = false;
    char m_aszEdits[4][64] = {};
    int m_nExchangeFailures = 0;
};

class COptionChainPane : public CTicketPane {
public:
    explicit COptionChainPane(CSpreadTicket* pOwner);
    ~COptionChainPane() override;

    bool OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser) override;

    COptionChainView& View() { return m_View; }
    void SetChainDisplayTheoreticals(bool bOn, bool bRelayout);
    bool GetChainDisplayTheoreticals();
    void SetChainStOn(bool bOn);
    bool GetChainStOn();

    // The data flow, also called by the tests.
    LRESULT NewUnderlying(const StrategyRec* p);
    int LoadChainAllExpirations();
    int LoadChainExpiration(int nKey);
    int AddOptionRow(const ChainSeries& e);
    void OnQuote(WPARAM wRowId, LPARAM lKey);
    void CalcOptionChain(int nFlags, int nRow);
    void CalcOptionChainRow(int nPhys, float fVol);
    void RebaseConvRev();
    void ChainPaneTimer();
    int Underlying() const { return m_nUnderlying; }
    float LastBid() const { return m_fLastBid; }
    float LastAsk() const { return m_fLastAsk; }
    bool AnalyticsInUse() const;

    // One counter for all chain panes (the pricing pass on every 64th tick).
    static unsigned s_nTicks;

private:
    // A request to the view: a pane message's effect, by a call while the view's window is up.
    LRESULT ToView(int nCode, intptr_t nValue, intptr_t nData);
    void OnInitDialog(HWND hWnd);
    void UnderlyingQuoteUpdate();
    void OptionQuoteUpdate(int nRowId);
    void SubscribeUnderlying();
    void AddChainExpirations();
    void ReplaceSeriesWatch(int nKey);
    static LRESULT OnTicketEvent(HWND hTarget, UINT nCode, WPARAM, LPARAM lParam);
    static bool AnalyticsHook(void* p);

    COptionChainView m_View;
    int m_nToday;
    int m_nVolatilityMode = 2;
    UINT_PTR m_uTimer = 0;
    float m_fVolatility = 28.0f;
    float m_fFeedVolatility = 0;
    float m_fStaticPrice = 0;
    float m_fRate = 1.0f;
    float m_fLastPrice = 0;
    float m_fDividend = 0;
    bool m_bPriceStaticOn = false;
    bool m_bRateOn = false;
    bool m_bVolatilityOn = false;
    bool m_bStOn = false;
    CKdOptionCalc* m_pAnalytics = nullptr;
    float m_fLastBid = 0;
    float m_fLastAsk = 0;
    int m_nUnderlying = 0;
    bool m_bRowLimitLogged = false;
};

// The option analytics right of the login (the frame hands it in).
void SetChainAnalyticsPermitted(bool bPermitted);
// The underlying's historic volatility (percent, over nPeriod daily bars; 0 or less unknown),
// handed in by the frame; null leaves it unknown (the Historic mode then takes the user's).
void SetChainHistVolSource(float (*pfn)(HWND hWnd, int nPeriod, const char* pszSymbol));

#endif
