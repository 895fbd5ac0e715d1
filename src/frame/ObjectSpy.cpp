// The object spy: import-slot hooks on the creating and freeing system functions, and the
// "KDSPY" window that shows what they counted.
#include "frame/ObjectSpy.h"

#include <stdio.h>
#include <string.h>

#include "links/ImportHook.h"
#include "toolkit/EventLog.h"

namespace {

enum Action { ACT_CREATED, ACT_CREATED_LOAD, ACT_COUNT_UP, ACT_DELETE_DC, ACT_RELEASE_DC, ACT_DELETE_OBJECT,
              ACT_SAVE_DC, ACT_RESTORE_DC, ACT_MEM_UP, ACT_MEM_DOWN };

struct SpyHook {
    const char* pszName;
    Action action;
    int nKind; // the counter the call changes
};

const SpyHook kHooks[] = {
    {"CreateBitmap", ACT_CREATED, OBJ_BITMAP},           {"CreateBitmapIndirect", ACT_CREATED, OBJ_BITMAP},
    {"CreateCompatibleBitmap", ACT_CREATED, OBJ_BITMAP}, {"CreateDIBitmap", ACT_CREATED, OBJ_BITMAP},
    {"CreateDiscardableBitmap", ACT_CREATED, OBJ_BITMAP}, {"LoadBitmapA", ACT_CREATED_LOAD, OBJ_BITMAP},
    {"CreateBrushIndirect", ACT_CREATED, OBJ_BRUSH},     {"CreateDIBPatternBrush", ACT_CREATED, OBJ_BRUSH},
    {"CreateDIBPatternBrushPt", ACT_CREATED, OBJ_BRUSH}, {"CreateHatchBrush", ACT_CREATED, OBJ_BRUSH},
    {"CreatePatternBrush", ACT_CREATED, OBJ_BRUSH},      {"CreateSolidBrush", ACT_CREATED, OBJ_BRUSH},
    {"CreatePalette", ACT_CREATED, OBJ_PAL},             {"CreatePen", ACT_CREATED, OBJ_PEN},
    {"CreatePenIndirect", ACT_CREATED, OBJ_PEN},         {"CreateCompatibleDC", ACT_COUNT_UP, OBJ_MEMDC},
    {"CreateDCA", ACT_COUNT_UP, OBJ_DC},                 {"CreateDCW", ACT_COUNT_UP, OBJ_DC},
    {"GetDC", ACT_COUNT_UP, OBJ_DC},                     {"CreateEllipticRgn", ACT_COUNT_UP, OBJ_REGION},
    {"CreateEllipticRgnIndirect", ACT_COUNT_UP, OBJ_REGION}, {"CreatePolyPolygonRgn", ACT_COUNT_UP, OBJ_REGION},
    {"CreateRectRgn", ACT_COUNT_UP, OBJ_REGION},         {"CreateRectRgnIndirect", ACT_COUNT_UP, OBJ_REGION},
    {"CreateRoundRectRgn", ACT_COUNT_UP, OBJ_REGION},    {"CreateFontA", ACT_COUNT_UP, OBJ_FONT},
    {"CreateFontW", ACT_COUNT_UP, OBJ_FONT},             {"CreateFontIndirectA", ACT_COUNT_UP, OBJ_FONT},
    {"CreateFontIndirectW", ACT_COUNT_UP, OBJ_FONT},     {"DeleteDC", ACT_DELETE_DC, 0},
    {"ReleaseDC", ACT_RELEASE_DC, 0},                    {"DeleteObject", ACT_DELETE_OBJECT, 0},
    {"SaveDC", ACT_SAVE_DC, 14},                         {"RestoreDC", ACT_RESTORE_DC, 14},
    {"GlobalAlloc", ACT_MEM_UP, -1},                     {"LocalAlloc", ACT_MEM_UP, -1},
    {"GlobalFree", ACT_MEM_DOWN, -1},                    {"LocalFree", ACT_MEM_DOWN, -1}};
const int kHookCount = static_cast<int>(sizeof kHooks / sizeof kHooks[0]);
static_assert(kHookCount <= SPY_HOOKS, "spy hook table");

const char* const kNames[SPY_COUNTERS] = {"Object Errors", "Pens",         "Brushes",      "DCs",
                                          "Meta DCs",      "Palettes",     "Fonts",        "BitMaps",
                                          "Regions",       "MetaFiles",    "Memory DCs",   "Ext Pens",
                                          "Enh Meta Dcs",  "Enh MetaFiles", "Saved DCs",   "Load Faults"};

// Other threads call the hooked functions too: the counters and the stack take this lock.
CRITICAL_SECTION s_Lock;
bool s_bLockMade;
int s_anCounters[SPY_COUNTERS];
int s_nMemoryObjects;
HGDIOBJ s_ahTracked[SPY_TRACK_MAX];
int s_nTracked;
int s_nMode;
HWND s_hSpy;

struct Locked {
    Locked() { EnterCriticalSection(&s_Lock); }
    ~Locked() { LeaveCriticalSection(&s_Lock); }
};

bool Trackable(int nKind) { return nKind == OBJ_PEN || nKind == OBJ_BRUSH || nKind == OBJ_PAL || nKind == OBJ_BITMAP; }

void Untrack(HGDIOBJ h) {
    for (int i = s_nTracked - 1; i >= 0; --i)
        if (s_ahTracked[i] == h) {
            s_ahTracked[i] = s_ahTracked[--s_nTracked];
            return;
        }
}

void Before(tdImportHookRec* e) {
    const SpyHook& hk = kHooks[e->nKind];
    const DWORD* pArgs = ImportHookArguments();
    HANDLE h = pArgs ? reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(pArgs[0])) : nullptr;
    Locked lock;
    switch (hk.action) {
    case ACT_COUNT_UP: ++s_anCounters[hk.nKind]; break;
    case ACT_SAVE_DC: ++s_anCounters[14]; break;
    case ACT_RESTORE_DC: --s_anCounters[14]; break;
    case ACT_DELETE_DC: {
        DWORD t = GetObjectType(h);
        if (t == OBJ_DC) --s_anCounters[OBJ_DC];
        else if (t == OBJ_MEMDC) --s_anCounters[OBJ_MEMDC];
        else ++s_anCounters[SPY_OBJECT_ERRORS];
        break;
    }
    case ACT_RELEASE_DC: {
        HDC hdc = pArgs ? reinterpret_cast<HDC>(static_cast<UINT_PTR>(pArgs[1])) : nullptr;
        if (GetObjectType(hdc) == OBJ_DC) --s_anCounters[OBJ_DC];
        else ++s_anCounters[SPY_OBJECT_ERRORS];
        break;
    }
    case ACT_DELETE_OBJECT: {
        DWORD t = h ? GetObjectType(h) : 0;
        if (t == 0 || t == OBJ_DC || t == OBJ_MEMDC || t >= SPY_COUNTERS) {
            ++s_anCounters[SPY_OBJECT_ERRORS];
        } else {
            --s_anCounters[t];
            if (Trackable(static_cast<int>(t))) Untrack(h);
        }
        break;
    }
    default: break;
    }
}

