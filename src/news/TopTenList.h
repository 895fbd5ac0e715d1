// Top Ten lists: the server's message 18 kept in the program's one list buffer, and the list
// names as they are requested.
// Dependency rule: as TimeSalesRecords.h.
#ifndef KD_NEWS_TOPTENLIST_H
#define KD_NEWS_TOPTENLIST_H

#include <windows.h>

#include "news/TimeSalesRecords.h"

// The latest list: the program's 224-byte list buffer (the frame hands over the one it allocates
// at start-up; until then one of this module's); every text ends inside its 20 bytes.
const tdTopTenMsg& TopTenList();
void SetTopTenListBuffer(void* p224);
// Sent to every live Top Ten window when a list arrives.
const UINT UM_TOPTENLIST = 5334;
void RegisterTopTenWindow(HWND hWnd);
void UnregisterTopTenWindow(HWND hWnd);

// Message 18 as the quote pump hands it on (kind, length, body): a plain record (kind 18) copied,
// a packed one (bit 15) expanded with eleven 20-byte texts, both within the bytes received into
// a zeroed buffer; then the Top Ten windows are told. A packed record that does not expand is
// logged and the buffer kept. Returns 0.
int StoreTopTenRecord(const char* pMsg);
void InstallTopTenPump();
// The name a list is requested and stored under: cut to 28 characters, "OTCBB Most Active" as
// "Int3 Most Active".
void TopTenRequestName(const char* pszShown, char* pszOut, size_t cb);

#endif
