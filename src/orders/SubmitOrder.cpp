// The submit path: the chain of checks over an order form, the algorithm parameters of its route,
// the confirmation lines and the hand-off to SendOrder.
#include "orders/SubmitOrder.h"

#include <ctype.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include <windows.h>
#include <commctrl.h>

#include "defaults/TdLookups.h"
#include "defaults/TradeDefaults.h"
#include "feed/Feed.h"
#include "level2/Level2Symbol.h"
#include "level2/Level2Ticket.h"
#include "level2/OrderTypes.h"
#include "links/AccountDb.h"
#include "links/ConPort.h"
#include "links/ContraAccounts.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "links/LinkTools.h"
#include "links/OrderHost.h"
#include "links/OrderServerMsg.h"
#include "links/Routes.h"
#include "orders/AlgoHotKeys.h"
#include "orders/AlgoParams.h"
#include "orders/AlgoStrategyDlg.h"
#include "orders/AlgoTypes.h"
#include "orders/OrderConfirm.h"
#include "orders/BidOfferTicket.h"
#include "orders/ConfirmKinds.h"
#include "orders/OrderGuard.h"
#include "orders/OrderSend.h"
#include "orders/ShortSaleWarning.h"
#include "orders/TagOrderMsg.h"
#include "portfolio/Portfolio.h"
#include "quellstore.h"
#include "quotes/SymbolDefaults.h"
#include "toolkit/ChildItems.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "WinTbl.h"

// The balloon on show, or null. DestroyStatusBalloon clears it although the window itself lives on
// in s_hHiddenBalloon; a click or the owner's end clears it through WM_DESTROY.
HWND g_hStatusBalloon;
// Written by RouteParams as soon as a VASK or VASKSB order passes the permission check, so it
// changes even when the dialog after it is cancelled.
char g_szLastVaskRoute[8];
// While this is null, an order on the AWAY route stops in RouteParams with 0.
SubmitAwayDialogFn g_pfnSubmitAwayDialog;

namespace {

const char kSource[] = ".\\src\\SubmitOrder";
const char kCannotPlace[] = "This trade cannot be placed!";
const uint32_t kAlgoOrderGrant = 1u << 30;     // the login reply's algorithm-order permission
const uint32_t kOtherAccountsGrant = 1u << 28; // trading in other accounts
const uint32_t kAlgoServiceGrant = 1u << 1;    // the algorithm service permission
// With an empty szText23 the strategy dialog supplies the whole text in RouteParams; with a filled
// one OtherRouteParams lets the dialog's text take its place.
const int kRouteFlagAlgoText = 0x02;
// Opens the branch of RouteParams in which the next two flags count; without this bit they are not
// looked at.
const int kRouteFlagAlgoRecord = 0x40;
const int kRouteFlagStageRecord = 0x80;
const int kRouteFlagAlgoRecordFree = 0x100;

// Optional source of the position used by the short conversion of step 9; while it is null
// GetPositionForSymbol is asked.
PositionForSymbolFn s_pfnPosition;
// The status balloon last closed, hidden (DestroyStatusBalloon).
HWND s_hHiddenBalloon;
// Id of the pending hide timer, 0 when none runs. The timer has no window, so the system chooses
// the id and it must be kept to avoid starting a second one.
UINT_PTR s_uHideTimer;
// The balloon a held order placed would open (StatusBalloonHeld).
int s_nBalloonHolds;
// Set when a balloon was asked for during a hold; the window and text below are meaningful only
// while this is true.
bool s_bBalloonDue;
HWND s_hBalloonDueWnd;
std::string s_balloonDueText;
// Runs once per SetTimer call, as it kills its own timer first. If OpenStatusBalloon took the kept
// window back in the meantime, s_hHiddenBalloon is null and the balloon on show is left alone.
VOID CALLBACK HideKeptBalloon(HWND, UINT, UINT_PTR uId, DWORD)
{
    KillTimer(nullptr, uId);
    s_uHideTimer = 0;
    if (s_hHiddenBalloon && IsWindow(s_hHiddenBalloon))
        ShowWindow(s_hHiddenBalloon, SW_HIDE);
}

bool InstallIn(std::initializer_list<int> types)
{
    for (int t : types)
        if (g_Host.nInstallType == t)
            return true;
    return false;
}
// Installation types that compare and show the shares rather than the display quantity.
bool SharesInstall() { return InstallIn({1, 3, 99, 120, 125, 137, 140}); }
// Installation types that may continue past the size limits and word the display check apart.
bool FullDisplayInstall() { return InstallIn({3, 99, 120, 125, 137, 140}); }

// Both texts go through the shared system message lines and are logged from there. Whatever those
// lines held before is lost, which is why SubmitOrderForm sets its confirmation lines again after
// a question.
void SetLines(const char* pszFirst, const char* pszSecond)
{
    SetSystemMessageLine(g_szSysMsgLine1, pszFirst);
    SetSystemMessageLine(g_szSysMsgLine2, pszSecond);
    LogEvent("%s", g_szSysMsgLine1);
    LogEvent("%s", g_szSysMsgLine2);
}
// OK (kind 0) or OK and Cancel (kind 1): 1 for OK.
int Tell(HWND hWnd, int nKind, const char* pszFirst, const char* pszSecond)
{
    SetLines(pszFirst, pszSecond);
    return ShowSystemMessage(hWnd, nKind, hWnd);
}
// Yes and No: true for Yes.
bool Ask(HWND hWnd, const char* pszFirst, const char* pszSecond)
{
    SetLines(pszFirst, pszSecond);
    return ShowShortSaleConfirm(hWnd, 0, hWnd) == 1;
}
void Warn(HWND hWnd, const char* pszFirst, const char* pszSecond)
{
    SetLines(pszFirst, pszSecond);
    ShowWarningMessage(hWnd, g_szSysMsgLine1, g_szSysMsgLine2);
}

// Null for a missing window as well as a missing child, so the helpers below answer false or an
// empty text for a ticket that lacks the control.
HWND Field(HWND hWnd, int nId) { return hWnd ? FindChildItem(hWnd, nId) : nullptr; }
// Tests the control's own WS_VISIBLE style and not IsWindowVisible, so a field still counts as
// shown when its ticket is hidden.
bool FieldShown(HWND hWnd, int nId)
{
    HWND h = Field(hWnd, nId);
    return h && (GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE);
}
bool FieldEnabled(HWND hWnd, int nId)
{
    HWND h = Field(hWnd, nId);
    return h && IsWindowEnabled(h);
}
// A box in the indeterminate state counts as not ticked.
bool BoxTicked(HWND hWnd, int nId)
{
    HWND h = Field(hWnd, nId);
    return h && SendMessageA(h, BM_GETCHECK, 0, 0) == BST_CHECKED;
}
// cchMax counts characters without the terminator: 19 lets GetWindowTextA write 20 bytes. Longer
// texts are cut, at 511 characters whatever the caller passes.
std::string FieldText(HWND hWnd, int nId, int cchMax)
{
    char sz[512] = "";
    HWND h = Field(hWnd, nId);
    if (h)
        GetWindowTextA(h, sz, cchMax + 1 < (int)sizeof sz ? cchMax + 1 : (int)sizeof sz);
    return sz;
}

// Compares without regard to case; a null or empty account is never the login's.
bool IsLoginAccount(const char* pszAccount)
{
    return pszAccount && *pszAccount && _stricmp(pszAccount, GetLoginAccount()) == 0;
}

// Null marks an unknown action. Callers must test for it before printing, as the confirmation
// lines and steps 14 and 17 do.
const char* ActionName(int nAction)
{
    switch (nAction) {
    case ACTION_BUY:
    case ACTION_BUY_MARKED: return "Buy";
    case ACTION_SELL: return "Sell";
    case ACTION_SHORT: return "Short";
    default: return nullptr;
    }
}
bool IsBuy(int nAction) { return nAction == ACTION_BUY || nAction == ACTION_BUY_MARKED; }

// Uses the price format of the symbol's quote record when it has one and two decimals otherwise.
// The format call takes a float, so the value is narrowed on that path only.
void FormatPrice(char* pszOut, size_t cch, double dValue, int nSymbolIndex)
{
    if (IsSymbolIndex(nSymbolIndex) && QBuf[nSymbolIndex].uiFormat) {
        char sz[64] = "";
        WtFormatFloat(sz, static_cast<float>(dValue), static_cast<int>(QBuf[nSymbolIndex].uiFormat));
        snprintf(pszOut, cch, "%s", sz);
    } else {
        snprintf(pszOut, cch, "%.2f", dValue);
    }
}

// Matches by substring and with case: "LMT" also covers "LMT-INV" and "LMT-Book", while "Stop-Lmt"
// and "E-Stop-Lmt" match nothing. BuildConfirmationLines relies on that to print the stop price
// first for those two.
bool IsPricedTypeName(const char* pszName)
{
    static const char* const kPriced[] = {"LMT", "NDirect+", "Peg-Mkt", "Peg-Best", "Peg-Last", "Peg-Mid",
                                          "Peg-Prime", "Disc-Lmt", "LOC", "XPress", "VWAP-Lmt", "TWAP-Lmt",
                                          "InLine-Lmt", "LOO", "Hunt-Lmt", "EOD-Cross-Lmt", "MPM-Lmt", "Peg-Win"};
    for (const char* p : kPriced)
        if (strstr(pszName, p))
            return true;
    return false;
}

// The status balloon: a blue one-line box at the ticket's top-left corner.
LRESULT CALLBACK BalloonProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hWnd, &ps);
        RECT rc;
        GetClientRect(hWnd, &rc);
        HBRUSH hBrush = CreateSolidBrush(RGB(0, 0, 255));
        FillRect(hdc, &rc, hBrush);
        DeleteObject(hBrush);
        char sz[256] = "";
        // The text painted is the window's own caption, so SetWindowTextA is enough to give a
        // reused balloon its new message.
        GetWindowTextA(hWnd, sz, sizeof sz);
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, RGB(255, 255, 255));
        HGDIOBJ hOld = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
        rc.left += 6;
        // DT_NOPREFIX keeps an ampersand in a symbol or description from turning into an
        // underline; a text too long for the box ends in an ellipsis.
        DrawTextA(hdc, sz, -1, &rc, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        SelectObject(hdc, hOld);
        EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_LBUTTONDOWN:
        // A click really destroys the window instead of keeping it, so the next order has to
        // create a new one.
        DestroyWindow(hWnd);
        return 0;
    case WM_DESTROY:
        // Windows also destroys an owned window along with its owner, so the balloon can vanish
        // with its ticket. Either handle may name it, and both must be dropped or a dead handle
        // would be reused.
        if (g_hStatusBalloon == hWnd)
            g_hStatusBalloon = nullptr;
        if (s_hHiddenBalloon == hWnd)
            s_hHiddenBalloon = nullptr;
        break;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// Shows a text in the balloon at the ticket's corner, by one of three ways: remembered for later
// while a hold is active, shown in the kept window, or shown in a newly created one.
void OpenStatusBalloon(HWND hWnd, const char* pszText)
{
    // Moves a balloon now on show into the kept slot, from which the code below takes it straight
    // back. It also drops a balloon still owed from a hold, so only the latest request survives.
    DestroyStatusBalloon();
    if (s_nBalloonHolds) {
        s_bBalloonDue = true;
        s_hBalloonDueWnd = hWnd;
        s_balloonDueText = pszText ? pszText : "";
        return;
    }
    if (!hWnd)
        return;   // it opens at the ticket's corner: no ticket, no balloon
    RECT rc = {0, 0, 0, 0};
    GetWindowRect(hWnd, &rc);
    // The balloon closed last is shown again, owned by this ticket: an order placed makes no
    // window of its own.
    if (HWND h = s_hHiddenBalloon) {
        s_hHiddenBalloon = nullptr;
        // For a popup window this value is the owner, not a parent. The balloon must belong to the
        // present ticket, or it would disappear with the ticket of an earlier order.
        if (reinterpret_cast<HWND>(GetWindowLongPtrA(h, GWLP_HWNDPARENT)) != hWnd)
            SetWindowLongPtrA(h, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(hWnd));
        SetWindowTextA(h, pszText);
        g_hStatusBalloon = h;
        RECT rcNow;
        // True when the hide timer has not run yet and the ticket has not moved: the window still
        // stands at the same corner with its 460 by 22 size, and changing the text was enough.
        bool bInPlace = (GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE) && GetWindowRect(h, &rcNow) &&
                        rcNow.left == rc.left && rcNow.top == rc.top && rcNow.right - rcNow.left == 460 &&
                        rcNow.bottom - rcNow.top == 22;
        // SWP_NOACTIVATE leaves the keyboard focus where it is, so typing in the ticket goes on
        // undisturbed.
        if (!bInPlace)
            SetWindowPos(h, HWND_TOPMOST, rc.left, rc.top, 460, 22, SWP_NOACTIVATE | SWP_SHOWWINDOW);
        return;
    }
    static bool s_bRegistered;
    if (!s_bRegistered) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = BalloonProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = "KdStatusBalloon";
        // A class that already exists counts as registered. Any other failure leaves the flag
        // false, and the next balloon tries again.
        s_bRegistered = RegisterClassA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }
    g_hStatusBalloon = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST, "KdStatusBalloon", pszText,
                                       WS_POPUP | WS_BORDER, rc.left, rc.top, 460, 22, hWnd, nullptr,
                                       GetModuleHandleA(nullptr), nullptr);
    if (g_hStatusBalloon)
        ShowWindow(g_hStatusBalloon, SW_SHOWNOACTIVATE);
}

