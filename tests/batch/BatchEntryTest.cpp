// The Batch Entry screen as a real view in a throw-away installation, logged in as ACC1: the
// buttons' refusals, the symbol-list request, the short sale code,
// the order events with their landed users, the summary's throttle and the preferences dialog on
// the window's block, stored in "BatOrd.oet" and read back.
#include "orders/OrdersFixture.h"

#include <windows.h>
#include <commctrl.h>

#include <stdio.h>
#include <string.h>

#include <deque>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "batch/Batch.h"
#include "batch/BatchEntry.h"
#include "batch/BatchDayFile.h"
#include "batch/BatchFiles.h"
#include "batch/BatchMonitor.h"
#include "batch/BatchSend.h"
#include "batch/BatchDialogs.h"
#include "batch/Pairs.h"
#include "portfolio/PortfolioRowsBuild.h"
#include "charts/Basket.h"
#include "batch_ids.h"
#include "defaults/WindowPrefs.h"
#include "feed/Feed.h"
#include "frame/ViewParams.h"
#include "frame/SizeBar.h"
#include "frame/ViewRegistry.h"
#include "links/AccountDb.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/LinkTools.h"
#include "links/OrderServerMsg.h"
#include "links/PeerLink.h"
#include "level2/TicketValidation.h"
#include "monitor/AccountTable.h"
#include "links/OrderHost.h"
#include "links/Routes.h"
#include "orders/ConfirmDlg.h"
#include "orders/ConfirmSettingsGuard.h"
#include "orders/OrderConfirm.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "toolkit/DragDrop.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "toolkit/VovoButton.h"
#include "viewkit.h"

using namespace kdtest;

namespace {

// The click is posted, not sent, so the dialog's own message loop handles it after the script step
// has returned.
void Press(HWND hDlg, int nId) { PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hDlg, nId))); }

// Each test starts with one route, ARCA, the system profiles and installation type 0. Windows
// collected in m_windows are closed by TearDown, which also puts the changed globals back.
class BatchEntryTest : public OrdersTest {
protected:
    static void SetUpTestSuite()
    {
        // Window classes belong to the process, so they are registered once for the suite, before
        // the first window that uses them is created.
        WtRegisterClasses(GetModuleHandleA(nullptr));
        // The order confirmation window's buttons and splitter.
        RegisterVovoButtonClass(GetModuleHandleA(nullptr));
        RegisterSizeBarClass(GetModuleHandleA(nullptr));
        vwInitViews(GetModuleHandleA(nullptr));
        // The date classes are needed by dialogs with a date control, such as the question for an
        // expiration date.
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_DATE_CLASSES | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&icc);
    }
    void SetUp() override
    {
        OrdersTest::SetUp();
        // The symbol table is made when there is none yet and then kept, so a quote written by one
        // test is still there for the next. Tests set the quotes they rely on.
        if (!QBuf) ASSERT_EQ(0, InitSymbolTable());
        g_Host.hInstance = GetModuleHandleA(nullptr);
        g_Host.bFreeWindows = true;
        g_Host.nInstallType = 0;
        // A lambda without captures converts to the plain function pointer the host structure
        // holds.
        g_Host.pfnInitViewRecords = [](HWND h, void* v, int nType, const tdViewSettingsRec* p) {
            return InitViewRecords(h, v, nType, p);
        };
        g_Host.pfnFreeViewRecords = FreeViewRecords;
        // The initializer of a static local runs once in the process, so later tests use the
        // parameter blocks built for the first one.
        static const bool s_bBlocks = [] {
            AllocViewParamBlocks();
            BuildViewParamBlocks(false);
            return true;
        }();
        (void)s_bBlocks;
        // Routes of an earlier test are wiped first. ARCA is then the single route offered, which
        // the tests on a cell's choices rely on.
        memset(g_aRoutes, 0, sizeof g_aRoutes);
        tdRouteEntry& e = g_aRoutes[0];
        strcpy(e.szName, "ARCA");
        strcpy(e.aszOrderTypes[0], "LMT");
        strcpy(e.aszOrderTypes[1], "MKT");
        strcpy(e.aszExpirations[0], "DAY");
        // -1 sets all bits of the mask, so no bit test on it can leave this expiration out.
        e.anExpirationMasks[0] = -1;
        strcpy(e.aszVolumeTypes[0], "Part");
        e.anVolumeTypeMasks[0] = -1;
        InitProfiles();   // the system profiles the program seeds at start-up
    }
    void TearDown() override
    {
        // The windows go first, while the host functions, the routes and the submitter their
        // closing code may use are still set. Some tests destroy their windows themselves, hence
        // the IsWindow check.
        for (HWND h : m_windows)
            if (IsWindow(h)) DestroyWindow(h);
        SetBatchSubmitter(nullptr);
        g_nBatchPacing = m_nPacing;
        g_Host.nInstallType = 0;
        g_Host.pfnInitViewRecords = nullptr;
        g_Host.pfnFreeViewRecords = nullptr;
        // The handlers are cleared so that a counting function set by one test is not run by the
        // events of the next.
        SetOrderEventHandler(OE_BATCH_ACCOUNTS, nullptr);
        SetOrderEventHandler(OE_ROUTES_CHANGED, nullptr);
        memset(g_aRoutes, 0, sizeof g_aRoutes);
        OrdersTest::TearDown();
    }
    HWND Open()
    {
        // Message boxes shown while the window opens are collected and each is reported as a
        // failure. A test whose opening may show a box calls OpenBatchEntry itself.
        HWND h = WithBoxes([] { return OpenBatchEntry(nullptr, 1); });
        for (const std::string& b : BoxesSeen()) ADD_FAILURE() << "box: " << b;
        if (h) m_windows.push_back(h);
        return h;
    }
    // Handles of windows for TearDown to close; one that is already gone may stay in the list.
    std::vector<HWND> m_windows;
    // What the tests change, as it was: put back after TearDown (the confirmations) or in it (the
    // batch submitter, which tests point at a capture, and the pacing they turn off).
    ConfirmSettingsGuard m_confirm;
    // The initializer runs when the fixture object is constructed, before SetUp, so it holds the
    // pacing from before the test.
    int m_nPacing = g_nBatchPacing;
};

TEST_F(BatchEntryTest, TheButtonsRefuseWhatIsNotChosen)
{
    HWND h = Open();
    ASSERT_TRUE(h);
    WithBoxes([&] {
        // With nothing chosen each of the three buttons stops at its first check, which gives the
        // first three boxes. The steps after that fill in one choice at a time to reach the next
        // check.
        for (int id : {IDC_BE_DELETE, IDC_BE_APPLYCHANGE, IDC_BE_APPLYSCALE}) SendMessageA(h, WM_COMMAND, id, 0);
        SendDlgItemMessageA(h, IDC_BE_SETCOL, CB_SETCURSEL, 0, 0);
        SendMessageA(h, WM_COMMAND, IDC_BE_APPLYCHANGE, 0);
        // CB_SETCURSEL sends no notification to the parent, so the selection change is sent by
        // hand; the window fills the list of amount kinds from it.
        SendDlgItemMessageA(h, IDC_BE_SCALEDIR, CB_SETCURSEL, 2, 0);
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_BE_SCALEDIR, CBN_SELCHANGE), 0);
        SendMessageA(h, WM_COMMAND, IDC_BE_APPLYSCALE, 0);
        SendDlgItemMessageA(h, IDC_BE_SCALEKIND, CB_SETCURSEL, 0, 0);
        SendMessageA(h, WM_COMMAND, IDC_BE_APPLYSCALE, 0);
        return 0;
    });
    // The list is compared as a whole, so the order of the boxes counts: the fourth follows the
    // chosen column, the fifth the scale direction and the sixth the amount kind.
    EXPECT_EQ((std::vector<std::string>{"Error!!!|Sorry No Batch File Name is selected",
                                        "Batch Global Apply Error|Please Select a Column",
                                        "Batch Scale Error|Please Select a Scale Type",
                                        "Batch Global Apply Error|Please Select a Type",
                                        "Batch Scale Error|Please Select a Type",
                                        "Batch Scale Error|Please Enter a Scale Amount"}),
              BoxesSeen());
    // "Set" offers only the first two amount kinds.
    EXPECT_EQ(2, SendDlgItemMessageA(h, IDC_BE_SCALEKIND, CB_GETCOUNT, 0, 0));
}

TEST_F(BatchEntryTest, TheSymbolListRequest)
{
    // Names with path characters are refused with 0, whether the window is to be kept (1) or used
    // once (0), since the name becomes part of a file name.
    EXPECT_EQ(0, OpenBatchForSymbolList("..\\ABC", "BUY", 1));
    EXPECT_EQ(0, OpenBatchForSymbolList("A:B", "BUY", 0));
    OrderConfirmMode = 0;
    // One shot: opened, sent and closed; the confirmation setting as it was.
    EXPECT_EQ(1, OpenBatchForSymbolList("ONESHOT", "SELL", 0));
    // The mode was set to 0 just before, so a one-shot send that switched confirmations and did
    // not put them back would show here.
    EXPECT_EQ(0, OrderConfirmMode);
    // Its ten empty rows are all skipped: nothing is numbered or sent.
    EXPECT_TRUE(Logged("Start Batch Place Order: []"));
    EXPECT_TRUE(Logged("                  0 Orders from the Batch will be Placed"));
    // The closing log line belongs to a batch that sent something, so it must be missing here.
    EXPECT_FALSE(Logged("End Batch Place Order"));
    EXPECT_FALSE(FindThreadWindow(nullptr, "Batch Order:  ONESHOT"));
    // A kept window of another batch is closed and the request refused.
    ASSERT_EQ(1, OpenBatchForSymbolList("FIRST", "BUY", 1));
    // The request answers 1 but no handle, so the kept window is found by its caption and handed
    // to TearDown.
    HWND h = FindThreadWindow(nullptr, "Batch Order:  FIRST");
    ASSERT_TRUE(h);
    m_windows.push_back(h);
    EXPECT_EQ(0, OpenBatchForSymbolList("SECOND", "BUY", 1));
    // The close can still be waiting as a message, so the queue is emptied before the handle is
    // tested.
    PumpPending();
    EXPECT_FALSE(IsWindow(h));
}

TEST_F(BatchEntryTest, TheShortSaleCodeShowsForItsInstallationTypes)
{
    // 0 and 99 are the types outside the group; the code field and its frame must be hidden
    // together there.
    for (int nType : {0, 2, 4, 5, 6, 99}) {
        g_Host.nInstallType = nType;
        HWND h = Open();
        ASSERT_TRUE(h);
        bool bWant = nType == 2 || nType == 4 || nType == 5 || nType == 6;
        EXPECT_EQ(bWant, IsWindowVisible(GetDlgItem(h, IDC_BE_SHORTCODE)) != FALSE) << nType;
        EXPECT_EQ(bWant, IsWindowVisible(GetDlgItem(h, IDC_BE_SHORTFRAME)) != FALSE) << nType;
        // The window is closed within the loop so that the next one opens under the next
        // installation type.
        DestroyWindow(h);
    }
}

// Counts the calls of LandedUser over both events; the test sets it to 0 before it starts.
int s_nLanded = 0;
void LandedUser(const char*, const void*, int) { ++s_nLanded; }

TEST_F(BatchEntryTest, TheOrderEventsRunTheirLandedUsersAndBuildTheCamLists)
{
    HWND h = Open();
    ASSERT_TRUE(h);
    s_nLanded = 0;
    // The counting handlers have to be in place before InstallBatchEntry, which adds the batch
    // screen's own handler and must keep the one already there.
    SetOrderEventHandler(OE_BATCH_ACCOUNTS, LandedUser);
    SetOrderEventHandler(OE_ROUTES_CHANGED, LandedUser);
    InstallBatchEntry(nullptr);
    AddSlotAccount("ACC1", 9);
    tdDbCodeRec c = {};
    // Code number 0 carries the title of a list, the numbers from 1 its choices. Kind 5 ties the
    // three records into one list.
    const struct {
        int kind, number;
        const char* text;
    } codes[] = {{5, 0, "Locate Desk"}, {5, 1, "LOC-EAST"}, {5, 2, "LOC-WEST"}};
    for (const auto& k : codes) {
        c.bCodeType = (uint8_t)k.kind;
        c.wCodeNumber = (uint16_t)k.number;
        snprintf(c.szName, sizeof c.szName, "%s", k.text);
        PutAccountCodeRec("ACC1", &c);
    }
    // The answer is the number of handlers run: the batch screen's and LandedUser, so 2 for each
    // event and 2 counted calls in all.
    EXPECT_EQ(2, RunOrderEventHandlers(OE_BATCH_ACCOUNTS, "ACC1", nullptr, 0));
    EXPECT_EQ(2, RunOrderEventHandlers(OE_ROUTES_CHANGED, "ACC1", nullptr, 0));
    EXPECT_EQ(2, s_nLanded);
    EXPECT_EQ(5, g_aBatchCamLists[0].nKind);
    EXPECT_STREQ("Locate Desk", g_aBatchCamLists[0].szHeader);
    // Each choice is followed by a tab, the last one too.
    EXPECT_STREQ("LOC-EAST\tLOC-WEST\t", g_aBatchCamLists[0].szChoices);
    tdWinTableRec* t = BatchTableOf(h);
    tdWtColumnRec* col = WtGetColumnRec(t, 0, WtFindColumn(t, BF_CAM1, 0));
    // The pointer is checked fatally because the header and flags are read through it next.
    ASSERT_TRUE(col);
    EXPECT_STREQ("Locate Desk", col->header);
    // A list that exists makes its column visible: the hidden flag must be gone.
    EXPECT_EQ(0u, col->flags & WT_CF_HIDDEN);
}

TEST_F(BatchEntryTest, TheSummaryFollowsEvery192ndOrderUpdate)
{
    HWND h = Open();
    ASSERT_TRUE(h);
    ThrottleBatchRefresh(h, true);   // the count starts again
    // The marker text shows whether the summary was written: it must survive 191 calls and be
    // replaced by the 192nd.
    SetDlgItemTextA(h, IDC_BE_SUMMARY, "x");
    char sz[128];
    for (int i = 0; i < 191; ++i) ThrottleBatchRefresh(h, false);
    GetDlgItemTextA(h, IDC_BE_SUMMARY, sz, sizeof sz);
    EXPECT_STREQ("x", sz);
    ThrottleBatchRefresh(h, false);
    GetDlgItemTextA(h, IDC_BE_SUMMARY, sz, sizeof sz);
    EXPECT_STREQ("Issues:\t0\tCost:\t$ 0.00\nShares: 0", sz);
}

TEST_F(BatchEntryTest, PreferencesOnTheWindowsBlockAreStoredAndReadBack)
{
    HWND h = Open();
    ASSERT_TRUE(h);
    ModalScript s;
    // The step runs while SendMessage below is still inside the modal dialog. It answers false
    // until the dialog's window exists, so the script tries it again.
    s.Add([&] {
        HWND d = FindThreadWindow(nullptr, "Batch Order Preferences");
        if (!d) return false;
        SendDlgItemMessageA(d, 8403, CB_SETCURSEL, 2, 0);   // "Sell"
        CheckDlgButton(d, 8426, BST_CHECKED);
        CheckDlgButton(d, 8425, BST_UNCHECKED);
        // 25 orders a tick is the value followed from here on: it must reach the pacing variable,
        // the stored file and the block of a second window.
        SetDlgItemTextA(d, 8427, "25");
        Press(d, IDOK);
        return true;
    });
    SendMessageA(h, WM_COMMAND, IDM_BATCH_CONTEXT_PREFS, 0);
    ASSERT_TRUE(s.Finished());
    EXPECT_EQ(2, BatchPrefsOf(h)->bAction);
    EXPECT_EQ(25, g_nBatchPacing);
    // Reading the profiles again answers the stored pacing, which shows that the value is in the
    // file and not just in memory.
    EXPECT_EQ(25, LoadBatchProfiles(nullptr, true));
    // The second window is opened after the reload, so its block comes from the stored profile and
    // not from the first window.
    HWND h2 = Open();
    ASSERT_TRUE(h2);
    EXPECT_EQ(2, BatchPrefsOf(h2)->bAction);
    EXPECT_EQ(25, BatchPrefsOf(h2)->nSliceOrders);
}


// ---- batch files ----

