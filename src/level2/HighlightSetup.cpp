// "Highlight MMaker Setup" (see HighlightSetup.h).
#include "level2/HighlightSetup.h"

#include <ctype.h>
#include <string.h>

#include "level2/Level2Data.h"
#include "level2/Level2Options.h"
#include "level2/Level2Window.h"
#include "level2/Montage.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "viewkit.h"
#include "../../resources/level2_ids.h"

namespace {

const struct {
    const char* pszShown;
    const char* pszCode;
} kBooks[] = {{"Archip", "ARB"}, {"Nasdaq", "NSB"}, {"Instbk", "INB"}, {"Redibk", "REB"}, {"Hrwgbk", "HWB"},
              {"Cmebk", "CMB"},  {"Cbotbk", "CBT"}, {"Attain", "ATB"}, {"Brutbk", "BRB"}, {"Btrdbk", "BTB"}};
const int kEditChars = 16;
const uint8_t kTextTier = kL2F1ColorTextToTier, kBackTier = kL2F1ColorBackToTier;

struct HighlightDialog {
    char* pszText;
    unsigned char* pbFlags;
};

HighlightDialog* DialogOf(HWND hWnd) {
    HVIEW v = vwGetView(hWnd);
    return v ? static_cast<HighlightDialog*>(vwGetViewUserPtr(v)) : nullptr;
}

std::vector<std::string> ListEntries(HWND hDlg) {
    std::vector<std::string> v;
    HWND hList = GetDlgItem(hDlg, IDC_HL_LIST);
    int n = static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        int nLen = static_cast<int>(SendMessageA(hList, LB_GETTEXTLEN, i, 0));
        if (nLen < 0) continue;
        std::string s(static_cast<size_t>(nLen) + 1, '\0');
        SendMessageA(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(&s[0]));
        s.resize(strlen(s.c_str()));
        v.push_back(s);
    }
    return v;
}

std::string EditText(HWND hDlg) {
    char sz[kEditChars + 1] = "";
    GetDlgItemTextA(hDlg, IDC_HL_EDIT, sz, sizeof sz);
    return sz;
}

bool HasNonBlank(const std::string& s) {
    for (char c : s)
        if (!isspace(static_cast<unsigned char>(c))) return true;
    return false;
}

void Enable(HWND hDlg, int nId, bool bOn) { EnableWindow(GetDlgItem(hDlg, nId), bOn); }

void Init(HWND hDlg, const HighlightDialog* d) {
    CheckDlgButton(hDlg, IDC_HL_TEXT_TIER, (*d->pbFlags & kTextTier) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hDlg, IDC_HL_BACK_TIER, (*d->pbFlags & kBackTier) ? BST_CHECKED : BST_UNCHECKED);
    Enable(hDlg, IDC_HL_DELALL, false);
    Enable(hDlg, IDC_HL_DELETE, false);
    Enable(hDlg, IDC_HL_ADD, false);
    ShowWindow(GetDlgItem(hDlg, IDC_HL_LOAD_PORTFOLIO), SW_HIDE);
    std::vector<std::string> entries = HighlightEntriesOf(d->pszText);
    for (const std::string& e : entries)
        SendDlgItemMessageA(hDlg, IDC_HL_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.c_str()));
    if (!entries.empty()) Enable(hDlg, IDC_HL_DELALL, true);
}

