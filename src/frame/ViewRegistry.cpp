/*
 * Keeps the list of open views and the memory behind each one, and opens, finds and restyles views
 * by type. InitViewRecords allocates a view's records, attaches them to the kit's view and enters
 * the window through RegisterView; FreeViewRecords undoes these steps in reverse. Other code
 * reaches the records of an open view by window handle, in lock and unlock pairs. OpenViewOfType
 * leads to an opener stored per type, while the pending settings and the pending view data carry
 * what the next view starts from.
 */
#include "frame/ViewRegistry.h"

#include <stdio.h>
#include <string.h>

#include <initializer_list>

#include "batch/Batch.h"
#include "defaults/TradeDefaults.h"
#include "frame/Frame.h"
#include "frame/ZOrder.h"
#include "toolkit/EventLog.h"
#include "level2/Level2.h"
#include "options/KdOption.h"
#include "portfolio/Portfolio.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"
#include "WinTbl.h"

// Zero until something is stored in it, so a view opened without preparation takes zeros from
// here.
PendingViewData g_PendingViewData;

namespace {

// Bounds the two tables that are indexed directly by view type, so usable types run from 0 to 511.
// Every function that indexes them with a caller's type checks this range first.
const int kMaxOpenerTypes = 512;
// A view copies its entry and leaves it unchanged, so the next view of that type starts from the
// same settings unless the entry is filled again.
tdViewSettingsRec g_aPendingSettings[kMaxOpenerTypes];

// Two parallel arrays indexed 1..count (slot 0 unused) and the count. Removing an entry moves
// the last one into its place, so registry order is not creation order.
HWND g_ahWnd[kRegistryCapacity + 1];
// Slot i describes the same window as g_ahWnd[i], so the two arrays must always change together.
tdViewRegRec g_aEntries[kRegistryCapacity + 1];
int g_nCount = 0;

// Null marks a type that has no opener; CallViewOpener tests for it before the call.
ViewOpenerFn g_apfnOpeners[kMaxOpenerTypes];

struct TypeTitle {
    ViewType nType;
    const char* pszTitle;
};
// Searched from the top for a type. Titles are not unique (42 and 47 share one), so a title cannot
// be turned back into a type.
const TypeTitle kTitles[] = {
    {0, "Condensed Quote"}, {1, "Detailed Quote"}, {10, "Chart"}, {20, "Option Analysis"},
    {30, "Account Monitor"}, {31, "Acct Mon Details"}, {40, "Portfolio Analysis"},
    {41, "Pending Orders"}, {42, "Open Positions"}, {43, "Closed Positions"}, {44, "Orders"},
    {45, "Order Details"}, {46, "Order Summary"}, {47, "Open Positions"}, {50, "Quick Quote"},
    {51, "Fundamental Quote"}, {60, "Level II"}, {70, "Time and Sales"}, {80, "Work Order"},
    {100, "Trade Summary"}, {105, "P&&L Summary"}, {110, "Connection"}, {120, "News"},
    {130, "Alert"}, {150, "Market Watch"}, {160, "Top Ten"}, {170, "Stock Loan"},
    {180, "Message Log"}, {190, "Batch Monitor"}, {201, "Batch Order"}, {202, "Batch Order2"},
    {220, "Spread Trade"}, {230, "Disclaimer"}, {260, "Order Entry"}, {280, "Pairs Order Entry"},
    {300, "Ticker"}, {400, "OMS Active"}, {401, "OMS Staging"}, {450, "Spindrel"},
    {460, "Spindrel"}, {470, "Spread Ticket"}, {490, "Spread Ticket Cancel//Replace"},
    {500, "Tabbed View"}, {-1, "Main KD Window"},
};

// Slot 0 is never used, which lets 0 stand for "not registered" here and in the callers.
int IndexOf(HWND hWnd) {
    for (int i = 1; i <= g_nCount; ++i) {
        if (g_ahWnd[i] == hWnd) return i;
    }
    return 0;
}

// The kit's view must name this very window as its own; a window for which the kit returns some
// other window's view gets null instead of that view's data.
HANDLE DataHandleOf(HWND hWnd) {
    HVIEW hView = vwGetView(hWnd);
    if (!hView || vwGetViewWindow(hView) != hWnd) return nullptr;
    return vwGetViewDataHandle(hView);
}

} // namespace

