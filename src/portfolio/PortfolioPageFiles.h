// Temporary: the least page routines that the page table names (each page's saved record, its
// save and its colours) and the light table colours of installation type 1, until the page
// files and colour routines of the order and position pages are built.
// Dependency rule: includes <windows.h> and toolkit headers; never frame headers.
#ifndef KD_PORTFOLIO_PORTFOLIOPAGEFILES_H
#define KD_PORTFOLIO_PORTFOLIOPAGEFILES_H

#include <windows.h>

struct tdViewParamsRec;

int LoadOpenPosPage(HWND hWnd);
int SaveOpenPosPage(const char* pszName, void* pView, INT_PTR nArg);
void SetOpenPosColors(HWND hWnd, const tdViewParamsRec* pColors);
int LoadClosedPosPage(HWND hWnd);
int SaveClosedPosPage(const char* pszName, void* pView, INT_PTR nArg);
void SetClosedPosColors(HWND hWnd, const tdViewParamsRec* pColors);
int LoadOrdersPage(HWND hWnd);
int SaveOrdersPage(const char* pszName, void* pView, INT_PTR nArg);
void ResetOrdersColors(HWND hWnd, const tdViewParamsRec* pColors);
int LoadOrderDetailsPage(HWND hWnd);
int SaveOrderDetailsPage(const char* pszName, void* pView, INT_PTR nArg);
void SetOrderDetailsColors(HWND hWnd, const tdViewParamsRec* pColors);
int LoadOrderSummaryPage(HWND hWnd);
int SaveOrderSummaryPage(const char* pszName, void* pView, INT_PTR nArg);
void SetOrderSummaryColors(HWND hWnd, const tdViewParamsRec* pColors);
int LoadPendingPage(HWND hWnd);
int SavePendingPage(const char* pszName, void* pView, INT_PTR nArg);
void SetPendingColors(HWND hWnd, const tdViewParamsRec* pColors);
// The tables of the pages marked for light colours take dark text on white.
void ApplyLightTableColours(HWND hWnd);

#endif
