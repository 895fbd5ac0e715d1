// The scan run and the playlist in a throw-away installation: a history store made with the
// store's own appends, the passes and their result files, the results' rows, "scan.qpa" byte for
// byte, and the playlist read from each kind of page file.
#include <gtest/gtest.h>

#include <stdint.h>
#include <string.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "charts/ChartRecords.h"
#include "charts/ChartState.h"
#include "charts/Charts.h"
#include "charts/HistoryFeedHost.h"
#include "charts/HistoryFiles.h"
#include "charts/Playlist.h"
#include "feed/Feed.h"
#include "ScanFixture.h"
#include "news/ScanPages.h"
#include "news/ScanRun.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"
#include "toolkit/MsgBox.h"

namespace {

using namespace scantest;

// Seventy closes: bars 1 to 40 fall from 100 to 61, bars 41 to 70 rise from 62 to 149 in steps of
// 3. The one turn puts the buy crossing of the MACD line inside the last 30 bars.
std::vector<float> Vee()
{
    std::vector<float> c;
    for (int i = 0; i < 40; i++)
        c.push_back(100.0f - i);
    for (int i = 0; i < 30; i++)
        c.push_back(62.0f + 3 * i);
    return c;
}

class ScanRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        install_.Begin();
        // Borrowed from install_, which owns the directory: End() deletes it, so dir_ must not be
        // used after TearDown.
        dir_ = install_.dir.get();
    }
    void TearDown() override { install_.End(); }
    // The slot takes a copy of the catalog record as it stands, so a test must change
    // g_ScanCatalog before calling this. The catalog's own records are not marked used, hence the
    // flag set on the copy.
    void Slot(int s, int kind)
    {
        g_ScanSlots[s] = g_ScanCatalog[kind];
        g_ScanSlots[s].nUsed = 1;
    }
    ScanInstall install_;
    kdtest::InstallDir* dir_ = nullptr;
};

// Result files are text files: their lines end in CR LF.
TEST_F(ScanRunTest, DailyAndIntradayPassesScanTheirOwnRecords)
{
    // The suffix decides which pass takes a record: ".US1" belongs to the daily pass and ".USI" to
    // the intraday one. ",CFG" has the same bars and is counted in the store's 3 records, but
    // appears in neither result.
    PutSeries("AAA.US1", Vee());
    PutSeries("BBB.USI", Vee());
    PutSeries(",CFG", Vee());
    CloseHistoryDbs();
    EXPECT_EQ(CountScanStore(), 3);
    // With 0 days the crossing would have to be on the last bar. Forty days back from bar 70
    // covers the whole rising leg, wherever in it the line crosses.
    g_ScanCatalog[4].nDays = 40;  // the crossing lies in the rising leg
    Slot(0, 4);
    EXPECT_EQ(RunScan(nullptr, nullptr), 1);
    EXPECT_EQ(dir_->Read("TECH.sca"), "AAA 0.000000 0.000000 0.000000 4 \r\n\r\n");
    g_bScanDaily = 0;
    g_bScanIntraday = 1;
    EXPECT_EQ(RunScan(nullptr, nullptr), 1);
    EXPECT_EQ(dir_->Read("TECH.sca"), "BBB 0.000000 0.000000 0.000000 4 \r\n\r\n");
}

// Criterion 0 ranks by 1000 times the ratio of the closes, while the file holds the gain in
// percent: A5 goes from 10 to 14, ranks as 1400 and is written as 40.
TEST_F(ScanRunTest, GainersWriteTheirRankingUnsorted)
{
    const float gains[5] = {1.10f, 1.30f, 1.05f, 1.20f, 1.40f};
    const char* names[5] = {"A1.US1", "A2.US1", "A3.US1", "A4.US1", "A5.US1"};
    for (int i = 0; i < 5; i++)
        PutSeries(names[i], {10.0f, 10.0f * gains[i]});
    CloseHistoryDbs();
    // Three places for five gainers. A newcomer takes over the place of the entry it displaces, so
    // the file follows the places: A5 in A1's first, A2 still in the second, A4 in A3's third.
    g_ScanCatalog[0].nP1 = 3;
    Slot(0, 0);
    RunScan(nullptr, nullptr);
    // A1, A2 and A3 fill the table; A4 replaces A3 (the weakest), A5 then replaces A1.
    EXPECT_EQ(dir_->Read("TECH.sca"), "A5 40.000000 0.000000 0.000000 0 \r\n\r\n"
                                      "A2 30.000000 0.000000 0.000000 0 \r\n\r\n"
                                      "A4 20.000000 0.000000 0.000000 0 \r\n\r\n");
}

