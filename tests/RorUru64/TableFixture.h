// Test harness of the table control: a real owner window that records the table's
// notifications (and can veto questions), and tables created from the fixture resources.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "WinTbl.h"

// The row record of "Test All Types" (alltypes.tblcfg), byte for byte.
#pragma pack(push, 1)
struct AllTypesRow {
    int32_t qty;          // 0 INT
    float ratio;          // 1 FLOAT
    double amount;        // 2 DOUBLE
    int32_t time;         // 3 TIME
    char side[32];        // 4 CHARS
    const char* note;     // 5 STRPTR
    uint32_t stamp;       // 6 DATETIME
    float price;          // 7 PRICE
    uint64_t icon;        // 8 ICON
    int32_t date;         // 9 DATE
    uint64_t pair;        // 10 PAIR
    int32_t pick;         // 11 CHECK
    uint8_t blob[12];     // 12 BLOB
    char num[16];         // 13 CHARS2
    int32_t range;        // 14 RANGEMAP
    int32_t ticks;        // 15 TICKMAP
    uint64_t chart;       // 16 MINICHART
    int32_t bitmap;       // 17 BITMAP
    uint32_t flags;       // 18 HEX
    uint64_t opaque;      // 19 OPAQUE
    char hidden[8];       // 20 CHARS, hidden
    int32_t rank;         // 21 INT
};
struct TreeRow {
    int32_t id;
    int32_t pick;
    float price;
    char name[16];
};
#pragma pack(pop)
static_assert(sizeof(AllTypesRow) == 160, "fixture row matches the resource");

enum { COL_QTY = 0, COL_RATIO, COL_AMOUNT, COL_TIME, COL_SIDE, COL_NOTE, COL_STAMP, COL_PRICE, COL_ICON,
       COL_DATE, COL_PAIR, COL_PICK, COL_BLOB, COL_NUM, COL_RANGE, COL_TICKS, COL_CHART, COL_BITMAP,
       COL_FLAGS, COL_OPAQUE, COL_HIDDEN, COL_RANK, COL_COUNT };

struct Owner {
    HWND hwnd = nullptr;
    std::vector<int> commands;   // WM_COMMAND notification codes, in order
    std::vector<int> notifies;   // WM_NOTIFY codes, in order
    std::vector<tdWtNotifyRec> records;
    std::vector<WPARAM> wparams;
    int vetoInsert = 0;          // answer to WTN_INSERTINGROW
    int vetoDelete = 0;          // answer to WTN_DELETINGROW
    int insertsBeforeVeto = -1;  // when 0 or more: that many WTN_INSERTINGROW pass, then vetoInsert 1
    int answerKeyDown = 0;       // answer to WTN_KEYDOWN
    int answerStoring = 0;       // answer to WTN_EDITSTORING
    int answerPopup = 0;         // answer to WTN_POPUPMENU
    bool doMenuCommands = false; // a WTN_MENUCOMMAND runs the command with WtDoCommand
    std::vector<int> doneCommands;   // the ids doMenuCommands ran, with their results after them
    int count(int code) const {
        int n = 0;
        for (int c : commands) n += c == code;
        for (int c : notifies) n += c == code;
        return n;
    }
    void clear() { commands.clear(); notifies.clear(); records.clear(); wparams.clear(); }
};

