// The Chart Options dialog on a Chart window of a frame-like desktop, driven from inside its
// modal loop: the tab it opens on, the mask of the pages made, Cancel and the close box, Enter
// in a page, the tab buttons' faces; the indicator list with Add Indicators; the type and
// format pages read back from their controls and the chart's header.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "ChartDesktop.h"
#include "WinTbl.h"
#include "WinTblRec.h"
#include "charts/ChartDialogs.h"
#include "charts/ChartHotKeys.h"
#include "charts/ChartWindow.h"
#include "feed/Feed.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "toolkit/PaletteScheme.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"
#include "../../resources/chartoptions_ids.h"

using namespace kdtest;

namespace {

// Stands in for the program's indicator names. The array has 64 entries but names only the first
// seven, so the other types come back as null, just like a type outside 0 to 63. Types 18 and 21
// are answered before the array is looked at.
const char* TestIndicatorName(int nType) {
    static const char* const kNames[64] = {"Moving Average", "Volume", "On Balance Volume", "RSI", "Momentum",
                                           "Fast Stochastic", "Slow Stochastic"};
    if (nType == 18) return "MACD";
    if (nType == 21) return "Relative Strength";
    return nType >= 0 && nType < 64 ? kNames[nType] : nullptr;
}

// Each error shown is kept as "caption|text", in the order shown, so that a comparison with the
// whole vector also catches a message shown twice.
std::vector<std::string> g_errors;
// One entry for each time the symbol input was opened; the tests use the number of entries only.
std::vector<std::string> g_symbolAsks;

// Fixture for tests that open the options dialog on a real chart and act inside its modal loop.
// Indicator names, the symbol input and the error box are hooks, so no second dialog waits for a
// person there. The symbol input answers MSFT each time.
class ChartOptions : public ChartDesktopBase {
protected:
    void SetUp() override {
        ChartDesktopBase::SetUp();
        g_Host.pfnSendFeedRequest = [](const void*) { return 1; };
        g_ChartHost.pfnIndicatorName = TestIndicatorName;
        g_ChartHost.pfnRunSymbolInput = [](HWND, char* psz, int cch) {
            g_symbolAsks.push_back("asked");
            lstrcpynA(psz, "MSFT", cch);
            return true;
        };
        // The ids are turned into text through the test program's own string resources, so the
        // tests compare the words a user would read and not the numbers.
        g_Host.pfnShowResourceError = [](HWND, int nText, int nCaption) {
            char szText[256] = "", szCaption[64] = "";
            LoadStringA(GetModuleHandleA(nullptr), nText, szText, sizeof szText);
            LoadStringA(GetModuleHandleA(nullptr), nCaption, szCaption, sizeof szCaption);
            g_errors.push_back(std::string(szCaption) + "|" + szText);
        };
        g_errors.clear();
        g_symbolAsks.clear();
    }
    void TearDown() override {
        g_Host.pfnShowResourceError = nullptr;
        ChartDesktopBase::TearDown();
    }
    static HWND Dialog() { return FindThreadWindow(nullptr, "Chart Options"); }
    // Runs the dialog on a tab with one step inside it; the dialog's answer.
    static int Run(HWND hChart, int nTab, std::function<void(HWND)> step) {
        ModalScript s;
        // The step has to be in place before the dialog opens, because OpenChartOptions does not
        // return until the dialog has ended. Each step must therefore finish by posting OK, Cancel
        // or a close. The answer is the mask of the pages made, or 0 for a cancel.
        s.Add(WhenShown(Dialog, step));
        int n = OpenChartOptions(hChart, nTab);
        EXPECT_TRUE(s.Finished());
        EXPECT_FALSE(s.GaveUp());
        return n;
    }
    // Sends what a clicked button sends its parent: the id, BN_CLICKED and the button's handle.
    // The page has switched by the time this returns, so the next line can look at it.
    static void Press(HWND hDialog, int nButton) {
        SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(hDialog, nButton)));
    }
    // The texts of the indicator list from top to bottom. Free slots have no row, so a row number
    // is in general not a slot number.
    static std::vector<std::string> Rows(HWND hPage) {
        std::vector<std::string> v;
        HWND hList = GetDlgItem(hPage, IDC_IL_LIST);
        for (int i = 0, n = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0)); i < n; ++i) {
            char sz[128] = "";
            SendMessageA(hList, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(sz));
            v.push_back(sz);
        }
        return v;
    }
    // Picks one chart type's radio button, as a click in the group does.
    static void ChooseType(HWND hPage, int nId) {
        // CheckDlgButton does not clear the other buttons of a group, so each one is set here. No
        // click notice is sent, so the page learns of the choice only when it next reads its
        // controls.
        for (int id : {IDC_CT_LINE, IDC_CT_OHLC, IDC_CT_HLC, IDC_CT_CANDLE, IDC_CT_PNF})
            CheckDlgButton(hPage, id, id == nId ? BST_CHECKED : BST_UNCHECKED);
    }
    // The selected row, or LB_ERR (-1) when none is selected.
    static int Selected(HWND hPage) {
        return static_cast<int>(SendDlgItemMessageA(hPage, IDC_IL_LIST, LB_GETCURSEL, 0, 0));
    }
    // Clears the slot before filling it, so no symbol, name or pen of an earlier use remains. The
    // outcome is the smallest slot the list can show: type 3 with parameter 14 reads "RSI 14".
    static void SetSlot(ChartWindow* w, int k, int nStudy, int nParam) {
        ChartStudySlot* s = ChartSlotAt(w, k);
        memset(s, 0, sizeof *s);
        s->nInUse = 1;
        s->nStudy = nStudy;
        s->nLines = 1;
        s->anParam[0] = nParam;
    }
    // Clears the working length of kChartStudySlots and not just the stored part, so that nothing
    // a chart came with shows up among the expected rows.
    static void ClearSlots(ChartWindow* w) {
        for (int k = 0; k < kChartStudySlots; ++k) memset(ChartSlotAt(w, k), 0, sizeof(ChartStudySlot));
    }
    // The share of a button's face near a colour (the face is shaded), printed into a bitmap.
    static bool Near(COLORREF a, COLORREF b) {
        // Each channel may be off by up to 39. For RGB(0, 0, 210) that takes blue from 171 to 249
        // with red and green below 40, which covers a shaded face but not the grey one.
        return abs(GetRValue(a) - GetRValue(b)) < 40 && abs(GetGValue(a) - GetGValue(b)) < 40 &&
               abs(GetBValue(a) - GetBValue(b)) < 40;
    }
    static double FaceShare(HWND hButton, COLORREF clr) {
        RECT rc;
        GetClientRect(hButton, &rc);
        HDC dcScreen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(dcScreen);
        // Made from the screen's DC: a new memory DC holds a one-pixel monochrome bitmap, and a
        // bitmap compatible with that would lose the colours being measured.
        HBITMAP bmp = CreateCompatibleBitmap(dcScreen, rc.right, rc.bottom);
        HGDIOBJ old = SelectObject(dc, bmp);
        // Has the button draw itself into the bitmap at once, so the result does not depend on
        // whether the button is covered or has been painted on the screen yet.
        SendMessageA(hButton, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        int n = 0;
        for (int y = 0; y < rc.bottom; ++y)
            for (int x = 0; x < rc.right; ++x)
                if (Near(GetPixel(dc, x, y), clr)) ++n;
        // The bitmap must be out of the DC before it is deleted, as GDI does not delete an object
        // that is still selected.
        SelectObject(dc, old);
        DeleteObject(bmp);
        DeleteDC(dc);
        ReleaseDC(nullptr, dcScreen);
        // A button without an area gives 0 and not a division by zero.
        return rc.right > 0 && rc.bottom > 0 ? static_cast<double>(n) / (rc.right * rc.bottom) : 0;
    }
};

// ---- the dialog

TEST_F(ChartOptions, OutOfRangeTabsOpenTheIndicatorsAndTheMaskNamesThePagesMade) {
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    // The tabs run from 0 to 5, so 7 and -1 lie on either side. Both are expected to open tab 0,
    // and the mask 0x01 shows that no other page was made.
    for (int nTab : {7, -1}) {
        SCOPED_TRACE(nTab);
        bool bShown = false;
        int n = Run(h, nTab, [&](HWND d) {
            HWND hPage = ChartOptionsTab(0);
            bShown = hPage && IsWindowVisible(hPage) && !ChartOptionsTab(4);
            PostMessageA(d, WM_COMMAND, IDOK, 0);
        });
        EXPECT_TRUE(bShown) << "the indicator page, alone";
        EXPECT_EQ(n, 0x01);
    }
    // On Type, OK without another tab: 0x10; with Indicators and Format visited too: 0x19.
    EXPECT_EQ(Run(h, 4, [](HWND d) { PostMessageA(d, WM_COMMAND, IDOK, 0); }), 0x10);
    // The mask has bit n set for each page n that was made. Opening on 4 and pressing Indicators
    // (0) and Format (3) gives 0x10 + 0x01 + 0x08 = 0x19.
    EXPECT_EQ(Run(h, 4, [](HWND d) {
                  Press(d, IDC_CO_TAB_INDICATORS);
                  Press(d, IDC_CO_TAB_FORMAT);
                  PostMessageA(d, WM_COMMAND, IDOK, 0);
              }),
              0x19);
    // Cancel answers 0.
    EXPECT_EQ(Run(h, 3, [](HWND d) { PostMessageA(d, WM_COMMAND, IDCANCEL, 0); }), 0);
    // On Scaling, OK alone: 0x20; with Indicators and Type visited too: 0x31.
    EXPECT_EQ(Run(h, 5, [](HWND d) { PostMessageA(d, WM_COMMAND, IDOK, 0); }), 0x20);
    EXPECT_EQ(Run(h, 5, [](HWND d) {
                  Press(d, IDC_CO_TAB_INDICATORS);
                  Press(d, IDC_CO_TAB_TYPE);
                  PostMessageA(d, WM_COMMAND, IDOK, 0);
              }),
              0x31);
    EXPECT_EQ(Run(h, 1, [](HWND d) { PostMessageA(d, WM_COMMAND, IDOK, 0); }), 0x02);
}

