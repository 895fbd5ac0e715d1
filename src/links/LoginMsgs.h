// The login and server-list messages the client builds or reads, byte for byte as the servers
// speak them. Offsets are those of the message body (the 4-byte frame header comes before it);
// integers are little-endian, texts NUL-terminated in fixed fields.
// Dependency rule: the C runtime only.
#ifndef KD_LINKS_LOGINMSGS_H
#define KD_LINKS_LOGINMSGS_H

#include <stddef.h>
#include <stdint.h>

// Login keys: the kind of server a gateway login or a server-list message is about.
#define LOGIN_KEY_FEED "YMHAFHXG_SORWTWO"
#define LOGIN_KEY_DIRECTORY "TFU_EWYKVSA"
#define LOGIN_KEY_TRADING "JFEPKBUZ_RNJQABC"
#define LOGIN_KEY_MONITOR "KMKFPA_ZPISLPX"
#define LOGIN_KEY_OMS "MPCR_XSYBRSU"

enum {
    MSG_GATEWAY_LOGIN = 5000,
    MSG_GATEWAY_REPLY = 5001,
    MSG_ACCOUNT_LOGIN = 501,
    MSG_DIRECTORY_LOGIN = 962,
    MSG_SERVER_LIST = 963,
    MSG_SERVER_ENTRY_LIST = 1963,
    MSG_MONITOR_ACCOUNT = 525,
    MSG_MONITOR_ACCOUNT_DIGEST = 1525,
    MSG_LOGIN_NOTICE = 621,
    MSG_ACCOUNT_REQUEST = 806,
    MSG_CLIENT_VERSION = 517,
    MSG_ACCOUNT_DETAILS = 506,
    MSG_CONN_NOTICE = 551,
    MSG_AGREEMENT_ANSWER = 936,
    MSG_CHANGE_PASSWORD = 630,
    MSG_FEED_LOGON_REQUEST = 10,
    MSG_FEED_LOGON = 20,
    LOGIN_DIGEST_BYTES = 64,
    LOGIN_CLIENT_KIND = 2,
    LOGIN_CLIENT_KIND_OMS = 128,
    LOGIN_DIGEST_METHOD = 2
};

struct Msg5000Body {                // gateway login: 256-byte header then the digest
    char szKey[64];                 // 0
    char szDomain[16];              // 64
    char szUser[16];                // 80
    char szAccount[16];             // 96 (trading only)
    char abPad112[16];              // 112
    uint16_t wInstallType;          // 128 (trading only)
    uint16_t wPad130;               // 130
    int32_t nClientKind;            // 132
    int32_t nBuild;                 // 136 (not trading)
    int32_t nLineId;                // 140 (directory only)
    int32_t nProtocol;              // 144 (trading only)
    uint16_t wDigestOffset;         // 148: 256 (not trading)
    uint8_t bZero150;               // 150
    uint8_t bDigestMethod;          // 151: 2
    char szServerHost[20];          // 152
    int32_t nServerPort;            // 172
    int32_t nDigestLength;          // 176: 64
    uint8_t abZero180[76];          // 180
    uint8_t abDigest[64];           // 256
    uint8_t bTrailer;               // 320: feed and directory send it (body 321), zero
};
static_assert(sizeof(Msg5000Body) == 324, "Msg5000Body"); // padded; 320 or 321 bytes are sent
static_assert(offsetof(Msg5000Body, szDomain) == 64, "Msg5000Body.szDomain");
static_assert(offsetof(Msg5000Body, szUser) == 80, "Msg5000Body.szUser");
static_assert(offsetof(Msg5000Body, szAccount) == 96, "Msg5000Body.szAccount");
static_assert(offsetof(Msg5000Body, wInstallType) == 128, "Msg5000Body.wInstallType");
static_assert(offsetof(Msg5000Body, nClientKind) == 132, "Msg5000Body.nClientKind");
static_assert(offsetof(Msg5000Body, nBuild) == 136, "Msg5000Body.nBuild");
static_assert(offsetof(Msg5000Body, nLineId) == 140, "Msg5000Body.nLineId");
static_assert(offsetof(Msg5000Body, nProtocol) == 144, "Msg5000Body.nProtocol");
static_assert(offsetof(Msg5000Body, wDigestOffset) == 148, "Msg5000Body.wDigestOffset");
static_assert(offsetof(Msg5000Body, bDigestMethod) == 151, "Msg5000Body.bDigestMethod");
static_assert(offsetof(Msg5000Body, szServerHost) == 152, "Msg5000Body.szServerHost");
static_assert(offsetof(Msg5000Body, nServerPort) == 172, "Msg5000Body.nServerPort");
static_assert(offsetof(Msg5000Body, nDigestLength) == 176, "Msg5000Body.nDigestLength");
static_assert(offsetof(Msg5000Body, abDigest) == 256, "Msg5000Body.abDigest");
static_assert(offsetof(Msg5000Body, bTrailer) == 320, "Msg5000Body.bTrailer");

