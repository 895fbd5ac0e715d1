// The connection window, the connect handler and the connect step.
#include "links/ConnWindow.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "feed/Feed.h"
#include "links/AccountDb.h"
#include "links/CmdLink.h"
#include "links/ConnDiag.h"
#include "links/ConnMgr.h"
#include "links/ConPort.h"
#include "links/FeedLogon.h"
#include "links/Kdf.h"
#include "links/LinkDispatch.h"
#include "links/LinkHost.h"
#include "links/LinkNeighbours.h"
#include "links/LinkSettings.h"
#include "links/LinkTools.h"
#include "links/Listen.h"
#include "links/LoginAccount.h"
#include "links/LoginDialogs.h"
#include "links/LoginRecord.h"
#include "links/LoginSequence.h"
#include "links/StatusLine.h"
#include "toolkit/ConnDiagWnd.h"
#include "toolkit/EventLog.h"
#include "toolkit/VovoButton.h"
#include "viewkit.h"

namespace {

// Set in OnInitDialog and again in CreateConnectionWindowView, and cleared at WM_DESTROY. The
// helpers below test it before touching a control, so status and statistics calls do nothing while
// there is no window.
HWND s_hConnWnd;
HWND s_hDiagWnd;
HVIEW s_hConnView;
ConnWndState s_ConnWnd;
int s_nHeightStep; // 0 ">>", 1 " >> ", 2 "<<"

// The address fields of the last Connect. A user who does not begin with "!" sees them set back
// to "AUTO" after a Connect, yet the reconnects that follow a feed close, a lost time hack or a
// connect deadline must reach the same servers: a press made by the program puts them back.
struct SavedConnect {
    // szHost is wider than the other three because it holds the whole Host Name text, with its
    // port and gateway parts, which ReadConnectionFields takes apart again at the next press.
    char szHost[128], szInet[32], szDirect[32], szGateway[32];
};
SavedConnect s_Saved;
// Works once: PressConnectButton sets it and the Connect command clears it before use, so a later
// press by the user reads the fields as they stand.
bool s_bRepeatPress; // the next Connect is a press made by the program

const char kConnDiagFile[] = "conndiag.txt";
const char kEmptyPassword[] = "Password is empty.  Please specify password and try again.";

// The buffer is emptied first, so a control that does not exist reads as an empty string rather
// than as old stack contents.
void GetField(HWND hWnd, int nId, char* psz, int cch)
{
    psz[0] = 0;
    GetDlgItemTextA(hWnd, nId, psz, cch);
}

// Works in place on blanks and tabs: "  ab " becomes "ab". The ranges overlap, hence memmove, and
// the + 1 carries the terminator along. A string of blanks only ends up empty.
void Trim(char* psz)
{
    char* p = psz;
    while (*p == ' ' || *p == '\t')
        ++p;
    if (p != psz)
        memmove(psz, p, strlen(p) + 1);
    size_t n = strlen(psz);
    while (n && (psz[n - 1] == ' ' || psz[n - 1] == '\t'))
        psz[--n] = 0;
}

void GetTrimmed(HWND hWnd, int nId, char* psz, int cch)
{
    GetField(hWnd, nId, psz, cch);
    Trim(psz);
}

// Tells a real address from "AUTO" by its first character alone: an empty field or one beginning
// with a capital A counts as not typed, so the DNS files are used instead.
bool Typed(const char* psz) { return psz[0] && psz[0] != 'A'; }

bool IsChecked(HWND hWnd, int nId) { return IsDlgButtonChecked(hWnd, nId) == BST_CHECKED; }

// The two buttons are always opposites. The state is also kept in s_ConnWnd, which GetConnWndState
// hands out, so other code can read it without the window.
void EnableButtons(HWND hWnd, bool bConnect)
{
    EnableWindow(GetDlgItem(hWnd, IDC_CW_CONNECT), bConnect);
    EnableWindow(GetDlgItem(hWnd, IDC_CW_ABORT), !bConnect);
    s_ConnWnd.bConnectEnabled = bConnect;
    s_ConnWnd.bAbortEnabled = !bConnect;
}

// ---- the diagnostics window ----

// Made with the connection window and ended with it.
CConnDiagWnd* s_pDiag;

// A second call keeps the window that exists. s_hDiagWnd is only a copy of the handle that s_pDiag
// owns, so the two have to be set and cleared together.
void CreateDiagWindow(HWND hOwner)
{
    if (s_pDiag)
        return;
    s_pDiag = new CConnDiagWnd(hOwner);
    s_hDiagWnd = s_pDiag->Window();
}

// Deleting a null pointer does nothing, so this may run when no window was made. Clearing
// s_hDiagWnd is what stops ShowDiagWindow and ReportPortEvent from using the old handle.
void DestroyDiagWindow()
{
    delete s_pDiag;
    s_pDiag = nullptr;
    s_hDiagWnd = nullptr;
}

void AppendDiagLine(const char* pszLine)
{
    if (s_pDiag)
        s_pDiag->AddLine(pszLine);
}

void ShowDiagWindow(HWND hWnd, bool bShow)
{
    if (!s_hDiagWnd)
        return;
    if (bShow)
        s_pDiag->ShowBeside(GetAncestor(hWnd, GA_ROOT), SW_SHOWNOACTIVATE);
    else
        ShowWindow(s_hDiagWnd, SW_HIDE);
}

// ---- the window's messages ----

// The fixed pixel layout the window takes when it opens (client coordinates). A zero width or
// height keeps the template's.
struct Place {
    int nId, x, y, cx, cy;
};
// The y positions of the five statistics rows, shared by the left and right columns so that both
// stay aligned when a row is moved.
const int kStatRows[5] = {398, 417, 437, 456, 476};
const Place kPlaces[] = {
    {IDC_CW_LOGO, 33, 17, 390, 97},
    {12001, 38, 134, 0, 0}, {IDC_CW_USER, 131, 134, 78, 0},
    {12002, 38, 165, 0, 0}, {IDC_CW_PASSWORD, 131, 165, 78, 0},
    {12003, 38, 196, 0, 0}, {IDC_CW_DOMAIN, 131, 196, 78, 0},
    {12004, 38, 227, 0, 0}, {IDC_CW_ACCOUNT, 131, 227, 78, 0},
    {IDC_CW_CONNECT, 294, 133, 108, 24}, {IDC_CW_ABORT, 294, 165, 108, 24},
    {IDC_CW_DIRECT, 227, 208, 0, 0}, {IDC_CW_DIRECT_FAILOVER, 227, 229, 0, 0},
    {IDC_CW_MORE, 385, 201, 28, 21},
    {12005, 17, 268, 0, 0}, {IDC_CW_HOST, 103, 268, 110, 0},
    {12006, 17, 289, 0, 0}, {IDC_CW_INET_DNS, 103, 289, 110, 0},
    {12007, 17, 310, 0, 0}, {IDC_CW_DIRECT_DNS, 103, 310, 110, 0},
    {12008, 17, 331, 0, 0}, {IDC_CW_LINEID, 103, 331, 35, 0},
    {12009, 17, 352, 0, 0}, {IDC_CW_GATEWAY, 103, 352, 110, 0},
    {12010, 229, 268, 0, 0}, {IDC_CW_PROXY_ADDR, 322, 268, 0, 0},
    {12011, 229, 289, 0, 0}, {IDC_CW_PROXY_PORT, 322, 289, 0, 0},
    {IDC_CW_SOCKS, 229, 310, 0, 0}, {IDC_CW_DIAG, 229, 331, 0, 0},
    {IDC_CW_STATUS, 15, 375, 392, 16},
    {12012, 17, kStatRows[0], 0, 0}, {IDC_CW_BYTES_IN, 127, kStatRows[0], 0, 0},
    {12013, 17, kStatRows[1], 0, 0}, {IDC_CW_OPEN_QUOTES, 127, kStatRows[1], 0, 0},
    {12014, 17, kStatRows[2], 0, 0}, {IDC_CW_LEVEL2, 127, kStatRows[2], 0, 0},
    {12015, 17, kStatRows[3], 0, 0}, {IDC_CW_REFRESH, 127, kStatRows[3], 0, 0},
    {12016, 17, kStatRows[4], 0, 0}, {IDC_CW_ACC_STATS, 127, kStatRows[4], 0, 0},
    {IDC_CW_AVG_IN_LABEL, 239, kStatRows[0], 0, 0}, {IDC_CW_AVG_IN, 336, kStatRows[0], 0, 0},
    {12017, 239, kStatRows[1], 0, 0}, {IDC_CW_MESSAGES, 336, kStatRows[1], 0, 0},
    {12018, 239, kStatRows[2], 0, 0}, {IDC_CW_TSALES, 336, kStatRows[2], 0, 0},
    {12019, 239, kStatRows[3], 0, 0}, {IDC_CW_CHARTS, 336, kStatRows[3], 0, 0},
    {12020, 239, kStatRows[4], 0, 0}, {IDC_CW_COMPRESSION, 336, kStatRows[4], 0, 0},
    {IDC_CW_TEXT5580, 336, 246, 0, 0},
};

// Ids the template does not have are skipped. GetWindowRect gives screen coordinates, but only the
// differences are used, so no conversion is needed. IDC_CW_USER, for example, becomes 78 wide and
// keeps its template height.
void PlaceControls(HWND hWnd)
{
    for (const Place& p : kPlaces) {
        HWND hCtl = GetDlgItem(hWnd, p.nId);
        if (!hCtl)
            continue;
        RECT rc;
        GetWindowRect(hCtl, &rc);
        int cx = p.cx ? p.cx : rc.right - rc.left;
        int cy = p.cy ? p.cy : rc.bottom - rc.top;
        SetWindowPos(hCtl, nullptr, p.x, p.y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Hands a message to the frame's services every view uses first; true when it was taken.
bool FrameServiceTook(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The answer comes back in this stack structure, so the handler has to fill in bHandled before
    // LinkNotify returns and must not keep the pointer.
    LinkViewCall c = {hWnd, uMsg, wParam, lParam, false};
    LinkNotify(LE_VIEW_SERVICE, -1, &c);
    return c.bHandled;
}

bool IsSharedWindowCommand(int nId)
{
    return (nId >= 2018 && nId <= 2028) || nId == 5092 || nId == 14483 || nId == 14484 || nId == IDC_CW_PRINT;
}

// The last argument of SetDlgItemInt makes the value signed, so the cast to UINT does not turn a
// negative figure into a huge one.
void SetStat(int nId, int nValue)
{
    if (HWND h = s_hConnWnd)
        SetDlgItemInt(h, nId, static_cast<UINT>(nValue), TRUE);
}

void OnInitDialog(HWND hWnd)
{
    s_hConnWnd = hWnd;
    LoadLoginIntoWindow(hWnd);
    SetWindowLongA(hWnd, GWL_STYLE, GetWindowLongA(hWnd, GWL_STYLE) & ~(WS_MAXIMIZEBOX | WS_MINIMIZEBOX));
    vwSetFieldString(s_hConnView, IDC_CW_LOGO, "@BITMAP(kdlogo.bmp)");
    EnableButtons(hWnd, true);
    // Connect and Abort carry their icons at the left of the face.
    HINSTANCE hInst = GetModuleHandleA(nullptr);
    const struct { int nId; const char* pszIcon; } kIcons[] = {{IDC_CW_CONNECT, "IDI_CONN_16"}, {IDC_CW_ABORT, "IDI_DISCONN_16"}};
    for (const auto& k : kIcons)
        if (HICON h = static_cast<HICON>(LoadImageA(hInst, k.pszIcon, IMAGE_ICON, 16, 16, LR_SHARED)))
            SendDlgItemMessageA(hWnd, k.nId, VBM_SETICON, reinterpret_cast<WPARAM>(h), 0);
    CreateDiagWindow(hWnd);
    // Each limit is one less than the buffer size ReadConnectionFields passes for that field (16,
    // 32, 16, 16, 6, 32, 6), which leaves room for the terminator. EM_LIMITTEXT bounds typing
    // only, not text set by the program.
    SendDlgItemMessageA(hWnd, IDC_CW_USER, EM_LIMITTEXT, 15, 0);
    SendDlgItemMessageA(hWnd, IDC_CW_PASSWORD, EM_LIMITTEXT, 31, 0);
    SendDlgItemMessageA(hWnd, IDC_CW_DOMAIN, EM_LIMITTEXT, 15, 0);
    SendDlgItemMessageA(hWnd, IDC_CW_ACCOUNT, EM_LIMITTEXT, 15, 0);
    SendDlgItemMessageA(hWnd, IDC_CW_LINEID, EM_LIMITTEXT, 5, 0);
    SendDlgItemMessageA(hWnd, IDC_CW_PROXY_ADDR, EM_LIMITTEXT, 31, 0);
    SendDlgItemMessageA(hWnd, IDC_CW_PROXY_PORT, EM_LIMITTEXT, 5, 0);
    PlaceControls(hWnd);
}

void OnAbort(HWND hWnd, LPARAM lParam)
{
    AbortAllConnections(static_cast<int>(lParam));
    LinkNotify(LE_UNLOAD_ALLOCATION, -1);
    EnableButtons(hWnd, true);
}

// Each press resizes the window to end at a given control and writes the label of the next state.
// With the layout of PlaceControls, step 0 ends the client area at the top of the status line (y
// 375) and step 2 at the top of Host Name (y 268). Step 1 ends 10 pixels below control 5289.
void CycleHeight(HWND hWnd)
{
    static const char* const kTexts[3] = {" >> ", "<<", ">>"};
    static const int kBottoms[3] = {IDC_CW_STATUS, 5289, IDC_CW_HOST};
    HWND hEnd = GetDlgItem(hWnd, kBottoms[s_nHeightStep]);
    SetDlgItemTextA(hWnd, IDC_CW_MORE, kTexts[s_nHeightStep]);
    if (hEnd) {
        RECT rcEnd, rcWnd, rcClient;
        GetWindowRect(hEnd, &rcEnd);
        GetWindowRect(hWnd, &rcWnd);
        GetClientRect(hWnd, &rcClient);
        // GetWindowRect gives screen coordinates. After ScreenToClient, pt.y is the wanted client
        // height, and nFrame adds the caption and borders, since SetWindowPos takes the outer
        // height.
        POINT pt = {0, s_nHeightStep == 1 ? rcEnd.bottom + 10 : rcEnd.top};
        ScreenToClient(hWnd, &pt);
        int nFrame = (rcWnd.bottom - rcWnd.top) - rcClient.bottom;
        SetWindowPos(hWnd, nullptr, 0, 0, rcWnd.right - rcWnd.left, pt.y + nFrame, SWP_NOMOVE | SWP_NOZORDER);
    }
    // The step moves on even when the end control was not found, so label and step stay matched.
    s_nHeightStep = (s_nHeightStep + 1) % 3;
}

void OnCommand(HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_CW_CONNECT: {
        if (s_bRepeatPress) {
            s_bRepeatPress = false;
            // szSavedServer is empty until a Connect has read its fields successfully, and again
            // after Abort. In those cases the fields are left as they show.
            if (s_ConnWnd.szSavedServer[0]) {
                SetDlgItemTextA(hWnd, IDC_CW_HOST, s_Saved.szHost);
                SetDlgItemTextA(hWnd, IDC_CW_INET_DNS, s_Saved.szInet);
                SetDlgItemTextA(hWnd, IDC_CW_DIRECT_DNS, s_Saved.szDirect);
                SetDlgItemTextA(hWnd, IDC_CW_GATEWAY, s_Saved.szGateway);
            }
        }
        char sz[64];
        GetField(hWnd, IDC_CW_PASSWORD, sz, sizeof(sz));
        bool bEmpty = sz[0] == 0;
        // The password was read only to see whether it is empty; ReadConnectionFields reads it
        // again for the login. SecureZeroMemory is used because the compiler may drop a plain
        // memset of a buffer that is not read afterwards.
        SecureZeroMemory(sz, sizeof(sz));
        if (bEmpty)
            ConnMgrBox(kEmptyPassword, "Error");
        else
            ConnectToServers(hWnd);
        break;
    }
    case IDC_CW_ABORT:
        // The trader ended the session: nothing reconnects it until Connect is pressed again.
        s_ConnWnd.szSavedServer[0] = 0;
        OnAbort(hWnd, lParam);
        break;
    case IDC_CW_CLOSE_FEED:
        LogEvent("IDC_CLOSE");
        CloseConPort(CON_FEED);
        break;
    case IDC_CW_DIRECT:
    case IDC_CW_DIRECT_FAILOVER:
        // Ticking one box clears the other. Unticking touches nothing else, so both can be off,
        // which ReadConnectionFields takes as no direct connection.
        if (IsChecked(hWnd, LOWORD(wParam)))
            CheckDlgButton(hWnd, LOWORD(wParam) == IDC_CW_DIRECT ? IDC_CW_DIRECT_FAILOVER : IDC_CW_DIRECT, BST_UNCHECKED);
        break;
    case IDC_CW_MORE: CycleHeight(hWnd); break;
    case IDC_CW_DIAG: ShowDiagWindow(hWnd, IsChecked(hWnd, IDC_CW_DIAG)); break;
    case 6819: ShowSystemSettings(hWnd); break;
    case IDC_CW_EXIT:
        // Exit from this window ends the program as the frame's own Exit does.
        if (g_hLoginFrame && IsWindow(g_hLoginFrame))
            SendMessageA(g_hLoginFrame, WM_CLOSE, 0, 0);
        else
            DestroyWindow(hWnd);
        break;
    default:
        if (IsSharedWindowCommand(LOWORD(wParam)))
            FrameServiceTook(hWnd, WM_COMMAND, wParam, lParam);
        break;
    }
}

// A finished diagnostics run leaves its report for the feed server's support staff.
void OnDiagnosticsDone()
{
    // Without a report file nothing is uploaded, but the run is stopped either way.
    if (GetFileAttributesA(kConnDiagFile) != INVALID_FILE_ATTRIBUTES)
        LinkNotify(LE_UPLOAD_FILE, CON_FEED, kConnDiagFile);
    StopConnDiagnostics(3);
}

LRESULT CALLBACK ConnWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The frame's view services see the window's activation, menus and end as every view's
    // (the z-order list, the menus, the registry entry the frame gave it).
    switch (uMsg) {
    case WM_ACTIVATE:
    case WM_MDIACTIVATE:
    case WM_NCACTIVATE:
    case WM_INITMENUPOPUP:
    case WM_DESTROY:
        // Only a WM_ACTIVATE the frame took ends here. The others go on whatever the answer,
        // because WM_MDIACTIVATE and WM_DESTROY have work to do in the second switch and the rest
        // need the default handling.
        if (FrameServiceTook(hWnd, uMsg, wParam, lParam) && uMsg == WM_ACTIVATE)
            return 0;
        break;
    default: break;
    }
    switch (uMsg) {
    case WM_INITDIALOG: OnInitDialog(hWnd); return TRUE;
    case WM_COMMAND: OnCommand(hWnd, wParam, lParam); return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (FrameServiceTook(hWnd, uMsg, wParam, lParam))
            return 0;
        break;
    case WM_MDIACTIVATE:
        // Both the window losing activation and the one gaining it get this message; lParam names
        // the one gaining it, so the branch runs only when this window comes to the front.
        if (reinterpret_cast<HWND>(lParam) == hWnd) {
            // Posted rather than sent, so the focus moves to the password field after the
            // activation has finished. TRUE says that wParam is a control's handle and not a
            // direction.
            PostMessageA(hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(hWnd, IDC_CW_PASSWORD)), TRUE);
            BuildPrintSubmenu(g_hLoginFrame);
        }
        break;
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of wParam for itself, so they are masked off before the
        // compare. While no Connect is active the message falls through to the default procedure,
        // which closes the window.
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            // Closing while connected only hides it; the window lives until the program ends.
            if (g_bConnectActive) {
                ShowWindow(hWnd, SW_HIDE);
                if (g_hLoginFrame)
                    PostMessageA(g_hLoginFrame, WM_COMMAND, MAKEWPARAM(6307, g_bConnectActive ? 1 : 0), 0);
                return 0;
            }
        }
        break;
    case UM_CONNDIAG_DONE: OnDiagnosticsDone(); return 0;
    // The print dialog's answer: the frame prints the window's picture.
    case 5856: FrameServiceTook(hWnd, uMsg, wParam, lParam); return 0;
    case WM_DESTROY:
        // The diagnostics window goes first, then both handles are cleared, so that
        // GetConnectionWindow answers null and the next CreateConnectionWindowView makes a new
        // window.
        if (hWnd == s_hConnWnd) {
            DestroyDiagWindow();
            s_hConnWnd = nullptr;
            s_hConnView = nullptr;
        }
        break;
    default: break;
    }
    return DefMDIChildViewProc(hWnd, uMsg, wParam, lParam);
}