// ---- the route's algorithm parameters ----

struct Chain {
    // The caller's own form, not a copy: what the steps and dialogs change in it is what gets
    // sent.
    tdOrderFormRec* f;
    HWND hWnd;
    // Start text for the strategy dialog; null is passed on as an empty text.
    const char* pszStrategy;
    int nIndex;                 // the symbol's index
    tdRouteEntry* route;        // the route entry of step 7 (zero when none)
    // Indeterminate until RouteParams clears it. Steps 11, 13 and 15 add to it, and the
    // confirmation window and SendOrder receive it.
    tdOrderExtRec ext;
    std::string text;           // the joined algorithm text of the "other routes" case
};

// Reads the grant from the kept login bits at each call, so a later login with other permissions
// takes effect without further work.
bool AlgoPermitted() { return (g_uLoginKeptBits & kAlgoServiceGrant) != 0; }
int RefuseWithoutPermission(Chain& c)
{
    Warn(c.hWnd, "Client incompatible with domain server", kCannotPlace);
    return -1;
}

// Interns a text as the extension's algorithm data (a failure is logged and leaves none).
void InternAlgoText(tdOrderExtRec* pExt, const char* pszText)
{
    // Cleared before anything can fail, so an empty text or a failed AddString leaves null and
    // never the pointer of an earlier text.
    pExt->pszAlgoText = nullptr;
    if (!pszText || !*pszText)
        return;
    const char* psz = nullptr;
    int rc = g_Kdf.AddString(IDF_P_ALGO_DATA, pszText, &psz);
    if (rc < 0) {
        LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", kSource, __LINE__, "Kdf.AddString failed to add IDF_P_ALGO_DATA", rc);
        return;
    }
    pExt->pszAlgoText = psz;
}

// Builds the order view the algorithm dialogs work on. The side keeps no trace of a marked buy,
// which becomes ACTION_BUY, and every order type other than MKT is presented as a limit order.
void FillAlgoRecord(const Chain& c, tdAlgoOrderRec* pRec, int nAction)
{
    memset(pRec, 0, sizeof *pRec);
    snprintf(pRec->szSymbol, sizeof pRec->szSymbol, "%s", c.f->szSymbol);
    pRec->nShares = c.f->nShares;
    pRec->fPrice = c.f->fPrice;
    pRec->bSide = static_cast<uint8_t>(nAction == ACTION_BUY_MARKED ? ACTION_BUY : nAction);
    pRec->bOrderType = c.f->bOrderType == ORDER_TYPE_MKT ? ALGO_ORDER_MARKET : ALGO_ORDER_LIMIT;
    snprintf(pRec->szRoute, sizeof pRec->szRoute, "%s", c.f->szRoute);
    // Hands over any text already in the extension, which is how parameters prepared by the caller
    // reach the dialog.
    pRec->pszAlgoText = c.ext.pszAlgoText;
}

// The algorithm layout dialog of the entry tickets: 1 filled, 0 cancelled or missing.
int RunLayoutDialog(Chain& c, int nType)
{
    tdAlgoOrderRec rec;
    FillAlgoRecord(c, &rec, c.f->bAction);
    // The dialog reports its result through rec. The extension changes only on 1, so a cancelled
    // dialog leaves it as it was.
    int r = CheckAlgoDlxFile(c.hWnd, nType, &rec, "", ALGO_KIND_NEW);
    // A Level II ticket's two ticket bits were taken for this order; the next starts without.
    ClearLevel2TicketBits(c.hWnd);
    if (r != 1)
        return 0;
    c.ext.pszAlgoText = rec.pszAlgoText;
    return 1;
}

