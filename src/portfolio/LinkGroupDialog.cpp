// The "Equity and Option Link Setup" dialog (9660) and the page's "Link To Group" command.
#include "portfolio/LinkGroupDialog.h"

#include <stdio.h>
#include <string.h>

#include "../../resources/portfolio_ids.h"
#include "portfolio/PageViews.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "toolkit/ViewSupport.h"

namespace {

// The window of the dialog last opened, set through SetDialogWindow and cleared by
// LinkPageToGroup. ShowDialog clears just the object's own handle, which is why
// CurrentLinkGroupDialog also asks IsWindow.
HWND s_hDialog = nullptr;

bool Checked(HWND hDlg, int nId) { return IsDlgButtonChecked(hDlg, nId) == BST_CHECKED; }
void Check(HWND hDlg, int nId, bool b) { CheckDlgButton(hDlg, nId, b ? BST_CHECKED : BST_UNCHECKED); }
void Enable(HWND hDlg, int nId, bool b) { EnableWindow(GetDlgItem(hDlg, nId), b); }

// Turns the list position into its letter, so it depends on OnInit having filled the combo from A
// to Z: position 2 is 'C'. With nothing selected CB_GETCURSEL gives -1 and the result is 0.
char Selected(HWND hDlg, int nId)
{
    int n = static_cast<int>(SendDlgItemMessageA(hDlg, nId, CB_GETCURSEL, 0, 0));
    return n >= 0 && n < 26 ? static_cast<char>('A' + n) : 0;
}
// The reverse of Selected: 'C' selects position 2. A value outside A to Z selects the first entry,
// 'A'.
void Select(HWND hDlg, int nId, char c)
{
    SendDlgItemMessageA(hDlg, nId, CB_SETCURSEL, c >= 'A' && c <= 'Z' ? c - 'A' : 0, 0);
}

void OnInit(HWND hDlg, LinkGroupDialog* d)
{
    // Must come first: UpdateControls at the end of this function finds the controls through the
    // object's handle, not through hDlg.
    d->SetDialogWindow(hDlg);
    SetWindowPos(hDlg, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    LinkGroupSettings* s = d->GetSettings();
    Check(hDlg, IDC_LINK_ENABLE, s->nLinkEnabled != 0);
    Check(hDlg, IDC_LINK_TO_ROOT, s->nLinkToRoot != 0);
    // Equal groups tick "same as above", and so do two empty ones (0 and 0). Link to root is then
    // cleared, because it needs two different groups.
    if (s->cOptionsGroup == s->cEquityGroup) {
        Check(hDlg, IDC_LINK_SAME_AS_ABOVE, true);
        Check(hDlg, IDC_LINK_TO_ROOT, false);
    }
    for (int id : {IDC_LINK_EQUITY_COMBO, IDC_LINK_OPTIONS_COMBO})
        for (char c = 'A'; c <= 'Z'; ++c) {
            char sz[4];
            snprintf(sz, sizeof sz, "%c", c);
            SendDlgItemMessageA(hDlg, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sz));
        }
    // Fills the dialog's own copy, so an unlinked page starts at 'A' and the window lists have a
    // letter to compare with. The page's record is untouched until OK.
    if (!s->cEquityGroup) s->cEquityGroup = 'A';
    if (!s->cOptionsGroup) s->cOptionsGroup = 'A';
    Select(hDlg, IDC_LINK_EQUITY_COMBO, s->cEquityGroup);
    Select(hDlg, IDC_LINK_OPTIONS_COMBO, s->cOptionsGroup);
    d->UpdateControls();
}

INT_PTR OnCommand(HWND hDlg, LinkGroupDialog* d, WPARAM wParam)
{
    const int nId = LOWORD(wParam), nCode = HIWORD(wParam);
    LinkGroupSettings* s = d->GetSettings();
    switch (nId) {
    case IDC_LINK_EQUITY_COMBO:
        if (nCode != CBN_SELCHANGE) return FALSE;
        // Written at once because FillWindowLists compares against the settings, not the combos. A
        // later Cancel loses it, since LinkPageToGroup copies the settings back on IDOK alone.
        s->cEquityGroup = Selected(hDlg, IDC_LINK_EQUITY_COMBO);
        // The options group follows the equity group. CB_SETCURSEL raises no CBN_SELCHANGE, so the
        // setting has to be changed here as well as the combo.
        if (Checked(hDlg, IDC_LINK_SAME_AS_ABOVE)) {
            s->cOptionsGroup = s->cEquityGroup;
            Select(hDlg, IDC_LINK_OPTIONS_COMBO, s->cOptionsGroup);
        }
        d->FillWindowLists();
        return TRUE;
    case IDC_LINK_OPTIONS_COMBO:
        if (nCode != CBN_SELCHANGE) return FALSE;
        s->cOptionsGroup = Selected(hDlg, IDC_LINK_OPTIONS_COMBO);
        d->FillWindowLists();
        return TRUE;
    case IDC_LINK_SAME_AS_ABOVE:
        // Ticking copies the equity letter down and clears link to root. Unticking leaves the
        // options letter as it is, now free to be changed.
        if (Checked(hDlg, IDC_LINK_SAME_AS_ABOVE)) {
            s->cOptionsGroup = Selected(hDlg, IDC_LINK_EQUITY_COMBO);
            Select(hDlg, IDC_LINK_OPTIONS_COMBO, s->cOptionsGroup);
            Check(hDlg, IDC_LINK_TO_ROOT, false);
        }
        d->UpdateEquityControls();
        d->UpdateOptionsControls();
        d->FillWindowLists();
        Enable(hDlg, IDC_LINK_TO_ROOT, !Checked(hDlg, IDC_LINK_SAME_AS_ABOVE) && Checked(hDlg, IDC_LINK_ENABLE));
        return TRUE;
    case IDC_LINK_ENABLE:
        d->UpdateEquityControls();
        d->UpdateOptionsControls();
        return TRUE;
    case IDOK:
        // The check box keeps the groups apart from link to root, but the same letter can still be
        // picked by hand in both combos. With 'C' in both and link to root ticked, OK is refused
        // and the dialog stays open.
        if (Selected(hDlg, IDC_LINK_EQUITY_COMBO) == Selected(hDlg, IDC_LINK_OPTIONS_COMBO) &&
            Checked(hDlg, IDC_LINK_TO_ROOT)) {
            SetSystemMessageLine(g_szSysMsgLine1, "Both Equity and Options Group cannot have the same link when");
            SetSystemMessageLine(g_szSysMsgLine2, "'Link to Root Symbol' is enabled.   Select a different link Group.");
            ShowSystemMessage(hDlg, 0, hDlg);
            SetFocus(GetDlgItem(hDlg, IDC_LINK_OPTIONS_COMBO));
            return TRUE;
        }
        s->cEquityGroup = Selected(hDlg, IDC_LINK_EQUITY_COMBO);
        s->cOptionsGroup = Selected(hDlg, IDC_LINK_OPTIONS_COMBO);
        d->PutLinkToRoot(Checked(hDlg, IDC_LINK_TO_ROOT) ? 1 : 0);
        d->SetLinkEnabled(Checked(hDlg, IDC_LINK_ENABLE) ? 1 : 0);
        EndDialog(hDlg, IDOK);
        return TRUE;
    case IDCANCEL: EndDialog(hDlg, IDCANCEL); return TRUE;
    default: return FALSE;
    }
}

INT_PTR CALLBACK LinkGroupDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Null for messages that arrive before WM_INITDIALOG has stored the object, hence the test at
    // WM_COMMAND. The pointer is stored before OnInit runs, so commands raised while the controls
    // are filled find it.
    LinkGroupDialog* d = reinterpret_cast<LinkGroupDialog*>(GetWindowLongPtrA(hDlg, DWLP_USER));
    switch (uMsg) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(hDlg, DWLP_USER, lParam);
        OnInit(hDlg, reinterpret_cast<LinkGroupDialog*>(lParam));
        return TRUE;
    case WM_ACTIVATE:
        // The topmost place given in OnInit is dropped when another window becomes active, and is
        // not taken again when the dialog returns.
        if (LOWORD(wParam) == WA_INACTIVE) SetWindowPos(hDlg, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        return FALSE;
    case WM_COMMAND: return d ? OnCommand(hDlg, d, wParam) : FALSE;
    default: return FALSE;
    }
}

