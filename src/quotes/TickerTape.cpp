// The line tape.
//
// Negative numbers from callers are refused where they would address memory: a cell write to a
// column below 0 and a board commit of a row below 0 are ignored, as are columns and rows past
// the table.
#include "quotes/TickerTape.h"

#include <string.h>

#include <new>
#include <vector>

#include "WinTbl.h"

// Draws lines of coloured text columns in a window, either as a scrolling tape or as a board of
// numbered rows. Callers work through TapeCommand: they create a context, set colours, write cells
// into a hidden composing line, then commit it. In tape mode the lines form a ring that overwrites
// its oldest line when full; in board mode a commit copies the composing line to a given row.
// Layout turns the window size and font into slots, and Paint maps stored lines onto them.
// TAPE_RESIZE must follow changes that affect the layout.
struct TapeCell {
    int32_t nLength;
    COLORREF crText;
    COLORREF crBack;
};
static_assert(sizeof(TapeCell) == 12, "TapeCell");

// nChars is the width in characters and nOffset the start within a line's text area; both are
// fixed at creation. nPixels is recomputed by each Layout. Widths 8, 2 and 9 give offsets 0, 8 and
// 10.
struct TapeColumn {
    int32_t nChars;
    int32_t nOffset;
    int32_t nPixels;
};

struct TapeContext {
    // Holds the context's own address while it lives; Live compares it together with the tag.
    TapeContext* pSelf = nullptr;
    uint32_t uTag = 0;
    HWND hWnd = nullptr;
    HDC hdc = nullptr;
    RECT rcClient{}, rcBand{};
    int bBoard = 0;
    int nColumns = 0;
    // All three stay at 1 or more after Layout, since Paint takes a remainder by nSlotsPerRow.
    int nSlotsPerRow = 1, nVisible = 1, nRows = 1;
    int cxChar = 0, cyLine = 0;
    float fSpacing = 1.0f;
    int anPairs[4] = {};
    // The top left pixel of each visible slot, left to right and then down; it has nVisible
    // entries.
    std::vector<POINT> slots;
    std::vector<TapeColumn> columns;
    // nCapacity lines of nLineSize bytes, each the cells of its columns followed by their text.
    std::vector<uint8_t> storage;
    int nCapacity = 0;
    // Line indices and a count, not slots. In tape mode the indices run from 0 to nCapacity - 2
    // and nFilled is at most nCapacity - 1. In board mode nComposing is the last line of the
    // table.
    int nFirstShown = 0, nNewest = 0, nComposing = 0, nFilled = 0, nOldest = 0;
    int nScrollStep = 1, nSlotsDrawn = 0;
    int nTotalWidth = 0, nLineSize = 0;
    bool bRepaint = false;
    HBRUSH hBrush = nullptr;
    // True only for the brush made from TAPE_BACKCOLOR, which is released here; a brush given by
    // TAPE_BRUSH remains the caller's.
    bool bOwnBrush = false;
    HFONT hFont = nullptr;
    HPALETTE hPalette = nullptr;
    COLORREF crBackground = RGB(255, 255, 255);
    bool bBackgroundSet = false;
    COLORREF crText = 0;
    // The background for the next cells written; -1 means none.
    COLORREF crCellBack = static_cast<COLORREF>(-1);
};