std::string ReadAll(const char* pszPath)
{
    // Binary mode keeps CR LF as it is on disk, so line ends can be compared. A file that cannot
    // be opened gives an empty string.
    std::ifstream f(pszPath, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Binary mode writes the given line ends unchanged and replaces an existing file of that name.
void WriteAll(const char* pszPath, const std::string& text)
{
    std::ofstream f(pszPath, std::ios::binary);
    f << text;
}

std::vector<BatchRow> Rows(HWND h)
{
    std::vector<BatchRow> v;
    tdWinTableRec* t = BatchTableOf(h);
    BatchRow r;
    // Rows that cannot be read are left out, so the size of the result also tells how many rows
    // were readable.
    for (int i = 0, n = BatchRowCount(t); i < n; ++i)
        if (WtReadRow(t, 0, i, &r) >= 0) v.push_back(r);
    return v;
}

// The row is read first so that the columns not named here keep their values. A failed ASSERT
// leaves this helper and the calling test goes on.
void PutRow(HWND h, int i, const char* pszAction, const char* pszSymbol, int nShares, const char* pszRoute)
{
    tdWinTableRec* t = BatchTableOf(h);
    BatchRow r;
    ASSERT_GE(WtReadRow(t, 0, i, &r), 0);
    PutBatchText(r.szAction, pszAction);
    PutBatchText(r.szSymbol, pszSymbol);
    r.Shares = nShares;
    PutBatchText(r.szRoute, pszRoute);
    ASSERT_GE(WtWriteRow(t, 0, i, &r), 0);
}

// The five columns shared by most of the file texts. A value's place in a ROWDATA line selects its
// column.
const char kHeads[] = "COLUMNHEAD,Submit,Action,Symbol,Shares,Route\n";
// One type for each head above: 135 for the three text columns, 131 for Submit and Shares.
const char kTypes[] = "COLUMNTYPE,131,135,135,131,135\n";

TEST_F(BatchEntryTest, ABatchFileLoadsBackToTheSameRowsAttachmentsIncluded)
{
    HWND h = Open();
    ASSERT_TRUE(h);
    AddBatchRows(h, 3, false);
    PutRow(h, 0, "Sell", "IBM", 300, "ARCA");
    // A row without a symbol gets an attachment below as well, to show that the loaded row does
    // not keep it.
    PutRow(h, 1, "Buy", "", 100, "ARCA");
    // The blanks and small letters are on purpose: after loading the symbol must read "MSFT".
    PutRow(h, 2, "Buy", " msft ", 200, "ARCA");
    tdWinTableRec* t = BatchTableOf(h);
    // Rows 0 and 1 get the same attachment; they differ in having a symbol.
    for (int i : {0, 1}) {
        BatchRow r;
        WtReadRow(t, 0, i, &r);
        // calloc zeroes the record, so the members not set below are 0 or null.
        r.AwayOrder = static_cast<tdOrderExtRec*>(calloc(1, sizeof(tdOrderExtRec)));
        r.AwayOrder->dwFlags = ORDER_EXT_ALGO;
        r.AwayOrder->bMode = 5;
        r.AwayOrder->nStartTime = 930;
        r.AwayOrder->nEndTime = 1600;
        // With this bit the end time 1600 is written as the word "Close", and loading must turn
        // the word back into 1600 and the bit.
        r.AwayOrder->bOptionBits = ORDER_EXT_OPT_ENDS_AT_CLOSE;
        r.AwayOrder->nAlgoInt = 20;
        // The text is put into the store, which hands back the pointer kept in the record; a
        // negative answer would mean it was not stored.
        ASSERT_GE(g_Kdf.AddString(IDF_P_ALGO_DATA, "STRATEGY=VWAP|MODE=5|", &r.AwayOrder->pszAlgoText), 0);
        strcpy(r.AwayOrder->szExtText, "B1234");
        WtWriteRow(t, 0, i, &r);
    }
    // The name is given in small letters and the file appears as "ABC.bch".
    ASSERT_TRUE(SaveBatchFile(h, "abc"));
    std::string text = ReadAll("ABC.bch");
    // rfind with start 0 can match at the very beginning only, so this tests how the text starts.
    EXPECT_EQ(0u, text.rfind("COLUMNHEAD,Submit,Action,Symbol,", 0)) << text;
    EXPECT_NE(std::string::npos, text.find(",!!AwayOrder,VASKTargetStrat,VASKExecMode,VASKEffTime,VASKExpTime,"
                                           "VASKDuration,VASKPartRate,AlgoRouteData,Batch Order ID,"));
    EXPECT_NE(std::string::npos, text.find(",Passive,930,Close,N,20,STRATEGY=VWAP|MODE=5|,B1234,")) << text;
    EXPECT_NE(std::string::npos, text.find("\r\n")) << "text mode: CR LF on disk";
    HWND hCombo = GetDlgItem(h, IDC_BE_FILES);
    // A prefix selects the file it matches and shows its name; an empty prefix lists the files but
    // leaves nothing selected, which the combo box reports as -1.
    EXPECT_EQ(1, ListBatchFiles(hCombo, "ab"));
    char sz[64] = "";
    GetWindowTextA(hCombo, sz, sizeof sz);
    EXPECT_STREQ("ABC", sz);
    EXPECT_EQ(1, ListBatchFiles(hCombo, ""));
    EXPECT_EQ(-1, SendMessageA(hCombo, CB_GETCURSEL, 0, 0));

    BoxesSeen().clear();
    ASSERT_TRUE(WithBoxes([&] { return LoadBatchFile(h, "ABC"); }));
    EXPECT_EQ(std::vector<std::string>{}, BoxesSeen());
    // The loaded rows are readable before Send Batch: every shown column as wide as its header
    // and its values ("MKT" and "Day" beside their drop buttons, not "M" and "D").
    for (int col = 0, n = WtGet(t, WT_COL_COUNT, 0, nullptr); col < n; ++col) {
        tdWtTextFitRec f;
        // Columns that cannot be measured or are not shown have no width to check and are passed
        // over.
        if (WtMeasureTextFit(t, 0, col, &f) != 0 || !f.shown) continue;
        EXPECT_LE(f.headerNeed, f.width) << f.header;
        EXPECT_LE(f.cellNeed, f.width) << f.header << ": \"" << f.widest << "\"";
    }
    std::vector<BatchRow> v = Rows(h);
    ASSERT_EQ(3u, v.size());
    EXPECT_STREQ("IBM", v[0].szSymbol);
    EXPECT_STREQ("Sell", v[0].szAction);
    EXPECT_EQ(300, v[0].Shares);
    // The record is dereferenced next, so a missing one has to end the test here.
    ASSERT_TRUE(v[0].AwayOrder);
    const tdOrderExtRec& e = *v[0].AwayOrder;
    EXPECT_TRUE(e.dwFlags & ORDER_EXT_ALGO);
    // This bit was not set before the save: loading sets it because the row carries the text
    // "B1234".
    EXPECT_TRUE(e.dwFlags & ORDER_EXT_CODE_TEXT);
    EXPECT_EQ(5, e.bMode);
    EXPECT_EQ(930, e.nStartTime);
    EXPECT_EQ(1600, e.nEndTime);
    EXPECT_TRUE(e.bOptionBits & ORDER_EXT_OPT_ENDS_AT_CLOSE);
    EXPECT_EQ(20, e.nAlgoInt);
    EXPECT_STREQ("STRATEGY=VWAP|MODE=5|", e.pszAlgoText);
    EXPECT_STREQ("B1234", e.szExtText);
    EXPECT_FALSE(v[1].AwayOrder) << "a row without symbol keeps no record";
    EXPECT_STREQ("MSFT", v[2].szSymbol);
    EXPECT_FALSE(v[2].OATS);
}

TEST_F(BatchEntryTest, BatchFileFixtures)
{
    struct Case {
        const char* pszName;
        std::string text;
        bool bLoads;
        // A box is written as caption, "|" and text, in the order shown.
        std::vector<std::string> boxes;
        std::vector<std::string> symbols;   // of the rows after loading (refused: 10 empty)
        std::vector<std::string> logged;
    };
    // 40 characters are more than a symbol cell holds, so 31 of them stay.
    const std::string longSym(40, 'Q');
    // SHORTW has four widths for five columns, MANY six values for five columns and FIRST a row
    // before the heads: all three are refused. In COMMA "I,B" fills Symbol with "I" and Shares
    // with "B", which pushes "100" into Route. In LONG the logged column counts from 0, so Symbol
    // is 2, while the row counts from 1. In DTM the unknown type is reported, yet the file loads
    // with an empty symbol.
    const Case cases[] = {
        {"SHORTW", std::string(kHeads) + kTypes + "COLUMNWIDTH,36,45,40,80\nROWDATA,1,Buy,IBM,100,ARCA\n", false,
         {"AN ERROR OCCURED WHILE READING|SHORTW.bch"}, {}, {}},
        {"NOWIDTH", std::string(kHeads) + kTypes + "ROWDATA,1,Buy,IBM,100,ARCA\n", true, {}, {"IBM"}, {}},
        {"FIRST", std::string("ROWDATA,1,Buy,IBM,100,ARCA\n") + kHeads + kTypes, false,
         {"AN ERROR OCCURED WHILE READING|FIRST.bch"}, {}, {}},
        {"MANY", std::string(kHeads) + kTypes + "ROWDATA,1,Buy,IBM,100,ARCA,X\n", false,
         {"AN ERROR OCCURED WHILE READING|MANY.bch"}, {}, {}},
        // Commas split values and shift the later columns; the last line needs no line feed.
        {"COMMA", std::string(kHeads) + kTypes + "ROWDATA,1,Buy,I,B,100\nROWDATA,2,Sell,MSFT,5,ARCA", true, {},
         {"I", "MSFT"}, {}},
        {"LONG", std::string(kHeads) + kTypes + "ROWDATA,1,Buy," + longSym + ",100,ARCA\n", true, {},
         {std::string(31, 'Q')}, {"Batch file value cut to 31 characters: row 1, column 2"}},
        {"DTM", "COLUMNHEAD,Submit,Symbol,Shares\nCOLUMNTYPE,131,200,131\nROWDATA,1,IBM,5\n", true,
         {"DTM LOAD ERROR|UNKNOWN COLUMN TYPE : 200"}, {""}, {}},
    };
    // One window takes the files in turn, so a refused file also has to clear the rows of the one
    // loaded before it.
    HWND h = Open();
    ASSERT_TRUE(h);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        WriteAll((std::string(c.pszName) + ".bch").c_str(), c.text);
        BoxesSeen().clear();
        bool bLoaded = WithBoxes([&] { return LoadBatchFile(h, c.pszName); });
        EXPECT_EQ(c.bLoads, bLoaded);
        EXPECT_EQ(c.boxes, BoxesSeen());
        std::vector<BatchRow> v = Rows(h);
        if (c.bLoads) {
            // The sizes must match before the loop, which uses one index for both lists.
            ASSERT_EQ(c.symbols.size(), v.size());
            for (size_t i = 0; i < v.size(); ++i) EXPECT_EQ(c.symbols[i], v[i].szSymbol);
        } else {
            // A refused file leaves a fresh batch of ten empty rows, not the rows read before the
            // error.
            EXPECT_EQ(10u, v.size());
        }
        for (const std::string& l : c.logged) EXPECT_TRUE(Logged(l)) << l;
    }
    // The list of boxes outlives the test, so it is left empty.
    BoxesSeen().clear();
}

// A loaded file's rows take their route's rules at once: a stop price only for the stop-like
// types, no reserve on a route without one.
TEST_F(BatchEntryTest, ALoadedBatchTakesItsRoutesRules)
{
    // ARCA gets a stop type for this test; SetUp builds the route anew for the next one.
    strcpy(g_aRoutes[0].aszOrderTypes[2], "Stop-Mkt");
    HWND h = Open();
    ASSERT_TRUE(h);
    WriteAll("RULES.bch", "COLUMNHEAD,Submit,Action,Symbol,Shares,Route,Type,Stop Price,Reserve Amt\n"
                          "COLUMNTYPE,131,135,135,131,135,135,135,135\n"
                          "ROWDATA,1,Buy,IBM,100,ARCA,LMT,5.00,200\n"
                          "ROWDATA,2,Buy,MSFT,100,ARCA,Stop-Mkt,N/A,N/A\n");
    // The texts in the file are overruled by the rules: the limit row's 5.00 and 200 become "N/A",
    // and the stop row's "N/A" becomes blank because a stop price has to be entered there.
    ASSERT_TRUE(WithBoxes([&] { return LoadBatchFile(h, "RULES"); }));
    std::vector<BatchRow> v = Rows(h);
    ASSERT_EQ(2u, v.size());
    EXPECT_STREQ("N/A", v[0].szStopPrice) << "a limit order carries no stop price";
    EXPECT_STREQ("N/A", v[0].szReserveAmt) << "ARCA takes no reserve";
    EXPECT_STREQ("", v[1].szStopPrice) << "a stop order's stop price is to be entered";
    EXPECT_STREQ("N/A", v[1].szReserveAmt);
}

// Declared ahead because it is defined with the order form tests below. Both must stay in the same
// unnamed namespace, or they would be two different functions.
int QuoteIbm();

// The summary's cost: a firm with the price-source setting 1 values a row without a price at
// the previous close and answers 0; the others value it at the quote and answer the cost.
TEST_F(BatchEntryTest, TheFirmsSummaryValuesUnpricedRowsAtThePreviousClose)
{
    // The quote gives an ask of 10.01, which the unpriced buy row is valued at.
    const int n = QuoteIbm();
    ASSERT_TRUE(IsSymbolIndex(n));
    // The destructor puts the price-source setting back even when an ASSERT leaves the test early.
    struct Restore {
        int nSource = g_nPriceSourceSetting;
        float fPrev;
        explicit Restore(int k) : fPrev(QBuf[k].fPrev) {}
        ~Restore() { g_nPriceSourceSetting = nSource; }
    } restore(n);
    // A previous close of 9.00 lies clear of the ask: 100 shares cost 900.00 by the one and
    // 1001.00 by the other, so the text tells which price was used.
    QBuf[n].fPrev = 9.0f;
    HWND h = Open();
    ASSERT_TRUE(h);
    tdWinTableRec* t = BatchTableOf(h);
    // The argument is the difference to the wanted count, so the table ends with one row whatever
    // it opened with.
    AddBatchRows(h, 1 - BatchRowCount(t), false);
    BatchRow r;
    ASSERT_GE(WtReadRow(t, 0, 0, &r), 0);
    PutBatchText(r.szSymbol, "IBM");
    PutBatchText(r.szAction, "Buy");
    // The price has to be blank, since it is the row without a price that gets valued at a market
    // price.
    PutBatchText(r.szPrice, "");
    r.Shares = 100;
    ASSERT_GE(WtWriteRow(t, 0, 0, &r), 0);
    // Installation 125 answers 0 with either setting, and setting 1 alone moves its text to the
    // previous close. Installation 0 ignores the setting and answers the cost itself.
    const struct { int nInstall, nSource; double dAnswer; const char* pszCost; } cases[] = {
        {0, 1, 1001.0, "Cost:\t$1001.00"}, {125, 0, 0, "Cost:\t$1001.00"}, {125, 1, 0, "Cost:\t$900.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nInstall * 10 + c.nSource);
        g_Host.nInstallType = c.nInstall;
        g_nPriceSourceSetting = c.nSource;
        EXPECT_NEAR(c.dAnswer, UpdateBatchSummary(h), 1e-3);
        char sz[128] = "";
        GetDlgItemTextA(h, 8342, sz, sizeof sz);
        EXPECT_NE(std::string::npos, std::string(sz).find(c.pszCost)) << sz;
    }
    // The symbol table outlives the test, so the previous close goes back to what it was.
    QBuf[n].fPrev = restore.fPrev;
}

TEST_F(BatchEntryTest, ARefusedFileIsNotSavedOverBySwitchingOrClosing)
{
    // One width for five columns is enough to have the file refused, while its text stays easy to
    // compare byte for byte.
    const std::string bad = std::string(kHeads) + kTypes + "COLUMNWIDTH,1\n";
    WriteAll("BAD.bch", bad);
    WriteAll("GOOD.bch", std::string(kHeads) + kTypes + "ROWDATA,1,Buy,IBM,100,ARCA\n");
    // Opened without Open(), so a box that appears here is not counted as a failure.
    HWND h = WithBoxes([] { return OpenBatchEntry(nullptr, 1); });
    ASSERT_TRUE(h);
    m_windows.push_back(h);
    HWND hCombo = GetDlgItem(h, IDC_BE_FILES);
    // The search from -1 starts at the top of the list. Selecting by message does not notify the
    // window, so CBN_SELCHANGE is sent by hand to load the file.
    SendMessageA(hCombo, CB_SETCURSEL, (WPARAM)SendMessageA(hCombo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "BAD"), 0);
    WithBoxes([&] { return SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_BE_FILES, CBN_SELCHANGE), (LPARAM)hCombo); });
    // The window remembers the refusal. Without that, leaving the batch would save its ten empty
    // rows over the file that could not be read.
    EXPECT_TRUE(BatchWindowOf(h)->bLoadRefused);
    SendMessageA(hCombo, CB_SETCURSEL, (WPARAM)SendMessageA(hCombo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "GOOD"), 0);
    WithBoxes([&] { return SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_BE_FILES, CBN_SELCHANGE), (LPARAM)hCombo); });
    // Switching to GOOD is the first way a save could be triggered.
    EXPECT_EQ(bad, ReadAll("BAD.bch"));
    SendMessageA(hCombo, CB_SETCURSEL, (WPARAM)SendMessageA(hCombo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "BAD"), 0);
    WithBoxes([&] { return SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_BE_FILES, CBN_SELCHANGE), (LPARAM)hCombo); });
    // Closing the window with BAD chosen is the second way; DestroyWindow runs inside WithBoxes so
    // that a box cannot stop the test.
    WithBoxes([&] { DestroyWindow(h); return 0; });
    EXPECT_EQ(bad, ReadAll("BAD.bch"));
    // GOOD was loaded properly, so its row must still be in its file after the switch away from
    // it.
    EXPECT_NE(std::string::npos, ReadAll("GOOD.bch").find("ROWDATA,1,Buy,IBM,"));
}

