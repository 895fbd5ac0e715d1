// BRHTControls: owner-data list views over keyed record bases. A list view holds only an item
// count; its rows, titles, texts, colours and tree lines come from a report data source
// (CReportBase; CDBRecReport serves the rows of a BRHTDatabase base through column descriptors).
// Every exported call runs with this library's resources current.
// Dependency rule: KdMfc, BRHTDatabase, Win32 and the C++ library; nothing of the main program.
#ifndef BRHTCONTROLS_H
#define BRHTCONTROLS_H

#include <stddef.h>
#include <stdint.h>

#include <list>
#include <map>
#include <string>
#include <vector>

#include "brhtdb.h"
#include "mfc.h"

#ifdef BRHTCONTROLS_BUILD
#define BRHTC_API __declspec(dllexport)
#else
#define BRHTC_API __declspec(dllimport)
#endif

class CVirtualListControl;

// One column of a record report (184 bytes). An array ends at the first entry whose first four
// bytes are zero (an empty title).
struct tdFieldData {
    char szName[80];  // 0: title
    int32_t nWidth;   // 80: pixels
    int32_t nIndex;   // 84: the base index that orders rows by this column; -1 none
    int32_t nFormat;  // 88: list-view column format (0 left aligned)
    int32_t nOffset;  // 92: of the value in the record; -1 not in the record
    int32_t nBitSpec; // 96: type 7: (extra byte offset << 8) | bit 0-7
    int32_t nType;    // 100: 1 text, 2 i32, 3 long, 4 float, 5 double, 6 byte, 7 bit, 8 hhmmss;
                      //      0 the text callback formats the cell
    char szFormat[80]; // 104: printf format; empty = the type's default
};
static_assert(sizeof(tdFieldData) == 184, "tdFieldData");
static_assert(offsetof(tdFieldData, nWidth) == 80, "tdFieldData.nWidth");
static_assert(offsetof(tdFieldData, nIndex) == 84, "tdFieldData.nIndex");
static_assert(offsetof(tdFieldData, nFormat) == 88, "tdFieldData.nFormat");
static_assert(offsetof(tdFieldData, nOffset) == 92, "tdFieldData.nOffset");
static_assert(offsetof(tdFieldData, nBitSpec) == 96, "tdFieldData.nBitSpec");
static_assert(offsetof(tdFieldData, nType) == 100, "tdFieldData.nType");
static_assert(offsetof(tdFieldData, szFormat) == 104, "tdFieldData.szFormat");

// The views a report is shown in; the report does not own them.
typedef std::list<CVirtualListControl*> CViewList;

class BRHTC_API CReportBase {
public:
    CReportBase();
    CReportBase(const CReportBase&);
    CReportBase& operator=(const CReportBase&);
    virtual CViewList* GetViews();
    virtual bool AddView(CVirtualListControl* pView);
    virtual bool RemoveView(CVirtualListControl* pView);
    virtual int GetNumberOfRows() const = 0;
    virtual int GetNumberOfFields() const = 0;
    virtual bool GetFieldName(int nColumn, std::string& text) const = 0;
    virtual bool GetFieldData(int nRow, int nColumn, std::string& text) const = 0;
    virtual int GetFieldFormat(int nColumn) const;
    virtual int GetFieldWidth(int nColumn) const;
    virtual bool GetIndentInfo(int nRow, int nColumn, int& nLevel, uint64_t& nMask) const;
    virtual bool GetBackgroundColor(COLORREF& color) const;
    virtual bool GetFieldColors(int nRow, int nColumn, COLORREF& text, COLORREF& back) const;
    virtual bool GetRowColors(int nRow, COLORREF& text, COLORREF& back) const;
    virtual bool SetActiveColumn(int nColumn, bool bRebuild) = 0;
    virtual bool SetSortColumns(const std::list<int>& columns);
    virtual bool RefreshViews();
    virtual ~CReportBase();

protected:
    CViewList* m_views;
};

