// The login digest that the gateway logins and message 1525 carry instead of the password:
// user name and password joined, lower-cased, salted, scrambled and hashed with SHA-512. The
// servers compute the same digest, so every step and its order are protocol.
// Dependency rule: the C runtime only.
#ifndef KD_LINKS_LOGINDIGEST_H
#define KD_LINKS_LOGINDIGEST_H

#include <stdint.h>

// The salt and the scrambler's constants, shared with the servers. Read from "links.cfg"
// ("digestsalt", "digestseed", "digestmultiplier", "digestmodulus") the first time a digest is
// made; a missing setting keeps its built-in value.
struct LoginDigestSettings {
    char szSalt[13];      // 12 characters, two words and one blank
    int32_t nSeed;
    int32_t nMultiplier;
    int32_t nModulus;
};
extern LoginDigestSettings g_DigestSettings;
void LoadDigestSettings(const char* pszPath); // null: "links.cfg"

// Writes the 64-byte digest and sets *pnOutLen to 64.
void BuildLoginDigest(const char* pszUser, const char* pszPassword, uint8_t* pOut, int* pnOutLen);
// XORs the input with the generator's keystream, restarted from the seed at every call; its own
// inverse. The bytes written, 0 (nothing written) when an argument is missing.
int ScrambleBuffer(const uint8_t* pIn, int nLen, uint8_t* pOut);
// One-shot SHA-512 (FIPS 180-2).
void Sha512Buffer(const void* pData, int nLen, uint8_t* pOut, int* pnOutLen);

// A SHA-2 computation whose digest length (32, 48 or 64) picks SHA-256, -384 or -512.
struct Sha2Context {
    int nDigestLength;
    void* pImpl;
};
bool Sha2Init(Sha2Context* pCtx, int nDigestLength);
void Sha2Update(Sha2Context* pCtx, const void* pData, int nLen);
// Finishes by the context's digest length; any other length writes nothing. Frees the context.
void Sha2Final(uint8_t* pOut, Sha2Context* pCtx);

#endif
