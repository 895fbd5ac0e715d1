// "sloan.slr": the Stock Loan window's parameter block and its StockLoanBlock.
//
// The file is written untagged, 792 + 92 bytes, because the hedge sender and older programs of
// the desk read it that way. The reader also takes a file that starts with "V01" and a zero (the
// tagged form), and converts the older 872-byte form, whose 80-byte block held the same values
// 12 bytes earlier.
#include "portfolio/StockLoan.h"

#include <stdio.h>
#include <string.h>

#include <string>

#include "toolkit/FileReplace.h"
#include "toolkit/ViewRecords.h"

static_assert(sizeof(tdViewParamsRec) == 792, "the parameter block of sloan.slr");
static_assert(sizeof(tdViewParamsRec) + sizeof(StockLoanBlock) == kStockLoanFileBytes, "sloan.slr");

namespace {

const char kTag[4] = {'V', '0', '1', 0};
const size_t kOldBlockBytes = 80;

int32_t IntAt(const unsigned char* p, size_t at)
{
    int32_t n;
    memcpy(&n, p + at, sizeof n);
    return n;
}

// The older block: int at 0; 20 characters at 4; int at 24; 20 characters at 28 and at 48; ints
// at 68, 72, 76 (shares, the two texts and Auto-Sell then sat where the current form has
// them less 12 bytes).
void ConvertOldBlock(const unsigned char* p, StockLoanBlock* b)
{
    memset(b, 0, sizeof *b);
    b->nOneShot = IntAt(p, 0);
    memcpy(b->szOldText, p + 4, sizeof b->szOldText);
    b->nDefaultShares = IntAt(p, 24);
    memcpy(b->szCommentCombo, p + 28, sizeof b->szCommentCombo);
    memcpy(b->szRouteCombo, p + 48, sizeof b->szRouteCombo);
    b->nAutoSell = IntAt(p, 68);
    b->nOld84 = IntAt(p, 72);
    b->nRegions = static_cast<uint32_t>(IntAt(p, 76));
}

// Texts of the block end inside their fields, whatever the file held.
void EndTexts(StockLoanBlock* b)
{
    b->szOldText[sizeof b->szOldText - 1] = 0;
    b->szCommentCombo[sizeof b->szCommentCombo - 1] = 0;
    b->szRouteCombo[sizeof b->szRouteCombo - 1] = 0;
}

} // namespace

bool ParseStockLoanFile(const void* pBytes, size_t cb, tdViewParamsRec* pParams, StockLoanBlock* pBlock)
{
    const unsigned char* p = static_cast<const unsigned char*>(pBytes);
    if (!p || !pParams || !pBlock)
        return false;
    size_t at = 0;
    bool bCurrent = false;
    if (cb >= sizeof kTag && memcmp(p, kTag, sizeof kTag) == 0) {
        at = sizeof kTag;
        bCurrent = true;
    } else if (cb == kStockLoanFileBytes) {
        bCurrent = true;
    }
    size_t cbBlock = bCurrent ? sizeof(StockLoanBlock) : kOldBlockBytes;
    if (cb < at + sizeof(tdViewParamsRec) + cbBlock)
        return false;
    memcpy(pParams, p + at, sizeof *pParams);
    at += sizeof *pParams;
    if (bCurrent)
        memcpy(pBlock, p + at, sizeof *pBlock);
    else
        ConvertOldBlock(p + at, pBlock);
    pBlock->nRegions = 0;
    EndTexts(pBlock);
    return true;
}

bool ReadStockLoanFile(tdViewParamsRec* pParams, StockLoanBlock* pBlock, const tdViewParamsRec* pDefault)
{
    FILE* f = fopen(kStockLoanFileName, "rb");
    if (!f) {
        // A first start: the defaults, written so that the hedge sender finds them.
        int32_t nOneShot = pBlock->nOneShot;
        memset(pBlock, 0, sizeof *pBlock);
        pBlock->nOneShot = nOneShot;
        pBlock->nDefaultShares = 100;
        if (pDefault)
            *pParams = *pDefault;
        if (!nOneShot)
            WriteStockLoanFile(pParams, pBlock);
        return true;
    }
    // The older form is 872 bytes, the tagged one 888: anything far larger is not this file.
    unsigned char ab[kStockLoanFileBytes + 8];
    size_t cb = fread(ab, 1, sizeof ab, f);
    fclose(f);
    tdViewParamsRec params;
    StockLoanBlock block;
    if (!ParseStockLoanFile(ab, cb, &params, &block))
        return false;
    block.nOneShot = pBlock->nOneShot;
    *pParams = params;
    *pBlock = block;
    return true;
}

bool WriteStockLoanFile(const tdViewParamsRec* pParams, const StockLoanBlock* pBlock)
{
    if (!pParams || !pBlock || pBlock->nOneShot)
        return false;
    StockLoanBlock b = *pBlock;
    b.nRegions = 0;
    std::string bytes(reinterpret_cast<const char*>(pParams), sizeof *pParams);
    bytes.append(reinterpret_cast<const char*>(&b), sizeof b);
    return WriteFileReplacing(kStockLoanFileName, bytes);
}
