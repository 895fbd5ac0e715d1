/*
 * Keeps an order extension's two derived flag bits in line with its fields, and makes copies of an
 * extension that do not lean on the caller's algorithm text. A copy starts as a plain byte copy,
 * so its text pointer is then swapped for the one the record store hands back.
 */
#include "orders/OrderRecords.h"

#include <stdlib.h>
#include <string.h>

#include "links/Kdf.h"
#include "toolkit/EventLog.h"

namespace {
const char kSource[] = "MMID";
}

uint32_t SetOrderExtFlags(tdOrderExtRec* pExt)
{
    if (!pExt)
        return 0;
    uint32_t dw = pExt->dwFlags & ~(uint32_t)(ORDER_EXT_ALGO | ORDER_EXT_CODE_TEXT);
    if (pExt->pszAlgoText || pExt->bAlgoFlag)
        dw |= ORDER_EXT_ALGO;
    if (pExt->szCodeText[0])
        dw |= ORDER_EXT_CODE_TEXT;
    pExt->dwFlags = dw;
    return dw;
}

uint32_t SetOrderExtAlgoFlag(tdOrderExtRec* pExt)
{
    return SetOrderExtFlags(pExt) & ORDER_EXT_ALGO;
}

tdOrderExtRec* CopyOrderExtRec(tdOrderExtRec* pDest, const tdOrderExtRec* pExt)
{
    if (!pExt)
        return nullptr;
    if (!pDest) {
        pDest = (tdOrderExtRec*)calloc(1, sizeof *pDest);
        if (!pDest)
            return nullptr;
    }
    // memmove allows overlapping records. A record copied onto itself skips the move but still has
    // its text interned below.
    if (pDest != pExt)
        memmove(pDest, pExt, sizeof *pDest);
    if (pDest->pszAlgoText) {
        const char* psz = nullptr;
        int rc = g_Kdf.AddString(IDF_P_ALGO_DATA, pDest->pszAlgoText, &psz);
        if (rc < 0)
            LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", kSource, __LINE__,
                     "Kdf.AddString failed to add IDF_P_ALGO_DATA", rc);
        // Never keep the caller's text: it may be freed after the send.
        pDest->pszAlgoText = rc >= 0 ? psz : nullptr;
    }
    return pDest;
}
