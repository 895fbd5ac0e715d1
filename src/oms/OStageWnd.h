// The OMS Staging window (view type 401): the top-level orders of the OMS book that wait for the
// staging desk (unconfirmed) above those it confirmed, the actions on them and a ticket that
// stages, edits and deletes orders; each new unconfirmed order raises an alert.
// Dependency rule: <windows.h> and the OMS row.
#ifndef KD_OMS_OSTAGEWND_H
#define KD_OMS_OSTAGEWND_H

#include <windows.h>

#include <string>

#include "oms/OmsRow.h"

class COMSAlertDlg;

HWND OpenOStageWnd(HWND hParent, int nKind, void* pArg);
HWND FindOStageWnd();
// The window's side of its watcher: -1 when the row is not shown (it is to be inserted), else 0.
int UpdateStagingRow(HWND hWnd, const OMSREC& row);
int InsertStagingRow(HWND hWnd, const OMSREC& row);
// The ticket's lists: the routes (the row's selected when given) with their expirations and
// order types; and the accounts and the login user.
void FillStagingRouteLists(HWND hWnd, const OMSREC* pRow);
void RefreshStagingAccounts();
// Whether a row waits for the staging desk; whether the desk can confirm or reject it.
bool IsStagingUnconfirmed(const OMSREC& row);
bool StagingRowConfirmable(const OMSREC& row);
bool StagingRowRejectable(const OMSREC& row);
// The staging row colour index.
int StagingRowColor(const OMSREC& row);
// Reads the ticket into a row: the missing required fields ("  Volume, Symbol."), empty when
// none.
std::string ReadStagingTicket(HWND hWnd, OMSREC* pRow, bool* pbAutoConfirm);
// The alert window, made on first use (null before).
COMSAlertDlg* StagingAlertWnd(bool bMake);
// Adds a text to the window's combo box 1038 unless it holds exactly that text.
void AddComboTextOnce(HWND hWnd, const char* pszText);

#endif
