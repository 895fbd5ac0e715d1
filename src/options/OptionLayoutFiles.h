// The Option Analysis window's files of a saved desktop layout: per window a page file ("OAW")
// and a table settings file ("OAWWT"), both named by the layout and the window's number, and the
// window's record in the layout's keyed store (".VFS").
// Dependency rule: <windows.h>, the view records, the trade defaults and the table control.
#ifndef KD_OPTIONS_OPTIONLAYOUTFILES_H
#define KD_OPTIONS_OPTIONLAYOUTFILES_H

#include <stddef.h>
#include <stdint.h>
#include <windows.h>

#include "defaults/TradeDefaults.h"
#include "toolkit/ViewRecords.h"

struct tdWinTableRec;

// "%s%08x.def" of the prefix ("OAW" or "OAWWT") and the layout name without its extension (the
// two cut to 31 characters together), and the window number. False when the layout has no name
// or the result is no bare file name.
bool OptionLayoutFileName(const char* pszPrefix, const char* pszLayout, uint32_t nNumber, char* pszOut, size_t cch);
// The layout's keyed store: the layout name with ".VFS" for its last four characters.
bool OptionLayoutStoreName(const char* pszLayout, char* pszOut, size_t cch);
// A page symbol as a layout keeps it: a trailing history-file suffix (".US1") cut off, twice,
// from a symbol longer than 4 characters that does not start with ".".
void CutHistorySuffix(char* pszSymbol, const char* pszSuffix);
// The window's record in the store: the first 8 characters of the symbol, the number, ".op".
void OptionStoreRecordName(const char* pszSymbol, long nNumber, char* pszOut, size_t cch);

// The four tables of a window, in the order of the settings file's sections: calls, puts,
// strikes, the underlying's quote row (a null table's section is written empty, and skipped).
enum { OPTION_TABLE_SECTIONS = 4 };
// Writes the sections "[CALL_TABLE]", "[PUT_TABLE]", "[STRIKE_TABLE]" and "[CQ_TABLE]", each with
// its table's settings, through a text-mode stream; false (the old file kept) when it could not.
bool WriteOptionTableSettings(const char* pszPath, tdWinTableRec* const apTables[OPTION_TABLE_SECTIONS]);
// Reads the file back: on each section line (compared without case) the matching table reads
// the settings block that follows, when the block is whole. False when the file does not open.
bool ReadOptionTableSettings(const char* pszPath, tdWinTableRec* const apTables[OPTION_TABLE_SECTIONS]);

// Table settings files of the older naming (the layout name less its last four characters with
// ".OC1", ".OP1", ".OS1") moved to "OPTIONS.OC1", "OPTIONS.OP1", "OPTIONS.OS1" of the current
// folder, only while "OPTIONS.OC1" is missing; the number moved.
int RenameOldOptionFiles(const char* pszLayout);

// The window's record: its parameter block (word 2 set to 788 plus the trade defaults' size) and
// its trade defaults in the keyed-store form, written over any record of that name. False when
// the store cannot be opened or the record written.
bool WriteOptionStoreRecord(const char* pszStore, const char* pszName, const tdViewParamsRec& params, TradeDefaults* pDefaults);
// Reads such a record back: the parameter block, and the trade defaults when the block's word 2
// says they follow. 0 when the store or the record is missing or shorter than the block (nothing
// changed), 1 the block alone, 2 the block and the trade defaults.
int ReadOptionStoreRecord(const char* pszStore, const char* pszName, tdViewParamsRec* pParams, TradeDefaults* pDefaults);

#endif
