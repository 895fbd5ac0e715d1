// Two small colour services that several windows share: the palette picker (the program's
// 256-colour chart palette drawn as a grid of cells inside a host dialog, with hit testing and
// the marked choice) and the colour scheme file "OAWColorScheme.cfg" that colours the cells of
// a data table per field.
// Dependency rule: includes <windows.h> and the C runtime only (the table control in the source); the
// program palette comes through the toolkit host (ToolkitHost.h), never from a chart header.
#ifndef KD_TOOLKIT_PALETTESCHEME_H
#define KD_TOOLKIT_PALETTESCHEME_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

struct tdWinTableRec;   // the table control's table object (WinTbl.h)

// ---- Palette picker ----
// The grid shape is process-wide and shared by every host: the last size change of any host
// decides it. Both counts are 0 at start (a grid of 0 rows draws only its frame). Whenever
// rows x columns exceeds 256, drawing and hit testing first reset it to 8 rows x 32 columns.
// The rectangle arguments are the grid area in the host window's client coordinates.

// Cell n (row by row: n = row x columns + column) shows palette index kPaletteOrderTable[n];
// a cell's palette index is its key.
extern const uint8_t kPaletteOrderTable[256];

// The hosts call this on every size change with the new client width and height, store the
// result as the column count and set the row count to 256 / columns: the smallest power of two
// (1 to 256) whose cells are at least as tall as they are wide.
int PaletteGridColumns(int nWidth, int nHeight);
void SetPaletteGridShape(int nRows, int nColumns);
void GetPaletteGridShape(int* pnRows, int* pnColumns);

void DrawPaletteGrid(HWND hWnd, int nTop, int nLeft, int nWidth, int nHeight);
// The hosts pass the position of a button press and of every mouse move during the capture
// through it and use the result as the position.
LPARAM PaletteMousePoint(HWND hWnd, LPARAM lPosition);
// The cell number of a key, -1 when no cell holds it.
int PaletteKeyToCell(int nKey);
// The key of the cell under the position (low word x, high word y, both signed), or -1; a point
// on the grid's left or top edge is outside.
int PaletteHitTest(LPARAM lPosition, int nTop, int nLeft, int nWidth, int nHeight);
// Not selected: redraws the whole grid (which wipes an earlier mark). Selected: marks the key's
// cell (black outline inside a ring of inverted colour) and fills the sample control (the child
// with that id) with the key's colour. A negative key marks nothing.
void DrawPaletteSelection(HWND hWnd, int nTop, int nLeft, int nWidth, int nHeight, int nKey, bool bSelected,
                          int nSampleId);

// ---- Colour scheme file ----
// One entry of a scheme section: the colours of one data field.
struct tdOawColorEntry {
    int32_t nColorIndex;   // 0  the table's colour index entry (0-63) with these colours; -1 until resolved
    char szName[32];       // 4  NUL-terminated; a longer name in the file is cut to 31 characters
    int32_t nFieldId;      // 36 the data field (table column) the colours apply to; 0 ends the list
    COLORREF clrText;      // 40 red in the low byte, then green, then blue
    COLORREF clrBack;      // 44
};
static_assert(sizeof(tdOawColorEntry) == 48, "tdOawColorEntry is 48 bytes");
static_assert(offsetof(tdOawColorEntry, nColorIndex) == 0, "tdOawColorEntry.nColorIndex");
static_assert(offsetof(tdOawColorEntry, szName) == 4, "tdOawColorEntry.szName");
static_assert(offsetof(tdOawColorEntry, nFieldId) == 36, "tdOawColorEntry.nFieldId");
static_assert(offsetof(tdOawColorEntry, clrText) == 40, "tdOawColorEntry.clrText");
static_assert(offsetof(tdOawColorEntry, clrBack) == 44, "tdOawColorEntry.clrBack");

// Column flag that lets the cells' own colours stand against the table's row shading.
enum : uint32_t { kOawOwnColorsFlag = 0x400000 };

// One object per coloured table, owned by the window that owns the table. Every operation that
// takes a table does nothing when the table is null.
struct OawColorScheme {
    enum { kMaxEntries = 60, kMaxStored = 59 };   // a terminator always follows the last entry

    bool bLoaded;                          // a section with at least one complete entry was read
    tdOawColorEntry aEntries[kMaxEntries]; // in file order; the list ends at field id 0
    char szFileName[MAX_PATH];             // "OAWColorScheme.cfg" in the installation directory

    void Init();
    // Reads a section into the entries from slot 0 on; it does not clear them first (Reload does).
    // A missing file or a null name: not loaded. A file that does not open or a missing section:
    // one log line, and the earlier load stays in force.
    void Load(const char* pszSection);
    // Gives every unresolved entry a colour index of the table: an existing entry from the first
    // free index on with the same two colours, else the next free one. -1 for no table, else 0.
    int ResolveColorIndexes(tdWinTableRec* pTable);
    // When loaded, sets every entry's cell colour in that row. -1 for no table or a negative row.
    int ApplyToRow(tdWinTableRec* pTable, int nRow);
    void MarkColumns(tdWinTableRec* pTable);
    void UnmarkColumns(tdWinTableRec* pTable);
    void Apply(tdWinTableRec* pTable);
    void ClearColorIndexes();
    void Reload(tdWinTableRec* pTable, const char* pszSection);
    void RemoveColorIndexes(tdWinTableRec* pTable);
    void Refresh(tdWinTableRec* pTable);

    // The number of entries before the terminating field id 0.
    int EntryCount() const;
};

#endif
