// Helpers of the frame tests: the current directory moved into a throw-away installation for
// in-process tests, windows of another process, and the frame's dialogs driven from outside.
#ifndef KD_TESTS_FRAME_FRAMETESTUTIL_H
#define KD_TESTS_FRAME_FRAMETESTUTIL_H

#include <windows.h>

#include <string>

namespace kdtest {

// Makes a folder the current directory for the life of the object.
class CurrentDir {
public:
    explicit CurrentDir(const std::string& path) {
        GetCurrentDirectoryA(MAX_PATH, m_szOld);
        SetCurrentDirectoryA(path.c_str());
    }
    ~CurrentDir() { SetCurrentDirectoryA(m_szOld); }

private:
    char m_szOld[MAX_PATH];
};

// A top-level window of the process with the class (and caption when given), or null after
// the time-out. Runs this thread's messages while it waits.
HWND WaitForProcessWindow(DWORD dwPid, const char* pszClass, const char* pszCaption, DWORD dwTimeoutMs);
// A top-level dialog of this thread with the caption, or null after the time-out (pumping).
HWND WaitForThreadDialog(const char* pszCaption, DWORD dwTimeoutMs);
// Reads a whole file; "" when absent.
std::string ReadWholeFile(const std::string& path);
bool WriteWholeFile(const std::string& path, const std::string& bytes);

} // namespace kdtest

#endif
