/*
 * Turns master-list fields into cells, packs the cells into rows of a fixed column count and
 * paints them for one symbol. The grid owns its cells; the rows borrow pointers to them, so the
 * rows must be dropped or rebuilt when cells are deleted. Loaded records wait in m_fieldList until
 * RebuildFromFieldList can match them to a master list and make m_cells from them. Empty rows mean
 * that a layout is due, and Paint then calls Relayout itself. Settings from the setup dialog pass
 * through ApplySettings, which replaces the cells and lays them out again.
 */
#include "quotes/SisFieldGrid.h"

#include <commctrl.h>
#include <fcntl.h>
#include <io.h>
#include <stdint.h>
#include <string.h>

#include <algorithm>

#include "feed/Sis.h"
#include "quotes/CountedText.h"
#include "toolkit/GdiCache.h"

// ---- the cell layout as the grid reads it ----

int SisCellColumn(CSisFieldCell* c) { return c ? c->DisplayFormat() : 0; }
int SisCellSpan(CSisFieldCell* c) { return c ? c->IsDataField() : 0; }
int SisCellKey(CSisFieldCell* c, const SisEntry* e) { return c ? c->ExtraValue(e) : 0; }
bool SisCellHidden(CSisFieldCell* c) { return c && c->NewFieldFlag() != 0; }
bool SisCellShown(CSisFieldCell* c, const SisEntry* e) { return c && e && c->Kind(e) != 0; }

// A real cell takes at least one column, so that a row always fills up.
static int RealSpan(CSisFieldCell* c) { return std::max(1, SisCellSpan(c)); }

// Entries are compared by address, so a copy with equal values is not found. On false the two
// outputs keep what the caller put there.
bool LocateSisEntry(const SisEntry* pEntry, int* pnSection, int* pnPosition)
{
    if (!pEntry) return false;
    for (int s = 0; s < SisSectionCount(); s++) {
        int n = SisSectionFieldCount(s);
        for (int i = 0; i < n; i++)
            if (SisSectionFieldAt(s, i) == pEntry) {
                *pnSection = s;
                *pnPosition = i;
                return true;
            }
    }
    return false;
}

namespace {

// A cell's own record goes through the C library's files; the page record lies on a Windows
// handle. The view shares the handle's file position (a duplicate of the same open file) and is
// unbuffered, so the cell's bytes land exactly between the page's.
class CellFile {
public:
    CellFile(int hFile, bool bWrite)
    {
        HANDLE hDup = nullptr;
        if (!DuplicateHandle(GetCurrentProcess(), (HANDLE)(intptr_t)hFile, GetCurrentProcess(), &hDup, 0, FALSE,
                             DUPLICATE_SAME_ACCESS))
            return;
        // From here the descriptor owns the duplicate, and after _fdopen the stream owns the
        // descriptor. Each failure path therefore closes just the outermost owner, and m_f stays
        // null, which callers must test through get().
        int fd = _open_osfhandle((intptr_t)hDup, _O_BINARY | (bWrite ? 0 : _O_RDONLY));
        if (fd < 0) {
            CloseHandle(hDup);
            return;
        }
        m_f = _fdopen(fd, bWrite ? "wb" : "rb");
        if (!m_f) {
            _close(fd);
            return;
        }
        // Buffering would also spoil reading: the stream would read ahead and leave the shared
        // position past this cell, so the next record would start at the wrong byte.
        setvbuf(m_f, nullptr, _IONBF, 0);
    }
    ~CellFile()
    {
        if (m_f) fclose(m_f);
    }
    CellFile(const CellFile&) = delete;
    CellFile& operator=(const CellFile&) = delete;
    FILE* get() const { return m_f; }

private:
    FILE* m_f = nullptr;
};

} // namespace

// ---- rows ----

CSisGridRow::CSisGridRow(int nColumns) : m_nColumns(nColumns), m_filler(-1)
{
    // With column 0 and span 0 the filler takes no part in placing. It is recognised by its
    // address, so a filler pointer means something only to the row that holds it.
    m_filler.SetDisplayFormat(0);
    m_filler.SetDataField(0);
}