// A slot's host list back to its one usable placeholder entry, none tried yet.
void ResetToNoHost(ConPort* p)
{
    strcpy(p->szCurrentHost, "0.0.0.0");
    strcpy(p->aszHosts[0], "0.0.0.0");
    p->abHostUsable[0] = 1;
    p->nHostCount = 1;
    // -1 is outside the list, so GetCurrentDirectoryHost returns an empty string and
    // SelectDirectoryHost leaves "none tried" in place when it finds no match.
    p->nCurrentHost = -1;
}

} // namespace

// ---- the socket layer's connection window state ----

ConnWndState* GetConnWndState() { return &s_ConnWnd; }

// Takes slots 0 to 10 and ignores others. Text longer than the slot's array is cut, not overrun.
void SetConnWndSlotText(int nSlot, const char* pszText)
{
    if (nSlot >= 0 && nSlot <= 10)
        snprintf(s_ConnWnd.aszSlotText[nSlot], sizeof(s_ConnWnd.aszSlotText[nSlot]), "%s", pszText);
}

// The closed mark is dropped for a connection on any slot, but only the feed and directory slots
// run ConnectStep. The last argument, 1 for the feed and 0 for the directory, travels on as the
// login state.
void ConnWndNewConnection(int nSlot)
{
    s_ConnWnd.bFeedClosed = false;
    if (nSlot == CON_FEED || nSlot == CON_DNS)
        ConnectStep(nSlot, g_ConPort[nSlot].szCurrentHost, nSlot == CON_FEED ? 1 : 0);
}

