// The route defaults list and the "Selected Routes" dialog.
#include "defaults/RouteList.h"

#include <commctrl.h>
#include <mbstring.h>
#include <string.h>

#include "defaults/DlgControls.h"
#include "links/Routes.h"

#include "../../resources/routelist_ids.h"

namespace {

const char kNoSelection[] = "No Selection";
const char kPart[] = "Part";

struct RouteColumn {
    const char* pszText;
    int nWidth;
};
const RouteColumn kColumns[kRouteColumns] = {
    {"Exchange", 98}, {"Route", 82}, {"SubRoute", 90}, {"Type", 74}, {"Account", 58},
    {"VolType", 56}, {"Expiration", 74}, {"After Hours", 82}, {"AfterHrsSubRoute", 99}, {"Selective Route", 140},
};

// The editor of a column (0 none, 9 the "Selected Routes" dialog).
int EditorOfColumn(int nColumn) {
    static const int kEditors[kRouteColumns] = {0, 1, 2, 3, 4, 5, 6, 7, 2, 9};
    return nColumn >= 0 && nColumn < kRouteColumns ? kEditors[nColumn] : 0;
}

// A route table entry's text field copied with its end guaranteed.
void CopyField(char* pszOut, int cchOut, const char* pField, int cchField) {
    int n = 0;
    while (n < cchField && pField[n]) ++n;
    if (n >= cchOut) n = cchOut - 1;
    memcpy(pszOut, pField, static_cast<size_t>(n));
    pszOut[n] = 0;
}

bool ValidRoute(int n) { return n >= 0 && n < MAX_ROUTES && g_aRoutes[n].szName[0]; }

// The entry of a route name and sub-route (an empty sub-route names none).
int FindRouteEntry(const char* pszRoute, const char* pszSub) {
    return FindRoute(pszRoute, pszSub && pszSub[0] ? pszSub : nullptr);
}

int DestinationCount(int nRoute) {
    if (!ValidRoute(nRoute)) return 0;
    int n = 0;
    while (n < ROUTE_DESTINATIONS && g_aRoutes[nRoute].aszDestinations[n][0]) ++n;
    return n;
}

bool IsDestination(int nRoute, const char* pszName) {
    int nCount = DestinationCount(nRoute);
    for (int i = 0; i < nCount; ++i)
        if (strncmp(g_aRoutes[nRoute].aszDestinations[i], pszName, ROUTE_TEXT) == 0) return true;
    return false;
}

// Whether ",name," occurs in the text.
bool TextHasName(const char* pszText, const char* pszName) {
    char sz[ROUTE_TEXT + 3];
    sz[0] = ',';
    CopyField(sz + 1, ROUTE_TEXT, pszName, ROUTE_TEXT);
    strcat(sz, ",");
    return strstr(pszText, sz) != nullptr;
}

} // namespace

// ---- the list ----

CRouteDefaultsList::CRouteDefaultsList(HWND hList, TdDlgData* pData, int nPageKey, TdExchangeFieldFn pfnField)
    : CSubclassCtrl(nullptr), m_pData(pData), m_pfnField(pfnField), m_nPageKey(nPageKey) {
    if (!hList) return;
    Attach(hList);
    SendMessageA(hList, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
    SendMessageA(hList, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_VAR_FONT)), FALSE);
    CreateColumns();
    CreateEditors();
    FillRouteEditors();
    m_bSuppress = false;
}

CRouteDefaultsList::~CRouteDefaultsList() {
    for (HWND& h : m_ahEditors) {
        if (h && IsWindow(h)) DestroyWindow(h);
        h = nullptr;
    }
}

void CRouteDefaultsList::CreateColumns() {
    for (int i = 0; i < kRouteColumns; ++i) {
        LVCOLUMNA c;
        memset(&c, 0, sizeof c);
        c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        c.pszText = const_cast<char*>(kColumns[i].pszText);
        c.cx = kColumns[i].nWidth;
        c.iSubItem = i;
        SendMessageA(m_hWnd, LVM_INSERTCOLUMNA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&c));
    }
}

