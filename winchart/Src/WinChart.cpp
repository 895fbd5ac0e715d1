// The chart library's entry point: start-up and shutdown, the commands, and the control messages
// (paint, redraw and mouse) run through a drawing context.
#include "WinChartInt.h"
#include "WcDrawObj.h"

#include <string.h>

#include "toolkit/MsgBox.h"

// Heap and counters (object source).
bool ChartLibCreateHeap();
void ChartLibDestroyHeap();
bool ChartLibHeapUp();
int ChartLibCounterSum();
void ChartLibResetCounters();
WcObject* ChartLibMakeRoot(HINSTANCE hModule);
void ChartLibFreeRootRecord();
WcObject* ChartLibNewRecord(WcObject* pParent, uint32_t uLevel);

namespace {

// Indexed by the WCCUR_ codes; the entries are null until LoadCursors has run.
HCURSOR g_ahCursor[6];

void LoadCursors(HINSTANCE hModule) {
    // Loaded first because the loop below falls back on it.
    g_ahCursor[WCCUR_ARROW] = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    g_ahCursor[WCCUR_CROSS] = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_CROSS));
    static const char* const apszNames[] = {"WCC_MOVE_CUR", "WCC_PICK_CUR", "WCC_ZOOM_CUR", "WCC_DRAW_CUR"};
    // The four names must stand in the order of the cursor codes that follow WCCUR_MOVE, which
    // have to be consecutive.
    for (int i = 0; i < 4; ++i) {
        HCURSOR h = LoadCursorA(hModule, apszNames[i]);
        // A module without the chart cursors (a test program) still gets a usable pointer.
        g_ahCursor[WCCUR_MOVE + i] = h ? h : g_ahCursor[WCCUR_ARROW];
    }
}

// Answers null for a null window as well, so callers that get a frame also know that the window
// exists.
WcObject* FirstFrameOf(WcObject* pWin) {
    WcObject* p = pWin ? pWin->pFirstChild : nullptr;
    for (uint32_t i = 0; p && i < pWin->uChildCount; ++i, p = p->pNext)
        if (p->uLevel == WC_LEVEL_FRAME) return p;
    return nullptr;
}

INT_PTR Init(HINSTANCE hModule) {
    // The heap comes first, as the root and application records are made after it.
    if (!ChartLibCreateHeap()) {
        ShowMessageBox(nullptr, "WCHART32.DLL loader failed!", "Error", MB_OK);
        return 0;
    }
    WcObject* pRoot = ChartLibRoot();
    // An existing root is kept, so a further start-up adds another application object below it.
    if (!pRoot) pRoot = ChartLibMakeRoot(hModule);
    if (!pRoot) return 0;
    WcObject* pApp = ChartLibNewRecord(pRoot, WC_LEVEL_APP);
    if (!pApp) return 0;
    pApp->hModule = hModule;
    LoadCursors(hModule);
    ChartLibResetDefaultPen();   // the drawing pen of every new figure (WcDrawObj.h)
    return pApp->hSelf;
}

int Shutdown() {
    // A shutdown without a heap, such as a second one in a row, answers 0.
    if (!ChartLibHeapUp()) return 0;
    ChartLibFreeRootRecord();
    ChartLibDestroyHeap();
    // Summed after the heap is gone, so that failures while tearing down count too, and before the
    // reset wipes the figures.
    int nSum = ChartLibCounterSum();
    ChartLibResetCounters();
    return nSum;
}

int SetFramePercent(INT_PTR h, int nCode, int a, int b) {
    WcObject* p = ChartLibLockHandle(h);
    if (!p) return 0;
    if (p->uLevel == WC_LEVEL_FRAME) {
        if (nCode == WC_FRAME_SIZE) {
            p->nPctWidth = a;
            p->nPctHeight = b;
        } else {
            p->nPctLeft = a;
            p->nPctTop = b;
        }
        // Only marks the frame; the new place shows at the next paint or redraw.
        p->uRedraw |= WCR_REBUILD;
    }
    ChartLibUnlockHandle(h);
    // Also the answer for an object that is not a frame, which is left unchanged. Only a handle
    // that can't be locked gives 0.
    return 1;
}