int CSisGridRow::AddCell(CSisFieldCell* pCell)
{
    int nKey = SisCellKey(pCell);
    int nPos = SisCellColumn(pCell);
    // A free cell, and a keyed one without a column (a position of 0 or less, or a row that has
    // no columns to count down in), flow: the cell, then a filler for each further column.
    if (nKey <= 0 || nPos <= 0 || m_nColumns <= 0) {
        m_slots.push_back(pCell);
        for (int i = 1; i < RealSpan(pCell); i++) m_slots.push_back(&m_filler);
        return 1;
    }
    while (nPos > m_nColumns) nPos -= m_nColumns;
    // Columns count from 1 and wrap: in a row of 4 columns, position 6 becomes 2. An empty row
    // then gets one filler and the cell at index 1. A row that already has 3 slots has index 1
    // replaced, so the later of two cells for one column takes the slot. A keyed cell takes one
    // slot here, whatever its span.
    if ((int)m_slots.size() >= nPos) {
        m_slots[nPos - 1] = pCell;
        return 1;
    }
    while ((int)m_slots.size() < nPos - 1) m_slots.push_back(&m_filler);
    m_slots.push_back(pCell);
    return 1;
}

int CSisGridRow::Count() { return (int)m_slots.size(); }

CSisFieldCell* CSisGridRow::At(int n) { return n >= 0 && n < (int)m_slots.size() ? m_slots[n] : nullptr; }

// The first cell of a kind other than 0 whose key is not negative decides for the whole row. A
// result of 0 marks a row of free cells, which Relayout fills and keeps apart from the keyed ones.
int CSisGridRow::Key()
{
    for (CSisFieldCell* c : m_slots) {
        if (IsFiller(c) || c->Kind() == 0) continue;
        int k = SisCellKey(c);
        if (k >= 0) return k;
    }
    return 0;
}

// Adds up spans and not slots, so leading fillers do not count as used. A single cell of span 1 at
// column 3 makes Count 3 but UsedColumns 1.
int CSisGridRow::UsedColumns()
{
    int n = 0;
    for (CSisFieldCell* c : m_slots) n += IsFiller(c) ? 0 : RealSpan(c);
    return n;
}

// ---- the row list ----

void CSisGridRowList::PushBack(CSisGridRow* pRow)
{
    if (pRow) m_rows.push_back(pRow);
}

// Deletes the rows alone. The cells in their slots belong to the grid and outlive them.
void CSisGridRowList::DeleteAll()
{
    for (CSisGridRow* r : m_rows) delete r;
    m_rows.clear();
}

CSisGridRow* CSisGridRowList::At(int n) { return n >= 0 && n < (int)m_rows.size() ? m_rows[n] : nullptr; }

int CSisGridRowList::Count() { return (int)m_rows.size(); }

CSisGridRow* CSisGridRowList::InsertNewRow(int nIndex, int nColumns)
{
    auto* r = new CSisGridRow(nColumns);
    // An index out of range is clamped: with 3 rows, -1 inserts at the front and 9 appends. The
    // list owns the new row, and the returned pointer holds until DeleteAll.
    nIndex = std::max(0, std::min(nIndex, (int)m_rows.size()));
    m_rows.insert(m_rows.begin() + nIndex, r);
    return r;
}

// ---- the grid ----

CSisFieldGrid::CSisFieldGrid(int nSection, int nColumns, int bShowHidden)
    : m_nColumns(nColumns), m_clrBackground(GetSysColor(COLOR_BTNFACE)), m_rows(nColumns), m_bShowHidden(bShowHidden),
      m_nSection(nSection)
{
    m_name = SisSectionName(nSection);
    int n = SisSectionFieldCount(nSection);
    for (int i = 0; i < n; i++) {
        auto* c = new CSisFieldCell(nSection, i);
        ApplyCellColours(c);
        // The hidden flag is read through the cell, so the cell has to be made before it can be
        // turned away. No rows are built here; the first Paint does that.
        if (m_bShowHidden || !SisCellHidden(c))
            m_cells.push_back(c);
        else
            delete c;
    }
}

CSisFieldGrid::~CSisFieldGrid()
{
    // The two lists hold separate cell objects, so nothing is deleted twice. Deleting the rows
    // afterwards does not follow their slot pointers.
    DeleteAllIn(&m_cells);
    DeleteAllIn(&m_fieldList);
    m_rows.DeleteAll();
}

int CSisFieldGrid::SectionFieldCount() { return SisSectionFieldCount(m_nSection); }

const SisEntry* CSisFieldGrid::SectionFieldAt(int nPosition)
{
    if (nPosition < 0 || nPosition >= SectionFieldCount()) return nullptr;
    return SisSectionFieldAt(m_nSection, nPosition);
}

