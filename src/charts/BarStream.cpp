// The packed bar stream of the history downloads. Dates and times come as differences from the
// previous bar; prices and volumes as floats stripped of their leading exponent zeros and
// trailing mantissa zeros, with widths carried over from the previous value. The layout is the
// server's.
#include "charts/VfmBars.h"

#include <string.h>

#include "toolkit/BitStream.h"

namespace {

// Every bar takes at least 15 bits: 1 + 1 for the date and time, 4 for the low, 1 for the
// shared prices, 4 + 4 for the volume and the further value.
const int kMinBarBits = 15;

int BitLength(uint32_t v)
{
    int n = 0;
    while (v) {
        ++n;
        v >>= 1;
    }
    return n;
}

int TrailingZeros(uint32_t v)
{
    int n = 0;
    while (n < 32 && !(v & (1u << n)))
        ++n;
    return n;
}

struct Hints {
    uint16_t wDate, wTime, wPrice, wVolume, wExtra;
};

uint32_t DecodeInt(BitReader& in, uint16_t* pHint)
{
    int nWidth = in.Bit() ? *pHint : 32;
    uint32_t v = in.BitsDown(0, nWidth - 1, nWidth);
    *pHint = (uint16_t)BitLength(v);
    return v;
}

float DecodePackedFloat(BitReader& in, uint16_t* pHint)
{
    uint32_t v = (uint32_t)in.Bit() << 31;
    v |= (uint32_t)in.Bit() << 30;
    int e = in.Bit() ? (*pHint >> 8) : 7;
    if (e > 7)
        e = 7;  // a width of the exponent's lower seven bits
    v = in.BitsDown(v, 22 + e, e);
    int m = in.Bit() ? (*pHint & 0xFF) : in.Bit() ? 11 : 23;
    if (m > 23)
        m = 23;
    v = in.BitsDown(v, 22, m);
    int nExp = BitLength((v >> 23) & 0x7F);
    int nMant = v == 0 ? 0 : 23 - TrailingZeros(v);
    if (nMant < 0)
        nMant = 0;
    *pHint = (uint16_t)(nExp << 8 | nMant);
    float f;
    memcpy(&f, &v, sizeof f);
    return f;
}

void DecodeBar(BitReader& in, Hints& h, VfmBar* b)
{
    memset(b, 0, sizeof *b);
    b->uDate = DecodeInt(in, &h.wDate);
    b->uTime = DecodeInt(in, &h.wTime);
    b->fLow = DecodePackedFloat(in, &h.wPrice);
    if (in.Bit()) {
        b->fOpen = b->fHigh = b->fClose = b->fLow;
    } else {
        b->fHigh = DecodePackedFloat(in, &h.wPrice);
        b->fOpen = in.Bit() ? (in.Bit() ? b->fHigh : b->fLow) : DecodePackedFloat(in, &h.wPrice);
        b->fClose = in.Bit() ? (in.Bit() ? b->fHigh : b->fLow) : DecodePackedFloat(in, &h.wPrice);
    }
    b->fVolume = DecodePackedFloat(in, &h.wVolume);
    b->fExtra = DecodePackedFloat(in, &h.wExtra);
}

// Zero, negative and not-a-number values pass (every comparison with NaN is false).
bool PriceOutOfRange(float f) { return f > 10000000.0f || (f > 0 && f < 0.0000001f); }
bool VolumeOutOfRange(float f) { return f > 1e37f || (f > 0 && f < 0.0000001f); }

}  // namespace

VfmBar* DecodeBarStream(const void* pBlock, int cbBlock, int* pbInvalid)
{
    if (pbInvalid)
        *pbInvalid = 0;
    if (pBlock == nullptr || cbBlock < 8)
        return nullptr;
    const uint8_t* p = static_cast<const uint8_t*>(pBlock);
    int32_t n;
    memcpy(&n, p + 4, sizeof n);
    if (n < 1)
        n = 0;
    // n is held against the bytes received before anything is allocated.
    if ((uint64_t)n * kMinBarBits > (uint64_t)(cbBlock - 8) * 8)
        return nullptr;
    VfmBar* pBars = VfmAllocBars((uint32_t)n + 1);
    if (pBars == nullptr)
        return nullptr;
    pBars[0].uDate = (uint32_t)n;
    BitReader in(p + 8, (size_t)cbBlock - 8);
    Hints hints = {};
    VfmBar prev = {};
    bool bInvalid = false;
    for (int32_t i = 1; i <= n; ++i) {
        VfmBar& b = pBars[i];
        DecodeBar(in, hints, &b);
        if (in.Short()) {  // the stream ends inside a bar: the block is refused whole
            VfmFreeBars(pBars);
            return nullptr;
        }
        b.uDate += prev.uDate;
        b.uTime += prev.uTime;
        if (PriceOutOfRange(b.fOpen) || PriceOutOfRange(b.fHigh) || PriceOutOfRange(b.fLow) ||
            PriceOutOfRange(b.fClose) || VolumeOutOfRange(b.fVolume)) {
            b.fOpen = b.fHigh = 10000000.0f;
            b.fLow = b.fClose = b.fVolume = b.fExtra = 0;
            bInvalid = true;
        }
        prev = b;
    }
    if (pbInvalid && bInvalid)
        *pbInvalid = 1;
    return pBars;
}