enum {
    MSG5000_LEN_SHORT = 320,        // trading, OMS, monitor
    MSG5000_LEN_LONG = 321,         // feed, directory
    MSG5001_BODY = 1280,
    MSG5001_USER = 80,
    MSG5001_SUCCESS = 116,
    MSG5001_GATEWAY_ERROR = 117,
    MSG5001_TEXT = 118,
    MSG5001_PASSWORD_STATE = 1230
};

struct Msg501Body {                 // direct account login, slot 10
    uint16_t wProtocol;             // 0
    uint16_t wInstallType;          // 2
    uint8_t bClientKind;            // 4: 2
    uint8_t bAddr3;                 // 5
    uint8_t bAddr4;                 // 6
    uint8_t bZero;                  // 7
    char szUser[16];                // 8
    char szPassword[16];            // 24
    char szAccount[16];             // 40
    char szDomain[16];              // 56
};
static_assert(sizeof(Msg501Body) == 72, "Msg501Body");
static_assert(offsetof(Msg501Body, bAddr3) == 5, "Msg501Body.bAddr3");
static_assert(offsetof(Msg501Body, szUser) == 8, "Msg501Body.szUser");
static_assert(offsetof(Msg501Body, szPassword) == 24, "Msg501Body.szPassword");
static_assert(offsetof(Msg501Body, szAccount) == 40, "Msg501Body.szAccount");
static_assert(offsetof(Msg501Body, szDomain) == 56, "Msg501Body.szDomain");

struct Msg962Body {                 // direct directory login, and its answer (same size)
    char szDomain[16];              // 0
    char szUser[16];                // 16
    char szPassword[16];            // 32 (answer: 56 success, 57 system text)
    int32_t nClientKind;            // 48
    int32_t nBuild;                 // 52
    uint8_t abZero56[84];           // 56
    int32_t nLineId;                // 140
    uint8_t abZero144[16];          // 144
    uint16_t w256;                  // 160
    uint8_t abZero162[2];           // 162 (answer: password state)
    uint8_t bOne;                   // 164
    uint8_t abZero165[55];          // 165
};
static_assert(sizeof(Msg962Body) == 220, "Msg962Body");
static_assert(offsetof(Msg962Body, szPassword) == 32, "Msg962Body.szPassword");
static_assert(offsetof(Msg962Body, nClientKind) == 48, "Msg962Body.nClientKind");
static_assert(offsetof(Msg962Body, nBuild) == 52, "Msg962Body.nBuild");
static_assert(offsetof(Msg962Body, nLineId) == 140, "Msg962Body.nLineId");
static_assert(offsetof(Msg962Body, w256) == 160, "Msg962Body.w256");
static_assert(offsetof(Msg962Body, bOne) == 164, "Msg962Body.bOne");

// The login result of the directory answer and of the trading gateway answer (220 bytes).
enum {
    LOGIN_RESULT_BODY = 220,
    LOGIN_RESULT_USER = 16,
    LOGIN_RESULT_SUCCESS = 56,
    LOGIN_RESULT_TEXT = 57,
    LOGIN_RESULT_PASSWORD_STATE = 162
};

