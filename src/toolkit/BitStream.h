// Bit streams of the store's packed forms (record packing, the packed bar stream): bits go from
// bit 7 of each byte to bit 0, then on to the next byte.
// Dependency rule: the C runtime only.
#ifndef KD_TOOLKIT_BITSTREAM_H
#define KD_TOOLKIT_BITSTREAM_H

#include <stddef.h>
#include <stdint.h>

// Writes into a buffer the caller has sized; a byte is its 8 bits, most significant first,
// wherever the stream stands. Bits past the last written one keep what the buffer held.
class BitWriter {
public:
    explicit BitWriter(uint8_t* p) : m_p(p) {}
    void Bit(int b)
    {
        uint8_t& byte = m_p[m_nBit >> 3];
        uint8_t mask = (uint8_t)(0x80 >> (m_nBit & 7));
        byte = b ? (uint8_t)(byte | mask) : (uint8_t)(byte & ~mask);
        ++m_nBit;
    }
    void Bits(int b, size_t n)
    {
        while (n--)
            Bit(b);
    }
    void Byte(uint8_t v)
    {
        for (int i = 7; i >= 0; --i)
            Bit((v >> i) & 1);
    }
    size_t BytesTouched() const { return (m_nBit + 7) >> 3; }

private:
    uint8_t* m_p;
    size_t m_nBit = 0;
};

// Reads within nBytes; a read past them sets a sticky error (tested once at the end) and gives
// 0 bits.
class BitReader {
public:
    BitReader(const uint8_t* p, size_t nBytes) : m_p(p), m_nBits(nBytes * 8) {}
    int Bit()
    {
        if (m_nBit >= m_nBits) {
            m_bShort = true;
            return 0;
        }
        int b = (m_p[m_nBit >> 3] >> (7 - (m_nBit & 7))) & 1;
        ++m_nBit;
        return b;
    }
    uint8_t Byte()
    {
        uint8_t v = 0;
        for (int i = 0; i < 8; ++i)
            v = (uint8_t)((v << 1) | Bit());
        return v;
    }
    // n bits (0 to 32) into bits nTop, nTop - 1, ..., nTop - n + 1 of v (which keeps its other
    // bits), taken a byte's worth at a time.
    uint32_t BitsDown(uint32_t v, int nTop, int n)
    {
        if (n <= 0)
            return v;
        if (m_nBit + (size_t)n > m_nBits) {
            m_bShort = true;
            m_nBit = m_nBits;
            return v;
        }
        uint32_t x = 0;
        for (int nLeft = n; nLeft > 0;) {
            int nOff = (int)(m_nBit & 7), nTake = 8 - nOff < nLeft ? 8 - nOff : nLeft;
            uint32_t byte = m_p[m_nBit >> 3];
            x = (uint32_t)((uint64_t)x << nTake) | ((byte >> (8 - nOff - nTake)) & ((1u << nTake) - 1));
            m_nBit += (size_t)nTake;
            nLeft -= nTake;
        }
        return v | x << (nTop - n + 1);
    }
    void Back() { --m_nBit; }
    bool Short() const { return m_bShort; }
    size_t BitsLeft() const { return m_nBit < m_nBits ? m_nBits - m_nBit : 0; }

private:
    const uint8_t* m_p;
    size_t m_nBits;
    size_t m_nBit = 0;
    bool m_bShort = false;
};

#endif
