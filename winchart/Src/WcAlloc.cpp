// Chart objects: the private heap, the handle table, the library's GDI objects, and creating and
// freeing objects of every level.
//
// Handles are not addresses. A handle names a slot of the handle table and carries the slot's
// generation: (slot + 1) << 10 | generation (10 bits). Freeing an object empties its slot and
// moves the generation on, so a stale handle, a handle of a shut-down library or a made-up value
// finds an empty slot or another generation and is refused without touching freed memory. The
// record still holds its own handle in its first field, as the object model asks.
#include "WinChartInt.h"
#include "WcFatal.h"

#include <float.h>
#include <limits.h>
#include <string.h>
#include <time.h>

#include "feed/Feed.h"
#include "toolkit/EventLog.h"
#include "toolkit/GdiCache.h"
#include "toolkit/MsgBox.h"

namespace {

// One entry of the handle table. p is null while the slot is free; uGen outlives the object, which
// is how a reused slot tells its old handles from the new one.
struct HandleSlot {
    WcObject* p;
    uint32_t uGen;
    int32_t nNextFree;  // free-list link, -1 at the end
};

// Null while the library is not started; allocations made then fail and are counted.
HANDLE g_hHeap = nullptr;
HandleSlot* g_pSlots = nullptr;  // general heap: it must outlive the private heap's blocks
int g_nSlots = 0, g_nSlotCap = 0, g_nFreeSlot = -1;
WcObject* g_pRoot = nullptr;

// The five counters the shutdown sums.
int g_nLiveBlocks = 0, g_nFailedHeap = 0, g_nLocks = 0, g_nLiveGdi = 0, g_nFailedRelease = 0;

const uint32_t kGenMask = 0x3FF;

// Slot 0 with generation 1 gives 1 << 10 | 1 = 1025. Adding one to the slot keeps every handle
// different from 0, the value used for failure.
INT_PTR MakeHandle(int nSlot, uint32_t uGen) { return static_cast<INT_PTR>(((nSlot + 1) << 10) | (uGen & kGenMask)); }

// Gives p a slot and returns its handle, or 0 when the table cannot grow. Freed slots are used
// before new ones. Growth may move the table, so keep slot numbers across this call and not slot
// addresses.
INT_PTR TakeSlot(WcObject* p) {
    int n;
    if (g_nFreeSlot >= 0) {
        n = g_nFreeSlot;
        g_nFreeSlot = g_pSlots[n].nNextFree;
    } else {
        if (g_nSlots == g_nSlotCap) {
            int nCap = g_nSlotCap ? g_nSlotCap * 2 : 64;
            // The table doubles from 64 up to 1048576 slots. The highest slot plus one, shifted by
            // 10, is then 1 << 30, which still fits a positive int.
            if (nCap > (1 << 20)) return 0;
            void* pNew = g_pSlots ? HeapReAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, g_pSlots, nCap * sizeof(HandleSlot))
                                  : HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, nCap * sizeof(HandleSlot));
            // g_pSlots is replaced only after this test, so a failed growth leaves the old table
            // and its handles working.
            if (!pNew) return 0;
            g_pSlots = static_cast<HandleSlot*>(pNew);
            g_nSlotCap = nCap;
        }
        n = g_nSlots++;
        g_pSlots[n].uGen = 1;
    }
    g_pSlots[n].p = p;
    g_pSlots[n].nNextFree = -1;
    return MakeHandle(n, g_pSlots[n].uGen);
}

// Empties the slot a handle names. It checks the slot number but not the generation, so pass a
// handle that ChartLibObjectOf has accepted or a live record's own hSelf.
void DropSlot(INT_PTR h) {
    int n = static_cast<int>((static_cast<uint32_t>(h) >> 10)) - 1;
    if (n < 0 || n >= g_nSlots) return;
    g_pSlots[n].p = nullptr;
    g_pSlots[n].uGen = (g_pSlots[n].uGen + 1) & kGenMask;
    // Generations run from 1 to 1023: 1023 + 1 masks to 0, which becomes 1.
    if (!g_pSlots[n].uGen) g_pSlots[n].uGen = 1;
    // The freed slot goes to the head of the list and is the next one handed out, so the
    // generation must already have moved on.
    g_pSlots[n].nNextFree = g_nFreeSlot;
    g_nFreeSlot = n;
}

