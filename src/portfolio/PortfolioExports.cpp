// The Portfolio window's exports (CSV files of its tables and pages), the export message window,
// the trade export request (865), the account list of "Vfm.acc", and the bell and reject alerts.
#include "portfolio/PortfolioExports.h"

#include <ctype.h>
#include <mmsystem.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "../../Frontend/KdfApi/KdfApi.h"
#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "level2/Level2Utils.h"
#include "links/AccountDb.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/LinkTools.h"
#include "links/LoginSequence.h"
#include "monitor/AccountMonitor.h"
#include "monitor/AccountTable.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioPages.h"
#include "portfolio/PortfolioRows.h"
#include "portfolio/RecordText.h"
#include "portfolio/PortfolioRowsBuild.h"
#include "toolkit/GwTrade.h"
#include "portfolio/PortfolioWindowRec.h"
#include "toolkit/EventLog.h"
#include "toolkit/FileReplace.h"
#include "toolkit/GwTable.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/VfmFile.h"
#include "viewkit.h"

namespace {

// Null means the system's local time. A function set here supplies the time from which
// DefaultExportName builds file names.
void (*s_pfnClock)(SYSTEMTIME*) = nullptr;
PortfolioSoundHook s_pfnSound = nullptr;
// The one export message window: made by ShowExportMessage when null, set back to null in its
// WM_DESTROY, so the next export after a close makes a new one.
HWND s_hExportMessage = nullptr;
const int kOrdersTable = 6527, kDetailsTable = 6526;

void Now(SYSTEMTIME* t)
{
    if (s_pfnClock) s_pfnClock(t);
    else GetLocalTime(t);
}

// Plays a file asynchronously (false when it cannot), or beeps; a hook hears it first.
bool PlayFile(const char* pszFile)
{
    // The hook's answer stands for the playing itself, so a false from it leads ReportRejectAlert
    // to its beep.
    if (s_pfnSound) return s_pfnSound(0, pszFile, 0);
    // SND_NODEFAULT keeps Windows from playing its default sound for a missing file; the caller
    // decides what is heard instead.
    return PlaySoundA(pszFile, nullptr, SND_ASYNC | SND_FILENAME | SND_NODEFAULT) != FALSE;
}
void Beep(UINT uType)
{
    // Here a hook that answers false lets the real beep through, unlike in PlayFile, where the
    // hook's answer is final.
    if (s_pfnSound && s_pfnSound(1, nullptr, uType)) return;
    MessageBeep(uType);
}

// A table export into a file: the heading, an empty line, the table's rows.
int ExportTable(HWND hWnd, int nTableId, char* pszName, int cchName, const char* pszSuffix, const char* pszHeading)
{
    tdWinTableRec* t = hWnd ? WtFromWindow(GetDlgItem(hWnd, nTableId)) : nullptr;
    if (!t || !pszName || cchName <= 0) return 0;
    // An empty buffer gets a name made from the clock, which the caller can read back; a name
    // already there is kept.
    if (!pszName[0]) DefaultExportName(pszName, cchName, pszSuffix);
    // The name comes from the command link: a file of the installation folder only.
    if (strlen(pszName) > 127 || !IsBareFileName(pszName)) return 0;
    // Written beside the file and then put in its place: a failed export leaves the old one.
    bool bOk = WriteFileReplacing(pszName, "w", [&](FILE* fp) {
        fprintf(fp, "%s\n\n", pszHeading);
        // A table without columns has nothing to write under the heading.
        int nRc = WtGetColumnAttr(t, WT_COL_COUNT, 0, nullptr) > 0 ? WtExportText(t, fp, nullptr) : 0;
        // A negative answer of WtExportText fails the whole export. A table without columns counts
        // as a success with the heading alone.
        return nRc >= 0;
    });
    return bOk ? 1 : 0;
}

std::string Upper(std::string s)
{
    // The cast matters: toupper is undefined for negative values, which a plain char above 127 can
    // have.
    for (char& c : s) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return s;
}

// Summary controls whose text ends a CSV line; the text of the others is followed by a comma, so
// this list shapes the rows of the file.
bool EndsLine(int nId)
{
    static const int k[] = {6311, 6321, 6343, 6360, 6380, 6392};
    for (int n : k)
        if (n == nId) return true;
    return false;
}
// Summary controls that stand for a line break only: their text is not written. WriteSummaryPage
// asks this before EndsLine.
bool OnlyLine(int nId)
{
    static const int k[] = {6334, 6353, 6375, 6386, 6417, 6418};
    for (int n : k)
        if (n == nId) return true;
    return false;
}

// Walks the page's control ids from first to last and writes their texts as CSV cells. A first id
// of 0 skips the loop, and an id without a control adds nothing to the line.
void WriteSummaryPage(HWND hWnd, const PortPageDesc& d, FILE* fp)
{
    for (int id = d.firstSummaryId; id && id <= d.lastSummaryId; ++id) {
        HWND h = GetDlgItem(hWnd, id);
        if (!h) continue;
        if (OnlyLine(id)) {
            fputs("\n", fp);
            continue;
        }
        char sz[256] = "";
        GetWindowTextA(h, sz, sizeof sz);
        // Commas separate the cells, so those inside a text are dropped: "1,250.50" is written as
        // 1250.50.
        std::string s;
        for (const char* p = sz; *p; ++p)
            if (*p != ',') s += *p;
        fprintf(fp, EndsLine(id) ? "%s\n" : "%s,", s.c_str());
    }
    fputs("\n\n\n", fp);
}

bool HasTab(const PortPageDesc& d) { return (d.pageFlags & PPF_TAB_INSERTED) != 0; }

} // namespace