void Add(HWND hDlg) {
    std::string text = EditText(hDlg);
    if (!HasNonBlank(text)) return;
    std::vector<std::string> entries = ListEntries(hDlg);
    entries.push_back(text);
    // The stored text has room for 79 characters: an entry past it is refused.
    std::string all;
    for (const std::string& e : entries) all += "," + e;
    if (static_cast<int>(all.size()) > kHighlightTextChars) {
        MessageBeep(MB_ICONEXCLAMATION);
        return;
    }
    SendDlgItemMessageA(hDlg, IDC_HL_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SetDlgItemTextA(hDlg, IDC_HL_EDIT, "");
    Enable(hDlg, IDC_HL_DELALL, true);
}

bool OnCommand(HWND hDlg, HighlightDialog* d, WORD wId, WORD wCode) {
    HWND hList = GetDlgItem(hDlg, IDC_HL_LIST);
    switch (wId) {
    case IDC_HL_EDIT:
        if (wCode == EN_CHANGE) Enable(hDlg, IDC_HL_ADD, HasNonBlank(EditText(hDlg)));
        return true;
    case IDOK:
        // Enter in the edit presses "Add".
        if (GetFocus() == GetDlgItem(hDlg, IDC_HL_EDIT)) Add(hDlg);
        return true;
    case IDC_HL_ADD: Add(hDlg); return true;
    case IDC_HL_LIST:
        if (wCode == LBN_SELCHANGE || wCode == LBN_DBLCLK)
            Enable(hDlg, IDC_HL_DELETE, SendMessageA(hList, LB_GETCURSEL, 0, 0) != LB_ERR);
        return true;
    case IDC_HL_DELETE: {
        LRESULT n = SendMessageA(hList, LB_GETCURSEL, 0, 0);
        if (n != LB_ERR) SendMessageA(hList, LB_DELETESTRING, static_cast<WPARAM>(n), 0);
        Enable(hDlg, IDC_HL_DELETE, false);
        return true;
    }
    case IDC_HL_DELALL:
        SendMessageA(hList, LB_RESETCONTENT, 0, 0);
        Enable(hDlg, IDC_HL_DELETE, false);
        return true;
    case IDC_HL_TEXT_TIER:
    case IDC_HL_BACK_TIER:
        if (IsDlgButtonChecked(hDlg, wId) == BST_CHECKED)
            CheckDlgButton(hDlg, wId == IDC_HL_TEXT_TIER ? IDC_HL_BACK_TIER : IDC_HL_TEXT_TIER, BST_UNCHECKED);
        return true;
    case IDC_HL_OK: {
        std::string text = HighlightTextOf(ListEntries(hDlg));
        memset(d->pszText, 0, kHighlightTextChars + 1);
        memcpy(d->pszText, text.data(), text.size());
        uint8_t b = static_cast<uint8_t>(*d->pbFlags & ~(kTextTier | kBackTier));
        if (IsDlgButtonChecked(hDlg, IDC_HL_TEXT_TIER) == BST_CHECKED) b |= kTextTier;
        if (IsDlgButtonChecked(hDlg, IDC_HL_BACK_TIER) == BST_CHECKED) b |= kBackTier;
        *d->pbFlags = b;
        vwEndView(vwGetView(hDlg), 1);
        return true;
    }
    default: return false;
    }
}

} // namespace

std::vector<std::string> HighlightEntriesOf(const char* pszText) {
    std::vector<std::string> v;
    std::string s(pszText ? pszText : "", pszText ? strnlen(pszText, kHighlightTextChars + 1) : 0);
    if (s.empty()) return v;
    size_t nStart = 1;
    while (nStart <= s.size()) {
        size_t nComma = s.find(',', nStart);
        std::string e = s.substr(nStart, nComma == std::string::npos ? std::string::npos : nComma - nStart);
        for (const auto& b : kBooks)
            if (e == b.pszCode) e = b.pszShown;
        if (!e.empty()) v.push_back(e);
        if (nComma == std::string::npos) break;
        nStart = nComma + 1;
    }
    return v;
}

std::string HighlightTextOf(const std::vector<std::string>& entries) {
    std::string text;
    for (std::string e : entries) {
        for (const auto& b : kBooks)
            if (e == b.pszShown) e = b.pszCode;
        if (text.size() + 1 + e.size() > static_cast<size_t>(kHighlightTextChars)) break;
        text += "," + e;
    }
    return text;
}

LRESULT CALLBACK HighlightMMakerDlgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (HighlightDialog* d = DialogOf(hWnd)) {
        if (uMsg == WM_INITDIALOG) Init(hWnd, d);
        else if (uMsg == WM_COMMAND && OnCommand(hWnd, d, LOWORD(wParam), HIWORD(wParam))) return 0;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

int ShowHighlightMMakerDlg(HWND hWnd, int, char* pszText, unsigned char* pbFlags) {
    if (!pszText || !pbFlags) return 0;
    HighlightDialog d{pszText, pbFlags};
    HVIEW v = vwCreateView(g_Host.hInstance, IDD_HIGHLIGHT_SETUP, hWnd, HighlightMMakerDlgProc, &d);
    if (!v) return 0;
    vwSetViewUserPtr(v, &d);
    int nEnd = vwShowModalView(v);
    if (nEnd == -1) {
        ShowMessageBox(hWnd, "Unable to display view", "System Error", MB_SYSTEMMODAL | MB_ICONERROR);
        return 0;
    }
    return nEnd == 1 ? 1 : 0;
}

void RunHighlightSetup(HWND hWnd) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    tdViewDataRec* v = Level2ViewDataOf(hWnd);
    if (!d || !v || !v->pSettings) return;
    char szText[kHighlightTextChars + 1];
    memcpy(szText, v->pSettings->szHighlightList, kHighlightTextChars);
    szText[kHighlightTextChars] = 0;
    if (!ShowHighlightMMakerDlg(hWnd, 0, szText, &d->Options.bFlags1)) return;
    memset(v->pSettings->szHighlightList, 0, sizeof v->pSettings->szHighlightList);
    memcpy(v->pSettings->szHighlightList, szText, strlen(szText));
    if (d->pMontage) {
        uint8_t b = d->Options.bFlags1;
        MontageSetHighlightMode(d->pMontage, (b & kTextTier) ? 1 : (b & kBackTier) ? 2 : 0);
        MontageSetFilterList(d->pMontage, 2, szText);
    }
}
