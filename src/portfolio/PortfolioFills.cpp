// Fill alerts: the text of every partial or complete fill by installation type, the sound, the
// message log line, and the alert window of the Portfolio window (a multi-line or single-line
// display) or, with "Classic Alert Window", the classic fill message list, newest on top.
#include "portfolio/PortfolioCommands.h"

#include <mmsystem.h>
#include <stdio.h>
#include <string.h>

#include "KdfApi.h"
#include "WinTbl.h"
#include "feed/Feed.h"
#include "links/LinkNeighbours.h"
#include "links/LinkTools.h"
#include "links/LogMonitor.h"
#include "links/OrderHost.h"
#include "monitor/FillAlertDlg.h"
#include "portfolio/FillReports.h"
#include "portfolio/Portfolio.h"
#include "portfolio/PortfolioOptions.h"
#include "portfolio/PortfolioPages.h"
#include "portfolio/PortfolioRows.h"
#include "portfolio/PortfolioWindowRec.h"
#include "toolkit/EventLog.h"
#include "toolkit/ToolkitHost.h"

namespace {

const char kClassicTitle[] = "FILL MESSAGE:Double Click to Delete Message - Esc/Enter/Space to Close";
const char kAlertClass[] = "KdFillAlertWnd";
const int kListId = 101;
static_assert(kListId == IDC_MESSAGE_LIST, "the classic list is sized as the message lists are");
const int kFourDecimalsFormat = 0x400; // four decimals, trailing zeros past two dropped

std::vector<std::string> s_lines;   // the alert windows' texts, newest last
HWND s_hClassic = nullptr;          // the classic list window
int s_nSounds = 0;

// The two alert windows hold one list of fills, which is this code's: the windows leave its
// messages to it, so the order they are freed in cannot matter.
CAlertMessageList s_FillList;
CAlertWnd* s_pFillMessages = nullptr;   // "FILL MESSAGE:", three colour kinds
CFillAlertDlg* s_pFillAlert = nullptr;  // "FILL ALERT:", one fill at a time

void MakeAlertWindows()
{
    if (!s_pFillMessages)
        s_pFillMessages = new CAlertWnd(g_Host.hFrame, "FILL MESSAGE:", 1, 3, "portwin", 0, 1, 0, &s_FillList);
    if (!s_pFillAlert)
        s_pFillAlert = new CFillAlertDlg(g_Host.hFrame, "FILL ALERT:", 1, 1, "singline", 0, 1, 0, &s_FillList);
}

void DeleteFillList()
{
    for (CAlertMessage* p : s_FillList) delete p;
    s_FillList.clear();
}

const char* Text(const char* p) { return p ? p : ""; }

bool IsOptionSymbol(const char* p)
{
    size_t n = strlen(Text(p));
    return n > 0 && p[n - 1] == '#';
}

LRESULT CALLBACK ListProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_SIZE:
        MoveWindow(GetDlgItem(hWnd, kListId), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_COMMAND:
        // A double click deletes the message; the classic list ends when it is empty.
        if (LOWORD(wParam) == kListId && HIWORD(wParam) == LBN_DBLCLK && hWnd == s_hClassic) {
            HWND hList = GetDlgItem(hWnd, kListId);
            int n = static_cast<int>(SendMessageA(hList, LB_GETCURSEL, 0, 0));
            if (n >= 0)
                SendMessageA(hList, LB_DELETESTRING, static_cast<WPARAM>(n), 0);
            if (SendMessageA(hList, LB_GETCOUNT, 0, 0) == 0)
                DestroyWindow(hWnd);
            return 0;
        }
        break;
    case WM_DESTROY:
        if (hWnd == s_hClassic) s_hClassic = nullptr;
        break;
    default: break;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// The list's keys: Enter, Esc or Space end the classic window.
WNDPROC s_pfnListBox = nullptr;
LRESULT CALLBACK ListBoxProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE || wParam == VK_SPACE) &&
        GetParent(hWnd) == s_hClassic) {
        DestroyWindow(GetParent(hWnd));
        if (g_Host.pfnTopWindow)
            if (HWND hTop = g_Host.pfnTopWindow()) SetForegroundWindow(hTop);
        return 0;
    }
    return CallWindowProcA(s_pfnListBox, hWnd, uMsg, wParam, lParam);
}

HWND MakeListWindow(const char* pszTitle, int cx, int cy)
{
    static bool s_bRegistered = false;
    HINSTANCE hInst = GetModuleHandleA(nullptr);
    if (!s_bRegistered) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = ListProc;
        wc.hInstance = hInst;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = kAlertClass;
        s_bRegistered = RegisterClassA(&wc) != 0;
    }
    HWND h = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kAlertClass, pszTitle,
                             WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 40, 40, cx, cy, g_Host.hFrame, nullptr,
                             hInst, nullptr);
    if (!h)
        return nullptr;
    RECT rc;
    GetClientRect(h, &rc);
    HWND hList = CreateWindowExA(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY, 0, 0, rc.right,
                                 rc.bottom, h, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), hInst, nullptr);
    s_pfnListBox = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(hList, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ListBoxProc)));
    return h;
}