void ConnWndClearConnection()
{
    // Writes the status only while bFeedClosed is set; ConnWndNewConnection clears that flag, so a
    // new connection's status text is not replaced by "Closed".
    if (s_hConnWnd && s_ConnWnd.bFeedClosed)
        SetDlgItemTextA(s_hConnWnd, IDC_CW_STATUS, "Closed");
}

void ConnWndFreeGraph() {}

// The press is counted and announced even without a window. The command is posted, not sent, so
// the connect runs from the message loop after the caller has returned, and not inside the socket
// handling that may have asked for it.
void PressConnectButton()
{
    ++s_ConnWnd.nConnectPresses;
    LinkNotify(LE_CONNECT_PRESSED, -1);
    if (s_hConnWnd) {
        s_bRepeatPress = true;
        PostMessageA(s_hConnWnd, WM_COMMAND, IDC_CW_CONNECT, 0);
    }
}

// ---- the window ----

HWND CreateConnectionWindowView(HINSTANCE hInst, HWND hMDIClient)
{
    // An existing window, perhaps hidden by a Connect or by closing it, is shown and activated
    // again. The pump handlers are installed only on the path that makes a new one.
    if (s_hConnWnd && IsWindow(s_hConnWnd)) {
        ShowWindow(s_hConnWnd, SW_SHOW);
        SendMessageA(hMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(s_hConnWnd), 0);
        return s_hConnWnd;
    }
    InstallLoginPumpHandlers();
    InstallLinkToolPumpHandlers();
    s_hConnView = vwCreateMDIChildView(hInst, VIEW_CONNECTION_ID, hMDIClient,
                                        reinterpret_cast<VIEWPROC>(ConnWndProc), nullptr);
    if (!s_hConnView)
        return nullptr;
    HWND hWnd = vwGetViewWindow(s_hConnView);
    s_hConnWnd = hWnd;
    vwSetViewCaption(s_hConnView, "TCP Client Connection");
    if (vwShowMDIChildView(s_hConnView) < 0)
        return nullptr;
    return s_hConnWnd;
}

