// The Alerts window's files: the page (NAME.alt with its legacy rows, NAME.al1), the two logs,
// and the page list of the control bar with its change of page.
#include "monitor/AlertsWindow.h"

#include <stdio.h>
#include <string.h>

#include <vector>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "monitor/AccountMonitor.h"
#include "monitor/AlertsWindowState.h"
#include "toolkit/FileReplace.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "toolkit/ViewSupport.h"

namespace {

// Never reset while the program runs, so each line's check characters depend on every line logged
// before it in the same run.
unsigned long s_ulLogSum = 0;   // the event log's running sum of characters

// Copies up to the source's first null, or M characters when it has none, and keeps at most N - 1
// of them. The rest of the target is zeroed, so a field from a file that lacks its null still ends
// properly in the row.
template <size_t N, size_t M> void Take(char (&to)[N], const char (&from)[M])
{
    const size_t n = strnlen(from, M) < N - 1 ? strnlen(from, M) : N - 1;
    memcpy(to, from, n);
    memset(to + n, 0, N - n);
}

void AppendLine(const std::string& file, const std::string& line)
{
    // The file is opened and closed for each line, so a line is on its way to disk before the
    // caller goes on. When the file can't be opened the line is dropped without notice.
    if (FILE* f = fopen(file.c_str(), "a")) {
        fprintf(f, "%s\n", line.c_str());
        fclose(f);
    }
}

std::vector<HWND> AlertsWindows()
{
    // The host is asked for at most 64 windows, and the vector is then cut to the count it
    // returns. Without the callback, or with a count of 0 or less, the list is empty.
    std::vector<HWND> v(64);
    int n = g_Host.pfnGetViewsOfType ? g_Host.pfnGetViewsOfType(v.data(), ALERTS_TYPE, (int)v.size()) : 0;
    v.resize(n > 0 ? (size_t)n : 0);
    return v;
}

HWND TopWindow() { return g_Host.pfnTopWindow ? g_Host.pfnTopWindow() : nullptr; }

} // namespace

// Turns a name into one fit for building file names: 29 characters at most, then trailing spaces
// off. An empty, null or all-space name, or one that IsBareFileName refuses, becomes "Untitled",
// so callers can append an extension without testing the result.
std::string AlertPageName(const char* pszName)
{
    char sz[64];
    lstrcpynA(sz, pszName ? pszName : "", 30);
    std::string s = sz;
    while (!s.empty() && s.back() == ' ') s.pop_back();
    if (s.empty() || !IsBareFileName(s.c_str())) return "Untitled";
    return s;
}

// ---- logs ----

void WriteAlertLog(const char* pszText)
{
    SYSTEMTIME lt, st;
    GetLocalTime(&lt);
    GetSystemTime(&st);
    char szDay[16], sz[64];
    snprintf(szDay, sizeof szDay, "%04d%02d%02d", lt.wYear, lt.wMonth, lt.wDay);
    snprintf(sz, sizeof sz, "%s-%02d:%02d:%02d:%03d | ", szDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds);
    std::string line = std::string(sz) + (pszText ? pszText : "") + ":";
    // The check characters: the running sum of the lines' characters mixed with the local time.
    for (unsigned char c : line) s_ulLogSum += c;
    const unsigned long ulTime = lt.wHour * 10000UL + lt.wMinute * 100UL + lt.wSecond;
    // The sum already includes this line's stamp, text and closing colon, but not the check
    // characters themselves. With a sum of 0x2000 at 09:30:05 local time, 93005 is 0x16B4D, the
    // mix is 0x14B4D and the line ends in 4B4D.
    snprintf(sz, sizeof sz, "%04lX", (s_ulLogSum ^ ulTime) & 0xFFFF);
    AppendLine(std::string(szDay) + ".eva", line + sz);
}