void CRouteDefaultsList::CreateEditors() {
    HINSTANCE hInst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(m_hWnd, GWLP_HINSTANCE));
    WPARAM hFont = static_cast<WPARAM>(SendMessageA(m_hWnd, WM_GETFONT, 0, 0));
    for (int i = 0; i < kRouteEditors; ++i) {
        m_ahEditors[i] = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_BORDER | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 0,
                                         60, 200, m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(i + 1)), hInst,
                                         nullptr);
        if (m_ahEditors[i]) SendMessageA(m_ahEditors[i], WM_SETFONT, hFont, FALSE);
    }
}

void CRouteDefaultsList::FillRouteEditors() {
    HWND hRoutes = Editor(1), hAfter = Editor(7), hAccount = Editor(4);
    ComboReset(hRoutes);
    ComboReset(hAfter);
    ComboAddItem(hAfter, kNoSelection, -1);
    for (int i = 0; i < MAX_ROUTES && g_aRoutes[i].szName[0]; ++i) {
        if (RouteNotListed(g_aRoutes[i])) continue;
        char sz[ROUTE_TEXT];
        CopyField(sz, sizeof sz, g_aRoutes[i].szName, ROUTE_TEXT);
        bool bSeen = false;
        int nCount = static_cast<int>(SendMessageA(hRoutes, CB_GETCOUNT, 0, 0));
        for (int k = 0; k < nCount && !bSeen; ++k) {
            char szItem[ROUTE_TEXT];
            ComboGetItemText(hRoutes, k, szItem, sizeof szItem);
            bSeen = strcmp(szItem, sz) == 0;
        }
        if (bSeen) continue;
        ComboAddItem(hRoutes, sz, i);
        ComboAddItem(hAfter, sz, i);
    }
    ComboReset(hAccount);
    ComboAddItem(hAccount, "Margin", 0);
    ComboAddItem(hAccount, "Cash", 1);
}

HWND CRouteDefaultsList::Editor(int n) const { return n >= 1 && n <= kRouteEditors ? m_ahEditors[n - 1] : nullptr; }

int CRouteDefaultsList::RowCount() const {
    return m_hWnd ? static_cast<int>(SendMessageA(m_hWnd, LVM_GETITEMCOUNT, 0, 0)) : 0;
}

uint32_t CRouteDefaultsList::RowKey(int nRow) const {
    LVITEMA it;
    memset(&it, 0, sizeof it);
    it.mask = LVIF_PARAM;
    it.iItem = nRow;
    if (!m_hWnd || !SendMessageA(m_hWnd, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&it))) return 0;
    return static_cast<uint32_t>(it.lParam);
}

void CRouteDefaultsList::GetCell(int nRow, int nColumn, char* pszOut, int cchOut) const {
    pszOut[0] = 0;
    LVITEMA it;
    memset(&it, 0, sizeof it);
    it.iSubItem = nColumn;
    it.pszText = pszOut;
    it.cchTextMax = cchOut;
    SendMessageA(m_hWnd, LVM_GETITEMTEXTA, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&it));
}

void CRouteDefaultsList::SetCell(int nRow, int nColumn, const char* pszText) {
    LVITEMA it;
    memset(&it, 0, sizeof it);
    it.iSubItem = nColumn;
    it.pszText = const_cast<char*>(pszText);
    SendMessageA(m_hWnd, LVM_SETITEMTEXTA, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&it));
}

static void SetRowCheck(HWND hList, int nRow, bool bChecked) {
    LVITEMA it;
    memset(&it, 0, sizeof it);
    it.stateMask = LVIS_STATEIMAGEMASK;
    it.state = INDEXTOSTATEIMAGEMASK(bChecked ? 2 : 1);
    SendMessageA(hList, LVM_SETITEMSTATE, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&it));
}

