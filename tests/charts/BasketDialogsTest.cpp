// The basket dialogs on a frame-like desktop, driven from inside their modal loops: the new
// basket's name refused and taken, the editor's components saved as NAME.bsk with the start
// date checked, and the chooser over the basket files.
#include <gtest/gtest.h>

#include <windows.h>

#include <stddef.h>
#include <string.h>

#include <string>
#include <vector>

#include "DesktopSession.h"
#include "WinTbl.h"
#include "WinTblRec.h"
#include "charts/Basket.h"
#include "charts/BasketDialogs.h"
#include "charts/HistoryFiles.h"
#include "frame/FrameQuoteHost.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "../../resources/basket_ids.h"

using namespace kdtest;

namespace {

// A fixed day number, so that the check of a start date against today does not depend on the
// clock.
int FixedToday() { return 739000; }

// The dialogs are modal, so a Show call returns after they have closed. Each test therefore queues
// its steps in a ModalScript first, lets them run inside the call, and checks the results, the
// files and the logged message boxes afterwards.
class BasketDialogs : public UnshownDesktop {
protected:
    void SetUp() override {
        UnshownDesktop::SetUp();
        static bool s_bClasses = false;
        // Registered once per process; after a failure the flag stays false and the next test
        // tries again.
        if (!s_bClasses) s_bClasses = WtRegisterClasses(GetModuleHandleA(nullptr)) != 0;
        // The hook is a global, so the former function is kept and put back in TearDown; otherwise
        // later tests would run with the fixed day.
        m_pfnToday = g_pfnTodayDayNumber;
        g_pfnTodayDayNumber = FixedToday;
        InitBaskets();
    }
    void TearDown() override {
        FreeBaskets();
        g_pfnTodayDayNumber = m_pfnToday;
        UnshownDesktop::TearDown();
    }
    static HWND NewDialog() { return FindThreadWindow(nullptr, "Create New Basket"); }
    // The editor and the chooser share the title "Edit Basket", so they are told apart by a
    // control that one of them has: the table here, the list in SelectDialog. Until that control
    // exists the result is null.
    static HWND EditDialog() {
        HWND h = FindThreadWindow(nullptr, "Edit Basket");
        return h && GetDlgItem(h, IDC_BSK_TABLE) ? h : nullptr;
    }
    static HWND SelectDialog() {
        HWND h = FindThreadWindow(nullptr, "Edit Basket");
        return h && GetDlgItem(h, IDC_BSK_LIST) ? h : nullptr;
    }
    // Posted, so the step returns before the button is handled. Use it for a button that closes
    // the dialog or opens another modal one.
    static void PostPress(HWND hDialog, int nButton) {
        PostMessageA(hDialog, WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(hDialog, nButton)));
    }
    // Sent, so the button has been handled by the time this returns and the step can look at the
    // outcome at once, such as a refusal that leaves the dialog open.
    static void Press(HWND hDialog, int nButton) {
        SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(hDialog, nButton)));
    }
    // Reads the rows as the table holds them, as "number quantity symbol". Rows that cannot be
    // read are passed over, and a missing table gives an empty list.
    static std::vector<std::string> Rows(HWND hDialog) {
        std::vector<std::string> v;
        tdWinTableRec* t = WtFromWindow(GetDlgItem(hDialog, IDC_BSK_TABLE));
        for (int i = 0; t && i < WtGetPane(t, 0)->rowCount; ++i) {
            BasketEditRow r;
            if (WtReadRowAt(t, 0, i, &r) < 0) continue;
            char sz[64];
            snprintf(sz, sizeof sz, "%d %.2f %s", r.iRowIndex, r.fQuantity, r.szSymbol);
            v.push_back(sz);
        }
        return v;
    }
    // Writes straight into the table without going through a cell's edit window. nRow counts from
    // 0, the stored row number from 1. A failed ASSERT here leaves this helper but not the step
    // that called it.
    static void SetRow(HWND hDialog, int nRow, float fQuantity, const char* pszSymbol) {
        tdWinTableRec* t = WtFromWindow(GetDlgItem(hDialog, IDC_BSK_TABLE));
        BasketEditRow r = {};
        r.iRowIndex = nRow + 1;
        r.fQuantity = fQuantity;
        lstrcpynA(r.szSymbol, pszSymbol, sizeof r.szSymbol);
        ASSERT_GE(WtWriteRowAt(t, 0, nRow, &r), 0);
    }
    // Counts how often the text occurs in the event logs, where message boxes appear as "Message
    // Box(title):text". Expecting exactly 1 thus also shows that a box did not come up twice.
    size_t Boxes(const std::string& what) const {
        std::string log = m_dir->ReadEventLogs();
        size_t n = 0;
        for (size_t p = log.find(what); p != std::string::npos; p = log.find(what, p + 1)) ++n;
        return n;
    }
    int (*m_pfnToday)() = nullptr;
};

