// Quote page rows: the shared column indexes of the "CQDataTable" column model, the row update
// that turns a symbol's quote record into row cells and cell colours (the callback of every
// row's quote subscription), the quote export over the command link and the page's command-link
// commands.
#include "quotes/QuotePage.h"
#include "quotes/QuotePageRow.h"
#include "quotes/QuotePageRows.h"

#include <float.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "../RorUru64/src/WinTbl.h"
#include "charts/MiniChartSeries.h"
#include "feed/Feed.h"
#include "links/CmdLink.h"
#include "news/NewsRecords.h"
#include "toolkit/GwTrade.h"
#include "toolkit/GwUtil.h"

// The data-field numbers of the shared index table, in its order.
static const int kQuotePageFields[QPX_COUNT] = {
    16052, 16012, 16016, 16020, 16024, 16028, 16032, 16036, 16040, 16044, 16218, 16268, 16269,
    16270, 16271, 16376, 16272, 16273, 16274, 16004, 1111, 1112, 17036, 1059, 1096, 16208, 17700,
    16700, 16088, 16096, 16100, 16104, 17091, 17092, 16815, 16816, 16817, 16807, 16701, 16702,
    16372, 1004, 16703, 1113, 1114, 1062, 1063, 1064, 1065, 1066, 16704, 16706, 16804, 16809,
    16810, 1259, 1260, 1261, 16820,
};

// Column indexes of the model by the table above; the first table resolves them for all.
int QuotePageColumnIndex[QPX_COUNT] = {
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
};

// Gives 0 for a slot outside the table, QPX_NONE included; slot 1 (QPX_LAST), for example, gives
// 16012.
int QuotePageFieldNumber(int nSlot) { return nSlot >= 0 && nSlot < QPX_COUNT ? kQuotePageFields[nSlot] : 0; }

// Fills the index table shared by all tables, so tables that use it must share one column model.
// Resolved already means that QPX_LAST holds an index above 0; until then each call looks up all
// the slots again. Must run before the first Has().
void ResolveQuotePageColumns(tdWinTableRec* pTable)
{
    if (!pTable || QuotePageColumnIndex[QPX_LAST] > 0) return;
    for (int i = 0; i < QPX_COUNT; ++i) QuotePageColumnIndex[i] = WtFindColumn(pTable, kQuotePageFields[i], 0);
}

// The constructor itself switches the pane and keeps WtSet's result as the one to restore, so a
// caller can test nOld right after the declaration. Scopes nest: an inner one puts back the outer
// one's pane.
QuotePaneScope::QuotePaneScope(tdWinTableRec* pTable, int nPane) : t(pTable), nOld(WtSet(pTable, WT_PANE_CURRENT, nPane, 0, 0)) {}

QuotePaneScope::~QuotePaneScope()
{
    // A negative nOld means the switch failed, so there is no pane to put back.
    if (nOld >= 0) WtSet(t, WT_PANE_CURRENT, nOld, 0, 0);
}

// With QPX_LAST back at -1, the next ResolveQuotePageColumns looks every slot up again.
void ForgetQuotePageColumns()
{
    for (int i = 0; i < QPX_COUNT; ++i) QuotePageColumnIndex[i] = -1;
}

namespace {

// A short name for the live table, not a copy: it follows every later resolve or forget.
const int* const X = QuotePageColumnIndex;
// Cells outside the shared index table (QPX_NONE) are always written; those in it only when the
// table has the column.
inline bool Has(int nSlot) { return nSlot < 0 || (X[nSlot] >= 0 && X[nSlot] < QUOTEPAGE_COLUMNS); }


// One update's view of the row, its colour bytes and the record.
struct RowUpdate {
    // Starts as the table's present row, so a cell that no fill touches is written back with its
    // old content.
    QuotePageRow row;
    // Indexed by column index, not by slot; it also starts from the table's present bytes.
    uint8_t colours[QUOTEPAGE_COLUMNS];
    // q and e belong to the same symbol index, the redirect's target if there is one.
    const tdQBufRec* q;
    const tdQExtRec* e;
    // Last minus previous close; fOpenDiff is last minus open.
    float fDiff;
    float fOpenDiff;
    bool bClosed;    // the close text is "<Close>"
    bool bCloseRule; // (diff != 0 or no net change) after the close
    uint8_t nTrade;  // the trade colour: 0 when the symbol has traded, else none
    int nColumns;    // of the table
};

// QPX_NONE passes Has(), so the sign is tested first to keep X[-1] from being read. The last test
// drops a column beyond the table's own count, which may be lower than the array's size.
inline void Colour(RowUpdate& u, int nSlot, int nColour)
{
    if (nSlot >= 0 && Has(nSlot) && X[nSlot] < u.nColumns) u.colours[X[nSlot]] = (uint8_t)nColour;
}

// Needs room for the terminator: a cell of 4 bytes takes three characters, while four leave it
// empty. The rest of the cell is zeroed, so no tail of an older text is left in the row.
template <size_t N> void SetText(RowUpdate&, int nSlot, char (&cell)[N], const char* pszText)
{
    if (!Has(nSlot)) return;
    size_t n = strlen(pszText);
    if (n >= N) n = 0; // a text that does not fit its cell leaves the cell empty
    memcpy(cell, pszText, n);
    memset(cell + n, 0, N - n);
}

// printf into a cell; a result longer than the cell leaves it empty.
template <size_t N> void FormatCell(RowUpdate&, int nSlot, char (&cell)[N], const char* pszFormat, ...)
    __attribute__((format(printf, 4, 5)));
// Formats into a buffer of the cell's size first: vsnprintf returns the full length even when it
// had to cut, so n >= N reveals an overlong text before any of it reaches the cell. An error (n
// below 0) empties the cell too.
template <size_t N> void FormatCell(RowUpdate&, int nSlot, char (&cell)[N], const char* pszFormat, ...)
{
    if (!Has(nSlot)) return;
    char buf[N];
    va_list args;
    va_start(args, pszFormat);
    int n = vsnprintf(buf, N, pszFormat, args);
    va_end(args);
    memset(cell, 0, N);
    if (n > 0 && (size_t)n < N) memcpy(cell, buf, (size_t)n);
}

// T is deduced from both the cell and the value, so their types must match exactly; this is why
// callers cast to int32_t.
template <typename T> inline void SetValue(int nSlot, T& cell, T value)
{
    if (Has(nSlot)) cell = value;
}

bool IsOptionKind(const tdQExtRec* e) { return e->eProductType == PRODUCTTYPE_OPTION || e->eProductType == PRODUCTTYPE_OPTIONSPREAD; }

} // namespace