static bool RowChecked(HWND hList, int nRow) {
    UINT u = static_cast<UINT>(SendMessageA(hList, LVM_GETITEMSTATE, static_cast<WPARAM>(nRow), LVIS_STATEIMAGEMASK));
    return ((u & LVIS_STATEIMAGEMASK) >> 12) == 2;
}

int CRouteDefaultsList::AddExchangeRow(const tdExchangeDefaultsRec* pEntry) {
    if (!m_hWnd || !pEntry) return -1;
    bool bWas = m_bSuppress;
    m_bSuppress = true;
    uint32_t uKey = TdExchangeKey(pEntry);
    char szName[sizeof pEntry->ExchangeName + 1];
    CopyField(szName, sizeof szName, pEntry->ExchangeName, sizeof pEntry->ExchangeName);
    int nCount = RowCount();
    int nAt = nCount;
    if (uKey < 16) {
        for (int i = 0; i < nCount; ++i) {
            char sz[64];
            GetCell(i, 0, sz, sizeof sz);
            if (_mbscmp(reinterpret_cast<const unsigned char*>(sz), reinterpret_cast<const unsigned char*>(szName)) > 0) {
                nAt = i;
                break;
            }
        }
    }
    LVITEMA it;
    memset(&it, 0, sizeof it);
    it.mask = LVIF_TEXT | LVIF_PARAM;
    it.iItem = nAt;
    it.pszText = szName;
    it.lParam = static_cast<LPARAM>(uKey);
    int nRow = static_cast<int>(SendMessageA(m_hWnd, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&it)));
    if (nRow >= 0) {
        SetRowCheck(m_hWnd, nRow, pEntry->EnableRoute != 0);
        char sz[96];
        struct { int nColumn; const char* p; int n; } texts[] = {
            {1, pEntry->Route, sizeof pEntry->Route}, {2, pEntry->SubRoute, sizeof pEntry->SubRoute},
            {3, pEntry->Type, sizeof pEntry->Type}, {4, pEntry->Account, sizeof pEntry->Account},
            {6, pEntry->Expiration, sizeof pEntry->Expiration}, {7, pEntry->AfterHours, sizeof pEntry->AfterHours},
            {8, pEntry->AHrsSubRoute, sizeof pEntry->AHrsSubRoute},
            {9, pEntry->SelectiveRoute, sizeof pEntry->SelectiveRoute},
        };
        for (const auto& t : texts) {
            CopyField(sz, sizeof sz, t.p, t.n);
            SetCell(nRow, t.nColumn, sz);
        }
        OrderQualifierInit(sz, pEntry->VolTypeCode);
        SetCell(nRow, 5, sz);
    }
    m_bSuppress = bWas;
    return nRow < 0 ? -1 : nRow;
}

void CRouteDefaultsList::DeleteAllRows() {
    CloseEditor();
    bool bWas = m_bSuppress;
    m_bSuppress = true;
    if (m_hWnd) SendMessageA(m_hWnd, LVM_DELETEALLITEMS, 0, 0);
    m_bSuppress = bWas;
}

int CRouteDefaultsList::RowRoute(int nRow) const {
    char szRoute[ROUTE_TEXT * 2], szSub[ROUTE_TEXT * 2];
    GetCell(nRow, 1, szRoute, sizeof szRoute);
    GetCell(nRow, 2, szSub, sizeof szSub);
    int n = FindRouteEntry(szRoute, szSub);
    return n >= 0 && n < MAX_ROUTES ? n : 0;
}

// ---- cells and working entries ----