TEST_F(ScanRunTest, LaterPassesVisitThePreviousPassesSymbols)
{
    PutSeries("LOW.US1", {4, 5});
    PutSeries("MID.US1", {9, 10});
    PutSeries("TOP.US1", {29, 30});
    CloseHistoryDbs();
    // The last closes are 5, 10 and 30, so LOW fails the range of 8 to 40.
    g_ScanCatalog[29].nP1 = 8;   // 8 to 40: MID and TOP
    g_ScanCatalog[29].nP2 = 40;
    Slot(0, 29);
    // Slots 1 and 2 stay unused, so the run has to step over a gap to reach this pass. LOW's
    // volume of 1000 would pass here as well; its absence from the file shows that this pass
    // visits the first one's results and not the store.
    Slot(3, 28);                 // any volume: every symbol of the first pass
    RunScan(nullptr, nullptr);
    // The file holds the last pass's results: the value is the volume PutSeries gives every bar
    // and the kind is 28, with nothing left of the closes reported by kind 29.
    EXPECT_EQ(dir_->Read("TECH.sca"), "MID 1000.000000 0.000000 0.000000 28 \r\n\r\n"
                                      "TOP 1000.000000 0.000000 0.000000 28 \r\n\r\n");
    // The run ends by making its result file the playlist. The box is logged instead of shown,
    // which is why the test looks for its text in the event log.
    std::string log = dir_->ReadEventLogs();
    EXPECT_NE(log.find("Message Box(Playlist):Playlist set to tech.sca which has 2 items."), std::string::npos);
    EXPECT_STREQ(g_ScanPage.szSource, "TECH.sca");
}

// A store that is not there counts as -1, which keeps it apart from a store with 0 records.
// Neither counting nor scanning may create the file as a side effect of opening it.
TEST_F(ScanRunTest, AMissingStoreIsNotMade)
{
    EXPECT_EQ(CountScanStore(), -1);
    Slot(0, 29);
    RunScan(nullptr, nullptr);
    EXPECT_FALSE(dir_->Exists("US1.VFM"));
    EXPECT_EQ(dir_->Read("TECH.sca"), "");
}

TEST_F(ScanRunTest, AResultFileThatCannotBeMadeIsReported)
{
    // The backslash makes "a" a directory, and the installation has none of that name, so
    // "a\b.sca" cannot be created. The box carries the file name as its title.
    snprintf(g_ScanPage.szName, sizeof g_ScanPage.szName, "a\\b");
    Slot(0, 29);
    RunScan(nullptr, nullptr);
    EXPECT_NE(dir_->ReadEventLogs().find("Message Box(a\\b.sca):Unable to Open or Find file"), std::string::npos);
}

