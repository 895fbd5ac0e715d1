// The Pairs Order Entry window in the running program, logged in to a demo peer of its own: the
// demo driver opens it from New Window, enters IBM bought against MSFT sold and executes; the
// test then reads the window's distance as the quotes move and the pair order the peer decoded
// from its log; then Set as Default, and the command again opens a second window on that model;
// then the pair the peer works, opened for display from its Strategy cell in the Orders window
// and replaced from the Portfolio window's pending orders, its legs' bid and ask refreshed from
// the quotes the peer holds as a formula edit loses the focus; then the window closing with its
// box when the server withdraws the pairs right; last a pair whose legs trade for the login's two
// accounts. A second session logs in to a pair route without LMT: the window closes as it opens.
#include <gtest/gtest.h>

#include <winsock2.h>
#include <windows.h>

#include <stdlib.h>
#include <string.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/DemoRun.h"
#include "support/Process.h"
#include "support/WinTest.h"

namespace {

const int kDistanceId = 14374;  // the distance from the limit
const int kExecuteId = 14313;
const int kModelId = 14331;
const int kLegsId = 14304;
const int kChamListId = 14332, kChamLabelId = 14380;      // the pair model list
const int kOrdersTableId = 6527;   // the Orders window's table
const int kPendingTableId = 5957;  // the Portfolio window's pending orders
const int kAccountsChanged = 1304;  // the frame's command to its windows after an account change
const int kRouteId = 14330, kRebalanceId = 14320, kCoef1Id = 14323, kQuantityId = 14316;

std::string Env(const char* name)
{
    const char* v = getenv(name);
    return v ? v : "";
}

std::string TextOf(HWND h)
{
    char text[256] = "";
    SendMessageTimeoutA(h, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, nullptr);
    return text;
}

// The program's pairs windows: those holding the distance and Execute.
std::vector<HWND> PairsWindows(DWORD pid)
{
    return kdtest::ProcessWindows(pid, [](HWND h) {
        return GetDlgItem(h, kDistanceId) && GetDlgItem(h, kExecuteId) && IsWindowVisible(h);
    });
}

// One command to the peer's control port, its one-line answer.
std::string PeerCommand(const std::string& peer, const std::string& line) { return kdtest::DemoPeerCommand(peer, line); }

// Runs a demo script on the running program; the driver's report when it failed, else "".
std::string Drive(const kdtest::InstallDir& dir, const std::string& driver, DWORD pid, const std::string& name,
                  const std::string& script)
{
    if (!dir.Write(name, script))
        return "cannot write " + name;
    DWORD code = kdtest::RunDemoDriver(driver + "--attach " + std::to_string(pid) + " --script \"" + dir.File(name) +
                                           "\" --out \"" + dir.File("shots") + "\"",
                                       dir.Path());
    return code == 0 ? "" : "driver " + std::to_string(code) + ": " + dir.Read("report.txt");
}

// The widest text each shown column of a table shows, by header, from the table's own fit
// report (its registered message, answered with WM_COPYDATA to a window of ours).
std::string g_fitReport;

LRESULT CALLBACK FitReportProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_COPYDATA) {
        const COPYDATASTRUCT* cds = reinterpret_cast<const COPYDATASTRUCT*>(l);
        if (cds && cds->lpData && cds->cbData)
            g_fitReport.assign(static_cast<const char*>(cds->lpData), cds->cbData - 1);
        return TRUE;
    }
    return DefWindowProcA(h, m, w, l);
}

std::map<std::string, std::string> WidestTexts(HWND hTable)
{
    static HWND s_hReceiver = [] {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = FitReportProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "PairsFitReport";
        RegisterClassA(&wc);
        return CreateWindowA("PairsFitReport", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    }();
    g_fitReport.clear();
    DWORD_PTR r = 0;
    SendMessageTimeoutA(hTable, RegisterWindowMessageA("WinTblFitReport"), reinterpret_cast<WPARAM>(s_hReceiver), 0,
                        SMTO_NORMAL, 10000, &r);
    std::map<std::string, std::string> out;
    std::istringstream lines(g_fitReport);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> f;
        std::istringstream in(line);
        for (std::string field; std::getline(in, field, '\t');)
            f.push_back(field);
        if (f.size() >= 3 && f[0] == "column")
            out[f[2]] = f.size() >= 7 ? f[6] : "";
    }
    return out;
}

