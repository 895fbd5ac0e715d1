// The algorithm parameter text ("KEY=VALUE|" pairs) built from and read back into a layout's
// controls, the algorithm defaults files (route defaults, strategy defaults, the hot-key
// algorithm file), and the validation of the controls' values.
// Dependency rule: <windows.h>, the C runtime and the orders and toolkit headers only.
#ifndef KD_ORDERS_ALGOPARAMS_H
#define KD_ORDERS_ALGOPARAMS_H

#include <windows.h>

#include "orders/Dlx.h"

// The current algorithm type and version: one process-wide pair that the dialog, the send path
// and the order pages read.
extern int g_nAlgoType;
extern int g_nAlgoVersion;

// ---- Parameter text ----
bool BuildAlgoDataFromDlx(HWND hWnd, tdDlxItemRec* pList, bool bSave);
bool SaveAlgoDataFromDlx(HWND hWnd, tdDlxItemRec* pList, bool bSave, bool bDefault);
int ReadAlgoTypeVersion(const char* pszText);
int GetAlgoTypeOfOrder(const char* pszText, char* pszRoute);
// 1 found, 0 not found, -1 no layout file. pszOut: 256 bytes; pszCaption may be null.
int DlxValueDisplayText(const char* pszKeyOrId, const char* pszValue, char* pszOut, char* pszCaption, bool bById);
void LoadAlgoTextIntoDialog(HWND hWnd, tdDlxItemRec* pList);

// ---- Defaults files ----
void LoadDlxDefaults(HWND hWnd, tdDlxItemRec* pList);
bool LoadStrategyDefaults(HWND hWnd, tdDlxItemRec* pList);
bool SaveStrategyDefaults(HWND hWnd, tdDlxItemRec* pList);
bool LoadHotKeyDefaults(HWND hWnd, tdDlxItemRec* pList, const char* pszSection, int nType);
bool LoadHotKeyDefaultSection(HWND hWnd, tdDlxItemRec* pList, int nType);
void HotKeyAlgoFilePath(char* pszOut);   // MAX_PATH bytes
void EnsureHotKeyFileVersion();
void ResetDefaultSection(const char* pszSection, const char* pszFile);
void ResetSectionFromLayout(const char* pszSection, const char* pszFile);
bool LoadDlxCurrentValues(const char* pszSection);
bool HotKeySectionHasStrategy(const char* pszSection);
void ClearCurrentSection();

// ---- Validation ----
bool DlxValidateValues(HWND hWnd, tdDlxItemRec* pList, bool bShow);

#endif
