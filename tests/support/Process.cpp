/*
 * Installs the program into a folder, runs it as a child process and finds, reads and answers
 * windows from the test's side. Window searches go through Win32 enumeration callbacks, which
 * receive a small struct or string through LPARAM and leave their result in it. InstallProgram
 * writes the port that InstalledLinkPort later reads back from links.cfg. Waiting for another
 * process polls its windows and watches its handle, while waiting on this thread depends on its
 * messages being pumped. AnswerBoxes relies on that too, as its ModalScript works from a thread
 * timer.
 */
#include "support/FreePort.h"
#include "support/Process.h"
#include "support/ModalScript.h"
#include "support/WinTest.h"

#include <stdlib.h>
#include <string.h>

namespace kdtest {

namespace {

// How often the windows of another process are looked through while waiting for one of them.
const DWORD kOtherProcessPollMs = 100;

// Input and result of one FindTop call. A null class or caption matches any, and hFound stays null
// when no window fits.
struct Search {
    DWORD dwPid; // 0: windows of this thread
    const char* pszClass;
    const char* pszCaption;
    HWND hFound;
};

// Returning TRUE passes to the next window; FALSE ends the enumeration at the first match.
BOOL CALLBACK MatchTop(HWND hWnd, LPARAM lParam) {
    Search* s = reinterpret_cast<Search*>(lParam);
    DWORD dwPid = 0;
    DWORD dwTid = GetWindowThreadProcessId(hWnd, &dwPid);
    bool bOwner = s->dwPid ? dwPid == s->dwPid : dwTid == GetCurrentThreadId();
    if (!bOwner || !IsWindowVisible(hWnd)) return TRUE;
    // Longer names are cut to the buffer, so a wanted caption of more than 255 characters cannot
    // match.
    char szClass[64] = "", szText[256] = "";
    GetClassNameA(hWnd, szClass, sizeof szClass);
    GetWindowTextA(hWnd, szText, sizeof szText);
    if (s->pszClass && strcmp(szClass, s->pszClass) != 0) return TRUE;
    if (s->pszCaption && strcmp(szText, s->pszCaption) != 0) return TRUE;
    s->hFound = hWnd;
    return FALSE;
}

HWND FindTop(DWORD dwPid, const char* pszClass, const char* pszCaption) {
    Search s = {dwPid, pszClass, pszCaption, nullptr};
    EnumWindows(MatchTop, reinterpret_cast<LPARAM>(&s));
    return s.hFound;
}

// Keeps the longest text among the Static controls; on a tie the earlier one stays. A message
// box's icon is a Static control as well, and its short or empty text loses to the message.
BOOL CALLBACK LongestStatic(HWND hWnd, LPARAM lParam) {
    std::string* pBest = reinterpret_cast<std::string*>(lParam);
    char szClass[32];
    GetClassNameA(hWnd, szClass, sizeof szClass);
    if (_stricmp(szClass, "Static") != 0) return TRUE;
    int cch = GetWindowTextLengthA(hWnd);
    // The extra character is room for the terminating null that GetWindowTextA writes; the resize
    // below drops it again.
    std::string text((size_t)cch + 1, '\0');
    GetWindowTextA(hWnd, &text[0], cch + 1);
    text.resize((size_t)cch);
    if (text.size() > pBest->size()) *pBest = text;
    return TRUE;
}

// keep points at the caller's function object, so a Collect must not outlive the ProcessWindows
// call that fills it.
struct Collect {
    DWORD dwPid;
    const std::function<bool(HWND)>* keep;
    std::vector<HWND> found;
};

BOOL CALLBACK KeepWindow(HWND hWnd, LPARAM lParam) {
    Collect* c = reinterpret_cast<Collect*>(lParam);
    if ((*c->keep)(hWnd)) c->found.push_back(hWnd);
    return TRUE;
}

// EnumChildWindows descends through all levels by itself, so KeepWindow needs no recursion. Hidden
// windows are offered to keep too, unlike in MatchTop.
BOOL CALLBACK KeepProcessTop(HWND hWnd, LPARAM lParam) {
    DWORD dwPid = 0;
    GetWindowThreadProcessId(hWnd, &dwPid);
    if (dwPid == reinterpret_cast<Collect*>(lParam)->dwPid) {
        KeepWindow(hWnd, lParam);
        EnumChildWindows(hWnd, KeepWindow, lParam);
    }
    return TRUE;
}

} // namespace

std::vector<HWND> ProcessWindows(DWORD dwPid, const std::function<bool(HWND)>& keep) {
    Collect c = {dwPid, &keep, {}};
    EnumWindows(KeepProcessTop, reinterpret_cast<LPARAM>(&c));
    return c.found;
}

// Cuts the path at its last backslash: "C:\bin\test.exe" gives "C:\bin", without a trailing
// separator.
std::string BinDir() {
    char sz[MAX_PATH];
    GetModuleFileNameA(nullptr, sz, MAX_PATH);
    char* p = strrchr(sz, '\\');
    if (p) *p = 0;
    return sz;
}

// A failed copy of a required file clears ok but does not stop the rest. Results of the optional
// copies are ignored, so false means that a required file, Winsock start-up or links.cfg failed.
bool InstallProgram(const std::string& folder, const char* pszKdfApi) {
    const std::string bin = BinDir() + "\\";
    bool ok = CopyFileA((pszKdfApi ? std::string(pszKdfApi) : bin + "KdfApi.dll").c_str(),
                        (folder + "\\KdfApi.dll").c_str(), FALSE) != 0;
    // kalder.exe, the libraries it imports, and the text tables without which it ends at
    // start-up with "Missing File(s)".
    for (const char* f : {"kalder.exe", "BRHTDatabase.dll", "Quellstore.dll", "KdOption.dll", "Pellworth.dll", "PoolpaneDLL.dll",
                          "BRHTControls.dll", "KdMfc.dll", "indic1.tab", "ipar1.tab",
                          "ipar2.tab", "ipar3.tab", "iform.tab", "abrev.tab", "scan1.tab", "scan.tab"})
        ok = CopyFileA((bin + f).c_str(), (folder + "\\" + f).c_str(), FALSE) != 0 && ok;
    // The control bar's pictures and sort tables (the program starts without them).
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((bin + "*.bmp").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do CopyFileA((bin + fd.cFileName).c_str(), (folder + "\\" + fd.cFileName).c_str(), FALSE);
        while (FindNextFileA(h, &fd));
        FindClose(h);
    }
    for (const char* f : {"eqsort.tab", "order.tab", "Placeholder.tab", "qcolors.tab", "skins.ini"}) CopyFileA((bin + f).c_str(), (folder + "\\" + f).c_str(), FALSE);
    // The colour index names of the windows' "Setup Colors" (the dialogs stop at "File Missing"
    // without them).
    for (const char* f : {"eqcolors.tab", "eq1color.tab", "coloreq1.tab", "eq3color.tab", "eq4color.tab", "eq5color.tab",
                          "eq6color.tab", "AccMonAccSum.tab", "AccMonPosSum.tab", "plsum.tab", "accsumdet.tab",
                          "tscolors.tab", "altcolor.tab", "mmcolors.tab", "wfcolors.tab", "DynQuote.tab", "FNDQuote.tab",
                          "ButtonColor.tab"})
        CopyFileA((bin + f).c_str(), (folder + "\\" + f).c_str(), FALSE);
    // The chart dialogs' lists (the dialogs open without them, their lists empty).
    for (const char* f : {"indic.tab", "chtype.tab", "matype.tab", "colors.tab", "chcolors.tab", "penstyle.tab", "Ctrlch.tab", "CtrlAltch.tab",
                          "CtrlSftch.tab", "Keysch.tab", "Shiftch.tab"})
        CopyFileA((bin + f).c_str(), (folder + "\\" + f).c_str(), FALSE);
    // The command link on a port of the installation's own, free when it was installed.
    WSADATA wsa;
    // FreeLoopbackPort needs Winsock started. The matching WSACleanup follows at once, as only the
    // port number is kept.
    if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0) return false;
    const int nPort = FreeLoopbackPort();
    WSACleanup();
    // ok stands last so that links.cfg is written even after a failed copy.
    ok = nPort > 0 && WriteWholeFile(folder + "\\links.cfg", "listenport=" + std::to_string(nPort) + "\n") && ok;
    return ok;
}

