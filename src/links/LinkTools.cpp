// The links' small services: developer dumps, the message list pop-up, the alert notice, the
// duplicate-order prompt, the periodic view refresh, the feed clock, the link-letter hand-off,
// the symbol and exchange-state messages, the print submenu, the monitor re-login and two
// text routines.
#include "links/LinkTools.h"

#include <stdio.h>
#include <string.h>

#include "feed/Feed.h"
#include "feed/FeedWindows.h"
#include "links/ConPort.h"
#include "links/AccountDb.h"
#include "links/Kdf.h"
#include "links/LinkDispatch.h"
#include "links/LinkHost.h"
#include "links/LinkNeighbours.h"
#include "links/LinkTls.h"
#include "links/LoginRecord.h"
#include "links/LoginSequence.h"
#include "links/StatusLine.h"
#include "quellstore.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"

namespace {

// Gathers unrelated small services that reach the rest of the program through a replaceable table
// of function pointers; an empty table stands in when none is set, and a pointer is tested before
// it is called. Message handlers check the body length, copy fields out and store them before
// telling the views. The message list and the alert notice are windows whose handles and last
// positions live in globals and statics here. ViewRefreshTick counts its calls to spread slower
// work over many ticks. The shared state is plain static data with no lock around it.
const LinkToolHooks kNoHooks = {};
const LinkToolHooks* s_pHooks = &kNoHooks;

const LinkToolHooks& H() { return *s_pHooks; }

// View types the periodic refresh walks (the frame's registry codes).
enum {
    VT_OPTION_ANALYSIS = 20, VT_ACCOUNT_MONITOR = 30, VT_PORTFOLIO_ANALYSIS = 40,
    VT_QUICK_QUOTE = 50, VT_LEVEL2 = 60, VT_TRADE_SUMMARY = 100, VT_PNL_SUMMARY = 105,
    VT_STOCK_LOAN = 170, VT_MESSAGE_LOG = 180, VT_BATCH_ORDER = 201, VT_BATCH_ORDER2 = 202,
    VT_TICKER = 300, VT_SPINDREL = 460, VT_SPREAD_TICKET = 470, VT_SPREAD_CXLREP = 490,
    MAX_VIEWS = 127
};

void DebugLog(int nCode, const char* pszLine)
{
    if (H().pfnDebugLog)
        H().pfnDebugLog(nCode, pszLine);
}

bool DebugCodeOn(int nCode) { return H().pfnDebugCodeOn && H().pfnDebugCodeOn(nCode); }

// ph must have room for MAX_VIEWS handles. The count is clamped before use: -1 becomes 0 and 200
// becomes 127, so a caller's loop stays inside its array.
int ViewsOfType(int nType, HWND* ph)
{
    if (!H().pfnGetViewsOfType)
        return 0;
    int n = H().pfnGetViewsOfType(ph, nType, MAX_VIEWS);
    return n < 0 ? 0 : n > MAX_VIEWS ? MAX_VIEWS : n;
}

// Works on a list fetched beforehand, so a view opened by fn is not visited in the same pass. Null
// handles are skipped.
template <typename Fn> void ForEachView(int nType, Fn fn)
{
    HWND ah[MAX_VIEWS];
    int n = ViewsOfType(nType, ah);
    for (int i = 0; i < n; ++i)
        if (ah[i])
            fn(ah[i]);
}

} // namespace

// Keeps the pointer and not a copy, so the table has to live as long as it is installed. Null goes
// back to the empty table, which lets H() dereference without a test.
void SetLinkToolHooks(const LinkToolHooks* pHooks) { s_pHooks = pHooks ? pHooks : &kNoHooks; }

// ---- developer dumps ----

