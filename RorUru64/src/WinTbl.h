// WinTbl: the table control (class "WinTbl") and its data engine, driven through WtDo, WtGet and
// WtSet and the named Wt* calls.
// Dependency rule: includes only <windows.h> and the C/C++ runtime; never a toolkit, frame, link
// or feed header (the main program and the allocation DLL both link this library alone).
#pragma once

#include <windows.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include "WinTblRec.h"

// ---- Codes of WtDo, WtGet and WtSet, grouped by their high byte ----
enum {
    WT_GROUP_CELL = 0x500, WT_GROUP_COLOR = 0x600, WT_GROUP_COLUMN = 0x700, WT_GROUP_PANE = 0x800,
    WT_GROUP_PREF = 0x900, WT_GROUP_ROW = 0xA00, WT_GROUP_TABLE = 0xB00, WT_GROUP_TREE = 0xC00,
};

enum {
    WT_CELL_FOCUS = 0x501, WT_CELL_ACTIVE = 0x502, WT_CELL_EDIT = 0x503, WT_CELL_DECREMENT = 0x504,
    WT_CELL_INCREMENT = 0x505, WT_CELL_SELSTART = 0x506, WT_CELL_SELEND = 0x507,

    WT_COLOR_ALTROWS = 0x601, WT_COLOR_DEFAULT = 0x602, WT_COLOR_FOCUSRECT = 0x603,
    WT_COLOR_PANESEP = 0x604, WT_COLOR_HEADERGRAD = 0x605, WT_COLOR_GRID = 0x606,
    WT_COLOR_HEADERTEXT = 0x607, WT_COLOR_HIGHLIGHT = 0x608, WT_COLOR_SUMMARY = 0x609,

    WT_COL_ALIGN = 0x701, WT_COL_RECORD = 0x702, WT_COL_COUNT = 0x703, WT_COL_DATEFORMAT = 0x704,
    WT_COL_DECIMALS = 0x705, WT_COL_FLAGS2 = 0x706, WT_COL_USERDATA = 0x707, WT_COL_FORMAT = 0x708,
    WT_COL_HEADER = 0x709, WT_COL_FIELDID = 0x70A, WT_COL_ORDER = 0x70B, WT_COL_DATALEN = 0x70C,
    WT_COL_DECLARATION = 0x70E, WT_COL_OFFSET = 0x70F, WT_COL_FLAGS = 0x711,
    WT_COL_CLEARFLAGS = 0x712, WT_COL_SETFLAGS = 0x713, WT_COL_USERDATA2 = 0x714,
    WT_COL_TYPE = 0x715, WT_COL_WIDTH = 0x716, WT_COL_DISPLAYPOS = 0x717,

    WT_PANE_CURRENT = 0x801, WT_PANE_COUNT = 0x802, WT_PANE_DELETE = 0x803,

    WT_PREF_SWITCHES = 0x901, WT_PREF_CLEAR = 0x902, WT_PREF_SET = 0x903, WT_PREF_TEXT = 0x904,

    WT_ROW_ADD = 0xA01, WT_ROW_GROWSTEP = 0xA02, WT_ROW_COLOR = 0xA03, WT_ROW_COUNT = 0xA04,
    WT_ROW_DELETEAT = 0xA05, WT_ROW_DELETE = 0xA06, WT_ROW_HEIGHT = 0xA07, WT_ROW_INSERT = 0xA08,
    WT_ROW_LENGTH = 0xA09, WT_ROW_PRICEFMT = 0xA0A, WT_ROW_READAT = 0xA0B, WT_ROW_READ = 0xA0C,
    WT_ROW_STATE = 0xA0D, WT_ROW_DISPLAYED = 0xA0E, WT_ROW_WRITEAT = 0xA0F, WT_ROW_WRITE = 0xA10,

    WT_TBL_DELIMITER = 0xB01, WT_TBL_STYLE = 0xB02, WT_TBL_CTRLID = 0xB03, WT_TBL_FONT = 0xB04,
    WT_TBL_INSTANCE = 0xB05, WT_TBL_MENU = 0xB06, WT_TBL_RESINSTANCE = 0xB07,
    WT_TBL_FOCUSPEN = 0xB08, WT_TBL_SEPPEN = 0xB09, WT_TBL_GRIDPEN = 0xB0A, WT_TBL_HWND = 0xB0B,
    WT_TBL_PARENT = 0xB0C, WT_TBL_LOGFONT = 0xB0D, WT_TBL_OPTIONS = 0xB0E,
    WT_TBL_CLEAROPTIONS = 0xB0F, WT_TBL_SETOPTIONS = 0xB10, WT_TBL_USERPTR = 0xB11,
    WT_TBL_LINKCOUNT = 0xB12, WT_TBL_VERSION = 0xB13,

    WT_GRP_FIRSTCHILD = 0xC01, WT_GRP_BITMAP = 0xC02, WT_GRP_ICON = 0xC03, WT_GRP_INDENT = 0xC04,
    WT_GRP_LEVEL = 0xC05, WT_GRP_LABELOFFSET = 0xC06, WT_GRP_PARENT = 0xC07, WT_GRP_ROOT = 0xC08,
    WT_GRP_NEXTSIBLING = 0xC09, WT_GRP_COLLAPSED = 0xC0A, WT_GRP_LABELWIDTH = 0xC0B,
    WT_GRP_CHECKCOUNT = 0xC0C,
};

// Column data types.
enum {
    WT_TYPE_INT = 0x83, WT_TYPE_FLOAT = 0x84, WT_TYPE_DOUBLE = 0x85, WT_TYPE_TIME = 0x86,
    WT_TYPE_CHARS = 0x87, WT_TYPE_STRPTR = 0x88, WT_TYPE_DATETIME = 0x8A, WT_TYPE_PRICE = 0x8B,
    WT_TYPE_ICON = 0x8C, WT_TYPE_DATE = 0x8D, WT_TYPE_PAIR = 0x90, WT_TYPE_CHECK = 0x94,
    WT_TYPE_BLOB = 0x96, WT_TYPE_CHARS2 = 0x97, WT_TYPE_RANGEMAP = 0x9A, WT_TYPE_TICKMAP = 0x9B,
    WT_TYPE_MINICHART = 0x9C, WT_TYPE_BITMAP = 0x9D, WT_TYPE_HEX = 0x9E, WT_TYPE_OPAQUE = 0x9F,
};

