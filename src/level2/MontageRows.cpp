// The montage's rows: the feed's Level 2 records into bid and ask rows (ordered, tiered and
// coloured), the summary row and composite option rows of an option symbol, and the
// time-and-sales lines.
#include <ctype.h>
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "level2/MontageInt.h"

namespace {

// Feed events enter through MontageLevel2Callback, which hands each side's record to its pane to
// be applied, removed or cleared. Applying a quote filters it, finds the maker's row, and then
// moves, rewrites or deletes that row so the pane stays ordered best price first. These edits mark
// the pane with PANE_RETIER and PANE_SUMMARY, and MontagePaneRefresh later settles tiers, colours
// and the summary in one pass. A placed summary sits at row 0, so walks over makers begin at
// StartRow. Option rows share one table per montage, and time-and-sales lines are built from the
// global g_FeedEvent.
CLvl2Montage* M(CLvl2MontagePane* p) { return p->pContainer; }
tdWtPaneRec* PaneRec(CLvl2MontagePane* p) { return p && p->pTable ? WtGetPane(p->pTable, 0) : nullptr; }
// The table has two row numbers: the display position, and the physical row that natural[] maps it
// to. Colours are set by physical row; the -1 given for a position out of range is ignored by
// SetColor.
int PhysAt(CLvl2MontagePane* p, int nPos) {
    tdWtPaneRec* r = PaneRec(p);
    return r && nPos >= 0 && nPos < r->rowCount ? r->natural[nPos] : -1;
}
bool IsBook(const CLvl2MontagePane* p) { return p->cKind == 'B' || p->cKind == 'A'; }
bool Own(const Level2Entry& r) { return (r.iFlags & L2W_OWN) != 0; }

uint32_t PriceCode(const CLvl2Montage* m) { return MontagePriceCode(m->nSymbol); }

// Gives 0 when the symbol is not valid or the QExt array is not there, which callers treat as no
// special product.
int ProductKind(const CLvl2Montage* m) {
    return IsSymbolIndex(m->nSymbol) && QExt ? QExt[m->nSymbol].eProductType : 0;
}

// The summary row heads the bid and ask panes of an option symbol with "Option Composite".
bool HasSummary(const CLvl2MontagePane* p) {
    return IsBook(p) && (p->bFlags & PANE_SUMMARYPLACED) && MontageComposite(p->pContainer) &&
           (p->pContainer->dwDisplay & MDF_OPTCOMPOSITE);
}
int StartRow(const CLvl2MontagePane* p) { return HasSummary(p) ? 1 : 0; }

// A code with any of its low three bits set means a binary fraction: 3 gives a tick of 1/8 and
// limits of plus and minus 0.0625. Otherwise bits 8 to 15 hold the number of decimals: 0x200 gives
// a tick of 0.01 and limits of 0.005.
void UpdateThresholds(CLvl2MontagePane* p) {
    uint32_t d = PriceCode(M(p));
    // The test on fUpper makes a pane without thresholds compute them even if its stored code
    // already matches.
    if (d == p->uTickCode && p->fUpper > 0) return;
    double tick = (d & 7) ? 1.0 / (double)(1u << (d & 7)) : pow(10.0, -(double)((d >> 8) & 0xFF));
    p->uTickCode = d;
    p->fUpper = (float)(0.5 * tick);
    p->fLower = (float)(-0.5 * tick);
}

// Reads the pane's stored limits, so UpdateThresholds must have run for the current symbol first.
// With two decimals 10.00 and 10.004 share a tier, 10.00 and 10.01 do not.
bool SameTier(CLvl2MontagePane* p, float a, float b) {
    float d = a - b;
    return d >= p->fLower && d <= p->fUpper;
}

bool Better(const CLvl2MontagePane* p, float a, float b) { return p->cKind == 'B' ? a > b : a < b; }

// True when the existing row must come after the new one.
bool MustFollow(const CLvl2MontagePane* p, const Level2Entry& r, const Level2Entry& q) {
    // Prices are compared exactly here, not by tier, so two prices within half a tick are still
    // put in order.
    if (r.fPrice != q.fPrice) return Better(p, q.fPrice, r.fPrice);
    // A feed quote does not push down rows at its own price; it goes behind them, which leaves
    // equal prices in order of arrival.
    if (!Own(q)) return false;
    if (!Own(r)) return true;
    // Own orders stand ahead of the others at a price and run in descending order of szMMID among
    // themselves.
    return strncmp(r.szMMID, q.szMMID, sizeof(r.szMMID)) <= 0;
}

// The time is packed as hour, minute and second from the top byte down, with the lowest byte
// unused: 0x0A1E0500 becomes 10:30:05. A time of all zeros leaves the row's old text in place.
void SetTime(Level2Entry& r, uint32_t t) {
    int sec = (t >> 8) & 0xFF, min = (t >> 16) & 0xFF, hour = (t >> 24) & 0xFF;
    if (sec || min || hour) snprintf(r.szTime, sizeof(r.szTime), "%02d:%02d:%02d", hour % 100, min % 100, sec % 100);
}

// Either name may match. The names can fill all 16 bytes without a terminator, so they are copied
// and closed before being used as strings.
bool InLists(const char* pszList, const Level2Entry& r) {
    char a[17], b[17];
    memcpy(a, r.szMMID, 16);
    a[16] = 0;
    memcpy(b, r.szMMIDAlt, 16);
    b[16] = 0;
    return IsInCommaList(pszList, a) || IsInCommaList(pszList, b);
}

bool NameHas(const Level2Entry& r, const char* pszPart) {
    char a[17], b[17];
    memcpy(a, r.szMMID, 16);
    a[16] = 0;
    memcpy(b, r.szMMIDAlt, 16);
    b[16] = 0;
    return strstr(a, pszPart) || strstr(b, pszPart);
}

// Colours run from 41 for 'a' to 50 for 'w', and an unknown letter gets 41. The zero test is
// needed because strchr would find the string's own terminator and give 51.
int ExchangeColor(char cLetter) {
    static const char kLetters[] = "abcinpqxzw";
    const char* s = cLetter ? strchr(kLetters, cLetter) : nullptr;
    return s ? 41 + (int)(s - kLetters) : 41;
}

// The tier a row takes from its neighbours: above is the row before its place, below the row
// after it (-1: none).
int TierFromNeighbours(CLvl2MontagePane* p, const Level2Entry& row, int nAbove, int nBelow) {
    UpdateThresholds(p);
    Level2Entry n;
    int nStart = StartRow(p);
    // A neighbour in the same tier settles the answer, the one above first. A neighbour whose tier
    // is still 0 counts as tier 1.
    if (nAbove >= nStart && MontagePaneReadRow(p, nAbove, &n) && SameTier(p, row.fPrice, n.fPrice))
        return RowTierOf(n) ? RowTierOf(n) : 1;
    if (nBelow >= nStart && MontagePaneReadRow(p, nBelow, &n) && SameTier(p, row.fPrice, n.fPrice))
        return RowTierOf(n) ? RowTierOf(n) : 1;
    // Tier 6 is the last one, so a row placed below a tier 6 row belongs to it whatever its price.
    if (nAbove >= nStart && MontagePaneReadRow(p, nAbove, &n) && RowTierOf(n) > 5) return RowTierOf(n);
    if (nAbove < nStart && nBelow < 0) return 1; // the only row
    // The row starts a tier of its own, which may shift the tiers below it. The 5 is provisional
    // until MontagePaneColorTiers runs.
    p->bFlags |= PANE_RETIER;
    return 5;
}

void SetColor(CLvl2MontagePane* p, int nPhys, int nColor) {
    if (nPhys >= 0) WtSet(p->pTable, WT_ROW_COLOR, nPhys, nColor, 0);
}

} // namespace

