// The palette colours and fonts setup and what both versions share: the colour item file (order,
// comments, empty and long files), the name rules, the caller's loop, and the palette dialog run
// inside its own modal loop as a user would (typed RGB values, keypad keys, slider drags, the
// version switch, OK's messages to the window, Cancel), with the preview read back in pixels.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "../../resources/colorsetup_ids.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "toolkit/ColorSetup.h"
#include "toolkit/ColorSetupPalette.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

using namespace kdtest;

namespace {

const char kCaption[] = "Palette Test: Setup Colors";
typedef std::vector<std::string> Texts;

// Searches by window class as well as by caption, which tells the palette dialog apart from the
// message boxes of class #32770 that these tests also look for.
HWND Dialog() { return FindThreadWindow("pvView32", kCaption); }
HWND Ctl(HWND h, int nId) { return GetDlgItem(h, nId); }
bool Shown(HWND h, int nId) { return (GetWindowLongA(Ctl(h, nId), GWL_STYLE) & WS_VISIBLE) != 0; }
// The same question needs different messages for a combo box and a list box, so bCombo must match
// the control. The messages take no buffer size; 128 bytes are enough because item names are cut
// to 127 characters when the file is read.
Texts ListTexts(HWND h, int nId, bool bCombo) {
    Texts r;
    HWND hCtl = Ctl(h, nId);
    int n = static_cast<int>(SendMessageA(hCtl, bCombo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char sz[128] = "";
        SendMessageA(hCtl, bCombo ? CB_GETLBTEXT : LB_GETTEXT, i, reinterpret_cast<LPARAM>(sz));
        r.push_back(sz);
    }
    return r;
}
// With no place given for the success flag, an empty or unreadable edit gives 0 and can't be told
// from a real 0. The callers start from -1 to notice a step that never ran.
int EditInt(HWND h, int nId) { return static_cast<int>(GetDlgItemInt(h, nId, nullptr, FALSE)); }
// Posted, so that the step which presses a button has returned before the dialog handles it and
// possibly closes.
void Command(HWND h, int nId, int nCode = BN_CLICKED) {
    PostMessageA(h, WM_COMMAND, MAKEWPARAM(nId, nCode), reinterpret_cast<LPARAM>(Ctl(h, nId)));
}
// LB_SETCURSEL does not notify the parent, so LBN_SELCHANGE is sent by hand. Both messages are
// sent, not posted, and the colours of the new item can be read right after the call.
void SelectItem(HWND h, int nPos) {
    SendMessageA(Ctl(h, IDC_TC_PREVIEW), LB_SETCURSEL, nPos, 0);
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_TC_PREVIEW, LBN_SELCHANGE), reinterpret_cast<LPARAM>(Ctl(h, IDC_TC_PREVIEW)));
}
// Types a value into an RGB edit as a user does: focus, select all, the characters.
void TypeInto(HWND h, int nId, const std::string& text) {
    HWND hEdit = Ctl(h, nId);
    SetFocus(hEdit);
    // Selects the whole text, so the first character typed replaces the old value instead of being
    // added to it.
    SendMessageA(hEdit, EM_SETSEL, 0, -1);
    TypeText(hEdit, text);
}
// A point of a control in the dialog's client coordinates.
POINT InDialog(HWND h, int nId, int x, int y) {
    // The tests send their mouse messages to the dialog and not to the palette, slider or swatch,
    // so points inside these controls have to be converted first.
    POINT pt = {x, y};
    MapWindowPoints(Ctl(h, nId), h, &pt, 1);
    return pt;
}

// Gives each element its own colours, for instance RGB(3, 10, 20) on RGB(200, 197, 100) for
// element 3. The tests call it again to get an untouched block to compare with. The blue of the
// backgrounds is 100 throughout.
tdViewParamsRec Block() {
    tdViewParamsRec p = {};
    for (int e = 0; e < 40; ++e) {
        p.aText[e] = RGB(e, 10, 20);
        p.aBack[e] = RGB(200, 200 - e, 100);
    }
    return p;
}

struct Owner {
    std::vector<UINT> msgs;
};
// Global because the window procedure gets no pointer to the fixture. It keeps its contents
// between tests unless it is cleared, which SetUp does.
Owner g_owner;
// Notes the three messages in the order they arrive and passes these and the others on to
// DefViewProc, so the window otherwise behaves like a normal view.
LRESULT CALLBACK OwnerViewProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == 5009 || m == 5010 || m == 5011) g_owner.msgs.push_back(m);
    return DefViewProc(h, m, w, l);
}

