// The Open Positions rows' price updates and the symbol's position sums, the Position Tracker
// rows of the order server's closed trades, and the open and close bell.
#include "portfolio/PositionPages.h"

#include <windows.h>
#include <mmsystem.h>

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <map>
#include <string>
#include <vector>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "links/OrderHost.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PageViews.h"
#include "portfolio/PortfolioOptions.h"
#include "portfolio/PortfolioPages.h"
#include "portfolio/PortfolioRowsBuild.h"
#include "portfolio/PortfolioWindowRec.h"
#include "portfolio/RecordText.h"
#include "portfolio/SummaryPages.h"
#include "toolkit/GwTrade.h"
#include "toolkit/GwUtil.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"

namespace {

template <size_t N> void Put(char (&field)[N], const char* pszSrc, size_t cch = (size_t)-1)
{
    memset(field, 0, N);
    if (!pszSrc) return;
    size_t n = strnlen(pszSrc, cch < N - 1 ? cch : N - 1);
    memcpy(field, pszSrc, n);
}
template <size_t N> std::string FieldText(const char (&field)[N]) { return std::string(field, strnlen(field, N)); }

std::string SymbolOf(int nSymbol)
{
    if (!IsSymbolIndex(nSymbol)) return std::string();
    return std::string(QBuf[nSymbol].szSymbol, strnlen(QBuf[nSymbol].szSymbol, sizeof QBuf[nSymbol].szSymbol));
}

// While the guard bit is set, a notification comes from the position sums themselves.
const uint8_t kPositionGuard = SYMF_POSITION_GUARD;

tdWinTableRec* OpenTable(HWND hWnd)
{
    tdWinTableRec* t = hWnd ? WtFromWindow(FindPageTable(hWnd, PORT_TABLE_OPEN_POSITIONS)) : nullptr;
    return t && WtGet(t, WT_ROW_LENGTH, 0, nullptr) == (int)sizeof(OPENREC) ? t : nullptr;
}

HWND FirstViewOfType(int nType)
{
    HWND ah[4];
    return g_Host.pfnGetViewsOfType && g_Host.pfnGetViewsOfType(ah, nType, 4) > 0 ? ah[0] : nullptr;
}

double Multiplier(int nSymbol, double dDefault)
{
    return GetPriceMultiplier(nSymbol, dDefault ? dDefault : 1.0, 100.0, false, 1.0, false);
}

int CellSignColor(double d) { return d > 0 ? 1 : d < 0 ? 2 : 0; }

// A row's market value at the price (rounded to the symbol's format) and its gain over the
// entry price, before commissions; both 0 without a price.
void ValueAndGain(const OPENREC& r, double p, int nFormat, double m, double* pdCurrent, double* pdValue, double* pdGain,
                  double* pdPctGain)
{
    *pdCurrent = *pdValue = *pdGain = *pdPctGain = 0;
    if (p == 0) return;
    *pdCurrent = RoundPriceToFormat(p, nFormat);
    *pdValue = r.Position * m * *pdCurrent;
    const double dCost = RoundPriceToFormat(r.fCostPrice, nFormat) * r.Position * m;
    *pdGain = *pdValue - dCost;
    *pdPctGain = dCost != 0 ? *pdGain / fabs(dCost) * 100 : 0;
}

const tdPosTrackRec* s_pPosTrack = nullptr;

void OnRec564(const char*, const void* pRecord, int)
{
    SetCurrentPosTrackRec(static_cast<const tdPosTrackRec*>(pRecord));
    AddPositionTrackerRow(FindPortfolioWindow(), 1);
    SetCurrentPosTrackRec(nullptr);
}

} // namespace

const PortfolioWindowRec& PositionOptions()
{
    static PortfolioWindowRec s_defaults = {};
    const PortfolioWindowRec* p = PortfolioRecordOf(FindPortfolioWindow());
    return p ? *p : s_defaults;
}

