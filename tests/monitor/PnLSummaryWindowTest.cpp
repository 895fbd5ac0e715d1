// The P&L Summary window itself (view 9300) in a throw-away installation: "aggagg.cfg" read and
// written, short and foreign files, "plsum.tab" and the colour set-up, the link group and its menu
// texts, the saved state, the opener's cases and the focus hand-over to the link group; and the
// window's rows from the peer's executions of two accounts over a real slot.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "KdfApi.h"
#include "MonitorFixture.h"
#include "WinTbl.h"
#include "WinTblRec.h"
#include "frame/ViewRegistry.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/OrderHost.h"
#include "links/PeerLink.h"
#include "frame/Frame.h"
#include "monitor/PnLStatusBar.h"
#include "monitor/PnLSummary.h"
#include "monitor/PnLSummaryRows.h"
#include "monitor/PnLSummarySettings.h"
#include "support/WinTest.h"
#include "toolkit/ColorSetup.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace kdtest {
namespace {

std::string FileBytes(const char* pszPath)
{
    std::string s;
    if (FILE* f = fopen(pszPath, "rb")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0)
            s.append(buf, n);
        fclose(f);
    }
    return s;
}
void PutFile(const char* pszPath, const std::string& bytes)
{
    FILE* f = fopen(pszPath, "wb");
    ASSERT_NE(nullptr, f);
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}
bool Exists(const char* pszPath) { return GetFileAttributesA(pszPath) != INVALID_FILE_ATTRIBUTES; }

// A settings file as the window writes it: the block with its version, then the settings record.
std::string SettingsFile(tdViewParamsRec p, int32_t nGroup, uint16_t wVersion = PNL_SETTINGS_VERSION)
{
    p.wVersion = wVersion;
    tdViewSettingsRec s;
    memset(&s, 0, sizeof s);
    s.nLinkGroup = nGroup;
    std::string b(reinterpret_cast<const char*>(&p), sizeof p);
    b.append(reinterpret_cast<const char*>(&s), sizeof s);
    return b;
}

int s_nLinkAnswer = -1;
std::vector<std::pair<std::string, char>> s_handOvers;
std::vector<int> s_resourceErrors;
int s_nViewCount = 0;
COLORREF s_crChosen = 0;
int s_nColorRuns = 0;

int AnswerColors(int, HWND, tdColorSetupRec* pRequest)
{
    ++s_nColorRuns;
    if (!s_crChosen)
        return 0;
    pRequest->pParams->aText[1] = s_crChosen;
    pRequest->pParams->aBack[1] = RGB(250, 250, 210);
    return 1;
}