class ColorSetupPalette : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        HINSTANCE hInst = GetModuleHandleA(nullptr);
        pvInitFields(hInst);
        vwInitViews(hInst);
    }
    void SetUp() override {
        g_Host.hInstance = GetModuleHandleA(nullptr);
        SetColorItemDirectory(m_dir.Path().c_str());
        SetColorSetupStandIn(nullptr);
        UseClassicColorDialog = 0;
        m_block = Block();
        m_req = tdColorSetupRec{};
        m_req.pParams = &m_block;
        lstrcpyA(m_req.szItemFile, "Test.tab");
        lstrcpyA(m_req.szCaption, kCaption);
        g_owner.msgs.clear();
    }
    void TearDown() override {
        SetColorItemDirectory(nullptr);
        g_Host = ToolkitHost();
    }
    // Blocks until the dialog closes, so the steps are queued first. Without an owner window OK
    // still stores into the request's block; a view is passed when the test is about what OK does
    // to the window.
    int Run(std::vector<std::function<bool()>> steps, HWND hOwner = nullptr) {
        ModalScript script;
        for (auto& s : steps) script.Add(s);
        int r = ShowTableColorDialog(hOwner, &m_req);
        EXPECT_TRUE(script.Finished());
        EXPECT_FALSE(script.GaveUp());
        return r;
    }
    // A step that runs fn on the open dialog once it is up.
    static std::function<bool()> OnDialog(std::function<void(HWND)> fn) {
        // fn is captured by value because the step runs after OnDialog has returned. Until the
        // dialog exists and is visible the step answers false and is tried again; fn itself runs
        // once.
        return [fn] {
            HWND h = Dialog();
            if (!h || !IsWindowVisible(h)) return false;
            fn(h);
            return true;
        };
    }
    // A step that does nothing but press a button. Steps run in order, so the work of the step
    // before it is finished by then.
    static std::function<bool()> Close(int nId) {
        return OnDialog([nId](HWND h) { Command(h, nId); });
    }
    InstallDir m_dir;
    tdViewParamsRec m_block;
    tdColorSetupRec m_req;
};

// ---- the colour item file ----

struct FileCase {
    // nElements counts the numbers used up, including those taken by comments, so it can be higher
    // than the count of names: "!header", "Bid", "Ask" gives 3 elements but two items, numbered 1
    // and 2.
    const char* pszName;
    const char* pszText;
    int nElements;
    Texts fileOrder;
    std::vector<int> elements;  // in file order
    Texts paletteOrder;
};

TEST_F(ColorSetupPalette, ItemFileElementsAndOrder) {
    // Much longer than a stored name. The name is cut to 127 characters, and the rest of the line
    // must not turn up as another item: B has to be element 1.
    std::string sLong(1500, 'x');
    std::string sLongFile = sLong + ":0\nB\n";
    std::string s41;
    for (int i = 0; i < 41; ++i) s41 += "E" + std::to_string(i) + "\n";
    const FileCase cases[] = {
        {"three", "Bid:1\nAsk:0\nLast\n", 3, {"Bid", "Ask", "Last"}, {0, 1, 2}, {"Ask", "Bid", "Last"}},
        {"comment first", "!header\nBid\nAsk\n", 3, {"Bid", "Ask"}, {1, 2}, {"Bid", "Ask"}},
        {"empty", "", 0, {}, {}, {}},
        {"blank and colon lines", "\n  Bid  \n::\n\nAsk\n", 2, {"Bid", "Ask"}, {0, 1}, {"Bid", "Ask"}},
        {"comment with a position stays", "A\nB\n!c:0\nD:1\n", 4, {"A", "B", "D"}, {0, 1, 3}, {"A", "D", "B"}},
        {"position not a number is 0", "A\nB:x\n", 2, {"A", "B"}, {0, 1}, {"B", "A"}},
        {"a gap ends the ordering", "A\nB:0\nC:2\n", 3, {"A", "B", "C"}, {0, 1, 2}, {"B", "A", "C"}},
        {"name found without case", "bid\nAsk:0\nBID:0\n", 3, {"bid", "Ask", "BID"}, {0, 1, 2}, {"Ask", "bid", "BID"}},
        {"long line read as one", sLongFile.c_str(), 2, {sLong.substr(0, 127), "B"}, {0, 1},
         {sLong.substr(0, 127), "B"}},
    };
    // Two of the cases traced: in "A, B, !c:0, D:1" the comment uses up element 2, so D is element
    // 3, and D's position 1 puts it between A and B. In "A, B:0, C:2" no item asks for position 1,
    // so the ordering stops after B, and A and C follow in file order.
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        ASSERT_TRUE(m_dir.Write("Case.tab", c.pszText));
        tdColorItemList list;
        ASSERT_TRUE(ReadColorItemFile("Case.tab", &list));
        EXPECT_EQ(c.nElements, list.nElements);
        EXPECT_FALSE(list.bCut);
        Texts names;
        std::vector<int> elements;
        for (int i = 0; i < list.nItems; ++i) {
            names.push_back(list.aItems[i].szName);
            elements.push_back(list.aItems[i].nElement);
        }
        EXPECT_EQ(c.fileOrder, names);
        EXPECT_EQ(c.elements, elements);
        // Receives indexes into aItems, one for each item, in the order the palette version lists
        // them. For "A, B:0, C:2" these are 1, 0, 2. The element numbers stay with the items, so
        // sorting does not change which colours belong to a name.
        int anOrder[kColorMaxElements];
        OrderColorItems(&list, anOrder);
        Texts ordered;
        for (int i = 0; i < list.nItems; ++i) ordered.push_back(list.aItems[anOrder[i]].szName);
        EXPECT_EQ(c.paletteOrder, ordered);
    }
    // 41 element lines: the forty-first is not read, and the log says so.
    ASSERT_TRUE(m_dir.Write("Many.tab", s41));
    tdColorItemList list;
    ASSERT_TRUE(ReadColorItemFile("Many.tab", &list));
    EXPECT_EQ(40, list.nElements);
    EXPECT_EQ(40, list.nItems);
    EXPECT_TRUE(list.bCut);
    EXPECT_STREQ("E39", list.aItems[39].szName);
    EXPECT_NE(std::string::npos, m_dir.ReadEventLogs().find("Many.tab has more than 40 element lines"));
    // The list still holds the forty items of the file before, so this also shows that a failed
    // read empties it.
    EXPECT_FALSE(ReadColorItemFile("Missing.tab", &list));
    EXPECT_EQ(0, list.nItems);
}

