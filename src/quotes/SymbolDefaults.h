// The per-symbol order defaults (SymbolDefaultsRec) and their look-up by symbol or mnemonic.
// For now the table holds what AddSymbolDefaults put there; the Symbol Defaults dialog and the
// "Symbols.def" reader fill it when they are built.
// Dependency rule: the C runtime only.
#ifndef KD_QUOTES_SYMBOLDEFAULTS_H
#define KD_QUOTES_SYMBOLDEFAULTS_H

#include <stddef.h>
#include <stdint.h>

enum { SYMBOL_DEFAULTS_BYTES = 1084 };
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
static_assert(offsetof(SymbolDefaultsRec, fPriceIncrement) == 52, "SymbolDefaultsRec.fPriceIncrement");
static_assert(offsetof(SymbolDefaultsRec, szRoute) == 56, "SymbolDefaultsRec.szRoute");
static_assert(offsetof(SymbolDefaultsRec, szOrderType) == 72, "SymbolDefaultsRec.szOrderType");
static_assert(offsetof(SymbolDefaultsRec, bFlags) == 88, "SymbolDefaultsRec.bFlags");
static_assert(offsetof(SymbolDefaultsRec, szMnemonic) == 92, "SymbolDefaultsRec.szMnemonic");

// The record of a symbol (bByMnemonic: of a mnemonic), or null. Case-insensitive.
const SymbolDefaultsRec* FindSymbolDefaults(const char* pszSymbol, bool bByMnemonic);
// Adds or replaces the record of its symbol.
void AddSymbolDefaults(const SymbolDefaultsRec* pRec);
void ClearSymbolDefaults();

#endif