// IsWindow is asked as well as null, so a handle whose window has already gone is reported as no
// window.
HWND GetConnectionWindow() { return s_hConnWnd && IsWindow(s_hConnWnd) ? s_hConnWnd : nullptr; }

void HideConnectionWindow()
{
    if (HWND h = GetConnectionWindow())
        ShowWindow(h, SW_HIDE);
}

void SetConnectionWindowAccount(const char* pszAccount)
{
    if (HWND h = GetConnectionWindow())
        SetDlgItemTextA(h, IDC_CW_ACCOUNT, pszAccount);
}

HWND GetConnDiagWindow() { return s_hDiagWnd; }

// Writes the two fields only when a counter differs from what was last shown, which spares
// repaints when called often. The reset to 0 in ConnectStep counts as a change and appears at the
// next call.
void ConnWndShowCounters()
{
    if (s_ConnWnd.nCounterA == s_ConnWnd.nShownA && s_ConnWnd.nCounterB == s_ConnWnd.nShownB)
        return;
    s_ConnWnd.nShownA = s_ConnWnd.nCounterA;
    s_ConnWnd.nShownB = s_ConnWnd.nCounterB;
    SetStat(IDC_CW_OPEN_QUOTES, s_ConnWnd.nCounterA);
    SetStat(IDC_CW_LEVEL2, s_ConnWnd.nCounterB);
}

