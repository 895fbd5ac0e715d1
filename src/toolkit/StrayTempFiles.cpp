// Start-up's removal of the temporary files that killed rewrites left behind (FileReplace.h).
// Kept apart from the rewrite itself, whose file the C-runtime builds share: this one walks a
// folder with the system's find calls.
#include "toolkit/FileReplace.h"

#include <ctype.h>
#include <string.h>
#include <windows.h>

#include <string>

// "<prefix>" then one to four hex digits then ".tmp": GetTempFileName's names.
static bool IsSystemTempName(const char* pszName, const char* pszPrefix)
{
    size_t nPrefix = strlen(pszPrefix), n = strlen(pszName);
    if (n < nPrefix + 5 || n > nPrefix + 8 || _strnicmp(pszName, pszPrefix, nPrefix) != 0)
        return false;
    for (size_t i = nPrefix; i < n - 4; ++i)
        if (!isxdigit(static_cast<unsigned char>(pszName[i])))
            return false;
    return true;
}

static bool IsStrayTempName(const char* pszName)
{
    size_t n = strlen(pszName);
    if (n <= 4 || _stricmp(pszName + n - 4, ".tmp") != 0)
        return false;
    // A rewrite's temporary file keeps its target's own extension before ".tmp".
    const char* pDot = static_cast<const char*>(memchr(pszName, '.', n - 4));
    if (pDot && pDot != pszName && pDot < pszName + n - 5)
        return true;
    return IsSystemTempName(pszName, "lay") || IsSystemTempName(pszName, "tfl");
}

int RemoveStrayTempFiles(const char* pszFolder)
{
    std::string folder = pszFolder && *pszFolder ? std::string(pszFolder) + "\\" : std::string();
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((folder + "*.tmp").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    int nRemoved = 0;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && IsStrayTempName(fd.cFileName) &&
            DeleteFileA((folder + fd.cFileName).c_str()))
            ++nRemoved;
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    return nRemoved;
}
