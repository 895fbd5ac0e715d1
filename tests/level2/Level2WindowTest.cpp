// The Level II window on a frame-like desktop: opened through the frame's opener as the menus and
// layouts open it, placed, moved and closed, and read back from its window, its records and the
// files it writes; its export lines, spawn set-ups and the keeping of windows in view.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "feed/Sis.h"
#include "DesktopSession.h"
#include "Level2Session.h"
#include "feed/Feed.h"
#include "frame/FrameQuoteHost.h"
#include "frame/FrameStubs.h"
#include "frame/Frame.h"
#include "frame/Layouts.h"
#include "frame/ViewRegistry.h"
#include "level2/Level2.h"
#include "level2/Level2Data.h"
#include "level2/Level2Profile.h"
#include "level2/Level2Symbol.h"
#include "level2/Level2Ticket.h"
#include "level2/Level2Window.h"
#include "level2/Montage.h"
#include "level2/TicketState.h"
#include "links/Kdf.h"
#include "orders/OrderTickets.h"
#include "orders/TradeRecords.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"
#include "WinTbl.h"
#include "../../resources/level2_ids.h"

using namespace kdtest;

namespace {

// The menu step of TheRightClickMenuOffersPreferencesAndTierLevels sets this when it passes
// "Fundamental Setup...", and the test reads it once the menu has closed. It lives outside the
// test, so a menu without that item would leave the value as it was.
bool s_bFundamentalsGreyed = false;

// Declared in the unnamed namespace, this class hides the kdtest one of the same name for the
// tests below. It uses the same desktop installer, but adds the two host callbacks and leaves
// g_bStressMode and the symbol table to others, so a test that needs the out-of-view question
// switches the mode itself.
class Level2Desktop : public Desktop {
protected:
    void SetUp() override {
        Desktop::SetUp();
        InstallLevel2Desktop();
        // The callbacks go in after the base desktop is up and before a test opens a window.
        // Resetting the out-of-view answer matters because KeepWindowInView remembers a Yes
        // between calls: without the reset, an answer given in one test would decide the moves of
        // the next.
        g_Host.pfnShowResourceError = ShowResourceError;
        g_Host.pfnKeepWindowInView = KeepWindowInView;
        ResetOutOfViewAnswer();
    }
    void TearDown() override {
        // The opener is taken out while the base desktop still stands, in the reverse order of
        // SetUp.
        SetViewOpener(VT_LEVEL2, nullptr);
        Desktop::TearDown();
    }
    // Opens a window as the symbol commands do (kind 0 Level II, 1 Order Entry, 3).
    HWND OpenFor(const char* pszSymbol, int nKind = 0) {
        // The opener gets a local, writable copy cut to 31 characters and a terminator, so a
        // string literal is not handed over. Pumping before the return lets the window's posted
        // start-up messages run, and the tests then read a settled window.
        char sz[32];
        lstrcpynA(sz, pszSymbol, sizeof sz);
        HWND h = CallViewOpener(VT_LEVEL2, g_hMDIClient, nKind, sz);
        PumpPending();
        return h;
    }
    // Opens a window as a layout replay does: the settings it left pending, no symbol.
    HWND OpenPending(const char* pszSymbol, int x, int y, int cx, int cy, uint16_t wNumber = 0) {
        // The record is shared by successive openings, so it is reset to defaults before the
        // fields are filled; otherwise a place, number or flag from an earlier opening could carry
        // over. The symbol is cut to 29 characters and a terminator.
        tdViewSettingsRec* p = PendingSettingsOf(VT_LEVEL2);
        *p = tdViewSettingsRec();
        lstrcpynA(p->szName, pszSymbol, 30);
        p->nLeft = x;
        p->nTop = y;
        p->nWidth = cx;
        p->nHeight = cy;
        SetLevel2WindowNumber(p, wNumber);
        // The null symbol is what makes this the replay path: name, place and window number all
        // come from the pending record filled above, which therefore has to be complete before the
        // call.
        HWND h = CallViewOpener(VT_LEVEL2, g_hMDIClient, 0, nullptr);
        PumpPending();
        return h;
    }
    // Gives the window's outer rectangle in its parent's client coordinates, the same terms in
    // which the settings records hold nLeft and nTop. The RECT is mapped as two points, so both
    // corners shift together and the size is unchanged.
    static RECT InClient(HWND h) {
        RECT rc;
        GetWindowRect(h, &rc);
        MapWindowPoints(nullptr, GetParent(h), reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }
    // An MDI child is closed by asking the MDI client, which also keeps its own list of children
    // and the active child right; destroying the window directly would bypass that. The pump then
    // runs whatever the closing posted, so counts and saved files can be checked at once.
    void Close(HWND h) {
        SendMessageA(g_hMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(h), 0);
        PumpPending();
    }
};

// Kinds 0 and 3 both record skin code 0 and are told apart by the kL2F1OpenedMode3 option bit,
// while kind 1 records the compact code. Passing " ibm " also checks that the symbol is trimmed
// and put in capitals before it reaches the data, the caption, the symbol box and the settings.
TEST_F(Level2Desktop, OpensThroughTheFramesOpenerForEachKind) {
    struct Case {
        int nKind;
        int nSkinCode;  // what the window's settings record keeps
        bool bMode3Flag;
    } kCases[] = {{0, 0, false}, {1, kL2SkinCodeCompact, false}, {3, 0, true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nKind);
        HWND h = OpenFor(" ibm ", c.nKind);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(GetParent(h), g_hMDIClient);
        EXPECT_EQ(GetViewType(h), VT_LEVEL2);
        EXPECT_TRUE(IsWindowVisible(h));
        tdLevel2Data* d = Level2DataOf(h);
        ASSERT_NE(d, nullptr);
        EXPECT_STREQ(d->szSymbol, "IBM");
        EXPECT_STREQ(d->szClock, "00:00:00");
        // The montage shows: no caption prefix, the symbol alone while it has no name or position.
        EXPECT_EQ(Text(h), "IBM");
        EXPECT_EQ(Text(GetDlgItem(h, IDC_L2_SYMBOL)), "IBM");
        tdViewSettingsRec* s = ViewSettingsOf(h);
        ASSERT_NE(s, nullptr);
        EXPECT_STREQ(s->szName, "IBM");
        EXPECT_EQ(s->nLevel2Kind, c.nSkinCode);
        EXPECT_EQ((d->Options.bFlags1 & kL2F1OpenedMode3) != 0, c.bMode3Flag);
        // The starting options: montage, time and sales, quote line, symbol box, heat index.
        EXPECT_EQ(d->Options.nDisplayMontage, 1);
        EXPECT_EQ(d->Options.nTimeAndSales, kL2TimeSalesShown);
        EXPECT_EQ(d->Options.nLevel1Quote, 1);
        EXPECT_EQ(d->Options.nSymbolInput, 1);
        EXPECT_EQ(d->Options.nHeatIndex, 1);
        HWND hMontage = GetDlgItem(h, IDC_L2_MONTAGE);
        ASSERT_NE(hMontage, nullptr);
        char szClass[32];
        GetClassNameA(hMontage, szClass, sizeof szClass);
        EXPECT_STREQ(szClass, LVL2MONTAGE_CLASS);
        // Each case closes its window and checks that none is left, so the next kind starts from
        // an empty desktop.
        Close(h);
        EXPECT_EQ(CountViewsOfType(VT_LEVEL2), 0);
    }
}

// Windows > Level II (NASD II) and Order Entry ask for the symbol, then open.
TEST_F(Level2Desktop, OpensFromTheWindowsMenuAfterTheSymbolPrompt) {
    struct Case {
        WPARAM wCommand;
        const char* pszTyped;
        int nSkinCode;
    } kCases[] = {{5172, "ibm", 0}, {6531, "msft", kL2SkinCodeCompact}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.wCommand);
        // The step is queued before the command is given, because the prompt has to be answered
        // while it is up. Returning false means the dialog has not been found yet. OK is posted,
        // not sent, so the step returns before the dialog starts to close.
        ModalScript script;
        std::string typed = c.pszTyped;
        script.Add([typed] {
            HWND h = FindThreadWindow("#32770", "Symbol Input");
            if (!h) return false;
            SetDlgItemTextA(h, 1000, typed.c_str());
            PostMessageA(h, WM_COMMAND, IDOK, 0);
            return true;
        });
        int nBefore = CountViewsOfType(VT_LEVEL2);
        Command(c.wCommand);
        // Both conditions are needed: the script finishes once OK has been posted, which is
        // earlier than the moment the new window is registered.
        ASSERT_TRUE(PumpUntil([&] { return script.Finished() && CountViewsOfType(VT_LEVEL2) == nBefore + 1; }));
        HWND ah[8];
        // The first case's window is still open during the second, so the new one is found by its
        // symbol and not by its place in the list. The comparison ignores case because "ibm" is
        // typed and "IBM" is kept.
        int n = GetViewsOfType(ah, VT_LEVEL2, 8);
        HWND h = nullptr;
        for (int i = 0; i < n; ++i)
            if (tdLevel2Data* d = Level2DataOf(ah[i]))
                if (lstrcmpiA(d->szSymbol, c.pszTyped) == 0) h = ah[i];
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(ViewSettingsOf(h)->nLevel2Kind, c.nSkinCode);
    }
}

TEST_F(Level2Desktop, TypingASymbolChangesItOnlyWhenTheTextDiffers) {
    HWND h = OpenFor("IBM");
    ASSERT_NE(h, nullptr);
    HWND hBox = GetDlgItem(h, IDC_L2_SYMBOL);
    SetWindowTextA(hBox, "msft");
    // No focus moves in the test, so the notification that the box would give on losing it is sent
    // by hand, with the control's id in the low word and EN_KILLFOCUS in the high word. The new
    // symbol must then reach the window data, the caption and the settings record alike.
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_L2_SYMBOL, EN_KILLFOCUS), reinterpret_cast<LPARAM>(hBox));
    EXPECT_STREQ(Level2DataOf(h)->szSymbol, "MSFT");
    EXPECT_EQ(Text(h), "MSFT");
    EXPECT_STREQ(ViewSettingsOf(h)->szName, "MSFT");
}