// Last-error codes of pane, row and column look-ups; other small negative results.
enum {
    WT_ERR_PANE = -108, WT_ERR_ROW = -109, WT_ERR_NOCOLUMNS = -110, WT_ERR_COLUMN = -111,
    WT_ERR_NOPARAM = -12, WT_ERR_RANGE = -27, WT_ERR_NOMEM = -5, WT_ERR_PANELIMIT = -21,
    WT_ERR_NORESOURCE = -25, WT_ERR_NOLOCK = -26,
};

// Row positions of the add step; pane -128 means every pane.
enum { WT_POS_FOCUS = -125, WT_POS_END = -126, WT_POS_TOP = -127, WT_ALL_PANES = -128 };

// Notifications (command form: WM_COMMAND code << 16 | id; record form: WM_NOTIFY).
enum {
    WTN_SETFOCUS = 4, WTN_KILLFOCUS = 5, WTN_SELCHANGED = 9, WTN_EDITSTORED = 12,
    WTN_EDITSTORING = 13, WTN_FOCUSCHANGING = 14, WTN_PAINT = 15, WTN_FOCUSCHANGED = 16,
    WTN_PANEINSERTED = 21, WTN_PANEDELETED = 22, WTN_ROWDELETED = 31, WTN_DELETINGROW = 33,
    WTN_INSERTINGROW = 34, WTN_MENUCOMMAND = 40, WTN_PASTING = 47, WTN_CORNERTOGGLE = 57,
    WTN_POPUPMENU = 59, WTN_PASTED = 62, WTN_FINDNEXTKEY = 65, WTN_FINDKEY = 66,
    WTN_EDITLIST = 67, WTN_SPINSTEP = 68, WTN_CELLDRAW = 69, WTN_GROUPEXPAND = 70,
    WTN_GROUPEXPANDALL = 71, WTN_HEADERCHECK = 72, WTN_FILTERCHANGED = 96, WTN_CELLCHECK = 97,
    WTN_HSCROLLHIDDEN = 98, WTN_HSCROLLSHOWN = 99, WTN_DRAGOUT = 100, WTN_EDITOPENED = 101,
    WTN_EDITSTEP = 102, WTN_PREFSAPPLIED = 103, WTN_NOMEMORY = 113, WTN_KEYDOWN = 256,
    WTN_VSCROLL = 277, WTN_LBUTTONDOWN = 513, WTN_LBUTTONUP = 514, WTN_LBUTTONDBLCLK = 515,
    WTN_RBUTTONDOWN = 516, WTN_RBUTTONUP = 517,
};

// Option flags (WT_TBL_OPTIONS) and style flags (WT_TBL_STYLE) this engine reads.
enum {
    WT_OPT_LABELS = 0x4, WT_OPT_RUNSORT = 0x10, WT_OPT_HIGHLIGHT = 0x100, WT_OPT_MULTISEL = 0x200,
    WT_OPT_STATUS = 0x2000, WT_OPT_QUICKFILTER = 0x4000, WT_OPT_SUMMARY = 0x8000,
};
enum : uint32_t {
    WT_STYLE_MARKNEW = 0x2, WT_STYLE_BLANKROW = 0x40, WT_STYLE_TREE = 0x80,
    WT_STYLE_LABELBMP = 0x200, WT_STYLE_FITLAST = 0x2000, WT_STYLE_NOHSCROLL = 0x10000,
    WT_STYLE_NOVSCROLL = 0x20000, WT_STYLE_SORTPARENTS = 0x40000, WT_STYLE_SORTCHILDREN = 0x80000,
    WT_STYLE_TRANSPOSED = 0x100000, WT_STYLE_NOLINKSUMMARY = 0x400000,
    WT_STYLE_IGNORELABELS = 0x1000000, WT_STYLE_ROWBLOCK = 0x2000000,
    WT_STYLE_TREEFILTERCHILD = 0x4000000, WT_STYLE_TREEFILTERTOP = 0x8000000,
    WT_STYLE_SHOWPRIVATE = 0x40000000,
};
// Style bits of the keyboard and the clipboard.
enum : uint32_t {
    WT_STYLE_ROWSELECT = 0x20, WT_STYLE_AUTOEXTEND = 0x100, WT_STYLE_INSERTKEY = 0x400,
    WT_STYLE_DELETEKEY = 0x800, WT_STYLE_ENTERAPPEND = 0x1000,
};
// Zone flags of the hit record, the fine flags, and the zone byte of horizontal column headers.
enum {
    WT_HIT_CLIENT = 0x01, WT_HIT_HEADER = 0x02, WT_HIT_COLEDGE = 0x04, WT_HIT_BEYOND = 0x08,
    WT_HIT_LABELEDGE = 0x10, WT_HIT_FILTER = 0x20, WT_HIT_ROWEDGE = 0x40, WT_HIT_BUTTON = 0x80,
    WT_HIT_SPINUP = 0x01, WT_HIT_SPINDOWN = 0x02, WT_HIT_HDRCHECK = 0x04,
};
// Column flags.
enum : uint32_t {
    WT_CF_ALIGN = 0x3, WT_CF_UPPER = 0x10, WT_CF_OWNDEC = 0x20, WT_CF_ASC = 0x40, WT_CF_DESC = 0x80,
    WT_CF_FACTOR = 0x100, WT_CF_EDIT = 0x200, WT_CF_PRIVATE = 0x800, WT_CF_HIDDEN = 0x1000,
    WT_CF_ROWINDEX = 0x8000, WT_CF_PAIRWHOLE = 0x100000, WT_CF_HDRCHECK = 0x800000,
};
// Row state flags.
enum : uint32_t { WT_RS_TITLE = 0x10, WT_RS_ALWAYS = 0x20, WT_RS_SELECTED = 0x100, WT_RS_EXPANDABLE = 0x200 };

// ---- Entry points ----
int WtDo(tdWinTableRec* t, int code, int index, void* ptr);
int WtGet(tdWinTableRec* t, int code, int index, void* out);
int WtSet(tdWinTableRec* t, int code, int index, INT_PTR value, int value2);

// Start-up: registers "WinTbl" and its companion classes (once per process). 1, or 0 on failure.
int WtRegisterClasses(HINSTANCE instance);
// The table object of a table window, or null.
tdWinTableRec* WtFromWindow(HWND hwnd);
BOOL WtIsTableWindow(HWND hwnd);
LRESULT CALLBACK WinTableWndProc(HWND, UINT, WPARAM, LPARAM);

// Run-time trace switch of the table control: invalid calls and allocation failures are traced
// to the hook (OutputDebugString without one) while it is on. Nothing is shown either way.
void WtSetTrace(int on, void (*hook)(const char* line));
int WtReportError(tdWinTableRec* t, const char* module, int line, const char* text, int extra);