// ---- the fills ----

// One side of the quote: its price and size cells and their colours, its inside quote. The
// side's colour codes are nExpress (express quote), nExpress + 2 (imbalance on the side) and
// nExpress + 4 (both); an indication of interest overrides them.
struct QuoteSide {
    // The slots choose the columns for Has() and Colour(); the pointers below them lead into the
    // update's own row, and the floats are the record's values for this side.
    int nPriceSlot, nSizeSlot;
    float *pPrice, *pSize, *pPK, *pPKSize;
    float fPrice, fSize, fPK, fPKSize;
    char cExpress;
    bool bImbalance;
    int nExpress;
    // Both sides point to the same cell, so when both write it, the ask side, filled second, wins.
    char* pszImbSide;
    const char* pszSide;
};

// Picks the colour in rising priority: express, imbalance, indication. With an imbalance, an
// express quote gives nExpress + 4 and any other nExpress + 2; without one, only cExpress 1
// colours the price, and 0 is the plain colour.
static void FillQuoteSide(RowUpdate& u, const QuoteSide& s)
{
    int c = s.cExpress == 1 ? s.nExpress : 0;
    if (s.bImbalance) c = s.cExpress ? s.nExpress + 4 : s.nExpress + 2;
    if (u.q->IIndication) c = QPC_INDICATION;
    SetValue(s.nPriceSlot, *s.pPrice, s.fPrice);
    Colour(u, s.nPriceSlot, c);
    // Sizes are shown in hundreds: 500 becomes 5.
    SetValue(s.nSizeSlot, *s.pSize, s.fSize * 0.01f);
    Colour(u, s.nSizeSlot, u.nTrade);
    // Tests the colour finally chosen, not bImbalance, so the text follows the indication override
    // above. On a bid/ask-only update this text stays; on a longer one FillImbalanceCells writes
    // the cell again.
    if (c == s.nExpress + 2 || c == s.nExpress + 4) {
        // The size is taken from the row's member because s.pszImbSide is a plain pointer, whose
        // sizeof would be the pointer's own.
        memset(s.pszImbSide, 0, sizeof u.row.szImbSide);
        strcpy(s.pszImbSide, s.pszSide);
    }
    *s.pPK = s.fPK;
    *s.pPKSize = s.fPKSize * 0.01f;
}

// With bAll false only the side flagged as changed is refilled. The spread and the size text
// depend on both sides, so they are rebuilt in either case.
void FillBidAskCells(RowUpdate& u, bool bAll)
{
    const tdQBufRec* q = u.q;
    QuotePageRow& r = u.row;
    // OrderInbalance 7 and 9 put the imbalance on the bid, 8 and 10 on the ask.
    if (bAll || q->bBidChanged)
        FillQuoteSide(u, {QPX_BID, QPX_BIDSIZE, &r.fBid, &r.fBidSize, &r.fPKBid, &r.fPKBidSize, q->fBid, q->fBidsize,
                          q->fRegionPBid, q->fRegionPBidSize, q->Expressbid,
                          q->OrderInbalance == 7 || q->OrderInbalance == 9, QPC_EXPRESS_BID, r.szImbSide, "Buy"});
    if (bAll || q->bAskChanged)
        FillQuoteSide(u, {QPX_ASK, QPX_ASKSIZE, &r.fAsk, &r.fAskSize, &r.fPKAsk, &r.fPKAskSize, q->fAsk, q->fAsksize,
                          q->fRegionPAsk, q->fRegionPAskSize, q->Expressask,
                          q->OrderInbalance == 8 || q->OrderInbalance == 10, QPC_EXPRESS_ASK, r.szImbSide, "Sell"});
    SetValue(QPX_BASPREAD, r.fBidAskSpread, q->fAsk - q->fBid);
    Colour(u, QPX_BASPREAD, u.nTrade);
    // Sizes of 500 and 300 give "   5x3", the bid padded to four places. A symbol without a trade
    // gets an empty text, whatever its sizes are.
    if (u.nTrade == 0) FormatCell(u, QPX_BIDXASK, r.szBidxAsk, "%4.0fx%0.0f", q->fBidsize * 0.01f, q->fAsksize * 0.01f);
    else SetText(u, QPX_BIDXASK, r.szBidxAsk, "");
    Colour(u, QPX_BIDXASK, u.nTrade);
}

