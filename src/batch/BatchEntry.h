// The Batch Entry screen (view 5932, view types 201 and 202): its per-window data and the
// operations its commands run. The screen's file is BatchEntry.cpp; the column commands are
// BatchColumns.cpp, the profiles BatchProfiles.cpp, the cam lists BatchCamLists.cpp.
// Dependency rule: as BatchOrder.h, plus the trade defaults and the view kit.
#ifndef KD_BATCH_BATCHENTRY_H
#define KD_BATCH_BATCHENTRY_H

#include <windows.h>

#include "batch/BatchOrder.h"
#include "defaults/TradeDefaults.h"

enum { VT_BATCHORDER_ONESHOT = 202, BATCH_NAME_CHARS = 29, BATCH_NEW_NAME_CHARS = 9 };

struct BatchWindow {
    HWND hWnd = nullptr;
    int nViewType = 201;
    char szBatchName[BATCH_NAME_CHARS + 1] = "";
    // The "BatOrd.oet" parts: the view block, the trade defaults and the preferences.
    BYTE abViewParams[792] = {};
    bool bHasViewParams = false;
    TradeDefaults Defaults;
    BatchPrefs Prefs = {};
    int nOwnProfile = 0;           // non-zero: a profile change from elsewhere is not taken
    int nProfileKind = 4;
    float fSizeIncrement = 0;
    char szSymbol[32] = "Batch";
    bool bLoadRefused = false;     // the shown name's file was refused: saved only on Save
};

BatchWindow* BatchWindowOf(HWND hWnd);

// The program-wide batch state shared by every Batch Entry window.
extern int g_nBatchPacing;               // -1: every order at once
extern int g_nBatchTemplateType;         // the settings-record template's type (201 or 202)
extern char g_szBatchTemplateName[BATCH_NAME_CHARS + 1];

HWND OpenBatchEntry(HWND hParent, int nDefaultPlacement);
void SetBatchCaption(HWND hWnd, bool bCreation);

// ---- profiles and preferences ----
int LoadBatchProfiles(HWND hWnd, bool bReadOnly);
void SaveBatchProfiles(HWND hWnd);
void ApplyBatchProfileChoice(HWND hWnd, const char* pszName);
void ShowBatchContextMenu(HWND hWnd, POINT pt);
bool HasBatchName(HWND hWnd);
void EditBatchPreferences(HWND hWnd);

// ---- cam lists ----
struct BatchCamList {
    int32_t nKind;          // 0: free
    char szHeader[20];
    char szChoices[2048];
};
extern BatchCamList g_aBatchCamLists[3];
void LoadBatchCamLists();
void NotifyBatchWindows(HWND hWnd, bool bPermitted);
void SetBatchColumnChoices(HWND hWnd, bool bShow, int nFieldId, const char* pszChoices, const char* pszHeader);
void UpdateBatchAccountColumn(HWND hWnd);
void MarkAllBatchWindows();
// The key (list id << 16 plus the record number) of a chosen cam-list text: among the login
// account's batch records, or the account's records in the record store; 0 when not found.
int FindBatchRecCamListKey(const char* pszText, int nListId);
int FindAccountCamListKey(const char* pszText, int nListId, const char* pszAccount);
// A Cam List column's choices for the row's account (the list its title names).
void SetCamListChoices(tdWinTableRec* t, int nCol, int nRow);
// The TradeInAcct column's choices: the account list's trading entries (none with trade-in off).
void SetTradeInAccountChoices(tdWinTableRec* t);
// The Route column's choices for the row: a trade-in row's account routes, else the offered ones.
void SetRouteChoices(tdWinTableRec* t, int nCol, int nRow);
// Before a cell of the row is edited: the column's choices, and a trade-in row set up from its
// account's entry for the row's route.
void PrepareBatchCellChoices(tdWinTableRec* t, int nCol, int nRow);

// ---- column commands ----
void FillSetColumnCombo(HWND hWnd);
void FillColumnValueCombo(HWND hWnd, int nFieldId);
void FillScaleDirectionCombo(HWND hWnd);
void FillScaleAmountCombo(HWND hWnd, bool bLimited);
void ApplyColumnValue(HWND hWnd, int nFieldId, const char* pszValue);
void ScaleBatchShares(HWND hWnd, int nDirection, int nKind, const char* pszAmount);
void CoverBatch(HWND hWnd, int nCommand);
struct BatchScaleParams {
    char szSymbol[32];
    char szSide[8];
    int nTotal;
    int nClip;
    double dStart;
    double dIncrement;
};
void CreateScaledBatch(HWND hWnd, const BatchScaleParams& p, const char* pszRoute);
// A row's new share count under Apply Scale (direction 0 up, 1 down, 2 set; kind 0 %, 1 shares,
// 2 to 4 a $ amount shared by nCount rows at dPrice); -1 leaves the row (a $ amount at price 0).
int ScaledShares(int nOld, int nDirection, int nKind, double dAmount, int nCount, double dPrice);
// The rows of a scaled batch (at most nMax); their count.
int BuildScaledLadder(const BatchScaleParams& p, const char* pszRoute, BatchRow* pRows, int nMax);
void SetRowPriceFromQuote(HWND hWnd, int nCommand);
void StepRowPrice(HWND hWnd, int nCommand);
void SetRowSharesFromPosition(HWND hWnd);
void EditRowManualTicket(HWND hWnd, int nRow);
void ApplyManualTicketToAllRows(tdWinTableRec* t, const ManualTicketRec* pRec);
void ApplyAlgoToSameRouteRows(tdWinTableRec* t, tdOrderExtRec* pRec);
int AddColumnChoiceMenuItems(tdWinTableRec* t, const BatchColumnRule& rule, int nClickedField);

// ---- row editing ----
LRESULT OnBatchTableCommand(HWND hWnd, int nCode, tdWinTableRec* t);
int EditBatchRowAlgo(HWND hWnd, int nRow, int nMode);

#endif
