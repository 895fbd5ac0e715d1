// The frame's server message handlers, the symbol sweep and the link-letter hand-off, driven
// in-process with whole messages built byte by byte; the sends are the peer test's.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "FrameSession.h"
#include "support/Process.h"
#include "support/WinTest.h"
#include "toolkit/GwUtil.h"
#include "feed/Feed.h"
#include "feed/FeedLinks.h"
#include "frame/Frame.h"
#include "frame/FrameMsgs.h"
#include "frame/StartupResources.h"
#include "frame/WorkTimer.h"
#include "links/LinkNeighbours.h"
#include "links/LoginAccount.h"
#include "toolkit/MsgBox.h"

namespace {

// The result is a four-byte header, type then body length, each low byte first, followed by the
// body. A 257-byte body gives length bytes 01 01. The length counts the body alone, so the tests
// keep two sizes apart: a body of 61 makes a message of 65.
std::string Msg(int nType, const std::string& body) {
    std::string s(4, '\0');
    s[0] = static_cast<char>(nType & 0xFF);
    s[1] = static_cast<char>(nType >> 8);
    s[2] = static_cast<char>(body.size() & 0xFF);
    s[3] = static_cast<char>(body.size() >> 8);
    return s + body;
}

// Packs the download record: two text fields, the name first (a set bit, the bytes, a zero).
std::string PackedName(const std::string& name) {
    // Text is packed as a bit stream rather than as bytes. After the leading set bit each
    // character sits one bit off a byte boundary, highest bit first.
    std::vector<int> bits = {1};
    for (char c : name + std::string(1, '\0'))
        for (int i = 7; i >= 0; --i) bits.push_back((static_cast<unsigned char>(c) >> i) & 1);
    bits.push_back(0); // the second field is empty
    // Rounds up to whole bytes: "abc" takes 1 + 4 * 8 + 1 = 34 bits, so 5 bytes, and the unused
    // low bits of the last byte stay zero.
    std::string out((bits.size() + 7) / 8, '\0');
    for (size_t i = 0; i < bits.size(); ++i)
        if (bits[i]) out[i / 8] = static_cast<char>(out[i / 8] | (0x80 >> (i % 8)));
    return out;
}

// Exists takes plain relative names, so it agrees with dir.Write and dir.Read only while the
// fixture's directory is the current one.
struct FrameMsgs : kdtest::FrameSessionTest {
    bool Exists(const char* psz) { return GetFileAttributesA(psz) != INVALID_FILE_ATTRIBUTES; }
};

TEST_F(FrameMsgs, ServerFileNamesMustBeBare) {
    // Device names are refused whatever their case, extension or a blank before the dot, but COM10
    // passes because only one digit makes a reserved port. A star passes only when the caller
    // allows wildcards, hence the two "*.RP1" rows.
    struct { const char* name; bool wild; bool ok; } k[] = {
        {"report.txt", false, true}, {"c:report.txt", false, false}, {"a:b", false, false},
        {"..\\x.txt", false, false}, {"sub\\x.txt", false, false}, {"sub/x.txt", false, false},
        {"x..y", false, false}, {"CON", false, false}, {"con.txt", false, false}, {"LPT1.log", false, false},
        {"COM9", false, false}, {"NUL .txt", false, false}, {"COM10", false, true}, {"*.RP1", true, true},
        {"*.RP1", false, false}, {"", false, false}, {"a|b", false, false}};
    for (const auto& c : k) EXPECT_EQ(c.ok, IsBareFileName(c.name, c.wild)) << c.name;
}

TEST_F(FrameMsgs, DownloadWritesTheNamedFileWhenWhole) {
    dir.Write("feed.tab", "old");
    std::string start = Msg(20, PackedName("feed.tab"));
    HandleFeedFileMessage(start.c_str());
    EXPECT_EQ("old", dir.Read("feed.tab"));           // replaced only at the end
    // The second block is exactly 256 bytes, the largest accepted, and the refused one further
    // down is a single byte longer.
    std::string b1 = Msg(23, "hello "), b2 = Msg(23, std::string(256, 'z'));
    HandleFeedFileMessage(b1.c_str());
    HandleFeedFileMessage(b2.c_str());
    std::string big = Msg(23, std::string(257, 'q'));     // over 256: refused, logged
    HandleFeedFileMessage(big.c_str());
    std::string end = Msg(21, "");
    HandleFeedFileMessage(end.c_str());
    // The refused block drops only itself. The download stays open and ends with 6 + 256 = 262
    // bytes, with nothing of the 257 in it.
    EXPECT_EQ("hello " + std::string(256, 'z'), dir.Read("feed.tab"));
    EXPECT_EQ(-1, g_nFeedFileHandle);
    EXPECT_NE(std::string::npos, dir.ReadEventLogs().find("Message 23 refused: download block over 256 bytes (body 257 bytes)"));
    HandleFeedFileMessage(b1.c_str());                    // no open file: ignored
    HandleFeedFileMessage(end.c_str());
    EXPECT_EQ("hello " + std::string(256, 'z'), dir.Read("feed.tab"));
}

TEST_F(FrameMsgs, DownloadNamesWithAPathAreRefused) {
    // Every name goes through a whole start, block and end sequence, so a start that wrongly
    // opened a file would go on to write it and be noticed on disk.
    for (const char* psz : {"..\\evil.txt", "c:\\evil.txt", "sub\\evil.txt", "CON", "aux.dat"}) {
        std::string start = Msg(20, PackedName(psz));
        HandleFeedFileMessage(start.c_str());
        EXPECT_EQ(-1, g_nFeedFileHandle) << psz;
        std::string b = Msg(23, "x");
        HandleFeedFileMessage(b.c_str());
        std::string e = Msg(21, "");
        HandleFeedFileMessage(e.c_str());
    }
    EXPECT_FALSE(Exists("..\\evil.txt"));
    EXPECT_NE(std::string::npos, dir.ReadEventLogs().find("Message 20 refused: file name \"..\\evil.txt\" is not a bare name"));
    // Two of the five packed bytes hold 16 bits: the set bit, all of 'a' and seven bits of 'b'.
    // The reader has to stop at the body length from the header instead of looking further for the
    // closing zero.
    std::string cut = Msg(20, PackedName("abc").substr(0, 2)); // the name runs past the body
    HandleFeedFileMessage(cut.c_str());
    EXPECT_EQ(-1, g_nFeedFileHandle);
}

TEST_F(FrameMsgs, PurgeByBarePatternOnly) {
    dir.Write("a.RP1", "1");
    dir.Write("b.RP1", "2");
    dir.Write("keep.txt", "3");
    // The zero is part of the body and is counted in its length. This pattern would match keep.txt
    // if the path in front were merely stripped, so the whole message has to be refused.
    std::string bad = Msg(112, std::string("..\\*.txt") + '\0');
    HandleFeedFileMessage(bad.c_str());
    std::string noZero = Msg(112, "*.txt");
    HandleFeedFileMessage(noZero.c_str());
    // 28 letters and their zero make 29 bytes, one over the limit, which therefore counts the zero
    // too.
    std::string tooLong = Msg(112, std::string(28, 'a') + '\0');
    HandleFeedFileMessage(tooLong.c_str());
    EXPECT_TRUE(Exists("keep.txt"));
    std::string ok = Msg(112, std::string("*.RP1") + '\0');
    HandleFeedFileMessage(ok.c_str());
    EXPECT_FALSE(Exists("a.RP1"));
    EXPECT_FALSE(Exists("b.RP1"));
    EXPECT_TRUE(Exists("keep.txt"));
    // The stored copy includes the four header bytes, so 10 bytes are compared here: 4 of header,
    // 5 of pattern and the zero.
    EXPECT_EQ(0, memcmp(PurgeFilesMsg, ok.data(), ok.size()));
    std::string logs = dir.ReadEventLogs();
    EXPECT_NE(std::string::npos, logs.find("Message 112 refused: file request text not ended"));
    EXPECT_NE(std::string::npos, logs.find("Message 112 refused: file request over 28 bytes (body 29 bytes)"));
    EXPECT_NE(std::string::npos, logs.find("Message 112 refused: pattern \"..\\*.txt\" is not a bare name"));
}

TEST_F(FrameMsgs, LogonBlockClockAndTextLine) {
    std::string body(56, '\0');
    // Body byte 32 is message byte 36, because the block is stored with its header. The check on
    // FeedLogonMsg[36] below relies on this marker to show that the refused message overwrote
    // nothing.
    body[32] = 7;
    std::string m60 = Msg(60, body);
    g_bFeedLogonBlockReceived = false;
    StoreFeedLogonBlock(m60.c_str());
    EXPECT_TRUE(g_bFeedLogonBlockReceived);
    EXPECT_EQ(0, memcmp(FeedLogonMsg, m60.data(), 60));
    std::string big = Msg(60, std::string(61, 'x'));      // 65 bytes: refused
    StoreFeedLogonBlock(big.c_str());
    EXPECT_EQ(7, FeedLogonMsg[36]);

    // The explicit length 8 is needed because the text begins with a zero byte. The month byte 12
    // becomes 11, counted from zero, and the last two bytes give the year as 20 * 100 + 12.
    std::string c = Msg(81, std::string("\x00\x1e\x0f\x09\x11\x0c\x0c\x14", 8)); // 5..11: 30 15 9 17 12 12 20
    StoreMarketClock(c.c_str());
    EXPECT_EQ(30, g_ServerClock.tm_sec);
    EXPECT_EQ(15, g_ServerClock.tm_min);
    EXPECT_EQ(9, g_ServerClock.tm_hour);
    EXPECT_EQ(17, g_ServerClock.tm_mday);
    EXPECT_EQ(11, g_ServerClock.tm_mon);
    // The year is held in full here, not as years since 1900 as the C library's tm has it. Passing
    // this struct to functions such as mktime would need a conversion first.
    EXPECT_EQ(2012, g_ServerClock.tm_year);
    EXPECT_EQ(0, memcmp(&g_ServerClock, &g_ServerClockCopy, sizeof g_ServerClock));
    // Seven bytes are one short of the clock body. A reader that did not check the length would
    // take its last year byte from beyond the message.
    std::string shortClock = Msg(81, std::string(7, '\x01'));
    StoreMarketClock(shortClock.c_str());
    EXPECT_EQ(2012, g_ServerClock.tm_year);

    // The body has a fixed layout of 72 bytes: a number, one character, a text from 2 and a second
    // text from 24. The zeros left between them have to come out as blanks, or the line would end
    // after the first text.
    std::string line(72, '\0');
    line[0] = 5;
    line[1] = 'Q';
    memcpy(&line[2], "IBM", 3);
    memcpy(&line[24], "INTL BUSINESS MACHINES", 22);
    std::string m43 = Msg(43, line);
    PostFeedTextLine(m43.c_str());
    EXPECT_STREQ("    05QIBM                 INTL BUSINESS MACHINES", PopupText);
    // A zero in the character's place must also show as a blank, otherwise the popup text would
    // stop after "05".
    line[1] = 0;
    m43 = Msg(43, line);
    PostFeedTextLine(m43.c_str());
    EXPECT_STREQ("    05 IBM                 INTL BUSINESS MACHINES", PopupText);
    std::string short43 = Msg(43, std::string(71, 'a'));
    PostFeedTextLine(short43.c_str());
    EXPECT_STREQ("    05 IBM                 INTL BUSINESS MACHINES", PopupText);
    std::string logs = dir.ReadEventLogs();
    EXPECT_NE(std::string::npos, logs.find("Message 60 refused: longer than the 64-byte logon block (body 61 bytes)"));
    EXPECT_NE(std::string::npos, logs.find("Message 81 refused"));
    EXPECT_NE(std::string::npos, logs.find("Message 43 refused"));
}

TEST_F(FrameMsgs, SymbolResetNeedsItsWholeRequestRecord) {
    char sz[20] = "RSTQ";
    int n = SubscribeSymbol(sz);
    ASSERT_GT(n, 0);
    // A recognisable price, so that a refused message which still touched the quote would show up.
    QBuf[n].fLast = 12.5f;
    std::string rec(128, '\0');
    memcpy(&rec[0], "RSTQ", 4);
    // One byte short of the 128-byte record, although the symbol itself is complete: a readable
    // name is not enough for the reset to go ahead.
    std::string shortMsg = Msg(35, rec.substr(0, 127));
    ResetSymbolQuote(shortMsg.c_str());
    EXPECT_FLOAT_EQ(12.5f, QBuf[n].fLast);
    ConnWndState* pW = GetConnWndState();
    ASSERT_NE(nullptr, pW);
    pW->nCounterA = 1;
    ResetSymbolQuote(shortMsg.c_str());
    EXPECT_EQ(1, pW->nCounterA);                              // a refused message counts nothing
    std::string m = Msg(35, rec);
    QBuf[n].nSweepMark = 1;
    QBuf[n].cSymState |= SYMS_WANT_DATA1;
    // The block is on the heap because the reset takes it away from the record. The pointer and
    // the flag have to go together, since a flag left set with no block would claim data that is
    // gone.
    QBuf[n].pBlob1 = static_cast<char*>(malloc(16));
    ResetSymbolQuote(m.c_str());
    EXPECT_EQ(nullptr, QBuf[n].pBlob1);
    EXPECT_EQ(0, QBuf[n].cSymState & SYMS_WANT_DATA1) << "the block is asked for again, whole";
    EXPECT_EQ(0, pW->nCounterA);
    // The counter already stands at zero, so a second accepted message must leave it there and not
    // take it below.
    ResetSymbolQuote(m.c_str());
    EXPECT_EQ(0, pW->nCounterA);
    // A reset price reads 99999, not zero. Code that tests a price for "nothing yet" has to
    // compare with that value.
    EXPECT_FLOAT_EQ(99999.0f, QBuf[n].fLast);
    EXPECT_FLOAT_EQ(99999.0f, QBuf[n].fOpen);
    EXPECT_EQ(0, QBuf[n].nSweepMark);
    EXPECT_EQ(REG_RELEASED, QBuf[n].nRegState);
}

TEST_F(FrameMsgs, LegsIntoOrderRecords) {
    // The message is a 64-byte head followed by legs of 184 bytes, 616 in all for three. Legs
    // count from zero, so leg 2 is the last and ends exactly at the end of the message.
    std::vector<uint8_t> m(64 + 184 * 3);
    // The values run from 1 to 251 and never hit zero, so a text without its own zero stays
    // unended. As 251 does not divide by 184, the same field differs from leg to leg and a copy
    // from the wrong leg fails.
    for (size_t i = 0; i < m.size(); ++i) m[i] = static_cast<uint8_t>(1 + i % 251);
    memcpy(&m[9], "ACCT1", 6);
    memcpy(&m[41], "DOM", 4);
    for (int k = 0; k < 3; ++k) {
        uint8_t* g = &m[64 + 184 * k];
        memcpy(g + 128, "SYM", 4);
        memcpy(g + 52, "ROUTE", 6);
        g[112] = 1;
        g[106] = 0x1F;
    }
    uint8_t r[800];
    ASSERT_TRUE(LegToBigTradeRec(r, m.data(), static_cast<int>(m.size()), 2));
    const uint8_t* g = &m[432];                  // leg 2 starts at message offset 432
    EXPECT_STREQ("SYM", reinterpret_cast<char*>(r));
    EXPECT_STREQ("ACCT1", reinterpret_cast<char*>(r + 16));
    EXPECT_STREQ("DOM", reinterpret_cast<char*>(r + 32));
    EXPECT_STREQ("ROUTE", reinterpret_cast<char*>(r + 50));
    // Each row gives the offset in the order record, the offset inside the leg and the byte count.
    // The row {280, 24, 8} means that leg bytes 24 to 31, message bytes 456 to 463, land at 280 to
    // 287.
    struct { int to, from, n; } k[] = {{48, 108, 1}, {49, 109, 1}, {112, 16, 4}, {120, 20, 2}, {124, 32, 4},
                                       {152, 114, 1}, {153, 110, 1}, {154, 111, 1}, {157, 0, 1}, {160, 116, 1},
                                       {162, 113, 1}, {244, 4, 4}, {252, 8, 4}, {256, 12, 4}, {280, 24, 8},
                                       {404, 120, 4}, {701, 117, 1}, {785, 168, 2}};
    for (const auto& c : k) EXPECT_EQ(0, memcmp(r + c.to, g + c.from, static_cast<size_t>(c.n))) << c.to;
    EXPECT_EQ(1, r[241] & 1);
    EXPECT_EQ(0x3C, r[402]);                     // bits 4-5 from 0-1, bits 2 and 3 kept
    EXPECT_EQ(0x20, r[553]);
    EXPECT_EQ(0, r[88 + 23]);                    // a text without its zero is cut inside its field
    uint8_t r2[800];
    ASSERT_TRUE(LegToBigTradeRec2(r2, m.data(), static_cast<int>(m.size()), 2));
    // These are offsets the first function fills from the leg. The array starts uninitialised, so
    // the second function has to write the zeros itself.
    EXPECT_EQ(0, r2[48]);
    EXPECT_EQ(0, r2[49]);
    EXPECT_EQ(0, r2[785]);
    EXPECT_FALSE(LegToBigTradeRec(r, m.data(), static_cast<int>(m.size()) - 1, 2)); // short: refused
    EXPECT_EQ(0, r[0]);
    // The same 615 bytes do for leg 1, which ends at 64 + 2 * 184 = 432. The length is checked
    // against the leg asked for, not against the whole message.
    EXPECT_TRUE(LegToBigTradeRec(r, m.data(), static_cast<int>(m.size()) - 1, 1));
}

TEST_F(FrameMsgs, NameListKindsAndSwitches) {
    ClearNameList();
    EXPECT_EQ(-1, AddToNameList(nullptr));
    EXPECT_EQ(0, AddToNameList(""));
    // The longer name goes in first on purpose. "ABC" also occurs inside "XABC|", so a plain
    // substring search would take it for a duplicate; only the repeated "ABC" may be dropped.
    AddToNameList("XABC");
    AddToNameList("ABC");
    AddToNameList("ABC");
    EXPECT_STREQ("XABC|ABC|", NameListText());
    ClearNameList();
    // The same trap from the other end: "AB" begins the listed "ABC" but is a name of its own.
    AddToNameList("ABC");
    AddToNameList("AB");
    EXPECT_STREQ("ABC|AB|", NameListText());
    ClearNameList();
    EXPECT_EQ(0, NameListLength());
    char sz[32];
    OrderKindText("AlgoOrder[Side=1]", sz);
    EXPECT_STREQ("AlgoOrder", sz);
    OrderKindText("NoBracket", sz);
    EXPECT_STREQ("UnknownOrder", sz);
    OrderKindText(nullptr, sz);
    EXPECT_STREQ("UnknownOrder", sz);
    // Forty letters before the bracket are cut to 31 plus the zero, the size of the caller's
    // 32-byte buffer.
    OrderKindText((std::string(40, 'K') + "[").c_str(), sz);
    EXPECT_EQ(31u, strlen(sz));
    g_nOrderMsgFlags = 4;
    // The flag is set as a bit and not added: 4 becomes 5, and a second call leaves 5.
    EXPECT_EQ(5, MarkOrderMsgFlag());
    EXPECT_EQ(5, MarkOrderMsgFlag());
    LoginReplyFields f = {"D", "A", "U", 0x20 | 0x200000, 2009, 0x8F, 0x05, 0x01, 0x01};
    uint8_t p1, p2;
    BuildAccountPermissions(f, &p1, &p2);
    EXPECT_EQ(0x01 | 0x04 | 0x08 | 0x10 | 0x20 | 0x40 | 0x80, p1);
    EXPECT_EQ(0x1F, p2);
    f.uMid = 0x2000 | 0x100;
    f.bTB = f.bVTB = f.bVAB = f.bAB = 0;
    BuildAccountPermissions(f, &p1, &p2);
    EXPECT_EQ(0x02, p1);
    EXPECT_EQ(0, p2);
    // Both 0x800 and 0x10000 are set here and the mode is 1, while 0x10000 alone gives 2 further
    // down. So 0x800 takes precedence.
    SetAccountFeatureSwitches(0x800 | 0x10000 | (1u << 20) | (1u << 31) | 2);
    EXPECT_EQ(1, g_AccountFeatures.nOmsMode);
    EXPECT_TRUE(g_AccountFeatures.abBit[20]);
    EXPECT_TRUE(g_AccountFeatures.abBit[31]);
    EXPECT_TRUE(g_AccountFeatures.abBit[1]);
    EXPECT_FALSE(g_AccountFeatures.abBit[17]);
    // The pairs right follows bit 31 and the Spindrel right bit 26 of the same word.
    EXPECT_EQ(1, PairsRight);
    EXPECT_EQ(0, SpindrelRight);
    // Each call replaces all the switches. Bit 31 is absent from this word, so the pairs right
    // granted by the previous call has to go.
    SetAccountFeatureSwitches(1u << 26);
    EXPECT_EQ(0, PairsRight);
    EXPECT_EQ(1, SpindrelRight);
    EXPECT_TRUE(g_bSpreadTicketAllowed) << "the Spindrel and spread ticket buttons and menu item";
    SetAccountFeatureSwitches(0x10000);
    EXPECT_FALSE(g_bSpreadTicketAllowed);
    EXPECT_EQ(2, g_AccountFeatures.nOmsMode);
    EXPECT_EQ(0, PairsRight);
    EXPECT_EQ(0, SpindrelRight);
    std::vector<uint8_t> m810(48 + 108, 0);
    // Two records would need 48 + 2 * 108 = 264 bytes and the message has 156. The count comes
    // from the message, so it must be held against the size before any record is read.
    int32_t nCount = 2;                           // two records announced, one present
    memcpy(&m810[40], &nCount, 4);
    EXPECT_EQ(-1, AddRoutesFromMessage(m810.data(), static_cast<int>(m810.size())));
    // With 40 bytes the message ends just before the count at offset 40, so not even the count may
    // be read.
    EXPECT_EQ(-1, AddRoutesFromMessage(m810.data(), 40));
    EXPECT_NE(std::string::npos, dir.ReadEventLogs().find("Message 810 refused: 2 route records do not fit 156 bytes"));
}

DWORD g_dwNow;
// The sweep reads its time through this function, so the 60-second limit can be tested to the
// millisecond without waiting.
DWORD FakeNow() { return g_dwNow; }

TEST_F(FrameMsgs, SweepRemovesOnTheSecondUnreferencedPassAndReleasesIdleLevelTwo) {
    char szA[20] = "SWPA", szB[20] = "SWPB", szC[20] = "SWPC";
    int a = SubscribeSymbol(szA), b = SubscribeSymbol(szB), c = SubscribeSymbol(szC);
    ASSERT_GT(a, 0);
    // Clears what subscribing left behind, so that a starts with nothing referring to it, and b
    // and c differ only in what is set next.
    for (int n : {a, b, c}) QBuf[n].nRequestState = 0, QBuf[n].cBookState = 0, QBuf[n].bSubscribed = 0;
    QBuf[b].cBookState = BOOK_COMPLETE;           // live Level II without viewers
    QBuf[c].cBookState = BOOK_COMPLETE;
    QBuf[c].nWatchCount = 1;                      // with a viewer: never released
    SetSweepClock(FakeNow);
    ResetSweepCursor();
    g_Settings.nDeletePerRequest = 100;
    g_dwNow = 1000;
    SweepSymbolList();
    EXPECT_EQ(1, QBuf[a].nSweepMark);             // first pass: marked, still listed
    EXPECT_NE(0, QBuf[a].nNextActive);
    EXPECT_EQ(BOOK_STALE, QBuf[b].cBookState);
    EXPECT_EQ(BOOK_COMPLETE, QBuf[c].cBookState);
    // The cursor goes back before every pass so that each sweep starts from the beginning and
    // meets all three symbols again.
    ResetSweepCursor();
    g_dwNow = 61000;                              // exactly 60 s idle: kept
    SweepSymbolList();
    EXPECT_EQ(REG_RELEASED, QBuf[a].nRegState);  // second pass: removed and unlinked
    EXPECT_EQ(0, QBuf[a].nNextActive);
    EXPECT_EQ(BOOK_STALE, QBuf[b].cBookState);
    ResetSweepCursor();
    // The idle time runs from the pass at 1000 that marked b stale. At 61000 the difference is
    // exactly 60000 and the book is kept; at 61001 it is over and the book goes.
    g_dwNow = 61001;
    SweepSymbolList();
    EXPECT_EQ(BOOK_NONE, QBuf[b].cBookState);     // released past 60 s
    g_dwNow = 10000000;
    ResetSweepCursor();
    SweepSymbolList();
    EXPECT_EQ(BOOK_COMPLETE, QBuf[c].cBookState);
    bool bListed = false;
    // A zero link in a's own record does not prove that it left the list, since another record
    // could still point to it. Walking from the head does.
    for (int n = g_nActiveHead; n > 0; n = QBuf[n].nNextActive) bListed = bListed || n == a;
    EXPECT_FALSE(bListed);
    char szA2[20] = "SWPA";
    // The symbol gets its old index back, so its removal took it off the active list without
    // giving its slot to another name.
    EXPECT_EQ(a, SubscribeSymbol(szA2));          // a new registration puts it back
    EXPECT_NE(0, QBuf[a].nNextActive);
    // The clock setting outlives the test, so the fake must not stay installed for later sweeps.
    SetSweepClock(nullptr);
}

TEST_F(FrameMsgs, LetterTimerHandsOffThePendingRecord) {
    InstallLetterHandOff();
    memset(&g_SymbolHandOff, 0, sizeof g_SymbolHandOff);
    SetLetterTimer("IBM", 'A');
    SetLetterTimer("MSFT", 'A');
    UINT_PTR uA = g_auLetterTimers[0];
    ASSERT_NE(0u, uA);
    SetLetterTimer("ORCL", 'B');
    // The procedure is called directly with the timer's id, so the test needs neither a message
    // loop nor the delay. The slot must be cleared, or it would go on naming a finished timer.
    LetterTimerProc(nullptr, WM_TIMER, uA, 0);
    EXPECT_EQ(0u, g_auLetterTimers[0]);
    EXPECT_EQ(1, g_SymbolHandOff.bReady);
    EXPECT_STREQ("ORCL", g_SymbolHandOff.szSymbol);  // one pending record for all letters
    EXPECT_EQ('B', g_SymbolHandOff.cLetter);
    memset(&g_SymbolHandOff, 0, sizeof g_SymbolHandOff);
    LetterTimerProc(nullptr, WM_TIMER, 424242, 0);    // no slot holds it: still handed off
    EXPECT_EQ(1, g_SymbolHandOff.bReady);
    // The timer for 'B' is still running. Left alone, it could fire in a later test that pumps
    // messages and fill the hand-off record there.
    KillTimer(nullptr, g_auLetterTimers[1]);
    g_auLetterTimers[1] = 0;
    g_bConnectActive = false;
    HandOffSymbolToTopWindow();                       // not logged in: it waits
    EXPECT_EQ(1, g_SymbolHandOff.bReady);
}

} // namespace