void WriteAlertPageLog(const char* pszText, const char* pszPage)
{
    SYSTEMTIME lt;
    GetLocalTime(&lt);
    char szTime[16] = "", sz[32];
    // Without a server time callback the line is stamped as time 0. The date comes from the local
    // clock in either case.
    FormatHhmmss(g_AlertsHost.pfnServerTime ? g_AlertsHost.pfnServerTime() : 0, szTime, true);
    snprintf(sz, sizeof sz, "%04d%02d%02d-", lt.wYear, lt.wMonth, lt.wDay);
    AppendLine(AlertPageName(pszPage) + ".log", std::string(sz) + szTime + " | " + (pszText ? pszText : ""));
}

// ---- the page files ----

// A page of NAME.alt alone: its block and, for a legacy page, its rows.
void LoadAlertFile(HWND hWnd, const char* pszPage)
{
    // The rows are cleared before any file is opened, so every later return, failed or not, leaves
    // none of the previous page's rows behind.
    tdWinTableRec* t = AlertsTableOf(hWnd);
    AlertsWindowState* s = AlertsStateOf(hWnd);
    if (!t || !s) return;
    WtClearRows(t, 1);
    WtSet(t, WT_TBL_SETOPTIONS, 0, 0x40 | 0x80, 0);
    s->nLegacyRows = 5;
    char szPage[26];
    lstrcpynA(szPage, pszPage && pszPage[0] ? pszPage : "aldefalt", sizeof szPage);
    std::string file = std::string(szPage) + ".alt";
    FILE* f = fopen(file.c_str(), "rb");
    // A page without a file falls back to the default page. The variable file is changed along
    // with it, because the ParseAlertPage call below compares it to decide whether rows may be
    // read.
    if (!f) {
        file = "aldefalt.alt";
        f = fopen(file.c_str(), "rb");
    }
    ViewRecords v(hWnd);
    tdViewParamsRec* p = v.params();
    if (!p) {
        if (f) fclose(f);
        return;
    }
    // Not even the default file exists: an empty one is created, so the next load finds it, and
    // the window takes the default block. That empty file later parses as ALERT_PAGE_BLOCK with no
    // block, which leaves the window's parameters as they are.
    if (!f) {
        if (FILE* c = fopen("aldefalt.alt", "wb")) fclose(c);
        if (DefaultAlertsParams(false)) *p = *DefaultAlertsParams(false);
        return;
    }
    std::string bytes;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
    fclose(f);
    std::vector<AlertTableRow> rows;
    bool bBlock = false;
    const int nKind = ParseAlertPage(bytes, file == "aldefalt.alt", p, &bBlock, &rows);
    if (nKind == ALERT_PAGE_LEGACY) {
        // ALERT_PAGE_LEGACY is returned only when the bytes reach ALERT_COUNT_BLOCK past the
        // parameter block, which is what allows this copy without a length test here.
        memcpy(s->abCountBlock, bytes.data() + sizeof(tdViewParamsRec), sizeof s->abCountBlock);
        int32_t nCount = 0;
        memcpy(&nCount, s->abCountBlock + 8, sizeof nCount);
        // This is the count the file states, which can be larger than the number of rows added
        // below when the file is cut short.
        s->nLegacyRows = nCount;
        for (const AlertTableRow& r : rows) {
            int row = WtDo(t, WT_ROW_ADD, -1, const_cast<AlertTableRow*>(&r));
            if (row >= 0) WtSetRowState(t, row, 0);
        }
        return;
    }
    if (nKind == ALERT_PAGE_BLOCK) return;
    ShowMessageBox(g_Host.hFrame, "Corrupt or Incompatible Alert File", "Data Error", MB_OK);
    // ParseAlertPage may already have copied the rejected file's block into p, so the default
    // block has to overwrite it.
    if (DefaultAlertsParams(false)) *p = *DefaultAlertsParams(false);
}

