// The work-order window's clipboard ("BRHWO_CB"), moves and deletes of the selected work orders.
#define PELLWORTH_BUILD
#include "WorkOrderWnd.h"

#include <string.h>

#include "PellworthRes.h"

namespace {

// The block: operation, the window that placed it, the count, then the records.
struct ClipHeader {
    // The copy code given to CopyWorkOrdersToClipboard: 1 and 3 stand for whole families, 2 and 4
    // for the selected orders alone.
    int32_t nOperation;
    // Window handles have 32 significant bits even in 64-bit programs, so the narrowing loses
    // nothing and the header keeps its 12 bytes in both.
    uint32_t hWindow;
    int32_t nCount;
};
static_assert(sizeof(ClipHeader) == 12, "ClipHeader");

// Move Selection (template 142): the user and group texts and whether each is to be applied.
class CMoveSelectionDlg : public CDialog {
public:
    CMoveSelectionDlg(CWnd* pOwner, HWND hUsers, HWND hGroups)
        : CDialog(IDD_MOVE_SELECTION, pOwner), m_hUsers(hUsers), m_hGroups(hGroups)
    {
    }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // The choices come from the owner window's own combos, so the dialog offers the users and
        // groups known there at this moment.
        CopyItems(m_hUsers, IDC_MV_USER);
        CopyItems(m_hGroups, IDC_MV_GROUP);
        return TRUE;
    }
    void OnOK() override
    {
        // The texts must be read before EndDialog, because the caller looks at the members once
        // the controls are gone. At most 79 characters of each are taken.
        char sz[80];
        GetDlgItemTextA(m_hWnd, IDC_MV_USER, sz, sizeof sz);
        m_user = sz;
        GetDlgItemTextA(m_hWnd, IDC_MV_GROUP, sz, sizeof sz);
        m_group = sz;
        m_bToUser = IsDlgButtonChecked(m_hWnd, IDC_MV_TO_USER) == BST_CHECKED;
        m_bToGroup = IsDlgButtonChecked(m_hWnd, IDC_MV_TO_GROUP) == BST_CHECKED;
        EndDialog(IDOK);
    }
    std::string m_user, m_group;
    bool m_bToUser = false, m_bToGroup = false;

private:
    void CopyItems(HWND hFrom, int nTo)
    {
        int n = (int)::SendMessageA(hFrom, CB_GETCOUNT, 0, 0);
        for (int i = 0; i < n; ++i) {
            // The length excludes the terminator: 199 characters just fit into sz, and a longer
            // entry is left out of the list.
            if (::SendMessageA(hFrom, CB_GETLBTEXTLEN, (WPARAM)i, 0) >= 200)
                continue;
            char sz[200] = "";
            ::SendMessageA(hFrom, CB_GETLBTEXT, (WPARAM)i, (LPARAM)sz);
            SendDlgItemMessageA(m_hWnd, nTo, CB_ADDSTRING, 0, (LPARAM)sz);
        }
    }
    HWND m_hUsers, m_hGroups;
};

} // namespace

// recs is empty after a refusal and also after a valid block of count 0, so only the return value
// tells the two apart.
bool ReadWorkOrderBlock(const void* pBlock, size_t cb, std::vector<tdWorkOrderRec>& recs)
{
    recs.clear();
    // Any program may place this format: trust the count only when the block holds it.
    if (!pBlock || cb < sizeof(ClipHeader))
        return false;
    ClipHeader hdr;
    memcpy(&hdr, pBlock, sizeof hdr);
    // Dividing the room avoids the overflow a multiplied count could cause. With room for 2
    // records a count of 3 is refused, since 2 < 3. Surplus bytes are accepted, as GlobalSize may
    // report more than was requested.
    if (hdr.nCount < 0 || (cb - sizeof(ClipHeader)) / sizeof(tdWorkOrderRec) < (size_t)hdr.nCount)
        return false;
    recs.resize((size_t)hdr.nCount);
    if (!recs.empty())
        memcpy(recs.data(), static_cast<const char*>(pBlock) + sizeof hdr, recs.size() * sizeof(tdWorkOrderRec));
    return true;
}