// Order matters here: the chart test needs the last price of the previous update still in r.fLast,
// while the percent change below reads r.fLast after it has been set.
void FillLastAndChangeCells(RowUpdate& u)
{
    const tdQBufRec* q = u.q;
    QuotePageRow& r = u.row;
    // An equal last price would leave the chart cell with nothing changed, so its colour byte is
    // stepped to make a difference; it wraps after 255.
    if (Has(QPX_MINCHART) && X[QPX_MINCHART] < u.nColumns && r.fLast == q->fLast) ++u.colours[X[QPX_MINCHART]]; // redraws the chart cell
    // Padded with zeros to 4 bytes because the copy takes the whole cell, whose size must not
    // exceed this buffer.
    char szTick[4] = {q->cTick, 0, 0, 0};
    if (Has(QPX_TICK)) memcpy(r.cTick, szTick, sizeof r.cTick);
    // Later assignments win: tick direction, then close, then high, then low. When last, high and
    // low are all 10, the cell gets QPC_NEW_LOW. A last price of 0 never counts as a high or low.
    int c = q->cTickInd == 'U' ? QPC_LAST_UP : q->cTickInd == 'D' ? QPC_LAST_DOWN : 0;
    if (u.bCloseRule) c = QPC_CLOSED;
    if (q->fLast != 0 && q->fLast == q->fHigh) c = QPC_NEW_HIGH;
    if (q->fLast != 0 && q->fLast == q->fLow) c = QPC_NEW_LOW;
    SetValue(QPX_LAST, r.fLast, q->fLast);
    Colour(u, QPX_LAST, c);

    SetValue(QPX_NETCHANGE, r.fNetChange, u.fDiff);
    // A last price equal to the previous one takes the negative colour: only fLast > fPrev gives
    // the positive one. The plain 0 is left for a symbol with neither a last price nor a
    // difference.
    if (u.fDiff != 0 || q->fLast != 0)
        c = u.bCloseRule ? QPC_CLOSED : q->fLast > q->fPrev ? QPC_POS_NETCHANGE : QPC_NEG_NETCHANGE;
    else
        c = 0;
    Colour(u, QPX_NETCHANGE, c);

    // True only when open and last are both 0. With an open of 0 and a last of 10 the difference
    // is 10, and the cell is coloured as a gain.
    bool bNoOpen = u.fOpenDiff == 0 && q->fOpen == 0;
    SetValue(QPX_CHANGEOPEN, r.fChangeOpen, u.fOpenDiff);
    c = u.bClosed ? QPC_CLOSED : u.fOpenDiff > 0 ? QPC_POS_NETCHANGE : QPC_NEG_NETCHANGE;
    Colour(u, QPX_CHANGEOPEN, bNoOpen ? QPC_NONE : c);

    // A last of 11 on a previous close of 10 gives 110 - 100 = 10 percent; a previous close of 0
    // gives 0 instead of a division by zero.
    SetValue(QPX_PCTCHANGE, r.fPercentChange, q->fPrev != 0 ? r.fLast / q->fPrev * 100.0f - 100.0f : 0.0f);
    Colour(u, QPX_PCTCHANGE, u.nTrade);
    float fPctOpen = q->fOpen != 0 ? q->fLast / q->fOpen * 100.0f - 100.0f : 0.0f;
    SetValue(QPX_PCTCHANGEOPEN, r.fPercentChangeOpen, fPctOpen);
    c = u.bClosed ? QPC_CLOSED : fPctOpen > 0 ? QPC_POS_CHANGE : QPC_NEG_CHANGE;
    Colour(u, QPX_PCTCHANGEOPEN, bNoOpen ? QPC_NONE : c);

    SetValue(QPX_LSIZE, r.fLastTradeSize, q->fLastsize);
    Colour(u, QPX_LSIZE, u.nTrade);
    SetValue(QPX_CURVOL, r.dCurVol, q->dCvol);
    Colour(u, QPX_CURVOL, u.nTrade);
    // Running totals of 4600 and 400 give 11.5; before the first size is counted the cell shows 0.
    SetValue(QPX_VWAP, r.fVWAP, q->fVwapSizeTotal != 0 ? q->fVwapSizexLast / q->fVwapSizeTotal : 0.0f);
    Colour(u, QPX_VWAP, u.nTrade);

    // The last price's place between low and high: low 10, high 12 and last 11.5 give 75. The
    // middle, 50, stands when high and low do not span a range, and a last price outside them is
    // held to 0 or 100.
    int nRange = 50;
    float fSpan = q->fHigh - q->fLow;
    if (fSpan > 0) {
        float f = (q->fLast - q->fLow) / fSpan * 100.0f;
        nRange = f <= 0 ? 0 : f >= 100 ? 100 : (int)f;
    }
    SetValue(QPX_RANGEPCT, r.iRangePercent, nRange);
    // 101 and -1 lie outside the percent range on purpose of the map: they mark a new high and a
    // new low, and the high wins if both flags are set.
    SetValue(QPX_RANGEMAP, r.iRangeMap, q->bNewHigh ? 101 : q->bNewLow ? -1 : nRange);
}