// The two ticket bits the order tickets clear after an algorithm route's layout check: only a
// Level II window's, and only those two.
TEST_F(Level2Desktop, TheTicketBitsClearOnALevelTwoWindowOnly) {
    HWND h = OpenFor("IBM");
    ASSERT_NE(h, nullptr);
    // Five bits are set so that the untouched ones can be seen to survive: 0x1F is 11111 in binary
    // and 0x13 is 10011, so bits 2 and 3 (together 0x0C) are the two cleared.
    Level2DataOf(h)->bFormBits = 0x1F;
    // Neither the MDI client nor a null handle is a Level II window, so both calls must return
    // without touching the open window's bits.
    ClearLevel2TicketBits(GetParent(h));
    ClearLevel2TicketBits(nullptr);
    EXPECT_EQ(0x1F, Level2DataOf(h)->bFormBits) << "another window leaves it alone";
    ClearLevel2TicketBits(h);
    EXPECT_EQ(0x13, Level2DataOf(h)->bFormBits);
}

// Trading in another account: the enabled account box names an account other than the login's.
TEST_F(Level2Desktop, TheAccountBoxGivesTheTradeInAccount) {
    HWND h = OpenFor("IBM");
    ASSERT_NE(h, nullptr);
    // The login account is what the box is compared with. An account is given back when the box is
    // enabled, holds text and differs from "ACC1"; each of the last three cases breaks one of
    // these conditions.
    lstrcpyA(g_szLoginAccount, "ACC1");
    HWND hBox = GetDlgItem(h, IDC_L2_ACCOUNT);
    struct Case {
        bool bEnabled;
        const char* pszText;
        bool bTradeIn;
    } kCases[] = {{true, "ACC2", true}, {true, "ACC1", false}, {true, "", false}, {false, "ACC2", false}};
    for (const Case& c : kCases) {
        EnableWindow(hBox, c.bEnabled);
        SetWindowTextA(hBox, c.pszText);
        // The buffer starts as "x" so that a refusal is seen to empty it, not merely to leave it
        // alone. The window's own szTradeInAccount must follow in step, so a refused case also
        // wipes the "ACC2" stored by the first one.
        char sz[16] = "x";
        EXPECT_EQ(GetTradeInAccount(h, sz), c.bTradeIn) << c.pszText << c.bEnabled;
        EXPECT_STREQ(sz, c.bTradeIn ? c.pszText : "");
        EXPECT_STREQ(Level2DataOf(h)->szTradeInAccount, c.bTradeIn ? c.pszText : "");
    }
    // The login account is a global and outlives the window, so it is emptied again for the tests
    // that follow.
    g_szLoginAccount[0] = 0;
}