TEST_F(BasketDialogs, ANewBasketsNameIsCheckedThenItsComponentsAreSaved)
{
    // The explicit length 4 keeps the zero byte of the tag, which a plain C string would lose.
    WriteWholeFile("TAKEN.bsk", std::string("V01\0", 4) + std::string(88, '\0'));
    ModalScript s;
    std::vector<std::string> seen;
    s.Add(WhenShown(NewDialog, [&](HWND h) {
        // Each refusal keeps the dialog open (the boxes are answered at once in these tests).
        for (const char* psz : {"ABCDEFG", "AB-1", "taken"}) {
            // One name per check: seven characters where six are allowed, a hyphen, and the name
            // of an existing file in lower case, which shows that the comparison ignores case.
            SetDlgItemTextA(h, IDC_BSK_NAME, psz);
            Press(h, IDOK);
            EXPECT_TRUE(IsWindow(h)) << psz;
        }
        // Typed in lower case, but the basket and its file come out as ABC1.
        SetDlgItemTextA(h, IDC_BSK_NAME, "abc1");
        PostPress(h, IDOK);
    }));
    s.Add(WhenShown(EditDialog, [&](HWND h) {
        // The defaults of a new basket are recorded before anything is changed.
        seen = Rows(h);
        seen.push_back(Text(GetDlgItem(h, IDC_BSK_START)));
        seen.push_back(Text(GetDlgItem(h, IDC_BSK_CONSTANT)));
        seen.push_back(IsDlgButtonChecked(h, IDC_BSK_CLASSIC) == BST_CHECKED ? "classic" : "ratio");
        SetRow(h, 0, 100, "IBM");
        SetRow(h, 1, 50, " MSFT ");
        SetDlgItemTextA(h, IDC_BSK_DESCRIPTION, "A description longer than fifteen");
        // A start of today is refused, the dialog stays.
        tdDayDate d = {};
        d.nDayNumber = FixedToday();
        // Fills in year, month and day from the day number, so the typed text is exactly the fixed
        // today.
        DayNumberToDate(&d);
        char sz[32];
        snprintf(sz, sizeof sz, "%02d/%02d/%04d", d.nMonth, d.nDay, d.nYear);
        SetDlgItemTextA(h, IDC_BSK_START, sz);
        SetFocus(GetDlgItem(h, IDOK));
        Press(h, IDOK);
        EXPECT_TRUE(IsWindow(h));
        SetDlgItemTextA(h, IDC_BSK_START, "01/02/2020");
        PostPress(h, IDOK);
    }));
    // This one call covers both dialogs: taking the name leads on to the editor, and it returns
    // once the editor has closed.
    EXPECT_EQ(1, ShowBasketNameDialog(g_hFrameWnd, BASKET_NAME_CREATE));
    // Without this check, a step that never ran would take its expectations with it unnoticed.
    EXPECT_TRUE(s.Finished());
    EXPECT_FALSE(s.GaveUp());
    EXPECT_EQ(1u, Boxes("Message Box(Range Error):Maximum of 6 characters."));
    EXPECT_EQ(1u, Boxes("Message Box(Range Error):Valid file name characters only A-Z and 0-9"));
    EXPECT_EQ(1u, Boxes("Message Box(New Basket Failure):Basket Exists."));
    EXPECT_EQ(1u, Boxes("Message Box(Basket End Date before Start Date.):Date Sequence Error"));
    EXPECT_EQ(std::vector<std::string>({"1 0.00 ", "2 0.00 ", "01/01/1997", "0.0000", "classic"}), seen);
    const BasketHeader* b = BasketAt(CurrentBasket());
    ASSERT_NE(nullptr, b);
    EXPECT_STREQ("ABC1", b->szName);
    EXPECT_STREQ("A description l", b->szDescription) << "15 characters are stored";
    tdDayDate d = {};
    d.nYear = 2020;
    d.nMonth = 1;
    d.nDay = 2;
    EXPECT_EQ(DateToDayNumber(&d), b->nStartDay);
    std::string file = ReadWholeFile("ABC1.bsk");
    ASSERT_EQ(180u, file.size()) << "the tag, the header and two components";
    EXPECT_STREQ("MSFT", BasketEntryAt(CurrentBasket(), 1)->szSymbol) << "blanks trimmed";
    float fSum = 0;
    // Read from the bytes on disk, past the 4-byte tag, so this checks what was saved and not the
    // basket in memory; 100 + 50 gives 150.
    memcpy(&fSum, &file[4 + offsetof(BasketHeader, fQuantitySum)], sizeof fSum);
    EXPECT_EQ(150.0f, fSum) << "the file's quantity sum";
}

