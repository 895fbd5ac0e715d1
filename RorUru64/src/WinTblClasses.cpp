// WinTblClasses: registration of the table's window classes, the table GDI object cache and the
// drawing objects shared by all tables.
#include "WinTblInt.h"

#include <stdlib.h>

// ---- GDI object cache ----
namespace {
// 60 bytes is exactly the size of a LOGFONTA, the largest fixed key used here. A palette key is 4
// bytes plus 4 per colour, so 14 colours are the most that fit.
enum { kCacheSize = 2048, kKeyRoom = 60 };
enum { KIND_PEN = 1, KIND_BRUSH = 2, KIND_PALETTE = 5, KIND_FONT = 6, KIND_BITMAP = 7 };
struct CacheEntry {
    HGDIOBJ handle;
    int kind;
    int refs;
    int keyLength;
    HINSTANCE instance;
    uint8_t key[kKeyRoom];
};
// Allocated on first use. Entries 0 to g_cacheUsed - 1 are the live ones, without gaps, and their
// order means nothing.
CacheEntry* g_cache = nullptr;
int g_cacheUsed = 0;
int g_cacheHigh = 0;

// The instance counts for bitmaps only, because the same name or id in two modules can be two
// different pictures. With a zero length the pointer value itself is the key, so it is compared
// and never dereferenced.
bool KeyMatches(const CacheEntry& e, int kind, const void* key, int keyLength, HINSTANCE instance) {
    if (e.kind != kind || e.keyLength != keyLength) return false;
    if (kind == KIND_BITMAP && e.instance != instance) return false;
    if (keyLength == 0) return memcmp(e.key, &key, sizeof key) == 0;
    return memcmp(e.key, key, keyLength) == 0;
}
}

// Each successful call gives the caller one reference, to be returned through WtGdiRelease. An
// equal key yields the same handle again, so callers must not alter or delete it directly.
HGDIOBJ WtGdiCacheGet(int kind, const void* key, int keyLength, HINSTANCE instance) {
    if (keyLength < 0 || keyLength > kKeyRoom || (keyLength && !key)) return nullptr;
    if (kind != KIND_PEN && kind != KIND_BRUSH && kind != KIND_PALETTE && kind != KIND_FONT && kind != KIND_BITMAP) return nullptr;
    // If this allocation fails the cache stays null, the loops skip it and the new object is
    // handed out uncached.
    if (!g_cache) g_cache = static_cast<CacheEntry*>(calloc(kCacheSize, sizeof(CacheEntry)));
    for (int i = 0; g_cache && i < g_cacheUsed; ++i) {
        if (KeyMatches(g_cache[i], kind, key, keyLength, instance)) {
            ++g_cache[i].refs;
            return g_cache[i].handle;
        }
    }
    HGDIOBJ h = nullptr;
    switch (kind) {
    case KIND_PEN: h = CreatePenIndirect(static_cast<const LOGPEN*>(key)); break;
    case KIND_BRUSH: h = CreateBrushIndirect(static_cast<const LOGBRUSH*>(key)); break;
    case KIND_PALETTE: h = CreatePalette(static_cast<const LOGPALETTE*>(key)); break;
    case KIND_FONT: h = CreateFontIndirectA(static_cast<const LOGFONTA*>(key)); break;
    case KIND_BITMAP: h = LoadBitmapA(instance, keyLength ? static_cast<const char*>(key) : static_cast<const char*>(key)); break;
    }
    if (!h) return nullptr;
    if (!g_cache || g_cacheUsed >= kCacheSize) return h;   // uncached: deleted on its first release
    CacheEntry& e = g_cache[g_cacheUsed++];
    // The slot can still hold an entry that WtGdiRelease moved down or dropped, so it is wiped
    // before it is filled.
    memset(&e, 0, sizeof e);
    e.handle = h;
    e.kind = kind;
    e.refs = 1;
    e.keyLength = keyLength;
    e.instance = instance;
    if (keyLength) memcpy(e.key, key, keyLength);
    else memcpy(e.key, &key, sizeof key);
    if (g_cacheUsed > g_cacheHigh) g_cacheHigh = g_cacheUsed;
    return h;
}

