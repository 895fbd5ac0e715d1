// The classic colours and fonts setup dialog, driven inside its own modal loop as a user would:
// the element list in file order, the preview table painted in the elements' colours, the two
// colour pickers clicked, the special names' hidden sides, the option boxes read at OK, the
// version switch, cancel and the system close leaving the caller's block as it was, and a
// missing item file.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "ClassicColorDriver.h"
#include "WinTbl.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "toolkit/ColorSetup.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

using namespace kdtest;

namespace {

// SetUp puts this caption into the request and Dialog() searches for it, so the two have to agree.
// A test that changes szCaption can't use OnDialog, because its steps would not find the window.
const char kCaption[] = "Classic Test: Setup Colors";

HWND Dialog() { return FindThreadWindow(nullptr, kCaption); }
HWND Ctl(HWND h, int nId) { return GetDlgItem(h, nId); }
// Reads the control's own WS_VISIBLE bit instead of calling IsWindowVisible, which would also
// depend on whether the dialog around it is visible.
bool Shown(HWND h, int nId) { return (GetWindowLongA(Ctl(h, nId), GWL_STYLE) & WS_VISIBLE) != 0; }
// The press is posted, not sent, so the calling step can return before the dialog acts on it and
// perhaps ends its modal loop. Whatever a step wants to read from the controls it reads first.
void PostPress(HWND h, int nId) {
    PostMessageA(h, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(Ctl(h, nId)));
}
// A click on a check box as the mouse gives it: the state flips, then the owner hears of it.
void ClickBox(HWND h, int nId) {
    CheckDlgButton(h, nId, IsDlgButtonChecked(h, nId) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    // CheckDlgButton sends no notification, so the owner is told by hand. The message is sent, not
    // posted, so that controls shown or hidden in answer to it can be read as soon as ClickBox
    // returns.
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(Ctl(h, nId)));
}
// Texts in list order. LB_GETTEXT is not told the buffer's size, so an entry has to fit in 129
// characters and a terminator.
std::vector<std::string> Entries(HWND h) {
    std::vector<std::string> r;
    HWND hList = Ctl(h, IDC_CC_ITEM_LIST);
    for (int i = 0, n = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0)); i < n; ++i) {
        char sz[130] = "";
        SendMessageA(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(sz));
        r.push_back(sz);
    }
    return r;
}
// The item data holds the element number, the index into aText and aBack. It differs from the list
// position as soon as the file has a comment line: after a leading "!" the item at position 0 is
// element 1.
std::vector<int> Elements(HWND h) {
    std::vector<int> r;
    HWND hList = Ctl(h, IDC_CC_ITEM_LIST);
    for (int i = 0, n = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0)); i < n; ++i)
        r.push_back(static_cast<int>(SendMessageA(hList, LB_GETITEMDATA, i, 0)));
    return r;
}
COLORREF PickerColor(HWND h, int nId) { return static_cast<COLORREF>(SendMessageA(Ctl(h, nId), PVCM_GETCOLOR, 0, 0)); }

// WhenShown is handed the function Dialog and not its result, because steps are built before the
// dialog exists; the window has to be looked up when the step runs.
std::function<bool()> OnDialog(std::function<void(HWND)> fn) { return WhenShown(Dialog, fn); }

