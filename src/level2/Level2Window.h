// The Level II window (view 5168 "NASD Level II", kind 60): its openers, its procedure and what
// other code reads of an open window.
// Dependency rule: includes <windows.h>, toolkit and Level II headers; never frame headers (the
// frame registers the opener, src/frame/FrameLevel2Host.cpp).
#ifndef KD_LEVEL2_LEVEL2WINDOW_H
#define KD_LEVEL2_LEVEL2WINDOW_H

#include <windows.h>

#include <stdint.h>

#include "toolkit/ViewRecords.h"

struct tdLevel2Data;
struct tdOrderFormRec;

// Open modes: 1 normal (101 from the openers is stored as 1), 3, 100 compact (570 x 110).
enum { kL2ModeNormal = 1, kL2ModeSkin5 = 2, kL2Mode3 = 3, kL2ModeCompact = 100, kL2ModeOrderEntry = 101 };
const int kL2CompactWidth = 570;
const int kL2CompactHeight = 110;
const int kL2CascadeStep = 24;  // a window opened on another's corner moves this far
const int kL2SkinCodeCompact = 1100;

// The Level II fields of a window's view settings record.
inline int Level2SkinCode(const tdViewSettingsRec* p) { return p->nLevel2Kind; }
int Level2LayoutFileNumber(const tdViewSettingsRec* p);
void SetLevel2LayoutFileNumber(tdViewSettingsRec* p, int n);
bool Level2RegionOpen(const tdViewSettingsRec* p);
uint16_t Level2WindowNumber(const tdViewSettingsRec* p);
void SetLevel2WindowNumber(tdViewSettingsRec* p, uint16_t w);

// The settings record the next window is created from (openers and layouts fill it).
tdViewSettingsRec* Level2TemplateSettings();

// Opens a window; its handle or null. Refused past 60 open views.
HWND CreateLevel2Window(HWND hParent, int nMode, const tdLevel2Data* pSource);
HWND OpenLevel2ForSymbol(HWND hParent, const char* pszSymbol, bool bCompact);
// A window preset from an order form (a work order, or a parent order's child): the fields go
// in as WM_COMMAND 5994 commands "%2ld:%s" (field code, value).
HWND OpenLevel2ForWorkOrder(HWND hParent, const tdOrderFormRec* pForm);
// The frame's opener of kind 60: kinds 0, 1 and 3 open modes 1, 101 and 3; a symbol resets the
// template, none keeps what a layout left in pPending (when given).
HWND OpenLevel2OfKind(HWND hParent, int nKind, const char* pszSymbol, const tdViewSettingsRec* pPending);

LRESULT CALLBACK Level2DlgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// Whether another Level II window than hExcept has its top-left corner at x, y (the coordinates
// the window's settings record keeps: the MDI client's, or the screen's for free windows).
bool IsLevel2WindowAt(int x, int y, HWND hExcept);
// The window's data block; null for a window that is not an open Level II window.
tdLevel2Data* Level2DataOf(HWND hWnd);
// The skin of an open window (0 for none).
int Level2WindowSkin(HWND hWnd);
HWND ActiveLevel2Window();

// Private messages of the window.
enum : UINT {
    UM_L2_VIEWREFRESH = 5007,
    UM_L2_VIEWFREE = 5011,
    UM_L2_VIEWSAVESTATE = 5096,
};

#endif
