// Order-ticket menus: the item list and its file, and the order form an item fills.
#include "orders/OtMenus.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include <string>
#include <vector>

#include "feed/Feed.h"
#include "toolkit/ToolkitHost.h"
#include "feed/QuoteRecord.h"
#include "level2/Level2Window.h"
#include "level2/OrderTypes.h"
#include "links/LinkNeighbours.h"
#include "links/Routes.h"
#include "orders/TradeRecords.h"
#include "toolkit/EventLog.h"
#include "toolkit/FileReplace.h"
#include "toolkit/MsgBox.h"

// Keeps a list of order presets in memory, loads and saves it as fixed-size records, and merges a
// preset with the row or order it is chosen on into a filled order form. Each ticket entry finds
// the preset by name, gathers what the source supplies into RowFacts, lets BuildForm do the merge,
// then overlays the fields that must come straight from the source. The list is one shared vector,
// so a pointer handed out into it is good only until the list next grows or is freed. Deleting is
// a mark in the name: marked items keep their index in memory and are left out only when saving.
const char kOtMenusFile[] = "OTMenus.def";
const char kOtMenuSetupName[] = "OT Menu Setup";
bool CloseOrderEntrySetting = false;

namespace {

// Room is added 128 records at a time (128 * 2132 = 272,896 bytes), so adding items one by one
// seldom moves the list.
const size_t kGrowBy = 128;

std::vector<OtMenuItem> s_items;
// Stays until the next refusal; a later ticket that succeeds does not clear it, so it cannot tell
// whether the latest call was refused.
std::string s_lastRefusal;

// The length is bounded by the field size, so a field filled to its last byte without a terminator
// still yields just its n characters.
std::string Field(const char* p, size_t n) { return std::string(p, strnlen(p, n)); }

// Cuts the text to N - 1 characters and leaves the rest of the field zero; null gives an empty
// field. The field is cleared first, so psz must not point into dst.
template <size_t N> void CopyField(char (&dst)[N], const char* psz)
{
    memset(dst, 0, N);
    if (psz) memcpy(dst, psz, strnlen(psz, N - 1));
}

// Every text of a record read from the file ends inside its field.
void Terminate(OtMenuItem* p)
{
    p->szName[sizeof p->szName - 1] = 0;
    p->szAccount[sizeof p->szAccount - 1] = 0;
    p->szExchange[sizeof p->szExchange - 1] = 0;
    p->szOrderType[sizeof p->szOrderType - 1] = 0;
    p->szPrice[sizeof p->szPrice - 1] = 0;
    p->szExchTypeDefault[sizeof p->szExchTypeDefault - 1] = 0;
}

// Called before each push_back. A full list of 128 gets room for 256; that growth moves the
// records and ends every pointer into the list.
void Reserve()
{
    if (s_items.capacity() <= s_items.size()) s_items.reserve(s_items.size() + kGrowBy);
}

// The mark cannot clash with an added name, because AddOrUpdateOtMenuItem takes only names that
// begin with a letter.
bool IsDeleted(const OtMenuItem& m) { return m.szName[0] == '!' && m.szName[1] == '!'; }

void Refuse(const char* pszLine1, const char* pszLine2)
{
    s_lastRefusal = pszLine1;
    // The text goes through "%s" because it can hold user names, and a percent sign in one must
    // not be read as a format.
    LogEvent("%s", pszLine1);
    LogEvent("%s", pszLine2);
    SetSystemMessageLine(g_szSysMsgLine1, pszLine1);
    SetSystemMessageLine(g_szSysMsgLine2, pszLine2);
    ShowSystemMessage(nullptr, 2, nullptr);
}

// What the form is built from besides the item.
struct RowFacts {
    // An empty route or account makes BuildForm use the item's own; an empty symbol has no
    // fallback. The order type counts only together with a route.
    std::string symbol, route, orderType, account;
    int nQuantity = 0;
    int nLeavesCap = -1;     // -1: no cap
    bool bHasOrderPrice = false;
    float fOrderPrice = 0;
    int nSide = -1;          // -1: take the item's action
    bool bParent = false;
};

// Maps order sides to form actions by subtracting 10: 13 (short) becomes 3, "SHORT". Any other
// side becomes 0, "<None>".
int ActionOfSide(int nSide) { return nSide >= 11 && nSide <= 14 ? nSide - 10 : 0; }

// The order of the steps matters: the offset in step 5 needs the type name from step 1, the price
// source from step 3 and the action from step 4. Callers overlay their own fields afterwards,
// since this clears the whole form.
void BuildForm(const OtMenuItem& item, const RowFacts& row, tdOrderFormRec* f)
{
    // Callers pass an uninitialised record, so whatever is not set below must start as zero.
    memset(f, 0, sizeof *f);
    // 1. Symbol, route and order type.
    CopyField(f->szSymbol, row.symbol.c_str());
    // The lookup gets a scratch copy, so row.symbol stays unchanged whatever the call does with
    // its argument.
    char szLookup[32];
    snprintf(szLookup, sizeof szLookup, "%s", row.symbol.c_str());
    int nSymbol = row.symbol.empty() ? 0 : SubscribeSymbol(szLookup);
    std::string route = !row.route.empty() ? row.route : Field(item.szExchange, sizeof item.szExchange);
    CopyField(f->szRoute, route.c_str());
    std::string typeName;
    int nType = -1;
    // A type is stored as its position in a route's list, so the lookup takes name and route from
    // one source: the row's pair when it has both, else the item's pair.
    if (!row.route.empty() && !row.orderType.empty()) {
        nType = GetRouteOrderTypeIndex(row.route.c_str(), row.orderType.c_str());
        typeName = row.orderType;
    } else {
        typeName = Field(item.szOrderType, sizeof item.szOrderType);
        nType = GetRouteOrderTypeIndex(Field(item.szExchange, sizeof item.szExchange).c_str(), typeName.c_str());
    }
    // Only a parent order without a route falls back to position 1 when the item's type is not
    // found; otherwise the field keeps its zero.
    if (nType < 0 && row.bParent && row.route.empty() && row.orderType.empty()) nType = 1;
    // -1 must not reach the cast, where it would become 255.
    if (nType >= 0) f->bOrderType = static_cast<uint8_t>(nType);
    // 2. Shares and reserve.
    int nShares = item.nShares;
    // Multiplies before dividing, so small percentages are not lost: 50 percent of 333 is 16650 /
    // 100 = 166, the fraction dropped.
    if ((item.bFlags & OT_FLAG_PERCENT) && nShares) nShares = row.nQuantity * nShares / 100;
    // The cap only lowers: with 300 leaves, 50 percent of 1000 gives 500 and is cut to 300, while
    // 200 would stay 200.
    if (row.nLeavesCap >= 0 && nShares > row.nLeavesCap) nShares = row.nLeavesCap;
    f->nShares = nShares;
    if (item.nReserve) f->nShares2 = item.nReserve;
    // 3. Price.
    std::string price = Field(item.szPrice, sizeof item.szPrice);
    bool bFromQuote = false, bFromOrder = false;
    float fPrice = 0;
    const tdQBufRec* q = IsSymbolIndex(nSymbol) ? &QBuf[nSymbol] : nullptr;
    // The match is exact and case-sensitive; any other text goes to atof, which gives 0 when it
    // does not start with a number. Without a valid symbol index the price stays 0.
    if (price == "BID" || price == "ASK" || price == "LAST") {
        if (q) fPrice = price == "BID" ? q->fBid : price == "ASK" ? q->fAsk : q->fLast;
        bFromQuote = price != "LAST";
    } else if (price == "ORDER") {
        fPrice = row.bHasOrderPrice ? row.fOrderPrice : 0;
        bFromOrder = row.bHasOrderPrice;
    } else if (!price.empty()) {
        fPrice = static_cast<float>(atof(price.c_str()));
    }
    // 4. Action.
    int nAction = row.nSide >= 0 ? ActionOfSide(row.nSide) : item.nAction;
    f->bAction = static_cast<uint8_t>(nAction);
    // 5. The offset, by the order type it belongs to.
    if (item.fOffset != 0 && !typeName.empty()) {
        if (IsStopOrderType(typeName.c_str()) && strncmp(typeName.c_str(), "Trail", 5) != 0)
            f->fStopPrice = item.fOffset;
        else if (strncmp(typeName.c_str(), "Trail", 5) == 0)
            f->fStopPrice = item.fOffset;
        else if (IsDiscOrderType(typeName.c_str()) || IsPegOrderType(typeName.c_str()))
            f->fOffset = item.fOffset + 20.0f;
        else if (nAction != 4 || bFromQuote || bFromOrder)
            fPrice += item.fOffset;
    }
    // A negative offset can take a low price below zero: 0.03 with -0.05 ends as 0.
    f->fPrice = fPrice < 0 ? 0 : fPrice;
    // Account: the row's (work and parent orders), else the item's; never another login's.
    std::string account = !row.account.empty() ? row.account : Field(item.szAccount, sizeof item.szAccount);
    const char* pszLogin = GetLoginAccount();
    // With no login account known, the chosen account stands.
    if (pszLogin && *pszLogin && account != pszLogin) account = pszLogin;
    CopyField(f->szAccount, account.c_str());
    if (const char* pszUser = GetLoginUser()) CopyField(f->szUser, pszUser);
}

// False (refused, logged and shown) when the order's user is not the login user (any case).
bool CheckOrderUser(const char* pszKind, const std::string& user)
{
    // A missing login user counts as empty text, so then only an order without a user passes.
    const char* pszLogin = GetLoginUser() ? GetLoginUser() : "";
    if (strcasecmp(user.c_str(), pszLogin) == 0) return true;
    char sz[128];
    snprintf(sz, sizeof sz, "%s Order User [%s] Does Not Match Current User [%s]", pszKind, user.c_str(), pszLogin);
    Refuse(sz, "Order Ticket Cancelled!");
    return false;
}

} // namespace