// Appends p to the parent's children, a ring in which the first child's pPrev is the last child.
// That reaches the end without a walk, and an only child points at itself both ways.
void LinkChild(WcObject* pParent, WcObject* p) {
    WcObject* pFirst = pParent->pFirstChild;
    if (!pFirst) {
        pParent->pFirstChild = p;
        p->pPrev = p->pNext = p;
    } else {
        WcObject* pLast = pFirst->pPrev;
        p->pPrev = pLast;
        p->pNext = pFirst;
        pLast->pNext = p;
        pFirst->pPrev = p;
    }
    ++pParent->uChildCount;
}

// Takes p out of its parent's ring. p must be linked there, or be a root without a parent. pParent
// is left set, and ChartLibFreeObject still uses it afterwards.
void UnlinkChild(WcObject* p) {
    WcObject* pParent = p->pParent;
    if (!pParent) return;
    if (p->pNext == p) {
        pParent->pFirstChild = nullptr;
    } else {
        p->pPrev->pNext = p->pNext;
        p->pNext->pPrev = p->pPrev;
        // When the first child leaves, its successor becomes first and the order of the rest is
        // kept.
        if (pParent->pFirstChild == p) pParent->pFirstChild = p->pNext;
    }
    p->pPrev = p->pNext = nullptr;
    --pParent->uChildCount;
}

}  // namespace

// The result is a kind number as ChartLibCreateGdi and ChartLibReleaseGdi take it. 0 means the
// variable holds no GDI object, so there is nothing to release.
int ChartLibGdiKindOfVar(int n) {
    switch (n) {
    case WCV_BITMAP: return 1;
    case WCV_BRUSH: return 2;
    case WCV_FONT: return 5;
    case WCV_PALETTE: return 7;
    case WCV_PEN7: case WCV_PEN8: case WCV_PEN9: return 8;
    default: return 0;
    }
}

// ---- heap ----

bool ChartLibHeapUp() { return g_hHeap != nullptr; }

bool ChartLibCreateHeap() {
    // A maximum size of 0 makes the heap growable. A second call keeps the existing heap.
    if (!g_hHeap) g_hHeap = HeapCreate(0, 4096, 0);
    return g_hHeap != nullptr;
}

void ChartLibDestroyHeap() {
    // This drops all remaining blocks at once without running ChartLibFree, so g_nLiveBlocks keeps
    // its value until the counters are reset.
    if (g_hHeap) HeapDestroy(g_hHeap);
    g_hHeap = nullptr;
    // The table stays, every slot emptied with its generation moved on: a handle from before
    // the shutdown never names an object of the next start.
    g_nFreeSlot = -1;
    // Going down from the top slot leaves slot 0 at the head of the free list, so the next start
    // hands out slots from 0 upwards.
    for (int n = g_nSlots - 1; n >= 0; --n) {
        g_pSlots[n].p = nullptr;
        g_pSlots[n].uGen = (g_pSlots[n].uGen + 1) & kGenMask;
        if (!g_pSlots[n].uGen) g_pSlots[n].uGen = 1;
        g_pSlots[n].nNextFree = g_nFreeSlot;
        g_nFreeSlot = n;
    }
    g_pRoot = nullptr;
}

// Returns a zeroed block from the private heap, or null with a heap failure counted. New records
// rely on the zeroing for every field they do not set.
void* ChartLibAlloc(size_t cb) {
    if (!g_hHeap) {
        ++g_nFailedHeap;
        return nullptr;
    }
    void* p = HeapAlloc(g_hHeap, HEAP_ZERO_MEMORY, cb);
    if (!p) {
        // HeapCompact merges free blocks and returns the largest one, so the second attempt is
        // made only when that block could hold the request.
        size_t cbLargest = HeapCompact(g_hHeap, 0);
        if (cbLargest >= cb) p = HeapAlloc(g_hHeap, HEAP_ZERO_MEMORY, cb);
    }
    if (!p) {
        ++g_nFailedHeap;
        return nullptr;
    }
    ++g_nLiveBlocks;
    return p;
}

void ChartLibFree(void* p) {
    if (!p || !g_hHeap) return;
    // A refused free leaves the block counted as live and adds a heap failure.
    if (HeapFree(g_hHeap, 0, p))
        --g_nLiveBlocks;
    else
        ++g_nFailedHeap;
}

// The block, lock and GDI counts fall again on release, while the two failure counts only rise
// until a reset.
int ChartLibCounterSum() { return g_nLiveBlocks + g_nFailedHeap + g_nLocks + g_nLiveGdi + g_nFailedRelease; }