TEST_F(BatchEntryTest, AFailedSaveKeepsTheFileAndSaysSo)
{
    HWND h = Open();
    ASSERT_TRUE(h);
    AddBatchRows(h, 1, false);
    WriteAll("KEEP.bch", "old");
    // The read-only attribute makes the write fail without any change to the code under test.
    ASSERT_TRUE(SetFileAttributesA("KEEP.bch", FILE_ATTRIBUTE_READONLY));
    BoxesSeen().clear();
    EXPECT_FALSE(WithBoxes([&] { return SaveBatchFile(h, "KEEP"); }));
    // The attribute is taken off at once, so the file does not stay locked when a later check
    // fails.
    SetFileAttributesA("KEEP.bch", FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ("old", ReadAll("KEEP.bch"));
    EXPECT_EQ((std::vector<std::string>{"Batch Order|Unable to save batch file KEEP.bch"}), BoxesSeen());
    BoxesSeen().clear();
}

TEST_F(BatchEntryTest, LongBatchFileNamesAreNotListedAndReportedOnce)
{
    HWND h = Open();
    ASSERT_TRUE(h);
    // The names have 28 and 29 characters and match the prefix like the two short ones; neither
    // may be listed.
    WriteAll("ABCDEFGHIJKLMNOPQRSTUVWXYZ12.bch", "");
    WriteAll("ABCDEFGHIJKLMNOPQRSTUVWXYZ123.bch", "");
    WriteAll("ABCD.bch", "");
    // The extension in capitals counts as a batch file as well.
    WriteAll("ABCH.BCH", "");
    BoxesSeen().clear();
    HWND hCombo = GetDlgItem(h, IDC_BE_FILES);
    EXPECT_EQ(2, WithBoxes([&] { return ListBatchFiles(hCombo, "abc"); }));
    // The second listing meets the same long names and must not show the box again.
    EXPECT_EQ(2, WithBoxes([&] { return ListBatchFiles(hCombo, "abc"); }));
    ASSERT_EQ(1u, BoxesSeen().size());
    EXPECT_EQ(0u, BoxesSeen()[0].rfind("Batch Order: File Name Too Long|One or more batch files", 0));
    char sz[64] = "";
    SendMessageA(hCombo, CB_GETLBTEXT, 1, (LPARAM)sz);
    // Had a long name been listed it would sort between ABCD and ABCH, so ABCH at index 1 shows
    // that both are missing.
    EXPECT_STREQ("ABCH", sz);
    GetWindowTextA(hCombo, sz, sizeof sz);
    EXPECT_STREQ("ABCD", sz);
    BoxesSeen().clear();
}

// ---- the day file ----

std::string Today() { return std::to_string(BatchTodayNumber()); }

TEST_F(BatchEntryTest, TheDayFileTable)
{
    // Forgetting the day and deleting the file makes the next write behave like the first of the
    // day.
    g_nBatchFileDay = 0;
    DeleteFileA("BatOrder.dat");
    // The first write of the day brings its Date line, a second batch none.
    ASSERT_TRUE(WriteBatchLine("MY BATCH", 0x50001, 'N', "NEW"));
    ASSERT_TRUE(WriteBatchLine("TWO", 0x60001, 'N', "NEW"));
    FILE* f = OpenBatchSlipFile();
    ASSERT_TRUE(f);
    // The key, symbol, side, bid, ask and last price go into one line, the prices with three
    // decimals.
    WriteSlipLine(f, 0x50001, "IBM", "BUY", 9.99, 10.01, 10.0);
    fclose(f);
    std::string text = ReadAll("BatOrder.dat");
    EXPECT_EQ(0u, text.find("Date=" + Today() + "\n"));
    // The first and the last match are the same place, so there is exactly one Date line although
    // two batches were written.
    EXPECT_EQ(text.find("Date="), text.rfind("Date="));
    std::string acct = GetLoginAccount();
    // The blank in the batch name is written as "_", because the fields of a line are separated by
    // blanks.
    EXPECT_NE(std::string::npos, text.find(" MY_BATCH N " + acct + " NEW\n")) << text;
    // The key is written in decimal: 0x50001 is 5 * 65536 + 1 = 327681.
    EXPECT_NE(std::string::npos, text.find("Slip:327681 " + acct + " IBM BUY 9.990 10.010 10.000\n"));
    char label[128] = "";
    EXPECT_EQ(1, LookupBatchLabel(0x50001, label, Today().c_str()));
    EXPECT_EQ(0u, std::string(label).rfind("MY_BATCH: N ", 0)) << label;
    // The label shows the halves of the key: 5 is the high word and 1 the low word.
    EXPECT_NE(std::string::npos, std::string(label).find(" (5:1)"));
    EXPECT_EQ(0, LookupBatchLabel(0x70001, label, Today().c_str()));
    // The key exists but under another day, so the day has to match too.
    EXPECT_EQ(0, LookupBatchLabel(0x50001, label, "19990101"));
    // -1 is no price in the file, so a bid of 9.99 afterwards must have come from the lookup.
    float b = -1, a = -1, l = -1;
    // The side is compared without regard to case, and the day is the part of the order number
    // before the dash.
    EXPECT_EQ(1, LookupSlipSnapshot("IBM", "buy", (Today() + "-0001").c_str(), 0x50001, &b, &a, &l));
    EXPECT_FLOAT_EQ(9.99f, b);
    EXPECT_EQ(0, LookupSlipSnapshot("IBM", "SELL", (Today() + "-0001").c_str(), 0x50001, &b, &a, &l));
    // The labels kept from the lookups are dropped before the file is rewritten behind the
    // lookup's back.
    FreeBatchLabelCache();

    // The purge: the login account's old lines go, another account's stay with their Date line.
    WriteAll("BatOrder.dat", "Date=20200101\nBatch:65537 90000 OLD N " + acct + " NEW\nSlip:65537 " + acct +
                                 " IBM BUY 1 1 1\nBatch:65537 90000 OTH N OTHER NEW\nnoise\nDate=" + Today() +
                                 "\nBatch:131073 90000 NEWB N " + acct + " NEW");
    // Under 20200101 the batch OLD and its Slip line go, the line that is neither kind goes too,
    // and OTHER's batch keeps the Date line alive. Today's batch stays and gets the line feed it
    // lacked.
    EXPECT_TRUE(PurgeBatchFile(BatchTodayNumber(), acct.c_str()));
    EXPECT_EQ("Date=20200101\nBatch:65537 90000 OTH N OTHER NEW\nDate=" + Today() + "\nBatch:131073 90000 NEWB N " +
                  acct + " NEW\n",
              ReadAll("BatOrder.dat"));
    // A purge whose replace fails keeps the file.
    std::string before = ReadAll("BatOrder.dat");
    // The read-only file cannot be replaced. The day after today is passed so that today's lines
    // count as old and the purge has something to remove.
    ASSERT_TRUE(SetFileAttributesA("BatOrder.dat", FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(PurgeBatchFile(BatchTodayNumber() + 1, acct.c_str()));
    SetFileAttributesA("BatOrder.dat", FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(before, ReadAll("BatOrder.dat"));
    // A last line without a line feed: today's Date line is appended on a line of its own.
    WriteAll("BatOrder.dat", "Date=20200101");
    // The remembered day is cleared again, so the function has to look into the file and finds no
    // line for today.
    g_nBatchFileDay = 0;
    EXPECT_EQ(BatchTodayNumber(), EnsureBatchFileDate());
    EXPECT_EQ("Date=20200101\nDate=" + Today() + "\n", ReadAll("BatOrder.dat"));
    // The next test must not take today's Date line as written.
    g_nBatchFileDay = 0;
}

// ---- the queue ----

std::vector<int> s_submitted;   // the shares of every form submitted
// -1 matches no order used here, so nothing is refused until a test sets it.
int s_nRefuseShares = -1;        // the form with these shares is refused

// A refused form is recorded as well: the list shows what was offered, the return value whether it
// was taken.
int FakeSubmit(tdOrderFormRec* pForm, HWND, uint16_t, int)
{
    s_submitted.push_back(pForm->nShares);
    return pForm->nShares == s_nRefuseShares ? -1 : 1;
}

TEST_F(BatchEntryTest, PacedOrdersLeaveTheQueueAFewATickAndCancelledOnesNever)
{
    SetBatchSubmitter(FakeSubmit);
    s_submitted.clear();
    s_nRefuseShares = 2;
    // Three orders a tick, so ten queued orders need several ticks.
    g_nBatchPacing = 3;
    tdOrderFormRec f = {};
    // The batch key, by which the queued orders are cancelled together further down.
    f.nExtInt = 0x90001;
    std::vector<int> idx;
    for (int i = 1; i <= 10; ++i) {
        f.nShares = i;
        // The same form is filled again for the next order, so the queue must keep a copy and not
        // the pointer.
        idx.push_back(QueueBatchOrder(nullptr, &f, 0, 0));
    }
    EXPECT_EQ(0, idx[0]);
    EXPECT_EQ(9, idx[9]);
    // A missing form is refused with -1 and takes no place in the queue.
    EXPECT_EQ(-1, QueueBatchOrder(nullptr, nullptr, 0, 0));
    SendQueuedBatchOrders();   // the second is refused: marked so, and the tick ends
    // The tick could take three orders, but it ends at the refused second one; the third waits for
    // the next tick.
    EXPECT_EQ((std::vector<int>{1, 2}), s_submitted);
    // 1 marks a sent entry and 8 a refused one. State 4, checked after the cancel, marks a
    // cancelled one.
    EXPECT_EQ(1, BatchQueueState(0));
    EXPECT_EQ(8, BatchQueueState(1));
    SendQueuedBatchOrders();
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5}), s_submitted);
    g_nBatchPacing = -1;   // pacing off: the entries stay queued
    SendQueuedBatchOrders();
    // Ten less the two of the first tick and the three of the second leaves five.
    EXPECT_EQ(5, BatchQueueCount());
    EXPECT_EQ(5, CancelQueuedBatchOrders(0x90001));
    // Entries already cancelled are not counted a second time.
    EXPECT_EQ(0, CancelQueuedBatchOrders(0x90001));
    EXPECT_EQ(4, BatchQueueState(9));
    g_nBatchPacing = 3;
    // Five entries at three a tick would need two ticks, so two are run to show that the cancelled
    // ones drop out without being submitted.
    SendQueuedBatchOrders();
    SendQueuedBatchOrders();
    EXPECT_EQ(0, BatchQueueCount());
    EXPECT_EQ(5u, s_submitted.size()) << "cancelled entries are never sent";
    // Pacing off: a refused order is that row's refusal only.
    g_nBatchPacing = -1;
    f.nShares = 2;
    // With pacing off the order goes to the submitter at once: the refusal comes back as -1, and
    // the next order is accepted with 0.
    EXPECT_EQ(-1, QueueBatchOrder(nullptr, &f, 0, 0));
    f.nShares = 7;
    EXPECT_EQ(0, QueueBatchOrder(nullptr, &f, 0, 0));
}


// ---- the monitor's rows and summary ----

tdBigTradeRec Trade(const char* pszSymbol, const char* pszOrderNo, int nAction, int nKey, int nShares, int nExec,
                    int nCancel, double dAvg)
{
    // The record starts zeroed, so the members not set here read as 0.
    tdBigTradeRec t = {};
    strcpy(t.Trade.szSymbol, pszSymbol);
    strcpy(t.Trade.szOrderNo, pszOrderNo);
    t.Trade.bAction = (uint8_t)nAction;
    // The key holds the run in its high word and the sub-batch in its low word.
    t.Trade.nExtInt = nKey;
    t.Trade.nShares = nShares;
    t.Trade.nExecutedShares = nExec;
    t.Trade.nCanceledShares = nCancel;
    // Pending is what neither execution nor cancel has taken: 500 ordered and 200 executed leave
    // 300.
    t.Trade.nPendingShares = nShares - nExec - nCancel;
    t.Trade.dAvgPrice = dAvg;
    return t;
}

// A run's row of one symbol and side: no order number, its totals.
void ExpectRunRow(const MonitorRow& r, int nShares, int nExec, double dAvg, int nPending)
{
    // An empty order number marks a row that sums several orders. The average is compared with a
    // tolerance because it comes from a division.
    EXPECT_STREQ("", r.OrderNo);
    EXPECT_EQ(nShares, r.Shares);
    EXPECT_EQ(nExec, r.Executed);
    EXPECT_NEAR(dAvg, r.AvePrice, 1e-4);
    EXPECT_EQ(nPending, r.Pending);
}

TEST_F(BatchEntryTest, MonitorRowsCountEachOrderOnceAndSumTheExecutedValue)
{
    // Both keys belong to run 5. A key with low word 0, such as 5 << 16, asks for the whole run.
    const int k1 = (5 << 16) | 1, k2 = (5 << 16) | 2;
    std::vector<tdBigTradeRec> t = {
        Trade("IBM", "20260101-1", 1, k1, 500, 200, 0, 10.0),
        Trade("MSFT", "20260101-2", 2, k1, 100, 100, 0, 20.0),
        Trade("IBM", "20260101-3", 1, k2, 300, 300, 0, 11.0),   // the completion of the rest
        Trade("AAPL", "20260101-4", 1, (6 << 16) | 1, 100, 0, 100, 0),
    };
    std::vector<const tdBigTradeRec*> p;
    // The pointers go into the vector's storage, so t must not grow after this.
    for (const auto& x : t) p.push_back(&x);
    // A sub-batch: one row an order.
    std::vector<MonitorRow> sub = BuildMonitorRows(p, k1);
    ASSERT_EQ(2u, sub.size());
    EXPECT_STREQ("20260101-1", sub[0].OrderNo);
    std::string s[5];
    // 500 and 100 shares make 600, of which 200 + 100 are executed and 300 pending, each 50%. The
    // texts are issues, executed, pending, cancelled and value.
    BatchStatisticsTexts(sub, k1, s);
    EXPECT_EQ(": 2 (600 Sh)", s[0]);
    EXPECT_EQ(": 300 (50%)", s[1]);
    EXPECT_EQ(": 300 (50%)", s[2]);
    EXPECT_EQ(": $0.00", s[4]) << "2000 bought minus 2000 sold";
    // The run: one row a symbol and side, however often it is built again.
    for (int round = 0; round < 3; ++round) {
        // The repeated build shows that nothing is carried over: a second round that added to the
        // first would double the shares.
        std::vector<MonitorRow> run = BuildMonitorRows(p, 5 << 16);
        ASSERT_EQ(2u, run.size());
        EXPECT_STREQ("IBM", run[0].Symbol);
        // IBM has 500 + 300 shares and 200 + 300 executed. The average is weighted by shares: (200
        // * 10 + 300 * 11) / 500 = 10.6.
        ExpectRunRow(run[0], 800, 500, 10.6, 300);
        BatchStatisticsTexts(run, 5 << 16, s);
        // 5300 bought less 2000 sold leaves 3300.
        EXPECT_EQ(": $3300.00", s[4]);
    }
    // Values summed in cents: 1000 at 160.59 and 1000 at 367.26 are 527,850.00, whatever the
    // floats' binary tails.
    std::vector<tdBigTradeRec> two = {Trade("IBM", "20260101-5", 1, (7 << 16) | 1, 1000, 1000, 0, 160.59),
                                      Trade("MSFT", "20260101-6", 1, (7 << 16) | 1, 1000, 1000, 0, 367.26)};
    std::vector<const tdBigTradeRec*> pTwo = {&two[0], &two[1]};
    BatchStatisticsTexts(BuildMonitorRows(pTwo, (7 << 16) | 1), (7 << 16) | 1, s);
    // 160590.00 and 367260.00 add up to exactly this text.
    EXPECT_EQ(": $527850.00", s[4]);
    // All cancelled: 100 % cancelled, nothing executed.
    std::vector<MonitorRow> all = BuildMonitorRows(p, (6 << 16) | 1);
    BatchStatisticsTexts(all, (6 << 16) | 1, s);
    // The percentage is padded to two places here, while an empty batch gives an unpadded "0%"
    // further down.
    EXPECT_EQ(": 0 ( 0%)", s[1]);
    EXPECT_EQ(": 100 (100%)", s[3]);
    // No shares: 0 %.
    BatchStatisticsTexts({}, k1, s);
    // An empty list must not divide by its share total, so the texts fall back to zeros, and this
    // one says "Shares" in full.
    EXPECT_EQ(": 0 (0 Shares)", s[0]);
    EXPECT_EQ(": 0 (0%)", s[1]);
}


// ---- rows into order forms ----

std::vector<tdOrderFormRec> s_forms;
// The whole form is copied, since the caller's form may be gone when the test looks at it. The
// answer 1 reports the order as accepted.
int CaptureSubmit(tdOrderFormRec* pForm, HWND, uint16_t, int)
{
    s_forms.push_back(*pForm);
    return 1;
}

// IBM quoted 9.99 / 10.01, last 10.00, two decimals; its symbol index.
int QuoteIbm()
{
    // A writable array is passed, not a literal, because the function takes a buffer.
    char szSym[20] = "IBM";
    int n = SubscribeSymbol(szSym);
    // An index that is no symbol is handed back as it is, and callers test it with IsSymbolIndex.
    if (!IsSymbolIndex(n)) return n;
    // The three prices differ, so a test can tell from the result which of them was used.
    QBuf[n].fLast = 10.0f;
    QBuf[n].fBid = 9.99f;
    QBuf[n].fAsk = 10.01f;
    QBuf[n].uiFormat = 0;
    return n;
}

TEST_F(BatchEntryTest, RowsBecomeTheOrderFormsTheirColumnsSay)
{
    ASSERT_TRUE(IsSymbolIndex(QuoteIbm()));
    struct Case {
        const char *pszAction, *pszType, *pszTif, *pszFill, *pszPrice, *pszStop;
        int nResult;
        uint8_t bAction, bType, bTypeFlags, bPeg, bTif, bExt;
        float fPrice, fStop, fOffset;
        const char* pszBox;   // the refusal, "" for none
    };
    // A market order without a price takes the last price, 10.00. "Buy Ask" ignores the typed 1.00
    // and takes the ask, 10.01. "Submit Bid" becomes a buy at the bid of 9.99 and "Submit Ask" a
    // sell at the ask. The sell trailing stop's 0.25 is carried as -0.25.
    const Case cases[] = {
        {"Buy", "MKT", "Day", "Part", "", "N/A", 0, 1, 1, 0, 0, 0, 0, 10.0f, 0, 0, ""},
        {"Sell", "LMT", "FOK", "AON", "9.5", "N/A", 0, 2, 2, 0x21, 0, 0, 0, 9.5f, 0, 0, ""},
        {"Short", "Peg-Mid", "IOC", "Part", "9.5", "", 0, 3, 2, 0, 8, 3, 0, 9.5f, 0, 4.0f, ""},
        {"Buy", "Peg-Mid", "Now", "Part", "9.5", "0.5", 0, 1, 2, 0, 8, 4, 0, 9.5f, 0, 20.5f, ""},
        {"Buy", "Stop-Lmt", "Day+", "Part", "9.5", "9.75", 0, 1, 4, 0, 0, 0, 1, 9.5f, 9.75f, 0, ""},
        {"Sell", "Trail-Stop", "Day", "Part", "", "0.25", 0, 2, 5, 0, 0, 0, 0, 0, -0.25f, 0, ""},
        {"Buy", "MOO", "Day", "Part", "", "N/A", 0, 1, 1, 4, 0, 0, 0, 10.0f, 0, 0, ""},
        {"Buy Ask", "LMT", "Day", "Part", "1.00", "N/A", 0, 1, 2, 0, 0, 0, 0, 10.01f, 0, 0, ""},
        {"Sell Bid", "LMT", "Day", "Part", "", "N/A", 0, 2, 2, 0, 0, 0, 0, 9.99f, 0, 0, ""},
        {"Submit Bid", "LMT", "Day", "Part", "", "N/A", 0, 1, 2, 0, 0, 0, 0, 9.99f, 0, 0, ""},
        {"Submit Ask", "LMT", "Day", "Part", "", "N/A", 0, 2, 2, 0, 0, 0, 0, 10.01f, 0, 0, ""},
    };
    HWND h = Open();
    ASSERT_TRUE(h);
    AddBatchRows(h, 1, false);
    tdWinTableRec* t = BatchTableOf(h);
    // The capture function replaces the submitter and pacing is off, so the form is there as soon
    // as SubmitBatchRow returns.
    SetBatchSubmitter(CaptureSubmit);
    g_nBatchPacing = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszAction) + " " + c.pszType + " " + c.pszTif);
        BatchRow r;
        ASSERT_GE(WtReadRow(t, 0, 0, &r), 0);
        PutBatchText(r.szSymbol, "IBM");
        PutBatchText(r.szAction, c.pszAction);
        PutBatchText(r.szType, c.pszType);
        PutBatchText(r.szTif, c.pszTif);
        PutBatchText(r.szFill, c.pszFill);
        PutBatchText(r.szPrice, c.pszPrice);
        PutBatchText(r.szStopPrice, c.pszStop);
        PutBatchText(r.szRoute, "ARCA");
        // A negative size is entered on purpose: the form must carry 300, its amount without the
        // sign.
        r.Shares = -300;
        // The row's batch key must come out in the form's nExtInt.
        r.BatchOrder = 0x70001;
        WtWriteRow(t, 0, 0, &r);
        s_forms.clear();
        BoxesSeen().clear();
        // The window's own defaults are passed, as they stand after opening.
        EXPECT_EQ(c.nResult, WithBoxes([&] { return SubmitBatchRow(h, 0, BatchWindowOf(h)->Defaults); }));
        if (c.pszBox[0]) {
            EXPECT_EQ(std::vector<std::string>{"Warning|" + std::string(c.pszBox)}, BoxesSeen());
            EXPECT_TRUE(s_forms.empty());
            continue;
        }
        // The first form is read next, so the count is checked fatally.
        ASSERT_EQ(1u, s_forms.size());
        const tdOrderFormRec& f = s_forms[0];
        EXPECT_STREQ("IBM", f.szSymbol);
        EXPECT_EQ(300, f.nShares);
        EXPECT_EQ(0x70001, f.nExtInt);
        EXPECT_STREQ("ARCA", f.szRoute);
        EXPECT_STREQ(GetLoginAccount(), f.szAccount);
        EXPECT_EQ(c.bAction, f.bAction);
        EXPECT_EQ(c.bType, f.bOrderType);
        // The flags join fill and expiration: FOK with AON gives 0x21, and a MOO order is a market
        // order with flag 4.
        EXPECT_EQ(c.bTypeFlags, f.bTypeFlags);
        EXPECT_EQ(c.bPeg, f.bPegFlags);
        EXPECT_EQ(c.bTif, f.bTimeInForce);
        // "Day+" is the same time in force as "Day", 0, with the extended mark set in addition.
        EXPECT_EQ(c.bExt, f.bExtended);
        EXPECT_FLOAT_EQ(c.fPrice, f.fPrice);
        EXPECT_FLOAT_EQ(c.fStop, f.fStopPrice);
        EXPECT_FLOAT_EQ(c.fOffset, f.fOffset);
    }
    BoxesSeen().clear();
}


