// WinTbl: the "WinTbl" window, the table object's life, the list of live tables, the shared tick
// timer and the WtDo/WtGet/WtSet dispatch.
#include "WinTblInt.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>

// ---- Process-wide state ----
namespace {
// Runs the life of table windows and the calls made on them. WinTableWndProc allocates a
// tdWinTableRec on WM_CREATE, keeps it in the window's extra bytes and passes later messages to
// the painting, input and scroll code; WM_DESTROY frees it, so a table pointer dies with its
// window. Live tables also stand in one process-wide list: the first starts a shared timer that
// repaints what changed, and the removal of the last stops it and frees the shared GDI objects.
// Callers use WtDo, WtGet and WtSet, whose codes select a group and an item in it; many setters
// only raise flags that a later paint works off.
tdWinTableRec** g_tables = nullptr;   // live tables in creation order
int g_tableCap = 0;
int g_tableCount = 0;
UINT_PTR g_timer = 0;
DWORD g_tickTime = 0;
bool g_trace = false;
void (*g_traceHook)(const char*) = nullptr;
const UINT_PTR kTimerId = 0x34365457;   // "WT64"
const char kVersion[17] = "1.000 08/10/2011";
}

bool WtTrace() { return g_trace; }

void WtTraceLine(const char* fmt, ...) {
    // Tested before any formatting, so calls left in hot code cost next to nothing while tracing
    // is off.
    if (!g_trace) return;
    char line[512];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(line, sizeof line, fmt, ap);
    va_end(ap);
    if (g_traceHook) g_traceHook(line);
    else OutputDebugStringA(line);
}

// A null hook sends the lines to the debugger output instead.
void WtSetTrace(int on, void (*hook)(const char*)) {
    g_trace = on != 0;
    g_traceHook = hook;
}

int WtReportError(tdWinTableRec* t, const char* module, int line, const char* text, int extra) {
    // Invalid calls are a caller's bug, not the user's business: nothing is shown.
    const char* base = module ? strrchr(module, '/') : nullptr;
    // Only the part after the last '/' is shown; a path written with backslashes appears whole.
    // The fixed result of -1 lets a caller return this call directly.
    WtTraceLine("WinTbl %s(%d): %s (%d) table %p", base ? base + 1 : module, line, text, extra, (void*)t);
    return -1;
}

// The copy comes from malloc and must go back through free. Null stands for a null text as well as
// for failed memory, so a caller that must tell them apart tests s first, as WtSetPrefText does.
char* WtDupText(const char* s) {
    if (!s) return nullptr;
    size_t n = strlen(s) + 1;
    char* d = static_cast<char*>(malloc(n));
    if (d) memcpy(d, s, n);
    return d;
}

// room counts the NUL: with room 4, "abcdef" is stored as "abc" and a NUL. The rest of the field
// is zeroed, a null source gives an empty text, and room 0 writes nothing.
void WtCopyText(char* dst, const char* src, size_t room) {
    if (!room) return;
    size_t n = src ? strnlen(src, room - 1) : 0;
    memcpy(dst, src ? src : "", n);
    memset(dst + n, 0, room - n);
}

tdWinTableRec* WtFromWindow(HWND hwnd) {
    if (!hwnd) return nullptr;
    // The slot is empty before WM_CREATE, after a failed creation and once WtDestroyTable has
    // begun, so null is a normal result. The comparison with hwnd also refuses a record that is
    // not fully set up.
    auto* t = reinterpret_cast<tdWinTableRec*>(GetWindowLongPtrA(hwnd, 0));
    return (t && t->hwnd == hwnd) ? t : nullptr;
}

// Compares with the list of live tables and reads nothing from the window itself, so the handle
// may belong to any window or to none.
BOOL WtIsTableWindow(HWND hwnd) {
    for (int i = 0; i < g_tableCount; ++i)
        if (g_tables[i]->hwnd == hwnd) return TRUE;
    return FALSE;
}

// ---- Tick timer: repaint what changed, then the table's hook ----
static void CALLBACK WtTickTimerProc(HWND, UINT, UINT_PTR, DWORD now) {
    g_tickTime = now;
    // The count is read again on every pass: a hook may destroy tables.
    for (int i = 0; i < g_tableCount; ++i) {
        // Taken into a local so that the test below can tell whether the slot still holds the same
        // table after the paint.
        tdWinTableRec* t = g_tables[i];
        WtGrowColumnsToTexts(t, now);
        WtPaintTable(t, 0);
        // If painting led to the destruction of this table, its slot is gone or holds another one;
        // the slot is compared before t is read again, since t may be freed memory.
        if (i < g_tableCount && g_tables[i] == t && t->tickHook) t->tickHook(t, now);
    }
}

// ---- Construction and destruction ----
static void WtConstructTable(tdWinTableRec* t) {
    memset(t->printOptions, 1, sizeof t->printOptions);
    t->checkCombo = 1;
    t->qfMaxRows = 7000;
    t->qfMaxItems = 500;
    // The mutex has no name and no first owner, so it is private to this process; WtCloseMutex
    // gives it back.
    t->mutex = CreateMutexA(nullptr, FALSE, nullptr);
}