void ConnWndShowTraffic(int nQueuedFeedMsgs, int nAvgBytesIn, int nBytesIn, int nOrderServerMsgs)
{
    SetStat(IDC_CW_MESSAGES, nQueuedFeedMsgs);
    SetStat(IDC_CW_AVG_IN, nAvgBytesIn);
    SetStat(IDC_CW_BYTES_IN, nBytesIn);
    SetStat(IDC_CW_ACC_STATS, nOrderServerMsgs);
}

void ConnWndShowCompression(int nMs) { SetStat(IDC_CW_COMPRESSION, nMs); }

void ConnWndAbortDone()
{
    if (HWND h = GetConnectionWindow())
        EnableButtons(h, true);
}

void LoadLoginIntoWindow(HWND hWnd)
{
    LoadLoginRecord(LOGIN_FILE_NAME, &g_LoginRec);
    const tdLoginRec& r = g_LoginRec;
    // A support login is one whose first four characters match g_szSupportCode; an empty code
    // matches nobody. Only then is the saved host name shown, everyone else gets "AUTO".
    bool bSupport = g_szSupportCode[0] && strncmp(r.UserName, g_szSupportCode, 4) == 0;
    SetDlgItemTextA(hWnd, IDC_CW_HOST, bSupport && r.HostName[0] ? r.HostName : "AUTO");
    SetDlgItemTextA(hWnd, IDC_CW_INET_DNS, "AUTO");
    SetDlgItemTextA(hWnd, IDC_CW_DIRECT_DNS, "AUTO");
    SetDlgItemTextA(hWnd, IDC_CW_GATEWAY, "AUTO");
    SetDlgItemTextA(hWnd, IDC_CW_LINEID, r.LineId);
    SetDlgItemTextA(hWnd, IDC_CW_USER, r.UserName);
    char szDomain[17];
    snprintf(szDomain, sizeof(szDomain), "%.16s", r.Domain);
    SetDlgItemTextA(hWnd, IDC_CW_DOMAIN, szDomain);
    SetDlgItemTextA(hWnd, IDC_CW_PROXY_PORT, r.ProxyPort);
    SetDlgItemTextA(hWnd, IDC_CW_PROXY_ADDR, r.ProxyAddress);
    char szAccount[16];
    snprintf(szAccount, sizeof(szAccount), "%.15s", r.Account);
    SetDlgItemTextA(hWnd, IDC_CW_ACCOUNT, szAccount);
    // The saved password is filled in for these two domains only. For any other domain the field
    // starts empty, and the Connect command refuses to go on until one is typed.
    bool bDemo = strcmp(r.Domain, "DEMO1") == 0 || strcmp(r.Domain, "DEMOQJT") == 0;
    SetDlgItemTextA(hWnd, IDC_CW_PASSWORD, bDemo ? r.Password : "");
    CheckDlgButton(hWnd, IDC_CW_SOCKS, strcmp(r.UseSocks5, "1") == 0 ? BST_CHECKED : BST_UNCHECKED);
    // DirectConnect '1' with DirectOnly '1' ticks the first box; DirectConnect '1' alone ticks the
    // failover box. ReadConnectionFields writes the same pairs back, so both places have to change
    // together.
    bool bDirect = r.DirectConnect == '1';
    CheckDlgButton(hWnd, IDC_CW_DIRECT, bDirect && r.DirectOnly == '1' ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hWnd, IDC_CW_DIRECT_FAILOVER, bDirect && r.DirectOnly != '1' ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hWnd, IDC_CW_DIAG, BST_UNCHECKED);
    // The files are closed first: a store still open over a deleted file would keep writing
    // into it, and the next open would not make it anew.
    LinkNotify(LE_HISTORY_FILES_CLOSE, -1);
    DeleteFileA("US1.VFM");
    FreeSymbolLists();
    DeleteFileA("TOS.VFM");
    LinkNotify(LE_HISTORY_FILES_DELETED, -1);
}

// pszOut must hold at least 20 bytes. It comes back empty when no host has been tried (index -1)
// or the index is past the table.
void GetCurrentDirectoryHost(char* pszOut)
{
    const ConPort* p = &g_ConPort[CON_DNS];
    pszOut[0] = 0;
    if (p->nCurrentHost >= 0 && p->nCurrentHost < CON_MAX_HOSTS)
        snprintf(pszOut, 20, "%s", p->aszHosts[p->nCurrentHost]);
}

// Needs nHostCount set first, as only that many entries are searched. The first match wins when a
// host is listed twice; with no match or an empty name the current index stays as it was.
void SelectDirectoryHost(const char* pszHost)
{
    if (!pszHost || !pszHost[0])
        return;
    ConPort* p = &g_ConPort[CON_DNS];
    int n = p->nHostCount > CON_MAX_HOSTS ? CON_MAX_HOSTS : p->nHostCount;
    for (int i = 0; i < n; ++i)
        if (strcmp(p->aszHosts[i], pszHost) == 0) {
            p->nCurrentHost = i;
            return;
        }
}

