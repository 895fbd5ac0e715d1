// The option chain in the running program, logged in to a demo peer of its own whose IBM chain
// has a weekly, a quarterly and two monthly expirations: the demo driver opens the Spindrel
// window, types the underlying, picks an expiration, switches Display Theoreticals on and
// double-clicks a Bid; the test then reads the strike bar's items from the window and has the
// peer tick options of the chain, which reach the program's subscriptions.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdlib.h>
#include <string.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/DemoRun.h"
#include "support/Process.h"
#include "support/WinTest.h"

namespace {

const int kStrikeBarId = 14102;  // the chain view's strike bar
const int kPriceEditId = 1008;   // the settings strip's price

std::string Env(const char* name)
{
    const char* v = getenv(name);
    return v ? v : "";
}

std::string TextOf(HWND h)
{
    char text[512] = "";
    SendMessageTimeoutA(h, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, nullptr);
    return text;
}

// The strike bar of the program's Spindrel window, or none.
HWND StrikeBar(DWORD pid)
{
    std::vector<HWND> w = kdtest::ProcessWindows(pid, [](HWND h) {
        return IsWindowVisible(h) && TextOf(h).rfind("Kalderon - Spindrel", 0) == 0;
    });
    return w.empty() ? nullptr : kdtest::FindControl(w[0], kStrikeBarId);
}

std::vector<std::string> Words(const std::string& s)
{
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

const char kScript[] =
    "timeout 120\n"
    "button right Chart\nwait window Window Button Selection\nselect #14468 Spindrel\nbutton #1086\nbutton OK\n"
    "wait button Spindrel\nbutton Spindrel\nwait window Kalderon - Spindrel\n"
    "click 40 20 Kalderon - Spindrel\ntype IBM\nkey Enter\n"
    "wait window All 2\nshot chainpeer.png Kalderon - Spindrel\n"
    "click 161 79 Kalderon - Spindrel\nshot chainpeer-expiration.png Kalderon - Spindrel\n"
    "click right 398 118 Kalderon - Spindrel\nwait class #32768\nkey Up\nkey Enter\nwait text #1008\n"
    "click double 272 163 Kalderon - Spindrel\nshot chainpeer-leg.png Kalderon - Spindrel\n";

} // namespace

TEST(ChainPeer, TheUnderlyingTypedShowsThePeersExpirationsAndItsOptionsTick)
{
    std::string src = "Z:" + Env("KD_SOURCE_DIR"), peer = Env("KD_CHAIN_PEER_DIR");
    ASSERT_FALSE(peer.empty()) << "KD_CHAIN_PEER_DIR names the demo peer's folder";
    int des3 = kdtest::DemoPeerPort(peer, "des3");
    ASSERT_GT(des3, 0) << "the demo peer is running";
    kdtest::InstallDir dir;
    ASSERT_TRUE(kdtest::InstallForDemoPeer(dir, src, peer, des3));
    ASSERT_TRUE(dir.Write("chainpeer.txt", kScript));
    std::string driver = "\"" + kdtest::BinDir() + "\\kddemo.exe\" --report \"" + dir.File("report.txt") + "\" ";
    DWORD code = kdtest::RunDemoDriver(driver + "--start \"" + dir.File("kalder.exe") +
                                           "\" --keep --login trader1:Secret1::DEMO1 --script \"" +
                                           dir.File("chainpeer.txt") + "\" --out \"" + dir.File("shots") + "\"",
                                       dir.Path());
    std::string report = dir.Read("report.txt");
    kdtest::DemoProgramGuard end = {(DWORD)atoi(kdtest::DemoReportLine(report, "pid").c_str())};
    ASSERT_EQ(0u, code) << report;
    ASSERT_NE(0u, end.pid) << report;
    for (const char* shot : {"chainpeer.png", "chainpeer-expiration.png", "chainpeer-leg.png"})
        EXPECT_TRUE(dir.Exists(std::string("shots\\") + shot)) << shot;

    // The bar: "All", the four expirations in date order (the weekly and the quarterly among
    // them), then ST.
    HWND hBar = StrikeBar(end.pid);
    ASSERT_NE(nullptr, hBar);
    std::vector<std::string> items = Words(TextOf(hBar));
    ASSERT_EQ(7u, items.size()) << TextOf(hBar);
    EXPECT_EQ("All", items[0]);
    for (size_t i = 1; i <= 4; ++i) {
        EXPECT_EQ(8u, items[i].size()) << items[i];
        if (i > 1)
            EXPECT_LT(items[i - 1], items[i]);
    }
    EXPECT_EQ("ST", items[5]);
    // The settings strip shown, the underlying's price in it.
    std::vector<HWND> spindrel = kdtest::ProcessWindows(end.pid, [](HWND h) {
        return IsWindowVisible(h) && TextOf(h).rfind("Kalderon - Spindrel", 0) == 0;
    });
    ASSERT_FALSE(spindrel.empty());
    HWND hPrice = kdtest::FindControl(spindrel[0], kPriceEditId);
    ASSERT_NE(nullptr, hPrice);
    EXPECT_TRUE(IsWindowVisible(hPrice));
    EXPECT_GT(atof(TextOf(hPrice).c_str()), 100.0) << TextOf(hPrice);

    // Ticks on command: the program asked for every option of the chain, each tick reaches it.
    int nReached = 0;
    for (int i = 0; i < 8; ++i) {
        std::vector<std::string> w = Words(kdtest::DemoPeerCommand(peer, "chain tick"));
        ASSERT_EQ(5u, w.size());
        ASSERT_EQ("OK", w[0]);
        EXPECT_LT(atoi(w[2].c_str()), atoi(w[3].c_str())) << "bid below ask";
        nReached += atoi(w[4].c_str()) > 0 ? 1 : 0;
    }
    EXPECT_EQ(8, nReached);
    EXPECT_EQ(0u, kdtest::DemoPeerCommand(peer, "chain tick NOSUCH").rfind("ERR", 0));
}