class SummaryWindowTest : public MonitorTest {
protected:
    static void SetUpTestSuite()
    {
        WtRegisterClasses(GetModuleHandleA(nullptr));
        vwInitViews(GetModuleHandleA(nullptr));
    }
    void SetUp() override
    {
        MonitorTest::SetUp();
        m_saved = g_Host;
        g_Host.hInstance = GetModuleHandleA(nullptr);
        g_Host.bFreeWindows = true;
        g_Host.pfnInitViewRecords = [](HWND h, void* v, int nType, const tdViewSettingsRec* p) {
            return InitViewRecords(h, v, nType, p);
        };
        g_Host.pfnFreeViewRecords = FreeViewRecords;
        g_Host.pfnShowLinkSetupDialog = [](HWND) { return s_nLinkAnswer; };
        g_Host.pfnSetLetterTimer = [](const char* psz, char c) { s_handOvers.push_back({psz, c}); };
        g_Host.pfnShowResourceError = [](HWND, int nText, int) { s_resourceErrors.push_back(nText); };
        g_Host.pfnRegisteredViewCount = [] { return s_nViewCount; };
        m_hFrame = CreateWindowExA(0, "STATIC", "frame", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                   LoadMenuA(GetModuleHandleA(nullptr), "AGGAGG"), nullptr, nullptr);
        ASSERT_NE(nullptr, m_hFrame);
        g_Host.hFrame = m_hFrame;
        s_nLinkAnswer = -1;
        s_handOvers.clear();
        s_resourceErrors.clear();
        s_nViewCount = 0;
        s_crChosen = 0;
        s_nColorRuns = 0;
        *PnLColorRecord() = PnLBuiltInColors();
        SetColorSetupStandIn(AnswerColors);
        m_nA = QuotedSymbol("PNLWA", PRODUCTTYPE_EQUITY, 11, 10);
        m_nB = QuotedSymbol("PNLWB", PRODUCTTYPE_EQUITY, 20, 20);
    }
    void TearDown() override
    {
        Close();
        SetColorSetupStandIn(nullptr);
        DestroyWindow(m_hFrame);
        memset(PendingSettingsOf(PNL_SUMMARY_TYPE), 0, sizeof(tdViewSettingsRec));
        g_PendingViewData.bFlags = 0;
        g_Host = m_saved;
        MonitorTest::TearDown();
    }
    HWND Open()
    {
        HWND h = OpenPnLSummary(nullptr, 0, nullptr);
        EXPECT_EQ(h, PnLSummaryWindow());
        return h;
    }
    void Close()
    {
        if (HWND h = PnLSummaryWindow())
            DestroyWindow(h);
        EXPECT_EQ(nullptr, PnLSummaryWindow());
    }
    tdWinTableRec* Table() { return WtFromWindow(GetDlgItem(PnLSummaryWindow(), PNL_SUMMARY_TABLE)); }
    tdViewSettingsRec Settings()
    {
        tdViewSettingsRec s;
        memset(&s, 0, sizeof s);
        HVIEW v = vwGetView(PnLSummaryWindow());
        HANDLE h = v ? vwGetViewDataHandle(v) : nullptr;
        if (auto* d = h ? static_cast<tdViewDataRec*>(LocalLock(h)) : nullptr) {
            if (d->pSettings)
                s = *d->pSettings;
            LocalUnlock(h);
        }
        return s;
    }
    std::string TableMenuText()
    {
        char sz[80] = "";
        WtGetMenuItemText(Table(), 10002, 5995, sz, sizeof sz);
        return sz;
    }
    std::string FrameMenuText()
    {
        char sz[80] = "";
        GetMenuStringA(GetMenu(m_hFrame), 5995, sz, sizeof sz, MF_BYCOMMAND);
        return sz;
    }
    bool FrameMenuChecked() { return (GetMenuState(GetMenu(m_hFrame), 5995, MF_BYCOMMAND) & MF_CHECKED) != 0; }
    tdWtColorIndexRec ColorEntry(int i)
    {
        tdWtColorIndexRec e;
        memset(&e, 0, sizeof e);
        EXPECT_EQ(0, WtGetColorIndex(Table(), i, &e));
        return e;
    }
    void Publish(KDF_ORDER_REC& o)
    {
        KDF_TASK e = {};
        e.nKind = 1;
        e.pData = &o;
        g_Kdf.PublishKdfEvent(&e);
    }
    KDF_ORDER_REC Order(int n, int nSym, int nShares, double dPrice)
    {
        KDF_ORDER_REC o = {};
        snprintf(o.szOrderNo, sizeof o.szOrderNo, "100000001-%d", 2000000 + n);
        o.nOrderId = g_Kdf.GetOrderRec(0, &o);
        o.nSymbolIndex = nSym;
        o.nAction = 1;
        o.nTrade260 = o.nDelta260 = nShares;
        o.dTrade296 = o.dDelta296 = nShares * dPrice;
        o.dTrade312 = dPrice;
        return o;
    }
    ToolkitHost m_saved;
    HWND m_hFrame = nullptr;
    int m_nA = 0, m_nB = 0;
};

