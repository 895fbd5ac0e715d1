// The per-symbol order defaults table and "Symbols.def".
#include "quotes/SymbolDefaults.h"

#include <windows.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "toolkit/MsgBox.h"

namespace {

// Keeps one in-memory table of fixed-size order default records for the process and moves it to
// and from a binary file. Loading empties the table, tells the tagged format from the older one by
// the first four bytes and converts older records as they come in. Look-ups hand out pointers into
// the table itself; edits and deletions work in place, while a load, a free or an addition beyond
// the reserved room ends those pointers. Deleted records stay in memory under a changed symbol,
// and a save leaves them out of the file.
const char kTag[4] = {'V', '0', '1', 0};

struct Table {
    std::vector<SymbolDefaultsRec> records;
    std::string file = "Symbols.def";
};
Table& TheTable()
{
    static Table s_table;
    return s_table;
}
std::vector<SymbolDefaultsRec>& Records() { return TheTable().records; }

// Room grows by whole blocks of records, so that the tickets' pointers into the table stay
// good between additions of the same block.
void Append(const SymbolDefaultsRec& r)
{
    std::vector<SymbolDefaultsRec>& v = Records();
    // With 128 records in room for 128, the next addition asks for 256 and moves them all. r must
    // not be an element of the table, since the reserve would move it away before push_back reads
    // it; the callers here pass locals or temporaries.
    if (v.size() == v.capacity()) v.reserve(v.capacity() + SYMBOL_DEFAULTS_GROWTH);
    v.push_back(r);
}

// Texts from a file or a caller end inside their fields.
void EndTexts(SymbolDefaultsRec& r)
{
    r.szSymbol[sizeof r.szSymbol - 1] = 0;
    r.szRoute[sizeof r.szRoute - 1] = 0;
    r.szOrderType[sizeof r.szOrderType - 1] = 0;
    r.szMnemonic[sizeof r.szMnemonic - 1] = 0;
}

template <size_t N, size_t M>
void CopyText(char (&to)[N], const char (&from)[M])
{
    static_assert(N >= M, "CopyText");
    // A source that fills its field has no end mark, so the scan stops at M. With N equal to M the
    // copy is then unended too, which is why FromOld finishes with EndTexts.
    size_t n = strnlen(from, M);
    memcpy(to, from, n);
    memset(to + n, 0, N - n);
}

SymbolDefaultsRec FromOld(const SymbolDefaultsOldRec& o)
{
    SymbolDefaultsRec r = {};
    CopyText(r.szSymbol, o.szSymbol);
    r.nShares = o.nShares;
    r.nShareIncrement = o.nShareIncrement;
    r.nReserve = o.nReserve;
    r.fDiscretion = o.fDiscretion;
    r.fPriceIncrement = o.fPriceIncrement;
    CopyText(r.szRoute, o.szRoute);
    CopyText(r.szOrderType, o.szOrderType);
    r.bFlags = o.bFlags;
    r.bAccountType = o.bAccountType;
    r.bVolumeType = o.bVolumeType;
    r.b91 = o.b91;
    CopyText(r.szMnemonic, o.szMnemonic);
    EndTexts(r);
    return r;
}

void SetText(char* pszTo, size_t cb, const char* pszFrom, size_t nMax)
{
    memset(pszTo, 0, cb);
    if (!pszFrom) return;
    // One byte of the field is always left zero. A symbol field of 36 with nMax 33 takes at most
    // 33 characters.
    size_t n = strnlen(pszFrom, nMax < cb - 1 ? nMax : cb - 1);
    memcpy(pszTo, pszFrom, n);
}

bool Live(const SymbolDefaultsRec& r) { return strncmp(r.szSymbol, "!!", 2) != 0; }

} // namespace

bool IsDeletedSymbolDefaults(const SymbolDefaultsRec& r) { return !Live(r); }

void LoadSymbolDefaults(const char* pszFile)
{
    FreeSymbolDefaults();
    TheTable().file = pszFile && *pszFile ? pszFile : "Symbols.def";
    Records().reserve(SYMBOL_DEFAULTS_GROWTH);
    FILE* f = fopen(TheTable().file.c_str(), "rb");
    // The file name is already set, so a later save with no name creates the missing file.
    if (!f) return;
    char tag[4] = {};
    // A file shorter than four bytes fails the first test and is read as the older format, from
    // its start again.
    bool bCurrent = fread(tag, 1, sizeof tag, f) == sizeof tag && memcmp(tag, kTag, sizeof tag) == 0;
    if (bCurrent) {
        SymbolDefaultsRec r;
        // An incomplete record at the end of the file stops the loop and is dropped.
        while (fread(&r, sizeof r, 1, f) == 1) {
            EndTexts(r);
            Append(r);
        }
    } else {
        fseek(f, 0, SEEK_SET);
        SymbolDefaultsOldRec o;
        while (fread(&o, sizeof o, 1, f) == 1) Append(FromOld(o));
    }
    fclose(f);
}

bool SaveSymbolDefaults(const char* pszFile)
{
    std::string target = pszFile && *pszFile ? pszFile : TheTable().file;
    std::string temp = target + ".tmp";
    FILE* f = fopen(temp.c_str(), "wb");
    if (!f) return false;
    bool bOk = fwrite(kTag, sizeof kTag, 1, f) == 1;
    for (const SymbolDefaultsRec& r : Records()) {
        if (bOk && Live(r)) bOk = fwrite(&r, sizeof r, 1, f) == 1;
    }
    // Buffered bytes may reach the disk only here, so a full disk can first show up as a failed
    // close; the old file must not be replaced then.
    if (fclose(f) != 0) bOk = false;
    if (bOk) bOk = MoveFileExA(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!bOk) DeleteFileA(temp.c_str());
    return bOk;
}