// Returns 1 when the directory slot has at least one host to try, otherwise 0, and
// ConnectToServers then stops. The login record is saved before the directory entries are built,
// so what the user typed is kept even when the result is 0.
int ReadConnectionFields(HWND hWnd)
{
    char szRemembered[20];
    // Taken before ResetToNoHost wipes the slot's list. SelectDirectoryHost looks it up in the new
    // list at the end, so a reconnect begins at the same directory server if it is still listed.
    GetCurrentDirectoryHost(szRemembered);
    // The saved record is loaded first, so members with no field in the window keep their values
    // when the record is written back below.
    LoadLoginRecord(LOGIN_FILE_NAME, &g_LoginRec);
    tdLoginRec& r = g_LoginRec;
    char szHost[32], szInet[32], szDirect[32], szGateway[32], szLine[8];
    const int kAddr[4] = {IDC_CW_HOST, IDC_CW_INET_DNS, IDC_CW_DIRECT_DNS, IDC_CW_GATEWAY};
    char* aszAddr[4] = {szHost, szInet, szDirect, szGateway};
    // A blank field gets "AUTO" in the window but not in these buffers. The addresses are
    // therefore read a second time further down, where "AUTO" counts as not typed.
    for (int i = 0; i < 4; ++i) {
        GetTrimmed(hWnd, kAddr[i], aszAddr[i], 32);
        if (!aszAddr[i][0])
            SetDlgItemTextA(hWnd, kAddr[i], "AUTO");
    }
    GetTrimmed(hWnd, IDC_CW_LINEID, szLine, sizeof(szLine));
    if (!szLine[0])
        SetDlgItemTextA(hWnd, IDC_CW_LINEID, "1");
    GetTrimmed(hWnd, IDC_CW_DOMAIN, r.Domain, 16);
    GetTrimmed(hWnd, IDC_CW_USER, r.UserName, 16);
    GetField(hWnd, IDC_CW_PASSWORD, r.Password, 32);
    GetTrimmed(hWnd, IDC_CW_PROXY_ADDR, r.ProxyAddress, 32);
    GetTrimmed(hWnd, IDC_CW_PROXY_PORT, r.ProxyPort, 6);
    // Host Name: feed host [":" port, support users] [";" feed gateway].
    char szFull[128];
    GetField(hWnd, IDC_CW_HOST, szFull, sizeof(szFull));
    memset(r.GatewayPart, 0, sizeof(r.GatewayPart));
    // The gateway is split off before the port is looked for. "feed1:7000;gw1" gives gateway
    // "gw1"; for a user name beginning with "!" the host becomes "feed1" and the port override
    // 7000. For other users the host stays "feed1:7000" and the override stays 0.
    if (char* pSemi = strchr(szFull, ';')) {
        *pSemi = 0;
        snprintf(r.GatewayPart, sizeof(r.GatewayPart), "%.31s", pSemi + 1);
    }
    szFull[31] = 0;
    Trim(szFull);
    snprintf(r.HostName, sizeof(r.HostName), "%s", szFull);
    g_nFeedPortOverride = 0;
    if (char* pColon = strchr(r.HostName, ':')) {
        if (r.UserName[0] == '!') {
            int n = atoi(pColon + 1);
            // A negative port becomes 0, the value for no override; text that is not a number also
            // gives 0 from atoi.
            g_nFeedPortOverride = n < 0 ? 0 : n;
            *pColon = 0;
        }
    }
    GetTrimmed(hWnd, IDC_CW_ACCOUNT, r.Account, 16);
    // Only a to z are raised, whatever the locale. The case matters because ClearSlotTables
    // compares a slot's account with this one by strcmp.
    for (char* p = r.Account; *p; ++p)
        if (*p >= 'a' && *p <= 'z')
            *p = static_cast<char>(*p - 'a' + 'A');
    snprintf(g_szLoginAccount, sizeof(g_szLoginAccount), "%s", r.Account);
    GetTrimmed(hWnd, IDC_CW_INET_DNS, szInet, 32);
    GetTrimmed(hWnd, IDC_CW_DIRECT_DNS, szDirect, 32);
    GetTrimmed(hWnd, IDC_CW_LINEID, r.LineId, 6);
    GetTrimmed(hWnd, IDC_CW_GATEWAY, szGateway, 32);
    snprintf(r.UseSocks5, sizeof(r.UseSocks5), "%s", IsChecked(hWnd, IDC_CW_SOCKS) ? "1" : "");
    if (IsChecked(hWnd, IDC_CW_DIRECT_FAILOVER)) {
        r.DirectConnect = '1';
        r.DirectOnly = 0;
    } else if (IsChecked(hWnd, IDC_CW_DIRECT)) {
        r.DirectConnect = '1';
        r.DirectOnly = '1';
    } else {
        r.DirectConnect = r.DirectOnly = 0;
    }
    // A failed save is only logged; the connect goes on with the record in memory.
    if (!SaveLoginRecord(LOGIN_FILE_NAME, &r))
        LogEvent("Cannot write %s", LOGIN_FILE_NAME);
    g_bConnDiagOn = IsChecked(hWnd, IDC_CW_DIAG);
    // Read from the window again because r.HostName may have lost its port and gateway parts. This
    // has to come before the fields are set back to "AUTO" just below, or the program's own
    // presses would put back "AUTO".
    GetField(hWnd, IDC_CW_HOST, s_Saved.szHost, sizeof(s_Saved.szHost));
    snprintf(s_Saved.szInet, sizeof(s_Saved.szInet), "%s", szInet);
    snprintf(s_Saved.szDirect, sizeof(s_Saved.szDirect), "%s", szDirect);
    snprintf(s_Saved.szGateway, sizeof(s_Saved.szGateway), "%s", szGateway);
    if (r.UserName[0] != '!')
        for (int nId : kAddr)
            SetDlgItemTextA(hWnd, nId, "AUTO");
    s_ConnWnd.nCounterA = s_ConnWnd.nCounterB = 0;

    ConPort* p = &g_ConPort[CON_DNS];
    ResetToNoHost(p);
    p->wServerPort = 3551;
    p->bCompressed = 1;
    p->nSecurity = CON_SEC_DES3;

    ClearConnectionManager();
    int nCount = 0;
    bool bTyped = false;
    if (r.DirectConnect != '1') {
        if (Typed(szInet)) {
            bTyped = true;
            int rc = Typed(szGateway) ? SetGatewayAddress(szGateway, szInet) : SetDnsAddress(szInet);
            if (!rc)
                return 0;
            nCount = 1;
        } else {
            nCount = ReadDnsFile("DNSNEW.CFG", 0);
        }
    } else {
        if (Typed(szGateway)) {
            bTyped = true;
            if (!SetGatewayAddress(szGateway, szDirect))
                return 0;
            nCount = 1;
        } else if (Typed(szDirect)) {
            bTyped = true;
            SetDnsAddress(szDirect);
            nCount = 1;
        } else {
            // The second file is read from index nCount and its result becomes the new total, so
            // the direct servers stand ahead of the ordinary ones: with 2 direct entries the next
            // one goes in at index 2. Direct only leaves the second file out.
            nCount = ReadDnsFile("DNSDIRNEW.CFG", 0);
            if (r.DirectOnly != '1')
                nCount = ReadDnsFile("DNSNEW.CFG", nCount);
        }
    }
    // A typed address has set nCount to 1, so the default file is read only when the other files
    // gave nothing. Direct only never falls back to it and ends in the message below.
    if (nCount == 0 && r.DirectOnly != '1')
        nCount = ReadDnsDefaults("DNSDEF.CFG", 0);
    // A typed address overrides the remembered server, so nothing is reselected at the end.
    if (bTyped)
        szRemembered[0] = 0;
    p->nHostCount = nCount > CON_MAX_HOSTS ? CON_MAX_HOSTS : nCount;
    if (nCount == 0) {
        ConnMgrBox("No DNS Entries found. Please Enter DNS Entry Manually", "Error");
        return 0;
    }
    if (strcmp(r.UseSocks5, "1") == 0) {
        // INADDR_NONE means the text is not a dotted address, so it is looked up as a name;
        // gethostbyname blocks this thread until it answers. The result goes into the record in
        // memory after the save, so the file keeps the name as typed.
        if (inet_addr(r.ProxyAddress) == INADDR_NONE) {
            hostent* h = gethostbyname(r.ProxyAddress);
            if (h && h->h_length == 4) {
                in_addr a;
                memcpy(&a, h->h_addr_list[0], 4);
                snprintf(r.ProxyAddress, sizeof(r.ProxyAddress), "%s", inet_ntoa(a));
            } else {
                r.ProxyAddress[0] = 0;
            }
        }
        p->bUseProxy = 1;
        snprintf(p->szProxyHost, sizeof(p->szProxyHost), "%.19s", r.ProxyAddress);
        // Only the low 16 bits are kept: "1080" gives 1080, while "70000" gives 4464 (70000 -
        // 65536).
        p->nProxyPort = static_cast<unsigned int>(atoi(r.ProxyPort)) & 0xFFFF;
    }
    SelectDirectoryHost(szRemembered);
    g_bSupportUser = r.UserName[0] == '!';
    return 1;
}

