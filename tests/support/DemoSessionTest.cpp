// One scripted demo session, as tools/login-demo runs it: kalder.exe in a throw-away
// installation against the demo peer (its own peer, with the demo market), driven by kddemo.exe
// through the first demo script. The driver logs in through the connection window, and the test
// reads back what it saw on the status line and the screenshots it saved; then the driver is run
// again on the same program with scripts whose steps fail, and must stop saying where and why.
// A layout round trip, as a trader meets it: a desk saved, the program started again, the layout
// opened and saved under another name gives the same file but for its name.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdlib.h>
#include <string.h>

#include <string>
#include <utility>
#include <vector>

#include "charts/ChartState.h"
#include "frame/Layouts.h"
#include "options/OptionBlock.h"
#include "support/DemoRun.h"
#include "support/Process.h"
#include "support/WinTest.h"

namespace {

std::string Env(const char *name) {
  const char *v = getenv(name);
  return v ? v : "";
}

uint32_t Be32(const std::string &b, size_t at) {
  return (uint32_t)(uint8_t)b[at] << 24 | (uint32_t)(uint8_t)b[at + 1] << 16 | (uint32_t)(uint8_t)b[at + 2] << 8 |
         (uint8_t)b[at + 3];
}

}  // namespace

using kdtest::DemoPeerPort;
using kdtest::DemoReportLine;
using kdtest::RunDemoDriver;