bool SoundEventSet(const char* pszEvent)
{
    char szKey[160], sz[MAX_PATH] = "";
    snprintf(szKey, sizeof szKey, "AppEvents\\Schemes\\Apps\\.Default\\%s\\.Current", pszEvent);
    LONG cb = sizeof sz;
    return RegQueryValueA(HKEY_CURRENT_USER, szKey, sz, &cb) == ERROR_SUCCESS && sz[0];
}

void PlayFillSound(const PortfolioWindowRec& r)
{
    ++s_nSounds;
    char szFile[sizeof r.szFillSound + 1];
    memcpy(szFile, r.szFillSound, sizeof r.szFillSound);
    szFile[sizeof r.szFillSound] = 0;
    if (r.bCustomFillSound && szFile[0] && PlaySoundA(szFile, nullptr, SND_ASYNC | SND_FILENAME | SND_NODEFAULT))
        return;
    MessageBeep(SoundEventSet("SystemQuestion") ? MB_ICONQUESTION : 0);
}

void AddToMessageLog(const std::string& text)
{
    tdMsgLogRec rec;
    memset(&rec, 0, sizeof rec);
    snprintf(rec.szText, sizeof rec.szText, "%s", text.c_str());
    OrderNotify(OE_MESSAGE_LOG_LINE, GetLoginAccount(), &rec);
}

// 1 first fill not completing, 2 a later one, 4 a completing only fill, 3 a later completing one.
int FillKind(const KDF_ORDER_REC& o)
{
    int nExecuted = o.anTrade244[1], nLast = o.anTrade244[2];
    bool bCompleted = nExecuted == o.nShares && o.anTrade244[0] == 0;
    bool bFirst = nExecuted <= nLast;
    if (bCompleted)
        return bFirst ? 4 : 3;
    return bFirst ? 1 : 2;
}

// The display chosen gets the fill, the other window is hidden; the fill alert shows without
// taking the focus.
void ShowInAlertWindow(const std::string& text, bool bSingleLine, int nColorKind)
{
    MakeAlertWindows();
    if (bSingleLine) {
        s_pFillMessages->Hide();
        s_pFillAlert->ShowExisting();
        s_pFillAlert->AddMessage(text.c_str(), nullptr, nColorKind);
    } else {
        s_pFillAlert->Hide();
        s_pFillMessages->ShowExisting();
        s_pFillMessages->AddMessage(text.c_str(), nullptr, nColorKind);
    }
}

// The last execution price in the order's own price format (else its symbol's); a price with no
// known format keeps up to four decimals, so that a fill at 0.0015 does not read 0.00.
void FillPriceText(const KDF_ORDER_REC& o, char (&szPrice)[32])
{
    int nFormat = o.nPriceFormat;
    if (!nFormat) nFormat = static_cast<int>(SymbolPriceFormat(o.nSymbolIndex));
    if (!nFormat) nFormat = kFourDecimalsFormat;
    WtFormatPrice(szPrice, o.adTrade272[1], nFormat, 0, 0);
}

} // namespace

std::string FormatFillText(const KDF_ORDER_REC& o, int nInstallType)
{
    PENDINGREC1 row;
    BuildPendingRec(&o, &row);
    const tdOrderRowCommon& c = row.Common;
    char szPrice[32];
    FillPriceText(o, szPrice);
    char szOrderNo[24];
    snprintf(szOrderNo, sizeof szOrderNo, "%.*s", (int)sizeof c.szOrderNo, c.szOrderNo);
    char szTime[16];
    snprintf(szTime, sizeof szTime, "%.*s", (int)sizeof c.szLastTime, c.szLastTime);
    const char* pszAction = o.nAction == 3 ? "SOLD SHORT" : Text(c.pszAction);
    const char* pszSymbol = Text(c.pszSymbol);
    char sz[512];
    bool bOptionTypes = nInstallType == 3 || nInstallType == 120 || nInstallType == 125 || nInstallType == 137 ||
                        nInstallType == 140;
    if (bOptionTypes && IsOptionSymbol(pszSymbol))
        snprintf(sz, sizeof sz, "Order [%s]: %s %d shares %s (%s) at %s leaving %d via %s at %s Acct: %s User: %s", szOrderNo,
                 pszAction, o.anTrade244[2], pszSymbol, Text(c.pszFullName), szPrice, o.anTrade244[0], Text(c.pszRoute),
                 szTime, Text(c.pszAccount), Text(c.pszUser));
    else if (bOptionTypes || nInstallType == 99)
        snprintf(sz, sizeof sz, "Order [%s]: %s %d shares %s at %s via %s at %s", szOrderNo, pszAction, o.anTrade244[2],
                 pszSymbol, szPrice, Text(c.pszRoute), szTime);
    else
        snprintf(sz, sizeof sz, "Order [%s] was filled %d shares for %s", szOrderNo, o.anTrade244[1], pszSymbol);
    return sz;
}

