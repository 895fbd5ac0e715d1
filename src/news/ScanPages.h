// Scan pages: the ".scn" files of the current page (block and ten criterion slots), creating and
// choosing a page, the slots' list lines and the criterion dialogs' rules for their fields.
// The views themselves call these; nothing here shows a window but the messages.
// Dependency rule: <windows.h>, toolkit headers and the scan run's state; never frame headers.
#ifndef KD_NEWS_SCANPAGES_H
#define KD_NEWS_SCANPAGES_H

#include <windows.h>

#include <string>
#include <vector>

#include "news/ScanRun.h"

enum {
    SCAN_PAGE_NAME_CHARS = 8,    // a new page's name
    SCAN_PAGE_DESCRIPTION_CHARS = 29,
    SCAN_LIST_LINE_CHARS = 48,
};

// The page's file: the page name followed by ".scn" (false when that is no bare file name).
bool ScanPageFileName(char* pszOut, size_t cch);
// True for a name Create New Scan List takes: 1 to 8 characters, none of the refused ones.
bool IsScanPageNameAllowed(const char* pszName);
// Create New Scan List's OK: 1 when the page file was created (the dialog closes); 0 when the
// name is empty or the file exists or cannot be named (the page-exists message is shown, the
// page keeps the new name, description and source text).
int CreateScanPage(const char* pszName, const char* pszDescription);
// Existing Scan Names' OK with the chosen file name: 1 when the page name was set (the text less
// its extension, upper-cased); 0 for an empty choice or a name longer than the page holds (told,
// nothing changed).
int ChooseExistingScanPage(const char* pszChosen);
// The Scans dialog's opening: the page file into the page block and the slots (a file that does
// not read leaves the block and frees every slot); each used slot into its catalog record.
void LoadScanPageSlots();
// The Scans dialog's closing: the page block and the slots into the page file (replaced).
bool SaveScanPage();
// Add: the first free slot becomes catalog record nKind, used. False when all ten are used.
bool AddScanSlot(int nKind);
// The slot of the i-th used slot, or -1.
int UsedScanSlot(int nLine);
// Delete of line i: frees its slot; the line to select after (i - 1, or 0). -1 for no such line.
int DeleteScanLine(int nLine);
// The list lines: each used slot's "scan1.tab" format with p1, p2 and p3 of its kind's catalog
// record, cut to 48 characters. A format with other conversions than at most three %d or %i is
// shown as it stands.
std::vector<std::string> ScanListLines(char* const* pFormats);
// The text of a list format filled with the three parameters (see ScanListLines).
std::string FormatScanListLine(const char* pszFormat, int p1, int p2, int p3);

// The criterion dialogs: the view of a kind (0 for kind 25, which has none) and its caption
// ("" where the view keeps its own).
int ScanDialogView(int nKind);
const char* ScanDialogCaption(int nKind);
// A dialog's OK: the fields read back (in the order of the view's fields) into the catalog
// record of the kind; real numbers lose their fraction; the buy-line swap of the RSI and
// overbought/oversold dialogs. False for a kind without a dialog.
bool StoreScanDialogFields(int nKind, const double* pFields, int nFields);

// The entry rules of a criterion dialog's field: at most nDigits digits (0: no limit) and, when
// bRange, a value from nMin to nMax. Null for a field without rules.
struct ScanFieldRule {
    int nView, nField, nDigits;
    bool bRange;
    int nMin, nMax;
};
const ScanFieldRule* ScanFieldRuleOf(int nView, int nField);
// Whether a value read from the field keeps its rule (a field without a range takes any value).
bool ScanFieldValueAllowed(const ScanFieldRule* pRule, double dValue);

#endif
