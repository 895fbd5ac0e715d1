// The short sale warning ("Short Sell Notice", view 9650) and its firm list ("SSFirms.txt").
#include "orders/ShortSaleWarning.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "toolkit/FileReplace.h"
#include "../../resources/orders_ids.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

// Asks for the lender details of a short sale in a modal view and keeps the firms used before in a
// text file. ShowShortSaleWarning copies the form's three texts into a LocateTexts on its stack,
// the view edits or replaces them, and only an end code of 1 copies them back and sets the flag.
// While the view lives the combo box holds the list: OnInit fills it from the file, OnOk puts a
// typed firm on top, and OnDestroy writes it back before freeing the entries its item data points
// to.
const char kShortSellFirmsFile[] = "SSFirms.txt";

namespace {

const char kCaption[] = "Short Sale Warning";
const char kWarningText[] =
    "By entering the required information below, you are affirming that you have separately secured "
    "a stock locate today for the short sale you are attempting to transact. All fields below are "
    "required in order to proceed. All stock locates are subject to post trade verification by "
    "Harrowgate Securities. Transactions for which a stock locate can not be verified are subject "
    "to buy-in at the risk and expense of the account owner.";
// The field separator of the firm list's lines, which no field may hold.
const char kSeparator = '|';
// Counts the terminator: an edit takes 1023 typed characters, which WindowText and LocateTexts,
// both of this size, can hold in full.
const int kFieldChars = 1024;

// One item of the firm list: what the combo box shows, the line the file keeps and the parts.
struct FirmEntry {
    std::string display;
    // Uses the separator and field order that ParseLine expects, so a written line reads back into
    // the same parts.
    std::string raw;
    std::string firm;
    std::string phone;
    std::string contact;
};

// The three texts the notice starts from and gives back.
struct LocateTexts {
    char szFirm[kFieldChars];
    char szPhone[kFieldChars];
    char szContact[kFieldChars];
};

// The order here is firm, contact, phone, as in the file, while SetResult takes the phone second;
// all are strings, so a swap still compiles. The caller owns the result until it goes to
// InsertEntry.
FirmEntry* NewEntry(const std::string& firm, const std::string& contact, const std::string& phone)
{
    FirmEntry* p = new FirmEntry;
    p->firm = firm;
    p->contact = contact;
    p->phone = phone;
    p->display = firm + ", " + contact + ", " + phone;
    p->raw = firm + kSeparator + contact + kSeparator + phone;
    return p;
}

FirmEntry* EntryAt(HWND hCombo, int nItem)
{
    // An item whose data is unset or zeroed gives null as well, so callers must cope with null.
    LRESULT r = SendMessageA(hCombo, CB_GETITEMDATA, static_cast<WPARAM>(nItem), 0);
    return r == CB_ERR ? nullptr : reinterpret_cast<FirmEntry*>(r);
}

int Count(HWND hCombo)
{
    LRESULT n = SendMessageA(hCombo, CB_GETCOUNT, 0, 0);
    return n == CB_ERR ? 0 : static_cast<int>(n);
}

// Puts an entry into the list at nAt (-1 at the end); the list owns it from then on.
void InsertEntry(HWND hCombo, int nAt, FirmEntry* p)
{
    // CB_INSERTSTRING, unlike CB_ADDSTRING, does not sort, so the list keeps the file's order and
    // a new firm stays on top.
    LRESULT i = SendMessageA(hCombo, CB_INSERTSTRING, static_cast<WPARAM>(nAt), reinterpret_cast<LPARAM>(p->display.c_str()));
    if (i == CB_ERR || i == CB_ERRSPACE) {
        // A refused entry is freed here; whatever happens, the caller must not use p after the
        // call.
        delete p;
        return;
    }
    SendMessageA(hCombo, CB_SETITEMDATA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(p));
}

// A line of the file: the first '|' ends the firm, the second the contact, the rest is the phone.
FirmEntry* ParseLine(std::string line)
{
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    std::string parts[3];
    size_t nAt = 0;
    // Missing separators leave the later parts empty: "x|y" gives firm x, contact y and no phone.
    // In "x|y|1|2" the loop stops after two cuts and the phone is "1|2", which NewEntry joins back
    // into the same line.
    for (int i = 0; i < 2; ++i) {
        size_t n = line.find(kSeparator, nAt);
        if (n == std::string::npos) {
            parts[i] = line.substr(nAt);
            nAt = line.size();
            break;
        }
        parts[i] = line.substr(nAt, n - nAt);
        nAt = n + 1;
    }
    if (nAt < line.size())
        parts[2] = line.substr(nAt);
    return NewEntry(parts[0], parts[1], parts[2]);
}

std::string WindowText(HWND h)
{
    char sz[kFieldChars] = "";
    GetWindowTextA(h, sz, sizeof sz);
    return sz;
}

// ---- the dialog ----

struct NoticeState {
    // Borrowed from ShowShortSaleWarning's stack frame, which lasts for the whole modal run; not
    // freed with the state.
    LocateTexts* pTexts;
};

HWND Item(HWND hDlg, int nId) { return GetDlgItem(hDlg, nId); }

bool AllEditsHoldText(HWND hDlg)
{
    return GetWindowTextLengthA(Item(hDlg, IDC_SSN_FIRM)) > 0 && GetWindowTextLengthA(Item(hDlg, IDC_SSN_POC)) > 0 &&
           GetWindowTextLengthA(Item(hDlg, IDC_SSN_PHONE)) > 0;
}

void SetEntryMode(HWND hDlg, bool bEntry)
{
    // Relies on the resource ids from the firm label to the phone edit being consecutive; a new id
    // placed between them would be switched along with them.
    for (int nId = IDC_SSN_FIRM_LABEL; nId <= IDC_SSN_PHONE; ++nId)
        EnableWindow(Item(hDlg, nId), bEntry);
    EnableWindow(Item(hDlg, IDC_SSN_FIRM_LIST), !bEntry);
    EnableWindow(Item(hDlg, IDC_SSN_ADD_TO_LIST), FALSE);
    // Typing needs text in all three edits, choosing needs at least one item; OnOk makes the finer
    // checks.
    bool bOk = bEntry ? AllEditsHoldText(hDlg) : Count(Item(hDlg, IDC_SSN_FIRM_LIST)) > 0;
    EnableWindow(Item(hDlg, IDOK), bOk);
}

void Tick(HWND hDlg, int nRadio)
{
    CheckDlgButton(hDlg, IDC_SSN_TYPE_NEW, nRadio == IDC_SSN_TYPE_NEW ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hDlg, IDC_SSN_FROM_LIST, nRadio == IDC_SSN_FROM_LIST ? BST_CHECKED : BST_UNCHECKED);
}

bool EntryMode(HWND hDlg) { return IsDlgButtonChecked(hDlg, IDC_SSN_TYPE_NEW) == BST_CHECKED; }

// The edits refuse the list's separator: typed, it is dropped with a beep; pasted or set, it is
// taken out again at once (a '|' would split the firm's line in the file).
const char kEditProcProp[] = "KdNoSeparatorProc";
LRESULT CALLBACK NoSeparatorEditProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    WNDPROC pfn = reinterpret_cast<WNDPROC>(GetPropA(hWnd, kEditProcProp));
    if (uMsg == WM_CHAR && wParam == static_cast<WPARAM>(kSeparator)) {
        MessageBeep(MB_OK);
        return 0;
    }
    // The old procedure is put back and the property removed, but pfn was read before that, so
    // this last message still reaches it.
    if (uMsg == WM_NCDESTROY) {
        RemovePropA(hWnd, kEditProcProp);
        SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfn));
    }
    return pfn ? CallWindowProcA(pfn, hWnd, uMsg, wParam, lParam) : DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

