// The placeholder views as hosts of the toolkit's widgets until the kinds' own windows come: a
// symbol dragged by the mouse from a quote placeholder onto a Level II one becomes its name, and
// the News placeholder has its custom caption, its items and its remembered symbol box.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "DesktopSession.h"
#include "toolkit/CaptionBar.h"
#include "toolkit/DragDrop.h"

namespace {

std::string NameOf(HWND hWnd) {
    std::string s;
    if (tdViewSettingsRec* p = ViewSettingsOf(hWnd)) s = p->szName;
    UnlockViewData(hWnd);
    return s;
}

// The script a thread timer plays into the drag's loop: screen points, the last one released.
std::vector<POINT> g_path;
size_t g_next = 0;
DWORD g_t0 = 0;
bool g_bTimedOut = false;
const char* g_pszMidShot = nullptr; // with KD_SHOT_DIR: the screen saved before the release

void CALLBACK PlayPath(HWND, UINT, UINT_PTR, DWORD) {
    HWND hPopup = g_DragDropMgr.Popup();
    if (!hPopup) return;
    if (GetTickCount() - g_t0 > 15000) {
        g_bTimedOut = true;
        DestroyWindow(hPopup); // bounded: the drag ends rather than hangs
        return;
    }
    if (g_next >= g_path.size()) return;
    POINT pt = g_path[g_next];
    ScreenToClient(hPopup, &pt);
    bool bLast = ++g_next == g_path.size();
    if (bLast && g_pszMidShot) {
        // What the popup uncovered is painted before the screen is taken.
        RedrawWindow(g_hFrameWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
        RedrawWindow(hPopup, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        GdiFlush();
        kdtest::ShotIfAsked(GetDesktopWindow(), g_pszMidShot);
    }
    SendMessageA(hPopup, bLast ? WM_LBUTTONUP : WM_MOUSEMOVE, bLast ? 0 : MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
}

void SetLeftButton(bool bDown) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_LBUTTON] = bDown ? 0x80 : 0;
    SetKeyboardState(keys);
}

POINT ScreenPoint(HWND hWnd, int x, int y) {
    POINT pt = {x, y};
    ClientToScreen(hWnd, &pt);
    return pt;
}

// A press on the source placeholder, then moves to the point and a release there.
void DragFromTo(HWND hSource, POINT to, const char* pszMidShot = nullptr) {
    POINT from = ScreenPoint(hSource, 20, 110);
    g_path.clear();
    for (int i = 1; i <= 14; ++i) g_path.push_back({from.x + (to.x - from.x) * i / 14, from.y + (to.y - from.y) * i / 14});
    g_path.push_back(to);
    g_next = 0;
    g_t0 = GetTickCount();
    g_bTimedOut = false;
    g_pszMidShot = pszMidShot;
    SetLeftButton(true);
    UINT_PTR id = SetTimer(nullptr, 0, 5, PlayPath);
    // The press reaches the placeholder as the mouse would deliver it; its drag runs in there.
    SendMessageA(hSource, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 110));
    KillTimer(nullptr, id);
    SetLeftButton(false);
    EXPECT_FALSE(g_bTimedOut);
    EXPECT_FALSE(g_DragDropMgr.Dragging());
}

class PlaceholderHosts : public kdtest::Desktop {};

TEST_F(PlaceholderHosts, ASymbolDraggedOntoATargetKindBecomesItsName) {
    HWND hQuote = CallViewOpener(VT_CQUOTE, g_hMDIClient, 0, const_cast<char*>("IBM"));
    HWND hLevel2 = CallViewOpener(VT_LEVEL2, g_hMDIClient, 0, const_cast<char*>("OLD"));
    HWND hChart = CallViewOpener(VT_CHART, g_hMDIClient, 0, const_cast<char*>("KEEP"));
    ASSERT_TRUE(hQuote && hLevel2 && hChart);
    MoveWindow(hQuote, 0, 0, 300, 170, TRUE);
    MoveWindow(hLevel2, 320, 0, 300, 170, TRUE);
    MoveWindow(hChart, 0, 200, 300, 170, TRUE);
    kdtest::PumpPending();
    EXPECT_EQ(NameOf(hLevel2), "OLD");

    DragFromTo(hQuote, ScreenPoint(hLevel2, 30, 110), "drag-over-target");
    kdtest::ShotIfAsked(g_hFrameWnd, "drag-dropped");
    EXPECT_EQ(NameOf(hLevel2), "IBM") << "the dropped symbol is its name";
    EXPECT_NE(kdtest::Text(hLevel2).find("IBM"), std::string::npos) << "and its caption";
    EXPECT_EQ(NameOf(hChart), "KEEP");

    // A quote placeholder takes no drops: a chart dragged onto it changes nothing.
    DragFromTo(hChart, ScreenPoint(hQuote, 30, 110));
    EXPECT_EQ(NameOf(hQuote), "IBM");
}

} // namespace