class ColorClassic : public ::testing::Test {
protected:
    // Runs once, ahead of the first SetUp, so what it prepares is shared by the tests of this
    // suite and not repeated for each.
    static void SetUpTestSuite() {
        HINSTANCE hInst = GetModuleHandleA(nullptr);
        pvInitFields(hInst);
        vwInitViews(hInst);
        WtRegisterClasses(hInst);
    }
    void SetUp() override {
        g_Host.hInstance = GetModuleHandleA(nullptr);
        SetColorItemDirectory(m_dir.Path().c_str());
        m_hOwner = CreateWindowA("STATIC", "owner", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        // Each element gets its own pair of colours, so a comparison shows which element was used.
        // Element 1, for example, has the text RGB(1, 0, 0) on RGB(255, 255, 254).
        for (int i = 0; i < 40; ++i) {
            m_block.aText[i] = RGB(i, 0, 0);
            m_block.aBack[i] = RGB(255, 255, 255 - i);
        }
        m_req.pParams = &m_block;
        lstrcpynA(m_req.szItemFile, "classic.tab", sizeof m_req.szItemFile);
        lstrcpynA(m_req.szCaption, kCaption, sizeof m_req.szCaption);
    }
    // The item directory and g_Host are global to the program, so they are put back here;
    // otherwise later tests in the same process would inherit this test's settings.
    void TearDown() override {
        DestroyWindow(m_hOwner);
        SetColorItemDirectory(nullptr);
        g_Host = ToolkitHost();
    }
    // Opens the dialog with the given steps and returns its result. The steps must be in the
    // script before the call, which does not return until the dialog has closed. The two checks
    // after it catch a dialog that ended before its steps were done and a script that stopped
    // waiting.
    int Run(std::vector<std::function<bool()>> steps) {
        ModalScript script;
        for (auto& s : steps) script.Add(s);
        int r = ShowColorsAndFontsDialog(m_hOwner, &m_req);
        EXPECT_TRUE(script.Finished());
        EXPECT_FALSE(script.GaveUp());
        return r;
    }
    InstallDir m_dir;
    HWND m_hOwner = nullptr;
    tdViewParamsRec m_block{};
    tdColorSetupRec m_req{};
};

TEST_F(ColorClassic, ListsItemsInFileOrderWithTheirElementNumbers) {
    // The classic version reads no positions: Bid, Ask, Last as the file has them; a comment
    // first line and an empty line shift the element numbers as the file counts them.
    struct Case {
        const char* pszFile;
        std::vector<std::string> names;
        std::vector<int> elements;
    } cases[] = {
        {"Bid:1\r\nAsk:0\r\nLast\r\n", {"Bid", "Ask", "Last"}, {0, 1, 2}},
        {"! prices\r\n  Bid  \r\n\r\n:\r\nAsk:x\r\n", {"Bid", "Ask"}, {1, 2}},
    };
    // In the second file the comment takes element 0, Bid 1 and Ask 2. The empty line and the lone
    // colon take no number, the blanks around Bid are dropped, and the x after Ask does no harm.
    for (const Case& c : cases) {
        m_dir.Write("classic.tab", c.pszFile);
        std::vector<std::string> names;
        std::vector<int> elements;
        COLORREF crText = 1, crBack = 1;
        int r = Run({OnDialog([&](HWND h) {
            names = Entries(h);
            elements = Elements(h);
            crText = PickerColor(h, IDC_CC_FORE_PICKER);
            crBack = PickerColor(h, IDC_CC_BACK_PICKER);
            PostPress(h, IDCANCEL);
        })});
        EXPECT_EQ(r, 0);
        EXPECT_EQ(names, c.names) << c.pszFile;
        EXPECT_EQ(elements, c.elements) << c.pszFile;
        // The first item is selected and the pickers show its element's colours.
        EXPECT_EQ(crText, m_block.aText[c.elements[0]]);
        EXPECT_EQ(crBack, m_block.aBack[c.elements[0]]);
    }
}

TEST_F(ColorClassic, PickedColoursShowInThePreviewAndOkStoresThem) {
    // The "!" line takes element 0, which makes Ask the item at position 1 but element 2. Colours
    // stored by list position would land in Bid's element and fail the last four checks.
    m_dir.Write("classic.tab", "!\r\nBid\r\nAsk\r\n");
    tdViewParamsRec before = m_block;
    Pixels shot;
    int nRowColor = -1;
    std::string sRow;
    int r = Run({OnDialog([&](HWND h) {
        SelectColorItem(h, 1); // Ask, element 2
        ClickSwatch(h, IDC_CC_FORE_PICKER, kSwatchYellow);
        ClickSwatch(h, IDC_CC_BACK_PICKER, kSwatchBlue);
        tdWinTableRec* t = WtFromWindow(Ctl(h, IDC_CC_PREVIEW));
        // Without a table behind the preview window nRowColor stays -1 and sRow empty, so the
        // checks below fail instead of the step crashing.
        if (t) {
            nRowColor = WtGet(t, WT_ROW_COLOR, 1, nullptr);
            char sz[64] = "";
            WtDo(t, WT_ROW_READ, 1, sz);
            sRow = sz;
        }
        // The new colours may so far have only marked the preview for repainting. UpdateWindow has
        // it paint now, before the pixels are captured.
        UpdateWindow(Ctl(h, IDC_CC_PREVIEW));
        shot = CaptureClient(Ctl(h, IDC_CC_PREVIEW));
        ShotIfAsked(h, "colors-classic-picked");
        PostPress(h, IDOK);
    })});
    EXPECT_EQ(r, 1);
    EXPECT_EQ(sRow, "Ask");
    EXPECT_EQ(nRowColor, 2) << "row i uses colour index i + 1";
    ASSERT_FALSE(shot.Empty());
    // The counts are lower bounds because the exact numbers depend on font and row size: a filled
    // row gives hundreds of pixels, the strokes of a short name far fewer.
    EXPECT_GT(shot.Count(RGB(0, 0, 255)), 200) << "the Ask row on the picked blue";
    EXPECT_GT(shot.Count(RGB(255, 255, 0)), 5) << "its name in the picked yellow";
    // This background is RGB(255, 255, 254), one step away from white, so plain white areas of the
    // preview are not counted as the Bid row.
    EXPECT_GT(shot.Count(before.aBack[1]), 200) << "the Bid row keeps its own background";
    EXPECT_EQ(m_block.aText[2], RGB(255, 255, 0));
    EXPECT_EQ(m_block.aBack[2], RGB(0, 0, 255));
    EXPECT_EQ(m_block.aText[1], before.aText[1]);
    EXPECT_EQ(m_block.aBack[1], before.aBack[1]);
}

TEST_F(ColorClassic, CancelSystemCloseAndPaletteSwitchKeepTheBlock) {
    m_dir.Write("classic.tab", "Bid\r\nAsk\r\n");
    tdViewParamsRec before = m_block;
    // Changes both sides of the first item, so that each of the three ways out below has something
    // to discard.
    auto change = [](HWND h) {
        ClickSwatch(h, IDC_CC_FORE_PICKER, kSwatchRed);
        ClickSwatch(h, IDC_CC_BACK_PICKER, kSwatchWhite);
    };
    EXPECT_EQ(Run({OnDialog([&](HWND h) { change(h); PostPress(h, IDCANCEL); })}), 0);
    // SC_CLOSE is what the system menu and the close box send; it has to give the same result as
    // Cancel.
    EXPECT_EQ(Run({OnDialog([&](HWND h) { change(h); PostMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0); })}), 0);
    // "Use Palette Version" leaves at once, without asking, whatever was changed.
    EXPECT_EQ(Run({OnDialog([&](HWND h) {
        EXPECT_EQ(Text(Ctl(h, IDC_CS_SWITCH)), "Use Palette Version");
        change(h);
        PostPress(h, IDC_CS_SWITCH);
    })}), kColorResultPalette);
    // Compares the whole block, so a stray write to a field other than the colours shows up too.
    // The three dialogs above ran on the same block, so one check covers them together.
    EXPECT_EQ(0, memcmp(&m_block, &before, sizeof before));
}

