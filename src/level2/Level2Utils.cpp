/*
 * Carries out the helper operations of a Level II ticket: it reads and writes the window's
 * controls by id, keeps the window's data block in step with them, and hands work on to the
 * montage, the layout list and the order system. The functions take a window handle and fetch the
 * data block through Level2DataOf when they need it, so they can be called for a window that has
 * none. The install type and the window's style choose between variants, above all in which field
 * the full quantity stands. A few values outlive a call: the hot key text, the per-market montage
 * options, the algorithm skin switch and the guard against nested hot button lists.
 */
#include "level2/Level2Utils.h"

#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "feed/Feed.h"
#include "WinTbl.h"
#include "defaults/HotButtons.h"
#include "level2/Level2.h"
#include "level2/Level2Data.h"
#include "level2/Level2KeyHandler.h"
#include "level2/Montage.h"
#include "links/AccountDb.h"
#include "links/Kdf.h"
#include "level2/Level2Window.h"
#include "level2/Level2Ticket.h"
#include "orders/Dlx.h"
#include "orders/OrderSend.h"
#include "orders/TradeRecords.h"
#include "toolkit/ChildItems.h"
#include "toolkit/EventLog.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "../../resources/level2_ids.h"

char g_szLevel2HotKeyText[128];
// Indexed by market code; SetPerMarketMontageOption keeps its choice in bit 0x01 and leaves the
// other bits of the entry alone.
uint8_t g_abPerMarketMontageOption[32];

namespace {

bool InSet(int n, std::initializer_list<int> set)
{
    for (int v : set)
        if (n == v)
            return true;
    return false;
}

int InstallType() { return g_Host.nInstallType; }

// A text that is not a number reads as 0, so "Full", "Auto" and an empty field all count as zero.
long FieldNumber(HWND hWnd, int nId)
{
    char sz[32] = "";
    GetChildItemText(hWnd, nId, sz, sizeof sz);
    return atol(sz);
}

void SetFieldNumber(HWND hWnd, int nId, long n) {
    char sz[24];
    snprintf(sz, sizeof sz, "%ld", n);
    SetChildItemText(hWnd, nId, sz);
}

// The reserve field's text for a number: "Full" for 0 where the reserve is a display quantity.
void SetReserveText(HWND hWnd, long n)
{
    if (n == 0 && IsDisplaySizeInstallType(InstallType()))
        SetChildItemText(hWnd, IDC_L2_RESERVE, "Full");
    else
        SetFieldNumber(hWnd, IDC_L2_RESERVE, n);
}

bool IsChecked(HWND hWnd, int nId) { return IsChildItemChecked(hWnd, nId) == BST_CHECKED; }

} // namespace

// ---- link value slots ----

