// The dynamic quote window's field lookup and cell geometry.
#include "toolkit/CellLookup.h"

#include <string.h>

int FindDisplayItemByName(const DynQuoteField* pTable, int nCount, const DynQuoteField** ppOut, const char* pszName) {
    if (!pTable || !ppOut || !pszName) return kCellMissingInput;
    for (int i = 0; i < nCount; ++i) {
        const char* p = pTable[i].pszLongName;
        if (p && strcmp(p, pszName) == 0) {
            *ppOut = &pTable[i];
            return kCellOk;
        }
    }
    return kCellNotFound;
}

int GetGridCellRect(int n, RECT* pOut, const DynQuoteLayout* pLayout) {
    if (!pOut || !pLayout || pLayout->nRows == 0) return kCellMissingInput;
    const DynQuoteLayout& l = *pLayout;
    int c = n / l.nRows, r = n % l.nRows;
    pOut->left = l.nOriginX + c * (l.nCellWidth + l.nGapX);
    pOut->top = l.nOriginY + l.nGapY + r * (l.nCellHeight + l.nGapY);
    pOut->right = pOut->left + l.nCellWidth;
    pOut->bottom = pOut->top + l.nCellHeight;
    return kCellOk;
}

int GetHeaderCellRect(int n, RECT* pOut, const DynQuoteLayout* pLayout) {
    if (!pOut || !pLayout) return kCellMissingInput;
    const DynQuoteLayout& l = *pLayout;
    // The symbol box's rectangle in the window's client coordinates; without the box the row
    // starts at the client origin.
    RECT rcBox = {0, 0, 0, 0};
    if (HWND hBox = l.hWnd ? GetDlgItem(l.hWnd, IDC_DYNQUOTE_SYMBOL) : nullptr) {
        GetWindowRect(hBox, &rcBox);
        MapWindowPoints(nullptr, l.hWnd, reinterpret_cast<POINT*>(&rcBox), 2);
    }
    pOut->left = rcBox.right + l.nHeaderGap + n * (l.nHeaderGap + l.nHeaderWidth);
    pOut->top = rcBox.top;
    pOut->right = pOut->left + l.nHeaderWidth;
    pOut->bottom = pOut->top + l.nHeaderHeight;
    return kCellOk;
}
