// The route defaults list and the "Selected Routes" dialog.
#include "defaults/RouteList.h"

#include <commctrl.h>
#include <string.h>

#include "links/Routes.h"

CRouteDefaultsList::CRouteDefaultsList(HWND hList, TdDlgData* pData, int nPageKey, TdExchangeFieldFn pfnField)
    : CSubclassCtrl(nullptr), m_pData(pData), m_pfnField(pfnField), m_nPageKey(nPageKey) {
    if (hList) Attach(hList);
    m_bSuppress = false;
}

CRouteDefaultsList::~CRouteDefaultsList() {}

bool CRouteDefaultsList::OnMessage(HWND, UINT, WPARAM, LPARAM, LRESULT*, LPARAM) { return false; }
bool CRouteDefaultsList::DoDataExchange(FieldBinding*, int, int, int nPageFilter) {
    return nPageFilter == 0 || nPageFilter == m_nPageKey;
}
int CRouteDefaultsList::AddExchangeRow(const tdExchangeDefaultsRec*) { return -1; }
void CRouteDefaultsList::DeleteAllRows() {}
int CRouteDefaultsList::RowCount() const { return 0; }
uint32_t CRouteDefaultsList::RowKey(int) const { return 0; }
bool CRouteDefaultsList::BeginEdit(int, int) { return false; }
void CRouteDefaultsList::CloseEditor() {}
HWND CRouteDefaultsList::Editor(int) const { return nullptr; }
int CRouteDefaultsList::RowRoute(int) const { return 0; }

CSelRoutesDlg::CSelRoutesDlg(int nRoute, const char* pszCurrent, int nLimit)
    : CDialogWnd(10990), m_nRoute(nRoute), m_nLimit(nLimit) {
    lstrcpynA(m_szCurrent, pszCurrent ? pszCurrent : "", sizeof m_szCurrent);
}
bool CSelRoutesDlg::OnMessage(HWND, UINT, WPARAM, LPARAM, LRESULT*, LPARAM) { return false; }
void CSelRoutesDlg::BuildText() {}