int PendingTicketSlot(int nKind)
{
    // The position in this table is the slot number, so the order must stay in step with whoever
    // reads the slots: kind 4 is slot 0, kind 3 is slot 2 and kind 6 is slot 4.
    static const int kKinds[kLinkValueSlots] = {4, 5, 3, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    for (int i = 0; i < kLinkValueSlots; ++i)
        if (kKinds[i] == nKind)
            return i;
    return -1;
}

bool SetPendingTicketText(HWND hWnd, int nKind, const char* pszText)
{
    tdLevel2Data* d = Level2DataOf(hWnd);
    int n = PendingTicketSlot(nKind);
    if (!d || n < 0)
        return false;
    // The slot is marked even when the text is null or empty, so a value deliberately set to blank
    // can be told from one that was not set.
    d->LinkValues.anSet[n] = 1;
    lstrcpynA(d->LinkValues.aszText[n], pszText ? pszText : "", kLinkValueChars);
    return true;
}

// ---- hidden values ----

bool SetHiddenValueText(char* pszText, int cch, const char* pszKey, const char* pszValue)
{
    // An entry is a backquote, the key, a tilde, the value and a closing backquote, so neither
    // part may contain a backquote. An existing entry is removed and the new one goes to the end:
    // setting A to 3 in a text with A as 1 and then B as 2 leaves B first and A, now 3, last.
    if (!pszText || !pszKey || cch <= 0)
        return false;
    std::string text(pszText);
    std::string open = std::string("`") + pszKey + "~";
    size_t at = text.find(open);
    if (at != std::string::npos) {
        // The search starts behind the tilde so that it finds the closing backquote and not the
        // opening one. Without a closing one, everything to the end of the text is dropped.
        size_t end = text.find('`', at + open.size());
        text.erase(at, end == std::string::npos ? std::string::npos : end + 1 - at);
    }
    char szEntry[kHiddenValueChars + 1];
    int n = snprintf(szEntry, sizeof szEntry, "%s`%s~%s`", text.c_str(), pszKey, pszValue ? pszValue : "");
    // The new text is built apart and copied back only if it fits with its terminator, so a failed
    // call leaves the caller's text as it was.
    if (n < 0 || n >= cch || n > kHiddenValueChars)
        return false;
    memcpy(pszText, szEntry, (size_t)n + 1);
    return true;
}

// A missing key and an empty value both give "", and a value longer than the buffer is cut to fit.
void GetHiddenValueText(const char* pszText, const char* pszKey, char* pszOut, int cch)
{
    if (!pszOut || cch <= 0)
        return;
    *pszOut = 0;
    if (!pszText || !pszKey)
        return;
    std::string text(pszText);
    std::string open = std::string("`") + pszKey + "~";
    size_t at = text.find(open);
    if (at == std::string::npos)
        return;
    at += open.size();
    size_t end = text.find('`', at);
    lstrcpynA(pszOut, text.substr(at, end == std::string::npos ? std::string::npos : end - at).c_str(), cch);
}

bool SetHiddenValue(HWND hWnd, const char* pszKey, const char* pszValue)
{
    HWND h = FindChildItem(hWnd, IDC_L2_HIDDEN_VALUES);
    if (!h)
        return false;
    // The whole control text is read, changed and written back. If the changed text is too long
    // the control is not touched, so the old values survive.
    char sz[kHiddenValueChars + 1] = "";
    GetControlText(h, sz, sizeof sz);
    if (!SetHiddenValueText(sz, sizeof sz, pszKey, pszValue))
        return false;
    SetWindowTextA(h, sz);
    return true;
}

void GetHiddenValue(HWND hWnd, const char* pszKey, char* pszOut, int cch)
{
    // The buffer starts empty, so a window without the control gives "" for any key.
    char sz[kHiddenValueChars + 2] = "";
    if (HWND h = FindChildItem(hWnd, IDC_L2_HIDDEN_VALUES))
        GetControlText(h, sz, kHiddenValueChars + 1);
    GetHiddenValueText(sz, pszKey, pszOut, cch);
}

// ---- hot buttons ----

int HotButtonNumber(int nControlId)
{
    // The sixteen buttons lie in three separate id runs: 9064 to 9069 are buttons 1 to 6, 9092 to
    // 9097 are 7 to 12 and 9106 to 9109 are 13 to 16. So 9092 gives 9092 - 9085 = 7, and 0 means
    // that the control is not a hot button.
    if (nControlId >= 9064 && nControlId <= 9069)
        return nControlId - 9063;
    if (nControlId >= 9092 && nControlId <= 9097)
        return nControlId - 9085;
    if (nControlId >= 9106 && nControlId <= 9109)
        return nControlId - 9093;
    return 0;
}

// The inverse of HotButtonNumber; the two must change together. Button 13 gives 9093 + 13 = 9106,
// and a number outside 1 to 16 gives 0.
int HotButtonControl(int nNumber)
{
    if (nNumber >= 1 && nNumber <= 6)
        return 9063 + nNumber;
    if (nNumber >= 7 && nNumber <= 12)
        return 9085 + nNumber;
    if (nNumber >= 13 && nNumber <= 16)
        return 9093 + nNumber;
    return 0;
}

// ---- volume and reserve ----

bool IsDisplaySizeInstallType(int nType) { return InSet(nType, {3, 99, 120, 125, 137, 140}); }
// The display quantity types plus 1 and 6. In these the Volume field keeps the full quantity while
// the reserve is on; in the others the full quantity moves to the reserve field and Volume holds
// the shown part.
bool KeepsVolumeInstallType(int nType) { return InSet(nType, {1, 3, 6, 99, 120, 125, 137, 140}); }

// With volume 1000, reserve 100 and the box checked, type 3 shows 1000 in Volume and 100 in the
// reserve field, while type 5 shows 100 in Volume and 1000 in the reserve field.
void SetVolumeAndReserve(HWND hWnd, long nVolume, long nReserve, bool bUseReserve, bool bAuto)
{
    char szVolume[24];
    if (nVolume == 0 && bAuto)
        lstrcpyA(szVolume, "Auto");
    else
        snprintf(szVolume, sizeof szVolume, "%ld", nVolume);
    if (bUseReserve && IsChecked(hWnd, IDC_L2_RESERVE_CHECK)) {
        if (KeepsVolumeInstallType(InstallType())) {
            SetChildItemText(hWnd, IDC_L2_VOLUME, szVolume);
            SetReserveText(hWnd, nReserve);
        } else {
            SetChildItemText(hWnd, IDC_L2_RESERVE, szVolume);
            SetFieldNumber(hWnd, IDC_L2_VOLUME, nReserve);
        }
        return;
    }
    // Without the reserve in use only the Volume field is written; the reserve field keeps its
    // text.
    SetChildItemText(hWnd, IDC_L2_VOLUME, szVolume);
}

// Brings the fields in line with the state the reserve check box already has; it does not change
// the box itself. bCopy matters only for the types that move the full quantity to the reserve
// field.
void ToggleReserve(HWND hWnd, bool bCopy)
{
    tdLevel2Data* d = Level2DataOf(hWnd);
    int nType = InstallType();
    HWND hCheck = FindChildItem(hWnd, IDC_L2_RESERVE_CHECK);
    if (IsChecked(hWnd, IDC_L2_RESERVE_CHECK)) {
        LogEvent("Enable Reserve %ld", (long)(intptr_t)hWnd);
        // The field follows the check box, so a box that is checked but disabled leaves the
        // reserve field disabled too.
        EnableWindow(FindChildItem(hWnd, IDC_L2_RESERVE), hCheck && IsWindowEnabled(hCheck));
        const char* pszStored = d ? d->Defaults.Flat.szSizeShow : "";
        if (KeepsVolumeInstallType(nType)) {
            // A stored size that is empty or zero means that the full quantity is displayed, which
            // these types show as a word.
            if (IsDisplaySizeInstallType(nType) && atol(pszStored) == 0)
                SetChildItemText(hWnd, IDC_L2_RESERVE, "Full");
            else
                SetChildItemText(hWnd, IDC_L2_RESERVE, pszStored);
            return;
        }
        SetChildItemText(hWnd, IDC_L2_VOLUME_LABEL, "Show");
        // The volume has to be copied before the stored show size overwrites it. With 1000 typed
        // and 100 stored, the reserve field ends with 1000 and Volume with 100.
        if (bCopy) {
            char sz[32] = "";
            GetChildItemText(hWnd, IDC_L2_VOLUME, sz, sizeof sz);
            SetChildItemText(hWnd, IDC_L2_RESERVE, sz);
        }
        SetChildItemText(hWnd, IDC_L2_VOLUME, pszStored);
        return;
    }
    LogEvent("Disable Reserve %ld", (long)(intptr_t)hWnd);
    SetChildItemText(hWnd, IDC_L2_RESERVE, "");
    EnableWindow(FindChildItem(hWnd, IDC_L2_RESERVE), FALSE);
    // Type 1 keeps its label. For the others the label is set again here, which also undoes the
    // "Show" set when the reserve was switched on.
    if (nType == 1)
        return;
    SetChildItemText(hWnd, IDC_L2_VOLUME_LABEL, IsDisplaySizeInstallType(nType) ? "Size" : "Volume");
}

// With bLotMultiple the result lands on a multiple of the step instead of a plain sum. From 250, a
// step of 100 gives 300 and a step of -100 gives 200; from 200, a step of -100 gives 100, because
// the value was already a multiple. A result below zero becomes 0.
long SpinValue(long a, long d, bool bLotMultiple)
{
    long n;
    if (bLotMultiple && d != 0)
        n = d * (a / d) + ((d > 0 || a % d == 0) ? d : 0);
    else
        n = a + d;
    return n < 0 ? 0 : n;
}

int OnTicketSpin(HWND hWnd, const NMHDR* pHeader)
{
    if (!pHeader || pHeader->code != (UINT)UDN_DELTAPOS)
        return 0;
    // The cast is valid only after the code check, since only this notification carries the longer
    // structure that begins with the header.
    const NMUPDOWN* p = reinterpret_cast<const NMUPDOWN*>(pHeader);
    int nField = 0;
    switch (pHeader->idFrom) {
    case IDC_L2_VOLUME_SPIN: nField = IDC_L2_VOLUME; break;
    case IDC_L2_RESERVE_SPIN: nField = IDC_L2_RESERVE; break;
    case IDC_L2_RANDOM_SPIN: nField = IDC_L2_RANDOM_RESERVE; break;
    case IDC_L2_PRICE_SPIN:
        // The price, stop and display spins do not calculate here. They post the up or down
        // command, which runs through the window's command handling after this notification has
        // returned.
        PostMessageA(hWnd, WM_COMMAND, p->iDelta > 0 ? 6572 : 6573, 0);
        return 1;
    case IDC_L2_STOP_SPIN:
        PostMessageA(hWnd, WM_COMMAND, p->iDelta > 0 ? 6576 : 6577, 0);
        return 1;
    case IDC_L2_DISP_SPIN:
        PostMessageA(hWnd, WM_COMMAND, p->iDelta > 0 ? 9039 : 9040, 0);
        return 1;
    default: return 0;
    }
    const tdLevel2Data* d = Level2DataOf(hWnd);
    // Without a data block the lot rule is off and the field changes by the plain step.
    bool bLot = d && (d->Defaults.Flat.bOrderOptions & 0x01);
    long n = SpinValue(FieldNumber(hWnd, nField), p->iDelta, bLot);
    // The reserve goes through its own setter, so stepping down to 0 shows "Full" again where that
    // applies.
    if (nField == IDC_L2_RESERVE)
        SetReserveText(hWnd, n);
    else
        SetFieldNumber(hWnd, nField, n);
    return 1;
}

// ---- symbol history ----

void AddSymbolToHistory(HWND hWnd, const char* pszSymbol)
{
    char sz[32] = "";
    // The trimming works on a local copy, so the caller's text stays as it is, and a symbol that
    // is blank after it adds nothing.
    lstrcpynA(sz, pszSymbol ? pszSymbol : "", sizeof sz);
    TrimLeft(sz);
    TrimRight(sz);
    HWND hBox = FindChildItem(hWnd, IDC_L2_SYMBOL);
    if (!sz[0] || !hBox)
        return;
    LRESULT at = SendMessageA(hBox, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)sz);
    // CB_FINDSTRINGEXACT ignores letter case: only an entry of the same spelling goes.
    while (at != CB_ERR) {
        // An entry too long for the buffer leaves this text empty, so it cannot match and is
        // passed over.
        char szItem[64] = "";
        if (SendMessageA(hBox, CB_GETLBTEXTLEN, at, 0) < (LRESULT)sizeof szItem)
            SendMessageA(hBox, CB_GETLBTEXT, at, (LPARAM)szItem);
        if (strcmp(szItem, sz) == 0) {
            SendMessageA(hBox, CB_DELETESTRING, at, 0);
            break;
        }
        // The search wraps round to the top of the list, so an index that does not grow means that
        // every match has been seen. Without this test two entries differing only in case would
        // keep the loop going.
        LRESULT next = SendMessageA(hBox, CB_FINDSTRINGEXACT, at, (LPARAM)sz);
        if (next <= at)
            break;
        at = next;
    }
    // The old entry has gone by now, so the symbol moves to the top rather than appearing twice.
    SendMessageA(hBox, CB_INSERTSTRING, 0, (LPARAM)sz);
    // The insertion adds one entry, so at most the last one, the least recently used, has to go to
    // keep the limit.
    if (SendMessageA(hBox, CB_GETCOUNT, 0, 0) > kSymbolHistoryItems)
        SendMessageA(hBox, CB_DELETESTRING, kSymbolHistoryItems, 0);
    SendMessageA(hBox, CB_SETCURSEL, 0, 0);
}

