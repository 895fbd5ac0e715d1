// The real-time basket calculator: a basket's quote is recomputed from its legs' last prices.
// Each leg has a feed watcher that marks the basket changed; the periodic pass recalculates
// the marked baskets.
//
// Definitions are found by their basket's index, not by the slot kept in the quote record: a
// slot reset clears that field, and a definition registered again must still replace the old
// one (else the leg watchers double).
#include "feed/Feed.h"

#include <stdlib.h>
#include <string.h>

// Keeps basket definitions as heap copies whose pointers sit in a record array, and turns leg
// prices into the basket's own quote record. Registration hooks a watcher on each leg with a
// positive symbol, and the watcher only sets SYMF_RECALC on the basket. The periodic pass
// recalculates flagged baskets, which notifies subscribers, and those may register or unregister
// baskets, so definition pointers are looked up again after a notification. Walks over the array
// start at position 1 and reach slots through pOrder.
RecordArray* g_pBasketDefinitions;

static BasketDefinition* DefAt(int nSlot)
{
    // The array's record is itself a pointer, so the slot address is a pointer to a pointer.
    BasketDefinition** pp = (BasketDefinition**)RecordArraySlot(g_pBasketDefinitions, nSlot);
    return pp ? *pp : 0;
}

int FindBasketDefinition(int nBasket)
{
    if (!g_pBasketDefinitions) return -1;
    for (int i = 1; i < g_pBasketDefinitions->nCount; i++) {
        int nSlot = g_pBasketDefinitions->pOrder[i];
        BasketDefinition* d = DefAt(nSlot);
        if (d && d->nBasket == nBasket) return nSlot;
    }
    return -1;
}

// Only raises a flag, so many leg events between two passes cost one recalculation. The basket
// arrives as the watcher's second key.
int __cdecl MarkBasketChanged(intptr_t, int, int, int nBasket)
{
    if (IsSymbolIndex(nBasket)) QBuf[nBasket].cSymFlags |= SYMF_RECALC;
    return 0;
}

int UnregisterBasketDefinition(int nBasket)
{
    int nSlot = FindBasketDefinition(nBasket);
    if (nSlot < 0) return -1;
    // Not null: the search returns only slots that hold a definition.
    BasketDefinition* d = DefAt(nSlot);
    // The arguments must match those used when the watcher was added.
    for (int i = 0; i < d->nLegs; i++)
        if (d->legs[i].nSymbol > 0)
            RemoveLevel2Watcher(d->legs[i].nSymbol, MarkBasketChanged, -1, 1, 0, nBasket);
    free(d);
    RecordArrayRemove(g_pBasketDefinitions, nSlot);
    if (IsSymbolIndex(nBasket)) {
        QBuf[nBasket].cSymFlags &= (uint8_t)~SYMF_RECALC;
        QBuf[nBasket].nBasketSlot = 0;
    }
    return 0;
}

int RegisterBasketDefinition(const BasketDefinition* pDef, const char*)
{
    if (!pDef || pDef->nBasket < 1 || !IsSymbolIndex(pDef->nBasket) || !g_pBasketDefinitions) return -1;
    int nBasket = pDef->nBasket;
    // The old definition goes before the leg count is checked, so registering one without legs
    // returns -9 and leaves the basket unregistered.
    UnregisterBasketDefinition(nBasket);
    if (pDef->nLegs < 1) return -9;
    size_t nSize = BasketDefinitionSize(pDef->nLegs);
    BasketDefinition* d = (BasketDefinition*)malloc(nSize);
    if (!d) return -5;
    // The caller's block must really hold nLegs legs: three legs copy 20 + 3 * 12 = 56 bytes.
    memcpy(d, pDef, nSize);
    for (int i = 0; i < d->nLegs; i++) {
        d->legs[i].nWatcher = 0;
        if (d->legs[i].nSymbol > 0)
            d->legs[i].nWatcher = AddLevel2Watcher(d->legs[i].nSymbol, MarkBasketChanged, -1, 1, 0, nBasket);
    }
    int nSlot = RecordArrayAppend(g_pBasketDefinitions, &d);
    // Without a slot nothing could find this copy again, so its watchers are removed before it is
    // freed.
    if (nSlot < 0) {
        for (int i = 0; i < d->nLegs; i++)
            if (d->legs[i].nSymbol > 0) RemoveLevel2Watcher(d->legs[i].nSymbol, MarkBasketChanged, -1, 1, 0, nBasket);
        free(d);
        return -5;
    }
    QBuf[nBasket].nBasketSlot = nSlot;
    // Gives the basket its first value on the next pass, without waiting for a leg event.
    QBuf[nBasket].cSymFlags |= SYMF_RECALC;
    return 0;
}

// The hour lands in the top byte, then minute and second, so integers compare as times: 10:00:00
// exceeds 9:59:59.
static inline uint32_t PackedTime(const uint8_t t[4]) { return t[0] | (t[1] << 8) | (t[2] << 16) | ((uint32_t)t[3] << 24); }

