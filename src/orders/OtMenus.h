// Order-ticket menus: named presets for a new order (action, route, order type, price source,
// shares, reserve, offset) kept in "OTMenus.def", edited in the "Order Ticket Menu Setup" view
// (10301), and turned into a filled order form for the Level II window from an account monitor
// row, a work order or an OMS parent order. Nothing is sent from here.
// Dependency rule: includes <windows.h>, the orders records and toolkit headers; never frame headers.
#ifndef KD_ORDERS_OTMENUS_H
#define KD_ORDERS_OTMENUS_H

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

struct tdOrderFormRec;

enum {
    OT_NAME_CHARS = 1024,
    OT_MENU_ITEM_BYTES = 2132,
    OT_FLAG_LAUNCH = 0x01,     // open a Level II window with the form
    OT_FLAG_CONFIRM = 0x02,    // "Show Confirmation": stored and shown only
    OT_FLAG_PERCENT = 0x04,    // the shares are a percentage of the row's quantity
    OT_TICKET_STAGED = 0x20,   // TicketFromMenuItem / ShowOrderTicketDlg: the form's action is fixed
};

// One item; also the record of "OTMenus.def" (records one after another, no header).
#pragma pack(push, 1)
struct OtMenuItem {
    char szName[OT_NAME_CHARS];     // 0: upper case, a letter first; "!!" first marks a deleted item
    char szAccount[16];             // 1024
    int32_t nAction;                // 1040: 0 "<None>", 1 "BUY", 2 "SELL", 3 "SHORT", 4 "COVER"
    char szExchange[16];            // 1044: the route name
    char szOrderType[16];           // 1060: an order type name of the route, empty for none
    char szPrice[16];               // 1076: "BID", "ASK", "LAST", "ORDER" or a number
    int32_t nShares;                // 1092: shares, or a percentage with OT_FLAG_PERCENT
    int32_t nReserve;               // 1096
    float fOffset;                  // 1100
    uint8_t bFlags;                 // 1104: OT_FLAG_*
    char szExchTypeDefault[1027];   // 1105: "AMEX", "NASDAQ", "NYSE", "OPRA", "OTCBB" or empty
};
#pragma pack(pop)
static_assert(sizeof(OtMenuItem) == OT_MENU_ITEM_BYTES, "OtMenuItem");
static_assert(offsetof(OtMenuItem, szAccount) == 1024, "OtMenuItem.szAccount");
static_assert(offsetof(OtMenuItem, nAction) == 1040, "OtMenuItem.nAction");
static_assert(offsetof(OtMenuItem, szExchange) == 1044, "OtMenuItem.szExchange");
static_assert(offsetof(OtMenuItem, szOrderType) == 1060, "OtMenuItem.szOrderType");
static_assert(offsetof(OtMenuItem, szPrice) == 1076, "OtMenuItem.szPrice");
static_assert(offsetof(OtMenuItem, nShares) == 1092, "OtMenuItem.nShares");
static_assert(offsetof(OtMenuItem, nReserve) == 1096, "OtMenuItem.nReserve");
static_assert(offsetof(OtMenuItem, fOffset) == 1100, "OtMenuItem.fOffset");
static_assert(offsetof(OtMenuItem, bFlags) == 1104, "OtMenuItem.bFlags");
static_assert(offsetof(OtMenuItem, szExchTypeDefault) == 1105, "OtMenuItem.szExchTypeDefault");

extern const char kOtMenusFile[];     // "OTMenus.def", in the installation directory
extern const char kOtMenuSetupName[]; // "OT Menu Setup", the last entry of every list

// The list: read from the file (a missing file leaves it empty; a partial last record is
// dropped), written back without the deleted items (a temporary file, then replaced, so that a
// failed write keeps the old file), freed at shutdown.
void LoadOtMenus();
bool SaveOtMenus();
void FreeOtMenus();
int OtMenuItemCount();                 // items in memory, deleted ones included
OtMenuItem* OtMenuItemAt(int nIndex);  // null out of range
// Items plus one: the last entry is "OT Menu Setup".
int GetOtMenuCount();
// The name of item nIndex (at most cb - 1 characters), or "OT Menu Setup" for nIndex equal to
// the item count; 0 for a larger index or an empty name.
int GetOtMenuItemText(int nIndex, char* psz, int cb);
int GetOtMenuItemName(int nIndex, char* psz1024);
OtMenuItem* FindOtMenuItem(const char* pszName);
// Updates the item of that name or appends a copy; the item in the list, null when the name does
// not begin with a letter or the list cannot grow. The name is stored upper-cased.
OtMenuItem* AddOrUpdateOtMenuItem(const OtMenuItem& item);
// Makes the item the only default of its exchange type (the others lose theirs).
void ClaimOtExchTypeDefault(OtMenuItem* pItem);

// The position of the order type name among the route's order types, -1 when the route or the
// name is not in the route table.
int GetRouteOrderTypeIndex(const char* pszRoute, const char* pszOrderType);

// The work-order view's symbol callback: the symbol goes to every window of the link group (a
// group letter; the value has no place in the frame's hand-off record and is not kept). 1.
int OpenSymbolInLinkGroup(const char* pszSymbol, int nValue, int nLinkGroup);

// The work order a work-order view menu item is chosen on: the fields the ticket reads.
struct OtWorkOrder {
    char szSymbol[32];
    char szRoute[16];
    char szOrderType[20];
    int nSide;              // 11 buy, 12 sell, 13 short, 14 cover
    int nQuantity;
    int nFilled;
    int nThirdQuantity;     // also taken from the leaves
    float fPrice;
    char szAccount[16];
    char szUser[16];
    uint32_t nWorkOrderId;
    char szLinkText[16];
    uint8_t bRouteFlags;    // bit 7 copied
    uint8_t bTicketFlags;   // low two bits copied
    float fLast;            // carried into the form's last float
};

// The account monitor row an item is chosen on.
struct OtPositionRow {
    char szSymbol[32];
    int nQuantity;          // the base of a percentage
};

// The three ticket entries. Each opens the setup dialog instead for "OT Menu Setup" and does
// nothing (null or 0) for a name that no item has. The filled form is also copied to pFormOut
// when given (tests and callers that open the window themselves).
// From an account monitor row: the Level II window when the item launches one, else the item's
// flags; with OT_TICKET_STAGED the staged form's account, stage text and action are carried.
INT_PTR TicketFromMenuItem(const char* pszName, tdOrderFormRec* pForm, int nFlags, const OtPositionRow* pRow,
                           tdOrderFormRec* pFormOut);
// From a work order: refused (logged and shown) without leaves or for another user's work order.
INT_PTR TicketFromWorkOrder(const char* pszName, int nIgnored, const OtWorkOrder* pWork, tdOrderFormRec* pFormOut);
// From an OMS parent order: refused for another user's order; always opens the window.
HWND TicketFromParentOrder(const char* pszName, int nIgnored, const tdOrderFormRec* pParent, tdOrderFormRec* pFormOut);

// Runs view 10301 modally; 0 when it cannot be created or run, else the view's result.
int ShowOrderTicketDlg(HWND hParent, int nFlags, const tdOrderFormRec* pForm);

// Temporary, until the OMS Active window that owns and saves it lands: the program-wide option
// "Close Order Entry after Ticket" (that window's menu toggles it), which a ticket built from a
// staged menu item turns on; the Level II ticket is to close itself after sending while it is on.
extern bool CloseOrderEntrySetting;

// The last text the ticket entries refused with (line 1), for callers and tests.
const char* LastOtTicketRefusal();

#endif