const char* SymbolDefaultsFile() { return TheTable().file.c_str(); }

// The swap gives the memory back, whereas clear() in ClearSymbolDefaults keeps the room for reuse.
void FreeSymbolDefaults() { std::vector<SymbolDefaultsRec>().swap(Records()); }

const SymbolDefaultsRec* FindSymbolDefaults(const char* pszText, bool bByMnemonic)
{
    if (!pszText) return nullptr;
    if (bByMnemonic) {
        for (const SymbolDefaultsRec& r : Records()) {
            if (r.szMnemonic[0] && strcmp(r.szMnemonic, pszText) == 0 && r.szSymbol[0] != '!') return &r;
        }
    }
    for (const SymbolDefaultsRec& r : Records()) {
        if (strcmp(r.szSymbol, pszText) == 0) return &r;
    }
    return nullptr;
}

int SetSymbolDefaults(const char* pszSymbol, int32_t nShares, int32_t nShareIncrement, int32_t nReserve,
                      float fDiscretion, float fPriceIncrement, const char* pszRoute, const char* pszOrderType,
                      bool bRestricted, bool bUntradeable, int nAccountType, int nVolumeType, const char* pszMnemonic)
{
    if (!pszSymbol) return 0;
    const char* pszMn = pszMnemonic ? pszMnemonic : "";
    for (const SymbolDefaultsRec& r : Records()) {
        // The symbol's own record never asks. Each other live holder asks in turn, and all
        // questions come before the first change, so a refusal leaves the table as it was.
        if (strcmp(r.szMnemonic, pszMn) != 0 || strcmp(r.szSymbol, pszSymbol) == 0) continue;
        if (!*pszMn || !Live(r)) continue;
        char sz[1200];
        snprintf(sz, sizeof sz, "The mnemonic \"%s\" is presently associated with %s.  Continue?", pszMn, r.szSymbol);
        if (ShowMessageBox(GetActiveWindow(), sz, "Duplicate Mnemonic Found", MB_OKCANCEL) != IDOK) return 0;
    }
    auto fill = [&](SymbolDefaultsRec& r) {
        r.nShares = nShares;
        r.nShareIncrement = nShareIncrement;
        r.nReserve = nReserve;
        r.fDiscretion = fDiscretion;
        r.fPriceIncrement = fPriceIncrement;
        SetText(r.szRoute, sizeof r.szRoute, pszRoute, sizeof r.szRoute - 1);
        SetText(r.szOrderType, sizeof r.szOrderType, pszOrderType, sizeof r.szOrderType - 1);
        SetText(r.szMnemonic, sizeof r.szMnemonic, pszMn, sizeof r.szMnemonic - 1);
        r.bAccountType = static_cast<uint8_t>(nAccountType);
        r.bVolumeType = static_cast<uint8_t>(nVolumeType);
        // Bits other than these two survive an update: flags 0x05 with only bUntradeable set
        // become 0x04 | 0x02 = 0x06.
        r.bFlags = static_cast<uint8_t>((r.bFlags & ~(SYMDEF_RESTRICTED | SYMDEF_UNTRADEABLE)) |
                                        (bRestricted ? SYMDEF_RESTRICTED : 0) | (bUntradeable ? SYMDEF_UNTRADEABLE : 0));
    };
    for (SymbolDefaultsRec& r : Records()) {
        if (strcmp(r.szSymbol, pszSymbol) == 0) {
            fill(r);
            return 1;
        }
    }
    SymbolDefaultsRec r = {};
    // The limit of 33 leaves room for the deletion mark: 2 + 33 + the end byte = 36.
    SetText(r.szSymbol, sizeof r.szSymbol, pszSymbol, 33);
    fill(r);
    Append(r);
    return 0;
}

int DeleteSymbolDefaults(const char* pszSymbol)
{
    if (!pszSymbol) return 0;
    for (SymbolDefaultsRec& r : Records()) {
        if (strcmp(r.szSymbol, pszSymbol) != 0) continue;
        // The new name is built apart because pszSymbol may be this record's own field, which
        // SetText blanks before copying. "XYZ" becomes "!!XYZ", so setting XYZ again appends a
        // fresh record.
        char sz[sizeof r.szSymbol];
        snprintf(sz, sizeof sz, "!!%s", pszSymbol);
        SetText(r.szSymbol, sizeof r.szSymbol, sz, sizeof r.szSymbol - 1);
        return 1;
    }
    return 0;
}

int SymbolDefaultsCount() { return static_cast<int>(Records().size()); }
const SymbolDefaultsRec* SymbolDefaultsAt(int i)
{
    return i >= 0 && i < SymbolDefaultsCount() ? &Records()[static_cast<size_t>(i)] : nullptr;
}

void AddSymbolDefaults(const SymbolDefaultsRec* pRec)
{
    if (!pRec || !pRec->szSymbol[0]) return;
    // The copy is ended before strcmp reads it, and it stays valid if pRec points into the table
    // and Append moves the records.
    SymbolDefaultsRec r = *pRec;
    EndTexts(r);
    for (SymbolDefaultsRec& e : Records()) {
        if (strcmp(e.szSymbol, r.szSymbol) == 0) {
            e = r;
            return;
        }
    }
    Append(r);
}

void ClearSymbolDefaults() { Records().clear(); }