static int WtListAdd(tdWinTableRec* t) {
    if (!g_tables) {
        g_tables = static_cast<tdWinTableRec**>(calloc(16, sizeof *g_tables));
        if (!g_tables) return -1;
        g_tableCap = 16;
        // Without a window SetTimer ignores the wanted id and returns one of its own, which is why
        // g_timer is kept for KillTimer. The callback runs from the message loop of the thread
        // that created this first table, and Windows raises the 1 ms to its own minimum.
        g_timer = SetTimer(nullptr, kTimerId, 1, WtTickTimerProc);
        // Without the timer the array goes as well, so the next table starts again from an empty
        // list.
        if (!g_timer) {
            free(g_tables);
            g_tables = nullptr;
            g_tableCap = 0;
            return -1;
        }
    }
    // Grows while one slot is still free: with room for 16, the call that finds 15 entries
    // enlarges the array to 32. If realloc fails, the old array and its entries stay valid.
    if (g_tableCount >= g_tableCap - 1) {
        auto* grown = static_cast<tdWinTableRec**>(realloc(g_tables, (g_tableCap + 16) * sizeof *g_tables));
        if (!grown) return -1;
        g_tables = grown;
        g_tableCap += 16;
    }
    g_tables[g_tableCount++] = t;
    return 0;
}

static void WtListRemove(tdWinTableRec* t) {
    for (int i = 0; i < g_tableCount; ++i) {
        if (g_tables[i] != t) continue;
        // The last entry fills the gap, so the order of the list can change here. A table moved
        // behind the timer's present index is served on the next tick.
        g_tables[i] = g_tables[--g_tableCount];
        break;
    }
    // This also runs when the creation of the only table fails halfway, which leaves the process
    // as it was before that table.
    if (g_tableCount == 0 && g_tables) {
        KillTimer(nullptr, g_timer);
        free(g_tables);
        g_tables = nullptr;
        g_tableCap = 0;
        g_timer = 0;
        WtDestroySharedGdi();
        WtGdiCacheReset();
    }
}

static void WtFreePane(tdWinTableRec* t, tdWtPaneRec* p) {
    (void)t;
    if (!p) return;
    // What hangs on the columns goes before the column arrays that point to it. Arrays that were
    // never allocated are null, which free accepts.
    WtFreeFilters(p);
    WtFreeColumnTexts(p->cols, p->colCount);
    free(p->cols);
    WtFreeColumnTexts(p->summaryCols, p->summaryColCount);
    free(p->summaryCols);
    free(p->rows);
    free(p->states);
    free(p->natural);
    free(p->display);
    free(p->block);
    free(p->sums);
    free(p);
}

// On failure the list entry and the mutex are taken back here, but t itself is left for WtOnCreate
// to free.
static int WtCreateTable(tdWinTableRec* t, HWND hwnd, const CREATESTRUCTA* cs) {
    WtConstructTable(t);
    // Read before WtListAdd, which raises the count; afterwards the first table could no longer be
    // told by a count of 0.
    bool first = g_tableCount == 0;
    if (WtListAdd(t) != 0) {
        WtCloseMutex(t);
        return -1;
    }
    // The window text becomes the table's name, and WtResetTable uses that name to load the
    // configuration.
    GetWindowTextA(hwnd, t->name, sizeof t->name);
    GetClientRect(hwnd, &t->client);
    SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(t));
    t->instance = cs->hInstance;
    HMODULE res = GetModuleHandleA("ZizUrudoVI5.dll");   // looked up, never loaded
    t->resInstance = res ? res : cs->hInstance;
    t->hwnd = hwnd;
    t->ctrlId = GetWindowLongA(hwnd, GWL_ID);
    t->parent = cs->hwndParent;
    if (first) WtCreateSharedGdi(t);

    t->hScroll = CreateWindowExA(0, "WtScrollBar", "", WS_CHILD | SBS_HORZ, 0, 0, 0, 0, hwnd, nullptr, cs->hInstance, nullptr);
    t->vScroll = CreateWindowExA(0, "WtScrollBar", "", WS_CHILD | SBS_VERT, 0, 0, 0, 0, hwnd, nullptr, cs->hInstance, nullptr);
    // The horizontal bar counts as shown until the first layout decides: a table whose content
    // fits is told once that the bar went.
    t->stateFlags |= 0x1;
    t->dcText = t->dcBack = CLR_INVALID;
    t->dcAlign = (UINT)-1;
    // calloc left zeros, and zero is a real pane, column and row. Only -1 says "no cell", which is
    // what tests such as focus.pane >= 0 look for.
    t->focus = t->active = t->edit = t->editStart = t->selStart = t->selEnd = {-1, -1, -1};
    t->eventCell = t->mouseCell = t->mouseDisp = t->dragStart = {-1, -1, -1};
    t->editTargetPane = t->editTargetCol = -1;
    t->lastMenuCommand = -1;
    t->filterOwner = -1;
    auto* p = static_cast<tdWtPaneRec*>(calloc(1, sizeof(tdWtPaneRec)));
    if (!p) {
        WtListRemove(t);
        WtCloseMutex(t);
        return -1;
    }
    p->growStep = 16;
    t->panes[0] = p;
    t->paneCount = 1;
    // An unlinked table is a ring of one and stands in it itself.
    t->ring[0] = t;
    t->linkCount = 1;
    t->linkPlace = 0;
    t->sortHold = 1;
    t->geometryChanged = 1;
    t->statusStale = 1;
    t->summaryPage = 1;
    t->exportHeader = 1;
    // The first ten switches start on; numbers 4, 5, 7 and 8 of them can be changed later through
    // the preference bits.
    memset(t->behaviour, 1, 10);
    t->commitOnClickAway = 1;
    t->formatPage = 1;
    t->clickCell = t->clickDisp = t->menuCell = t->findLast = {-1, -1, -1};
    t->dragBlockStart = t->dragBlockEnd = {-1, -1, -1};
    t->dragCol = t->dragPane = t->dragColIndex = t->labelClickRow = -1;

    // The name and pane 0 must be in place by now: the reset loads the configuration by that name
    // and walks the list of panes.
    WtResetTable(t);

    if (t->style & WT_STYLE_TREE) t->labelWidth = 150;
    // The values from here on are set after the reset, so they win over anything it put into the
    // same fields.
    t->callback = nullptr;
    t->tickHook = nullptr;
    t->userPtr = nullptr;
    t->headerMode = 1;
    t->delimiter = ',';
    strcpy(t->exportExt, "txt");
    strcpy(t->macro, "No Macros selected.");
    memset(t->userTexts, 0, sizeof t->userTexts);
    memset(t->exportDir, 0, sizeof t->exportDir);
    strcpy(t->comboClass, "WinTblComboBox");
    return 0;
}

