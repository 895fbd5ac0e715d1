// The Column Properties dialog: edits a copy of a list control's column layout.
#define BRHTCONTROLS_BUILD
#include "BRHTControls.h"

#include "BRHTControlsRes.h"

// Lets the user edit m_workColumns, a copy of the layout, so the layout passed in stays unchanged.
// List row i stands for the column at display position i, hidden ones included, and its check box
// shows the visibility. Data flows from the copy to the list in RefreshData and back from the
// check boxes in UpdateColumnInfoManager. The width box serves the selected row: it is filled on
// selection and stored when the row loses it. WindowProc routes the list's notifications and the
// button clicks to these handlers.
CVLCColumnProperties::CVLCColumnProperties(const CColumnInfoManager& columns, CWnd* pParent)
    : CDialog(IDD_COLUMN_PROPERTIES, pParent), m_workColumns(columns), m_nColumnWidth(0)
{
}

CVLCColumnProperties::~CVLCColumnProperties() = default;

INT_PTR CVLCColumnProperties::DoModal()
{
    // The dialog template lives in this library, so its resources must be current while the dialog
    // is created and run.
    CResourceScope scope(BrhtControlsModule());
    return CDialog::DoModal();
}

void CVLCColumnProperties::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_CP_SHOW, m_show);
    DDX_Control(pDX, IDC_CP_MOVE_UP, m_moveUp);
    DDX_Control(pDX, IDC_CP_MOVE_DOWN, m_moveDown);
    DDX_Control(pDX, IDC_CP_HIDE, m_hide);
    DDX_Control(pDX, IDC_CP_LIST, m_list);
    // The exchange runs both ways: UpdateData(true) reads the box into m_nColumnWidth,
    // UpdateData(false) writes it out.
    DDX_Text(pDX, IDC_CP_WIDTH, m_nColumnWidth);
}

void CVLCColumnProperties::Enable(int nId, bool b) { EnableWindow(::GetDlgItem(m_hWnd, nId), b); }

BOOL CVLCColumnProperties::OnInitDialog()
{
    // The base call runs the data exchange that binds m_list to its window; the list calls below
    // need that.
    CDialog::OnInitDialog();
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    m_list.InsertColumn(0, "", LVCFMT_LEFT, 210);
    for (int i = 0; i < m_workColumns.GetCount(); ++i) {
        int c = m_workColumns.ColumnAtPosition(i);
        std::string title = m_workColumns.GetTitle(c);
        m_list.InsertItem(i, title.c_str());
        ListView_SetCheckState(m_list.m_hWnd, i, m_workColumns.IsVisible(c));
    }
    // These buttons act on a selected row, and none is selected yet.
    for (int id : {IDC_CP_HIDE, IDC_CP_MOVE_DOWN, IDC_CP_MOVE_UP, IDC_CP_SHOW})
        Enable(id, false);
    return TRUE;
}

// Rewrites the rows in place; the edits here reorder columns but add or remove none, so the row
// count still fits.
void CVLCColumnProperties::RefreshData()
{
    for (int i = 0; i < m_workColumns.GetCount(); ++i) {
        int c = m_workColumns.ColumnAtPosition(i);
        std::string title = m_workColumns.GetTitle(c);
        ListView_SetItemText(m_list.m_hWnd, i, 0, const_cast<char*>(title.c_str()));
        ListView_SetCheckState(m_list.m_hWnd, i, m_workColumns.IsVisible(c));
    }
}

void CVLCColumnProperties::OnItemchangedColumnList(NMLISTVIEW* p)
{
    // A check box click also arrives as a state change, but it alters only the state image bits,
    // so it passes this test and neither of the two selection tests below.
    if (!(p->uChanged & LVIF_STATE))
        return;
    int c = m_workColumns.ColumnAtPosition(p->iItem);
    if ((p->uOldState & LVIS_SELECTED) && !(p->uNewState & LVIS_SELECTED)) {
        UpdateData(true);
        m_workColumns.SetWidth(c, m_nColumnWidth);
        m_nColumnWidth = 0;
        UpdateData(false);
    }
    if (!(p->uOldState & LVIS_SELECTED) && (p->uNewState & LVIS_SELECTED)) {
        // The list view uses item -1 for a change to all items at once, so there is no single
        // column to show.
        if (p->iItem < 0) {
            for (int id : {IDC_CP_HIDE, IDC_CP_MOVE_DOWN, IDC_CP_MOVE_UP, IDC_CP_SHOW})
                Enable(id, false);
            return;
        }
        bool bChecked = ListView_GetCheckState(m_list.m_hWnd, p->iItem) != 0;
        Enable(IDC_CP_HIDE, bChecked);
        Enable(IDC_CP_SHOW, !bChecked);
        Enable(IDC_CP_MOVE_UP, p->iItem != 0);
        Enable(IDC_CP_MOVE_DOWN, p->iItem != m_list.GetItemCount() - 1);
        m_nColumnWidth = m_workColumns.GetWidth(c);
        UpdateData(false);
    }
}