TEST_F(BasketDialogs, TheChooserLoadsTheChosenFilesBasketAndDeletesOnlyTheFile)
{
    BasketHeader h = {};
    strcpy(h.szName, "PAIR");
    h.nStartDay = BASKET_NEW_START_DAY;
    h.cType = 1;
    BasketEntry e = {};
    e.cInUse = 1;
    e.fQuantity = 1;
    strcpy(e.szSymbol, "IBM");
    // A basket file is the tag followed by the raw header and entry structures, so a change to
    // either structure's layout changes the file format.
    std::string bytes = std::string("V01\0", 4) + std::string(reinterpret_cast<const char*>(&h), sizeof h) +
                        std::string(reinterpret_cast<const char*>(&e), sizeof e);
    WriteWholeFile("PAIR.bsk", bytes);
    WriteWholeFile("OTHER.bsk", bytes);
    ModalScript s;
    std::vector<std::string> seen;
    s.Add(WhenShown(SelectDialog, [&](HWND hDlg) {
        HWND hList = GetDlgItem(hDlg, IDC_BSK_LIST);
        for (int i = 0, n = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0)); i < n; ++i) {
            char sz[32] = "";
            SendMessageA(hList, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(sz));
            seen.push_back(sz);
        }
        // OTHER.bsk is listed first, so index 1 is PAIR.bsk. LB_SETCURSEL sends the dialog no
        // selection notice; the choice has to be picked up when OK is handled.
        SendMessageA(hList, LB_SETCURSEL, 1, 0);
        PostPress(hDlg, IDOK);
    }));
    s.Add(WhenShown(EditDialog, [&](HWND hDlg) {
        seen.push_back(IsDlgButtonChecked(hDlg, IDC_BSK_RATIO) == BST_CHECKED ? "ratio" : "classic");
        for (const std::string& r : Rows(hDlg)) seen.push_back(r);
        PostPress(hDlg, IDCANCEL);
    }));
    char szName[32] = "";
    // The call succeeds and hands back the name although the editor is cancelled: choosing the
    // file is enough.
    EXPECT_TRUE(RunChartBasketDialog(g_hFrameWnd, true, szName, sizeof szName));
    EXPECT_TRUE(s.Finished());
    EXPECT_STREQ("PAIR", szName);
    // Two empty rows follow the loaded component, just as a new basket starts with two.
    EXPECT_EQ(std::vector<std::string>({"OTHER.bsk", "PAIR.bsk", "ratio", "1 1.00 IBM", "2 0.00 ", "3 0.00 "}), seen);
    // Delete Item asks first; No keeps the file.
    ModalScript s2;
    s2.Add(WhenShown(SelectDialog, [&](HWND hDlg) {
        SendDlgItemMessageA(hDlg, IDC_BSK_LIST, LB_SETCURSEL, 0, 0);
        // Sent, so the question has been asked and answered before Cancel is posted.
        Press(hDlg, IDC_BSK_DELETE);
        PostPress(hDlg, IDCANCEL);
    }));
    EXPECT_EQ(0, ShowBasketNameDialog(g_hFrameWnd, BASKET_NAME_SELECT));
    EXPECT_TRUE(s2.Finished());
    EXPECT_EQ(1u, Boxes("Message Box(OTHER.bsk):Delete File Permanantly"));
    EXPECT_FALSE(ReadWholeFile("OTHER.bsk").empty());
    ASSERT_NE(nullptr, BasketAt(BasketIndex("PAIR")));
    EXPECT_STREQ("PAIR", BasketAt(BasketIndex("PAIR"))->szName) << "a loaded basket stays loaded";
}

