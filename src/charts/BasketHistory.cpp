// The daily history of a basket: for every weekday from its start date to today the components'
// daily closes combined into one value, stored as "#NAME.BB0" in "BB0.VFM" where the series
// loader finds it like any daily history.
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "charts/Basket.h"
#include "charts/BasketSeries.h"
#include "charts/ChartRecords.h"
#include "charts/ChartWindow.h"
#include "charts/HistoryFiles.h"
#include "feed/Feed.h"
#include "toolkit/MsgBox.h"
#include "toolkit/VfmPack.h"

// Folds one component into the calendar in one of two ways. Type 0 keeps a running sum, so the
// order of components doesn't matter. Any other type makes a ratio: entry 0 sets each day and
// entry 1 divides it, so entry 0 must come first, and fConstant is not used. Quantities 2 and 1
// with closes 50 and 25 give 100, then 100 / 25 = 4.
void AccumulateBasketComponent(BasketCalendar* pCal, const ChartBar* pBars, float fQuantity, float fConstant,
                               const BasketHeader* pBasket, int nEntry)
{
    if (!pCal || !pCal->pDays || !pBasket) return;
    if (pBasket->cType == 0) {
        BasketSeriesAdd(pCal, pBars, fQuantity, fConstant);
        return;
    }
    if (nEntry > 1) return;  // a ratio of the first two components only
    // The component's values on the calendar: quantity times the carried close.
    BasketCalendar c = *pCal;
    // A scratch copy keeps the dates that the carrying needs and the spare slots of the calendar's
    // layout. Its closes are zeroed so that the add leaves this component's values alone.
    std::vector<ChartBar> days(pCal->pDays, pCal->pDays + pCal->nDays + 4);
    for (int d = 1; d <= pCal->nDays; d++) days[(size_t)d].fClose = 0;
    c.pDays = days.data();
    BasketSeriesAdd(&c, pBars, fQuantity, 0);
    for (int d = 1; d <= pCal->nDays; d++) {
        float v = days[(size_t)d].fClose;
        float& day = pCal->pDays[d].fClose;
        // The second component divides what the first left; a day on which its value is 0 becomes
        // 0 instead of being divided by zero.
        if (nEntry == 0) day = v;
        else day = v == 0 ? 0 : day / v;
    }
}

// Returns 0 once the record is written, and -1 without a named basket, without memory for the
// calendar or when the history file does not open.
int BuildBasketHistory(int nIndex)
{
    BasketHeader* h = BasketAt(nIndex);
    if (!h || !h->szName[0]) return -1;
    // The name is measured within its array because it may fill it without a terminator. It is
    // then cut at the first dot, so "TECH.X" is stored as "#TECH.BB0".
    std::string name(h->szName, strnlen(h->szName, sizeof h->szName));
    size_t p = name.find('.');
    if (p != std::string::npos) name.resize(p);
    char szRecord[40];
    snprintf(szRecord, sizeof szRecord, "#%.27s.BB0", name.c_str());

    HistoryInfoRec info;
    memset(&info, 0, sizeof info);
    info.wKind = 0;
    info.wLength = 220;
    snprintf(info.szSymbol, sizeof info.szSymbol, "%s", name.c_str());
    memcpy(info.szDescription, h->szDescription, strnlen(h->szDescription, sizeof h->szDescription));

    int nToday = g_pfnTodayDayNumber();
    if (h->nStartDay >= nToday) {
        ShowMessageBox(nullptr, "Date Sequence Error", "Basket End Date before Start Date.", MB_TASKMODAL | MB_ICONERROR);
        h->nStartDay = nToday - 365;
    }
    BasketCalendar cal = {};
    cal.nStartDay = h->nStartDay;
    cal.nEndDay = nToday;
    cal.cMode = 1;
    if (BuildBasketCalendar(&cal) < 0) return -1;

    // Restarted at zero so that rebuilding the same basket does not count its quantities twice.
    h->fQuantitySum = 0;
    uint32_t uFormat = 0;
    bool bHaveFormat = false, bMixed = false;
    for (int i = 0;; i++) {
        BasketEntry* e = BasketEntryAt(nIndex, i);
        if (!e || !e->cInUse) break;
        char szSymbol[32];
        snprintf(szSymbol, sizeof szSymbol, "%.31s", e->szSymbol);
        if (!szSymbol[0] || SubscribeSymbol(szSymbol) <= 0) continue;
        snprintf(szSymbol, sizeof szSymbol, "%.31s", e->szSymbol);
        SeriesDescriptor s;
        memset(&s, 0, sizeof s);
        LoadStudySeries(&s, szSymbol, CHART_PERIOD_DAILY, 6000, false, 0, 0, 0, 0, 0, 0, 0, nullptr, false);
        // Slot 0 of the array is a header, so the bars run from 1 to n.
        int n = (int)VfmBarCount(s.pBars);
        // Fresh daily history from the server, from the bars held on.
        FillChartRequest(11, szSymbol, n ? s.pBars[1].uDate : 0, n ? s.pBars[n].uDate : 0, n ? s.pBars[1].uTime : 0,
                         n ? s.pBars[n].uTime : 0, CHART_PERIOD_DAILY);
        SendChartRequest(0);
        if (n < 1 || s.pBars[n].fClose == 0) {
            FreeSeriesOf(&s);
            continue;
        }
        const tdSeriesHead* head = reinterpret_cast<const tdSeriesHead*>(&s.pBars[0]);
        uint32_t u = (uint32_t)head->fFormat;
        if (!bHaveFormat) {
            uFormat = u;
            bHaveFormat = true;
        } else if (u != uFormat) {
            bMixed = true;
        }
        // The constant goes with entry 0 only, so it cannot be added once per component.
        AccumulateBasketComponent(&cal, s.pBars, e->fQuantity, i == 0 ? h->fConstant : 0.0f, h, i);
        h->fQuantitySum += e->fQuantity;
        FreeSeriesOf(&s);
    }
    // A format shared by the components used is kept, differing formats give 2048, and with no
    // usable component it stays 0.
    info.uFormat = bMixed ? 2048 : uFormat;

    uint8_t abPacked[512];
    VfmPackRecord(abPacked, &info, kHistoryInfoLayout);
    VfmFile* f = OpenHistoryDb(szRecord);
    if (!f) {
        FreeBasketCalendar(&cal);
        return -1;
    }
    // An old record is deleted first, so the bars appended below form the whole history rather
    // than a continuation.
    if (VfmOpenRecord(f, szRecord, VFM_OPEN_EXISTS) != VFM_NO_RECORD) VfmOpenRecord(f, szRecord, VFM_OPEN_DELETE);
    VfmCreateSeries(f, szRecord, abPacked);
    std::vector<VfmBar> bars((size_t)cal.nDays);
    for (int d = 1; d <= cal.nDays; d++) {
        VfmBar& b = bars[(size_t)(d - 1)];
        memset(&b, 0, sizeof b);
        b.uDate = cal.pDays[d].uDate;
        b.fOpen = b.fHigh = b.fLow = b.fClose = cal.pDays[d].fClose;
    }
    // A range of only Saturday and Sunday has no weekdays; the record then exists without bars.
    if (!bars.empty()) VfmAppendBars(f, szRecord, bars.data(), (int)bars.size());
    FreeBasketCalendar(&cal);
    return 0;
}
