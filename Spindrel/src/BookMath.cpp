// The book pane's arithmetic (no windows).
#include "BookMath.h"

#include <math.h>
#include <string.h>

#include <vector>

namespace {
// Prices and sizes for a whole spread are derived here from the quotes of its legs. SumBookRow
// nets the legs into the hidden fields of one row, SmartBookRow picks the best hidden bid and ask
// out of three rows, and FinishBookRow turns hidden fields into the shown ones. ImpliedDepth does
// the netting level by level for full depth ladders. A missing hidden bid is -kNoPrice and a
// missing hidden ask is kNoPrice, so the sign matters until FinishBookRow has run.
const int32_t kNoSize = 2147483647;
bool Missing(float f) { return f == kNoPrice || f == -kNoPrice; }
} // namespace

// Marks one side of a leg's quote as missing when it has no positive price or its size does not
// cover the leg's ratio, which is too little for a single spread. A NaN price fails the test too.
// With bTakeAll the quote stays as it is.
void CheckLegSide(float* pfPrice, int32_t* pnSize, float fRatio, bool bTakeAll)
{
    if (bTakeAll) return;
    if (!(*pfPrice > 0) || (float)*pnSize < fRatio) {
        *pfPrice = kNoPrice;
        *pnSize = 0;
    }
}

// The spread's bid takes the bid of buy legs and subtracts the ask of sell legs; its ask does the
// reverse. Buying a leg quoted 5.00 to 5.20 and selling one quoted 2.00 to 2.10 gives a bid of
// 5.00 - 2.10 = 2.90 and an ask of 5.20 - 2.00 = 3.20.
void SumBookRow(const BookLeg* pLegs, int nLegs, bool bZeroForNoBidAsk, TOPBOOKWINTBL* pRow)
{
    float fBid = 0, fAsk = 0;
    int32_t nBidSize = kNoSize, nAskSize = kNoSize;
    for (int i = 0; i < nLegs; ++i) {
        const BookLeg& l = pLegs[i];
        const bool bBuy = l.cSide == 'B';
        const float r = l.fRatio > 0 ? l.fRatio : 1;
        // Once a leg lacks its price, the side stays missing with size 0, and later legs no longer
        // add to it.
        if (fBid != -kNoPrice) {
            const float p = bBuy ? l.fBid : l.fAsk;
            if (Missing(p)) {
                fBid = -kNoPrice;
                nBidSize = 0;
            } else {
                fBid += bBuy ? p * r : -p * r;
                // Whole spreads this leg can fill, rounded down: a size of 15 at ratio 2 gives 7.
                // The smallest leg sets the size of the row.
                const int32_t s = (int32_t)((bBuy ? l.nBidSize : l.nAskSize) / r);
                if (s < nBidSize) nBidSize = s;
            }
        }
        if (fAsk != kNoPrice) {
            const float p = bBuy ? l.fAsk : l.fBid;
            if (Missing(p)) {
                fAsk = kNoPrice;
                nAskSize = 0;
            } else {
                fAsk += bBuy ? p * r : -p * r;
                const int32_t s = (int32_t)((bBuy ? l.nAskSize : l.nBidSize) / r);
                if (s < nAskSize) nAskSize = s;
            }
        }
    }
    if (bZeroForNoBidAsk) {
        // kNoSize is still here only if no leg lowered it, for instance with no legs at all.
        if (nBidSize == kNoSize || nBidSize == -kNoSize) nBidSize = 0;
        if (nAskSize == kNoSize || nAskSize == -kNoSize) nAskSize = 0;
    }
    pRow->fHiddenBid = fBid;
    pRow->fHiddenAsk = fAsk;
    pRow->iHiddenBidSize = nBidSize;
    pRow->iHiddenAskSize = nAskSize;
}