int __cdecl UpdateOpenPositionRow(intptr_t hTableWnd, int, int nRow, int nSymbol)
{
    HWND hTable = reinterpret_cast<HWND>(hTableWnd);
    tdWinTableRec* t = WtFromWindow(hTable);
    if (!IsSymbolIndex(nSymbol) || !t || WtGet(t, WT_ROW_LENGTH, 0, nullptr) != (int)sizeof(OPENREC)) return 0;
    tdQBufRec& q = QBuf[nSymbol];
    if (q.cSymFlags & kPositionGuard) return 0;
    OPENREC r;
    if (WtDo(t, WT_ROW_READ, nRow, &r) < 0) return 0;
    // A row that went, or whose place another symbol's row took, is left alone.
    if (FieldText(r.Symbol) != SymbolOf(nSymbol) || (r.iSymbIdx && r.iSymbIdx != nSymbol)) return 0;
    const double dOldGain = r.PandLoss, dOldChange = r.Change, dOldValue = r.MValue;
    const int nFormat = (int)q.uiFormat;
    if (WtGet(t, WT_ROW_PRICEFMT, nRow, nullptr) != nFormat) WtSet(t, WT_ROW_PRICEFMT, nRow, nFormat, 0);
    HWND hPortfolio = FindPortfolioWindow();
    if (!hPortfolio) return 0;
    const PortfolioWindowRec& o = PositionOptions();
    int nSymbolColor = q.fLast == 0 ? 3 : 0;
    const double m = Multiplier(nSymbol, r.PMultiplier);
    const double p = PriceOfSymbol(r.Symbol, nSymbol, r.Position, o.bAllDayPnl);
    const int nShares = r.Position;
    double dCurrent = 0, dValue = 0, dGain = 0, dPctGain = 0;
    ValueAndGain(r, p, nFormat, m, &dCurrent, &dValue, &dGain, &dPctGain);
    if (p == 0) nSymbolColor = 3;
    const double dPrev = q.fPrev;
    const double dPrevRounded = RoundPriceToFormat(dPrev, nFormat);
    double dPctDay = dPrev != 0 ? (p - dPrev) / dPrev * 100 : 0;
    // The feed keeps no theoretical close: the theoretical columns stay 0.
    const double dTheo = 0;
    const double dPctTheo = 0;
    double dChange = 0, dTheoChange = 0;
    const bool bZeroNoClose = (o.bRejectFlags & PWO_ZERO_MM_NO_CLOSE) != 0;
    switch (r.AccType[5]) {
    case 'D':
        if (p != 0) {
            dChange = dTheoChange = dGain;
            dPctDay = dPrev != 0 ? (p - r.fCostPrice) / dPrev * 100 : 0;
        } else {
            dChange = dTheoChange = dPctDay = 0;
        }
        break;
    case 'O':
        dChange = p != 0 ? (dCurrent - dPrevRounded) * nShares * m : 0;
        if (bZeroNoClose && dPrevRounded == 0) dChange = 0;
        dTheoChange = dTheo != 0 ? (p - dTheo) * nShares * m : 0;
        break;
    default: {
        const double dDayPart = (dCurrent - RoundPriceToFormat(r.DayEntryPrice, nFormat)) * r.DayShares * m;
        double dNightPart = (dCurrent - dPrevRounded) * (nShares - r.DayShares) * m;
        if (bZeroNoClose && dPrevRounded == 0) dNightPart = 0;
        dChange = p != 0 ? dDayPart + dNightPart : 0;
        dTheoChange = dTheo != 0 ? (p - dTheo) * (nShares - r.DayShares) * m + dDayPart : 0;
        break;
    }
    }
    dGain -= r.ECommision + r.XCommision;
    // Colours: the symbol cell (or the shares cell) by side, the P&L cells by sign.
    if (o.bViewFlags & PWO_HILITE_OPEN) {
        WtSetCellColor(t, 0, nRow, 16004, nShares > 0 ? 7 : nShares < 0 ? 8 : nSymbolColor);
    } else {
        WtSetCellColor(t, 0, nRow, 16004, nSymbolColor);
        WtSetCellColor(t, 0, nRow, 1099, nShares > 0 ? 7 : 8);
    }
    WtSetCellColor(t, 0, nRow, 1357, CellSignColor(dGain));
    WtSetCellColor(t, 0, nRow, 1358, CellSignColor(dChange));
    WtSetCellColor(t, 0, nRow, 16830, CellSignColor(dTheoChange));
    if (!r.FullName[0] && QExt) Put(r.FullName, QExt[nSymbol].szCompanyName, 39);
    if (!r.cTradedCurrency[0]) {
        char sz[8] = "";
        GetSymbolCurrency(SymbolOf(nSymbol).c_str(), sz, nSymbol);
        Put(r.cTradedCurrency, sz);
    }
    r.fCurrentPrice = (float)dCurrent;
    r.MValue = dValue;
    r.PandLoss = dGain;
    r.Change = dChange;
    r.PDChange = (float)dPctDay;
    r.PMultiplier = (float)m;
    r.fPrevClose = (float)dPrev;
    r.iSymbIdx = nSymbol;
    r.TheoClose = (float)dTheo;
    r.TheoChange = (float)dTheoChange;
    r.PTheoDay = (float)dPctTheo;
    r.PGain = (float)dPctGain;
    WtDo(t, WT_ROW_WRITE, nRow, &r);
    // The sums follow the Portfolio window's own table only.
    if (t != OpenTable(hPortfolio)) return 0;
    if (dGain != dOldGain || dValue != dOldValue || dChange != dOldChange) {
        tdQuotePosition& s = q.position;
        s.fGain += (float)(dGain - dOldGain);
        s.fValue += (float)(dValue - dOldValue);
        s.fDayChange += (float)(dChange - dOldChange);
        s.fCost = (float)(RoundPriceToFormat(s.fEntryPrice, nFormat) * s.nShares * m);
        q.cSymFlags |= kPositionGuard;
        NotifyQuoteSubscribers(SymbolOf(nSymbol).c_str(), 0);
        q.cSymFlags &= (uint8_t)~kPositionGuard;
    }
    // The program's own open P&L follows the rows under any but the server's P&L preference.
    if (g_PortfolioOptions.nPnlPrice != 0 && (dGain != dOldGain || dChange != dOldChange))
        AddOpenPnLDelta(hPortfolio, dGain - dOldGain, r.AccType[5] == 'O', dChange - dOldChange);
    return 0;
}

