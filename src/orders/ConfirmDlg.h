// The order confirmation window (view 14230, "Confirm Execution"): the base class that owns the
// modal view, its order and algo tables, the layout file "Confirm.dat" and the check box "Do not
// ask for Confirmations". Each kind of confirmation derives from CConfirmDlg, sets the section
// header, title and size in its constructor and fills the tables in CreateListItems through
// AddRow / SetRow / InsertRowAfter; a ticket makes the object on its stack and calls DoModal.
// Derived classes that carry algorithm rows declare `virtual void AddAlgoRows()` themselves (the
// base has no such slot).
// Dependency rule: <windows.h>, the C++ standard library, toolkit and frame headers that include
// only <windows.h>, and the table control's header.
#ifndef KD_ORDERS_CONFIRMDLG_H
#define KD_ORDERS_CONFIRMDLG_H

#include <windows.h>

#include <stddef.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "frame/SizeBar.h"
#include "toolkit/DrawButtons.h"
#include "toolkit/DrawCtrl.h"
#include "toolkit/DrawLabel.h"
#include "../../resources/orders_ids.h"

struct tdWinTableRec;
struct tdOrderFormRec;
struct tdOrderExtRec;

// One row of the order and algo tables (DATATBLCFG "OrderWinTbl" / "AlgoWinTbl"): caption
// ("Left", field 17300) and value ("Right", field 17301). Both empty: a spacer row.
struct ConfirmRowRec {
    char szCaption[128];
    char szValue[128];
};
static_assert(sizeof(ConfirmRowRec) == 256, "a confirmation row is 256 bytes");
static_assert(offsetof(ConfirmRowRec, szCaption) == 0, "caption at 0");
static_assert(offsetof(ConfirmRowRec, szValue) == 128, "value at 128");

// Ids of the window, its controls and its tables' menu commands: resources/orders_ids.h.
enum {
    // Table field ids of the two columns.
    CONFIRM_FIELD_LEFT = 17300,
    CONFIRM_FIELD_RIGHT = 17301,
};

// Flags of the row operations.
enum {
    CONFIRM_ROW_ORDER = 0x1,     // the order table (else the algo table); counts as an order row
    CONFIRM_ROW_ALGO = 0x2,      // counts as an algo row
    CONFIRM_ROW_THOUSANDS = 0x4, // thousands separators in the value
    CONFIRM_ROW_STRATEGY = 0x8,  // InsertRowAfter: the strategy row (selects [STRAT_ORDERS])
};

// Colour index entries of both tables.
enum { CONFIRM_COLOR_DEFAULT = 0, CONFIRM_COLOR_BUY = 1, CONFIRM_COLOR_SELL = 2, CONFIRM_COLOR_HIDDEN = 3 };

// Confirmation kinds: which setting the check box writes.
enum { CONFIRM_KIND_ORDER = 1, CONFIRM_KIND_CXLREP = 2 };

const COLORREF kConfirmBackground = 0xE2EFF1;

LRESULT CALLBACK ConfirmDlgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

class CConfirmDlg {
public:
    explicit CConfirmDlg(HWND hParent);
    CConfirmDlg(const CConfirmDlg&) = delete;
    CConfirmDlg& operator=(const CConfirmDlg&) = delete;

    // Virtual slots, in order.
    // 1 Send (or Yes), 2 Cancel / No / closed / the kit failed, 0 another modal view holds the
    // input (nothing shown).
    virtual int DoModal();
    virtual BOOL OnInitView();
    // Window sizes; id 14233 when the splitter bar moved. False when the size is refused.
    virtual bool OnSize(int nId, int nWidth, int nHeight);
    virtual BOOL OnEraseBkgnd(HDC hdc);
    virtual void CreateListItems();
    virtual void FormatPriceFraction(unsigned int nValue, char* pszOut);
    // Row operations: the row number, or -1.
    virtual int AddRow(const char* pszCaption, const char* pszValue, int nFlags, int nValueColor,
                       int nCaptionColor);
    virtual int SetRow(int nRow, const char* pszCaption, const char* pszValue, int nFlags, int nValueColor,
                       int nCaptionColor);
    virtual int InsertRowAfter(int nRow, const char* pszCaption, const char* pszValue, int nFlags,
                               int nValueColor, int nCaptionColor);
    virtual bool SaveLayout();
    // True only when this kind's section was read completely.
    virtual bool LoadLayout(const char* pszFile);
    virtual void OnOK();
    // The number of displayed order rows (0 when no saved caption matched).
    virtual int ApplyRowOrder();
    virtual int ApplyLegRowOrder();
    // A cancel/replace's leg rows: the earlier legs where the saved order has "Org Leg" rows, the
    // new legs where it has "New Leg" rows.
    virtual int ApplyCxlRepLegRowOrder();
    virtual void MoveLegRows(std::vector<int>& sequence, const int aLegRows[5], const char* pszText);
    virtual void StoreDoNotAsk();
    virtual void SetIcon();
    virtual void AutoSizeWindow();
    virtual ~CConfirmDlg();

