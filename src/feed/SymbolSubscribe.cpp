// SubscribeSymbol, the one door through which a symbol becomes live, and the small services
// the quote windows and tickets share: effective bid and ask, quote tasks, account
// pseudo-symbols, the symbol flags request, the feed clock tick and the text utilities.
#include "feed/Feed.h"

#include <ctype.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int g_nActiveHead = -1;
bool g_bMuteRegistration;
bool g_bPlaylistAll;

// Sends the request that the symbol's form calls for and prepares its slot.
static void RequestSymbol(int nIndex, const char* pszText)
{
    tdQBufRec* q = &QBuf[nIndex];
    q->bSubscribed = 1;
    if (strchr(pszText, '@')) {
        RequestPseudoSymbol(nIndex);
        q = &QBuf[nIndex];
        q->nRequestState = 3;
        q->nRegState = REG_ACTIVE;
    } else if (q->nSymbolLen > 0 && pszText[strlen(pszText) - 1] == '^') {
        RequestOptionRoot(nIndex);
        q = &QBuf[nIndex];
        q->nRequestState = 3;
        q->nRegState = REG_ACTIVE;
        QExt[nIndex].eProductType = PRODUCTTYPE_OPTIONROOT;
    } else if (QExt[nIndex].eProductType == PRODUCTTYPE_BASKET) {
        FeedHost()->LoadBasket(nIndex);
    } else {
        // The request names the symbol by Name1, which starts out as the symbol text.
        if (!q->Name1[0]) memcpy(q->Name1, q->szSymbol, sizeof(q->Name1));
        char szName[QBUF_NAME_CHARS];
        memcpy(szName, q->Name1, sizeof(szName));
        szName[sizeof(szName) - 1] = 0;
        BuildFeedRequest(0, q->bHasDescription ? 44 : 1, szName, 0, 0);
    }
    InitSymbolSlot(nIndex, pszText);
}

// Shared by SubscribeSymbol and the feed object's own variant, which resets a symbol in any
// registration state but active and never requests a known symbol again.
static int Subscribe(char* pszText, bool bFeedVariant)
{
    if (!pszText || (uint8_t)pszText[0] >= 128 || !pszText[0] || !QBuf) return 0;
    if (strnlen(pszText, SUBSCRIBE_CHARS + 1) > SUBSCRIBE_CHARS) pszText[SUBSCRIBE_CHARS] = 0;
    int n = FindSymbol(pszText, 0);
    int nIndex;
    bool bRequest;
    if (n) {
        nIndex = n - 1;
        tdQBufRec* q = &QBuf[nIndex];
        q->nSweepMark = 0;
        bool bReset = bFeedVariant ? q->nRegState != REG_ACTIVE : q->nRegState == REG_RELEASED;
        if (bReset) {
            ClearQuoteRecord(nIndex);
            bRequest = true;
        } else {
            q->nRegState = REG_ACTIVE;
            q->nReRegWord1 = q->nReRegWord2 = 0;
            bRequest = !bFeedVariant && !q->bSubscribed;
        }
    } else {
        nIndex = AddSymbol(pszText, 0);
        if (nIndex <= 0) return 0;
        g_nSymbolsAdded++;
        bRequest = true;
    }
    if (bRequest && !(QBuf[nIndex].cSymFlags & SYMF_LOCAL) && !g_bMuteRegistration)
        RequestSymbol(nIndex, pszText);
    tdQBufRec* q = &QBuf[nIndex];
    if (q->nNextActive == 0 && q->nRegState == REG_ACTIVE) {
        q->nNextActive = g_nActiveHead;
        g_nActiveHead = nIndex;
    }
    if (!bFeedVariant && g_bPlaylistAll) q->play = 1;
    return nIndex;
}

int SubscribeSymbol(char* pszText) { return Subscribe(pszText, false); }

int SubscribeFeedSymbol(const char* pszText)
{
    if (!pszText) return 0;
    char szText[SUBSCRIBE_CHARS + 1];
    snprintf(szText, sizeof(szText), "%s", pszText);
    return Subscribe(szText, true);
}

int AddQuoteTask(int nIndex, QuoteCallback pfn, intptr_t nUser, int, int nKey3)
{
    if (IsSymbolIndex(nIndex)) SubscribeQuote(QBuf[nIndex].szSymbol, 0, pfn, nUser, 0, nIndex, nKey3);
    return 0;
}

int RemoveQuoteTask(int nIndex, QuoteCallback pfn, intptr_t nUser, int, int nKey3)
{
    if (IsSymbolIndex(nIndex)) UnsubscribeQuote(QBuf[nIndex].szSymbol, 0, pfn, nUser, 0, nIndex, nKey3);
    return 0;
}

float GetEffectiveBid(int nIndex)
{
    if (!IsSymbolIndex(nIndex)) return 0;
    const tdQBufRec& q = QBuf[nIndex];
    if (q.cRegionFlag == 1) return q.fRegionPBid;
    if (q.cRegionFlag == 17 && q.fRegionPBid > q.fBid) return q.fRegionPBid;
    return q.fBid;
}

float GetEffectiveAsk(int nIndex)
{
    if (!IsSymbolIndex(nIndex)) return 0;
    const tdQBufRec& q = QBuf[nIndex];
    if (q.cRegionFlag == 1) return q.fRegionPAsk;
    if (q.cRegionFlag == 17 && (q.fAsk == 0 || (q.fAsk > q.fRegionPAsk && q.fRegionPAsk > 0)))
        return q.fRegionPAsk;
    return q.fAsk;
}

