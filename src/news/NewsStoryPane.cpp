// The story control's operations, shared by the News window and its detached story windows.
#include "news/NewsStoryPane.h"

#include <commdlg.h>
#include <richedit.h>
#include <shellapi.h>
#include <stdio.h>
#include <string.h>

#include "news/NewsWindow.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

// Works on a rich edit control that holds a story: set-up, filling, searching, saving, copying,
// links and printing. The control itself is the store, so saving and printing read the text back
// from it. The link detection and event mask set here make the control report links, which
// OnStoryLink acts on. A search keeps its place in a NewsFindState that the caller owns, filled by
// the find dialog and advanced by FindNextInStory. Printing runs in three steps: NewsPrintLayout
// measures the page, PaginateNewsStory places the lines, PrintStoryControl draws them.
void SetUpStoryControl(HWND hRich)
{
    if (!hRich) return;
    SendMessageA(hRich, EM_AUTOURLDETECT, TRUE, 0);
    SendMessageA(hRich, EM_SETEVENTMASK, 0, ENM_LINK | ENM_KEYEVENTS);
    PARAFORMAT2 pf;
    memset(&pf, 0, sizeof pf);
    pf.cbSize = sizeof pf;
    pf.dwMask = PFM_ALIGNMENT | PFM_LINESPACING;
    pf.wAlignment = PFA_JUSTIFY;
    pf.bLineSpacingRule = 1;
    SendMessageA(hRich, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf));
}

// Replaces the text, takes bold off all of it, then sets bold on the first nBold characters; none
// when nBold is 0 or less. The order matters, since clearing last would wipe the bold part. Only
// the bold attribute is in the mask, so face and size stay as they are.
void SetStoryControlText(HWND hRich, const std::string& text, int nBold)
{
    if (!hRich) return;
    SetWindowTextA(hRich, text.c_str());
    CHARFORMAT2A cf;
    memset(&cf, 0, sizeof cf);
    cf.cbSize = sizeof cf;
    cf.dwMask = CFM_BOLD;
    CHARRANGE all = {0, -1};
    SendMessageA(hRich, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&all));
    SendMessageA(hRich, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    if (nBold > 0) {
        CHARRANGE r = {0, nBold};
        SendMessageA(hRich, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&r));
        cf.dwEffects = CFE_BOLD;
        SendMessageA(hRich, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    }
    // The formatting above worked through the selection, so it is put back to the start and the
    // view scrolled to the top.
    CHARRANGE start = {0, 0};
    SendMessageA(hRich, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&start));
    POINT pt = {0, 0};
    SendMessageA(hRich, EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&pt));
}

void CollapseStorySelection(HWND hRich)
{
    if (!hRich) return;
    CHARRANGE z;
    SendMessageA(hRich, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&z));
    z.cpMax = z.cpMin;
    SendMessageA(hRich, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&z));
}

std::string StoryControlText(HWND hRich)
{
    if (!hRich) return std::string();
    const int n = GetWindowTextLengthA(hRich);
    std::string s(static_cast<size_t>(n) + 1, '\0');
    GetWindowTextA(hRich, &s[0], n + 1);
    // The length the control reports may be larger than the text it then copies, so the string is
    // cut at the first zero.
    s.resize(strlen(s.c_str()));
    return s;
}

void FindNextInStory(HWND hOwner, HWND hRich, NewsFindState* p)
{
    if (!hRich || !p->szFind[0]) return;
    FINDTEXTEXA ft;
    ft.chrg.cpMin = p->nPos;
    ft.chrg.cpMax = p->nEnd;
    ft.lpstrText = p->szFind;
    const LRESULT r = SendMessageA(hRich, EM_FINDTEXTEX, FR_DOWN | FR_WHOLEWORD, reinterpret_cast<LPARAM>(&ft));
    if (r >= 0) {
        SendMessageA(hRich, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&ft.chrgText));
        // The next search starts behind this match: after a hit at 40 to 45 it goes on from 45.
        p->nPos = ft.chrgText.cpMax;
        return;
    }
    MessageBoxA(hOwner, "No Match Found", "Find", MB_OK);
    // Back to the start, with -1 for the end of the text, so the next call searches the whole
    // story again.
    p->nPos = 0;
    p->nEnd = -1;
    CHARRANGE z = {0, 0};
    SendMessageA(hRich, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&z));
}

