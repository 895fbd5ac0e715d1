// What the toolkit needs of the program around it: the frame, the window mode and a few frame
// services. The frame fills it at start-up; the null defaults let toolkit tests link alone.
// Dependency rule: includes only <windows.h>; the toolkit never includes frame headers.
#ifndef KD_TOOLKIT_TOOLKITHOST_H
#define KD_TOOLKIT_TOOLKITHOST_H

#include <windows.h>

struct tdViewSettingsRec;
struct tdViewParamsRec;

struct ToolkitHost {
    HWND hFrame = nullptr;        // the frame window, owner of boxes without an owner
    HINSTANCE hInstance = nullptr; // the module whose resources hold the views
    bool bFreeWindows = false;    // views are top-level windows instead of MDI children
    int nInstallType = 0;         // first line of "kalder.dll"

    int (*pfnRegisteredViewCount)() = nullptr;       // views in the registry
    int (*pfnCheckWindowResources)(HWND) = nullptr;  // 1 enough window resources, 0 short
    void (*pfnAddFreeModeSysMenu)(HWND) = nullptr;
    void (*pfnShowResourceError)(HWND, int nTextId, int nCaptionId) = nullptr;
    // Sets a table's "Link to Group" menu item to show the view's link group.
    void (*pfnSetLinkGroupCaption)(HWND hTable, const tdViewSettingsRec* pSettings) = nullptr;
    // Hands a symbol to every window of a link group through the frame's hand-off record.
    void (*pfnBroadcastGroupSymbol)(const char* pszSymbol, char cLetter) = nullptr;
    // The Symbol Input dialog over the owner: true after OK with the chosen symbol in pszSymbol.
    bool (*pfnRunSymbolInput)(HWND hOwner, char* pszSymbol, int cch) = nullptr;
    void (*pfnKeepWindowInView)(HWND hWnd, HWND hRef) = nullptr;
    HWND (*pfnTopWindow)() = nullptr;                // top of the z-order list
    int (*pfnOnViewActivate)(HWND, UINT, WPARAM, LPARAM) = nullptr;
    // Places a view just created by OpenDocumentView from its saved settings; answers true when
    // the view is hosted in a tab frame (it is then only shown).
    bool (*pfnPlaceDocumentView)(void* hView) = nullptr;
    // Whether the view of a window is hosted in a tab frame and its menu-shown byte.
    bool (*pfnIsTabHosted)(HWND) = nullptr;
    void (*pfnClearMenuShown)(HWND) = nullptr;

    // The registered view kind of a window, -1 for a window that is not a view (the drag's
    // target search passes over the children of some kinds).
    int (*pfnViewTypeOf)(HWND) = nullptr;
    // The frame's 32-byte symbol hand-off buffer: the symbol commands it opens windows with read
    // it (null: the symbol commands are not sent).
    char* pszCommandSymbol = nullptr;
    // The account table of the account monitor, as the login's account list reads it: the number
    // of entries, and entry i's name, active byte and flag byte (false past the end).
    int (*pfnAccountCount)() = nullptr;
    bool (*pfnAccountEntry)(int nIndex, const char** ppszName, unsigned char* pbActive,
                            unsigned char* pbFlags) = nullptr;

