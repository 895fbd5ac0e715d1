// The strategy tabs' first form.
#include "StrategyTabs.h"

#include <commctrl.h>
#include <stdlib.h>
#include <string.h>

#include "SpreadTicketWnd.h"
#include "defaults/TdLookups.h"
#include "../../resources/spindrel_ids.h"

namespace {
const char kTabsProp[] = "KdStrategyTabs";
} // namespace

CStrategyTabs::~CStrategyTabs()
{
    for (StrategyRec* p : m_Strategies) {
        FreeStrategyLegs(p);
        free(p);
    }
    if (m_hTabs)
        RemovePropA(m_hTabs, kTabsProp);
}

void CStrategyTabs::Attach(CSpreadTicket* pOwner, TradeDefaults* pTradeDefaults)
{
    m_pOwner = pOwner;
    m_pTradeDefaults = pTradeDefaults;
    m_hTabs = pOwner ? GetDlgItem(pOwner->Wnd(), IDC_SPINDREL_TABS) : nullptr;
    if (m_hTabs)
        SetPropA(m_hTabs, kTabsProp, this);
}

int CStrategyTabs::AppendTab(const char* pszName)
{
    StrategyRec* p = static_cast<StrategyRec*>(malloc(sizeof(StrategyRec)));
    if (!p)
        return -1;
    InitStrategyRec(p);
    m_Strategies.push_back(p);
    int n = (int)m_Strategies.size() - 1;
    if (m_hTabs) {
        TCITEMA it = {};
        it.mask = TCIF_TEXT;
        it.pszText = const_cast<char*>(pszName ? pszName : "");
        SendMessageA(m_hTabs, TCM_INSERTITEMA, (WPARAM)n, reinterpret_cast<LPARAM>(&it));
    }
    return n;
}

int CStrategyTabs::Selected() const
{
    int n = m_hTabs ? (int)SendMessageA(m_hTabs, TCM_GETCURSEL, 0, 0) : -1;
    return n < 0 && !m_Strategies.empty() ? 0 : n;
}

void CStrategyTabs::Select(int nTab)
{
    if (m_hTabs && nTab >= 0 && nTab < TabCount())
        SendMessageA(m_hTabs, TCM_SETCURSEL, (WPARAM)nTab, 0);
}

void CStrategyTabs::GetTabName(int nTab, char* pszOut, int cchOut) const
{
    if (!pszOut || cchOut < 1)
        return;
    pszOut[0] = 0;
    if (nTab < 0)
        nTab = Selected();
    if (!m_hTabs || nTab < 0 || nTab >= TabCount())
        return;
    TCITEMA it = {};
    it.mask = TCIF_TEXT;
    it.pszText = pszOut;
    it.cchTextMax = cchOut;
    SendMessageA(m_hTabs, TCM_GETITEMA, (WPARAM)nTab, reinterpret_cast<LPARAM>(&it));
    if (it.pszText != pszOut)
        lstrcpynA(pszOut, it.pszText, cchOut);
    size_t n = strlen(pszOut);
    while (n > 0 && pszOut[n - 1] == ' ')
        pszOut[--n] = 0;
    size_t i = strspn(pszOut, " ");
    if (i)
        memmove(pszOut, pszOut + i, n - i + 1);
}

void CStrategyTabs::SetTabText(int nTab, const char* pszName)
{
    if (!m_hTabs || nTab < 0 || nTab >= TabCount() || !pszName || !pszName[0])
        return;
    TCITEMA it = {};
    it.mask = TCIF_TEXT;
    it.pszText = const_cast<char*>(pszName);
    SendMessageA(m_hTabs, TCM_SETITEMA, (WPARAM)nTab, reinterpret_cast<LPARAM>(&it));
}

StrategyRec* CStrategyTabs::TabStrategy(int nTab)
{
    if (nTab < 0)
        nTab = Selected();
    return nTab >= 0 && nTab < TabCount() ? m_Strategies[(size_t)nTab] : nullptr;
}

void CStrategyTabs::OpenStrategy(const char* pszName, const StrategyRec* pRec)
{
    if (m_Strategies.empty())
        AppendTab(pszName && pszName[0] ? pszName : "Tab1");
    int n = Selected();
    StrategyRec* p = TabStrategy(n);
    if (!p)
        return;
    if (pRec && pRec != p)
        CopyStrategyRec(p, pRec);
    SetTabText(n, pszName);
    char szName[64];
    GetTabName(n, szName, sizeof szName);
    if (m_pOwner) {
        PaneEventRec r = {m_hTabs, IDC_SPINDREL_TABS, 1737, reinterpret_cast<intptr_t>(szName),
                          reinterpret_cast<intptr_t>(p)};
        SendMessageA(m_pOwner->Wnd(), UM_SPREADCMD, 1737, reinterpret_cast<LPARAM>(&r));
    }
}

int CStrategyTabs::SaveAllTabs(bool)
{
    for (int i = 0; i < TabCount(); ++i) {
        char szName[64];
        GetTabName(i, szName, sizeof szName);
        if (szName[0])
            WriteStrategiesFile(nullptr, szName, m_Strategies[(size_t)i], nullptr);
    }
    return 6;
}

void CStrategyTabs::RestoreTabStrategies()
{
    if (m_Strategies.empty())
        AppendTab("Tab1");
    for (int i = 0; i < TabCount(); ++i) {
        char szName[64];
        GetTabName(i, szName, sizeof szName);
        if (StrategyRec* p = szName[0] ? ReadStrategiesFile(nullptr, szName, nullptr) : nullptr) {
            CopyStrategyRec(m_Strategies[(size_t)i], p);
            FreeStrategyLegs(p);
            free(p);
        }
    }
    if (Selected() < 0)
        Select(0);
    OpenStrategy(nullptr, nullptr);
    if (m_pOwner)
        m_pOwner->BroadcastPaneEvent(TE_WINDOW_COMPLETE, 0, 0);
}

LRESULT CStrategyTabs::OnTicketEvent(HWND hTarget, UINT nCode, WPARAM, LPARAM)
{
    CStrategyTabs* p = static_cast<CStrategyTabs*>(GetPropA(hTarget, kTabsProp));
    if (!p || nCode != TE_LEGS_CHANGED || !p->m_pOwner)
        return 0;
    int n = p->Selected();
    StrategyRec* pRec = p->TabStrategy(n);
    if (!pRec)
        return 0;
    // The strategy from the screen (its complex id is assigned when it is sent, not here).
    LoadFromScreen(pRec, p->m_pOwner->Wnd(), -2);
    UpdateStrategyDescription(pRec);
    if (!pRec->LockTabName && p->m_pTradeDefaults && TdAutoSpreadIdent(p->m_pTradeDefaults) && pRec->SpreadID[0])
        p->SetTabText(n, pRec->SpreadID);
    InvalidateRect(p->m_hTabs, nullptr, TRUE);
    return 0;
}