static void WtDestroyTable(tdWinTableRec* t) {
    // The table's own objects go back before the last table empties the cache.
    WtGdiRelease(t->focusPen);
    WtGdiRelease(t->sepPen);
    WtGdiRelease(t->gridPen);
    WtGdiRelease(t->font);
    WtListRemove(t);
    // Messages that arrive during the rest of the teardown now find no table and get the default
    // handling instead of a half-freed record.
    SetWindowLongPtrA(t->hwnd, 0, 0);
    WtClearSelectWalks(t);
    WtClearMenu(t);
    free(t->findHistory);
    // The DC goes first: a bitmap still selected into a DC cannot be deleted.
    if (t->memDC) DeleteDC(t->memDC);
    if (t->memBitmap) DeleteObject(t->memBitmap);
    if (t->treeHeaderBitmap) DeleteObject(t->treeHeaderBitmap);
    // Each pane takes its rows, row states, columns and filters with it.
    for (int i = t->paneCount - 1; i >= 0; --i) WtFreePane(t, t->panes[i]);
    t->paneCount = 0;
    // No live table may keep a pointer to a dead one, whatever rings were relinked since.
    for (int i = 0; i < g_tableCount; ++i)
        for (auto& member : g_tables[i]->ring)
            if (member == t) member = nullptr;
    free(t->visList);
    free(t->oneShotChoices);
    free(t->sums);
    free(t->colorText1);
    free(t->colorText2);
    // The mutex goes just before the record, because its handle is a field of t.
    WtCloseMutex(t);
    free(t);
}

// Waits up to one second for a holder to finish, then closes the handle whatever the wait
// returned. The field is cleared, so a second call returns 0 and does nothing.
int WtCloseMutex(tdWinTableRec* t) {
    if (!t || !t->mutex) return 0;
    WaitForSingleObject(t->mutex, 1000);
    int r = CloseHandle(t->mutex);
    t->mutex = nullptr;
    return r;
}

int WtResetTable(tdWinTableRec* t) {
    if (!t) return -1;
    t->lastError = 0;
    // Only a successful load, result 0, is passed on to the further panes; the loop starts at 1
    // because pane 0 is the source.
    if (WtLoadConfigResource(t, t->name) == 0) {
        for (int i = 1; i < t->paneCount; ++i) WtCopyColumnSet(t, t->panes[i], t->panes[0]);
    }
    COLORREF* pr;
    // Colour codes count from 0x601 and the pairs from 0, so the subtraction gives the slot: code
    // 0x601 is slot 0.
    pr = t->pairs[WT_COLOR_ALTROWS - 0x601]; pr[0] = 0; pr[1] = RGB(255, 255, 255);
    t->colorIndex[0].text = RGB(0, 0, 0);
    t->colorIndex[0].back = RGB(255, 255, 255);
    WtSetColorPair(t, WT_COLOR_FOCUSRECT, 2, RGB(255, 0, 0), 0);
    WtSetColorPair(t, WT_COLOR_PANESEP, 2, GetSysColor(COLOR_ACTIVECAPTION), 0);
    WtSetColorPair(t, WT_COLOR_GRID, 2, 0x408840, 0);
    pr = t->pairs[WT_COLOR_HEADERTEXT - 0x601]; pr[0] = 0; pr[1] = RGB(255, 255, 255);
    pr = t->pairs[WT_COLOR_HEADERGRAD - 0x601]; pr[0] = 0xDBB4AC; pr[1] = RGB(255, 255, 255);
    pr = t->pairs[WT_COLOR_HIGHLIGHT - 0x601]; pr[0] = RGB(255, 255, 255); pr[1] = 0;
    pr = t->pairs[WT_COLOR_SUMMARY - 0x601]; pr[0] = 0; pr[1] = GetSysColor(COLOR_3DLIGHT);
    // All 64 entries go, entry 0 with them: the default pair set above is cleared too.
    memset(t->colorIndex, 0, sizeof t->colorIndex);
    // The old font goes before the metrics are measured again. The pointer is cleared too, or
    // WtDestroyTable would release the same font a second time.
    WtGdiRelease(t->font);
    t->font = nullptr;
    memset(&t->logFont, 0, sizeof t->logFont);
    t->rowHeight = t->minRowHeight = 16;
    t->headerHeight = 17;
    WtUpdateTextMetrics(t);
    t->treeIndent = 16;
    t->treeOffset = 17;
    t->labelBmpWidth = 24;
    t->labelBmpHeight = 16;
    t->treeHeaderBitmapRes = 108;
    t->treeHeaderLevels = 3;
    t->sortInterval = 1000;
    if (t->style & WT_STYLE_TREE) t->labelWidth = 150;
    t->edit = {-1, -1, -1};
    t->editWnd = nullptr;
    t->editBrush = nullptr;
    // Cleared after the free, because WtDestroyTable frees this field again.
    free(t->oneShotChoices);
    t->oneShotChoices = nullptr;
    t->firstTreeRow = -1;
    t->delimiter = ',';
    t->exportHeader = 1;
    // Nothing is painted here; the raised flags leave the layout to a later paint.
    t->geometryChanged = 1;
    t->fitColumns = t->fitDirty = 1;
    t->relayout = 1;
    return 0;
}

