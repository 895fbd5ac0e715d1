// The entry area of the work-order window: new, edit, save, delete and clear of one work order,
// its action buttons and order types, and the host's order-ticket entries.
#define PELLWORTH_BUILD
#include "WorkOrderWnd.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "PellworthRes.h"
#include "orders/OrderGuard.h"

namespace {

// Clearing the whole field first wipes the rest of a longer earlier text and leaves a terminator
// as long as nMax is below cbField. nMax must not exceed cbField, as only nMax limits the copy.
void CopyText(char* pDst, size_t cbField, const std::string& s, size_t nMax)
{
    memset(pDst, 0, cbField);
    memcpy(pDst, s.data(), s.size() < nMax ? s.size() : nMax);
}

// The length is bounded by the field, so a text that fills it to the last byte is read without a
// terminator.
std::string Field(const char* p, size_t cb) { return std::string(p, strnlen(p, cb)); }

const char* const kActionNames[4] = {"IDB_WO_BUY", "IDB_WO_COVER", "IDB_WO_SELL", "IDB_WO_SHORT"};
// In step with the names above and with the buttons from IDC_WO_BUY on: index 1 is Cover with code
// 14, index 3 is Short with code 13.
const int8_t kActionCodes[4] = {11, 14, 12, 13};

void AddIfAbsent(CComboBox& c, const std::string& s)
{
    if (!s.empty() && c.FindStringExact(-1, s) == CB_ERR)
        c.AddString(s);
}

void SelectText(CComboBox& c, const std::string& s)
{
    int n = c.FindStringExact(-1, s);
    // Selecting CB_ERR empties the edit part, so a text missing from the list has to be written
    // after this call.
    c.SetCurSel(n);
    if (n == CB_ERR)
        c.SetWindowText(s);
}

} // namespace

// An nSelected outside 0 to 3, such as -1, gives all four buttons their unselected pictures.
void VirtWorkOrderList::SetActionPictures(int nSelected)
{
    CResourceScope scope(PellworthModule());
    for (int i = 0; i < 4; ++i) {
        std::string base = kActionNames[i];
        if (i == nSelected)
            m_actionButtons[i].LoadBitmaps(base + "SEL", base + "D", base + "SEL");
        else
            m_actionButtons[i].LoadBitmaps(base + "U", base + "D", base + "F");
        m_actionButtons[i].Invalidate();
    }
}

void VirtWorkOrderList::SelectAction(int nAction)
{
    // The index stays here until SaveWorkOrderEntry turns it into the record's action code.
    g_nWorkOrderAction = nAction;
    SetActionPictures(nAction);
}