// Returns the table entry itself, not a copy, so a write through the pointer changes what the next
// view of the type receives.
tdViewSettingsRec* PendingSettingsOf(ViewType nType) {
    return nType >= 0 && nType < kMaxOpenerTypes ? &g_aPendingSettings[nType] : nullptr;
}

// The result is the view's data handle, so it is null both for a full registry and for a view with
// no data attached. In the second case the entry has still been made.
HANDLE RegisterView(HWND hWnd, ViewType nType, void* hView) {
    if (g_nCount >= kRegistryCapacity) {
        LogEvent("RegisterView refused: registry full (%d entries)", g_nCount);
        return nullptr;
    }
    HANDLE hData = hView ? vwGetViewDataHandle(static_cast<HVIEW>(hView)) : nullptr;
    ++g_nCount;
    g_ahWnd[g_nCount] = hWnd;
    g_aEntries[g_nCount] = tdViewRegRec{hWnd, nType, 0, hView, hData, 0};
    return hData;
}

// With five entries, removing slot 2 moves entry 5 into slot 2, clears slot 5 and leaves a count
// of 4. Removing the last slot copies it onto itself before clearing it. A window that is not
// registered is ignored, so a second call does no harm.
void UnregisterView(HWND hWnd) {
    int i = IndexOf(hWnd);
    if (!i) return;
    g_ahWnd[i] = g_ahWnd[g_nCount];
    g_aEntries[i] = g_aEntries[g_nCount];
    g_ahWnd[g_nCount] = nullptr;
    g_aEntries[g_nCount] = tdViewRegRec();
    --g_nCount;
}

int RegisteredViewCount() { return g_nCount; }

// The pointer goes straight into the array. A later UnregisterView can put another view's entry in
// that slot, so it should not be kept across one.
const tdViewRegRec* RegistryEntry(int i) {
    return i >= 1 && i <= g_nCount ? &g_aEntries[i] : nullptr;
}

int CountViewsOfType(ViewType nType) {
    int n = 0;
    for (int i = 1; i <= g_nCount; ++i) n += g_aEntries[i].nViewType == nType;
    return n;
}

// Returns the match in the lowest slot, which after a removal need not be the view opened first.
HWND FindViewOfType(ViewType nType) {
    for (int i = 1; i <= g_nCount; ++i) {
        if (g_aEntries[i].nViewType == nType) return g_ahWnd[i];
    }
    return nullptr;
}

// Stops at nMax and returns the number written; further matches are dropped without notice.
int GetViewsOfType(HWND* phWnds, ViewType nType, int nMax) {
    int n = 0;
    for (int i = 1; i <= g_nCount && n < nMax; ++i) {
        if (g_aEntries[i].nViewType == nType) phWnds[n++] = g_ahWnd[i];
    }
    return n;
}

ViewType GetViewType(HWND hWnd) {
    int i = IndexOf(hWnd);
    return i ? g_aEntries[i].nViewType : -1;
}

// Returns a 1-based slot, or 0 for no match. The comparison is case-sensitive and covers at most
// the size of szName.
int FindViewByTypeAndSymbol(ViewType nType, const char* pszName) {
    if (!pszName) return 0;
    for (int i = 1; i <= g_nCount; ++i) {
        if (g_aEntries[i].nViewType != nType) continue;
        tdViewSettingsRec* pSet = ViewSettingsOf(g_ahWnd[i]);
        bool bSame = pSet && strncmp(pSet->szName, pszName, sizeof pSet->szName) == 0;
        // Unlocks even when pSet is null, because a data record without settings was locked all
        // the same. The comparison above has to finish while the lock is held.
        UnlockViewData(g_ahWnd[i]);
        if (bSame) return i;
    }
    return 0;
}

