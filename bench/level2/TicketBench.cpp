// The Level II ticket on a desktop: (1) 1,000 quote updates into ten windows' quote caches with
// the periodic field refresh once per 20 updates writing only the fields whose dirty bits are
// set, beside the same run writing every field on each refresh; (2) a Buy click with
// confirmations off, from the button to the order record queued on the trading slot, beside
// SendOrder of the same form, in the same run, and the ticket's form read alone. Prints the costs
// and their ratios.
//
// (3) A hot key of action 22 from its WM_KEYDOWN to the order queued, beside SendOrder of the same
// form; (4) a two-tier sweep over 50 market makers a side, beside SendOrder of its 50 forms alone.
// Medians and 99th percentiles. The click and the key are timed to the moment the order record
// goes onto the account's slot (as the link host sees it queued) and, beside that, to the end of
// their handling (what follows the order: the captions, the focus, the status balloon).
//
// Run: tools/bench level2_ticket_bench (the peer must listen for the second part).
#include "../BenchClock.h"
#include "../BenchProfile.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <vector>

#include "DesktopSession.h"
#include "level2/Level2Session.h"
#include "WinTbl.h"
#include "feed/Feed.h"
#include "frame/FrameQuoteHost.h"
#include "frame/FrameStubs.h"
#include "frame/ViewRegistry.h"
#include "level2/Level2.h"
#include "level2/Level2Data.h"
#include "level2/Level2KeyHandler.h"
#include "level2/Level2QuoteFields.h"
#include "level2/Level2Window.h"
#include "level2/TicketValidation.h"
#include "level2/Montage.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkHost.h"
#include "links/LinkNeighbours.h"
#include "links/PeerLink.h"
#include "links/Routes.h"
#include "orders/MontageOrders.h"
#include "orders/OrderConfirm.h"
#include "orders/OrderSend.h"
#include "orders/TradeRecords.h"
#include "orders/OrdersFixture.h"
#include "toolkit/EventLog.h"
#include "../../resources/level2_ids.h"
#include "../../resources/toolkit_ids.h"

using namespace kdtest;

namespace {

const int kWindows = 10;
const int kUpdates = BenchScale(1000, 40);
const int kPerRefresh = 20;
const int kClicks = BenchScale(50, 3);

// A system message that comes up (an order refused) is answered and its first line printed once,
// so that the run never waits on a box.
int s_nBoxes = 0;
BOOL CALLBACK AnswerBox(HWND hWnd, LPARAM) {
    HWND hOk = GetDlgItem(hWnd, IDOK);
    if (!IsWindowVisible(hWnd) || !IsWindowEnabled(hWnd) || !hOk || !GetDlgItem(hWnd, IDC_SYSMSG_LINE1)) return TRUE;
    if (s_nBoxes++ == 0) {
        char sz[128] = "";
        GetDlgItemTextA(hWnd, IDC_SYSMSG_LINE1, sz, sizeof sz);
        printf("a message came up: %s\n", sz);
        fflush(stdout);
    }
    PostMessageA(hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(hOk));
    return TRUE;
}
VOID CALLBACK AnswerBoxes(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), AnswerBox, 0); }

// The path a profile is taken of (KD_BENCH_PROFILE_PATH: key, click or sweep; BenchProfile.h).
bool Profiled(const char* pszPath) {
    const char* p = getenv("KD_BENCH_PROFILE_PATH");
    return p && strcmp(p, pszPath) == 0;
}

