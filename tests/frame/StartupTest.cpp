// kalder.exe as a user starts it: one instance per installation folder, the install path
// limit, both window modes, the exit dialog's restart options and the order of shutdown.
#include <gtest/gtest.h>

#include <winsock2.h>

#include <algorithm>
#include <string>

#include "DdePeerRun.h"
#include "support/Process.h"
#include "support/WinTest.h"

namespace {

const DWORD kStartMs = 120000; // Wine in the emulated machine is slow to start a process

// A throw-away installation with the program and its record store.
struct Installation {
    // The folder itself. The helpers below go through path, which is either this folder or a
    // sub-folder of it.
    kdtest::InstallDir dir;
    std::string path;
    // nTotal: make the installation a sub-folder whose full path has that many characters.
    explicit Installation(std::string sub = "", size_t nTotal = 0) {
        path = dir.Path();
        // With a root of 40 characters and nTotal 100, sub becomes 59 letters: 40 + 1 for the
        // backslash + 59 = 100. A root too long to leave room for one letter keeps the sub passed
        // in, so a caller that needs an exact length checks path.size().
        if (nTotal > path.size() + 1) sub = std::string(nTotal - path.size() - 1, 'p');
        if (!sub.empty()) {
            path += "\\" + sub;
            CreateDirectoryA(path.c_str(), nullptr);
        }
        // The sub-folder has to exist before the program is put into it.
        kdtest::InstallProgram(path);
    }
    std::string File(const char* name) const { return path + "\\" + name; }
    std::string Read(const char* name) const { return kdtest::ReadWholeFile(File(name)); }
    bool Write(const char* name, const std::string& s) const { return kdtest::WriteWholeFile(File(name), s); }
    // Joins the contents of the .eve files in the folder, so a caller need not know a log's name.
    // No log gives an empty string, and a search in that ends in npos.
    std::string EventLog() const {
        std::string out;
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA((path + "\\*.eve").c_str(), &fd);
        if (h == INVALID_HANDLE_VALUE) return out;
        // FindFirstFileA has already delivered the first match, so the body runs once before
        // asking for the next.
        do out += Read(fd.cFileName);
        while (FindNextFileA(h, &fd));
        FindClose(h);
        return out;
    }
};

// A started program together with its frame window.
struct Running {
    kdtest::Process proc;
    HWND hFrame = nullptr;
    // False when the process does not start and also when no frame appears in time. The window is
    // looked up by process id, so several instances can run side by side without being mixed up.
    bool Start(const Installation& inst) {
        if (!proc.Start(inst.path + "\\kalder.exe", inst.path)) return false;
        hFrame = kdtest::WaitForProcessWindow(proc.Id(), "kalder", nullptr, kStartMs);
        return hFrame != nullptr;
    }
};

// Closes the frame through its exit dialog, answering with the given button.
bool CloseWithExitDialog(Running& app, int nButton, int nUncheck = 0) {
    // Posted, not sent: the close leads to a dialog, and a send would hold this thread until
    // somebody answered it.
    PostMessageA(app.hFrame, WM_CLOSE, 0, 0);
    HWND hDlg = kdtest::WaitForProcessWindow(app.proc.Id(), nullptr, "Save Layout", 60000);
    if (!hDlg) return false;
    // Sent, so the box is cleared before the posted button command is handled. An nUncheck of 0
    // leaves the boxes as they are.
    if (nUncheck) SendMessageA(GetDlgItem(hDlg, nUncheck), BM_SETCHECK, BST_UNCHECKED, 0);
    PostMessageA(hDlg, WM_COMMAND, nButton, 0);
    // Starts at 1, so an exit code that was never filled in cannot pass for the expected 0.
    DWORD dwCode = 1;
    return app.proc.WaitForExit(60000, &dwCode) && dwCode == 0;
}

// Polls a window's minimized state, running this thread's messages meanwhile.
bool WaitForIconic(HWND hWnd, bool bIconic, DWORD dwTimeoutMs) {
    DWORD dwStart = GetTickCount();
    // IsIconic may return any non-zero value, so it is turned into a bool before the comparison.
    while ((IsIconic(hWnd) != FALSE) != bIconic) {
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // it gives 32.
        if (GetTickCount() - dwStart > dwTimeoutMs) return false;
        kdtest::PumpPending();
        Sleep(20);
    }
    return true;
}

// The frame of another installation running at the same time stays as it is: the second start
// brings forward the frame of its own folder only.
TEST(Startup, SecondStartInTheSameFolderBringsTheFirstForwardAndExits) {
    // The last folder names must differ, because two folders with the same last name count as one
    // installation (FoldersSharingTheLastNameActAsOne).
    Installation inst("first"), other("bystander");
    Running first, bystander;
    ASSERT_TRUE(first.Start(inst));
    ASSERT_TRUE(bystander.Start(other));
    // Both frames are minimized first, so that being restored is a visible change and shows which
    // of the two was brought forward.
    ShowWindow(first.hFrame, SW_MINIMIZE);
    ShowWindow(bystander.hFrame, SW_MINIMIZE);
    ASSERT_TRUE(WaitForIconic(first.hFrame, true, 10000));
    ASSERT_TRUE(WaitForIconic(bystander.hFrame, true, 10000));
    // A bare Process, since this start shows no frame of its own and Running::Start would wait for
    // one until its time ran out.
    kdtest::Process second;
    ASSERT_TRUE(second.Start(inst.path + "\\kalder.exe", inst.path));
    DWORD dwCode = 1;
    ASSERT_TRUE(second.WaitForExit(kStartMs, &dwCode));
    EXPECT_EQ(dwCode, 0u);
    EXPECT_TRUE(WaitForIconic(first.hFrame, false, 10000)) << "the running frame is restored";
    // Looked at after the wait for the first frame, when the second process has already ended.
    EXPECT_TRUE(IsIconic(bystander.hFrame)) << "another installation's frame is left alone";
    EXPECT_NE(inst.EventLog().find(" | Program already Running: Exiting:"), std::string::npos);
    EXPECT_TRUE(CloseWithExitDialog(first, 122));
    EXPECT_TRUE(CloseWithExitDialog(bystander, 122));
}

// Running::Start finds a frame by process id, so its success for the second folder already means
// that this process stayed and built a frame of its own.
TEST(Startup, FolderWithAnotherLastNameRunsItsOwnInstance) {
    Installation a("alpha"), b("beta");
    Running ra, rb;
    ASSERT_TRUE(ra.Start(a));
    ASSERT_TRUE(rb.Start(b));
    EXPECT_NE(ra.hFrame, rb.hFrame);
    EXPECT_TRUE(CloseWithExitDialog(rb, 122));
    EXPECT_TRUE(CloseWithExitDialog(ra, 122));
}

TEST(Startup, FoldersSharingTheLastNameActAsOne) {
    // Each object has its own InstallDir, so the full paths differ and just the last part is
    // shared.
    Installation a("Kalder"), b("Kalder");
    Running ra;
    ASSERT_TRUE(ra.Start(a));
    kdtest::Process second;
    // Started from b's own path while a's program runs. It ends with code 0, as a second start in
    // the same folder does.
    ASSERT_TRUE(second.Start(b.path + "\\kalder.exe", b.path));
    DWORD dwCode = 1;
    ASSERT_TRUE(second.WaitForExit(kStartMs, &dwCode));
    EXPECT_EQ(dwCode, 0u);
    EXPECT_TRUE(CloseWithExitDialog(ra, 122));
}

// The DDE server starts from the message loop once the frame is up, so that its name broadcast
// never runs while the frame is being built: the frame appears, then "Kalder" answers.
TEST(Startup, FrameComesUpWithTheDdeServerOn) {
    Installation inst;
    Running app;
    ASSERT_TRUE(app.Start(inst));
    // Start returns as soon as the frame is found, which can be before the server answers; the
    // waiting connect at the head of the script bridges that gap.
    kdtest::DdePeerRun r = kdtest::RunDdePeer(
        "connectwait s Kalder System 60000\n"
        "request s TEXT SysItems\n"
        "connect l Kalder LAST\n",
        {}, 180000);
    EXPECT_TRUE(r.ended) << r.All();
    EXPECT_TRUE(r.Has("connect s ok")) << r.All();
    // The doubled backslashes stand for a backslash and a letter t in the peer's output, not for
    // tab characters.
    EXPECT_TRUE(r.Has("request SysItems = Help\\tSysItems\\tTopics\\tFormats\\tTopicItemList")) << r.All();
    EXPECT_TRUE(r.Has("connect l ok")) << "a topic per quote field";
    EXPECT_TRUE(CloseWithExitDialog(app, 122));
}

// An install path length and whether the program must refuse it.
struct PathCase {
    size_t nLength;
    bool bRefused;
};

class InstallPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(InstallPath, Over100CharactersIsRefused) {
    Installation inst("", GetParam().nLength);
    // Fails here when the temporary root is already too long for the wanted length, instead of
    // testing the wrong length further down.
    ASSERT_EQ(inst.path.size(), GetParam().nLength);
    // Process instead of Running, because a refused start shows a message box and no frame.
    kdtest::Process app;
    ASSERT_TRUE(app.Start(inst.path + "\\kalder.exe", inst.path));
    if (GetParam().bRefused) {
        HWND hBox = app.WaitForDialog("Reinstall Application", kStartMs);
        ASSERT_NE(hBox, nullptr);
        EXPECT_EQ(kdtest::MessageBoxText(hBox),
                  "Invalid install path (exceeds 100 characters):\n'" + inst.path + "'");
        PostMessageA(hBox, WM_COMMAND, IDOK, 0);
        DWORD dwCode = 1;
        ASSERT_TRUE(app.WaitForExit(60000, &dwCode));
        // A refusal ends with code 0 like a normal exit, so the box and its text are what tell the
        // two apart.
        EXPECT_EQ(dwCode, 0u);
        EXPECT_EQ(GetFileAttributesA(inst.File("crash1.tmp").c_str()), INVALID_FILE_ATTRIBUTES)
            << "a refused start writes nothing";
    } else {
        HWND hFrame = kdtest::WaitForProcessWindow(app.Id(), "kalder", nullptr, kStartMs);
        ASSERT_NE(hFrame, nullptr);
        // The steps of CloseWithExitDialog by hand, since that helper takes a Running.
        PostMessageA(hFrame, WM_CLOSE, 0, 0);
        HWND hDlg = kdtest::WaitForProcessWindow(app.Id(), nullptr, "Save Layout", 60000);
        ASSERT_NE(hDlg, nullptr);
        PostMessageA(hDlg, WM_COMMAND, 122, 0);
        DWORD dwCode = 1;
        ASSERT_TRUE(app.WaitForExit(60000, &dwCode));
        EXPECT_EQ(dwCode, 0u);
    }
}

// The two sides of the limit: 100 characters still start, 101 do not.
INSTANTIATE_TEST_SUITE_P(Lengths, InstallPath, ::testing::Values(PathCase{100, false}, PathCase{101, true}));

struct ModeCase {
    const char* pszFree;   // "free.cfg", or null
    bool bWinMax;          // "WinMax.cfg" present
    bool bMaximized;       // the frame comes up maximized
};

// Each case runs in a fresh installation, so the flag files written are the ones the case names.
class WindowMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(WindowMode, FlagFilesChooseHowTheFrameComesUp) {
    Installation inst;
    // A null leaves the file out altogether. The files are written before the start, since they
    // decide how the frame first appears.
    if (GetParam().pszFree) {
        ASSERT_TRUE(inst.Write("free.cfg", GetParam().pszFree));
    }
    if (GetParam().bWinMax) {
        ASSERT_TRUE(inst.Write("WinMax.cfg", "YES"));
    }
    Running app;
    ASSERT_TRUE(app.Start(inst));
    EXPECT_EQ(IsZoomed(app.hFrame) != 0, GetParam().bMaximized);
    // Expected in all four cases, including the one whose free.cfg starts with 1.
    EXPECT_NE(FindWindowExA(app.hFrame, nullptr, "MDICLIENT", nullptr), nullptr);
    char sz[64];
    GetWindowTextA(app.hFrame, sz, sizeof sz);
    EXPECT_STREQ(sz, "Kalderon [Untitled]") << "the caption names the layout replayed at start-up";
    EXPECT_TRUE(CloseWithExitDialog(app, 122));
}

// No flag file gives a maximized frame; WinMax.cfg or a free.cfg starting with 1 turns that off,
// and a free.cfg starting with 3 does not.
INSTANTIATE_TEST_SUITE_P(Modes, WindowMode,
                         ::testing::Values(ModeCase{nullptr, false, true},      // MDI, maximized
                                           ModeCase{nullptr, true, false},      // MDI, WinMax.cfg
                                           ModeCase{"1 KDDM_ISFREEWINDOWS\n", false, false},
                                           ModeCase{"3 KDDM_WASFREEWINDOWS\n", false, true}));

TEST(Shutdown, NoWritesTheExitFilesButNoRestartOptionsAndLogsExit) {
    Installation inst;
    Running app;
    ASSERT_TRUE(app.Start(inst));
    ASSERT_TRUE(CloseWithExitDialog(app, 122));
    // 13 is the 12 characters of the name plus its terminating null, which is part of the file.
    EXPECT_EQ(inst.Read("Layfile.001"), std::string("Untitled.lay", 13));
    EXPECT_EQ(inst.Read("AccMon.cfg").size(), 1028u);
    EXPECT_EQ(inst.Read("free.cfg"), "") << "No writes no restart option file";
    EXPECT_EQ(inst.Read("crash1.tmp"), "");
    // The empty read above could also come from an empty file; the attributes show that there is
    // none.
    EXPECT_EQ(GetFileAttributesA(inst.File("crash1.tmp").c_str()), INVALID_FILE_ATTRIBUTES);
    // The fresh installation's trade defaults: twelve system profile files and a whole
    // "lvliidef.def" of two markets and five exchanges (each 0x0A stored as 0D 0A).
    for (const char* folder : {"Profiles\\.Standard\\", "Profiles\\.Default\\"})
        for (const char* f : {"LII_Profile.def", "OE_Profile.def", "OPL_Profile.def", "Batch_Profile.def",
                              "Spindrel_Profile.def", "Pairs_Profile.def"})
            EXPECT_NE(GetFileAttributesA(inst.File((std::string(folder) + f).c_str()).c_str()), INVALID_FILE_ATTRIBUTES) << f;
    std::string lvl = inst.Read("lvliidef.def"), content;
    // Turns each 0D 0A back into 0A and keeps a lone 0D, so the offsets below count the content as
    // it was before the line ends were widened.
    for (size_t i = 0; i < lvl.size(); ++i)
        if (!(lvl[i] == '\r' && i + 1 < lvl.size() && lvl[i + 1] == '\n')) content += lvl[i];
    ASSERT_EQ(content.size(), 2584u);
    // The file is longer than its content by exactly one byte for each line feed, so no line feed
    // was stored bare.
    EXPECT_EQ(lvl.size(), content.size() + static_cast<size_t>(std::count(content.begin(), content.end(), '\n')));
    EXPECT_EQ(content.substr(1056, 8), std::string(8, '\0'));
    EXPECT_EQ(content[284], '\n');
    EXPECT_EQ(content.substr(1036, 4), "LVLz");
    std::string log = inst.EventLog();
    size_t nStart = log.find(" | Start Program  ");
    size_t nExit = log.find(" | EXIT PROGRAM:");
    EXPECT_NE(nStart, std::string::npos) << log;
    EXPECT_NE(nExit, std::string::npos) << log;
    // Compares positions in the joined log text: the start entry must stand before the exit entry.
    EXPECT_LT(nStart, nExit);
}

TEST(Shutdown, YesWritesRestartOptionsAndClearingMaximizedCreatesWinMax) {
    Installation inst;
    {
        Running app;
        ASSERT_TRUE(app.Start(inst));
        // IDOK is the Yes answer, and 108 is the check box cleared before it is given.
        ASSERT_TRUE(CloseWithExitDialog(app, IDOK, 108));
    }
    EXPECT_EQ(inst.Read("WinMax.cfg"), "YES");
    // Yes writes the mode as a line of text with a CR LF end; after No this file is absent.
    EXPECT_EQ(inst.Read("free.cfg"), "2 KDDM_ISMDI\r\n");
    EXPECT_EQ(GetFileAttributesA(inst.File("buttons.cfg").c_str()), INVALID_FILE_ATTRIBUTES);
    // Started in the same folder, so it finds the WinMax.cfg just written.
    Running again;
    ASSERT_TRUE(again.Start(inst));
    EXPECT_FALSE(IsZoomed(again.hFrame)) << "the next start is not maximized";
    EXPECT_TRUE(CloseWithExitDialog(again, 122));
}

TEST(Shutdown, CancelKeepsTheProgramRunning) {
    Installation inst;
    Running app;
    ASSERT_TRUE(app.Start(inst));
    PostMessageA(app.hFrame, WM_CLOSE, 0, 0);
    HWND hDlg = kdtest::WaitForProcessWindow(app.proc.Id(), nullptr, "Save Layout", 60000);
    ASSERT_NE(hDlg, nullptr);
    PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
    // The question is gone before the next close: on a slow machine the next search would
    // otherwise find this one again and answer it in place of the new one.
    ASSERT_TRUE(kdtest::PumpUntil([&] { return !IsWindow(hDlg); }, 60000)) << "Cancel closes the question";
    DWORD dwCode;
    // The wait has to run out: an exit within three seconds would mean that Cancel closed the
    // program.
    EXPECT_FALSE(app.proc.WaitForExit(3000, &dwCode));
    EXPECT_TRUE(IsWindow(app.hFrame));
    EXPECT_TRUE(CloseWithExitDialog(app, 122));
}

TEST(Shutdown, EndOfSessionSavesTheAccountFilesSilentlyAndQuits) {
    Installation inst;
    Running app;
    ASSERT_TRUE(app.Start(inst));
    DWORD_PTR nAnswer = 0;
    // Sent because the answer is the return value, with a time limit so that a program that hangs
    // fails the test instead of blocking it. No dialog is answered here; one would hold up the
    // reply.
    ASSERT_TRUE(SendMessageTimeoutA(app.hFrame, WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, 60000, &nAnswer));
    EXPECT_NE(nAnswer, 0u) << "no child is left, so the session may end";
    DWORD dwCode = 1;
    // No WM_ENDSESSION follows; the program ends on the query alone.
    ASSERT_TRUE(app.proc.WaitForExit(60000, &dwCode));
    EXPECT_EQ(dwCode, 0u);
    EXPECT_EQ(inst.Read("AccMon.cfg").size(), 1028u);
    EXPECT_NE(inst.EventLog().find(" | EXIT PROGRAM:"), std::string::npos);
}

} // namespace

