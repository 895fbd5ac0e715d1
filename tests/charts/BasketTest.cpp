// Baskets in a throw-away installation: the files NAME.bsk in their new and old forms, the
// list's lookups, names that cannot name a file, and the registration with the feed's real-time
// basket calculator.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "charts/Basket.h"
#include "charts/HistoryFeedHost.h"
#include "feed/Feed.h"
#include "support/WinTest.h"

namespace {

// Takes the place of the feed's sender and reports 1 for each message, so subscriptions proceed
// without a connection.
int NoSend(const void*, int) { return 1; }

BasketEntry Entry(const char* psz, float fQuantity)
{
    BasketEntry e;
    memset(&e, 0, sizeof e);
    e.cInUse = 1;
    e.fQuantity = fQuantity;
    // strncpy writes no terminator when it fills its limit; the zeroed last byte, kept out of the
    // copy, ends a long symbol.
    strncpy(e.szSymbol, psz, sizeof e.szSymbol - 1);
    return e;
}

// Reads a float by copying its bytes, which works at any alignment. An offset too close to the end
// gives 0, so a short file fails the comparison instead of reading past the string.
float F32(const std::string& s, size_t off)
{
    float f = 0;
    if (off + 4 <= s.size()) memcpy(&f, s.data() + off, 4);
    return f;
}

class BasketTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CspShutdown();
        CspInit(NoSend);
        InitBaskets();
    }
    void TearDown() override
    {
        FreeBaskets();
        CspShutdown();
    }
    // As a member, the directory exists before SetUp runs and outlasts TearDown, so basket files
    // can be used throughout a test.
    kdtest::InstallDir dir_;
};

TEST_F(BasketTest, FilesRoundTripInBothForms)
{
    int n = NewBasket("TWO");
    ASSERT_EQ(0, n);
    strcpy(BasketAt(n)->szDescription, "Two of them");
    BasketAt(n)->fConstant = 5;
    AddBasketEntry(Entry("IBM", 100));
    AddBasketEntry(Entry("MSFT", 50));
    EXPECT_EQ(2, CountBasketEntries("#TWO"));
    // The lookup drops the leading #, the blank after it and the .BB0 suffix, so both spellings
    // reach the basket TWO.
    EXPECT_EQ(2, CountBasketEntries("# TWO.BB0"));
    ASSERT_TRUE(SaveBasket(n));
    std::string bytes = dir_.Read("TWO.bsk");
    ASSERT_EQ(180u, bytes.size()) << "4 + 88 + 2 x 44";
    // The mark includes its zero byte, hence the explicit length 4; a plain C string would compare
    // only three bytes.
    EXPECT_EQ(std::string("V01\0", 4), bytes.substr(0, 4));
    EXPECT_EQ(150.0f, F32(bytes, 4 + 64)) << "the quantity sum";
    EXPECT_EQ(BASKET_NEW_START_DAY, *(const int32_t*)(bytes.data() + 4 + 68));
    EXPECT_EQ(5.0f, F32(bytes, 4 + 84));
    // The second entry starts at 4 + 88 + 44 = 136, and its symbol lies 8 bytes in, at 144.
    EXPECT_EQ("MSFT", std::string(bytes.data() + 4 + 88 + 44 + 8));

    // The same basket in the old form: 76-byte header, 36-byte entries.
    std::string old(76 + 2 * 36, '\0');
    // The old form has no V01 mark: the file opens directly with the basket name. The description
    // is at 21, the start day at 56 and the constant at 72.
    memcpy(&old[0], "OLD", 3);
    memcpy(&old[21], "Two of them", 11);
    int32_t nDay = BASKET_NEW_START_DAY;
    memcpy(&old[56], &nDay, 4);
    float fc = 5, q1 = 100, q2 = 50;
    memcpy(&old[72], &fc, 4);
    old[76] = 1;
    memcpy(&old[76 + 4], &q1, 4);
    memcpy(&old[76 + 8], "IBM", 3);
    // The second old entry starts at 76 + 36 = 112 and is laid out like the first: in-use byte,
    // quantity at 4, symbol at 8.
    old[112] = 1;
    memcpy(&old[112 + 4], &q2, 4);
    memcpy(&old[112 + 8], "MSFT", 4);
    ASSERT_TRUE(dir_.Write("OLD.bsk", old));

    // Emptying the list makes the checks below depend on what the loader reads from disk, not on
    // the basket built above.
    FreeBaskets();
    InitBaskets();
    for (const char* name : {"TWO", "OLD"}) {
        ASSERT_EQ(1, LoadBasket(name)) << name;
        int i = BasketIndex(name);
        ASSERT_NE(nullptr, BasketAt(i));
        EXPECT_STREQ(name, BasketAt(i)->szName);
        EXPECT_STREQ("Two of them", BasketAt(i)->szDescription) << name;
        EXPECT_EQ(5.0f, BasketAt(i)->fConstant) << name;
        EXPECT_EQ(BASKET_NEW_START_DAY, BasketAt(i)->nStartDay) << name;
        // TWO.bsk holds a sum of 150, but loading leaves it at 0 in both forms, so code that needs
        // the sum cannot take it from a freshly loaded basket.
        EXPECT_EQ(0.0f, BasketAt(i)->fQuantitySum) << name;
        EXPECT_STREQ("IBM", BasketEntryAt(i, 0)->szSymbol) << name;
        EXPECT_EQ(100.0f, BasketEntryAt(i, 0)->fQuantity) << name;
        EXPECT_STREQ("MSFT", BasketEntryAt(i, 1)->szSymbol) << name;
        EXPECT_EQ(0, BasketEntryAt(i, 2)->cInUse) << name;
    }
    EXPECT_EQ(2, BasketCount());
    // Names compare exactly.
    EXPECT_FALSE(FindBasket("two"));
    EXPECT_EQ(BasketCount(), BasketIndex("two")) << "the closing header";
    EXPECT_TRUE(FindBasket("TWO"));
    EXPECT_EQ(-1, LoadBasket("NOSUCH"));
    EXPECT_EQ(2, BasketCount()) << "a missing file adds nothing";
}

