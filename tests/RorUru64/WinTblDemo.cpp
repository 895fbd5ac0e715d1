// RorUru64_demo: a window with a live table to watch and work. Quotes change many times a
// second; the table repaints only the cells that changed (green up, red down), with grid lines,
// the summary and status lines, range maps, tick maps and mini charts. By keyboard: type over a
// last price (Enter, Tab or the arrows store it, Escape drops it), pick a side from its drop-down
// list, Up from the first row into the quick-filter row and type a filter there (Enter applies
// it, Delete clears it), Insert and Delete rows, Ctrl+C, Ctrl+X and Ctrl+V through the clipboard.
//   RorUru64_demo.exe [SECONDS [SHOT.png [ITEM]]]
// SECONDS 0 (the default) runs until the window is closed; otherwise the program ends after that
// long, saving the window's client area to SHOT.png first when a file is named.
// With ITEM (a text of the table's popup menu, such as "Columns" or "Export to File") the demo
// instead opens the popup menu with a right click, walks down to the item with the arrow keys
// (the screen then goes to SHOT-menu.png), chooses it with Enter and saves what it opened (the
// preferences sheet on its page) to SHOT.png; after "Export to File" it prints the file written.
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string>

#include "WinTbl.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"

namespace {

#pragma pack(push, 1)
struct DemoRow {
    char symbol[12];
    float last;
    double change;
    int32_t volume;
    int32_t time;
    int32_t range;
    uint32_t ticks;
    WtMiniChartCell chart;
    char side[8];
};
#pragma pack(pop)
static_assert(sizeof(DemoRow) == 56, "matches demo.tblcfg");

enum { C_SYMBOL, C_LAST, C_CHANGE, C_VOLUME, C_TIME, C_RANGE, C_TICKS, C_CHART, C_SIDE };
const int kRows = 200, kPoints = 40;
const UINT_PTR kTimer = 7;

struct Chart {
    int maxY, minY, count, firstShown;
    int points[kPoints][2];
};
Chart g_charts[kRows];
float g_open[kRows];
tdWinTableRec* g_table = nullptr;
unsigned g_seed = 12345;
int g_clock = 930;

int Rand(int n) {
    g_seed = g_seed * 1103515245u + 12345u;
    return (int)((g_seed >> 16) % (unsigned)n);
}

const WtMiniChartData* ChartOf(int row) {
    if (row < 0 || row >= kRows) return nullptr;
    return reinterpret_cast<const WtMiniChartData*>(&g_charts[row]);
}

void Push(Chart& c, int y) {
    memmove(c.points, c.points + 1, sizeof(c.points[0]) * (kPoints - 1));
    c.points[kPoints - 1][0] = c.points[kPoints - 2][0] + 1;
    c.points[kPoints - 1][1] = y;
    c.maxY = c.minY = y;
    for (auto& p : c.points) {
        if (p[1] > c.maxY) c.maxY = p[1];
        if (p[1] < c.minY) c.minY = p[1];
    }
}

void Fill(tdWinTableRec* t) {
    const char* names[] = {"ACME", "BOLT", "CRUX", "DYNO", "EPIC", "FLUX", "GRID", "HALO", "IRIS", "JADE"};
    for (int r = 0; r < kRows; ++r) {
        DemoRow row = {};
        snprintf(row.symbol, sizeof row.symbol, "%s%d", names[r % 10], r / 10);
        g_open[r] = 20.0f + (float)Rand(8000) / 100.0f;
        row.last = g_open[r];
        row.volume = 1000 * (1 + Rand(500));
        row.time = g_clock;
        row.range = 50;
        strcpy(row.side, r % 3 ? "Buy" : "Sell");
        Chart& c = g_charts[r];
        c.count = kPoints;
        for (int i = 0; i < kPoints; ++i) {
            c.points[i][0] = i + 1;
            c.points[i][1] = 500 + Rand(100);
        }
        Push(c, 550);
        row.chart = {ChartOf, r};
        int at = WtDo(t, WT_ROW_ADD, -1, &row);
        if (at >= 0) WtSet(t, WT_ROW_STATE, at, 0, 0);
    }
}

// One burst of market data: a few dozen rows change a few cells each. A row write marks only
// the cells whose bytes changed.
void Tick(tdWinTableRec* t) {
    for (int k = 0; k < 40; ++k) {
        int r = Rand(kRows);
        DemoRow row;
        // Rows the user deleted or inserted (no symbol) and the row being edited stay as they are.
        if (WtReadRow(t, 0, r, &row) < 0 || !row.symbol[0]) continue;
        if (WtEditCommand(t, 0) && t->edit.row == r) continue;
        float move = (float)(Rand(21) - 10) / 100.0f;
        if (move == 0) continue;
        row.last += move;
        if (row.last < 1) row.last = 1;
        row.change = row.last - g_open[r];
        row.volume += 100 * (1 + Rand(20));
        row.time = g_clock;
        row.range = 50 + (int)(row.change * 10);
        row.ticks = (row.ticks << 2) | (move > 0 ? 3u : 2u);
        WtWriteRow(t, 0, r, &row);
        WtSetCellColor(t, 0, r, 4002, move > 0 ? 1 : 2);
        // The chart's series lives with the owner: its cell's bytes do not change.
        Push(g_charts[r], (int)(row.last * 10));
        WtMarkRowChanged(t, 0, r);
    }
    if (Rand(50) == 0 && ++g_clock % 100 == 60) g_clock += 40;
}

const int kPrintCommand = 20001;

// The usual items of a table's popup menu, and the demo's own Print.
void AddMenu(tdWinTableRec* t) {
    WtAddMenuItem(t, 0, 0, WT_CMD_PREFERENCES, "Preferences ...");
    WtAddMenuItem(t, 0, 0, WT_CMD_SORT, "Sort ...");
    WtAddMenuItem(t, 0, 0, WT_CMD_FIND, "Find ...");
    WtAddMenuItem(t, 0, 0, WT_CMD_COLUMNS, "Columns");
    WtAddMenuItem(t, 0, MF_SEPARATOR, 0, nullptr);
    WtAddMenuItem(t, 0, 0, WT_CMD_COPY, "Copy");
    WtAddMenuItem(t, 0, 0, WT_CMD_PASTE, "Paste");
    WtAddMenuItem(t, 0, 0, WT_CMD_EXPORT_SETUP, "Export Setup ...");
    WtAddMenuItem(t, 0, 0, WT_CMD_EXPORT, "Export to File");
    WtAddMenuItem(t, 0, 0, WT_CMD_COLORS, "Custom");
    WtAddMenuItem(t, 0, MF_POPUP, WT_CMD_VIEW, "View");
    const struct { int id; const char* text; } views[] = {
        {WT_CMD_AUTOSIZE, "Autosize"}, {WT_CMD_GRIDLINES, "Grid Lines"}, {WT_CMD_IGNORE_LABELS, "Ignore Labels"},
        {WT_CMD_RUNNING_SORT, "Running Sort"}, {WT_CMD_COLUMN_LABELS, "Column Labels"},
        {WT_CMD_HIGHLIGHT_ROW, "Highlight Row"}, {WT_CMD_MULTI_SELECT, "Multiple Selections"},
        {WT_CMD_FOCUS_RECT, "Focus Rectangle"}, {WT_CMD_QUICK_FILTERS, "Quick Filters"}, {WT_CMD_STATUS_LINE, "Status Line"}};
    for (auto& v : views) WtAddMenuItem(t, WT_CMD_VIEW, 0, v.id, v.text);
    WtAddMenuItem(t, 0, MF_SEPARATOR, 0, nullptr);
    WtAddMenuItem(t, 0, 0, kPrintCommand, "Print");
}

// A command chosen from the table's menu: the demo prints; the table does the rest.
void OnTableCommand(WPARAM w) {
    if (HIWORD(w) != WTN_MENUCOMMAND || !g_table) return;
    int id = WtTakeMenuCommand(g_table);
    if (id == kPrintCommand) WtPrintTable(g_table, nullptr, nullptr);
    else WtDoCommand(g_table, id);
}

LRESULT CALLBACK FrameProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
    case WM_COMMAND: OnTableCommand(w); return 0;
    case WM_SIZE:
        if (g_table) MoveWindow(g_table->hwnd, 0, 0, LOWORD(l), HIWORD(l), TRUE);
        return 0;
    case WM_TIMER:
        if (w == kTimer && g_table) Tick(g_table);
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(h, m, w, l);
    }
}