// The strategy dialog: 1 filled; 0 cancelled; an error is told and gives 0 too.
int RunStrategyDialog(Chain& c, int nType, int nAction, const char* pszText, std::string* pOut = nullptr)
{
    tdAlgoOrderRec rec;
    FillAlgoRecord(c, &rec, nAction);
    // A negative type is treated as an error without opening the dialog. Type 0 does open it.
    int r = nType < 0 ? -1 : ShowAlgoStrategyDlg(c.hWnd, nType, &rec, "", ALGO_KIND_NEW, pszText ? pszText : "",
                                                 nullptr, nullptr);
    if (r < 0) {
        Warn(c.hWnd, "There was an error placing this trade.", "Please contact Trade Support.");
        return 0;
    }
    if (r != 1)
        return 0;
    // With pOut the text, cut to 255 characters, goes to the caller, who still joins more pairs to
    // it; without pOut the dialog's pointer goes straight into the extension.
    if (pOut) {
        char sz[256];
        snprintf(sz, sizeof sz, "%.255s", rec.pszAlgoText ? rec.pszAlgoText : "");
        *pOut = sz;
    } else {
        c.ext.pszAlgoText = rec.pszAlgoText;
    }
    return 1;
}

// Accepts digits only, in their shortest form. The text must survive a round trip through strtol:
// "0" and "500" pass, "007" comes back as "7" and fails, and "3000000000" fails because a Windows
// long stops at 2147483647.
bool IsWholeNumber(const std::string& s)
{
    if (s.empty())
        return false;
    for (char ch : s)
        if (!isdigit(static_cast<unsigned char>(ch)))
            return false;
    char sz[32];
    snprintf(sz, sizeof sz, "%ld", strtol(s.c_str(), nullptr, 10));
    return s == sz;
}

// The "any other route" case: the route's parameter text, its trigger and selective routes.
int OtherRouteParams(Chain& c)
{
    const tdOrderFormRec& f = *c.f;
    // A form that already carries a code text brings its complete extension along, so nothing is
    // read from the ticket and no dialog opens.
    if (f.Ext.szCodeText[0]) {
        c.ext = f.Ext;
        return 1;
    }
    tdRouteEntry& r = *c.route;
    // A route without parameter text needs no algorithm data. The zeroed entry of a route that was
    // not found also leaves here, with an empty extension.
    if (!r.szText23[0])
        return 1;
    if (!AlgoPermitted())
        return RefuseWithoutPermission(c);
    int nAction = f.bAction;
    if (IsBuy(nAction) && f.bAccountType == ACCT_TYPE_SHORT && AccountAllowsShort(f.szAccount))
        nAction = ACTION_BUY_MARKED;
    // True also for a ticket with no sub-route field at all. Such a caller must have prepared the
    // parameters itself, marked by ORDER_EXT_PREP_USE; otherwise the order is refused.
    if (!FieldEnabled(c.hWnd, SUBMIT_FIELD_SUBROUTE)) {
        if (f.Ext.bPrepared & ORDER_EXT_PREP_USE) {
            c.ext = f.Ext;
            InternAlgoText(&c.ext, f.Ext.pszAlgoText);
            return 1;
        }
        char szLine[128];
        // Only a Level II window has the data that names its skin.
        if (!Field(c.hWnd, SUBMIT_FIELD_LEVEL2))
            snprintf(szLine, sizeof szLine, "%s", "SubRoute is not available");
        else
            snprintf(szLine, sizeof szLine, "Trading on %s route is not supported on this Skin type.", f.szRoute);
        Tell(c.hWnd, 0, szLine, kCannotPlace);
        // Puts the list back on its first entry. A selection set by message sends no
        // CBN_SELCHANGE, so the ticket is not told of the change.
        if (HWND hRoute = Field(c.hWnd, SUBMIT_FIELD_ROUTE))
            SendMessageA(hRoute, CB_SETCURSEL, 0, 0);
        return -1;
    }
    // The chosen sub-route selects the route entry.
    std::string sub = FieldText(c.hWnd, SUBMIT_FIELD_SUBROUTE, ROUTE_TEXT - 1);
    // With no sub-route chosen, the entry found in step 7 stays in use.
    if (!sub.empty()) {
        // The lookup fills a scratch entry, so a failed search leaves the entry of step 7
        // untouched.
        tdRouteEntry* pSub = static_cast<tdRouteEntry*>(calloc(1, sizeof(tdRouteEntry)));
        bool bFound = false;
        if (pSub) {
            char szTradeIn[16] = "";
            if (GetTradeInAccount(c.hWnd, szTradeIn)) {
                // The trade-in lookup goes by route name alone, so the entry it gives counts only
                // if it carries the chosen sub-route.
                bFound = FindTradeInRoute(c.hWnd, f.szRoute, pSub) && sub == pSub->szSubRoute;
            } else {
                int n = FindRoute(f.szRoute, sub.c_str());
                if (n >= 0) {
                    *pSub = g_aRoutes[n];
                    bFound = true;
                }
            }
            // r refers to this same entry, so its flags, text and numbers below are from here on
            // those of the sub-route.
            if (bFound)
                *c.route = *pSub;
            free(pSub);
        }
    }
    char szKey[48];
    // The algorithm type is looked up under route and sub-route joined by an underscore: "ABC"
    // with "X1" gives "ABC_X1", and an empty sub-route gives "ABC_".
    snprintf(szKey, sizeof szKey, "%s_%s", f.szRoute, sub.c_str());
    RemoveSpaces(szKey);
    int nType = GetAlgoType(szKey);
    std::string algo;
    char szParams[sizeof r.szText23 + 1];
    // The precision limits the read to the field's size, so a text that fills the field without a
    // terminator is copied correctly.
    snprintf(szParams, sizeof szParams, "%.*s", static_cast<int>(sizeof r.szText23), r.szText23);
    algo = szParams;
    if (r.nFlags & kRouteFlagAlgoText) {
        std::string dlg;
        // Stricter than RunStrategyDialog, which refuses only negative types: here type 0 is an
        // error too.
        if (nType <= 0) {
            Warn(c.hWnd, "There was an error placing this trade.", "Please contact Trade Support.");
            return 0;
        }
        if (RunStrategyDialog(c, nType, nAction, c.pszStrategy, &dlg) != 1)
            return 0;
        // The dialog's text replaces the route's parameter text; the two are not joined.
        algo = dlg;
    }
    std::string trigger, selective;
    // Only the lowest bit decides whether the route takes a trigger quantity.
    if (r.nNumber27 & 0x01) {
        if (FieldEnabled(c.hWnd, SUBMIT_FIELD_MAX_TRIGGER)) {
            std::string t = FieldText(c.hWnd, SUBMIT_FIELD_MAX_TRIGGER, 19);
            // A blank field means 0. Any other text has to pass IsWholeNumber, so a sign, a space
            // or a decimal point is refused.
            if (t.empty())
                t = "0";
            if (!IsWholeNumber(t)) {
                Warn(c.hWnd, "MaxTrigger contains an invalid entry.", "Please correct and resubmit order.");
                return -1;
            }
            char sz[64];
            // The route may name the pair itself; TRIGGERQTY is the fallback. An entry of 500 then
            // gives "TRIGGERQTY=500|".
            if (r.szMaxTrigger[0])
                snprintf(sz, sizeof sz, "%s=%s|", r.szMaxTrigger, t.c_str());
            else
                snprintf(sz, sizeof sz, "TRIGGERQTY=%s|", t.c_str());
            trigger = sz;
        } else {
            // Closed by its bar like every other pair, so that a pair after it stays whole.
            trigger = "TRIGGERQTY=0|";
        }
    }
    if (r.nNumber25 & 0xFF) {
        std::string names;
        for (int id = SUBMIT_FIELD_SELECTIVE_FIRST; id <= SUBMIT_FIELD_SELECTIVE_LAST; ++id) {
            // A box counts only if it is both ticked and enabled, so a tick left on a disabled box
            // adds no route.
            if (!BoxTicked(c.hWnd, id) || !FieldEnabled(c.hWnd, id))
                continue;
            names += (names.empty() ? "" : ",") + FieldText(c.hWnd, id, 19);
        }
        if (names.empty()) {
            Warn(c.hWnd, "Must have at least one selective route checked ", kCannotPlace);
            return -1;
        }
        // Joins the captions of the ticked boxes with commas into one pair: boxes "AAA" and "BBB"
        // give "12055=AAA,BBB|".
        selective = "12055=" + names + "|";
    }
    // The order is fixed: parameters, trigger, selective routes. A part that does not apply is an
    // empty string.
    c.text = algo + trigger + selective;
    ReadAlgoTypeVersion(c.text.c_str());
    InternAlgoText(&c.ext, c.text.c_str());
    return 1;
}