void RecomputeSymbolPosition(int nSymbol)
{
    HWND hPortfolio = FindPortfolioWindow();
    tdWinTableRec* t = OpenTable(hPortfolio);
    if (!t || !IsSymbolIndex(nSymbol)) return;
    tdQBufRec& q = QBuf[nSymbol];
    tdQuotePosition& s = q.position;
    memset(&s, 0, sizeof s);
    double dCost = 0;
    const std::string symbol = SymbolOf(nSymbol);
    for (int i = 0, n = WtGet(t, WT_ROW_COUNT, 0, nullptr); i < n; ++i) {
        OPENREC r;
        if (WtDo(t, WT_ROW_READAT, i, &r) < 0 || r.iSymbIdx != nSymbol) continue;
        const double m = r.PMultiplier ? r.PMultiplier : 1.0;
        s.nShares += r.Position;
        s.fGain += (float)r.PandLoss;
        dCost += RoundPriceToFormat(r.fCostPrice, (int)q.uiFormat) * m * r.Position;
        s.fValue += (float)r.MValue;
        s.fDayChange += (float)r.Change;
        s.fCost = (float)dCost;
        // No shares (or a multiplier of 0) leave no average to divide out: the average is 0.
        const double dDivisor = s.nShares * m;
        s.fEntryPrice = dDivisor != 0 ? (float)(dCost / dDivisor) : 0.0f;
        q.cSymFlags |= kPositionGuard;
        NotifyQuoteSubscribers(symbol.c_str(), 0);
        q.cSymFlags &= (uint8_t)~kPositionGuard;
    }
}

void RefreshOpenPositionsForSymbol(int nSymbol)
{
    if (nSymbol >= 0) RecomputeSymbolPosition(nSymbol);
}