// Fills the request for the logged-in account. The structure is zeroed first because it is sent
// whole, with the unused ends of its strings. nKind is 20 for installation types 2, 96 and 128,
// and 0 for the others.
void BuildTradeExportRequest(MSG865* m, int nInstallType)
{
    memset(m, 0, sizeof *m);
    m->nCode = 1000;
    m->nType = MSG_TRADE_EXPORT;
    snprintf(m->szDomain, sizeof m->szDomain, "%s", GetLoginDomain() ? GetLoginDomain() : "");
    snprintf(m->szAccount, sizeof m->szAccount, "%s", GetLoginAccount() ? GetLoginAccount() : "");
    m->nKind = nInstallType == 2 || nInstallType == 96 || nInstallType == 128 ? 20 : 0;
}

// Sends nothing and returns 0 when no account is logged in or g_Kdf has no positive slot for it;
// otherwise the result is that of SendConPortMsg.
int SendTradeExportRequest()
{
    MSG865 m;
    BuildTradeExportRequest(&m, g_Host.nInstallType);
    if (!m.szAccount[0]) return 0;
    int nSlot = g_Kdf.FindAccountId(m.szAccount);
    if (nSlot <= 0) return 0;
    return SendConPortMsg(MSG_TRADE_EXPORT, sizeof m, &m, nSlot);
}

// Installation types 96 and 128 ask the user before the request goes; the other types send it at
// once. Returns 0 when the user declines or nothing could be sent.
int RunTradeExportPage(HWND hWnd)
{
    if (g_Host.nInstallType == 96 || g_Host.nInstallType == 128) {
        const char kAsk[] = "Export current account's trades to file?";
        LogEvent("%s", kAsk);
        // The confirmation call takes no text, so the question is put into the system message
        // lines before it. The second line is emptied so that no older text stays there.
        SetSystemMessageLine(g_szSysMsgLine1, kAsk);
        SetSystemMessageLine(g_szSysMsgLine2, "");
        if (!ShowShortSaleConfirm(hWnd, 0, hWnd)) {
            LogEvent("Trade Export: not asked for");
            return 0;
        }
    }
    int nRc = SendTradeExportRequest();
    LogEvent("Trade Export: request %s", nRc ? "sent" : "not sent");
    return nRc;
}

// Null puts the system clock back.
void SetPortfolioExportClock(void (*pfnClock)(SYSTEMTIME*)) { s_pfnClock = pfnClock; }

// Builds the name from date, time and suffix. The numbers are not padded: 5 March 2024, 09:07:02
// with "Ord.csv" gives 20240305 and 90702, so "2024030590702Ord.csv". A name longer than cchName
// is cut.
void DefaultExportName(char* pszName, int cchName, const char* pszSuffix)
{
    SYSTEMTIME t;
    Now(&t);
    snprintf(pszName, static_cast<size_t>(cchName), "%ld%ld%s", t.wYear * 10000L + t.wMonth * 100L + t.wDay,
             t.wHour * 10000L + t.wMinute * 100L + t.wSecond, pszSuffix);
}

// pszName goes in and out: a bare file name to use, or an empty buffer that receives the generated
// one.
int ExportOrdersTable(HWND hWnd, char* pszName, int cchName)
{
    return ExportTable(hWnd, kOrdersTable, pszName, cchName, "Ord.csv", "ORDERS (TRADES) TABLE");
}

int ExportOrderDetailsTable(HWND hWnd, char* pszName, int cchName)
{
    return ExportTable(hWnd, kDetailsTable, pszName, cchName, "DET.csv", "ORDER DETAILS (ACTIVITY) TABLE");
}

