// The batch files (NAME.bch) and the send path of the Batch Entry screen, as the screen calls
// them; Load Portfolio and the route of a scaled batch's symbol.
// Dependency rule: as BatchEntry.h.
#ifndef KD_BATCH_BATCHFILES_H
#define KD_BATCH_BATCHFILES_H

#include <windows.h>

#include <string>
#include <vector>

struct TradeDefaults;

struct tdWinTableRec;

// ---- batch files NAME.bch in the installation folder (the current folder) ----
// Lists every NAME.bch (upper-cased, without extension; names of 32 characters or more are
// skipped, the first one in a run reported) and selects the first item that begins with
// pszSelect (any case); the number of items.
int ListBatchFiles(HWND hCombo, const char* pszSelect);
// Loads NAME.bch into the window's table; false when the file was refused (the table then has
// 10 empty rows and the window saves that name only when the trader saves).
bool LoadBatchFile(HWND hWnd, const char* pszName);
// Upper-cases the name (in place when it is the window's own), writes NAME.bch through a
// temporary file and lists it; a failed write keeps the old file and tells the trader.
bool SaveBatchFile(HWND hWnd, const char* pszName);
// Keeps the table as the composite basket NAME (kind 1 entries, the rows' shares as weights):
// NAME.bsk written, its daily history built, "#NAME" registered and quoted. Its index, or -1.
int KeepBatchAsBasket(tdWinTableRec* t, const char* pszName);
void DeleteBatchFile(const char* pszName);
bool BatchFileExists(const char* pszName);
// The file's text of a table; the writer and the reader of a path.
std::string BuildBatchFileText(tdWinTableRec* t);
bool SaveBatchLayout(HWND hWnd, const char* pszPath);
// 0 on success (a missing file loads nothing), -1 on a format error (the table emptied).
int LoadBatchLayout(HWND hWnd, const char* pszPath, bool bQuiet, bool bRows);
// The same into a table (a batch order table) whose boxes go over hWnd (null: no algorithm
// dialog for the firm types' rows).
int LoadBatchTable(tdWinTableRec* t, HWND hWnd, const char* pszPath, bool bQuiet, bool bRows);
// The table's physical rows in display order (in their own order before it was first shown).
std::vector<int> BatchDisplayRows(tdWinTableRec* t);
// Set while a batch file is being loaded.
bool IsBatchLoading();


// The new-page dialog in its batch-file mode; false when cancelled.
bool AskBatchFileName(HWND hWnd, char* pszOut, int cchOut);
// Load Portfolio: the rows of the open Portfolio Analysis window's Open Positions table.
void LoadBatchFromPositions(HWND hWnd);
// The route the trade defaults give the symbol's market, null when none is enabled.
const char* BatchSymbolRoute(const TradeDefaults* p, int nSymbolIndex);

#endif
