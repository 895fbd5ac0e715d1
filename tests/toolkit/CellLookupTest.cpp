// The dynamic quote window's field lookup and cell rectangles: a real window with its symbol
// box as control 5227 for the header row.
#include <gtest/gtest.h>

#include <windows.h>

#include "toolkit/CellLookup.h"

namespace {

// Gives the tests one set of numbers: columns repeat every 90 + 4 = 94 and rows every 20 + 2 = 22.
// The grid tests leave hWnd null; the header test passes a real window, whose symbol box is the
// starting point.
DynQuoteLayout Layout(HWND hWnd = nullptr) {
    DynQuoteLayout l = {};
    l.hWnd = hWnd;
    l.nHeaderHeight = 18;
    l.nHeaderGap = 3;
    l.nHeaderWidth = 60;
    l.nCellHeight = 20; // H
    l.nGapX = 4;        // GX
    l.nGapY = 2;        // GY
    l.nCellWidth = 90;  // W
    l.nOriginX = 10;    // X0
    l.nOriginY = 30;    // Y0
    l.nRows = 4;        // R
    return l;
}

bool Same(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != 0; }

} // namespace

TEST(CellLookup, GridCellsFillColumnByColumn) {
    const DynQuoteLayout l = Layout();
    // With 4 rows, cell 5 is column 5 / 4 = 1 and row 5 % 4 = 1, so its left is 10 + 94 = 104 and
    // its top 32 + 22 = 54. The first row starts one gap below the origin, while the first column
    // starts right at it.
    struct Case {
        int n;
        RECT want;
    } k[] = {
        {0, {10, 32, 100, 52}},                          // (X0, Y0 + GY)
        {3, {10, 32 + 3 * 22, 100, 52 + 3 * 22}},        // last row of the first column
        {5, {10 + 94, 30 + 2 * 2 + 20, 104 + 90, 54 + 20}}, // (X0 + W + GX, Y0 + 2 GY + H)
        {8, {10 + 2 * 94, 32, 10 + 2 * 94 + 90, 52}},
    };
    for (const Case& c : k) {
        // Cleared for each case, so a call that writes nothing cannot pass on the previous cell's
        // result.
        RECT rc = {};
        EXPECT_EQ(kCellOk, GetGridCellRect(c.n, &rc, &l)) << c.n;
        EXPECT_TRUE(Same(rc, c.want)) << "cell " << c.n << ": " << rc.left << "," << rc.top << "," << rc.right << ","
                                      << rc.bottom;
    }
}

TEST(CellLookup, MissingInputAnswersSix) {
    DynQuoteLayout l = Layout();
    // Four different values, so a write to any edge by a failing call would show.
    RECT rc = {1, 2, 3, 4};
    EXPECT_EQ(kCellMissingInput, GetGridCellRect(0, nullptr, &l));
    EXPECT_EQ(kCellMissingInput, GetGridCellRect(0, &rc, nullptr));
    // Set only after the null checks, so those run against an otherwise valid layout.
    l.nRows = 0;
    EXPECT_EQ(kCellMissingInput, GetGridCellRect(0, &rc, &l)) << "no rows: no division by zero";
    EXPECT_TRUE(Same(rc, RECT{1, 2, 3, 4})) << "out unchanged";
    EXPECT_EQ(kCellMissingInput, GetHeaderCellRect(0, nullptr, &l));
    EXPECT_EQ(kCellMissingInput, GetHeaderCellRect(0, &rc, nullptr));
}

TEST(CellLookup, HeaderCellsStartOneGapRightOfTheSymbolBox) {
    HINSTANCE hInst = GetModuleHandleA(nullptr);
    HWND hWnd = CreateWindowA("STATIC", "dq", WS_POPUP, 100, 100, 600, 200, nullptr, nullptr, hInst, nullptr);
    ASSERT_TRUE(hWnd);
    // For a child window the menu argument carries the control id. The box spans x 7 to 87, so
    // header cell 0 starts at 90. Its top is the box's 5, but its height is the layout's 18 and
    // not the box's 21.
    HWND hBox = CreateWindowA("EDIT", "", WS_CHILD | WS_VISIBLE, 7, 5, 80, 21, hWnd,
                              reinterpret_cast<HMENU>(IDC_DYNQUOTE_SYMBOL), hInst, nullptr);
    ASSERT_TRUE(hBox);
    const DynQuoteLayout l = Layout(hWnd);
    RECT rc = {};
    ASSERT_EQ(kCellOk, GetHeaderCellRect(0, &rc, &l));
    EXPECT_TRUE(Same(rc, RECT{87 + 3, 5, 87 + 3 + 60, 5 + 18})) << rc.left << "," << rc.top;
    ASSERT_EQ(kCellOk, GetHeaderCellRect(2, &rc, &l));
    // Header cells repeat every 60 + 3 = 63, which puts cell 2 at 90 + 126 = 216.
    EXPECT_EQ(87 + 3 + 2 * 63, rc.left);
    EXPECT_EQ(rc.left + 60, rc.right);
    DestroyWindow(hWnd);
}

TEST(CellLookup, NamesCompareExactlyInTableOrder) {
    DynQuoteField table[kDynQuoteFieldCount] = {};
    const char* names[] = {"Last", "Bid", "Ask", "Bid"};
    // Every slot gets a name that is not null, so a search that runs through the whole table has a
    // string to compare each time.
    for (int i = 0; i < kDynQuoteFieldCount; ++i) table[i].pszLongName = i < 4 ? names[i] : "";
    const DynQuoteField* p = nullptr;
    EXPECT_EQ(kCellOk, FindDisplayItemByName(table, kDynQuoteFieldCount, &p, "Bid"));
    EXPECT_EQ(&table[1], p) << "the first match";
    // Starts at a real entry, so the failed searches below can show that they leave the pointer
    // alone and do not null it.
    const DynQuoteField* q = &table[0];
    EXPECT_EQ(kCellNotFound, FindDisplayItemByName(table, kDynQuoteFieldCount, &q, "bid"));
    EXPECT_EQ(&table[0], q) << "out unchanged";
    EXPECT_EQ(kCellNotFound, FindDisplayItemByName(table, kDynQuoteFieldCount, &q, "Volume"));
    EXPECT_EQ(kCellMissingInput, FindDisplayItemByName(table, kDynQuoteFieldCount, &q, nullptr));
}
