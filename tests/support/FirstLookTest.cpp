// What a trader sees on the first day: a new installation, the demo peer's account (orders,
// positions, the monitor link's fills, a P&L day) and one start of kalder.exe, in which the demo
// driver opens the windows with tables and a scan page (tests/support/firstlook.txt). Then every
// table of the program is asked, through its fit report, whether the header or a cell text of a
// shown column is wider than the column: a cut column fails, named with its table and window.
#include <gtest/gtest.h>

#include <windows.h>

#include <ctype.h>
#include <stdlib.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/DemoRun.h"
#include "support/Process.h"
#include "support/WinTest.h"

namespace {

std::string Env(const char* name) {
    const char* v = getenv(name);
    return v ? v : "";
}

// The window a table belongs to, as the user names it: its MDI child or top-level window.
std::string OwnerCaption(HWND table) {
    HWND h = table;
    for (HWND up = GetParent(h); up; h = up, up = GetParent(h)) {
        char cls[32] = "";
        GetClassNameA(up, cls, sizeof cls);
        if (strcmp(cls, "MDIClient") == 0) break;
    }
    char text[256] = "";
    SendMessageTimeoutA(h, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, nullptr);
    return text;
}

// The receiver of the tables' reports.
std::string g_report;

LRESULT CALLBACK ReportProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_COPYDATA) {
        const COPYDATASTRUCT* cds = reinterpret_cast<const COPYDATASTRUCT*>(l);
        if (cds && cds->lpData && cds->cbData) g_report.assign(static_cast<const char*>(cds->lpData), cds->cbData - 1);
        return TRUE;
    }
    return DefWindowProcA(h, m, w, l);
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> out;
    std::string f;
    std::istringstream in(line);
    while (std::getline(in, f, '\t')) out.push_back(f);
    return out;
}


// The visible top-level windows of the process.
struct TopLevels {
    DWORD pid;
    std::vector<HWND> list;
};

BOOL CALLBACK CollectVisible(HWND h, LPARAM lp) {
    TopLevels* t = reinterpret_cast<TopLevels*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    if (pid == t->pid && IsWindowVisible(h)) t->list.push_back(h);
    return TRUE;
}

std::vector<HWND> VisibleTopLevels(DWORD pid) {
    TopLevels t = {pid, {}};
    EnumWindows(CollectVisible, reinterpret_cast<LPARAM>(&t));
    return t.list;
}

std::string TextOf(HWND h) {
    char text[256] = "";
    SendMessageTimeoutA(h, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, nullptr);
    return text;
}

std::string ClassOf(HWND h) {
    char cls[64] = "";
    GetClassNameA(h, cls, sizeof cls);
    return cls;
}

BOOL CALLBACK CollectMdiChild(HWND h, LPARAM lp) {
    if (GetParent(h) && ClassOf(GetParent(h)) == "MDIClient") reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
    return TRUE;
}

// Opens the window's colour set-up as the control bar's "Setup Colors" does (UM_SETUPCOLORS)
// and closes it again. The answer: the caption of the window that opened, "" when none did, or
// the text of a message box that came up ("box: ...").
std::string OpenAndCloseColorSetup(DWORD pid, HWND window) {
    std::vector<HWND> before = VisibleTopLevels(pid);
    PostMessageA(window, 5044, 0, 0);
    std::string seen, box;
    for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < 8000; Sleep(100)) {
        for (HWND h : VisibleTopLevels(pid)) {
            if (std::find(before.begin(), before.end(), h) != before.end()) continue;
            std::string caption = TextOf(h);
            if (ClassOf(h) == "#32770" && caption.find("Setup") == std::string::npos) {
                box += "box: " + caption + ": " + kdtest::MessageBoxText(h) + "; ";
                PostMessageA(h, WM_COMMAND, IDOK, 0);
                continue;
            }
            {
                seen = caption;
                PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
                for (DWORD t1 = GetTickCount(); IsWindow(h) && IsWindowVisible(h) && GetTickCount() - t1 < 5000;) Sleep(100);
                return box.empty() ? seen : box;
            }
        }
    }
    return box;
}