void CVLCColumnProperties::Move(bool bUp)
{
    int i = m_list.GetFirstSelected();
    if (i < 0)
        return;
    int c = m_workColumns.ColumnAtPosition(i);
    // A refused move, at the top or bottom of the order, leaves the list and its selection alone.
    if (!(bUp ? m_workColumns.MoveUp(c) : m_workColumns.MoveDown(c)))
        return;
    RefreshData();
    m_list.SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
    // The selection follows the column: moving row 3 up selects row 2, so repeated clicks carry
    // the same column on.
    int j = bUp ? i - 1 : i + 1;
    m_list.SetItemState(j, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    SetFocus(m_list.m_hWnd);
}

void CVLCColumnProperties::OnMoveUpBtn() { Move(true); }
void CVLCColumnProperties::OnMoveDownBtn() { Move(false); }

void CVLCColumnProperties::ShowSelected(bool bShow)
{
    int i = m_list.GetFirstSelected();
    if (i >= 0)
        ListView_SetCheckState(m_list.m_hWnd, i, bShow);
    Enable(IDC_CP_HIDE, bShow);
    Enable(IDC_CP_SHOW, !bShow);
    // Must come after the check box is set, because visibility is read back from the boxes.
    UpdateColumnInfoManager();
    SetFocus(m_list.m_hWnd);
}

void CVLCColumnProperties::OnShowBtn() { ShowSelected(true); }
void CVLCColumnProperties::OnHideBtn() { ShowSelected(false); }

void CVLCColumnProperties::OnShowAllBtn()
{
    // Boxes and copy are both written here, so they agree without a read back.
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        ListView_SetCheckState(m_list.m_hWnd, i, TRUE);
    for (int c = 0; c < m_workColumns.GetCount(); ++c)
        m_workColumns.SetVisible(c, true);
}

// Positions return to the column numbers; widths and visibility in the copy stay.
void CVLCColumnProperties::OnResetOrderBtn()
{
    m_workColumns.ResetOrder();
    RefreshData();
}

void CVLCColumnProperties::UpdateColumnInfoManager()
{
    // SetVisible drops the caches on each pass, but the orders do not change, so row i keeps
    // meaning the same column throughout.
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        m_workColumns.SetVisible(m_workColumns.ColumnAtPosition(i), ListView_GetCheckState(m_list.m_hWnd, i) != 0);
}

void CVLCColumnProperties::OnOK()
{
    UpdateData(true);
    // Boxes ticked directly in the list do not pass through ShowSelected; this read brings them
    // into the copy.
    UpdateColumnInfoManager();
    EndDialog(IDOK);
}

LRESULT CVLCColumnProperties::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_NOTIFY) {
        NMHDR* h = reinterpret_cast<NMHDR*>(lParam);
        if (h->idFrom == IDC_CP_LIST && h->code == LVN_ITEMCHANGED)
            OnItemchangedColumnList(reinterpret_cast<NMLISTVIEW*>(lParam));
    } else if (nMsg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_CP_MOVE_DOWN: OnMoveDownBtn(); return 0;
        case IDC_CP_MOVE_UP: OnMoveUpBtn(); return 0;
        case IDC_CP_SHOW_ALL: OnShowAllBtn(); return 0;
        case IDC_CP_RESET_ORDER: OnResetOrderBtn(); return 0;
        case IDC_CP_SHOW: OnShowBtn(); return 0;
        case IDC_CP_HIDE: OnHideBtn(); return 0;
        default: break;
        }
    }
    // The list notification also continues to the base class, as do clicks not named in the
    // switch, such as OK and Cancel.
    return CDialog::WindowProc(nMsg, wParam, lParam);
}