// Builds the whole record first, then checks it, and sends a request only when each check passes.
// A refusal returns early, leaving the entry and the edit mode as they were. m_nEditWorkOrderId
// decides between changing an order and adding one.
void VirtWorkOrderList::SaveWorkOrderEntry()
{
    UpdateData(true);
    tdWorkOrderRec w = {};
    // Starting from the stored record keeps the values that the entry area has no field for; a new
    // order starts from zeros.
    if (m_nEditWorkOrderId)
        if (const tdWorkOrderRec* p = GetWorkOrderRec(nullptr, m_nEditWorkOrderId, nullptr))
            w = *p;
    w.nVolume = atoi(m_strVolume.c_str());
    w.fPrice = (float)atof(m_strPrice.c_str()); // "MKT" reads as 0
    w.fPriceLimit = (float)atof(m_strLimit.c_str());
    CopyText(w.szSymbol, sizeof w.szSymbol, m_strSymbol, 19);
    CopyText(w.szUser, sizeof w.szUser, m_strUserText, 15);
    CopyText(w.szAccount, sizeof w.szAccount, m_strAccountText, 15);
    CopyText(w.szShortSell, sizeof w.szShortSell, m_strShortSell, 7);
    CopyText(w.szName, sizeof w.szName, m_strName, 10);
    CopyText(w.szInstructions, sizeof w.szInstructions, m_strInstructions, 19);
    CopyText(w.szNotes, sizeof w.szNotes, m_strNotes, 19);
    CopyText(w.szOrderType, sizeof w.szOrderType, m_strOrderTypeText, 19);
    CopyText(w.szGroup, sizeof w.szGroup, m_strGroupText, 15);
    // These two come from WO_SetUserInfo, not from the screen, so saving an edited order also puts
    // the current user's values in. The field on screen is m_strEnteredByField.
    CopyText(w.szEnteredBy, sizeof w.szEnteredBy, m_strEnteredBy, 15);
    CopyText(w.szEnterDomain, sizeof w.szEnterDomain, m_strEnterDomain, 15);
    CopyText(w.szRoute, sizeof w.szRoute, m_strRouteText, 15);
    AddIfAbsent(m_users, m_strUserText);
    AddIfAbsent(m_groups, m_strGroupText);
    int nExp = m_expiration.GetCurSel();
    // The low two bits of bFlags hold the expiration, using the item data 0 to 2 set in
    // OnInitDialog. Without a selection they stay unchanged.
    if (nExp != CB_ERR)
        w.bFlags = (uint8_t)((w.bFlags & ~0x03) | (m_expiration.GetItemData(nExp) & 0x03));
    // Index 4 means that no button was chosen. The action then stays as it was, which for a new
    // order is 0 and is refused below.
    if (g_nWorkOrderAction >= 0 && g_nWorkOrderAction < 4)
        w.nAction = kActionCodes[g_nWorkOrderAction];
    int nComm = m_commType.GetCurSel();
    LPARAM k = nComm == CB_ERR ? -1 : m_commType.GetItemData(nComm);
    if (nComm == CB_ERR) {
        // Bit 0x08 says that an override applies, and bits 0x30 hold its kind. No selection is
        // stored as kind 3 without an override, which LoadWorkOrderEntry shows as "Normal".
        w.bFlags = (uint8_t)((w.bFlags & ~0x08) | 0x30);
    } else if (k < 0) {
        w.bFlags = (uint8_t)(w.bFlags & ~0x08);
    } else {
        // The whole field: a price such as 125.50 keeps its cents.
        float fOverride = (float)atof(m_strCommOverride.c_str());
        int nKind = (int)k;
        if (nKind == 0 && w.nVolume != 0) {
            // For example, 50.00 on 1000 shares is stored as 0.05 with kind 1, so the flag bits
            // become 0x18. The volume test above prevents a division by zero.
            fOverride /= (float)w.nVolume; // a fixed amount becomes its share of each share
            nKind = 1;
        }
        w.fCommOverride = fOverride;
        w.bFlags = (uint8_t)((w.bFlags & ~0x38) | 0x08 | ((nKind & 3) << 4));
    }
    // The field is filled with leading zeros, which atoi reads as decimal: "000000123" gives 123,
    // and an empty text gives 0.
    w.nParentId = atoi(m_strParent.c_str());
    // "MKT" reads as price 0, so an entry holding nothing but that price still counts as empty.
    if (!w.szSymbol[0] && !w.szAccount[0] && w.nVolume == 0 && w.fPrice == 0) {
        Message("No data supplied. Cannot add workorder.");
        return;
    }
    if (w.nAction == 0) {
        Message("Please select a Buy/Sell Action.");
        return;
    }
    // An order without a symbol can pass with just an account and an action.
    if (!w.szSymbol[0] && (w.nVolume != 0 || w.fPrice != 0)) {
        Message("Shares and Price cannot be specified for unspecified symbols.");
        return;
    }
    // A symbol's order: a volume given is a whole number above 0 that an order carries (none yet
    // is left empty), prices are digits ("MKT" stands for no price).
    if (w.szSymbol[0]) {
        int32_t nVolume = 0;
        int nReason = m_strVolume.find_first_not_of(' ') == std::string::npos
                          ? ORDER_QTY_OK
                          : ReadOrderQuantity(m_strVolume.c_str(), &nVolume);
        if (nReason) {
            char sz[96];
            OrderQuantityRefusal(nReason, "Volume", sz, sizeof sz);
            Message(sz);
            return;
        }
        // A price of blanks or "MKT" in any case skips the check; other text has to be accepted by
        // ReadOrderPriceText.
        for (const std::string* p : {&m_strPrice, &m_strLimit}) {
            double d = 0;
            if (p->find_first_not_of(' ') != std::string::npos && _stricmp(p->c_str(), "MKT") != 0 &&
                !ReadOrderPriceText(p->c_str(), false, &d)) {
                Message("Price contains an invalid character.");
                return;
            }
        }
    }
    if (m_nEditWorkOrderId) {
        RequestEditWorkOrder(&w);
        // Resets m_nEditWorkOrderId, so that the next save adds a new order and does not overwrite
        // this one again.
        LeaveEditMode();
    } else {
        RequestAddWorkOrder(&w);
    }
    if (m_bAutoClear)
        ClearWorkOrderEntry();
}

