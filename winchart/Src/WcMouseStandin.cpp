// Least forms of the read-outs, the mouse and the drawing objects, until their own sources land:
// no mouse operation, no drawing objects, no status box and no tip.
#include "WinChartInt.h"

void ChartLibDrawStatus(WcContext*, int) {}
void ChartLibDrawAllStatus(WcContext*, int) {}
INT_PTR ChartLibTip(void*, int, INT_PTR, void*) { return 0; }

int ChartLibMouse(WcContext*, UINT, WPARAM, LPARAM) { return 0; }
void ChartLibFreeMouseState(WcObject*) {}
BOOL ChartLibMouseBusy(const WcObject*) { return FALSE; }

void ChartLibAttachDrawObjects(WcContext*) {}
void ChartLibRemoveObjects(WcObject*, uint32_t) {}
void ChartLibLoadDrawObjects(WcContext*, const char*) {}
void ChartLibSaveDrawObjects(WcObject*, const char*) {}
void ChartLibFlushDrawObjects(WcObject*) {}
void ChartLibDeleteFrameObjects(WcObject*) {}
int ChartLibDrawFigure(int, WdObjectRec*, BYTE*, int, WcFigure*, POINT) { return 0; }
int ChartLibSlotOfAnchor(WcContext*, uint32_t, uint32_t) { return 0; }
BOOL ChartLibAnchorsToPixels(WcContext*, WcFigure*, int) { return FALSE; }
int ChartLibPointToAnchor(WcContext* c, POINT, WdAnchor*) { return c && c->pFrame ? c->pFrame->nBarCount + 1 : 0; }