// The system message is a view of our own, not a dialog-class box: the fixture's shared
// dismisser leaves it up, so the refusals are read and answered by AnswerShownDialog.
std::deque<bool> s_noAnswers;   // none queued: OK
// Receives what each answered window said, as caption, "|" and its lines with "/" between them.
std::vector<std::string> s_refusals;
// The timer comes round every 20 ms and can meet a window that was answered but is not closed yet.
// The property marks it, so that it is neither answered nor recorded twice.
BOOL CALLBACK AnswerRefusal(HWND hWnd, LPARAM)
{
    if (!GetPropA(hWnd, "KdAnswered") && AnswerShownDialog(hWnd, s_noAnswers, s_refusals))
        SetPropA(hWnd, "KdAnswered", reinterpret_cast<HANDLE>(1));
    // TRUE goes on to the thread's next window.
    return TRUE;
}
// A timer without a window is served by whatever message loop runs, so it also fires while the
// message under test waits for its answer.
VOID CALLBACK WatchRefusals(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), AnswerRefusal, 0); }

TEST_F(BatchEntryTest, RefusedRowsSayWhyAndSendNothing)
{
    ASSERT_TRUE(IsSymbolIndex(QuoteIbm()));
    // The default size of 100 serves the cases that are about something else; the size cases give
    // their own as the last value.
    struct Case {
        const char *pszSymbol, *pszAction, *pszType, *pszTif, *pszFill, *pszRoute, *pszPrice, *pszTradeIn;
        bool bLimitCheck;
        int nResult;
        const char* pszBox;   // "line 1/line 2" of the system message
        int nShares = 100;
    };
    // The limit check allows up to the ask plus 0.50, 10.51, and down to the bid less 0.50, 9.49:
    // 10.60 and 9.40 are refused and 10.40 passes. With both expiration and fill missing, the
    // expiration alone is named. INT32_MIN has no positive counterpart in 32 bits, so its size
    // cannot be taken by changing the sign.
    const Case cases[] = {
        {"", "Buy", "LMT", "Day", "Part", "ARCA", "9.5", "", false, -1,
         "No Symbol Found. Enter a Symbol or/Click on a Row number to select"},
        // A size no order carries: refused before the expiration date's question and the checks.
        {"IBM", "Buy", "LMT", "GTC", "Part", "ARCA", "9.5", "", false, -1,
         "Line [1]: Shares must be greater than zero./No Order Placed", 0},
        {"IBM", "Buy", "LMT", "Day", "Part", "ARCA", "9.5", "", false, -1,
         "Line [1]: Shares is larger than an order can carry./No Order Placed", INT32_MIN},
        {"IBM", "Ignore", "LMT", "Day", "Part", "ARCA", "9.5", "", false, -1,
         "No Action Specified./Change Action to Sumbit."},
        {"IBM", "Buy", "LMT", "Day", "Part", "ARCA", "9.12345", "", false, -1,
         "Price is greater than 4 decimals!/Please Change Price [Row 1]. Order Canceled."},
        {"IBM", "Buy", "LMT", "Day", "Part", "ARCA", "12a", "", false, -1,
         "Line [1]: Price contains an invalid character./No Order Placed"},
        {"IBM", "Buy", "", "Day", "Part", "ARCA", "9.5", "", false, -1, "Line [1]: Missing: Type /No Order Placed"},
        {"IBM", "Buy", "LMT", "", "", "ARCA", "9.5", "", false, -1, "Line [1]: Missing: TIF /No Order Placed"},
        {"IBM", "Buy", "LMT", "Day", "", "ARCA", "9.5", "", false, -1, "Line [1]: Missing: Fill /No Order Placed"},
        {"IBM", "Buy", "LMT", "Day", "Part", "", "9.5", "", false, -1, "Line [1]: Missing: Route /No Order Placed"},
        // Another account with trade-in mode off.
        {"IBM", "Buy", "LMT", "Day", "Part", "ARCA", "9.5", "OTHER", false, -1,
         "Account is not allowed to trade on the selected route./Please change TradeInAcct or Route."},
        {"IBM", "Buy", "XYZ", "Day", "Part", "ARCA", "9.5", "", false, -1,
         "No Type Selected. Click on a Type to select/No Order Placed"},
        {"IBM", "Hold", "LMT", "Day", "Part", "ARCA", "9.5", "", false, -1,
         "Invalid Action. Please Select a Valid Action./No Order Placed"},
        {"IBM", "Buy", "LMT", "Day", "Part", "ARCA", "10.60", "", true, -1,
         "Buy Price Exceeds Limit Range!/Order Canceled. [IBM: Row 1]"},
        {"IBM", "Sell", "LMT", "Day", "Part", "ARCA", "9.40", "", true, -1,
         "Sell/Short Price Exceeds Limit Range!/Order Canceled. [IBM: Row 1]"},
        // Inside the range, and the login account itself as the trade-in account: sent.
        {"IBM", "Buy", "LMT", "Day", "Part", "ARCA", "10.40", "", true, 0, ""},
        {"IBM", "Buy", "LMT", "Day", "Part", "ARCA", "9.5", GetLoginAccount(), false, 0, ""},
    };
    HWND h = Open();
    ASSERT_TRUE(h);
    AddBatchRows(h, 1, false);
    tdWinTableRec* t = BatchTableOf(h);
    SetBatchSubmitter(CaptureSubmit);
    g_nBatchPacing = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszBox) + " " + c.pszPrice);
        BatchRow r;
        ASSERT_GE(WtReadRow(t, 0, 0, &r), 0);
        PutBatchText(r.szSymbol, c.pszSymbol);
        PutBatchText(r.szAction, c.pszAction);
        PutBatchText(r.szType, c.pszType);
        PutBatchText(r.szTif, c.pszTif);
        PutBatchText(r.szFill, c.pszFill);
        PutBatchText(r.szRoute, c.pszRoute);
        PutBatchText(r.szPrice, c.pszPrice);
        // "N/A" keeps the stop price out of the way, so the refusal comes from the field under
        // test.
        PutBatchText(r.szStopPrice, "N/A");
        PutBatchText(r.szTradeInAcct, c.pszTradeIn);
        r.Shares = c.nShares;
        WtWriteRow(t, 0, 0, &r);
        TradeDefaults td;
        // The edits go into a copy of the window's defaults, so one case's limit setting does not
        // reach the next.
        TradeDefaultsAssignFrom(&td, &BatchWindowOf(h)->Defaults);
        td.Flat.wLimitRangeWarning = c.bLimitCheck ? 1 : 0;
        td.Flat.fLimitRange = 0.5f;
        td.Flat.bOrderOptions &= ~0x10;   // the range in dollars
        s_forms.clear();
        s_refusals.clear();
        LogLines().clear();
        // The timer must run before the call, since SubmitBatchRow does not return until its
        // message is answered.
        UINT_PTR tm = SetTimer(nullptr, 0, 20, WatchRefusals);
        int rc = SubmitBatchRow(h, 0, td);
        KillTimer(nullptr, tm);
        EXPECT_EQ(c.nResult, rc);
        if (!c.pszBox[0]) {
            // An accepted row shows no window and gives one form.
            EXPECT_EQ(std::vector<std::string>{}, s_refusals);
            EXPECT_EQ(1u, s_forms.size());
            continue;
        }
        EXPECT_EQ(std::vector<std::string>{"Warning|" + std::string(c.pszBox)}, s_refusals);
        EXPECT_TRUE(s_forms.empty());
        // Both lines logged as well; the line 2 is what follows the first "/" of a known line 1.
        std::string box = c.pszBox;
        size_t cut = box.find('/', box.rfind("Range!") == std::string::npos ? 0 : box.find('!'));
        EXPECT_TRUE(Logged(box.substr(0, cut))) << box.substr(0, cut);
        EXPECT_TRUE(Logged(box.substr(cut + 1))) << box.substr(cut + 1);
    }
}

// ---- a symbol's trade defaults ----