// The moment the order record went onto the account's slot: the link host sees every frame as
// it is queued (LE_RECORD_WIRE); the bench's host notes the first order record after Arm and
// passes every event on to the host it replaced.
LinkHost s_Replaced;
double s_dQueued = 0;
bool s_bArmed = false;
void NoteQueued(int nEvent, int nSlot, const void* pData) {
    if (s_bArmed && nEvent == LE_RECORD_WIRE && pData) {
        const LinkWireRecord* r = static_cast<const LinkWireRecord*>(pData);
        if (r->nDirection == 0 && r->nKind == 0 && r->nType == MSG_TRADE_REC) {
            s_dQueued = BenchNow();
            s_bArmed = false;
        }
    }
    if (s_Replaced.pfnNotify) s_Replaced.pfnNotify(nEvent, nSlot, pData);
}
bool s_bNoting = false;
LinkHost s_Noting;
void Arm() {
    if (!s_bNoting) {
        s_Replaced = CurrentLinkHost();
        s_Noting = s_Replaced;
        s_Noting.pfnNotify = NoteQueued;
        SetLinkHost(&s_Noting);
        s_bNoting = true;
    }
    s_dQueued = 0;
    s_bArmed = true;
}
void Disarm() {
    if (!s_bNoting) return;
    SetLinkHost(&s_Replaced);
    s_bNoting = false;
    s_bArmed = false;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}
double Percentile99(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[(v.size() * 99) / 100 < v.size() ? (v.size() * 99) / 100 : v.size() - 1];
}

class TicketBench : public Desktop {
protected:
    void SetUp() override {
        Desktop::SetUp();
        InstallLevel2Desktop();
        SetEventLogBatch(true);
        if (!QBuf) {
            ASSERT_EQ(0, InitSymbolTable());
        }
        ASSERT_EQ(g_Kdf.CheckKdfApiVersion(), 0);
        g_Kdf.ClearKdfAccounts(1);
        g_Kdf.ResetKdfStore(10);
        SetLoginIdentity("USER1", "DOM1", "ACC1");
        lstrcpynA(g_szLoginAccount, "ACC1", sizeof g_szLoginAccount);
        memset(g_aRoutes, 0, sizeof g_aRoutes);
        strcpy(g_aRoutes[0].szName, "ARCA");
        strcpy(g_aRoutes[0].aszOrderTypes[0], "LMT");
        strcpy(g_aRoutes[0].aszExpirations[0], "DAY");
        g_aRoutes[0].anExpirationMasks[0] = -1;
        strcpy(g_aRoutes[0].aszVolumeTypes[0], "Part");
        g_aRoutes[0].anVolumeTypeMasks[0] = -1;
        char sz[8] = "IBM";
        m_nIbm = SubscribeSymbol(sz);
        ASSERT_GT(m_nIbm, 0);
        QBuf[m_nIbm].fBid = 10.0f;
        QBuf[m_nIbm].fAsk = 10.05f;
        QBuf[m_nIbm].fLast = 10.02f;
        QBuf[m_nIbm].fPrev = 10.0f;
        QBuf[m_nIbm].uiFormat = 0x200;
        QBuf[m_nIbm].cExchange = 15;
    }
    // The trading slots on the peer, confirmations off and boxes answered; false (said) without
    // the peer.
    bool StartTrading(const char* pszWhat) {
        m_pPeer = OpenOrderSlots();
        if (!m_pPeer) {
            printf("the server peer is not running: no %s figures\n", pszWhat);
            return false;
        }
        AddSlotAccount("ACC1", CON_MONITOR);
        g_bTradeOnline = true;
        m_uBoxTimer = SetTimer(nullptr, 0, 40, AnswerBoxes);
        m_nSavedConfirm = OrderConfirmMode;
        OrderConfirmMode = kOrderConfirmOff;
        return true;
    }
    void StopTrading() {
        OrderConfirmMode = m_nSavedConfirm;
        KillTimer(nullptr, m_uBoxTimer);
        StopSlot(CON_MONITOR);
        StopSlot(CON_CLS);
        delete m_pPeer;
        m_pPeer = nullptr;
    }
    PeerControl* m_pPeer = nullptr;
    UINT_PTR m_uBoxTimer = 0;
    int m_nSavedConfirm = 0;
    HWND Open() {
        char sz[8] = "IBM";
        HWND h = CallViewOpener(VT_LEVEL2, g_hMDIClient, 0, sz);
        PumpPending();
        return h;
    }
    // One run of quote updates over the windows; bAll: every refresh writes every field.
    double QuoteRun(const std::vector<HWND>& windows, bool bAll, double* pdRefresh = nullptr) {
        tdQBufRec& q = QBuf[m_nIbm];
        double dRefresh = 0;
        double t0 = BenchNow();
        for (int i = 0; i < kUpdates; ++i) {
            // Most updates move one side or print one trade, as a busy quote does.
            switch (i % 4) {
            case 0: q.fBid = 10.0f + 0.01f * (i % 7); break;
            case 1: q.fAsk = 10.05f + 0.01f * (i % 5); break;
            case 2:
                q.fLast = q.fBid;
                q.fLastsize = 100.0f * (1 + i % 3);
                q.dCvol += q.fLastsize;
                break;
            default: q.dCvol += 100; break;
            }
            for (HWND h : windows) UpdateLevel2QuoteCache(h);
            if ((i + 1) % kPerRefresh == 0) {
                double r0 = BenchNow();
                for (HWND h : windows) {
                    if (bAll) Level2DataOf(h)->bQuoteDirty = 1;
                    RefreshLevel2QuoteFields(h, 0);
                }
                dRefresh += BenchNow() - r0;
            }
        }
        if (pdRefresh) *pdRefresh = dRefresh;
        return BenchNow() - t0;
    }
    int m_nIbm = 0;
};

