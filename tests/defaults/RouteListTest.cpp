// The route defaults list over a small route table read from a routes file: its columns and
// editors, rows sorted in by key, the cells to the working exchange entries and back with the
// route table's checks, editing by click and by choice, the check boxes, "Selected Routes";
// and the dialog control wrappers and the cascade placement.
#include "DefaultsFixture.h"

#include <commctrl.h>

#include <functional>

#include "../../resources/routelist_ids.h"
#include "defaults/DlgControls.h"
#include "defaults/RouteList.h"
#include "frame/ViewRegistry.h"
#include "links/Routes.h"
#include "support/ModalScript.h"
#include "toolkit/ToolkitHost.h"

namespace {

// ARCA: LMT and MKT, AON for LMT only, IOC for LMT only, no destinations.
// NSDQ: two sub-routes, LMT MKT STP, AON for MKT only, GTC for STP only, destinations A and B.
// HIDE: left out of the lists. SEL: fifteen destinations of 19 characters.
std::string RoutesText() {
    std::string sel = "3,x,SEL\n4,x,LMT\n6,x,Part\n7,x,1\n24,x";
    for (int i = 0; i < 15; ++i) {   // as many as a routes file line gives
        char sz[32];
        // Four letters, two digits and thirteen X make 19 characters, 20 with the comma; the text
        // limit test counts on this length.
        wsprintfA(sz, ",DEST%02dXXXXXXXXXXXXX", i);
        sel += sz;
    }
    return "3,x,ARCA\n4,x,LMT,MKT\n6,x,Part,AON\n7,x,3,1\n9,x,DAY,IOC\n10,x,3,1\n22,x,4\n~"
           "3,x,NSDQ,S1\n4,x,LMT,MKT,STP\n6,x,Part,AON\n7,x,7,2\n9,x,DAY,GTC\n10,x,7,4\n24,x,A,B\n~"
           "3,x,NSDQ,S2\n4,x,LMT,MKT,STP\n6,x,Part,AON\n7,x,7,2\n9,x,DAY,GTC\n10,x,7,4\n24,x,A,B\n~"
           "3,x,HIDE\n4,x,LMT\n22,x,512\n~" + sel + "\n";
}

// The working entries the list edits, found by key as the dialog's own call does.
struct WorkingData {
    TradeDefaults td;
};

// The list's callback for reaching a field. It hands back the address inside the working entry, so
// the list reads and writes the entry directly; an unknown key or a column out of range gives null
// and leaves the length untouched.
void* ExchangeField(TdDlgData* pData, uint32_t uKey, int nColumn, int* pnLength) {
    // SetUp passed a WorkingData under the type TdDlgData, so this cast back is right only for
    // lists built by this fixture.
    WorkingData* w = reinterpret_cast<WorkingData*>(pData);
    tdExchangeDefaultsRec* e = FindExchangeByKey(&w->td, uKey);
    if (!e) return nullptr;
    // The order must match the column numbers, as nColumn indexes this table. A length of 0 marks
    // a field that is not text: column 0 carries the row's check box, column 5 a volume type code.
    struct { void* p; int n; } f[kRouteColumns] = {
        {&e->EnableRoute, 0}, {e->Route, 20}, {e->SubRoute, 20}, {e->Type, 16}, {e->Account, 8},
        {&e->VolTypeCode, 0}, {e->Expiration, 16}, {e->AfterHours, 20}, {e->AHrsSubRoute, 20}, {e->SelectiveRoute, 80},
    };
    if (nColumn < 0 || nColumn >= kRouteColumns) return nullptr;
    *pnLength = f[nColumn].n;
    return f[nColumn].p;
}

// The page the list sits on relays its children's notifications back to them.
LRESULT CALLBACK PageProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    BOOL bHandled = FALSE;
    LRESULT r = ReflectChildMessage(hWnd, uMsg, wParam, lParam, &bHandled);
    // The relay's result counts only if a child handled the message; everything else needs the
    // default processing.
    if (bHandled) return r;
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// Builds a real page with a real list view for each test, because clicks, check boxes and editors
// work through window messages between the two.
struct RouteList : ::testing::Test {
    kdtest::InstallDir dir;
    WorkingData data;
    HWND hPage = nullptr, hList = nullptr;
    CRouteDefaultsList* pList = nullptr;