int RecalcBasket(BasketDefinition* d)
{
    if (!d || !IsSymbolIndex(d->nBasket)) return -1;
    int nBasket = d->nBasket;
    bool bRatio = (d->nKind & 3) == 1;
    tdQBufRec* b = &QBuf[nBasket];
    // The constant counts in hundredths of the price unit: 0.5 adds 50, and a leg of weight 2 at
    // 10 makes 70.
    double dValue = bRatio ? 0 : d->fConstant * 100.0;
    int nDate = b->cDate;
    uint8_t time[4];
    memcpy(time, b->cTradeTime, 4);
    bool bReady = true;
    int nLegsSeen = 0;
    double dFirst = 0;
    for (int i = 0; i < d->nLegs; i++) {
        int nLeg = d->legs[i].nSymbol;
        if (nLeg <= 0 || !IsSymbolIndex(nLeg)) continue;
        const tdQBufRec* l = &QBuf[nLeg];
        // A later date replaces the time even if its clock reading is earlier; the time is
        // compared only within the same date.
        if (l->cDate > nDate) {
            nDate = l->cDate;
            time[0] = 0;
            time[1] = (uint8_t)l->t1.tm_sec;
            time[2] = (uint8_t)l->t1.tm_min;
            time[3] = (uint8_t)l->t1.tm_hour;
        } else if (l->cDate == nDate && PackedTime(l->cTradeTime) > PackedTime(time)) {
            memcpy(time, l->cTradeTime, 4);
        }
        // One valid leg without history holds back the basket's history build.
        if (!(l->cSymFlags & SYMF_HISTORY)) bReady = false;
        double v = (double)d->legs[i].fWeight * l->fLast;
        if (!bRatio) {
            dValue += v;
        } else if (nLegsSeen == 0) {
            dFirst = v;
        } else if (nLegsSeen == 1) {
            // Weighted legs of 60 and 20 give 3; a zero divisor gives 0. Further legs affect only
            // date, time and readiness.
            dValue = v == 0 ? 0 : dFirst / v;
        }
        nLegsSeen++;
    }
    if (bRatio && nLegsSeen < 2) dValue = 0;
    float fValue = (float)dValue;
    b->fLast = fValue;
    if (b->fOpen == 0) b->fOpen = fValue;
    if (fValue > b->fHigh) {
        b->fHigh = fValue;
        b->bNewHigh = 1;
    }
    // A low of 0 counts as not yet set.
    if (fValue < b->fLow || b->fLow == 0) {
        b->fLow = fValue;
        b->bNewLow = 1;
    }
    b->uiFormat = 0x200;
    if (nDate != b->cDate) {
        tdDayDate dd = {};
        dd.nDayNumber = nDate;
        DayNumberToDate(&dd);
        b->cDate = nDate;
        b->t1.tm_year = dd.nYear;
        // The converted month runs from 1 to 12, tm_mon from 0.
        b->t1.tm_mon = dd.nMonth - 1;
        b->t1.tm_mday = dd.nDay;
        b->t1.tm_yday = dd.nWeekday; // the eighth field carries the weekday here
    }
    if (memcmp(time, b->cTradeTime, 4) != 0) {
        memcpy(b->cTradeTime, time, 4);
        b->t1.tm_sec = time[1];
        b->t1.tm_min = time[2];
        b->t1.tm_hour = time[3];
    }
    g_FeedEvent.nState = FEV_NONE;
    // Continues with the record pointer the call returns, as the earlier one may no longer hold.
    b = NotifySymbolUpdate(nBasket);
    // The new high and low marks last for this one notification.
    b->bNewHigh = b->bNewLow = 0;
    // A subscriber may have unregistered or replaced the basket: its definition is found
    // again by the basket's index before it is read.
    int nSlot = FindBasketDefinition(nBasket);
    if (nSlot < 0) return 0;
    d = DefAt(nSlot);
    if (!d->bHistoryBuilt && bReady) {
        FeedHost()->BuildBasketHistory(nBasket, QBuf[nBasket].szSymbol + 1);
        g_FeedEvent.nState = FEV_SNAPSHOT;
        NotifySymbolUpdate(nBasket);
        // The second notification can also drop the basket, so the slot is looked up once more.
        nSlot = FindBasketDefinition(nBasket);
        if (nSlot >= 0) DefAt(nSlot)->bHistoryBuilt = 1;
    }
    return 0;
}

void RecalcChangedBaskets()
{
    if (!g_pBasketDefinitions || !QBuf) return;
    for (int i = 1; i < g_pBasketDefinitions->nCount; i++) {
        BasketDefinition* d = DefAt(g_pBasketDefinitions->pOrder[i]);
        if (!d || !IsSymbolIndex(d->nBasket) || !(QBuf[d->nBasket].cSymFlags & SYMF_RECALC)) continue;
        // Copied first, because the recalculation's subscribers may free d.
        int nBasket = d->nBasket;
        RecalcBasket(d);
        if (IsSymbolIndex(nBasket)) QBuf[nBasket].cSymFlags &= (uint8_t)~SYMF_RECALC;
    }
}

void FreeBasketDefinitions()
{
    if (!g_pBasketDefinitions) return;
    // The array holds only pointers, so each definition is freed before the array.
    for (int i = 1; i < g_pBasketDefinitions->nCount; i++) free(DefAt(g_pBasketDefinitions->pOrder[i]));
    RecordArrayFree(g_pBasketDefinitions);
}