TEST_F(SummaryWindowTest, AFirstOpenNamesTheColoursAndTheSettingsRoundTrip)
{
    ASSERT_FALSE(Exists("aggagg.cfg"));
    ASSERT_NE(nullptr, Open());
    EXPECT_EQ("Default\r\nPos P&L\r\nNeg P&L\r\nLong Order\r\nShort Order\r\nGrid Color\r\nFocus Rectangle\r\n"
              "Highlight Row\r\n",
              FileBytes("plsum.tab")); // a text file
    EXPECT_TRUE(Exists("aggagg.cfg")); // made empty at the first open
    EXPECT_EQ("", FileBytes("aggagg.cfg"));
    // The colours are applied before the names file is written: the first window's entries are
    // unnamed until the colours are applied again.
    EXPECT_STREQ("", ColorEntry(1).name);
    EXPECT_EQ(PnLBuiltInColors().aText[1], ColorEntry(1).text);
    SendMessageA(PnLSummaryWindow(), 5007, 0, 0);
    EXPECT_STREQ("Pos P&L", ColorEntry(1).name);
    EXPECT_STREQ("Highlight Row", ColorEntry(7).name);
    EXPECT_EQ("Link To Group", TableMenuText()); // no group: the menu's own text

    // Colours: the state is saved first (the file has the old colours), then the dialog's choice
    // is kept in the window, the colour record and the table.
    s_crChosen = RGB(1, 2, 3);
    SendMessageA(PnLSummaryWindow(), WM_COMMAND, 4012, 0);
    EXPECT_EQ(1, s_nColorRuns);
    std::string saved = FileBytes("aggagg.cfg");
    ASSERT_EQ(792u + 228u, saved.size());
    tdViewParamsRec p;
    memcpy(&p, saved.data(), sizeof p);
    EXPECT_EQ(PNL_SETTINGS_VERSION, p.wVersion);
    EXPECT_EQ(PnLBuiltInColors().aText[1], p.aText[1]);
    EXPECT_EQ(RGB(1, 2, 3), ColorEntry(1).text);
    EXPECT_EQ(RGB(250, 250, 210), ColorEntry(1).back);
    EXPECT_EQ(RGB(1, 2, 3), PnLColorRecord()->aText[1]);
    // Cancel keeps them.
    s_crChosen = 0;
    SendMessageA(PnLSummaryWindow(), 5044, 0, 0);
    EXPECT_EQ(2, s_nColorRuns);
    EXPECT_EQ(RGB(1, 2, 3), ColorEntry(1).text);

    // The link group: cancelled keeps none; 'C' gives both menus the checked text.
    SendMessageA(PnLSummaryWindow(), WM_COMMAND, 5995, 0);
    EXPECT_EQ("Link To Group", TableMenuText());
    s_nLinkAnswer = 'C';
    SendMessageA(PnLSummaryWindow(), WM_COMMAND, 5995, 0);
    EXPECT_EQ("Linked to Group  C", TableMenuText());
    EXPECT_EQ(MF_CHECKED, WtGetMenuItemState(Table(), 10002, 5995) & MF_CHECKED);
    EXPECT_EQ("Linked to Group  C", FrameMenuText());
    EXPECT_TRUE(FrameMenuChecked());
    s_nLinkAnswer = -1;
    SendMessageA(PnLSummaryWindow(), WM_COMMAND, 5995, 0); // cancelled: kept
    EXPECT_EQ("Linked to Group  C", TableMenuText());

    Close();
    saved = FileBytes("aggagg.cfg");
    ASSERT_EQ(792u + 228u, saved.size());
    memcpy(&p, saved.data(), sizeof p);
    EXPECT_EQ(RGB(1, 2, 3), p.aText[1]);
    tdViewSettingsRec s;
    memcpy(&s, saved.data() + 792, sizeof s);
    EXPECT_EQ('C', s.nLinkGroup);
    EXPECT_EQ(PNL_SUMMARY_TYPE, s.nViewType);
    EXPECT_FALSE(Exists("aggagg.cfg.tmp"));

    // Reopened: the colours and the group come back; the initial text has one blank.
    *PnLColorRecord() = PnLBuiltInColors();
    ASSERT_NE(nullptr, Open());
    EXPECT_EQ(RGB(1, 2, 3), ColorEntry(1).text);
    EXPECT_EQ('C', Settings().nLinkGroup);
    EXPECT_EQ("Linked to Group C", TableMenuText());
    EXPECT_EQ("Linked to Group C", FrameMenuText());
    // Unlinking: "Link to Group", unchecked.
    s_nLinkAnswer = 0;
    SendMessageA(PnLSummaryWindow(), WM_COMMAND, 5995, 0);
    EXPECT_EQ("Link to Group", TableMenuText());
    EXPECT_FALSE(FrameMenuChecked());
}

