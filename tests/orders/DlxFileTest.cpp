// DLX layout files and the layout engine: fixtures written to a
// throw-away installation's "downloads\", loaded onto a real view of the kit (the algorithm
// strategy dialog's view 9417), the created windows read back.
#include <gtest/gtest.h>

#include "orders/LayoutControls.h"

#include <windows.h>
#include <commctrl.h>

#include <string.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "algostrategy_ids.h"
#include "orders/AlgoTypes.h"
#include "orders/Dlx.h"
#include "support/WinTest.h"
#include "toolkit/EventLog.h"
#include "viewkit.h"
#include "vovo.h"

using namespace kdtest;

namespace {

// KitErr appends here and SetUp clears it, so within a test the first element is the first error
// the kit reported since the fixture was set up. The list has to be static because the callback
// gets no pointer to the fixture.
std::vector<std::string> s_kitErrors;
void CALLBACK KitErr(LPCSTR text, LPCSTR) { s_kitErrors.push_back(text ? text : ""); }

LRESULT CALLBACK ViewProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefViewProc(h, m, w, l); }

// "a,b,c" from the pieces.
std::string Join(const std::vector<std::string>& v)
{
    // The separator goes in front of each piece but the first. An empty piece would leave two
    // commas side by side, which the loader reads as one separator, so callers pass "-" or "0"
    // where they have nothing to say.
    std::string s;
    for (size_t i = 0; i < v.size(); ++i)
        s += (i ? "," : "") + v[i];
    return s;
}

// A REGION line: number, id, name, caption, class, x, y, width, height, anchor, kind, shown,
// percent width, percent height, the four lists ("-" stands for none: no field can be empty) and
// the text.
std::string Region(int n, int id, const std::string& name, int kind = 0, int shown = 1,
                   const std::string& tail = "0,0,200,100,0", const std::string& lists = "-,-,-,-")
{
    // tail and lists are already joined pieces: tail holds five fields (x, y, width, height,
    // anchor) and lists holds four. Region(1, 0, "R") gives
    // "REGION,1,0,R,cap,0,0,0,200,100,0,0,1,0,0,-,-,-,-,text". An argument with fewer fields would
    // shift those after it.
    return "REGION," + Join({std::to_string(n), std::to_string(id), name, "cap", "0", tail, std::to_string(kind),
                             std::to_string(shown), "0,0", lists, "text"}) +
           "\n";
}

// A CONTROL line, indented by four blanks: id, name, caption, class, x, y, width, height,
// anchor, shown, percent width, percent height, the four lists and the tab order.
std::string Control(int id, const std::string& name, int cls, int shown = 1, int tab = 0,
                    const std::string& geometry = "10,10,40,12", const std::string& caption = "Cap")
{
    // The four leading blanks are part of the format, because the loader takes the id from a fixed
    // column. Control(500, "A", 1) gives "    CONTROL,500,A,Cap,1,10,10,40,12,0,1,0,0,-,-,-,-,0".
    // The anchor is fixed at 0 here, so tests of other anchors spell out the line themselves.
    return "    CONTROL," + Join({std::to_string(id), name, caption, std::to_string(cls), geometry, "0",
                                  std::to_string(shown), "0,0,-,-,-,-", std::to_string(tab)}) +
           "\n";
}

// What CreateWindowEx was asked for (the classes may change their style afterwards: combo boxes
// and up-down controls move their border and scroll bar elsewhere), seen by a CBT hook.
struct Created {
    // Held as a copy, since the creation data the hook is handed is valid only during the hook
    // call.
    std::string cls;
    DWORD style;
};
std::vector<Created> s_created;
LRESULT CALLBACK CbtHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    // HCBT_CREATEWND arrives before the new window gets its first message, so the style read here
    // is the one passed to CreateWindowEx, before the window class can alter it.
    if (nCode == HCBT_CREATEWND) {
        const CREATESTRUCTA* cs = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
        // A class can be given as an atom instead of a name. The high word of the pointer is then
        // zero and it must not be read as a string, so a marker is stored in its place.
        s_created.push_back({HIWORD((UINT_PTR)cs->lpszClass) ? cs->lpszClass : "#atom", (DWORD)cs->style});
    }
    // The result of the next hook is passed on. A nonzero return for HCBT_CREATEWND would make
    // Windows destroy the window being created.
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

std::string ClassOf(HWND h)
{
    // The buffer starts empty, so a null or dead handle yields an empty string and a failed
    // comparison rather than leftover bytes.
    char sz[64] = "";
    GetClassNameA(h, sz, sizeof sz);
    return sz;
}

class DlxFileTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Done once for the whole suite, before the first view is created. KitErr is handed over
        // here, which is why its target outlives the single fixture objects.
        kdtest::InitLayoutControls(KitErr);
    }
    void SetUp() override
    {
        m_pDir = new InstallDir();
        // The directory has to exist before Write puts a layout into it, and the install path is
        // set before any load, since layout names are resolved below it.
        CreateDirectoryA(m_pDir->File("downloads").c_str(), nullptr);
        SetAlgoInstallPath(m_pDir->Path().c_str());
        // Leg count and text height are globals that loading reads, so each test starts from known
        // values. Tests that count on 16 for the text height, such as the leg rows, take it from
        // here.
        g_nDlxLegCount = 0;
        g_nDlxTextHeight = 16;
        s_kitErrors.clear();
        m_view = vwCreateView(GetModuleHandleA(nullptr), IDD_ALGO_STRATEGY, nullptr, ViewProc, nullptr);
        // A fatal failure here skips the test body, but gtest still runs TearDown, which is why
        // the view is checked for null there.
        ASSERT_NE(m_view, nullptr);
        m_hWnd = vwGetViewWindow(m_view);
    }
    void TearDown() override
    {
        DlxFreeRegions(&m_pList);
        if (m_view)
            vwCloseView(m_view);
        // The install path is reset before the directory object is deleted, so the loader is never
        // left pointed at an installation that is gone.
        SetAlgoInstallPath(nullptr);
        g_nDlxLegCount = 0;
        delete m_pDir;
    }
    void Write(const std::string& layout, const std::string& text)
    {
        m_pDir->Write("downloads\\" + layout + ".dlx", text);
    }
    int Load(const std::string& text, const std::string& layout = "T")
    {
        Write(layout, text);
        // LoadDlxFile refuses a list that is not empty, so the records of an earlier load are
        // freed first. This lets a test call Load repeatedly. Only the list is passed, not the
        // window, so a test that needs fresh windows opens a new view.
        DlxFreeRegions(&m_pList);
        return LoadDlxFile(m_hWnd, ("downloads\\" + layout).c_str(), &m_pList);
    }
    HWND Item(int id) { return GetDlgItem(m_hWnd, id); }
    // An id without a window gives 0, the same as a window with none of the bits set. Checks that
    // a bit is clear therefore say nothing about whether the window exists.
    LONG Style(int id) { return GetWindowLongA(Item(id), GWL_STYLE); }
    // The view's font, as its fields carry it (the view itself does not answer WM_GETFONT).
    HFONT ViewFont() { return (HFONT)SendMessageA(GetDlgItem(m_hWnd, IDOK), WM_GETFONT, 0, 0); }
    // The view's dialog base units as the kit takes them from its font: the average width of
    // the alphabet and the text height. A unit is a quarter of the first, an eighth of the second.
    void BaseUnits(int* pX, int* pY)
    {
        HDC hdc = GetDC(nullptr);
        HGDIOBJ old = SelectObject(hdc, ViewFont());
        TEXTMETRICA tm;
        GetTextMetricsA(hdc, &tm);
        SIZE sz;
        // The 52 letters give the average width as width / 52, rounded by way of the halves. A
        // width of 338 gives 338 / 26 = 13, then (13 + 1) / 2 = 7, so an average of 6.5 becomes 7.
        GetTextExtentPoint32A(hdc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &sz);
        // The old font goes back into the screen device context before it is released, so the
        // view's font does not stay selected in it.
        SelectObject(hdc, old);
        ReleaseDC(nullptr, hdc);
        *pX = (sz.cx / 26 + 1) / 2;
        *pY = tm.tmHeight;
    }
    int DluX(int n)
    {
        int x, y;
        BaseUnits(&x, &y);
        // MulDiv rounds to the nearest pixel instead of cutting off: with a base of 7, 10 units
        // are 17.5 and become 18. Expected positions therefore convert a sum of units in one call,
        // since converting the parts separately can differ by a pixel.
        return MulDiv(n, x, 4);
    }
    int DluY(int n)
    {
        int x, y;
        BaseUnits(&x, &y);
        return MulDiv(n, y, 8);
    }
    int TopOf(int id)
    {
        RECT r;
        GetWindowRect(Item(id), &r);
        // GetWindowRect answers in screen coordinates, and mapping both corners to the view makes
        // the top comparable with the y of a record.
        MapWindowPoints(nullptr, m_hWnd, (POINT*)&r, 2);
        return r.top;
    }

    InstallDir* m_pDir = nullptr;
    HVIEW m_view = nullptr;
    HWND m_hWnd = nullptr;
    // Owned by the fixture and freed in TearDown. Tests that build a list in a local pointer free
    // that one themselves.
    tdDlxItemRec* m_pList = nullptr;
};

} // namespace