// Fills the shown fields from the hidden ones. A side without a usable size or price becomes
// missing in both sets, unless bTakeAll is on. A quantity of 0 shows size 0 but leaves the hidden
// size alone.
void FinishBookRow(TOPBOOKWINTBL* r, bool bTakeAll, int nQuantity)
{
    if (bTakeAll || (r->iHiddenBidSize != 0 && r->iHiddenBidSize != kNoSize && r->fHiddenBid != -kNoPrice)) {
        r->fBid = r->fHiddenBid;
        r->iBidSize = nQuantity == 0 ? 0 : r->iHiddenBidSize;
    } else {
        r->fBid = kNoPrice;
        r->iBidSize = r->iHiddenBidSize = 0;
        r->fHiddenBid = -kNoPrice;
    }
    if (bTakeAll || (r->iHiddenAskSize != 0 && r->iHiddenAskSize != kNoSize && r->fHiddenAsk != kNoPrice)) {
        r->fAsk = r->fHiddenAsk;
        r->iAskSize = nQuantity == 0 ? 0 : r->iHiddenAskSize;
    } else {
        r->fAsk = r->fHiddenAsk = kNoPrice;
        r->iAskSize = r->iHiddenAskSize = 0;
    }
    r->fMid = Missing(r->fBid) || Missing(r->fAsk) ? kNoPrice : (r->fBid + r->fAsk) / 2;
    // The shown fields know only the positive marker, whereas bTakeAll may have copied the
    // negative one from the hidden bid.
    if (r->fBid == -kNoPrice) r->fBid = kNoPrice;
    if (r->fAsk == -kNoPrice) r->fAsk = kNoPrice;
}

// pRows must hold three rows. The higher bid and the lower ask win, equal prices go to the larger
// size, and a full tie to the earlier row. Only hidden fields of pSmart are written. The index
// outputs are 0 also when no row has a price, so test the hidden price to tell that from row 0.
void SmartBookRow(const TOPBOOKWINTBL* pRows, TOPBOOKWINTBL* pSmart, int* pnBestBid, int* pnBestAsk)
{
    int b = -1, a = -1;
    for (int i = 0; i < 3; ++i) {
        const TOPBOOKWINTBL& r = pRows[i];
        if (r.fHiddenBid != -kNoPrice &&
            (b < 0 || r.fHiddenBid > pRows[b].fHiddenBid ||
             (r.fHiddenBid == pRows[b].fHiddenBid && r.iHiddenBidSize > pRows[b].iHiddenBidSize)))
            b = i;
        if (r.fHiddenAsk != kNoPrice &&
            (a < 0 || r.fHiddenAsk < pRows[a].fHiddenAsk ||
             (r.fHiddenAsk == pRows[a].fHiddenAsk && r.iHiddenAskSize > pRows[a].iHiddenAskSize)))
            a = i;
    }
    pSmart->fHiddenBid = b < 0 ? -kNoPrice : pRows[b].fHiddenBid;
    pSmart->iHiddenBidSize = b < 0 ? 0 : pRows[b].iHiddenBidSize;
    pSmart->fHiddenAsk = a < 0 ? kNoPrice : pRows[a].fHiddenAsk;
    pSmart->iHiddenAskSize = a < 0 ? 0 : pRows[a].iHiddenAskSize;
    if (pnBestBid) *pnBestBid = b < 0 ? 0 : b;
    if (pnBestAsk) *pnBestAsk = a < 0 ? 0 : a;
}