TEST_F(SummaryWindowTest, ShortAndForeignSettingsFilesGiveTheColourRecordAndStayUntilClose)
{
    tdViewParamsRec custom = PnLBuiltInColors();
    custom.aText[2] = RGB(9, 9, 9);
    custom.aBack[2] = RGB(8, 8, 8);
    struct Case {
        const char* name;
        std::string bytes;
        bool bTaken;
        int nGroup;
    };
    const std::string whole = SettingsFile(custom, 'Q');
    const Case cases[] = {
        {"empty", "", false, 0},
        {"one short of the block", whole.substr(0, 791), false, 0},
        {"another version", SettingsFile(custom, 'Q', 788), false, 0},
        {"the block alone", whole.substr(0, 792), true, 0},
        {"the block and half a group", whole.substr(0, 794), true, 0},
        {"the block and its group", whole.substr(0, 796), true, 'Q'},
        {"whole", whole, true, 'Q'},
        {"a group that is no letter", SettingsFile(custom, 5), true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PutFile("aggagg.cfg", c.bytes);
        ASSERT_NE(nullptr, Open());
        EXPECT_EQ(c.bTaken ? RGB(9, 9, 9) : PnLBuiltInColors().aText[2], ColorEntry(2).text);
        EXPECT_EQ(c.nGroup, Settings().nLinkGroup);
        EXPECT_EQ(c.bytes, FileBytes("aggagg.cfg")); // nothing written at the open
        Close();
        EXPECT_EQ(792u + 228u, FileBytes("aggagg.cfg").size());
        *PnLColorRecord() = PnLBuiltInColors();
    }
    // The reader alone leaves the block and group as they were when it takes nothing.
    PutFile("aggagg.cfg", SettingsFile(custom, 'Q', 788));
    tdViewParamsRec p;
    memset(&p, 0x33, sizeof p);
    int32_t nGroup = -7;
    EXPECT_EQ(PNLCFG_VERSION, ReadPnLSettingsFile("aggagg.cfg", &p, &nGroup));
    EXPECT_EQ(0x33333333u, p.aText[0]);
    EXPECT_EQ(-7, nGroup);
    EXPECT_EQ(PNLCFG_MISSING, ReadPnLSettingsFile("nothing.cfg", &p, &nGroup));
}

TEST_F(SummaryWindowTest, EqualColourPairsTakeTheBuiltInOnes)
{
    tdViewParamsRec p = PnLBuiltInColors();
    p.aText[3] = p.aBack[3] = RGB(7, 7, 7);
    PutFile("aggagg.cfg", SettingsFile(p, 0));
    ASSERT_NE(nullptr, Open());
    EXPECT_EQ(PnLBuiltInColors().aText[3], ColorEntry(3).text);
    EXPECT_EQ(PnLBuiltInColors().aBack[3], ColorEntry(3).back);
}

TEST_F(SummaryWindowTest, SaveStateKeepsThePlaceAndTheOpenerUsesIt)
{
    ASSERT_NE(nullptr, Open());
    SetWindowPos(PnLSummaryWindow(), nullptr, 40, 50, 520, 260, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageA(PnLSummaryWindow(), 5096, 0, 0);
    tdViewSettingsRec s = Settings();
    EXPECT_EQ(40, s.nLeft);
    EXPECT_EQ(50, s.nTop);
    EXPECT_EQ(520, s.nWidth);
    EXPECT_EQ(260, s.nHeight);
    std::string saved = FileBytes("aggagg.cfg");
    ASSERT_EQ(792u + 228u, saved.size());
    tdViewSettingsRec f;
    memcpy(&f, saved.data() + 792, sizeof f);
    EXPECT_EQ(520, f.nWidth);
    Close();

    // A window that opens with a saved place (the pending settings) takes it, unless a layout is
    // being restored.
    tdViewSettingsRec* pending = PendingSettingsOf(PNL_SUMMARY_TYPE);
    pending->nLeft = 60;
    pending->nTop = 70;
    pending->nWidth = 480;
    pending->nHeight = 240;
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    RECT rc;
    GetWindowRect(h, &rc);
    EXPECT_EQ(60, rc.left);
    EXPECT_EQ(70, rc.top);
    EXPECT_EQ(480, rc.right - rc.left);
    Close();
    g_Host.pfnRestoringLayout = [] { return true; };
    h = Open();
    ASSERT_NE(nullptr, h);
    GetWindowRect(h, &rc);
    EXPECT_FALSE(rc.left == 60 && rc.top == 70 && rc.right - rc.left == 480);
    Close();
    g_Host.pfnRestoringLayout = nullptr;

    // Tab-hosted: shown where it is, without the saved place.
    g_PendingViewData.bFlags |= kViewTabHosted;
    h = Open();
    ASSERT_NE(nullptr, h);
    EXPECT_TRUE(IsWindowVisible(h));
    GetWindowRect(h, &rc);
    EXPECT_FALSE(rc.left == 60 && rc.top == 70 && rc.right - rc.left == 480);
}

TEST_F(SummaryWindowTest, TheOpenerRefusesPastSixtyViewsAndOpensOneWindow)
{
    s_nViewCount = 61;
    EXPECT_EQ(nullptr, OpenPnLSummary(nullptr, 0, nullptr));
    EXPECT_EQ(std::vector<int>{IDS_MAX_WINDOWS}, s_resourceErrors);
    EXPECT_EQ(nullptr, PnLSummaryWindow());
    s_nViewCount = 60;
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(h, OpenPnLSummary(nullptr, 0, nullptr)); // the one window again
}

// Print Bitmap asks the shared print dialog for the window; the dialog's answer (5856) prints the
// window through the frame's view print command with the choice and the page range.
TEST_F(SummaryWindowTest, PrintBitmapAsksTheDialogWhoseAnswerPrintsTheWindow)
{
    static std::vector<HWND> s_dialogs;
    static std::vector<std::pair<int, int>> s_prints;
    s_dialogs.clear();
    s_prints.clear();
    g_Host.pfnPrintDialog = [](HWND h) {
        s_dialogs.push_back(h);
        return 1;
    };
    g_Host.pfnPrintViewCommand = [](HWND, int nChoice, int nRange) {
        s_prints.push_back({nChoice, nRange});
        return 0;
    };
    HWND h = Open();
    ASSERT_NE(nullptr, h);
    SendMessageA(h, WM_COMMAND, 5303, 0);
    EXPECT_EQ(std::vector<HWND>{h}, s_dialogs);
    EXPECT_TRUE(s_prints.empty());
    SendMessageA(h, 5856, 5310, 0x0302);
    ASSERT_EQ(1u, s_prints.size());
    EXPECT_EQ(std::make_pair(5310, 0x0302), s_prints[0]);
}

TEST_F(SummaryWindowTest, AFocusMoveOnALinkedWindowHandsTheRowsSymbolToTheGroup)
{
    ASSERT_NE(nullptr, Open());
    KDF_ORDER_REC a = Order(1, m_nA, 100, 10), b = Order(2, m_nB, 50, 20);
    Publish(a);
    Publish(b);
    ASSERT_EQ(2, WtGet(Table(), WT_ROW_COUNT, 0, nullptr));
    tdWtCellPos pos = {0, 1, 0};
    WtMoveFocus(Table(), &pos);
    EXPECT_TRUE(s_handOvers.empty()); // not linked
    s_nLinkAnswer = 'D';
    SendMessageA(PnLSummaryWindow(), WM_COMMAND, 5995, 0);
    pos.row = 0;
    WtMoveFocus(Table(), &pos);
    pos.row = 1;
    WtMoveFocus(Table(), &pos);
    ASSERT_EQ(2u, s_handOvers.size());
    EXPECT_EQ("PNLWA", s_handOvers[0].first);
    EXPECT_EQ('D', s_handOvers[0].second);
    EXPECT_EQ("PNLWB", s_handOvers[1].first);
}

TEST_F(SummaryWindowTest, RowsAreShownAndFoundAfterTheTableIsLaidOut)
{
    ASSERT_NE(nullptr, Open());
    ASSERT_TRUE(IsWindowVisible(GetDlgItem(PnLSummaryWindow(), PNL_SUMMARY_TABLE)));
    KDF_ORDER_REC a = Order(5, m_nA, 100, 10), b = Order(6, m_nB, 50, 20);
    Publish(a);
    Publish(b);
    // Painted (laid out) as the table's timer does: both rows are displayed ...
    WtPaintTable(Table(), 1);
    EXPECT_EQ(2, Table()->displayed);
    // ... and a later order of a symbol is summed into its row, not given a second one.
    KDF_ORDER_REC c = Order(7, m_nA, 30, 11);
    Publish(c);
    WtPaintTable(Table(), 1);
    EXPECT_EQ(2, WtGet(Table(), WT_ROW_COUNT, 0, nullptr));
    EXPECT_EQ(2, Table()->displayed);
    ACCMONAGGREC r;
    memset(&r, 0, sizeof r);
    ASSERT_GE(WtDo(Table(), WT_ROW_READAT, 0, &r), 0);
    EXPECT_STREQ("PNLWA", r.Symbol);
    EXPECT_EQ(130, r.Shares);
}

TEST_F(SummaryWindowTest, ColoursAppliedRecolourTheRowsAndANewFontIsTaken)
{
    ASSERT_NE(nullptr, Open());
    KDF_ORDER_REC a = Order(3, m_nA, 100, 10);
    Publish(a);
    ASSERT_EQ(1, WtGet(Table(), WT_ROW_COUNT, 0, nullptr));
    unsigned char colours[57] = {};
    const int nShares = WtFindColumn(Table(), 1099, 0);
    WtSetCellColor(Table(), 0, 0, 1099, 0); // lost, as by a table reset
    ASSERT_GE(WtGetRowCellColors(Table(), 0, 0, colours, 57), 0);
    ASSERT_EQ(0, colours[nShares]);
    {
        ViewRecords v(PnLSummaryWindow());
        ASSERT_NE(nullptr, v.params());
        v.params()->aText[7] = RGB(1, 2, 3); // the highlighted row
        v.params()->aBack[7] = RGB(4, 5, 6);
    }
    SendMessageA(PnLSummaryWindow(), 5007, 0, 0);
    ASSERT_GE(WtGetRowCellColors(Table(), 0, 0, colours, 57), 0);
    EXPECT_EQ(3, colours[nShares]); // long
    COLORREF pair[2] = {};
    WtGetColorPair(Table(), WT_COLOR_HIGHLIGHT, pair);
    EXPECT_EQ(RGB(1, 2, 3), pair[0]);
    EXPECT_EQ(RGB(4, 5, 6), pair[1]);
    LOGFONTA lf = {};
    lf.lfHeight = -17;
    lf.lfWeight = 700;
    strcpy(lf.lfFaceName, "Arial");
    SendMessageA(PnLSummaryWindow(), 5053, 0, reinterpret_cast<LPARAM>(&lf));
    LOGFONTA got = {};
    ASSERT_GE(WtGet(Table(), WT_TBL_LOGFONT, 0, &got), 0);
    EXPECT_EQ(-17, got.lfHeight);
    SendMessageA(PnLSummaryWindow(), 5053, 0, 0); // none: kept
    ASSERT_GE(WtGet(Table(), WT_TBL_LOGFONT, 0, &got), 0);
    EXPECT_EQ(-17, got.lfHeight);
}

// The two table resources as the program carries them: the header words 8 and 40, the column
// count, options and style.
TEST(PnLTableResources, HeaderWordsCountOptionsAndStyle)
{
    struct Case {
        const char* name;
        int nColumns;
    };
    for (const Case& c : {Case{"PLWINTBL", 59}, Case{"HAGDATATBL", 57}}) {
        SCOPED_TRACE(c.name);
        HRSRC h = FindResourceA(nullptr, c.name, "DATATBLCFG");
        ASSERT_NE(nullptr, h);
        ASSERT_GE(SizeofResource(nullptr, h), 20u);
        const BYTE* p = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, h)));
        ASSERT_NE(nullptr, p);
        uint16_t w[2], wOptions;
        uint32_t uStyle;
        memcpy(w, p, sizeof w);
        memcpy(&wOptions, p + 6, sizeof wOptions);
        memcpy(&uStyle, p + 10, sizeof uStyle);
        EXPECT_EQ(8, w[0]);
        EXPECT_EQ(40, w[1]);
        EXPECT_EQ(c.nColumns, static_cast<int8_t>(p[4]));
        EXPECT_EQ(0x1204, wOptions);
        EXPECT_EQ(0x80u, uStyle);
    }
}