// ---- reading ----
uint32_t MontagePriceCode(int nSymbol) {
    // Without a valid symbol, prices are taken to have two decimals.
    if (!IsSymbolIndex(nSymbol)) return 0x200;
    return SymbolPriceFormat(nSymbol);
}

int MontagePaneRowCount(CLvl2MontagePane* p) {
    tdWtPaneRec* r = PaneRec(p);
    return r ? r->rowCount : 0;
}

bool MontagePaneReadRow(CLvl2MontagePane* p, int nPosition, void* pRow) {
    // The position is a display position, and the buffer must be of the table's own row type, such
    // as Level2Entry for bid and ask panes. With no table the row count is 0, so the read fails.
    return p && p->pTable && nPosition >= 0 && nPosition < MontagePaneRowCount(p) &&
           WtReadRowAt(p->pTable, 0, nPosition, pRow) >= 0;
}

// ---- clearing ----
void MontagePaneClear(CLvl2MontagePane* p) {
    if (!p || !p->pTable) return;
    WtClearRows(p->pTable, 0);
    memset(&p->summary, 0, sizeof(p->summary));
    strcpy(p->summary.szMMID, "COMP");
    strcpy(p->summary.szMMIDAlt, "COMP");
    strcpy(p->summary.cMMID, "COMP");
    p->nPriceColumn = -2;
    p->szHeaderText[0] = 0;
    p->fHeaderPrice = 0;
    // Assigning the flags, not adding to them, also drops PANE_SUMMARYPLACED. The summary row went
    // with the other rows, and the next applied quote puts it back.
    p->bFlags = PANE_RETIER | PANE_RECOLOR;
    // No real minute is -1, so the next print starts with a minute line.
    p->nLastMinute = -1;
    if (p->hTable) InvalidateRect(p->hTable, nullptr, FALSE);
}

// ---- the feed's watcher ----
int MontageLevel2Callback(intptr_t nUser, int nEvent, int, int) {
    CLvl2Montage* m = reinterpret_cast<CLvl2Montage*>(nUser);
    if (!m || (m->bState & MST_FAILED) || m->nSymbol <= 0 || !IsSymbolIndex(m->nSymbol)) return 0;
    // The root is looked up on each event until the option's linked symbol is known, and then
    // watched once. The direct call that follows fills the root row without waiting for the root's
    // next quote.
    if (MontageComposite(m) && m->nRootSymbol < 0) {
        int u = QBuf[m->nSymbol].nLinkedSymbol;
        if (u > 0 && IsSymbolIndex(u)) {
            m->nRootSymbol = u;
            AddLevel2Watcher(u, MontageRootQuoteUpdate, nUser, 1, u, 0);
            MontageRootQuoteUpdate(nUser, 1, u, 0);
        }
    }
    // Event 2 brings Level 2 records: the three slots of g_Level2Events line up with the bid, ask
    // and time-and-sales panes. Other events are Level 1 changes.
    if (nEvent == 2) {
        CLvl2MontagePane* apPanes[3] = {m->pBid, m->pAsk, m->pTSales};
        for (int i = 0; i < 3; i++) {
            Level2Entry& e = g_Level2Events[i];
            switch (e.event) {
            case 0: break; // nothing on this side
            case 1: MontagePaneRemoveQuote(apPanes[i], &e); break;
            case 2: MontagePaneApplyQuote(apPanes[i], &e); break;
            case 3: MontagePaneClear(apPanes[i]); break;
            case 6: MontageSetRowPriceFormat(apPanes[i], m->nSymbol); break;
            default: MontageNotifyOwner(m, MONTAGE_NOTIFY_RECORD, m->nSymbol, &e); break;
            }
        }
        return 0;
    }
    MontageNotifyOwner(m, MONTAGE_NOTIFY_LEVEL1, m->nSymbol, m);
    // g_FeedEvent is shared by all symbols, so its symbol is checked before the print is added to
    // this pane.
    if ((g_FeedEvent.nState == FEV_TRADE || g_FeedEvent.nState == FEV_FORMT_COND) &&
        strncmp(g_FeedEvent.szSymbol, QBuf[m->nSymbol].szSymbol, sizeof(g_FeedEvent.szSymbol)) == 0)
        TimeSalesPaneAddPrint(m->pTSales);
    return 0;
}

