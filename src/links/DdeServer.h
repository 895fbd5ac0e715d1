// The DDE server "Kalder": a System topic, one topic per quote field key whose items are
// symbols, "QQ" (several fields of a symbol as one XLTABLE block), "KDXL" (a window's table
// pushed into the requesting spreadsheet) and "DELTA"; and the spreadsheet links it starts.
// Dependency rule: as LinkTools.h (the feed core's headers, <ddeml.h>); windows are reached
// through DdeServerHooks, set by the frame (null: no window is found).
#ifndef KD_LINKS_DDESERVER_H
#define KD_LINKS_DDESERVER_H

#include <windows.h>
#include <ddeml.h>

#include <stdint.h>

#include "links/XlTable.h"

// What the server asks of the frame.
struct DdeServerHooks {
    HWND (*pfnFindViewOfType)(int nType);
    HWND (*pfnFindViewOfTypeByName)(int nType, const char* pszName);
};
void SetDdeServerHooks(const DdeServerHooks* pHooks);

// Starts the server. DDEML is initialised and the service registered from a message posted to
// the server's own message-only window, so that the name broadcast runs inside the message
// loop, never while the frame is being built. The fifth value (the frame passes 0x8000) is not
// used. 1, or 0 when the message window cannot be made.
int StartDdeServer(HINSTANCE hInst, const char* pszService, DWORD* pdwInst, PFNCALLBACK pfnChained,
                   UINT uUnused = 0);
// The start itself (what the posted message runs): 1, or 0 when DDEML cannot be initialised.
int StartDdeServerNow();
// True once the service is registered.
bool DdeServerRunning();
void StopDdeServer();
// The server's records still allocated (a diagnostic counter).
int DdeServerRecordCount();

// Quote subscribers' callbacks: re-format an item, advise when it changed and nAdvise is 1.
int __cdecl UpdateDdeFieldItem(intptr_t nUser, int nAdvise, int nIndex, int nItem);
int __cdecl UpdateQqItem(intptr_t nUser, int nAdvise, int nIndex, int nItem);

// Called by the Option Analysis window after it recalculated: every DELTA item of an option in
// its call (nCalls) or put table; pfnDelta answers the row's delta, false when the option is not
// shown. The number of items updated.
int RefreshDdeDeltaItems(bool (*pfnDelta)(void* pState, bool bCall, const char* pszOption, float* pfDelta),
                         void* pState);

// ---- item texts (exposed for the tests and the robustness harness) ----
enum { DDE_QQ_MAX_FIELDS = 8, DDE_QQ_BLOCK = 2060 };
struct DdeQqFields {
    char szSymbol[128];
    int nFields;
    int anOffset[DDE_QQ_MAX_FIELDS];   // -1: not in the key table
    int anKind[DDE_QQ_MAX_FIELDS];
};
// Splits a QQ item ("MSFT,LAST,BID") after upper-casing it; false without a symbol.
bool ParseQqItem(const char* pszItem, DdeQqFields* pOut);

// A field topic's item ("IBM" of LAST!IBM) as the symbol it subscribes: upper-cased and cut to
// DDE_FIELD_ITEM_CHARS characters (what DDEML hands the server is read that far); false when empty.
enum { DDE_FIELD_ITEM_CHARS = 39 };
bool ReadFieldItemSymbol(const char* pszItem, char* pszSymbol, int cchSymbol);

// A KDXL item's name and range: "EQPAGE (A1:C10)", "DQUOTE,MSFT".
struct KdxlItemRef {
    char szName[128];    // upper-cased, cut before "("
    bool bRange;
    int nStartRow, nStartCol, nEndRow, nEndCol;
    const char* pszAfterComma;   // into szName: the text after the first comma, or null
};
void ParseKdxlItem(const char* pszItem, KdxlItemRef* pOut);
// The KDXL entry the name begins with, or -1.
int FindKdxlEntry(const char* pszName);
struct KdxlEntry {
    const char* pszName;
    int nViewType;
    int nControl;
    int nLinkFlag;
};
extern const KdxlEntry g_KdxlEntries[27];
// The entry's table window for an item, or null (and *pnEntry -1 when no entry matches).
HWND ResolveKdxlItem(const char* pszItem, int* pnEntry, KdxlItemRef* pRef);

// An Excel selection "Sheet1!R3C2" or "[Book1]Sheet1!R3C2:R4C4": the sheet and the first cell;
// false when it has no "!" or no "C" behind it.
bool ParseExcelSelection(const char* pszSel, char* pszTopic, int cchTopic, int* pnRow, int* pnCol);

// ---- spreadsheet links ----
// Starts a link for a spreadsheet's KDXL request: asks Excel for its selection, connects to the
// sheet and tells the table (message 1264, code 5). Null when no link starts.
tdExcelLinkRec* StartExcelLink(HCONV hconvServer, HSZ hszItem, HWND hTable, int nMode, const KdxlItemRef* pRef);
// Ends one link: the table is told (code 8), the area it wrote blanked, Excel disconnected.
void CloseExcelLink(tdExcelLinkRec* pLink);
// Ends the links of a conversation on an item (hszItem null: every item of the conversation).
void CloseExcelLinksOf(HCONV hconvServer, HSZ hszItem);
void CloseAllExcelLinks();
// Restarts the tables of links whose restart flag is set (the periodic link work).
void RefreshExcelLinks();
// XTYP_XACT_COMPLETE of a link's poke.
void OnExcelPokeDone(HCONV hconvExcel, DWORD dwId, HDDEDATA hResult);
// Excel's current selection ("System" topic, item "Selection"): false when Excel does not answer.
bool GetExcelSelection(char* pszOut, int cchOut);
int ExcelLinkCount();
// The DDE instance of the server (0 before it started).
DWORD DdeServerInstance();

#endif