TEST_F(TicketBench, QuoteFieldsAndBuyClicks) {
    std::vector<HWND> windows;
    for (int i = 0; i < kWindows; ++i) {
        HWND h = Open();
        ASSERT_NE(h, nullptr);
        windows.push_back(h);
    }
    QuoteRun(windows, false);  // warm
    double dDirtyRefresh = 0, dAllRefresh = 0;
    double dDirty = QuoteRun(windows, false, &dDirtyRefresh), dAll = QuoteRun(windows, true, &dAllRefresh);
    int nRefreshes = kUpdates / kPerRefresh * kWindows;
    printf("%d quote updates into %d windows, a refresh per %d: dirty fields only %.1f us per update, every "
           "field %.1f us per update, ratio %.2f; one window's refresh %.1f us beside %.1f us, ratio %.2f\n",
           kUpdates, kWindows, kPerRefresh, dDirty / kUpdates * 1e6, dAll / kUpdates * 1e6,
           dDirty / (dAll > 0 ? dAll : 1e-9), dDirtyRefresh / nRefreshes * 1e6, dAllRefresh / nRefreshes * 1e6,
           dDirtyRefresh / (dAllRefresh > 0 ? dAllRefresh : 1e-9));
    fflush(stdout);
    if (!StartTrading("Buy click")) return;
    HWND h = windows[0];
    SetDlgItemTextA(h, IDC_L2_VOLUME, "100");
    SendDlgItemMessageA(h, IDC_L2_ROUTE, CB_SETCURSEL, 0, 0);
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_L2_ROUTE, CBN_SELCHANGE), 0);
    auto drain = [] { PollUntil([] { return g_ConPort[CON_MONITOR].OutBuffer.nPending == 0; }, 20000); };
    // The button's handle as a click brings it (looked up before the clock starts: the look-up is
    // the benchmark's, not the click's).
    HWND hBuy = GetDlgItem(h, IDC_L2_BUY);
    std::vector<double> vClick, vClickAll, vSend;
    int nFailed = 0;
    for (int i = 0; i < kClicks; ++i) {
        // A price of its own for each order, so that none is taken for a duplicate.
        char szPrice[16];
        snprintf(szPrice, sizeof szPrice, "%d.%02d", 10 + i / 100, i % 100);
        SetDlgItemTextA(h, IDC_L2_PRICE, szPrice);
        int nBefore = g_ConPort[CON_MONITOR].OutBuffer.nPending;
        if (Profiled("click")) BenchProfileStart();
        Arm();
        double t0 = BenchNow();
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_L2_BUY, BN_CLICKED), reinterpret_cast<LPARAM>(hBuy));
        vClickAll.push_back(BenchNow() - t0);
        vClick.push_back(s_dQueued > 0 ? s_dQueued - t0 : vClickAll.back());
        BenchProfileStop();
        nFailed += g_ConPort[CON_MONITOR].OutBuffer.nPending == nBefore;
        drain();
        tdOrderFormRec f = Level2DataOf(h)->Form;
        t0 = BenchNow();
        nFailed += SendOrder(&f, nullptr, 0, nullptr, nullptr, false) != 0;
        vSend.push_back(BenchNow() - t0);
        drain();
    }
    // The ticket's form read alone, from the same fields.
    std::vector<double> vRead;
    for (int i = 0; i < kClicks; ++i) {
        tdOrderFormRec f;
        double t0 = BenchNow();
        nFailed += BuildLevel2OrderForm(vwGetView(h), h, &f, 0, 0) != 1;
        vRead.push_back(BenchNow() - t0);
    }
    double dRead = Median(vRead);
    double dClick = Median(vClick), dSend = Median(vSend);
    Disarm();
    printf("Buy click to bytes queued (confirmations off, %d clicks): median %.1f us; SendOrder of the same form "
           "%.1f us; ratio %.2f%s\n",
           kClicks, dClick * 1e6, dSend * 1e6, dClick / (dSend > 0 ? dSend : 1e-9),
           nFailed ? " (some orders did not leave)" : "");
    printf("  to the click's end (after the order: the captions, the status balloon, the focus): median %.1f us, "
           "ratio %.2f\n",
           Median(vClickAll) * 1e6, Median(vClickAll) / (dSend > 0 ? dSend : 1e-9));
    printf("the ticket's form read alone: median %.1f us\n", dRead * 1e6);
    fflush(stdout);
    StopTrading();
}

