// The Option Analysis window as New Window > "Option Analysis Window..." opens it: the symbol
// asked for in the Symbol Input dialog, the dialog (view 3400) with its order entry pane
// (control 7700) configured for the option window type and docked along the bottom, the pane's
// order confirmed with a Yes/No box, and the pane gone with the window.
#include <gtest/gtest.h>

#include <string>

#include "DesktopSession.h"
#include "WinTbl.h"
#include "feed/Feed.h"
#include "frame/Frame.h"
#include "frame/Layouts.h"
#include "frame/ViewRegistry.h"
#include "links/DdeServer.h"
#include "links/LinkHost.h"
#include "links/LinkTools.h"
#include "options/OptionBlock.h"
#include "options/OptionPageFile.h"
#include "options/OptionAnalysis.h"
#include "options/OptionSetup.h"
#include "orders/OrderEntryPane.h"
#include "support/ModalScript.h"
#include "toolkit/HistoryCombo.h"
#include "toolkit/MsgBox.h"
#include "toolkit/VfmFile.h"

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
    EXPECT_EQ("Option Analysis Window", kdtest::Text(hView)) << "the full name comes with the first quote";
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
    EXPECT_EQ("Option Analysis Window", kdtest::Text(hView));
    EXPECT_EQ(0xFF100, PendingSettingsOf(VT_OPTION)->nOptionRequest);
    SendMessageA(g_hMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hView), 0);
}

