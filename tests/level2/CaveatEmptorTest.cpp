// The caveat emptor button of a real Level II window: shown beside the exchange text for a
// buyer-beware symbol of market 11 (by its tier code and the feed's buyer-beware flag), hidden for
// every other symbol, after a later quote and with the quote line off.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "DesktopSession.h"
#include "Level2Session.h"
#include "feed/Feed.h"
#include "level2/Level2.h"
#include "level2/Level2Data.h"
#include "level2/Level2Symbol.h"
#include "level2/Level2Window.h"
#include "level2/Montage.h"
#include "toolkit/MsgBox.h"
#include "../../resources/level2_ids.h"

using namespace kdtest;

namespace {

struct QuoteFacts {
    const char* pszName;
    int nMarket;    // feed record type
    char cTier;     // the region letter
    bool bBeware;   // message 126's buyer-beware byte
    bool bShown;    // the button
};
const QuoteFacts kQuotes[] = {
    {"CEPINK0", 11, 0, true, true},      {"CEPINKZ", 11, '0', true, true},
    {"CEPINKK", 11, 'k', true, true},    {"CEPINKP", 11, 'p', true, true},
    {"CEOTCQ", 11, 'q', true, false},    {"CEPLAIN", 11, 'p', false, false},
    {"CENYSE", 15, 'p', true, false},    {"CEEQTY", 15, 'n', false, false},
};

class CaveatEmptor : public Desktop {
protected:
    void SetUp() override {
        Desktop::SetUp();
        InstallLevel2Desktop();
        g_bStressMode = true;  // no box holds the test up
        if (!QBuf) {
            ASSERT_EQ(0, InitSymbolTable());
        }
        for (const QuoteFacts& q : kQuotes) Put(q);
    }
    void TearDown() override {
        g_bStressMode = false;
        SetViewOpener(VT_LEVEL2, nullptr);
        Desktop::TearDown();
    }
    static int Put(const QuoteFacts& f) {
        char sz[32];
        lstrcpynA(sz, f.pszName, sizeof sz);
        int n = SubscribeSymbol(sz);
        EXPECT_GT(n, 0);
        if (n <= 0) return 0;
        QBuf[n].fBid = 1.00f;
        QBuf[n].fAsk = 1.10f;
        QBuf[n].fLast = 1.05f;
        QBuf[n].uiFormat = 0x200;
        QBuf[n].cExchange = static_cast<char>(f.nMarket);
        QBuf[n].cRegion = f.cTier;
        if (f.bBeware) QBuf[n].cSymFlags |= SYMF_BUYER_BEWARE;
        else QBuf[n].cSymFlags &= static_cast<uint8_t>(~SYMF_BUYER_BEWARE);
        return n;
    }
    HWND Open(const char* pszSymbol) {
        return OpenLevel2For(pszSymbol);
    }
    static bool Shown(HWND h, int nId) { return IsWindowVisible(GetDlgItem(h, nId)) != FALSE; }
    static RECT Place(HWND h, int nId) {
        RECT rc = {0, 0, 0, 0};
        GetWindowRect(GetDlgItem(h, nId), &rc);
        MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }
    // Shown, and 20 pixels left of the exchange text at its height (the default skin).
    static void ExpectBesideExchange(HWND h) {
        ASSERT_TRUE(Shown(h, IDC_L2_EXCHANGE));
        ASSERT_TRUE(Shown(h, IDC_L2_CAVEAT));
        RECT rcExchange = Place(h, IDC_L2_EXCHANGE), rcButton = Place(h, IDC_L2_CAVEAT);
        EXPECT_EQ(rcButton.right, rcExchange.left - 20);
        EXPECT_EQ(rcButton.top, rcExchange.top);
        EXPECT_GT(rcButton.right - rcButton.left, 0);
    }
};

// Each symbol change decides the button from the new symbol's quote alone: a buyer-beware symbol
// after another one keeps it, an ordinary or unknown symbol after one takes it away.
TEST_F(CaveatEmptor, SymbolChangeShowsTheButtonOnlyForBuyerBewareSymbols) {
    HWND h = Open("CEEQTY");
    ASSERT_NE(h, nullptr);
    ASSERT_NE(Level2DataOf(h), nullptr);
    EXPECT_TRUE(Shown(h, IDC_L2_EXCHANGE));
    EXPECT_FALSE(Shown(h, IDC_L2_CAVEAT));
    for (int nPass = 0; nPass < 2; ++nPass) {
        for (const QuoteFacts& q : kQuotes) {
            SCOPED_TRACE(std::string(q.pszName) + (nPass ? " after a buyer-beware symbol" : ""));
            if (nPass) {
                ChangeMontageSymbol(h, "CEPINKP", 0);
                ASSERT_TRUE(Shown(h, IDC_L2_CAVEAT));
            }
            ChangeMontageSymbol(h, q.pszName, 0);
            EXPECT_EQ(Level2DataOf(h)->bShowCaveatEmptor != 0, q.bShown);
            EXPECT_EQ(Shown(h, IDC_L2_CAVEAT), q.bShown);
            if (q.bShown) ExpectBesideExchange(h);
        }
    }
    // A symbol the feed does not know yet (no market) leaves no button behind.
    ChangeMontageSymbol(h, "CEPINK0", 0);
    ASSERT_TRUE(Shown(h, IDC_L2_CAVEAT));
    ChangeMontageSymbol(h, "CENOMKT", 0);
    EXPECT_FALSE(Shown(h, IDC_L2_CAVEAT));
    EXPECT_EQ(Level2DataOf(h)->bShowCaveatEmptor, 0);
    // A window opened on a buyer-beware symbol shows it from the start.
    HWND h2 = Open("CEPINKK");
    ASSERT_NE(h2, nullptr);
    ExpectBesideExchange(h2);
}

// The buyer-beware flag arrives with the symbol's description after the first quote: the next
// Level 1 update puts the button up, the flag's clearing takes it down; a resize keeps it beside
// the exchange text, and the quote line switched off hides both.
TEST_F(CaveatEmptor, LaterQuotesResizeAndTheQuoteLineDecideTheButton) {
    QuoteFacts late = {"CELATE", 11, 'p', false, false};
    int n = Put(late);
    ASSERT_GT(n, 0);
    HWND h = Open("CELATE");
    ASSERT_NE(h, nullptr);
    EXPECT_FALSE(Shown(h, IDC_L2_CAVEAT));
    QBuf[n].cSymFlags |= SYMF_BUYER_BEWARE;
    MontageTableCallback(h, MONTAGE_NOTIFY_LEVEL1, n, nullptr);
    ExpectBesideExchange(h);
    // Wider: the quote line keeps its place, the button stays with the exchange text.
    RECT rc;
    GetWindowRect(h, &rc);
    SetWindowPos(h, nullptr, 0, 0, rc.right - rc.left + 60, rc.bottom - rc.top + 40, SWP_NOMOVE | SWP_NOZORDER);
    PumpPending();
    ExpectBesideExchange(h);
    QBuf[n].cSymFlags &= static_cast<uint8_t>(~SYMF_BUYER_BEWARE);
    MontageTableCallback(h, MONTAGE_NOTIFY_LEVEL1, n, nullptr);
    EXPECT_FALSE(Shown(h, IDC_L2_CAVEAT));
    // The quote line off: neither the exchange text nor the button, though the flag is set.
    QBuf[n].cSymFlags |= SYMF_BUYER_BEWARE;
    MontageTableCallback(h, MONTAGE_NOTIFY_LEVEL1, n, nullptr);
    ASSERT_TRUE(Shown(h, IDC_L2_CAVEAT));
    tdLevel2Options o = Level2DataOf(h)->Options;
    o.nLevel1Quote = 0;
    SetLevel2Options(h, o);
    PumpPending();
    EXPECT_FALSE(Shown(h, IDC_L2_EXCHANGE));
    EXPECT_FALSE(Shown(h, IDC_L2_CAVEAT));
    EXPECT_EQ(Level2DataOf(h)->bShowCaveatEmptor, 1);
    o.nLevel1Quote = 1;
    SetLevel2Options(h, o);
    PumpPending();
    ExpectBesideExchange(h);
}

} // namespace