TEST_F(ColorClassic, SpecialNamesHideASide) {
    m_dir.Write("classic.tab", "Bid\r\nGrid Color\r\nCall At the Money\r\nHighlight Row\r\nMy Grid Color\r\n");
    lstrcpynA(m_req.aszOptionLabel[0], "Background Gradient", sizeof m_req.aszOptionLabel[0]);
    // The gradient starts switched off, so the first pass over the five items shows the effect of
    // their names alone.
    m_req.anOptionState[0] = 0;
    struct Seen {
        bool bFore, bBack;
    };
    std::vector<Seen> seen;
    std::vector<Seen> gradient;
    int r = Run({OnDialog([&](HWND h) {
        for (int i = 0; i < 5; ++i) {
            SelectColorItem(h, i);
            // A side counts as shown when both its picker and its title are visible.
            seen.push_back({Shown(h, IDC_CC_FORE_PICKER) && Shown(h, IDC_CC_FORE_TITLE),
                            Shown(h, IDC_CC_BACK_PICKER) && Shown(h, IDC_CC_BACK_TITLE)});
        }
        SelectColorItem(h, 0);
        ClickBox(h, IDC_CS_OPTION0); // gradient on: only the text colour of Bid
        gradient.push_back({Shown(h, IDC_CC_FORE_PICKER), Shown(h, IDC_CC_BACK_PICKER)});
        SelectColorItem(h, 3); // Highlight Row keeps its background
        gradient.push_back({Shown(h, IDC_CC_FORE_PICKER), Shown(h, IDC_CC_BACK_PICKER)});
        SelectColorItem(h, 0);
        ClickBox(h, IDC_CS_OPTION0); // off again: at once
        gradient.push_back({Shown(h, IDC_CC_FORE_PICKER), Shown(h, IDC_CC_BACK_PICKER)});
        EXPECT_FALSE(Shown(h, IDC_CC_BACK_HOLDER));
        PostPress(h, IDCANCEL);
    })});
    EXPECT_EQ(r, 0);
    // ASSERT, not EXPECT: the lines below index the vector, which stays short or empty if the step
    // did not run to its end.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_TRUE(seen[0].bFore && seen[0].bBack);
    EXPECT_TRUE(seen[1].bFore && !seen[1].bBack) << "Grid Color: its text colour only";
    EXPECT_TRUE(!seen[2].bFore && seen[2].bBack) << "At the Money: its background only";
    EXPECT_TRUE(seen[3].bFore && seen[3].bBack);
    EXPECT_TRUE(seen[4].bFore && seen[4].bBack) << "the classic version needs the whole name";
    ASSERT_EQ(gradient.size(), 3u);
    EXPECT_TRUE(gradient[0].bFore && !gradient[0].bBack);
    EXPECT_TRUE(gradient[1].bFore && gradient[1].bBack);
    EXPECT_TRUE(gradient[2].bFore && gradient[2].bBack);
}