namespace {

// A child of the MDI client with this caption, waited for while this thread's messages run.
HWND WaitForView(HWND hFrame, const char* pszCaption, DWORD dwTimeoutMs) {
    // Looked up once. Without an MDI client the loop below finds nothing and runs to its time
    // limit.
    HWND hClient = FindWindowExA(hFrame, nullptr, "MDICLIENT", nullptr);
    DWORD dwStart = GetTickCount();
    for (;;) {
        // The search covers direct children and compares the whole caption, so the hyphen in
        // "Pending Orders-" counts.
        if (HWND h = hClient ? FindWindowExA(hClient, nullptr, nullptr, pszCaption) : nullptr) return h;
        if (GetTickCount() - dwStart > dwTimeoutMs) return nullptr;
        kdtest::PumpPending();
        Sleep(20);
    }
}

// The trader opens windows from "&New Window", leaves saying Yes to "Save Current Layout" and
// finds the same windows when the program starts again.
TEST(Startup, TheDesktopComesBackAfterARestart) {
    Installation inst;
    {
        Running app;
        ASSERT_TRUE(app.Start(inst));
        // Posted, so the three commands are queued and the views are then awaited one at a time.
        for (WPARAM w : {6909, 5406, 9302}) PostMessageA(app.hFrame, WM_COMMAND, w, 0);
        ASSERT_NE(WaitForView(app.hFrame, "Pending Orders-", 60000), nullptr);
        ASSERT_NE(WaitForView(app.hFrame, "Market Watch", 60000), nullptr);
        ASSERT_NE(WaitForView(app.hFrame, "P&L Summary", 60000), nullptr);
        EXPECT_TRUE(CloseWithExitDialog(app, IDOK));
    }
    std::string lay = inst.Read("Untitled.lay");
    // 348 bytes of header and 360 for each view: 348 + 3 * 360 = 1428.
    EXPECT_EQ(lay.size(), 348u + 3 * (132 + 228)) << "three views; the connection window is not saved";
    Running again;
    ASSERT_TRUE(again.Start(inst));
    EXPECT_NE(WaitForView(again.hFrame, "Pending Orders-", 60000), nullptr);
    EXPECT_NE(WaitForView(again.hFrame, "Market Watch", 60000), nullptr);
    EXPECT_NE(WaitForView(again.hFrame, "P&L Summary", 60000), nullptr);
    char sz[64];
    GetWindowTextA(again.hFrame, sz, sizeof sz);
    // Compares the first 19 characters, "Kalderon [Untitled]", and leaves open what follows them
    // in the caption.
    EXPECT_EQ(std::string(sz).substr(0, 19), "Kalderon [Untitled]");
    EXPECT_TRUE(CloseWithExitDialog(again, 122));
}

} // namespace