// Writes the pages that have a tab into one file. Unlike the single-table exports it always makes
// its own name; pszName only receives it and may be null.
int ExportPortfolioPages(HWND hWnd, char* pszName, int cchName, bool bReport)
{
    char szFile[MAX_PATH];
    DefaultExportName(szFile, sizeof szFile, "Ex.csv");
    // Append mode: a second export within the same second has the same name and is added after the
    // first.
    FILE* fp = fopen(szFile, "a+");
    if (!fp) return 0;
    if (pszName && cchName > 0) snprintf(pszName, static_cast<size_t>(cchName), "%s", szFile);
    // The page table ends at an entry with a negative index, so a new page must go before that
    // entry.
    for (const PortPageDesc* d = PortPageTable; d->index >= 0; ++d) {
        if (!HasTab(*d)) continue;
        fprintf(fp, "\n\n%s", Upper(d->caption).c_str());
        if (d->tableId) {
            fputs("\n\n", fp);
            // Every table page exports the window's own table, which holds the page's rows.
            if (tdWinTableRec* t = hWnd ? WtFromWindow(GetDlgItem(hWnd, d->tableId)) : nullptr) {
                // Pushes the caption out of the stream's buffer before the table library writes
                // its rows to the same file.
                fflush(fp);
                WtExportText(t, fp, nullptr);
            }
        } else if (d->firstSummaryId) {
            // A page without a table is written from its summary controls; a page with neither
            // leaves just its caption.
            WriteSummaryPage(hWnd, *d, fp);
        }
    }
    fclose(fp);
    if (bReport) ShowExportMessage(szFile);
    return 1;
}

// Writes each page table that has a control in the window, whether or not its tab is inserted, and
// replaces an existing file. Pages without a table are left out.
int ExportPagesToTextFile(HWND hWnd, const char* pszFile, bool bOpen)
{
    if (!pszFile) return 0;
    FILE* fp = fopen(pszFile, "w");
    if (!fp) return 0;
    for (const PortPageDesc* d = PortPageTable; d->index >= 0; ++d) {
        tdWinTableRec* t = d->tableId && hWnd ? WtFromWindow(GetDlgItem(hWnd, d->tableId)) : nullptr;
        if (!t) continue;
        fprintf(fp, "%s\n\n", d->caption);
        fflush(fp);
        WtExportText(t, fp, nullptr);
    }
    // Closed before the editor opens it, so that the buffered text is on disk by then.
    fclose(fp);
    if (bOpen) vwEditFile(hWnd, pszFile, "*.txt", 10, 10, 300, 200, 0);
    return 1;
}

INT_PTR CALLBACK ExportMessageDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM)
{
    // The one way out for keys, close and the last deleted message. DestroyWindow sends WM_DESTROY
    // back into this procedure, so s_hExportMessage is already null when the top window gets the
    // focus.
    auto end = [hDlg] {
        DestroyWindow(hDlg);
        if (g_Host.pfnTopWindow)
            if (HWND hTop = g_Host.pfnTopWindow()) {
                SetForegroundWindow(hTop);
                SetFocus(hTop);
            }
        return TRUE;
    };
    switch (uMsg) {
    case WM_VKEYTOITEM:
        if (LOWORD(wParam) == VK_RETURN || LOWORD(wParam) == VK_ESCAPE || LOWORD(wParam) == VK_SPACE) return end();
        // For these two list box messages, -1 tells the list box to carry out its default action
        // for the key, so arrow keys still move the selection.
        return -1;
    case WM_CHARTOITEM:
        if (LOWORD(wParam) == '\r' || LOWORD(wParam) == 27 || LOWORD(wParam) == ' ') return end();
        return -1;
    case WM_CLOSE: return end();
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_MESSAGE_LIST && HIWORD(wParam) == LBN_DBLCLK) {
            HWND hList = GetDlgItem(hDlg, IDC_MESSAGE_LIST);
            int n = static_cast<int>(SendMessageA(hList, LB_GETCURSEL, 0, 0));
            // LB_GETCURSEL gives -1 when nothing is selected; then nothing is deleted.
            if (n >= 0) SendMessageA(hList, LB_DELETESTRING, n, 0);
            // An empty list has no reason to stay open: deleting the last message closes the
            // window. Otherwise it is sized again for the lines that remain.
            if (SendMessageA(hList, LB_GETCOUNT, 0, 0) <= 0) return end();
            SizeMessageListWindow(0, hDlg);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK) return end();
        return FALSE;
    case WM_DESTROY:
        // Compared first, so that the end of another window using this procedure does not clear
        // the handle of the current one.
        if (s_hExportMessage == hDlg) s_hExportMessage = nullptr;
        return FALSE;
    default: return FALSE;
    }
}

// Adds one line to the export message window, making the window first if needed. When it cannot be
// made, the report is dropped without an error.
void ShowExportMessage(const char* pszFile)
{
    if (!s_hExportMessage) {
        s_hExportMessage = CreateMessageListPopup(
            g_Host.hFrame, "EXPORT MESSAGE:Double Click to Delete Message - Esc/Enter/Space to Close");
        if (!s_hExportMessage) return;
        // The popup is created by the shared helper; from here on its messages go to
        // ExportMessageDlgProc, which knows how to close it and clear the handle.
        SetWindowLongPtrA(s_hExportMessage, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(ExportMessageDlgProc));
    }
    char sz[MAX_PATH + 64];
    snprintf(sz, sizeof sz, "Portfolio Window Data Exported to File: %s", pszFile ? pszFile : "");
    HWND hList = GetDlgItem(s_hExportMessage, IDC_MESSAGE_LIST);
    // Inserted at index 0, so the newest export is on top, and then selected.
    SendMessageA(hList, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(sz));
    SendMessageA(hList, LB_SETCURSEL, 0, 0);
    SizeMessageListWindow(0, s_hExportMessage);
    // Shown without activation, so the window the user is typing in keeps the keyboard.
    ShowWindow(s_hExportMessage, SW_SHOWNA);
}