// Returns the index of the last cell, or -1 for an empty page, even when the entry was not found
// or was hidden and nothing was added. The rows are left as they are, so the caller has to lay out
// afterwards. The entry may come from another section than the page's own.
int CSisFieldGrid::AddCellForField(const SisEntry* pEntry)
{
    int nSection = 0, nPosition = 0;
    if (!LocateSisEntry(pEntry, &nSection, &nPosition)) return m_cells.empty() ? -1 : (int)m_cells.size() - 1;
    auto* c = new CSisFieldCell(nSection, nPosition);
    ApplyCellColours(c);
    if (m_bShowHidden || !SisCellHidden(c))
        m_cells.push_back(c);
    else
        delete c;
    return m_cells.empty() ? -1 : (int)m_cells.size() - 1;
}

int CSisFieldGrid::AddFieldListCopy(CSisFieldCell* pCell)
{
    if (pCell) {
        auto* c = new CSisFieldCell(*pCell);
        // The copy takes this grid's colours in place of those of the grid it came from.
        ApplyCellColours(c);
        m_fieldList.push_back(c);
    }
    return m_fieldList.empty() ? -1 : (int)m_fieldList.size() - 1;
}

void CSisFieldGrid::SendCellWidth(HWND hWnd) { SendMessageA(hWnd, UM_PAGECELLWIDTH, 0, m_nWidthChars); }
void CSisFieldGrid::SendColumnCount(HWND hWnd) { SendMessageA(hWnd, UM_PAGECOLUMNS, 0, m_nColumns); }

int CSisFieldGrid::RemoveCellAt(int nIndex)
{
    if (nIndex < 0 || nIndex >= (int)m_cells.size()) return 6;
    m_cells.erase(m_cells.begin() + nIndex);
    return 0;
}

int CSisFieldGrid::DrawCaption(const DRAWITEMSTRUCT* p)
{
    if (!p) return 5;
    HDC hdc = p->hDC;
    RECT rc = p->rcItem;
    HBRUSH hBrush = GetCachedSolidBrush(m_clrBackground);
    FillRect(hdc, &rc, hBrush);
    ReleaseGdiObject(hBrush);
    bool bSelected = (p->itemState & ODS_SELECTED) != 0;
    // The device context belongs to the caller, so the alignment and both colours are saved here
    // and put back below.
    UINT uAlign = SetTextAlign(hdc, TA_CENTER);
    COLORREF clrText = SetTextColor(hdc, bSelected ? m_clrSelectedCaption : m_clrCaption);
    COLORREF clrBack = SetBkColor(hdc, m_clrBackground);
    // The selected caption sits one pixel higher: with rc.top at 4 its text starts at 6, the
    // others' at 7.
    int y = rc.top + 2 + (bSelected ? 0 : 1);
    ExtTextOutA(hdc, (rc.left + rc.right) / 2, y, ETO_OPAQUE | ETO_CLIPPED, &rc, m_name.c_str(), (UINT)m_name.size(),
                nullptr);
    SetBkColor(hdc, clrBack);
    SetTextColor(hdc, clrText);
    SetTextAlign(hdc, uAlign);
    return 0;
}

// Compares addresses without touching the cell. The -1 for an unknown cell becomes a null field in
// FieldOfCell, and Paint and HitTestText pass over such a slot.
int CSisFieldGrid::IndexOfCell(const CSisFieldCell* pCell) const
{
    auto it = std::find(m_cells.begin(), m_cells.end(), pCell);
    return it == m_cells.end() ? -1 : (int)(it - m_cells.begin());
}