// Titles longer than 79 characters are cut, and a window without a title adds an empty line.
void AddTitle(HWND hList, HWND hWnd)
{
    char sz[80] = "";
    GetWindowTextA(hWnd, sz, sizeof sz);
    SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sz));
}

} // namespace

// Works on a copy of the settings, all zero when none are given, so edits do not reach the
// caller's record.
LinkGroupDialog::LinkGroupDialog(HWND hOwner, const LinkGroupSettings* p, int nViewType)
    : m_hDialog(nullptr), m_hOwner(hOwner), m_nViewType(nViewType)
{
    memset(&m_settings, 0, sizeof m_settings);
    if (p) m_settings = *p;
}

LinkGroupDialog::~LinkGroupDialog() {}

INT_PTR LinkGroupDialog::ShowDialog()
{
    // -1 here and -1 from a failed DialogBoxParamA look the same to the caller, which takes any
    // negative result as not shown; the failed call is also logged.
    if (IsModalWindowUp()) return -1;
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    INT_PTR n = DialogBoxParamA(hInst, MAKEINTRESOURCEA(IDD_LINK_GROUP_SETUP), m_hOwner, LinkGroupDlgProc,
                                reinterpret_cast<LPARAM>(this));
    if (n == -1) LogEvent("Link setup dialog not shown (%lu)", GetLastError());
    // The window is gone once DialogBoxParamA returns, but the settings stay readable until the
    // object is deleted.
    m_hDialog = nullptr;
    return n;
}

