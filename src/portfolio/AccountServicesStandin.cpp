// Temporary: the portfolio's account services that the rows call (the Order Details rows' quote
// callback, the one-time request of the account's details), until those services land.
#include "portfolio/PortfolioRowsBuild.h"

#include <string.h>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "links/LinkNeighbours.h"
#include "links/LoginSequence.h"
#include "toolkit/GwTrade.h"

int __cdecl FillRowNameOnce(intptr_t hTable, int, int nRow, int nSymbol)
{
    HWND hWnd = reinterpret_cast<HWND>(hTable);
    tdWinTableRec* t = WtFromWindow(hWnd);
    if (!t || !IsSymbolIndex(nSymbol) || WtGet(t, WT_ROW_LENGTH, 0, nullptr) != (int)sizeof(DETAILREC))
        return 0;
    const tdQBufRec& q = QBuf[nSymbol];
    const bool bNamed = (QExt && QExt[nSymbol].szCompanyName[0]) || (q.cSymState & SYMS_DESCRIBED);
    if (!bNamed)
        return 0;
    char szSymbol[QBUF_SYMBOL_CHARS + 1] = "";
    memcpy(szSymbol, q.szSymbol, strnlen(q.szSymbol, sizeof q.szSymbol));
    DETAILREC r;
    // A row that went, or whose slot another symbol's row took, is not filled.
    if (WtDo(t, WT_ROW_READ, nRow, &r) >= 0 && strncmp(r.szSymbol, szSymbol, sizeof r.szSymbol) == 0) {
        memset(r.FullName, 0, sizeof r.FullName);
        if (QExt)
            memcpy(r.FullName, QExt[nSymbol].szCompanyName, strnlen(QExt[nSymbol].szCompanyName, 39));
        char szCurrency[8] = "";
        GetSymbolCurrency(szSymbol, szCurrency, nSymbol);
        memset(r.TradedCurrency, 0, sizeof r.TradedCurrency);
        memcpy(r.TradedCurrency, szCurrency, strnlen(szCurrency, sizeof r.TradedCurrency - 1));
        WtDo(t, WT_ROW_WRITE, nRow, &r);
    }
    UnsubscribeQuote(szSymbol, 0, FillRowNameOnce, hTable, 0, nRow, nSymbol);
    return 0;
}

namespace {
bool s_bDetailsRequested = false;
} // namespace

void RequestAccountDetailsOnce()
{
    if (s_bDetailsRequested)
        return;
    const char* pszAccount = GetLoginAccount();
    if (!pszAccount || !*pszAccount)
        return;
    s_bDetailsRequested = true;
    RequestAccountDetails(pszAccount);
}

bool AccountDetailsRequested() { return s_bDetailsRequested; }
void ResetAccountDetailsRequest() { s_bDetailsRequested = false; }