bool CRouteDefaultsList::ReadCell(int nRow, int nColumn) {
    if (!m_pfnField) return false;
    int nLength = 0;
    void* p = m_pfnField(m_pData, RowKey(nRow), nColumn, &nLength);
    if (!p) return false;
    if (nColumn == 0) {
        *static_cast<uint8_t*>(p) = RowChecked(m_hWnd, nRow) ? 1 : 0;
        return true;
    }
    char sz[128];
    GetCell(nRow, nColumn, sz, sizeof sz);
    if (nColumn == 5) {
        *static_cast<uint8_t*>(p) = static_cast<uint8_t>(OrderQualifierKind(sz));
        return true;
    }
    if ((nColumn == 1 || nColumn == 3 || nColumn == 6 || nColumn == 7) && !sz[0]) strcpy(sz, kNoSelection);
    if (nColumn == 9 && strcmp(sz, kNoSelection) == 0) sz[0] = 0;
    if (nLength > 0) lstrcpynA(static_cast<char*>(p), sz, nLength);
    return true;
}

void CRouteDefaultsList::WriteCell(int nRow, int nColumn) {
    if (!m_pfnField) return;
    int nLength = 0;
    void* p = m_pfnField(m_pData, RowKey(nRow), nColumn, &nLength);
    if (!p) return;
    if (nColumn == 0) {
        SetRowCheck(m_hWnd, nRow, *static_cast<uint8_t*>(p) != 0);
        return;
    }
    char sz[128];
    if (nColumn == 5) {
        OrderQualifierInit(sz, *static_cast<uint8_t*>(p));
        SetCell(nRow, nColumn, sz);
        CheckVolumeType(nRow);
        return;
    }
    CopyField(sz, sizeof sz, static_cast<const char*>(p), nLength > 0 ? nLength : 0);
    if ((nColumn == 1 || nColumn == 7) && FindRoute(sz, nullptr) < 0) strcpy(sz, kNoSelection);
    SetCell(nRow, nColumn, sz);
    if (nColumn == 3) CheckOrderType(nRow);
    if (nColumn == 6) CheckExpiration(nRow);
}

uint32_t CRouteDefaultsList::RowOrderTypeBit(int nRow) const {
    char sz[64];
    GetCell(nRow, 3, sz, sizeof sz);
    return RouteBit(FindRouteOrderType(RowRoute(nRow), sz));
}

void CRouteDefaultsList::CheckOrderType(int nRow) {
    char sz[64];
    GetCell(nRow, 3, sz, sizeof sz);
    if (FindRouteOrderType(RowRoute(nRow), sz) >= 0) return;
    if (strcmp(sz, kNoSelection) == 0) return;
    SetCell(nRow, 3, kNoSelection);
    ReadCell(nRow, 3);
}

void CRouteDefaultsList::CheckMaskedName(int nRow, int nColumn, const char (*aszNames)[ROUTE_TEXT],
                                         const int32_t* anMasks, const char* pszFallback) {
    uint32_t uBit = RowOrderTypeBit(nRow);
    char sz[64];
    GetCell(nRow, nColumn, sz, sizeof sz);
    for (int i = 0; i < ROUTE_LIST_ITEMS && aszNames[i][0]; ++i)
        if ((static_cast<uint32_t>(anMasks[i]) & uBit) && strcmp(aszNames[i], sz) == 0) return;
    if (strcmp(sz, pszFallback) == 0) return;
    SetCell(nRow, nColumn, pszFallback);
    ReadCell(nRow, nColumn);
}

void CRouteDefaultsList::CheckVolumeType(int nRow) {
    const tdRouteEntry& e = g_aRoutes[RowRoute(nRow)];
    CheckMaskedName(nRow, 5, e.aszVolumeTypes, e.anVolumeTypeMasks, kPart);
}

void CRouteDefaultsList::CheckExpiration(int nRow) {
    const tdRouteEntry& e = g_aRoutes[RowRoute(nRow)];
    CheckMaskedName(nRow, 6, e.aszExpirations, e.anExpirationMasks, kNoSelection);
}

