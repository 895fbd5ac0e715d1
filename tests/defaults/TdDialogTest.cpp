// The trade defaults dialog as a real window over a throw-away installation: pages by window
// type, every option control to its record field and back, refused entries (the box read and
// dismissed), OK/Apply/Cancel, "Select Setting", "Reset Globals", the market pages and the
// increment lists, and the frame's "Level II Setup..." opener.
#include "DefaultsFixture.h"

#include <commctrl.h>
#include <math.h>

#include <vector>

#include "defaults/DefaultsOpeners.h"
#include "defaults/TdDialog.h"
#include "support/ModalScript.h"
#include "tddialog_ids.h"
#include "toolkit/ToolkitHost.h"

namespace {

// DismissBox finds the error box by this caption. The caption is the same for the different
// refusals, so the tests tell them apart by the static text inside: "Invalid Entry" or "No
// Selection Made".
const char* const kBoxCaption = "Invalid Entry in Trade Defaults";

// Shown by its own style (the modeless dialog under test is never put on the screen).
bool Shown(HWND h) { return h && (GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE) != 0; }

// The texts of a window's static children, joined with "|".
std::string StaticTexts(HWND h) {
    std::string out;
    // Direct children are visited in their window order. Statics without text add nothing, so a
    // box with one message gives exactly that message with no "|".
    for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char cls[32] = "";
        GetClassNameA(c, cls, sizeof cls);
        std::string t = kdtest::Text(c);
        if (!_stricmp(cls, "Static") && !t.empty()) out += (out.empty() ? "" : "|") + t;
    }
    return out;
}

// A step that waits for the error box, notes its text and closes it.
std::function<bool()> DismissBox(kdtest::ModalScript& s) {
    return kdtest::WhenShown([] { return kdtest::FindThreadWindow(nullptr, kBoxCaption); },
                             [&s](HWND h) {
                                 // The text is read before the box is told to close. The list
                                 // belongs to the script passed by reference, so the script must
                                 // outlive this step.
                                 s.Notes.push_back(StaticTexts(h));
                                 // Posting lets this step return first; the box then closes from
                                 // its own message loop.
                                 PostMessageA(h, WM_COMMAND, IDOK, 0);
                             });
}

// The fixture holds one record, rec, and at most one modeless dialog over it. A test changes rec,
// calls Open, drives the controls through messages, and looks at the result in TdDlgResult, in
// Data() or in lvliidef.def. The values given in SetUp let the dialog open without an error box;
// tests that want the box spoil one of them and queue a script first.
struct TdDialog : ::testing::Test {
    kdtest::InstallDir dir;
    HWND hOwner = nullptr;
    TradeDefaults rec;
    CTradeDefaultsDlg* dlg = nullptr;

    void SetUp() override {
        g_Host.hInstance = GetModuleHandleA(nullptr);
        dir.Write("TradeDefaults.def", tdtest::SmallDef());
        // The two lists differ on purpose: one has 0D 0A line ends and a line that is no number,
        // the other has plain 0A and an empty line.
        dir.Write("frac.tab", "1/64\r\n1/32\r\nabc\r\n");
        dir.Write("dec.tab", "0.01\n0.05\n\n0.1\n");
        TradeDefaultsInit(&rec);
        rec.Flat.nVersion = 10;
        ASSERT_EQ(0, ReadTradeDefaultsDef(&rec));
        ASSERT_EQ(3, rec.nMarkets);
        // 0.03125 is 1/32, which is in frac.tab. A value missing from that list brings up an error
        // box as soon as the dialog opens, which would block a test without a script.
        for (int i = 0; i < rec.nMarkets; ++i) rec.pMarkets[i].PriceFracNum = 0.03125f;
        // Side 0 has no item in the side list and would bring up the box on opening a type 6
        // window.
        rec.Flat.nDragSide = 1;
        hOwner = CreateWindowA("static", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        // This flag is global, so a refusal in an earlier test would otherwise still be seen here.
        TdEntryRefused = false;
    }
    void TearDown() override {
        // The dialog goes before its owner: Windows destroys owned windows together with the
        // owner, and Close would then work on a window that is already gone.
        Close();
        DestroyWindow(hOwner);
        g_Host = ToolkitHost();
    }
    // The dialog created modelessly over rec (so the test can drive it between messages).
    HWND Open(int nType, int nScope = 0, const char* pszFilter = nullptr) {
        // Type and scope have to be in the record before TradeDefaultsDlgInit gets it, and the
        // filter is set before that as well, since both decide which pages appear.
        rec.Flat.bWindowType = static_cast<uint8_t>(nType);
        rec.Flat.wScope = static_cast<int16_t>(nScope);
        dlg = new CTradeDefaultsDlg(hOwner);
        if (pszFilter) TdDlgSetMarketFilter(dlg, pszFilter);
        TradeDefaultsDlgInit(dlg, &rec, 0, hOwner, nullptr, false);
        return dlg->Create(kTdDlgTemplate, hOwner, 0, 0);
    }
    void Close() {
        // A second call finds a null pointer and returns, so a test may close the dialog in a loop
        // and TearDown may still call this. The window is destroyed before the object behind it is
        // freed.
        if (!dlg) return;
        if (dlg->Window()) DestroyWindow(dlg->Window());
        TradeDefaultsDlgFree(dlg);
        delete dlg;
        dlg = nullptr;
    }
    HWND Page(int key) { return dlg->PageWindow(key); }
    // A page that the window type does not have gives a null window, and GetDlgItem then gives
    // null too.
    HWND Item(int key, int id) { return GetDlgItem(Page(key), id); }
    void Command(int id, int code = BN_CLICKED) {
        // SendMessage returns after the command has been handled. If handling it opens an error
        // box, the call stays inside until the box closes, so the script must be queued
        // beforehand.
        SendMessageA(dlg->Window(), WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(GetDlgItem(dlg->Window(), id)));
    }
    void ClickCheck(int key, int id, bool on) {
        // CheckDlgButton changes the mark without notifying the page. The BN_CLICKED sent next
        // makes the page apply its rules, as a mouse click would.
        CheckDlgButton(Page(key), id, on ? BST_CHECKED : BST_UNCHECKED);
        SendMessageA(Page(key), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(key, id)));
    }
    std::vector<std::string> Titles() {
        std::vector<std::string> v;
        for (int i = 0; i < dlg->PageCount(); ++i) v.push_back(dlg->PageAt(i).szTitle);
        return v;
    }
    bool LvliiExists() { return GetFileAttributesA("lvliidef.def") != INVALID_FILE_ATTRIBUTES; }
};