HWND ExportMessageWindow() { return s_hExportMessage; }

void LoadAccountList(HWND hCombo, bool)
{
    // The work-order view library keeps no list of its own here: the combo box takes them.
    if (!hCombo) return;
    // Opened only when the file exists. The combo box is emptied in either case, so a missing file
    // leaves an empty list, not the old one.
    VfmFile* pFile = GetFileAttributesA("Vfm.acc") != INVALID_FILE_ATTRIBUTES ? VfmOpen("Vfm.acc") : nullptr;
    SendMessageA(hCombo, CB_RESETCONTENT, 0, 0);
    if (!pFile) return;
    VfmEnum e;
    for (int rc = VfmFirstRecord(pFile, &e); rc == 0; rc = VfmNextRecord(&e)) {
        char c = e.szName[0];
        // Records with an empty name or one that begins with #, @ or ^ are not offered as
        // accounts.
        if (c == '#' || c == '@' || c == '^' || !c) continue;
        SendMessageA(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.szName));
    }
    VfmClose(pFile);
}

// True when the user's current sound scheme names a file for the event: the default value of the
// event's ".Current" key exists and is not empty.
bool SoundEventEnabled(const char* pszEvent)
{
    char szKey[160], sz[260] = "";
    snprintf(szKey, sizeof szKey, "AppEvents\\Schemes\\Apps\\.Default\\%s\\.Current", pszEvent ? pszEvent : "");
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, szKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS) return false;
    // One byte less than the buffer: registry strings need not end in a zero, and the last byte of
    // the zeroed buffer then ends them.
    DWORD cb = sizeof sz - 1, dwType = 0;
    LONG rc = RegQueryValueExA(hKey, nullptr, nullptr, &dwType, reinterpret_cast<BYTE*>(sz), &cb);
    RegCloseKey(hKey);
    return rc == ERROR_SUCCESS && sz[0] != 0;
}

// Sound and message are two separate options of the window's record; either can be on without the
// other. A window without a record, or a null order, does nothing.
void ReportRejectAlert(HWND hWnd, const KDF_ORDER_REC* o)
{
    PortfolioWindowRec* r = PortfolioRecordOf(hWnd);
    if (!r || !o) return;
    if (r->bRejectFlags & PWO_REJECT_SOUND) {
        char szFile[sizeof r->szRejectSound + 1];
        // The record's field may be filled to its last character without a closing zero, hence the
        // length limit and the one extra byte.
        snprintf(szFile, sizeof szFile, "%.*s", static_cast<int>(sizeof r->szRejectSound), r->szRejectSound);
        bool bPlayed = (r->bRejectFlags & PWO_REJECT_CUSTOM_SOUND) && szFile[0] && PlayFile(szFile);
        // An empty custom sound (or one that cannot play) still sounds: a beep, never silence.
        if (!bPlayed) Beep(SoundEventEnabled("SystemQuestion") ? MB_ICONQUESTION : 0xFFFFFFFF);
    }
    if (r->bRejectFlags & PWO_REJECT_NOTIFY) {
        char szNo[32];
        // The order number as text, low key first: 12 and 345 give "12-345". The part after the
        // dash is what the window search below compares.
        snprintf(szNo, sizeof szNo, "%d-%d", o->nKeyLow, o->nKeyHigh);
        const char* pszAction = o->pszAction ? o->pszAction : "";
        HWND hOwner = hWnd;
        HWND ah[64] = {};
        int n = g_Host.pfnGetViewsOfType ? g_Host.pfnGetViewsOfType(ah, 60, 64) : 0;
        const char* pszDash = strchr(szNo, '-');
        // The message belongs to the first window of type 60 for which HasMontageMaker accepts the
        // action and that number; without one it stays with hWnd. The second bound keeps the loop
        // inside the array if the host reports more windows than it holds.
        for (int i = 0; i < n && i < 64; ++i)
            if (ah[i] && HasMontageMaker(ah[i], pszAction, pszDash ? pszDash + 1 : "")) {
                hOwner = ah[i];
                break;
            }
        char sz1[128], sz2[128];
        snprintf(sz1, sizeof sz1, "Order Rejected! [%s] ", szNo);
        char szSymbol[32] = "";
        // An unknown symbol index leaves the name blank; the rejection is still shown.
        if (IsSymbolIndex(o->nSymbolIndex))
            snprintf(szSymbol, sizeof szSymbol, "%.*s", static_cast<int>(sizeof QBuf[0].szSymbol), QBuf[o->nSymbolIndex].szSymbol);
        snprintf(sz2, sizeof sz2, "%s: %d Shares of %s", pszAction, o->nShares, szSymbol);
        SetSystemMessageLine(g_szSysMsgLine1, sz1);
        SetSystemMessageLine(g_szSysMsgLine2, sz2);
        ShowSystemMessage(hOwner, 2, hOwner);
    }
}