// ---- Table object (window life, reset, settings) ----
int WtResetTable(tdWinTableRec* t);
int WtSetUserText(tdWinTableRec* t, int index, const char* text);
int WtCloseMutex(tdWinTableRec* t);
int WtPaintTable(tdWinTableRec* t, int full);
int WtLayout(tdWinTableRec* t);
// The layout of a table with horizontal column headers (style 0x100000): columns as lines, rows as strips.
int WtLayoutHorizontalHeaders(tdWinTableRec* t);

// ---- Notifications ----
int WtNotifyCommand(tdWinTableRec* t, int code);
int WtNotify(tdWinTableRec* t, int code, tdWtNotifyRec* rec);
int WtTakeMenuCommand(tdWinTableRec* t);
int WtTakeLastAction(tdWinTableRec* t);

// ---- Column configuration resource and columns ----
int WtLoadConfigResource(tdWinTableRec* t, const char* name);
int WtParseConfig(tdWinTableRec* t, const void* bytes, size_t size);
int WtSetColumns(tdWinTableRec* t, int pane, int count, const tdWtColumnRec* recs, int takeTexts);
int WtReadColumn(tdWinTableRec* t, int pane, int col, tdWtColumnRec* out);
tdWtColumnRec* WtGetColumnRec(tdWinTableRec* t, int pane, int col);
int WtGetColumnInfo(tdWinTableRec* t, int pane, int col, int selector, char* buf);
int WtFindColumn(tdWinTableRec* t, int fieldId, int report);
int WtGetColumnAttr(tdWinTableRec* t, int code, int index, void* out);
int WtSetColumnAttr(tdWinTableRec* t, int code, int index, INT_PTR value);
int WtSetColumnDecimals(tdWinTableRec* t, int fieldId, int decimals);
void WtSetupNumberFormat(tdWinTableRec* t, tdWtColumnRec* c, int decimals);
int WtSetColumnName2(tdWinTableRec* t, int fieldId, const char* text);
int WtSetColumnValue2(tdWinTableRec* t, int pane, int fieldId, float value);
int WtLayoutColumns(tdWinTableRec* t);
int WtLayoutTransposed(tdWinTableRec* t);
int WtAutoSizeColumns(tdWinTableRec* t, int pane, int col, int mode);
int WtFitLastColumn(tdWinTableRec* t, int force, int resized, int other);
// How the texts of one column fit its width, as the painter draws them: the pixels the header
// label and the widest row's cell text need (0 when nothing is drawn there), and that text.
struct tdWtTextFitRec {
    int pane, column;   // column record index
    int shown;          // neither hidden nor private
    int width;          // the column's width, pixels
    int headerNeed, cellNeed;
    char header[32];
    char widest[64];
};
int WtMeasureTextFit(tdWinTableRec* t, int pane, int col, tdWtTextFitRec* out);
// While the table fits its columns (after a reset from its column resource, until a user, a
// settings file or a layout sets a width), widens each shown column to its header and texts.
void WtGrowColumnsToTexts(tdWinTableRec* t, DWORD now);
// The shown columns whose header or a cell text is wider than the column.
int WtCountCutColumns(tdWinTableRec* t);
// The registered message that asks a table window for its fit report: wParam the window that
// receives it as WM_COPYDATA (dwData kWtFitReportData; the text: a line "table\tNAME\tID",
// then per shown column in display order "column\tPANE\tHEADER\tWIDTH\tHEADER NEED\tCELL
// NEED\tWIDEST TEXT"); the answer is the number of cut columns, -1 without a receiver.
UINT WtFitReportMessage();
LRESULT WtSendFitReport(tdWinTableRec* t, HWND to);
const ULONG_PTR kWtFitReportData = 0x57544654;
int WtMoveColumn(tdWinTableRec* t, int pane, int from, int to);
int WtResetColumnOrder(tdWinTableRec* t, int pane);
int WtCollapseColumns(tdWinTableRec* t, int pane);
int WtCopyColumnData(tdWinTableRec* t, int pane, int dst, int src);
int WtFillColumn(tdWinTableRec* t, int pane, int col, const void* value);
int WtAddSummaryColumn(tdWinTableRec* t, int pane, const tdWtColumnRec* rec);
int WtSetLabelBitmap(tdWinTableRec* t, HBITMAP bmp, HBITMAP alt, int width, int height);
// The picture in the header of the row label area of a style 0x200 table, with its size and
// background code (1 blue, 2 green, 4 red, 7 white, else black); the owner keeps the bitmap.
int WtSetLabelHeaderBitmap(tdWinTableRec* t, HBITMAP bmp, int width, int height, int back);
int WtSetLabelIcon(tdWinTableRec* t, HICON icon, int width, int height);
int WtSetLabelMode(tdWinTableRec* t, int mode);
int WtGetVisibleIndex(tdWinTableRec* t, const tdWtCellPos* pos);
int WtVisibleToCell(tdWinTableRec* t, tdWtCellPos* pos, int visibleIndex);
int WtNextVisibleCell(tdWinTableRec* t, tdWtCellPos* pos, int backwards);
int WtTypeKeySize(int type);
int WtFindRowFrom(tdWinTableRec* t, int pane, int afterRow, int col, const void* key);
int WtFindRow(tdWinTableRec* t, int pane, int col, const void* key);
int WtFindRowByField(tdWinTableRec* t, int pane, int col, const void* key, int fieldId);
int WtFindNextRowByField(tdWinTableRec* t, int pane, int afterRow, int col, const void* key, int fieldId);
int WtSetColumnFilter(tdWinTableRec* t, int pane, int col, const char* text, int notify);
int WtSetColumnDateFormat(tdWinTableRec* t, int pane, int col, int code);

// ---- Colour indexes and pairs ----
int WtGetColorIndex(tdWinTableRec* t, int index, tdWtColorIndexRec* out);
int WtSetColorIndex(tdWinTableRec* t, int index, const tdWtColorIndexRec* entry);
int WtSetColorIndexColors(tdWinTableRec* t, int index, COLORREF text, COLORREF back);
int WtGetColorIndexColor(tdWinTableRec* t, int index, int which);
int WtGetColorPair(tdWinTableRec* t, int code, COLORREF* pair);
int WtSetColorPair(tdWinTableRec* t, int code, int mode, INT_PTR value, int value2);
int WtSetColorPageOption1(tdWinTableRec* t, int value);
int WtSetColorPageOption2(tdWinTableRec* t, int value);
int WtEnableColorSetup(tdWinTableRec* t, int enabled, const char* text1, const char* text2);

