// The stress driver: random windows opened, moved, toggled and closed while "Enable Stress" is on.
#include "frame/DevStress.h"

#include <stdlib.h>
#include <time.h>

#include "feed/Feed.h"
#include "frame/DevTools.h"
#include "frame/Frame.h"
#include "frame/ViewRegistry.h"
#include "frame/ZOrder.h"
#include "links/LinkNeighbours.h"
#include "toolkit/MsgBox.h"

extern bool g_bMemoryFragmentation; // DevMenu.cpp

namespace {

const int kRandomTypes[49] = {0,   1,   10,  20,  30,  31,  40,  41,  41,  42,  43,  43,  44,  44,  45,  45,  46,
                              46,  47,  50,  51,  60,  70,  80,  100, 105, 110, 120, 130, 150, 160, 170, 180, 190,
                              201, 202, 220, 230, 260, 270, 280, 300, 400, 401, 460, 470, 0,   490, 500};
const int kClosable[] = {0,   1,   10,  20,  30,  31,  41,  42,  43,  44,  45,  46,  47,  50,  51,  60,  70,  80, 100,
                         105, 120, 130, 150, 160, 170, 180, 190, 201, 202, 220, 230, 260, 270, 280, 300, 400, 401, 460,
                         470, 490, 500};
// The kinds a stress step or "Open Windows" opens anew through their openers, and of them the
// ones whose opener takes the symbol.
const int kOpenerTypes[] = {0,   1,   10,  20,  41,  43,  44,  45,  46,  47,  50,  51,  60,
                            70,  100, 105, 120, 130, 150, 160, 180, 280, 300, 460, 470, 490};
const int kSymbolOpeners[] = {10, 20, 50, 51, 60, 70, 120};
void* s_apFragments[256];

bool InList(const int* p, size_t n, int v) {
    for (size_t i = 0; i < n; ++i)
        if (p[i] == v) return true;
    return false;
}

// A registry entry picked from 0 to the view count; entry 0 is the registry's empty first one.
const tdViewRegRec* RandomEntry() {
    int n = RegisteredViewCount();
    return RegistryEntry(rand() % (n + 1));
}

// A random number of 30 bits: the runtime's own has 15.
int Random30() { return (rand() << 15) | rand(); }

bool FitsRandomSymbol(int n, int nFloor) {
    unsigned char c = static_cast<unsigned char>(QBuf[n].szSymbol[0]);
    return n > nFloor && c >= 64 && c <= 91;
}

} // namespace

int RandomSymbol(char* pszOut, int cch) {
    if (pszOut && cch > 0) *pszOut = 0;
    int nCount = QBuf ? g_nSymbolNodes - 1 : 0;
    if (nCount > 1) {
        int nFloor = nCount >= 16 && lstrcmpiA(QBuf[16].szSymbol, "PLTODAY") == 0 ? 16 : 0;
        // Random slots first; a table where few or none fit ends with a walk from a random
        // start rather than drawing for ever.
        int nFound = 0;
        for (int i = 0; i < 4 * nCount + 64 && !nFound; ++i) {
            int n = Random30() % (nCount + 1);
            if (FitsRandomSymbol(n, nFloor)) nFound = n;
        }
        for (int i = 0, nStart = Random30() % (nCount + 1); i <= nCount && !nFound; ++i) {
            int n = (nStart + i) % (nCount + 1);
            if (FitsRandomSymbol(n, nFloor)) nFound = n;
        }
        if (nFound) {
            if (pszOut && cch > 0) lstrcpynA(pszOut, QBuf[nFound].szSymbol, cch);
            return nFound;
        }
    }
    char szEmpty[1] = "";
    return SubscribeSymbol(szEmpty);
}

int RandomViewTypeOf(int nRandom) { return kRandomTypes[(nRandom % 49 + 49) % 49]; }
int RandomViewType() { return RandomViewTypeOf(rand()); }
bool StressClosableType(int nType) { return InList(kClosable, sizeof kClosable / sizeof kClosable[0], nType); }

void StressSeed() { srand(static_cast<unsigned>(time(nullptr))); }

