// The event log's line format is read by support tools: check it byte for byte.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "support/Process.h"
#include "toolkit/ChildItems.h"
#include "toolkit/EventLog.h"

namespace {

SYSTEMTIME g_local, g_utc;
void TestClock(SYSTEMTIME* pLocal, SYSTEMTIME* pUtc) {
    *pLocal = g_local;
    *pUtc = g_utc;
}
void SetClock(WORD y, WORD mo, WORD d, WORD h, WORD mi, WORD s, WORD ms, int nUtcAhead) {
    g_local = {y, mo, 0, d, h, mi, s, ms};
    g_utc = g_local;
    g_utc.wHour = (WORD)((h + nUtcAhead) % 24);
}

class EventLog : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetCurrentDirectoryA(m_dir.Path().c_str()));
        ResetEventLogState();
        SetEventLogClock(TestClock);
    }
    void TearDown() override {
        SetEventLogClock(nullptr);
        SetEventLogBatch(false);
        SetCurrentDirectoryA(kdtest::BinDir().c_str());
    }
    kdtest::InstallDir m_dir;
};

TEST_F(EventLog, WorkedExampleByteForByte) {
    SetClock(2011, 9, 9, 10, 15, 42, 123, 4);
    LogEvent("EXIT PROGRAM");
    SetClock(2011, 9, 9, 10, 15, 43, 7, 4);
    LogEvent("Message Box(%s):%s", "Warning", "Hello");
    EXPECT_EQ(m_dir.Read("20110909.eve"),
              "20110909-14:15:42:123 | EXIT PROGRAM:95053200010052\r\n"
              "20110909-14:15:43:007 | Message Box(Warning):Hello:5161104400020068\r\n");
}

TEST_F(EventLog, SequenceWrapsFrom9999ToOne) {
    SetClock(2011, 9, 9, 10, 15, 42, 0, 0);
    char szLine[2048];
    for (int i = 1; i <= 9998; ++i) FormatEventLine(szLine, sizeof szLine, "x", g_local, g_utc);
    std::string nth9999, nth10000;
    FormatEventLine(szLine, sizeof szLine, "x", g_local, g_utc);
    nth9999 = szLine;
    FormatEventLine(szLine, sizeof szLine, "x", g_local, g_utc);
    nth10000 = szLine;
    EXPECT_EQ(nth9999.substr(nth9999.size() - 8, 4), "9999");
    EXPECT_EQ(nth10000.substr(nth10000.size() - 8, 4), "0001");
}

TEST_F(EventLog, SumOnlySeesDateAndUtcHour) {
    SetClock(2011, 9, 9, 10, 15, 42, 0, 4);
    char a[256], b[256];
    FormatEventLine(a, sizeof a, "first text", g_local, g_utc);
    ResetEventLogState();
    FormatEventLine(b, sizeof b, "a different, longer text: with colons", g_local, g_utc);
    std::string sa = a, sb = b;
    // Same running sum, so the same check field and sequence; only the length differs.
    EXPECT_EQ(sa.substr(sa.rfind(':') + 1, 10), sb.substr(sb.rfind(':') + 1, 10));
}

TEST_F(EventLog, SixthCheckCharacterPairsWithTheZeroOfTheStamp) {
    // A running sum of six digits: its sixth digit mixes with the code-0 byte of the stamp.
    SetClock(2011, 9, 9, 10, 15, 42, 0, 4);
    char szLine[256];
    std::string line;
    for (int i = 0; i < 300; ++i) {
        FormatEventLine(szLine, sizeof szLine, "t", g_local, g_utc);
        line = szLine;
    }
    // sum = 300 * 552 = 165600
    std::string check = line.substr(line.rfind(':') + 1);
    ASSERT_EQ(check.size(), 12u + 8u);
    EXPECT_EQ(check.substr(11, 1), "0"); // the plain sixth digit of 165600
    EXPECT_NE(std::string("()*+,-./0'").find(check[10]), std::string::npos) << check;
}