TEST_F(ScanRunTest, ResultRowsOnePerLine)
{
    // Each line is a symbol, three values and a kind. The empty line and the one of blanks give no
    // row, the suffix of AAA.US1 is dropped, and CCC has no tokens after its symbol.
    ASSERT_TRUE(dir_->Write("r.sca", "AAA.US1 5.5 1 2 0 \n\n   \nBBB 1.25 0 0 77 \nCCC\n"));
    char n0[] = "Biggest % Gainers";
    char* names[SCAN_KINDS] = {n0};
    std::vector<ScanWinRow> rows;
    ASSERT_TRUE(ReadScanResults("r.sca", names, &rows));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_STREQ(rows[0].szSymbol, "AAA");
    EXPECT_FLOAT_EQ(rows[0].iValue1, 5.5f);
    EXPECT_FLOAT_EQ(rows[0].iValue3, 2);
    EXPECT_STREQ(rows[0].szDescript, "Biggest % Gainers");
    EXPECT_STREQ(rows[1].szSymbol, "BBB");
    EXPECT_STREQ(rows[1].szDescript, "");  // a kind outside the catalog
    EXPECT_STREQ(rows[2].szSymbol, "CCC");
    EXPECT_FLOAT_EQ(rows[2].iValue1, 1.25f);  // missing tokens keep the line before's
    EXPECT_EQ(rows[0].szTime[0], 0);
    // A file that cannot be read leaves no rows (and the program running).
    EXPECT_FALSE(ReadScanResults("none.sca", names, &rows));
    // The vector still held the three rows of the first read, so a failed read must empty it and
    // not just leave it alone.
    EXPECT_TRUE(rows.empty());
}

TEST_F(ScanRunTest, ScanQuotePageByteForByte)
{
    std::vector<ScanWinRow> rows(5);
    const char* names[5] = {"AAA", "BB.US1", "C", "DDDD", "E"};
    for (int i = 0; i < 5; i++) {
        memset(&rows[i], 0, sizeof rows[i]);
        snprintf(rows[i].szSymbol, sizeof rows[i].szSymbol, "%s", names[i]);
    }
    // The caller's header, the chart records and the zeros the writer puts in each have their own
    // byte value (0x5A, 0x11, 0), so every offset checked below tells where its byte came from.
    std::vector<unsigned char> header(792, 0x5A);
    // The program's chart state: the shared chart defaults.
    ChartDefaultRecords saved = g_ChartDefaults;
    // The header in use may lie outside g_ChartDefaults, so it is saved and restored on its own; a
    // copy of the structure alone would leave the 0x11 fill in it.
    ChartHeader* h = ChartDefaultHeader() ? ChartDefaultHeader() : &g_ChartDefaults.fileHeader;
    ChartHeader savedHeader = *h;
    memset(h, 0x11, sizeof *h);
    memset(g_ChartDefaults.slots, 0x11, sizeof g_ChartDefaults.slots);
    memset(g_ChartDefaults.overlays, 0x11, sizeof g_ChartDefaults.overlays);
    memset(g_ChartDefaults.reserved, 0x11, sizeof g_ChartDefaults.reserved);
    memset(&g_ChartDefaults.names, 0x11, sizeof g_ChartDefaults.names);
    ASSERT_TRUE(WriteScanQuotePage(header.data(), rows));
    std::string f = dir_->Read("SCAN.QPA");
    // The parts in file order: page header, chart header, slots, overlays, reserved records,
    // names, three counters, then 16 bytes and a 99-byte cell for each row. With 5 rows that is
    // 24984 + 12 + 80 + 495 = 25571 bytes.
    ASSERT_EQ(f.size(), 792u + 372 + 20160 + 840 + 2600 + 220 + 12 + 5 * 16 + 5 * 99);
    // 788 is 0x0314, stored low byte first: 0x14 at byte 2 and 0x03 at byte 3. Byte 4 is the
    // caller's filler again, so the writer's change stops there.
    EXPECT_EQ((unsigned char)f[2], 788 & 0xFF);
    EXPECT_EQ((unsigned char)f[3], 788 >> 8);
    EXPECT_EQ((unsigned char)f[4], 0x5A);
    EXPECT_EQ((unsigned char)f[792], 0x11);
    EXPECT_EQ(f.substr(792 + 372 + 20160 + 840, 52), std::string(48, '\x11') + std::string(4, '\0'))
        << "a reserved record's run-time reference is not stored";
    // Offset 24984, where the chart records end and the counters begin.
    size_t at = 792 + 372 + 20160 + 840 + 2600 + 220;
    int32_t count[3];
    memcpy(count, f.data() + at, 12);
    EXPECT_EQ(count[0], 0x3FFFFF);
    EXPECT_EQ(count[1], 0);
    EXPECT_EQ(count[2], 5);
    // The 16 bytes of each of the 5 rows come as one block of 80, so the first cell starts at 12 +
    // 80 = 92. Cells are filled up with blanks, not zeros, and "BB.US1" is cut at its dot.
    EXPECT_EQ(f.substr(at + 12, 80), std::string(80, '\0'));
    EXPECT_EQ(f.substr(at + 92, 99), "AAA" + std::string(96, ' '));
    EXPECT_EQ(f.substr(at + 92 + 99, 99), "BB" + std::string(97, ' '));
    // The overlays' in-use flags and the first byte of their names are cleared after the write.
    for (int k = 0; k < 10; k++) {
        const unsigned char* o = reinterpret_cast<const unsigned char*>(&g_ChartDefaults.overlays[k]);
        EXPECT_EQ(g_ChartDefaults.overlays[k].nInUse, 0);
        // Byte 12 of the overlay and the second character of its name still have the fill, so the
        // writer clears single fields and does not wipe the records.
        EXPECT_EQ(o[12], 0x11);
        EXPECT_EQ(g_ChartDefaults.names.aszNames[k][0], 0);
        EXPECT_EQ((unsigned char)g_ChartDefaults.names.aszNames[k][1], 0x11);
    }
    *h = savedHeader;
    g_ChartDefaults = saved;
}