void RecalcOpenPositionValues()
{
    HWND hPortfolio = FindPortfolioWindow();
    tdWinTableRec* t = OpenTable(hPortfolio);
    if (!t) return;
    tdWinTableRec* pAlone = OpenTable(FirstViewOfType(VT_OPENPOS));
    if (pAlone == t) pAlone = nullptr;
    const PortfolioWindowRec& o = PositionOptions();
    const bool bZeroNoClose = (o.bRejectFlags & PWO_ZERO_MM_NO_CLOSE) != 0;
    std::map<int, bool> bChanged;  // the symbols whose position sums follow the rows
    for (int nPos = 0, n = WtGet(t, WT_ROW_DISPLAYED, 0, nullptr); nPos < n; ++nPos) {
        OPENREC r;
        if (WtDo(t, WT_ROW_READAT, nPos, &r) < 0) continue;
        char szSymbol[32];
        CutField(szSymbol, r.Symbol, 31);
        const int nSymbol = szSymbol[0] ? LookupSymbolIndex(szSymbol, 0) : 0;
        if (!IsSymbolIndex(nSymbol)) continue;
        const tdQBufRec& q = QBuf[nSymbol];
        const double p = PriceOfSymbol(szSymbol, nSymbol, r.Position, o.bAllDayPnl);
        r.fCurrentPrice = (float)p;
        r.fPrevClose = q.fPrev;
        r.TheoClose = 0;
        const double m = r.PMultiplier ? r.PMultiplier : 1.0;
        switch (r.AccType[5]) {
        case 'D':
            r.Change = (p - r.fCostPrice) * r.Position * m;
            r.TheoChange = (float)r.Change;
            break;
        case 'O':
            r.Change = (bZeroNoClose && r.fPrevClose == 0) ? 0 : r.Position * (p - r.fPrevClose) * m;
            break;
        case 'C': {
            const int nNight = r.Position - r.DayShares;
            const double dNight = (bZeroNoClose && r.fPrevClose == 0) ? 0 : nNight * (p - r.fPrevClose) * m;
            const double dDay = m * (p - r.DayEntryPrice) * r.DayShares;
            r.Change = dDay + dNight;
            break;
        }
        default: break;
        }
        // $Value and $Gain follow the new Current Price, so that the row adds up at once (the
        // market state at login changes the price a position is valued at).
        double dCurrent, dValue, dGain, dPctGain;
        ValueAndGain(r, p, (int)q.uiFormat, m, &dCurrent, &dValue, &dGain, &dPctGain);
        r.MValue = dValue;
        r.PandLoss = dGain - (r.ECommision + r.XCommision);
        r.PGain = (float)dPctGain;
        WtDo(t, WT_ROW_WRITEAT, nPos, &r);
        if (pAlone) WtDo(pAlone, WT_ROW_WRITEAT, nPos, &r);
        bChanged[nSymbol] = true;
    }
    for (const auto& kv : bChanged) RecomputeSymbolPosition(kv.first);
}

namespace {

// The optional Open Positions columns: menu command, field, index of the shown flag in the page's
// colour block (word 88 + index; its saved width word 138 + index).
struct OptionalColumn {
    int nCommand, nField, nIndex;
};
const OptionalColumn kOptionalColumns[] = {
    {5186, 1415, 2}, {5866, 17036, 12}, {5857, 1099, 4},  {5858, 16836, 5},  {5859, 1194, 6},
    {5860, 1356, 7}, {5861, 1357, 8},   {5862, 1358, 9},  {5863, 16848, 10}, {5864, 16849, 11},
};

// The Portfolio window's menu: its own in free windows, else the frame's.
HMENU PortfolioMenu(HWND hWnd)
{
    HMENU h = hWnd ? GetMenu(hWnd) : nullptr;
    if (!h && g_Host.hFrame) h = GetMenu(g_Host.hFrame);
    return h;
}

} // namespace

