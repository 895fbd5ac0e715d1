// Harness of the mouse, menu, dialog and printing tests: tables of "Test Mouse" (mouse.tblcfg)
// driven by posted mouse messages, their dialogs and message boxes driven from a timer.
#pragma once

#include <string>
#include <vector>

#include "TableFixture.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"

#pragma pack(push, 1)
struct MouseRow {
    char symbol[12];   // 0 CHARS, editable
    int32_t qty;       // 1 INT, editable, spin button
    int32_t pick;      // 2 CHECK, editable
    int32_t date;      // 3 DATE (yyyymmdd)
    char note[16];     // 4 CHARS, editable
    float ratio;       // 5 FLOAT
};
#pragma pack(pop)
static_assert(sizeof(MouseRow) == 44, "matches mouse.tblcfg");

enum { M_SYMBOL = 0, M_QTY, M_PICK, M_DATE, M_NOTE, M_RATIO, M_COUNT };

class MouseTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        SetForegroundWindow(owner.hwnd);
    }
    void TearDown() override {
        ClipCursor(nullptr);
        TableTest::TearDown();
    }
    // A table of n rows: symbol S<i>, quantity i, note "note <i>".
    tdWinTableRec* Make(int rows, int options = WT_OPT_LABELS, const char* name = "Test Mouse", int width = 500) {
        tdWinTableRec* t = Create(name, 77, width);
        if (!t) return nullptr;
        WtSet(t, WT_TBL_OPTIONS, 0, options, 0);
        for (int i = 0; i < rows; ++i) {
            MouseRow r = Row(i);
            AddData(t, &r);
        }
        WtPaintTable(t, 1);
        return t;
    }
    static MouseRow Row(int i) {
        MouseRow r = {};
        snprintf(r.symbol, sizeof r.symbol, "S%d", i);
        r.qty = i;
        r.date = 20110315 + i;
        snprintf(r.note, sizeof r.note, "note %d", i);
        r.ratio = (float)i / 2;
        return r;
    }
    static MouseRow Read(tdWinTableRec* t, int position, int pane = 0) {
        MouseRow r = {};
        WtReadRow(t, pane, WtGetRowAt(t, pane, position), &r);
        return r;
    }
    static void SetText(tdWinTableRec* t, int position, int col, const char* text) {
        MouseRow r = Read(t, position);
        char* field = col == M_SYMBOL ? r.symbol : r.note;
        size_t room = col == M_SYMBOL ? sizeof r.symbol : sizeof r.note;
        strncpy(field, text, room - 1);
        WtWriteRow(t, 0, WtGetRowAt(t, 0, position), &r);
    }
    // Client x of a column's left edge and the middle of a row.
    static int ColLeft(tdWinTableRec* t, int col, int pane = 0) { return t->panes[pane]->cols[col].left - t->hOffset; }
    static int ColRight(tdWinTableRec* t, int col, int pane = 0) { return t->panes[pane]->cols[col].right - t->hOffset; }
    static int RowMid(tdWinTableRec* t, int position) {
        return t->headerHeight + position * t->rowHeight + t->rowHeight / 2 - t->vOffset;
    }
    static tdWtCellPos FocusCell(tdWinTableRec* t) {
        tdWtCellPos c;
        WtGet(t, WT_CELL_FOCUS, 0, &c);
        return c;
    }
    static bool Selected(tdWinTableRec* t, int position, int pane = 0) {
        tdWtRowStateRec* rs = WtGetRowState(t, t->panes[pane], WtGetRowAt(t, pane, position));
        return rs && (rs->state & WT_RS_SELECTED);
    }
    // The real cursor is put where the message says first (when that is inside the table): a
    // confinement that starts with a press moves it, and the system's own move message must
    // not land elsewhere.
    void Mouse(tdWinTableRec* t, UINT msg, int x, int y, UINT keys = 0) {
        RECT rc;
        GetClientRect(t->hwnd, &rc);
        POINT at = {x, y};
        if (PtInRect(&rc, at)) {
            ClientToScreen(t->hwnd, &at);
            SetCursorPos(at.x, at.y);
            kdtest::PumpPending();
        }
        kdtest::MouseAt(t->hwnd, msg, x, y, keys);
    }
    void Click(tdWinTableRec* t, int x, int y, UINT keys = 0) {
        Mouse(t, WM_LBUTTONDOWN, x, y, keys);
        Mouse(t, WM_LBUTTONUP, x, y, keys);
    }
    void Drag(tdWinTableRec* t, int x0, int y0, int x1, int y1, UINT keys = 0) {
        Mouse(t, WM_LBUTTONDOWN, x0, y0, keys);
        Mouse(t, WM_MOUSEMOVE, x1, y1, keys | MK_LBUTTON);
        Mouse(t, WM_LBUTTONUP, x1, y1, keys);
    }
    void DoubleClick(tdWinTableRec* t, int x, int y, UINT keys = 0) {
        Mouse(t, WM_LBUTTONDOWN, x, y, keys);
        Mouse(t, WM_LBUTTONUP, x, y, keys);
        Mouse(t, WM_LBUTTONDBLCLK, x, y, keys);
        Mouse(t, WM_LBUTTONUP, x, y, keys);
    }
};

// The longest static text of a message box or dialog (the message of a box).
inline std::string BoxText(HWND box) {
    std::string text;
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char cls[32] = "", buf[512] = "";
        GetClassNameA(c, cls, sizeof cls);
        GetWindowTextA(c, buf, sizeof buf);
        if (_stricmp(cls, "Static") == 0 && strlen(buf) > text.size()) text = buf;
    }
    return text;
}

// The visible dialog or box of this thread with the caption, or null.
inline HWND Shown(const char* caption) {
    HWND w = FindWindowA("#32770", caption);
    return w && IsWindowVisible(w) ? w : nullptr;
}

// A step that waits for a box with the caption, notes "caption|text" and presses the button.
inline std::function<bool()> Answer(kdtest::ModalScript& s, const char* caption, int button) {
    return [&s, caption, button] {
        HWND box = Shown(caption);
        if (!box) return false;
        s.Notes.push_back(std::string(caption) + "|" + BoxText(box));
        PostMessageA(box, WM_COMMAND, button, 0);
        return true;
    };
}

// A step that waits for a dialog with the caption and runs f on it (f must not block).
inline std::function<bool()> With(const char* caption, std::function<void(HWND)> f) {
    return [caption, f] {
        HWND dlg = Shown(caption);
        if (!dlg) return false;
        f(dlg);
        return true;
    };
}

// Presses a dialog's button by id.
inline void Press(HWND dlg, int id) { PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dlg, id)); }