// A timer whose handler takes longer than its period is always due again; the pumps that run
// "what is waiting" (the frame's, during scans and prints, and the tests' own) still come back.
namespace {
// A timer procedure has no parameter for the caller's own data, so the count has to live outside
// the test.
int s_nSlowTicks;
void CALLBACK SlowTick(HWND, UINT, UINT_PTR, DWORD) {
    ++s_nSlowTicks;
    Sleep(5);
}
} // namespace

TEST(FramePump, ATimerSlowerThanItsPeriodDoesNotHoldThePump) {
    // The lambdas capture nothing, which lets them convert to plain function pointers and puts
    // pumps with different return types in one table.
    const struct { const char* pszName; void (*pfnPump)(); } kPumps[] = {
        {"PumpPendingMessages", [] { EXPECT_EQ(1, PumpPendingMessages()); }},
        {"kdtest::PumpPending", [] { kdtest::PumpPending(); }},
    };
    for (const auto& p : kPumps) {
        s_nSlowTicks = 0;
        // With no window, Windows ignores the id passed in and returns a new one, and only that
        // one stops the timer. The tick arrives through the thread's message queue, so it runs
        // only when a pump dispatches it.
        UINT_PTR uTimer = SetTimer(nullptr, 0, 1, SlowTick);
        Sleep(10);
        // Another timer of the thread coming round first ends a call before this one ran (a
        // busy machine): every call comes back, and the call that runs it runs it at most twice.
        for (int i = 0; i < 50 && s_nSlowTicks == 0; ++i) p.pfnPump();
        // Stopped before the checks and before the next pump's turn, so that a late tick of this
        // timer cannot be counted for the other pump.
        KillTimer(nullptr, uTimer);
        EXPECT_GE(s_nSlowTicks, 1) << p.pszName;
        EXPECT_LE(s_nSlowTicks, 2) << p.pszName << ": the timer ran once, and once more when it came round";
    }
}
