// WinTblRec: the records of the table control: the DATATBLCFG resource layout, the in-memory column,
// row state, pane, notification and table records. Owner windows read and set a few table fields
// directly (the notification callback, the keep-view, freeze-corner and always-filter switches).
// Dependency rule: <windows.h> and the C runtime only; included through WinTbl.h.
#pragma once

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

struct tdWinTableRec;

// ---- DATATBLCFG resource: little-endian, byte-packed ----
#pragma pack(push, 1)
struct tdTblCfgHeader {
    uint16_t magic8;       // 8 in every resource; not read
    uint16_t magic40;      // 40 in every resource; not read
    int8_t columnCount;    // 0..127; negative gives no columns
    uint8_t zero5;
    uint16_t options;      // non-zero: replaces the low 16 bits of the options
    uint16_t zero8;
    uint32_t style;        // replaces the style flags
    uint8_t zero14[6];
};
struct tdTblCfgColumn {    // fixed part; five NUL-terminated texts follow
    uint16_t flags;
    uint16_t type;
    uint16_t dataLength;
    uint16_t width;
    uint32_t userData;
    uint32_t fieldId;
    uint32_t flags2;
};
#pragma pack(pop)
static_assert(sizeof(tdTblCfgHeader) == 20, "DATATBLCFG header is 20 bytes");
static_assert(offsetof(tdTblCfgHeader, columnCount) == 4, "column count at 4");
static_assert(offsetof(tdTblCfgHeader, options) == 6, "options at 6");
static_assert(offsetof(tdTblCfgHeader, style) == 10, "style at 10");
static_assert(sizeof(tdTblCfgColumn) == 20, "DATATBLCFG column fixed part is 20 bytes");
static_assert(offsetof(tdTblCfgColumn, type) == 2, "type at 2");
static_assert(offsetof(tdTblCfgColumn, dataLength) == 4, "length at 4");
static_assert(offsetof(tdTblCfgColumn, width) == 6, "width at 6");
static_assert(offsetof(tdTblCfgColumn, userData) == 8, "user data at 8");
static_assert(offsetof(tdTblCfgColumn, fieldId) == 12, "field id at 12");
static_assert(offsetof(tdTblCfgColumn, flags2) == 16, "flags2 at 16");

// ---- Cell position: pane, row, column ----
struct tdWtCellPos {
    int pane;
    int row;   // display position, unless a call says physical row
    int col;   // column display position, unless a call says column index
};
static_assert(sizeof(tdWtCellPos) == 12, "cell position is three ints");

// ---- Notification record (fields 0..2 are laid out as an NMHDR) ----
struct tdWtNotifyRec {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
    int wordA;
    int wordB;
    tdWinTableRec* table;
    void* userPtr;
    int wordC;
    int pane, row, col;             // the cell concerned (physical row)
    int dispPane, dispRow, dispCol; // under the mouse
    int fieldId;
    int value;
};
static_assert(sizeof(tdWtNotifyRec) == 64, "notification record is 64 bytes");
static_assert(offsetof(tdWtNotifyRec, code) == 8, "code at 8");
static_assert(offsetof(tdWtNotifyRec, table) == 20, "table at 20");
static_assert(offsetof(tdWtNotifyRec, userPtr) == 24, "user pointer at 24");
static_assert(offsetof(tdWtNotifyRec, pane) == 32, "pane at 32");
static_assert(offsetof(tdWtNotifyRec, fieldId) == 56, "field id at 56");
static_assert(offsetof(tdWtNotifyRec, value) == 60, "value at 60");

// Receives every notification instead of the parent window: (parent, 273 or 78, wParam, lParam).
typedef int(CALLBACK* WtNotifyCallback)(HWND parent, UINT msg, WPARAM wParam, LPARAM lParam);
typedef void (*WtTickHook)(tdWinTableRec* t, DWORD now);