void DumpAccountDb(bool bActiveOnly)
{
    DebugLog(6, "Account DB dump initiated");
    int nAccounts = 0, nOrders = 0, nDetails = 0, nMaxOrders = 0, nMaxDetails = 0;
    int nCount = g_Kdf.GetAccountCount();
    // Account numbers run from 1 up to and including the count; a number without a record is
    // passed over.
    for (int nId = 1; nId <= nCount; ++nId) {
        KDF_ACCOUNT_REC rec = {};
        if (g_Kdf.GetAccountRec(nId, &rec) <= 0)
            continue;
        // The four bytes of the record the flags come from: the last byte (login flags), the
        // state byte (the first of the main program's bytes), and the two low bytes of the
        // capability word (the permission bits).
        uint8_t bLast = rec.bAccountFlags;
        uint8_t bState = rec.abMain56[0];
        uint32_t uCap = static_cast<uint32_t>(rec.nPermissions);
        uint8_t bCap0 = static_cast<uint8_t>(uCap), bCap1 = static_cast<uint8_t>(uCap >> 8);
        uint32_t uServerCap = 0;
        // The server's capability word begins at byte 1 of the array, which need not be aligned,
        // so it is copied rather than read through a cast.
        memcpy(&uServerCap, rec.abMain56 + 1, 4);
        uint32_t uState = bState;
        // Bits 0 and 1 are the ones printed below as LoginReq and LoginRdy; with bActiveOnly an
        // account needs at least one of them.
        if (bActiveOnly && !(bLast & 0x03))
            continue;
        ++nAccounts;
        char szName[16];
        CopyFieldText(szName, sizeof szName, rec.pszName ? rec.pszName : "", 15);
        // Extracts one bit as 0 or 1: for v = 0x12, bit 4 gives 1 and bit 0 gives 0.
        auto b = [](unsigned v, int nBit) { return static_cast<int>((v >> nBit) & 1); };
        char sz[1024];
        // Labels and values are matched by position alone, and the bits are not in numeric order.
        // A new label needs its argument at the same place in the list below.
        snprintf(sz, sizeof sz,
                 "Acct[%04d]: %16s DualPort:%d LoginReq:%d Loading:%d LoginRdy:%d Verified:%d "
                 "CurrAcct:%d DetReq:%d RecvingDet:%d DetailFeed:%d Expand:%d Monitor:%d "
                 "ForcedMonitor: %d ViewInAcctMon:%d Alloc:%d AllocAny:%d OnlyAllocDefs:%d "
                 "SetComms:%d AllowFac:%d ManualTickets:%d AllowPref:%d AllowMonitor:%d "
                 "AllowOverride:%d AllowShortLocate:%d Trader:%d ViewAcct:%d ViewAlloc:%d "
                 "ViewTrade:%d AcctAbbr:%s Cap:%ul ServerCap:%ul State:%ul",
                 nId, szName, static_cast<int>(bLast), b(bLast, 0), b(bState, 3), b(bLast, 1),
                 b(bState, 1), b(bLast, 4), b(bState, 7), b(bState, 4), b(bState, 6), b(bState, 2),
                 b(bLast, 3), b(bLast, 5), b(bState, 0), b(bCap1, 1), b(bCap1, 3), b(bCap1, 4),
                 b(bCap1, 2), b(bCap0, 5), b(bCap0, 3), b(bCap0, 2), b(bCap0, 1), b(bCap0, 0),
                 b(bState, 5), b(bCap0, 4), b(bCap0, 7), b(bCap1, 0), b(bCap0, 6), szName,
                 static_cast<unsigned>(uCap), static_cast<unsigned>(uServerCap),
                 static_cast<unsigned>(uState));
        DebugLog(6, sz);
        LogEvent("%s", sz);
        // Orders are walked and counted when code 7 is on, and details when code 8 is on as well.
        // With those codes off, the totals in the closing line stay 0 for accounts that do have
        // orders.
        if (!DebugCodeOn(7))
            continue;
        int nAcctOrders = 0, nAcctDetails = 0;
        for (tdBigTradeRec* p = FirstAccountTrade(szName); p; p = NextAccountTrade(szName)) {
            char szAcct[17], szSym[21], szNo[21];
            CopyFieldText(szAcct, sizeof szAcct, p->Trade.szAccount, sizeof p->Trade.szAccount);
            CopyFieldText(szSym, sizeof szSym, p->Trade.szSymbol, sizeof p->Trade.szSymbol);
            CopyFieldText(szNo, sizeof szNo, p->Trade.szOrderNo, sizeof p->Trade.szOrderNo);
            snprintf(sz, sizeof sz, "   Order[%05d] Acct:%15s, Symbol:%19s, OrderNo:%19s",
                     nAcctOrders, szAcct, szSym, szNo);
            DebugLog(7, sz);
            ++nAcctOrders;
            if (!DebugCodeOn(8))
                continue;
            int nOrderDetails = 0;
            // The account's executions are walked again from the start for each order and matched
            // by order number, so the work grows with orders times executions.
            for (tdBigTradeRec* d = FirstAccountExec(szName); d; d = NextAccountExec(szName)) {
                // The comparison is bounded by the field size, so an order number that fills its
                // field needs no terminator.
                if (strncmp(d->Trade.szOrderNo, p->Trade.szOrderNo, sizeof p->Trade.szOrderNo) != 0)
                    continue;
                char szDAcct[17], szDSym[21], szDNo[21], szStatus[12];
                CopyFieldText(szDAcct, sizeof szDAcct, d->Trade.szAccount, sizeof d->Trade.szAccount);
                CopyFieldText(szDSym, sizeof szDSym, d->Trade.szSymbol, sizeof d->Trade.szSymbol);
                CopyFieldText(szDNo, sizeof szDNo, d->Trade.szOrderNo, sizeof d->Trade.szOrderNo);
                snprintf(szStatus, sizeof szStatus, "%d", d->Trade.bStatus);
                snprintf(sz, sizeof sz,
                         "      Detail[%03d] Acct:%15s, Symbol:%19s, OrderNo:%19s, Status:%10s",
                         nOrderDetails, szDAcct, szDSym, szDNo, szStatus);
                DebugLog(8, sz);
                ++nOrderDetails;
            }
            nAcctDetails += nOrderDetails;
        }
        nOrders += nAcctOrders;
        nDetails += nAcctDetails;
        // The maxima are per account: accounts with 3 and 5 orders give a total of 8 and a maximum
        // of 5.
        if (nAcctOrders > nMaxOrders)
            nMaxOrders = nAcctOrders;
        if (nAcctDetails > nMaxDetails)
            nMaxDetails = nAcctDetails;
    }
    char sz[200];
    snprintf(sz, sizeof sz,
             "Account DB dump complete - dumped %d accounts, %d orders (Max %d) and %d details "
             "(Max %d)",
             nAccounts, nOrders, nMaxOrders, nDetails, nMaxDetails);
    DebugLog(6, sz);
}

// Known slots return a constant string and leave the buffer alone. Any other slot is written into
// pszBuf, slot 12 as "CLS-12" if it has no name of its own, so the result must not outlive that
// buffer.
const char* ConPortDumpName(int nSlot, char* pszBuf, size_t cch)
{
    switch (nSlot) {
    case CON_FEED: return "Feed";
    case CON_CLTRADE: return "CLS";
    case CON_DNS: return "DNS";
    case CON_OMS: return "OMS";
    case CON_MONITOR: return "AcctMon";
    default: snprintf(pszBuf, cch, "CLS-%d", nSlot); return pszBuf;
    }
}

const char* TlsModeText(int nMode)
{
    switch (nMode) {
    case 0: return "SSL_NONE";
    case 1: return "SSL_ZLIB";
    case 2: return "SSL_RLE";
    default: return "NO_SSL";
    }
}