void LoadOtMenus()
{
    // Clearing first makes a second load replace the list instead of appending to it; changes not
    // yet saved are lost.
    FreeOtMenus();
    s_items.reserve(kGrowBy);
    // Binary mode matters: text mode on Windows would translate line-end bytes inside the records
    // and shift every field after them.
    FILE* fp = fopen(kOtMenusFile, "rb");
    if (!fp) return;
    OtMenuItem m;
    // A short last record (a file cut off mid-write) is dropped whole.
    while (fread(&m, 1, sizeof m, fp) == sizeof m) {
        Terminate(&m);
        Reserve();
        s_items.push_back(m);
    }
    fclose(fp);
}

bool SaveOtMenus()
{
    // Returning false on a short write reports the failure to WriteFileReplacing. The list in
    // memory is not changed, so indexes stay the same after a save.
    return WriteFileReplacing(kOtMenusFile, "wb", [](FILE* fp) {
        for (const OtMenuItem& m : s_items)
            if (!IsDeleted(m) && fwrite(&m, 1, sizeof m, fp) != sizeof m) return false;
        return true;
    });
}

void FreeOtMenus()
{
    s_items.clear();
    // clear() alone keeps the capacity; this asks for the memory to be given back too.
    s_items.shrink_to_fit();
}

int OtMenuItemCount() { return static_cast<int>(s_items.size()); }