// ---- hit tests ----

bool IsPointInDlgItem(HWND hWnd, int nItem, int x, int y)
{
    HWND h = FindChildItem(hWnd, nItem);
    if (!h)
        return false;
    RECT rc;
    GetWindowRect(h, &rc);
    // Mapping the rectangle as two points turns screen coordinates into the window's client
    // coordinates, in which x and y are given.
    MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&rc), 2);
    // All four edges count as inside, unlike PtInRect, which leaves out the right and bottom ones.
    return x >= rc.left && x <= rc.right && y >= rc.top && y <= rc.bottom;
}

// The result is the id of a value control, even when the point lies on its label: a click on label
// 143 returns 5207. Values are tested before labels, hidden controls are ignored, and 0 means that
// no quote field was hit.
int QuoteFieldAtPoint(HWND hWnd, LPARAM lPoint)
{
    // The words are cast to signed so that a point left of or above the client area stays
    // negative.
    int x = (short)LOWORD(lPoint), y = (short)HIWORD(lPoint);
    static const int kValues[] = {5158, 9029, 5207, 6300, 5193, 5161, 5205, 5206};
    for (int id : kValues) {
        HWND h = FindChildItem(hWnd, id);
        if (h && IsWindowVisible(h) && IsPointInDlgItem(hWnd, id, x, y))
            return id;
    }
    // Each pair is a label and the value control it stands for.
    static const int kLabels[][2] = {{9030, 9029}, {143, 5207}, {144, 6300}, {5171, 5193},
                                     {5160, 5161}, {105, 5205}, {161, 5206}};
    for (const auto& l : kLabels) {
        HWND h = FindChildItem(hWnd, l[0]);
        if (h && IsWindowVisible(h) && IsPointInDlgItem(hWnd, l[0], x, y))
            return l[1];
    }
    return 0;
}

// ---- selective routes ----

int EnableSelectiveRoutes(HWND hWnd, bool bFlag, int nRoute)
{
    // With a route found, each box follows whether the route has a name at its position. With
    // none, all boxes follow bFlag, so a call with bFlag false hides the whole row.
    const tdRouteEntry* e = nullptr;
    const tdLevel2Data* d = Level2DataOf(hWnd);
    if (bFlag && nRoute >= 0) {
        // While trading in another account the route number counts within that account's own list,
        // provided it lies inside it.
        if (d && d->szTradeInAccount[0] && d->pTradeInRoutes && nRoute < d->nTradeInRoutes)
            e = &d->pTradeInRoutes[nRoute];
        else if (nRoute < MAX_ROUTES)
            e = &g_aRoutes[nRoute];
    }
    int j = 0;
    for (; j < kSelectiveRouteBoxes; ++j) {
        HWND h = FindChildItem(hWnd, kSelectiveRouteFirst + j);
        // The boxes have consecutive ids, so the first missing one ends the row. The return value
        // is the number of boxes not reached: 0 when the window has them all.
        if (!h)
            break;
        bool bOn = e ? RouteSelectiveName(*e, j)[0] != 0 : bFlag;
        EnableWindow(h, bOn);
        ShowWindow(h, bOn ? SW_SHOW : SW_HIDE);
    }
    return kSelectiveRouteBoxes - j;
}

// Key K with the boxes A and C checked gives "K=A,C|" and returns 2; with nothing checked the text
// is "K=|" and the result 0.
int BuildSelectiveRoutes(HWND hWnd, char* pszOut, int cch, const char* pszKey)
{
    if (!pszOut || cch <= 0)
        return 0;
    std::string text = std::string(pszKey ? pszKey : "") + "=";
    int nNames = 0;
    for (int j = 0; j < kSelectiveRouteBoxes; ++j) {
        HWND h = FindChildItem(hWnd, kSelectiveRouteFirst + j);
        // A box that EnableSelectiveRoutes has disabled is left out even if its check mark is
        // still set.
        if (!h || !IsWindowEnabled(h) || SendMessageA(h, BM_GETCHECK, 0, 0) != BST_CHECKED)
            continue;
        char sz[20] = "";
        GetWindowTextA(h, sz, sizeof sz);
        if (!sz[0])
            continue;
        if (nNames++)
            text += ",";
        text += sz;
    }
    text += "|";
    lstrcpynA(pszOut, text.c_str(), cch);
    return nNames;
}

// ---- routes ----