// ---- maker quotes ----
int MontagePaneApplyQuote(CLvl2MontagePane* p, const Level2Entry* q) {
    if (!p || !q || !p->pTable) return 0;
    CLvl2Montage* m = M(p);
    if (m->nSymbol <= 0 || MontageIsQuoteHidden(m, q)) return 0;
    bool bComposite = MontageComposite(m);
    tdWinTableRec* t = p->pTable;
    // The summary goes in ahead of the first maker row. Its flag then keeps it from being added
    // twice and makes StartRow skip it.
    if (bComposite && (m->dwDisplay & MDF_OPTCOMPOSITE) && IsBook(p) && !(p->bFlags & PANE_SUMMARYPLACED)) {
        int n = WtDo(t, WT_ROW_ADD, -1, &p->summary);
        SetColor(p, n, 31);
        p->bFlags |= PANE_SUMMARYPLACED;
    }
    // A trade record has no place in the bid and ask rows; it only updates the option row of its
    // exchange.
    if (q->side & L2SIDE_TRADE) {
        if (bComposite) MontageUpdateOptionRow(p, q);
        return 0;
    }
    if (!IsBook(p)) return 0;

    int nPos = MontagePaneFindMaker(p, q);
    bool bNew = nPos < 0;
    Level2Entry row;
    float fOldPrice = 0;
    if (bNew) {
        row = *q;
        // dwLocals holds the pane's own bytes: colour, lot divisor, tier and the two-decimals
        // mark, from byte 0 to 3. The feed's value is dropped before they are set.
        row.dwLocals = 0;
        SetRowLocal(row, 1, (uint8_t)MontageLotDivisor(p, &row));
        if (m->pszHighlight && InLists(m->pszHighlight, row)) row.iFlags |= L2W_HIGHLIGHT;
        bool bEcnId = row.cMMID[1] == '_';
        SetRowLocal(row, 3, bEcnId ? (m->bSize & MSZ_ECN2DEC ? 1 : 0) : (m->bQuote & MQB_MM2DEC ? 1 : 0));
    } else {
        MontagePaneReadRow(p, nPos, &row);
        fOldPrice = row.fPrice;
        memcpy(row.szCondition, q->szCondition, sizeof(row.szCondition));
        uint32_t uOld = row.iFlags;
        // Only the closed and region bits follow the new quote; the rest, the highlight among
        // them, stay as the row has them. The stored lot divisor is worked out again only when the
        // region bit flips.
        row.iFlags = (row.iFlags & ~(uint32_t)(L2W_CLOSED | L2W_REGION)) | (q->iFlags & (L2W_CLOSED | L2W_REGION));
        if ((uOld ^ row.iFlags) & L2W_REGION) SetRowLocal(row, 1, (uint8_t)MontageLotDivisor(p, &row));
    }
    SetTime(row, q->iTime);

    int nShown = 0;
    // A quote with no maker id, or with both price and size 0, leaves nShown at 0 and so takes the
    // maker's row out.
    if (q->cMMID[0] && (q->fPrice != 0 || q->iSize != 0)) {
        int nDiv = RowDivisorOf(row) ? RowDivisorOf(row) : 1;
        // With a divisor of 100 a size of 250 shows as 2, and a size of 50 as 0, which would drop
        // the row. An own order of 50 is kept as -50 when both order options are on.
        nShown = q->iSize / nDiv;
        if (nShown == 0 && Own(row) && q->iSize != 0 && (m->bSize & MSZ_MYORDER100) && (m->bSize & MSZ_ALWAYSMINE))
            nShown = -q->iSize;
        MontageNotifyOwner(m, MONTAGE_NOTIFY_QUOTE, m->nSymbol, const_cast<Level2Entry*>(q));
    }

    if (bNew || fOldPrice != q->fPrice) {
        // Rows are ordered by price, so a new price means a new place. The old row goes first,
        // because the insert position has to be found among the rows that remain.
        if (!bNew) MontagePaneDeleteRow(p, nPos);
        if (nShown != 0) {
            row.fPrice = q->fPrice;
            row.iSize = nShown;
            int nIns = MontagePaneFindInsertPos(p, &row);
            if (nIns < 0) return -1;
            if (!(p->bFlags & PANE_RETIER)) {
                int nTier = MontagePaneAssignTier(p, &row, nIns);
                SetRowLocal(row, 2, (uint8_t)nTier);
                if (nTier == 1) p->bFlags |= PANE_SUMMARY;
            }
            // The colour depends on the tier byte, so the tier is set before this.
            int nColor = MontagePaneRowColor(p, &row);
            SetRowLocal(row, 0, (uint8_t)nColor);
            // Position 0 goes in at the head of the table; otherwise the row is added after the
            // one before its place, so position 3 passes 2.
            int nPhys = nIns == 0 ? WtDo(t, WT_ROW_INSERT, -3, &row) : WtDo(t, WT_ROW_ADD, nIns - 1, &row);
            if (nPhys >= 0) {
                SetColor(p, nPhys, nColor);
                WtSet(t, WT_ROW_STATE, nPhys, 0, 0);
                WtSet(t, WT_ROW_PRICEFMT, nPhys, RowTwoDecOf(row) ? 512 : (INT_PTR)PriceCode(m), 0);
            }
            p->bFlags |= PANE_RETIER;
        }
    } else if (nShown != 0) {
        // The price is unchanged and so is the order; the row can be rewritten where it stands.
        row.iSize = nShown;
        WtWriteRowAt(t, 0, nPos, &row);
        if (RowTierOf(row) == 1) p->bFlags |= PANE_SUMMARY;
    } else {
        // A maker whose shown size drops to 0 at its price leaves the book.
        MontagePaneDeleteRow(p, nPos);
    }

    // The summary has no time of its own and takes that of the latest feed quote at its price.
    if (bComposite && !Own(*q) && HasSummary(p) && q->fPrice == p->summary.fPrice) {
        memcpy(p->summary.szTime, row.szTime, sizeof(p->summary.szTime));
        p->bFlags |= PANE_SUMMARY;
    }
    if (bComposite) MontageUpdateOptionRow(p, q);
    return 0;
}