// Each text holds up to 31 characters, and the linked tables receive the same one. An empty text
// is refused like a bad index and leaves the old text standing, so a text cannot be cleared this
// way.
int WtSetUserText(tdWinTableRec* t, int index, const char* text) {
    if (!t || index < 0 || index > 7 || !text || !*text) return WT_ERR_RANGE;
    WtCopyText(t->userTexts[index], text, 32);
    WtForEachLinked(t, [&](tdWinTableRec* o) { WtCopyText(o->userTexts[index], text, 32); });
    return 0;
}

// ---- Input ----
static LRESULT WtInputDispatch(tdWinTableRec* t, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_SETFOCUS: WtNotifyCommand(t, WTN_SETFOCUS); WtPaintTable(t, 1); return 0;
    case WM_KILLFOCUS: WtNotifyCommand(t, WTN_KILLFOCUS); WtPaintTable(t, 1); return 0;
    case 1267: if (t->parent) SendMessageA(t->parent, 1267, 0, 0); return 0;
    case WM_KEYDOWN: case WM_KEYUP: case WM_CHAR: return WtKeyHandler(t, msg, wp, lp);
    // The key goes to the table and then to Windows as well, so that system keys such as Alt+F4
    // keep working.
    case WM_SYSKEYDOWN:
        WtKeyHandler(t, msg, wp, lp);
        return DefWindowProcA(t->hwnd, msg, wp, lp);
    default:
        // Middle-button messages lie above WM_RBUTTONDBLCLK and take the default path. The wheel
        // lies there too and is therefore named separately.
        if ((msg >= WM_MOUSEFIRST && msg <= WM_RBUTTONDBLCLK) || msg == WM_MOUSEWHEEL || msg == WM_NCMOUSEMOVE ||
            msg == WM_NCMOUSELEAVE) {
            WtMouseHandler(t, msg, wp, lp);
            // Messages of the window's frame need the default handling as well, since Windows does
            // its own work on them; for the client area the table's handling is final.
            return msg == WM_NCMOUSEMOVE || msg == WM_NCMOUSELEAVE ? DefWindowProcA(t->hwnd, msg, wp, lp) : 0;
        }
        return DefWindowProcA(t->hwnd, msg, wp, lp);
    }
}