// ---- the table of layout fixtures (8.120's edge cases) ----

TEST_F(DlxFileTest, AControlBeforeEveryRegionLoadsNothing)
{
    // The CONTROL line comes before any REGION, so it has no region to hang on. The load gives up
    // with 0 even though a good REGION follows, and no window is made.
    EXPECT_EQ(Load("// a comment\n" + Control(500, "A", 1) + Region(1, 0, "R")), 0);
    EXPECT_EQ(Item(500), nullptr);
    // A comment that mentions CONTROL is a comment.
    EXPECT_EQ(Load("// CONTROL first\n" + Region(1, 0, "R") + Control(500, "A", 1)), 1);
    ASSERT_NE(m_pList, nullptr);
    EXPECT_NE(Item(500), nullptr);
}

TEST_F(DlxFileTest, AnEmptyFieldShiftsTheFollowingOnes)
{
    // The two commas after 7 count as one separator, so each later value lands one field too
    // early: "Name" is taken for the id, "Caption" for the name, "0" for the caption and 1 for the
    // class. x is then 2, y is 300 and the width 40.
    ASSERT_EQ(Load("REGION,7,,Name,Caption,0,1,2,300,40,0,0,1,0,0,-,-,-,-,the text\n"), 1);
    ASSERT_NE(m_pList, nullptr);
    EXPECT_EQ(m_pList->nRegion, 7);
    EXPECT_EQ(m_pList->nId, 0u);                     // "Name" read as a number
    EXPECT_STREQ(m_pList->szName, "Caption");
    EXPECT_STREQ(m_pList->szCaption, "0");
    EXPECT_EQ(m_pList->nClass, 1u);
    EXPECT_EQ(m_pList->x, 2);
    EXPECT_EQ(m_pList->y, 300);
    EXPECT_EQ(m_pList->cx, 40);
    // At the far end of the same shift the free text falls into the last of the four lists, and
    // nothing is left over for the text itself.
    EXPECT_STREQ(m_pList->szHeightList, "the text");
    EXPECT_STREQ(m_pList->szText, "");
}

TEST_F(DlxFileTest, RegionAndControlFieldsAreRead)
{
    // Blanks around a field are trimmed, and the last field of a REGION takes the rest of the
    // line, commas included but without the line end. The key line carries several pairs at once,
    // and its unknown key <Other> must not disturb the ones before it.
    ASSERT_EQ(Load("REGION,3,901,  IDC_Main ,  A caption ,0,1,2,300,40,2,1,1,25,75,L1,T1+T2,W1,H1,rest of, the line\r\n"
                   "    CONTROL,1201, STRATEGY , Strategy:,8,5,6,70,80,3,1,33,66,A,B,C,D,4\n"
                   "\t<MISC><PREC 2 1.00 4><INIT><5><MOD><20000><SAVE><1><INDEX><1,2,3><Other><x>\n"),
              1);
    tdDlxItemRec* r = m_pList;
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->nRegion, 3);
    EXPECT_EQ(r->nId, 901u);
    EXPECT_STREQ(r->szName, "IDC_Main");
    EXPECT_STREQ(r->szCaption, "A caption");
    EXPECT_EQ(r->nAnchor, 2u);
    EXPECT_EQ(r->nRegionKind, 1u);
    EXPECT_EQ(r->bShown, 1u);
    EXPECT_EQ(r->bEnabled, 1u);
    EXPECT_EQ(r->nPercentWidth, 25);
    EXPECT_EQ(r->nPercentHeight, 75);
    EXPECT_STREQ(r->szLeftList, "L1");
    EXPECT_STREQ(r->szTopList, "T1+T2");
    EXPECT_STREQ(r->szWidthList, "W1");
    EXPECT_STREQ(r->szHeightList, "H1");
    EXPECT_STREQ(r->szText, "rest of, the line");
    tdDlxItemRec* c = r->pNextControl;
    ASSERT_NE(c, nullptr);
    // A control has -1 as its region number, which keeps it apart from region records that share
    // the same structure.
    EXPECT_EQ(c->nRegion, -1);
    EXPECT_EQ(c->nId, 1201u);
    EXPECT_STREQ(c->szName, "STRATEGY");
    EXPECT_STREQ(c->szCaption, "Strategy:");
    EXPECT_EQ(c->nClass, 8u);
    EXPECT_EQ(c->x, 5);
    EXPECT_EQ(c->y, 6);
    EXPECT_EQ(c->cx, 70);
    EXPECT_EQ(c->cy, 80);
    EXPECT_EQ(c->nAnchor, 3u);
    EXPECT_EQ(c->nPercentWidth, 33);
    EXPECT_EQ(c->nPercentHeight, 66);
    EXPECT_STREQ(c->szHeightList, "D");
    EXPECT_EQ(c->nTabOrder, 4);
    EXPECT_STREQ(c->szMisc, "PREC 2 1.00 4");
    EXPECT_STREQ(c->szInit, "5");
    // The MOD value is read as hexadecimal: the text 20000 becomes 0x20000, not twenty thousand.
    EXPECT_EQ(c->nStyleBits, 0x20000u);
    EXPECT_EQ(c->bSave, 1);
    EXPECT_STREQ(c->szIndex, "1,2,3");
    EXPECT_EQ(c->pszAction, nullptr);
    EXPECT_EQ(c->pNextControl, nullptr);
    EXPECT_EQ(r->pNextRegion, nullptr);
}

TEST_F(DlxFileTest, ATabIndentedControlLosesThreeCharactersOfItsId)
{
    // The loader skips 12 characters, four blanks and "CONTROL,", to reach the id. With a single
    // TAB that part is only 9 characters long, so "123" is skipped as well and id 1234 is read as
    // 4.
    ASSERT_EQ(Load(Region(1, 0, "R") + "\tCONTROL,1234,A,Cap,0,1,1,20,10,0,1,0,0,-,-,-,-,0\n"), 1);
    ASSERT_NE(m_pList->pNextControl, nullptr);
    EXPECT_EQ(m_pList->pNextControl->nId, 4u);
    EXPECT_NE(Item(4), nullptr);
}

TEST_F(DlxFileTest, ClassFifteenMarksTheDialogsOwnControl)
{
    // The bit is set beforehand so that its clearing by a class other than 15 can be seen. OK goes
    // the other way, with class 15 setting the bit.
    SetWindowLongA(Item(IDCANCEL), GWL_STYLE, Style(IDCANCEL) | 0x8000);
    ASSERT_EQ(Load(Region(1, 0, "R") + Control(IDOK, "OKBTN", 15) + "\t<MISC><SHOULD NOT READ>\n" +
                   Control(IDCANCEL, "CXL", 3, 1, 0, "10,10,40,12", "Other") + "\t<INIT><NOPE>\n" +
                   Control(600, "NEW", 15) + "\t<MISC><READ>\n"),
              1);
    // Three cases follow: an id the dialog owns with class 15, one it owns with another class, and
    // an id it lacks with class 15. A record is made for each. Only the third reads its key lines,
    // and none of them creates a window.
    tdDlxItemRec* ok = DlxFindControl(IDOK, m_pList);
    tdDlxItemRec* cxl = DlxFindControl(IDCANCEL, m_pList);
    tdDlxItemRec* n = DlxFindControl(600, m_pList);
    ASSERT_TRUE(ok && cxl && n);
    EXPECT_TRUE(Style(IDOK) & 0x8000);
    EXPECT_FALSE(Style(IDCANCEL) & 0x8000);   // any other class clears it
    EXPECT_STREQ(ok->szMisc, "");             // an existing id: no key lines
    EXPECT_STREQ(cxl->szInit, "");
    EXPECT_EQ(Text(Item(IDOK)), "OK");         // no new window: the dialog's own keeps its text
    EXPECT_EQ(Text(Item(IDCANCEL)), "Cancel");
    EXPECT_STREQ(n->szMisc, "READ");           // no dialog control: key lines read, no window
    EXPECT_EQ(Item(600), nullptr);
    // The skipped key lines were not taken for anything else.
    EXPECT_EQ(m_pList->pNextRegion, nullptr);
    int nControls = 0;
    for (tdDlxItemRec* c = m_pList->pNextControl; c; c = c->pNextControl)
        ++nControls;
    EXPECT_EQ(nControls, 3);
}

