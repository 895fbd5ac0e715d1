// A real quote page of the settings and events tests, opened on the QuoteDesktop host as a
// person opens one, its table holding the program's "CQDataTable" column model, its records read
// through the page. A page opens with no rows (the tests add the ones they need) and goes again
// with the object.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <stddef.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "feed/Feed.h"
#include "frame/Frame.h"
#include "quotes/QuotePage.h"
#include "quotes/QuotePageRow.h"
#include "support/WinTest.h"
#include "toolkit/ToolkitHost.h"

namespace qtest {

enum {
    ROW_BYTES = sizeof(QuotePageRow),
    OFF_SYMBOL = offsetof(QuotePageRow, Symbol),
    OFF_LAST = offsetof(QuotePageRow, fLast),
    OFF_NEWS = offsetof(QuotePageRow, szNews),
    OFF_STORY = offsetof(QuotePageRow, szNewsStoryId),
};
// Column-model indexes of the same fields.
enum { COL_SYMBOL = 0, COL_LAST = 1, COL_NEWS = 23, COL_STORY = 24 };

// Opens a page of the kind under a name of its own; the page window, or null.
inline HWND OpenTestPage(int nKind)
{
    static int s_nPages = 0;
    snprintf(g_szCurrentPageName, sizeof g_szCurrentPageName, "TP%d", ++s_nPages);
    HWND h = OpenQuotePageWindow(g_hMDIClient, nKind);
    kdtest::PumpPending();
    return h;
}

struct TestPage {
    HWND hPage = nullptr, hTable = nullptr;
    tdWinTableRec* t = nullptr;
    tdViewDataRec& data;
    tdViewSettingsRec& settings;
    tdViewParamsRec& params;

    explicit TestPage(int nKind) : TestPage(CurrentSettings(), nKind) {}
    // The page going leaves its size as the next page's (the frame's current view settings):
    // the settings from before it come back.
    ~TestPage()
    {
        if (IsWindow(hPage)) SendMessageA(g_hMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hPage), 0);
        kdtest::PumpPending();
        if (g_Host.pfnCurrentViewSettings && g_Host.pfnCurrentViewSettings())
            *g_Host.pfnCurrentViewSettings() = currentBefore;
    }
    TestPage(const TestPage&) = delete;
    TestPage& operator=(const TestPage&) = delete;

    // Rows holding only a symbol, in display order. The first rows go into an empty table: a
    // table left without rows takes a blank filler row of its own when another page comes up.
    void AddRows(const std::vector<std::string>& symbols)
    {
        if (!bRowsAdded) WtClearRows(t, 0);
        bRowsAdded = true;
        for (const auto& s : symbols) {
            uint8_t row[ROW_BYTES] = {};
            strncpy(reinterpret_cast<char*>(row + OFF_SYMBOL), s.c_str(), 31);
            int r = WtAddRow(t, 0, row, WT_POS_END);
            ASSERT_GE(r, 0);
            tdWtPaneRec* p = WtGetPane(t, 0);
            WtGetRowState(t, p, r)->state = 0;
        }
    }
    std::vector<std::string> Symbols()
    {
        std::vector<std::string> v;
        for (int pos = 0;; ++pos) {
            int r = WtGetRowAt(t, 0, pos);
            if (r < 0) break;
            uint8_t row[ROW_BYTES];
            WtReadRow(t, 0, r, row);
            v.emplace_back(reinterpret_cast<char*>(row + OFF_SYMBOL), strnlen(reinterpret_cast<char*>(row), 32));
        }
        return v;
    }
    int RowAt(int pos) { return WtGetRowAt(t, 0, pos); }
    // The symbol index the row's subscription carries, or -1.
    int Subscribed(const char* pszSymbol)
    {
        return FindQuoteSubscriptionKey(pszSymbol, 0, reinterpret_cast<intptr_t>(hTable));
    }
    // Types a text into the Symbol cell at a display position and commits it, as the user does.
    void Type(int pos, const char* pszText)
    {
        tdWtCellPos cell = {0, pos, COL_SYMBOL};
        WtMoveFocus(t, &cell);
        ASSERT_EQ(0, WtBeginEdit(t, 0));
        ASSERT_NE(nullptr, t->editWnd);
        SetWindowTextA(t->editWnd, pszText);
        ASSERT_EQ(0, WtEndEdit(t, 1));
    }

private:
    tdViewSettingsRec currentBefore{};
    bool bRowsAdded = false;

    static tdViewSettingsRec CurrentSettings()
    {
        tdViewSettingsRec* p = g_Host.pfnCurrentViewSettings ? g_Host.pfnCurrentViewSettings() : nullptr;
        return p ? *p : tdViewSettingsRec{};
    }
    static tdViewDataRec& DataOf(HWND h)
    {
        static tdViewSettingsRec s_settings{};
        static tdViewParamsRec s_params{};
        static tdViewDataRec s_none{};
        s_none.pSettings = &s_settings;
        s_none.pParams = &s_params;
        tdViewDataRec* d = QuotePageData(h);
        return d && d->pSettings && d->pParams ? *d : s_none;
    }
    TestPage(const tdViewSettingsRec& before, int nKind) : TestPage(before, OpenTestPage(nKind), nKind) {}
    TestPage(const tdViewSettingsRec& before, HWND h, int nKind)
        : hPage(h), data(DataOf(h)), settings(*data.pSettings), params(*static_cast<tdViewParamsRec*>(data.pParams))
    {
        currentBefore = before;
        EXPECT_NE(nullptr, QuotePageData(h)) << "a page of kind " << nKind;
        hTable = QuotePageTable(h);
        t = WtFromWindow(hTable);
        EXPECT_NE(nullptr, t);
        if (!t) return;
        EXPECT_EQ((int)QUOTEPAGE_COLUMNS, WtGet(t, WT_COL_COUNT, 0, nullptr));
        UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(hTable));
        WtClearRows(t, 0);
    }
};

} // namespace qtest
