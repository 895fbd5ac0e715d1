// GDI object cache: equal pens, brushes, fonts, palettes and bitmaps are created once and shared.
// Dependency rule: includes only <windows.h>; every subsystem (and the view kit's drawing code)
// may include it. Objects taken here are given back with ReleaseGdiObject, never deleted.
#ifndef KD_TOOLKIT_GDICACHE_H
#define KD_TOOLKIT_GDICACHE_H

#include <windows.h>

#include <stddef.h>

enum GdiKind { GDI_PEN = 1, GDI_BRUSH = 2, GDI_PALETTE = 5, GDI_FONT = 6, GDI_BITMAP = 7 };

// One cache slot. The key is the first bytes of the creation record (or, for a key length of 0,
// the key pointer value). Bitmaps also remember the module they were loaded from: the table
// control loads its bitmaps from its own module, and the same id there is another picture.
struct GdiCacheEntry {
    HGDIOBJ hObject;     // 0
    int nKind;           // 4
    int nRefs;           // 8
    BYTE abKey[60];      // 12
    HMODULE hModule;     // 72
};
static_assert(sizeof(GdiCacheEntry) == 76, "GdiCacheEntry");
static_assert(offsetof(GdiCacheEntry, abKey) == 12, "GdiCacheEntry.abKey");

const int kGdiCacheSize = 2048;

HGDIOBJ GetCachedGdiObject(int nKind, const void* pKey, int cbKey, HMODULE hModule);
// -1 while other holders remain, otherwise the result of deleting the object.
int ReleaseGdiObject(HGDIOBJ hObject);

HPEN GetCachedPenIndirect(const LOGPEN* pLogPen);
HPEN GetCachedPen(int nStyle, int nWidth, COLORREF clr);
HBRUSH GetCachedBrush(const LOGBRUSH* pLogBrush);
HBRUSH GetCachedSolidBrush(COLORREF clr);
HPALETTE GetCachedPalette(const LOGPALETTE* pLogPalette);
HFONT GetCachedFont(const LOGFONTA* pLogFont);
// pszName is a resource name or an integer id (MAKEINTRESOURCE).
HBITMAP GetCachedBitmap(HMODULE hModule, const char* pszName);

// Entries in use (for tests and the object-tracking window).
int GdiCacheCount();

#endif