OtMenuItem* OtMenuItemAt(int n) { return n >= 0 && n < OtMenuItemCount() ? &s_items[n] : nullptr; }

int GetOtMenuCount() { return OtMenuItemCount() + 1; }

int GetOtMenuItemText(int nIndex, char* psz, int cb)
{
    if (!psz || cb <= 0) return 0;
    psz[0] = 0;
    // Tested before the item lookup, which returns null for this index. With three items, 0 to 2
    // are names, 3 is the setup entry and 4 returns 0 with psz emptied.
    if (nIndex == OtMenuItemCount()) {
        snprintf(psz, cb, "%s", kOtMenuSetupName);
        return 1;
    }
    const OtMenuItem* m = OtMenuItemAt(nIndex);
    if (!m || !m->szName[0]) return 0;
    snprintf(psz, cb, "%s", m->szName);
    return 1;
}

// The buffer must hold OT_NAME_CHARS (1024) bytes, as its size is not passed.
int GetOtMenuItemName(int nIndex, char* psz1024) { return GetOtMenuItemText(nIndex, psz1024, OT_NAME_CHARS); }

// Case-sensitive, while added names are stored in upper case, so a caller must pass the stored
// spelling. The first match wins.
OtMenuItem* FindOtMenuItem(const char* pszName)
{
    if (!pszName) return nullptr;
    for (OtMenuItem& m : s_items)
        if (strncmp(m.szName, pszName, sizeof m.szName) == 0) return &m;
    return nullptr;
}

