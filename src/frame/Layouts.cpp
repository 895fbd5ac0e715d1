// Layout files and desktop schemes: the writer, the reader and its replay through the openers,
// the final show step and the three layout dialogs.
//
// File: the 348-byte header, then per saved view its 132-byte view data, its 228-byte settings
// and, by the type at settings offset 84, a chart state block (type 10) or an option block
// (20 to 29). A view of those kinds without its block is not written at all, so that the
// reader, which picks the blocks by the same type, never reads a record out of step.
#include "feed/Feed.h"
#include "frame/Layouts.h"

#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "charts/ChartState.h"
#include "charts/Charts.h"
#include "frame/AppInit.h"
#include "frame/Frame.h"
#include "frame/ZOrder.h"
#include "links/AccountDb.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "options/OptionBlock.h"
#include "orders/OrderConfirm.h"
#include "orders/OrderTickets.h"
#include "level2/Level2Window.h"
#include "portfolio/Portfolio.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace {
const tdSchemeRec kDefaultScheme = {"Scheme_1", "Untitled.lay", {}, 0, "", ".US1", {}, 0, 0, 495, {}, 0, 1.0f,
                                    {0, 0, 0, 0}, 1000, 0, 0, {}, 0, 1, 0, 0, {}};
}
tdSchemeRec g_Scheme = kDefaultScheme;
void ResetLayoutHeader() { g_Scheme = kDefaultScheme; }
LayoutRecord g_LayoutRecord;
INT_PTR g_hChartEngine = 0;
int g_fdWinRect = -1;
bool g_bSavingLayout = false;
bool g_bSaveLayoutAs = false;

// The program-wide names of the header's fields.
char (&g_szLayoutName)[13] = g_Scheme.szLayoutName;
char (&g_szHistorySuffix)[5] = g_Scheme.szHistorySuffix;
char (&ChartHistorySuffix)[5] = g_Scheme.szHistorySuffix;
char (&g_szSymbolListName)[13] = g_Scheme.szSymbolList;
float& g_fPortfolioCalcFactor = g_Scheme.fPortfolioCalcFactor;
RECT& g_rcFrameSaved = g_Scheme.rcFrame;
int& OrderConfirmMode = g_Scheme.nOrderConfirmMode;
int& CxlRepConfirmEnabled = g_Scheme.nCxlRepConfirm;

long LayoutBuildNumber() { return g_Scheme.nBuildNumber; }
void SetLayoutBuildNumber(long n) { g_Scheme.nBuildNumber = static_cast<int>(n); }

void MarkLayoutRecordEmpty() { g_LayoutRecord.settings.nViewType = -1; }

