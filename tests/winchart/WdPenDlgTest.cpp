// The pen dialog and the drawing-object menu, driven from inside the dialog's own loop.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "WdObject.h"
#include "feed/Feed.h"
#include "support/MemCanvas.h"
#include "support/ModalScript.h"
#include "support/Process.h"
#include "support/WinTest.h"

using kdtest::MemCanvas;

namespace {

// FindPenDlg has no return value of its own for the window, so it leaves it here. PenDlg clears it
// before each search, so a dialog found by an earlier step is not handed out again.
HWND g_found;
// The dialog is recognised by its controls 350 and 349, not by its title. A window still hidden
// does not count, and FALSE ends the enumeration at the first match.
BOOL CALLBACK FindPenDlg(HWND h, LPARAM) {
    if (IsWindowVisible(h) && GetDlgItem(h, 350) && GetDlgItem(h, 349)) {
        g_found = h;
        return FALSE;
    }
    return TRUE;
}
// The shown pen dialog of this thread, or null.
HWND PenDlg() {
    g_found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindPenDlg, 0);
    return g_found;
}

std::string ItemText(HWND hDlg, int id) { return kdtest::Text(GetDlgItem(hDlg, id)); }

// Picks a style as the user would: the selection, then its change notification.
void SelectStyle(HWND hDlg, int n) {
    HWND hCombo = GetDlgItem(hDlg, 350);
    SendMessageA(hCombo, CB_SETCURSEL, n, 0);
    // CB_SETCURSEL sent by a program raises no CBN_SELCHANGE, so the notification is sent by hand;
    // without it the dialog would not hear of the new style.
    SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(350, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hCombo));
}

// Runs the dialog on the pen while the steps drive it; the dialog's result.
int RunDialog(LOGPEN* pPen, kdtest::ModalScript& s) {
    // The call returns only when the dialog has ended, so every step must be in the script before
    // it. A script left unfinished fails the test even if the result is right.
    int r = ChartLibPenDialog(nullptr, pPen);
    kdtest::PumpUntil([&] { return s.Finished() || s.GaveUp(); }, 2000);
    EXPECT_TRUE(s.Finished());
    EXPECT_FALSE(s.GaveUp());
    return r;
}

// The default pen is a global shared by all tests. It is reset on both sides, so a test that ticks
// the default box neither inherits a changed pen nor leaves one behind.
class PenDialog : public ::testing::Test {
 protected:
    void SetUp() override { ChartLibResetDefaultPen(); }
    void TearDown() override { ChartLibResetDefaultPen(); }
};

