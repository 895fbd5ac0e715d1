// The stored form in files and in the keyed store: sizes, the 0D 0A translation, versions 5 to
// 10, the fall-back keys, and bad input that must change nothing.
#include "DefaultsFixture.h"

#include "defaults/TdFile.h"
#include "toolkit/VfmFile.h"

#include <vector>

namespace {

using tdtest::Bytes;

// Records are built in memory or laid out byte by byte, sent through a file or the keyed store,
// and read back field by field. LoadLevel2Defaults joins two sources: the stored record gives the
// values, and TradeDefaults.def, written by SetUp before each test, gives the tables of three
// markets and five exchanges, so a test that saves two markets loads three. Byte images meant for
// files go through TextMode first to get the 0D 0A form, while the image for the keyed store is
// written as it is. RoundTrip further down adds plain write and read helpers to the same set-up.
struct Storage : ::testing::Test {
    kdtest::InstallDir dir;
    void SetUp() override { dir.Write("TradeDefaults.def", tdtest::SmallDef()); }
    // A record of two markets and five exchanges, as the start-up builds it.
    static void Build(TradeDefaults* p) {
        // Starting from version 0 and a few flat fields, UpgradeTradeDefaults makes the arrays
        // itself; the tests then find two markets and five exchanges.
        p->Flat.nVersion = 0;
        strcpy(p->Flat.Nyse.szRoute, "ISI");
        p->Flat.Nyse.wEnableRoute = 1;
        p->Flat.nEqSizeDef = 100;
        p->Flat.fPriceDec = 0.01f;
        // ASSERT macros return from the function they stand in, so a failed upgrade ends Build
        // while the calling test runs on. The first test therefore checks both counts before it
        // relies on the arrays.
        ASSERT_TRUE(UpgradeTradeDefaults(p));
    }
    size_t Count(const std::string& s, char c) {
        size_t n = 0;
        for (char x : s) n += x == c;
        return n;
    }
};

TEST_F(Storage, TwoMarketsAndFiveExchangesStoreAsTheirSizeWithPointersZero) {
    TradeDefaults r;
    Build(&r);
    ASSERT_EQ(2, r.nMarkets);
    ASSERT_EQ(5, r.nExchanges);
    TdFile f;
    ASSERT_TRUE(f.OpenWrite("rec.def"));
    // The size is the flat block plus both arrays: 1064 + 2 * 80 + 5 * 272 = 2584. The return
    // value counts bytes before the translation, so it is smaller than the file on disk.
    EXPECT_EQ(2584, TradeDefaultsWrite(&r, &f));
    ASSERT_TRUE(f.Commit());
    EXPECT_NE(nullptr, r.pMarkets);  // the record keeps its arrays
    std::string raw = dir.Read("rec.def");
    // Undo the translation by hand and look at the fields.
    std::string content;
    // A 0D is dropped when a 0A follows it directly; a lone 0D is data and stays. The bytes 0D 0D
    // 0A thus come back as 0D 0A.
    for (size_t i = 0; i < raw.size(); ++i)
        if (!(raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n')) content += raw[i];
    ASSERT_EQ(2584u, content.size());
    // Each 0A in the content gained one 0D in the file, so the two sizes differ by exactly the
    // number of 0A bytes.
    EXPECT_EQ(2584u + Count(content, '\n'), raw.size());
    // The version field itself holds 0A and is therefore one of the translated bytes. Reading the
    // file without undoing the translation would shift all that follows offset 284.
    EXPECT_EQ('\n', content[284]);  // version 10
    EXPECT_EQ("LVLz", content.substr(1036, 4));
    // The last 8 bytes of the flat block are the two array pointers, 4 bytes each. They are stored
    // as zero because an address means nothing to the next reader.
    EXPECT_EQ(std::string(8, '\0'), content.substr(1056, 8));
    // The array sizes are stored in bytes, not in entries: 2 markets * 80 = 160 here, and 5
    // exchanges * 272 = 1360 in the next field.
    EXPECT_EQ(160u, *reinterpret_cast<const uint32_t*>(&content[1040]));
    EXPECT_EQ(1360u, *reinterpret_cast<const uint32_t*>(&content[1044]));
}

TEST_F(Storage, Byte1AAnywhereAndCrLfSplitAcrossReadsReadBack) {
    TradeDefaults r;
    Build(&r);
    // 25 entries * 272 bytes = 6800 = 0x1A90, so the byte size of the array puts a 1A into the
    // flat block. A C text-mode read on Windows takes 1A as the end of the file; this reader has
    // to go past it.
    ASSERT_TRUE(TdSetExchangeCount(&r, 25));     // 0x1A90 bytes of exchanges
    r.pMarkets[0].SizeDefNum = 26;               // 0x1A in an array
    r.Flat.nDragAmount = 0x1A0A1A;               // and in the flat block
    // Stored low byte first this is 0D 0A 0D 0D. The file then holds 0D 0D 0A 0D 0D, which mixes a
    // real pair with 0D bytes that must survive undoing the translation.
    r.Flat.n476 = 0x0D0D0A0D;           // a value the save does not refresh
    ASSERT_TRUE(SaveLevel2Defaults(&r, "big.def"));
    std::string raw = dir.Read("big.def");
    EXPECT_NE(std::string::npos, raw.find('\x1a'));
    TradeDefaults back;
    TdFile f;
    ASSERT_TRUE(f.OpenRead("big.def"));
    // This reads the flat block alone, before any definition is merged in, so the fields are seen
    // as they were stored.
    ASSERT_TRUE(TradeDefaultsReadFlat(&back, &f));
    EXPECT_EQ(0x1A0A1A, back.Flat.nDragAmount);
    EXPECT_EQ(0x0D0D0A0Du, back.Flat.n476);
    EXPECT_EQ(0x1A90, back.Flat.cbExchanges);
    f.Close();
    // One byte a read: every pair split across two reads.
    ASSERT_TRUE(f.OpenRead("big.def"));
    std::string one;
    char c;
    while (f.Read(&c, 1) == 1) one += c;
    // The loop ends at the first read that does not give one byte. The total must equal the
    // untranslated size, which shows that a 0D held back at the end of one read is neither lost
    // nor doubled in the next.
    EXPECT_EQ(static_cast<size_t>(TradeDefaultsSize(&r)), one.size());
    EXPECT_EQ(0x0D0D0A0Du, *reinterpret_cast<const uint32_t*>(&one[476]));
    f.Close();
    ASSERT_TRUE(LoadLevel2Defaults(&back, "big.def"));
    ASSERT_EQ(3, back.nMarkets);                 // the definition file decides
    EXPECT_EQ(26, back.pMarkets[0].SizeDefNum);
    // Build stored 100 in this field, and market 0 was set to 26 afterwards; the 26 found here
    // shows that the market entry wins over the flat field.
    EXPECT_EQ(26u, back.Flat.nEqSizeDef);        // flat fields refreshed from market 0
    EXPECT_STREQ("26", back.Flat.szEqSizeDef);
}

TEST_F(Storage, VersionFiveRebuildsTheLegacyExchangesAndMarkets) {
    // The image has no market or exchange entries and no tag, so what the loaded arrays hold must
    // come from the flat offsets set below and from the definition.
    Bytes b = tdtest::Flat(5, 0, 272, 0, false);
    b.U32(0, 200);                      // equities default size
    b.U32(332, 3);                      // options default size
    b.F32(64, 0.05f);
    b.Text(140, "ISI");                 // NYSE route
    b.Text(156, "LMT");                 // NYSE order type
    b.U16(172, 1);
    b.U16(174, 1);
    b.Text(392, "Cash");                // NYSE account
    b.U8(508, 2);                       // NYSE volume type
    b.Text(543, "AHR");                 // NYSE after-hours route
    // With its flag left at zero, the "MOC" at offset 228 must not be taken over. The check on key
    // 15 below expects an empty order type, whereas NYSE with its flags set gets "LMT".
    b.Text(212, "ISLD");                // NASDAQ route, type flag clear
    b.Text(228, "MOC");
    // A null file name in the load below stands for lvliidef.def, the name written here.
    dir.Write("lvliidef.def", tdtest::TextMode(b.s));
    TradeDefaults r;
    ASSERT_TRUE(LoadLevel2Defaults(&r, nullptr));
    EXPECT_EQ(10u, r.Flat.nVersion);
    ASSERT_EQ(5, r.nExchanges);
    const tdExchangeDefaultsRec* nyse = FindExchangeByKey(&r, 13);
    ASSERT_NE(nullptr, nyse);
    EXPECT_STREQ("NYSE", nyse->ExchangeName);
    EXPECT_STREQ("ISI", nyse->Route);
    EXPECT_STREQ("LMT", nyse->Type);
    EXPECT_STREQ("Cash", nyse->Account);
    EXPECT_STREQ("AHR", nyse->AfterHours);
    EXPECT_EQ(2, nyse->VolTypeCode);
    EXPECT_EQ(1, nyse->EnableRoute);
    EXPECT_EQ(10, nyse->bMarker);
    EXPECT_STREQ("", FindExchangeByKey(&r, 15)->Type);
    EXPECT_EQ(1, FindExchangeByKey(&r, 12)->MarketIndex);
    EXPECT_EQ(nullptr, FindExchangeByKey(&r, 16));   // the definition's fifth entry was replaced
    ASSERT_EQ(3, r.nMarkets);
    EXPECT_STREQ("Equities", r.pMarkets[0].MarketName);
    // Two flat offsets feed two markets: the 200 at offset 0 goes to market 0, the 3 at offset 332
    // to market 1.
    EXPECT_EQ(200, r.pMarkets[0].SizeDefNum);
    EXPECT_STREQ("Options", r.pMarkets[1].MarketName);
    EXPECT_EQ(3, r.pMarkets[1].SizeDefNum);
    EXPECT_FLOAT_EQ(0.05f, r.pMarkets[1].PriceDecNum);
    EXPECT_STREQ("Futures", r.pMarkets[2].MarketName); // beyond the first two: the definition's
}

TEST_F(Storage, VersionEightConvertsItsEntriesAndNeedsTheTag) {
    // The image announces one market and two exchange entries of 160 bytes, the older and shorter
    // entry form. The texts have to move from their offsets there to the fields of the 272-byte
    // entry.
    Bytes b = tdtest::Flat(8, 1, 160, 2);
    b += tdtest::Market("Equities", 500, 0.02f);
    Bytes l(160);
    l.U32(0, 13);
    l.U8(8, 1);
    l.U8(10, 3);
    l.Text(36, "ARCA");
    l.Text(52, "LMT");
    l.Text(68, "AH");
    l.Text(84, "Margin");
    l.Text(92, "DAY");
    b += l;
    Bytes l2(160);
    l2.U32(0, 99);                      // not declared: dropped
    b += l2;
    dir.Write("v8.def", tdtest::TextMode(b.s));
    TradeDefaults r;
    ASSERT_TRUE(LoadLevel2Defaults(&r, "v8.def"));
    EXPECT_EQ(10u, r.Flat.nVersion);
    // The test puts neither drag value into the image; 10 and 1 are what the record must hold once
    // it has been brought up to date.
    EXPECT_EQ(10, r.Flat.nDragAmount);
    EXPECT_EQ(1, r.Flat.nDragSide);
    EXPECT_EQ(500, r.pMarkets[0].SizeDefNum);
    const tdExchangeDefaultsRec* e = FindExchangeByKey(&r, 13);
    ASSERT_NE(nullptr, e);
    EXPECT_STREQ("ARCA", e->Route);
    EXPECT_STREQ("LMT", e->Type);
    EXPECT_STREQ("AH", e->AfterHours);
    EXPECT_STREQ("Margin", e->Account);
    EXPECT_STREQ("DAY", e->Expiration);
    EXPECT_EQ(3, e->VolTypeCode);       // files keep the volume type
    // No name was put into the old entry, so this one comes from the definition entry with key 13.
    EXPECT_STREQ("NYSE", e->ExchangeName);
    // The tag at offset 1036 is cleared and all else stays the same, so the refusal below can have
    // no other cause.
    b.U32(1036, 0);
    dir.Write("v8.def", tdtest::TextMode(b.s));
    TradeDefaults t;
    EXPECT_FALSE(LoadLevel2Defaults(&t, "v8.def"));
}

TEST_F(Storage, VersionSevenTakesTheShownSizeAndStepsToNine) {
    TradeDefaults r;
    r.Flat.nVersion = 7;
    r.Flat.uTag = 0;
    r.Flat.nSizeShow = 300;
    ASSERT_TRUE(TdSetMarketCount(&r, 2));
    ASSERT_TRUE(UpgradeTradeDefaults(&r));
    // UpgradeTradeDefaults by itself stops at 9 here, while the version 8 and version 9 images of
    // the neighbouring tests are at 10 after a complete load.
    EXPECT_EQ(9u, r.Flat.nVersion);
    EXPECT_EQ(kTradeDefaultsTag, r.Flat.uTag);
    // The single flat value 300 is spread over the markets; the second one is checked because a
    // copy into market 0 alone would miss it.
    EXPECT_EQ(300, r.pMarkets[1].SizeShowNum);
    EXPECT_EQ(10, r.Flat.nDragAmount);
    r.Flat.nVersion = 11;  // a layout newer than this program
    EXPECT_FALSE(UpgradeTradeDefaults(&r));
}

TEST_F(Storage, VersionNineThroughTheKeyedStoreLeavesTheVolumeTypeZero) {
    Bytes b = tdtest::Flat(9, 0, 160, 1);
    Bytes l(160);
    l.U32(0, 12);
    // The volume type 2 sits at the same offset as in the version 8 file test, where it is kept.
    // Through the keyed store the same kind of entry must end with 0.
    l.U8(10, 2);
    l.Text(36, "OPT");
    b += l;
    VfmFile* pFile = VfmOpen("store.vfm");
    ASSERT_NE(nullptr, pFile);
    VfmRecord* w = VfmOpenRecord(pFile, "rec", VFM_OPEN_CREATE);
    ASSERT_NE(VFM_NO_RECORD, w);
    // The image goes in without TextMode: the keyed store holds the plain bytes, and the count
    // returned is the plain size.
    ASSERT_EQ(static_cast<int>(b.s.size()), VfmWrite(w, b.s.data(), static_cast<int>(b.s.size())));
    VfmCloseRecord(w);
    VfmRecord* rr = VfmOpenRecord(pFile, "rec", VFM_OPEN_READ);
    TradeDefaults r;
    ASSERT_TRUE(TradeDefaultsReadVfm(&r, rr));
    VfmCloseRecord(rr);
    EXPECT_EQ(10u, r.Flat.nVersion);
    const tdExchangeDefaultsRec* e = FindExchangeByKey(&r, 12);
    ASSERT_NE(nullptr, e);
    EXPECT_STREQ("OPT", e->Route);
    EXPECT_EQ(0, e->VolTypeCode);
    // Written back whole through the store: the bytes it took.
    VfmRecord* w2 = VfmOpenRecord(pFile, "rec2", VFM_OPEN_CREATE);
    EXPECT_EQ(TradeDefaultsSize(&r), TradeDefaultsWriteVfm(&r, w2));
    VfmCloseRecord(w2);
    VfmRecord* r2 = VfmOpenRecord(pFile, "rec2", VFM_OPEN_READ);
    TradeDefaults back;
    ASSERT_TRUE(TradeDefaultsReadVfm(&back, r2));
    VfmCloseRecord(r2);
    EXPECT_STREQ("OPT", FindExchangeByKey(&back, 12)->Route);
    VfmClose(pFile);
}

TEST_F(Storage, UndeclaredKeysFallBackOrAreDropped) {
    TradeDefaults r;
    ASSERT_EQ(0, ReadTradeDefaultsDef(&r));
    // "lands" is the key of the entry that should receive the route. In 0x006B000B the upper half
    // 0x6B is 'k'; the second key is 0x0077100C, and its region 0x77 gives way to 0x73, 's',
    // because of bit 0x1000.
    struct { uint32_t key; uint32_t lands; bool ok; } k[] = {
        {11, 0x006B000B, true},          // no entry 11: the one keyed 11, region 'k'
        {0x1000 | 12 | (0x77u << 16), 0x0073000C, true},  // bit 0x1000: the spread entry
        {14, 0, false},                  // dropped
        {13, 13, true},
    };
    for (const auto& c : k) {
        Bytes e = tdtest::Exchange(c.key, "R1");
        tdExchangeDefaultsRec s;
        memcpy(&s, e.s.data(), sizeof s);
        // All keys are applied to one record. The three that are accepted land on different
        // entries, so an earlier "R1" cannot make a later check pass.
        EXPECT_EQ(c.ok, ApplyStoredExchange(&r, &s)) << c.key;
        if (c.ok) {
            EXPECT_STREQ("R1", FindExchangeByKey(&r, c.lands)->Route) << c.key;
        }
    }
}

TEST_F(Storage, BadInputFailsAndChangesNothing) {
    TradeDefaults keep;
    ASSERT_TRUE(TdSetMarketCount(&keep, 1));
    // The 77 is a marker: a load that cleared or replaced the record before it found the error
    // would lose it.
    keep.pMarkets[0].SizeDefNum = 77;
    struct Case {
        const char* what;
        Bytes b;
    };
    Bytes tooManyMarkets = tdtest::Flat(10, 24, 272, 0);
    // All 24 entries are really present, so the count must be the reason for the refusal and not a
    // short file. The 48 exchanges below follow the same plan.
    for (int i = 0; i < 24; ++i) tooManyMarkets += tdtest::Market("M", 1, 0.01f);
    Bytes tooManyExchanges = tdtest::Flat(10, 0, 272, 48);
    for (int i = 0; i < 48; ++i) tooManyExchanges += tdtest::Exchange(13, "R");
    Bytes oddMarkets = tdtest::Flat(10);
    // 100 is no multiple of the 80-byte market entry. The 100 bytes do follow, so again the length
    // of the file is not what fails.
    oddMarkets.U32(1040, 100);
    oddMarkets += Bytes(100);
    Bytes noTag = tdtest::Flat(10, 0, 272, 0, false);
    Bytes cutShort = tdtest::Flat(10, 2, 272, 0);          // sizes announce markets: none follow
    Bytes cutInside = tdtest::Flat(10, 2, 272, 0);
    // Two markets announce 160 bytes and one entry supplies 80, so the data ends in the middle of
    // the array.
    cutInside += tdtest::Market("Equities", 1, 0.01f);
    Bytes shortFlat = tdtest::Flat(10);
    // The flat block needs 1064 bytes; 1000 end before the tag and the array sizes.
    shortFlat.s.resize(1000);
    Case cases[] = {{"24 markets", tooManyMarkets}, {"48 exchanges", tooManyExchanges},
                    {"100-byte market array", oddMarkets}, {"no tag at version 10", noTag},
                    {"ends after the flat block", cutShort}, {"cut inside the markets", cutInside},
                    {"short flat block", shortFlat}};
    for (const Case& c : cases) {
        dir.Write("bad.def", tdtest::TextMode(c.b.s));
        EXPECT_FALSE(LoadLevel2Defaults(&keep, "bad.def")) << c.what;
        // The count is asserted before the index below, since a record that lost its array would
        // have no entry 0 to look at.
        ASSERT_EQ(1, keep.nMarkets) << c.what;
        EXPECT_EQ(77, keep.pMarkets[0].SizeDefNum) << c.what;
    }
    EXPECT_FALSE(LoadLevel2Defaults(&keep, "missing.def"));
}

TEST_F(Storage, ASaveIntoAReadOnlyFileFailsAndKeepsTheOldFile) {
    TradeDefaults r;
    Build(&r);
    dir.Write("ro.def", "old");
    SetFileAttributesA(dir.File("ro.def").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(SaveLevel2Defaults(&r, "ro.def"));
    EXPECT_EQ("old", dir.Read("ro.def"));
    SetFileAttributesA(dir.File("ro.def").c_str(), FILE_ATTRIBUTE_NORMAL);
    // A failed save must clear up after itself, too: no temporary file may stay beside the target.
    EXPECT_FALSE(dir.Exists("ro.def.tmp"));
    // A file name that cannot be made fails too.
    EXPECT_FALSE(SaveLevel2Defaults(&r, "nofolder\\x.def"));
    // The same save succeeds once the attribute is gone, which shows that the read-only attribute
    // caused the first failure.
    EXPECT_TRUE(SaveLevel2Defaults(&r, "ro.def"));
    EXPECT_NE("old", dir.Read("ro.def"));
}

TEST_F(Storage, CopyOverTheDefinitionKeepsItsTablesAndTakesTheValues) {
    TradeDefaults src;
    Build(&src);
    src.pMarkets[0].SizeDefNum = 321;
    TradeDefaults dst;
    TradeDefaultsCopyOverDef(&dst, &src);
    // The source has two markets and the copy has three: the definition sets the shape, the source
    // fills market 0 with 321, and "Futures" has no partner in the source and stays as defined.
    ASSERT_EQ(3, dst.nMarkets);
    EXPECT_EQ(321, dst.pMarkets[0].SizeDefNum);
    EXPECT_STREQ("Futures", dst.pMarkets[2].MarketName);
    EXPECT_EQ(5, dst.nExchanges);
}

} // namespace

namespace {

// A record read and written again is the file it came from: the definition's entries each keep
// their stored values, also where the definition lists a key twice or the stored array is longer
// than the definition's (blank entries, all of key 0).
struct RoundTrip : Storage {
    // The helper bypasses SaveLevel2Defaults, so no flat field is refreshed on the way and the
    // file shows the record as it stands.
    static void Save(TradeDefaults* p, const char* pszName) {
        TdFile f;
        ASSERT_TRUE(f.OpenWrite(pszName));
        EXPECT_EQ(TradeDefaultsSize(p), TradeDefaultsWrite(p, &f));
        ASSERT_TRUE(f.Commit());
    }
    static void Load(TradeDefaults* p, const char* pszName) {
        TdFile f;
        ASSERT_TRUE(f.OpenRead(pszName));
        EXPECT_TRUE(TradeDefaultsRead(p, &f));
    }
};

TEST_F(RoundTrip, ReadThenWriteGivesTheSameFile) {
    // Key 13 is listed twice. A search by key finds one entry for both, so stored values have to
    // be matched by position as well, or the route of one twin would end up in the other.
    const char* kTwiceDef =
        "[SETUP]\nNumMarkets = 2\nNumExchanges = 3\n\n"
        "[MARKET_0]\nMarketName = \"Equities\"\n[MARKET_1]\nMarketName = \"Options\"\n\n"
        "[EXCHANGE_0]\nExchangeID = 13\nExchangeName = \"NYSE\"\nMarketIndex = 0\n"
        "[EXCHANGE_1]\nExchangeID = 13\nExchangeName = \"NYSE2\"\nMarketIndex = 0\n"
        "[EXCHANGE_2]\nExchangeID = 15\nExchangeName = \"NASDAQ\"\nMarketIndex = 0\n";
    struct Case {
        const char* name;
        const char* def;
        int nExtra;                   // blank entries past the definition's
        std::vector<const char*> routes;  // stored route of each entry ("" none)
    } cases[] = {
        {"the definition's shape", tdtest::SmallDef(), 0, {"ISI", "ADP", "CBOE", "GNET", "CME"}},
        {"a key listed twice", kTwiceDef, 0, {"", "ARCA", "ISLD"}},
        {"a key listed twice, the first set", kTwiceDef, 0, {"ARCA", "", "ISLD"}},
        {"blank entries past the definition's", tdtest::SmallDef(), 2, {"ISI", "ADP", "", "", "", "", "X"}},
    };
    for (const Case& c : cases) {
        dir.Write("TradeDefaults.def", c.def);
        TradeDefaults r;
        ASSERT_EQ(0, ReadTradeDefaultsDef(&r)) << c.name;
        // Entries added past the definition's have key 0. In the last case 5 + 2 = 7 entries, and
        // the route "X" on the seventh must survive although its key names nothing.
        ASSERT_TRUE(TdSetExchangeCount(&r, r.nExchanges + c.nExtra)) << c.name;
        ASSERT_EQ(static_cast<int>(c.routes.size()), r.nExchanges) << c.name;
        for (int i = 0; i < r.nExchanges; ++i) strcpy(r.pExchanges[i].Route, c.routes[i]);
        r.pMarkets[0].SizeDefNum = 300;
        // Market 0 and the flat field both get 300, so refreshing one from the other changes
        // nothing.
        r.Flat.nEqSizeDef = 300;
        Save(&r, "one.def");
        TradeDefaults back;
        Load(&back, "one.def");
        ASSERT_EQ(r.nExchanges, back.nExchanges) << c.name;
        for (int i = 0; i < r.nExchanges; ++i) EXPECT_STREQ(c.routes[i], back.pExchanges[i].Route) << c.name << " " << i;
        Save(&back, "two.def");
        // Comparing inside EXPECT_TRUE keeps two binary files out of the failure text, which
        // EXPECT_EQ would print in full.
        EXPECT_TRUE(dir.Read("one.def") == dir.Read("two.def")) << c.name;
        // The Level II defaults file's pair as well: its load refreshes the flat fields, its save
        // refreshes them again.
        ASSERT_TRUE(SaveLevel2Defaults(&back, "l1.def")) << c.name;
        TradeDefaults again;
        ASSERT_TRUE(LoadLevel2Defaults(&again, "l1.def")) << c.name;
        ASSERT_TRUE(SaveLevel2Defaults(&again, "l2.def")) << c.name;
        EXPECT_TRUE(dir.Read("l1.def") == dir.Read("l2.def")) << c.name;
    }
}

} // namespace
