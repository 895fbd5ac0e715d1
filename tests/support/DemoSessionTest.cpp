// One scripted demo session, as tools/login-demo runs it: kalder.exe in a throw-away
// installation against the demo peer (its own peer, with the demo market), driven by kddemo.exe
// through the first demo script. The driver logs in through the connection window, and the test
// reads back what it saw on the status line and the screenshots it saved; then the driver is run
// again on the same program with scripts whose steps fail, and must stop saying where and why.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdlib.h>

#include <string>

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

TEST(DemoSession, TheFirstScriptLogsInAndSavesTheFrameWithTheLinksUp) {
  std::string src = "Z:" + Env("KD_SOURCE_DIR");
  std::string peer = Env("KD_DEMO_PEER_DIR");
  ASSERT_FALSE(peer.empty()) << "KD_DEMO_PEER_DIR names the demo peer's folder";
  int des3 = DemoPeerPort(peer, "des3");
  ASSERT_GT(des3, 0) << "the demo peer is running";

  kdtest::InstallDir dir;
  ASSERT_TRUE(kdtest::InstallForDemoPeer(dir, src, peer, des3));

  std::string driver = "\"" + kdtest::BinDir() + "\\kddemo.exe\" --report \"" + dir.File("report.txt") + "\" ";
  DWORD code = RunDemoDriver(driver + "--start \"" + dir.File("kalder.exe") + "\" --keep --login trader1:Secret1 --script \"" +
                   src + "/tools/demo/first.txt\" --out \"" + dir.File("shots") + "\"", dir.Path());
  std::string report = dir.Read("report.txt");
  EXPECT_EQ(0u, code) << report;
  DWORD pid = (DWORD)atoi(DemoReportLine(report, "pid").c_str());
  ASSERT_NE(0u, pid) << report;
  // The driver left the program running (--keep) for the runs below; it ends with the test,
  // before its installation folder goes.
  struct EndProgram {
    DWORD pid;
    ~EndProgram() {
      if (HANDLE app = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid)) {
        TerminateProcess(app, 0);
        WaitForSingleObject(app, 30000);
        CloseHandle(app);
      }
    }
  } end = {pid};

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

}  // namespace
