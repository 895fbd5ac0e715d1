// The per-symbol order defaults (SymbolDefaultsRec): the table read from "Symbols.def" at start,
// edited in the "Symbol Defaults" dialog (SymbolDefaultsDlg.cpp) and written back when it
// closes, and the look-up by symbol or mnemonic that the tickets use.
// Dependency rule: the C runtime only (the .cpp asks its one question through the toolkit's
// message box).
#ifndef KD_QUOTES_SYMBOLDEFAULTS_H
#define KD_QUOTES_SYMBOLDEFAULTS_H

#include <stddef.h>
#include <stdint.h>

enum { SYMBOL_DEFAULTS_BYTES = 1084, SYMBOL_DEFAULTS_OLD_BYTES = 1080, SYMBOL_DEFAULTS_GROWTH = 128 };
enum { SYMDEF_RESTRICTED = 0x01, SYMDEF_UNTRADEABLE = 0x02 };

#pragma pack(push, 1)
struct SymbolDefaultsRec {
    char szSymbol[36];          // 0: "!!" first marks a deleted record
    int32_t nShares;            // 36
    int32_t nShareIncrement;    // 40
    int32_t nReserve;           // 44
    float fDiscretion;          // 48
    float fPriceIncrement;      // 52
    char szRoute[16];           // 56
    char szOrderType[16];       // 72
    uint8_t bFlags;             // 88: SYMDEF_*
    uint8_t bAccountType;       // 89: 0 none, 1 "Cash", 2 "Margin"
    uint8_t bVolumeType;        // 90: 0 none, 1 "Part", 2 "AON", 3 "DNR"
    uint8_t b91;                // 91
    char szMnemonic[992];       // 92
};
#pragma pack(pop)
static_assert(sizeof(SymbolDefaultsRec) == SYMBOL_DEFAULTS_BYTES, "SymbolDefaultsRec");
static_assert(offsetof(SymbolDefaultsRec, nShares) == 36, "SymbolDefaultsRec.nShares");
static_assert(offsetof(SymbolDefaultsRec, nShareIncrement) == 40, "SymbolDefaultsRec.nShareIncrement");
static_assert(offsetof(SymbolDefaultsRec, nReserve) == 44, "SymbolDefaultsRec.nReserve");
static_assert(offsetof(SymbolDefaultsRec, fDiscretion) == 48, "SymbolDefaultsRec.fDiscretion");
static_assert(offsetof(SymbolDefaultsRec, fPriceIncrement) == 52, "SymbolDefaultsRec.fPriceIncrement");
static_assert(offsetof(SymbolDefaultsRec, szRoute) == 56, "SymbolDefaultsRec.szRoute");
static_assert(offsetof(SymbolDefaultsRec, szOrderType) == 72, "SymbolDefaultsRec.szOrderType");
static_assert(offsetof(SymbolDefaultsRec, bFlags) == 88, "SymbolDefaultsRec.bFlags");
static_assert(offsetof(SymbolDefaultsRec, bAccountType) == 89, "SymbolDefaultsRec.bAccountType");
static_assert(offsetof(SymbolDefaultsRec, bVolumeType) == 90, "SymbolDefaultsRec.bVolumeType");
static_assert(offsetof(SymbolDefaultsRec, b91) == 91, "SymbolDefaultsRec.b91");
static_assert(offsetof(SymbolDefaultsRec, szMnemonic) == 92, "SymbolDefaultsRec.szMnemonic");