void ChartLibCounters(int an[5]) {
    an[0] = g_nLiveBlocks;
    an[1] = g_nFailedHeap;
    an[2] = g_nLocks;
    an[3] = g_nLiveGdi;
    an[4] = g_nFailedRelease;
}

void ChartLibResetCounters() { g_nLiveBlocks = g_nFailedHeap = g_nLocks = g_nLiveGdi = g_nFailedRelease = 0; }

// ---- handles ----

WcObject* ChartLibObjectOf(INT_PTR h) {
    if (!h || !g_pSlots) return nullptr;
    // Slot and generation come from the low 32 bits. The later comparison of hSelf with the whole
    // handle refuses a 64-bit value that differs only in its upper half.
    uint32_t u = static_cast<uint32_t>(h);
    int n = static_cast<int>(u >> 10) - 1;
    if (n < 0 || n >= g_nSlots) return nullptr;
    WcObject* p = g_pSlots[n].p;
    if (!p || g_pSlots[n].uGen != (u & kGenMask) || p->hSelf != h) return nullptr;
    return p;
}

// A lock is only a count and does not stop the object from being freed. A null result took no
// lock, so unlock only after a record came back.
WcObject* ChartLibLockHandle(INT_PTR h) {
    WcObject* p = ChartLibObjectOf(h);
    if (p) ++g_nLocks;
    return p;
}

void ChartLibUnlockHandle(INT_PTR) { --g_nLocks; }

WcObject* ChartLibRoot() { return g_pRoot; }

// Levels rise by 0x2000 from parent to child, so the climb stops at the first record no deeper
// than uLevel. That may be p itself; the result is null when p already lies above the level asked
// for.
WcObject* ChartLibAncestor(WcObject* p, uint32_t uLevel) {
    while (p && p->uLevel > uLevel) p = p->pParent;
    return p && p->uLevel == uLevel ? p : nullptr;
}

// The nearest record with bit n in its set mask supplies the value, starting with p itself. The
// root is created with bits 0 to 9 set, so a lookup of those variables ends there at the latest.
INT_PTR ChartLibInherited(const WcObject* p, int n) {
    for (; p; p = p->pParent)
        if (p->uSetMask & (1u << n)) return p->aVar[n];
    return 0;
}

// ---- GDI ----

namespace {
ChartLibFatalHook s_pfnFatal = nullptr;
}

// Returns the previous hook so that the caller can put it back.
ChartLibFatalHook SetChartLibFatalHook(ChartLibFatalHook pfn) {
    ChartLibFatalHook pfnOld = s_pfnFatal;
    s_pfnFatal = pfn;
    return pfnOld;
}

void ChartLibFatal(const char* pszText, int nExitCode) {
    // A hook that returns does not prevent the exit below.
    if (s_pfnFatal) s_pfnFatal(pszText, nExitCode);
    LogTrace(pszText);
    ExitProcess(static_cast<UINT>(nExitCode));
}

// nKind decides what pArg points at: a description structure for kinds 1, 2, 5, 7, 8 and 9, the DC
// itself for 4 and the window itself for 6. The object must be given back through
// ChartLibReleaseGdi with the same kind, or with another that takes the same release branch, to
// keep the live count right.
HGDIOBJ ChartLibCreateGdi(const void* pArg, int nKind) {
    HGDIOBJ h = nullptr;
    switch (nKind) {
    case 1: h = pArg ? CreateBitmapIndirect(static_cast<const BITMAP*>(pArg)) : nullptr; break;
    case 2: h = pArg ? GetCachedBrush(static_cast<const LOGBRUSH*>(pArg)) : nullptr; break;
    case 3: {
        // Kind 3 reads three values, DC, width and height, without a null test. Sizes below 1 are
        // raised to 1, so an empty area still gets a bitmap.
        const INT_PTR* pa = static_cast<const INT_PTR*>(pArg);
        int w = static_cast<int>(pa[1]), hgt = static_cast<int>(pa[2]);
        h = CreateCompatibleBitmap(reinterpret_cast<HDC>(pa[0]), w > 0 ? w : 1, hgt > 0 ? hgt : 1);
        break;
    }
    case 4: h = CreateCompatibleDC(static_cast<HDC>(const_cast<void*>(pArg))); break;
    case 5: h = pArg ? GetCachedFont(static_cast<const LOGFONTA*>(pArg)) : nullptr; break;
    case 6: h = GetDC(static_cast<HWND>(const_cast<void*>(pArg))); break;
    case 7: h = pArg ? GetCachedPalette(static_cast<const LOGPALETTE*>(pArg)) : nullptr; break;
    case 8: h = pArg ? GetCachedPenIndirect(static_cast<const LOGPEN*>(pArg)) : nullptr; break;
    case 9: {
        const RECT* prc = static_cast<const RECT*>(pArg);
        h = prc ? CreateRectRgnIndirect(prc) : CreateRectRgn(0, 0, 0, 0);
        break;
    }
    default: break;
    }
    // Without the object the chart cannot go on drawing; the exit code says it failed (the
    // program used to report this end as a success).
    if (!h) ChartLibFatal("Exit - No 9", -1);
    ++g_nLiveGdi;
    return h;
}

