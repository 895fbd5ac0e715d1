// The algorithm strategy dialog: a modal view (9417) whose content comes from the route's layout
// file. The tickets and hot keys open it through CheckAlgoDlxFile; OK leaves the parameter text
// in the order's record, or in hot-key setup saves the hot key's values.
#include "orders/AlgoStrategyDlg.h"

#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "../../resources/algostrategy_ids.h"
#include "defaults/TradeDefaults.h"
#include "defaults/WindowPrefs.h"
#include "feed/Feed.h"
#include "feed/FeedWindows.h"
#include "feed/QuoteRecord.h"
#include "links/Routes.h"
#include "orders/AlgoHotKeys.h"
#include "orders/AlgoParams.h"
#include "orders/AlgoTypes.h"
#include "orders/ConfirmKinds.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwTrade.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

AlgoDlgView g_AlgoView;

namespace {

TradeDefaults s_Defaults;

enum {
    IDC_APPLY_ALL_BATCH = IDC_ALGO_APPLY_ALL,
    ID_SAVE_DEFAULT = 10001,
    ID_SAVE_STRATEGY_DEFAULT = 10002,
    VIEW_BATCH_ORDERS = 201,
    VIEW_BATCH_ORDERS2 = 202,
    VIEW_LEVEL2 = 60
};

bool Has(const char* psz, const char* pszWord) { return psz && strstr(psz, pszWord) != nullptr; }

bool IsBatchWindow(HWND hOwner)
{
    if (!hOwner || !g_Host.pfnViewTypeOf) return false;
    int n = g_Host.pfnViewTypeOf(hOwner);
    return n == VIEW_BATCH_ORDERS || n == VIEW_BATCH_ORDERS2;
}

// Only a Level II window keeps pending algorithm flags (bits 2 and 3 of its view data); until
// its view data carries them there is nothing to clear, for it or any other owner.
void ClearOwnerAlgoFlags(HWND hOwner)
{
    if (!hOwner || !g_Host.pfnViewTypeOf || g_Host.pfnViewTypeOf(hOwner) != VIEW_LEVEL2) return;
}

const char* SideText(int nSide)
{
    switch (nSide) {
    case 1: return "BUY";
    case 2: return "SELL";
    case 3: return "SHORT";
    default: return "";
    }
}

const char* OptionAction(int nSide)
{
    switch (nSide) {
    case 1: return "Buy to Open ";
    case 2: return "Sell to Close ";
    case 3: return "Sell to Open ";
    case 8: return "Buy to Close ";
    default: return "";
    }
}

// The symbol's description from the quote table without bracketed parts; its first word when
// that word is the symbol itself.
void SymbolDescription(const char* pszSymbol, char* pszOut, size_t cch)
{
    snprintf(pszOut, cch, "%s", pszSymbol);
    int n = FindSymbol(pszSymbol, 0);
    if (n < 2 || !IsSymbolIndex(n - 1)) return;
    char szName[128];
    snprintf(szName, sizeof szName, "%s", QBuf[n - 1].Name1);
    if (char* p = strchr(szName, '(')) *p = 0;
    TrimSpaces(szName);
    if (!szName[0]) return;
    snprintf(pszOut, cch, "%s", szName);
}

void LegDescription(char* pszOut, size_t cch, const char* pszSide, int nQuantity, const char* pszSymbol)
{
    char szDescription[128];
    SymbolDescription(pszSymbol, szDescription, sizeof szDescription);
    snprintf(pszOut, cch, " [%s %d %s]\r\n\t", pszSide, nQuantity, szDescription);
}

HWND Item(HWND hWnd, int nId) { return GetDlgItem(hWnd, nId); }

void EndView(HWND hWnd, int nCode)
{
    if (HVIEW v = vwGetView(hWnd)) vwEndView(v, nCode);
    else EndDialog(hWnd, nCode);
}

tdDlxItemRec* ControlOfId(unsigned nId)
{
    tdDlxItemRec* p = DlxFindControl(nId, g_AlgoView.pList);
    return p && p->nRegion < 0 ? p : nullptr;
}

// The text of the order's extra text tag (first value).
int FirstTagNumber(const char* pszText, const char* pszTag)
{
    char szValue[64] = "";
    if (!pszText || !GetTagValue(pszText, '|', pszTag, szValue, '=', sizeof szValue)) return 0;
    return atoi(szValue);
}

void SizeWindow(HWND hWnd)
{
    int cx = DlxWindowValue("WIDTH", g_AlgoDlg.szLayout);
    int cy = DlxWindowValue("HEIGHT", g_AlgoDlg.szLayout);
    if (g_AlgoDlg.bBatchOwner && g_AlgoDlg.nType == 10) cy += 25;
    if (cx > 0 && cy > 0) {
        cy += g_nDlxTextHeight * g_AlgoDlg.nLegCount;
        SetWindowPos(hWnd, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    PlaceDialogButtons(hWnd);
}

void FillExtraList(HWND hWnd)
{
    HWND hList = Item(hWnd, 1009);
    if (!hList || !g_AlgoView.pszExtra) return;
    const char* p = g_AlgoView.pszExtra;
    while (*p) {
        const char* e = strchr(p, '|');
        size_t n = e ? static_cast<size_t>(e - p) : strlen(p);
        char szEntry[256];
        snprintf(szEntry, sizeof szEntry, "%.*s", static_cast<int>(n < 255 ? n : 255), p);
        if (szEntry[0]) SendMessageA(hList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(szEntry));
        if (!e) break;
        p = e + 1;
    }
    if (g_AlgoDlg.nKind == ALGO_KIND_VIEW) SendMessageA(hList, CB_SETCURSEL, 0, 0);
}

void ShowPrice(HWND hWnd)
{
    char sz[32];
    snprintf(sz, sizeof sz, "%0.2f", g_AlgoView.pRecord ? g_AlgoView.pRecord->fPrice : 0.0f);
    if (HWND h = Item(hWnd, 1010)) SetWindowTextA(h, sz);
}

void InitDialog(HWND hWnd)
{
    AlgoDlgState& s = g_AlgoDlg;
    AlgoDlgView& v = g_AlgoView;
    v.hDlg = hWnd;
    if (!LoadProfile("<default>", v.bComplex ? 6 : 0, &s_Defaults)) TradeDefaultsAssign(&s_Defaults, &DefaultTradeDefaults);
    v.pList = nullptr;
    s.bOpened = false;
    g_nDlxLegCount = s.nLegCount;
    DlxTextHeight(hWnd);
    if (s.nKind == ALGO_KIND_VIEW) {
        ShowWindow(Item(hWnd, IDOK), SW_HIDE);
        SetWindowTextA(Item(hWnd, IDCANCEL), "Close");
    }
    if (!LoadDlxFile(hWnd, s.szLayout, &v.pList) || !v.pList) {
        LogEvent("Unable to Load DLX : %s", s.szLayout);
        v.bLoadFailed = true;
        EndView(hWnd, 2);
        return;
    }
    char szCaption[256] = "";
    if (s.nType == 9 || s.nType == 10) {
        char szTitle[128] = "";
        DlxFirstRegionTitle(szTitle, s.szLayout);
        snprintf(szCaption, sizeof szCaption, "%s", szTitle[0] ? szTitle : s.nType == 9 ? "Facilitated Orders" : "Preferred Desk");
    } else if (s.nType == 11) {
        snprintf(szCaption, sizeof szCaption, "Delta Adjusted Order - No Equity Hedging");
    } else if (s.nType == 12) {
        snprintf(szCaption, sizeof szCaption, "Delta Adjusted Order - Automatic Equity Hedging");
    } else {
        SetAlgoOrderInfoCaption(szCaption);
    }
    SetWindowTextA(hWnd, szCaption);

    tdDlxItemRec* pFirst = v.pList->pNextControl;
    if (!pFirst) return;
    for (tdDlxItemRec* c = pFirst; c; c = c->pNextControl)
        DlxInitControl(hWnd, c);

    HWND hShares = Item(hWnd, 1078);
    if (hShares && v.pRecord && v.pRecord->nShares != 0) {
        char sz[24];
        snprintf(sz, sizeof sz, "%ld", static_cast<long>(v.pRecord->nShares));
        SetWindowTextA(hShares, sz);
    } else if (s.nType == 9 && v.pszExtra) {
        SetWindowTextA(Item(hWnd, IDOK), "Send");
        FillExtraList(hWnd);
        ShowPrice(hWnd);
    } else if (s.nType == 11 || s.nType == 12) {
        if (s.nKind != ALGO_KIND_EDIT) SetWindowTextA(Item(hWnd, IDOK), "Send");
    } else if (s.nType == 10) {
        ShowPrice(hWnd);
        DlxFillContraList(hWnd, "ValidBrokerContras.txt", 1040);
    }

    if (!s.szHotKeySection[0] || s.pszOrderText) {
        LoadDlxDefaults(hWnd, v.pList);
    } else if (!LoadHotKeyDefaults(hWnd, v.pList, s.szHotKeySection, s.nType)) {
        LoadHotKeyDefaultSection(hWnd, v.pList, s.nType);
    }

    SetComplexLegRows(hWnd, v.pList);
    FillAlgoOrderFields(hWnd, v.pList, v.pszExtra);

    if (HWND h = Item(hWnd, IDC_APPLY_ALL_BATCH)) {
        ShowWindow(h, s.bBatchOwner ? SW_SHOW : SW_HIDE);
        if (s.nKind == ALGO_KIND_BATCH) EnableWindow(h, FALSE);
    }

    SizeWindow(hWnd);

    char szText[32] = "";
    if (HWND h = Item(hWnd, 1043)) GetWindowTextA(h, szText, 8);
    g_nAlgoVersion = atoi(szText);
    char szType[32] = "";
    if (HWND h = Item(hWnd, 1042)) GetWindowTextA(h, szType, sizeof szType);
    SetCurrentAlgoTypeText(s.nType == 6 ? "VASKF" : szType);

    if (s.pszOrderText && s.nKind != ALGO_KIND_VIEW && !(s.nKind == ALGO_KIND_BATCH && s.nType == 10))
        s.nKind = ALGO_KIND_EDIT;
    if (s.nType == 8 && s.nKind == ALGO_KIND_EDIT) DlxSwapControls(hWnd, 1037, false, 1130);

    s.bOpened = true;
    if (s.nKind == ALGO_KIND_VIEW && s.nType >= 9 && s.nType <= 13) DlxEnableAllFields(hWnd, false);
    if ((s.bOptionBit4 && v.bAutoConfirm) || s.nKind == ALGO_KIND_BATCH)
        PostMessageA(hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(Item(hWnd, IDOK)));
}

bool HasOrderText() { return g_AlgoView.pRecord && g_AlgoView.pRecord->pszAlgoText && g_AlgoView.pRecord->pszAlgoText[0]; }

void OnOk(HWND hWnd)
{
    AlgoDlgState& s = g_AlgoDlg;
    AlgoDlgView& v = g_AlgoView;
    bool bBuild = !s.szHotKeySection[0] || HasOrderText();
    bool bOk = bBuild ? BuildAlgoDataFromDlx(hWnd, v.pList, false)
                      : SaveAlgoDataFromDlx(hWnd, v.pList, s.bHotKeySetup, false);
    // A failed build (invalid values, or a text the store refused, which the builder has told
    // the trader) keeps the dialog open: the order never leaves without its parameters.
    if (bOk) EndView(hWnd, 1);
}

void OnCancel(HWND hWnd)
{
    AlgoDlgState& s = g_AlgoDlg;
    AlgoDlgView& v = g_AlgoView;
    if (s.nKind != ALGO_KIND_BATCH) {
        EndView(hWnd, 2);
        return;
    }
    int n = ShowMessageBox(hWnd,
                           "YES - delete ALGO parameters for this order only and continue\n"
                           "NO - stop loading this order and all subsequent orders\n"
                           "CANCEL - resume correcting ALGO parameters for this order",
                           "Error Detected:", MB_YESNOCANCEL | MB_ICONQUESTION);
    v.nBatchAnswer = n;
    if (n == IDYES || n == IDNO) {
        if (v.pRecord) v.pRecord->pszAlgoText = nullptr;
        EndView(hWnd, 2);
    }
}

void OnContextMenu(HWND hWnd, int x, int y)
{
    AlgoDlgState& s = g_AlgoDlg;
    if (s.nType >= 10 && s.nType <= 12) return;
    HMENU hMenu = CreatePopupMenu();
    if (!hMenu) return;
    if (s.bHotKeySetup) {
        AppendMenuA(hMenu, MF_STRING, ID_SAVE_DEFAULT, "Save As Default (Hot Key)");
    } else {
        AppendMenuA(hMenu, MF_STRING, ID_SAVE_DEFAULT, "Save As Route Default");
        HWND hList = Item(hWnd, 1013);
        int nSel = hList ? static_cast<int>(SendMessageA(hList, CB_GETCURSEL, 0, 0)) : -1;
        if (nSel > 0) {
            char szEntry[32] = "";
            if (SendMessageA(hList, CB_GETLBTEXTLEN, static_cast<WPARAM>(nSel), 0) < static_cast<LRESULT>(sizeof szEntry)) {
                SendMessageA(hList, CB_GETLBTEXT, static_cast<WPARAM>(nSel), reinterpret_cast<LPARAM>(szEntry));
            } else {
                char szLong[256] = "";
                if (SendMessageA(hList, CB_GETLBTEXTLEN, static_cast<WPARAM>(nSel), 0) < static_cast<LRESULT>(sizeof szLong))
                    SendMessageA(hList, CB_GETLBTEXT, static_cast<WPARAM>(nSel), reinterpret_cast<LPARAM>(szLong));
                snprintf(szEntry, sizeof szEntry, "%s", szLong);
            }
            char szItem[64];
            snprintf(szItem, sizeof szItem, "Save As [ %s ] Default", szEntry);
            AppendMenuA(hMenu, MF_STRING, ID_SAVE_STRATEGY_DEFAULT, szItem);
        }
    }
    TrackPopupMenu(hMenu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, 0, hWnd, nullptr);
    DestroyMenu(hMenu);
}

void OnCommand(HWND hWnd, WPARAM wParam, LPARAM)
{
    AlgoDlgState& s = g_AlgoDlg;
    AlgoDlgView& v = g_AlgoView;
    unsigned nId = LOWORD(wParam);
    switch (nId) {
    case IDOK: OnOk(hWnd); return;
    case IDCANCEL: OnCancel(hWnd); return;
    case ID_SAVE_DEFAULT:
        if (!s.szHotKeySection[0]) BuildAlgoDataFromDlx(hWnd, v.pList, true);
        else SaveAlgoDataFromDlx(hWnd, v.pList, true, true);
        return;
    case ID_SAVE_STRATEGY_DEFAULT:
        SaveStrategyDefaults(hWnd, v.pList);
        return;
    default: break;
    }
    if (tdDlxItemRec* c = ControlOfId(nId))
        DlxOnControlEvent(v.pList, c, hWnd, static_cast<DWORD>(HIWORD(wParam)) << 16, 0);
}

} // namespace

const TradeDefaults* AlgoDlgTradeDefaults() { return &s_Defaults; }

LRESULT CALLBACK AlgoStrategyDlgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    TrackViewZOrder(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_INITDIALOG:
        InitDialog(hWnd);
        return TRUE;
    case WM_COMMAND:
        OnCommand(hWnd, wParam, lParam);
        return 0;
    case WM_CLOSE:
        OnCancel(hWnd);
        return 0;
    case WM_NOTIFY: {
        const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
        if (pHdr && pHdr->code == static_cast<UINT>(UDN_DELTAPOS)) {
            if (tdDlxItemRec* c = ControlOfId(static_cast<unsigned>(pHdr->idFrom)))
                DlxOnControlEvent(g_AlgoView.pList, c, hWnd, static_cast<DWORD>(UDN_DELTAPOS) << 16,
                                  reinterpret_cast<intptr_t>(pHdr));
            return 0;
        }
        break;
    }
    case WM_TIMER:
        if (DlxOnValidateTimer(hWnd, wParam)) return 0;
        break;
    case WM_CONTEXTMENU: {
        int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
        if (x == -1 && y == -1) {
            POINT pt = {0, 0};
            ClientToScreen(hWnd, &pt);
            x = pt.x;
            y = pt.y;
        }
        OnContextMenu(hWnd, x, y);
        return 0;
    }
    case WM_DESTROY:
        DlxFreeRegions(&g_AlgoView.pList);
        break;
    default: break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

int ShowAlgoStrategyDlg(HWND hOwner, int nType, tdAlgoOrderRec* pRecord, const char* pszHotKey, int nKind,
                        const char* pszText, const tdAlgoComplexOrder* pComplexOrder,
                        const tdAlgoDeltaData* pDeltaData)
{
    if (!pRecord) return -1;
    AlgoDlgState& s = g_AlgoDlg;
    AlgoDlgView& v = g_AlgoView;
    memset(&s, 0, sizeof s);
    memset(&v, 0, sizeof v);
    v.pRecord = pRecord;
    v.pDelta = pDeltaData;
    v.pComplex = pComplexOrder;
    v.hOwner = hOwner;
    char szRoute[sizeof pRecord->szRoute + 1];
    snprintf(szRoute, sizeof szRoute, "%.*s", static_cast<int>(sizeof pRecord->szRoute), pRecord->szRoute);
    int nRoute = FindRoute(szRoute, nullptr);
    if (nType == 9 && pComplexOrder) s.nLegCount = pComplexOrder->nLegs;

    char szName[64];
    if (nRoute >= 0 && g_aRoutes[nRoute].szSubRoute[0] && pszText && *pszText) {
        if (nKind == ALGO_KIND_NEW) {
            int nStrategy = FindRoute(szRoute, pszText);
            if (nStrategy < 0 || !(g_aRoutes[nStrategy].nFlags & ROUTE_FLAG_2)) return -1;
        }
        snprintf(szName, sizeof szName, "%s_%s", szRoute, pszText);
        RemoveSpaces(szName);
    } else {
        snprintf(szName, sizeof szName, "%s", szRoute);
    }
    // Route and strategy come from the server: they name a file of "downloads\" or nothing.
    if (!IsBareFileName(szName)) return -1;
    snprintf(s.szLayout, sizeof s.szLayout, "downloads\\%s", szName);

    if (nType == 9 || nType == 10) {
        v.pszExtra = pszText;
        if (nRoute >= 0 && (g_aRoutes[nRoute].nFlags & ROUTE_FLAG_UNUSABLE20)) {
            v.bComplex = true;
            s.nLegCount = FirstTagNumber(pszText, "ComplexItemCount");
        }
    }

    s.nType = nType;
    s.nKind = nKind;
    s.bBatchOwner = IsBatchWindow(hOwner);
    if (s.bBatchOwner && nType != 10) {
        if (!pRecord->pszAlgoText || !pRecord->pszAlgoText[0]) return -1;
        s.pszOrderText = nullptr;
    } else {
        s.pszOrderText = pRecord->pszAlgoText && pRecord->pszAlgoText[0] ? pRecord->pszAlgoText : nullptr;
    }

    s.bHotKeySetup = pRecord->bSide == ALGO_SIDE_HOTKEY;
    s.bOptionBit4 = (pRecord->bOptions & ALGO_OPT_HOTKEY_SECTION) != 0;
    v.bAutoConfirm = (pRecord->bOptions & ALGO_OPT_AUTO_CONFIRM) && IsFirmInstallType(g_Host.nInstallType);
    snprintf(s.szRoute, sizeof s.szRoute, "%s", szRoute);
    s.nShares = pRecord->nShares;
    s.dPrice = pRecord->fPrice;
    s.ppszAlgoText = &pRecord->pszAlgoText;
    s.pszStrategyLabel = pRecord->szStrategy;
    s.pbOptionBits = &pRecord->bOptions;
    if ((s.bHotKeySetup || s.bOptionBit4) && pszHotKey)
        snprintf(s.szHotKeySection, sizeof s.szHotKeySection, "%s", pszHotKey);

    KdView hView = OpenModalView(g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr), IDD_ALGO_STRATEGY,
                                 hOwner, AlgoStrategyDlgProc, nullptr);
    int nCode = -1;
    if (hView) {
        HWND hTop = g_Host.pfnTopWindow ? g_Host.pfnTopWindow() : nullptr;
        PlaceWindowOnMonitor(vwGetViewWindow(static_cast<HVIEW>(hView)), hTop ? hTop : hOwner);
        nCode = RunViewModal(hView, 0);
    }
    if (nCode == -1 && !v.bLoadFailed) {
        ShowMessageBox(nullptr, "Unable to display view", "System Error", MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
        return 0;
    }
    if (v.bLoadFailed) return -1;
    return nCode;
}

int CheckAlgoDlxFile(HWND hOwner, int nType, void* pRecord, const char* pszHotKey, int nKind)
{
    tdAlgoOrderRec* pRec = static_cast<tdAlgoOrderRec*>(pRecord);
    static tdAlgoOrderRec s_HotKeyRec;
    if (!pRec) {
        // The hot key editors configure a route's hot key without an order.
        memset(&s_HotKeyRec, 0, sizeof s_HotKeyRec);
        s_HotKeyRec.bSide = ALGO_SIDE_HOTKEY;
        const char* pszRoute = "VASK";
        if (nType == 7) pszRoute = g_AlgoNames.aszFirmRoute[0];
        else if (nType == 8) pszRoute = g_AlgoNames.aszFirmRoute[1];
        else if (nType == 14) pszRoute = g_AlgoNames.aszFirmRoute[4];
        snprintf(s_HotKeyRec.szRoute, sizeof s_HotKeyRec.szRoute, "%s", pszRoute);
        pRec = &s_HotKeyRec;
    }
    const char* pszSection = pszHotKey;
    if (!pszSection || !*pszSection) pszSection = HotKeySectionHasStrategy("Current") ? "Current" : "";
    int nCode = ShowAlgoStrategyDlg(hOwner, nType, pRec, pszSection, nKind, nullptr, nullptr, nullptr);
    if (nCode == -1) {
        if (nType == 6)
            ShowMessageBox(hOwner, "Missing VASKF dlx file. Please contact support.", "VASKF", MB_OK | MB_ICONEXCLAMATION);
        else
            ShowMessageBox(hOwner, "Please contact support.", "Missing DLX File", MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    if (nCode == 1) {
        ClearOwnerAlgoFlags(hOwner);
        if (!pRec->pszAlgoText) {
            uint8_t& b = AlgoModeByte(pRec);
            b = b == 0 ? 5 : b == 1 ? 0 : b == 2 ? 10 : b;
        }
    }
    return nCode;
}

void SetAlgoOrderInfoCaption(char* pszOut)
{
    if (!pszOut) return;
    pszOut[0] = 0;
    AlgoDlgState& s = g_AlgoDlg;
    AlgoDlgView& v = g_AlgoView;
    if (v.bComplex || !v.pRecord) return;
    const tdAlgoOrderRec* r = v.pRecord;
    char szRoute[sizeof r->szRoute + 1];
    snprintf(szRoute, sizeof szRoute, "%.*s", static_cast<int>(sizeof r->szRoute), r->szRoute);
    char szSymbol[sizeof r->szSymbol + 1];
    snprintf(szSymbol, sizeof szSymbol, "%.*s", static_cast<int>(sizeof r->szSymbol), r->szSymbol);
    if (s.nType == 9) {
        char szLeg[128];
        LegDescription(szLeg, sizeof szLeg, SideText(r->bSide), r->nShares, szSymbol);
        snprintf(pszOut, 256, "%s Order Info%.108s", szRoute, szLeg);
    } else if (s.nType == 11 || s.nType == 12) {
        char szShares[64];
        snprintf(szShares, sizeof szShares, "%s", FormatIntWithCommas(r->nShares));
        // The option described as the confirmations name it; an unknown symbol by its text.
        std::string option = szSymbol;
        ConfirmOptionFacts facts;
        int nIndex = szSymbol[0] ? LookupSymbolIndex(szSymbol, 0) : 0;
        const int nKind = IsSymbolIndex(nIndex) && QExt ? QExt[nIndex].eProductType : PRODUCTTYPE_UNKNOWN;
        bool bOption = nKind == PRODUCTTYPE_OPTION || nKind == PRODUCTTYPE_OPTIONSPREAD;
        if (bOption && ReadConfirmOptionFacts(nIndex, &facts))
            option = OptionDescriptionText(facts);
        char szOption[192];
        snprintf(szOption, sizeof szOption, "%s%s %s", OptionAction(r->bSide), szShares, option.c_str());
        snprintf(pszOut, 256, "Order Info: %.180s", szOption);
    } else if (s.bHotKeySetup) {
        snprintf(pszOut, 256, "%s Order Info Setup (Hot Key)", szRoute);
    } else {
        char szPrice[32] = "";
        if (r->bOrderType == ALGO_ORDER_LIMIT) snprintf(szPrice, sizeof szPrice, "LMT %0.2f", r->fPrice);
        else if (r->bOrderType == ALGO_ORDER_MARKET) snprintf(szPrice, sizeof szPrice, "MKT");
        snprintf(pszOut, 256, "%s Order Info [%s %ld %s %s]", szRoute, SideText(r->bSide),
                 static_cast<long>(r->nShares), szSymbol, szPrice);
    }
}

namespace {

// The leg digit of a leg row's control, -1 when it is none or beyond the legs.
int LegOf(const tdDlxItemRec* c)
{
    if (!Has(c->szMisc, "LEG")) return -1;
    char d = c->szMisc[0];
    if (d < '0' || d > '9') return -1;
    int n = d - '0';
    return n < g_AlgoDlg.nLegCount && n < 5 ? n : -1;
}

} // namespace

void SetComplexLegRows(HWND hWnd, tdDlxItemRec* pList)
{
    AlgoDlgView& v = g_AlgoView;
    if (!v.bComplex || !pList || !v.pComplex) return;
    char szRoute[sizeof v.pRecord->szRoute + 1];
    snprintf(szRoute, sizeof szRoute, "%.*s", static_cast<int>(sizeof v.pRecord->szRoute), v.pRecord->szRoute);
    for (tdDlxItemRec* c = pList->pNextControl; c; c = c->pNextControl) {
        HWND h = Item(hWnd, static_cast<int>(c->nId));
        if (!h) continue;
        char szText[256];
        if (Has(c->szInit, "ORDER INFO")) {
            snprintf(szText, sizeof szText, "%s Order Info: %s", szRoute, v.pComplex->szDescription);
            SetWindowTextA(h, szText);
            continue;
        }
        int nLeg = LegOf(c);
        if (nLeg < 0) continue;
        const tdAlgoLegRec& leg = v.pComplex->aLegs[nLeg];
        if (Has(c->szInit, "TYPE") && strcmp(leg.szSymbol, "CASH") == 0) {
            bool bShort = (c->nStyleBits & 0x20000) != 0;
            if (leg.cSide == 'B' || leg.cSide == 'C') SetWindowTextA(h, bShort ? "Short" : "Sell");
            else SetWindowTextA(h, bShort ? "Buy" : "Cover");
        } else if (Has(c->szInit, "INFO")) {
            const char* pszFrom = strstr(leg.szDescription, leg.szSymbol);
            snprintf(szText, sizeof szText, "[%s %ld %s ]\r\n", leg.cSide == 'B' ? "BUY " : "SELL",
                     static_cast<long>(leg.nQuantity), pszFrom ? pszFrom : leg.szDescription);
            SetWindowTextA(h, szText);
        }
    }
}

void FillAlgoOrderFields(HWND hWnd, tdDlxItemRec* pList, const char* pszText)
{
    AlgoDlgView& v = g_AlgoView;
    if (!v.bComplex || !pList || !pszText || !*pszText) return;
    char* pszSymbols = nullptr;
    char* pszSides = nullptr;
    char* pszQty = nullptr;
    char szAccount[64] = "";
    GetAllTagValues(pszText, '|', "Symbol", &pszSymbols, '=');
    GetAllTagValues(pszText, '|', "Side", &pszSides, '=');
    GetAllTagValues(pszText, '|', "Qty", &pszQty, '=');
    GetTagValue(pszText, '|', "Account", szAccount, '=', sizeof szAccount);
    char szRoute[sizeof v.pRecord->szRoute + 1];
    snprintf(szRoute, sizeof szRoute, "%.*s", static_cast<int>(sizeof v.pRecord->szRoute), v.pRecord->szRoute);
    const char* pSym = pszSymbols;
    const char* pSide = pszSides;
    const char* pQty = pszQty;
    for (int nLeg = 0; pSym && *pSym && nLeg < 5; ++nLeg) {
        char szSymbol[64] = "", szSide[16] = "", szQty[16] = "";
        sscanf(pSym, "%63[^|]", szSymbol);
        if (pSide) sscanf(pSide, "%15[^|]", szSide);
        if (pQty) sscanf(pQty, "%15[^|]", szQty);
        char szLeg[256];
        LegDescription(szLeg, sizeof szLeg, atoi(szSide) == 1 ? "BUY " : "SELL", atoi(szQty), szSymbol);
        for (tdDlxItemRec* c = pList->pNextControl; c; c = c->pNextControl) {
            HWND h = Item(hWnd, static_cast<int>(c->nId));
            if (!h) continue;
            char szText[256];
            if (nLeg == 0 && Has(c->szInit, "ORDER INFO")) {
                snprintf(szText, sizeof szText, "%s Order Info: %s", szRoute, szLeg);
                SetWindowTextA(h, szText);
            } else if (nLeg == 0 && Has(c->szInit, "ACCOUNT INFO")) {
                snprintf(szText, sizeof szText, "Account: %s", szAccount);
                SetWindowTextA(h, szText);
            } else if (LegOf(c) == nLeg && Has(c->szInit, "INFO")) {
                SetWindowTextA(h, szLeg);
            }
        }
        pSym = strchr(pSym, '|');
        if (pSym) ++pSym;
        if (pSide && (pSide = strchr(pSide, '|'))) ++pSide;
        if (pQty && (pQty = strchr(pQty, '|'))) ++pQty;
    }
    free(pszSymbols);
    free(pszSides);
    free(pszQty);
}

void PlaceDialogButtons(HWND hWnd)
{
    RECT rc;
    GetClientRect(hWnd, &rc);
    int m = (rc.left + rc.right) / 2;
    HWND hOk = Item(hWnd, IDOK), hCancel = Item(hWnd, IDCANCEL);
    int nTop = rc.bottom;
    auto Size = [](HWND h, int* cx, int* cy) {
        RECT r;
        GetWindowRect(h, &r);
        *cx = r.right - r.left;
        *cy = r.bottom - r.top;
    };
    // The dialog may not be shown yet: the button's own style tells whether it is hidden.
    bool bOkShown = hOk && (GetWindowLongA(hOk, GWL_STYLE) & WS_VISIBLE);
    if (hOk && bOkShown) {
        int cx, cy;
        Size(hOk, &cx, &cy);
        nTop = rc.bottom - 10 - cy;
        SetWindowPos(hOk, nullptr, m - 15 - cx, nTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (hCancel) {
        int cx, cy;
        Size(hCancel, &cx, &cy);
        nTop = rc.bottom - 10 - cy;
        int x = bOkShown ? m + 15 : m - cx / 2;
        SetWindowPos(hCancel, nullptr, x, nTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    HWND hBatch = Item(hWnd, IDC_APPLY_ALL_BATCH);
    if (hBatch && g_AlgoDlg.bBatchOwner) {
        int cx, cy;
        Size(hBatch, &cx, &cy);
        SetWindowPos(hBatch, nullptr, rc.left + 20, nTop - 20 - cy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

namespace {

struct EnableAll {
    HWND hDlg;
    bool bOn;
};

BOOL CALLBACK EnableChild(HWND h, LPARAM lParam)
{
    const EnableAll* p = reinterpret_cast<const EnableAll*>(lParam);
    if (GetParent(h) != p->hDlg) return TRUE;
    switch (GetDlgCtrlID(h)) {
    case IDOK: case IDCANCEL: case 1000: case 1013: case 1041: case 1042: case 1043: case IDC_APPLY_ALL_BATCH:
        return TRUE;
    default:
        EnableWindow(h, p->bOn);
        return TRUE;
    }
}

} // namespace

void DlxEnableAllFields(HWND hWnd, bool bOn)
{
    EnableAll e = {hWnd, bOn};
    EnumChildWindows(hWnd, EnableChild, reinterpret_cast<LPARAM>(&e));
}

void DlxSwapControls(HWND hWnd, unsigned nId, bool bEnable, unsigned nOtherId)
{
    HWND a = Item(hWnd, static_cast<int>(nId)), b = Item(hWnd, static_cast<int>(nOtherId));
    if (!a || !b) return;
    EnableWindow(a, bEnable);
    EnableWindow(b, bEnable);
    SendMessageA(b, BM_SETCHECK, SendMessageA(a, BM_GETCHECK, 0, 0), 0);
    RECT ra, rb;
    GetWindowRect(a, &ra);
    GetWindowRect(b, &rb);
    MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&ra), 2);
    MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&rb), 2);
    SetWindowPos(a, nullptr, rb.left, rb.top, rb.right - rb.left, rb.bottom - rb.top, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(b, nullptr, ra.left, ra.top, ra.right - ra.left, ra.bottom - ra.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void DlxResetSavedControls(HWND hWnd, tdDlxItemRec* pList)
{
    for (tdDlxItemRec* r = pList; r; r = r->pNextRegion)
        for (tdDlxItemRec* c = r->pNextControl; c; c = c->pNextControl) {
            if (!c->bSave) continue;
            HWND h = Item(hWnd, static_cast<int>(c->nId));
            if (!h) continue;
            switch (c->nClass) {
            case DLX_CLASS_EDIT:
                if ((c->nId < 1041 || c->nId > 1043) && c->nId != 1078) SetWindowTextA(h, "");
                break;
            case DLX_CLASS_CHECK:
            case DLX_CLASS_RADIO:
                SendMessageA(h, BM_SETCHECK, BST_UNCHECKED, 0);
                break;
            case DLX_CLASS_COMBO_LIST:
            case DLX_CLASS_COMBO_EDIT:
                if (c->nId != 1013) SendMessageA(h, CB_SETCURSEL, 0, 0);
                break;
            case DLX_CLASS_TRACKBAR:
                SendMessageA(h, TBM_SETPOS, TRUE, 1);
                break;
            default: break;
            }
        }
}
