// The Option Analysis window (dialog view 3400): an underlying's listed options in three aligned
// tables (calls, strikes, puts) under a symbol box, the last price and the expiration bar, priced
// live with the pricing model or, with the user's analytics right, through the analytics
// library; its order entry pane (control 7700) along the bottom.
// Dependency rule: <windows.h>, the orders, defaults, feed and table headers; never frame headers.
#ifndef KD_OPTIONS_OPTIONANALYSIS_H
#define KD_OPTIONS_OPTIONANALYSIS_H

#include <stddef.h>
#include <stdint.h>
#include <windows.h>

#include "options/StrikeBar.h"

enum {
    IDD_OPTION_ANALYSIS = 3400, IDC_OA_ORDER_ENTRY = 7700, IDC_OA_SYMBOL_BOX = 101, IDC_OA_LAST = 7702,
    IDC_OA_CALLS_CAPTION = 7703, IDC_OA_STRIKES_CAPTION = 7704, IDC_OA_PUTS_CAPTION = 7705,
    IDC_OA_CALL_TABLE = 5486, IDC_OA_PUT_TABLE = 5485, IDC_OA_STRIKE_TABLE = 5167, IDC_OA_STRIKEBAR = 14102,
    IDC_OA_ST_TOGGLE = 6215, IDC_OA_BAR_ALL = 14103, IDC_OA_BAR_FIRST = 14104, IDC_OA_BAR_LAST = 14153,
    IDC_OA_QUOTE_TABLE = 14156,
};

class COrderEntry;
struct tdWinTableRec;
struct tdOptionRow;

