// Legs of a spread (see TradeStrategy.h).
#include "TradeStrategy.h"

#include <stdio.h>
#include <string.h>

#include "toolkit/EventLog.h"

int BuildTradeStrategyRec(TradeStrategyRec* pRec, const tdOptionRow* pRow, const char* pszRoot, const char* pszSide,
                          int nAmount)
{
    if (!pRec || !pRow || !pszRoot || !pszSide) return 0;
    if (pRow->nSide != OPTION_ROW_CALL && pRow->nSide != OPTION_ROW_PUT) return 0;
    static const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    memset(pRec, 0, sizeof *pRec);
    snprintf(pRec->szSymbol, sizeof pRec->szSymbol, "%.*s", (int)sizeof pRow->szSymbol, pRow->szSymbol);
    snprintf(pRec->szRoot, sizeof pRec->szRoot, "%s", pszRoot);
    snprintf(pRec->szSide, sizeof pRec->szSide, "%s", pszSide);
    pRec->iRatio = 1;
    int nMonth = pRow->lExpDate / 100 % 100;
    char szExp[16];
    if (nMonth >= 1 && nMonth <= 12) snprintf(szExp, sizeof szExp, "%s%c", kMonths[nMonth - 1], '0' + pRow->lExpDate / 10000 % 10);
    else snprintf(szExp, sizeof szExp, "%s", "MONTH ERROR");
    const char* pszKind = pRow->nSide == OPTION_ROW_CALL ? "CALL" : "PUT";
    char szType[sizeof pRow->szExpType + 1];
    snprintf(szType, sizeof szType, "%.*s", (int)sizeof pRow->szExpType, pRow->szExpType);
    // The description is cut to its 40-byte field.
    if (szType[0] && szType[0] != ' ')
        snprintf(pRec->szDescription, sizeof pRec->szDescription, "%s %s %0.2f %s (%s)", pRec->szRoot, szExp,
                 pRow->Strike, pszKind, szType);
    else
        snprintf(pRec->szDescription, sizeof pRec->szDescription, "%s %s %0.2f %s", pRec->szRoot, szExp, pRow->Strike,
                 pszKind);
    pRec->iAmount = nAmount;
    pRec->fBid = pRow->fBid, pRec->fAsk = pRow->fAsk;
    pRec->fBidSize = pRow->BidSize, pRec->fAskSize = pRow->AskSize;
    pRec->fLast = pRow->fLast;
    pRec->iTaskSymId = pRow->iTmp;
    pRec->fStrike = pRow->Strike;
    pRec->iExpDate = pRow->lExpDate;
    pRec->Row = *pRow;
    LogEvent("Spindrel: New Trade Strategy Rec: %s", pRec->szDescription);
    return 1;
}
