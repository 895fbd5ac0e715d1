// The direct feed logon's two messages.
#include "links/FeedLogon.h"

#include <string.h>

uint8_t g_abFeedMsg60[FEED_MSG60_BYTES];

// Copies at most nMax characters and always leaves the byte after them zero (the field is
// zeroed by the caller).
static void PutText(uint8_t* p, const char* psz, int nMax, bool bLower)
{
    if (!psz)
        return;
    for (int i = 0; i < nMax && psz[i]; ++i) {
        char c = psz[i];
        if (bLower && c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        p[i] = static_cast<uint8_t>(c);
    }
}

static void PutInt32(uint8_t* p, int32_t v) { memcpy(p, &v, 4); }

void BuildFeedLogonRequest(uint8_t abPacket[FEED_LOGON_PACKET_BYTES], const FeedLogonFields& f)
{
    memset(abPacket, 0, FEED_LOGON_PACKET_BYTES);
    uint16_t w[2] = {10, FEED_LOGON_PACKET_BYTES - 4};
    memcpy(abPacket, w, 4);
    PutText(abPacket + FEED_LOGON_USER, f.pszUser, 16, f.bLowerCaseUser);
    PutText(abPacket + FEED_LOGON_DOMAIN, f.pszDomain, 15, false);
    abPacket[FEED_LOGON_CLIENT_KIND] = 2;
    PutText(abPacket + FEED_LOGON_PASSWORD, f.pszPassword, 19, false);
    PutInt32(abPacket + FEED_LOGON_BUILD, f.nBuild);
    PutInt32(abPacket + FEED_LOGON_FLAGS, 0);
    if (f.bOmsMark)
        PutInt32(abPacket + FEED_LOGON_OMS_MARK, 257);
}

void BuildFeedLogonMsg20(uint8_t abBody[FEED_MSG20_BYTES], const uint8_t* pLastMsg60, int nBuild)
{
    if (pLastMsg60)
        memcpy(abBody, pLastMsg60, FEED_MSG20_BYTES);
    else
        memset(abBody, 0, FEED_MSG20_BYTES);
    uint16_t wOne = 1, wBuild = static_cast<uint16_t>(nBuild);
    memcpy(abBody + FEED_MSG20_ONE, &wOne, 2);
    memcpy(abBody + FEED_MSG20_BUILD, &wBuild, 2);
}

void KeepFeedMsg60(const void* pBody, int nLen)
{
    memset(g_abFeedMsg60, 0, sizeof(g_abFeedMsg60));
    if (pBody && nLen > 0)
        memcpy(g_abFeedMsg60, pBody, static_cast<size_t>(nLen < FEED_MSG60_BYTES ? nLen : FEED_MSG60_BYTES));
}