char LinkGroupDialog::GetEquityGroup() { return m_settings.cEquityGroup; }
LinkGroupSettings* LinkGroupDialog::GetSettings() { return &m_settings; }
HWND LinkGroupDialog::GetDialogWindow() { return m_hDialog; }
int LinkGroupDialog::GetLinkToRoot() { return m_settings.nLinkToRoot; }
char LinkGroupDialog::GetOptionsGroup() { return m_settings.cOptionsGroup; }
HWND LinkGroupDialog::GetOwnerWindow() { return m_hOwner; }
int LinkGroupDialog::GetLinkEnabled() { return m_settings.nLinkEnabled; }
int LinkGroupDialog::ClearLinkToRoot()
{
    m_settings.nLinkToRoot = 0;
    return 0;
}

void LinkGroupDialog::UpdateControls()
{
    UpdateEquityControls();
    UpdateOptionsControls();
    FillWindowLists();
}

void LinkGroupDialog::UpdateEquityControls()
{
    HWND h = m_hDialog;
    const bool bOn = Checked(h, IDC_LINK_ENABLE);
    for (int id : {IDC_LINK_EQUITY_GROUP, IDC_LINK_EQUITY_COMBO, IDC_LINK_EQUITY_LABEL, IDC_LINK_EQUITY_LIST,
                   IDC_LINK_SAME_AS_ABOVE})
        Enable(h, id, bOn);
    // Link to root needs linking switched on and two separate groups, so it is held back while
    // "same as above" is ticked.
    Enable(h, IDC_LINK_TO_ROOT, bOn && !Checked(h, IDC_LINK_SAME_AS_ABOVE));
}

void LinkGroupDialog::UpdateOptionsControls()
{
    HWND h = m_hDialog;
    const bool bOn = Checked(h, IDC_LINK_ENABLE) && !Checked(h, IDC_LINK_SAME_AS_ABOVE);
    for (int id : {IDC_LINK_OPTIONS_GROUP, IDC_LINK_OPTIONS_COMBO, IDC_LINK_OPTIONS_LABEL, IDC_LINK_OPTIONS_LIST})
        Enable(h, id, bOn);
}

void LinkGroupDialog::FillWindowLists()
{
    HWND hEquity = GetDlgItem(m_hDialog, IDC_LINK_EQUITY_LIST), hOptions = GetDlgItem(m_hDialog, IDC_LINK_OPTIONS_LIST);
    SendMessageA(hEquity, LB_RESETCONTENT, 0, 0);
    SendMessageA(hOptions, LB_RESETCONTENT, 0, 0);
    if (!g_Host.pfnGetViewsOfType) return;
    // View types whose membership is the one letter in nLinkGroup. Type 40 holds a separate letter
    // for equities and for options and is handled after this loop.
    static const int kLinked[] = {0, 1, 10, 20, 50, 51, 60, 70, 105, 120, 130};
    HWND ah[64];
    for (int nType : kLinked) {
        int n = g_Host.pfnGetViewsOfType(ah, nType, 64);
        // The second bound protects the array should the host report more windows than the 64 it
        // was given room for.
        for (int i = 0; i < n && i < 64; ++i) {
            PageBlock b(ah[i]);
            const tdViewSettingsRec* p = b.params();
            if (!p || !p->nLinkGroup) continue;
            if (p->nLinkGroup == m_settings.cEquityGroup) AddTitle(hEquity, ah[i]);
            // Not an else: with equal equity and options groups a window belongs in both lists.
            if (p->nLinkGroup == m_settings.cOptionsGroup) AddTitle(hOptions, ah[i]);
        }
    }
    int n = g_Host.pfnGetViewsOfType(ah, 40, 64);
    for (int i = 0; i < n && i < 64; ++i) {
        PageBlock b(ah[i]);
        const tdViewSettingsRec* p = b.params();
        if (!p) continue;
        // The test for a nonzero letter keeps an unlinked window out, which would otherwise match
        // a group that is itself 0.
        if (p->nLinkPlain && p->nLinkPlain == m_settings.cEquityGroup) AddTitle(hEquity, ah[i]);
        if (p->nLinkHash && p->nLinkHash == m_settings.cOptionsGroup) AddTitle(hOptions, ah[i]);
    }
}

