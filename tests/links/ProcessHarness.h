// Running the program as a user would: a throw-away installation directory, the process in it,
// and its message boxes found, read and closed from outside.
#ifndef KD_TESTS_PROCESSHARNESS_H
#define KD_TESTS_PROCESSHARNESS_H

#include <windows.h>

#include <string>

namespace kdtest {

// The folder of the running test executable (where the build puts every binary).
std::string BinDir();

// A fresh, empty folder under the temporary folder, removed with everything in it at the end.
class InstallDir {
public:
    InstallDir();
    ~InstallDir();
    const std::string& Path() const { return m_path; }
    bool CopyIn(const std::string& file);
    bool WriteFile(const std::string& name, const std::string& bytes);
    std::string ReadFile(const std::string& name) const;
    // Every "*.eve" file of the folder, concatenated.
    std::string ReadEventLogs() const;

private:
    std::string m_path;
};

class Process {
public:
    ~Process();
    bool Start(const std::string& exe, const std::string& cwd);
    // A top-level dialog of this process with the given caption, or null after the time-out.
    HWND WaitForDialog(const char* pszCaption, DWORD dwTimeoutMs);
    bool WaitForExit(DWORD dwTimeoutMs, DWORD* pdwCode);
    DWORD Id() const { return m_pi.dwProcessId; }

private:
    PROCESS_INFORMATION m_pi = {};
};

// The message text of a system message box.
std::string MessageBoxText(HWND hBox);

} // namespace kdtest

#endif