// ---- Cells ----
int WtGetCellValue(tdWinTableRec* t, int pane, int row, int col, void* buf, int bufLen);
int WtSetCellValue(tdWinTableRec* t, int pane, int row, int col, const void* value, int length);
int WtIncrementCell(tdWinTableRec* t, int pane, int row, int col, int amount);
int WtStepCell(tdWinTableRec* t, int code, const tdWtCellPos* pos, int amount);
int WtGetCellText(tdWinTableRec* t, const tdWtCellPos* pos, char* out);
int WtFormatCell(tdWinTableRec* t, char* out, const void* cell, const tdWtColumnRec* c, int priceCode);
int WtGetRowCellColors(tdWinTableRec* t, int pane, int row, unsigned char* buf, int count);
int WtSetRowCellColors(tdWinTableRec* t, int pane, int row, const unsigned char* bytes, int count);
int WtSetCellColor(tdWinTableRec* t, int pane, int row, int fieldId, int colorIndex);
int WtSetCellMark(tdWinTableRec* t, int pane, int row, int col, int on);
int WtGetCellPos(tdWinTableRec* t, int code, tdWtCellPos* out);
int WtSetCellPos(tdWinTableRec* t, int code, const tdWtCellPos* pos);
// The column index (for WtGetColumnRec) of the column shown at the focus cell's display position;
// -1 without a focus column. The user can move columns, so the focus position is not an index.
int WtFocusColumnIndex(tdWinTableRec* t);
int WtMoveFocus(tdWinTableRec* t, const tdWtCellPos* pos);
int WtExtendSelection(tdWinTableRec* t, const tdWtCellPos* pos);
int WtSetFocusCell(tdWinTableRec* t, const tdWtCellPos* pos);
int WtGoToCell(tdWinTableRec* t, const tdWtCellPos* pos, int extend, int linked);
int WtClearFocus(tdWinTableRec* t);
int WtIsCellSelected(tdWinTableRec* t, const tdWtCellPos* pos);
int WtScrollToCell(tdWinTableRec* t, const tdWtCellPos* pos);
int WtToggleHeaderCheck(tdWinTableRec* t, int pane, int col);
int WtRefreshHeaderCheck(tdWinTableRec* t, int pane, int col);
int WtUpdateHeaderCheck(tdWinTableRec* t, int pane, int col);
int WtPropagateCheck(tdWinTableRec* t, int pane, int row, int col);

// ---- Rows (physical rows unless a name says position) ----
int WtGrowRows(tdWinTableRec* t, int pane);
int WtAddRow(tdWinTableRec* t, int pane, const void* buf, int position);
int WtInsertRow(tdWinTableRec* t, int pane, const void* buf, int position);
int WtReadRow(tdWinTableRec* t, int pane, int row, void* buf);
int WtReadRowAt(tdWinTableRec* t, int pane, int position, void* buf);
int WtReadDisplayRow(tdWinTableRec* t, int pane, int position, void* buf);
int WtReadEventRow(tdWinTableRec* t, void* buf);
int WtWriteRow(tdWinTableRec* t, int pane, int row, const void* buf);
int WtWriteRowAt(tdWinTableRec* t, int pane, int position, const void* buf);
int WtDeleteRow(tdWinTableRec* t, int pane, int row);
int WtDeleteRowAt(tdWinTableRec* t, int pane, int position);
int WtDeleteFocusRow(tdWinTableRec* t, int allPanes);
int WtClearRows(tdWinTableRec* t, int linked);
int WtMarkRowChanged(tdWinTableRec* t, int pane, int row);
int WtGetRowStore(tdWinTableRec* t, int pane, tdWtRowStore* out);
tdWtRowStateRec* WtGetRowState(tdWinTableRec* t, tdWtPaneRec* p, int row);
int WtSetRowState(tdWinTableRec* t, int row, uint32_t flags);

// ---- Panes ----
tdWtPaneRec* WtGetPane(tdWinTableRec* t, int pane);
int WtAddPane(tdWinTableRec* t, int addRows);
int WtInsertPane(tdWinTableRec* t);
int WtDeletePane(tdWinTableRec* t, int pane, int keepLast);
int WtDeleteEmptyPanes(tdWinTableRec* t);
int WtSetPaneCount(tdWinTableRec* t, int count);

// ---- Display order, row blocks, selection ----
int WtDisplayToRow(tdWinTableRec* t, int pane, int position);
int WtGetRowAt(tdWinTableRec* t, int pane, int position);
int WtFindDisplayRow(tdWinTableRec* t, int pane, int row);
int WtSwapRowPositions(tdWinTableRec* t, int pane, int row, int position);
int WtSetRowBlock(tdWinTableRec* t, int pane, int row, int position);
int WtIsRowInBlock(tdWinTableRec* t, int pane, int position);
int WtIsRowSelected(tdWinTableRec* t, int pane, int row);
int WtSetRowFiltered(tdWinTableRec* t, int row, int hide);
int WtMarkRowSelected(tdWinTableRec* t, int pane, int row, int select);
int WtClearSelection(tdWinTableRec* t, int forgetFocus);
int WtCountSelected(tdWinTableRec* t);
int WtGetFirstSelected(tdWinTableRec* t, tdWtCellPos* cell);
int WtGetNextSelected(tdWinTableRec* t, tdWtCellPos* cell);
int WtGetPrevSelected(tdWinTableRec* t, tdWtCellPos* cell);
int WtSetRowHeight(tdWinTableRec* t, int height);
int WtGoHome(tdWinTableRec* t);

// ---- Sorting ----
int WtSetSortKeys(tdWinTableRec* t, int pane, int count, const int* cols);
int WtReadSortKeys(tdWinTableRec* t, int pane, int room, int* out);
int WtSortPane(tdWinTableRec* t, int pane);
int WtSortRange(tdWinTableRec* t, int pane, int first, int last);
int WtSortAll(tdWinTableRec* t);
int WtSortByColumn(tdWinTableRec* t, int pane, int col, int allPanes, int direction);
int WtSetRunningSortKey(tdWinTableRec* t, int fieldId, int ascending, double seconds, int ignoreLabels);
int WtSetRunningSortColumn(tdWinTableRec* t, int fieldId, int ascending);
int WtCopyRowOrder(tdWinTableRec* target, int pane, tdWinTableRec* source);
int WtSortTreeByLabel(tdWinTableRec* t);
int WtSortIntoPanes(tdWinTableRec* t, int spread, int col);

