// Tabbed View files and prompts: "TabbedView\<name>.tfl" (the head, then one view record per
// tab as the layout file holds it) and "TabFrameDef.tfl" (the head alone); saving, loading and
// their questions; the helpers that find and open Tabbed Views by name; the control bar's list
// of saved Tabbed Views; the generated Ticker names.
//
// A name becomes a path, and names come from files (a layout record's page name) and from the
// control bar: only a bare file name is taken, so that no name reaches outside "TabbedView\".
// Both files are written beside their target and replace it in one step.
#include <direct.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "charts/ChartState.h"
#include "frame/Frame.h"
#include "frame/FrameStubs.h"
#include "frame/Layouts.h"
#include "frame/TabFrame.h"
#include "frame/ZOrder.h"
#include "options/OptionBlock.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBoxWnd.h"
#include "viewkit.h"

// Saves a tabbed window to a file as a head and one record per tab, and builds it again from
// there. Save and LoadNamed put their name through IsTabbedViewName and PathOf, copy it into the
// frame's settings, and then hand an open stream to WriteTabs or ReadTabs. ReadTabs passes each
// record to CreateTabView through shared globals, which it fills before the call and resets after
// it. The free functions find, open and list these windows by name, and the last ones prepare the
// pending settings from which a new view opens.
TickerNameChecks g_TickerNameChecks;