void LinkGroupDialog::SetEquityGroup(char c) { m_settings.cEquityGroup = c; }
void LinkGroupDialog::SetSettings(const LinkGroupSettings* p)
{
    if (p) m_settings = *p;
}
void LinkGroupDialog::SetDialogWindow(HWND h)
{
    m_hDialog = h;
    s_hDialog = h;
}
int LinkGroupDialog::SetLinkToRoot()
{
    m_settings.nLinkToRoot = 1;
    return 1;
}
void LinkGroupDialog::SetOptionsGroup(char c) { m_settings.cOptionsGroup = c; }
void LinkGroupDialog::SetLinkEnabled(int n) { m_settings.nLinkEnabled = n; }
void LinkGroupDialog::PutLinkToRoot(int n) { m_settings.nLinkToRoot = n; }

HWND CurrentLinkGroupDialog() { return s_hDialog && IsWindow(s_hDialog) ? s_hDialog : nullptr; }

LinkGroupSettings PageLinkSettings(const tdViewSettingsRec& p)
{
    LinkGroupSettings s;
    memset(&s, 0, sizeof s);
    s.nLinkToRoot = p.nRelatedLink;
    s.cEquityGroup = static_cast<char>(p.nLinkPlain);
    s.cOptionsGroup = static_cast<char>(p.nLinkHash);
    // Enabled takes a letter in either group and a nonzero nLinkGroup: 'A' and 'B' with nLinkGroup
    // 0 still count as off.
    s.nLinkEnabled = (s.cEquityGroup || s.cOptionsGroup) && p.nLinkGroup ? 1 : 0;
    return s;
}

void StorePageLinkSettings(tdViewSettingsRec* p, const LinkGroupSettings& s)
{
    // nLinkGroup takes the equity letter, which is what lets PageLinkSettings read the page back
    // as enabled. Switching off clears all four fields, so the letters are lost and the next
    // dialog starts at 'A' for both.
    if (s.nLinkEnabled) {
        p->nLinkGroup = static_cast<unsigned char>(s.cEquityGroup);
        p->nLinkPlain = static_cast<unsigned char>(s.cEquityGroup);
        p->nLinkHash = static_cast<unsigned char>(s.cOptionsGroup);
        p->nRelatedLink = s.nLinkToRoot;
    } else {
        p->nLinkGroup = 0;
        p->nLinkPlain = 0;
        p->nLinkHash = 0;
        p->nRelatedLink = 0;
    }
}

INT_PTR LinkPageToGroup(HWND hWnd, HWND hTable, tdViewSettingsRec* pParams)
{
    if (!pParams) return -1;
    LinkGroupSettings s = PageLinkSettings(*pParams);
    LinkGroupDialog* d = new LinkGroupDialog(hWnd, &s, static_cast<int>(pParams->nViewType));
    INT_PTR n = d->ShowDialog();
    // The settings live inside the dialog object, so they must be copied to the page before the
    // delete.
    if (n == IDOK) StorePageLinkSettings(pParams, *d->GetSettings());
    delete d;
    s_hDialog = nullptr;
    // After a cancel or a dialog that was not shown the page is unchanged, so its caption and menu
    // are left alone.
    if (n == IDCANCEL || n < 0) return n;
    if (hTable) SetLinkGroupCaption(hTable, pParams, true);
    SetPageLinkMenu(hWnd);
    return n;
}

INT_PTR OpenPageLinkDialog(HWND hWnd, HWND hTable)
{
    // A window without page parameters gives null here, which LinkPageToGroup answers with -1
    // before it builds a dialog.
    PageBlock b(hWnd);
    return LinkPageToGroup(hWnd, hTable, b.params());
}
