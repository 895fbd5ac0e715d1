// The field grid: one tab page of fundamental fields (the feed's master-list cells) arranged in
// rows of a fixed number of columns, painted inside a tab control's display area, with the
// fields chosen in the data field setup dialog and the arrangement kept in a layout file as a
// page record. The Fundamental Quote window derives its page classes from it.
// Dependency rule: <windows.h>, the feed's master list and field cell, the toolkit's GDI cache
// and data field setup, the quote windows' counted texts; never frame headers.
#ifndef KD_QUOTES_SISFIELDGRID_H
#define KD_QUOTES_SISFIELDGRID_H

#include <windows.h>

#include <string>
#include <vector>

#include "feed/SisFieldCell.h"
#include "toolkit/DataFieldSetup.h"

struct SisEntry;

// Window messages of the pages to their tab control.
enum {
    UM_PAGECOLUMNS = 1128,    // lparam: the column count every page takes
    UM_PAGECELLWIDTH = 1129,  // lparam: the cell width in characters every page takes
    UM_PAGEPAINTED = 1132,    // a page painted: the owner renews its scroll bars
};

// The bounds of a page's column count and cell width (those the setup dialog allows); a page
// record outside them is refused.
enum { SIS_GRID_MAX_COLUMNS = 300, SIS_GRID_MAX_WIDTH_CHARS = 1000 };

// How the grid reads a cell's layout from the master list's two display values and flags, in
// one place: column position (1-based) is the display format, the span the data-field flag (a
// real cell takes at least one column; a row's filler has 0), the line key the extra value, a
// hidden cell one whose field is new in the master list, and a cell shown when its field is
// there and is not a bare label.
int SisCellColumn(CSisFieldCell* pCell);
int SisCellSpan(CSisFieldCell* pCell);
int SisCellKey(CSisFieldCell* pCell, const SisEntry* pEntry = nullptr);
bool SisCellHidden(CSisFieldCell* pCell);
bool SisCellShown(CSisFieldCell* pCell, const SisEntry* pEntry);

// One row: slots of cells, a filler standing in for each empty column.
class CSisGridRow final {
public:
    explicit CSisGridRow(int nColumns);
    ~CSisGridRow() = default;
    CSisGridRow(const CSisGridRow&) = delete;
    CSisGridRow& operator=(const CSisGridRow&) = delete;

    virtual int AddCell(CSisFieldCell* pCell);
    virtual int Count();
    virtual CSisFieldCell* At(int nIndex);
    virtual int Key();
    virtual int UsedColumns();

    bool IsFiller(const CSisFieldCell* p) const { return p == &m_filler; }
    int Capacity() const { return m_nColumns; }

private:
    std::vector<CSisFieldCell*> m_slots;
    int m_nColumns;
    CSisFieldCell m_filler;
};

// The rows of a layout, owned.
class CSisGridRowList final {
public:
    explicit CSisGridRowList(int nColumns) : m_nColumns(nColumns) {}
    ~CSisGridRowList() { DeleteAll(); }
    CSisGridRowList(const CSisGridRowList&) = delete;
    CSisGridRowList& operator=(const CSisGridRowList&) = delete;

    virtual void PushBack(CSisGridRow* pRow);
    virtual void DeleteAll();
    virtual CSisGridRow* At(int nIndex);
    virtual int Count();
    virtual void Clear() { DeleteAll(); }
    // A new row with nColumns (the grid passes its current count), inserted before nIndex.
    virtual CSisGridRow* InsertNewRow(int nIndex, int nColumns);

private:
    int m_nColumns;  // the count given at construction, kept
    std::vector<CSisGridRow*> m_rows;
};

class CSisFieldGrid {
public:
    CSisFieldGrid(int nSection, int nColumns, int bShowHidden);
    virtual ~CSisFieldGrid();
    CSisFieldGrid(const CSisFieldGrid&) = delete;
    CSisFieldGrid& operator=(const CSisFieldGrid&) = delete;