// ---- with the peer ----

class SummaryPeerTest : public SummaryWindowTest {
protected:
    void TearDown() override
    {
        if (m_pPeer) {
            StopSlot(CON_MONITOR);
            delete m_pPeer;
            m_pPeer = nullptr;
        }
        SetLoginReplyStore(nullptr);
        SummaryWindowTest::TearDown();
    }
    bool ConnectPeer()
    {
        StartLinkLayer();
        if (PeerPort("plain") == 0)
            return false;
        m_pPeer = new PeerControl();
        EXPECT_TRUE(PeerAnswersEverywhere(*m_pPeer));
        EXPECT_EQ("", ConnectPlainSlotOnce(*m_pPeer, CON_MONITOR));
        InstallFrameOrderHost();
        EXPECT_TRUE(m_pPeer->Ok("order plain login USER1 ACC1 DOM1 100"));
        EXPECT_TRUE(PollUntil([] { return g_Kdf.FindAccountId("ACC1") > 0; }));
        return true;
    }
    // The row of a symbol, by its "Symbol" cell.
    bool RowOf(const char* pszSymbol, ACCMONAGGREC* r)
    {
        const int n = WtGet(Table(), WT_ROW_COUNT, 0, nullptr);
        for (int i = 0; i < n; ++i) {
            memset(r, 0, sizeof *r);
            if (WtDo(Table(), WT_ROW_READ, i, r) >= 0 && strcmp(r->Symbol, pszSymbol) == 0)
                return true;
        }
        return false;
    }
    PeerControl* m_pPeer = nullptr;
};