void PlayOpenCloseBell(HWND hWnd)
{
    PortfolioWindowRec* r = PortfolioRecordOf(hWnd);
    // No beep replaces the bell when the file cannot be played.
    if (r && r->bBell) PlayFile("bell.wav");
}

void SetPortfolioSoundHook(PortfolioSoundHook pfn) { s_pfnSound = pfn; }

// Colours the shown rows of table 6523 by the text of their side column. Returns the result of the
// last row coloured, or 0 when there was no table, column or row.
int ColorOrderSummaryRows(HWND hWnd)
{
    tdWinTableRec* t = hWnd ? WtFromWindow(GetDlgItem(hWnd, 6523)) : nullptr;
    if (!t) return 0;
    // The side column is field 1187; the table configuration landed so far names it 1001.
    int nCol = WtFindColumn(t, 1187, 0);
    if (nCol < 0) nCol = WtFindColumn(t, 1001, 0);
    if (nCol < 0) return 0;
    int nRc = 0;
    int nShown = WtGet(t, WT_ROW_DISPLAYED, 0, nullptr);
    for (int i = 0; i < nShown; ++i) {
        // The loop counts display positions; the table is addressed by row number, which differs
        // once rows are sorted or filtered.
        int nRow = WtGetRowAt(t, 0, i);
        if (nRow < 0) continue;
        char sz[1100] = "";
        tdWtCellPos pos = {0, nRow, nCol};
        WtGetCellText(t, &pos, sz);
        size_t n = strlen(sz);
        // The exact texts are tested before the length: "B" gives 1, "BC" gives 4, another text of
        // two or more characters such as "SS" gives 3, and the rest, such as "S" or an empty cell,
        // gives 2.
        int nIndex = strcmp(sz, "B") == 0 ? 1 : strcmp(sz, "BC") == 0 ? 4 : n >= 2 ? 3 : 2;
        nRc = WtSet(t, WT_ROW_COLOR, nRow, nIndex, 0);
    }
    return nRc;
}

void SetPnlCellColors(double dDay, double dTotal, tdWinTableRec* t, int nRow, bool bDay, bool bTotal)
{
    if (!t || nRow < 0) return;
    // Colour index by sign: 1 above zero, 2 below, 0 for exactly zero, which also takes back an
    // earlier gain or loss colour.
    auto index = [](double d) { return d > 0 ? 1 : d < 0 ? 2 : 0; };
    if (bDay) WtSetCellColor(t, 0, nRow, 1328, index(dDay));
    if (bTotal) WtSetCellColor(t, 0, nRow, 1172, index(dTotal));
}

// Feeds a computed value into the quote table as if it were a last price, so that windows can
// follow it like a symbol. Returns 1 when published, 0 for an empty name, or the subscription's
// own result when that is no usable index.
int PublishValueAsSymbol(const char* pszName, double dValue)
{
    if (!pszName || !*pszName) return 0;
    char sz[32];
    snprintf(sz, sizeof sz, "%s", pszName);
    int n = SubscribeSymbol(sz);
    if (n <= 0 || !IsSymbolIndex(n)) return n;
    tdQBufRec& q = QBuf[n];
    const float f = static_cast<float>(dValue);
    q.fLast = f;
    q.bLastChanged = 1;
    // Zero in open and low means no value yet. From a zeroed record the values 5, 8, 3 leave open
    // 5, high 8, low 3.
    if (q.fOpen == 0.0f) q.fOpen = f;
    if (f > q.fHigh) q.fHigh = f;
    if (f < q.fLow || q.fLow == 0.0f) q.fLow = f;
    // Called last, so that the subscribers find the record complete.
    NotifyRecordSubscribers(n);
    return 1;
}