TEST_F(BasketTest, NamesAndTextsStayInTheirPlace)
{
    // Names of more than 8 characters share a file; names that cannot name a file are refused.
    NewBasket("LONGNAME1");
    AddBasketEntry(Entry("IBM", 1));
    ASSERT_TRUE(SaveBasket(BasketIndex("LONGNAME1")));
    EXPECT_TRUE(dir_.Exists("LONGNAME.bsk"));
    EXPECT_EQ(1, LoadBasket("LONGNAME2"));
    // The file name is cut to LONGNAME, but the loaded basket keeps the full name it was asked
    // for, so it is found as LONGNAME2.
    EXPECT_STREQ("IBM", BasketEntryAt(BasketIndex("LONGNAME2"), 0)->szSymbol);
    // Path separators, a drive colon and an empty name are refused by both saving and loading,
    // which keeps basket files inside the installation.
    for (const char* bad : {"..\\x", "a/b", "c:x", ""}) {
        int i = NewBasket(bad);
        EXPECT_FALSE(SaveBasket(i)) << bad;
        EXPECT_EQ(-1, LoadBasket(bad)) << bad;
    }
    EXPECT_EQ(-1, LoadSymbolBasket("#"));
    EXPECT_EQ(-1, LoadSymbolBasket("#..\\..\\x"));
    // A description that fills its field ends inside it; so do entry symbols.
    std::string f("V01\0", 4);
    BasketHeader h;
    // No byte of the header is zero, so every text in it lacks a terminator and the loader has to
    // supply one.
    memset(&h, 'x', sizeof h);
    f.append((const char*)&h, sizeof h);
    BasketEntry e;
    memset(&e, 'y', sizeof e);
    e.cInUse = 1;
    f.append((const char*)&e, sizeof e);
    f.append("tail", 4);  // a short last entry is not read
    ASSERT_TRUE(dir_.Write("FULL.bsk", f));
    ASSERT_EQ(1, LoadBasket("FULL.bsk"));
    // The basket is called FULL after the file asked for, without .bsk, and not after the x bytes
    // in the header's name field.
    int i = BasketIndex("FULL");
    ASSERT_NE(nullptr, BasketAt(i));
    EXPECT_EQ(27u, strlen(BasketAt(i)->szDescription));
    EXPECT_EQ(31u, strlen(BasketEntryAt(i, 0)->szSymbol));
    EXPECT_EQ(0, BasketEntryAt(i, 1)->cInUse);
    // The closing header takes no entries.
    FindBasket("NOSUCH");
    // The failed search just above leaves the closing header current, so this add has no real
    // basket to go to and must be ignored.
    AddBasketEntry(Entry("IBM", 1));
    EXPECT_EQ(0, BasketEntryAt(BasketCount(), 0)->cInUse);
}

