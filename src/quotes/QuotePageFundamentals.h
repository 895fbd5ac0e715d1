// The dynamic fundamental-data columns' records and the calls besides the page's own (tests and
// the page's message handlers read them).
// Dependency rule: <windows.h>, the C runtime and the toolkit's data field setup.
#ifndef KD_QUOTES_QUOTEPAGEFUNDAMENTALS_H
#define KD_QUOTES_QUOTEPAGEFUNDAMENTALS_H

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

#include "toolkit/DataFieldSetup.h"

// A fundamental field offered for choice or chosen is a data field setup item: its caption,
// the master list's section (nSection) and field id (nFieldId), its number within the section in
// the caller's word, flag 1 for a field of kind 1 (shown as a heading), flag 2 when chosen.
void BuildSisFieldList(HWND hPage);
void ApplyDynHeaderSelection(HWND hPage);
void RefreshAllDynHeaderRows(HWND hPage);
void RefreshDynHeaderRow(HWND hPage, int nRowKey, const char* pszSymbol);
void RequestRowSisData(HWND hPage, const char* pszSymbol, int nPane, int nRow, int nIndex);
// The page's chosen fields by caption (the field chooser's answer), not yet applied.
void SetQuotePageChosenFields(HWND hPage, const char* const* ppszNames, int nCount);

int QuotePageChosenCount(HWND hPage);
const char* QuotePageRowFundSymbol(HWND hPage, int nRowKey); // null when the row asked for none
void ForgetQuotePageRowFundSymbol(HWND hPage, int nPane, int nRow);
int OfferedSisFieldCount();
const DataFieldSetupItem* FindOfferedSisField(const char* pszName);
void ClearOfferedSisFields();

#endif
