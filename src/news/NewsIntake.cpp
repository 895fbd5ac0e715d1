// The news feed's way in: the pump's handlers, the message checks, the requests, the news
// notice and the story store.
#include "news/NewsIntake.h"

#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>

#include <vector>

#include "links/LinkDispatch.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"

// Moves news between the feed, the open windows and the story files. The pump calls the handler
// installed for a message type, and the handler sends the raw message on to the windows
// synchronously, so nothing here keeps it. ParseNewsMessage cuts such a message into bounded
// pointers, and BuildNewsRequest fills the packets that go the other way. StoreNewsStory writes
// counts that ReadNewsStoryFile uses to find the keyword list and the text again, so the two must
// change together. The shared g_NewsNotice has to be filled by WriteNewsNotice before
// NotifyNewsSymbols runs the subscribers.
NewsHost g_NewsHost;
tdNewsNoticeRec g_NewsNotice;
tdNewsNoticeRec g_QuotePageStoryRequest;

namespace {

// The windows of the open views of a type.
std::vector<HWND> OpenViews(int nType)
{
    std::vector<HWND> v;
    if (!g_Host.pfnGetViewsOfType) return v;
    HWND ah[64];
    // The host is given room for 64 handles. The result is a snapshot, so a window opened
    // afterwards is seen only by a new call.
    int n = g_Host.pfnGetViewsOfType(ah, nType, 64);
    for (int i = 0; i < n; ++i)
        if (ah[i]) v.push_back(ah[i]);
    return v;
}

void SendToViews(int nType, int nCode, const char* pMsg)
{
    // A window can be destroyed while an earlier one in the snapshot handles the message, so each
    // handle is tested again just before its send.
    for (HWND h : OpenViews(nType))
        if (IsWindow(h)) SendMessageA(h, UM_NEWS_ADDLINE, nCode, reinterpret_cast<LPARAM>(pMsg));
}

// Reads the length that stands behind the 16-bit type. The value is unsigned 16-bit, so it lies
// between 0 and 65535 and is never negative; memcpy avoids an aligned read from the buffer.
int BodyLength(const char* pMsg)
{
    uint16_t n;
    memcpy(&n, pMsg + 2, 2);
    return n;
}

const char kStoryFolder[] = "NewsStory";

} // namespace

// ---- the pump's handlers ----

void PostNewsStory(const char* pMsg)
{
    // SendToViews asks for the open windows again, so a News window opened here receives this
    // story too. Without the host's service and with no window open, the story reaches nobody.
    if (OpenViews(VT_NEWS).empty() && g_NewsHost.pfnOpenNewsFrame) g_NewsHost.pfnOpenNewsFrame();
    SendToViews(VT_NEWS, MSG_NEWS_STORY, pMsg);
}

void PostNewsHeadline(const char* pMsg)
{
    SendToViews(VT_NEWS, MSG_NEWS_HEADLINE, pMsg);
    SendToViews(VT_ALERT, MSG_NEWS_HEADLINE, pMsg);
}

void PostNewsUpdate(const char* pMsg) { SendToViews(VT_NEWS, MSG_NEWS_UPDATE, pMsg); }

// Both status types share this handler and arrive with code 0, so a window that must tell 19 from
// 37 has to read the type in the message itself.
void PostNewsStatus(const char* pMsg) { SendToViews(VT_NEWS, 0, pMsg); }

void InstallNewsPumpHandlers()
{
    SetPumpHandler(MSG_NEWS_STORY, PostNewsStory);
    SetPumpHandler(MSG_NEWS_HEADLINE, PostNewsHeadline);
    SetPumpHandler(MSG_NEWS_UPDATE, PostNewsUpdate);
    SetPumpHandler(MSG_NEWS_STATUS1, PostNewsStatus);
    SetPumpHandler(MSG_NEWS_STATUS2, PostNewsStatus);
}

// ---- message checks ----

