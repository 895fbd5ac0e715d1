// The palette picker and the colour scheme file.
#include "toolkit/PaletteScheme.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "WinTbl.h"
#include "toolkit/EventLog.h"
#include "toolkit/GdiCache.h"
#include "toolkit/ToolkitHost.h"

// clang-format off
const uint8_t kPaletteOrderTable[256] = {
    0, 9, 16, 10, 11, 13, 1, 2, 4, 15, 12, 14, 191, 232, 198, 3, 206, 213, 251, 105, 171, 52, 53, 43, 44, 45, 46, 47, 48, 49, 50, 51,
    40, 41, 186, 55, 42, 226, 187, 193, 227, 221, 188, 121, 84, 85, 86, 87, 122, 228, 194, 222, 189, 123, 195, 21, 180, 249, 223, 28, 229, 124, 125, 126,
    54, 56, 192, 57, 58, 199, 59, 233, 37, 60, 61, 205, 238, 207, 234, 200, 34, 36, 201, 235, 208, 239, 24, 33, 214, 179, 88, 127, 89, 22, 183, 128,
    129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 154, 155, 156, 157, 158, 159, 160, 161,
    190, 230, 231, 196, 197, 30, 6, 236, 237, 202, 204, 203, 62, 241, 209, 210, 243, 245, 212, 162, 250, 163, 164, 165, 215, 216, 217, 19, 224, 17, 254, 242,
    218, 76, 91, 92, 93, 94, 95, 110, 96, 77, 109, 111, 97, 78, 98, 108, 252, 112, 99, 79, 38, 100, 107, 106, 80, 101, 81, 102, 82, 103, 83, 182,
    120, 219, 119, 220, 118, 5, 32, 117, 116, 35, 181, 23, 139, 115, 253, 31, 29, 114, 90, 113, 246, 185, 39, 184, 7, 27, 240, 20, 104, 211, 248, 255,
    166, 167, 168, 63, 169, 170, 64, 172, 173, 174, 65, 225, 66, 178, 177, 67, 176, 68, 26, 175, 244, 69, 70, 71, 72, 8, 247, 73, 25, 74, 75, 18,
};
// clang-format on

namespace {

// ---- Palette picker ----
int g_nGridRows = 0;
int g_nGridColumns = 0;

// The high byte 1 makes this a PALETTEINDEX colour: GDI looks the low byte up in the palette
// selected into the DC. It therefore shows the program's colours just while PaletteDC has that
// palette selected.
COLORREF KeyColor(int nKey) { return 0x01000000u | (COLORREF)(nKey & 0xFF); }

// Keeps row x columns + column inside the 256-entry order table. Exactly 256 cells pass unchanged,
// and the product is taken in 64 bits so that large counts cannot overflow.
void ResetOversizedShape() {
    if ((long long)g_nGridRows * g_nGridColumns > 256) {
        g_nGridRows = 8;
        g_nGridColumns = 32;
    }
}

// Column and row edges: E(0) = origin, E(k) = origin + k x extent / count + 1 for k >= 1.
int GridEdge(int nOrigin, int k, int nExtent, int nCount) {
    // Multiplying before dividing spreads the rounding over the cells. With origin 10, extent 100
    // and 8 columns the edges are 10, 23, 36 and so on up to 111. A count of 0 is allowed for k =
    // 0 alone, so callers check their counts first.
    return k == 0 ? nOrigin : nOrigin + (int)((long long)k * nExtent / nCount) + 1;
}

// A window DC with the program palette selected and realised; gives both back when it goes.
class PaletteDC {
 public:
    // Without a program palette the DC is used as it is, and m_hOldPal stays null so that the
    // destructor has nothing to select back.
    explicit PaletteDC(HWND hWnd) : m_hWnd(hWnd), m_hDC(GetDC(hWnd)) {
        HPALETTE hPal = g_Host.pfnProgramPalette ? g_Host.pfnProgramPalette() : nullptr;
        if (m_hDC && hPal) {
            m_hOldPal = SelectPalette(m_hDC, hPal, FALSE);
            RealizePalette(m_hDC);
        }
    }
    ~PaletteDC() {
        if (!m_hDC) return;
        // The old palette must go back in before the DC is released.
        if (m_hOldPal) SelectPalette(m_hDC, m_hOldPal, FALSE);
        ReleaseDC(m_hWnd, m_hDC);
    }
    PaletteDC(const PaletteDC&) = delete;
    PaletteDC& operator=(const PaletteDC&) = delete;
    HDC Get() const { return m_hDC; }