int MontagePaneRemoveQuote(CLvl2MontagePane* p, const Level2Entry* q) {
    if (!p || !q || !IsBook(p)) return 0;
    CLvl2Montage* m = M(p);
    int nPos = MontagePaneFindMaker(p, q);
    if (nPos >= 0) {
        if (!(q->iFlags & L2W_LEVEL)) MontageNotifyOwner(m, MONTAGE_NOTIFY_QUOTE, m->nSymbol, const_cast<Level2Entry*>(q));
        MontagePaneDeleteRow(p, nPos);
    }
    // An own order may have an option row as well. MontageUpdateOptionRow deletes that row only if
    // the record's size is 0.
    if (MontageComposite(m) && Own(*q)) MontageUpdateOptionRow(p, q);
    return 0;
}

int MontagePaneFindMaker(CLvl2MontagePane* p, const Level2Entry* q) {
    if (!p || !q || !IsBook(p)) return -1;
    UpdateThresholds(p);
    int n = MontagePaneRowCount(p);
    Level2Entry r;
    for (int i = StartRow(p); i < n; i++) {
        if (!MontagePaneReadRow(p, i, &r)) continue;
        if (strncmp(r.cMMID, q->cMMID, sizeof(r.cMMID)) != 0) continue;
        // A price level record is told apart by its price as well as its id, because one id can
        // stand at several prices.
        if ((q->iFlags & L2W_LEVEL) && !SameTier(p, r.fPrice, q->fPrice)) continue;
        return i;
    }
    return -1;
}

int MontagePaneFindInsertPos(CLvl2MontagePane* p, const Level2Entry* q) {
    if (!p || !q || !IsBook(p)) return -1;
    int nStart = StartRow(p), n = MontagePaneRowCount(p);
    if (n <= nStart) return nStart;
    Level2Entry r;
    if (!MontagePaneReadRow(p, nStart, &r)) return -1;
    // The two ends are tried first, so a new best price or a new worst one needs no search.
    if (Better(p, q->fPrice, r.fPrice)) return nStart;
    if (!MontagePaneReadRow(p, n - 1, &r)) return -1;
    if (!MustFollow(p, r, *q)) return n;
    // The first row that must follow the new one lies in (nStart - 1, n - 1].
    int lo = nStart, hi = n - 1;
    // Rows before lo stay ahead of the new one and the row at hi must follow it. With bids 10.03,
    // 10.02, 10.02, 10.00 and a feed bid of 10.02, lo goes 0, 2, 3 and the row lands after its
    // equals.
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        if (!MontagePaneReadRow(p, mid, &r)) return -1;
        if (MustFollow(p, r, *q)) hi = mid;
        else lo = mid + 1;
    }
    return lo;
}

int MontagePaneAssignTier(CLvl2MontagePane* p, const Level2Entry* pRow, int nPosition) {
    // A new row's place is the insertion position: its neighbours are the rows before and at it.
    return TierFromNeighbours(p, *pRow, nPosition - 1, nPosition < MontagePaneRowCount(p) ? nPosition : -1);
}

int MontagePaneDeleteRow(CLvl2MontagePane* p, int nPosition) {
    Level2Entry r;
    if (!MontagePaneReadRow(p, nPosition, &r)) return -1;
    if (!(p->bFlags & PANE_RETIER)) {
        int n = MontagePaneRowCount(p);
        // The row is still in the table here, so its neighbours are one position either side. Tier
        // 1 means the best price may have changed, and the summary with it.
        int nTier = TierFromNeighbours(p, r, nPosition - 1, nPosition + 1 < n ? nPosition + 1 : -1);
        if (nTier == 1) p->bFlags |= PANE_SUMMARY;
    }
    if (RowTierOf(r) == 1) p->bFlags |= PANE_SUMMARY;
    p->bFlags |= PANE_RETIER;
    return WtDo(p->pTable, WT_ROW_DELETEAT, nPosition, nullptr);
}