// Returns 1 when the object was released. A null handle or a refused release counts as failed and
// leaves the live count alone. hWnd matters only for kind 6, where it must be the window the DC
// came from.
int ChartLibReleaseGdi(HWND hWnd, int nKind, HGDIOBJ h) {
    if (!h) {
        ++g_nFailedRelease;
        return 0;
    }
    int nOk;
    switch (nKind) {
    case 4: nOk = DeleteDC(static_cast<HDC>(h)); break;
    case 6: nOk = ReleaseDC(hWnd, static_cast<HDC>(h)); break;
    default: nOk = ReleaseGdiObject(h) != 0; break;
    }
    if (!nOk) {
        ++g_nFailedRelease;
        return 0;
    }
    --g_nLiveGdi;
    return 1;
}

// Releases the library's own GDI object of generic variable n on p (nothing when the caller's).
void ChartLibReleaseOwnedVar(WcObject* p, int n) {
    if (!(p->uOwnedMask & (1u << n))) return;
    int nKind = ChartLibGdiKindOfVar(n);
    if (nKind && p->aVar[n]) ChartLibReleaseGdi(nullptr, nKind, reinterpret_cast<HGDIOBJ>(p->aVar[n]));
    // aVar keeps the old handle value; clearing this bit is what prevents a second release.
    p->uOwnedMask &= ~(1u << n);
    if (n == WCV_FONT) p->uOwnedMask &= ~(1u << 5);
}

// ---- objects ----

void ChartLibFreeTag(WcTag* t) {
    if (t->hSaved) ChartLibReleaseGdi(nullptr, 1, t->hSaved);
    if (t->hBrush) ChartLibReleaseGdi(nullptr, 2, t->hBrush);
    // With both fields null, a repeated call releases nothing.
    t->hSaved = nullptr;
    t->hBrush = nullptr;
}

// Allocates a record, gives it a handle and links it under pParent, or makes it a root when
// pParent is null. Linking comes last, so a failure leaves the tree unchanged.
WcObject* ChartLibNewRecord(WcObject* pParent, uint32_t uLevel) {
    WcObject* p = static_cast<WcObject*>(ChartLibAlloc(sizeof(WcObject)));
    if (!p) return nullptr;
    INT_PTR h = TakeSlot(p);
    if (!h) {
        ChartLibFree(p);
        // ChartLibAlloc succeeded here, so the missing slot has to be counted separately.
        ++g_nFailedHeap;
        return nullptr;
    }
    p->hSelf = h;
    p->uLevel = uLevel;
    p->pParent = pParent;
    if (pParent) LinkChild(pParent, p);
    for (int i = 0; i < 2; ++i) p->aTag[i].nLastY = INT_MIN;
    return p;
}

WcObject* ChartLibMakeRoot(HINSTANCE hModule) {
    WcObject* p = ChartLibNewRecord(nullptr, WC_LEVEL_ROOT);
    if (!p) return nullptr;
    p->hModule = hModule;
    // Marks variables 0 to 9 as set, which makes the root the end of every ChartLibInherited
    // search for them. The stock objects below are not entered in uOwnedMask, so freeing the root
    // does not release them.
    p->uSetMask = 0x3FF;
    HBRUSH hbr = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    HPEN hpen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
    HPALETTE hpal = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    p->aVar[WCV_BRUSH] = reinterpret_cast<INT_PTR>(hbr);
    p->aVar[WCV_FONT] = reinterpret_cast<INT_PTR>(GetStockObject(SYSTEM_FONT));
    p->aVar[WCV_PALETTE] = reinterpret_cast<INT_PTR>(hpal);
    p->aVar[WCV_PEN7] = p->aVar[WCV_PEN8] = p->aVar[WCV_PEN9] = reinterpret_cast<INT_PTR>(hpen);
    // The two colour variables hold palette indexes, not RGB values.
    p->aVar[WCV_BKCOLOR] = GetNearestPaletteIndex(hpal, RGB(255, 255, 255));
    p->aVar[WCV_TEXTCOLOR] = GetNearestPaletteIndex(hpal, RGB(0, 0, 0));
    g_pRoot = p;
    return p;
}