TEST_F(DlxFileTest, LegRowsFollowTheLegCount)
{
    // The number before LEG counts from 0, so with two legs rows 0 and 1 show and row 2 is hidden.
    // XLEG has no digit and stays hidden. EXTENDING makes a control taller by 12 for each leg, and
    // EXTENDED moves it down by the same amount.
    const std::string text = Region(1, 0, "R") + Control(700, "L0", 1, 1, 0, "10,20,40,12") + "\t<MISC><0LEG>\n" +
                             Control(702, "L2", 1, 1, 0, "10,20,40,12") + "\t<MISC><2 LEG>\n" +
                             Control(703, "XG", 1, 1, 0, "10,20,40,12") + "\t<MISC><XLEG>\n" +
                             Control(704, "EXT", 1, 1, 0, "10,20,40,12") + "\t<MISC><EXTENDING>\n" +
                             Control(705, "EXD", 1, 1, 0, "10,20,40,12") + "\t<MISC><EXTENDED>\n";
    g_nDlxLegCount = 2;
    ASSERT_EQ(Load(text), 1);
    EXPECT_TRUE(Style(700) & WS_VISIBLE);
    EXPECT_FALSE(Style(702) & WS_VISIBLE);   // leg 2 of 2 legs: hidden
    EXPECT_FALSE(Style(703) & WS_VISIBLE);   // no leg digit
    // A hidden leg row is not moved: it stays at the 20 units of the file. The EXTENDED control
    // goes to 20 + 2 * 12 = 44, while the EXTENDING one keeps its top and grows to 12 + 24 = 36
    // units.
    EXPECT_EQ(TopOf(702), DluY(20));
    EXPECT_EQ(TopOf(705), DluY(20 + 2 * 12));
    RECT r;
    GetWindowRect(Item(704), &r);
    EXPECT_EQ(r.bottom - r.top, DluY(12 + 2 * 12));
    for (tdDlxItemRec* c = m_pList->pNextControl; c; c = c->pNextControl)
        EXPECT_EQ(c->bShown, 1u) << c->szName;   // only the window is hidden
    // A fresh view is needed before the same text is loaded again, because an id that already has
    // a window gets no second one and would keep the look it had with two legs.
    vwCloseView(m_view);
    m_view = vwCreateView(GetModuleHandleA(nullptr), IDD_ALGO_STRATEGY, nullptr, ViewProc, nullptr);
    m_hWnd = vwGetViewWindow(m_view);
    g_nDlxLegCount = 3;
    ASSERT_EQ(Load(text), 1);
    EXPECT_TRUE(Style(702) & WS_VISIBLE);
    EXPECT_EQ(TopOf(702), DluY(20 + 2 * 16 - 8));   // twice the text height less 8
    // The shift is written into the record as well as the window, 20 + 32 - 8 = 44, unlike the
    // hiding of a row above, which leaves the record's shown flag alone.
    EXPECT_EQ(DlxFindControl(702, m_pList)->y, 20 + 2 * 16 - 8);
    EXPECT_EQ(TopOf(700), DluY(20));
}

TEST_F(DlxFileTest, AnEmptyInitPairStoresTheLineEnd)
{
    // Three key lines with different starts. The first has an empty value, so reading runs on past
    // the brackets to the line end. The second does not begin with TAB and is not a key line at
    // all. The third does, and the words before its first bracket are ignored.
    ASSERT_EQ(Load(Region(1, 0, "R") + Control(800, "A", 1) + "\t<INIT><>\n" + Control(801, "B", 1) +
                   "junk before\t<INIT><x>\n" + Control(802, "C", 1) + "\t ignored <INIT><7><MISC><M>\n"),
              1);
    EXPECT_STREQ(DlxFindControl(800, m_pList)->szInit, "\n");
    // A line not starting with TAB ends the key lines (and is passed over itself).
    EXPECT_STREQ(DlxFindControl(801, m_pList)->szInit, "");
    EXPECT_STREQ(DlxFindControl(802, m_pList)->szInit, "7");
    EXPECT_STREQ(DlxFindControl(802, m_pList)->szMisc, "M");
}

TEST_F(DlxFileTest, ActionsAreCutAt511AndJoined)
{
    // Each ACT value is cut by itself before it is appended, whether it comes on a new line or as
    // a second pair on the same one. The 600 letters shrink to 511, and the 20 and 2 that follow
    // are kept in full.
    std::string a(600, 'a'), b(20, 'b');
    ASSERT_EQ(Load(Region(1, 0, "R") + Control(810, "A", 1) + "\t<ACT><" + a + ">\n\t<ACT><" + b + "><ACT><cc>\n" +
                   Control(811, "B", 1)),
              1);
    tdDlxItemRec* c = DlxFindControl(810, m_pList);
    ASSERT_NE(c->pszAction, nullptr);
    EXPECT_EQ(std::string(c->pszAction), std::string(511, 'a') + b + "cc");
    // The buffer grows in steps of 512. The joined text needs 511 + 20 + 2 + 1 = 534 bytes with
    // its terminator, so one step is not enough and the capacity is at least 1024.
    EXPECT_EQ(c->nActionCapacity % 512, 0);
    EXPECT_GE(c->nActionCapacity, 511 + 20 + 2 + 1);
    EXPECT_EQ(DlxFindControl(811, m_pList)->pszAction, nullptr);
}

TEST_F(DlxFileTest, LimitsCutLongTexts)
{
    // Texts longer than their record fields are cut, not refused. The CONTROL line of 2000 letters
    // checks that an overlong line does not cost the loader its place: control 821 after it must
    // still be found.
    std::string misc(300, 'm'), name(60, 'n'), index(200, '1');
    ASSERT_EQ(Load(Region(1, 0, "R") + Control(820, name, 1) + "\t<MISC><" + misc + "><INDEX><" + index + ">\n" +
                   "    CONTROL," + std::string(2000, 'z') + "\n" + Control(821, "B", 1)),
              1);
    tdDlxItemRec* c = DlxFindControl(820, m_pList);
    EXPECT_EQ(strlen(c->szMisc), 127u);
    EXPECT_EQ(strlen(c->szName), 39u);
    // INDEX keeps one character less than MISC, 126 against 127, so the two limits cannot be
    // swapped for one another.
    EXPECT_EQ(strlen(c->szIndex), 126u);
    EXPECT_NE(DlxFindControl(821, m_pList), nullptr);
}

TEST_F(DlxFileTest, RegionKindTwoStartsCollapsed)
{
    ASSERT_EQ(Load(Region(1, 0, "R1") + Control(900, "A", 1) + Region(2, 0, "R2", 2, 1) + Control(901, "B", 1) +
                   Control(902, "C", 1, 0)),
              1);
    tdDlxItemRec* r2 = DlxFindRegion(2, m_pList);
    ASSERT_NE(r2, nullptr);
    // The file asks for this region to be shown, but kind 2 overrides that at load. The enabled
    // flag keeps the file's wish, so that a later expansion can tell which items may appear.
    EXPECT_EQ(r2->bShown, 0u);
    EXPECT_EQ(r2->bEnabled, 1u);
    EXPECT_EQ(DlxFindControl(901, m_pList)->bShown, 0u);
    EXPECT_EQ(DlxFindControl(900, m_pList)->bShown, 1u);
    EXPECT_EQ(DlxFindRegion(1, m_pList)->bShown, 1u);
}

TEST_F(DlxFileTest, TabOrdersAreVisitedInOrder)
{
    // The file lists tab orders 3, 1, 2, 0. Order 0 means no tab stop: edits are created with
    // WS_TABSTOP, and the load takes it away from 1004.
    ASSERT_EQ(Load(Region(1, 0, "R") + Control(1003, "C", 1, 1, 3) + Control(1001, "A", 1, 1, 1) +
                   Control(1002, "B", 1, 1, 2) + Control(1004, "D", 1, 1, 0)),
              1);
    EXPECT_FALSE(Style(1004) & WS_TABSTOP);
    EXPECT_TRUE(Style(1003) & WS_TABSTOP);
    // The dialog manager walks the children in window order, so the tab order is made by placing
    // the windows. GW_CHILD gives the topmost one, which has to be the lowest tab order.
    HWND first = GetWindow(m_hWnd, GW_CHILD);
    EXPECT_EQ(first, Item(1001));
    EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), Item(1002));
    EXPECT_EQ(GetWindow(Item(1002), GW_HWNDNEXT), Item(1003));
    // The search for the next tab stop is meant for visible controls, so the view is shown for
    // these checks, without being activated, and hidden again afterwards.
    ShowWindow(m_hWnd, SW_SHOWNA);
    EXPECT_EQ(GetNextDlgTabItem(m_hWnd, Item(1001), FALSE), Item(1002));
    EXPECT_EQ(GetNextDlgTabItem(m_hWnd, Item(1002), FALSE), Item(1003));
    EXPECT_NE(GetNextDlgTabItem(m_hWnd, Item(1003), FALSE), Item(1004));
    ShowWindow(m_hWnd, SW_HIDE);
}

TEST_F(DlxFileTest, AHugeTabOrderIsSortedNotCountedDown)
{
    // The largest int as a tab order: a loop that stepped through every number up to it would take
    // some two billion passes. The two controls with order 5 also check that equal orders keep the
    // order of the file.
    ASSERT_EQ(Load(Region(1, 0, "R") + Control(1011, "A", 1, 1, 2147483647) + Control(1012, "B", 1, 1, 5) +
                   Control(1013, "C", 1, 1, 5)),
              1);
    HWND first = GetWindow(m_hWnd, GW_CHILD);
    EXPECT_EQ(first, Item(1012));
    EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), Item(1013));
    EXPECT_EQ(GetWindow(Item(1013), GW_HWNDNEXT), Item(1011));
}

