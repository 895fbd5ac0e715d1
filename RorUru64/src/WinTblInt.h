// WinTblInt: helpers shared by the table control's source files; never included by callers.
#pragma once

#include "WinTbl.h"

#include <string.h>

#define WT_REPORT(t, text) WtReportError((t), __FILE__, __LINE__, (text), 0)

// Pane look-up: null with the last error set to WT_ERR_PANE.
inline tdWtPaneRec* WtPane(tdWinTableRec* t, int pane) {
    if (!t || pane < 0 || pane >= t->paneCount || !t->panes[pane]) {
        if (t) t->lastError = WT_ERR_PANE;
        return nullptr;
    }
    return t->panes[pane];
}
inline tdWtRowStateRec* WtState(tdWtPaneRec* p, int row) {
    return reinterpret_cast<tdWtRowStateRec*>(p->states + (size_t)row * p->stateSize);
}
inline uint8_t* WtRowBuf(tdWtPaneRec* p, int row) { return p->rows + (size_t)row * p->rowLength; }
inline uint8_t* WtCell(tdWtPaneRec* p, int row, const tdWtColumnRec* c) { return WtRowBuf(p, row) + c->offset; }
// The extra argument of WtFormatCell for a cell: the row's price code for a price, the raw
// flag (bit 7 of the cell's change byte) for a time, 0 otherwise.
inline int WtCellExtra(tdWtPaneRec* p, int row, int col) {
    tdWtRowStateRec* rs = WtState(p, row);
    uint32_t type = p->cols[col].type;
    if (type == WT_TYPE_PRICE) return rs->priceCode;
    if (type == WT_TYPE_TIME) return (WtCellChanges(rs, p->colCount)[col] & 0x80) ? 1 : 0;
    return 0;
}
inline int WtStateSize(int columns) { return (88 + 2 * columns + 3) & ~3; }

// The map in force for display positions and its length.
inline const int* WtDisplayMap(tdWinTableRec* t, tdWtPaneRec* p, int* count) {
    if (t->displayList) { *count = p->displayCount; return p->display; }
    *count = p->rowCount;
    return p->natural;
}

// The live spreadsheet link: message 1264 (code in wParam, the link record in lParam for 0x4),
// and the painter's turn for it, once per pane a paint pass reaches.
LRESULT WtSpreadMessage(tdWinTableRec* t, WPARAM code, LPARAM lp);
void WtExportLinkStep(tdWinTableRec* t);

// Marks a stored value: cell and row change bits, the pane and the table for repaint; the
// blank mark goes, the slot now holds a value.
void WtMarkCellChanged(tdWinTableRec* t, tdWtPaneRec* p, int row, int col);
// Whether a slot holds no row data: the table's own blank mark.
inline bool WtIsBlankRow(tdWtPaneRec* p, int row) { return WtState(p, row)->blank != 0; }

// Linked-table propagation: visits each other member once, in ring order.
template <class F> void WtForEachLinked(tdWinTableRec* t, F f) {
    if (!t || t->linkCount < 2) return;
    for (int k = 1; k < t->linkCount; ++k) {
        tdWinTableRec* o = t->ring[(t->linkPlace + k) % t->linkCount];
        if (o && o != t) f(o);
    }
}

// Linked-table propagation of a recursive setter: the call goes on to the next member of the
// ring; a process-wide depth counter per routine stops it once every member had it.
template <class F> void WtPassOn(tdWinTableRec* t, int& depth, F f) {
    if (t && t->linkCount > 1 && ++depth < t->linkCount) {
        tdWinTableRec* next = t->ring[(t->linkPlace + 1) % t->linkCount];
        if (next && next != t) f(next);
    }
    depth = 0;
}

// The cursor for the last hit while no drag runs.
void WtPickCursor(tdWinTableRec* t);

