// The algorithm strategy dialog (view 9417) built from a route's layout file, and the run-time
// behaviour of the layout's controls (initial values, actions, events, steps).
// Dependency rule: <windows.h>, the C runtime, the view kit and the orders headers only.
#ifndef KD_ORDERS_ALGOSTRATEGYDLG_H
#define KD_ORDERS_ALGOSTRATEGYDLG_H

#include <windows.h>

#include "orders/Dlx.h"

// ---- Control behaviour ----
void DlxInitControl(HWND hWnd, tdDlxItemRec* pControl);
void DlxRunAction(HWND hWnd, tdDlxItemRec* pList, const char* pszCommand);
void DlxOnControlEvent(tdDlxItemRec* pList, tdDlxItemRec* pControl, HWND hWnd, DWORD dwNotification, int nDetail);
void DlxTrimPrecision(HWND hWnd, tdDlxItemRec* pList, char* pszText);
void DlxStepTimeUp(char* pszText);
void DlxStepTimeDown(char* pszText);
void DlxStepPrice(const char* pszSymbol, char* pszText, bool bUp);
void DlxStepByIncrement(char* pszText, const char* pszKeyword, bool bUp);
void DlxFillContraList(HWND hWnd, const char* pszFile, int nListId);
void DlxSaveContraList(HWND hWnd, const char* pszFile, int nListId);
bool DlxIsDurationOn(HWND hWnd, tdDlxItemRec* pList);

// ---- The dialog ----
// CheckAlgoDlxFile (the entry tickets and hot keys use) is declared in orders/AlgoHotKeys.h.
int ShowAlgoStrategyDlg(HWND hOwner, int nType, void* pRecord, const char* pszHotKey, int nKind,
                        const char* pszText, void* pComplexOrder, void* pDeltaData);
void SetAlgoOrderInfoCaption(char* pszOut);
void FillAlgoOrderFields(HWND hWnd, tdDlxItemRec* pList, const char* pszText);
void SetComplexLegRows(HWND hWnd, tdDlxItemRec* pList);
void PlaceDialogButtons(HWND hWnd);
void DlxEnableAllFields(HWND hWnd, bool bOn);
void DlxSwapControls(HWND hWnd, unsigned nId, bool bEnable, unsigned nOtherId);
void DlxResetSavedControls(HWND hWnd, tdDlxItemRec* pList);

#endif
