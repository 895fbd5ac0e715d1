// The drawing-object list and its .WDO file.
#include "WcDrawObj.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "toolkit/FileReplace.h"
#include "toolkit/GwUtil.h"

// Manages the drawing records of a list and carries them to and from a file named after the
// layout. Each record is its own heap block, so its address holds while the pointer array grows or
// is reordered; the series that show it depend on that. Loading first flushes, which saves the old
// list under its own layout name and frees it, and then reads the new file. The default pen is
// shared state: saving writes it into the header, and loading a file with records replaces it.
LOGPEN g_ChartDefaultPen = {PS_SOLID, {1, 0}, RGB(255, 255, 0)};

void ChartLibResetDefaultPen() {
    g_ChartDefaultPen.lopnStyle = PS_SOLID;
    g_ChartDefaultPen.lopnWidth.x = 1;
    g_ChartDefaultPen.lopnWidth.y = 0;
    g_ChartDefaultPen.lopnColor = RGB(255, 255, 0);
}

WdObjectRec* ChartLibNewDrawObject(ChartDrawList* pList) {
    WdObjectRec* pRec = static_cast<WdObjectRec*>(ChartLibAlloc(sizeof(WdObjectRec)));
    if (!pRec) return nullptr;
    // The result goes to a local pointer first, so that on failure the old array is still
    // reachable and the list unchanged. The array belongs to realloc and free, the records to the
    // library's heap; the two must not be mixed.
    WdObjectRec** pp = static_cast<WdObjectRec**>(
        realloc(pList->ppRecs, sizeof(WdObjectRec*) * (pList->nCount + 1)));
    if (!pp) {
        ChartLibFree(pRec);
        return nullptr;
    }
    pList->ppRecs = pp;
    pp[pList->nCount++] = pRec;
    return pRec;
}

int ChartLibFindDrawObject(const ChartDrawList* pList, const WdObjectRec* pRec) {
    for (int i = 0; i < pList->nCount; ++i)
        if (pList->ppRecs[i] == pRec) return i;
    return -1;
}

int ChartLibUnlistDrawObject(ChartDrawList* pList, WdObjectRec* pRec) {
    int i = ChartLibFindDrawObject(pList, pRec);
    if (i < 0) return 0;
    ChartLibFree(pRec);
    // Fills the gap with the last pointer, so the order is not kept: removing B from A, B, C, D
    // leaves A, D, C.
    pList->ppRecs[i] = pList->ppRecs[--pList->nCount];
    if (pList->nCount == 0) {
        free(pList->ppRecs);
        pList->ppRecs = nullptr;
    }
    return 1;
}

// Touches no series, so none may still show these records when it is called.
int ChartLibUnlistByKey(ChartDrawList* pList, uint32_t uKey) {
    int n = 0;
    // Runs downward so that the pointer moved into a gap is one already checked.
    for (int i = pList->nCount - 1; i >= 0; --i)
        if (pList->ppRecs[i]->uWindowKey == uKey) {
            ChartLibUnlistDrawObject(pList, pList->ppRecs[i]);
            ++n;
        }
    return n;
}

// pszLayout needs room for nine bytes. "C:\charts\morningview.lay" gives "morningv", and the file
// is then "morningv.WDO".
bool ChartLibLayoutWdoName(const char* pszLayoutFile, char* pszLayout) {
    pszLayout[0] = 0;
    if (!pszLayoutFile) return false;
    // The layout may be named with its folder; its drawings live beside the program.
    const char* pBase = pszLayoutFile;
    for (const char* p = pszLayoutFile; *p; ++p)
        if (*p == '\\' || *p == '/' || *p == ':') pBase = p + 1;
    size_t n = strlen(pBase);
    // The extension is matched in any case, and a name that is nothing but ".lay" is refused.
    if (n <= 4 || _stricmp(pBase + n - 4, ".lay") != 0) return false;
    n -= 4;
    if (n > 8) n = 8;
    memcpy(pszLayout, pBase, n);
    pszLayout[n] = 0;
    std::string file = std::string(pszLayout) + ".WDO";
    if (!IsBareFileName(file.c_str())) {
        // Emptied again so that a refused name can't be taken for a layout.
        pszLayout[0] = 0;
        return false;
    }
    return true;
}

