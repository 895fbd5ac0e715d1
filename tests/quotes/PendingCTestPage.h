// Temporary: the least quote page for the settings and events tests, until the page window and
// its test host land: a plain parent with a "CQDataTable" table (child 1000) holding the columns
// the settings and events read, its data record attached through PendingC, and the table's
// notifications routed to the page's handler as the page window does.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "feed/Feed.h"
#include "quotes/QuotePage.h"

void PendingCAttachPage(HWND hPage, tdViewDataRec* pData);

namespace qtest {

enum { ROW_BYTES = 728, OFF_SYMBOL = 0, OFF_LAST = 32, OFF_NEWS = 172, OFF_STORY = 176 };
enum { COL_SYMBOL = 0, COL_LAST = 1, COL_NEWS = 3, COL_STORY = 4 };

inline LRESULT CALLBACK TestPageProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_COMMAND && l && LOWORD(w) == IDC_QP_TABLE)
        return HandleQuotePageTableNotify(reinterpret_cast<HWND>(l), HIWORD(w));
    return DefWindowProcA(h, m, w, l);
}

inline void RegisterOnce()
{
    static bool done = false;
    if (done) return;
    done = true;
    WtRegisterClasses(GetModuleHandleA(nullptr));
    WNDCLASSA wc = {};
    wc.lpfnWndProc = TestPageProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KdTestQuotePage";
    RegisterClassA(&wc);
}

// The page's columns at the row offsets of the quote row: Symbol, Last, News, News Story Id, Act
// Symbol and FQStatus, the bytes between them as unnamed fillers.
inline void SetTestColumns(tdWinTableRec* t)
{
    struct Col {
        uint32_t type, length, field, flags;
        const char* header;
    } cols[] = {
        {WT_TYPE_CHARS, 32, 16052, WT_CF_EDIT, "Symbol"}, {WT_TYPE_PRICE, 4, 16012, 0, "Last"},
        {WT_TYPE_BLOB, 136, 0, WT_CF_HIDDEN, ""},          {WT_TYPE_CHARS, 4, 1059, 0, "News"},
        {WT_TYPE_BLOB, 64, 1096, WT_CF_HIDDEN, "News Story Id"}, {WT_TYPE_BLOB, 324, 0, WT_CF_HIDDEN, ""},
        {WT_TYPE_CHARS, 32, 16820, 0, "Act Symbol"},       {WT_TYPE_INT, 4, 16822, WT_CF_HIDDEN, "FQStatus"},
        {WT_TYPE_BLOB, 128, 0, WT_CF_HIDDEN, ""},
    };
    const int n = sizeof cols / sizeof cols[0];
    std::vector<tdWtColumnRec> recs(n);
    for (int i = 0; i < n; ++i) {
        memset(&recs[i], 0, sizeof recs[i]);
        recs[i].type = cols[i].type;
        recs[i].dataLength = cols[i].length;
        recs[i].fieldId = cols[i].field;
        recs[i].flags = cols[i].flags;
        recs[i].width = 60;
        recs[i].order = i;
        recs[i].exportOrder = i;
        strcpy(recs[i].header, cols[i].header);
    }
    if (!WtGetPane(t, 0)) WtAddPane(t, 0);
    ASSERT_EQ(0, WtSetColumns(t, 0, n, recs.data(), 1));
    ASSERT_EQ(ROW_BYTES, WtGetPane(t, 0)->rowLength);
}

struct TestPage {
    HWND hPage = nullptr, hTable = nullptr;
    tdWinTableRec* t = nullptr;
    tdViewDataRec data{};
    tdViewSettingsRec settings{};
    tdViewParamsRec params{};

    explicit TestPage(int nKind)
    {
        RegisterOnce();
        hPage = CreateWindowExA(0, "KdTestQuotePage", "page", WS_OVERLAPPEDWINDOW, 0, 0, 650, 350, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
        data.nViewType = nKind;
        data.pSettings = &settings;
        data.pParams = &params;
        settings.nViewType = nKind;
        params.nShowState = 61728;
        PendingCAttachPage(hPage, &data);
        hTable = CreateWindowExA(0, "WinTbl", "CQDataTable", WS_CHILD | WS_VISIBLE, 0, 0, 600, 300, hPage,
                                 reinterpret_cast<HMENU>((INT_PTR)IDC_QP_TABLE), GetModuleHandleA(nullptr), nullptr);
        t = WtFromWindow(hTable);
        if (t) SetTestColumns(t);
        ShowWindow(hPage, SW_SHOWNOACTIVATE);
    }
    ~TestPage()
    {
        UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(hTable));
        PendingCAttachPage(hPage, nullptr);
        DestroyWindow(hPage);
    }
    TestPage(const TestPage&) = delete;
    TestPage& operator=(const TestPage&) = delete;

    // Rows holding only a symbol, in display order.
    void AddRows(const std::vector<std::string>& symbols)
    {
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
};

} // namespace qtest