TEST_F(Level2Desktop, TheRightClickMenuOffersPreferencesAndTierLevels) {
    HWND h = OpenFor("IBM");
    ASSERT_NE(h, nullptr);
    std::vector<std::string> items;
    {
        ModalScript script;
        // A popup menu is a window of class "#32768", and MN_GETHMENU asks it for the menu handle
        // it displays. Items are read by position, and Escape then closes the menu without
        // choosing a command.
        script.Add([&items] {
            HWND hMenu = FindWindowA("#32768", nullptr);
            if (!hMenu || !IsWindowVisible(hMenu)) return false;
            HMENU m = reinterpret_cast<HMENU>(SendMessageA(hMenu, MN_GETHMENU, 0, 0));
            for (int i = 0; m && i < GetMenuItemCount(m); ++i) {
                char sz[64] = "";
                GetMenuStringA(m, i, sz, sizeof sz, MF_BYPOSITION);
                items.push_back(sz);
                if (strcmp(sz, "Fundamental Setup...") == 0)
                    s_bFundamentalsGreyed = (GetMenuState(m, i, MF_BYPOSITION) & MF_GRAYED) != 0;
            }
            PostMessageA(hMenu, WM_KEYDOWN, VK_ESCAPE, 0);
            return true;
        });
        // Posted, so that the handler and the menu's own message loop run under PumpUntil and not
        // inside a send made from here.
        PostMessageA(h, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(200, 60));
        ASSERT_TRUE(PumpUntil([&] { return script.Finished(); }));
    }
    // Order and exact text count, including the ampersands and the trailing spaces of "&Linked to
    // Group    ". A separator would read as an empty string and make the lists differ.
    const std::vector<std::string> kItems = {"&Symbol Lookup", "Setup Hot Keys", "Enable Order Confirmations",
                                             "Enable Trade Default Warnings", "Trade Defaults",
                                             "Setup Display Preferences", "Fundamental Setup...", "Save As",
                                             "View ...", "Change Account", "&Linked to Group    ",
                                             "Order Entry/Level I Colors...", "Reset Defaults", "Tier Levels..."};
    EXPECT_EQ(items, kItems);
    EXPECT_EQ(s_bFundamentalsGreyed, SisEntryCount() == 0) << "greyed only while no fundamental field is known";
    // Tier Levels keeps the chosen count as the window's.
    {
        ModalScript script;
        script.Add([] {
            HWND hDlg = FindThreadWindow(nullptr, "Tier Levels");
            if (!hDlg) return false;
            HWND hList = GetDlgItem(hDlg, 101);
            // List rows count from zero, so selecting row 2 means three tiers, the count checked
            // below. LB_SETCURSEL gives the dialog no selection notice, so the choice has to be
            // picked up when OK arrives.
            SendMessageA(hList, LB_SETCURSEL, 2, 0);
            PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
            return true;
        });
        // The dialog is modal, so this send comes back after the step has pressed OK, and the
        // script can be checked without pumping.
        SendMessageA(h, WM_COMMAND, IDM_L2_TIER_LEVELS, 0);
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_EQ(Level2DataOf(h)->nTierCount, 3);
    // The preferences open over a copy of the window's options; OK applies it.
    SendMessageA(h, WM_COMMAND, IDM_L2_PREFERENCES, 0);
    // No script is needed here: the send returns with the sheet still open, and the test finds it
    // and presses OK (command 1) itself. The child check makes sure the sheet holds something and
    // is not an empty frame.
    HWND hSheet = FindThreadWindow(nullptr, "Setup Display Preferences");
    ASSERT_NE(hSheet, nullptr);
    EXPECT_NE(GetWindow(hSheet, GW_CHILD), nullptr);
    SendMessageA(hSheet, WM_COMMAND, 1, 0);
    PumpPending();
    EXPECT_FALSE(IsWindow(hSheet));
    EXPECT_EQ(Level2DataOf(h)->Options.nDisplayMontage, 1);
}

// What the settings profile view reads of a window and gives back to it.
TEST_F(Level2Desktop, TheProfileViewReadsAndAppliesTheWindowsOptions) {
    // Two windows of different kinds are open so that the test can see both that the kind is read
    // back per window (0 and 1) and that applying options to one leaves the other alone.
    HWND a = OpenFor("IBM");
    HWND b = OpenFor("MSFT", 1);
    ASSERT_TRUE(a && b);
    int nKind = -1;
    TradeDefaults td;
    BYTE ab[kLevel2PrefsBlockBytes];
    ASSERT_TRUE(ReadLevel2ProfileParts(a, &nKind, &td, ab, nullptr));
    EXPECT_EQ(nKind, 0);
    // The block is compared byte for byte with the window's options, so the profile view gets the
    // raw structure and any change to tdLevel2Options changes the block too.
    EXPECT_EQ(memcmp(ab, &Level2DataOf(a)->Options, sizeof ab), 0);
    ASSERT_TRUE(ReadLevel2ProfileParts(b, &nKind, &td, ab, nullptr));
    EXPECT_EQ(nKind, 1);
    // A window that is not a Level II window is refused by the return value; callers have to check
    // it before they use the output.
    EXPECT_FALSE(ReadLevel2ProfileParts(g_hMDIClient, &nKind, &td, ab, nullptr));
    tdLevel2Options o = Level2DataOf(a)->Options;
    o.nHideOrderEntry = 1;
    // The options travel through the shared Level2PrefsBlock: ApplyLevel2Prefs takes just the
    // window, so the block must be filled first. It is filled from a copy of a's options with one
    // field changed, which keeps the rest as they were.
    memcpy(Level2PrefsBlock, &o, sizeof o);
    ApplyLevel2Prefs(a);
    EXPECT_EQ(Level2DataOf(a)->Options.nHideOrderEntry, 1);
    EXPECT_FALSE(Visible(GetDlgItem(a, IDC_L2_BUY)));
    EXPECT_TRUE(Visible(GetDlgItem(b, IDC_L2_BUY)));
}

TEST_F(Level2Desktop, WindowsOpenedOnOneSavedPlaceCascadeBy24) {
    // All three ask for 30, 40. The second finds that place taken and moves 24 right and down to
    // 54, 64; the third finds both taken and moves twice, to 78, 88. The size does not change.
    HWND a = OpenPending("IBM", 30, 40, 440, 260);
    HWND b = OpenPending("IBM", 30, 40, 440, 260);
    HWND c = OpenPending("IBM", 30, 40, 440, 260);
    ASSERT_TRUE(a && b && c);
    RECT ra = InClient(a), rb = InClient(b), rc = InClient(c);
    EXPECT_EQ(ra.left, 30);
    EXPECT_EQ(ra.top, 40);
    EXPECT_EQ(ra.right - ra.left, 440);
    EXPECT_EQ(ra.bottom - ra.top, 260);
    EXPECT_EQ(rb.left, 54);
    EXPECT_EQ(rb.top, 64);
    EXPECT_EQ(rc.left, 78);
    EXPECT_EQ(rc.top, 88);
    // Each settings record keeps the place the window took.
    EXPECT_EQ(ViewSettingsOf(c)->nLeft, 78);
    EXPECT_EQ(ViewSettingsOf(c)->nTop, 88);
}

TEST_F(Level2Desktop, CompactModeIs570By110) {
    // The template asks for 500 by 400 so that the compact size is seen to win over it. The window
    // is made directly with the mode, without the opener, so no pending settings take part.
    Level2TemplateSettings()->nWidth = 500;
    Level2TemplateSettings()->nHeight = 400;
    HWND h = CreateLevel2Window(g_hMDIClient, kL2ModeCompact, nullptr);
    PumpPending();
    ASSERT_NE(h, nullptr);
    RECT rc;
    GetWindowRect(h, &rc);
    EXPECT_EQ(rc.right - rc.left, kL2CompactWidth);
    EXPECT_EQ(rc.bottom - rc.top, kL2CompactHeight);
}

TEST_F(Level2Desktop, TheSixtySecondViewIsRefused) {
    // Sixty views of another kind are open already.
    std::vector<HWND> others;
    // Plain hidden windows registered under another view type are enough to fill the registry,
    // since the limit goes by registered views of whatever kind and not by Level II windows.
    for (int i = 0; i < kMaxOpenerViews; ++i) {
        HWND h = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        RegisterView(h, VT_CQUOTE, nullptr);
        others.push_back(h);
    }
    ASSERT_EQ(RegisteredViewCount(), kMaxOpenerViews);
    // With exactly kMaxOpenerViews views registered, one more is still let in; the next call finds
    // the count above the limit and gets null. The refusal must also leave the registry's count
    // unchanged.
    HWND h61 = OpenFor("IBM");
    EXPECT_NE(h61, nullptr);
    int nBefore = RegisteredViewCount();
    HWND h62 = OpenFor("MSFT");
    EXPECT_EQ(h62, nullptr);
    EXPECT_EQ(RegisteredViewCount(), nBefore);
    EXPECT_EQ(CountViewsOfType(VT_LEVEL2), 1);
    for (HWND h : others) {
        // These STATIC windows do not take themselves off the registry, so each is unregistered
        // before it is destroyed; otherwise a dead handle would stay listed.
        UnregisterView(h);
        DestroyWindow(h);
    }
}

TEST_F(Level2Desktop, MovingStoresTheRectangleInTheSettings) {
    HWND h = OpenPending("IBM", 10, 10, 450, 250);
    ASSERT_NE(h, nullptr);
    // The new place is given in the parent's client coordinates, as for any child window, so the
    // numbers can be compared directly with the settings. All four values differ from the opening
    // ones, so a field left unwritten would show.
    SetWindowPos(h, nullptr, 40, 50, 460, 270, SWP_NOZORDER);
    PumpPending();
    tdViewSettingsRec* s = ViewSettingsOf(h);
    EXPECT_EQ(s->nLeft, 40);
    EXPECT_EQ(s->nTop, 50);
    EXPECT_EQ(s->nWidth, 460);
    EXPECT_EQ(s->nHeight, 270);
    // The next window is created from the last place a window took.
    EXPECT_EQ(Level2TemplateSettings()->nLeft, 40);
    EXPECT_EQ(Level2TemplateSettings()->nHeight, 270);
}

TEST_F(Level2Desktop, ClosingSavesTheTicketUnderSymbolAndNumberAndReopeningRestoresIt) {
    // Number 7 is half of the key under which the ticket is saved; the symbol is the other half.
    HWND h = OpenPending("MSFT", 10, 10, 450, 250, 7);
    ASSERT_NE(h, nullptr);
    SetDlgItemTextA(h, IDC_L2_PRICE, "12.5");
    SetDlgItemTextA(h, IDC_L2_VOLUME, "300");
    SetDlgItemTextA(h, IDC_L2_RESERVE, "100");
    HWND hRoute = GetDlgItem(h, IDC_L2_ROUTE);
    // The test fills the route list itself and picks by index. Index 1 has to be "ISLD", which the
    // saved szRoute confirms further down.
    SendMessageA(hRoute, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("ARCA"));
    SendMessageA(hRoute, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("ISLD"));
    SendMessageA(hRoute, CB_SETCURSEL, 1, 0);
    CheckDlgButton(h, IDC_L2_BIDOFFER, BST_CHECKED);
    CheckDlgButton(h, IDC_L2_RESERVE_CHECK, BST_CHECKED);
    // Nothing has asked for a save up to here; closing the window is what writes the ticket.
    Close(h);

    tdWindowStateRec rec;
    ASSERT_EQ(LoadWindowState(&rec, 7, "MSFT"), kWindowStateBytes);
    EXPECT_EQ(LoadWindowState(&rec, 8, "MSFT"), 0); // another number is another window
    // Loaded again because the failed load for number 8 was given the same record, whose contents
    // are not relied on afterwards.
    ASSERT_EQ(LoadWindowState(&rec, 7, "MSFT"), kWindowStateBytes);
    const tdLevel2TicketView& t = rec.Ticket;
    EXPECT_EQ(t.wSize, 1492);
    // The 64 characters are compared by length since the field is filled with '1' to its end and
    // has no terminator to stop at.
    EXPECT_EQ(std::string(t.achApplyAll, 64), std::string(64, '1'));
    for (uint8_t b : t.ab68) ASSERT_EQ(b, 0);
    EXPECT_STREQ(t.szSymbol, "MSFT");
    // Price, volume and reserve are kept as the text in the boxes and not as numbers, so "12.5"
    // comes back just as it was typed.
    EXPECT_STREQ(t.szPrice, "12.5");
    EXPECT_STREQ(t.szVolume, "300");
    EXPECT_STREQ(t.szRoute, "ISLD");
    EXPECT_STREQ(t.szReserve, "100");
    EXPECT_STREQ(t.szOrderType, "");
    EXPECT_EQ(t.nBidOffer, 1);
    EXPECT_EQ(t.nShort, 0);
    EXPECT_EQ(t.nPrefMmid, 0);
    EXPECT_EQ(t.nReserve, 1);
    for (uint8_t b : t.ab468) ASSERT_EQ(b, 0);

    HWND h2 = OpenPending("MSFT", 10, 10, 450, 250, 7);
    ASSERT_NE(h2, nullptr);
    EXPECT_EQ(Text(GetDlgItem(h2, IDC_L2_PRICE)), "12.5");
    EXPECT_EQ(Text(GetDlgItem(h2, IDC_L2_VOLUME)), "300");
    EXPECT_TRUE(Checked(GetDlgItem(h2, IDC_L2_BIDOFFER)));
    EXPECT_FALSE(Checked(GetDlgItem(h2, IDC_L2_SHORT)));
}

// ---- export lines ----

// A desktop layout saved with a window writes the montage's file under the symbol and the
// window's number, and the replay at start-up gives the new window its panes' column widths and
// splitters back; the layout window file of that number holds the window's options.
TEST_F(Level2Desktop, ALayoutSaveKeepsTheMontageAndTheReplayGivesItBack) {
    HWND h = OpenFor("IBM");
    ASSERT_NE(h, nullptr);
    CLvl2Montage* m = Level2DataOf(h)->pMontage;
    ASSERT_NE(m, nullptr);
    // Column widths of the bid and ask panes (the first column's width follows the options, the
    // time and sales column the pane's width).
    const int kPanes[] = {0, 1};
    for (int p : kPanes) {
        // The formula gives every column its own width: 42 and 43 in pane 0, 52 and 53 in pane 1.
        // Swapped panes or columns would therefore fail the check after the replay.
        for (int c = 1; c < 3; ++c) WtSet(GetMontagePaneTable(m, p), WT_COL_WIDTH, c, 41 + 10 * p + c, 0);
    }
    int nHorizontal = 0, nVertical = 0;
    MontageGetSplitters(m, &nHorizontal, &nVertical);
    // The horizontal splitter is passed back unchanged, since the call sets both; the vertical one
    // alone gets a value to look for.
    MontageSetSplitters(m, nHorizontal, 133);
    Level2DataOf(h)->Options.nExcludeMMs = 1;
    strcpy(g_szLayoutName, "Day.lay");
    ASSERT_TRUE(SaveLayout());
    // The number in the file names is the window handle's value, which keeps the files of several
    // windows on one symbol apart. The montage's file is named from the symbol, the window's file
    // from the layout name without its extension.
    long nNumber = static_cast<long>(reinterpret_cast<intptr_t>(h));
    std::string montageFile = "IBM" + std::to_string(nNumber) + ".L2";
    std::string windowFile = "Day" + std::to_string(nNumber) + ".L2";
    ASSERT_TRUE(m_dir->Exists(montageFile));
    // The line ends in two carriage returns and a line feed, and the match is on those exact
    // bytes.
    EXPECT_NE(m_dir->Read(montageFile).find("VertSplitter:133\r\r\n"), std::string::npos);
    // The layout window file: parameter block, options, trade defaults, an empty field list.
    std::string blocks = m_dir->Read(windowFile);
    ASSERT_GT(blocks.size(), size_t(kViewParamsSize + 1060 + 368));
    tdLevel2Options o;
    memcpy(&o, blocks.data() + kViewParamsSize, sizeof o);
    EXPECT_EQ(o.nExcludeMMs, 1);
    // The last 368 bytes must start with the character '0' followed by seven zero bytes. The
    // expected string is built with an explicit length of 8, because it would otherwise end at the
    // first zero byte.
    EXPECT_EQ(blocks.substr(blocks.size() - 368, 8), std::string("0\0\0\0\0\0\0\0", 8));
    tdViewSettingsRec* s = ViewSettingsOf(h);
    EXPECT_EQ(Level2LayoutFileNumber(s), nNumber);
    EXPECT_FALSE(Level2RegionOpen(s));
    Close(h);

    // The replay may finish opening the window after this call returns, so the test pumps until a
    // Level II view is registered. The first window was closed before, so the one found must be
    // the replayed one.
    RestoreScheme("Day.lay", 0);
    HWND h2 = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (h2 = FindViewOfType(VT_LEVEL2)) != nullptr; }));
    CLvl2Montage* m2 = Level2DataOf(h2)->pMontage;
    ASSERT_NE(m2, nullptr);
    EXPECT_STREQ(Level2DataOf(h2)->szSymbol, "IBM");
    for (int p : kPanes) {
        SCOPED_TRACE(p);
        for (int c = 1; c < 3; ++c) EXPECT_EQ(WtGet(GetMontagePaneTable(m2, p), WT_COL_WIDTH, c, nullptr), 41 + 10 * p + c);
    }
    int nVertical2 = 0;
    MontageGetSplitters(m2, &nHorizontal, &nVertical2);
    EXPECT_EQ(nVertical2, 133);
    // Saved again, the window writes under its own number.
    ASSERT_TRUE(SaveLayout());
    // The replayed window has a new handle and so a new number; its settings have to move on to
    // that number, or they would still name the first window's file.
    long nNumber2 = static_cast<long>(reinterpret_cast<intptr_t>(h2));
    EXPECT_TRUE(m_dir->Exists("IBM" + std::to_string(nNumber2) + ".L2"));
    EXPECT_TRUE(m_dir->Exists("Day" + std::to_string(nNumber2) + ".L2"));
    EXPECT_EQ(Level2LayoutFileNumber(ViewSettingsOf(h2)), nNumber2);
    Close(h2);

    // A window whose settings name the layout window file takes its options from it.
    HWND h3 = OpenPending("IBM", 10, 10, 500, 300);
    ASSERT_NE(h3, nullptr);
    EXPECT_EQ(Level2DataOf(h3)->Options.nExcludeMMs, 0);
    Close(h3);
    // The saved bytes are stored under 77, a number chosen by the test and not a handle. The
    // layout name is still "Day.lay", so setting 77 in the pending record leads to "Day77.L2".
    ASSERT_TRUE(m_dir->Write("Day77.L2", blocks));
    tdViewSettingsRec* p = PendingSettingsOf(VT_LEVEL2);
    *p = tdViewSettingsRec();
    lstrcpynA(p->szName, "IBM", 30);
    SetLevel2LayoutFileNumber(p, 77);
    h3 = CallViewOpener(VT_LEVEL2, g_hMDIClient, 0, nullptr);
    ASSERT_NE(h3, nullptr);
    EXPECT_EQ(Level2DataOf(h3)->Options.nExcludeMMs, 1);
    Close(h3);
}

