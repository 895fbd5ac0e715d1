// "Highlight MMaker Setup" over a real Level II window: the stored list and the shown one, blanks
// kept, the room of the stored text, the tier boxes, Cancel after "Del All", and OK handing the
// montage its tier colouring.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "Level2CommandsFixture.h"
#include "level2/HighlightSetup.h"
#include "level2/Level2Data.h"
#include "level2/Level2Options.h"
#include "level2/Level2Window.h"
#include "level2/MontageInt.h"
#include "toolkit/ViewRecords.h"
#include "../../resources/level2_ids.h"

using namespace kdtest;

namespace {

TEST(HighlightText, StoredCodesShowAsBookNamesAndTypedEntriesStayAsTyped) {
    // The stored form puts a comma before each entry, the first included, so ",NSB,MSCO" splits
    // into two entries and not three. Blanks belong to the entry: ", GSCO ,ARB" gives " GSCO "
    // with both its spaces.
    struct Case {
        const char* pszStored;
        std::vector<std::string> shown;
    } kCases[] = {
        {",NSB,MSCO", {"Nasdaq", "MSCO"}},
        {",BTB", {"Btrdbk"}},
        {", GSCO ,ARB", {" GSCO ", "Archip"}},
        {"", {}},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(HighlightEntriesOf(c.pszStored), c.shown) << c.pszStored;
        EXPECT_EQ(HighlightTextOf(c.shown), c.pszStored) << "written back unchanged";
    }
    // The stored text keeps 79 characters: an entry past them is not written.
    std::vector<std::string> many(20, "ABCD");
    // Each entry costs five characters, its comma and four letters: 15 of them make 75, and a 16th
    // would make 80, so the text ends after a whole entry instead of being cut at 79.
    std::string text = HighlightTextOf(many);
    EXPECT_EQ(text.size(), 75u);
    EXPECT_LE(text.size(), static_cast<size_t>(kHighlightTextChars));
}

// The dialog's steps, run once the dialog shows.
std::function<void(HWND)> s_script;
// Set before the script runs, so a timer tick handled while the script works does not start it
// again; Run also reads it to tell whether the dialog came up.
bool s_bRan = false;
BOOL CALLBACK RunScript(HWND hWnd, LPARAM) {
    char sz[64] = "";
    GetWindowTextA(hWnd, sz, sizeof sz);
    if (!s_bRan && IsWindowVisible(hWnd) && strcmp(sz, "Highlight MMaker Setup") == 0) {
        s_bRan = true;
        s_script(hWnd);
    }
    return TRUE;
}
// The timer ticks inside the dialog's own message loop, on the test's thread, which is why looking
// through this thread's windows finds the dialog.
VOID CALLBACK RunScripts(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), RunScript, 0); }

std::vector<std::string> Listed(HWND hDlg) {
    std::vector<std::string> v;
    HWND hList = GetDlgItem(hDlg, IDC_HL_LIST);
    for (int i = 0; i < SendMessageA(hList, LB_GETCOUNT, 0, 0); ++i) {
        char sz[64] = "";
        SendMessageA(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(sz));
        v.push_back(sz);
    }
    return v;
}
// Sends the dialog the notification directly, which works even for a disabled button; whether a
// button is enabled has to be checked separately.
void Press(HWND hDlg, int nId) {
    SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hDlg, nId)));
}
// Goes through the button itself, as a mouse click does, so a tier box changes its own check mark
// before the dialog hears of it.
void Click(HWND hDlg, int nId) { SendMessageA(GetDlgItem(hDlg, nId), BM_CLICK, 0, 0); }
void Type(HWND hDlg, const char* psz) {
    SetDlgItemTextA(hDlg, IDC_HL_EDIT, psz);  // EN_CHANGE follows
}

