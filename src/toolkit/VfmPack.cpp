// Record packing by field layout.
#include "toolkit/VfmPack.h"

#include "toolkit/BitStream.h"

#include <string.h>

#include <vector>

namespace {

void PackFixedField(BitWriter& out, const uint8_t* p, int w)
{
    int nLead = 0;
    while (nLead < w && p[nLead] == 0)
        ++nLead;
    if (nLead == w) {
        out.Bit(0);
        return;
    }
    out.Bit(1);
    int b = p[nLead] >> 7;
    out.Bits(b, (size_t)nLead + 1);
    int nTrail = 0;
    while (p[w - 1 - nTrail] == 0)
        ++nTrail;
    out.Bits(1 - b, (size_t)nTrail + 1);
    for (int i = nLead; i < w - nTrail; ++i)
        out.Byte(p[i]);
}

// A text that fills its field without a NUL is stored as its w bytes; unpacking stops at the
// width, so it comes back the same.
void PackTextField(BitWriter& out, const uint8_t* p, int w)
{
    if (w == 0 || p[0] == 0) {
        out.Bit(0);
        return;
    }
    out.Bit(1);
    int n = 0;
    while (n < w && p[n] != 0)
        ++n;
    for (int i = 0; i < n; ++i)
        out.Byte(p[i]);
    if (n < w)
        out.Byte(0);
}

void UnpackFixedField(BitReader& in, uint8_t* p, int w)
{
    memset(p, 0, (size_t)w);
    if (!in.Bit())
        return;
    int b = in.Bit();
    int nLead = 0, c = -1;
    while (nLead < w && !in.Short()) {
        int x = in.Bit();
        if (x != b) {
            c = x;
            break;
        }
        ++nLead;
    }
    if (c < 0)
        return;  // the width is used up by zero bytes
    int nTrail = 0;
    while (nLead + nTrail < w && !in.Short()) {
        if (in.Bit() != c) {
            in.Back();  // the first bit of the middle bytes
            break;
        }
        ++nTrail;
    }
    for (int i = nLead; i < w - nTrail; ++i)
        p[i] = in.Byte();
}

void UnpackTextField(BitReader& in, uint8_t* p, int w)
{
    if (!in.Bit()) {
        if (w > 0)
            p[0] = 0;
        return;
    }
    for (int i = 0; i < w; ++i) {
        p[i] = in.Byte();
        if (p[i] == 0)
            break;
    }
}

}  // namespace

int VfmLayoutBytes(const VfmLayout* pLayout)
{
    if (pLayout == nullptr || pLayout[0] < 0)
        return -1;
    int64_t n = 0;
    for (int i = 1; i <= pLayout[0]; ++i)
        n += pLayout[i] < 0 ? -(int64_t)pLayout[i] : pLayout[i];
    return n > 65535 ? -1 : (int)n;
}

int VfmPackedBound(const VfmLayout* pLayout)
{
    int n = VfmLayoutBytes(pLayout);
    return n < 0 ? -1 : 4 + n + (3 * pLayout[0] + 7) / 8;
}

int VfmPackRecord(void* pDest, const void* pSrc, const VfmLayout* pLayout)
{
    VfmRecordHeader head;
    memcpy(&head, pSrc, sizeof head);
    const uint8_t* pBody = static_cast<const uint8_t*>(pSrc) + 4;
    uint8_t* pOut = static_cast<uint8_t*>(pDest);
    int nFit = VfmLayoutBytes(pLayout);
    if (nFit < 0 || nFit != head.wLength) {
        memmove(pOut, pSrc, (size_t)head.wLength + 4);
        return head.wLength + 4;
    }
    BitWriter out(pOut + 4);
    for (int i = 1; i <= pLayout[0]; ++i) {
        int w = pLayout[i];
        if (w >= 0) {
            PackFixedField(out, pBody, w);
            pBody += w;
        } else {
            PackTextField(out, pBody, -w);
            pBody += -w;
        }
    }
    if (out.BytesTouched() > 0xFFFF) {
        // A packed body the length word cannot count: the record is stored as it is.
        memmove(pOut, pSrc, (size_t)head.wLength + 4);
        return head.wLength + 4;
    }
    VfmRecordHeader packed = {(uint16_t)(head.wKind | VFM_KIND_PACKED), (uint16_t)out.BytesTouched()};
    memcpy(pOut, &packed, sizeof packed);
    return 4 + (int)out.BytesTouched();
}

int VfmUnpackRecord(void* pDest, int cbDest, const void* pSrc, int cbSrc, const VfmLayout* pLayout)
{
    if (pDest == nullptr || pSrc == nullptr || cbSrc < 4)
        return -1;
    VfmRecordHeader head;
    memcpy(&head, pSrc, sizeof head);
    if (pLayout == nullptr) {
        if (head.wLength + 4 > cbSrc || head.wLength + 4 > cbDest)
            return -1;
        memmove(pDest, pSrc, (size_t)head.wLength + 4);
        return head.wLength + 4;
    }
    int nBody = VfmLayoutBytes(pLayout);
    if (nBody < 0 || nBody + 4 > cbDest)
        return -1;
    // The body ends at its stated length, or sooner where the bytes at hand end.
    size_t nAvail = head.wLength < cbSrc - 4 ? head.wLength : (size_t)(cbSrc - 4);
    BitReader in(static_cast<const uint8_t*>(pSrc) + 4, nAvail);
    // Bytes of a text field after its NUL are not written: they keep what pDest held.
    uint8_t* pOut = static_cast<uint8_t*>(pDest);
    std::vector<uint8_t> body(pOut + 4, pOut + 4 + nBody);
    uint8_t* p = body.data();
    for (int i = 1; i <= pLayout[0] && !in.Short(); ++i) {
        int w = pLayout[i];
        if (w >= 0) {
            UnpackFixedField(in, p, w);
            p += w;
        } else {
            UnpackTextField(in, p, -w);
            p += -w;
        }
    }
    if (in.Short())
        return -1;
    VfmRecordHeader out = {(uint16_t)(head.wKind & 0x07FF), (uint16_t)nBody};
    memcpy(pOut, &out, sizeof out);
    memcpy(pOut + 4, body.data(), body.size());
    return nBody + 4;
}
