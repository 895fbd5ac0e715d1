// The login record and "loginrt.tab".
#include "links/LoginRecord.h"

#include <windows.h>

#include <stdio.h>
#include <string.h>

tdLoginRec g_LoginRec;
char g_szSupportCode[8] = "KDSP";

namespace {

// The fields of the body, in order, by width (the body starts at offset 4).
const int kFieldWidths[14] = {32, 16, 16, 32, 32, 16, 32, 6, 2, 2, 6, 32, 32, 100};

} // namespace

int PackLoginRecord(const tdLoginRec* pRec, uint8_t* pOut, int cbOut)
{
    if (cbOut < LOGIN_FILE_BYTES)
        return 0;
    memset(pOut, 0, static_cast<size_t>(cbOut));
    const uint8_t* pBody = reinterpret_cast<const uint8_t*>(pRec) + 4;
    int nOut = 4;
    for (int w : kFieldWidths) {
        int n = 0;
        while (n < w && pBody[n])
            ++n;
        memcpy(pOut + nOut, pBody, static_cast<size_t>(n));
        nOut += n;
        pOut[nOut++] = 0;
        pBody += w;
    }
    uint16_t wHdr[2] = {static_cast<uint16_t>(pRec->wType | 0x8000), static_cast<uint16_t>(nOut - 4)};
    memcpy(pOut, wHdr, 4);
    return nOut;
}

bool UnpackLoginRecord(const uint8_t* pIn, int cbIn, tdLoginRec* pRec)
{
    if (cbIn < 4)
        return false;
    uint16_t wHdr[2];
    memcpy(wHdr, pIn, 4);
    if (wHdr[0] <= 16000)
        return false;
    int nEnd = 4 + wHdr[1];
    if (nEnd > cbIn)
        nEnd = cbIn;
    tdLoginRec r = {};
    uint8_t* pBody = reinterpret_cast<uint8_t*>(&r) + 4;
    int nIn = 4;
    for (int w : kFieldWidths) {
        int n = 0;
        while (nIn + n < nEnd && pIn[nIn + n])
            ++n;
        memcpy(pBody, pIn + nIn, static_cast<size_t>(n < w ? n : w));
        if (n < w)
            pBody[n] = 0;
        nIn += n + 1;
        pBody += w;
    }
    // Every text field ends with a zero in memory, whatever the file held.
    r.HostName[31] = r.UserName[15] = r.Account[15] = r.Password[31] = r.Domain[31] = 0;
    r.ProxyAddress[31] = r.ProxyPort[5] = r.UseSocks5[1] = r.LineId[5] = r.GatewayPart[31] = 0;
    r.wType = static_cast<uint16_t>(wHdr[0] & 0x7FFF);
    r.wLength = LOGIN_BODY_LENGTH;
    *pRec = r;
    return true;
}

void LoadLoginRecord(const char* pszFile, tdLoginRec* pRec)
{
    FILE* f = fopen(pszFile, "rb");
    if (!f)
        return;
    tdLoginRec kept = *pRec;
    uint8_t ab[LOGIN_FILE_BYTES] = {};
    size_t n = fread(ab, 1, sizeof(ab), f);
    fclose(f);
    if (n < LOGIN_FILE_BYTES) {
        if (n >= 196) {
            memset(ab + 196, 0, sizeof(ab) - 196); // the older 196-byte form
        } else if (n >= 184) {
            // The 184-byte form: its last four fields sit 12 bytes lower.
            uint8_t old[184];
            memcpy(old, ab, sizeof(old));
            memset(ab + 168, 0, sizeof(ab) - 168);
            memcpy(ab + 180, old + 168, 6);
            memcpy(ab + 186, old + 174, 2);
            memcpy(ab + 188, old + 176, 2);
            memcpy(ab + 190, old + 178, 6);
        } else {
            return;
        }
    }
    tdLoginRec r;
    if (!UnpackLoginRecord(ab, LOGIN_FILE_BYTES, &r))
        return;
    if (strcmp(r.UseSocks5, "1") != 0)
        r.UseSocks5[0] = 0;
    if (!r.Password[0] && _stricmp(r.UserName, kept.UserName) == 0 &&
        _stricmp(r.Domain, kept.Domain) == 0)
        memcpy(r.Password, kept.Password, sizeof(r.Password));
    *pRec = r;
}

bool SaveLoginRecord(const char* pszFile, tdLoginRec* pRec)
{
    pRec->wType = 0;
    pRec->wLength = LOGIN_BODY_LENGTH;
    // The file never holds the password; the record in memory keeps it for the login.
    tdLoginRec copy = *pRec;
    SecureZeroMemory(copy.Password, sizeof(copy.Password));
    uint8_t ab[LOGIN_FILE_BYTES];
    PackLoginRecord(&copy, ab, sizeof(ab));
    char szTmp[MAX_PATH];
    snprintf(szTmp, sizeof(szTmp), "%s.tmp", pszFile);
    FILE* f = fopen(szTmp, "wb");
    if (!f)
        return false;
    bool bOk = fwrite(ab, 1, sizeof(ab), f) == sizeof(ab);
    bOk = fclose(f) == 0 && bOk;
    if (!bOk || !MoveFileExA(szTmp, pszFile, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileA(szTmp);
        return false;
    }
    return true;
}

void ReadLoginFile(const char* pszFile, tdLoginRec* pRec) { LoadLoginRecord(pszFile, pRec); }
void WriteLoginFile(const char* pszFile, tdLoginRec* pRec) { SaveLoginRecord(pszFile, pRec); }