void StressAction(int nAction) {
    switch (nAction) {
    case 0: {
        const tdViewRegRec* p = RandomEntry();
        ToggleViewOfType(p ? p->nViewType : static_cast<ViewType>(0), g_hFrameWnd);
        break;
    }
    case 1: {
        int n = RegisteredViewCount();
        if (n < 55) break;
        const tdViewRegRec* p = RegistryEntry(1 + rand() % n);
        if (p && p->hWnd && StressClosableType(static_cast<int>(p->nViewType))) PostMessageA(p->hWnd, WM_CLOSE, 0, 0);
        break;
    }
    case 2: {
        const tdViewRegRec* p = RandomEntry();
        if (!p || !p->hWnd || IsIconic(p->hWnd)) break;
        RECT rc;
        GetWindowRect(p->hWnd, &rc);
        HWND hParent = GetParent(p->hWnd);
        if (hParent) MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rc), 2);
        RECT rcArea = {0, 0, 2048, 1024};
        if (!g_Settings.bFreeWindows && g_hMDIClient) GetClientRect(g_hMDIClient, &rcArea);
        int x = rc.left + 5, y = rc.top + 5;
        if (x + (rc.right - rc.left) > rcArea.right) x = 5;
        if (y + (rc.bottom - rc.top) > rcArea.bottom) y = 5;
        SetWindowPos(p->hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        break;
    }
    case 3: {
        int nType = RandomViewType();
        if (nType != 40 && nType != 110 && !StressClosableType(nType)) break;
        // The quick quote, Level II and time and sales open on a random symbol.
        if (nType == 50 || nType == 60 || nType == 70) {
            RandomSymbol(g_szCommandSymbol, sizeof g_szCommandSymbol);
            ShowViewOfType(static_cast<ViewType>(nType), g_szCommandSymbol);
        } else {
            ShowViewOfType(static_cast<ViewType>(nType), "");
        }
        break;
    }
    case 5: {
        int nType = RandomViewType();
        char szSymbol[32];
        RandomSymbol(szSymbol, sizeof szSymbol);
        OpenNewViewOnSymbol(nType, szSymbol);
        break;
    }
    case 4: {
        static const int kSymbolTypes[] = {10, 30, 31, 50, 51, 60, 70, 100, 105, 170, 180, 190, 220, 280, 400, 401};
        const tdViewRegRec* p = RandomEntry();
        int nType = p ? static_cast<int>(p->nViewType) : 0;
        if (InList(kSymbolTypes, sizeof kSymbolTypes / sizeof kSymbolTypes[0], nType)) {
            RandomSymbol(g_szCommandSymbol, sizeof g_szCommandSymbol);
            ShowViewOfType(static_cast<ViewType>(nType), g_szCommandSymbol);
        }
        break;
    }
    }
}

void StressStep() {
    if (!g_bStressMode || !g_bConnectActive) return;
    if (g_bMemoryFragmentation) {
        int i = rand() % 256;
        free(s_apFragments[i]);
        size_t n = static_cast<size_t>(rand()) * static_cast<size_t>(rand()) % 1048576u;
        s_apFragments[i] = n ? malloc(n) : nullptr;
    }
    StressAction(rand() % 6);
}

HWND OpenNewViewOnSymbol(int nType, const char* pszSymbol) {
    if (!InList(kOpenerTypes, sizeof kOpenerTypes / sizeof kOpenerTypes[0], nType)) return nullptr;
    char szSymbol[32] = "";
    if (pszSymbol) lstrcpynA(szSymbol, pszSymbol, sizeof szSymbol);
    // The symbol kinds take the symbol; the quote pages open their default page.
    int nKind = nType == VT_CQUOTE || nType == VT_DQUOTE ? 65536 + nType : 0;
    void* pArg = InList(kSymbolOpeners, sizeof kSymbolOpeners / sizeof kSymbolOpeners[0], nType) ? szSymbol : nullptr;
    return CallViewOpener(static_cast<ViewType>(nType), g_hMDIClient, nKind, pArg);
}

void OpenAllViewsForSymbol(const char* pszSymbol) {
    static const int kFirst[] = {30, 31, 400, 401, 220, 190, 170};
    static const int kThen[] = {50, 60, 70, 120, 20, 0, 1, 51, 100, 105, 130, 150, 160, 180, 300,
                                41, 47, 46, 43, 44, 45, 10, 460, 280, 470, 490};
    for (int n : kFirst) ShowViewOfType(static_cast<ViewType>(n), pszSymbol);
    for (int n : kThen) OpenNewViewOnSymbol(n, pszSymbol);
}