// ---- the playlist

int Marked()
{
    // Starts at record 0, so a mark wrongly set on the empty slot would show up as one too many.
    int n = 0;
    for (int i = 0; i < g_nSymbolNodes; i++)
        n += QBuf[i].play == 1;
    return n;
}

// A page header of zeros with 788 at bytes 2 and 3, low byte first. The loader depends on that
// number: BAD.eqa is laid out like P0.eqa but has zeros there, and yields no items.
std::string Block792()
{
    std::string h(792, '\0');
    h[2] = (char)(788 & 0xFF);
    h[3] = (char)(788 >> 8);
    return h;
}

// Three 32-bit numbers with the count in the last. The length is given explicitly because the zero
// bytes would otherwise end the string at once.
std::string Count(int32_t n)
{
    int32_t c[3] = {0, 0, n};
    return std::string((const char*)c, 12);
}

// A zero-filled record of cb bytes with s at offset at. The text must fit in cb - at bytes:
// replace() would lengthen the string for a longer one and shift all that follows in the page.
std::string Padded(const std::string& s, size_t cb, size_t at = 0)
{
    std::string r(cb, '\0');
    r.replace(at, s.size(), s);
    return r;
}

TEST_F(ScanRunTest, PlaylistFromEachKindOfPage)
{
    char sz[8];
    for (const char* s : {"XA", "XB", "XC"}) {
        snprintf(sz, sizeof sz, "%s", s);
        SubscribeSymbol(sz);
    }
    // Record 0 is the empty slot, so the number of symbols is one less than the number of records.
    int symbols = g_nSymbolNodes - 1;
    QBuf[0].play = 0;
    // The empty name: every symbol, record 0 (the empty slot) left out.
    EXPECT_EQ(SetPlaylistFrom(PlaylistName(), 0), symbols);
    EXPECT_STREQ(PlaylistName(), "All");
    EXPECT_EQ(QBuf[0].play, 0);
    EXPECT_EQ(Marked(), symbols);
    EXPECT_TRUE(g_bPlaylistAll);

    // Eight cells of 99 bytes with the third empty: the page is expected to give seven items,
    // though its count field says 6. The blanks around SYM1 check that cells are trimmed.
    std::string cells = Padded("  SYM1  ", 99) + Padded("SYM2", 99) + Padded("", 99) + Padded("SYM4", 99);
    std::string more = Padded("SYM5", 99) + Padded("SYM6", 99) + Padded("SYM7", 99) + Padded("SYM8", 99);
    // The three ".eqa" layouts differ in tag, record size and place of the symbol: no tag, 400
    // bytes, offset 40; "V01", 416 bytes, offset 40; "V02", 264 bytes, offset 0. The length 4
    // given with a tag includes its closing zero.
    struct Page {
        const char* file;
        std::string bytes;
        // Given in another case than the file on disk: the name must come back spelled as the file
        // is, "Tech.QDA" as "TECH.qda".
        const char* name;   // as given
        const char* after;  // the name as it then reads
        int items;
    } pages[] = {
        {"x.scan.qda", "  AAA 1 0 0 4 \n\nBBB 2 0 0 4 \n\n\nCCC\nDDD\nEEE 0\n", "x.scan.qda", "x.scan.qda", 5},
        {"TECH.qda", Block792() + Count(6) + cells + more, "Tech.QDA", "TECH.qda", 7},
        {"OLD.qda", std::string(792, '\0') + "ROWDATA,1\n", "old.qda", "OLD.qda", 0},
        {"P0.eqa", Block792() + Count(2) + std::string(80, '\0') + Padded("E1", 400, 40) + Padded("E2", 400, 40),
         "p0.eqa", "P0.eqa", 2},
        {"P1.eqa", std::string("V01", 4) + Block792() + Count(1) + std::string(80, '\0') + Padded("E3", 416, 40),
         "P1.EQA", "P1.eqa", 1},
        {"P2.eqa", std::string("V02", 4) + Block792() + Count(2) + std::string(80, '\0') + Padded("E4", 264) +
         Padded("E5", 264), "p2.eqa", "P2.eqa", 2},
        {"BAD.eqa", std::string(792, '\0') + Count(1) + std::string(80, '\0') + Padded("E6", 400, 40), "bad.eqa",
         "BAD.eqa", 0},
        {"Q.qpa", Block792() + std::string(372 + 20160 + 840 + 2600 + 220, '\x22') + Count(2) + std::string(32, '\0') +
         Padded("QP1", 99) + Padded("QP2", 99), "q.qpa", "Q.qpa", 2},
        {"none.txt", "", "none.txt", "none.txt", 0},
    };
    // Loading Q.qpa overwrites the chart defaults, so they are put back after the loop, with the
    // header in use saved separately.
    ChartDefaultRecords saved = g_ChartDefaults;
    ChartHeader* pHeader = ChartDefaultHeader() ? ChartDefaultHeader() : &g_ChartDefaults.fileHeader;
    ChartHeader savedHeader = *pHeader;
    for (const Page& p : pages) {
        SCOPED_TRACE(p.file);
        ASSERT_TRUE(dir_->Write(p.file, p.bytes));
        // The name is written into the playlist's own buffer and that same buffer is passed on, so
        // the call rewrites its argument in place.
        snprintf(PlaylistName(), PLAYLIST_NAME_CHARS + 1, "%s", p.name);
        EXPECT_EQ(SetPlaylistFrom(PlaylistName(), 1), p.items);
        EXPECT_STREQ(PlaylistName(), p.after);
        // Marks must not pile up from page to page: after the seven of TECH.qda, OLD.qda has to
        // leave none. Symbols that were never subscribed, such as SYM1, must have gained a record
        // to be marked.
        EXPECT_EQ(Marked(), p.items);
        EXPECT_EQ(g_nPlaylistLoaded, p.items ? 1 : 0);
        EXPECT_FALSE(g_bPlaylistAll);
        char msg[400];
        snprintf(msg, sizeof msg, "Message Box(Playlist):Playlist set to %s which has %i items.", p.after, p.items);
        EXPECT_NE(dir_->ReadEventLogs().find(msg), std::string::npos);
    }
    // The ".qpa" page's chart went into the chart defaults, its run-time references cleared and
    // the header's main series and pen block kept.
    EXPECT_EQ(reinterpret_cast<const unsigned char*>(&g_ChartDefaults.slots[0])[0], 0x22);
    EXPECT_EQ(g_ChartDefaults.slots[0].uResultRef, 0u);
    EXPECT_EQ(pHeader->nPeriod, 0x22222222);
    EXPECT_EQ(pHeader->uPenBlockRef, savedHeader.uPenBlockRef);
    EXPECT_EQ(g_ChartDefaults.overlays[3].series.pBars, nullptr);
    EXPECT_EQ(g_ChartDefaults.reserved[7].uRef, 0u);
    EXPECT_EQ((unsigned char)g_ChartDefaults.names.aszNames[9][0], 0x22);
    *pHeader = savedHeader;
    g_ChartDefaults = saved;
    // A long page file name is kept whole.
    std::string longName(120, 'l');
    // 124 characters in all. A buffer that held less would cut off the extension first, and the
    // file would not be found.
    longName += ".sca";
    ASSERT_TRUE(dir_->Write(longName, "ZZZ 1 0 0 4 \n\n"));
    snprintf(PlaylistName(), PLAYLIST_NAME_CHARS + 1, "%s", longName.c_str());
    EXPECT_EQ(SetPlaylistFrom(PlaylistName(), 0), 1);
    EXPECT_EQ(PlaylistName(), longName);
    // "All" again is every symbol, not a file.
    snprintf(PlaylistName(), PLAYLIST_NAME_CHARS + 1, "All");
    // The record count is read afresh, since the pages above added symbols and the earlier number
    // is out of date.
    EXPECT_EQ(SetPlaylistFrom(PlaylistName(), 0), g_nSymbolNodes - 1);
    EXPECT_TRUE(g_bPlaylistAll);
}