namespace {

const int kFreeFrameWidth = 535, kFreeFrameHeight = 490;

// How a record of each kind is replayed when its subsystem's opener reads the pending settings:
// the frame message (or command) that opens it, its wparam, and whether a stored link group of
// 5 is handed over as 0.
struct ReplayRow {
    ViewType nType;
    UINT uMsg;
    bool bCommand;
    WPARAM wParam;
    bool b5To0;
};
const ReplayRow kReplayRows[] = {
    {0, 5511, false, 0, true}, {1, 5511, false, 1, true}, {30, 8825, false, 0, false},
    {31, 8837, false, 0, false}, {40, 5069, false, 0, true}, {41, 6880, false, 0, false},
    {43, 6882, false, 0, false}, {44, 6883, false, 0, false}, {45, 6884, false, 0, false},
    {46, 14208, false, 0, false}, {47, 14207, false, 0, false}, {50, 5182, false, 0, true},
    {51, 9553, false, 0, true}, {60, 5183, false, 0, true}, {70, 5184, false, 0, true},
    {100, 8806, false, 0, false}, {105, 9303, false, 0, false}, {110, 5292, true, 0, true},
    {120, 5352, false, 0, true}, {130, 5351, false, 0, false}, {150, 5756, false, 0, false},
    {160, 5757, false, 0, true}, {170, 8102, false, 0, false}, {180, 8203, false, 0, false},
    {190, 8503, false, 0, false}, {201, 6532, true, 0, true}, {220, 7291, false, 0, false},
    {280, 14301, false, 0, false}, {300, 6832, false, 0, false}, {400, 9605, false, 0, false},
    {401, 9601, false, 0, false}, {460, 14400, true, 0, false}, {470, 14416, true, 0, false},
};

const ReplayRow* ReplayRowOf(ViewType nType) {
    for (const ReplayRow& r : kReplayRows) {
        if (r.nType == nType) return &r;
    }
    return nullptr;
}

void Terminate(char* psz, size_t nAt) { psz[nAt] = 0; }

// Texts read from a file are trusted to end nowhere: each is cut inside its field.
void BoundHeaderTexts() {
    Terminate(g_Scheme.szLayoutName, 12);
    Terminate(g_Scheme.szSymbolList, 12);
    Terminate(g_Scheme.szHistorySuffix, 4);
}

void ToPending(ViewType nType, const tdViewSettingsRec& s, bool b5To0) {
    tdViewSettingsRec* p = PendingSettingsOf(nType);
    if (!p) return;
    *p = s;
    if (b5To0 && p->nLinkGroup == 5) p->nLinkGroup = 0;
}

// Moves the frame to a screen rectangle. A maximised or minimised frame takes it as the
// rectangle it is restored to: moved in that state, it would go back to its old one at the next
// restore (the Open Existing Layout command restores the frame after the replay), and a save then
// would write that one in place of the layout's.
void MoveFrame(int nLeft, int nTop, int nWidth, int nHeight) {
    WINDOWPLACEMENT wp;
    wp.length = sizeof wp;
    if ((IsZoomed(g_hFrameWnd) || IsIconic(g_hFrameWnd)) && GetWindowPlacement(g_hFrameWnd, &wp)) {
        RECT rc = {nLeft, nTop, nLeft + nWidth, nTop + nHeight};
        // The placement's rectangle is in workspace coordinates, whose origin is the corner of
        // the monitor's work area.
        MONITORINFO mi;
        mi.cbSize = sizeof mi;
        HMONITOR hMon = MonitorFromRect(&rc, MONITOR_DEFAULTTONEAREST);
        if (hMon && GetMonitorInfoA(hMon, &mi))
            OffsetRect(&rc, mi.rcMonitor.left - mi.rcWork.left, mi.rcMonitor.top - mi.rcWork.top);
        wp.rcNormalPosition = rc;
        wp.flags = 0;
        // A hidden frame (the layout dialogs hide it) stays hidden in its state.
        if (!IsWindowVisible(g_hFrameWnd)) wp.showCmd = SW_HIDE;
        SetWindowPlacement(g_hFrameWnd, &wp);
        return;
    }
    MoveWindow(g_hFrameWnd, nLeft, nTop, nWidth, nHeight, TRUE);
}

void PlaceFrame() {
    if (!g_hFrameWnd) return;
    RECT rc = g_Scheme.rcFrame;
    // The rectangle comes from a file: it keeps to the coordinates a window can have, so that
    // the sums below cannot overflow.
    for (LONG* p : {&rc.left, &rc.top, &rc.right, &rc.bottom}) *p = std::max<LONG>(-32768, std::min<LONG>(32767, *p));
    if (g_Settings.bFreeWindows) {
        MONITORINFO mi;
        mi.cbSize = sizeof mi;
        HMONITOR hMon = MonitorFromRect(&rc, MONITOR_DEFAULTTONEAREST);
        RECT w;
        if (hMon && GetMonitorInfoA(hMon, &mi)) w = mi.rcWork;
        else SystemParametersInfoA(SPI_GETWORKAREA, 0, &w, 0);
        int left = rc.left, top = rc.top;
        if (top < w.top) top = w.top;
        if (rc.right < w.left) left = w.left;
        if (w.bottom < top + 10) top = w.bottom - kFreeFrameHeight;
        if (w.right < left + 10) left = w.right - kFreeFrameWidth;
        MoveFrame(left, top, kFreeFrameWidth, kFreeFrameHeight);
        return;
    }
    int x = GetSystemMetrics(SM_XVIRTUALSCREEN), y = GetSystemMetrics(SM_YVIRTUALSCREEN);
    if (rc.bottom < y + 50) rc.bottom = y + 300;
    if (rc.right < x + 150) rc.right = x + 300;
    if (rc.right - rc.left < 530) rc.right = rc.left + 530;
    MoveFrame(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
}

// A record's settings are the pending settings of its kind only for its own opener: a window
// the trader opens later starts from empty ones again.
void ClearPending(ViewType nType) {
    if (tdViewSettingsRec* p = PendingSettingsOf(nType)) memset(p, 0, sizeof *p);
}

void ReplayRecord(FILE* f, bool bInteractive, bool* pbStop) {
    tdViewDataRec& d = g_LayoutRecord.data;
    tdViewSettingsRec& s = g_LayoutRecord.settings;
    ViewType nType = s.nViewType;
    bool bTab = (d.bFlags & kViewTabHosted) != 0;
    if (nType == VT_CHART) {
        if (ReadChartState(f, &s) < 0) {
            *pbStop = feof(f) != 0;
            return;
        }
        if (!bTab) {
            ToPending(VT_CHART, s, true);
            g_bChartStatePending = true;
            CallViewOpener(VT_CHART, g_hMDIClient, 0, nullptr);
            g_bChartStatePending = false;
            ClearPending(VT_CHART);
        }
        // A chart that took the series owns it; one that did not open leaves it here.
        FreePendingChartSeries();
        return;
    }
    if (nType >= 20 && nType <= 29) {
        if (!ReadOptionBlock(f)) {
            *pbStop = true;
            return;
        }
        if (bTab || nType > 21) return;
        ToPending(VT_OPTION, s, false);
        g_bOptionBlockPending = true;
        CallViewOpener(VT_OPTION, g_hMDIClient, 0, nullptr);
        g_bOptionBlockPending = false;
        ClearPending(VT_OPTION);
        return;
    }
    if (bTab) return;
    if (nType == VT_PORTFOLIO) {
        SetPortfolioDisplayOption(d.bPortfolioOption);
        if (!bInteractive) return;
    }
    if (nType == VT_TABBED) {
        ToPending(VT_TABBED, s, false);
        CallViewOpener(VT_TABBED, g_hMDIClient, 0, nullptr);
        ClearPending(VT_TABBED);
        return;
    }
    const ReplayRow* r = ReplayRowOf(nType);
    if (!r || !g_hFrameWnd) return;
    ToPending(nType, s, r->b5To0);
    if (nType == VT_LEVEL2) {
        if (tdViewSettingsRec* p = PendingSettingsOf(VT_LEVEL2)) memset(p->abReserved12, 0, 4); // word 12
    }
    if (nType == VT_PORTFOLIO) {
        if (tdViewSettingsRec* p = PendingSettingsOf(VT_PORTFOLIO)) lstrcpynA(p->szName, g_szLoginAccount, sizeof p->szName);
    }
    if (r->bCommand) SendMessageA(g_hFrameWnd, WM_COMMAND, r->uMsg, 0);
    else SendMessageA(g_hFrameWnd, r->uMsg, r->wParam, 0);
    ClearPending(nType);
}

bool ViewWindowOf(HWND h) {
    HVIEW v = vwGetView(h);
    return v && vwGetViewWindow(v) == h;
}

// The openers leave a replayed view's position to the layout (a view that keeps its settings in
// a file of its own, as the Account Monitor does, is not placed by its opener at all): the view
// a record opened, the newest registered one, goes to the record's normal position in the state
// its opener gave it. The show command saved is applied later (ShowAllWindows).
void PlaceReplayedView(int nRegisteredBefore, const tdViewSettingsRec& s) {
    int n = RegisteredViewCount();
    if (n <= nRegisteredBefore || s.nWidth <= 0 || s.nHeight <= 0) return;
    const tdViewRegRec* e = RegistryEntry(n);
    if (!e || e->nViewType != s.nViewType || !ViewWindowOf(e->hWnd) || IsViewTabHosted(e->hWnd)) return;
    WINDOWPLACEMENT wp;
    wp.length = sizeof wp;
    if (!GetWindowPlacement(e->hWnd, &wp)) return;
    RECT rc = {s.nLeft, s.nTop, s.nLeft + s.nWidth, s.nTop + s.nHeight};
    if (EqualRect(&rc, &wp.rcNormalPosition)) return;
    wp.rcNormalPosition = rc;
    wp.flags = 0;
    if (!IsWindowVisible(e->hWnd)) wp.showCmd = SW_HIDE;
    else if (IsIconic(e->hWnd)) wp.showCmd = SW_SHOWMINNOACTIVE;
    else if (!IsZoomed(e->hWnd)) wp.showCmd = SW_SHOWNOACTIVATE;
    SetWindowPlacement(e->hWnd, &wp);
    // Where the layout was saved on a larger desktop, the window is offered back into view.
    if (g_Host.pfnKeepWindowInView) g_Host.pfnKeepWindowInView(e->hWnd, g_Settings.bFreeWindows ? nullptr : g_hFrameWnd);
}

// One view's records, or false when it is not saved (see the file's rule above).
bool WriteView(FILE* f, HWND h, HWND hTop, bool* pbFailed) {
    if (!ViewWindowOf(h) || IsViewTabHosted(h)) return false;
    return WriteViewRecord(f, h, h == hTop, pbFailed);
}

void TellSaveFailed(const char* pszName) {
    LogEvent("SaveLayout: %s could not be written; the previous file is kept", pszName);
    char sz[160];
    snprintf(sz, sizeof sz, "The layout %s could not be saved. The layout file on disk was not changed.", pszName);
    ShowMessageBox(g_hFrameWnd, sz, "Save Layout", MB_ICONERROR);
}

} // namespace

bool WriteViewRecord(FILE* f, HWND h, bool bTopWindow, bool* pbFailed) {
    if (!ViewWindowOf(h)) return false;
    tdViewDataRec* p = LockViewData(h);
    if (!p) return false;
    tdViewSettingsRec* s = p->pSettings;
    ViewType nType = s ? s->nViewType : -1;
    bool bSkip = !s || nType == VT_CONNECTION || p->nViewType == VT_CONNECTION ||
                 (nType == VT_CHART && !p->pChartState) || (nType >= 20 && nType <= 29 && !p->pOptionBlock);
    if (bSkip) {
        UnlockViewData(h);
        return false;
    }
    WINDOWPLACEMENT wp;
    wp.length = sizeof wp;
    GetWindowPlacement(h, &wp);
    UINT uShow = wp.showCmd;
    if (nType == VT_PORTFOLIO && (uShow == SW_SHOWMINIMIZED || uShow == SW_SHOWMAXIMIZED)) {
        ShowWindow(h, SW_RESTORE);
        GetWindowPlacement(h, &wp);
    }
    s->nLeft = wp.rcNormalPosition.left;
    s->nTop = wp.rcNormalPosition.top;
    s->nWidth = wp.rcNormalPosition.right - wp.rcNormalPosition.left;
    s->nHeight = wp.rcNormalPosition.bottom - wp.rcNormalPosition.top;
    s->nShowCmd = static_cast<int>(uShow);
    if (nType == VT_LEVEL2) {
        // The Level II window's kind (its skin) lives in its own data block.
        if (Level2DataOf(h)) s->nLevel2Kind = (Level2WindowSkin(h) + 1) * 100;
    }
    UnlockViewData(h);
    SendMessageA(h, UM_VIEWSAVESTATE, 0, 0);
    p = LockViewData(h);
    if (!p || !p->pSettings) {
        if (p) UnlockViewData(h);
        return false;
    }
    p->nTopWindow = bTopWindow ? 1 : 0;
    p->bPortfolioOption = PortfolioDisplayOption();
    // The pointers mean nothing in a file (the reader never takes them): written as zeros, a
    // desktop saved twice gives the same bytes, and no address of this run leaves it.
    tdViewDataRec d = *p;
    d.pChartState = nullptr;
    d.pOptionBlock = nullptr;
    d.pSettings = nullptr;
    d.pParams = nullptr;
    bool bOk = fwrite(&d, 1, sizeof d, f) == sizeof d && fwrite(p->pSettings, 1, sizeof *p->pSettings, f) == sizeof *p->pSettings;
    if (bOk && nType == VT_CHART) bOk = WriteChartState(VT_CHART, p->pChartState, f);
    if (bOk && nType >= 20 && nType <= 29) bOk = WriteOptionBlock(p->pOptionBlock, f);
    UnlockViewData(h);
    if (!bOk) *pbFailed = true;
    return true;
}

void SanitizeViewSettings(tdViewSettingsRec* p) {
    if (!p) return;
    for (char* psz : {p->szCaption, p->szName}) {
        psz[sizeof p->szName - 1] = 0; // texts from a file end inside their 30 bytes
        for (const char* c = psz; *c; ++c) {
            unsigned char u = static_cast<unsigned char>(*c);
            if (u < 32 || u == 127) {
                memset(psz, 0, sizeof p->szName);
                break;
            }
        }
    }
}

void SetFrameCaptionForLayout() {
    if (!g_hFrameWnd) return;
    char szName[13];
    lstrcpynA(szName, g_Scheme.szLayoutName, sizeof szName);
    size_t n = strlen(szName);
    // The extension goes; a name too short to carry one is shown whole.
    if (n > 4) szName[n - 4] = 0;
    char sz[128];
    snprintf(sz, sizeof sz, "%s%s]", g_Settings.szTitleBase, szName);
    SetWindowTextA(g_hFrameWnd, sz);
}

bool IsLayoutBaseName(const char* pszBase) {
    if (!pszBase || !pszBase[0] || strlen(pszBase) > 8) return false;
    char sz[16];
    snprintf(sz, sizeof sz, "%s.lay", pszBase);
    return IsBareFileName(sz);
}

// The option windows' table files of the current layout ("OAW*.def" naming it), each with its
// last write: the save removes those its windows did not write again, once the new layout is in
// place, so a failed save leaves the old layout's files with it.
namespace {
struct LayoutTableFile {
    std::string name;
    FILETIME ftWrite;
};

std::vector<LayoutTableFile> ListLayoutTableFiles() {
    std::vector<LayoutTableFile> files;
    if (g_bSaveLayoutAs) return files;
    char szBase[13];
    lstrcpynA(szBase, g_Scheme.szLayoutName, sizeof szBase);
    if (char* pDot = strrchr(szBase, '.')) *pDot = 0;
    if (!szBase[0]) return files;
    WIN32_FIND_DATAA fd;
    HANDLE hFind = FindFirstFileA("OAW*.def", &fd);
    if (hFind == INVALID_HANDLE_VALUE) return files;
    do {
        if (strstr(fd.cFileName, szBase)) files.push_back({fd.cFileName, fd.ftLastWriteTime});
    } while (FindNextFileA(hFind, &fd));
    FindClose(hFind);
    return files;
}

void DeleteLayoutTableFiles(const std::vector<LayoutTableFile>& old) {
    for (const LayoutTableFile& t : old) {
        WIN32_FILE_ATTRIBUTE_DATA a;
        if (!GetFileAttributesExA(t.name.c_str(), GetFileExInfoStandard, &a)) continue;
        if (CompareFileTime(&a.ftLastWriteTime, &t.ftWrite) == 0) DeleteFileA(t.name.c_str());
    }
}

} // namespace

void DeleteLayoutTableFiles() {
    DeleteLayoutTableFiles(ListLayoutTableFiles());
}

bool SaveLayout() {
    if (g_Settings.bFreeWindows && g_hFrameWnd && IsIconic(g_hFrameWnd)) ShowWindow(g_hFrameWnd, SW_RESTORE);
    WINDOWPLACEMENT wpFrame;
    wpFrame.length = sizeof wpFrame;
    bool bFrame = g_hFrameWnd && GetWindowPlacement(g_hFrameWnd, &wpFrame);
    g_bSavingLayout = true;
    if (g_hFrameWnd) GetWindowRect(g_hFrameWnd, &g_Scheme.rcFrame);
    if (g_Settings.bFreeWindows) {
        g_Scheme.rcFrame.right = g_Scheme.rcFrame.left + kFreeFrameWidth;
        g_Scheme.rcFrame.bottom = g_Scheme.rcFrame.top + kFreeFrameHeight;
    }
    if (g_fdWinRect >= 0) {
        _lseek(g_fdWinRect, 0, SEEK_SET);
        (void)_write(g_fdWinRect, &g_Scheme.rcFrame, sizeof g_Scheme.rcFrame);
    }
    if (g_Settings.szInstallPath[0]) SetCurrentDirectoryA(g_Settings.szInstallPath);
    char szName[13];
    lstrcpynA(szName, g_Scheme.szLayoutName, sizeof szName);
    bool bOk = IsBareFileName(szName);
    // The new file is written beside the old one and replaces it in one step, so a failed save
    // leaves the previous layout as it was.
    char szTemp[MAX_PATH] = "";
    FILE* f = nullptr;
    if (bOk && GetTempFileNameA(".", "lay", 0, szTemp)) f = fopen(szTemp, "wb");
    bOk = f != nullptr;
    if (f) {
        g_Scheme.nViewRecords = kViewRecordsFollow;
        g_Scheme.nChartBars = g_nHistoryLength > 0 ? g_nHistoryLength : 1000;
        bOk = fwrite(&g_Scheme, 1, sizeof g_Scheme, f) == sizeof g_Scheme;
        if (g_hControlBar) SendMessageA(g_hControlBar, UM_VIEWSAVESTATE, 0, 0);
        const std::vector<LayoutTableFile> oldTables = ListLayoutTableFiles();
        HWND hTop = KDZOrder(nullptr, ZO_TOP, 0, 0);
        bool bFailed = false;
        HWND h = KDZOrder(nullptr, ZO_NEXT, 0, 0);
        for (int nGuard = 0; h && nGuard <= kZOrderSlots && bOk; ++nGuard) {
            WriteView(f, h, hTop, &bFailed);
            h = KDZOrder(h, ZO_NEXT, 0, 0);
        }
        bOk = bOk && !bFailed && fflush(f) == 0;
        bOk = fclose(f) == 0 && bOk;
        // A layout the trader made read-only is not replaced (some systems would replace it).
        DWORD dwAttr = GetFileAttributesA(szName);
        if (dwAttr != INVALID_FILE_ATTRIBUTES && (dwAttr & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) bOk = false;
        if (bOk) bOk = MoveFileExA(szTemp, szName, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
        if (bOk) DeleteLayoutTableFiles(oldTables);
        if (!bOk) DeleteFileA(szTemp);
    } else if (szTemp[0]) {
        DeleteFileA(szTemp);
    }
    if (!bOk) TellSaveFailed(szName);
    if (bFrame) ShowWindow(g_hFrameWnd, wpFrame.showCmd);
    g_bSavingLayout = false;
    return bOk;
}

int ReadChartState(FILE* f, const tdViewSettingsRec* pSettings) {
    if (!ReadChartStateParts(f)) return -1;
    char szSymbol[32] = "";
    if (pSettings) lstrcpynA(szSymbol, pSettings->szName, sizeof szSymbol);
    if (szSymbol[0]) SubscribeSymbol(szSymbol);
    RestoreChartHeadDefaults(g_PendingChartState.abHead);
    return LoadPendingChartSeries(szSymbol);
}

bool ReadOptionBlock(FILE* f) {
    return fread(g_PendingOptionBlock, 1, kOptionBlockSize, f) == static_cast<size_t>(kOptionBlockSize);
}

int RestoreScheme(const char* pszFileName, int nInteractive) {
    char szName[13] = "";
    if (pszFileName) lstrcpynA(szName, pszFileName, sizeof szName);
    FILE* f = nullptr;
    if (IsBareFileName(szName)) {
        // Read-only: a layout the trader may not write still replays. Only an absent file is
        // made (a new layout starts empty).
        f = fopen(szName, "rb");
        if (!f && GetFileAttributesA(szName) == INVALID_FILE_ATTRIBUTES) {
            if (FILE* fNew = fopen(szName, "wb")) fclose(fNew);
        }
    } else {
        LogEvent("RestoreScheme: %s is not a layout file name", szName);
    }
    bool bViews = false;
    if (f) {
        tdSchemeRec rec;
        size_t n = fread(&rec, 1, sizeof rec, f);
        memcpy(&g_Scheme, &rec, n); // a short header leaves the rest as it was
        // An empty file is a new layout; any other short one was cut.
        if (n > 0 && n < sizeof rec) LogEvent("RestoreScheme: %s is cut short inside its header; no views are read", szName);
        BoundHeaderTexts();
        if (g_Scheme.nChartBars == 0) g_Scheme.nChartBars = 1000;
        g_nHistoryLength = g_Scheme.nChartBars; // what the charts' history requests ask for
        bViews = n == sizeof rec && g_Scheme.nViewRecords == kViewRecordsFollow;
    }
    PlaceFrame();
    if (f && bViews) {
        ChartLibSetVar(g_hChartEngine, 0x2025, 0, reinterpret_cast<INT_PTR>(szName));
        g_bLayoutReplay = true;
        ResetOutOfViewAnswer();
        HCURSOR hOld = SetCursor(LoadCursor(nullptr, IDC_WAIT));
        bool bCut = false;
        for (;;) {
            tdViewDataRec d;
            size_t nRead = fread(&d, 1, sizeof d, f);
            if (nRead != sizeof d) {
                bCut = nRead > 0;
                break;
            }
            tdViewSettingsRec s;
            if (fread(&s, 1, sizeof s, f) != sizeof s) {
                bCut = true;
                break;
            }
            g_PendingViewData = d;
            SanitizeViewSettings(&s);
            if (s.nShowCmd == 0) s.nShowCmd = SW_SHOWNORMAL;
            g_LayoutRecord.data = d;
            g_LayoutRecord.settings = s;
            bool bStop = false;
            int nRegistered = RegisteredViewCount();
            ReplayRecord(f, nInteractive != 0, &bStop);
            PlaceReplayedView(nRegistered, s);
            g_PendingViewData = PendingViewData();
            if (bStop) {
                bCut = true;
                break;
            }
        }
        if (bCut) LogEvent("RestoreScheme: %s ends inside a view record; the views before it are kept", szName);
        SetCursor(hOld);
        ClearChartOverlaySlots();
        g_bLayoutReplay = false;
    }
    lstrcpynA(g_Scheme.szLayoutName, szName[0] ? szName : "Untitled.lay", sizeof g_Scheme.szLayoutName);
    if (f) fclose(f);
    SetFrameCaptionForLayout();
    ClearPortTables(nullptr, false);
    if (nInteractive && g_bLoggedIn && g_szLoginAccount[0]) ReloadAccountWindow(g_szLoginAccount, 0);
    return f != nullptr;
}

void ShowAllWindows() {
    for (int i = 1; i <= RegisteredViewCount(); ++i) {
        const tdViewRegRec* e = RegistryEntry(i);
        if (!ViewWindowOf(e->hWnd)) break;
        // The connection window keeps its own state; it has no saved show command.
        if (e->nViewType == VT_CONNECTION || IsViewTabHosted(e->hWnd)) continue;
        tdViewSettingsRec* s = ViewSettingsOf(e->hWnd);
        int nShow = s ? s->nShowCmd : 0;
        UnlockViewData(e->hWnd);
        if (!s || nShow == 0) continue;
        if (nShow == SW_SHOWMINIMIZED) {
            if (!IsIconic(e->hWnd)) SendMessageA(e->hWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
            continue;
        }
        // A view its opener showed normally is in its state already (showing it again would
        // activate every view of the desktop once more).
        bool bNormal = IsWindowVisible(e->hWnd) && !IsIconic(e->hWnd) && !IsZoomed(e->hWnd);
        if ((nShow == SW_SHOWNORMAL || nShow == SW_SHOW || nShow == SW_RESTORE) && bNormal) continue;
        ShowWindow(e->hWnd, nShow);
    }
}
