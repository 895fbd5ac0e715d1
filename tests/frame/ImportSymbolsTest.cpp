// The "Import Symbols" views: directory lists of the installation folder, the chosen name in
// ImportChoice, driven inside their modal loops.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "DesktopSession.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "frame/NameDialogs.h"
#include "frame/PlaceholderMenu.h"
#include "../../resources/namedialogs_ids.h"

namespace {

using kdtest::ModalScript;

// Adds a search of the event logs in the installation folder, for tests that check what a command
// wrote there.
class ImportSymbols : public kdtest::UnshownDesktop {
protected:
    bool Logged(const std::string& s) { return m_dir->ReadEventLogs().find(s) != std::string::npos; }
};

// Picks the entry of the list (by its text) and answers with the button once the view is up.
std::function<bool()> Choose(ModalScript& script, int nList, const char* pszEntry, int nButton) {
    // The step answers false until the view is visible and true once it has acted. It holds the
    // script by reference and the entry by pointer, so both must outlive it. Notes gains the frame
    // text, the id of each visible list and the entry count, in that order.
    return [&script, nList, pszEntry, nButton] {
        HWND h = kdtest::FindThreadWindow(nullptr, "Import Symbols");
        if (!h || !IsWindowVisible(h)) return false;
        HWND hList = GetDlgItem(h, nList);
        char szFrame[64] = "";
        GetDlgItemTextA(h, IDC_IMPORT_FRAME, szFrame, sizeof szFrame);
        script.Notes.push_back(szFrame);
        // A list that is absent or hidden adds no note, so the notes show which lists the view
        // offers.
        for (int id : {IDC_IMPORT_DQ, IDC_IMPORT_CQ, IDC_IMPORT_LIST}) {
            HWND hl = GetDlgItem(h, id);
            if (hl && IsWindowVisible(hl)) script.Notes.push_back(std::to_string(id));
        }
        script.Notes.push_back(std::to_string(SendMessageA(hList, LB_GETCOUNT, 0, 0)));
        // Starting at -1 searches from the top. When nothing matches, as in an empty list, the
        // result is LB_ERR, and setting -1 as the selection leaves no entry selected.
        LRESULT i = SendMessageA(hList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(pszEntry));
        SendMessageA(hList, LB_SETCURSEL, i, 0);
        // The answer is posted, not sent, so the step returns before the view handles it and
        // closes. With nButton 0 the list's double-click notification is posted in place of a
        // button click.
        if (nButton) PostMessageA(h, WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(h, nButton)));
        else PostMessageA(h, WM_COMMAND, MAKEWPARAM(nList, LBN_DBLCLK), reinterpret_cast<LPARAM>(hList));
        return true;
    };
}

// The first 14 of the 20 characters remain, so "OP.qpa" is cut off. The count of 2 covers the two
// .qpa files; IBM.qda is not listed.
TEST_F(ImportSymbols, ATwentyCharacterPageNameGivesFourteen) {
    ASSERT_TRUE(m_dir->Write("ABCDEFGHIJKLMNOP.qpa", "")); // 20 characters with ".qpa"
    ASSERT_TRUE(m_dir->Write("TECH.qpa", ""));
    ASSERT_TRUE(m_dir->Write("IBM.qda", ""));
    ModalScript script;
    script.Add(Choose(script, IDC_IMPORT_DQ, "ABCDEFGHIJKLMNOP.qpa", IDOK));
    EXPECT_NE(ShowImportPageDialog(g_hMDIClient, 1), 0);
    EXPECT_TRUE(script.Finished());
    EXPECT_STREQ(ImportChoice, "ABCDEFGHIJKLMN");
    EXPECT_EQ(script.Notes, (std::vector<std::string>{"Select Detailed Quote Window", "1001", "2"}));
}