// ---- Column record, one array per pane ----
struct tdWtColumnRec {
    uint32_t flags, type, dataLength, width, userData, fieldId, flags2;
    uint32_t paintWord;
    uint32_t userData2;
    char format[16];
    char header[32];
    char shortHeader[32];
    char* choices;            // tab-separated heap text
    uint32_t choicesLength;   // including the NUL
    uint32_t choicesCapacity;
    char* defaultText;        // heap text
    char name2[32];
    uint32_t offset;          // in the row buffer
    uint32_t paintWord2;
    int left, right;          // pixels, -1 when not visible
    int order;                // index of the column shown at this record's display position
    int displayPos;
    int visibleIndex;
    int exportOrder;
    float spinStep;
    double scale;
    char decimals;            // '0'..'9'
    uint8_t headerCheck, headerCheckDefault, spare;
    char* filterText;         // heap text, null when no filter
    HBITMAP bitmap;
    int bitmapWidth, bitmapHeight, bitmapBack;
    HBITMAP headerBitmap;
    int headerBitmapWidth, headerBitmapHeight, headerBitmapBack;
    int quickFilterActive;
    int paintSpare[5];
    double rounding;
    int filterOrder;
    int dateFormat;
};
static_assert(sizeof(tdWtColumnRec) == 288, "column record is 288 bytes");
static_assert(offsetof(tdWtColumnRec, format) == 36, "format text after the nine words");
static_assert(offsetof(tdWtColumnRec, offset) == 164, "row-buffer offset");
static_assert(offsetof(tdWtColumnRec, scale) == 200, "scale factor");
static_assert(offsetof(tdWtColumnRec, rounding) == 272, "rounding step");

// ---- Colour index entry (64 per table) ----
struct tdWtColorIndexRec {
    COLORREF text;
    COLORREF back;
    uint32_t flags;   // 0x1 defined, 0x4 takes the alternating row colours
    int value;
    char name[48];
};
static_assert(sizeof(tdWtColorIndexRec) == 64, "colour index entry is 64 bytes");

// ---- Summary line entry ----
struct tdWtSummaryRec {
    int fieldId;
    int column;
    char name[32];
    uint32_t flags;   // bit 0 own decimals, bit 1 column missing
    int16_t width;
    char decimals;
    uint8_t calculation;
};
static_assert(sizeof(tdWtSummaryRec) == 48, "summary entry is 48 bytes");
static_assert(offsetof(tdWtSummaryRec, flags) == 40, "summary flags at 40");
static_assert(offsetof(tdWtSummaryRec, width) == 44, "summary width at 44");

// ---- Row state record, one per row slot; a colour byte and a change byte per column follow ----
struct tdWtRowStateRec {
    char label[32];
    int freeSlot;        // 1 after the slot's row was deleted and the store shrank
    uint32_t state;      // WT_RS_*
    int priceCode;
    int filterShown;
    int parent, firstChild, lastChild, prevSibling, nextSibling;
    uint16_t level;
    uint16_t collapsed;
    uint32_t lineMask;
    HBITMAP labelBitmap;
    HICON labelIcon;
    uint8_t change;      // 0x1 changed, 0x2 whole row, 0x10/0x20 export link, 0x80 hidden by filter
    int8_t colorIndex;   // -1..63
    // Set while the slot holds a row the table made itself (no buffer given, or emptied by a
    // delete) and no value has been stored since: such rows are blank, whatever their bytes say.
    uint8_t blank;
    uint8_t spare;
    // uint8_t colors[columns]; uint8_t cellChange[columns];
};
static_assert(sizeof(tdWtRowStateRec) == 88, "row state fixed part is 88 bytes");
static_assert(offsetof(tdWtRowStateRec, change) == 84, "change byte at 84");

inline uint8_t* WtCellColors(tdWtRowStateRec* rs) { return reinterpret_cast<uint8_t*>(rs) + 88; }
inline uint8_t* WtCellChanges(tdWtRowStateRec* rs, int columns) { return reinterpret_cast<uint8_t*>(rs) + 88 + columns; }

// ---- Filter entry, at most 64 per pane ----
struct tdWtFilterEntry {
    int column, offset, type, firstOp, spare, prefixLength;
    union { int i; float f; double d; const char* s; int64_t pair; } first;
    void* values;
    int count;
    int stride;
    int* ops;
    int* pairFlags;
};
enum { WT_MAX_FILTERS = 64, WT_MAX_PANES = 64, WT_MAX_ADD_PANES = 63, WT_MAX_LINKED = 4 };

