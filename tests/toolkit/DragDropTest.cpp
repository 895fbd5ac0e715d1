// Drag and drop between real windows of this program: the drag runs its nested loop while a
// thread timer plays a script of mouse and key messages into it (sent to the popup that holds
// the capture, or posted to the focus as the keyboard would), and the targets record what they
// were sent. Every script is bounded: a drag still running after its time is ended and fails.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "support/WinTest.h"
#include "toolkit/DragDrop.h"

namespace {

struct Drop {
    HWND hTarget;
    std::string symbol;
    int nKind, nItems;
};
std::vector<Drop> g_drops;

LRESULT CALLBACK TestWndProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == UM_DRAGDROP) {
        g_drops.push_back({h, g_DragDropMgr.FirstSymbol(), g_DragDropMgr.Kind(), g_DragDropMgr.ItemCount()});
        return 0;
    }
    return DefWindowProcA(h, m, w, l);
}

HWND MakeWindow(int x, int y, int cx, int cy) {
    static bool s_bRegistered = false;
    if (!s_bRegistered) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = TestWndProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "DragTestWnd";
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        RegisterClassA(&wc);
        s_bRegistered = true;
    }
    HWND h = CreateWindowExA(WS_EX_TOOLWINDOW, "DragTestWnd", "", WS_POPUP | WS_VISIBLE, x, y, cx, cy, nullptr,
                             nullptr, GetModuleHandleA(nullptr), nullptr);
    SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return h;
}

// The desk: a source, a symbol target, a second target half covered by a plain window.
struct Desk {
    HWND hSource = MakeWindow(40, 40, 150, 100);
    HWND hTarget = MakeWindow(300, 40, 150, 100);
    HWND hCovered = MakeWindow(300, 250, 150, 100);
    HWND hCover = MakeWindow(380, 280, 100, 100);
    Desk() {
        g_DragDropMgr.AddDropTarget(hTarget, DROP_TARGET_SYMBOLS);
        g_DragDropMgr.AddDropTarget(hCovered, DROP_TARGET_SYMBOLS);
        kdtest::PumpPending();
        g_drops.clear();
    }
    ~Desk() {
        g_DragDropMgr.RemoveDropTarget(hTarget);
        g_DragDropMgr.RemoveDropTarget(hCovered);
        for (HWND h : {hSource, hTarget, hCovered, hCover}) DestroyWindow(h);
        kdtest::PumpPending();
    }
};

enum Op { MOVE, UP, KEY, QUIT, PROBE };
struct Step {
    Op op;
    int x, y; // screen point; for KEY x is the virtual key
};

// What the script saw while it ran.
struct DragRun {
    std::vector<bool> probesShown, probesAccept;
    std::vector<int> probesState;
    bool bTimedOut = false;
    bool bStarted = false;
};

struct Script {
    std::vector<Step> steps;
    size_t next = 0;
    DWORD t0 = 0;
    DragRun* run = nullptr;
};
Script g_script;

void CALLBACK PlayStep(HWND, UINT, UINT_PTR, DWORD) {
    HWND hPopup = g_DragDropMgr.Popup();
    if (!hPopup) return;
    g_script.run->bStarted = true;
    if (GetTickCount() - g_script.t0 > 15000) {
        g_script.run->bTimedOut = true;
        DestroyWindow(hPopup); // the bound: the drag ends rather than hangs
        return;
    }
    if (g_script.next >= g_script.steps.size()) return;
    const Step& s = g_script.steps[g_script.next++];
    POINT pt = {s.x, s.y};
    ScreenToClient(hPopup, &pt);
    switch (s.op) {
    case MOVE: SendMessageA(hPopup, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y)); break;
    case UP: SendMessageA(hPopup, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y)); break;
    case KEY: PostMessageA(GetFocus() ? GetFocus() : hPopup, WM_KEYDOWN, s.x, 1); break;
    case QUIT: PostQuitMessage(7); break;
    case PROBE:
        g_script.run->probesShown.push_back(g_DragDropMgr.Shown());
        g_script.run->probesAccept.push_back(g_DragDropMgr.AcceptShown());
        g_script.run->probesState.push_back(g_DragDropMgr.ImageState());
        break;
    }
}

void SetLeftButton(bool bDown) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_LBUTTON] = bDown ? 0x80 : 0;
    SetKeyboardState(keys);
}