TEST_F(ColorSetupPalette, NameRules) {
    // bAnywhere accepts a special name inside a longer one, which is why "My Grid Color" appears
    // with both settings. bGradient hides the background of ordinary items such as Bid, but not of
    // the highlight, strike table, defaults and at-the-money items.
    struct Case { const char* pszName; bool bAnywhere, bGradient, bHidesBack; };
    const Case cases[] = {
        {"Grid Color", false, false, true},     {"My Grid Color", true, false, true},
        {"My Grid Color", false, false, false}, {"Focus Rectangle", false, false, true},
        {"Background Gradient", false, false, true}, {"Bid", false, false, false},
        {"Bid", true, true, true},              {"Highlight Row", true, true, false},
        {"Strike Table", true, true, false},    {"Table Defaults", true, true, false},
        {"Calls At the Money", true, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.bHidesBack, ColorItemHidesBackground(c.pszName, c.bAnywhere, c.bGradient)) << c.pszName;
    EXPECT_TRUE(IsAtTheMoneyItem("Puts At the Money"));
    // The comparison minds upper and lower case: "The" does not match "the".
    EXPECT_FALSE(IsAtTheMoneyItem("At The Money"));
    tdViewParamsRec p = {};
    // Option 0 stands for none and 50 is past the end, and both give a null pointer. 47 leads to
    // nBold, the word that the bold box is tied to in these tests.
    EXPECT_EQ(nullptr, ColorOptionWord(&p, 0));
    EXPECT_EQ(nullptr, ColorOptionWord(&p, 50));
    EXPECT_EQ(&p.nBold, ColorOptionWord(&p, 47));
}

// The caller's loop: the codes of both versions, switching the program-wide choice.
TEST_F(ColorSetupPalette, CallersLoopFollowsTheResultCodes) {
    static std::vector<int> s_calls;
    static std::vector<int> s_answers;
    s_calls.clear();
    SetColorSetupStandIn([](int nVersion, HWND, tdColorSetupRec*) {
        s_calls.push_back(nVersion);
        // Each call uses up one answer. A list of answers must therefore end with a code that
        // stops the loop, or front() would be called on an empty vector.
        int n = s_answers.front();
        s_answers.erase(s_answers.begin());
        return n;
    });
    // Starting from the palette version (0), 11046 switches to classic (1), 11047 goes back, 11046
    // switches again and 1 ends the loop. That gives the calls 0, 1, 0, 1, and the classic choice
    // stays set afterwards.
    s_answers = {11046, 11047, 11046, 1};
    EXPECT_EQ(1, RunColorSetup(nullptr, &m_req));
    EXPECT_EQ((std::vector<int>{0, 1, 0, 1}), s_calls);
    EXPECT_EQ(1, UseClassicColorDialog);
    s_calls.clear();
    // A code the loop does not know, here 5, asks the same version again, and 0 ends it. Both
    // calls go to version 1 because the choice was kept from the run before.
    s_answers = {5, 0};
    EXPECT_EQ(0, RunColorSetup(nullptr, &m_req));
    EXPECT_EQ((std::vector<int>{1, 1}), s_calls);
    SetColorSetupStandIn(nullptr);
    UseClassicColorDialog = 0;
    tdColorSetupRec none = {};
    EXPECT_EQ(0, ShowTableColorDialog(nullptr, nullptr));
    EXPECT_EQ(0, ShowTableColorDialog(nullptr, &none));
}

// ---- the palette dialog ----

TEST_F(ColorSetupPalette, ListsInPositionOrderAndShowsTheFirstItemsColours) {
    ASSERT_TRUE(m_dir.Write("Test.tab", "!comment\nBid:1\nAsk:0\nLast\n"));
    // Differs from the RGB(2, 10, 20) that Block() gives this element, so the values read from the
    // edits can't come from the default pattern.
    m_block.aText[2] = RGB(12, 34, 56);
    Texts combo, list;
    int r = -1, g = -1, b = -1;
    TableColorSide cur = {};
    int nResult = Run({OnDialog([&](HWND h) {
        combo = ListTexts(h, IDC_TC_ITEMS, true);
        list = ListTexts(h, IDC_TC_PREVIEW, false);
        r = EditInt(h, IDC_TC_RED_F), g = EditInt(h, IDC_TC_GREEN_F), b = EditInt(h, IDC_TC_BLUE_F);
        // Side 0 is the text colour: its clrCurrent is compared with aText below.
        cur = TableColorSideState(0);
        Command(h, IDCANCEL);
    })});
    EXPECT_EQ(0, nResult);
    EXPECT_EQ((Texts{"Ask", "Bid", "Last"}), combo);
    EXPECT_EQ(combo, list);
    // Ask is element 2: the comment took element 0.
    EXPECT_EQ(12, r);
    EXPECT_EQ(34, g);
    EXPECT_EQ(56, b);
    EXPECT_EQ(RGB(12, 34, 56), cur.clrCurrent);
}

TEST_F(ColorSetupPalette, SpecialItemsShowOneSideAndTheGradientOptionHidesBackgrounds) {
    ASSERT_TRUE(m_dir.Write("Test.tab", "Calls At the Money\nGrid Color\nBid\nHighlight Row\n"));
    lstrcpyA(m_req.aszOptionLabel[0], "Background Gradient");
    // The gradient is on from the start, so Bid is first seen without its background. This is the
    // opposite starting point to the classic dialog's test.
    m_req.anOptionState[0] = 1;
    struct Seen { bool bFore, bBack; };
    std::vector<Seen> seen;
    auto note = [&](HWND h) { seen.push_back({Shown(h, IDC_TC_PALETTE_F), Shown(h, IDC_TC_PALETTE_B)}); };
    Run({OnDialog([&](HWND h) {
        EXPECT_TRUE(IsDlgButtonChecked(h, IDC_TC_OPTION0) == BST_CHECKED);
        EXPECT_EQ("Background Gradient", Text(Ctl(h, IDC_TC_OPTION0)));
        EXPECT_FALSE(Shown(h, IDC_TC_OPTION0 + 1));
        EXPECT_FALSE(Shown(h, IDC_TC_BOLD));
        // Nothing has been selected yet. The dialog opens on its first item, so this note shows
        // the state set up at opening.
        note(h);           // At the Money: background only
        SelectItem(h, 1);
        note(h);           // Grid Color: text only
        SelectItem(h, 2);
        note(h);           // Bid with the gradient on: text only
        SelectItem(h, 3);
        note(h);           // Highlight Row keeps its background
        SelectItem(h, 2);
        CheckDlgButton(h, IDC_TC_OPTION0, BST_UNCHECKED);
        // Setting the check mark does not notify the dialog, so the click is reported separately.
        // Without it the background would not come back while Bid stays selected.
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_TC_OPTION0, BN_CLICKED), 0);
        note(h);           // unchecked: Bid shows its background again at once
        Command(h, IDCANCEL);
    })});
    ASSERT_EQ(5u, seen.size());
    EXPECT_TRUE(!seen[0].bFore && seen[0].bBack);
    EXPECT_TRUE(seen[1].bFore && !seen[1].bBack);
    EXPECT_TRUE(seen[2].bFore && !seen[2].bBack);
    EXPECT_TRUE(seen[3].bFore && seen[3].bBack);
    EXPECT_TRUE(seen[4].bFore && seen[4].bBack);
}

