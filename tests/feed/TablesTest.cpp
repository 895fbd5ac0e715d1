// The exchange and condition tables of "feed.tab" and the symbol table.
#include "FeedFixture.h"

#include <string.h>

namespace {

using TablesTest = FeedTest;

TEST_F(TablesTest, FeedTabSectionsCommentsAndLimits)
{
    // Text before the first header belongs to no table. The header that follows ends in spaces and
    // a tab, so the stock names load only if trailing blanks are dropped before the header is
    // compared.
    std::string text = "ignored before any header\r\n"
                       "[STOCK EXCHANGES]   \t\r\n";
    // STK0 to STK12 fill entries 0 to 12 of the stock table, which GetExchangeName picks by its
    // type argument.
    for (int i = 0; i < 13; i++) text += "STK" + std::to_string(i) + "\r\n";
    // A "//" remark is cut off with the space before it. An empty line inside a section still uses
    // up a code: CBOE is 0, the blank is 1, PHLX is 2 and AMEX is 3.
    text += "[OPTION EXCHANGES]\r\nCBOE // the board\r\n\r\nPHLX\r\nAMEX\r\n";
    // Headers are matched by case: had this one restarted the option table, code 0 would read
    // "lower" and no longer CBOE.
    text += "[option exchanges]\r\nlower\r\n";
    text += "[NASDAQ MARKET MAKERS]\r\n";
    // The names run from MM0 to MM32 with bare line feeds. The table holds 32, so MM31 is the last
    // one kept and MM32 is dropped.
    for (int i = 0; i < 33; i++) text += "MM" + std::to_string(i) + "\n";
    text += "[NYSE REGIONS]\nA-REGION-NAME-THAT-IS-LONGER-THAN-THIRTY-ONE-CHARACTERS\n";
    ASSERT_TRUE(dir_->Write("feed.tab", text));
    ResetFeedTab();
    ASSERT_EQ(0, LoadFeedTab());
    EXPECT_STREQ("CBOE", GetOptionExchangeName(0));
    EXPECT_STREQ("", GetOptionExchangeName(1));
    EXPECT_STREQ("PHLX", GetOptionExchangeName(2));
    EXPECT_STREQ("AMEX", GetExchangeName(12, 3));
    // Type 9 ignores the code: 3, -1 and -2 all give STK9. Type 12 reads the code in the option
    // table, and falls back to the stock table only when the code is negative.
    EXPECT_STREQ("STK9", GetExchangeName(9, 3));
    EXPECT_STREQ("STK9", GetExchangeName(9, -1));
    EXPECT_STREQ("STK12", GetExchangeName(12, -1) ) << "a negative code takes table 0's entry of the type";
    EXPECT_STREQ("MM31", GetMarketMakerName(31));
    EXPECT_STREQ("", GetMarketMakerName(32));
    EXPECT_STREQ("", GetMarketMakerName(-1));
    EXPECT_EQ(31u, strlen(GetNyseRegionName(0)));
    EXPECT_STREQ("", GetExchangeName(40, 0));
    // The edges of the names' table: the last type and code it holds, and those past them.
    EXPECT_STREQ("MM31", GetExchangeName(15, 31));
    EXPECT_STREQ("", GetExchangeName(15, 32));
    EXPECT_STREQ("STK9", GetExchangeName(9, -2));
    EXPECT_STREQ("", GetExchangeName(31, 0));
    EXPECT_STREQ("", GetExchangeName(-1, 0));
    // Tables loaded again after a reset answer with their new names.
    ASSERT_TRUE(dir_->Write("feed.tab", "[OPTION EXCHANGES]\r\nISE\r\n"));
    ResetFeedTab();
    // No LoadFeedTab call stands between the reset and this lookup, so the names have to arrive
    // without an explicit load.
    EXPECT_STREQ("ISE", GetExchangeName(12, 0));
    // Code 3 was AMEX in the first file. The new file names one exchange, so the old entries must
    // be emptied and not just overwritten from the front.
    EXPECT_STREQ("", GetExchangeName(12, 3));
}

TEST_F(TablesTest, WithoutFeedTabEveryNameIsEmpty)
{
    ResetFeedTab();
    EXPECT_STREQ("", GetOptionExchangeName(0));
    EXPECT_STREQ("", GetExchangeName(13, 2));
    EXPECT_STREQ("", GetBookExchangeName(0));
}

TEST_F(TablesTest, FormatCodes)
{
    // Each pair is a format code and its expected flags. Codes 12 and 14 share 6, and 13 and 15
    // share 7, so flags can't be turned back into a code. Codes 10 and 42 come back unchanged.
    const int kCodes[][2] = {{0, 24}, {1, 256}, {9, 2304}, {11, 5}, {12, 6}, {14, 6}, {13, 7},
                             {15, 7}, {16, 1}, {17, 2}, {18, 3}, {19, 4}, {20, 8}, {10, 10}, {42, 42}};
    for (auto& c : kCodes) EXPECT_EQ(c[1], FormatCodeToFlags(c[0])) << c[0];
}

TEST_F(TablesTest, FirstSymbolIndexAndLookups)
{
    // An empty table already counts one node, so the first symbol takes node 2 and record 1.
    // FindSymbol answers the node and LookupSymbolIndex the record, one lower; 0 from either means
    // not found.
    int n = AddSymbol("IBM", 0);
    EXPECT_EQ(1, n);
    EXPECT_EQ(2, FindSymbol("IBM", 0));
    EXPECT_EQ(1, LookupSymbolIndex("IBM", 0));
    EXPECT_EQ(0, FindSymbol("MSFT", 0));
    EXPECT_EQ(0, LookupSymbolIndex("MSFT", 0));
    EXPECT_STREQ("IBM", QBuf[1].szSymbol);
    EXPECT_EQ(3, QBuf[1].nSymbolLen);
    EXPECT_EQ(1, QBuf[1].nSelfIndex);
    EXPECT_EQ(' ', QBuf[1].cTickInd);
    EXPECT_FLOAT_EQ(1.0f, QBuf[1].fMultiplier);
    EXPECT_EQ(-1, QBuf[1].nOptionSlot);
    EXPECT_DOUBLE_EQ(0.01, QExt[1].dModel4);
    // tm_year counts from 1900, so -1900 stands for year 0.
    EXPECT_EQ(-1900, QBuf[1].t1.tm_year);
    EXPECT_EQ(5, QBuf[1].t1.tm_yday);
    EXPECT_STREQ("IBM", QBuf[1].hSymbol) << "symbol interned in the record store";
}

TEST_F(TablesTest, ASecondInitStartsAnEmptyTable)
{
    char name[16];
    // 1200 symbols push the arrays past their first 1000 entries; without that growth the capacity
    // check after the second init would prove nothing.
    for (int i = 1; i <= 1200; i++) {
        snprintf(name, sizeof(name), "S%05d", i);
        ASSERT_EQ(i, AddSymbol(name, 0));
    }
    ASSERT_EQ(0, InitSymbolTable());
    EXPECT_EQ(1, g_nSymbolNodes);
    EXPECT_EQ(1000, g_nSymbolCapacity) << "the arrays are made again at their first size";
    // No symbol of the table before is found from the new root.
    EXPECT_EQ(0, FindSymbol("S00001", 0));
    EXPECT_EQ(0, FindSymbol("S01200", 0));
    // This name had record 600 in the old table; getting 1 now shows that numbering starts over.
    ASSERT_EQ(1, AddSymbol("S00600", 0));
    EXPECT_EQ(1, LookupSymbolIndex("S00600", 0));
    EXPECT_TRUE(IsSymbolIndex(1));
    EXPECT_EQ(0, LookupSymbolIndex("S00601", 0));
    EXPECT_STREQ("S00600", QBuf[1].szSymbol);
}

TEST_F(TablesTest, KeysNamesAndLongNames)
{
    // The number passed with the name is part of the key, so a lookup must use the number the
    // symbol was added with.
    int a = AddSymbol("IBM", 0), b = AddSymbol("IBM", 1);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, LookupSymbolIndex("IBM", 0));
    EXPECT_EQ(b, LookupSymbolIndex("IBM", 1));
    // The record's text field holds 23 characters: a longer name is refused, not cut.
    EXPECT_EQ(0, AddSymbol("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0));
    EXPECT_EQ(1, nCspRefused);
    EXPECT_EQ(0, LookupSymbolIndex("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0));
    // Names that differ only after the 31st character find the same node.
    std::string s31(31, 'Q');
    EXPECT_EQ(0, LookupSymbolIndex((s31 + "X").c_str(), 0));
}

TEST_F(TablesTest, GrowthKeepsIndexesAndBalance)
{
    char name[16];
    // With the node that is always there, 998 symbols make 999 nodes, one short of the capacity.
    // Symbol 999 becomes node 1000 and triggers the growth.
    for (int i = 1; i <= 998; i++) {
        snprintf(name, sizeof(name), "S%05d", i); // sorted order: the worst case for a plain tree
        ASSERT_EQ(i, AddSymbol(name, 0));
    }
    EXPECT_EQ(1000, g_nSymbolCapacity);
    ASSERT_EQ(999, AddSymbol("S00999", 0));
    EXPECT_EQ(1500, g_nSymbolCapacity) << "node 1,000 grows every array first";
    for (int i = 1000; i <= 3000; i++) {
        snprintf(name, sizeof(name), "S%05d", i);
        ASSERT_EQ(i, AddSymbol(name, 0));
    }
    // Steps of 7 sample records from before and after the arrays grew; each must keep its index
    // and its text.
    for (int i = 1; i <= 3000; i += 7) {
        snprintf(name, sizeof(name), "S%05d", i);
        ASSERT_EQ(i, LookupSymbolIndex(name, 0)) << name;
        ASSERT_STREQ(name, QBuf[i].szSymbol);
    }
    // For 3000 symbols 2 log2(3001) is about 23.1, rounded up to 24. An unbalanced tree fed in
    // sorted order would be 3000 levels deep.
    EXPECT_LE(SymbolTreeHeight(), 24) << "red-black height stays within 2 log2(n + 1)";
}

TEST_F(TablesTest, ProductKindsFromTheText)
{
    struct {
        const char* text;
        int kind;
        int anyPrice;
    } kCases[] = {{"~SPRD", PRODUCTTYPE_OPTIONSPREAD, 1}, {"IBMAB#", PRODUCTTYPE_OPTION, 0},
                  {"ES@1", PRODUCTTYPE_PSEUDO, 0}, {"IBM^", PRODUCTTYPE_OPTIONROOT, 0},
                  {"#BASKET", PRODUCTTYPE_BASKET, 0}, {"IBM", PRODUCTTYPE_UNKNOWN, 0}};
    // The position of a mark matters: "#" at the end makes an option, at the start a basket. Text
    // without a mark stays unknown.
    for (auto& c : kCases) {
        int n = AddSymbol(c.text, 0);
        EXPECT_EQ(c.kind, QExt[n].eProductType) << c.text;
        EXPECT_EQ(c.anyPrice, QExt[n].bAllowAnyPrice) << c.text;
    }
    int n = AddSymbol("ESZ1", 0);
    // An explicit kind replaces what the text gave, and each later call replaces the kind set
    // before it, though the text stays the same.
    SetSymbolProductKind(n, "ESZ1", 16, 's');
    EXPECT_EQ(PRODUCTTYPE_FUTURESPREAD, QExt[n].eProductType);
    EXPECT_EQ(1, QExt[n].bAllowAnyDecimal);
    SetSymbolProductKind(n, "ESZ1", 19, 0);
    EXPECT_EQ(PRODUCTTYPE_FUTURE, QExt[n].eProductType);
    SetSymbolProductKind(n, "ESZ1", 13, 'n');
    EXPECT_EQ(PRODUCTTYPE_EQUITY, QExt[n].eProductType);
}

TEST_F(TablesTest, ResetKeepsWatchersLocalFlagAndFlagPrices)
{
    int n = AddSymbol("IBM", 0);
    QBuf[n].fLast = 12;
    QBuf[n].nWatchHead = 7;
    // Two flags are set so that the reset can be seen to drop one and keep the other.
    QBuf[n].cSymFlags = SYMF_LOCAL | SYMF_RECALC;
    QBuf[n].fFlagPrice1 = 3.5f;
    ASSERT_EQ(0, ClearQuoteRecord(n));
    EXPECT_EQ(0, QBuf[n].fLast);
    EXPECT_EQ(7, QBuf[n].nWatchHead);
    EXPECT_EQ(SYMF_LOCAL, QBuf[n].cSymFlags);
    EXPECT_FLOAT_EQ(3.5f, QBuf[n].fFlagPrice1);
    // Record 0 belongs to no symbol, so clearing it is refused with -1.
    EXPECT_EQ(-1, ClearQuoteRecord(0));
}

} // namespace
