// The chart library's drawing objects: the 136-byte record kept in memory and in the layout's
// .WDO file, the application object's list of them, the default drawing pen, and the file codec.
// Dependency rule: <windows.h> types and the C runtime only; the codec touches no window.
#ifndef KD_WINCHART_WCDRAWOBJ_H
#define KD_WINCHART_WCDRAWOBJ_H

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

// A place on the chart that follows scrolling and zooming: a bar's date and time and a value.
struct ChartAnchor {
    uint32_t uDay;   // day number
    uint32_t uTime;  // hour, minute, second in the top three bytes
    float fValue;
};
static_assert(sizeof(ChartAnchor) == 12, "ChartAnchor");

// Kinds are the tools that draw figures (5 to 12); the record is written to the file as held.
enum { kDrawKindFirst = 5, kDrawKindLast = 12, kDrawRecordSize = 136, kDrawRecordBody = 132 };

struct ChartDrawObjectRec {
    uint16_t wKind;          // 0: the tool that drew it
    uint16_t wLength;        // 2: bytes after the first four, 132
    uint32_t uUnused4;       // 4
    uint32_t uPane;          // 8: the pane it was drawn in (meaningless after a reload)
    uint32_t uWindowKey;     // 12: the chart window's key
    char szName[32];         // 16: the pane's name (the symbol), zero-ended
    LOGPEN pen;              // 48
    uint16_t wPoints;        // 64: anchors used
    uint16_t wUnused66;      // 66
    ChartAnchor aAnchor[3];  // 68, 80, 92
    int32_t aScreen[8];      // 104: scratch points; not read back
};
static_assert(sizeof(LOGPEN) == 16, "LOGPEN");
static_assert(sizeof(ChartDrawObjectRec) == kDrawRecordSize, "ChartDrawObjectRec");
static_assert(offsetof(ChartDrawObjectRec, wLength) == 2, "ChartDrawObjectRec.wLength");
static_assert(offsetof(ChartDrawObjectRec, uPane) == 8, "ChartDrawObjectRec.uPane");
static_assert(offsetof(ChartDrawObjectRec, uWindowKey) == 12, "ChartDrawObjectRec.uWindowKey");
static_assert(offsetof(ChartDrawObjectRec, szName) == 16, "ChartDrawObjectRec.szName");
static_assert(offsetof(ChartDrawObjectRec, pen) == 48, "ChartDrawObjectRec.pen");
static_assert(offsetof(ChartDrawObjectRec, wPoints) == 64, "ChartDrawObjectRec.wPoints");
static_assert(offsetof(ChartDrawObjectRec, aAnchor) == 68, "ChartDrawObjectRec.aAnchor");
static_assert(offsetof(ChartDrawObjectRec, aAnchor[1]) == 80, "ChartDrawObjectRec.aAnchor[1]");
static_assert(offsetof(ChartDrawObjectRec, aAnchor[2]) == 92, "ChartDrawObjectRec.aAnchor[2]");
static_assert(offsetof(ChartDrawObjectRec, aScreen) == 104, "ChartDrawObjectRec.aScreen");

// The .WDO file: a mark the reader does not check, the count, the default pen, the records.
struct ChartWdoHeader {
    uint32_t uMagic;         // 0: 30430
    uint32_t uCount;         // 4
    LOGPEN penDefault;       // 8
};
static_assert(sizeof(ChartWdoHeader) == 24, "ChartWdoHeader");
static_assert(offsetof(ChartWdoHeader, penDefault) == 8, "ChartWdoHeader.penDefault");
const uint32_t kWdoMagic = 30430;

// The application object's drawing objects: records from the library heap, and the name of the
// layout whose .WDO file they are saved to (empty: saved nowhere).
struct ChartDrawList {
    int nCount;
    ChartDrawObjectRec** ppRecs;   // program heap
    char szLayout[9];
};

// The pen every new drawing object gets (solid, width 1, yellow at start-up); saved in every
// .WDO file and read back from a non-empty one.
extern LOGPEN g_ChartDefaultPen;
void ChartLibResetDefaultPen();

// Blocks of the library's private heap, zero-filled; null when memory is short.
void* ChartLibAlloc(size_t cb);
void ChartLibFree(void* p);

// List operations. New appends a zero-filled record (null when memory is short; the list keeps
// its size). Find answers the index or -1. Unlist frees the record and moves the last into its
// place (1), or answers 0 when it is not listed.
ChartDrawObjectRec* ChartLibNewDrawObject(ChartDrawList* pList);
int ChartLibFindDrawObject(const ChartDrawList* pList, const ChartDrawObjectRec* pRec);
int ChartLibUnlistDrawObject(ChartDrawList* pList, ChartDrawObjectRec* pRec);
// Removes every record stored under the window key; answers how many went.
int ChartLibUnlistByKey(ChartDrawList* pList, uint32_t uKey);

// The .WDO name of a layout file ("Name.lay" gives "Name", cut to 8 characters; a path's folder
// is dropped). False, with nothing written, when the name is no layout file name.
bool ChartLibLayoutWdoName(const char* pszLayoutFile, char* pszLayout /*9*/);
// Flushes the list (see below), then reads "<layout>.WDO" of the layout file into it and keeps
// the layout name. A missing or short file gives an empty list; a damaged record (a length above
// 132, a kind outside 5 to 12, a cut record) ends the load, the records before it kept.
// Answers the number of records read.
int ChartLibLoadDrawObjects(ChartDrawList* pList, const char* pszLayoutFile);
// Writes the list to the file (replacing it whole); -1 when it cannot be written, else 0.
int ChartLibSaveDrawObjects(const ChartDrawList* pList, const char* pszFile);
// Saves the list under its layout name when it has one (and forgets the name), then frees
// every record and the array.
void ChartLibFlushDrawObjects(ChartDrawList* pList);

#endif