// The callbacks of a record report; the first argument is always the report's base (or none).
typedef int (*tdFieldFormatFn)(tdDbase*, int nColumn);
typedef void (*tdReservedFn)();
typedef bool (*tdFieldNameFn)(tdDbase*, int nColumn, char* pszBuffer, int nSize);
typedef bool (*tdFieldTextFn)(tdDbase*, int nIndex, const void* pRecord, int nColumn, char* pszBuffer, int nSize);
typedef int (*tdFieldWidthFn)(tdDbase*, int nColumn);
typedef bool (*tdIndentInfoFn)(tdDbase*, int nIndex, const void* pRecord, int nColumn, int& nLevel, uint64_t& nMask);
typedef int (*tdFieldCountFn)(tdDbase*);
typedef int (*tdRowCountFn)(tdDbase*, int);
typedef void* (*tdRowPtrFn)(tdDbase*, int nIndex, int nRow);
typedef bool (*tdFieldColorsFn)(tdDbase*, int nIndex, const void* pRecord, int nColumn, COLORREF& text, COLORREF& back);
typedef bool (*tdRowColorsFn)(tdDbase*, int nIndex, const void* pRecord, COLORREF& text, COLORREF& back);

class BRHTC_API CDBRecReport : public CReportBase {
public:
    CDBRecReport();
    CDBRecReport(const CDBRecReport&);
    CDBRecReport& operator=(const CDBRecReport&);
    ~CDBRecReport() override;

    bool SetDatabase(tdDbase* pDatabase);
    bool SetHeaderInfo(const tdFieldData* pHeader);
    bool SetIndexKey(int nBaseIndex, int nViewIndex, const std::string& key);
    int GetIndexByColumn(int nColumn) const;
    int GetActiveIndex() const;
    void* GetRowPtr(int nIndex, int nRow) const;
    bool GetFieldText(const void* pRecord, int nIndex, int nColumn, char* pszBuffer, int nSize) const;
    bool InsertRow(int nIndex, int nRow);
    bool DeleteRow(int nIndex, int nRow);
    bool UpdateRow(int nIndex, int nRow);
    static int Notify(int nCode, int nIndex, int nRow, void* pUser);

    int GetNumberOfRows() const override;
    int GetNumberOfFields() const override;
    bool GetFieldName(int nColumn, std::string& text) const override;
    bool GetFieldData(int nRow, int nColumn, std::string& text) const override;
    int GetFieldFormat(int nColumn) const override;
    int GetFieldWidth(int nColumn) const override;
    bool GetIndentInfo(int nRow, int nColumn, int& nLevel, uint64_t& nMask) const override;
    bool GetFieldColors(int nRow, int nColumn, COLORREF& text, COLORREF& back) const override;
    bool GetRowColors(int nRow, COLORREF& text, COLORREF& back) const override;
    bool SetActiveColumn(int nColumn, bool bRebuild) override;

    tdDbase* m_pDatabase;
    int m_nActiveColumn;
    std::vector<tdFieldData> m_header;
    tdFieldFormatFn m_pfnFieldFormat;
    tdReservedFn m_pfnReserved;
    tdFieldNameFn m_pfnFieldName;
    tdFieldTextFn m_pfnFieldText;
    tdFieldWidthFn m_pfnFieldWidth;
    tdIndentInfoFn m_pfnIndentInfo;
    tdFieldCountFn m_pfnFieldCount;
    tdRowCountFn m_pfnRowCount;
    tdRowPtrFn m_pfnRowPtr;
    tdFieldColorsFn m_pfnFieldColors;
    tdRowColorsFn m_pfnRowColors;

private:
    void CopyFrom(const CDBRecReport& o);
};

// One column of a list control's layout.
class BRHTC_API CVLCColumnInfo {
public:
    CVLCColumnInfo() = default;
    int m_nOrder = 0;     // display position among all columns, hidden ones included
    int m_nWidth = 0;     // 0: the report's width
    bool m_bVisible = true;
    std::string m_strName;
};

// Order, visibility, width and title of every column of a list control.
class BRHTC_API CColumnInfoManager {
public:
    void ClearColumns();
    void ClearCaches();
    void InitDefaultOrder(int n);
    void AddColumn(int c);
    bool Has(int c) const { return m_columns.count(c) != 0; }
    int GetCount() const { return (int)m_columns.size(); }
    bool SetTitle(int c, const std::string& s);
    bool SetWidth(int c, int n);
    bool SetVisible(int c, bool b);
    bool SetOrder(int c, int n);
    std::string GetTitle(int c) const;
    int GetWidth(int c) const;
    bool IsVisible(int c) const;
    int GetOrder(int c) const;
    int ColumnOfSubItem(int k);
    int SubItemOfColumn(int c);
    int ColumnAtPosition(int p);
    int ColumnAtVisiblePosition(int p);
    int VisiblePositionOf(int c) const;
    void Renumber();
    bool MoveToVisiblePosition(int c, int p);
    bool MoveUp(int c);
    bool MoveDown(int c);
    void ResetOrder();
    void ApplyOrderArray(const int* pArray, int n);

private:
    void BuildCaches();
    std::map<int, CVLCColumnInfo> m_columns;
    std::vector<int> m_subItems;           // sub-item -> column
    std::map<int, int> m_positions;        // display position -> column
};