int CSisFieldGrid::Paint(HWND hWnd, const char* pszSymbol)
{
    if (!pszSymbol) pszSymbol = "";
    if (!pszSymbol[0] || !SisSymbolDataReady(pszSymbol)) {
        // The data are being asked for: paint again once they are. A blank symbol asks nothing,
        // so it is not repainted in a loop.
        if (pszSymbol[0]) InvalidateRect(hWnd, nullptr, FALSE);
        HDC hdc = GetDC(hWnd);
        if (hdc) {
            COLORREF clr = SetBkColor(hdc, GetSysColor(COLOR_BTNFACE));
            const char* t = pszSymbol[0] ? "Adding symbol to list." : "Blank Symbol--No action taken.";
            TextOutA(hdc, 10, 20, t, (int)strlen(t));
            SetBkColor(hdc, clr);
            ReleaseDC(hWnd, hdc);
        }
        return 4;
    }
    // Cells that this paint does not reach, such as those scrolled away, must not keep an old
    // rectangle that HitTestText could still hit.
    for (CSisFieldCell* c : m_cells) c->EmptyRect();
    HDC hdc = GetDC(hWnd);
    if (!hdc) return 4;
    HGDIOBJ hOldFont = m_hFont ? SelectObject(hdc, m_hFont) : nullptr;
    TEXTMETRICA tm;
    GetTextMetricsA(hdc, &tm);
    // The cell size follows the selected font, so it is measured at every paint: a text height of
    // 16 with a padding of 2 gives 20. The width is that of a run of the letter M, and the clamp
    // keeps that string between 1 and the largest width allowed.
    m_nCellHeight = tm.tmHeight + 2 * m_nPadV;
    int nChars = std::max(1, std::min(m_nWidthChars, (int)SIS_GRID_MAX_WIDTH_CHARS));
    std::string ms((size_t)nChars, 'M');
    SIZE sz = {0, 0};
    GetTextExtentPoint32A(hdc, ms.c_str(), nChars, &sz);
    m_nCellWidth = sz.cx;

    RECT area;
    GetClientRect(hWnd, &area);
    // Shrinks the client area to the display area, so that the page does not paint over the tabs.
    TabCtrl_AdjustRect(hWnd, FALSE, &area);
    if (m_rows.Count() == 0) Relayout();

    const int nPitch = m_nColumnGap + m_nCellWidth;
    int nLowest = area.top;
    CSisFieldCell* pLastDrawn = nullptr;
    // r is the row in the layout and n its line on the screen, so the first visible row lands at
    // the top. With a height of 20 and a gap of 3, the third line starts 46 pixels down.
    for (int r = std::max(0, m_nFirstRow), n = 0; r < m_rows.Count(); r++, n++) {
        CSisGridRow* row = m_rows.At(r);
        RECT box;
        box.top = area.top + n * (m_nRowGap + m_nCellHeight);
        box.bottom = box.top + m_nCellHeight;
        // Grows only during painting, over the rows painted so far; EditFields sets it back to 0
        // before a new arrangement is applied.
        m_nWidestRow = std::max(m_nWidestRow, row->Count());
        box.left = area.left + m_nColumnGap;
        box.right = box.left + m_nCellWidth;
        CSisFieldCell* pRowLast = nullptr;
        for (int s = std::max(0, m_nFirstColumn); s < row->Count(); s++) {
            CSisFieldCell* c = row->At(s);
            if (row->IsFiller(c)) continue;
            const SisEntry* e = FieldOfCell(IndexOfCell(c));
            if (!SisCellShown(c, e)) continue;
            // A keyed cell is placed by its slot, so it keeps its column even when the slots
            // before it are empty. Free cells flow on from the last cell drawn. With a gap of 3, a
            // width of 100 and first column 1, slot 3 starts at 3 + 2 * 103 = 209 from the area's
            // left edge.
            if (SisCellKey(c, e) > 0 && SisCellColumn(c) > 0) {
                box.left = area.left + m_nColumnGap + (s - std::max(0, m_nFirstColumn)) * nPitch;
                box.right = box.left + m_nCellWidth;
            }
            // A wide cell also covers the gaps between its columns: span 2 at width 100 and gap 3
            // becomes 203 pixels.
            box.right += (RealSpan(c) - 1) * nPitch;
            c->Draw(hdc, &box, pszSymbol, false, e);
            pRowLast = c;
            // The company name is picked up in passing, when its field is drawn. An empty value or
            // "<No Data>" leaves the earlier name standing.
            if (_stricmp(c->NameText(), "companyname") == 0) {
                const char* v = c->ValueText();
                if (v[0] && strcmp(v, "<No Data>") != 0 && m_companyName != v) m_companyName = v;
            }
            box.left = box.right + m_nColumnGap;
            box.right = box.left + m_nCellWidth;
        }
        // The rest of the row, to the right of its last cell, is cleared.
        if (pRowLast) {
            RECT rest = {box.left, box.top, area.right + m_nRowGap + 10, box.bottom};
            pRowLast->Draw(hdc, &rest, pszSymbol, true, nullptr);
            pLastDrawn = pRowLast;
        }
        nLowest = box.bottom;
        // Tested after drawing, so the loop ends with the first row that starts below the area and
        // does not walk the rest of a long layout.
        if (box.top > area.bottom) break;
    }
    // And the space below the rows.
    RECT below = {area.left, nLowest, area.right + m_nRowGap + 10, area.bottom};
    if (pLastDrawn)
        pLastDrawn->Draw(hdc, &below, pszSymbol, true, nullptr);
    else
        FillRect(hdc, &below, GetSysColorBrush(COLOR_BTNFACE));

    if (hOldFont) SelectObject(hdc, hOldFont);
    // Posted and not sent, so the owner handles it after this paint is over and reads the new cell
    // sizes and widest row.
    PostMessageA(hWnd, UM_PAGEPAINTED, 0, 0);
    ReleaseDC(hWnd, hdc);
    return 0;
}