// Returns 0 for null, -1 while other references remain, and otherwise the result of DeleteObject.
// A handle the cache does not know is deleted at once, which is how uncached objects end.
int WtGdiRelease(HGDIOBJ handle) {
    if (!handle) return 0;
    for (int i = 0; g_cache && i < g_cacheUsed; ++i) {
        if (g_cache[i].handle != handle) continue;
        if (g_cache[i].refs > 1) {
            --g_cache[i].refs;
            return -1;
        }
        // The last entry fills the hole, which keeps the live range gapless. When the released
        // entry is itself the last, it is merely copied onto itself.
        g_cache[i] = g_cache[--g_cacheUsed];
        return DeleteObject(handle);
    }
    return DeleteObject(handle);
}

int WtGdiCacheCount(void) { return g_cacheUsed; }

// Reference counts are ignored here. WtDestroySharedGdi has to run earlier, since a release after
// the reset finds no entry and would call DeleteObject on a handle that is already gone.
void WtGdiCacheReset(void) {
    // The last table is gone: whatever is left in the cache belongs to nobody.
    for (int i = 0; g_cache && i < g_cacheUsed; ++i) DeleteObject(g_cache[i].handle);
    free(g_cache);
    g_cache = nullptr;
    g_cacheUsed = 0;
}

// All 60 bytes are compared, including those after the end of the face name, so leftovers there
// make a separate font. Callers should zero the structure first.
HFONT WtCachedFont(const LOGFONTA* lf) { return static_cast<HFONT>(WtGdiCacheGet(KIND_FONT, lf, sizeof *lf, nullptr)); }

HPEN WtCachedPen(int style, int width, COLORREF colour) {
    // The unused y of the width is set to 0, as it is part of the compared key.
    LOGPEN lp = {(UINT)style, {width, 0}, colour};
    static_assert(sizeof lp == 16, "LOGPEN key is 16 bytes");
    return static_cast<HPEN>(WtGdiCacheGet(KIND_PEN, &lp, sizeof lp, nullptr));
}

HBRUSH WtCachedSolidBrush(COLORREF colour) {
    LOGBRUSH lb = {BS_SOLID, colour, 0};
    static_assert(sizeof lb == 12, "LOGBRUSH key is 12 bytes");
    return static_cast<HBRUSH>(WtGdiCacheGet(KIND_BRUSH, &lb, sizeof lb, nullptr));
}

HBITMAP WtCachedBitmap(HINSTANCE instance, const char* nameOrId) {
    // A value below 0x10000 is a resource id, not a string. Id 107 goes in as the pointer value
    // 107 with length 0.
    if ((UINT_PTR)nameOrId < 0x10000) return static_cast<HBITMAP>(WtGdiCacheGet(KIND_BITMAP, nameOrId, 0, instance));
    size_t n = strlen(nameOrId) + 1;
    // A name over 59 characters has no room in the key. Its bitmap is loaded anew on each call and
    // deleted by its first release.
    if (n > kKeyRoom) return LoadBitmapA(instance, nameOrId);
    return static_cast<HBITMAP>(WtGdiCacheGet(KIND_BITMAP, nameOrId, (int)n, instance));
}