void DropSeparators(HWND hEdit)
{
    std::string s = WindowText(hEdit);
    // SetWindowTextA below can raise EN_CHANGE, which calls this function again; that second pass
    // finds no separator and ends here.
    if (s.find(kSeparator) == std::string::npos)
        return;
    DWORD nStart = 0;
    SendMessageA(hEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&nStart), 0);
    std::string clean;
    DWORD nCaret = nStart;
    for (size_t i = 0; i < s.size(); ++i) {
        // Only separators before the caret move it: in "ab|c" a caret at 3 goes to 2, while one at
        // 2 stays.
        if (s[i] == kSeparator) {
            if (i < nStart)
                --nCaret;
            continue;
        }
        clean += s[i];
    }
    SetWindowTextA(hEdit, clean.c_str());
    SendMessageA(hEdit, EM_SETSEL, nCaret, nCaret);
}

void OnInit(HWND hDlg, LocateTexts* pTexts)
{
    NoticeState* s = static_cast<NoticeState*>(AllocViewData(vwGetView(hDlg), sizeof(NoticeState)));
    if (s)
        s->pTexts = pTexts;
    SetDlgItemTextA(hDlg, IDC_SSN_BANNER, "Notice");
    SetDlgItemTextA(hDlg, IDC_SSN_WARNING, kWarningText);
    const int kEdits[3] = {IDC_SSN_FIRM, IDC_SSN_POC, IDC_SSN_PHONE};
    for (int nId : kEdits) {
        HWND h = Item(hDlg, nId);
        // Stored before the new procedure goes in, since NoSeparatorEditProc looks it up on each
        // message and falls back to DefWindowProcA without it.
        SetPropA(h, kEditProcProp, reinterpret_cast<HANDLE>(GetWindowLongPtrA(h, GWLP_WNDPROC)));
        SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NoSeparatorEditProc));
        SendMessageA(h, EM_LIMITTEXT, kFieldChars - 1, 0);
    }
    if (pTexts) {
        SetDlgItemTextA(hDlg, IDC_SSN_FIRM, pTexts->szFirm);
        SetDlgItemTextA(hDlg, IDC_SSN_POC, pTexts->szContact);
        SetDlgItemTextA(hDlg, IDC_SSN_PHONE, pTexts->szPhone);
        for (int nId : kEdits)
            DropSeparators(Item(hDlg, nId));
    }
    ReadShortSellFirms(Item(hDlg, IDC_SSN_FIRM_LIST));
    Tick(hDlg, IDC_SSN_TYPE_NEW);
    // Comes after the edits are filled, because OK takes its state from their texts: a form that
    // already names firm, contact and phone opens with OK enabled.
    SetEntryMode(hDlg, true);
    ShowWindow(Item(hDlg, IDC_SSN_ADD_TO_LIST), SW_HIDE);
}