namespace {

// A fresh installation of the program that logs in to the demo peer; the driver's command line
// (up to its first option) into *pDriver.
void PrepareInstallation(const kdtest::InstallDir &dir, std::string *pDriver) {
  std::string src = "Z:" + Env("KD_SOURCE_DIR");
  std::string peer = Env("KD_DEMO_PEER_DIR");
  ASSERT_FALSE(peer.empty()) << "KD_DEMO_PEER_DIR names the demo peer's folder";
  int des3 = DemoPeerPort(peer, "des3");
  ASSERT_GT(des3, 0) << "the demo peer is running";
  ASSERT_TRUE(kdtest::InstallForDemoPeer(dir, src, peer, des3));
  *pDriver = "\"" + kdtest::BinDir() + "\\kddemo.exe\" --report \"" + dir.File("report.txt") + "\" ";
}

TEST(DemoSession, TheFirstScriptLogsInAndSavesTheFrameWithTheLinksUp) {
  std::string src = "Z:" + Env("KD_SOURCE_DIR");
  kdtest::InstallDir dir;
  std::string driver;
  ASSERT_NO_FATAL_FAILURE(PrepareInstallation(dir, &driver));
  DWORD code = RunDemoDriver(driver + "--start \"" + dir.File("kalder.exe") + "\" --keep --login trader1:Secret1 --script \"" +
                   src + "/tools/demo/first.txt\" --out \"" + dir.File("shots") + "\"", dir.Path());
  std::string report = dir.Read("report.txt");
  EXPECT_EQ(0u, code) << report;
  DWORD pid = (DWORD)atoi(DemoReportLine(report, "pid").c_str());
  ASSERT_NE(0u, pid) << report;
  // The driver left the program running (--keep) for the runs below; it ends with the test,
  // before its installation folder goes.
  kdtest::DemoProgramGuard end = {pid};

  // The status line as the driver read it once the links were up: login, feed, user panes.
  std::string links = DemoReportLine(report, "links");
  size_t bar1 = links.find('|'), bar2 = links.find('|', bar1 + 1);
  ASSERT_NE(std::string::npos, bar2) << report;
  std::string login = links.substr(0, bar1), feed = links.substr(bar1 + 1, bar2 - bar1 - 1);
  EXPECT_TRUE(login == "Logged In..." || login.find("Pending Order") != std::string::npos) << login;
  EXPECT_FALSE(feed.empty());
  EXPECT_NE("Offline", feed);
  EXPECT_EQ("trader1 ", links.substr(bar2 + 1));
  EXPECT_EQ(std::string::npos, report.find("Secret1"));

  // The screen and the connection window, as PNG files of the sizes reported.
  struct Shot {
    const char *name;
    bool screen;
  } shots[] = {{"frame.png", true}, {"connection.png", false}};
  for (const Shot &s : shots) {
    std::string png = kdtest::ReadWholeFile(dir.File("shots") + "\\" + s.name);
    ASSERT_GT(png.size(), 33u) << s.name;
    EXPECT_EQ(0, png.compare(0, 8, "\x89PNG\r\n\x1a\n", 8)) << s.name;
    uint32_t w = Be32(png, 16), h = Be32(png, 20);
    EXPECT_EQ(std::to_string(w) + "x" + std::to_string(h), DemoReportLine(report, std::string("shot ") + s.name)) << s.name;
    if (s.screen) {
      EXPECT_EQ((uint32_t)GetSystemMetrics(SM_CXSCREEN), w);
      EXPECT_EQ((uint32_t)GetSystemMetrics(SM_CYSCREEN), h);
    } else {
      EXPECT_GT(w, 100u);
      EXPECT_GT(h, 100u);
    }
  }

  // The same program, driven again: a step that cannot be done stops the script with its line
  // and what was awaited (the reader's own refusals are the support tests').
  struct Failing {
    const char *script;
    DWORD code;
    const char *error;
  } failing[] = {
      {"timeout 1\r\n# nothing opens it\r\nwait window No Such Window\r\nshot never.png\r\n", 1,
       "line 3: timed out after 1 s waiting for the window \"No Such Window\""},
      {"wait class kalder\nmenu New Window/No Such Item\n", 1,
       "line 2: no such item at \"New Window/No Such Item\" (items there: Connection, &Condensed Quote Window"},
      {"menu New Window/Connection/More\n", 1, "line 1: the item opens no submenu at \"New Window/Connection\""},
  };
  for (const Failing &f : failing) {
    ASSERT_TRUE(dir.Write("bad.txt", f.script));
    std::string args = "--attach " + std::to_string(pid) + " --script \"" + dir.File("bad.txt") + "\" --out \"" +
                       dir.File("shots") + "\"";
    EXPECT_EQ(f.code, RunDemoDriver(driver + args, dir.Path())) << f.script;
    std::string error = DemoReportLine(dir.Read("report.txt"), "error");
    EXPECT_NE(std::string::npos, error.find(f.error)) << error;
  }
  EXPECT_FALSE(dir.Exists("shots\\never.png"));
}

// ---- a layout reopened in a new start of the program ----

// The desk of six windows (a daily chart, a Level II window and a quote page among them) tiled in
// the maximised frame and saved as RT1; the program then exits. The next start's connect empties
// the history files, so the chart comes back without stored bars and asks the peer for them.
const char kSaveDesk[] =
    "timeout 120\n"
    "menu New Window/Market Watch\nwait window Market Watch\n"
    "menu New Window/Account Monitor\nwait window Account Monitor\n"
    "menu New Window/Trade Summary\nwait window Trade Summary\n"
    "menu New Window/Chart Window...\nwait window Symbol Input\ntype IBM\npause 500\nbutton OK\n"
    "wait window Chart Options\npause 1000\nclick 140 25 Chart Options\npause 500\nbutton OK\n"
    "wait window IBM Daily  Intl Business Machines\npause 6000\n"
    "menu New Window/Level II (NASD II)\nwait window Symbol Input\ntype IBM\npause 500\nbutton OK\n"
    "wait window IBM  Intl Business Machines\n"
    "menu New Window/Condensed Quote Window\nwait window Existing Condensed Quote Window\nbutton New\n"
    "wait window Create New Condensed Quote Window\ntype WATCH\npause 1500\nbutton OK\n"
    "wait window Condensed Quote Window WATCH (0 Items)\ntype IBM\nkey Enter\ntype MSFT\nkey Enter\n"
    "wait window Condensed Quote Window WATCH (2 Items)\n"
    "menu Window/Tile Horizontal\npause 1500\n"
    "menu File/Save Layout As...\npause 1000\ntype RT1\nkey Enter\nwait window Kalderon [RT1]\n"
    // Ended by File > Exit (its layout not saved again), as a user ends the day.
    "menu File/Exit\nwait window Save Layout\nbutton &No\npause 3000\n";

// The next start (its desk "Untitled"): RT1 opened, not saving "Untitled", and saved as RT3.
const char kReopenDesk[] =
    "timeout 120\n"
    "wait window Kalderon [Untitled]\n"
    "menu File/Open Existing Layout...\nwait window Open Existing Layout\nselect #101 RT1\nbutton OK\n"
    "wait button &No\nbutton &No\n"
    "wait window Kalderon [RT1]\nwait window Condensed Quote Window WATCH (2 Items)\n"
    "wait window IBM Daily  Intl Business Machines\nwait window IBM  Intl Business Machines\npause 1500\n"
    "shot reopened.png\n"
    "menu File/Save Layout As...\npause 1000\ntype RT3\nkey Enter\nwait window Kalderon [RT3]\n";

// A layout's view records: where each starts and its view type.
std::vector<std::pair<size_t, ViewType>> ViewRecordsOf(const std::string &b) {
  std::vector<std::pair<size_t, ViewType>> out;
  size_t at = sizeof(tdSchemeRec);
  while (at + sizeof(tdViewDataRec) + sizeof(tdViewSettingsRec) <= b.size()) {
    ViewType t;
    memcpy(&t, &b[at + sizeof(tdViewDataRec) + offsetof(tdViewSettingsRec, nViewType)], sizeof t);
    out.push_back({at, t});
    at += sizeof(tdViewDataRec) + sizeof(tdViewSettingsRec);
    if (t == VT_CHART) at += sizeof(ChartStateBlock);
    if (t >= 20 && t <= 29) at += kOptionBlockSize;
  }
  return out;
}

TEST(DemoSession, ALayoutReopenedInANewStartSavesAsItWasSaved) {
  kdtest::InstallDir dir;
  std::string driver;
  ASSERT_NO_FATAL_FAILURE(PrepareInstallation(dir, &driver));
  ASSERT_TRUE(dir.Write("save.txt", kSaveDesk));
  ASSERT_TRUE(dir.Write("reopen.txt", kReopenDesk));
  // Without --keep the driver ends the program after the script: the next run starts it anew.
  for (const char *script : {"save.txt", "reopen.txt"}) {
    std::string args = "--start \"" + dir.File("kalder.exe") + "\" --login trader1:Secret1 --script \"" +
                       dir.File(script) + "\" --out \"" + dir.File("shots") + "\"";
    ASSERT_EQ(0u, RunDemoDriver(driver + args, dir.Path())) << script << "\n" << dir.Read("report.txt");
    // The program that exits opens its last layout at the next start: this one starts with an
    // "Untitled" desk and opens RT1 from the menu.
    DeleteFileA(dir.File("Layfile.001").c_str());
  }
  std::string first = dir.Read("RT1.lay"), second = dir.Read("RT3.lay");
  ASSERT_GT(first.size(), sizeof(tdSchemeRec));
  ASSERT_EQ(first.size(), second.size());
  const tdSchemeRec *h = reinterpret_cast<const tdSchemeRec *>(first.data());
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), h->rcFrame.right + h->rcFrame.left) << "the maximised frame's rectangle";
  std::vector<std::pair<size_t, ViewType>> records = ViewRecordsOf(first);
  std::vector<ViewType> types;
  for (auto &r : records) types.push_back(r.second);
  EXPECT_EQ((std::vector<ViewType>{VT_MARKETWATCH, VT_ACCMON, VT_TRADESUMMARY, VT_CHART, VT_LEVEL2, VT_CQUOTE}), types);
  // The names differ, and so do the words that hold a window's handle, which names the files the
  // window writes at each save (the handles of a new start are new): the Market Watch's file
  // window, the Level II window's layout number in its view data and in its settings.
  for (std::string *b : {&first, &second}) {
    memset(&(*b)[offsetof(tdSchemeRec, szLayoutName)], 0, sizeof h->szLayoutName);
    for (auto &r : records) {
      size_t settings = r.first + sizeof(tdViewDataRec);
      if (r.second == VT_MARKETWATCH) memset(&(*b)[settings + offsetof(tdViewSettingsRec, nFileWindow)], 0, 4);
      if (r.second == VT_LEVEL2) {
        memset(&(*b)[r.first + offsetof(tdViewDataRec, nLevel2Link)], 0, 4);
        memset(&(*b)[settings + offsetof(tdViewSettingsRec, abReserved12)], 0, 4);
      }
    }
  }
  for (size_t i = 0; i < first.size(); ++i)
    ASSERT_EQ(first[i], second[i]) << "the first difference is at byte " << i;
}

}  // namespace
