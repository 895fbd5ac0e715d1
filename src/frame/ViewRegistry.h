// View types, the per-view data record and the registry of open views.
// Dependency rule: frame headers include <windows.h>, toolkit and platform kit headers; never
// the headers of the subsystems whose windows they open (those register openers instead).
#ifndef KD_FRAME_VIEWREGISTRY_H
#define KD_FRAME_VIEWREGISTRY_H

#include <windows.h>

#include <stddef.h>

typedef int ViewType;
const ViewType kFrameViewType = -1; // the frame itself; 65535 where carried in 16 bits

// View type codes used by the frame's own code.
enum {
    VT_CQUOTE = 0, VT_DQUOTE = 1, VT_CHART = 10, VT_OPTION = 20, VT_ACCMON = 30,
    VT_ACCMONDET = 31, VT_PORTFOLIO = 40, VT_PENDING = 41, VT_CLOSEDPOS = 43, VT_ORDERS = 44,
    VT_ORDERDETAILS = 45, VT_ORDERSUMMARY = 46, VT_OPENPOS = 47, VT_QQUOTE = 50, VT_FQUOTE = 51,
    VT_LEVEL2 = 60, VT_TIMESALES = 70, VT_TRADESUMMARY = 100, VT_PNL = 105, VT_CONNECTION = 110,
    VT_NEWS = 120, VT_ALERT = 130, VT_MARKETWATCH = 150, VT_TOPTEN = 160, VT_STOCKLOAN = 170,
    VT_MSGLOG = 180, VT_BATCHMON = 190, VT_BATCHORDER = 201, VT_SPREADTRADE = 220,
    VT_PAIRS = 280, VT_TICKER = 300, VT_OMSACTIVE = 400, VT_OMSSTAGING = 401,
    VT_SPINDREL = 460, VT_SPREADTICKET = 470, VT_SPREADCXLREP = 490, VT_TABBED = 500,
};

// The view's settings record: what it needs to be reopened (228 bytes, heap).
struct tdViewSettingsRec {
    int nLinkGroup;         // 0: 0 not linked, else the group letter code (65 'A' ...)
    int nReserved4;         // 4
    int nLevel2Kind;        // 8: Level II only, (kind + 1) x 100
    BYTE abReserved12[12];  // 12
    char szCaption[30];     // 24
    char szName[30];        // 54: page name or symbol (at most 29 characters)
    ViewType nViewType;     // 84
    BYTE abReserved88[40];  // 88
    int nLeft;              // 128: normal position
    int nTop;               // 132
    int nWidth;             // 136
    int nHeight;            // 140
    int nShowCmd;           // 144
    BYTE abReserved148[80]; // 148
};
static_assert(sizeof(tdViewSettingsRec) == 228, "tdViewSettingsRec");
static_assert(offsetof(tdViewSettingsRec, nLevel2Kind) == 8, "tdViewSettingsRec.8");
static_assert(offsetof(tdViewSettingsRec, szCaption) == 24, "tdViewSettingsRec.24");
static_assert(offsetof(tdViewSettingsRec, szName) == 54, "tdViewSettingsRec.54");
static_assert(offsetof(tdViewSettingsRec, nViewType) == 84, "tdViewSettingsRec.84");
static_assert(offsetof(tdViewSettingsRec, nLeft) == 128, "tdViewSettingsRec.128");
static_assert(offsetof(tdViewSettingsRec, nShowCmd) == 144, "tdViewSettingsRec.144");

// The data record of every view (132 bytes, a movable local block held as the view's data
// handle). Pointers are 32-bit: the program is a 32-bit Windows program.
#pragma pack(push, 2)
struct tdViewDataRec {
    ViewType nViewType;            // 0
    BYTE abReserved4[16];          // 4
    void* pChartState;             // 20: chart views (type 10)
    BYTE abReserved24[4];          // 24
    void* pOptionBlock;            // 28: option views (20 to 29)
    short nReserved32;             // 32
    short nTopWindow;              // 34: was the topmost view when the layout was saved
    BYTE abReserved36[20];         // 36
    tdViewSettingsRec* pSettings;  // 56
    BYTE abReserved60[8];          // 60
    void* pParams;                 // 68: the 792-byte tdViewParamsRec
    BYTE abReserved72[44];         // 72
    int nLevel2Link;               // 116
    BYTE bMenuShown;               // 120
    BYTE bReserved121;             // 121
    short nLevel2Value;            // 122
    BYTE bPortfolioOption;         // 124
    BYTE bFlags;                   // 125: bit 1 (2) hosted in a tab frame
    BYTE abReserved126[2];         // 126
    int nSequence;                 // 128: persistent window identity, 0 until assigned
};
#pragma pack(pop)
static_assert(sizeof(void*) == 4, "the view records hold 32-bit pointers");
static_assert(sizeof(tdViewDataRec) == 132, "tdViewDataRec");
static_assert(offsetof(tdViewDataRec, pChartState) == 20, "tdViewDataRec.20");
static_assert(offsetof(tdViewDataRec, pOptionBlock) == 28, "tdViewDataRec.28");
static_assert(offsetof(tdViewDataRec, nTopWindow) == 34, "tdViewDataRec.34");
static_assert(offsetof(tdViewDataRec, pSettings) == 56, "tdViewDataRec.56");
static_assert(offsetof(tdViewDataRec, pParams) == 68, "tdViewDataRec.68");
static_assert(offsetof(tdViewDataRec, nLevel2Link) == 116, "tdViewDataRec.116");
static_assert(offsetof(tdViewDataRec, bMenuShown) == 120, "tdViewDataRec.120");
static_assert(offsetof(tdViewDataRec, nLevel2Value) == 122, "tdViewDataRec.122");
static_assert(offsetof(tdViewDataRec, bFlags) == 125, "tdViewDataRec.125");
static_assert(offsetof(tdViewDataRec, nSequence) == 128, "tdViewDataRec.128");