// Drags from hSource along the steps, the left button held as a press leaves it.
DragRun Drag(HWND hSource, const std::vector<Step>& steps, bool bButtonDown = true) {
    DragRun run;
    g_script = Script{steps, 0, GetTickCount(), &run};
    SetFocus(hSource);
    SetLeftButton(bButtonDown);
    UINT_PTR id = SetTimer(nullptr, 0, 5, PlayStep);
    g_DragDropMgr.BeginDrag(hSource);
    KillTimer(nullptr, id);
    SetLeftButton(false);
    EXPECT_FALSE(g_DragDropMgr.Dragging());
    EXPECT_FALSE(run.bTimedOut) << "the drag ended within its bound";
    return run;
}

// n moves from a to b, the last one on b.
std::vector<Step> Moves(int n, POINT a, POINT b) {
    std::vector<Step> v;
    for (int i = 1; i <= n; ++i) v.push_back({MOVE, a.x + (b.x - a.x) * i / n, a.y + (b.y - a.y) * i / n});
    return v;
}

std::vector<Step> Then(std::vector<Step> v, std::initializer_list<Step> more) {
    v.insert(v.end(), more);
    return v;
}

const POINT kInSource = {100, 90}, kOnTarget = {375, 90}, kOnCovered = {320, 300}, kOnCover = {420, 320};

TEST(DragDrop, ItemsAndTheKindRule) {
    g_DragDropMgr.ClearItems();
    tdPositionRefRec pos = {};
    lstrcpyA(pos.szSymbol, "XYZ");
    pos.nQuantity = 100;
    pos.bCash = 1;
    g_DragDropMgr.AddPosition(&pos);
    ASSERT_EQ(g_DragDropMgr.ItemCount(), 1);
    EXPECT_STREQ(g_DragDropMgr.Item(0)->szDisplay, "XYZ 100 Cash");
    EXPECT_STREQ(g_DragDropMgr.Item(0)->szSecond, "XYZ");
    EXPECT_EQ(memcmp(g_DragDropMgr.Item(0)->abSource, &pos, sizeof pos), 0) << "the whole record is copied";
    g_DragDropMgr.AddSymbol("IBM");
    EXPECT_EQ(g_DragDropMgr.ItemCount(), 1) << "a symbol is not added to a list of positions";

    g_DragDropMgr.ClearItems();
    g_DragDropMgr.AddSymbol("IBM");
    g_DragDropMgr.AddPosition(&pos);
    EXPECT_EQ(g_DragDropMgr.ItemCount(), 1) << "a position is not added to a list of symbols";
    EXPECT_EQ(g_DragDropMgr.Kind(), DRAG_SYMBOL);

    struct OptionCase {
        const char* sym;
        int nType;
        float fStrike;
        const char* want; // nullptr: not added
    };
    const OptionCase cases[] = {{"XYZ", 1, 25.0f, "XYZ (Call @ 25.00)"},
                                {"XYZAB", 2, 7.5f, "XYZAB (Put @ 7.50)"},
                                {"XYZ", 3, 1.0f, "XYZ ( @ 1.00)"},
                                {"XY", 1, 25.0f, nullptr}};
    for (const OptionCase& c : cases) {
        g_DragDropMgr.ClearItems();
        tdOptionDataRec opt = {};
        lstrcpyA(opt.szSymbol, c.sym);
        opt.nType = c.nType;
        opt.fStrike = c.fStrike;
        g_DragDropMgr.AddOption(&opt);
        if (!c.want) {
            EXPECT_EQ(g_DragDropMgr.ItemCount(), 0) << c.sym;
            EXPECT_EQ(g_DragDropMgr.Kind(), DRAG_OPTION) << "the first add fixes the kind, even adding nothing";
            continue;
        }
        ASSERT_EQ(g_DragDropMgr.ItemCount(), 1) << c.sym;
        EXPECT_STREQ(g_DragDropMgr.Item(0)->szDisplay, c.want);
    }
    g_DragDropMgr.ClearItems();
    g_DragDropMgr.AddPosition(nullptr);
    tdPositionRefRec empty = {};
    g_DragDropMgr.AddPosition(&empty);
    EXPECT_EQ(g_DragDropMgr.ItemCount(), 0);
    std::string longSymbol(60, 'Q');
    g_DragDropMgr.ClearItems();
    g_DragDropMgr.AddSymbol(longSymbol.c_str());
    EXPECT_EQ(strlen(g_DragDropMgr.Item(0)->szSymbol), 31u) << "cut to its field";
    g_DragDropMgr.ClearItems();
}

struct DragCase {
    const char* name;
    std::vector<Step> steps;
    bool bDropped;
};