// Reads a pending order's row into pRow, by selection or by order number. With a table id or
// without a number it works on hWnd's table; with a number alone it looks through the open
// windows. Use pRow only when the answer is true, since failed attempts can overwrite it.
bool FindPendingOrderRow(HWND hWnd, int nTableId, const char* pszOrderNo, void* pRow, int cbRow, bool bPortfolioOnly)
{
    // The order number starts at byte 16 of a row. The table read is given no size, so pRow must
    // have room for a full row of the table.
    if (!pRow || cbRow <= 16) return false;
    auto matches = [&](const void* p) {
        return pszOrderNo && strncmp(static_cast<const char*>(p) + 16, pszOrderNo, 20) == 0;
    };
    // The first selected row of a table; 0 none selected, 1 read, -1 no row at all.
    auto selected = [&](tdWinTableRec* t) {
        if (!t || WtGet(t, WT_ROW_COUNT, 0, nullptr) <= 0) return -1;
        tdWtCellPos pos = {};
        if (WtGetCellPos(t, WT_CELL_FOCUS, &pos) < 0 || pos.row < 0) return 0;
        // The focus gives a display position, which has to be turned into a row number before the
        // read.
        int nRow = WtGetRowAt(t, 0, pos.row);
        return nRow >= 0 && WtDo(t, WT_ROW_READ, nRow, pRow) >= 0 ? 1 : 0;
    };
    if (nTableId || !pszOrderNo || !*pszOrderNo) {
        tdWinTableRec* t = hWnd ? WtFromWindow(GetDlgItem(hWnd, nTableId ? nTableId : 5957)) : nullptr;
        if (!t) return false;
        // With this flag and a number, the shown rows are searched for the order and the selection
        // does not matter.
        if (bPortfolioOnly && pszOrderNo && *pszOrderNo) {
            int nShown = WtGet(t, WT_ROW_DISPLAYED, 0, nullptr);
            for (int i = 0; i < nShown; ++i) {
                int nRow = WtGetRowAt(t, 0, i);
                if (nRow >= 0 && WtDo(t, WT_ROW_READ, nRow, pRow) >= 0 && matches(pRow)) return true;
            }
            return false;
        }
        // Here the selected row is the answer, whatever its number; a given pszOrderNo is not
        // compared.
        int n = selected(t);
        // The user is asked to select only when there are rows to choose from; an empty table
        // fails silently.
        if (n == 0) {
            SetSystemMessageLine(g_szSysMsgLine1, "Please Select an Order from the Pending Table First");
            SetSystemMessageLine(g_szSysMsgLine2, "");
            ShowSystemMessage(hWnd, 2, hWnd);
        }
        return n == 1;
    }
    // By number: the Pending Orders window, the Portfolio window, the Account Monitor.
    for (int nType : {41, 40, 30}) {
        HWND h = nullptr;
        if (!g_Host.pfnGetViewsOfType || g_Host.pfnGetViewsOfType(&h, nType, 1) <= 0 || !h) continue;
        // Only the selected row of each window is compared, so an order that is listed but not
        // selected is not found this way.
        if (selected(WtFromWindow(GetDlgItem(h, 5957))) == 1 && matches(pRow)) return true;
    }
    return false;
}

// Control 145 tells whether the window has this group; without it nothing is touched. Other
// controls of the group that are absent are skipped.
void ShowPageExtraControls(HWND hWnd, int nShow)
{
    if (!hWnd || !GetDlgItem(hWnd, 145)) return;
    static const int k[] = {145, 128, 105, 161, 152, 143, 151, 144, 101, 102, 106, 103, 109, 5266, 5637};
    for (int id : k)
        if (HWND h = GetDlgItem(hWnd, id)) ShowWindow(h, nShow ? SW_SHOWNA : SW_HIDE);
}

bool IsEmptyRect(int a, int b, int c, int d) { return a == 0 && b == 0 && c == 0 && d == 0; }

// Rows count as hidden when a table displays a different number than it holds. Only tables 5957
// and 6527 are looked at, in the first window of the type: for type 40 the current page's, for
// type 60 both, for others the first page of that view type.
bool TableHasHiddenRows(int nViewType)
{
    HWND hWnd = nullptr;
    if (!g_Host.pfnGetViewsOfType || g_Host.pfnGetViewsOfType(&hWnd, nViewType, 1) <= 0 || !hWnd) return false;
    const int nCurrent = nViewType == 40 ? GetCurrentPortfolioPage(hWnd) : -1;
    for (const PortPageDesc* d = PortPageTable; d->index >= 0; ++d) {
        if (d->tableId != 5957 && d->tableId != 6527) continue;
        const bool bMatch = nViewType == 40 ? d->index == nCurrent : nViewType == 60 || d->viewType == nViewType;
        if (!bMatch) continue;
        tdWinTableRec* t = WtFromWindow(GetDlgItem(hWnd, d->tableId));
        if (t && WtGet(t, WT_ROW_DISPLAYED, 0, nullptr) != WtGet(t, WT_ROW_COUNT, 0, nullptr)) return true;
        // For types other than 60 the first matching page decides; type 60 goes on to the next
        // table.
        if (nViewType != 60) return false;
    }
    return false;
}

void EnableRedisplayMenuItems(HWND hWnd, HMENU hFrameMenu, bool bClassicAlert)
{
    // With free windows each window carries its own menu; otherwise the items are in the frame's.
    HMENU h = g_Host.bFreeWindows && hWnd ? GetMenu(hWnd) : hFrameMenu;
    if (!h) return;
    UINT u = MF_BYCOMMAND | (bClassicAlert ? MF_GRAYED : MF_ENABLED);
    EnableMenuItem(h, 8642, u);
    EnableMenuItem(h, 8643, u);
}

