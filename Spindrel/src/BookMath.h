// The arithmetic of the book pane: one exchange row of a strategy's market from its legs' quotes
// there, the "Smart" row over the exchange rows, a row's finish (shown from hidden fields), and
// the implied depth of market from every leg's price ladders.
// Dependency rule: the C runtime and BookTables.h only.
#ifndef KD_SPINDREL_BOOKMATH_H
#define KD_SPINDREL_BOOKMATH_H

#include <float.h>
#include <stdint.h>

#include "BookTables.h"

// A missing price.
constexpr float kNoPrice = FLT_MAX;

// One leg's quote for one row: missing sides carry kNoPrice (ask) / -kNoPrice or kNoPrice (bid)
// and size 0.
struct BookLeg {
    char cSide;      // 'B' buy, 'S' sell
    float fRatio;    // contracts a spread (shares / 100 for a stock leg)
    float fBid, fAsk;
    int32_t nBidSize, nAskSize;
};

// A leg's quote side counts when its price is above 0 and its size at least the ratio; otherwise
// it becomes kNoPrice with size 0 (unless bTakeAll, the zero-for-no-bid/ask rule).
void CheckLegSide(float* pfPrice, int32_t* pnSize, float fRatio, bool bTakeAll);
// Steps 3 and 9: the hidden fields of a row from the legs in order.
void SumBookRow(const BookLeg* pLegs, int nLegs, bool bZeroForNoBidAsk, TOPBOOKWINTBL* pRow);
// The shown fields from the hidden ones (quantity 0 shows sizes 0).
void FinishBookRow(TOPBOOKWINTBL* pRow, bool bTakeAll, int nQuantity);
// The "Smart" row's hidden fields over rows 0 to 2, and the rows holding its best bid and ask.
void SmartBookRow(const TOPBOOKWINTBL* pRows, TOPBOOKWINTBL* pSmart, int* pnBestBid, int* pnBestAsk);

// One level of a leg's ladder as the montage's comp table lists it.
struct DepthLevel {
    float fPrice;
    int32_t nSize;
};
struct DepthLeg {
    int nSide;               // 1 buy, 2 sell
    int nRatio;
    const DepthLevel* pBid;  // the bid ladder, best first
    int nBid;
    const DepthLevel* pAsk;  // the ask ladder, best first
    int nAsk;
};
// The implied depth rows (at most nMax); the number of rows.
int ImpliedDepth(const DepthLeg* pLegs, int nLegs, MARKETDEPTHWINTBL* pRows, int nMax);

#endif