// ---- tiers and colours ----
void MontagePaneColorTiers(CLvl2MontagePane* p) {
    if (!p || !IsBook(p) || !p->pTable) return;
    CLvl2Montage* m = M(p);
    UpdateThresholds(p);
    int nStart = StartRow(p), n = MontagePaneRowCount(p);
    if (nStart) SetColor(p, PhysAt(p, 0), 31);
    // The sign of nTopTiers picks the side: 2 gives colour 32 to the two best bid tiers, -2 to the
    // two best ask tiers. On the other side nTop is negative and no row qualifies.
    int nTop = p->cKind == 'B' ? m->nTopTiers : -m->nTopTiers;
    int nChanges = 0;
    bool bRef = false;
    float fRef = 0;
    Level2Entry r;
    for (int i = nStart; i < n; i++) {
        if (!MontagePaneReadRow(p, i, &r)) continue;
        uint32_t uLocals = r.dwLocals, uFlags = r.iFlags;
        // Own orders do not open a tier: they keep the one they have, or take the current one if
        // it is 0. Other rows at 10.00, 10.00, 9.99 and 9.98 get tiers 1, 1, 2 and 3.
        if (!Own(r)) {
            if (!bRef) {
                fRef = r.fPrice;
                bRef = true;
            } else if (nChanges < 5 && !SameTier(p, r.fPrice, fRef)) {
                nChanges++;
                fRef = r.fPrice;
            }
            SetRowLocal(r, 2, (uint8_t)(nChanges + 1));
        } else if (!RowTierOf(r)) {
            SetRowLocal(r, 2, (uint8_t)(nChanges + 1));
        }
        if (m->pszHighlight) {
            if (InLists(m->pszHighlight, r)) r.iFlags |= L2W_HIGHLIGHT;
            else r.iFlags &= ~(uint32_t)L2W_HIGHLIGHT;
        }
        int nColor = nChanges < nTop ? 32 : MontagePaneRowColor(p, &r);
        SetRowLocal(r, 0, (uint8_t)nColor);
        // Unchanged rows are not written back, which spares the table needless repainting.
        if (r.dwLocals != uLocals || r.iFlags != uFlags) WtWriteRowAt(p->pTable, 0, i, &r);
        SetColor(p, PhysAt(p, i), nColor);
    }
    // The per-market best price in the Price column's second header line.
    if ((m->bMode & MMD_BESTHEADER) && IsSymbolIndex(m->nSymbol)) {
        float fBest = p->cKind == 'B' ? QBuf[m->nSymbol].fBid : QBuf[m->nSymbol].fAsk;
        // The header is rewritten only when the price moves or no text is set yet.
        if (fBest != p->fHeaderPrice || !p->szHeaderText[0]) {
            char sz[32];
            WtFormatFloat(sz, fBest, (int)PriceCode(m));
            snprintf(p->szHeaderText, sizeof(p->szHeaderText), "%c%s", p->cKind == 'B' ? '>' : '<', sz);
            p->fHeaderPrice = fBest;
            WtSetColumnName2(p->pTable, 1023, p->szHeaderText);
        }
    } else if (p->szHeaderText[0]) {
        p->szHeaderText[0] = 0;
        WtSetColumnName2(p->pTable, 1023, "");
    }
    // The table repaints the rows whose colour or data changed at its next paint tick.
    p->bFlags &= (uint8_t)~(PANE_RETIER | PANE_RECOLOR);
}

// Without a highlight, an own order comes before a closed quote, and that before the L2W_NYLQ
// mark; only then does the tier give the colour. The tier is held to 1 through 6 so that it stays
// a valid colour index.
int MontagePaneRowColor(CLvl2MontagePane* p, const Level2Entry* r) {
    int nTier = RowTierOf(*r);
    if (nTier < 1) nTier = 1;
    if (nTier > 6) nTier = 6;
    if (!(r->iFlags & L2W_HIGHLIGHT)) {
        if (Own(*r)) return 20;
        if (r->iFlags & L2W_CLOSED) return 7;
        if (r->iFlags & L2W_NYLQ) return 27;
        return nTier;
    }
    int nMode = M(p)->nHighlightMode;
    if (nMode == 0 || !p->pTable) return 29;
    tdWtColorIndexRec& tier = p->pTable->colorIndex[nTier];
    tdWtColorIndexRec& hi = p->pTable->colorIndex[29];
    // Mode 1 puts the tier's background colour on the highlight as text; other modes keep the
    // highlight's text on the tier's background. If both colours come out the same, black on white
    // keeps the row readable.
    COLORREF text = nMode == 1 ? tier.back : hi.text;
    COLORREF back = nMode == 1 ? hi.back : tier.back;
    if (text == back) {
        text = RGB(0, 0, 0);
        back = RGB(255, 255, 255);
    }
    // Slots 53 to 58 hold the mixed colours, one for each tier, and are set again on each call so
    // they follow a changed scheme.
    WtSetColorIndexColors(p->pTable, 52 + nTier, text, back);
    return 52 + nTier;
}