// Today's local date and time: the frame's clock. The local clock keeps the date and the hour
// in agreement (the UTC hour less four went below zero before 04:00 UTC).
static void LocalNow(uint32_t* puDay, uint32_t* puTime) {
    // The time is packed with the hour in the top byte and the minute in the next: 09:30 becomes
    // 0x091E0000. Seconds are dropped.
    SYSTEMTIME st;
    GetLocalTime(&st);
    tdDayDate d = {};
    d.nYear = st.wYear;
    d.nMonth = st.wMonth;
    d.nDay = st.wDay;
    *puDay = static_cast<uint32_t>(DateToDayNumber(&d));
    *puTime = (static_cast<uint32_t>(st.wHour) << 24) | (static_cast<uint32_t>(st.wMinute) << 16);
}

// Creates the object one level below pParent and returns its handle, so the parent alone decides
// the type. The result is 0 for a null parent, for a parent already at line level or when no
// record can be made.
INT_PTR ChartLibNewObject(WcObject* pParent) {
    if (!pParent) return 0;
    uint32_t uLevel = pParent->uLevel + 0x2000;
    if (uLevel > WC_LEVEL_LINE) return 0;
    WcObject* p = ChartLibNewRecord(pParent, uLevel);
    if (!p) return 0;
    // Palette and first pen copied, not held: they stay out of the set mask.
    p->aVar[WCV_PALETTE] = ChartLibInherited(pParent, WCV_PALETTE);
    // Since the set bit stays clear, ChartLibInherited passes over these copies and still finds a
    // later change made on an ancestor.
    p->aVar[WCV_PEN7] = ChartLibInherited(pParent, WCV_PEN7);
    switch (uLevel) {
    case WC_LEVEL_FRAME:
        p->nPctWidth = p->nPctHeight = 100;
        p->nMargin = 9;
        p->nBarCount = 1;
        p->pSlotMap = static_cast<WcSlot*>(ChartLibAlloc(3 * sizeof(WcSlot)));
        LocalNow(&p->uLastDate, &p->uLastTime);
        p->nOpenMinute = 570;
        p->nPeriodKind = 4;
        p->uRedraw = WCR_REBUILD;
        break;
    case WC_LEVEL_PANE:
        // nShareSum on the frame follows the shares of its panes: two new panes make 200, and
        // freeing one takes its nShare off again. Code that changes nShare must adjust the sum
        // too.
        p->nShare = 100;
        pParent->nShareSum += 100;
        for (int i = 0; i < 2; ++i) {
            // The empty scale runs from 1 down to -1. The range must not be 0 because prices are
            // divided by it. fMax and fMin start at opposite extremes so that the first real value
            // replaces both.
            p->aScale[i].fTop = 1.0f;
            p->aScale[i].fRange = 2.0f;
            p->aScale[i].fMax = -FLT_MAX;
            p->aScale[i].fMin = FLT_MAX;
            ChartLibSetFormat(&p->aScale[i], 0x0200);
        }
        p->uRedraw = WCR_PANE;
        pParent->uRedraw |= WCR_REBUILD;
        p->uDirty = WCD_ALL;
        break;
    case WC_LEVEL_SERIES:
        p->uScaleBits = 1;
        strcpy(p->aTag[0].szText, "<");
        p->aTag[0].nLen = 1;
        // One bar record is 32 bytes, so by default values are stepped through record by record.
        p->nStride = 32;
        break;
    default: break;
    }
    return p->hSelf;
}

