// The placeholders as hosts of the colours and fonts setup: "Setup Colors" (UM_SETUPCOLORS)
// opens the classic dialog on the placeholder's own block with the shipped "Placeholder.tab",
// OK stores the colours and the bold box into the view's block and the placeholder repaints in
// them (pixels read back); the Account Monitor is told to reload; Cancel leaves the plain look.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "../toolkit/ClassicColorDriver.h"
#include "DesktopSession.h"
#include "WinTbl.h"
#include "frame/PlaceholderMenu.h"
#include "frame/ViewRegistry.h"
#include "support/MemCanvas.h"
#include "support/ModalScript.h"
#include "toolkit/ColorSetup.h"
#include "viewkit.h"

namespace {

tdViewParamsRec ParamsOf(HWND hWnd) {
    tdViewParamsRec r{};
    if (tdViewDataRec* p = LockViewData(hWnd)) {
        if (p->pParams) memcpy(&r, p->pParams, sizeof r);
        UnlockViewData(hWnd);
    }
    return r;
}

void PostPress(HWND h, int nId) {
    PostMessageA(h, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(h, nId)));
}
// The shown dialog of this thread that holds control nId (the classic one by its text picker,
// the palette one by its text palette 11014).
HWND DialogWith(int nId) {
    for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (GetWindowThreadProcessId(h, nullptr) == GetCurrentThreadId() && IsWindowVisible(h) &&
            GetDlgItem(h, nId))
            return h;
    }
    return nullptr;
}
HWND ColorDialog() { return DialogWith(IDC_CC_FORE_PICKER); }

// The messages an Account Monitor is sent, recorded on their way to its procedure.
std::vector<UINT> g_msgs;
WNDPROC g_pfnOld = nullptr;
LRESULT CALLBACK Recorder(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == 5009 || m == 5010 || m == 5011) g_msgs.push_back(m);
    return CallWindowProcA(g_pfnOld, h, m, w, l);
}

class PlaceholderColors : public kdtest::Desktop {
protected:
    void SetUp() override {
        kdtest::Desktop::SetUp();
        WtRegisterClasses(GetModuleHandleA(nullptr));
        // The item file the build ships beside the program.
        char sz[MAX_PATH] = "";
        GetModuleFileNameA(nullptr, sz, sizeof sz);
        std::string s = sz;
        s = s.substr(0, s.rfind('\\') + 1) + "Placeholder.tab";
        std::string sBytes = kdtest::ReadWholeFile(s);
        ASSERT_FALSE(sBytes.empty()) << s;
        ASSERT_TRUE(m_dir->Write("Placeholder.tab", sBytes));
        SetColorItemDirectory(m_dir->Path().c_str());
        UseClassicColorDialog = 1;
    }
    void TearDown() override {
        UseClassicColorDialog = 0;
        SetColorItemDirectory(nullptr);
        kdtest::Desktop::TearDown();
    }
};

TEST_F(PlaceholderColors, OkPaintsThePlaceholderInItsNewColours) {
    HWND hView = CallViewOpener(VT_CQUOTE, g_hMDIClient, 0, const_cast<char*>("IBM"));
    ASSERT_NE(hView, nullptr);
    MoveWindow(hView, 0, 0, 320, 200, TRUE);
    kdtest::PumpPending();
    std::vector<std::string> names;
    std::string sCaption;
    kdtest::ModalScript script;
    script.Add([&] {
        HWND h = ColorDialog();
        if (!h) return false;
        sCaption = kdtest::Text(h);
        HWND hList = GetDlgItem(h, IDC_CC_ITEM_LIST);
        for (int i = 0, n = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0)); i < n; ++i) {
            char sz[130] = "";
            SendMessageA(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(sz));
            names.push_back(sz);
        }
        kdtest::ClickSwatch(h, IDC_CC_BACK_PICKER, kdtest::kSwatchCyan); // the body on cyan
        kdtest::SelectColorItem(h, 1);                       // Bid on red
        kdtest::ClickSwatch(h, IDC_CC_BACK_PICKER, kdtest::kSwatchRed);
        kdtest::SelectColorItem(h, 2);                       // Ask
        kdtest::ClickSwatch(h, IDC_CC_FORE_PICKER, kdtest::kSwatchYellow); // yellow on blue
        kdtest::ClickSwatch(h, IDC_CC_BACK_PICKER, kdtest::kSwatchBlue);
        CheckDlgButton(h, IDC_CS_BOLD, BST_CHECKED);
        PostPress(h, IDOK);
        return true;
    });
    SendMessageA(hView, UM_SETUPCOLORS, 0, 0);
    EXPECT_TRUE(script.Finished());
    EXPECT_FALSE(script.GaveUp());
    EXPECT_EQ(sCaption.find(": Setup Colors") != std::string::npos, true) << sCaption;
    EXPECT_EQ(names, (std::vector<std::string>{"Table Defaults", "Bid", "Ask", "Last", "Grid Color"}));
    tdViewParamsRec p = ParamsOf(hView);
    EXPECT_EQ(p.aBack[0], RGB(0, 255, 255));
    EXPECT_EQ(p.aText[2], RGB(255, 255, 0));
    EXPECT_EQ(p.aBack[2], RGB(0, 0, 255));
    EXPECT_EQ(p.aOptA[47], 1) << "the bold box, stored into the view's block";
    kdtest::Pixels px = kdtest::CaptureClient(hView);
    kdtest::ShotIfAsked(hView, "placeholder-colors");
    ASSERT_FALSE(px.Empty());
    EXPECT_GT(px.Count(RGB(0, 255, 255)), 2000) << "the body in its colour";
    EXPECT_GT(px.Count(RGB(255, 0, 0)), 1000) << "the Bid row on red, under the placeholder's text";
    EXPECT_GT(px.Count(RGB(0, 0, 255)), 1000) << "the Ask row on blue";
    EXPECT_GT(px.Count(RGB(255, 255, 0)), 5) << "its name in yellow";
}