TEST_F(EventLog, LocalMidnightStartsANewFileAndCarriesOn) {
    SetClock(2011, 9, 9, 23, 59, 59, 999, 4);
    LogEvent("before");
    SetClock(2011, 9, 10, 0, 0, 0, 0, 4);
    LogEvent("after");
    std::string first = m_dir.Read("20110909.eve"), second = m_dir.Read("20110910.eve");
    EXPECT_NE(first.find(" | before:"), std::string::npos);
    EXPECT_NE(second.find(" | after:"), std::string::npos);
    // The second line carries sequence 0002: the counter goes on across files.
    EXPECT_EQ(second.substr(second.size() - 10, 4), "0002");
}

TEST_F(EventLog, MissingFormatWritesNothing) {
    SetClock(2011, 9, 9, 10, 0, 0, 0, 0);
    LogEvent(nullptr);
    LogEvent("%s", "one");
    std::string log = m_dir.Read("20110909.eve");
    EXPECT_EQ(log.substr(log.size() - 10, 4), "0001");
}

TEST_F(EventLog, PercentInTextIsLiteralAndLongTextKeepsTheLineForm) {
    SetClock(2011, 9, 9, 10, 0, 0, 0, 0);
    LogEvent("%s", "100% done");
    LogEvent("%s", std::string(3000, 'y').c_str());
    std::string log = m_dir.Read("20110909.eve");
    EXPECT_NE(log.find(" | 100% done:"), std::string::npos);
    size_t second = log.find("\r\n") + 2;
    std::string line = log.substr(second, log.find("\r\n", second) - second);
    EXPECT_LE(line.size(), 1279u);
    EXPECT_EQ(std::stoi(line.substr(line.size() - 4)), (int)line.size() + 1);
}

TEST_F(EventLog, BatchModeWritesInFewWrites) {
    SetClock(2011, 9, 9, 10, 0, 0, 0, 0);
    SetEventLogBatch(true);
    for (int i = 0; i < 10; ++i) LogEvent("batched %d", i);
    EXPECT_EQ(m_dir.Read("20110909.eve"), "");
    // Lines of about 60 characters: the buffer fills and flushes by itself well before 300.
    for (int i = 0; i < 300; ++i) LogEvent("batched line number %04d of the batch", i);
    EXPECT_NE(m_dir.Read("20110909.eve"), "");
    SetEventLogBatch(false);
    FlushEventLog();
    std::string log = m_dir.Read("20110909.eve");
    EXPECT_NE(log.find("batched line number 0299 of the batch:"), std::string::npos);
    EXPECT_EQ(log.substr(log.size() - 10, 4), "0310");
}