void ToggleOpenPosColumn(HWND hWnd, int nCommand)
{
    const OptionalColumn* c = nullptr;
    for (const OptionalColumn& k : kOptionalColumns)
        if (k.nCommand == nCommand) c = &k;
    tdWinTableRec* t = c ? OpenTable(hWnd) : nullptr;
    const int nCol = t ? WtFindColumn(t, c->nField, 0) : -1;
    if (nCol < 0) return;
    tdViewParamsRec* p = PortPageTable[PORT_PAGE_OPEN].colors;
    const bool bShown = p ? ColorWord(p, 88 + c->nIndex) == 1
                          : !(WtGetColumnAttr(t, WT_COL_FLAGS, nCol, nullptr) & WT_CF_HIDDEN);
    HMENU hMenu = PortfolioMenu(hWnd);
    if (bShown) {
        if (hMenu) CheckMenuItem(hMenu, static_cast<UINT>(nCommand), MF_BYCOMMAND | MF_UNCHECKED);
        if (p) {
            ColorWord(p, 88 + c->nIndex) = 0;
            ColorWord(p, 138 + c->nIndex) = WtGetColumnAttr(t, WT_COL_WIDTH, nCol, nullptr);
        }
        WtSet(t, WT_COL_SETFLAGS, nCol, WT_CF_HIDDEN, 0);
    } else {
        if (hMenu) CheckMenuItem(hMenu, static_cast<UINT>(nCommand), MF_BYCOMMAND | MF_CHECKED);
        if (p) ColorWord(p, 88 + c->nIndex) = 1;
        WtSet(t, WT_COL_CLEARFLAGS, nCol, WT_CF_HIDDEN, 0);
    }
    InvalidateRect(t->hwnd, nullptr, FALSE);
}

void SyncOpenPosColumnMenu(HWND hWnd, bool bShowAll)
{
    tdWinTableRec* t = OpenTable(hWnd);
    if (!t) return;
    tdViewParamsRec* p = PortPageTable[PORT_PAGE_OPEN].colors;
    HMENU hMenu = PortfolioMenu(hWnd);
    for (const OptionalColumn& c : kOptionalColumns) {
        const int nCol = WtFindColumn(t, c.nField, 0);
        if (nCol < 0) continue;
        const bool bShown = bShowAll || !(WtGetColumnAttr(t, WT_COL_FLAGS, nCol, nullptr) & WT_CF_HIDDEN);
        if (hMenu) CheckMenuItem(hMenu, static_cast<UINT>(c.nCommand), MF_BYCOMMAND | (bShown ? MF_CHECKED : MF_UNCHECKED));
        if (p) ColorWord(p, 88 + c.nIndex) = bShown ? 1 : 0;
        if (bShowAll) WtSet(t, WT_COL_CLEARFLAGS, nCol, WT_CF_HIDDEN, 0);
    }
    if (bShowAll) InvalidateRect(t->hwnd, nullptr, FALSE);
}

int GetPositionForSymbol(const char* pszSymbol)
{
    tdWinTableRec* t = OpenTable(FindPortfolioWindow());
    if (!t || !pszSymbol || !*pszSymbol) return 0;
    int nTotal = 0;
    for (int i = 0, n = WtGet(t, WT_ROW_COUNT, 0, nullptr); i < n; ++i) {
        OPENREC r;
        if (WtDo(t, WT_ROW_READAT, i, &r) >= 0 && FieldText(r.Symbol) == pszSymbol) nTotal += r.Position;
    }
    return nTotal;
}

// ---- Position Tracker ----

void SetCurrentPosTrackRec(const tdPosTrackRec* pRec) { s_pPosTrack = pRec; }

