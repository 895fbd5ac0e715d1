// The dynamic fundamental-data columns' records and the calls besides the page's own (tests and
// the page's message handlers read them).
// Dependency rule: <windows.h> and the C runtime.
#ifndef KD_QUOTES_QUOTEPAGEFUNDAMENTALS_H
#define KD_QUOTES_QUOTEPAGEFUNDAMENTALS_H

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

// A fundamental field offered for choice or chosen: 120 bytes in the layout of the data-field
// setup dialog's items (caption at 5, second name at 37, flags at 108).
#pragma pack(push, 1)
struct SisChoiceRec {
    uint8_t cSpare0;
    int32_t nSection;     // the master list's section number
    char szName[32];      // the caption, 31 characters
    char szName2[32];
    int32_t nField;       // its number within the section
    int32_t nFieldId;
    uint8_t abSpare77[27];
    int32_t nFieldRef;    // the dialog's field pointer (unused here)
    uint32_t nFlags;      // 1 a field of kind 1, 2 among the page's chosen fields
    uint8_t abSpare112[8];
};
#pragma pack(pop)
static_assert(sizeof(SisChoiceRec) == 120, "SisChoiceRec is 120 bytes");
static_assert(offsetof(SisChoiceRec, szName) == 5, "SisChoiceRec.szName");
static_assert(offsetof(SisChoiceRec, szName2) == 37, "SisChoiceRec.szName2");
static_assert(offsetof(SisChoiceRec, nFieldRef) == 104, "SisChoiceRec.nFieldRef");
static_assert(offsetof(SisChoiceRec, nFlags) == 108, "SisChoiceRec.nFlags");

void BuildSisFieldList(HWND hPage);
void ApplyDynHeaderSelection(HWND hPage);
void RefreshAllDynHeaderRows(HWND hPage);
void RefreshDynHeaderRow(HWND hPage, int nRowKey, const char* pszSymbol);
void RequestRowSisData(HWND hPage, const char* pszSymbol, int nPane, int nRow, int nIndex);
// The page's chosen fields by caption (the field chooser's answer), not yet applied.
void SetQuotePageChosenFields(HWND hPage, const char* const* ppszNames, int nCount);

int QuotePageChosenCount(HWND hPage);
const char* QuotePageRowFundSymbol(HWND hPage, int nRowKey); // null when the row asked for none
int OfferedSisFieldCount();
const SisChoiceRec* FindOfferedSisField(const char* pszName);
void ClearOfferedSisFields();

#endif