    void SetUp() override {
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&icc);
        std::string t = RoutesText();
        // The route table must be filled before the list is built, since the constructor loads the
        // editors from it. Five is the number of entries, with NSDQ counted once per sub-route.
        ASSERT_EQ(5, ParseRoutesText(t.data(), t.size(), -1, false));
        WNDCLASSA wc = {};
        wc.lpfnWndProc = PageProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "KdRouteListPage";
        // The class stays registered after the first test, so later calls fail harmlessly and the
        // result is not looked at.
        RegisterClassA(&wc);
        // The page is shown because IsWindowVisible also looks at the parents; under a hidden page
        // an open editor would count as invisible.
        hPage = CreateWindowExA(0, "KdRouteListPage", "Exchange Defaults", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 980,
                                300, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        hList = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL, 0, 0,
                                960, 260, hPage, reinterpret_cast<HMENU>(IDC_EXCHANGE_ROUTES), GetModuleHandleA(nullptr),
                                nullptr);
        ASSERT_TRUE(hList);
        // 0x8006 is the page number the list answers to; DoDataExchange accepts it or 0 and
        // refuses another page's.
        pList = new CRouteDefaultsList(hList, reinterpret_cast<TdDlgData*>(&data), 0x8006, ExchangeField);
    }
    void TearDown() override {
        // The list object goes first, while its window still exists; destroying the page then
        // takes the child window with it.
        delete pList;
        if (hPage) DestroyWindow(hPage);
        // The route table is not part of the fixture, so an empty text is parsed to avoid leaving
        // these routes to other tests.
        ParseRoutesText("", 0, -1, false);
    }