// Step 8: 1 go on, 0 stopped, -1 refused.
int RouteParams(Chain& c)
{
    // Picks the parameter source by route: the fixed names first, then the entry's flags, and last
    // OtherRouteParams. The order matters, since a named route returns before its flags are read.
    tdOrderFormRec& f = *c.f;
    tdRouteEntry& r = *c.route;
    // Clears the extension before any branch uses it, so a branch that just returns 1 sends an
    // order without algorithm data.
    memset(&c.ext, 0, sizeof c.ext);
    const char* pszRoute = f.szRoute;
    if (strcmp(pszRoute, "AWAY") == 0) {
        if (!g_pfnSubmitAwayDialog || g_pfnSubmitAwayDialog(c.hWnd, f.nShares, &c.ext) == 0)
            return 0;
        return 1;
    }
    if (strcmp(pszRoute, "VASK") == 0 || strcmp(pszRoute, "VASKSB") == 0) {
        if (!AlgoPermitted())
            return RefuseWithoutPermission(c);
        snprintf(g_szLastVaskRoute, sizeof g_szLastVaskRoute, "%s", pszRoute);
        // PREP_USE means the caller's parameters are final and no dialog opens. PREP_DIALOG,
        // tested next, only makes them the dialog's starting values.
        if (f.Ext.bPrepared & ORDER_EXT_PREP_USE) {
            c.ext = f.Ext;
            return 1;
        }
        if (f.Ext.bPrepared & ORDER_EXT_PREP_DIALOG)
            c.ext = f.Ext;
        return RunLayoutDialog(c, ALGO_TYPE_VASK);
    }
    if (strcmp(pszRoute, "ALGO") == 0 || strcmp(pszRoute, "DSA") == 0 || strcmp(pszRoute, "QLAB") == 0) {
        if (!AlgoPermitted())
            return RefuseWithoutPermission(c);
        // The three names differ in their first letter, which selects the layout: ALGO gives 1,
        // DSA gives 2 and QLAB gives 4.
        int nType = pszRoute[0] == 'A' ? 1 : pszRoute[0] == 'D' ? 2 : 4;
        return RunLayoutDialog(c, nType);
    }
    if (r.nFlags & kRouteFlagAlgoRecord) {
        if (r.nFlags & kRouteFlagAlgoRecordFree) {
            if (r.nFlags & kRouteFlagStageRecord) {
                // Looks in the general route table without a sub-route instead of using the entry
                // of step 7, which may come from another account's routes. If nothing is found the
                // order goes on without text.
                int n = FindRoute(pszRoute, nullptr);
                if (n >= 0 && g_aRoutes[n].szText23[0]) {
                    char sz[sizeof r.szText23 + 1];
                    snprintf(sz, sizeof sz, "%.*s", static_cast<int>(sizeof r.szText23), g_aRoutes[n].szText23);
                    InternAlgoText(&c.ext, sz);
                }
                return 1;
            }
            if (f.Ext.bPrepared & ORDER_EXT_PREP_USE) {
                c.ext = f.Ext;
                InternAlgoText(&c.ext, f.Ext.pszAlgoText);
                return 1;
            }
            // The route name alone is the type key here; no sub-route is appended as in
            // OtherRouteParams.
            return RunStrategyDialog(c, GetAlgoType(pszRoute), f.bAction, c.pszStrategy);
        }
        if (g_uLoginKeptBits & kAlgoOrderGrant) {
            const char* pszContra = GetContraAccountList();
            if (!pszContra) {
                Warn(c.hWnd, "There are no Contra Accounts", kCannotPlace);
                return 0;
            }
            std::string contra = pszContra;
            char szAccount[16];
            snprintf(szAccount, sizeof szAccount, "%.15s", f.szAccount);
            // The account follows the contra list directly, with no separator added, and the whole
            // serves as the dialog's start text in place of the caller's strategy.
            std::string text = contra + szAccount;
            return RunStrategyDialog(c, GetAlgoType(pszRoute), f.bAction, text.c_str());
        }
        // A login without the algorithm-order grant sees no dialog, and the order goes on with an
        // empty extension.
        return 1;
    }
    // The same flag with a filled szText23 is not handled here but falls through to
    // OtherRouteParams.
    if ((r.nFlags & kRouteFlagAlgoText) && !r.szText23[0]) {
        if (!AlgoPermitted())
            return RefuseWithoutPermission(c);
        if (f.Ext.bPrepared & ORDER_EXT_PREP_USE) {
            c.ext = f.Ext;
            return 1;
        }
        if (f.Ext.bPrepared & ORDER_EXT_PREP_DIALOG)
            c.ext = f.Ext;
        // The product type can be read only for a valid symbol index and a loaded QExt table; in
        // every other case type 0 is used.
        int nType = (IsSymbolIndex(c.nIndex) && QExt && QExt[c.nIndex].eProductType == 3) ? ALGO_TYPE_VASKF : 0;
        return RunStrategyDialog(c, nType, f.bAction, c.pszStrategy);
    }
    return OtherRouteParams(c);
}

// The order's confirmation with the submit path's caption.
class CSubmitConfirmDlg : public COrderConfirmDlg {
public:
    // The base constructor runs first, so a caption given here overrides any title it set. A null
    // caption leaves that title in place.
    CSubmitConfirmDlg(HWND hParent, tdOrderFormRec* pForm, tdOrderExtRec* pExt, int nSymbolIndex, const char* pszCaption)
        : COrderConfirmDlg(hParent, pForm, pExt, nSymbolIndex)
    {
        if (pszCaption)
            snprintf(m_szTitle, sizeof m_szTitle, "%s", pszCaption);
    }
};

// The confirmation window; 1 send, 2 cancelled, 0 not shown.
int ConfirmOrder(Chain& c, const char* pszCaption)
{
    // The window works on the form and extension that are sent afterwards, not on copies.
    CSubmitConfirmDlg dlg(c.hWnd, c.f, &c.ext, c.nIndex, pszCaption);
    return dlg.DoModal();
}

// The short sale warning of a code slot whose destination is away: 1 agreed, 0 cancelled, -1
// when no such slot asks for it.
int AffirmAwayShortSale(tdOrderFormRec* pForm, HWND hWnd)
{
    // Counts the slots of the two kinds that matter, so the search ends after four of them; slots
    // of other kinds are skipped without being counted.
    int nLooked = 0;
    for (int i = 0; i < BIG_CODE_SLOTS && nLooked < 4; ++i) {
        // A slot packs its kind in bits 16 to 23 and the code number in the low 16 bits:
        // 0x00030007 is kind 3, code 7.
        uint32_t uSlot = pForm->anCodeSlots[i];
        int nKind = static_cast<int>((uSlot >> 16) & 0xFF);
        if (nKind != 3 && nKind != 5)
            continue;
        ++nLooked;
        const tdDbCodeRec* r = FindAccountCodeRec(pForm->szAccount, nKind, static_cast<int>(uSlot & 0xFFFF));
        // The comparison is bounded by the field because a stored name may lack its terminator.
        // The first slot that names AWAY decides, and the warning is shown at most once.
        if (r && strncmp(r->szName, "AWAY", sizeof r->szName) == 0)
            return ShowShortSaleWarning(hWnd, pForm) ? 1 : 0;
    }
    return -1;
}

void LogLinkFlags()
{
    LogEvent("Tradecon=%d Tradeonline=%d", g_ConPort[CON_CLS].bConnected ? 1 : 0, g_bTradeOnline ? 1 : 0);
}

int RefuseUntradable(HWND hWnd, const char* pszAccount)
{
    char sz[128];
    snprintf(sz, sizeof sz, "Account %s does not have permission to trade!", pszAccount);
    Tell(hWnd, 0, sz, "Order Canceled.");
    return -1;
}

} // namespace

// Holds may nest: balloons wait as long as at least one of these objects lives.
StatusBalloonHeld::StatusBalloonHeld() { ++s_nBalloonHolds; }
StatusBalloonHeld::~StatusBalloonHeld()
{
    // Only the release of the last hold goes further, and only if a balloon was asked for
    // meanwhile and not cancelled by DestroyStatusBalloon.
    if (--s_nBalloonHolds || !s_bBalloonDue)
        return;
    s_bBalloonDue = false;
    // The ticket may have been closed during the hold, and a balloon needs its corner and an
    // owner.
    if (IsWindow(s_hBalloonDueWnd))
        OpenStatusBalloon(s_hBalloonDueWnd, s_balloonDueText.c_str());
}

void ShowStatusBalloon(HWND hWnd, const char* pszText) { OpenStatusBalloon(hWnd, pszText); }