void FillRangeCells(RowUpdate& u)
{
    const tdQBufRec* q = u.q;
    QuotePageRow& r = u.row;
    char szExchange[8];
    // The precision stops the read after seven characters, so the exchange text need not be
    // terminated within them.
    snprintf(szExchange, sizeof szExchange, "%.7s", q->XChange);
    SetText(u, QPX_EXCHANGE, r.szExchange, szExchange);
    SetValue(QPX_OPEN, r.fOpen, q->fOpen);
    SetValue(QPX_HIGH, r.fHigh, q->fHigh);
    SetValue(QPX_LOW, r.fLow, q->fLow);
    SetValue(QPX_PREV, r.fPrev, q->fPrev);
    SetValue(QPX_LASTREG, r.fLastRegularTrade, q->fLastRegular);
    // Options get their contract size here on every update that reaches this fill; other kinds get
    // it only from FillContractCells.
    if (IsOptionKind(u.e)) SetValue(QPX_CONTRACTSIZE, r.iContractSize, (int32_t)u.e->nContractSize);
    SetValue(QPX_HILORANGE, r.fHiLoRange, q->fHigh - q->fLow);
    Colour(u, QPX_CONTRACTSIZE, 0);
    Colour(u, QPX_HILORANGE, 0);
    // Day Range is the row's last cell: a text longer than its 24 bytes stays out.
    if (Has(QPX_NONE)) {
        // Has the cell's exact size, so snprintf's returned length tells whether the text and its
        // terminator fit.
        char sz[sizeof r.szDayRange];
        // The high comes first: 101.5 and 99.25 give "101.50 - 99.25".
        int n = snprintf(sz, sizeof sz, "%.2f - %.2f", q->fHigh, q->fLow);
        memset(r.szDayRange, 0, sizeof r.szDayRange);
        if (n > 0 && (size_t)n < sizeof sz) memcpy(r.szDayRange, sz, (size_t)n);
    }
}

// Runs only while the feed is in a full update. On other updates these cells keep what the row
// read from the table holds.
void FillContractCells(RowUpdate& u)
{
    const tdQBufRec* q = u.q;
    const tdQExtRec* e = u.e;
    QuotePageRow& r = u.row;
    char szName[QUOTEPAGE_FULLNAME_LEN];
    // Cut here to 39 characters, since SetText would empty the cell for a name that is too long
    // instead of shortening it.
    snprintf(szName, sizeof szName, "%.39s", e->szCompanyName);
    SetText(u, QPX_FULLNAME, r.szFullName, szName);
    Colour(u, QPX_FULLNAME, 0);

    char szHigh[32], szLow[32], sz52[64];
    WtFormatFloat(szHigh, e->f52WeekHigh, (int)q->uiFormat);
    WtFormatFloat(szLow, e->f52WeekLow, (int)q->uiFormat);
    // Keeps at most 14 characters of the low.
    szLow[14] = 0;
    snprintf(sz52, sizeof sz52, "%s - %s", szHigh, szLow);
    // An empty high text makes the string begin with " - ", which puts the dash at index 1; the
    // whole text is then dropped. With a high of "12.50" index 1 is a digit.
    if (sz52[1] == '-') sz52[0] = 0;
    SetText(u, QPX_52WEEK, r.sz52HighLow, sz52);
    Colour(u, QPX_52WEEK, 0);

    SetValue(QPX_OPENINT, r.fOpenInterest, q->fCoi);
    SetValue(QPX_TOTALOI, r.fTotalOpenInterest, q->fToi);
    SetValue(QPX_CONTRACTSIZE, r.iContractSize, (int32_t)e->nContractSize);
    SetValue(QPX_SHARESOUT, r.iSharesOutstanding, (int32_t)e->nSharesOut);
    // Min Price Fluctuation, Point and Point Value: the extended record keeps no such values
    // yet, so their cells stay as they are (their colour bytes are set below).
    r.iExchange = (uint8_t)q->cExchange;
    // A region of 0 makes an empty string, which clears the cell.
    char szRegion[2] = {q->cRegion, 0};
    SetText(u, QPX_REGION, r.szRegion, szRegion);
    static const char* const kKinds[] = {"", "EQT", "OPT", "FUT", "FUT SPD", "OPT SPD", "OPT FUT"};
    int k = e->eProductType;
    memset(r.szProdType, 0, sizeof r.szProdType);
    // The product type is the index into kKinds: 2 gives "OPT". Anything outside 1 to 6 leaves the
    // cell cleared.
    if (k >= 1 && k <= 6) strcpy(r.szProdType, kKinds[k]);
    static const int kSlots[] = {QPX_OPENINT, QPX_TOTALOI, QPX_CONTRACTSIZE, QPX_SHARESOUT, QPX_MINFLUCT,
                                 QPX_POINT, QPX_POINTVALUE, QPX_REGION};
    // Includes the three cells that get no value above, so their colours are reset even though
    // their content stays.
    for (int s : kSlots) Colour(u, s, 0);
}

// ---- the row update ----