 private:
    HWND m_hWnd;
    HDC m_hDC;
    HPALETTE m_hOldPal = nullptr;
};

}  // namespace

// Compares cell height with cell width without fractions. For 320 x 160, 16 columns give cells 20
// wide and 10 high, which fails; 32 columns give cells 10 wide and 20 high, so the answer is 32. A
// positive width with height 0 ends at 256.
int PaletteGridColumns(int nWidth, int nHeight) {
    for (int c = 1; c < 256; c *= 2)
        if ((long long)c * nHeight / (256 / c) >= nWidth) return c;
    return 256;
}

// Stores the counts unchecked; ResetOversizedShape limits them when the grid is next drawn or hit.
void SetPaletteGridShape(int nRows, int nColumns) {
    g_nGridRows = nRows;
    g_nGridColumns = nColumns;
}

void GetPaletteGridShape(int* pnRows, int* pnColumns) {
    if (pnRows) *pnRows = g_nGridRows;
    if (pnColumns) *pnColumns = g_nGridColumns;
}

// Each cell is drawn one pixel beyond its edges, so a cell covers its left neighbour's right
// border and one white line remains between them. The black frame lies one pixel outside the
// outermost borders.
void DrawPaletteGrid(HWND hWnd, int nTop, int nLeft, int nWidth, int nHeight) {
    PaletteDC dc(hWnd);
    HDC hdc = dc.Get();
    if (!hdc) return;
    HGDIOBJ hOldPen = SelectObject(hdc, GetStockObject(WHITE_PEN));
    RECT rcFrame = {nLeft - 2, nTop - 2, nLeft + nWidth + 3, nTop + nHeight + 3};
    FrameRect(hdc, &rcFrame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ResetOversizedShape();
    const int nRows = g_nGridRows, nCols = g_nGridColumns;
    for (int r = 0; r < nRows && nCols > 0; ++r) {
        for (int i = 0; i < nCols; ++i) {
            HBRUSH hBrush = GetCachedSolidBrush(KeyColor(kPaletteOrderTable[r * nCols + i]));
            HGDIOBJ hOldBrush = SelectObject(hdc, hBrush);
            Rectangle(hdc, GridEdge(nLeft, i, nWidth, nCols) - 1, GridEdge(nTop, r, nHeight, nRows) - 1,
                      GridEdge(nLeft, i + 1, nWidth, nCols) + 1, GridEdge(nTop, r + 1, nHeight, nRows) + 1);
            // The brush has to leave the DC before its cache reference is given back, because GDI
            // does not delete a selected object.
            SelectObject(hdc, hOldBrush);
            ReleaseGdiObject(hBrush);
        }
    }
    SelectObject(hdc, hOldPen);
}

// Answers the position unchanged; the window is not used.
LPARAM PaletteMousePoint(HWND, LPARAM lPosition) { return lPosition; }

// The inverse of kPaletteOrderTable by linear search. A key outside 0 to 255 matches nothing and
// gives -1.
int PaletteKeyToCell(int nKey) {
    for (int n = 0; n < 256; ++n)
        if (kPaletteOrderTable[n] == nKey) return n;
    return -1;
}

// Uses the same GridEdge values as the drawing, so both must change together. A cell includes its
// left and top edges but not its right and bottom ones: with edges 10, 23 and 36, x = 23 belongs
// to the second column.
int PaletteHitTest(LPARAM lPosition, int nTop, int nLeft, int nWidth, int nHeight) {
    ResetOversizedShape();
    // The casts to short keep the sign: during mouse capture a point left of the window arrives as
    // 0xFFFB and must read as -5, not 65531.
    const int x = (short)LOWORD(lPosition), y = (short)HIWORD(lPosition);
    if (!(nLeft < x && x < nLeft + nWidth && nTop < y && y < nTop + nHeight)) return -1;
    const int nRows = g_nGridRows, nCols = g_nGridColumns;
    if (nCols <= 0) return -1;
    for (int r = 0; r < nRows; ++r) {
        if (!(GridEdge(nTop, r, nHeight, nRows) <= y && y < GridEdge(nTop, r + 1, nHeight, nRows))) continue;
        for (int i = 0; i < nCols; ++i)
            if (GridEdge(nLeft, i, nWidth, nCols) <= x && x < GridEdge(nLeft, i + 1, nWidth, nCols))
                return kPaletteOrderTable[r * nCols + i];
    }
    return -1;
}

// The mark reaches two pixels into the neighbouring cells, which is why removing it redraws the
// whole grid and not one cell.
void DrawPaletteSelection(HWND hWnd, int nTop, int nLeft, int nWidth, int nHeight, int nKey, bool bSelected,
                          int nSampleId) {
    if (!bSelected) {
        DrawPaletteGrid(hWnd, nTop, nLeft, nWidth, nHeight);
        return;
    }
    const int nRows = g_nGridRows, nCols = g_nGridColumns;
    if (nKey < 0 || nCols < 1) return;
    const int n = PaletteKeyToCell(nKey);
    if (n < 0) return;
    // With 32 columns, cell 37 is row 1, column 5. A grid of fewer than 256 cells may not show the
    // key's cell, hence the row check below.
    const int nRow = n / nCols, nCol = n % nCols;
    if (nRow >= nRows) return;
    const int nCellLeft = nLeft + (int)((long long)nCol * nWidth / nCols);
    const int nCellTop = nTop + (int)((long long)nRow * nHeight / nRows);
    const int nCellRight = nLeft + (int)((long long)(nCol + 1) * nWidth / nCols) + 1;
    const int nCellBottom = nTop + (int)((long long)(nRow + 1) * nHeight / nRows) + 1;

    PaletteDC dc(hWnd);
    HDC hdc = dc.Get();
    if (!hdc) return;
    RECT rcSample = {0, 0, 0, 0};
    HWND hSample = GetDlgItem(hWnd, nSampleId);
    // The sample's rectangle comes in screen coordinates and is mapped to the host's client area,
    // whose DC is drawn on. Its right side grows by one because Rectangle with a null pen fills
    // one pixel less there.
    if (hSample && GetWindowRect(hSample, &rcSample)) {
        MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&rcSample), 2);
        rcSample.right += 1;
    }
    HBRUSH hBrush = GetCachedSolidBrush(KeyColor(nKey));
    HGDIOBJ hOldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
    HGDIOBJ hOldBrush = SelectObject(hdc, hBrush);
    // The order makes the mark: fill cell and ring with the key's colour, invert the whole area,
    // then draw the cell again with a black outline. Just the two-pixel ring around it stays
    // inverted.
    Rectangle(hdc, nCellLeft - 2, nCellTop - 2, nCellRight + 3, nCellBottom + 3);
    RECT rcRing = {nCellLeft - 2, nCellTop - 2, nCellRight + 2, nCellBottom + 2};
    InvertRect(hdc, &rcRing);
    SelectObject(hdc, GetStockObject(BLACK_PEN));
    Rectangle(hdc, nCellLeft, nCellTop, nCellRight, nCellBottom);
    SelectObject(hdc, GetStockObject(NULL_PEN));
    if (hSample) Rectangle(hdc, rcSample.left, rcSample.top, rcSample.right, rcSample.bottom);
    // Both old objects go back into the DC before the brush is released and before dc gives up the
    // DC on return.
    SelectObject(hdc, hOldBrush);
    SelectObject(hdc, hOldPen);
    ReleaseGdiObject(hBrush);
}

