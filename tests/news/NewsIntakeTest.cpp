// The news feed's way in: the message checks, the headline list's rules, the requests' bytes,
// the news notice seen by quote subscribers, the stored form of a story, the story files and
// the hand-off of every message to the open News windows.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "NewsMessages.h"
#include "feed/Feed.h"
#include "news/NewsHeadlines.h"
#include "news/NewsIntake.h"
#include "news/NewsStoryPane.h"
#include "support/WinTest.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"

using namespace newstest;

namespace {


// Each case copies one valid message, changes at most one group of values, and names the verdict
// for a given type. The type matters as much as the bytes: the unchanged headline is OK as
// MSG_NEWS_HEADLINE but dropped as MSG_NEWS_UPDATE, which also needs four bytes of window id. A
// headline cut to 63 bytes is dropped and one cut to 79 is invalid, while a story cut to 40 is
// invalid at once.
TEST(NewsMessages, HeadlinesAreCheckedWithinTheirBody)
{
    NewsMsg ok = Headline("K1", "IBM", "IBM beats estimates, long headline text", "IBM,EARNINGS,");
    struct Case {
        const char* what;
        NewsMsg m;
        int type;
        int expect;
    } cases[] = {
        {"a good headline", ok, MSG_NEWS_HEADLINE, NEWS_MSG_OK},
        {"a body under 64 is dropped silently", [&] { NewsMsg m = ok; m.bodyCut = 63; return m; }(), MSG_NEWS_HEADLINE, NEWS_MSG_DROP},
        {"a body under 80 is invalid", [&] { NewsMsg m = ok; m.bodyCut = 79; return m; }(), MSG_NEWS_HEADLINE, NEWS_MSG_INVALID},
        {"a negative length 1", [&] { NewsMsg m = ok; m.l1 = -5; return m; }(), MSG_NEWS_HEADLINE, NEWS_MSG_INVALID},
        {"a negative length 2", [&] { NewsMsg m = ok; m.l2 = -1000; return m; }(), MSG_NEWS_HEADLINE, NEWS_MSG_INVALID},
        {"lengths past the body", [&] { NewsMsg m = ok; m.l2 = 400; return m; }(), MSG_NEWS_HEADLINE, NEWS_MSG_INVALID},
        {"a huge length does not wrap", [&] { NewsMsg m = ok; m.l1 = 0x7FFFFFFF; m.l2 = 0x7FFFFFFF; return m; }(), MSG_NEWS_HEADLINE, NEWS_MSG_INVALID},
        {"an answer too short for its window id", ok, MSG_NEWS_UPDATE, NEWS_MSG_DROP},
        {"an answer with its window id", [&] { NewsMsg m = ok; m.tail = std::string("\x34\x12\0\0", 4); return m; }(), MSG_NEWS_UPDATE, NEWS_MSG_OK},
        {"a story under 64", [&] { NewsMsg m = ok; m.bodyCut = 40; return m; }(), MSG_NEWS_STORY, NEWS_MSG_INVALID},
        {"a story with a negative length 3", [&] { NewsMsg m = ok; m.l3 = -2; return m; }(), MSG_NEWS_STORY, NEWS_MSG_INVALID},
        {"a story whose text runs past the body", [&] { NewsMsg m = ok; m.story = "text"; m.l3 = 90; return m; }(), MSG_NEWS_STORY, NEWS_MSG_INVALID},
    };
    for (const Case& c : cases) {
        std::vector<char> f = c.m.Frame(c.type);
        NewsMessageParts parts;
        EXPECT_EQ(c.expect, ParseNewsMessage(f.data(), c.type, &parts)) << c.what;
    }
    NewsMessageParts p;
    NewsMsg answer = ok;
    // The explicit length 4 is needed because the literal holds zero bytes; without it the string
    // would end after two characters. Read as a little-endian number, the bytes 34 12 00 00 give
    // 0x1234.
    answer.tail = std::string("\x34\x12\0\0", 4);
    std::vector<char> f = answer.Frame(MSG_NEWS_UPDATE);
    // ASSERT stops the test here, because the checks below read pointers and lengths from p that
    // are meaningful after a successful parse.
    ASSERT_EQ(NEWS_MSG_OK, ParseNewsMessage(f.data(), MSG_NEWS_UPDATE, &p));
    EXPECT_EQ(0x1234u, p.nWindowId);
    EXPECT_EQ("IBM beats estimates, long headline text", NewsText(p.pHeadline, p.nHeadline));
    EXPECT_EQ("IBM,EARNINGS,", NewsText(p.pKeywords, p.nKeywords));
    // A text without its zero byte ends with its length, not with the next one.
    EXPECT_EQ("IBM", NewsText("IBMEARNINGS", 3));
}

TEST(NewsHeadlineRules, KeywordsSymbolsAndSources)
{
    // The keyword may hold several terms parted by a plus or a comma, and one matching term is
    // enough. A term has to equal a whole list item in the same case, so both "ibm" and "IB" fail
    // against "IBM,".
    struct K {
        const char* keyword;
        const char* list;
        bool match;
    } kw[] = {
        {"IBM+MSFT", "MSFT,TECH,", true},
        {"IBM+MSFT", "IBM,", true},
        {"IBM, MSFT", "MSFT,", true},   // the leading blank of a term is skipped
        {"IBM+MSFT ", "IBM,", true},
        {"IBM+MSFT ", "MSFT,", false},  // the last term keeps its trailing blank
        {"IBM ,MSFT", "IBM,", true},    // a term before a separator loses its blanks
        {"IBM", "TECH,IBM", false},     // the last item without a comma does not count
        {"ibm", "IBM,", false},
        {"IB", "IBM,", false},
    };
    for (const K& k : kw) EXPECT_EQ(k.match, NewsKeywordMatches(k.keyword, k.list)) << k.keyword << " in " << k.list;

    // Both ends of an item are delimited by commas in the filter, so neither the start of a symbol
    // (MSF) nor its end (BM) passes for the symbol itself.
    EXPECT_TRUE(NewsSymbolFilterPasses(",IBM,MSFT,", "MSFT"));
    EXPECT_FALSE(NewsSymbolFilterPasses(",IBM,MSFT,", "MSF"));
    EXPECT_FALSE(NewsSymbolFilterPasses(",IBM,", "BM"));

    // Installation type 3 filters by the mask's low byte; type 1 has no source filter.
    EXPECT_TRUE(NewsSourcePasses(3, 0x2000, 0x02));
    // 0xFD is the low byte with every bit set except 0x02, so together with the line above it
    // shows that this one bit decides for source 0x2000.
    EXPECT_FALSE(NewsSourcePasses(3, 0x2000, 0xFD));
    EXPECT_FALSE(NewsSourcePasses(3, 0x2000, 0x200)) << "only the low byte counts";
    EXPECT_FALSE(NewsSourcePasses(3, 0x1234, 0xFFFFFFFF)) << "an unknown source";
    EXPECT_TRUE(NewsSourcePasses(1, 0x1234, 0));
    for (int t : {3, 99, 120, 125, 137, 140}) EXPECT_TRUE(HasNewsSourceFilter(t)) << t;
    EXPECT_EQ(0x20u, NewsSourceBit(0x20000));

    char sz[32];
    // A blank ends the first term here just as a plus does, unlike in the matching above, where
    // the last term keeps its trailing blank.
    FirstNewsKeywordTerm("IBM+MSFT", sz);
    EXPECT_STREQ("IBM", sz);
    FirstNewsKeywordTerm("GOOG MSFT", sz);
    EXPECT_STREQ("GOOG", sz);
}

TEST(NewsHeadlineRules, TheRowPacksTheDateAndKeepsTheDayBehindTheKey)
{
    NewsMsg m = Headline("STORY123456", "IBM", std::string(150, 'H').c_str(), "IBM,");
    NewsHeadlineRow r;
    BuildHeadlineRow(m.h, std::string(150, 'H').c_str(), &r);
    // From the lowest bit up: 6 bits of seconds, 6 of minutes, 5 of hours, 5 of day, 4 of month
    // and 6 of years since 1970, 32 in all. The year 2026 is stored as 56, and six bits reach
    // 2033. With the year on top, a later time is a larger unsigned number.
    const uint32_t d = r.dtPacked;
    EXPECT_EQ(5u, d & 0x3F);
    EXPECT_EQ(31u, d >> 6 & 0x3F);
    EXPECT_EQ(9u, d >> 12 & 0x1F);
    EXPECT_EQ(28u, d >> 17 & 0x1F);
    EXPECT_EQ(12u, d >> 22 & 0x0F);
    EXPECT_EQ(static_cast<uint32_t>(2026 - 1970) & 0x3F, d >> 26);
    EXPECT_EQ(0u, PackNewsDateTime(1970, 0, 0, 0, 0, 0) >> 26) << "1970 packs as year 0";
    EXPECT_STREQ("IBM", r.szSymbol);
    // The story's key is kept in szCategory, and HeadlineRowDay gets the day back from the row
    // itself, without the message.
    EXPECT_STREQ("STORY123456", r.szCategory);
    EXPECT_EQ(Today(), HeadlineRowDay(r));
    // The 150-character headline is cut to 99 characters, which leaves room for the closing zero
    // in 100 bytes.
    EXPECT_EQ(99u, strlen(r.szHeadline));
    for (int v : r.anHidden) EXPECT_EQ(0, v);
}

TEST(NewsRequests, TheThreeRequestsAtTheirOffsets)
{
    // The handle is just a recognisable number and belongs to no window. It fits in 32 bits, so it
    // can be compared with the 4-byte fields of the request.
    HWND h = reinterpret_cast<HWND>(static_cast<intptr_t>(0x00A1B2C3));
    tdRequestRec p;
    BuildNewsRequest(&p, NEWS_REQ_LATEST, h, nullptr, nullptr);
    // The request is checked through raw offsets, not member names, so a field that moves within
    // tdRequestRec fails the test even if the code still compiles.
    const char* b = reinterpret_cast<const char*>(&p);
    EXPECT_EQ(28, p.nType);
    EXPECT_EQ(0, b[4]);
    EXPECT_EQ(80, *reinterpret_cast<const int32_t*>(b + 104));
    EXPECT_EQ(0x00A1B2C3, *reinterpret_cast<const int32_t*>(b + 124));
    EXPECT_EQ(0x00A1B2C3, *reinterpret_cast<const int32_t*>(b + 128));

    BuildNewsRequest(&p, NEWS_REQ_KEYWORD, h, std::string(40, 'K').c_str(), nullptr);
    EXPECT_EQ(12, p.nType);
    EXPECT_EQ(std::string(31, 'K'), std::string(b + 4)) << "at most 31 characters and a zero";
    // p still held 80 at this offset from the previous request, so the builder has to reset the
    // fields that a request does not use.
    EXPECT_EQ(0, *reinterpret_cast<const int32_t*>(b + 104));

    tdNewsNoticeRec n = {};
    n.nDay = Today();
    strcpy(n.szKey, "KEY77");
    strcpy(n.szSymbol, "MSFT");
    BuildNewsRequest(&p, NEWS_REQ_STORY, h, nullptr, &n);
    EXPECT_EQ(13, p.nType);
    // A story request reuses the bytes that hold the keyword in a keyword request: the day at 4,
    // the key in the 12 bytes from 8, and the symbol from 20.
    EXPECT_EQ(Today(), *reinterpret_cast<const uint32_t*>(b + 4));
    EXPECT_STREQ("KEY77", b + 8);
    EXPECT_STREQ("MSFT", b + 20);
    EXPECT_EQ(0x00A1B2C3, *reinterpret_cast<const int32_t*>(b + 128));
}

std::vector<std::string> g_Seen;
// Records the subscriber's number and what the global notice holds at the moment of the call. A
// call made after the notice's first byte was set to 0 would show up as "(cleared)", so the order
// of notifying and clearing is tested too.
int __cdecl SeeNotice(intptr_t nUser, int, int, int)
{
    g_Seen.push_back(std::to_string(nUser) + ":" + std::string(g_NewsNotice.szKey) + "/" + g_NewsNotice.szSymbol +
                     (reinterpret_cast<const uint8_t*>(&g_NewsNotice)[0] ? "" : " (cleared)"));
    return 0;
}

TEST(NewsNotice, TheHeadlinesSymbolsSeeTheNoticeWhileTheyAreNotified)
{
    // Keys and subscriptions outlive a single test, so they are emptied before and after; a
    // leftover subscriber would add entries to g_Seen or leak into later tests.
    FreeQuoteKeys();
    FreeQuoteSubscriptions();
    SubscribeQuote("IBM", 0, SeeNotice, 1, 0, 0, 0);
    SubscribeQuote("MSFT", 0, SeeNotice, 2, 0, 0, 0);
    SubscribeQuote("A/B", 0, SeeNotice, 3, 0, 0, 0);
    // Subscribers 3 and 4 are registered so that their absence from the result means something: a
    // symbol with a slash and one of 31 characters are passed over. MSFT comes after both in the
    // list and is still notified, so a skipped item does not end the walk.
    const std::string sLong(31, 'L');
    SubscribeQuote(sLong.c_str(), 0, SeeNotice, 4, 0, 0, 0);
    NewsMsg m = Headline("K9", "IBM", "x", "");
    // Stored little-endian, this day puts 4 in the notice's first byte, a known non-zero value
    // that the last check finds again when nothing has cleared it.
    m.h.nDay = 0x01020304;
    WriteNewsNotice(m.h);
    g_Seen.clear();
    NotifyNewsSymbols(("IBM,A/B," + sLong + ",MSFT,TAIL").c_str());
    // The MSFT subscriber also sees K9/IBM: the notice carries the headline's own symbol, not the
    // one being notified.
    EXPECT_EQ((std::vector<std::string>{"1:K9/IBM", "2:K9/IBM"}), g_Seen);
    EXPECT_EQ(0, reinterpret_cast<const uint8_t*>(&g_NewsNotice)[0]) << "the first byte is 0 after";
    // An empty list leaves the notice as it is.
    WriteNewsNotice(m.h);
    NotifyNewsSymbols("");
    EXPECT_EQ(4, reinterpret_cast<const uint8_t*>(&g_NewsNotice)[0]);
    FreeQuoteKeys();
    FreeQuoteSubscriptions();
}

TEST(NewsStoryText, TheStoredFormAndItsCleaning)
{
    tdNewsHeader h = {};
    h.nDay = Today();
    h.nHour = 14;
    h.nMinute = 5;
    h.nSecond = 9;
    // Tracing the first case: the headline takes length 1 + 1 = 6 characters, CR LF and HEAD,
    // starting at the second line break. The body is the rest without the text's last two bytes,
    // which is why the inputs end in two dots that are absent from the expected body.
    struct Case {
        const char* what;
        // A hex escape takes in as many hex digits as follow it, so a literal has to be split
        // where the next letter is one, as between \x94 and b.
        std::string text;
        int l1;
        std::string body; // the stored text after the date line and its blank line
    } cases[] = {
        {"two spaces join words", "\r\n\r\nHEADabc  def..", 5, "abcdef"},
        {"a single line break is one space", "\r\n\r\nHEADabc\ndef..", 5, "abc def"},
        {"a line break beside a blank goes", "\r\n\r\nHEADabc \ndef..", 5, "abc def"},
        {"CR LF between words is one space", "\r\n\r\nHEADabc\r\ndef..", 5, "abc def"},
        {"two CRs are one space", "\r\n\r\nHEADabc\r\rdef..", 5, "abc def"},
        {"a UTF-8 dash", "\r\n\r\nHEADa\xE2\x80\x94" "b..", 5, "a - b"},
        {"a UTF-8 quote", "\r\n\r\nHEADit\xE2\x80\x99s..", 5, "it ' s"},
        {"UTF-8 double quotes", "\r\n\r\nHEAD\xE2\x80\x9Cq\xE2\x80\x9D..", 5, " \" q \" "},
        {"a UTF-8 ellipsis", "\r\n\r\nHEADwait\xE2\x80\xA6..", 5, "wait..."},
        {"no blank line: from the start", "HEADbody..", 3, "body"},
        {"CR CR as the body's start", "x\r\rHEADbody..", 3, "body"},
    };
    for (const Case& c : cases) {
        int nBold = 0;
        std::string s = ComposeStoredStory(h, c.l1, c.text, &nBold);
        // The date line is compared as fixed text, so Today() has to yield 28 December 2026 here,
        // whatever the system clock says.
        const std::string date = "\n12/28/2026 14:05:09\n\n";
        size_t at = s.find(date);
        ASSERT_NE(std::string::npos, at) << c.what << ": " << s;
        EXPECT_EQ(c.body, s.substr(at + date.size())) << c.what;
        EXPECT_EQ(c.l1 + 20, nBold) << c.what << ": length 1 and the date line";
        EXPECT_EQ(std::string::npos, s.find("\r\n\r\n")) << c.what;
    }
    // The headline's (length 1 + 1) characters come first, starting two bytes into the blank line.
    int nBold = 0;
    EXPECT_EQ(std::string("\r\nHEA") + "\n12/28/2026 14:05:09\n\nbody", ComposeStoredStory(h, 4, "\r\n\r\nHEAbody..", &nBold));
    // A text shorter than its headline's length: the bold part ends with the text, so the file
    // written reads back.
    EXPECT_EQ("\n12/28/2026 14:05:09\n\n", ComposeStoredStory(h, 57, "", &nBold));
    // The bold length is the headline characters actually present plus 19. With none present it is
    // 19; length 1 + 20 would give 77, well past the 22 characters stored.
    EXPECT_EQ(19, nBold);
    // The keywords arrive as zero-terminated items, so the length is passed separately. The zeros
    // become commas between items, and the last one leaves no trailing comma.
    EXPECT_EQ("A,B", StoryKeywordList("A\0B\0", 4));
    EXPECT_EQ("", StoryKeywordList("", 0));
}

TEST(NewsStoryFiles, StoredReadBackAppendedAndPurged)
{
    kdtest::InstallDir dir;
    PurgeOldNewsStories(); // makes the folder
    int nBold = 0;
    tdNewsHeader h = {};
    h.nDay = Today();
    std::string stored = ComposeStoredStory(h, 5, "\r\n\r\nHEADLINE text of the story.\r\n", &nBold);
    ASSERT_TRUE(StoreNewsStory("S1", 9, nBold, "IBM,MSFT", stored));
    const std::string file = dir.Read("NewsStory\\S1.txt");
    // The file begins with three counts, each on its own CR LF line: length 1 as given, the bold
    // length, and the stored text's size plus one. The keyword list follows them.
    EXPECT_EQ(0u, file.find("9\r\n" + std::to_string(nBold) + "\r\n" + std::to_string(stored.size() + 1) + "\r\nIBM,MSFT"))
        << file;
    std::string kw, text;
    int nReadBold = 0;
    ASSERT_EQ(0, ReadNewsStoryFile("S1", &kw, &text, &nReadBold));
    EXPECT_EQ("IBM,MSFT", kw);
    EXPECT_EQ(nBold, nReadBold);
    EXPECT_NE(std::string::npos, text.find("text of the story")) << text;

    // Stored twice: a second copy after the first; the reader takes the first copy's counts.
    ASSERT_TRUE(StoreNewsStory("S1", 9, nBold, "IBM,MSFT", stored));
    EXPECT_EQ(2 * file.size(), dir.Read("NewsStory\\S1.txt").size());
    ASSERT_EQ(0, ReadNewsStoryFile("S1", &kw, &text, &nReadBold));
    EXPECT_EQ(nBold, nReadBold);

    // Keys that would name a file elsewhere, a device or nothing: shown, never stored.
    for (const char* k : {"..\\evil", "c:x", "CON", "a/b", "", "nul.txt"}) {
        char sz[64];
        EXPECT_FALSE(NewsStoryFileName(k, sz, sizeof sz)) << k;
        EXPECT_FALSE(StoreNewsStory(k, 1, 1, "", "x")) << k;
    }
    // Twelve characters fill the key with no closing zero; such a key is refused.
    char unterminated[12];
    memset(unterminated, 'A', sizeof unterminated);
    char sz[64];
    EXPECT_FALSE(NewsStoryFileName(unterminated, sz, sizeof sz));
    // From the NewsStory folder, the key "..\evil" would have led to evil.txt in the folder above,
    // which is where this looks.
    EXPECT_FALSE(dir.Exists("evil.txt"));

    // Damaged counts are refused.
    for (const char* bad : {"-1\n5\n5\nxx", "5\n-7\n5\nxx", "5\n5\n999999\nxx", "notanumber"}) {
        ASSERT_TRUE(dir.Write("NewsStory\\BAD.txt", bad));
        EXPECT_EQ(-1, ReadNewsStoryFile("BAD", &kw, &text, &nReadBold)) << bad;
    }
    EXPECT_EQ(-1, ReadNewsStoryFile("MISSING", &kw, &text, &nReadBold));

    // Yesterday's file (UTC) goes at the next purge; today's stays.
    HANDLE hf = CreateFileA("NewsStory\\OLD.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hf);
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    // The two halves are joined into one 64-bit number so that the subtraction can borrow from the
    // high half.
    ULARGE_INTEGER u;
    u.LowPart = ft.dwLowDateTime;
    u.HighPart = ft.dwHighDateTime;
    // File times count units of 100 nanoseconds, 10,000,000 to a second. Going back 36 hours
    // reaches an earlier UTC date at any time of day: from 18:00 it is 06:00 yesterday, from 06:00
    // it is 18:00 two days ago. The product exceeds 32 bits, hence ULL.
    u.QuadPart -= 36ULL * 3600 * 10000000;
    ft.dwLowDateTime = u.LowPart;
    ft.dwHighDateTime = u.HighPart;
    SetFileTime(hf, nullptr, nullptr, &ft);
    // The file was opened without sharing, so it could not be deleted while this handle stayed
    // open.
    CloseHandle(hf);
    PurgeOldNewsStories();
    EXPECT_FALSE(dir.Exists("NewsStory\\OLD.txt"));
    EXPECT_TRUE(dir.Exists("NewsStory\\S1.txt"));
}

// The hand-off: every News window gets the message with its type, the Alerts windows the
// headline, a story opens a News window when none is open.
std::vector<HWND> g_News, g_Alerts;
std::vector<std::string> g_Got;
int ViewsOfType(HWND* ph, int nType, int nMax)
{
    // The last choice is a temporary, so the whole expression yields a copy of the list, which the
    // reference keeps alive until the function returns. An unknown type gives an empty list and a
    // count of 0.
    const std::vector<HWND>& v = nType == VT_NEWS ? g_News : nType == VT_ALERT ? g_Alerts : std::vector<HWND>();
    int n = 0;
    for (HWND h : v)
        if (n < nMax) ph[n++] = h;
    return n;
}

LRESULT CALLBACK Receiver(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == UM_NEWS_ADDLINE) {
        char sz[64];
        GetWindowTextA(h, sz, sizeof sz);
        const char* p = reinterpret_cast<const char*>(l);
        // Notes the window's caption, the type passed in wParam, and the first 16 bits of the
        // message itself. They are copied at once, so nothing depends on the buffer after the
        // call.
        g_Got.push_back(std::string(sz) + ":" + std::to_string(w) + ":" + std::to_string(*reinterpret_cast<const uint16_t*>(p)));
        return 0;
    }
    // The default handling is also needed for creation: a procedure that answered 0 to WM_NCCREATE
    // would make CreateWindowA fail.
    return DefWindowProcA(h, m, w, l);
}

TEST(NewsHandOff, EveryNewsWindowGetsTheMessage)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = Receiver;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "NewsHandOffReceiver";
    RegisterClassA(&wc);
    auto make = [](const char* caption) { return CreateWindowA("NewsHandOffReceiver", caption, 0, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr); };
    ToolkitHost saved = g_Host;
    g_Host.pfnGetViewsOfType = ViewsOfType;
    NewsHost savedNews = g_NewsHost;
    // Static because a lambda without captures is needed to convert to a plain function pointer,
    // and it can still reach a static variable. It is reset on the next line, as its value would
    // survive a repeated run.
    static HWND s_hOpened;
    s_hOpened = nullptr;
    g_NewsHost.pfnOpenNewsFrame = [] {
        s_hOpened = CreateWindowA("NewsHandOffReceiver", "opened", 0, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        g_News.push_back(s_hOpened);
        return s_hOpened;
    };
    std::vector<char> m = Headline("K", "IBM", "headline", "IBM,").Frame(MSG_NEWS_STORY);

    g_News.clear();
    g_Alerts.clear();
    g_Got.clear();
    PostNewsStory(m.data());
    ASSERT_NE(nullptr, s_hOpened) << "a story with no News window open opens one";
    // No message loop runs between the call and this check, so the message has to reach the window
    // by a direct send; a queued one would not be recorded yet. The single entry shows that the
    // new window gets the story once.
    EXPECT_EQ((std::vector<std::string>{"opened:73:73"}), g_Got);

    // The new list leaves out the window opened above, so it receives nothing more and has to be
    // destroyed separately at the end.
    g_News = {make("n1"), make("n2")};
    g_Alerts = {make("a1")};
    g_Got.clear();
    PostNewsHeadline(m.data());
    PostNewsUpdate(m.data());
    PostNewsStatus(m.data());
    // The buffer was framed as a story, so its own type reads 73 throughout, while wParam changes
    // with the call: 74, 75 and 0. The Alerts window appears for the headline alone, after the
    // News windows.
    EXPECT_EQ((std::vector<std::string>{"n1:74:73", "n2:74:73", "a1:74:73", "n1:75:73", "n2:75:73", "n1:0:73", "n2:0:73"}), g_Got);
    for (HWND h : g_News) DestroyWindow(h);
    for (HWND h : g_Alerts) DestroyWindow(h);
    DestroyWindow(s_hOpened);
    // The host tables are global; left in place, these callbacks would serve later tests with
    // handles of destroyed windows.
    g_Host = saved;
    g_NewsHost = savedNews;
}


TEST(NewsPrint, TheStorysPageGeometryAndItsLines)
{
    // The first two rows are the same page at two resolutions: the pixel values halve, 300 to 150
    // and 100 to 50, while the counts of lines and characters stay. In all three the left margin
    // is half an inch and a line a sixth of an inch.
    struct G {
        int dpiX, dpiY, w, h, avg;
        NewsPrintGeometry want;
    } geos[] = {
        {600, 600, 5100, 6600, 50, {300, 100, 60, 3, 73}},
        {300, 300, 2550, 3300, 25, {150, 50, 60, 3, 73}},
        {96, 96, 816, 1056, 7, {48, 16, 60, 3, 83}},
    };
    for (const G& g : geos) {
        NewsPrintGeometry r = NewsPrintLayout(g.dpiX, g.dpiY, g.w, g.h, g.avg);
        EXPECT_EQ(g.want.nLeft, r.nLeft) << g.dpiX;
        EXPECT_EQ(g.want.nLineHeight, r.nLineHeight) << g.dpiX;
        EXPECT_EQ(g.want.nLinesPerPage, r.nLinesPerPage) << g.dpiX;
        EXPECT_EQ(g.want.nFirstLine, r.nFirstLine) << g.dpiX;
        EXPECT_EQ(g.want.nCharsPerLine, r.nCharsPerLine) << g.dpiX;
    }
    NewsPrintGeometry g = {300, 100, 10, 3, 21};
    std::string words;
    for (int i = 0; i < 40; ++i) words += "word" + std::to_string(i % 10) + " ";
    std::vector<NewsPrintLine> lines = PaginateNewsStory("HEADLINE\r\n12/28/2026 10:00:00\n\n" + words, g, true);
    // The checks below index up to 7, so too few pieces must end the test here. Forty words of six
    // characters at three to a line give about fourteen body lines.
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ("HEADLINE", lines[0].text);
    // The font turns normal after the first piece with a line feed: here after the headline.
    EXPECT_TRUE(lines[0].bBold);
    EXPECT_FALSE(lines[1].bBold);
    EXPECT_EQ(3, lines[0].nLine) << "a page starts at its first line";
    // Starts after the headline, the date and the blank line, and leaves out the last piece, which
    // is not cut at a blank and may keep the one that ends the text.
    for (size_t i = 3; i + 1 < lines.size(); ++i) {
        EXPECT_FALSE(lines[i].bBold) << "the body is in normal weight";
        EXPECT_LE(lines[i].text.size(), 20u) << "at most characters-per-line - 1";
        EXPECT_NE(' ', lines[i].text.empty() ? 'x' : lines[i].text.back()) << "cut back to the last blank";
    }
    // Line numbers run to one short of a multiple of the lines per page, then a new page.
    for (const NewsPrintLine& l : lines) EXPECT_TRUE(l.nLine >= 3 && l.nLine < 10) << l.nLine;
    EXPECT_EQ(1, lines[7].nPage);
    EXPECT_EQ(3, lines[7].nLine);
    // A selection prints in normal weight only.
    for (const NewsPrintLine& l : PaginateNewsStory("A\nB\nC", g, false)) EXPECT_FALSE(l.bBold);
}

} // namespace