// Kind 0 lists the .qda file only, hence a count of 1 with TECH.qpa left out. The 7 characters of
// "IBM.qda" come back whole, extension included.
TEST_F(ImportSymbols, PageKindZeroShowsOnlyTheCondensedListAndADoubleClickChooses) {
    ASSERT_TRUE(m_dir->Write("TECH.qpa", ""));
    ASSERT_TRUE(m_dir->Write("IBM.qda", ""));
    ModalScript script;
    script.Add(Choose(script, IDC_IMPORT_CQ, "IBM.qda", 0));
    EXPECT_NE(ShowImportPageDialog(g_hMDIClient, 0), 0);
    EXPECT_TRUE(script.Finished());
    EXPECT_STREQ(ImportChoice, "IBM.qda");
    EXPECT_EQ(script.Notes, (std::vector<std::string>{"Select Condensed Quote Window", "1002", "1"}));
}

TEST_F(ImportSymbols, CancelEmptiesTheChoiceInEitherView) {
    ASSERT_TRUE(m_dir->Write("GROWTH.eqa", ""));
    // An old name is planted before each view, so an empty text afterwards proves that Cancel
    // cleared it and not that it was never filled.
    strcpy(ImportChoice, "OLD.qpa");
    {
        ModalScript script;
        script.Add(Choose(script, IDC_IMPORT_CQ, "", IDCANCEL));
        ShowImportPageDialog(g_hMDIClient, 0);
        EXPECT_TRUE(script.Finished());
        EXPECT_STREQ(ImportChoice, "");
    }
    strcpy(ImportChoice, "OLD.qpa");
    {
        ModalScript script;
        script.Add(Choose(script, IDC_IMPORT_LIST, "GROWTH.eqa", IDCANCEL));
        ShowImportSymbolsDialog(g_hMDIClient);
        EXPECT_TRUE(script.Finished());
        EXPECT_STREQ(ImportChoice, "");
    }
}

TEST_F(ImportSymbols, APortfolioPageNameComesWholeAndNoFilesGiveNothing) {
    ASSERT_TRUE(m_dir->Write("LONGPORTFOLIO1.eqa", "")); // 18 characters
    ASSERT_TRUE(m_dir->Write("IBM.qda", ""));
    {
        ModalScript script;
        // A cut at 14 characters would give "LONGPORTFOLIO1", so the ".eqa" in the result shows
        // that this view does not shorten names. Its first note is empty because no frame text is
        // read from it.
        script.Add(Choose(script, IDC_IMPORT_LIST, "LONGPORTFOLIO1.eqa", IDOK));
        EXPECT_NE(ShowImportSymbolsDialog(g_hMDIClient), 0);
        EXPECT_TRUE(script.Finished());
        EXPECT_STREQ(ImportChoice, "LONGPORTFOLIO1.eqa");
        EXPECT_EQ(script.Notes, (std::vector<std::string>{"", "101", "1"}));
    }
    {   // No Detailed page files: the list is empty and OK yields the empty text.
        ModalScript script;
        // ImportChoice still holds the portfolio name from the block above, so the empty text
        // shows that OK overwrites it even with nothing selected. The dialog's result is non-zero
        // all the same.
        script.Add(Choose(script, IDC_IMPORT_DQ, "", IDOK));
        EXPECT_NE(ShowImportPageDialog(g_hMDIClient, 1), 0);
        EXPECT_TRUE(script.Finished());
        EXPECT_STREQ(ImportChoice, "");
    }
}

TEST_F(ImportSymbols, TheQuotePlaceholdersImportSymbolsChoosesAPage) {
    ASSERT_TRUE(m_dir->Write("IBM.qda", ""));
    HWND h = Open(VT_CQUOTE);
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(PlaceholderOffersImport(VT_CQUOTE));
    EXPECT_TRUE(PlaceholderOffersImport(VT_PORTFOLIO));
    EXPECT_FALSE(PlaceholderOffersImport(VT_NEWS));
    ModalScript script;
    // The step is queued before the command is sent, because SendMessageA returns only after the
    // modal view has been answered. The log line then shows that the chosen name got back to the
    // placeholder's command.
    script.Add(Choose(script, IDC_IMPORT_CQ, "IBM.qda", IDOK));
    SendMessageA(h, WM_COMMAND, IDM_PH_IMPORTSYMBOLS, 0);
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(Logged("Import Symbols: IBM.qda chosen"));
}

} // namespace