void MontagePaneUpdateSummary(CLvl2MontagePane* p) {
    if (!p || !HasSummary(p)) return;
    int n = MontagePaneRowCount(p);
    Level2Entry r;
    float fPrice = 0;
    int nSize = 0;
    bool bFirst = true;
    for (int i = 1; i < n; i++) {
        if (!MontagePaneReadRow(p, i, &r) || Own(r)) continue;
        // The sum ends at the first row beyond tier 1, so the tiers have to be current:
        // MontagePaneRefresh colours them before calling this. Own orders are left out, and with
        // no other rows price and size become 0.
        if (RowTierOf(r) > 1) break;
        if (bFirst) fPrice = r.fPrice;
        bFirst = false;
        nSize += r.iSize;
    }
    p->summary.fPrice = fPrice;
    p->summary.iSize = nSize;
    WtWriteRowAt(p->pTable, 0, 0, &p->summary);
    p->bFlags &= (uint8_t)~PANE_SUMMARY;
}

// Does the work that earlier edits only marked. A pending layout comes first, then tiers, then the
// summary that reads them, and last the heat map, which reads the finished rows.
void MontagePaneRefresh(CLvl2MontagePane* p) {
    if (!p || !p->pContainer) return;
    CLvl2Montage* m = M(p);
    if (m->bState & MST_FAILED) return;
    if (m->bState & MST_LAYOUT) MontageLayout(m, 0);
    if (p->bFlags & PANE_RETIER) p->bFlags |= PANE_RECOLOR;
    if (!IsBook(p)) return;
    if (p->bFlags & (PANE_RETIER | PANE_RECOLOR)) MontagePaneColorTiers(p);
    if (MontageComposite(m) && (p->bFlags & PANE_SUMMARY)) MontagePaneUpdateSummary(p);
    if ((m->dwDisplay & MDF_HEATMAP) && p->hHeatMap) InvalidateRect(p->hHeatMap, nullptr, FALSE);
}

// ---- lot sizes and the quote filter ----
int MontageLotDivisor(CLvl2MontagePane* p, const Level2Entry* r) {
    if (!p || !r) return 1;
    CLvl2Montage* m = M(p);
    int k = ProductKind(m);
    // Futures, their spreads and options on futures are not divided, whatever the options say.
    if (k == PRODUCTTYPE_FUTURE || k == PRODUCTTYPE_FUTURESPREAD || k == PRODUCTTYPE_OPTIONFUTURE) return 1;
    if (IsSymbolIndex(m->nSymbol) && QBuf[m->nSymbol].cExchange == 17)
        return (m->bSize & (MSZ_REGION100 | MSZ_ECN100 | MSZ_MYORDER100)) ? 100 : 1;
    if ((r->iFlags & L2W_ECN) && (m->bSize & MSZ_ECN100)) return 100;
    if (m->bSize & MSZ_REGION100) {
        // In a composite montage the region option ends the search here with 1, so an own order
        // does not reach its own test below.
        if (MontageComposite(m)) return 1;
        if (strnlen(r->cMMID, sizeof(r->cMMID)) == 3 || (r->iFlags & L2W_REGION)) return 100;
    }
    if (Own(*r) && (m->bSize & MSZ_MYORDER100)) return 100;
    return 1;
}

// The name is looked up between commas, so the list needs one at both ends: in ",ABCD,EFG," the
// name EFG is found but ABC is not. Case matters, and a name of more than 37 chars is not found.
bool IsInCommaList(const char* pszList, const char* pszName) {
    if (!pszList || !*pszList || !pszName || !*pszName) return false;
    char sz[40];
    size_t n = strlen(pszName);
    if (n > sizeof(sz) - 3) return false;
    sz[0] = ',';
    memcpy(sz + 1, pszName, n);
    // A list that begins with ",__" holds four-letter names with a star at the end, so ABCD is
    // looked up as ABC*.
    if (n == 4 && pszList[1] == '_' && pszList[2] == '_' && pszList[1] && pszList[2]) sz[4] = '*';
    sz[n + 1] = ',';
    sz[n + 2] = 0;
    return strstr(pszList, sz) != nullptr;
}

bool MontageIsQuoteHidden(CLvl2Montage* m, const Level2Entry* q) {
    if (!m || !q) return true;
    uint32_t uMask = MontageMask(m);
    // Own orders answer to their mask bit alone; the lists, name tests and market hours below do
    // not touch them.
    if (Own(*q)) return (uMask & MMASK_OWNHIDDEN) != 0;
    if (q->iFlags & L2W_HIDDENKIND) return true;
    if ((uMask & MMASK_ARCA) && NameHas(*q, "Archip")) return true;
    if ((uMask & MMASK_BTRD) && NameHas(*q, "Btrdbk")) return true;
    if ((uMask & MMASK_NASDAQ) && NameHas(*q, "Nasdaq")) return true;
    if ((uMask & MMASK_NYSERT) && NameHas(*q, "Nysert")) return true;
    if ((uMask & MMASK_LOWERCASE) && islower((unsigned char)q->szMMID[0])) return true;
    if ((uMask & MMASK_MMS) && q->szMMID[1] >= 'A' && q->szMMID[1] <= 'Z') return true;
    if ((m->dwDisplay & MDF_ALTNAMES) && (uMask & MMASK_MMS) && strnlen(q->szMMIDAlt, 16) == 4 &&
        strncmp(q->szMMIDAlt, "NYBK", 4) != 0)
        return true;
    if ((m->bMode & MMD_EXCLUDE) && InLists(m->pszExclude, *q)) return true;
    // With the include list on, the list takes the place of the mask test on the quote's flags;
    // the two are not combined.
    bool bBase = (m->bMode & MMD_INCLUDE) ? !InLists(m->pszInclude, *q) : (uMask & q->iFlags) != 0;
    if (MontageComposite(m)) return bBase;
    // The market hours rules below hide quotes that are not from an ECN. ECN quotes leave here,
    // except a special one on a special installation.
    if ((q->iFlags & L2W_ECN) && !((q->iFlags & L2W_SPECIAL) && (m->bMode & MMD_SPECIALINSTALL))) return bBase;
    if (g_nMarketHoursState == 1 && (m->bSize & MSZ_BOOKSPRE)) return true;
    if (g_nMarketHoursState == 2 && (m->bSize & MSZ_BOOKSPOST)) return true;
    return bBase;
}

