// The Win32 calls of the native fuzz build over the C library (see windows.h here). Paths as
// the program writes them, with backslashes, name the host's files: every fopen, remove and
// rename of the build goes through the wrappers below (linked with --wrap).
#include <windows.h>

#include <dirent.h>
#include <errno.h>
#include <fnmatch.h>
#include <malloc.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <string>

// Carries out Win32 file, text, settings and time calls with POSIX and C library functions. Paths
// pass through HostPath before they reach the host, and a null path becomes an empty one. File
// handles hold a descriptor plus one and are decoded by Fd, while find handles are pointers to a
// FindState, so the two kinds must be closed by their own calls. Time conversions meet in
// SYSTEMTIME and FILETIME, with kEpochDiff bridging the 1601 and 1970 starting points.
static std::string HostPath(const char* p)
{
    std::string s = p ? p : "";
    for (char& c : s)
        if (c == '\\')
            c = '/';
    return s;
}

extern "C" {
// The linker's --wrap option binds the __real_ names to the C library's functions and sends the
// build's plain calls to the __wrap_ ones. It matches plain symbol names, hence the C linkage.
FILE* __real_fopen(const char* pszPath, const char* pszMode);
int __real_remove(const char* pszPath);
int __real_rename(const char* pszFrom, const char* pszTo);

FILE* __wrap_fopen(const char* pszPath, const char* pszMode)
{
    return __real_fopen(HostPath(pszPath).c_str(), pszMode);
}
int __wrap_remove(const char* pszPath) { return __real_remove(HostPath(pszPath).c_str()); }
int __wrap_rename(const char* pszFrom, const char* pszTo)
{
    return __real_rename(HostPath(pszFrom).c_str(), HostPath(pszTo).c_str());
}
}

void ExitProcess(UINT nCode) { exit(static_cast<int>(nCode)); }

DWORD GetTickCount()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    // Milliseconds cut to 32 bits, so the count wraps after about 49.7 days. Differences stay
    // right across a wrap when taken in unsigned 32-bit arithmetic.
    return static_cast<DWORD>(t.tv_sec * 1000ull + t.tv_nsec / 1000000);
}

static void FromTm(const struct tm& tm, unsigned nMs, SYSTEMTIME* p)
{
    // struct tm counts years from 1900 and months from 0: a tm_year of 124 with a tm_mon of 0
    // becomes 2024 and 1.
    p->wYear = static_cast<WORD>(tm.tm_year + 1900);
    p->wMonth = static_cast<WORD>(tm.tm_mon + 1);
    p->wDayOfWeek = static_cast<WORD>(tm.tm_wday);
    p->wDay = static_cast<WORD>(tm.tm_mday);
    p->wHour = static_cast<WORD>(tm.tm_hour);
    p->wMinute = static_cast<WORD>(tm.tm_min);
    p->wSecond = static_cast<WORD>(tm.tm_sec);
    p->wMilliseconds = static_cast<WORD>(nMs);
}

static void FillTime(SYSTEMTIME* p, bool bLocal)
{
    timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    time_t s = t.tv_sec;
    struct tm tm;
    if (bLocal)
        localtime_r(&s, &tm);
    else
        gmtime_r(&s, &tm);
    FromTm(tm, static_cast<unsigned>(t.tv_nsec / 1000000), p);
}

void GetLocalTime(SYSTEMTIME* p) { FillTime(p, true); }
void GetSystemTime(SYSTEMTIME* p) { FillTime(p, false); }

// unlink and not remove, because remove would also delete an empty directory.
BOOL DeleteFileA(LPCSTR pszPath) { return unlink(HostPath(pszPath).c_str()) == 0; }

BOOL CopyFileA(LPCSTR pszFrom, LPCSTR pszTo, BOOL bFailIfExists)
{
    if (bFailIfExists && access(HostPath(pszTo).c_str(), F_OK) == 0)
        return FALSE;
    // The path is already converted here, so the library's fopen is called directly and not
    // through the wrapper.
    FILE* in = __real_fopen(HostPath(pszFrom).c_str(), "rb");
    if (!in)
        return FALSE;
    FILE* out = __real_fopen(HostPath(pszTo).c_str(), "wb");
    bool ok = out != nullptr;
    char buf[8192];
    size_t n;
    // A short write ends the loop with ok false.
    while (ok && (n = fread(buf, 1, sizeof buf, in)) > 0)
        ok = fwrite(buf, 1, n, out) == n;
    fclose(in);
    // fclose stands first so that the file is closed even after a failed write. Its own result
    // counts too, since buffered data may only reach the disk at this point.
    if (out)
        ok = fclose(out) == 0 && ok;
    return ok;
}