void DumpConPorts()
{
    DebugLog(5, "ConPort dump initiated");
    for (int i = 0; i < NUM_CONPORTS; ++i) {
        const ConPort& c = g_ConPort[i];
        // An entry without a server port is left out of the dump.
        if (c.wServerPort == 0)
            continue;
        char szName[16], szId[40];
        const GUID& g = c.ConnectionId;
        snprintf(szId, sizeof szId, "%08lX-%04X-%04X", static_cast<unsigned long>(g.Data1),
                 g.Data2, g.Data3);
        int nSocket = c.hSocket == INVALID_SOCKET ? -1 : static_cast<int>(c.hSocket);
        // -1 stands for no socket here, and SslCompression also returns it for a socket without
        // TLS; both print as NO_SSL. A TLS connection gives 0, so SSL_NONE means TLS without
        // compression.
        int nMode = c.hSocket == INVALID_SOCKET || c.hSocket == 0 ? -1 : SslCompression(c.hSocket);
        const ConPortStats& s = c.Stats;
        char sz[900];
        snprintf(sz, sizeof sz,
                 "ConPort[%02d]: %7s, %15s[%5d], s%5d, %1d, %1d, %8s, %10s, %7s, %12s, %6s, %11s, "
                 "IN: BT%8ld, BS%8ld, BPS%8ld, BPSA%12ld, BPSM%12ld, BK%8ld, PK%8ld, BY%8ld "
                 "OUT: BT%8ld, BS%8ld, BPS%8ld, BPSA%12ld, BPSM%12ld, BK%8ld, PK%8ld, BY%8ld",
                 i, ConPortDumpName(i, szName, sizeof szName), c.szCurrentHost, c.wServerPort,
                 nSocket, c.nSecurity, c.bCompressed, TlsModeText(nMode),
                 c.bInUse ? "In Use" : "Not In Use", c.bHold ? "Hold" : "No Hold",
                 c.bConnected ? "Connected" : "Disconnected", c.bSocketOpen ? "Open" : "Closed",
                 szId, static_cast<long>(s.nBytesIn), static_cast<long>(s.nBytesInAtLastSec),
                 static_cast<long>(s.nBytesInLastSec), static_cast<long>(s.nBytesInAvg),
                 static_cast<long>(s.nBytesInPeak), static_cast<long>(s.nRecvCalls),
                 static_cast<long>(s.nMsgsIn), static_cast<long>(s.nSeconds),
                 static_cast<long>(s.nBytesOut), static_cast<long>(s.nBytesOutAtLastSec),
                 static_cast<long>(s.nBytesOutLastSec), static_cast<long>(s.nBytesOutAvg),
                 static_cast<long>(s.nBytesOutPeak), static_cast<long>(s.nSendCalls),
                 static_cast<long>(s.nMsgsOut), static_cast<long>(s.nBytesOutThisSec));
        DebugLog(5, sz);
        LogEvent("%s", sz);
    }
    DebugLog(5, "ConPort dump complete");
}

// ---- message list pop-up ----

HWND g_hMessageListWnd;
// Last screen position of the list, recorded just before the window is destroyed.
RECT g_rcMessageList;

void SizeMessageListWindow(int nExtra, HWND hWnd)
{
    // A null hWnd selects the program's own list window, the one case in which the window is also
    // placed on its monitor at the end.
    bool bProgram = !hWnd;
    if (bProgram)
        hWnd = g_hMessageListWnd;
    // The handle value -1 is a marker, not a window: CloseMessageList leaves it when the user
    // closed the list with Ctrl held down.
    if (!hWnd || hWnd == reinterpret_cast<HWND>(-1) || !IsWindow(hWnd))
        return;
    HWND hList = GetDlgItem(hWnd, IDC_MESSAGE_LIST);
    int nLines = hList ? static_cast<int>(SendMessageA(hList, LB_GETCOUNT, 0, 0)) : 0;
    if (nLines < 0)
        nLines = 0;
    HDC hdc = GetDC(hWnd);
    HGDIOBJ hOld = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    // The 16 is the line height used if the measurement fails.
    SIZE sz = {0, 16};
    GetTextExtentPoint32A(hdc, "W", 1, &sz);
    SelectObject(hdc, hOld);
    ReleaseDC(hWnd, hdc);
    int nLineHeight = sz.cy;
    // nExtra reserves room beyond the lines present. With 5 lines, nExtra 1 and a line height of
    // 16, n is 5, the window 5 * 16 + 47 = 127 high and the list 127 - 13 = 114. Twenty lines are
    // held at n = 9, giving 191, and an empty list gives 47.
    int n = nLines + nExtra - 1;
    if (n > 9)
        n = 9;
    if (n < 0)
        n = 0;
    int nHeight = n * nLineHeight + 47;
    SetWindowPos(hWnd, nullptr, 0, 0, 700, nHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (hList)
        SetWindowPos(hList, nullptr, 0, 0, 694, nHeight - (nLineHeight - 3),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Shown without activation, so the pop-up does not take the keyboard from the window being
    // used.
    ShowWindow(hWnd, SW_SHOWNOACTIVATE);
    if (bProgram)
        PlaceWindowOnItsMonitor(hWnd);
}

namespace {

void BringTopViewForward()
{
    HWND hTop = g_Host.pfnTopWindow ? g_Host.pfnTopWindow() : nullptr;
    if (hTop && IsWindow(hTop)) {
        BringWindowToTop(hTop);
        SetFocus(hTop);
    }
}

void CloseMessageList(HWND hDlg, bool bIgnore)
{
    // The rectangle has to be read while the window still exists.
    GetWindowRect(hDlg, &g_rcMessageList);
    // The global changes just for the program's own list; another window using this dialog
    // procedure leaves it alone. With bIgnore the -1 marker makes later sizing calls return at
    // once.
    if (hDlg == g_hMessageListWnd)
        g_hMessageListWnd = bIgnore ? reinterpret_cast<HWND>(-1) : nullptr;
    DestroyWindow(hDlg);
    BringTopViewForward();
}

// Keys of the list itself: the list is subclassed so that Enter, Escape and Space reach here
// whatever the dialog manager would make of them.
LRESULT CALLBACK MessageListKeys(HWND hList, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The list's original procedure, stored as a window property by WM_INITDIALOG; everything not
    // handled here is passed on to it.
    WNDPROC pfnOld = reinterpret_cast<WNDPROC>(GetPropA(hList, "KdOldProc"));
    if (uMsg == WM_GETDLGCODE)
        return DLGC_WANTALLKEYS | CallWindowProcA(pfnOld, hList, uMsg, wParam, lParam);
    if (uMsg == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE || wParam == VK_SPACE)) {
        // This destroys the list while its own procedure is running, so the code returns at once
        // and does not touch hList again.
        CloseMessageList(GetParent(hList), (GetKeyState(VK_CONTROL) & 0x8000) != 0);
        return 0;
    }
    // The last message a window receives. The original procedure is put back and the property
    // removed, while the local copy still serves the final call below.
    if (uMsg == WM_NCDESTROY) {
        SetWindowLongPtrA(hList, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnOld));
        RemovePropA(hList, "KdOldProc");
    }
    return CallWindowProcA(pfnOld, hList, uMsg, wParam, lParam);
}

void OnMessageListDoubleClick(HWND hDlg, HWND hList)
{
    LRESULT nSel = SendMessageA(hList, LB_GETCURSEL, 0, 0);
    if (nSel == LB_ERR)
        return;
    // Double-clicking a line dismisses it. The window shrinks to the lines left, or closes when
    // none remain, without setting the ignore marker.
    SendMessageA(hList, LB_DELETESTRING, static_cast<WPARAM>(nSel), 0);
    if (SendMessageA(hList, LB_GETCOUNT, 0, 0) <= 0)
        CloseMessageList(hDlg, false);
    else
        SizeMessageListWindow(0, hDlg);
}

} // namespace

