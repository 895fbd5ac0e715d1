// The Dynamic Quote field catalogue: the long names as the layout files store them, the look-up
// by name, and one table of field and raw value to the cell's text and colour state, read from
// a symbol registered with the feed.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "FeedFixture.h"
#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "quotes/CountedText.h"
#include "quotes/DynQuoteFields.h"
#include "support/WinTest.h"
#include "toolkit/GwTrade.h"

namespace {

const DynQuoteField* Field(const char* pszName)
{
    const DynQuoteField* p = nullptr;
    EXPECT_EQ(0, FindDynQuoteField(pszName, &p)) << pszName;
    return p;
}

class DynQuoteCatalogue : public FeedTest {
protected:
    void SetUp() override {
        FeedTest::SetUp();
        n = Add("IBM");
        ASSERT_GT(n, 0);
        q = &QBuf[n];
        x = &QExt[n];
    }
    // The cell's text after a refresh of a new cell of the field.
    std::string Cell(const DynQuoteField* f, int* pColour = nullptr) {
        DynQuoteItem item = {};
        item.pField = f;
        FormatDynQuoteCell(&item, n);
        std::string s = item.pszValue ? item.pszValue : "<none>";
        if (pColour) *pColour = item.nColourState;
        FreeDynQuoteItemTexts(&item);
        return s;
    }
    std::string Price(float f) {
        char sz[64];
        WtFormatFloat(sz, f, static_cast<int>(q->uiFormat));
        return sz;
    }
    int n = 0;
    tdQBufRec* q = nullptr;
    tdQExtRec* x = nullptr;
};

TEST(DynQuoteFieldTables, LongNamesAndLookUps) {
    EXPECT_STREQ("--Balance Sheet--", DynQuoteFields[0].pszLongName);
    EXPECT_STREQ("  Exchange", DynQuoteFields[78].pszLongName);
    EXPECT_STREQ("  Strike Price", DynQuoteFields[44].pszLongName);
    EXPECT_STREQ("  S&P STARS Rating", DynQuoteFields[16].pszLongName);
    EXPECT_STREQ("Symbol", DynQuoteHeaderFields[4].pszLongName);
    EXPECT_STREQ("Sz:", DynQuoteHeaderFields[2].pszShortName);
    EXPECT_EQ(14, DynQuoteHeaderFields[4].nFormat);
    const DynQuoteField* p = nullptr;
    EXPECT_EQ(0, FindDynQuoteField("  Ask", &p));
    EXPECT_EQ(&DynQuoteFields[55], p);
    EXPECT_EQ(0, FindDynQuoteField("--Dividend--", &p));
    EXPECT_EQ(&DynQuoteFields[4], p);
    for (const char* pszMissing : {"  ask", "Ask", "  Ask ", ""}) {
        p = nullptr;
        EXPECT_EQ(5, FindDynQuoteField(pszMissing, &p)) << pszMissing;
        EXPECT_EQ(nullptr, p);
    }
    int nHeadings = 0;
    for (const DynQuoteField& f : DynQuoteFields) {
        if (f.nSource == DYN_SOURCE_HEADING) {
            ++nHeadings;
            EXPECT_EQ(0, strncmp(f.pszLongName, "--", 2)) << f.pszLongName;
        } else {
            EXPECT_EQ(0, strncmp(f.pszLongName, "  ", 2)) << f.pszLongName;
        }
    }
    EXPECT_EQ(9, nHeadings);
}

TEST_F(DynQuoteCatalogue, FieldsAndRawValuesToText) {
    q->uiFormat = 2;
    q->fLast = 101.5f;
    q->fPrev = 100.25f;
    q->fBid = 101.25f;
    q->fAsk = 101.75f;
    q->fBidsize = 1200;
    q->fLastsize = 300.4f;
    q->dCvol = 1234567;
    memcpy(q->XChange, "NYSEARCA", 8);
    strcpy(x->szCompanyName, "International Business Machines");
    x->nSharesOut = 3000000000u;
    x->fund1.nDivDate = 20261231;
    x->nExDivDate = 1234;
    x->nExpiration = 0;
    x->fund1.fYield = -99999.99f;
    x->fund1.fDivLastAmount = 1.5f;
    x->fBeta = 0.875f;
    x->fEps = 0;
    x->fund1.fAssets = 2.5f;
    struct Case {
        const char* pszName;
        std::string text;
    } cases[] = {
        {"  Last", Price(101.5f)},
        {"  Price", "101.500"},                 // the same value, without the price formatter
        {"  Previous", Price(100.25f)},
        {"  Bid", Price(GetEffectiveBid(n))},
        {"  Ask", Price(GetEffectiveAsk(n))},
        {"  Bid Size", "1200"},
        {"  Size Last", "300"},
        {"  Volume", "1234567.000"},
        {"  Exchange", "NYSEAR"},               // format 3: cut at its size
        {"  Company", "International Business Machines"},
        {"  Symbol", "IBM"},
        {"  Shares Outstanding", "3000000000"},
        {"  Div Pay Date", "2026/12/31"},
        {"  ExDiv Pay Date", "N/A"},            // 1234 is no date
        {"  Contract Exp Date", "N/A"},         // nor is 0
        {"  Yield", "N/A"},                     // the no-value mark
        {"  Latest Div Amount", "1.500"},
        {"  Volatility/Beta", "0.875"},
        {"  Price to Earnings", Price(0)},      // no earnings: 0, no division
        {"  Assets", Price(2.5f)},
        {"  Strike Price", "N/A"},
        {"  Year 1 Div", "N/A"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, Cell(Field(c.pszName))) << c.pszName;
    x->fEps = 4;
    EXPECT_EQ(Price(100.25f / 4), Cell(Field("  Price to Earnings")));
    // A heading is never refreshed.
    EXPECT_EQ("<none>", Cell(Field("--Dividend--")));
    // The header's last cell shows the currency.
    char szCurrency[8] = "";
    GetSymbolCurrency("IBM", szCurrency, n);
    EXPECT_EQ(szCurrency, Cell(&DynQuoteHeaderFields[4]));
}

TEST_F(DynQuoteCatalogue, FormatCodes) {
    struct Case {
        int nFormat, nSize;
        std::string raw;
        const char* pszText;
    } cases[] = {
        {1, 1, std::string("\xC8", 1), "200"},
        {2, 1, "Q", "Q"},
        {3, 4, "ABCDEFG", "ABCD"},
        {3, 8, std::string("AB\0CD", 5), "AB"},
        {5, 4, std::string("\xFF\xFF\xFF\xFF", 4), "4294967295"},
        {7, 4, std::string("\xFF\xFF\xFF\xFF", 4), "-1"},
        {9, 4, std::string("\x02\0\0\0", 4), "2"},
        {10, 8, std::string("TEXT\0XX", 7), "TEXT"},
        {11, 4, std::string("\x10\0\0\0", 4), "16"},
        {12, 4, std::string("\x10\0\0\0", 4), "16"},
        {13, 4, std::string("\x01\x00\x01\x00", 4), "1"},
        {0, 0, "", "N/A"},
        {16, 0, "", "N/A"},
    };
    for (const Case& c : cases) {
        DynQuoteField f = {"  Test", "Test", 20, DYN_SOURCE_QUOTE, c.nFormat, c.nSize, 0, nullptr};
        char raw[16] = {};
        memcpy(raw, c.raw.data(), c.raw.size());
        char sz[DYN_VALUE_CHARS + 1] = "";
        FormatDynFieldValue(f, raw, "IBM", n, sz);
        EXPECT_STREQ(c.pszText, sz) << "format " << c.nFormat;
    }
    DynQuoteField f = {"  Test", "Test", 20, DYN_SOURCE_QUOTE, 4, 8, 0, nullptr};
    double d = 2.5;
    char sz[DYN_VALUE_CHARS + 1] = "";
    FormatDynFieldValue(f, &d, "IBM", n, sz);
    EXPECT_STREQ("2.500", sz);
    float fl = 1.25f;
    f.nFormat = 6;
    FormatDynFieldValue(f, &fl, "IBM", n, sz);
    EXPECT_STREQ("1.250", sz);
    fl = -99999.99f;
    f.nFormat = 15;
    FormatDynFieldValue(f, &fl, "IBM", n, sz);
    EXPECT_STREQ("N/A", sz);
}

TEST_F(DynQuoteCatalogue, ChangeColoursAndTheChangedMark) {
    q->fPrev = 10;
    struct Case {
        float fLast;
        int nColour;
    } cases[] = {{10, DYN_COLOUR_UP}, {11, DYN_COLOUR_UP}, {9.5f, DYN_COLOUR_DOWN}};
    for (const Case& c : cases) {
        q->fLast = c.fLast;
        int nColour = -1;
        EXPECT_EQ(Price(c.fLast - 10), Cell(Field("  Change"), &nColour));
        EXPECT_EQ(c.nColour, nColour) << c.fLast;
    }
    // Other fields keep the normal state; an unchanged text leaves the mark alone.
    DynQuoteItem item = {};
    item.pField = Field("  Last");
    item.nColourState = DYN_COLOUR_NORMAL;
    FormatDynQuoteCell(&item, n);
    EXPECT_STREQ("Last", item.pszLabel);
    EXPECT_EQ(1, item.bChanged);
    EXPECT_EQ(DYN_COLOUR_NORMAL, item.nColourState);
    item.bChanged = 0;
    FormatDynQuoteCell(&item, n);
    EXPECT_EQ(0, item.bChanged);
    q->fLast = 12;
    FormatDynQuoteCell(&item, n);
    EXPECT_EQ(1, item.bChanged);
    EXPECT_EQ(Price(12), item.pszValue);
    FreeDynQuoteItemTexts(&item);
}

TEST_F(DynQuoteCatalogue, RefreshCountsTheCellsThatChanged) {
    std::vector<DynQuoteItem> items(DYN_QUOTE_FIELDS);
    std::vector<DynQuoteItem*> cells;
    for (int i = 0; i < DYN_QUOTE_FIELDS; ++i) {
        items[i] = DynQuoteItem();
        items[i].pField = &DynQuoteFields[i];
        cells.push_back(&items[i]);
    }
    // Every field but the 9 headings gets its first text.
    EXPECT_EQ(DYN_QUOTE_FIELDS - 9, RefreshDynQuoteCells(cells.data(), DYN_QUOTE_FIELDS, n));
    EXPECT_EQ(0, RefreshDynQuoteCells(cells.data(), DYN_QUOTE_FIELDS, n));
    // A new last moves "  Last", "  Price" and "  Change"; the marks stay until painting.
    q->fLast = 5;
    EXPECT_EQ(3, RefreshDynQuoteCells(cells.data(), DYN_QUOTE_FIELDS, n));
    EXPECT_EQ(1, Cell(Field("  Last")) == items[62].pszValue);
    for (DynQuoteItem& it : items) FreeDynQuoteItemTexts(&it);
}

} // namespace

namespace {

TEST(CountedStrings, LengthsUpTo65535AndShortReads) {
    kdtest::InstallDir dir;
    struct Case {
        uint32_t nLength;      // the stored length word
        size_t nBytes;         // the bytes that follow it
        int nResult;
        size_t nRead;
    } cases[] = {
        {0, 0, 0, 0}, {5, 5, 0, 5}, {65535, 65535, 0, 65535}, {65536, 65536, -1, 0}, {10, 4, -1, 0},
        {0x80000000u, 8, -1, 0},
    };
    for (const Case& c : cases) {
        std::string bytes(reinterpret_cast<const char*>(&c.nLength), 4);
        bytes += std::string(c.nBytes, 'a');
        ASSERT_TRUE(dir.Write("counted.bin", bytes));
        FILE* f = fopen("counted.bin", "rb");
        ASSERT_NE(nullptr, f);
        std::string text = "old";
        EXPECT_EQ(c.nResult, ReadCountedString(&text, f)) << c.nLength;
        EXPECT_EQ(c.nRead, text.size()) << c.nLength;
        fclose(f);
    }
    FILE* f = fopen("counted.bin", "wb");
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(0, WriteCountedString("IBM", f));
    fclose(f);
    EXPECT_EQ(std::string("\3\0\0\0IBM", 7), dir.Read("counted.bin"));
    EXPECT_EQ(-1, WriteCountedString("IBM", nullptr));
}

} // namespace
