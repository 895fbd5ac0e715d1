// Running the program as a user would: its process in a throw-away installation, its windows and
// message boxes found, read and closed from outside.
// Dependency rule: as WinTest.h.
#ifndef KD_TESTS_PROCESS_H
#define KD_TESTS_PROCESS_H

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "support/WinTest.h"

namespace kdtest {

// The folder of the running test executable (where the build puts every binary).
std::string BinDir();

// Installs the program into a folder as a user's installation holds it: kalder.exe, the
// libraries it loads and the start-up text tables, all from the build's bin folder; pszKdfApi
// names another record store library to install instead of the real one. False when a file
// could not be copied.
// The installation's "links.cfg" gives the command link a port of its own ("listenport", free
// when installed), so that the program of one test never meets another's: a test that writes
// "links.cfg" itself keeps that line.
bool InstallProgram(const std::string& folder, const char* pszKdfApi = nullptr);
// The command link's port of an installation: its "listenport", else the program's own 3520.
int InstalledLinkPort(const std::string& folder);

// A child process, ended at the latest when the object goes.
class Process {
public:
    Process() = default;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();
    // pszArgs: the command line after the program's name, or none.
    bool Start(const std::string& exe, const std::string& cwd, const char* pszArgs = nullptr);
    // A visible top-level dialog of this process with the caption, or null after the time-out
    // or once the process has ended.
    HWND WaitForDialog(const char* pszCaption, DWORD dwTimeoutMs);
    bool WaitForExit(DWORD dwTimeoutMs, DWORD* pdwCode);
    DWORD Id() const { return m_pi.dwProcessId; }

private:
    PROCESS_INFORMATION m_pi = {};
};

// A visible top-level window of the process (of this thread when dwPid is 0) with the class and
// caption (null matches any), or null after the time-out or once that process has ended. Runs
// this thread's messages meanwhile.
HWND WaitForProcessWindow(DWORD dwPid, const char* pszClass, const char* pszCaption, DWORD dwTimeoutMs);
// A visible top-level dialog of this thread with the caption, or null after the time-out.
HWND WaitForThreadDialog(const char* pszCaption, DWORD dwTimeoutMs);

// The windows of the process that keep() accepts: its top-level windows and every window below
// them, in the order EnumWindows and EnumChildWindows give them.
std::vector<HWND> ProcessWindows(DWORD dwPid, const std::function<bool(HWND)>& keep);

// The message text of a system message box (its longest static text).
std::string MessageBoxText(HWND hBox);

// Runs act while each shown message box of this thread with that caption is answered with the
// next of the buttons (a command id): the texts of the boxes answered, in order (a box that did
// not show within waitMs after act is missing from them).
std::vector<std::string> AnswerBoxes(const char* pszCaption, const std::vector<int>& buttons,
                                     const std::function<void()>& act, DWORD waitMs = 3000);

// Makes a folder the current directory for the life of the object.
class CurrentDir {
public:
    explicit CurrentDir(const std::string& path) {
        GetCurrentDirectoryA(MAX_PATH, m_szOld);
        SetCurrentDirectoryA(path.c_str());
    }
    ~CurrentDir() { SetCurrentDirectoryA(m_szOld); }
    CurrentDir(const CurrentDir&) = delete;
    CurrentDir& operator=(const CurrentDir&) = delete;

private:
    char m_szOld[MAX_PATH];
};

} // namespace kdtest

#endif