// The boxes are set from the request; OK stores them only for a view's own block (the frame's
// placeholder tests store them), so a window that is no view gets the colours alone.
TEST_F(ColorClassic, BoxesShowTheRequestAndStayUnstoredForAWindowThatIsNoView) {
    m_dir.Write("classic.tab", "Bid\r\n");
    m_req.nBoldIndex = 47;
    // An index of 0 means that the request has no such option, so the italic box is expected to be
    // hidden, while bold with index 47 gets its box and its first state from the block.
    m_req.nItalicIndex = 0;
    m_block.aOptA[47] = 1;
    lstrcpynA(m_req.aszOptionLabel[0], "Show Grid", sizeof m_req.aszOptionLabel[0]);
    // This box is tied to a flag in the block by its index. The second one has no index and takes
    // its state from anOptionState.
    m_req.anOptionIndex[0] = 20;
    m_block.aOptA[20] = 0;
    lstrcpynA(m_req.aszOptionLabel[1], "Bid/Ask Determines Trade Color", sizeof m_req.aszOptionLabel[1]);
    m_req.anOptionState[1] = 1;
    m_req.szCaption[0] = 0; // the default caption
    // Each variable starts as the opposite of what is expected below, so a step that never ran
    // can't pass for a good result.
    bool bBold = false, bItalicShown = true, bOpt0 = true, bOpt1 = false, bOpt2Shown = true;
    std::string sLabel, sCaption;
    ModalScript script;
    // Run and OnDialog depend on kCaption, so this test builds its own script and looks for the
    // default caption. A step that returns false is tried again, which lets it wait for the
    // dialog.
    script.Add([&] {
        HWND h = FindThreadWindow(nullptr, "Setup Colors and Fonts");
        if (!h || !IsWindowVisible(h)) return false;
        bBold = IsDlgButtonChecked(h, IDC_CS_BOLD) == BST_CHECKED;
        bItalicShown = Shown(h, IDC_CS_ITALIC);
        bOpt0 = IsDlgButtonChecked(h, IDC_CS_OPTION0) == BST_CHECKED;
        bOpt1 = IsDlgButtonChecked(h, IDC_CS_OPTION0 + 1) == BST_CHECKED;
        bOpt2Shown = Shown(h, IDC_CS_OPTION0 + 2);
        sLabel = Text(Ctl(h, IDC_CS_OPTION0));
        ClickBox(h, IDC_CS_BOLD);       // bold off
        ClickBox(h, IDC_CS_OPTION0);    // the flagged option on
        ClickBox(h, IDC_CS_OPTION0 + 1);
        PostPress(h, IDOK);
        return true;
    });
    EXPECT_EQ(ShowColorsAndFontsDialog(m_hOwner, &m_req), 1);
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(bBold);
    EXPECT_FALSE(bItalicShown);
    EXPECT_FALSE(bOpt0);
    EXPECT_TRUE(bOpt1);
    EXPECT_FALSE(bOpt2Shown);
    EXPECT_EQ(sLabel, "Show Grid");
    // The owner is the plain STATIC window from SetUp. Although three boxes were flipped and OK
    // returned 1, flags and states are as they were before the dialog.
    EXPECT_EQ(m_block.aOptA[47], 1);
    EXPECT_EQ(m_block.aOptA[20], 0);
    EXPECT_EQ(m_req.anOptionState[0], 0);
    EXPECT_EQ(m_req.anOptionState[1], 1);
}