// ---- deleting makers ----
void MontagePaneDeleteMakers(CLvl2MontagePane* p) {
    if (!p || !IsBook(p)) return;
    CLvl2Montage* m = M(p);
    if (m->nSymbol <= 0 || ProductKind(m) == PRODUCTTYPE_OPTION) return;
    Level2Entry r;
    // The walk goes from the bottom up because a deletion moves the rows below it, and going down
    // would skip some.
    for (int i = MontagePaneRowCount(p) - 1; i >= StartRow(p); i--)
        if (MontagePaneReadRow(p, i, &r) && !Own(r) && r.szMMID[1] >= 'A' && r.szMMID[1] <= 'Z')
            MontagePaneDeleteRow(p, i);
    p->bFlags |= PANE_RECOLOR;
}

void MontagePaneDeleteMaker(CLvl2MontagePane* p, int nDisplayRow) {
    Level2Entry r;
    if (!p || !IsBook(p) || !MontagePaneReadRow(p, nDisplayRow, &r)) return;
    CLvl2Montage* m = M(p);
    char szId[9];
    // The id is copied first, since the row read above is overwritten by the second read and is
    // needed to tell whether that position still holds the same maker.
    memcpy(szId, r.cMMID, 8);
    szId[8] = 0;
    RemoveLevel2Entry(m->nSymbol, szId, 0, p->cKind == 'B' ? 0 : 1); // the feed's sides: 0 bid, 1 ask
    // The feed's removal may have reached the pane already.
    if (MontagePaneReadRow(p, nDisplayRow, &r) && strncmp(r.cMMID, szId, 8) == 0) MontagePaneDeleteRow(p, nDisplayRow);
}

// ---- composite option rows ----
int MontageUpdateOptionRow(CLvl2MontagePane* p, const Level2Entry* q) {
    CLvl2Montage* m = p ? M(p) : nullptr;
    if (!m || !m->pOptionTable || !q) return -1;
    tdWinTableRec* t = m->pOptionTable;
    tdWtPaneRec* pr = WtGetPane(t, 0);
    int n = pr ? pr->rowCount : 0;
    MontageOptionRow row;
    int nPos = -1;
    // The root row has an empty MMID and is passed over. On a match the loop leaves row filled, so
    // the update below changes one side's fields and keeps the others.
    for (int i = 0; i < n; i++)
        if (WtReadRowAt(t, 0, i, &row) >= 0 && row.MMID[0] && strncmp(row.MMID, q->cMMID, 8) == 0 &&
            strnlen(row.MMID, sizeof(row.MMID)) == strnlen(q->cMMID, 8)) {
            nPos = i;
            break;
        }
    // Only an own order leaves the table at size 0; an exchange keeps its row and shows the 0.
    if (Own(*q) && q->iSize == 0) {
        if (nPos >= 0) {
            WtDo(t, WT_ROW_DELETEAT, nPos, nullptr);
            if (m->nOptionRows > 0) m->nOptionRows--;
        }
        return 0;
    }
    if (nPos < 0) {
        memset(&row, 0, sizeof(row));
        memcpy(row.MMID, q->cMMID, 8);
        memcpy(row.Exch, (m->dwDisplay & MDF_ALTNAMES) ? q->szMMIDAlt : q->szMMID, 16);
    }
    if (q->side & L2SIDE_BID) {
        row.Bid = q->fPrice;
        row.bSize = q->iSize;
    } else if (q->side & L2SIDE_ASK) {
        row.Ask = q->fPrice;
        row.aSize = q->iSize;
    } else if (q->side & L2SIDE_TRADE) {
        row.Last = q->fPrice;
        row.Lastsize = q->iSize;
        row.Trades = q->nTicks;
        row.Volume = q->lVolume;
    }
    // WtWriteRow takes a physical row, so the display position found above goes through natural[].
    if (nPos >= 0) return WtWriteRow(t, 0, pr->natural[nPos], &row);
    int nPhys = Own(*q) ? WtDo(t, WT_ROW_ADD, -1, &row) : WtDo(t, WT_ROW_INSERT, 1, &row);
    if (nPhys >= 0) {
        WtSet(t, WT_ROW_STATE, nPhys, 0, 0);
        WtSet(t, WT_ROW_COLOR, nPhys, Own(*q) ? 20 : ExchangeColor((char)q->bookLetter), 0);
        m->nOptionRows++;
    }
    return nPhys;
}

