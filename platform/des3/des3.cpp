// Triple-DES EEE in 64-bit cipher feedback on libcrypto's single-DES block primitive.
#include "des3.h"

#include <string.h>

// The single-DES block primitive lives only in the low-level API that OpenSSL 3 marks as
// deprecated; it is what this library is built on, so the warning is silenced here alone.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/des.h>

static_assert(sizeof(DES_key_schedule) == sizeof(des3_ks), "a schedule is 128 bytes");

static const DES_key_schedule* Ks(const des3_ks* p)
{
    return reinterpret_cast<const DES_key_schedule*>(p->b);
}

// E3(E2(E1(block))) in place: three single-DES encryptions, no decryption in the middle.
static void EncryptEEE(unsigned char abBlock[8], const des3_ks* p1, const des3_ks* p2,
                       const des3_ks* p3)
{
    DES_cblock in, out;
    memcpy(in, abBlock, 8);
    DES_ecb_encrypt(&in, &out, const_cast<DES_key_schedule*>(Ks(p1)), DES_ENCRYPT);
    DES_ecb_encrypt(&out, &in, const_cast<DES_key_schedule*>(Ks(p2)), DES_ENCRYPT);
    DES_ecb_encrypt(&in, &out, const_cast<DES_key_schedule*>(Ks(p3)), DES_ENCRYPT);
    memcpy(abBlock, out, 8);
}

extern "C" int des_3EEEinit(const unsigned char* pKey, int nKeyLen, des3_ks* pKs1, des3_ks* pKs2,
                            des3_ks* pKs3)
{
    if (!pKey || nKeyLen != 24 || !pKs1 || !pKs2 || !pKs3)
        return -1;
    des3_ks* apKs[3] = {pKs1, pKs2, pKs3};
    for (int i = 0; i < 3; ++i) {
        DES_cblock k;
        memcpy(k, pKey + 8 * i, 8);
        // Parity is not checked: the key is a shared setting, taken as it is.
        DES_set_key_unchecked(&k, reinterpret_cast<DES_key_schedule*>(apKs[i]->b));
    }
    return 0;
}

// One CFB-64 pass. Each 8-byte step encrypts the feedback, XORs it in, and the step's cipher
// bytes become the next feedback; a short last step shifts its cipher bytes into the feedback.
static void Cfb(const unsigned char* pIn, unsigned char* pOut, long nLen, unsigned char* pFb,
                const des3_ks* p1, const des3_ks* p2, const des3_ks* p3, bool bEncode)
{
    while (nLen > 0) {
        unsigned char ks[8];
        memcpy(ks, pFb, 8);
        EncryptEEE(ks, p1, p2, p3);
        int n = nLen < 8 ? static_cast<int>(nLen) : 8;
        unsigned char c[8];
        for (int i = 0; i < n; ++i) {
            unsigned char in = pIn[i];
            pOut[i] = static_cast<unsigned char>(in ^ ks[i]);
            c[i] = bEncode ? pOut[i] : in;
        }
        if (n == 8) {
            memcpy(pFb, c, 8);
        } else {
            memmove(pFb, pFb + n, 8 - n);
            memcpy(pFb + 8 - n, c, n);
        }
        pIn += n;
        pOut += n;
        nLen -= n;
    }
}

extern "C" void des_cfb3EEEencode(const unsigned char* pIn, unsigned char* pOut, long nLen,
                                  unsigned char* pFeedback, const des3_ks* pKs1,
                                  const des3_ks* pKs2, const des3_ks* pKs3)
{
    Cfb(pIn, pOut, nLen, pFeedback, pKs1, pKs2, pKs3, true);
}

extern "C" void des_cfb3EEEdecode(const unsigned char* pIn, unsigned char* pOut, long nLen,
                                  unsigned char* pFeedback, const des3_ks* pKs1,
                                  const des3_ks* pKs2, const des3_ks* pKs3)
{
    Cfb(pIn, pOut, nLen, pFeedback, pKs1, pKs2, pKs3, false);
}
