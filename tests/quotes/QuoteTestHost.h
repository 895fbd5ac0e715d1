// The frame-like host of the quote page tests: the frame's MDI window in a throw-away
// installation (tests/frame/DesktopSession.h), the quote pages' part of the toolkit host and the
// openers of both kinds installed, the table, chart pane and tab classes registered. Pages open
// as a person opens them (OpenQuotePage, the frame's page commands) and are read back from their
// windows and records.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>

#include "DesktopSession.h"
#include "WinTbl.h"
#include "charts/Charts.h"
#include "frame/FrameQuoteHost.h"
#include "frame/FrameStubs.h"
#include "quotes/QuotePage.h"
#include "support/ModalScript.h"
#include "support/Process.h"
#include "support/WinTest.h"

namespace kdtest {

class QuoteDesktop : public Desktop {
protected:
    void SetUp() override {
        Desktop::SetUp();
        static bool bClasses = false;
        if (!bClasses) {
            INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_TAB_CLASSES};
            InitCommonControlsEx(&icc);
            WtRegisterClasses(GetModuleHandleA(nullptr));
            RegisterChartControlClass(GetModuleHandleA(nullptr));
            bClasses = true;
        }
        InstallQuotePageHost();
        g_Host.pfnShowResourceError = ShowResourceError;
        g_szCurrentPageName[0] = 0;
        g_nPageOpenMode = 0;
        g_hRememberedPageWindow = nullptr;
    }
    void TearDown() override {
        g_pfnQuotePageCommand = nullptr;
        Desktop::TearDown();
    }

    // Opens a page of the kind under the name (a person's chooser or name dialog sets the name
    // first); the page window, or null.
    HWND OpenPage(int nKind, const char* pszName) {
        lstrcpynA(g_szCurrentPageName, pszName, sizeof g_szCurrentPageName);
        HWND h = OpenQuotePageWindow(g_hMDIClient, nKind);
        if (h) UseTestColumns(h);
        PumpPending();
        return h;
    }

    // A page whose table has no columns (the program's quote page columns are not linked into
    // every test program) takes the test table's, and loads again.
    static void UseTestColumns(HWND hPage) {
        tdWinTableRec* t = WtFromWindow(QuotePageTable(hPage));
        if (!t || WtGet(t, WT_COL_COUNT, 0, nullptr) > 0) return;
        WtLoadConfigResource(t, "QPTestTable");
        SendMessageA(hPage, 5010, 0, 0);
    }

    static tdWinTableRec* Table(HWND hPage) { return WtFromWindow(QuotePageTable(hPage)); }

    // Writes a symbol into a row's Symbol cell (appending rows as needed) and updates the title.
    static void PutSymbol(HWND hPage, int nPane, int nRow, const char* pszSymbol) {
        tdWinTableRec* t = Table(hPage);
        ASSERT_NE(t, nullptr);
        while (WtGetPane(t, nPane) && WtGetPane(t, nPane)->rowCount <= nRow) WtAddRow(t, nPane, nullptr, WT_POS_END);
        int nCol = WtFindColumn(t, 16052, 0);
        ASSERT_GE(nCol, 0);
        WtStoreCellText(t, nPane, nRow, nCol, pszSymbol);
        UpdateQuotePageTitle(hPage);
    }

    static std::string Title(HWND h) { return Text(h); }

    // Closes a page as its close box does.
    void ClosePage(HWND hPage) {
        SendMessageA(hPage, WM_CLOSE, 0, 0);
        PumpPending();
    }

    // A page file of the kind in the installation, so that its name may be a tab.
    static void MakePageFile(const char* pszName, int nKind) {
        char sz[64];
        QuotePageFileName(sz, sizeof sz, pszName, nKind);
        WriteWholeFile(sz, "[RorUru64]\r\n[End Of WinTable]\r\n");
    }
    // "Add Tab with Existing File" with a page file made for it: 1 when the page became a tab.
    static int AddPageTab(HWND hPage, const char* pszName, int nKind) {
        MakePageFile(pszName, nKind);
        char sz[64];
        QuotePageFileName(sz, sizeof sz, pszName, nKind);
        g_nPageOpenMode = 3;
        g_hRememberedPageWindow = hPage;
        int n = OpenPageInWindow(sz, nKind);
        PumpPending();
        return n;
    }
};

// A script step: the next shown message box of that caption answered, its text noted.
inline std::function<bool()> AnswerMessageBox(ModalScript& script, const char* pszCaption, int nAnswer) {
    return [&script, pszCaption, nAnswer] {
        HWND hBox = FindShownMessageBox(pszCaption);
        if (!hBox) return false;
        script.Notes.push_back(MessageBoxText(hBox));
        PostMessageA(hBox, WM_COMMAND, static_cast<WPARAM>(nAnswer), 0);
        return true;
    };
}

} // namespace kdtest
