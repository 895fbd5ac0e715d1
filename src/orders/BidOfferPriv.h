// The Bid/Offer ticket's state and control ids, shared by its window (BidOfferTicket.cpp) and its
// price moves, checks and algorithm data (BidOfferChecks.cpp).
#ifndef KD_ORDERS_BIDOFFERPRIV_H
#define KD_ORDERS_BIDOFFERPRIV_H

#include <windows.h>

#include <string>
#include <vector>

#include "orders/BidOfferTicket.h"
#include "orders/AlgoStrategyDlg.h"
#include "portfolio/PortfolioRows.h"
#include "../../resources/orders_ids.h"

// One line of the list of orders (6991), kept beside the list box in the same order.
struct BoListLine {
    std::string orderNo;
    int nGroup;        // 0 the ticket's own order, 1 buy market, 2 buy priced, 3 sell market, 4 sell priced
    long nPrice;       // price x 10000, the list item's data
};

// The insertion place of a line among lines kept in the list's order (the first stays first):
// buys before sells, market lines first; buy prices falling, sell prices rising; equal buy and
// priced sell lines in arrival order, a new sell market line before the earlier ones.
size_t BoListInsertPlace(const std::vector<BoListLine>& lines, const BoListLine& line);
// The list's line text of an order ("%s:MKT x %ld (%s)" or "%s:%s x %ld (%s)").
std::string BoListLineText(const char* pszSide, const char* pszPrice, long nShares, const char* pszOrderNo);

struct BidOfferState {
    HWND hWnd = nullptr;
    void* hView = nullptr;
    int nMode = 0;
    char szOrderNo[24] = "";
    HWND hOpener = nullptr;            // the Account Monitor that opened it, else the Portfolio window
    bool bOpenerIsMonitor = false;
    HWND hCaller = nullptr;            // the window the ticket opens over
    char szFinalPrice[24] = "";        // the Price text at OK
    int bPendingTable = 0;
    char* pszCallerPrice = nullptr;
    int nResult = 0;
    char szOpenPrice[24] = "";         // change tracking's reference values
    long nOpenShares = 0;
    bool bTracking = false;
    PENDINGREC1 row = {};              // the order's pending row (kind 5)
    bool bHaveRow = false;
    int nSymbolIndex = 0;
    double dHotKeyIncrement = 0;       // a hot key's own price increment for one move
    std::string algoText;              // the ticket's algorithm text
    bool bAlgoBuilt = false;
    // The algorithm request the ticket hands to the algorithm dialog.
    tdAlgoOrderRec request = {};
    int nStrategy = 0, nAlgoMode = -1, nStartTime = 0, nEndTime = 0, nPartRate = 0;
    bool bAnonymous = false;
    std::string algoTypeName;          // the algorithm type name of BuildTicketAlgoData
    std::vector<BoListLine> lines;
};

extern BidOfferState* g_pBidOffer;     // the open ticket, null when none

// Helpers of both files.
HWND BoItem(HWND hWnd, int nId);
std::string BoText(HWND hWnd, int nId);
void BoSetText(HWND hWnd, int nId, const char* psz);
void BoShow(HWND hWnd, int nId, bool bShow);
void BoEnable(HWND hWnd, int nId, bool bOn);
bool BoEnabled(HWND hWnd, int nId);
bool BoVisible(HWND hWnd, int nId);
bool BoIsMarketCode(int nCode);
bool BoIsStopKind(const tdOrderFormRec& f);
// The symbol's price as the ticket shows it: its price format when it has one, else "%0.4f"
// (bFourDecimals) or "%.2f".
std::string BoFormatPrice(double dPrice, bool bFourDecimals);
void BoPressOk(HWND hWnd, LPARAM lParam);
// Ends the view with its result (1: the Price text is kept for the caller).
void BoEndTicket(HWND hWnd, int nResult);
void BoFollowOrderType(HWND hWnd);     // the price controls by the form's order type code
void BoLoadSelectedLine(HWND hWnd);
// The Pending Orders table of the opener (Account Monitor or Portfolio window), or null.
struct tdWinTableRec;
tdWinTableRec* BoPendingTable();
bool BoFindPendingRow(const char* pszOrderNo, PENDINGREC1* pRow);
// Runs the checks of OK in their order; true when the form is filled and the ticket may end.
bool BoRunOkChecks(HWND hWnd, LPARAM lParam);
void BoPriceStep(HWND hWnd, bool bUp, bool bDiscAmt);
void BoSharesStep(HWND hWnd, bool bUp, int nId);
// Interns the text as the extension's algorithm text; false (logged, the DLX message shown)
// when the record store refuses it.
bool BoInternAlgoText(HWND hWnd, const std::string& text, int nLine);

#endif