// ">>" opens region 5 under the ticket: its controls show, the window grows by their height and
// a margin of 5 while the montage keeps its height, and the button reads "<<"; pressed again the
// region closes and the window is as before. A window saved open reopens open.
TEST_F(Level2Desktop, TheMoreButtonOpensAndClosesRegionFive) {
    HWND h = OpenFor("IBM");
    ASSERT_NE(h, nullptr);
    SetWindowPos(h, nullptr, 0, 0, 600, 360, SWP_NOMOVE | SWP_NOZORDER);
    PumpPending();
    const int kRegion[] = {IDC_L2_OPTION_LABEL1, IDC_L2_OPTION_LIST1, IDC_L2_OPTION_LABEL4, IDC_L2_OPTION_LIST4,
                           IDC_L2_OPTION_LABEL6, IDC_L2_OPTION_LIST6};
    // Returns false at the first control that disagrees, so regionShown(true) and
    // regionShown(false) both need all the listed controls to agree; a half-opened region fails
    // either way.
    auto regionShown = [&](bool bShown) {
        for (int nId : kRegion) {
            if ((IsWindowVisible(GetDlgItem(h, nId)) != FALSE) != bShown) return false;
        }
        return true;
    };
    auto height = [](HWND hw) {
        RECT rc;
        GetWindowRect(hw, &rc);
        return static_cast<int>(rc.bottom - rc.top);
    };
    HWND hMore = GetDlgItem(h, IDC_L2_MORE);
    ASSERT_TRUE(IsWindowVisible(hMore));
    EXPECT_EQ(Text(hMore), ">>");
    EXPECT_TRUE(regionShown(false));
    EXPECT_FALSE(IsMontageRegionOpen(h));
    // Heights are measured with the region closed and used as the base for both directions, so the
    // test does not depend on font or control sizes.
    int nWindow = height(h), nMontage = height(GetDlgItem(h, IDC_L2_MONTAGE));
    int nList = height(GetDlgItem(h, IDC_L2_OPTION_LIST1));

    SendMessageA(hMore, BM_CLICK, 0, 0);
    // The label is waited for and not read straight after the click, so the layout may finish in a
    // later message.
    ASSERT_TRUE(PumpUntil([&] { return Text(hMore) == "<<"; }));
    EXPECT_TRUE(regionShown(true));
    EXPECT_TRUE(IsMontageRegionOpen(h));
    // With a window 360 high and a list 21 high this would be 360 + 21 + 5 = 386. The montage
    // check below makes sure the extra room comes from the window and not from the montage.
    EXPECT_EQ(height(h), nWindow + nList + 5);
    EXPECT_EQ(height(GetDlgItem(h, IDC_L2_MONTAGE)), nMontage);
    // The region's row lies under the ticket's two rows, inside the window.
    RECT rcList, rcRoute, rcClient;
    GetWindowRect(GetDlgItem(h, IDC_L2_OPTION_LIST1), &rcList);
    GetWindowRect(GetDlgItem(h, IDC_L2_ROUTE), &rcRoute);
    GetClientRect(h, &rcClient);
    // The client rectangle is moved to screen coordinates to match what GetWindowRect gave for the
    // two controls; the comparisons below would mean nothing in mixed coordinates.
    MapWindowPoints(h, nullptr, reinterpret_cast<POINT*>(&rcClient), 2);
    EXPECT_GT(rcList.top, rcRoute.top);
    EXPECT_LE(rcList.bottom, rcClient.bottom);

    // Saved open, the settings say so; a window made from them opens the region itself.
    SendMessageA(h, UM_L2_VIEWSAVESTATE, 0, 0);
    EXPECT_TRUE(Level2RegionOpen(ViewSettingsOf(h)));
    tdViewSettingsRec saved = *ViewSettingsOf(h);

    SendMessageA(hMore, BM_CLICK, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return Text(hMore) == ">>"; }));
    EXPECT_TRUE(regionShown(false));
    EXPECT_EQ(height(h), nWindow);
    EXPECT_EQ(height(GetDlgItem(h, IDC_L2_MONTAGE)), nMontage);
    Close(h);

    *PendingSettingsOf(VT_LEVEL2) = saved;
    HWND h2 = CallViewOpener(VT_LEVEL2, g_hMDIClient, 0, nullptr);
    ASSERT_NE(h2, nullptr);
    PumpPending();
    EXPECT_EQ(Text(GetDlgItem(h2, IDC_L2_MORE)), "<<");
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(h2, IDC_L2_OPTION_LIST6)));
    // The saved height already includes the open region. Reopening must use it as it stands;
    // adding the list's height and margin again would make the window grow with each save and
    // reopen.
    EXPECT_EQ(height(h2), saved.nHeight);
    Close(h2);
}