// The peer's log lines that start with the prefix.
std::vector<std::string> LogLines(const std::string& log, const std::string& prefix)
{
    std::vector<std::string> out;
    size_t at = 0;
    while (at < log.size()) {
        size_t end = log.find('\n', at);
        if (end == std::string::npos)
            end = log.size();
        std::string line = log.substr(at, end - at);
        if (line.rfind(prefix, 0) == 0)
            out.push_back(line);
        at = end + 1;
    }
    return out;
}

// A throw-away installation pointed at the demo peer, and the driver's command line for it.
class PairsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        src = "Z:" + Env("KD_SOURCE_DIR");
        peer = Env("KD_PAIRS_PEER_DIR");
        ASSERT_FALSE(peer.empty()) << "KD_PAIRS_PEER_DIR names the demo peer's folder";
        int des3 = kdtest::DemoPeerPort(peer, "des3");
        ASSERT_GT(des3, 0) << "the demo peer is running";
        ASSERT_TRUE(kdtest::InstallForDemoPeer(dir, src, peer, des3));
        driver = "\"" + kdtest::BinDir() + "\\kddemo.exe\" --report \"" + dir.File("report.txt") + "\" ";
    }
    // The program started and logged in to the account, then the script run; the driver's exit
    // code, the program's id in *pPid.
    DWORD Start(const std::string& script, DWORD* pPid)
    {
        DWORD code = kdtest::RunDemoDriver(driver + "--start \"" + dir.File("kalder.exe") +
                                               "\" --keep --login trader1:Secret1:DEMO:DEMO1 --script \"" + script +
                                               "\" --out \"" + dir.File("shots") + "\"",
                                           dir.Path());
        *pPid = (DWORD)atoi(kdtest::DemoReportLine(dir.Read("report.txt"), "pid").c_str());
        return code;
    }
    std::string src, peer, driver;
    kdtest::InstallDir dir;
};

