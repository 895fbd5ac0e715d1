#include "toolkit/GdiCache.h"

#include <stdlib.h>
#include <string.h>

namespace {

// Allocated on the first request and kept to the end of the process; entries in use stay packed
// at the front, in no particular order.
GdiCacheEntry* g_pTable = nullptr;
int g_nUsed = 0;

HGDIOBJ CreateByKind(int nKind, const void* pKey, int cbKey, HMODULE hModule) {
    switch (nKind) {
    case GDI_PEN: return CreatePenIndirect(static_cast<const LOGPEN*>(pKey));
    case GDI_BRUSH: return CreateBrushIndirect(static_cast<const LOGBRUSH*>(pKey));
    case GDI_PALETTE: return CreatePalette(static_cast<const LOGPALETTE*>(pKey));
    case GDI_FONT: return CreateFontIndirectA(static_cast<const LOGFONTA*>(pKey));
    case GDI_BITMAP:
        (void)cbKey;
        return LoadBitmapA(hModule, static_cast<const char*>(pKey));
    default: return nullptr;
    }
}

bool Matches(const GdiCacheEntry& e, int nKind, const void* pKey, int cbKey, HMODULE hModule) {
    if (e.nKind != nKind) return false;
    if (nKind == GDI_BITMAP && e.hModule != hModule) return false;
    if (cbKey > 0) return memcmp(e.abKey, pKey, cbKey) == 0;
    const void* pStored;
    memcpy(&pStored, e.abKey, sizeof pStored);
    return pStored == pKey;
}

} // namespace

HGDIOBJ GetCachedGdiObject(int nKind, const void* pKey, int cbKey, HMODULE hModule) {
    if (!pKey && cbKey > 0) return nullptr;
    if (cbKey > static_cast<int>(sizeof(g_pTable->abKey))) cbKey = sizeof(g_pTable->abKey);
    if (!g_pTable) {
        g_pTable = static_cast<GdiCacheEntry*>(calloc(kGdiCacheSize, sizeof(GdiCacheEntry)));
    }
    if (g_pTable) {
        for (int i = 0; i < g_nUsed; ++i) {
            if (Matches(g_pTable[i], nKind, pKey, cbKey, hModule)) {
                ++g_pTable[i].nRefs;
                return g_pTable[i].hObject;
            }
        }
    }
    HGDIOBJ h = CreateByKind(nKind, pKey, cbKey, hModule);
    if (!h) return nullptr;
    // A full table hands out uncached objects; ReleaseGdiObject deletes them on their first
    // give-back because it does not find them.
    if (!g_pTable || g_nUsed >= kGdiCacheSize) return h;
    GdiCacheEntry& e = g_pTable[g_nUsed++];
    memset(&e, 0, sizeof e);
    e.hObject = h;
    e.nKind = nKind;
    e.nRefs = 1;
    e.hModule = nKind == GDI_BITMAP ? hModule : nullptr;
    if (cbKey > 0) memcpy(e.abKey, pKey, cbKey);
    else memcpy(e.abKey, &pKey, sizeof pKey);
    return h;
}

int ReleaseGdiObject(HGDIOBJ hObject) {
    if (!hObject) return 0;
    for (int i = 0; g_pTable && i < g_nUsed; ++i) {
        if (g_pTable[i].hObject != hObject) continue;
        if (g_pTable[i].nRefs > 1) {
            --g_pTable[i].nRefs;
            return -1;
        }
        g_pTable[i] = g_pTable[--g_nUsed];
        memset(&g_pTable[g_nUsed], 0, sizeof(GdiCacheEntry));
        break;
    }
    return DeleteObject(hObject);
}

HPEN GetCachedPenIndirect(const LOGPEN* pLogPen) {
    return static_cast<HPEN>(GetCachedGdiObject(GDI_PEN, pLogPen, sizeof(LOGPEN), nullptr));
}

HPEN GetCachedPen(int nStyle, int nWidth, COLORREF clr) {
    LOGPEN lp;
    memset(&lp, 0, sizeof lp);
    lp.lopnStyle = nStyle;
    lp.lopnWidth.x = nWidth;
    lp.lopnWidth.y = 0;
    lp.lopnColor = clr;
    return GetCachedPenIndirect(&lp);
}

HBRUSH GetCachedBrush(const LOGBRUSH* pLogBrush) {
    return static_cast<HBRUSH>(GetCachedGdiObject(GDI_BRUSH, pLogBrush, sizeof(LOGBRUSH), nullptr));
}

HBRUSH GetCachedSolidBrush(COLORREF clr) {
    LOGBRUSH lb = {BS_SOLID, clr, 0};
    return GetCachedBrush(&lb);
}

HPALETTE GetCachedPalette(const LOGPALETTE* pLogPalette) {
    // Only version, count and the first colour form the key: the program has one palette.
    return static_cast<HPALETTE>(GetCachedGdiObject(GDI_PALETTE, pLogPalette, 8, nullptr));
}

HFONT GetCachedFont(const LOGFONTA* pLogFont) {
    return static_cast<HFONT>(GetCachedGdiObject(GDI_FONT, pLogFont, sizeof(LOGFONTA), nullptr));
}

HBITMAP GetCachedBitmap(HMODULE hModule, const char* pszName) {
    if (IS_INTRESOURCE(pszName)) {
        return static_cast<HBITMAP>(GetCachedGdiObject(GDI_BITMAP, pszName, 0, hModule));
    }
    int cb = static_cast<int>(strlen(pszName)) + 1;
    if (cb > 60) cb = 60;
    return static_cast<HBITMAP>(GetCachedGdiObject(GDI_BITMAP, pszName, cb, hModule));
}

int GdiCacheCount() { return g_nUsed; }
