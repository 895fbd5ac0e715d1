// The XLTABLE block builder.
#include "links/XlTable.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int g_nExcelPokePending = 0;

static uint16_t Get16(const uint8_t* p) { return (uint16_t)(p[0] | (p[1] << 8)); }
static void Put16(uint8_t* p, uint32_t v) {
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
}

XlTableBuilder* XlTableNew(int nRows, int nColumns) {
    if (nRows < 0 || nRows > XLT_MAX_ROWS || nColumns < 0 || nColumns > 0xFFFF) return nullptr;
    XlTableBuilder* b = static_cast<XlTableBuilder*>(calloc(1, sizeof(XlTableBuilder)));
    if (!b) return nullptr;
    b->data = static_cast<uint8_t*>(malloc(4096));
    if (!b->data) {
        free(b);
        return nullptr;
    }
    b->capacity = 4096;
    b->cur = 0;
    b->rows = (uint16_t)nRows;
    b->columns = (uint16_t)nColumns;
    Put16(b->data, XLT_TABLE);
    Put16(b->data + 2, 4);
    Put16(b->data + 4, (uint32_t)nRows);
    Put16(b->data + 6, (uint32_t)nColumns);
    return b;
}

uint32_t XlTableLength(const XlTableBuilder* b) {
    if (!b) return 0;
    return b->cur + 4 + Get16(b->data + b->cur + 2);
}

static bool IsCountType(int nType) { return nType == XLT_BLANK || nType == XLT_SKIP; }

// Room for nNeed more bytes after the current record.
static bool Reserve(XlTableBuilder* b, uint32_t nNeed) {
    uint32_t nEnd = XlTableLength(b);
    if (nEnd + nNeed <= b->capacity) return true;
    uint32_t nGrow = nNeed <= 4096 ? 4096 : ((nNeed - 4097) / 4096 + 2) * 4096;
    uint8_t* p = static_cast<uint8_t*>(realloc(b->data, b->capacity + nGrow));
    if (!p) return false;
    b->data = p;
    b->capacity += nGrow;
    return true;
}

// Appends nSize bytes of one value of nType, starting a new record when the type changes or
// the current record cannot take them within its 16-bit size.
static int AppendValue(XlTableBuilder* b, int nType, const void* pValue, uint32_t nSize) {
    uint8_t* rec = b->data + b->cur;
    uint32_t nRecSize = Get16(rec + 2);
    bool bSameType = b->cur != 0 && Get16(rec) == (uint32_t)nType;
    if (bSameType && IsCountType(nType) && nRecSize >= 2) {
        // A count adds to the record's count while that stays within 16 bits.
        uint32_t nCount = (uint32_t)Get16(rec + 4) + Get16(static_cast<const uint8_t*>(pValue));
        if (nCount <= 0xFFFF) {
            Put16(rec + 4, nCount);
            return 1;
        }
        uint8_t abRest[2];
        Put16(abRest, nCount - 0xFFFF);
        Put16(rec + 4, 0xFFFF);
        return AppendValue(b, -nType, abRest, 2);
    }
    bool bForceNew = nType < 0;
    if (bForceNew) nType = -nType;
    bool bNew = bForceNew || !bSameType || nRecSize + nSize > XLT_MAX_RECORD;
    if (!Reserve(b, nSize + (bNew ? 4 : 0))) return 0;
    rec = b->data + b->cur;
    if (bNew) {
        b->cur += 4 + Get16(rec + 2);
        rec = b->data + b->cur;
        Put16(rec, (uint32_t)nType);
        Put16(rec + 2, 0);
        nRecSize = 0;
    }
    memcpy(rec + 4 + nRecSize, pValue, nSize);
    Put16(rec + 2, nRecSize + nSize);
    return 1;
}

int XlTableAppend(XlTableBuilder* b, int nType, double dValue) {
    if (!b || nType <= 0 || nType == XLT_TABLE || nType > 0xFFFF) return 0;
    if (nType == XLT_STRING) return XlTableAppendText(b, "");
    if (nType == XLT_FLOAT) {
        uint8_t ab[8];
        memcpy(ab, &dValue, 8);
        return AppendValue(b, nType, ab, 8);
    }
    uint8_t ab[2];
    Put16(ab, (uint32_t)(int)dValue);
    return AppendValue(b, nType, ab, 2);
}

int XlTableAppendText(XlTableBuilder* b, const char* psz) {
    if (!b) return 0;
    if (!psz) psz = "";
    size_t n = strlen(psz);
    if (n > 255) n = 255;
    uint8_t ab[256];
    ab[0] = (uint8_t)n;
    memcpy(ab + 1, psz, n);
    return AppendValue(b, XLT_STRING, ab, (uint32_t)n + 1);
}

void XlTableFree(XlTableBuilder* b) {
    if (!b) return;
    free(b->data);
    free(b);
}

UINT XlTableFormat() {
    static UINT s_uFormat = 0;
    if (!s_uFormat) s_uFormat = RegisterClipboardFormatA("XLTABLE");
    return s_uFormat;
}

XlTableBuilder* XlTableNewBlank(int nRows, int nColumns) {
    if (nRows > XLT_MAX_ROWS) nRows = XLT_MAX_ROWS;
    if (nRows <= 0 || nColumns <= 0) return nullptr;
    XlTableBuilder* b = XlTableNew(nRows, nColumns);
    if (!b) return nullptr;
    long nCells = (long)nRows * nColumns;
    while (nCells > 0) {
        int n = nCells > 0xFFFF ? 0xFFFF : (int)nCells;
        XlTableAppend(b, XLT_BLANK, n);
        nCells -= n;
    }
    return b;
}

HDDEDATA XlPokeBlock(const tdExcelLinkRec* l, const XlTableBuilder* b, int r0, int c0, DWORD dwTimeout, DWORD* pdwId) {
    if (!l || !b || !l->hconvExcel) return nullptr;
    char szRange[64];
    snprintf(szRange, sizeof szRange, "R%iC%i:R%iC%i", r0, c0, r0 + b->rows - 1, c0 + b->columns - 1);
    HSZ hsz = DdeCreateStringHandleA(l->idInst, szRange, CP_WINANSI);
    DWORD dwId = 0;
    HDDEDATA h = DdeClientTransaction(b->data, XlTableLength(b), l->hconvExcel, hsz, XlTableFormat(), XTYP_POKE,
                                      dwTimeout, &dwId);
    if (hsz) DdeFreeStringHandle(l->idInst, hsz);
    if (pdwId) *pdwId = dwId;
    return h;
}

void XlForgetCompletedTransaction(DWORD idInst, HCONV hconv, DWORD dwId) {
    if (!idInst || !hconv || LOWORD(dwId) != 0 || HIWORD(dwId) == 0) return;
    DdeAbandonTransaction(idInst, hconv, HIWORD(dwId));
}