HWND FindViewWindowByTypeAndSymbol(ViewType nType, const char* pszName) {
    int i = FindViewByTypeAndSymbol(nType, pszName);
    return i ? g_ahWnd[i] : nullptr;
}

// The record lives in moveable memory, so its address holds only until the matching unlock.
tdViewDataRec* LockViewData(HWND hWnd) {
    HANDLE h = DataHandleOf(hWnd);
    return h ? static_cast<tdViewDataRec*>(LocalLock(h)) : nullptr;
}

void UnlockViewData(HWND hWnd) {
    HANDLE h = DataHandleOf(hWnd);
    if (h) LocalUnlock(h);
}

tdViewSettingsRec* ViewSettingsOf(HWND hWnd) {
    tdViewDataRec* p = LockViewData(hWnd);
    return p ? p->pSettings : nullptr; // the caller unlocks
}

// Reads the type from the view's own data record, where GetViewType takes it from the registry
// entry.
ViewType GetViewDataType(HWND hWnd) {
    tdViewDataRec* p = LockViewData(hWnd);
    if (!p) return -1;
    ViewType n = p->nViewType;
    UnlockViewData(hWnd);
    return n;
}

// Works from the kit's view instead of a window, so the view need not be registered. pOut must
// have room for kViewParamsSize bytes; it is written only when the result is 0.
int GetViewParams(void* hView, void* pOut) {
    if (!hView) return -1;
    HANDLE h = vwGetViewDataHandle(static_cast<HVIEW>(hView));
    tdViewDataRec* p = h ? static_cast<tdViewDataRec*>(LocalLock(h)) : nullptr;
    if (!p) return -1;
    int nResult = -1;
    if (p->pParams) {
        memcpy(pOut, p->pParams, kViewParamsSize);
        nResult = 0;
    }
    LocalUnlock(h);
    return nResult;
}

// Returns 0 when a window was activated and 1 when none of the type is open.
int ActivateViewOfType(ViewType nType) {
    HWND hWnd = FindViewOfType(nType);
    if (!hWnd) return 1;
    ActivateWindow(hWnd);
    return 0;
}

const char* ViewTypeTitle(ViewType nType) {
    for (const TypeTitle& t : kTitles) {
        if (t.nType == nType) return t.pszTitle;
    }
    return "";
}

// Returns the registry slot, 65535 for the frame, or 0 with an empty string for an unknown window.
// The longest text is 21 + 3 + 42 characters, so pszOut needs 67 bytes with the terminator.
int GetViewTypeTitle(char* pszOut, HWND hWnd) {
    int nIndex;
    ViewType nType;
    if (hWnd && hWnd == g_hFrameWnd) {
        nIndex = 65535;
        nType = kFrameViewType;
    } else {
        nIndex = IndexOf(hWnd);
        if (!nIndex) {
            pszOut[0] = 0;
            return 0;
        }
        nType = g_aEntries[nIndex].nViewType;
    }
    // Title padded and cut to 21 characters, a tab, "- ", then the caption (42 at most, a full
    // one shown as 39 characters and "...").
    snprintf(pszOut, 22, "%-21.21s", ViewTypeTitle(nType));
    // The padded title is exactly 21 characters long, so this overwrites its terminator and the
    // caption begins at offset 24.
    strcpy(pszOut + 21, "\t- ");
    char szCaption[43] = "";
    GetWindowTextA(hWnd, szCaption, sizeof szCaption);
    if (strlen(szCaption) >= 42) strcpy(szCaption + 39, "...");
    TrimWhite(szCaption);
    strcat(pszOut, szCaption);
    return nIndex;
}