TEST_F(BasketDialogs, TheEditorRefusesABasketInABasketAndWarnsOfARatioOfThree)
{
    // The new basket becomes the current one, which is what ShowBasketEditor works on; it is given
    // no name.
    NewBasket("RATIO");
    ModalScript s;
    std::vector<std::string> rows;
    bool bWarned = false;
    s.Add(WhenShown(EditDialog, [&](HWND h) {
        tdWinTableRec* t = WtFromWindow(GetDlgItem(h, IDC_BSK_TABLE));
        // A quantity other than 0, so that its clearing after the refusal shows in the rows.
        SetRow(h, 0, 5, "IBM");
        // "#XYZ" typed into the first row's symbol cell.
        tdWtCellPos at = {0, 0, 2};
        WtMoveFocus(t, &at);
        ASSERT_EQ(0, WtEditCommand(t, 4));
        ASSERT_NE(nullptr, t->editWnd);
        SetWindowTextA(t->editWnd, "#XYZ");
        // Return ends the edit as a user would, which brings on the refusal of a symbol beginning
        // with "#". The same prefix names a basket in CountBasketEntries below.
        SendMessageA(t->editWnd, WM_KEYDOWN, VK_RETURN, 0);
        rows = Rows(h);
        SetRow(h, 0, 1, "IBM");
        SetRow(h, 1, 1, "MSFT");
        ASSERT_GE(WtAddRow(t, 0, nullptr, WT_POS_END), -1);
        BasketEditRow r = {3, 1, "AAPL"};
        WtAddRow(t, 0, &r, WT_POS_END);
        CheckRadioButton(h, IDC_BSK_RATIO, IDC_BSK_CLASSIC, IDC_BSK_RATIO);
        SetFocus(GetDlgItem(h, IDOK));
        // Has to be posted: OK brings up the System Message dialog, and a sent press would hold
        // this step until that one had been answered.
        PostPress(h, IDOK);
    }));
    // The warning is a window of its own, so it needs a step to close it. After that the editor
    // goes on and saves all three entries.
    s.Add(WhenShown([] { return FindThreadWindow(nullptr, "System Message"); }, [&](HWND h) {
        bWarned = true;
        PostPress(h, IDOK);
    }));
    EXPECT_EQ(1, ShowBasketEditor(g_hFrameWnd));
    EXPECT_TRUE(s.Finished());
    EXPECT_EQ(std::vector<std::string>({"1 0.00 ", "2 0.00 "}), rows) << "the row's symbol and quantity cleared";
    EXPECT_EQ(1u, Boxes("Message Box(Basket Error):Sorry cannot have a basket in a basket"));
    EXPECT_TRUE(bWarned);
    EXPECT_EQ(1u, Boxes("This basket type needs exactly 2 Entry's to work."));
    EXPECT_EQ(1u, Boxes("If there is more than 2, those entries will be ignored"));
    EXPECT_EQ(3, CountBasketEntries("#RATIO")) << "all three kept";
    EXPECT_EQ(1, BasketAt(CurrentBasket())->cType);
}