    // The array may move with every entry added: take pointers after the last one.
    tdExchangeDefaultsRec* AddEntry(uint32_t uKey, const char* pszName, const char* pszRoute = "ARCA",
                                    const char* pszType = "LMT") {
        int n = TdExchangeCount(&data.td);
        TdSetExchangeCount(&data.td, n + 1);
        tdExchangeDefaultsRec* e = TdExchangeAt(&data.td, n);
        memset(e, 0, sizeof *e);
        TdSetExchangeKey(e, uKey);
        // The entry starts enabled, with code 1 ("Part") and texts that ARCA accepts for LMT, so a
        // test needs to change only what it is about.
        e->EnableRoute = 1;
        e->bMarker = 10;
        e->VolTypeCode = 1;
        lstrcpynA(e->ExchangeName, pszName, sizeof e->ExchangeName);
        lstrcpynA(e->Route, pszRoute, sizeof e->Route);
        lstrcpynA(e->Type, pszType, sizeof e->Type);
        strcpy(e->Account, "Margin");
        strcpy(e->Expiration, "DAY");
        strcpy(e->AfterHours, "No Selection");
        return e;
    }
    // The buffer starts empty, so a row that does not exist reads as "".
    std::string Cell(int nRow, int nColumn) {
        char sz[128] = "";
        LVITEMA it = {};
        it.iSubItem = nColumn;
        it.pszText = sz;
        it.cchTextMax = sizeof sz;
        SendMessageA(hList, LVM_GETITEMTEXTA, nRow, reinterpret_cast<LPARAM>(&it));
        return sz;
    }
    // Changes the text in the control; the working entry follows when DoDataExchange reads the
    // cells.
    void SetCellText(int nRow, int nColumn, const char* psz) {
        LVITEMA it = {};
        it.iSubItem = nColumn;
        it.pszText = const_cast<char*>(psz);
        SendMessageA(hList, LVM_SETITEMTEXTA, nRow, reinterpret_cast<LPARAM>(&it));
    }
    std::vector<std::string> Items(HWND hCombo) {
        std::vector<std::string> v;
        int n = static_cast<int>(SendMessageA(hCombo, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char sz[64];
            ComboGetItemText(hCombo, i, sz, sizeof sz);
            v.push_back(sz);
        }
        return v;
    }
    // Chooses the text in the open editor as the mouse would.
    void Choose(int nEditor, const char* pszText) {
        HWND h = pList->Editor(nEditor);
        int n = ComboFindExact(h, pszText);
        // A failed ASSERT leaves this helper only, not the calling test, which then carries on
        // with the old selection.
        ASSERT_GE(n, 0) << pszText;
        ComboSetCurSel(h, n);
        // Selecting by message does not make a combo box notify its parent, so the notification is
        // sent by hand to the list, which is the editors' parent.
        SendMessageA(hList, WM_COMMAND, MAKEWPARAM(nEditor, CBN_SELCHANGE), reinterpret_cast<LPARAM>(h));
    }
    // The second argument gives the direction: 0 writes the working entries to the cells and runs
    // the route checks, 1 reads the cells into the entries.
    void WriteAll() { ASSERT_TRUE(pList->DoDataExchange(nullptr, 0, kRouteAllCells, 0)); }
};

TEST_F(RouteList, ColumnsAndEditorsComeFromTheRouteTable) {
    const char* texts[] = {"Exchange", "Route", "SubRoute", "Type", "Account", "VolType", "Expiration",
                           "After Hours", "AfterHrsSubRoute", "Selective Route"};
    const int widths[] = {98, 82, 90, 74, 58, 56, 74, 82, 99, 140};
    for (int i = 0; i < kRouteColumns; ++i) {
        char sz[64] = "";
        LVCOLUMNA c = {};
        c.mask = LVCF_TEXT | LVCF_WIDTH;
        c.pszText = sz;
        c.cchTextMax = sizeof sz;
        ASSERT_TRUE(SendMessageA(hList, LVM_GETCOLUMNA, i, reinterpret_cast<LPARAM>(&c)));
        EXPECT_STREQ(texts[i], sz);
        EXPECT_EQ(widths[i], c.cx) << texts[i];
    }
    EXPECT_TRUE(SendMessageA(hList, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_CHECKBOXES);
    for (int n = 1; n <= kRouteEditors; ++n) {
        ASSERT_TRUE(pList->Editor(n));
        EXPECT_EQ(n, GetDlgCtrlID(pList->Editor(n)));
        // The two low style bits hold the combo box type, and CBS_DROPDOWNLIST has both set, so no
        // free text can be typed.
        EXPECT_EQ(CBS_DROPDOWNLIST, GetWindowLongA(pList->Editor(n), GWL_STYLE) & 3);
        EXPECT_FALSE(IsWindowVisible(pList->Editor(n)));
    }
    EXPECT_EQ((std::vector<std::string>{"ARCA", "NSDQ", "SEL"}), Items(pList->Editor(1))) << "HIDE left out, NSDQ once";
    EXPECT_EQ(1, SendMessageA(pList->Editor(1), CB_GETITEMDATA, 1, 0)) << "the entry index";
    // The item data is the index in the route table, not the position in the editor: SEL is third
    // here but entry 4, after the second NSDQ and HIDE.
    EXPECT_EQ(4, SendMessageA(pList->Editor(1), CB_GETITEMDATA, 2, 0));
    EXPECT_EQ((std::vector<std::string>{"No Selection", "ARCA", "NSDQ", "SEL"}), Items(pList->Editor(7)));
    // "No Selection" stands for no route, so it carries -1, which cannot be mistaken for entry 0.
    EXPECT_EQ(-1, SendMessageA(pList->Editor(7), CB_GETITEMDATA, 0, 0));
    EXPECT_EQ((std::vector<std::string>{"Margin", "Cash"}), Items(pList->Editor(4)));
    EXPECT_EQ(1, SendMessageA(pList->Editor(4), CB_GETITEMDATA, 1, 0));
}

TEST_F(RouteList, RowsOfKeysBelowSixteenAreSortedInOthersAppended) {
    // Only keys below 16 are sorted in. 100 and 200 are appended, 5 goes before 100, 7 goes
    // between 5 and 100, and 300 is appended, so the larger keys keep the order in which they
    // came.
    struct { uint32_t key; const char* name; } rows[] = {{100, "NYSE"}, {200, "AMEX"}, {5, "BOX"}, {7, "CBOE"}, {300, "ARCX"}};
    for (const auto& r : rows) AddEntry(r.key, r.name);
    for (int i = 0; i < 5; ++i) pList->AddExchangeRow(TdExchangeAt(&data.td, i));
    const char* order[] = {"BOX", "CBOE", "NYSE", "AMEX", "ARCX"};
    const uint32_t keys[] = {5, 7, 100, 200, 300};
    ASSERT_EQ(5, pList->RowCount());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(order[i], Cell(i, 0));
        // The key must move with its row: NYSE is added as row 0 and ends as row 2.
        EXPECT_EQ(keys[i], pList->RowKey(i));
    }
}

TEST_F(RouteList, CellsGoToTheWorkingEntriesAndBackWithTheRouteChecks) {
    AddEntry(20, "NYSE", "GONE", "STP");
    AddEntry(21, "BATS", "NSDQ", "MKT");
    tdExchangeDefaultsRec* e = TdExchangeAt(&data.td, 0);   // the array is where it stays now
    tdExchangeDefaultsRec* f = TdExchangeAt(&data.td, 1);
    // Each value of row 0 is chosen to fail against ARCA: no STP, no DNR, no GTC. Row 1 holds only
    // values that NSDQ allows, AON with MKT among them.
    e->VolTypeCode = 3;
    strcpy(e->SelectiveRoute, ",A,");
    strcpy(e->Expiration, "GTC");
    strcpy(f->SubRoute, "S2");
    f->VolTypeCode = 2;
    f->EnableRoute = 0;
    strcpy(f->AfterHours, "ARCA");
    strcpy(f->Account, "Cash");
    for (int i = 0; i < 2; ++i) pList->AddExchangeRow(TdExchangeAt(&data.td, i));
    EXPECT_EQ("DNR", Cell(0, 5)) << "a new row shows the entry as it is";
    EXPECT_EQ("GONE", Cell(0, 1));
    WriteAll();
    // Row 0: a route the table lacks shows "No Selection" and takes entry 0's (ARCA's) lists.
    struct { int row, col; const char* text; } cells[] = {
        {0, 1, "No Selection"}, {0, 3, "No Selection"}, {0, 5, "Part"}, {0, 6, "No Selection"}, {0, 9, ",A,"},
        {1, 1, "NSDQ"}, {1, 2, "S2"}, {1, 3, "MKT"}, {1, 4, "Cash"}, {1, 5, "AON"}, {1, 6, "DAY"}, {1, 7, "ARCA"},
    };
    for (const auto& c : cells) EXPECT_EQ(c.text, Cell(c.row, c.col)) << c.row << "," << c.col;
    // The unknown route falls back to entry 0, while "NSDQ" with "S2" gives 2, so the index
    // depends on the sub-route as well as the name.
    EXPECT_EQ(0, pList->RowRoute(0));
    EXPECT_EQ(2, pList->RowRoute(1));
    // What a check changed is in the working entry at once.
    EXPECT_STREQ("No Selection", e->Type);
    EXPECT_EQ(1, e->VolTypeCode);
    EXPECT_STREQ("No Selection", e->Expiration);
    EXPECT_STREQ("GONE", e->Route) << "the route cell alone is not read back";
    EXPECT_FALSE(ListView_GetCheckState(hList, 1));

    // Reading: every cell into its field, with the reading rules.
    SetCellText(1, 9, "No Selection");
    SetCellText(1, 6, "");
    // NSDQ does not offer DNR, yet the code 3 is stored: reading takes the cells as they are and
    // does not repeat the route checks.
    SetCellText(1, 5, "DNR");
    SetCellText(1, 8, "S1");
    // The cell code limits the reading to row 1, so the "GONE" of row 0 survives until the full
    // read below replaces it with the text shown in the cell.
    ASSERT_TRUE(pList->DoDataExchange(nullptr, 1, RouteCellCode(1, kRouteAllColumns), 0));
    EXPECT_STREQ("", f->SelectiveRoute);
    EXPECT_STREQ("No Selection", f->Expiration);
    EXPECT_EQ(3, f->VolTypeCode);
    EXPECT_STREQ("S1", f->AHrsSubRoute);
    EXPECT_EQ(0, f->EnableRoute);
    ASSERT_TRUE(pList->DoDataExchange(nullptr, 1, kRouteAllCells, 0));
    EXPECT_STREQ("No Selection", e->Route);
    // One cell; another page's exchange is refused.
    strcpy(e->Account, "Cash");
    ASSERT_TRUE(pList->DoDataExchange(nullptr, 0, RouteCellCode(0, 4), 0x8006));
    EXPECT_EQ("Cash", Cell(0, 4));
    EXPECT_FALSE(pList->DoDataExchange(nullptr, 0, kRouteAllCells, 0x8100));
}

TEST_F(RouteList, ChoosingARouteChecksSubRouteDestinationsTypesAndExpirations) {
    tdExchangeDefaultsRec* e = AddEntry(20, "NYSE", "ARCA", "LMT");
    // All these values fit ARCA with LMT except the destinations, so the first write changes
    // neither volume type nor expiration and the later changes come from choosing the route.
    e->VolTypeCode = 2;
    strcpy(e->SelectiveRoute, ",A,X,");
    strcpy(e->Expiration, "IOC");
    pList->AddExchangeRow(e);
    WriteAll();
    EXPECT_EQ("AON", Cell(0, 5)) << "ARCA allows AON for LMT";
    ASSERT_TRUE(pList->BeginEdit(0, 1));
    EXPECT_TRUE(IsWindowVisible(pList->Editor(1)));
    EXPECT_EQ("ARCA", Items(pList->Editor(1))[SendMessageA(pList->Editor(1), CB_GETCURSEL, 0, 0)]);
    Choose(1, "NSDQ");
    EXPECT_EQ("NSDQ", Cell(0, 1));
    EXPECT_EQ("S1", Cell(0, 2)) << "an empty sub-route becomes the route's first";
    // Destinations are filtered one by one: NSDQ has A but not X, so ",A,X," becomes ",A,". LMT
    // exists on both routes and stays.
    EXPECT_EQ(",A,", Cell(0, 9));
    EXPECT_EQ("Part", Cell(0, 5)) << "NSDQ allows AON for MKT only";
    EXPECT_EQ("No Selection", Cell(0, 6)) << "IOC is not NSDQ's";
    EXPECT_STREQ("NSDQ", e->Route);
    EXPECT_STREQ("S1", e->SubRoute);
    EXPECT_STREQ(",A,", e->SelectiveRoute);
    EXPECT_EQ(1, e->VolTypeCode);

    // Sub-routes of the row's route only.
    ASSERT_TRUE(pList->BeginEdit(0, 2));
    // Both sub-routes are listed although the row now stands on the S1 entry; the editor gathers
    // them from every NSDQ entry.
    EXPECT_EQ((std::vector<std::string>{"S1", "S2"}), Items(pList->Editor(2)));
    Choose(2, "S2");
    EXPECT_STREQ("S2", e->SubRoute);
    // The order type's list, then the volume types it allows.
    ASSERT_TRUE(pList->BeginEdit(0, 3));
    EXPECT_EQ((std::vector<std::string>{"No Selection", "LMT", "MKT", "STP"}), Items(pList->Editor(3)));
    Choose(3, "MKT");
    ASSERT_TRUE(pList->BeginEdit(0, 5));
    // The list depends on the order type just chosen: for MKT the AON mask 2 matches, so AON is
    // offered; for LMT it would be missing.
    EXPECT_EQ((std::vector<std::string>{"Part", "AON"}), Items(pList->Editor(5)));
    Choose(5, "AON");
    EXPECT_EQ(2, e->VolTypeCode);
    ASSERT_TRUE(pList->BeginEdit(0, 6));
    EXPECT_EQ((std::vector<std::string>{"No Selection", "DAY"}), Items(pList->Editor(6))) << "GTC is for STP";
    ASSERT_TRUE(pList->BeginEdit(0, 3));
    // Changing the order type alone also repeats the volume type check, as AON was valid for MKT
    // only.
    Choose(3, "LMT");
    EXPECT_EQ("Part", Cell(0, 5)) << "a volume type the new order type does not allow";
    EXPECT_EQ(1, e->VolTypeCode);

    // Back to ARCA: a sub-route ARCA does not have is cleared; no destinations.
    ASSERT_TRUE(pList->BeginEdit(0, 1));
    Choose(1, "ARCA");
    EXPECT_EQ("", Cell(0, 2));
    EXPECT_STREQ("", e->SubRoute);
    EXPECT_EQ("No Selection", Cell(0, 9));
    // The cell and the field differ on purpose: the cell says "No Selection" while the entry holds
    // an empty string.
    EXPECT_STREQ("", e->SelectiveRoute);
    // BeginEdit returns false when there is nothing to choose from; column 0 has no editor at all,
    // only the check box.
    EXPECT_FALSE(pList->BeginEdit(0, 2)) << "ARCA has no sub-routes";
    EXPECT_FALSE(pList->BeginEdit(0, 0));
    // After hours: its own sub-route column.
    ASSERT_TRUE(pList->BeginEdit(0, 7));
    Choose(7, "NSDQ");
    EXPECT_STREQ("NSDQ", e->AfterHours);
    EXPECT_STREQ("S1", e->AHrsSubRoute);
    ASSERT_TRUE(pList->BeginEdit(0, 8));
    // Columns 2 and 8 share editor 2, which is refilled for each opening. The row's own route is
    // ARCA, without sub-routes, so these two can only come from the after hours route NSDQ.
    EXPECT_EQ((std::vector<std::string>{"S1", "S2"}), Items(pList->Editor(2)));
    ASSERT_TRUE(pList->BeginEdit(0, 4));
    Choose(4, "Cash");
    EXPECT_STREQ("Cash", e->Account);
}

TEST_F(RouteList, ClickingACellOpensItsEditorOverTheCell) {
    AddEntry(20, "NYSE", "NSDQ", "LMT");
    AddEntry(21, "BATS", "ARCA", "MKT");
    for (int i = 0; i < 2; ++i) pList->AddExchangeRow(TdExchangeAt(&data.td, i));
    WriteAll();
    // LVM_GETSUBITEMRECT takes its input in the rectangle itself: left holds the part wanted and
    // top the column, here 3. Both are overwritten with the result.
    RECT rc = {LVIR_BOUNDS, 3, 0, 0};
    ASSERT_TRUE(SendMessageA(hList, LVM_GETSUBITEMRECT, 1, reinterpret_cast<LPARAM>(&rc)));
    kdtest::ClickAt(hList, rc.left + 5, (rc.top + rc.bottom) / 2);
    // Messages are pumped until the editor opens, so the test does not depend on it being open
    // when the click returns.
    ASSERT_TRUE(kdtest::PumpUntil([&] { return pList->EditRow() == 1; }));
    EXPECT_EQ(3, pList->EditColumn());
    HWND h = pList->Editor(3);
    EXPECT_TRUE(IsWindowVisible(h));
    char sz[32];
    ASSERT_GE(ComboGetSelected(h, sz, sizeof sz, nullptr), 0);
    EXPECT_STREQ("MKT", sz);
    RECT re;
    GetWindowRect(h, &re);
    // GetWindowRect gives screen coordinates, but the cell's rectangle is relative to the list;
    // both corners are converted before comparing.
    MapWindowPoints(nullptr, hList, reinterpret_cast<POINT*>(&re), 2);
    // The editor sits 2 pixels right of the cell's left edge and 2 above its top.
    EXPECT_EQ(rc.left + 2, re.left);
    EXPECT_EQ(rc.top - 2, re.top);
    // A click on the frame closes the editor.
    SendMessageA(hList, WM_NCLBUTTONDOWN, HTBORDER, 0);
    EXPECT_FALSE(IsWindowVisible(h));
    // A row and column of -1 mean that no cell is being edited.
    EXPECT_EQ(-1, pList->EditRow());
    EXPECT_EQ(-1, pList->EditColumn());
}

TEST_F(RouteList, UncheckingARowClearsItsEnableRouteAtOnce) {
    AddEntry(20, "NYSE");
    AddEntry(21, "BATS");
    tdExchangeDefaultsRec* e = TdExchangeAt(&data.td, 0);
    tdExchangeDefaultsRec* f = TdExchangeAt(&data.td, 1);
    pList->AddExchangeRow(e);
    pList->AddExchangeRow(f);
    EXPECT_TRUE(ListView_GetCheckState(hList, 0));
    // Adding rows and setting their boxes must not write back a cleared box, so the entry still
    // holds 1.
    EXPECT_EQ(1, e->EnableRoute);
    ListView_SetCheckState(hList, 0, FALSE);
    // No DoDataExchange is needed here: the list view's change notice goes to the page, which
    // relays it to the list, and only the row concerned is updated.
    EXPECT_EQ(0, e->EnableRoute);
    EXPECT_EQ(1, f->EnableRoute);
    ListView_SetCheckState(hList, 0, TRUE);
    EXPECT_EQ(1, e->EnableRoute);
    // Writing takes the box from the working entry.
    f->EnableRoute = 0;
    WriteAll();
    EXPECT_FALSE(ListView_GetCheckState(hList, 1));
    EXPECT_TRUE(ListView_GetCheckState(hList, 0));
}

// "Selected Routes" driven from its own modal loop.
struct SelectedRoutes : RouteList {
    kdtest::ModalScript script;
    // Checks the rows (all when empty), reads the layout and presses the button.
    void Script(std::vector<int> rows, bool bCheckAll, int nButton, std::vector<std::string>* pShown,
                RECT* pOk = nullptr, RECT* pClient = nullptr) {
        // The lambda copies the pointers, not what they point to, so the vector and rectangles
        // must live until BeginEdit has returned.
        script.Add(kdtest::WhenShown([] { return kdtest::FindThreadWindow(nullptr, "Selected Routes"); }, [=](HWND hDlg) {
            HWND hSel = GetDlgItem(hDlg, IDC_SELECTED_ROUTES_LIST);
            int n = static_cast<int>(SendMessageA(hSel, LVM_GETITEMCOUNT, 0, 0));
            for (int i = 0; i < n; ++i) {
                char sz[32] = "";
                LVITEMA it = {};
                it.pszText = sz;
                it.cchTextMax = sizeof sz;
                SendMessageA(hSel, LVM_GETITEMTEXTA, i, reinterpret_cast<LPARAM>(&it));
                // The state is recorded before the loop below changes it: "+B" means that B was
                // checked when the dialog opened.
                pShown->push_back(std::string(ListView_GetCheckState(hSel, i) ? "+" : "-") + sz);
            }
            // Every row is set, not just the listed ones. Empty rows with bCheckAll false
            // therefore uncheck everything; bCheckAll checks everything.
            for (int i = 0; i < n; ++i) {
                bool bOn = bCheckAll;
                for (int r : rows) bOn = bOn || r == i;
                ListView_SetCheckState(hSel, i, bOn);
            }
            if (pOk) {
                GetWindowRect(GetDlgItem(hDlg, IDOK), pOk);
                MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(pOk), 2);
            }
            if (pClient) GetClientRect(hDlg, pClient);
            // Posted rather than sent, so the script step finishes before the dialog handles the
            // button and closes.
            PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hDlg, nButton)));
        }));
    }
};