int ParseNewsMessage(const char* pMsg, int nType, NewsMessageParts* pOut)
{
    *pOut = NewsMessageParts();
    if (!pMsg) return NEWS_MSG_DROP;
    const int nBody = BodyLength(pMsg);
    const char* pBody = pMsg + 4;
    const bool bStory = nType == MSG_NEWS_STORY;
    // Nothing of the header may be read before the body is known to hold its 64 bytes. A story may
    // consist of little more than that, while the other types need 80.
    if (nBody < 64) return bStory ? NEWS_MSG_INVALID : NEWS_MSG_DROP;
    if (!bStory && nBody < 80) return NEWS_MSG_INVALID;
    memcpy(&pOut->hdr, pBody, 64);
    const tdNewsHeader& h = pOut->hdr;
    // Summed in 64 bits because two large 32-bit lengths would overflow an int and could pass the
    // end check below.
    long long nEnd = 64LL + h.nLength1 + h.nLength2;
    if (h.nLength1 < 0 || h.nLength2 < 0) return NEWS_MSG_INVALID;
    if (bStory) {
        if (h.nLength3 < 0) return NEWS_MSG_INVALID;
        nEnd += h.nLength3;
    }
    if (nEnd > nBody) return NEWS_MSG_INVALID;
    // The texts lie back to back behind the header: with lengths 10 and 6 the headline is at body
    // offset 64, the keywords at 74 and whatever follows at 80. None of them is sure to end in a
    // zero, so each needs its length.
    pOut->pHeadline = pBody + 64;
    pOut->nHeadline = h.nLength1;
    pOut->pKeywords = pOut->pHeadline + h.nLength1;
    pOut->nKeywords = h.nLength2;
    if (bStory) {
        pOut->pStory = pOut->pKeywords + h.nLength2;
        pOut->nStory = h.nLength3;
    } else if (nType == MSG_NEWS_UPDATE) {
        // The window id takes four more bytes after the keywords. With lengths 10 and 6 the texts
        // end at 80, so a body of 83 bytes is dropped and one of 84 is accepted.
        if (nEnd + 4 > nBody) return NEWS_MSG_DROP;
        memcpy(&pOut->nWindowId, pOut->pKeywords + h.nLength2, 4);
    }
    return NEWS_MSG_OK;
}

std::string NewsText(const char* p, int n)
{
    if (!p || n <= 0) return std::string();
    const void* z = memchr(p, 0, n);
    return std::string(p, z ? static_cast<const char*>(z) - p : n);
}

// ---- requests ----

void BuildNewsRequest(tdRequestRec* p, int nCode, HWND hWnd, const char* pszKeyword,
                      const tdNewsNoticeRec* pStory)
{
    memset(p, 0, sizeof *p);
    p->nType = static_cast<uint16_t>(nCode);
    // The length counts the bytes behind the 4-byte type and length fields, which makes the whole
    // packet 132 bytes.
    p->nLength = 128;
    if (nCode == NEWS_REQ_LATEST) {
        p->nValueA = NEWS_LATEST_COUNT;
    } else if (nCode == NEWS_REQ_KEYWORD) {
        if (pszKeyword) lstrcpynA(p->szSymbol, pszKeyword, 32);
        p->nValueA = 0;
    } else if (nCode == NEWS_REQ_STORY && pStory) {
        static_assert(sizeof *pStory <= sizeof p->szSymbol, "the story's record fits the text field");
        memcpy(p->szSymbol, pStory, sizeof *pStory);
    }
    // Window handles carry 32 significant bits even in a 64-bit process, so the narrowing loses
    // nothing.
    const int32_t nId = static_cast<int32_t>(reinterpret_cast<intptr_t>(hWnd));
    p->nIndex = nId;
    p->nIndex2 = nId;
}

// ---- the news notice ----

void WriteNewsNotice(const tdNewsHeader& hdr)
{
    // The whole record is cleared first because it doubles as a request body, and its unused tail
    // must go out as zeros. Key and symbol are copied at full field width, so they end in a zero
    // only if the header's fields do.
    memset(&g_NewsNotice, 0, sizeof g_NewsNotice);
    g_NewsNotice.nDay = hdr.nDay;
    memcpy(g_NewsNotice.szKey, hdr.szKey, sizeof g_NewsNotice.szKey);
    memcpy(g_NewsNotice.szSymbol, hdr.szSymbol, sizeof g_NewsNotice.szSymbol);
}

void NotifyNewsSymbols(const char* pszList)
{
    if (!pszList || !pszList[0]) return;
    const char* p = pszList;
    for (const char* pComma; (pComma = strchr(p, ',')) != nullptr; p = pComma + 1) {
        size_t n = static_cast<size_t>(pComma - p);
        // A 30-character item is the longest that passes. An item is skipped, not cut, since a
        // shortened symbol could name a different one.
        if (n >= 31 || memchr(p, '/', n)) continue;
        char szItem[32];
        memcpy(szItem, p, n);
        szItem[n] = 0;
        if (GetQuoteChainHead(szItem, 0)) NotifyQuoteSubscribers(szItem, 0);
    }
    // This clears the low byte of nDay and leaves key and symbol in place: day 20000 (0x4E20)
    // would read 19968 (0x4E00) afterwards. A subscriber that wants the notice must therefore copy
    // it during its call.
    reinterpret_cast<uint8_t*>(&g_NewsNotice)[0] = 0;
}

// ---- the story store ----