namespace {

void FreeAll(ChartDrawList* pList) {
    for (int i = 0; i < pList->nCount; ++i) ChartLibFree(pList->ppRecs[i]);
    free(pList->ppRecs);
    pList->ppRecs = nullptr;
    pList->nCount = 0;
}

}  // namespace

int ChartLibSaveDrawObjects(const ChartDrawList* pList, const char* pszFile) {
    ChartWdoHeader h;
    h.uMagic = kWdoMagic;
    h.uCount = static_cast<uint32_t>(pList->nCount);
    h.penDefault = g_ChartDefaultPen;
    // The whole file is built in memory and handed over in a single write.
    std::string bytes(reinterpret_cast<const char*>(&h), sizeof h);
    for (int i = 0; i < pList->nCount; ++i)
        bytes.append(reinterpret_cast<const char*>(pList->ppRecs[i]), sizeof(WdObjectRec));
    return WriteFileReplacing(pszFile, bytes) ? 0 : -1;
}

void ChartLibFlushDrawObjects(ChartDrawList* pList) {
    if (pList->szLayout[0]) {
        std::string file = std::string(pList->szLayout) + ".WDO";
        ChartLibSaveDrawObjects(pList, file.c_str());   // a failed save is not reported
        // Clearing the name stops a second flush from overwriting the saved file with an empty
        // list.
        pList->szLayout[0] = 0;
    }
    FreeAll(pList);
}

int ChartLibLoadDrawObjects(ChartDrawList* pList, const char* pszLayoutFile) {
    // Comes before the file is opened, so loading the same layout again reads what was just saved.
    ChartLibFlushDrawObjects(pList);
    char szLayout[9];
    if (!ChartLibLayoutWdoName(pszLayoutFile, szLayout)) return 0;
    // Set before the file is opened: a layout that has no drawings file yet still gets one at the
    // next flush.
    strcpy(pList->szLayout, szLayout);
    std::string file = std::string(szLayout) + ".WDO";
    FILE* f = fopen(file.c_str(), "rb");
    if (!f) return 0;
    uint32_t head[2];
    if (fread(head, 1, sizeof head, f) != sizeof head) {
        fclose(f);
        return 0;
    }
    uint32_t n = head[1];
    // With a count of 0 the current default pen stays in force.
    if (n > 0) {
        LOGPEN pen;
        if (fread(&pen, 1, sizeof pen, f) != sizeof pen) {
            fclose(f);
            return 0;
        }
        g_ChartDefaultPen = pen;
    }
    for (uint32_t i = 0; i < n; ++i) {
        uint16_t kl[2];
        // A file that ends early keeps the records read up to that point.
        if (fread(kl, 1, sizeof kl, f) != sizeof kl) break;
        // A kind outside the figure tools would index past the tool table when drawn.
        if (kl[1] > kDrawRecordBody || kl[0] < kDrawKindFirst || kl[0] > kDrawKindLast) break;
        WdObjectRec* pRec = ChartLibNewDrawObject(pList);
        if (!pRec) break;
        pRec->wKind = kl[0];
        pRec->wLength = kl[1];
        // Kind and length, two bytes each, are already in place, so the body goes in behind those
        // four bytes. A record cut short is taken off the list again.
        if (fread(reinterpret_cast<char*>(pRec) + 4, 1, kl[1], f) != kl[1]) {
            ChartLibUnlistDrawObject(pList, pRec);
            break;
        }
        pRec->szPane[sizeof pRec->szPane - 1] = 0;   // a name without its end stays inside the record
    }
    fclose(f);
    return pList->nCount;
}