void CRouteDefaultsList::CheckSubRoute(int nRow, int nRouteColumn, int nSubColumn) {
    char szRoute[64], szSub[64];
    GetCell(nRow, nRouteColumn, szRoute, sizeof szRoute);
    GetCell(nRow, nSubColumn, szSub, sizeof szSub);
    char szNew[ROUTE_TEXT] = "";
    if (szSub[0]) {
        if (FindRoute(szRoute, szSub) >= 0) return;
    } else {
        for (int i = 0; i < MAX_ROUTES && g_aRoutes[i].szName[0]; ++i) {
            if (strcmp(g_aRoutes[i].szName, szRoute) == 0 && g_aRoutes[i].szSubRoute[0]) {
                CopyField(szNew, sizeof szNew, g_aRoutes[i].szSubRoute, ROUTE_TEXT);
                break;
            }
        }
        if (!szNew[0]) return;
    }
    SetCell(nRow, nSubColumn, szNew);
    ReadCell(nRow, nSubColumn);
}

void CRouteDefaultsList::CheckSelectiveRoute(int nRow) {
    char szRoute[64], szSub[64], szText[128];
    GetCell(nRow, 1, szRoute, sizeof szRoute);
    GetCell(nRow, 2, szSub, sizeof szSub);
    GetCell(nRow, 9, szText, sizeof szText);
    int nRoute = FindRouteEntry(szRoute, szSub);
    char szNew[kSelRoutesLimit + 1] = "";
    if (DestinationCount(nRoute) > 0) {
        // Each name follows a comma and runs to the next one.
        for (const char* p = strchr(szText, ','); p; p = strchr(p + 1, ',')) {
            const char* pEnd = strchr(p + 1, ',');
            int n = pEnd ? static_cast<int>(pEnd - p - 1) : static_cast<int>(strlen(p + 1));
            if (n <= 0) continue;
            char szName[ROUTE_TEXT];
            if (n > ROUTE_TEXT - 1) n = ROUTE_TEXT - 1;
            memcpy(szName, p + 1, static_cast<size_t>(n));
            szName[n] = 0;
            if (!IsDestination(nRoute, szName)) continue;
            if (strlen(szNew) + strlen(szName) + 2 > kSelRoutesLimit) break;
            if (!szNew[0]) strcat(szNew, ",");
            strcat(szNew, szName);
            strcat(szNew, ",");
        }
    }
    if (!szNew[0]) strcpy(szNew, kNoSelection);
    if (strcmp(szNew, szText) == 0) return;
    SetCell(nRow, 9, szNew);
    ReadCell(nRow, 9);
}

bool CRouteDefaultsList::DoDataExchange(FieldBinding*, int nDirection, int nCellCode, int nPageFilter) {
    if (nPageFilter != 0 && nPageFilter != m_nPageKey) return false;
    bool bWas = m_bSuppress;
    m_bSuppress = true;
    uint32_t uCode = static_cast<uint32_t>(nCellCode);
    int nFirstRow = 0, nLastRow = RowCount() - 1;
    if (uCode < 0xFFFF0000u) nFirstRow = nLastRow = static_cast<int>(uCode >> 16);
    int nColumn = static_cast<int>(uCode & 0xFFFF);
    int nFirstColumn = nColumn == kRouteAllColumns ? 0 : nColumn;
    int nLastColumn = nColumn == kRouteAllColumns ? kRouteColumns - 1 : nColumn;
    for (int r = nFirstRow; r <= nLastRow && r < RowCount(); ++r) {
        for (int c = nFirstColumn; c <= nLastColumn && c < kRouteColumns; ++c) {
            if (nDirection == 1) ReadCell(r, c);
            else WriteCell(r, c);
        }
    }
    m_bSuppress = bWas;
    return true;
}

// ---- editing ----

void CRouteDefaultsList::CloseEditor() {
    for (HWND h : m_ahEditors)
        if (h && IsWindowVisible(h)) ShowWindow(h, SW_HIDE);
    m_nEditRow = m_nEditColumn = -1;
}

