// The chart history store: a US1.VFM of 1,000 series of 2,000 bars, built by appends of 100.
// Bars and MB per second for loading series in random order, appending by 100 bars and by one,
// and decoding packed bar blocks, each beside the same bytes read or appended on a plain file
// through one stdio layer (or copied in memory) in the same run; the ratio is the figure. And
// the time VfmOpen takes on the built file.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <direct.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "charts/VfmBars.h"
#include "toolkit/MsgBox.h"

namespace {

// BY has to divide BARS evenly, since the build makes BARS / BY = 20 appends per series and a
// remainder would be left out.
enum { SERIES = 1000, BARS = 2000, BY = 100 };

// The bar depends only on the series and the index, so the same data can be made again at any
// time. Prices are multiples of 1/8 from 20 up, which floats hold exactly and which leave short
// mantissas for the packer. Close equals high and open lies midway, so the encoder's reference and
// written-out branches both run.
VfmBar MakeBar(int nSeries, int i)
{
    VfmBar b = {};
    b.uDate = 30000 + (uint32_t)i;
    b.uTime = 0x10000000;
    b.fLow = 20.0f + (float)((nSeries * 7 + i) % 400) / 8.0f;
    b.fHigh = b.fLow + 0.5f;
    b.fOpen = b.fLow + 0.25f;
    b.fClose = b.fHigh;
    b.fVolume = (float)(1000 + i % 977);
    return b;
}

std::string SeriesName(int n)
{
    char sz[32];
    snprintf(sz, sizeof sz, "S%04d.US1", n);
    return sz;
}

// The ratio is store time over plain time, so above 1 means slower than the plain run. Both MB/s
// figures use the same dBytes.
void Report(const char* pszWhat, double dBars, double dBytes, double dSeconds, double dPlainSeconds)
{
    printf("%-34s %12.0f bars/s %8.1f MB/s   plain %8.1f MB/s   ratio %.2f\n", pszWhat, dBars / dSeconds,
           dBytes / dSeconds / 1e6, dBytes / dPlainSeconds / 1e6, dSeconds / dPlainSeconds);
}

// ---- a packed bar block, written by the stream's rules (widths carried from the bar before)
struct Writer {
    std::vector<uint8_t> bytes;
    size_t nBit = 0;
    // Bits fill each byte from the top down, and a zero byte is added whenever nBit reaches a
    // multiple of 8. Writing 1, 0, 1 into an empty writer gives 0xA0.
    void Bit(int b)
    {
        if (nBit % 8 == 0)
            bytes.push_back(0);
        if (b)
            bytes.back() |= (uint8_t)(0x80 >> (nBit % 8));
        ++nBit;
    }
    // Writes the low n bits of v, highest first. Bits above n are lost, so callers check the width
    // beforehand; n = 0 writes nothing.
    void Value(uint32_t v, int n)
    {
        for (int i = n - 1; i >= 0; --i)
            Bit((v >> i) & 1);
    }
};

int Length(uint32_t v)
{
    int n = 0;
    for (; v; v >>= 1)
        ++n;
    return n;
}

// Counts trailing zero bits, 12 giving 2 and 0 giving 32. The n < 32 test must come before the
// shift, as shifting a 32-bit value by 32 is undefined.
int Zeros(uint32_t v)
{
    int n = 0;
    while (n < 32 && !(v >> n & 1))
        ++n;
    return n;
}

// A 1 bit means v follows in the width of the previous difference, a 0 bit means 32 raw bits. The
// hint then takes v's own length, so it can shrink as well as grow. For dates 30000, 30001, 30002,
// 30003 the costs are 33 bits, then 1 + 15, then 1 + 1 and again 2.
void Difference(Writer& w, uint32_t v, uint16_t* pHint)
{
    if (Length(v) <= *pHint) {
        w.Bit(1);
        w.Value(v, *pHint);
    } else {
        w.Bit(0);
        w.Value(v, 32);
    }
    *pHint = (uint16_t)Length(v);
}

// Writes the sign, the top exponent bit, the other seven exponent bits and the mantissa, the last
// two at widths from the hint (exponent width in the high byte, mantissa width in the low). With a
// zero hint, 22.625 has low exponent bits 3 and a 7-bit mantissa: 2 + 8 + 13 = 23 bits, and the
// hint becomes 0x0207.
void Float(Writer& w, float f, uint16_t* pHint)
{
    uint32_t v;
    memcpy(&v, &f, 4);
    w.Bit(v >> 31 & 1);
    w.Bit(v >> 30 & 1);
    uint32_t e = v >> 23 & 0x7F;
    int we = *pHint >> 8, wm = *pHint & 0xFF;
    if (Length(e) <= we) {
        w.Bit(1);
        w.Value(e, we);
    } else {
        w.Bit(0);
        w.Value(e, 7);
    }
    uint32_t m = v & 0x7FFFFF;
    // Counts mantissa bits from the top down to the last set one. Every width chosen below is at
    // least this, so the later right shift drops only zeros.
    int need = m ? 23 - Zeros(m) : 0, nm;
    if (need <= wm) {
        w.Bit(1);
        nm = wm;
    } else if (need <= 11) {
        w.Bit(0);
        w.Bit(1);
        nm = 11;
    } else {
        w.Bit(0);
        w.Bit(0);
        nm = 23;
    }
    w.Value(m >> (23 - nm), nm);
    // Zeros runs over the whole word here, so a zero mantissa can give a negative result: 2.0f has
    // 30 trailing zeros and yields -7. It is clamped to 0 below, as a negative value would spill
    // into the exponent byte.
    int hm = v ? 23 - Zeros(v) : 0;
    *pHint = (uint16_t)(Length(e) << 8 | (hm < 0 ? 0 : hm));
}

// Hints and the previous bar start at zero, so the first bar is stored as its difference from
// zero. Low, high, open and close share one price hint, which makes the order of the Float calls
// part of the format.
std::vector<uint8_t> Encode(const std::vector<VfmBar>& bars)
{
    Writer w;
    uint16_t hDate = 0, hTime = 0, hPrice = 0, hVolume = 0, hExtra = 0;
    VfmBar prev = {};
    for (const VfmBar& b : bars) {
        Difference(w, b.uDate - prev.uDate, &hDate);
        Difference(w, b.uTime - prev.uTime, &hTime);
        Float(w, b.fLow, &hPrice);
        if (b.fOpen == b.fLow && b.fHigh == b.fLow && b.fClose == b.fLow) {
            w.Bit(1);
        } else {
            w.Bit(0);
            // High goes ahead of open and close because either may be stored as a two-bit
            // reference to high or low.
            Float(w, b.fHigh, &hPrice);
            for (float f : {b.fOpen, b.fClose}) {
                if (f == b.fHigh || f == b.fLow) {
                    w.Bit(1);
                    w.Bit(f == b.fHigh);
                } else {
                    w.Bit(0);
                    Float(w, f, &hPrice);
                }
            }
        }
        Float(w, b.fVolume, &hVolume);
        Float(w, b.fExtra, &hExtra);
        prev = b;
    }
    // The block starts with 8 bytes: four left zero, then the bar count as a native 32-bit
    // integer. The bit stream begins at offset 8.
    std::vector<uint8_t> block(8 + w.bytes.size(), 0);
    int32_t n = (int32_t)bars.size();
    memcpy(&block[4], &n, 4);
    // With no bars the block is just 8 bytes long, and indexing element 8 would be out of range.
    if (!w.bytes.empty())
        memcpy(&block[8], w.bytes.data(), w.bytes.size());
    return block;
}

}  // namespace

