// The control bar (module KDToolBar): view 10863 docked along the top of the frame. Its tool
// area changes with the kind of the view activated last (the current view), to which its
// buttons send their commands; it keeps the font pair in step with the current view's table
// font, switches the program's current account and offers the saved quote pages, alert files
// and Tabbed Views. The window buttons below the tool area are in WindowButtons.cpp.
#include "frame/ControlBar.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "charts/Charts.h"
#include "frame/Frame.h"
#include "frame/HotKeys.h"
#include "frame/Utilities.h"
#include "frame/TabFrame.h"
#include "frame/ZOrder.h"
#include "level2/Level2.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/LoginRecord.h"
#include "monitor/AccountMonitor.h"
#include "monitor/AlertsWindow.h"
#include "portfolio/Portfolio.h"
#include "quotes/Quotes.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/VfmFile.h"
#include "toolkit/KeyModifiers.h"
#include "viewkit.h"
#include "vovo.h"
#include "WinTbl.h"
#include "../../resources/controlbar_ids.h"

HWND g_hControlBar = nullptr;
bool g_bChartPlaylistLoaded = false;
BYTE g_bChartPointerMode = 0;

namespace {

HWND g_hCurrentView = nullptr;
bool g_bZoom = false;
int g_nBanner = 0; // 0 undecided, then 1 or 2 for the run
PendingCountFn g_pfnPendingCount = CountPendingRows;

const char kLoginFile[] = "loginrt.tab";

// ---- the tool controls and their pictures ----
struct ToolPicture {
    int nId;
    const char* pszFile;
};
const ToolPicture kPictures[] = {
    {IDC_TB_REPLACECHART, "FLIP.BMP"}, {IDC_TB_NEXTCHART, "DATAF.BMP"}, {IDC_TB_PREVCHART, "DATAB.BMP"},
    {IDC_TB_INDICATOR, "INDICA.BMP"}, {IDC_TB_SCALING, "linear.bmp"}, {IDC_TB_LINE, "line.bmp"},
    {IDC_TB_BAR, "bar.bmp"}, {IDC_TB_CANDLE, "candle.bmp"}, {IDC_TB_LONGER, "chartp.bmp"},
    {IDC_TB_SHORTER, "chartm.bmp"}, {IDC_TB_ZOOMIN, "ZOOMIN.BMP"}, {IDC_TB_POINTER, "arrowb.bmp"},
    {IDC_TB_CROSSHAIR, "cross.bmp"}, {IDC_TB_CHARTCOLORS, "colors.bmp"}, {IDC_TB_INSERTROW, "INSERT.BMP"},
    {IDC_TB_DELETEROW, "DELETE.BMP"}, {IDC_TB_APPENDROW, "append.bmp"}, {IDC_TB_SETUPCOLORS, "COLORS.BMP"},
};

const int kChartButtons[] = {IDC_TB_REPLACECHART, IDC_TB_NEXTCHART, IDC_TB_PREVCHART, IDC_TB_INDICATOR,
                             IDC_TB_SCALING, IDC_TB_LINE, IDC_TB_BAR, IDC_TB_CANDLE, IDC_TB_LONGER,
                             IDC_TB_SHORTER, IDC_TB_ZOOMIN, IDC_TB_POINTER, IDC_TB_CROSSHAIR,
                             IDC_TB_CHARTCOLORS};
const int kRowGroup[] = {IDC_TB_INSERTROW, IDC_TB_DELETEROW, IDC_TB_APPENDROW, IDC_TB_QUOTEPAGE};
// Everything the tool area arranges (hidden before each arrangement).
const int kToolControls[] = {IDC_TB_REPLACECHART, IDC_TB_NEXTCHART, IDC_TB_PREVCHART, IDC_TB_INDICATOR,
                             IDC_TB_SCALING, IDC_TB_LINE, IDC_TB_BAR, IDC_TB_CANDLE, IDC_TB_LONGER,
                             IDC_TB_SHORTER, IDC_TB_ZOOMIN, IDC_TB_POINTER, IDC_TB_CROSSHAIR,
                             IDC_TB_CHARTCOLORS, IDC_TB_INSERTROW, IDC_TB_DELETEROW, IDC_TB_APPENDROW,
                             IDC_TB_QUOTEPAGE, IDC_TB_FONT, IDC_TB_STYLE, IDC_TB_SETUPCOLORS, IDC_TB_ACCOUNT,
                             IDC_TB_ALERTS, IDC_TB_SORTFIELD, IDC_TB_SORTORDER, IDC_TB_FRAME};

// The template places of the tool controls, taken when the bar is first shown.
struct TemplatePlace {
    int nId;
    POINT pt;
};
std::vector<TemplatePlace> g_aTemplate;
int g_nBannerTemplateX = 0;

HWND Item(int nId) { return g_hControlBar ? GetDlgItem(g_hControlBar, nId) : nullptr; }

RECT ItemRect(int nId) {
    RECT rc = {0, 0, 0, 0};
    HWND h = Item(nId);
    if (!h) return rc;
    GetWindowRect(h, &rc);
    MapWindowPoints(nullptr, g_hControlBar, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

void MoveItemX(int nId, int x) {
    HWND h = Item(nId);
    if (!h) return;
    RECT rc = ItemRect(nId);
    SetWindowPos(h, nullptr, x, rc.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MoveToTemplate(int nId) {
    for (const TemplatePlace& t : g_aTemplate) {
        if (t.nId == nId) {
            HWND h = Item(nId);
            if (h) SetWindowPos(h, nullptr, t.pt.x, t.pt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
}

void RememberTemplatePlaces() {
    g_aTemplate.clear();
    for (int nId : kToolControls) {
        RECT rc = ItemRect(nId);
        g_aTemplate.push_back({nId, {rc.left, rc.top}});
    }
    g_nBannerTemplateX = ItemRect(IDC_TB_BANNER).left;
}

bool IsShown(HWND h) { return h && (GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE); }

// The banner keeps its template place while the bar is wide enough for it there; on a narrower
// bar it moves left to end at the bar's right edge, but never over the window buttons or a
// shown tool control: below that width the bar cuts off its right part.
void PlaceBanner() {
    HWND hBanner = Item(IDC_TB_BANNER);
    if (!hBanner || !g_nBannerTemplateX) return; // not before the template places are taken
    RECT rcBar, rc = ItemRect(IDC_TB_BANNER);
    GetClientRect(g_hControlBar, &rcBar);
    int nLeftmost = 9 * kWindowButtonWidth;
    for (int nId : kToolControls) {
        if (IsShown(Item(nId))) nLeftmost = std::max(nLeftmost, static_cast<int>(ItemRect(nId).right) + 8);
    }
    int x = std::max(nLeftmost, std::min(g_nBannerTemplateX, static_cast<int>(rcBar.right - (rc.right - rc.left))));
    if (x != rc.left) SetWindowPos(hBanner, nullptr, x, rc.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- tool area by view type ----
// A placement step: the control goes to the right edge of nAfter plus nGap (nAfter 0: at nGap).
struct Place {
    int nId;
    int nAfter;
    int nGap;
};
// What the tool area shows for a group of view types.
struct ToolLayout {
    std::initializer_list<ViewType> types;
    bool bChartTemplate;          // the chart buttons at their template places
    bool bRowTemplate;            // the row group buttons at their template places
    std::initializer_list<Place> places;
    std::initializer_list<int> visible;
    int nFrameCombo;              // 0 never, 1 when tab-hosted, 2 always
};

const Place kSetupFontFrame[] = {{IDC_TB_SETUPCOLORS, 0, 1}, {IDC_TB_FONT, IDC_TB_SETUPCOLORS, 2},
                                 {IDC_TB_STYLE, IDC_TB_FONT, 3}, {IDC_TB_FRAME, IDC_TB_STYLE, 8}};

const ToolLayout kLayouts[] = {
    {{0, 1}, false, true,
     {{IDC_TB_SETUPCOLORS, IDC_TB_APPENDROW, 1}, {IDC_TB_QUOTEPAGE, IDC_TB_SETUPCOLORS, 8}, {IDC_TB_FONT, IDC_TB_QUOTEPAGE, 8},
      {IDC_TB_STYLE, IDC_TB_FONT, 2}, {IDC_TB_FRAME, IDC_TB_STYLE, 8}},
     {IDC_TB_INSERTROW, IDC_TB_DELETEROW, IDC_TB_APPENDROW, IDC_TB_QUOTEPAGE, IDC_TB_FONT, IDC_TB_STYLE, IDC_TB_SETUPCOLORS},
     1},
    {{10}, true, false, {{IDC_TB_FRAME, IDC_TB_CHARTCOLORS, 8}}, {}, 1},
    {{20, 41, 43, 44, 45, 46, 47, 50, 51, 70, 105, 120, 300}, false, false,
     {kSetupFontFrame[0], kSetupFontFrame[1], kSetupFontFrame[2], kSetupFontFrame[3]},
     {IDC_TB_SETUPCOLORS, IDC_TB_FONT, IDC_TB_STYLE}, 1},
    {{150, 160}, false, false, {kSetupFontFrame[0], kSetupFontFrame[1], kSetupFontFrame[2], kSetupFontFrame[3]},
     {IDC_TB_FONT, IDC_TB_STYLE}, 0},
    {{180}, false, false, {kSetupFontFrame[0], kSetupFontFrame[1], kSetupFontFrame[2], kSetupFontFrame[3]},
     {IDC_TB_FONT, IDC_TB_STYLE}, 1},
    {{30, 400, 401}, false, false, {kSetupFontFrame[0], kSetupFontFrame[1], kSetupFontFrame[2]},
     {IDC_TB_SETUPCOLORS, IDC_TB_FONT, IDC_TB_STYLE}, 0},
    {{170}, false, false, {kSetupFontFrame[0], kSetupFontFrame[1], kSetupFontFrame[2]}, {IDC_TB_FONT, IDC_TB_STYLE}, 0},
    {{201}, false, false, {kSetupFontFrame[0], kSetupFontFrame[1], kSetupFontFrame[2]}, {}, 0},
    {{40}, false, false,
     {{IDC_TB_SETUPCOLORS, 0, 1}, {IDC_TB_ACCOUNT, IDC_TB_SETUPCOLORS, 8}, {IDC_TB_SORTFIELD, IDC_TB_ACCOUNT, 8},
      {IDC_TB_SORTORDER, IDC_TB_SORTFIELD, 8}, {IDC_TB_FONT, IDC_TB_SORTORDER, 2}, {IDC_TB_STYLE, IDC_TB_FONT, 3}},
     {IDC_TB_SETUPCOLORS, IDC_TB_ACCOUNT, IDC_TB_SORTFIELD, IDC_TB_SORTORDER, IDC_TB_FONT, IDC_TB_STYLE}, 0},
    {{60}, false, false,
     {{IDC_TB_SETUPCOLORS, 0, 1}, {IDC_TB_ACCOUNT, IDC_TB_SETUPCOLORS, 8}, {IDC_TB_FONT, IDC_TB_ACCOUNT, 8},
      {IDC_TB_STYLE, IDC_TB_FONT, 3}},
     {IDC_TB_SETUPCOLORS, IDC_TB_ACCOUNT, IDC_TB_FONT, IDC_TB_STYLE}, 0},
    {{130}, false, false,
     {{IDC_TB_SETUPCOLORS, 0, 1}, {IDC_TB_ALERTS, IDC_TB_SETUPCOLORS, 8}, {IDC_TB_FONT, IDC_TB_ALERTS, 8},
      {IDC_TB_STYLE, IDC_TB_FONT, 3}, {IDC_TB_FRAME, IDC_TB_STYLE, 8}},
     {IDC_TB_SETUPCOLORS, IDC_TB_ALERTS, IDC_TB_FONT, IDC_TB_STYLE}, 1},
    {{100}, false, false, {{IDC_TB_FRAME, 0, 4}}, {}, 1},
    {{500}, false, false, {{IDC_TB_FRAME, 0, 4}}, {}, 2},
};

const ToolLayout* LayoutOf(ViewType nType) {
    for (const ToolLayout& l : kLayouts) {
        for (ViewType t : l.types)
            if (t == nType) return &l;
    }
    return nullptr;
}

// True when the type's tool area holds the frame combo.
bool ArrangeToolArea(ViewType nType, bool bTabHosted) {
    bool bFrameCombo = false;
    for (int nId : kToolControls) {
        if (HWND h = Item(nId)) ShowWindow(h, SW_HIDE);
    }
    if (const ToolLayout* l = LayoutOf(nType)) {
        if (l->bChartTemplate) {
            for (int nId : kChartButtons) MoveToTemplate(nId);
        }
        if (l->bRowTemplate) {
            for (int nId : kRowGroup) MoveToTemplate(nId);
        }
        for (const Place& p : l->places) MoveItemX(p.nId, p.nAfter ? ItemRect(p.nAfter).right + p.nGap : p.nGap);
        std::vector<int> shown(l->visible);
        if (l->bChartTemplate) shown.insert(shown.end(), std::begin(kChartButtons), std::end(kChartButtons));
        bFrameCombo = l->nFrameCombo == 2 || (l->nFrameCombo == 1 && bTabHosted);
        if (bFrameCombo) shown.push_back(IDC_TB_FRAME);
        for (int nId : shown) {
            if (HWND h = Item(nId)) ShowWindow(h, SW_SHOWNA);
        }
    }
    PlaceBanner();
    RedrawWindow(g_hControlBar, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return bFrameCombo;
}

// ---- quote page and alert file lists ----
// Adds the names (extension removed) of the files of the pattern that are shorter than 12
// characters.
void FillNamesOf(HWND hCombo, const char* pszPattern) {
    WIN32_FIND_DATAA fd;
    HANDLE hFind = FindFirstFileA(pszPattern, &fd);
    if (hFind == INVALID_HANDLE_VALUE) return;
    do {
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        char sz[MAX_PATH];
        lstrcpynA(sz, fd.cFileName, sizeof sz);
        if (char* pDot = strrchr(sz, '.')) *pDot = 0;
        if (strlen(sz) < 12) SendMessageA(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sz));
    } while (FindNextFileA(hFind, &fd));
    FindClose(hFind);
}

void FillQuotePageList(HWND, ViewType nType) {
    HWND hCombo = Item(IDC_TB_QUOTEPAGE);
    if (!hCombo) return;
    SendMessageA(hCombo, CB_RESETCONTENT, 0, 0);
    FillNamesOf(hCombo, nType == VT_CQUOTE ? "*.QDA" : "*.QPA");
}

void FillAlertFileList(HWND hView) {
    HWND hCombo = Item(IDC_TB_ALERTS);
    if (!hCombo) return;
    SendMessageA(hCombo, CB_RESETCONTENT, 0, 0);
    std::string names[256];
    int nMine = ListAlertPages(hView, names, 256);
    for (const std::string& s : names)
        if (!s.empty()) SendMessageA(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
    LRESULT n = nMine >= 0 ? SendMessageA(hCombo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>(names[nMine].c_str()))
                           : CB_ERR;
    if (n >= 0) SendMessageA(hCombo, CB_SETCURSEL, n, 0);
}

// ---- the font record ----
void FillFontStyleCombo() {
    HWND h = Item(IDC_TB_STYLE);
    if (!h) return;
    SendMessageA(h, CB_RESETCONTENT, 0, 0);
    const char* const kNames[] = {"Regular", "Italic", "Bold", "Bold Italic"};
    for (int i = 0; i < 4; ++i) {
        LRESULT n = SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kNames[i]));
        SendMessageA(h, CB_SETITEMDATA, n, i + 1);
    }
}

void SelectStyle(int nIndex) {
    if (HWND h = Item(IDC_TB_STYLE)) SendMessageA(h, CB_SETCURSEL, nIndex, 0);
}

void OnSetFont(const LOGFONTA* p) {
    if (!p || !p->lfFaceName[0] || p->lfHeight == 0) return;
    if (p->lfWeight != 0 && p->lfWeight != 400 && p->lfWeight != 700) return;
    if (HWND h = Item(IDC_TB_FONT)) {
        char szFace[LF_FACESIZE];
        lstrcpynA(szFace, p->lfFaceName, sizeof szFace);
        SendMessageA(h, FSM_SETFACE, 0, reinterpret_cast<LPARAM>(szFace));
        SendMessageA(h, FSM_SETSIZE, static_cast<WPARAM>(p->lfHeight), 0);
        SendMessageA(h, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(h, nullptr, TRUE);
    }
    SelectStyle((p->lfItalic ? 1 : 0) + 2 * (p->lfWeight > 400 ? 1 : 0));
}

void SendToolBarFontToView() {
    LOGFONTA lf;
    memset(&lf, 0, sizeof lf);
    if (HWND h = Item(IDC_TB_FONT)) {
        SendMessageA(h, FSM_GETFACE, sizeof lf.lfFaceName, reinterpret_cast<LPARAM>(lf.lfFaceName));
        lf.lfHeight = fsGetFontSize(h);
    }
    if (lf.lfHeight == 0) lf.lfHeight = -10;
    HWND hStyle = Item(IDC_TB_STYLE);
    if (hStyle && IsWindowVisible(hStyle)) {
        LRESULT n = SendMessageA(hStyle, CB_GETCURSEL, 0, 0);
        if (n >= 0) {
            LRESULT d = SendMessageA(hStyle, CB_GETITEMDATA, n, 0);
            lf.lfWeight = d == 3 || d == 4 ? 700 : 400;
            lf.lfItalic = d == 2 || d == 4 ? 1 : 0;
        }
    } else {
        lf.lfWeight = 400;
    }
    if (g_hCurrentView && IsWindow(g_hCurrentView))
        SendMessageA(g_hCurrentView, UM_SETFONT, 0, reinterpret_cast<LPARAM>(&lf));
}

// ---- commands ----
void SendToView(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0) {
    if (g_hCurrentView && IsWindow(g_hCurrentView)) SendMessageA(g_hCurrentView, uMsg, wParam, lParam);
}

void SetChartPointerMode(int nMode) { ChartLibSetVar(g_hChartEngine, 0x2023, 0, nMode); }

void PlaylistStep() {
    if (g_bChartPlaylistLoaded) return;
    HCURSOR hOld = SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)));
    SetPlaylist(CurrentPlaylistName(), 1);
    SetCursor(hOld);
    g_bChartPlaylistLoaded = true;
}

void ZoomToggle() {
    if (g_bChartPointerMode == 3 || g_bZoom) {
        SendToView(5097);
        g_bZoom = false;
        SetChartPointerMode(g_bChartPointerMode == 0 ? 0 : 3);
    } else {
        SetChartPointerMode(4);
        g_bZoom = true;
    }
}

std::string ComboSelectedText(HWND hCombo) {
    LRESULT n = SendMessageA(hCombo, CB_GETCURSEL, 0, 0);
    if (n < 0) return "";
    LRESULT nLen = SendMessageA(hCombo, CB_GETLBTEXTLEN, n, 0);
    if (nLen < 0 || nLen > 255) return "";
    char sz[256] = "";
    SendMessageA(hCombo, CB_GETLBTEXT, n, reinterpret_cast<LPARAM>(sz));
    return sz;
}

// The typed account text (at most 20 characters) as an exact entry of the list: selects it and
// answers true; false, after the warning for a text that is not empty, when there is none.
bool SelectTypedAccount(HWND hBar, HWND hCombo) {
    char sz[21] = "";
    GetWindowTextA(hCombo, sz, sizeof sz);
    LRESULT n = sz[0] ? SendMessageA(hCombo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(sz))
                      : CB_ERR;
    if (n < 0) {
        if (sz[0]) {
            char szMsg[64];
            snprintf(szMsg, sizeof szMsg, "The Account %s, does Not Exist", sz);
            ShowMessageBox(hBar, szMsg, " Warning", MB_OK | MB_ICONWARNING);
        }
        return false;
    }
    SendMessageA(hCombo, CB_SETCURSEL, n, 0);
    return true;
}

void OnAccountCommand(HWND hBar, WORD wCode, LPARAM lParam) {
    HWND hCombo = Item(IDC_TB_ACCOUNT);
    if (!hCombo) return;
    switch (wCode) {
    case CBN_SELCHANGE:
    case CBN_DBLCLK: ChangeToolBarAccount(hBar); break;
    case CBN_KILLFOCUS:
        if (SelectTypedAccount(hBar, hCombo)) ChangeToolBarAccount(hBar);
        break;
    case CBN_SELENDOK:
        if (lParam != 1) break; // Enter, as the key procedure reports it
        if (SendMessageA(hCombo, CB_GETCURSEL, 0, 0) >= 0) {
            SendMessageA(hCombo, CB_SETCURSEL, SendMessageA(hCombo, CB_GETCURSEL, 0, 0), 0);
        } else if (SelectTypedAccount(hBar, hCombo)) {
            ChangeToolBarAccount(hBar);
        }
        break;
    default: break;
    }
}

void OnCommand(HWND hBar, WPARAM wParam, LPARAM lParam) {
    int nId = LOWORD(wParam);
    WORD wCode = HIWORD(wParam);
    if (nId >= kFirstWindowButton && nId <= kLastWindowButton) return; // the buttons' own click notices
    if (nId == IDC_TB_BANNER) ShowBrowserView(g_hFrameWnd);
    bool bSel = wCode == CBN_SELCHANGE;
    switch (nId) {
    case IDC_TB_REPLACECHART: SendToView(WM_COMMAND, 5082); break;
    case IDC_TB_NEXTCHART: PlaylistStep(); SendToView(5027); break;
    case IDC_TB_PREVCHART: PlaylistStep(); SendToView(5028); break;
    case IDC_TB_LINE: SendToView(5034); break;
    case IDC_TB_BAR: SendToView(5035); break;
    case IDC_TB_CANDLE: SendToView(5036); break;
    case IDC_TB_INDICATOR: SendToView(5002); break;
    case IDC_TB_SCALING: SendToView(5032); break;
    case IDC_TB_CHARTCOLORS: SendToView(5033); break;
    case IDC_TB_SHORTER: SendToView(5029); break;
    case IDC_TB_LONGER: SendToView(5030); break;
    case IDC_TB_ZOOMIN: ZoomToggle(); break;
    case IDC_TB_POINTER: SetChartPointerMode(0); g_bChartPointerMode = 0; break;
    case IDC_TB_CROSSHAIR: SetChartPointerMode(3); g_bChartPointerMode = 4; break;
    case IDC_TB_INSERTROW: SendToView(5047); break;
    case IDC_TB_DELETEROW: SendToView(5046); break;
    case IDC_TB_APPENDROW: SendToView(5048); break;
    case IDC_TB_SETUPCOLORS:
        if (g_hCurrentView && IsWindow(g_hCurrentView)) PostMessageA(g_hCurrentView, UM_SETUPCOLORS, 0, 0);
        break;
    case IDC_TB_SORTORDER:
        if (bSel) SendToView(5052, SendMessageA(reinterpret_cast<HWND>(lParam), CB_GETCURSEL, 0, 0));
        break;
    case IDC_TB_SORTFIELD:
        if (bSel) SendToView(5050, SendMessageA(reinterpret_cast<HWND>(lParam), CB_GETCURSEL, 0, 0));
        break;
    case IDC_TB_FONT: SendToolBarFontToView(); break;
    case IDC_TB_STYLE:
        if (bSel) SendToolBarFontToView();
        break;
    case IDC_TB_QUOTEPAGE:
        if (bSel) ReplaceQuotePage(g_hCurrentView, ComboSelectedText(Item(IDC_TB_QUOTEPAGE)).c_str());
        break;
    case IDC_TB_ALERTS:
        if (bSel) {
            std::string s = ComboSelectedText(Item(IDC_TB_ALERTS));
            if (!s.empty()) ChangeAlertFile(s.c_str());
        }
        break;
    case IDC_TB_FRAME:
        if (bSel) OnTabbedViewComboSelect(hBar);
        break;
    case IDC_TB_ACCOUNT: OnAccountCommand(hBar, wCode, lParam); break;
    default: break;
    }
}

// ---- keys ----
BOOL ToolBarKeyProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM) {
    if (uMsg != WM_KEYDOWN) return 0;
    UINT uVk = static_cast<UINT>(wParam);
    if (uVk == VK_RETURN) {
        if (g_hControlBar) SendMessageA(g_hControlBar, WM_COMMAND, MAKEWPARAM(IDC_TB_ACCOUNT, CBN_SELENDOK), 1);
        return 0;
    }
    int nAnswer = HandleHotKey(hWnd, uVk);
    KeyModifiers m = ReadKeyModifiers();
    char szKey[32];
    if (!BuildLegacyKeyText(uVk, m.bShift, m.bCtrl, m.bAlt, szKey, sizeof szKey)) return nAnswer;
    LogEvent("%s", szKey);
    BYTE abState[kWindowStateSize];
    if (LoadWindowState(abState, 0, szKey)) return nAnswer;
    LogEvent("Hot Key Not Found %s", szKey);
    return 0;
}

// The special-key callback sees the keys of the bar's controls; the bar's own keys reach the
// view procedure, which offers them to the same procedure.
BOOL CALLBACK ToolBarSpecialKey(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (hWnd == g_hControlBar) return FALSE;
    return ToolBarKeyProc(hWnd, uMsg, wParam, lParam);
}

// ---- the view procedure ----
void EraseAroundButtons(HWND hBar, HDC hdc) {
    for (int nId = kFirstWindowButton; nId <= kLastWindowButton; ++nId) {
        HWND h = GetDlgItem(hBar, nId);
        if (!h || !IsWindowVisible(h)) continue;
        RECT rc;
        GetWindowRect(h, &rc);
        MapWindowPoints(nullptr, hBar, reinterpret_cast<POINT*>(&rc), 2);
        ExcludeClipRect(hdc, rc.left, rc.top, rc.right, rc.bottom);
    }
}

bool IsWindowButton(HWND h) {
    int nId = h ? GetDlgCtrlID(h) : 0;
    return nId >= kFirstWindowButton && nId <= kLastWindowButton && GetParent(h) == g_hControlBar;
}

LRESULT DefaultOf(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    return g_Settings.bFreeWindows ? DefViewProc(hWnd, uMsg, wParam, lParam)
                                   : DefMDIChildViewProc(hWnd, uMsg, wParam, lParam);
}

LRESULT CALLBACK ToolBarViewProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_CREATE) {
        g_hControlBar = hWnd;
        SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(CreateToolBarState()));
        return DefViewProc(hWnd, uMsg, wParam, lParam);
    }
    ToolBarState* pState = ToolBarStateOf(hWnd);
    if (!pState) return DefaultOf(hWnd, uMsg, wParam, lParam);
    if (ToolBarKeyProc(hWnd, uMsg, wParam, lParam)) return 0;
    switch (uMsg) {
    case WM_INITDIALOG: {
        HVIEW hView = vwGetView(hWnd);
        for (const ToolPicture& p : kPictures) {
            char sz[64];
            snprintf(sz, sizeof sz, "@BITMAP(%s)", p.pszFile);
            vwSetFieldString(hView, p.nId, sz);
        }
        RememberTemplatePlaces();
        CreateToolBarButtons(pState, hWnd);
        FillFontStyleCombo();
        vwSetSpecialKey(hView, ToolBarSpecialKey);
        return 1;
    }
    case WM_SIZE: PlaceBanner(); break;
    case WM_ERASEBKGND:
        EraseAroundButtons(hWnd, reinterpret_cast<HDC>(wParam));
        break;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
        if (IsWindowButton(reinterpret_cast<HWND>(lParam))) return DefViewProc(hWnd, uMsg, wParam, 0);
        break;
    case UM_SETFONT: OnSetFont(reinterpret_cast<const LOGFONTA*>(lParam)); return 0;
    case 1126: SelectStyle(static_cast<int>(2 * wParam + lParam)); return 0;
    case 2126:
    case 2127: EnableWindowButtons(pState, hWnd); return 0;
    case UM_VIEWSAVESTATE: SaveToolBarButtons(pState); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
        if (OnWindowButtonMouse(hWnd, uMsg, wParam)) return 0;
        break;
    case WM_DRAWITEM:
        if (PaintWindowButton(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return TRUE;
        break;
    case WM_COMMAND: OnCommand(hWnd, wParam, lParam); return 0;
    case WM_DESTROY:
        SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
        DestroyToolBarState(pState);
        if (g_hControlBar == hWnd) g_hControlBar = nullptr;
        g_hCurrentView = nullptr;
        g_nBannerTemplateX = 0;
        break;
    default: break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

bool CanOpenForReading(const char* pszFile) {
    FILE* f = fopen(pszFile, "rb");
    if (!f) return false;
    fclose(f);
    return true;
}

// The Portfolio Analysis window's byte that the account change keeps across its reload
// messages (temporary: the display option byte of its view data, until the window is built).
BYTE PortfolioKeptByte(HWND hWnd) {
    tdViewDataRec* p = LockViewData(hWnd);
    BYTE b = p ? p->bPortfolioOption : 0;
    UnlockViewData(hWnd);
    return b;
}

void SetPortfolioKeptByte(HWND hWnd, BYTE b) {
    if (tdViewDataRec* p = LockViewData(hWnd)) p->bPortfolioOption = b;
    UnlockViewData(hWnd);
}

void TellViewsOfAccountChange() {
    for (int i = 1; i <= RegisteredViewCount(); ++i) {
        const tdViewRegRec* e = RegistryEntry(i);
        if (!e || !IsWindow(e->hWnd)) continue;
        switch (e->nViewType) {
        case VT_PORTFOLIO:
            // Installation type 1 sets a field of the settings record first (not built yet).
            if (g_Settings.nInstallType == 1 && ViewSettingsOf(e->hWnd)) SendMessageA(e->hWnd, WM_SIZE, 0, 0);
            if (g_Settings.nInstallType == 1) UnlockViewData(e->hWnd);
            break;
        case VT_LEVEL2: ChangeMontageSymbol(e->hWnd, nullptr, 4); break;
        case VT_PNL: SendMessageA(e->hWnd, 9305, 0, 0); break;
        case VT_STOCKLOAN: SendMessageA(e->hWnd, 8106, 0, 0); break;
        case VT_MSGLOG: SendMessageA(e->hWnd, 8206, 0, 0); break;
        case VT_BATCHMON: SendMessageA(e->hWnd, 8520, 0, 0); break;
        default: break;
        }
    }
}

} // namespace

// ---- the bar ----
HWND CreateControlBar(HWND hFrame) {
    HVIEW hView = vwSetViewToolBar(g_hInst, IDD_CONTROL_BAR, hFrame, ToolBarViewProc, VWTB_TOP);
    if (!hView) {
        LogEvent("The control bar could not be made");
        return g_hControlBar = nullptr;
    }
    g_hControlBar = vwGetViewWindow(hView);
    if (g_Settings.bHideTopButtons) {
        vwSetViewHeight(hView, 28, TRUE);
        if (g_nBanner == 0) g_nBanner = CanOpenForReading("banner2.bmp") ? 2 : 1;
    } else if (g_nBanner == 0) {
        g_nBanner = 1;
    }
    vwSetFieldString(hView, IDC_TB_BANNER, g_nBanner == 2 ? "@BITMAP(banner2.bmp)" : "@BITMAP(banner1.bmp)");
    PlaceBanner(); // the picture gives the banner its size
    return g_hControlBar;
}

void SwitchToolBarToWindow(HWND hView, ViewType nType, tdWinTableRec* pTable, int bTabHosted) {
    if (!g_hControlBar || hView == g_hCurrentView) return;
    g_hCurrentView = hView;
    // The saved Tabbed Views are listed where the type shows them (listing shows the combo).
    if (ArrangeToolArea(nType, bTabHosted != 0) && bTabHosted)
        FillTabbedViewCombo(g_hControlBar, IsViewInTabFrame(hView) ? GetParent(hView) : GetTopTabFrame());
    if (nType == VT_ALERT) FillAlertFileList(hView);
    if (nType == VT_CQUOTE || nType == VT_DQUOTE) FillQuotePageList(hView, nType);
    LOGFONTA lf;
    if (pTable && WtGet(pTable, WT_TBL_LOGFONT, 0, &lf) >= 0)
        SendMessageA(g_hControlBar, UM_SETFONT, 0, reinterpret_cast<LPARAM>(&lf));
}

void RefillAlertPageList(HWND hView) { FillAlertFileList(hView); }

void SendFontToToolBar(const LOGFONTA* pFont) {
    if (g_hControlBar) SendMessageA(g_hControlBar, UM_SETFONT, 0, reinterpret_cast<LPARAM>(pFont));
}

void FillToolBarAccountList(HWND, int) {
    HWND hCombo = Item(IDC_TB_ACCOUNT);
    if (!hCombo) return;
    // A missing list is reported, not made: the list is the servers' (see the order server's
    // account messages).
    VfmFile* pFile = CanOpenForReading("Vfm.acc") ? VfmOpen("Vfm.acc") : nullptr;
    if (!pFile) {
        ShowMessageBox(g_hControlBar, "Could not create Account List", "Account List Error", MB_OK | MB_ICONERROR);
        return;
    }
    std::vector<std::string> names;
    VfmEnum e;
    for (int rc = VfmFirstRecord(pFile, &e); rc == 0; rc = VfmNextRecord(&e)) {
        if (e.szName[0] != '^') names.push_back(std::string(e.szName).substr(0, 15));
    }
    VfmClose(pFile);
    std::sort(names.begin(), names.end());
    SendMessageA(hCombo, CB_RESETCONTENT, 0, 0);
    for (const std::string& s : names) {
        char sz[256];
        lstrcpynA(sz, s.c_str(), sizeof sz);
        FormatDottedName(sz);
        SendMessageA(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sz));
    }
    char szLogin[256];
    lstrcpynA(szLogin, GetLoginAccount(), 16);
    FormatDottedName(szLogin);
    LRESULT n = SendMessageA(hCombo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(szLogin));
    SendMessageA(hCombo, CB_SETCURSEL, n, 0);
    SetWindowTextA(hCombo, szLogin);
    // With the flag clear the sort combos show the view's own sort, which the Portfolio Analysis
    // window keeps (not built yet).
}

void SelectQuotePageName(const char* pszName) {
    HWND hCombo = Item(IDC_TB_QUOTEPAGE);
    if (!hCombo || !pszName) return;
    LRESULT n = SendMessageA(hCombo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(pszName));
    if (n >= 0) SendMessageA(hCombo, CB_SETCURSEL, n, 0);
}

void ShowToolBarItem(int nId, int nShowCmd) {
    if (HWND h = Item(nId)) ShowWindow(h, nShowCmd);
}

int ChangeToolBarAccount(HWND hBar) {
    HWND hPortfolio = FindViewOfType(VT_PORTFOLIO);
    if (g_bAccountChangePending || !hPortfolio) return 0;
    g_bAccountChangePending = true;
    SetAccountFlag(GetLoginAccount(), 4, 0);
    HWND hCombo = GetDlgItem(hBar, IDC_TB_ACCOUNT);
    char szEntry[21] = "";
    std::string sel = hCombo ? ComboSelectedText(hCombo) : "";
    if (!sel.empty()) lstrcpynA(szEntry, sel.c_str(), sizeof szEntry);
    else if (hCombo) GetWindowTextA(hCombo, szEntry, sizeof szEntry);
    ReadLoginFile(kLoginFile, &g_LoginRec);
    char szLogin[sizeof g_LoginRec.Account + 1] = "";
    memcpy(szLogin, g_LoginRec.Account, sizeof g_LoginRec.Account);

    if (strcmp(szEntry, szLogin) != 0 && g_pfnPendingCount(1) > 0) {
        LogEvent("One or More Orders Pending !");
        LogEvent("Would you like to Change Accounts?");
        SetSystemMessageLine(g_szSysMsgLine1, "One or More Orders Pending !");
        SetSystemMessageLine(g_szSysMsgLine2, "Would you like to Change Accounts?");
        if (ShowShortSaleConfirm(hBar, 0, hBar) != 1) {
            FillToolBarAccountList(hBar, 1);
            LogEvent("Selected Dont Change Accounts");
            g_bAccountChangePending = false;
            return -1;
        }
    }
    char szName[sizeof g_LoginRec.Account] = "";
    lstrcpynA(szName, ParseDottedName(szEntry), sizeof szName);
    if (g_hConnectionWnd) SetDlgItemTextA(g_hConnectionWnd, 5965, szName);
    if (strcmp(szName, szLogin) == 0) {
        g_bAccountChangePending = false;
        return 0;
    }

    KDF_ACCOUNT_REC rec;
    memset(&rec, 0, sizeof rec);
    int nId = g_Kdf.GetAccountRecByName(szName, &rec);
    if (nId > 0) {
        rec.bAccountFlags |= 0x10;
        int rc = g_Kdf.SetAccountRec(nId, &rec);
        if (rc < 0 || rc == KDF_ERR_FAIL) {
            LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", "src\\KDToolBar", 742, "GetAccountRec", rc);
            // Nothing was sent that the server would answer: the next change may run.
            g_bAccountChangePending = false;
            return 0;
        }
    }
    lstrcpynA(g_LoginRec.Account, szName, sizeof g_LoginRec.Account);
    lstrcpynA(g_szLoginAccount, szName, sizeof g_szLoginAccount);
    WriteLoginFile(kLoginFile, &g_LoginRec);

    BYTE bKept = PortfolioKeptByte(hPortfolio);
    SendMessageA(hPortfolio, 5011, 0, 0);
    SendMessageA(hPortfolio, 5009, 0, 0);
    hPortfolio = FindViewOfType(VT_PORTFOLIO);
    if (hPortfolio) SetPortfolioKeptByte(hPortfolio, bKept);
    TellViewsOfAccountChange();
    if (hPortfolio) {
        SendMessageA(hPortfolio, 5010, 0, 1);
        SendMessageA(hPortfolio, 6075, 0, 0);
        SendMessageA(hPortfolio, WM_SIZE, 0, 0);
    }
    if (nId > 0 && (rec.bAccountFlags & 0x02)) {
        g_bAccountChangePending = false;
        RefreshPendingRows(hPortfolio, 0);
    }
    if (hPortfolio) {
        if (g_Settings.bFreeWindows) SendMessageA(hBar, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hPortfolio), 0);
        else SetFocus(hPortfolio);
    }
    return 0;
}

HWND ToolBarCurrentView() { return g_hCurrentView; }
bool ToolBarZoomFlag() { return g_bZoom; }
int ToolBarBannerChoice() { return g_nBanner; }
void ResetToolBarBanner() { g_nBanner = 0; }
void SetToolBarPendingCount(PendingCountFn pfn) { g_pfnPendingCount = pfn ? pfn : CountPendingRows; }

bool BuildLegacyKeyText(UINT uVk, bool bShift, bool bCtrl, bool bAlt, char* pszOut, int cchOut) {
    if (cchOut > 0) pszOut[0] = 0;
    bool bArrow = uVk >= VK_LEFT && uVk <= VK_DOWN;
    bool bEsc = uVk == VK_ESCAPE;
    bool bF = uVk >= VK_F1 && uVk <= VK_F12;
    bool bHigh = uVk >= 0x25;
    const char* pszPrefix = "";
    bool bTakes = false;
    int nMods = (bCtrl ? 1 : 0) | (bShift ? 2 : 0) | (bAlt ? 4 : 0);
    switch (nMods) {
    case 0: pszPrefix = "+000"; bTakes = bArrow || bEsc || bF; break;
    case 1: pszPrefix = "CTL-"; bTakes = bHigh || bEsc; break;
    case 2: pszPrefix = "SFT+"; bTakes = bHigh || bEsc; break;
    case 4: pszPrefix = "ALT+"; bTakes = bArrow || bEsc; break;
    case 3: pszPrefix = "+SFT"; bTakes = bHigh || bEsc; break;
    case 5: pszPrefix = "+ALT"; bTakes = bHigh || bEsc; break;
    case 6: bTakes = bArrow || bEsc; break;
    case 7: bTakes = bHigh || bEsc; break;
    }
    if (!bTakes) return false;
    if (bEsc && nMods != 0) pszPrefix = "";
    char szName[8];
    static const char* const kArrows[] = {"LARROW", "UARROW", "RARROW", "DARROW"};
    if (bArrow) snprintf(szName, sizeof szName, "%s", kArrows[uVk - VK_LEFT]);
    else if (bEsc) snprintf(szName, sizeof szName, "ESC");
    else if (bF) snprintf(szName, sizeof szName, "F%u", uVk - VK_F1 + 1);
    else snprintf(szName, sizeof szName, "%c", static_cast<char>(uVk));
    snprintf(pszOut, cchOut, "%s%s", pszPrefix, szName);
    return true;
}