bool CRouteDefaultsList::BeginEdit(int nRow, int nColumn) {
    CloseEditor();
    if (!m_hWnd || nRow < 0 || nRow >= RowCount()) return false;
    int nEditor = EditorOfColumn(nColumn);
    if (nEditor == 0) return false;
    if (nEditor == 9) {
        RunSelectedRoutes(nRow);
        return true;
    }
    HWND hEditor = Editor(nEditor);
    if (!hEditor) return false;
    const tdRouteEntry& e = g_aRoutes[RowRoute(nRow)];
    uint32_t uBit = RowOrderTypeBit(nRow);
    switch (nColumn) {
    case 3:
        ComboReset(hEditor);
        ComboAddItem(hEditor, kNoSelection, -1);
        for (int i = 0; i < ROUTE_LIST_ITEMS && e.aszOrderTypes[i][0]; ++i) ComboAddItem(hEditor, e.aszOrderTypes[i], i);
        break;
    case 5:
        ComboReset(hEditor);
        for (int i = 0; i < ROUTE_LIST_ITEMS && e.aszVolumeTypes[i][0]; ++i)
            if (static_cast<uint32_t>(e.anVolumeTypeMasks[i]) & uBit) ComboAddItem(hEditor, e.aszVolumeTypes[i], i);
        break;
    case 6:
        ComboReset(hEditor);
        ComboAddItem(hEditor, kNoSelection, -1);
        for (int i = 0; i < ROUTE_LIST_ITEMS && e.aszExpirations[i][0]; ++i)
            if (static_cast<uint32_t>(e.anExpirationMasks[i]) & uBit) ComboAddItem(hEditor, e.aszExpirations[i], i);
        break;
    case 2:
    case 8: {
        char szRoute[64];
        GetCell(nRow, nColumn == 2 ? 1 : 7, szRoute, sizeof szRoute);
        ComboReset(hEditor);
        for (int i = 0; i < MAX_ROUTES && g_aRoutes[i].szName[0]; ++i) {
            const tdRouteEntry& r = g_aRoutes[i];
            if (RouteNotListed(r) || strcmp(r.szName, szRoute) != 0 || !r.szSubRoute[0]) continue;
            char sz[ROUTE_TEXT];
            CopyField(sz, sizeof sz, r.szSubRoute, ROUTE_TEXT);
            ComboAddItem(hEditor, sz, i);
        }
        if (SendMessageA(hEditor, CB_GETCOUNT, 0, 0) <= 0) return false;
        break;
    }
    default:
        break;
    }
    char szCell[128];
    GetCell(nRow, nColumn, szCell, sizeof szCell);
    int nSel = -1;
    int nCount = static_cast<int>(SendMessageA(hEditor, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < nCount && nSel < 0; ++i) {
        char sz[128];
        ComboGetItemText(hEditor, i, sz, sizeof sz);
        if (strcmp(sz, szCell) == 0) nSel = i;
    }
    ComboSetCurSel(hEditor, nSel);
    RECT rc = {LVIR_BOUNDS, nColumn, 0, 0};   // in: the part and the column
    SendMessageA(m_hWnd, LVM_GETSUBITEMRECT, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&rc));
    SetWindowPos(hEditor, HWND_TOP, rc.left + 2, rc.top - 2, rc.right - rc.left - 2, rc.bottom - rc.top + 200, SWP_SHOWWINDOW);
    m_nEditRow = nRow;
    m_nEditColumn = nColumn;
    SetFocus(hEditor);
    return true;
}

