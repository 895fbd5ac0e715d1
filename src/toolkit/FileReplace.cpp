/*
 * Writes a whole file by filling a temporary one and moving it over the target once writing and
 * closing have both succeeded. The string form of WriteFileReplacing hands an fwrite callback to
 * the callback form, so both share its checks and clean-up. ReadRawLine stands apart and reads
 * byte by byte up to a line feed.
 */
#include "toolkit/FileReplace.h"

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
    // fclose stands first so that the file is closed even after a failed write; its last flush can
    // fail too.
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

