// The work-order window: its exports, its two lists with their columns, colours and tree, the
// tabs of the orders list, the route list file, and the window's settings, layout and link group.
#define PELLWORTH_BUILD
#include "WorkOrderWnd.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "PellworthRes.h"

// The one window object. Window() creates it on first need and PELLW_KillWin deletes it; the
// object can exist long before its window does.
VirtWorkOrderList* g_pWorkOrderWindow = nullptr;
// Index of the chosen action button: 0 Buy, 1 Cover, 2 Sell, 3 Short, 4 none.
int g_nWorkOrderAction = 4;

HINSTANCE PellworthModule()
{
    // The address of this function identifies the module it lives in, so resources are looked up
    // in this library and not in the host. The lookup runs once.
    static HINSTANCE h = MfcModuleOf(reinterpret_cast<const void*>(&PellworthModule));
    return h;
}

namespace {

// Each entry needs a bar on both sides, because ValueListText searches for "|code=" and reads up
// to the next bar. Codes 11 to 14 are the ones the entry area stores.
const char kActionList[] = "|0=---|1=Buy|2=Sell|3=Short|11=BUY|12=SELL|13=SHORT|14=COVER|";

tdFieldData Col(const char* pszName, int nWidth, int nIndex, int nOffset, int nType, const char* pszFormat = "")
{
    tdFieldData f = {};
    // The structure was zeroed and one byte is held back, so a name that is too long is cut but
    // still terminated.
    strncpy(f.szName, pszName, sizeof f.szName - 1);
    f.nWidth = nWidth;
    f.nIndex = nIndex;
    f.nOffset = nOffset;
    f.nType = nType;
    strncpy(f.szFormat, pszFormat, sizeof f.szFormat - 1);
    return f;
}

// Offsets are byte positions in tdWorkOrderRec and must follow any change of its layout.
// WorkOrderCellText goes by position in this list (2 Action, 5 Price), so a column inserted before
// those shifts its tests too. The empty entry ends the list.
const std::vector<tdFieldData>& WorkOrderColumns()
{
    // Static, because the report is handed a pointer to this data and the pointer has to stay
    // valid.
    static const std::vector<tdFieldData> v = {
        Col("OrderNo", 100, 1, 0, 3, "%09ld"), Col("Account", 70, 7, 72, 1),
        Col("Action", 40, -1, 0, 0, kActionList), Col("Symbol", 70, 6, 106, 1),
        Col("TotShares", 70, -1, 136, 2), Col("Price", 70, -1, 184, 0), Col("Executed", 70, -1, 176, 2),
        Col("Pending", 70, -1, 148, 2), Col("Leaves", 70, -1, 164, 2), Col("AvgPrice", 70, -1, 200, 4, "%.4lf"),
        Col("Name", 70, -1, 205, 1), Col("EnterDomain", 70, 5, 56, 1), Col("Date", 70, -1, 232, 3),
        Col("Time", 70, -1, 236, 8), Col("Instruct", 70, -1, 264, 1), Col("Notes", 70, -1, 284, 1),
        Col("User", 70, -1, 8, 1), Col("Group", 70, -1, 324, 1), tdFieldData{}};
    return v;
}

// The orders base's record as this window reads it (the 800-byte trade record).
enum {
    ORD_USER = 0, ORD_ACCOUNT = 16, ORD_DOMAIN = 32, ORD_SYMBOL = 50, ORD_NUMBER = 88, ORD_WORK_ORDER = 108,
    ORD_SHARES = 112, ORD_PRICE = 124, ORD_ACTION = 153, ORD_STATUS = 157, ORD_DATE = 163, ORD_TIME = 172,
    ORD_ROUTE = 225, ORD_PENDING = 244, ORD_EXECUTED = 248, ORD_AVG_PRICE = 272
};

// The columns with an index of their own are the ones the tabs activate: WoNo (100), OrderNo (2)
// and Pending (3). OrderCellText and OnOrdersTabChanged address columns by position here, so
// reordering the list means changing both.
const std::vector<tdFieldData>& OrderColumns()
{
    static const std::vector<tdFieldData> v = {
        Col("WoNo", 70, 100, ORD_WORK_ORDER, 2, "%09ld"), Col("OrderNo", 90, 2, ORD_NUMBER, 1),
        Col("Symbol", 70, -1, ORD_SYMBOL, 1), Col("Action", 60, -1, ORD_ACTION, 0, kActionList),
        Col("Shares", 60, -1, ORD_SHARES, 2), Col("Price", 70, -1, ORD_PRICE, 4, "%.4lf"),
        Col("User", 70, -1, ORD_USER, 1), Col("Domain", 70, -1, ORD_DOMAIN, 1),
        Col("Account", 70, -1, ORD_ACCOUNT, 1), Col("Status", 70, -1, 0, 0),
        Col("ExeShares", 60, -1, ORD_EXECUTED, 2), Col("Pending", 60, 3, ORD_PENDING, 2),
        Col("AvgPrice", 70, -1, ORD_AVG_PRICE, 5, "%.4lf"), Col("Route", 70, -1, ORD_ROUTE, 1),
        Col("Date", 70, -1, ORD_DATE, 1), Col("Time", 70, -1, ORD_TIME, 1), tdFieldData{}};
    return v;
}

int32_t I32(const void* p, int nOffset)
{
    int32_t v;
    // A byte copy works at any offset, whatever the alignment of the record.
    memcpy(&v, static_cast<const char*>(p) + nOffset, 4);
    return v;
}

int8_t I8(const void* p, int nOffset) { return static_cast<const int8_t*>(p)[nOffset]; }

bool Put(char* psz, int n, const std::string& s)
{
    // Text longer than the cell buffer is cut; snprintf still terminates it.
    snprintf(psz, (size_t)n, "%s", s.c_str());
    return true;
}

// Returning true means that psz holds the text; false is returned for the columns not handled
// here, whose type and format stand in WorkOrderColumns.
bool WorkOrderCellText(tdDbase*, int, const void* p, int nColumn, char* psz, int n)
{
    if (!p)
        return false;
    const tdWorkOrderRec* w = static_cast<const tdWorkOrderRec*>(p);
    if (nColumn == 2)
        return Put(psz, n, ValueListText(kActionList, w->nAction));
    if (nColumn == 5) {
        // A zero price is a market order, shown just as the entry area shows it.
        if (w->fPrice == 0)
            return Put(psz, n, "MKT");
        snprintf(psz, (size_t)n, "%.4lf", (double)w->fPrice);
        return true;
    }
    return false;
}

bool OrderCellText(tdDbase*, int, const void* p, int nColumn, char* psz, int n)
{
    if (!p)
        return false;
    if (nColumn == 3)
        return Put(psz, n, ValueListText(kActionList, I8(p, ORD_ACTION)));
    if (nColumn == 9)
        return Put(psz, n, WorkOrderStatusText(I8(p, ORD_STATUS)));
    return Put(psz, n, "???");
}

// No single cell gets a colour of its own; the colours are chosen for whole rows below.
bool DeclineFieldColors(tdDbase*, int, const void*, int, COLORREF&, COLORREF&) { return false; }

// White only until OnInitDialog puts the system's window colour here; the row functions use it as
// background.
COLORREF g_clrWindow = RGB(255, 255, 255);

// The first match wins: pending shares dark red, leaves dark blue, fully executed green, the rest
// black. An order of 1000 with 1000 executed and nothing pending or left is green; one with a
// total of 0 stays black.
bool WorkOrderRowColors(tdDbase*, int, const void* p, COLORREF& text, COLORREF& back)
{
    const tdWorkOrderRec* w = static_cast<const tdWorkOrderRec*>(p);
    back = g_clrWindow;
    if (w->nPendingShares != 0)
        text = RGB(127, 0, 0);
    else if (w->nLeaves != 0)
        text = RGB(0, 0, 127);
    else if (w->nExecutedShares == w->nTotalShares && w->nTotalShares > 0)
        text = RGB(0, 127, 0);
    else
        text = RGB(0, 0, 0);
    return true;
}

// Pending shares outrank the status. From status 1 up the executed shares decide: a canceled order
// (4) with 200 executed is green, with none black. Placed and received orders (-1, -2) are bright
// red, confirmed ones (0) dark red.
bool OrderRowColors(tdDbase*, int, const void* p, COLORREF& text, COLORREF& back)
{
    back = g_clrWindow;
    int nStatus = I8(p, ORD_STATUS);
    if (I32(p, ORD_PENDING) != 0)
        text = RGB(127, 0, 0);
    else if (nStatus >= 1)
        text = I32(p, ORD_EXECUTED) != 0 ? RGB(0, 127, 0) : RGB(0, 0, 0);
    else if (nStatus == -1 || nStatus == -2)
        text = RGB(255, 0, 0);
    else if (nStatus == 0)
        text = RGB(127, 0, 0);
    else
        text = RGB(0, 0, 0);
    return true;
}

bool WorkOrderTreeInfo(tdDbase*, int nIndex, const void* p, int nColumn, int& nLevel, uint64_t& nMask)
{
    // The tree is drawn in the first column, and only while the family index is active; in another
    // sort order the lines would join unrelated rows.
    if (nColumn != 0 || nIndex != WO_INDEX_FAMILY)
        return false;
    const tdWorkOrderRec* w = static_cast<const tdWorkOrderRec*>(p);
    nLevel = w->nTreeLevel;
    nMask = WorkOrderTreeLines(w);
    // The mask is 64 bits wide, so the shifted 1 must be too, or a high bit number would exceed an
    // int.
    if (w->bHasChildren)
        nMask |= 1ull << WO_TREE_HAS_CHILDREN;
    return true;
}

// Lets the host set callbacks, the settings file and user data before the window is shown, since
// the object needs no window handle for these.
VirtWorkOrderList* Window()
{
    if (!g_pWorkOrderWindow)
        g_pWorkOrderWindow = new VirtWorkOrderList;
    return g_pWorkOrderWindow;
}

// A missing file or key gives pszDefault. The value is cut at 255 characters by the buffer and
// then at nMax.
std::string Profile(const std::string& file, const char* pszSection, const char* pszKey, const char* pszDefault,
                    size_t nMax)
{
    char sz[256];
    GetPrivateProfileStringA(pszSection, pszKey, pszDefault, sz, sizeof sz, file.c_str());
    std::string s = sz;
    return s.substr(0, nMax);
}

void WriteProfile(const std::string& file, const char* pszSection, const char* pszKey, const std::string& value)
{
    WritePrivateProfileStringA(pszSection, pszKey, value.c_str(), file.c_str());
}

RECT ChildRect(HWND hParent, int nId)
{
    RECT r = {};
    HWND h = GetDlgItem(hParent, nId);
    ::GetWindowRect(h, &r);
    // Converts both corners from screen to the parent's client coordinates, the system MoveChild
    // expects.
    MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

void MoveChild(HWND hParent, int nId, const RECT& r)
{
    // Does not repaint; the callers move several controls and then invalidate the window once.
    MoveWindow(GetDlgItem(hParent, nId), r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
}

} // namespace

// ---- texts ----

std::string WorkOrderStatusText(int nStatus)
{
    switch (nStatus) {
    case -8: return "Stopped";
    case -7: return "WILL_LOCK";
    case -6: return "Cancel Sent";
    case -5: return "Cancel Received";
    case -4: return "Cancel Placed";
    case -3: return "Sent to server";
    case -2: return "Received";
    case -1: return "Placed";
    case 0: return "Confirmed";
    case 1: return "PartFill";
    case 2: return "Filled";
    case 3: return "Expired";
    case 4: return "Canceled";
    case 6: return "Pending Cancel/Replace";
    case 8: return "Rejected";
    // Codes without a name, such as 5 and 7, come out as "Invalid Status 5" and so stay
    // recognisable on screen.
    default: {
        char sz[32];
        snprintf(sz, sizeof sz, "Invalid Status %d", nStatus);
        return sz;
    }
    }
}

std::string ValueListText(const char* pszList, int nCode)
{
    char szKey[24];
    snprintf(szKey, sizeof szKey, "|%d=", nCode);
    const char* p = strstr(pszList, szKey);
    if (!p)
        return "???";
    p += 1; // after that bar
    const char* pEq = strchr(p, '=');
    const char* pBar = strchr(p, '|');
    // Reached when the list lacks its closing bar.
    if (!pEq || !pBar || pBar < pEq)
        return "error";
    return std::string(pEq + 1, pBar);
}

// Returns whether the file could be opened, not whether it held routes: a readable file without a
// fitting line gives true and an empty list.
bool ReadRoutesFile(const char* pszPath, std::vector<std::string>& routes)
{
    routes.clear();
    FILE* f = fopen(pszPath, "rb");
    if (!f)
        return false;
    std::vector<char> line(65536);
    // A line longer than the buffer arrives in pieces, and each piece is then split as a line of
    // its own.
    while (fgets(line.data(), (int)line.size(), f)) {
        std::vector<std::string> fields;
        const char* p = line.data();
        for (;;) {
            // Runs of separators count as one, so empty fields vanish and shift the numbering:
            // "3,,X,ARCA" has the fields 3, X and ARCA. The file is opened in binary mode, so the
            // carriage return has to be skipped here as well.
            while (*p == ' ' || *p == '\t' || *p == ',' || *p == '\r' || *p == '\n')
                ++p;
            if (!*p)
                break;
            const char* q = p;
            while (*q && *q != ',' && *q != ' ' && *q != '\t' && *q != '\r' && *q != '\n')
                ++q;
            std::string field(p, q);
            if (field.size() > 8191)
                field.resize(8191);
            fields.push_back(field);
            p = q;
        }
        // Only lines whose first field is exactly "3" name a route, in the third field: "3,1,ARCA"
        // gives ARCA.
        if (fields.size() >= 3 && fields[0] == "3")
            routes.push_back(fields[2]);
    }
    fclose(f);
    return true;
}

// ---- the window object ----

VirtWorkOrderList::VirtWorkOrderList() : CDialog(IDD_WORK_ORDERS) {}

VirtWorkOrderList::~VirtWorkOrderList()
{
    // Destroying the window here, while the members still exist, lets WM_DESTROY save the settings
    // from them.
    if (m_hWnd && IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
}

void VirtWorkOrderList::SetContextCallbacks(TicketMenuNameCallback pfnName, TicketMenuCountCallback pfnCount,
                                            OpenTicketCallback pfnOpen, SendPortMsgCallback pfnSend,
                                            SpareCallback pfnSpare)
{
    m_pfnTicketMenuName = pfnName;
    m_pfnTicketMenuCount = pfnCount;
    m_pfnOpenTicket = pfnOpen;
    m_pfnSendPortMsg = pfnSend;
    m_pfnSpare = pfnSpare;
}

void VirtWorkOrderList::SetSysCallbacks(RouteOrderTypesCallback pfnRoute, OpenSymbolCallback pfnSymbol)
{
    m_pfnRouteOrderTypes = pfnRoute;
    m_pfnOpenSymbol = pfnSymbol;
}

HWND VirtWorkOrderList::ShowWin(CWnd* pParent, tdDbase* pWorkOrders, tdDbase* pOrders)
{
    VirtWorkOrderList* w = Window();
    // The databases must be set before Create, because OnInitDialog runs inside it and hands them
    // to the reports. A window that already exists is only shown and raised.
    w->m_pWorkOrderDb = pWorkOrders;
    w->m_pOrdersDb = pOrders;
    if (!w->m_hWnd && !w->Create(IDD_WORK_ORDERS, pParent))
        return nullptr;
    ::ShowWindow(w->m_hWnd, SW_SHOW);
    BringWindowToTop(w->m_hWnd);
    return w->m_hWnd;
}

// Runs in both directions: UpdateData(true) reads the controls into the members, UpdateData(false)
// writes them back. Several combos are bound twice, once as control and once as text.
void VirtWorkOrderList::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_WO_LIST, m_workOrderList);
    DDX_Control(pDX, IDC_WO_ORDERS, m_ordersList);
    DDX_Control(pDX, IDC_WO_TABS, m_tabs);
    DDX_Control(pDX, IDC_WO_ACCOUNT, m_accounts);
    DDX_Control(pDX, IDC_WO_USER, m_users);
    DDX_Control(pDX, IDC_WO_ROUTE, m_routes);
    DDX_Control(pDX, IDC_WO_EXPIRATION, m_expiration);
    DDX_Control(pDX, IDC_WO_ORDERTYPE, m_orderTypes);
    DDX_Control(pDX, IDC_WO_GROUP, m_groups);
    DDX_Control(pDX, IDC_WO_COMM_TYPE, m_commType);
    DDX_Control(pDX, IDC_WO_PARENT, m_parents);
    DDX_Text(pDX, IDC_WO_VOLUME, m_strVolume);
    DDX_Text(pDX, IDC_WO_SYMBOL, m_strSymbol);
    DDX_Text(pDX, IDC_WO_PRICE, m_strPrice);
    DDX_Text(pDX, IDC_WO_LIMIT, m_strLimit);
    DDX_Text(pDX, IDC_WO_SHORTSELL, m_strShortSell);
    DDX_Text(pDX, IDC_WO_NUMBER, m_strNumber);
    DDX_Text(pDX, IDC_WO_ENTEREDBY, m_strEnteredByField);
    DDX_Text(pDX, IDC_WO_PARENT, m_strParent);
    DDX_Text(pDX, IDC_WO_NAME, m_strName);
    DDX_Text(pDX, IDC_WO_INSTRUCTIONS, m_strInstructions);
    DDX_Text(pDX, IDC_WO_NOTES, m_strNotes);
    DDX_Text(pDX, IDC_WO_COMM_OVRD, m_strCommOverride);
    DDX_Text(pDX, IDC_WO_ACCOUNT, m_strAccountText);
    DDX_Text(pDX, IDC_WO_USER, m_strUserText);
    DDX_Text(pDX, IDC_WO_ROUTE, m_strRouteText);
    DDX_Text(pDX, IDC_WO_ORDERTYPE, m_strOrderTypeText);
    DDX_Text(pDX, IDC_WO_GROUP, m_strGroupText);
    // The check box exchange works on an int, so the flag goes through a local and back.
    int nAutoClear = m_bAutoClear ? 1 : 0;
    DDX_Check(pDX, IDC_WO_AUTOCLEAR, nAutoClear);
    m_bAutoClear = nAutoClear != 0;
}

BOOL VirtWorkOrderList::PreTranslateMessage(MSG* pMsg)
{
    // Tab and the arrow keys move between the controls.
    if (m_hWnd && IsDialogMessageA(m_hWnd, pMsg))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void VirtWorkOrderList::SetHideShowPicture(bool bHidden)
{
    const char* psz = bHidden ? "IDB_WO_HSSHOW" : "IDB_WO_HSHIDE";
    CResourceScope scope(PellworthModule());
    m_hideShow.LoadBitmaps(psz, psz, psz);
}

BOOL VirtWorkOrderList::OnInitDialog()
{
    CResourceScope scope(PellworthModule());
    // Controls bound and fields shown first (the framework's initialisation).
    m_bAutoClear = false;
    CDialog::OnInitDialog();
    m_hideShow.SubclassDlgItem(IDC_WO_HIDESHOW, this);
    for (int i = 0; i < 4; ++i)
        m_actionButtons[i].SubclassDlgItem(IDC_WO_BUY + i, this);
    SetActionPictures(-1);
    SetHideShowPicture(false);

    // Read again at each opening, so a changed system colour takes effect when the window is next
    // created.
    g_clrWindow = GetSysColor(COLOR_WINDOW);
    // A window opened again registers its reports once more: drop the earlier registration.
    if (m_workOrderReport.m_pDatabase)
        DbRemoveNotifyFunc(m_workOrderReport.m_pDatabase, CDBRecReport::Notify, &m_workOrderReport);
    if (m_ordersReport.m_pDatabase)
        DbRemoveNotifyFunc(m_ordersReport.m_pDatabase, CDBRecReport::Notify, &m_ordersReport);
    // The reports get their data, callbacks and columns before the lists are attached and
    // initialised, since the lists draw from them.
    m_workOrderReport.SetDatabase(m_pWorkOrderDb);
    m_workOrderReport.m_pfnIndentInfo = WorkOrderTreeInfo;
    m_workOrderReport.m_pfnFieldText = WorkOrderCellText;
    m_workOrderReport.m_pfnFieldColors = DeclineFieldColors;
    m_workOrderReport.m_pfnRowColors = WorkOrderRowColors;
    m_workOrderReport.SetHeaderInfo(WorkOrderColumns().data());
    m_ordersReport.SetDatabase(m_pOrdersDb);
    m_ordersReport.SetHeaderInfo(OrderColumns().data());
    m_ordersReport.m_pfnFieldText = OrderCellText;
    m_ordersReport.m_pfnFieldColors = DeclineFieldColors;
    m_ordersReport.m_pfnRowColors = OrderRowColors;

    m_workOrderList.SetReportBase(&m_workOrderReport);
    m_workOrderList.SetConfigurationFile(m_strSettingsFile, "WorkOrders");
    m_workOrderList.Initialize();
    m_ordersList.SetReportBase(&m_ordersReport);
    m_ordersList.SetConfigurationFile(m_strSettingsFile, "OrderReport");
    m_ordersList.Initialize();

    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    // The size of the template's layout has to be stored before the settings are read: restoring
    // the coordinates resizes the window, and FitLayoutToClient moves the controls by the
    // difference from this size.
    m_rcSavedClient = rc;
    ReadWindowSettings();
    FillRouteList();

    m_expiration.ResetContent();
    const char* apszExp[3] = {"Day", "Day+", "GTC"};
    // The item data 0, 1 and 2 are the values kept in the low two bits of bFlags. AddString
    // returns the real position, so this holds even in a sorted combo.
    for (int i = 0; i < 3; ++i)
        m_expiration.SetItemData(m_expiration.AddString(apszExp[i]), i);

    // Column 0 belongs to the tab "Selected WorkOrder" chosen below. Setting the tab by code sends
    // no TCN_SELCHANGE, so the column is activated by hand.
    m_ordersReport.SetActiveColumn(0, false);
    m_tabs.InsertItem(0, "All Orders");
    m_tabs.InsertItem(1, "Selected WorkOrder");
    m_tabs.InsertItem(2, "Pending Orders");
    m_tabs.SetCurSel(1);

    m_commType.ResetContent();
    // The item data is the commission kind that the save stores, with -1 for no override. "Per
    // Share" is inserted at 1, ahead of "Fixed", and "Pct" at 2, so the final order is Normal, Per
    // Share, Pct, Fixed. LoadWorkOrderEntry relies on positions 1 and 2.
    m_commType.SetItemData(m_commType.InsertString(0, "Normal"), -1);
    m_commType.SetItemData(m_commType.InsertString(1, "Fixed"), 0);
    m_commType.SetItemData(m_commType.InsertString(1, "Per Share"), 1);
    m_commType.SetItemData(m_commType.InsertString(2, "Pct"), 2);

    // Windows returns the same number for the same name in every program, so blocks can pass
    // between running copies.
    m_nClipboardFormat = RegisterClipboardFormatA("BRHWO_CB");
    RefreshTicketButtons();
    m_expiration.SetCurSel(0);

    RECT rList = ChildRect(m_hWnd, IDC_WO_LIST), rTabs = ChildRect(m_hWnd, IDC_WO_TABS);
    RECT rHeader = {};
    ::GetWindowRect(m_workOrderList.GetHeaderHwnd(), &rHeader);
    RECT rw;
    ::GetWindowRect(m_hWnd, &rw);
    // The smallest height leaves the upper list its header and 4 pixels. With a window of 800, a
    // list of 300 and a header of 20 this is 800 - 280 + 4 = 524.
    m_nMinHeight = (rw.bottom - rw.top) - ((rList.bottom - rList.top) - (rHeader.bottom - rHeader.top)) + 4;
    m_nTabAreaHeight = rTabs.bottom - rTabs.top;
    return TRUE;
}

// Left empty so that Enter does not close the window.
void VirtWorkOrderList::OnOK() {}

// A modeless dialog is ended by destroying its window, not by EndDialog. The object remains, so
// the window can be opened again.
void VirtWorkOrderList::OnCancel() { ::DestroyWindow(m_hWnd); }

void VirtWorkOrderList::FillRouteList()
{
    std::vector<std::string> routes;
    m_routes.ResetContent();
    // The built-in names serve only when the file cannot be opened. The path is relative, so the
    // current directory counts.
    if (!ReadRoutesFile("Routes.txt", routes))
        routes = {" ", "AMEX", "ISLD", "ARCA", "ISI", "ADP", "SOES", "SNET", "SAGE", "INCA", "NYSE",
                  "ATTN", "GNET", "HGC", "OES", "BRUT"};
    for (const std::string& r : routes)
        m_routes.AddString(r);
}

// nItem is a row on screen and means something only together with the index the list is sorted by
// now. A negative row, meaning no selection, gives null.
const tdWorkOrderRec* VirtWorkOrderList::SelectedRecord(int nItem)
{
    if (nItem < 0)
        return nullptr;
    return static_cast<const tdWorkOrderRec*>(
        DbGetEntryByIndex(m_pWorkOrderDb, m_workOrderReport.GetActiveIndex(), nItem));
}

void VirtWorkOrderList::OnWorkOrderSelected(int nItem)
{
    if (nItem < 0)
        return;
    const tdWorkOrderRec* p = SelectedRecord(nItem);
    if (!p)
        return;
    // The fields are used up to the end of this method, after calls that change controls and the
    // orders report, so a copy is taken.
    tdWorkOrderRec w = *p;
    LoadWorkOrderEntry(&w);
    char sz[16];
    snprintf(sz, sizeof sz, "%09ld", (long)w.nWorkOrderId);
    // Limits the lower list to the orders of this work order. The key is written as in the WoNo
    // column: id 123 becomes "000000123".
    m_ordersReport.SetIndexKey(WO_ORDERS_INDEX_WORK_ORDER, 100, sz);
    // The entry now shows another order. If the edit went on, Save would write these values to the
    // order edited before.
    LeaveEditMode();
    if (m_chLinkGroup && m_pfnOpenSymbol) {
        std::string symbol(w.szSymbol, strnlen(w.szSymbol, sizeof w.szSymbol));
        m_pfnOpenSymbol(symbol.c_str(), m_chLinkGroup, m_bLinkWithWorkOrder ? (long)w.nWorkOrderId : 0);
    }
}

void VirtWorkOrderList::OnOrdersTabChanged()
{
    // Column positions in OrderColumns for the three tabs: OrderNo for all orders, WoNo for the
    // selected work order, Pending for the pending ones.
    static const int kColumns[3] = {1, 0, 11};
    int n = m_tabs.GetCurSel();
    if (n >= 0 && n < 3)
        m_ordersReport.SetActiveColumn(kColumns[n], false);
}

void VirtWorkOrderList::Message(const char* pszText) { MessageBoxA(m_hWnd, pszText, "WorkOrders", MB_OK); }

// ---- settings, layout, link group ----

void VirtWorkOrderList::ReadWindowSettings()
{
    if (m_strSettingsFile.empty())
        return;
    // Has to precede RestoreWindowCoords, whose UpdateData(false) brings the flag to the check
    // box.
    m_bAutoClear = Profile(m_strSettingsFile, "Ticket", "AutoClear", "0", 255).c_str()[0] == '1';
    m_chLinkGroup = Profile(m_strSettingsFile, "GroupLink", "Link", "0", 255).c_str()[0];
    RestoreWindowCoords();
}

void VirtWorkOrderList::RestoreWindowCoords()
{
    m_strLeft = Profile(m_strSettingsFile, "WindowCoords", "Left", "0", 9);
    m_strTop = Profile(m_strSettingsFile, "WindowCoords", "Top", "0", 9);
    m_strRight = Profile(m_strSettingsFile, "WindowCoords", "Right", "1050", 9);
    m_strBottom = Profile(m_strSettingsFile, "WindowCoords", "Bottom", "800", 9);
    // The four values are edges of the window, not sizes: the default 0, 0, 1050, 800 gives a
    // width of 1050 and a height of 800. If all four are 0 the window stays where it is.
    int l = atoi(m_strLeft.c_str()), t = atoi(m_strTop.c_str()), r = atoi(m_strRight.c_str()),
        b = atoi(m_strBottom.c_str());
    if (l || t || r || b) {
        MoveWindow(m_hWnd, l, t, r - l, b - t, TRUE);
        RECT rc;
        ::GetClientRect(m_hWnd, &rc);
        // The move has already adapted the widths through WM_SIZE; the heights are adapted here.
        FitLayoutToClient(rc.bottom - rc.top);
    }
    UpdateData(false);
}

void VirtWorkOrderList::SaveWindowCoords()
{
    RECT r;
    ::GetWindowRect(m_hWnd, &r);
    if (!r.left && !r.top && !r.right && !r.bottom)
        return;
    // The members are updated even without a settings file, as SaveWindowSettings writes the
    // coordinates from them and does not measure the window.
    m_strLeft = std::to_string(r.left);
    m_strTop = std::to_string(r.top);
    m_strRight = std::to_string(r.right);
    m_strBottom = std::to_string(r.bottom);
    if (m_strSettingsFile.empty())
        return;
    WriteProfile(m_strSettingsFile, "WindowCoords", "Left", m_strLeft);
    WriteProfile(m_strSettingsFile, "WindowCoords", "Top", m_strTop);
    WriteProfile(m_strSettingsFile, "WindowCoords", "Right", m_strRight);
    WriteProfile(m_strSettingsFile, "WindowCoords", "Bottom", m_strBottom);
}

void VirtWorkOrderList::SaveWindowSettings()
{
    // Fetches the auto-clear box. On WM_DESTROY this still works, because the child windows are
    // destroyed only after their parent has handled that message.
    UpdateData(true);
    if (m_strSettingsFile.empty())
        return;
    WriteProfile(m_strSettingsFile, "Ticket", "AutoClear", m_bAutoClear ? "1" : "0");
    WriteProfile(m_strSettingsFile, "GroupLink", "Link", m_chLinkGroup ? std::string(1, m_chLinkGroup) : "");
    WriteProfile(m_strSettingsFile, "WindowCoords", "Left", m_strLeft);
    WriteProfile(m_strSettingsFile, "WindowCoords", "Top", m_strTop);
    WriteProfile(m_strSettingsFile, "WindowCoords", "Right", m_strRight);
    WriteProfile(m_strSettingsFile, "WindowCoords", "Bottom", m_strBottom);
}

void VirtWorkOrderList::ShiftEntryControls(int dy)
{
    // The band between the two lists is measured from their present places, so this has to run
    // before the list and the tabs are moved.
    RECT rUpper = ChildRect(m_hWnd, IDC_WO_LIST), rTabs = ChildRect(m_hWnd, IDC_WO_TABS);
    for (HWND h = GetWindow(m_hWnd, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        int id = GetDlgCtrlID(h);
        if (id == IDC_WO_LIST || id == IDC_WO_ORDERS || id == IDC_WO_TABS)
            continue;
        RECT r;
        ::GetWindowRect(h, &r);
        MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        if (r.top >= rUpper.bottom && r.top < rTabs.top + (dy < 0 ? 0 : 0)) {
            char szClass[16];
            GetClassNameA(h, szClass, sizeof szClass);
            // The drop-down list of a combo belongs to its combo and must not be moved separately.
            if (_stricmp(szClass, "ComboLBox") == 0)
                continue;
            OffsetRect(&r, 0, dy);
            MoveWindow(h, r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
        }
    }
}

// The upper list takes up the whole change of height while the orders list keeps its size. From
// 700 to 650, d is 50: the entry controls, the tabs and the orders list go up by 50, and the upper
// list ends 50 higher.
void VirtWorkOrderList::FitLayoutToClient(int nClientHeight)
{
    int d = (m_rcSavedClient.bottom - m_rcSavedClient.top) - nClientHeight;
    if (d != 0) {
        ShiftEntryControls(-d);
        RECT r = ChildRect(m_hWnd, IDC_WO_LIST);
        r.bottom -= d;
        MoveChild(m_hWnd, IDC_WO_LIST, r);
        for (int id : {IDC_WO_TABS, IDC_WO_ORDERS}) {
            r = ChildRect(m_hWnd, id);
            OffsetRect(&r, 0, -d);
            MoveChild(m_hWnd, id, r);
        }
    }
    ::GetClientRect(m_hWnd, &m_rcSavedClient);
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

void VirtWorkOrderList::ToggleLowerPart()
{
    // Flipped before the resize, because OnGetMinMaxInfo reads it and would otherwise hold the
    // window at the taller minimum.
    m_bLowerHidden = !m_bLowerHidden;
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_WO_TABS), m_bLowerHidden ? SW_HIDE : SW_SHOW);
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_WO_ORDERS), m_bLowerHidden ? SW_HIDE : SW_SHOW);
    RECT r;
    ::GetWindowRect(m_hWnd, &r);
    int h = (r.bottom - r.top) + (m_bLowerHidden ? -m_nTabAreaHeight : m_nTabAreaHeight);
    SetWindowPos(m_hWnd, nullptr, 0, 0, r.right - r.left, h, SWP_NOMOVE | SWP_NOZORDER);
    ::GetClientRect(m_hWnd, &m_rcSavedClient);
    SetHideShowPicture(m_bLowerHidden);
}

void VirtWorkOrderList::OnSize(int cx)
{
    // WM_SIZE also arrives during creation, before the lists are bound.
    if (!m_workOrderList.m_hWnd)
        return;
    RECT rb = ChildRect(m_hWnd, IDC_WO_NEW);
    // Half the width of the New button serves as right margin. With a button of 60 and a client
    // width of 1000 the lists become 970 wide and the tabs 985. Heights are left to
    // FitLayoutToClient.
    int b = rb.right - rb.left;
    for (int id : {IDC_WO_LIST, IDC_WO_ORDERS}) {
        RECT r = ChildRect(m_hWnd, id);
        r.right = r.left + cx - b / 2;
        MoveChild(m_hWnd, id, r);
    }
    RECT r = ChildRect(m_hWnd, IDC_WO_TABS);
    r.right = r.left + cx - (b / 2) / 2;
    MoveChild(m_hWnd, IDC_WO_TABS, r);
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

void VirtWorkOrderList::OnGetMinMaxInfo(MINMAXINFO* p)
{
    // Zero until OnInitDialog has measured the layout; until then Windows' own limit stands. A
    // hidden lower part lowers the minimum by its height.
    if (m_nMinHeight)
        p->ptMinTrackSize.y = m_nMinHeight - (m_bLowerHidden ? m_nTabAreaHeight : 0);
}

void VirtWorkOrderList::ShowLinkMenu(POINT pt)
{
    CResourceScope scope(PellworthModule());
    CMenu menu;
    if (!menu.LoadMenu(IDR_LINK_MENU))
        return;
    HMENU h = menu.GetSubMenu(0);
    if (m_chLinkGroup >= 'A' && m_chLinkGroup <= 'Z') {
        char sz[64];
        snprintf(sz, sizeof sz, "Linked to Group: %c", m_chLinkGroup);
        // The plain entry gives way to a ticked one that names the group. It keeps the same id, so
        // choosing it still opens the setup.
        DeleteMenu(h, ID_WO_LINK_SETUP, MF_BYCOMMAND);
        InsertMenuA(h, 0, MF_BYPOSITION | MF_STRING | MF_CHECKED, ID_WO_LINK_SETUP, sz);
    }
    // TPM_RETURNCMD delivers the choice as the result and posts no WM_COMMAND, so it has to be
    // acted on here.
    int nCmd = CMenu::TrackPopupMenu(h, TPM_RIGHTBUTTON | TPM_RETURNCMD, pt.x, pt.y, this);
    if (nCmd == ID_WO_LINK_SETUP)
        LinkSetupDialog();
}

namespace {

// Link Setup (template 144): the link letter and whether the work order's id goes with it.
class CLinkSetupDlg : public CDialog {
public:
    explicit CLinkSetupDlg(VirtWorkOrderList* pOwner) : CDialog(IDD_LINK_SETUP, pOwner), m_pOwner(pOwner) {}
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // Takes the link letter from the settings file when there is one. The same call also puts
        // the owner window back at its stored coordinates.
        m_pOwner->ReadWindowSettings();
        HWND hCombo = ::GetDlgItem(m_hWnd, IDC_LS_GROUP);
        ::SendMessageA(hCombo, CB_ADDSTRING, 0, (LPARAM) "");
        for (char c = 'A'; c <= 'Z'; ++c) {
            char sz[2] = {c, 0};
            ::SendMessageA(hCombo, CB_ADDSTRING, 0, (LPARAM)sz);
        }
        char ch = m_pOwner->m_chLinkGroup;
        // Position 0 is the empty entry and 'A' has code 65, so A gives 1 and C gives 3.
        int n = ch ? (toupper((unsigned char)ch) - 64) : 0;
        ::SendMessageA(hCombo, CB_SETCURSEL, (WPARAM)n, 0);
        CheckDlgButton(m_hWnd, IDC_LS_WITH_WORK_ORDER, m_pOwner->m_bLinkWithWorkOrder ? BST_CHECKED : BST_UNCHECKED);
        return TRUE;
    }
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        // The dialog's own buttons have ids other than IDOK and IDCANCEL, so they are caught here,
        // before the base class.
        if (nMsg == WM_COMMAND && LOWORD(wParam) == IDC_LS_OK) {
            Apply();
            EndDialog(IDOK);
            return 0;
        }
        if (nMsg == WM_COMMAND && LOWORD(wParam) == IDC_LS_CANCEL) {
            EndDialog(IDCANCEL);
            return 0;
        }
        return CDialog::WindowProc(nMsg, wParam, lParam);
    }
    // Enter reaches the template's own OK, which closes without applying.
    void OnOK() override { EndDialog(IDOK); }

private:
    void Apply()
    {
        HWND hCombo = ::GetDlgItem(m_hWnd, IDC_LS_GROUP);
        int n = (int)::SendMessageA(hCombo, CB_GETCURSEL, 0, 0);
        if (n == CB_ERR) {
            m_pOwner->m_chLinkGroup = 0;
        } else {
            char sz[8] = "";
            ::SendMessageA(hCombo, CB_GETLBTEXT, (WPARAM)n, (LPARAM)sz);
            m_pOwner->m_chLinkGroup = sz[0];
            // Without a letter there is no link, so the id option is switched off as well.
            m_pOwner->m_bLinkWithWorkOrder = sz[0] && IsDlgButtonChecked(m_hWnd, IDC_LS_WITH_WORK_ORDER);
        }
        m_pOwner->SaveWindowSettings();
    }
    VirtWorkOrderList* m_pOwner;
};

} // namespace