// ---- Colour scheme file ----
namespace {

const char kSchemeFile[] = "OAWColorScheme.cfg";

// A decimal field: leading blanks and one sign, reading stops at the first other character, no
// digits reads 0. Values beyond the 32-bit range are held at its ends.
int32_t ReadDecimal(const char* psz) {
    // strtol does the clamping: long is 32 bits on Windows, so the cast loses nothing.
    long v = strtol(psz, nullptr, 10);
    return (int32_t)v;
}

// Splits an entry line at commas; a run of commas is one separator and commas at the start are
// skipped, so no field is ever empty. Answers the number of fields, at most nMax.
int SplitFields(char* pszLine, char** apField, int nMax) {
    // Works in place: commas become terminators and the fields point into pszLine, so they live no
    // longer than that buffer. "Bid,,7\n" gives "Bid" and "7\n"; the line end stays in the last
    // field, where ReadDecimal stops at it.
    int n = 0;
    char* p = pszLine;
    while (n < nMax) {
        while (*p == ',') ++p;
        if (!*p) break;
        apField[n++] = p;
        while (*p && *p != ',') ++p;
        if (!*p) break;
        *p++ = '\0';
    }
    return n;
}

// A result of 0 from the table counts as found; ResolveColorIndexes treats every other result as a
// free index.
bool FindColorIndex(tdWinTableRec* pTable, int nIndex, tdWtColorIndexRec* pOut) {
    return WtGetColorIndex(pTable, nIndex, pOut) == 0;
}

}  // namespace

