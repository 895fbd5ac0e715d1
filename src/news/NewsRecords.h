// The news messages' header, the program's news notice, the headline and keyword rows of the
// News window and its story history node.
// Dependency rule: <windows.h> and the C runtime only.
#ifndef KD_NEWS_NEWSRECORDS_H
#define KD_NEWS_NEWSRECORDS_H

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

// Server message types of the news feed.
enum {
    MSG_NEWS_STORY = 73,    // a story (the answer to request 13)
    MSG_NEWS_HEADLINE = 74, // a headline as it comes
    MSG_NEWS_UPDATE = 75,   // a headline answering a window's request 12 or 28
    MSG_NEWS_STATUS1 = 19,
    MSG_NEWS_STATUS2 = 37,
};

// Feed requests of the News window.
enum { NEWS_REQ_KEYWORD = 12, NEWS_REQ_STORY = 13, NEWS_REQ_LATEST = 28, NEWS_LATEST_COUNT = 80 };

// The first 64 bytes of the body of messages 73, 74 and 75.
struct tdNewsHeader {
    uint32_t nDay;        // 0: calendar day number
    uint8_t bUnused4;     // 4
    uint8_t nSecond;      // 5
    uint8_t nMinute;      // 6
    uint8_t nHour;        // 7
    char szKey[12];       // 8: story key (names the story's file and its request)
    char szSymbol[16];    // 20
    uint32_t nSource;     // 36: source code (0x100, 0x2000 ... 0x20000)
    uint8_t abUnused[12]; // 40
    int32_t nLength1;     // 52: headline text bytes
    int32_t nLength2;     // 56: keyword list bytes
    int32_t nLength3;     // 60: story text bytes (message 73 only)
};
static_assert(sizeof(tdNewsHeader) == 64, "tdNewsHeader");
static_assert(offsetof(tdNewsHeader, nSecond) == 5, "tdNewsHeader.5");
static_assert(offsetof(tdNewsHeader, nMinute) == 6, "tdNewsHeader.6");
static_assert(offsetof(tdNewsHeader, nHour) == 7, "tdNewsHeader.7");
static_assert(offsetof(tdNewsHeader, szKey) == 8, "tdNewsHeader.8");
static_assert(offsetof(tdNewsHeader, szSymbol) == 20, "tdNewsHeader.20");
static_assert(offsetof(tdNewsHeader, nSource) == 36, "tdNewsHeader.36");
static_assert(offsetof(tdNewsHeader, nLength1) == 52, "tdNewsHeader.52");
static_assert(offsetof(tdNewsHeader, nLength2) == 56, "tdNewsHeader.56");
static_assert(offsetof(tdNewsHeader, nLength3) == 60, "tdNewsHeader.60");

// The program's one news notice; it has the layout of a story request's body, so a window that
// keeps a copy sends it as its request. Its first byte is non-zero only while a headline's
// symbols are being passed to their quote subscribers.
struct tdNewsNoticeRec {
    uint32_t nDay;        // 0
    char szKey[12];       // 4
    char szSymbol[16];    // 16
    uint8_t abZero[32];   // 32
};
static_assert(sizeof(tdNewsNoticeRec) == 64, "tdNewsNoticeRec");
static_assert(offsetof(tdNewsNoticeRec, szKey) == 4, "tdNewsNoticeRec.4");
static_assert(offsetof(tdNewsNoticeRec, szSymbol) == 16, "tdNewsNoticeRec.16");

extern tdNewsNoticeRec g_NewsNotice;
// The quote pages' pending story request: the notice a page kept when it asked for a story
// (zero when none); the News window that receives the story compares its key and zeroes it.
extern tdNewsNoticeRec g_QuotePageStoryRequest;

// A row of the headline table ("HEADLINETBL"), 172 bytes.
struct NewsHeadlineRow {
    uint32_t dtPacked;     // 0: "Date", packed date-time
    char szSymbol[32];     // 4: "Symbol"
    char szCategory[20];   // 36: "Category": the story key; the day number at 16
    char szHeadline[100];  // 56: "Headline"
    int32_t anHidden[4];   // 156: "!!storynr", "!!catnr", "!!slevel", "!!plevel" (0)
};
static_assert(sizeof(NewsHeadlineRow) == 172, "NewsHeadlineRow");
static_assert(offsetof(NewsHeadlineRow, szSymbol) == 4, "NewsHeadlineRow.4");
static_assert(offsetof(NewsHeadlineRow, szCategory) == 36, "NewsHeadlineRow.36");
static_assert(offsetof(NewsHeadlineRow, szHeadline) == 56, "NewsHeadlineRow.56");
static_assert(offsetof(NewsHeadlineRow, anHidden) == 156, "NewsHeadlineRow.156");
// The day number kept behind the key inside "Category" (the shown text ends at the key's zero).
enum { NEWS_CATEGORY_DAY_AT = 16 };

// A row of the keyword table ("KEYWORDTBL").
struct NewsKeywordRow {
    char szKeyword[48];
};
static_assert(sizeof(NewsKeywordRow) == 48, "NewsKeywordRow");

// One story of a News window's history (36 bytes).
struct tdStoryHistNode {
    char szKey[20];
    HWND hStoryWnd;          // the story's own window while detached, or null
    int32_t nBoldLength;
    tdStoryHistNode* pNext;
    tdStoryHistNode* pPrev;
};
static_assert(sizeof(tdStoryHistNode) == 36, "tdStoryHistNode");
static_assert(offsetof(tdStoryHistNode, hStoryWnd) == 20, "tdStoryHistNode.20");
static_assert(offsetof(tdStoryHistNode, nBoldLength) == 24, "tdStoryHistNode.24");
static_assert(offsetof(tdStoryHistNode, pNext) == 28, "tdStoryHistNode.28");
static_assert(offsetof(tdStoryHistNode, pPrev) == 32, "tdStoryHistNode.32");

#endif