int main()
{
    g_bStressMode = true;
    char szDir[MAX_PATH];
    GetTempPathA(sizeof szDir, szDir);
    std::string dir = std::string(szDir) + "kdchartbench";
    _mkdir(dir.c_str());
    _chdir(dir.c_str());
    // Files left by an earlier run are removed so that the build begins without old series.
    DeleteFileA("US1.VFM");
    DeleteFileA("plain.bin");
    // The fixed seed gives the same load order and the same choice of series on every run.
    std::mt19937 rng(5);

    // Build: 1,000 series, 2,000 bars each, by appends of 100 (series taken in turn).
    double t0 = BenchNow();
    VfmFile* f = VfmOpen("US1.VFM");
    std::vector<VfmBar> chunk(BY);
    // The chunk loop is the outer one, so two appends to the same series have one to each of the
    // other 999 between them.
    for (int k = 0; k < BARS / BY; ++k)
        for (int s = 0; s < SERIES; ++s) {
            for (int i = 0; i < BY; ++i)
                chunk[(size_t)i] = MakeBar(s, k * BY + i);
            VfmAppendBars(f, SeriesName(s).c_str(), chunk.data(), BY);
        }
    VfmClose(f);
    printf("built %d series of %d bars in %.2f s\n", SERIES, BARS, BenchNow() - t0);

    // The plain file: the same bytes per series, one after the other.
    const size_t nSeriesBytes = (size_t)BARS * 32 + 36;
    // The file is opened for both writing and reading; C requires a seek or flush when switching
    // between the two, which the fflush and fseek calls below provide.
    FILE* p = fopen("plain.bin", "w+b");
    std::vector<char> buf(nSeriesBytes, 'x');
    for (int s = 0; s < SERIES; ++s)
        fwrite(buf.data(), 1, buf.size(), p);
    fflush(p);

    t0 = BenchNow();
    f = VfmOpen("US1.VFM");
    printf("%-34s %12.2f ms\n", "VfmOpen of the built file", (BenchNow() - t0) * 1e3);

    // Loads in random order beside whole-series reads of the plain file.
    std::vector<int> order(SERIES);
    for (int s = 0; s < SERIES; ++s)
        order[(size_t)s] = s;
    std::shuffle(order.begin(), order.end(), rng);
    t0 = BenchNow();
    double dBars = 0;
    for (int s : order) {
        VfmBar* pBars = VfmLoadSeries(f, SeriesName(s).c_str());
        dBars += VfmBarCount(pBars);
        VfmFreeSeries(pBars);
    }
    double dLoad = BenchNow() - t0;
    t0 = BenchNow();
    for (int s : order) {
        fseek(p, (long)((size_t)s * nSeriesBytes), SEEK_SET);
        if (fread(buf.data(), 1, buf.size(), p) != buf.size())
            return 1;
    }
    double dPlain = BenchNow() - t0;
    Report("VfmLoadSeries, random order", dBars, dBars * 32, dLoad, dPlain);

    // Appends by 100 and by one, to series in random order, beside appends to the plain file.
    for (int nBy : {(int)BY, 1}) {
        int nCalls = nBy == BY ? 500 : 3000;
        std::vector<VfmBar> add((size_t)nBy);
        t0 = BenchNow();
        for (int c = 0; c < nCalls; ++c) {
            int s = (int)(rng() % SERIES);
            // The offset puts the new dates after the built ones: those end at 30000 + 1999, these
            // start at 130000.
            for (int i = 0; i < nBy; ++i)
                add[(size_t)i] = MakeBar(s, 100000 + c * nBy + i);
            VfmAppendBars(f, SeriesName(s).c_str(), add.data(), nBy);
        }
        double dAppend = BenchNow() - t0;
        t0 = BenchNow();
        for (int c = 0; c < nCalls; ++c) {
            fseek(p, 0, SEEK_END);
            fwrite(add.data(), 32, (size_t)nBy, p);
            fwrite(buf.data(), 1, 32, p);  // the trailer
            // Flushing after each append hands every one to the system separately instead of
            // letting stdio gather them into larger writes.
            fflush(p);
        }
        double dPlainAppend = BenchNow() - t0;
        Report(nBy == BY ? "VfmAppendBars by 100" : "VfmAppendBars by 1", (double)nCalls * nBy,
               (double)nCalls * nBy * 32, dAppend, dPlainAppend);
    }
    VfmClose(f);
    fclose(p);

    // Decoding packed blocks of 2,000 bars beside copying the same number of decoded bytes.
    std::vector<VfmBar> bars;
    for (int i = 0; i < BARS; ++i)
        bars.push_back(MakeBar(3, i));
    std::vector<uint8_t> block = Encode(bars);
    const int nRuns = 200;
    t0 = BenchNow();
    for (int r = 0; r < nRuns; ++r) {
        int bInvalid;
        VfmBar* pBars = DecodeBarStream(block.data(), (int)block.size(), &bInvalid);
        // Record 0 is skipped as the header. Comparing all the bytes also checks Encode against
        // the decoder, so a format mistake ends the run instead of giving a meaningless time.
        if (!pBars || VfmBarCount(pBars) != BARS || memcmp(pBars + 1, bars.data(), bars.size() * 32) != 0) {
            printf("decoding gave other bars\n");
            return 1;
        }
        VfmFreeBars(pBars);
    }
    double dDecode = BenchNow() - t0;
    std::vector<VfmBar> copy(bars.size() + 1);
    t0 = BenchNow();
    for (int r = 0; r < nRuns; ++r) {
        // The copy allocates and frees per run, as the decoding loop frees a fresh array each
        // time.
        VfmBar* pBars = VfmAllocBars((uint32_t)bars.size() + 1);
        memcpy(pBars + 1, bars.data(), bars.size() * 32);
        copy[(size_t)r % copy.size()] = pBars[1 + r % BARS];
        VfmFreeBars(pBars);
    }
    double dCopy = BenchNow() - t0;
    printf("packed block: %u bytes for %d bars (%.1f bits a bar)\n", (unsigned)block.size(), BARS,
           (double)(block.size() - 8) * 8 / BARS);
    Report("DecodeBarStream", (double)nRuns * BARS, (double)nRuns * BARS * 32, dDecode, dCopy);
    DeleteFileA("US1.VFM");
    DeleteFileA("plain.bin");
    return 0;
}
