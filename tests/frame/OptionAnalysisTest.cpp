// The Option Analysis window as New Window > "Option Analysis Window..." opens it: the symbol
// asked for in the Symbol Input dialog, the dialog (view 3400) with its order entry pane
// (control 7700) configured for the option window type and docked along the bottom, the pane's
// order confirmed with a Yes/No box, and the pane gone with the window.
#include <gtest/gtest.h>

#include <string>

#include "DesktopSession.h"
#include "feed/Feed.h"
#include "frame/Frame.h"
#include "frame/ViewRegistry.h"
#include "options/OptionAnalysis.h"
#include "orders/OrderEntryPane.h"
#include "support/ModalScript.h"
#include "toolkit/HistoryCombo.h"
#include "toolkit/MsgBox.h"

namespace {

struct FindRec {
    const char* psz;
    HWND h;
};

BOOL CALLBACK FindByCaption(HWND h, LPARAM l) {
    auto* p = reinterpret_cast<FindRec*>(l);
    char sz[128] = "";
    GetWindowTextA(h, sz, sizeof sz);
    if (IsWindowVisible(h) && std::string(sz) == p->psz) {
        p->h = h;
        return FALSE;
    }
    return TRUE;
}

HWND FindTopWindow(const char* pszCaption) {
    FindRec f = {pszCaption, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindByCaption, reinterpret_cast<LPARAM>(&f));
    return f.h;
}

class OptionAnalysisWindow : public kdtest::Desktop {};

TEST_F(OptionAnalysisWindow, ItsMenuCommandOpensThePaneAndConfirmsItsOrders) {
    RegisterHistoryComboBox(GetModuleHandleA(nullptr));
    if (!QBuf) {
        ASSERT_EQ(0, InitSymbolTable());
    }
    InstallOptionAnalysisOpener();
    {
        kdtest::ModalScript script;
        script.Add([] {
            HWND h = FindTopWindow("Symbol Input");
            if (!h) return false;
            SetDlgItemTextA(h, 1000, "IBMAX#");
            PostMessageA(h, WM_COMMAND, IDOK, 0);
            return true;
        });
        SendMessageA(g_hFrameWnd, WM_COMMAND, 2005, 0);
        EXPECT_TRUE(script.Finished());
    }
    HWND hView = nullptr;
    for (HWND h = GetWindow(g_hMDIClient, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        if (OptionAnalysisDialog(h)) hView = h;
    ASSERT_TRUE(hView) << "no Option Analysis window";
    EXPECT_EQ("Option Analysis Window - IBMAX#", kdtest::Text(hView));
    HWND hDlg = OptionAnalysisDialog(hView);
    HWND hPane = GetDlgItem(hDlg, IDC_OA_ORDER_ENTRY);
    ASSERT_TRUE(hPane);
    char sz[64] = "";
    GetClassNameA(hPane, sz, sizeof sz);
    EXPECT_STREQ(ORDER_ENTRY_CLASS, sz);
    EXPECT_EQ("OrdEntry", kdtest::Text(hPane));
    COrderEntry* pPane = OptionAnalysisPane(hDlg);
    ASSERT_TRUE(pPane);
    EXPECT_EQ(3, pPane->Defaults().Flat.bWindowType);
    EXPECT_EQ("IBMAX#", std::string(pPane->symbol));
    // Docked: the full width of the dialog, 105 high, at its bottom.
    RECT rcDlg, rcPane;
    GetClientRect(hDlg, &rcDlg);
    GetWindowRect(hPane, &rcPane);
    MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&rcPane), 2);
    EXPECT_EQ(rcDlg.right, rcPane.right);
    EXPECT_EQ(rcDlg.bottom, rcPane.bottom);
    EXPECT_EQ(105, rcPane.bottom - rcPane.top);

    // The pane's announced order: the order confirmation window of it; Cancel sends nothing.
    kdtest::ModalScript confirm;
    confirm.Add([&] {
        HWND h = FindTopWindow("Order Confirmation");
        if (!h || !IsWindowVisible(h)) return false;
        confirm.Notes.push_back(kdtest::Text(GetDlgItem(h, IDOK)));
        PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    SendMessageA(hDlg, WM_COMMAND, OE_NOTIFY_CONFIRM, 0);
    EXPECT_TRUE(confirm.Finished());
    ASSERT_EQ(1u, confirm.Notes.size());
    EXPECT_EQ("Send", confirm.Notes[0]);
    EXPECT_FALSE(FindTopWindow("Order Confirmation")) << "the window is gone after Cancel";

    // The window goes with its pane.
    SendMessageA(g_hMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hView), 0);
    EXPECT_FALSE(IsWindow(hPane));
}

// A table's "View ..." > "Option Analysis" hands its row's symbol over and sends 2006: the window
// opens on that symbol without asking.
TEST_F(OptionAnalysisWindow, TheHandedOverSymbolOpensWithoutAsking) {
    if (!QBuf) {
        ASSERT_EQ(0, InitSymbolTable());
    }
    InstallOptionAnalysisOpener();
    lstrcpynA(g_szCommandSymbol, "IBM", sizeof g_szCommandSymbol);
    SendMessageA(g_hFrameWnd, WM_COMMAND, 2006, 0);
    EXPECT_FALSE(FindTopWindow("Symbol Input"));
    HWND hView = nullptr;
    for (HWND h = GetWindow(g_hMDIClient, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        if (OptionAnalysisDialog(h)) hView = h;
    ASSERT_TRUE(hView) << "no Option Analysis window";
    EXPECT_EQ("Option Analysis Window - IBM", kdtest::Text(hView));
    EXPECT_EQ(0xFF100, PendingSettingsOf(VT_OPTION)->nOptionRequest);
    SendMessageA(g_hMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hView), 0);
}

} // namespace