void VirtWorkOrderList::LinkSetupDialog()
{
    CResourceScope scope(PellworthModule());
    CLinkSetupDlg dlg(this);
    // The result is not needed: Apply has already written the choice to this window and saved it.
    dlg.DoModal();
}

// ---- messages ----

LRESULT VirtWorkOrderList::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_NOTIFY: {
        LRESULT r = CDialog::WindowProc(nMsg, wParam, lParam); // the lists first
        NMHDR* h = reinterpret_cast<NMHDR*>(lParam);
        if (h->idFrom == IDC_WO_LIST && h->code == LVN_ITEMCHANGED) {
            NMLISTVIEW* p = reinterpret_cast<NMLISTVIEW*>(lParam);
            // The notification comes for any change of a row's state, also for focus and for the
            // row losing its selection. Only the step from unselected to selected loads a row.
            if (p->iItem >= 0 && (p->uNewState & LVIS_SELECTED) && !(p->uOldState & LVIS_SELECTED))
                OnWorkOrderSelected(p->iItem);
        } else if (h->idFrom == IDC_WO_LIST && h->code == NM_RCLICK) {
            ShowWorkOrderMenu(reinterpret_cast<NMITEMACTIVATE*>(lParam));
        } else if (h->idFrom == IDC_WO_TABS && h->code == TCN_SELCHANGE) {
            OnOrdersTabChanged();
        }
        return r;
    }
    case WM_SIZE: OnSize(LOWORD(lParam)); break;
    case WM_GETMINMAXINFO: OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)); return 0;
    // Comes at the end of dragging, after a move as well as a resize; after a mere move the height
    // is unchanged and only the coordinates are stored.
    case WM_EXITSIZEMOVE: {
        RECT rc;
        ::GetClientRect(m_hWnd, &rc);
        FitLayoutToClient(rc.bottom - rc.top);
        SaveWindowCoords();
        break;
    }
    case WM_RBUTTONDOWN: {
        // The casts to short keep negative coordinates negative, as LOWORD and HIWORD are
        // unsigned.
        POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
        ClientToScreen(m_hWnd, &pt);
        ShowLinkMenu(pt);
        return 0;
    }
    case WM_DESTROY: SaveWindowSettings(); break;
    case WM_COMMAND: {
        int id = LOWORD(wParam);
        if (HIWORD(wParam) == CBN_SELCHANGE && id == IDC_WO_ROUTE) {
            FillWorkOrderTypes();
            return 0;
        }
        if (HIWORD(wParam) == CBN_DROPDOWN && id == IDC_WO_ORDERTYPE) {
            FillWorkOrderTypes();
            return 0;
        }
        // Menu commands and button clicks carry 0 here, accelerators 1. CBN_SELCHANGE is also 1,
        // which is why the route combo is dealt with above.
        if (HIWORD(wParam) != BN_CLICKED && HIWORD(wParam) != 0 && HIWORD(wParam) != 1)
            break;
        switch (id) {
        case IDC_WO_HIDESHOW: ToggleLowerPart(); return 0;
        // The one button serves as New and as Save; the edit id decides which.
        case IDC_WO_NEW: SaveWorkOrderEntry(); return 0;
        case IDC_WO_EDIT: EditSelectedWorkOrder(); return 0;
        case IDC_WO_DELETE: DeleteSelectedWorkOrder(); return 0;
        case IDC_WO_CANCEL: LeaveEditMode(); return 0;
        case IDC_WO_CLEAR: ClearWorkOrderEntry(); return 0;
        case IDC_WO_BUY: SelectAction(0); return 0;
        case IDC_WO_COVER: SelectAction(1); return 0;
        case IDC_WO_SELL: SelectAction(2); return 0;
        case IDC_WO_SHORT: SelectAction(3); return 0;
        case ID_WO_COPY_FAMILY: CopyWorkOrdersToClipboard(1); return 0;
        case ID_WO_COPY_THIS: CopyWorkOrdersToClipboard(2); return 0;
        case ID_WO_CUT_FAMILY: CopyWorkOrdersToClipboard(3); return 0;
        case ID_WO_CUT_THIS: CopyWorkOrdersToClipboard(4); return 0;
        // Parent 0 pastes the records at the top level, under no other order.
        case ID_WO_PASTE_PARENT: PasteWorkOrders(0); return 0;
        case ID_WO_PASTE_CHILD: PasteAsChild(); return 0;
        case ID_WO_DELETE_THIS: DeleteSelectedFamilies(0); return 0;
        case ID_WO_DELETE_FAMILY: DeleteSelectedFamilies(1); return 0;
        case ID_WO_MOVE: MoveSelection(); return 0;
        case ID_WO_LINK_SETUP: LinkSetupDialog(); return 0;
        default: break;
        }
        if (id >= ID_WO_TICKET_FIRST && id <= ID_WO_TICKET_LAST) {
            OpenTicketFromMenu(id);
            return 0;
        }
        if (id >= IDC_WO_TICKET1 && id <= IDC_WO_TICKET4) {
            // Button and menu ids both run on without gaps, so the third button becomes the third
            // ticket command.
            OpenTicketFromMenu(ID_WO_TICKET_FIRST + id - IDC_WO_TICKET1);
            return 0;
        }
        break;
    }
    default: break;
    }
    return CDialog::WindowProc(nMsg, wParam, lParam);
}