namespace {

INT_PTR CALLBACK FindDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_INITDIALOG:
        // The caller's state is kept with the dialog because WM_COMMAND needs it later. It stays
        // valid as the dialog is modal.
        SetWindowLongPtrA(hDlg, DWLP_USER, lParam);
        SendDlgItemMessageA(hDlg, IDC_NEWS_FIND_TEXT, EM_LIMITTEXT, 31, 0);
        if (g_Host.bFreeWindows) SetWindowPos(hDlg, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        return TRUE;
    case WM_ACTIVATE:
        // The dialog gives up its topmost place when it loses activation; SWP_NOACTIVATE keeps
        // this call from activating it again.
        if (LOWORD(wParam) == WA_INACTIVE && g_Host.bFreeWindows)
            SetWindowPos(hDlg, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return FALSE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            NewsFindState* p = reinterpret_cast<NewsFindState*>(GetWindowLongPtrA(hDlg, DWLP_USER));
            // Only the search text changes here. nPos and nEnd keep their values, so a new text is
            // searched from the old place unless the caller resets them.
            GetDlgItemTextA(hDlg, IDC_NEWS_FIND_TEXT, p->szFind, sizeof p->szFind);
            EndDialog(hDlg, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(hDlg, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default: return FALSE;
    }
}

} // namespace

// Returns 0 without showing anything while another modal window is up, so a caller should take
// only IDOK as the go-ahead for a search.
INT_PTR RunStoryFindDialog(HWND hDialogOwner, NewsFindState* p)
{
    if (IsModalWindowUp()) return 0;
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    return DialogBoxParamA(hInst, MAKEINTRESOURCEA(NEWS_FIND_VIEW), hDialogOwner, FindDlgProc, reinterpret_cast<LPARAM>(p));
}

void SaveStoryAsTextFile(HWND hOwner, HWND hRich, const char* pszProposed)
{
    char szFile[MAX_PATH] = "";
    // The buffer works both ways: it proposes a name to the dialog and returns the chosen path, so
    // it must hold a valid string beforehand.
    if (pszProposed) lstrcpynA(szFile, pszProposed, sizeof szFile);
    char szDir[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof szDir, szDir);
    OPENFILENAMEA ofn;
    memset(&ofn, 0, sizeof ofn);
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = hOwner;
    ofn.lpstrFilter = "Txt Files (*.txt)\0*.txt\0All Files (*.*)\0*.*\0";
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = szFile;
    ofn.nMaxFile = sizeof szFile;
    ofn.lpstrInitialDir = szDir;
    ofn.lpstrTitle = "Save Story File";
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (!ShowSaveFileDlg(&ofn)) return;
    FILE* fp = fopen(szFile, "wt");
    if (!fp) {
        MessageBoxA(hOwner, szFile, "File Did Not Save", MB_OK);
        return;
    }
    fputs(StoryControlText(hRich).c_str(), fp);
    fclose(fp);
}

void CopyStorySelectionToClipboard(HWND hOwner, HWND hRich)
{
    if (!hRich) return;
    CHARRANGE r;
    SendMessageA(hRich, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&r));
    if (r.cpMax <= r.cpMin) return;
    // The selection is counted in characters, and one may take two bytes in a double-byte code
    // page: 10 characters get 21 bytes with the terminator.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(r.cpMax - r.cpMin) * 2 + 1);
    if (!h) return;
    char* p = static_cast<char*>(GlobalLock(h));
    const LRESULT n = SendMessageA(hRich, EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(p));
    p[n > 0 ? n : 0] = 0;
    GlobalUnlock(h);
    if (OpenClipboard(hOwner)) {
        EmptyClipboard();
        // Once SetClipboardData succeeds the system owns the memory, so the handle is nulled to
        // keep it from being freed below. In the other cases it is still ours to free.
        if (SetClipboardData(CF_TEXT, h)) h = nullptr;
        CloseClipboard();
    }
    if (h) GlobalFree(h);
}

LRESULT OnStoryLink(HWND hRich, const void* pEnLink, bool (*pfnIsWebAddress)(const char*))
{
    const ENLINK* l = static_cast<const ENLINK*>(pEnLink);
    // The control reports other mouse messages over a link as well; 0 leaves those to its own
    // handling.
    if (l->msg != WM_LBUTTONDOWN || l->chrg.cpMax <= l->chrg.cpMin) return 0;
    std::string s(static_cast<size_t>(l->chrg.cpMax - l->chrg.cpMin) * 2 + 2, '\0');
    TEXTRANGEA tr;
    tr.chrg = l->chrg;
    tr.lpstrText = &s[0];
    SendMessageA(hRich, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&tr));
    s.resize(strlen(s.c_str()));
    // Only a web address opens; any other text of a server's story (files, shares, programs)
    // is logged and left.
    if (pfnIsWebAddress && pfnIsWebAddress(s.c_str()))
        ShellExecuteA(nullptr, nullptr, s.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    else
        LogEvent("News story link not opened: %.200s", s.c_str());
    return 1;
}

NewsPrintGeometry NewsPrintLayout(int nDpiX, int nDpiY, int nPageWidth, int nPageHeight, int nAvgCharWidth)
{
    NewsPrintGeometry g;
    g.nLeft = nDpiX / 2;
    g.nLineHeight = nDpiY * 12 / 72;
    if (g.nLineHeight < 1) g.nLineHeight = 1;
    g.nLinesPerPage = (nPageHeight - nDpiY) / g.nLineHeight;
    if (g.nLinesPerPage < 1) g.nLinesPerPage = 1;
    g.nFirstLine = (nDpiX / 2) / g.nLineHeight;
    const double dChar = nAvgCharWidth * 1.15;
    g.nCharsPerLine = dChar > 0 ? static_cast<int>((nPageWidth - 1.5 * nDpiX) / dChar) : 0;
    return g;
}

std::vector<NewsPrintLine> PaginateNewsStory(const std::string& textIn, const NewsPrintGeometry& g, bool bBoldStart)
{
    std::string text;
    for (char c : textIn)
        if (c != '\r') text += c;
    std::vector<NewsPrintLine> out;
    int nPage = 0, nLine = g.nFirstLine, nPrinted = 0;
    bool bBold = bBoldStart;
    auto emit = [&](const std::string& s) {
        out.push_back({nPage, nLine, s, bBold});
        ++nLine;
        ++nPrinted;
        // Line numbers start at nFirstLine on each page, so with 60 lines and a first line of 3 a
        // page carries numbers 3 to 59, which is 57 lines.
        if (g.nLinesPerPage > 0 && nLine % g.nLinesPerPage == 0) {
            ++nPage;
            nLine = g.nFirstLine;
        }
    };
    // At least one character for each piece, so the loop advances even on a very narrow page.
    const size_t nMax = g.nCharsPerLine - 1 > 1 ? static_cast<size_t>(g.nCharsPerLine - 1) : 1;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t len = text.size() - pos < nMax ? text.size() - pos : nMax;
        // Breaks at the last blank that fits, and the blank opens the next line: with a limit of
        // 8, "alpha beta gamma" gives "alpha", " beta" and " gamma". A word without such a blank
        // is cut at the limit.
        if (pos + len < text.size() && text[pos + len] != ' ') {
            const size_t k = text.rfind(' ', pos + len - 1);
            if (k != std::string::npos && k > pos) len = k - pos;
        }
        const std::string piece = text.substr(pos, len);
        const size_t nLast = piece.rfind('\n');
        if (nLast == std::string::npos) {
            emit(piece);
            pos += len;
            continue;
        }
        for (size_t i = 0; i <= nLast;) {
            const size_t j = piece.find('\n', i);
            emit(piece.substr(i, j - i));
            i = j + 1;
        }
        // Text behind the last line end is not printed yet. It is taken up again as the start of
        // the next piece, where it can fill a whole line.
        pos += nLast + 1;
        // Bold goes off after a piece with a line end while fewer than ten lines are out, so the
        // lines of that piece are still bold. From ten lines on the setting no longer changes.
        if (nPrinted < 10) bBold = false;
    }
    return out;
}