TEST_F(BatchEntryTest, ASymbolTakesItsExchangesRouteAndTypeFromTheTradeDefaults)
{
    char szSym[20] = "KDNY";
    // Subscribing gives the symbol a quote record, whose exchange, listing and kind the cases set
    // directly.
    int n = SubscribeSymbol(szSym);
    ASSERT_TRUE(IsSymbolIndex(n));
    HWND h = Open();
    ASSERT_TRUE(h);
    AddBatchRows(h, 1, false);
    tdWinTableRec* t = BatchTableOf(h);
    // Two exchanges get different routes and types, so the result shows whose texts were taken.
    TradeDefaults td;
    strcpy(td.Flat.Nyse.szRoute, "NYSE");
    strcpy(td.Flat.Nyse.szSubRoute, "MKT");
    strcpy(td.Flat.Opra.szRoute, "OPTC");
    strcpy(td.Flat.Opra.szSubRoute, "LMT");
    td.Flat.Opra.wEnableRoute = 1;
    struct Case {
        const char* pszSymbol;
        int nExchange, nListing, nEnable, nKind;
        const char *pszRoute, *pszType, *pszAction;
        int nShares;
    };
    // The row holds "ARCA", "LMT", "Sell" and 300 before each case, so these values in the result
    // mean that nothing was set. The case without an exchange clears them and keeps the symbol.
    const Case cases[] = {
        {"KDNY", 13, 0, 1, 0, "NYSE", "MKT", "Sell", 300},
        {"KDNY", 13, 1, 1, 0, "ARCA", "LMT", "Sell", 300},    // NYSE's texts only for its own listing
        {"KDNY", 13, 0, 0, 0, "ARCA", "LMT", "Sell", 300},    // its enable word off: nothing set
        {"KDNY", 0, 0, 1, 0, "", "", "Buy", 0},               // no exchange: a blank row with the symbol
        {"KDNY", 12, 0, 1, 2, "OPTC", "LMT", "Sell", 300},    // OPRA's texts for an option
        {"KDNY", 12, 0, 1, 1, "ARCA", "LMT", "Sell", 300},    // and for nothing else
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nExchange) + "/" + std::to_string(c.nListing) + "/" + std::to_string(c.nEnable));
        QBuf[n].cExchange = (char)c.nExchange;
        QBuf[n].cRegion = (char)c.nListing;
        QBuf[n].iType = c.nKind;
        // This word switches the NYSE texts on and off; the OPRA one stays on for the whole test.
        td.Flat.Nyse.wEnableRoute = (uint16_t)c.nEnable;
        BatchRow r;
        ASSERT_GE(WtReadRow(t, 0, 0, &r), 0);
        // The row is written anew for each case because the call under test may have changed it in
        // the one before.
        PutBatchText(r.szSymbol, c.pszSymbol);
        PutBatchText(r.szAction, "Sell");
        PutBatchText(r.szRoute, "ARCA");
        PutBatchText(r.szType, "LMT");
        r.Shares = 300;
        WtWriteRow(t, 0, 0, &r);
        LogLines().clear();
        ApplyDefaultRouteAndOrder(h, td, -1);   // the focus row
        ASSERT_GE(WtReadRow(t, 0, 0, &r), 0);
        EXPECT_STREQ(c.pszSymbol, r.szSymbol);
        EXPECT_STREQ(c.pszRoute, r.szRoute);
        EXPECT_STREQ(c.pszType, r.szType);
        EXPECT_STREQ(c.pszAction, r.szAction);
        EXPECT_EQ(c.nShares, r.Shares);
        // The log line does not prove a change: it also appears when the enable word is off and is
        // missing just for the symbol without an exchange.
        EXPECT_EQ(c.nExchange != 0, Logged("Def Route and Order settings set successful"));
    }
    // The quote record outlives the test, so its exchange, listing and kind go back to 0.
    QBuf[n].cExchange = 0;
    QBuf[n].cRegion = 0;
    QBuf[n].iType = 0;
}

// With 61 views registered a new Pairs Order Entry window does not open: the window-limit box,
// no view, 0 to the caller.
std::vector<std::string> s_resourceErrors;
// Keeps the two text ids as "text|caption" and shows nothing, so no box has to be answered.
void RecordResourceError(HWND, int nText, int nCaption)
{
    s_resourceErrors.push_back(std::to_string(nText) + "|" + std::to_string(nCaption));
}

TEST_F(BatchEntryTest, ThePairsWindowDoesNotOpenPastSixtyViews)
{
    // The whole host structure is kept, since two of its functions are replaced.
    const ToolkitHost kept = g_Host;
    // Reporting 61 views saves the test from opening that many.
    g_Host.pfnRegisteredViewCount = [] { return 61; };
    g_Host.pfnShowResourceError = RecordResourceError;
    s_resourceErrors.clear();
    const int nViews = RegisteredViewCount();
    EXPECT_EQ(0, fnPairs(g_Host.hFrame, 0, 0));
    EXPECT_EQ(nViews, RegisteredViewCount()) << "no view registered";
    g_Host = kept;
    EXPECT_EQ(std::vector<std::string>{"5458|5459"}, s_resourceErrors) << "the window-limit box";
}

} // namespace


// ---- a batch sent to the order server peer ----

// The fields of the peer's log line of one batch order ("KEY (H:L): name=value ..."), by name;
// "key" holds the batch key.
std::map<std::string, std::string> PeerFields(const std::string& line)
{
    // Words are split at blanks. The first is the key; the "(H:L):" after it has no "=" and is
    // skipped. "codes=" with nothing behind it gives an empty value, which is how an order without
    // codes reads.
    std::map<std::string, std::string> m;
    std::istringstream in(line);
    std::string w;
    in >> w;
    m["key"] = w;
    while (in >> w) {
        size_t eq = w.find('=');
        if (eq != std::string::npos) m[w.substr(0, eq)] = w.substr(eq + 1);
    }
    return m;
}

std::vector<std::map<std::string, std::string>> PeerBatchOrders(PeerControl* pPeer)
{
    // A reply without "OK " counts as no orders, so the function can be called again and again
    // while a test waits for the first one.
    std::string a = pPeer->Do("batchsent zlib");
    std::vector<std::map<std::string, std::string>> v;
    if (a.rfind("OK ", 0) != 0) return v;
    a = a.substr(3);
    // The orders are separated by " | ", three characters; the piece after the last separator runs
    // to the end of the reply.
    for (size_t at = 0; at < a.size();) {
        size_t bar = a.find(" | ", at);
        v.push_back(PeerFields(a.substr(at, bar == std::string::npos ? std::string::npos : bar - at)));
        if (bar == std::string::npos) break;
        at = bar + 3;
    }
    return v;
}

// The windows a send shows, answered in turn (true Yes/OK, false No/Cancel; none left: OK).
std::deque<bool> s_sendAnswers;
// What the windows said, in the order they were answered.
std::vector<std::string> s_sendSeen;
// Tells three kinds of window apart: the order confirmation, whose warning comes from its object,
// a dialog that AnswerShownDialog can read, and the send's confirmation, whose text sits in other
// fields.
BOOL CALLBACK AnswerSendWindow(HWND hWnd, LPARAM)
{
    // A disabled window is waiting behind another one, so it is left until it is the one to
    // answer.
    if (!GetPropA(hWnd, "KdAnswered") && IsWindowVisible(hWnd) && IsWindowEnabled(hWnd)) {
        // The order confirmation: its view holds the buttons; the warning is read from it.
        char szCaption[64] = "";
        GetWindowTextA(hWnd, szCaption, sizeof szCaption);
        HWND hOk = FindControl(hWnd, IDOK);
        if (!strcmp(szCaption, "Order Confirmation") && hOk) {
            // Marked before the click is posted, since the next timer tick can find the window
            // still open.
            SetPropA(hWnd, "KdAnswered", reinterpret_cast<HANDLE>(1));
            HWND hView = GetParent(hOk);
            // The view keeps its dialog object in the window's user data; without one the warning
            // is taken as empty.
            auto* p = reinterpret_cast<CConfirmDlg*>(GetWindowLongPtrA(hView, GWLP_USERDATA));
            s_sendSeen.push_back(std::string("Order Confirmation|/") + (p ? p->GetWarningText() : ""));
            // The queued answers are used up in order, and when none is left the answer is Yes.
            bool bYes = true;
            if (!s_sendAnswers.empty()) {
                bYes = s_sendAnswers.front();
                s_sendAnswers.pop_front();
            }
            const int nId = bYes ? IDOK : IDCANCEL;
            // Posted to the view that holds the buttons, so the timer function returns before the
            // window closes.
            PostMessageA(hView, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(FindControl(hWnd, nId)));
            return TRUE;
        }
    }
    if (GetPropA(hWnd, "KdAnswered") || !AnswerShownDialog(hWnd, s_sendAnswers, s_sendSeen)) return TRUE;
    SetPropA(hWnd, "KdAnswered", reinterpret_cast<HANDLE>(1));
    std::string& seen = s_sendSeen.back();
    // A text ending in "|/" means that both lines were empty, so they are read from the two line
    // fields and added after it.
    if (seen.size() >= 2 && seen.compare(seen.size() - 2, 2, "|/") == 0) {
        // The send's confirmation holds its lines in the short sale box's fields.
        char sz1[256] = "", sz2[256] = "";
        GetDlgItemTextA(hWnd, IDC_SHORT_LINE1, sz1, sizeof sz1);
        GetDlgItemTextA(hWnd, IDC_SHORT_LINE2, sz2, sizeof sz2);
        seen += std::string(sz1) + "/" + sz2;
    }
    return TRUE;
}
VOID CALLBACK WatchSendWindows(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), AnswerSendWindow, 0); }

// Adds a connection to the order server peer to the batch fixture, so the tests can read what
// arrived there. Without a running peer the tests are skipped.
class BatchSendPeerTest : public BatchEntryTest {
protected:
    void SetUp() override
    {
        BatchEntryTest::SetUp();
        // An ASSERT in the base class ends that SetUp alone, so the failure has to be tested for
        // before going on.
        if (HasFatalFailure()) return;
        m_pPeer = OpenOrderSlots();
        if (!m_pPeer) GTEST_SKIP() << "the server peer is not running";
        // OpenOrderSlots can have recorded a failure and still handed back a peer.
        ASSERT_FALSE(HasFatalFailure() || HasNonfatalFailure());
        AddSlotAccount("ACC1", CON_CLS);
        // Confirmation of single orders is off, so the windows of a send are the batch's own
        // question and whatever a row itself raises.
        OrderConfirmMode = kOrderConfirmOff;
        // Several tests send alike orders, which the duplicate check would otherwise hold against
        // them.
        ResetDuplicateOrderCheck();
    }
    void TearDown() override
    {
        g_nPresetExpirationDate = 0;
        if (m_pPeer) {
            // The slots are stopped while the peer control object still exists.
            StopSlot(CON_MONITOR);
            StopSlot(CON_CLS);
            delete m_pPeer;
        }
        BatchEntryTest::TearDown();
    }
    // Sends the window's batch with its windows answered in turn; what they said.
    std::vector<std::string> Send(HWND h, std::deque<bool> answers)
    {
        // The answers are consumed one per window, starting with the batch's own confirmation;
        // windows beyond the list get OK.
        s_sendAnswers = answers;
        s_sendSeen.clear();
        UINT_PTR tm = SetTimer(nullptr, 0, 20, WatchSendWindows);
        // The call returns after its windows were answered, so the timer is needed for this
        // stretch alone.
        SendBatch(h);
        KillTimer(nullptr, tm);
        return s_sendSeen;
    }
    // Stays null when the peer is not running, which TearDown has to allow for.
    PeerControl* m_pPeer = nullptr;
};

// The first six texts fill the row and the rest is what the peer must report. An empty side marks
// a row that must not arrive at all.
struct SendRow {
    const char *pszAction, *pszType, *pszTif, *pszFill, *pszPrice, *pszStop;
    // What the peer read: side, order kind, TIF, extended day, order flags, peg bits, price,
    // stop, offset (blank: not compared), expiration date. On the wire IOC and Now are TIF 0
    // with the immediate flag 0x02, a stop limit a limit with stop kind 1.
    const char *pszSide, *pszKind, *pszTif2, *pszExt, *pszFlags, *pszPeg, *pszPrice2, *pszStop2, *pszOffset, *pszGtc;
};

TEST_F(BatchSendPeerTest, EveryRowReachesThePeerAsItsColumnsSay)
{
    ASSERT_TRUE(IsSymbolIndex(QuoteIbm()));
    // The login account's short-locate and cam-list records.
    FindAccount("ACC1", 1);
    // The account has to exist before its flag is set.
    SetAccountFlag("ACC1", 7, 1);
    const struct {
        int kind, number;
        const char* text;
    } codes[] = {{3, 0, "Locates"}, {3, 7, "LOC-EAST"}, {5, 0, "Desk"}, {5, 2, "DESK-A"}};
    // Number 0 gives a list its title; the others are the choices that the last row of the table
    // uses.
    for (const auto& k : codes) {
        tdDbCodeRec c = {};
        c.bCodeType = (uint8_t)k.kind;
        c.wCodeNumber = (uint16_t)k.number;
        snprintf(c.szName, sizeof c.szName, "%s", k.text);
        PutAccountCodeRec("ACC1", &c);
    }
    // The lists are loaded after the code records are stored, since they are built from them.
    LoadBatchCamLists();
    ASSERT_EQ(5, BatchCamListId(0));
    // The date the expiration question starts from; accepted with OK, it must arrive as the
    // order's expiration.
    g_nPresetExpirationDate = 20991231;
    // "GTC-OK", "GTC-CANCEL" and "KEYS" are names for special cases and not order types; the fill
    // loop writes "LMT" for them.
    const SendRow rows[] = {
        {"Buy", "LMT", "Day", "Part", "9.5", "N/A", "1", "2", "0", "0", "0x00", "0x00", "9.5", "0", "", "0"},
        {"Sell", "MKT", "Day", "Part", "", "N/A", "2", "1", "0", "0", "0x00", "0x00", "10", "0", "", "0"},
        {"Short", "Peg-Mid", "IOC", "Part", "9.5", "", "3", "2", "0", "0", "0x02", "0x08", "9.5", "", "4", "0"},
        {"Buy", "Stop-Lmt", "Day+", "Part", "10.5", "10.25", "1", "2", "0", "1", "0x00", "0x00", "10.5", "10.25", "", "0"},
        {"Buy", "LMT", "FOK", "AON", "9.5", "N/A", "1", "2", "0", "0", "0x21", "0x00", "9.5", "0", "", "0"},
        {"Buy Ask", "LMT", "Day", "Part", "1.00", "N/A", "1", "2", "0", "0", "0x00", "0x00", "10.01", "", "", "0"},
        {"Sell Bid", "LMT", "Day", "Part", "", "N/A", "2", "2", "0", "0", "0x00", "0x00", "9.99", "", "", "0"},
        {"Submit Bid", "LMT", "Day", "Part", "", "N/A", "1", "2", "0", "0", "0x00", "0x00", "9.99", "", "", "0"},
        {"Submit Ask", "LMT", "Day", "Part", "", "N/A", "2", "2", "0", "0", "0x00", "0x00", "10.01", "", "", "0"},
        {"Buy", "MOC", "Day", "Part", "", "N/A", "1", "1", "0", "0", "0x08", "0x00", "10", "", "", "0"},
        {"Buy", "GTC-OK", "GTC", "Part", "9.5", "N/A", "1", "2", "1", "0", "0x00", "0x00", "9.5", "", "", "20991231"},
        {"Buy", "GTC-CANCEL", "GTC", "Part", "9.5", "N/A", "", "", "", "", "", "", "", "", "", ""},
        {"Buy", "KEYS", "Now", "Part", "9.5", "N/A", "1", "2", "0", "0", "0x02", "0x00", "9.5", "", "", "0"},
    };
    const int nRows = (int)(sizeof rows / sizeof rows[0]);
    HWND h = Open();
    ASSERT_TRUE(h);
    tdWinTableRec* t = BatchTableOf(h);
    // The difference is passed, so the table ends with exactly nRows rows.
    AddBatchRows(h, nRows - BatchRowCount(t), false);
    ASSERT_EQ(nRows, BatchRowCount(t));
    for (int i = 0; i < nRows; ++i) {
        const SendRow& c = rows[i];
        BatchRow r;
        ASSERT_GE(WtReadRow(t, 0, i, &r), 0);
        PutBatchText(r.szSymbol, "IBM");
        PutBatchText(r.szAction, c.pszAction);
        // strncmp and strcmp answer 0 on a match, so the type is written as it stands when neither
        // "GTC" at its start nor "KEYS" matches.
        PutBatchText(r.szType, strncmp(c.pszType, "GTC", 3) && strcmp(c.pszType, "KEYS") ? c.pszType : "LMT");
        PutBatchText(r.szTif, c.pszTif);
        PutBatchText(r.szFill, c.pszFill);
        PutBatchText(r.szPrice, c.pszPrice);
        PutBatchText(r.szStopPrice, c.pszStop);
        PutBatchText(r.szRoute, "ARCA");
        PutBatchText(r.szTradeInAcct, "");
        r.Shares = 101 + i;   // the peer's line is found by its shares
        if (!strcmp(c.pszType, "KEYS")) {
            PutBatchText(r.CamCode, "LOC-EAST");
            PutBatchText(r.CamCode1, "DESK-A");
            // The zeroed ticket gets its flags and offset here; the offset of -90 must come back
            // in the peer's "mtime".
            r.OATS = static_cast<ManualTicketRec*>(calloc(1, sizeof(ManualTicketRec)));
            r.OATS->bFlags = MANUAL_TICKET_ON | MANUAL_TICKET_DIRECTED;
            r.OATS->nOffset = -90;
        }
        ASSERT_GE(WtWriteRow(t, 0, i, &r), 0);
    }
    // Pacing off sends the rows during the call itself, so the date questions come up in row
    // order.
    g_nBatchPacing = -1;
    // The send's confirmation (Yes), then the two GTC rows' expiration dates: OK, Cancel.
    std::vector<std::string> seen = Send(h, {true, true, false});
    // One window for the batch and one for each GTC row.
    ASSERT_EQ(3u, seen.size()) << ::testing::PrintToString(seen);
    // The 13 counts the rows before the dates are asked, so it includes the one that is cancelled
    // later.
    EXPECT_NE(std::string::npos, seen[0].find("13 Orders from the Batch will be Placed")) << seen[0];
    EXPECT_NE(std::string::npos, seen[0].find(" All lines will be processed")) << seen[0];
    const int nKey = g_nCurrentBatchNumber;
    ASSERT_GT(nKey, 0);
    // The orders travel over a connection, so the test waits up to 20 seconds for the 12 that are
    // to arrive.
    ASSERT_TRUE(PollUntil([&] { return (int)PeerBatchOrders(m_pPeer).size() >= nRows - 1; }, 20000));
    auto sent = PeerBatchOrders(m_pPeer);
    ASSERT_EQ((size_t)(nRows - 1), sent.size()) << "the cancelled GTC row is not sent";
    for (int i = 0; i < nRows; ++i) {
        const SendRow& c = rows[i];
        SCOPED_TRACE(std::string(c.pszAction) + " " + c.pszType + " " + c.pszTif);
        const std::map<std::string, std::string>* p = nullptr;
        // The shares are unique to a row, 101 + i, so the line is found whatever order the peer
        // lists them in.
        for (const auto& m : sent)
            if (m.at("shares") == std::to_string(101 + i)) p = &m;
        if (!c.pszSide[0]) {
            EXPECT_FALSE(p) << "refused by its cancelled expiration date";
            continue;
        }
        ASSERT_TRUE(p);
        const auto& m = *p;
        EXPECT_EQ(std::to_string(nKey), m.at("key"));
        EXPECT_EQ("IBM", m.at("symbol"));
        EXPECT_EQ("ARCA", m.at("route"));
        EXPECT_EQ("ACC1", m.at("account"));
        EXPECT_EQ(c.pszSide, m.at("action"));
        EXPECT_EQ(c.pszKind, m.at("kind"));
        EXPECT_EQ(c.pszTif2, m.at("tif"));
        EXPECT_EQ(c.pszExt, m.at("ext"));
        EXPECT_EQ(c.pszFlags, m.at("flags"));
        EXPECT_EQ(c.pszPeg, m.at("peg"));
        EXPECT_EQ(c.pszPrice2, m.at("price"));
        if (c.pszStop2[0]) EXPECT_EQ(c.pszStop2, m.at("stop"));
        // strcmp answers 0 for "Stop-Lmt", so that type expects stop kind 1 and the others 0.
        EXPECT_EQ(strcmp(c.pszType, "Stop-Lmt") ? "0" : "1", m.at("stopkind"));
        if (c.pszOffset[0]) EXPECT_EQ(c.pszOffset, m.at("offset"));
        EXPECT_EQ(c.pszGtc, m.at("gtc"));
        if (!strcmp(c.pszType, "KEYS")) {
            EXPECT_EQ("3:7,5:2", m.at("codes")) << "the short-locate key, then cam list 1's";
            EXPECT_EQ("-90", m.at("mtime"));
        } else {
            EXPECT_EQ("", m.at("codes"));
        }
    }
    // Cancel Last Batch: the server is asked to cancel the batch (590, kind 3, the key at 52).
    CancelLastBatch(h);
    ASSERT_TRUE(PollUntil([&] { return m_pPeer->Do("cancel zlib 590").rfind("OK", 0) == 0; }, 20000));
    std::string cxl = m_pPeer->Do("cancel zlib 590");
    std::map<std::string, std::string> f;
    // After "OK " the reply is a list of name=value items separated by ";", which are cut at their
    // first "=".
    std::istringstream items(cxl.substr(3));
    for (std::string item; std::getline(items, item, ';');)
        if (item.find('=') != std::string::npos) f[item.substr(0, item.find('='))] = item.substr(item.find('=') + 1);
    EXPECT_EQ("3", f["kind"]) << cxl;
    EXPECT_EQ(std::to_string(nKey), f["batch"]) << cxl;
    EXPECT_EQ("ACC1", f["account"]) << cxl;
    EXPECT_TRUE(Logged("Cancel All Batch (" + std::to_string(nKey) + ")"));
}