int ParseAlertPage(const std::string& bytes, bool bDefaultFile, tdViewParamsRec* pBlock, bool* pbBlock,
                   std::vector<AlertTableRow>* pRows)
{
    pRows->clear();
    *pbBlock = bytes.size() >= sizeof(tdViewParamsRec);
    tdViewParamsRec block;
    if (*pbBlock) {
        memcpy(&block, bytes.data(), sizeof block);
        *pBlock = block;
    }
    // The default file never yields rows and is never corrupt, whatever its length. When it is too
    // short for a block, pbBlock is false and pBlock is untouched.
    if (bDefaultFile) return ALERT_PAGE_BLOCK;
    const size_t nCountAt = sizeof(tdViewParamsRec);
    // The test of pbBlock must come first: block is filled only when it is true, and wVersion
    // would otherwise be read uninitialised.
    if (!*pbBlock || bytes.size() < nCountAt + ALERT_COUNT_BLOCK || block.wVersion != ALERT_LEGACY_VERSION)
        return ALERT_PAGE_CORRUPT;
    int32_t nCount = 0;
    memcpy(&nCount, bytes.data() + ALERT_LEGACY_COUNT_AT, sizeof nCount);
    // The rows the count names, as far as the file holds them.
    size_t at = ALERT_LEGACY_ROWS_AT;
    // Both limits hold: a count of 10 over a file with 3 whole rows gives 3, a partial row at the
    // end is dropped, and a count of 0 or less gives none.
    for (int32_t i = 0; i < nCount && at + sizeof(AlertRow) <= bytes.size(); ++i, at += sizeof(AlertRow)) {
        AlertRow old;
        memcpy(&old, bytes.data() + at, sizeof old);
        AlertTableRow r;
        DefaultAlertRow(&r);
        // An old row without a symbol becomes a default row, which keeps its place in the page.
        // One with a symbol starts from zeros instead, so fields the old layout doesn't supply are
        // 0 or empty, not the defaults.
        if (old.szSymbol[0]) {
            memset(&r, 0, sizeof r);
            Take(r.szActivated, old.szStatus);
            Take(r.szSymbol, old.szSymbol);
            Take(r.szLastGreater, old.szLastGreater);
            Take(r.szLastLess, old.szLastLess);
            Take(r.szListNewHigh, old.szNewHigh);
            Take(r.szListNewLow, old.szNewLow);
            Take(r.szListNews, old.szNews);
            Take(r.szResult, old.szResult);
            Take(r.cFormula, old.szFormula);
            r.fLastb = old.fLastb;
            r.fvolumeb = old.fvolumeb;
        }
        pRows->push_back(r);
    }
    return ALERT_PAGE_LEGACY;
}

bool SaveAlertPage(HWND hWnd)
{
    AlertsWindowState* s = AlertsStateOf(hWnd);
    tdWinTableRec* t = AlertsTableOf(hWnd);
    tdViewParamsRec p;
    std::string page;
    {
        ViewRecords v(hWnd);
        if (!v.settings() || !v.params()) return false;
        // A copy is taken so that the version set below goes into the file and not into the
        // window's own record.
        p = *v.params();
        page = AlertPageName(v.settings()->szName);
    }
    if (s && s->bHaveOptions) WriteAlertOptionsRecord(&s->options);
    p.wVersion = ALERT_PAGE_VERSION;
    bool bOk = WriteFileReplacing((page + ".alt").c_str(), std::string(reinterpret_cast<const char*>(&p), sizeof p));
    // The save stands left of the && so that the .al1 file is written even when the .alt file
    // failed. The result is true only if both succeeded; without a table the .alt file alone
    // decides.
    if (t) bOk = WtSaveSettings(t, (page + ".al1").c_str(), 7) >= 0 && bOk;
    return bOk;
}

// ---- the control bar's page list ----

