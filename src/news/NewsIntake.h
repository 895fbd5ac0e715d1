// The news feed's way in: messages 73, 74, 75, 19 and 37 handed to the open News windows, their
// checks, the requests a News window sends, the news notice and the story store (the folder
// "NewsStory" of the day's stories).
// Dependency rule: <windows.h>, the C runtime, feed/ and toolkit/ headers; no frame header (the
// frame's services arrive through g_Host and NewsHost).
#ifndef KD_NEWS_NEWSINTAKE_H
#define KD_NEWS_NEWSINTAKE_H

#include <windows.h>

#include <string>

#include "feed/Feed.h"
#include "news/NewsRecords.h"

// The message a News window receives for every news message (wParam the message type, 0 for the
// status messages; lParam the whole message, valid only during the call).
enum { UM_NEWS_ADDLINE = 5006 };

// What the frame gives the news layer (null entries: the service is not there).
struct NewsHost {
    // Opens a News window in the frame's client (the story path opens one when none is open).
    HWND (*pfnOpenNewsFrame)() = nullptr;
    // Sends a 132-byte request on the feed connection; 1 when queued.
    int (*pfnSendRequest)(const tdRequestRec* pPacket) = nullptr;
    // Whether a story's link text is a web address, the only kind a click opens.
    bool (*pfnIsWebAddress)(const char* pszText) = nullptr;
    // "Filter News Setup" over a News window for its filter record (the window's command 5333
    // follows a change); its end code.
    int (*pfnFilterNewsSetup)(HWND hNewsWindow, struct tdNewsFilterRec* pFilter) = nullptr;
};
extern NewsHost g_NewsHost;

// The pump's handlers: each sends UM_NEWS_ADDLINE to every open News window (view type 120);
// the headline also to every open Alerts window (view type 130); the story opens a News window
// first when none is open.
void PostNewsStory(const char* pMsg);
void PostNewsHeadline(const char* pMsg);
void PostNewsUpdate(const char* pMsg);
void PostNewsStatus(const char* pMsg);
// Installs the five handlers on the pump (73, 74, 75, 19, 37).
void InstallNewsPumpHandlers();

// A news message taken apart. Every text pointer points into the message and holds its own
// length; nothing is read past the body.
struct NewsMessageParts {
    tdNewsHeader hdr;
    const char* pHeadline = nullptr;
    int nHeadline = 0;
    const char* pKeywords = nullptr;
    int nKeywords = 0;
    const char* pStory = nullptr; // message 73
    int nStory = 0;
    uint32_t nWindowId = 0;       // message 75
};
enum { NEWS_MSG_OK = 0, NEWS_MSG_DROP = 1, NEWS_MSG_INVALID = 2 };
// Checks a message of type 73, 74 or 75 ({16-bit type, 16-bit body length, body}). DROP: a
// headline body under 64 bytes, or a message 75 too short to hold its window id (dropped
// silently); INVALID: a headline body under 80 bytes, a negative length or lengths that run past
// the body ("Invalid News Headline", or "Invalid News Story" for 73, is the caller's log line).
int ParseNewsMessage(const char* pMsg, int nType, NewsMessageParts* pOut);
// A text of the message read up to its first zero byte, within its length.
std::string NewsText(const char* p, int n);

// ---- requests ----
// Fills the packet for request 28 (the latest 80 headlines), 12 (the headlines of a keyword, at
// most 31 characters of it) or 13 (the story of a notice-shaped record), the window's handle at
// 124 and 128; the packet's other bytes are zero.
void BuildNewsRequest(tdRequestRec* pPacket, int nCode, HWND hWnd, const char* pszKeyword,
                      const tdNewsNoticeRec* pStory);

// ---- the news notice ----
// Copies the header's day, key and symbol into the notice.
void WriteNewsNotice(const tdNewsHeader& hdr);
// Passes each item of the list that a comma follows to its quote subscribers (items of 31
// characters or more, or holding "/", are skipped), then clears the notice's first byte. An
// empty list does nothing.
void NotifyNewsSymbols(const char* pszList);

// ---- the story store ----
// A story's keyword list as message 73 carries it (items between zero bytes or commas, the last
// byte the end): every zero byte but the last read as a comma.
std::string StoryKeywordList(const char* p, int n);
// The stored form of a story: the headline, the date line in bold, then the cleaned body. The
// bold length is length 1 plus the date line's length (less when the text is shorter than its
// headline: the bold part never runs past the text).
std::string ComposeStoredStory(const tdNewsHeader& hdr, int nLength1, const std::string& text,
                               int* pnBoldLength);
// "newsstory\<key>.txt", or false when the key cannot name a file of that folder (a path, a
// device, a key without its end within its 12 bytes): such a story is shown, not stored.
bool NewsStoryFileName(const char* pszKey12, char* pszOut, int cchOut);
// Appends the story to its file ("%d\n%d\n%d\n%s%s": keyword bytes, bold length, stored
// length + 1, the list, the stored text). False (and a log line) when it was not stored.
bool StoreNewsStory(const char* pszKey12, int nKeywordBytes, int nBoldLength,
                    const std::string& keywords, const std::string& stored);
// Reads a story file: its keyword list, the text the story pane shows and the bold length. 0,
// or -1 when the file is missing or its counts are negative or larger than the file.
int ReadNewsStoryFile(const char* pszKey12, std::string* pKeywords, std::string* pText,
                      int* pnBoldLength);
// Deletes every "newsstory\*.txt" last written on another UTC day than today; creates the
// folder "NewsStory" first.
void PurgeOldNewsStories();

// Splits a comma-separated list into items of at most 47 characters (the keyword table's rows);
// the text after the last comma is an item too.
void SplitNewsKeywords(const std::string& list, void (*pfnItem)(const char* pszItem, void* pUser),
                       void* pUser);

#endif