// A demo login shows on the MDI client's background (the class's brush, so every client of
// the program shows it); the brush it had is put back by the next login that is not a demo.
static void ShowDemoBackground(HWND hClient, bool bDemo)
{
    // A class may have a null background brush, so the handle alone cannot tell whether one was
    // remembered; the flag does.
    static HBRUSH s_hRemembered;
    static bool s_bRemembered;
    char szClass[16] = "";
    if (!hClient || !GetClassNameA(hClient, szClass, sizeof(szClass)) || _stricmp(szClass, "MDIClient") != 0)
        return; // free windows: no MDI client to colour
    HBRUSH hDemo = GetSysColorBrush(2);
    HBRUSH hNow = reinterpret_cast<HBRUSH>(GetClassLongPtrA(hClient, GCLP_HBRBACKGROUND));
    if (bDemo) {
        // On a second demo login in a row the class already has the demo brush. Without this test
        // it would be remembered as the original, and the real one would be lost.
        if (hNow != hDemo) {
            s_hRemembered = hNow;
            s_bRemembered = true;
        }
        SetClassLongPtrA(hClient, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(hDemo));
    } else if (s_bRemembered) {
        SetClassLongPtrA(hClient, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(s_hRemembered));
        s_bRemembered = false;
    }
    InvalidateRect(hClient, nullptr, TRUE);
}

// Clears what the last session left, reads the fields, then activates the account and applies the
// proxy. The clearing comes first, so it has been done even when ReadConnectionFields returns 0
// and nothing after it runs.
void ConnectToServers(HWND hWnd)
{
    g_ConnMgr.nDirectoryAttempts = 1;
    g_nDirectoryConnects = 1;
    SetFocus(GetDlgItem(hWnd, IDC_CW_CONNECT));
    LogEvent("IDC_CONNECT");
    EnableButtons(hWnd, false);
    // A new login: the command link's count of refused login checks starts again, and so do
    // the slots' waits after refused certificates.
    ResetLinkLoginGuard();
    ResetTlsRefusals();
    ResetTradingLinkLossNotice();
    LogTrace("IDC_CONNECT2");
    g_dwConnectDeadline = GetTickCount();
    KeepFeedMsg60(nullptr, 0);
    LinkNotify(LE_HISTORY_FILES_CLOSE, -1);
    DeleteFileA("US1.VFM");
    LinkNotify(LE_HISTORY_FILES_DELETED, -1);
    MsgQueueClear(&g_SysMsgQueue);
    LinkNotify(LE_MAIN_REDRAW, -1);
    LinkNotify(LE_CLEAR_PORT_TABLES, -1);
    ResetAccountMonitor();
    DestroyMessageListPopup();
    // A press made while the directory link of the last login is still up (the feed went away
    // first) must log in to the directory again, so the link is closed as the program's own
    // close before the directory entries are built anew.
    ConPort* pDns = &g_ConPort[CON_DNS];
    if (pDns->bSocketOpen) {
        // Marked as expected only if the link had really connected. The mark and the hold are set
        // ahead of the close, so that they are already in place when CloseConPort runs.
        g_abExpectedClose[CON_DNS] = pDns->bConnected != 0;
        pDns->bHold = 1;
        CloseConPort(CON_DNS);
    }
    if (!ReadConnectionFields(hWnd)) {
        // The connect stops here with Abort enabled, as after a refused directory gateway.
        return;
    }
    // Any domain containing "DEMO" gets the demo background, which is a wider test than the two
    // exact names whose password is filled in by LoadLoginIntoWindow.
    ShowDemoBackground(GetParent(hWnd), strstr(g_LoginRec.Domain, "DEMO") != nullptr);
    // After a Connect the window stays in view only for diagnostics; otherwise it is hidden, not
    // destroyed, and CreateConnectionWindowView brings it back.
    if (g_bConnDiagOn)
        ShowWindow(hWnd, SW_SHOW);
    else
        ShowWindow(hWnd, SW_HIDE);
    // The feed-closed handling reconnects only a session that reached its directory servers.
    snprintf(s_ConnWnd.szSavedServer, sizeof(s_ConnWnd.szSavedServer), "%s", g_ConPort[CON_DNS].aszHosts[0]);
    // From here on closing the window only hides it.
    g_bConnectActive = true;
    if (!AccountDbExists())
        CreateAccountDb();
    // A store that holds no account yet (only its reserved record 0) counts as cleared: the
    // first account login sends its login message.
    if (g_Kdf.GetAccountCount() <= 1)
        g_bKdfFirstLogin = true;
    ActivateLoginAccount(g_LoginRec.Account);
    ApplyDnsProxy();
}

