// The Pairs Order Entry window's parts that its files share: the window's state and the helpers
// that read the window, and Execute (PairsExecute.cpp), which checks, confirms and sends a pair.
// Dependency rule: <windows.h>, the C++ library, the pairs records and the trade defaults; included
// only by the window's own files.
#ifndef KD_BATCH_PAIRSWNDINTERNAL_H
#define KD_BATCH_PAIRSWNDINTERNAL_H

#include <windows.h>

#include <string>

#include "batch/Pairs.h"
#include "batch/PairsCalc.h"
#include "batch/PairsOrder.h"
#include "defaults/TradeDefaults.h"

struct tdWinTableRec;
struct tdQBufRec;

namespace pairswnd {

// The state of one window, found through its view data.
struct CPairsWnd {
    HWND hWnd = nullptr;
    int nMode = PAIRS_MODE_NEW;
    int nOrderId = 0;
    int nQuantityMode = PAIRS_QTY_QUANTITY;
    int anSymId[2] = {0, 0};           // the legs' symbols as last resolved
    int nExecutedBuy = 0, nExecutedSell = 0;   // of the loaded pair (modes 1 and 2)
    int nPendingBuy = 0, nPendingSell = 0;
    std::string buyOrderNo, sellOrderNo;
    float fLastDistance = 0;
    bool bMet = true;
    bool bExpanded = false;
    // The window's trade defaults and the five values of its "Pairs" market entry.
    TradeDefaults Td;
    int nMaxShares = 50000;
    int nRebalanceDefault = 500;
    float fQuantityStep = 100.0f;
    int nClipDefault = -1, nMinDefault = -1;
    HFONT hFont = nullptr, hBold = nullptr, hSymbol = nullptr;
};

CPairsWnd* StateOf(HWND hWnd);
tdWinTableRec* Legs(HWND hWnd);
tdWinTableRec* Quotes(HWND hWnd);
// Whether the login may send pairs (the server's entitlement).
bool PairsEntitled();
// The control's text, at most nMax characters.
std::string ItemText(HWND hWnd, int nId, int nMax = 31);
bool ReadLeg(HWND hWnd, int nRow, PairsLegRow* pRow);
// The symbol's quote record, null for no symbol.
const tdQBufRec* QuoteOf(int nSymId);
// The working pair of an order and its partner; each failure logged with the caller's lines.
bool ReadPairFromStore(int nOrderId, PairWorkingOrder* pLoaded, PairWorkingOrder* pPartner, int nReadLine,
                       int nFindLine, const char* pszFindText, int nPartnerLine);
// The box, then the window closes.
void CloseWithBox(HWND hWnd, const char* pszText, const char* pszCaption);

// Execute: the pair checked, confirmed and sent (a replace closes the window once sent).
void OnExecute(HWND hWnd);

} // namespace pairswnd

#endif