// ---- Parent and child rows (pane 0) ----
int WtAddTreeRow(tdWinTableRec* t, int parent, const void* buf);
int WtInsertTreeRowBefore(tdWinTableRec* t, int row, const void* buf);
int WtSetRowLabel(tdWinTableRec* t, int row, const char* text);
int WtGetRowLabel(tdWinTableRec* t, int row, char* buf, int length);
int WtDeleteTreeRow(tdWinTableRec* t, int row, int withChildren);
int WtMoveTreeRow(tdWinTableRec* t, int newParent, int row);
int WtFindTreeRow(tdWinTableRec* t, int col, const void* key);
int WtCollapseAll(tdWinTableRec* t);
int WtExpandAll(tdWinTableRec* t);
int WtCountTreeRows(tdWinTableRec* t, int first, int start);
int WtCountCheckRows(tdWinTableRec* t, tdWtPaneRec* p, int col, int level, int* considered);

// ---- Summary line ----
int WtSetSummaryItems(tdWinTableRec* t, int count, const tdWtSummaryRec* items);
int WtComputeSummary(tdWinTableRec* t);
double WtGetSummaryValue(tdWinTableRec* t, int pane, int item);

// ---- Settings block ("[RorUru64]" .. "[End Of WinTable]") ----
// Reader modes (bits); writers take 0 and 3 (no rows) or 7 (rows in the editable-cell form).
enum { WT_SETTINGS_COLUMNS = 0x2, WT_SETTINGS_ROWS = 0x4, WT_SETTINGS_COLORS_ONLY = 0x8 };
// Into a caller's stream the block's lines end in "\n" (a text-mode stream makes that CR LF);
// the files the Save calls open themselves are binary and get CR LF.
int WtWriteSettings(tdWinTableRec* t, FILE* stream, int mode);
int WtReadSettings(tdWinTableRec* t, FILE* stream, int mode);
int WtSaveSettings(tdWinTableRec* t, const char* fileName, int mode);
int WtLoadSettings(tdWinTableRec* t, const char* fileName, int mode);
int WtLoadSettingsIn(tdWinTableRec* t, const char* fileName, int mode, const char* folder);
int WtSaveSettingsIn(tdWinTableRec* t, const char* fileName, int mode, const char* folder);
int WtReadColorSettings(tdWinTableRec* t, FILE* stream);
// Line parsers: each starts at the separator's next character and moves *cursor past what it read.
int WtParseRgb(const char** cursor, COLORREF* out);
int WtParseColorIndexHead(const char** cursor, tdWtColorIndexRec* out);
int WtParseFontValues(const char** cursor, LOGFONTA* out);
// Stores a text into a cell the way the in-place editor does (texts within the field, numbers
// converted); other types are left unchanged. 0, or -1 for a bad cell.
int WtStoreCellText(tdWinTableRec* t, int pane, int row, int col, const char* text);

// ---- Export ----
int WtExportText(tdWinTableRec* t, FILE* stream, const char* fileName);
int WtClearExportLists(tdWinTableRec* t);
// Removes every occurrence of the delimiter from a text, in place.
void WtStripDelimiter(char* text, char delimiter);
// The clock of the generated export file names; null restores the local time.
void WtSetExportClock(void (*clock)(SYSTEMTIME* now));

// ---- Column hook: an owner's resolver of settings columns, bracket of cell access and filler
// of the column page's table mode. Every operation may be null. ----
struct tdWtColumnHook {
    int enabled;
    void* owner;
    // The column index of a settings line's field id and user key (pane 0), or -1.
    int (*findColumn)(tdWtColumnHook* h, tdWinTableRec* t, int pane, int fieldId, int userKey);
    // A settings line placed a column whose flags carry the hidden bit.
    void (*columnHidden)(tdWtColumnHook* h, tdWinTableRec* t, int fieldId);
    void (*beginAccess)(tdWtColumnHook* h, tdWinTableRec* t);
    void (*endAccess)(tdWtColumnHook* h, tdWinTableRec* t);
    // Column page, table mode: the two side tables, the columns to list, the moves and apply.
    void (*pageTables)(tdWtColumnHook* h, tdWinTableRec* t, tdWinTableRec* available, tdWinTableRec* visible);
    void (*addHidden)(tdWtColumnHook* h, tdWinTableRec* t, int fieldId);
    void (*addVisible)(tdWtColumnHook* h, tdWinTableRec* t, const tdWtColumnRec* c, int index);
    // A row of the available table may move to the visible one (non-zero allows); the hook adds it.
    int (*moveToVisible)(tdWtColumnHook* h, tdWinTableRec* t, int availableRow);
    // A row of the visible table goes back; the page deletes it afterwards.
    void (*giveBack)(tdWtColumnHook* h, tdWinTableRec* t, int visibleRow);
    int (*apply)(tdWtColumnHook* h, tdWinTableRec* t);
    void (*error)(tdWtColumnHook* h, tdWinTableRec* t);
};
// Installs (or, with null, removes) the table's column hook; the owner keeps the object.
int WtSetColumnHook(tdWinTableRec* t, tdWtColumnHook* hook);
tdWtColumnHook* WtActiveColumnHook(tdWinTableRec* t);

// ---- Filters ----
int WtBuildFilters(tdWinTableRec* t, int pane);
int WtFilterRow(tdWinTableRec* t, int pane, const void* rowBuf, int exemptEdited);
int WtFilterTestRow(tdWinTableRec* t, int pane, const void* rowBuf);
int WtApplyFilter(tdWinTableRec* t, int pane);
int WtAddDisplayRow(tdWinTableRec* t, int pane, int row, int* count);
int WtClearFilterTexts(tdWinTableRec* t);
int WtClearLinkedFilterTexts(tdWinTableRec* t);

// ---- Number, price, text and date formatting (out buffers of at least 32 characters) ----
int WtFormatNumber(char* out, float value, int code);
int WtFormatDouble(char* out, double value, int code);
void WtFormatFloat(char* out, float value, int code);
void WtFormatPrice(char* out, double value, int code, long whole, long fraction);
void WtInsertThousands(char* text);
char* WtStrUpper(char* text);
int WtStrTrim(char* text);
int WtFormatDate(char* buf, int value, int code);
int WtParseDate(char* buf, int size, int code);
int WtParseDateText(char* buf, int size, int code);
int WtMonthFromName(const char* text, int position);
int WtCompareDate(int code, int filterValue, int cellValue);
int WtFormatDateCell(tdWinTableRec* t, char* buf, const void* rowBuf, const tdWtColumnRec* c);
int WtDateComboInsert(HWND combo, const char* text, int code);