TEST_F(ChartOptions, TheScalingPageOpensByItselfOnAChartOpenedForASymbol) {
    // Open() cancels the page the new chart asks for; here it is seen and read first.
    ModalScript s;
    int nTabShown = -1;
    s.Add(WhenShown(Dialog, [&](HWND d) {
        nTabShown = ChartOptionsTab(5) && IsWindowVisible(ChartOptionsTab(5)) ? 5 : -1;
        PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
    }));
    // A writable buffer, because the opener takes the symbol as a plain char pointer.
    char sz[8] = "IBM";
    HWND h = CallViewOpener(VT_CHART, g_hMDIClient, 0, sz);
    ASSERT_NE(h, nullptr);
    // The chart asks for the page through the message queue, so the dialog runs inside this pump
    // and has been closed again when it returns.
    PumpPending();
    EXPECT_TRUE(s.Finished());
    EXPECT_EQ(nTabShown, 5);
}

// The pages' fields show their help texts in the dialog's status line while they have the focus.
TEST_F(ChartOptions, APagesFocusedFieldShowsItsHelpInTheDialogsStatusLine) {
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    struct Case {
        int nTab, nField;
        const char* pszHelp;
    };
    const Case cases[] = {
        {0, IDC_IL_ADD, "Add Indicator to List"},
        {4, IDC_CT_OHLC, "Open, High,  Low, Close Bar Chart"},
        {5, IDC_CS_DAILY, "Daily Bars"},
        {5, IDC_CS_PERCENT, "Helpful when using Overlays for Relative comparison"},
        {5, IDC_CS_PREPOST, ""},
    };
    for (const Case& c : cases) {
        // Starts as a text no field has, because an empty help text is one of the expected
        // answers: a step that never ran cannot pass for it.
        std::string shown = "-";
        Run(h, c.nTab, [&](HWND d) {
            // The focus change itself triggers the help text, so the status line can be read right
            // after it in the same step.
            SetFocus(GetDlgItem(ChartOptionsTab(c.nTab), c.nField));
            char sz[128] = "";
            if (HWND line = GetDlgItem(d, VW_STATUSLINE_ID)) GetWindowTextA(line, sz, sizeof sz);
            shown = sz;
            PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(shown, c.pszHelp) << c.nField;
    }
}

TEST_F(ChartOptions, ASecondPressShowsThePageWithItsEditsAndTheFacesFollowTheSelection) {
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    // The page opens showing a candlestick chart. The Line button picked below is thus an unsaved
    // edit that a page built anew would lose.
    ChartHeaderOf(h)->bChartType = 8;
    HWND hFirst = nullptr, hAgain = nullptr;
    bool bLineKept = false, bFormatHidden = false;
    // The start values are ones that the checks below reject, so a step that never ran cannot
    // pass: 1 for the share that must be 0, and 0 for the two that must exceed 0.2.
    double fBlue = 0, fGrey = 0, fBlueOther = 1;
    Run(h, 4, [&](HWND d) {
        hFirst = ChartOptionsTab(4);
        ChooseType(hFirst, IDC_CT_LINE);
        Press(d, IDC_CO_TAB_FORMAT);
        Press(d, IDC_CO_TAB_TYPE);
        hAgain = ChartOptionsTab(4);
        bLineKept = IsDlgButtonChecked(hAgain, IDC_CT_LINE) == BST_CHECKED;
        // Reads the page's own style bit. IsWindowVisible would also depend on the windows above
        // it.
        bFormatHidden = !(GetWindowLongA(ChartOptionsTab(3), GWL_STYLE) & WS_VISIBLE);
        fBlue = FaceShare(GetDlgItem(d, IDC_CO_TAB_TYPE), RGB(0, 0, 210));
        fBlueOther = FaceShare(GetDlgItem(d, IDC_CO_TAB_FORMAT), RGB(0, 0, 210));
        fGrey = FaceShare(GetDlgItem(d, IDC_CO_TAB_FORMAT), RGB(207, 203, 195));
        PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(hFirst, hAgain) << "the page made once";
    EXPECT_TRUE(bLineKept);
    EXPECT_TRUE(bFormatHidden);
    EXPECT_GT(fBlue, 0.2) << "the selected button's face";
    EXPECT_EQ(fBlueOther, 0.0);
    EXPECT_GT(fGrey, 0.2) << "the other buttons' face";
}

TEST_F(ChartOptions, EnterInAPageIsOkAndTheCloseBoxIsCancel) {
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    // A page hands its hidden OK on to the dialog.
    EXPECT_EQ(Run(h, 3, [](HWND) { SendMessageA(ChartOptionsTab(3), WM_COMMAND, IDOK, 0); }), 0x08);
    EXPECT_EQ(Run(h, 3, [](HWND d) { PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0); }), 0);
}

// ---- the indicator list

TEST_F(ChartOptions, IndicatorRowsDeleteAndTheCloseBoxPutsTheTableBack) {
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    ChartWindow* w = ChartWindowOf(h);
    ClearSlots(w);
    // Slots 0, 1 and 5 are in use, with a gap between them, so that row 2 of the list belongs to
    // slot 5 and a mix-up of rows and slots shows.
    SetSlot(w, 0, 3, 14);
    SetSlot(w, 1, 0, 20);
    SetSlot(w, 5, 4, 10);
    // A copy of the stored slots as bytes, taken before the dialog opens, so that the comparison
    // after the close covers each field and not only the ones the list shows.
    std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(ChartSlotAt(w, 0)),
                                reinterpret_cast<uint8_t*>(ChartSlotAt(w, 0)) + kChartStoredSlots * sizeof(ChartStudySlot));
    std::vector<std::string> rows;
    std::vector<int> selections;
    bool bSlot5Row2 = false;
    Run(h, 0, [&](HWND d) {
        HWND p = ChartOptionsTab(0);
        rows = Rows(p);
        // Row 2 is slot 5: deleting it frees slot 5 in the working table.
        SendDlgItemMessageA(p, IDC_IL_LIST, LB_SETCURSEL, 2, 0);
        SendMessageA(p, WM_COMMAND, IDC_IL_DELETE, 0);
        // The delete works on the dialog's working table, with the slot marked free where it
        // stands. The chart's own slots are written by OK.
        bSlot5Row2 = IndicatorWorkingTable()[5].nInUse == 0 && IndicatorWorkingTable()[0].nInUse;
        selections.push_back(Selected(p));
        SendDlgItemMessageA(p, IDC_IL_LIST, LB_SETCURSEL, 0, 0);
        SendMessageA(p, WM_COMMAND, IDC_IL_DELETE, 0);
        selections.push_back(Selected(p));
        // -1 takes the selection away. A delete without a selection must change nothing and show
        // one error.
        SendDlgItemMessageA(p, IDC_IL_LIST, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        SendMessageA(p, WM_COMMAND, IDC_IL_DELETE, 0);
        PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    EXPECT_EQ(rows, (std::vector<std::string>{"RSI 14", "Moving Average 20", "Momentum 10"}));
    EXPECT_TRUE(bSlot5Row2);
    EXPECT_EQ(selections, (std::vector<int>{1, 0})) << "the last of three selects row 1; row 0 stays 0";
    EXPECT_EQ(g_errors, (std::vector<std::string>{"Deletion Error|Select an item to delete by clicking on it in the Listbox"}));
    EXPECT_EQ(0, memcmp(before.data(), ChartSlotAt(w, 0), before.size())) << "the table byte for byte";

    // OK writes the working table: one delete stays.
    Run(h, 0, [](HWND d) {
        HWND p = ChartOptionsTab(0);
        SendDlgItemMessageA(p, IDC_IL_LIST, LB_SETCURSEL, 0, 0);
        SendMessageA(p, WM_COMMAND, IDC_IL_DELETE, 0);
        PostMessageA(d, WM_COMMAND, IDOK, 0);
    });
    // Deleting the first row frees slot 0 and does not move the others up: slot 1 is still in use
    // where it was.
    EXPECT_EQ(ChartSlotAt(w, 0)->nInUse, 0);
    EXPECT_EQ(ChartSlotAt(w, 1)->nInUse, 1);
    ClearSlots(w);
}

TEST_F(ChartOptions, AddingPastTheTableShowsTheMessageOnceAndATwoSymbolStudyAsksItsSymbol) {
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    ChartWindow* w = ChartWindowOf(h);
    ClearSlots(w);
    // Fills all stored slots but two, so that of the three indicators picked below one must be
    // left over.
    for (int k = 0; k < kChartStoredSlots - 2; ++k) SetSlot(w, k, 4, 10);
    std::vector<std::string> tail;
    int nSelected = -1;
    ModalScript s;
    // Posted, because Add opens a dialog with its own loop. Sending it would keep this step from
    // returning until that dialog had closed, and the next step could not run.
    s.Add(WhenShown(Dialog, [](HWND) { PostMessageA(ChartOptionsTab(0), WM_COMMAND, MAKEWPARAM(IDC_IL_ADD, BN_CLICKED), 0); }));
    s.Add(WhenShown([] { return FindThreadWindow(nullptr, "Add Indicators"); }, [](HWND a) {
        HWND hList = GetDlgItem(a, IDC_IL_LIST);
        for (const char* psz : {"RSI", "MACD", "Volume"}) {
            // A start index of -1 searches the whole list. The list takes several selections, so
            // LB_SETSEL marks each name in turn without dropping the others.
            int i = static_cast<int>(SendMessageA(hList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(psz)));
            SendMessageA(hList, LB_SETSEL, TRUE, i);
        }
        PostMessageA(a, WM_COMMAND, IDOK, 0);
    }));
    s.Add(WhenShown(Dialog, [&](HWND d) {
        HWND p = ChartOptionsTab(0);
        std::vector<std::string> rows = Rows(p);
        // The last three rows are the last old one and the two that found room.
        tail.assign(rows.end() - 3, rows.end());
        nSelected = Selected(p);
        PostMessageA(d, WM_COMMAND, IDOK, 0);
    }));
    EXPECT_EQ(OpenChartOptions(h, 0), 0x01);
    EXPECT_TRUE(s.Finished());
    // The list is sorted: MACD, RSI, Volume; Volume found no slot.
    EXPECT_EQ(tail, (std::vector<std::string>{"Momentum 10", "MACD 26,12,9", "RSI 14"}));
    EXPECT_EQ(nSelected, kChartStoredSlots - 2) << "the first new row";
    EXPECT_EQ(g_errors, (std::vector<std::string>{"Information|Max number of Indicators reached. All items may not have been added"}));
    // The new indicators go into the two free slots in list order, MACD into 68 and RSI into 69.
    // They arrive with their defaults: the third MACD pen has a palette colour, and the RSI has
    // its bands at 80 and 20.
    EXPECT_EQ(ChartSlotAt(w, 68)->nStudy, 18);
    EXPECT_EQ(ChartSlotAt(w, 68)->pens[2].lopnColor, 0x0100000Au);
    EXPECT_EQ(ChartSlotAt(w, 69)->nBandHigh, 80);
    EXPECT_EQ(ChartSlotAt(w, 69)->nBandLow, 20);

    // A relative-strength slot without its symbol asks for one when the list is filled.
    ClearSlots(w);
    // Type 21 compares with a second symbol, which SetSlot leaves empty. Filling the list
    // therefore opens the symbol input once, and OK stores the answer in the slot.
    SetSlot(w, 0, 21, 0);
    std::vector<std::string> rows;
    Run(h, 0, [&](HWND d) {
        rows = Rows(ChartOptionsTab(0));
        PostMessageA(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(g_symbolAsks.size(), 1u);
    EXPECT_EQ(rows, (std::vector<std::string>{"Relative Strength,MSFT"}));
    EXPECT_STREQ(ChartSlotAt(w, 0)->szSecondSymbol, "MSFT");
    ClearSlots(w);
}

// ---- type and format

TEST_F(ChartOptions, TypePagePaintsTheWorkingCopyAndOnlyOkTouchesTheChart) {
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    ChartHeader* hd = ChartHeaderOf(h);
    // Values that differ from the page's other choices: 8 is the candlestick type and 3 the fourth
    // entry of the price list. The two point-and-figure numbers are stored whole and shown with
    // two decimals.
    hd->bChartType = 8;
    hd->nPriceField = 3;
    hd->anPointFigure[0] = 3;
    hd->anPointFigure[1] = 25;
    bool bCandle = false;
    int nWorking = -1, nPriceShown = -1;
    char szBox[2][16] = {};
    Run(h, 4, [&](HWND d) {
        HWND p = ChartOptionsTab(4);
        bCandle = IsDlgButtonChecked(p, IDC_CT_CANDLE) == BST_CHECKED;
        GetDlgItemTextA(p, IDC_CT_PNF1, szBox[0], sizeof szBox[0]);
        GetDlgItemTextA(p, IDC_CT_PNF2, szBox[1], sizeof szBox[1]);
        nPriceShown = static_cast<int>(SendDlgItemMessageA(p, IDC_CT_PRICE, CB_GETCURSEL, 0, 0));
        ChooseType(p, IDC_CT_LINE);
        // ChooseType sends no notice, so the working header still has the old type. The paint
        // makes the page read its radio buttons into that header, which is what the next line
        // looks at.
        SendMessageA(p, WM_PAINT, 0, 0);
        nWorking = ChartDialogHeader()->bChartType;
        PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_TRUE(bCandle);
    EXPECT_EQ(nPriceShown, 3);
    EXPECT_EQ(nWorking, 0) << "the working copy says line";
    EXPECT_EQ(hd->bChartType, 8) << "Cancel leaves the chart a candlestick chart";
    Run(h, 4, [](HWND d) {
        HWND p = ChartOptionsTab(4);
        // The same choice with OK: the type and the price field are taken from the controls, here
        // 4 for high-low-close and 1 for the second price entry.
        ChooseType(p, IDC_CT_HLC);
        SendDlgItemMessageA(p, IDC_CT_PRICE, CB_SETCURSEL, 1, 0);
        PostMessageA(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(hd->bChartType, 4);
    EXPECT_EQ(hd->nPriceField, 1);
    EXPECT_STREQ(szBox[0], "3.00") << "the chart's point-and-figure values are shown";
    EXPECT_STREQ(szBox[1], "25.00");
    EXPECT_EQ(hd->anPointFigure[0], 3) << "and OK keeps them";
    EXPECT_EQ(hd->anPointFigure[1], 25);
}

TEST_F(ChartOptions, FormatPageCapsTheBarsShownAndStoresTheFlags) {
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    ChartHeader* hd = ChartHeaderOf(h);
    // Above the page's cap of 8500. The field shows the 9000 it was given while the header is
    // already cut down, so both are checked.
    hd->uVisibleBars = 9000;
    hd->bShowPrice = 1;
    hd->bGridLines = 0;
    std::string sShown;
    Run(h, 3, [&](HWND d) {
        char sz[16] = "";
        GetDlgItemTextA(ChartOptionsTab(3), IDC_CF_BARS, sz, sizeof sz);
        sShown = sz;
        PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(sShown, "9000");
    EXPECT_EQ(hd->uVisibleBars, 8500) << "opening the page caps the chart, even when cancelled";

    // Set again because the run before left 8500. The field shows 9000 once more, and OK stores
    // the field's number over the capped one.
    hd->uVisibleBars = 9000;
    Run(h, 3, [](HWND d) {
        HWND p = ChartOptionsTab(3);
        CheckDlgButton(p, IDC_CF_INDONLY, BST_CHECKED);
        CheckDlgButton(p, IDC_CF_GRID, BST_CHECKED);
        CheckDlgButton(p, IDC_CF_FILL, BST_CHECKED);
        CheckDlgButton(p, IDC_CF_TWODEC, BST_CHECKED);
        // Six digits into a field that takes four: the count becomes 1234, both for the chart and
        // for the feed's history requests.
        SetDlgItemTextA(p, IDC_CF_LOADBARS, "123456");
        PostMessageA(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(hd->uVisibleBars, 9000) << "OK stores up to 9999";
    EXPECT_EQ(hd->bShowPrice, 0) << "Indicators Only";
    EXPECT_EQ(hd->bGridLines, 1);
    EXPECT_EQ(hd->nFillRegion, 1);
    EXPECT_EQ(hd->nPaneOption, 1);
    EXPECT_EQ(hd->bFlags & 1, 1);
    EXPECT_EQ(ChartRequestBars, 1234) << "four digits";
    EXPECT_EQ(g_nHistoryLength, 1234) << "the count the feed's history requests carry";

    // A field of 0 leaves the bars shown.
    hd->uVisibleBars = 300;
    Run(h, 3, [](HWND d) {
        SetDlgItemTextA(ChartOptionsTab(3), IDC_CF_BARS, "0");
        PostMessageA(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(hd->uVisibleBars, 300);
    // The count is global and would otherwise carry 1234 into the tests that follow.
    ChartRequestBars = 1000;
}

}  // namespace

// ---- the scaling page

namespace {

// Adds helpers for the scaling page, whose buttons act on their click notice: a period choice
// switches the minutes field and the scaling choice switches the % Change group.
class ChartScaling : public ChartOptions {
protected:
    // Sends the click notice alone; the button's check mark stays as it is.
    static void Click(HWND hPage, int nId) {
        SendMessageA(hPage, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hPage, nId)));
    }
    // Marks the period first and sends the notice second, the order in which an automatic radio
    // button does it, so the page finds the new period when it reads its buttons.
    static void ChoosePeriod(HWND hPage, int nId) {
        for (int id : {IDC_CS_DAILY, IDC_CS_WEEKLY, IDC_CS_MONTHLY, IDC_CS_QUARTERLY, IDC_CS_INTRADAY, IDC_CS_TRADES,
                       IDC_CS_BIDASK, IDC_CS_TAS})
            CheckDlgButton(hPage, id, id == nId ? BST_CHECKED : BST_UNCHECKED);
        Click(hPage, nId);
    }
    static std::string FieldText(HWND hPage, int nId) {
        char sz[64] = "";
        GetDlgItemTextA(hPage, nId, sz, sizeof sz);
        return sz;
    }
};

TEST_F(ChartScaling, MinutesPerBarAreOneTo240) {
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    ChartHeader* hd = ChartHeaderOf(h);
    struct Case {
        const char* pszText;
        int nMinutes;
    };
    // Empty, negative and zero texts are one minute.
    for (const Case& c : {Case{"", 1}, Case{"500", 240}, Case{"-5", 1}, Case{"0", 1}, Case{"15", 15}, Case{"240", 240}}) {
        SCOPED_TRACE(c.pszText);
        // Each round starts from daily bars with a size of 7, a number that no case expects, so a
        // size that was never written shows up.
        hd->nPeriod = CHART_PERIOD_DAILY;
        hd->nBarSize = 7;
        bool bMinutesOff = false, bMinutesOn = false;
        Run(h, 5, [&](HWND d) {
            HWND p = ChartOptionsTab(5);
            // Taken before the period changes: the minutes field is off for daily bars and must
            // come on with Intraday.
            bMinutesOff = !IsWindowEnabled(GetDlgItem(p, IDC_CS_MINUTES));
            ChoosePeriod(p, IDC_CS_INTRADAY);
            bMinutesOn = IsWindowEnabled(GetDlgItem(p, IDC_CS_MINUTES)) != FALSE;
            SetDlgItemTextA(p, IDC_CS_MINUTES, c.pszText);
            PostMessageA(d, WM_COMMAND, IDOK, 0);
        });
        EXPECT_TRUE(bMinutesOff) << "daily bars have no minutes";
        EXPECT_TRUE(bMinutesOn);
        EXPECT_EQ(hd->nPeriod, CHART_PERIOD_INTRADAY);
        EXPECT_EQ(hd->nBarSize, c.nMinutes);
    }
    // Cancel leaves the chart as it was.
    hd->nBarSize = 5;
    Run(h, 5, [](HWND d) {
        HWND p = ChartOptionsTab(5);
        ChoosePeriod(p, IDC_CS_WEEKLY);
        SetDlgItemTextA(p, IDC_CS_MINUTES, "60");
        PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(hd->nPeriod, CHART_PERIOD_INTRADAY);
    EXPECT_EQ(hd->nBarSize, 5);
}

TEST_F(ChartScaling, DatesFollowThePeriodAndTheGroupFollowsPercentChange) {
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    ChartHeader* hd = ChartHeaderOf(h);
    hd->nPeriod = CHART_PERIOD_DAILY;
    // The loader arguments hold two base dates, [0] for daily bars and [2] for intraday and tick
    // charts, with the packed time of day in [1]. The dates differ so that the test can tell which
    // one the page shows or stores.
    hd->anLoaderArgs[0] = 731402;   // 5 July 2002
    hd->anLoaderArgs[2] = 732854;   // 26 June 2006
    hd->anLoaderArgs[1] = static_cast<int32_t>(PackBarTime(9, 30, 0));
    hd->bScaling = 0;
    hd->bLoaderArg = 0;
    hd->bPaneShare = 50;
    hd->nPrePost = 0;
    std::string sDate, sTime, sWeight;
    bool bGroupOff = false, bGroupOn = false, bGroupOffAgain = false;
    // Daily to Bid/Ask: a tick chart stores no date, so both stay.
    Run(h, 5, [&](HWND d) {
        HWND p = ChartOptionsTab(5);
        sDate = FieldText(p, IDC_CS_DATE);
        sTime = FieldText(p, IDC_CS_TIME);
        sWeight = FieldText(p, IDC_CS_WEIGHT);
        bGroupOff = !IsWindowEnabled(GetDlgItem(p, IDC_CS_DATE)) && !IsWindowEnabled(GetDlgItem(p, IDC_CS_AROUND));
        CheckDlgButton(p, IDC_CS_LINEAR, BST_UNCHECKED);
        CheckDlgButton(p, IDC_CS_PERCENT, BST_CHECKED);
        Click(p, IDC_CS_PERCENT);
        bGroupOn = IsWindowEnabled(GetDlgItem(p, IDC_CS_DATE)) && IsWindowEnabled(GetDlgItem(p, IDC_CS_TIME));
        // The two clicks from here on send the notice without moving the check mark. The group
        // follows the button that was clicked, while OK later reads the marks, where % Change is
        // still the one set.
        Click(p, IDC_CS_LINEAR);
        bGroupOffAgain = !IsWindowEnabled(GetDlgItem(p, IDC_CS_TIME));
        Click(p, IDC_CS_PERCENT);
        ChoosePeriod(p, IDC_CS_BIDASK);
        // This date is typed while Bid/Ask is chosen and is expected to be dropped. The time, the
        // weight and the two check boxes typed with it are stored.
        SetDlgItemTextA(p, IDC_CS_DATE, "01/02/2004");
        SetDlgItemTextA(p, IDC_CS_TIME, "10:15:30");
        SetDlgItemTextA(p, IDC_CS_WEIGHT, "70");
        CheckDlgButton(p, IDC_CS_AROUND, BST_CHECKED);
        CheckDlgButton(p, IDC_CS_PREPOST, BST_CHECKED);
        PostMessageA(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(sDate, "07/05/2002") << "the base date of daily bars";
    EXPECT_EQ(sTime, "09:30:00");
    EXPECT_EQ(sWeight, "50");
    EXPECT_TRUE(bGroupOff) << "Linear greys the % Change group";
    EXPECT_TRUE(bGroupOn);
    EXPECT_TRUE(bGroupOffAgain);
    EXPECT_EQ(hd->nPeriod, CHART_PERIOD_BIDASK);
    EXPECT_EQ(hd->anLoaderArgs[0], 731402);
    EXPECT_EQ(hd->anLoaderArgs[2], 732854);
    EXPECT_EQ(static_cast<uint32_t>(hd->anLoaderArgs[1]), PackBarTime(10, 15, 30));
    EXPECT_EQ(hd->bScaling, 2);
    EXPECT_EQ(hd->bLoaderArg, 1);
    EXPECT_EQ(hd->bPaneShare, 70);
    EXPECT_EQ(hd->nPrePost, 1);

    // A tick chart shows the intraday base date; Daily then stores the base date only, and
    // Intraday the intraday one.
    Run(h, 5, [&](HWND d) {
        HWND p = ChartOptionsTab(5);
        sDate = FieldText(p, IDC_CS_DATE);
        ChoosePeriod(p, IDC_CS_DAILY);
        SetDlgItemTextA(p, IDC_CS_DATE, "01/02/2004");
        PostMessageA(d, WM_COMMAND, IDOK, 0);
    });
    // The chart is a Bid/Ask chart by now, so the page shows the date of [2]: day 732854, which is
    // 26 June 2006.
    EXPECT_EQ(sDate, "06/26/2006");
    tdDayDate dd = {};
    dd.nYear = 2004;
    dd.nMonth = 1;
    dd.nDay = 2;
    // Computed by the program's own conversion, so the test holds no third day number written by
    // hand.
    const int nJan2 = DateToDayNumber(&dd);
    EXPECT_EQ(hd->anLoaderArgs[0], nJan2);
    EXPECT_EQ(hd->anLoaderArgs[2], 732854);
    // The mirror case: with Intraday the typed date goes to [2], and [0] keeps the 2 January
    // stored by the run before.
    Run(h, 5, [&](HWND d) {
        HWND p = ChartOptionsTab(5);
        ChoosePeriod(p, IDC_CS_INTRADAY);
        SetDlgItemTextA(p, IDC_CS_DATE, "07/05/2002");
        PostMessageA(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(hd->anLoaderArgs[0], nJan2);
    EXPECT_EQ(hd->anLoaderArgs[2], 731402);
}

TEST_F(ChartScaling, DisabledQuarterlyAndLogStillShowTheChartsSetting) {
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    ChartHeader* hd = ChartHeaderOf(h);
    // Period 103 and scaling 1 belong to buttons the page disables. A disabled radio button can
    // still carry the mark, and OK reads the mark, so the chart keeps both settings.
    hd->nPeriod = 103;
    hd->bScaling = 1;
    bool bQuarterly = false, bLog = false, bDisabled = false;
    Run(h, 5, [&](HWND d) {
        HWND p = ChartOptionsTab(5);
        bQuarterly = IsDlgButtonChecked(p, IDC_CS_QUARTERLY) == BST_CHECKED;
        bLog = IsDlgButtonChecked(p, IDC_CS_LOG) == BST_CHECKED;
        bDisabled = !IsWindowEnabled(GetDlgItem(p, IDC_CS_QUARTERLY)) && !IsWindowEnabled(GetDlgItem(p, IDC_CS_LOG));
        PostMessageA(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(bQuarterly);
    EXPECT_TRUE(bLog);
    EXPECT_TRUE(bDisabled);
    EXPECT_EQ(hd->nPeriod, 103) << "OK keeps what the page showed";
    EXPECT_EQ(hd->bScaling, 1);
}

// ---- the overlays page

class ChartOverlays : public ChartOptions {
protected:
    void SetUp() override {
        ChartOptions::SetUp();
        // The table classes are registered once for the whole process, since a second registration
        // of the same class name fails. The static remembers the success across tests.
        static bool s_bClasses = false;
        if (!s_bClasses) s_bClasses = WtRegisterClasses(GetModuleHandleA(nullptr)) != 0;
    }
    // One table row as raw memory. WtReadRow and WtWriteRow take its address without a size, so
    // the order and the lengths of these fields must match the overlay table's own columns.
    struct Row {
        int32_t nSub;
        char szSymbol[32];
        char szSub[8];
    };
    static tdWinTableRec* Table(HWND hPage) { return WtFromWindow(GetDlgItem(hPage, IDC_OV_TABLE)); }
    static Row ReadRow(HWND hPage, int r) {
        Row row = {};
        WtReadRow(Table(hPage), 0, r, &row);
        return row;
    }
    // Reads the row first and replaces the two texts, so nSub goes back with the value it had.
    static void WriteRow(HWND hPage, int r, const char* pszSymbol, const char* pszSub) {
        Row row = ReadRow(hPage, r);
        lstrcpynA(row.szSymbol, pszSymbol, sizeof row.szSymbol);
        lstrcpynA(row.szSub, pszSub, sizeof row.szSub);
        WtWriteRow(Table(hPage), 0, r, &row);
    }
    // Moves the table's focus cell to a row and column; the page treats the focused row as the
    // selected one.
    static void Focus(HWND hPage, int r, int c) {
        tdWtCellPos pos = {0, r, c};
        WtGoToCell(Table(hPage), &pos, 0, 0);
    }
    // A point dx, dy inside the palette grid, in the page's coordinates and packed for a mouse
    // message, as the page receives the clicks and not the grid.
    static LPARAM GridPoint(HWND hPage, int dx, int dy) {
        RECT rc;
        GetWindowRect(GetDlgItem(hPage, IDC_OV_GRID), &rc);
        MapWindowPoints(nullptr, hPage, reinterpret_cast<POINT*>(&rc), 2);
        return MAKELPARAM(rc.left + dx, rc.top + dy);
    }
    // Asks the palette's own hit test which colour lies at a point, so the tests need no fixed
    // colour numbers and still hold if the grid is laid out differently.
    static int KeyAt(HWND hPage, LPARAM l) {
        RECT rc;
        GetWindowRect(GetDlgItem(hPage, IDC_OV_GRID), &rc);
        MapWindowPoints(nullptr, hPage, reinterpret_cast<POINT*>(&rc), 2);
        return PaletteHitTest(l, rc.top, rc.left, rc.right - rc.left, rc.bottom - rc.top);
    }
    // Puts an overlay straight into the chart without loading any bars. Pane 0 is the main window
    // and higher numbers are sub-windows.
    static void SetOverlay(HWND h, int i, const char* pszSymbol, int nPane) {
        ChartWindow* w = ChartWindowOf(h);
        w->rec.overlays[i].nInUse = 1;
        w->rec.overlays[i].nPane = nPane;
        lstrcpynA(w->aszOverlaySymbols[i], pszSymbol, 64);
    }
};

TEST_F(ChartOverlays, SubwindowNumbersCloseTheirGaps) {
    // The sub-windows in use are numbered again from 1 in ascending order, and pane 0 stays 0 and
    // is not counted. In the last case 1, 4 and 9 are in use, so 9 becomes 3, 4 becomes 2, 1
    // stays, both overlays in 9 stay together, and the count is 3.
    struct Case {
        std::vector<int> panes;     // -1: not in use
        std::vector<int> expected;
        int nCount;
    };
    const Case cases[] = {
        {{2, 5}, {1, 2}, 2},
        {{3, 3, 0}, {1, 1, 0}, 1},
        {{0, -1, 0}, {0, -1, 0}, 0},
        {{9, -1, 4, 9, 1}, {3, -1, 2, 3, 1}, 3},
    };
    for (const Case& c : cases) {
        ChartOverlay o[kChartOverlays] = {};
        for (size_t i = 0; i < c.panes.size(); ++i) {
            // An entry not in use still gets the pane number 7, so that a renumbering that touched
            // it, or counted it, would show.
            o[i].nInUse = c.panes[i] >= 0;
            o[i].nPane = c.panes[i] >= 0 ? c.panes[i] : 7;
        }
        int32_t n = -1;
        RenumberOverlaySubwindows(o, kChartOverlays, &n);
        EXPECT_EQ(n, c.nCount);
        for (size_t i = 0; i < c.panes.size(); ++i)
            if (c.panes[i] >= 0) EXPECT_EQ(o[i].nPane, c.expected[i]) << i;
            else EXPECT_EQ(o[i].nPane, 7) << "an entry not in use keeps its number";
    }
}

TEST_F(ChartOverlays, ApplyLoadsEachOverlayFromTheStoreAndRenumbersTheSubwindows) {
    // Three lengths, 30, 20 and 10 bars, so that the bar count alone tells which symbol's history
    // an overlay received.
    StoreDailyHistory("AAA.US1", 30, 731000, 10, 5);
    StoreDailyHistory("BBB.US1", 20, 731000, 20, 5);
    StoreDailyHistory("CCC.US1", 10, 731000, 30, 5);
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    ChartWindow* w = ChartWindowOf(h);
    ChartHeader* hd = ChartHeaderOf(h);
    for (ChartOverlay& o : w->rec.overlays) {
        o.nInUse = 0;
        // A colour of 0 lacks the palette flag 0x01000000, which marks the entry as never
        // coloured. The defaults checked at the end depend on this.
        o.pen.lopnColor = 0;
    }
    // An overlay that exists before the dialog opens, placed at entry 4 so that it is shown in its
    // own row and can be removed by emptying that row.
    SetOverlay(h, 4, "ZZZ", 2);
    std::vector<std::string> shown;
    Run(h, 1, [&](HWND d) {
        HWND p = ChartOptionsTab(1);
        for (int r = 0; r < 10; ++r) {
            Row row = ReadRow(p, r);
            shown.push_back(std::string(row.szSymbol) + "|" + row.szSub);
        }
        // The trailing blanks are deliberate: the stored symbol must be "AAA" without them. AAA
        // and BBB share Sub 3, the one sub-window left, so its number closes up to 1.
        WriteRow(p, 0, "AAA  ", "Sub 3");
        WriteRow(p, 1, "BBB", "Sub 3");
        WriteRow(p, 2, "CCC", "Main");
        WriteRow(p, 4, "", "Sub 2");
        PostMessageA(d, WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown[0], "|Main");
    EXPECT_EQ(shown[3], "|Sub 3") << "a free entry shows its own sub-window";
    EXPECT_EQ(shown[4], "ZZZ|Sub 2");
    const char* const kSymbols[3] = {"AAA", "BBB", "CCC"};
    const int kBars[3] = {30, 20, 10};
    const int kPanes[3] = {1, 1, 0};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const ChartOverlay& o = w->rec.overlays[i];
        EXPECT_EQ(o.nInUse, 1);
        EXPECT_STREQ(w->aszOverlaySymbols[i], kSymbols[i]);
        EXPECT_EQ(o.nPane, kPanes[i]) << "two in Sub 3 become sub-window 1";
        ASSERT_NE(o.series.pBars, nullptr);
        // The first record of a bar array is not a bar: its uDate holds the number of bars that
        // follow.
        EXPECT_EQ(static_cast<int>(o.series.pBars[0].uDate), kBars[i]) << "loaded from the store";
    }
    EXPECT_EQ(w->rec.overlays[4].nInUse, 0) << "an emptied row removes its overlay";
    // Entries that never had a palette colour get the grid's first-row colours.
    EXPECT_EQ(w->rec.overlays[0].pen.lopnColor, 0x01000000u | kPaletteOrderTable[3]);
    EXPECT_EQ(w->rec.overlays[1].pen.lopnColor, 0x01000000u | kPaletteOrderTable[4]);
    EXPECT_EQ(hd->nExtraPricePanes, 1);
}

TEST_F(ChartOverlays, TheDeleteKeyEmptiesTheSymbolAndColoursGoToTheSelectedRow) {
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    ChartWindow* w = ChartWindowOf(h);
    for (int i = 0; i < kChartOverlays; ++i) {
        w->rec.overlays[i].nInUse = 0;
        // Row i gets palette index i + 1, so a row's colour names the row: index 2 can only be row
        // 1.
        w->rec.overlays[i].pen.lopnColor = 0x01000000u | static_cast<uint32_t>(i + 1);
    }
    SetOverlay(h, 0, "AAA", 0);
    SetOverlay(h, 2, "BBB", 1);
    int nFirst = -1, nPicked = -1, nAfter = -1, nRow1 = -1, nRow2 = -1, nKey1 = -1, nKey2 = -1;
    std::string sDeleted, sKept;
    Run(h, 1, [&](HWND d) {
        HWND p = ChartOptionsTab(1);
        // -1 asks for the page's current colour, and a row number asks for that row's.
        nFirst = OverlaysPageColour(p, -1);
        // No row selected: only the current colour changes.
        LPARAM l = GridPoint(p, 4, 4);
        nKey1 = KeyAt(p, l);
        SendMessageA(p, WM_LBUTTONDOWN, MK_LBUTTON, l);
        SendMessageA(p, WM_LBUTTONUP, 0, l);
        nPicked = OverlaysPageColour(p, -1);
        nRow1 = OverlaysPageColour(p, 1);
        // Row 2 selected: it takes the colour.
        Focus(p, 2, 1);
        l = GridPoint(p, 20, 40);
        nKey2 = KeyAt(p, l);
        SendMessageA(p, WM_LBUTTONDOWN, MK_LBUTTON, l);
        SendMessageA(p, WM_LBUTTONUP, 0, l);
        nRow2 = OverlaysPageColour(p, 2);
        nAfter = OverlaysPageColour(p, -1);
        // Delete on row 0's symbol cell empties it; on row 2's sub-window cell it does nothing.
        Focus(p, 0, 1);
        // The key goes to the table, as it would with the table focused. Column 1 holds the symbol
        // and column 2 the sub-window.
        SendMessageA(GetDlgItem(p, IDC_OV_TABLE), WM_KEYDOWN, VK_DELETE, 0);
        Focus(p, 2, 2);
        SendMessageA(GetDlgItem(p, IDC_OV_TABLE), WM_KEYDOWN, VK_DELETE, 0);
        sDeleted = ReadRow(p, 0).szSymbol;
        sKept = ReadRow(p, 2).szSymbol;
        PostMessageA(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(nFirst, 2) << "the second row's colour";
    ASSERT_GE(nKey1, 0);
    ASSERT_GE(nKey2, 0);
    EXPECT_EQ(nPicked, nKey1);
    EXPECT_EQ(nRow1, 2) << "no row took it";
    EXPECT_EQ(nRow2, nKey2);
    EXPECT_EQ(nAfter, nKey2);
    EXPECT_EQ(sDeleted, "");
    EXPECT_EQ(sKept, "BBB");
    EXPECT_EQ(w->rec.overlays[0].nInUse, 0) << "the deleted overlay is gone";
    EXPECT_EQ(w->rec.overlays[2].pen.lopnColor, 0x01000000u | static_cast<uint32_t>(nKey2));
    EXPECT_EQ(w->rec.overlays[1].pen.lopnColor, 0x01000002u) << "the other rows keep theirs";
}

TEST_F(ChartOverlays, SymbolListFillsTheSecondRowWhenNoneIsSelected) {
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    std::string s1, s3;
    Run(h, 1, [&](HWND d) {
        HWND p = ChartOptionsTab(1);
        // With no row selected the symbol goes to row 1. With row 3 in focus it goes there, and
        // the input is opened anew each time.
        SendMessageA(p, WM_COMMAND, IDC_OV_SYMBOLLIST, 0);
        s1 = ReadRow(p, 1).szSymbol;
        Focus(p, 3, 1);
        SendMessageA(p, WM_COMMAND, IDC_OV_SYMBOLLIST, 0);
        s3 = ReadRow(p, 3).szSymbol;
        PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(s1, "MSFT");
    EXPECT_EQ(s3, "MSFT");
    EXPECT_EQ(g_symbolAsks.size(), 2u);
}

}  // namespace

// ---- the historic data window

namespace {

// Fixture for the window that lists the chart's bars as a table. It keeps the hooks of
// ChartOptions and adds the table's window classes, without which the window could not create its
// table.
class HistoricData : public ChartOptions {
protected:
    void SetUp() override {
        ChartOptions::SetUp();
        static bool s_bClasses = false;
        if (!s_bClasses) s_bClasses = WtRegisterClasses(GetModuleHandleA(nullptr)) != 0;
        ASSERT_TRUE(s_bClasses);
    }
    static uint32_t Day(int nYear, int nMonth, int nDay) {
        tdDayDate d = {};
        d.nYear = nYear;
        d.nMonth = nMonth;
        d.nDay = nDay;
        return static_cast<uint32_t>(DateToDayNumber(&d));
    }
    static std::string Cell(tdWinTableRec* t, int nRow, int nCol) {
        char sz[64] = "";
        // One byte less than the buffer, so the text stays terminated even when a cell fills it.
        WtGetCellValue(t, 0, nRow, nCol, sz, sizeof sz - 1);
        return sz;
    }
    // The caption goes on after "Historic Data" with the symbol, so the window is found by its
    // first 13 characters and not by an exact title.
    static HWND FindHistoric() {
        struct Find {
            HWND h = nullptr;
            static BOOL CALLBACK Each(HWND h, LPARAM l) {
                char sz[64] = "";
                GetWindowTextA(h, sz, sizeof sz);
                if (strncmp(sz, "Historic Data", 13) == 0) reinterpret_cast<Find*>(l)->h = h;
                return TRUE;
            }
        } f;
        EnumThreadWindows(GetCurrentThreadId(), Find::Each, reinterpret_cast<LPARAM>(&f));
        return f.h;
    }
};

TEST_F(HistoricData, TheBarsNewestFirstWithTheirChangeAndTheTableCommands) {
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    const uint32_t d2 = Day(2004, 1, 2), d3 = Day(2004, 1, 3);
    // Two bars on following days with closes of 10.00 and 11.50. The newer one must show a change
    // of 1.50, and the older one has no bar before it to compare with.
    ReplaceBars(h, 2, d2, [](ChartBar& b, int i) {
        b.uTime = 0;
        b.fHigh = 12.5f + i;
        b.fLow = 9.25f + i;
        b.fClose = i == 1 ? 10.0f : 11.5f;
        b.fVolume = 1000.0f * i;
    });
    struct Seen {
        int nRows = -1;
        std::vector<std::string> top, bottom;
        std::string caption, clipboard;
        int nWidthBefore = 0, nWidthAfter = 0;
        std::vector<int> colours;
    };
    static Seen s_seen;
    s_seen = Seen();
    ModalScript s;
    s.Add(WhenShown(FindHistoric, [](HWND w) {
        HWND hTable = GetDlgItem(w, IDC_HISTORIC_TABLE);
        tdWinTableRec* t = WtFromWindow(hTable);
        s_seen.caption = Text(w);
        // Without a table there is nothing to read, but the window still has to be closed, or the
        // command that opened it would never return.
        if (!t) {
            PostMessageA(w, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        s_seen.nRows = WtGetPane(t, 0)->rowCount;
        for (int c = 0; c < 6; ++c) {
            // WtGetRowAt turns a position on the screen into a row number, so position 0 is the
            // top line whatever the order of the rows underneath.
            s_seen.top.push_back(Cell(t, WtGetRowAt(t, 0, 0), c));
            s_seen.bottom.push_back(Cell(t, WtGetRowAt(t, 0, 1), c));
        }
        RECT rc;
        GetClientRect(hTable, &rc);
        s_seen.nWidthBefore = rc.right;
        SetWindowPos(w, nullptr, 0, 0, 1000, 500, SWP_NOMOVE | SWP_NOZORDER);
        RECT rcw;
        GetClientRect(w, &rcw);
        GetClientRect(hTable, &rc);
        // The table must be exactly as wide as its window. If it is not, the width is stored as a
        // negative number, which fails the comparison with the width before.
        s_seen.nWidthAfter = rc.right == rcw.right ? rc.right : -rc.right;
        // "Copy to Clipboard" over the selected rows.
        t->selStart.row = 0;
        t->selEnd.row = 1;
        // The selection and the chosen command are written into the table's record, and the notice
        // is sent as the table sends it after a menu choice. This leaves out the menu itself.
        t->lastMenuCommand = 6524;
        SendMessageA(w, WM_COMMAND, MAKEWPARAM(IDC_HISTORIC_TABLE, WTN_MENUCOMMAND), reinterpret_cast<LPARAM>(hTable));
        if (OpenClipboard(w)) {
            if (HANDLE hData = GetClipboardData(CF_TEXT)) {
                // The clipboard owns this memory: the text is copied while the block is locked,
                // and the handle is not freed.
                if (const char* p = static_cast<const char*>(GlobalLock(hData))) s_seen.clipboard = p;
                GlobalUnlock(hData);
            }
            CloseClipboard();
        }
        PostMessageA(w, WM_COMMAND, IDCANCEL, 0);
    }));
    // Does not return until the window has been closed by the script, so everything in s_seen is
    // complete on the next line.
    SendMessageA(h, WM_COMMAND, 10203, 0);
    EXPECT_TRUE(s.Finished());
    EXPECT_FALSE(s.GaveUp());
    EXPECT_EQ(s_seen.nRows, 2) << "both bars of the array";
    ASSERT_EQ(s_seen.top.size(), 6u);
    EXPECT_EQ(s_seen.top[0], "03-Jan-2004 00:00:00");
    EXPECT_EQ(s_seen.top[3], "11.50");
    EXPECT_EQ(s_seen.top[4], "1.50") << "its close less the close before";
    EXPECT_EQ(s_seen.top[5], "") << "no VWAP";
    EXPECT_EQ(s_seen.bottom[0], "02-Jan-2004 00:00:00");
    EXPECT_EQ(s_seen.bottom[4], "") << "the oldest bar has no change";
    EXPECT_EQ(s_seen.caption.rfind("Historic Data - IBM", 0), 0u) << s_seen.caption;
    EXPECT_GT(s_seen.nWidthAfter, s_seen.nWidthBefore) << "the table follows the window";
    EXPECT_NE(s_seen.clipboard.find("03-Jan-2004 00:00:00"), std::string::npos) << s_seen.clipboard;
    EXPECT_NE(s_seen.clipboard.find("02-Jan-2004 00:00:00"), std::string::npos);

    // An empty array: no row.
    ReplaceBars(h, 0, d2, [](ChartBar&, int) {});
    static int s_nEmpty;
    // -1 is no possible count, so it tells a step that never ran from the expected 0.
    s_nEmpty = -1;
    ModalScript s2;
    s2.Add(WhenShown(FindHistoric, [](HWND w) {
        s_nEmpty = WtGetPane(WtFromWindow(GetDlgItem(w, IDC_HISTORIC_TABLE)), 0)->rowCount;
        PostMessageA(w, WM_COMMAND, IDCANCEL, 0);
    }));
    SendMessageA(h, WM_COMMAND, 10203, 0);
    EXPECT_TRUE(s2.Finished());
    EXPECT_EQ(s_nEmpty, 0);
    (void)d3;
}

}  // namespace

// ---- the chart hot keys dialog

namespace {

class ChartHotKeysSetup : public ChartOptions {
protected:
    // Picks a key in one of the key lists. CB_SETCURSEL does not notify the parent, so
    // CBN_SELCHANGE is sent by hand; that notice makes the dialog load the key's record and empty
    // the other lists.
    static void Choose(HWND d, int nCombo, const char* pszKey) {
        HWND h = GetDlgItem(d, nCombo);
        int i = static_cast<int>(SendMessageA(h, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(pszKey)));
        SendMessageA(h, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
        SendMessageA(d, WM_COMMAND, MAKEWPARAM(nCombo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(h));
    }
    // Sets the check mark and then sends the click notice, which lets the dialog clear the choices
    // that exclude this one.
    static void Tick(HWND d, int nId) {
        CheckDlgButton(d, nId, BST_CHECKED);
        SendMessageA(d, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(d, nId)));
    }
    static void Click(HWND d, int nId) { SendMessageA(d, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), 0); }
    static bool Ticked(HWND d, int nId) { return IsDlgButtonChecked(d, nId) == BST_CHECKED; }
};

TEST_F(ChartHotKeysSetup, KeysSaveUnderTheChartsKeyTextsAndTheReportListsTheDefinedOnes) {
    InstallDir dir;
    // The five key files are written before the dialog opens and cover the forms a file can have:
    // lines ended by CR and LF, a last line without an end, an empty file, and lines ended by LF
    // alone.
    ASSERT_TRUE(dir.Write("Ctrlch.tab", "F1\r\nX\r\n"));
    ASSERT_TRUE(dir.Write("CtrlAltch.tab", "X"));    // the last line without its line end
    ASSERT_TRUE(dir.Write("CtrlSftch.tab", ""));
    ASSERT_TRUE(dir.Write("Keysch.tab", "F5\n"));
    ASSERT_TRUE(dir.Write("Shiftch.tab", "F2\n"));
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    struct Seen {
        bool bBothAgain = false, bCandleOff = false, bCtrlEmptied = false, bMinutesOffAtStart = false;
        std::string report, reportAfterRemove;
    };
    static Seen s_seen;
    s_seen = Seen();
    ModalScript s;
    s.Add(WhenShown([] { return FindThreadWindow(nullptr, "Hot Key Setup For Charts"); }, [&dir](HWND d) {
        s_seen.bMinutesOffAtStart = !IsWindowEnabled(GetDlgItem(d, IDC_HK_MINUTES)) && !IsWindowEnabled(GetDlgItem(d, IDC_HK_PREPOST));
        Choose(d, IDC_HK_CTRL, "F1");
        Tick(d, 7048);   // Candle Stick
        Tick(d, 7059);   // Daily
        Click(d, IDC_HK_SAVE);
        // Leaving the key and coming back makes the dialog read the saved record again, so the
        // ticks seen afterwards come from the store and not from the screen.
        Choose(d, IDC_HK_CTRL, "X");
        Choose(d, IDC_HK_CTRL, "F1");
        s_seen.bBothAgain = Ticked(d, 7048) && Ticked(d, 7059) && !Ticked(d, 7049);
        Tick(d, 7049);   // Line Chart
        // Line Chart and Candle Stick exclude each other. This change is never saved, and so the
        // record and the report below still say Candle Stick.
        s_seen.bCandleOff = !Ticked(d, 7048);
        // Shift F2, Intraday with no minutes.
        Choose(d, IDC_HK_SHIFT, "F2");
        // A hot key has one set of modifiers, so choosing under Shift leaves the Ctrl list without
        // a selection.
        s_seen.bCtrlEmptied = SendDlgItemMessageA(d, IDC_HK_CTRL, CB_GETCURSEL, 0, 0) == CB_ERR;
        Tick(d, IDC_HK_INTRADAY);
        SetDlgItemTextA(d, IDC_HK_MINUTES, "");
        Click(d, IDC_HK_SAVE);
        // Ctrl+Alt X, Weekly.
        Choose(d, IDC_HK_CTRLALT, "X");
        Tick(d, 7060);
        Click(d, IDC_HK_SAVE);
        WriteChartHotKeyReport("report.txt", d);
        s_seen.report = dir.Read("report.txt");
        // Removes the key selected at the moment, Ctrl+Alt X. The second report must lack that
        // line and keep the other two.
        Click(d, IDC_HK_REMOVE);
        WriteChartHotKeyReport("report.txt", d);
        s_seen.reportAfterRemove = dir.Read("report.txt");
        PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
    }));
    SendMessageA(h, WM_COMMAND, 7100, 0);
    EXPECT_TRUE(s.Finished());
    EXPECT_FALSE(s.GaveUp());
    EXPECT_TRUE(s_seen.bMinutesOffAtStart);
    EXPECT_TRUE(s_seen.bBothAgain);
    EXPECT_TRUE(s_seen.bCandleOff);
    EXPECT_TRUE(s_seen.bCtrlEmptied);

    ChartHotKeyRec r = {};
    ASSERT_EQ(LoadChartHotKey(&r, 0, "CTL-F1"), 64) << "stored under the key text and 0";
    EXPECT_EQ(r.uSize, 64);
    EXPECT_EQ(r.auAction[0], 1);
    // An action's index is its control's id less 7048, the first check box: 7059 for Daily gives
    // 11 and 7062 for Intraday gives 14.
    EXPECT_EQ(r.auAction[7059 - 7048], 1);
    // The store and the report name the same key differently: the record is filed under "SFT+F2"
    // and the report prints "SHIFT+F2".
    ASSERT_EQ(LoadChartHotKey(&r, 0, "SFT+F2"), 64);
    EXPECT_EQ(r.auAction[7062 - 7048], 1);
    EXPECT_EQ(r.uMinutes, 1u) << "empty minutes save one";
    EXPECT_EQ(s_seen.report,
              "----------- HotKeys -----------\nCTL-F1,Candle Stick,Daily\nCTL+ALT+X,Weekly\nSHIFT+F2,Intraday - 1\n");
    EXPECT_EQ(s_seen.reportAfterRemove, "----------- HotKeys -----------\nCTL-F1,Candle Stick,Daily\nSHIFT+F2,Intraday - 1\n");
    // The saved key works in the chart: Ctrl F1 makes it a daily candlestick chart.
    ChartHeader* hd = ChartHeaderOf(h);
    // Both values are set away from what the key asks for, so the two checks at the end cannot
    // pass unless the key has run.
    hd->bChartType = 0;
    hd->nPeriod = CHART_PERIOD_DAILY + 1;
    BYTE ks[256], saved[256];
    GetKeyboardState(ks);
    memcpy(saved, ks, sizeof ks);
    ks[VK_CONTROL] = 0x80;
    SetKeyboardState(ks);
    EXPECT_EQ(1, RunChartHotKey(ChartControlOf(h), WM_KEYDOWN, VK_F1));
    SetKeyboardState(saved);
    EXPECT_EQ(hd->bChartType, 8);
    EXPECT_EQ(hd->nPeriod, CHART_PERIOD_DAILY);
}

}  // namespace

// ---- the indicator setup dialog

namespace {

TEST_F(ChartOptions, SetupEditsTheWorkingSlotLineByLineWithinTheFieldsBounds) {
    HWND h = Open("IBM");
    ASSERT_NE(h, nullptr);
    ChartWindow* w = ChartWindowOf(h);
    ClearSlots(w);
    // Starts the slot from the defaults of type 18. The copy stops before uResultRef, so that
    // field and whatever follows it keep the cleared state from ClearSlots.
    memcpy(ChartSlotAt(w, 0), &IndicatorDefaults[18], offsetof(ChartStudySlot, uResultRef));
    ChartSlotAt(w, 0)->nInUse = 1;
    SetSlot(w, 1, 21, 0);
    // The symbol is given in advance; with an empty one the list would open the symbol input while
    // it is being filled.
    lstrcpynA(ChartSlotAt(w, 1)->szSecondSymbol, "MSFT", 20);
    struct Seen {
        std::vector<std::string> lines;
        bool bLine1Fields = false, bNoFieldsFor21 = false;
        int nAfterBadLength = -1, nWidthAfterNine = -1, nWidth = -1, nColourIndex = -1, nColourShown = -1;
        std::vector<std::string> rows;
    };
    static Seen s_seen;
    s_seen = Seen();
    auto Setup = [] { return FindThreadWindow(nullptr, "Indicator Setup"); };
    // Looks at the control's own style bit, which is right even while a window above it is hidden.
    auto Shown = [](HWND d, int nId) { return (GetWindowLongA(GetDlgItem(d, nId), GWL_STYLE) & WS_VISIBLE) != 0; };
    // The set message and the notice code are parameters because the lines are a list box and the
    // colours a combo box, which use different numbers for the same action.
    auto Pick = [](HWND d, int nList, int nRow, UINT uSetMsg, UINT uNotify) {
        SendDlgItemMessageA(d, nList, uSetMsg, static_cast<WPARAM>(nRow), 0);
        SendMessageA(d, WM_COMMAND, MAKEWPARAM(nList, uNotify), reinterpret_cast<LPARAM>(GetDlgItem(d, nList)));
    };
    ModalScript s;
    s.Add(WhenShown(Dialog, [](HWND) {
        HWND p = ChartOptionsTab(0);
        SendDlgItemMessageA(p, IDC_IL_LIST, LB_SETCURSEL, 0, 0);
        PostMessageA(p, WM_COMMAND, MAKEWPARAM(IDC_IL_CUSTOMIZE, BN_CLICKED), 0);
    }));
    s.Add(WhenShown(Setup, [&](HWND d) {
        HWND hList = GetDlgItem(d, IDC_IS_LINES);
        for (int i = 0, n = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0)); i < n; ++i) {
            char sz[64] = "";
            SendMessageA(hList, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(sz));
            s_seen.lines.push_back(sz);
        }
        Pick(d, IDC_IS_LINES, 1, LB_SETCURSEL, LBN_SELCHANGE);
        s_seen.bLine1Fields = Shown(d, IDC_IS_LENGTH) && !Shown(d, IDC_IS_MATYPE) && !Shown(d, IDC_IS_PRICE) &&
                              !Shown(d, IDC_IS_BUY) && !Shown(d, IDC_IS_SELL);
        Pick(d, IDC_IS_LINES, 0, LB_SETCURSEL, LBN_SELCHANGE);
        // The texts a user would produce by typing 1, 5, 0, 0 into the field. The working slot
        // follows each valid one, 1500 is over the limit of 1000, and so the slot stays at 150.
        for (const char* psz : {"1", "15", "150", "1500"}) SetDlgItemTextA(d, IDC_IS_LENGTH, psz);
        s_seen.nAfterBadLength = IndicatorWorkingTable()[0].anParam[0];
        SetDlgItemTextA(d, IDC_IS_WIDTH, "9");
    }));
    s.Add(WhenShown(Setup, [&](HWND d) {
        s_seen.nWidthAfterNine = IndicatorWorkingTable()[0].pens[0].lopnWidth.x;
        SetDlgItemTextA(d, IDC_IS_WIDTH, "8");
        s_seen.nWidth = IndicatorWorkingTable()[0].pens[0].lopnWidth.x;
        // Entry 10 of the colour list stands for palette index 7, and so does entry 7. The slot
        // stores the index alone, so on reopening the first entry with that index, 7, is selected.
        Pick(d, IDC_IS_COLOR, 10, CB_SETCURSEL, CBN_SELCHANGE);
        s_seen.nColourIndex = static_cast<int>(IndicatorWorkingTable()[0].pens[0].lopnColor);
        PostMessageA(d, WM_COMMAND, IDOK, 0);
    }));
    s.Add(WhenShown(Dialog, [](HWND) {
        // The options dialog is there behind the setup dialog as well, so its presence does not
        // prove that the setup has closed; the step acts only when no setup window is found.
        if (FindThreadWindow(nullptr, "Indicator Setup")) return;
        HWND p = ChartOptionsTab(0);
        s_seen.rows = Rows(p);
        SendDlgItemMessageA(p, IDC_IL_LIST, LB_SETCURSEL, 0, 0);
        PostMessageA(p, WM_COMMAND, MAKEWPARAM(IDC_IL_CUSTOMIZE, BN_CLICKED), 0);
    }));
    s.Add(WhenShown(Setup, [](HWND d) {
        s_seen.nColourShown = static_cast<int>(SendDlgItemMessageA(d, IDC_IS_COLOR, CB_GETCURSEL, 0, 0));
        PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
    }));
    // The relative-strength slot: every field hidden.
    s.Add(WhenShown(Dialog, [](HWND) {
        if (FindThreadWindow(nullptr, "Indicator Setup")) return;
        HWND p = ChartOptionsTab(0);
        SendDlgItemMessageA(p, IDC_IL_LIST, LB_SETCURSEL, 1, 0);
        // A double click on the row opens the setup too, so the second way in is covered here
        // along with the slot that has no fields.
        PostMessageA(p, WM_COMMAND, MAKEWPARAM(IDC_IL_LIST, LBN_DBLCLK), reinterpret_cast<LPARAM>(GetDlgItem(p, IDC_IL_LIST)));
    }));
    s.Add(WhenShown(Setup, [&](HWND d) {
        s_seen.bNoFieldsFor21 = true;
        for (int id : {IDC_IS_BUY, IDC_IS_SELL, IDC_IS_MATYPE, IDC_IS_LENGTH, IDC_IS_PRICE})
            s_seen.bNoFieldsFor21 = s_seen.bNoFieldsFor21 && !Shown(d, id);
        PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
    }));
    s.Add(WhenShown(Dialog, [](HWND d) {
        if (FindThreadWindow(nullptr, "Indicator Setup")) return;
        PostMessageA(d, WM_COMMAND, IDOK, 0);
    }));
    EXPECT_EQ(OpenChartOptions(h, 0), 0x01);
    EXPECT_TRUE(s.Finished());
    EXPECT_FALSE(s.GaveUp());
    EXPECT_EQ(s_seen.lines, (std::vector<std::string>{"MACD", "Fast Mov Avg (MACD)", "MACD Mov Avg"}));
    EXPECT_TRUE(s_seen.bLine1Fields) << "line 1 shows the length only";
    const std::string log = m_dir->ReadEventLogs();
    EXPECT_NE(log.find("Message Box(Range Error):Enter a value between 0 and 1000"), std::string::npos) << log;
    EXPECT_NE(log.find("Message Box(Range Error):Enter a value between 0 and 8"), std::string::npos);
    EXPECT_EQ(s_seen.nAfterBadLength, 150) << "the fourth digit refused";
    EXPECT_EQ(s_seen.nWidthAfterNine, 1) << "width 9 refused";
    EXPECT_EQ(s_seen.nWidth, 8);
    EXPECT_EQ(s_seen.nColourIndex, 0x01000007) << "the eleventh colour is palette index 7";
    EXPECT_EQ(s_seen.nColourShown, 7) << "shown as the first entry of palette index 7";
    EXPECT_EQ(s_seen.rows, (std::vector<std::string>{"MACD 150,12,9", "Relative Strength,MSFT"}));
    EXPECT_TRUE(s_seen.bNoFieldsFor21);
    // The first setup was closed with OK and the later ones with Cancel, and the 150 is still
    // there: the setup edits the working table, and the OK of the options copies it to the chart.
    EXPECT_EQ(ChartSlotAt(w, 0)->anParam[0], 150) << "OK of the options writes the edits";
    EXPECT_EQ(ChartSlotAt(w, 0)->pens[0].lopnWidth.x, 8);
    ClearSlots(w);
}

// The row-number cells of the dialogs' tables: only the named table's row-number column, in the
// cell-drawn notice (kind 3), is painted over: the number in white on the button face.
TEST(RowNumberCells, OnlyTheNamedTablesRowNumberColumnIsPainted) {
    HDC hdc = CreateCompatibleDC(nullptr);
    // Compatible with the screen and not with the new memory DC, whose own bitmap is monochrome
    // and would make the colour comparison meaningless.
    HBITMAP hbm = CreateCompatibleBitmap(GetDC(nullptr), 40, 20);
    HGDIOBJ hOld = SelectObject(hdc, hbm);
    RECT all = {0, 0, 40, 20};
    FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    WtCellDrawRec r = {};
    r.hdr.idFrom = 5350;
    r.hdr.code = WTN_CELLDRAW;
    r.hdr.fieldId = 20;
    r.hdr.row = 4;
    r.kind = 3;
    r.dc = hdc;
    r.rc = RECT{0, 0, 40, 20};
    // The first case matches in all three values. Each of the other three changes a single one,
    // the table's id, the kind or the field, so each condition is tested on its own.
    struct Case { UINT_PTR id; int kind, field; bool painted; };
    for (const Case& c : {Case{5350, 3, 20, true}, Case{5351, 3, 20, false}, Case{5350, 1, 20, false}, Case{5350, 3, 21, false}}) {
        // Black again before each case, so that the face painted by the first case cannot be taken
        // for the work of a later one.
        FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        r.hdr.idFrom = c.id;
        r.kind = c.kind;
        r.hdr.fieldId = c.field;
        EXPECT_EQ(AnswerRowNumberCellDraw(reinterpret_cast<LPARAM>(&r), 5350, 20), c.painted) << c.id << " " << c.kind << " " << c.field;
        // The pixel lies in the corner, clear of the number's white text, so it shows the
        // background: the button face if the cell was painted, black if it was left alone.
        EXPECT_EQ(GetPixel(hdc, 1, 1) == GetSysColor(COLOR_BTNFACE), c.painted);
    }
    SelectObject(hdc, hOld);
    DeleteObject(hbm);
    DeleteDC(hdc);
}

}  // namespace
