// Trading hours and the period buckets: bars of P minutes built from stored one-minute (or
// tick-based) bars, the buckets aligned to the market open S, so that with S = 09:30 and P = 60
// they start at 09:30, 10:30, ...
#include "charts/VfmBars.h"

#include "feed/QuoteRecord.h"

namespace {

const int32_t kSessionOpen = 0x091E0000;   // 09:30
const int32_t kSessionLast = 0x0F3B0000;   // 15:59

// (date, time) pairs compare date first.
bool Before(uint32_t uDate, uint32_t uTime, uint32_t uDate2, uint32_t uTime2)
{
    return uDate < uDate2 || (uDate == uDate2 && uTime < uTime2);
}

uint32_t TimeOfMinute(int m) { return BarTimeOf(m / 60, m % 60); }

// Start of the last bucket of a day.
int LastBucketOfDay(int nPeriod, int nOpen)
{
    int r = nOpen % nPeriod;
    return r > 1439 ? 0 : 1439 - (1439 - r) % nPeriod;
}

// The bucket before (date, start): P minutes back, over midnight into the day's last bucket.
void StepBack(uint32_t* pDate, int* pStart, int nPeriod, int nOpen)
{
    int m = *pStart - nPeriod;
    if (m >= 0) {
        *pStart = m;
        return;
    }
    int nDays = (-m + 1439) / 1440;
    *pDate -= (uint32_t)nDays;
    *pStart = LastBucketOfDay(nPeriod, nOpen);
}

// One pass of the folding: counts the output bars, and fills pOut (from element nCount down)
// when it is given. The two passes skip and step exactly alike.
uint32_t Fold(VfmBar* pBars, uint32_t uD0, uint32_t uT0, uint32_t uDE, uint32_t uTE, int nPeriod, int nOpen,
              bool bRegular, VfmBar* pOut, uint32_t nCount)
{
    uint32_t uBucketDate = uD0;
    int nBucket = BarMinuteOfDay(uT0);
    bool bOpen = false;
    uint32_t nMade = 0;
    VfmBar* pCur = nullptr;
    for (uint32_t i = VfmBarsHeld(pBars); i >= 1; --i) {
        VfmBar& b = pBars[i];
        b.uTime &= 0xFFFF0000u;
        if ((bRegular && IsOutsideSession(&b)) || b.uDate > uDE || b.uTime == 0 || !Before(b.uDate, b.uTime, uDE, uTE))
            continue;
        while (Before(b.uDate, b.uTime, uBucketDate, TimeOfMinute(nBucket))) {
            // Days with no bar are passed over at once: their buckets would receive nothing.
            if (b.uDate + 1 < uBucketDate && nPeriod <= 1440) {
                uBucketDate = b.uDate + 1;
                nBucket = 0;
            }
            StepBack(&uBucketDate, &nBucket, nPeriod, nOpen);
            bOpen = false;
        }
        if (!bOpen) {
            bOpen = true;
            ++nMade;
            if (pOut) {
                pCur = &pOut[nCount + 1 - nMade];
                *pCur = b;
                pCur->uDate = uBucketDate;
                pCur->uTime = TimeOfMinute(nBucket);
            }
        } else if (pCur) {
            if (b.fHigh > pCur->fHigh)
                pCur->fHigh = b.fHigh;
            if (b.fLow < pCur->fLow)
                pCur->fLow = b.fLow;
            pCur->fOpen = b.fOpen;
            pCur->fVolume += b.fVolume;
        }
    }
    return nMade;
}

}  // namespace

bool IsOutsideSession(const VfmBar* pBar)
{
    if (pBar == nullptr)
        return true;
    int32_t t = (int32_t)pBar->uTime;
    if (t < kSessionOpen || t > kSessionLast)
        return true;
    return pBar->fExtra == 20.0f && t != kSessionLast;
}

int IsInSession(const uint32_t* pPackedTime, const tdTradeTime* pTime)
{
    uint32_t t;
    if (pPackedTime)
        t = *pPackedTime;
    else if (pTime)
        t = BarTimeOf(pTime->tm_hour, pTime->tm_min);
    else
        return 0;
    return t >= (uint32_t)kSessionOpen && t <= (uint32_t)kSessionLast ? 1 : 0;
}

uint32_t AlignBarTime(uint32_t, uint32_t uTime, int nPeriod, int nOpen)
{
    if (nPeriod <= 0)
        return uTime;
    int m = BarMinuteOfDay(uTime);
    int r = nOpen % nPeriod;
    m = m < r ? 0 : m - (m - r) % nPeriod;
    return TimeOfMinute(m) | (uTime & 0xFFFF);
}

void AddBarMinutes(uint32_t* pDate, uint32_t* pTime, int nMinutes, int)
{
    int nHour = BarHour(*pTime), nMinute = BarMinute(*pTime) + nMinutes;
    if (nMinute > 59) {
        int c = (nMinute - 60) / 60 + 1;
        nHour += c;
        nMinute -= 60 * c;
        if (nHour > 23) {
            int d = (nHour - 24) / 24 + 1;
            *pDate += (uint32_t)d;
            nHour -= 24 * d;
        }
    }
    *pTime = BarTimeOf(nHour, nMinute) | (*pTime & 0xFFFF);
}

VfmBar* CompressBars(VfmBar* pBars, uint32_t uNewestDate, uint32_t uNewestTime, int nPeriod, uint32_t uOpenTime,
                     bool bRegularHours, int)
{
    if (nPeriod < 1)
        nPeriod = 1;
    int nOpen = BarMinuteOfDay(uOpenTime);
    uint32_t uT0 = nPeriod > 1 ? AlignBarTime(uNewestDate, uNewestTime, nPeriod, nOpen) : uNewestTime;
    uT0 &= 0xFFFF0000u;
    uint32_t uDE = uNewestDate, uTE = uT0;
    AddBarMinutes(&uDE, &uTE, nPeriod, nOpen);
    uint32_t n = pBars ? Fold(pBars, uNewestDate, uT0, uDE, uTE, nPeriod, nOpen, bRegularHours, nullptr, 0) : 0;
    VfmBar* pOut = VfmAllocBars(n + 2);
    if (pOut == nullptr)
        return nullptr;
    if (n)
        Fold(pBars, uNewestDate, uT0, uDE, uTE, nPeriod, nOpen, bRegularHours, pOut, n);
    pOut[0].uDate = n;
    return pOut;
}