// ---- Support: link ring, options, style, font, memory ----
int WtLinkTables(tdWinTableRec* t, int count, const HWND* windows);
int WtSetOptions(tdWinTableRec* t, int flags);
int WtSetStyle(tdWinTableRec* t, int flags);
int WtModifyStyle(tdWinTableRec* t, uint32_t mask, uint32_t bits, int allLinked);
int WtSetFont(tdWinTableRec* t, const LOGFONTA* lf);
void WtUpdateTextMetrics(tdWinTableRec* t);
void WtGradientFill(HDC dc, const RECT* rc, int kind, const COLORREF* pair);
int WtGetTotalWidth(tdWinTableRec* t);
int WtPlaceDialog(tdWinTableRec* t, HWND dialog, RECT* out);
void WtSetLastError(tdWinTableRec* t, int code);
void* WtHeapAlloc(tdWinTableRec* t, size_t count, size_t size);
void* WtHeapAllocRaw(tdWinTableRec* t, size_t size);
void* WtHeapRealloc(tdWinTableRec* t, void* block, size_t size);

// ---- Painting ----
// The record of WTN_CELLDRAW: kind 1 summary line, 2 header cell, 3 cell drawn, 4 cell about to
// be drawn, 5 tree row label; for 1, 2, 4 and 5 a non-zero answer means the parent drew it.
struct WtCellDrawRec {
    tdWtNotifyRec hdr;
    int kind;
    HDC dc;
    RECT rc;
    int spare[2];
};
static_assert(sizeof(WtCellDrawRec) == 96, "cell draw record is 96 bytes");
static_assert(offsetof(WtCellDrawRec, kind) == 64, "kind after the notification record");
static_assert(offsetof(WtCellDrawRec, rc) == 72, "cell rectangle at 72");

// Mini chart data as a cell's callback returns it: maximum y, minimum y, point count, first x to
// show, then count pairs of (x, y) with x rising by one per point.
struct WtMiniChartData {
    int maxY, minY, count, firstShown;
    int points[1][2];
};
typedef const WtMiniChartData* (*WtMiniChartCallback)(int arg);
// The 8 bytes of a mini chart cell.
#pragma pack(push, 4)
struct WtMiniChartCell {
    WtMiniChartCallback callback;
    int arg;
};
#pragma pack(pop)

enum { WT_DRAW_MOUSEREC = 0x1, WT_DRAW_SUMMARY = 0x2, WT_DRAW_HEADER = 0x4, WT_DRAW_NOTIFYDRAWN = 0x8,
       WT_DRAW_TREELABEL = 0x10, WT_DRAW_CELLS = 0x20 };

void WtDrawRangeMap(tdWinTableRec* t, HDC dc, const RECT* rc, int percent, int highlight);
void WtDrawTickMap(tdWinTableRec* t, HDC dc, const RECT* rc, uint32_t ticks, int highlight);
// Writes "No Data" or "N/A" into text (at least 8 characters) when it draws nothing; 1 then.
int WtDrawMiniChart(tdWinTableRec* t, HDC dc, const RECT* rc, const void* chartCell, int highlight, char* text);
void WtDrawColumnBitmap(tdWinTableRec* t, HDC dc, const RECT* rc, int col, int highlight);
void WtDrawIcon(tdWinTableRec* t, HDC dc, const RECT* rc, const void* iconCell, const tdWtColumnRec* c, COLORREF back);
void WtDrawCheckBox(tdWinTableRec* t, HDC dc, const RECT* rc, int pane, int row, int col, COLORREF back);
void WtDrawDropButton(tdWinTableRec* t, HDC dc, int rowHeight, const RECT* rc);
void WtDrawSpinButton(tdWinTableRec* t, HDC dc, int rowHeight, const RECT* rc);
void WtDrawRowLabelBitmaps(tdWinTableRec* t, HDC win);
int WtSetMarkMode(tdWinTableRec* t);
// The two texts of the status line (each at least 128 characters) as the painter draws them.
int WtGetStatusTexts(tdWinTableRec* t, char* left, char* right);
// The owner's text for the status line's left part, at most 127 characters (null or "": the
// selection count again).
int WtSetStatusText(tdWinTableRec* t, const char* text);
// A summary item's value text as the summary line shows it (out at least 64 characters).
int WtFormatSummaryValue(tdWinTableRec* t, int pane, int item, char* out);
uint8_t* WtGetDrawFlags(tdWinTableRec* t, uint8_t* out);
int WtSetDrawFlags(tdWinTableRec* t, const uint8_t* in);

// ---- Panes on screen ----
int WtIsPaneVisible(tdWinTableRec* t, int pane);
int WtShowPane(tdWinTableRec* t, int pane);

// ---- Scrolling ----
// The state of a "WtScrollBar" window (its user data). Owners set the custom colour, its switch
// and the custom-drawn switch for the gradient look.
struct WtScrollBarRec;
struct WtScrollPartRec {
    RECT rc;
    uint8_t hot, pressed, enabled;
    int kind;          // 0 first arrow, 1 second arrow, 2 thumb, 3 page before, 4 page after
    int orientation;
    WtScrollBarRec* owner;
};
struct WtScrollBarRec {
    HWND hwnd;
    HWND owner;
    int dirty;
    int width, height;
    int minimum, maximum, page;
    int position, trackPosition;
    float exact;
    float dragStart;
    POINT press;
    WtScrollPartRec parts[5];
    COLORREF customColor;
    int customColorOn;
    int customDrawn;
    int horizontal;
};
// The mouse wheel: one line up per notch of a positive delta (high word of wParam), one line
// down per notch of a negative one; a part notch counts as a whole one.
int WtMouseWheel(tdWinTableRec* t, WPARAM wParam);
int WtVScroll(tdWinTableRec* t, int code);
int WtHScroll(tdWinTableRec* t, UINT msg, int code);
int WtUpdateVScrollBar(tdWinTableRec* t);
int WtFindLeftColumn(tdWinTableRec* t, tdWtCellPos* out);
int WtNextColumnEdge(tdWinTableRec* t, tdWtCellPos* cell);
int WtNextVisibleColumn(tdWinTableRec* t, tdWtCellPos* cell);
int WtPrevVisibleColumn(tdWinTableRec* t, tdWtCellPos* cell);
int WtSyncScroll(tdWinTableRec* t, int on);
WtScrollBarRec* WtGetHScrollBar(tdWinTableRec* t);
WtScrollBarRec* WtGetVScrollBar(tdWinTableRec* t);
LRESULT CALLBACK WtScrollBarProc(HWND, UINT, WPARAM, LPARAM);
// The splitter bar class "WinTblSizer": the left and right windows it moves when dragged.
void WtSetSizerWindows(HWND left, HWND right);
LRESULT CALLBACK WtSizerProc(HWND, UINT, WPARAM, LPARAM);

