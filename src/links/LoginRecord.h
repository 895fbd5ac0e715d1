// The login record (user, password, domain, account and the connection options) and its file
// "loginrt.tab". One record for the whole program.
// Dependency rule: the C runtime only.
#ifndef KD_LINKS_LOGINRECORD_H
#define KD_LINKS_LOGINRECORD_H

#include <stddef.h>
#include <stdint.h>

struct tdLoginRec {
    uint16_t wType;          // 0: 0
    uint16_t wLength;        // 2: 356
    char HostName[32];       // 4: feed host typed ("AUTO" or empty: the directory decides)
    char UserName[16];       // 36
    char Account[16];        // 52: upper-case
    char Password[32];       // 68
    char Domain[32];         // 100
    char Reserved132[16];    // 132
    char ProxyAddress[32];   // 148: at most 19 characters are used
    char ProxyPort[6];       // 180
    char UseSocks5[2];       // 186: "1" or empty
    char DirectConnect;      // 188: '1' direct connection
    char DirectOnly;         // 189: '1' without internet failover
    char LineId[6];          // 190
    char Reserved196[32];    // 196
    char GatewayPart[32];    // 228: text after the first ';' of Host Name
    char Reserved260[100];   // 260
};
static_assert(sizeof(tdLoginRec) == 360, "tdLoginRec");
static_assert(offsetof(tdLoginRec, HostName) == 4, "tdLoginRec.HostName");
static_assert(offsetof(tdLoginRec, UserName) == 36, "tdLoginRec.UserName");
static_assert(offsetof(tdLoginRec, Account) == 52, "tdLoginRec.Account");
static_assert(offsetof(tdLoginRec, Password) == 68, "tdLoginRec.Password");
static_assert(offsetof(tdLoginRec, Domain) == 100, "tdLoginRec.Domain");
static_assert(offsetof(tdLoginRec, ProxyAddress) == 148, "tdLoginRec.ProxyAddress");
static_assert(offsetof(tdLoginRec, ProxyPort) == 180, "tdLoginRec.ProxyPort");
static_assert(offsetof(tdLoginRec, UseSocks5) == 186, "tdLoginRec.UseSocks5");
static_assert(offsetof(tdLoginRec, DirectConnect) == 188, "tdLoginRec.DirectConnect");
static_assert(offsetof(tdLoginRec, DirectOnly) == 189, "tdLoginRec.DirectOnly");
static_assert(offsetof(tdLoginRec, LineId) == 190, "tdLoginRec.LineId");
static_assert(offsetof(tdLoginRec, GatewayPart) == 228, "tdLoginRec.GatewayPart");

enum { LOGIN_FILE_BYTES = 360, LOGIN_BODY_LENGTH = 356 };
#define LOGIN_FILE_NAME "loginrt.tab"

// The program's login record.
extern tdLoginRec g_LoginRec;

// Reads the file into the record; a missing, short or unpacked file leaves it as it was. A
// record read without a password for the same user and domain keeps the password in memory.
void LoadLoginRecord(const char* pszFile, tdLoginRec* pRec);
// Writes the record packed, without its password (the record in memory keeps it). The file is
// written under a temporary name and then replaces the old one. False when it could not.
bool SaveLoginRecord(const char* pszFile, tdLoginRec* pRec);
// The frame's names for the same two operations.
void ReadLoginFile(const char* pszFile, tdLoginRec* pRec);
void WriteLoginFile(const char* pszFile, tdLoginRec* pRec);

// The record packing of the keyed record file store with the record's layout of 14 text fields:
// a header word (type | 0x8000), the packed body length, then the packed body. Pack returns the
// bytes written (at most 360); Unpack false when the block is not packed or is cut short.
int PackLoginRecord(const tdLoginRec* pRec, uint8_t* pOut, int cbOut);
bool UnpackLoginRecord(const uint8_t* pIn, int cbIn, tdLoginRec* pRec);

// The four-character support code that shows the saved host name (a setting, default "KDSP").
extern char g_szSupportCode[8];

#endif