void CSisFieldGrid::ClearCells(bool bKeepPosition)
{
    DeleteAllIn(&m_cells);
    m_rows.DeleteAll();
    // Only the row position goes back to the top; the column position stays in both cases. Load
    // keeps the row position too.
    if (!bKeepPosition) m_nFirstRow = 0;
}

void CSisFieldGrid::CopyFieldList(CSisFieldGrid* pOther)
{
    // Copying a grid onto itself would delete the source cells before they are read.
    if (!pOther || pOther == this) return;
    DeleteAllIn(&m_fieldList);
    for (CSisFieldCell* c : pOther->m_fieldList) AddFieldListCopy(c);
}

bool CSisFieldGrid::IsOnPage(const SisEntry* e)
{
    for (CSisFieldCell* c : m_cells)
        if (FieldOfCell(IndexOfCell(c)) == e) return true;
    return false;
}

// The setup dialog's records: the page's cells as shown, and the section's fields as offered.
void CSisFieldGrid::BuildFieldLists()
{
    m_shown.clear();
    m_available.clear();
    auto make = [](const SisEntry* e, const char* pszCaption, DWORD dwFlags) {
        DataFieldItem it;
        // Zeroing gives a defined value to every member not set below; szMatchText, for one, stays
        // empty for headers.
        memset(&it, 0, sizeof it);
        it.bInVisibleList = 1;
        lstrcpynA(it.szCaption, pszCaption, sizeof it.szCaption);
        it.pField = const_cast<SisEntry*>(e);
        it.dwFlags = dwFlags;
        if (e) {
            it.nFieldId = e->nFieldId;
            it.nSection = e->nSection;
        }
        return it;
    };
    for (int i = 0; i < (int)m_cells.size(); i++) {
        const SisEntry* e = FieldOfCell(i);
        // A cell whose field is no longer in the master list is not offered, so it drops off the
        // page once ApplySettings rebuilds the cells from m_shown.
        if (!e) continue;
        const char* pszCaption = e->name.c_str();
        if (e->name.empty() || e->name == "NoData") pszCaption = e->label.c_str();
        m_shown.push_back(make(e, pszCaption, kDataFieldShown));
    }
    int n = SectionFieldCount();
    for (int i = 0; i < n; i++) {
        const SisEntry* e = SectionFieldAt(i);
        if (!e || (!m_bShowHidden && e->bNew)) continue;
        bool bHeader = e->nKind == SIS_KIND_HEADER;
        DataFieldItem it = make(e, SisShownName(e), (DWORD)(bHeader ? (DWORD)kDataFieldHeader : 0u) | (IsOnPage(e) ? (DWORD)kDataFieldShown : 0u));
        if (!bHeader) lstrcpynA(it.szMatchText, it.szCaption, sizeof it.szMatchText);
        m_available.push_back(it);
    }
}

int CSisFieldGrid::EditFields(HWND hWnd)
{
    char szSymbol[256] = "";
    GetWindowTextA(hWnd, szSymbol, sizeof szSymbol);
    BuildFieldLists();
    // One word carries the width from bit 20, the column count from bit 8 and two flags at the
    // bottom: 25 characters and 4 columns give 0x01900403. ApplySettings reads bit 1 as "send the
    // column count to the window" and bit 2 as "send the width".
    DWORD dwWord = ((DWORD)m_nWidthChars << 20) | ((DWORD)m_nColumns << 8) | 3;
    if (ShowDataFieldSetup(hWnd, &m_shown, &m_available, szSymbol, &dwWord, 0) != 1) return 0;
    m_nWidestRow = 0;
    ApplySettings(hWnd, dwWord);
    return 1;
}

