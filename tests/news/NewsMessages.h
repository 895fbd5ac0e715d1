// News messages as the pump hands them over, for the news tests.
#ifndef KD_TESTS_NEWS_NEWSMESSAGES_H
#define KD_TESTS_NEWS_NEWSMESSAGES_H

#include <string.h>

#include <string>
#include <vector>

#include "feed/Feed.h"
#include "news/NewsRecords.h"

namespace newstest {

// A news message as the pump hands it over: {type, body length, body}; the header's lengths
// are those of the texts unless given.
struct NewsMsg {
    tdNewsHeader h = {};
    std::string headline, keywords, story, tail;
    int l1 = -1, l2 = -1, l3 = -1;
    int bodyCut = -1; // the body's length when cut short

    std::vector<char> Frame(int nType) const
    {
        tdNewsHeader hh = h;
        hh.nLength1 = l1 >= 0 || l1 < -1 ? l1 : static_cast<int>(headline.size());
        hh.nLength2 = l2 >= 0 || l2 < -1 ? l2 : static_cast<int>(keywords.size());
        hh.nLength3 = l3 >= 0 || l3 < -1 ? l3 : static_cast<int>(story.size());
        std::string body(reinterpret_cast<const char*>(&hh), 64);
        body += headline + keywords + (nType == MSG_NEWS_STORY ? story : std::string()) + tail;
        if (bodyCut >= 0) body.resize(bodyCut);
        std::vector<char> m(4 + body.size() + 1);
        uint16_t t = static_cast<uint16_t>(nType), n = static_cast<uint16_t>(body.size());
        memcpy(m.data(), &t, 2);
        memcpy(m.data() + 2, &n, 2);
        memcpy(m.data() + 4, body.data(), body.size());
        return m;
    }
};

// 2026-12-28 as the feed's day number.
inline uint32_t Today()
{
    tdDayDate d = {};
    d.nYear = 2026;
    d.nMonth = 12;
    d.nDay = 28;
    return static_cast<uint32_t>(DateToDayNumber(&d));
}

inline NewsMsg Headline(const char* pszKey, const char* pszSymbol, const char* pszText, const char* pszList)
{
    NewsMsg m;
    m.h.nDay = Today();
    m.h.nHour = 9;
    m.h.nMinute = 31;
    m.h.nSecond = 5;
    strcpy(m.h.szKey, pszKey);
    strcpy(m.h.szSymbol, pszSymbol);
    m.h.nSource = 0x2000;
    m.headline = std::string(pszText) + '\0';
    m.keywords = std::string(pszList) + '\0';
    return m;
}

// A story (73) of that key: the headline, its keyword list (items between zero bytes) and its
// text, each with its end byte.
inline NewsMsg Story(const char* pszKey, const char* pszSymbol, const char* pszHeadline, const std::string& keywords,
                     const std::string& text)
{
    NewsMsg m = Headline(pszKey, pszSymbol, pszHeadline, "");
    m.keywords = keywords;
    m.story = text + '\0';
    return m;
}

} // namespace newstest

#endif