int RequestSymbolFlags(int nIndex, int nWhich, const char* pszAccount, const char* pszDomain)
{
    if (!IsSymbolIndex(nIndex) || FeedHost()->OrderServerVersion() < 2008) return -1;
    tdQBufRec* q = &QBuf[nIndex];
    uint8_t bits = 0;
    if ((nWhich & 1) && !q->cFlagsAsked) {
        bits |= 6;
        q->cFlagsAsked = 1;
    }
    if ((nWhich & 2) && !(q->cSymState & 0x20)) {
        bits |= 8;
        q->cSymState |= 0x20;
    }
    if (!bits) return 0;
    uint8_t body[88] = {};
    body[8] = bits;
    snprintf((char*)body + 16, 16, "%s", pszDomain ? pszDomain : FeedHost()->LoginDomain());
    if ((bits & 6) && pszAccount) snprintf((char*)body + 32, 16, "%s", pszAccount);
    body[48] = (uint8_t)q->cExchange;
    body[49] = (uint8_t)q->cRegion;
    snprintf((char*)body + 50, 20, "%.19s", q->szSymbol);
    return FeedHost()->SendMsg(MONITOR_SLOT, 588, body, sizeof(body)) >= 0 ? 1 : -1;
}

int SubscribeAccountValues()
{
    static const char* const kNames[] = {
        "MMTOTALPL", "MMCLOSED", "MMOPEN", "BPDTBP", "BPBUYSTOCKS", "BPBUYOPTIONS",
        "BPSELLNAKEDOPT", "PLPREVCLOSE", "INTRACLOSE", "PLPREVOPEN", "PLINTRAOPEN", "STATCP",
        "PLTOTALCLOSE", "PLTOTALOPEN", "BPSHORTSTOCKS", "PLTODAY"};
    for (const char* pszName : kNames) {
        char szName[SUBSCRIBE_CHARS + 1];
        snprintf(szName, sizeof(szName), "%s", pszName);
        int nIndex = SubscribeSymbol(szName);
        if (nIndex > 0) QBuf[nIndex].cSymFlags |= SYMF_LOCAL;
    }
    return 0;
}

void TickFeedClock() { g_FeedClock.tm_sec++; }

// ---- text utilities ----

char* TrimLeft(char* s)
{
    size_t i = 0;
    while (s[i] && isspace((unsigned char)s[i])) i++;
    if (i) memmove(s, s + i, strlen(s + i) + 1);
    return s;
}

char* TrimRight(char* s)
{
    size_t n = strlen(s);
    while (n > 0 && isspace((unsigned char)s[n - 1])) s[--n] = 0;
    return s;
}

char* PadText(char* s, int nLen)
{
    int n = (int)strlen(s);
    while (n < nLen) s[n++] = ' ';
    s[nLen] = 0;
    return s;
}

char* InsertText(const char* pszPiece, char* s, int nPos)
{
    int n = (int)strlen(s), m = (int)strlen(pszPiece);
    if (nPos < 0) nPos = 0;
    if (nPos > n) nPos = n;
    memmove(s + nPos + m, s + nPos, n - nPos + 1);
    memcpy(s + nPos, pszPiece, m);
    return s;
}

int CheckPriceText(char* s)
{
    TrimLeft(TrimRight(s));
    char pattern[16];
    int n = 0;
    const char* p = s;
    if (*p == '-') p++;
    for (char* c = (char*)p; *c; c++) {
        char out;
        if (isdigit((unsigned char)*c)) {
            while (isdigit((unsigned char)c[1])) c++;
            out = '#';
        } else if (*c == ' ') {
            out = '_';
        } else if (*c == '.') {
            out = '.';
        } else if (*c == '/' || *c == '\\') {
            *c = '/';
            out = '/';
        } else {
            out = 'X';
        }
        // A pattern longer than the buffer is no price shape at all.
        if (n == (int)sizeof(pattern) - 1) return 1;
        pattern[n++] = out;
    }
    pattern[n] = 0;
    static const char* const kShapes[] = {"", "#", ".#", "#.", "#.#", "#/#", "#_#/#"};
    for (const char* k : kShapes)
        if (strcmp(pattern, k) == 0) return 0;
    return 1;
}

double PriceTextToNumber(char* s, int* pnError)
{
    if (pnError) *pnError = CheckPriceText(s);
    if (strchr(s, '/')) {
        int nWhole = 0, nNum = 0, nDen = 0;
        if (strchr(s, ' ')) {
            if (sscanf(s, "%d %d/%d", &nWhole, &nNum, &nDen) != 3) return 0;
        } else if (sscanf(s, "%d/%d", &nNum, &nDen) != 2) {
            return 0;
        }
        if (nDen == 0) return 0;
        return nWhole + (double)nNum / nDen;
    }
    char buf[64];
    int n = 0;
    for (const char* p = s; *p && n < (int)sizeof(buf) - 1; p++)
        if (*p != ' ') buf[n++] = *p;
    buf[n] = 0;
    double d = strtod(buf, 0);
    return isinf(d) ? 0 : d;
}

double SymbolPriceTextToNumber(char* s, int* pnError, int nIndex)
{
    double d = PriceTextToNumber(s, pnError);
    if (pnError && IsSymbolIndex(nIndex) && QBuf[nIndex].uiFormat != 0) {
        uint32_t f = QBuf[nIndex].uiFormat;
        if (strchr(s, '/') && !(f & 0xF)) *pnError = 2;
        else if (strchr(s, '.') && !(f & 0xF00)) *pnError = 3;
    }
    return d;
}