// Fills the members from the record, or with defaults for null, and shows them through UpdateData.
// It does not enter edit mode; EditSelectedWorkOrder does that afterwards.
void VirtWorkOrderList::LoadWorkOrderEntry(const tdWorkOrderRec* p)
{
    char sz[64];
    if (p) {
        m_strVolume = p->nVolume ? std::to_string((long)p->nVolume) : "";
        // Counterpart of the save, where "MKT" becomes 0 again.
        if (p->fPrice == 0) {
            m_strPrice = "MKT";
        } else {
            snprintf(sz, sizeof sz, "%.4lf", (double)p->fPrice);
            m_strPrice = sz;
        }
        snprintf(sz, sizeof sz, "%.4lf", (double)p->fPriceLimit);
        m_strLimit = sz;
        m_strSymbol = Field(p->szSymbol, sizeof p->szSymbol);
        m_strUserText = Field(p->szUser, sizeof p->szUser);
        m_strGroupText = Field(p->szGroup, sizeof p->szGroup);
        m_strAccountText = Field(p->szAccount, sizeof p->szAccount);
        snprintf(sz, sizeof sz, "%09ld", (long)p->nParentId);
        m_strParent = sz;
        snprintf(sz, sizeof sz, "%09ld", (long)p->nWorkOrderId);
        m_strNumber = sz;
        m_strName = Field(p->szName, sizeof p->szName);
        m_strShortSell = Field(p->szShortSell, sizeof p->szShortSell);
        m_strEnteredByField = Field(p->szEnteredBy, sizeof p->szEnteredBy);
        m_strInstructions = Field(p->szInstructions, sizeof p->szInstructions);
        m_strNotes = Field(p->szNotes, sizeof p->szNotes);
        snprintf(sz, sizeof sz, "%.4f", (double)p->fCommOverride);
        m_strCommOverride = sz;
        int nKind = (p->bFlags >> 4) & 3;
        // The list reads Normal, Per Share, Pct, Fixed, so kinds 1 and 2 equal their positions;
        // kind 3 goes to "Normal".
        m_commType.SetCurSel(nKind == 3 ? 0 : nKind);
        std::string type = Field(p->szOrderType, sizeof p->szOrderType);
        // A blank stands for no type, matching the " " entry that FillWorkOrderTypes puts first.
        m_strOrderTypeText = type.empty() ? " " : type;
        std::string route = Field(p->szRoute, sizeof p->szRoute);
        m_strRouteText = route.empty() ? " " : route;
        int nAction = -1;
        for (int i = 0; i < 4; ++i)
            if (kActionCodes[i] == p->nAction)
                nAction = i;
        for (int i = 0; i < 4; ++i)
            CheckDlgButton(m_hWnd, IDC_WO_BUY + i, BST_UNCHECKED);
        if (nAction >= 0)
            SelectAction(nAction);
        m_expiration.SetCurSel(-1);
        // Searches by item data, not by position, so the order of the entries in the combo does
        // not matter.
        for (int i = 0; i < m_expiration.GetCount(); ++i)
            if ((int)m_expiration.GetItemData(i) == (p->bFlags & 3)) {
                m_expiration.SetCurSel(i);
                break;
            }
    } else {
        m_strVolume.clear();
        m_strPrice = "MKT";
        m_strLimit = "0";
        m_strSymbol.clear();
        m_strUserText.clear();
        m_strGroupText.clear();
        m_strAccountText.clear();
        snprintf(sz, sizeof sz, "%09ld", 0L);
        m_strParent = sz;
        m_strNumber.clear();
        m_strName.clear();
        m_strShortSell.clear();
        m_strEnteredByField.clear();
        m_strInstructions.clear();
        m_strNotes.clear();
        m_strOrderTypeText.clear();
        m_strRouteText.clear();
        m_expiration.SetCurSel(-1);
    }
    UpdateData(false);
    // UpdateData only writes the text; this also selects the matching list entry, which
    // FillWorkOrderTypes looks at first for the route.
    SelectText(m_orderTypes, m_strOrderTypeText);
    SelectText(m_routes, m_strRouteText);
}