INT_PTR CALLBACK MessageListDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    switch (uMsg) {
    case WM_INITDIALOG: {
        HWND hList = GetDlgItem(hDlg, IDC_MESSAGE_LIST);
        if (hList) {
            // The property must be set before the procedure is swapped, because MessageListKeys
            // reads it on the first message it gets.
            SetPropA(hList, "KdOldProc", reinterpret_cast<HANDLE>(GetWindowLongPtrA(hList, GWLP_WNDPROC)));
            SetWindowLongPtrA(hList, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MessageListKeys));
        }
        // FALSE tells the dialog manager not to set the keyboard focus itself.
        return FALSE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_MESSAGE_LIST && HIWORD(wParam) == LBN_DBLCLK) {
            OnMessageListDoubleClick(hDlg, GetDlgItem(hDlg, IDC_MESSAGE_LIST));
            return TRUE;
        }
        // The dialog manager sends these ids for Enter and Escape when the keys did not reach the
        // list's own procedure. Ctrl has the same meaning on both routes.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            CloseMessageList(hDlg, (GetKeyState(VK_CONTROL) & 0x8000) != 0);
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE: CloseMessageList(hDlg, false); return TRUE;
    default: return FALSE;
    }
}

HWND CreateMessageListPopup(HWND hOwner, const char* pszCaption)
{
    // In-memory template: a pop-up with a caption and the one list (control 101).
    alignas(4) WORD aw[256] = {};
    // p moves through the template in 16-bit steps, and the order of the writes is the layout
    // Windows expects: header, menu, class, title, font, then the control. The array is zeroed, so
    // header fields not set below are 0.
    WORD* p = aw;
    DLGTEMPLATE* pDlg = reinterpret_cast<DLGTEMPLATE*>(p);
    pDlg->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT | DS_MODALFRAME;
    pDlg->dwExtendedStyle = WS_EX_TOOLWINDOW;
    pDlg->cdit = 1;
    pDlg->cx = 460;
    pDlg->cy = 40;
    p = reinterpret_cast<WORD*>(pDlg + 1);
    *p++ = 0; // menu
    *p++ = 0; // class
    const char* pszTitle = pszCaption ? pszCaption : "";
    // Each byte is widened to a 16-bit character; the unsigned cast keeps 0xE9 from turning into
    // 0xFFE9. Stopping at word 160 limits the title to 149 characters and leaves room in the 256
    // words for the font and the list control.
    for (int i = 0; pszTitle[i] && p < aw + 160; ++i)
        *p++ = static_cast<unsigned char>(pszTitle[i]);
    *p++ = 0;
    *p++ = 8;
    for (const char* f = "MS Sans Serif"; *f; ++f)
        *p++ = static_cast<WORD>(*f);
    *p++ = 0;
    // A control description must start on a 4-byte boundary: an address ending in 0x16 is rounded
    // up to 0x18, and one ending in 0x18 stays.
    p = reinterpret_cast<WORD*>((reinterpret_cast<uintptr_t>(p) + 3) & ~static_cast<uintptr_t>(3));
    DLGITEMTEMPLATE* pItem = reinterpret_cast<DLGITEMTEMPLATE*>(p);
    pItem->style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_TABSTOP;
    pItem->x = 2;
    pItem->y = 2;
    pItem->cx = 456;
    pItem->cy = 36;
    pItem->id = IDC_MESSAGE_LIST;
    p = reinterpret_cast<WORD*>(pItem + 1);
    *p++ = 0xFFFF;
    *p++ = 0x0083; // list box
    *p++ = 0;      // no text
    *p++ = 0;      // no creation data
    // The dialog is modeless and lacks the visible style, so it appears when SizeMessageListWindow
    // shows it. The handle is returned and not stored; g_hMessageListWnd is left for the caller to
    // set.
    return CreateDialogIndirectParamA(GetModuleHandleA(nullptr), pDlg, hOwner, MessageListDlgProc, 0);
}

void DestroyMessageListPopup()
{
    HWND h = g_hMessageListWnd;
    // The ignore marker survives this call, since there is no window behind it to destroy.
    if (!h || h == reinterpret_cast<HWND>(-1))
        return;
    // Cleared before the window goes, so code that runs during its destruction no longer finds the
    // handle.
    g_hMessageListWnd = nullptr;
    if (IsWindow(h)) {
        GetWindowRect(h, &g_rcMessageList);
        DestroyWindow(h);
    }
}

// ---- alert notice window ----

RECT g_rcAlertNotice;