// Must run before the other methods, since the struct has no constructor: it gives Load its file
// name and zeroes the entries, so that EntryCount starts at 0.
void OawColorScheme::Init() {
    bLoaded = false;
    memset(aEntries, 0, sizeof aEntries);
    snprintf(szFileName, sizeof szFileName, "%s", kSchemeFile);
}

// A stored entry whose field id reads as 0, for instance from a non-numeric field, also ends the
// list and hides the entries after it.
int OawColorScheme::EntryCount() const {
    int n = 0;
    while (n < kMaxEntries && aEntries[n].nFieldId != 0) ++n;
    return n;
}

void OawColorScheme::Load(const char* pszSection) {
    DWORD dwAttr = GetFileAttributesA(szFileName);
    if (dwAttr == INVALID_FILE_ATTRIBUTES || !pszSection) {
        bLoaded = false;
        return;
    }
    FILE* f = fopen(szFileName, "r");
    if (!f) {
        LogEvent("OAW CS: %s exists but could not opened", szFileName);
        return;
    }
    char szHeader[300];
    // The header is compared as a whole line with its line end, so case, surrounding blanks and a
    // missing final newline all count as differences.
    snprintf(szHeader, sizeof szHeader, "[%s]\n", pszSection);
    char szLine[256];
    bool bFound = false;
    while (fgets(szLine, sizeof szLine, f)) {
        if (strcmp(szLine, szHeader) == 0) {
            bFound = true;
            break;
        }
    }
    if (!bFound) {
        fclose(f);
        LogEvent("OAW CS: Section [%s] does not exist in file %s.", pszSection, szFileName);
        return;
    }
    bool bLoadedSoFar = false;
    int nCount = 0;
    while (fgets(szLine, sizeof szLine, f)) {
        if (szLine[0] == '\n' || szLine[0] == '\0') continue;
        if (szLine[0] == '-' && szLine[1] == '-') continue;
        if (szLine[0] == '[') break;
        // The last slot is never written here, so it keeps the zero field id that ends a full
        // list.
        if (nCount >= kMaxStored) break;
        char* apField[8];
        // A line with fewer than eight fields is skipped without using up a slot. Fields beyond
        // the eighth are ignored.
        if (SplitFields(szLine, apField, 8) < 8) continue;
        tdOawColorEntry& e = aEntries[nCount++];
        // Marks the entry as unresolved; ResolveColorIndexes passes over entries with any other
        // value.
        e.nColorIndex = -1;
        snprintf(e.szName, sizeof e.szName, "%s", apField[0]);   // a longer name is cut
        e.nFieldId = ReadDecimal(apField[1]);
        // Each component keeps just its low byte, so 256 becomes 0 and -1 becomes 255.
        e.clrText = RGB(ReadDecimal(apField[2]) & 0xFF, ReadDecimal(apField[3]) & 0xFF, ReadDecimal(apField[4]) & 0xFF);
        e.clrBack = RGB(ReadDecimal(apField[5]) & 0xFF, ReadDecimal(apField[6]) & 0xFF, ReadDecimal(apField[7]) & 0xFF);
        bLoadedSoFar = true;
    }
    fclose(f);
    // A section that exists but holds no complete entry counts as not loaded.
    bLoaded = bLoadedSoFar;
}

// Indexes below the first gap are neither matched nor changed. If the table defines 0 to 4, the
// search starts at 5: the first entry defines 5, and a second entry with the same two colours
// finds 5 and shares it. Once no free index below 64 is left, the remaining entries keep -1.
int OawColorScheme::ResolveColorIndexes(tdWinTableRec* pTable) {
    if (!pTable) return -1;
    if (!bLoaded) return 0;
    tdWtColorIndexRec rec;
    int nFirstFree = 0;
    while (nFirstFree < 64 && FindColorIndex(pTable, nFirstFree, &rec)) ++nFirstFree;
    int nNextFree = nFirstFree;
    const int nEntries = EntryCount();
    for (int i = 0; i < nEntries && nNextFree < 64; ++i) {
        tdOawColorEntry& e = aEntries[i];
        if (e.nColorIndex != -1) continue;
        for (int k = nFirstFree; k < 64; ++k) {
            if (FindColorIndex(pTable, k, &rec) && rec.text == e.clrText && rec.back == e.clrBack) {
                e.nColorIndex = k;
                break;
            }
        }
        if (e.nColorIndex != -1) continue;
        tdWtColorIndexRec def = {};
        def.text = e.clrText;
        def.back = e.clrBack;
        def.flags = 3;
        snprintf(def.name, sizeof def.name, "%s", e.szName);
        WtSetColorIndex(pTable, nNextFree, &def);
        e.nColorIndex = nNextFree;
        // The next free index is the next one nobody defined: moving on by one alone would
        // overwrite a colour index entry that the table's owner defined above the first gap.
        ++nNextFree;
        while (nNextFree < 64 && FindColorIndex(pTable, nNextFree, &rec)) ++nNextFree;
    }
    return 0;
}

