// The Portfolio window's page table (twelve page descriptors ended by index -1) and the page
// set-up that loads each page table, picks captions and tabs by installation type and builds the
// tab control (6513).
// Dependency rule: includes <windows.h>, portfolio records and toolkit headers; never frame headers.
#ifndef KD_PORTFOLIO_PORTFOLIOPAGES_H
#define KD_PORTFOLIO_PORTFOLIOPAGES_H

#include <windows.h>
#include <stdint.h>

struct tdViewParamsRec;
struct PortfolioWindowRec;

// Bits of PortPageDesc::pageFlags.
enum : uint32_t {
    PPF_ORDINARY = 0x1, PPF_TYPE1 = 0x2, PPF_TRADE_EXPORT = 0x8, PPF_TYPE2 = 0x10, PPF_TYPE96 = 0x40,
    PPF_TYPE128 = 0x80, PPF_LIGHT_COLORS = 0x100, PPF_SAVED = 0x200, PPF_TAB_INSERTED = 0x400,
    PPF_TYPE137 = 0x800,
};
// Menu flags of a page table's popup menu.
enum : uint32_t {
    PMF_SETUP = 0x1, PMF_NO_LINK = 0x2, PMF_EXPORT_FILE = 0x4, PMF_SINGLE_CANCELS = 0x8,
    PMF_FILTERS = 0x10, PMF_EXERCISE = 0x20, PMF_PREFERENCES = 0x40, PMF_COLORS = 0x80,
    PMF_PENDING = 0x100, PMF_EXPORT_TABLE = 0x200, PMF_CANCEL_ALL = 0x400,
};
enum {
    IDC_PORT_TABS = 6513,
    PORT_PAGE_OPEN = 0, PORT_PAGE_CLOSED = 1, PORT_PAGE_ORDERS = 2, PORT_PAGE_DETAILS = 3,
    PORT_PAGE_SUMMARY = 7, PORT_PAGE_STAKE = 8, PORT_PAGE_TRACKER = 9, PORT_PAGE_PENDING = 10,
    PORT_PAGE_EXPORT = 11, PORT_PAGE_COUNT = 12,
};
// Messages of the Portfolio window: 6075 selects the tab of the saved default page.
const UINT UM_PORT_SELECT_DEFAULT_TAB = 6075;
// 5009 (lparam 0) chooses the settings' layout slot again: none after the links were aborted.
const UINT UM_PORT_VIEW_RECORDS = 5009;

// (page-record name, window, page flag or window) as the page files take them.
typedef int (*PortPageLoadFn)(const char* pszName, HWND hWnd, INT_PTR nArg);
typedef int (*PortPageSaveFn)(const char* pszName, HWND hWnd, INT_PTR nArg);
typedef void (*PortPageColorsFn)(HWND hWnd, const tdViewParamsRec* pColors);

struct PortPageDesc {
    int index;                       // the page number and its tab's parameter; -1 ends the table
    int tableId;                     // the page table's control id; 0 for a summary page
    char caption[128];               // the tab text (the final one after set-up)
    const char* settingsFile;        // table settings loaded at set-up (mode 2), saved at close
    const char* layoutFile;          // default layout when the settings cannot be loaded
    int pageCommand;                 // the WM_COMMAND id that shows the page
    int layoutSlot;                  // the window's current-page setting while the page shows
    PortPageLoadFn loadPage;
    PortPageSaveFn savePage;         // for pages with PPF_SAVED
    PortPageColorsFn setColors;
    int colorSet;                    // -1: no colour block
    uint32_t pageFlags;              // PPF_*
    int viewType;                    // the standalone window of the page, or -1
    int firstSummaryId, lastSummaryId;
    int rowSize;
    const char* rowName;
    tdViewParamsRec* colors;         // set by SetupPortfolioPages
    tdViewParamsRec* defaultColors;  // set by SetupPortfolioPages
    const char* colorFile;
    const char* tableName;           // the table's column configuration (DATATBLCFG)
};

// The twelve pages and the end mark (index -1).
extern PortPageDesc PortPageTable[PORT_PAGE_COUNT + 1];

// The Portfolio window's record (the view's long data), or null.
PortfolioWindowRec* PortfolioRecordOf(HWND hWnd);

// Temporary (the Portfolio window's own setting): 0 the Pending Orders table is a fixed pane
// under the tabbed pages, 1 it is the tab page 10.
extern int g_nPortfolioWindowStyle;

// Builds the pages of a Portfolio window (tab control 6513, the page tables by their ids): does
// nothing without the window's record. Sends the window UM_PORT_SELECT_DEFAULT_TAB last.
void SetupPortfolioPages(HWND hWnd);
// The popup-menu flags set-up gave a page's table (0 before set-up or for a summary page).
uint32_t PortfolioPageMenuFlags(int nPage);
// The page a descriptor look-up finds: by tab text (the final caption), by command or by table.
const PortPageDesc* FindPortPageByCaption(const char* pszCaption);
const PortPageDesc* FindPortPageByCommand(int nCommand);
const PortPageDesc* FindPortPageByTable(int nTableId);
// The page index of the selected tab (its parameter), or -1.
int GetCurrentPortfolioPage(HWND hWnd);
// Inserts the tabs of pages 0, 1, 5, 7, 10 (only while Pending Orders is a tab), 2 and 3 at the
// end, each marked PPF_TAB_INSERTED.
void InsertTabsInFixedOrder(HWND hWnd);

#endif
