// The login record and "loginrt.tab".
#include "links/LoginRecord.h"

#include "toolkit/VfmPack.h"

#include <windows.h>

#include <stdio.h>
#include <string.h>

tdLoginRec g_LoginRec;
char g_szSupportCode[8] = "KDSP";

namespace {

// The record's 14 text fields, by width (the body starts at offset 4; DirectConnect and
// DirectOnly together form the 2-byte field at 188).
const VfmLayout kLoginLayout[15] = {14, -32, -16, -16, -32, -32, -16, -32, -6, -2, -2, -6, -32, -32, -100};

} // namespace

int PackLoginRecord(const tdLoginRec* pRec, uint8_t* pOut, int cbOut)
{
    if (cbOut < LOGIN_FILE_BYTES)
        return 0;
    memset(pOut, 0, static_cast<size_t>(cbOut));
    tdLoginRec r = *pRec;
    r.wLength = LOGIN_BODY_LENGTH;
    // Texts ending within their fields pack to well under 360 bytes; only a record whose every
    // field is full to its last byte could need the packing's few bytes more.
    uint8_t ab[LOGIN_FILE_BYTES + 16] = {};
    int n = VfmPackRecord(ab, &r, kLoginLayout);
    if (n > LOGIN_FILE_BYTES)
        return 0;
    memcpy(pOut, ab, static_cast<size_t>(n));
    return n;
}

bool UnpackLoginRecord(const uint8_t* pIn, int cbIn, tdLoginRec* pRec)
{
    if (cbIn < 4)
        return false;
    uint16_t wHdr[2];
    memcpy(wHdr, pIn, 4);
    if (wHdr[0] <= 16000)
        return false;
    tdLoginRec r = {};
    if (VfmUnpackRecord(&r, sizeof(r), pIn, cbIn, kLoginLayout) != LOGIN_FILE_BYTES)
        return false;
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
    if (PackLoginRecord(&copy, ab, sizeof(ab)) == 0)
        return false;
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