namespace {

const int kFirstCapacity = 50;

bool Live(const TapeContext* p) { return p && p->pSelf == p && p->uTag == TAPE_TAG; }

// The pointer goes into the storage vector, so it is stale after Grow or after Resize has swapped
// the table. Code that needs a line across such a step copies it first.
uint8_t* Line(TapeContext* p, int i) { return p->storage.data() + static_cast<size_t>(i) * p->nLineSize; }
const uint8_t* Line(const TapeContext* p, int i) { return p->storage.data() + static_cast<size_t>(i) * p->nLineSize; }
TapeCell* Cells(TapeContext* p, int i) { return reinterpret_cast<TapeCell*>(Line(p, i)); }
const TapeCell* Cells(const TapeContext* p, int i) { return reinterpret_cast<const TapeCell*>(Line(p, i)); }
// The text is not terminated; each cell's nLength says how much of its column is in use.
char* Text(TapeContext* p, int i) { return reinterpret_cast<char*>(Line(p, i) + p->nColumns * sizeof(TapeCell)); }

// An empty line: no text and no background (a zero background would be black).
void EmptyLine(TapeContext* p, int i) {
    memset(Line(p, i), 0, static_cast<size_t>(p->nLineSize));
    TapeCell* c = Cells(p, i);
    for (int j = 0; j < p->nColumns; ++j) c[j].crBack = static_cast<COLORREF>(-1);
}
void EmptyLines(TapeContext* p, int nFrom, int nTo) {
    for (int i = nFrom; i < nTo; ++i) EmptyLine(p, i);
}

// Measures the font and divides the client area into slots. With an 8 by 16 character, 32
// characters per line and a 640 by 200 window, a line is 256 pixels wide, which gives 2 slots per
// row, 12 rows and 24 slots; slot 5 lies at x 256, y 32.
void Layout(TapeContext* p) {
    HDC hdc = GetDC(p->hWnd);
    SIZE sz{8, 16};
    if (hdc) {
        HGDIOBJ hOld = p->hFont ? SelectObject(hdc, p->hFont) : nullptr;
        // Column widths are multiples of the width of "M", so text lines up by columns and not by
        // its own measured width.
        GetTextExtentPoint32A(hdc, "M", 1, &sz);
        if (hOld) SelectObject(hdc, hOld);
        ReleaseDC(p->hWnd, hdc);
    }
    p->cxChar = sz.cx;
    p->cyLine = static_cast<int>(sz.cy * p->fSpacing);
    GetClientRect(p->hWnd, &p->rcClient);
    p->rcBand = p->rcClient;
    const int W = p->rcClient.right - p->rcClient.left, H = p->rcClient.bottom - p->rcClient.top;
    const int nLineWidth = p->cxChar * p->nTotalWidth;
    p->nSlotsPerRow = nLineWidth > 0 ? W / nLineWidth : 0;
    if (p->nSlotsPerRow <= 0 || p->bBoard) p->nSlotsPerRow = 1;
    p->nRows = p->cyLine > 0 ? H / p->cyLine : 0;
    if (p->nRows <= 0) p->nRows = 1;
    p->nVisible = p->nRows * p->nSlotsPerRow;
    p->slots.assign(static_cast<size_t>(p->nVisible), POINT{0, 0});
    for (int i = 0; i < p->nVisible; ++i) {
        p->slots[static_cast<size_t>(i)].x = (i % p->nSlotsPerRow) * nLineWidth;
        p->slots[static_cast<size_t>(i)].y = (i / p->nSlotsPerRow) * p->cyLine;
    }
    for (TapeColumn& c : p->columns) c.nPixels = c.nChars * p->cxChar;
    // A full tape scrolls by a tenth of its rows, at least one: 35 rows give a step of 3.
    p->nScrollStep = p->nRows / 10;
    if (p->nScrollStep < 1) p->nScrollStep = 1;
}

// Grows the line table to n lines (board mode and resize); false when memory runs out.
bool Grow(TapeContext* p, int n) {
    if (n <= p->nCapacity) return true;
    try {
        p->storage.resize(static_cast<size_t>(n) * p->nLineSize, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Only the new lines are emptied, so the old capacity must still be in place here; existing
    // lines keep their contents.
    EmptyLines(p, p->nCapacity, n);
    p->nCapacity = n;
    return true;
}

void FillBand(TapeContext* p, HDC hdc, int y) {
    RECT rc = {p->rcClient.left, y, p->rcClient.right, y + p->cyLine};
    p->rcBand.top = rc.top;
    p->rcBand.bottom = rc.bottom;
    FillRect(hdc, &rc, p->hBrush ? p->hBrush : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

void DrawLine(TapeContext* p, HDC hdc, int nLine, int nSlot) {
    if (nSlot < 0 || nSlot >= p->nVisible || nLine < 0 || nLine >= p->nCapacity) return;
    int x = p->slots[static_cast<size_t>(nSlot)].x, y = p->slots[static_cast<size_t>(nSlot)].y;
    TapeCell* cells = Cells(p, nLine);
    const char* text = Text(p, nLine);
    // The first cell's background decides for the whole line; the backgrounds of the other cells
    // are not used in drawing.
    bool bBack = cells[0].crBack < kTapeNoBack;
    COLORREF crOldBack = 0;
    if (bBack) {
        int w = 0;
        for (const TapeColumn& c : p->columns) w += c.nPixels;
        // The fill stops 5 pixels short of the line's width, which leaves a gap before a
        // neighbouring slot.
        RECT rc = {x, y, x + w - 5, y + p->cyLine};
        HBRUSH h = WtCachedSolidBrush(cells[0].crBack);
        FillRect(hdc, &rc, h);
        WtGdiRelease(h);
        // Text is drawn in opaque mode, so without this the boxes behind the letters would show
        // the tape's background instead of the line's.
        crOldBack = SetBkColor(hdc, cells[0].crBack);
    }
    for (int j = 0; j < p->nColumns; ++j) {
        const TapeColumn& c = p->columns[static_cast<size_t>(j)];
        if (cells[j].nLength > 0) {
            SetTextColor(hdc, cells[j].crText);
            TextOutA(hdc, x, y, text + c.nOffset, cells[j].nLength);
        }
        // Moves on even for an empty cell, so later columns keep their places.
        x += c.nPixels;
    }
    if (bBack) SetBkColor(hdc, crOldBack);
}

// Saves the device context and selects the tape's palette, brush, background colour and font;
// the saved state for RestoreDC.
int PrepareDc(TapeContext* p, HDC hdc) {
    int nSaved = SaveDC(hdc);
    if (p->hPalette) {
        SelectPalette(hdc, p->hPalette, FALSE);
        RealizePalette(hdc);
    }
    if (p->hBrush) SelectObject(hdc, p->hBrush);
    if (p->bBackgroundSet) SetBkColor(hdc, p->crBackground);
    if (p->hFont) SelectObject(hdc, p->hFont);
    SetBkMode(hdc, OPAQUE);
    return nSaved;
}

void Paint(TapeContext* p, HDC hdc, bool bFull) {
    int nSaved = PrepareDc(p, hdc);
    const int nToDraw = p->bBoard ? p->nVisible : p->nFilled;
    // The last line of the table is left out of the walk; in board mode it is the composing line
    // and must not appear as a row.
    const int nRing = p->nCapacity - 1;
    if (bFull || nToDraw < 2 || p->bRepaint) {
        int nLine = p->bBoard ? 0 : p->nFirstShown;
        int nDrawn = 0;
        bool bStopped = false;
        for (int slot = 0; slot < p->nVisible; ++slot) {
            // The band covers the full width, so it is filled once, at the first slot of a row;
            // filling it for later slots would wipe the lines already drawn beside them.
            if (slot % p->nSlotsPerRow == 0) FillBand(p, hdc, p->slots[static_cast<size_t>(slot)].y);
            if (nDrawn < nToDraw && !bStopped) {
                DrawLine(p, hdc, nLine, slot);
                ++nDrawn;
                // Ends the drawing at the newest line. The loop still runs on to blank the
                // remaining rows.
                if (!p->bBoard && nLine == p->nNewest) bStopped = true;
            }
            nLine = nRing > 0 ? (nLine + 1) % nRing : 0;
        }
        // Clears the strip below the last whole row, which is lower than one line when the window
        // holds at least one: 200 pixels with 16-pixel lines leave 8.
        FillBand(p, hdc, p->nRows * p->cyLine);
        p->nSlotsDrawn = nDrawn;
    } else if (p->nSlotsDrawn < p->nVisible) {
        if (p->bBoard) {
            FillBand(p, hdc, p->slots[static_cast<size_t>(p->nSlotsDrawn)].y);
            DrawLine(p, hdc, p->nSlotsDrawn, p->nSlotsDrawn);
        } else {
            // Only the newest line is drawn, in the next free slot. This relies on one paint per
            // commit and on an earlier full paint having cleared the row.
            DrawLine(p, hdc, p->nNewest, p->nSlotsDrawn);
        }
        ++p->nSlotsDrawn;
    }
    RestoreDC(hdc, nSaved);
    p->bRepaint = false;
}

void PaintNow(TapeContext* p, bool bFull) {
    HDC hdc = GetDC(p->hWnd);
    if (!hdc) return;
    p->hdc = hdc;
    Paint(p, hdc, bFull);
    p->hdc = nullptr;
    ReleaseDC(p->hWnd, hdc);
}

// Board row r drawn at once in its slot.
void PaintRow(TapeContext* p, int r) {
    HDC hdc = GetDC(p->hWnd);
    if (!hdc) return;
    int nSaved = PrepareDc(p, hdc);
    // The row indexes the slots directly, so the caller must have checked that it is from 0 to
    // nVisible - 1.
    FillBand(p, hdc, p->slots[static_cast<size_t>(r)].y);
    DrawLine(p, hdc, r, r);
    RestoreDC(hdc, nSaved);
    ReleaseDC(p->hWnd, hdc);
}

TapeContext* Create(HWND hWnd, int nCount, const int* pWidths) {
    if (!hWnd || nCount <= 0 || !pWidths) return nullptr;
    TapeContext* p = new (std::nothrow) TapeContext;
    if (!p) return nullptr;
    try {
        p->pSelf = p;
        p->uTag = TAPE_TAG;
        p->hWnd = hWnd;
        p->nColumns = nCount;
        p->columns.resize(static_cast<size_t>(nCount));
        int nOffset = 0;
        for (int j = 0; j < nCount; ++j) {
            // A negative width counts as 0, which keeps offsets from running backwards.
            int w = pWidths[j] > 0 ? pWidths[j] : 0;
            p->columns[static_cast<size_t>(j)] = TapeColumn{w, nOffset, 0};
            nOffset += w;
        }
        p->nTotalWidth = nOffset;
        // Rounded up to a multiple of 4 so that the cells of the next line stay aligned: three
        // columns with 19 characters take 36 + 19 = 55 bytes, stored as 56.
        p->nLineSize = (nCount * static_cast<int>(sizeof(TapeCell)) + nOffset + 3) & ~3;
        // Needs the column widths and their total, so it comes after the loop above.
        Layout(p);
        p->nCapacity = kFirstCapacity;
        p->storage.assign(static_cast<size_t>(kFirstCapacity) * p->nLineSize, 0);
        EmptyLines(p, 0, kFirstCapacity);
    } catch (const std::bad_alloc&) {
        delete p;
        return nullptr;
    }
    return p;
}

void Commit(TapeContext* p, int nRow) {
    if (p->bBoard) {
        if (nRow < 0) return;
        if (nRow < p->nCapacity - 1) {
            memcpy(Line(p, nRow), Line(p, p->nComposing), static_cast<size_t>(p->nLineSize));
            EmptyLine(p, p->nComposing);
        } else {
            // The copy is taken before Grow, which may move the storage, and before the old
            // composing line is emptied to become an ordinary row.
            std::vector<uint8_t> composing(Line(p, p->nComposing), Line(p, p->nComposing) + p->nLineSize);
            if (!Grow(p, nRow + 2)) return;
            for (int i = p->nComposing; i < nRow; ++i) EmptyLine(p, i);   // the old composing line and rows past it
            memcpy(Line(p, nRow), composing.data(), composing.size());
            p->nComposing = nRow + 1;
            EmptyLine(p, p->nComposing);
        }
        // A row below the window is stored but not drawn until a resize makes room for it.
        if (nRow < p->nVisible) PaintRow(p, nRow);
        return;
    }
    const int L = p->nCapacity - 1;
    if (p->nFilled < L) ++p->nFilled;
    else p->nOldest = (p->nOldest + 1) % L;
    p->nNewest = p->nComposing;
    p->nComposing = (p->nComposing + 1) % L;
    if (p->nSlotsDrawn < p->nVisible) {
        PaintNow(p, false);
    } else {
        // Scrolls on by whole rows and repaints. With 24 full rows of one slot the step is 2, so
        // 23 lines remain, the new one included, and the next commit finds a free slot.
        p->nFirstShown = (p->nFirstShown + p->nScrollStep * p->nSlotsPerRow) % L;
        PaintNow(p, true);
    }
}

void Resize(TapeContext* p) {
    // The old slot count must be read before Layout replaces it.
    const int b = p->nVisible;
    Layout(p);
    const int d = p->nVisible, e = p->nSlotsPerRow;
    if (d != b) {
        if (p->bBoard) {
            p->nSlotsDrawn = 0;
            // The table needs a line for each visible row and one more for composing, so it grows
            // once the slots reach its capacity.
            if (d >= p->nCapacity) {
                std::vector<uint8_t> composing(Line(p, p->nComposing), Line(p, p->nComposing) + p->nLineSize);
                int nOld = p->nComposing;
                if (Grow(p, d + 1)) {
                    EmptyLine(p, nOld);
                    memcpy(Line(p, d), composing.data(), composing.size());
                    p->nComposing = d;
                }
            }
        } else {
            const int L = p->nCapacity - 1;
            // Counts from the first shown line to the newest across the wrap: first 45, newest 2
            // and a ring of 49 give 2 + 49 - 45 + 1 = 7.
            int nShown = p->nNewest >= p->nFirstShown ? p->nNewest - p->nFirstShown + 1 : p->nNewest + L - p->nFirstShown + 1;
            // An empty tape has both indices equal, which the formula would count as one line.
            if (p->nFilled == 0) nShown = 0;
            if (d < b) {
                // Moves forward by whole rows, rounded up, so the newest line stays in view: 23
                // lines shown, 20 slots and 2 per row skip 4 and leave 19.
                if (nShown > d) p->nFirstShown = (p->nFirstShown + e * ((nShown - d + e - 1) / e)) % L;
            } else if (d < L) {
                if (nShown < d && b < p->nFilled) {
                    // A larger window brings older lines back, in whole rows but no more than the
                    // ring still holds: with 30 slots, 20 lines shown and one per row it goes back
                    // 10, or 6 if only 6 older lines exist.
                    int nBack = e * ((d - nShown) / e);
                    int nKept = p->nFilled - nShown;   // lines older than the first shown
                    if (nBack > nKept) nBack = nKept;
                    p->nFirstShown -= nBack;
                    if (p->nFirstShown < 0) p->nFirstShown += L;
                }
            } else {
                // The ring grows to d + 1 lines, re-stored in age order from index 0.
                std::vector<uint8_t> old = p->storage;
                int nOldRing = L;
                std::vector<uint8_t> next(static_cast<size_t>(d + 1) * p->nLineSize, 0);
                int n = 0;
                if (p->nFilled > 0) {
                    // Until the ring is full its oldest line is at index 0; after that nOldest
                    // marks it.
                    int i = p->nFilled < nOldRing ? 0 : p->nOldest;
                    for (int k = 0; k < p->nFilled; ++k, i = (i + 1) % nOldRing, ++n)
                        memcpy(next.data() + static_cast<size_t>(n) * p->nLineSize, old.data() + static_cast<size_t>(i) * p->nLineSize,
                               static_cast<size_t>(p->nLineSize));
                }
                p->storage.swap(next);
                EmptyLines(p, n, d + 1);
                p->nCapacity = d + 1;
                p->nOldest = 0;
                p->nNewest = n > 0 ? n - 1 : 0;
                // The remainder matters when the ring comes out exactly full: 49 lines in a ring
                // of 49 put composing back at 0, on the oldest line.
                p->nComposing = n % (p->nCapacity - 1);
                // The old ring was no larger than the new slot count, so every kept line fits and
                // the view can start at the oldest.
                p->nFirstShown = 0;
            }
        }
    }
    p->bRepaint = true;
    PaintNow(p, true);
}

} // namespace

INT_PTR TapeCommand(void* pContext, int nCommand, int nCount, INT_PTR nArg) {
    if (!pContext) return 0;
    // For this command pContext is the window handle, not a context, so it must be handled before
    // the Live check.
    if (nCommand == TAPE_CREATE)
        return reinterpret_cast<INT_PTR>(Create(static_cast<HWND>(pContext), nCount, reinterpret_cast<const int*>(nArg)));
    TapeContext* p = static_cast<TapeContext*>(pContext);
    if (!Live(p)) return 0;
    switch (nCommand) {
    case TAPE_FREE:
        // The font, the palette and a brush set by TAPE_BRUSH belong to the caller and are not
        // released here.
        if (p->hBrush && p->bOwnBrush) WtGdiRelease(p->hBrush);
        p->pSelf = nullptr;
        p->uTag = 0;
        delete p;
        return 1;
    case TAPE_COMMIT:
        Commit(p, nCount);
        // The next line starts without a background; the text colour carries over.
        p->crCellBack = static_cast<COLORREF>(-1);
        return 1;
    case TAPE_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(p->hWnd, &ps);
        if (hdc) {
            p->hdc = hdc;
            Paint(p, hdc, true);
            p->hdc = nullptr;
        }
        EndPaint(p->hWnd, &ps);
        p->crCellBack = static_cast<COLORREF>(-1);
        return 1;
    }
    // Empties the contents of every line, the composing one included, but keeps the ring's indices
    // and counts, so the next commit goes on from the same place.
    case TAPE_CLEAR:
        EmptyLines(p, 0, p->nCapacity);
        p->bRepaint = true;
        PaintNow(p, true);
        return 1;
    case TAPE_BOARD:
        p->bBoard = nArg != 0;
        // Composing moves to the last line so that a row number can be used directly as a line
        // index. The layout of one slot per row follows at the next TAPE_RESIZE.
        if (p->bBoard) p->nComposing = p->nCapacity - 1;
        return 1;
    case TAPE_CELLTEXT: {
        if (nCount < 0 || nCount >= p->nColumns) return 1;
        const char* psz = reinterpret_cast<const char*>(nArg);
        const TapeColumn& c = p->columns[static_cast<size_t>(nCount)];
        // Text is cut to the column's width and not read past it: "123456" in a column of 4 is
        // stored as "1234". A null pointer stores an empty cell.
        int n = psz ? static_cast<int>(strnlen(psz, static_cast<size_t>(c.nChars))) : 0;
        TapeCell& cell = Cells(p, p->nComposing)[nCount];
        cell.nLength = n;
        cell.crText = p->crText;
        cell.crBack = p->crCellBack;
        if (n) memcpy(Text(p, p->nComposing) + c.nOffset, psz, static_cast<size_t>(n));
        return 1;
    }
    case TAPE_PAIR1:
    case TAPE_PAIR2:
        p->anPairs[nCommand == TAPE_PAIR1 ? 0 : 2] = nCount;
        p->anPairs[nCommand == TAPE_PAIR1 ? 1 : 3] = static_cast<int>(nArg);
        p->bRepaint = true;
        return 1;
    case TAPE_RESIZE: Resize(p); return 1;
    case TAPE_BACKCOLOR:
        p->crBackground = static_cast<COLORREF>(nArg);
        p->bBackgroundSet = true;
        if (p->hBrush && p->bOwnBrush) WtGdiRelease(p->hBrush);
        p->hBrush = WtCachedSolidBrush(p->crBackground);
        p->bOwnBrush = true;
        p->bRepaint = true;
        return 1;
    case TAPE_TEXTCOLOR: p->crText = static_cast<COLORREF>(nArg); return 1;
    case TAPE_BRUSH:
        if (p->hBrush && p->bOwnBrush) WtGdiRelease(p->hBrush);
        p->hBrush = reinterpret_cast<HBRUSH>(nArg);
        p->bOwnBrush = false;
        p->bRepaint = true;
        return 1;
    // Painting uses the new font from the next paint, but character width and line height are
    // measured again only by TAPE_RESIZE.
    case TAPE_FONT: p->hFont = reinterpret_cast<HFONT>(nArg); p->bRepaint = true; return 1;
    case TAPE_PALETTE: p->hPalette = reinterpret_cast<HPALETTE>(nArg); p->bRepaint = true; return 1;
    case TAPE_SPACING: p->fSpacing = static_cast<float>(nArg) * 0.001f; return 1;
    case TAPE_CELLBACK: p->crCellBack = static_cast<COLORREF>(nArg); return 1;
    // An unknown command also returns 1, as does a refused cell write, so 1 means the context was
    // valid, not that something changed.
    default: return 1;
    }
}

bool GetTapeState(const TapeContext* p, TapeState* pOut) {
    if (!Live(p) || !pOut) return false;
    pOut->nSlotsPerRow = p->nSlotsPerRow;
    pOut->nRows = p->nRows;
    pOut->nVisible = p->nVisible;
    pOut->cxChar = p->cxChar;
    pOut->cyLine = p->cyLine;
    pOut->nCapacity = p->nCapacity;
    pOut->nFirstShown = p->nFirstShown;
    pOut->nNewest = p->nNewest;
    pOut->nComposing = p->nComposing;
    pOut->nFilled = p->nFilled;
    pOut->nOldest = p->nOldest;
    pOut->nScrollStep = p->nScrollStep;
    pOut->nSlotsDrawn = p->nSlotsDrawn;
    pOut->bBoard = p->bBoard != 0;
    return true;
}

// Reads any line of the table, the composing one included, and takes the length from the cell
// because the stored text has no terminator.
std::string TapeCellText(const TapeContext* p, int nLine, int nColumn) {
    if (!Live(p) || nLine < 0 || nLine >= p->nCapacity || nColumn < 0 || nColumn >= p->nColumns) return "";
    const TapeCell& c = Cells(p, nLine)[nColumn];
    const char* text = reinterpret_cast<const char*>(Line(p, nLine) + p->nColumns * sizeof(TapeCell));
    return std::string(text + p->columns[static_cast<size_t>(nColumn)].nOffset, static_cast<size_t>(c.nLength));
}

COLORREF TapeCellBack(const TapeContext* p, int nLine, int nColumn) {
    // Returns 0 for bad arguments, which is also the value of black; a cell without a background
    // gives -1 instead.
    if (!Live(p) || nLine < 0 || nLine >= p->nCapacity || nColumn < 0 || nColumn >= p->nColumns) return 0;
    return Cells(p, nLine)[nColumn].crBack;
}