// The formatter works from the data alone, so no window is needed and the handle 4660 is just a
// number printed at the head of the line. The record is value-initialised, so fields not set here
// are zero.
TEST(Level2ExportLines, DataFeed1SignsOnlyARise) {
    tdLevel2Data* d = new tdLevel2Data();
    strcpy(d->szSymbol, "IBM");
    d->Quote.fPrevClose = 100.0f;
    d->Quote.fBid = 100.25f;
    d->Quote.fAsk = 100.5f;
    d->Quote.chBidTick = 'U';
    d->Quote.chBidMarker = 'p';
    d->Quote.nBidVolume = 1200;
    d->Quote.nAskVolume = 300;
    d->Quote.dVolume = 1234567.0;
    d->Quote.fLow = 99.5f;
    d->Quote.fHigh = 101.0f;
    d->Quote.fOpen = 100.0f;
    strcpy(d->Quote.szExchange, "NYS");
    HWND hWnd = reinterpret_cast<HWND>(4660);
    // A rise gets a plus sign and a fall keeps its minus, while no change is printed as "0.00"
    // with no sign. In the expected line, tick 'U' puts " Up" after the bid, while the marker 'p'
    // leaves no trace.
    struct Case {
        float fChange;
        const char* pszChange;
    } kCases[] = {{0.25f, "+0.25"}, {-0.25f, "-0.25"}, {0.0f, "0.00"}};
    for (const Case& c : kCases) {
        d->Quote.fChange = c.fChange;
        char sz[512];
        ASSERT_TRUE(FormatDataFeed1(sz, sizeof sz, hWnd, d, false));
        EXPECT_EQ(std::string(sz), std::string("DATAFEED1:4660,IBM,") + c.pszChange +
                                       ",100.00,100.25 Up,100.50,1200,300,1234567,99.50,101.00,100.00,NYS");
    }
    char sz[512];
    // The last argument groups the total volume in thousands. The grouping commas look the same as
    // the field separators, so a reader that splits the line on commas needs the ungrouped form.
    ASSERT_TRUE(FormatDataFeed1(sz, sizeof sz, hWnd, d, true));
    EXPECT_NE(strstr(sz, ",1,234,567,"), nullptr) << sz;
    // An option quoted on "CIN" is shown as "CBO".
    d->Quote.bRecordType = 2;
    strcpy(d->Quote.szExchange, "CIN");
    ASSERT_TRUE(FormatDataFeed1(sz, sizeof sz, hWnd, d, false));
    EXPECT_STREQ(strrchr(sz, ','), ",CBO");
    // A window without a symbol has nothing to export, and the formatter says so by returning
    // false.
    d->szSymbol[0] = 0;
    EXPECT_FALSE(FormatDataFeed1(sz, sizeof sz, hWnd, d, false));
    delete d;
}