// ---- Shared drawing objects ----
namespace {
HBRUSH g_brushes[8];
HPEN g_pens[8];
HBITMAP g_bitmaps[3];
HICON g_icons[8];

// A 32 x 32 monochrome icon from a grid of 0/1 cells: 1 is black, 0 transparent.
HICON WtMakeCursor(const uint8_t cells[32][32]) {
    // Each row takes 4 bytes. AND 1 with XOR 0 leaves the screen as it is, AND 0 with XOR 0 paints
    // black. Cell x = 10, y = 2 clears bit 0x20 of byte 9.
    uint8_t andPlane[128], xorPlane[128];
    memset(andPlane, 0xFF, sizeof andPlane);
    memset(xorPlane, 0, sizeof xorPlane);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (cells[y][x]) andPlane[y * 4 + x / 8] &= (uint8_t)~(0x80 >> (x % 8));
    return CreateIcon(GetModuleHandleA(nullptr), 32, 32, 1, 1, andPlane, xorPlane);
}

// The arrows of the list-pair buttons: up, down, double up, double down, right, double right,
// left, double left.
void WtBuildCursors() {
    for (int k = 0; k < 8; ++k) {
        // Icons outlive WtDestroySharedGdi, so a later call builds only those still null.
        if (g_icons[k]) continue;
        uint8_t cells[32][32] = {};
        int arrows = (k % 2) ? 2 : 1;
        for (int a = 0; a < arrows; ++a) {
            for (int i = 0; i < 8; ++i) {
                // The first triangle takes steps 8 to 15 and the second 17 to 24, leaving step 16
                // empty. Mirrored as 31 - base they span 7 to 23, still inside the grid.
                int base = 8 + a * 9 + i;
                // Step i covers 2 * i cells about the middle: none for i = 0, 15 to 16 for i = 1,
                // 9 to 22 for i = 7.
                for (int j = 16 - i; j <= 15 + i; ++j) {
                    int x = j, y = base;
                    if (k == 1 || k == 3) y = 31 - base;                // down
                    if (k >= 4) { x = base; y = j; if (k >= 6) x = 31 - base; }   // right / left
                    cells[y][x] = 1;
                }
            }
        }
        g_icons[k] = WtMakeCursor(cells);
    }
}
}

void WtCreateSharedGdi(tdWinTableRec* t) {
    // A COLORREF holds red in its low byte, so 0x0000FF is red and 0xFF0000 blue. If the system
    // colour equals a fixed one, two slots share a handle with two references, and the destroy
    // loop returns both.
    const COLORREF brushes[8] = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF, GetSysColor(COLOR_3DLIGHT), 0xD2D2D2, 0xE6E6E6};
    const COLORREF pens[8] = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF, 0x808080, 0x4D4D4D, 0x969696};
    for (int i = 0; i < 8; ++i) {
        g_brushes[i] = WtCachedSolidBrush(brushes[i]);
        g_pens[i] = WtCachedPen(PS_SOLID, 0, pens[i]);
    }
    // WtCornerBitmap relies on this order of ids.
    const int ids[3] = {107, 106, 105};
    for (int i = 0; i < 3; ++i) g_bitmaps[i] = WtCachedBitmap(t->resInstance, MAKEINTRESOURCEA(ids[i]));
    WtBuildCursors();
}

// The handle is borrowed: the caller must not release it, or the count held by the shared slot is
// lost. It is null before creation and after destruction.
HBRUSH WtSharedBrush(int which) { return which >= 0 && which < 8 ? g_brushes[which] : nullptr; }
HPEN WtSharedPen(int which) { return which >= 0 && which < 8 ? g_pens[which] : nullptr; }
HBITMAP WtCornerBitmap(int id) { return id == 107 ? g_bitmaps[0] : id == 106 ? g_bitmaps[1] : id == 105 ? g_bitmaps[2] : nullptr; }

void WtDestroySharedGdi(void) {
    for (auto& b : g_brushes) { WtGdiRelease(b); b = nullptr; }
    for (auto& p : g_pens) { WtGdiRelease(p); p = nullptr; }
    for (auto& b : g_bitmaps) { WtGdiRelease(b); b = nullptr; }
    // The icons are used by other windows of the program too; they live as long as the process.
}

// ---- Window classes ----
namespace {
struct SuperClass {
    const char* name;
    const char* base;
    int extra;
    WNDPROC baseProc;
    int baseExtra;
};
// The index is shared with PassOn, WtBaseProc and the procs array in WtRegisterClasses, so a new
// or moved entry must change in all of them.
SuperClass g_super[4] = {
    {"WinTblEdit", "edit", 4, nullptr, 0},
    {"WinTblComboBox", "combobox", 4, nullptr, 0},
    {"WinTblCheckComboBox", "combobox", 4, nullptr, 0},
    {"WinTblListBox", "listbox", 8, nullptr, 0},
};
WNDPROC g_fontComboBase = nullptr;
bool g_registered = false;

LRESULT PassOn(int which, HWND h, UINT m, WPARAM w, LPARAM l) {
    // Base procedures go through CallWindowProcA because GetClassInfoA may return a handle instead
    // of a directly callable address.
    WNDPROC base = g_super[which].baseProc;
    return base ? CallWindowProcA(base, h, m, w, l) : DefWindowProcA(h, m, w, l);
}
}