TEST(DragDrop, SymbolDragsByTheMouse) {
    Desk desk;
    const DragCase cases[] = {
        {"eleven moves onto a target drop the symbol", Then(Moves(11, kInSource, kOnTarget), {{UP, kOnTarget.x, kOnTarget.y}}),
         true},
        {"ten moves never show the image and drop nothing", Then(Moves(10, kInSource, kOnTarget), {{UP, kOnTarget.x, kOnTarget.y}}),
         false},
        {"moves only inside the source drop nothing",
         Then(Moves(20, kInSource, {150, 120}), {{UP, 150, 120}}), false},
        {"Ctrl keeps the drag going",
         Then(Moves(11, kInSource, kOnTarget), {{KEY, VK_CONTROL, 0}, {MOVE, kOnTarget.x + 1, kOnTarget.y}, {UP, kOnTarget.x + 1, kOnTarget.y}}),
         true},
        {"Escape ends it without a drop",
         Then(Moves(11, kInSource, kOnTarget), {{KEY, VK_ESCAPE, 0}, {MOVE, kOnTarget.x + 1, kOnTarget.y}, {UP, kOnTarget.x + 1, kOnTarget.y}}),
         false},
        {"a covered target shows the cross and gets nothing",
         Then(Moves(11, kInSource, kOnCover), {{PROBE, 0, 0}, {UP, kOnCover.x, kOnCover.y}}), false},
        {"its uncovered part takes the drop",
         Then(Moves(11, kInSource, kOnCovered), {{PROBE, 0, 0}, {UP, kOnCovered.x, kOnCovered.y}}), true},
        {"released beside every window: nothing",
         Then(Moves(11, kInSource, {700, 500}), {{UP, 700, 500}}), false},
    };
    for (const DragCase& c : cases) {
        g_drops.clear();
        g_DragDropMgr.ClearItems();
        g_DragDropMgr.AddSymbol("IBM");
        DragRun run = Drag(desk.hSource, c.steps);
        EXPECT_TRUE(run.bStarted) << c.name;
        ASSERT_EQ(g_drops.size(), c.bDropped ? 1u : 0u) << c.name;
        if (c.bDropped) {
            EXPECT_EQ(g_drops[0].symbol, "IBM") << c.name;
            EXPECT_EQ(g_drops[0].nItems, 1) << c.name << ": the items are there during the drop";
        }
        for (size_t i = 0; i < run.probesAccept.size(); ++i) {
            EXPECT_TRUE(run.probesShown[i]) << c.name;
            EXPECT_EQ(run.probesAccept[i], c.bDropped) << c.name << ": the check shows only over an accepting window";
        }
        EXPECT_EQ(g_DragDropMgr.ItemCount(), 0) << c.name << ": the items go with the drag";
    }
}

TEST(DragDrop, NoDragWithoutTheButtonOrDuringAnother) {
    Desk desk;
    g_DragDropMgr.AddSymbol("IBM");
    DragRun run = Drag(desk.hSource, Then(Moves(11, kInSource, kOnTarget), {{UP, kOnTarget.x, kOnTarget.y}}), false);
    EXPECT_FALSE(run.bStarted) << "the button is no longer down: no drag";
    EXPECT_TRUE(g_drops.empty());
    g_DragDropMgr.ClearItems();
}