TEST_F(BasketTest, ARatioBasketRegistersEveryComponent)
{
    NewBasket("R3");
    // Unlike the history of a ratio basket, which uses two components, the calculator's definition
    // keeps all three legs.
    BasketAt(BasketIndex("R3"))->cType = 1;
    AddBasketEntry(Entry("IBM", 1));
    AddBasketEntry(Entry("MSFT", 2));
    AddBasketEntry(Entry("ORCL", 3));
    EXPECT_EQ(-1, RegisterBasketCalc("#R3")) << "the symbol is not registered";
    char sz[] = "#R3";
    // Registration looks the basket's own symbol up in the feed, so the same call that gave -1
    // succeeds only after this subscription.
    int nSymbol = SubscribeSymbol(sz);
    ASSERT_GT(nSymbol, 0);
    ASSERT_EQ(0, RegisterBasketCalc("#R3"));
    int nSlot = FindBasketDefinition(nSymbol);
    ASSERT_GE(nSlot, 0);
    // The record array stores pointers to definitions, so a slot's address is dereferenced once to
    // reach the definition itself.
    BasketDefinition* d = *(BasketDefinition**)RecordArraySlot(g_pBasketDefinitions, nSlot);
    EXPECT_EQ(3, d->nLegs);
    EXPECT_EQ(1, d->nKind);
    EXPECT_EQ(2.0f, d->legs[1].fWeight);
    EXPECT_EQ(LookupSymbolIndex("ORCL", 0), d->legs[2].nSymbol);
    EXPECT_EQ(-1, RegisterBasketCalc("#NOSUCH"));
    NewBasket("EMPTY");
    char sz2[] = "#EMPTY";
    ASSERT_GT(SubscribeSymbol(sz2), 0);
    EXPECT_EQ(0, RegisterBasketCalc("#EMPTY")) << "no entries: nothing to calculate";
    EXPECT_EQ(0, UpdateBasketValues());
}

TEST_F(BasketTest, ARegisteredBasketSymbolLoadsItsFile)
{
    NewBasket("LIVE");
    AddBasketEntry(Entry("IBM", 10));
    AddBasketEntry(Entry("MSFT", 5));
    ASSERT_TRUE(SaveBasket(BasketIndex("LIVE")));
    // With the list emptied, the basket can only come back from LIVE.bsk, which the subscription
    // below has to load.
    FreeBaskets();
    InitBaskets();
    CHistoryFeedHost host;
    // The host is attached only around SubscribeSymbol, so loading and handing over to the
    // calculator must both happen inside that call. It is detached before the local object goes
    // out of scope.
    SetFeedHost(&host);
    char sz[] = "#LIVE";
    int nSymbol = SubscribeSymbol(sz);
    SetFeedHost(nullptr);
    ASSERT_GT(nSymbol, 0);
    int i = BasketIndex("LIVE");
    ASSERT_NE(nullptr, BasketAt(i));
    EXPECT_STREQ("LIVE", BasketAt(i)->szName);
    EXPECT_EQ(1, BasketAt(i)->cHistoryBuilt);
    EXPECT_EQ(2, CountBasketEntries("#LIVE"));
    ASSERT_GE(FindBasketDefinition(nSymbol), 0) << "handed to the calculator";
    // Registered again: loaded once.
    EXPECT_EQ(0, LoadSymbolBasket("#LIVE"));
    EXPECT_EQ(1, BasketCount());
}

} // namespace