BOOL MoveFileExA(LPCSTR pszFrom, LPCSTR pszTo, DWORD dwFlags)
{
    // rename replaces an existing target silently, so the refusal that Win32 gives without the
    // replace flag has to be made here.
    if (!(dwFlags & MOVEFILE_REPLACE_EXISTING) && access(HostPath(pszTo).c_str(), F_OK) == 0)
        return FALSE;
    return __real_rename(HostPath(pszFrom).c_str(), HostPath(pszTo).c_str()) == 0;
}

DWORD GetFileAttributesA(LPCSTR pszPath)
{
    struct stat st;
    if (stat(HostPath(pszPath).c_str(), &st) != 0)
        return INVALID_FILE_ATTRIBUTES;
    // Directories are answered first, so a directory without write access is still reported as a
    // directory and not as read-only.
    if (S_ISDIR(st.st_mode))
        return FILE_ATTRIBUTE_DIRECTORY;
    return access(HostPath(pszPath).c_str(), W_OK) == 0 ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
}

BOOL CreateDirectoryA(LPCSTR pszPath, void*) { return mkdir(HostPath(pszPath).c_str(), 0777) == 0; }

// A handle is the descriptor plus one (so that 0 is never a valid one).
static int Fd(HANDLE h) { return static_cast<int>(reinterpret_cast<intptr_t>(h)) - 1; }

HANDLE CreateFileA(LPCSTR pszPath, DWORD dwAccess, DWORD, void*, DWORD dwCreation, DWORD, HANDLE)
{
    // Write access decides first, then read access is added to it. With neither bit the file is
    // opened for reading.
    int nFlags = (dwAccess & GENERIC_WRITE) ? ((dwAccess & GENERIC_READ) ? O_RDWR : O_WRONLY) : O_RDONLY;
    // Append access alone: every write goes to the file's end.
    if ((dwAccess & FILE_APPEND_DATA) && !(dwAccess & GENERIC_WRITE))
        nFlags = ((dwAccess & GENERIC_READ) ? O_RDWR : O_WRONLY) | O_APPEND;
    // The other creation values, OPEN_EXISTING among them, add no flag, so the file must already
    // be there.
    if (dwCreation == CREATE_ALWAYS)
        nFlags |= O_CREAT | O_TRUNC;
    else if (dwCreation == OPEN_ALWAYS)
        nFlags |= O_CREAT;
    int fd = open(HostPath(pszPath).c_str(), nFlags, 0666);
    // Descriptor 0 becomes handle 1, and failure is INVALID_HANDLE_VALUE, never null.
    return fd < 0 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(static_cast<intptr_t>(fd) + 1);
}

BOOL ReadFile(HANDLE h, LPVOID p, DWORD n, LPDWORD pnRead, void*)
{
    ssize_t r = read(Fd(h), p, n);
    if (pnRead)
        *pnRead = r < 0 ? 0 : static_cast<DWORD>(r);
    // The end of the file is a success with a count of 0, so a read loop must test the count as
    // well as the result.
    return r >= 0;
}

BOOL WriteFile(HANDLE h, LPCVOID p, DWORD n, LPDWORD pnWritten, void*)
{
    ssize_t r = write(Fd(h), p, n);
    if (pnWritten)
        *pnWritten = r < 0 ? 0 : static_cast<DWORD>(r);
    // A partial write returns FALSE, though *pnWritten still tells how many bytes went out.
    return r == static_cast<ssize_t>(n);
}

DWORD SetFilePointer(HANDLE h, LONG nMove, LONG* pnHigh, DWORD dwMethod)
{
    off_t nAt = static_cast<off_t>(nMove);
    // With a high half the two make one 64-bit offset: 1 and 0 mean 4 GiB. Without it nMove is
    // sign-extended, so -10 from FILE_END lands ten bytes before the end.
    if (pnHigh)
        nAt = static_cast<off_t>((static_cast<uint64_t>(static_cast<uint32_t>(*pnHigh)) << 32) |
                                 static_cast<uint32_t>(nMove));
    off_t r = lseek(Fd(h), nAt, dwMethod == FILE_BEGIN ? SEEK_SET : dwMethod == FILE_CURRENT ? SEEK_CUR : SEEK_END);
    if (r < 0)
        return INVALID_SET_FILE_POINTER;
    // On success the high half is replaced by that of the new position, so the caller's variable
    // is both input and output.
    if (pnHigh)
        *pnHigh = static_cast<LONG>(static_cast<uint64_t>(r) >> 32);
    return static_cast<DWORD>(r);
}