// ---- scan pages

TEST_F(ScanRunTest, NewPageFileAndTheExistingName)
{
    EXPECT_EQ(CreateScanPage("TECH", "Tech stocks"), 1);
    std::string f = dir_->Read("TECH.scn");
    // 228 bytes of page block and 400 bytes after it, all zero in a new page. The strings below
    // are compared with their closing zero, hence the explicit lengths.
    ASSERT_EQ(f.size(), 628u);
    EXPECT_EQ(f.substr(24, 5), std::string("TECH\0", 5));
    EXPECT_EQ(f.substr(54, 12), std::string("Tech stocks\0", 12));
    EXPECT_EQ(f.substr(148, 5), std::string(".US1\0", 5));
    EXPECT_EQ(f.substr(228), std::string(400, '\0'));
    int32_t head[6];
    memcpy(head, f.data(), sizeof head);
    // The fifth number, at byte 16; the six together fill the 24 bytes before the name.
    EXPECT_EQ(head[4], 240);
    // The same name again: the page-exists message, the dialog stays.
    EXPECT_EQ(CreateScanPage("TECH", "Again"), 0);
    EXPECT_NE(dir_->ReadEventLogs().find("Message Box(TECH.scn):Page Exist or File Name invalid Please Choose a "
                                         "Different Name"), std::string::npos);
    // A refused name still changes the page in memory: the new description is kept there while the
    // file on disk keeps the old one.
    EXPECT_STREQ(g_ScanPage.szDescription, "Again");
    EXPECT_EQ(dir_->Read("TECH.scn").substr(54, 11), "Tech stocks");
    // Names the refused characters let through but that make no file name get the same message.
    for (const char* bad : {"a\\b", "CON", "a|b", "a\"b"}) {
        EXPECT_EQ(CreateScanPage(bad, ""), 0) << bad;
    }
    EXPECT_EQ(CreateScanPage("", "x"), 0);
}