// A notice from the open filter combo (or drop-down cell editor): a choice commits it, the list
// closing without one ends the edit as a cancel (a filter is stored either way).
static void WtOnEditorCommand(tdWinTableRec* t, WPARAM wp, LPARAM lp) {
    HWND combo = reinterpret_cast<HWND>(lp);
    // A notice from another child window, or one that comes when no edit is open, is ignored.
    if (!combo || combo != t->editWnd || !t->editing) return;
    if (HIWORD(wp) == CBN_SELENDOK) {
        int sel = (int)SendMessageA(combo, CB_GETCURSEL, 0, 0);
        if (sel >= 0) {
            char text[1024] = "";
            // CB_GETLBTEXT takes no buffer size, so the length is asked first. It does not count
            // the NUL: an entry of 1023 characters just fits.
            int n = (int)SendMessageA(combo, CB_GETLBTEXTLEN, sel, 0);
            if (n >= 0 && n < (int)sizeof text) SendMessageA(combo, CB_GETLBTEXT, sel, reinterpret_cast<LPARAM>(text));
            // The control need not have updated its edit part yet when this notice comes, so the
            // choice is written there before the commit.
            SetWindowTextA(combo, text);
            SendMessageA(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
        }
        WtEditCommand(t, 2);
    } else if (HIWORD(wp) == CBN_CLOSEUP) {
        WtEditCommand(t, 3);
    }
}

// The update region is taken as drawn and the whole table is painted through the window's DC:
// a full paint lays the table out again and touches every pixel of the client area.
static LRESULT WtOnPaint(tdWinTableRec* t) {
    PAINTSTRUCT ps;
    // Without this pair the update region would stay invalid and Windows would send WM_PAINT again
    // and again.
    BeginPaint(t->hwnd, &ps);
    EndPaint(t->hwnd, &ps);
    WtPaintTable(t, 1);
    return 0;
}

static LRESULT WtOnCreate(HWND hwnd, const CREATESTRUCTA* cs) {
    auto* t = static_cast<tdWinTableRec*>(calloc(1, sizeof(tdWinTableRec)));
    if (!t) return 0;   // the window lives on without a table
    // The result stays 0 even on failure, because -1 would make Windows destroy the window.
    if (WtCreateTable(t, hwnd, cs) != 0) {
        // The creation may already have stored the pointer; it is cleared before the free so that
        // WtFromWindow cannot read freed memory.
        SetWindowLongPtrA(hwnd, 0, 0);
        free(t);
    }
    return 0;
}

static LRESULT WtOnSize(tdWinTableRec* t) {
    t->geometryChanged = 1;
    // The new client size is read before the columns are fitted, so that the old width is not
    // used.
    GetClientRect(t->hwnd, &t->client);
    WtFitLastColumn(t, 0, -1, -1);
    return 0;
}

LRESULT CALLBACK WinTableWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // Handled before the lookup, because no record exists yet. Messages that Windows sends even
    // earlier fall through to the default handling below.
    if (msg == WM_CREATE) return WtOnCreate(hwnd, reinterpret_cast<CREATESTRUCTA*>(lp));
    tdWinTableRec* t = WtFromWindow(hwnd);
    if (!t) return DefWindowProcA(hwnd, msg, wp, lp);
    switch (msg) {
    // The record is freed inside WtDestroyTable, so nothing may touch t after it. Messages that
    // still follow, such as WM_NCDESTROY, find an empty slot.
    case WM_DESTROY: t->spreadLink = nullptr; WtDestroyTable(t); return 0;
    case 1264: return WtSpreadMessage(t, wp, lp);
    case WM_SIZE: return WtOnSize(t);
    case WM_PAINT: return WtOnPaint(t);
    // Tells Windows that the background is done. The full paint covers each pixel anyway, and
    // erasing first would only flicker.
    case WM_ERASEBKGND: return 1;
    // Inside a dialog this answer decides which keys reach the table and which the dialog uses for
    // its own navigation.
    case WM_GETDLGCODE: return 135;
    case WM_CTLCOLOREDIT:
        SetTextColor(reinterpret_cast<HDC>(wp), RGB(0, 0, 0));
        SetBkColor(reinterpret_cast<HDC>(wp), RGB(255, 255, 255));
        // Windows uses the brush after this returns, so it must outlive the message; the stock
        // brush does and never needs deleting.
        return reinterpret_cast<LRESULT>(t->editBrush ? t->editBrush : GetStockObject(WHITE_BRUSH));
    case WM_COMMAND:
        // The table's menu gets the first look at a command; what it does not know is tried as a
        // notice from the cell editor.
        if (WtMenuCommandHit(t, LOWORD(wp))) return 0;
        WtOnEditorCommand(t, wp, lp);
        return 0;
    case WM_SETFOCUS: case WM_KILLFOCUS: case 1267: case WM_MOUSEWHEEL: case WM_KEYDOWN: case WM_KEYUP:
    case WM_CHAR: case WM_SYSKEYDOWN: case WM_NCMOUSEMOVE: case WM_NCMOUSELEAVE:
        return WtInputDispatch(t, msg, wp, lp);
    case WM_VSCROLL: WtVScroll(t, LOWORD(wp)); return 0;
    case WM_HSCROLL: WtHScroll(t, WM_HSCROLL, LOWORD(wp)); return 0;
    default:
        if (msg >= WM_MOUSEFIRST && msg <= WM_RBUTTONDBLCLK) return WtInputDispatch(t, msg, wp, lp);
        // Compared here and not in a case label, because the number comes from a function call and
        // is no compile-time constant.
        if (msg == WtFitReportMessage()) return WtSendFitReport(t, reinterpret_cast<HWND>(wp));
        return DefWindowProcA(hwnd, msg, wp, lp);
    }
}

// ---- Table group 0xB00 ----
static int WtGetTableInfo(tdWinTableRec* t, int code, void* out) {
    switch (code) {
    // The character is read as signed, so a delimiter above 127 comes back negative: 0xA7 gives
    // -89.
    case WT_TBL_DELIMITER: return (int)(signed char)t->delimiter;
    case WT_TBL_STYLE: return (int)t->style;
    case WT_TBL_CTRLID: return t->ctrlId;
    case WT_TBL_FONT: return (int)(INT_PTR)t->font;
    case WT_TBL_INSTANCE: return (int)(INT_PTR)t->instance;
    case WT_TBL_MENU: return (int)(INT_PTR)t->menu;
    case WT_TBL_RESINSTANCE: return (int)(INT_PTR)t->resInstance;
    case WT_TBL_FOCUSPEN: return (int)(INT_PTR)t->focusPen;
    case WT_TBL_SEPPEN: return (int)(INT_PTR)t->sepPen;
    case WT_TBL_GRIDPEN: return (int)(INT_PTR)t->gridPen;
    case WT_TBL_HWND: return (int)(INT_PTR)t->hwnd;
    case WT_TBL_PARENT: return (int)(INT_PTR)t->parent;
    case WT_TBL_LOGFONT:
        if (!out) return -1;
        // out must have room for a whole LOGFONTA.
        memcpy(out, &t->logFont, sizeof t->logFont);
        return 0;
    case WT_TBL_OPTIONS: return (int)t->options;
    case WT_TBL_USERPTR: return (int)(INT_PTR)t->userPtr;
    case WT_TBL_LINKCOUNT: return t->linkCount;
    case WT_TBL_VERSION:
        if (!out) return -1;
        // Copies 17 bytes, 16 characters and the NUL, so out must be at least that large.
        memcpy(out, kVersion, sizeof kVersion);
        return (int)(INT_PTR)out;
    default: return -1;
    }
}

