// Harness of the input tests: tables of "Test Input" (input.tblcfg) driven by posted keys, the
// message boxes the table shows answered from a timer, and the real clipboard.
#pragma once

#include <string>
#include <vector>

#include "TableFixture.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"

#pragma pack(push, 1)
struct InputRow {
    char symbol[12];   // 0 CHARS, upper case
    float price;       // 1 PRICE, spin button
    int32_t qty;       // 2 INT
    char side[8];      // 3 CHARS, drop-down Buy/Sell, default Buy
    int32_t lots;      // 4 INT, drop-down 10/20/30, default 10
    float ratio;       // 5 FLOAT
    double amount;     // 6 DOUBLE, not editable
};
#pragma pack(pop)
static_assert(sizeof(InputRow) == 44, "matches input.tblcfg");

enum { I_SYMBOL = 0, I_PRICE, I_QTY, I_SIDE, I_LOTS, I_RATIO, I_AMOUNT, I_COUNT };
// Column x positions (no label area).
const int kIX[] = {0, 70, 140, 200, 260, 320, 380, 450};

class InputTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        SetForegroundWindow(owner.hwnd);
    }
    // A table of n data rows: symbol S<i>, price i + 0.5, qty i.
    tdWinTableRec* MakeInput(int rows, int options = WT_OPT_LABELS, uint32_t style = 0, const char* name = "Test Input") {
        tdWinTableRec* t = Create(name, 77, 500);
        if (!t) return nullptr;
        WtSet(t, WT_TBL_OPTIONS, 0, options, 0);
        if (style) WtSetStyle(t, (int)style);
        for (int i = 0; i < rows; ++i) {
            InputRow r = Row(i);
            AddData(t, &r);
        }
        WtPaintTable(t, 1);
        return t;
    }
    static InputRow Row(int i) {
        InputRow r = {};
        snprintf(r.symbol, sizeof r.symbol, "S%d", i);
        r.price = (float)i + 0.5f;
        r.qty = i;
        return r;
    }
    static InputRow Read(tdWinTableRec* t, int position, int pane = 0) {
        InputRow r = {};
        WtReadRow(t, pane, WtGetRowAt(t, pane, position), &r);
        return r;
    }
    static void Focus(tdWinTableRec* t, int pane, int row, int col) {
        t->qfRow = row < 0 ? 1 : 0;
        tdWtCellPos c = {pane, row, col};
        WtGoToCell(t, &c, 0, 0);
    }
    static tdWtCellPos FocusCell(tdWinTableRec* t) {
        tdWtCellPos c;
        WtGet(t, WT_CELL_FOCUS, 0, &c);
        return c;
    }
    static uint32_t State(tdWinTableRec* t, int position, int pane = 0) {
        tdWtRowStateRec* rs = WtGetRowState(t, t->panes[pane], WtGetRowAt(t, pane, position));
        return rs ? rs->state : 0xFFFFFFFFu;
    }
    void Key(tdWinTableRec* t, UINT vk, bool shift = false, bool ctrl = false) { kdtest::PressKey(t->hwnd, vk, shift, ctrl); }
    void KeyTo(HWND w, UINT vk, bool shift = false, bool ctrl = false) { kdtest::PressKey(w, vk, shift, ctrl); }
};

// A step that waits for a message box with the caption, notes its text and presses OK.
inline std::function<bool()> AnswerBox(kdtest::ModalScript& s, const char* caption) {
    return [&s, caption] {
        HWND box = FindWindowA("#32770", caption);
        if (!box || !IsWindowVisible(box)) return false;
        std::string text;
        for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            char cls[32] = "", buf[256] = "";
            GetClassNameA(c, cls, sizeof cls);
            GetWindowTextA(c, buf, sizeof buf);
            if (_stricmp(cls, "Static") == 0 && strlen(buf) > text.size()) text = buf;
        }
        s.Notes.push_back(std::string(caption) + "|" + text);
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        return true;
    };
}

// The clipboard's text, "" when it holds none.
inline std::string ClipboardText() {
    std::string out;
    if (!OpenClipboard(nullptr)) return out;
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        if (const char* s = static_cast<const char*>(GlobalLock(h))) {
            out = s;
            GlobalUnlock(h);
        }
    }
    CloseClipboard();
    return out;
}

inline bool SetClipboardText(const std::string& text) {
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    memcpy(GlobalLock(g), text.c_str(), text.size() + 1);
    GlobalUnlock(g);
    bool ok = SetClipboardData(CF_TEXT, g) != nullptr;
    CloseClipboard();
    return ok;
}