void After(tdImportHookRec* e, DWORD dwResult) {
    const SpyHook& hk = kHooks[e->nKind];
    Locked lock;
    switch (hk.action) {
    case ACT_CREATED: case ACT_CREATED_LOAD:
        if (dwResult) {
            ++s_anCounters[hk.nKind];
            if (s_nTracked < SPY_TRACK_MAX)
                s_ahTracked[s_nTracked++] = reinterpret_cast<HGDIOBJ>(static_cast<UINT_PTR>(dwResult));
        } else {
            ++s_anCounters[hk.action == ACT_CREATED_LOAD ? SPY_LOAD_FAULTS : SPY_OBJECT_ERRORS];
        }
        break;
    case ACT_MEM_UP: ++s_nMemoryObjects; break;
    case ACT_MEM_DOWN: --s_nMemoryObjects; break;
    default: break;
    }
}

// The import slot of a function in a module's import table, or null.
void** FindImportSlot(HMODULE hModule, const char* pszFunction) {
    BYTE* pBase = reinterpret_cast<BYTE*>(hModule);
    auto* pDos = reinterpret_cast<IMAGE_DOS_HEADER*>(pBase);
    if (pDos->e_magic != IMAGE_DOS_SIGNATURE) return nullptr;
    auto* pNt = reinterpret_cast<IMAGE_NT_HEADERS*>(pBase + pDos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = pNt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!dir.VirtualAddress) return nullptr;
    for (auto* pDesc = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(pBase + dir.VirtualAddress); pDesc->Name; ++pDesc) {
        if (!pDesc->OriginalFirstThunk) continue;
        auto* pNames = reinterpret_cast<IMAGE_THUNK_DATA*>(pBase + pDesc->OriginalFirstThunk);
        auto* pSlots = reinterpret_cast<IMAGE_THUNK_DATA*>(pBase + pDesc->FirstThunk);
        for (; pNames->u1.AddressOfData; ++pNames, ++pSlots) {
            if (IMAGE_SNAP_BY_ORDINAL(pNames->u1.Ordinal)) continue;
            auto* pByName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(pBase + pNames->u1.AddressOfData);
            if (strcmp(reinterpret_cast<const char*>(pByName->Name), pszFunction) == 0)
                return reinterpret_cast<void**>(&pSlots->u1.Function);
        }
    }
    return nullptr;
}