std::string StoryKeywordList(const char* p, int n)
{
    if (!p || n <= 0) return std::string();
    // The last byte is the list's end and is left out: the six bytes of AB, zero, CD, zero become
    // "AB,CD". A length of 1 gives an empty list.
    std::string s(p, n - 1);
    for (char& c : s)
        if (c == 0) c = ',';
    return s;
}

std::string ComposeStoredStory(const tdNewsHeader& hdr, int nLength1, const std::string& text,
                               int* pnBoldLength)
{
    // The body starts two bytes into the first blank line.
    size_t nStart = text.find("\r\n\r\n");
    if (nStart == std::string::npos) nStart = text.find("\r\r");
    // After "\r\n\r\n" the kept text begins with the second "\r\n". That becomes the first stored
    // line, which ReadNewsStoryFile reads and replaces by its own "\n". Without a blank line the
    // whole text is kept.
    nStart = nStart == std::string::npos ? 0 : nStart + 2;
    std::string b = text.substr(nStart);
    const long long n = static_cast<long long>(b.size());

    tdDayDate d = {};
    d.nDayNumber = static_cast<int32_t>(hdr.nDay);
    DayNumberToDate(&d);
    char szDate[64];
    snprintf(szDate, sizeof szDate, "\n%0d/%0d/%0d %02d:%02d:%02d", d.nMonth, d.nDay, d.nYear,
             hdr.nHour, hdr.nMinute, hdr.nSecond);

    const long long nHead = static_cast<long long>(nLength1) + 1;
    std::string out = b.substr(0, static_cast<size_t>(nHead < n ? nHead : n));
    out += szDate;
    out += "\n\n";

    // Neighbours are looked up through this helper, which gives 0 outside the text, so the tests
    // below need no bounds checks of their own.
    auto at = [&](long long i) -> char { return i >= 0 && i < n ? b[static_cast<size_t>(i)] : 0; };
    for (long long i = nHead; i <= n - 3; ++i) {
        if (static_cast<unsigned char>(at(i)) == 0xE2 && static_cast<unsigned char>(at(i + 1)) == 0x80) {
            const char* pRepl = nullptr;
            switch (static_cast<unsigned char>(at(i + 2))) {
            case 0x93: case 0x94: pRepl = " - "; break;
            case 0x98: case 0x99: pRepl = " ' "; break;
            case 0x9A: case 0x9C: case 0x9D: case 0x9E: pRepl = " \" "; break;
            case 0xA6: pRepl = "..."; break;
            default: break;
            }
            // The three UTF-8 bytes are replaced by three ASCII characters in the working copy, so
            // positions stay put and the blank rules below also see the replacement.
            if (pRepl && i + 2 < n) memcpy(&b[static_cast<size_t>(i)], pRepl, 3);
        }
        const char c = at(i);
        // A single line break is a wrap and becomes one blank: for "one\r\ntwo" the "\r" turns
        // into a blank, the "\n" then finds that blank before it and is skipped. Writing the blank
        // back into b is what makes this work. Mid-text, "one\r\n\r\ntwo" comes out as "one\r\n
        // two".
        if ((c == '\n' && at(i + 2) != '\n') || (c == '\r' && at(i + 2) != '\r')) {
            if (at(i - 1) == ' ' || at(i + 1) == ' ') continue;
            b[static_cast<size_t>(i)] = ' ';
            out += ' ';
        } else if (c == '\r' && at(i + 1) == '\r') {
            b[static_cast<size_t>(i + 1)] = ' ';
        } else if (c == ' ') {
            if (at(i - 1) != ' ' && at(i + 1) != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    // The headline and the date line are bold: length 1 plus the date line, unless the text is
    // shorter than the headline it announces (then the bold part ends with the text's own).
    const size_t nHeadKept = static_cast<size_t>(nHead < n ? nHead : n);
    // With length 1 at 40 and an 18-character date line this gives 41 + 18 - 1 = 58. A text of
    // only 10 characters gives 10 + 18 - 1 = 27.
    if (pnBoldLength) *pnBoldLength = static_cast<int>(nHeadKept + strlen(szDate)) - 1;
    return out;
}

bool NewsStoryFileName(const char* pszKey12, char* pszOut, int cchOut)
{
    // The terminator is looked for before the key is used as a string. A key then has at most 11
    // characters, so with ".txt" and its zero it needs 16 of the 20 bytes.
    if (!pszKey12 || !memchr(pszKey12, 0, 12)) return false;
    char szName[20];
    snprintf(szName, sizeof szName, "%s.txt", pszKey12);
    if (!pszKey12[0] || !IsBareFileName(szName)) return false;
    return snprintf(pszOut, cchOut, "newsstory\\%s", szName) < cchOut;
}

bool StoreNewsStory(const char* pszKey12, int nKeywordBytes, int nBoldLength,
                    const std::string& keywords, const std::string& stored)
{
    char szPath[64];
    if (!NewsStoryFileName(pszKey12, szPath, sizeof szPath)) {
        LogEvent("News story not stored: its key does not name a file");
        return false;
    }
    CreateDirectoryA(kStoryFolder, nullptr);
    FILE* f = fopen(szPath, "a");
    if (!f) {
        LogEvent("News story not stored: %s cannot be opened", szPath);
        return false;
    }
    // The third count is one more than the text, because fgets reads one character less than the
    // size it is given. The keyword count has the same spare byte from the message.
    fprintf(f, "%d\n%d\n%d\n", nKeywordBytes, nBoldLength, static_cast<int>(stored.size()) + 1);
    fputs(keywords.c_str(), f);
    fputs(stored.c_str(), f);
    bool bOk = !ferror(f);
    // fclose comes first in the expression so that the file is closed even after a write error. It
    // also flushes, so its own failure counts as not stored.
    bOk = fclose(f) == 0 && bOk;
    return bOk;
}

int ReadNewsStoryFile(const char* pszKey12, std::string* pKeywords, std::string* pText,
                      int* pnBoldLength)
{
    pKeywords->clear();
    pText->clear();
    *pnBoldLength = 0;
    char szPath[64];
    if (!NewsStoryFileName(pszKey12, szPath, sizeof szPath)) return -1;
    FILE* f = fopen(szPath, "r");
    if (!f) return -1;
    struct stat st;
    const long long nSize = fstat(fileno(f), &st) == 0 ? st.st_size : 0;
    char szLine[1024];
    long long an[3];
    for (long long& v : an) {
        if (!fgets(szLine, sizeof szLine, f)) { fclose(f); return -1; }
        v = strtoll(szLine, nullptr, 10);
    }
    const long long l1 = an[0], l2 = an[1], l3 = an[2];
    // The counts size the buffers below, so they are held against the file size first. If fstat
    // fails the size is 0 and any positive count is refused.
    if (l1 < 0 || l2 < 0 || l3 < 0 || l1 > nSize || l2 > nSize || l3 > nSize) {
        fclose(f);
        return -1;
    }
    std::vector<char> list(static_cast<size_t>(l1) + 1, 0), piece(static_cast<size_t>(l2 + l3) + 2, 0);
    // No line end separates the list from the text, so the count alone finds the border: for
    // "AB,CD" it is 6, fgets takes 5 characters and the next read starts at the stored text.
    if (l1 > 1 && fgets(list.data(), static_cast<int>(l1), f)) *pKeywords = list.data();
    pText->assign("\n");
    // The first piece (up to its line end) is the stored text's first line; the next one goes on.
    if (fgets(piece.data(), static_cast<int>(l2) + 1, f) && fgets(piece.data(), static_cast<int>(l2) + 1, f))
        *pText += piece.data();
    // A size of 1 leaves fgets room for the terminator only, so the loop would make no progress;
    // hence the test.
    if (l3 > 1)
        while (fgets(piece.data(), static_cast<int>(l3), f)) *pText += piece.data();
    fclose(f);
    *pnBoldLength = static_cast<int>(l2);
    return 0;
}

void PurgeOldNewsStories()
{
    CreateDirectoryA(kStoryFolder, nullptr);
    SYSTEMTIME now;
    GetSystemTime(&now);
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA("newsstory\\*.txt", &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        SYSTEMTIME st;
        if (!FileTimeToSystemTime(&fd.ftLastWriteTime, &st)) continue;
        // Calendar days are compared, not ages: a file written at 23:59 UTC is already deleted by
        // a run at 00:01. The continue statements still reach FindNextFileA in the loop's
        // condition.
        if (st.wDay == now.wDay && st.wMonth == now.wMonth && st.wYear == now.wYear) continue;
        char szPath[MAX_PATH + 16];
        snprintf(szPath, sizeof szPath, "newsstory\\%s", fd.cFileName);
        DeleteFileA(szPath);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

void SplitNewsKeywords(const std::string& list, void (*pfnItem)(const char*, void*), void* pUser)
{
    size_t i = 0;
    // The "<=" lets an empty tail be looked at once; after the last item i becomes size + 1 and
    // the loop ends. Empty items are not passed on, so "A,,B" gives A and B. The callback's
    // pointer is valid only during its call.
    while (i <= list.size()) {
        size_t j = list.find(',', i);
        if (j == std::string::npos) j = list.size();
        std::string item = list.substr(i, j - i);
        if (item.size() > 47) item.resize(47);
        if (!item.empty()) pfnItem(item.c_str(), pUser);
        i = j + 1;
    }
}
