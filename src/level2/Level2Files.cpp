// The montage settings files (".L2"): writer, reader, the clean-up after a named save and the
// delete at a montage's destruction.
#include "level2/Level2Files.h"
#include "toolkit/FileReplace.h"

#include <stdlib.h>
#include <string.h>

#include <string>

#include "WinTbl.h"
#include "toolkit/GwUtil.h"

const char kDefaultMontageFile[] = "LVL2Montage.L2";

namespace {

const int kPathChars = 127;     // a file name, ".L2" included
const int kLineChars = 127;     // a line read back
const int kSettingsNameChars = 63;

// Section names as a text-mode read hands them back (the CR of the CR CR LF stays).
const char* const kSectionLines[L2_SECTIONS] = {"[ASK_TABLE]\r\n", "[BID_TABLE]\r\n", "[OPRA_TABLE]\r\n",
                                                "[TAS_TABLE]\r\n"};
const char kMiscLine[] = "[MISC]\r\n";
const char kMiscEndLine[] = "[MISC_END]\r\n";

bool EndsWithNoCase(const char* psz, const char* pszTail) {
    size_t n = strlen(psz), m = strlen(pszTail);
    return n >= m && _stricmp(psz + n - m, pszTail) == 0;
}

// name + ".L2", cut so that the ".L2" always stays (save and load cut alike). False for a name
// that is no bare file name: the file would land outside the current directory.
bool MontageFileName(const char* pszName, std::string* pOut) {
    if (!IsBareFileName(pszName)) return false;
    std::string s(pszName);
    if (s.size() > (size_t)kPathChars - 3) s.resize(kPathChars - 3);
    *pOut = s + ".L2";
    return true;
}

// The integer after the line's ':' (blanks, tabs, CR and LF trimmed); false without one.
bool ValueAfterColon(const char* pszLine, int* pnOut) {
    const char* p = strchr(pszLine, ':');
    if (!p) return false;
    ++p;
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
    char* pEnd = nullptr;
    long n = strtol(p, &pEnd, 10);
    if (pEnd == p) return false;
    *pnOut = (int)n;
    return true;
}

bool LastWriteSeconds(const char* pszFile, int64_t* pnOut) {
    WIN32_FILE_ATTRIBUTE_DATA fa;
    if (!GetFileAttributesExA(pszFile, GetFileExInfoStandard, &fa)) return false;
    ULARGE_INTEGER u;
    u.LowPart = fa.ftLastWriteTime.dwLowDateTime;
    u.HighPart = fa.ftLastWriteTime.dwHighDateTime;
    *pnOut = (int64_t)(u.QuadPart / 10000000ull);
    return true;
}

// Calls fn with every plain file of the current directory whose name ends in pszTail.
template <class Fn> void ForEachFileEndingWith(const char* pszTail, Fn fn) {
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA("*", &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        if (EndsWithNoCase(fd.cFileName, pszTail)) fn(fd.cFileName);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

} // namespace

bool SaveMontageSettings(Level2MontageFiles* pMontage, const char* pszName) {
    if (!pMontage) return false;
    std::string sFile = kDefaultMontageFile;
    if (pszName && !MontageFileName(pszName, &sFile)) return false;
    int nHorizontal = -1, nVertical = 0;
    pMontage->GetSplitters(&nHorizontal, &nVertical);
    // Text mode: the stream turns each line's LF into CR LF, CR CR LF on disk.
    const bool bOk = WriteFileReplacing(sFile.c_str(), "w", [&](FILE* f) {
        bool bWrote = true;
        for (int i = 0; i < L2_SECTIONS; ++i) {
            bWrote = fputs(kSectionLines[i], f) >= 0 && bWrote;
            if (tdWinTableRec* t = pMontage->SectionTable(i)) bWrote = WtWriteSettings(t, f, 3) == 0 && bWrote;
        }
        bWrote = fprintf(f, "[MISC]\r\nHorzSplitter:%d\r\nVertSplitter:%d\r\n[MISC_END]\r\n", nHorizontal, nVertical) > 0 &&
                 bWrote;
        return fflush(f) == 0 && bWrote;
    });
    pMontage->SetSettingsName("");
    if (bOk && pszName) CleanUpMontageFiles(sFile.c_str());
    return bOk;
}

bool MontagePaneReadSettings(Level2MontageFiles* pMontage, int nSection, FILE* pFile) {
    tdWinTableRec* t = pMontage ? pMontage->SectionTable(nSection) : nullptr;
    if (!t) return false;
    bool bOk = WtReadSettings(t, pFile, 3) == 0;
    if (!bOk && (nSection == L2_SECTION_ASK || nSection == L2_SECTION_BID)) {
        if (pMontage->DisplayFlags() & 0x10)
            WtSet(t, WT_TBL_SETOPTIONS, 0, WT_OPT_LABELS, 0);
        else
            WtSet(t, WT_TBL_CLEAROPTIONS, 0, WT_OPT_LABELS, 0);
    }
    pMontage->ReapplyFixedOptions(nSection);
    return bOk;
}

bool LoadMontageSettings(Level2MontageFiles* pMontage, const char* pszName) {
    if (!pMontage || !pszName) return false;
    char szName[kSettingsNameChars + 1];
    lstrcpynA(szName, pszName, sizeof szName);
    pMontage->SetSettingsName(szName);
    std::string sFile;
    FILE* f = MontageFileName(pszName, &sFile) ? fopen(sFile.c_str(), "r") : nullptr;
    if (!f) f = fopen(kDefaultMontageFile, "r");
    if (!f) return false;
    char szLine[kLineChars + 1];
    while (fgets(szLine, sizeof szLine, f)) {
        int nSection = -1;
        for (int i = 0; i < L2_SECTIONS; ++i)
            if (strcmp(szLine, kSectionLines[i]) == 0) nSection = i;
        if (nSection >= 0) {
            MontagePaneReadSettings(pMontage, nSection, f);
            continue;
        }
        if (strcmp(szLine, kMiscLine) != 0) continue;
        while (fgets(szLine, sizeof szLine, f) && strcmp(szLine, kMiscEndLine) != 0) {
            int nHorizontal = -1, nVertical = 0, n = 0;
            pMontage->GetSplitters(&nHorizontal, &nVertical);
            if (strstr(szLine, "HorzSplitter") && ValueAfterColon(szLine, &n))
                pMontage->SetSplitters(n, nVertical);
            else if (strstr(szLine, "VertSplitter") && ValueAfterColon(szLine, &n))
                pMontage->SetSplitters(nHorizontal, n);
        }
    }
    fclose(f);
    int nHorizontal = -1, nVertical = 0;
    pMontage->GetSplitters(&nHorizontal, &nVertical);
    if (nHorizontal >= 0) pMontage->ClearFirstLayout();
    return true;
}

int CleanUpMontageFiles(const char* pszNewFile) {
    int64_t nNew = 0;
    if (!pszNewFile || !LastWriteSeconds(pszNewFile, &nNew)) return 0;
    // The last-write time, not the creation time: a file written again under its old name keeps
    // its creation time and would be judged by a stale one. Whole seconds, so that a save
    // crossing a minute (10:00:59, 10:01:01) keeps its own files.
    int nDeleted = 0;
    ForEachFileEndingWith(".L2", [&](const char* pszFile) {
        if (_stricmp(pszFile, kDefaultMontageFile) == 0) return;
        int64_t n = 0;
        if (!LastWriteSeconds(pszFile, &n)) return;
        if (llabs(n - nNew) <= 4) return;
        if (DeleteFileA(pszFile)) ++nDeleted;
    });
    return nDeleted;
}

int DeleteMontageFilesEndingWith(const char* pszText) {
    if (!pszText || !*pszText || strpbrk(pszText, "\\/:")) return 0;
    std::string sTail = std::string(pszText) + ".L2";
    int nDeleted = 0;
    ForEachFileEndingWith(sTail.c_str(), [&](const char* pszFile) {
        if (_stricmp(pszFile, kDefaultMontageFile) == 0) return;
        if (DeleteFileA(pszFile)) ++nDeleted;
    });
    return nDeleted;
}