// An outside program on the command link (127.0.0.1, the installation's port) reads the window
// list and the heartbeats, and its EXIT closes the program without the Save Layout question.
TEST(Shutdown, ALinkClientReadsTheWindowListAndHeartbeatsAndItsExitAsksNothing) {
    WSADATA wsa;
    ASSERT_EQ(0, WSAStartup(MAKEWORD(2, 2), &wsa));
    Installation inst;
    // Read from the installation's files before the program starts.
    const int nPort = kdtest::InstalledLinkPort(inst.path);
    ASSERT_NE(3520, nPort) << "the installation names a port of its own";
    sockaddr_in to = {};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = inet_addr("127.0.0.1");
    to.sin_port = htons(static_cast<u_short>(nPort));
    Running app;
    ASSERT_TRUE(app.Start(inst));
    SOCKET s = INVALID_SOCKET;
    DWORD dwStart = GetTickCount();
    while (GetTickCount() - dwStart < 60000) {
        // Every attempt gets a new socket, as one whose connect failed is not to be used again.
        // The link may begin to listen later than the frame appears, hence the retries.
        s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        if (connect(s, reinterpret_cast<sockaddr*>(&to), sizeof(to)) == 0) break;
        closesocket(s);
        s = INVALID_SOCKET;
        Sleep(200);
    }
    ASSERT_NE(INVALID_SOCKET, s) << "nothing listens on 127.0.0.1:" << nPort;
    DWORD dwTimeout = 60000;
    // With this limit a silent link makes recv fail, and line() then returns "<closed>" instead of
    // waiting for ever.
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&dwTimeout), sizeof dwTimeout);
    std::string in;
    // Returns the next line without its CR LF. TCP keeps no line borders, so a received
    // "HEARTBEAT:\r\nWIN" yields "HEARTBEAT:" now, and "WIN" waits in the buffer for its rest.
    auto line = [&]() {
        for (;;) {
            size_t n = in.find("\r\n");
            if (n != std::string::npos) {
                std::string l = in.substr(0, n);
                in.erase(0, n + 2);
                return l;
            }
            char ab[512];
            int nGot = recv(s, ab, sizeof ab, 0);
            if (nGot <= 0) return std::string("<closed>");
            in.append(ab, static_cast<size_t>(nGot));
        }
    };
    EXPECT_EQ("WINDOWLISTSTART:", line());
    std::string l;
    int nItems = 0;
    // The "<closed>" test ends the loop when the connection drops or falls silent before the stop
    // line.
    while ((l = line()) != "WINDOWLISTSTOP:" && l != "<closed>") {
        EXPECT_EQ(0u, l.rfind("WINDOWLISTITEM:", 0)) << l;
        ++nItems;
    }
    EXPECT_EQ("WINDOWLISTSTOP:", l);
    // Passes over any other lines that come between the list and the first heartbeat.
    while ((l = line()) != "HEARTBEAT:" && l != "<closed>") {
    }
    EXPECT_EQ("HEARTBEAT:", l);
    const char exitLine[] = "EXIT:\r\n";
    // sizeof counts the terminating null, so 7 of the 8 bytes are sent.
    ASSERT_EQ(static_cast<int>(sizeof exitLine - 1), send(s, exitLine, sizeof exitLine - 1, 0));
    DWORD dwCode = 1;
    EXPECT_TRUE(app.proc.WaitForExit(kStartMs, &dwCode)) << "a Save Layout question would hold the program";
    EXPECT_EQ(0u, dwCode);
    // Closed after the exit has been seen, so the program ends because of the command and not
    // because the client left.
    closesocket(s);
    EXPECT_NE(inst.EventLog().find("ZarEver Command [EXIT:]"), std::string::npos);
    WSACleanup();
}
