/*
 * Saves and loads length-prefixed texts through two parallel pairs of functions, one on C library
 * files and one on Windows file handles. Lengths are assembled and taken apart byte by byte, so
 * the stored order does not follow the machine's. The FILE reader checks a length against the rest
 * of the file before allocating; the handle reader relies on the cap and the count read.
 */
#include "quotes/CountedText.h"

#include <stdint.h>
#include <string.h>

#include <windows.h>

int WriteCountedString(const char* pszText, FILE* f)
{
    if (!f) return -1;
    if (!pszText) pszText = "";
    uint32_t n = (uint32_t)strlen(pszText);
    // Lowest byte first: a length of 258 is stored as 02 01 00 00.
    uint8_t ab[4] = {(uint8_t)n, (uint8_t)(n >> 8), (uint8_t)(n >> 16), (uint8_t)(n >> 24)};
    if (fwrite(ab, 1, 4, f) != 4) return -1;
    if (n && fwrite(pszText, 1, n, f) != n) return -1;
    return 0;
}

// Bytes left between the position and the end of the file; -1 when it cannot be told.
static long BytesLeft(FILE* f)
{
    long nHere = ftell(f);
    if (nHere < 0 || fseek(f, 0, SEEK_END) != 0) return -1;
    long nEnd = ftell(f);
    // The position has to be put back, because the caller reads the text's bytes from it next.
    if (fseek(f, nHere, SEEK_SET) != 0 || nEnd < nHere) return -1;
    return nEnd - nHere;
}

int ReadCountedString(std::string* pText, FILE* f)
{
    if (!pText) return -1;
    pText->clear();
    if (!f) return -1;
    uint8_t ab[4];
    if (fread(ab, 1, 4, f) != 4) return -1;
    int32_t n = (int32_t)(ab[0] | (ab[1] << 8) | (ab[2] << 16) | ((uint32_t)ab[3] << 24));
    // Measured after the length was read, so only text bytes count: with 5 bytes left, a length of
    // 6 is refused.
    long nLeft = BytesLeft(f);
    if (n < 0 || n > COUNTED_STRING_MAX || nLeft < 0 || n > nLeft) return -1;
    pText->resize((size_t)n);
    if (n && fread(&(*pText)[0], 1, (size_t)n, f) != (size_t)n) {
        pText->clear();
        return -1;
    }
    return 0;
}

int WriteCountedString(const char* pszText, int hFile)
{
    if (hFile == HFILE_ERROR) return 0;
    if (!pszText) pszText = "";
    uint32_t n = (uint32_t)strlen(pszText);
    if (!WriteFileInt32(hFile, (int32_t)n)) return -1;
    if (n && _lwrite(hFile, pszText, n) != n) return -1;
    return (int)n;
}

int ReadCountedString(std::string* pText, int hFile)
{
    if (hFile == HFILE_ERROR) return 0;
    if (!pText) return -1;
    pText->clear();
    int32_t nRaw;
    if (!ReadFileInt32(hFile, &nRaw)) return -1;
    uint32_t n = (uint32_t)nRaw;
    // As unsigned, a stored -1 becomes 4294967295, so this one test also refuses negative lengths.
    if (n > COUNTED_STRING_MAX) return -1;
    if (n == 0) return 0;
    std::string t(n, '\0');
    if (_lread(hFile, &t[0], n) != n) return -1;
    // The text ends at its first zero, as it is written back (a C string): a layout read and
    // saved again holds the same texts.
    t.resize(strlen(t.c_str()));
    *pText = t;
    return (int)n;
}

bool WriteFileInt32(int hFile, int32_t v)
{
    uint8_t ab[4] = {(uint8_t)v, (uint8_t)(v >> 8), (uint8_t)(v >> 16), (uint8_t)((uint32_t)v >> 24)};
    return _lwrite(hFile, (LPCCH)ab, 4) == 4;
}

bool ReadFileInt32(int hFile, int32_t* p)
{
    uint8_t ab[4];
    if (_lread(hFile, ab, 4) != 4) return false;
    *p = (int32_t)(ab[0] | (ab[1] << 8) | (ab[2] << 16) | ((uint32_t)ab[3] << 24));
    return true;
}