// The table dialogs: the process's open one (Find or the preferences sheet) and the module that
// holds a dialog's template (the resource module, else the creator, else the program).
void WtSetOpenTableDialog(HWND dialog);
HINSTANCE WtDialogModule(tdWinTableRec* t, int id);
// Writes the Table page into the table (the second half of WtApplyFormatAndTablePages).
int WtApplyTablePage(tdWinTableRec* t, HWND page);
// A page window of the open preferences sheet (0 to 7), or null.
HWND WtPrefsPageWindow(int page);
// Draws an item of an owner-drawn two-list or column list (first-item mark: item 0 keeps its place).
void WtDrawListItem(HWND page, const DRAWITEMSTRUCT* di, int listId, int firstItemMark);

// The column page's table mode (WinTblColumnTables).
bool WtColumnPageTables(tdWinTableRec* t, HWND page);
bool WtColumnPageInTableMode(HWND page);
void WtColumnPageDropTables(HWND page);
int WtColumnPageApplyTables(tdWinTableRec* t, HWND page);

// Internal steps shared across files.
void WtDropRowStore(tdWtPaneRec* p);
int WtDeleteRowEx(tdWinTableRec* t, int pane, int row, int ask);
void WtUpdateDisplaySwitch(tdWinTableRec* t);
int WtCompareRowsForSort(tdWinTableRec* t, tdWtPaneRec* p, int a, int b);
void WtFreeFilters(tdWtPaneRec* p);
void WtFreeColumnTexts(tdWtColumnRec* cols, int count);
int WtCopyColumnSet(tdWinTableRec* t, tdWtPaneRec* dst, const tdWtPaneRec* src);
void WtSetCheckTree(tdWinTableRec* t, int row, int col, int value);
int WtFindColumnIn(tdWinTableRec* t, int pane, int fieldId);
void WtCreateSharedGdi(tdWinTableRec* t);
void WtDestroySharedGdi(void);
void WtGdiCacheReset(void);
void WtClearSelectWalks(tdWinTableRec* t);
char* WtDupText(const char* s);
void WtCopyText(char* dst, const char* src, size_t room);
bool WtTrace();
void WtTraceLine(const char* fmt, ...);
void WtSortTreeWithin(tdWinTableRec* t, tdWtPaneRec* p, int first);
int WtDateKind(int code);   // 0 whole date, 1 two-digit year, 2 month and day

// Shared drawing objects (created with the first table): brushes and pens by index.
enum { WT_BLACK = 0, WT_RED, WT_GREEN, WT_BLUE, WT_WHITE, WT_LIGHT, WT_GREY_D2, WT_GREY_E6 };   // brushes
enum { WT_PEN_BLACK = 0, WT_PEN_RED, WT_PEN_GREEN, WT_PEN_BLUE, WT_PEN_WHITE, WT_PEN_GREY, WT_PEN_DARK, WT_PEN_MID };
HBRUSH WtSharedBrush(int which);
HPEN WtSharedPen(int which);
HBITMAP WtCornerBitmap(int id);