int ListAlertPages(HWND hWnd, std::string* pNames, int nMax)
{
    // Collects the pages of the other Alerts windows, then walks the *.alt files and leaves those
    // pages out. The top window's page stays listed even when hWnd is another window. Returns the
    // index of hWnd's page, or -1 when there are no files or its page didn't make the list.
    const std::string mine = AlertsPageOf(hWnd);
    std::vector<std::string> others;
    HWND hTop = TopWindow();
    for (HWND h : AlertsWindows())
        if (h != hWnd && h != hTop) others.push_back(AlertsPageOf(h));
    int n = 0;
    WIN32_FIND_DATAA fd;
    HANDLE hFind = FindFirstFileA("*.alt", &fd);
    if (hFind == INVALID_HANDLE_VALUE) return -1;
    do {
        std::string name = fd.cFileName;
        if (name.size() < 4 || (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
        name.resize(name.size() - 4);
        // The length is tested after ".alt" is cut off, so 11 characters pass and 12 do not.
        if (name.size() >= 12) continue;
        bool bOpen = false;
        for (const std::string& o : others) bOpen = bOpen || _stricmp(o.c_str(), name.c_str()) == 0;
        // A full list skips the remaining names rather than leaving the loop; pNames is never
        // written at nMax or beyond.
        if (bOpen || n >= nMax) continue;
        pNames[n++] = name;
    } while (FindNextFileA(hFind, &fd));
    FindClose(hFind);
    for (int i = 0; i < n; ++i)
        if (_stricmp(pNames[i].c_str(), mine.c_str()) == 0) return i;
    return -1;
}

int ChangeAlertPage(const char* pszPage)
{
    char sz[64];
    lstrcpynA(sz, UnformatDottedName(pszPage ? pszPage : ""), sizeof sz);
    // Only these two endings are cut, in either case: "GOLD.ALT" becomes "GOLD", while "GOLD.v2"
    // keeps its dot and goes to AlertPageName whole.
    if (char* pDot = strrchr(sz, '.'))
        if (_stricmp(pDot, ".al1") == 0 || _stricmp(pDot, ".alt") == 0) *pDot = 0;
    const std::string page = AlertPageName(sz);
    HWND hTop = TopWindow();
    // A page already open ends the call with 0 before any question, also when it is the top
    // window's own page, where there is nothing to activate.
    for (HWND h : AlertsWindows()) {
        if (_stricmp(AlertsPageOf(h).c_str(), page.c_str()) != 0) continue;
        if (h != hTop) {
            if (g_AlertsHost.pfnActivateWindow) g_AlertsHost.pfnActivateWindow(h);
            else BringWindowToTop(h);
        }
        return 0;
    }
    // The settings for new windows take the name ahead of the question, so they follow the choice
    // even when no Alerts window is on top.
    if (g_AlertsHost.pfnDefaultSettings)
        if (tdViewSettingsRec* d = g_AlertsHost.pfnDefaultSettings())
            lstrcpynA(d->szName, page.c_str(), sizeof d->szName);
    // The top window counts only if it has Alerts state. Otherwise the question is still asked,
    // but there is no window to load the page into and the result is 0.
    HWND hWnd = hTop && AlertsStateOf(hTop) ? hTop : nullptr;
    if (ShowMessageBox(g_Host.hFrame,
                       "Changing Alert Files will prevent Current Alerts from being triggered.  Change Anyway?", "Info",
                       MB_YESNO | MB_ICONQUESTION) != IDYES) {
        // The list goes back to the top window's page.
        if (hWnd && g_AlertsHost.pfnFillPageList) g_AlertsHost.pfnFillPageList(hWnd);
        return 0;
    }
    if (!hWnd) return 0;
    HCURSOR hOld = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    // The page is saved and the window's records made again over the new page.
    SendMessageA(hWnd, 5011, 0, 0);
    {
        ViewRecords v(hWnd);
        // The name must change between the two messages: the save before it still goes to the old
        // page's files, and the records made after it come from the new page.
        if (v.settings()) lstrcpynA(v.settings()->szName, page.c_str(), sizeof v.settings()->szName);
    }
    SendMessageA(hWnd, 5010, 0, 0);
    SetCursor(hOld);
    // The state is looked up after the records were made again, not kept from before. A window
    // hosted in a tab then passes the new name to its parent.
    AlertsWindowState* s = AlertsStateOf(hWnd);
    if (s && s->bTabHosted && GetParent(hWnd))
        SendMessageA(GetParent(hWnd), 5054, 0, reinterpret_cast<LPARAM>(page.c_str()));
    return 1;
}

// The control bar's page list changed selection.
void ChangeAlertFile(const char* pszFile) { ChangeAlertPage(pszFile); }