// Takes the balloon off the screen and keeps its window for reuse. It is called before each new
// balloon and again just before an order is sent.
void DestroyStatusBalloon()
{
    // A balloon still owed from a hold is cancelled too, or it would appear after the caller had
    // asked for none.
    s_bBalloonDue = false;
    HWND h = g_hStatusBalloon;
    g_hStatusBalloon = nullptr;
    if (!h || !IsWindow(h))
        return;
    // Kept for the next order's balloon (one kept at most), and hidden as soon as the program
    // waits for input again: an order sent meanwhile shows its text in it without the window
    // going and coming back.
    if (s_hHiddenBalloon && s_hHiddenBalloon != h) {
        // The kept slot already holds another window, and keeping both would leave one that nobody
        // can reach.
        DestroyWindow(h);
        return;
    }
    s_hHiddenBalloon = h;
    // One timer serves however many balloons are closed before it runs. The window stays visible
    // until then, which gives OpenStatusBalloon the chance to reuse it in place.
    if (!s_uHideTimer)
        s_uHideTimer = SetTimer(nullptr, 0, 0, HideKeptBalloon);
}

void SetSubmitPositionSource(PositionForSymbolFn pfn) { s_pfnPosition = pfn; }

// Copies the fields by which CheckDuplicateOrder is to know the order. It is taken late in
// SubmitOrderForm, so it shows the converted action, the trade-in account and a stop price entered
// on the way.
void BuildOrderFingerprint(const tdOrderFormRec* pForm, tdOrderFingerprint* pOut)
{
    memset(pOut, 0, sizeof *pOut);
    // Copies the full width of the target, so the form's symbol field must be at least as long;
    // the next line guarantees the terminator.
    memcpy(pOut->szSymbol, pForm->szSymbol, sizeof pOut->szSymbol);
    pOut->szSymbol[sizeof pOut->szSymbol - 1] = 0;
    pOut->bAction = pForm->bAction;
    pOut->nShares = pForm->nShares;
    pOut->nShares2 = pForm->nShares2;
    pOut->fPrice = pForm->fPrice;
    pOut->fStopPrice = pForm->fStopPrice;
    pOut->fOffset = pForm->fOffset;
    pOut->bOrderType = pForm->bOrderType;
    pOut->bTypeFlags = pForm->bTypeFlags;
    pOut->bPegFlags = pForm->bPegFlags;
    pOut->bTimeInForce = pForm->bTimeInForce;
    pOut->bExtended = pForm->bExtended;
    snprintf(pOut->szAccount, sizeof pOut->szAccount, "%.15s", pForm->szAccount);
    snprintf(pOut->szRoute, sizeof pOut->szRoute, "%.7s", pForm->szRoute);
}

// Names the type as the confirmation shows it. The name also steers BuildConfirmationLines and the
// work order price check, which compare it as text, so a changed spelling changes their behaviour.
const char* SubmitOrderTypeName(const tdOrderFormRec* pForm)
{
    // Indexed by bOrderType. The null entries are numbers without a name and end as "Unknown Lmt".
    static const char* const kNames[23] = {
        nullptr,      "MKT",        "LMT",        "Stop-Mkt",      "Stop-Lmt",      "Trail",
        "LMT-INV",    nullptr,      nullptr,      nullptr,         "XPress",        "Hunt-Lmt",
        "Hunt-Mkt",   "VWAP-Lmt",   "TWAP-Lmt",   "InLine-Lmt",    "EOD-Cross-Lmt", "EOD-Cross-Mkt",
        "PreOpen-Cross-Mkt", "E-Stop-Lmt", "E-Stop-Mkt", "E-Trail", "Peg-Win"};
    const tdOrderFormRec& f = *pForm;
    if (f.bOrderType == ORDER_TYPE_MKT) {
        // For market orders the first match wins: midpoint match before at-close, at-close before
        // at-open.
        if (f.bPegFlags & PEG_MIDPOINT_MATCH)
            return "MPM-Mkt";
        if (f.bTypeFlags & FORM_TYPE_AT_CLOSE)
            return "MOC";
        if (f.bTypeFlags & FORM_TYPE_AT_OPEN)
            return "MOO";
        return "MKT";
    }
    if (f.bOrderType == ORDER_TYPE_LMT) {
        // For limit orders the last match wins, so the order of the tests is the ranking. A limit
        // with offset 1 and the at-close flag first becomes "Peg-Mkt" and ends as "LOC".
        const char* p = "LMT";
        if (f.bTypeFlags & FORM_TYPE_NDIRECT)
            p = "NDirect+";
        // The offset has two uses: the exact values 1 to 5 name a peg, and values from
        // ORDER_OFFSET_BIAS upwards carry a discretionary amount on top of the bias.
        if (f.fOffset == 1.0f || (f.bPegFlags & PEG_MKT))
            p = "Peg-Mkt";
        if (f.fOffset == 2.0f || (f.bPegFlags & PEG_BEST))
            p = "Peg-Best";
        if (f.fOffset == 3.0f || (f.bPegFlags & PEG_LAST))
            p = "Peg-Last";
        if (f.fOffset == 4.0f || (f.bPegFlags & PEG_MID))
            p = "Peg-Mid";
        if (f.fOffset == 5.0f || (f.bPegFlags & PEG_PRIME))
            p = "Peg-Prime";
        // A peg flag takes precedence: a pegged order with a discretionary amount keeps its peg
        // name, and the amount is added to the line separately.
        if (f.fOffset >= ORDER_OFFSET_BIAS && !(f.bPegFlags & (PEG_MKT | PEG_BEST | PEG_LAST | PEG_MID | PEG_PRIME)))
            p = "Disc-Lmt";
        if (f.bPegFlags & PEG_MIDPOINT_MATCH)
            p = "MPM-Lmt";
        if (f.bTypeFlags & FORM_TYPE_BOOK)
            p = "LMT-Book";
        if (f.bTypeFlags & FORM_TYPE_AT_OPEN)
            p = "LOO";
        if (f.bTypeFlags & FORM_TYPE_AT_CLOSE)
            p = "LOC";
        return p;
    }
    // The bound equals the size of kNames and keeps a larger type number from reading past the
    // table.
    if (f.bOrderType < 23 && kNames[f.bOrderType])
        return kNames[f.bOrderType];
    return "Unknown Lmt";
}