namespace {

// Most cells here go by QPX_NONE and so are written whether or not the table shows them. Must run
// after FillBidAskCells, because both write szImbSide and the imbalance record has the last word
// on this path.
void FillImbalanceCells(RowUpdate& u)
{
    const tdQBufRec* q = u.q;
    QuotePageRow& r = u.row;
    SetValue(QPX_NONE, r.fImbRefPrice, q->imbalance.fRefPrice);
    SetValue(QPX_IMBSIZE, r.iImbShares, q->imbalance.nSize);
    SetValue(QPX_PAIREDQTY, r.iPairedShares, q->imbalance.nPaired);
    // A null pointer leaves its cell as it was, while an empty string clears it. Type 1 therefore
    // sets only the "O" and keeps the other two cells; type 0 clears all three.
    const char *pszOC = nullptr, *pszReg = nullptr, *pszOpen = nullptr;
    switch (q->cImbalanceType) {
    case 0: pszOC = pszReg = pszOpen = ""; break;
    case 1: pszOC = "O"; break;
    case 2: pszOC = "O"; pszOpen = "N"; break;
    case 3: pszOC = "O"; pszOpen = "Y"; break;
    case 10: pszOC = "C"; pszOpen = "Y"; break;
    case 11: pszOC = "C"; pszReg = "N"; pszOpen = "Y"; break;
    case 12: pszOC = "C"; pszReg = "Y"; pszOpen = "Y"; break;
    default: break;
    }
    if (pszOC) SetText(u, QPX_NONE, r.szOCImb, pszOC);
    if (pszReg) SetText(u, QPX_NONE, r.szRegImb, pszReg);
    if (pszOpen) SetText(u, QPX_NONE, r.szStockOpen, pszOpen);
    const char* pszSide = "";
    // The side counts only with a size: with nSize 0 the cell is emptied even if a side is set.
    if (q->imbalance.nSize != 0) pszSide = q->cImbalanceSide == 1 ? "Buy" : q->cImbalanceSide == 2 ? "Sell" : "";
    SetText(u, QPX_NONE, r.szImbSide, pszSide);
    char szTime[16] = "";
    // Without a time or an imbalance type the buffer stays empty, which clears the cell.
    if (q->imbalance.nTime != 0 && q->cImbalanceType != 0) FormatHhmmss(q->imbalance.nTime, szTime, true);
    SetText(u, QPX_NONE, r.szImbalTime, szTime);
}

// Stores the row, its colour and its cell colours, in that order. A negative nRowColour leaves the
// row's colour alone. The result is 0 whatever the table calls return.
int WriteRow(tdWinTableRec* t, int nPane, int nRow, RowUpdate& u, int nRowColour)
{
    QuotePaneScope current(t, nPane);
    WtWriteRow(t, nPane, nRow, &u.row);
    if (nRowColour >= 0) WtSet(t, WT_ROW_COLOR, nRow, nRowColour, 0);
    WtSetRowCellColors(t, nPane, nRow, u.colours, u.nColumns);
    return 0;
}

} // namespace

