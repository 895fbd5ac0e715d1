// The ticket pane framework: subscriptions and broadcasts, pane dialogs, requests and events,
// and the panes' menus.
#include "TicketPane.h"

#include <stdlib.h>
#include <string.h>

#include "SpreadTicketWnd.h"
#include "WinTbl.h"
#include "defaults/ProfileSetup.h"
#include "defaults/TradeDefaults.h"
#include "defaults/WindowPrefs.h"
#include "orders/OrderConfirm.h"

TicketHost g_TicketHost;

// ---- subscriptions ----

void TicketEventList::InitTicketEventList()
{
    nCount = 0;
    nCapacity = 4;
    pEntries = static_cast<TicketEventEntry*>(calloc(4, sizeof(TicketEventEntry)));
    if (!pEntries)
        nCapacity = 0;
}

void TicketEventList::FreeTicketEventList()
{
    free(pEntries);
    pEntries = nullptr;
    nCapacity = 0;
}

void TicketEventList::SubscribeTicketEvent(int nCode, HWND hTarget, TicketEventFn pfn, intptr_t nValue,
                                           intptr_t nValue2)
{
    if (nCount >= nCapacity - 1) {
        int nNew = nCapacity + 4;
        TicketEventEntry* p = static_cast<TicketEventEntry*>(realloc(pEntries, (size_t)nNew * sizeof *p));
        if (!p)
            return;
        pEntries = p;
        nCapacity = nNew;
    }
    pEntries[nCount++] = {hTarget, nCode, nValue2, nValue, pfn};
}

LRESULT TicketEventList::BroadcastTicketEvent(int nCode, LPARAM lParam)
{
    // Count and array read afresh each step: a subscriber may subscribe (and the array move)
    // while the broadcast runs.
    for (int i = 0; i < nCount && pEntries; ++i) {
        TicketEventEntry e = pEntries[i];
        if (e.nCode != nCode)
            continue;
        if (e.pfn)
            e.pfn(e.hTarget, (UINT)nCode, (WPARAM)nCode, lParam);
        else if (e.hTarget)
            SendMessageA(e.hTarget, (UINT)nCode, (WPARAM)nCode, lParam);
    }
    return 0;
}

// ---- panes ----

CTicketPane::CTicketPane(int nPaneId) : CDialogWnd(nPaneId), m_nTemplateId(nPaneId), m_nPaneId(nPaneId) {}

CTicketPane::CTicketPane(int nPaneId, CSpreadTicket* pOwner) : CTicketPane(nPaneId)
{
    m_pOwner = pOwner;
    m_hParent = pOwner ? pOwner->Wnd() : nullptr;
}

CTicketPane::~CTicketPane() = default;

bool CTicketPane::OnMessage(HWND, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM)
{
    if (TicketPaneOnCommand(this, uMsg, wParam, lParam)) {
        *pResult = 1;
        return true;
    }
    return false;
}

HWND CTicketPane::CreatePaneDialog(int nPaneId, CSpreadTicket* pOwner)
{
    return CreatePaneDialog(nPaneId, nullptr, pOwner);
}

HWND CTicketPane::CreatePaneDialog(int nPaneId, CTicketPane* pParentPane, CSpreadTicket* pOwner)
{
    m_pOwner = pOwner;
    m_hOwnerWnd = pOwner ? pOwner->Wnd() : nullptr;
    m_hParent = pParentPane ? pParentPane->Window() : m_hOwnerWnd;
    m_pTradeDefaults = pOwner ? &pOwner->m_TradeDefaults : nullptr;
    m_nOwnerType = pOwner ? pOwner->WindowType() : 0;
    m_nTemplateId = nPaneId;
    return Create(nPaneId, m_hParent, 0, 0);
}

LRESULT SendPaneMsg(CTicketPane* pPane, int nCode, intptr_t nValue, intptr_t nData)
{
    if (!pPane || !pPane->m_hRequestWnd || !IsWindow(pPane->m_hRequestWnd))
        return 0;
    PaneEventRec r = {pPane->Window(), pPane->m_nPaneId, nCode, nValue, nData};
    return SendMessageA(pPane->m_hRequestWnd, (UINT)nCode, 0, (LPARAM)&r);
}

LRESULT NotifyTicket(CTicketPane* pPane, int nCode, intptr_t nValue, intptr_t nData)
{
    if (!pPane || !pPane->m_hOwnerWnd || !IsWindow(pPane->m_hOwnerWnd))
        return 0;
    PaneEventRec r = {pPane->Window(), pPane->m_nPaneId, nCode, nValue, nData};
    return SendMessageA(pPane->m_hOwnerWnd, UM_SPREADCMD, (WPARAM)nCode, (LPARAM)&r);
}