namespace {
HDC s_hAlertDC;
HWND s_hAlertWnd;

void PaintAlertNotice(HWND hWnd)
{
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint must stay paired; without them the area remains invalid and Windows
    // keeps sending WM_PAINT.
    HDC hdc = BeginPaint(hWnd, &ps);
    RECT rc;
    GetClientRect(hWnd, &rc);
    FillRect(hdc, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetBkColor(hdc, RGB(0, 0, 0));
    SetBkMode(hdc, OPAQUE);
    SetTextColor(hdc, RGB(0, 255, 0));
    const char* pszNames = H().pfnTriggeredAlertNames ? H().pfnTriggeredAlertNames() : nullptr;
    char sz[600];
    int n = snprintf(sz, sizeof sz, "%s [%s]", "One or More Alerts Triggered", pszNames ? pszNames : "");
    if (n < 0)
        n = 0;
    // snprintf returns the length the full text would have had. A text of 900 characters is cut to
    // 599 in the buffer, and TextOutA must not be given more than that.
    if (n >= static_cast<int>(sizeof sz))
        n = static_cast<int>(sizeof sz) - 1;
    TextOutA(hdc, 10, 5, sz, n);
    const char kClick[] = "Click on Alert Window";
    TextOutA(hdc, 10, 30, kClick, static_cast<int>(sizeof kClick - 1));
    EndPaint(hWnd, &ps);
}

void CloseAlertNotice(HWND hWnd)
{
    GetWindowRect(hWnd, &g_rcAlertNotice);
    // The device context is released while its window exists, and the null left behind stops
    // WM_DESTROY, which DestroyWindow triggers below, from releasing it twice.
    if (s_hAlertDC && s_hAlertWnd == hWnd) {
        ReleaseDC(hWnd, s_hAlertDC);
        s_hAlertDC = nullptr;
    }
    DestroyWindow(hWnd);
    if (H().pfnClearTriggeredAlerts)
        H().pfnClearTriggeredAlerts();
}
} // namespace

LRESULT CALLBACK AlertNoticeProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_CREATE:
        // The notice keeps a device context for its life; closing gives it back.
        s_hAlertWnd = hWnd;
        s_hAlertDC = GetDC(hWnd);
        return 0;
    // Claims the background as erased, because painting fills the whole client area itself; this
    // avoids flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: PaintAlertNotice(hWnd); return 0;
    case WM_CLOSE: CloseAlertNotice(hWnd); return 0;
    case WM_DESTROY:
        // Covers a window destroyed without passing through WM_CLOSE. The handle test keeps an
        // older notice from clearing the state of a newer one.
        if (s_hAlertWnd == hWnd) {
            if (s_hAlertDC)
                ReleaseDC(hWnd, s_hAlertDC);
            s_hAlertDC = nullptr;
            s_hAlertWnd = nullptr;
        }
        return 0;
    default: return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
}

const char* RegisterAlertNoticeClass(HINSTANCE hInst)
{
    static const char kClass[] = "KdAlertNotice";
    WNDCLASSA wc = {};
    // Registering a class name twice fails, so an existing registration is kept and repeated calls
    // just return the name.
    if (!GetClassInfoA(hInst, kClass, &wc)) {
        wc.lpfnWndProc = AlertNoticeProc;
        wc.hInstance = hInst;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        wc.lpszClassName = kClass;
        RegisterClassA(&wc);
    }
    return kClass;
}

void AnnounceAlerts()
{
    if (H().pfnAlertAnnouncement)
        H().pfnAlertAnnouncement();
}

// ---- duplicate-order prompt ----

namespace {
unsigned char s_abLastOrder[ORDER_FORM_HEAD_BYTES];
bool s_bHaveLastOrder;
} // namespace

void ResetDuplicateOrderCheck() { s_bHaveLastOrder = false; }

// Returns 1 when the trader declines the order and 0 when it may go ahead. Orders that arrive
// while the check is off or a batch is being submitted are neither compared nor remembered.
int CheckDuplicateOrder(HWND hTicket, const void* pOrderFormHead)
{
    if (!pOrderFormHead)
        return 0;
    if (!H().pfnDuplicateCheckOn || !H().pfnDuplicateCheckOn(hTicket))
        return 0;
    if (H().pfnBatchSubmitRunning && H().pfnBatchSubmitRunning())
        return 0;
    // The comparison is byte for byte over ORDER_FORM_HEAD_BYTES, so the caller must supply at
    // least that many and a single differing byte makes a new order. Just the last remembered
    // order counts: A, B, A raises no question.
    if (s_bHaveLastOrder && memcmp(s_abLastOrder, pOrderFormHead, ORDER_FORM_HEAD_BYTES) == 0 &&
        LinkIsViewOpen(VIEW_TRADING_BOX)) {
        int r = ShowMessageBox(hTicket,
                               "Possible Duplicate Order. Are you sure you want to place this Order ",
                               "Info", MB_YESNO);
        if (r == IDYES) {
            LogEvent("Say Yes To Dup Order");
            return 0;
        }
        // The remembered order is kept after either answer, so sending the same one again asks
        // again.
        LogEvent("Say No To Dup Order");
        return 1;
    }
    memcpy(s_abLastOrder, pOrderFormHead, ORDER_FORM_HEAD_BYTES);
    s_bHaveLastOrder = true;
    return 0;
}

// ---- periodic view refresh ----

namespace {
int s_nRefreshCount;
} // namespace

int ViewRefreshCount() { return s_nRefreshCount; }
void ResetViewRefreshCount() { s_nRefreshCount = 0; }