inline LRESULT CALLBACK OwnerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    auto* o = reinterpret_cast<Owner*>(GetWindowLongPtrA(h, GWLP_USERDATA));
    if (o && m == WM_COMMAND && l) {
        int code = HIWORD(w);
        o->commands.push_back(code);
        o->wparams.push_back(w);
        if (code == WTN_INSERTINGROW) {
            if (o->insertsBeforeVeto == 0) o->vetoInsert = 1;
            else if (o->insertsBeforeVeto > 0) --o->insertsBeforeVeto;
            return o->vetoInsert;
        }
        if (code == WTN_EDITSTORING) return o->answerStoring;
        if (code == WTN_DELETINGROW) return o->vetoDelete;
        if (code == WTN_POPUPMENU) return o->answerPopup;
        if (code == WTN_MENUCOMMAND && o->doMenuCommands) {
            tdWinTableRec* t = WtFromWindow(reinterpret_cast<HWND>(l));
            int id = WtTakeMenuCommand(t);
            o->doneCommands.push_back(id);
            o->doneCommands.push_back(WtDoCommand(t, id));
        }
        return 0;
    }
    if (o && m == WM_NOTIFY) {
        o->notifies.push_back(HIWORD(w));
        o->records.push_back(*reinterpret_cast<tdWtNotifyRec*>(l));
        o->wparams.push_back(w);
        return HIWORD(w) == WTN_KEYDOWN ? o->answerKeyDown : 0;
    }
    return DefWindowProcA(h, m, w, l);
}

inline void RegisterTestClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    ASSERT_EQ(1, WtRegisterClasses(GetModuleHandleA(nullptr)));
    WNDCLASSA wc = {};
    wc.lpfnWndProc = OwnerProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "WtTestOwner";
    ASSERT_NE(0, RegisterClassA(&wc));
}

class TableTest : public ::testing::Test {
protected:
    Owner owner;
    std::vector<HWND> windows;

    void SetUp() override {
        RegisterTestClasses();
        owner.hwnd = CreateWindowExA(0, "WtTestOwner", "owner", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(nullptr, owner.hwnd);
        SetWindowLongPtrA(owner.hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&owner));
        // Shown, never activated: a table that cannot be seen does not paint.
        ShowWindow(owner.hwnd, SW_SHOWNOACTIVATE);
    }
    void TearDown() override {
        for (HWND w : windows) DestroyWindow(w);
        DestroyWindow(owner.hwnd);
    }
    tdWinTableRec* Create(const char* name, int id = 77, int width = 500) {
        HWND w = CreateWindowExA(0, "WinTbl", name, WS_CHILD | WS_VISIBLE, 0, 0, width, 300, owner.hwnd,
                                 reinterpret_cast<HMENU>((INT_PTR)id), GetModuleHandleA(nullptr), nullptr);
        EXPECT_NE(nullptr, w);
        windows.push_back(w);
        auto* t = reinterpret_cast<tdWinTableRec*>(GetWindowLongPtrA(w, 0));
        EXPECT_NE(nullptr, t);
        return t;
    }
    void Destroy(tdWinTableRec* t) {
        HWND w = t->hwnd;
        DestroyWindow(w);
        for (auto& x : windows) if (x == w) x = nullptr;
    }
    // A data row (state 0 after the add, as windows do for their data rows).
    static int AddData(tdWinTableRec* t, const void* row, int pane = 0) {
        int saved = WtGet(t, WT_PANE_CURRENT, 0, nullptr);
        WtSet(t, WT_PANE_CURRENT, pane, 0, 0);
        int r = WtDo(t, WT_ROW_ADD, -1, const_cast<void*>(row));
        if (r >= 0) WtSet(t, WT_ROW_STATE, r, 0, 0);
        WtSet(t, WT_PANE_CURRENT, saved, 0, 0);
        return r;
    }
    static AllTypesRow Row(int qty, const char* side = "", double amount = 0) {
        AllTypesRow r = {};
        r.qty = qty;
        strncpy(r.side, side, sizeof r.side - 1);
        r.amount = amount;
        return r;
    }
    // The physical rows in display order.
    static std::vector<int> Displayed(tdWinTableRec* t, int pane = 0) {
        std::vector<int> v;
        int n = WtGet(t, WT_ROW_DISPLAYED, 0, nullptr);
        for (int i = 0; i < n; ++i) v.push_back(WtGetRowAt(t, pane, i));
        return v;
    }
    static std::vector<int> Quantities(tdWinTableRec* t, int pane = 0) {
        std::vector<int> v;
        for (int row : Displayed(t, pane)) {
            int q = 0;
            WtGetCellValue(t, pane, row, COL_QTY, &q, 4);
            v.push_back(q);
        }
        return v;
    }
};
