// The Top Ten window's rows and lists: "texch.tab", a row's quote fields, its file names and the
// layout backups of its table files.
#include "news/TopTenRows.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "news/TimeSales.h"

namespace {

const char kSortMark[] = "TT_SORT_";
const size_t kSortMarkChars = sizeof kSortMark - 1;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// The key of a line's text from "TT_SORT_" on: its direction letter, then the field id that
// begins twelve characters in; no key when either is missing or the table has no such column.
DWORD ParseSortKey(const char* pszKey, TopTenHasFieldFn pfnHasField, void* pUser) {
    const DWORD dwNone = TopTenSortKey(-1, TT_SORT_NONE);
    if (strlen(pszKey) <= 13) return dwNone; // too short to hold a field id
    int nDirection = pszKey[kSortMarkChars] == 'D' ? TT_SORT_DESCENDING
                     : pszKey[kSortMarkChars] == 'A' ? TT_SORT_ASCENDING : TT_SORT_NONE;
    if (nDirection == TT_SORT_NONE) return dwNone;
    const char* p = pszKey + 12;
    while (*p == ' ' || *p == '\t') ++p;
    char szId[8] = "";
    size_t n = 0;
    while (n < sizeof szId - 1 && p[n] && !IsBlank(p[n])) {
        szId[n] = p[n];
        ++n;
    }
    char* pEnd = nullptr;
    long nField = strtol(szId, &pEnd, 10);
    if (!n || pEnd == szId || nField < 0 || nField > 32767) return dwNone;
    if (pfnHasField && !pfnHasField(static_cast<int>(nField), pUser)) return dwNone;
    return TopTenSortKey(static_cast<int>(nField), nDirection);
}

} // namespace

std::vector<TopTenListEntry> ReadTopTenExchangeList(const char* pszPath, TopTenHasFieldFn pfnHasField, void* pUser) {
    std::vector<TopTenListEntry> out;
    FILE* f = pszPath ? fopen(pszPath, "rb") : nullptr;
    if (!f) return out;
    char szLine[256];
    while (fgets(szLine, sizeof szLine, f)) {
        const char* pKey = strstr(szLine, kSortMark);
        DWORD dwKey = pKey ? ParseSortKey(pKey, pfnHasField, pUser) : TopTenSortKey(-1, TT_SORT_NONE);
        size_t nName = pKey ? static_cast<size_t>(pKey - szLine) : strlen(szLine);
        while (nName && IsBlank(szLine[nName - 1])) --nName;
        if (nName > 63) nName = 63;
        bool bNamed = nName && !(pKey && strlen(pKey) <= 13);
        if (bNamed)
            out.push_back({std::string(szLine, nName), dwKey});
        else if (!out.empty())
            out.back().dwKey = dwKey;
    }
    fclose(f);
    return out;
}

int FillTopTenRowQuote(tdTopTenRow* pRow, const tdQBufRec& q) {
    if (!pRow) return TT_COLOR_GAIN;
    pRow->fLast = q.fLast;
    pRow->fPrev = q.fPrev;
    pRow->fNetChange = q.fLast - q.fPrev;
    pRow->fPctChangeOpen = q.fPrev != 0.0f ? q.fLast / q.fPrev * 100.0f - 100.0f : 0.0f;
    lstrcpynA(pRow->cExchange, q.XChange, sizeof pRow->cExchange);
    bool bPrePost = strncmp(pRow->cNasdaqvol, "Pre/Post Mkt Active", 20) == 0;
    pRow->dwCurVol = bPrePost ? static_cast<double>(q.fFormTVolume) : q.dCvol;
    return pRow->fNetChange >= 0.0f ? TT_COLOR_GAIN : TT_COLOR_LOSS;
}

char* FormatPageFileName(char* pszBuffer, size_t cbBuffer, const char* pszPrefix, unsigned nNumber,
                         const char* pszExtension) {
    if (pszBuffer && cbBuffer && pszPrefix && pszExtension)
        snprintf(pszBuffer, cbBuffer, "%s%08x.%s", pszPrefix, nNumber, pszExtension);
    return pszBuffer;
}

namespace {

// The names of the layout backups in the current directory, taken before any is moved.
std::vector<std::string> TopTenBackups() {
    std::vector<std::string> out;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA("*.TTDEFBAK", &fd);
    if (h == INVALID_HANDLE_VALUE) return out;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) out.push_back(fd.cFileName);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    return out;
}

} // namespace

// The table files moved aside while a window restored from a layout is open go back to their
// ".def" names (the exit dialog's "No"); one that cannot be moved stays a backup.
void RestoreTopTenDefaults() {
    for (const std::string& sName : TopTenBackups()) {
        std::string sTo = sName.substr(0, sName.find('.')) + ".def";
        MoveFileExA(sName.c_str(), sTo.c_str(), MOVEFILE_REPLACE_EXISTING);
    }
}

void DeleteTopTenBackups() {
    for (const std::string& sName : TopTenBackups()) DeleteFileA(sName.c_str());
}