    virtual int AddCellForField(const SisEntry* pEntry);
    virtual int AddFieldListCopy(CSisFieldCell* pCell);
    virtual void SendCellWidth(HWND hWnd);
    virtual void SendColumnCount(HWND hWnd);
    virtual int RemoveCellAt(int nIndex);
    virtual int DrawCaption(const DRAWITEMSTRUCT* pItem);
    virtual int Paint(HWND hWnd, const char* pszSymbol);
    virtual int ClearFlagB() { m_bFlagB = 0; return 0; }
    virtual void ClearCells(bool bKeepPosition);
    virtual int ClearFlagA() { m_bFlagA = 0; return 0; }
    virtual int ClearShowHidden() { m_bShowHidden = 0; return 0; }
    virtual void CopyFieldList(CSisFieldGrid* pOther);
    virtual int EditFields(HWND hWnd);
    virtual int GetFlagB() { return m_bFlagB; }
    virtual const std::string& Name() { return m_name; }
    virtual int RowPitch(bool bWithGap) { return m_nCellHeight + (bWithGap ? m_nRowGap : 0); }
    virtual int CellWidth() { return m_nCellWidth; }
    virtual const std::string& CompanyName() { return m_companyName; }
    virtual CSisFieldCell* CellAt(int nIndex);
    virtual int CellCount() { return (int)m_cells.size(); }
    virtual int CellWidthChars() { return m_nWidthChars; }
    virtual int ScrollPosition(int nAxis) { return nAxis == 1 ? m_nFirstRow : m_nFirstColumn; }
    virtual int SectionFlag();
    virtual int GetFlagA() { return m_bFlagA; }
    virtual int ColumnCount() { return m_nColumns; }
    virtual const SisEntry* FieldOfCell(int nIndex);
    virtual int Section() { return m_nSection; }
    virtual const SisEntry* SectionFieldAt(int nPosition);
    virtual int RowCount() { return m_rows.Count(); }
    virtual int PageType() { return m_nPageType; }
    virtual const std::string& HitTestText(HWND hWnd, POINT pt);
    virtual int GetShowHidden() { return m_bShowHidden; }
    virtual int Load(int hFile);
    virtual int Save(int hFile);
    virtual int SetFlagB() { m_bFlagB = 1; return 0; }
    virtual void SetName(const char* pszName) { m_name = pszName ? pszName : ""; }
    virtual COLORREF SetCellTextColour(COLORREF clr);
    virtual COLORREF SetCellBackground(COLORREF clr);
    virtual COLORREF SetSelectedCaptionColour(COLORREF clr);
    virtual COLORREF SetCaptionColour(COLORREF clr);
    virtual COLORREF SetBackgroundColour(COLORREF clr);
    virtual void ApplyCellColours(CSisFieldCell* pCell);
    virtual int SetCellWidthChars(int n);
    virtual void SetScrollPosition(int nPosition, int nAxis);
    virtual void SetFont(HFONT hFont) { m_hFont = hFont; }
    virtual int SetColumnCount(int n);
    virtual void SetSection(int nSection) { m_nSection = nSection; }
    virtual int SetFlagA() { m_bFlagA = 1; return 0; }
    virtual void SetPageType(int nType) { m_nPageType = nType; }
    virtual int SetShowHidden() { m_bShowHidden = 1; return 0; }
    virtual int RebuildFromFieldList();
    virtual int RefreshCells();
    virtual int WidestRow() { return m_nWidestRow; }
    virtual int DeleteAllIn(std::vector<CSisFieldCell*>* pList);
    virtual int Relayout();
    // How many positions SectionFieldAt answers for (the section's fields here).
    virtual int SectionFieldCount();

    // Applies the setup dialog's shown list and settings word (also on the dialog's Apply).
    void ApplySettings(HWND hWnd, DWORD dwWord);
    int FieldListCount() const { return (int)m_fieldList.size(); }
    CSisGridRow* RowAt(int n) { return m_rows.At(n); }
    DataFieldList& ShownFields() { return m_shown; }
    DataFieldList& AvailableFields() { return m_available; }
    int CellHeight() const { return m_nCellHeight; }
    int ColumnGap() const { return m_nColumnGap; }
    int RowGap() const { return m_nRowGap; }

protected:
    void BuildFieldLists();
    bool IsOnPage(const SisEntry* pEntry);
    int IndexOfCell(const CSisFieldCell* pCell) const;

    std::vector<CSisFieldCell*> m_cells;
    std::vector<CSisFieldCell*> m_fieldList;
    int m_nColumns;
    int m_nWidthChars = 25;
    int m_nCellHeight = 18;
    int m_nCellWidth = 0;
    int m_nPadV = 2;
    int m_nPadH = 2;
    int m_nRowGap = 3;
    int m_nColumnGap = 3;
    HFONT m_hFont = nullptr;
    COLORREF m_clrCaption = 0x808080;
    COLORREF m_clrSelectedCaption = 0;
    COLORREF m_clrBackground;
    COLORREF m_clrCellBack = 0xFFFFFF;
    COLORREF m_clrCellText = 0x404040;
    CSisGridRowList m_rows;
    int m_bFlagA = 1;
    int m_bFlagB = 0;
    int m_bShowHidden;
    int m_nSection;
    int m_nFirstRow = 0;
    int m_nFirstColumn = 0;
    std::string m_name;
    std::string m_companyName;
    std::string m_hoverText;
    int m_nPageType = 0;
    DataFieldList m_available;
    DataFieldList m_shown;
    int m_nWidestRow = 0;
};

// Where a master entry lies: its section index and its position in the section; false for a
// section header or an entry that is not in the list.
bool LocateSisEntry(const SisEntry* pEntry, int* pnSection, int* pnPosition);

#endif