TEST_F(ColorSetupPalette, TypedValuesAreCheckedAndMoveSliderAndCursor) {
    ASSERT_TRUE(m_dir.Write("Test.tab", "Bid\nAsk\n"));
    // Starting from black guarantees that the typed colour is far enough away for both slider and
    // cursor to move.
    m_block.aText[0] = RGB(0, 0, 0);
    std::string s256, s12a;
    TableColorSide before = {}, after = {};
    COLORREF clrWorking = 0, clrCell = 0;
    int nResult = Run({OnDialog([&](HWND h) {
                           before = TableColorSideState(0);
                           TypeInto(h, IDC_TC_RED_F, "256");
                           s256 = Text(Ctl(h, IDC_TC_RED_F));
                           TypeInto(h, IDC_TC_RED_F, "12a");
                           s12a = Text(Ctl(h, IDC_TC_RED_F));
                           TypeInto(h, IDC_TC_RED_F, "200");
                           TypeInto(h, IDC_TC_GREEN_F, "100");
                           TypeInto(h, IDC_TC_BLUE_F, "30");
                           after = TableColorSideState(0);
                           // The dialog edits a working block of its own, which is read here while
                           // it is still open. The caller's block is checked after OK.
                           clrWorking = TableColorWorking()->aText[0];
                           // The cursor is kept in pixels of the palette control, where the cells
                           // begin 5 pixels in, so taking off 5 gives column and row.
                           clrCell = TableColorCell(after.nCursorX - 5, after.nCursorY - 5);
                       }),
                       Close(IDOK)});
    EXPECT_EQ(1, nResult);
    EXPECT_EQ("25", s256);   // "256" is refused at its third digit
    EXPECT_EQ("12", s12a);
    EXPECT_EQ(RGB(200, 100, 30), clrWorking);
    EXPECT_EQ(RGB(200, 100, 30), m_block.aText[0]);
    EXPECT_NE(before.nThumb, after.nThumb);
    EXPECT_NE(before.nCursorX, after.nCursorX);
    EXPECT_EQ(after.clrNew, clrCell);  // "New" shows the nearest cell
    // Adds up the differences of the three channels. The palette has a limited number of cells, so
    // the nearest one is close to the typed colour but seldom equal to it, while the stored colour
    // is exactly RGB(200, 100, 30).
    int d = abs(GetRValue(clrCell) - 200) + abs(GetGValue(clrCell) - 100) + abs(GetBValue(clrCell) - 30);
    EXPECT_LT(d, 40);
}