TEST(Level2ExportLines, DataFeed2NamesTheSideMakerPriceAndSize) {
    Level2Entry e = {};
    strcpy(e.szMMID, "ARCA");
    e.fPrice = 12.3456f;
    e.iSize = 500;
    HWND hWnd = reinterpret_cast<HWND>(77);
    char sz[256];
    // Side 1 is written as "b" and side 2 as "a". The price keeps four decimals. The argument 3
    // does not appear in the line, but 0 in its place is refused, as is a null entry.
    e.side = 1;
    ASSERT_TRUE(FormatDataFeed2(sz, sizeof sz, hWnd, "IBM", 3, &e));
    EXPECT_STREQ(sz, "DATAFEED2:77,IBM,b,ARCA,12.3456,500");
    e.side = 2;
    ASSERT_TRUE(FormatDataFeed2(sz, sizeof sz, hWnd, "IBM", 3, &e));
    EXPECT_STREQ(sz, "DATAFEED2:77,IBM,a,ARCA,12.3456,500");
    EXPECT_FALSE(FormatDataFeed2(sz, sizeof sz, hWnd, "IBM", 0, &e));
    EXPECT_FALSE(FormatDataFeed2(sz, sizeof sz, hWnd, "IBM", 3, nullptr));
}

// ---- spawn set-ups ----

TEST(Level2Spawn, LeavesQuantityByStatus) {
    // The order is for 1000 shares with 200 executed and 300 cancelled. Statuses 3 and 4 give the
    // cancelled 300, -1 and -3 the whole 1000, and 2 and 0 what is left open: 1000 - 200 - 300 =
    // 500.
    struct Case {
        int nStatus;
        int32_t nLeaves;
    } kCases[] = {{4, 300}, {3, 300}, {-1, 1000}, {-3, 1000}, {2, 1000 - 200 - 300}, {0, 500}};
    for (const Case& c : kCases) {
        KDF_ORDER_REC r = {};
        r.nStatusCode = c.nStatus;
        r.nShares = 1000;
        r.anTrade244[1] = 200; // executed
        r.anTrade244[3] = 300; // cancelled
        EXPECT_EQ(SpawnLeavesQuantity(r), c.nLeaves) << c.nStatus;
    }
}

TEST(Level2Spawn, ACancelledStoreOrderSpawnsItsCancelledQuantity) {
    ASSERT_EQ(g_Kdf.CheckKdfApiVersion(), 0);
    // The store is shared by the whole process, so it is reset before use to keep earlier orders
    // from matching, and again at the end of the test.
    g_Kdf.ResetKdfStore(10);
    KDF_ORDER_REC r = {};
    strcpy(r.szOrderNo, "0000001001");
    // Asking with id 0 and an order number gives the id under which the record is then written.
    // The number has to be in the record before the call.
    int nId = g_Kdf.GetOrderRec(0, &r);
    ASSERT_GT(nId, 0);
    r.nStatusCode = 4;
    r.nShares = 1000;
    r.anTrade244[1] = 250;
    r.anTrade244[3] = 750;
    r.fStopPrice = 9.5f;
    ASSERT_GE(g_Kdf.WriteOrderRec(nId, &r), 0);

    // The spawn state is global and is cleared first, so the values checked below must come from
    // this call.
    g_Spawn = tdSpawnState();
    tdOrderFormRec form = {};
    tdSpawnWorkOrder w = {"0000001001", 0.05f, "Disc-Lmt"};
    // With status 4 the quantity is the cancelled 750, not 1000 - 250 - 750 = 0. It goes to both
    // the form and the preset volume. The work order's 0.05 with "Disc-Lmt" arrives in fOffset as
    // 20.05, that is with 20 added.
    ASSERT_TRUE(SetupSpawnLeavesOrderTicket(&form, w));
    EXPECT_EQ(form.nShares, 750);
    EXPECT_EQ(g_Spawn.nPresetVolume, 750);
    EXPECT_EQ(g_Spawn.nSpawnedOrder, nId);
    EXPECT_TRUE(g_Spawn.bPending);
    EXPECT_FLOAT_EQ(form.fStopPrice, 9.5f);
    EXPECT_FLOAT_EQ(form.fOffset, 20.05f);

    g_Spawn = tdSpawnState();
    tdSpawnWorkOrder missing = {"0000001002", 0, ""};
    tdOrderFormRec untouched = {};
    // An order number not in the store returns false and leaves both the form's share count and
    // the preset volume at zero, so a failed set-up presets nothing.
    EXPECT_FALSE(SetupSpawnLeavesOrderTicket(&untouched, missing));
    EXPECT_EQ(untouched.nShares, 0);
    EXPECT_EQ(g_Spawn.nPresetVolume, 0);
    g_Kdf.ResetKdfStore(10);
}

// ---- a window preset from an order form ----