void CSisFieldGrid::ApplySettings(HWND hWnd, DWORD dwWord)
{
    ClearCells(false);
    for (const DataFieldItem& it : m_shown) {
        if (it.dwFlags & kDataFieldHeader) continue;
        // Found again by section and id: the list may have changed while the dialog was up.
        const SisEntry* e = nullptr;
        // Sections are matched by the number in their header entry and not by index, which may
        // have shifted. A field that is no longer found is left out.
        for (int s = 0; s < SisSectionCount() && !e; s++) {
            const SisEntry* h = SisSectionAt(s);
            if (!h || h->nSection != it.nSection) continue;
            int n = FindSisFieldInSection(s, it.nFieldId);
            if (n >= 0) e = SisSectionFieldAt(s, n);
        }
        if (e) AddCellForField(e);
    }
    int c = (int)DataFieldCount(dwWord);
    if (c != m_nColumns) SetColumnCount(c);
    if (dwWord & 1) SendColumnCount(hWnd);
    int w = (int)DataFieldWidth(dwWord);
    if (w != m_nWidthChars) {
        SetColumnCount(c);
        SetCellWidthChars(w);
    }
    if (dwWord & 2) SendCellWidth(hWnd);
    // The setters above lay out, but they run only when a value changed. With the same count and
    // width the new cells would still have no rows.
    if (m_rows.Count() == 0) Relayout();
    InvalidateRect(hWnd, nullptr, TRUE);
}

CSisFieldCell* CSisFieldGrid::CellAt(int n) { return n >= 0 && n < (int)m_cells.size() ? m_cells[n] : nullptr; }

int CSisFieldGrid::SectionFlag()
{
    const SisEntry* h = SisSectionAt(m_nSection);
    return h ? h->nFormat : 0;
}

// Looked up anew from the cell's section index and position at each call, so the answer follows
// the present master list. An index out of range gives null.
const SisEntry* CSisFieldGrid::FieldOfCell(int nIndex)
{
    CSisFieldCell* c = CellAt(nIndex);
    if (!c) return nullptr;
    return SisSectionFieldAt(c->SectionIndex(), c->FieldPosition());
}

// Returns a reference to m_hoverText, which the next call overwrites. The point must be in the
// coordinates Paint drew in.
const std::string& CSisFieldGrid::HitTestText(HWND hWnd, POINT pt)
{
    m_hoverText.clear();
    if (!SisListFlag()) return m_hoverText;
    for (int r = std::max(0, m_nFirstRow); r < m_rows.Count(); r++) {
        CSisGridRow* row = m_rows.At(r);
        for (int s = std::max(0, m_nFirstColumn); s < row->Count(); s++) {
            CSisFieldCell* c = row->At(s);
            if (row->IsFiller(c)) continue;
            if (!SisCellShown(c, FieldOfCell(IndexOfCell(c)))) continue;
            const RECT* rc = c->Rect();
            // The edges do not count as inside: for a rectangle from 10 to 110, x = 11 hits while
            // 10 and 110 miss.
            if (pt.x > rc->left && pt.x < rc->right && pt.y > rc->top && pt.y < rc->bottom) {
                m_hoverText = c->DescriptionText();
                break;
            }
        }
        if (!m_hoverText.empty()) break;
    }
    (void)hWnd;
    return m_hoverText;
}