// Painting steps shared by the painter, the bands and the renderers.
DWORD WtTickTime(void);
void WtLine(HDC dc, int x0, int y0, int x1, int y1);
void WtFillSolid(HDC dc, int l, int t, int r, int b, COLORREF c);
HBRUSH WtBackCodeBrush(int code);
void WtInvertCell(HDC dc, const RECT* rc);
void WtPaintHeaders(tdWinTableRec* t, HDC win, int pane);
void WtPaintStatusLines(tdWinTableRec* t, HDC win, int pane);
int WtCellDrawNotify(tdWinTableRec* t, int kind, HDC dc, const RECT* rc, int pane, int row, int col, int fieldId);
bool WtEnsureMemBitmap(tdWinTableRec* t, HDC win, int w, int h);
void WtNotifyPaintAndSort(tdWinTableRec* t, int full);
bool WtRunningSortDue(tdWinTableRec* t, DWORD now);
void WtDrawCornerBox(tdWinTableRec* t, HDC win, const RECT& whole);
int WtRegisterScrollBar(HINSTANCE instance);
int WtStretchLastColumn(tdWinTableRec* t);
void WtDrawTreeLabels(tdWinTableRec* t, HDC win);
// The horizontal-column-headers painter and its two header painters.
int WtPaintHorizontalHeaders(tdWinTableRec* t, int full);
void WtPaintHeaderList(tdWinTableRec* t, HDC win, int pane);
void WtPaintVirtualHeaders(tdWinTableRec* t, HDC win, int pane);
// Tinted highlight with its base constant (16, or 12 for horizontal column headers).
COLORREF WtTint(COLORREF c, int base);
bool WtIsTextCell(uint32_t type);
// Default texts into the cells of a row that hold nothing, converted by the column's type; the
// columns are those with any of the given flag bits (flags, or flags2 when second is set).
void WtApplyDefaults(tdWinTableRec* t, tdWtPaneRec* p, int row, uint32_t bits, bool second);
// Base window procedures of the superclassed controls: 0 edit, 1 and 2 combobox, 3 listbox.
WNDPROC WtBaseProc(int which);
LRESULT CALLBACK WinTblEditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK WinTblComboBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK WinTblCheckComboBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK WinTblFontComboProc(HWND, UINT, WPARAM, LPARAM);
// The table a child control belongs to (its parent's table), or null.
inline tdWinTableRec* WtOwnerTable(HWND child) { return child ? WtFromWindow(GetParent(child)) : nullptr; }

// ---- The table's combo boxes (quick filters and drop-down cells) ----
// The state of a "WinTblComboBox" or "WinTblCheckComboBox" window, in its GWLP_USERDATA.
struct WtComboRec {
    HWND combo, parent;
    tdWinTableRec* table;
    COLORREF buttonColor;
    uint8_t frame;            // created with WS_EX_DLGMODALFRAME
    uint8_t inHook;           // the add hook runs: its own adds go to the system combo box
    uint8_t setTextDone;      // the check combo applied a filter text once
    uint8_t inOwnText;        // the check combo writes its edit field itself
    int glyphHeight;
    int dropState;
    WNDPROC editProc, listProc;
    HFONT font;
    int eraseCount;
    WtComboAddHook hook;
    void* hookData;
    char* freeText;           // check combo: the typed part of its filter text
    // Check combo: a new text for the edit field (from the system combo box) is replaced.
    LRESULT (*onEditText)(HWND edit, WNDPROC base, LPARAM text);
    // The texts added so far, with their greyed mark, for the unique adds of a long fill; set
    // aside (null) once items are inserted or deleted some other way.
    struct WtComboTexts* texts;
    bool textsValid;
};
WtComboRec* WtComboOf(HWND combo);
WtComboRec* WtComboCreate(HWND h, const CREATESTRUCTA* cs);
void WtComboDestroy(HWND h);
HWND WtComboEdit(HWND combo);
HWND WtComboList(HWND combo);
int WtComboFindExact(HWND combo, WNDPROC base, const char* text);
// Whether the combo holds the text (case counts); grey receives its greyed mark when it does.
bool WtComboHas(HWND combo, WNDPROC base, const char* text, bool* grey);
void WtComboNoteText(HWND combo, const char* text, bool grey);
void WtComboForgetTexts(HWND combo, bool reset);
int WtComboAdd(HWND combo, WNDPROC base, const char* text);
void WtComboWiden(HWND combo, WNDPROC base, const char* text, int extra, int room);
void WtComboDrawButton(HWND combo, WtComboRec* r);
void WtComboCountErase(HWND combo, WtComboRec* r);
void WtComboItemText(HWND combo, WNDPROC base, int item, char* out, int room);
void WtComboSubclassEdit(HWND combo, WtComboRec* r);
// The messages the combo classes handle alike; each class's procedure ends in it.
LRESULT WtComboCommonProc(HWND h, WNDPROC base, UINT m, WPARAM w, LPARAM l);
