// Temporary: the least page routines of the page table. No page keeps a saved record yet, so
// loads and saves do nothing; a page's colours are its table's dark text on white until the
// colour blocks have contents.
#include "portfolio/PortfolioPageFiles.h"

#include "WinTbl.h"
#include "portfolio/PortfolioPages.h"

namespace {

int NoPageFile(HWND) { return 0; }
int NoPageSave(const char*, void*, INT_PTR) { return 0; }

void PlainColors(HWND hWnd, int nTableId)
{
    tdWinTableRec* t = WtFromWindow(GetDlgItem(hWnd, nTableId));
    if (!t) return;
    WtSet(t, WT_COLOR_DEFAULT, 2, RGB(0, 0, 0), static_cast<int>(RGB(255, 255, 255)));
    WtSetColorIndexColors(t, 0, RGB(0, 0, 0), RGB(255, 255, 255));
}

} // namespace

int LoadOpenPosPage(HWND h) { return NoPageFile(h); }
int SaveOpenPosPage(const char* p, void* v, INT_PTR n) { return NoPageSave(p, v, n); }
void SetOpenPosColors(HWND h, const tdViewParamsRec*) { PlainColors(h, 8816); }
int LoadClosedPosPage(HWND h) { return NoPageFile(h); }
int SaveClosedPosPage(const char* p, void* v, INT_PTR n) { return NoPageSave(p, v, n); }
void SetClosedPosColors(HWND h, const tdViewParamsRec*) { PlainColors(h, 6525); }
int LoadOrdersPage(HWND h) { return NoPageFile(h); }
int SaveOrdersPage(const char* p, void* v, INT_PTR n) { return NoPageSave(p, v, n); }
void ResetOrdersColors(HWND h, const tdViewParamsRec*) { PlainColors(h, 6527); }
int LoadOrderDetailsPage(HWND h) { return NoPageFile(h); }
int SaveOrderDetailsPage(const char* p, void* v, INT_PTR n) { return NoPageSave(p, v, n); }
void SetOrderDetailsColors(HWND h, const tdViewParamsRec*) { PlainColors(h, 6526); }
int LoadOrderSummaryPage(HWND h) { return NoPageFile(h); }
int SaveOrderSummaryPage(const char* p, void* v, INT_PTR n) { return NoPageSave(p, v, n); }
void SetOrderSummaryColors(HWND h, const tdViewParamsRec*) { PlainColors(h, 6523); }
int LoadPendingPage(HWND h) { return NoPageFile(h); }
int SavePendingPage(const char* p, void* v, INT_PTR n) { return NoPageSave(p, v, n); }
void SetPendingColors(HWND h, const tdViewParamsRec*) { PlainColors(h, 5957); }

void ApplyLightTableColours(HWND hWnd)
{
    for (const PortPageDesc* d = PortPageTable; d->index >= 0; ++d)
        if ((d->pageFlags & PPF_LIGHT_COLORS) && d->tableId) PlainColors(hWnd, d->tableId);
}