// The field commands a window receives, in order (sent while the opener runs).
std::vector<std::string>* s_pCommands = nullptr;
// A WH_CALLWNDPROC hook sees messages that are sent, not posted, before the window procedure gets
// them. The text is copied into a string at once, as the sender's pointer need not outlive the
// message. Other messages pass through, and while s_pCommands is null nothing is recorded.
LRESULT CALLBACK RecordCommands(int nCode, WPARAM wParam, LPARAM lParam) {
    const CWPSTRUCT* p = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (nCode == HC_ACTION && s_pCommands && p->message == WM_COMMAND && LOWORD(p->wParam) == IDC_L2_FIELD_COMMAND &&
        p->lParam)
        s_pCommands->push_back(reinterpret_cast<const char*>(p->lParam));
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

class Level2WorkOrder : public Level2Desktop {
protected:
    // The hook covers the opener call alone and is removed before the pump, so commands sent by
    // later messages are not in the list. The list is emptied first, which lets one test open
    // several windows.
    HWND Open(const tdOrderFormRec& f) {
        m_commands.clear();
        s_pCommands = &m_commands;
        HHOOK hHook = SetWindowsHookExA(WH_CALLWNDPROC, RecordCommands, nullptr, GetCurrentThreadId());
        HWND h = OpenLevel2ForWorkOrder(g_hMDIClient, &f);
        UnhookWindowsHookEx(hHook);
        s_pCommands = nullptr;
        PumpPending();
        return h;
    }
    // Compares the whole command, not a prefix. Codes of one digit are padded with a space, so "
    // 3:200" is found where "3:200" would not be.
    bool Has(const std::string& s) const {
        for (const std::string& c : m_commands)
            if (c == s) return true;
        return false;
    }
    std::vector<std::string> m_commands;
};

// The form the work-order tests start from; each test changes the fields it is about. The values
// are distinct enough to be traced in the commands: 200 shares become " 3:200", the stop price
// 1.25 becomes "14:1.250", order 55 becomes "33:55" and action 2 becomes "35:2".
tdOrderFormRec WorkForm() {
    tdOrderFormRec f = {};
    strcpy(f.szSymbol, "IBM");
    strcpy(f.szAccount, "ACC1");
    strcpy(f.szRoute, "ARCA");
    f.nShares = 200;
    f.fStopPrice = 1.25f;
    f.bTimeInForce = TIF_GTC;
    f.bAction = 2;
    f.nWorkOrderId = 55;
    return f;
}

TEST_F(Level2WorkOrder, AWorkOrderSendsItsFieldsAndShowsTheWorkLabels) {
    HWND h = Open(WorkForm());
    ASSERT_NE(h, nullptr);
    EXPECT_STREQ(Level2DataOf(h)->szSymbol, "IBM");
    EXPECT_EQ(ViewSettingsOf(h)->nLevel2Kind, kL2SkinCodeCompact);
    for (const char* psz : {" 3:200", " 8:ARCA", "14:1.250", " 9:GTC", "33:55", "34:ACC1", "35:2"})
        EXPECT_TRUE(Has(psz)) << psz;
    EXPECT_TRUE(Visible(GetDlgItem(h, IDC_L2_BIDOFFER_LABEL)));
    EXPECT_TRUE(Visible(GetDlgItem(h, IDC_L2_WORK_LABEL)));
    EXPECT_FALSE(Has("61:"));
}

TEST_F(Level2WorkOrder, AParentOrdersChildNamesItsParent) {
    tdOrderFormRec f = WorkForm();
    // Work order id 0 means there is none, so no "33:0" may be sent; likewise a day order must not
    // send the GTC command.
    f.nWorkOrderId = 0;
    f.bAction = 1;
    f.bTimeInForce = TIF_DAY;
    f.bStageFlags = FORM_STAGE_STAGED;
    strcpy(f.szStageText, "PX-17");
    int32_t nParent = 17;
    // The parent's id sits at byte 636 of the form and is copied in as raw bytes; it comes back as
    // command "62:17". A change to the form's layout before that byte would break this test and
    // has to be matched here.
    memcpy(reinterpret_cast<uint8_t*>(&f) + 636, &nParent, sizeof nParent);
    HWND h = Open(f);
    ASSERT_NE(h, nullptr);
    for (const char* psz : {"34:ACC1", "35:1", "61:PX-17", "62:17"}) EXPECT_TRUE(Has(psz)) << psz;
    EXPECT_FALSE(Has("33:0"));
    EXPECT_FALSE(Has(" 9:GTC"));
    // Searching backwards from position 0 can match at the start alone, so this asks whether the
    // caption begins with the prefix.
    EXPECT_EQ(Text(h).rfind("[ParentOrder PX-17] ", 0), 0u) << Text(h);
    // The stage command shows the work-order label empty beside the "Bid/Offer" label.
    EXPECT_TRUE(Visible(GetDlgItem(h, IDC_L2_WORK_LABEL)));
    EXPECT_EQ(Text(GetDlgItem(h, IDC_L2_WORK_LABEL)), "");
    EXPECT_TRUE(Visible(GetDlgItem(h, IDC_L2_BIDOFFER_LABEL)));
}

TEST_F(Level2WorkOrder, TheSideCodeShowsItsOrderButtonOnly) {
    struct Case {
        int nSide;
        int nShown;
        bool bShortFields;
    } kCases[] = {{1, IDC_L2_BUY, false}, {2, IDC_L2_SELL, false}, {3, IDC_L2_SHORT_BUTTON, true}, {4, IDC_L2_COVER, false}};
    // All four buttons are checked for each side, so the test sees the other three hidden as well
    // as the right one shown. Side 3 also brings up the short edit and its label.
    const int kButtons[] = {IDC_L2_BUY, IDC_L2_SELL, IDC_L2_SHORT_BUTTON, IDC_L2_COVER};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nSide);
        tdOrderFormRec f = WorkForm();
        f.bAction = static_cast<uint8_t>(c.nSide);
        HWND h = Open(f);
        ASSERT_NE(h, nullptr);
        for (int nId : kButtons) EXPECT_EQ(Visible(GetDlgItem(h, nId)), nId == c.nShown) << nId;
        EXPECT_EQ(Visible(GetDlgItem(h, IDC_L2_SHORT_EDIT)), c.bShortFields);
        EXPECT_EQ(Visible(GetDlgItem(h, IDC_L2_SHORT_LABEL)), c.bShortFields);
        Close(h);
    }
    // Another side code changes no button.
    tdOrderFormRec f = WorkForm();
    // Replaces the sell side that WorkForm sets. An unknown code falls back to showing all four
    // buttons, not to hiding them.
    f.bAction = 9;
    HWND h = Open(f);
    ASSERT_NE(h, nullptr);
    for (int nId : kButtons) EXPECT_TRUE(Visible(GetDlgItem(h, nId))) << nId;
}

// ---- keeping windows in view ----