int CSisFieldGrid::Load(int hFile)
{
    if (hFile == HFILE_ERROR) return 1;
    // The old cells go before anything is read, so a failed load leaves the page without them. The
    // settings change only once the whole header has been read.
    ClearCells(true);
    int32_t v[9];
    for (int32_t& x : v)
        if (!ReadFileInt32(hFile, &x)) return 1;
    // A count or width outside the dialog's bounds would make the layout loop or fill rows
    // without end: such a record is refused.
    if (v[0] < 1 || v[0] > (int)SIS_GRID_MAX_COLUMNS || v[1] < 1 || v[1] > (int)SIS_GRID_MAX_WIDTH_CHARS) return 1;
    std::string name;
    if (ReadCountedString(&name, hFile) < 0) return 1;
    int32_t nCells = 0;
    if (!ReadFileInt32(hFile, &nCells)) return 1;
    m_nColumns = v[0];
    m_nWidthChars = v[1];
    m_nPadV = v[2];
    m_nPadH = v[3];
    m_nRowGap = v[4];
    m_nColumnGap = v[5];
    m_nPageType = v[6];
    m_clrCellText = (COLORREF)v[7];
    m_clrCellBack = (COLORREF)v[8];
    m_name = name;
    for (int32_t i = 0; i < nCells; i++) {
        // The cells go to m_fieldList and not onto the page, since the master list may not be
        // there yet. If one fails, those read before it stay in the list.
        auto* c = new CSisFieldCell(m_nSection);
        ApplyCellColours(c);
        // Starts as failed, so a view that could not be opened counts as an unreadable cell.
        int nFailed = 1;
        {
            CellFile f(hFile, false);
            if (f.get()) nFailed = c->Load(f.get());
        }
        if (nFailed) {
            delete c;
            return 1;
        }
        m_fieldList.push_back(c);
    }
    return 0;
}

int CSisFieldGrid::Save(int hFile)
{
    if (hFile == HFILE_ERROR) return 1;
    // The order is the file format: Load reads the same nine numbers by position, then the name,
    // the cell count and the cells.
    int32_t v[9] = {m_nColumns, m_nWidthChars, m_nPadV, m_nPadH, m_nRowGap, m_nColumnGap, m_nPageType,
                    (int32_t)m_clrCellText, (int32_t)m_clrCellBack};
    for (int32_t x : v)
        if (!WriteFileInt32(hFile, x)) return 1;
    if (WriteCountedString(m_name.c_str(), hFile) < 0) return 1;
    // Cells loaded but not yet matched to a master list are the page's layout still: they are
    // written again rather than an empty page.
    const std::vector<CSisFieldCell*>& cells = m_cells.empty() ? m_fieldList : m_cells;
    if (!WriteFileInt32(hFile, (int32_t)cells.size())) return 1;
    for (CSisFieldCell* c : cells) {
        CellFile f(hFile, true);
        // The stream is unbuffered, so a failed write shows in ferror here, before the view is
        // closed.
        if (!f.get() || c->Save(f.get()) != 0 || ferror(f.get())) return 1;
    }
    return 0;
}

// Recolours the cells on the page and keeps the colour for later ones, which get it through
// ApplyCellColours. Nothing is repainted; that is left to the caller, as with the other colour
// setters.
COLORREF CSisFieldGrid::SetCellTextColour(COLORREF clr)
{
    COLORREF old = m_clrCellText;
    m_clrCellText = clr;
    for (CSisFieldCell* c : m_cells) c->SetTextColor(clr);
    return old;
}

COLORREF CSisFieldGrid::SetCellBackground(COLORREF clr)
{
    COLORREF old = m_clrCellBack;
    m_clrCellBack = clr;
    for (CSisFieldCell* c : m_cells) c->SetBackColor(clr);
    return old;
}

COLORREF CSisFieldGrid::SetSelectedCaptionColour(COLORREF clr)
{
    COLORREF old = m_clrSelectedCaption;
    m_clrSelectedCaption = clr;
    return old;
}

COLORREF CSisFieldGrid::SetCaptionColour(COLORREF clr)
{
    COLORREF old = m_clrCaption;
    m_clrCaption = clr;
    return old;
}

COLORREF CSisFieldGrid::SetBackgroundColour(COLORREF clr)
{
    COLORREF old = m_clrBackground;
    m_clrBackground = clr;
    return old;
}

void CSisFieldGrid::ApplyCellColours(CSisFieldCell* c)
{
    if (!c) return;
    c->SetTextColor(m_clrCellText);
    c->SetBackColor(m_clrCellBack);
}

// Changes the width in characters; the width in pixels follows at the next Paint, which measures
// it.
int CSisFieldGrid::SetCellWidthChars(int n)
{
    m_nWidthChars = n;
    Relayout();
    return n;
}

void CSisFieldGrid::SetScrollPosition(int nPosition, int nAxis)
{
    // Only the lower end is limited. A position past the last row is kept, and Paint then draws no
    // rows and fills the area with the background.
    if (nPosition < 0) nPosition = 0;
    if (nAxis == 1)
        m_nFirstRow = nPosition;
    else
        m_nFirstColumn = nPosition;
}