// Ownership of both inner blocks passes to the data record, and FreeViewRecords releases them with
// it.
HANDLE InitViewRecords(HWND hWnd, void* hView, ViewType nType, const tdViewSettingsRec* pSettings) {
    HLOCAL hData = LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, sizeof(tdViewDataRec));
    if (!hData) return nullptr;
    tdViewDataRec* p = static_cast<tdViewDataRec*>(LocalLock(hData));
    memset(p, 0, sizeof *p);
    p->nViewType = nType;
    p->pSettings = new tdViewSettingsRec;
    // Still null here for a type outside 0 to 511, in which case the settings start as zeros.
    if (!pSettings) pSettings = PendingSettingsOf(nType);
    if (pSettings) *p->pSettings = *pSettings;
    else memset(p->pSettings, 0, sizeof *p->pSettings);
    // Written after the copy, since the copied settings may carry another type or none.
    p->pSettings->nViewType = nType;
    p->pParams = new BYTE[kViewParamsSize]();
    p->nSequence = g_PendingViewData.nSequence;
    p->bMenuShown = g_PendingViewData.bMenuShown;
    p->nLevel2Link = g_PendingViewData.nLevel2Link;
    p->nLevel2Value = g_PendingViewData.nLevel2Value;
    p->bPortfolioOption = g_PendingViewData.bPortfolioOption;
    if (g_PendingViewData.bFlags & kViewTabHosted) p->bFlags |= kViewTabHosted;
    // These two are for one view only. Left in place, they would give the next view the same
    // sequence number and mark it as tab-hosted; the other pending values stay for later views.
    g_PendingViewData.nSequence = 0;
    g_PendingViewData.bFlags &= static_cast<BYTE>(~kViewTabHosted);
    LocalUnlock(hData);
    // Must come before RegisterView, which reads the handle back from the view; otherwise it would
    // return null and the view would be torn down as refused.
    vwSetViewDataHandle(static_cast<HVIEW>(hView), hData);
    if (!RegisterView(hWnd, nType, hView)) {
        FreeViewRecords(hWnd, hView);
        return nullptr;
    }
    return hData;
}

void FreeViewRecords(HWND hWnd, void* hView) {
    UnregisterView(hWnd);
    if (!hView) return;
    // Takes the handle out of the view before the memory goes, so the view is not left pointing at
    // freed data.
    HANDLE hData = vwSetViewDataHandle(static_cast<HVIEW>(hView), nullptr);
    if (!hData) return;
    tdViewDataRec* p = static_cast<tdViewDataRec*>(LocalLock(hData));
    if (p) {
        delete p->pSettings;
        // Allocated as a BYTE array, so it has to be deleted as one.
        delete[] static_cast<BYTE*>(p->pParams);
        LocalUnlock(hData);
    }
    LocalFree(hData);
}

// The last call for a type wins, which is how a real window replaces a placeholder opener. Types
// out of range are ignored.
void SetViewOpener(ViewType nType, ViewOpenerFn pfn) {
    if (nType >= 0 && nType < kMaxOpenerTypes) g_apfnOpeners[nType] = pfn;
}

HWND CallViewOpener(ViewType nType, HWND hParent, int nKind, void* pArg) {
    if (nType < 0 || nType >= kMaxOpenerTypes || !g_apfnOpeners[nType]) {
        LogTraceFrame("no opener for view type %d yet", nType);
        return nullptr;
    }
    return g_apfnOpeners[nType](hParent, nKind, pArg);
}

// The result depends on the branch: a window handle as an integer, the result of ShowViewOfType,
// or the type itself where the frame is sent a message or nothing opens. A nonzero value therefore
// does not prove that a window exists.
INT_PTR OpenViewOfType(HWND hParent, ViewType nType) {
    switch (nType) {
    case 30: case 31: case 100: case 105: case 110: case 180: case 190: case 280: case 400:
    case 401:
        return ShowViewOfType(nType, nullptr);
    case 170: {
        HWND h = FindViewOfType(170);
        if (h) return reinterpret_cast<INT_PTR>(h);
        SendMessageA(g_hFrameWnd, 8102, 0, 0);
        return nType;
    }
    case 51: SendMessageA(g_hFrameWnd, 9553, 0, 0); return nType;
    case 220: SendMessageA(g_hFrameWnd, 7291, 0, 0); return nType;
    case 510: SendMessageA(g_hFrameWnd, WM_COMMAND, 14481, 0); return nType;
    case 0: case 1: case 10: case 20: case 40: case 41: case 43: case 44: case 45: case 46:
    case 47: case 50: case 60: case 70: case 120: case 130: case 150: case 160: case 200:
    case 201: case 300: case 460: case 470: case 490: case 500:
        return reinterpret_cast<INT_PTR>(CallViewOpener(nType, hParent, 0, nullptr));
    default:
        return nType; // the kinds that open nothing (21 to 29, 42, 80, 202, 230, 260, 450 ...)
    }
}

