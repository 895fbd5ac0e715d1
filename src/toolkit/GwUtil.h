// The utilities module (GWUTIL): text, number, time, colour, dialog-item, window and price
// helpers that every window uses. Plain functions without state, except the two that return a
// process-wide buffer (FormatIntWithCommas, FormatPriceRounded).
// Dependency rule: includes <windows.h> and the C runtime only; the price functions that need the
// symbol table live in GwTrade.h.
#ifndef KD_TOOLKIT_GWUTIL_H
#define KD_TOOLKIT_GWUTIL_H

#include <windows.h>
#include <stdint.h>

// ---- file names that arrive from a server or another program ----
// True when the name can only mean a file of the folder it is opened in: not empty, no drive or
// ":", no "\" or "/", no "..", no control character or any of <>"|, no trailing dot or blank,
// no wildcard unless bWildcards (then a bare pattern), and no device name (CON, PRN, AUX, NUL,
// CLOCK$, CONIN$, CONOUT$, COM1-9, LPT1-9), with or without an extension.
bool IsBareFileName(const char* pszName, bool bWildcards = false);
// Fills a list box with the names of the files (not folders) that match the pattern.
void FillListWithFiles(HWND hList, const char* pszPattern);
// True when the path names a file that exists (a folder is not one).
bool IsExistingFile(const char* pszPath);

// ---- text ("blank" is the space character only) ----
int TrimSpaces(char* psz);                          // new length
void TrimWhiteSpace(char* psz);                     // spaces, tabs and line ends, both sides
char* TrimTrailingChar(char* psz, char c);          // never removes the first character
char* TrimCopy(const char* psz);                    // malloc'ed; the caller frees it
void RemoveSpaces(char* psz);
char* LowerCaseAscii(char* psz);
char* TruncateSymbol(char* psz);                    // 20 characters or more: cut to 19
// Takes the item before the first separator (or before a line feed that comes first) off the
// front of the buffer. -1 and an empty token when the separator is not in the buffer. The token
// holds at most cchToken - 1 characters; a longer item is cut, but still removed whole.
int SplitToken(char* pszBuffer, char* pszToken, char cSeparator, int cchToken = 256);
// Field n (from 1) of a comma-separated text, at most cchOut - 1 characters; false when the text
// has fewer fields.
bool GetNthField(const char* pszText, int n, char* pszOut, size_t cchOut);
// The part of the text after the first occurrence of the start marker, up to the first end marker
// after it (or the text's end), at most cchOut - 1 characters. False, with an empty output, when
// the marker is not in the text or an argument is missing.
bool ExtractBetween(const char* pszStart, const char* pszText, char* pszOut, size_t cchOut, const char* pszEnd);

// ---- numbers ----
enum { kMaxGroupedNumber = 127, kMaxFormattedNumber = 31 };
// In place; the buffer holds at least kMaxGroupedNumber + 1 characters. A text whose grouped
// form would not fit is left unchanged.
void InsertThousandsSeparators(char* psz);
const char* FormatIntWithCommas(long n);
// In place; cch is the buffer's size. 32 characters or more (or a result that does not fit)
// give "???????".
void FormatNumberWithCommas(char* psz, int cch = kMaxFormattedNumber + 1 + 16);
int IntPower(int nBase, int nExponent);
const char* FormatPriceRounded(double d, int nDecimals);
inline uint64_t MakeInt64(DWORD dwLow, DWORD dwHigh) { return ((uint64_t)dwHigh << 32) | dwLow; }

// ---- time and dates ----
void FormatHhmmss(int nHhmmss, char* pszOut, bool bSeconds);   // pszOut: 9 bytes
void FormatDateDashes(char* pszYyyymmdd, bool bYear);          // the buffer: 11 bytes
// The local clock the time functions read; tests replace it. Null restores the system clock.
typedef void (*UtilClockFn)(SYSTEMTIME* pLocal);
void SetUtilClock(UtilClockFn pfn);
long SecondsUntilTime(SYSTEMTIME* pTime, bool bToday);

// ---- colours ----
COLORREF DarkenColor(COLORREF cr, int nAmount);
// Pair arrays: 40 text colours then 40 backgrounds. pKitBlock, when given, is the view's own
// colour block (same layout) that is mended alongside.
void FixEqualColorPairs(COLORREF* pPairs, const COLORREF* pDefaults, int nCount, COLORREF* pKitBlock);

// ---- dialog items and windows ----
void SetDlgItemTextIfChanged(HWND hDlg, int nItem, const char* pszText);
enum { NUMF_DIGITS = 1, NUMF_POINT = 2, NUMF_MINUS = 4 };
void FilterNumericDlgItem(int nNotify, HWND hDlg, int nItem, int nFlags);
void ReformatDlgItemNumber(int nNotify, HWND hDlg, int nItem, const char* pszFormat);
// The two filters' text rules, without the window (exposed for the tests).
bool FilterNumericText(char* psz, int nFlags);       // true when something was dropped
void ReformatNumberText(char* psz, int cch, const char* pszFormat);
void ExcludeDlgItemClip(HWND hDlg, HDC hdc, int nItem);
int ScreenRectToClient(HWND hWnd, RECT* prc);
void CenterOrCascadeWindow(HWND hRef, HWND hWnd, bool bCentre);

// ---- prices ----
double RoundPriceToFormat(double dPrice, int nCode);
double DistanceToTick(bool bUp, double dPrice, double dTick);
// The step of a tick code 'A', 'Y' or 'N' at a price (the table look-up is AdjustPriceToTick's).
double TickStepForCode(char cCode, double dPrice, bool bUp);

// ---- files and memory ----
bool OpenFileWithShell(HWND hOwner, const char* pszPath, bool bView, bool bQuiet);
void FreeGlobalBlock(HGLOBAL* phMem);
void* MemCalloc(size_t n, size_t cb);
void MemFree(void* p);
size_t MemUsableSize(void* p, size_t cbElement);

#endif