TEST_F(ScanRunTest, ExistingScanNames)
{
    EXPECT_EQ(ChooseExistingScanPage("macd.scn"), 1);
    // The extension is dropped and the name put in capitals.
    EXPECT_STREQ(g_ScanPage.szName, "MACD");
    EXPECT_EQ(ChooseExistingScanPage(""), 0);
    std::string longName(30, 'n');
    EXPECT_EQ(ChooseExistingScanPage((longName + ".scn").c_str()), 0);  // 30 characters: refused
    EXPECT_STREQ(g_ScanPage.szName, "MACD");
    // Without its first character the name has 29, the longest that is accepted. The refused one
    // above left MACD in place.
    EXPECT_EQ(ChooseExistingScanPage((longName.substr(1) + ".scn").c_str()), 1);
    EXPECT_EQ(strlen(g_ScanPage.szName), 29u);
}

TEST_F(ScanRunTest, SlotsAddDeleteAndListLines)
{
    char f29[] = "Price %d to %d over %d days";
    char fBad[] = "%s %n %d";
    char* formats[SCAN_KINDS] = {};
    formats[29] = f29;
    formats[4] = fBad;
    formats[2] = f29;
    // Ten slots are all there are. They get kind 29, kind 4 and then kind 2 eight times, so a kind
    // may be used more than once.
    for (int i = 0; i < 10; i++)
        EXPECT_TRUE(AddScanSlot(i == 0 ? 29 : i == 1 ? 4 : 2));
    EXPECT_FALSE(AddScanSlot(3));  // the eleventh
    std::vector<std::string> lines = ScanListLines(formats);
    ASSERT_EQ(lines.size(), 10u);
    // A format with anything but %d for a number must not reach the formatting call, where %s or
    // %n would take a number for an address.
    EXPECT_EQ(lines[1], "%s %n %d");  // shown as it stands
    // Deleting the third of five lines selects the second; the first, the new first.
    memset(g_ScanSlots, 0, sizeof g_ScanSlots);
    for (int i = 0; i < 5; i++)
        AddScanSlot(i);
    EXPECT_EQ(DeleteScanLine(2), 1);
    // Kinds 0, 1 and 3 have no format here and still get a line each, so the line numbers stay in
    // step with the used slots.
    EXPECT_EQ(ScanListLines(formats).size(), 4u);
    EXPECT_EQ(g_ScanSlots[2].nUsed, 0);
    EXPECT_EQ(DeleteScanLine(0), 0);
    EXPECT_EQ(DeleteScanLine(7), -1);
    // Price Range customised with 5, 20 and 3.
    memset(g_ScanSlots, 0, sizeof g_ScanSlots);
    AddScanSlot(29);
    const double pr[3] = {5, 20, 3};
    // The dialog's fields go to the catalog record, not to the slot. The slot shows the new values
    // after the copy below, and the copy brings the catalog's unused flag with it, so that must be
    // set again.
    EXPECT_TRUE(StoreScanDialogFields(29, pr, 3));
    int slot = UsedScanSlot(0);
    ASSERT_EQ(slot, 0);
    g_ScanSlots[slot] = g_ScanCatalog[29];  // the slot := the catalog record, used
    g_ScanSlots[slot].nUsed = 1;
    EXPECT_EQ(g_ScanSlots[0].nP1, 5);
    EXPECT_EQ(g_ScanSlots[0].nP2, 20);
    EXPECT_EQ(g_ScanSlots[0].nP3, 3);
    EXPECT_EQ(ScanListLines(formats)[0], "Price 5 to 20 over 3 days");
    // Overbought/Oversold Buy: a buy line of 10 above p3 = -5 swaps them.
    const double ob[2] = {50, 10};
    StoreScanDialogFields(26, ob, 2);
    EXPECT_EQ(g_ScanCatalog[26].nP2, -5);
    EXPECT_EQ(g_ScanCatalog[26].nP3, 10);
    // The three-parameter dialog keeps whole numbers.
    const double macd[3] = {2.9, 12, 9};
    StoreScanDialogFields(4, macd, 3);
    // 2.9 becomes 2: the fraction is cut off, not rounded.
    EXPECT_EQ(g_ScanCatalog[4].nP1, 2);
    // Kind 25 has no dialog, so there is no view for it and storing fields is refused.
    EXPECT_EQ(ScanDialogView(25), 0);
    EXPECT_FALSE(StoreScanDialogFields(25, macd, 3));
    EXPECT_EQ(FormatScanListLine("%d%%", 7, 0, 0), "7%");
    // Four places for three numbers: the line is shown as it stands, since a fourth %d would have
    // no argument.
    EXPECT_EQ(FormatScanListLine("%d %d %d %d", 1, 2, 3), "%d %d %d %d");
}