TEST_F(SelectedRoutes, OkKeepsTheCheckedDestinationsInOrder) {
    tdExchangeDefaultsRec* e = AddEntry(20, "NYSE", "NSDQ");
    strcpy(e->SubRoute, "S1");
    strcpy(e->SelectiveRoute, ",B,");
    pList->AddExchangeRow(e);
    WriteAll();
    std::vector<std::string> shown;
    RECT rcOk = {}, rcClient = {};
    Script({0, 1}, false, IDOK, &shown, &rcOk, &rcClient);
    // Returns only after the dialog has closed, so the results can be checked straight away.
    ASSERT_TRUE(pList->BeginEdit(0, 9));
    EXPECT_FALSE(script.GaveUp());
    EXPECT_EQ((std::vector<std::string>{"-A", "+B"}), shown);
    // The text has a comma before, between and after the names, and the names follow the order of
    // the dialog's rows.
    EXPECT_EQ(",A,B,", Cell(0, 9));
    EXPECT_STREQ(",A,B,", e->SelectiveRoute);
    EXPECT_EQ(rcClient.right - 164, rcOk.left);
    EXPECT_EQ(rcClient.bottom - 30, rcOk.top);

    // Nothing checked: "No Selection" in the cell, an empty field.
    shown.clear();
    Script({}, false, IDOK, &shown);
    ASSERT_TRUE(pList->BeginEdit(0, 9));
    EXPECT_EQ((std::vector<std::string>{"+A", "+B"}), shown);
    EXPECT_EQ("No Selection", Cell(0, 9));
    EXPECT_STREQ("", e->SelectiveRoute);
    // Cancel changes nothing.
    shown.clear();
    // Checks A and then cancels; without the cancel the cell would read ",A,".
    Script({0}, false, IDCANCEL, &shown);
    ASSERT_TRUE(pList->BeginEdit(0, 9));
    EXPECT_EQ("No Selection", Cell(0, 9));
}