// A limit order outside the limit range: the firms that confirm it see the order with the
// warning and send it on Yes; every other installation refuses it with its row number.
// Rows whose size or price no order carries are refused with their line and send nothing: the
// marker batch sent after them is the first order the server gets.
TEST_F(BatchSendPeerTest, RefusedRowsSendNothingAndTheMarkerIsTheFirstOrderTheServerGets)
{
    ASSERT_TRUE(IsSymbolIndex(QuoteIbm()));
    HWND h = Open();
    ASSERT_TRUE(h);
    tdWinTableRec* t = BatchTableOf(h);
    g_nBatchPacing = -1;
    // The row is filled completely each time, so a case differs from the marker in shares and
    // price alone. An ASSERT in here leaves the lambda and not the test.
    auto put = [&](int32_t nShares, const char* pszPrice) {
        BatchRow r;
        ASSERT_GE(WtReadRow(t, 0, 0, &r), 0);
        PutBatchText(r.szSymbol, "IBM");
        PutBatchText(r.szAction, "Buy");
        PutBatchText(r.szType, "LMT");
        PutBatchText(r.szTif, "Day");
        PutBatchText(r.szFill, "Part");
        PutBatchText(r.szPrice, pszPrice);
        PutBatchText(r.szStopPrice, "N/A");
        PutBatchText(r.szRoute, "ARCA");
        PutBatchText(r.szTradeInAcct, "");
        r.Shares = nShares;
        ASSERT_GE(WtWriteRow(t, 0, 0, &r), 0);
    };
    AddBatchRows(h, 1 - BatchRowCount(t), false);
    ASSERT_EQ(1, BatchRowCount(t));
    struct Case {
        int32_t nShares;
        const char* pszPrice;
        const char* pszLine;
    } const cases[] = {
        {0, "9.5", "Line [1]: Shares must be greater than zero."},
        {INT32_MIN, "9.5", "Line [1]: Shares is larger than an order can carry."},
        {100, "12a", "Line [1]: Price contains an invalid character."},
        {100, "abc", "Line [1]: Price contains an invalid character."},
    };
    // Four refused sends come before the marker; any of them that slipped through would reach the
    // peer ahead of it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszLine + std::string(" ") + c.pszPrice);
        put(c.nShares, c.pszPrice);
        LogLines().clear();
        // The answer is for the batch's confirmation. The refusal that follows is closed with OK,
        // because no answers are left.
        Send(h, {true});
        EXPECT_TRUE(Logged(c.pszLine));
        EXPECT_TRUE(Logged("No Order Placed"));
    }
    put(321, "9.5");
    Send(h, {true});
    // That nothing arrives cannot be waited for. The marker can be: once it is there, the orders
    // sent before it would be there too.
    ASSERT_TRUE(PollUntil([&] { return !PeerBatchOrders(m_pPeer).empty(); }, 20000));
    auto sent = PeerBatchOrders(m_pPeer);
    ASSERT_EQ(1u, sent.size()) << "only the marker reached the server";
    // 321 shares belong to no refused case, so the order is known to be the marker.
    EXPECT_EQ("321", sent[0].at("shares"));
    EXPECT_EQ("9.5", sent[0].at("price"));
}

TEST_F(BatchSendPeerTest, AFirmConfirmsAnOrderOutsideTheLimitRangeAndOthersLoseIt)
{
    ASSERT_TRUE(IsSymbolIndex(QuoteIbm()));
    struct Case {
        int nInstall;
        std::deque<bool> answers;   // the batch's Yes, then one per window the rows open
        std::vector<std::string> seen;
        std::vector<int> sent;      // the shares of the rows the peer read
    };
    const std::string kBuy = "Order Confirmation|/Buy Price Exceeds Limit Range. Continue? Y/N";
    const std::string kSell = "Order Confirmation|/Sell/Short Price Exceeds Limit Range. Continue? Y/N";
    // With 125 the buy is confirmed and the sell declined, so 201 and 203 arrive. With 3 the
    // answers are the other way round and 202 and 203 arrive. Installation 0 shows a refusal for
    // both rows, which an answer cannot turn into a send.
    const Case cases[] = {
        {125, {true, true, false}, {kBuy, kSell}, {201, 203}},
        {3, {true, false, true}, {kBuy, kSell}, {202, 203}},
        {0, {true}, {"Warning|Buy Price Exceeds Limit Range!/Order Canceled. [IBM: Row 1]",
                     "Warning|Sell/Short Price Exceeds Limit Range!/Order Canceled. [IBM: Row 2]"}, {203}},
    };
    g_nBatchPacing = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nInstall);
        g_Host.nInstallType = c.nInstall;
        HWND h = Open();
        ASSERT_TRUE(h);
        BatchWindow* w = BatchWindowOf(h);
        // The limits are set in the window's own defaults, because SendBatch takes no defaults as
        // an argument.
        w->Defaults.Flat.wLimitRangeWarning = 1;
        w->Defaults.Flat.fLimitRange = 0.5f;
        w->Defaults.Flat.bOrderOptions &= ~0x10;
        tdWinTableRec* t = BatchTableOf(h);
        AddBatchRows(h, 3 - BatchRowCount(t), false);
        // Over the ask plus 0.50, under the bid minus 0.50, and inside the range: the last row
        // reaches the peer after the other two were decided.
        const struct { const char *pszAction, *pszPrice; } rows[] = {{"Buy", "10.60"}, {"Sell", "9.40"}, {"Buy", "10.40"}};
        for (int i = 0; i < 3; ++i) {
            BatchRow r;
            ASSERT_GE(WtReadRow(t, 0, i, &r), 0);
            PutBatchText(r.szSymbol, "IBM");
            PutBatchText(r.szAction, rows[i].pszAction);
            PutBatchText(r.szType, "LMT");
            PutBatchText(r.szTif, "Day");
            PutBatchText(r.szFill, "Part");
            PutBatchText(r.szPrice, rows[i].pszPrice);
            PutBatchText(r.szStopPrice, "N/A");
            PutBatchText(r.szRoute, "ARCA");
            PutBatchText(r.szTradeInAcct, "");
            r.Shares = 201 + i;
            ASSERT_GE(WtWriteRow(t, 0, i, &r), 0);
        }
        // The three cases send the same rows, which must not be taken for repeats of the case
        // before.
        ResetDuplicateOrderCheck();
        std::vector<std::string> seen = Send(h, c.answers);
        // The first entry is removed next, so the list must not be empty.
        ASSERT_FALSE(seen.empty());
        seen.erase(seen.begin());   // the batch's own confirmation
        EXPECT_EQ(c.seen, seen);
        const std::string key = std::to_string(g_nCurrentBatchNumber);
        std::vector<int> sent;
        // The peer still holds the orders of earlier cases, so they are filtered by this batch's
        // key. Row 203 is sent last: once it is there, the decision on the other two is final.
        ASSERT_TRUE(PollUntil([&] {
            sent.clear();
            for (const auto& m : PeerBatchOrders(m_pPeer))
                if (m.at("key") == key) sent.push_back(atoi(m.at("shares").c_str()));
            return !sent.empty() && sent.back() == 203;
        }, 20000));
        EXPECT_EQ(c.sent, sent);
        // The next case needs a window opened under its own installation type.
        DestroyWindow(h);
    }
}

TEST_F(BatchSendPeerTest, APacedBatchReachesThePeerAFewATickUnderTheNextKey)
{
    ASSERT_TRUE(IsSymbolIndex(QuoteIbm()));
    HWND h = Open();
    ASSERT_TRUE(h);
    tdWinTableRec* t = BatchTableOf(h);
    AddBatchRows(h, 10 - BatchRowCount(t), false);
    ASSERT_EQ(10, BatchRowCount(t));
    for (int i = 0; i < BatchRowCount(t); ++i) {
        BatchRow r;
        ASSERT_GE(WtReadRow(t, 0, i, &r), 0);
        // Rows 6 to 10 get everything but a symbol and must be reported as skipped, counted from
        // 1.
        PutBatchText(r.szSymbol, i < 5 ? "IBM" : "");
        PutBatchText(r.szAction, "Buy");
        PutBatchText(r.szType, "LMT");
        PutBatchText(r.szTif, "Day");
        PutBatchText(r.szFill, "Part");
        PutBatchText(r.szPrice, "9.5");
        PutBatchText(r.szRoute, "ARCA");
        r.Shares = 201 + i;
        ASSERT_GE(WtWriteRow(t, 0, i, &r), 0);
    }
    // The peer may hold orders from before, so the new ones are found by their place after this
    // count.
    const int nBefore = (int)PeerBatchOrders(m_pPeer).size();
    const int nLast = g_nCurrentBatchNumber;
    g_nBatchPacing = 2;
    std::vector<std::string> seen = Send(h, {true});
    ASSERT_EQ(1u, seen.size()) << ::testing::PrintToString(seen);
    EXPECT_NE(std::string::npos, seen[0].find(" Lines Skipped : 6,7,8,9,10")) << seen[0];
    const int nKey = g_nCurrentBatchNumber;
    // The run in the high word goes up by one and the sub-batch starts at 1 again: after 0x50001
    // comes 0x60001.
    EXPECT_EQ(((nLast >> 16) + 1) << 16 | 1, nKey) << "the next batch after the last";
    EXPECT_EQ(5, BatchQueueCount()) << "queued, none sent yet";
    std::vector<int> perTick;
    while (BatchQueueCount() > 0) {
        int n = BatchQueueCount();
        // The test runs the ticks itself and notes how many orders each takes: five at two a tick
        // give 2, 2 and 1.
        SendQueuedBatchOrders();
        perTick.push_back(n - BatchQueueCount());
    }
    EXPECT_EQ((std::vector<int>{2, 2, 1}), perTick);
    ASSERT_TRUE(PollUntil([&] { return (int)PeerBatchOrders(m_pPeer).size() >= nBefore + 5; }, 20000));
    auto sent = PeerBatchOrders(m_pPeer);
    ASSERT_EQ((size_t)(nBefore + 5), sent.size());
    for (int i = 0; i < 5; ++i) {
        // The new orders start at nBefore, and the i-th must be row i: queueing may not change
        // their order.
        EXPECT_EQ(std::to_string(nKey), sent[nBefore + i].at("key"));
        EXPECT_EQ(std::to_string(201 + i), sent[nBefore + i].at("shares")) << "in row order";
    }
}


// ---- unwinding and completing from the monitor ----

// The monitor's tree over the store's batch orders, the node of the key chosen.
HWND OpenMonitorOn(int nKey)
{
    HWND h = OpenBatchMonitor(nullptr);
    if (!h) return nullptr;
    // The event without a report makes the monitor read the stored orders, which has to happen
    // before a node can be chosen.
    SendMessageA(h, UM_BATCHORDEREVENT, 0, 0);
    // A key that is not in the tree closes the window and gives null. Otherwise the caller has to
    // destroy the window.
    if (!SelectBatchNode(h, nKey)) {
        DestroyWindow(h);
        return nullptr;
    }
    return h;
}

// The Slip lines of the day file.
std::vector<std::string> SlipLines()
{
    // The whole file is read each time; the tests compare the number of lines before and after a
    // command.
    std::vector<std::string> v;
    std::ifstream f("BatOrder.dat");
    for (std::string l; std::getline(f, l);)
        if (l.rfind("Slip:", 0) == 0) v.push_back(l);
    return v;
}

