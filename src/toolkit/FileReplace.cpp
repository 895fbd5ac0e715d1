#include "toolkit/FileReplace.h"

#include <ctype.h>
#include <string.h>
#include <windows.h>

bool WriteFileReplacing(const char* pszPath, const char* pszMode, const std::function<bool(FILE*)>& write)
{
    if (!pszPath || !*pszPath)
        return false;
    // A read-only target stays as it is: the move below would go over it on some systems.
    const DWORD dwAttributes = GetFileAttributesA(pszPath);
    if (dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
        return false;
    const std::string temp = std::string(pszPath) + ".tmp";
    FILE* f = fopen(temp.c_str(), pszMode);
    if (!f)
        return false;
    bool bOk = write(f);
    bOk = fclose(f) == 0 && bOk;
    if (bOk)
        bOk = MoveFileExA(temp.c_str(), pszPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!bOk)
        DeleteFileA(temp.c_str());
    return bOk;
}

bool WriteFileReplacing(const char* pszPath, const std::string& bytes)
{
    return WriteFileReplacing(pszPath, "wb", [&](FILE* f) {
        return fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    });
}

bool ReadRawLine(FILE* f, std::string& line)
{
    line.clear();
    int ch;
    while ((ch = fgetc(f)) != EOF) {
        line.push_back((char)ch);
        if (ch == '\n') break;
    }
    return !line.empty();
}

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