TEST_F(SelectedRoutes, TheTextStopsBelowEightyCharacters) {
    tdExchangeDefaultsRec* e = AddEntry(20, "NYSE", "SEL");
    pList->AddExchangeRow(e);
    WriteAll();
    std::vector<std::string> shown;
    Script({}, true, IDOK, &shown);
    ASSERT_TRUE(pList->BeginEdit(0, 9));
    EXPECT_EQ(15u, shown.size());
    // Each name adds 20 characters with its comma, plus the leading comma: three names make 61, a
    // fourth would make 81 and overrun the 80-byte field. Whole names are dropped, none is cut.
    std::string want = ",DEST00XXXXXXXXXXXXX,DEST01XXXXXXXXXXXXX,DEST02XXXXXXXXXXXXX,";
    EXPECT_EQ(want, Cell(0, 9));
    EXPECT_EQ(61u, strlen(e->SelectiveRoute));
}

// ---- control wrappers and placement ----

TEST(DlgControls, IntegerEditDropsLettersAndDots) {
    HWND hEdit = CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 80, 20, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    CIntEditCtrl edit(hEdit, true);
    kdtest::TypeText(hEdit, "12a-3.4");
    // The filter works character by character and does not check that the result is a number: a
    // minus passes even in the middle.
    EXPECT_EQ("12-34", kdtest::Text(hEdit));
    DestroyWindow(hEdit);
}