// ---- table controls inside views ----

int SyncToolBarFont(tdWinTableRec* pTable) {
    // No table counts as success; a negative result from the table is passed on and the tool bar
    // keeps its font.
    if (!pTable) return 0;
    LOGFONTA lf;
    int n = WtGet(pTable, WT_TBL_LOGFONT, 0, &lf);
    if (n < 0) return n;
    SendFontToToolBar(&lf);
    return 0;
}

// Only normal (400) and bold (700) weights pass, with a nonzero height and a face name; anything
// else returns -1 and leaves the table as it was.
int SetTableFont(tdWinTableRec* pTable, const LOGFONTA* pFont) {
    if (!pTable || !pFont || pFont->lfHeight == 0 || !pFont->lfFaceName[0] ||
        (pFont->lfWeight != 400 && pFont->lfWeight != 700)) {
        return -1;
    }
    return WtSet(pTable, WT_TBL_LOGFONT, 0, reinterpret_cast<INT_PTR>(pFont), 0);
}

// Each item is copied only if the source yields it, so the target keeps its own value for the
// rest. The result is still 0; only a null table gives -12.
int CopyTableSettings(tdWinTableRec* pTarget, tdWinTableRec* pSource) {
    if (!pTarget || !pSource) return -12;
    for (int i = 0; i < 64; ++i) {
        tdWtColorIndexRec rec;
        if (WtGetColorIndex(pSource, i, &rec) == 0) WtSetColorIndex(pTarget, i, &rec);
    }
    LOGFONTA lf;
    if (WtGet(pSource, WT_TBL_LOGFONT, 0, &lf) >= 0) {
        WtSet(pTarget, WT_TBL_LOGFONT, 0, reinterpret_cast<INT_PTR>(&lf), 0);
    }
    for (int nCode : {WT_COLOR_HIGHLIGHT, WT_COLOR_HEADERGRAD, WT_COLOR_GRID, WT_COLOR_FOCUSRECT,
                      WT_COLOR_HEADERTEXT}) {
        COLORREF ac[2] = {0, 0};
        if (WtGet(pSource, nCode, 0, ac) >= 0) WtSet(pTarget, nCode, 0, ac[0], static_cast<int>(ac[1]));
    }
    // Repaints once, after all colours and the font are in.
    WtPaintTable(pTarget, 1);
    return 0;
}

// ---- profile broadcast ----

namespace {

const int kProfileKindOffset = 504;
const int kProfileThisWindowOnly = 408;
const int kLevel2ProfileKindOffset = 1304; // in the Level II window's per-view block

// Collects the handles before calling pfn, so a callback that opens or closes views cannot shift
// the entries under the loop. A null hGiven leaves no window out.
void ForOthersOfType(HWND hGiven, ViewType nType, void (*pfn)(HWND, const BYTE*), const BYTE* pRec) {
    HWND ah[kRegistryCapacity];
    int n = GetViewsOfType(ah, nType, kRegistryCapacity);
    for (int i = 0; i < n; ++i) {
        if (ah[i] != hGiven) pfn(ah[i], pRec);
    }
}

void SendApplyProfile(HWND hWnd, const BYTE* pRec) {
    SendMessageA(hWnd, UM_APPLYPROFILE, 0, reinterpret_cast<LPARAM>(pRec));
}

} // namespace