TEST_F(Level2Desktop, OutOfViewFlagsAgainstTheParentsClient) {
    RECT cl;
    GetClientRect(g_hMDIClient, &cl);
    POINT o = {0, 0};
    ClientToScreen(g_hMDIClient, &o);
    const int w = cl.right, hgt = cl.bottom, c = GetSystemMetrics(SM_CYCAPTION);
    // The cases sit in pairs on either side of each limit. With a client 800 wide, a left edge at
    // 770 is still in view and 771 is not; a right edge at 30 is in view and 29 is not. The top
    // has no margin, so -1 is already out. Two faults at once give both direction flags beside
    // kOutOfView.
    struct Case {
        const char* pszWhat;
        RECT rc; // client coordinates
        int nFlags;
    } kCases[] = {
        {"inside", {10, 10, 210, 110}, 0},
        {"left edge at right - 30", {w - 30, 10, w + 170, 110}, 0},
        {"left edge past right - 30", {w - 29, 10, w + 171, 110}, kOutOfView | kOutOfViewRight},
        {"right edge at left + 30", {-170, 10, 30, 110}, 0},
        {"right edge short of left + 30", {-171, 10, 29, 110}, kOutOfView | kOutOfViewLeft},
        {"top above", {10, -1, 210, 99}, kOutOfView | kOutOfViewTop},
        {"top at bottom - 30 - caption", {10, hgt - 30 - c, 210, hgt + 100}, 0},
        {"top below bottom - 30 - caption", {10, hgt - 29 - c, 210, hgt + 100}, kOutOfView | kOutOfViewBottom},
        {"left and top", {-500, -50, -300, 50}, kOutOfView | kOutOfViewLeft | kOutOfViewTop},
    };
    for (const Case& k : kCases) {
        RECT rc = k.rc;
        // The cases are written in client coordinates, while the function takes a screen
        // rectangle, so each one is shifted by the client's origin on the screen.
        OffsetRect(&rc, o.x, o.y);
        EXPECT_EQ(GetOutOfViewFlags(&rc, g_hMDIClient, nullptr), k.nFlags) << k.pszWhat;
    }
    // A minimised window's margin is the minimised height less 5.
    HWND h = OpenFor("IBM");
    ASSERT_NE(h, nullptr);
    ShowWindow(h, SW_MINIMIZE);
    PumpPending();
    // If the minimised height were 29, the margin would be 24, and in a client 800 wide a left
    // edge at 776 would pass and 777 would not. The rectangle is passed in by the test; the window
    // handle is there to tell the function that the window is minimised.
    const int m = GetSystemMetrics(SM_CYMINIMIZED) - 5;
    RECT rcIn = {w - m, 10, w - m + 100, 40}, rcOut = {w - m + 1, 10, w - m + 101, 40};
    OffsetRect(&rcIn, o.x, o.y);
    OffsetRect(&rcOut, o.x, o.y);
    EXPECT_EQ(GetOutOfViewFlags(&rcIn, g_hMDIClient, h), 0);
    EXPECT_EQ(GetOutOfViewFlags(&rcOut, g_hMDIClient, h), kOutOfView | kOutOfViewRight);
}

// Answers the out-of-view question of the window titled pszTitle with the button.
std::function<bool()> Answer(const std::string& title, int nButton, int* pnAsked) {
    std::string caption = title + " window is positioned out of view";
    return [caption, nButton, pnAsked] {
        HWND hBox = FindThreadWindow("#32770", caption.c_str());
        if (!hBox) return false;
        ++*pnAsked;
        PostMessageA(hBox, WM_COMMAND, nButton, 0);
        return true;
    };
}

TEST_F(Level2Desktop, OutOfViewIsAskedOnceAndYesMovesMdiChildren) {
    // Stress mode is switched off so that the question can come up, and switched on again at the
    // end.
    g_bStressMode = false;
    HWND a = OpenPending("IBM", 10, 10, 300, 200);
    HWND b = OpenPending("MSFT", 10, 200, 300, 200);
    ASSERT_TRUE(a && b);
    int nAsked = 0;
    {
        ModalScript script;
        script.Add(Answer(Text(a), IDYES, &nAsked));
        SetWindowPos(a, nullptr, -1000, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        KeepWindowInView(a, g_hMDIClient);
        ASSERT_TRUE(PumpUntil([&] { return script.Finished(); }));
        EXPECT_FALSE(script.GaveUp());
    }
    EXPECT_EQ(nAsked, 1);
    RECT ra = InClient(a);
    EXPECT_EQ(ra.left, 20);  // left only: x is the client's left + 20, y stays
    EXPECT_EQ(ra.top, 50);
    // Later windows move without asking.
    {
        // This script has no step, so a box coming up would find no answer; the window has to move
        // on the strength of the Yes given for the first one.
        ModalScript script;
        RECT cl;
        GetClientRect(g_hMDIClient, &cl);
        RECT rcB;
        GetWindowRect(b, &rcB);
        const int wb = rcB.right - rcB.left, hb = rcB.bottom - rcB.top;
        SetWindowPos(b, nullptr, cl.right + 500, cl.bottom + 500, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        KeepWindowInView(b, g_hMDIClient);
        PumpPending();
        EXPECT_FALSE(script.GaveUp());
        RECT rb = InClient(b);
        int c = GetSystemMetrics(SM_CYCAPTION);
        // The window is put 20 inside the edge it had passed. In a client of 800 by 600 with a
        // caption of 20, a window of 300 by 200 would land at 800 - 300 - 20 = 480 and 600 - 20 -
        // 200 - 20 = 360.
        EXPECT_EQ(rb.left, cl.right - wb - 20);
        EXPECT_EQ(rb.top, cl.bottom - c - hb - 20);
    }
    // A layout restore forgets the answer: the next window asks again, and No leaves it.
    ResetOutOfViewAnswer();
    {
        ModalScript script;
        script.Add(Answer(Text(a), IDNO, &nAsked));
        SetWindowPos(a, nullptr, -1000, -1000, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        KeepWindowInView(a, g_hMDIClient);
        ASSERT_TRUE(PumpUntil([&] { return script.Finished(); }));
    }
    EXPECT_EQ(nAsked, 2);
    // After No the window stays where it was put, even though it is out of view on two sides.
    EXPECT_EQ(InClient(a).left, -1000);
    g_bStressMode = true;
}

TEST_F(Level2Desktop, YesMovesAFreeFloatingWindowByTheScreensBounds) {
    g_bStressMode = false;
    // A plain top-level window with no parent and no entry in the view registry: KeepWindowInView
    // has to work from the handle alone.
    HWND h = CreateWindowA("STATIC", "Floating", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(h, nullptr);
    // With no parent the limits are those of the virtual screen, which spans all monitors and may
    // start at negative coordinates; hence the right and bottom edges are computed from its origin
    // plus its size.
    const int vx = GetSystemMetrics(SM_XVIRTUALSCREEN), vy = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int vr = vx + GetSystemMetrics(SM_CXVIRTUALSCREEN), vb = vy + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    const int c = GetSystemMetrics(SM_CYCAPTION);
    // Each case holds where the window is put and where it must end up. An axis that is in view
    // keeps its value, as x does in "top". On a screen from 0, 0 to 1024, 768 with a caption of
    // 20, "right and bottom" would end at 1024 - 320 = 704 and 768 - 240 = 528.
    struct Case {
        const char* pszWhat;
        POINT at;
        POINT to;
    } kCases[] = {
        {"left and top", {vx - 1000, vy - 100}, {vx + 20, vy + 20}},
        {"top", {vx + 100, vy - 100}, {vx + 100, vy + 20}},
        {"right", {vr + 100, vy + 100}, {vr - 300 - 20, vy + 100}},
        {"bottom", {vx + 100, vb + 100}, {vx + 100, vb - c - 200 - 20}},
        {"right and bottom", {vr + 100, vb + 100}, {vr - 300 - 20, vb - c - 200 - 20}},
    };
    int nAsked = 0;
    for (const Case& k : kCases) {
        ModalScript script;
        // The answer is queued for the first case alone. The Yes must then hold for the other
        // four, and the final count of 1 confirms that the question was put once.
        if (nAsked == 0) script.Add(Answer("Floating", IDYES, &nAsked));
        SetWindowPos(h, nullptr, k.at.x, k.at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        KeepWindowInView(h, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return script.Finished(); }));
        PumpPending();
        RECT rc;
        GetWindowRect(h, &rc);
        EXPECT_EQ(rc.left, k.to.x) << k.pszWhat;
        EXPECT_EQ(rc.top, k.to.y) << k.pszWhat;
    }
    EXPECT_EQ(nAsked, 1);
    DestroyWindow(h);
    g_bStressMode = true;
}

} // namespace