int GetSendIndividually(CTicketPane* pPane)
{
    return pPane && pPane->m_pOwner ? pPane->m_pOwner->m_bSendIndividually : 0;
}

int GetTicketTradeMode(CTicketPane* pPane)
{
    return pPane && pPane->m_pOwner ? pPane->m_pOwner->m_nTradeMode : 0;
}

void ShowTicketProfiles(CTicketPane* pPane)
{
    HWND hOwner = pPane ? pPane->m_hOwnerWnd : nullptr;
    if (g_TicketHost.pfnShowProfiles) {
        g_TicketHost.pfnShowProfiles(hOwner);
        return;
    }
    ProfileManager m;
    m.ProfileManagerInit(hOwner, 1, 0, nullptr, nullptr);
    m.ShowProfileSetup();
    m.ProfileManagerFree();
}

void ToggleTicketMenu(CTicketPane* pPane)
{
    if (pPane && g_TicketHost.pfnToggleMenu)
        g_TicketHost.pfnToggleMenu(pPane->m_hOwnerWnd);
}

int TicketPaneOnCommand(CTicketPane* pPane, UINT uMsg, WPARAM wParam, LPARAM)
{
    if (uMsg != WM_COMMAND)
        return 0;
    int nId = LOWORD(wParam);
    if (nId == 2006) {
        ShowTicketProfiles(pPane);
        return 1;
    }
    if (nId == 6861) {
        ToggleTicketMenu(pPane);
        return 1;
    }
    if (nId >= kProfileMenuFirstId) {
        TicketSetupMenuCmd(pPane, nId);
        return 1;
    }
    return 0;
}

void TicketSetupMenuCmd(CTicketPane* pPane, int nCommandId)
{
    auto it = ProfileMenuMap.find(nCommandId);
    if (!pPane || it == ProfileMenuMap.end())
        return;
    const std::string& sName = it->second;
    if (sName == "<setup...>") {
        ShowTicketProfiles(pPane);
        return;
    }
    if (pPane->m_pTradeDefaults && sName == TdProfileName(pPane->m_pTradeDefaults))
        return;
    TradeDefaults* p = new TradeDefaults;
    if (LoadProfile(sName.c_str(), 6, p)) {
        if (pPane->m_hOwnerWnd)
            SendMessageA(pPane->m_hOwnerWnd, 2019, 0, (LPARAM)p);
        if (pPane->m_pTradeDefaults)
            TdSetProfileName(pPane->m_pTradeDefaults, sName.c_str());
    }
    delete p;
}

// ---- menus ----

void ToggleConfirmation(int nWindowType)
{
    if (nWindowType == 490)
        CxlRepConfirmEnabled = CxlRepConfirmEnabled ? 0 : 1;
    else
        OrderConfirmMode = OrderConfirmMode == 5 ? 0 : 5;
}

bool TicketConfirmationOn(int nWindowType)
{
    return nWindowType == 490 ? CxlRepConfirmEnabled == 1 : OrderConfirmMode == 0;
}

namespace {
const char* ConfirmText(int nWindowType)
{
    return nWindowType == 490 ? "Enable Cxl && Cxl/Rep Confirmation Dialog" : "Enable Confirmation Dialog";
}
} // namespace

void AppendTicketMenu(HMENU hMenu, int nWindowType)
{
    if (!hMenu)
        return;
    AppendMenuA(hMenu, MF_STRING | MF_GRAYED, 10399, "Setup Table Preferences");
    AppendMenuA(hMenu, MF_STRING, 5080, "Save Layout and Strategies");
    AppendMenuA(hMenu, MF_STRING | (TicketConfirmationOn(nWindowType) ? MF_CHECKED : 0), 2007,
                ConfirmText(nWindowType));
}