// Both buffers must hold 128 bytes; longer lines are cut to 127 characters. A form for 100 XYZ at
// 12.5 gives "Buy * 100 * XYZ * LMT * 12.50" when the symbol has neither description nor price
// format.
void BuildConfirmationLines(const tdOrderFormRec* pForm, int nSymbolIndex, char* pszLine1, char* pszLine2)
{
    const tdOrderFormRec& f = *pForm;
    const char* pszAction = ActionName(f.bAction);
    const char* pszType = SubmitOrderTypeName(pForm);
    long nQty = f.nShares;
    // Installation types outside this list show the display quantity, if there is one, in place of
    // the order's shares.
    if (!InstallIn({1, 3, 6, 99, 120, 125, 137, 140}) && f.nShares2 > 0)
        nQty = f.nShares2;
    char szSymbol[80];
    const char* pszDesc = IsSymbolIndex(nSymbolIndex) ? (QBuf[nSymbolIndex].bHasDescription ? QBuf[nSymbolIndex].szDescription2 : "") : "";
    if (pszDesc[0])
        snprintf(szSymbol, sizeof szSymbol, "%s * %.35s", f.szSymbol, pszDesc);
    else
        snprintf(szSymbol, sizeof szSymbol, "%s", f.szSymbol);
    std::string l1;
    char sz[160];
    snprintf(sz, sizeof sz, "%s * %ld * %s * %s", pszAction ? pszAction : "", nQty, szSymbol, pszType);
    l1 = sz;
    l1 += " * ";
    char szPrice[40];
    // Types in the priced list show the order price. The others show the stop price, so a plain
    // market order prints whatever the stop field holds, and trailing types print nothing here.
    if (IsPricedTypeName(pszType)) {
        FormatPrice(szPrice, sizeof szPrice, f.fPrice, nSymbolIndex);
        l1 += szPrice;
    } else if (l1.find("Trail") == std::string::npos) {
        FormatPrice(szPrice, sizeof szPrice, f.fStopPrice, nSymbolIndex);
        l1 += szPrice;
    }
    bool bDisc = strcmp(pszType, "Disc-Lmt") == 0;
    // Pegged types with an amount above the bias get the discretionary part as well; the
    // comparison is strict, so a zero amount is not printed.
    if (!bDisc && f.fOffset > ORDER_OFFSET_BIAS) {
        for (const char* p : {"Peg-Prime", "Peg-Mid", "Peg-Win", "Peg-Mkt", "Peg-Best"})
            if (strcmp(pszType, p) == 0)
                bDisc = true;
    }
    if (bDisc) {
        // Taking off the bias recovers the amount: an offset of ORDER_OFFSET_BIAS plus 0.05 prints
        // " * Disc 0.05".
        FormatPrice(szPrice, sizeof szPrice, f.fOffset - ORDER_OFFSET_BIAS, nSymbolIndex);
        l1 += " * Disc ";
        l1 += szPrice;
    }
    // The stop price is already in the line for these two types, so the limit is added after it,
    // as in "Stop-Lmt * 10.00 Lmt 9.95".
    if (f.bOrderType == ORDER_TYPE_STOP_LMT || f.bOrderType == ORDER_TYPE_E_STOP_LMT) {
        FormatPrice(szPrice, sizeof szPrice, f.fPrice, nSymbolIndex);
        l1 += " Lmt ";
        l1 += szPrice;
    }
    if (f.bOrderType == ORDER_TYPE_TRAIL) {
        // The trail may be stored negative; the line shows its size only.
        FormatPrice(szPrice, sizeof szPrice, f.fStopPrice < 0 ? -f.fStopPrice : f.fStopPrice, nSymbolIndex);
        l1 += " * Trail";
        l1 += szPrice;
    }
    if (f.bPrefFlag) {
        l1 += " * PrefMM ";
        // strnlen stops at the end of the field, so a name that fills it without a terminator is
        // taken whole and no further. Route and account below are read the same way.
        l1 += std::string(f.szPref, strnlen(f.szPref, sizeof f.szPref));
    }
    if (f.nShares2 > 0) {
        snprintf(sz, sizeof sz, " * Total Shares %ld", nQty);
        l1 += sz;
    }
    if (f.nRandomShares) {
        snprintf(sz, sizeof sz, " * Random Shares %ld", static_cast<long>(f.nRandomShares));
        l1 += sz;
    }
    snprintf(pszLine1, 128, "%.127s", l1.c_str());

    std::string l2 = "EXPIRE-";
    // Fill-or-kill hides the time in force: with the flag set, bTimeInForce is not printed.
    if (f.bTypeFlags & FORM_TYPE_FOK) {
        l2 += "FOK";
    } else {
        switch (f.bTimeInForce) {
        case TIF_DAY: l2 += f.bExtended ? "Day+" : "Day"; break;
        case TIF_IOC: l2 += "IOC"; break;
        case TIF_NOW: l2 += "Now"; break;
        case TIF_GTC:
            snprintf(sz, sizeof sz, "%s GTC %ld ", "", static_cast<long>(f.nGtcDate));
            l2 += sz;
            break;
        default: break;
        }
    }
    l2 += " * ACCOUNT-";
    switch (f.bAccountType) {
    case ACCT_TYPE_CASH: l2 += "Cash"; break;
    case ACCT_TYPE_MARGIN: l2 += "Margin"; break;
    case ACCT_TYPE_SHORT: l2 += "Short"; break;
    default: l2 += "Unknown"; break;
    }
    l2 += " * ROUTE-";
    l2 += std::string(f.szRoute, strnlen(f.szRoute, sizeof f.szRoute));
    if (f.szAccount[0]) {
        l2 += " * Acc# ";
        l2 += std::string(f.szAccount, strnlen(f.szAccount, sizeof f.szAccount));
    }
    snprintf(pszLine2, 128, "%.127s", l2.c_str());
}