void CRouteDefaultsList::OnEditorChosen(int nEditor) {
    int nRow = m_nEditRow, nColumn = m_nEditColumn;
    if (nRow < 0 || EditorOfColumn(nColumn) != nEditor) return;
    char sz[128];
    if (ComboGetSelected(Editor(nEditor), sz, sizeof sz, nullptr) < 0) return;
    SetCell(nRow, nColumn, sz);
    ReadCell(nRow, nColumn);
    switch (nEditor) {
    case 1:
        CheckSubRoute(nRow, 1, 2);
        // fall through
    case 2:
        CheckSelectiveRoute(nRow);
        CheckOrderType(nRow);
        // fall through
    case 3:
        CheckVolumeType(nRow);
        CheckExpiration(nRow);
        break;
    case 7:
        CheckSubRoute(nRow, 7, 8);
        break;
    default:
        break;
    }
}

void CRouteDefaultsList::RunSelectedRoutes(int nRow) {
    char szRoute[64], szSub[64], szText[128];
    GetCell(nRow, 1, szRoute, sizeof szRoute);
    GetCell(nRow, 2, szSub, sizeof szSub);
    GetCell(nRow, 9, szText, sizeof szText);
    int nRoute = FindRouteEntry(szRoute, szSub);
    if (DestinationCount(nRoute) <= 0) return;
    CSelRoutesDlg dlg(nRoute, szText);
    if (dlg.DoModal(GetAncestor(m_hWnd, GA_ROOT), 0, 0) != 1) return;
    SetCell(nRow, 9, dlg.Text()[0] ? dlg.Text() : kNoSelection);
    ReadCell(nRow, 9);
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

bool CRouteDefaultsList::OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM) {
    switch (uMsg) {
    case WM_LBUTTONDOWN: {
        LVHITTESTINFO hit;
        memset(&hit, 0, sizeof hit);
        hit.pt.x = static_cast<short>(LOWORD(lParam));
        hit.pt.y = static_cast<short>(HIWORD(lParam));
        SendMessageA(hWnd, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        CloseEditor();
        if (hit.iItem < 0 || hit.iSubItem <= 0) return false;   // the check box and the name: the list's own
        SetFocus(hWnd);
        LVITEMA it;
        memset(&it, 0, sizeof it);
        it.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        it.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageA(hWnd, LVM_SETITEMSTATE, static_cast<WPARAM>(hit.iItem), reinterpret_cast<LPARAM>(&it));
        BeginEdit(hit.iItem, hit.iSubItem);
        *pResult = 0;
        return true;
    }
    case WM_NCLBUTTONDOWN:
        CloseEditor();
        return false;
    case WM_COMMAND: {
        int nId = LOWORD(wParam);
        if (nId < 1 || nId > kRouteEditors || reinterpret_cast<HWND>(lParam) != Editor(nId)) return false;
        if (HIWORD(wParam) == CBN_SELCHANGE) OnEditorChosen(nId);
        else if (HIWORD(wParam) == CBN_KILLFOCUS) CloseEditor();
        *pResult = 0;
        return true;
    }
    case WM_NOTIFY: {
        const NMHDR* p = reinterpret_cast<const NMHDR*>(lParam);
        if (p && (p->code == HDN_BEGINTRACKA || p->code == HDN_BEGINTRACKW || p->code == HDN_ENDTRACKA ||
                  p->code == HDN_ENDTRACKW || p->code == HDN_ITEMCHANGEDA || p->code == HDN_ITEMCHANGEDW))
            CloseEditor();
        return false;
    }
    case WM_NOTIFY + kReflectBase: {
        const NMLISTVIEW* p = reinterpret_cast<const NMLISTVIEW*>(lParam);
        if (p && p->hdr.code == LVN_ITEMCHANGED && !m_bSuppress && (p->uChanged & LVIF_STATE) && p->iItem >= 0 &&
            ((p->uNewState ^ p->uOldState) & LVIS_STATEIMAGEMASK) && (p->uOldState & LVIS_STATEIMAGEMASK))
            ReadCell(p->iItem, 0);
        *pResult = 0;
        return true;
    }
    default:
        return false;
    }
}

// ---- "Selected Routes" ----

CSelRoutesDlg::CSelRoutesDlg(int nRoute, const char* pszCurrent, int nLimit)
    : CDialogWnd(IDD_SELECTED_ROUTES), m_nRoute(nRoute), m_nLimit(nLimit > kSelRoutesLimit ? kSelRoutesLimit : nLimit) {
    lstrcpynA(m_szCurrent, pszCurrent ? pszCurrent : "", sizeof m_szCurrent);
}

void CSelRoutesDlg::Fill() {
    HWND hList = GetDlgItem(m_hWnd, IDC_SELECTED_ROUTES_LIST);
    if (!hList) return;
    SendMessageA(hList, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
    LVCOLUMNA c;
    memset(&c, 0, sizeof c);
    c.mask = LVCF_TEXT | LVCF_WIDTH;
    c.pszText = const_cast<char*>("Route");
    c.cx = 140;
    SendMessageA(hList, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&c));
    int nCount = DestinationCount(m_nRoute);
    for (int i = 0; i < nCount; ++i) {
        char sz[ROUTE_TEXT];
        CopyField(sz, sizeof sz, g_aRoutes[m_nRoute].aszDestinations[i], ROUTE_TEXT);
        LVITEMA it;
        memset(&it, 0, sizeof it);
        it.mask = LVIF_TEXT;
        it.iItem = i;
        it.pszText = sz;
        int n = static_cast<int>(SendMessageA(hList, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&it)));
        if (n >= 0) SetRowCheck(hList, n, TextHasName(m_szCurrent, sz));
    }
}

