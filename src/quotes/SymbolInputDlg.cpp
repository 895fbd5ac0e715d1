// The Symbol Input dialog: the symbol and market of "wsym1.tab", the program-wide market suffix,
// and the lookup that sends a symbol search (feed request 14) and lists the server's lines.
#include "quotes/SymbolInputDlg.h"

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "feed/Feed.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"

// Runs a modal dialog in which the user types or looks up a symbol and picks a market, then leaves
// the result in program-wide variables. DoModal passes the object to DialogProc, which ties it to
// the window, registers the window for search lines and routes commands to OnCommand. A search
// goes out through the host's feed hook, and its answers come back later as kSymbolInputAddLine
// messages that fill the owner-drawn list. Picking an answer fills the symbol edit, and accepting
// joins symbol and market suffix. The globals outlive each dialog, so the suffix of one run
// influences the next.
char EnteredSymbol[32];
char CurrentMarketSuffix[5] = ".US1";
char LastMarketSuffix[5] = ".US1";
int SymbolSourceWord;

namespace {

const char kMarketFile[] = "wsym1.tab";
const char kMarketTempFile[] = "wsym1.tab.tmp";
const int kMaxEntry = 79;          // longer market entries are cut
const int kMaxSearchText = 79;
const int kMaxMarketCode = 19;
const COLORREF kSelectedFill = RGB(0xC8, 0xC8, 0xC8);

// Works in place and changes only the letters a to z, so digits, dots and bytes above 127 stay as
// they are whatever the locale.
void UpperCase(char* psz) {
    for (; *psz; ++psz)
        if (*psz >= 'a' && *psz <= 'z') *psz = static_cast<char>(*psz - 'a' + 'A');
}

// Asks for the length first and sizes the buffer from it. An empty item and an error (-1, for
// example a bad index) both give an empty string. The list must keep its own strings, even though
// it is owner-drawn, or the text messages would not return text.
std::string ItemText(HWND hCtl, UINT uGetLen, UINT uGetText, int nItem) {
    LRESULT n = SendMessageA(hCtl, uGetLen, nItem, 0);
    if (n <= 0) return std::string();
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    SendMessageA(hCtl, uGetText, nItem, reinterpret_cast<LPARAM>(buf.data()));
    buf[static_cast<size_t>(n)] = 0;
    return buf.data();
}

std::string ComboText(HWND hCombo, int nItem) { return ItemText(hCombo, CB_GETLBTEXTLEN, CB_GETLBTEXT, nItem); }
std::string ListText(HWND hList, int nItem) { return ItemText(hList, LB_GETTEXTLEN, LB_GETTEXT, nItem); }

// Null removes the receiver. A host without this hook is tolerated, and the dialog then simply
// gets no answers.
void SetReceiver(HWND hDlg) {
    if (g_Host.pfnSetSymbolSearchReceiver) g_Host.pfnSetSymbolSearchReceiver(hDlg);
}

// x counts from the left edge of the row. DT_NOPREFIX keeps an ampersand in a company name visible
// instead of turning it into an underline.
void DrawTextAt(HDC hdc, const RECT& rc, int x, const std::string& text) {
    RECT r = rc;
    r.left = rc.left + x;
    DrawTextA(hdc, text.c_str(), static_cast<int>(text.size()), &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

std::string TrimLeft(const std::string& s) {
    size_t i = s.find_first_not_of(' ');
    return i == std::string::npos ? std::string() : s.substr(i);
}

} // namespace

// The vector is cleared before the file is opened, so a caller may ignore the result and test for
// an empty list, as LoadSymbolInputMarkets does.
bool ReadSymbolInputMarkets(const char* pszFile, std::vector<std::string>* pEntries) {
    pEntries->clear();
    FILE* f = fopen(pszFile, "rb");
    if (!f) return false;
    std::string entry;
    // c is an int so that a byte of 0xFF is not mistaken for EOF. Characters past the limit are
    // skipped until the line feed, so the rest of a long line never becomes an entry of its own.
    for (int c; (c = fgetc(f)) != EOF;) {
        if (c == '\n') {
            pEntries->push_back(entry);
            entry.clear();
        } else if (entry.size() < static_cast<size_t>(kMaxEntry)) {
            entry += static_cast<char>(c);
        }
    }
    fclose(f);
    return true;
}

CSymbolInputDlg::CSymbolInputDlg(HWND hOwner)
    : m_nSpreadSearch(0), m_nReserved(0), m_hDlg(nullptr), m_hOwner(hOwner), m_bLookupShown(0) {
    m_szSymbol[0] = 0;
    m_szMarketCode[0] = 0;
    m_szLastResult[0] = 0;
}

int CSymbolInputDlg::DoModal() {
    // Checked before anything is created, so in this case neither the globals nor the search
    // receiver are touched.
    if (IsModalWindowUp()) return -1;
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    INT_PTR r = DialogBoxParamA(hInst, MAKEINTRESOURCEA(IDD_SYMBOLINPUT), m_hOwner, DialogProc,
                                reinterpret_cast<LPARAM>(this));
    // Lines that arrive after the dialog has closed have no receiver.
    SetReceiver(nullptr);
    m_hDlg = nullptr;
    // DialogBoxParamA reports its own failures as 0 or -1; folding everything except 1 and 2 into
    // -1 leaves callers a single failure code.
    return r == 1 || r == 2 ? static_cast<int>(r) : -1;
}

// Needs m_hDlg to be set already, because each step addresses controls through it.
void CSymbolInputDlg::SymbolInputInit() {
    LoadSymbolInputMarkets();
    CheckRadioButton(m_hDlg, IDC_SI_BYNAME, IDC_SI_BYSYMBOL, IDC_SI_BYNAME);
    SetDlgItemTextA(m_hDlg, IDC_SI_SEARCHLABEL, "Enter Partial Company Name");
    // The button is enabled only if the caller offers the spread search and the host hook permits
    // it. Otherwise the flag is cleared, so the caller's offer cannot be read back as a choice.
    bool bSpread = m_nSpreadSearch && g_Host.pfnMaySpreadSearch && g_Host.pfnMaySpreadSearch();
    if (!bSpread) m_nSpreadSearch = 0;
    EnableWindow(GetDlgItem(m_hDlg, IDC_SI_SPREAD), bSpread);
    SendDlgItemMessageA(m_hDlg, IDC_SI_SYMBOL, EM_LIMITTEXT, 31, 0);
    SendDlgItemMessageA(m_hDlg, IDC_SI_SEARCHTEXT, EM_LIMITTEXT, kMaxSearchText, 0);
    RECT rc;
    GetWindowRect(m_hDlg, &rc);
    // Only the height changes; the width comes from the template as it was laid out on this
    // screen.
    SetWindowPos(m_hDlg, nullptr, 0, 0, rc.right - rc.left, kSymbolInputCollapsedHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CSymbolInputDlg::LoadSymbolInputMarkets() {
    HWND hCombo = GetDlgItem(m_hDlg, IDC_SI_MARKET);
    SendMessageA(hCombo, CB_RESETCONTENT, 0, 0);
    std::vector<std::string> entries;
    ReadSymbolInputMarkets(kMarketFile, &entries);
    for (const std::string& e : entries) SendMessageA(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.c_str()));
    if (entries.empty()) {
        SetDlgItemTextA(m_hDlg, IDC_SI_SEARCHMARKET, "Search Exchange: UNKNOWN");
        return;
    }
    // The first entry of the file is the default market. CB_SETCURSEL sends no CBN_SELCHANGE, so
    // the exchange label has to be refreshed by hand.
    SendMessageA(hCombo, CB_SETCURSEL, 0, 0);
    ShowSearchMarket();
}

void CSymbolInputDlg::ShowSearchMarket() {
    HWND hCombo = GetDlgItem(m_hDlg, IDC_SI_MARKET);
    LRESULT nSel = SendMessageA(hCombo, CB_GETCURSEL, 0, 0);
    if (nSel < 0) return;
    std::string text = "Search Exchange: " + ComboText(hCombo, static_cast<int>(nSel));
    SetDlgItemTextA(m_hDlg, IDC_SI_SEARCHMARKET, text.c_str());
}

// The chosen entry's text up to its first comma (the whole text without one); empty with none.
void CSymbolInputDlg::GetMarketCode(char* pszCode, int cch) const {
    pszCode[0] = 0;
    HWND hCombo = GetDlgItem(m_hDlg, IDC_SI_MARKET);
    LRESULT nSel = SendMessageA(hCombo, CB_GETCURSEL, 0, 0);
    if (nSel < 0) return;
    std::string text = ComboText(hCombo, static_cast<int>(nSel));
    // With no comma, find gives npos and substr keeps the whole text. For example, ".BB0,text"
    // gives ".BB0". The copy below cuts to cch - 1 characters and always ends the string.
    text = text.substr(0, text.find(','));
    lstrcpynA(pszCode, text.c_str(), cch);
}

void CSymbolInputDlg::ToggleLookup() {
    RECT rc;
    GetWindowRect(m_hDlg, &rc);
    // The collapsed height is taken from the window at the first toggle and kept, so repeated
    // toggles cannot drift. From 158 the dialog grows to 158 + 346 = 504 and then returns to 158.
    if (m_nCollapsedHeight == 0) m_nCollapsedHeight = rc.bottom - rc.top;
    m_bLookupShown = !m_bLookupShown;
    int nHeight = m_nCollapsedHeight + (m_bLookupShown ? kSymbolInputLookupHeight : 0);
    SetWindowPos(m_hDlg, nullptr, 0, 0, rc.right - rc.left, nHeight, SWP_NOMOVE | SWP_NOZORDER);
    SetDlgItemTextA(m_hDlg, IDC_SI_LOOKUP, m_bLookupShown ? "Search  <<" : "Search  >>");
}

void CSymbolInputDlg::SendSymbolSearch() {
    // Answers are appended one at a time as they arrive, so the old ones must go before the new
    // request is sent.
    SendDlgItemMessageA(m_hDlg, IDC_SI_RESULTS, LB_RESETCONTENT, 0, 0);
    tdRequestRec r;
    // Zeroing the record also defines the case where neither radio button is checked: nValueA then
    // stays 0.
    memset(&r, 0, sizeof r);
    r.nType = kSymbolSearchRequest;
    r.nLength = 128;
    if (IsDlgButtonChecked(m_hDlg, IDC_SI_BYNAME) == BST_CHECKED) r.nValueA = 1;
    else if (IsDlgButtonChecked(m_hDlg, IDC_SI_BYSYMBOL) == BST_CHECKED) r.nValueA = 2;
    GetDlgItemTextA(m_hDlg, IDC_SI_SEARCHTEXT, r.szSymbol, kMaxSearchText + 1);
    UpperCase(r.szSymbol);
    GetMarketCode(r.szText2, kMaxMarketCode + 1);
    if (g_Host.pfnSendFeedRequest) g_Host.pfnSendFeedRequest(&r);
}

// The symbol of a result line is its text from the fourth character up to the next blank.
void CSymbolInputDlg::TakeSelectedResult() {
    HWND hList = GetDlgItem(m_hDlg, IDC_SI_RESULTS);
    LRESULT nSel = SendMessageA(hList, LB_GETCURSEL, 0, 0);
    if (nSel < 0) return;
    std::string line = ListText(hList, static_cast<int>(nSel));
    // This line is a notice and not a result, so it holds no symbol. The edit is emptied to keep
    // an earlier pick from being accepted by mistake.
    if (line.find("limit exceeded.Narrow") != std::string::npos) {
        SetDlgItemTextA(m_hDlg, IDC_SI_SYMBOL, "");
        return;
    }
    // "ABCXYZ Some Name" gives "XYZ": the three leading characters are dropped and the text ends
    // at the first blank. A line of three characters or fewer gives an empty symbol.
    std::string symbol = line.size() > 3 ? line.substr(3) : std::string();
    symbol = symbol.substr(0, symbol.find(' '));
    // EM_LIMITTEXT restricts typing but not text set by the program, so the limit of 31 is applied
    // here as well.
    if (symbol.size() > 31) symbol.resize(31);
    SetDlgItemTextA(m_hDlg, IDC_SI_SYMBOL, symbol.c_str());
}

void CSymbolInputDlg::SymbolInputAccept() {
    char szTyped[36];
    GetDlgItemTextA(m_hDlg, IDC_SI_SYMBOL, szTyped, sizeof szTyped);
    // An empty symbol still ends with code 1. Only EnteredSymbol is cleared; the suffixes,
    // m_szSymbol and SymbolSourceWord keep their values, so callers have to test EnteredSymbol
    // after an OK.
    if (!szTyped[0]) {
        EnteredSymbol[0] = 0;
        EndDialog(m_hDlg, 1);
        return;
    }
    char szCode[sizeof m_szMarketCode];
    GetMarketCode(szCode, sizeof szCode);
    UpperCase(szTyped);
    char szSuffix[5];
    // The suffix is the first four characters of the market code.
    lstrcpynA(szSuffix, szCode, sizeof szSuffix);
    // The suffix state changes only once the symbol is known to fit.
    char szCurrent[5], szLast[5];
    lstrcpynA(szLast, LastMarketSuffix, sizeof szLast);
    // These two markets never become a suffix themselves: the last other market's suffix is used,
    // and LastMarketSuffix stays as it was. Choosing ".BB0" after ".US1" therefore appends
    // nothing.
    if (!strcmp(szSuffix, ".BB0") || !strcmp(szSuffix, ".PP0")) {
        lstrcpynA(szCurrent, LastMarketSuffix, sizeof szCurrent);
    } else {
        lstrcpynA(szCurrent, szSuffix, sizeof szCurrent);
        lstrcpynA(szLast, szSuffix, sizeof szLast);
    }
    // Reached when no market is selected or its code is empty; ".US1" then serves as the default.
    if (!szCurrent[0]) {
        lstrcpynA(szCurrent, ".US1", sizeof szCurrent);
        lstrcpynA(szLast, ".US1", sizeof szLast);
    }
    bool bAppend = strcmp(szCurrent, ".US1") != 0;
    // With a four-character suffix, 27 typed characters make 31 and fit, while 28 make 32 and are
    // refused. Without a suffix all 31 may be typed. A refusal leaves the dialog open with nothing
    // changed.
    size_t nLength = strlen(szTyped) + (bAppend ? strlen(szCurrent) : 0);
    // EnteredSymbol holds 31 characters: a symbol that fits only without its suffix would be
    // cut, and the caller would trade or chart another symbol.
    if (nLength >= sizeof EnteredSymbol) {
        ShowMessageBox(m_hDlg, "Symbol too long for this exchange.", "Error", MB_OK | MB_ICONERROR);
        return;
    }
    lstrcpynA(m_szMarketCode, szCode, sizeof m_szMarketCode);
    lstrcpynA(m_szSymbol, szTyped, sizeof m_szSymbol);
    lstrcpynA(EnteredSymbol, szTyped, sizeof EnteredSymbol);
    lstrcpynA(CurrentMarketSuffix, szCurrent, sizeof CurrentMarketSuffix);
    lstrcpynA(LastMarketSuffix, szLast, sizeof LastMarketSuffix);
    // Cannot overflow, because the length check above already counted the suffix.
    if (bAppend) strcat(EnteredSymbol, CurrentMarketSuffix);
    SymbolSourceWord = 5;
    EndDialog(m_hDlg, 1);
}

// The chosen entry becomes the first line (the default market), the others follow in order.
void CSymbolInputDlg::SaveDefaultMarket() {
    HWND hCombo = GetDlgItem(m_hDlg, IDC_SI_MARKET);
    LRESULT nSel = SendMessageA(hCombo, CB_GETCURSEL, 0, 0);
    if (nSel < 0) {
        ShowMessageBox(m_hDlg, "Error Saving Default Exchange", "Error", MB_OK | MB_ICONERROR);
        return;
    }
    std::string text = ComboText(hCombo, static_cast<int>(nSel)) + "\n";
    int nCount = static_cast<int>(SendMessageA(hCombo, CB_GETCOUNT, 0, 0));
    // Entries A, B, C with B chosen are written as B, A, C. Only the file is reordered; the open
    // combo keeps its order until the dialog is next shown.
    for (int i = 0; i < nCount; ++i)
        if (i != nSel) text += ComboText(hCombo, i) + "\n";
    // The list goes to a second file that replaces the real one only when complete, so a failed
    // write leaves the old market list intact.
    FILE* f = fopen(kMarketTempFile, "wb");
    bool bOk = f != nullptr;
    if (f) {
        bOk = fwrite(text.data(), 1, text.size(), f) == text.size();
        // fclose comes first in the expression so that the file is closed even after a short
        // write. Its result counts because buffered data may fail to reach the disk only at this
        // point.
        bOk = fclose(f) == 0 && bOk;
    }
    if (bOk) bOk = MoveFileExA(kMarketTempFile, kMarketFile, MOVEFILE_REPLACE_EXISTING) != 0;
    if (!bOk) {
        DeleteFileA(kMarketTempFile);
        ShowMessageBox(m_hDlg, "Error Opening Exchange File(WSYM1.TAB)", "Error", MB_OK | MB_ICONERROR);
    }
}

void CSymbolInputDlg::AddResultLine(const char* pszRecord) {
    // Records with a zero byte among the first four are dropped, since skipping the header would
    // otherwise step past the end of the string.
    if (!pszRecord || strnlen(pszRecord, 4) < 4) return;
    const char* pszLine = pszRecord + 4;
    // The member keeps at most 127 characters, whereas the list gets the whole line.
    lstrcpynA(m_szLastResult, pszLine, sizeof m_szLastResult);
    SendDlgItemMessageA(m_hDlg, IDC_SI_RESULTS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszLine));
}

// Columns: the three-character field at 5, the symbol at 35, the description at 135; an option's
// description splits at " CALL " or " PUT " into 135, the next word at 275 and the rest at 308.
void CSymbolInputDlg::DrawResult(const DRAWITEMSTRUCT* d) const {
    // Windows sends -1 as the item when the list is empty and only the focus is drawn; there is no
    // text to fetch then.
    if (d->itemID == static_cast<UINT>(-1)) return;
    HDC hdc = d->hDC;
    RECT rc = d->rcItem;
    HBRUSH hFill = CreateSolidBrush((d->itemState & ODS_SELECTED) ? kSelectedFill : RGB(255, 255, 255));
    FillRect(hdc, &rc, hFill);
    DeleteObject(hFill);
    SetTextColor(hdc, RGB(0, 0, 0));
    SetBkMode(hdc, TRANSPARENT);
    std::string line = ListText(d->hwndItem, static_cast<int>(d->itemID));
    // The limit notice has no columns, so it is drawn whole from the left.
    if (line.find("Result list's limit") != std::string::npos) {
        DrawTextAt(hdc, rc, 5, line);
        return;
    }
    DrawTextAt(hdc, rc, 5, line.substr(0, 3));
    std::string rest = line.size() > 3 ? line.substr(3) : std::string();
    size_t nBlank = rest.find(' ');
    DrawTextAt(hdc, rc, 35, rest.substr(0, nBlank));
    std::string desc = nBlank == std::string::npos ? std::string() : TrimLeft(rest.substr(nBlank + 1));
    size_t nOption = desc.find(" CALL ");
    if (nOption == std::string::npos) nOption = desc.find(" PUT ");
    if (nOption == std::string::npos) {
        DrawTextAt(hdc, rc, 135, desc);
        return;
    }
    DrawTextAt(hdc, rc, 135, desc.substr(0, nOption));
    // nOption points at the blank before the word, and + 1 skips it. "XYZ CALL 50" is thus drawn
    // as "XYZ", "CALL" and "50".
    std::string tail = desc.substr(nOption + 1);
    size_t nWordEnd = tail.find(' ');
    DrawTextAt(hdc, rc, 275, tail.substr(0, nWordEnd));
    DrawTextAt(hdc, rc, 308, nWordEnd == std::string::npos ? std::string() : TrimLeft(tail.substr(nWordEnd + 1)));
}

INT_PTR CSymbolInputDlg::OnCommand(int nId, int nCode) {
    switch (nId) {
    case IDC_SI_MARKET:
        if (nCode == CBN_SELCHANGE) ShowSearchMarket();
        return TRUE;
    case IDC_SI_BYNAME:
        SetDlgItemTextA(m_hDlg, IDC_SI_SEARCHLABEL, "Enter Partial Company Name");
        return TRUE;
    case IDC_SI_BYSYMBOL:
        SetDlgItemTextA(m_hDlg, IDC_SI_SEARCHLABEL, "Enter Partial Symbol");
        return TRUE;
    case IDC_SI_LOOKUP: ToggleLookup(); return TRUE;
    case IDC_SI_SEARCH: SendSymbolSearch(); return TRUE;
    case IDC_SI_RESULTS:
        // The first click of the pair has already sent LBN_SELCHANGE, so the symbol edit is filled
        // by the time this acts as OK.
        if (nCode == LBN_DBLCLK) return OnCommand(IDOK, BN_CLICKED);
        if (nCode == LBN_SELCHANGE) TakeSelectedResult();
        return TRUE;
    case IDOK: {
        // With the lookup open, Enter in the search text starts the search instead of accepting an
        // empty symbol.
        if (m_bLookupShown && GetWindowTextLengthA(GetDlgItem(m_hDlg, IDC_SI_SEARCHTEXT)) > 0 &&
            GetWindowTextLengthA(GetDlgItem(m_hDlg, IDC_SI_SYMBOL)) == 0) {
            SendSymbolSearch();
            return TRUE;
        }
        SymbolInputAccept();
        return TRUE;
    }
    case IDCANCEL:
        // Cancel and the spread search both end with 2. Clearing the flag, which may still hold
        // the caller's offer, is what tells them apart.
        m_nSpreadSearch = 0;
        EndDialog(m_hDlg, 2);
        return TRUE;
    case IDC_SI_DEFAULT: SaveDefaultMarket(); return TRUE;
    case IDC_SI_SPREAD:
        GetDlgItemTextA(m_hDlg, IDC_SI_SYMBOL, m_szSymbol, sizeof m_szSymbol);
        UpperCase(m_szSymbol);
        m_nSpreadSearch = 1;
        EndDialog(m_hDlg, 2);
        return TRUE;
    }
    return FALSE;
}

INT_PTR CALLBACK CSymbolInputDlg::DialogProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_INITDIALOG) {
        CSymbolInputDlg* p = reinterpret_cast<CSymbolInputDlg*>(lParam);
        // The window handle must be stored before SymbolInputInit runs, and the object pointer
        // before later messages can find it.
        p->SetDlgWindow(hDlg);
        SetWindowLongPtrA(hDlg, DWLP_USER, lParam);
        if (g_Host.bFreeWindows) SetWindowPos(hDlg, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetReceiver(hDlg);
        p->SymbolInputInit();
        return TRUE;
    }
    if (uMsg == WM_MEASUREITEM) {   // sent while the list is made, before WM_INITDIALOG
        MEASUREITEMSTRUCT* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (m->CtlID != IDC_SI_RESULTS) return FALSE;
        m->itemHeight = 16;
        return TRUE;
    }
    CSymbolInputDlg* p = reinterpret_cast<CSymbolInputDlg*>(GetWindowLongPtrA(hDlg, DWLP_USER));
    // Messages that arrive before WM_INITDIALOG find no object yet and are left to the default
    // handling.
    if (!p) return FALSE;
    switch (uMsg) {
    case WM_ACTIVATE:
        // Gives up the topmost place once another window is activated, so the dialog does not stay
        // above it.
        if (LOWORD(wParam) == WA_INACTIVE)
            SetWindowPos(hDlg, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return FALSE;
    case WM_COMMAND: return p->OnCommand(LOWORD(wParam), HIWORD(wParam));
    case WM_DRAWITEM: {
        const DRAWITEMSTRUCT* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (d->CtlID != IDC_SI_RESULTS) return FALSE;
        p->DrawResult(d);
        return TRUE;
    }
    case kSymbolInputAddLine: p->AddResultLine(reinterpret_cast<const char*>(lParam)); return TRUE;
    }
    return FALSE;
}