static int WtSetTableInfo(tdWinTableRec* t, int code, INT_PTR value) {
    // Raised before the code is looked at, so even a refused call costs a new layout.
    t->relayout = 1;
    switch (code) {
    case WT_TBL_LOGFONT: return value ? WtSetFont(t, reinterpret_cast<const LOGFONTA*>(value)) : -1;
    case WT_TBL_OPTIONS: return WtSetOptions(t, (int)value);
    // Clearing works on the present options: with 0x6 set, a value of 0x2 leaves 0x4.
    case WT_TBL_CLEAROPTIONS: return WtSetOptions(t, (int)(t->options & ~(uint32_t)value));
    case WT_TBL_SETOPTIONS: {
        // The mask from before the call is returned, so a caller can restore it later with
        // WT_TBL_OPTIONS.
        uint32_t old = t->options;
        return WtSetOptions(t, (int)(t->options | (uint32_t)value)) < 0 ? -1 : (int)old;
    }
    case WT_TBL_USERPTR: {
        void* old = t->userPtr;
        t->userPtr = reinterpret_cast<void*>(value);
        return (int)(INT_PTR)old;
    }
    default: return -1;
    }
}

// ---- Preference switches 0x900 ----
static uint32_t WtPrefBits(tdWinTableRec* t) {
    // The layout of the bits is written out here and again in WtSetPrefBits, and the two must
    // agree. With only behaviour[4] and behaviour[7] on, the result is 0xA0.
    uint32_t b = 0;
    if (t->colorSetup) b |= 0x1;
    if (t->colorPageOption1) b |= 0x2;
    if (t->colorPageOption2) b |= 0x4;
    if (t->behaviour[5]) b |= 0x8;
    if (t->exportSetup) b |= 0x10;
    if (t->behaviour[4]) b |= 0x20;
    if (t->labelsPage) b |= 0x40;
    if (t->behaviour[7]) b |= 0x80;
    if (t->summaryPage) b |= 0x100;
    if (t->behaviour[8]) b |= 0x200;
    return b;
}

// Only the switches named in bits change: 0x11 with on false turns off colorSetup and exportSetup
// and leaves the others alone. Bits above 0x200 have no effect.
static void WtSetPrefBits(tdWinTableRec* t, uint32_t bits, bool on) {
    uint8_t v = on ? 1 : 0;
    if (bits & 0x1) t->colorSetup = v;
    if (bits & 0x2) t->colorPageOption1 = v;
    if (bits & 0x4) t->colorPageOption2 = v;
    if (bits & 0x8) t->behaviour[5] = v;
    if (bits & 0x10) t->exportSetup = v;
    if (bits & 0x20) t->behaviour[4] = v;
    if (bits & 0x40) t->labelsPage = v;
    if (bits & 0x80) t->behaviour[7] = v;
    if (bits & 0x100) t->summaryPage = v;
    if (bits & 0x200) t->behaviour[8] = v;
}

static int WtSetPrefText(tdWinTableRec* t, int index, const char* text) {
    char** slot = index == 2 ? &t->colorText1 : index == 4 ? &t->colorText2 : nullptr;
    if (!slot) return -1;
    // The old text goes before the new one is copied, so text must not point into it. A null or
    // empty text just removes the old one, and after failed memory the slot is left null.
    free(*slot);
    *slot = nullptr;
    if (text && *text) {
        *slot = WtDupText(text);
        if (!*slot) {
            WtNotifyCommand(t, WTN_NOMEMORY);
            return WT_ERR_NOMEM;
        }
    }
    return 0;
}

// ---- Pane group 0x800 ----
static int WtDoPane(tdWinTableRec* t, int code, int index) {
    if (code != WT_PANE_DELETE) return -1;
    // Two special indexes are taken, -2 for the pane with the focus and -4 for the empty panes. A
    // plain pane number is refused.
    if (index == -2) return t->focus.pane >= 0 ? WtDeletePane(t, t->focus.pane, 1) : -1;
    if (index == -4) return WtDeleteEmptyPanes(t);
    return -1;
}

// ---- Row group 0xA00 ----
static int WtDoRow(tdWinTableRec* t, int code, int index, void* ptr) {
    // Row calls work on the current pane, which the caller picks beforehand with WT_PANE_CURRENT.
    int pane = t->curPane;
    switch (code) {
    case WT_ROW_ADD:
        if (index == -1) return WtAddRow(t, pane, ptr, WT_POS_END);
        return index >= 0 ? WtAddRow(t, pane, ptr, index) : -1;
    case WT_ROW_DELETEAT:
        // Here ptr is only a flag: null or not null is all that counts, and nothing is read
        // through it.
        if (index == -2) return WtDeleteFocusRow(t, ptr != nullptr);
        if (index == -3) return WtDeleteRowAt(t, pane, 0);
        return WtDeleteRowAt(t, pane, index);
    case WT_ROW_DELETE: return WtDeleteRow(t, pane, index);
    case WT_ROW_INSERT:
        if (index == -2) return WtInsertRow(t, pane, ptr, WT_POS_FOCUS);
        // Inserting at the top goes through WtAddRow; only the focus position and plain indexes
        // use WtInsertRow.
        if (index == -3) return WtAddRow(t, pane, ptr, WT_POS_TOP);
        return index >= 0 ? WtInsertRow(t, pane, ptr, index) : -1;
    case WT_ROW_READAT: return WtReadRowAt(t, pane, index, ptr);
    case WT_ROW_READ: return WtReadRow(t, pane, index, ptr);
    case WT_ROW_WRITEAT: return WtWriteRowAt(t, pane, index, ptr);
    case WT_ROW_WRITE: return WtWriteRow(t, pane, index, ptr);
    default: return -1;
    }
}