// Builds rows of implied bid and ask by walking all leg ladders in step, and returns the number
// stored, at most nMax.
int ImpliedDepth(const DepthLeg* pLegs, int nLegs, MARKETDEPTHWINTBL* pRows, int nMax)
{
    // Each leg's two ladders with cumulative sizes (a size per spread) and prices x ratio.
    struct Ladder { std::vector<DepthLevel> v; int nAt = 0; bool bFeedsAsk = false; int nLeg = 0; bool bAdds = false; };
    std::vector<Ladder> L;
    for (int i = 0; i < nLegs; ++i) {
        const DepthLeg& g = pLegs[i];
        if ((g.nSide != 1 && g.nSide != 2) || (!g.nBid && !g.nAsk)) continue;
        // A leg's ratio is a positive count of contracts; anything else counts as one.
        const int r = g.nRatio > 0 ? g.nRatio : 1;
        for (int k = 0; k < 2; ++k) {
            const bool bAsk = k == 0;
            const DepthLevel* p = bAsk ? g.pAsk : g.pBid;
            const int n = p ? (bAsk ? g.nAsk : g.nBid) : 0;
            Ladder d;
            int64_t nCum = 0;
            for (int j = 0; j < n; ++j) {
                // Sizes are divided by the ratio per level and then summed: sizes 5 and 4 at ratio
                // 2 give 2, then 4 spreads.
                nCum += p[j].nSize / r;
                if (nCum > INT32_MAX) nCum = INT32_MAX;
                if (nCum < INT32_MIN) nCum = INT32_MIN;
                d.v.push_back({p[j].fPrice * r, (int32_t)nCum});
            }
            if (d.v.empty()) continue;
            // A buy leg's ask and a sell leg's bid feed the implied ask; buy adds, sell subtracts.
            d.bFeedsAsk = (g.nSide == 1) == bAsk;
            d.bAdds = g.nSide == 1;
            d.nLeg = i;
            L.push_back(d);
        }
    }
    int nRows = 0;
    int32_t nPrevSize[2] = {0, 0};        // [0] bid, [1] ask
    float fLastPrice[2] = {-1.0f, -1.0f};
    int32_t nLastSize[2] = {-1, -1};
    int32_t nSign[2] = {0, 0};
    if (L.empty()) return 0;
    for (int nGuard = 0; nGuard < 100000; ++nGuard) {
        float fPrice[2] = {0, 0};
        int32_t nSize[2] = {0, 0};
        int nLimit[2] = {-1, -1};
        for (size_t i = 0; i < L.size(); ++i) {
            Ladder& d = L[i];
            const int s = d.bFeedsAsk ? 1 : 0;
            // A ladder whose running size was used up by the previous row steps on. This catches
            // ladders that tied with the limiting one, since the end of the pass moves one ladder
            // per side.
            if (d.v[d.nAt].nSize <= nPrevSize[s] && d.nAt + 1 < (int)d.v.size()) d.nAt++;
            const DepthLevel& lv = d.v[d.nAt];
            fPrice[s] += d.bAdds ? lv.fPrice : -lv.fPrice;
            // The smallest running size limits the side, and nLimit remembers the ladder it came
            // from. Size 0 stands for none taken yet.
            if (nSize[s] == 0 || lv.nSize < nSize[s]) {
                nSize[s] = lv.nSize;
                nLimit[s] = (int)i;
            }
        }
        MARKETDEPTHWINTBL row = {};
        float fB, fA;
        int32_t nB, nA, sB, sA;
        // When both sums are negative, the sides trade places and lose their sign, which is kept
        // in the sign fields: a bid of -2.10 and an ask of -1.90 become bid 1.90 and ask 2.10 with
        // sign -1.
        if (fPrice[0] < 0 && fPrice[1] < 0) {
            fB = fabsf(fPrice[1]), nB = nSize[1], fA = fabsf(fPrice[0]), nA = nSize[0], sB = sA = -1;
        } else {
            fB = fPrice[0], nB = nSize[0], sB = fPrice[1] <= 0 ? -1 : 1;
            fA = fPrice[1], nA = nSize[1], sA = fPrice[0] <= 0 ? -1 : 1;
        }
        bool bFilled = false;
        if (fB != fLastPrice[0] && nB != nLastSize[0]) {
            row.fImplBid = fB, row.fImplBidSize = nB, row.iBidSign = nSign[0] = sB;
            fLastPrice[0] = fB, nLastSize[0] = nB, bFilled = true;
        } else {
            row.iBidSign = nSign[0];
        }
        if (fA != fLastPrice[1] && nA != nLastSize[1]) {
            row.fImplAsk = fA, row.fImplAskSize = nA, row.iAskSign = nSign[1] = sA;
            fLastPrice[1] = fA, nLastSize[1] = nA, bFilled = true;
        } else {
            row.iAskSign = nSign[1];
        }
        // Rows past nMax are dropped, so nothing is written beyond the caller's array.
        if (bFilled && nRows < nMax) pRows[nRows++] = row;
        nPrevSize[0] = nSize[0];
        nPrevSize[1] = nSize[1];
        bool bMoved = false;
        for (int s : {1, 0}) {
            if (nLimit[s] < 0) continue;
            Ladder& d = L[nLimit[s]];
            if (d.nAt + 1 < (int)d.v.size()) {
                d.nAt++;
                bMoved = true;
                continue;
            }
            // The limiting ladder is at its last level, so the ladder with the smallest running
            // size on the same side that still has a further level steps instead.
            int nBest = -1;
            for (size_t i = 0; i < L.size(); ++i) {
                const Ladder& e = L[i];
                if ((e.bFeedsAsk ? 1 : 0) != s || e.nAt + 1 >= (int)e.v.size()) continue;
                if (nBest < 0 || e.v[e.nAt].nSize < L[nBest].v[L[nBest].nAt].nSize) nBest = (int)i;
            }
            if (nBest >= 0) {
                L[nBest].nAt++;
                bMoved = true;
            }
        }
        // With no ladder moved, the next pass would give the same row. Otherwise a position has
        // advanced, so the walk ends once the ladders are used up.
        if (!bMoved) break;
    }
    return nRows;
}