// Reads the row, fills a private copy from the symbol's record and writes it back. Returns -1 for
// an unusable table, row or index, 1 when the symbol has no data yet, and 0 otherwise, including a
// redirect to an invalid index. A record with a bid or ask flag takes a short path that refreshes
// only the quote.
int __cdecl UpdateQuotePageRow(intptr_t hTable, int nPane, int nRow, int nIndex)
{
    HWND hWnd = reinterpret_cast<HWND>(hTable);
    // The handle is tested first, so a call for a window that no longer exists ends with -1.
    tdWinTableRec* t = hWnd && IsWindow(hWnd) ? WtFromWindow(hWnd) : nullptr;
    if (!t || nIndex < 1) return -1;
    // QExt is indexed further down, so the update cannot go on while it is null.
    if (!IsSymbolIndex(nIndex) || !QExt) return -1;
    bool bRedirected = false;
    // Follows one redirect only. From here on nIndex is the target, so the quote, the charts, the
    // field request and the export all use the target's index.
    if (QBuf[nIndex].bRedirect) {
        nIndex = QBuf[nIndex].nRedirectIndex;
        if (nIndex < 1 || !IsSymbolIndex(nIndex)) return 0;
        bRedirected = true;
    }
    const tdQBufRec* q = &QBuf[nIndex];
    ResolveQuotePageColumns(t);

    // Holds for the whole function, so every return below restores the pane that was current
    // before.
    QuotePaneScope current(t, nPane);
    if (current.nOld < 0) return -1;
    // The row buffer and the colour bytes hold the column model's 81 columns at most.
    int nLength = WtGet(t, WT_ROW_LENGTH, 0, nullptr);
    int nColumns = WtGet(t, WT_COL_COUNT, 0, nullptr);
    // WtReadRow and WtGetRowCellColors fill fixed buffers in u, so a longer row or a higher column
    // count must be refused before they are called.
    if (nColumns <= 0 || nColumns > QUOTEPAGE_COLUMNS || nLength <= 0 || nLength > (int)sizeof(QuotePageRow)) return -1;

    RowUpdate u;
    // The table's row may be shorter than QuotePageRow; the part that the read does not fill must
    // still be defined.
    memset(&u.row, 0, sizeof u.row);
    if (WtReadRow(t, nPane, nRow, &u.row) < 0) return -1;
    memset(u.colours, 0, sizeof u.colours);
    if (WtGetRowCellColors(t, nPane, nRow, u.colours, nColumns) < 0) return -1;
    u.nColumns = nColumns;
    // Set only when it differs from the row's present format.
    if (WtGet(t, WT_ROW_PRICEFMT, nRow, nullptr) != (int)q->uiFormat) WtSet(t, WT_ROW_PRICEFMT, nRow, (INT_PTR)q->uiFormat, 0);
    u.q = q;
    u.e = &QExt[nIndex];
    QuotePageRow& r = u.row;

    // The position cells have no Has() test. They reach the table with whichever row write ends
    // the update, so the no-data return below leaves them unstored.
    r.Position = q->position.nShares;
    r.fCostPrice = q->position.fEntryPrice;
    r.PandLoss = q->position.fGain;
    r.dDayPandLoss = q->position.fDayChange;
    r.dMValue = q->position.fValue;
    r.dCost = q->position.fCost;
    // Shows which symbol the redirect led to; a text already in the cell is kept.
    if (bRedirected && Has(QPX_ACTSYMBOL) && !r.szActualSymbol[0]) SetText(u, QPX_ACTSYMBOL, r.szActualSymbol, q->szSymbol);

    u.fDiff = q->fLast - q->fPrev;
    u.fOpenDiff = q->fLast - q->fOpen;
    u.bClosed = strncmp(q->Name1, "<Close>", sizeof q->Name1) == 0;
    // False after the close when last equals previous but the record still has a net change: last
    // 10, previous 10 and fNetChange 0.5 keep the ordinary colours.
    u.bCloseRule = u.bClosed && (u.fDiff != 0 || q->fNetChange == 0);
    u.nTrade = (u.fDiff != 0 || q->fLast != 0) ? 0 : QPC_NONE;
    // Used by the final write only, and an unchanged price counts as negative. The closed branch
    // below may replace it.
    int nRowColour = u.bCloseRule ? QPC_CLOSED : u.fDiff > 0 ? QPC_POS_CHANGE : QPC_NEG_CHANGE;

    // The chart cells hold no data of their own, just the callback and the symbol index to call it
    // with.
    if (Has(QPX_MINCHART)) r.MinChart = {reinterpret_cast<void*>(&QuotePageDataCallback), nIndex};
    if (Has(QPX_DAYCHART)) r.DayChart = {reinterpret_cast<void*>(&QuotePageDailyCallback), nIndex};
    if (Has(QPX_VOLCHART)) r.VolChart = {reinterpret_cast<void*>(&QuotePageVolumeCallback), nIndex};

    // Looked up only while the cell is empty, so a currency once found stays with the row.
    if (Has(QPX_CURRENCY) && !r.szTradedCurrency[0]) {
        char szCurrency[4] = "";
        GetSymbolCurrency(q->szSymbol, szCurrency, nIndex);
        SetText(u, QPX_CURRENCY, r.szTradedCurrency, szCurrency);
    }

    SetText(u, QPX_TIME, r.szFileDate, "");
    // Read as year, month, day digits: 20250321 gives month 3 and year digit 5, hence "MAR5". A
    // value of 0 gives month 0, and the cell is left as it is.
    int nExpiry = u.e->nExpiration;
    int nMonth = (nExpiry / 100) % 100;
    if (nMonth >= 1 && nMonth <= 12) {
        static const char kMonths[] = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
        char szMonYr[8];
        snprintf(szMonYr, sizeof szMonYr, "%.3s%d", kMonths + 3 * (nMonth - 1), (nExpiry / 10000) % 10);
        SetText(u, QPX_NONE, r.szMonYr, szMonYr);
    }

    bool bNoData = !q->szSymbol[0] || (u.fDiff == 0 && q->fLast == 0 && q->fBid == 0 && q->fAsk == 0);
    // An option that has never traded or been quoted still counts as having data if it has open
    // interest.
    if (bNoData && IsOptionKind(u.e) && q->fCoi > 0) bNoData = false;
    // Once the server has acknowledged the symbol, an empty record is shown like any other. Before
    // that, the row only gets the label colour and the new mark; its cells are not written.
    if (!q->bSvrAck && bNoData) {
        WtSet(t, WT_ROW_COLOR, nRow, QPC_LABELS, 0);
        WtSet(t, WT_ROW_STATE, nRow, (INT_PTR)((uint32_t)WtGet(t, WT_ROW_STATE, nRow, nullptr) | QUOTEPAGE_ROW_NEW), 0);
        return 1;
    }

    // Asked for once per row: later updates skip the request and its re-read of the row.
    if ((r.iFQStatus & FQS_FIELDS_CHOSEN) && !(r.iFQStatus & FQS_REQUESTED)) {
        RequestRowSisFields(QuotePageOfTable(hWnd), hWnd, nPane, nRow, nIndex);
        QuotePageRow fresh; // the request marks the row
        // The request changes the table's row, not this copy. Without taking over the status, the
        // write at the end would put the old one back and the next update would ask again.
        if (WtReadRow(t, nPane, nRow, &fresh) >= 0) r.iFQStatus = fresh.iFQStatus;
    }
    int nState = WtGet(t, WT_ROW_STATE, nRow, nullptr);
    // A negative result is an error, not a set of flags: -1 has every bit set and would pass the
    // mask test.
    if (nState >= 0 && (nState & QUOTEPAGE_ROW_NEW)) WtSet(t, WT_ROW_STATE, nRow, nState & ~QUOTEPAGE_ROW_NEW, 0);

    const QuotePageExport* pExport = reinterpret_cast<const QuotePageExport*>((INT_PTR)WtGet(t, WT_TBL_USERPTR, 0, nullptr));
    // Stands before the bid/ask shortcut, so quote-only updates are exported as well. The page
    // handle becomes the id of the line.
    if (pExport && pExport->nActive == 1 && pExport->nMode == 1) ExportQuoteLine(reinterpret_cast<intptr_t>(pExport->hPage), nIndex);

    SetValue(QPX_BIDMAP, r.iTickMap, (int32_t)q->nTickHistory);

    // Last price, ranges, imbalance and row colour are not refreshed on this path. It writes
    // directly, without WriteRow, because the pane is already current and the row colour is to
    // stay.
    if (q->bBidChanged || q->bAskChanged) {
        FillBidAskCells(u, false);
        WtWriteRow(t, nPane, nRow, &u.row);
        WtSetRowCellColors(t, nPane, nRow, u.colours, u.nColumns);
        return 0;
    }
    bool bFull = g_bFeedFullUpdate;

    FillLastAndChangeCells(u);
    if (Has(QPX_NETCHANGE) && X[QPX_NETCHANGE] < u.nColumns) WtSet(t, WT_ROW_COLOR, nRow, u.colours[X[QPX_NETCHANGE]], 0);
    // Neither side is flagged as changed at this point, so passing false would fill no side at
    // all.
    FillBidAskCells(u, true);

    // tm_year is printed as it stands, so the record must hold the full year, not the C library's
    // count from 1900. The month does count from 0: 2025 and 2 print as "2025/03".
    if (q->t1.tm_year != 0)
        FormatCell(u, QPX_TIME, r.szFileDate, "%04d/%02d/%02d %02d:%02d:%02d", q->t1.tm_year, q->t1.tm_mon + 1,
                   q->t1.tm_mday, q->t1.tm_hour, q->t1.tm_min, q->t1.tm_sec);
    if (u.fDiff == 0 && q->fLast == 0) {
        SetText(u, QPX_TIME, r.szFileDate, "");
        SetValue(QPX_LAST, r.fLast, 0.0f);
    }
    FillRangeCells(u);
    if (bFull) FillContractCells(u);

    // Comes after the ordinary fills because it overwrites their cells and colours.
    if (u.bClosed) {
        float fNet = FLT_MAX;
        // The record's own net change is used when last and previous agree. Otherwise any bid or
        // ask gives 0, and with neither the cell keeps FLT_MAX in place of a change.
        if (u.fDiff == 0 && q->fNetChange != 0) fNet = q->fNetChange;
        else if (q->fBid != 0 || q->fAsk != 0) fNet = 0;
        SetValue(QPX_NETCHANGE, r.fNetChange, fNet);
        Colour(u, QPX_NETCHANGE, QPC_CLOSED);
        if (!(u.fOpenDiff == 0 && r.fChangeOpen != 0)) SetValue(QPX_CHANGEOPEN, r.fChangeOpen, FLT_MAX);
        Colour(u, QPX_CHANGEOPEN, QPC_CLOSED);
        SetValue(QPX_BID, r.fBid, q->fBid);
        SetValue(QPX_ASK, r.fAsk, q->fAsk);
        // An indication of interest outranks the closed colour, on both prices and on the row.
        int c = q->IIndication ? QPC_INDICATION : QPC_CLOSED;
        Colour(u, QPX_BID, c);
        Colour(u, QPX_ASK, c);
        nRowColour = c;
    }

    // While a headline naming the symbol is announced, the row keeps the news notice: a click
    // on its news mark asks for that story.
    if (reinterpret_cast<const uint8_t*>(&g_NewsNotice)[0]) {
        SetText(u, QPX_NEWS, r.szNews, "T");
        if (Has(QPX_NEWSSTORY)) {
            static_assert(sizeof r.szNewsStoryId == sizeof g_NewsNotice, "the row keeps the whole notice");
            // A copy, so a later change of the global notice does not reach this row before its
            // next update.
            memcpy(r.szNewsStoryId, &g_NewsNotice, sizeof r.szNewsStoryId);
        }
    }

    FillImbalanceCells(u);
    return WriteRow(t, nPane, nRow, u, nRowColour);
}