void ViewRefreshTick()
{
    int n = ++s_nRefreshCount;
    // True on ticks 64, 128 and so on, which are also multiples of 16 and 32, so all the slower
    // work falls together on those ticks.
    bool b64 = n % 64 == 0;
    // The table is fetched once and used for the whole pass, even if another one is installed by a
    // function called from here.
    const LinkToolHooks& h = H();
    if (n % 32 == 0 && h.pfnRecalcBaskets)
        h.pfnRecalcBaskets();
    if (h.pfnRefreshExcelLinks)
        h.pfnRefreshExcelLinks();
    if (h.pfnFillTradeSummary)
        ForEachView(VT_TRADE_SUMMARY, [&](HWND w) { h.pfnFillTradeSummary(w); });
    if (b64 && h.pfnOptionAnalysisTick)
        ForEachView(VT_OPTION_ANALYSIS, [&](HWND w) { h.pfnOptionAnalysisTick(w); });
    if (h.pfnRefreshAccountMonitor)
        ForEachView(VT_ACCOUNT_MONITOR, [&](HWND w) { h.pfnRefreshAccountMonitor(w); });
    if (h.pfnRefreshPortfolio)
        ForEachView(VT_PORTFOLIO_ANALYSIS, [&](HWND w) { h.pfnRefreshPortfolio(w); });
    if (h.pfnSetDynQuoteTime)
        ForEachView(VT_QUICK_QUOTE, [&](HWND w) { h.pfnSetDynQuoteTime(w, b64); });
    if (h.pfnRefreshLevel2)
        ForEachView(VT_LEVEL2, [&](HWND w) { h.pfnRefreshLevel2(w); });
    if (h.pfnRefreshPnl)
        ForEachView(VT_PNL_SUMMARY, [&](HWND w) { h.pfnRefreshPnl(w); });
    if (h.pfnThrottleBatchRefresh) {
        ForEachView(VT_BATCH_ORDER, [&](HWND w) { h.pfnThrottleBatchRefresh(w, false); });
        ForEachView(VT_BATCH_ORDER2, [&](HWND w) { h.pfnThrottleBatchRefresh(w, false); });
    }
    if (h.pfnGraphPaneDraw)
        ForEachView(VT_TICKER, [&](HWND w) { h.pfnGraphPaneDraw(w); });
    // These views run at a sixteenth of the rate and get their own count: tick 48 passes 3 and
    // false, tick 64 passes 4 and true.
    if (n % 16 == 0 && h.pfnSpindrelTimer)
        for (int nType : {VT_SPINDREL, VT_SPREAD_TICKET, VT_SPREAD_CXLREP})
            ForEachView(nType, [&](HWND w) { h.pfnSpindrelTimer(w, n / 16, b64); });
    if (h.pfnMasterListStep)
        h.pfnMasterListStep(b64);
    // A stress step needs stress mode, an active connection and a tick divisible by 64.
    if (g_bStressMode && b64 && g_bConnectActive && h.pfnStressStep)
        h.pfnStressStep();
    UpdateStatusLine(false);
}

// ---- feed clock ----

namespace {
int s_nClockShown;   // T: hhmmss last shown, 0 stopped
int s_nClockMinute;  // the minute last received
} // namespace

int FeedClockShown() { return s_nClockShown; }

void ResetFeedClock()
{
    s_nClockShown = 0;
    s_nClockMinute = 0;
}

void ShowFeedClock(int nHour, int nMin, int nSec, int nTick)
{
    // All four values at zero carry no time, so the pane is left as it is.
    if (nHour == 0 && nMin == 0 && nSec == 0 && nTick == 0)
        return;
    int& T = s_nClockShown;
    // The clock moves on when the tick carries the value currently shown; a tick with any other
    // value changes nothing and redraws the present time.
    if (nTick != 0 && nTick == T) {
        // T is a decimal hhmmss number, so a carry has to jump the unused values: 93015 becomes
        // 93016, 93059 + 41 = 93100, and 95959 + 4041 = 100000. An hour above 12 that runs out,
        // such as 135959, sets T to 0, the stopped state.
        if (T % 100 < 59)
            T += 1;
        else if (T / 100 % 100 < 59)
            T += 41;
        else if (T / 10000 <= 12)
            T += 4041; // the ticking clock runs through the 12 o'clock hour, then waits
        else
            T = 0;
    }
    // A received time with a new minute drops the running value, so the block below takes over the
    // time from the message. Within the same minute the running clock is kept, and minute 0 does
    // not count as a change.
    if (nTick == 0 && nMin != 0 && nMin != s_nClockMinute) {
        s_nClockMinute = nMin;
        T = 0;
    }
    char sz[16];
    // While the clock runs, its own value is drawn. When it is stopped, a received time starts it
    // and a tick shows nothing.
    if (T != 0) {
        FormatHhmmss(T, sz, true);
        SetStatusPaneText(PANE_CLOCK, sz, T);
    } else if (nTick == 0) {
        snprintf(sz, sizeof sz, "%02d:%02d:%02d", nHour, nMin, nSec);
        // Hour 9, minute 30, second 15 is stored as 93015, the same value that is handed to the
        // pane.
        T = nHour * 10000 + nMin * 100 + nSec;
        SetStatusPaneText(PANE_CLOCK, sz, T);
    }
}

// ---- link-letter hand-off ----

tdLetterPending g_LetterPending;
UINT_PTR g_auLetterTimers[26];

namespace {
LinkHandOffFn s_pfnHandOff;
} // namespace

void SetLinkHandOffHook(LinkHandOffFn pfn) { s_pfnHandOff = pfn; }

void SetLinkTimer(const char* pszSymbol, char cLetter)
{
    // One timer per letter A to Z; any other character shares the first slot with A.
    UINT_PTR& u = g_auLetterTimers[cLetter >= 'A' && cLetter <= 'Z' ? cLetter - 'A' : 0];
    // A timer still waiting for this letter is cancelled first, so quick changes within 250 ms
    // lead to one hand-off with the last symbol. This happens even if the new symbol is then
    // rejected.
    if (u) {
        KillTimer(nullptr, u);
        u = 0;
    }
    // A null symbol, or one with no terminator in its first 32 characters, starts no timer.
    if (!pszSymbol || strnlen(pszSymbol, 32) >= 32)
        return;
    g_LetterPending.cLetter = cLetter;
    snprintf(g_LetterPending.szSymbol, sizeof g_LetterPending.szSymbol, "%s", pszSymbol);
    // With no window given, Windows picks the timer id and calls LinkTimerProc from this thread's
    // message loop, so the thread has to keep dispatching messages.
    u = SetTimer(nullptr, 0, 250, LinkTimerProc);
}

void CALLBACK LinkTimerProc(HWND, UINT, UINT_PTR uId, DWORD)
{
    // The slot is emptied as the timer ends; otherwise SetLinkTimer would later kill an id that
    // may by then belong to another timer.
    for (UINT_PTR& u : g_auLetterTimers)
        if (u == uId)
            u = 0;
    KillTimer(nullptr, uId); // a thread timer repeats until killed
    if (s_pfnHandOff)
        s_pfnHandOff(g_LetterPending.szSymbol, g_LetterPending.cLetter);
}

// ---- symbol messages and exchange states ----