DWORD GetFileSize(HANDLE h, LPDWORD pnHigh)
{
    struct stat st;
    if (fstat(Fd(h), &st) != 0)
        return INVALID_SET_FILE_POINTER;
    // The return value carries only the low 32 bits. A caller that may meet files of 4 GiB or more
    // has to pass pnHigh.
    if (pnHigh)
        *pnHigh = static_cast<DWORD>(static_cast<uint64_t>(st.st_size) >> 32);
    return static_cast<DWORD>(st.st_size);
}

BOOL CloseHandle(HANDLE h) { return close(Fd(h)) == 0; }

// These two take a bare descriptor, without the plus one of CreateFileA's handles. A failure of -1
// comes back as 0xFFFFFFFF.
UINT _lwrite(int h, LPCCH p, UINT n) { return static_cast<UINT>(write(h, p, n)); }
UINT _lread(int h, void* p, UINT n) { return static_cast<UINT>(read(h, p, n)); }

BOOL Beep(DWORD, DWORD) { return TRUE; }

COLORREF GetSysColor(int nIndex)
{
    switch (nIndex) {
    case COLOR_WINDOW: case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    case COLOR_HIGHLIGHT: return RGB(0, 120, 215);
    case COLOR_BTNFACE: return RGB(240, 240, 240);
    default: return RGB(0, 0, 0);
    }
}

LPSTR lstrcatA(LPSTR pOut, LPCSTR pIn) { return strcat(pOut, pIn); }
LPSTR lstrcpyA(LPSTR pOut, LPCSTR pIn) { return strcpy(pOut, pIn); }
void OutputDebugStringA(LPCSTR) {}

void SecureZeroMemory(void* p, size_t n)
{
    // The volatile access keeps the compiler from dropping writes to memory that is not read
    // again.
    volatile unsigned char* b = static_cast<volatile unsigned char*>(p);
    while (n--)
        *b++ = 0;
}

BOOL GetVersionExA(OSVERSIONINFOA* p)
{
    // A fixed answer, the same on every host. The caller's dwOSVersionInfoSize is neither checked
    // nor changed.
    p->dwMajorVersion = 6;
    p->dwMinorVersion = 1;
    p->dwBuildNumber = 7601;
    p->dwPlatformId = 2;
    p->szCSDVersion[0] = 0;
    return TRUE;
}

int lstrlenA(LPCSTR p) { return p ? static_cast<int>(strlen(p)) : 0; }

LPSTR lstrcpynA(LPSTR pOut, LPCSTR pIn, int n)
{
    if (n <= 0)
        return pOut;
    int i = 0;
    // Stops one short of n to leave room for the terminator: "abcdef" with n of 4 gives "abc".
    for (; i < n - 1 && pIn[i]; ++i)
        pOut[i] = pIn[i];
    pOut[i] = 0;
    return pOut;
}

int lstrcmpiA(LPCSTR a, LPCSTR b) { return strcasecmp(a, b); }

// ---- profile strings: "[section]" lines and "key=value" lines, names without case ----

