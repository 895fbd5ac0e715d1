// Temporary stand-ins; see FillReports.h.
#include "portfolio/FillReports.h"

#include <string.h>

#include <set>
#include <string>

#include "feed/Feed.h"
#include "portfolio/ComplexOrders.h"
#include "portfolio/PortfolioExports.h"
#include "portfolio/PortfolioRows.h"
#include "toolkit/EventLog.h"

void RaiseRejectAlert(HWND hWnd, const KDF_ORDER_REC* pOrder)
{
    if (!pOrder)
        return;
    LogEvent("Reject alert: %.20s", pOrder->szOrderNo);
    ReportRejectAlert(hWnd, pOrder);
}

void AddOvernightOrder(const KDF_ORDER_REC* pOrder)
{
    if (!pOrder)
        return;
    LogEvent("Overnight order: %.20s", pOrder->szOrderNo);
    // The order goes to the list with its symbol.
    if (IsSymbolIndex(pOrder->nSymbolIndex)) {
        // The table's symbol may fill its field without a terminator: strnlen limits the copy and
        // the zeroed extra byte ends it.
        char szSymbol[QBUF_SYMBOL_CHARS + 1] = "";
        memcpy(szSymbol, QBuf[pOrder->nSymbolIndex].szSymbol, strnlen(QBuf[pOrder->nSymbolIndex].szSymbol, QBUF_SYMBOL_CHARS));
        AddOvernightSymbol(szSymbol);
    }
}

namespace {
// Holds its own copies of the texts, so a caller's buffer may go away after the call. Entries stay
// until ClearOvernightSymbols.
std::set<std::string> s_overnightSymbols;
} // namespace

void AddOvernightSymbol(const char* pszSymbol)
{
    // insert reports whether the symbol was new, so a repeat is not logged again. Letter case
    // counts: "abc" and "ABC" are two entries.
    if (pszSymbol && *pszSymbol && s_overnightSymbols.insert(pszSymbol).second)
        LogEvent("Overnight symbol: %.31s", pszSymbol);
}

bool IsOvernightSymbol(const char* pszSymbol) { return pszSymbol && s_overnightSymbols.count(pszSymbol) > 0; }

void ClearOvernightSymbols() { s_overnightSymbols.clear(); }
