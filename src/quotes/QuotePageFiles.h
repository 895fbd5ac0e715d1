// Quote page files: the chart file that goes with a page file, the fixed-record page files of
// earlier versions (read only), the portfolio page files (".eqa") that pages, baskets and the
// ticker set-up import symbols from, the row counter of the chart play list and the page name
// lists. The byte readers take no windows, so the robustness harness feeds them directly.
// Dependency rule: includes <windows.h>, toolkit and charts headers; never frame headers.
#ifndef KD_QUOTES_QUOTEPAGEFILES_H
#define KD_QUOTES_QUOTEPAGEFILES_H

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "toolkit/ViewRecords.h"

// ---- the chart file (NAME.QPC, NAME.QDC): 24,984 bytes
enum {
    kChartFileBytes = 24984,
    kChartFileHeaderAt = 792,
    kChartFileSlotsAt = 1164,
    kChartFileOverlaysAt = 21324,
    kChartFileReservedAt = 22164,
    kChartFileNamesAt = 24764,
    kChartStateBytes = kChartFileBytes - 792,   // the chart parts after the parameter block
};
// Writes the page's parameter block and the shared chart defaults' parts (the chart pane's
// state first copied there) through a temporary file; 0 or -1.
int WriteQuoteChartFile(HWND hPage, const char* pszFile, const tdViewParamsRec& params);
// The chart parts of a chart file (or of a fixed-record Detailed page) into the shared chart
// defaults; false when the bytes are not whole (the defaults are then cleared).
bool TakeChartStateBytes(const void* pBytes, size_t cb);
void ClearSharedChartState();

// ---- fixed-record page files (NAME.qda, NAME.qpa)
enum { kFixedRecordRowBytes = 99, kFixedRecordSymbolChars = 31, kFixedRecordMinRows = 20 };
struct FixedRecordPage {
    bool bBlockOk = false;          // the parameter block's word at 2 is 788
    bool bFirstWordZero = false;    // an earlier version's block: entries 9 and 10 unset
    tdViewParamsRec params{};
    std::string chartState;         // Detailed: the chart parts (kChartStateBytes) when whole
    int32_t nHeaderCount = 0;       // the header's row count as the file says it
    std::vector<std::string> rows;  // the rows the page takes (symbols, trimmed, 31 characters)
};
// kind 1 Detailed (chart parts between block and header), 0 Condensed. The rows: the records
// the file holds up to the header's count, then empty rows (Detailed: four blanks) only while
// the page has fewer than 20, so a damaged count cannot run on.
void ParseFixedRecordPage(const void* pBytes, size_t cb, int nKind, FixedRecordPage* pOut);

// ---- portfolio page files (NAME.eqa)
enum { kEqaOk = 0, kEqaNoFile = -1, kEqaBadBlock = -2 };
struct PortfolioPageRows {
    int nVersion = 0;               // 0 untagged, 1 "V01", 2 "V02"
    int nRowBytes = 0;
    int32_t nHeaderCount = 0;
    std::vector<std::string> symbols;   // the non-empty symbols, 31 characters at most
    std::vector<int32_t> quantities;    // each symbol's row's share quantity
};
// The one reader of ".eqa" files: an optional tag "V01" (416-byte rows, symbol at 40) or "V02"
// (264-byte open-position rows, symbol at 0); untagged files have rows of (size - 884) / count
// bytes when that is 352, 360, 384 or 400, else 400, with the symbol at 40 (the share quantity
// at 120, 88 and 108). kEqaBadBlock when
// the parameter block's word at 2 is not 788. Only whole records are read.
int ReadPortfolioPageBytes(const void* pBytes, size_t cb, PortfolioPageRows* pOut);
int ReadPortfolioPageFile(const char* pszPath, PortfolioPageRows* pOut);

// ---- page rows and names
// Symbols of a page file's rows whose quote record gets its play flag; -1 when the file does
// not open.
int CountPageRows(const char* pszFile);
// The first cell of a "ROWDATA," line (31 characters), "" when the line is no row line.
std::string PageRowSymbol(const char* pszLine);
// The page names of a kind (0 Condensed, 1 Detailed) into a combo box.
void FillPageNameCombo(HWND hDlg, int nComboId, int nKind);
// Asks the open window of the view type showing the page of that file name to save itself: 0
// when one was asked, else -1.
int SavePortfolioPageByFileName(const char* pszFile, const char* pszExtension, int nViewType);
// The page menu's imports: from another page (mode 0, chosen in the import view; mode 300 the
// page listName, its symbols into list box 6845 of hWnd) and from a portfolio page file.
// A null pszFile asks the portfolio chooser. The number of rows imported.
int ImportPageRows(HWND hWnd, int nKind, int nMode, const char* pszListName);
int ImportPortfolioPageFile(HWND hTable, const char* pszFile);
// The frame's import choosers (views 5563 and 5564): the page file (name and extension) or the
// portfolio page file chosen; false after Cancel or when the frame has none.
extern bool (*g_pfnChooseImportPage)(HWND hOwner, int nKind, char* pszOut, int cchOut);
extern bool (*g_pfnChooseImportPortfolio)(HWND hOwner, char* pszOut, int cchOut);

#endif