TEST(FirstLook, EveryTableShowsItsHeadersAndValuesWhole) {
    std::string src = "Z:" + Env("KD_SOURCE_DIR");
    std::string peer = Env("KD_FIRSTLOOK_PEER_DIR");
    ASSERT_FALSE(peer.empty()) << "KD_FIRSTLOOK_PEER_DIR names the demo peer's folder";
    int des3 = kdtest::DemoPeerPort(peer, "des3");
    ASSERT_GT(des3, 0) << "the demo peer is running";

    kdtest::InstallDir dir;
    ASSERT_TRUE(kdtest::InstallForDemoPeer(dir, src, peer, des3));

    std::string driver = "\"" + kdtest::BinDir() + "\\kddemo.exe\" --report \"" + dir.File("report.txt") + "\" ";
    DWORD code = kdtest::RunDemoDriver(driver + "--start \"" + dir.File("kalder.exe") +
                                           "\" --keep --login trader1:Secret1::DEMO1 --script \"" + src +
                                           "/tests/support/firstlook.txt\" --out \"" + dir.File("shots") + "\"",
                                       dir.Path());
    std::string report = dir.Read("report.txt");
    DWORD pid = (DWORD)atoi(kdtest::DemoReportLine(report, "pid").c_str());
    kdtest::DemoProgramGuard end = {pid};
    ASSERT_EQ(0u, code) << report;
    ASSERT_NE(0u, pid) << report;

    WNDCLASSA wc = {};
    wc.lpfnWndProc = ReportProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "FirstLookReports";
    RegisterClassA(&wc);
    HWND receiver = CreateWindowA("FirstLookReports", "", 0, 0, 0, 0, 0, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(nullptr, receiver);
    const UINT ask = RegisterWindowMessageA("WinTblFitReport");

    const std::vector<HWND> tables = kdtest::ProcessWindows(pid, [](HWND h) { return ClassOf(h) == "WinTbl"; });
    // The names are compared in capitals: the same configuration's tables name it either way.
    auto upper = [](std::string n) {
        for (char& ch : n) ch = (char)toupper((unsigned char)ch);
        return n;
    };
    std::set<std::string> seen;
    std::string all;
    for (HWND table : tables) {
        g_report.clear();
        DWORD_PTR cut = 0;
        if (!SendMessageTimeoutA(table, ask, reinterpret_cast<WPARAM>(receiver), 0, SMTO_ABORTIFHUNG, 20000, &cut))
            continue;
        std::string window = OwnerCaption(table), name;
        // An option table shows its ask, a trader's first price, without scrolling: the shown
        // columns up to "Ask" lie inside the table.
        RECT client = {};
        GetClientRect(table, &client);
        int left = 0;
        bool askSeen = false;
        std::istringstream lines(g_report);
        for (std::string line; std::getline(lines, line);) {
            std::vector<std::string> v = Fields(line);
            if (v.size() >= 2 && v[0] == "table") {
                name = v[1];
                seen.insert(upper(name));
                all += "table " + name + " in '" + window + "'\n";
            } else if (v.size() >= 6 && v[0] == "column") {
                int width = atoi(v[3].c_str()), header = atoi(v[4].c_str()), cell = atoi(v[5].c_str());
                std::string widest = v.size() > 6 ? v[6] : "";
                all += "  " + v[2] + " " + v[3] + " " + v[4] + " " + v[5] + " '" + widest + "'\n";
                EXPECT_LE(header, width) << "table " << name << " in '" << window << "': the header \"" << v[2]
                                         << "\" needs " << header << " pixels, the column is " << width;
                EXPECT_LE(cell, width) << "table " << name << " in '" << window << "', column \"" << v[2]
                                       << "\": \"" << widest << "\" needs " << cell << " pixels, the column is "
                                       << width;
                left += width;
                if (upper(name) == "COPTIONCALLPUTTBL" && v[2] == "Ask" && !askSeen && IsWindowVisible(table)) {
                    askSeen = true;
                    EXPECT_LE(left, (int)client.right) << "table " << name << " in '" << window
                                                       << "': the Ask column ends at " << left << ", the table shows "
                                                       << client.right;
                }
            }
        }
    }
    printf("%s", all.c_str());
    DestroyWindow(receiver);
    // Every table the script opens answered: the Account Monitor's tabs, the P&L Summary,
    // Alerts, the Portfolio window's pages and the page windows, Level II, Time and Sales, Top
    // Ten, Market Watch, the quote pages, the news headlines, the scan page, the Option Analysis
    // and Spindrel chains (calls, strikes, puts), Spindrel's legs and the batch entry, the spread
    // ticket's legs and books, the pair's legs, the Batch Monitor and the account's allocations.
    for (const char* want : {"OpenWinTbl", "PendingDataTbl", "PLWinTbl", "OrdersWinTbl", "OrderSummaryWinTbl",
                             "HAGDATATBL", "ALERTSTABLE", "EqOpenWinTbl", "ClosedPosWinTbl", "OrdDetWinTbl",
                             "PosiTrackWinTbl", "CLvl2MontageTbl", "TSTABLE", "TTDATATABLE", "MarketWatchTbl",
                             "CQDataTable", "HEADLINETBL", "SCANWINTBL", "COPTIONCALLPUTTBL", "COPTIONSTRIKETBL",
                             "OP_TradeStrategyWinTbl", "BatchOrderWinTbl", "TopBookWinTbl", "MarketDepthWinTbl",
                             "CPairsOrderEntryWinTbl", "BATCHMONWINTBL", "AGGREGATEGRID", "ASSIGNGRID"})
        EXPECT_EQ(1u, seen.count(upper(want))) << want << " did not report";

    // Every window's "Setup Colors" on the new installation: its colour index names are there,
    // no box comes up.
    // A warning left open over a window (the Level II window's check of its trade defaults)
    // holds the program modal: it goes first.
    for (HWND top : VisibleTopLevels(pid))
        if (TextOf(top) == "Warning") {
            PostMessageA(top, WM_COMMAND, IDOK, 0);
            PostMessageA(top, WM_CLOSE, 0, 0);
            for (DWORD t0 = GetTickCount(); IsWindow(top) && IsWindowVisible(top) && GetTickCount() - t0 < 5000;) Sleep(100);
        }
    // So do the scan page's dialogs, each modal over the last: the Scanning window and the Scans
    // dialog under it (both "Scan - TECH []"), each ended by its Cancel.
    for (int pass = 0; pass < 4; ++pass)
        for (HWND top : VisibleTopLevels(pid)) {
            const std::string caption = TextOf(top);
            if (caption.rfind("Scan", 0) != 0) continue;
            const int id = IDCANCEL;
            printf("closing '%s' (%s)\n", caption.c_str(), ClassOf(top).c_str());
            PostMessageA(top, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(top, id)));
            for (DWORD t0 = GetTickCount(); IsWindow(top) && IsWindowVisible(top) && GetTickCount() - t0 < 10000;) Sleep(100);
            EXPECT_FALSE(IsWindow(top) && IsWindowVisible(top)) << "'" << caption << "' stays";
        }
    std::vector<HWND> windows;
    for (HWND top : VisibleTopLevels(pid)) EnumChildWindows(top, CollectMdiChild, reinterpret_cast<LPARAM>(&windows));
    for (HWND w : windows) {
        std::string caption = TextOf(w), got = OpenAndCloseColorSetup(pid, w);
        printf("colours of '%s': %s\n", caption.c_str(), got.empty() ? "(none)" : got.c_str());
        EXPECT_EQ(std::string::npos, got.find("box: ")) << "'" << caption << "': " << got;
    }
}

}  // namespace
