// The Option Analysis window's layout files (see OptionLayoutFiles.h).
#include "options/OptionLayoutFiles.h"

#include <stdio.h>
#include <string.h>

#include <string>

#include "WinTbl.h"
#include "toolkit/FileReplace.h"
#include "toolkit/GwUtil.h"

namespace {

const char* const kSections[OPTION_TABLE_SECTIONS] = {"[CALL_TABLE]", "[PUT_TABLE]", "[STRIKE_TABLE]", "[CQ_TABLE]"};
// Settings kinds: the option tables are written whole (0) and read with their columns (2); the
// quote row keeps its quote page settings (3) both ways.
const int kWriteKinds[OPTION_TABLE_SECTIONS] = {0, 0, 0, 3};
const int kReadKinds[OPTION_TABLE_SECTIONS] = {2, 2, 2, 3};

std::string Bare(const std::string& line)
{
    size_t n = line.size();
    while (n > 0 && (line[n - 1] == '\r' || line[n - 1] == '\n')) --n;
    return line.substr(0, n);
}

int SectionOf(const std::string& bare)
{
    for (int i = 0; i < OPTION_TABLE_SECTIONS; i++)
        if (_stricmp(bare.c_str(), kSections[i]) == 0) return i;
    return -1;
}

bool StartsNoCase(const std::string& s, const char* pszPrefix)
{
    return _strnicmp(s.c_str(), pszPrefix, strlen(pszPrefix)) == 0;
}

// Whether a whole table block ("[RorUru64]" .. "[End Of WinTable") follows before the next
// section; the stream is put back where it was.
bool WholeBlockFollows(FILE* f)
{
    long nStart = ftell(f);
    if (nStart < 0) return false;
    std::string line;
    bool bHead = false, bEnd = false;
    while (ReadRawLine(f, line)) {
        std::string s = Bare(line);
        if (SectionOf(s) >= 0) break;
        if (!bHead) {
            bHead = StartsNoCase(s, "[RorUru64]");
            continue;
        }
        if (StartsNoCase(s, "[End Of WinTable")) {
            bEnd = true;
            break;
        }
    }
    fseek(f, nStart, SEEK_SET);
    return bEnd;
}

} // namespace

bool OptionLayoutFileName(const char* pszPrefix, const char* pszLayout, uint32_t nNumber, char* pszOut, size_t cch)
{
    if (!pszOut || cch == 0) return false;
    pszOut[0] = 0;
    if (!pszPrefix || !pszLayout || !pszLayout[0]) return false;
    std::string base(pszLayout);
    size_t dot = base.rfind('.');
    if (dot != std::string::npos) base.resize(dot);
    std::string head = (std::string(pszPrefix) + base).substr(0, 31);
    char sz[64];
    snprintf(sz, sizeof sz, "%s%08x.%s", head.c_str(), (unsigned)nNumber, "def");
    if (strlen(sz) >= cch || !IsBareFileName(sz)) return false;
    memcpy(pszOut, sz, strlen(sz) + 1);
    return true;
}

bool OptionLayoutStoreName(const char* pszLayout, char* pszOut, size_t cch)
{
    if (!pszOut || cch == 0) return false;
    pszOut[0] = 0;
    size_t n = pszLayout ? strlen(pszLayout) : 0;
    if (n <= 4) return false;
    std::string name = std::string(pszLayout, n - 4) + ".VFS";
    if (name.size() >= cch || !IsBareFileName(name.c_str())) return false;
    memcpy(pszOut, name.c_str(), name.size() + 1);
    return true;
}

void CutHistorySuffix(char* pszSymbol, const char* pszSuffix)
{
    size_t nSuffix = pszSuffix ? strlen(pszSuffix) : 0;
    if (!pszSymbol || nSuffix == 0) return;
    for (int i = 0; i < 2; i++) {
        size_t n = strlen(pszSymbol);
        if (n <= 4 || pszSymbol[0] == '.' || n < nSuffix || _stricmp(pszSymbol + n - nSuffix, pszSuffix) != 0) return;
        pszSymbol[n - 4] = 0;
    }
}

void OptionStoreRecordName(const char* pszSymbol, long nNumber, char* pszOut, size_t cch)
{
    snprintf(pszOut, cch, "%.8s%ld%s", pszSymbol ? pszSymbol : "", nNumber, ".op");
}

bool WriteOptionTableSettings(const char* pszPath, tdWinTableRec* const apTables[OPTION_TABLE_SECTIONS])
{
    // Text mode, as the readers of these files expect: each section line ends CR CR LF.
    return WriteFileReplacing(pszPath, "wt", [&](FILE* f) {
        for (int i = 0; i < OPTION_TABLE_SECTIONS; i++) {
            if (fprintf(f, "%s\r\n", kSections[i]) < 0) return false;
            if (apTables[i] && WtWriteSettings(apTables[i], f, kWriteKinds[i]) != 0) return false;
        }
        return true;
    });
}

bool ReadOptionTableSettings(const char* pszPath, tdWinTableRec* const apTables[OPTION_TABLE_SECTIONS])
{
    FILE* f = pszPath ? fopen(pszPath, "rb") : nullptr;
    if (!f) return false;
    std::string line;
    while (ReadRawLine(f, line)) {
        int i = SectionOf(Bare(line));
        if (i < 0 || !apTables[i] || !WholeBlockFollows(f)) continue;
        WtReadSettings(apTables[i], f, kReadKinds[i]);
    }
    fclose(f);
    return true;
}

int RenameOldOptionFiles(const char* pszLayout)
{
    size_t n = pszLayout ? strlen(pszLayout) : 0;
    if (n < 4 || GetFileAttributesA("OPTIONS.OC1") != INVALID_FILE_ATTRIBUTES) return 0;
    std::string base(pszLayout, n - 4);
    int nMoved = 0;
    for (const char* pszExt : {".OC1", ".OP1", ".OS1"}) {
        std::string old = base + pszExt;
        if (base.empty() || !IsBareFileName(old.c_str()) || GetFileAttributesA(old.c_str()) == INVALID_FILE_ATTRIBUTES) continue;
        std::string now = std::string("OPTIONS") + pszExt;
        if (MoveFileExA(old.c_str(), now.c_str(), MOVEFILE_REPLACE_EXISTING)) nMoved++;
    }
    return nMoved;
}