TEST_F(PlaceholderColors, TheAccountMonitorIsToldToReloadAndCancelKeepsThePlainLook) {
    HWND hAcc = CallViewOpener(VT_ACCMON, g_hMDIClient, 0, nullptr);
    HWND hQuote = CallViewOpener(VT_CQUOTE, g_hMDIClient, 0, nullptr);
    ASSERT_TRUE(hAcc && hQuote);
    g_msgs.clear();
    g_pfnOld = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(hAcc, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Recorder)));
    kdtest::ModalScript script;
    script.Add([&] {
        HWND h = ColorDialog();
        if (!h) return false;
        PostPress(h, IDOK);
        return true;
    });
    SendMessageA(hAcc, UM_SETUPCOLORS, 0, 0);
    EXPECT_TRUE(script.Finished());
    SetWindowLongPtrA(hAcc, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_pfnOld));
    EXPECT_EQ(g_msgs, (std::vector<UINT>{5011, 5009, 5010}));

    // Cancel after a change: the block stays unset and the placeholder paints as before.
    kdtest::Pixels before = kdtest::CaptureClient(hQuote);
    kdtest::ModalScript cancel;
    cancel.Add([&] {
        HWND h = ColorDialog();
        if (!h) return false;
        kdtest::ClickSwatch(h, IDC_CC_BACK_PICKER, kdtest::kSwatchRed);
        PostPress(h, IDCANCEL);
        return true;
    });
    SendMessageA(hQuote, UM_SETUPCOLORS, 0, 0);
    EXPECT_TRUE(cancel.Finished());
    tdViewParamsRec p = ParamsOf(hQuote);
    EXPECT_EQ(p.aBack[0], 0u);
    EXPECT_EQ(p.aText[1], 0u);
    kdtest::Pixels after = kdtest::CaptureClient(hQuote);
    EXPECT_EQ(after.Count(RGB(255, 0, 0)), 0);
    EXPECT_EQ(before.px, after.px);
}

// The palette version opens first; its "Use Classic Version" opens the classic one on the same
// request, and what that stores shows in the placeholder; the choice stays with the classic one.
TEST_F(PlaceholderColors, BothVersionsRunOnTheSameRequest) {
    UseClassicColorDialog = 0;
    HWND hView = CallViewOpener(VT_DQUOTE, g_hMDIClient, 0, const_cast<char*>("MSFT"));
    ASSERT_NE(hView, nullptr);
    MoveWindow(hView, 0, 0, 320, 200, TRUE);
    kdtest::PumpPending();
    bool bPalette = false;
    kdtest::ModalScript script;
    script.Add([&] {
        HWND h = DialogWith(11014);
        if (!h) return false;
        bPalette = true;
        PostPress(h, IDC_CS_SWITCH);
        return true;
    });
    script.Add([&] {
        HWND h = ColorDialog();
        if (!h) return false;
        kdtest::SelectColorItem(h, 1); // Bid
        kdtest::ClickSwatch(h, IDC_CC_BACK_PICKER, kdtest::kSwatchRed);
        PostPress(h, IDOK);
        return true;
    });
    SendMessageA(hView, UM_SETUPCOLORS, 0, 0);
    EXPECT_TRUE(script.Finished());
    EXPECT_FALSE(script.GaveUp());
    EXPECT_TRUE(bPalette);
    EXPECT_EQ(UseClassicColorDialog, 1);
    EXPECT_EQ(ParamsOf(hView).aBack[1], RGB(255, 0, 0));
    // The placeholder's paint, into a memory bitmap of its client size.
    RECT rc;
    GetClientRect(hView, &rc);
    kdtest::MemCanvas canvas(rc.right, rc.bottom);
    EXPECT_TRUE(PlaceholderPaintColors(hView, canvas.Dc()));
    EXPECT_GT(canvas.Count(RGB(255, 0, 0), 0, 0, rc.right, rc.bottom), 1000) << "the Bid row on red";
}

} // namespace
