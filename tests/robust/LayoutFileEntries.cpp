// Entry points of the desktop's files: the layout files ("*.lay", replayed through the view
// openers into a real frame) and the Tabbed View files ("TabbedView\*.tfl", read by a real tab
// frame into its tabs). The frame is made once, with the placeholder views as the openers of
// every kind, in a folder of its own under the run's throw-away folder; each input's views are
// closed again after it.
#include <stdio.h>
#include <string.h>

#include <stdexcept>
#include <string>

#include <windows.h>

#include "../frame/ReplayedChartHistory.h"
#include "charts/ChartState.h"
#include "frame/Frame.h"
#include "frame/FrameMsgs.h"
#include "frame/Layouts.h"
#include "frame/PlaceholderViews.h"
#include "frame/TabFrame.h"
#include "frame/ZOrder.h"
#include "links/LinkHost.h"
#include "options/OptionBlock.h"
#include "robust/RobustEntries.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "toolkit/VovoButton.h"
#include "viewkit.h"

namespace robust {

// The never-shown frame of the desktop entries, made on first use: an MDI frame as the
// program's, boxes logged and answered (RobustEntries.h).
bool MakeDeskFrame()
{
    static bool s_bTried, s_bOk;
    if (s_bTried)
        return s_bOk;
    s_bTried = true;
    HINSTANCE hInst = GetModuleHandleA(nullptr);
    pvInitFields(hInst);
    vwInitViews(hInst);
    RegisterVovoButtonClass(hInst);
    g_hInst = hInst;
    g_Settings = StartupSettings();
    g_AccountFeatures = AccountFeatureSwitches();
    ResetLayoutHeader();
    MarkLayoutRecordEmpty();
    WNDCLASSA wc;
    if (!GetClassInfoA(hInst, "kalder", &wc) && !RegisterFrameClass(hInst))
        return false;
    if (!LoadViewMenus(hInst))
        return false;
    g_hFrameWnd = CreateWindowA("kalder", "Kalderon [Untitled]", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr,
                                hInst, nullptr);
    if (!g_hFrameWnd || !g_hMDIClient)
        return false;
    // The frame stays hidden: its views are made and read back, not painted on a screen.
    g_Host = ToolkitHost();
    g_Host.hFrame = g_hFrameWnd;
    g_Host.hInstance = hInst;
    g_Host.pfnRegisteredViewCount = RegisteredViewCount;
    g_Host.pfnPlaceDocumentView = PlaceDocumentView;
    g_Host.pfnIsTabHosted = IsViewTabHosted;
    g_bStressMode = true; // boxes are logged and answered 0
    InstallPlaceholderOpeners();
    InstallFrameLinkHost();
    s_bOk = true;
    return true;
}

namespace {

const char kTabName[] = "RobustIn";

std::string DeskDir()
{
    static std::string s_dir;
    if (s_dir.empty()) {
        s_dir = TempDir() + "\\desk";
        CreateDirectoryA(s_dir.c_str(), nullptr);
        CreateDirectoryA((s_dir + "\\TabbedView").c_str(), nullptr);
    }
    return s_dir;
}

// The desktop's folder is the current one while an input is read.
class InDesk {
public:
    InDesk()
    {
        GetCurrentDirectoryA(sizeof m_szOld, m_szOld);
        SetCurrentDirectoryA(DeskDir().c_str());
    }
    ~InDesk() { SetCurrentDirectoryA(m_szOld); }

private:
    char m_szOld[MAX_PATH] = "";
};

void Pump()
{
    MSG msg;
    for (int i = 0; i < 10000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Every view of the desktop closed, as Close All leaves it (a tab frame takes its tabs along).
void CloseViews()
{
    for (int nGuard = 0; RegisteredViewCount() > 0 && nGuard < 4 * kZOrderSlots; ++nGuard) {
        const tdViewRegRec* e = RegistryEntry(RegisteredViewCount());
        HWND h = e ? e->hWnd : nullptr;
        if (!h || !IsWindow(h))
            break;
        if (GetParent(h) == g_hMDIClient)
            SendMessageA(g_hMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(h), 0);
        else
            DestroyWindow(h);
    }
    g_hConnectionWnd = nullptr;
    Pump();
}

// What an input left wrong in the desktop: a view of the registry that is no window, views
// past the z-order's slots, a header text without its end.
std::string DeskWhole()
{
    for (const char* p : {static_cast<const char*>(memchr(g_Scheme.szLayoutName, 0, sizeof g_Scheme.szLayoutName)),
                          static_cast<const char*>(memchr(g_Scheme.szSymbolList, 0, sizeof g_Scheme.szSymbolList)),
                          static_cast<const char*>(memchr(g_Scheme.szHistorySuffix, 0, sizeof g_Scheme.szHistorySuffix))})
        if (!p)
            return "a header text without its end";
    int n = RegisteredViewCount();
    if (n < 0 || n > kZOrderSlots)
        return "view count " + std::to_string(n);
    for (int i = 1; i <= n; ++i) {
        const tdViewRegRec* e = RegistryEntry(i);
        if (!e || !IsWindow(e->hWnd))
            return "registry entry " + std::to_string(i) + " is no window";
        tdViewSettingsRec* s = ViewSettingsOf(e->hWnd);
        bool bEnd = !s || (memchr(s->szName, 0, sizeof s->szName) && memchr(s->szCaption, 0, sizeof s->szCaption));
        UnlockViewData(e->hWnd);
        if (!bEnd)
            return "a view's name without its end";
    }
    return "";
}

// The lines the readers log while an input is read: a refused or cut file says so.
int s_nLines;
void CountLine(int, const char* pszLine)
{
    if (strstr(pszLine, "RestoreScheme") || strstr(pszLine, "Tabbed View"))
        ++s_nLines;
}

std::string s_fault;

// ---- the seeds: desktops saved by the program ----

HWND OpenChart(const char* pszSymbol, char c)
{
    memset(&g_PendingChartState, c, sizeof g_PendingChartState);
    memset(g_PendingChartState.abHead, 0, 32);
    memcpy(g_PendingChartState.abHead + kChartExtraOffset, &kChartExtraMarker, 4);
    memset(g_PendingChartState.abOverlays, 0, sizeof g_PendingChartState.abOverlays);
    // A daily chart of a symbol with history: a replay loads its bars and opens it.
    kdtest::MakePendingChartDaily();
    g_bChartStatePending = true;
    HWND h = CallViewOpener(VT_CHART, g_hMDIClient, 0, const_cast<char*>(pszSymbol));
    g_bChartStatePending = false;
    return h;
}

HWND OpenOption(const char* pszSymbol)
{
    memset(g_PendingOptionBlock, 'o', sizeof g_PendingOptionBlock);
    g_bOptionBlockPending = true;
    HWND h = CallViewOpener(VT_OPTION, g_hMDIClient, 0, const_cast<char*>(pszSymbol));
    g_bOptionBlockPending = false;
    return h;
}

// A Tabbed View of the name with a chart, an option view and a quote window in its tabs.
HWND TabbedViewWithTabs(const char* pszName)
{
    DeleteFileA((std::string("TabbedView\\") + pszName + ".tfl").c_str());
    HWND h = OpenTabbedView(g_hFrameWnd);
    CTabFrame* p = CTabFrame::FromWindow(h);
    if (!p)
        return nullptr;
    p->LoadNamed(pszName, false); // a new, empty Tabbed View of the name
    for (ViewType t : std::initializer_list<ViewType>{VT_CHART, VT_OPTION, 50}) {
        if (t == VT_CHART) {
            memset(&g_PendingChartState, 't', sizeof g_PendingChartState);
            memset(g_PendingChartState.abHead, 0, 32);
            memcpy(g_PendingChartState.abHead + kChartExtraOffset, &kChartExtraMarker, 4);
            memset(g_PendingChartState.abOverlays, 0, sizeof g_PendingChartState.abOverlays);
            g_bChartStatePending = true;
        }
        if (t == VT_OPTION) {
            memset(g_PendingOptionBlock, 'p', sizeof g_PendingOptionBlock);
            g_bOptionBlockPending = true;
        }
        p->RunContextCommand(0x1000000u | static_cast<UINT>(t), -1);
        g_bChartStatePending = g_bOptionBlockPending = false;
        Pump();
    }
    return h;
}

std::string SavedLayout(const char* pszName, bool bTabbed)
{
    CloseViews();
    // Few views: each costs seconds under emulation.
    if (bTabbed) {
        TabbedViewWithTabs("Desk");
    } else {
        OpenChart("MSFT", 'c');
        OpenOption("IBM");
    }
    Pump();
    lstrcpynA(g_szLayoutName, pszName, sizeof g_szLayoutName);
    bool bOk = SaveLayout();
    std::string s = bOk ? ReadWholeFile(DeskDir() + "\\" + pszName) : std::string();
    CloseViews();
    return s;
}

std::string SavedTabbedView(const char* pszName)
{
    CloseViews();
    CTabFrame* p = CTabFrame::FromWindow(TabbedViewWithTabs(pszName));
    std::string s;
    if (p && p->Save())
        s = ReadWholeFile(DeskDir() + "\\TabbedView\\" + pszName + ".tfl");
    CloseViews();
    return s;
}

// The tab frame the Tabbed View inputs are read into: one frame reads input after input, and
// is made afresh after a fault.
CTabFrame* SharedTabFrame()
{
    static HWND s_h;
    if (!s_h || !IsWindow(s_h) || !CTabFrame::FromWindow(s_h) || !s_fault.empty()) {
        CloseViews();
        s_h = OpenTabbedView(g_hFrameWnd);
        Pump();
    }
    return CTabFrame::FromWindow(s_h);
}

std::string TabFrameWhole(CTabFrame* p)
{
    int n = p->TabCount();
    if (n < 1)
        return "a tab frame without a tab";
    int nSel = p->CurrentTab();
    if (nSel < 0 || nSel >= n)
        return "selected tab " + std::to_string(nSel) + " of " + std::to_string(n);
    for (int i = 0; i < n; ++i) {
        HWND h = p->GetViewOfTab(i);
        if (h && !IsWindow(h))
            return "tab " + std::to_string(i) + " holds no window";
        char sz[512];
        p->GetTabText(i, sz, sizeof sz);
    }
    return DeskWhole();
}

} // namespace

void AddLayoutFileEntries(std::vector<Entry>& v)
{
    if (!MakeDeskFrame())
        return;
    InDesk in;
    kdtest::StoreReplayedChartHistory("MSFT");
    Entry e;
    e.shape = SHAPE_BINARY;
    // A mutated file may hold dozens of records, each a window opened (seconds each here).
    e.nHangSeconds = 300;

    // A layout file, replayed as the trader's choice and at start-up: the header over the live
    // one, then each view record through its kind's opener.
    e.name = "file.layout";
    e.seeds.clear();
    for (bool bTabbed : {false, true}) {
        std::string s = SavedLayout(bTabbed ? "Tabbed.lay" : "Day.lay", bTabbed);
        if (s.size() > sizeof(tdSchemeRec)) // a seed holds views
            e.seeds.push_back(s);
    }
    e.run = [](const std::string& in) {
        InDesk cd;
        if (!WriteWholeFile(DeskDir() + "\\In.lay", in))
            return false;
        s_nLines = 0;
        SetDebugLogSink(CountLine);
        RestoreScheme("In.lay", static_cast<int>(in.size() & 1));
        ShowAllWindows();
        Pump();
        SetDebugLogSink(nullptr);
        s_fault = DeskWhole();
        // Reading loses nothing: the file is as it was.
        if (s_fault.empty() && ReadWholeFile(DeskDir() + "\\In.lay") != in)
            s_fault = "the layout file changed by reading it";
        CloseViews();
        return s_nLines == 0;
    };
    e.check = [] { return s_fault; };
    v.push_back(e);

    // A Tabbed View file, read by a tab frame as "Load Tabbed View" reads it.
    e.name = "file.tabbedview";
    e.seeds.clear();
    {
        // A seed holds tabs.
        for (const std::string& s : {SavedTabbedView("Seed"), ReadWholeFile(DeskDir() + "\\TabbedView\\Desk.tfl")})
            if (s.size() > static_cast<size_t>(kTabRecordsAt))
                e.seeds.push_back(s);
    }
    e.run = [](const std::string& in) {
        InDesk cd;
        std::string path = DeskDir() + "\\TabbedView\\" + kTabName + ".tfl";
        if (!WriteWholeFile(path, in))
            return false;
        CTabFrame* p = SharedTabFrame();
        if (!p) {
            s_fault = "no tab frame";
            return false;
        }
        s_nLines = 0;
        SetDebugLogSink(CountLine);
        bool b = p->LoadNamed(kTabName, (in.size() & 1) != 0);
        Pump();
        SetDebugLogSink(nullptr);
        s_fault = TabFrameWhole(p);
        if (s_fault.empty() && ReadWholeFile(path) != in)
            s_fault = "the Tabbed View file changed by reading it";
        return b && s_nLines == 0;
    };
    v.push_back(e);
}

} // namespace robust
