// The route defaults list of the trade defaults dialog: a check-box list view with one row per
// exchange entry and one column per route field, edited through drop-down lists laid over the
// cells whose choices come from the route table; and the "Selected Routes" dialog that picks a
// row's selective destinations.
// Dependency rule: includes <windows.h>, the toolkit's wrappers, the trade defaults record and
// the route table.
#ifndef KD_DEFAULTS_ROUTELIST_H
#define KD_DEFAULTS_ROUTELIST_H

#include <windows.h>

#include <stdint.h>

#include "defaults/TradeDefaults.h"
#include "toolkit/Wrappers.h"

// The dialog data the list edits; the list reaches it only through the field call below.
struct TdDlgData;

// The working exchange entry's field for a route list column (0 EnableRoute, 1 Route,
// 2 SubRoute, 3 Type, 4 Account, 5 VolTypeCode, 6 Expiration, 7 AfterHours, 8 AHrsSubRoute,
// 9 SelectiveRoute) with its text length in *pnLength (0 for the two byte fields); null when no
// working entry has the key.
typedef void* (*TdExchangeFieldFn)(TdDlgData* pData, uint32_t uKey, int nColumn, int* pnLength);

enum {
    IDC_EXCHANGE_ROUTES = 1300,   // "Exchange Defaults"
    IDC_MARKET_ROUTES = 1301,     // each market page
    kRouteColumns = 10,
    kRouteEditors = 7,            // editor ids 1 to 7
    kSelRoutesLimit = 80          // "Selected Routes" keeps its text below this length
};

// Cell codes of the exchange: the row in the high 16 bits, the column in the low 16 bits.
inline int RouteCellCode(int nRow, int nColumn) {
    return static_cast<int>((static_cast<uint32_t>(nRow) << 16) | (static_cast<uint32_t>(nColumn) & 0xFFFF));
}
const int kRouteAllColumns = 0xFFFF;                               // column part: all ten
const int kRouteAllCells = static_cast<int>(0xFFFFFFFFu);         // 0xFFFF0000 or more: all rows

class CRouteDefaultsList : public CSubclassCtrl {
public:
    // hList: a report-style list view (LVS_REPORT, single selection) of a page; the object
    // subclasses it, adds check boxes, sets ANSI_VAR_FONT, the ten columns and the seven
    // editors, and fills the route, after-hours and account editors from the route table.
    CRouteDefaultsList(HWND hList, TdDlgData* pData, int nPageKey, TdExchangeFieldFn pfnField);
    // Destroys the editors and hands the list its own procedure back (the list stays).
    virtual ~CRouteDefaultsList();

    bool OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser) override;
    // nDirection 1 reads the cells into the working entries, 0 writes them from the entries;
    // nCellCode as RouteCellCode (kRouteAllCells for the whole list); false when the page
    // filter is neither 0 nor this list's page.
    bool DoDataExchange(FieldBinding* pRec, int nDirection, int nCellCode, int nPageFilter) override;

    // A row for the entry (keys below 16 sorted in by name, others appended); its index or -1.
    int AddExchangeRow(const tdExchangeDefaultsRec* pEntry);
    void DeleteAllRows();
    int RowCount() const;
    uint32_t RowKey(int nRow) const;
    int PageKey() const { return m_nPageKey; }

    // Editing, as a click on the cell starts it (also what the tests drive): false when the
    // cell has no editor. Column 9 runs "Selected Routes" modally.
    bool BeginEdit(int nRow, int nColumn);
    void CloseEditor();
    // Editor n (1 to 7) or none.
    HWND Editor(int n) const;
    int EditRow() const { return m_nEditRow; }
    int EditColumn() const { return m_nEditColumn; }

    // The route table entry a row's lists come from (entry 0 when its route is not found).
    int RowRoute(int nRow) const;

private:
    void CreateColumns();
    void CreateEditors();
    void FillRouteEditors();
    void GetCell(int nRow, int nColumn, char* pszOut, int cchOut) const;
    void SetCell(int nRow, int nColumn, const char* pszText);
    bool ReadCell(int nRow, int nColumn);
    void WriteCell(int nRow, int nColumn);
    void CheckOrderType(int nRow);
    void CheckVolumeType(int nRow);
    void CheckExpiration(int nRow);
    // The cell must be one of the names whose mask has the row's order type bit, else the fallback.
    void CheckMaskedName(int nRow, int nColumn, const char (*aszNames)[20], const int32_t* anMasks,
                         const char* pszFallback);
    void CheckSubRoute(int nRow, int nRouteColumn, int nSubColumn);
    void CheckSelectiveRoute(int nRow);
    uint32_t RowOrderTypeBit(int nRow) const;
    void OnEditorChosen(int nEditor);
    void RunSelectedRoutes(int nRow);

    TdDlgData* m_pData = nullptr;
    TdExchangeFieldFn m_pfnField = nullptr;
    int m_nPageKey = 0;
    HWND m_ahEditors[kRouteEditors] = {};
    int m_nEditRow = -1;
    int m_nEditColumn = -1;
    bool m_bSuppress = true;
};

// "Selected Routes" (template 10990, list 101 with check boxes, OK, Cancel): one row per
// destination name of the route entry, checked when ",name," occurs in the current text; OK
// builds ",A,B," from the checked rows in order, stopping before a name that would bring the
// text to the limit or beyond, and ends with 1.
class CSelRoutesDlg : public CDialogWnd {
public:
    CSelRoutesDlg(int nRoute, const char* pszCurrent, int nLimit = kSelRoutesLimit);
    bool OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser) override;
    // The text OK built (empty when nothing was checked).
    const char* Text() const { return m_szText; }
    // Builds the text from the checked rows as OK does.
    void BuildText();

private:
    void Fill();
    void Layout(int nWidth, int nHeight);

    int m_nRoute = 0;
    int m_nLimit = kSelRoutesLimit;
    char m_szCurrent[kSelRoutesLimit + 1] = {};
    char m_szText[kSelRoutesLimit + 1] = {};
};

#endif