// Returns 0 both when the job was printed and when the dialog was cancelled, and -1 when the
// document or its first page could not be started.
int PrintStoryControl(HWND hOwner, HWND hRich, const char* pszFace)
{
    PRINTDLGA pd;
    memset(&pd, 0, sizeof pd);
    pd.lStructSize = sizeof pd;
    pd.hwndOwner = hOwner;
    pd.Flags = 0x140108;  // a device context, no page numbers, no print to file, the device's copies
    pd.nFromPage = 1;
    pd.nToPage = 10;
    pd.nMinPage = 1;
    pd.nMaxPage = 10;
    pd.nCopies = 1;
    if (!ShowPrintDlg(&pd) || !pd.hDC) return 0;
    HDC hdc = pd.hDC;
    const bool bSelection = (pd.Flags & PD_SELECTION) != 0;
    std::string text;
    if (bSelection) {
        CHARRANGE r;
        SendMessageA(hRich, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&r));
        if (r.cpMax > r.cpMin) {
            text.assign(static_cast<size_t>(r.cpMax - r.cpMin) * 2 + 1, '\0');
            SendMessageA(hRich, EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(&text[0]));
            text.resize(strlen(text.c_str()));
        }
    } else {
        text = StoryControlText(hRich);
    }
    const int nDpiX = GetDeviceCaps(hdc, LOGPIXELSX), nDpiY = GetDeviceCaps(hdc, LOGPIXELSY);
    auto font = [&](int nWeight) {
        LOGFONTA lf;
        memset(&lf, 0, sizeof lf);
        // The same 12-point formula as the line height in NewsPrintLayout; change both together or
        // lines will overlap or spread. The negative sign asks for character height without
        // internal leading.
        lf.lfHeight = -(nDpiY * 12 / 72);
        lf.lfWeight = nWeight;
        lf.lfQuality = PROOF_QUALITY;
        lf.lfPitchAndFamily = VARIABLE_PITCH | FF_ROMAN;
        lstrcpynA(lf.lfFaceName, pszFace ? pszFace : "Arial", sizeof lf.lfFaceName);
        return CreateFontIndirectA(&lf);
    };
    HFONT hBold = font(bSelection ? 400 : 700), hPlain = font(400);
    HGDIOBJ hOld = SelectObject(hdc, hPlain);
    TEXTMETRICA tm;
    GetTextMetricsA(hdc, &tm);
    const NewsPrintGeometry g = NewsPrintLayout(nDpiX, nDpiY, GetDeviceCaps(hdc, HORZRES), GetDeviceCaps(hdc, VERTRES), tm.tmAveCharWidth);
    DOCINFOA di;
    memset(&di, 0, sizeof di);
    di.cbSize = sizeof di;
    di.lpszDocName = "News Story";
    int nResult = 0;
    if (StartDocA(hdc, &di) <= 0 || StartPage(hdc) <= 0) {
        AbortDoc(hdc);
        nResult = -1;
    } else {
        SetTextAlign(hdc, TA_BASELINE);
        int nPage = 0;
        for (const NewsPrintLine& l : PaginateNewsStory(text, g, !bSelection)) {
            // A new page is begun only when a line belongs to it, so a story that exactly fills
            // its last page is not followed by an empty sheet.
            if (l.nPage != nPage) {
                EndPage(hdc);
                StartPage(hdc);
                nPage = l.nPage;
            }
            SelectObject(hdc, l.bBold ? hBold : hPlain);
            TextOutA(hdc, g.nLeft, l.nLine * g.nLineHeight, l.text.c_str(), static_cast<int>(l.text.size()));
        }
        EndPage(hdc);
        EndDoc(hdc);
    }
    // The fonts can be deleted only after they are no longer selected in the device context. The
    // context and the two memory blocks came from the print dialog and are released here as well.
    SelectObject(hdc, hOld);
    DeleteObject(hBold);
    DeleteObject(hPlain);
    DeleteDC(hdc);
    if (pd.hDevMode) GlobalFree(pd.hDevMode);
    if (pd.hDevNames) GlobalFree(pd.hDevNames);
    CHARRANGE z = {0, 0};
    SendMessageA(hRich, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&z));
    POINT pt = {0, 0};
    SendMessageA(hRich, EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&pt));
    return nResult;
}