void OnSymbolAnnounce(const char* pszSymbol, int nIndex)
{
    // An index of -1 means the sender knows just the name, so the symbol is subscribed here to
    // obtain one. The name is first cut to SYMBOL_NAME_CHARS in a local copy.
    if (nIndex == -1) {
        if (!pszSymbol)
            return;
        char sz[SYMBOL_NAME_CHARS + 1];
        snprintf(sz, sizeof sz, "%s", pszSymbol);
        nIndex = SubscribeSymbol(sz);
    }
    // The flags are requested when the quote record does not show that they were asked for
    // already.
    if (nIndex > 0 && IsSymbolIndex(nIndex) && !QBuf[nIndex].cFlagsAsked)
        RequestSymbolFlags(nIndex, 1, nullptr, g_LoginRec.Domain);
}

void OnSymbolFlags(const void* pBody, int nLength)
{
    // The length is checked before any field is read, since all the offsets below rely on a body
    // of at least MSG588_BYTES.
    if (!pBody || nLength < MSG588_BYTES) {
        LogEvent("MSG588 refused: body of %d bytes, %d needed", nLength, static_cast<int>(MSG588_BYTES));
        return;
    }
    const unsigned char* p = static_cast<const unsigned char*>(pBody);
    uint16_t wFlags;
    int32_t nValue;
    double d1, d2;
    // Fields are copied out byte by byte because nothing guarantees their alignment inside the
    // message.
    memcpy(&wFlags, p + MSG588_FLAGS_AT, 2);
    memcpy(&nValue, p + MSG588_VALUE_AT, 4);
    memcpy(&d1, p + MSG588_PRICE1_AT, 8);
    memcpy(&d2, p + MSG588_PRICE2_AT, 8);
    char szSymbol[SYMBOL_NAME_CHARS + 1];
    // The symbol field ends where the first price begins, so its width is the difference of the
    // two offsets.
    CopyFieldText(szSymbol, sizeof szSymbol, reinterpret_cast<const char*>(p + MSG588_SYMBOL_AT),
              MSG588_PRICE1_AT - MSG588_SYMBOL_AT);
    int nIndex = SubscribeSymbol(szSymbol);
    if (nIndex <= 0 || !IsSymbolIndex(nIndex))
        return;
    tdQBufRec& q = QBuf[nIndex];
    bool bStored = false;
    // Bit 0x01 blocks both prices; without it, 0x02 brings the first and 0x04 the second. Flags of
    // 0x12 can therefore store the first price and also the number, while 0x13 stores the number
    // alone.
    if (!(wFlags & 0x01)) {
        if ((wFlags & 0x02) && d1 != static_cast<double>(q.fFlagPrice1)) {
            q.fFlagPrice1 = static_cast<float>(d1);
            bStored = true;
        }
        if ((wFlags & 0x04) && d2 != static_cast<double>(q.fFlagPrice2)) {
            q.fFlagPrice2 = static_cast<float>(d2);
            bStored = true;
        }
    }
    if (wFlags & 0x10) {
        q.nFlagNumber = nValue;
        q.cSymState |= 0x08 | 0x10;
        bStored = true;
    } else {
        // Without bit 0x10 the number goes back to 0, but that alone does not notify subscribers,
        // and the two state bits set above are not cleared.
        q.nFlagNumber = 0;
    }
    if (bStored)
        NotifyQuoteSubscribers(q.szSymbol, 0);
}

namespace {
uint32_t s_auExchangeState[32];
} // namespace

// Codes outside 1 to 31 count as off and do not index the array.
int GetExchangeState(int nCode)
{
    return nCode >= 1 && nCode <= 31 ? static_cast<int>(s_auExchangeState[nCode] & 1) : 0;
}

void OnExchangeStatesBody(const void* pBody, int nLength)
{
    if (!pBody || nLength < MSG490_CODES_AT) {
        LogEvent("MSG490 refused: body of %d bytes", nLength);
        return;
    }
    const unsigned char* p = static_cast<const unsigned char*>(pBody);
    int32_t nKind;
    memcpy(&nKind, p + MSG490_KIND_AT, 4);
    // Bodies of any other kind are ignored without a log entry.
    if (nKind != 11)
        return;
    // Two parallel lists: the code at position i is one byte, its state four bytes at 4 * i in the
    // second list, so position 3 reads its state 12 bytes in. A zero code or the end of the body
    // ends the list.
    for (int i = 0; i < MSG490_CODES_MAX; ++i) {
        if (MSG490_CODES_AT + i >= nLength)
            break;
        int nCode = p[MSG490_CODES_AT + i];
        if (nCode == 0)
            break;
        int nAt = MSG490_STATES_AT + 4 * i;
        // A missing state ends the message here, but the positions already handled keep their new
        // states.
        if (nAt + 4 > nLength) {
            LogEvent("MSG490 refused: no state for position %d in a body of %d bytes", i, nLength);
            return;
        }
        // An unknown code is passed over while i still advances, which keeps later codes paired
        // with their states.
        if (nCode < 1 || nCode > 31)
            continue;
        int32_t nState;
        memcpy(&nState, p + nAt, 4);
        int bOn = nState & 1;
        // Replaces bit 0 and leaves the other bits of the entry as they were.
        s_auExchangeState[nCode] = (s_auExchangeState[nCode] & ~1u) | static_cast<uint32_t>(bOn);
        if (H().pfnLevel2ExchangeUpdate)
            H().pfnLevel2ExchangeUpdate(nCode, bOn);
    }
}

void OnExchangeStates(const char* pMsg)
{
    if (!pMsg)
        return;
    uint16_t w[2];
    // A message starts with two 16-bit words, the second being the length of the body that follows
    // at byte 4. The caller must pass at least those four bytes.
    memcpy(w, pMsg, 4);
    OnExchangeStatesBody(pMsg + 4, w[1]);
}

void InstallLinkToolPumpHandlers() { SetPumpHandler(490, OnExchangeStates); }

// ---- connection window, portfolio and OMS ----

