/*
 * Runs a program as a child process in a throwaway folder and lets a test watch its dialogs, exit
 * code and log files. A test fills an InstallDir, starts a Process with that folder as its working
 * directory, waits for a dialog or the exit, and then reads the files back. The folder is deleted
 * with its InstallDir, so that object should outlive the Process working in it.
 */
#include "ProcessHarness.h"

#include <string.h>

namespace kdtest {

namespace {

void RemoveTree(const std::string& dir) {
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            // Without this skip the recursion would go round in the same folder and climb into its
            // parent.
            if (!strcmp(fd.cFileName, ".") || !strcmp(fd.cFileName, "..")) continue;
            std::string path = dir + "\\" + fd.cFileName;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveTree(path);
            else {
                // DeleteFileA() refuses read-only files, so the attributes are reset first.
                SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(path.c_str());
            }
        } while (FindNextFileA(h, &fd));
        // The search handle holds the folder open, so it is closed before the folder is removed,
        // which in turn works only once the folder is empty.
        FindClose(h);
    }
    RemoveDirectoryA(dir.c_str());
}

struct DialogSearch {
    DWORD dwPid;
    const char* pszCaption;
    HWND hFound;
};

BOOL CALLBACK FindDialog(HWND hWnd, LPARAM lParam) {
    DialogSearch* p = reinterpret_cast<DialogSearch*>(lParam);
    DWORD dwPid = 0;
    GetWindowThreadProcessId(hWnd, &dwPid);
    if (dwPid != p->dwPid || !IsWindowVisible(hWnd)) return TRUE;
    char szClass[64], szText[256];
    GetClassNameA(hWnd, szClass, sizeof szClass);
    GetWindowTextA(hWnd, szText, sizeof szText);
    // "#32770" is the window class of Windows dialogs, message boxes included. Returning FALSE
    // ends the enumeration at the first match, and TRUE moves on to the next window.
    if (strcmp(szClass, "#32770") == 0 && strcmp(szText, p->pszCaption) == 0) {
        p->hFound = hWnd;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK LongestStatic(HWND hWnd, LPARAM lParam) {
    std::string* pBest = reinterpret_cast<std::string*>(lParam);
    char szClass[32];
    GetClassNameA(hWnd, szClass, sizeof szClass);
    if (_stricmp(szClass, "Static") != 0) return TRUE;
    int cch = GetWindowTextLengthA(hWnd);
    // Makes room for the terminating zero that GetWindowTextA() writes. The resize below cuts it
    // off again.
    std::string text((size_t)cch + 1, '\0');
    GetWindowTextA(hWnd, &text[0], cch + 1);
    text.resize((size_t)cch);
    if (text.size() > pBest->size()) *pBest = text;
    return TRUE;
}

} // namespace

std::string BinDir() {
    char sz[MAX_PATH];
    GetModuleFileNameA(nullptr, sz, MAX_PATH);
    char* p = strrchr(sz, '\\');
    if (p) *p = 0;
    return sz;
}

InstallDir::InstallDir() {
    char szTemp[MAX_PATH], szName[MAX_PATH];
    GetTempPathA(MAX_PATH, szTemp);
    GetTempFileNameA(szTemp, "kd", 0, szName);
    // GetTempFileNameA() with 0 creates an empty file to claim the name. It has to go before a
    // folder can take that name.
    DeleteFileA(szName);
    CreateDirectoryA(szName, nullptr);
    m_path = szName;
}

InstallDir::~InstallDir() { RemoveTree(m_path); }

bool InstallDir::CopyIn(const std::string& file) {
    const char* pszName = strrchr(file.c_str(), '\\');
    pszName = pszName ? pszName + 1 : file.c_str();
    return CopyFileA(file.c_str(), (m_path + "\\" + pszName).c_str(), FALSE) != 0;
}

bool InstallDir::WriteFile(const std::string& name, const std::string& bytes) {
    HANDLE h = CreateFileA((m_path + "\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD cb = 0;
    // The "::" is needed because the member function of the same name hides the Windows call.
    // Success means that every byte was written.
    BOOL ok = ::WriteFile(h, bytes.data(), (DWORD)bytes.size(), &cb, nullptr);
    CloseHandle(h);
    return ok && cb == bytes.size();
}

std::string InstallDir::ReadFile(const std::string& name) const {
    std::string out;
    // Sharing for write lets a log be read while the program still has it open. A file that cannot
    // be opened reads as empty text.
    HANDLE h = CreateFileA((m_path + "\\" + name).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return out;
    char buf[4096];
    DWORD cb = 0;
    while (::ReadFile(h, buf, sizeof buf, &cb, nullptr) && cb > 0) out.append(buf, cb);
    CloseHandle(h);
    return out;
}

std::string InstallDir::ReadEventLogs() const {
    std::string out;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((m_path + "\\*.eve").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return out;
    do out += ReadFile(fd.cFileName);
    while (FindNextFileA(h, &fd));
    FindClose(h);
    return out;
}

Process::~Process() {
    if (m_pi.hProcess) {
        // A child that is still running is ended with exit code 99, so a failed test leaves no
        // process behind.
        if (WaitForSingleObject(m_pi.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(m_pi.hProcess, 99);
        CloseHandle(m_pi.hProcess);
        CloseHandle(m_pi.hThread);
    }
}

bool Process::Start(const std::string& exe, const std::string& cwd) {
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    // The quotes keep a path with spaces together as one argument. CreateProcessA() takes a
    // writable command line, hence the pointer into the string.
    std::string cmd = "\"" + exe + "\"";
    return CreateProcessA(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, cwd.c_str(), &si,
                          &m_pi) != 0;
}

HWND Process::WaitForDialog(const char* pszCaption, DWORD dwTimeoutMs) {
    DWORD dwStart = GetTickCount();
    do {
        DialogSearch search = {m_pi.dwProcessId, pszCaption, nullptr};
        EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
        if (search.hFound) return search.hFound;
        // Serves as the 50 ms pause between searches and also gives up early once the program has
        // ended, as no dialog can then appear.
        if (WaitForSingleObject(m_pi.hProcess, 50) == WAIT_OBJECT_0) return nullptr;
    } while (GetTickCount() - dwStart < dwTimeoutMs);
    return nullptr;
}

bool Process::WaitForExit(DWORD dwTimeoutMs, DWORD* pdwCode) {
    // A timeout returns false and leaves *pdwCode untouched.
    if (WaitForSingleObject(m_pi.hProcess, dwTimeoutMs) != WAIT_OBJECT_0) return false;
    return GetExitCodeProcess(m_pi.hProcess, pdwCode) != 0;
}

std::string MessageBoxText(HWND hBox) {
    std::string best;
    // An icon in the box is a Static control as well, so the longest text is taken as the message.
    EnumChildWindows(hBox, LongestStatic, reinterpret_cast<LPARAM>(&best));
    return best;
}

} // namespace kdtest