// The Order Details rows' quote callback: the row's full name and traded currency once the
// symbol's name is known, then the subscription goes.
int __cdecl FillRowNameOnce(intptr_t hTable, int, int nRow, int nSymbol)
{
    HWND hWnd = reinterpret_cast<HWND>(hTable);
    tdWinTableRec* t = WtFromWindow(hWnd);
    // The row length is checked because the row is read into a DETAILREC below; a table with
    // another row layout must not be read into it.
    if (!t || !IsSymbolIndex(nSymbol) || WtGet(t, WT_ROW_LENGTH, 0, nullptr) != (int)sizeof(DETAILREC))
        return 0;
    const tdQBufRec& q = QBuf[nSymbol];
    // The described flag alone is enough, so a symbol that has no company name does not keep the
    // subscription waiting.
    const bool bNamed = (QExt && QExt[nSymbol].szCompanyName[0]) || (q.cSymState & SYMS_DESCRIBED);
    if (!bNamed)
        return 0;
    char szSymbol[QBUF_SYMBOL_CHARS + 1] = "";
    memcpy(szSymbol, q.szSymbol, strnlen(q.szSymbol, sizeof q.szSymbol));
    DETAILREC r;
    // A row that went, or whose slot another symbol's row took, is not filled.
    if (WtDo(t, WT_ROW_READ, nRow, &r) >= 0 && strncmp(r.szSymbol, szSymbol, sizeof r.szSymbol) == 0) {
        // Cleared first, so that a shorter name does not keep the tail of a longer one.
        memset(r.FullName, 0, sizeof r.FullName);
        if (QExt)
            memcpy(r.FullName, QExt[nSymbol].szCompanyName, strnlen(QExt[nSymbol].szCompanyName, 39));
        char szCurrency[8] = "";
        GetSymbolCurrency(szSymbol, szCurrency, nSymbol);
        memset(r.TradedCurrency, 0, sizeof r.TradedCurrency);
        memcpy(r.TradedCurrency, szCurrency, strnlen(szCurrency, sizeof r.TradedCurrency - 1));
        WtDo(t, WT_ROW_WRITE, nRow, &r);
    }
    // Also reached when the row was not filled: it no longer belongs to this symbol, so there is
    // nothing left to wait for. The arguments name this one subscription by callback, table, row
    // and symbol.
    UnsubscribeQuote(szSymbol, 0, FillRowNameOnce, hTable, 0, nRow, nSymbol);
    return 0;
}

// ---- the loading notice ----

namespace {

const char kLoadingText[] = "Loading Account Details";

// The notice has no controls, so its text is painted here. BeginPaint and EndPaint also mark the
// area as drawn; without them WM_PAINT would keep coming.
INT_PTR CALLBACK LoadingNoticeProc(HWND hDlg, UINT uMsg, WPARAM, LPARAM)
{
    if (uMsg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hDlg, &ps);
        RECT rc;
        GetClientRect(hDlg, &rc);
        SetBkMode(hdc, TRANSPARENT);
        HGDIOBJ hOld = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
        DrawTextA(hdc, kLoadingText, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SelectObject(hdc, hOld);
        EndPaint(hDlg, &ps);
        return TRUE;
    }
    return uMsg == WM_INITDIALOG;
}

// Not cleared when the notice is destroyed, so users of the handle test it with IsWindow first.
HWND s_hLoadingNotice = nullptr;

} // namespace