TEST_F(ColorSetupPalette, KeypadClampsTheCursorAndSliderEndsAreBlackAndWhite) {
    ASSERT_TRUE(m_dir.Write("Test.tab", "Bid\n"));
    TableColorSide atCorner = {}, low = {}, high = {};
    int nCols = 0, nRows = 0, w = 0;
    COLORREF clrLowBottom = 1, clrHighBottom = 1;
    Run({OnDialog([&](HWND h) {
        TableColorPaletteSize(&nCols, &nRows);
        RECT rc;
        GetClientRect(Ctl(h, IDC_TC_PALETTE_F), &rc);
        // A point in the top right corner of the palette. Keypad 9 then asks for a move up and to
        // the right, and the cursor has to stay where it is.
        POINT pt = InDialog(h, IDC_TC_PALETTE_F, rc.right - 6, 5);
        SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        SetFocus(Ctl(h, IDC_TC_PALETTE_F));
        PressKey(Ctl(h, IDC_TC_PALETTE_F), VK_NUMPAD9);
        atCorner = TableColorSideState(0);
        GetClientRect(Ctl(h, IDC_TC_SLIDER_F), &rc);
        w = rc.right;
        POINT a = InDialog(h, IDC_TC_SLIDER_F, 2, 5), b = InDialog(h, IDC_TC_SLIDER_F, w + 30, 5);
        // Pressing 2 pixels from the left edge is further out than the thumb can go. It stops at
        // 8, which is level 0.
        SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(a.x, a.y));
        low = TableColorSideState(0);
        clrLowBottom = TableColorCell(nCols / 2, nRows - 1);
        // The drag goes on 30 pixels beyond the right edge without the button being released. The
        // thumb has to stop at w - 9, level 255, and not follow the mouse out of the slider.
        SendMessageA(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(b.x, b.y));
        SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(b.x, b.y));
        high = TableColorSideState(0);
        clrHighBottom = TableColorCell(nCols / 2, nRows - 1);
        Command(h, IDCANCEL);
    })});
    ASSERT_GT(nCols, 20);
    // The first cell lies at 5, so the last column is at 5 + nCols - 1, and the top row is at 5.
    EXPECT_EQ(5 + nCols - 1, atCorner.nCursorX);
    EXPECT_EQ(5, atCorner.nCursorY);
    EXPECT_EQ(8, low.nThumb);
    EXPECT_EQ(0, low.nLevel);
    EXPECT_EQ(RGB(0, 0, 0), clrLowBottom);
    EXPECT_EQ(w - 9, high.nThumb);
    EXPECT_EQ(255, high.nLevel);
    EXPECT_EQ(RGB(255, 255, 255), clrHighBottom);
}