// ---- Pane: row store and column set ----
struct tdWtPaneRec {
    uint8_t changed;
    uint8_t painted;
    int left, transposedSummary, right, transposedExtent;
    int capacity;
    int rowCount;
    uint8_t* states;      // capacity x stateSize
    int stateSize;
    int growStep;
    int displayCount;     // entries of the display list
    uint8_t* rows;        // capacity x rowLength
    int* natural;         // natural order map, capacity entries
    int* display;         // display list, capacity entries
    int* block;           // explicit row-block map (kept for the layout; the display list serves)
    int rowLength;
    tdWtColumnRec* cols;
    int colCount;
    tdWtFilterEntry* filters;   // WT_MAX_FILTERS entries when allocated
    int filterCount;
    int visibleCount;
    int blockCount;
    int sortCount;
    int sortKeys[3];
    tdWtColumnRec* summaryCols;
    int summaryColCount;
    double* sums;
    int sumCount;
    int bottom;           // bottom of the last row drawn by the last full paint (content y)
    // Horizontal column headers: the panes' lines are stacked downwards, pane after pane, and
    // this pane's lines run from lineTop to lineBottom (content y; equal when it shows none).
    int lineTop, lineBottom;
};

// Out record of WtGetRowStore.
struct tdWtRowStore {
    uint8_t* rows;
    int* natural;
    int displayed;
};

// One entry of the table's visible-column list.
struct tdWtVisibleCol {
    int pane;
    int editable;   // 0x200 or 0
    int col;
};

// ---- Popup-menu item, one per entry of the table's item array ----
struct tdWtMenuItemRec {
    int parent;        // 0 top level, else the command id of the MF_POPUP item holding it
    uint32_t flags;    // MF_* flags; 0x10000 hidden (never appended to the menu)
    int command;
    HMENU menu;        // the menu the item was appended to while the menu is built
    char text[80];
};
static_assert(sizeof(tdWtMenuItemRec) == 96, "menu item is 96 bytes");
static_assert(offsetof(tdWtMenuItemRec, flags) == 4, "menu flags at 4");
static_assert(offsetof(tdWtMenuItemRec, command) == 8, "menu command at 8");
static_assert(offsetof(tdWtMenuItemRec, menu) == 12, "menu handle at 12");
static_assert(offsetof(tdWtMenuItemRec, text) == 16, "menu text at 16");

// ---- Print options given to WtPrintTable ----
struct tdWtPrintOptions {
    int size;                // must be 40
    const char* docName;     // null: "WinTable Contents"
    const char* title;       // null: "WinTable Contents"
    int fitToPage;
    int further[6];          // not read
};
static_assert(sizeof(tdWtPrintOptions) == 40, "print options are 40 bytes");
static_assert(offsetof(tdWtPrintOptions, fitToPage) == 12, "fit to page at 12");

// ---- Hit record of the last mouse message (rewritten by every hit test) ----
struct tdWtHitRec {
    WPARAM keys;          // the mouse message's key-state bits
    int x, y;             // client pixels
    tdWtCellPos cell;     // pane, display row, column display position
    int pane, row, col;   // pane, physical row, column record
    uint8_t zone;         // WT_HIT_*
    uint8_t fine;         // WT_HIT_SPINUP, WT_HIT_SPINDOWN, WT_HIT_HDRCHECK
    uint8_t zone2;        // horizontal column headers: the zone byte of that layout
    uint8_t spare;
};

// ---- The table object, kept in window word 0 of a "WinTbl" window ----
struct tdWinTableRec {
    // Identity
    int ctrlId;
    HWND hwnd;
    HWND parent;
    HINSTANCE instance;
    HINSTANCE resInstance;
    int lastError;
    HWND hScroll, vScroll;

    // State
    uint32_t stateFlags;       // 0x1 h-scroll shown, 0x2 v-scroll shown, 0x4 frozen
    uint8_t freezeCorner;      // owner-set
    uint8_t keepView;          // owner-set: with the frozen bit, rows added above the view keep it
    tdWtCellPos eventCell;     // pane, physical row, column index
    int lastMenuCommand;
    int focusChange;
    int lastAction;