TEST_F(BatchSendPeerTest, UnwindAndCompleteTradeWhatTheMonitorShows)
{
    ASSERT_TRUE(IsSymbolIndex(QuoteIbm()));
    // Each case works on a run of its own, so the sub-batch a case creates has no other order
    // beside it.
    const int kBought = (5 << 16) | 1, kPart = (6 << 16) | 1, kPeg = (7 << 16) | 1;
    tdBigTradeRec t[] = {
        Trade("IBM", "20261230-1", 1, kBought, 300, 300, 0, 10.0),
        Trade("IBM", "20261230-2", 1, kPart, 500, 200, 0, 10.0),
        Trade("IBM", "20261230-3", 2, kPart, 100, 100, 0, 10.0),   // done: not completed
        Trade("IBM", "20261230-4", 1, kPeg, 400, 0, 0, 0),
    };
    for (tdBigTradeRec& x : t) {
        strcpy(x.Trade.szRoute, "ARCA");
        x.Trade.bOrderKind = ORDER_KIND_LIMIT;
        x.Trade.fPrice = 10.0f;
        // An order counts as done, status 2, when its executed shares equal its shares.
        x.Trade.bStatus = x.Trade.nExecutedShares == x.Trade.nShares ? 2 : 0;
    }
    // The peg order has no price of its own; completing it as it stands has to carry the peg bit
    // over.
    t[3].Trade.bPegFlags = PEG_MID;
    t[3].Trade.fPrice = 0;
    for (tdBigTradeRec& x : t) ASSERT_TRUE(PutAccountOrder("ACC1", &x));
    SetBatchSubmitter(CaptureSubmit);
    g_nBatchPacing = -1;
    struct Case {
        int nKey;
        bool bUnwind;
        BatchCompleteMode mode;
        // The one order placed: side, shares, type, price, peg bits, offset; "" for none and
        // the system message instead.
        int nSide, nShares, nType;
        float fPrice;
        int nPeg;
        float fOffset;
        const char* pszBox;
        const char* pszSlipSide;
    };
    // Unwinding turns 300 bought into a sell of 300. Completing 500 with 200 executed buys the
    // missing 300; the sell order in the same batch is done and adds nothing. The price mode with
    // base 255 has no base to price from, so it ends in the message.
    const Case cases[] = {
        {kBought, true, {}, 2, 300, ORDER_TYPE_MKT, 10.0f, 0, 0, "", "SELL"},
        {kPart, false, {BATCH_COMPLETE_MKT, 0, 0, 0, 0}, 1, 300, ORDER_TYPE_MKT, 10.0f, 0, 0, "", "BUY"},
        {kPeg, false, {BATCH_COMPLETE_ASIS, 0, 0, 0, 0}, 1, 400, ORDER_TYPE_LMT, 0, PEG_MID, 4.0f, "", "BUY"},
        {kPart, false, {BATCH_COMPLETE_PRICE, 0, 1, 0, 0.02f}, 1, 300, ORDER_TYPE_LMT, 9.99f, 0, 0, "", "BUY"},
        {kPart, false, {BATCH_COMPLETE_PRICE, 0, 255, 0, 0}, 0, 0, 0, 0, 0, 0,
         "Complete Price needs a price base (Bid, Ask or Last)./Choose one in Batch Options. No order placed.", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.bUnwind ? "unwind " : "complete ") + std::to_string(c.nKey & 0xFFFF0000) + " mode " +
                     std::to_string(c.mode.bMode) + " base " + std::to_string(c.mode.bBasis));
        HWND h = OpenMonitorOn(c.nKey);
        ASSERT_TRUE(h);
        *BatchMonitorOptionsOf(h) = c.mode;
        s_forms.clear();
        s_refusals.clear();
        // Earlier cases have left Slip lines, so the check is that exactly one was added.
        size_t nSlips = SlipLines().size();
        // The timer answers the refusal of the last case, which would otherwise keep SendMessage
        // from returning.
        UINT_PTR tm = SetTimer(nullptr, 0, 20, WatchRefusals);
        SendMessageA(h, WM_COMMAND, c.bUnwind ? IDC_BM_UNWIND : IDC_BM_COMPLETE, 0);
        KillTimer(nullptr, tm);
        DestroyWindow(h);
        if (c.bUnwind) {
            // Cancel - Unwind cancels the batch first: its 590 at the peer.
            ASSERT_TRUE(PollUntil([&] { return m_pPeer->Do("cancel zlib 590").rfind("OK", 0) == 0; }, 20000));
            // The reply must name this batch's key, so a cancel of another batch would not pass.
            std::string cxl = m_pPeer->Do("cancel zlib 590");
            EXPECT_NE(std::string::npos, cxl.find(std::to_string(c.nKey))) << cxl;
        }
        if (c.pszBox[0]) {
            EXPECT_EQ(std::vector<std::string>{"Warning|" + std::string(c.pszBox)}, s_refusals);
            EXPECT_TRUE(s_forms.empty());
            continue;
        }
        EXPECT_EQ(std::vector<std::string>{}, s_refusals);
        ASSERT_EQ(1u, s_forms.size());
        const tdOrderFormRec& f = s_forms[0];
        // Sub-batch 1 is taken by the orders themselves, so the new order gets the key plus 1.
        EXPECT_EQ(c.nKey + 1, f.nExtInt) << "the next free sub-batch";
        EXPECT_EQ(c.nSide, f.bAction);
        EXPECT_EQ(c.nShares, f.nShares);
        EXPECT_EQ(c.nType, f.bOrderType);
        EXPECT_FLOAT_EQ(c.fPrice, f.fPrice);
        EXPECT_EQ(c.nPeg, f.bPegFlags);
        EXPECT_FLOAT_EQ(c.fOffset, f.fOffset);
        std::vector<std::string> slips = SlipLines();
        ASSERT_EQ(nSlips + 1, slips.size());
        char sz[128];
        // The line starts with the new key, the account, the symbol and the side traded; the
        // prices after them are not compared.
        snprintf(sz, sizeof sz, "Slip:%d %s IBM %s ", c.nKey + 1, GetLoginAccount(), c.pszSlipSide);
        EXPECT_EQ(0u, slips.back().rfind(sz, 0)) << slips.back();
    }
}

TEST_F(BatchSendPeerTest, AFirmsUnwindOfSixteenIssuesOverAMillionIsRefused)
{
    const int nKey = (8 << 16) | 1;
    // 16 issues of 1000 shares at 100.00 make 1,600,000, which is above both limits of the
    // message, 15 issues and one million.
    for (int i = 0; i < 16; ++i) {
        char szSym[20];
        snprintf(szSym, sizeof szSym, "STK%d", i);
        int n = SubscribeSymbol(szSym);
        ASSERT_TRUE(IsSymbolIndex(n));
        // Bid, ask and last are alike, so the value does not depend on which of them is used.
        QBuf[n].fBid = QBuf[n].fAsk = QBuf[n].fLast = 100.0f;
        tdBigTradeRec x = Trade(szSym, ("20261230-" + std::to_string(100 + i)).c_str(), 1, nKey, 1000, 1000, 0, 100.0);
        x.Trade.bStatus = 2;
        ASSERT_TRUE(PutAccountOrder("ACC1", &x));
    }
    g_Host.nInstallType = 120;
    SetBatchSubmitter(CaptureSubmit);
    g_nBatchPacing = -1;
    HWND h = OpenMonitorOn(nKey);
    ASSERT_TRUE(h);
    s_forms.clear();
    s_refusals.clear();
    size_t nSlips = SlipLines().size();
    UINT_PTR tm = SetTimer(nullptr, 0, 20, WatchRefusals);
    // The refusal comes up inside this call and is answered by the timer set before it.
    SendMessageA(h, WM_COMMAND, IDC_BM_UNWIND, 0);
    KillTimer(nullptr, tm);
    DestroyWindow(h);
    EXPECT_EQ(std::vector<std::string>{"Warning|Batch Order Exceeds 15 Issues and $1M/Please Work Individually"},
              s_refusals);
    EXPECT_TRUE(s_forms.empty());
    // The refusal must come before anything is recorded in the day file.
    EXPECT_EQ(nSlips, SlipLines().size()) << "no Slip line either";
}


// ---- a batch kept as a basket ----

TEST_F(BatchEntryTest, ASaveKeepsTheBatchAsABasketWhenThePreferencesAskForIt)
{
    HWND h = Open();
    ASSERT_TRUE(h);
    tdWinTableRec* t = BatchTableOf(h);
    AddBatchRows(h, 3 - BatchRowCount(t), false);
    PutRow(h, 0, "Buy", "IBM", 300, "ARCA");
    PutRow(h, 1, "Sell", "", 100, "ARCA");   // no symbol: no entry
    PutRow(h, 2, "Sell", "MSFT", 200, "ARCA");
    char szFile[64];
    // The name of the basket's file is asked for, so the test does not depend on how it is formed.
    ASSERT_TRUE(BasketFileName("BASKET", szFile, sizeof szFile));
    // Without the preference a save writes the batch file only.
    ASSERT_TRUE(SaveBatchFile(h, "basket"));
    EXPECT_TRUE(BatchFileExists("BASKET"));
    // This value from GetFileAttributes means that the file is not there.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(szFile));
    // The flag goes into this window's preferences, which the save looks at.
    BatchWindowOf(h)->Prefs.bFlags |= BATCH_PREF_BASKET;
    ASSERT_TRUE(SaveBatchFile(h, "basket"));
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(szFile)) << szFile;
    // Read back from its file as a new basket: the rows with a symbol, their shares as weights.
    FreeBaskets();
    // The baskets in memory were dropped just before, so what follows is known to come from the
    // file.
    ASSERT_EQ(1, LoadBasket("BASKET"));
    ASSERT_TRUE(FindBasket("BASKET"));
    int i = CurrentBasket();
    EXPECT_EQ(BASKET_NEW_START_DAY, BasketAt(i)->nStartDay);
    // Three rows were saved and the one without a symbol has no entry, so two are counted; the
    // name is asked for with "#" in front.
    ASSERT_EQ(2, CountBasketEntries("#BASKET"));
    EXPECT_STREQ("IBM", BasketEntryAt(i, 0)->szSymbol);
    EXPECT_FLOAT_EQ(300.0f, BasketEntryAt(i, 0)->fQuantity);
    EXPECT_STREQ("MSFT", BasketEntryAt(i, 1)->szSymbol);
    // The weight is the plain share count: the sell row gives 200 and not -200.
    EXPECT_FLOAT_EQ(200.0f, BasketEntryAt(i, 1)->fQuantity);
    // Saved again with other rows: the same basket, its entries replaced.
    PutRow(h, 2, "Sell", "", 200, "ARCA");
    ASSERT_TRUE(SaveBatchFile(h, "basket"));
    // The batch name identifies the basket, so a second save does not add another one.
    EXPECT_EQ(1, BasketCount());
    EXPECT_EQ(1, CountBasketEntries("#BASKET"));
    // Baskets stay in memory beyond the test, so they are dropped.
    FreeBaskets();
}


// ---- a cell's choices ----

std::string Choices(tdWinTableRec* t, int nField)
{
    // A column that is not found or has no choices reads as an empty text, so the tests can
    // compare strings directly.
    tdWtColumnRec* c = WtGetColumnRec(t, 0, WtFindColumn(t, nField, 0));
    return c && c->choices ? c->choices : "";
}

// Puts a code into the record store, where PutAccountCodeRec puts one with the account. The
// account has to be known to the store, and the code travels as the payload of a route record.
void AddStoreCode(const char* pszAccount, int nKind, int nNumber, const char* pszText)
{
    int nId = g_Kdf.GetAccountId(pszAccount, nullptr, false);
    ASSERT_GT(nId, 0);
    KDF_ROUTE_REC rec = {};
    rec.nAccountId = nId;
    tdDbCodeRec c = {};
    c.bCodeType = (uint8_t)nKind;
    c.wCodeNumber = (uint16_t)nNumber;
    snprintf(c.szName, sizeof c.szName, "%s", pszText);
    memcpy(rec.abPayload, &c, sizeof c);
    ASSERT_GE(g_Kdf.AddRouteRec(nId, &rec), 0);
}

TEST_F(BatchEntryTest, ACellsChoicesComeFromItsRowsAccount)
{
    AddSlotAccount("ACC1", 9);
    AddSlotAccount("ACC2", 9);
    // The login account's cam list of kind 5 ("Desk"), its texts in the record store.
    tdDbCodeRec c = {};
    // The number is still 0 from the zeroed record, so this first code is the title of the list.
    c.bCodeType = 5;
    snprintf(c.szName, sizeof c.szName, "Desk");
    PutAccountCodeRec("ACC1", &c);
    c.wCodeNumber = 4;
    snprintf(c.szName, sizeof c.szName, "DESK-B");
    PutAccountCodeRec("ACC1", &c);
    // The five records for ACC1 hold two choices of kind 5, one repeat, another kind and the
    // title, so the result "DESK-A", "DESK-B" tests each rule of the filter.
    AddStoreCode("ACC1", 5, 3, "DESK-A");
    AddStoreCode("ACC1", 5, 4, "DESK-B");
    AddStoreCode("ACC1", 5, 3, "DESK-A");   // once in the list
    AddStoreCode("ACC1", 6, 1, "OTHER");    // another kind
    AddStoreCode("ACC1", 5, 0, "Desk");     // the title
    AddStoreCode("ACC2", 5, 9, "DESK-Z");
    HWND h = Open();
    ASSERT_TRUE(h);
    LoadBatchCamLists();
    tdWinTableRec* t = BatchTableOf(h);
    AddBatchRows(h, 2 - BatchRowCount(t), false);
    const int nCam = WtFindColumn(t, BF_CAM1, 0);
    // Row 0 names no trade-in account, so the texts are those of the login account.
    SetCamListChoices(t, nCam, 0);
    EXPECT_EQ("DESK-A\tDESK-B", Choices(t, BF_CAM1));
    // A key is the kind in the high word and the code number in the low word: 5 * 65536 + 4 =
    // 327684.
    EXPECT_EQ((5 << 16) + 4, FindAccountCamListKey("DESK-B", 5, "ACC1"));
    EXPECT_EQ((5 << 16) + 9, FindAccountCamListKey("DESK-Z", 5, "ACC2"));
    // The text exists for ACC2 alone, so asking for it under ACC1 finds nothing and answers 0.
    EXPECT_EQ(0, FindAccountCamListKey("DESK-Z", 5, "ACC1"));
    EXPECT_EQ((5 << 16) + 4, FindBatchRecCamListKey("DESK-B", 5));
    EXPECT_EQ(0, FindBatchRecCamListKey("Desk", 5)) << "a list's title is no choice";
    // Another account's row: its own texts; an account the store does not know: logged, kept.
    BatchRow r;
    ASSERT_GE(WtReadRow(t, 0, 1, &r), 0);
    PutBatchText(r.szTradeInAcct, "ACC2");
    PutBatchText(r.szRoute, "ARCA");
    ASSERT_GE(WtWriteRow(t, 0, 1, &r), 0);
    // Choices belong to the column and not to the cell, so they are set again for the row about to
    // be edited.
    SetCamListChoices(t, nCam, 1);
    EXPECT_EQ("DESK-Z", Choices(t, BF_CAM1));
    PutBatchText(r.szTradeInAcct, "NOSUCH");
    ASSERT_GE(WtWriteRow(t, 0, 1, &r), 0);
    SetCamListChoices(t, nCam, 1);
    // An unknown account leaves the choices of the call before, ACC2's, in place.
    EXPECT_EQ("DESK-Z", Choices(t, BF_CAM1));
    EXPECT_TRUE(Logged("Getting Account ID for Account NOSUCH"));
    // The trade-in accounts and a trade-in row's routes, with trade-in mode on and off.
    uint32_t uKept = g_uLoginKeptBits;
    FindAccount("ACC2", 1);
    FindAccount("ACC3", 1);
    // ACC2 and ACC3 differ in the last argument, and that is what keeps ACC3 out of the list.
    SetAccountListEntry("ACC2", 0, 1, 0, 1);
    SetAccountListEntry("ACC3", 0, 1, 0, 0);   // not tradable
    SetAccountFlag("ACC2", 9, 1);
    SetAccountFlag("ACC3", 9, 1);
    tdRouteEntry own[2] = {};
    strcpy(own[0].szName, "NSDQ");
    strcpy(own[1].szName, "EDGX");
    // ACC2 gets routes that differ from ARCA, so the list shows whose routes were taken.
    ASSERT_TRUE(SetAccountRouteCopies("ACC2", own, 2));
    PutBatchText(r.szTradeInAcct, "ACC2");
    ASSERT_GE(WtWriteRow(t, 0, 1, &r), 0);
    const int nRoute = WtFindColumn(t, BF_ROUTE, 0);
    // This bit of the login switches trade-in mode; the other bits stay as they were.
    g_uLoginKeptBits = uKept | 0x10000000u;
    SetTradeInAccountChoices(t);
    EXPECT_EQ("ACC2", Choices(t, BF_TRADEIN));
    PrepareBatchCellChoices(t, nRoute, 1);
    EXPECT_EQ("NSDQ\tEDGX", Choices(t, BF_ROUTE));
    PrepareBatchCellChoices(t, nRoute, 0);
    EXPECT_EQ("ARCA", Choices(t, BF_ROUTE)) << "the login account's row: the offered routes";
    // The row still names ACC2 when the mode goes off, so the last check shows that the mode
    // overrules the row's text.
    g_uLoginKeptBits = uKept & ~0x10000000u;
    SetTradeInAccountChoices(t);
    EXPECT_EQ("", Choices(t, BF_TRADEIN));
    PrepareBatchCellChoices(t, nRoute, 1);
    EXPECT_EQ("ARCA", Choices(t, BF_ROUTE)) << "trade-in mode off: the row trades in the login account";
    g_uLoginKeptBits = uKept;
}


// ---- printing ----

std::vector<std::string> s_printed;
int s_nPrintDialogs = 0;
// The document's name is recorded and 1 is answered, a job number above 0, so printing goes on as
// if a printer had taken the job.
int WINAPI PrintStartDoc(HDC, const DOCINFOA* d)
{
    s_printed.push_back(d && d->lpszDocName ? d->lpszDocName : "");
    return 1;
}
// Used for three of the print calls in a row, which need nothing but a positive answer.
int WINAPI PrintStep(HDC) { return 1; }
// Hands over a memory device context, so the table has something to draw on without a printer.
BOOL WINAPI PrintDialogStub(void* p)
{
    static_cast<PRINTDLGA*>(p)->hDC = CreateCompatibleDC(nullptr);
    return TRUE;
}