// Entries whose field has no column in this table are passed over, so one section can serve tables
// with different columns. The colour indexes must have been resolved before.
int OawColorScheme::ApplyToRow(tdWinTableRec* pTable, int nRow) {
    if (!pTable || nRow < 0) return -1;
    if (!bLoaded) return 0;
    const int nEntries = EntryCount();
    for (int i = 0; i < nEntries; ++i)
        if (WtFindColumn(pTable, aEntries[i].nFieldId, 0) >= 0)
            WtSetCellColor(pTable, 0, nRow, aEntries[i].nFieldId, aEntries[i].nColorIndex);
    return 0;
}

void OawColorScheme::MarkColumns(tdWinTableRec* pTable) {
    if (!pTable) return;
    const int nEntries = EntryCount();
    for (int i = 0; i < nEntries; ++i) {
        int nCol = WtFindColumn(pTable, aEntries[i].nFieldId, 0);
        if (nCol >= 0) WtSet(pTable, WT_COL_SETFLAGS, nCol, kOawOwnColorsFlag, 0);
    }
}

void OawColorScheme::UnmarkColumns(tdWinTableRec* pTable) {
    if (!pTable) return;
    const int nEntries = EntryCount();
    for (int i = 0; i < nEntries; ++i) {
        int nCol = WtFindColumn(pTable, aEntries[i].nFieldId, 0);
        if (nCol < 0) continue;
        // The flags are read, one bit is cleared and the rest written back, so the column's other
        // flags survive.
        uint32_t dwFlags = (uint32_t)WtGet(pTable, WT_COL_FLAGS, nCol, nullptr);
        WtSet(pTable, WT_COL_FLAGS, nCol, (INT_PTR)(dwFlags & ~kOawOwnColorsFlag), 0);
    }
}

// Colours the rows present at the time of the call and does not resolve indexes itself;
// ResolveColorIndexes has to run first.
void OawColorScheme::Apply(tdWinTableRec* pTable) {
    if (!pTable) return;
    if (!bLoaded) {
        UnmarkColumns(pTable);
        return;
    }
    MarkColumns(pTable);
    const int nRows = WtGet(pTable, WT_ROW_COUNT, 0, nullptr);
    for (int r = 0; r < nRows; ++r) ApplyToRow(pTable, r);
}

// Touches the entries alone, not the table. Field ids stay, so EntryCount does not change.
void OawColorScheme::ClearColorIndexes() {
    for (tdOawColorEntry& e : aEntries) e.nColorIndex = -1;
}

// The entries are cleared first because Load overwrites just the slots it fills: four new entries
// over ten old ones would still count as ten. Cells are not coloured here; that is left to Apply.
void OawColorScheme::Reload(tdWinTableRec* pTable, const char* pszSection) {
    memset(aEntries, 0, sizeof aEntries);
    Load(pszSection);
    if (bLoaded)
        ResolveColorIndexes(pTable);
    else
        UnmarkColumns(pTable);
}

void OawColorScheme::RemoveColorIndexes(tdWinTableRec* pTable) {
    if (!pTable) return;
    UnmarkColumns(pTable);
    const int nEntries = EntryCount();
    // The range check passes over unresolved entries. The entries keep their numbers afterwards,
    // so ClearColorIndexes must run before they can be resolved again.
    for (int i = 0; i < nEntries; ++i)
        if (aEntries[i].nColorIndex >= 0 && aEntries[i].nColorIndex < 64)
            WtSetColorIndex(pTable, aEntries[i].nColorIndex, nullptr);
}

// Order matters: the indexes are set back to -1 because resolving skips all others, and they are
// resolved before Apply hands them to the cells.
void OawColorScheme::Refresh(tdWinTableRec* pTable) {
    if (!pTable) return;
    if (!bLoaded) {
        UnmarkColumns(pTable);
        return;
    }
    ClearColorIndexes();
    ResolveColorIndexes(pTable);
    MarkColumns(pTable);
    Apply(pTable);
}