void VirtWorkOrderList::EditSelectedWorkOrder()
{
    int nItem = m_workOrderList.GetFirstSelected();
    if (nItem < 0)
        return;
    const tdWorkOrderRec* p = SelectedRecord(nItem);
    bool bFound = p != nullptr;
    if (bFound) {
        // Working on a copy keeps the values steady while the controls are filled, whatever
        // becomes of the stored record.
        tdWorkOrderRec w = *p;
        LoadWorkOrderEntry(&w);
        m_nEditWorkOrderId = (unsigned long)w.nWorkOrderId;
        char sz[16];
        snprintf(sz, sizeof sz, "%09ld", (long)w.nWorkOrderId);
        SetDlgItemTextA(m_hWnd, IDC_WO_NUMBER, sz);
    } else {
        m_nEditWorkOrderId = 0;
        SetDlgItemTextA(m_hWnd, IDC_WO_NUMBER, "");
    }
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_WO_CANCEL), bFound ? SW_SHOW : SW_HIDE);
    SetDlgItemTextA(m_hWnd, IDC_WO_NEW, bFound ? "&Save" : "&New");
    // The action cannot be changed while an order is edited; LeaveEditMode enables the buttons
    // again.
    for (int i = 0; i < 4; ++i)
        EnableWindow(::GetDlgItem(m_hWnd, IDC_WO_BUY + i), !bFound);
}

void VirtWorkOrderList::DeleteSelectedWorkOrder()
{
    // Without a selection the index is negative and SelectedRecord gives null. Only the first
    // selected row is deleted here; the menu's deletes take all selected rows.
    const tdWorkOrderRec* p = SelectedRecord(m_workOrderList.GetFirstSelected());
    if (p)
        RequestDelWorkOrderRec((unsigned long)p->nWorkOrderId);
}

// Leaves the entered texts alone. It also runs when no edit is under way, for instance on each
// newly selected row.
void VirtWorkOrderList::LeaveEditMode()
{
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_WO_CANCEL), SW_HIDE);
    SetDlgItemTextA(m_hWnd, IDC_WO_NEW, "&New");
    m_nEditWorkOrderId = 0;
    for (int i = 0; i < 4; ++i)
        EnableWindow(::GetDlgItem(m_hWnd, IDC_WO_BUY + i), TRUE);
}

void VirtWorkOrderList::ClearWorkOrderEntry()
{
    // Fetches the screen first, so that fields not cleared below, such as the commission override
    // and the auto-clear box, survive the UpdateData(false) further down.
    UpdateData(true);
    for (std::string* s : {&m_strGroupText, &m_strUserText, &m_strAccountText, &m_strParent, &m_strSymbol,
                           &m_strNumber, &m_strShortSell, &m_strName, &m_strPrice, &m_strVolume,
                           &m_strEnteredByField, &m_strRouteText, &m_strInstructions, &m_strNotes,
                           &m_strOrderTypeText})
        s->clear();
    m_strLimit = "0";
    m_expiration.SetCurSel(0);
    g_nWorkOrderAction = 4;
    LeaveEditMode();
    UpdateData(false);
    for (CComboBox* c : {&m_groups, &m_users, &m_accounts, &m_parents, &m_routes, &m_orderTypes})
        c->SetCurSel(-1);
    SetActionPictures(-1);
}

void VirtWorkOrderList::FillWorkOrderTypes()
{
    UpdateData(true);
    int n = m_routes.GetCurSel();
    // While CBN_SELCHANGE is handled, the edit part still shows the previous route, so the list
    // entry is preferred. Typed text serves when nothing is selected.
    std::string route = n != CB_ERR ? m_routes.GetLBText(n) : m_strRouteText;
    m_orderTypes.ResetContent();
    m_orderTypes.AddString(" ");
    if (!m_pfnRouteOrderTypes)
        return;
    // The callback is told 1024 bytes although the buffer is larger, and the last byte is zeroed
    // afterwards, so the scan below is sure to end.
    std::vector<char> buf(10240, '\0');
    if (m_pfnRouteOrderTypes(route.c_str(), buf.data(), 1024) <= 0)
        return;
    buf.back() = 0;
    std::string piece;
    for (const char* p = buf.data();; ++p) {
        // Empty pieces are dropped: "LMT,,MKT;STOP" adds LMT, MKT and STOP. The terminator also
        // closes a piece, so the last one is added before the loop ends.
        if (!*p || *p == ',' || *p == ';' || *p == '|') {
            if (!piece.empty())
                m_orderTypes.AddString(piece);
            piece.clear();
            if (!*p)
                break;
        } else {
            piece += *p;
        }
    }
}