class BRHTC_API CVirtualListControl : public CListCtrl {
public:
    explicit CVirtualListControl(CReportBase* pReport = nullptr);
    ~CVirtualListControl() override;

    static int IndentWidth;

    bool SetReportBase(CReportBase* pReport);
    CReportBase* GetReportBase() const { return m_pReport; }
    bool Initialize();
    bool RebuildControl();
    bool RefreshView();
    int GetNumberOfRows() const;
    int GetNumberOfVisibleRows();
    void HideColumn(int nSubItem);
    int SelectItemRange(bool bSelect, int nFirst, int nLast);
    void SelectAllItems(bool bSelect);
    bool CopyEntry(int nRow);
    void EnableFilters(bool b) { m_bFiltersEnabled = b; }

    void SetConfigurationFile(const std::string& file, const std::string& section);
    bool LoadSettings();
    bool SaveSettings();
    bool UpdateColumnInfoManager();
    void SetAutoSaveOnExit(bool b) { m_bAutoSave = b; }
    CColumnInfoManager& Columns() { return m_columns; }
    bool IsSortAscending() const { return m_bSortAscending; }

    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    bool OnChildNotify(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

protected:
    void OnGetdispinfo(NMLVDISPINFOA* p);
    void OnColumnclick(NMLISTVIEW* p);
    void OnDestroy();
    void OnNotify(NMHDR* p);
    void OnKeyDown(WPARAM nKey);
    void OnKeyUp(WPARAM nKey);
    void OnHideColumn();
    void OnColumnProperties();
    void DisplayColumnMenu(POINT pt);
    void DrawItem(const DRAWITEMSTRUCT* p);
    void DrawItem(int nSubItem, CHeaderCtrl* pHeader, const DRAWITEMSTRUCT* p, const RECT& rc);
    void DrawVerticalBar(HDC h, int x, const RECT& rc);
    void DrawRightHook(HDC h, int x, const RECT& rc);
    void DrawTeeBar(HDC h, int x, const RECT& rc);
    void DrawBox(HDC h, int x, const RECT& rc, char chSign, bool bUpper, bool bLower);
    void ClearCell(HDC h, const RECT& rc, COLORREF fill, COLORREF line, bool bGrid);
    bool LoadColumnOrder();
    bool LoadColumnWidths();
    bool LoadColumnFlags();
    bool SaveColumnOrder();
    bool SaveColumnInfo();

    CReportBase* m_pReport;
    std::string m_strConfigFile, m_strSection;
    bool m_bAutoSave;
    CColumnInfoManager m_columns;
    int m_nMenuColumn;
    int m_nSortColumn;
    bool m_bSortAscending;
    std::list<int> m_sortColumns;
    bool m_bCollectSortColumns;
    bool m_bFiltersEnabled;

private:
    std::vector<int> ReadKey(const char* pszKey, bool* pbAny);
    bool WriteKey(const char* pszKey, const std::vector<int>& values, bool bFlags);
};

// Column Properties: shows, hides, orders and sizes the columns of a copy of a layout.
class BRHTC_API CVLCColumnProperties : public CDialog {
public:
    CVLCColumnProperties(const CColumnInfoManager& columns, CWnd* pParent);
    ~CVLCColumnProperties() override;
    INT_PTR DoModal();
    CColumnInfoManager m_workColumns;
    int m_nColumnWidth;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    void RefreshData();
    void OnItemchangedColumnList(NMLISTVIEW* p);
    void OnMoveUpBtn();
    void OnMoveDownBtn();
    void OnShowBtn();
    void OnHideBtn();
    void OnShowAllBtn();
    void OnResetOrderBtn();
    void UpdateColumnInfoManager();

private:
    void Enable(int nId, bool b);
    void Move(bool bUp);
    void ShowSelected(bool bShow);
    CListCtrl m_list;
    CWnd m_show, m_moveUp, m_moveDown, m_hide;
};

// This library's module, for its resources.
BRHTC_API HINSTANCE BrhtControlsModule();

#endif