TEST(DragDrop, SpreadTicketRegisteredFirstStopsSymbolsNotPositions) {
    Desk desk;
    HWND hTicket = MakeWindow(600, 40, 150, 100);
    HWND hQuote = MakeWindow(600, 250, 150, 100);
    // Registered before the desk's targets would be: take the desk's out and put them after.
    g_DragDropMgr.RemoveDropTarget(desk.hTarget);
    g_DragDropMgr.RemoveDropTarget(desk.hCovered);
    g_DragDropMgr.AddDropTarget(hTicket, DROP_TARGET_SPREAD);
    g_DragDropMgr.AddDropTarget(hQuote, DROP_TARGET_SYMBOLS);
    g_DragDropMgr.AddDropTarget(desk.hTarget, DROP_TARGET_SYMBOLS);
    kdtest::PumpPending();
    const POINT kOnQuote = {675, 300}, kOnTicket = {675, 90};

    g_drops.clear();
    g_DragDropMgr.AddSymbol("IBM");
    EXPECT_EQ(g_DragDropMgr.TargetCode(hQuote), 1) << "the scan stops at the ticket";
    EXPECT_EQ(g_DragDropMgr.TargetCode(hTicket), 1);
    Drag(desk.hSource, Then(Moves(11, kInSource, kOnQuote), {{UP, kOnQuote.x, kOnQuote.y}}));
    EXPECT_TRUE(g_drops.empty()) << "a symbol is not taken by the quote window";

    tdPositionRefRec pos = {};
    lstrcpyA(pos.szSymbol, "XYZ");
    pos.nQuantity = 100;
    pos.bCash = 1;
    for (POINT at : {kOnQuote, kOnTicket}) {
        g_drops.clear();
        g_DragDropMgr.ClearItems();
        g_DragDropMgr.AddPosition(&pos);
        EXPECT_EQ(g_DragDropMgr.TargetCode(hQuote), 4);
        EXPECT_EQ(g_DragDropMgr.TargetCode(hTicket), 4);
        DragRun run = Drag(desk.hSource, Then(Moves(11, kInSource, at), {{PROBE, 0, 0}, {UP, at.x, at.y}}));
        ASSERT_EQ(g_drops.size(), 1u) << "a position is taken by both as another kind";
        EXPECT_EQ(g_drops[0].hTarget, at.y == kOnQuote.y ? hQuote : hTicket);
        EXPECT_EQ(g_drops[0].symbol, "XYZ");
        EXPECT_EQ(g_drops[0].nKind, DRAG_POSITION);
        ASSERT_EQ(run.probesState.size(), 1u);
        EXPECT_EQ(run.probesState[0], 0) << "over a symbol window the image shows the bare symbol";
        EXPECT_TRUE(run.probesAccept[0]);
    }
    g_DragDropMgr.RemoveDropTarget(hTicket);
    g_DragDropMgr.RemoveDropTarget(hQuote);
    g_DragDropMgr.RemoveDropTarget(desk.hTarget);
    DestroyWindow(hTicket);
    DestroyWindow(hQuote);
    g_DragDropMgr.AddDropTarget(desk.hTarget, DROP_TARGET_SYMBOLS);
    g_DragDropMgr.AddDropTarget(desk.hCovered, DROP_TARGET_SYMBOLS);
}

TEST(DragDrop, AQuitPostedDuringADragReachesTheProgram) {
    Desk desk;
    for (int nMoves : {3, 11}) { // before and after the image shows
        g_DragDropMgr.AddSymbol("IBM");
        DragRun run = Drag(desk.hSource, Then(Moves(nMoves, kInSource, kOnTarget),
                                          {{QUIT, 0, 0}, {MOVE, kOnTarget.x, kOnTarget.y}, {UP, kOnTarget.x, kOnTarget.y}}));
        EXPECT_TRUE(run.bStarted);
        EXPECT_TRUE(g_drops.empty()) << "the drag was abandoned";
        MSG m;
        ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit is posted again";
        EXPECT_EQ(m.wParam, 7u) << "with its exit code";
        EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "once";
    }
    // The drag's own end leaves no quit behind.
    g_DragDropMgr.AddSymbol("IBM");
    Drag(desk.hSource, Then(Moves(11, kInSource, kOnTarget), {{UP, kOnTarget.x, kOnTarget.y}}));
    MSG m;
    EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(g_drops.size(), 1u);
}

TEST(DragDrop, TargetRegionsOverTheWindowsOnScreen) {
    Desk desk;
    g_DragDropMgr.AddSymbol("IBM");
    g_DragDropMgr.ResetTargetRegions();
    g_DragDropMgr.BuildTargetRegions();
    HRGN hAccept = g_DragDropMgr.AcceptRegion();
    ASSERT_NE(hAccept, nullptr);
    EXPECT_TRUE(PtInRegion(hAccept, kOnTarget.x, kOnTarget.y));
    EXPECT_TRUE(PtInRegion(hAccept, kOnCovered.x, kOnCovered.y));
    EXPECT_FALSE(PtInRegion(hAccept, kOnCover.x, kOnCover.y)) << "a window above a target hides it";
    EXPECT_FALSE(PtInRegion(hAccept, kInSource.x, kInSource.y));
    ShowWindow(desk.hTarget, SW_HIDE);
    g_DragDropMgr.ResetTargetRegions();
    g_DragDropMgr.BuildTargetRegions();
    EXPECT_FALSE(PtInRegion(g_DragDropMgr.AcceptRegion(), kOnTarget.x, kOnTarget.y)) << "hidden windows take nothing";
    g_DragDropMgr.ResetTargetRegions();
    g_DragDropMgr.ClearItems();
}

} // namespace