void BuildTicketContextMenu(HMENU hMenu, int nWindowType)
{
    if (!hMenu)
        return;
    if (g_TicketHost.bFreeWindows)
        AppendMenuA(hMenu, MF_STRING, 6861, "Show/Hide Menu");
    if (nWindowType != 490) {
        HMENU hProfiles = CreatePopupMenu();
        AppendMenuA(hMenu, MF_POPUP | MF_STRING, (UINT_PTR)hProfiles, "Trade Defaults");
    }
    AppendMenuA(hMenu, MF_STRING, 10399, "Setup Table Preferences");
    AppendMenuA(hMenu, MF_STRING, 5080,
                nWindowType == 470 ? "Save as Spread Ticket Default"
                : nWindowType == 490 ? "Save as Spread Tkt Cxl/Rep Default" : "Save Layout and Strategies");
    AppendMenuA(hMenu, MF_STRING, 2007, ConfirmText(nWindowType));
    HMENU hReset = CreatePopupMenu();
    AppendMenuA(hReset, MF_STRING, 2002, "Original Defaults");
    AppendMenuA(hReset, MF_STRING, 10070, "Last Saved Defaults");
    HMENU hFont = CreatePopupMenu();
    AppendMenuA(hFont, MF_STRING, 2004, "Original Defaults");
    AppendMenuA(hFont, MF_STRING, 2005, "Last Saved Defaults");
    AppendMenuA(hReset, MF_POPUP | MF_STRING, (UINT_PTR)hFont, "Reset Font && Colors Only ...");
    AppendMenuA(hMenu, MF_POPUP | MF_STRING, (UINT_PTR)hReset, "Reset Defaults ...");
    CheckTicketMenu(hMenu, nWindowType);
}

void AddTicketTableMenu(tdWinTableRec* t, const CTicketPane* pPane, bool bShowHide)
{
    AddTicketTableCommands(t, pPane, bShowHide);
    AddTicketTableResetMenu(t);
}

void AddTicketTableCommands(tdWinTableRec* t, const CTicketPane* pPane, bool bShowHide)
{
    if (!t || !pPane)
        return;
    const int nType = pPane->m_nOwnerType;
    if (bShowHide && g_TicketHost.bFreeWindows)
        WtAddMenuItem(t, 0, MF_STRING, 6861, "Show/Hide Menu");
    if (nType != 490) {
        WtAddMenuItem(t, 0, MF_POPUP, 2006, "Trade Defaults");
        BuildProfileMenu(t, pPane->m_pTradeDefaults ? TdProfileName(pPane->m_pTradeDefaults) : "", 2006);
    }
    WtAddMenuItem(t, 0, MF_STRING, WT_CMD_PREFERENCES, "Setup Table Preferences");
    WtAddMenuItem(t, 0, MF_STRING, 5080,
                  nType == 470 ? "Save as Spread Ticket Default"
                  : nType == 490 ? "Save as Spread Tkt Cxl/Rep Default" : "Save Layout and Strategies");
    WtAddMenuItem(t, 0, MF_STRING, 2007, ConfirmText(nType));
}

void AddTicketTableResetMenu(tdWinTableRec* t)
{
    WtAddMenuItem(t, 0, MF_POPUP, 2013, "Reset Defaults ...");
    WtAddMenuItem(t, 2013, MF_STRING, 2002, "Original Defaults");
    WtAddMenuItem(t, 2013, MF_STRING, 10070, "Last Saved Defaults");
    WtAddMenuItem(t, 2013, MF_POPUP, 2003, "Reset Font && Colors Only ...");
    WtAddMenuItem(t, 2003, MF_STRING, 2004, "Original Defaults");
    WtAddMenuItem(t, 2003, MF_STRING, 2005, "Last Saved Defaults");
}

void CheckTicketMenu(HMENU hMenu, int nWindowType)
{
    if (!hMenu)
        return;
    CheckMenuItem(hMenu, 2007, MF_BYCOMMAND | (TicketConfirmationOn(nWindowType) ? MF_CHECKED : MF_UNCHECKED));
    if (nWindowType != 490) {
        int n = GetMenuItemCount(hMenu);
        for (int i = 0; i < n; ++i) {
            char sz[64] = "";
            GetMenuStringA(hMenu, (UINT)i, sz, sizeof sz, MF_BYPOSITION);
            if (strcmp(sz, "Trade Defaults") == 0)
                EnableMenuItem(hMenu, (UINT)i, MF_BYPOSITION | (g_TicketHost.bTradeDefaultsReady ? MF_ENABLED : MF_GRAYED));
        }
    }
}

void ExcludeCtrlClip(HDC hdc, int nControlId, HWND hDialog)
{
    HWND h = GetDlgItem(hDialog, nControlId);
    RECT rc;
    if (!hdc || !h || !GetWindowRect(h, &rc))
        return;
    MapWindowPoints(nullptr, hDialog, reinterpret_cast<POINT*>(&rc), 2);
    ExcludeClipRect(hdc, rc.left, rc.top, rc.right, rc.bottom);
}
