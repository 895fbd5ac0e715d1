// The server's account log: the 594 request that starts and stops the log messages of an
// account (also sent once after the login reply), and the 384-byte log record of message 593.
// Dependency rule: as ConPort.h (no window headers).
#ifndef KD_LINKS_LOGMONITOR_H
#define KD_LINKS_LOGMONITOR_H

#include <stddef.h>
#include <stdint.h>

// Message 594: sent on the account's connection slot.
struct tdMsg594Rec {
    char szDomain[16];     // 0: at most 15 characters and the zero
    char szAccount[16];    // 16
    char szUser[16];       // 32
    int32_t nOn;           // 48: 1 start, 0 stop
    int32_t nFlags;        // 52
    uint8_t abZero[4];     // 56
};
static_assert(sizeof(tdMsg594Rec) == 60, "tdMsg594Rec");
static_assert(offsetof(tdMsg594Rec, szAccount) == 16, "tdMsg594Rec.szAccount");
static_assert(offsetof(tdMsg594Rec, szUser) == 32, "tdMsg594Rec.szUser");
static_assert(offsetof(tdMsg594Rec, nOn) == 48, "tdMsg594Rec.nOn");
static_assert(offsetof(tdMsg594Rec, nFlags) == 52, "tdMsg594Rec.nFlags");
static_assert(offsetof(tdMsg594Rec, abZero) == 56, "tdMsg594Rec.abZero");

enum {
    MSG594_TYPE = 594,
    MSG594_FLAG_MESSAGE_LOG = 0x02,   // the Message Log's requests
    MSG594_FLAG_LOGIN = 0x10          // the confirmation after the login reply
};

// Message 593: records of this size, one after another; the account at 24 is the key the
// account database stores them under.
struct tdMsgLogRec {
    uint8_t abHead[8];     // 0
    char szUser[16];       // 8
    char szAccount[16];    // 24
    char szSource[32];     // 40: first text of the line
    char szText[256];      // 72: second text
    char szDetail[56];     // 328: third text
};
static_assert(sizeof(tdMsgLogRec) == 384, "tdMsgLogRec");
static_assert(offsetof(tdMsgLogRec, szUser) == 8, "tdMsgLogRec.szUser");
static_assert(offsetof(tdMsgLogRec, szAccount) == 24, "tdMsgLogRec.szAccount");
static_assert(offsetof(tdMsgLogRec, szSource) == 40, "tdMsgLogRec.szSource");
static_assert(offsetof(tdMsgLogRec, szText) == 72, "tdMsgLogRec.szText");
static_assert(offsetof(tdMsgLogRec, szDetail) == 328, "tdMsgLogRec.szDetail");

// Fills a 594: each text cut to 15 characters (null texts are empty), the rest zero.
void BuildMsg594(tdMsg594Rec* pRec, const char* pszDomain, const char* pszAccount, const char* pszUser, int nOn,
                 int nFlags);
// Builds the 594 from the login identity (account, domain, user) and queues it on the login
// account's slot. 1 when queued.
int SendLoginMsg594(int nOn, int nFlags);

#endif