void ReportFill(HWND hWnd, const KDF_ORDER_REC* pOrder, bool bFromAccountMonitor)
{
    if (!pOrder)
        return;
    // Every report is traced, alerted or not.
    LogEvent("Fill report: %.20s %d", pOrder->szOrderNo, pOrder->anTrade244[2]);
    PortfolioWindowRec* r = PortfolioRecordOf(hWnd);
    if (!r)
        r = PortfolioRecordOf(FindPortfolioAnalysis());
    if (!r)
        return;
    if (bFromAccountMonitor && !(r->bViewFlags & PWO_APPLY_ACCMON))
        return;
    if ((r->bViewFlags & PWO_CURRENT_USER_ONLY) && strcmp(Text(pOrder->pszUser), Text(GetLoginUser())) != 0)
        return;
    HWND hFocus = GetFocus();
    const bool bGiveFocus = r->nFocusNotify != 0;
    if (r->bFillSound)
        PlayFillSound(*r);
    if (!r->bFillNotify)
        return;
    std::string text = FormatFillText(*pOrder, g_Host.nInstallType);
    AddToMessageLog(text);
    LogEvent("%s", text.c_str());
    if (r->nClassicAlert) {
        if (!s_hClassic) {
            s_hClassic = MakeListWindow(kClassicTitle, 480, 200);
            if (s_hClassic) ShowWindow(s_hClassic, SW_SHOWNOACTIVATE);
        }
        if (s_hClassic) {
            HWND hList = GetDlgItem(s_hClassic, kListId);
            SendMessageA(hList, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
            SendMessageA(hList, LB_SETCURSEL, 0, 0);
            // The list takes the height of its lines (nine at most), the program's message lists' width.
            SizeMessageListWindow(1, s_hClassic);
            if (bGiveFocus) {
                SetForegroundWindow(s_hClassic);
                SetFocus(hList);
            }
        }
    } else {
        int nKind = FillKind(*pOrder);
        int nMode = g_PortfolioOptions.nPartialMode;
        bool bShow = nMode == 1 ? nKind == 1 : nMode == 3 ? (nKind == 3 || nKind == 4) : true;
        if (bShow) {
            if (nMode == 2 && (nKind == 3 || nKind == 4)) {
                char sz[64];
                snprintf(sz, sizeof sz, " - Order Completed (%d Shares)", pOrder->nShares);
                text += sz;
            }
            s_lines.push_back(text);
            // The line's colour follows the side: buy 0, sell 1, short 2.
            const int nColor = pOrder->nAction >= 1 && pOrder->nAction <= 3 ? pOrder->nAction - 1 : 0;
            ShowInAlertWindow(text, r->nSingleLineAlerts != 0, nColor);
            if (g_Host.hFrame && IsIconic(g_Host.hFrame) && !g_Host.bFreeWindows) {
                FLASHWINFO fw = {sizeof fw, g_Host.hFrame, FLASHW_ALL, 10, 250};
                FlashWindowEx(&fw);
            }
        }
    }
    if (!bGiveFocus && hFocus && IsWindow(hFocus) && GetFocus() != hFocus)
        SetFocus(hFocus);
}

void RedisplayFillAlert(bool bSingleLine)
{
    // Closed from its system menu: made again with the fills it had (the fill alert shows the
    // newest).
    MakeAlertWindows();
    if (bSingleLine) {
        s_pFillMessages->Hide();
        s_pFillAlert->ShowNow();
    } else {
        s_pFillAlert->Hide();
        s_pFillMessages->Show();
    }
}

HWND FillAlertWindow()
{
    for (CAlertWnd* p : {static_cast<CAlertWnd*>(s_pFillAlert), s_pFillMessages})
        if (p && p->GetWindow() && IsWindowVisible(p->GetWindow())) return p->GetWindow();
    return nullptr;
}

CAlertWnd* FillMessagesWindow()
{
    MakeAlertWindows();
    return s_pFillMessages;
}
CFillAlertDlg* FillAlertDialog()
{
    MakeAlertWindows();
    return s_pFillAlert;
}

const std::vector<std::string>& FillAlertLines() { return s_lines; }
HWND ClassicFillListWindow() { return s_hClassic && IsWindow(s_hClassic) ? s_hClassic : nullptr; }
int FillSoundsPlayed() { return s_nSounds; }

void ResetFillAlerts()
{
    s_lines.clear();
    s_nSounds = 0;
    if (s_hClassic) DestroyWindow(s_hClassic);
    for (CAlertWnd* p : {static_cast<CAlertWnd*>(s_pFillAlert), s_pFillMessages})
        if (p && p->GetWindow()) DestroyWindow(p->GetWindow());
    DeleteFillList();
}

void FreeFillAlerts()
{
    ResetFillAlerts();
    delete s_pFillAlert;
    delete s_pFillMessages;
    s_pFillAlert = nullptr;
    s_pFillMessages = nullptr;
}