// nMode 1 takes the children along, 0 leaves them out, 2 asks the user at the first selected order
// that has any. An empty result means that nothing was found or that the user cancelled, and
// callers then do nothing.
std::vector<tdWorkOrderRec> VirtWorkOrderList::CollectSelectedWorkOrders(int nMode)
{
    std::vector<tdWorkOrderRec> out;
    for (int i = m_workOrderList.GetNextItem(-1, LVNI_SELECTED); i >= 0;
         i = m_workOrderList.GetNextItem(i, LVNI_SELECTED)) {
        const tdWorkOrderRec* p = SelectedRecord(i);
        if (!p)
            continue;
        if (nMode == 2 && p->bHasChildren) {
            int n = MessageBoxA(m_hWnd, "Include child orders as part of this operation?", "WorkOrders",
                                MB_YESNOCANCEL);
            if (n == IDCANCEL)
                return {};
            // The answer replaces mode 2, so the question comes once and its answer holds for the
            // remaining rows.
            nMode = n == IDYES ? 1 : 0;
        }
        tdWorkOrderRec* pFamily = nullptr;
        int d = GetWorkOrderFamily((unsigned long)p->nWorkOrderId, &pFamily, nMode == 1 ? 1 : 0);
        if (d > 0 && pFamily)
            out.insert(out.end(), pFamily, pFamily + d);
    }
    return out;
}

void VirtWorkOrderList::CopyWorkOrdersToClipboard(int nOperation)
{
    std::vector<tdWorkOrderRec> recs = CollectSelectedWorkOrders(nOperation == 1 || nOperation == 3 ? 1 : 0);
    if (recs.empty())
        return;
    size_t cb = sizeof(ClipHeader) + recs.size() * sizeof(tdWorkOrderRec);
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, cb);
    if (!h)
        return;
    char* p = static_cast<char*>(GlobalLock(h));
    ClipHeader hdr = {nOperation, (uint32_t)(uintptr_t)m_hWnd, (int32_t)recs.size()};
    memcpy(p, &hdr, sizeof hdr);
    memcpy(p + sizeof hdr, recs.data(), recs.size() * sizeof(tdWorkOrderRec));
    GlobalUnlock(h);
    if (!OpenClipboard(m_hWnd)) {
        GlobalFree(h);
        return;
    }
    EmptyClipboard();
    // Once this succeeds the system owns the memory and it must not be freed here; on the failing
    // paths it still belongs to this method.
    if (!SetClipboardData(m_nClipboardFormat, h))
        GlobalFree(h);
    CloseClipboard();
}

void VirtWorkOrderList::PasteWorkOrders(unsigned long nParentId)
{
    if (!IsClipboardFormatAvailable(m_nClipboardFormat)) {
        Message("Nothing to paste");
        return;
    }
    if (!OpenClipboard(m_hWnd))
        return;
    std::vector<tdWorkOrderRec> recs;
    bool bGood = false;
    if (HANDLE h = GetClipboardData(m_nClipboardFormat)) {
        const char* p = static_cast<const char*>(GlobalLock(h));
        if (p)
            bGood = ReadWorkOrderBlock(p, GlobalSize(h), recs);
        if (p)
            GlobalUnlock(h);
    }
    // The records are already copied out, so the clipboard is released before a message box or the
    // adding of records could keep other programs waiting.
    CloseClipboard();
    if (!bGood) {
        Message("Nothing to paste");
        return;
    }
    if (!recs.empty())
        AddWorkOrderFamily(nParentId, recs.data(), (int)recs.size());
}

void VirtWorkOrderList::PasteAsChild()
{
    if (ListView_GetSelectedCount(m_workOrderList.m_hWnd) != 1) {
        Message("Paste as child requires a single new parent item to be selected");
        return;
    }
    const tdWorkOrderRec* p = SelectedRecord(m_workOrderList.GetFirstSelected());
    if (p)
        PasteWorkOrders((unsigned long)p->nWorkOrderId);
}

void VirtWorkOrderList::DeleteSelectedFamilies(int nMode)
{
    std::vector<tdWorkOrderRec> recs = CollectSelectedWorkOrders(nMode);
    // The list holds copies, so deletions cannot disturb this walk, which runs from the last
    // record collected to the first.
    for (size_t i = recs.size(); i-- > 0;)
        RequestDelWorkOrderRec((unsigned long)recs[i].nWorkOrderId);
}

void VirtWorkOrderList::MoveSelection()
{
    CResourceScope scope(PellworthModule());
    CMoveSelectionDlg dlg(this, m_users.m_hWnd, m_groups.m_hWnd);
    if (dlg.DoModal() != IDOK)
        return;
    // A ticked box with an empty text counts as not ticked, so a move cannot blank the user or
    // group.
    bool bToUser = dlg.m_bToUser && !dlg.m_user.empty();
    bool bToGroup = dlg.m_bToGroup && !dlg.m_group.empty();
    if (!bToUser && !bToGroup)
        return;
    std::vector<tdWorkOrderRec> recs = CollectSelectedWorkOrders(0);
    for (size_t i = recs.size(); i-- > 0;)
        RequestMoveWorkOrderRec((unsigned long)recs[i].nWorkOrderId, bToUser, &dlg.m_user[0], bToGroup,
                                &dlg.m_group[0]);
}