void ConnectStep(int nSlot, const char* pszName, int nParam)
{
    LinkNotify(LE_TRADING_BOX_CLOSE, nSlot);
    SetLoginStatus(1);
    if (nSlot == CON_DNS) {
        WIN32_FIND_DATAA fd;
        // FindFirstFileA returns names without a path, and both patterns are searched in the
        // current directory, so the delete reaches the same files. Only the directory slot does
        // this; a feed connection leaves the files alone.
        for (const char* pszPattern : {"*.5", "*.vfm"}) {
            HANDLE h = FindFirstFileA(pszPattern, &fd);
            if (h == INVALID_HANDLE_VALUE)
                continue;
            do {
                if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    DeleteFileA(fd.cFileName);
            } while (FindNextFileA(h, &fd));
            FindClose(h);
        }
        LogEvent("CONNECT TO DNS SERVER");
    } else {
        LogEvent("CONNECT TO CL/FEED SERVER");
    }
    MsgQueueClear(&g_ChartRequestQueue[0]);
    MsgQueueClear(&g_ChartRequestQueue[1]);
    if (HWND h = GetConnectionWindow()) {
        // The port the slot's socket went to: a fixed number here would name a server port
        // other than the one the trader's connection uses.
        char sz[96];
        // A slot outside the table shows port 0 instead of reading past the end of g_ConPort.
        const int nPort = nSlot >= 0 && nSlot < NUM_CONPORTS ? g_ConPort[nSlot].wServerPort : 0;
        snprintf(sz, sizeof(sz), "Connected to %s on port %d", pszName ? pszName : "", nPort);
        SetDlgItemTextA(h, IDC_CW_STATUS, sz);
    }
    s_ConnWnd.nCounterA = s_ConnWnd.nCounterB = 0;
    // With a frame the login state goes through it by SendMessageA, without one it is handled
    // directly. Both finish before the views are told below.
    if (g_hLoginFrame)
        SendMessageA(g_hLoginFrame, UM_LINK_LOGINSTATE, 0, nParam);
    else
        OnLoginStateMessage(nParam);
    LinkViewMsg m = {WM_COMMAND, 1292, 0};
    LinkNotify(LE_SEND_TO_VIEWS, 20, &m);
}

void ReportPortEvent(const char* pszText, int nSlot)
{
    if (!s_hDiagWnd || !g_bConnDiagOn || nSlot < 0 || nSlot >= NUM_CONPORTS)
        return;
    SYSTEMTIME st;
    GetLocalTime(&st);
    char szTime[16], szName[16];
    snprintf(szTime, sizeof(szTime), "%02d:%02d:%02d", st.wHour, st.wMinute, st.wSecond);
    GetConPortTypeName(nSlot, szName, sizeof(szName));
    const ConPort* p = &g_ConPort[nSlot];
    char sz[256];
    snprintf(sz, sizeof(sz), "%s: %s %s%s%s%s: %s : %d", szTime, pszText, UsesGatewayLogin(nSlot) ? "Gateway->" : "",
             strcmp(g_LoginRec.UseSocks5, "1") == 0 ? "SOCKS5 " : "",
             g_LoginRec.DirectConnect == '1' && nSlot == CON_DNS ? "DIRECT " : "", szName, p->szCurrentHost,
             p->wServerPort);
    AppendDiagLine(sz);
}

// -1 clears the tables of all slots. For a single slot they are cleared only if it carries the
// account now logged in; for another account the monitor slot resets the account monitor, and the
// tables stay.
void ClearSlotTables(int nSlot)
{
    LinkNotify(LE_MAIN_REDRAW, -1);
    if (nSlot == -1) {
        LinkNotify(LE_CLEAR_PORT_TABLES, -1);
        ResetAccountMonitor();
        DestroyMessageListPopup();
        return;
    }
    if (nSlot >= 0 && nSlot < NUM_CONPORTS && strcmp(g_ConPort[nSlot].szAccount, g_LoginRec.Account) != 0) {
        if (nSlot == CON_MONITOR)
            ResetAccountMonitor();
        return;
    }
    LinkNotify(LE_CLEAR_SLOT_PORT_TABLES, nSlot);
    DestroyMessageListPopup();
}

// Eight bytes are the least accepted because the longest names, "CLTRADE", "MONITOR" and
// "UNKNOWN", have seven characters and a terminator. A smaller buffer is set empty. An unknown
// slot writes "UNKNOWN" and still returns false.
bool GetConPortTypeName(int nSlot, char* pszOut, int cbOut)
{
    if (!pszOut || cbOut < 8) {
        if (pszOut && cbOut > 0)
            pszOut[0] = 0;
        return false;
    }
    const char* psz = nSlot == 0 ? "FEED" : nSlot == 1 ? "CLTRADE" : nSlot == 2 ? "DNS" : nSlot == 8 ? "OMS"
                    : nSlot == 9 ? "MONITOR" : nSlot == 10 ? "CLS" : nullptr;
    snprintf(pszOut, static_cast<size_t>(cbOut), "%s", psz ? psz : "UNKNOWN");
    return psz != nullptr;
}

void SetConPortDefaults()
{
    for (int i = 0; i < NUM_CONPORTS; ++i) {
        ConPort* p = &g_ConPort[i];
        strcpy(p->szLocalAddr, "AUTO");
        ResetToNoHost(p);
        p->wServerPort = 0;
        p->bHold = 1;
        // The directory slot starts uncompressed; ReadConnectionFields turns its compression on,
        // with its port and security, at each Connect.
        p->bCompressed = i != CON_DNS;
        p->bUseProxy = 0;
        p->nSocksMethod = 0;
        p->nProxyPort = 0;
        strcpy(p->szProxyHost, "0.0.0.0");
        p->nSocksVersion = 5;
        p->nBlockSize = 64;
    }
    UscSocket* u = &g_UscSocket[0];
    strcpy(u->szBindAddr, "AUTO");
    // A listen port of 0 in the settings means none was set, so USC_LINK_PORT is used.
    u->wPort = g_LinkSettings.wListenPort ? g_LinkSettings.wListenPort : static_cast<unsigned short>(USC_LINK_PORT);
    snprintf(u->szAllowList, sizeof(u->szAllowList), "%s", g_LinkSettings.szListenAcl);
    u->nIdleCloseSeconds = USC_IDLE_CLOSE_SECONDS;
    u->nBlockSize = 64;
}