TEST_F(ColorSetupPalette, ClassicSwitchAsksOnlyAfterAChange) {
    ASSERT_TRUE(m_dir.Write("Test.tab", "Bid\nAsk\n"));
    // Only the selection moved: closes at once.
    EXPECT_EQ(11046, Run({OnDialog([](HWND h) {
                              SelectItem(h, 1);
                              Command(h, IDC_TC_CLASSIC);
                          })}));
    // A checked option box with a flag index counts as a change: the box comes, Cancel stays.
    lstrcpyA(m_req.aszOptionLabel[1], "Apply to All");
    m_req.anOptionIndex[1] = 3;
    std::string sBox;
    int nResult = Run({OnDialog([](HWND h) {
                           // The box is checked without a WM_COMMAND, so the warning can appear
                           // only if the dialog reads the box itself when the switch is pressed.
                           CheckDlgButton(h, IDC_TC_OPTION0 + 1, BST_CHECKED);
                           Command(h, IDC_TC_CLASSIC);
                       }),
                       [&] {
                           // The warning runs its own modal loop inside the dialog's, and the
                           // script goes on working there. Cancel must lead back to the dialog,
                           // which the next step waits for.
                           HWND hBox = FindThreadWindow("#32770", "Warning");
                           if (!hBox) return false;
                           sBox = Text(GetDlgItem(hBox, 0xFFFF));
                           PostMessageA(hBox, WM_COMMAND, IDCANCEL, 0);
                           return true;
                       },
                       [] { return !FindThreadWindow("#32770", "Warning") && Dialog(); },
                       // a colour change then OK in the box: 11046, nothing stored
                       OnDialog([](HWND h) {
                           // Unchecking the box first leaves the typed colour as the one change,
                           // so this second warning is due to the colour alone.
                           CheckDlgButton(h, IDC_TC_OPTION0 + 1, BST_UNCHECKED);
                           TypeInto(h, IDC_TC_RED_F, "7");
                           Command(h, IDC_TC_CLASSIC);
                       }),
                       [] {
                           HWND hBox = FindThreadWindow("#32770", "Warning");
                           if (hBox) PostMessageA(hBox, WM_COMMAND, IDOK, 0);
                           return hBox != nullptr;
                       }});
    EXPECT_EQ(11046, nResult);
    EXPECT_EQ("All changes will be lost.\nOkay to proceed?", sBox);
    EXPECT_EQ(Block().aText[0], m_block.aText[0]);
    EXPECT_EQ(0, m_block.aOptA[3]);
}

TEST_F(ColorSetupPalette, ReopensOnTheFifthItemAndCancelKeepsTheBlock) {
    ASSERT_TRUE(m_dir.Write("Test.tab", "A\nB\nC\nD\nE\nF\n"));
    Run({OnDialog([](HWND h) {
        // Position 4 is remembered beyond the end of the dialog, even though it is cancelled. The
        // next run has to open on it.
        SelectItem(h, 4);
        TypeInto(h, IDC_TC_GREEN_B, "1");
        Command(h, IDCANCEL);
    })});
    int nCombo = -1, nList = -1, nBlue = -1;
    int nResult = Run({OnDialog([&](HWND h) {
        nCombo = static_cast<int>(SendMessageA(Ctl(h, IDC_TC_ITEMS), CB_GETCURSEL, 0, 0));
        nList = static_cast<int>(SendMessageA(Ctl(h, IDC_TC_PREVIEW), LB_GETCURSEL, 0, 0));
        // Shows that the background edits were filled for the item selected at opening: Block()
        // gives blue 100.
        nBlue = EditInt(h, IDC_TC_BLUE_B);
        TypeInto(h, IDC_TC_RED_F, "9");
        PostMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0);
    })});
    EXPECT_EQ(0, nResult);
    EXPECT_EQ(4, nCombo);
    EXPECT_EQ(4, nList);
    EXPECT_EQ(100, nBlue);
    tdViewParamsRec original = Block();
    EXPECT_EQ(0, memcmp(&m_block, &original, sizeof m_block));
    // A shorter list: the remembered fifth position selects the first item.
    ASSERT_TRUE(m_dir.Write("Test.tab", "A\nB\n"));
    Run({OnDialog([&](HWND h) {
        nList = static_cast<int>(SendMessageA(Ctl(h, IDC_TC_PREVIEW), LB_GETCURSEL, 0, 0));
        Command(h, IDCANCEL);
    })});
    EXPECT_EQ(0, nList);
    EXPECT_EQ(0, TableColorSelection());
}