TEST_F(TdDialog, PagesFollowTheWindowType) {
    using V = std::vector<std::string>;
    struct Case {
        int type;
        V pages;
    } cases[] = {
        {0, {"Order Settings", "Price Settings", "Share Settings", "Cancel Settings", "Exchange Defaults",
             "Equities", "Options", "Futures"}},
        {4, {"Order Settings", "Price Settings", "Exchange Defaults", "Equities", "Options", "Futures"}},
        {6, {"Order Settings", "Price Settings", "Share Settings", "Display", "Exchange Defaults", "Equities",
             "Options", "Futures"}},
        {8, {"Equities", "Options", "Futures"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Open(c.type)) << c.type;
        EXPECT_EQ(c.pages, Titles()) << c.type;
        // The three market names belong to the lower tab control; the rest are the fixed pages.
        // That leaves 5 for type 0, 3 for type 4, 5 for type 6 and 0 for type 8.
        int nFixed = 0;
        for (const std::string& t : c.pages) nFixed += t != "Equities" && t != "Options" && t != "Futures";
        EXPECT_EQ(nFixed, dlg->PageTabs().GetItemCount()) << c.type;
        EXPECT_EQ(3, dlg->MarketTabs().GetItemCount()) << c.type;
        // Without fixed pages (pairs) the first market page is the one shown.
        EXPECT_EQ(c.type == 8 ? 0 : -1, dlg->MarketTabs().GetCurSel()) << c.type;
        // The two tab controls share one current page: the one that does not hold it reports -1.
        EXPECT_EQ(c.type == 8 ? -1 : 0, dlg->PageTabs().GetCurSel()) << c.type;
        // "Select Setting": no "Local" for spread tickets and pairs.
        int nChoices = static_cast<int>(SendDlgItemMessageA(dlg->Window(), IDC_TD_SELECT_SETTING, CB_GETCOUNT, 0, 0));
        EXPECT_EQ(c.type == 6 || c.type == 8 ? 1 : 2, nChoices) << c.type;
        Close();
    }
}

// Every option control against its record field: set in the record shows checked, and cleared
// in the controls comes back cleared, other bits of the bytes kept.
TEST_F(TdDialog, EveryOptionControlReachesItsRecordFieldAndBack) {
    // The offset counts from the start of the flat block. Several pages share the bytes at 505 and
    // 26, so storing one check box must leave its neighbours' bits alone.
    struct Row {
        int page, id, offset, size, bit;  // size 1/2/4 bytes, bit -1: the whole field holds 0/1
    } rows[] = {
        {kTdPageOrder, IDC_TD_RESERVE, 416, 2, -1},        {kTdPageOrder, IDC_TD_PREF_MMID, 414, 2, -1},
        {kTdPageOrder, IDC_TD_PREPOST_DAY, 505, 1, 2},     {kTdPageOrder, IDC_TD_SHORT, 412, 2, -1},
        {kTdPageOrder, IDC_TD_BID_OFFER, 410, 2, -1},      {kTdPageOrder, IDC_TD_NO_SMART_SHORT, 470, 2, -1},
        {kTdPageOrder, IDC_TD_NO_TRADE_AGAINST, 505, 1, 1}, {kTdPageOrder, IDC_TD_DUP_WARNING, 436, 2, -1},
        {kTdPageOrder, IDC_TD_NDIRECT, 434, 2, -1},        {kTdPageOrder, IDC_TD_NO_CHG_LMT, 468, 2, -1},
        {kTdPagePrice, IDC_TD_JOIN_BIDASK, 505, 1, 6},     {kTdPagePrice, IDC_TD_LMT_RANGE_WARN, 456, 2, -1},
        {kTdPagePrice, IDC_TD_FOLLOW_MM, 438, 2, -1},      {kTdPagePrice, IDC_TD_LMT_PERCENT, 505, 1, 4},
        {kTdPageShare, IDC_TD_ADJ_LESS_PENDING, 428, 4, -1}, {kTdPageShare, IDC_TD_DEF_TO_POSITION, 324, 4, -1},
        {kTdPageShare, IDC_TD_SHOW_PENDING, 418, 2, -1},   {kTdPageShare, IDC_TD_ADJ_TO_PENDING, 328, 2, -1},
        {kTdPageShare, IDC_TD_RESET_AFTER_EXEC, 420, 2, -1}, {kTdPageShare, IDC_TD_RESET_ON_SYMBOL, 24, 2, -1},
        {kTdPageShare, IDC_TD_ROUND_VOLUME, 505, 1, 0},    {kTdPageShare, IDC_TD_ODD_LOT, 458, 1, -1},
        {kTdPageCancel, IDC_TD_CXL_REPETITIVE, 505, 1, 3}, {kTdPageDisplay, IDC_TD_NET_PRICE, 26, 1, 1},
        {kTdPageDisplay, IDC_TD_SIGN, 26, 1, 0},           {kTdPageDisplay, IDC_TD_QTY_MODE, 26, 1, 2},
        {kTdPageDisplay, IDC_TD_SHOW_TAB_DATA, 26, 1, 3},  {kTdPageDisplay, IDC_TD_INDIVIDUAL, 26, 1, 4},
        {kTdPageDisplay, IDC_TD_INV_TOB, 26, 1, 5},        {kTdPageDisplay, IDC_TD_SPREAD_ID, 26, 1, 6},
        {kTdPageDisplay, IDC_TD_NO_BIDASK, 26, 1, 7},      {kTdPageDisplay, IDC_TD_ZERO_NO_BIDASK, 27, 1, 0},
        {kTdPageDisplay, IDC_TD_REALTIME_NET, 27, 1, 1},   {kTdPageDisplay, IDC_TD_ROUTE_BASED, 27, 1, 2},
        {kTdPageDisplay, IDC_TD_SPINNER_SIGN, 27, 1, 4},
    };
    auto bytes = [](TradeDefaults* r) { return reinterpret_cast<uint8_t*>(&r->Flat); };
    // Type 0 has the Cancel page but no Display page, and type 6 the reverse, so the two passes
    // together reach all rows.
    for (int type : {0, 6}) {
        for (const Row& w : rows) {
            uint8_t* b = bytes(&rec);
            // Bits are OR-ed in, since many rows share a byte and a plain store would wipe those
            // set by earlier rows.
            if (w.bit >= 0) b[w.offset] = static_cast<uint8_t>(b[w.offset] | (1 << w.bit));
            else b[w.offset] = 1;
        }
        rec.Flat.bSpreadOptions |= 8;  // no control edits bit 3 of byte 27
        ASSERT_TRUE(Open(type));
        for (const Row& w : rows) {
            if (!Page(w.page)) continue;
            EXPECT_TRUE(kdtest::Checked(Item(w.page, w.id))) << type << " " << w.id;
            // The marks are removed without a click message, so the rules that let one box change
            // others do not run and each control is tested by itself.
            CheckDlgButton(Page(w.page), w.id, BST_UNCHECKED);
        }
        // Group members: their first buttons take the check.
        if (Page(kTdPagePrice)) CheckDlgButton(Page(kTdPagePrice), IDC_TD_LMT_DOLLARS, BST_CHECKED);
        if (Page(kTdPageDisplay)) CheckDlgButton(Page(kTdPageDisplay), IDC_TD_NBBO, BST_CHECKED);
        // A first argument of 1 moves the controls into the record; the one call collects the
        // fields of the different pages.
        ASSERT_TRUE(dlg->UpdateData(1, -1, 0)) << type;
        TradeDefaults* out = TdDlgResult(dlg);
        for (const Row& w : rows) {
            if (!Page(w.page)) continue;
            const uint8_t* b = bytes(out);
            if (w.bit >= 0) EXPECT_EQ(0, (b[w.offset] >> w.bit) & 1) << type << " " << w.id;
            else for (int k = 0; k < w.size; ++k) EXPECT_EQ(0, b[w.offset + k]) << type << " " << w.id;
        }
        EXPECT_EQ(8, out->Flat.bSpreadOptions & 8) << type;
        Close();
    }
}

TEST_F(TdDialog, NumbersTextsAndListsGoBothWays) {
    rec.Flat.f48 = 0.25f;
    rec.Flat.f464 = 0.01f;
    rec.Flat.fLimitRange = 1.5f;
    snprintf(rec.Flat.szFollowMm, sizeof rec.Flat.szFollowMm, "%s", "GSCO");
    rec.Flat.nDragAmount = 7;
    rec.Flat.nDragSide = 3;
    ASSERT_TRUE(Open(6));
    EXPECT_EQ("0.25", kdtest::Text(Item(kTdPagePrice, IDC_TD_TRAIL_STOP)));
    EXPECT_EQ("0.01", kdtest::Text(Item(kTdPagePrice, IDC_TD_DISC_DEFAULT)));
    EXPECT_EQ("1.5", kdtest::Text(Item(kTdPagePrice, IDC_TD_LMT_RANGE)));
    EXPECT_EQ("GSCO", kdtest::Text(Item(kTdPagePrice, IDC_TD_FOLLOW_MM_TEXT)));
    EXPECT_EQ("7", kdtest::Text(Item(kTdPageDisplay, IDC_TD_DRAG_AMOUNT)));
    // Sides count from 1 and list items from 0: side 3 is item 2, and choosing item 1 further down
    // stores side 2.
    EXPECT_EQ("Sell to Open", kdtest::Text(Item(kTdPageDisplay, IDC_TD_DRAG_SIDE)));
    // Blanks around the number and a missing leading zero are accepted: " .5 " is stored as 0.5.
    SetWindowTextA(Item(kTdPagePrice, IDC_TD_TRAIL_STOP), " .5 ");
    SetWindowTextA(Item(kTdPagePrice, IDC_TD_FOLLOW_MM_TEXT), "MLCO");
    SetWindowTextA(Item(kTdPageDisplay, IDC_TD_DRAG_AMOUNT), "-12");
    SendMessageA(Item(kTdPageDisplay, IDC_TD_DRAG_SIDE), CB_SETCURSEL, 1, 0);
    ASSERT_TRUE(dlg->UpdateData(1, -1, 0));
    TradeDefaults* out = TdDlgResult(dlg);
    EXPECT_FLOAT_EQ(0.5f, out->Flat.f48);
    EXPECT_STREQ("MLCO", out->Flat.szFollowMm);
    EXPECT_EQ(-12, out->Flat.nDragAmount);
    EXPECT_EQ(2, out->Flat.nDragSide);
    // The integer edit drops typed letters.
    HWND hAmount = Item(kTdPageDisplay, IDC_TD_DRAG_AMOUNT);
    SetWindowTextA(hAmount, "");
    SetFocus(hAmount);
    // The letters arrive as typed characters. "4" and "2" pass and "x" is dropped, which leaves
    // 42.
    kdtest::TypeText(hAmount, "4x2");
    EXPECT_EQ("42", kdtest::Text(hAmount));
}

TEST_F(TdDialog, BadTrailStopTextsAreRefusedOnThePriceSettingsPage) {
    // The first text has two decimal points. The second is refused although "0.0" and ".5" are
    // both accepted, so it needs its own check.
    for (const char* bad : {"1.2.3", ".0"}) {
        ASSERT_TRUE(Open(0));
        // The file must be absent beforehand, or its presence after OK would say nothing about
        // this dialog.
        DeleteFileA("lvliidef.def");
        // Another page is in front when OK is pressed, so the check on the current page below
        // shows that the refusal brought the faulty page forward.
        dlg->ShowPage(kTdPageShare);
        SetWindowTextA(Item(kTdPagePrice, IDC_TD_TRAIL_STOP), bad);
        kdtest::ModalScript s;
        s.Add(DismissBox(s));
        Command(IDC_TD_OK);
        EXPECT_TRUE(s.Finished()) << bad;
        ASSERT_EQ(1u, s.Notes.size()) << bad;
        EXPECT_EQ("Invalid Entry", s.Notes[0]) << bad;
        EXPECT_TRUE(TdEntryRefused);
        EXPECT_EQ(kTdPagePrice, dlg->CurrentPageKey()) << bad;
        EXPECT_TRUE(IsWindow(dlg->Window()));
        EXPECT_FALSE(LvliiExists()) << bad;
        // The flag stays set after a refusal, so it is cleared here for the second text.
        TdEntryRefused = false;
        Close();
    }
}

TEST_F(TdDialog, ApplyWithABadEntryStoresAndWritesNothing) {
    ASSERT_TRUE(Open(0));
    DeleteFileA("lvliidef.def");
    SetWindowTextA(Item(kTdPagePrice, IDC_TD_TRAIL_STOP), "1.2.3");
    // This entry on another page is valid. It must still not reach the record, because one bad
    // entry holds back the whole Apply.
    CheckDlgButton(Page(kTdPageOrder), IDC_TD_RESERVE, BST_CHECKED);
    kdtest::ModalScript s;
    s.Add(DismissBox(s));
    Command(IDC_TD_APPLY);
    EXPECT_TRUE(s.Finished());
    EXPECT_FALSE(LvliiExists());
    // Index 0 is the record with the global values, the one edited when scope is 0.
    EXPECT_EQ(0, dlg->Data().aRec[0].Flat.wReserve);
    // A good entry then applies: the file is written and the dialog stays.
    SetWindowTextA(Item(kTdPagePrice, IDC_TD_TRAIL_STOP), "0.05");
    // The Reserve box is still checked from before, so this second Apply stores it along with the
    // corrected price, as the loaded file shows.
    Command(IDC_TD_APPLY);
    EXPECT_TRUE(LvliiExists());
    TradeDefaults back;
    ASSERT_TRUE(LoadLevel2Defaults(&back, nullptr));
    EXPECT_EQ(1, back.Flat.wReserve);
    EXPECT_FLOAT_EQ(0.05f, back.Flat.f48);
    EXPECT_TRUE(IsWindow(dlg->Window()));
}

TEST_F(TdDialog, ADisplaySideOfZeroReportsNoSelection) {
    rec.Flat.nDragSide = 0;
    kdtest::ModalScript s;
    // The box comes up while the dialog is being created, so the script has to be queued before
    // Open; otherwise Open would wait for a box that nobody closes.
    s.Add(DismissBox(s));
    ASSERT_TRUE(Open(6));
    EXPECT_TRUE(s.Finished());
    ASSERT_EQ(1u, s.Notes.size());
    EXPECT_EQ("No Selection Made", s.Notes[0]);
}

TEST_F(TdDialog, CancelCodesMapToTheirButtons) {
    // Code 7 selects the "all" button, and with it the repetitive option is disabled. The option
    // becomes available when "last placed" is chosen below.
    rec.Flat.w344 = 7;
    ASSERT_TRUE(Open(0));
    EXPECT_TRUE(kdtest::Checked(Item(kTdPageCancel, IDC_TD_CXL_ALL)));
    EXPECT_FALSE(kdtest::Enabled(Item(kTdPageCancel, IDC_TD_CXL_REPETITIVE)));
    // CheckRadioButton clears the whole range from the first to the second id and marks the third,
    // so the ids of this group must lie together. It sends no click, hence the message that
    // follows.
    CheckRadioButton(Page(kTdPageCancel), IDC_TD_CXL_ALL, IDC_TD_CXL_LAST_CUR_SYMBOL, IDC_TD_CXL_LAST_PLACED);
    SendMessageA(Page(kTdPageCancel), WM_COMMAND, MAKEWPARAM(IDC_TD_CXL_LAST_PLACED, BN_CLICKED),
                 reinterpret_cast<LPARAM>(Item(kTdPageCancel, IDC_TD_CXL_LAST_PLACED)));
    EXPECT_TRUE(kdtest::Enabled(Item(kTdPageCancel, IDC_TD_CXL_REPETITIVE)));
    ASSERT_TRUE(dlg->UpdateData(1, -1, 0));
    EXPECT_EQ(4, TdDlgResult(dlg)->Flat.w344);
    // Groups 0 to 4 each come back from their code unchanged. A group past the last one gives code
    // 0.
    for (int g = 0; g < 5; ++g) EXPECT_EQ(g, TdCancelGroupOfCode(TdCancelCodeOfGroup(g)));
    EXPECT_EQ(0, TdCancelCodeOfGroup(5));
}

TEST_F(TdDialog, ShareAndPriceEnableRules) {
    ASSERT_TRUE(Open(0));
    for (int id : {IDC_TD_ADJ_LESS_PENDING, IDC_TD_DEF_TO_POSITION, IDC_TD_ADJ_TO_PENDING, IDC_TD_RESET_ON_SYMBOL})
        CheckDlgButton(Page(kTdPageShare), id, BST_CHECKED);
    // The four boxes above were marked silently; this click runs the rule that clears all four and
    // keeps the clicked one.
    ClickCheck(kTdPageShare, IDC_TD_RESET_AFTER_EXEC, true);
    for (int id : {IDC_TD_ADJ_LESS_PENDING, IDC_TD_DEF_TO_POSITION, IDC_TD_ADJ_TO_PENDING, IDC_TD_RESET_ON_SYMBOL})
        EXPECT_FALSE(kdtest::Checked(Item(kTdPageShare, id))) << id;
    EXPECT_TRUE(kdtest::Checked(Item(kTdPageShare, IDC_TD_RESET_AFTER_EXEC)));
    // The range field stays disabled until its warning box is on, so the state is read before and
    // after the click.
    EXPECT_FALSE(kdtest::Enabled(Item(kTdPagePrice, IDC_TD_LMT_RANGE)));
    ClickCheck(kTdPagePrice, IDC_TD_LMT_RANGE_WARN, true);
    EXPECT_TRUE(kdtest::Enabled(Item(kTdPagePrice, IDC_TD_LMT_RANGE)));
    EXPECT_TRUE(kdtest::Enabled(Item(kTdPagePrice, IDC_TD_LMT_PERCENT)));
    ClickCheck(kTdPagePrice, IDC_TD_FOLLOW_MM, true);
    EXPECT_TRUE(kdtest::Enabled(Item(kTdPagePrice, IDC_TD_FOLLOW_MM_TEXT)));
    // Outside the firm installations the discretionary check box is hidden; "Odd Lot" only
    // for spread tickets.
    EXPECT_FALSE(Shown(Item(kTdPagePrice, IDC_TD_USE_DISC_PRICE)));
    // Shown reads the style of the control itself, so a page that is not in front cannot make this
    // pass by chance.
    EXPECT_FALSE(Shown(Item(kTdPageShare, IDC_TD_ODD_LOT)));
    EXPECT_TRUE(Shown(Item(kTdPageShare, IDC_TD_ROUND_VOLUME)));
}

// Three records cover the rule: a global one of type 0 writes the file, a local one (scope 1) does
// not, and neither does a global one of type 6. The file is deleted before each case so that an
// earlier case cannot leave it behind.
TEST_F(TdDialog, OkWritesTheGlobalFileOnlyForAGlobalRecordThatIsNoSpreadTicket) {
    struct Case {
        int type, scope;
        bool written;
    } cases[] = {{0, 0, true}, {0, 1, false}, {6, 0, false}};
    for (const Case& c : cases) {
        DeleteFileA("lvliidef.def");
        ASSERT_TRUE(Open(c.type, c.scope));
        Command(IDC_TD_OK);
        EXPECT_EQ(c.written, LvliiExists()) << c.type << " " << c.scope;
        Close();
    }
}

TEST_F(TdDialog, CancelAnswersTwoAndThreeAfterApply) {
    for (bool bApply : {false, true}) {
        // This dialog runs modally and lives on the stack, so it is freed by hand at the end of
        // the loop but not deleted, and the fixture's own pointer stays null.
        CTradeDefaultsDlg d(hOwner);
        rec.Flat.bWindowType = 0;
        TradeDefaultsDlgInit(&d, &rec, 0, hOwner, "Setup Test", false);
        kdtest::ModalScript s;
        s.Add(kdtest::WhenShown([] { return kdtest::FindThreadWindow(nullptr, "Setup Test"); },
                                [bApply](HWND h) {
                                    // Both messages are posted, so they are handled in this order:
                                    // Apply runs completely before Cancel ends the dialog.
                                    if (bApply) PostMessageA(h, WM_COMMAND, IDC_TD_APPLY, 0);
                                    PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
                                }));
        // The result tells the caller whether something was applied before the cancel: 3 after
        // Apply, 2 without it.
        EXPECT_EQ(bApply ? 3 : 2, d.DoModal(hOwner, 0, 0));
        EXPECT_TRUE(s.Finished());
        TradeDefaultsDlgFree(&d);
    }
}

TEST_F(TdDialog, SelectSettingLocalAndBackAndResetGlobals) {
    // The global values in the file: Reserve on, trail-stop 0.5.
    TradeDefaults g;
    TradeDefaultsInit(&g);
    g.Flat.nVersion = 10;
    ReadTradeDefaultsDef(&g);
    g.Flat.wReserve = 1;
    g.Flat.f48 = 0.5f;
    g.Flat.nDragSide = 1;
    ASSERT_TRUE(SaveLevel2Defaults(&g, nullptr));
    // The local value differs from the 0.5 in the file, so the text in the box shows which of the
    // two records is on display.
    rec.Flat.f48 = 0.25f;
    ASSERT_TRUE(Open(0, 1));
    HWND hSel = GetDlgItem(dlg->Window(), IDC_TD_SELECT_SETTING);
    EXPECT_EQ("Local", kdtest::Text(hSel));
    EXPECT_EQ("0.25", kdtest::Text(Item(kTdPagePrice, IDC_TD_TRAIL_STOP)));
    auto choose = [&](const char* what) {
        // CB_SELECTSTRING sends no notification, so the selection change is reported by hand. The
        // -1 starts the search at the top of the list.
        SendMessageA(hSel, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(what));
        Command(IDC_TD_SELECT_SETTING, CBN_SELCHANGE);
    };
    choose("Global");
    EXPECT_EQ("0.5", kdtest::Text(Item(kTdPagePrice, IDC_TD_TRAIL_STOP)));
    EXPECT_TRUE(kdtest::Checked(Item(kTdPageOrder, IDC_TD_RESERVE)));
    EXPECT_EQ(3, dlg->MarketTabs().GetItemCount());
    choose("Local");
    EXPECT_EQ("0.25", kdtest::Text(Item(kTdPagePrice, IDC_TD_TRAIL_STOP)));
    // Reserve was on in the global record only; its mark must go again, or the global values would
    // have leaked into the local record.
    EXPECT_FALSE(kdtest::Checked(Item(kTdPageOrder, IDC_TD_RESERVE)));
    // A second change there and back shows that neither record was overwritten by the first
    // exchange.
    choose("Global");
    EXPECT_EQ("0.5", kdtest::Text(Item(kTdPagePrice, IDC_TD_TRAIL_STOP)));
    choose("Local");
    // "Reset Globals" keeps what the local page showed and selects the file's global values.
    SetWindowTextA(Item(kTdPagePrice, IDC_TD_TRAIL_STOP), "0.75");
    Command(IDC_TD_RESET_GLOBALS);
    EXPECT_EQ("Global", kdtest::Text(hSel));
    EXPECT_EQ("0.5", kdtest::Text(Item(kTdPagePrice, IDC_TD_TRAIL_STOP)));
    // Index 1 holds the local values. The 0.75 was typed just before the reset and had to be read
    // from the controls before the global values replaced it on the page.
    EXPECT_FLOAT_EQ(0.75f, dlg->Data().aRec[1].Flat.f48);
    EXPECT_EQ(0, dlg->Data().aRec[0].Flat.bWindowType);
}

TEST_F(TdDialog, MarketTabsFollowTabOrderAndTheFilter) {
    rec.pMarkets[0].TabOrder = 1;
    rec.pMarkets[1].TabOrder = 0;
    // Markets 1 and 2 share order 0. One tab is made per order value and the earlier market gets
    // it, so the tabs are market 1, then market 0, and market 2 has no page at all.
    rec.pMarkets[2].TabOrder = 0;
    ASSERT_TRUE(Open(0));
    ASSERT_EQ(2, dlg->MarketTabs().GetItemCount());
    // The item data is the page key, made from the market's index and not from the tab's position;
    // that is how tab 0 can lead to market 1.
    EXPECT_EQ(kTdPageMarket + 1, dlg->MarketTabs().GetItemData(0));
    EXPECT_EQ(kTdPageMarket + 0, dlg->MarketTabs().GetItemData(1));
    EXPECT_EQ(nullptr, Page(kTdPageMarket + 2));
    Close();
    rec.pMarkets[0].TabOrder = 0;
    rec.pMarkets[1].TabOrder = 1;
    rec.pMarkets[2].TabOrder = 2;
    // The filter lists market names, each ended by a semicolon. The orders are distinct now, so
    // the filter alone reduces three tabs to one.
    ASSERT_TRUE(Open(0, 0, "Options;"));
    ASSERT_EQ(1, dlg->MarketTabs().GetItemCount());
    EXPECT_EQ(kTdPageMarket + 1, dlg->MarketTabs().GetItemData(0));
    // Selecting the market tab shows its page and clears the page tab selection.
    dlg->ShowPage(kTdPageMarket + 1);
    EXPECT_EQ(-1, dlg->PageTabs().GetCurSel());
    EXPECT_TRUE(Shown(Page(kTdPageMarket + 1)));
    EXPECT_TRUE(Shown(Item(kTdPageMarket + 1, IDC_TD_USE_MIN_INC)));
}

TEST_F(TdDialog, MarketPagesShowTheirPriceControlsByFlags) {
    // Each market stands for one layout: market 0 has a text field in place of the lists, market 1
    // has the lists, and market 2 sets its increment itself and has no price controls.
    rec.pMarkets[0].PriceFrameTxtField = 1;
    rec.pMarkets[0].AutoPriceInc = 0;
    rec.pMarkets[1].AutoPriceInc = 0;
    rec.pMarkets[2].AutoPriceInc = 1;
    rec.pMarkets[1].SizeDefNum = 250;
    ASSERT_TRUE(Open(0));
    // After this loop market 2 is in front, yet the controls of market 0 can be checked, because
    // Shown looks at each control's own style and not at the page around it.
    for (int m = 0; m < 3; ++m) dlg->ShowPage(kTdPageMarket + m);
    auto vis = [&](int m, int id) { return Shown(Item(kTdPageMarket + m, id)); };
    EXPECT_TRUE(vis(0, IDC_TD_PRICE_EDIT1));
    EXPECT_FALSE(vis(0, IDC_TD_PRICE_FRAC));
    EXPECT_FALSE(vis(0, IDC_TD_PRICE_DEC));
    dlg->ShowPage(kTdPageMarket + 2);
    for (int id : {IDC_TD_PRICE_FRAC, IDC_TD_PRICE_DEC, IDC_TD_PRICE_FRAME, IDC_TD_PRICE_EDIT1, IDC_TD_PRICE_EDIT2,
                   IDC_TD_USE_MIN_INC})
        EXPECT_FALSE(vis(2, id)) << id;
    dlg->ShowPage(kTdPageMarket + 1);
    EXPECT_TRUE(vis(1, IDC_TD_PRICE_FRAC));
    EXPECT_EQ("250", kdtest::Text(Item(kTdPageMarket + 1, IDC_TD_SIZE_DEF)));
    // The stored 0.03125 is shown as the list text with the same value: 1 / 32 = 0.03125.
    EXPECT_EQ("1/32", kdtest::Text(Item(kTdPageMarket + 1, IDC_TD_PRICE_FRAC)));
    // "Use Minimum Increment" disables both increment lists.
    ClickCheck(kTdPageMarket + 1, IDC_TD_USE_MIN_INC, true);
    EXPECT_FALSE(kdtest::Enabled(Item(kTdPageMarket + 1, IDC_TD_PRICE_FRAC)));
    SetWindowTextA(Item(kTdPageMarket + 1, IDC_TD_SIZE_DEF), "300");
    ASSERT_TRUE(dlg->UpdateData(1, -1, 0));
    EXPECT_EQ(300, TdDlgResult(dlg)->pMarkets[1].SizeDefNum);
}

TEST_F(TdDialog, AMarketValueMissingFromTheFractionListIsRefused) {
    // frac.tab offers 1/64, 1/32 and a line that is no number; none of them is 0.2, so the list
    // has nothing to select.
    rec.pMarkets[1].PriceFracNum = 0.2f;
    rec.pMarkets[2].AutoPriceInc = 1;
    rec.pMarkets[0].PriceFracNum = 0.03125f;
    rec.pMarkets[0].PriceDecNum = 0.07f;
    kdtest::ModalScript s;
    s.Add(DismissBox(s));
    ASSERT_TRUE(Open(0));
    EXPECT_TRUE(s.Finished());
    // Market 0 also has a value that its decimal list lacks, but the count stays at one: just the
    // fraction list treats that as an error.
    ASSERT_EQ(1u, s.Notes.size());
    EXPECT_EQ("No Selection Made", s.Notes[0]);
    // The decimal list shows a value it lacks as typed text.
    EXPECT_EQ("0.07", kdtest::Text(Item(kTdPageMarket + 0, IDC_TD_PRICE_DEC)));
}

TEST_F(TdDialog, IncrementListsAndNumberTexts) {
    // Lines are joined with commas and the line ends are removed. A missing file gives an empty
    // text, not a failure.
    EXPECT_EQ("1/64,1/32,abc", ReadListFile("frac.tab"));
    EXPECT_EQ("", ReadListFile("missing.tab"));
    HWND hCombo = CreateWindowA("combobox", "", CBS_DROPDOWNLIST | WS_POPUP, 0, 0, 50, 80, hOwner, nullptr, nullptr, nullptr);
    // "abc" is counted as an item too; the text goes into the list as it stands and becomes 0 when
    // it is parsed.
    EXPECT_EQ(3, FillIncrementList(hCombo, ReadListFile("frac.tab").c_str()));
    EXPECT_EQ(3, FillIncrementList(hCombo, ReadListFile("dec.tab").c_str()));  // the empty line gives no item
    DestroyWindow(hCombo);
    EXPECT_DOUBLE_EQ(0.015625, ParseIncrementText("1/64"));
    EXPECT_DOUBLE_EQ(0.03125, ParseIncrementText("1/32"));
    EXPECT_DOUBLE_EQ(0, ParseIncrementText("abc"));
    // A zero below the stroke gives 0 like any text that is no number, so no infinite increment
    // can reach a record.
    EXPECT_DOUBLE_EQ(0, ParseIncrementText("1/0"));
    EXPECT_DOUBLE_EQ(0.25, ParseIncrementText("0.25"));
    double d = -1;
    EXPECT_TRUE(ParseNumberText(" .5\t", &d));
    EXPECT_DOUBLE_EQ(0.5, d);
    EXPECT_FALSE(ParseNumberText("1.2.3", &d));
    EXPECT_FALSE(ParseNumberText(".0", &d));
    EXPECT_TRUE(ParseNumberText("0.0", &d));
    // An empty field counts as a valid zero, not as a bad entry.
    EXPECT_TRUE(ParseNumberText("", &d));
    EXPECT_DOUBLE_EQ(0, d);
    char sz[32];
    // As a double, 0.1f is about 0.1000000015, so the text must be cut to few enough digits to
    // read 0.1 again.
    FormatWorkingFloat(0.1f, sz, sizeof sz);
    EXPECT_STREQ("0.1", sz);
    // Seven digits must appear in full; the usual six of %g would give 1.23457e+06.
    FormatWorkingFloat(1234567.0, sz, sizeof sz);
    EXPECT_STREQ("1234567", sz);
}

TEST_F(TdDialog, LevelTwoSetupFromTheFrameKeepsAChangedValue) {
    // Level2TradeDefaults is global, so it is emptied and filled again here, and cleared once more
    // at the end so that the next test does not inherit it.
    TradeDefaultsClear();
    TradeDefaultsInit(&Level2TradeDefaults);
    Level2TradeDefaults.Flat.nVersion = 10;
    ReadTradeDefaultsDef(&Level2TradeDefaults);
    Level2TradeDefaults.Flat.nDragSide = 1;
    kdtest::ModalScript s;
    s.Add(kdtest::WhenShown([] { return kdtest::FindThreadWindow(nullptr, "Level II Setup"); },
                            [](HWND h) {
                                // The field sits on a page inside the dialog, so it is looked up
                                // below the dialog window and not fetched with GetDlgItem from the
                                // dialog itself.
                                SetWindowTextA(kdtest::FindControl(h, IDC_TD_TRAIL_STOP), "0.125");
                                PostMessageA(h, WM_COMMAND, IDC_TD_OK, 0);
                            }));
    // The call comes back after the script has pressed OK, so both results can be read at once:
    // the record in memory and the file on disk.
    OpenLevel2Setup(hOwner);
    EXPECT_TRUE(s.Finished());
    // 0.125 is 1/8 and exact in binary, so nothing is lost between text, record and file.
    EXPECT_FLOAT_EQ(0.125f, Level2TradeDefaults.Flat.f48);
    TradeDefaults back;
    ASSERT_TRUE(LoadLevel2Defaults(&back, nullptr));
    EXPECT_FLOAT_EQ(0.125f, back.Flat.f48);
    TradeDefaultsClear();
}

} // namespace
