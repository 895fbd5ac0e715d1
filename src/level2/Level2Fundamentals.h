// The fundamental fields of a Level II window: up to three fields of the fundamental master list
// shown under the quote line (label and value each), the list as the layout store keeps it, and
// the saved ticket texts a window applies to its ticket.
// Dependency rule: <windows.h>, the Level II data block and the profiles' field list.
#ifndef KD_LEVEL2_LEVEL2FUNDAMENTALS_H
#define KD_LEVEL2_LEVEL2FUNDAMENTALS_H

#include <windows.h>

#include "defaults/WindowPrefs.h"
#include "toolkit/DataFieldSetup.h"

struct tdLevel2Data;
struct VfmRecord;

// The window's list checked against the master list once it is loaded: fields it no longer has
// go, the others take its labels; at most three. The number of fields kept.
int BuildFundamentalFieldList(HWND hWnd);
// The labels into 9100, 9102 and 9104 and the values for the window's symbol into 9101, 9103 and
// 9105 (empty for an empty entry or while the master list is not loaded); only changed texts are
// written. The fields' row under the quote line shows while the list has entries.
void ShowFundamentalFields(HWND hWnd);
// The window asks for the fundamental data of its symbol (the alternate fundamental symbol when
// the quote names one); the answers come back as the master list's window messages.
void SubscribeLevel2Fundamentals(HWND hWnd);
void UnsubscribeLevel2Fundamentals(HWND hWnd);
// The master list's window messages (9570 to 9577); false for other messages.
bool HandleLevel2SisMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Replaces the window's list and shows it.
void SetLevel2Fundamentals(HWND hWnd, const tdDataFieldList& list);

// The settings view's fundamental fields page: the window's chosen fields and the master list's
// fields to choose from (a heading per section; chosen ones marked shown).
void FillLevel2FieldLists(HWND hWnd, DataFieldList* pChosen, DataFieldList* pOffered);
// While the view is open on a window, its chosen list is the one an apply gives the window.
void SetLevel2FieldsEditing(HWND hWnd, const DataFieldList* pChosen);
// The chosen list of the view open on the window becomes its fundamental list; false when none.
bool TakeLevel2EditedFields(HWND hWnd);

// The list as the layout store's record keeps it: the count as "%d" in 8 bytes and three
// 120-byte entries; read back, the count and then that many entries (none past three).
bool WriteFundamentalFieldList(VfmRecord* r, const tdDataFieldList* pList);
bool ReadFundamentalFieldList(VfmRecord* r, tdDataFieldList* pList);

// The saved ticket texts (the data block's Saved) into the ticket: Volume, Reserve, preferred
// market maker, Stop Price, route, Price, order type, account type, volume type and time in
// force, the symbol box too unless bKeepSymbol; the Reserve and Pref MMID checks from the first
// two check words, Short and Bid/Offer from the last two; then the fundamental fields are shown
// and the Reserve check's command posted. Without saved texts (a count of 0) the ticket stays.
void FillTicketTexts(HWND hWnd, tdLevel2Data* pData, bool bKeepSymbol);

#endif
