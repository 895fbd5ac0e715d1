// The book pane's arithmetic over the legs' books as the montages hand them on: per leg a side,
// a ratio and its bid and ask ladders (price, size), as read from the Level II quotes of the
// option exchanges. The implied depth stays within its ten rows with signs of 1 or -1 (0 only
// before a side was first filled), and the exchange rows' sums finish without a fault.
#include <string.h>

#include <string>

#include "BookMath.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

// Packs option legs into a compact byte form for seeds, and unpacks any input of that form into
// two views of the same legs: full ladders for the implied depth and top-of-book prices for the
// exchange rows. A run records the first broken limit in a shared string, which the check then
// returns. The string is cleared as each run starts, so a check must follow its own run.
std::string Level(float fPrice, int32_t nSize)
{
    std::string s(8, '\0');
    memcpy(&s[0], &fPrice, 4);
    memcpy(&s[4], &nSize, 4);
    return s;
}

// Four head bytes, then the bids, then the asks at 8 bytes a level: two bids and two asks make 4 +
// 32 = 36 bytes. The reader takes counts modulo 64, so a ladder of 64 levels would read back as
// empty.
std::string Leg(char cSide, int nRatio, std::initializer_list<std::pair<float, int>> bid,
                std::initializer_list<std::pair<float, int>> ask)
{
    std::string s;
    s += cSide;
    s += (char)nRatio;
    s += (char)bid.size();
    s += (char)ask.size();
    for (auto& l : bid) s += Level(l.first, l.second);
    for (auto& l : ask) s += Level(l.first, l.second);
    return s;
}

std::string g_sProblem;

} // namespace

void AddBookDepthEntries(std::vector<Entry>& v)
{
    Entry e;
    e.name = "spindrel.bookdepth";
    e.shape = SHAPE_BINARY;
    // The second seed uses all four legs, leaves one ladder empty on either side and bids the
    // largest 32-bit size.
    e.seeds = {
        std::string(1, '\x02') + Leg('B', 1, {{2.00f, 30}, {1.95f, 20}}, {{2.20f, 20}, {2.25f, 40}}) +
            Leg('S', 1, {{1.00f, 50}, {0.95f, 10}}, {{1.10f, 40}, {1.15f, 30}}),
        std::string(1, '\x04') + Leg('B', 2, {{0.5f, 10}}, {{0.6f, 10}}) + Leg('S', 1, {{1.5f, 7}}, {{1.6f, 9}}) +
            Leg('B', 3, {}, {{4.0f, 100}, {4.1f, 1}}) + Leg('S', 1, {{3.0f, 2147483647}}, {}),
    };
    e.run = [](const std::string& in) {
        g_sProblem.clear();
        if (in.empty()) return false;
        // The remainder keeps the count within the four-leg arrays: a first byte of 7 gives 2
        // legs.
        const int nLegs = (uint8_t)in[0] % 5;
        DepthLevel aLevels[4][2][64];
        DepthLeg legs[4] = {};
        BookLeg book[4] = {};
        size_t i = 1;
        int nRead = 0;
        // A leg needs its whole 4-byte head to count; nRead, not nLegs, is what the calculations
        // get, so a cut input never passes on unread legs.
        for (int k = 0; k < nLegs && i + 4 <= in.size(); ++k, ++nRead) {
            DepthLeg& d = legs[k];
            d.nSide = in[i] == 'B' ? 1 : in[i] == 'S' ? 2 : (uint8_t)in[i];
            d.nRatio = (int8_t)in[i + 1];
            int nb = (uint8_t)in[i + 2] % 64, na = (uint8_t)in[i + 3] % 64;
            i += 4;
            d.nBid = d.nAsk = 0;
            // nBid grows only with each whole level read, so the uninitialised rest of aLevels
            // stays outside the ladder when the input ends early.
            for (int j = 0; j < nb && i + 8 <= in.size(); ++j, i += 8, ++d.nBid) {
                memcpy(&aLevels[k][0][j].fPrice, &in[i], 4);
                memcpy(&aLevels[k][0][j].nSize, &in[i + 4], 4);
            }
            for (int j = 0; j < na && i + 8 <= in.size(); ++j, i += 8, ++d.nAsk) {
                memcpy(&aLevels[k][1][j].fPrice, &in[i], 4);
                memcpy(&aLevels[k][1][j].nSize, &in[i + 4], 4);
            }
            d.pBid = aLevels[k][0];
            d.pAsk = aLevels[k][1];
            BookLeg& b = book[k];
            b.cSide = d.nSide == 2 ? 'S' : 'B';
            b.fRatio = d.nRatio;
            // An empty ladder gives 0 for price and size, as its first level was never written.
            b.fBid = d.nBid ? aLevels[k][0][0].fPrice : 0;
            b.nBidSize = d.nBid ? aLevels[k][0][0].nSize : 0;
            b.fAsk = d.nAsk ? aLevels[k][1][0].fPrice : 0;
            b.nAskSize = d.nAsk ? aLevels[k][1][0].nSize : 0;
            CheckLegSide(&b.fBid, &b.nBidSize, b.fRatio, false);
            CheckLegSide(&b.fAsk, &b.nAskSize, b.fRatio, false);
        }
        MARKETDEPTHWINTBL rows[10];
        memset(rows, 0, sizeof rows);
        const int n = ImpliedDepth(legs, nRead, rows, 10);
        if (n < 0 || n > 10) g_sProblem = "implied depth of " + std::to_string(n) + " rows";
        for (int r = 0; r < n && g_sProblem.empty(); ++r)
            for (int s : {rows[r].iBidSign, rows[r].iAskSign})
                if (s < -1 || s > 1) g_sProblem = "row " + std::to_string(r) + " with sign " + std::to_string(s);
        // Rows 0 to 2 are the exchanges and row 3 takes the Smart result, so the row numbers it
        // reports must lie in 0 to 2; the starting -1 shows up as a fault if left unset.
        TOPBOOKWINTBL t[4];
        memset(t, 0, sizeof t);
        for (int r = 0; r < 3; ++r) {
            SumBookRow(book, nRead, r == 1, &t[r]);
            FinishBookRow(&t[r], r == 2, 1);
        }
        int b = -1, a = -1;
        SmartBookRow(t, &t[3], &b, &a);
        if (g_sProblem.empty() && (b < 0 || b > 2 || a < 0 || a > 2)) g_sProblem = "Smart row outside the exchanges";
        // True only if the legs used up every byte; a cut level or trailing bytes give false,
        // which is no fault.
        return i == in.size();
    };
    e.check = [] { return g_sProblem; };
    v.push_back(e);
}

} // namespace robust