void BuildContext(WcContext* c, HWND hWnd, WcObject* pWin, WcObject* pFrame) {
    // Clears everything, including the pane and both DCs; the callers set the DCs afterwards.
    memset(c, 0, sizeof *c);
    c->hWnd = hWnd;
    c->pWin = pWin;
    // The application is taken to be the window object's direct parent.
    c->pApp = pWin->pParent;
    c->pFrame = pFrame;
    c->pSlots = pFrame->pSlotMap;
}

int MouseMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WcObject* pWin = ChartLibFindWindow(hWnd);
    // The mouse works on the window's first frame only, unlike painting, which goes through all of
    // them.
    WcObject* pFrame = FirstFrameOf(pWin);
    if (!pFrame) return 0;
    ChartLibLockHandle(pWin->hSelf);
    WcContext c;
    BuildContext(&c, hWnd, pWin, pFrame);
    c.hdc = static_cast<HDC>(ChartLibCreateGdi(hWnd, 6));
    // Saved so that pens, modes and clipping set by the mouse code are undone before the DC is
    // released.
    int nSaved = SaveDC(c.hdc);
    c.hdcMem = static_cast<HDC>(ChartLibCreateGdi(c.hdc, 4));
    int nResult = ChartLibMouse(&c, msg, wParam, lParam);
    // Released in the reverse order of creation, each with the code it was created with.
    ChartLibReleaseGdi(hWnd, 4, c.hdcMem);
    RestoreDC(c.hdc, nSaved);
    ChartLibReleaseGdi(hWnd, 6, c.hdc);
    ChartLibUnlockHandle(pWin->hSelf);
    // The result counts only for a right click; the other mouse messages answer 0 whatever the
    // handler returned.
    return msg == WM_RBUTTONDOWN ? nResult : 0;
}

INT_PTR ControlMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WcObject* pWin = ChartLibFindWindow(hWnd);
    // A control without a frame gets 0 for every message, painting and erasing included.
    if (!FirstFrameOf(pWin)) return 0;
    switch (msg) {
    case WM_SIZE:
    // Nothing is laid out here; the invalidated area brings a WM_PAINT, which measures the control
    // anew.
    case WM_WINDOWPOSCHANGED: InvalidateRect(hWnd, nullptr, TRUE); return 0;
    case WM_PAINT: ChartLibPaintWindow(hWnd, nullptr, TRUE); return 0;
    // Tells Windows that the background is done, so it is not cleared before the chart is drawn.
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN: return MouseMessage(hWnd, msg, wParam, lParam);
    default: return 0;
    }
}

}  // namespace

HCURSOR ChartLibCursor(int nWhich) { return nWhich >= 0 && nWhich < 6 ? g_ahCursor[nWhich] : nullptr; }