TEST_F(BatchEntryTest, BothBatchWindowsPrintTheirTableAndTheirPicture)
{
    // Static because its address is handed over and used after this statement.
    static const WtPrintCalls kCalls = {PrintStartDoc, PrintStep, PrintStep, PrintStep, PrintDialogStub};
    WtSetPrintCalls(&kCalls);
    auto pfnDialog = g_Host.pfnPrintDialog;
    // The host's dialog is replaced by a counter, since a real one would wait for the user.
    g_Host.pfnPrintDialog = [](HWND) { return ++s_nPrintDialogs; };
    HWND hEntry = Open();
    ASSERT_TRUE(hEntry);
    HWND hMonitor = OpenBatchMonitor(nullptr);
    ASSERT_TRUE(hMonitor);
    m_windows.push_back(hMonitor);
    for (HWND h : {hEntry, hMonitor}) {
        // Cleared for each window, so both have to print for themselves.
        s_printed.clear();
        s_nPrintDialogs = 0;
        SendMessageA(h, WM_COMMAND, 5574, 0);   // "Print Tables"
        EXPECT_EQ(std::vector<std::string>{"Data Table Contents"}, s_printed);
        SendMessageA(h, WM_COMMAND, 5303, 0);   // "Print Bitmap": the print dialog over the window
        EXPECT_EQ(1, s_nPrintDialogs);
    }
    // Both replacements are taken out again, because other tests share the host and the table
    // library.
    g_Host.pfnPrintDialog = pfnDialog;
    WtSetPrintCalls(nullptr);
}


// ---- a row dragged out ----

TEST_F(BatchEntryTest, ARowDraggedOutCarriesItsSymbol)
{
    HWND h = Open();
    ASSERT_TRUE(h);
    tdWinTableRec* t = BatchTableOf(h);
    AddBatchRows(h, 1 - BatchRowCount(t), false);
    PutRow(h, 0, "Buy", "", 100, "ARCA");
    g_DragDropMgr.ClearItems();
    // An old item shows what the drag does to the list: it stays when nothing starts and is
    // replaced when a drag begins.
    g_DragDropMgr.AddSymbol("OLD");
    tdWtCellPos pos = {0, 0, 1};
    // The symbol is taken from the focus row, so the focus has to be on row 0 first.
    ASSERT_GE(WtSetFocusCell(t, &pos), 0);
    EXPECT_EQ(0, OnBatchTableCommand(h, WTN_DRAGOUT, t));
    EXPECT_STREQ("OLD", g_DragDropMgr.FirstSymbol()) << "a row without symbol starts nothing";
    PutRow(h, 0, "Buy", "IBM", 100, "ARCA");
    EXPECT_EQ(0, OnBatchTableCommand(h, WTN_DRAGOUT, t));   // the button is up: no drag runs
    // One item and not two: "OLD" was removed before the row's symbol was added.
    EXPECT_EQ(1, g_DragDropMgr.ItemCount());
    EXPECT_STREQ("IBM", g_DragDropMgr.FirstSymbol());
    g_DragDropMgr.ClearItems();
}


// ---- New and its name dialog ----

std::string s_newName;   // typed into the name dialog
// Answers for the questions after the name dialog, such as the one about overwriting; when empty
// they get OK.
std::deque<bool> s_newAnswers;
std::vector<std::string> s_newSeen;
// Stops at the first child of class "Edit", found by class because the dialog's control id is not
// needed then.
BOOL CALLBACK FindEdit(HWND h, LPARAM l)
{
    char sz[16] = "";
    GetClassNameA(h, sz, sizeof sz);
    if (_stricmp(sz, "Edit") != 0) return TRUE;
    *reinterpret_cast<HWND*>(l) = h;
    return FALSE;
}
// The name dialog is recognised by its caption and gets the name typed in; other windows are left
// to AnswerShownDialog.
BOOL CALLBACK AnswerNewWindow(HWND hWnd, LPARAM)
{
    if (GetPropA(hWnd, "KdAnswered") || !IsWindowVisible(hWnd)) return TRUE;
    char szCaption[64] = "";
    GetWindowTextA(hWnd, szCaption, sizeof szCaption);
    if (!strcmp(szCaption, "Batch File Name")) {
        HWND hEdit = nullptr;
        EnumChildWindows(hWnd, FindEdit, reinterpret_cast<LPARAM>(&hEdit));
        // Without its edit field the dialog is not ready yet; it stays unmarked, so the next timer
        // tick tries again.
        if (!hEdit) return TRUE;
        SetWindowTextA(hEdit, s_newName.c_str());
        s_newSeen.push_back(szCaption);
        SetPropA(hWnd, "KdAnswered", reinterpret_cast<HANDLE>(1));
        // Without a name the dialog stays: it is cancelled.
        const int nId = s_newName.empty() ? IDCANCEL : IDOK;
        PostMessageA(hWnd, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hWnd, nId)));
        return TRUE;
    }
    if (AnswerShownDialog(hWnd, s_newAnswers, s_newSeen)) SetPropA(hWnd, "KdAnswered", reinterpret_cast<HANDLE>(1));
    return TRUE;
}
VOID CALLBACK WatchNewWindows(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), AnswerNewWindow, 0); }

std::string Caption(HWND h)
{
    char sz[128] = "";
    GetWindowTextA(h, sz, sizeof sz);
    return sz;
}

TEST_F(BatchEntryTest, NewAsksForTheBatchsNameAndStartsTenRows)
{
    HWND h = Open();
    ASSERT_TRUE(h);
    // The press is sent, so it returns after the dialog and any question behind it were answered;
    // the windows seen come back in order.
    auto pressNew = [&](const std::string& name, std::deque<bool> answers) {
        s_newName = name;
        s_newAnswers = answers;
        s_newSeen.clear();
        UINT_PTR tm = SetTimer(nullptr, 0, 20, WatchNewWindows);
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_BE_NEW, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(h, IDC_BE_NEW)));
        KillTimer(nullptr, tm);
        return s_newSeen;
    };
    // The name typed in small letters appears in capitals in the caption.
    EXPECT_EQ(std::vector<std::string>{"Batch File Name"}, pressNew("alpha", {}));
    EXPECT_EQ("Batch Order: ALPHA", Caption(h));
    EXPECT_TRUE(BatchFileExists("ALPHA"));
    EXPECT_EQ(10, BatchRowCount(BatchTableOf(h)));
    // A long name is cut to what the dialog yields.
    pressNew("averylongname", {});
    const std::string cut = Caption(h).substr(strlen("Batch Order: "));
    // The length may be 8 or 9, so the test accepts both and then checks that the name is the
    // beginning of what was typed.
    EXPECT_LE(cut.size(), 9u);
    EXPECT_GE(cut.size(), 8u);
    EXPECT_EQ(0u, std::string("AVERYLONGNAME").rfind(cut, 0)) << cut;
    EXPECT_TRUE(BatchFileExists(cut.c_str()));
    // The name of a batch that exists: overwritten only on Yes.
    std::vector<std::string> seen = pressNew("alpha", {false});
    // The name dialog comes first and the question second, so the question's text is read at index
    // 1.
    ASSERT_EQ(2u, seen.size());
    EXPECT_EQ("ERROR|This file already exists, would you like to overwrite it?", seen[1]);
    EXPECT_EQ("Batch Order: " + cut, Caption(h)) << "No: the window keeps its batch";
    pressNew("alpha", {true});
    EXPECT_EQ("Batch Order: ALPHA", Caption(h));
    // No name: the dialog cancelled, nothing changes.
    EXPECT_EQ(std::vector<std::string>{"Batch File Name"}, pressNew("", {}));
    EXPECT_EQ("Batch Order: ALPHA", Caption(h));
}


// ---- the monitor on the Order Details page (server kind 4) ----

std::vector<HWND> s_detailViews;
// Answers the Order Details windows alone and fills the caller's array up to nMax entries; other
// view types give 0.
int DetailViews(HWND* ph, int nType, int nMax)
{
    int n = 0;
    if (nType == VT_ORDERDETAILS)
        for (HWND h : s_detailViews)
            if (n < nMax) ph[n++] = h;
    return n;
}

DETAILREC Report(const char* pszOrderNo, const char* pszSymbol, const char* pszAction, int nKey, int nShares,
                 int nPending, int nLast, const char* pszExec, const char* pszStatus)
{
    // The record is zeroed first and snprintf cuts each text to its field.
    DETAILREC d = {};
    snprintf(d.OrderNoLong, sizeof d.OrderNoLong, "%s", pszOrderNo);
    snprintf(d.szSymbol, sizeof d.szSymbol, "%s", pszSymbol);
    snprintf(d.szAction, sizeof d.szAction, "%s", pszAction);
    snprintf(d.szType, sizeof d.szType, "%s", "Day Limit");
    snprintf(d.szPrice, sizeof d.szPrice, "%s", "10.20");
    snprintf(d.szExePrice, sizeof d.szExePrice, "%s", pszExec);
    snprintf(d.szStatus, sizeof d.szStatus, "%s", pszStatus);
    snprintf(d.LastTime, sizeof d.LastTime, "%s", "10:15:00");
    snprintf(d.szMMID, sizeof d.szMMID, "%s", "ARCA");
    d.AccType[0] = '0';
    d.Shares = nShares;
    d.Pending = nPending;
    // The shares of this one execution, not the sum so far; the monitor has to do the adding.
    d.LastShares = nLast;
    d.BatchOrder = nKey;
    return d;
}

// With server kind 4 the monitor's tree and rows come from the Order Details page, and each
// further report is merged into its row: executions added, the average weighted, a filled row
// left alone.
TEST_F(BatchEntryTest, WithServerKindFourTheMonitorMergesTheOrderDetailsReports)
{
    ASSERT_TRUE(IsSymbolIndex(QuoteIbm()));
    // The destructor puts the server kind and the host function back even when an ASSERT leaves
    // the test early.
    struct Restore {
        int nKind = g_nServerKind;
        decltype(g_Host.pfnGetViewsOfType) pfn = g_Host.pfnGetViewsOfType;
        ~Restore()
        {
            g_nServerKind = nKind;
            g_Host.pfnGetViewsOfType = pfn;
            s_detailViews.clear();
        }
    } restore;
    g_nServerKind = 4;
    // A plain window serves as the Order Details page: the monitor needs its handle and the table
    // inside it.
    HWND hDetails = CreateWindowExA(0, "STATIC", "Order Details", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                                    nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(hDetails);
    m_windows.push_back(hDetails);
    // The child carries the control id of the page's table, by which the table is found in the
    // window.
    HWND hTable = CreateWindowExA(0, "WinTbl", "OrdDetWinTbl", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, hDetails,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(PORT_TABLE_ORDER_DETAILS)),
                                  GetModuleHandleA(nullptr), nullptr);
    ASSERT_GE(WtLoadConfigResource(WtFromWindow(hTable), "OrdDetWinTbl"), 0);
    s_detailViews = {hDetails};
    g_Host.pfnGetViewsOfType = DetailViews;
    const int nKey = (7 << 16) | 1;
    // Three reports for two orders: the third updates the first order with 100 shares at 10.00,
    // leaving 200 pending.
    for (const DETAILREC& d : {Report("20261230-71", "IBM", "BUY", nKey, 300, 300, 0, "0", "Placed"),
                               Report("20261230-72", "IBM", "SELL", nKey, 100, 100, 0, "0", "Placed"),
                               Report("20261230-71", "IBM", "BUY", nKey, 300, 200, 100, "10.00", "Part Fill")})
        ASSERT_TRUE(AddOrderDetailsRow(hDetails, &d));
    HWND h = OpenBatchMonitor(nullptr);
    ASSERT_TRUE(h);
    m_windows.push_back(h);
    ASSERT_TRUE(SelectBatchNode(h, nKey)) << "the page's batch is in the tree";
    tdWinTableRec* t = WtFromWindow(GetDlgItem(h, IDC_BM_TABLE));
    // The rows are read afresh at each call, since the reports below change them.
    auto rows = [&] {
        std::vector<MonitorRow> v;
        MonitorRow r;
        for (int i = 0; i < BatchRowCount(t); ++i)
            if (WtReadRow(t, 0, i, &r) >= 0) v.push_back(r);
        return v;
    };
    auto summary = [&](int nId) {
        char sz[64] = "";
        GetDlgItemTextA(h, nId, sz, sizeof sz);
        return std::string(sz);
    };
    std::vector<MonitorRow> v = rows();
    ASSERT_EQ(2u, v.size()) << "one row an order";
    EXPECT_STREQ("20261230-71", v[0].OrderNo);
    EXPECT_EQ(100, v[0].Executed);
    EXPECT_EQ(200, v[0].Pending);
    EXPECT_STREQ("Part Fill", v[0].Status);
    EXPECT_NEAR(10.0, v[0].AvePrice, 1e-4);
    EXPECT_STREQ("SELL", v[1].Action);
    // The page's next reports as it sends them.
    const DETAILREC more[] = {Report("20261230-71", "IBM", "BUY", nKey, 300, 0, 200, "10.15", "Filled"),
                              Report("20261230-71", "IBM", "BUY", nKey, 300, 0, 0, "0", "Canceled"),
                              Report("20261230-72", "IBM", "SELL", nKey, 100, 0, 0, "0", "Canceled")};
    for (const DETAILREC& d : more) {
        ASSERT_TRUE(AddOrderDetailsRow(hDetails, &d));
        // Sent and not posted, so the pointer to the report is still good while the monitor reads
        // it.
        SendMessageA(h, UM_BATCHORDEREVENT, 0, reinterpret_cast<LPARAM>(&d));
    }
    v = rows();
    ASSERT_EQ(2u, v.size()) << "merged, not added";
    EXPECT_EQ(300, v[0].Executed);
    // The average is weighted by shares: (100 * 10.00 + 200 * 10.15) / 300 = 10.10.
    EXPECT_NEAR(10.10, v[0].AvePrice, 1e-4);
    EXPECT_STREQ("Filled", v[0].Status) << "a filled row stays as it is";
    EXPECT_EQ(0, v[0].Pending);
    EXPECT_STREQ("Canceled", v[1].Status);
    EXPECT_EQ(": 2 (400 Sh)", summary(IDC_BM_ISSUES));
    // 300 of the 400 shares of both orders are executed, which is 75%.
    EXPECT_EQ(": 300 (75%)", summary(IDC_BM_EXECUTED));
    // The run: one row a symbol and side, from the page's reports.
    ASSERT_TRUE(SelectBatchNode(h, 7 << 16));
    v = rows();
    ASSERT_EQ(2u, v.size());
    // The run has one filled buy order, so its row repeats that order's totals but shows no order
    // number.
    ExpectRunRow(v[0], 300, 300, 10.10, 0);
    // A report of another batch only adds its node.
    const DETAILREC other = Report("20261230-73", "IBM", "BUY", (8 << 16) | 1, 100, 100, 0, "0", "Placed");
    // The chosen node is run 7, so a report for run 8 must not appear among its rows.
    SendMessageA(h, UM_BATCHORDEREVENT, 0, reinterpret_cast<LPARAM>(&other));
    EXPECT_EQ(2u, rows().size());
    EXPECT_TRUE(SelectBatchNode(h, (8 << 16) | 1));
}

// ---- the monitor's live quotes ----

TEST_F(BatchEntryTest, TheMonitorsRowsFollowTheirSymbolsQuote)
{
    const int n = QuoteIbm();
    ASSERT_TRUE(IsSymbolIndex(n));
    AddSlotAccount("ACC1", 9);
    const int nKey = (9 << 16) | 1;
    tdBigTradeRec x = Trade("IBM", "20261230-9", 1, nKey, 100, 0, 0, 0);
    // The order is stored before the monitor opens, because its tree is built from the stored
    // orders.
    ASSERT_TRUE(PutAccountOrder("ACC1", &x));
    HWND h = OpenMonitorOn(nKey);
    ASSERT_TRUE(h);
    m_windows.push_back(h);
    tdWinTableRec* t = WtFromWindow(GetDlgItem(h, IDC_BM_TABLE));
    ASSERT_TRUE(t);
    ASSERT_EQ(1, BatchRowCount(t));
    MonitorRow r;
    ASSERT_GE(WtReadRow(t, 0, 0, &r), 0);
    // The first value comes from building the row, so the later one can be told apart as an
    // update.
    EXPECT_FLOAT_EQ(GetEffectiveBid(n), r.fBid);
    QBuf[n].fBid = 9.5f;
    QBuf[n].fAsk = 9.6f;
    // The new prices were written directly, so the subscribers have to be told; the monitor then
    // changes its row without being opened again.
    NotifyRecordSubscribers(n);
    ASSERT_GE(WtReadRow(t, 0, 0, &r), 0);
    EXPECT_FLOAT_EQ(GetEffectiveBid(n), r.fBid);
    EXPECT_FLOAT_EQ(GetEffectiveAsk(n), r.fAsk);
    // Compared with the literal as well, so the check does not rest on GetEffectiveBid alone.
    EXPECT_NEAR(9.5f, r.fBid, 0.001);
    // Puts the usual IBM quote back for tests that run later.
    QuoteIbm();
}