OtMenuItem* AddOrUpdateOtMenuItem(const OtMenuItem& item)
{
    // Works on a copy, so the argument may itself be an item of the list, which Reserve can move.
    OtMenuItem m = item;
    Terminate(&m);
    // Done before the lookup, so that "Buy 100" updates "BUY 100" instead of adding a second item.
    for (char* p = m.szName; *p; ++p) *p = static_cast<char>(toupper(static_cast<unsigned char>(*p)));
    if (!isalpha(static_cast<unsigned char>(m.szName[0]))) return nullptr;
    OtMenuItem* p = FindOtMenuItem(m.szName);
    if (p) {
        *p = m;
    } else {
        Reserve();
        s_items.push_back(m);
        p = &s_items.back();
    }
    ClaimOtExchTypeDefault(p);
    return p;
}

// Items are told apart by address, so pItem must point into the list; given a copy, this would
// also clear the listed item's own default.
void ClaimOtExchTypeDefault(OtMenuItem* pItem)
{
    if (!pItem || !pItem->szExchTypeDefault[0]) return;
    for (OtMenuItem& m : s_items)
        if (&m != pItem && strcmp(m.szExchTypeDefault, pItem->szExchTypeDefault) == 0) m.szExchTypeDefault[0] = 0;
}

int GetRouteOrderTypeIndex(const char* pszRoute, const char* pszOrderType)
{
    if (!pszRoute || !*pszRoute || !pszOrderType || !*pszOrderType) return -1;
    for (int i = 0; i < MAX_ROUTES; ++i) {
        const tdRouteEntry& e = g_aRoutes[i];
        if (!e.szName[0] || strncmp(e.szName, pszRoute, sizeof e.szName) != 0) continue;
        // The type list ends at its first empty text. The first route entry of that name decides,
        // even if the type is not in it.
        for (int k = 0; k < ROUTE_LIST_ITEMS && e.aszOrderTypes[k][0]; ++k)
            if (strncmp(e.aszOrderTypes[k], pszOrderType, ROUTE_TEXT) == 0) return k;
        return -1;
    }
    return -1;
}

INT_PTR TicketFromMenuItem(const char* pszName, tdOrderFormRec* pForm, int nFlags, const OtPositionRow* pRow,
                           tdOrderFormRec* pFormOut)
{
    if (pszName && strcmp(pszName, kOtMenuSetupName) == 0) return ShowOrderTicketDlg(nullptr, nFlags, pForm);
    const OtMenuItem* m = FindOtMenuItem(pszName);
    if (!m) return 0;
    RowFacts row;
    // The row takes precedence over the form; with neither, the symbol is empty and a percentage
    // works out to 0 shares.
    if (pRow) {
        row.symbol = Field(pRow->szSymbol, sizeof pRow->szSymbol);
        row.nQuantity = pRow->nQuantity;
    } else if (pForm) {
        row.symbol = Field(pForm->szSymbol, sizeof pForm->szSymbol);
        row.nQuantity = pForm->nShares;
    }
    tdOrderFormRec f;
    BuildForm(*m, row, &f);
    // Has to follow BuildForm, which has just filled in the item's action and the login account
    // that the staged form's values replace.
    if ((nFlags & OT_TICKET_STAGED) && pForm) {
        memcpy(f.szAccount, pForm->szAccount, sizeof f.szAccount);
        f.szAccount[sizeof f.szAccount - 1] = 0;
        memcpy(f.szStageText, pForm->szStageText, 19);
        f.bAction = pForm->bAction;
        memcpy(f.ab633, pForm->ab633, sizeof f.ab633);
        f.bStageFlags = static_cast<uint8_t>(pForm->bStageFlags | FORM_STAGE_STAGED);
        CloseOrderEntrySetting = true;
    }
    if (pFormOut) *pFormOut = f;
    // The result is a window handle only when the launch flag is set. Otherwise it is the item's
    // flags, so 0 can mean an unknown name or an item without flags.
    if (m->bFlags & OT_FLAG_LAUNCH) return reinterpret_cast<INT_PTR>(OpenLevel2ForWorkOrder(nullptr, &f));
    return m->bFlags;
}

