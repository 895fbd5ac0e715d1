// The Account Monitor's Open Positions rows.
#include "monitor/OpenPositionRows.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "toolkit/GwTrade.h"
#include "toolkit/GwUtil.h"
#include "toolkit/ToolkitHost.h"

namespace {

const int kSymbolField = 16052, kAccountField = 1000, kSharesField = 1099, kGainField = 1357, kDayField = 1358;

tdWinTableRec* TableOf(HWND hMonitor, int nId) { return hMonitor ? WtFromWindow(GetDlgItem(hMonitor, nId)) : nullptr; }

double Multiplier(int nSymbol) { return GetPriceMultiplier(nSymbol, 1, 100, true, 0.01, false); }

// A price as the rows show it: the symbol's price format, or four decimals for the firm builds
// that show every price so.
void PriceText(char (&sz)[16], double dPrice, int nSymbol)
{
    switch (g_Host.nInstallType) {
    case 3: case 99: case 120: case 125: case 137: case 140:
        snprintf(sz, sizeof sz, "%.4f", dPrice);
        break;
    default: {
        char szWide[64];
        WtFormatFloat(szWide, static_cast<float>(dPrice), static_cast<int>(SymbolPriceFormat(nSymbol)));
        lstrcpynA(sz, szWide, sizeof sz);
        break;
    }
    }
}

double TextPrice(const char (&sz)[16])
{
    char s[17];
    memcpy(s, sz, 16);
    s[16] = 0;
    return atof(s);
}

template <size_t N> void PutText(char (&dst)[N], const char* psz, size_t cchMax)
{
    memset(dst, 0, N);
    const size_t n = psz ? strnlen(psz, cchMax < N ? cchMax : N - 1) : 0;
    memcpy(dst, psz, n);
}

bool IsCashType(const char* pszType) { return pszType[0] == 's' || pszType[0] == 'C'; }
bool IsOvernight(const char* pszType) { return strstr(pszType, "-OV") != nullptr; }

void AccountType(char (&sz)[8], int32_t nType, bool bShort, bool bOvernight)
{
    const char* psz = nType == 0 ? (bShort ? "Shrt" : "Marg") : nType == 1 ? (bShort ? "shrt" : "Cash") : "Err";
    memset(sz, 0, sizeof sz);
    snprintf(sz, sizeof sz, "%s%s", psz, bOvernight ? "-OV" : "-DY");
}

} // namespace

void UpdateOpenPositionRow(HWND hMonitor, const tdDbPositionRec* p, int nSymbol, int bOvernight)
{
    tdWinTableRec* t = TableOf(hMonitor, ACCMON_OPEN_TABLE);
    if (!p || nSymbol <= 0 || !t)
        return;
    HWND hTable = GetDlgItem(hMonitor, ACCMON_OPEN_TABLE);
    const double M = Multiplier(nSymbol);
    const int s = p->nSide == 1 ? 1 : -1;
    const int q = s * (bOvernight ? p->nOvernightShares : p->nDayShares);
    const double dEntry = bOvernight ? p->dOvernightPrice : p->dDayPrice;
    const bool bCash = p->nNumber == 1;
    char szSymbol[32], szAccount[16];
    PutText(szSymbol, p->szSymbol, sizeof p->szSymbol);
    PutText(szAccount, p->szAccount, 15);
    const int nCol = WtFindColumn(t, kSymbolField, 0);
    for (int nRow = WtFindRowByField(t, 0, nCol, szSymbol, kSymbolField); nRow >= 0;
         nRow = WtFindNextRowByField(t, 0, nRow, nCol, szSymbol, kSymbolField)) {
        ACCSUMOPENREC r;
        memset(&r, 0, sizeof r);
        if (WtDo(t, WT_ROW_READ, nRow, &r) < 0)
            continue;
        r.AccType[sizeof r.AccType - 1] = 0;
        if (IsCashType(r.AccType) != bCash || IsOvernight(r.AccType) != (bOvernight != 0) ||
            strncmp(r.Account, szAccount, sizeof r.Account) != 0)
            continue;
        const float P = PriceOfSymbol(szSymbol, nSymbol, q, 0);
        PriceText(r.CurrentPrice, P, nSymbol);
        r.Shares = q;
        PriceText(r.EntryPrice, dEntry, nSymbol);
        r.MValue = TextPrice(r.CurrentPrice) * q * M;
        if (q != 0) {
            WtDo(t, WT_ROW_WRITE, nRow, &r);
            WtSet(t, WT_ROW_STATE, nRow, 0, 0);
        } else {
            WtDo(t, WT_ROW_DELETE, nRow, nullptr);
            UnsubscribeQuote(szSymbol, 0, FillOpenPositionsRow, reinterpret_cast<intptr_t>(hTable), 0, nRow, nSymbol);
        }
        return;
    }
    if (q == 0)
        return;
    ACCSUMOPENREC r;
    memset(&r, 0, sizeof r);
    PriceText(r.EntryPrice, dEntry, nSymbol);
    PriceText(r.CurrentPrice, PriceOfSymbol(szSymbol, nSymbol, q, 0), nSymbol);
    memcpy(r.Symbol, szSymbol, 31);
    r.Shares = q;
    memcpy(r.Account, szAccount, 15);
    r.iSymIdx = nSymbol;
    AccountType(r.AccType, p->nNumber, s < 0, bOvernight != 0);
    const int nRow = WtDo(t, WT_ROW_ADD, -1, &r);
    if (nRow < 0)
        return;
    WtSet(t, WT_ROW_STATE, nRow, 0, 0);
    SubscribeQuote(szSymbol, 0, FillOpenPositionsRow, reinterpret_cast<intptr_t>(hTable), 0, nRow, nSymbol);
    FillOpenPositionsRow(reinterpret_cast<intptr_t>(hTable), 0, nRow, nSymbol);
}

