// Temporary: the batch screen's preference services, least forms until the Batch Entry screen
// is built: the program-kept preferences block, the route check of a column value and the
// filling of the dialog's coded combos.
#include "batch/BatchPrefs.h"

#include <string.h>

#include "links/Routes.h"

BatchPrefs g_BatchPrefs;

namespace {

const char* const kActions[] = {"Buy", "Sell", "Short", "Buy Ask", "Sell Bid", "Submit Bid", "Submit Ask", "Buy To Cover",
                                "Ignore", nullptr};
const char* const kOrderTypes[] = {"LMT", "MKT", "LOO", "LOC", "MOO", "MOC", "Stop-Lmt", "Stop-Mkt", "Trail-Stop", "NDirect+",
                                   "LMT-Book", "LMT-INV", "Peg-Mkt", "Peg-Best", "Peg-Last", "Peg-Mid", "Peg-Prime",
                                   "Disc-Lmt", "XPress", "Hunt-Lmt", "Hunt-Mkt", "VWAP-Lmt", "TWAP-Lmt", "InLine-Lmt",
                                   "EOD-Cross-Lmt", "EOD-Cross-Mkt", "PreOpen-Cross-Mkt", "E-Stop-Lmt", "E-Stop-Mkt",
                                   "E-Trail-Stop", "Peg-Win", "MPM-Mkt", "MPM-Lmt", nullptr};
const char* const kTimesInForce[] = {"Day", "Day+", "IOC", "Now", "GTC", "FOK", nullptr};
const char* const kFills[] = {"Part", "AON", nullptr};
// The account combo offers the first two account types only.
const char* const kAccounts[] = {"Cash", "Margin", nullptr};

void FillPreferenceCombo(HWND hDlg, const char* const* ppList, int nSelection, int nId)
{
    HWND h = GetDlgItem(hDlg, nId);
    if (!h)
        return;
    SendMessageA(h, CB_RESETCONTENT, 0, 0);
    SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("<None>"));
    for (int i = 0; ppList[i]; ++i)
        SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ppList[i]));
    SendMessageA(h, CB_SETCURSEL, (WPARAM)nSelection, 0);
}

// Whether the masked list holds the value for the order type's position (any position when no
// order type is given).
bool InMaskedList(const char (*aszNames)[ROUTE_TEXT], const int32_t* anMasks, const char* pszValue, int nTypePosition)
{
    for (int i = 0; i < ROUTE_LIST_ITEMS && aszNames[i][0]; ++i) {
        if (strcmp(aszNames[i], pszValue) != 0)
            continue;
        return nTypePosition < 0 ? anMasks[i] != 0 : (anMasks[i] & (int32_t)RouteBit(nTypePosition)) != 0;
    }
    return false;
}

} // namespace

bool IsValidForRoute(const char* pszRoute, int nFieldId, const char* pszValue, const char* pszOrderType)
{
    if (!pszRoute || !*pszRoute || !pszValue || !*pszValue)
        return false;
    int nRoute = FindRoute(pszRoute, nullptr);
    if (nRoute < 0)
        return false;
    const tdRouteEntry& e = g_aRoutes[nRoute];
    int nType = pszOrderType && *pszOrderType ? FindRouteOrderType(nRoute, pszOrderType) : -1;
    switch (nFieldId) {
    case BATCH_FIELD_TYPE: return FindRouteOrderType(nRoute, pszValue) >= 0;
    case BATCH_FIELD_TIF: return InMaskedList(e.aszExpirations, e.anExpirationMasks, pszValue, nType);
    case BATCH_FIELD_FILL: return InMaskedList(e.aszVolumeTypes, e.anVolumeTypeMasks, pszValue, nType);
    default: return true;
    }
}

void ShowBatchOrderPrefs(HWND hDlg, int nAction, int nType, int nTimeInForce, int nFill, int nAccount)
{
    FillPreferenceCombo(hDlg, kActions, nAction, 8403);
    FillPreferenceCombo(hDlg, kOrderTypes, nType, 8405);
    FillPreferenceCombo(hDlg, kTimesInForce, nTimeInForce, 8407);
    FillPreferenceCombo(hDlg, kFills, nFill, 8406);
    FillPreferenceCombo(hDlg, kAccounts, nAccount, 8408);
}