TEST_F(ColorSetupPalette, OkTellsAccountMonitorAndProfitSummaryOnly) {
    ASSERT_TRUE(m_dir.Write("Test.tab", "Bid\n"));
    for (int nType : {30, 105, 12}) {
        SCOPED_TRACE(nType);
        g_owner.msgs.clear();
        // The view serves as owner window: OwnerViewProc records what OK sends to it. The nType
        // set below decides whether anything is sent.
        HVIEW v = vwCreateView(GetModuleHandleA(nullptr), IDD_TABLE_COLOR, nullptr, OwnerViewProc, nullptr);
        ASSERT_TRUE(v);
        tdViewSettingsRec settings = {};
        settings.nViewType = nType;
        tdViewParamsRec viewBlock = Block();
        // LHND gives a movable block filled with zeros, so it is locked to get a pointer and
        // unlocked before the handle goes to the view. Its fields point at locals of this loop.
        HLOCAL hData = LocalAlloc(LHND, sizeof(tdViewDataRec));
        auto* pData = static_cast<tdViewDataRec*>(LocalLock(hData));
        pData->pSettings = &settings;
        pData->pParams = &viewBlock;
        LocalUnlock(hData);
        vwSetViewDataHandle(v, hData);
        m_block = Block();
        int nResult = Run({OnDialog([](HWND h) {
                               TypeInto(h, IDC_TC_RED_F, "77");
                               Command(h, IDOK);
                           })},
                          vwGetViewWindow(v));
        EXPECT_EQ(1, nResult);
        // With a view as owner OK stores twice, into the view's own block and into the request's.
        EXPECT_EQ(77, GetRValue(viewBlock.aText[0]));
        EXPECT_EQ(77, GetRValue(m_block.aText[0]));
        if (nType == 12) EXPECT_TRUE(g_owner.msgs.empty());
        else EXPECT_EQ((std::vector<UINT>{5011, 5009, 5010}), g_owner.msgs);
        // The data stays the test's own: the handle is taken from the view before closing, and
        // freed afterwards.
        vwSetViewDataHandle(v, nullptr);
        vwCloseView(v);
        LocalFree(hData);
    }
}

TEST_F(ColorSetupPalette, MissingOrEmptyFileLeavesOnlyCancel) {
    std::string sBox;
    bool bOk = true, bList = true;
    int nResult = Run({[&] {
                           // The file was not written in this test, so the error box comes first.
                           // The step ends as soon as OK is posted, and the next one waits for the
                           // dialog by itself.
                           HWND hBox = FindThreadWindow("#32770", "ERROR");
                           if (!hBox) return false;
                           sBox = Text(GetDlgItem(hBox, 0xFFFF));
                           PostMessageA(hBox, WM_COMMAND, IDOK, 0);
                           return true;
                       },
                       OnDialog([&](HWND h) {
                           bOk = Enabled(Ctl(h, IDOK));
                           bList = Enabled(Ctl(h, IDC_TC_PREVIEW));
                           Command(h, IDCANCEL);
                       })});
    EXPECT_EQ(0, nResult);
    EXPECT_EQ("File Missing: Test.tab", sBox);
    EXPECT_FALSE(bOk);
    EXPECT_FALSE(bList);
    // An empty file: OK does nothing and the dialog stays.
    ASSERT_TRUE(m_dir.Write("Test.tab", ""));
    bool bStill = false;
    // If OK closed the dialog, the second step would never run; bStill would stay false and Run
    // would report an unfinished script.
    nResult = Run({OnDialog([](HWND h) { Command(h, IDOK); }),
                   OnDialog([&](HWND h) {
                       bStill = true;
                       Command(h, IDCANCEL);
                   })});
    EXPECT_TRUE(bStill);
    EXPECT_EQ(0, nResult);
}