bool IsSymbolAllowedOnRoute(int nSymbolIndex, const tdRouteEntry& e)
{
    // Each kind of symbol asks for its own bit of the route's flag byte: options 0x01, equities
    // 0x04, markets 16, 19 and 28 0x10, and market 17 with region t or k 0x08.
    uint8_t f = RouteFlagByte(e);
    // The extended quote table is read only for a valid index and when it exists; otherwise the
    // kind is 0.
    int nKind = IsSymbolIndex(nSymbolIndex) && QExt ? QExt[nSymbolIndex].eProductType : 0;
    if (nKind == PRODUCTTYPE_OPTION || nKind == PRODUCTTYPE_OPTIONSPREAD)
        return (f & 0x01) != 0;
    if (nKind == PRODUCTTYPE_EQUITY) {
        // The order of the tests decides mixed flags. 0x05 allows equities because 0x04 is seen
        // first, 0x01 alone refuses them, 0x08 alone allows them and 0x20 alone refuses them. A
        // byte of 0 sets no limits.
        if ((f & 0x04) || f == 0)
            return true;
        if (f & (0x01 | 0x10))
            return false;
        return (f & 0x20) == 0;
    }
    // This must come before the quote record is read, since an invalid index would reach outside
    // the table.
    if (!IsSymbolIndex(nSymbolIndex))
        return true;
    const tdQBufRec& q = QBuf[nSymbolIndex];
    int nMarket = (uint8_t)q.cExchange;
    if (nMarket == 16 || nMarket == 19 || nMarket == 28)
        return (f & 0x10) != 0;
    if (nMarket == 17 && (q.cRegion == 't' || q.cRegion == 'k'))
        return (f & 0x08) != 0;
    return true;
}

int JoinSubRouteNames(const char* pszRoute, char* pszOut, int nSize)
{
    if (!pszOut || nSize <= 0)
        return 0;
    *pszOut = 0;
    // The walk starts at the route's first entry. Entries of other routes in between are skipped,
    // and an entry of this route without a sub-route name ends the list. A route with no
    // sub-routes therefore gives "" and still returns 1.
    int nRoute = FindRoute(pszRoute, nullptr);
    if (nRoute < 0 || nRoute >= MAX_ROUTES)
        return 0;
    std::string text;
    for (int i = nRoute; i < MAX_ROUTES && g_aRoutes[i].szName[0]; ++i) {
        const tdRouteEntry& e = g_aRoutes[i];
        if (strncmp(e.szName, pszRoute, ROUTE_TEXT) != 0)
            continue;
        const char* pszSub = RouteSubRouteName(e);
        if (!pszSub[0])
            break;
        // A sub-route name may fill its field without a terminator, so its length is bounded.
        std::string name(pszSub, strnlen(pszSub, ROUTE_TEXT));
        // The comma after the last name is removed at the end, so it needs no room. With a size of
        // 8, "ABC,DEF" just fits: 4 characters so far plus 3 are 7, leaving one for the
        // terminator.
        if ((int)(text.size() + name.size()) >= nSize) {
            // The name does not fit: the text ends before its last ','.
            if (!text.empty())
                text.pop_back();
            lstrcpynA(pszOut, text.c_str(), nSize);
            return 0;
        }
        text += name + ",";
    }
    if (!text.empty())
        text.pop_back();
    lstrcpynA(pszOut, text.c_str(), nSize);
    return 1;
}

int LookupSubRouteName(const tdOrderFormRec*) { return 1; }

// bForce replaces only the form's route flag. The algorithm text must still be there and must
// still carry a version.
bool UseTagOrderMessage(const tdOrderFormRec* pForm, const char* pszAlgoText, bool bForce)
{
    if (!pszAlgoText || !*pszAlgoText)
        return false;
    if (!bForce && !(pForm && (pForm->bRouteFlags & 0x02)))
        return false;
    return HasAlgoTypeVersion(pszAlgoText);
}

// Bit 0x40 does not count as a peg flag: 0x40 alone gives false, 0x41 gives true.
bool HasPegFlags(const tdOrderFormRec* pForm) { return pForm && (pForm->bPegFlags & ~0x40) != 0; }

// ---- window state ----

bool HasStrategyBox(HWND hWnd)
{
    // With a layout list the sub-route box itself gives the answer. IsWindowVisible also looks at
    // the parents, so the box counts as absent while its window is hidden.
    const tdLevel2Data* d = Level2DataOf(hWnd);
    if (d && d->pRegions) {
        HWND h = FindChildItem(hWnd, IDC_L2_SUBROUTE);
        return h && IsWindowVisible(h);
    }
    // Without a layout the answer comes from the skin number and the install type, and the skin
    // can be asked of the window before its data block exists.
    int nSkin = d ? d->Options.wStyle : Level2WindowSkin(hWnd);
    switch (InstallType()) {
    case 120: return nSkin == 9 || nSkin == 10;
    case 124: return nSkin == 9;
    case 125: case 137: case 140: return nSkin == 9 || nSkin == 10;
    default: return false;
    }
}

// Option spreads count as options. A window without a valid symbol is not an option window, so the
// answer can change with each symbol change.
bool IsLevel2OptionWindow(HWND hWnd)
{
    const tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d || !IsSymbolIndex(d->nSymbolIndex) || !QExt)
        return false;
    int k = QExt[d->nSymbolIndex].eProductType;
    return k == PRODUCTTYPE_OPTION || k == PRODUCTTYPE_OPTIONSPREAD;
}

void FocusSymbolBox(HWND hWnd)
{
    // While the flag is set the focus must stay where it is after an order, so the request is
    // dropped.
    if (g_bLevel2FocusFlag)
        return;
    if (HWND h = FindChildItem(hWnd, IDC_L2_SYMBOL))
        SetFocus(h);
}

bool g_bLevel2AlgoSkins = false;

// 0 means no algorithm skins: the switch is off, there is no data, or the install type is not 125,
// 137 or 140. Otherwise styles 9 to 11 give 2 and the other styles 1.
int Level2AlgoSkinMode(const tdLevel2Data* d)
{
    if (!g_bLevel2AlgoSkins || !d)
        return 0;
    if (!InSet(InstallType(), {125, 137, 140}))
        return 0;
    return d->Options.wStyle >= 9 && d->Options.wStyle <= 11 ? 2 : 1;
}

void PlaceCaveatEmptorButton(HWND hWnd)
{
    const tdLevel2Data* d = Level2DataOf(hWnd);
    HWND hButton = FindChildItem(hWnd, IDC_L2_CAVEAT);
    HWND hExchange = FindChildItem(hWnd, IDC_L2_EXCHANGE);
    if (!hButton)
        return;
    // The button is placed relative to the exchange field, so it is hidden along with that field
    // as well as when the symbol is not flagged.
    if (!d || !d->bShowCaveatEmptor || !hExchange || !IsWindowVisible(hExchange)) {
        ShowWindow(hButton, SW_HIDE);
        return;
    }
    RECT rcExchange, rcButton;
    GetWindowRect(hExchange, &rcExchange);
    GetWindowRect(hButton, &rcButton);
    // SetWindowPos expects a child's position in its parent's client coordinates. The button's own
    // rectangle stays in screen coordinates, since only its width and height are used.
    MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&rcExchange), 2);
    int cx = rcButton.right - rcButton.left, cy = rcButton.bottom - rcButton.top;
    int nSkin = d->Options.wStyle;
    bool bRight = InSet(InstallType(), {3, 99, 120, 125, 137, 140}) && (nSkin == 3 || nSkin == 8);
    // The gap is 20 pixels on either side. With the field from 100 to 160 and a button 24 wide, x
    // is 180 on the right or 100 - 20 - 24 = 56 on the left.
    int x = bRight ? rcExchange.right + 20 : rcExchange.left - 20 - cx;
    SetWindowPos(hButton, nullptr, x, rcExchange.top, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(hButton, SW_SHOW);
    InvalidateRect(hWnd, nullptr, TRUE);
}