// The lines of one key or click wait while it is handled and go in their order when it ends, or
// at once when a window opens meanwhile (and the later ones straight after them); inside a batch
// the batch keeps them as it did.
TEST_F(EventLog, HeldLinesGoTogetherAtTheEndOrWhenAWindowOpens) {
    SetClock(2011, 9, 9, 10, 0, 0, 0, 0);
    auto lines = [&] {
        std::string log = m_dir.Read("20110909.eve");
        std::string out;
        for (size_t at = log.find(" | "); at != std::string::npos; at = log.find(" | ", at + 1))
            out += log.substr(at + 3, log.find(':', at + 3) - at - 3) + ";";
        return out;
    };
    LogEvent("before");
    {
        EventLinesHeld held;
        LogEvent("one");
        LogEvent("two");
        EXPECT_EQ(lines(), "before;");
        {
            EventLinesHeld inner;
            LogEvent("three");
        }
        EXPECT_EQ(lines(), "before;");
        // A box that opens: what led to it is in the file first. (The thread's windows are watched
        // from the first control looked up, as the program's are from its start.)
        HWND hWatch = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        FindChildItem(hWatch, 1);
        EXPECT_EQ(lines(), "before;");
        HWND h = CreateWindowExA(0, "STATIC", "box", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(h);
        DestroyWindow(h);
        DestroyWindow(hWatch);
        EXPECT_EQ(lines(), "before;one;two;three;");
        // While the box is up, the lines go to the file as they come.
        LogEvent("four");
        EXPECT_EQ(lines(), "before;one;two;three;four;");
    }
    EXPECT_EQ(lines(), "before;one;two;three;four;");
    LogEvent("after");
    EXPECT_EQ(lines(), "before;one;two;three;four;after;");
    // Inside a batch: the batch holds the lines and stays on when the hold ends.
    SetEventLogBatch(true);
    {
        EventLinesHeld held;
        LogEvent("batched");
    }
    LogEvent("still batched");
    EXPECT_EQ(lines(), "before;one;two;three;four;after;");
    SetEventLogBatch(false);
    FlushEventLog();
    EXPECT_EQ(lines(), "before;one;two;three;four;after;batched;still batched;");
}

TEST_F(EventLog, EachLineIsInTheFileAtOnceAndTheFileFollowsTheCurrentDirectory) {
    SetClock(2011, 9, 9, 10, 0, 0, 0, 0);
    std::string second;
    {
        kdtest::InstallDir other; // the current directory while it lives
        for (int i = 0; i < 3; ++i) {
            LogEvent("line %d", i);
            // A reader sees the line before the next one is written.
            std::string log = other.Read("20110909.eve");
            EXPECT_NE(log.find(" | line " + std::to_string(i) + ":"), std::string::npos) << log;
        }
        second = other.Path();
    }
    // The folder went with the file in it: the log let it go.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(second.c_str()));
    ASSERT_TRUE(SetCurrentDirectoryA(m_dir.Path().c_str()));
    LogEvent("back");
    std::string log = m_dir.Read("20110909.eve");
    EXPECT_EQ(log.find(" | line "), std::string::npos);
    EXPECT_NE(log.find(" | back:"), std::string::npos);
    // While it is open, the day's file cannot be deleted from under the log.
    EXPECT_FALSE(DeleteFileA(m_dir.File("20110909.eve").c_str()));
    CloseEventLogFile();
    EXPECT_EQ(m_dir.Read("20110909.eve"), log);
}

TEST_F(EventLog, TheSystemClockGivesTheZonesLocalDateAndTheUtcTime) {
    auto now = [](SYSTEMTIME* pLocal, SYSTEMTIME* pUtc) {
        GetSystemTime(pUtc);
        if (!SystemTimeToTzSpecificLocalTime(nullptr, pUtc, pLocal)) *pLocal = *pUtc;
    };
    SYSTEMTIME l0, u0, l1, u1;
    SetEventLogClock(nullptr);
    now(&l0, &u0);
    LogEvent("now");
    now(&l1, &u1);
    if (l0.wDay != l1.wDay || u0.wHour != u1.wHour || l0.wMinute != l1.wMinute) return; // a boundary passed
    char szName[16], szStamp[16];
    snprintf(szName, sizeof szName, "%04u%02u%02u.eve", l0.wYear, l0.wMonth, l0.wDay);
    snprintf(szStamp, sizeof szStamp, "%.8s-%02u:", szName, u0.wHour);
    std::string log = m_dir.Read(szName);
    EXPECT_EQ(log.substr(0, 12), szStamp) << log;
    EXPECT_NE(log.find(" | now:"), std::string::npos) << log;
}

TEST_F(EventLog, TraceLinesUseLocalTime) {
    SetClock(2011, 9, 9, 10, 15, 42, 0, 4);
    LogTrace("EXIT PROGRAM");
    EXPECT_EQ(m_dir.Read("20110909.qqq"), "20110909-10:15:42 | EXIT PROGRAM\r\n");
}

} // namespace