TEST_F(SummaryPeerTest, TheDaysFillsOfTwoAccountsBecomeRowsThatFollowTheirQuotes)
{
    if (!ConnectPeer())
        GTEST_SKIP() << "the peer is not running";
    ASSERT_NE(nullptr, Open());
    // 857 (received, no quantities), two fills of order 1; order 2 of the second account on the
    // same symbol; a purchase of the first account and a sale of the second on another; the two
    // account blocks.
    ASSERT_GE(FindAccount("ACC2", 1), 0); // the second account as its list entry makes it
    ASSERT_TRUE(m_pPeer->Ok("order plain pnl ACC1 ACC2"));
    ACCMONAGGREC ibm, msft;
    ASSERT_TRUE(PollUntil([&] { return RowOf("MSFT", &msft) && msft.Shares == 50; }));
    ASSERT_TRUE(RowOf("IBM", &ibm));
    EXPECT_EQ(2, WtGet(Table(), WT_ROW_COUNT, 0, nullptr)); // one row a symbol
    EXPECT_EQ(400, ibm.Shares); // the first fill of the order received without quantities counts
    EXPECT_DOUBLE_EQ(48960 + 16350, ibm.OpenCost);

    // Quotes revalue the rows and the totals.
    const int nIbm = FindSymbol("IBM", 0) - 1, nMsft = FindSymbol("MSFT", 0) - 1;
    ASSERT_TRUE(IsSymbolIndex(nIbm));
    ASSERT_TRUE(IsSymbolIndex(nMsft));
    QBuf[nIbm].fPrev = 162;
    QBuf[nIbm].fLast = 164;
    NotifyQuoteSubscribers("IBM", 0);
    QBuf[nMsft].fPrev = 370;
    QBuf[nMsft].fLast = 373;
    NotifyQuoteSubscribers("MSFT", 0);
    ASSERT_TRUE(RowOf("IBM", &ibm));
    ASSERT_TRUE(RowOf("MSFT", &msft));
    EXPECT_DOUBLE_EQ(400 * 164, ibm.Value);
    EXPECT_DOUBLE_EQ(400 * 164 - (48960 + 16350), ibm.PL);
    EXPECT_DOUBLE_EQ(50 * 373, msft.Value);
    EXPECT_DOUBLE_EQ(ibm.PL + msft.PL, g_PnLTotals.dProfit);
    EXPECT_EQ(450, g_PnLTotals.nShares);
    // The account blocks reached the table's entries (the peer's bytes count up from the seed).
    ASSERT_TRUE(PollUntil([] {
        const AccountEntry* a2 = AccountAt(FindAccount("ACC2", 0));
        return a2 && a2->totalsBlock[0] == 2;
    }));
    const AccountEntry* a1 = AccountAt(FindAccount("ACC1", 0));
    ASSERT_NE(nullptr, a1);
    EXPECT_EQ(1, a1->detailsBlock[0]);
    EXPECT_EQ(2, a1->detailsBlock[1]);
}

} // namespace
} // namespace kdtest
