// The Dynamic Quote window (view type 50, view 9500): one symbol as a grid of labelled cells from
// the field catalogue, under a header row of the Date/Time label (9501), the Symbol control
// (5227) and five fixed header cells. Any number may be open; each keeps its own cells, metrics,
// colour block and symbol, saved with the desktop as "%08X.dyq".
// Dependency rule: includes <windows.h>, the toolkit's records and the quote headers; reaches the
// frame only through ToolkitHost and DynQuoteHost below.
#ifndef KD_QUOTES_DYNQUOTEWINDOW_H
#define KD_QUOTES_DYNQUOTEWINDOW_H

#include <windows.h>

#include <vector>

#include "quotes/DynQuoteFields.h"
#include "toolkit/ViewRecords.h"

enum {
    kDynQuoteView = 9500, kDynQuoteViewType = 50,
    IDC_DYN_TIME = 9501, IDC_DYN_SYMBOL = 5227,
    // Private messages of the window.
    WM_DYN_ADDDEFITEM = 1124, WM_DYN_ADDDISPITEM = 1125, WM_DYN_CLEARDISPITEMS = 1126,
    WM_DYN_CLEARDEFITEMS = 1127, WM_DYN_GETCELLWIDTH = 1128, WM_DYN_FIRSTFIELD = 1129,
    WM_DYN_FIRSTDISPITEM = 1130, WM_DYN_NEXTFIELD = 1131, WM_DYN_NEXTDISPITEM = 1132,
    WM_DYN_SETCELLWIDTH = 1133, WM_DYN_SETDEFCELLWIDTH = 1134, WM_DYN_SAVEDEFAULTS = 1135,
    WM_DYN_SETDEFROWS = 1136, WM_DYN_REFRESH = 1137, WM_DYN_SETROWS = 1138,
    WM_DYN_APPLYSYMBOL = 3333, WM_DYN_SYMBOLCHANGED = 5234,
    UM_DYN_FIELDSETUPAPPLY = 1034, UM_DYN_VIEWREFRESH = 5007, UM_DYN_LOADSETTINGS = 5010,
    UM_SHOWSYMBOL = 5025, UM_DYN_SETUPCOLORS = 5044, UM_DYN_SETFONT = 5053, UM_DYN_TABSYMBOL = 5054,
    UM_DYN_SAVESTATE = 5096, UM_DYN_PRINTVIEW = 5856,
};

// The window's parameter block.
struct QQWinParms {
    std::vector<DynQuoteItem*> items;   // grid cells in display order
    std::vector<DynQuoteItem*> header;  // the five header cells
    HBRUSH hBackBrush;                  // window background (background slot 3 of the current set)
    HBRUSH hTimeBrush;                  // the Date/Time label's colour, renewed on each request
    HFONT hFont;                        // of every cell, from the GDI cache
    LOGFONTA font;                      // 60 bytes: height, weight, italic, face name
    DynQuoteLayout layout;              // window, header and grid geometry (toolkit cell rectangles)
    int nSymbol;                        // index in the quote table, 0 none
    int nCellChars;                     // cell width in characters
    int nHeaderChars;                   // 12
    char szSymbol[32];
    char szTime[32];                    // "%04i/%02i/%02i %02i:%02i" of the last update
    int nScrollX, nScrollY;             // columns and rows scrolled, each 0 or more
};

// What the window needs of the frame (null hooks: the service is not there).
struct DynQuoteHost {
    // The shared default colour block (filled at start-up; its System set renewed on a system
    // colour change).
    tdViewParamsRec* (*pfnDefaultBlock)() = nullptr;
    // The frame's group-symbol hand-off: started for a linked window's new symbol; the drop only
    // leaves its text.
    void (*pfnHandOffSymbol)(const char* pszSymbol, char cLetter) = nullptr;
    void (*pfnSetHandOffText)(const char* pszSymbol) = nullptr;
    // The market time hhmmss of the last time message.
    int (*pfnMarketTime)() = nullptr;
};
extern DynQuoteHost g_DynQuoteHost;

// Opens a window (placement 1: x 32, y 37, 624 x 473); its handle, or null when refused.
HWND OpenDynQuote(HWND hParent, int nPlacement);
// The one-second tick: with the flag's low byte set the Date/Time label shows the time text.
void SetDynQuoteTime(HWND hWnd, int nFlag);
// The window's block, null for another window.
QQWinParms* DynQuoteParmsOf(HWND hWnd);
// The quote callback: the time text, then every grid and header cell from the symbol's records;
// the cells whose text changed are repainted.
int __cdecl RefreshDynQuoteCells(intptr_t nUser, int nKey1, int nKey2, int nSymbol);
// The same for a window's block (the benchmark's window has no view).
void RefreshDynQuoteParms(HWND hWnd, QQWinParms* p, int nSymbol);
// The scrolled rectangle of grid cell n.
void GetScrolledCellRect(const QQWinParms* p, int n, RECT* pOut);
// The Date/Time label's red part at a market time hhmmss (blue is 255 less it).
int DynQuoteTimeRed(int nHhmmss);
// The data field setup's two lists (the dialog writes them before its Apply sends 1034), and
// the window's cells and the catalogue put into them as the dialog is given them.
struct DataFieldItem;
std::vector<DataFieldItem>& DynQuoteSetupVisibleList();
std::vector<DataFieldItem>& DynQuoteSetupAvailableList();
void DynQuoteSetupLists(HWND hWnd);
// The window procedure (views of resource 9500).
LRESULT CALLBACK DynQuoteProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

#endif
