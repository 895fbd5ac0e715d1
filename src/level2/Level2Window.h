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
// The window's place and size stored in its settings record as a move stores them (4 pixels
// less on the left for a free-floating window), and the record made the template of the next
// window without its place and show state; the window's skin becomes the current skin.
void StoreLevel2TemplatePlacement(HWND hWnd);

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
// The window's view data record (its settings record among it); null for a window without one.
struct tdViewDataRec;
tdViewDataRec* Level2ViewDataOf(HWND hWnd);
// The skin of an open window (0 for none).
int Level2WindowSkin(HWND hWnd);
// The open mode of a window (kL2Mode*; 0 for a window that is not an open Level II window).
int Level2WindowMode(HWND hWnd);
// The creation mode: the mode the opener places the window being created by (the compact mode
// sizes it 570 x 110). Set while no window is being created it changes nothing.
int Level2CreationMode();
// A window whose skin makes it compact has no minimum size of the full window.
void SetLevel2CompactSkin(HWND hWnd, bool bCompact);
void SetLevel2CreationMode(int nMode);
// The window's profile kind: 0 Level II, 1 order entry (opened as "Order Entry"), 3 option page
// link (opened in mode 3).
int Level2WindowKind(HWND hWnd);
// The window's settings mode: its profile kind, and 2 for a Level II window with the Open Book
// skin (5).
int Level2SettingsMode(HWND hWnd);
// New display options for the window: kept, given to the montage and laid out.
struct tdLevel2Options;
void SetLevel2Options(HWND hWnd, const tdLevel2Options& o);
HWND ActiveLevel2Window();

// ---- layout files ----
// The montage's settings saved with a desktop layout: under the key "%s%ld" (the symbol and the
// window handle), which becomes the window's layout number in its view data. False when the
// montage's file could not be written.
bool SaveLevel2Vfs(const char* pszSymbol, HWND hWnd);
// The settings of a window being created: the montage's under the symbol and the layout number
// its view data carries (the symbol alone when the number is 0), then the window's record of the
// layout's ".VFS" store, or without one its mode's defaults file and "<default>" profile (a new
// window takes the file's size and makes its blocks the process defaults). True when the montage
// read a file or there was no defaults file.
bool LoadLevel2Settings(const char* pszSymbol, HWND hWnd);
// A montage without settings of its own takes the window's twelve colour pairs (its colour
// entries 1 to 12, text and background) into the same entries of its Current scheme, shown.
struct CLvl2Montage;
struct tdViewParamsRec;
const int kMontageWindowColorPairs = 12;
void GiveMontageWindowColors(CLvl2Montage* pMontage, const tdViewParamsRec* pParams);
// The layout window file of a layout number: the current layout file's name less its last four
// characters, the number and ".L2" ("Day131252.L2"); false when that is no bare file name.
bool Level2LayoutWindowFileName(long nNumber, char* pszOut, int cch);
struct TradeDefaults;
// A window's record of the layout's ".VFS" store read into its blocks: 0 when the parameter block
// does not read whole, 1 with the parameter block alone (an older record, whose second word is
// below 1,852, or trade defaults that do not read), 2 with the trade defaults, 3 with the options
// too. Without trade defaults from the record the window takes the process's (pProcess).
// With pMore, a record without options of its own gives the window the process options completed
// from the older fields of its settings record and view data (and mends white colour pairs), and
// a record that has them gives its fundamental field list.
struct VfmRecord;
struct tdDataFieldList;
struct Level2RecordFallback {
    const tdLevel2Options* pProcessOptions = nullptr;
    const tdViewSettingsRec* pSettings = nullptr;
    const tdViewDataRec* pViewData = nullptr;
    tdDataFieldList* pFields = nullptr;
};
int ReadLevel2LayoutRecord(VfmRecord* r, void* pParams, tdLevel2Options* pOptions, TradeDefaults* pDefaults,
                           const TradeDefaults* pProcess, const Level2RecordFallback* pMore = nullptr);
// White colour pairs of a parameter block made readable: 21/22 and 23/24 blue and red, 25/26
// black; with bTickPair 8/9 green and red too.
void FixUpLevel2Colors(void* pParams, bool bTickPair);
// The process copy of the display options (null until a defaults file or profile set it).
const tdLevel2Options* Level2ProcessOptions();
void SetLevel2ProcessOptions(const tdLevel2Options& o);
// Forgets them: the next window without a defaults file keeps its starting options.
void ForgetLevel2ProcessOptions();
// Lays the window out again after a skin or options change: the process options become its own.
void RebuildLevel2Layout(HWND hWnd);
// Reads a layout window file over the window's parameter block (792 bytes), options and trade
// defaults, each block only when it read whole and the ones before it did; the number of blocks
// taken (0 when the file does not open). An empty profile name becomes "<local>".
int ReadLevel2LayoutWindowFile(const char* pszFile, void* pParams, tdLevel2Options* pOptions, TradeDefaults* pDefaults,
                               tdDataFieldList* pFields = nullptr);
// "Tier Levels..." over the window's stored tier count: the view's end code (1 OK).
int ShowLevel2TierLevels(HWND hWnd);
// Whether the window's montage region is open (">>" shown and reading "<<").
bool IsMontageRegionOpen(HWND hWnd);

// Private messages of the window.
enum : UINT {
    UM_L2_VIEWREFRESH = 5007,
    UM_L2_VIEWFREE = 5011,
    UM_L2_COLORS = 5044,        // the colours and fonts dialogs
    UM_L2_VIEWSAVESTATE = 5096,
    UM_L2_FIELDS_REPAINT = 1034, // repaint the fundamental fields
};

#endif