void SetTicketFromWorkOrder(HWND hWnd, const tdOrderFormRec* pWorkOrder)
{
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d || !pWorkOrder)
        return;
    // Only the account and the linked text are taken over; the rest of the form stays, and 0x08 is
    // added without disturbing the other ticket flags.
    memcpy(d->Form.szAccount, pWorkOrder->szAccount, sizeof d->Form.szAccount);
    memcpy(d->Form.szLinkedText, pWorkOrder->szLinkedText, sizeof d->Form.szLinkedText);
    d->Form.bTicketFlags |= 0x08;
}

void SetTicketFonts(HWND hWnd, HFONT hFont)
{
    // Every child but the montage, whose panes keep their own fonts.
    for (HWND h = GetWindow(hWnd, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        if (GetDlgCtrlID(h) != IDC_L2_MONTAGE)
            SendMessageA(h, WM_SETFONT, (WPARAM)hFont, FALSE);
}

void ClearHotKeyText() { memset(g_szLevel2HotKeyText, 0, sizeof g_szLevel2HotKeyText); }

void ResetTicketCache(HWND hWnd)
{
    tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d)
        return;
    tdLevel2QuoteCache& q = d->Quote;
    // The order type text and its flag are saved across the reset, because assigning a fresh cache
    // would wipe them with everything else.
    char szOrderType[sizeof q.szOrderType];
    memcpy(szOrderType, q.szOrderType, sizeof szOrderType);
    uint8_t bFlag = q.bOrderTypeFlag;
    q = tdLevel2QuoteCache();
    q.nUnderlyingIndex = -1;
    q.chBidTick = q.chBidMarker = ' ';
    memcpy(q.szOrderType, szOrderType, sizeof szOrderType);
    q.bOrderTypeFlag = bFlag;
    memset(d->abCacheFlags, 255, sizeof d->abCacheFlags);
    // The captions and the quote are marked as out of date, to go with the emptied cache.
    d->bBuyCaptionDirty = d->bSellCaptionDirty = d->bQuoteDirty = 1;
}

void ResetTicketButtons(HWND hWnd, tdLevel2Data* d)
{
    if (!d)
        return;
    d->nBuyWidth = d->nSellWidth = -1;
    d->wOrderTypeIndex = d->wCaptionClass = 0xFFFF;
    d->wBuyState = d->wSellState = 0xFFFF;
    int t = InstallType();
    int nSkin = d->Options.wStyle;
    // This has to follow the general reset above, which would otherwise overwrite the sell state.
    // The remembered caption is the short "Sell", while the button itself reads "Sell Close".
    if (InSet(t, {125, 137, 140}) && (nSkin == 9 || nSkin == 12)) {
        lstrcpyA(d->szSellCaption, "Sell");
        d->wSellState = 8;
        SetChildItemText(hWnd, IDC_L2_SELL, "Sell Close");
    }
}

void PresetCodeBoxes(HWND hWnd, const char* pszCodeText)
{
    static const int kBoxes[4][2] = {{IDC_L2_OPTION_LIST1, IDC_L2_OPTION_LABEL1}, {IDC_L2_OPTION_LIST2, IDC_L2_OPTION_LABEL2},
                                     {IDC_L2_OPTION_LIST3, IDC_L2_OPTION_LABEL3}, {IDC_L2_OPTION_LIST4, IDC_L2_OPTION_LABEL4}};
    if (!pszCodeText)
        return;
    int at = 0;
    // Up to three leading zero bytes are skipped; four in a row mean that there are no codes.
    while (at < 4 && pszCodeText[at] == 0)
        ++at;
    if (at >= 4)
        return;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(pszCodeText + at);
    // Up to two pairs follow, each a code byte and a value byte, read as unsigned so that values
    // above 127 still compare with the record numbers.
    for (int pair = 0; pair < 2 && p[0]; ++pair, p += 2) {
        int nCode = p[0], nValue = p[1];
        int nBox = -1;
        for (tdDbCodeRec* r = FirstAccountBatchRec(g_szLoginAccount); r; r = NextAccountBatchRec(g_szLoginAccount)) {
            if (r->bCodeType != nCode)
                continue;
            // The record with number 0 names the code, and the list whose label shows that name is
            // the one to set. It must come before the code's value records, since a value is
            // selected only once its list is known. For the pair 5, 2 the type 5 record 0 finds
            // the list and the type 5 record 2 gives the text to select.
            if (r->wCodeNumber == 0) {
                for (int b = 0; b < 4; ++b) {
                    char sz[100] = "";
                    GetChildItemText(hWnd, kBoxes[b][1], sz, sizeof sz);
                    if (sz[0] && strcmp(sz, r->szName) == 0)
                        nBox = b;
                }
            } else if (r->wCodeNumber == nValue && nBox >= 0) {
                SendChildItemMessage(hWnd, kBoxes[nBox][0], CB_SELECTSTRING, (WPARAM)-1, (LPARAM)r->szName);
            }
        }
        // A zero value ends the codes, so a second pair behind it is not read.
        if (!p[1])
            break;
    }
}

double GetMontageMakerPrice(HWND hWnd, bool bAsk, const char* pszName, char* pszPrice, int cch, bool* pbFound)
{
    if (pszPrice && cch > 0)
        *pszPrice = 0;
    // The result is 0 both for a maker that is missing and for a price of zero; pbFound is what
    // tells them apart.
    if (pbFound)
        *pbFound = false;
    const tdLevel2Data* d = Level2DataOf(hWnd);
    if (!d || !d->pMontage || !pszName || !*pszName)
        return 0;
    Level2Entry e;
    memset(&e, 0, sizeof e);
    // The name goes into the field that the montage shows, the alternate one when the window uses
    // alternate book names.
    if (d->Options.sAltBookNames)
        lstrcpynA(e.szMMIDAlt, pszName, sizeof e.szMMIDAlt);
    else
        lstrcpynA(e.szMMID, pszName, sizeof e.szMMID);
    e.side = bAsk ? 2 : 1;
    // The entry serves as the search key and as the result: it starts zeroed with name and side,
    // and the price is then read back from it.
    if (MontageFindRow(d->pMontage, &e) < 0)
        return 0;
    if (pszPrice && cch > 0) {
        char sz[64] = "";
        WtFormatPrice(sz, e.fPrice, (int)SymbolPriceFormat(d->nSymbolIndex), 0, 0);
        lstrcpynA(pszPrice, sz, cch);
    }
    if (pbFound)
        *pbFound = true;
    return e.fPrice;
}

void SetPerMarketMontageOption(HWND hWnd, int nMarketCode, bool bOn)
{
    // Without a window the choice is recorded for the market and applied to the open windows of
    // that market. With one, only that window changes, nothing is recorded and the market code is
    // ignored.
    if (!hWnd) {
        // The table has 32 entries and entry 0 is not used, so codes outside 1 to 31 are turned
        // away before any window is touched.
        if (nMarketCode < 1 || nMarketCode > 31)
            return;
        if (bOn)
            g_abPerMarketMontageOption[nMarketCode] |= 0x01;
        else
            g_abPerMarketMontageOption[nMarketCode] &= ~0x01;
    }
    HWND ah[128];
    int n = 0;
    if (hWnd)
        ah[n++] = hWnd;
    else if (g_Host.pfnGetViewsOfType)
        n = g_Host.pfnGetViewsOfType(ah, VT_LEVEL2, 128);
    for (int i = 0; i < n; ++i) {
        tdLevel2Data* d = Level2DataOf(ah[i]);
        if (!d || !d->pMontage || (!hWnd && d->bMarketCode != nMarketCode))
            continue;
        // The option bytes are read first and written back whole, so the other options of the
        // montage survive the change of this one bit.
        MontageOptionBytes b = MontageGetOptionBytes(d->pMontage);
        b.mode = bOn ? (uint8_t)(b.mode | 0x04) : (uint8_t)(b.mode & ~0x04);
        MontageSetOptionBytes(d->pMontage, b);
    }
}

bool TakePendingAlgoText(HWND hWnd, tdOrderExtRec* pExt)
{
    tdLevel2Data* d = Level2DataOf(hWnd);
    // A text that the order already has wins, and the spawned order is then kept for a later call.
    if (!d || !pExt || (pExt->pszAlgoText && *pExt->pszAlgoText) || d->nSpawnedOrder <= 0)
        return false;
    KDF_ORDER_REC r;
    memset(&r, 0, sizeof r);
    int rc = g_Kdf.GetOrderRec(d->nSpawnedOrder, &r);
    if (rc <= 0) {
        LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", "MMID", 19088, "KDF_ORDER_REC ERROR*** ", rc);
        return false;
    }
    const char* pszText = g_Kdf.GetAlgoData(r.szOrderNo);
    if (!pszText || !*pszText)
        return false;
    // Only the pointer is stored, so the text stays the property of the order interface and must
    // be used while that still holds it.
    pExt->pszAlgoText = pszText;
    // The order number is cleared only on success: the text is taken once, while a failed lookup
    // can be tried again.
    d->nSpawnedOrder = 0;
    return true;
}

tdLevel2Data* GetLevel2Data(HWND hWnd) { return Level2DataOf(hWnd); }

void RefreshLevel2Montage(HWND hWnd)
{
    if (tdLevel2Data* d = Level2DataOf(hWnd))
        MontageRefreshAll(d->pMontage);
}

void ClearLevel2Montage(HWND hWnd)
{
    if (tdLevel2Data* d = Level2DataOf(hWnd))
        MontageClear(d->pMontage);
}

void FreeLevel2TradeDefaults(tdLevel2Data* d)
{
    // Only what the defaults hold is released; the data block itself remains.
    if (d)
        TradeDefaultsFree(&d->Defaults);
}

// ---- ticket controls and the montage's parts ----

namespace {

// Ticket controls the resource names by number only.
enum {
    kIdTimeSalesBox = 6295, kIdTimeSalesAlt = 6297, kIdQuoteRow = 5993, kIdReplace = 5991,
    kIdPriceSpinLabel = 6561, kIdLastOptionField = 6579,
};

// The window's layout list, when its skin has one.
tdDlxItemRec* LayoutList(const tdLevel2Data* d)
{
    return d ? reinterpret_cast<tdDlxItemRec*>(d->pRegions) : nullptr;
}

// Shows or hides one control: in the layout list (so that the next layout keeps it) and the
// control's window itself.
void ShowTicketItem(HWND hWnd, tdDlxItemRec* pList, int nId, bool bShow)
{
    if (pList)
        DlxShowControl(bShow ? 1 : 0, (unsigned)nId, pList);
    // SW_SHOWNA shows the control without activating it, so the focus does not move while the
    // ticket is rebuilt.
    if (HWND h = FindChildItem(hWnd, nId))
        ShowWindow(h, bShow ? SW_SHOWNA : SW_HIDE);
}

void ShowTicketItems(HWND hWnd, tdDlxItemRec* pList, std::initializer_list<int> ids, bool bShow)
{
    for (int nId : ids)
        ShowTicketItem(hWnd, pList, nId, bShow);
}

// The range may have gaps: for an id without a child window there is no window to show or hide.
void ShowTicketRange(HWND hWnd, tdDlxItemRec* pList, int nFirst, int nLast, bool bShow)
{
    for (int nId = nFirst; nId <= nLast; ++nId)
        ShowTicketItem(hWnd, pList, nId, bShow);
}

// Shown as the layout decides it when the window has a list, else as the control's style says.
bool IsTicketItemShown(HWND hWnd, tdDlxItemRec* pList, int nId)
{
    if (pList && DlxFindControl((unsigned)nId, pList))
        return DlxIsControlShown((unsigned)nId, pList);
    // The style bit is read instead of IsWindowVisible, so a control counts as shown even while
    // its parent is still hidden.
    HWND h = FindChildItem(hWnd, nId);
    return h && (GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE) != 0;
}

tdViewSettingsRec* Level2SettingsOf(HWND hWnd)
{
    // This works for other view types too; FindPortfolioWindowForAccount uses it on a portfolio
    // window.
    tdViewDataRec* v = hWnd ? Level2ViewDataOf(hWnd) : nullptr;
    return v ? v->pSettings : nullptr;
}

// The open windows of a view type (null and 0 without a host).
int OpenViewsOfType(HWND* ah, int nType, int nMax)
{
    return g_Host.pfnGetViewsOfType ? g_Host.pfnGetViewsOfType(ah, nType, nMax) : 0;
}

} // namespace

void ShowTicketControls(HWND hWnd, tdLevel2Data* d)
{
    // The ticket is built by showing the common controls and then hiding those that the state
    // rules out, so later calls override earlier ones and their order must be kept.
    if (!hWnd || !d)
        return;
    tdDlxItemRec* L = LayoutList(d);
    const tdLevel2Options& o = d->Options;
    bool bTimeSalesHidden = o.nTimeAndSales == kL2TimeSalesHidden;
    ShowTicketItem(hWnd, L, kIdTimeSalesBox, false);
    if (bTimeSalesHidden)
        ShowTicketItem(hWnd, L, kIdTimeSalesAlt, false);

    // With order entry hidden, all of its controls are switched off and nothing below runs, since
    // the calls there would show them again.
    if (o.nHideOrderEntry) {
        ShowTicketItem(hWnd, L, bTimeSalesHidden ? kIdTimeSalesAlt : kIdTimeSalesBox, false);
        ShowTicketItems(hWnd, L, {kIdQuoteRow, kIdReplace, IDC_L2_SHORT_CHECK_LABEL, IDC_L2_SHORT, IDC_L2_PREF_MMID,
                                  IDC_L2_CXL, IDC_L2_MORE}, false);
        ShowTicketRange(hWnd, L, 9050, 9053, false);
        ShowTicketItems(hWnd, L, {9150, 9151}, false);
        ShowTicketRange(hWnd, L, 9054, 9057, false);
        ShowTicketItems(hWnd, L, {9154, 9155}, false);
        ShowTicketRange(hWnd, L, 9064, 9069, false);
        ShowTicketRange(hWnd, L, 9092, 9097, false);
        ShowTicketRange(hWnd, L, 9106, 9109, false);
        ShowTicketItems(hWnd, L, {IDC_L2_SHORT_BUTTON, IDC_L2_SELL, IDC_L2_BUY, IDC_L2_COVER, IDC_L2_TIF, IDC_L2_ROUTE,
                                  IDC_L2_PRICE, IDC_L2_PRICE_LABEL, IDC_L2_BIDOFFER, IDC_L2_BIDOFFER_LABEL,
                                  IDC_L2_ORDER_TYPE, IDC_L2_VOLUME_LABEL, IDC_L2_ROUTE_LABEL, IDC_L2_SUBROUTE_LABEL,
                                  IDC_L2_SUBROUTE, IDC_L2_ACCOUNT_LABEL, IDC_L2_ACCOUNT, IDC_L2_TRIGGER,
                                  IDC_L2_TRIGGER_LABEL, IDC_L2_PREF_LABEL, IDC_L2_VOLUME},
                        false);
        ShowTicketRange(hWnd, L, 8001, 8004, false);
        ShowTicketItem(hWnd, L, IDC_L2_VOLUME_TYPE, false);
        ShowTicketRange(hWnd, L, kIdPriceSpinLabel, kIdLastOptionField, false);
        ShowTicketItems(hWnd, L, {IDC_L2_OPEN, IDC_L2_CLOSE, IDC_L2_SHORT_EDIT, IDC_L2_OPTION_EXCHANGE}, false);
        return;
    }

    ShowTicketItems(hWnd, L, {IDC_L2_MONTAGE, kIdQuoteRow, kIdReplace, IDC_L2_SHORT_CHECK_LABEL, IDC_L2_SHORT,
                              IDC_L2_PREF_MMID, IDC_L2_CXL},
                    true);
    // The list above has just shown the cancel button, so a staged order has to hide it
    // afterwards.
    if (d->Form.bStageFlags & FORM_STAGE_STAGED)
        ShowTicketItem(hWnd, L, IDC_L2_CXL, false);
    ShowTicketItems(hWnd, L, {IDC_L2_BIDOFFER_LABEL, IDC_L2_MORE}, true);

    // The visible work label is the sign of a work order ticket. It is only read in this branch
    // and is hidden in the other, so the mode holds on the next call.
    if (IsTicketItemShown(hWnd, L, IDC_L2_WORK_LABEL)) {
        // A ticket opened for a work order offers only the work order's side.
        switch (d->Form.bAction) {
        case 1:
            ShowTicketItem(hWnd, L, IDC_L2_BUY, true);
            ShowTicketItem(hWnd, L, IDC_L2_SELL, false);
            break;
        case 2:
            ShowTicketItem(hWnd, L, IDC_L2_BUY, false);
            ShowTicketItem(hWnd, L, IDC_L2_SELL, true);
            break;
        case 3:
            ShowTicketItems(hWnd, L, {IDC_L2_BUY, IDC_L2_SELL, IDC_L2_COVER}, false);
            ShowTicketItems(hWnd, L, {IDC_L2_SHORT_BUTTON, IDC_L2_SHORT_EDIT, IDC_L2_SHORT_LABEL}, true);
            break;
        case 4:
            ShowTicketItems(hWnd, L, {IDC_L2_BUY, IDC_L2_SELL, IDC_L2_SHORT_BUTTON}, false);
            ShowTicketItem(hWnd, L, IDC_L2_COVER, true);
            break;
        default: break;
        }
        // The short edit and its label stay only for action 3. For all four actions the replace
        // control, shown further up, is hidden again. An action outside 1 to 4 leaves the buttons
        // as they were.
        int nSide = d->Form.bAction;
        if (nSide == 1 || nSide == 2 || nSide == 4)
            ShowTicketItems(hWnd, L, {IDC_L2_SHORT_EDIT, IDC_L2_SHORT_LABEL}, false);
        if (nSide >= 1 && nSide <= 4)
            ShowTicketItem(hWnd, L, kIdReplace, false);
    } else {
        ShowTicketItems(hWnd, L, {IDC_L2_SHORT_BUTTON, IDC_L2_SELL, IDC_L2_BUY, IDC_L2_COVER}, true);
        ShowTicketItem(hWnd, L, IDC_L2_WORK_LABEL, false);
        ShowTicketItem(hWnd, L, IDC_L2_SHORT_EDIT, true);
        // Style 10 drops the bid/offer label shown above, except for the listed install types.
        if (o.wStyle == 10 && !InSet(InstallType(), {3, 5, 11, 99, 120, 125, 127, 137, 140}))
            ShowTicketItem(hWnd, L, IDC_L2_BIDOFFER_LABEL, false);
    }
    ShowTicketItems(hWnd, L, {IDC_L2_TIF, IDC_L2_ROUTE, IDC_L2_PRICE, IDC_L2_PRICE_LABEL, IDC_L2_BIDOFFER,
                              IDC_L2_ORDER_TYPE, IDC_L2_VOLUME_LABEL},
                    true);
    // Either condition is enough: one of these install types, or style 0, 4 or 10 with any type.
    bool bRouteLabel = InSet(InstallType(), {1, 3, 6, 99, 120, 125, 137, 140}) || InSet(o.wStyle, {0, 4, 10});
    ShowTicketItem(hWnd, L, IDC_L2_ROUTE_LABEL, bRouteLabel);
    ShowTicketItems(hWnd, L, {IDC_L2_PREF_LABEL, IDC_L2_VOLUME, IDC_L2_VOLUME_SPIN, IDC_L2_RESERVE_SPIN,
                              IDC_L2_PRICE_SPIN, IDC_L2_STOP_SPIN},
                    true);
    // The stop spin and the trigger control exclude each other, and the trigger wins when it is
    // shown.
    if (IsTicketItemShown(hWnd, L, IDC_L2_TRIGGER))
        ShowTicketItem(hWnd, L, IDC_L2_STOP_SPIN, false);
    ShowTicketItems(hWnd, L, {IDC_L2_TIF_LABEL, IDC_L2_OPEN, IDC_L2_CLOSE, IDC_L2_OPTION_EXCHANGE}, true);
}

int UpdateMontageMinHeight(HWND hWnd, tdLevel2Data* d)
{
    if (!d)
        return 0;
    tdDlxItemRec* L = LayoutList(d);
    const tdLevel2Options& o = d->Options;
    int n = 0;
    bool bMontage = IsTicketItemShown(hWnd, L, IDC_L2_MONTAGE);
    // With the heat index, the montage display and the time and sales all off there is nothing
    // that needs room, so the height is 0.
    bool bNothing = !o.nHeatIndex && !o.nDisplayMontage && o.nTimeAndSales == kL2TimeSalesHidden;
    if (bMontage && !bNothing) {
        for (tdDlxItemRec* r = L; r; r = r->pNextRegion)
            if (r->bShown)
                n += r->cyCur > 0 ? r->cyCur : 30;
        n -= 7;
        if (n < 0)
            n = 0;
    }
    d->nMinTrackHeight = n;
    return n;
}

// Without bAdd the whole list is emptied and the name is ignored. -1 means no settings record, no
// name to add or no room; in those cases record and montage stay unchanged.
int SetMontageHighlightList(HWND hWnd, bool bAdd, const char* pszName)
{
    tdViewSettingsRec* s = Level2SettingsOf(hWnd);
    if (!s)
        return -1;
    char* pList = s->szHighlightList;
    char sz[kHighlightListChars + 1];
    // The record may be full and have no terminator, so the work is done on a copy one byte longer
    // that always has one.
    memcpy(sz, pList, kHighlightListChars);
    sz[kHighlightListChars] = 0;
    if (bAdd) {
        if (!pszName || !*pszName)
            return -1;
        if (!strstr(sz, pszName)) {
            // Every name is stored with a comma before it, the first one too. A list of 75
            // characters still takes a name of 4, as 75 + 1 + 4 is exactly 80.
            if (strlen(sz) + 1 + strlen(pszName) > (size_t)kHighlightListChars)
                return -1;
            strcat(sz, ",");
            strcat(sz, pszName);
        }
    } else {
        sz[0] = 0;
    }
    // The record keeps 80 characters; a full list has no terminator and is read with its length.
    memset(pList, 0, kHighlightListChars);
    memcpy(pList, sz, strlen(sz));
    // The montage gets the terminated copy and not the record, which may lack a terminator.
    if (const tdLevel2Data* d = Level2DataOf(hWnd))
        MontageSetFilterList(d->pMontage, 2, sz);
    return 0;
}

void StoreHeatMapOptions(tdLevel2Data* d)
{
    if (!d || !d->pMontage)
        return;
    // The montage holds the current state and the options take it over. The byte is built from 0,
    // so an option switched off in the montage is cleared here as well.
    uint8_t bMode = MontageGetOptionBytes(d->pMontage).mode;
    uint8_t b = 0;
    if (bMode & MMD_ENTIRE)
        b |= kL2HeatEntireMontage;
    if (bMode & MMD_PIVOT)
        b |= kL2HeatPivotBid;
    d->Options.bHeatMap = b;
}

void DeleteMakersInAllLevel2()
{
    HWND ah[128];
    int n = OpenViewsOfType(ah, VT_LEVEL2, 128);
    for (int i = 0; i < n; ++i) {
        tdLevel2Data* d = Level2DataOf(ah[i]);
        // Windows that do not exclude market makers keep their rows.
        if (d && d->Options.nExcludeMMs && d->pMontage)
            MontageDeleteAllMakers(d->pMontage);
    }
}

bool HasMontageMaker(HWND hWnd, const char* pszName, const char* pszSuffix)
{
    const tdLevel2Data* d = Level2DataOf(hWnd);
    // The answer is also false while the window's defaults do not follow a market maker, even if
    // the row is there.
    if (!d || !d->pMontage || !d->Defaults.Flat.wFollowMm)
        return false;
    char szId[8] = "";
    // Name and suffix together are cut to 7 characters to fit the id buffer.
    snprintf(szId, sizeof szId, "%s%s", pszName ? pszName : "", pszSuffix ? pszSuffix : "");
    if (!szId[0])
        return false;
    Level2Entry e;
    memset(&e, 0, sizeof e);
    lstrcpynA(e.szMMID, szId, sizeof e.szMMID);
    lstrcpynA(e.cMMID, szId, sizeof e.cMMID);
    // Only side 1 is searched, the one GetMontageMakerPrice uses for the bid, so a maker present
    // on the ask alone is not found.
    e.side = 1;
    return MontageFindRow(d->pMontage, &e) >= 0;
}

void ShowLevel2Region(HWND hWnd, bool bShow)
{
    HWND ah[128];
    int n = 0;
    if (hWnd)
        ah[n++] = hWnd;
    else
        n = OpenViewsOfType(ah, VT_LEVEL2, 128);
    for (int i = 0; i < n; ++i) {
        tdLevel2Data* d = Level2DataOf(ah[i]);
        if (!d)
            continue;
        DlxShowRegion(bShow ? 1 : 0, DlxFindRegion(kLoginFeatureRegion, LayoutList(d)));
        // Changing the region does not move the other controls; the size message makes the window
        // handle its size again. Its zero lParam carries no real client size.
        SendMessageA(ah[i], WM_SIZE, SIZE_RESTORED, 0);
    }
}

HWND FindPortfolioWindowForAccount(const char* pszAccount)
{
    HWND ah[1];
    // Room for one handle is given, so the account is compared with the first portfolio window the
    // host reports.
    if (!pszAccount || OpenViewsOfType(ah, VT_PORTFOLIO, 1) < 1)
        return nullptr;
    const tdViewSettingsRec* s = Level2SettingsOf(ah[0]);
    if (!s)
        return nullptr;
    // The extra byte ends a name that fills its field completely.
    char sz[sizeof s->szName + 1];
    memcpy(sz, s->szName, sizeof s->szName);
    sz[sizeof s->szName] = 0;
    return strcmp(sz, pszAccount) == 0 ? ah[0] : nullptr;
}

namespace {
// Set while a list runs, so that a command which presses a hot button cannot start a second list
// inside the first or loop without end.
bool s_bRunningHotButtonList = false;
}

int RunHotButtonCommands(HWND hWnd, int nButton)
{
    if (nButton < 1 || nButton > kHotButtons || !GetLevel2Data(hWnd))
        return 0;
    if (s_bRunningHotButtonList) {
        LogEvent("Hot Button List Inside A List Skipped %d", nButton);
        return 0;
    }
    const tdHotButtonRec& rec = HotButtons.aButton[nButton - 1];
    // The count is compared as unsigned before it is converted, so a huge stored value becomes the
    // maximum and not a negative number.
    int nKeys = rec.nKeys > static_cast<uint32_t>(kHotButtonKeys) ? kHotButtonKeys : static_cast<int>(rec.nKeys);
    char aszKeys[kHotButtonKeys][kHotButtonKeyChars + 1];
    for (int i = 0; i < nKeys; ++i) {
        // The keys are copied before anything runs, so the list stays the same even if a command
        // changes the button's record. The added terminator ends a key that fills its field.
        memcpy(aszKeys[i], rec.aszKey[i], kHotButtonKeyChars);
        aszKeys[i][kHotButtonKeyChars] = 0;
    }
    s_bRunningHotButtonList = true;
    int nRun = 0;
    // The window is looked up again before each command, because the one before it may have closed
    // the window.
    for (int i = 0; i < nKeys && GetLevel2Data(hWnd); ++i) {
        if (!aszKeys[i][0])
            continue;
        tdWindowStateRec def;
        memset(&def, 0, sizeof def);
        // A key whose state does not load in full, or that has no actions, is skipped and does not
        // count in the result.
        if (LoadWindowState(&def, 0, aszKeys[i]) != kWindowStateSize || !HasLevel2HotKeyActions(&def))
            continue;
        ExecuteLevel2HotKey(hWnd, def, aszKeys[i]);
        ++nRun;
    }
    // The guard must be cleared on each way out of the loop; a return that missed this line would
    // block every later hot button list.
    s_bRunningHotButtonList = false;
    return nRun;
}
