// The login digest.
#include "links/LoginDigest.h"

#include <openssl/evp.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// Built-in values, also the peer's (tests/peers/logindigest.cfg holds the same).
LoginDigestSettings g_DigestSettings = {"Kalder Login", 20110909, 16807, 2147483647};
static bool s_bDigestSettingsRead;

void LoadDigestSettings(const char* pszPath)
{
    s_bDigestSettingsRead = true;
    FILE* f = fopen(pszPath ? pszPath : "links.cfg", "r");
    if (!f)
        return;
    char sz[256];
    while (fgets(sz, sizeof(sz), f)) {
        size_t n = strlen(sz);
        while (n && (sz[n - 1] == '\n' || sz[n - 1] == '\r'))
            sz[--n] = 0;
        char* pEq = strchr(sz, '=');
        if (!pEq)
            continue;
        *pEq = 0;
        const char* v = pEq + 1;
        if (strcmp(sz, "digestsalt") == 0)
            snprintf(g_DigestSettings.szSalt, sizeof(g_DigestSettings.szSalt), "%s", v);
        else if (strcmp(sz, "digestseed") == 0)
            g_DigestSettings.nSeed = static_cast<int32_t>(strtol(v, nullptr, 10));
        else if (strcmp(sz, "digestmultiplier") == 0)
            g_DigestSettings.nMultiplier = static_cast<int32_t>(strtol(v, nullptr, 10));
        else if (strcmp(sz, "digestmodulus") == 0)
            g_DigestSettings.nModulus = static_cast<int32_t>(strtol(v, nullptr, 10));
    }
    fclose(f);
}

int ScrambleBuffer(const uint8_t* pIn, int nLen, uint8_t* pOut)
{
    if (!pIn || nLen <= 0 || !pOut)
        return 0;
    const int32_t a = g_DigestSettings.nMultiplier, m = g_DigestSettings.nModulus;
    if (a <= 0 || m <= 0)
        return 0;
    // Schrage's method keeps a x state inside 32 bits.
    const int32_t q = m / a, r = m % a;
    int32_t state = g_DigestSettings.nSeed;
    uint32_t key = 0;
    for (int i = 0; i < nLen; ++i) {
        if (i % 4 == 0) {
            state = a * (state % q) - r * (state / q);
            if (state <= 0)
                state += m;
            key = static_cast<uint32_t>(state);
        }
        pOut[i] = static_cast<uint8_t>(pIn[i] ^ ((key >> (8 * (i % 4))) & 0xFF));
    }
    return nLen;
}

void Sha512Buffer(const void* pData, int nLen, uint8_t* pOut, int* pnOutLen)
{
    unsigned int n = 0;
    EVP_Digest(pData, static_cast<size_t>(nLen > 0 ? nLen : 0), pOut, &n, EVP_sha512(), nullptr);
    if (pnOutLen)
        *pnOutLen = 64;
}

void BuildLoginDigest(const char* pszUser, const char* pszPassword, uint8_t* pOut, int* pnOutLen)
{
    if (!s_bDigestSettingsRead)
        LoadDigestSettings(nullptr);
    char sz[128] = {};
    snprintf(sz, sizeof(sz), "%s%s", pszUser ? pszUser : "", pszPassword ? pszPassword : "");
    for (char* p = sz; *p; ++p)
        if (*p >= 'A' && *p <= 'Z')
            *p = static_cast<char>(*p - 'A' + 'a');
    size_t nUsed = strlen(sz);
    snprintf(sz + nUsed, sizeof(sz) - nUsed, "%s", g_DigestSettings.szSalt);
    int n = static_cast<int>(strlen(sz));
    uint8_t abScrambled[128];
    ScrambleBuffer(reinterpret_cast<const uint8_t*>(sz), n, abScrambled);
    Sha512Buffer(abScrambled, n, pOut, pnOutLen);
    // The joined credentials are a secret: nothing of them stays on the stack.
    volatile char* pv = sz;
    for (size_t i = 0; i < sizeof(sz); ++i)
        pv[i] = 0;
}

bool Sha2Init(Sha2Context* pCtx, int nDigestLength)
{
    pCtx->nDigestLength = nDigestLength;
    pCtx->pImpl = nullptr;
    const EVP_MD* md = nDigestLength == 32 ? EVP_sha256()
                     : nDigestLength == 48 ? EVP_sha384()
                     : nDigestLength == 64 ? EVP_sha512() : nullptr;
    if (!md)
        return false;
    EVP_MD_CTX* c = EVP_MD_CTX_new();
    if (!c || EVP_DigestInit_ex(c, md, nullptr) != 1) {
        EVP_MD_CTX_free(c);
        return false;
    }
    pCtx->pImpl = c;
    return true;
}

void Sha2Update(Sha2Context* pCtx, const void* pData, int nLen)
{
    if (pCtx->pImpl && nLen > 0)
        EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(pCtx->pImpl), pData, static_cast<size_t>(nLen));
}

void Sha2Final(uint8_t* pOut, Sha2Context* pCtx)
{
    EVP_MD_CTX* c = static_cast<EVP_MD_CTX*>(pCtx->pImpl);
    if (c && (pCtx->nDigestLength == 32 || pCtx->nDigestLength == 48 || pCtx->nDigestLength == 64)) {
        unsigned int n = 0;
        EVP_DigestFinal_ex(c, pOut, &n);
    }
    EVP_MD_CTX_free(c);
    pCtx->pImpl = nullptr;
}