// A portfolio page file "V01" of rows (symbol at 40, share quantity at 120 of 416 bytes).
std::string PortfolioPage(const std::vector<std::pair<std::string, int32_t>>& rows) {
    std::string b("V01\0", 4);
    std::string block(792, '\0');
    // The block's own length without its first four bytes, 792 - 4 = 788, stored low byte first as
    // 0x14, 0x03.
    block[2] = static_cast<char>(788 & 0xFF);
    block[3] = static_cast<char>(788 >> 8);
    b += block;
    int32_t header[3] = {0, 0, static_cast<int32_t>(rows.size())};
    b.append(reinterpret_cast<const char*>(header), sizeof header);
    b += std::string(80, '\0');
    for (const auto& r : rows) {
        std::string row(416, '\0');
        // The terminator comes from the zero-filled row. A symbol must stay below 80 characters,
        // or it would reach the quantity at 120 and lose its end.
        memcpy(&row[40], r.first.data(), r.first.size());
        memcpy(&row[120], &r.second, 4);
        b += row;
    }
    return b;
}

TEST_F(BasketDialogs, ImportAppendsAPortfolioPagesSymbolsWithTheirShares)
{
    InstallQuotePageHost();
    // Seven rows, one of them with a quantity but no symbol. That one is skipped, so the import
    // counts 6.
    WriteWholeFile("SIX.eqa", PortfolioPage({{"IBM", 100}, {"MSFT", 200}, {"", 5}, {"KO", 300}, {"XOM", 400},
                                             {"AAPL", 500}, {"JPM", 600}}));
    // Longer than the 888 bytes that come before the rows, but without the tag.
    WriteWholeFile("BAD.eqa", std::string(900, 'x'));
    NewBasket("IMP");
    ModalScript s;
    std::vector<std::string> rows;
    std::vector<int> counts;
    s.Add(WhenShown(EditDialog, [&](HWND h) {
        HWND hTable = GetDlgItem(h, IDC_BSK_TABLE);
        counts.push_back(ImportBasketSymbols("SIX.eqa", hTable));
        rows = Rows(h);
        counts.push_back(ImportBasketSymbols("BAD.eqa", hTable));
        counts.push_back(ImportBasketSymbols("NONE.eqa", hTable));
        PostPress(h, IDCANCEL);
    }));
    ShowBasketEditor(g_hFrameWnd);
    EXPECT_TRUE(s.Finished());
    EXPECT_EQ(std::vector<int>({6, 0, 0}), counts);
    // Imported rows go after the two empty ones, which are not filled, and the numbering runs on
    // from 3.
    EXPECT_EQ(std::vector<std::string>({"1 0.00 ", "2 0.00 ", "3 100.00 IBM", "4 200.00 MSFT", "5 300.00 KO",
                                        "6 400.00 XOM", "7 500.00 AAPL", "8 600.00 JPM"}),
              rows);
    EXPECT_EQ(1u, Boxes("Message Box(SIX.eqa):Symbols imported to bottom of page = 6"));
    // Both failed imports return 0, yet together they leave a single box with this text.
    EXPECT_EQ(1u, Boxes("Message Box(Import Basket):Error reading import file."));
}

} // namespace
