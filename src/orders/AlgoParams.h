// The algorithm parameter text ("KEY=VALUE|" pairs) built from and read back into a layout's
// controls, the algorithm defaults files (route defaults, strategy defaults, the hot-key
// algorithm file), and the validation of the controls' values.
// Dependency rule: <windows.h>, the C runtime and the orders and toolkit headers only.
#ifndef KD_ORDERS_ALGOPARAMS_H
#define KD_ORDERS_ALGOPARAMS_H

#include <windows.h>

#include "orders/Dlx.h"

// ---- The current algorithm type and version ----
// One process-wide pair that the dialog, the send path and the order pages read. The type is a
// text (a route code such as "VASK", at most 31 characters; empty: none is current) because it
// names files: "downloads/<type>.dlx", "<type>_Strategy.ini" and "HK<type>.ini". It is written
// only through SetCurrentAlgoTypeText, which refuses a text that is no bare file name.
extern char g_szAlgoType[32];
extern int g_nAlgoVersion;
// Null or empty: no type is current (true). A text of 32 characters or more, or one that fails
// IsBareFileName, is refused and logged: no type is current afterwards (false).
bool SetCurrentAlgoTypeText(const char* pszType);
const char* CurrentAlgoTypeText();

// ---- The dialog's state ----
// The algorithm strategy dialog keeps its state in program-wide variables because
// only one can be open; these are the parts the builders, the defaults files and the validation
// read. The dialog fills them when it opens; the result slots may be null (nothing is written).
struct AlgoDlgState {
    int nType;                    // dialog type t (the route's algorithm type or a special type)
    int nKind;                    // opening kind k: 0 new order, 1 edit, 2 view only, 3 batch load
    bool bHotKeySetup;            // the record's side is 'H'
    bool bOptionBit4;             // option bit 4 of the record
    bool bBatchOwner;             // the owner is a batch window (view type 201 or 202)
    bool bOpened;                 // the opening has finished (strategy changes load defaults)
    int nLegCount;                // legs of a complex or facilitation order
    char szRoute[32];             // the order's route name (names the route defaults file)
    char szLayout[64];            // "downloads\<layout name>" without ".dlx"
    char szHotKeySection[64];     // empty: none
    const char* pszOrderText;     // the order's algorithm text to load, or null
    int nShares;                  // the order's shares (SHOWQTY)
    double dPrice;                // the order's price (CONTRA)
    // Results.
    const char** ppszAlgoText;    // receives the interned text (IDF_P_ALGO_DATA)
    char* pszStrategyLabel;       // 26 bytes: the "STRATEGY" control's text (25 characters)
    unsigned char* pbOptionBits;  // bit 1: "Apply to All Batch Orders"
    char acLegEffect[5];          // facilitation legs' position effect ('0' or 'C'; 0: unset)
};
extern AlgoDlgState g_AlgoDlg;

// ---- Reading layout files without a window ----
// Walks the CONTROL lines of a layout (pszName as for DlxOpenFile) with their key lines
// as the loader reads them, calling fn with each control's record (id, name, caption, class,
// MISC, INIT, INDEX, save flag; nothing else is set, no window is made); fn returns false to
// stop. False when the file cannot be opened.
typedef bool (*DlxControlLineFn)(const tdDlxItemRec* pRec, void* pContext);
bool DlxScanControlLines(const char* pszName, DlxControlLineFn fn, void* pContext);

// ---- Parameter text ----
// True on success; false when validation fails, the route defaults file cannot be written, a
// value would break the text ("|" or "=") or the record store refuses the text (then the box
// "Unable to Place Trade.  Contact the Support Desk " has been shown: the dialog stays open).
bool BuildAlgoDataFromDlx(HWND hWnd, tdDlxItemRec* pList, bool bSave);
// bDefault: save into the section "Default" instead of the hot key's section.
bool SaveAlgoDataFromDlx(HWND hWnd, tdDlxItemRec* pList, bool bSave, bool bDefault);
// Reads "_TYPE" and "_VERSION" of the text (the caller's text is not changed) into the current
// type and version; the count of the two found.
int ReadAlgoTypeVersion(const char* pszText);
// pszRoute: the route name, rewritten (at most 31 characters, so 32 bytes) when the text names
// another; may be null.
int GetAlgoTypeOfOrder(const char* pszText, char* pszRoute);
// The display text of one value as the current type's layout shows it: 1 found, 0 not found,
// -1 no layout file. pszOut (cchOut bytes) and pszCaption (cchCaption bytes) may be null.
int DlxValueDisplayText(const char* pszKeyOrId, const char* pszValue, char* pszOut, int cchOut,
                        char* pszCaption, int cchCaption, bool bById);
// Puts g_AlgoDlg.pszOrderText into the controls (the variant of g_AlgoDlg.nType).
void LoadAlgoTextIntoDialog(HWND hWnd, tdDlxItemRec* pList);
// The same for a given text.
void LoadAlgoTextIntoDialogFrom(HWND hWnd, tdDlxItemRec* pList, const char* pszText);

// ---- Defaults files ----
// The route defaults file names of the dialog's state; false (and pszOut empty) when the route
// name is refused: no bare file name, or the name of one of the program's own files.
bool AlgoRouteDefaultsName(char* pszOut, int cchOut, bool bWrite);
// The strategy defaults file of the current type; false when no type is current.
bool StrategyDefaultsPath(char* pszOut, int cchOut);
// The order's text when it has one, else the route defaults file (legacy line or key = value).
void LoadDlxDefaults(HWND hWnd, tdDlxItemRec* pList);
// The section of the strategy selected in list 1013; false when none was loaded (no type, the
// first entry, or a section without "STRATEGY").
bool LoadStrategyDefaults(HWND hWnd, tdDlxItemRec* pList);
// "Save As [ %s ] Default": validates and writes the selected strategy's section.
bool SaveStrategyDefaults(HWND hWnd, tdDlxItemRec* pList);
// Makes the type's route code (VASK for most types) the current type and fills the controls from
// the section; false when the saved list "STRATEGY" has no strategy there.
bool LoadHotKeyDefaults(HWND hWnd, tdDlxItemRec* pList, const char* pszSection, int nType);
// "Default", else the route defaults file; false when neither could be read.
bool LoadHotKeyDefaultSection(HWND hWnd, tdDlxItemRec* pList, int nType);
// "<installation>\HK<type>.ini" ("C:/HK<type>.ini" without an installation path; VASK when no
// type is current).
void HotKeyAlgoFilePath(char* pszOut);   // MAX_PATH bytes
void EnsureHotKeyFileVersion();
void ResetDefaultSection(const char* pszSection, const char* pszFile);
void ResetSectionFromLayout(const char* pszSection, const char* pszFile);
bool LoadDlxCurrentValues(const char* pszSection);
bool HotKeySectionHasStrategy(const char* pszSection);
void ClearCurrentSection();
// GetHotKeyStrategyText (route, section, out) is declared in orders/AlgoHotKeys.h.

// ---- Validation ----
bool DlxValidateValues(HWND hWnd, tdDlxItemRec* pList, bool bShow);
// The dialog's WM_TIMER for a failed field (the timer id is the control's id): the field's
// colours return to black on white and the timer is killed. False for a timer that is not one.
bool DlxOnValidateTimer(HWND hWnd, UINT_PTR uTimer);
// The message of a value that would break the parameter text.
extern const char kPrintOnlyMessage[];

#endif