TEST_F(PenDialog, CancelChangesNothing) {
    LOGPEN pen = {PS_DASH, {2, 0}, RGB(10, 20, 30)};
    kdtest::ModalScript s;
    s.Add([&] {
        HWND h = PenDlg();
        if (!h) return false;
        // What the step reads goes into Notes and is checked after the dialog has closed: first
        // the width box, then the style box.
        s.Notes.push_back(ItemText(h, 3));
        s.Notes.push_back(ItemText(h, 350));
        SetDlgItemTextA(h, 3, "7");
        SelectStyle(h, 2);
        // The default box is ticked as well, so that the yellow checked at the end shows that
        // Cancel spares the global pen as well as the caller's.
        CheckDlgButton(h, 7, BST_CHECKED);
        // Posted, not sent, so the step finishes before the dialog handles the command and closes.
        PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    EXPECT_EQ(0, RunDialog(&pen, s));
    ASSERT_EQ(2u, s.Notes.size());
    EXPECT_EQ("2", s.Notes[0]);
    EXPECT_EQ("Dashed", s.Notes[1]);
    EXPECT_EQ(UINT(PS_DASH), pen.lopnStyle);
    EXPECT_EQ(2, pen.lopnWidth.x);
    EXPECT_EQ(RGB(10, 20, 30), pen.lopnColor);
    EXPECT_EQ(RGB(255, 255, 0), g_ChartDefaultPen.lopnColor);
}

TEST_F(PenDialog, InvalidWidthKeepsTheDialogOpenAndTheDefaultPen) {
    LOGPEN pen = {PS_SOLID, {1, 0}, RGB(10, 20, 30)};
    kdtest::ModalScript s;
    // Declared outside the steps because the first one sets it and the last one, after the message
    // box, still needs the same window.
    HWND hDlg = nullptr;
    s.Add([&] {
        hDlg = PenDlg();
        if (!hDlg) return false;
        SetDlgItemTextA(hDlg, 3, "-1");
        SelectStyle(hDlg, 1);
        CheckDlgButton(hDlg, 7, BST_CHECKED);
        PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
        return true;
    });
    s.Add([&] {
        HWND hBox = kdtest::FindShownMessageBox("Pen Style");
        if (!hBox) return false;
        s.Notes.push_back(kdtest::MessageBoxText(hBox));
        PostMessageA(hBox, WM_COMMAND, IDOK, 0);
        return true;
    });
    s.Add([&] {
        // The step holds back while the message box is shown, so the notes describe the dialog
        // after the refusal has been dealt with.
        if (kdtest::FindShownMessageBox("Pen Style")) return false;
        // Still open, the stored width back in its box; the default pen untouched.
        s.Notes.push_back(IsWindowVisible(hDlg) ? "open" : "closed");
        s.Notes.push_back(ItemText(hDlg, 3));
        s.Notes.push_back(g_ChartDefaultPen.lopnStyle == PS_SOLID ? "default kept" : "default changed");
        PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    // The refused OK leaves no trace in the result: the later Cancel decides it, and neither the
    // style chosen nor the tick has reached a pen.
    EXPECT_EQ(0, RunDialog(&pen, s));
    ASSERT_EQ(4u, s.Notes.size());
    EXPECT_EQ("Pen Width must be a non-negative integer.", s.Notes[0]);
    EXPECT_EQ("open", s.Notes[1]);
    EXPECT_EQ("1", s.Notes[2]);
    EXPECT_EQ("default kept", s.Notes[3]);
    EXPECT_EQ(UINT(PS_SOLID), pen.lopnStyle);
    EXPECT_EQ(UINT(PS_SOLID), g_ChartDefaultPen.lopnStyle);
}

TEST_F(PenDialog, TickedDefaultReachesTheNextObjectAndTheFile) {
    kdtest::InstallDir dir;
    LOGPEN pen = {PS_SOLID, {1, 0}, RGB(10, 20, 30)};
    kdtest::ModalScript s;
    s.Add([&] {
        HWND h = PenDlg();
        if (!h) return false;
        // The leading blank is deliberate: " 3" must be read as width 3.
        SetDlgItemTextA(h, 3, " 3");
        SelectStyle(h, 2);
        CheckDlgButton(h, 7, BST_CHECKED);
        PostMessageA(h, WM_COMMAND, IDOK, 0);
        return true;
    });
    EXPECT_EQ(IDOK, RunDialog(&pen, s));
    EXPECT_EQ(3, pen.lopnWidth.x);
    EXPECT_EQ(UINT(PS_DOT), pen.lopnStyle);
    EXPECT_EQ(3, g_ChartDefaultPen.lopnWidth.x);
    EXPECT_EQ(UINT(PS_DOT), g_ChartDefaultPen.lopnStyle);
    EXPECT_EQ(RGB(10, 20, 30), g_ChartDefaultPen.lopnColor);
    // The .WDO file saved next carries it.
    ChartDrawList l = {};
    ChartLibSaveDrawObjects(&l, "Pen.WDO");
    std::string bytes = dir.Read("Pen.WDO");
    // An empty list still writes the header: 4 bytes of magic, 4 of count and a LOGPEN of 16,
    // which puts the pen at offset 8.
    ASSERT_EQ(24u, bytes.size());
    LOGPEN saved;
    memcpy(&saved, bytes.data() + 8, sizeof saved);
    EXPECT_EQ(3, saved.lopnWidth.x);
    EXPECT_EQ(UINT(PS_DOT), saved.lopnStyle);
}

TEST(ObjectMenu, ItemsInOrderWithTheirStates) {
    HMENU h = ChartLibObjectMenu();
    ASSERT_NE(nullptr, h);
    struct Item { int id; const char* text; bool bGrayed; };
    const Item kWant[] = {{1, "Format Object", true}, {2, "Edit Pen", false}, {3, "Edit Brush", true},
                          {4, "New Parallel", false}, {5, "Remove Object", false}, {6, "Snap Mode", true},
                          {7, "Help", true}};
    ASSERT_EQ(7, GetMenuItemCount(h));
    for (int i = 0; i < 7; ++i) {
        char sz[64];
        GetMenuStringA(h, i, sz, sizeof sz, MF_BYPOSITION);
        EXPECT_STREQ(kWant[i].text, sz);
        // Ids count from 1 and positions from 0, so the item at position 0 must have id 1.
        EXPECT_EQ(UINT(kWant[i].id), GetMenuItemID(h, i));
        EXPECT_EQ(kWant[i].bGrayed, (GetMenuState(h, i, MF_BYPOSITION) & MF_GRAYED) != 0) << i;
    }
    DestroyMenu(h);
}

// The host takes a plain function pointer and a user pointer, so Repaint is static and gets its
// object back through p. It keeps the number of calls and the last name.
struct Repaints {
    int n = 0;
    std::string name;
    static void Repaint(void* p, const char* psz) {
        Repaints* r = static_cast<Repaints*>(p);
        ++r->n;
        r->name = psz;
    }
};

TEST(ObjectMenu, EditPenThenCancelRepaintsNothing) {
    ChartDrawList l = {};
    WdObjectRec* o = ChartLibNewDrawObject(&l);
    o->wKind = 5;
    strcpy(o->szPane, "IBM");
    o->lp = {PS_SOLID, {2, 0}, RGB(1, 2, 3)};
    // The whole record is compared after Cancel, so a change to any other field would show as well
    // as one to the pen.
    WdObjectRec before = *o;
    Repaints r;
    ChartObjectMenuHost host = {};
    host.pList = &l;
    host.pfnRepaintName = Repaints::Repaint;
    host.pUser = &r;
    kdtest::ModalScript s;
    s.Add([&] {
        HWND h = PenDlg();
        if (!h) return false;
        SetDlgItemTextA(h, 3, "9");
        PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    EXPECT_EQ(nullptr, ChartLibObjectMenuCommand(&host, kObjMenuEditPen, o, nullptr));
    kdtest::PumpUntil([&] { return s.Finished(); }, 2000);
    EXPECT_EQ(0, memcmp(&before, o, sizeof before));
    EXPECT_EQ(0, r.n);
    // OK stores the pen and repaints the charts of the name.
    kdtest::ModalScript s2;
    s2.Add([&] {
        HWND h = PenDlg();
        if (!h) return false;
        SetDlgItemTextA(h, 3, "9");
        PostMessageA(h, WM_COMMAND, IDOK, 0);
        return true;
    });
    ChartLibObjectMenuCommand(&host, kObjMenuEditPen, o, nullptr);
    kdtest::PumpUntil([&] { return s2.Finished(); }, 2000);
    EXPECT_EQ(9, o->lp.lopnWidth.x);
    EXPECT_EQ(1, r.n);
    EXPECT_EQ("IBM", r.name);
    // With no layout name the flush frees the records without writing a file.
    l.szLayout[0] = 0;
    ChartLibFlushDrawObjects(&l);
}

TEST(ObjectMenu, NewParallelOfTimeLinesLiesTwelvePixelsRight) {
    tdDayDate dd = {};
    dd.nYear = 2026;
    dd.nMonth = 12;
    dd.nDay = 18;
    ChartTimeAxis a = {};
    a.nPeriodKind = 4;
    a.nBarCount = 39;
    a.uLastDate = DateToDayNumber(&dd);
    a.nPlotLeft = 0;
    a.nPlotWidth = 480;   // 12 pixels a bar
    // The axis is sized, filled and placed, in that order, before ChartLibSlotX is used for the
    // anchors.
    ASSERT_TRUE(ChartLibSizeMap(&a));
    ASSERT_TRUE(ChartLibBuildDayTable(&a, nullptr, 0));
    ChartLibPlaceDays(&a);

    ChartDrawList l = {};
    WdObjectRec* o = ChartLibNewDrawObject(&l);
    o->wKind = 11;
    o->wPoints = 2;
    o->lp = {PS_SOLID, {1, 0}, RGB(255, 0, 0)};
    strcpy(o->szPane, "IBM");
    // The anchors hold a place on the time axis, not pixels; draw turns them back into points.
    // Slots 10 and 20 lie at 10 x 12 = 120 and 20 x 12 = 240.
    ChartLibPointToAnchor(&a, ChartLibSlotX(&a, 10), &o->aAnchor[0]);
    ChartLibPointToAnchor(&a, ChartLibSlotX(&a, 20), &o->aAnchor[1]);

    MemCanvas cv(500, 300, RGB(0, 0, 0));
    // ASSERT_TRUE returns from the function it stands in without a value, so this lambda must
    // return void.
    auto draw = [&](WdObjectRec* rec, ChartScreenBuf* buf) {
        ChartFigureCtx c = {};
        c.hdc = cv.Dc();
        c.nPoints = 2;
        c.nPlotHeight = 300;
        c.nRight = 480;
        ASSERT_TRUE(ChartLibAnchorsToPoints(&a, rec->aAnchor, 2, 10, 10, 0, 300, c.pt));
        ChartLibFigFibTimeLines(rec, buf, kFigDrawOwnPen, &c, {0, 0});
    };
    ChartScreenBuf buf = {};
    draw(o, &buf);
    EXPECT_EQ(120, buf.aPts[0]);
    EXPECT_EQ(240, buf.aPts[2]);

    Repaints r;
    ChartObjectMenuHost host = {};
    host.pList = &l;
    host.pAxis = &a;
    host.scale = {10, 10, 0, 0, false, 0, 300};
    host.pfnRepaintName = Repaints::Repaint;
    host.pUser = &r;
    // The shift of 12 pixels is exactly one bar on this axis, so the copy's points fall on slots
    // 11 and 21 and come back from their anchors as 132 and 252.
    WdObjectRec* pNew = ChartLibObjectMenuCommand(&host, kObjMenuNewParallel, o, &buf);
    ASSERT_NE(nullptr, pNew);
    EXPECT_EQ(2, l.nCount);
    EXPECT_EQ(1, r.n);
    // The original's lines are wiped first; otherwise the check at x 120 would find the old line
    // instead of proving that the copy has moved.
    cv.Fill(RGB(0, 0, 0));
    ChartScreenBuf buf2 = {};
    draw(pNew, &buf2);
    // The five lines of the copy: 132, 132 + 0.382 x 120, 192, 252 - 0.382 x 120, 252.
    for (int x : {132, 177, 192, 206, 252}) EXPECT_EQ(RGB(255, 0, 0), cv.At(x, 150)) << x;
    EXPECT_EQ(RGB(0, 0, 0), cv.At(120, 150));
    EXPECT_EQ(132, buf2.aPts[0]);
    l.szLayout[0] = 0;
    ChartLibFlushDrawObjects(&l);
    ChartLibFreeAxis(&a);
}

}  // namespace