// A mixed layout: the view's own buttons among the fields, tab orders repeating and out of list
// order, untabbed fields between, a record repeating an id (no second window, its tab order the
// lower of the two), an id past 16 bits (the window takes the low word: a later field of that
// word is the same item). The children end with the tabbed ones on top, lowest tab order first,
// then the others as they were made: the view's own first, then the fields in list order.
TEST_F(DlxFileTest, AMixedLayoutOrdersEveryChildByTabOrder)
{
    // The children are noted before the load, since afterwards the original order of the view's
    // own ones could no longer be told from the placed ones.
    std::vector<HWND> before;
    for (HWND h = GetWindow(m_hWnd, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        before.push_back(h);
    std::string text = Region(1, 0, "R") + Control(IDOK, "OKBTN", 15, 1, 3) + Control(IDCANCEL, "CXL", 15, 1, 0);
    struct Rec {
        int id, tab;
    };
    // recs mirrors the layout text record by record and must be extended together with it. The
    // index in it decides between equal tab orders.
    std::vector<Rec> recs = {{IDOK, 3}, {IDCANCEL, 0}};
    for (int i = 0; i < 60; ++i) {
        // Gives 0, 5, 3, 1, 6, 4, 2 and then repeats, so every order from 0 to 6 turns up many
        // times and never in rising sequence.
        int tab = (i * 5) % 7;
        recs.push_back({2000 + i, tab});
        text += Control(2000 + i, "F" + std::to_string(i), i % 3 ? 1 : 0, 1, tab);
        // Halfway through, an id is repeated and a second region begins. Later fields belong to
        // that region, so the expected order holds only if tab orders are sorted across regions
        // and not within each.
        if (i == 20) {
            recs.push_back({2003, 1});
            text += Control(2003, "AGAIN", 1, 1, 1);
            text += Region(2, 0, "S");
        }
    }
    recs.push_back({70000, 2});
    text += Control(70000, "WIDE", 1, 1, 2);
    // 70000 less 65536 is 4464, the low word that both of the last two records share.
    recs.push_back({70000 & 0xFFFF, 6});
    text += Control(70000 & 0xFFFF, "LOW", 1, 1, 6);
    ASSERT_EQ(Load(text), 1);

    struct Tabbed {
        int tab, index;
        HWND h;
    };
    std::vector<Tabbed> tabbed;
    // Looking up the full 70000 finds no window, so the first of those two records drops out with
    // its tab order 2. The window counts with the 6 of the record that names 4464.
    for (size_t i = 0; i < recs.size(); ++i)
        if (HWND h = Item(recs[i].id))
            if (recs[i].tab > 0)
                tabbed.push_back({recs[i].tab, (int)i, h});
    std::stable_sort(tabbed.begin(), tabbed.end(),
                     [](const Tabbed& a, const Tabbed& b) { return a.tab != b.tab ? a.tab < b.tab : a.index < b.index; });
    std::vector<HWND> want;
    // A window already placed is not added again, so for a repeated id the first mention wins. As
    // the tabbed entries are sorted first, that is its lowest tab order.
    auto add = [&want](HWND h) {
        if (std::find(want.begin(), want.end(), h) == want.end())
            want.push_back(h);
    };
    for (const Tabbed& t : tabbed)
        add(t.h);
    // The view's own children come before the fields here because they were created earlier. Those
    // that were given a tab order are already in the list and are skipped.
    for (HWND h : before)
        add(h);
    for (const Rec& r : recs)
        if (HWND h = Item(r.id))
            add(h);
    std::vector<HWND> have;
    for (HWND h = GetWindow(m_hWnd, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        have.push_back(h);
    EXPECT_EQ(have, want);
    EXPECT_EQ(Item(70000), nullptr);
    EXPECT_EQ(GetWindowLongPtrA(Item(70000 & 0xFFFF), GWLP_ID), 70000 & 0xFFFF);
    EXPECT_TRUE(Style(2003) & WS_TABSTOP);
    EXPECT_FALSE(Style(2000) & WS_TABSTOP);
}

// ---- every class's window class and style ----

TEST_F(DlxFileTest, EveryClassGetsItsWindowClassAndStyle)
{
    // The styles are listed without WS_VISIBLE, which the loop adds for the shown variant. Classes
    // 4, 5, 9 and 15 are left out because they make no window; they have their own check further
    // down.
    struct {
        unsigned cls;
        const char* windowClass;
        DWORD style;
    } k[] = {
        {0, "Static", 0x40000000},          {1, "Edit", 0x40810080},
        {2, "Button", 0x40000007},          {3, "Button", 0x40010020},
        {6, "Button", 0x40010003},          {7, "ComboBox", 0x40A00042},
        {8, "ComboBox", 0x40A00003},        {10, "msctls_trackbar32", 0x40000000},
        {11, "msctls_updown32", 0x40800000}, {12, "Button", 0x40010009},
        {13, "pvLine32", 0x40000000},       {14, "VOVODateEdit32", 0x4000100C},
    };
    // Without a module and with the current thread's id the hook sees only windows created by this
    // thread, which is where DlxCreateControl runs.
    HHOOK hook = SetWindowsHookExA(WH_CBT, CbtHook, nullptr, GetCurrentThreadId());
    for (const auto& c : k) {
        for (unsigned shown = 0; shown < 2; ++shown) {
            tdDlxItemRec rec = {};
            rec.nRegion = -1;
            // Two ids for each class, hidden and shown: class 0 takes 2000 and 2001, class 14
            // takes 2028 and 2029. None is used twice in the view, and 2000 is read back at the
            // end for its position.
            rec.nId = 2000 + c.cls * 2 + shown;
            rec.nClass = c.cls;
            rec.bShown = rec.bEnabled = shown;
            rec.x = 4, rec.y = 4, rec.cx = 40, rec.cy = 12;
            strcpy(rec.szCaption, "Cap");
            // Emptied before each call so that the first entry is the control itself. A combo box
            // creates child windows of its own, and these are recorded behind it.
            s_created.clear();
            DlxCreateControl(m_hWnd, &rec);
            HWND h = Item((int)rec.nId);
            ASSERT_NE(h, nullptr) << c.cls;
            EXPECT_EQ(ClassOf(h), c.windowClass) << c.cls;
            ASSERT_FALSE(s_created.empty()) << c.cls;
            DWORD want = c.style | (shown ? WS_VISIBLE : 0);
            EXPECT_EQ(s_created[0].style, want) << "class " << c.cls << " shown " << shown << std::hex
                                                << " got 0x" << s_created[0].style;
            // Window class names do not depend on case, so the name asked for may be spelled
            // differently from the registered one that ClassOf returns.
            EXPECT_EQ(_stricmp(s_created[0].cls.c_str(), c.windowClass), 0) << s_created[0].cls;
            // What the window keeps: its child bit, visibility and the kind bits of the class.
            DWORD got = (DWORD)GetWindowLongA(h, GWL_STYLE);
            // Only the bits no class is expected to rewrite are compared: child, visible and the
            // low byte. The full style was already checked on the creation request.
            EXPECT_EQ(got & (WS_CHILD | WS_VISIBLE | 0xFF), want & (WS_CHILD | WS_VISIBLE | 0xFF)) << c.cls;
            if (c.style & WS_TABSTOP) {
                EXPECT_TRUE(got & WS_TABSTOP) << c.cls;
            }
        }
    }
    UnhookWindowsHookEx(hook);
    // MOD bits are or-ed in.
    tdDlxItemRec rec = {};
    rec.nId = 2100;
    rec.nClass = 0;
    rec.nStyleBits = 0x1;   // SS_CENTER
    rec.cx = rec.cy = 10;
    DlxCreateControl(m_hWnd, &rec);
    EXPECT_EQ((DWORD)Style(2100), 0x40000001u);
    // The other classes create no window.
    for (unsigned cls : {4u, 5u, 9u, 15u, 16u, 99u}) {
        tdDlxItemRec r = {};
        r.nId = 2200 + cls;
        r.nClass = cls;
        r.bShown = 1;
        r.cx = r.cy = 10;
        DlxCreateControl(m_hWnd, &r);
        EXPECT_EQ(Item((int)r.nId), nullptr) << cls;
    }
    // Fields take their position in dialog units of the view.
    RECT r;
    // The hidden window of class 0 serves for this: a hidden window has a rectangle too. Its
    // record asked for 40 by 12 units at 4, 4.
    GetWindowRect(Item(2000), &r);
    EXPECT_EQ(r.right - r.left, DluX(40));
    EXPECT_EQ(r.bottom - r.top, DluY(12));
    MapWindowPoints(nullptr, m_hWnd, (POINT*)&r, 2);
    EXPECT_EQ(r.left, DluX(4));
    EXPECT_EQ(r.top, DluY(4));
}

TEST_F(DlxFileTest, TheViewsFieldLimitStopsCreation)
{
    std::string text = Region(1, 0, "R");
    // More fields than the view can hold. They are tiny and overlap, since only their number
    // matters.
    for (int i = 0; i < 310; ++i)
        text += Control(3000 + i, "F", 0, 1, 0, "1,1,4,4");
    ASSERT_EQ(Load(text), 1);
    int n = 0;
    for (int i = 0; i < 310; ++i)
        n += Item(3000 + i) != nullptr;
    EXPECT_LT(n, 300);   // the dialog's own OK and Cancel count among the view's fields
    EXPECT_GT(n, 290);
    // The refusal reaches the test only through the kit's error callback, as Load still returns 1
    // and the list is complete.
    ASSERT_FALSE(s_kitErrors.empty());
    EXPECT_EQ(s_kitErrors[0], "ProtoView unable to allocate additional field");
    int nRecords = 0;
    for (tdDlxItemRec* c = m_pList->pNextControl; c; c = c->pNextControl)
        ++nRecords;
    EXPECT_EQ(nRecords, 310);   // the records stay: they take part in the layout
}

// ---- names that are no bare file names ----

TEST_F(DlxFileTest, ALayoutNameThatIsNoBareFileNameIsRefused)
{
    Write("X", Region(1, 0, "R"));
    // Y really exists one level above downloads, so the names that climb up to it fail because of
    // the name and not because the file is missing.
    m_pDir->Write("Y.dlx", Region(1, 0, "R"));
    for (const char* name : {"downloads\\..\\Y", "downloads\\..", "..\\Y", "downloads\\a\\X", "downloads/a/X",
                             "downloads\\C:X", "downloads\\CON", "downloads\\", "", "downloads\\X|", "C:\\X"}) {
        // A new null pointer for each name: the load would refuse a filled list for that reason
        // alone, and the check that nothing was stored would prove nothing.
        tdDlxItemRec* p = nullptr;
        EXPECT_EQ(LoadDlxFile(m_hWnd, name, &p), 0) << name;
        EXPECT_EQ(p, nullptr) << name;
        EXPECT_EQ(DlxWindowValue("WIDTH", name), -1) << name;
    }
    EXPECT_EQ(LoadDlxFile(m_hWnd, nullptr, &m_pList), 0);
    // The prefix may be written with either slash or left out, and all three forms load the same
    // file. The list is freed between them because a load needs an empty one.
    EXPECT_EQ(LoadDlxFile(m_hWnd, "downloads\\X", &m_pList), 1);
    DlxFreeRegions(&m_pList);
    EXPECT_EQ(LoadDlxFile(m_hWnd, "downloads/X", &m_pList), 1);
    DlxFreeRegions(&m_pList);
    EXPECT_EQ(LoadDlxFile(m_hWnd, "X", &m_pList), 1);
    // A list that is not empty is not loaded into.
    EXPECT_EQ(LoadDlxFile(m_hWnd, "X", &m_pList), 0);
    DlxFreeRegions(&m_pList);
    EXPECT_EQ(LoadDlxFile(m_hWnd, "downloads\\Missing", &m_pList), 0);
    EXPECT_NE(m_pDir->ReadEventLogs().find("DLX layout name refused: \"downloads\\..\\Y\""), std::string::npos);
}

TEST_F(DlxFileTest, WithoutAWindowOnlyTheRecordsAreRead)
{
    Write("N", Region(1, 0, "R") + Control(1, "A", 1) + "\t<MISC><M>\n" + Control(2, "B", 15));
    tdDlxItemRec* p = nullptr;
    // With no window there is nothing to create or look up, so the key lines are read and the
    // records linked just the same. A null window is thus a way to read a layout alone.
    ASSERT_EQ(LoadDlxFile(nullptr, "downloads\\N", &p), 1);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->pNextControl->szMisc, "M");
    EXPECT_EQ(p->pNextControl->pNextControl->nId, 2u);
    DlxFreeRegions(&p);
    // Freeing also sets the caller's pointer to null, which is what makes the list fit for the
    // next load.
    EXPECT_EQ(p, nullptr);
}

// ---- look-ups and changes ----

TEST_F(DlxFileTest, LookUps)
{
    ASSERT_EQ(Load(Region(1, 50, "R1") + Control(51, "PRICE", 1) + Control(52, "QTY", 1) + Control(53, "PRICE", 1) +
                   Control(54, "SPIN", 11) + Control(0, "PRICE", 1) + Region(2, 60, "IDC_Region5") +
                   Control(61, "PRICE", 1) + Control(62, "QTY", 0, 0) + Control(63, "SPIN2", 11, 1)),
              1);
    // The search takes in regions as well as controls: 50 is the id of the first region. Id 0 is
    // never found although one control has it, so 0 can stand for no result.
    EXPECT_EQ(DlxFindControl(50, m_pList), m_pList);
    EXPECT_EQ(DlxFindControl(53, m_pList)->nId, 53u);
    EXPECT_EQ(DlxFindControl(0, m_pList), nullptr);
    EXPECT_EQ(DlxFindControl(99, m_pList), nullptr);
    EXPECT_EQ(DlxFindRegion(2, m_pList)->nId, 60u);
    EXPECT_EQ(DlxFindRegion(3, m_pList), nullptr);

    EXPECT_EQ(DlxFindControlByName("price", m_pList), 0u);   // case matters
    EXPECT_EQ(DlxFindControlByName("PRICE", m_pList), 51u);
    // A count above 0 picks that many matches after the first: 1 gives 53 and 2 gives 61, the
    // PRICE with id 0 not being counted. A count of 0 goes on from the id found last, which is
    // kept between calls, so the order of these lines matters.
    EXPECT_EQ(DlxFindNextByName("PRICE", m_pList, 1), 53u);
    EXPECT_EQ(DlxFindNextByName("PRICE", m_pList, 2), 61u);   // id 0 is never found
    EXPECT_EQ(DlxFindNextByName("PRICE", m_pList, 4), 0u);
    EXPECT_EQ(DlxFindNextByName("PRICE", m_pList, 0), 51u);   // the last found id was cleared
    EXPECT_EQ(DlxFindNextByName("PRICE", m_pList, 0), 53u);

    EXPECT_EQ(DlxFindFollowingByName("PRICE", m_pList, 51), 53u);
    // QTY 52 stands before 53, and QTY 62 belongs to the next region, so neither is reported.
    EXPECT_EQ(DlxFindFollowingByName("QTY", m_pList, 53), 0u);   // only after it, in its region
    EXPECT_EQ(DlxFindFollowingByName("QTY", m_pList, 61), 62u);
    EXPECT_EQ(DlxFindFollowingByName("QTY", m_pList, 99), 0u);

    // The link between a spinner and its field lives in the up-down window, not in the records, so
    // it has to be made here before it can be found.
    SendMessageA(Item(54), UDM_SETBUDDY, (WPARAM)Item(52), 0);
    SendMessageA(Item(63), UDM_SETBUDDY, (WPARAM)Item(61), 0);
    EXPECT_EQ(DlxFindSpinnerOfBuddy(m_hWnd, 52, m_pList), 54u);
    EXPECT_EQ(DlxFindSpinnerOfBuddy(m_hWnd, 61, m_pList), 63u);
    EXPECT_EQ(DlxFindSpinnerOfBuddy(m_hWnd, 51, m_pList), 0u);
    DlxSetControlState(0, 63, m_pList);
    EXPECT_EQ(DlxFindSpinnerOfBuddy(m_hWnd, 61, m_pList), 0u);   // only enabled ones
    DlxSetControlState(1, 63, m_pList);

    DlxFindControl(52, m_pList)->cyCur = 17;
    // The height comes from the current size, which the layout may have changed, and not from the
    // 12 of the file.
    EXPECT_EQ(DlxControlHeight(52, m_pList), 17);
    EXPECT_EQ(DlxControlHeight(99, m_pList), 0);

    // Membership goes by the region's name, IDC_Region5. Its number in this layout is 2.
    EXPECT_TRUE(DlxIsInRegion5(61, m_pList));
    EXPECT_FALSE(DlxIsInRegion5(51, m_pList));
    EXPECT_FALSE(DlxIsInRegion5(60, m_pList));   // the region itself is not in it
    ShowWindow(m_hWnd, SW_SHOWNA);
    // The last argument matters for controls of IDC_Region5: 61 counts as visible with true and
    // not with false, while 51 lies outside that region and is visible with false.
    EXPECT_TRUE(DlxIsVisible(m_hWnd, 51, m_pList, false));
    EXPECT_FALSE(DlxIsVisible(m_hWnd, 62, m_pList, false));
    EXPECT_TRUE(DlxIsVisible(m_hWnd, 61, m_pList, true) && !DlxIsVisible(m_hWnd, 61, m_pList, false));
    ShowWindow(m_hWnd, SW_HIDE);
}

TEST_F(DlxFileTest, ChangingRecords)
{
    ASSERT_EQ(Load(Region(1, 50, "R1") + Control(51, "A", 0, 1, 0, "1,1,20,8", "First") + Control(52, "B", 0, 0) +
                   Control(53, "C", 3, 1, 0, "1,1,20,8", "Push") + Control(54, "D", 1, 1, 0, "1,1,20,8", "Edit")),
              1);
    // The return value only says whether the id was found. That is why 52 below gives 1 although
    // nothing changes: its file line had shown 0, which also left it not enabled.
    EXPECT_EQ(DlxShowControl(0, 51, m_pList), 1);
    EXPECT_EQ(DlxFindControl(51, m_pList)->bShown, 0u);
    EXPECT_EQ(DlxShowControl(1, 52, m_pList), 1);   // not enabled: stays hidden
    EXPECT_EQ(DlxFindControl(52, m_pList)->bShown, 0u);
    EXPECT_EQ(DlxShowControl(1, 99, m_pList), 0);
    EXPECT_FALSE(DlxIsControlShown(52, m_pList));
    // Enabling also shows the control, so no separate DlxShowControl is needed afterwards.
    EXPECT_EQ(DlxSetControlState(1, 52, m_pList), 1);
    EXPECT_TRUE(DlxIsControlShown(52, m_pList));
    EXPECT_EQ(DlxSetControlState(1, 99, m_pList), 0);

    EXPECT_EQ(DlxShowRegion(1, m_pList), 1);
    EXPECT_EQ(DlxFindControl(51, m_pList)->bShown, 1u);
    // Disabling 54 hides it as well, and showing the region again then skips it. Without the
    // enabled flag the region could not tell it from controls it had hidden itself.
    DlxSetControlState(0, 54, m_pList);
    EXPECT_EQ(DlxShowRegion(0, m_pList), 1);
    EXPECT_EQ(DlxShowRegion(1, m_pList), 1);
    EXPECT_EQ(DlxFindControl(54, m_pList)->bShown, 0u);   // a disabled control stays as it is
    EXPECT_EQ(DlxShowRegion(1, nullptr), 0);

    // A region counts as shown with a current height.
    EXPECT_FALSE(DlxIsControlShown(50, m_pList));
    m_pList->cyCur = 10;
    EXPECT_TRUE(DlxIsControlShown(50, m_pList));

    EXPECT_EQ(DlxSetControlData(53, 1234, m_pList), DlxFindControl(53, m_pList));
    // The data value has no field of its own: it is kept in the percent height, so it replaces any
    // percentage the layout gave this control.
    EXPECT_EQ(DlxFindControl(53, m_pList)->nPercentHeight, 1234);
    EXPECT_EQ(DlxSetControlData(99, 1, m_pList), nullptr);

    // All three windows get a foreign text so that a restored caption can be told from one that
    // was never changed.
    SetWindowTextA(Item(51), "x");
    SetWindowTextA(Item(53), "x");
    SetWindowTextA(Item(54), "x");
    DlxSetCaptions(m_hWnd, m_pList);
    EXPECT_EQ(Text(Item(51)), "First");
    EXPECT_EQ(Text(Item(53)), "Push");
    EXPECT_EQ(Text(Item(54)), "x");   // edits keep their text
}

TEST_F(DlxFileTest, ListTexts)
{
    // DlxListItem takes no buffer size. It writes at most 255 characters and the terminator, so
    // callers have to supply 256 bytes.
    char sz[256];
    EXPECT_EQ(DlxListItem("VWAP,TWAP,DMA\r\n", 2, sz), 2);
    EXPECT_STREQ(sz, "DMA");
    EXPECT_EQ(DlxListItem("VWAP,TWAP,DMA\r\n", 0, sz), 0);
    EXPECT_STREQ(sz, "VWAP");
    // Here an empty item keeps its place, unlike an empty field in a layout line, which is
    // swallowed.
    EXPECT_EQ(DlxListItem("VWAP,,DMA", 1, sz), 1);
    EXPECT_STREQ(sz, "");
    EXPECT_EQ(DlxListItem("VWAP,TWAP", 2, sz), -1);
    // An empty list still has an item 0, the empty text, whereas an index past the end gives -1.
    EXPECT_EQ(DlxListItem("", 0, sz), 0);
    std::string longItem(400, 'q');
    EXPECT_EQ(DlxListItem(longItem.c_str(), 0, sz), 0);
    EXPECT_EQ(strlen(sz), 255u);
    EXPECT_EQ(DlxListIndex("5,10,15\n", 10), 1);
    EXPECT_EQ(DlxListIndex("5,10,15\n", 15), 2);
    // A number that is not in the list comes back unchanged, so 7 here is the value and not a
    // position. In the next line "x" reads as 0 and therefore matches at position 1.
    EXPECT_EQ(DlxListIndex("5,10,15", 7), 7);
    EXPECT_EQ(DlxListIndex("5,x,15", 0), 1);
}

TEST_F(DlxFileTest, WholeFileLookUps)
{
    // The key lines after WINDOW hold a key without a value, one in the wrong case and a second
    // WIDTH. The first match wins, so WIDTH is 320 and not 999, and the REGION line ends the block
    // before DEPTH.
    Write("W", "// WINDOW in a comment\n" + Region(1, 0, "R") + "WINDOW\n\t<WIDTH><320>\n\t<NOVALUE>\n\t<height><9>\n"
               "\t<HEIGHT><200>\n\t<WIDTH><999>\nREGION,2,0,Second\n\t<DEPTH><4>\n");
    EXPECT_EQ(DlxWindowValue("WIDTH", "downloads\\W"), 320);
    EXPECT_EQ(DlxWindowValue("HEIGHT", "downloads\\W"), 200);   // case matters: "height" passed over
    EXPECT_EQ(DlxWindowValue("DEPTH", "downloads\\W"), 0);      // only the WINDOW key lines
    EXPECT_EQ(DlxWindowValue("WIDTH", "downloads\\None"), -1);
    Write("V", "REGION\n");
    // The file exists but has no WINDOW line, which gives 0. Only a file that cannot be read gives
    // -1.
    EXPECT_EQ(DlxWindowValue("WIDTH", "downloads\\V"), 0);

    Write("F", "// REGION,1,2,no\nWINDOW\nREGION,1,  Facilitated Desk  ,Name\nREGION,2,Other\n");
    char sz[128] = "keep";
    DlxFirstRegionTitle(sz, "downloads\\F");
    EXPECT_STREQ(sz, "Facilitated Desk");   // the third field counting the word REGION as the first
    // The empty fields vanish as they do in the loader, so counting REGION as the first field
    // leaves the desk title as the second and "x" as the third.
    Write("G", "REGION,,,  Desk Title  ,x\n");
    DlxFirstRegionTitle(sz, "downloads\\G");
    EXPECT_STREQ(sz, "x");
    strcpy(sz, "keep");
    // The first REGION line has only two fields, so the buffer keeps what it held. Callers can put
    // a default title in it beforehand.
    Write("H", "WINDOW\nREGION,1\n");
    DlxFirstRegionTitle(sz, "downloads\\H");
    EXPECT_STREQ(sz, "keep");
    DlxFirstRegionTitle(sz, "downloads\\None");
    EXPECT_STREQ(sz, "keep");

    // SetUp stored 16 here, which could pass for a measured height, so it is cleared before the
    // function fills it from the view's font.
    g_nDlxTextHeight = 0;
    DlxTextHeight(m_hWnd);
    HDC hdc = GetDC(m_hWnd);
    ASSERT_NE(ViewFont(), nullptr);
    HGDIOBJ old = SelectObject(hdc, ViewFont());
    TEXTMETRICA tm;
    GetTextMetricsA(hdc, &tm);
    SelectObject(hdc, old);
    ReleaseDC(m_hWnd, hdc);
    EXPECT_EQ(g_nDlxTextHeight, tm.tmHeight);
    EXPECT_GT(g_nDlxTextHeight, 0);
}

// ---- the layout engine ----

namespace {

// Records made by hand, linked as the loader links them: regions in a list, each heading its
// controls. Everything shown and enabled unless a test says otherwise.
class Records {
public:
    // The size is stored both as the file's value and as the current one, so DlxSizeOfNames can be
    // tested without a layout pass before it. Numbers are given out from 1 in the order of the
    // calls.
    tdDlxItemRec* Region(const char* pszName, int cx, int cy, unsigned nKind = 0)
    {
        tdDlxItemRec* r = New(pszName);
        r->nRegion = m_nRegions++;
        r->cx = r->cxCur = cx;
        r->cy = r->cyCur = cy;
        r->nRegionKind = nKind;
        if (m_pLastRegion)
            m_pLastRegion->pNextRegion = r;
        else
            m_pList = r;
        m_pLastRegion = r;
        return r;
    }
    // The control is appended to the region made last, so Region must have been called at least
    // once before.
    tdDlxItemRec* Control(const char* pszName, unsigned nId, unsigned nClass, int cx, int cy)
    {
        tdDlxItemRec* c = New(pszName);
        c->nRegion = -1;
        c->nId = nId;
        c->nClass = nClass;
        c->cx = c->cxCur = cx;
        c->cy = c->cyCur = cy;
        // Walking the links themselves, not the records, makes the first control of a region and
        // every later one the same case.
        tdDlxItemRec** pp = &m_pLastRegion->pNextControl;
        while (*pp)
            pp = &(*pp)->pNextControl;
        *pp = c;
        return c;
    }
    tdDlxItemRec* List() { return m_pList; }

private:
    tdDlxItemRec* New(const char* pszName)
    {
        // Each record has its own allocation, so the pointers handed out and the links stay good
        // while the vector grows. The object owns them all, and such a list must not be passed to
        // DlxFreeRegions.
        m_recs.emplace_back(new tdDlxItemRec());
        tdDlxItemRec* p = m_recs.back().get();
        memset(p, 0, sizeof *p);
        strcpy(p->szName, pszName);
        p->bShown = p->bEnabled = 1;
        return p;
    }
    std::vector<std::unique_ptr<tdDlxItemRec>> m_recs;
    tdDlxItemRec* m_pList = nullptr;
    tdDlxItemRec* m_pLastRegion = nullptr;
    int m_nRegions = 1;
};

} // namespace

TEST(DlxLayoutTest, APercentOfWhatTheListLeavesIsOneShort)
{
    Records k;
    tdDlxItemRec* a = k.Region("RA", 200, 40);
    k.Control("a", 1, 0, 10, 10);
    tdDlxItemRec* b = k.Region("RB", 0, 40);
    b->nPercentWidth = 50;
    strcpy(b->szWidthList, "RA");
    k.Control("b", 2, 0, 10, 10);
    tdDlxItemRec* h = k.Region("RC", 100, 0);
    h->nPercentHeight = 100;
    k.Control("c", 3, 0, 10, 10);
    // RB takes 50 % of 800 less the 200 of RA, which is 300, less one. RC has no height list, so
    // it gets all of the 500, less one. Each region has a control because one with all its
    // controls hidden would hide itself.
    DlxLayoutRegions(800, 500, k.List(), nullptr, nullptr, 7, 15);
    EXPECT_EQ(a->cxCur, 200);
    EXPECT_EQ(b->cxCur, 299);   // 50 % of 600
    EXPECT_EQ(h->cyCur, 499);
    // A hidden region of the list leaves its width to the others.
    a->pNextControl->bShown = 0;
    // RA's only control is now hidden, so the pass hides RA too. RB then gets half of the full
    // 800, 400 less one.
    DlxLayoutRegions(800, 500, k.List(), nullptr, nullptr, 7, 15);
    EXPECT_EQ(a->bShown, 0u);
    EXPECT_EQ(b->cxCur, 399);
}

TEST(DlxLayoutTest, ListsSumOrTakeTheLargestAndTestOnlyTheCharacterAfterAName)
{
    Records k;
    tdDlxItemRec* a = k.Region("A", 10, 30);
    tdDlxItemRec* b = k.Region("B", 20, 50);
    struct {
        const char* list;
        int height, width;
    } t[] = {
        {"A+B", 50, 20}, {"A B", 80, 30}, {"A,B", 80, 30}, {"AB", 50, 20}, {"BA", 30, 10}, {"A1 B", 50, 20},
        {"+A B", 80, 30}, {"B+", 50, 20}, {"", 0, 0}, {"C", 0, 0}, {"A A", 30, 10},
    };
    // The records are walked and each name is looked for in the text, with a plus before it
    // meaning the maximum instead of a sum. In "AB" the A is followed by a letter and does not
    // count, but the B does, hence 50. "A A" counts A once.
    for (const auto& c : t) {
        EXPECT_EQ(DlxSizeOfNames(true, a, c.list, false), c.height) << c.list;
        EXPECT_EQ(DlxSizeOfNames(false, a, c.list, false), c.width) << c.list;
    }
    EXPECT_EQ(DlxSizeOfNames(true, a, nullptr, false), 0);
    // "+A B": A is parallel (a maximum), B adds.
    EXPECT_EQ(DlxSizeOfNames(true, a, "B +A", false), 80);
    b->bShown = 0;
    EXPECT_EQ(DlxSizeOfNames(true, a, "A B", false), 30);   // hidden records count for nothing
    // Unlisted records: widths add, heights give the bottom of the one that starts lowest.
    b->bShown = 1;
    // A starts lowest at 100 and is 30 high, so the unlisted height is 130. With A listed, only B
    // is left over, and its bottom is 40 + 50 = 90.
    a->yCur = 100;
    b->yCur = 40;
    EXPECT_EQ(DlxSizeOfNames(false, a, nullptr, true), 30);
    EXPECT_EQ(DlxSizeOfNames(true, a, nullptr, true), 130);
    EXPECT_EQ(DlxSizeOfNames(true, a, "A", true), 90);   // A adds 30, then B's bottom replaces the sum
}

TEST(DlxLayoutTest, AFollowingRegionAddsItsHeightOnlyWhileItsNamedControlsHaveNone)
{
    Records k;
    tdDlxItemRec* top = k.Region("TOP", 100, 40);
    tdDlxItemRec* x = k.Control("X", 1, 0, 10, 0);
    tdDlxItemRec* f = k.Region("FOLLOW", 100, 25, 1);
    strcpy(f->szText, "X");
    // Region kind 1 names controls in its text. X has height 0 at first, so the region's 25 count.
    // Once X has a height they do not, and hiding X brings them back.
    EXPECT_EQ(DlxSizeOfNames(true, top, "FOLLOW", false), 25);
    x->cyCur = 12;
    EXPECT_EQ(DlxSizeOfNames(true, top, "FOLLOW", false), 0);
    x->bShown = 0;
    EXPECT_EQ(DlxSizeOfNames(true, top, "FOLLOW", false), 25);
}

TEST(DlxLayoutTest, CountedHeightsAndPercentHeightsOfControls)
{
    Records k;
    tdDlxItemRec* r = k.Region("R", 300, 60);
    tdDlxItemRec* e = k.Control("E", 1, 1, -3, -2);
    tdDlxItemRec* l = k.Control("L", 2, 4, 10, -2);
    tdDlxItemRec* p = k.Control("P", 3, 0, 0, 0);
    p->nPercentHeight = 100;
    p->nPercentWidth = 100;
    tdDlxItemRec* q = k.Control("Q", 4, 0, 10, 0);
    q->nPercentHeight = 50;
    strcpy(q->szHeightList, "E");
    tdDlxItemRec* big = k.Control("BIG", 5, 1, 10, -20);
    tdDlxItemRec* z = k.Control("Z", 6, 1, 10, 0);   // 0 % less one is held at 0
    // Negative sizes are counts, multiplied by the 7 and 15 passed here, and class 4 is measured
    // by the 15 where class 1 takes the 7. BIG would come to 139 and is held at the region's 60. Q
    // is worked out from E's finished 13, not from its -2.
    DlxLayoutRegions(400, 300, k.List(), nullptr, nullptr, 7, 15);
    EXPECT_EQ(r->cyCur, 60);
    EXPECT_EQ(e->cyCur, 13);   // |-2 x 7| - 1
    EXPECT_EQ(e->cxCur, 21);
    EXPECT_EQ(l->cyCur, 36);   // |-2 x 15| + 7 - 1
    EXPECT_EQ(p->cyCur, 58);   // 59 from the percentage, less 1
    EXPECT_EQ(p->cxCur, 299);
    EXPECT_EQ(q->cyCur, 22);   // 50 % of 60 - 13, less 1
    EXPECT_EQ(big->cyCur, 60);   // never more than the region
    EXPECT_EQ(z->cyCur, 0);
    // Counted region sizes.
    r->cx = -10;
    r->cy = -3;
    // The same counting for a region: 10 times 7 gives the width of 70, and the height is three
    // rows of 15 plus 7 less 1, that is 51.
    DlxLayoutRegions(400, 300, k.List(), nullptr, nullptr, 7, 15);
    EXPECT_EQ(r->cxCur, 70);
    EXPECT_EQ(r->cyCur, 45 + 7 - 1);
}

TEST(DlxLayoutTest, CornersAndTheNamesBetween)
{
    Records k;
    tdDlxItemRec* a = k.Region("A", 100, 30);
    k.Control("a", 1, 0, 10, 10);
    tdDlxItemRec* b = k.Region("B", 50, 20);
    k.Control("b", 2, 0, 10, 10);
    b->x = 5;
    b->y = 6;
    strcpy(b->szLeftList, "A");
    strcpy(b->szTopList, "A");
    struct {
        unsigned anchor;
        int left, top;
    } t[] = {{0, 105, 36}, {1, 380, 36}, {2, 380, 250}, {3, 105, 250}};
    for (const auto& c : t) {
        b->nAnchor = c.anchor;
        // At the top left corner the size of A comes on top of B's own offset: 100 + 5 = 105 and
        // 30 + 6 = 36. At the bottom the top is 300 less A's 30 and B's 20, and the offset of 6
        // plays no part.
        DlxLayoutRegions(500, 300, k.List(), nullptr, nullptr, 7, 15);
        EXPECT_EQ(b->xCur, c.left) << c.anchor;
        EXPECT_EQ(b->yCur, c.top) << c.anchor;
        EXPECT_EQ(DlxLeftOf(b, 10, 100, a), c.anchor == 1 || c.anchor == 2 ? 10 + 100 - 100 : 10 + c.left + 100);
    }
    EXPECT_EQ(a->xCur, 0);
    EXPECT_EQ(a->yCur, 0);
}

TEST_F(DlxFileTest, TheLayoutPlacesAndHidesTheWindows)
{
    // Class 9 makes no window of its own: the window's own control of that id is placed.
    ASSERT_NE(vwCreateField(m_view, "Static", 1104, "list", WS_CHILD, 0, 0, 0, 10, 10, 0, 0), nullptr);
    ASSERT_EQ(Load(Region(1, 0, "TOP", 0, 1, "0,0,300,50,0") +
                   Control(1101, "E", 1, 1, 0, "4,5,60,12") +                     // top left
                   "    CONTROL,1102,R,Cap,1,0,5,60,12,1,1,0,0,-,-,-,-,0\n" +      // top right
                   "    CONTROL,1103,B,Cap,1,0,0,60,12,2,1,0,0,-,-,-,-,0\n" +      // bottom right
                   "    CONTROL,1104,L,Cap,9,4,0,60,12,3,1,0,0,-,-,-,-,0\n" +      // bottom left, a list's
                   Control(1105, "T", 10, 1, 0, "1,1,30,10") +                    // a trackbar stays put
                   Control(1106, "H", 1, 0, 0, "1,1,30,10") +                     // hidden
                   Region(2, 0, "LOW", 0, 1, "0,0,300,40,0", "-,TOP,-,-") +
                   Control(1201, "F", 1, 1, 0, "2,3,50,10")),
              1);
    tdDlxItemRec* low = DlxFindRegion(2, m_pList);
    ASSERT_NE(low, nullptr);
    EXPECT_STREQ(low->szTopList, "TOP");
    RECT before;
    GetWindowRect(Item(1105), &before);
    MapWindowPoints(nullptr, m_hWnd, (POINT*)&before, 2);
    ShowWindow(m_hWnd, SW_SHOWNA);
    // The pass takes the numbers of the records as pixels, while creation took them as dialog
    // units. The placed windows therefore match the file's figures exactly, and the trackbar,
    // which is not placed, still has its creation position.
    DlxLayoutRegions(400, 300, m_pList, m_view, m_hWnd, 7, 15);
    auto rect = [&](int id) {
        RECT r;
        GetWindowRect(Item(id), &r);
        MapWindowPoints(nullptr, m_hWnd, (POINT*)&r, 2);
        return r;
    };
    RECT r = rect(1101);
    EXPECT_EQ(r.left, 4);
    EXPECT_EQ(r.top, 5);
    EXPECT_EQ(r.right - r.left, 60);
    EXPECT_EQ(r.bottom - r.top, 12);
    r = rect(1102);
    // The right and bottom edges are those of the region, 300 by 50, and not of the 400 by 300
    // client area.
    EXPECT_EQ(r.left, 300 - 60);
    EXPECT_EQ(r.top, 5);
    r = rect(1103);
    EXPECT_EQ(r.left, 300 - 60);
    EXPECT_EQ(r.top, 50 - 12);
    r = rect(1104);
    EXPECT_EQ(r.left, 4);
    EXPECT_EQ(r.bottom - r.top, 100);   // a list's height holds its drop-down part
    // The full height of 100 is put on the region's bottom edge, so the top becomes -50.
    EXPECT_EQ(r.top, 50 - 100);
    r = rect(1105);
    EXPECT_EQ(r.left, before.left);
    EXPECT_EQ(r.top, before.top);
    EXPECT_FALSE(IsWindowVisible(Item(1106)));
    EXPECT_TRUE(IsWindowVisible(Item(1101)));
    r = rect(1201);
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.top, 50 + 3);   // below the region named in its region's top list
    // A region whose controls are all hidden hides itself and its windows.
    DlxShowControl(0, 1201, m_pList);
    DlxLayoutRegions(400, 300, m_pList, m_view, m_hWnd, 7, 15);
    EXPECT_EQ(low->bShown, 0u);
    EXPECT_FALSE(IsWindowVisible(Item(1201)));
    // A pass over an empty list still invalidates the window.
    UpdateWindow(m_hWnd);
    // The pending paint is cleared first, so that an update region found after the next pass can
    // only come from that pass.
    ValidateRect(m_hWnd, nullptr);
    RECT upd;
    EXPECT_FALSE(GetUpdateRect(m_hWnd, &upd, FALSE));
    DlxLayoutRegions(400, 300, nullptr, m_view, m_hWnd, 7, 15);
    EXPECT_TRUE(GetUpdateRect(m_hWnd, &upd, FALSE));
    ShowWindow(m_hWnd, SW_HIDE);
}

TEST_F(DlxFileTest, TheCollapsibleRegionResizesTheWindow)
{
    ASSERT_EQ(Load(Region(1, 0, "MAIN", 0, 1, "0,0,200,60,0") + Control(1301, "A", 1, 1, 0, "1,1,20,10") +
                   Region(2, 0, "MORE", 2, 1, "0,0,200,30,0") + Control(1302, "B", 1, 1, 0, "1,1,20,10")),
              1);
    // The window gets a known outer size, because the toggle changes the height relative to what
    // it finds.
    SetWindowPos(m_hWnd, nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    auto height = [&] {
        RECT r;
        GetWindowRect(m_hWnd, &r);
        return r.bottom - r.top;
    };
    tdDlxItemRec* more = DlxFindRegion(2, m_pList);
    EXPECT_EQ(more->bShown, 0u);
    EXPECT_EQ(DlxToggleRegion(m_hWnd, m_pList, false, false), 0);   // already collapsed
    // Expanding: the lowest shown control's bottom plus 5.
    tdDlxItemRec* b = DlxFindControl(1302, m_pList);
    // No layout pass has run here, so the position is set by hand. The lowest bottom is 20 + 14 =
    // 34, and with 5 more the region becomes 39 high in place of the file's 30. The window grows
    // by the same 39.
    b->yCur = 20;
    b->cyCur = 14;
    EXPECT_NE(DlxToggleRegion(m_hWnd, m_pList, true, false), 0);
    EXPECT_EQ(more->bShown, 1u);
    EXPECT_EQ(b->bShown, 1u);
    EXPECT_EQ(more->cy, 39);
    EXPECT_EQ(height(), 300 + 39);
    EXPECT_EQ(DlxToggleRegion(m_hWnd, m_pList, true, false), 1);   // already expanded
    EXPECT_NE(DlxToggleRegion(m_hWnd, m_pList, false, false), 0);
    EXPECT_EQ(height(), 300);
    EXPECT_EQ(b->bShown, 0u);
    // Controls that stay hidden: with keep-empty the region shows but the window keeps its size.
    DlxSetControlState(0, 1302, m_pList);
    // The only control is disabled and cannot be shown, so the region has nothing to measure. The
    // return value is 0, as for no change, although the region is now marked as shown.
    EXPECT_EQ(DlxToggleRegion(m_hWnd, m_pList, true, true), 0);
    EXPECT_EQ(more->bShown, 1u);
    EXPECT_EQ(height(), 300);
    // A client narrower than the widest shown region widens the window.
    DlxToggleRegion(m_hWnd, m_pList, false, false);
    SetWindowPos(m_hWnd, nullptr, 0, 0, 150, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT rc, rw;
    GetClientRect(m_hWnd, &rc);
    GetWindowRect(m_hWnd, &rw);
    // The frame width is measured before the toggle, so the outer width can be predicted from the
    // wanted client width of 200.
    int nFrame = (rw.right - rw.left) - rc.right;
    DlxSetControlState(1, 1302, m_pList);
    EXPECT_NE(DlxToggleRegion(m_hWnd, m_pList, true, false), 0);
    GetClientRect(m_hWnd, &rc);
    EXPECT_EQ(rc.right, 200);
    GetWindowRect(m_hWnd, &rw);
    EXPECT_EQ(rw.right - rw.left, 200 + nFrame);
    // No collapsible region, no list.
    tdDlxItemRec* p = nullptr;
    EXPECT_EQ(DlxToggleRegion(m_hWnd, p, true, false), 0);
    more->nRegionKind = 0;
    // The return tells the cases apart: 0 when there is no list or nothing to collapse, 1 when the
    // region is already expanded, and 2 when the list has no region of kind 2.
    EXPECT_EQ(DlxToggleRegion(m_hWnd, m_pList, true, false), 2);
}

TEST(DlxLayoutTest, OverallSizesAndHotButtons)
{
    Records k;
    tdDlxItemRec* a = k.Region("A", 120, 0);
    tdDlxItemRec* b = k.Region("B", 300, 45);
    k.Region("C", 80, 20);
    EXPECT_EQ(DlxMaxRegionWidth(k.List()), 300);
    // Region A has height 0 and is counted as 30. Hidden regions add nothing, so without B the
    // total is 30 + 20 = 50.
    EXPECT_EQ(DlxTotalRegionHeight(k.List()), 30 + 45 + 20);
    b->bShown = 0;
    EXPECT_EQ(DlxMaxRegionWidth(k.List()), 120);
    EXPECT_EQ(DlxTotalRegionHeight(k.List()), 50);
    for (tdDlxItemRec* r = k.List(); r; r = r->pNextRegion)
        r->bShown = 0;
    EXPECT_EQ(DlxMaxRegionWidth(k.List()), 0);
    EXPECT_EQ(DlxTotalRegionHeight(k.List()), 0);

    tdDlxItemRec* h[6];
    for (int i = 0; i < 6; ++i) {
        char sz[32];
        snprintf(sz, sizeof sz, "IDC_L2HOTBUTTON%d", i);
        // The buttons hang on the last region, C, while the shift below is called with the first
        // one, so it has to go through all regions to find them by name.
        h[i] = k.Control(sz, 100 + i, 3, 100, 20);
        // Four buttons to a row, so number 5 shares column 1 with number 1 and both stand at 100.
        h[i]->x = h[i]->xCur = 100 * (i % 4);
    }
    tdDlxItemRec* other = k.Control("IDC_OTHER", 200, 3, 100, 20);
    DlxShiftHotButtons(a, false);
    EXPECT_EQ(h[1]->cx, 100);
    // Each button narrows from 100 to 60 and moves left by 40 for each column before it, which
    // keeps the row without gaps: column 3 goes from 300 to 180. Stored and current values change
    // together. With false, as above, nothing moves.
    DlxShiftHotButtons(a, true);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(h[i]->cx, 60) << i;
        EXPECT_EQ(h[i]->cxCur, 60) << i;
        EXPECT_EQ(h[i]->x, 100 * (i % 4) - 40 * (i % 4)) << i;
        EXPECT_EQ(h[i]->xCur, h[i]->x) << i;
    }
    EXPECT_EQ(other->cx, 100);
}