// The walk-through of the screenshot, one step at a time.
const int kWalk[] = {0, 1, 2, 3, 4, 5, 6, 7};
void Post(HWND w, UINT vk) {
    PostMessageA(w, WM_KEYDOWN, vk, 1);
    PostMessageA(w, WM_KEYUP, vk, 0xC0000001);
}
void Type(HWND w, const char* text) {
    for (const char* p = text; *p; ++p) PostMessageA(w, WM_CHAR, (unsigned char)*p, 1);
}
void Walk(HWND tw, int step) {
    tdWinTableRec* t = WtFromWindow(tw);
    switch (step) {
    case 0: {   // to the side column's filter cell
        tdWtCellPos c = {0, 0, C_SIDE};
        WtGoToCell(t, &c, 0, 0);
        Post(tw, VK_UP);
        break;
    }
    case 1: Type(tw, "B"); break;   // opens the filter combo with the letter
    case 2: if (t->editWnd) Type(GetWindow(t->editWnd, GW_CHILD), "uy"); break;
    case 3: if (t->editWnd) Post(GetWindow(t->editWnd, GW_CHILD), VK_RETURN); break;
    case 4: {   // down into the rows, to a last price
        tdWtCellPos c = {0, 3, C_LAST};
        WtGoToCell(t, &c, 0, 0);
        Type(tw, "4");   // the first character opens the editor; the rest go to it
        break;
    }
    case 5: if (t->editWnd) Type(t->editWnd, "2.15"); break;
    case 6: {   // a double click on the Volume header sorts by it (the press stores the price)
        const tdWtColumnRec& c = t->panes[0]->cols[C_VOLUME];
        LPARAM at = MAKELPARAM(c.left - t->hOffset + 20, t->rowHeight / 2);   // the label line, above the filters
        PostMessageA(tw, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageA(tw, WM_LBUTTONUP, 0, at);
        PostMessageA(tw, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        PostMessageA(tw, WM_LBUTTONUP, 0, at);
        break;
    }
    case 7: {   // the Symbol column widened by dragging its right edge
        const tdWtColumnRec& c = t->panes[0]->cols[C_SYMBOL];
        const int x = c.right - t->hOffset - 1, y = t->headerHeight + t->rowHeight / 2;
        PostMessageA(tw, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        PostMessageA(tw, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + 40, y));
        PostMessageA(tw, WM_LBUTTONUP, 0, MAKELPARAM(x + 40, y));
        break;
    }
    default: break;
    }
}

// ---- The walk to one item of the popup menu ----
std::string WinePath(std::string path) {
    if (!path.empty() && path[0] == '/') path = "Z:" + path;   // a Unix path from the shell that started Wine
    return path;
}

// The screen inside the union of the windows' rectangles, saved as a PNG file.
bool SaveWindows(const std::string& path, std::initializer_list<HWND> windows) {
    RECT all = {0, 0, 0, 0};
    for (HWND w : windows) {
        RECT rc;
        if (w && IsWindowVisible(w) && GetWindowRect(w, &rc)) UnionRect(&all, &all, &rc);
    }
    kdtest::Pixels screen = kdtest::CaptureScreen();
    if (screen.Empty()) return false;
    const int x0 = all.left < 0 ? 0 : all.left, y0 = all.top < 0 ? 0 : all.top;
    const int x1 = all.right > screen.width ? screen.width : all.right, y1 = all.bottom > screen.height ? screen.height : all.bottom;
    if (x1 <= x0 || y1 <= y0) return kdtest::SavePng(screen, path);
    kdtest::Pixels out;
    out.width = x1 - x0;
    out.height = y1 - y0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) out.px.push_back(screen.At(x, y));
    return kdtest::SavePng(out, path);
}

HWND ShownWindow(const char* cls, const char* caption) {
    HWND w = FindWindowA(cls, caption);
    return w && IsWindowVisible(w) ? w : nullptr;
}

// Down-arrow presses that bring the menu's highlight to the item: one per item up to it,
// separators skipped; 0 when the menu has no such item.
int PressesTo(HMENU menu, const std::string& item) {
    int presses = 0;
    for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
        if (GetMenuState(menu, i, MF_BYPOSITION) & MF_SEPARATOR) continue;
        ++presses;
        char text[128] = "";
        GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
        if (item == text) return presses;
    }
    return 0;
}