// A spreadsheet's KDXL items of the window's call, put and strike tables find them inside the
// window's page dialog.
TEST_F(OptionAnalysisWindow, TheSpreadsheetItemsFindItsCallPutAndStrikeTables) {
    if (!QBuf) {
        ASSERT_EQ(0, InitSymbolTable());
    }
    InstallOptionAnalysisOpener();
    InstallFrameLinkHost();
    lstrcpynA(g_szCommandSymbol, "IBM", sizeof g_szCommandSymbol);
    SendMessageA(g_hFrameWnd, WM_COMMAND, 2006, 0);
    HWND hView = nullptr;
    for (HWND h = GetWindow(g_hMDIClient, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        if (OptionAnalysisDialog(h)) hView = h;
    ASSERT_TRUE(hView) << "no Option Analysis window";
    const struct {
        const char* pszItem;
        int nControl;
    } kItems[] = {{"OPTCALL", 5486}, {"OPTPUT", 5485}, {"OPTSTRIKE", 5167}};
    for (const auto& k : kItems) {
        int nEntry = -1;
        KdxlItemRef ref;
        HWND hTable = ResolveKdxlItem(k.pszItem, &nEntry, &ref);
        ASSERT_TRUE(hTable) << k.pszItem;
        EXPECT_EQ(k.nControl, GetDlgCtrlID(hTable)) << k.pszItem;
        EXPECT_TRUE(IsChild(hView, hTable)) << k.pszItem;
        EXPECT_NE(hView, GetParent(hTable)) << k.pszItem << " sits in the page dialog";
        EXPECT_TRUE(WtFromWindow(hTable)) << k.pszItem << " is a table";
    }
    SendMessageA(g_hMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hView), 0);
    int nEntry = -1;
    KdxlItemRef ref;
    EXPECT_FALSE(ResolveKdxlItem("OPTCALL", &nEntry, &ref)) << "the window gone, no table";
    SetLinkHost(nullptr);
    SetLinkToolHooks(nullptr);
    SetDdeServerHooks(nullptr);
}

HWND OptionView() {
    for (HWND h = GetWindow(g_hMDIClient, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        if (OptionAnalysisDialog(h)) return h;
    return nullptr;
}

bool StoreHasRecord(const std::string& store, const std::string& name) {
    VfmFile* f = VfmOpen(store.c_str());
    if (!f) return false;
    bool b = VfmOpenRecord(f, name.c_str(), VFM_OPEN_EXISTS) != VFM_NO_RECORD;
    VfmClose(f);
    return b;
}

// A saved desktop layout brings the window back as it was: its own page and table settings
// files (named by the layout and the window's handle at the save, which the layout record
// carries), its record in the layout's store, its underlying and its option block; a window the
// trader opens afterwards reads the user's defaults again.
TEST_F(OptionAnalysisWindow, ADesktopLayoutBringsTheWindowBackAsItWas) {
    if (!QBuf) {
        ASSERT_EQ(0, InitSymbolTable());
    }
    InstallOptionAnalysisOpener();
    memset(g_PendingOptionBlock, 'o', sizeof g_PendingOptionBlock);
    g_bOptionBlockPending = true;
    lstrcpynA(g_szCommandSymbol, "IBM", sizeof g_szCommandSymbol);
    SendMessageA(g_hFrameWnd, WM_COMMAND, 2006, 0);
    HWND hView = OptionView();
    ASSERT_TRUE(hView);
    HWND hDlg = OptionAnalysisDialog(hView);
    EXPECT_EQ("ST OFF", kdtest::Text(GetDlgItem(hDlg, IDC_OA_ST_TOGGLE)));
    SendMessageA(hDlg, WM_COMMAND, IDC_OA_ST_TOGGLE, 0);
    ASSERT_EQ("ST ON", kdtest::Text(GetDlgItem(hDlg, IDC_OA_ST_TOGGLE)));
    const int kBid = 3;   // the "Bid" column
    WtSetColumnAttr(OptionAnalysisTable(hDlg, 0), WT_COL_WIDTH, kBid, 77);

    // The exchange colour key and the model rows switched on in the Option Setup: the restored
    // window gives their room from the chain, never from the order entry pane.
    {
        kdtest::ModalScript setup;
        setup.Add([] {
            HWND h = FindTopWindow("Option Setup");
            if (!h || !GetDlgItem(h, IDC_OS_COLOR_KEY)) return false;
            CheckDlgButton(h, IDC_OS_COLOR_KEY, BST_CHECKED);
            CheckDlgButton(h, IDC_OS_THEORETICALS, BST_CHECKED);
            PostMessageA(h, WM_COMMAND, IDOK, 0);
            return true;
        });
        DoOptionAnalysisCommand(hDlg, OA_CMD_SETUP_PAGE);
        EXPECT_TRUE(setup.Finished());
    }
    strcpy(g_szLayoutName, "Day.lay");
    ASSERT_TRUE(SaveLayout());
    char szNumber[16];
    snprintf(szNumber, sizeof szNumber, "%08x", (unsigned)(uintptr_t)hView);
    std::string page = std::string("OAWDay") + szNumber + ".def", tables = std::string("OAWWTDay") + szNumber + ".def";
    ASSERT_TRUE(m_dir->Exists(page)) << page;
    ASSERT_TRUE(m_dir->Exists(tables)) << tables;
    std::string text = m_dir->Read(tables);
    EXPECT_EQ(0u, text.find("[CALL_TABLE]\r\r\n"));
    for (const char* psz : {"\n[PUT_TABLE]\r\r\n", "\n[STRIKE_TABLE]\r\r\n", "\n[CQ_TABLE]\r\r\n"})
        EXPECT_NE(std::string::npos, text.find(psz)) << psz;
    OptionPageFile f;
    ASSERT_EQ(OPP_FILTER, ReadOptionPage(m_dir->File(page).c_str(), &f));
    EXPECT_EQ(1, f.bStandardOn);
    EXPECT_STREQ("IBM", f.Page.szName);
    EXPECT_TRUE(StoreHasRecord(m_dir->File("Day.VFS"), std::string("IBM") + std::to_string((long)(int32_t)(uintptr_t)hView) + ".op"));
    EXPECT_FALSE(m_dir->Exists("OpPage.def")) << "the user's defaults are not written by a layout save";

    SendMessageA(g_hMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hView), 0);
    kdtest::PumpPending();
    ASSERT_FALSE(OptionView());
    ASSERT_EQ(1, RestoreScheme("Day.lay", 1));
    kdtest::PumpPending();
    HWND hBack = OptionView();
    ASSERT_TRUE(hBack);
    HWND hDlgBack = OptionAnalysisDialog(hBack);
    EXPECT_EQ("ST ON", kdtest::Text(GetDlgItem(hDlgBack, IDC_OA_ST_TOGGLE))) << "its own page file, not the defaults";
    char szBox[32] = "";
    GetDlgItemTextA(hDlgBack, IDC_OA_SYMBOL_BOX, szBox, sizeof szBox);
    EXPECT_STREQ("IBM", szBox);
    EXPECT_EQ(77, WtGetColumnAttr(OptionAnalysisTable(hDlgBack, 0), WT_COL_WIDTH, kBid, nullptr)) << "its own table settings";
    {
        auto rectOf = [&](HWND h) {
            RECT rc = {};
            GetWindowRect(h, &rc);
            MapWindowPoints(nullptr, hDlgBack, reinterpret_cast<POINT*>(&rc), 2);
            return rc;
        };
        HWND hPane = GetDlgItem(hDlgBack, IDC_OA_ORDER_ENTRY);
        ASSERT_TRUE(hPane);
        const RECT pane = rectOf(hPane);
        const RECT key = rectOf(GetDlgItem(hDlgBack, 14170));
        const RECT calls = rectOf(GetDlgItem(hDlgBack, IDC_OA_CALL_TABLE));
        EXPECT_LE(key.bottom, pane.top) << "the colour key stands above the order entry";
        EXPECT_LE(calls.bottom, key.top) << "the chain ends above the colour key";
        // The model rows' Call and Put choices, and the nine colour keys.
        for (int nId : {6233, 6213, 14170, 14178}) {
            HWND h = GetDlgItem(hDlgBack, nId);
            ASSERT_TRUE(h) << nId;
            EXPECT_TRUE(GetWindowLongPtrA(h, GWL_STYLE) & WS_VISIBLE) << nId;
            EXPECT_LE(rectOf(h).bottom, pane.top) << "control " << nId << " stands above the order entry";
        }
    }
    tdViewDataRec* v = LockViewData(hBack);
    ASSERT_TRUE(v && v->pOptionBlock);
    const BYTE* pBlock = static_cast<const BYTE*>(v->pOptionBlock) + kOptionBlockOffset;
    EXPECT_EQ(std::string(kOptionBlockSize, 'o'), std::string(reinterpret_cast<const char*>(pBlock), kOptionBlockSize));
    EXPECT_EQ((int)(uintptr_t)hView, v->nLayoutNumber);
    UnlockViewData(hBack);

    // A new window of the trader's: the defaults ("ST OFF" without a page file of the user's).
    SendMessageA(g_hFrameWnd, WM_COMMAND, 2006, 0);
    HWND hNew = nullptr;
    for (HWND h = GetWindow(g_hMDIClient, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        if (h != hBack && OptionAnalysisDialog(h)) hNew = h;
    ASSERT_TRUE(hNew);
    EXPECT_EQ("ST OFF", kdtest::Text(GetDlgItem(OptionAnalysisDialog(hNew), IDC_OA_ST_TOGGLE)));

    // Saved again: the files take the restored window's new handle.
    ASSERT_TRUE(SaveLayout());
    snprintf(szNumber, sizeof szNumber, "%08x", (unsigned)(uintptr_t)hBack);
    EXPECT_TRUE(m_dir->Exists(std::string("OAWDay") + szNumber + ".def"));
    if (hView != hBack && hView != hNew) EXPECT_FALSE(m_dir->Exists(page)) << "the closed window's files went with the save";
    SendMessageA(g_hMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hNew), 0);
    SendMessageA(g_hMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hBack), 0);
}

} // namespace