TEST_F(ScanRunTest, PageFileRoundTrip)
{
    snprintf(g_ScanPage.szName, sizeof g_ScanPage.szName, "RT");
    g_ScanCatalog[4].nP1 = 30;
    AddScanSlot(4);
    ASSERT_TRUE(SaveScanPage());
    EXPECT_EQ(dir_->Read("RT.scn").size(), 628u);
    ResetScanCatalog();
    memset(g_ScanSlots, 0, sizeof g_ScanSlots);
    LoadScanPageSlots();
    EXPECT_EQ(g_ScanSlots[0].nUsed, 1);
    // Loading fills the catalog from the page's slots as well: the reset had put the built-in
    // value back, and the 30 can come from nowhere but the file.
    EXPECT_EQ(g_ScanCatalog[4].nP1, 30);
    // A short or missing file frees every slot and keeps the block.
    ASSERT_TRUE(dir_->Write("RT.scn", "short"));
    LoadScanPageSlots();
    EXPECT_EQ(g_ScanSlots[0].nUsed, 0);
    EXPECT_STREQ(g_ScanPage.szName, "RT");
}

// ---- the Data Group dialog

// Runs the dialog: the list's entries and selection noted, then the step's own ending.
std::vector<std::string> RunDataGroup(std::function<void(HWND hDlg, HWND hList)> end)
{
    // OpenDataGroup does not return until the dialog closes, so the step must be added before the
    // call and runs while the dialog is open. The step returns false as long as the window is not
    // there. The end function has to close the dialog.
    kdtest::ModalScript s;
    s.Add([&] {
        HWND hDlg = FindWindowA(nullptr, "Data Group Selection");
        if (!hDlg) return false;
        HWND hList = GetDlgItem(hDlg, IDC_DATA_GROUP_LIST);
        int n = (int)SendMessageA(hList, LB_GETCOUNT, 0, 0);
        char sz[MAX_PATH];
        for (int i = 0; i < n; i++) {
            SendMessageA(hList, LB_GETTEXT, i, (LPARAM)sz);
            s.Notes.push_back(sz);
        }
        s.Notes.push_back("selected " + std::to_string(SendMessageA(hList, LB_GETCURSEL, 0, 0)));
        end(hDlg, hList);
        return true;
    });
    OpenDataGroup(nullptr);
    EXPECT_TRUE(s.Finished());
    return s.Notes;
}