int CountDigits(const std::string& s)
{
    // Punctuation is ignored: "(312) 555-0142" counts 10 and passes in OnOk, "555-0142" counts 7
    // and is refused.
    int n = 0;
    for (char c : s)
        if (c >= '0' && c <= '9')
            ++n;
    return n;
}

void SetResult(HWND hDlg, const std::string& firm, const std::string& phone, const std::string& contact)
{
    NoticeState* s = static_cast<NoticeState*>(GetViewData(vwGetView(hDlg)));
    if (!s || !s->pTexts)
        return;
    snprintf(s->pTexts->szFirm, sizeof s->pTexts->szFirm, "%s", firm.c_str());
    snprintf(s->pTexts->szPhone, sizeof s->pTexts->szPhone, "%s", phone.c_str());
    snprintf(s->pTexts->szContact, sizeof s->pTexts->szContact, "%s", contact.c_str());
}

// Ok: true when the kit may end the view with 1.
bool OnOk(HWND hDlg)
{
    HWND hList = Item(hDlg, IDC_SSN_FIRM_LIST);
    if (!EntryMode(hDlg)) {
        LRESULT nSel = SendMessageA(hList, CB_GETCURSEL, 0, 0);
        FirmEntry* p = nSel == CB_ERR ? nullptr : EntryAt(hList, static_cast<int>(nSel));
        if (!p)
            return false;
        SetResult(hDlg, p->firm, p->phone, p->contact);
        return true;
    }
    std::string firm = WindowText(Item(hDlg, IDC_SSN_FIRM));
    std::string contact = WindowText(Item(hDlg, IDC_SSN_POC));
    std::string phone = WindowText(Item(hDlg, IDC_SSN_PHONE));
    if (firm.empty() || contact.empty() || phone.empty()) {
        ShowMessageBox(hDlg, "All fields must have a value.", kCaption, MB_OK | MB_ICONERROR);
        return false;
    }
    if (CountDigits(phone) < 10) {
        ShowMessageBox(hDlg, "Phone number must have at least 10 digits", kCaption, MB_OK | MB_ICONERROR);
        return false;
    }
    // On top, so the file lists the newest firm first and the next notice preselects it.
    // InsertEntry may free the entry, so the result is set from the local strings.
    InsertEntry(hList, 0, NewEntry(firm, contact, phone));
    SetResult(hDlg, firm, phone, contact);
    return true;
}

LRESULT OnCommand(HWND hDlg, WPARAM wParam, LPARAM lParam)
{
    int nId = LOWORD(wParam);
    int nCode = HIWORD(wParam);
    switch (nId) {
    case IDC_SSN_TYPE_NEW:
        if (nCode == BN_CLICKED) {
            Tick(hDlg, IDC_SSN_TYPE_NEW);
            SetEntryMode(hDlg, true);
        }
        return 0;
    case IDC_SSN_FROM_LIST:
        if (nCode == BN_CLICKED) {
            // With an empty list there is nothing to choose, so the tick goes back to typing.
            bool bList = Count(Item(hDlg, IDC_SSN_FIRM_LIST)) > 0;
            Tick(hDlg, bList ? IDC_SSN_FROM_LIST : IDC_SSN_TYPE_NEW);
            SetEntryMode(hDlg, !bList);
        }
        return 0;
    case IDC_SSN_FIRM:
    case IDC_SSN_POC:
    case IDC_SSN_PHONE:
        if (nCode == EN_CHANGE) {
            DropSeparators(reinterpret_cast<HWND>(lParam));
            if (EntryMode(hDlg))
                EnableWindow(Item(hDlg, IDOK), AllEditsHoldText(hDlg));
        }
        return 0;
    case IDOK:
        // Returning 0 keeps the click from DefViewProc and so the view open; an accepted click
        // goes on to it.
        if (nCode == BN_CLICKED && !OnOk(hDlg))
            return 0;
        break;
    default:
        break;
    }
    return DefViewProc(hDlg, WM_COMMAND, wParam, lParam);
}