class HighlightSetup : public Level2Commands {
protected:
    // The command does not return until the dialog closes, so the timer must be running first and
    // each script must end by pressing OK or Cancel, or the test hangs.
    void Run(HWND h, std::function<void(HWND)> script) {
        s_script = std::move(script);
        s_bRan = false;
        UINT_PTR u = SetTimer(nullptr, 0, 30, RunScripts);
        SendMessageA(h, WM_COMMAND, IDM_HIGHLIGHT_SETUP, 0);
        KillTimer(nullptr, u);
        EXPECT_TRUE(s_bRan) << "the dialog did not show";
    }
    static std::string Stored(HWND h) {
        const tdViewSettingsRec* s = Level2ViewDataOf(h)->pSettings;
        // The length is bounded by the field, so a list that fills it without a terminator is
        // still read within it.
        return std::string(s->szHighlightList, strnlen(s->szHighlightList, sizeof s->szHighlightList));
    }
};

TEST_F(HighlightSetup, TheListIsShownEditedAndWrittenBackWithTheTierChoice) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    tdViewSettingsRec* s = Level2ViewDataOf(h)->pSettings;
    memset(s->szHighlightList, 0, sizeof s->szHighlightList);
    strcpy(s->szHighlightList, ",NSB,MSCO");
    Run(h, [](HWND hDlg) {
        EXPECT_EQ(Listed(hDlg), (std::vector<std::string>{"Nasdaq", "MSCO"}));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hDlg, IDC_HL_DELALL)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hDlg, IDC_HL_ADD)));
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(hDlg, IDC_HL_LOAD_PORTFOLIO)));
        Type(hDlg, "   ");
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hDlg, IDC_HL_ADD))) << "blanks only";
        Type(hDlg, " GSCO ");
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hDlg, IDC_HL_ADD)));
        Press(hDlg, IDC_HL_ADD);
        Type(hDlg, "Btrdbk");
        Press(hDlg, IDC_HL_ADD);
        // The tier boxes: the last one checked is the one left.
        Click(hDlg, IDC_HL_TEXT_TIER);
        Click(hDlg, IDC_HL_BACK_TIER);
        EXPECT_FALSE(IsDlgButtonChecked(hDlg, IDC_HL_TEXT_TIER) == BST_CHECKED);
        EXPECT_TRUE(IsDlgButtonChecked(hDlg, IDC_HL_BACK_TIER) == BST_CHECKED);
        Press(hDlg, IDC_HL_OK);
    });
    // "Btrdbk" was typed as a book name and is stored as its code BTB, while " GSCO " keeps its
    // blanks.
    EXPECT_EQ(Stored(h), ",NSB,MSCO, GSCO ,BTB");
    tdLevel2Data* d = Level2DataOf(h);
    EXPECT_EQ(d->Options.bFlags1 & (kL2F1ColorTextToTier | kL2F1ColorBackToTier), kL2F1ColorBackToTier);
    EXPECT_EQ(d->pMontage->nHighlightMode, 2) << "the montage colours the background by tier";
    // Cancel after "Del All" keeps the list.
    Run(h, [](HWND hDlg) {
        EXPECT_EQ(Listed(hDlg), (std::vector<std::string>{"Nasdaq", "MSCO", " GSCO ", "Btrdbk"}));
        Press(hDlg, IDC_HL_DELALL);
        EXPECT_TRUE(Listed(hDlg).empty());
        Press(hDlg, IDCANCEL);
    });
    EXPECT_EQ(Stored(h), ",NSB,MSCO, GSCO ,BTB");
    // An entry that would pass the stored text's room is refused.
    memset(s->szHighlightList, 0, sizeof s->szHighlightList);
    std::string full;
    for (int i = 0; i < 15; ++i) full += ",MM" + std::to_string(10 + i);  // 75 characters
    // No terminator is copied: the zeros written just above end the text.
    memcpy(s->szHighlightList, full.data(), full.size());
    Run(h, [](HWND hDlg) {
        // With 75 characters stored, ",ABCD" would make 80 and is refused, while ",AB" makes 78
        // and fits. Type replaces the whole field, so nothing of the refused entry remains in the
        // second try.
        Type(hDlg, "ABCD");
        Press(hDlg, IDC_HL_ADD);
        EXPECT_EQ(Listed(hDlg).size(), 15u) << "a 16th entry would pass 79 characters";
        Type(hDlg, "AB");
        Press(hDlg, IDC_HL_ADD);
        EXPECT_EQ(Listed(hDlg).size(), 16u);
        Press(hDlg, IDC_HL_OK);
    });
    EXPECT_EQ(Stored(h), full + ",AB");
}

} // namespace