void BuildPrintSubmenu(HWND hWnd)
{
    HMENU hMenu = hWnd ? GetMenu(hWnd) : nullptr;
    HMENU hFirst = hMenu ? GetSubMenu(hMenu, 0) : nullptr;
    if (hFirst) {
        int nItems = GetMenuItemCount(hFirst);
        for (int i = 0; i < nItems; ++i) {
            char sz[64] = "";
            MENUITEMINFOA mi = {};
            // The structure is filled in again for each item because the size must be set and the
            // call overwrites the text length in cch.
            mi.cbSize = sizeof mi;
            mi.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_STRING | MIIM_STATE;
            mi.dwTypeData = sz;
            mi.cch = sizeof sz;
            if (!GetMenuItemInfoA(hFirst, static_cast<UINT>(i), TRUE, &mi) || mi.hSubMenu)
                continue; // an earlier activation already made the popup
            // The match is on the exact text, ampersand included, so a renamed menu item would no
            // longer be found.
            if (strcmp(sz, "&Print") != 0)
                continue;
            HMENU hPopup = CreatePopupMenu();
            AppendMenuA(hPopup, MF_STRING | MF_GRAYED, 5303, "&Printer");
            AppendMenuA(hPopup, MF_STRING | MF_GRAYED, 5469, "&Bitmap File ");
            // Once attached, the popup belongs to the menu and is destroyed with it. Its two items
            // start out greyed.
            ModifyMenuA(hFirst, static_cast<UINT>(i), MF_BYPOSITION | MF_POPUP | MF_STRING,
                        reinterpret_cast<UINT_PTR>(hPopup), "&Print");
            break;
        }
    }
    // Runs whether or not a menu was found or changed.
    if (H().pfnRefreshPrintState)
        H().pfnRefreshPrintState();
}

void RelogOnMonitorSlot()
{
    // The order matters: the watchers go first, then the monitor slot's stored data, then the new
    // login is started, and after that the views are told to reload.
    if (H().pfnDropChildOrderWatchers)
        H().pfnDropChildOrderWatchers();
    g_Kdf.ResetKdfStore(CON_MONITOR);
    LoginTradeServer(CON_MONITOR);
    static const struct { int nType; UINT uMsg; } kReload[] = {
        {VT_PNL_SUMMARY, 9305}, {VT_STOCK_LOAN, 8106}, {VT_MESSAGE_LOG, 8206}};
    // SendMessageA waits for the window, so each view has handled its reload message before the
    // login status is set.
    for (const auto& r : kReload)
        ForEachView(r.nType, [&](HWND w) { SendMessageA(w, r.uMsg, 0, 0); });
    SetLoginStatus(2);
}

int OmsSendCallback(int nType, int nLength, const void* pData, int nSlot)
{
    return SendConPortMsg(nType, nLength, pData, nSlot);
}
// The order-management store takes it as its send function: the shapes must stay alike.
[[maybe_unused]] static constexpr OmsSendFn kOmsSendShape = OmsSendCallback;

// ---- text routines ----

int GetDelimitedField(const char* pszText, int n, char* pszOut, int cchOut, char cSep,
                      char* pszRest, int cchRest)
{
    // Both outputs are emptied before any test, so a caller that ignores a 0 result still finds
    // empty strings.
    if (pszOut && cchOut > 0)
        pszOut[0] = 0;
    if (pszRest && cchRest > 0)
        pszRest[0] = 0;
    // Fields are numbered from 1. For "AB|CD|EF" with separator '|', field 2 gives "CD" with "EF"
    // in pszRest, field 3 gives "EF" with an empty rest, and field 4 returns 0.
    if (!pszText || n < 1)
        return 0;
    const char* p = pszText;
    for (int i = 1; i < n; ++i) {
        const char* q = strchr(p, cSep);
        // With a zero separator strchr finds the terminator itself, and stepping past it would
        // leave the string. Such text has just one field, the whole of it.
        if (!q || cSep == 0)
            return 0;
        p = q + 1;
    }
    const char* pEnd = cSep ? strchr(p, cSep) : nullptr;
    // Two separators in a row enclose a field of length 0, which still counts as found and returns
    // 1.
    size_t nField = pEnd ? static_cast<size_t>(pEnd - p) : strlen(p);
    if (pszOut && cchOut > 0) {
        // A field that is too long is cut to leave room for the terminator: "ABCDE" into a 3-byte
        // buffer gives "AB", and the result is still 1.
        size_t nCopy = nField < static_cast<size_t>(cchOut) - 1 ? nField : static_cast<size_t>(cchOut) - 1;
        memcpy(pszOut, p, nCopy);
        pszOut[nCopy] = 0;
    }
    // pszRest receives the next field, not the whole remainder: field 1 of "AB|CD|EF" puts "CD"
    // there.
    if (pszRest && cchRest > 0 && pEnd) {
        const char* r = pEnd + 1;
        const char* rEnd = strchr(r, cSep);
        size_t nRest = rEnd ? static_cast<size_t>(rEnd - r) : strlen(r);
        if (nRest > static_cast<size_t>(cchRest) - 1)
            nRest = static_cast<size_t>(cchRest) - 1;
        memcpy(pszRest, r, nRest);
        pszRest[nRest] = 0;
    }
    return 1;
}

const char* DottedThird(const char* pszAddress)
{
    static char s_sz[64];
    s_sz[0] = 0;
    if (!pszAddress)
        return s_sz;
    const char* p = pszAddress;
    for (int i = 0; i < 2; ++i) {
        p = strchr(p, '.');
        if (!p)
            return s_sz;
        ++p;
    }
    const char* pEnd = strchr(p, '.');
    size_t n = pEnd ? static_cast<size_t>(pEnd - p) : strlen(p);
    if (n >= sizeof s_sz)
        n = sizeof s_sz - 1;
    memcpy(s_sz, p, n);
    s_sz[n] = 0;
    return s_sz;
}

const char* DottedLast(const char* pszAddress)
{
    static char s_sz[4];
    s_sz[0] = 0;
    if (!pszAddress)
        return s_sz;
    size_t n = strlen(pszAddress);
    const char* pTail = pszAddress + (n > 3 ? n - 3 : 0);
    const char* pDot = strrchr(pTail, '.');
    snprintf(s_sz, sizeof s_sz, "%s", pDot ? pDot + 1 : pTail);
    return s_sz;
}