// ---- the export ----

bool FormatQuoteExportLine(char* pszOut, size_t nSize, intptr_t nId, int nIndex)
{
    // Once there is a buffer, it is emptied before any other test, so a false result leaves an
    // empty string and not an old line.
    if (!pszOut || nSize == 0) return false;
    pszOut[0] = 0;
    if (nIndex < 1 || !IsSymbolIndex(nIndex)) return false;
    const tdQBufRec* q = &QBuf[nIndex];
    if (!q->szSymbol[0]) return false;
    char szVolume[400];
    // Written in full and cut at the point, which drops the fraction without rounding: 1234.9
    // becomes "1234". The buffer is large enough for the longest double in this notation.
    snprintf(szVolume, sizeof szVolume, "%f", q->dCvol);
    if (char* pDot = strchr(szVolume, '.')) *pDot = 0;
    // The symbol and the exchange are limited to the size of their fields, so neither needs a
    // terminator.
    int n = snprintf(pszOut, nSize, "DATAFEEDDQ:%ld,%.*s,%0.4f,%0.4f,%0.4f,%s,%0.4f,%0.4f,%0.4f,%.*s,%0.4f,%0.4f",
                     (long)nId, (int)sizeof q->szSymbol, q->szSymbol, q->fPrev, q->fBid, q->fAsk, szVolume, q->fLow,
                     q->fHigh, q->fOpen, (int)sizeof q->XChange, q->XChange, q->fLast, q->fLastRegular);
    if (n <= 0 || (size_t)n >= nSize) { // a line that does not fit is not sent cut
        pszOut[0] = 0;
        return false;
    }
    return true;
}