INT_PTR TicketFromWorkOrder(const char* pszName, int, const OtWorkOrder* w, tdOrderFormRec* pFormOut)
{
    if (pszName && strcmp(pszName, kOtMenuSetupName) == 0) return ShowOrderTicketDlg(nullptr, 0, nullptr);
    const OtMenuItem* m = FindOtMenuItem(pszName);
    if (!m || !w) return 0;
    // For 1000 ordered, 400 filled and a third quantity of 100, 500 are left. This is tested
    // before the user, so a completed order is refused for that reason whoever owns it.
    int nLeaves = w->nQuantity - w->nFilled - w->nThirdQuantity;
    if (nLeaves <= 0) {
        Refuse("No Leaves To Execute. Work Order Complete.", "Order Ticket Cancelled!");
        return 0;
    }
    if (!CheckOrderUser("Work", Field(w->szUser, sizeof w->szUser))) return 0;
    RowFacts row;
    row.symbol = Field(w->szSymbol, sizeof w->szSymbol);
    row.route = Field(w->szRoute, sizeof w->szRoute);
    row.orderType = Field(w->szOrderType, sizeof w->szOrderType);
    row.account = Field(w->szAccount, sizeof w->szAccount);
    row.nQuantity = w->nQuantity;
    row.nLeavesCap = nLeaves;
    row.bHasOrderPrice = true;
    row.fOrderPrice = w->fPrice;
    row.nSide = w->nSide;
    tdOrderFormRec f;
    BuildForm(*m, row, &f);
    f.nWorkOrderId = w->nWorkOrderId;
    CopyField(f.szLinkedText, Field(w->szLinkText, sizeof w->szLinkText).c_str());
    // Takes only bit 7 from the work order and the other bits from the form: 0x85 contributes
    // 0x80. The next line does the same with the low two bits.
    f.bRouteFlags = static_cast<uint8_t>((f.bRouteFlags & 0x7F) | (w->bRouteFlags & 0x80));
    f.bTicketFlags = static_cast<uint8_t>((f.bTicketFlags & ~0x03) | (w->bTicketFlags & 0x03));
    if (pFormOut) *pFormOut = f;
    if (m->bFlags & OT_FLAG_LAUNCH) return reinterpret_cast<INT_PTR>(OpenLevel2ForWorkOrder(nullptr, &f));
    return m->bFlags;
}

HWND TicketFromParentOrder(const char* pszName, int, const tdOrderFormRec* p, tdOrderFormRec* pFormOut)
{
    if (pszName && strcmp(pszName, kOtMenuSetupName) == 0) {
        ShowOrderTicketDlg(nullptr, 0, nullptr);
        return nullptr;
    }
    const OtMenuItem* m = FindOtMenuItem(pszName);
    if (!m || !p) return nullptr;
    if (!CheckOrderUser("Parent", Field(p->szUser, sizeof p->szUser))) return nullptr;
    RowFacts row;
    row.symbol = Field(p->szSymbol, sizeof p->szSymbol);
    row.route = Field(p->szRoute, sizeof p->szRoute);
    row.account = Field(p->szAccount, sizeof p->szAccount);
    row.nQuantity = p->nShares;
    // Only in this mode do the parent's shares cap the ticket: an item asking for 200 percent of
    // 500 is cut from 1000 to 500.
    if (g_nOmsMode == 2) row.nLeavesCap = p->nShares;
    row.bHasOrderPrice = true;
    row.fOrderPrice = p->fPrice;
    row.nSide = p->bAction;
    row.bParent = true;
    tdOrderFormRec f;
    BuildForm(*m, row, &f);
    // The parent's own order type, by position in its route, when it has both.
    if (!row.route.empty() && p->bOrderType) f.bOrderType = p->bOrderType;
    f.nWorkOrderId = p->nWorkOrderId;
    memcpy(f.szLinkedText, p->szLinkedText, sizeof f.szLinkedText);
    f.szLinkedText[sizeof f.szLinkedText - 1] = 0;
    f.bRouteFlags = static_cast<uint8_t>((f.bRouteFlags & 0x7F) | (p->bRouteFlags & 0x80));
    f.bTicketFlags = static_cast<uint8_t>((f.bTicketFlags & ~0x03) | (p->bTicketFlags & 0x03));
    if (pFormOut) *pFormOut = f;
    return OpenLevel2ForWorkOrder(nullptr, &f);
}

const char* LastOtTicketRefusal() { return s_lastRefusal.c_str(); }

int OpenSymbolInLinkGroup(const char* pszSymbol, int, int nLinkGroup)
{
    // The group is passed on as a single char, so values outside 1 to 255 are dropped; 256 would
    // turn into 0. The result is 1 even when nothing was broadcast.
    if (pszSymbol && pszSymbol[0] && nLinkGroup > 0 && nLinkGroup < 256 && g_Host.pfnBroadcastGroupSymbol)
        g_Host.pfnBroadcastGroupSymbol(pszSymbol, static_cast<char>(nLinkGroup));
    return 1;
}