// ---- Keyboard, mouse, hit testing and cursors ----
// WM_KEYDOWN and WM_CHAR of the table window: 1 for Ctrl+V, Ctrl+X and the Windows keys, else 0.
int WtKeyHandler(tdWinTableRec* t, UINT msg, WPARAM key, LPARAM lParam);
int WtDeleteSelectedRows(tdWinTableRec* t, int allPanes);
int WtMouseHandler(tdWinTableRec* t, UINT msg, WPARAM wParam, LPARAM lParam);
int WtHitTest(tdWinTableRec* t, WPARAM wParam, LPARAM lParam);
int WtHitTestHorizontalHeaders(tdWinTableRec* t, WPARAM wParam, LPARAM lParam);
int WtPointToCell(tdWinTableRec* t, tdWtCellPos* out, int x, int y);
int WtInColumnEdge(tdWinTableRec* t);
int WtInLabelEdge(tdWinTableRec* t);
int WtRememberDragCell(tdWinTableRec* t);
void WtLoadCursors(void);
// The process's table cursors: 0 arrow, 1 size-WE, 2 size-NS, 3 I-beam, 4 wait.
HCURSOR WtCursor(int which);

// ---- Popup menu and table commands ----
enum {
    WT_CMD_DELETE_ROW = 10101, WT_CMD_DELETE_ROW_ALL = 10102, WT_CMD_DELETE_PANE = 10103,
    WT_CMD_INSERT_ROW = 10201, WT_CMD_INSERT_ROW_ALL = 10202, WT_CMD_INSERT_PANE = 10203,
    WT_CMD_APPEND_ROW = 10302, WT_CMD_APPEND_PANE = 10303, WT_CMD_PREFERENCES = 10399,
    WT_CMD_VIEW = 10400, WT_CMD_AUTOSIZE = 10401, WT_CMD_GRIDLINES = 10402, WT_CMD_IGNORE_LABELS = 10403,
    WT_CMD_RUNNING_SORT = 10404, WT_CMD_COLUMN_LABELS = 10405, WT_CMD_HIGHLIGHT_ROW = 10406,
    WT_CMD_MULTI_SELECT = 10407, WT_CMD_FOCUS_RECT = 10408, WT_CMD_QUICK_FILTERS = 10409,
    WT_CMD_STATUS_LINE = 10410, WT_CMD_HEADER_GROUP = 10420, WT_CMD_HEADER_LONG = 10421,
    WT_CMD_HEADER_SHORT = 10422, WT_CMD_HEADER_NONE = 10423, WT_CMD_SORT = 10500, WT_CMD_FILTER = 10600,
    WT_CMD_MACROS = 10700, WT_CMD_FIND = 10800, WT_CMD_COLUMNS = 10900, WT_CMD_COPY = 10901,
    WT_CMD_PASTE = 10902, WT_CMD_EXPORT_SETUP = 10903, WT_CMD_EXPORT = 10904, WT_CMD_COLORS = 10908,
};
enum { WT_MENU_HIDDEN = 0x10000 };
// Item texts longer than 79 characters are cut to 79.
int WtAddMenuItem(tdWinTableRec* t, int parent, UINT flags, int command, const char* text);
int WtInsertMenuItem(tdWinTableRec* t, int parent, UINT flags, int command, int position, const char* text);
int WtRemoveMenuItem(tdWinTableRec* t, int parent, UINT flags, int command, int nth);
int WtClearMenu(tdWinTableRec* t);
int WtGetMenuItemState(tdWinTableRec* t, int parent, int command);
int WtSetMenuItemState(tdWinTableRec* t, int parent, int command, UINT state);
int WtSetMenuItemText(tdWinTableRec* t, int parent, int command, const char* text);
int WtGetMenuItemText(tdWinTableRec* t, int parent, int command, char* buf, int length);
HMENU WtBuildPopupMenu(tdWinTableRec* t, int parent);
int WtShowPopupMenu(tdWinTableRec* t);
int WtMenuCommandHit(tdWinTableRec* t, int id);
int WtDoCommand(tdWinTableRec* t, int id);
int WtSetFreeze(tdWinTableRec* t, int leave);

// ---- Find, filter condition and macros dialogs (modal, owned by the table window) ----
int WtShowFindDialog(tdWinTableRec* t, HWND owner);
int WtShowFilterDialog(tdWinTableRec* t, HWND owner);
int WtShowMacrosDialog(tdWinTableRec* t, HWND owner);
int WtFindInColumn(tdWinTableRec* t, HWND dialog, int findAll);
int WtFindInAllColumns(tdWinTableRec* t, HWND dialog, int findAll);
int WtFindMatchCell(tdWinTableRec* t, int type, const tdWtCellPos* cell, const char* text);
// Stores a search text in the history (and the dialog's combo box, when one is given).
int WtStoreFindText(tdWinTableRec* t, HWND combo, const char* text);
// The open table dialog of the process (Find or the preferences sheet), or null.
HWND WtOpenTableDialog(void);