int CSisFieldGrid::SetColumnCount(int n)
{
    m_nColumns = n;
    Relayout();
    return n;
}

int CSisFieldGrid::RebuildFromFieldList()
{
    // Results 2 (nothing loaded) and 3 (no master list yet) leave both lists untouched, so the
    // call can be repeated once the list has arrived.
    if (m_fieldList.empty()) return 2;
    if (!SisListFlag()) return 3;
    DeleteAllIn(&m_cells);
    for (CSisFieldCell* f : m_fieldList) {
        // Only the name is taken from the loaded record. A name that gives no valid cell is
        // dropped.
        auto* c = new CSisFieldCell(f->NameText());
        ApplyCellColours(c);
        if (c->IsValid())
            m_cells.push_back(c);
        else
            delete c;
    }
    // The records are used up, so a second call returns 2, and Save writes m_cells from now on if
    // any cell was valid.
    DeleteAllIn(&m_fieldList);
    m_rows.DeleteAll();
    return 0;
}

int CSisFieldGrid::RefreshCells()
{
    std::vector<CSisFieldCell*> cells;
    // Swapping the list out lets the surviving cells be put back in their old order while the
    // others are deleted.
    cells.swap(m_cells);
    m_rows.DeleteAll();
    for (CSisFieldCell* c : cells) {
        if (c->Refresh() == 0 && c->IsValid())
            m_cells.push_back(c);
        else
            delete c;
    }
    // When hidden fields are shown, new fields of the section that are not yet on the page, judged
    // by name, are added at the end. Headers are left out.
    if (m_bShowHidden) {
        int n = SectionFieldCount();
        for (int i = 0; i < n; i++) {
            const SisEntry* e = SectionFieldAt(i);
            if (!e || !e->bNew || e->nKind == SIS_KIND_HEADER) continue;
            bool bShown = false;
            for (CSisFieldCell* c : m_cells)
                if (e->name == c->NameText()) bShown = true;
            if (!bShown) AddCellForField(e);
        }
    }
    return Relayout();
}

int CSisFieldGrid::DeleteAllIn(std::vector<CSisFieldCell*>* pList)
{
    if (!pList) return 5;
    for (CSisFieldCell* c : *pList) delete c;
    pList->clear();
    return 0;
}

int CSisFieldGrid::Relayout()
{
    m_rows.DeleteAll();
    // A count below 1 lays out as one column.
    const int nColumns = std::max(1, m_nColumns);
    // Cells are placed in page order, so that order decides who gets the space first.
    for (CSisFieldCell* c : m_cells) {
        const int nKey = SisCellKey(c);
        const int nSpan = RealSpan(c);
        bool bPlaced = false;
        if (nKey <= 0) {
            // A free cell goes into the first unkeyed row with room. With 3 columns, spans of 2, 2
            // and 1 give two rows, and the last cell goes back to fill the first.
            for (int r = 0; r < m_rows.Count() && !bPlaced; r++) {
                CSisGridRow* row = m_rows.At(r);
                int nUsed = row->UsedColumns();
                if (row->Key() == 0 && nUsed < nColumns && nColumns - nUsed >= nSpan) {
                    row->AddCell(c);
                    bPlaced = true;
                }
            }
        } else {
            for (int r = 0; r < m_rows.Count() && !bPlaced; r++) {
                CSisGridRow* row = m_rows.At(r);
                int nRowKey = row->Key();
                // Keyed rows stay in rising order, ahead of the free ones. With rows keyed 2 and
                // 0, a cell of key 3 passes the first and gets a new row before the second.
                if (nRowKey == 0 || nRowKey > nKey) {
                    m_rows.InsertNewRow(r, nColumns)->AddCell(c);
                    bPlaced = true;
                } else if (nRowKey == nKey) {
                    // When the row with this key is full, the new row goes in above it, so the
                    // next cell with the same key meets the emptier row first.
                    if (nColumns - row->UsedColumns() >= nSpan)
                        row->AddCell(c);
                    else
                        m_rows.InsertNewRow(r, nColumns)->AddCell(c);
                    bPlaced = true;
                }
            }
        }
        // Reached when no row took the cell. The span is not tested here, so a free cell wider
        // than the page, such as span 5 in 3 columns, still gets a row of its own.
        if (!bPlaced) {
            auto* row = new CSisGridRow(nColumns);
            row->AddCell(c);
            m_rows.PushBack(row);
        }
    }
    return 0;
}