int MontageRootQuoteUpdate(intptr_t nUser, int nEvent, int, int) {
    CLvl2Montage* m = reinterpret_cast<CLvl2Montage*>(nUser);
    // Level 2 events of the root are ignored; only its Level 1 values are shown.
    if (nEvent == 2) return 0;
    if (!m || m->nRootSymbol <= 0 || !IsSymbolIndex(m->nRootSymbol) || !m->pOptionTable) return -1;
    tdWinTableRec* t = m->pOptionTable;
    tdWtPaneRec* pr = WtGetPane(t, 0);
    if (!pr) return -1;
    MontageOptionRow row;
    // The root row is recognised by standing first with an empty MMID, so it is added only once.
    bool bRoot = pr->rowCount > 0 && WtReadRowAt(t, 0, 0, &row) >= 0 && !row.MMID[0];
    const tdQBufRec& u = QBuf[m->nRootSymbol];
    if (!bRoot && (m->dwDisplay & MDF_OPTPANE) && (m->dwDisplay & MDF_OPTROOT)) {
        memset(&row, 0, sizeof(row));
        // The symbol is cut to 21 chars: with six spaces, the word Root and the terminator that
        // fills the 32 bytes exactly.
        snprintf(row.Exch, sizeof(row.Exch), "%.*s      Root", (int)sizeof(row.Exch) - 11, u.szSymbol);
        int nPhys = pr->rowCount > 0 ? WtDo(t, WT_ROW_INSERT, -3, &row) : WtDo(t, WT_ROW_ADD, -1, &row);
        if (nPhys >= 0) {
            if (pr->rowCount == 1) WtSet(t, WT_ROW_STATE, nPhys, 0, 0);
            WtSet(t, WT_ROW_COLOR, nPhys, 40, 0);
            m->nOptionRows++;
            bRoot = true;
        }
    }
    if (bRoot) {
        row.Last = u.fLast;
        row.Volume = u.dCvol;
        row.Bid = u.fBid;
        row.Ask = u.fAsk;
        // The root's sizes are shown in hundreds, cut down: 1250 becomes 12.
        row.bSize = (int)u.fBidsize / 100;
        row.aSize = (int)u.fAsksize / 100;
        WtWriteRowAt(t, 0, 0, &row);
    }
    if (m->bQuoteKinds & MQK_EQUITYOPTION) MontageNotifyOwner(m, MONTAGE_NOTIFY_LEVEL1, m->nRootSymbol, m);
    return 0;
}

// ---- time and sales ----
int TimeSalesPaneLastColor(CLvl2MontagePane* p) { return p ? p->nLastColor : 40; }

int TimeSalesPaneAddPrint(CLvl2MontagePane* p) {
    if (!p || !p->pTable) return -1;
    CLvl2Montage* m = M(p);
    if (m->nSymbol <= 0 || !IsSymbolIndex(m->nSymbol)) return -1;
    tdWinTableRec* t = p->pTable;
    const tdFeedEvent& e = g_FeedEvent;
    MontageTSalesRow row;
    // New lines go in at the top, so a minute line is inserted before the first print of its
    // minute and ends up below it.
    if (MontagePaneRowCount(p) == 0 || e.nMin != p->nLastMinute) {
        p->nLastMinute = e.nMin;
        // Dropping row 99 before an insert keeps the pane at 100 rows or fewer.
        if (MontagePaneRowCount(p) > 99) WtDo(t, WT_ROW_DELETEAT, 99, nullptr);
        memset(&row, 0, sizeof(row));
        snprintf(row.szPrice, sizeof(row.szPrice), "---%02d:%02d---", e.nHour % 100, e.nMin % 100);
        int n = WtDo(t, WT_ROW_INSERT, -3, &row);
        if (n >= 0) WtSet(t, WT_ROW_COLOR, n, 40, 0);
    }
    memset(&row, 0, sizeof(row));
    char szPrice[32];
    WtFormatFloat(szPrice, e.fPrice, e.uiFormat ? (int)e.uiFormat : (int)PriceCode(m));
    snprintf(row.szPrice, sizeof(row.szPrice), "%s *%ld", szPrice, (long)e.nSize);
    const tdQBufRec& s = QBuf[m->nSymbol];
    // An unchanged price traded at the bid or ask keeps the previous print's colour.
    int nColor = p->nLastColor;
    if (e.nState == FEV_FORMT_COND) nColor = 30;
    else {
        if (s.fLast > s.fPrevLast) nColor = 8;
        else if (s.fLast < s.fPrevLast) nColor = 9;
        // Where the price lies against the quote outranks the up or down colour: with 10.00 bid
        // and 10.02 ask, 10.03 gives 10, 9.99 gives 11 and 10.01 gives 12. A print exactly at
        // 10.02 keeps the colour it had.
        if (s.fAsk > 0 && e.fPrice > s.fAsk) nColor = 10;
        else if (s.fBid > 0 && e.fPrice < s.fBid) nColor = 11;
        else if (e.fPrice > s.fBid && e.fPrice < s.fAsk) nColor = 12;
    }
    // In a composite montage the exchange's colour replaces the one worked out above.
    if (MontageComposite(m)) {
        size_t n = strlen(row.szPrice);
        snprintf(row.szPrice + n, sizeof(row.szPrice) - n, " %s", e.szExchange);
        nColor = ExchangeColor(s.cLastRegion);
    }
    p->nLastColor = nColor;
    if (MontagePaneRowCount(p) > 99) WtDo(t, WT_ROW_DELETEAT, 99, nullptr);
    int n = WtDo(t, WT_ROW_INSERT, -3, &row);
    if (n >= 0 && nColor != 40) WtSet(t, WT_ROW_COLOR, n, nColor, 0);
    return 0;
}