// ---- exports ----

extern "C" {

void PELLW_SetConfigurationFile(const char* pszFile)
{
    CResourceScope scope(PellworthModule());
    // Best set before PELLW_ShowWin, because OnInitDialog reads the settings. Null gives an empty
    // name, with which no settings are read or written.
    Window()->m_strSettingsFile = pszFile ? pszFile : "";
}

int PELLW_SetContextCallbacks(TicketMenuNameCallback pfnName, TicketMenuCountCallback pfnCount,
                              OpenTicketCallback pfnOpen, SendPortMsgCallback pfnSend, SpareCallback pfnSpare)
{
    CResourceScope scope(PellworthModule());
    Window()->SetContextCallbacks(pfnName, pfnCount, pfnOpen, pfnSend, pfnSpare);
    return 0;
}

// The last three callbacks are accepted to fit the exported signature but are not stored.
int PELLW_SetSysCallbacks(RouteOrderTypesCallback pfnRoute, OpenSymbolCallback pfnSymbol, RouteOrderTypesCallback,
                          RouteOrderTypesCallback, RouteOrderTypesCallback)
{
    CResourceScope scope(PellworthModule());
    Window()->SetSysCallbacks(pfnRoute, pfnSymbol);
    return 0;
}

HWND PELLW_ShowWin(HWND hParent, tdDbase* pWorkOrders, tdDbase* pOrders)
{
    CResourceScope scope(PellworthModule());
    // A host window already known to the framework keeps its own object; otherwise a local one is
    // attached for the duration of this call.
    CWnd* pPermanent = CWnd::FromHandlePermanent(hParent);
    CWnd temporary;
    CWnd* pParent = pPermanent;
    if (!pParent && hParent) {
        temporary.Attach(hParent);
        pParent = &temporary;
    }
    HWND h = VirtWorkOrderList::ShowWin(pParent, pWorkOrders, pOrders);
    // Without this the local object's destructor would take the host's window down with it.
    if (pParent == &temporary)
        temporary.Detach();
    return h;
}

void PELLW_KillWin()
{
    CResourceScope scope(PellworthModule());
    if (!g_pWorkOrderWindow)
        return;
    VirtWorkOrderList* p = g_pWorkOrderWindow;
    // Cleared first, so an export called while the window is being destroyed does not reach the
    // dying object.
    g_pWorkOrderWindow = nullptr;
    // WM_DESTROY saves the settings from the object, so the window has to go before the object.
    // Callbacks and user data are lost with it, and the host must set them again for a new one.
    if (p->m_hWnd)
        ::DestroyWindow(p->m_hWnd);
    delete p;
}

void PELLW_ClearAccountList()
{
    CResourceScope scope(PellworthModule());
    VirtWorkOrderList* w = Window();
    // The combo is bound only once the window has been created, so before that there is nothing to
    // empty.
    if (w->m_accounts.m_hWnd)
        w->m_accounts.ResetContent();
}

void PELLW_AddToAccountList(const char* pszAccount)
{
    CResourceScope scope(PellworthModule());
    // An account is dropped if the window does not exist yet; the host has to add accounts after
    // PELLW_ShowWin.
    if (g_pWorkOrderWindow && g_pWorkOrderWindow->m_accounts.m_hWnd && pszAccount)
        g_pWorkOrderWindow->m_accounts.AddString(pszAccount);
}

void WO_SetUserInfo(const char* pszEnterDomain, const char* pszEnteredBy, const char* pszAccount)
{
    CResourceScope scope(PellworthModule());
    VirtWorkOrderList* w = Window();
    // SaveWorkOrderEntry writes the domain and the name into each order it saves, cut to 15
    // characters. Null is taken as empty.
    w->m_strEnterDomain = pszEnterDomain ? pszEnterDomain : "";
    w->m_strEnteredBy = pszEnteredBy ? pszEnteredBy : "";
    w->m_strUserAccount = pszAccount ? pszAccount : "";
}

} // extern "C"