const BYTE kViewTabHosted = 2;
const int kViewParamsSize = 792;

// One registry entry.
struct tdViewRegRec {
    HWND hWnd;
    ViewType nViewType;
    int nState;         // 0 when registered
    void* hView;        // the kit's view record
    HANDLE hData;       // the view's tdViewDataRec handle
    int nReserved;
};

const int kRegistryCapacity = 127;

// Registration; a registration beyond the 127 entries is refused (returns null, no entry).
HANDLE RegisterView(HWND hWnd, ViewType nType, void* hView);
void UnregisterView(HWND hWnd);
int RegisteredViewCount();
// Entry i (1-based) or null.
const tdViewRegRec* RegistryEntry(int i);
int CountViewsOfType(ViewType nType);
HWND FindViewOfType(ViewType nType);
int GetViewsOfType(HWND* phWnds, ViewType nType, int nMax);
ViewType GetViewType(HWND hWnd);
int FindViewByTypeAndSymbol(ViewType nType, const char* pszName);
HWND FindViewWindowByTypeAndSymbol(ViewType nType, const char* pszName);
ViewType GetViewDataType(HWND hWnd);
int GetViewParams(void* hView, void* pOut);
int ActivateViewOfType(ViewType nType);
int GetViewTypeTitle(char* pszOut, HWND hWnd);
const char* ViewTypeTitle(ViewType nType); // "" for a type without a title

// The locked data record of a window's view, or null. Every lock is paired with
// UnlockViewData.
tdViewDataRec* LockViewData(HWND hWnd);
void UnlockViewData(HWND hWnd);
// The view's settings record, or null (no view, no data, no settings).
tdViewSettingsRec* ViewSettingsOf(HWND hWnd);

// The opener contract's creation step, for view procedures: allocates the data record, the
// settings copied from pSettings (the kind's pending settings when null; type written at offset
// 84) and the parameter block, takes the pending view data and registers the view. Returns the
// data handle, or null when refused.
HANDLE InitViewRecords(HWND hWnd, void* hView, ViewType nType, const tdViewSettingsRec* pSettings);
// Frees them again and unregisters (the view procedure's WM_DESTROY).
void FreeViewRecords(HWND hWnd, void* hView);

// The pending view data that the next opened view takes: a whole view data record as a layout
// holds it (layouts and tab frames fill it). The opener takes the sequence number (128), the
// menu-shown byte (120), the tab-frame bit (bit 1 of 125) and the Level II values (116, 122),
// then the sequence number and the tab-frame bit are cleared.
typedef tdViewDataRec PendingViewData;
extern PendingViewData g_PendingViewData;

// The pending-open settings of each kind: what the next opener of the kind copies into the new
// view's settings record (layout replay and tab frames fill them). Null for a type outside the
// program's codes.
tdViewSettingsRec* PendingSettingsOf(ViewType nType);

// Openers of the subsystems that own the windows: each registers itself here for its view
// type. A type without an opener opens nothing (its subsystem is not built yet).
typedef HWND (*ViewOpenerFn)(HWND hParent, int nKind, void* pArg);
void SetViewOpener(ViewType nType, ViewOpenerFn pfn);
HWND CallViewOpener(ViewType nType, HWND hParent, int nKind, void* pArg);

// Table controls inside views: the font to the control bar, a checked font, and one table made
// to look like another (colour index entries, font, the highlight, header, grid and focus
// colours).
struct tdWinTableRec;
int SyncToolBarFont(tdWinTableRec* pTable);
int SetTableFont(tdWinTableRec* pTable, const LOGFONTA* pFont);
int CopyTableSettings(tdWinTableRec* pTarget, tdWinTableRec* pSource);

// For the toolkit's view support: the tab-frame bit, the menu-shown byte, and a document
// view placed at its saved normal position (true when it is tab-hosted and only to be shown).
bool IsViewTabHosted(HWND hWnd);
void ClearViewMenuShown(HWND hWnd);
bool PlaceDocumentView(void* hView);

// Applies a trade-defaults profile record to a window and, unless its this-window-only word
// (offset 408) is set, to the other open windows of the kind its kind byte (offset 504) names.
void ApplyProfileToOpenWindows(HWND hWnd, const void* pProfile);
const UINT UM_APPLYPROFILE = 2019;

// Opens a new view of the type as the type's table row says.
INT_PTR OpenViewOfType(HWND hParent, ViewType nType);

#endif