TEST_F(ScanRunTest, DataGroupListsThePagesAndSetsThePlaylist)
{
    HINSTANCE hInst = GetModuleHandleA(nullptr);
    vwInitViews(hInst);
    ToolkitHost saved = g_Host;
    g_Host.hInstance = hInst;
    for (const char* f : {"b.sca", "A.qda", "Z.eqa", "m.qpa", "x.txt"})
        ASSERT_TRUE(dir_->Write(f, std::string(f) == "b.sca" ? "AAA 1 0 0 4 \n\nBBB 1 0 0 4 \n\n" : ""));
    snprintf(PlaylistName(), PLAYLIST_NAME_CHARS + 1, "m.qpa");
    // Cancel changes nothing.
    std::vector<std::string> seen = RunDataGroup([](HWND hDlg, HWND) { PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0); });
    // Sorted without regard to case, x.txt left out as no page file, and the current playlist,
    // m.qpa, selected at index 2.
    EXPECT_EQ(seen, (std::vector<std::string>{"A.qda", "b.sca", "m.qpa", "Z.eqa", "selected 2"}));
    EXPECT_STREQ(PlaylistName(), "m.qpa");
    // A double click on an entry is OK: the playlist is set from it and told.
    RunDataGroup([](HWND hDlg, HWND hList) {
        // Setting the selection by message sends the dialog no notification, so the double click
        // is sent by hand. Index 1 is b.sca, the one file here with symbols in it.
        SendMessageA(hList, LB_SETCURSEL, 1, 0);
        SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDC_DATA_GROUP_LIST, LBN_DBLCLK), (LPARAM)hList);
    });
    EXPECT_STREQ(PlaylistName(), "b.sca");
    EXPECT_EQ(g_nPlaylistItems, 2);
    EXPECT_NE(dir_->ReadEventLogs().find("Message Box(Playlist):Playlist set to b.sca which has 2 items."),
              std::string::npos);
    g_Host = saved;
}

}  // namespace
