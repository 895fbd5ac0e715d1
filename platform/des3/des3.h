// DES3: three-key triple-DES, EEE (three encryptions, no decryption in the middle), in 64-bit
// cipher feedback, for the payload blocks of a connection slot.
// Dependency rule: the C runtime only in this header; the body uses libcrypto's single DES.
//
// The rule both ends of a link follow: each direction is one continuous stream. A call takes the
// 8-byte feedback value, runs CFB-64 over its bytes (keystream of a block = E3(E2(E1(feedback))),
// the feedback of the next block = the 8 cipher bytes just produced) and leaves in the feedback
// the last 8 cipher bytes of the stream so far, so the next call carries on from there. A call
// whose length is not a multiple of 8 shifts its partial cipher bytes into the feedback.
#ifndef KD_DES3_H
#define KD_DES3_H

#ifdef __cplusplus
extern "C" {
#endif

// One single-DES key schedule, 128 bytes.
typedef struct des3_ks {
    unsigned char b[128];
} des3_ks;

// Builds the three schedules from a key of 24 bytes (three 8-byte keys). 0 on success, -1 when
// the key length is not 24.
int des_3EEEinit(const unsigned char* pKey, int nKeyLen, des3_ks* pKs1, des3_ks* pKs2,
                 des3_ks* pKs3);
// Encodes nLen bytes from pIn to pOut (may be the same area); updates the 8-byte feedback.
void des_cfb3EEEencode(const unsigned char* pIn, unsigned char* pOut, long nLen,
                       unsigned char* pFeedback, const des3_ks* pKs1, const des3_ks* pKs2,
                       const des3_ks* pKs3);
// Decodes nLen bytes; same argument order and feedback rule as the encoder.
void des_cfb3EEEdecode(const unsigned char* pIn, unsigned char* pOut, long nLen,
                       unsigned char* pFeedback, const des3_ks* pKs1, const des3_ks* pKs2,
                       const des3_ks* pKs3);

#ifdef __cplusplus
}
#endif

#endif