void ShowLoadingNotice()
{
    if (s_hLoadingNotice && IsWindow(s_hLoadingNotice)) return;
    // In-memory template: a pop-up of 100 by 45 dialog units without controls, caption "Loading".
    alignas(4) WORD aw[64] = {};
    // A dialog template must be aligned to four bytes and is followed directly by menu, class and
    // title as 16-bit words. Header, two zeros and "Loading" with its end take 19 of the 64 words;
    // a longer title has to fit in the rest.
    DLGTEMPLATE* pDlg = reinterpret_cast<DLGTEMPLATE*>(aw);
    pDlg->style = 0x80800 | WS_POPUP | WS_BORDER;
    pDlg->cx = 100;
    pDlg->cy = 45;
    WORD* p = reinterpret_cast<WORD*>(pDlg + 1);
    *p++ = 0; // menu
    *p++ = 0; // class
    for (const char* c = "Loading"; *c; ++c) *p++ = static_cast<WORD>(*c);
    *p++ = 0;
    HWND hOwner = g_Host.hFrame;
    HWND h = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), pDlg, hOwner, LoadingNoticeProc, 0);
    if (!h) return;
    s_hLoadingNotice = h;
    // On the frame's monitor, centred there.
    MONITORINFO mi = {};
    mi.cbSize = sizeof mi;
    HMONITOR hMon = MonitorFromWindow(hOwner ? hOwner : h, MONITOR_DEFAULTTOPRIMARY);
    RECT rc;
    GetWindowRect(h, &rc);
    if (hMon && GetMonitorInfoA(hMon, &mi)) {
        const RECT& w = mi.rcWork;
        // Centred in the work area, which leaves out the taskbar: a notice 220 wide on an area
        // from 0 to 1920 starts at 850. Without monitor data it stays where it was created.
        SetWindowPos(h, nullptr, w.left + (w.right - w.left - (rc.right - rc.left)) / 2,
                     w.top + (w.bottom - w.top - (rc.bottom - rc.top)) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWindow(h, SW_SHOWNA);
    // Paints the text now instead of when the message loop next gets to it.
    UpdateWindow(h);
    // The closing of the account's load frees it with its device context.
    SetLoadingPopup(h, GetDC(h));
    if (g_Host.pfnTopWindow)
        if (HWND hTop = g_Host.pfnTopWindow()) BringWindowToTop(hTop);
}

HWND LoadingNoticeWindow() { return s_hLoadingNotice && IsWindow(s_hLoadingNotice) ? s_hLoadingNotice : nullptr; }

// ---- the account refresh ----

int RefreshCurrentAccount()
{
    const char* pszAccount = GetLoginAccount();
    // Flag 3 at 1 means the details were already asked for, so a second call does nothing and
    // returns 0 while the flag stands.
    if (!pszAccount || !*pszAccount || GetAccountFlag(pszAccount, 3) == 1)
        return 0;
    // The account's orders go from the base before the server sends them again.
    ResetAccountOrders(pszAccount);
    RequestAccountDetails(pszAccount);
    // Set after the request, and its result is the function's own.
    return SetAccountFlag(pszAccount, 3, 1);
}

// Switches flag 4 of the account, only while a Portfolio window is open. Switching on also asks
// for the details at once, unless flag 3 shows that this was done; the result is still that of
// setting flag 4.
int SetAccountRefresh(const char* pszAccount, bool bOn)
{
    if (!FindPortfolioWindow())
        return 0;
    if (!bOn)
        return SetAccountFlag(pszAccount, 4, 0);
    const int rc = SetAccountFlag(pszAccount, 4, 1);
    RefreshCurrentAccount();
    return rc;
}

// ---- the Account Monitor's orders rows ----

int __cdecl AccountMonitorOrderQuote(intptr_t hTable, int, int nRow, int nSymbol)
{
    tdWinTableRec* t = WtFromWindow(reinterpret_cast<HWND>(hTable));
    ORDERSREC1 r;
    if (!t || !IsSymbolIndex(nSymbol) || WtGet(t, WT_ROW_LENGTH, 0, nullptr) != (int)sizeof r ||
        WtDo(t, WT_ROW_READ, nRow, &r) < 0)
        return 0;
    tdOrderRowCommon& c = r.Common;
    const tdQBufRec& q = QBuf[nSymbol];
    char szSymbol[QBUF_SYMBOL_CHARS + 1] = "";
    CutField(szSymbol, q.szSymbol, sizeof q.szSymbol);
    // A row that went, or whose place another symbol's row took, is left alone.
    if (!c.pszSymbol || strncmp(c.pszSymbol, szSymbol, sizeof szSymbol) != 0)
        return 0;
    bool bNamed = false;
    char szName[40] = "";
    if (QExt) CutField(szName, QExt[nSymbol].szCompanyName, 39);
    if (szName[0] || (q.cSymState & SYMS_DESCRIBED)) {
        bNamed = true;
        const char* pszText = nullptr;
        // The row keeps pointers, not text, so the name goes into the string store first: a
        // pointer to the local buffer would be dead after the return. The old pointer stays when
        // the store gives none.
        if (szName[0] && g_Kdf.AddString(IDF_P_SYMBOL_DESC, szName, &pszText) >= 0 && pszText) c.pszFullName = pszText;
        char szCurrency[8] = "";
        GetSymbolCurrency(szSymbol, szCurrency, nSymbol);
        pszText = nullptr;
        if (szCurrency[0] && g_Kdf.AddString(IDF_P_CURRENCY, szCurrency, &pszText) >= 0 && pszText) c.pszCurrency = pszText;
    }
    // A status above 1 counts as finished: such an order shows 0 for bid and ask instead of moving
    // prices.
    const bool bDone = c.nStatusCode > 1;
    c.fBid = bDone ? 0.0f : GetEffectiveBid(nSymbol);
    c.fAsk = bDone ? 0.0f : GetEffectiveAsk(nSymbol);
    WtDo(t, WT_ROW_WRITE, nRow, &r);
    // The subscription ends only when both are true: an open order needs further quotes, and a
    // finished one still waits for its name.
    if (bDone && bNamed) UnsubscribeQuote(szSymbol, 0, AccountMonitorOrderQuote, hTable, 0, nRow, nSymbol);
    return 0;
}

// Stops the table task of 6526 in the open windows of type 45, at most 64 of them.
void StopOrderDetailsTasks()
{
    HWND ah[64] = {};
    int n = g_Host.pfnGetViewsOfType ? g_Host.pfnGetViewsOfType(ah, 45, 64) : 0;
    for (int i = 0; i < n && i < 64; ++i)
        if (ah[i]) KillKdWinTblTask(ah[i], 6526);
}