TEST_F(ColorSetupPalette, PreviewRowsPaintTheirColoursAndTheBoldBoxPreviews) {
    ASSERT_TRUE(m_dir.Write("Test.tab", "Bid\nGrid Color\n"));
    m_block.aBack[0] = RGB(0, 0, 200);
    m_block.aText[1] = RGB(250, 0, 0);
    m_req.nBoldIndex = 47;
    Pixels px;
    int nWeight = 0;
    int nResult = Run({OnDialog([&](HWND h) {
                           px = CaptureClient(Ctl(h, IDC_TC_PREVIEW));
                           CheckDlgButton(h, IDC_TC_BOLD, BST_CHECKED);
                           // The check mark alone does not change the preview. The reported click
                           // does, and the font that the list then returns must be bold before OK
                           // is pressed.
                           SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_TC_BOLD, BN_CLICKED), 0);
                           HFONT hFont = reinterpret_cast<HFONT>(SendMessageA(Ctl(h, IDC_TC_PREVIEW), WM_GETFONT, 0, 0));
                           LOGFONTA lf = {};
                           GetObjectA(hFont, sizeof lf, &lf);
                           nWeight = lf.lfWeight;
                           ShotIfAsked(h, "colorsetup-palette");
                       }),
                       Close(IDOK)});
    EXPECT_EQ(1, nResult);
    EXPECT_EQ(1, m_block.nBold);
    EXPECT_EQ(700, nWeight);
    ASSERT_FALSE(px.Empty());
    // Row 0 (Bid) on its blue background, row 1 (Grid Color) on white, framed in the grid colour.
    EXPECT_EQ(RGB(0, 0, 200), px.At(px.width / 2, 7));
    EXPECT_EQ(RGB(255, 255, 255), px.At(px.width / 2 + 20, 15 + 7));
    EXPECT_EQ(RGB(250, 0, 0), px.At(4, 7));
    // Rows are 15 pixels high, so y = 14 is the last line of Bid's row. It has the text colour of
    // Grid Color, which means that this item colours the frame of other rows as well as its own.
    EXPECT_EQ(RGB(250, 0, 0), px.At(px.width / 2 + 20, 14));
}

TEST_F(ColorSetupPalette, CurrentSwatchRestoresSliderKeysStepAndSpinnersDeferTheSearch) {
    ASSERT_TRUE(m_dir.Write("Test.tab", "Bid\n"));
    m_block.aText[0] = RGB(10, 20, 30);
    // With this flag the dialog has to hide the switch to the classic version.
    m_req.bFlags = 1;
    bool bClassicShown = true;
    COLORREF clrTyped = 0, clrRestored = 0;
    int nRed = -1, nThumb0 = 0, nThumbRight = 0, nThumbBack = 0, nThumbTracking = 0, nThumbEnd = 0;
    int nResult = Run({OnDialog([&](HWND h) {
        bClassicShown = Shown(h, IDC_TC_CLASSIC);
        TypeInto(h, IDC_TC_RED_F, "200");
        clrTyped = TableColorWorking()->aText[0];
        RECT rc;
        GetClientRect(Ctl(h, IDC_TC_CURRENT_F), &rc);
        POINT pt = InDialog(h, IDC_TC_CURRENT_F, rc.right / 2, rc.bottom / 2);
        // Clicking the "current" swatch undoes the typing: working colour and edits return to
        // RGB(10, 20, 30), and so the thumb position read next belongs to that colour.
        SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        clrRestored = TableColorWorking()->aText[0];
        nRed = EditInt(h, IDC_TC_RED_F);
        nThumb0 = TableColorSideState(0).nThumb;
        SetFocus(Ctl(h, IDC_TC_SLIDER_F));
        PressKey(Ctl(h, IDC_TC_SLIDER_F), VK_RIGHT);
        nThumbRight = TableColorSideState(0).nThumb;
        PressKey(Ctl(h, IDC_TC_SLIDER_F), VK_SUBTRACT);
        nThumbBack = TableColorSideState(0).nThumb;
        // While a spinner is held the search waits for its end.
        SetFocus(Ctl(h, IDC_TC_RED_F));
        HWND hSpin = Ctl(h, IDC_TC_SPIN_RED_F);
        // Marks the red spinner as held. The text set next changes the edit, but the slider may
        // not move until SB_ENDSCROLL; then it jumps to match a red of 250.
        SendMessageA(h, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 250), reinterpret_cast<LPARAM>(hSpin));
        SetWindowTextA(Ctl(h, IDC_TC_RED_F), "250");
        nThumbTracking = TableColorSideState(0).nThumb;
        SendMessageA(h, WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(hSpin));
        nThumbEnd = TableColorSideState(0).nThumb;
        Command(h, IDCANCEL);
    })});
    EXPECT_EQ(0, nResult);
    EXPECT_FALSE(bClassicShown);
    EXPECT_EQ(RGB(200, 20, 30), clrTyped);
    EXPECT_EQ(RGB(10, 20, 30), clrRestored);
    EXPECT_EQ(10, nRed);
    EXPECT_EQ(nThumb0 + 1, nThumbRight);
    EXPECT_EQ(nThumb0, nThumbBack);
    EXPECT_EQ(nThumb0, nThumbTracking);
    EXPECT_GT(nThumbEnd, nThumb0 + 50);
    EXPECT_EQ(RGB(10, 20, 30), m_block.aText[0]);
}

} // namespace
