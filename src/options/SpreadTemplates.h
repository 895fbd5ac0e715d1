// Spread order templates and the day's key file "SpreadOrder.dat": the template reader and
// writer, the spread key and its complex identifier, the sequence numbers and the daily
// clean-up at the first login of a run.
// Dependency rule: <windows.h>, the spread order record and the ticket data.
#ifndef KD_OPTIONS_SPREADTEMPLATES_H
#define KD_OPTIONS_SPREADTEMPLATES_H

#include <windows.h>

#include <stdio.h>

#include <string>

#include "options/SpreadOrderTemplate.h"
#include "options/ZedadiDivir.h"

// One line of a template file: 1 a key and value (key, colon, value), -1 a section line (the
// section becomes its name, 31 characters at most), an empty line or one without a colon, 0 at the
// end of the file. Lines are read up to 287 characters and trimmed of blanks, tabs, CR and LF; a
// value part of fewer than two characters reads as empty.
int ReadTemplateLine(char* pszSection, char* pszKey, char* pszValue, FILE* pFile);
enum { TEMPLATE_LINE_CHARS = 287, TEMPLATE_SECTION_CHARS = 31 };

// The template file (a bare file name of the current folder) into the record, cleared first:
// 1 read, 0 it cannot be opened or its name is not a bare file name. NumLegs is held to 0-5, a
// "Leg" outside 1-5 fills nothing, missing "ChamCodes" numbers read as 0.
int ReadSpreadOrderTemplate(SpreadOrderTemplate* pOrder, const char* pszFile);
// Writes (replaces whole) the template; false, nothing written, for a name that is not a bare
// file name or a file that cannot be written (the file before is kept).
bool WriteSpreadOrderTemplate(const SpreadOrderTemplate* pOrder, const char* pszFile);
// "<name>.dat" exists and its Domain is the login domain (both in capitals).
bool IsOwnSpreadTemplate(const char* pszName);

// The spread key of the order: the root, then ",Symbol: %s;Side: %s;Ratio: %d" per leg.
void BuildSpreadKey(const SpreadOrderTemplate* pOrder, char* pszKey, size_t cchKey);
void CreateSpreadKey(ZedadiDivirData* pData);
// The same roots and the same legs in any order, each stored leg used once.
bool SpreadKeysMatch(const char* pszNew, const char* pszStored);
// Finds the key's identifier in the key file or makes "~%s_CB_%04d_%d"; sets bNewKey.
bool LookupSpreadOrderId(HWND hWnd, ZedadiDivirData* pData, char* pszId, int cchId);
// Appends the key line of a new key (nothing for a known one); false when the file cannot be
// opened (message shown).
bool AppendSpreadOrderKey(HWND hWnd, ZedadiDivirData* pData);
int NextSpreadOrderSeq();
// The daily clean-up (first call of a run only): the key file keeps today's lines (replaced
// whole, kept on failure), and "~*.dat" templates of the spread files' folder written on an
// earlier day are deleted; a "~" file that is not a template stays. False when the key file
// could not be rewritten.
bool CleanSpreadOrderFile();
void ResetSpreadOrderCleanup(); // lets the next call clean again (tests)

// The folder of "SpreadOrder.dat" and the daily clean-up: the installation directory (set by the
// frame; empty: the current directory).
void SetSpreadFilesFolder(const char* pszFolder);
std::string SpreadFilesPath(const char* pszName);
std::string SpreadOrderFilePath();

#endif