namespace {

// Relative, like kDefaultFile, so both depend on the current directory of the process.
const char kFolder[] = "TabbedView";
const char kDefaultFile[] = "TabFrameDef.tfl";
const COLORREF kNameColour = 0xC80000;
// The one buffer that LoadTabbedViewInTop posts from.
char g_szPostedName[30];

// The name without its first ".tfl".
void StripTfl(char* psz) {
    // The tail moves down together with its terminator; source and target overlap, hence memmove.
    // The search minds case: "a.tfl.tfl" becomes "a.tfl", while "A.TFL" stays as it is.
    if (char* p = strstr(psz, ".tfl")) memmove(p, p + 4, strlen(p + 4) + 1);
}

// snprintf returns the length it wanted to write, so a path that was cut shows as n >= cch. The
// limit kTabNameMax holds for the whole path: "TabbedView\" and ".tfl" take 15 characters of it,
// which leaves kTabNameMax - 15 for the name.
bool PathOf(const char* pszName, char* pszPath, size_t cch) {
    int n = snprintf(pszPath, cch, "%s\\%s.tfl", kFolder, pszName);
    return n > 0 && static_cast<size_t>(n) < cch && n <= kTabNameMax;
}

// No result is returned: a folder that could not be made shows up later, when the temporary file
// or the fopen in it fails.
void EnsureFolder() {
    DWORD dw = GetFileAttributesA(kFolder);
    if (dw == INVALID_FILE_ATTRIBUTES || !(dw & FILE_ATTRIBUTE_DIRECTORY)) CreateDirectoryA(kFolder, nullptr);
}

// Writes through a temporary file in the target's folder that replaces the target at the end.
template <class Fn>
bool ReplaceFile(const char* pszTarget, const char* pszFolder, Fn write) {
    // A file the trader made read-only is not replaced (some systems would replace it).
    DWORD dwAttr = GetFileAttributesA(pszTarget);
    // INVALID_FILE_ATTRIBUTES has all bits set, so it must be ruled out first; otherwise a missing
    // target would look read-only and a first save would be refused.
    if (dwAttr != INVALID_FILE_ATTRIBUTES && (dwAttr & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
        LogEvent("Tabbed View: %s is read-only; the file is not written", pszTarget);
        return false;
    }
    char szTemp[MAX_PATH] = "";
    // With 0 as the number, GetTempFileNameA also creates the file, so the failure branch below
    // has to delete it. A file in the target's folder is on the target's volume, which MoveFileExA
    // needs here because it is not allowed to copy.
    if (!GetTempFileNameA(pszFolder, "tfl", 0, szTemp)) {
        LogEvent("Tabbed View: no temporary file beside %s; the file is not written", pszTarget);
        return false;
    }
    FILE* f = fopen(szTemp, "wb");
    bool bOk = f != nullptr && write(f);
    // fclose stands to the left of && so that the file is closed after a failed write too. Its
    // result counts, as buffered bytes may reach the disk only now, and the file has to be closed
    // before it is moved.
    if (f) bOk = fclose(f) == 0 && bOk;
    if (bOk) bOk = MoveFileExA(szTemp, pszTarget, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!bOk) {
        // One way out for a failed open, write, close or move, so no temporary file is left in the
        // folder.
        DeleteFileA(szTemp);
        LogEvent("Tabbed View: %s could not be written; the previous file is kept", pszTarget);
    }
    return bOk;
}

// Takes the restored rectangle and not the present one, so a minimized or maximized window is
// saved with its normal size. The edges become a width and a height: left 100 and right 740 give
// nWidth 640.
void PlacementHead(HWND hWnd, tdTabFileHead* h) {
    WINDOWPLACEMENT wp;
    // GetWindowPlacement wants the length filled in before the call.
    wp.length = sizeof wp;
    GetWindowPlacement(hWnd, &wp);
    h->nLeft = wp.rcNormalPosition.left;
    h->nTop = wp.rcNormalPosition.top;
    h->nWidth = wp.rcNormalPosition.right - wp.rcNormalPosition.left;
    h->nHeight = wp.rcNormalPosition.bottom - wp.rcNormalPosition.top;
    h->nShowCmd = static_cast<int32_t>(wp.showCmd);
}

// The kinds for which ReadTabs turns a saved link group of 5 into 0 before the view opens.
bool IsHostedKindWord5(ViewType n) {
    return n == 0 || n == 1 || n == 50 || n == 51 || n == 70 || n == 120 || n == 160;
}

// Returns the button from DoModal, which the callers compare with IDYES or IDCANCEL. A null
// pszLast leaves the third line out.
int ShowNameBox(HWND hOwner, const char* pszCaption, UINT uStyle, const char* pszLine, const char* pszName,
                const char* pszLast) {
    CMsgBoxWnd box(hOwner, pszCaption, uStyle, GetSysColor(COLOR_BTNFACE));
    box.AddLine(pszLine, RGB(0, 0, 0), static_cast<COLORREF>(-1), 0, 10);
    box.AddLine(pszName, kNameColour, static_cast<COLORREF>(-1), kLineCentred, 0);
    if (pszLast) box.AddLine(pszLast, RGB(0, 0, 0), static_cast<COLORREF>(-1), kLineCentred, 8);
    return static_cast<int>(box.DoModal());
}

} // namespace

// Save and LoadNamed ask this before they open a file. The length comes first, so that the name
// with ".tfl" fits into sz; the bare-name test then sees the name with its extension, as it will
// stand on disk; PathOf last applies the tighter limit on the whole path.
bool IsTabbedViewName(const char* pszName) {
    if (!pszName || !pszName[0] || strlen(pszName) > kTabNameMax) return false;
    char sz[kTabNameMax + 8];
    snprintf(sz, sizeof sz, "%s.tfl", pszName);
    char szPath[MAX_PATH + 20];
    return IsBareFileName(sz) && PathOf(pszName, szPath, sizeof szPath);
}

// ---- CTabFrame: files ----

void CTabFrame::NameIntoSettings() {
    // The name ends inside the first 30 bytes of the page name. The open-by-name word is set
    // with it: a layout that replays this record then opens the frame under its own name.
    memset(Settings().szName, 0, sizeof Settings().szName);
    // The field was zeroed over its full size, so nothing of a longer earlier name remains behind
    // the terminator.
    lstrcpynA(Settings().szName, m_szName, sizeof Settings().szName);
    int nOne = 1;
    // The word is reached by a byte offset and not through a member, so it is copied as bytes.
    memcpy(reinterpret_cast<BYTE*>(&Settings()) + kOpenByNameOffset, &nOne, sizeof nOne);
}

// Runs on the temporary file that ReplaceFile opened. ReadTabs reads records until the file ends
// and does not use nTabCount as a limit, so a tab whose window has gone can simply be passed over
// here.
bool CTabFrame::WriteTabs(FILE* f) {
    tdTabFileHead h;
    // Fields not set below, such as bMenuShown when there is no data record, go into the file as
    // 0.
    memset(&h, 0, sizeof h);
    h.nVersion = 1;
    h.nTabCount = IsEmptyDefault() ? 0 : m_Strip.GetItemCount();
    h.nSelection = m_Strip.GetCurSel();
    PlacementHead(Window(), &h);
    if (tdViewDataRec* p = LockData()) {
        h.bMenuShown = p->bMenuShown;
        UnlockData();
    }
    bool bFailed = fwrite(&h, 1, sizeof h, f) != sizeof h;
    int n = m_Strip.GetItemCount();
    for (int i = 0; i < n && !bFailed; ++i) {
        HWND hView = GetViewOfTab(i);
        if (hView && IsWindow(hView)) WriteViewRecord(f, hView, true, &bFailed);
    }
    // The flush brings out a late write error while ReplaceFile can still drop the temporary file.
    return !bFailed && fflush(f) == 0;
}

// A frame without a name is saved as "TabView1". The modified mark is cleared only after the new
// file has replaced the old one, so a refused name or a failed write leaves the mark as it was.
bool CTabFrame::Save() {
    if (!m_szName[0]) lstrcpynA(m_szName, "TabView1", sizeof m_szName);
    char szPath[MAX_PATH + 20];
    if (!IsTabbedViewName(m_szName) || !PathOf(m_szName, szPath, sizeof szPath)) {
        LogEvent("Tabbed View: %.64s is not a Tabbed View name; nothing is saved", m_szName);
        return false;
    }
    NameIntoSettings();
    EnsureFolder();
    if (!ReplaceFile(szPath, kFolder, [this](FILE* f) { return WriteTabs(f); })) return false;
    m_bModified = 0;
    return true;
}

// Writes a head with no tabs. LoadNamed falls back on this file for a name that has no file yet:
// the new Tabbed View takes over the menu state and, with bReposition, the place and size, and as
// no record follows it gets the default tab.
bool CTabFrame::SavePlacementDefault() {
    tdTabFileHead h;
    memset(&h, 0, sizeof h);
    h.nVersion = 1;
    PlacementHead(Window(), &h);
    if (tdViewDataRec* p = LockData()) {
        h.bMenuShown = p->bMenuShown;
        UnlockData();
    }
    return ReplaceFile(kDefaultFile, ".", [&h](FILE* f) { return fwrite(&h, 1, sizeof h, f) == sizeof h; });
}

// Replaces the tabs of this frame with those of a file. A null or empty pszName means the frame's
// own name. False means that the name was refused or that no file could be opened; a file with an
// unusable head still gives true, because the frame then shows the default tab.
bool CTabFrame::LoadNamed(const char* pszName, bool bReposition) {
    char szName[kTabNameMax + 1];
    // Works on a copy, so that StripTfl can edit the name and m_szName keeps the old one until the
    // new one has passed the check.
    lstrcpynA(szName, pszName && pszName[0] ? pszName : m_szName, sizeof szName);
    StripTfl(szName);
    if (!szName[0]) lstrcpynA(szName, "TabView1", sizeof szName);
    char szPath[MAX_PATH + 20];
    if (!IsTabbedViewName(szName) || !PathOf(szName, szPath, sizeof szPath)) {
        LogEvent("Tabbed View: %.64s is not a Tabbed View name; nothing is loaded", szName);
        return false;
    }
    lstrcpynA(m_szName, szName, sizeof m_szName);
    NameIntoSettings();
    EnsureFolder();
    m_bModified = 0;
    FILE* f = fopen(szPath, "rb");
    if (!f) {
        // A name without a file is a new Tabbed View that has not been saved yet.
        m_bModified = 1;
        // The new name shows in the lists from now on.
        if (FILE* fNew = fopen(szPath, "wb")) fclose(fNew);
        // The default head serves the new Tabbed View. Without it the file just created is opened;
        // its length of 0 makes ReadTabs return false, and the branch below builds the default
        // tab.
        f = fopen(kDefaultFile, "rb");
        if (!f) f = fopen(szPath, "rb");
        if (!f) return false;
    }
    // The old tabs go only now, with a file open; the returns above leave them in place.
    CloseAllTabs();
    // An item that outlives CloseAllTabs would stand among the loaded tabs and hide from the count
    // tests that nothing was loaded.
    if (m_Strip.GetItemCount() > 0) m_Strip.DeleteItem(0);
    // ReadTabs returns false only for a short head, before it has touched the frame, so the size,
    // the caption and the tab are all made here.
    if (!ReadTabs(f, false, bReposition)) {
        m_bModified = 1;
        if (bReposition) SizeAndCentre(500, 300);
        SetCaptionFromName();
        if (m_Strip.GetItemCount() == 0) AddDefaultTab();
        else m_Strip.SetCurSel(0);
    }
    fclose(f);
    // ReadTabs hides each view as it adds it, so the selected one has to be brought out at the
    // end.
    ShowOnlySelected();
    return true;
}

// Reads the head and then records up to the end of the file. A record cut short ends the loop but
// still returns true, with the tabs made before it kept. bInteractive affects only the option
// given to CreateTabView for kinds 20 to 29.
bool CTabFrame::ReadTabs(FILE* f, bool bInteractive, bool bReposition) {
    tdTabFileHead h;
    memset(&h, 0, sizeof h);
    // A cut file gives only what was read whole: a head read short is the failure branch.
    // An empty file is a new Tabbed View; any other short head was cut.
    size_t nHead = fread(&h.nVersion, 1, 4, f);
    // Read in two parts, four bytes of version and then the rest right behind them; only both
    // parts whole add up to sizeof h.
    if (nHead == 4) nHead += fread(reinterpret_cast<BYTE*>(&h) + 4, 1, kTabFileHeaderBytes, f);
    if (nHead != sizeof h) {
        if (nHead > 0) LogEvent("Tabbed View: %.64s is cut short inside its head; the default tab is shown", m_szName);
        return false;
    }
    if (tdViewDataRec* p = LockData()) {
        p->bMenuShown = h.bMenuShown;
        UnlockData();
    }
    Settings().nShowCmd = h.nShowCmd;
    // A frame replayed from a layout reads its tabs inside the layout's replay: the marker goes
    // back to what it was, so the layout's later records keep their saved places.
    const bool bWasReplay = g_bLayoutReplay;
    int nRecord = 0;
    int nSelectedTab = -1;
    int nAdded = 0;
    bool bCut = false;
    for (;;) {
        tdViewDataRec d;
        tdViewSettingsRec s;
        size_t nRead = fread(&d, 1, sizeof d, f);
        if (nRead != sizeof d) {
            // No bytes at all is the normal end, between two records; a few bytes are the start of
            // a record that was cut.
            bCut = nRead > 0;
            break;
        }
        if (fread(&s, 1, sizeof s, f) != sizeof s) {
            // Settings must follow each data record, so here even 0 bytes mean a cut file.
            bCut = true;
            break;
        }
        // Comes before any field is used, as nViewType below decides how many more bytes belong to
        // this record.
        SanitizeViewSettings(&s);
        // 0 is SW_HIDE, which would open the view hidden.
        if (s.nShowCmd == 0) s.nShowCmd = SW_SHOWNORMAL;
        ViewType nKind = s.nViewType;
        int nOption = 0;
        bool bChart = false, bOption = false;
        // Option kinds and charts carry a block of their own behind the settings. It has to be
        // read even if the view is refused later, as the next record starts after it.
        if (nKind >= 20 && nKind <= 29) {
            if (!ReadOptionBlock(f)) {
                bCut = true;
                break;
            }
            nOption = bInteractive ? 0 : 2;
            bOption = true;
        } else if (nKind == VT_CHART) {
            if (ReadChartState(f, &s) < 0) {
                // A block that ends the file ends reading; a block that reads whole but does not
                // load drops its tab only.
                if (feof(f)) {
                    bCut = true;
                    break;
                }
                continue;
            }
            bChart = true;
        }
        // CreateTabView is given only a kind and an option, so the record itself travels in these
        // globals. They must be set before the call and reset after it, or a view opened later
        // would meet the data of this one.
        g_PendingViewData = d;
        g_LayoutRecord.data = d;
        g_LayoutRecord.settings = s;
        g_bLayoutReplay = true;
        g_bChartStatePending = bChart;
        g_bOptionBlockPending = bOption;
        tdViewSettingsRec* pPending = PendingSettingsOf(nKind);
        if (pPending) {
            *pPending = s;
            // Only the pending copy changes; g_LayoutRecord still holds the 5.
            if (IsHostedKindWord5(nKind) && pPending->nLinkGroup == 5) pPending->nLinkGroup = 0;
        }
        HWND hView = CreateTabView(nKind, nOption, false);
        int nTab = -1;
        if (hView) {
            nTab = AddTab(hView, nKind, -1);
            // Keeps the views from showing over one another while the rest load.
            ShowWindow(hView, SW_HIDE);
            m_bModified = 1;
            ++nAdded;
        }
        g_bLayoutReplay = bWasReplay;
        g_bChartStatePending = false;
        g_bOptionBlockPending = false;
        // A chart that took the replayed series owns it; one that did not open leaves it here.
        if (bChart) FreePendingChartSeries();
        g_PendingViewData = PendingViewData();
        if (nKind == VT_QQUOTE || nKind == VT_NEWS) g_LayoutRecord.settings.nLinkGroup = 0;
        if (nKind == VT_TIMESALES && pPending) pPending->nLinkGroup = 0;
        // A record's settings open its own view only.
        if (pPending) memset(pPending, 0, sizeof *pPending);
        // nSelection counts records, nSelectedTab is a place in the strip, and a refused view
        // makes them differ. If record 1 gives no view and record 2 is the selected one, AddTab
        // may return 1 for it, and tab 1 is selected. A selected record that is itself refused
        // leaves -1.
        if (nRecord == h.nSelection) nSelectedTab = nTab;
        ++nRecord;
    }
    if (bCut) LogEvent("Tabbed View: %.64s ends inside a tab record; the tabs before it are kept", m_szName);
    if (bReposition) {
        // A stored width of 50 or less is not taken as a place. The frame is then centred at 500
        // by 500 and marked modified, since it no longer matches its file.
        if (h.nWidth > 50) {
            SetWindowPos(Window(), nullptr, h.nLeft, h.nTop, h.nWidth, h.nHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        } else {
            SizeAndCentre(500, 500);
            m_bModified = 1;
        }
    }
    int nSel = nSelectedTab;
    // A frame always keeps a tab: with none made (no record, or every view refused) the empty
    // default tab stands alone.
    if (nAdded == 0) {
        if (m_Strip.GetItemCount() == 0) AddDefaultTab();
        nSel = 0;
    } else if (nSel < 0) {
        // No record had the saved selection, or its view was refused: the first tab is taken.
        nSel = 0;
    }
    m_Strip.SetCurSel(nSel);
    SetCaptionFromName();
    return true;
}

// Returns the button, so that the caller can tell "cancel", which stops the load, from "no", which
// goes on without saving.
int CTabFrame::AskSaveTabbedView() {
    int n = ShowNameBox(GetActiveWindow(), "Save Current Tabbed View", MB_YESNOCANCEL | MB_ICONQUESTION,
                        "Do you want to save this Tab View:", m_szName, nullptr);
    if (n == IDYES) Save();
    return n;
}

// Three questions in order: the frame's own name asks for a reload, unsaved changes ask for a
// save, and a name open in another frame is refused. Declining the reload returns 1, since the
// wanted Tabbed View is already shown. Loads made here keep the window where it is.
int CTabFrame::OnLoadTabView(const char* pszName) {
    if (!pszName || !pszName[0]) return 0;
    char szName[kTabNameMax + 1];
    // Copied before a box runs: a modal box handles messages, and the caller's buffer could change
    // meanwhile.
    lstrcpynA(szName, pszName, sizeof szName);
    StripTfl(szName);
    if (lstrcmpiA(szName, m_szName) == 0) {
        int n = ShowNameBox(GetActiveWindow(), "Load the Same File", MB_YESNO | MB_ICONQUESTION,
                            "Do you want to reload this same Tab View from file:", szName, nullptr);
        return n == IDYES ? (LoadNamed(szName, false) ? 1 : 0) : 1;
    }
    if (m_bModified && AskSaveTabbedView() == IDCANCEL) return 0;
    // Two frames under one name would save into the same file.
    if (!FindTabbedView(szName)) return LoadNamed(szName, false) ? 1 : 0;
    ShowNameBox(GetActiveWindow(), "Tabbed View Open", MB_OK | MB_ICONWARNING, "This Tab View is already open:", szName,
                "Choose another selection");
    return 0;
}

// ---- free functions ----

HWND FindTabbedView(const char* pszName) {
    if (!pszName) return nullptr;
    // Registry entries count from 1, with the last one included.
    for (int i = 1; i <= RegisteredViewCount(); ++i) {
        const tdViewRegRec* e = RegistryEntry(i);
        if (e->nViewType != VT_TABBED) continue;
        CTabFrame* p = CTabFrame::FromWindow(e->hWnd);
        // Case is ignored, as in Windows file names, so "Main" and "MAIN" are the same Tabbed
        // View.
        if (p && lstrcmpiA(p->Name(), pszName) == 0) return e->hWnd;
    }
    return nullptr;
}

// Leaves the name and the open-by-name word in the pending settings while OpenTabbedView runs,
// then takes both out, so that the next Tabbed View does not open under this name. Null when there
// is no pending record.
HWND OpenTabbedViewByName(const char* pszName) {
    tdViewSettingsRec* s = PendingSettingsOf(VT_TABBED);
    if (!s) return nullptr;
    memset(s->szName, 0, sizeof s->szName);
    if (pszName) lstrcpynA(s->szName, pszName, sizeof s->szName);
    int nOne = 1, nZero = 0;
    memcpy(reinterpret_cast<BYTE*>(s) + kOpenByNameOffset, &nOne, sizeof nOne);
    HWND h = OpenTabbedView(g_Settings.bFreeWindows || !g_hMDIClient ? g_hFrameWnd : g_hMDIClient);
    s->szName[0] = 0;
    memcpy(reinterpret_cast<BYTE*>(s) + kOpenByNameOffset, &nZero, sizeof nZero);
    return h;
}

// The top view may be a frame or a view inside one of its tabs; for the latter the parent is the
// frame. Anything else gives null.
HWND GetTopTabFrame() {
    HWND hTop = KDZOrder(nullptr, ZO_TOP, 0, 0);
    if (!hTop) return nullptr;
    if (CTabFrame::FromWindow(hTop)) return hTop;
    if (IsViewTabHosted(hTop) && CTabFrame::FromWindow(GetParent(hTop))) return GetParent(hTop);
    return nullptr;
}

// Only posts the request: 1 means that a frame was found and asked, not that the file has been
// loaded.
int LoadTabbedViewInTop(const char* pszName) {
    if (!pszName || !pszName[0]) return 0;
    HWND hFrame = GetTopTabFrame();
    if (!hFrame) return 0;
    SetFocus(hFrame);
    // The message carries a pointer and is handled after this function has returned, so the name
    // needs static storage. A second call before that replaces the first name, and at most 29
    // characters are kept.
    memset(g_szPostedName, 0, sizeof g_szPostedName);
    lstrcpynA(g_szPostedName, pszName, sizeof g_szPostedName);
    PostMessageA(hFrame, UM_LOADTABVIEW, 0, reinterpret_cast<LPARAM>(g_szPostedName));
    return 1;
}

// Builds the list anew from the folder and then selects the frame's own name. A name that is not
// in the list leaves nothing selected.
void FillTabbedViewCombo(HWND hControlBar, HWND hFrame) {
    if (!hControlBar || !hFrame) return;
    HWND hCombo = GetDlgItem(hControlBar, 5222);
    if (!hCombo) return;
    ShowWindow(hCombo, SW_SHOW);
    SendMessageA(hCombo, CB_RESETCONTENT, 0, 0);
    WIN32_FIND_DATAA fd;
    HANDLE hFind = FindFirstFileA("TabbedView\\*.tfl", &fd);
    if (hFind != INVALID_HANDLE_VALUE) {
        do {
            char sz[MAX_PATH];
            lstrcpynA(sz, fd.cFileName, sizeof sz);
            StripTfl(sz);
            // The list takes names of up to 11 characters; longer ones are left out.
            if (strlen(sz) < 12) SendMessageA(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sz));
        } while (FindNextFileA(hFind, &fd));
        FindClose(hFind);
    }
    tdViewDataRec* p = LockViewData(hFrame);
    if (p && p->nViewType == VT_TABBED && p->pSettings) {
        char szName[sizeof p->pSettings->szName];
        memcpy(szName, p->pSettings->szName, sizeof szName);
        // The copy gets a terminator of its own, in case the settings field is filled to the last
        // byte.
        szName[sizeof szName - 1] = 0;
        int n = static_cast<int>(SendMessageA(hCombo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(szName)));
        if (n >= 0) SendMessageA(hCombo, CB_SETCURSEL, n, 0);
    }
    // Only a lock that succeeded is undone.
    if (p) UnlockViewData(hFrame);
}

void RefreshTabbedViewCombo(HWND hFrame) {
    if (!g_hFrameWnd) return;
    HVIEW hBar = vwGetViewToolBar(g_hFrameWnd, VWTB_TOP);
    if (hBar) FillTabbedViewCombo(vwGetViewWindow(hBar), hFrame);
}

int OnTabbedViewComboSelect(HWND hControlBar) {
    HWND hCombo = hControlBar ? GetDlgItem(hControlBar, 5222) : nullptr;
    if (!hCombo) return 0;
    int n = static_cast<int>(SendMessageA(hCombo, CB_GETCURSEL, 0, 0));
    // CB_ERR is -1 and means that nothing is selected.
    if (n < 0) return 0;
    char sz[257] = "";
    // CB_GETLBTEXT takes no buffer size, so the length is asked first: 256 characters and the
    // terminator just fit into sz.
    if (SendMessageA(hCombo, CB_GETLBTEXTLEN, n, 0) > 256) return 0;
    SendMessageA(hCombo, CB_GETLBTEXT, n, reinterpret_cast<LPARAM>(sz));
    if (!sz[0]) return 0;
    return LoadTabbedViewInTop(sz);
}

// Tries TIC01, TIC02 and so on in the current directory and takes the first name that has no file,
// or whose file is neither set up nor in use. With TIC01 set up and TIC02 missing the result is
// "TIC02". If all up to TIC99998 are taken, the preset TIC99999 is returned without a test.
void NextFreeTickerName(char* pszOut, int cchOut) {
    char sz[32] = "TIC99999.WAF";
    for (int i = 1; i < 99999; ++i) {
        char szTry[32];
        snprintf(szTry, sizeof szTry, "TIC%02d.WAF", i);
        if (GetFileAttributesA(szTry) == INVALID_FILE_ATTRIBUTES) {
            lstrcpynA(sz, szTry, sizeof sz);
            break;
        }
        // Each hook, when set, stands in for its own real check; one can be set without the other.
        bool bSetUp = g_TickerNameChecks.pfnIsSetUp ? g_TickerNameChecks.pfnIsSetUp(szTry) : ReadTickerFile(szTry);
        bool bInUse = g_TickerNameChecks.pfnIsInUse ? g_TickerNameChecks.pfnIsInUse(szTry) : FindTickerWindow(szTry, false) != nullptr;
        if (!bSetUp && !bInUse) {
            // A file of default data that no Ticker uses is taken again, fresh.
            DeleteFileA(szTry);
            lstrcpynA(sz, szTry, sizeof sz);
            break;
        }
    }
    // The extension served the file tests only; the caller gets the bare name.
    if (char* p = strstr(sz, ".WAF")) *p = 0;
    lstrcpynA(pszOut, sz, cchOut);
}

// Gives the pending Ticker settings a fresh generated name and a zero width; other kinds are left
// alone.
void PrepareTickerTemplate(ViewType nKind, int nStyle) {
    if (nKind != VT_TICKER) return;
    tdViewSettingsRec* s = PendingSettingsOf(VT_TICKER);
    if (!s) return;
    char szName[32];
    NextFreeTickerName(szName, sizeof szName);
    memset(s->szName, 0, sizeof s->szName);
    lstrcpynA(s->szName, szName, sizeof s->szName);
    BYTE* p = reinterpret_cast<BYTE*>(s);
    int nZero = 0;
    memcpy(p + offsetof(tdViewSettingsRec, nWidth), &nZero, 4);
    // Compares the whole value: 0x20000 combined with other bits gives 0.
    int nStyleWord = nStyle == 0x20000 ? 1 : 0;
    memcpy(p + 112, &nStyleWord, 4);
}

// Sets the pending settings back to the start name of the kind, or to an empty name for a kind not
// listed. Kind 20 also gets its open-by-name word, width and link group set, and kind 300 returns
// before the name is cleared and so keeps it.
void ResetViewTemplate(ViewType nKind) {
    tdViewSettingsRec* s = PendingSettingsOf(nKind);
    if (!s) return;
    const char* pszName = nullptr;
    switch (nKind) {
    case 0: pszName = "CQUOTE"; break;
    case 1: pszName = "DQUOTE"; break;
    case 150: pszName = "MWATCH"; break;
    case 160: pszName = "TOPTEN"; break;
    case 20: {
        memset(s->szName, 0, sizeof s->szName);
        int nWord = 0xFF100, nZero = 0;
        memcpy(reinterpret_cast<BYTE*>(s) + kOpenByNameOffset, &nWord, 4);
        s->nWidth = 0;
        s->nLinkGroup = nZero;
        return;
    }
    case 300: return;
    default: break;
    }
    memset(s->szName, 0, sizeof s->szName);
    if (pszName) lstrcpynA(s->szName, pszName, sizeof s->szName);
}