// An invalid index, an empty symbol or an overlong line sends nothing, and the caller is not told.
void ExportQuoteLine(intptr_t nId, int nIndex)
{
    char szLine[QUOTE_EXPORT_LINE_MAX];
    if (FormatQuoteExportLine(szLine, sizeof szLine, nId, nIndex)) SendLinkLine(-1, szLine);
}

// Ends a table's export. The table's pointer is cleared before the record is freed, so it never
// refers to freed memory; without an export the pointer is null and free does nothing.
void FreeQuotePageExport(HWND hTable)
{
    tdWinTableRec* t = hTable ? WtFromWindow(hTable) : nullptr;
    if (!t) return;
    void* p = reinterpret_cast<void*>((INT_PTR)WtGet(t, WT_TBL_USERPTR, 0, nullptr));
    WtSet(t, WT_TBL_USERPTR, 0, 0, 0);
    free(p);
}

// ---- command-link commands of a Detailed page ----

int HandleQuotePageLinkCommand(HWND hTable, int nCommand, const char* pszText)
{
    // Results: -1 for a wrong page or a failed step, 0 for an unknown command or nothing to do, 1
    // for done.
    tdWinTableRec* t = hTable ? WtFromWindow(hTable) : nullptr;
    HWND hPage = QuotePageOfTable(hTable);
    if (!t || QuotePageKind(hPage) != 1) return -1;
    // The argument begins after two digits and a separator: "30 ABC" gives "ABC". A text of three
    // characters or fewer gives an empty argument.
    const char* pszArgument = pszText && strlen(pszText) > 3 ? pszText + 3 : "";
    switch (nCommand) {
    case 28: {
        // Allocated before the old record is released, so running out of memory leaves a running
        // export as it was. The table owns the record from WtSet on, until FreeQuotePageExport.
        QuotePageExport* pNew = static_cast<QuotePageExport*>(calloc(1, sizeof(QuotePageExport)));
        if (!pNew) return -1;
        pNew->nActive = 1;
        pNew->hPage = hPage;
        pNew->nMode = 1;
        FreeQuotePageExport(hTable);
        WtSet(t, WT_TBL_USERPTR, 0, reinterpret_cast<INT_PTR>(pNew), 0);
        return 1;
    }
    case 29: {
        // Read before the release, which clears the pointer.
        bool bHad = WtGet(t, WT_TBL_USERPTR, 0, nullptr) != 0;
        FreeQuotePageExport(hTable);
        return bHad ? 1 : 0;
    }
    case 30: {
        ResolveQuotePageColumns(t);
        QuotePageRow row;
        memset(&row, 0, sizeof row);
        // A symbol that does not fit with its terminator is refused, not cut. An empty argument
        // passes and adds a row without a symbol.
        if (!Has(QPX_SYMBOL) || strlen(pszArgument) >= sizeof row.Symbol) return -1;
        strcpy(row.Symbol, pszArgument);
        // WT_ROW_ADD is given no pane and works on the current one, so pane 0 is selected first.
        QuotePaneScope current(t, 0);
        if (current.nOld < 0 || WtDo(t, WT_ROW_ADD, -1, &row) < 0) return -1;
        ResubscribeQuotePage(hTable, true);
        return 1;
    }
    case 31: {
        ResolveQuotePageColumns(t);
        QuotePaneScope current(t, 0);
        if (current.nOld < 0) return 0;
        int nRows = WtGet(t, WT_ROW_COUNT, 0, nullptr);
        // The first row holding the symbol, else the first row without a symbol: never another
        // symbol's row.
        int nEmpty = -1, nMatch = -1;
        QuotePageRow row;
        for (int i = 0; i < nRows && nMatch < 0; ++i) {
            int nRow = WtGetRowAt(t, 0, i);
            // i is a position and nRow the row's own number, which the read and the delete need. A
            // row that cannot be read is skipped.
            if (nRow < 0 || WtReadRow(t, 0, nRow, &row) < 0) continue;
            // Ends the symbol inside its cell, so the comparison cannot run past it.
            row.Symbol[sizeof row.Symbol - 1] = 0;
            // Case is ignored. An empty argument matches no symbol, so it can only lead to the
            // first empty row.
            if (*pszArgument && _stricmp(row.Symbol, pszArgument) == 0) nMatch = nRow;
            else if (!row.Symbol[0] && nEmpty < 0) nEmpty = nRow;
        }
        // With the rows "" and "ABC", the argument "abc" deletes the second, while "XYZ" deletes
        // the empty first one. With no empty row, "XYZ" deletes nothing and gives 0.
        int nDelete = nMatch >= 0 ? nMatch : nEmpty;
        if (nDelete < 0) return 0;
        return WtDeleteRow(t, 0, nDelete) >= 0 ? 1 : 0;
    }
    case 46:
        InvalidateRect(hTable, nullptr, TRUE);
        return 1;
    default:
        return 0;
    }
}