// ---- Preferences sheet ----
int WtSetPrefsPage(tdWinTableRec* t, int page);
int WtOpenPreferences(tdWinTableRec* t, HWND owner);
uint8_t* WtGetOptionBlock(tdWinTableRec* t);
// The table window of the open sheet (the pages find their table through it), or null.
HWND WtPrefsTableWindow(void);
// True while the Export or the Summary page is current.
int WtChooserMode(void);
int WtApplyPreferences(tdWinTableRec* t, HWND sheet, int apply);
// The Format and Table pages.
INT_PTR CALLBACK WtFormatPageProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK WtTablePageProc(HWND, UINT, WPARAM, LPARAM);
int WtFillFormatColumnList(tdWinTableRec* t, HWND page);
int WtShowFormatOfColumn(tdWinTableRec* t, HWND page, int notification);
int WtApplyFormatAndTablePages(tdWinTableRec* t, HWND formatPage, HWND tablePage, int apply);
// The pages of the column, export, colour, sort, summary and label settings.
INT_PTR CALLBACK WtColumnPageProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK WtExportPageProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK WtColorPageProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK WtSortPageProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK WtSummaryPageProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK WtLabelsPageProc(HWND, UINT, WPARAM, LPARAM);
int WtColumnPageApply(tdWinTableRec* t, HWND page);
// A table whose window text is "OMS Quick View Data" only chooses the fields of the order-
// management quick view: after its Columns page applies, the program's painter (when set) repaints
// that view instead of the table.
void WtSetQuickViewPainter(void (*pfnPaint)(HWND hTable));
int WtExportPageApply(tdWinTableRec* t, HWND page);
int WtColorPageApply(tdWinTableRec* t, HWND page);
int WtSortPageApply(tdWinTableRec* t, HWND page);
int WtSummaryPageApply(tdWinTableRec* t, HWND page);
int WtLabelsPageApply(tdWinTableRec* t, HWND page);
int WtExportToFile(tdWinTableRec* t, const char* fileName, int append);
// One entry of the colours page's list.
struct tdWtColorItem {
    COLORREF text;    // the header gradient item: top colour
    COLORREF back;    // the header gradient item: bottom colour
    uint32_t flags;   // 1 table defaults, 4 text colour only, 8 background only
    int id;           // 9900.. special items, 1..63 colour index entries, 9890 a font sample
    char name[48];
};
static_assert(sizeof(tdWtColorItem) == 64, "colour item is 64 bytes");
static_assert(offsetof(tdWtColorItem, flags) == 8, "item flags at 8");
static_assert(offsetof(tdWtColorItem, id) == 12, "item id at 12");
static_assert(offsetof(tdWtColorItem, name) == 16, "item name at 16");
// Lists the colour items of the table in the page's list (9302); their number.
int WtColorPageFillItems(tdWinTableRec* t, HWND page);
int WtPaletteLocateColor(HWND page, int which, COLORREF c);
// Runs the colours page for one item (modal); OK and Apply send notification 105 with the
// item's colours and the chosen LOGFONT after the 64-byte record, and leave them in the item.
int WtRunColorItem(tdWinTableRec* t, HWND owner, tdWtColorItem* item);
// The two-list moves of the column, export, summary and labels pages (lists 1001 and 1002);
// the flag selects the column page's table mode.
void WtListMoveRight(HWND page, int tableMode);
void WtListMoveAllRight(HWND page, int tableMode);
void WtListMoveLeft(HWND page, int tableMode);
void WtListMoveAllLeft(HWND page, int tableMode);
void WtListMoveStep(HWND page, int down, int tableMode);
void WtListMoveToEnd(HWND page, int down, int tableMode);
void WtListUpdateButtons(HWND page);
// The move buttons (1003 to 1010) and the list notifications; true when the id was one of them.
bool WtListPairCommand(HWND page, int id, int code);
void WtOrderListByRows(tdWinTableRec* t, HWND page);
void WtFillExportLists(tdWinTableRec* t, HWND page);
void WtFillExportWindowList(tdWinTableRec* t, HWND page);
// The column page's table mode: the moves on the rows of its two side tables.
void WtTableMoveRight(HWND page, int all);
void WtTableMoveLeft(HWND page, int all);
void WtTableMoveStep(HWND page, int down, int once);
// Registers "WinServTbl" (the table window procedure) and "WinServParent" (a clipping parent).
int WtRegisterServClasses(HINSTANCE instance);

// ---- Printing ----
// The document and print-dialog calls of WtPrintTable; a caller (a test) may replace them.
struct WtPrintCalls {
    int(WINAPI* startDoc)(HDC, const DOCINFOA*);
    int(WINAPI* startPage)(HDC);
    int(WINAPI* endPage)(HDC);
    int(WINAPI* endDoc)(HDC);
    BOOL(WINAPI* printDlg)(void* printDlgA);   // a PRINTDLGA
};
// Null restores the system's calls.
void WtSetPrintCalls(const WtPrintCalls* calls);
int WtPrintTable(tdWinTableRec* t, HDC dc, const tdWtPrintOptions* options);

// ---- In-place editor ----
int WtEditCommand(tdWinTableRec* t, int command);
int WtBeginEdit(tdWinTableRec* t, int withText);
int WtEndEdit(tdWinTableRec* t, int commit);
int WtReadEditor(tdWinTableRec* t);
int WtGetCellEditText(tdWinTableRec* t, const tdWtCellPos* pos, char* out, int length);
int WtSpinEditor(tdWinTableRec* t, int up);
int WtEditRowLabel(tdWinTableRec* t);
// Edits the label of a physical row of pane 0 (it must be displayed).
int WtEditLabelOf(tdWinTableRec* t, int row);
int WtSetColumnChoices(tdWinTableRec* t, int pane, int col, const char* text);
int WtSetNextChoices(tdWinTableRec* t, const char* text);
int WtEnableRowEdit(tdWinTableRec* t, int pane, int row, int col, int enable);
int WtSetEditorStyle(tdWinTableRec* t, DWORD bits, DWORD mask, UINT positionFlags);
// Style bits of a "WinTblEdit" window read by its character filter.
enum { WT_ES_DECIMAL = 0x200, WT_ES_NOMINUS = 0x4000, WT_ES_INTEGER = 0x8000 };

// ---- Quick-filter controls ----
int WtOpenFilterEditor(tdWinTableRec* t, const RECT* cell);
// Stores the open filter combo's text as its column's filter (the quick-filter branch of WtEndEdit).
int WtStoreFilter(tdWinTableRec* t);
// A date column's filter combo: its items are added through the hook, with the date format code.
int WtAddDateHook(tdWinTableRec* t, HWND combo, const tdWtColumnRec* c);
typedef int (*WtComboAddHook)(HWND combo, const char* text, void* data);
int WtSetComboInsertHook(HWND combo, WtComboAddHook hook, void* data);
// Begin-access and end-access bracket of the column hook around a walk of the cells.
void WtHookBeginAccess(tdWinTableRec* t);
void WtHookEndAccess(tdWinTableRec* t);
// Private messages between the table and its combos.
enum { WT_CB_KEY = 1025, WT_CCB_SETTEXT = 1124, WT_CCB_GETTEXT = 1125, WT_CCB_TEXTLENGTH = 1126, WT_FONTCOMBO_FILL = 1265 };

// ---- Clipboard ----
int WtCopyBlock(tdWinTableRec* t, int allColumns);
int WtCopyToClipboard(tdWinTableRec* t, int visibleOnly, int selectedOnly);
int WtPasteClipboard(tdWinTableRec* t);
int WtPasteText(tdWinTableRec* t, const char* text, int fieldId);

// ---- GDI object cache shared by all tables ----
HGDIOBJ WtGdiCacheGet(int kind, const void* key, int keyLength, HINSTANCE instance);
HFONT WtCachedFont(const LOGFONTA* lf);
// The font a table draws, measures and sizes its columns with: its own, else the GUI font (a
// window DC's own is the bold system font, wider than the GUI font that sizes the rows and
// columns of a table without a font of its own).
HFONT WtTableFont(const tdWinTableRec* t);
HPEN WtCachedPen(int style, int width, COLORREF colour);
HBRUSH WtCachedSolidBrush(COLORREF colour);
HBITMAP WtCachedBitmap(HINSTANCE instance, const char* nameOrId);
int WtGdiRelease(HGDIOBJ handle);
int WtGdiCacheCount(void);