    // Symbol Input dialog (set by src/frame/FrameQuoteHostSymbol.cpp): sends a 132-byte feed
    // request packet on the feed slot (1 queued); makes a window the receiver of the symbol
    // search's answer lines (null: none); whether the login allows "Spread Search".
    int (*pfnSendFeedRequest)(const void* pPacket132) = nullptr;
    void (*pfnSetSymbolSearchReceiver)(HWND) = nullptr;
    bool (*pfnMaySpreadSearch)() = nullptr;
    // Quote page settings, colours and table events (null: the service is not there).
    // The control bar's font (a LOGFONTA) and whether the frame is saving a layout now.
    void (*pfnSendFontToToolBar)(const void* pLogFont) = nullptr;
    bool (*pfnSavingLayout)() = nullptr;
    // Whether a desktop layout is being replayed now (windows brought into view are then moved
    // without asking) and the height of the frame's top tool bar (0 when none).
    bool (*pfnRestoringLayout)() = nullptr;
    int (*pfnTopToolBarHeight)() = nullptr;
    // The link group's letter timer, Level II for a symbol, a chart pane's symbol.
    void (*pfnSetLetterTimer)(const char* pszSymbol, char cLetter) = nullptr;
    // The symbol the frame's group hand-off holds for the windows of a group (null or empty:
    // none is pending).
    const char* (*pfnPendingGroupSymbol)() = nullptr;
    void (*pfnOpenLevel2ForSymbol)(const char* pszSymbol) = nullptr;
    void (*pfnLoadChartSymbol)(HWND hPage, const char* pszSymbol) = nullptr;
    // The news story request (request 13) with a 64-byte story id; 1 sent.
    int (*pfnRequestNewsStory)(const char* pStoryId) = nullptr;
    // The open positions of the portfolio window: their count (-1 when the window is not open)
    // and the symbol of position i (at most 31 characters, false past the end).
    int (*pfnOpenPositionCount)() = nullptr;
    bool (*pfnOpenPositionSymbol)(int nIndex, char* pszSymbol32) = nullptr;
    // ---- Quote pages (src/quotes/; set by src/frame/FrameQuoteHost.cpp) ----
    // The view hooks a page's procedure runs first: the z-order list, hot keys (true: taken),
    // the window commands (true: taken).
    HWND (*pfnKDZOrder)(HWND, UINT, WPARAM, LPARAM) = nullptr;
    int (*pfnHandleHotKey)(HWND, UINT uVk) = nullptr;
    bool (*pfnHandleWindowCommand)(HWND, WPARAM, LPARAM) = nullptr;
    // The view's records (data record, settings copied from pSettings, parameter block) made and
    // registered; null when refused. Freed and unregistered again by the second.
    HANDLE (*pfnInitViewRecords)(HWND, void* hView, int nType, const tdViewSettingsRec* pSettings) = nullptr;
    void (*pfnFreeViewRecords)(HWND, void* hView) = nullptr;
    void (*pfnFocusLastWindow)(HWND hClosing) = nullptr;
    // The windows of the open views of a type, at most nMax; their count.
    int (*pfnGetViewsOfType)(HWND* phWnds, int nType, int nMax) = nullptr;
    // The frame's current-view settings (the next view's name and size).
    tdViewSettingsRec* (*pfnCurrentViewSettings)() = nullptr;
    void (*pfnAdjustViewOriginForMode)(tdViewSettingsRec*) = nullptr;
    // A kind's default parameter block: the one new pages copy, or the built-in one.
    tdViewParamsRec* (*pfnQuoteDefaultBlock)(int nKind, bool bBuiltIn) = nullptr;
    // The control bar follows the activated view; its page box shows a page name.
    void (*pfnSwitchToolBarToWindow)(HWND hView, int nType, void* pTable, int bTabHosted) = nullptr;
    void (*pfnSetPageBoxText)(const char* pszName) = nullptr;
    // Refills the control bar's account list (the accounts of the login, the current one chosen).
    void (*pfnFillToolBarAccountList)(HWND hView) = nullptr;
    // The link group dialog: the group chosen, negative when cancelled.
    int (*pfnShowLinkSetupDialog)(HWND) = nullptr;
    // The frame's name dialog of a new window of a kind (0, 1, 130, 500); its end code.
    int (*pfnNewQuotePage)(HWND hParent, int nViewType) = nullptr;
    // The window chooser's named windows of kinds 130 (alerts) and 500 (Tabbed Views): the open
    // one of that name, and one opened by name (null when refused).
    HWND (*pfnFindNamedView)(int nViewType, const char* pszName) = nullptr;
    HWND (*pfnOpenNamedView)(int nViewType, const char* pszName) = nullptr;
    // The frame's painter of a bottom tab strip on a tab control (its handle), and its release.
    void* (*pfnAttachBottomTabStrip)(HWND hTab) = nullptr;
    void (*pfnDetachBottomTabStrip)(void* hStrip) = nullptr;
    // The program's 256-entry chart palette (chart variable 6) that the palette picker selects
    // and realises (null: the cells are drawn through the default palette).
    HPALETTE (*pfnProgramPalette)() = nullptr;
    // ---- Level II skins and the New Ticker dialog (set by src/frame/FrameNeighbours.cpp) ----
    // Reads the order-ticket layout "<name>.dlx" into the list for the window; 0 when it cannot.
    int (*pfnLoadDlxFile)(HWND hWnd, const char* pszLayout, void* pList) = nullptr;
    // The open Ticker of that page name (with bMessage the trader is told and it is activated).
    HWND (*pfnFindTickerWindow)(const char* pszName, bool bMessage) = nullptr;
    // The Ticker's pending-open settings, and a new Ticker opened from them under the frame's
    // view parent (null when refused).
    tdViewSettingsRec* (*pfnTickerPendingSettings)() = nullptr;
    HWND (*pfnOpenTicker)() = nullptr;
    // The built-in settings of a new Ticker (1,568 bytes; null: the Ticker's own built-in values).
    const void* pTickerDefaults = nullptr;
    // ---- Level II windows (set by src/frame/FrameLevel2Host.cpp) ----
    // The current layout file name ("Untitled.lay" without a layout), which names the Level II
    // windows' layout files.
    const char* (*pfnCurrentLayoutName)() = nullptr;
    // Message 1114 to the first registered window when it is the option analysis window (code 3:
    // reload the trade defaults, the record in lData).
    void (*pfnNotifyFirstWindow)(int nCode, LPARAM lData) = nullptr;
    // The frame's hot keys: the key text of a key press with the modifiers given (false: no hot
    // key; Level II rules with the flag), which the order pages and Level II log and look up
    // before they hand the key to pfnHandleHotKey, and a definition's window actions.
    bool (*pfnBuildHotKeyText)(UINT uVk, bool bShift, bool bCtrl, bool bAlt, char* pszOut, int cchOut, bool bLevel2) = nullptr;
    int (*pfnHotKeyWindowAction)(HWND hWnd, const BYTE* pRecord) = nullptr;
    // ---- Printing a window (set by src/frame/FrameOrderHost.cpp) ----
    // The shared "Print" dialog over a window, which answers it with UM_PRINTVIEW (5856); the
    // window's picture printed on that answer (choice and scale as the message carries them);
    // the frame's and the view's menus of a window (1 when the window is a registered view).
    int (*pfnPrintDialog)(HWND hOwner) = nullptr;
    int (*pfnPrintViewCommand)(HWND hWnd, int nChoice, int nScale) = nullptr;
    int (*pfnGetViewMenus)(HWND hWnd, HMENU* phFrameMenu, HMENU* phViewMenu) = nullptr;
    // The control bar's sort choice: the sort column box's selected text and whether the order
    // box shows its first entry (ascending); false without a control bar.
    bool (*pfnToolBarSortChoice)(char* pszColumn, int cchColumn, bool* pbFirstOrder) = nullptr;
    // The frame's splitter bar ("KDSizeBar") control nId of a window made a horizontal bar kept
    // nLeading pixels below the window's top and nTrailing above its bottom; false when the
    // control is no splitter bar.
    bool (*pfnAttachSizeBar)(HWND hWnd, int nId, int nLeading, int nTrailing) = nullptr;
};

extern ToolkitHost g_Host;

// A view's procedure passes each message to the frame's z-order list; WM_CREATE only once the
// window's own creation has succeeded, so a window that fails to create never enters the list.
inline void TrackViewZOrder(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (g_Host.pfnKDZOrder) g_Host.pfnKDZOrder(hWnd, uMsg, wParam, lParam);
}

// Text ids of the string table that the toolkit shows.
enum {
    IDS_CANNOT_DISPLAY_VIEW = 5424, // "Unable to Display View"
    IDS_SYSTEM_ERROR = 5418,        // "System Error"
    IDS_MAX_WINDOWS = 5458,         // "Max number Open Windows Reached. ..."
    IDS_RESOURCE_ERROR = 5459,      // "Resource Error"
};

// Installation types of the firm builds (some labels and menus differ for them).
bool IsFirmInstallType(int nType);

#endif