void OnNewsViewActivate(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, int nViewType, void* pTable, int bTabHosted)
{
    if (uMsg == WM_NCACTIVATE) {
        if (g_Host.pfnOnViewActivate) g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam);
        return;
    }
    // LOWORD(wParam) is an activation state only for WM_ACTIVATE; for WM_MDIACTIVATE wParam is a
    // window handle, so that message skips the test. The toolbar and menu bar follow only if the
    // host's handler returns non-zero.
    if ((uMsg == WM_MDIACTIVATE || LOWORD(wParam) != WA_INACTIVE) && g_Host.pfnOnViewActivate &&
        g_Host.pfnOnViewActivate(hWnd, uMsg, wParam, lParam)) {
        if (g_Host.pfnSwitchToolBarToWindow) g_Host.pfnSwitchToolBarToWindow(hWnd, nViewType, pTable, bTabHosted);
        if (g_Host.hFrame) DrawMenuBar(g_Host.hFrame);
    }
}

void FillNewsBackground(HWND hWnd, HDC hdc, COLORREF cr)
{
    RECT rc;
    GetClientRect(hWnd, &rc);
    HBRUSH hbr = CreateSolidBrush(cr);
    FillRect(hdc, &rc, hbr);
    DeleteObject(hbr);
}

void OpenNewsHelpFile(const char* pszName)
{
    vwEditFile(g_Host.hFrame, pszName, "*.TXT", 10, 10, 300, 200, 4);
}