// The given window receives the profile whatever its own type is. Kinds 0 to 3 go to Level II, 4
// to batch order, 5 to spread trade, 6 to three ticket types and 8 to pairs; other kinds do
// nothing.
void ApplyProfileToOpenWindows(HWND hWnd, const void* pProfile) {
    if (!pProfile) return;
    const BYTE* p = static_cast<const BYTE*>(pProfile);
    int nKind = p[kProfileKindOffset];
    WORD wOnly;
    memcpy(&wOnly, p + kProfileThisWindowOnly, 2);
    bool bOthers = wOnly == 0;
    switch (nKind) {
    case 0: case 1: case 2: case 3: {
        ApplyLevel2Defaults(hWnd, p, false);
        if (bOthers) {
            HWND ah[kRegistryCapacity];
            int n = GetViewsOfType(ah, VT_LEVEL2, kRegistryCapacity);
            for (int i = 0; i < n; ++i) {
                if (ah[i] == hWnd) continue;
                const BYTE* pBlock = static_cast<const BYTE*>(GetViewData(vwGetView(ah[i])));
                // Kinds 0 to 3 share one window type, so each window's own kind byte decides: a
                // kind 2 profile passes over a Level II window showing kind 1.
                if (pBlock && pBlock[kLevel2ProfileKindOffset] == nKind) ApplyLevel2Defaults(ah[i], p, true);
            }
            if (nKind == 3) {
                // Passes null as the window to leave out, so every open option window gets the
                // message, the given one included.
                ForOthersOfType(nullptr, VT_OPTION,
                                [](HWND h, const BYTE* r) { SendMessageA(h, 1114, 3, reinterpret_cast<LPARAM>(r)); }, p);
            }
        }
        RefreshPendingRows(nullptr, -1);
        break;
    }
    case 4:
        ApplyBatchDefaults(hWnd, p, false);
        if (bOthers) ForOthersOfType(hWnd, VT_BATCHORDER, [](HWND h, const BYTE* r) { ApplyBatchDefaults(h, r, false); }, p);
        break;
    case 5:
        ApplySpreadTktDefaults(hWnd, p, false);
        if (bOthers) ForOthersOfType(hWnd, VT_SPREADTRADE, [](HWND h, const BYTE* r) { ApplySpreadTktDefaults(h, r, true); }, p);
        // Runs for a this-window-only profile too, so the file takes on the new values either way.
        SaveLevel2Defaults(const_cast<TradeDefaults*>(reinterpret_cast<const TradeDefaults*>(p)), "ZedadiDivirDefaults.def");
        break;
    case 6:
        SendApplyProfile(hWnd, p);
        if (bOthers) {
            for (ViewType t : {VT_SPINDREL, VT_SPREADTICKET, VT_SPREADCXLREP}) ForOthersOfType(hWnd, t, SendApplyProfile, p);
        }
        break;
    case 8:
        SendApplyProfile(hWnd, p);
        if (bOthers) ForOthersOfType(hWnd, VT_PAIRS, SendApplyProfile, p);
        break;
    default: break;
    }
}

// ---- what the toolkit's view support asks of a view's records ----

bool IsViewTabHosted(HWND hWnd) {
    tdViewDataRec* p = LockViewData(hWnd);
    if (!p) return false;
    bool b = (p->bFlags & kViewTabHosted) != 0;
    UnlockViewData(hWnd);
    return b;
}

void ClearViewMenuShown(HWND hWnd) {
    tdViewDataRec* p = LockViewData(hWnd);
    if (!p) return;
    p->bMenuShown = 0;
    UnlockViewData(hWnd);
}

// Moves the view only during a layout replay, and only with a saved width and height that are both
// nonzero. A hosted view is left where it is, and true tells the caller so.
bool PlaceDocumentView(void* hView) {
    HWND hWnd = vwGetViewWindow(static_cast<HVIEW>(hView));
    tdViewDataRec* p = LockViewData(hWnd);
    if (!p) return false;
    bool bTab = false;
    if (tdViewSettingsRec* s = p->pSettings) {
        bTab = (p->bFlags & kViewTabHosted) != 0;
        if (!bTab && g_bLayoutReplay && s->nWidth != 0 && s->nHeight != 0) {
            vwSetViewPosition(static_cast<HVIEW>(hView), s->nLeft, s->nTop, s->nWidth, s->nHeight,
                              VWP_SIZE | VWP_PIXELS);
        }
    }
    UnlockViewData(hWnd);
    return bTab;
}
