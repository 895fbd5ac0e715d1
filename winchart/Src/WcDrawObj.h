// The chart library's drawing objects: the 136-byte record kept in memory and in the layout's
// .WDO file, the application object's list of them, the default drawing pen, and the file codec.
// Dependency rule: <windows.h>, the object model header and the C runtime; the codec touches no
// window.
#ifndef KD_WINCHART_WCDRAWOBJ_H
#define KD_WINCHART_WCDRAWOBJ_H

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

#include "WinChartInt.h"

// The record (WdObjectRec) and its anchors (WdAnchor) are declared with the object model.
enum { kDrawKindFirst = 5, kDrawKindLast = 12, kDrawRecordSize = 136, kDrawRecordBody = 132 };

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
    WdObjectRec** ppRecs;   // program heap
    char szLayout[9];
};

// The pen every new drawing object gets (solid, width 1, yellow at start-up); saved in every
// .WDO file and read back from a non-empty one.
extern LOGPEN g_ChartDefaultPen;
void ChartLibResetDefaultPen();

// List operations. New appends a zero-filled record (null when memory is short; the list keeps
// its size). Find answers the index or -1. Unlist frees the record and moves the last into its
// place (1), or answers 0 when it is not listed.
WdObjectRec* ChartLibNewDrawObject(ChartDrawList* pList);
int ChartLibFindDrawObject(const ChartDrawList* pList, const WdObjectRec* pRec);
int ChartLibUnlistDrawObject(ChartDrawList* pList, WdObjectRec* pRec);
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

// On the object tree (WdList.cpp): deletes a record of the application with the series that show
// it (repainting the controls that lost one); attaches a record to a pane as a group with one
// drawing-object series; repaints every control with a pane of that name (first 16 characters).
void ChartLibDeleteDrawObject(WcObject* pApp, WdObjectRec* pRec);
WcObject* ChartLibAttachDrawObject(WcObject* pPane, WdObjectRec* pRec);
void ChartLibRepaintName(WcObject* pApp, const char* pszName);

#endif