TEST_F(PairsWindow, OpensFollowsTheQuotesAndSendsOnePairTheServerReads)
{
    const size_t nLogStart = kdtest::ReadWholeFile(peer + "/peer.log").size();
    kdtest::DemoProgramGuard end = {0};
    DWORD code = Start(src + "/tests/pairs/pairswindow.txt", &end.pid);
    std::string report = dir.Read("report.txt");
    ASSERT_EQ(0u, code) << report;
    ASSERT_NE(0u, end.pid) << report;

    std::vector<HWND> windows = PairsWindows(end.pid);
    ASSERT_EQ(1u, windows.size());
    HWND hDistance = GetDlgItem(windows[0], kDistanceId);

    // The pair route's first cham code, from the account's code records: its label and the
    // choice the script made, kept when the accounts change (the lists are built again).
    DWORD_PTR r = 0;
    SendMessageTimeoutA(windows[0], WM_COMMAND, kAccountsChanged, 0, SMTO_ABORTIFHUNG, 10000, &r);
    HWND hCham = GetDlgItem(windows[0], kChamListId);
    EXPECT_TRUE(IsWindowVisible(hCham));
    EXPECT_EQ("Desk", TextOf(GetDlgItem(windows[0], kChamLabelId)));
    EXPECT_EQ("LowTouch", TextOf(hCham));

    // The distance is a signed amount and moves with the demo market's quotes.
    auto isAmount = [](const std::string& s) { return !s.empty() && (s[0] == '+' || s[0] == '-'); };
    std::string first;
    for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 60000 && !isAmount(first); Sleep(200))
        first = TextOf(hDistance);
    ASSERT_TRUE(isAmount(first)) << "distance: " << first;
    std::string later = first;
    for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 90000 && later == first; Sleep(200))
        later = TextOf(hDistance);
    EXPECT_NE(first, later) << "the distance did not follow the quotes";
    EXPECT_TRUE(isAmount(later)) << later;

    // Execute sent a pair order, which the peer decoded with both legs and the chosen cham code.
    // That it sent only one is checked below, when the replace (a later 2012 on the same link)
    // is the next line the peer logged.
    std::vector<std::string> sent;
    for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 30000 && sent.empty(); Sleep(200))
        sent = LogLines(kdtest::ReadWholeFile(peer + "/peer.log").substr(nLogStart), "demo order 2012: ");
    ASSERT_FALSE(sent.empty());
    EXPECT_NE(std::string::npos, sent[0].find("IBM")) << sent[0];
    EXPECT_NE(std::string::npos, sent[0].find("MSFT")) << sent[0];
    EXPECT_NE(std::string::npos, sent[0].find("Leg1.cham=7:12")) << sent[0];

    // The buying leg painted blue, the selling leg red.
    RECT rcLegs;
    ASSERT_TRUE(GetWindowRect(GetDlgItem(windows[0], kLegsId), &rcLegs));
    POINT rows[2] = {{30, 95}, {30, 112}};
    MapWindowPoints(windows[0], nullptr, rows, 2);
    kdtest::Pixels px = kdtest::CaptureScreen();
    ASSERT_FALSE(px.Empty());
    auto tint = [&](int y, bool bBlue) {
        int n = 0;
        for (int yy = y - 5; yy <= y + 5; ++yy)
            for (int x = rcLegs.left < 0 ? 0 : rcLegs.left; x < rcLegs.right && x < px.width && yy >= 0 && yy < px.height; ++x) {
                COLORREF c = px.At(x, yy);
                int r = GetRValue(c), b = GetBValue(c), g = GetGValue(c);
                n += bBlue ? (b > 150 && r < 100 && g < 100) : (r > 150 && b < 100 && g < 100);
            }
        return n;
    };
    EXPECT_GT(tint(rows[0].y, true), 0) << "BUY in blue";
    EXPECT_EQ(0, tint(rows[0].y, false));
    EXPECT_GT(tint(rows[1].y, false), 0) << "SELL in red";
    EXPECT_EQ(0, tint(rows[1].y, true));

    // Set as Default from the legs table's pop-up menu (its last item) with the RATIO model; the
    // window's own menu offers the Trade Defaults profiles, whose "<setup...>" (the first)
    // opens the profile setup. The command again then opens a second window, on RATIO; the
    // Orders window opens for the working pair below. One script: each driver run costs a
    // program start on a slow machine.
    ASSERT_EQ("", Drive(dir, driver, end.pid, "ratio.txt",
                        "select #14331 RATIO\nclick right 30 112 Pairs Order Entry\nkey Up\nkey Enter\n"
                        "click right 720 185 Pairs Order Entry\nkey Down\nkey Down\nkey Right\nkey Enter\n"
                        "wait button Apply\nbutton Cancel\n"
                        "menu New Window/Pairs Order Entry\nwait window =Pairs Order Entry\n"
                        "menu New Window/Portfolio Analysis/Orders\nwait window Orders-DEMO1\n"));
    EXPECT_EQ("RATIO", TextOf(GetDlgItem(windows[0], kModelId)));
    std::string def = dir.Read("PairsOrderDefault.def");
    ASSERT_EQ(36u, def.size());
    EXPECT_EQ(1, def[0]) << "the model";
    std::vector<HWND> now;
    for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 30000 && now.size() < 2; Sleep(200))
        now = PairsWindows(end.pid);
    ASSERT_EQ(2u, now.size());
    HWND hNew = now[0] == windows[0] ? now[1] : now[0];
    // The new window fills its lists from the default file as it initialises: on a slow machine
    // that can still be under way when the window shows.
    for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 30000 && TextOf(GetDlgItem(hNew, kChamListId)).empty(); Sleep(200)) {
    }
    EXPECT_EQ("RATIO", TextOf(GetDlgItem(hNew, kModelId)));
    EXPECT_EQ("HighTouch", TextOf(GetDlgItem(hNew, kChamListId))) << "the code's default choice";

    // The server works the pair as two leg orders naming each other. The sell leg's Strategy
    // cell in the Orders window (opened above; the newest row, two pages to the right) opens the pair for
    // display: both legs (the caption), the pair's settings and its cham code read back, every
    // field disabled, the button "Close". The table is paged as its scroll bar pages it.
    std::vector<HWND> tables = kdtest::ProcessWindows(end.pid, [](HWND h) {
        char sz[64] = "";
        GetWindowTextA(GetParent(h), sz, sizeof sz);
        return GetDlgCtrlID(h) == kOrdersTableId && IsWindowVisible(h) && strcmp(sz, "Orders-DEMO1") == 0;
    });
    ASSERT_EQ(1u, tables.size());
    for (int i = 0; i < 2; ++i)
        SendMessageTimeoutA(tables[0], WM_HSCROLL, SB_PAGERIGHT, 0, SMTO_ABORTIFHUNG, 10000, &r);
    RedrawWindow(tables[0], nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_TRUE(dir.Write("display.txt", "click 418 27 Orders-DEMO1\nwait window =PAIRS Order Entry: IBM - MSFT Spread\n"));
    ASSERT_EQ(0u, kdtest::RunDemoDriver(driver + "--attach " + std::to_string(end.pid) + " --script \"" +
                                            dir.File("display.txt") + "\" --out \"" + dir.File("shots") + "\"",
                                        dir.Path()))
        << dir.Read("report.txt");
    HWND hShown = nullptr;
    for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 30000 && !hShown; Sleep(200))
        for (HWND h : PairsWindows(end.pid))
            if (TextOf(h).rfind("PAIRS Order Entry", 0) == 0)
                hShown = h;
    ASSERT_NE(nullptr, hShown);
    EXPECT_EQ("Close", TextOf(GetDlgItem(hShown, kExecuteId)));
    EXPECT_EQ("SPREAD", TextOf(GetDlgItem(hShown, kModelId))) << "the pair's model, not the default file's";
    EXPECT_EQ("500", TextOf(GetDlgItem(hShown, kRebalanceId)));
    EXPECT_EQ("LowTouch", TextOf(GetDlgItem(hShown, kChamListId))) << "the order's cham code, not the default";
    for (int nId : {kModelId, kRouteId, kRebalanceId, kCoef1Id, kChamListId, kQuantityId})
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hShown, nId))) << nId;
    SendMessageTimeoutA(hShown, WM_COMMAND, kExecuteId, 0, SMTO_ABORTIFHUNG, 10000, &r);
    for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 30000 && IsWindow(hShown); Sleep(200)) {
    }
    EXPECT_FALSE(IsWindow(hShown)) << "Close closes the window";

    // Cancel / Replace on a leg in the Portfolio window's pending orders opens the pair for
    // replace: "Replace", the quantities editable (the ratio stays the working pair's); the new
    // quantity sent as a replace of both working orders (their numbers in the records), and the
    // window closes.
    std::vector<HWND> pending = kdtest::ProcessWindows(end.pid, [](HWND h) {
        char sz[64] = "";
        GetWindowTextA(GetAncestor(h, GA_PARENT), sz, sizeof sz);
        return GetDlgCtrlID(h) == kPendingTableId && IsWindowVisible(h);
    });
    ASSERT_FALSE(pending.empty());
    HWND hPortfolio = pending[0];
    while (GetParent(hPortfolio) && TextOf(hPortfolio).rfind("Portfolio Analysis", 0) != 0)
        hPortfolio = GetParent(hPortfolio);
    ASSERT_EQ(0u, TextOf(hPortfolio).rfind("Portfolio Analysis", 0));
    POINT row = {30, 27};
    MapWindowPoints(pending[0], hPortfolio, &row, 1);
    const size_t nSentBefore = LogLines(kdtest::ReadWholeFile(peer + "/peer.log").substr(nLogStart), "demo order 2012: ").size();
    ASSERT_EQ("", Drive(dir, driver, end.pid, "menu.txt",
                        "click " + std::to_string(row.x) + " " + std::to_string(row.y) +
                            " Portfolio Analysis\nkey Shift+F10\nkey Down\nkey Down\nkey Down\nkey Down\n"));
    // The page menu's fourth item, "&Cancel / Replace", taken with Enter posted to the menu: the
    // key is read only once the replace window has opened, which on a slow machine takes longer
    // than the driver waits for its keys.
    std::vector<HWND> menus;
    for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 30000 && menus.empty(); Sleep(200))
        menus = kdtest::ProcessWindows(end.pid, [](HWND h) {
            char sz[16] = "";
            GetClassNameA(h, sz, sizeof sz);
            return strcmp(sz, "#32768") == 0 && IsWindowVisible(h);
        });
    ASSERT_EQ(1u, menus.size());
    PostMessageA(menus[0], WM_KEYDOWN, VK_RETURN, 1);
    PostMessageA(menus[0], WM_KEYUP, VK_RETURN, 0xC0000001);
    ASSERT_EQ("", Drive(dir, driver, end.pid, "replace.txt",
                        "timeout 180\nwait window =Pairs Cancel/Replace: IBM - MSFT Spread\n"));

    // The replace window keeps the legs' bid and ask of the pair as loaded while the quotes move
    // (its distance follows them); leaving a formula edit takes both legs' bid and ask from their
    // quotes. The peer holds IBM and MSFT at quotes of its own, one leg's wider than any other:
    // the legs table's widest Bid and Ask texts are that leg's.
    // The caption comes before the window has shown its fields: on a slow machine its fields
    // are looked for until they are there.
    HWND hReplace = nullptr;
    for (DWORD t0 = GetTickCount(); !hReplace && GetTickCount() - t0 < 120000; Sleep(200))
        for (HWND h : PairsWindows(end.pid))
            if (TextOf(h).rfind("Pairs Cancel/Replace", 0) == 0)
                hReplace = h;
    ASSERT_NE(nullptr, hReplace);
    HWND hReplaceLegs = GetDlgItem(hReplace, kLegsId);
    struct Free {
        std::string peer;
        ~Free()
        {
            PeerCommand(peer, "pairsdemo zlib free IBM");
            PeerCommand(peer, "pairsdemo zlib free MSFT");
        }
    } free = {peer};
    const struct {
        const char *pszIbm, *pszMsft;  // the quotes held, whole cents
        const char* pszDistance;       // IBM's ask less MSFT's bid
        const char *pszBid, *pszAsk;   // the widest leg's
    } kHeld[] = {{"115001 115009", "3601 3611", "+1114.08", "1150.01", "1150.09"},
                 {"1501 1509", "136001 136011", "-1344.92", "1360.01", "1360.11"}};
    for (const auto& q : kHeld) {
        ASSERT_EQ(0u, PeerCommand(peer, std::string("pairsdemo zlib quote IBM ") + q.pszIbm).rfind("OK", 0));
        ASSERT_EQ(0u, PeerCommand(peer, std::string("pairsdemo zlib quote MSFT ") + q.pszMsft).rfind("OK", 0));
        std::string shown;
        for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 120000 && shown != q.pszDistance; Sleep(200))
            shown = TextOf(GetDlgItem(hReplace, kDistanceId));
        ASSERT_EQ(q.pszDistance, shown);
        std::map<std::string, std::string> widest = WidestTexts(hReplaceLegs);
        ASSERT_TRUE(widest.count("Bid") && widest.count("Ask")) << g_fitReport;
        EXPECT_NE(q.pszBid, widest["Bid"]) << "the bid as loaded";
        EXPECT_NE(q.pszAsk, widest["Ask"]) << "the ask as loaded";
        ASSERT_EQ("", Drive(dir, driver, end.pid, "offset.txt", "click 388 232 Pairs Cancel/Replace\nkey Tab\n"));
        for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 120000 && widest["Ask"] != q.pszAsk; Sleep(200))
            widest = WidestTexts(hReplaceLegs);
        EXPECT_EQ(q.pszBid, widest["Bid"]);
        EXPECT_EQ(q.pszAsk, widest["Ask"]);
    }

    std::string why = Drive(dir, driver, end.pid, "replace.txt",
                            "timeout 180\nwait window =Pairs Cancel/Replace: IBM - MSFT Spread\n"
                            "click 200 95 Pairs Cancel/Replace\ntype 1500\nkey Enter\n"
                            "wait text #14377 =For Every 1 IBM bought, SELL 1.3333 Share(s) MSFT.\n"
                            "shot pairs-replace.png Pairs Cancel/Replace\nbutton Replace\n"
                            "wait window =Cancel/Replace\nkey Enter\n");
    ASSERT_EQ("", why);
    sent.clear();
    for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 30000 && sent.size() <= nSentBefore; Sleep(200))
        sent = LogLines(kdtest::ReadWholeFile(peer + "/peer.log").substr(nLogStart), "demo order 2012: ");
    ASSERT_EQ(nSentBefore + 1, sent.size());
    EXPECT_EQ(1u, nSentBefore) << "Execute sent one pair order: the replace is the next the peer logged";
    EXPECT_NE(std::string::npos, sent.back().find("Leg1.orderno=0000700801")) << sent.back();
    EXPECT_NE(std::string::npos, sent.back().find("Leg2.orderno=0000700802")) << sent.back();
    EXPECT_NE(std::string::npos, sent.back().find("Leg1.shares=1500")) << sent.back();
    EXPECT_NE(std::string::npos, sent.back().find("Leg2.shares=2000")) << sent.back();
    EXPECT_NE(std::string::npos, sent.back().find("Leg1.cham=7:12")) << "the working pair's cham code kept";
    for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 30000 && PairsWindows(end.pid).size() > 2; Sleep(200)) {
    }
    EXPECT_EQ(2u, PairsWindows(end.pid).size()) << "the replace window closes after the send";

    // The server withdraws the pairs right: Execute closes the window with its box.
    ASSERT_EQ(0u, PeerCommand(peer, "pairsdemo zlib rights off").rfind("OK", 0));
    PostMessageA(windows[0], WM_COMMAND, kExecuteId, 0);
    ASSERT_EQ("", Drive(dir, driver, end.pid, "rights.txt",
                        "wait window =No Entitlement\nwait text #65535 =No Pairs Entitlement... Closing Pairs Window.\n"
                        "shot pairs-noright.png =No Entitlement\nkey Enter\n"));
    for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 30000 && IsWindow(windows[0]); Sleep(200)) {
    }
    EXPECT_FALSE(IsWindow(windows[0]));
    ASSERT_EQ(0u, PeerCommand(peer, "pairsdemo zlib rights on").rfind("OK", 0));

    // The login's second account (DEMO2, the multi-account feature): in the window left, the
    // legs' accounts chosen in the Account column. Both legs for DEMO2 offer its own pair route
    // too (PAIRS2); the buy leg back on DEMO1 leaves the route both accounts share. The pair sent
    // carries each leg's account in its record.
    ASSERT_EQ(1u, PairsWindows(end.pid).size());
    ASSERT_EQ(hNew, PairsWindows(end.pid)[0]);
    const std::string kToAccount = "key Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\n";
    const size_t nBefore = LogLines(kdtest::ReadWholeFile(peer + "/peer.log").substr(nLogStart), "demo order 2012: ").size();
    ASSERT_EQ("", Drive(dir, driver, end.pid, "accounts.txt",
                        "timeout 180\nclick 30 95 Pairs Order Entry\nkey Right\ntype IBM\nkey Enter\n"
                        "click 30 112 Pairs Order Entry\nkey Right\ntype MSFT\nkey Enter\n"
                        "wait window =Pairs Order Entry: IBM / MSFT Ratio\n"
                        "click 30 95 Pairs Order Entry\n" + kToAccount + "type DEMO2\nkey Enter\n"
                        "click 30 112 Pairs Order Entry\n" + kToAccount + "type DEMO2\nkey Enter\n"
                        "select #14330 PAIRS2\n"
                        "click 30 95 Pairs Order Entry\n" + kToAccount + "type DEMO1\nkey Enter\n"
                        "wait text #14330 =PAIRS\n"
                        "click 200 95 Pairs Order Entry\ntype 600\nkey Enter\n"
                        "click 200 112 Pairs Order Entry\ntype 1800\nkey Enter\n"
                        "wait text #14377 For Every 1 IBM bought, SELL 3.0000 Share(s) MSFT.\n"
                        "button Execute\nwait window Order Confirmation\nkey Enter\n"));
    DWORD_PTR nRoutes = 0;
    SendMessageTimeoutA(GetDlgItem(hNew, kRouteId), CB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, 5000, &nRoutes);
    EXPECT_EQ(1u, nRoutes) << "only the pair route both accounts have";
    sent.clear();
    for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 120000 && sent.size() <= nBefore; Sleep(200))
        sent = LogLines(kdtest::ReadWholeFile(peer + "/peer.log").substr(nLogStart), "demo order 2012: ");
    ASSERT_EQ(nBefore + 1, sent.size());
    for (const char* pszItem : {"Strategy=1 ", "Leg1.account=DEMO1 ", "Leg2.account=DEMO2 ", "Leg1.route=PAIRS ",
                                "Leg2.route=PAIRS ", "Leg1.shares=600 ", "Leg2.shares=1800 ", "Leg1.symbol=IBM ",
                                "Leg2.symbol=MSFT "})
        EXPECT_NE(std::string::npos, (sent.back() + " ").find(pszItem)) << pszItem << " in " << sent.back();
}

// A login whose pair route offers no LMT order type: the window closes as it opens, with its box.
TEST_F(PairsWindow, ClosesOnAPairRouteWithoutLmt)
{
    ASSERT_EQ(0u, PeerCommand(peer, "pairsdemo zlib route nolmt").rfind("OK", 0));
    struct Restore {
        std::string peer;
        ~Restore() { PeerCommand(peer, "pairsdemo zlib route lmt"); }
    } restore = {peer};
    ASSERT_TRUE(dir.Write("nolmt.txt", "menu New Window/Pairs Order Entry\nwait window =Route Error\n"
                                       "wait text #65535 Invalid Pairs Route detected.  Closing\n"
                                       "shot pairs-nolmt.png =Route Error\nkey Enter\n"));
    kdtest::DemoProgramGuard end = {0};
    ASSERT_EQ(0u, Start(dir.File("nolmt.txt"), &end.pid)) << dir.Read("report.txt");
    std::vector<HWND> left;
    for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 30000 && !(left = PairsWindows(end.pid)).empty(); Sleep(200)) {
    }
    EXPECT_TRUE(left.empty()) << "the window closes after its box";
}

} // namespace