TEST_F(ColorClassic, EmptyFileOkChangesNothingAndAMissingFileOnlyCancels) {
    m_dir.Write("classic.tab", "");
    // Copied before the bold flag is set, so the flag has to be cleared again further down for the
    // final memcmp to hold.
    tdViewParamsRec before = m_block;
    m_block.aOptA[47] = 1;
    m_req.nBoldIndex = 47;
    EXPECT_EQ(Run({OnDialog([&](HWND h) {
        ClickBox(h, IDC_CS_BOLD);
        PostPress(h, IDOK);
    })}), 1);
    EXPECT_EQ(m_block.aOptA[47], 1) << "with no item nothing is stored";
    m_block.aOptA[47] = 0;

    lstrcpynA(m_req.szItemFile, "nothere.tab", sizeof m_req.szItemFile);
    std::string sBox;
    bool bOk = true, bSwitch = true, bList = true;
    // The message box comes before the dialog is usable. The first visit reads its text and posts
    // OK; later visits find sBox filled and post nothing more, and the step ends when the box has
    // gone. 0xFFFF is the id of the text control in a message box.
    int r = Run({[&] {
                     HWND hBox = FindThreadWindow("#32770", "ERROR");
                     if (hBox && sBox.empty()) {
                         sBox = Text(GetDlgItem(hBox, 0xFFFF));
                         PostMessageA(hBox, WM_COMMAND, IDOK, 0);
                     }
                     return !hBox && !sBox.empty();
                 },
                 OnDialog([&](HWND h) {
                     bOk = IsWindowEnabled(Ctl(h, IDOK)) != FALSE;
                     bSwitch = IsWindowEnabled(Ctl(h, IDC_CS_SWITCH)) != FALSE;
                     bList = IsWindowEnabled(Ctl(h, IDC_CC_ITEM_LIST)) != FALSE;
                     PostPress(h, IDCANCEL);
                 })});
    EXPECT_EQ(r, 0);
    EXPECT_EQ(sBox, "File Missing: nothere.tab");
    EXPECT_FALSE(bOk);
    EXPECT_FALSE(bSwitch);
    EXPECT_FALSE(bList);
    EXPECT_EQ(0, memcmp(&m_block, &before, sizeof before));
}

TEST_F(ColorClassic, OneDialogAtATimeAndFortyElements) {
    std::string s;
    // Forty-one items, one more than the block has elements, so the last one must be left out of
    // the list.
    for (int i = 0; i < 41; ++i) s += "Item " + std::to_string(i) + "\r\n";
    m_dir.Write("classic.tab", s);
    int nSecond = -1;
    size_t nItems = 0;
    tdColorSetupRec none{};
    int r = Run({OnDialog([&](HWND h) {
        nItems = Entries(h).size();
        // Called from inside the first dialog's modal loop. It has to return 0 at once; a second
        // modal dialog would hold up this step, and with it the press on Cancel.
        nSecond = ShowColorsAndFontsDialog(m_hOwner, &m_req);
        PostPress(h, IDCANCEL);
    })});
    EXPECT_EQ(r, 0);
    EXPECT_EQ(nSecond, 0) << "a classic dialog is open already";
    EXPECT_EQ(nItems, 40u) << "the block holds 40 elements";
    // No script is running here to close a dialog, so both calls rely on being refused before a
    // window opens.
    EXPECT_EQ(ShowColorsAndFontsDialog(m_hOwner, nullptr), 0);
    EXPECT_EQ(ShowColorsAndFontsDialog(m_hOwner, &none), 0) << "a request without a block";
}

} // namespace