TEST_F(TicketBench, HotKeysAndSweeps) {
    HWND h = Open();
    ASSERT_NE(h, nullptr);
    if (!StartTrading("hot key or sweep")) return;
    strcpy(g_aRoutes[1].szName, "SNET");
    memcpy(g_aRoutes[1].aszOrderTypes, g_aRoutes[0].aszOrderTypes, sizeof g_aRoutes[0].aszOrderTypes);
    memcpy(g_aRoutes[1].aszExpirations, g_aRoutes[0].aszExpirations, sizeof g_aRoutes[0].aszExpirations);
    g_aRoutes[1].anExpirationMasks[0] = -1;
    SetDlgItemTextA(h, IDC_L2_VOLUME, "100");
    SendDlgItemMessageA(h, IDC_L2_ROUTE, CB_SETCURSEL, 0, 0);
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_L2_ROUTE, CBN_SELCHANGE), 0);
    auto drain = [] { PollUntil([] { return g_ConPort[CON_MONITOR].OutBuffer.nPending == 0; }, 20000); };
    tdWindowStateRec def;
    memset(&def, 0, sizeof def);
    def.awWord[22] = 1;
    def.awWord[61] = 1;
    lstrcpynA(def.HotKey.szShares, "100", sizeof def.HotKey.szShares);
    HWND hVolume = GetDlgItem(h, IDC_L2_VOLUME);
    std::vector<double> vKey, vKeyAll, vSend;
    int nFailed = 0;
    for (int i = 0; i < kClicks; ++i) {
        snprintf(def.HotKey.szLmtPrice, sizeof def.HotKey.szLmtPrice, "%d.%02d", 11 + i / 100, i % 100);
        ASSERT_EQ(SaveWindowState(&def, 0, "+000F5"), kWindowStateSize);
        int nBefore = g_ConPort[CON_MONITOR].OutBuffer.nPending;
        SetFocus(hVolume);
        if (Profiled("key")) BenchProfileStart();
        Arm();
        double t0 = BenchNow();
        MontageChildWndProc(hVolume, WM_KEYDOWN, VK_F5, 1);
        vKeyAll.push_back(BenchNow() - t0);
        vKey.push_back(s_dQueued > 0 ? s_dQueued - t0 : vKeyAll.back());
        BenchProfileStop();
        nFailed += g_ConPort[CON_MONITOR].OutBuffer.nPending == nBefore;
        drain();
        tdOrderFormRec f = Level2DataOf(h)->Form;
        t0 = BenchNow();
        nFailed += SendOrder(&f, nullptr, 0, nullptr, nullptr, false) != 0;
        vSend.push_back(BenchNow() - t0);
        drain();
    }
    printf("hot key 22 to bytes queued (%d keys): median %.1f us, 99th %.1f us; SendOrder of the same form median "
           "%.1f us, 99th %.1f us; ratio of medians %.2f%s\n",
           kClicks, Median(vKey) * 1e6, Percentile99(vKey) * 1e6, Median(vSend) * 1e6, Percentile99(vSend) * 1e6,
           Median(vKey) / (Median(vSend) > 0 ? Median(vSend) : 1e-9), nFailed ? " (some orders did not leave)" : "");
    Disarm();
    printf("  to the key's end (after the order: the focus to the symbol box, the ticket's options back): median "
           "%.1f us, 99th %.1f us, ratio %.2f\n",
           Median(vKeyAll) * 1e6, Percentile99(vKeyAll) * 1e6, Median(vKeyAll) / (Median(vSend) > 0 ? Median(vSend) : 1e-9));
    // The sweep: 50 market makers on the ask side over two prices, none in the ECN lists.
    WriteWholeFile("ecndir.tab", "");
    WriteWholeFile("ecnlist.tab", "");
    tdLevel2Data* d = Level2DataOf(h);
    const int kMakers = 50, kSweeps = BenchScale(20, 1);
    auto book = [&](int nRound) {
        MontageClear(d->pMontage);
        MontageSetSymbol(d->pMontage, m_nIbm);
        for (int i = 0; i < kMakers; ++i) {
            Level2Entry e;
            memset(&e, 0, sizeof e);
            e.event = L2EV_CHANGED;
            e.side = L2SIDE_ASK;
            snprintf(e.szMMID, sizeof e.szMMID, "MM%02d", i);
            memcpy(e.cMMID, e.szMMID, sizeof e.cMMID - 1);
            // A price of its own for each round, so that no order is taken for a duplicate.
            e.fPrice = 12.0f + 0.01f * nRound + (i < kMakers / 2 ? 0 : 0.5f);
            e.iSize = 1;
            MontagePaneApplyQuote(GetMontagePane(d->pMontage, MONTAGE_PANE_ASK), &e);
        }
    };
    std::vector<double> vSweep, vForms;
    int nOrders = 0;
    for (int r = 0; r < kSweeps; ++r) {
        book(r);
        if (Profiled("sweep")) BenchProfileStart();
        double t0 = BenchNow();
        int n = SweepOrder(h, true, false, false, true, false, false, false, true, 2);
        vSweep.push_back(BenchNow() - t0);
        BenchProfileStop();
        nOrders += n;
        drain();
        // The same 50 forms sent alone.
        tdOrderFormRec f;
        memset(&f, 0, sizeof f);
        BuildLevel2OrderForm(vwGetView(h), h, &f, 0, 0);
        strcpy(f.szRoute, "SNET");
        f.bPrefFlag = 1;
        t0 = BenchNow();
        for (int i = 0; i < kMakers; ++i) {
            snprintf(f.szPref, sizeof f.szPref, "MM%02d", i);
            f.fPrice = 13.0f + 0.01f * r + 0.001f * i;
            nFailed += SendOrder(&f, nullptr, 0, nullptr, nullptr, false) != 0;
        }
        vForms.push_back(BenchNow() - t0);
        drain();
    }
    printf("two-tier sweep over %d makers (%d sweeps, %d orders): median %.1f us, 99th %.1f us; SendOrder of %d "
           "forms alone median %.1f us, 99th %.1f us; ratio of medians %.2f\n",
           kMakers, kSweeps, nOrders, Median(vSweep) * 1e6, Percentile99(vSweep) * 1e6, kMakers, Median(vForms) * 1e6,
           Percentile99(vForms) * 1e6, Median(vSweep) / (Median(vForms) > 0 ? Median(vForms) : 1e-9));
    fflush(stdout);
    StopTrading();
}

} // namespace