    // Before DoModal: a warning line replaces the check box and the buttons read Yes / No.
    // Returns the new height, or 0 for an empty text.
    int SetWarningText(const char* pszText);
    // The check box then writes CxlRepConfirmEnabled (kind 2).
    void SetCxlRepMode();
    // A broker's strategy caption (route code + "Strategy: ") becomes "Strategy: ".
    const char* AliasCaption(const char* pszCaption) const;

    // The window's procedure and its parts (public for ConfirmDlgProc and tests).
    LRESULT HandleMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, bool* pbDefault);
    void OnClose();
    void OnNotify();
    void OnTableCommand(int nId, int nCode);
    void OnMenuCommand(int nTableId);
    void ApplyColors(int nTableId, COLORREF clr);
    void ApplyLayout(const char* pszFile, bool bReset);
    void SetTableStyle(tdWinTableRec* pTable, bool bReset);
    void ClearBlankCaptions();
    int ApplyHiddenAlgoRows();
    void ResetRowColors(tdWinTableRec* pTable);
    void FillBackground(HDC hdc);
    void PaintFrames(HDC hdc);
    void DrawSunkenFrame(HDC hdc, const RECT* prc);
    bool CreateTable(tdWinTableRec** ppTable, int nId, const char* pszName);
    // This kind's section of "Confirm.dat" (without its "[END]"), written into an open text-mode
    // stream; false when a write failed.
    bool WriteLayoutSection(FILE* pFile);
    void WriteRowCaptions(FILE* pFile);
    void WriteHiddenAlgoRows(FILE* pFile);

    // Read access for the tests and the tickets.
    HWND GetWindow() const { return m_hWnd; }
    int GetKind() const { return m_nKind; }
    bool IsWarning() const { return m_bWarning; }
    const char* GetWarningText() const { return m_szWarning; }
    tdWinTableRec* OrderTable() const { return m_pOrderTbl; }
    tdWinTableRec* AlgoTable() const { return m_pAlgoTbl; }

protected:
    tdWinTableRec* m_pOrderTbl;
    tdWinTableRec* m_pAlgoTbl;
    LOGFONTA m_lfTable;           // height 11, weight 400, "MS Sans Serif"
    HWND m_hParent;
    HWND m_hWnd;
    char m_szDetailedName[40];    // company or option description
    char m_szSectionHeader[128];  // "[ORDERS_EQUITY]\r\n"...; empty: no layout of its own
    char m_szTitle[128];
    char m_szPriceOverride[128];  // non-empty: the Price row shows this text
    bool m_bOption;               // the symbol is an option (ends in '#')
    bool m_bTwoPane;
    bool m_bShowFrame;
    bool m_bAutoSize;
    bool m_bSaveOnClose;
    bool m_bStrategyRow;          // a strategy row follows the Route row
    bool m_bWarning;
    std::vector<std::string> m_fileLines;        // lines outside this kind's section, as read
    std::vector<std::string> m_hiddenAlgo;       // [FILTERED_ALGO]
    std::vector<std::string> m_strategyOrder;    // [STRAT_ORDERS]
    std::vector<std::string> m_plainOrder;       // [FILTERED_ORDERS]
    std::vector<int> m_lateRows;                 // rows added after the main rows: shown last
    COLORREF m_clrBackground;
    RECT m_rcOrderArea;
    RECT m_rcAlgoArea;
    RECT m_rcSplitter;
    tdOrderFormRec* m_pOrderForm; // owned by the caller
    tdOrderExtRec* m_pOrderExt;   // owned by the caller
    CDrawPanel m_panel;
    CKDSizeBar m_sizeBar;
    int m_nSplitterPos;
    int m_aNewLegRows[5];
    int m_aPrevLegRows[5];
    int m_nAlgoRows;
    int m_nOrderRows;
    int m_nWidth;
    int m_nHeight;
    int m_nSymbolIndex;           // index in the quote table; 0 or less: not there
    int m_nRouteRow;              // the "Route: " row; -1 none
    CDrawCheckBox m_checkBox;
    CDrawLabel m_warningLabel;
    void* m_hView;                // the kit's view
    char m_szWarning[128];
    char m_szLabel[32];           // "LABEL" of the algorithm text
    char m_szStrategyCaption[32]; // "%s: " of the route's strategy caption, or empty
    char m_szRoute[20];
    char m_szRouteAccount[16];
    int m_nKind;                  // CONFIRM_KIND_*

    HFONT m_hBoldFont;            // buttons and check box
    HFONT m_hTableFont;
    bool m_bLayoutRead;
    bool m_bNotifying = false;    // OnNotify is sizing the window

private:
    int RowOp(int nMode, int nRow, const char* pszCaption, const char* pszValue, int nFlags, int nValueColor,
              int nCaptionColor);
    std::vector<int> OrderSequence();
    int ApplySequence(const std::vector<int>& seq);
    bool ReadSection(FILE* pFile, unsigned* puMarks, std::string& raw);
    void PlaceSplitter(int nWidthLess, bool bZOrder);
};

#endif