int __cdecl FillOpenPositionsRow(intptr_t nTableWnd, int, int nRow, int nSymbol)
{
    tdWinTableRec* t = nTableWnd ? WtFromWindow(reinterpret_cast<HWND>(nTableWnd)) : nullptr;
    if (!t || nSymbol < 1)
        return 0;
    ACCSUMOPENREC r;
    memset(&r, 0, sizeof r);
    if (WtDo(t, WT_ROW_READ, nRow, &r) < 0)
        return 0;
    r.Symbol[sizeof r.Symbol - 1] = r.AccType[sizeof r.AccType - 1] = 0;
    const double M = Multiplier(nSymbol);
    const int nFormat = static_cast<int>(SymbolPriceFormat(nSymbol));
    const float p = PriceOfSymbol(r.Symbol, nSymbol, r.Shares, 0);
    const double e = RoundPriceToFormat(p, nFormat);
    const double v = r.Shares * e * M;
    const double g = (e - TextPrice(r.EntryPrice)) * r.Shares * M;
    double c = g;
    if (strncmp(r.AccType + 5, "OV", 2) == 0 && IsSymbolIndex(nSymbol))
        c = (e - RoundPriceToFormat(QBuf[nSymbol].fPrev, nFormat)) * r.Shares * M;
    bool bChanged = false;
    if (!r.FullName[0] && QExt && IsSymbolIndex(nSymbol)) {
        lstrcpynA(r.FullName, QExt[nSymbol].szCompanyName, 40);
        bChanged = r.FullName[0] != 0;
    }
    if (!r.cTradedCurrency[0]) {
        char sz[32] = "";
        GetSymbolCurrency(r.Symbol, sz, nSymbol);
        lstrcpynA(r.cTradedCurrency, sz, sizeof r.cTradedCurrency);
        bChanged = bChanged || r.cTradedCurrency[0] != 0;
    }
    if (r.MValue != v || r.PandLoss != g || r.Change != c) {
        r.MValue = v;
        r.PandLoss = g;
        r.Change = c;
        bChanged = true;
    }
    if (p != r.fPrice) {
        r.fPrice = p;
        PriceText(r.CurrentPrice, p, nSymbol);
    } else if (!bChanged) {
        return 0;
    }
    WtDo(t, WT_ROW_WRITE, nRow, &r);
    WtSetCellColor(t, 0, nRow, kSharesField, r.Shares > 0 ? 7 : r.Shares < 0 ? 8 : 0);
    WtSetCellColor(t, 0, nRow, kGainField, r.PandLoss > 0 ? 1 : r.PandLoss < 0 ? 2 : 0);
    WtSetCellColor(t, 0, nRow, kDayField, r.Change > 0 ? 1 : r.Change < 0 ? 2 : 0);
    return 0;
}

void RemoveAccountRows(HWND hMonitor, const char* pszAccount, int nTableId, QuoteCallback pfnTask)
{
    tdWinTableRec* t = TableOf(hMonitor, nTableId);
    if (!t || !pszAccount || !pszAccount[0] || !pfnTask)
        return;
    HWND hTable = GetDlgItem(hMonitor, nTableId);
    // The rows' own copy of the name: the P&L account rows carry it with a '-' after it.
    char szKey[17];
    memset(szKey, 0, sizeof szKey);
    lstrcpynA(szKey, pszAccount, 16);
    const size_t n = strlen(szKey);
    if (nTableId == ACCMON_PL_ACCOUNT_TABLE && n < 15 && szKey[n - 1] != '-')
        szKey[n] = '-';
    const int nAccountCol = WtFindColumn(t, kAccountField, 0);
    int nRow = WtFindRowByField(t, 0, nAccountCol, szKey, kAccountField);
    while (nRow >= 0) {
        const int nNext = WtFindNextRowByField(t, 0, nRow, nAccountCol, szKey, kAccountField);
        char szSymbol[33] = "";
        WtGetCellValue(t, 0, nRow, WtFindColumn(t, kSymbolField, 0), szSymbol, sizeof szSymbol - 1);
        szSymbol[32] = 0;
        const int nSymbol = szSymbol[0] ? FindSymbol(szSymbol, 0) - 1 : -1;
        if (nSymbol > 0 && IsSymbolIndex(nSymbol))
            UnsubscribeQuote(szSymbol, 0, pfnTask, reinterpret_cast<intptr_t>(hTable), 0, nRow, nSymbol);
        WtDo(t, WT_ROW_DELETE, nRow, nullptr); // rows keep their numbers: the next one found stands
        nRow = nNext;
    }
}