// Builds the window's dialog inside a host view window (the view of type 20) and loads the
// symbol (may be null or empty) as its underlying. Returns the dialog, null when the template
// could not be made.
HWND AttachOptionAnalysisPage(HWND hHost, const char* pszSymbol);
// The dialog and pane of a host made by AttachOptionAnalysisPage (null when none).
HWND OptionAnalysisDialog(HWND hHost);
COrderEntry* OptionAnalysisPane(HWND hDialog);
// The window's tables: 0 calls, 1 puts, 2 strikes, 3 the underlying's quote row (null when none).
tdWinTableRec* OptionAnalysisTable(HWND hDialog, int nWhich);
// Clears the window and loads a new underlying (null: the current one again); mode 1 keeps the
// entered model inputs.
void SetOptionAnalysisSymbol(HWND hDialog, const char* pszSymbol, int nMode);
// Prices the rows: sides bit 0 calls, bit 1 puts; nRow -1 for every row.
void RecalcOptionTables(HWND hDialog, int nSides, int nRow);
void UpdateStrikeTableForUnderlying(HWND hDialog);
// The links' periodic pricing of one open window (the host view): every 64th run.
void OptionAnalysisTick(HWND hHost);
// The user's option analytics right (the login's feature switch), handed in by the frame.
void SetOptionAnalyticsPermitted(bool bPermitted);
// The user's spread strategy and spread ticket rights (the login's user flags), handed in by the
// frame; UpdateOptionTableMenus then greys or enables the spread items of a window's tables.
void SetOptionSpreadRights(bool bSpreadStrategy, bool bSpreadTicket);
// The row a spread ticket opens from: the focused table (calls, strikes or puts) and the three
// tables' rows at its focused place; false without an underlying.
struct SpreadTktSource;
bool GetSpreadTktSource(HWND hDialog, SpreadTktSource* pSource);
void UpdateOptionTableMenus(HWND hDialog);
// The window's menu commands that open other subsystems' windows (the spread tickets, the
// Spindrel window): the frame takes them (true when it did). Null: they do nothing.
enum {
    OA_CMD_MENU_SETUP = 100, OA_CMD_SETUP_PAGE = 101, OA_CMD_MENU_RESET = 102, OA_CMD_ORIGINAL_DEFS = 103,
    OA_CMD_USER_DEFINED = 104, OA_CMD_SET_DEFAULT = 105, OA_CMD_MENU_VIEW = 106, OA_CMD_SYMBOL_LOOKUP = 5089,
    OA_CMD_COLORS = 5550, OA_CMD_BASIC_COLORS = 5905, OA_CMD_EXTENDED_COLORS = 5906, OA_CMD_LINK_SYMBOL = 6077,
    OA_CMD_LINK_OPTIONS = 6794, OA_CMD_SHOW_HIDE_MENU = 6861, OA_CMD_SPREAD_STRATEGY = 7290,
    OA_CMD_MULTILEG = 9680, OA_CMD_PRINT_BITMAP = 5303, OA_CMD_PRINT_TABLES = 5574, OA_CMD_SYMBOL_DEFAULTS = 8751,
    OA_CMD_ORDER_ENTRY = 7701, OA_CMD_LAUNCH_SPREAD = 14431, OA_CMD_ADD_LEG = 14432, OA_CMD_CONV_REV = 14487,
};
void SetOptionWindowCommandHook(bool (*pfn)(HWND hDialog, int nCommand));
// The spread ticket that takes the window's legs: a new one (bNew), else the active one or a new
// one when none is active; null when none could be opened. Null hook: no legs go anywhere.
void SetOptionTicketHook(HWND (*pfn)(bool bNew));
// Carries out one of the window's menu commands; true when it was the window's.
bool DoOptionAnalysisCommand(HWND hDialog, int nCommand);
// The command link's export line of one option's quote (the window command 28 turns the export
// on: every option row, then every option quote); false for an index or symbol that exports
// nothing. Command 29 turns it off, 2 puts a symbol in the symbol box.
bool FormatOptionFeedLine(HWND hDialog, int nIndex, char* pszOut, size_t cchOut);
// The command link's window command text ("%2ld:%s" of a command number and its parameters):
// 28, 29, or 2 with its symbol (from the fourth character, at most 31 characters, up to the first
// control character) in pszSymbol; 0 for a text that names none of them.
int ParseOptionLinkCommand(const char* pszText, char* pszSymbol, size_t cchSymbol);
// The historic volatility the window asks for (CalcHistoricVolatility, handed in by the frame):
// percent, or -1; null leaves it unknown.
void SetOptionHistVolSource(float (*pfn)(HWND hWnd, int nPeriod, const char* pszSymbol));
// What the window needs of the frame for desktop layouts (null members: that part does nothing):
// the host view's layout number and symbol from its records (false when the host is no view),
// whether a layout is being replayed, the layout's name and history-file suffix, and the
// window's new layout number and page symbol after its state was saved, for the view's records
// that the layout writes.
struct OptionLayoutHost {
    bool (*pfnViewState)(HWND hHost, int* pnNumber, char* pszSymbol, size_t cchSymbol) = nullptr;
    bool (*pfnRestoring)() = nullptr;
    const char* (*pfnLayoutName)() = nullptr;
    const char* (*pfnHistorySuffix)() = nullptr;
    void (*pfnSaved)(HWND hHost, int nNumber, const char* pszSymbol) = nullptr;
};
void SetOptionLayoutHost(const OptionLayoutHost* p);
// The option order ticket a double click on a call or put cell opens (without the spread ticket
// choice): the row's option (29 characters) and, by the clicked column, the price, size and
// exchange: Last, Bid and Ask give their price and size (no size for firm types 3, 120, 125, 137
// and 140), Last Size, Bid Size and Ask Size their price and size for every firm type; the
// exchange is the three-letter code of the quote's exchange slot, or for those firm types the
// firm's own code. Any other column gives only the symbol (false).
struct OptionCellTicket {
    char szSymbol[32];
    float fPrice;
    long nSize;
    char szExchange[4];
};
bool MakeOptionCellTicket(const tdOptionRow* pRow, uint32_t nField, int nExchangeSlot, int nFirmType,
                          const char* pszFirmExchange, OptionCellTicket* pOut);
// An exchange letter of a quote as its colour slot ("c" 7 ... "z" 36; 0 for any other), and a
// slot's three-letter code ("CBO" ... "C2O"; "" for another slot).
int OptionExchangeSlot(char cLetter);
const char* OptionSlotExchange(int nSlot);
// Who opens that ticket (the frame, message 9015), and the firm's own exchange code.
void SetOptionOrderTicketHook(void (*pfn)(HWND hDialog, const OptionCellTicket& ticket), const char* pszFirmExchange);
// The cell a single click in the call or put table picked, as the order entry pane takes it:
// side 1 (buy) for Bid and Bid Size, 2 (sell) for Ask and Ask Size, 0 for any other column; the
// clicked cell's price; the quote's exchange as a three-letter code; the row's delta.
struct OptionClickedCell {
    bool bCall;
    int nRow;               // the physical row, -1 none yet
    uint32_t nField;
    int nSide;
    float fPrice;
    char szExchange[4];
    float fDelta;
    char szSymbol[32];
};
// False when the window has had no click on an option cell.
bool GetOptionClickedCell(HWND hDialog, OptionClickedCell* pOut);
// ExpiryUnitsAhead (the model input rows' day count of a picked date): options/StrikeBar.h.
// The window menu of the right button as it would open now (the caller destroys it).
HMENU MakeOptionWindowMenu(HWND hDialog);

#endif
