// The Option Analysis window's record in a desktop layout's keyed store (".op"): its parameter
// block and trade defaults (declared in OptionLayoutFiles.h). Needs no window.
#include <string.h>

#include "options/OptionLayoutFiles.h"
#include "toolkit/VfmFile.h"

// Saves and loads one named record that holds the parameter block followed by the trade defaults.
// The writer adds the size of the defaults to the block's version word, and the reader takes a
// word above kPageColorsVersion as the sign that defaults follow. Both sides must therefore keep
// the same order and the same base word.
bool WriteOptionStoreRecord(const char* pszStore, const char* pszName, const tdViewParamsRec& params, TradeDefaults* pDefaults)
{
    VfmFile* f = pszStore ? VfmOpen(pszStore) : nullptr;
    if (!f) return false;
    // The record is made anew.
    VfmOpenRecord(f, pszName, VFM_OPEN_DELETE);
    VfmRecord* r = VfmOpenRecord(f, pszName, VFM_OPEN_CREATE);
    bool bOk = r != VFM_NO_RECORD && r;
    if (bOk) {
        tdViewParamsRec p = params;
        // The field has 16 bits, so a larger sum is held at 0xFFFF instead of wrapping round to a
        // small word.
        int nWord = kPageColorsVersion + TradeDefaultsSize(pDefaults);
        p.wVersion = (uint16_t)(nWord > 0xFFFF ? 0xFFFF : nWord);
        bOk = VfmWrite(r, &p, sizeof p) == (int)sizeof p && TradeDefaultsWriteVfm(pDefaults, r) == TradeDefaultsSize(pDefaults);
        VfmCloseRecord(r);
    }
    VfmClose(f);
    return bOk;
}

// Returns 0 when no block was read, 1 for the block alone and 2 when the trade defaults were read
// too.
int ReadOptionStoreRecord(const char* pszStore, const char* pszName, tdViewParamsRec* pParams, TradeDefaults* pDefaults)
{
    if (!pszStore || !pszName || GetFileAttributesA(pszStore) == INVALID_FILE_ATTRIBUTES) return 0;
    VfmFile* f = VfmOpen(pszStore);
    if (!f) return 0;
    int nRead = 0;
    VfmRecord* r = VfmOpenRecord(f, pszName, VFM_OPEN_EXISTS) != VFM_NO_RECORD ? VfmOpenRecord(f, pszName, VFM_OPEN_READ)
                                                                              : VFM_NO_RECORD;
    if (r != VFM_NO_RECORD && r) {
        tdViewParamsRec p;
        if (VfmRead(r, &p, sizeof p) == (int)sizeof p) {
            *pParams = p;
            nRead = 1;
            // Read into a temporary, so *pDefaults changes only after a complete read.
            TradeDefaults t;
            TradeDefaultsInit(&t);
            if (p.wVersion > kPageColorsVersion && TradeDefaultsReadVfm(&t, r)) {
                TradeDefaultsMove(pDefaults, &t);
                nRead = 2;
            }
            // The block keeps the page colours' own word.
            pParams->wVersion = kPageColorsVersion;
        }
        VfmCloseRecord(r);
    }
    VfmClose(f);
    return nRead;
}