int ChartLibPaintWindow(HWND hWnd, HDC hdcTarget, BOOL bFull) {
    WcObject* pWin = ChartLibFindWindow(hWnd);
    WcObject* pFrame = FirstFrameOf(pWin);
    if (!pFrame) return -1;
    if (!bFull && ChartLibMouseBusy(pWin)) return 0;  // the rubber figure owns the screen
    ChartLibLockHandle(pWin->hSelf);
    if (bFull) {
        // Taken from the control even when drawing into a caller's DC, so the layout follows the
        // control's size.
        GetClientRect(hWnd, &pWin->rc);
        pWin->uDirty = WCD_ALL;
    }
    WcObject* pApp = pWin->pParent;
    if (pApp && pApp->hHostParent) GetClientRect(pApp->hHostParent, &pApp->rc);
    HDC hdc = hdcTarget ? hdcTarget : static_cast<HDC>(ChartLibCreateGdi(hWnd, 6));
    // A caller's DC is handed back with the objects and modes it came with.
    int nSaved = hdcTarget ? SaveDC(hdcTarget) : 0;
    HDC hdcMem = static_cast<HDC>(ChartLibCreateGdi(hdc, 4));
    // Every frame of the window, in ring order.
    WcObject* pF = pWin->pFirstChild;
    for (uint32_t i = 0; pF && i < pWin->uChildCount; ++i, pF = pF->pNext) {
        if (pF->uLevel != WC_LEVEL_FRAME) continue;
        if (bFull) {
            // Added to the bits already set, so other pending redraw requests are kept.
            pF->uRedraw |= WCR_REBUILD;
            pF->uDirty = WCD_ALL;
        }
        WcContext c;
        BuildContext(&c, hWnd, pWin, pF);
        c.hdc = hdc;
        c.hdcMem = hdcMem;
        c.bFullPaint = bFull;
        // Passes the application's dirty bits on to each frame. They are cleared only after the
        // loop, or later frames would miss them.
        if (pApp) pF->uDirty |= pApp->uDirty;
        ChartLibDrawChart(&c);
        // Cleared after drawing, since ChartLibDrawChart gets the bits through the frame in its
        // context.
        pF->uDirty = 0;
    }
    pWin->uDirty = 0;
    if (pApp) pApp->uDirty = 0;
    // The memory DC was made from hdc and goes first, while hdc is still valid.
    ChartLibReleaseGdi(hWnd, 4, hdcMem);
    if (hdcTarget)
        RestoreDC(hdcTarget, nSaved);
    else
        ChartLibReleaseGdi(hWnd, 6, hdc);
    ChartLibUnlockHandle(pWin->hSelf);
    return 0;
}

int ChartLibPaintToDC(HWND hWnd, HDC hdc, BOOL bFull) { return ChartLibPaintWindow(hWnd, hdc, bFull); }

// The meaning of hObject depends on the code: a control's window for messages and WC_REDRAW, the
// module for WC_INIT, and an object handle for the commands on objects.
INT_PTR ChartLibProc(INT_PTR hObject, int nCode, INT_PTR a, INT_PTR b) {
    if (nCode <= 0x8000)
        return ControlMessage(reinterpret_cast<HWND>(hObject), static_cast<UINT>(nCode), static_cast<WPARAM>(a),
                              static_cast<LPARAM>(b));
    switch (nCode) {
    case WC_NEW_OBJECT: {
        WcObject* p = ChartLibLockHandle(hObject);
        if (!p) return 0;
        // The new handle is kept in a local so that the parent can be unlocked before returning;
        // each successful lock needs its unlock.
        INT_PTR h = ChartLibNewObject(p);
        ChartLibUnlockHandle(hObject);
        return h;
    }
    case WC_SHUTDOWN: return Shutdown();
    case WC_FREE_OBJECT: return ChartLibFreeObject(hObject);
    case WC_INIT: return Init(reinterpret_cast<HINSTANCE>(hObject));
    // Answers 0 even when the window shows no chart, though the paint function itself reports -1.
    case WC_REDRAW: ChartLibPaintWindow(reinterpret_cast<HWND>(hObject), nullptr, FALSE); return 0;
    case WC_FRAME_SIZE:
    case WC_FRAME_ORIGIN: return SetFramePercent(hObject, nCode, static_cast<int>(a), static_cast<int>(b));
    case WC_REMOVE_OBJECTS: {
        WcObject* p = ChartLibLockHandle(hObject);
        if (!p) return 0;
        // Objects of other levels are left alone, but the lock is still given back below.
        if (p->uLevel == WC_LEVEL_WINDOW) ChartLibRemoveObjects(p, static_cast<uint32_t>(b));
        ChartLibUnlockHandle(hObject);
        return 0;
    }
    default: return 0;
    }
}