// Takes the first line that begins with "listenport=" and holds a port from 1 to 65535; others are
// passed over. In "x=1\nlistenport=4000\n" the second line starts at 4, so the digits are read
// from 15 and give 4000.
int InstalledLinkPort(const std::string& folder) {
    const std::string text = ReadWholeFile(folder + "\\links.cfg");
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        if (text.compare(at, 11, "listenport=") == 0) {
            int n = atoi(text.c_str() + at + 11);
            if (n > 0 && n < 65536) return n;
        }
        at = end + 1;
    }
    return 3520;
}

// A zero wait only asks whether the process still runs. One that does is ended with exit code 99.
// Both handles stay null if Start never succeeded, and then there is nothing to release.
Process::~Process() {
    if (m_pi.hProcess) {
        if (WaitForSingleObject(m_pi.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(m_pi.hProcess, 99);
        CloseHandle(m_pi.hProcess);
        CloseHandle(m_pi.hThread);
    }
}

bool Process::Start(const std::string& exe, const std::string& cwd, const char* pszArgs) {
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    // The quotes keep a path with spaces together as the first argument. CreateProcessA takes a
    // writable command line, hence &cmd[0] rather than c_str().
    std::string cmd = "\"" + exe + "\"";
    if (pszArgs && *pszArgs) cmd += std::string(" ") + pszArgs;
    return CreateProcessA(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, cwd.c_str(), &si,
                          &m_pi) != 0;
}

// Looks at least once, even with a time-out of 0. The wait on the process handle doubles as the
// pause between looks, so a program that ends is noticed without waiting out the time. This
// thread's messages are not run meanwhile; WaitForProcessWindow does that.
HWND Process::WaitForDialog(const char* pszCaption, DWORD dwTimeoutMs) {
    DWORD dwStart = GetTickCount();
    do {
        if (HWND h = FindTop(m_pi.dwProcessId, "#32770", pszCaption)) return h;
        if (WaitForSingleObject(m_pi.hProcess, kOtherProcessPollMs) == WAIT_OBJECT_0) return nullptr;
    } while (GetTickCount() - dwStart < dwTimeoutMs);
    return nullptr;
}

// The exit code is written only once the process has ended; after a time-out *pdwCode is left as
// it was.
bool Process::WaitForExit(DWORD dwTimeoutMs, DWORD* pdwCode) {
    if (WaitForSingleObject(m_pi.hProcess, dwTimeoutMs) != WAIT_OBJECT_0) return false;
    return GetExitCodeProcess(m_pi.hProcess, pdwCode) != 0;
}

HWND WaitForProcessWindow(DWORD dwPid, const char* pszClass, const char* pszCaption, DWORD dwTimeoutMs) {
    HWND h = nullptr;
    auto found = [&] { return (h = FindTop(dwPid, pszClass, pszCaption)) != nullptr; };
    if (!dwPid) {
        PumpUntil(found, dwTimeoutMs);
        return h;
    }
    // Another process's window: this thread's messages run as they come, but the windows are
    // looked through only every kOtherProcessPollMs, so that the search does not take the
    // processor and the Wine server from the program that is starting; it ends when the process
    // does.
    HANDLE hProcess = OpenProcess(SYNCHRONIZE, FALSE, dwPid);
    // Starting dwLast one interval back makes the first pass look at once. The unsigned
    // differences stay right when the tick count wraps.
    DWORD dwStart = GetTickCount(), dwLast = dwStart - kOtherProcessPollMs;
    for (;;) {
        DWORD dwNow = GetTickCount();
        if (dwNow - dwLast >= kOtherProcessPollMs) {
            if (found()) break;
            dwLast = dwNow;
        }
        if (dwNow - dwStart >= dwTimeoutMs) break;
        PumpPending();
        // Sleeps for what is left of the interval: 30 ms after the last look, 70 ms remain. After
        // 130 ms the subtraction wraps to a huge number, which the next line turns into 0.
        DWORD dwWait = kOtherProcessPollMs - (GetTickCount() - dwLast);
        if (dwWait > kOtherProcessPollMs) dwWait = 0;
        // Wakes for the process's end, for new input or after dwWait. If OpenProcess gave no
        // handle, only messages and the time-out count, and WAIT_OBJECT_0 then means a message,
        // which is why hProcess is tested below.
        DWORD r = MsgWaitForMultipleObjects(hProcess ? 1 : 0, hProcess ? &hProcess : nullptr, FALSE, dwWait,
                                            QS_ALLINPUT);
        if (hProcess && r == WAIT_OBJECT_0) {
            found();
            break;
        }
    }
    if (hProcess) CloseHandle(hProcess);
    return h;
}

HWND WaitForThreadDialog(const char* pszCaption, DWORD dwTimeoutMs) {
    return WaitForProcessWindow(0, "#32770", pszCaption, dwTimeoutMs);
}

std::string MessageBoxText(HWND hBox) {
    std::string best;
    EnumChildWindows(hBox, LongestStatic, reinterpret_cast<LPARAM>(&best));
    return best;
}

// The steps are added before act runs, because act may not return until its box is answered; the
// script's timer fires inside the box's own message loop. Boxes are answered in the order of
// buttons, one step each. If the script gives up, its own note joins the returned texts.
std::vector<std::string> AnswerBoxes(const char* pszCaption, const std::vector<int>& buttons,
                                     const std::function<void()>& act, DWORD waitMs)
{
    ModalScript script;
    std::string caption = pszCaption;
    for (int nButton : buttons)
        script.Add([&script, caption, nButton] {
            HWND box = FindShownMessageBox(caption.c_str());
            if (!box)
                return false;
            script.Notes.push_back(MessageBoxText(box));
            // Posted, not sent, so that the step returns before the box handles the click.
            PostMessage(box, WM_COMMAND, (WPARAM)nButton, 0);
            return true;
        });
    act();
    // Covers boxes that come up only from messages handled after act has returned.
    PumpUntil([&] { return script.Finished(); }, waitMs);
    return script.Notes;
}

} // namespace kdtest