// The record of files without the "V01" tag, converted while reading.
#pragma pack(push, 1)
struct SymbolDefaultsOldRec {
    char szSymbol[20];          // 0
    int32_t nShares;            // 20
    int32_t nShareIncrement;    // 24
    int32_t nReserve;           // 28
    float fDiscretion;          // 32
    float fPriceIncrement;      // 36
    char szRoute[16];           // 40
    char szOrderType[16];       // 56
    uint8_t bFlags;             // 72
    uint8_t bAccountType;       // 73
    uint8_t bVolumeType;        // 74
    uint8_t b91;                // 75
    char szMnemonic[12];        // 76
    uint8_t abUnused[992];      // 88
};
#pragma pack(pop)
static_assert(sizeof(SymbolDefaultsOldRec) == SYMBOL_DEFAULTS_OLD_BYTES, "SymbolDefaultsOldRec");
static_assert(offsetof(SymbolDefaultsOldRec, nShares) == 20, "SymbolDefaultsOldRec.nShares");
static_assert(offsetof(SymbolDefaultsOldRec, nShareIncrement) == 24, "SymbolDefaultsOldRec.nShareIncrement");
static_assert(offsetof(SymbolDefaultsOldRec, nReserve) == 28, "SymbolDefaultsOldRec.nReserve");
static_assert(offsetof(SymbolDefaultsOldRec, fDiscretion) == 32, "SymbolDefaultsOldRec.fDiscretion");
static_assert(offsetof(SymbolDefaultsOldRec, fPriceIncrement) == 36, "SymbolDefaultsOldRec.fPriceIncrement");
static_assert(offsetof(SymbolDefaultsOldRec, szRoute) == 40, "SymbolDefaultsOldRec.szRoute");
static_assert(offsetof(SymbolDefaultsOldRec, szOrderType) == 56, "SymbolDefaultsOldRec.szOrderType");
static_assert(offsetof(SymbolDefaultsOldRec, bFlags) == 72, "SymbolDefaultsOldRec.bFlags");
static_assert(offsetof(SymbolDefaultsOldRec, bAccountType) == 73, "SymbolDefaultsOldRec.bAccountType");
static_assert(offsetof(SymbolDefaultsOldRec, bVolumeType) == 74, "SymbolDefaultsOldRec.bVolumeType");
static_assert(offsetof(SymbolDefaultsOldRec, b91) == 75, "SymbolDefaultsOldRec.b91");
static_assert(offsetof(SymbolDefaultsOldRec, szMnemonic) == 76, "SymbolDefaultsOldRec.szMnemonic");

// (Re)loads the table from the file (the program passes "Symbols.def"); without the file the
// table is empty. Texts are ended inside their fields whatever the file holds.
void LoadSymbolDefaults(const char* pszFile);
// Writes the tag and every record not deleted to a temporary file that then replaces the file:
// a failed write keeps the old one. False when nothing was replaced.
bool SaveSymbolDefaults(const char* pszFile);
// The file the table came from and goes back to ("Symbols.def" unless loaded from another).
const char* SymbolDefaultsFile();
void FreeSymbolDefaults();

// With bByMnemonic: the first live record whose mnemonic is the text; otherwise, or when none
// is, the first record whose symbol is the text. Exact, case-sensitive comparisons.
const SymbolDefaultsRec* FindSymbolDefaults(const char* pszText, bool bByMnemonic);
// Updates the symbol's record (1) or appends one (0). A mnemonic that a live record of another
// symbol holds asks first ("Duplicate Mnemonic Found"); Cancel changes nothing and answers 0.
int SetSymbolDefaults(const char* pszSymbol, int32_t nShares, int32_t nShareIncrement, int32_t nReserve,
                      float fDiscretion, float fPriceIncrement, const char* pszRoute, const char* pszOrderType,
                      bool bRestricted, bool bUntradeable, int nAccountType, int nVolumeType, const char* pszMnemonic);
// Marks the symbol's record deleted ("!!" before the symbol): 1, or 0 when there is none.
int DeleteSymbolDefaults(const char* pszSymbol);
// The table in order, deleted records included.
int SymbolDefaultsCount();
const SymbolDefaultsRec* SymbolDefaultsAt(int i);
bool IsDeletedSymbolDefaults(const SymbolDefaultsRec& r);

// Adds or replaces the record of its symbol without asking (the tickets' tests fill the table).
void AddSymbolDefaults(const SymbolDefaultsRec* pRec);
void ClearSymbolDefaults();

#endif