static std::string Trim(const std::string& s)
{
    size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

DWORD GetPrivateProfileStringA(LPCSTR pszSection, LPCSTR pszKey, LPCSTR pszDefault, LPSTR pszOut,
                               DWORD nSize, LPCSTR pszFile)
{
    if (!pszOut || nSize == 0)
        return 0;
    // The default stands unless a matching key is found, so a missing file, section or key all
    // give the same result. A null key matches nothing.
    std::string value = pszDefault ? pszDefault : "";
    if (FILE* f = __real_fopen(HostPath(pszFile).c_str(), "rb")) {
        char line[4096];
        bool bIn = false;
        while (fgets(line, sizeof line, f)) {
            std::string l = Trim(line);
            if (!l.empty() && l[0] == '[') {
                size_t e = l.find(']');
                // For "[Main]" the bracket is at 5, so substr(1, 4) yields "Main". A heading that
                // does not match, or has no closing bracket, ends the current section.
                bIn = e != std::string::npos && strcasecmp(l.substr(1, e - 1).c_str(), pszSection) == 0;
            } else if (bIn && pszKey) {
                size_t eq = l.find('=');
                if (eq != std::string::npos && strcasecmp(Trim(l.substr(0, eq)).c_str(), pszKey) == 0) {
                    // The first match wins. An empty value after '=' replaces the default with an
                    // empty string.
                    value = Trim(l.substr(eq + 1));
                    break;
                }
            }
        }
        fclose(f);
    }
    // A value too long for the buffer is cut to nSize - 1 characters, and the length returned is
    // that of the cut text.
    lstrcpynA(pszOut, value.c_str(), static_cast<int>(nSize));
    return static_cast<DWORD>(strlen(pszOut));
}

UINT GetPrivateProfileIntA(LPCSTR pszSection, LPCSTR pszKey, int nDefault, LPCSTR pszFile)
{
    char sz[64];
    GetPrivateProfileStringA(pszSection, pszKey, "", sz, sizeof sz, pszFile);
    // The empty default marks a missing key. An empty value also gives nDefault, while "12abc"
    // gives 12 and "abc" gives 0.
    return sz[0] ? static_cast<UINT>(strtol(sz, nullptr, 10)) : static_cast<UINT>(nDefault);
}

BOOL WritePrivateProfileStringA(LPCSTR, LPCSTR, LPCSTR, LPCSTR)
{
    // Nothing of this build writes settings it reads back.
    return TRUE;
}

// ---- times: FILETIME counts 100 ns from 1601-01-01 (UTC) ----

static const int64_t kEpochDiff = 11644473600ll; // seconds from 1601 to 1970

BOOL SystemTimeToFileTime(const SYSTEMTIME* p, FILETIME* pf)
{
    if (!p || p->wMonth < 1 || p->wMonth > 12 || p->wDay < 1 || p->wDay > 31 || p->wHour > 23 ||
        p->wMinute > 59 || p->wSecond > 59 || p->wMilliseconds > 999)
        return FALSE;
    // wDayOfWeek is not used, as timegm works from the date alone and reads the fields as UTC.
    struct tm tm = {};
    tm.tm_year = p->wYear - 1900;
    tm.tm_mon = p->wMonth - 1;
    tm.tm_mday = p->wDay;
    tm.tm_hour = p->wHour;
    tm.tm_min = p->wMinute;
    tm.tm_sec = p->wSecond;
    const int64_t s = static_cast<int64_t>(timegm(&tm)) + kEpochDiff;
    // One second is 10,000,000 units and one millisecond 10,000. Midnight of 1970-01-01 becomes
    // 116444736000000000.
    const uint64_t t = static_cast<uint64_t>(s) * 10000000ull + p->wMilliseconds * 10000ull;
    pf->dwLowDateTime = static_cast<DWORD>(t);
    pf->dwHighDateTime = static_cast<DWORD>(t >> 32);
    return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* pf, SYSTEMTIME* p)
{
    const uint64_t t = (static_cast<uint64_t>(pf->dwHighDateTime) << 32) | pf->dwLowDateTime;
    time_t s = static_cast<time_t>(static_cast<int64_t>(t / 10000000ull) - kEpochDiff);
    struct tm tm;
    if (!gmtime_r(&s, &tm))
        return FALSE;
    // The part below a millisecond is dropped: 12345678 units are 1 second and 234 ms.
    FromTm(tm, static_cast<unsigned>(t / 10000 % 1000), p);
    return TRUE;
}

// ---- file finding ----

struct FindState {
    // Open from FindFirstFileA until FindClose, and it holds the position that each FindNext call
    // advances.
    DIR* pDir;
    std::string dir, pattern;
};

static bool FindNext(FindState* f, WIN32_FIND_DATAA* p)
{
    while (dirent* d = readdir(f->pDir)) {
        if (strcmp(d->d_name, ".") == 0 || strcmp(d->d_name, "..") == 0 ||
            fnmatch(f->pattern.c_str(), d->d_name, FNM_CASEFOLD) != 0)
            continue;
        // Cleared for each match, so fields not set below read as zero. If stat fails the name is
        // still returned, with no attributes and size 0.
        memset(p, 0, sizeof *p);
        struct stat st;
        const std::string path = f->dir + "/" + d->d_name;
        if (stat(path.c_str(), &st) == 0) {
            p->dwFileAttributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
            p->nFileSizeLow = static_cast<DWORD>(st.st_size);
            p->nFileSizeHigh = static_cast<DWORD>(static_cast<uint64_t>(st.st_size) >> 32);
            const uint64_t t = (static_cast<uint64_t>(st.st_mtime + kEpochDiff)) * 10000000ull;
            p->ftLastWriteTime.dwLowDateTime = static_cast<DWORD>(t);
            p->ftLastWriteTime.dwHighDateTime = static_cast<DWORD>(t >> 32);
        }
        lstrcpynA(p->cFileName, d->d_name, MAX_PATH);
        return true;
    }
    return false;
}

HANDLE FindFirstFileA(LPCSTR pszPattern, WIN32_FIND_DATAA* p)
{
    const std::string s = HostPath(pszPattern);
    const size_t slash = s.rfind('/');
    FindState* f = new FindState;
    // "data\*.txt" splits into "data" and "*.txt". A pattern directly under the root keeps "/" as
    // its folder, and one without a slash searches the current folder.
    f->dir = slash == std::string::npos ? "." : s.substr(0, slash == 0 ? 1 : slash);
    f->pattern = slash == std::string::npos ? s : s.substr(slash + 1);
    // On Win32 "*.*" also matches names without a dot, whereas fnmatch would insist on one.
    if (f->pattern == "*.*")
        f->pattern = "*";
    f->pDir = opendir(f->dir.c_str());
    // The first match is fetched here. With none, the state is released at once and the caller has
    // nothing to close.
    if (!f->pDir || !FindNext(f, p)) {
        if (f->pDir)
            closedir(f->pDir);
        delete f;
        return INVALID_HANDLE_VALUE;
    }
    return f;
}

BOOL FindNextFileA(HANDLE h, WIN32_FIND_DATAA* p) { return FindNext(static_cast<FindState*>(h), p); }

// Frees the state, so the handle must not be used afterwards.
BOOL FindClose(HANDLE h)
{
    FindState* f = static_cast<FindState*>(h);
    closedir(f->pDir);
    delete f;
    return TRUE;
}

// The allocator may round a block up, so the result can be larger than the size asked for.
size_t _msize(void* p) { return malloc_usable_size(p); }

void GetSystemTimeAsFileTime(FILETIME* p)
{
    // Going through SYSTEMTIME limits the result to whole milliseconds.
    SYSTEMTIME t;
    GetSystemTime(&t);
    SystemTimeToFileTime(&t, p);
}

BOOL SystemTimeToTzSpecificLocalTime(const void* pZone, const SYSTEMTIME* pUtc, SYSTEMTIME* pLocal)
{
    FILETIME f;
    if (pZone || !SystemTimeToFileTime(pUtc, &f))
        return FALSE;
    const uint64_t t = (static_cast<uint64_t>(f.dwHighDateTime) << 32) | f.dwLowDateTime;
    time_t s = static_cast<time_t>(static_cast<int64_t>(t / 10000000ull) - kEpochDiff);
    struct tm tm;
    if (!localtime_r(&s, &tm))
        return FALSE;
    // The milliseconds are taken from the input, because time_t holds whole seconds only.
    FromTm(tm, pUtc->wMilliseconds, pLocal);
    return TRUE;
}

DWORD GetLastError() { return static_cast<DWORD>(errno); }

DWORD GetCurrentDirectoryA(DWORD n, LPSTR psz)
{
    char sz[4096];
    if (!getcwd(sz, sizeof sz))
        return 0;
    const DWORD nLen = static_cast<DWORD>(strlen(sz));
    // A buffer too small is left untouched, and the size needed is returned with its terminator.
    // For "/tmp" that is 5, while success returns 4.
    if (nLen + 1 > n)
        return nLen + 1;
    memcpy(psz, sz, nLen + 1);
    return nLen;
}

BOOL FileTimeToLocalFileTime(const FILETIME* pUtc, FILETIME* pLocal)
{
    SYSTEMTIME u, l;
    if (!FileTimeToSystemTime(pUtc, &u) || !SystemTimeToTzSpecificLocalTime(nullptr, &u, &l))
        return FALSE;
    // The local clock reading is encoded as if it were UTC, so the result is for display and must
    // not be converted to local time again.
    return SystemTimeToFileTime(&l, pLocal);
}