// Frees an object and everything below it, children first. The result is 1 even for a bad handle,
// which shows a message box instead.
int ChartLibFreeObject(INT_PTR h) {
    if (!h) {
        ShowMessageBox(nullptr, "Invalid handle", "WCFree", MB_OK);
        return 1;
    }
    WcObject* p = ChartLibObjectOf(h);
    if (!p) {
        ShowMessageBox(nullptr, "Invalid handle object", "WCFree", MB_OK);
        return 1;
    }
    while (p->pFirstChild) {
        WcObject* pChild = p->pFirstChild;
        ChartLibFreeObject(pChild->hSelf);
        // pChild may be freed by now, so only its address is compared. Without the unlink, a child
        // that stayed would keep this loop running forever.
        if (p->pFirstChild == pChild) UnlinkChild(pChild);  // a child that could not be freed
    }
    // p leaves the ring but keeps pParent, which the window and pane cases below need.
    UnlinkChild(p);
    static const int anVars[] = {WCV_BITMAP, WCV_BRUSH, WCV_FONT, WCV_PALETTE, WCV_PEN7, WCV_PEN8, WCV_PEN9};
    for (int n : anVars) ChartLibReleaseOwnedVar(p, n);
    p->uOwnedMask = 0;
    switch (p->uLevel) {
    case WC_LEVEL_APP:
        ChartLibFlushDrawObjects(p);
        break;
    case WC_LEVEL_WINDOW: {
        WcObject* pApp = ChartLibAncestor(p, WC_LEVEL_APP);
        // The application must not keep a hover pointer to a record about to be freed.
        if (pApp && pApp->pHoverWindow == p) pApp->pHoverWindow = nullptr;
        ChartLibFreeMouseState(p);
        break;
    }
    case WC_LEVEL_FRAME:
        ChartLibFree(p->pSlotMap);
        // These two blocks belong to the process heap, so they go back there and are not part of
        // the library's block count.
        if (p->pRanges) HeapFree(GetProcessHeap(), 0, p->pRanges);
        if (p->pSlotTable) HeapFree(GetProcessHeap(), 0, p->pSlotTable);
        p->pSlotMap = nullptr;
        p->pRanges = nullptr;
        p->pSlotTable = nullptr;
        break;
    case WC_LEVEL_PANE: {
        WcObject* pFrame = p->pParent;
        if (pFrame) pFrame->nShareSum -= p->nShare;
        if (p->hPaneBitmap) ChartLibReleaseGdi(nullptr, 1, p->hPaneBitmap);
        p->hPaneBitmap = nullptr;
        for (int i = 0; i < 2; ++i) {
            ChartLibFree(p->aScale[i].pLabels);
            p->aScale[i].pLabels = nullptr;
        }
        break;
    }
    case WC_LEVEL_SERIES:
        for (int i = 0; i < 2; ++i) ChartLibFreeTag(&p->aTag[i]);
        ChartLibFree(p->pIndexMap);
        ChartLibFree(p->pScreenPoints);
        p->pIndexMap = nullptr;
        p->pScreenPoints = nullptr;
        break;
    default: break;
    }
    if (p == g_pRoot) g_pRoot = nullptr;
    // The slot is emptied before the memory goes, so the handle is refused from here on.
    DropSlot(h);
    p->hSelf = 0;
    ChartLibFree(p);
    return 1;
}

// Frees a record without its children, its handle only (the shutdown frees the root this way
// before the heap goes).
void ChartLibFreeRootRecord() {
    // Child records are not visited and would keep a pParent to freed memory, so they must be gone
    // already or go with the heap straight after.
    if (!g_pRoot) return;
    DropSlot(g_pRoot->hSelf);
    g_pRoot->hSelf = 0;
    ChartLibFree(g_pRoot);
    g_pRoot = nullptr;
}

// Frees all children but keeps p and its handle. The loop always takes the current first child
// because each free changes the ring.
void ChartLibDeleteChildren(WcObject* p) {
    while (p->pFirstChild) {
        WcObject* pChild = p->pFirstChild;
        ChartLibFreeObject(pChild->hSelf);
        if (p->pFirstChild == pChild) UnlinkChild(pChild);
    }
}

// Searches the windows of each application under the root and returns the first record with this
// hWnd, or null.
WcObject* ChartLibFindWindow(HWND hWnd) {
    if (!g_pRoot || !hWnd) return nullptr;
    WcObject* pApp = g_pRoot->pFirstChild;
    // The child count bounds the walk, because pNext in a ring leads back to the first child and
    // never to null.
    for (uint32_t i = 0; pApp && i < g_pRoot->uChildCount; ++i, pApp = pApp->pNext) {
        WcObject* pWin = pApp->pFirstChild;
        for (uint32_t j = 0; pWin && j < pApp->uChildCount; ++j, pWin = pWin->pNext)
            if (pWin->uLevel == WC_LEVEL_WINDOW && pWin->hWnd == hWnd) return pWin;
    }
    return nullptr;
}