void VirtWorkOrderList::RefreshTicketButtons()
{
    if (!m_pfnTicketMenuName || !m_pfnTicketMenuCount || !m_pfnOpenTicket)
        return;
    // The host's setup entry gets no button. A count of 3 shows buttons 1 and 2 and hides 3 and 4;
    // a count of 0 gives -1 and hides all four.
    int n = m_pfnTicketMenuCount() - 1;
    m_ticketMenuNames.clear();
    int i = 0;
    for (; i < n && i < 4; ++i) {
        char sz[1024] = "";
        m_pfnTicketMenuName(i, sz);
        sz[sizeof sz - 1] = 0;
        SetDlgItemTextA(m_hWnd, IDC_WO_TICKET1 + i, sz);
        ::ShowWindow(::GetDlgItem(m_hWnd, IDC_WO_TICKET1 + i), SW_SHOW);
        m_ticketMenuNames.push_back(sz);
    }
    for (; i < 4; ++i)
        ::ShowWindow(::GetDlgItem(m_hWnd, IDC_WO_TICKET1 + i), SW_HIDE);
}

void VirtWorkOrderList::ShowWorkOrderMenu(const NMITEMACTIVATE* pClick)
{
    m_ticketMenuNames.clear();
    // The list tells which item the click hit and where it was.
    if (!pClick || pClick->iItem < 0)
        return;
    POINT pt = pClick->ptAction;
    ClientToScreen(m_workOrderList.m_hWnd, &pt);
    CResourceScope scope(PellworthModule());
    CMenu menu;
    if (!menu.LoadMenu(IDR_WORK_ORDER_MENU))
        return;
    HMENU h = menu.GetSubMenu(0);
    if (m_pfnTicketMenuName && m_pfnTicketMenuCount && m_pfnOpenTicket && m_pfnTicketMenuCount() > 0) {
        AppendMenuA(h, MF_SEPARATOR, 0, nullptr);
        int n = m_pfnTicketMenuCount();
        // Unlike the buttons, the menu includes the setup entry. Names are stored by position, so
        // the command id minus ID_WO_TICKET_FIRST finds them again; entries beyond the id range
        // are left out.
        for (int i = 0; i < n && ID_WO_TICKET_FIRST + i <= ID_WO_TICKET_LAST; ++i) {
            char sz[1024] = "";
            m_pfnTicketMenuName(i, sz);
            sz[sizeof sz - 1] = 0;
            AppendMenuA(h, MF_STRING, (UINT_PTR)(ID_WO_TICKET_FIRST + i), sz);
            m_ticketMenuNames.push_back(sz);
        }
    }
    // No return code is requested, so the choice arrives later as WM_COMMAND, after this menu
    // object is gone. Hence the names are kept in a member.
    CMenu::TrackPopupMenu(h, TPM_RIGHTBUTTON, pt.x, pt.y, this);
}

void VirtWorkOrderList::OpenTicketFromMenu(int nCommand)
{
    // Mode 2 may ask about children; on Cancel the list is empty and no ticket opens.
    std::vector<tdWorkOrderRec> recs = CollectSelectedWorkOrders(2);
    size_t i = (size_t)(nCommand - ID_WO_TICKET_FIRST);
    if (i < m_ticketMenuNames.size() && !recs.empty() && m_pfnOpenTicket) {
        // The callback takes a writable char*, so it gets a copy and the stored name stays intact.
        std::string name = m_ticketMenuNames[i];
        m_pfnOpenTicket(&name[0], (int)recs.size(), recs.data());
    }
    // The menu replaced the shared name list; this rebuilds it to match the ticket buttons.
    RefreshTicketButtons();
}
