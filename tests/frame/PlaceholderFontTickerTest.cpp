// The placeholders' "Font..." and the frame's Ticker commands: the font dialog on a
// placeholder's parameter block (each change in the block at once, Cancel puts it back, OK
// keeps it), and "&Ticker" and the Ticker command of the quote menus running the New Ticker
// dialog, which opens the Ticker placeholder under the typed name and style.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "DesktopSession.h"
#include "../../resources/fontselect_ids.h"
#include "../../resources/tickerstyle_ids.h"
#include "frame/PlaceholderMenu.h"
#include "support/ModalScript.h"
#include "toolkit/FontSelect.h"
#include "toolkit/TickerStyle.h"
#include "toolkit/ViewRecords.h"
#include "vovo.h"

namespace {

// The block's address is taken from the locked view record, but the lock is released before
// returning. Callers therefore read and write the block unlocked, and the pointer is good only
// while the view keeps that block. A view without a record gives null, which the font test asserts
// against before writing.
tdViewParamsRec* ParamsOf(HWND hWnd) {
    tdViewDataRec* p = LockViewData(hWnd);
    auto* b = p ? static_cast<tdViewParamsRec*>(p->pParams) : nullptr;
    UnlockViewData(hWnd);
    return b;
}

// A null caption leaves the search to the class alone, so such a caller must tell the dialog from
// other windows of the class itself, as the font step does by looking for IDC_FONT_STYLE.
HWND FindView(const char* pszCaption) { return kdtest::FindThreadWindow("pvView32", pszCaption); }

// CB_SETCURSEL sends no CBN_SELCHANGE to the parent, so the notification is sent by hand; without
// it the dialog would not hear of the new style. Both are sent, not posted, so the change has been
// handled on return.
void PickStyle(HWND hDlg, const char* pszText) {
    HWND h = GetDlgItem(hDlg, IDC_FONT_STYLE);
    SendMessageA(h, CB_SETCURSEL, SendMessageA(h, CB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>(pszText)), 0);
    SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDC_FONT_STYLE, CBN_SELCHANGE), reinterpret_cast<LPARAM>(h));
}

// The click is posted, not sent, so the script step can return before the dialog handles the
// button and closes.
void Press(HWND hDlg, int nId) {
    PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hDlg, nId)));
}

class PlaceholderFontTicker : public kdtest::Desktop {
protected:
    void SetUp() override {
        kdtest::Desktop::SetUp();
        VOVOInit(GetModuleHandleA(nullptr));
        InstallFrameTickerHost();
    }
};

TEST_F(PlaceholderFontTicker, FontChangesLandInTheBlockAndCancelPutsThemBack) {
    HWND hView = CallViewOpener(VT_CQUOTE, g_hMDIClient, 0, const_cast<char*>("IBM"));
    ASSERT_TRUE(hView);
    tdViewParamsRec* b = ParamsOf(hView);
    ASSERT_TRUE(b);
    // Known starting values: bold and italic are off, so "Bold & Italic" changes both, while 14
    // and "Arial" must come through either button untouched.
    b->nFontHeight = 14;
    lstrcpynA(b->szFace, "Arial", sizeof b->szFace);
    b->nBold = 0;
    b->nItalic = 0;
    // Cancel comes first because it must leave bold and italic at 0, which is also the start the
    // OK pass needs. The other way round, the Cancel pass would begin with 1 and its expected 0
    // would fail.
    for (bool bOk : {false, true}) {
        // -1 is neither off nor on, so a step that did not run cannot pass for a real value.
        int nBoldWhileOpen = -1;
        std::string caption;
        kdtest::ModalScript script;
        script.Add([&] {
            HWND h = FindView(nullptr);
            if (!h || !IsWindowVisible(h) || !GetDlgItem(h, IDC_FONT_STYLE)) return false;
            caption = kdtest::Text(h);
            PickStyle(h, "Bold & Italic");
            nBoldWhileOpen = b->nBold;
            Press(h, bOk ? IDOK : IDCANCEL);
            return true;
        });
        SendMessageA(hView, WM_COMMAND, IDM_PH_FONT, 0);
        EXPECT_TRUE(script.Finished());
        EXPECT_FALSE(script.GaveUp());
        const std::string kTail = std::string(ViewTypeTitle(VT_CQUOTE)) + " Font Selection";
        EXPECT_EQ(kTail, caption);
        EXPECT_EQ(1, nBoldWhileOpen) << "the change is in the block at once";
        EXPECT_EQ(bOk ? 1 : 0, b->nBold) << bOk;
        EXPECT_EQ(bOk ? 1 : 0, b->nItalic) << bOk;
        EXPECT_EQ(14, b->nFontHeight);
        EXPECT_STREQ("Arial", b->szFace);
    }
}

TEST_F(PlaceholderFontTicker, TickerCommandsRunTheNewTickerDialog) {
    kdtest::ModalScript script;
    script.Add([] {
        HWND h = FindView("Create New Ticker Window");
        if (!h || !IsWindowVisible(h)) return false;
        HWND hEdit = GetDlgItem(h, IDC_TICKER_NAME);
        SetFocus(hEdit);
        kdtest::TypeText(hEdit, "NEWTIC");
        // BM_CLICK is sent and so takes effect before the OK that Press only posts.
        SendMessageA(GetDlgItem(h, IDC_TICKER_HORIZONTAL), BM_CLICK, 0, 0);
        kdtest::ShotIfAsked(h, "new-ticker-dialog");
        Press(h, IDOK);
        return true;
    });
    SendMessageA(g_hFrameWnd, WM_COMMAND, 6914, 0);
    EXPECT_TRUE(script.Finished());
    HWND hTicker = FindViewWindowByTypeAndSymbol(VT_TICKER, "NEWTIC");
    ASSERT_TRUE(hTicker) << "the Ticker placeholder under the name";
    EXPECT_EQ("Ticker NEWTIC", kdtest::Text(hTicker));
    tdViewSettingsRec* s = ViewSettingsOf(hTicker);
    ASSERT_TRUE(s);
    int nStyle;
    // The style is read as raw bytes at its offset in the settings record; memcpy needs no
    // alignment there.
    memcpy(&nStyle, reinterpret_cast<const BYTE*>(s) + kTickerStyleOffset, sizeof nStyle);
    UnlockViewData(hTicker);
    EXPECT_EQ(kTickerHorizontal, nStyle);

    // The quote menus' Ticker command opens it too; the name of the open Ticker ends it after
    // telling the trader.
    kdtest::ModalScript again;
    again.Add([] {
        HWND h = FindView("Create New Ticker Window");
        if (!h || !IsWindowVisible(h)) return false;
        HWND hEdit = GetDlgItem(h, IDC_TICKER_NAME);
        SetFocus(hEdit);
        kdtest::TypeText(hEdit, "NEWTIC");
        // Another style under the same name: the open Ticker must be found by name, whatever style
        // was picked.
        SendMessageA(GetDlgItem(h, IDC_TICKER_NYSE), BM_CLICK, 0, 0);
        Press(h, IDOK);
        return true;
    });
    SendMessageA(g_hFrameWnd, WM_COMMAND, 6913, 0);
    EXPECT_TRUE(again.Finished());
    EXPECT_FALSE(FindView("Create New Ticker Window"));
    // Room for eight handles lets a second Ticker show up in the count.
    HWND ah[8];
    EXPECT_EQ(1, GetViewsOfType(ah, VT_TICKER, 8)) << "no second Ticker";
    EXPECT_NE(std::string::npos, m_dir->ReadEventLogs().find("Message Box(NEWTIC):Window Exists. Activating it."));
}

} // namespace