int AddPositionTrackerRow(HWND hWnd, int bInsert)
{
    HWND hTable = hWnd ? FindPageTable(hWnd, PORT_TABLE_TRACKER) : nullptr;
    tdWinTableRec* t = WtFromWindow(hTable);
    if (!t || WtGet(t, WT_ROW_LENGTH, 0, nullptr) != (int)sizeof(POSITRAC) || !s_pPosTrack) return 0;
    const tdPosTrackRec& s = *s_pPosTrack;
    const int nRows = WtGet(t, WT_ROW_COUNT, 0, nullptr);
    POSITRAC r;
    memset(&r, 0, sizeof r);
    // The order numbers without their first four characters.
    char sz[20];
    CutField(sz, s.szOpenOrderNo, 19);
    Put(r.szOpenOrderNo, strlen(sz) > 4 ? sz + 4 : "");
    CutField(sz, s.szCloseOrderNo, 19);
    Put(r.szCloseOrderNo, strlen(sz) > 4 ? sz + 4 : "");
    char szSymbol[32];
    CutField(szSymbol, s.szSymbol, sizeof s.szSymbol);
    Put(r.Symbol, szSymbol);
    Put(r.szAccount, s.szAccount, 15);
    r.Shares = s.nShares;
    r.dOpenCost = s.dOpenCost;
    r.dCloseCost = s.dCloseCost;
    r.dClosedProfit = s.dProfit;
    const int nSymbol = szSymbol[0] ? SubscribeSymbol(szSymbol) : 0;
    if (nSymbol <= 0) return nSymbol;
    snprintf(r.szPosition, sizeof r.szPosition, "%s%s", s.nSide == 1 ? "Long" : s.nSide == 2 ? "Short" : "",
             s.bLot == 1 ? "(1)" : s.bLot == 2 ? "(2)" : "");
    char szPrice[64];
    WtFormatNumber(szPrice, (float)s.dOpenPrice, s.nPriceFormat);
    Put(r.szOpenPrice, szPrice);
    WtFormatNumber(szPrice, (float)s.dClosePrice, s.nPriceFormat);
    Put(r.szClosePrice, szPrice);
    if (!bInsert) return 0;
    int nRow = nRows > 0 ? WtDo(t, WT_ROW_INSERT, -3, &r) : WtDo(t, WT_ROW_ADD, -1, &r);
    if (nRow < 0) return 0;
    WtSet(t, WT_ROW_STATE, nRow, 0, 0);
    SubscribePositionTrackerQuote(hWnd, szSymbol, nRow);
    return nRow;
}

void SubscribePositionTrackerQuote(HWND hWnd, const char* pszSymbol, int nRow)
{
    HWND hTable = hWnd ? FindPageTable(hWnd, PORT_TABLE_TRACKER) : nullptr;
    if (!hTable || !pszSymbol) return;
    char sz[32];
    CutField(sz, pszSymbol, 31);
    const int nSymbol = sz[0] ? SubscribeSymbol(sz) : 0;
    if (nSymbol <= 0) return;
    SubscribeQuote(sz, 0, UpdatePositionTrackerCurrency, reinterpret_cast<intptr_t>(hTable), 0, nRow, nSymbol);
    UpdatePositionTrackerCurrency(reinterpret_cast<intptr_t>(hTable), 0, nRow, nSymbol);
}

int __cdecl UpdatePositionTrackerCurrency(intptr_t hTable, int, int nRow, int nSymbol)
{
    if (nSymbol <= 0 || nRow < 0 || !IsSymbolIndex(nSymbol)) return 0;
    const tdQBufRec& q = QBuf[nSymbol];
    // Until the symbol's record is loaded its currency is not known.
    if (!(q.cSymState & SYMS_DESCRIBED) && !(QExt && QExt[nSymbol].szCompanyName[0]) && q.fLast == 0 && q.fPrev == 0)
        return 0;
    tdWinTableRec* t = WtFromWindow(reinterpret_cast<HWND>(hTable));
    POSITRAC r;
    const std::string symbol = SymbolOf(nSymbol);
    if (t && WtDo(t, WT_ROW_READ, nRow, &r) >= 0 && FieldText(r.Symbol) == symbol) {
        char sz[8] = "";
        GetSymbolCurrency(symbol.c_str(), sz, nSymbol);
        Put(r.TradedCurrency, sz);
        WtDo(t, WT_ROW_WRITE, nRow, &r);
    }
    UnsubscribeQuote(symbol.c_str(), 0, UpdatePositionTrackerCurrency, hTable, 0, nRow, nSymbol);
    return 0;
}

void InstallPositionPageHandlers()
{
    SetOrderEventHandler(OE_PORTFOLIO_REC564, OnRec564);
    InstallSummaryHandlers();
}
