// The direct feed logon: the 132-byte feed request packet with request code 10, followed by
// message 20 built from the feed server's last message 60. One builder for every sender (the
// feed login of the links and the frame's login progress), so the bytes never drift apart.
// Dependency rule: the C runtime only.
#ifndef KD_LINKS_FEEDLOGON_H
#define KD_LINKS_FEEDLOGON_H

#include <stdint.h>

enum {
    FEED_LOGON_PACKET_BYTES = 132, // header included: {uint16 10, uint16 128, body}
    FEED_LOGON_USER = 4,           // at most 16 characters, a zero at 20
    FEED_LOGON_DOMAIN = 36,
    FEED_LOGON_CLIENT_KIND = 52,   // uint8, 2
    FEED_LOGON_PASSWORD = 84,
    FEED_LOGON_BUILD = 104,        // int32
    FEED_LOGON_FLAGS = 120,        // int32, 0
    FEED_LOGON_OMS_MARK = 124,     // int32 257 on the OMS link
    FEED_MSG60_BYTES = 64,         // room kept for the feed server's message 60
    FEED_MSG20_BYTES = 60,
    FEED_MSG20_ONE = 32,           // uint16 1
    FEED_MSG20_BUILD = 38          // uint16 build number
};

struct FeedLogonFields {
    const char* pszUser;
    const char* pszDomain;
    const char* pszPassword;
    int nBuild;
    bool bLowerCaseUser; // the feed login lower-cases; the OMS logon and protocol 3 send as typed
    bool bOmsMark;       // int32 257 at 124 (the OMS link's logon)
};

// Fills the whole 132-byte packet (header included), zeroed first.
void BuildFeedLogonRequest(uint8_t abPacket[FEED_LOGON_PACKET_BYTES], const FeedLogonFields& f);
// Fills the 60-byte body of message 20 from the last message 60 (its first 60 bytes; null for
// none: zeros) with the two fixed fields.
void BuildFeedLogonMsg20(uint8_t abBody[FEED_MSG20_BYTES], const uint8_t* pLastMsg60, int nBuild);

// The feed server's last message 60 (kept here for message 20; the connect zeroes it).
extern uint8_t g_abFeedMsg60[FEED_MSG60_BYTES];
void KeepFeedMsg60(const void* pBody, int nLen);

#endif