    // Drawing objects (from the GDI cache)
    HPEN focusPen, sepPen, gridPen;
    HFONT font;

    // Geometry
    RECT client, parentRect, dataRect;
    int headerHeight, rowHeight, minRowHeight, avgCharWidth;
    int maxRows, displayed, rowsPerPage, firstVisible;
    int contentWidth, contentHeight, hOffset, vOffset;
    int labelWidth;
    int firstVisCol, lastVisCol;
    tdWtVisibleCol* visList;
    int visCapacity, visCount;
    HDC memDC;
    HBITMAP memBitmap;
    int bitmapWidth, bitmapHeight;

    // Dirty and mode bytes
    uint8_t geometryChanged, editing, relayout, blockExt, sortHold, repaintPending;
    uint8_t printing, qfRow, filterRebuild, statusStale, cellsChanged, filtersChanged;
    uint8_t selChanged, altRows, shadeParity, markMode, alwaysFilter, selLock, orderLock;
    // Fitting: until a user, a settings file or a layout gives a width, each shown column grows
    // to its header and its widest text (fitDirty: a text or the font changed since fitTime).
    uint8_t fitColumns, fitDirty;
    DWORD fitTime;

    // Tree geometry
    int firstTreeRow;
    int treeIndent, treeOffset, labelBmpWidth, labelBmpHeight;
    int treeMetric1, treeHeaderBitmapRes, treeHeaderLevels;
    uint8_t filterActive;

    // Cells
    tdWtCellPos focus, active, edit, editStart, selStart, selEnd;
    int selCount, selRows;
    tdWtCellPos mouseCell;     // under the mouse: pane, physical row, column index
    tdWtCellPos mouseDisp;     // under the mouse: pane, display row, column display position

    // In-place editor
    HWND editWnd;
    HBRUSH editBrush;
    char* oneShotChoices;

    // Popup menu: the built menu (only while it is open) and the item array
    HMENU menu;
    int menuCount;
    tdWtMenuItemRec* menuItems;

    // Sorting
    int sortInterval;
    DWORD lastSortTime;

    // Options, style, current pane
    uint32_t options, style;
    uint8_t drawFlags;
    int curPane;

    // Colour pairs (0x601..0x609; the pair of 0x602 lives in colour index entry 0)
    COLORREF pairs[9][2];

    // Row-label images
    int labelMode;
    HBITMAP labelBitmap, labelBitmapAlt;
    int labelBitmapWidth, labelBitmapHeight;
    HICON labelIcon;
    int labelIconWidth, labelIconHeight;

    LOGFONTA logFont;

    // Link ring
    int linkPlace, linkCount, filterOwner;
    uint8_t listFromLink, displayList, copyAsDisplayed, rowBlockMode;
    tdWinTableRec* ring[WT_MAX_LINKED];

    // Panes
    int paneCount;
    tdWtPaneRec* panes[WT_MAX_PANES];

    tdWtColorIndexRec colorIndex[64];

    char name[80];
    char macro[128];

    // Summary, export and preferences state
    DWORD lastSummaryTime;
    int sumCount;
    tdWtSummaryRec* sums;
    char delimiter;
    uint8_t exportHeader, useWindow, summaryPage, hideUseWindow;
    char exportExt[8];
    uint8_t colorPageOption1, colorPageOption2, colorSetup, exportSetup, labelsPage;
    char* colorText1;
    char* colorText2;
    char userTexts[8][32];
    uint8_t behaviour[11];     // resize, row height, move, header prefs, quick filter, columns,
                               // popup, sort page, table page, format page, drag-out capture
    uint8_t printOptions[10];
    int printInts[3];
    void* userPtr;
    WtNotifyCallback callback;
    WtTickHook tickHook;
    HWND spareWindows[2];
    int headerMode;            // 1 long, 2 short
    HANDLE mutex;

    // Filter-editor state
    uint8_t checkCombo;
    char comboClass[16];
    int qfMaxRows, qfMaxItems;
    uint8_t saveFilters, shortHeaders;
    int transposedCount, transposedPrev;

    char exportDir[260];