TEST(DlgControls, DropDownListCalls) {
    HWND hCombo = CreateWindowExA(0, "COMBOBOX", "", WS_POPUP | CBS_DROPDOWNLIST, 0, 0, 80, 120, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    CComboCtrl c(hCombo);
    EXPECT_EQ(0, c.AddItem("Margin", 10));
    EXPECT_EQ(1, c.AddItem("Cash", 20));
    EXPECT_EQ(1, c.SelectValue(20));
    char sz[16];
    LPARAM v = 0;
    EXPECT_EQ(1, c.GetSelected(sz, sizeof sz, &v));
    EXPECT_STREQ("Cash", sz);
    EXPECT_EQ(20, v);
    // A value that no item carries also removes the earlier selection, so the next query returns
    // -1, empties the text and sets the value to -1 instead of leaving "Cash" and 20 behind.
    EXPECT_EQ(-1, c.SelectValue(30)) << "no item carries it: no selection";
    EXPECT_EQ(-1, c.GetSelected(sz, sizeof sz, &v));
    EXPECT_STREQ("", sz);
    EXPECT_EQ(-1, v);
    EXPECT_EQ(0, c.FindExact("Margin"));
    // A plain combo box search would match the beginning of "Margin"; this one needs the whole
    // text.
    EXPECT_EQ(-1, c.FindExact("Marg"));
    EXPECT_FALSE(c.GetItemText(5, sz, sizeof sz));
    c.Reset();
    EXPECT_EQ(0, SendMessageA(hCombo, CB_GETCOUNT, 0, 0));
    HWND hTab = CreateWindowExA(0, WC_TABCONTROLA, "", WS_POPUP, 0, 0, 200, 40, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    EXPECT_EQ(0, TabInsertItem(hTab, 0, TCIF_TEXT | TCIF_PARAM, "Equities", -1, 7));
    // Inserting at 0 again pushes "Equities" to index 1, which is why tab 1 carries the value 7
    // below.
    EXPECT_EQ(0, TabInsertItem(hTab, 0, TCIF_TEXT | TCIF_PARAM, "Options", -1, 8));
    TCITEMA ti = {};
    ti.mask = TCIF_PARAM;
    SendMessageA(hTab, TCM_GETITEMA, 1, reinterpret_cast<LPARAM>(&ti));
    EXPECT_EQ(7, ti.lParam);
    DestroyWindow(hTab);
    DestroyWindow(hCombo);
}

TEST(DlgControls, ANewWindowCascadesPastTheWindowsOfItsKind) {
    bool bWasFree = g_Host.bFreeWindows;
    // The placement is tested with this global setting on; the old value is put back at the end
    // because other tests share it.
    g_Host.bFreeWindows = true;
    int nCaption = GetSystemMetrics(SM_CYCAPTION);
    // The expected step is the caption height plus 4, but at least 23: a caption of 19 gives 23,
    // one of 30 gives 34.
    int nStep = nCaption >= 19 ? nCaption + 4 : 23;
    const ViewType kKind = 470;
    std::vector<HWND> open;
    auto Make = [&](int x, int y) {
        HWND h = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, x, y, 100, 80, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        RegisterView(h, kKind, nullptr);
        open.push_back(h);
        return h;
    };
    HWND hNew = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    // The new window is registered under the same kind, so the search has to pass over the window
    // being placed; otherwise it could collide with itself.
    RegisterView(hNew, kKind, nullptr);
    RECT rc;
    CascadeWindowPos(hNew, nullptr, 50, 60, 100, 80, SWP_NOZORDER | SWP_NOACTIVATE, &rc);
    EXPECT_EQ(50, rc.left) << "no window of the kind: the position stays";
    EXPECT_EQ(60, rc.top);
    for (int i = 0; i < 3; ++i) Make(50 + i * nStep, 60 + i * nStep);
    // Asked for 51,61 while a window stands at 50,60: one pixel apart still counts as taken. Each
    // step lands one pixel from the next window, so three steps are needed; with a step of 23 the
    // result is 120,130.
    CascadeWindowPos(hNew, nullptr, 51, 61, 100, 80, SWP_NOZORDER | SWP_NOACTIVATE, &rc);
    EXPECT_EQ(51 + 3 * nStep, rc.left);
    EXPECT_EQ(61 + 3 * nStep, rc.top);
    RECT rw;
    GetWindowRect(hNew, &rw);
    // The rectangle handed back must agree with where the window really went.
    EXPECT_EQ(rc.left, rw.left);
    // Pushed past the right edge: it starts again at x = step.
    int cx = GetSystemMetrics(SM_CXSCREEN);
    // At cx - 120 a window 100 wide ends 20 pixels before the edge, so a step of at least 23
    // pushes it over. Only x starts again; y keeps its step down.
    Make(cx - 120, 300);
    CascadeWindowPos(hNew, nullptr, cx - 120, 300, 100, 80, SWP_NOZORDER | SWP_NOACTIVATE, &rc);
    EXPECT_EQ(nStep, rc.left);
    EXPECT_EQ(300 + nStep, rc.top);
    EXPECT_EQ(100, rc.right - rc.left);
    for (HWND h : open) {
        // The registration is removed while the handle is still valid, so no later cascade
        // measures a destroyed window.
        UnregisterView(h);
        DestroyWindow(h);
    }
    UnregisterView(hNew);
    DestroyWindow(hNew);
    g_Host.bFreeWindows = bWasFree;
}

TEST(DlgControls, OnlyChildNotificationsAreRelayed) {
    // Starts as TRUE so that the FALSE below proves the function sets the flag itself.
    BOOL bHandled = TRUE;
    // A zero lParam means there is no control window to relay to.
    EXPECT_EQ(0, ReflectChildMessage(nullptr, WM_COMMAND, MAKEWPARAM(5, 0), 0, &bHandled));
    EXPECT_FALSE(bHandled) << "a menu command has no child";
    bHandled = TRUE;
    ReflectChildMessage(nullptr, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, 3), 0, &bHandled);
    EXPECT_FALSE(bHandled);
}

} // namespace