WNDPROC WtBaseProc(int which) {
    if (which == 4) return g_fontComboBase;
    return which >= 0 && which < 4 ? g_super[which].baseProc : nullptr;
}

static LRESULT CALLBACK WinTblListBoxProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_NCCREATE || m == WM_CREATE) {
        // The list box initialises as a standard one only when it sees its own class name.
        CREATESTRUCTA cs = *reinterpret_cast<CREATESTRUCTA*>(l);
        // Only the local copy is changed; the creator's structure keeps the real class name.
        cs.lpszClass = "listbox";
        return PassOn(3, h, m, w, reinterpret_cast<LPARAM>(&cs));
    }
    return PassOn(3, h, m, w, l);
}

static bool WtRegisterPlain(HINSTANCE instance, const char* name, UINT style, int extra, int background, WNDPROC proc) {
    WNDCLASSA wc = {};
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = extra;
    wc.hInstance = instance;
    // Windows takes a system colour index plus one as a background brush, so that index 0 differs
    // from no brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>((INT_PTR)(background + 1));
    wc.lpszClassName = name;
    return RegisterClassA(&wc) != 0;
}

static bool WtRegisterSuper(HINSTANCE instance, const char* name, const char* base, int extra, WNDPROC proc,
                            WNDPROC* baseProc, int* baseExtra) {
    WNDCLASSA wc = {};
    if (!GetClassInfoA(nullptr, base, &wc)) return false;
    *baseProc = wc.lpfnWndProc;
    *baseExtra = wc.cbWndExtra;
    // The program's editor classes are global; a library with its own copy of the table control
    // registers them for its own instance (a second global class of the same name would fail),
    // and its tables make their editors with that instance.
    const bool global = instance == GetModuleHandleA(nullptr);
    wc.style = (wc.style & ~(CS_PARENTDC | CS_GLOBALCLASS)) | (global ? CS_GLOBALCLASS : 0);
    wc.hInstance = instance;
    wc.lpszClassName = name;
    // The base control keeps its own window bytes at the front; the added ones start at offset
    // baseExtra. With 6 base bytes and 4 extra, they are bytes 6 to 9.
    wc.cbWndExtra += extra;
    wc.lpfnWndProc = proc;
    return RegisterClassA(&wc) != 0;
}

int WtRegisterClasses(HINSTANCE instance) {
    // Once everything has been registered, later calls return 1 whatever instance they pass.
    if (g_registered) return 1;
    if (!WtRegisterPlain(instance, "WinTbl", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, 4, COLOR_WINDOW, WinTableWndProc)) return 0;
    if (!WtRegisterPlain(instance, "WinTblSizer", CS_HREDRAW | CS_VREDRAW, 4, COLOR_INACTIVEBORDER, WtSizerProc)) return 0;
    const WNDPROC procs[4] = {WinTblEditProc, WinTblComboBoxProc, WinTblCheckComboBoxProc, WinTblListBoxProc};
    for (int i = 0; i < 4; ++i) {
        SuperClass& s = g_super[i];
        if (!WtRegisterSuper(instance, s.name, s.base, s.extra, procs[i], &s.baseProc, &s.baseExtra)) return 0;
    }
    // The font combo's base size is received here and dropped; only its base procedure is kept,
    // reached as index 4 of WtBaseProc.
    int extra = 0;
    if (!WtRegisterSuper(instance, "WinTblFontCombo", "combobox", 4, WinTblFontComboProc, &g_fontComboBase, &extra)) return 0;
    if (!WtRegisterScrollBar(instance)) return 0;
    g_registered = true;
    return 1;
}