static int WtGetRowValue(tdWinTableRec* t, int code, int index) {
    // These two values belong to the whole table, so they are answered before the pane is looked
    // up and work even without a valid pane.
    if (code == WT_ROW_HEIGHT) return t->rowHeight;
    if (code == WT_ROW_DISPLAYED) return t->displayed;
    tdWtPaneRec* p = WtPane(t, t->curPane);
    if (!p) return WT_ERR_PANE;
    switch (code) {
    case WT_ROW_GROWSTEP: return p->growStep > 0 ? p->growStep : 16;
    case WT_ROW_COUNT: return p->rowCount;
    case WT_ROW_LENGTH: return p->rowLength;
    case WT_ROW_COLOR: case WT_ROW_PRICEFMT: case WT_ROW_STATE: {
        tdWtRowStateRec* rs = WtGetRowState(t, p, index);
        // WtGetRowState leaves its reason in lastError, and that becomes the result.
        if (!rs) return t->lastError;
        if (code == WT_ROW_COLOR) return rs->colorIndex;
        if (code == WT_ROW_PRICEFMT) return rs->priceCode;
        return (int)rs->state;
    }
    default: return -1;
    }
}

// Replaces the whole flag word rather than adding to it, and returns the previous one. To change
// one flag, read the state first and pass it back with that flag altered; equal flags cost no
// layout.
int WtSetRowState(tdWinTableRec* t, int row, uint32_t flags) {
    tdWtPaneRec* p = WtPane(t, t->curPane);
    if (!p) return WT_ERR_PANE;
    tdWtRowStateRec* rs = WtGetRowState(t, p, row);
    if (!rs) return t->lastError;
    uint32_t old = rs->state;
    if (old != flags) {
        rs->state = flags;
        t->relayout = 1;
    }
    return (int)old;
}

static int WtSetRowValue(tdWinTableRec* t, int code, int index, INT_PTR value) {
    tdWtPaneRec* p = WtPane(t, t->curPane);
    if (!p) return WT_ERR_PANE;
    switch (code) {
    case WT_ROW_GROWSTEP:
        // A step of 0 or less would not make room for another row.
        if (value <= 0) return -1;
        p->growStep = (int)value;
        return 0;
    case WT_ROW_STATE: return WtSetRowState(t, index, (uint32_t)value);
    case WT_ROW_COLOR: case WT_ROW_PRICEFMT: {
        tdWtRowStateRec* rs = WtGetRowState(t, p, index);
        if (!rs) return t->lastError;
        if (code == WT_ROW_COLOR) {
            // Besides the 64 entries 0 to 63, -1 is accepted; the whole range fits the int8_t
            // field.
            if (value < -1 || value > 63) return -1;
            int old = rs->colorIndex;
            if (old != (int)value) {
                rs->colorIndex = (int8_t)value;
                // A new colour moves nothing, so the row and its pane are marked for repainting
                // and no layout is asked for, unlike in WtSetRowState.
                rs->change |= 0x01;
                p->changed = 1;
                t->repaintPending = 1;
            }
            return old;
        }
        int old = rs->priceCode;
        if (old != (int)value) {
            rs->priceCode = (int)value;
            WtMarkRowChanged(t, t->curPane, index);
        }
        return old;
    }
    default: return -1;
    }
}

// ---- Tree group 0xC00 ----
static int WtGetTreeValue(tdWinTableRec* t, int code, int index, void* ptr) {
    switch (code) {
    case WT_GRP_INDENT: return t->treeIndent;
    case WT_GRP_LABELOFFSET: return t->treeOffset;
    case WT_GRP_ROOT: return t->firstTreeRow;
    case WT_GRP_LABELWIDTH: return t->labelWidth;
    case WT_GRP_CHECKCOUNT: {
        // The tree lives in pane 0, so the tree calls do not depend on the current pane.
        tdWtPaneRec* p = WtPane(t, 0);
        if (!p) return -1;
        // The pointer argument carries a plain integer here, not an address.
        return WtCountCheckRows(t, p, index, (int)(INT_PTR)ptr, nullptr);
    }
    default: break;
    }
    tdWtPaneRec* p = WtPane(t, 0);
    if (!p) return WT_ERR_PANE;
    tdWtRowStateRec* rs = WtGetRowState(t, p, index);
    if (!rs) return t->lastError;
    switch (code) {
    case WT_GRP_FIRSTCHILD: return rs->firstChild;
    case WT_GRP_BITMAP: return (int)(INT_PTR)rs->labelBitmap;
    case WT_GRP_ICON: return (int)(INT_PTR)rs->labelIcon;
    case WT_GRP_LEVEL: return rs->level;
    case WT_GRP_PARENT: return rs->parent;
    case WT_GRP_NEXTSIBLING: return rs->nextSibling;
    case WT_GRP_COLLAPSED: return rs->collapsed;
    default: return -1;
    }
}

