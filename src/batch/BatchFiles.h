// The batch files (NAME.bch) and the send path of the Batch Entry screen, as the screen calls
// them; Load Portfolio and the route of a scaled batch's symbol.
// Dependency rule: as BatchEntry.h.
#ifndef KD_BATCH_BATCHFILES_H
#define KD_BATCH_BATCHFILES_H

#include <windows.h>

struct TradeDefaults;

// ---- batch files: temporary, no file is listed, read or written yet ----
void ListBatchFiles(HWND hCombo, const char* pszSelect);
bool LoadBatchFile(HWND hWnd, const char* pszName);
void SaveBatchFile(HWND hWnd, const char* pszName);
void DeleteBatchFile(const char* pszName);
bool BatchFileExists(const char* pszName);

// ---- sending: temporary, the commands are logged ----
void SendBatch(HWND hWnd);
void SubmitBatchRow(HWND hWnd, int nDisplayRow);
void CancelLastBatch(HWND hWnd);

// The new-page dialog in its batch-file mode; false when cancelled.
bool AskBatchFileName(HWND hWnd, char* pszOut, int cchOut);
// Load Portfolio: the rows of the open Portfolio Analysis window's Open Positions table.
void LoadBatchFromPositions(HWND hWnd);
// The route the trade defaults give the symbol's market, null when none is enabled.
const char* BatchSymbolRoute(const TradeDefaults* p, int nSymbolIndex);

#endif