void PaintSpy(HWND hWnd, HDC hdc) {
    RECT rc;
    GetClientRect(hWnd, &rc);
    Rectangle(hdc, rc.left, rc.top, rc.right, rc.bottom);
    char sz[32];
    Locked lock;
    if (s_nMode == 0) {
        for (int i = 0; i < SPY_COUNTERS; ++i) {
            TextOutA(hdc, 8, 1 + 17 * i, kNames[i], static_cast<int>(strlen(kNames[i])));
            int n = snprintf(sz, sizeof sz, " = %i", s_anCounters[i]);
            TextOutA(hdc, 108, 1 + 17 * i, sz, n);
        }
    } else if (s_nMode == 1) {
        TextOutA(hdc, 8, 1, "Memory Objects", 14);
        int n = snprintf(sz, sizeof sz, " = %i", s_nMemoryObjects);
        TextOutA(hdc, 108, 1, sz, n);
    }
}

LRESULT CALLBACK SpyProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hWnd, &ps);
        PaintSpy(hWnd, hdc);
        EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT: PaintSpy(hWnd, reinterpret_cast<HDC>(wParam)); return 0;
    case WM_TIMER: {
        HDC hdc = GetDC(hWnd);
        PaintSpy(hWnd, hdc);
        ReleaseDC(hWnd, hdc);
        return 0;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) >= 2000 && LOWORD(wParam) <= 2002) s_nMode = LOWORD(wParam) - 2000;
        return 0;
    case WM_DESTROY:
        s_hSpy = nullptr;
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

} // namespace

int InstallObjectHooks(int bEnable) {
    if (!bEnable) return 0;
    if (!s_bLockMade) {
        InitializeCriticalSection(&s_Lock);
        s_bLockMade = true;
    }
    {
        Locked lock;
        memset(s_anCounters, 0, sizeof s_anCounters);
        s_nMemoryObjects = 0;
        s_nTracked = 0;
    }
    HMODULE hModule = GetModuleHandleA(nullptr);
    int nHooked = 0;
    for (int i = 0; i < kHookCount; ++i) {
        void** ppSlot = FindImportSlot(hModule, kHooks[i].pszName);
        if (!ppSlot) continue;
        // A slot already pointing at its thunk stays as it is (hooking it again would loop).
        if (*ppSlot == g_aImportHooks[i].pThunk || HookImportSlot(i, ppSlot, Before, i, After)) ++nHooked;
    }
    LogEvent("Object spy: %d of %d functions hooked", nHooked, kHookCount);
    return nHooked;
}

void StartObjectSpy(HINSTANCE hInstance, int bEnable) {
    if (!bEnable) return;
    WNDCLASSA wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = SpyProc;
    wc.hInstance = hInstance;
    wc.lpszClassName = "KDSPY";
    RegisterClassA(&wc);
    InstallObjectHooks(bEnable);
    HMENU hMenu = CreateMenu();
    AppendMenuA(hMenu, MF_STRING, 2000, "Gdi");
    AppendMenuA(hMenu, MF_STRING, 2001, "Kernel");
    AppendMenuA(hMenu, MF_STRING, 2002, "User");
    s_hSpy = CreateWindowA("KDSPY", "KDSPY", WS_OVERLAPPEDWINDOW, 0, 0, 200, 350, nullptr, hMenu, hInstance, nullptr);
    if (!s_hSpy) return;
    SetTimer(s_hSpy, 0, 1000, nullptr);
    ShowWindow(s_hSpy, SW_SHOWMINIMIZED);
}

int SpyCounter(int nKind) {
    if (!s_bLockMade) return 0;
    Locked lock;
    return nKind == -1 ? s_nMemoryObjects : (nKind >= 0 && nKind < SPY_COUNTERS) ? s_anCounters[nKind] : 0;
}

int SpyTrackedCount() {
    if (!s_bLockMade) return 0;
    Locked lock;
    return s_nTracked;
}

const char* SpyCounterName(int nKind) { return nKind >= 0 && nKind < SPY_COUNTERS ? kNames[nKind] : "Memory Objects"; }
HWND ObjectSpyWindow() { return s_hSpy; }