static int WtSetTreeValue(tdWinTableRec* t, int code, int index, INT_PTR value) {
    t->relayout = 1;
    if (code == WT_GRP_LABELWIDTH) {
        // The width comes in the index argument; value is not read for this code. A negative width
        // is traced and taken as 0.
        int w = index;
        if (w < 0) {
            WT_REPORT(t, "Invalid label width!");
            w = 0;
        }
        t->labelWidth = w;
        t->geometryChanged = 1;
        return 0;
    }
    tdWtPaneRec* p = WtPane(t, 0);
    if (!p) return WT_ERR_PANE;
    tdWtRowStateRec* rs = WtGetRowState(t, p, index);
    if (!rs) return t->lastError;
    switch (code) {
    // A row shows either a bitmap or an icon, so setting one clears the other. Only the handle is
    // kept, and WtFreePane frees the row states without deleting it.
    case WT_GRP_BITMAP: rs->labelBitmap = reinterpret_cast<HBITMAP>(value); rs->labelIcon = nullptr; return 0;
    case WT_GRP_ICON: rs->labelIcon = reinterpret_cast<HICON>(value); rs->labelBitmap = nullptr; return 0;
    case WT_GRP_COLLAPSED: {
        // Stored before the notice goes out, so a receiver that asks for the state already gets
        // the new one. Only the low 16 bits count: 0x10000 is kept as 0.
        rs->collapsed = (uint16_t)(value & 0xFFFF);
        tdWtNotifyRec rec = {};
        rec.value = (int)(value & 0xFFFF);
        WtNotify(t, WTN_GROUPEXPAND, &rec);
        return 0;
    }
    default: return -1;
    }
}

// ---- Entry points ----
int WtDo(tdWinTableRec* t, int code, int index, void* ptr) {
    if (!t) return -1;
    // The low byte names the item and the rest the group: 0xA05 belongs to group 0xA00, the rows.
    switch (code & ~0xFF) {
    case WT_GROUP_CELL:
        if (code != WT_CELL_DECREMENT && code != WT_CELL_INCREMENT) return -1;
        return WtStepCell(t, code, static_cast<const tdWtCellPos*>(ptr), index);
    case WT_GROUP_PANE: return WtDoPane(t, code, index);
    case WT_GROUP_ROW: return WtDoRow(t, code, index, ptr);
    default: return -1;
    }
}

int WtGet(tdWinTableRec* t, int code, int index, void* out) {
    if (!t) return -1;
    switch (code & ~0xFF) {
    case WT_GROUP_CELL: return WtGetCellPos(t, code, static_cast<tdWtCellPos*>(out));
    case WT_GROUP_COLOR: return WtGetColorPair(t, code, static_cast<COLORREF*>(out));
    case WT_GROUP_COLUMN: return WtGetColumnAttr(t, code, index, out);
    case WT_GROUP_PANE:
        // A code outside the known ones gives -1, as does a null table, so a caller must know
        // whether -1 can also be a real value of the item it asks for.
        if (code == WT_PANE_CURRENT) return t->curPane;
        if (code == WT_PANE_COUNT) return t->paneCount;
        return -1;
    case WT_GROUP_PREF: return code == WT_PREF_SWITCHES ? (int)WtPrefBits(t) : -1;
    case WT_GROUP_ROW: return WtGetRowValue(t, code, index);
    case WT_GROUP_TABLE: return WtGetTableInfo(t, code, out);
    case WT_GROUP_TREE: return WtGetTreeValue(t, code, index, out);
    default: return -1;
    }
}

int WtSet(tdWinTableRec* t, int code, int index, INT_PTR value, int value2) {
    if (!t) return -1;
    switch (code & ~0xFF) {
    case WT_GROUP_CELL: return WtSetCellPos(t, code, reinterpret_cast<const tdWtCellPos*>(value));
    case WT_GROUP_COLOR: return WtSetColorPair(t, code, index, value, value2);
    case WT_GROUP_COLUMN: return WtSetColumnAttr(t, code, index, value);
    case WT_GROUP_PANE: {
        // The range is checked before anything changes, so a refused call leaves the current pane
        // as it was. The old pane is returned, which lets a caller switch, work on another pane
        // and switch back.
        if (code != WT_PANE_CURRENT || index < 0 || index >= t->paneCount) return -1;
        int old = t->curPane;
        t->curPane = index;
        return old;
    }
    case WT_GROUP_PREF:
        if (code == WT_PREF_TEXT) return WtSetPrefText(t, index, reinterpret_cast<const char*>(value));
        // The switches belong to the whole table, so an index other than 0 is refused.
        if ((code != WT_PREF_CLEAR && code != WT_PREF_SET) || index != 0) return -1;
        WtSetPrefBits(t, (uint32_t)value, code == WT_PREF_SET);
        return 0;
    case WT_GROUP_ROW: return WtSetRowValue(t, code, index, value);
    case WT_GROUP_TABLE: return WtSetTableInfo(t, code, value);
    case WT_GROUP_TREE: return WtSetTreeValue(t, code, index, value);
    default: return -1;
    }
}
