// The work-order window: one per process, a modeless dialog with the work-order list above, the
// entry area, and the orders of the work orders in a tabbed list below.
// Dependency rule: the library's own header, BRHTControls and the C++ library; nothing of the main
// program.
#ifndef PELLWORTH_WORKORDERWND_H
#define PELLWORTH_WORKORDERWND_H

#include <string>
#include <vector>

#include "BRHTControls.h"
#include "Pellworth.h"

class PELLW_API VirtWorkOrderList : public CDialog {
public:
    VirtWorkOrderList();
    ~VirtWorkOrderList() override;

    static HWND ShowWin(CWnd* pParent, tdDbase* pWorkOrders, tdDbase* pOrders);
    void SetContextCallbacks(TicketMenuNameCallback pfnName, TicketMenuCountCallback pfnCount,
                             OpenTicketCallback pfnOpen, SendPortMsgCallback pfnSend, SpareCallback pfnSpare);
    void SetSysCallbacks(RouteOrderTypesCallback pfnRoute, OpenSymbolCallback pfnSymbol);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    virtual void SetHideShowPicture(bool bHidden);

    // ---- the databases, reports and lists (reports first: the lists leave them when destroyed)
    tdDbase* m_pWorkOrderDb = nullptr;
    tdDbase* m_pOrdersDb = nullptr;
    CDBRecReport m_workOrderReport, m_ordersReport;
    CVirtualListControl m_workOrderList, m_ordersList;

    // ---- callbacks of the host
    TicketMenuNameCallback m_pfnTicketMenuName = nullptr;
    TicketMenuCountCallback m_pfnTicketMenuCount = nullptr;
    OpenTicketCallback m_pfnOpenTicket = nullptr;
    SendPortMsgCallback m_pfnSendPortMsg = nullptr;
    SpareCallback m_pfnSpare = nullptr;
    RouteOrderTypesCallback m_pfnRouteOrderTypes = nullptr;
    OpenSymbolCallback m_pfnOpenSymbol = nullptr;

    // ---- settings, layout and link group
    std::string m_strSettingsFile;
    bool m_bAutoClear = false;
    char m_chLinkGroup = 0;
    bool m_bLinkWithWorkOrder = false;
    bool m_bLowerHidden = false;
    std::string m_strLeft = "0", m_strTop = "0", m_strRight = "1050", m_strBottom = "800";
    RECT m_rcSavedClient = {};
    int m_nMinHeight = 0;
    int m_nTabAreaHeight = 0;

    // ---- the user
    std::string m_strEnterDomain, m_strEnteredBy, m_strUserAccount;

    // ---- clipboard and entry
    UINT m_nClipboardFormat = 0;
    unsigned long m_nEditWorkOrderId = 0;
    std::vector<std::string> m_ticketMenuNames;
    CTabCtrl m_tabs;
    CComboBox m_accounts, m_users, m_routes, m_expiration, m_orderTypes, m_groups, m_commType, m_parents;
    CBitmapButton m_actionButtons[4];
    CBitmapButton m_hideShow;
    std::string m_strVolume, m_strSymbol, m_strPrice, m_strLimit, m_strShortSell, m_strNumber,
        m_strEnteredByField, m_strParent, m_strName, m_strInstructions, m_strNotes, m_strCommOverride,
        m_strAccountText, m_strUserText, m_strRouteText, m_strOrderTypeText, m_strGroupText;

    // 20.103
    void OnWorkOrderSelected(int nItem);
    void OnOrdersTabChanged();
    void FillRouteList();
    // 20.109
    void ReadWindowSettings();
    void RestoreWindowCoords();
    void SaveWindowCoords();
    void SaveWindowSettings();
    void FitLayoutToClient(int nClientHeight);
    void ShiftEntryControls(int dy);
    void ToggleLowerPart();
    void ShowLinkMenu(POINT pt);
    void LinkSetupDialog();
    void OnSize(int cx);
    void OnGetMinMaxInfo(MINMAXINFO* p);
    // 20.105
    std::vector<tdWorkOrderRec> CollectSelectedWorkOrders(int nMode);
    void CopyWorkOrdersToClipboard(int nOperation);
    void PasteWorkOrders(unsigned long nParentId);
    void PasteAsChild();
    void DeleteSelectedFamilies(int nMode);
    void MoveSelection();
    // 20.106
    void SaveWorkOrderEntry();
    void LoadWorkOrderEntry(const tdWorkOrderRec* p);
    void EditSelectedWorkOrder();
    void DeleteSelectedWorkOrder();
    void LeaveEditMode();
    void ClearWorkOrderEntry();
    void SelectAction(int nAction);
    void SetActionPictures(int nSelected);
    void FillWorkOrderTypes();
    void RefreshTicketButtons();
    void ShowWorkOrderMenu(const NMITEMACTIVATE* p);
    void OnCommandTicket(int nCommand);
    void OpenTicketFromMenu(int nCommand);

    const tdWorkOrderRec* SelectedRecord(int nItem);
    void Message(const char* pszText);
};

// The window object of the process, none until an export makes it.
extern PELLW_API VirtWorkOrderList* g_pWorkOrderWindow;
// The entry's action: 0 BUY, 1 COVER, 2 SELL, 3 SHORT, 4 none.
extern PELLW_API int g_nWorkOrderAction;

// The text of an order status code.
PELLW_API std::string WorkOrderStatusText(int nStatus);
// The text of code n in a value list "|0=---|1=Buy|...|": "???" when absent, "error" when the
// list is malformed after it.
PELLW_API std::string ValueListText(const char* pszList, int nCode);
// The routes of "Routes.txt" in the current folder: the third field of every row whose first
// field is "3"; false when the file cannot be opened.
PELLW_API bool ReadRoutesFile(const char* pszPath, std::vector<std::string>& routes);

// The records of a "BRHWO_CB" block (12 bytes: operation, window, count; then the records):
// false when the block is shorter than its count says or the count is negative.
PELLW_API bool ReadWorkOrderBlock(const void* pBlock, size_t cb, std::vector<tdWorkOrderRec>& recs);

HINSTANCE PellworthModule();

#endif