LRESULT OnDestroy(HWND hDlg, WPARAM wParam, LPARAM lParam)
{
    // WM_DESTROY arrives before the child windows are destroyed, so the combo box can still be
    // read. Writing must precede freeing, as the lines come from the entries. Cancel passes here
    // too and rewrites the list as it stands.
    HWND hList = Item(hDlg, IDC_SSN_FIRM_LIST);
    WriteShortSellFirms(hList);
    FreeShortSellFirms(hList);
    FreeViewData(vwGetView(hDlg));
    return DefViewProc(hDlg, WM_DESTROY, wParam, lParam);
}

LRESULT CALLBACK ShortSaleWarningDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_INITDIALOG: OnInit(hDlg, reinterpret_cast<LocateTexts*>(lParam)); return TRUE;
    case WM_COMMAND: return OnCommand(hDlg, wParam, lParam);
    case WM_DESTROY: return OnDestroy(hDlg, wParam, lParam);
    default: return DefViewProc(hDlg, uMsg, wParam, lParam);
    }
}

template <size_t N> void CopyCut(char (&dest)[N], const char* psz)
{
    // The precision bounds what is read as well as what is written: with N = 8, "ABCDEFGHIJ"
    // becomes "ABCDEFG" and a terminator.
    snprintf(dest, N, "%.*s", static_cast<int>(N - 1), psz);
}

} // namespace

void ReadShortSellFirms(HWND hCombo)
{
    FILE* f = fopen(kShortSellFirmsFile, "rb");
    if (!f)
        return;
    std::string bytes;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        bytes.append(buf, n);
    fclose(f);
    // Whole lines, however long: a line cut into pieces would turn its tail into another firm,
    // which the next rewrite would keep.
    size_t nAt = 0;
    while (nAt < bytes.size()) {
        size_t nEnd = bytes.find('\n', nAt);
        if (nEnd == std::string::npos)
            nEnd = bytes.size();
        InsertEntry(hCombo, -1, ParseLine(bytes.substr(nAt, nEnd - nAt)));
        // After a final line feed nAt equals the size, so no empty entry follows; a last line
        // without one is still taken.
        nAt = nEnd + 1;
    }
    if (Count(hCombo) > 0)
        SendMessageA(hCombo, CB_SETCURSEL, 0, 0);
}

void WriteShortSellFirms(HWND hCombo)
{
    int n = Count(hCombo);
    if (n <= 0)
        return;
    std::string bytes;
    for (int i = 0; i < n; ++i)
        if (FirmEntry* p = EntryAt(hCombo, i))
            bytes += p->raw + "\r\n";
    if (!WriteFileReplacing(kShortSellFirmsFile, bytes))
        ShowMessageBox(GetParent(hCombo), "Error opening Short Sell Warning Firm list", kCaption, MB_OK | MB_ICONERROR);
}

void FreeShortSellFirms(HWND hCombo)
{
    int n = Count(hCombo);
    for (int i = 0; i < n; ++i) {
        delete EntryAt(hCombo, i);
        // No item may keep pointing to a freed entry while the list still holds it.
        SendMessageA(hCombo, CB_SETITEMDATA, static_cast<WPARAM>(i), 0);
    }
    SendMessageA(hCombo, CB_RESETCONTENT, 0, 0);
}

bool ShowShortSaleWarning(HWND hParent, tdOrderFormRec* pForm)
{
    if (!pForm)
        return false;
    // Cleared before anything can fail, so an earlier affirmation does not survive a cancel or a
    // view that does not open.
    pForm->bTicketFlags &= static_cast<uint8_t>(~FORM_TICKET_LOCATE_OK);
    LocateTexts texts;
    CopyCut(texts.szFirm, pForm->szLocateFirm);
    CopyCut(texts.szPhone, pForm->szLocatePhone);
    CopyCut(texts.szContact, pForm->szLocateContact);
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    KdView hView = OpenModalView(hInst, IDD_SHORT_SELL_NOTICE, hParent, ShortSaleWarningDlgProc, &texts);
    if (!hView)
        return false;
    int nCode = RunViewModal(hView, 1);
    if (nCode == -1) {
        ShowMessageBox(hParent, "Unable to display Short Sell Warning", "System Error",
                       MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
        return false;
    }
    if (nCode != 1)
        return false;
    // The size comes from each form field, so a text too long for it is cut to fit.
    CopyCut(pForm->szLocateFirm, texts.szFirm);
    CopyCut(pForm->szLocateContact, texts.szContact);
    CopyCut(pForm->szLocatePhone, texts.szPhone);
    pForm->bTicketFlags |= FORM_TICKET_LOCATE_OK;
    return true;
}