struct Msg525Body {                 // account on the account monitor, slot 9
    char szDomain[16];              // 0
    char szUser[16];                // 16
    char szPassword[16];            // 32
    char szAccount[16];             // 48
    uint8_t bTwo;                   // 64: 2
    uint8_t bOne;                   // 65: 1
    uint8_t abZero66[2];            // 66
    int32_t nProtocol;              // 68
    uint8_t bAdd;                   // 72: 255 add, 0 remove
    uint8_t abZero73[3];            // 73
};
static_assert(sizeof(Msg525Body) == 76, "Msg525Body");
static_assert(offsetof(Msg525Body, szPassword) == 32, "Msg525Body.szPassword");
static_assert(offsetof(Msg525Body, bTwo) == 64, "Msg525Body.bTwo");
static_assert(offsetof(Msg525Body, nProtocol) == 68, "Msg525Body.nProtocol");
static_assert(offsetof(Msg525Body, bAdd) == 72, "Msg525Body.bAdd");

struct Msg1525Body {                // 525 with the digest
    Msg525Body Base;                // 0
    int32_t nDigestMethod;          // 76: 2
    int32_t nDigestLength;          // 80: 64
    uint8_t abDigest[64];           // 84
};
static_assert(sizeof(Msg1525Body) == 148, "Msg1525Body");
static_assert(offsetof(Msg1525Body, nDigestMethod) == 76, "Msg1525Body.nDigestMethod");
static_assert(offsetof(Msg1525Body, abDigest) == 84, "Msg1525Body.abDigest");

struct Msg621Body {                 // login notice after every account login, slot 10
    int32_t nZero0, nZero4;         // 0, 4
    int32_t nSize;                  // 8: 52
    int32_t nType;                  // 12: 621
    char szUser[16];                // 16
    char szDomain[16];              // 32
    uint8_t bOne;                   // 48
    uint8_t abZero[3];              // 49
};
static_assert(sizeof(Msg621Body) == 52, "Msg621Body");
static_assert(offsetof(Msg621Body, szUser) == 16, "Msg621Body.szUser");
static_assert(offsetof(Msg621Body, bOne) == 48, "Msg621Body.bOne");

struct Msg806Body {                 // account request
    int32_t nSize;                  // 0: 40
    int32_t nType;                  // 4: 806
    char szDomain[16];              // 8
    char szAccount[16];             // 24
};
static_assert(sizeof(Msg806Body) == 40, "Msg806Body");

struct Msg517Body {                 // client version report
    int32_t nSize;                  // 0: 40
    int32_t nType;                  // 4: 517
    char szDomain[16];              // 8
    char szUser[16];                // 24
    int32_t nProtocol;              // 40
    int32_t nBuild;                 // 44
    uint8_t abZero[272];            // 48
};
static_assert(sizeof(Msg517Body) == 320, "Msg517Body");
static_assert(offsetof(Msg517Body, nProtocol) == 40, "Msg517Body.nProtocol");

struct Msg506Body {                 // account details request
    uint8_t abZero0[8];             // 0
    char szAccount[16];             // 8
    int32_t n67;                    // 24: 67
    uint8_t abZero28[12];           // 28
    char szDomain[16];              // 40
};
static_assert(sizeof(Msg506Body) == 56, "Msg506Body");
static_assert(offsetof(Msg506Body, n67) == 24, "Msg506Body.n67");
static_assert(offsetof(Msg506Body, szDomain) == 40, "Msg506Body.szDomain");