// Runs the numbered steps in order and changes the caller's form on the way. The result is 0 when
// a check or a declined question stops the order, -1 when it is refused or cannot be sent, and 1
// once the sending stage is reached. So 1 does not prove an order went out: a duplicate, a
// cancelled confirmation and an empty symbol return it too.
int SubmitOrderForm(tdOrderFormRec* pForm, HWND hWnd, uint16_t wCaller, bool bOppositeCheck, int nReserved,
                    const char* pszStrategy)
{
    (void)nReserved;
    if (!pForm)
        return -1;
    tdOrderFormRec& f = *pForm;
    // 1. focus
    if (Field(hWnd, SUBMIT_FIELD_LEVEL2) && !g_bLevel2FocusFlag)
        if (HWND hSymbol = Field(hWnd, SUBMIT_FIELD_SYMBOL))
            SetFocusKept(hSymbol);
    // 2. symbol
    f.szSymbol[sizeof f.szSymbol - 1] = 0;
    // The subscription gets a copy, so the form keeps its symbol exactly as entered until step 19
    // trims it.
    char szSymbol[sizeof f.szSymbol];
    snprintf(szSymbol, sizeof szSymbol, "%s", f.szSymbol);
    int nIndex = szSymbol[0] ? SubscribeSymbol(szSymbol) : 0;
    const tdQBufRec* q = IsSymbolIndex(nIndex) ? &QBuf[nIndex] : nullptr;
    char szLine[160];
    // The quantity and the prices, before any question: every ticket, hot key, button, sweep and
    // batch row comes through here, whatever its own checks let by.
    if (int nReason = CheckOrderQuantity(f.nShares)) {
        OrderQuantityRefusal(nReason, "Shares", szLine, sizeof szLine);
        Tell(hWnd, 0, szLine, ORDER_REFUSAL_LINE2);
        return 0;
    }
    // A NaN answers false to every equality and ordering test, so the zero-price and stop price
    // checks further down would let it through.
    if (!isfinite(f.fPrice) || !isfinite(f.fStopPrice)) {
        Tell(hWnd, 0, "Price contains an invalid character.", ORDER_REFUSAL_LINE2);
        return 0;
    }
    // 3. restricted symbol
    if (const SymbolDefaultsRec* d = FindSymbolDefaults(f.szSymbol, false)) {
        // Both bits together end the order; the restricted bit alone leaves the choice to the
        // user.
        if ((d->bFlags & SYMDEF_RESTRICTED) && (d->bFlags & SYMDEF_UNTRADEABLE)) {
            snprintf(szLine, sizeof szLine, "Symbol [%s] is a Restricted/Untradeable Symbol!", f.szSymbol);
            Tell(hWnd, 0, szLine, "Unable to Continue Placing Order!");
            return 0;
        }
        if (d->bFlags & SYMDEF_RESTRICTED) {
            snprintf(szLine, sizeof szLine, "Symbol [%s] is a Restricted Symbol!", f.szSymbol);
            if (!Ask(hWnd, szLine, "Do You Wish To Continue w/ This Order?"))
                return 0;
        }
    }
    // 4. maximum size
    {
        // A symbol without a quote record has market index -1, for which GetMarketMaxSize still
        // supplies the limit.
        int nMarket = q ? GetExchangeMarketIndex(&Level2TradeDefaults, static_cast<uint8_t>(q->cExchange), q->cRegion,
                                                 q->ListingEx)
                        : -1;
        int nMax = GetMarketMaxSize(&Level2TradeDefaults, nMarket);
        // Compares the display quantity when one is given, except on the SharesInstall types,
        // which compare the full quantity.
        long nQty = (f.nShares2 == 0 || SharesInstall()) ? f.nShares : f.nShares2;
        bool bOption = nMarket == 1 || nMarket == 2;
        if (bOption && f.szPref[0])
            LogEvent("Option Pref Given Not Available.");
        if (nQty > nMax) {
            if (!bOption)
                snprintf(szLine, sizeof szLine, "%ld Shares Exceed Max allowed default Shares", nQty);
            else if (f.nShares2 != 0 && SharesInstall())
                snprintf(szLine, sizeof szLine, "%ld Contacts Exceeds Max allowed default Shares", nQty);
            else
                snprintf(szLine, sizeof szLine, "%ld Contracts Exceeds Max allowed default Contracts", nQty);
            // These installation types may go past the limit after a question; for the others it
            // is a hard stop.
            if (FullDisplayInstall()) {
                if (Tell(hWnd, 1, szLine, "Do you wish to continue to place the order?") != 1)
                    return 0;
            } else {
                Tell(hWnd, 0, szLine, "Please check share size and resubmit order");
                return 0;
            }
        }
    }
    // 5. display quantity
    if (f.nShares2 > f.nShares) {
        const char* pszFirst = FullDisplayInstall() ? "Your Order Qty is smaller than your Qty to Display"
                                                    : "Display Reserve Shares Exceeds Volume Shares";
        if (!Ask(hWnd, pszFirst, "Do You Wish To Continue w/ This Order?"))
            return 0;
    }
    // 6. login
    if (!g_ConPort[CON_CLS].bConnected && !g_bTradeOnline) {
        // Reached only when both the server connection and the trade link are down; either one is
        // enough to go on.
        Tell(hWnd, 0, "Account not logged In or Trade Server offline", "Check Account Details or Abort / Connect");
        return -1;
    }
    // 7. route entry
    tdRouteEntry* pRoute = static_cast<tdRouteEntry*>(calloc(1, sizeof(tdRouteEntry)));
    if (!pRoute)
        return -1;
    // Frees the route entry on every return below. Chain holds a bare pointer to it and must not
    // outlive this function.
    struct Free {
        tdRouteEntry* p;
        ~Free() { free(p); }
    } freeRoute{pRoute};
    {
        char szTradeIn[16] = "";
        // The entry has three sources: the account chosen for trading in on the ticket, another
        // tradable account named by the form, or the login's own route table.
        if (hWnd && GetTradeInAccount(hWnd, szTradeIn)) {
            if (!HasTradeInRouteList(hWnd)) {
                Tell(hWnd, 0, "Cannot place trade.", "No route is available on this account.");
                return -1;
            }
            if (!FindTradeInRoute(hWnd, f.szRoute, pRoute)) {
                Tell(hWnd, 0, "Account is not permissioned to trade on the selected destination.",
                     "Please change destination.");
                return -1;
            }
            // From here on every step uses the trade-in account, including the confirmation, the
            // permission check and the sending.
            snprintf(f.szAccount, sizeof f.szAccount, "%.15s", szTradeIn);
        } else if (IsAccountTradable(f.szAccount, false) && !IsLoginAccount(f.szAccount)) {
            GetAccountRoute(pRoute, f.szRoute, f.szAccount, nullptr);
        } else {
            // An unknown route keeps the zeroed entry: no flags and no text, so it needs no
            // parameters in step 8 unless its name is one of the fixed ones.
            int n = FindRoute(f.szRoute, nullptr);
            if (n >= 0)
                *pRoute = g_aRoutes[n];
        }
    }
    // 8. the route's algorithm parameters
    Chain c;
    c.f = pForm;
    c.hWnd = hWnd;
    c.pszStrategy = pszStrategy;
    c.nIndex = nIndex;
    c.route = pRoute;
    int nRoute = RouteParams(c);
    // Whoever stopped the order has already told the user where that was needed, so the result is
    // just passed on.
    if (nRoute <= 0)
        return nRoute;
    // A reference, so what later steps add lands in the extension that is confirmed and sent.
    tdOrderExtRec& ext = c.ext;
    // 9. quote byte and short conversion
    if (q)
        f.bQuoteStatus = q->cSymState;
    // A short sale covered by a long position becomes a plain sell: holding 500, an order for 300
    // is converted and one for 600 stays short. It must come before steps 10 to 13, which go by
    // the final action.
    if (f.bAction == ACTION_SHORT && wCaller == 0) {
        char szBare[sizeof f.szSymbol];
        snprintf(szBare, sizeof szBare, "%s", f.szSymbol);
        StripSymbolQualifier(szBare);
        long nLong = s_pfnPosition ? s_pfnPosition(szBare) : GetPositionForSymbol(szBare);
        // An existing short position counts as nothing held.
        if (nLong < 0)
            nLong = 0;
        long nQty = f.nShares2 > 0 ? f.nShares2 : f.nShares;
        if (nLong >= nQty)
            f.bAction = ACTION_SELL;
    }
    // 10. opposite side
    if (bOppositeCheck && WarnOppositeSidePending(pForm))
        return 0;
    // 11. codes
    if (InstallIn({2, 4, 5, 6})) {
        // These installation types send the locate code as text in the extension. The others read
        // code boxes into the form, ahead of step 13, which looks at the form's code slots.
        if (f.bAction == ACTION_SHORT && FieldShown(hWnd, SUBMIT_FIELD_LOCATE_CODE)) {
            std::string code = FieldText(hWnd, SUBMIT_FIELD_LOCATE_CODE, 8);
            snprintf(ext.szExtText, sizeof ext.szExtText, "%.8s", code.c_str());
        }
    } else {
        ReadCodeBoxes(pForm, hWnd);
    }
    // 12. manual time
    if (BoxTicked(hWnd, SUBMIT_FIELD_MANUAL_TIME_BOX)) {
        // The picker's own time: its text follows the locale ("1:30:00 PM") and is no time to scan.
        SYSTEMTIME st = {};
        HWND hTime = Field(hWnd, SUBMIT_FIELD_MANUAL_TIME);
        // Without a picker, or with a picker that has no valid time, the present time is used.
        if (!hTime || SendMessageA(hTime, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) != GDT_VALID)
            GetLocalTime(&st);
        st.wMilliseconds = 0;
        long nSeconds = SecondsUntilTime(&st, true);
        // A positive number means the time is still to come. What is stored in the form is
        // therefore zero or negative.
        if (nSeconds > 0) {
            Warn(hWnd, "Entered Manual Time must be Prior to Current Time!", kCannotPlace);
            return -1;
        }
        f.nManualTime = static_cast<int32_t>(nSeconds);
        f.nManualTimeSpare = 0;
        f.bTicketFlags |= FORM_TICKET_MANUAL_TIME;
        // The second box is read only when the first one is ticked.
        if (BoxTicked(hWnd, SUBMIT_FIELD_MANUAL_TIME2_BOX))
            f.bTicketFlags |= FORM_TICKET_MANUAL_TIME2;
    }
    // 13. short sale affirmation
    if (f.bAction == ACTION_SHORT) {
        // The installation type decides how a short sale is affirmed: a general question, a
        // warning tied to an AWAY code slot, or a marker taken from the ticket's locate fields.
        if (g_Host.nInstallType == 1) {
            if (!Ask(hWnd, "Do you affirm that you have borrowed securities and will deliver them by settlement date?",
                     "  ")) {
                LogEvent("Affirmation Canceled.");
                return 0;
            }
            LogEvent("Affirmation Agreed.");
        } else if (InstallIn({3, 120, 125, 137, 140})) {
            int nAffirm = AffirmAwayShortSale(pForm, hWnd);
            if (nAffirm == 0) {
                LogEvent("Affirmation Canceled.");
                return 0;
            }
            // A result of -1 means no slot asked for the warning, so there is no agreement to log
            // and the order goes on.
            if (nAffirm > 0)
                LogEvent("Affirmation Agreed.");
        } else if (g_Host.nInstallType == 4) {
            if (FieldText(hWnd, SUBMIT_FIELD_LOCATE_TEXT, 31) == "ShortLocated" && FieldShown(hWnd, SUBMIT_FIELD_LOCATE_BOX) &&
                BoxTicked(hWnd, SUBMIT_FIELD_LOCATE_BOX))
                snprintf(ext.szExtText, sizeof ext.szExtText, "%s", "ESPSS");
        }
    }
    // 14. names for the texts
    if (!ActionName(f.bAction)) {
        snprintf(szLine, sizeof szLine, "Invalid Action: %d", f.bAction);
        LogEvent("%s", szLine);
    }
    // 15. work orders
    if (g_nOmsMode > 0 && FieldShown(hWnd, SUBMIT_FIELD_WORK_ORDER)) {
        // A child order of a work order may not go back to the OMS route.
        if (strcmp(f.szRoute, "OMS") == 0) {
            Warn(hWnd, "Cannot Place Child Order on \"OMS\" Route.", "Order Cancelled.");
            return 0;
        }
        // A blank or non-numeric field gives 0, as strtoul does.
        f.nWorkOrderId = static_cast<uint32_t>(strtoul(FieldText(hWnd, SUBMIT_FIELD_WORK_ORDER, 15).c_str(), nullptr, 10));
        if (!f.szAccount[0] || !FindDbAccount(f.szAccount)) {
            CheckTradeAccountLogin(hWnd, f.szAccount);
            return -1;
        }
        // If the order management is not started or the work order is unknown, w is null and both
        // the leaves check and the price check are passed over.
        if (const tdWorkOrderRec* w = OMS_IsStarted() ? GetWorkOrderRec(nullptr, f.nWorkOrderId, nullptr) : nullptr) {
            // What is still free to order: a volume of 1000 with 300 executed and 200 pending
            // leaves 500, so an order for 600 is stopped or questioned.
            long nLeaves = static_cast<long>(w->nVolume) - w->nExecutedShares - w->nPendingShares;
            char szSecond[128];
            if (nLeaves < f.nShares) {
                if (g_Host.nInstallType == 1) {
                    snprintf(szSecond, sizeof szSecond, "Work Order[%ld]: Leaves (%ld)   Order (%ld)",
                             static_cast<long>(f.nWorkOrderId), nLeaves, static_cast<long>(f.nShares));
                    Tell(hWnd, 0, "Order Shares greater than Leave Shares. Order Canceled.", szSecond);
                    return 0;
                }
                snprintf(szSecond, sizeof szSecond, "Work Order[%ld]: New Leaves (%ld)   Order (%ld)",
                         static_cast<long>(f.nWorkOrderId), nLeaves, static_cast<long>(f.nShares));
                if (!Ask(hWnd, "Leave Shares Changed Since Order Ticket Created. Continue with order?", szSecond))
                    return 0;
            }
            if (g_Host.nInstallType == 1) {
                // A market order has no price of its own, so the quote it would meet is compared
                // with the limit: the ask for a buy, the bid for a sell. A price equal to the
                // limit passes.
                double dPrice = f.fPrice;
                if (q && IsMarketOrderType(SubmitOrderTypeName(pForm)))
                    dPrice = IsBuy(f.bAction) ? q->fAsk : q->fBid;
                double dLimit = w->fPriceLimit;
                bool bOver = IsBuy(f.bAction) ? dPrice > dLimit : dPrice < dLimit;
                if (bOver) {
                    snprintf(szSecond, sizeof szSecond, "Work Order[%ld]: Price Limit (%0.2f)   Order (%0.2f)",
                             static_cast<long>(f.nWorkOrderId), dLimit, dPrice);
                    Tell(hWnd, 0, "Order Price Exceeds Price Limit. Order Canceled.", szSecond);
                    return 0;
                }
            }
        }
    }
    // Has to follow step 8, which clears or replaces the whole extension.
    if (f.bRouteFlags & FORM_ROUTE_AWAY_EXT) {
        ext.bAwayCode = static_cast<uint8_t>(f.bTicketFlags & FORM_TICKET_AWAY_CODE);
        ext.dAdjustedPrice = f.dAwayPrice;
    }
    // 16. limit price
    if ((f.bOrderType == ORDER_TYPE_LMT || f.bOrderType == ORDER_TYPE_STOP_LMT || f.bOrderType == ORDER_TYPE_LMT_INV) &&
        f.fPrice == 0) {
        snprintf(szLine, sizeof szLine, "Limit Order Placed without a Limit Price %s", f.szSymbol);
        LogEvent("%s %ld", szLine, reinterpret_cast<long>(hWnd));
        Tell(hWnd, 0, szLine, "Please check price and resubmit order");
        return 0;
    }
    // 17. confirmation text
    char szLine1[128], szLine2[128];
    // Built only now, as earlier steps may have changed the account and the action. The shared
    // lines set from it also feed the status text of step 19.
    BuildConfirmationLines(pForm, nIndex, szLine1, szLine2);
    if (!ActionName(f.bAction))
        snprintf(szLine1, sizeof szLine1, "Invalid Action: %d", f.bAction);
    SetSystemMessageLine(g_szSysMsgLine1, szLine1);
    SetSystemMessageLine(g_szSysMsgLine2, szLine2);
    // 18. stop orders
    int nType = f.bOrderType;
    if (nType == ORDER_TYPE_STOP_MKT || nType == ORDER_TYPE_STOP_LMT || nType == ORDER_TYPE_E_STOP_LMT ||
        nType == ORDER_TYPE_E_STOP_MKT) {
        if (f.fStopPrice == 0) {
            // The side the order would trade against serves as the suggested quote, or 0 without a
            // quote record.
            float fQuote = q ? (IsBuy(f.bAction) ? q->fAsk : q->fBid) : 0;
            // The ticket receives the form itself to fill in the stop price, which is why the
            // price is tested a second time after it closes.
            if (!OpenBidOfferTicket(hWnd, pForm, 2, fQuote))
                return 0;
            if (f.fStopPrice == 0) {
                Tell(hWnd, 0, "Please enter a Stop Price", "");
                return 0;
            }
            // The stop price is part of the first line, so the lines built before it was entered
            // no longer fit.
            BuildConfirmationLines(pForm, nIndex, szLine1, szLine2);
        }
        float fLast = q ? q->fLast : 0;
        const char* pszCaution = nullptr;
        // A stop on the wrong side of the last price would trigger at once: with a last price of
        // 50 a buy stop at 48 is questioned, and so is a sell stop at 52.
        if (IsBuy(f.bAction) && f.fStopPrice < fLast)
            pszCaution = "CAUTION: Trigger Price Below Market!  Proceed with Order?";
        else if (!IsBuy(f.bAction) && f.fStopPrice > fLast)
            pszCaution = "CAUTION: Trigger Price Above Market!  Proceed with Order?";
        if (pszCaution) {
            if (!Ask(hWnd, pszCaution, "")) {
                LogEvent("Select No Dont proceed with order");
                return 0;
            }
        }
        // The caution question wrote its own text into the shared lines; this puts the
        // confirmation back.
        SetSystemMessageLine(g_szSysMsgLine1, szLine1);
        SetSystemMessageLine(g_szSysMsgLine2, szLine2);
    }
    // 19. sending stage
    TrimSpaces(f.szSymbol);
    LogEvent("Build Confirmation Message %ld", reinterpret_cast<long>(hWnd));
    LogEvent("%s", szLine1);
    char szSummary[128];
    FormatAlgoSummary(&ext, szSummary, sizeof szSummary);
    // Reuses the buffer for the algorithm summary. If there is one it replaces the first shared
    // line, and with it the text of the status balloon; otherwise the confirmation line stays.
    snprintf(szLine1, sizeof szLine1, "%s", szSummary);
    if (szLine1[0])
        LogEvent("%s", szLine1);
    LogEvent("%s", szLine2);
    if (szLine1[0])
        SetSystemMessageLine(g_szSysMsgLine1, szLine1);
    if (!f.szSymbol[0])
        return 1;   // the sending stage, with nothing to send
    tdOrderFingerprint fp;
    BuildOrderFingerprint(pForm, &fp);
    if (CheckDuplicateOrder(hWnd, &fp))
        return 1;
    char szStatus[160];
    // Taken before the confirmation and the sending, since any message shown there may overwrite
    // the shared line.
    snprintf(szStatus, sizeof szStatus, "Sending order...%s", g_szSysMsgLine1);
    // Null tells SendOrder there is no order number to replace.
    const char* pszReplace = f.szReplaceOrderNo[0] ? f.szReplaceOrderNo : nullptr;
    bool bConfirmed = OrderConfirmMode != kOrderConfirmOff;
    if (!bConfirmed) {
        LogEvent("Confirmation Disabled ");
        DestroyStatusBalloon();
        if (!IsAccountTradable(f.szAccount, false))
            return RefuseUntradable(hWnd, f.szAccount);
    } else {
        LogEvent("Confirmation Enabled ");
        char szCaption[64];
        snprintf(szCaption, sizeof szCaption, "Order Confirmation (Acct: %s)", f.szAccount);
        int r = ConfirmOrder(c, szCaption);
        // 0 means the window could not be shown, which must not pass for the user's cancel: it
        // gets its own message and counts as a refusal.
        if (r == 0) {
            ShowConfirmationBlockedBox(hWnd);
            return -1;
        }
        if (r != 1) {
            LogEvent("Select Cancel at Confirmation Box");
            return 1;
        }
        DestroyStatusBalloon();
        // Tested after the window closes, immediately before sending; the path without
        // confirmation makes the same test.
        if (!IsAccountTradable(f.szAccount, false))
            return RefuseUntradable(hWnd, f.szAccount);
    }
    int nSent = SendOrder(pForm, pszReplace, 0, &ext, hWnd, false);
    if (nSent == -1) {
        LogEvent("Order Cancelled by SendOrder ");
        LogLinkFlags();
        // A refused order is never reported as placed.
        return -1;
    }
    // The balloon is shown only for orders on the login's own account. A confirmed order on
    // another account is noted in the log alone.
    bool bLogin = IsLoginAccount(f.szAccount);
    if (bConfirmed) {
        if (bLogin) {
            LogEvent("Create Blue Box");
            LogEvent("%s", szStatus);
            OpenStatusBalloon(hWnd, szStatus);
        } else {
            LogEvent("Order placed on account %s", f.szAccount);
        }
        LogEvent("Order Submitted too TCP/IP ");
        LogLinkFlags();
    } else {
        LogEvent("Order Submitted too TCP/IP ");
        LogLinkFlags();
        if (bLogin)
            OpenStatusBalloon(hWnd, szStatus);
    }
    return 1;
}

// Tells the user that the order was not placed, because a missing confirmation window would
// otherwise look like an order on its way.
void ShowConfirmationBlockedBox(HWND hWnd)
{
    ShowMessageBox(hWnd,
                   "Your Order did Not get Placed.\n\nAnother popup window is open preventing the\n"
                   "Confirmation Box from opening.\n\nPlease close the open popup window before continuing.",
                   "Unable to Open Confirmation Box", MB_OK | MB_ICONEXCLAMATION);
}
