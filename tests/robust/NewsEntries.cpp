// The news feed's messages (73, 74, 75) through the checks the News window runs, a story into
// the story store and back; and a story file as the News window reads it. Whatever arrives, no
// text is read past its message, a story is stored only under the story folder, and what was
// stored reads back with its own bold length.
#include <windows.h>

#include <string.h>

#include <stdexcept>
#include <string>

#include "news/NewsHeadlines.h"
#include "news/NewsIntake.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

// Lays out a message as a 4-byte prefix (type, body length), 64 header bytes, then the headline,
// keywords, story and tail. The header's three lengths come from the strings' sizes, so zero bytes
// inside them count; the tail is counted only in the body length. The type 74 seed has 10 headline
// and 10 keyword bytes: a body of 84 and a message of 88.
std::string Message(int nType, const char* pszKey, const std::string& headline, const std::string& keywords,
                    const std::string& story, const std::string& tail)
{
    tdNewsHeader h = {};
    h.nDay = 20000;
    h.nHour = 10;
    strncpy(h.szKey, pszKey, sizeof h.szKey - 1);
    strcpy(h.szSymbol, "IBM");
    h.nSource = 0x100;
    h.nLength1 = static_cast<int>(headline.size());
    h.nLength2 = static_cast<int>(keywords.size());
    h.nLength3 = static_cast<int>(story.size());
    std::string body(reinterpret_cast<const char*>(&h), 64);
    body += headline + keywords + story + tail;
    std::string m(4, '\0');
    uint16_t w[2] = {static_cast<uint16_t>(nType), static_cast<uint16_t>(body.size())};
    memcpy(&m[0], w, 4);
    return m + body;
}

// An empty part passes whatever its pointer is, so a part the message lacks needs no valid
// address. Any other part must begin after the 4-byte prefix.
void Within(const char* p, int n, const std::string& in, const char* pszWhat)
{
    if (n < 0 || (n && (p < in.data() + 4 || p + n > in.data() + in.size())))
        throw std::runtime_error(std::string(pszWhat) + " read outside the message");
}

}  // namespace

void AddNewsEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_BINARY;
    e.name = "wire.news";
    // The explicit lengths take in each literal's closing zero and the zeros between keywords,
    // which a plain C string conversion would drop: "IBM up 5%" is 9 characters but is passed as
    // 10.
    e.seeds = {
        Message(74, "K1", std::string("IBM up 5%", 10), std::string("IBM,TECH,", 10), "", ""),
        Message(75, "K2", std::string("MSFT news", 10), std::string("MSFT,", 6), "", std::string("\x10\0\0\0", 4)),
        Message(73, "S1", std::string("HEADLINE", 9), std::string("IBM\0TECH\0", 9),
                std::string("hdr\r\n\r\nHEADLINE body \xE2\x80\x94 text\r\nmore  words\r\n", 45), ""),
    };
    // Returns false for input that is too short, cut off, refused by the parser or not stored, and
    // throws when a rule is broken, so the two outcomes must be kept apart.
    e.run = [](const std::string& in) {
        if (in.size() < 4) return false;
        std::string msg = in + '\0';  // the queue keeps a spare byte after every message
        uint16_t nType;
        memcpy(&nType, msg.data(), 2);
        const int nBody = *reinterpret_cast<const uint16_t*>(msg.data() + 2);
        if (4 + nBody > static_cast<int>(in.size())) return false;  // the link frames whole messages
        NewsMessageParts p;
        if (ParseNewsMessage(msg.data(), nType, &p) != NEWS_MSG_OK) return false;
        Within(p.pHeadline, p.nHeadline, msg, "the headline");
        Within(p.pKeywords, p.nKeywords, msg, "the keyword list");
        Within(p.pStory, p.nStory, msg, "the story");
        NewsHeadlineRow row;
        BuildHeadlineRow(p.hdr, NewsText(p.pHeadline, p.nHeadline).c_str(), &row);
        // The last byte of each array must itself be zero; an earlier terminator followed by other
        // bytes up to the end would not pass.
        if (row.szHeadline[sizeof row.szHeadline - 1] || row.szSymbol[sizeof row.szSymbol - 1])
            throw std::runtime_error("a row text without its end");
        // The result is dropped: the call is here to run the matcher over whatever keywords the
        // input brought.
        NewsKeywordMatches("IBM+MSFT", NewsText(p.pKeywords, p.nKeywords).c_str());
        if (nType != 73) return true;
        std::string keywords = StoryKeywordList(p.pKeywords, p.nKeywords);
        std::string text = NewsText(p.pStory, p.nStory);
        int nBold = 0;
        std::string stored = ComposeStoredStory(p.hdr, p.hdr.nLength1, text, &nBold);
        char szKey[13] = {};
        memcpy(szKey, p.hdr.szKey, 12);
        char szPath[64];
        const bool bNamed = NewsStoryFileName(p.hdr.szKey, szPath, sizeof szPath);
        // The key comes from the input, so the name made from it is checked before any file is
        // touched. The compare covers the ten characters of "newsstory\" and is case-sensitive,
        // while Windows takes the NewsStory directory made below as the same folder.
        if (bNamed && strncmp(szPath, "newsstory\\", 10) != 0) throw std::runtime_error("a story file outside its folder");
        CreateDirectoryA("NewsStory", nullptr);
        // Removes a file left under the same key, so that the text read back below comes from this
        // input's store.
        if (bNamed) DeleteFileA(szPath);
        if (!StoreNewsStory(p.hdr.szKey, p.nKeywords, nBold, keywords, stored)) return false;
        std::string kw, shown;
        // Starts at -1, which is no valid length, so a value the reader never set does not look
        // like a real one.
        int nReadBold = -1;
        if (ReadNewsStoryFile(p.hdr.szKey, &kw, &shown, &nReadBold) != 0)
            throw std::runtime_error("a stored story does not read back");
        if (nReadBold != nBold) throw std::runtime_error("the bold length read back differs");
        DeleteFileA(szPath);
        return true;
    };
    v.push_back(e);

    Entry f;
    f.shape = SHAPE_TEXT;
    f.name = "file.newsstory";
    f.seeds = {"9\n28\n60\nIBM,TECH\r\nHEADLINE\n12/28/2026 10:00:00\n\nthe story's text.",
               "0\n0\n1\n", "5\n3\n4\nA,B,Cxyz\nabc\n"};
    f.run = [](const std::string& in) {
        CreateDirectoryA("NewsStory", nullptr);
        // CREATE_ALWAYS empties a file left by an earlier input, so a shorter input has no old
        // bytes behind it. The handle is opened without sharing and has to be closed before the
        // reader can open the file.
        HANDLE h = CreateFileA("NewsStory\\R.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("the story file cannot be written");
        DWORD n = 0;
        WriteFile(h, in.data(), static_cast<DWORD>(in.size()), &n, nullptr);
        CloseHandle(h);
        std::string kw, text;
        int nBold = 0;
        const int r = ReadNewsStoryFile("R", &kw, &text, &nBold);
        // Deleted before the result is looked at, so neither the early return nor the throw leaves
        // the file behind.
        DeleteFileA("NewsStory\\R.txt");
        if (r != 0) return false;
        // The input's size bounds what can be read, with one extra character allowed for the text:
        // for a 20-byte file, 21 characters of text pass and 22 do not, while a bold length may be
        // at most 20.
        if (kw.size() > in.size() || text.size() > in.size() + 1 || nBold < 0 || nBold > static_cast<int>(in.size()))
            throw std::runtime_error("more read than the file holds");
        return true;
    };
    v.push_back(f);
}

}  // namespace robust