    // Painting, scrolling and the bands (kept by the painter, the layout and the scroll code)
    char intTexts[8][32];      // texts of the integer special codes; no call fills them
    int textBase;              // text baseline offset in a row
    int textHeight;            // height of the table font, measured at each full paint
    int lastFirstVisible;      // first visible row of the previous paint
    uint8_t sortDue, statusDrawn, summaryDrawn, scrollSync;
    int leftPane, leftCol;     // the column at the left edge
    int maxHOffset;            // largest horizontal offset
    HBRUSH focusBrush;         // focus outline, in the focus pen's colour
    COLORREF focusBrushColor;
    COLORREF dcText, dcBack;   // memory DC colours in force during a pass
    UINT dcAlign;
    int labelBitmapBack;       // background code of the row label bitmaps
    HBITMAP treeHeaderBitmap;  // loaded from treeHeaderBitmapRes on first use; the table's own
    HBITMAP labelHeaderBitmap; // the row label area's header picture (style 0x200); the owner's
    int labelHeaderWidth, labelHeaderHeight, labelHeaderBack;
    int virtualColWidth;       // horizontal column headers: the width of a row's strip

    // Input: the last hit, the edit target and what an open cell edit saved of its row
    tdWtHitRec hit;
    int editTargetPane, editTargetCol;   // pane and column record the next edit opens on
    uint32_t editSavedState;   // the row's state flags before the edit marked it 0x10
    uint8_t editSaved;         // set while editSavedState holds a row's flags (0 included)
    uint8_t checkEdit;         // check cells may be edited in place
    uint8_t flatLook;          // flat drop buttons, narrower spin room
    uint8_t editIsCombo;       // the open editor is a combo box (drop-down or filter)
    int dragMode;              // 0: no mouse drag runs
    tdWtCellPos dragStart;     // drag-out start cell

    // Mouse: the cell of the last press (pane, physical row, column record, and the display
    // cell), which the dialogs open on; the cell a menu command concerns.
    tdWtCellPos clickCell, clickDisp;
    tdWtCellPos menuCell;
    uint8_t commitOnClickAway; // a press away from an open editor stores its text (on at creation)
    uint8_t formatPage;        // the preferences sheet offers the Format page (on at creation)

    // Drag state: the dragged column (display position), its pane and record, the last point
    // (plus the offsets), the point where the drag began, and the column move's floating image.
    int dragCol, dragPane, dragColIndex;
    int dragX, dragY;
    POINT dragPoint;
    HDC dragDC;
    HBITMAP dragImage, dragBack;
    HGDIOBJ dragOldBitmap;
    int dragImageX, dragImageY, dragImageW, dragImageH;
    uint8_t dragImageShown;
    tdWtCellPos dragBlockStart, dragBlockEnd;   // the block as the press left it
    int labelClickRow;         // the tree row whose label a repeated click edits

    // Find settings, kept across openings of the Find dialog
    uint8_t findMatchCase, findWholeWord, findUp, findExpressions, findAllColumns;
    uint8_t findHighlight;     // Find switched Highlight Row on
    int findScope;             // 0 column, 1 column in all panes, 2 similar, 3 all columns
    int findHistoryLength;     // bytes used of the history block, at most 4095
    char* findHistory;         // 4096 bytes from the first search: NUL-ended texts, oldest first
    tdWtCellPos findLast;      // pane, display row, column display position

    // Preferences sheet
    int prefsPage;             // 0..7, kept between openings
    int prefsTabMap[8];        // page of each tab
    uint32_t tablePageDisabled;   // owner-set: controls of the Table page disabled at opening
    int prefsPass;             // pass number of the apply in progress

    // Settings and export
    struct tdWtColumnHook* columnHook;   // owner-installed, may be null
    // Owner-set: items the colours page leaves out unless their setting is on (0x1 and 0x2
    // grid, 0x8 column headers, 0x100 summary line, 0x4000 focus rectangle, 0x8000 highlight).
    uint32_t colorItemMask;

    // Live spreadsheet link: the link record of the links, attached by message 1264
    struct tdExcelLinkRec* spreadLink;

    // Owner-set: a text the status line shows in place of the selection count (empty: none)
    char statusText[128];
};