struct MenuWalk {
    std::string item, shot, menuShot;
    HWND frame = nullptr, table = nullptr;
    DWORD since = 0;
    int rc = 0;
};

bool After(MenuWalk& w, DWORD ms) { return GetTickCount() - w.since >= ms; }

void StartMenuWalk(kdtest::ModalScript& s, MenuWalk& w) {
    s.Add([&w] {   // a right click on a row opens the table's popup menu where the mouse is
        if (!After(w, 1500)) return false;
        tdWinTableRec* t = WtFromWindow(w.table);
        POINT at = {t->panes[0]->cols[C_VOLUME].left - t->hOffset + 30, t->headerHeight + t->rowHeight * 6 + t->rowHeight / 2};
        POINT screen = at;
        ClientToScreen(w.table, &screen);
        SetCursorPos(screen.x, screen.y);
        PostMessageA(w.table, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
        PostMessageA(w.table, WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        return true;
    });
    s.Add([&w] {   // the arrow keys walk down to the item
        if (!ShownWindow("#32768", nullptr)) return false;
        tdWinTableRec* t = WtFromWindow(w.table);
        int presses = PressesTo(t->menu, w.item);
        if (presses == 0) {
            printf("the popup menu has no item \"%s\"\n", w.item.c_str());
            w.rc = 3;
            Post(w.table, VK_ESCAPE);
            PostMessageA(w.frame, WM_CLOSE, 0, 0);
            return true;
        }
        for (int i = 0; i < presses; ++i) Post(w.table, VK_DOWN);
        w.since = GetTickCount();
        return true;
    });
    s.Add([&w] {   // the highlighted item on the screen, then Enter chooses it
        if (w.rc) return true;
        if (!After(w, 800)) return false;
        HWND menu = ShownWindow("#32768", nullptr);
        if (!SaveWindows(w.menuShot, {w.frame, menu})) w.rc = 2;
        else printf("menu saved as %s\n", w.menuShot.c_str());
        Post(w.table, VK_RETURN);
        w.since = GetTickCount();
        return true;
    });
    s.Add([&w] {   // what the item opened, on the screen
        if (w.rc) return true;
        char caption[160];
        snprintf(caption, sizeof caption, "Preferences: %s", WtFromWindow(w.table)->name);
        HWND sheet = ShownWindow("#32770", caption);
        if (w.item == "Export to File") {
            if (!After(w, 1000)) return false;
        } else {
            if (!sheet) return false;
            static DWORD seen = 0;
            if (!seen) seen = GetTickCount();
            if (GetTickCount() - seen < 1500) return false;
            RedrawWindow(sheet, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        }
        if (!SaveWindows(w.shot, {w.frame, sheet})) w.rc = 2;
        else printf("screen saved as %s\n", w.shot.c_str());
        if (sheet) PostMessageA(sheet, WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    s.Add([&w] {   // the file an export wrote, and the end
        if (ShownWindow("#32770", nullptr)) return false;
        if (w.item == "Export to File") {
            WIN32_FIND_DATAA fd;
            HANDLE h = FindFirstFileA("Export\\*.txt", &fd);
            std::string newest;
            FILETIME best = {0, 0};
            if (h != INVALID_HANDLE_VALUE) {
                do {
                    if (CompareFileTime(&fd.ftLastWriteTime, &best) >= 0) {
                        best = fd.ftLastWriteTime;
                        newest = fd.cFileName;
                    }
                } while (FindNextFileA(h, &fd));
                FindClose(h);
            }
            if (newest.empty()) {
                printf("no export file was written\n");
                w.rc = 4;
            } else {
                char full[MAX_PATH];
                GetFullPathNameA(("Export\\" + newest).c_str(), sizeof full, full, nullptr);
                printf("exported to %s:\n", full);
                FILE* f = fopen(full, "rb");
                char line[512];
                for (int i = 0; f && i < 4 && fgets(line, sizeof line, f); ++i) printf("  %s", line);
                if (f) fclose(f);
            }
        }
        PostMessageA(w.frame, WM_CLOSE, 0, 0);
        return true;
    });
}

}  // namespace

int main(int argc, char** argv) {
    int seconds = argc > 1 ? atoi(argv[1]) : 0;
    std::string shot = argc > 2 ? argv[2] : "";
    HINSTANCE inst = GetModuleHandleA(nullptr);
    if (!WtRegisterClasses(inst)) return 1;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = FrameProc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = "KdTableDemo";
    if (!RegisterClassA(&wc)) return 1;
    HWND frame = CreateWindowExA(0, "KdTableDemo", "Kalderon Table Demo", WS_OVERLAPPEDWINDOW, 20, 20, 860, 520,
                                 nullptr, nullptr, inst, nullptr);
    if (!frame) return 1;
    HWND tw = CreateWindowExA(0, "WinTbl", "Demo Quotes", WS_CHILD | WS_VISIBLE, 0, 0, 840, 480, frame, (HMENU)100, inst, nullptr);
    g_table = WtFromWindow(tw);
    if (!g_table) return 1;
    tdWinTableRec* t = g_table;
    WtSet(t, WT_COLOR_DEFAULT, 2, RGB(0, 0, 0), (int)RGB(255, 255, 255));
    WtSetColorIndexColors(t, 1, RGB(0, 110, 0), RGB(220, 255, 220));
    WtSetColorIndexColors(t, 2, RGB(170, 0, 0), RGB(255, 225, 225));
    WtSet(t, WT_TBL_OPTIONS, 0,
          WT_OPT_LABELS | 0x40 | 0x80 | WT_OPT_HIGHLIGHT | 0x1000 | WT_OPT_STATUS | WT_OPT_SUMMARY | WT_OPT_QUICKFILTER, 0);
    Fill(t);
    AddMenu(t);
    // The export setup and colours pages ("Export Setup ...", "Custom") are the owner's to offer.
    WtSet(t, WT_PREF_SET, 0, 0x011, 0);
    WtEnableColorSetup(t, 1, "Flash changed cells", nullptr);
    tdWtSummaryRec items[2] = {};
    items[0].column = C_VOLUME;
    strcpy(items[0].name, "Volume: ");
    items[0].width = 150;
    items[1].column = C_CHANGE;
    strcpy(items[1].name, "Net: ");
    items[1].width = 110;
    WtSetSummaryItems(t, 2, items);
    tdWtCellPos start = {0, 2, C_LAST};
    WtMoveFocus(t, &start);
    ShowWindow(frame, SW_SHOW);
    UpdateWindow(frame);
    SetFocus(tw);
    SetTimer(frame, kTimer, 25, nullptr);
    DWORD begin = GetTickCount();
    int shown = 0;   // steps of the screenshot's walk-through done
    MenuWalk walk;
    kdtest::ModalScript script;
    if (argc > 3 && !shot.empty()) {
        walk.item = argv[3];
        walk.shot = WinePath(shot);
        std::string base = walk.shot.size() > 4 ? walk.shot.substr(0, walk.shot.size() - 4) : walk.shot;
        walk.menuShot = base + "-menu.png";
        walk.frame = frame;
        walk.table = tw;
        walk.since = GetTickCount();
        StartMenuWalk(script, walk);
        shown = (int)(sizeof kWalk / sizeof kWalk[0]);   // the menu walk instead of the key walk
        seconds = seconds > 0 && seconds < 120 ? 120 : seconds;
    }
    MSG msg;
    for (;;) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) return walk.item.empty() ? 0 : (script.GaveUp() ? 5 : walk.rc);
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        DWORD spent = GetTickCount() - begin;
        if (seconds > 0 && spent >= (DWORD)seconds * 1000) break;
        // For the screenshot the demo works itself as a person would: a side filter typed into
        // the quick-filter row, a price typed over, a sort by a header double click and a
        // column widened with the mouse.
        if (!shot.empty() && shown < (int)(sizeof kWalk / sizeof kWalk[0]) && spent >= (DWORD)seconds * 1000 * (shown + 1) / 10) {
            Walk(tw, shown++);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    int rc = 0;
    if (!walk.item.empty()) {
        printf("the walk to \"%s\" did not finish\n", walk.item.c_str());
        rc = 5;
    } else if (!shot.empty()) {
        shot = WinePath(shot);
        rc = kdtest::SavePng(kdtest::CaptureClient(frame), shot) ? 0 : 2;
        printf(rc ? "could not write %s\n" : "screen saved as %s\n", shot.c_str());
    }
    DestroyWindow(frame);
    return rc;
}