struct Msg936Body {                 // agreement answer, slot 2
    uint8_t abZero0[28];            // 0
    int32_t nType;                  // 28: 936
    uint8_t abZero32[4];            // 32
    char szDomain[16];              // 36
    char szUser[16];                // 52
    uint8_t abZero68[16];           // 68
    char szPassword[16];            // 84
    char szDocName[32];             // 100
    int32_t nDocNumber;             // 132
    uint8_t bAccepted;              // 136
    uint8_t abZero137[3];           // 137
    int32_t nHeartbeatValue;        // 140
    int32_t nHeartbeatTime;         // 144
    uint8_t abZero148[4];           // 148
    int32_t nBuild;                 // 152
    char szRequestText[16];         // 156
    uint8_t abZero172[4];           // 172
};
static_assert(sizeof(Msg936Body) == 176, "Msg936Body");
static_assert(offsetof(Msg936Body, nType) == 28, "Msg936Body.nType");
static_assert(offsetof(Msg936Body, szDomain) == 36, "Msg936Body.szDomain");
static_assert(offsetof(Msg936Body, szPassword) == 84, "Msg936Body.szPassword");
static_assert(offsetof(Msg936Body, szDocName) == 100, "Msg936Body.szDocName");
static_assert(offsetof(Msg936Body, nDocNumber) == 132, "Msg936Body.nDocNumber");
static_assert(offsetof(Msg936Body, bAccepted) == 136, "Msg936Body.bAccepted");
static_assert(offsetof(Msg936Body, nHeartbeatValue) == 140, "Msg936Body.nHeartbeatValue");
static_assert(offsetof(Msg936Body, nBuild) == 152, "Msg936Body.nBuild");
static_assert(offsetof(Msg936Body, szRequestText) == 156, "Msg936Body.szRequestText");

struct Msg630Body {                 // change password, slot 10; answered with the same type
    int32_t nSize;                  // 0: 92
    int32_t nType;                  // 4: 630
    char szDomain[16];              // 8
    char szUser[16];                // 24
    char szPassword[16];            // 40
    char szNewPassword[16];         // 56
    uint8_t bResult;                // 72
    uint8_t abZero[19];             // 73
};
static_assert(sizeof(Msg630Body) == 92, "Msg630Body");
static_assert(offsetof(Msg630Body, szPassword) == 40, "Msg630Body.szPassword");
static_assert(offsetof(Msg630Body, szNewPassword) == 56, "Msg630Body.szNewPassword");
static_assert(offsetof(Msg630Body, bResult) == 72, "Msg630Body.bResult");

// Agreement request 937 (532 bytes): the fields the agreement uses.
enum {
    MSG937_REQ_TEXT = 0,
    MSG937_REQ_FILE = 32,
    MSG937_REQ_DOCNAME = 288,
    MSG937_REQ_DOCNUMBER = 320,
    MSG937_REQ_DOCTYPE = 324,
    MSG937_REQ_DECLINE_RULE = 328
};

struct Msg963Body {                 // server list entry, short form
    char szKey[80];                 // 0
    char szHost[20];                // 80
    int32_t nValue;                 // 100
};
static_assert(sizeof(Msg963Body) == 104, "Msg963Body");
static_assert(offsetof(Msg963Body, szHost) == 80, "Msg963Body.szHost");
static_assert(offsetof(Msg963Body, nValue) == 100, "Msg963Body.nValue");

struct Msg1963Body {                // server list entry, full form
    char szKey[80];                 // 0
    char szServerHost[20];          // 80
    int32_t nServerPort;            // 100
    uint8_t bTransport;             // 104
    uint8_t bLoginKind;             // 105
    uint8_t abPad106[2];            // 106
    char szGatewayHost[20];         // 108
    int32_t nGatewayPort;           // 128
    uint8_t abZero132[124];         // 132
};
static_assert(sizeof(Msg1963Body) == 256, "Msg1963Body");
static_assert(offsetof(Msg1963Body, bTransport) == 104, "Msg1963Body.bTransport");
static_assert(offsetof(Msg1963Body, bLoginKind) == 105, "Msg1963Body.bLoginKind");
static_assert(offsetof(Msg1963Body, szGatewayHost) == 108, "Msg1963Body.szGatewayHost");
static_assert(offsetof(Msg1963Body, nGatewayPort) == 128, "Msg1963Body.nGatewayPort");

#endif