void CSelRoutesDlg::Layout(int nWidth, int nHeight) {
    if (HWND h = GetDlgItem(m_hWnd, IDC_SELECTED_ROUTES_LIST)) MoveWindow(h, 0, 0, nWidth, nHeight - 36, TRUE);
    if (HWND h = GetDlgItem(m_hWnd, IDOK)) SetWindowPos(h, nullptr, nWidth - 164, nHeight - 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    if (HWND h = GetDlgItem(m_hWnd, IDCANCEL)) SetWindowPos(h, nullptr, nWidth - 78, nHeight - 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void CSelRoutesDlg::BuildText() {
    m_szText[0] = 0;
    HWND hList = m_hWnd ? GetDlgItem(m_hWnd, IDC_SELECTED_ROUTES_LIST) : nullptr;
    if (!hList) return;
    int nCount = static_cast<int>(SendMessageA(hList, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < nCount; ++i) {
        if (!RowChecked(hList, i)) continue;
        char sz[ROUTE_TEXT + 1];
        LVITEMA it;
        memset(&it, 0, sizeof it);
        it.pszText = sz;
        it.cchTextMax = sizeof sz;
        sz[0] = 0;
        SendMessageA(hList, LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&it));
        if (static_cast<int>(strlen(m_szText) + strlen(sz)) + 2 >= m_nLimit) break;
        if (!m_szText[0]) strcat(m_szText, ",");
        strcat(m_szText, sz);
        strcat(m_szText, ",");
    }
}

bool CSelRoutesDlg::OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM) {
    switch (uMsg) {
    case WM_INITDIALOG: {
        Fill();
        RECT rc;
        GetClientRect(hWnd, &rc);
        Layout(rc.right, rc.bottom);
        *pResult = TRUE;
        return true;
    }
    case WM_SIZE:
        Layout(LOWORD(lParam), HIWORD(lParam));
        *pResult = 0;
        return true;
    case WM_GETMINMAXINFO: {
        MINMAXINFO* p = reinterpret_cast<MINMAXINFO*>(lParam);
        p->ptMinTrackSize.x = 180;
        p->ptMinTrackSize.y = 200;
        *pResult = 0;
        return true;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED) {
            BuildText();
            EndDialog(hWnd, 1);
            *pResult = 0;
            return true;
        }
        return false;
    default:
        return false;
    }
}
